// The library panel on a real display, as a user furnishes the sample flat:
// search "sofa", drag the first sofa from the list onto a free spot of the
// living room, undo and redo it. A picture of the window with the sofa placed
// is kept for people to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>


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
    auto* list = panel->findChild<QListWidget*>("LibView");
    ASSERT_NE(list, nullptr);
    CHmAppCore* core = HM_GetCore();
    const int before = UsedObjects();

    // The first sofa found, dragged to a free spot of the living room,
    // (300, 130) cm.
    const int index = HmDragFromLibrary(window.Window(), "sofa", QString(), 300, 130);
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->count(), 0);
    QListWidgetItem* sofa = list->item(0);
    EXPECT_TRUE(sofa->text().contains("sofa", Qt::CaseInsensitive)) << sofa->text().toStdString();
    const int libraryIndex = sofa->data(Qt::UserRole).toInt();
    ASSERT_GE(index, 0);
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
}

} // namespace
