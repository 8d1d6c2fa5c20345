// Doors and windows attached to a wall, as the 3D scene places them: the
// shape's transform puts the opening inside the wall's thickness, across it
// from face to face, where the plan has it along the wall, whichever way the
// wall was drawn, however it is turned and from whichever side the opening
// was put in. A wall of 20 and one opening each.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "BuildingX3dSupport.h"

using namespace vellomar_building_test;

namespace
{
constexpr double kThickness = 20;
constexpr double kAlong = 100;     // the opening's left edge from the wall's start
constexpr double kWidth = 120;
constexpr double kTolerance = 0.2; // the scene's numbers are millimetres

// The first Transform of an object's text, after the prototypes it declared:
// where it stands, its turn about the vertical and its scale (1 1 1 when it
// has none).
struct SPlacement
{
    double x = 0, y = 0, z = 0, turn = 0, sx = 1, sy = 1, sz = 1;
    bool found = false;
};

SPlacement FirstPlacement(const std::string& text)
{
    SPlacement p;
    const size_t protos = text.rfind("</ProtoDeclare>");
    const size_t at = text.find("<Transform translation=\"", protos == std::string::npos ? 0 : protos);
    if (at == std::string::npos)
        return p;
    const std::string head = text.substr(at, text.find('>', at) - at);
    double ax = 0, ay = 0, az = 0;
    p.found = std::sscanf(head.c_str(), "<Transform translation=\"%lf %lf %lf\" rotation=\"%lf %lf %lf %lf\"", &p.x,
                          &p.y, &p.z, &ax, &ay, &az, &p.turn) == 7 &&
              ax == 0 && ay == 1 && az == 0;
    const size_t scale = head.find(" scale=\"");
    if (scale != std::string::npos)
        std::sscanf(head.c_str() + scale, " scale=\"%lf %lf %lf\"", &p.sx, &p.sy, &p.sz);
    return p;
}

// A point of the transform's own frame (x along the width, z across) in
// plan units: turned about the vertical, moved, metres back to centimetres.
CHmDPoint ToPlan(const SPlacement& p, double lx, double lz)
{
    const double c = std::cos(p.turn), s = std::sin(p.turn);
    const double x = p.x + (lx * p.sx) * c + (lz * p.sz) * s;
    const double z = p.z - (lx * p.sx) * s + (lz * p.sz) * c;
    return CHmDPoint(x * 100.0, z * 100.0);
}

struct SWallCase
{
    const char* name;
    double x1, y1, x2, y2;
};

const SWallCase kWalls[] = {
    {"drawn east", 0, 0, 400, 0},       {"drawn west", 400, 0, 0, 0},
    {"drawn south", 0, 0, 0, 400},      {"drawn north", 0, 400, 0, 0},
    {"turned 30 degrees", 0, 0, 346.41, 200}, {"turned 210 degrees", 346.41, 200, 0, 0},
    {"turned -60 degrees", 0, 346.41, 200, 0},
};

class WallOpeningsX3d : public BuildingX3dTest
{
protected:
    void UseWall(const SWallCase& c)
    {
        m_Floor.m_Walls.m_Walls.clear();
        AddWall(m_Floor, c.x1, c.y1, c.x2, c.y2, kThickness, 250, 250);
        m_Floor.m_Walls.RebuildWalls();
        m_Wall = &m_Floor.m_Walls.m_Walls[0];
    }
    // An opening snapped into the wall; lib names a library object, turned
    // puts it in from the wall's other side.
    CHmPart Opening(int type, int lib, bool turned)
    {
        const bool window = type == HM_PT_WINDOW || lib == 106;
        CHmPart p = MakeWallPart(m_Floor, type, 0, kAlong, kWidth, window ? 140 : 200);
        p.m_nLibObjID = lib;
        if (window)
            p.m_dPosZ = 90;
        if (turned)
            p.m_dRotation += 180;
        m_Floor.m_Walls.ResetSnapSegments(nullptr);
        p.SnapToWall(&m_Floor.m_Walls, p.m_dPosX, p.m_dPosY, false, false, false);
        return p;
    }
    std::string Export(CHmPart& part)
    {
        CHmWrlProtosGenerator::Clear();
        MemoryScene scene;
        SHm3DExportPars pars = MakeBuildingPars(scene.File());
        part.ExportToVRML(&pars, &m_Floor.m_Walls, nullptr, 0, 0);
        return scene.Text();
    }
    // Signed distance from the wall's axis and distance from its start.
    double Across(const CHmDPoint& p) const
    {
        return (p.y - m_Wall->m_Start.y) * m_Wall->m_dCos - (p.x - m_Wall->m_Start.x) * m_Wall->m_dSin;
    }
    double Along(const CHmDPoint& p) const
    {
        return (p.x - m_Wall->m_Start.x) * m_Wall->m_dCos + (p.y - m_Wall->m_Start.y) * m_Wall->m_dSin;
    }
    const CHmWall* m_Wall = nullptr;
};
} // namespace

