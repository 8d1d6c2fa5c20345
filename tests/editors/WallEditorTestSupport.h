/*
 * Gives wall editor tests a project in a known state, with helpers that send pointer and command
 * input through the core rather than straight to the editor. The constructor sets unit, size and
 * thickness, clears the walls, and only then builds the room and the wall plan from them; the
 * destructor closes an editor that is still active. Pointer helpers convert plan units with the
 * core's current margins and zoom, so positions in a test hold at other zooms too. Walls and
 * objects go directly into the current floor, past the editor, and AddWall then rebuilds what is
 * derived from the walls.
 */
#pragma once

// The wall editor driven through the core as a person drives it: a fresh
// core in centimetres at zoom 1, an empty floor, and the pointer sent through
// the core's own input entries in view pixels (plan units in).

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "graphics/SelSymbol.h"
#include "objects/Parts.h"
#include "support/TestEditor.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

inline std::string Str(const CHmDPoint& p)
{
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

class WallEditorTest : public ::testing::Test
{
protected:
    WallEditorTest() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject)
    {
        CHmHitDist::Init();
        m_pProject->m_nUnit = 1;  // cm
        m_pProject->m_dWidth = 500.0;
        m_pProject->m_dHeight = 400.0;
        Floor()->m_Walls.m_Walls.clear();
        Floor()->m_Walls.m_Holes.clear();
        Floor()->m_Walls.m_bBasicRect = false;
        Floor()->m_dWallThickness = 10.0;
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_bMainWndReady = true;
        m_pCore->RebuildRoom();
        m_pCore->m_pFloorPlan->CreatePlan(Floor(), m_pProject->m_nUnit);
    }
    ~WallEditorTest() override
    {
        if (m_pCore->GetActiveEditor())
            m_pCore->DeactivateActiveEditor(true, true);
    }

    CHmFloor* Floor() { return m_pProject->GetFloor(); }
    CHmWallEditor* Editor() { return m_pCore->m_pWallEditor; }
    CHmFloorPlan* Plan() { return m_pCore->m_pFloorPlan; }
    // With a left margin of 10 and a zoom of 2, plan x 20 becomes view x 50.
    double ViewX(double x) const { return m_pCore->m_nLeftMarginPix + x * m_pCore->m_dZoom; }
    double ViewY(double y) const { return m_pCore->m_nTopMarginPix + y * m_pCore->m_dZoom; }

    // A failed assertion here ends only Open itself; the test body still goes on.
    void Open() { ASSERT_TRUE(m_pCore->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(22))); }
    void Command(int code) { m_pCore->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(code)); }
    // Plan units in, as a person moves and clicks on the plan view.
    void Move(double x, double y, unsigned flags = 0)
    {
        m_pCore->MainViewMouseMove(flags, ViewX(x), ViewY(y), HmEvent_Mouse);
    }
    void Press(double x, double y, unsigned flags = 0)
    {
        // The host's key state goes down before the press and up only after the release is
        // delivered, so code that asks for the button during a drag finds it held.
        m_Host.SetKeyDown(HmKey_LeftButton, true);
        m_pCore->MainViewMouseDown(HmMouse_Left, flags, ViewX(x), ViewY(y), HmEvent_Mouse, nullptr);
    }
    void Release(double x, double y, unsigned flags = 0)
    {
        m_pCore->MainViewMouseUp(HmMouse_Left, flags, ViewX(x), ViewY(y), HmEvent_Mouse);
        m_Host.SetKeyDown(HmKey_LeftButton, false);
    }
    void Click(double x, double y)
    {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    void Drag(double fromX, double fromY, double toX, double toY)
    {
        Move(fromX, fromY);
        Press(fromX, fromY);
        // The stop halfway makes the drag two moves with the button down: from 0 to 100 it passes
        // 50.
        Move((fromX + toX) / 2, (fromY + toY) / 2);
        Move(toX, toY);
        Release(toX, toY);
    }
    int AddWall(double x1, double y1, double x2, double y2)
    {
        int index = -1;
        Floor()->m_Walls.GetNewWall(&index)->Set(x1, y1, x2, y2, CHmWall::ALIGN_CENTER, 10, 265, 265, true, false);
        Floor()->m_Walls.RebuildWalls();
        Plan()->CreatePlan(Floor(), m_pProject->m_nUnit);
        return index;
    }
    // A used object of the current floor.
    CHmPart* AddObject(int type, double x, double y, double width, double height)
    {
        CHmPart* part = Floor()->GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_nType = static_cast<int16_t>(type);
        part->m_dPosX = x;
        part->m_dPosY = y;
        part->m_dWidth = width;
        part->m_dHeight = height;
        return part;
    }
    std::string SavedText()
    {
        const CHmString path = m_Host.DataPath("state.vep");
        EXPECT_TRUE(m_pProject->SaveToFile(path, false, nullptr));
        return CHmTestHost::ReadFile(path);
    }
    int EditorUndoIndex() const { return m_pCore->m_pWallEditor->m_pUndoManager->GetCurrentIndex(); }
    const CHmWall& WallAt(int i) { return Floor()->m_Walls.m_Walls[static_cast<size_t>(i)]; }

    // Members are built in this order, so the host and the fresh singletons exist before
    // HM_GetCore() fills m_pCore, and m_pCore before m_pProject is read from it.
    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
};
