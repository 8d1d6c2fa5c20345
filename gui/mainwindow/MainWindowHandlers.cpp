// Small window-level handlers: the area precision question, the what's-new
// text, the project comment, and what follows an open (missing files, a 3D
// model to import).

#include "mainwindow/MainWindow.h"
#include "mainwindow/CommentsPanel.h"  // the comments panel

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/PendingDialogs.h"
#include "viewer3d/ModelImportDlg.h"
#include "project/MissingFilesDlg.h"
#include "project/NewProjectDlg.h"
#include "project/NewRoomDlg.h"
#include "widgets/FixedDialog.h"

namespace
{
// Runs short modal exchanges for the window and carries their results into the options or the
// project. Each dialog lives on the stack of its handler, so its values are read after exec()
// returns and before the handler ends. Cancelling leaves the stored option or comment as it was.
// Captions go through SectionText, which finds a string by its section and its item number within
// that section and passes an English text along with the lookup.
CHmString SectionText(int section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[section], item, english);
}
} // namespace

// Returns false on cancel with the option untouched, so a caller can drop the operation that
// needed the answer. The option holds -1 for the automatic choice and 0 to 3 for a fixed number of
// decimals.
bool CHmMainWindow::AskForAreaPrecision()
{
    CHmLocalize* loc = HM_GetLoc();
    QInputDialog dialog(this);
    if (loc->IsRightToLeft())
        dialog.setLayoutDirection(Qt::RightToLeft);
    HM_SetFixedDialogFlags(&dialog);
    dialog.setWindowTitle(SectionText(CHmLocalize::eRoomMngDlg, 12, "Insert Areas to Project"));
    dialog.setLabelText(SectionText(CHmLocalize::eRoomPropertiesDlg, 27, "Decimal places:"));
    // The position in this list carries the meaning, because both conversions below work by index.
    // An entry added anywhere but at the end would shift the stored values.
    const QStringList items = {QString(SectionText(CHmLocalize::eExplore3DDlg, 15, "Automatic")), "0", "1", "2", "3"};
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    CHmOptions* options = HM_GetOptions();
    // The stored value is one less than the list index: -1 selects entry 0, the automatic one, and
    // 2 selects entry 3, which reads "2". The clamp keeps a stray stored value inside the list: 7
    // gives 8, which becomes 4, the entry "3".
    const int current = std::clamp(options->nAreaLabelsDecimalPrec + 1, 0, static_cast<int>(items.size()) - 1);
    dialog.setTextValue(items[current]);
    dialog.setOkButtonText(loc->LocalizeMessage(1, "OK"));
    dialog.setCancelButtonText(loc->LocalizeMessage(2, "Cancel"));
    // The question and its list are narrower than the title.
    dialog.adjustSize();
    HM_WidenForTitle(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reverses the shift above: "0" sits at index 1 and is stored as 0, and the automatic entry at
    // index 0 becomes -1. Looking the text up works because the box is not editable and was filled
    // from the same list.
    options->nAreaLabelsDecimalPrec = static_cast<int>(items.indexOf(dialog.textValue())) - 1;
    return true;
}

void CHmMainWindow::ShowWhatsNew()
{
    // The name is appended without a separator, so the folder string has to end in one.
    const CHmString path = m_sProgramDataFolder + "whatsnew.md";
    QFile file{QString(path)};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        // The page is shipped with the program; without it the command
        // says so rather than doing nothing.
        g_pAppHelper->MsgBox("The page of news is missing:\n" + path, "Vellomar", HM_MB_ICONINFORMATION | HM_MB_OK, this,
                             HmMsgButton_None, HmMsgButton_None);
        return;
    }
    // Decoded explicitly as UTF-8, so the page reads the same whatever the system's text encoding
    // is. The Text flag has already turned CRLF line ends into LF.
    const QString text = QString::fromUtf8(file.readAll());
    QDialog dialog(this);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowTitle(SectionText(CHmLocalize::eMainMenu, 41, "What's New"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QTextEdit(&dialog);
    view->setReadOnly(true);
    view->setMarkdown(text);
    view->setMinimumSize(750, 500);
    layout->addWidget(view);
    dialog.resize(dialog.minimumSizeHint());
    dialog.exec();
}

void CHmMainWindow::ShowComments()
{
    // On the desktop the comments panel shows the comment (CommentsPanel.cpp);
    // a touch-only device opens it in its dialog.
    if (m_pCommentsForm && !g_pAppHelper->IsTouchOnlyDevice())
    {
        // The command acts as a switch here: a visible panel is hidden and a hidden one is shown.
        // The modal editor below is never reached in this case.
        m_pCommentsForm->ShowDocker(!m_pCommentsForm->IsVisible());
        return;
    }
    CHmProject* project = HM_GetCore()->m_pProject;
    QDialog dialog(this);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowTitle(SectionText(CHmLocalize::eMainMenu, 97, "Comments"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QPlainTextEdit(&dialog);
    edit->setMinimumSize(750, 500);
    // The editor works with bare line feeds, and toPlainText() returns them too, so an accepted
    // comment is stored with LF ends even if it came in with CRLF.
    edit->setPlainText(QString(project->m_sComments).replace("\r\n", "\n"));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    HM_GetLoc()->LocalizeButtonBox(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(dialog.minimumSizeHint());
    if (dialog.exec() != QDialog::Accepted)
        return;
    project->m_sComments = CHmString(edit->toPlainText());
    // The undo buttons are refreshed only when the project goes from unmodified to modified. If
    // the flag was already set, this handler leaves them alone.
    if (!project->m_bModified)
    {
        project->m_bModified = true;
        g_pAppHelper->EnableUndoButtons();
    }
}

void CHmMainWindow::StartNewProject()
{
    // Has to come first: a false answer ends the command before any wizard opens, so the current
    // project stays in place.
    if (!AskToSaveModifiedProject())
        return;
    CHmNewProjectDlg wizard(this);
    CHmMainToolbar::SetActionIconToWidget(&wizard, 1);
    // Accepting the first wizard is not enough to go on; the second dialog opens only for the
    // one-room choice. The wizard stays alive meanwhile, since the unit is read from it.
    if (wizard.exec() != QDialog::Accepted || !wizard.IsOneRoom())
        return;
    // The room wizard builds the project of one room in the chosen unit.
    CHmNewRoomDlg room(wizard.GetSelectedUnit(), this);
    CHmMainToolbar::SetActionIconToWidget(&room, 1);
    CHmMainToolbar::DpiScaleFixedLabels(&room);
    room.exec();
}

void CHmMainWindow::OnShowMissingFilesDlg()
{
    CHmMissingFilesDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        dialog.ApplyToCore();
}

void CHmMainWindow::Show3DModelImportDlg()
{
    // A modified project is written to the autosave file before the import window opens, so that
    // state is on disk before objects are added. An unmodified project skips the write.
    if (HM_GetCore()->m_pProject->IsModified())
        SaveProjectToAutoSaveFile();
    // The import window reaches the main window only through these two callbacks. The first
    // captures this, which holds because the dialog is modal and ends before this method returns.
    SHm3dModelImportHost host;
    host.addObject = [this](int libraryIndex) { return AddObjectFromLibraryWithIdx(libraryIndex); };
    host.chooseType = [](QWidget* button) {
        QMenu menu(button);
        CHmMainToolbar::AddObjectPopupItems(&menu, nullptr, 0, true, false);
        // A dismissed menu returns null, and the cast of null is null as well, so both that and an
        // entry that is not a CHmAction come back as -1.
        auto* chosen = dynamic_cast<CHmAction*>(menu.exec(QCursor::pos()));
        return chosen ? chosen->GetListIndex() : -1;
    };
    CHm3dModelImportDlg dialog(m_s3DModelImportFile, this, std::move(host));
    dialog.exec();
}
