// The open project's files: saving only ever replaces the target with a
// complete file, a failed save or a damaged file leaves everything as it was,
// the recent-file list keeps its four entries in their stored forms, and
// opening a project runs nothing it names.

#include "app/AppTestSupport.h"

#include <dirent.h>

#include <QImage>

#include "document/UndoManager.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "walls/FloorPlan.h"

namespace
{
// Files of a folder whose names begin with the prefix.
int CountFiles(const CHmString& folder, const char* prefix)
{
    int n = 0;
    if (DIR* d = opendir(folder.c_str()))
    {
        while (dirent* e = readdir(d))
            n += std::string(e->d_name).rfind(prefix, 0) == 0;
        closedir(d);
    }
    return n;
}
} // namespace

class CoreFiles : public AppCoreTest
{
protected:
    CoreFiles() { m_pCore->m_sDataFolder = m_Host.RootPath() + "data/"; }
    CHmString* Recent() { return HM_GetOptions()->sRecent; }
};

TEST_F(CoreFiles, SavingWritesAReadableArchiveThroughATemporaryFileWithAThumbnail)
{
    const CHmString target = m_Host.DocsFolder() + "plan.vep";
    m_pCore->m_sProjectPath = target;
    m_pCore->CatchUndoRoom(true);
    m_pProject->m_sComments = "saved text";
    ASSERT_TRUE(m_pProject->IsModified());

    ASSERT_TRUE(m_pCore->SaveMainProject());
    EXPECT_FALSE(m_pProject->IsModified());
    EXPECT_EQ(CountFiles(m_Host.DataFolder(), "saving"), 0);
    ASSERT_EQ(m_Host.ThumbnailCalls().size(), 1u);
    // 500 x 300 with margins of 60: a total of 620 x 420.
    EXPECT_EQ(m_Host.ThumbnailCalls()[0].width, 512);
    EXPECT_EQ(m_Host.ThumbnailCalls()[0].height, 347);
    EXPECT_TRUE(m_Host.ThumbnailCalls()[0].file.EndsWith("hm_projt.png"));
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_STREQ(m_pCore->GetRecentFile(0).c_str(), target.c_str());

    CHmProject read;
    read.m_bReportErrors = false;
    ASSERT_TRUE(read.LoadFromFile(target, nullptr, nullptr, false, 0)) << read.GetLastError().c_str();
    EXPECT_STREQ(read.m_sComments.c_str(), "saved text");
    EXPECT_TRUE(read.m_bCompressed);
    // Undoing past the save shows the project as changed again.
    m_pCore->MakeUndo();
    EXPECT_TRUE(m_pProject->IsModified());
}

TEST_F(CoreFiles, AFailedCopyLeavesTheTargetTheTemporaryFolderAndTheModifiedFlagAsTheyWere)
{
    const CHmString target = m_Host.WriteFile("docs/plan.vep", "the old file");
    m_pCore->m_sProjectPath = target;
    m_pCore->CatchUndoRoom(true);
    m_Host.SetFileCopyFails(true);

    EXPECT_FALSE(m_pCore->SaveMainProject());
    EXPECT_EQ(CHmTestHost::ReadFile(target), "the old file");
    EXPECT_EQ(CountFiles(m_Host.DataFolder(), "saving"), 0);
    EXPECT_TRUE(m_pProject->IsModified());
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_STREQ(m_Host.MsgBoxes()[0].message.c_str(),
                 "Saving of project failed. Try selecting another file or folder.");
    EXPECT_EQ(m_Host.MsgBoxes()[0].flags, static_cast<unsigned>(HM_MB_ICONERROR));
}

TEST_F(CoreFiles, SavingWhileAnEditorRefusesFailsQuietly)
{
    CHmTestEditor editor;
    editor.m_bCanSave = false;
    editor.Activate();
    EXPECT_FALSE(m_pCore->SaveMainProjectToFile(m_Host.DocsFolder() + "x.vep"));
    editor.m_bCanSave = true;
    EXPECT_TRUE(m_pCore->SaveMainProjectToFile(m_Host.DocsFolder() + "x.vep"));
    EXPECT_TRUE(editor.WasProjectSavedWhileEditing());
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    editor.Deactivate(false);
}

