// Opening, saving and reverting projects; the recent and sample entries;
// files dropped on the window or handed over by the desktop; the open file
// changing on disk.

#include "mainwindow/MainWindow.h"
#include "mainwindow/LayersPanel.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "document/Floor.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Utils.h"
#include "properties/ObjAdvPropDlg.h"
#include "widgets/FileDialog.h"

namespace
{
// The 3D model formats the import dialog takes.
QString ModelPatterns()
{
    return CHmObjAdvPropDlg::ListOfSupported3dModelFormats();
}

QString NativePath(const CHmString& path)
{
    return QDir::toNativeSeparators(QString(path));
}

} // namespace

bool CHmMainWindow::IsProjectExtension(const CHmString& ext)
{
    // The extension is expected with its dot and in lower case; the callers here convert it first.
    return ext == CHmString(".vep") || ext == CHmString(".mst") || ext == CHmString(".veo");
}

bool CHmMainWindow::Is3DModelExtension(const CHmString& lowerExt)
{
    // This is a search for a piece of text in the pattern list, so the length test matters: an
    // empty extension would be found in any list, and a bare dot in nearly any. Four characters
    // are a dot and three letters.
    return lowerExt.Length() >= 4 && ModelPatterns().contains(QString(lowerExt));
}

// Returns whether the caller may go on and replace the project, not whether something was saved.
// Nothing modified gives true without a question.
bool CHmMainWindow::AskToSaveModifiedProject()
{
    CHmAppCore* core = HM_GetCore();
    IHmSpecialEditor* editor = core->GetActiveEditor();
    // Work inside a running editor counts as a change even while the project itself is still
    // unmodified.
    const bool modified = core->m_pProject->IsModified() || (editor && editor->IsModified(nullptr));
    if (!modified)
        return true;
    CHmLocalize* loc = HM_GetLoc();
    const int answer = g_pAppHelper->MsgBox(
        loc->LocalizeMessage(5, "The project was changed but it is not saved in the file.\nDo you want to save it?"),
        loc->LocalizeMessage(33, "Warning"), HM_MB_SAVE | HM_MB_NO | HM_MB_CANCEL | HM_MB_ICONQUESTION, this,
        HmMsgButton_Cancel, HmMsgButton_None);
    // A save that fails, or a file dialog that is cancelled, gives false, so the caller stops as
    // it does on Cancel and the changes stay.
    if (answer == HM_MSG_YES)
        return DoProjectSave();
    // No lets the caller go on without saving; every other answer left here stops it.
    return answer == HM_MSG_NO;
}

bool CHmMainWindow::OpenFile(const CHmString& path, bool startUp)
{
    return OpenFileChecked(path, startUp, true);
}

