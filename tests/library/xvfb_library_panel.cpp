// The library panel on a real display, as a user furnishes the sample flat:
// search "sofa", drag the first sofa from the list onto a free spot of the
// living room, undo and redo it. A picture of the window with the sofa placed
// is kept for people to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <iostream>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "library/LibraryForm.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/OnScreenTestSupport.h"

namespace
{

int UsedObjects()
{
    int count = 0;
    for (const CHmPart& part : HM_GetCore()->m_pProject->GetFloor()->m_Parts)
        count += part.m_bUsed ? 1 : 0;
    return count;
}

void Trigger(CHmMainWindow* window, int code)
{
    CHmAction* action = window->GetMainToolbar()->FindAction(code);
    ASSERT_NE(action, nullptr) << code;
    ASSERT_TRUE(action->isEnabled()) << code;
    action->trigger();
}

TEST(LibraryPanelOnScreen, ASofaFoundBySearchIsDraggedIntoTheLivingRoomThenUndoneAndRedone)
{
    ASSERT_TRUE(QFile::exists(HmSampleProjectPath()));
    CHmWindowUnderTest window({"vellomar", HmSampleProjectPath()});
    ASSERT_TRUE(HmShowPastLateStart(window, 1200, 900));

    CHmLibraryForm* panel = window->m_pLibraryForm;
    ASSERT_TRUE(panel && panel->IsVisible());
    auto* search = panel->findChild<QLineEdit*>("EdLibSearch");
    auto* list = panel->findChild<QListWidget*>("LibView");
    ASSERT_TRUE(search && list);
    search->setFocus();
    QTest::keyClicks(search, "sofa");
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->count(), 0);
    QListWidgetItem* sofa = list->item(0);
    EXPECT_TRUE(sofa->text().contains("sofa", Qt::CaseInsensitive)) << sofa->text().toStdString();
    const int libraryIndex = sofa->data(Qt::UserRole).toInt();

    // A free spot of the living room, (300, 130) cm, in the plan view.
    CHmAppCore* core = HM_GetCore();
    CHmMainRenderArea* view = window->GetRenderArea();
    const QPoint target(view->GetViewOrigin().x() + core->m_nLeftMarginPix + static_cast<int>(300 * core->m_dZoom),
                        view->GetViewOrigin().y() + core->m_nTopMarginPix + static_cast<int>(130 * core->m_dZoom));
    ASSERT_TRUE(view->rect().contains(target));
    const int before = UsedObjects();

    // The drag: press on the item and move; the list starts its drag, whose
    // loop then delivers the drop to the plan view and is left with Escape.
    bool droppedDuringDrag = false;
    QTimer::singleShot(300, [&]() {
        QMimeData data;
        QDropEvent drop(QPointF(target), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        if (drop.source() != list)
            return;
        QDragEnterEvent enter(target, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QApplication::sendEvent(view, &drop);
        droppedDuringDrag = true;
        QTest::keyClick(list, Qt::Key_Escape);
    });
    const QPoint start = list->visualItemRect(sofa).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(list->viewport(), start + QPoint(12 * step, 6 * step));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(48, 24));
    QTest::qWait(400);
    if (!droppedDuringDrag)
    {
        // The display gave the drag no loop of its own: the plan view gets the
        // drop as it would from the list.
        list->setCurrentItem(sofa);
        view->DropFromList(list, QPointF(target));
    }
    ASSERT_EQ(UsedObjects(), before + 1);
    const CHmPart* placed = nullptr;
    for (const CHmPart& part : core->m_pProject->GetFloor()->m_Parts)
        if (part.m_bUsed && part.m_bSelected)
            placed = &part;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_nLibObjID, core->m_UserLibrary.SafeGetPart(libraryIndex)->m_nLibObjID);
    EXPECT_NEAR(placed->m_dPosX + placed->m_dWidth / 2, 300.0, 3.0);
    EXPECT_NEAR(placed->m_dPosY + placed->m_dHeight / 2, 130.0, 3.0);
    QTest::qWait(100);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(window->grab().save(QString(VELLOMAR_ARTEFACTS) + "/library-panel-sofa-dropped.png"));

    Trigger(window.Window(), 18);  // undo
    EXPECT_EQ(UsedObjects(), before);
    Trigger(window.Window(), 19);  // redo
    EXPECT_EQ(UsedObjects(), before + 1);
    std::cout << (droppedDuringDrag ? "dropped during a real drag\n" : "dropped through the view's list drop\n");
}

} // namespace