TEST_F(CoreFiles, ThumbnailsAre512OnTheLongerSide)
{
    int w = 0;
    int h = 0;
    CHmAppCore::GetThumbnailSize(1120, 620, w, h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 283);
    CHmAppCore::GetThumbnailSize(700, 700, w, h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
    CHmAppCore::GetThumbnailSize(620, 1120, w, h);
    EXPECT_EQ(w, 283);
    EXPECT_EQ(h, 512);
}

TEST_F(CoreFiles, ADamagedArchiveLeavesProjectPathPlanAndUndoHistoryAsTheyWere)
{
    const CHmString good = m_Host.DocsFolder() + "good.vep";
    m_pCore->m_sProjectPath = good;
    ASSERT_TRUE(m_pCore->SaveMainProject());
    ASSERT_TRUE(m_pCore->OpenMainProject(good, false));
    m_pCore->CatchUndoRoom(true);
    m_pProject->m_dWidth = 777.0;
    m_pCore->UpdateFloorPlan();
    const size_t edges = m_pCore->m_pFloorPlan->m_Edges.size();
    m_pCore->m_MissingFiles.emplace_back("/pics/a.png", "", 0);

    // The archive cut in half.
    const std::string bytes = CHmTestHost::ReadFile(good);
    ASSERT_GT(bytes.size(), 100u);
    const CHmString damaged = m_Host.WriteFile("docs/damaged.vep", bytes.substr(0, bytes.size() / 2));
    m_pProject->m_bReportErrors = false;
    EXPECT_FALSE(m_pCore->OpenMainProject(damaged, false));
    EXPECT_STREQ(m_pCore->m_sProjectPath.c_str(), good.c_str());
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, 777.0);
    EXPECT_EQ(m_pCore->m_pFloorPlan->m_Edges.size(), edges);
    EXPECT_TRUE(m_pCore->CanUndo());
    EXPECT_EQ(m_pCore->m_MissingFiles.size(), 1u);
    EXPECT_STREQ(m_pCore->GetRecentFile(0).c_str(), good.c_str());
}

