#pragma once

// Helpers of the building's X3D tests: a floor with walls and objects in
// memory, and small readers of the scene text.

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "document/Floor.h"
#include "objects/X3dTestSupport.h"
#include "walls/PartTypeNames.h"

namespace vellomar_building_test
{
using vellomar_x3d_test::MemoryScene;

inline void AddWall(CHmFloor& floor, double x1, double y1, double x2, double y2, double thickness, double h1,
                    double h2, bool curved = false)
{
    CHmWall* w = floor.m_Walls.GetNewWall(nullptr);
    w->Set(x1, y1, x2, y2, CHmWall::ALIGN_CENTER, thickness, h1, h2, true, curved);
}

inline int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

inline bool Contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The values of every attribute `name`="..." in document order.
inline std::vector<std::string> Attributes(const std::string& text, const std::string& name)
{
    std::vector<std::string> out;
    const std::string key = " " + name + "=\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const size_t start = at + key.size();
        out.push_back(text.substr(start, text.find('"', start) - start));
    }
    return out;
}

// Every USE names a DEF that comes before it; the names that do not.
inline std::string UsesWithoutDefinition(const std::string& text)
{
    std::string bad;
    for (size_t at = text.find("USE=\""); at != std::string::npos; at = text.find("USE=\"", at + 1)) {
        const size_t end = text.find('"', at + 5);
        const std::string name = text.substr(at + 5, end - at - 5);
        const size_t def = text.find("DEF=\"" + name + "\"");
        if (def == std::string::npos || def > at)
            bad += name + " ";
    }
    return bad;
}

inline SHm3DExportPars MakeBuildingPars(FILE* file)
{
    return vellomar_x3d_test::MakePars(file, HM_3D_VIEWER_OTHER);
}

// A door or window snapped into wall `wall` with its left edge `along` from the start.
inline CHmPart MakeWallPart(CHmFloor& floor, int type, int wall, double along, double width, double zHeight)
{
    const CHmWall& w = floor.m_Walls.m_Walls[static_cast<size_t>(wall)];
    CHmPart p;
    p.m_bUsed = true;
    p.m_bSnapToWall = true;
    p.m_nType = static_cast<int16_t>(type);
    p.m_dWidth = width;
    p.m_dHeight = 5;
    p.m_dZHeight = zHeight;
    p.m_dRotation = w.m_dAngle;
    const CHmDPoint dir(w.m_dCos, w.m_dSin), normal(-w.m_dSin, w.m_dCos);
    CHmDPoint at = w.m_Start + dir * along;
    if (type == HM_PT_DOOR) {
        // A door is placed by its corner 3, on the side its leaf opens to.
        p.m_dHeight = width;
        at = at + normal * 30.0 - normal * width;
    }
    p.m_dPosX = at.x;
    p.m_dPosY = at.y;
    floor.m_Walls.ResetSnapSegments(nullptr);
    p.SnapToWall(&floor.m_Walls, p.m_dPosX, p.m_dPosY, false, false, false);
    return p;
}

inline void AddPart(CHmFloor& floor, const CHmPart& part)
{
    floor.m_Parts.push_back(part);
    floor.m_nPartCount = static_cast<int>(floor.m_Parts.size());
}

class BuildingX3dTest : public vellomar_x3d_test::X3dTest
{
protected:
    void SetUp() override
    {
        X3dTest::SetUp();
        // A new floor starts as one basic room; the tests build their own.
        m_Floor.m_Walls.m_Walls.clear();
        m_Floor.m_Walls.m_Appearances.clear();
    }
    // A small picture to tile with.
    CHmString Texture()
    {
        const CHmString path = m_Host.RootPath() + "tile.png";
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::darkRed);
        img.save(QString(path), "PNG");
        return path;
    }
    CHmFloor m_Floor;
};

} // namespace vellomar_building_test
