// The open project: starting it empty or as a copy, opening and saving it,
// the missing files a load leaves, the recent-file list and the default sky
// box.

#include "app/AppCore.h"

#include <cmath>

#include "document/CompressedArchive.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"
#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "libraries/TextureLibrary.h"
#include "walls/FloorPlan.h"

namespace
{
// Starts, copies, opens and saves the open project, and keeps the options' recent list and the sky
// box paths beside it. Starting and copying both go through InitProject and then rebuild plan,
// selection and room, because each later step reads what the earlier one left. Opening reads the
// file first and touches shared state only after the read succeeded; saving writes a temporary
// file and copies it over the target. m_sProjectPath ties these together: it is empty whenever the
// project has no file of its own to be saved to.
const char* const kSampleMark = "$SAMPLE$";
const char* const kDocsMark = "$DOCS$/";
// The order is the slot order of m_sSkyBox: SetDefaultSkyBox writes face i to slot i.
const char* const kSkyBoxFaces[5] = {"left.png", "right.png", "front.png", "back.png", "top.png"};

// Inside the samples folder itself, not merely a name that begins alike.
bool IsInFolder(const CHmString& path, const CHmString& folder)
{
    // The added slash is what tells "data/samples/a" from "data/samples2/a". An empty folder is
    // refused first, since its prefix would be a bare slash, which begins every absolute path.
    return !folder.IsEmpty() && path.StartsWith(folder + "/");
}

int RoundHalfAway(double v)
{
    // The cast cuts toward zero, so the half takes the sign of the value: 2.5 becomes 3 and -2.5
    // becomes -3.
    return static_cast<int>(v + (v < 0.0 ? -0.5 : 0.5));
}
} // namespace

// Needs an existing m_pProject, which is used without a test. Callers that then change walls or
// contents must call UpdateFloorPlan again, as the plan made here is that of the reset project.
void CHmAppCore::InitProject()
{
    CHmOptions* options = HM_GetOptions();
    m_pProject->Reset();
    m_pProject->m_bSubUnitMoves = options->bSubUnitMoves;
    m_pProject->m_nDecimalPrecision = options->nDecimalPrecision;
    m_pProject->m_nInchesPrecision = options->nInchesPrecision;
    m_pProject->SetDefaultsForUnit(m_pProject->m_nUnit);
    // Scaling by the reciprocal cancels the base zoom: a base zoom of 2 gives a factor of 0.5. A
    // zero or negative zoom leaves the sizes alone instead of dividing by it.
    const double f = m_pProject->m_dBaseZoom > 0.0 ? 1.0 / m_pProject->m_dBaseZoom : 1.0;
    m_pProject->ScaleAllObjects(f, f, f, true, true);
    UpdateFloorPlan();
    m_dZoom = m_pProject->m_dBaseZoom;
    // The list is handed to every save, so entries of the previous project must not stay in it.
    m_MissingFiles.clear();
}

void CHmAppCore::StartNewProject(double width, double height, int unit, bool openWallEditor)
{
    m_sProjectPath.Clear();
    InitProject();
    m_pProject->m_nUnit = unit;
    // InitProject applied the defaults of the unit that the reset left, so they are set again for
    // the requested one.
    m_pProject->SetDefaultsForUnit(unit);
    m_pProject->m_dWidth = width;
    m_pProject->m_dHeight = height;
    CHmFloor* floor = m_pProject->GetFloor();
    floor->m_Walls.SetAsBasicRect(width, height, floor->m_dWallThickness, floor->m_dWallZHeight);
    // The margin is about a tenth of the width, 500 for a width of 5000. It only ever widens: the
    // left margin alone is compared, and if it is smaller all four sides take the new value.
    const double m = DblRoundx(width / 10.0);
    if (m > m_pProject->m_Margins.left)
        m_pProject->m_Margins = CHmDRect(m, m, m, m);
    floor->m_FloorPlanDef.Reset();
    // The plan has to be built from the new rectangle before the parts are snapped, because
    // ResnapAllParts works from the plan it is given.
    UpdateFloorPlan();
    floor->ResnapAllParts(m_pFloorPlan);
    ClearSelection(false);
    ResetBkgFloorScanPart();
    SetDefaultSkyBox(nullptr);
    RebuildRoom();
    m_nHomePickerWidget = 0;
    m_nHomePickerItem = -1;
    g_pAppHelper->EnableFloorButtons();
    g_pAppHelper->RefillLayersList();
    g_pAppHelper->UpdateProjectUI(true, true);
    g_pAppHelper->UpdateCommentsView();
    // The user starts drawing walls at once.
    if (openWallEditor && ActivateWallEditor(true, false, false))
        DoMainToolbarButtonAction(HmCmd_NewWall, 0);
}

