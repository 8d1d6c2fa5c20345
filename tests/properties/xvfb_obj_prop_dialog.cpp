// The object properties dialog as a person reaches it on the real window:
// a double click on the sample's sofa opens it, a new width and OK change
// the plan, and undo takes the change back.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include "document/Floor.h"
#include "foundation/CommandCodes.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "properties/ObjPropDialog.h"
#include "support/WaitFor.h"

namespace
{
CHmString SamplePath()
{
    return CHmString(VELLOMAR_TEST_DATA) + "/../../resources/samples/Sample.vep";
}

// Gives the slot number of the first used part with this caption, or -1. Slots can be empty, hence
// the null check before the part is read.
int FindByCaption(const char* caption)
{
    CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
    for (int i = 0; i < floor->m_nPartCount; ++i)
        if (const CHmPart* part = floor->SafeGetPart(i); part && part->m_bUsed && part->m_sCaption == caption)
            return i;
    return -1;
}

void Send(QWidget* plan, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    // The left button is the cause of each event, while buttons is the state after it: LeftButton
    // for a press, NoButton for a release. sendEvent delivers before it returns, so the event can
    // live on the stack.
    QMouseEvent event(type, at, plan->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(plan, &event);
}
} // namespace

TEST(ObjectPropertiesOnScreen, DoubleClickingTheSofaChangingItsWidthAndOkChangesThePlanAndUndoRestoresIt)
{
    ASSERT_TRUE(QFile::exists(QString(SamplePath())));
    CHmWindowUnderTest window({"vellomar", QString(SamplePath())});
    CHmMainWindow* main = window.Window();
    main->resize(1200, 800);
    main->show();
    // windowHandle is null until the native window exists, so it is tested before isExposed.
    ASSERT_TRUE(HmWaitFor([main] { return main->windowHandle() && main->windowHandle()->isExposed(); }, 5000));
    HmWait(500); // the late start runs 200 ms after the first show
    main->ZoomToBestFit();
    HmWait(200);

    const int sofa = FindByCaption("Three-seat sofa");
    ASSERT_GE(sofa, 0);
    // Pins the starting width in the sample, which the undo check at the end expects back.
    ASSERT_DOUBLE_EQ(HM_GetCore()->m_pProject->GetFloor()->SafeGetPart(sofa)->m_dWidth, 210.0);
    QWidget* plan = main->GetPlanWidget();
    // Grabbed after the zoom has settled, so that a later difference comes from the edit and not
    // from the view.
    const QImage before = plan->grab().toImage();

    CHmModalAnswers answers;
    bool sawDialog = false;
    answers.Custom([&sawDialog](QWidget* modal) {
        auto* dialog = qobject_cast<CHmObjPropDialog*>(modal);
        if (!dialog)
            return false;
        sawDialog = true;
        dialog->Ui()->EdWidth->setText("150");
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        dialog->grab().save(QString(VELLOMAR_ARTEFACTS) + "/object-properties-sofa-on-screen.png");
        dialog->Ui()->buttonBox->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // Armed before the clicks: sendEvent runs the plan's handlers on the spot, and a modal dialog
    // opened there would have nobody to answer it.
    answers.Arm();

    // Worked out only now, because zooming moves the sofa's place on the widget.
    const QPoint at = HmObjectCentre(main, sofa);
    // Follows the sequence Qt gives for a real double click: press, release, double click in place
    // of the second press, release.
    Send(plan, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(plan, QEvent::MouseButtonRelease, at, Qt::NoButton);
    Send(plan, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Send(plan, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // The answer leaves the queue once the dialog has been dealt with, so an empty queue ends the
    // wait; after 5 seconds the test stops here.
    ASSERT_TRUE(HmWaitFor([&answers] { return answers.Pending() == 0; }, 5000)) << "the dialog did not open";
    EXPECT_TRUE(sawDialog);
    HmWait(200);

    CHmAppCore* core = HM_GetCore();
    EXPECT_DOUBLE_EQ(core->m_pProject->GetFloor()->SafeGetPart(sofa)->m_dWidth, 150.0);
    const QImage after = plan->grab().toImage();
    EXPECT_NE(before, after) << "the plan shows the narrower sofa";
    after.save(QString(VELLOMAR_ARTEFACTS) + "/object-properties-sofa-plan-after.png");

    ASSERT_TRUE(core->CanUndo());
    core->DoMainToolbarButtonAction(HmCmd_Undo);
    HmWait(100);
    // Looked up again by slot, as undo may have replaced the part.
    EXPECT_DOUBLE_EQ(core->m_pProject->GetFloor()->SafeGetPart(sofa)->m_dWidth, 210.0);
}
