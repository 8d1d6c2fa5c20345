// A step of the plan view's scroll bars, as a person takes it (an arrow of
// the bar, a click beside its handle, a drag of the handle, the wheel), must paint the
// view once (the scroll area's own repaint of its surround as a bar moved
// once painted the view a second time), and leave the view showing what a
// full redraw with every cache off shows. And after edits (a move, an added
// object, a deletion, an undo) the repaints of the fuller plan must leave
// the view as a full redraw draws it.

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <vector>

#include "PlanRedrawSupport.h"
#include "foundation/Options.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/PlanScrollBarStyle.h"
#include "mainwindow/MainWindow.h"
#include "support/VariedPlan.h"

namespace
{
// Counts the paint events the plan view gets and keeps their areas.
class CHmPaintCounter : public QObject
{
public:
    explicit CHmPaintCounter(QWidget* view) : m_pView(view) { view->installEventFilter(this); }
    ~CHmPaintCounter() override { m_pView->removeEventFilter(this); }
    CHmPaintCounter(const CHmPaintCounter&) = delete;
    CHmPaintCounter& operator=(const CHmPaintCounter&) = delete;

    void Reset() { m_Painted.clear(); }
    const std::vector<QRegion>& Painted() const { return m_Painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pView && event->type() == QEvent::Paint)
            m_Painted.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    QWidget* m_pView;
    std::vector<QRegion> m_Painted;
};

// The window with the fuller varied plan, zoomed in so that both bars show.
CHmAppCore* StartZoomedPlan(CHmWindowUnderTest& window)
{
    CHmAppCore* core = StartPlan(window);
    AwaitLateStart(window);
    HM_FillVariedPlan(core, 820, 540, 420, true);
    HM_AddVariedFurnishings(core, 60);
    g_pAppHelper->UpdateProjectUI(false, false);
    window->ZoomStep(3.0 * core->m_dZoom, false);
    QTest::qWait(50);
    return core;
}
} // namespace

TEST(PlanViewScroll, EachScrollBarStepPaintsTheViewOnceAndLeavesWhatAFullRedrawShows)
{
    CHmWindowUnderTest window;
    StartZoomedPlan(window);
    CHmMainScrollArea* area = window->GetScrollArea();
    QWidget* plan = window->GetPlanWidget();
    ASSERT_TRUE(area->IsScrollBarShown(true) && area->IsScrollBarShown(false)) << "the plan fits the view";
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    CHmPaintCounter paints(plan);
    struct SStep
    {
        const char* name;
        QScrollBar* bar;
        // A bar's own action, or (none) a move of the handle to a value.
        QAbstractSlider::SliderAction action;
        int by;
    };
    const SStep steps[] = {
        {"arrow right", across, QAbstractSlider::SliderSingleStepAdd, 0},
        {"arrow down", down, QAbstractSlider::SliderSingleStepAdd, 0},
        {"arrow left", across, QAbstractSlider::SliderSingleStepSub, 0},
        {"handle dragged right", across, QAbstractSlider::SliderNoAction, 37},
        {"handle dragged up", down, QAbstractSlider::SliderNoAction, -23},
        {"page right", across, QAbstractSlider::SliderPageStepAdd, 0},
    };
    for (const SStep& step : steps)
    {
        QCoreApplication::processEvents();
        paints.Reset();
        const int before = step.bar->value();
        if (step.action == QAbstractSlider::SliderNoAction)
            step.bar->setValue(before + step.by);
        else
            step.bar->triggerAction(step.action);
        ASSERT_NE(step.bar->value(), before) << step.name << ": the bar did not move";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.Painted().size(), 1u) << step.name << ": the view was painted " << paints.Painted().size()
                                               << " times for one step";
        const QImage shown = Shown(window.Window());
        const QImage full = FullRedrawWithoutCaches(window.Window());
        ExpectTheFullRedraw(shown, full, QString("scroll-") + QString(step.name).replace(' ', '-'));
    }
}