// An empty path asks the user to choose a file. True means the file was opened or, for a 3D model,
// that its import dialog was scheduled. Callers that have already put the save question pass false
// for askToSave, so it is not put twice.
bool CHmMainWindow::OpenFileChecked(const CHmString& path, bool startUp, bool askToSave)
{
    CHmAppCore* core = HM_GetCore();
    CHmLocalize* loc = HM_GetLoc();
    CHmString ext = path.ExtractFileExt().LowerCase();
    // The extension is tested before the prefixes below are expanded, which works because they
    // only change the start of the path.
    if (!path.IsEmpty() && !IsProjectExtension(ext))
    {
        if (Is3DModelExtension(ext) && !startUp)
        {
            // The import dialog runs from a timer after this call has returned, so the path waits
            // for it in a member.
            m_s3DModelImportFile = path;
            QTimer::singleShot(1, this, &CHmMainWindow::Show3DModelImportDlg);
            return true;
        }
        return false;
    }
    // A model passed in by path has already returned above, so importing one does not raise this
    // question.
    if (askToSave && core->m_pProject->IsModified() && !AskToSaveModifiedProject())
        return false;

    CHmString file = path;
    // The numbers are the lengths of the prefixes: "$SAMPLE$house.vep" leaves "house.vep" after 8
    // characters, and "$DOCS$/a.vep" leaves "a.vep" after 7. No separator is added between folder
    // and rest.
    if (file.StartsWith("$SAMPLE$"))
        file = core->GetSamplesFolder() + file.Mid(8);
    else if (file.StartsWith("$DOCS$/"))
        file = CHmUtils::GetUserDocsPath() + file.Mid(7);
    if (file.IsEmpty())
    {
        const QString models = ModelPatterns();
        const QString filter =
            QString(loc->LocalizeMessage(77, "All files")) + " (*.vep *.veo " + models + ");;" +
            QString(loc->LocalizeMessage(18, "Vellomar projects")) + " (*.vep);;" +
            QString(loc->LocalizeMessage(13, "Object")) + " (*.veo);;" +
            QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], 21,
                                           "File with 3D model")) +
            " (" + models + ")";
        file = CHmFileDialog::getOpenFileName(this, loc->LocalizeMessage(21, "Open saved project"), filter);
        // Cancelling the dialog leaves the open project untouched, since nothing has been replaced
        // yet.
        if (file.IsEmpty())
            return false;
    }
    if (!g_pAppHelper->FileExists(file))
    {
        g_pAppHelper->HideSplashScreen();
        g_pAppHelper->MsgBox(
            CHmString(QString(loc->LocalizeMessage(
                          27, "The file doesn't exist or you don't have the permission to read it.")) +
                      "\n" + NativePath(file)),
            loc->LocalizeMessage(28, "Cannot open file"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
            HmMsgButton_None);
        return false;
    }
    // Read again because the file may have come from the dialog, where the path passed in was
    // empty and had no extension.
    ext = file.ExtractFileExt().LowerCase();
    // Reached by a model chosen in the dialog; one given by path was dealt with at the top.
    if (Is3DModelExtension(ext))
    {
        m_s3DModelImportFile = file;
        QTimer::singleShot(1, this, &CHmMainWindow::Show3DModelImportDlg);
        return true;
    }
    // Painting stops before the core starts to replace the project, so that no paint event draws a
    // plan that is half exchanged.
    SetPlanPaintEnabled(false);
    // The opened project may size the window around its plan.
    m_bOpeningProject = true;
    const bool opened = core->OpenMainProject(file, startUp);
    // Cleared before the result is looked at, so neither the failure path nor the questions below
    // run with the flag set.
    m_bOpeningProject = false;
    if (!opened)
    {
        // Nothing was replaced: the old plan may be painted again.
        SetPlanPaintEnabled(true);
        // One message for one file: a project that reports its own failures
        // has told why it could not be read.
        if (!core->m_pProject->m_bReportErrors)
        {
            g_pAppHelper->HideSplashScreen();
            g_pAppHelper->MsgBox(
                CHmString(QString(loc->LocalizeMessage(28, "Cannot open file")) + "\n" + NativePath(file)),
                loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                HmMsgButton_None);
        }
        return false;
    }
    // The order of the tests keeps the question away from other file types and from program start.
    if (!startUp && ext == CHmString(".veo") &&
        g_pAppHelper->MsgBox(
            loc->LocalizeMessage(141, "The file contains the object. Do you want to add it to your User library?"),
            loc->LocalizeMessage(13, "Object"), HM_MB_YES | HM_MB_NO | HM_MB_ICONQUESTION, this, HmMsgButton_None,
            HmMsgButton_None) == HM_MSG_YES)
    {
        // The library is filled, then stored, and only then shown again, so the rebuilt panel
        // already has the new object.
        core->m_UserLibrary.LoadFromProjectFile(file, 0);
        core->m_UserLibrary.SaveUserLibrary();
        g_pAppHelper->LibRebuildOnUserLibChange(false);
    }
    // A project just read matches its file, so the time since the last save starts anew here, as
    // it does after a save.
    m_nLastSaveTick = g_pAppHelper->GetTickCount();
    // A floor of several layers brings up the panel that switches them.
    if (m_pLayersForm && core->m_pProject && core->m_pProject->GetFloor()->m_Layers.GetLayerCount() > 1 &&
        !m_pLayersForm->IsVisible())
        m_pLayersForm->ShowDocker(true);
    // The list of missing files is shown from a timer, so opening is finished and has returned
    // before that dialog appears.
    if (!core->m_MissingFiles.empty())
        QTimer::singleShot(100, this, &CHmMainWindow::OnShowMissingFilesDlg);
    return true;
}

