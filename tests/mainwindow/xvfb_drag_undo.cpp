// A drag on the plan view and its undo, as a person makes them, on a plan
// large enough that its undo steps are packed in several pieces: two
// floors, rooms whose doors and windows the open snaps into their walls,
// groups and captioned library furniture. The window at its default size
// and the zoom the open gives, on a real display with a window manager.
// Undo must bring the plan back exactly as it was saved before the drag
// (and each object's wall and the walls' runs as they were), and redo the
// plan as the drag left it.

#include <QFile>

#include <string>
#include <vector>

#include "document/Floor.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "mainwindow/PlanRedrawSupport.h"
#include "support/GroupMembers.h"
#include "support/TestHost.h"

namespace
{
constexpr double kPlanW = 1200, kPlanH = 800;

// Rooms of 150 x 200 in a grid, a door in every inner wall across and a
// window in every outer wall along the top, and furniture in the rooms.
void FillFloor(CHmFloor* floor, int furniture, int floorIndex)
{
    auto& walls = floor->m_Walls.m_Walls;
    walls.clear();
    const int cols = 8, rows = 4;
    const double w = kPlanW / cols, h = kPlanH / rows;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            CHmWall wall;
            wall.Set(c * w, r * h, (c + 1) * w, r * h, 0, (r == 0 || r == rows) ? 12 : 8, 250, 250, true, false);
            walls.push_back(wall);
        }
    for (int c = 0; c <= cols; ++c)
        for (int r = 0; r < rows; ++r)
        {
            CHmWall wall;
            wall.Set(c * w, r * h, c * w, (r + 1) * h, 0, (c == 0 || c == cols) ? 12 : 8, 250, 250, true, false);
            walls.push_back(wall);
        }
    auto opening = [&](int type, const CHmWall& wall) {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(type);
        p->m_bSnapToWall = true;
        p->m_dPosX = (wall.m_Start.x + wall.m_End.x) / 2.0;
        p->m_dPosY = (wall.m_Start.y + wall.m_End.y) / 2.0;
        p->m_dWidth = type == HM_PT_DOOR ? 80 : 100;
        p->m_dHeight = 10;
        p->m_dRotation = wall.m_dAngle;
        p->m_dZHeight = type == HM_PT_DOOR ? 200 : 120;
        p->m_dPosZ = type == HM_PT_DOOR ? 0 : 90;
        p->m_sCaption = type == HM_PT_DOOR ? "Door to the hall" : "Window, two casements";
    };
    static const char* const captions[] = {"Living room sofa, three seats", "Bed 160 x 200", "Desk by the window",
                                           "Bookshelf, oak, five shelves"};
    for (int i = 0; i < furniture; ++i)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        const int room = i % (cols * rows), inRoom = i / (cols * rows);
        p->m_dPosX = (room % cols) * w + 20 + (inRoom % 5) * 24.0;
        p->m_dPosY = (room / cols) * h + 24 + (inRoom / 5 % 6) * 30.0;
        p->m_dWidth = 14;
        p->m_dHeight = 10;
        if (i % 9 == 4)
        {
            p->m_nType = HM_PT_COMPLEX;
            HM_AddGroupMembers(*p);
            p->m_sCaption = "Corner seat with table";
        }
        else if (i % 3 == 0)
        {
            p->m_nType = HM_PT_LIBRARYOBJECT;
            p->m_nLibObjID = 100 + (i + floorIndex) % 50;
            p->m_sCaption = captions[i % 4];
            p->m_dRotation = (i % 2) * 90.0;
        }
        else
            p->m_nType = static_cast<int16_t>(i % 2 ? HM_PT_RECTANGLE : HM_PT_ELLIPSE);
    }
    // After the furniture: in the last piece of the undo's floor text.
    for (int c = 0; c < cols; ++c)
        opening(HM_PT_WINDOW, walls[static_cast<size_t>(c)]);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; c += 2)
            opening(HM_PT_DOOR, walls[static_cast<size_t>(r * cols + c)]);
}

CHmString WritePlan(const CHmString& path)
{
    CHmProject project;
    project.m_bReportErrors = false;
    project.m_dWidth = kPlanW;
    project.m_dHeight = kPlanH;
    project.m_Floors.push_back(new CHmFloor());
    // More than two pieces of the undo's floor text on the floor shown.
    FillFloor(project.m_Floors[0], 760, 0);
    FillFloor(project.m_Floors[1], 120, 1);
    project.m_nCurrentFloor = 0;
    EXPECT_TRUE(project.SaveToFile(path, false, nullptr));
    return path;
}

// The plan as its saved text gives it, and what the text leaves out but a
// step back must give again: each object's wall and the walls' runs.
struct SPlanState
{
    std::string text;
    std::vector<int> attached;

    bool operator==(const SPlanState& other) const { return text == other.text && attached == other.attached; }
};

