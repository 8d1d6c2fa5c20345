// Floor openings on a real display under a window manager, in the window as
// it first opens (its default size, the sample flat at the zoom that fits it)
// and at 50 % and 200 %: a rectangle, an ellipse and a polygon drawn with
// their tools in the wall editor answer a press, a right click and a double
// click just inside each corner and at the centre, where they are drawn, and
// nothing answers just outside them. Each zoom leaves a picture of the screen.

#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editors/WallEditor.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "support/WaitFor.h"
#include "walls/FloorPlan.h"

namespace
{
// How far a probe lands from an opening's rim, in pixels: past the reach of
// the handles at its corners and vertices (which answer for the opening, or
// for the outline point, of themselves), short of any neighbour. A press
// within 8 pixels of a polygon's outline puts a new point there, so inside
// a corner the probes keep further off both its sides.
constexpr double kProbePixels = 10.0;
constexpr double kInsideCornerPixels = 12.0;

struct SOpening
{
    const char* name;
    int index;
    int type;
    std::vector<CHmDPoint> rim;  // corners, the ends of the ellipse's axes, the polygon's vertices
    CHmDPoint centre;
};

SOpening Describe(const char* name, int index)
{
    const CHmHoleInFloor* hole = HM_GetCore()->m_pProject->GetFloor()->m_Walls.SafeGetHole(index);
    SOpening o{name, index, hole ? hole->m_nType : -1, {}, {}};
    if (!hole)
        return o;
    if (hole->m_nType == CHmHoleInFloor::TYPE_POLYGON)
        for (const CHmDPoint& p : hole->m_Polygon.m_Points)
            if (o.rim.empty() || !(p == o.rim.back() || p == o.rim.front()))
                o.rim.push_back(p);
    CHmDPoint c[4];
    hole->GetRect(c, 1.0);
    if (hole->m_nType == CHmHoleInFloor::TYPE_RECTANGLE)
        o.rim.assign(c, c + 4);
    if (hole->m_nType == CHmHoleInFloor::TYPE_ELLIPSE)
        for (int k = 0; k < 4; ++k)
            o.rim.push_back((c[k] + c[(k + 1) % 4]) * 0.5);
    for (const CHmDPoint& p : o.rim)
        o.centre = o.centre + p * (1.0 / static_cast<double>(o.rim.size()));
    return o;
}

CHmDPoint Unit(const CHmDPoint& d)
{
    const double length = std::hypot(d.x, d.y);
    return length > 0.0 ? d * (1.0 / length) : d;
}

// A plan point near rim point k at the zoom shown: inside, kInsideCornerPixels
// off both sides of a corner (along its bisector), or kProbePixels in from the
// end of an ellipse's axis; outside, kProbePixels out, away from the centre.
CHmDPoint Probe(const SOpening& o, size_t k, bool inside)
{
    const double pixel = 1.0 / HM_GetCore()->m_dZoom;
    const CHmDPoint& at = o.rim[k];
    if (!inside)
        return at - Unit(o.centre - at) * (kProbePixels * pixel);
    if (o.type == CHmHoleInFloor::TYPE_ELLIPSE)
        return at + Unit(o.centre - at) * (kProbePixels * pixel);
    const size_t n = o.rim.size();
    const CHmDPoint a = Unit(o.rim[(k + n - 1) % n] - at), b = Unit(o.rim[(k + 1) % n] - at);
    const double halfAngle = std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0)) / 2.0;
    return at + Unit(a + b) * (kInsideCornerPixels * pixel / std::sin(halfAngle));
}

// The opening the wall editor has selected, or -1.
int SelectedOpening()
{
    const CHmWallEditor* editor = HM_GetCore()->m_pWallEditor;
    return editor->m_nSelectionKind == CHmWallEditor::rtHole ? editor->GetFirstTouchSelection() : -1;
}

void Deselect(CHmMainWindow* window)
{
    window->DoMainToolbarAction(HmCmd_Deselect, -1);
    QTest::qWait(10);
}

// Closes each popup menu that comes up, counting them.
class CHmPopupCloser
{
public:
    CHmPopupCloser()
    {
        m_Watch.setInterval(10);
        QObject::connect(&m_Watch, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            {
                ++m_nShown;
                m_nSelectedWhenShown = SelectedOpening();
                menu->close();
            }
        });
        m_Watch.start();
    }
    int Shown() const { return m_nShown; }
    int SelectedWhenShown() const { return m_nSelectedWhenShown; }

