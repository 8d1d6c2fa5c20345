// The window on a real display with its panels docked: the layers, comments
// and align panels stand beside the plan without covering it, each one shows
// what it should (the floor's layers, the project's comments, the align
// commands), and a picture of the window is kept for people to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QDockWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

#include "document/Floor.h"
#include "mainwindow/AlignPanel.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "support/WaitFor.h"

namespace
{

QRect InWindow(QWidget* widget, QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

TEST(PanelsOnScreen, TheLayersCommentsAndAlignPanelsStandDockedBesideThePlan)
{
    ASSERT_TRUE(QFile::exists(HmSampleProjectPath()));
    CHmWindowUnderTest window({"vellomar", HmSampleProjectPath()});
    ASSERT_TRUE(HmShowPastLateStart(window, 1200, 900));
    // A first start gives the window most of the screen once it is up, and
    // the screen is the platform's: on the offscreen one (a test run without
    // a display) that leaves the plan little room beside the panels. The
    // panels are looked at in a window of the size asked for.
    const QSize wanted(1200, 900);
    window->resize(wanted);
    EXPECT_TRUE(HmWaitFor([&] { return window->size() == wanted; }, 5000)) << window->width() << "x" << window->height();

    CHmFloor* floor = window.Project()->GetFloor();
    if (floor->m_Layers.GetLayerCount() < 2)
        floor->m_Layers.AddLayer("Furniture");
    window.Project()->m_sComments = "Measure the hall again\r\nbefore ordering the wardrobe.";
    g_pAppHelper->UpdateCommentsView();
    g_pAppHelper->RefillLayersList();
    window->m_pLayersForm->ShowDocker(true);
    window->m_pCommentsForm->ShowDocker(true);
    window->m_pAlignToolForm->ShowDocker(true);
    QTest::qWait(300);

    QWidget* plan = window->GetPlanWidget();
    const QRect planArea = InWindow(plan, window.Window());
    const QRect inside = window->rect();
    for (QWidget* panel : {static_cast<QWidget*>(window->m_pLayersForm), static_cast<QWidget*>(window->m_pCommentsForm),
                           static_cast<QWidget*>(window->m_pAlignToolForm)})
    {
        auto* dock = qobject_cast<QDockWidget*>(panel->parentWidget());
        ASSERT_NE(dock, nullptr) << panel->objectName().toStdString();
        EXPECT_TRUE(dock->isVisible()) << panel->objectName().toStdString();
        EXPECT_FALSE(dock->isFloating());
        EXPECT_EQ(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        const QRect area = InWindow(dock, window.Window());
        EXPECT_TRUE(inside.contains(area)) << panel->objectName().toStdString();
        EXPECT_FALSE(area.intersects(planArea)) << panel->objectName().toStdString();
        EXPECT_GT(area.width(), 100);
        EXPECT_GT(area.height(), 40);
    }
    EXPECT_GT(planArea.width(), 400);
    EXPECT_FALSE(window->m_pAttachForm->parentWidget()->isVisible());

    QListWidget* layers = window->m_pLayersForm->GetList();
    ASSERT_EQ(layers->count(), floor->m_Layers.GetLayerCount());
    EXPECT_EQ(layers->item(0)->text(), QString(floor->m_Layers.GetLocalizedLayerName(layers->count() - 1)));
    EXPECT_EQ(window->m_pCommentsForm->GetEditor()->toPlainText(),
              "Measure the hall again\nbefore ordering the wardrobe.");
    EXPECT_EQ(window->m_pAlignToolForm->GetUpperToolbar()->actions().size(), 11);
    EXPECT_FALSE(window.Project()->IsModified());

    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(shot.save(QString(VELLOMAR_ARTEFACTS) + "/main-window-panels.png"));
}

}  // namespace
