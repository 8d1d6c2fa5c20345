/*
 * Fetches the list of offered libraries, single libraries and their textures, one download at a
 * time. StartDownload records the kind of request in m_nState, and on_fileDownloaded uses it to
 * pass the finished file to the matching step. A library may be followed by its textures and then
 * by a statistics request, each started only after the state is back at eDlNone. Success is judged
 * by whether the target file exists, and a failed download is tried once more.
 */
#include "library/LibraryDownloads.h"

#include <algorithm>

#include <QDate>
#include <QProgressBar>
#include <QUrl>

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "libraries/LibraryDownloadList.h"
#include "platform/FileDownloaderQt.h"

namespace
{
// One address shared by all instances, created empty on first use. While it is empty, neither the
// list nor the statistics are requested.
CHmString& ServerBase()
{
    static CHmString base;
    return base;
}

// Values put into a request address: a library title such as "a&b.vel" or
// a country with "#" must stay one value.
CHmString Encoded(const CHmString& value)
{
    // "a&b.vel" becomes "a%26b.vel", so the ampersand does not start a new parameter. The encoded
    // result is plain ASCII, which fromLatin1 converts without loss.
    return CHmString(QString::fromLatin1(QUrl::toPercentEncoding(QString(value))));
}

CHmString AppData()
{
    return CHmUtils::GetUserAppDataPath();
}

// Every folder of the relative path below the base, made where missing.
void CreateFoldersBelow(const CHmString& base, const CHmString& relative)
{
    // Parts are appended directly, so the base must end with a separator.
    CHmString folder = base;
    const std::vector<CHmString> parts = [&] {
        std::vector<CHmString> all;
        for (CHmStringTokenizerUtf8 tokens(relative.FromWinPath(), '/'); tokens.IsNextToken();)
            all.push_back(tokens.GetNextToken());
        return all;
    }();
    // The last part is the file name and gets no folder: "wood/oak/a.png" creates "wood/" and then
    // "wood/oak/". Writing the bound as i + 1 avoids the unsigned wrap of size() - 1 on an empty
    // list.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        if (parts[i].IsEmpty())
            continue;
        folder += parts[i] + "/";
        if (!g_pAppHelper->FolderExists(folder))
            g_pAppHelper->CreateFolder(folder);
    }
}
} // namespace

CHmLibraryDownloads::CHmLibraryDownloads(CHmExternalLibraries* libraries, QObject* parent)
    : QObject(parent), m_pLibraries(libraries)
{
    // Without a list from the caller, one is built from the options and kept alive by
    // m_pOwnLibraries. A list passed in stays the caller's and has to outlive this object.
    if (!m_pLibraries)
    {
        m_pOwnLibraries = std::make_unique<CHmExternalLibraries>(HM_GetOptions()->extLibraries);
        m_pLibraries = m_pOwnLibraries.get();
    }
    m_nSizeLimits[eDlNone] = 0;
    // The shifts give bytes: 4 << 20 is 4,194,304, and 64 << 10 is 65,536 for the short statistics
    // answer.
    m_nSizeLimits[eDlListByUser] = qint64(4) << 20;
    m_nSizeLimits[eDlListAutomatic] = qint64(4) << 20;
    m_nSizeLimits[eDlLibrary] = qint64(512) << 20;
    m_nSizeLimits[eDlTexture] = qint64(64) << 20;
    m_nSizeLimits[eDlStatistics] = qint64(64) << 10;
}

// Defined here, where the header of CHmQtFileDownloader is included, so that deleting the
// downloader sees the complete type.
CHmLibraryDownloads::~CHmLibraryDownloads() = default;

void CHmLibraryDownloads::SetServer(const CHmString& base)
{
    ServerBase() = base;
}

CHmString CHmLibraryDownloads::GetServer()
{
    return ServerBase();
}