private:
    QTimer m_Watch;
    int m_nShown = 0;
    int m_nSelectedWhenShown = -1;
};

struct SZoomStep
{
    const char* name;
    std::vector<int> commands;  // toolbar buttons pressed to get there
    double percent;             // 0: the zoom the window opened with
};

void Settle(CHmMainWindow* window)
{
    for (int k = 0; k < 20; ++k)
    {
        const QPoint origin = window->GetViewOrigin();
        const double zoom = HM_GetCore()->m_dZoom;
        HmWait(60);
        if (origin == window->GetViewOrigin() && zoom == HM_GetCore()->m_dZoom)
            return;
    }
}

// Scrolls the plan, as its scroll bars do, so that the plan point is in the
// middle of the view.
void CentreOn(CHmMainWindow* window, const CHmDPoint& at)
{
    QAbstractScrollArea* area = window->GetScrollArea();
    const QPoint now = HmPlanPoint(window, at.x, at.y);
    const QSize view = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    h->setValue(h->value() + now.x() - view.width() / 2);
    v->setValue(v->value() + now.y() - view.height() / 2);
    Settle(window);
}

void KeepScreen(const std::string& name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(shot.save(QString(VELLOMAR_ARTEFACTS) + "/floor-openings-" + QString::fromStdString(name) + ".png"));
}
} // namespace

class FloorOpeningsOnScreen : public CHmDefaultWindowOnScreen
{
};

