// The edit keys as a person presses them on a real display under a window
// manager, in the window at its default size and zoom on the sample flat: a
// piece of furniture dragged and undone with Ctrl+Z comes back with Ctrl+Y
// (and the platform's own Ctrl+Shift+Z), and a selection goes with Ctrl+D
// (and Ctrl+Shift+A). The Edit menu shows Ctrl+Y and Ctrl+D; a picture of it
// open is kept.

#include <gtest/gtest.h>

#include <QDir>
#include <QMenuBar>
#include <QScreen>

#include "mainwindow/OnScreenTestSupport.h"
#include "support/WaitFor.h"

namespace
{
constexpr int kRedo = 19;
constexpr int kDeselect = 97;

void Press(CHmMainWindow* window, const QKeySequence& key)
{
    const QKeyCombination combination = key[0];
    QTest::keyClick(window->windowHandle(), combination.key(), combination.keyboardModifiers());
    QTest::qWait(50);
}
} // namespace

class EditKeysOnScreen : public CHmDefaultWindowOnScreen
{
};

TEST_F(EditKeysOnScreen, RedoAndDeselectAnswerTheKeysTheMenusShow)
{
    CHmMainWindow* main = Main();
    CHmAppCore* core = Core();
    CHmMainToolbar* bar = main->GetMainToolbar();
    ASSERT_NE(bar->FindAction(kRedo), nullptr);
    ASSERT_NE(bar->FindAction(kDeselect), nullptr);
    EXPECT_EQ(bar->FindAction(kRedo)->shortcut().toString().toStdString(), "Ctrl+Y");
    EXPECT_EQ(bar->FindAction(kDeselect)->shortcut().toString().toStdString(), "Ctrl+D");

    const int index = HmFindFurniture();
    ASSERT_GE(index, 0);
    const auto position = [&] {
        const CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(index);
        return part ? CHmDPoint(part->m_dPosX, part->m_dPosY) : CHmDPoint(-1e9, -1e9);
    };
    const CHmDPoint start = position();
    QWidget* plan = main->GetPlanWidget();
    const QPoint from = HmObjectCentre(main, index);
    HmDragOnPlan(plan, from, from + QPoint(40, 30));
    const CHmDPoint moved = position();
    ASSERT_GT(moved.x, start.x);
    ASSERT_GT(moved.y, start.y);

    const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
    for (const QKeySequence& redo : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
    {
        Press(main, undo);
        EXPECT_TRUE(position() == start) << "undo before " << redo.toString().toStdString();
        Press(main, redo);
        EXPECT_TRUE(position() == moved) << redo.toString().toStdString() << " does not redo";
    }

    for (const QKeySequence& deselect :
         {QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)})
    {
        HmClickAt(plan, HmObjectCentre(main, index));
        ASSERT_EQ(core->GetSelCount(), 1) << deselect.toString().toStdString();
        Press(main, deselect);
        EXPECT_EQ(core->GetSelCount(), 0) << deselect.toString().toStdString() << " does not deselect";
    }

    // The Edit menu, open as a person sees it, names the keys.
    {
        bool shown = false;
        QTimer::singleShot(300, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = true;
            QDir().mkpath(VELLOMAR_ARTEFACTS);
            EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString(VELLOMAR_ARTEFACTS) +
                                                                             "/edit-menu-keys.png"));
            menu->close();
        });
        QMenuBar* menuBar = main->menuBar();
        QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier,
                          menuBar->actionGeometry(main->m_pMenuEdit->menuAction()).center());
        EXPECT_TRUE(HmWaitFor([&] { return shown; }, 3000));
    }
}
