#pragma once

// A large plan as a person's is: two floors of rooms (about 2,000 walls per
// 10,000 objects), its doors and windows lying in the walls and attached to
// them as the program attaches them on open, library furniture with captions
// of several words and textured fills, groups of three shapes, and the
// benchmark plan's shapes between. `scale` 1 is 10,000 objects on the shown
// floor (and a quarter of that on the other), 4 is four such plans side by
// side, 16 sixteen. The plan is written to a project file that the window
// opens, so that what the benchmarks draw is what the program makes of such
// a file (the same file the real window's measurement opens).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchPlanProject.h"
#include "document/Floor.h"
#include "document/VEProject.h"

// The side of the square of benchmark plans a scale makes: 1, 2 or 4.
inline int HM_BenchPersonPlanSide(int scale)
{
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(scale))));
    return side < 1 ? 1 : side;
}

inline void HM_BenchPersonFloor(CHmFloor* floor, int side, int objects, int floorIndex, const std::string& textures)
{
    const double planW = kHmBenchPlanWidth - 120, planH = kHmBenchPlanHeight - 120;
    // Rooms of 45 x 40 in a grid over the whole plan.
    const int roomCols = 40 * side, roomRows = 24 * side;
    const double roomW = planW * side / roomCols, roomH = planH * side / roomRows;
    auto& walls = floor->m_Walls.m_Walls;
    walls.clear();
    for (int r = 0; r <= roomRows; ++r)
        for (int c = 0; c < roomCols; ++c)
        {
            CHmWall wall;
            const double outer = (r == 0 || r == roomRows) ? 6 : 3;
            wall.Set(c * roomW, r * roomH, (c + 1) * roomW, r * roomH, 0, outer, 250, 250, true, false);
            walls.push_back(wall);
        }
    for (int c = 0; c <= roomCols; ++c)
        for (int r = 0; r < roomRows; ++r)
        {
            CHmWall wall;
            const double outer = (c == 0 || c == roomCols) ? 6 : 3;
            wall.Set(c * roomW, r * roomH, c * roomW, (r + 1) * roomH, 0, outer, 250, 250, true, false);
            walls.push_back(wall);
        }

    static const int kinds[] = {HM_PT_RECTANGLE,     HM_PT_LIBRARYOBJECT, HM_PT_CIRCLE,  HM_PT_DOOR,
                                HM_PT_ELLIPSE,       HM_PT_LIBRARYOBJECT, HM_PT_HEXAGON, HM_PT_WINDOW,
                                HM_PT_LINE,          HM_PT_COMPLEX,       HM_PT_MEASLINE, HM_PT_LIBRARYOBJECT,
                                HM_PT_TABLE,         HM_PT_ANGLE,         HM_PT_LABEL,    HM_PT_LIBRARYOBJECT,
                                HM_PT_POLYGON,       HM_PT_DOOR,          HM_PT_ARROW,    HM_PT_LIBRARYOBJECT};
    constexpr int nKinds = static_cast<int>(sizeof kinds / sizeof kinds[0]);
    static const int libraryIds[] = {20, 45, 66, 100, 131, 150, 197, 205, 230, 250, 290, 801};
    static const char* const captions[] = {"Living room sofa, three seats",
                                           "Kitchen cupboard with two doors and a drawer",
                                           "Bed 160 x 200",
                                           "Desk by the window",
                                           "Bookshelf, oak, five shelves",
                                           "Armchair",
                                           "Dining table for six"};
    static const char* const fills[] = {"vm-maple-planks.png", "vm-linen.png", "vm-denim.png", "vm-grey-laminate.png",
                                        "vm-marble-green.png"};
    int opening = 0;
    for (int i = 0; i < objects; ++i)
    {
        const int tile = i / kHmBenchPlanObjects;
        const double tileX = (tile % side) * planW, tileY = (tile / side % side) * planH;
        CHmPart* p = HM_BenchNewObject(floor, kinds[(i + floorIndex) % nKinds], i, tileX, tileY);
        switch (p->m_nType)
        {
        case HM_PT_POLYGON:
            p->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
            break;
        case HM_PT_TABLE:
            p->SetTableRowsCols(2, 2);
            break;
        case HM_PT_LIBRARYOBJECT:
            p->m_nLibObjID = libraryIds[(i / nKinds) % 12];
            p->m_sCaption = captions[(i / nKinds) % 7];
            p->m_dWidth = 10 + (i * 7) % 9;
            p->m_dHeight = 8 + (i * 5) % 7;
            if (i % 2 == 1)
            {
                p->m_AppearFill.m_Material1.m_sTexture = (textures + fills[(i / nKinds) % 5]).c_str();
                p->m_AppearFill.m_nTiling = 1;
                p->m_AppearFill.m_dTileWidth = 20 + i % 30;
            }
            break;
        case HM_PT_DOOR:
        case HM_PT_WINDOW:
        {
            // In the middle of a wall of its own, as long as its room allows;
            // the open attaches it there.
            const CHmWall& wall = walls[static_cast<size_t>(opening * 7) % walls.size()];
            ++opening;
            p->m_nSubType = static_cast<int16_t>(i % 4);
            p->m_bSnapToWall = true;
            p->m_dPosX = (wall.m_Start.x + wall.m_End.x) / 2.0;
            p->m_dPosY = (wall.m_Start.y + wall.m_End.y) / 2.0;
            p->m_dWidth = 0.25 * std::hypot(wall.m_End.x - wall.m_Start.x, wall.m_End.y - wall.m_Start.y);
            p->m_dRotation = wall.m_dAngle;
            p->m_dZHeight = p->m_nType == HM_PT_DOOR ? 200 : 120;
            p->m_dPosZ = p->m_nType == HM_PT_DOOR ? 0 : 90;
            p->m_sCaption = p->m_nType == HM_PT_DOOR ? "Door to the hall" : "Window, two casements";
            break;
        }
        case HM_PT_COMPLEX:
            HM_AddGroupMembers(*p);
            p->m_sCaption = "Corner seat with table";
            break;
        default:
            break;
        }
    }
}

// Writes the plan of `scale` to `path` as a project file; true on success.
// `textures` is the folder of the textures the furniture's fills use.
inline bool HM_WriteBenchPersonPlan(int scale, const std::string& path, const std::string& textures)
{
    const int side = HM_BenchPersonPlanSide(scale);
    const double planW = kHmBenchPlanWidth - 120, planH = kHmBenchPlanHeight - 120;
    CHmProject project;
    project.m_bReportErrors = false;
    project.m_dWidth = planW * side;
    project.m_dHeight = planH * side;
    while (project.GetFloorCount() < 2)
        project.m_Floors.push_back(new CHmFloor());
    const int objects = kHmBenchPlanObjects * side * side;
    HM_BenchPersonFloor(project.m_Floors[0], side, objects, 0, textures);
    HM_BenchPersonFloor(project.m_Floors[1], side, objects / 4, 1, textures);
    project.m_nCurrentFloor = 0;
    return project.SaveToFile(path.c_str(), false, nullptr);
}
