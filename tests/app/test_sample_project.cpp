// The shipped sample project is what a new user sees first and what the
// start script opens: it must load without missing files, have its two named
// rooms, hold the furniture it is meant to show with the doors and windows in
// their walls, draw every object, and stay what its generator makes from the
// table, so that an edit of the table or of the core's file format that is
// not carried into the checked-in file shows up here.

#include "app/AppTestSupport.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "gen_sample_build.h"
#include "document/Viewpoints.h"
#include "objects/X3dExport.h"
#include "support/RecordingDC.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{

const std::string kResources = VELLOMAR_RESOURCES;
const std::string kSample = kResources + "/samples/Sample.vep";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SampleProject : public AppCoreTest
{
protected:
    void Open()
    {
        m_pCore->m_dZoom = 1.0;
        ASSERT_TRUE(m_pCore->OpenMainProject(CHmString(kSample.c_str()), true));
        m_pCore->RebuildRoom();
    }

    // Draws each used object of the floor on its own into the context, as
    // the plan does, and hands it over with its index.
    template <class F> void DrawEachObject(CHmRecordingDC& dc, F&& seen)
    {
        for (int i = 0; i < Floor()->GetPartCount(); ++i)
        {
            CHmPart* part = Floor()->SafeGetPart(i);
            if (!part || !part->m_bUsed)
                continue;
            dc.Clear();
            part->DrawToHdc(&dc, Floor(), m_pProject->m_nUnit, 60, 60, m_pCore->m_dZoom,
                            m_pCore->GetPartDrawFlagsFromOptions(), 0, 1.0);
            seen(i, *part);
        }
    }

    // Library id -> number of such objects on the floor.
    std::map<int, int> LibraryObjects()
    {
        std::map<int, int> count;
        for (const CHmPart& part : Floor()->m_Parts)
            if (part.m_bUsed && part.m_nType == HM_PT_LIBRARYOBJECT)
                ++count[part.m_nLibObjID];
        return count;
    }
};

} // namespace

TEST_F(SampleProject, OpensWithoutMissingFilesAndFindsItsTwoNamedRooms)
{
    Open();
    EXPECT_TRUE(m_pCore->m_MissingFiles.empty());
    EXPECT_GE(Floor()->m_Walls.GetWallCount(), 5);
    const std::vector<CHmFloorRegion>& rooms = m_pCore->m_pFloorPlan->m_Rooms;
    ASSERT_EQ(rooms.size(), 2u);
    std::map<std::string, const CHmFloorRegion*> byName;
    for (const CHmFloorRegion& room : rooms)
        byName[room.m_sName.str()] = &room;
    ASSERT_TRUE(byName.count("Living room"));
    ASSERT_TRUE(byName.count("Bedroom"));
    // Each room is its own floor between the walls' faces, none reaching
    // into the other.
    EXPECT_NEAR(byName["Living room"]->GetAreaWithoutHoles(), 495.0 * 450.0, 1e-6);
    EXPECT_NEAR(byName["Bedroom"]->GetAreaWithoutHoles(), 295.0 * 450.0, 1e-6);
    // The living room's floor texture is read from beside the sample (into
    // the project's own folder).
    const CHmAppearance& floor = byName["Living room"]->m_FloorAppearance;
    EXPECT_EQ(floor.m_nTiling, 1);
    EXPECT_TRUE(floor.m_Material1.m_sTexture.EndsWith("/parquet.png")) << floor.m_Material1.m_sTexture.c_str();
    EXPECT_TRUE(g_pAppHelper->FileExists(floor.m_Material1.m_sTexture));
}

TEST_F(SampleProject, HoldsTheFurnitureItShowsWithTheOpeningsInTheirWalls)
{
    Open();
    std::map<int, int> objects = LibraryObjects();
    // Door, entrance door, windows, bed, sofa, round table, dining chairs,
    // kitchen unit, cooker, base cabinet, fridge.
    const std::pair<int, int> wanted[] = {{197, 1}, {309, 1}, {106, 3}, {23, 1}, {30, 1}, {26, 1},
                                          {34, 4},  {64, 1},  {63, 1},  {21, 1}, {67, 1}};
    for (const auto& [id, n] : wanted)
        EXPECT_EQ(objects[id], n) << "library object " << id;
    int dimensions = 0, labels = 0;
    for (const CHmPart& part : Floor()->m_Parts)
    {
        if (!part.m_bUsed)
            continue;
        dimensions += part.m_nType == HM_PT_MEASLINE;
        labels += part.m_nType == HM_PT_LABEL;
        if (part.m_nLibObjID == 197 || part.m_nLibObjID == 309 || part.m_nLibObjID == 106)
            EXPECT_GE(part.m_nAttachedWall, 0) << "opening " << part.m_nLibObjID << " at " << part.m_dPosX;
    }
    EXPECT_EQ(dimensions, 1);
    EXPECT_EQ(labels, 1);
}

