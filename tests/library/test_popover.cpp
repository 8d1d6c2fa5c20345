// Dialogs shown as popovers: the bubble's arrow points to the side the anchor
// lies on (above first, then left, below, right), an anchor over the dialog
// gives no arrow, and a click on the cover beside the bubble rejects it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "mainwindow/MainWindowTestSupport.h"
#include "widgets/CustomWidgets.h"

namespace
{

// Size of the dialog, and with kA the depth of the strip along one edge that the arrow stands in.
// Test points 3 pixels from an edge therefore lie inside that strip.
constexpr int kW = 200;
constexpr int kH = 120;
constexpr int kA = 10;

// dx and dy give the anchor's position measured from the dialog's top left corner, so negative
// values lie above or to the left, and values beyond kW or kH to the right or below.
QRegion Bubble(int dx, int dy)
{
    return CHmMainWindow::PopoverBubbleRegion(kW, kH, dx, dy, kA);
}

TEST(PopoverBubble, TheArrowPointsToTheSideTheAnchorLiesOn)
{
    // In the first four rows both points lie in the same strip, 40 or 50 pixels apart, so only the
    // arrow can tell them apart. The last anchor, (-5, -5), is both above and to the left: the
    // strip is taken from the top, which cuts (100, 3) away, while (1, 60) on the left edge stays
    // in the bubble.
    const struct
    {
        const char* side;
        int dx, dy;
        QPoint tip;      // inside the bubble on the window's edge
        QPoint cutAway;  // on the arrow's side, outside the arrow
    } cases[] = {
        {"above", 100, -30, {100, 3}, {150, 3}},
        {"left", -30, 60, {3, 60}, {3, 100}},
        {"below", 100, kH + 30, {100, kH - 3}, {150, kH - 3}},
        {"right", kW + 30, 60, {kW - 3, 60}, {kW - 3, 100}},
        {"above and left: above wins, the left edge stays", -5, -5, {1, kH / 2}, {100, 3}},
    };
    for (const auto& c : cases)
    {
        const QRegion region = Bubble(c.dx, c.dy);
        EXPECT_TRUE(region.contains(c.tip)) << c.side;
        EXPECT_FALSE(region.contains(c.cutAway)) << c.side;
        EXPECT_TRUE(region.contains(QPoint(kW / 2, kH / 2))) << c.side;
    }
}

TEST(PopoverBubble, AnAnchorOverTheDialogGivesTheRoundedBodyWithoutArrow)
{
    const QRegion region = Bubble(kW / 2, kH / 2);
    // The body fills the whole dialog, as no strip is given up for an arrow.
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, kW, kH));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(kW - 1, kH - 1)));
    // The rounding has ended kA pixels along the top edge, so this point is inside although the
    // corner isn't.
    EXPECT_TRUE(region.contains(QPoint(kA, 1)));
    EXPECT_TRUE(region.contains(QPoint(1, kH / 2)));
}

class Popover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWindow = std::make_unique<CHmWindowUnderTest>();
        (*m_pWindow)->resize(900, 700);
        (*m_pWindow)->show();
        // Lets the resize and show take effect before a test uses the window's geometry.
        QApplication::processEvents();
    }
    void TearDown() override { m_pWindow.reset(); }
    CHmMainWindow* Window() const { return m_pWindow->Window(); }

    std::unique_ptr<CHmWindowUnderTest> m_pWindow;
};

