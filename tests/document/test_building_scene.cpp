// The whole building of a small project as one scene, checked by tools that
// are not ours: a real X3D browser's converter must load it cleanly, the
// X3D 3.3 schema must accept it, and rendered it must show the walls where
// they stand. Golden texts of single walls and rooms cannot tell any of that.

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>

#include "BuildingSceneSupport.h"

using namespace vellomar_building_test;

namespace
{
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Builds the fixture: two rooms side by side, a door between them, a window
// in the outer wall, a tiled floor texture and a base moulding in the left
// room, and a terrain.
void BuildTwoRooms(CHmProject& p, const CHmString& texture)
{
    CHmFloor* floor = p.m_Floors.front();
    floor->m_Walls.SetAsBasicRect(800, 400, 20, 250);
    CHmWall* middle = floor->m_Walls.GetNewWall(nullptr);
    middle->Set(400, 0, 400, 400, CHmWall::ALIGN_CENTER, 20, 250, 250, true, false);
    floor->m_Walls.RebuildWalls();
    floor->m_WallExtAppear.m_Material1.m_nColor = 0x2020C0;
    floor->m_Walls3DAppear.m_Material1.m_nColor = 0x2020C0;
    floor->m_Parts.clear();
    AddPart(*floor, MakeWallPart(*floor, HM_PT_DOOR, 4, 150, 90, 200));
    CHmPart window = MakeWallPart(*floor, HM_PT_WINDOW, 0, 300, 120, 120);
    window.m_dPosZ = 90;
    window.m_nSubType = 1;
    AddPart(*floor, window);
    CHmFloorPlan plan;
    plan.CreatePlan(floor, p.m_nUnit);
    for (CHmFloorRegion& room : plan.m_Rooms)
        if (room.GetBoundingRect().left < 100) {
            room.m_FloorAppearance.m_Material1.m_sTexture = texture;
            room.m_FloorAppearance.m_nTiling = 1;
            room.m_FloorAppearance.m_dTileWidth = 50;
            room.m_BaseMolding.m_bEnabled = true;
        }
    floor->m_FloorPlanDef = plan.Save();
    p.m_Terrain.m_Points = {{-300, -300, 0}, {1100, -300, 40}, {1100, 700, 80}, {-300, 700, 20}, {400, 900, 60}};
}

class BuildingScene : public BuildingX3dTest
{
protected:
    void SetUp() override
    {
        BuildingX3dTest::SetUp();
        HM_GetCore();
        ASSERT_TRUE(m_Project.LoadFromFile(TwoRoomsFixture(), nullptr, nullptr, false, 0));
        PrepareOpened(m_Project);
    }
    std::string WriteScene(const std::string& before = std::string())
    {
        const std::string path = (m_Host.RootPath() + "two-rooms.x3d").str();
        WriteText(path,
                  vellomar_x3d_test::WrapScene(before + BuildingSceneBody(m_Project, MakeBuildingPars(nullptr))));
        return path;
    }
    CHmProject m_Project;
};
} // namespace

// Run by hand to make tests/data/project-two-rooms.vep again.
TEST_F(BuildingX3dTest, DISABLED_WriteTheTwoRoomsFixture)
{
    HM_GetCore();
    const CHmString texture = CHmString(VELLOMAR_TEST_DATA) + "/two-rooms-floor.png";
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(160, 110, 60));
    for (int i = 0; i < 8; ++i)
        tile.setPixel(i, i, qRgb(120, 80, 40));
    ASSERT_TRUE(tile.save(QString(texture), "PNG"));
    CHmProject p;
    BuildTwoRooms(p, texture);
    ASSERT_TRUE(p.SaveToFile(TwoRoomsFixture(), false, nullptr));
}