TEST_F(SampleProject, DrawsEveryObjectWithTheLabelAndTheMeasuredLength)
{
    Open();
    CHmRecordingDC dc;
    // Each object is drawn on its own; an object drawn adds calls of its own.
    int drawn = 0;
    DrawEachObject(dc, [&](int i, const CHmPart& part) {
        EXPECT_GT(dc.m_vecCalls.size(), 0u) << "object " << i << " of type " << part.m_nType;
        drawn += !dc.m_vecCalls.empty();
    });
    EXPECT_EQ(drawn, 23);

    dc.Clear();
    m_pCore->DrawProject(&dc, 0, 0, HmRectMake(0, 0, 2000, 2000),
                         m_pCore->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_CAPTIONS);
    std::vector<std::string> texts;
    for (const SHmDCCall& call : dc.m_vecCalls)
        if (call.name == "DrawText" || call.name == "TextOut")
            texts.push_back(call.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sample flat"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "800"), texts.end());
}

TEST_F(SampleProject, TheFirst3DViewLooksOverTheWholeFlatAndEachRoomHasAViewpoint)
{
    Open();
    const std::vector<CHmViewpoint>& views = m_pProject->m_Viewpoints.m_Viewpoints;
    ASSERT_EQ(views.size(), 3u);
    // Outside the flat, high up and looking down towards its middle.
    const CHmViewpoint& overview = views[0];
    EXPECT_FALSE(overview.m_bAutoHeight);
    EXPECT_GT(overview.m_dHeight, 300.0);
    EXPECT_GT(overview.m_dPitch, 20.0);
    EXPECT_GT(overview.m_Position.y, m_pProject->m_dHeight);
    const double reach = overview.m_dHeight / std::tan(overview.m_dPitch * M_PI / 180.0);
    const double lookedAtY = overview.m_Position.y - reach * std::cos(overview.m_dHeading * M_PI / 180.0);
    EXPECT_GT(lookedAtY, 0.0);
    EXPECT_LT(lookedAtY, 450.0);
    // One standing view inside each room.
    for (size_t i = 1; i < views.size(); ++i)
    {
        EXPECT_TRUE(views[i].m_bAutoHeight);
        EXPECT_GE(m_pCore->m_pFloorPlan->FindRegion(views[i].m_Position), 0) << views[i].m_sName.c_str();
    }
    EXPECT_STREQ(views[1].m_sName.c_str(), "Living room");
    EXPECT_STREQ(views[2].m_sName.c_str(), "Bedroom");

    // The 3D view opens on the first viewpoint of its scene.
    m_pCore->m_sDataFolder = CHmString(kResources.c_str()) + "/";
    CHmString scene;
    ASSERT_TRUE(m_pCore->CreateWrlExportFile(scene, HM_3D_VIEWER_BUILTIN, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                             CHmString()));
    const std::string text = ReadAll(scene.str());
    const size_t first = text.find("<Viewpoint ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.substr(first, 200).find("Overview of the flat"), std::string::npos);
}

TEST_F(SampleProject, IsExactlyWhatTheGeneratorMakesFromItsTable)
{
    const CHmString folder = m_Host.RootPath() + "sample";
    ASSERT_TRUE(g_pAppHelper->FolderExists(m_Host.RootPath()));
    g_pAppHelper->CreateFolder(folder);
    std::string error;
    ASSERT_TRUE(HmBuildSampleProject(*m_pCore, VELLOMAR_SAMPLE_TABLE, kResources, folder.str(), error)) << error;
    const std::string written = folder.str() + "/Sample.vep";
    ASSERT_TRUE(HmWriteSampleProject(*m_pCore, written, error)) << error;
    EXPECT_TRUE(ReadAll(written) == ReadAll(kSample))
        << "resources/samples/Sample.vep is out of date: cmake --build <build> --target sample_project";
}

TEST_F(SampleProject, ATableRowTheBuilderCannotUseIsNamedByItsLine)
{
    struct Case
    {
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"wall\t0 0 1 1\t10\n", "line 1: the project row comes first"},
        {"project\t800 450\t20\nobject\t999999\t10 10\t0\n", "line 2: the standard library has no object 999999"},
        {"project\t800 450\t20\n# a comment\nwall\t0 0 x 1\t10\n", "line 3: column 2 needs 4 numbers"},
        {"project\t800 450\t20\nroom\t900 900\tNowhere\t\t0\n", "line 2: no room lies at that point"},
    };
    for (const Case& c : cases)
    {
        const CHmString table = m_Host.WriteFile("bad.tsv", c.table);
        std::string error;
        EXPECT_FALSE(HmBuildSampleProject(*m_pCore, table.str(), kResources, m_Host.RootPath().str(), error));
        EXPECT_EQ(error, c.message);
    }
}

namespace
{
// What an undo or redo must give back exactly: every object's drawing calls,
// the wall each one is attached to, and the whole X3D scene.
struct SSampleState
{
    std::vector<std::string> drawings;
    std::vector<int> attachedWalls;
    std::string scene;
};

class SampleUndo : public SampleProject
{
protected:
    SSampleState State()
    {
        SSampleState state;
        CHmRecordingDC dc;
        DrawEachObject(dc, [&](int, const CHmPart& part) {
            std::string calls;
            for (const SHmDCCall& call : dc.m_vecCalls)
                calls += call.ToString() + "\n";
            state.drawings.push_back(calls);
            state.attachedWalls.push_back(part.m_nAttachedWall);
        });
        m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
        CHmString path;
        if (m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_OTHER, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                         CHmString()))
            state.scene = CHmTestHost::ReadFile(path);
        return state;
    }
    // Pointer coordinates of a plan point, as the plan view sends them.
    double PixelX(double x) const { return m_pCore->m_nLeftMarginPix + x * m_pCore->m_dZoom; }
    double PixelY(double y) const { return m_pCore->m_nTopMarginPix + y * m_pCore->m_dZoom; }
    void Drag(double fromX, double fromY, double toX, double toY)
    {
        m_Host.SetKeyDown(HmKey_LeftButton, true);
        m_pCore->MainViewMouseDown(HmMouse_Left, 0, PixelX(fromX), PixelY(fromY), HmEvent_Mouse, nullptr);
        m_pCore->MainViewMouseMove(0, PixelX(toX), PixelY(toY), HmEvent_Mouse);
        m_Host.SetKeyDown(HmKey_LeftButton, false);
        m_pCore->MainViewMouseUp(HmMouse_Left, 0, PixelX(toX), PixelY(toY), HmEvent_Mouse);
    }
};

void ExpectSameState(const SSampleState& got, const SSampleState& want, const char* when)
{
    ASSERT_EQ(got.drawings.size(), want.drawings.size()) << when;
    for (size_t i = 0; i < want.drawings.size(); ++i)
    {
        EXPECT_EQ(got.attachedWalls[i], want.attachedWalls[i]) << when << ": object " << i;
        EXPECT_EQ(got.drawings[i], want.drawings[i]) << when << ": object " << i;
    }
    EXPECT_FALSE(want.scene.empty());
    EXPECT_TRUE(got.scene == want.scene) << when << ": the X3D scene differs";
}
} // namespace

