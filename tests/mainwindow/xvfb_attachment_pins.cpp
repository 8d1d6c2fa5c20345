// Pinning attachments on a real display under a window manager, in the
// window at its default size and zoom: two photos added with the attachment
// editor's + button (which comes back up each time), then the first one's
// thumbnail dragged from the list onto the plan with the pointer held, as a
// hand does. The pin lands where the pointer let go and the list keeps both
// attachments, the pinned one still selectable. The screen is kept as a
// picture.

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

#include "document/Attachments.h"
#include "editors/AttachmentEditor.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "support/WaitFor.h"

namespace
{
constexpr int kAddAttachment = 51;

QString Photo(const QTemporaryDir& dir, const char* name, QColor colour)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "JPG"));
    return path;
}

// The button a toolbar of the window shows for the command, or null.
QToolButton* ToolbarButton(CHmMainWindow* window, int code)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (auto* own = dynamic_cast<CHmAction*>(action); own && own->GetCode() == code && own->isVisible())
                if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                    button && button->isVisible())
                    return button;
    return nullptr;
}
} // namespace

class AttachmentPinsOnScreen : public CHmDefaultWindowOnScreen
{
};

TEST_F(AttachmentPinsOnScreen, AThumbnailDraggedOntoThePlanPinsItsAttachmentAndStaysInTheList)
{
    QTemporaryDir dir;
    CHmMainWindow* main = Main();
    CHmAppCore* core = Core();
    main->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(13), -1);
    ASSERT_TRUE(HmWaitFor([&] { return core->IsEditorActive(HmEditor_Attachment); }, 5000));
    CHmAttachForm* panel = main->m_pAttachForm;
    ASSERT_NE(panel, nullptr);
    QListWidget* list = panel->GetList();
    ASSERT_TRUE(HmWaitFor([&] { return list->isVisible(); }, 2000));

    // Two photos, each through the + button and the file dialog.
    QToolButton* add = nullptr;
    ASSERT_TRUE(HmWaitFor([&] { return (add = ToolbarButton(main, kAddAttachment)) != nullptr; }, 2000))
        << "no + button on the toolbars";
    for (const QString& photo : {Photo(dir, "hall.jpg", QColor(200, 40, 30)), Photo(dir, "bath.jpg", QColor(30, 90, 200))})
    {
        CHmModalAnswers answers;
        answers.File(photo);
        answers.Arm();
        QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
        HmWait(100);
        EXPECT_FALSE(add->isDown()) << photo.toStdString();
        EXPECT_FALSE(add->isChecked()) << "the + button stays pressed after " << photo.toStdString();
    }
    CHmAttachments& attachments = core->m_pProject->m_Attachments;
    ASSERT_EQ(attachments.m_Items.size(), 2u);
    ASSERT_EQ(list->count(), 2);

    // The first thumbnail, selected and dragged onto the plan.
    QListWidgetItem* first = list->item(0);
    const QPoint grip = list->visualItemRect(first).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, grip);
    HmWait(50);
    ASSERT_EQ(core->m_pAttachmentEditor->m_nSelectedItem, 0);
    CHmMainRenderArea* view = main->GetRenderArea();
    QWidget* plan = main->GetPlanWidget();
    const QRect shown = plan->visibleRegion().boundingRect();
    const QPoint target = shown.center() + QPoint(shown.width() / 8, shown.height() / 8);
    // The list's drag runs a loop of its own, in which the pointer goes on
    // to the plan and lets go there.
    bool dragLoop = false;
    QTimer::singleShot(200, [&] {
        dragLoop = true;
        const QPoint from = view->mapFromGlobal(list->viewport()->mapToGlobal(grip));
        for (int step = 1; step <= 10; ++step)
        {
            HmMoveTo(view, from + (target - from) * step / 10, Qt::LeftButton);
            QTest::qWait(30);
        }
        QTest::qWait(100);
        QMouseEvent release(QEvent::MouseButtonRelease, target, view->mapToGlobal(target), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    });
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, grip);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(list->viewport(), grip + QPoint(8 * step, 4 * step));
    HmWaitFor([&] { return dragLoop; }, 2000);
    HmWait(300);
    ASSERT_TRUE(dragLoop) << "the list started no drag";

    // Pinned where the pointer let go, on this floor.
    const CHmAttachments::CHmAttachItem& pinned = attachments.m_Items[0];
    const QPoint planPixel = target - main->GetViewOrigin();
    const double zoom = core->m_dZoom;
    EXPECT_NEAR(pinned.m_Position.x, (planPixel.x() - core->m_nLeftMarginPix) / zoom, 1.0 / zoom + 1e-6);
    EXPECT_NEAR(pinned.m_Position.y, (planPixel.y() - core->m_nTopMarginPix) / zoom, 1.0 / zoom + 1e-6);
    EXPECT_EQ(pinned.m_nFloor, core->m_pProject->m_nCurrentFloor);
    // The list keeps both, and the pinned one is still there to select.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(attachments.m_Items.size(), 2u);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->item(row)->data(Qt::UserRole).toInt(), row);
    list->clearSelection();
    HmWait(20);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    HmWait(50);
    EXPECT_EQ(core->m_pAttachmentEditor->m_nSelectedItem, 0);

    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString(VELLOMAR_ARTEFACTS) +
                                                                     "/attachment-pinned.png"));
    plan->setFocus();
}