TEST_F(CoreFiles, OpeningAProjectRunsNothingItNames)
{
    CHmPart* part = AddPart(50, 50);
    part->m_sFileLink = "/bin/sh";
    CHmAttachments::CHmAttachItem item;
    item.m_sFile = "/usr/bin/env";
    m_pProject->m_Attachments.m_Items.push_back(item);
    const CHmString path = m_Host.DocsFolder() + "links.vep";
    m_pCore->m_sProjectPath = path;
    ASSERT_TRUE(m_pCore->SaveMainProject());
    ASSERT_TRUE(m_pCore->OpenMainProject(path, false));
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
    EXPECT_STREQ(m_pCore->m_sProjectPath.c_str(), path.c_str());
    EXPECT_STREQ(HM_GetOptions()->sLastOpenFolder.c_str(), m_Host.DocsFolder().c_str());
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(CoreFiles, TheAutosaveFileOpensUntitledAndStaysOutOfTheRecentFiles)
{
    const CHmString autosave = CHmUtils::GetAutoSaveFile();
    m_pProject->m_bReportErrors = false;
    ASSERT_TRUE(m_pProject->SaveToFile(autosave, true, nullptr));
    ASSERT_TRUE(m_pCore->OpenMainProject(autosave, false));
    EXPECT_TRUE(m_pCore->m_sProjectPath.IsEmpty());
    EXPECT_TRUE(m_pCore->GetRecentFile(0).IsEmpty());
}

TEST_F(CoreFiles, ASampleOpensUntitledWithTheDefaultSkyBoxAndIsRememberedInItsStoredForm)
{
    m_Host.WriteFile("data/samples/.keep", "");
    const CHmString sample = m_pCore->GetSamplesFolder() + "/flat.vep";
    m_pProject->m_bReportErrors = false;
    ASSERT_TRUE(m_pProject->SaveToFile(sample, true, nullptr));
    ASSERT_TRUE(m_pCore->OpenMainProject(sample, true));
    EXPECT_TRUE(m_pCore->m_sProjectPath.IsEmpty());
    EXPECT_STREQ(Recent()[0].c_str(), "$SAMPLE$/flat.vep");
    EXPECT_STREQ(m_pCore->GetRecentFile(0).c_str(), sample.c_str());
    EXPECT_STREQ(m_pProject->m_sSkyBox[4].c_str(), (m_pCore->m_sDataFolder + "textures/skybox-top.png").c_str());
    EXPECT_TRUE(m_pProject->m_sSkyBox[5].IsEmpty());
}

TEST_F(CoreFiles, RecentFilesMoveToTheFrontMatchWithoutCaseAndPushOutTheOldest)
{
    for (const char* p : {"/a.vep", "/b.vep", "/c.vep", "/d.vep"})
        m_pCore->AddToRecentFiles(p);
    // d c b a; adding entry 2 again moves it to the front, entry 3 stays.
    m_pCore->AddToRecentFiles("/B.VEP");
    EXPECT_STREQ(Recent()[0].c_str(), "/B.VEP");
    EXPECT_STREQ(Recent()[1].c_str(), "/d.vep");
    EXPECT_STREQ(Recent()[2].c_str(), "/c.vep");
    EXPECT_STREQ(Recent()[3].c_str(), "/a.vep");
    const int menus = m_Host.CallCount("BuildRecentMenu");
    m_pCore->AddToRecentFiles("/b.vep");
    EXPECT_EQ(m_Host.CallCount("BuildRecentMenu"), menus);
    m_pCore->AddToRecentFiles("/e.vep");
    EXPECT_STREQ(Recent()[0].c_str(), "/e.vep");
    EXPECT_STREQ(Recent()[3].c_str(), "/c.vep");
    m_pCore->AddToRecentFiles("");
    EXPECT_STREQ(Recent()[0].c_str(), "/e.vep");
}

TEST_F(CoreFiles, StoredRecentFormsExpandAndOutOfRangeIndexesAreEmpty)
{
    Recent()[0] = "$DOCS$/plans/home.vep";
    Recent()[1] = "$SAMPLE$/flat.vep";
    Recent()[2] = "/full/path.vep";
    EXPECT_STREQ(m_pCore->GetRecentFile(0).c_str(), (m_Host.DocsFolder() + "plans/home.vep").c_str());
    EXPECT_STREQ(m_pCore->GetRecentFile(1).c_str(), (m_pCore->m_sDataFolder + "samples/flat.vep").c_str());
    EXPECT_STREQ(m_pCore->GetRecentFile(2).c_str(), "/full/path.vep");
    EXPECT_TRUE(m_pCore->GetRecentFile(4).IsEmpty());
    EXPECT_TRUE(m_pCore->GetRecentFile(-1).IsEmpty());
    m_pCore->RemoveRecentFile(0);
    EXPECT_STREQ(Recent()[0].c_str(), "$SAMPLE$/flat.vep");
    EXPECT_TRUE(Recent()[3].IsEmpty());
}

TEST_F(CoreFiles, ANewProjectWidensItsMarginsOnlyForLargePlans)
{
    // Centimetre projects start with margins of 120: a tenth of the width
    // wins only when it is larger.
    m_pCore->StartNewProject(2000, 800, 1, false);
    EXPECT_EQ(m_pProject->m_Margins, CHmDRect(200, 200, 200, 200));
    EXPECT_TRUE(m_pCore->m_sProjectPath.IsEmpty());
    EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 4);
    EXPECT_EQ(m_pCore->m_pFloorPlan->m_Rooms.size(), 1u);
    EXPECT_FALSE(m_pCore->m_sDataFolder.IsEmpty() || m_pProject->m_sSkyBox[0].IsEmpty());
    m_pCore->StartNewProject(500, 300, 1, false);
    EXPECT_EQ(m_pProject->m_Margins, CHmDRect(120, 120, 120, 120));
}

