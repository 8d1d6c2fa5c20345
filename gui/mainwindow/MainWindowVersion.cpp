// The version check: the program's site is asked for a small version file,
// which is read and compared with this build when it has arrived.

#include "mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QUrl>

#include "app/UpdateVersionInfo.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "foundation/Version.h"
#include "platform/FileDownloaderQt.h"

namespace {
// A version file is a few lines; anything larger is no answer of ours. The
// bound also sets how long the check may take (seconds, not minutes).
constexpr qint64 kMaxVersionFileBytes = 64 * 1024;
} // namespace

int CHmMainWindow::VersionCheckDayNumber(const QDate& day)
{
    return int(QDate(1899, 12, 30).daysTo(day));
}

QString CHmMainWindow::VersionFileName(const QString& programFolder)
{
    // A self-mounting single-file package runs from such a folder and is
    // updated as a whole file of its own.
    return programFolder.startsWith("/tmp/.mount") ? "version_appimage.txt" : "version_linux.txt";
}

void CHmMainWindow::CheckForNewVersion(bool manual)
{
    HM_GetOptions()->nAutoCheckNewVersionLast = VersionCheckDayNumber(QDate::currentDate());
    m_bManualVersionCheck = manual;
    CHmLocalize* loc = HM_GetLoc();
    g_pAppHelper->SetMainViewStatusMessage(loc->LocalizeMessage(108, "Checking for new version of Vellomar..."));
    const CHmString target = CHmUtils::GetUserAppDataPath() + "texlist.tmp";
    g_pAppHelper->FileDelete(target);
    if (!m_pVersionDownloader)
    {
        m_pVersionDownloader = new CHmQtFileDownloader();
        m_pVersionDownloader->setParent(this);
        // The answer is a few lines: a longer body is refused as it comes.
        m_pVersionDownloader->SetMaxBytes(kMaxVersionFileBytes);
    }
    // An earlier request's connection must never answer twice.
    disconnect(m_pVersionDownloader, nullptr, nullptr, nullptr);
    connect(m_pVersionDownloader, &CHmQtFileDownloader::fileDownloaded, this,
            &CHmMainWindow::OnCheckVersionDownloaded);
    const QString url = QString(CHmUtils::GetWebSiteRoot()) + "/" + VersionFileName(QCoreApplication::applicationDirPath());
    m_pVersionDownloader->DownloadUrl(CHmString(url), target);
}

void CHmMainWindow::OnCheckVersionDownloaded()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmString title =
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 81, "Check for New Version");
    const CHmString file = m_pVersionDownloader ? m_pVersionDownloader->GetTargetFile() : CHmString();
    CHmUpdateVersionInfo info;
    if (!file.IsEmpty() && g_pAppHelper->FileExists(file) && QFileInfo(QString(file)).size() <= kMaxVersionFileBytes)
        info.ReadFile(file, loc->GetSelectedLanguageID());
    if (!file.IsEmpty())
        g_pAppHelper->FileDelete(file);

    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    const SHmOsVersion running{os.majorVersion(), os.minorVersion(), os.microVersion()};
    switch (HM_DecideVersionAnswer(info, HM_BUILD_NUMBER, running))
    {
    case EHmVersionAnswer::Failure:
        if (m_bManualVersionCheck)
            g_pAppHelper->MsgBox(loc->LocalizeMessage(109, "Error while connecting to Internet."), title,
                                 HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
        break;
    case EHmVersionAnswer::NoNewer:
        if (m_bManualVersionCheck)
            g_pAppHelper->MsgBox(loc->LocalizeMessage(110, "No newer Vellomar version available."), title,
                                 HM_MB_ICONINFORMATION | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
        break;
    case EHmVersionAnswer::Newer:
    {
        const CHmString text =
            HM_NewVersionText(info, HM_BUILD_NUMBER,
                              loc->LocalizeMessage(111, "New version of Vellomar available")) +
            loc->LocalizeMessage(112, "Do you want to download it now?\n\nYou have to start the installation "
                                      "manually after download.");
        if (g_pAppHelper->MsgBox(text, title, HM_MB_ICONINFORMATION | HM_MB_YES | HM_MB_NO, this, HmMsgButton_None,
                                 HmMsgButton_None) == HM_MSG_YES)
        {
            // The address comes from the network: only our own site's https
            // pages are opened, whatever the file names.
            const QString host = QUrl(QString(CHmUtils::GetWebSiteRoot())).host();
            if (HM_IsOwnSiteDownloadUrl(info.sDownload, CHmString(host)))
                g_pAppHelper->SystemExecute(info.sDownload);
            else
                HmTrace("Version check: download address refused: %s\n", info.sDownload.c_str());
        }
        break;
    }
    }
    g_pAppHelper->SetMainViewStatusMessage(CHmString());
}
