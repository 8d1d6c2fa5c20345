// The project properties command of the main window: the same-border button's
// arrow is drawn for the screen and, in a right-to-left layout, points the
// other way, toward the margins it copies to.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QToolButton>

#include "mainwindow/MainWindowTestSupport.h"
#include "project/ProjPropertiesDlg.h"

namespace
{
// The button's icon as the dialog of command 21 shows it.
QImage SameBorderIcon(CHmWindowUnderTest& window, const char* artefact)
{
    QImage icon;
    CHmModalAnswers answers;
    answers.Custom([&icon, artefact](QWidget* modal) {
        auto* dialog = qobject_cast<CHmProjPropertiesDlg*>(modal);
        if (!dialog)
            return false;
        QToolButton* button = dialog->findChild<QToolButton*>("BtnSameBorder");
        if (button)
            icon = button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        dialog->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + artefact);
        dialog->reject();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(21), -1);
    EXPECT_EQ(answers.Pending(), 0u);
    return icon;
}
} // namespace

TEST(ProjPropertiesWindow, TheSameBorderArrowIsScaledForTheScreenAndMirroredRightToLeft)
{
    CHmWindowUnderTest window;
    const QImage leftToRight = SameBorderIcon(window, "project-properties.png");
    ASSERT_FALSE(leftToRight.isNull());
    const double ratio = qApp->devicePixelRatio();
    EXPECT_EQ(leftToRight.width(), static_cast<int>(12 * ratio + 0.5)) << "12 pixels times the screen's ratio";
    ASSERT_NE(leftToRight, leftToRight.mirrored(true, false)) << "the arrow has a direction to mirror";

    qApp->setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = SameBorderIcon(window, "project-properties-right-to-left.png");
    qApp->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(rightToLeft, leftToRight.mirrored(true, false));
}
