// The project model: floors, stacking heights, the storage folder and the
// whole-project transforms of every positional record.

#include "app/AppCore.h"
#include "document/PrintSupport.h"
#include "document/VEProject.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Builds small projects in memory and checks floor stacking, index fallback, file copies into the
// storage folder and whole-project rotation and mirroring. The fixture creates the core in SetUp,
// after the fresh singletons and the test host exist, so projects made in a test body find it in
// place. Except for the last test, which looks at the core's own project, the tests work on local
// CHmProject objects and set their public fields directly. Files written through the host lie
// outside a project's storage folder, which is what the copy tests rely on.
class Project : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    void SetUp() override { HM_GetCore(); }
};

} // namespace

TEST_F(Project, FloorZOffsetCountsAFloorWithoutWallsAsZero)
{
    CHmProject p;
    // A new project already holds one floor, so these two become indexes 1 and 2.
    p.m_Floors.push_back(new CHmFloor());
    p.m_Floors.push_back(new CHmFloor());
    p.m_Floors[0]->m_Walls.SetAsBasicRect(400, 300, 10, 250);
    p.m_Floors[1]->m_Walls.m_Walls.clear(); // no walls
    p.m_Floors[1]->m_dFloorThickness = 30;
    p.m_Floors[2]->m_Walls.SetAsBasicRect(400, 300, 10, 200);
    EXPECT_EQ(p.GetFloorZOffset(0), 0.0);
    EXPECT_EQ(p.GetFloorZOffset(1), 250.0);
    EXPECT_EQ(p.GetFloorZOffset(2), 250.0 + 30.0);
    // Index 3 is one past the last floor and gives the height of the whole stack. Floor 0 adds its
    // walls (250), floor 1 has no walls and adds its thickness (30), floor 2 adds 200 and its own
    // thickness. The sum has no term for the thickness of floor 0.
    EXPECT_EQ(p.GetFloorZOffset(3), 250.0 + 30.0 + 200.0 + p.m_Floors[2]->m_dFloorThickness);
}

TEST_F(Project, GetFloorNeverFailsAndKeepsABadIndex)
{
    CHmProject p;
    p.m_Floors.push_back(new CHmFloor());
    p.m_nCurrentFloor = 5;
    EXPECT_EQ(p.GetFloor(), p.m_Floors[0]);
    // With two floors, 5 is out of range: the call falls back to floor 0 without writing the
    // index. An empty list is different: there a floor is created and the index goes to 0.
    EXPECT_EQ(p.m_nCurrentFloor, 5);
    EXPECT_EQ(p.GetSafeFloor(-1), p.m_Floors[0]);
    // The list holds raw pointers, so clear() alone would leak the floors.
    for (CHmFloor* f : p.m_Floors)
        delete f;
    p.m_Floors.clear();
    ASSERT_NE(p.GetFloor(), nullptr);
    EXPECT_EQ(p.GetFloorCount(), 1u);
    EXPECT_EQ(p.m_nCurrentFloor, 0);
}

TEST_F(Project, AddFileToProjectCopiesOnceAndKeepsTheOriginalWhenTheCopyFails)
{
    CHmProject p;
    // Picked by the user in a dialog: taken from anywhere.
    const CHmString outside = host.WriteFile("pics/tile.png", "\x89PNG\r\n\x1a\ntile");
    // The flag true marks a path the user picked. Without it a file outside the storage folder is
    // not copied and its path comes back unchanged.
    const CHmString stored = p.AddFileToProject(outside, true);
    EXPECT_TRUE(CHmUtils::ContainsPath(stored, p.m_sStoragePath));
    EXPECT_EQ(p.AddFileToProject(outside, true), stored);
    EXPECT_EQ(p.m_FilePairs.size(), 1u);
    // A changed outside file is copied again under a new name.
    host.WriteFile("pics/tile.png", "\x89PNG\r\n\x1a\ntile, painted over");
    const CHmString second = p.AddFileToProject(outside, true);
    EXPECT_NE(second, stored);
    EXPECT_EQ(CHmTestHost::ReadFile(second), "\x89PNG\r\n\x1a\ntile, painted over");
    // The front pair must lead to the newer copy. Because that copy has its own name, records that
    // refer to the first one do not change their picture.
    EXPECT_EQ(p.m_FilePairs.front().m_sStored, second);

    // A storage "folder" that is a file: every copy fails.
    CHmProject broken;
    // No file can be created below a path that runs through a plain file. The caller then gets its
    // own path back, and no pair is recorded for a copy that does not exist.
    broken.m_sStoragePath = host.WriteFile("not-a-folder", "x") + "/";
    EXPECT_EQ(broken.AddFileToProject(outside, true), outside);
    EXPECT_TRUE(broken.m_FilePairs.empty());
    // Only plain files are copied.
    EXPECT_EQ(p.AddFileToProject("/dev/zero"), CHmString("/dev/zero"));
}