int CHmLibraryDownloads::CurrentDay()
{
    // Counts days from a fixed base date, so the day after it gives 1. Two such numbers can simply
    // be subtracted to get the days between them.
    return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// Connects a window to the signals; a null bar or an empty function is left out. The bar's
// connection ends with the bar, but the three functions stay connected as long as this object
// lives, so whatever they capture must last that long. A second call adds further connections.
void CHmLibraryDownloads::Attach(QWidget* window, QProgressBar* bar, std::function<void(bool)> enableButtons,
                                 std::function<void()> refillTable, std::function<void()> setModified)
{
    SetMessageParent(window);
    if (bar)
        connect(this, &CHmLibraryDownloads::progressChanged, bar, [bar](bool visible, int maximum, int value) {
            // The range has to come first, because QProgressBar ignores a value outside its
            // current range. A range of 0 to 0 shows a busy bar without a percentage.
            bar->setRange(0, maximum);
            bar->setValue(value);
            bar->setVisible(visible);
        });
    if (enableButtons)
        connect(this, &CHmLibraryDownloads::buttonsEnabled, this, std::move(enableButtons));
    if (refillTable)
        connect(this, &CHmLibraryDownloads::libraryListChanged, this, std::move(refillTable));
    if (setModified)
        connect(this, &CHmLibraryDownloads::libraryInstalled, this, std::move(setModified));
}

void CHmLibraryDownloads::SetSizeLimit(EHmDlState state, qint64 bytes)
{
    // States outside the real download kinds are ignored, which also keeps the index inside the
    // array.
    if (state > eDlNone && state < eDlStateCount)
        m_nSizeLimits[state] = bytes;
}

qint64 CHmLibraryDownloads::GetSizeLimit(EHmDlState state) const
{
    return state > eDlNone && state < eDlStateCount ? m_nSizeLimits[state] : 0;
}

void CHmLibraryDownloads::DownloadAvailableLibs(bool automatic)
{
    CHmOptions* options = HM_GetOptions();
    // An automatic check asks the server again only after seven days. Last checked on day 100, it
    // answers with the stored count up to day 106 and sends a request from day 107. A check by the
    // user skips this test.
    if (automatic && CurrentDay() - options->nDownLibCheckedDate < 7)
    {
        Q_EMIT updateCheckFinished(options->nDownLibCheckedCount);
        return;
    }
    if (GetServer().IsEmpty())
    {
        if (automatic)
            Q_EMIT updateCheckFinished(options->nDownLibCheckedCount);
        return;
    }
    StartDownload(GetServer() + "/libraries.php?country=" + Encoded(options->sCountry), AppData() + "texlist.tmp",
                  automatic ? eDlListAutomatic : eDlListByUser);
}

bool CHmLibraryDownloads::StartDownload(const CHmString& url, const CHmString& target, EHmDlState state)
{
    // Only one download runs at a time, and a second request is turned down with false. A step
    // that follows another must therefore reset m_nState first, through Finish or directly.
    if (m_nState != eDlNone)
        return false;
    // The downloader is created once and reused. Connecting it only here makes on_fileDownloaded
    // run once for each finished download.
    if (!m_pDownloader)
    {
        m_pDownloader = std::make_unique<CHmQtFileDownloader>();
        connect(m_pDownloader.get(), &CHmQtFileDownloader::fileDownloaded, this,
                &CHmLibraryDownloads::on_fileDownloaded);
    }
    if (state == eDlTexture)
        Q_EMIT progressChanged(true, static_cast<int>(m_Updater.m_FilesToFetch.size()), static_cast<int>(m_nTexIndex));
    else
        Q_EMIT progressChanged(true, 0, 0);
    Q_EMIT buttonsEnabled(false);
    // The target exists afterwards only when the download succeeded.
    g_pAppHelper->FileDelete(target);
    // State and size limit must be set before DownloadUrl, since on_fileDownloaded reads the state
    // to choose the next step.
    m_nState = state;
    m_pDownloader->SetMaxBytes(GetSizeLimit(state));
    m_pDownloader->DownloadUrl(url, target);
    return true;
}

void CHmLibraryDownloads::DownloadEntry(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pLibraries->m_Items.size()))
        return;
    const CHmExtLibraryOption& entry = m_pLibraries->m_Items[static_cast<size_t>(index)];
    // Only entries in state 1 or 2 with a remote file are fetched. LibraryDownloaded sets the
    // state to 0 after installing, so the same entry is not fetched again until its state changes.
    if ((entry.nDownloadState != 1 && entry.nDownloadState != 2) || entry.sRemoteFileName.IsEmpty())
        return;
    const CHmString name = HM_UrlFileName(entry.sRemoteFileName);
    // The name becomes a file of the application-data folder, beside the
    // settings and the log: it must be a library's name and nothing else.
    if (!HM_IsLibraryFileName(name))
    {
        HmTrace("Library download refused, no library file: %s\n", entry.sRemoteFileName.c_str());
        Fail(QStringLiteral("\"%1\" is no library file and is not downloaded.").arg(QString(name)));
        return;
    }
    StartDownload(entry.sRemoteFileName, AppData() + name, eDlLibrary);
}