// A wheel step that scrolls paints the view once and leaves it showing what a
// full redraw shows: the varied plan with an object selected, in the window
// as it starts, zoomed in from best fit by the wheel, scrolled down, up,
// across with Shift, and by a burst of steps that come before the window
// paints. The view's picture is not moved by a scroll: what it draws along
// its edges (lines cut at the view's edge, objects across it) differs by a
// level here and there from the same place drawn farther in, so the moved
// picture and its painted strip would not be the plan a full redraw shows.
TEST(PlanViewScroll, AWheelScrollStepOfTheVariedPlanWithASelectionLeavesAFullRedraw)
{
    CHmWindowUnderTest window;
    window->showNormal();
    AwaitLateStart(window);
    CHmAppCore* core = window.Core();
    core->StartNewProject(700, 420, 1, false);
    HM_FillVariedPlan(core, 820, 540, 420, true);
    HM_AddVariedFurnishings(core, 60);
    g_pAppHelper->UpdateProjectUI(true, false);
    QCoreApplication::processEvents();
    QWidget* plan = window->GetPlanWidget();
    CHmMainScrollArea* area = window->GetScrollArea();
    const auto wheel = [&](int angle, Qt::KeyboardModifiers mods) {
        const QPointF at(plan->width() / 2.0, plan->height() / 2.0);
        QWheelEvent event(at, plan->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(plan, &event);
    };
    for (int i = 0; i < 8 && !(area->IsScrollBarShown(true) && area->IsScrollBarShown(false)); ++i)
    {
        wheel(120, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // One step further in, so that each bar has room to move both ways.
    wheel(120, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(area->IsScrollBarShown(true) && area->IsScrollBarShown(false)) << "the plan fits the view";
    // An object in the middle of the view selected by a click on it.
    CHmFloor* floor = core->m_pProject->GetFloor();
    const QRect middle = plan->rect().adjusted(plan->width() / 4, plan->height() / 4, -plan->width() / 4,
                                               -plan->height() / 4);
    CHmPart* chosen = nullptr;
    for (int i = floor->GetPartCount() - 1; i >= 0 && !chosen; --i)
        if (CHmPart* part = floor->SafeGetPart(i);
            part && part->m_bUsed && middle.contains(Centre(window.Window(), part)) &&
            core->FindPartFromPoint(Centre(window.Window(), part).x() - window->GetViewOrigin().x() -
                                        core->m_nLeftMarginPix,
                                    Centre(window.Window(), part).y() - window->GetViewOrigin().y() -
                                        core->m_nTopMarginPix,
                                    HmEvent_Mouse, false) == i)
            chosen = part;
    ASSERT_NE(chosen, nullptr) << "no object in the middle of the view";
    QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, Centre(window.Window(), chosen));
    QCoreApplication::processEvents();
    ASSERT_TRUE(chosen->m_bSelected);
    ASSERT_FALSE(core->m_Selection.m_Symbols.empty()) << "the selection shows no handles";

    CHmPaintCounter paints(plan);
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    struct SStep
    {
        const char* name;
        int angle;
        Qt::KeyboardModifiers mods;
        int burst;  // wheel steps sent before the window paints
        QScrollBar* bar;
    };
    const SStep steps[] = {
        {"wheel down", -120, Qt::NoModifier, 1, down},
        {"wheel down again", -120, Qt::NoModifier, 1, down},
        {"wheel up", 120, Qt::NoModifier, 1, down},
        {"wheel across", -120, Qt::ShiftModifier, 1, across},
        {"wheel burst down", -120, Qt::NoModifier, 3, down},
        {"wheel burst back", 120, Qt::ShiftModifier, 2, across},
    };
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.name);
        QCoreApplication::processEvents();
        paints.Reset();
        const int before = step.bar->value();
        for (int i = 0; i < step.burst; ++i)
            wheel(step.angle, step.mods);
        ASSERT_NE(step.bar->value(), before) << "the wheel did not scroll";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.Painted().size(), 1u) << "the view was painted " << paints.Painted().size() << " times";
        const QImage shown = Shown(window.Window());
        const QImage full = FullRedrawWithoutCaches(window.Window());
        ExpectTheFullRedraw(shown, full, QString("wheel-scroll-") + QString(step.name).replace(' ', '-'));
    }
}

TEST(PlanViewScroll, AfterAMoveAnAddADeletionAndAnUndoOnTheFullerPlanTheRepaintsLeaveAFullRedraw)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = StartPlan(window);
    AwaitLateStart(window);
    HM_FillVariedPlan(core, 820, 540, 420, true);
    HM_AddVariedFurnishings(core, 60);
    QWidget* plan = ShowPlanAtZoomOne(window);
    CHmFloor* floor = core->m_pProject->GetFloor();
    // A group of the furnishings in the middle of the view, whose members
    // reach past its rectangle.
    CHmPart* group = nullptr;
    const QRect middle = plan->rect().adjusted(plan->width() / 4, plan->height() / 4, -plan->width() / 4,
                                               -plan->height() / 4);
    for (int i = floor->GetPartCount() - 1; i >= 0 && !group; --i)
        if (CHmPart* part = floor->SafeGetPart(i); part && part->m_bUsed && part->m_nType == HM_PT_COMPLEX &&
                                                   middle.contains(Centre(window.Window(), part)))
            group = part;
    ASSERT_NE(group, nullptr) << "no group in the middle of the view";
    const QPoint from = Centre(window.Window(), group);
    const int count = floor->GetPartCount();
    const double startX = group->m_dPosX;

    auto command = [&](int code) {
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(code), -1);
        QCoreApplication::processEvents();
    };
    auto expectFullRedraw = [&](const char* name) {
        QTest::qWait(20);
        const QImage shown = Shown(window.Window());
        ExpectTheFullRedraw(shown, FullRedrawWithoutCaches(window.Window()), QString("edit-") + name);
    };
    // Moved: dragged through its neighbours and let go.
    const QPoint to = from + QPoint(plan->width() / 5, -plan->height() / 6);
    Drag(plan, from, to, 12);
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_NE(floor->SafeGetPart(static_cast<int>(group - floor->SafeGetPart(0)))->m_dPosX, startX)
        << "the group was not moved";
    expectFullRedraw("moved");
    // Added: the selection copied and pasted beside itself.
    command(94);
    command(95);
    ASSERT_GT(floor->GetPartCount(), count) << "nothing was pasted";
    expectFullRedraw("pasted");
    // Deleted: the pasted copy, by its command.
    command(131);
    expectFullRedraw("deleted");
    // Undone: the deletion, then the paste and the move.
    for (int undo = 0; undo < 3; ++undo)
        command(18);
    expectFullRedraw("undone");
}