SPlanState State(CHmTestHost& host)
{
    CHmProject* project = HM_GetCore()->m_pProject;
    SPlanState state;
    const CHmString path = host.DataPath("state.vep");
    const bool reported = project->m_bReportErrors;
    project->m_bReportErrors = false;
    EXPECT_TRUE(project->SaveToFile(path, false, nullptr));
    project->m_bReportErrors = reported;
    state.text = CHmTestHost::ReadFile(path);
    for (const CHmFloor* floor : project->m_Floors)
    {
        for (const CHmPart& part : floor->m_Parts)
            state.attached.push_back(part.m_bUsed ? part.m_nAttachedWall : -2);
        for (const CHmWall& wall : floor->m_Walls.m_Walls)
            state.attached.push_back(wall.m_nSnapSegment);
    }
    return state;
}

// An object of the kind from the slot on, wholly in the view, that a click
// at its centre finds.
int FindToDrag(CHmMainWindow* window, int type, int fromSlot)
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = core->m_pProject->GetFloor();
    QWidget* plan = window->GetPlanWidget();
    for (int i = fromSlot; i < floor->m_nPartCount; ++i)
    {
        CHmPart* part = floor->SafeGetPart(i);
        if (!part || !part->m_bUsed || part->m_nType != type || part->m_nLocked != 0)
            continue;
        const QPoint centre = Centre(window, part);
        if (!plan->rect().adjusted(120, 120, -120, -120).contains(centre))
            continue;
        const QPoint inPlan = centre - window->GetViewOrigin();
        if (core->FindPartFromPoint(inPlan.x() - core->m_nLeftMarginPix, inPlan.y() - core->m_nTopMarginPix,
                                    HmEvent_Mouse, false) == i)
            return i;
    }
    return -1;
}
} // namespace

TEST(DragUndoOnScreen, UndoAfterADragBringsBackTheLargePlanExactlyAndRedoTheDraggedOne)
{
    CHmWindowManager manager;
    if (!manager.Started())
        GTEST_SKIP() << "no window manager: openbox is not installed";
    CHmWindowUnderTest window;
    ASSERT_TRUE(HmShowAtDefaultSize(window));
    CHmMainWindow* main = window.Window();
    ASSERT_TRUE(main->OpenFile(WritePlan(window.Host().DataPath("large-plan.vep")), false));
    QTest::qWait(300);
    CHmAppCore* core = HM_GetCore();
    ASSERT_EQ(core->m_pProject->GetFloorCount(), 2u);
    ASSERT_GT(core->m_pProject->GetFloor()->m_nPartCount, 2 * 256);
    int attached = 0;
    for (const CHmPart& part : core->m_pProject->GetFloor()->m_Parts)
        attached += part.m_bUsed && part.m_nAttachedWall != -1 ? 1 : 0;
    ASSERT_GE(attached, 20) << "the open did not snap the doors and windows into their walls";
    QWidget* plan = main->GetPlanWidget();

    struct SCase
    {
        const char* name;
        int type;
        int fromSlot;
        QPoint by;
    };
    // Objects past the first pieces of the floor's text, and one in the last.
    for (const SCase& c : {SCase{"a library piece", HM_PT_LIBRARYOBJECT, 300, QPoint(37, 23)},
                           SCase{"a group", HM_PT_COMPLEX, 300, QPoint(-29, 31)},
                           SCase{"a library piece further on", HM_PT_LIBRARYOBJECT, 600, QPoint(-41, -17)}})
    {
        SCOPED_TRACE(c.name);
        const int index = FindToDrag(main, c.type, c.fromSlot);
        ASSERT_GE(index, 0) << "nothing of the kind to drag in the view";
        const SPlanState before = State(window.Host());
        CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(index);
        const QPoint from = Centre(main, part);
        const CHmDPoint start(part->m_dPosX, part->m_dPosY);
        HmClickAt(plan, from);
        ASSERT_TRUE(part->m_bSelected) << "the click did not select it";
        HmDragOnPlan(plan, from, from + c.by);
        part = core->m_pProject->GetFloor()->SafeGetPart(index);
        ASSERT_NE(CHmDPoint(part->m_dPosX, part->m_dPosY), start) << "the drag did not move it";
        const SPlanState dragged = State(window.Host());
        ASSERT_FALSE(dragged == before);

        ASSERT_TRUE(HmPressCommand(main, HmCmd_Undo));
        QTest::qWait(50);
        EXPECT_TRUE(State(window.Host()) == before) << "undo did not bring the plan back as it was";
        ASSERT_TRUE(HmPressCommand(main, HmCmd_Redo));
        QTest::qWait(50);
        EXPECT_TRUE(State(window.Host()) == dragged) << "redo did not bring the drag back";
    }
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    Shown(main).save(QString(VELLOMAR_ARTEFACTS) + "/plan-after-drags-undone-and-redone.png");
}