TEST_F(FloorOpeningsOnScreen, EachOpeningAnswersWhereItIsDrawnAtTheOpeningZoomAndAtHalfAndTwice)
{
    CHmMainWindow* main = Main();
    CHmAppCore* core = Core();
    const double base = core->m_pProject->m_dBaseZoom > 0.0 ? core->m_pProject->m_dBaseZoom : 1.0;
    const double opened = core->m_dZoom / base * 100.0;
    // At 100 % a pointer divided by the zoom twice still lands right.
    ASSERT_GT(std::fabs(opened - 100.0), 5.0) << "the window opened at " << opened << " %";
    QWidget* plan = main->GetPlanWidget();
    ASSERT_NE(plan, nullptr);
    plan->setFocus();
    QTest::keyClick(plan, Qt::Key_F8);
    HmWait(50);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    CHmRoomWalls& walls = core->m_pProject->GetFloor()->m_Walls;

    // The three openings, drawn with their tools in the largest room, away
    // from its walls.
    ASSERT_FALSE(core->m_pFloorPlan->m_Rooms.empty());
    CHmDRect room;
    double largest = -1.0;
    for (CHmFloorRegion& region : core->m_pFloorPlan->m_Rooms)
        if (const double area = region.GetAreaWithoutHoles(); area > largest)
        {
            largest = area;
            room = region.GetBoundingRect();
        }
    const CHmDPoint mid((room.left + room.right) / 2, (room.top + room.bottom) / 2);
    const int before = walls.GetHoleCount();
    ASSERT_TRUE(HmPressCommand(main, 42));
    HmDragOnPlan(plan, HmPlanPoint(main, mid.x - 110, mid.y - 60), HmPlanPoint(main, mid.x - 40, mid.y - 10));
    ASSERT_EQ(walls.GetHoleCount(), before + 1) << "the rectangle was not drawn";
    ASSERT_TRUE(HmPressCommand(main, 43));
    HmDragOnPlan(plan, HmPlanPoint(main, mid.x + 20, mid.y - 60), HmPlanPoint(main, mid.x + 110, mid.y - 5));
    ASSERT_EQ(walls.GetHoleCount(), before + 2) << "the ellipse was not drawn";
    ASSERT_TRUE(HmPressCommand(main, 44));
    // A four-sided outline of corners near right angles, none on a grid line.
    const CHmDPoint corners[] = {{mid.x - 90, mid.y + 20}, {mid.x + 60, mid.y + 15}, {mid.x + 70, mid.y + 85},
                                 {mid.x - 80, mid.y + 90}};
    for (const CHmDPoint& c : corners)
        HmClickAt(plan, HmPlanPoint(main, c.x, c.y));
    // The view hands a double click on once the press and release pair is done.
    QTest::mouseDClick(plan, Qt::LeftButton, Qt::NoModifier, HmPlanPoint(main, corners[3].x, corners[3].y));
    HmWaitFor([&] { return walls.GetHoleCount() == before + 3; }, 2000);
    ASSERT_EQ(walls.GetHoleCount(), before + 3) << "the polygon was not drawn";
    ASSERT_TRUE(HmPressCommand(main, 39));
    const SOpening openings[] = {Describe("rectangle", before), Describe("ellipse", before + 1),
                                 Describe("polygon", before + 2)};
    ASSERT_EQ(openings[0].type, CHmHoleInFloor::TYPE_RECTANGLE);
    ASSERT_EQ(openings[1].type, CHmHoleInFloor::TYPE_ELLIPSE);
    ASSERT_EQ(openings[2].type, CHmHoleInFloor::TYPE_POLYGON);
    ASSERT_GE(openings[2].rim.size(), 4u);

    const SZoomStep zooms[] = {{"opening", {}, 0.0}, {"50", {31, 33, 33}, 50.0}, {"200", {31, 32, 32, 32}, 200.0}};
    for (const SZoomStep& step : zooms)
    {
        for (int command : step.commands)
            ASSERT_TRUE(HmPressCommand(main, command)) << command;
        if (step.percent > 0.0)
            ASSERT_NEAR(core->m_dZoom / base * 100.0, step.percent, 1e-6);
        CentreOn(main, mid);
        const std::string at = std::string(step.name) + " (" + std::to_string(core->m_dZoom / base * 100.0) + " %)";
        KeepScreen(step.name);
        for (const SOpening& o : openings)
        {
            std::vector<std::pair<CHmDPoint, std::string>> inside{{o.centre, "centre"}};
            std::vector<std::pair<CHmDPoint, std::string>> outside;
            for (size_t k = 0; k < o.rim.size(); ++k)
            {
                inside.emplace_back(Probe(o, k, true), "inside rim point " + std::to_string(k));
                outside.emplace_back(Probe(o, k, false), "outside rim point " + std::to_string(k));
            }
            const auto probe = [&](const CHmDPoint& p, const std::string& where, int expected) {
                const QPoint pixel = HmPlanPoint(main, p.x, p.y);
                const std::string label = std::string(o.name) + ", " + where + ", zoom " + at;
                ASSERT_TRUE(plan->visibleRegion().contains(pixel)) << label;
                // A press selects the opening under the pointer.
                Deselect(main);
                HmMoveTo(plan, pixel);
                QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, pixel);
                EXPECT_EQ(SelectedOpening(), expected) << "press: " << label;
                QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, pixel);
                // A right click opens the editor's menu on it.
                Deselect(main);
                {
                    CHmPopupCloser closer;
                    QTest::mouseClick(plan, Qt::RightButton, Qt::NoModifier, pixel);
                    HmWaitFor([&] { return closer.Shown() > 0; }, expected >= 0 ? 500 : 30);
                    if (expected >= 0)
                        EXPECT_EQ(closer.SelectedWhenShown(), expected) << "right click: " << label;
                    else
                        EXPECT_EQ(SelectedOpening(), -1) << "right click: " << label;
                }
                EXPECT_EQ(core->m_pWallEditor->m_nMouseOperation, CHmWallEditor::rtNone) << label;
            };
            for (const auto& [p, where] : inside)
                probe(p, where, o.index);
            for (const auto& [p, where] : outside)
                probe(p, where, -1);

            // A double click opens the properties of a rectangle or an
            // ellipse at its centre and just inside its rim.
            if (o.type == CHmHoleInFloor::TYPE_POLYGON)
                continue;
            for (const auto& [p, where] : {inside[0], inside[1], inside[3]})
            {
                Deselect(main);
                int selected = -2;
                CHmModalAnswers answers;
                answers.Custom([&](QWidget* modal) {
                    auto* dialog = qobject_cast<QDialog*>(modal);
                    if (!dialog)
                        return false;
                    selected = SelectedOpening();
                    dialog->reject();
                    return true;
                });
                answers.Arm();
                QTest::mouseDClick(plan, Qt::LeftButton, Qt::NoModifier, HmPlanPoint(main, p.x, p.y));
                HmWaitFor([&] { return answers.Pending() == 0; }, 1000);
                EXPECT_EQ(answers.Pending(), 0u) << "no properties on a double click: " << o.name << ", " << where
                                                 << ", zoom " << at;
                EXPECT_EQ(selected, o.index) << o.name << ", " << where << ", zoom " << at;
            }
        }
    }
    Deselect(main);
    // The presses inside the polygon moved or added nothing.
    EXPECT_EQ(walls.SafeGetHole(openings[2].index)->m_Polygon.m_Points.size(), openings[2].rim.size());
}