TEST_F(Popover, WithoutAnchorItIsABorderlessThemedRectangleThatAClickBesideRejects)
{
    QDialog dialog(Window());
    dialog.resize(kW, kH);
    bool coverSeen = false;
    // ShowDialogAsPopover returns only when the dialog is finished, so the checks are queued
    // beforehand and run while it is open. Capturing locals by reference works because they
    // outlive that call.
    QTimer::singleShot(0, [&]() {
        // The cover is recognised by filling the whole window, since other labels of this type may
        // be direct children too.
        for (CHmClickableLabel* cover : Window()->findChildren<CHmClickableLabel*>(Qt::FindDirectChildrenOnly))
            if (cover->geometry() == QRect(0, 0, Window()->width(), Window()->height()) && cover->isVisible())
            {
                coverSeen = true;
                EXPECT_TRUE(dialog.mask().isEmpty());
                EXPECT_EQ(dialog.windowFlags(), Qt::Popup | Qt::FramelessWindowHint);
                Q_EMIT cover->clicked();
                return;
            }
        // Reached only if no cover was found. It closes the dialog so that the test fails on its
        // result instead of hanging.
        dialog.accept();
    });
    EXPECT_EQ(Window()->ShowDialogAsPopover(&dialog, nullptr), QDialog::Rejected);
    EXPECT_TRUE(coverSeen);
    EXPECT_EQ(dialog.styleSheet(), "QDialog { background: rgb(250,250,250); }");
    // An object given to deleteLater lives on until its DeferredDelete event is handled. No event
    // loop runs here, so these events are sent by hand before the covers are counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int covers = 0;
    for (CHmClickableLabel* cover : Window()->findChildren<CHmClickableLabel*>(Qt::FindDirectChildrenOnly))
        covers += cover->geometry() == QRect(0, 0, Window()->width(), Window()->height()) ? 1 : 0;
    EXPECT_EQ(covers, 0) << "the cover goes with the popover";
}

TEST_F(Popover, InTheDarkThemeTheBubbleTakesTheDarkBase)
{
    Window()->m_bGuiDarkMode = true;
    QDialog dialog(Window());
    dialog.resize(kW, kH);
    // Queued first, as the next call blocks until the dialog closes.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(Window()->ShowDialogAsPopover(&dialog, nullptr), QDialog::Accepted);
    EXPECT_EQ(dialog.styleSheet(), "QDialog { background: rgb(35,35,35); }");
    Window()->m_bGuiDarkMode = false;
}

TEST_F(Popover, ABubbleBelowItsButtonShowsItsArrowAtTheTop)
{
    auto* button = new QToolButton(Window());
    button->setText("Add");
    button->setGeometry(300, 40, 40, 30);
    button->show();
    QDialog dialog(Window());
    auto* layout = new QVBoxLayout(&dialog);
    // Keeps the content out of the strip at the top that the arrow uses.
    layout->setContentsMargins(0, kA, 0, 0);
    layout->addWidget(new QLabel("Popover content\nsecond line", &dialog));
    dialog.resize(kW, kH);
    const QPoint below = button->mapToGlobal(QPoint(button->width() / 2, button->height() - 1));
    // In window coordinates the button's bottom centre is (320, 69), so the dialog starts at (220,
    // 69). The button's centre is higher than that and 100 pixels to the right of the dialog's
    // left edge, which puts the arrow at the top, in the middle.
    dialog.move(below.x() - kW / 2, below.y());
    QImage shot;
    QRegion mask;
    QTimer::singleShot(0, [&]() {
        // Mask and picture are taken while the dialog is still open and kept for the checks after
        // it.
        mask = dialog.mask();
        shot = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        dialog.accept();
    });
    EXPECT_EQ(Window()->ShowDialogAsPopover(&dialog, button), QDialog::Accepted);
    ASSERT_FALSE(mask.isEmpty());
    // The anchor's centre lies above the middle of the dialog's top edge.
    const int dx = kW / 2;
    EXPECT_TRUE(mask.contains(QPoint(dx, 3)));
    // 30 pixels beside the tip, at the same height: past the arrow, so cut away.
    EXPECT_FALSE(mask.contains(QPoint(dx + 3 * kA, 3)));
    EXPECT_FALSE(mask.contains(QPoint(0, kH - 1)));  // a rounded corner
    // What the user sees: the grab cut to the bubble.
    QImage seen(shot.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the clipped drawing; whatever
    // the mask leaves out stays at alpha 0.
    seen.fill(Qt::transparent);
    {
        QPainter painter(&seen);
        painter.setClipRegion(mask);
        painter.drawImage(0, 0, shot);
    }
    EXPECT_EQ(qAlpha(seen.pixel(dx, 3)), 255);
    EXPECT_EQ(qAlpha(seen.pixel(dx + 3 * kA, 3)), 0);
    // QImage::save doesn't create missing folders.
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    seen.save(QString(VELLOMAR_ARTEFACTS) + "/popover-arrow-top.png");
}

} // namespace
