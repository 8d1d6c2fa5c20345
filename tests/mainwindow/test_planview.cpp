// The plan view on the offscreen platform: the toolkit's codes must reach the
// core as its own codes; the image must stay centred or inside the view; the
// scroll bars must let every edge of a large plan be reached (with both bars
// shown, the vertical page used to ignore the horizontal bar and hid the
// plan's last rows); the double click must reach the core late, at the
// rounded point; Shift must announce itself once per press and turn the
// wheel sideways; the middle-button scroller must move a pixel per ten pixels
// of offset; and the cursor must not be set again for the same request.

#include "app/AppTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QCursor>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <QElapsedTimer>
#include <QFile>

#include <vector>

#include "mainwindow/MainRenderArea.h"

namespace {

void WaitMs(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// An active editor that records what the core hands it and declines it all.
class CHmRecordingEditor : public CHmTestEditor
{
public:
    void MarkActive() { m_bActive = true; }
    bool OnDblClick(double x, double y) override
    {
        m_DblClicks.emplace_back(x, y);
        return true;
    }
    bool OnMouseMove(unsigned, double, double, EHmEventSource source, bool&) override
    {
        m_MoveSources.push_back(source);
        return false;
    }
    std::vector<QPointF> m_DblClicks;
    std::vector<int> m_MoveSources;
};

class PlanViewTest : public AppCoreTest
{
protected:
    PlanViewTest() : m_Area(nullptr)
    {
        m_pRender = new CHmMainRenderArea(&m_Area);
        m_pProject->m_Margins = CHmDRect(0, 0, 0, 0);
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_bMainWndReady = true;
        m_Area.resize(800, 600);
        m_Area.show();
        m_nExtent = m_Area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_Area);
    }
    ~PlanViewTest() override
    {
        m_pCore->m_pActiveEditor = nullptr;
        m_pCore->m_bMainWndReady = false;
    }

    // A plan image of w x h pixels, with the bars set up for it as after a
    // zoom.
    void SetImage(int w, int h)
    {
        m_pProject->m_dWidth = w;
        m_pProject->m_dHeight = h;
        m_pCore->RebuildRoom();
        m_Area.UpdateScrollbars();
        m_Area.KeepImageInCenter();
    }
    QImage Shot()
    {
        QImage shot(m_pRender->size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        m_pRender->render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
        return shot;
    }
    void ActivateRecorder()
    {
        m_Editor.MarkActive();
        m_pCore->m_pActiveEditor = &m_Editor;
    }

    CHmMainScrollArea m_Area;
    CHmMainRenderArea* m_pRender = nullptr;  // owned by the area
    CHmRecordingEditor m_Editor;
    int m_nExtent = 0;
};

} // namespace

TEST(PlanViewCodes, KeysReachTheCoreAsItsOwnCodes)
{
    const std::pair<int, int> cases[] = {
        {Qt::Key_Left, 4096},     {Qt::Key_Right, 4097},   {Qt::Key_Up, 4098},      {Qt::Key_Down, 4099},
        {Qt::Key_Escape, 4100},   {Qt::Key_Return, 4101},  {Qt::Key_Enter, 4101},   {Qt::Key_Backspace, 4102},
        {Qt::Key_Delete, 4102},   {Qt::Key_Shift, 4103},   {Qt::Key_Control, 4104}, {Qt::Key_PageUp, 4106},
        {Qt::Key_PageDown, 4107}, {Qt::Key_F1, 4110},      {Qt::Key_F7, 4116},      {Qt::Key_F12, 4121},
        {Qt::Key_A, 65},          {Qt::Key_1, 49},         {Qt::Key_Alt, Qt::Key_Alt},
    };
    for (const auto& [qt, core] : cases)
        EXPECT_EQ(static_cast<int>(hm_QKeyCode(qt)), core) << "Qt key " << qt;
}

TEST(PlanViewCodes, ButtonsAndModifiersReachTheCoreAsItsBits)
{
    EXPECT_EQ(hm_QButton(Qt::LeftButton), HmMouse_Left);
    EXPECT_EQ(hm_QButton(Qt::RightButton), HmMouse_Right);
    EXPECT_EQ(hm_QButton(Qt::MiddleButton), HmMouse_Middle);
    EXPECT_EQ(hm_QButton(Qt::BackButton), HmMouse_Left);
    EXPECT_EQ(hm_QKeyMod(Qt::ShiftModifier | Qt::MetaModifier), 1u);
    EXPECT_EQ(hm_QKeyMod(Qt::ControlModifier | Qt::AltModifier), 6u);
    EXPECT_EQ(hm_QKeyMod(Qt::KeypadModifier), 0u);
}

TEST_F(PlanViewTest, ASmallImageIsCentredAndALargeOneStaysInsideTheView)
{
    struct Case { int image; int origin; int expected; };
    const Case cases[] = {
        {500, 0, 150}, {501, 0, 149}, {1000, 50, 0}, {1000, -300, -200}, {1000, -100, -100},
    };
    for (const Case& c : cases)
    {
        SetImage(c.image, 100);
        m_pRender->SetViewOrigin(QPoint(c.origin, 0));
        m_Area.KeepImageInCenter();
        EXPECT_EQ(m_pRender->GetViewOrigin().x(), c.expected) << "image " << c.image << ", origin " << c.origin;
    }
}

TEST_F(PlanViewTest, ScrollBarsShowWhereThePlanIsLargerThanTheView)
{
    const int s = m_nExtent;
    struct Case { int w, h; bool hShown, vShown; int hPage, vPage; };
    const Case cases[] = {
        {900, 500, true, false, 800, 0},
        {900, 600 - s + 1, true, true, 800 - s, 600 - s},
        {790, 700, true, true, 800 - s, 600 - s},
        {700, 700, false, true, 0, 600},
        {700, 500, false, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SetImage(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(m_Area.IsScrollBarShown(true), c.hShown);
        EXPECT_EQ(m_Area.IsScrollBarShown(false), c.vShown);
        if (c.hShown)
        {
            EXPECT_EQ(m_Area.horizontalScrollBar()->pageStep(), c.hPage);
            EXPECT_EQ(m_Area.horizontalScrollBar()->maximum(), c.w - c.hPage);
        }
        if (c.vShown)
        {
            EXPECT_EQ(m_Area.verticalScrollBar()->pageStep(), c.vPage);
            EXPECT_EQ(m_Area.verticalScrollBar()->maximum(), c.h - c.vPage);
        }
        // The render area always covers the viewport.
        EXPECT_EQ(m_pRender->geometry(), m_Area.viewport()->geometry());
    }
}

TEST_F(PlanViewTest, WithBothBarsTheBottomOfThePlanCanBeScrolledIntoView)
{
    // Wide enough only for the vertical bar to force the horizontal one.
    SetImage(800 - m_nExtent / 2, 700);
    ASSERT_TRUE(m_Area.IsScrollBarShown(true));
    ASSERT_TRUE(m_Area.IsScrollBarShown(false));
    m_Area.verticalScrollBar()->setValue(m_Area.verticalScrollBar()->maximum());
    m_Area.horizontalScrollBar()->setValue(m_Area.horizontalScrollBar()->maximum());
    const QPoint origin = m_pRender->GetViewOrigin();
    EXPECT_EQ(origin.y() + 700, m_Area.viewport()->height());
    EXPECT_EQ(origin.x() + 800 - m_nExtent / 2, m_Area.viewport()->width());
}

TEST_F(PlanViewTest, ScrollBarsMoveTheOriginAndKeepItOnResize)
{
    SetImage(2000, 1500);
    m_Area.horizontalScrollBar()->setValue(300);
    m_Area.verticalScrollBar()->setValue(120);
    EXPECT_EQ(m_pRender->GetViewOrigin(), QPoint(-300, -120));
    // A larger window keeps the origin, a smaller one than the image's end
    // clamps it.
    m_Area.resize(1900, 1450);
    QApplication::processEvents();
    EXPECT_GE(m_pRender->GetViewOrigin().x(), m_Area.viewport()->width() - 2000);
    EXPECT_LE(m_pRender->GetViewOrigin().x(), 0);
    EXPECT_EQ(m_pRender->geometry(), m_Area.viewport()->geometry());
}

TEST_F(PlanViewTest, TheDoubleClickReachesTheCoreLateAtTheRoundedPoint)
{
    ActivateRecorder();
    SetImage(500, 400);
    m_pRender->SetViewOrigin(QPoint(3, 4));
    const QPointF at(10.5, 20.5);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, m_pRender->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(m_pRender, &event);
    EXPECT_TRUE(m_Editor.m_DblClicks.empty());
    WaitMs(200);
    ASSERT_EQ(m_Editor.m_DblClicks.size(), 1u);
    EXPECT_EQ(m_Editor.m_DblClicks[0], QPointF(11 - 3, 21 - 4));
}

TEST_F(PlanViewTest, ShiftSendsOneSyntheticMovePerPressAndOneOnRelease)
{
    ActivateRecorder();
    SetImage(500, 400);
    for (int i = 0; i < 3; ++i)  // the key repeats while held
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), i > 0);
        QApplication::sendEvent(&m_Area, &press);
        EXPECT_FALSE(press.isAccepted());
    }
    EXPECT_EQ(m_Editor.m_MoveSources, std::vector<int>{HmEvent_Synthetic});
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&m_Area, &release);
    EXPECT_EQ(m_Editor.m_MoveSources, (std::vector<int>{HmEvent_Synthetic, HmEvent_Synthetic}));
}

