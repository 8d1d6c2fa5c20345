// The periodic copy of a modified project and its recovery after the program
// ended abnormally. The copy is written beside the autosave file and moved
// onto it in one step, so that at every moment one complete copy exists.

#include "mainwindow/MainWindow.h"

#include <QDir>
#include <QFileInfo>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

namespace
{
const char* const kNewSuffix = ".new";

// A copy that was complete but not yet moved onto its autosave file when the
// program ended takes that file's place: it is the newer of the two, and for
// the first copy of a run the only one. (The copy only ever appears there
// complete, the file services write it beside and rename it.)
void PromoteLeftoverNewCopies()
{
    const QDir folder{QString(CHmUtils::GetUserAppDataPath())};
    for (const QFileInfo& file : folder.entryInfoList({"ZIDuvo*.vep.new"}, QDir::Files))
    {
        const QString path = file.filePath();
        const QString target = path.left(path.size() - static_cast<int>(qstrlen(kNewSuffix)));
        g_pAppHelper->FileRename(CHmString(path), CHmString(target));
    }
}
} // namespace

void CHmMainWindow::OnAutoSaveTimer()
{
    CHmAppCore* core = HM_GetCore();
    if (core->m_bAppExiting)
        return;
    IHmSpecialEditor* editor = core->GetActiveEditor();
    if (editor && !editor->CanSaveProjectWhileEditing())
        return;
    const bool changed = core->m_pProject->IsModified() || (editor && editor->IsModified(nullptr));
    if (!changed)
        return;
    const int interval = HM_GetOptions()->nAutoSaveInterval;
    if (interval < 0)
        return;
    const unsigned elapsed = g_pAppHelper->GetTickCount() - m_nLastSaveTick;
    if (elapsed >= static_cast<unsigned>(interval) * 60000u)
        SaveProjectToAutoSaveFile();
}

void CHmMainWindow::SaveProjectToAutoSaveFile()
{
    CHmAppCore* core = HM_GetCore();
    IHmSpecialEditor* editor = core->GetActiveEditor();
    if (editor && !editor->CanSaveProjectWhileEditing())
        return;
    CHmProject* project = core->m_pProject;
    const bool wasModified = project->m_bModified;
    const CHmString file = CHmUtils::GetAutoSaveFile();
    if (file.IsEmpty())
        return;
    const CHmString temp = file + kNewSuffix;
    HmTrace("AutoSave - saving to %s\n", temp.c_str());
    // Only a copy that reached its place counts: a rename that fails leaves
    // the previous copy as the one a recovery would offer.
    const bool saved = core->SaveMainProjectToFile(temp) && g_pAppHelper->FileRename(temp, file);
    if (saved)
    {
        // The project itself stays unsaved: the message names the copy.
        g_pAppHelper->SetMainViewStatusMessage(
            HM_GetLoc()->LocalizeMessage(107, "Autosave: A recovery copy of the project was written."));
        SetStatusMessage(CHmString());
        HmTrace("AutoSave - saved\n");
    }
    else
    {
        g_pAppHelper->FileDelete(temp);
        HmTrace("AutoSave - saving failed\n");
        g_pAppHelper->MsgBox("Automatic project saving failed. Please be careful when saving your current project "
                             "and save it to different file. Also please contact the Vellomar support.",
                             HM_GetLoc()->LocalizeMessage(33, "Warning"), HM_MB_ICONWARNING | HM_MB_OK, nullptr,
                             HmMsgButton_None, HmMsgButton_None);
    }
    project->m_bModified = wasModified;
    m_nLastSaveTick = g_pAppHelper->GetTickCount();
}

bool CHmMainWindow::CheckForAutoSave(bool startUp)
{
    if (CHmUtils::AnotherInstanceRunning())
        return false;
    PromoteLeftoverNewCopies();
    const CHmString file = CHmUtils::InitAndGetAutoSaveCrashFile();
    if (file.IsEmpty())
        return false;
    g_pAppHelper->HideSplashScreen();
    if (g_pAppHelper->MsgBox(HM_GetLoc()->LocalizeMessage(106, "An automatically saved project was found. Do you want to load it?"),
                             "Vellomar", HM_MB_YES | HM_MB_NO | HM_MB_ICONWARNING, this, HmMsgButton_Yes,
                             HmMsgButton_None) != HM_MSG_YES)
        return false;
    if (!OpenFile(file, startUp))
        return false;
    CHmAppCore* core = HM_GetCore();
    core->m_sProjectPath.Clear();
    core->m_pProject->m_bModified = true;
    return true;
}