void CHmMainWindow::OpenRecentFile(int index)
{
    CHmAppCore* core = HM_GetCore();
    const CHmString path = core->GetRecentFile(index);
    // An index without a file must stop here: OpenFileChecked would take the empty path as a
    // request to show the open dialog.
    if (path.IsEmpty())
        return;
    if (!OpenFile(path, false))
        core->RemoveRecentFile(index);
}

bool CHmMainWindow::OpenSampleFile(const CHmString& path)
{
    return OpenFile(path, false);
}

void CHmMainWindow::OnOpenSampleFileClicked()
{
    // The path travels in the action's data. sender() is set only during a signal, so a direct
    // call does nothing.
    if (auto* action = qobject_cast<QAction*>(sender()))
        OpenSampleFile(CHmString(action->data().toString()));
}

bool CHmMainWindow::DoProjectSave()
{
    CHmAppCore* core = HM_GetCore();
    // A project that has no file yet needs a name first; DoProjectSaveAs then does its own
    // clean-up, so the steps below are not repeated for it.
    if (core->m_sProjectPath.IsEmpty())
        return DoProjectSaveAs();
    const bool saved = core->SaveMainProject();
    if (saved)
    {
        // The automatic copy goes only after the real file was written. After a failed save it may
        // be the only copy of the latest work.
        g_pAppHelper->FileDelete(CHmUtils::GetAutoSaveFile());
        m_nLastSaveTick = g_pAppHelper->GetTickCount();
    }
    return saved;
}

bool CHmMainWindow::DoProjectSaveAs()
{
    CHmAppCore* core = HM_GetCore();
    CHmLocalize* loc = HM_GetLoc();
    CHmString name = core->m_sProjectPath.ExtractFileTitle();
    if (name.IsEmpty())
        name = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 1, "Project");
    const CHmString chosen = CHmFileDialog::getSaveFileName(
        this, loc->LocalizeMessage(22, "Save project into the file"), name,
        QString(loc->LocalizeMessage(18, "Vellomar projects")) + " (*.vep)");
    // Cancelling comes before the project path is changed, so the project keeps its old file.
    if (chosen.IsEmpty())
        return false;
    // SaveMainProject takes no path, so the chosen one has to be in the core before the call.
    core->m_sProjectPath = chosen;
    if (!core->SaveMainProject())
        return false;
    g_pAppHelper->FileDelete(CHmUtils::GetAutoSaveFile());
    m_nLastSaveTick = g_pAppHelper->GetTickCount();
    return true;
}

// Loads a file over the open project without the save question; the callers here have already
// asked the user.
bool CHmMainWindow::ReloadProjectFile(const CHmString& path)
{
    CHmProject* project = HM_GetCore()->m_pProject;
    const bool wasModified = project->m_bModified;
    // OpenFile asks about unsaved changes when this flag is set, so it is cleared for the duration
    // of the load.
    project->m_bModified = false;
    const bool opened = OpenFile(path, false);
    // A failed load leaves the old project in place: it still holds the
    // changes the user has not saved, so it must still say so.
    if (!opened && HM_GetCore()->m_pProject == project)
        project->m_bModified = wasModified;
    return opened;
}

bool CHmMainWindow::RevertProjectToSaved()
{
    CHmAppCore* core = HM_GetCore();
    // A project that was never saved has no file to go back to.
    if (core->m_sProjectPath.IsEmpty())
        return false;
    if (core->m_pProject->IsModified())
    {
        CHmLocalize* loc = HM_GetLoc();
        // No is the default button, so a hasty Enter keeps the changes. This is the only question,
        // as ReloadProjectFile suppresses the one about saving.
        if (g_pAppHelper->MsgBox(loc->LocalizeMessage(105, "Project was modified. Do you really want to lose all changes?"),
                                 loc->LocalizeMessage(33, "Warning"), HM_MB_YES | HM_MB_NO | HM_MB_ICONWARNING, nullptr,
                                 HmMsgButton_No, HmMsgButton_None) != HM_MSG_YES)
            return false;
    }
    return ReloadProjectFile(core->m_sProjectPath);
}