TEST_F(PlanViewTest, LibraryKeysWaitWhileWallsOrPolygonsAreDrawn)
{
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(Qt::Key_1), HM_KEY_CTRL, false), HmPlanKey_LibraryHome);
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(Qt::Key_1), HM_KEY_CTRL | HM_KEY_SHIFT, false),
              HmPlanKey_None);
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(Qt::Key_F), HM_KEY_CTRL, false), HmPlanKey_LibrarySearch);
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(4111), 0, false), HmPlanKey_LibraryHome);
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(4116), 0, false), HmPlanKey_RoomsDialog);
    EXPECT_EQ(HM_PlanKeyPressAction(HmKey_Shift, HM_KEY_SHIFT, true), HmPlanKey_None);

    ActivateRecorder();  // the recorder says it is the wall editor
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(Qt::Key_1), HM_KEY_CTRL, false), HmPlanKey_None);
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(4112), 0, false), HmPlanKey_None);
    EXPECT_EQ(HM_PlanKeyPressAction(static_cast<EHmKey>(4116), 0, false), HmPlanKey_None);
}

TEST_F(PlanViewTest, TheSameCursorIsSetOnlyOnce)
{
    m_pRender->SetMainViewCursor(HmCursor_Cross);
    EXPECT_EQ(m_pRender->cursor().shape(), Qt::CrossCursor);
    m_pRender->setCursor(Qt::WaitCursor);  // someone else changed it meanwhile
    m_pRender->SetMainViewCursor(HmCursor_Cross);
    EXPECT_EQ(m_pRender->cursor().shape(), Qt::WaitCursor);
    m_pRender->SetMainViewCursor(HmCursor_Move);
    EXPECT_EQ(m_pRender->cursor().shape(), Qt::SizeAllCursor);
    m_pRender->SetMainViewCursor(static_cast<EHmMouseCursor>(15));
    EXPECT_EQ(m_pRender->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlanViewTest, ThePaintedSheetLiesAtTheOriginOverItsHalo)
{
    SetImage(300, 200);
    m_pRender->SetPaintEnabled(true);
    m_pRender->SetViewOrigin(QPoint(50, 40));
    QImage shot = Shot();
    m_pRender->SetPaintEnabled(false);
    // With painting off (a project being replaced) the view shows the
    // surround alone, every pixel of it painted.
    const QImage surround = Shot();
    // The drawn plan is white inside its grid; the sheet's border is black,
    // the faint halo lies over the tiled surround, which shows beyond it.
    EXPECT_EQ(shot.pixel(50 + 125, 40 + 75), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(50 + 300, 40 + 75), qRgb(0, 0, 0));
    EXPECT_NE(shot.pixel(50 - 4, 40 + 75), surround.pixel(50 - 4, 40 + 75));
    EXPECT_EQ(shot.pixel(20, 20), surround.pixel(20, 20));
    EXPECT_EQ(qAlpha(surround.pixel(20, 20)), 255);
    EXPECT_NE(surround.pixel(50 + 125, 40 + 75), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(surround.pixel(50 + 125, 40 + 75)), 255);
}

TEST_F(PlanViewTest, ShiftTurnsTheWheelIntoAHorizontalScroll)
{
    auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        const QPointF at(100, 100);
        QWheelEvent event(at, m_pRender->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pRender, &event);
        return m_pRender->GetViewOrigin();
    };
    SetImage(2000, 1500);
    EXPECT_EQ(wheel(Qt::NoModifier), QPoint(0, -30));
    EXPECT_EQ(wheel(Qt::ShiftModifier), QPoint(-30, -30));

    SetImage(700, 1500);  // no horizontal bar: Shift scrolls nothing
    const QPoint before = m_pRender->GetViewOrigin();
    EXPECT_EQ(wheel(Qt::ShiftModifier), before);
}