TEST_F(CoreFiles, MissingSkyBoxFacesAreFoundInTheDataFolder)
{
    CHmMissingFileList list;
    list.emplace_back("/old/place/skybox-top.png", "", 0);
    list.emplace_back("/old/place/skybox-bottom.png", "", 0);
    m_pCore->LibCheckFillMissingProjectFiles(list);
    EXPECT_EQ(list[0].m_nResolution, CHmMissingFileInfo::eReplace);
    EXPECT_STREQ(list[0].m_sReplacementPath.c_str(), (m_pCore->m_sDataFolder + "textures/skybox-top.png").c_str());
    EXPECT_EQ(list[1].m_nResolution, 0);
    EXPECT_TRUE(list[1].m_sReplacementPath.IsEmpty());
}

// A new project names the program's sky box pictures; were they missing, the
// user's first reopening of the project would ask for five lost files.
TEST_F(CoreFiles, TheDefaultSkyBoxOfANewProjectNamesPicturesTheProgramShips)
{
    m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
    m_pCore->StartNewProject(600, 400, 1, false);
    for (int face = 0; face < 5; ++face)
    {
        const CHmString& picture = m_pCore->m_pProject->m_sSkyBox[face];
        EXPECT_TRUE(QImage(QString(picture)).width() > 0) << picture.str();
    }
    EXPECT_TRUE(m_pCore->m_pProject->m_sSkyBox[5].IsEmpty());
}

// A picture a dialog's working copy put into the storage folder is the
// project's like any other: a second save after reopening gives the bytes of
// the first.
TEST_F(CoreFiles, ASecondSaveAfterReopeningWritesTheBytesOfTheFirst)
{
    m_pProject->VerifyStoragePathExists();
    const CHmString picture = m_pProject->m_sStoragePath + "grass.png";
    QImage grass(16, 16, QImage::Format_RGB32);
    grass.fill(QColor(40, 160, 60));
    ASSERT_TRUE(grass.save(QString(picture)));
    m_pProject->m_GroundAppear.m_Material1.m_sTexture = picture;
    const CHmString target = m_Host.DocsFolder() + "garden.vep";
    ASSERT_TRUE(m_pCore->SaveMainProjectToFile(target));
    const std::string first = CHmTestHost::ReadFile(target);
    ASSERT_TRUE(m_pCore->OpenMainProject(target, true));
    ASSERT_TRUE(m_pCore->SaveMainProjectToFile(target));
    EXPECT_EQ(CHmTestHost::ReadFile(target).size(), first.size());
    EXPECT_TRUE(CHmTestHost::ReadFile(target) == first);
}

