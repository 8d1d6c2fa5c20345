// Help lays the button hints over the whole window: a pale veil with the name
// of every visible toolbar button, which one click takes away. A touch-only
// device also gets the precision hint, the help links and the about text.

#include <gtest/gtest.h>

#include <QDir>
#include <QFrame>
#include <QMouseEvent>
#include <QToolBar>

#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"
#include "platform/AppHelperQt.h"
#include "widgets/CustomWidgets.h"

namespace
{
// The desktop callback as a touch-only device would answer.
class CHmTouchOnlyHelper : public CHmAppHelperQt
{
public:
    bool IsTouchOnlyDevice() override { return true; }
};

// Only direct children of the window are searched, and the result is null when no hints are up.
// The click test relies on that null to show that the view is really gone.
CHmClickableLabel* HintsView(CHmMainWindow* window)
{
    return window->findChild<CHmClickableLabel*>("ButtonHintsView", Qt::FindDirectChildrenOnly);
}

// Counts exact matches of all four channels, so a pixel blended at the edge of a box or of a
// letter does not count. Callers convert to ARGB32 first so that alpha is compared in a known
// form.
int CountPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}
} // namespace

TEST(ButtonHintsView, HelpLaysTheHintsOverTheWholeWindowAndAClickTakesThemAway)
{
    // A command that is still pending answers with a message instead of its window, so 71 has to
    // be off that list before the rest of the case means anything.
    EXPECT_FALSE(HM_IsPendingCommand(71));
    CHmWindowUnderTest window;
    CHmMainWindow* w = window.Window();
    w->resize(1000, 700);
    w->show();
    w->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(71), -1);
    CHmClickableLabel* view = HintsView(w);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), w->rect());
    // Over the toolbar: a click there reaches the view, not the buttons.
    const QRect bar = w->GetMainToolbar()->geometry();
    // The bar's geometry is in window coordinates, which is what childAt expects, and childAt
    // answers with the topmost visible child at that point.
    EXPECT_EQ(w->childAt(bar.center()), view);
    EXPECT_EQ(view->findChild<QFrame*>("pLinkParent"), nullptr) << "no touch panels on the desktop";

    const QImage picture = view->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The picture is measured in device pixels: at a ratio of 2 the 1000 by 700 window needs a
    // picture of 2000 by 1400.
    EXPECT_EQ(picture.size(), w->size() * w->devicePixelRatio());
    // This pixel near the bottom right corner lies outside every hint box, so it shows the bare
    // veil: white at alpha 80 of 255, through which the window stays readable.
    EXPECT_EQ(picture.pixel(picture.width() - 2, picture.height() - 2), qRgba(255, 255, 255, 80)) << "the veil";
    EXPECT_GT(CountPixels(picture, qRgba(255, 255, 220, 255)), 500) << "the hint boxes";
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(w->grab().save(QString(VELLOMAR_ARTEFACTS) + "/button-hints.png"));

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Only the release is sent, without a press before it, so the view has to close on the release
    // alone.
    QCoreApplication::sendEvent(view, &release);
    // An object given to deleteLater stays alive until its deferred delete event is handled. No
    // event loop runs here, so the event is delivered by hand before looking for the view again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HintsView(w), nullptr);
}

TEST(ButtonHintsView, HiddenBarsAndAHiddenLayersPanelGiveNoHints)
{
    CHmWindowUnderTest window;
    CHmMainWindow* w = window.Window();
    w->resize(1000, 700);
    w->show();
    w->m_pLayersForm->ShowDocker(true);
    QCoreApplication::processEvents();
    // Builds a fresh view, counts the pixels in the fill colour of the hint boxes and removes the
    // view again. The count stands for the number and size of the boxes, so fewer hints give a
    // smaller number.
    auto boxes = [w] {
        QWidget* view = w->ShowButtonHintsView();
        const int n = CountPixels(static_cast<QLabel*>(view)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                                  qRgba(255, 255, 220, 255));
        // Deleted at once rather than later, so the second measurement does not start with the
        // first view still lying on the window.
        delete view;
        return n;
    };
    const int withLayers = boxes();
    w->m_pLayersForm->ShowDocker(false);
    QCoreApplication::processEvents();
    const int without = boxes();
    EXPECT_GT(withLayers, without);
    // The toolbar's own hints must remain. Without this line a view with no boxes at all would
    // also pass the comparison above.
    EXPECT_GT(without, 0);
}

TEST(ButtonHintsView, ATouchOnlyDeviceAlsoGetsThePrecisionHintTheVisibleHelpLinksAndTheAboutText)
{
    CHmWindowUnderTest window;
    CHmMainWindow* w = window.Window();
    w->resize(1000, 700);
    CHmMainToolbar* bar = w->GetMainToolbar();
    bar->FindAddAction(116, -1)->setVisible(true);
    // Of the three help commands only this one is hidden, so the two links expected below have to
    // be those of 116 and 117.
    bar->FindAddAction(120, -1)->setVisible(false);
    bar->FindAddAction(117, -1)->setVisible(true);
    CHmTouchOnlyHelper touch;
    IHmAppHelperCallback* desktop = g_pAppHelper;
    HM_SetAppHelperCallback(&touch);
    QWidget* view = w->ShowButtonHintsView();
    // The desktop callback goes back before the first assertion. A failing ASSERT leaves the case
    // early, and the global pointer would then still point at a helper on this stack.
    HM_SetAppHelperCallback(desktop);

    auto* links = view->findChild<QFrame*>("pLinkParent");
    auto* about = view->findChild<QFrame*>("pAboutParent");
    ASSERT_NE(links, nullptr);
    ASSERT_NE(about, nullptr);
    const QList<CHmHomeFormClickableLabel*> labels = links->findChildren<CHmHomeFormClickableLabel*>();
    ASSERT_EQ(labels.size(), 2) << "the hidden command gets no link";
    // The links are compared with the actions' own texts, so a reworded command does not break the
    // case, while a swapped order does.
    EXPECT_EQ(labels[0]->text(), bar->FindAction(116)->text());
    EXPECT_EQ(labels[1]->text(), bar->FindAction(117)->text());
    bool precision = false;
    for (QLabel* label : links->findChildren<QLabel*>())
        precision = precision || label->text() == "Use more fingers to move objects with higher precision";
    EXPECT_TRUE(precision);
    const QList<QLabel*> aboutLines = about->findChildren<QLabel*>();
    ASSERT_EQ(aboutLines.size(), 3);
    EXPECT_TRUE(aboutLines[0]->text().startsWith("Vellomar"));
    // Plain text keeps the label from guessing at markup in the line.
    EXPECT_EQ(aboutLines[0]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(aboutLines[1]->openExternalLinks());
    delete view;
}