// Returns to idle and gives the next download its own retry. The state is cleared after the
// signals, so a slot that starts a download directly from one of them is turned down.
void CHmLibraryDownloads::Finish()
{
    Q_EMIT progressChanged(false, 0, 0);
    Q_EMIT buttonsEnabled(true);
    m_bRetry = false;
    m_nState = eDlNone;
}

void CHmLibraryDownloads::Fail(const QString& message)
{
    // The text is stored before the signal, so a slot can already read it. The message box appears
    // only when a parent window was set.
    m_sLastError = message;
    Q_EMIT downloadFailed(message);
    if (m_pMessageParent)
        g_pAppHelper->MsgBox(CHmString(message), HM_GetLoc()->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK,
                             m_pMessageParent,
                             HmMsgButton_None, HmMsgButton_None);
}

void CHmLibraryDownloads::on_fileDownloaded()
{
    const CHmString url = m_pDownloader->GetUrl();
    const CHmString target = m_pDownloader->GetTargetFile();
    // Copied because both the retry and Finish reset m_nState, while the state is still needed to
    // repeat the request or report its failure.
    const EHmDlState state = m_nState;
    if (!g_pAppHelper->FileExists(target))
    {
        if (!m_bRetry)
        {
            m_bRetry = true;
            // StartDownload refuses to run unless the state is idle. m_bRetry stays set, so a
            // second failure goes on to the error report below.
            m_nState = eDlNone;
            StartDownload(url, target, state);
            return;
        }
        const QString reason = m_pDownloader->GetLastError();
        HmTrace("Download failed twice (%s): %s\n", reason.toUtf8().constData(), url.c_str());
        Finish();
        if (state == eDlListAutomatic)
        {
            // A count of -1 tells the listener that the check failed. The stored date is not
            // changed, so the next automatic check is not held back by this one.
            Q_EMIT updateCheckFinished(-1);
            return;
        }
        const QString what = QString(HM_UrlFileName(url));
        // Both values go into one arg call. With two chained calls, a "%2" inside the file name
        // would be taken for the second marker.
        const QString message =
            QString(HM_GetLoc()->LocalizeMessage(273, "The download of \"%1\" failed: %2.")).arg(what, reason);
        if (state == eDlLibrary || state == eDlTexture)
            Fail(message);
        else
        {
            // The list and the statistics answer: no box over the window,
            // the reason is kept for the window to show.
            m_sLastError = message;
            Q_EMIT downloadFailed(message);
        }
        return;
    }
    m_sLastError.clear();
    switch (state)
    {
    case eDlListByUser:
    case eDlListAutomatic: ListDownloaded(target, state); return;
    case eDlLibrary: LibraryDownloaded(target); return;
    case eDlTexture: TextureDownloaded(target); return;
    // The statistics answer is not read; its file is deleted and the download ends.
    case eDlStatistics:
    case eDlNone:
    case eDlStateCount: break;
    }
    g_pAppHelper->FileDelete(target);
    Finish();
}

void CHmLibraryDownloads::ListDownloaded(const CHmString& file, EHmDlState state)
{
    CHmUpdateSectionReader reader;
    reader.ReadFile(file);
    bool changed = false;
    const int count = HM_MergeOfferedLibraries(*m_pLibraries, reader.m_Items, changed);
    g_pAppHelper->FileDelete(file);
    CHmOptions* options = HM_GetOptions();
    // A check by the user stores the date too, so the seven days of the automatic check start
    // again from it.
    options->nDownLibCheckedDate = CurrentDay();
    options->nDownLibCheckedCount = count;
    Finish();
    if (state == eDlListAutomatic)
    {
        Q_EMIT updateCheckFinished(count);
        return;
    }
    if (changed)
        Q_EMIT libraryListChanged();
}