// Scrolled into the middle of an empty plan, the view shows the floor and
// its grid as the whole plan drawn from its own corner has them there, up to
// the view's edges: the floor does not begin at the view's left and top
// edges, where its anti-aliased edge would lay a grey line along them.
TEST(PlanViewScroll, AScrolledPlanShowsItsFloorAndGridUpToTheViewsEdgesAsTheWholePlanHasThem)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = StartPlan(window);
    AwaitLateStart(window);
    g_pAppHelper->UpdateProjectUI(false, false);
    window->ZoomStep(4.0 * core->m_dZoom, false);
    CHmMainScrollArea* area = window->GetScrollArea();
    ASSERT_TRUE(area->IsScrollBarShown(true) && area->IsScrollBarShown(false)) << "the plan fits the view";
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->maximum() / 2 + 7);
    QCoreApplication::processEvents();
    const QImage shown = Shown(window.Window());
    const QPoint origin = window->GetViewOrigin();
    ASSERT_TRUE(origin.x() < 0 && origin.y() < 0);

    // The whole plan from its corner, over the sheet's grey as in the view.
    QImage whole(HM_PlanImageWidth(), static_cast<int>(core->m_pProject->GetTotalHeight() * core->m_dZoom) + 2,
                 QImage::Format_RGB32);
    whole.fill(QColor(0xD4, 0xD4, 0xD4));
    {
        QPainter painter(&whole);
        CHmQtDC dc(&painter, HM_GetOptions()->bAntiAliasing, false);
        core->DrawProject(&dc, 0, 0, HmRectMake(0, 0, whole.width(), whole.height()),
                          core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION);
    }
    const QImage there = whole.copy(QRect(-origin, shown.size())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(there.size(), shown.size());
    ExpectTheFullRedraw(shown, there, "scrolled-into-the-middle");
}

// The bars draw themselves in strips over the window's colour (the
// toolkit's thread pool made each repaint of a whole bar slow); what they
// show must be what the application's style draws, in either theme,
// wherever the handle lies across the strips.
TEST(PlanViewScroll, ThePlansScrollBarsShowWhatTheApplicationsStyleDrawsInEitherTheme)
{
    // The light theme keeps the style the application had: here another than
    // the dark theme's, so that a bar drawn in the wrong one shows.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStringLiteral("Windows"));
    CHmWindowUnderTest window;
    StartZoomedPlan(window);
    CHmMainScrollArea* area = window->GetScrollArea();
    ASSERT_TRUE(area->IsScrollBarShown(true) && area->IsScrollBarShown(false)) << "the plan fits the view";
    for (const bool dark : {false, true})
    {
        // As the desktop's scheme switches the theme.
        window->OnDesktopSchemeChanged(dark);
        QCoreApplication::processEvents();
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            for (const int third : {0, 1, 3})
            {
                const QString name = QString("%1 bar, %2, handle at %3/3")
                                         .arg(bar->orientation() == Qt::Horizontal ? "across" : "down")
                                         .arg(dark ? "dark" : "light")
                                         .arg(third);
                bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) * third / 3);
                ASSERT_GT(std::max(bar->width(), bar->height()), 2 * CHmPlanScrollBarStyle::kStripRows)
                    << name.toStdString() << ": the bar spans too few strips";
                const QImage ours = bar->grab().toImage();
                bar->setStyle(QApplication::style());
                bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
                const QImage theirs = bar->grab().toImage();
                area->ApplyColorTheme();
                ASSERT_EQ(ours.size(), theirs.size()) << name.toStdString();
                const QImage a = ours.convertToFormat(QImage::Format_ARGB32),
                             b = theirs.convertToFormat(QImage::Format_ARGB32);
                const int differ = DifferingPixels(a, b);
                // A line drawn with a clip of the painter's own ends a pixel
                // differently at a corner, which the light style's bevels
                // show in two pixels; a bar in another style differs all over.
                EXPECT_LE(differ, 2) << name.toStdString()
                                     << ": the plan's bar differs from the style's:" << FirstDifferences(a, b);
                QDir().mkpath(VELLOMAR_ARTEFACTS);
                if (third == 1)
                    ours.save(QString(VELLOMAR_ARTEFACTS) +
                              QString("/plan-scroll-bar-%1-%2.png")
                                  .arg(bar->orientation() == Qt::Horizontal ? "across" : "down")
                                  .arg(dark ? "dark" : "light"));
            }
    }
    window->OnDesktopSchemeChanged(false);
    QApplication::setStyle(before);
}