TEST_F(PlanViewTest, TheMiddleButtonScrollerMovesAPixelPerTenPixelsOfOffset)
{
    SetImage(2000, 500);  // only the horizontal bar
    const int y = m_pRender->GetViewOrigin().y();  // centred
    m_pRender->SetViewOrigin(QPoint(-100, y));
    const QPoint anchor = m_pRender->mapToGlobal(QPoint(300, 200));
    m_pCore->m_nInterActionState = HmInterAction_Scroller;
    m_pCore->m_dPointerX = anchor.x();
    m_pCore->m_dPointerY = anchor.y();
    QCursor::setPos(anchor + QPoint(25, 40));
    if (QCursor::pos() != anchor + QPoint(25, 40))
        GTEST_SKIP() << "the platform cannot move the pointer";
    m_pRender->OnMouseScrollerTimer();
    // Two pixels for 25 to the right; the 40 down count nothing without a bar.
    EXPECT_EQ(m_pRender->GetViewOrigin(), QPoint(-102, y));
    QCursor::setPos(anchor + QPoint(-9, 0));
    m_pRender->OnMouseScrollerTimer();
    EXPECT_EQ(m_pRender->GetViewOrigin(), QPoint(-102, y));
    m_pCore->m_nInterActionState = HmInterAction_None;
}

TEST_F(PlanViewTest, TheCompiledInPicturesGiveTheCursorsAndTheBackground)
{
    // Naming the resources from the plan view keeps them in the program.
    ASSERT_TRUE(QFile::exists(":/icons/cur_rotate.png"));
    m_pRender->SetMainViewCursor(HmCursor_Rotate);
    EXPECT_EQ(m_pRender->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(m_pRender->cursor().hotSpot(), QPoint(11, 11));
    m_pRender->SetMainViewCursor(HmCursor_Drawing);
    EXPECT_EQ(m_pRender->cursor().hotSpot(), QPoint(6, 6));
    EXPECT_TRUE(m_Area.styleSheet().contains("BackTileBlue.png"));
}