// The open snaps the doors and windows of the current floor on the plan it
// has just made for the window and those of every other floor on a plan of
// the floor's own: each floor ends as snapping all of them on plans of their
// own leaves it, walls' straight runs and objects' places, turns and walls.
TEST_F(CoreFiles, OpeningSnapsEveryFloorsDoorsAndWindowsAsAPlanOfTheFloorsOwnWould)
{
    while (m_pProject->GetFloorCount() < 3)
        m_pProject->m_Floors.push_back(new CHmFloor());
    for (int f = 0; f < 3; ++f)
    {
        CHmFloor* floor = m_pProject->m_Floors[(size_t)f];
        floor->m_Walls.m_Walls.clear();
        floor->m_Walls.m_bBasicRect = false;
        const double w = 400 + 100 * f;
        // Two rooms side by side, the outer walls along the top in two
        // pieces of one straight run, and a spur into the second room.
        const double ends[][4] = {{0, 0, w / 2, 0},  {w / 2, 0, w, 0}, {w, 0, w, 300},     {0, 300, w, 300},
                                  {0, 0, 0, 300},    {w / 2, 0, w / 2, 300}, {w / 2, 150, w - 80, 150}};
        // Each floor lists them from another one on, so that its rooms'
        // walls have other numbers.
        for (int i = 0; i < 7; ++i)
        {
            const double* e = ends[(size_t)(i + 2 * f) % 7];
            floor->m_Walls.GetNewWall(nullptr)->Set(e[0], e[1], e[2], e[3], 1, 10 + f, 250, 250, true, false);
        }
        floor->m_Walls.RebuildWalls();
        for (int k = 0; k < 6; ++k)
        {
            CHmPart* part = floor->GetNewObject(nullptr, true);
            part->m_bUsed = true;
            part->m_nType = static_cast<int16_t>(k % 2 ? HM_PT_WINDOW : HM_PT_DOOR);
            part->m_bSnapToWall = true;
            part->m_dWidth = 60 + 10 * k;
            part->m_dHeight = 8;
            part->m_dZHeight = 200;
            // Beside a wall, a little off it, at its run's ends too.
            const double* e = ends[(size_t)(k + f) % 7];
            const double along = k == 3 ? 0.02 : 0.3 + 0.1 * k;
            part->m_dPosX = e[0] + along * (e[2] - e[0]) + (e[0] == e[2] ? 4 : 0);
            part->m_dPosY = e[1] + along * (e[3] - e[1]) + (e[1] == e[3] ? -3 : 0);
            part->m_dRotation = 7 * k;
        }
    }
    m_pProject->m_nCurrentFloor = 1;
    const CHmString path = m_Host.DocsFolder() + "storeys.vep";
    ASSERT_TRUE(m_pCore->SaveMainProjectToFile(path));

    CHmProject own;
    own.m_bReportErrors = false;
    ASSERT_TRUE(own.LoadFromFile(path, nullptr, nullptr, false, 0));
    own.RebuildAllFloorsWalls();
    own.ResnapAllParts();
    own.RemoveTempFiles();

    ASSERT_TRUE(m_pCore->OpenMainProject(path, true));
    CHmProject* opened = m_pCore->m_pProject;
    ASSERT_EQ(opened->m_nCurrentFloor, 1);
    ASSERT_EQ(opened->GetFloorCount(), 3);
    int attached = 0, runs = 0;
    for (size_t f = 0; f < 3; ++f)
    {
        const CHmFloor* a = opened->m_Floors[f];
        const CHmFloor* b = own.m_Floors[f];
        ASSERT_EQ(a->m_Walls.m_Walls.size(), b->m_Walls.m_Walls.size());
        for (size_t i = 0; i < a->m_Walls.m_Walls.size(); ++i)
        {
            EXPECT_EQ(a->m_Walls.m_Walls[i].m_nSnapSegment, b->m_Walls.m_Walls[i].m_nSnapSegment) << f << " " << i;
            runs += a->m_Walls.m_Walls[i].m_nSnapSegment != 0;
        }
        ASSERT_EQ(a->m_Parts.size(), b->m_Parts.size());
        for (size_t k = 0; k < a->m_Parts.size(); ++k)
        {
            const CHmPart& p = a->m_Parts[k];
            const CHmPart& q = b->m_Parts[k];
            EXPECT_EQ(p.m_dPosX, q.m_dPosX) << f << " " << k;
            EXPECT_EQ(p.m_dPosY, q.m_dPosY) << f << " " << k;
            EXPECT_EQ(p.m_dRotation, q.m_dRotation) << f << " " << k;
            EXPECT_EQ(p.m_nAttachedWall, q.m_nAttachedWall) << f << " " << k;
            EXPECT_EQ(p.m_dWallRotation, q.m_dWallRotation) << f << " " << k;
            attached += p.m_bUsed && p.m_nAttachedWall >= 0;
        }
    }
    EXPECT_GE(attached, 15);  // the fixture does snap
    EXPECT_GE(runs, 15);
}