// The window as the library has it (a library object 106) and a window of
// the window type: its box runs through the wall from face to face, along
// the stretch of the wall the plan cuts out for it, and one sees through it.
TEST_F(WallOpeningsX3d, AWindowsBoxFillsTheWallsThicknessWhereThePlanCutsItsOpening)
{
    const struct
    {
        const char* name;
        int type, lib;
    } windows[] = {{"library window", HM_PT_LIBRARYOBJECT, 106}, {"window", HM_PT_WINDOW, 0}};
    for (const SWallCase& wall : kWalls)
        for (const auto& window : windows)
            for (bool turned : {false, true})
            {
                SCOPED_TRACE(std::string(window.name) + " in a wall " + wall.name + (turned ? ", from the other side" : ""));
                UseWall(wall);
                CHmPart part = Opening(window.type, window.lib, turned);
                const CHmDRect cut = part.GetWallOpeningRect(&m_Floor.m_Walls, 0, false);
                ASSERT_NEAR(cut.right - cut.left, kWidth, 0.01);
                if (!turned)
                    EXPECT_NEAR(cut.left, kAlong, 0.01);
                const std::string text = Export(part);
                const SPlacement p = FirstPlacement(text);
                ASSERT_TRUE(p.found) << text;
                EXPECT_NEAR(p.y, 0.9, 0.001);
                EXPECT_NEAR(p.sy, 1.4, 0.001);
                double acrossMin = 1e9, acrossMax = -1e9, alongMin = 1e9, alongMax = -1e9;
                for (const auto& [lx, lz] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
                {
                    const CHmDPoint corner = ToPlan(p, lx, lz);
                    acrossMin = std::min(acrossMin, Across(corner));
                    acrossMax = std::max(acrossMax, Across(corner));
                    alongMin = std::min(alongMin, Along(corner));
                    alongMax = std::max(alongMax, Along(corner));
                }
                EXPECT_NEAR(acrossMin, -kThickness / 2, kTolerance) << text;
                EXPECT_NEAR(acrossMax, kThickness / 2, kTolerance) << text;
                // Glazed, not a block the colour of its frame that hides what lies beyond.
                if (window.lib == 106)
                    EXPECT_NE(text.find("transparency=\"0.7\""), std::string::npos) << text;
                // Where the wall is cut open for it.
                EXPECT_NEAR(alongMin, cut.left, kTolerance) << text;
                EXPECT_NEAR(alongMax, cut.right, kTolerance) << text;
            }
}

// Doors hang their leaf on a hinge point of the opening: the swinging door
// and the library's folding "Swing door" (265) and its mirror (266), in
// walls drawn every way; the hinge lies on one of the wall's faces, at one
// end of the stretch the plan cuts out.
TEST_F(WallOpeningsX3d, ADoorsLeafHangsOnAFaceOfTheWallAtAnEndOfItsOpening)
{
    const struct
    {
        const char* name;
        int type, lib;
    } doors[] = {{"door", HM_PT_DOOR, 0}, {"folding door", HM_PT_LIBRARYOBJECT, 265},
                 {"folding door, other side", HM_PT_LIBRARYOBJECT, 266}};
    for (const SWallCase& wall : kWalls)
        for (const auto& door : doors)
        {
            SCOPED_TRACE(std::string(door.name) + " in a wall " + wall.name);
            UseWall(wall);
            CHmPart part = Opening(door.type, door.lib, false);
            const std::string text = Export(part);
            const SPlacement p = FirstPlacement(text);
            ASSERT_TRUE(p.found) << text;
            EXPECT_NEAR(p.y, 0, 0.001);
            const CHmDPoint hinge = ToPlan(p, 0, 0);
            EXPECT_NEAR(std::fabs(Across(hinge)), kThickness / 2, kTolerance) << text;
            const double along = Along(hinge);
            EXPECT_TRUE(std::fabs(along - kAlong) < kTolerance || std::fabs(along - kAlong - kWidth) < kTolerance)
                << along << "\n" << text;
        }
}