// A null source is allowed and leaves the project as InitProject made it.
void CHmAppCore::InitProjectAsCopy(CHmProject* source)
{
    m_sProjectPath.Clear();
    InitProject();
    if (source)
        source->CopyTo(m_pProject);
    UpdateFloorPlan();
    m_pProject->GetFloor()->ResnapAllParts(m_pFloorPlan);
    ClearSelection(false);
    g_pAppHelper->OnPartListingChange();
    ResetBkgFloorScanPart();
    // Runs after CopyTo, so the default faces stand whatever the copy brought along.
    SetDefaultSkyBox(nullptr);
    RebuildRoom();
    m_nHomePickerWidget = 0;
    m_nHomePickerItem = -1;
    g_pAppHelper->BuildLayersSubMenu(true);
    g_pAppHelper->EnableFloorButtons();
    g_pAppHelper->EnableUndoButtons();
    g_pAppHelper->UpdateProjectUI(true, true);
    g_pAppHelper->RefreshMainViewCaption();
    g_pAppHelper->UpdateCommentsView();
}

// Returns false only when the load fails; an active editor has been closed by then and stays
// closed. With quiet set, the menus, the captions, RebuildRoom and the switching on of
// m_bCatchUndo are left out.
bool CHmAppCore::OpenMainProject(const CHmString& path, bool quiet)
{
    HmTrace("Opening project file %s\n", path.c_str());
    if (m_pActiveEditor)
        DeactivateActiveEditor(true, true);
    // The load reads into a scratch project and takes it only when the whole
    // file was read: a damaged file leaves the open project, its missing
    // files, path, plan and undo history as they were.
    CHmMissingFileList missing;
    if (!m_pProject->LoadFromFile(path, &missing, nullptr, false, 0))
        return false;
    m_MissingFiles = std::move(missing);
    HmTrace("Opening project file done loading\n");
    // UpdateFloorPlan rebuilds the walls of the current floor only, so the other floors need this
    // call.
    m_pProject->RebuildAllFloorsWalls();
    UpdateFloorPlan();
    // The current floor's plan was made just now from the same walls.
    m_pProject->ResnapAllParts(m_pFloorPlan);
    if (!m_MissingFiles.empty())
        LibCheckFillMissingProjectFiles(m_MissingFiles);

    const CHmString samples = GetSamplesFolder();
    // A recovered autosave gets no path and no entry in the recent list, so a plain save cannot
    // write back onto the autosave file; SaveMainProjectToFile refuses an empty path.
    if (path == CHmUtils::GetAutoSaveFile())
        m_sProjectPath.Clear();
    else if (!m_sDataFolder.IsEmpty() && IsInFolder(path, samples))
    {
        // A sample is listed as recent, but its path is cleared as well, which keeps a plain save
        // from overwriting the sample.
        SetDefaultSkyBox(nullptr);
        AddToRecentFiles(path);
        m_sProjectPath.Clear();
    }
    else
    {
        m_sProjectPath = path;
        AddToRecentFiles(path);
        HM_GetOptions()->sLastOpenFolder = path.ExtractFileFolder();
        m_FileMonitor.StartMonitoring(path);
    }
    if (m_pUndoManager)
        m_pUndoManager->Reinitialize(nullptr);
    if (!quiet)
    {
        g_pAppHelper->BuildLayersSubMenu(true);
        g_pAppHelper->EnableFloorButtons();
        g_pAppHelper->LibRebuildOnUserLibChange(true);
        RebuildRoom();
        m_bCatchUndo = true;
        g_pAppHelper->EnableUndoButtons();
        g_pAppHelper->OnPartListingChange();
        g_pAppHelper->RefreshMainViewCaption();
        g_pAppHelper->UpdateCommentsView();
    }
    LoadCurrentBkgFloorScan(nullptr, false);
    m_dZoom = m_pProject->m_dBaseZoom;
    ClearSelection(false);
    m_nHomePickerWidget = 0;
    m_nHomePickerItem = -1;
    if (!quiet)
        g_pAppHelper->UpdateProjectUI(HM_GetOptions()->bOpenInBestFit, true);
    HmTrace("Opening project file done updating UI\n");
    return true;
}