void CHmLibraryDownloads::LibraryDownloaded(const CHmString& file)
{
    const CHmString url = m_pDownloader->GetUrl();
    // The entry is found again by its address because the list may have changed during the
    // download. If it is gone, the file is dropped and nothing is installed.
    auto found = std::find_if(m_pLibraries->m_Items.begin(), m_pLibraries->m_Items.end(),
                              [&](const CHmExtLibraryOption& entry) { return entry.sRemoteFileName == url; });
    if (found == m_pLibraries->m_Items.end())
    {
        g_pAppHelper->FileDelete(file);
        Finish();
        return;
    }
    CHmExtLibraryOption& entry = *found;
    // Kept to restore the entry when the file cannot be written, since path and state are changed
    // before copying.
    const CHmExtLibraryOption before = entry;
    const CHmString name = file.ExtractFileTitle();
    // An entry in state 1, or one without a path, is placed in the download folder. An entry in
    // state 2 that has a path is replaced where it lies.
    if (entry.nDownloadState == 1 || entry.sPath.IsEmpty())
        entry.sPath = CHmTextureLibrary::GetDownloadTextureFolder() + name;
    entry.bPresent = true;
    entry.nDownloadState = 0;
    m_sLibTitle = name;
    // Must be asked before copying; afterwards the file would exist for a first installation as
    // well.
    m_bUpdate = g_pAppHelper->FileExists(entry.sPath);

    bool texturesFollow = false;
    bool installed = true;
    // A ".vetl" library goes through the updater, which compares it with the installed file and
    // lists the textures to fetch. Other libraries are simply copied over.
    if (entry.sPath.EndsWith(".vetl"))
    {
        if (m_Updater.CheckDifferencesInLibFile(entry.sPath, file, url))
        {
            // The updater drops the downloaded file when the installed one
            // stays: then only the textures it lists are fetched.
            if (g_pAppHelper->FileExists(file))
                installed = g_pAppHelper->FileCopy(file, entry.sPath);
            texturesFollow = !m_Updater.m_FilesToFetch.empty();
        }
    }
    else
        installed = g_pAppHelper->FileCopy(file, entry.sPath);
    g_pAppHelper->FileDelete(file);
    if (!installed)
    {
        // Nothing was installed: the entry stays on offer as it was.
        const CHmString place = entry.sPath;
        entry = before;
        Finish();
        Fail(QStringLiteral("The library \"%1\" cannot be written to %2.").arg(QString(name), QString(place)));
        return;
    }
    entry.ReadLibraryHeader();
    Q_EMIT libraryInstalled();
    // Finish must come before the next step, because StartTexture and SendStatistics both go
    // through StartDownload. The entry refers into m_Items, so it must not be used after slots
    // that may change the list.
    Finish();
    Q_EMIT libraryListChanged();
    if (texturesFollow)
    {
        m_nTexIndex = 0;
        StartTexture();
    }
    else
        SendStatistics();
}

// Needs m_nTexIndex below the size of m_FilesToFetch. Each texture uses the same temporary file,
// which TextureDownloaded copies to its final place before the next one starts.
void CHmLibraryDownloads::StartTexture()
{
    StartDownload(m_Updater.m_sRemoteFolder + m_Updater.m_FilesToFetch[m_nTexIndex], AppData() + "tex.png",
                  eDlTexture);
}

void CHmLibraryDownloads::TextureDownloaded(const CHmString& file)
{
    const CHmString& relative = m_Updater.m_FilesToFetch[m_nTexIndex];
    const CHmString& folder = m_Updater.m_sDownloadFolder;
    // The list was checked when it was made; the folders may have changed
    // since, so the place is checked again right before writing.
    if (CHmTextureLibraryUpdater::IsSafeRelativePath(relative, folder))
    {
        const CHmString final = folder + relative.FromWinPath();
        CreateFoldersBelow(folder, relative);
        g_pAppHelper->FileCopy(file, final);
        // The thumbnail may have been made from an earlier texture of the same name, so it is
        // deleted along with the change.
        g_pAppHelper->FileDelete(CHmTextureLibItem::GetTextureThumbnailFilename(final));
    }
    else
        HmTrace("Texture not stored, its path leads out of the download folder: %s\n", relative.c_str());
    g_pAppHelper->FileDelete(file);
    // The index moves on even when a texture was not stored, so one refused path does not stop the
    // rest. With three files, index 2 becomes 3 and the run ends.
    ++m_nTexIndex;
    if (m_nTexIndex < m_Updater.m_FilesToFetch.size())
    {
        // Finish is not called between textures, which keeps the buttons disabled for the whole
        // run. The retry flag and the state are reset by hand instead, giving each texture its own
        // second try.
        m_bRetry = false;
        m_nState = eDlNone;
        StartTexture();
        return;
    }
    Finish();
    SendStatistics();
}

// Uses the title and update flag that LibraryDownloaded stored, so it runs after the library and
// any textures are done. is_update is 1 when a file already lay at the library's path.
void CHmLibraryDownloads::SendStatistics()
{
    if (GetServer().IsEmpty())
        return;
    StartDownload(GetServer() + "/vadaroz-libstat.php?country=" + Encoded(HM_GetOptions()->sCountry) + "&lib=" +
                      Encoded(m_sLibTitle) + "&is_update=" + (m_bUpdate ? "1" : "0"),
                  AppData() + "resp.tmp", eDlStatistics);
}
