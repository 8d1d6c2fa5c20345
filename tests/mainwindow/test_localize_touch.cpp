// The hint labels of the button hints overlay and the interaction bar. The
// hints are painted, so the cases look at where the label colour lands: a
// label beside each shown button with a text, slanting down to the right of
// its button before the spacer and ending left of it after the spacer, and
// none for hidden buttons or buttons without any text.

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{

const QColor kLabel(255, 255, 220);

// Label-coloured pixels left and right of a point, within 250 pixels of it.
struct SSides
{
    int left = 0;
    int right = 0;
};

SSides LabelPixelsAround(const QImage& image, const QPoint& at)
{
    SSides sides;
    for (int y = std::max(0, at.y() - 80); y < std::min(image.height(), at.y() + 120); ++y)
        for (int x = std::max(0, at.x() - 250); x < std::min(image.width(), at.x() + 250); ++x)
            if (image.pixelColor(x, y) == kLabel)
                (x < at.x() ? sides.left : sides.right) += 1;
    return sides;
}

class ButtonHints : public testing::Test
{
protected:
    ButtonHints()
    {
        m_Window->resize(900, 600);
        m_pBar = new QToolBar(m_Window.Window());
        m_Window->addToolBar(Qt::BottomToolBarArea, m_pBar);
    }
    QAction* AddButton(const QString& tip)
    {
        QAction* action = m_pBar->addAction(tip.isEmpty() ? QString() : "x");
        action->setToolTip(tip);
        action->setText(QString());
        action->setToolTip(tip);
        return action;
    }
    void AddSpacer()
    {
        auto* spacer = new QWidget(m_pBar);
        spacer->setObjectName("Spacer");
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_pBar->addWidget(spacer);
    }
    QImage Hints()
    {
        m_Window->show();
        QApplication::processEvents();
        QImage image(m_Window->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_Window->DrawToolbarButtonHints(&painter, m_pBar);
        return image;
    }
    QPoint Centre(QAction* action)
    {
        QWidget* button = m_pBar->widgetForAction(action);
        return button->mapTo(m_Window.Window(), button->rect().center());
    }

    CHmWindowUnderTest m_Window;
    QToolBar* m_pBar = nullptr;  // owned by the window
};

TEST_F(ButtonHints, BeforeTheSpacerLabelsStartRightOfTheirButtonAndAfterItTheyEndLeftOfIt)
{
    QAction* first = AddButton("Open the project");
    AddSpacer();
    QAction* last = AddButton("Help for this");
    const QImage image = Hints();

    ASSERT_GT(Centre(last).x() - Centre(first).x(), 500);  // the spacer keeps them apart
    const SSides before = LabelPixelsAround(image, Centre(first));
    EXPECT_GT(before.right, 100);
    EXPECT_EQ(before.left, 0);
    const SSides after = LabelPixelsAround(image, Centre(last));
    EXPECT_GT(after.left, 100);
    EXPECT_EQ(after.right, 0);
}

TEST_F(ButtonHints, HiddenButtonsAndButtonsWithoutAnyTextGetNoLabel)
{
    QAction* hidden = AddButton("Hidden one");
    AddButton(QString());
    hidden->setVisible(false);
    const QImage image = Hints();
    int label = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            label += image.pixelColor(x, y) == kLabel ? 1 : 0;
    EXPECT_EQ(label, 0);
}

TEST(InteractionBar, ShowsOnceCentredNearTheTopAndDisablesTheMainToolbar)
{
    CHmWindowUnderTest window;
    window->resize(900, 600);
    window->show();
    window->ShowInteractionView("Tap the end point");
    auto* bar = qobject_cast<QDialog*>(window->m_pInteractionView);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(window->GetMainToolbar()->isEnabled());
    EXPECT_EQ(bar->findChild<QPushButton*>()->text(), "Finish");
    EXPECT_EQ(bar->y(), window->y() + 20);

    // A second request only shows the same bar again.
    window->ShowInteractionView("Another text");
    EXPECT_EQ(window->m_pInteractionView, bar);

    // On this desktop the callback takes the bar away again.
    g_pAppHelper->ShowInterActionView(true, "x");
    EXPECT_EQ(window->m_pInteractionView, nullptr);
    EXPECT_TRUE(window->GetMainToolbar()->isEnabled());
}

}  // namespace
