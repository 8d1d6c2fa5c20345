#pragma once

// The catalogue of window and door designs. A window or door keeps its design
// number in SubType; the catalogue turns it into bars (and, for doors, glass
// panes) in the unit square of the object's face: x from 0 at the left edge
// to 1 at the right, y from 0 at the top to 1 at the bottom. It holds no
// sizes: every user applies its own bar widths.
//
// One catalogue per process, created on first use and never freed. Each half
// (windows, doors) is filled on the first request for it. GUI thread only.

#include <vector>

#include "foundation/Decimal.h"
#include "foundation/hmString.h"

class CHmPart;
struct SHm3DExportPars;

class CHmWindowSubTypes
{
public:
    static constexpr int kWindowDesigns = 27;
    static constexpr int kDoorDesigns = 20;

    // One bar: the centre line of a frame member (outer frame, mullion or
    // transom, 8 cm wide where drawn) or of a glazing bar.
    class CHmSubItem
    {
    public:
        CHmSubItem(double x1, double y1, double x2, double y2, bool frame)
            : m_Start(x1, y1), m_End(x2, y2), m_bFrame(frame)
        {
        }
        // Exactly equal x at both ends; every catalogue bar is either this or
        // horizontal.
        bool IsVertical() const { return m_Start.x == m_End.x; }

        CHmDPoint m_Start;
        CHmDPoint m_End;
        bool m_bFrame;
    };

    // One glass pane cut into a door leaf.
    class CHmGlassPaneItem
    {
    public:
        CHmGlassPaneItem(double left, double top, double right, double bottom) : m_Rect(left, top, right, bottom) {}
        CHmDRect m_Rect;
    };

    static CHmWindowSubTypes* GetInstance();

    // Designs outside the catalogue (negative ones too) give design 0.
    const std::vector<CHmSubItem>& GetWindowModel(int design);
    const std::vector<CHmSubItem>& GetDoorModel(int design, const std::vector<CHmGlassPaneItem>*& panes);

    // X3D in the object's unit box (objects/WindowSubTypesX3d.cpp): x along
    // the width, y up the height, z across the depth. appearance is the
    // object's node in its defining form; later uses refer to it.
    CHmString ExportWindowToVRML(SHm3DExportPars* pars, const CHmPart* part, const CHmString& appearance);
    CHmString ExportDoorToVRML(SHm3DExportPars* pars, const CHmPart* part, const CHmString& appearance);

private:
    // Both catalogues are filled at once, so that the plan's bands read
    // them on several threads without a lock.
    CHmWindowSubTypes()
    {
        FillWindows();
        FillDoors();
    }
    void FillWindows();
    void FillDoors();

    std::vector<CHmSubItem> m_Windows[kWindowDesigns];
    std::vector<CHmSubItem> m_DoorBars[kDoorDesigns];
    std::vector<CHmGlassPaneItem> m_DoorPanes[kDoorDesigns];
};