// Monitoring is off while the file is written, so the program's own write does not reach the
// monitor, and it is switched on again after success and failure alike.
bool CHmAppCore::SaveMainProject()
{
    m_FileMonitor.StopMonitoring();
    const bool ok = SaveMainProjectToFile(m_sProjectPath);
    if (ok)
    {
        if (m_pUndoManager)
            m_pUndoManager->SetModifiedFlagToAllRooms();
        m_nArrowUndoItem = -1;
        g_pAppHelper->RefreshMainViewCaption();
        g_pAppHelper->EnableUndoButtons();
        AddToRecentFiles(m_sProjectPath);
        // The list is read from m_pProject even when an editor's copy was saved, because
        // SaveMainProjectToFile carries it over.
        CHmCompressIniWriter::TellFilesLeftOut(m_pProject->m_FilesLeftOut);
    }
    else
    {
        CHmLocalize* loc = HM_GetLoc();
        CHmString text = loc->LocalizeMessage(90, "Saving of project failed. Try selecting another file or folder.");
        const CHmString reason = CHmReplacingFile::NotWrittenReason(m_sProjectPath);
        if (!reason.IsEmpty())
            text += CHmString("\n\n") + m_sProjectPath + "\n" + reason;
        g_pAppHelper->MsgBox(text,
                             loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR, nullptr, HmMsgButton_None,
                             HmMsgButton_None);
    }
    m_FileMonitor.StartMonitoring(m_sProjectPath);
    return ok;
}

// Fits the longer side to 512 and keeps the proportions: 800 by 400 gives 512 by 256, 300 by 600
// gives 256 by 512. A square takes the second branch, and two zero totals give 512 by 512.
void CHmAppCore::GetThumbnailSize(double totalWidth, double totalHeight, int& width, int& height)
{
    if (totalWidth > totalHeight)
    {
        width = 512;
        height = RoundHalfAway(totalHeight * 512.0 / totalWidth);
    }
    else
    {
        height = 512;
        width = totalHeight > 0.0 ? RoundHalfAway(512.0 * totalWidth / totalHeight) : 512;
    }
}

// The project is written to a temporary file first, so a write that fails never reaches the
// target. Nothing is shown to the user here; SaveMainProject does that from the result.
bool CHmAppCore::SaveMainProjectToFile(const CHmString& path)
{
    if (path.IsEmpty() || !m_pProject)
        return false;
    CHmProject* project = m_pProject;
    std::unique_ptr<CHmProject> editorCopy;
    if (m_pActiveEditor)
    {
        if (!m_pActiveEditor->CanSaveProjectWhileEditing())
            return false;
        // The editor's unfinished state goes into a scratch project, so saving does not push it
        // into m_pProject. The unique_ptr owns the scratch project and the plain pointer only
        // borrows it.
        editorCopy = std::make_unique<CHmProject>();
        if (!m_pActiveEditor->WriteStateToProject(editorCopy.get()))
            return false;
        project = editorCopy.get();
    }
    // A save that fails must not make the project look saved.
    const bool wasModified = project->m_bModified;
    const bool reported = project->m_bReportErrors;

    HmTrace("Generating thumbnail for project file\n");
    // Must come before the thumbnail, which is written into this folder.
    project->VerifyStoragePathExists();
    const CHmString thumbnail = project->m_sStoragePath + "hm_projt.png";
    int w = 0;
    int h = 0;
    GetThumbnailSize(project->GetTotalWidth(), project->GetTotalHeight(), w, h);
    // A thumbnail that cannot be written does not stop the save; the project then keeps the
    // thumbnail path it had.
    if (g_pAppHelper->SaveProjectThumbnailImageToFile(project, thumbnail, w, h))
        project->m_sThumbnailPath = thumbnail;

    HmTrace("Saving project file %s\n", path.c_str());
    const CHmString temp =
        CHmUtils::GetUniqueFileName(CHmUtils::GetUserAppDataPath() + "saving" + path.ExtractFileExt());
    // The caller reports the failure once, in its own words.
    project->m_bReportErrors = false;
    bool ok = project->SaveToFile(temp, true, &m_MissingFiles);
    project->m_bReportErrors = reported;
    // Must be read before the reset below, which destroys the editor's copy.
    if (project != m_pProject)
        m_pProject->m_FilesLeftOut = project->m_FilesLeftOut;
    // From here on project may point to a destroyed object and may only be compared, as the
    // failure path does.
    editorCopy.reset();
    ok = ok && g_pAppHelper->FileSize(temp) > 19;
    if (ok && g_pAppHelper->FileCopy(temp, path))
    {
        g_pAppHelper->FileDelete(temp);
        HmTrace("Saving project file done\n");
        if (m_pActiveEditor)
            m_pActiveEditor->SetProjectSaved(true);
        return true;
    }
    HmTrace("Saving project file failed\n");
    g_pAppHelper->FileDelete(temp);
    // The write can succeed and the copy still fail, so the flag is put back here. An editor's
    // copy needs no such step, since m_pProject was not the one written.
    if (project == m_pProject)
        m_pProject->m_bModified = wasModified;
    return false;
}

