// The window's settings and identity commands: the options dialog (and the
// carrying over of changed defaults to the library objects), the language
// and country dialog, the about box.

#include "mainwindow/MainWindow.h"

#include "app/AppCore.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "project/AboutDlg.h"
#include "project/CrashDumpsDlg.h"
#include "project/LanguageDlg.h"
#include "project/OptionsDlg.h"

namespace
{
// Runs the settings, about, crash report and language dialogs modally, handing two of them
// callbacks into the toolbar and the window so that they can act on both. Accepted options are
// compared with a snapshot of the default looks taken beforehand, and a difference is passed on to
// the user library.
CHmUserLibrary::SDefaultLooks CurrentDefaultLooks()
{
    const CHmOptions* options = HM_GetOptions();
    CHmUserLibrary::SDefaultLooks looks;
    looks.lineColor = static_cast<uint32_t>(options->nDefLineColor);
    looks.fillColor = static_cast<uint32_t>(options->nDefFillColor);
    looks.textColor = static_cast<uint32_t>(options->nDefTextColor);
    looks.fillStyle = options->nDefFillStyle;
    looks.measLineEnds = options->nDefMeasLineEnds;
    return looks;
}
} // namespace

void CHmMainWindow::OnOptions()
{
    // Copied by value before the dialog runs, because the same global options are read again
    // afterwards for the comparison.
    const CHmUserLibrary::SDefaultLooks before = CurrentDefaultLooks();
    SHmOptionsServices services;
    services.setCommandIcon = [](QWidget* widget, int code) { CHmMainToolbar::SetActionIconToWidget(widget, code); };
    services.scaledPixmap = [](const QString& path, int size) {
        return CHmMainToolbar::DpiScaledPixmap(path, size, false, false);
    };
    services.checkAction = [this](int code, bool checked) {
        // The toolbar may not exist and the code may have no action; either way the call does
        // nothing.
        if (m_pMainToolbar)
            if (CHmAction* action = m_pMainToolbar->FindAddAction(code, -1))
                action->setChecked(checked);
    };
    services.localizeApp = [this]() { LocalizeApp(); };
    services.scaleFactor = CHmMainToolbar::DpiScaleFactor();
    CHmOptionsDlg dialog(this, services);
    // Cancelling leaves before the language is stored, the library is touched or the part listing
    // is told.
    if (dialog.exec() != QDialog::Accepted)
        return;
    HM_StoreLanguageChoice();
    const CHmUserLibrary::SDefaultLooks after = CurrentDefaultLooks();
    // One differing field is enough, and both complete sets are passed. If just the line colour
    // changes, the other four fields are equal in before and after.
    if (before.lineColor != after.lineColor || before.fillColor != after.fillColor ||
        before.textColor != after.textColor || before.fillStyle != after.fillStyle ||
        before.measLineEnds != after.measLineEnds)
        HM_GetCore()->m_UserLibrary.ReplaceDefaultLooks(before, after);
    // Runs after each accepted dialog, even when the default looks are unchanged.
    g_pAppHelper->OnPartListingChange();
}

void CHmMainWindow::OnHelpAbout()
{
    CHmAboutDlg dialog(HM_GetCore()->GetHelpAboutText(), this);
    dialog.exec();
}

void CHmMainWindow::ShowCrashReport(bool crashDetected)
{
    CHmCrashDumpsDlg dialog(crashDetected, this);
    dialog.exec();
}

// Returns true only if the dialog was accepted. Unlike OnOptions, it does not call
// HM_StoreLanguageChoice itself.
bool CHmMainWindow::RunLanguageDlg(bool askForCountry)
{
    SHmLanguageServices services;
    services.setCommandIcon = [](QWidget* widget, int code) { CHmMainToolbar::SetActionIconToWidget(widget, code); };
    services.localizeApp = [this]() { LocalizeApp(); };
    CHmLanguageDlg dialog(this, services);
    dialog.m_bAskForCountry = askForCountry;
    return dialog.exec() == QDialog::Accepted;
}