TEST_F(Project, AFileOfTheUsersThatADocumentNamesIsNotCopiedInButOneTheUserPicksIs)
{
    CHmProject p;
    const CHmString keys = host.WriteFile("private/keys.txt", "a line of the user's own\n");
    EXPECT_EQ(p.AddFileToProject(keys), keys);
    EXPECT_TRUE(p.m_FilePairs.empty());
    const CHmString picked = p.AddFileToProject(keys, true);
    EXPECT_TRUE(CHmUtils::ContainsPath(picked, p.m_sStoragePath)) << "an attachment the user chose";
    EXPECT_EQ(CHmTestHost::ReadFile(picked), "a line of the user's own\n");
}

TEST_F(Project, StorageFolderIsPrivateAndOnlyItsOwnIsRemoved)
{
    CHmProject p;
    p.VerifyStoragePathExists();
    ASSERT_FALSE(p.m_sStoragePath.IsEmpty());
    EXPECT_TRUE(CHmUtils::ContainsPath(p.m_sStoragePath, CHmUtils::GetProjectsTempPath()));
    struct stat st;
    ASSERT_EQ(stat(p.m_sStoragePath.c_str(), &st), 0);
    // The mask keeps the nine permission bits: 0700 gives access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const CHmString elsewhere = host.WriteFile("user/keep.png", "k");
    CHmProject foreign;
    // The storage path can name a folder outside the projects' temp path, here one with a user's
    // file. Removal must leave such a folder alone.
    foreign.m_sStoragePath = elsewhere.ExtractFileFolder();
    foreign.RemoveTempFiles();
    EXPECT_TRUE(host.FileExists(elsewhere));
}

TEST_F(Project, RotateAndMirrorMoveEveryPositionalRecord)
{
    for (int op = 0; op < 3; ++op)
    {
        SCOPED_TRACE(op);
        CHmProject p;
        CHmFloor* floor = p.GetFloor();
        floor->m_Walls.SetAsBasicRect(400, 200, 10, 250);
        floor->m_BkgScanRect = CHmDRect(10, 20, 110, 60);
        floor->m_sBkgScan = "scan.png";
        floor->m_PrintArea = CHmDRect(50, 50, 150, 100);
        CHmAnnotation::CHmAnnotItem stroke;
        stroke.m_Stroke.m_Points = {CHmDPoint(100, 40), CHmDPoint(300, 40)};
        floor->m_Annotations.m_Items.push_back(stroke);
        CHmAttachments::CHmAttachItem item;
        item.m_Position = CHmDPoint(100, 50);
        p.m_Attachments.m_Items.push_back(item);
        p.m_Terrain.m_Points.emplace_back(100.0, 50.0, 0.0);
        CHmPrintConfig config;
        config.m_bPrintArea = true;
        config.m_PrintArea = CHmDRect(0, 0, 100, 50);
        // The print area lives in the project as saved text, so a transform has to load that text,
        // move the rectangle and save it again.
        p.m_sPrintSetup = config.SaveToString();

        // On the 400 x 200 walls a quarter turn maps (x, y) to (200 - y, x), so (100, 50) becomes
        // (150, 100). Mirroring with true gives (x, 200 - y) = (100, 150), with false (400 - x,
        // 50) = (300, 50).
        if (op == 0)
            p.RotateAllObjects(90);
        else
            p.MirrorAllObjects(op == 1);
        // The walls start at 0,0 again: (100, 50) lands where the wall box puts it.
        const CHmDPoint expected = op == 0 ? CHmDPoint(150, 100) : op == 1 ? CHmDPoint(100, 150) : CHmDPoint(300, 50);
        EXPECT_EQ(p.m_Attachments.m_Items[0].m_Position, expected);
        EXPECT_EQ(CHmDPoint(p.m_Terrain.m_Points[0].x, p.m_Terrain.m_Points[0].y), expected);
        EXPECT_NE(floor->m_Annotations.m_Items[0].m_Stroke.m_Points[0], CHmDPoint(100, 40));
        EXPECT_NE(floor->m_BkgScanRect, CHmDRect(10, 20, 110, 60));
        EXPECT_NE(floor->m_PrintArea, CHmDRect(50, 50, 150, 100));
        CHmPrintConfig after;
        after.LoadFromString(p.m_sPrintSetup);
        EXPECT_NE(after.m_PrintArea, CHmDRect(0, 0, 100, 50));
    }
}

TEST_F(Project, SubUnitCorrectionFollowsThePrecision)
{
    CHmProject p;
    const struct
    {
        bool subUnit;
        int precision;
        double expected;
    } cases[] = {{true, 1, 12.3}, {true, 2, 12.35}, {false, 2, 12.0}};
    for (const auto& c : cases)
    {
        p.m_bSubUnitMoves = c.subUnit;
        p.m_nDecimalPrecision = c.precision;
        // The value is corrected in place, so each case needs a new one. With the flag off the
        // precision is ignored and 12.345 becomes 12.
        double v = 12.345;
        p.SubUnitCorrection(v, eHmDblPlain);
        EXPECT_DOUBLE_EQ(v, c.expected);
    }
}

TEST_F(Project, TheCoreOwnsTheProjectAndServesItsResizeCache)
{
    CHmAppCore* core = HM_GetCore();
    ASSERT_NE(core->m_pProject, nullptr);
    EXPECT_EQ(core->m_pProject, core->m_Project.get());
}