void CHmAppCore::LibCheckFillMissingProjectFiles(CHmMissingFileList& list)
{
    CHmTextureLibrary* textures = HM_GetTextureLibrary();
    if (!textures->m_Pages.empty())
        textures->m_Pages.front().InitWithProjectImages();
    for (CHmMissingFileInfo& info : list)
    {
        const CHmString title = info.m_sMissingPath.ExtractFileTitle();
        CHmString candidate;
        if (const CHmTextureLibItem* item = textures->FindFileTitleInLibrary(title))
            candidate = item->GetTextureFile();
        // The title "skybox-left.png" maps to the same path under textures that SetDefaultSkyBox
        // builds.
        for (const char* face : kSkyBoxFaces)
            if (candidate.IsEmpty() && title == CHmString("skybox-") + face)
                candidate = m_sDataFolder + "textures/" + title;
        if (candidate.IsEmpty())
            candidate = LibFindTextureFileTitle(title);
        if (!candidate.IsEmpty())
        {
            info.m_nResolution = CHmMissingFileInfo::eReplace;
            info.m_sReplacementPath = candidate;
        }
    }
}

CHmString CHmAppCore::GetSamplesFolder() const
{
    // There is no slash between the two, so m_sDataFolder has to end with one. The result ends
    // without one, which IsInFolder and the recent list count on.
    return m_sDataFolder + "samples";
}

// Keeps four entries, newest first, without duplicates when case is ignored.
void CHmAppCore::AddToRecentFiles(const CHmString& path)
{
    if (path.IsEmpty())
        return;
    const CHmString samples = GetSamplesFolder();
    // A file a.x in the samples folder is stored as "$SAMPLE$/a.x", so the entry still works when
    // the data folder moves.
    const CHmString stored =
        !m_sDataFolder.IsEmpty() && IsInFolder(path, samples) ? CHmString(kSampleMark) + path.Mid(samples.Length())
                                                               : path;
    CHmString* recent = HM_GetOptions()->sRecent;
    int found = -1;
    for (int i = 0; i < 4; ++i)
        if (recent[i].IsEqualNoCase(stored))
        {
            found = i;
            break;
        }
    if (found == 0)
        return;
    // Only the entries above the old place move down: found at 2, slots 0 and 1 go to 1 and 2, and
    // slot 3 stays. A new path starts at 3 and pushes the last entry out.
    for (int i = found > 0 ? found : 3; i > 0; --i)
        recent[i] = recent[i - 1];
    recent[0] = stored;
    g_pAppHelper->BuildRecentMenu();
}

CHmString CHmAppCore::GetRecentFile(int index) const
{
    if (index < 0 || index > 3)
        return CHmString();
    const CHmString& s = HM_GetOptions()->sRecent[index];
    // The mark is 8 characters long, so the rest begins with the slash that the samples folder
    // lacks.
    if (s.StartsWith(kSampleMark))
        return GetSamplesFolder() + s.Mid(8);
    // These 7 characters include the slash, so the documents path has to bring its own separator.
    if (s.StartsWith(kDocsMark))
        return CHmUtils::GetUserDocsPath() + s.Mid(7);
    return s;
}

void CHmAppCore::RemoveRecentFile(int index)
{
    if (index < 0 || index > 3)
        return;
    CHmString* recent = HM_GetOptions()->sRecent;
    // Closes the gap: removing 1 moves 2 to 1 and 3 to 2, and the last slot is then emptied.
    for (int i = index; i < 3; ++i)
        recent[i] = recent[i + 1];
    recent[3].Clear();
    g_pAppHelper->BuildRecentMenu();
    g_pAppHelper->FileDelete(CHmUtils::GetAutoSaveFile());
}

// A null project stands for the open one, as in ClearSkyBox; with neither, nothing happens.
void CHmAppCore::SetDefaultSkyBox(CHmProject* project)
{
    if (!project)
        project = m_pProject;
    if (!project)
        return;
    for (int i = 0; i < 5; ++i)
        project->m_sSkyBox[i] = m_sDataFolder + "textures/skybox-" + kSkyBoxFaces[i];
    // The sixth slot has no picture in kSkyBoxFaces, so a leftover path must not stay there.
    project->m_sSkyBox[5].Clear();
}

void CHmAppCore::ClearSkyBox(CHmProject* project)
{
    if (!project)
        project = m_pProject;
    if (!project)
        return;
    for (CHmString& face : project->m_sSkyBox)
        face.Clear();
}