void CHmMainWindow::OnOpenedFileChangedOnDisk(const QString&)
{
    CHmAppCore* core = HM_GetCore();
    // The path is taken from the core, not from the signal, so a repeated call checks the project
    // that is open by then.
    const CHmString path = core->m_sProjectPath;
    if (path.IsEmpty())
        return;
    // Another program may still be writing or replacing the file, so the check is repeated every 5
    // seconds until it can be read or no project file is open. With the window as context, a
    // pending call is dropped when the window is destroyed.
    if (!QFileInfo(QString(path)).isReadable())
    {
        QTimer::singleShot(5000, Qt::CoarseTimer, this, [this]() { OnOpenedFileChangedOnDisk(QString()); });
        return;
    }
    // The file was touched but its content is the same, so the user is not disturbed and the watch
    // goes on.
    if (core->m_FileMonitor.IsMonitoringHashIdentical(path))
    {
        core->m_FileMonitor.StartMonitoring(path);
        return;
    }
    CHmLocalize* loc = HM_GetLoc();
    const int answer = g_pAppHelper->MsgBox(
        CHmString(QString(loc->LocalizeMessage(186, "The file has been modified on disk. Do you want to reload it?")) +
                  "\n\n" + QString(path.ExtractFileTitle())),
        loc->LocalizeMessage(33, "Warning"), HM_MB_YES | HM_MB_NO | HM_MB_ICONQUESTION, this, HmMsgButton_Yes,
        HmMsgButton_None);
    if (answer == HM_MSG_YES)
        ReloadProjectFile(path);
    else
        core->m_FileMonitor.StartMonitoring(path);
}

bool CHmMainWindow::OpenHandedOverFile(const CHmString& path)
{
    const CHmString ext = path.ExtractFileExt().LowerCase();
    // Other files do not replace the project, so the editor may stay open: a model goes to the
    // import dialog and an unknown type is refused.
    if (!IsProjectExtension(ext))
        return OpenFileChecked(path, false, false);
    // The question comes before the editor is closed: answering Cancel keeps
    // the editor with its work, and Save still sees it.
    if (!AskToSaveModifiedProject())
        return false;
    CHmAppCore* core = HM_GetCore();
    // An editor that will not close stops the opening, because its work belongs to the project
    // about to be replaced.
    if (core->GetActiveEditor() && !core->DeactivateActiveEditor(true, false))
        return false;
    // After the answer No the project is still marked as modified, so a second check here would
    // ask the same question again.
    return OpenFileChecked(path, false, false);
}

void CHmMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Anything with addresses is accepted while it is dragged; which files can be opened is
    // decided only at the drop.
    if (event->mimeData()->hasUrls())
    {
        event->setDropAction(event->proposedAction());
        event->accept();
    }
}

void CHmMainWindow::dropEvent(QDropEvent* event)
{
    OpenDroppedFiles(event->mimeData()->urls());
}

// Opens at most one file: the first that succeeds ends the loop, and the rest are ignored. One
// that fails is passed over for the next.
bool CHmMainWindow::OpenDroppedFiles(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls)
    {
        const CHmString path = CHmString(url.toLocalFile()).FromWinPath();
        // An address that is not a local file gives an empty path and is skipped here.
        if (path.IsEmpty() || !g_pAppHelper->FileExists(path))
            continue;
        if (OpenHandedOverFile(path))
            return true;
    }
    return false;
}

bool CHmMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FileOpen)
    {
        auto* open = static_cast<QFileOpenEvent*>(event);
        // The event's accepted state reports whether the file was opened, while the return value
        // ends its handling either way.
        event->setAccepted(OpenFile(CHmString(open->file()), false));
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_pFormatPainterButton && m_pFormatPainterButton)
    {
        auto* widget = qobject_cast<QWidget*>(m_pFormatPainterButton);
        // On a disabled button the double click falls through to the base class; on an enabled one
        // it is consumed, so the button does not handle it as well.
        if (widget && widget->isEnabled())
        {
            HM_GetCore()->ActivateFormatPainter(true, true);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