TEST_F(SampleUndo, UndoOfAChairMoveGivesBackTheOpenedPlanWithItsOpeningsInTheirWallsAndRedoTheMove)
{
    Open();
    m_pCore->m_bMainWndReady = true;
    const SSampleState opened = State();
    int attached = 0;
    for (int wall : opened.attachedWalls)
        attached += wall != -1;
    EXPECT_GE(attached, 5);

    const CHmPart* chair = nullptr;
    for (const CHmPart& part : Floor()->m_Parts)
        if (part.m_bUsed && part.m_nLibObjID == 34 && !chair)
            chair = &part;
    ASSERT_NE(chair, nullptr);
    const double x = chair->m_dPosX + chair->m_dWidth / 2, y = chair->m_dPosY + chair->m_dHeight / 2;
    const double oldX = chair->m_dPosX;
    Drag(x, y, x + 40, y + 10);
    ASSERT_NE(chair->m_dPosX, oldX);
    const SSampleState moved = State();

    ASSERT_TRUE(m_pCore->CanUndo());
    m_pCore->MakeUndo();
    ExpectSameState(State(), opened, "after undo");
    ASSERT_TRUE(m_pCore->CanRedo());
    m_pCore->MakeRedo();
    ExpectSameState(State(), moved, "after redo");
}