TEST_F(BuildingScene, TheTwoRoomsSceneLoadsInABrowserAndMatchesTheSchema)
{
    int code = 0;
    vellomar_x3d_test::Run("command -v tovrmlx3d xmllint >/dev/null 2>&1", &code);
    ASSERT_EQ(code, 0) << "tovrmlx3d (view3dscene) and xmllint (libxml2-utils) are needed: scripts/deps.sh";
    ASSERT_EQ(m_Project.m_Floors.front()->GetPartCount(), 2);
    const std::string path = WriteScene();
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixture holds what the scene must show.
    EXPECT_NE(text.find("<ProtoInstance name=\"OpenDoorST\">"), std::string::npos);
    EXPECT_NE(text.find("name=\"WindowSub0\""), std::string::npos);
    EXPECT_NE(text.find("two-rooms-floor.png"), std::string::npos);
    EXPECT_NE(text.find("<Transform translation=\"0 -.02 0\">"), std::string::npos);
    EXPECT_EQ(UsesWithoutDefinition(text), "");
    EXPECT_EQ(vellomar_x3d_test::TovrmlProblems(path), "");
    EXPECT_EQ(vellomar_x3d_test::SchemaProblems("'" + path + "'"), "");
}

TEST_F(BuildingScene, TheSameProjectGivesTheSameScene)
{
    const std::string first = BuildingSceneBody(m_Project, MakeBuildingPars(nullptr));
    CHmWrlProtosGenerator::Clear();
    EXPECT_EQ(BuildingSceneBody(m_Project, MakeBuildingPars(nullptr)), first);
}

namespace
{
// The walls are a strong red; lit or in shade they stay clearly red.
bool WallRed(QRgb c) { return qRed(c) > 90 && qRed(c) > 2 * qGreen(c) && qRed(c) > 2 * qBlue(c); }

// Per cell of a coarse grid, the share of wall-red pixels.
std::vector<double> RedShares(const QImage& img, int cells)
{
    std::vector<double> share(static_cast<size_t>(cells * cells), 0.0);
    const int cw = img.width() / cells, ch = img.height() / cells;
    for (int cy = 0; cy < cells; ++cy)
        for (int cx = 0; cx < cells; ++cx) {
            int red = 0;
            for (int y = cy * ch; y < (cy + 1) * ch; ++y)
                for (int x = cx * cw; x < (cx + 1) * cw; ++x)
                    red += WallRed(img.pixel(x, y)) ? 1 : 0;
            share[static_cast<size_t>(cy * cells + cx)] = static_cast<double>(red) / (cw * ch);
        }
    return share;
}
} // namespace

// Rendered from above the south side, the walls cover the cells they cover
// in the committed reference picture, give or take a good margin.
TEST_F(BuildingScene, TheRenderedSceneShowsTheWallsWhereTheyStand)
{
    int code = 0;
    vellomar_x3d_test::Run("command -v xvfb-run view3dscene >/dev/null 2>&1", &code);
    if (code != 0)
        GTEST_SKIP() << "xvfb-run and view3dscene are needed for the picture check (scripts/deps.sh)";
    const std::string scene = WriteScene("<Viewpoint position=\"4 10 14\" orientation=\"1 0 0 -0.695\"/>\n");
    const std::string shot = (m_Host.RootPath() + "shot.png").str();
    const std::string out = vellomar_x3d_test::Run("timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' view3dscene '" +
                                                       scene + "' --screenshot 0 '" + shot +
                                                       "' --geometry 640x480 2>&1",
                                                   &code);
    ASSERT_EQ(code, 0) << out;
    QImage picture(QString::fromStdString(shot));
    ASSERT_FALSE(picture.isNull()) << out;
    QImage reference(QString(CHmString(VELLOMAR_TEST_DATA) + "/two-rooms-scene.png"));
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(picture.size(), reference.size());

    const std::vector<double> got = RedShares(picture, 8), want = RedShares(reference, 8);
    int wallCells = 0, matched = 0, stray = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (want[i] > 0.2) {
            ++wallCells;
            matched += got[i] > 0.05 ? 1 : 0;
        } else if (want[i] == 0.0 && got[i] > 0.3) {
            ++stray;
        }
    }
    EXPECT_GE(wallCells, 6);
    EXPECT_GE(matched * 10, wallCells * 8) << matched << " of " << wallCells;
    EXPECT_LE(stray, 2);
}
