// A drag of an object that a person interrupts with another button or a key
// before letting go, on a real display with a window manager and the window
// at its default size and zoom: the events come through the X server, as a
// hand's do.

#include <QDialog>
#include <QScreen>
#include <QTimer>

#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "mainwindow/PlanRedrawSupport.h"
#include "mainwindow/UserSessionSupport.h"
#include "support/WaitFor.h"

namespace
{
// Two objects of the sample flat that a click at their centre finds, well
// apart, wholly in the view, that move freely with the pointer.
std::pair<int, int> TwoObjectsToClick(CHmMainWindow* window)
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = core->m_pProject->GetFloor();
    QWidget* plan = window->GetPlanWidget();
    std::vector<int> found;
    for (int i = 0; i < floor->m_nPartCount; ++i)
    {
        CHmPart* part = floor->SafeGetPart(i);
        // An object that snaps to walls follows its wall, not the pointer.
        if (!part || !part->m_bUsed || part->m_nLocked != 0 || part->m_bSnapToWall)
            continue;
        const QPoint centre = Centre(window, part) - window->GetViewOrigin();
        if (!plan->rect().adjusted(80, 80, -80, -80).contains(centre + window->GetViewOrigin()))
            continue;
        if (core->FindPartFromPoint(centre.x() - core->m_nLeftMarginPix, centre.y() - core->m_nTopMarginPix,
                                    HmEvent_Mouse, false) != i)
            continue;
        for (int other : found)
            if ((Centre(window, floor->SafeGetPart(other)) - Centre(window, part)).manhattanLength() > 200)
                return {other, i};
        found.push_back(i);
    }
    return {-1, -1};
}
// Closes every popup menu and modal window that comes up, and says which
// came: a test that waits in its own code cannot answer them.
class CPopupWatch
{
public:
    CPopupWatch()
    {
        m_Timer.setInterval(50);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget())
            {
                m_Seen << QString("a menu");
                popup->close();
            }
            else if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            {
                m_Seen << QString("\"%1\"").arg(modal->windowTitle());
                modal->reject();
            }
        });
        m_Timer.start();
    }
    QString Seen() const { return m_Seen.join(", "); }

private:
    QTimer m_Timer;
    QStringList m_Seen;
};
} // namespace

class PlanDragInterruptionsOnScreen : public testing::TestWithParam<const char*>
{
};

TEST_P(PlanDragInterruptionsOnScreen, TheDragEndsAtItsReleaseAndTheNextClickSelects)
{
    const QString interruption = QString::fromLatin1(GetParam());
    CHmWindowManager manager;
    if (!manager.Started())
        GTEST_SKIP() << "no window manager: openbox is not installed";
    CHmXInput x;
    ASSERT_TRUE(x.IsReady()) << "no X test extension";
    CHmWindowUnderTest window;
    CHmMainWindow* main = window.Window();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ASSERT_TRUE(HmWaitFor([&] { return main->IsLateStartDone(); }, 10000));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 5000));
    HmWait(300);
    CHmAppCore* core = window.Core();
    const auto [a, b] = TwoObjectsToClick(main);
    ASSERT_GE(b, 0) << "the sample flat has no two objects to click";
    QWidget* plan = main->GetPlanWidget();
    CHmFloor* floor = core->m_pProject->GetFloor();
    const CHmDPoint start(floor->SafeGetPart(a)->m_dPosX, floor->SafeGetPart(a)->m_dPosY);
    const QPoint from = plan->mapToGlobal(Centre(main, floor->SafeGetPart(a)));
    const QPoint other = plan->mapToGlobal(Centre(main, floor->SafeGetPart(b)));
    const auto dragTo = [&](int first, int last) {
        for (int step = first; step <= last; ++step)
        {
            x.Move(from.x() + 5 * step, from.y() + 3 * step);
            HmWait(30);
        }
    };

    CPopupWatch watch;
    x.Move(from.x(), from.y());
    HmWait(100);
    x.Button(1, true);
    dragTo(1, 8);
    ASSERT_EQ(core->m_nDraggedPart, a) << "the drag did not start";
    if (interruption == "right click")
    {
        x.Button(3, true);
        HmWait(50);
        x.Button(3, false);
    }
    else
        x.Key(0xffc5); // F8
    HmWait(300);
    dragTo(9, 12);
    x.Button(1, false);
    HmWait(300);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    const QString name = QString(interruption).replace(' ', '-');
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(VELLOMAR_ARTEFACTS) + "/drag-interrupted-by-" +
                                                          name + ".png");
    EXPECT_TRUE(watch.Seen().isEmpty()) << watch.Seen().toStdString() << " " << "came up in the middle of the drag";
    EXPECT_EQ(core->m_nDraggedPart, -1);
    if (interruption == "F8")
    {
        ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
        EXPECT_FALSE(core->m_pWallEditor->IsModified(nullptr)) << "the wall editor starts with a change no one made";
        // Escape leaves the untouched editor without a question.
        x.Key(0xff1b);
        HmWait(300);
        EXPECT_TRUE(watch.Seen().isEmpty()) << watch.Seen().toStdString() << " " << "Escape asked";
        EXPECT_FALSE(core->IsEditorActive(HmEditor_Wall));
    }
    else
    {
        // The object went on with the pointer to the release.
        const double zoom = core->m_dZoom;
        EXPECT_NEAR(floor->SafeGetPart(a)->m_dPosX - start.x, 60 / zoom, 3 / zoom + 1);
        EXPECT_NEAR(floor->SafeGetPart(a)->m_dPosY - start.y, 36 / zoom, 3 / zoom + 1);
    }
    x.Click(other.x(), other.y());
    HmWait(300);
    EXPECT_EQ(core->GetFirstSelected(), b) << "the click after the drag was lost";
    EXPECT_TRUE(watch.Seen().isEmpty()) << watch.Seen().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Interruptions, PlanDragInterruptionsOnScreen, testing::Values("right click", "F8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == 'F' ? "F8" : "RightClick");
                         });
