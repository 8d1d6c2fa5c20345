// The shared widgets: segmented controls are built by kind (the dialogs rely
// on the number of segments and the icon sizes), keep their selection when
// shrunk and report each click once; the panel labels carry the program's own
// style texts; the thumbnail overlay draws exactly the edges its mask names;
// the drag-source list refuses drops; the menu translator maps the three
// application-menu texts.

#include <gtest/gtest.h>

#include "support/TestHost.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// Lets a test switch the theme while the host lives; whatever asks IsGuiDarkMode afterwards gets
// the new value.
class CDarkHost : public CHmTestHost
{
public:
    bool dark = false;
    bool IsGuiDarkMode() override { return dark; }
};

// Counts each pixel that is not fully transparent, so even the faintest smoothed edge counts as
// drawn.
int DrawnPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// Leaving out DrawWindowBackground keeps untouched pixels transparent. With the default flags the
// window background could fill the picture, and the tests could no longer tell what the widget
// itself painted.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(SegmentedControl, StandardKindsHaveTheirSegmentCountsAndIconSizes)
{
    CDarkHost host;
    struct Case { int type; int segments; QSize icon; bool drawn; };
    // Type 7 is the plain kind: a single segment without an icon, so its icon size is left empty
    // and the checks on the drawing are skipped for it.
    const Case cases[] = {
        {0, 5, {24, 24}, true}, {1, 3, {24, 18}, true}, {2, 4, {24, 18}, true},
        {3, 8, {18, 18}, true}, {4, 4, {35, 19}, true}, {7, 1, {}, false},
    };
    for (const Case& c : cases)
    {
        CHmSegmentedControl control;
        control.setStandardType(CHmSegmentedControl::EStdType(c.type));
        ASSERT_EQ(control.segmentCount(), c.segments) << c.type;
        // An index equal to the count is one past the end and yields null instead of a button.
        EXPECT_EQ(control.segmentBtn(c.segments), nullptr);
        for (int i = 0; i < c.segments; ++i)
        {
            QAbstractButton* button = control.segmentBtn(i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->icon().isNull(), !c.drawn) << c.type;
            if (!c.drawn)
                continue;
            EXPECT_EQ(button->iconSize(), c.icon) << c.type;
            // QIcon does not enlarge a pixmap that is too small, so an equal size shows that the
            // icon really holds a picture as large as the button asks for.
            const QImage face = button->icon().pixmap(c.icon).toImage();
            EXPECT_EQ(face.size(), c.icon);
            EXPECT_GT(DrawnPixels(face), 0) << "type " << c.type << " segment " << i;
        }
    }
}

TEST(SegmentedControl, IconsAreDrawnInTheInterfacesGrey)
{
    CDarkHost host;
    for (const bool dark : {false, true})
    {
        host.dark = dark;
        // Built anew after the theme is switched, so its icons are drawn for that theme.
        CHmSegmentedControl control;
        control.setStandardType(CHmSegmentedControl::eLineStyle);
        const QImage face = control.segmentBtn(0)->icon().pixmap(QSize(24, 18)).toImage();
        // Each bound starts at the opposite end of the range. If no opaque pixel were found, they
        // would stay at 255 and 0 and the checks below would fail rather than pass on an empty
        // icon. Smoothed edge pixels are skipped, since their colour may be rounded when the alpha
        // is divided out.
        int darkest = 255, lightest = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (qAlpha(face.pixel(x, y)) == 255)
                {
                    darkest = std::min(darkest, qRed(face.pixel(x, y)));
                    lightest = std::max(lightest, qRed(face.pixel(x, y)));
                }
        // The interface's grey is 245 in the dark theme and 48 in the light one. Red alone is
        // read, as the three channels of a grey are equal.
        if (dark)
            EXPECT_EQ(lightest, 245);
        else
            EXPECT_EQ(darkest, 48);
    }
}

TEST(SegmentedControl, ShrinkingKeepsTheFirstSegmentsAndTheirSelection)
{
    CHmTestHost host;
    CHmSegmentedControl control;
    EXPECT_EQ(control.selectedIndex(), -1);
    control.setStandardType(CHmSegmentedControl::eLineEnds);
    // Kept to show below that shrinking leaves the remaining buttons in place instead of building
    // new ones, so pointers to them and their icons survive.
    QAbstractButton* first = control.segmentBtn(0);
    control.setSelecedSegment(2);
    EXPECT_EQ(control.selectedIndex(), 2);
    control.setSelecedSegment(9); // no such segment: the checked one stays
    EXPECT_EQ(control.selectedIndex(), 2);

    // Index 2 is the last one that three segments still have, so the selection just survives the
    // cut.
    control.setSegmentCount(3);
    EXPECT_EQ(control.segmentCount(), 3);
    EXPECT_EQ(control.segmentBtn(0), first);
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_EQ(control.selectedIndex(), 2);
    // With no segments left the selection falls back to -1, the same value as in a new control.
    control.setSegmentCount(0);
    EXPECT_EQ(control.selectedIndex(), -1);
    EXPECT_EQ(control.segmentBtn(0), nullptr);
}

TEST(SegmentedControl, AClickReportsOnceWithTheNewSelection)
{
    CHmTestHost host;
    CHmSegmentedControl control;
    control.setSegmentCount(3);
    control.setSelecedSegment(0);
    std::vector<int> seen;
    // The slot asks for the index while the signal is being sent, so a recorded 1 proves that the
    // selection changes before the report. A second report would lengthen the list. The selection
    // of segment 0 was made before connecting and is not recorded.
    QObject::connect(&control, &CHmSegmentedControl::selectedSegmentChanged,
                     [&] { seen.push_back(control.selectedIndex()); });
    control.segmentBtn(1)->click();
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(control.segmentBtn(0)->isChecked());
}

TEST(SegmentedControl, JoinedSegmentsAndASingleSegmentBothPaint)
{
    CHmTestHost host;
    // A single segment is the first and the last at once, while three also include one with
    // neighbours on both sides.
    for (const int count : {1, 3})
    {
        CHmSegmentedControl control;
        control.setSegmentCount(count);
        for (int i = 0; i < count; ++i)
            control.setSegmentText(i, "Ab");
        control.resize(90 * count, 30);
        control.show();
        const QImage image = Render(control);
        EXPECT_GT(DrawnPixels(image), 0) << count;
    }
}

TEST(ClickableLabels, EveryButtonReleaseIsAClick)
{
    CHmTestHost host;
    CHmColorPickerLabel label;
    label.resize(20, 20);
    int clicks = 0;
    QObject::connect(&label, &CHmClickableLabel::clicked, [&] { ++clicks; });
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    {
        // No press is sent beforehand: the release alone makes the click. The button state is
        // empty because the button has just been let go.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &release);
    }
    EXPECT_EQ(clicks, 3);
    EXPECT_NE(label.cursor().shape(), Qt::ArrowCursor);
}

TEST(ClickableLabels, PanelLabelStyleFollowsBackgroundHighlightAndTheme)
{
    CDarkHost host;
    struct Case { bool dark; bool system; bool highlighted; const char* expected; };
    // The sheets are compared as whole strings, so a changed space or a different order of
    // properties fails as well as a changed colour.
    const Case cases[] = {
        {false, false, false,
         "QWidget { color: navy; background-color: transparent; border-radius: 4px; padding-left: 2px; } "
         "QWidget:hover { background-color: rgb(180,207,240); } QWidget:disabled { color: gray; }"},
        // On the panels' dark grey: light links, a dark blue highlight.
        {true, false, true,
         "QWidget { color: rgb(170,195,255); background-color: rgb(60,93,140); border-radius: 4px; padding-left: 2px; } "
         "QWidget:hover { background-color: rgb(60,93,140); } QWidget:disabled { color: gray; }"},
        {false, true, false,
         "QWidget { color: rgb(60,65,200); background-color: transparent; padding-top: 0px; padding-bottom: 5px; "
         "border-bottom: 1px solid rgb(240,240,240); border-radius: 4px; padding-left: 2px; } "
         "QWidget:hover { background-color: rgba(0,0,0,8); } QWidget:disabled { color: gray; }"},
        {true, true, false,
         "QWidget { color: rgb(150,150,255); background-color: transparent; padding-top: 0px; padding-bottom: 5px; "
         "border-bottom: 1px solid rgb(73,73,73); border-radius: 4px; padding-left: 2px; } "
         "QWidget:hover { background-color: rgba(0,0,0,8); } QWidget:disabled { color: rgb(130,130,130); }"},
    };
    for (const Case& c : cases)
    {
        host.dark = c.dark;
        // The order of the two flags differs: the case lists system before highlighted, the
        // function takes highlighted first. Both are bool, so a swap would compile silently.
        EXPECT_EQ(CHmHomeFormClickableLabel::defaultStyleSheet(c.highlighted, c.system), QString(c.expected));
    }

    host.dark = false;
    CHmHomeFormClickableLabel label("Chairs", nullptr, false);
    EXPECT_EQ(label.styleSheet(), CHmHomeFormClickableLabel::defaultStyleSheet(false, false));
    // The panel label's font is two points larger than that of a plain widget.
    EXPECT_EQ(label.font().pointSizeF(), QWidget().font().pointSizeF() + 2);
    label.setUsedOnSystemBackground(true); // takes effect with the next highlight change
    EXPECT_EQ(label.styleSheet(), CHmHomeFormClickableLabel::defaultStyleSheet(false, false));
    // This change rebuilds the sheet and picks up the background flag set before it, so the result
    // is the highlighted sheet for the system background.
    label.setHighlighted(true);
    EXPECT_EQ(label.styleSheet(), CHmHomeFormClickableLabel::defaultStyleSheet(true, true));
}

TEST(ClickableLabels, ArrowLabelsPutTheChevronOnTheTrailingSideClearOfTheText)
{
    CHmTestHost host;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
    {
        const bool rtl = direction == Qt::RightToLeft;
        auto paint = [&](const QString& text) {
            CHmHomeFormClickableLabel label(text, nullptr, false);
            // Clears the label's own sheet, so that its colours and padding do not take part in
            // the picture; what remains is the text and the chevron.
            label.setStyleSheet(QString());
            label.setLayoutDirection(direction);
            label.m_bArrow = true;
            label.resize(120, 20);
            return Render(label);
        };
        // The picture without text is the reference: wherever the long text must not reach, both
        // pictures have to agree pixel by pixel.
        const QImage chevron = paint(QString());
        const QImage both = paint(QString(40, QChar('W'))); // far longer than the label
        // The last column, 119 for a label 120 wide. The chevron is therefore looked for at column
        // 114 from left to right and at column 5 from right to left, and the mirrored column must
        // be empty.
        const int w = chevron.width() - 1;
        auto column = [](const QImage& image, int x) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                n += qAlpha(image.pixel(x, y)) > 0;
            return n;
        };
        // Without this check the comparison below would also pass if no text were drawn at all.
        ASSERT_NE(both, chevron) << "the text is drawn";
        EXPECT_GT(column(chevron, rtl ? 5 : w - 5), 0) << rtl;
        EXPECT_EQ(column(chevron, rtl ? w - 5 : 5), 0) << rtl;
        // Pixels of the text alone stay inside the text box, away from the chevron.
        for (int x = 0; x < both.width(); ++x)
        {
            // The box is 5 to 110 from left to right and 9 to 114 from right to left: the wider
            // margin lies on the chevron's side.
            const bool inBox = rtl ? x >= 9 && x <= w - 5 : x >= 5 && x <= w - 9;
            if (inBox)
                continue;
            for (int y = 0; y < both.height(); ++y)
                EXPECT_EQ(both.pixel(x, y), chevron.pixel(x, y)) << "rtl " << rtl << " x " << x;
        }
    }
}

TEST(ThumbBorder, DrawsOnlyTheEdgesItsMaskNames)
{
    CHmTestHost host;
    struct Case { unsigned mask; bool top, bottom, left, right; };
    // The edges sit on every other bit: 0x05 sets bits 0 and 2 for top and bottom, 0x50 sets bits
    // 4 and 6 for left and right. Bit 1, set by 0x02, names no edge and draws nothing.
    const Case cases[] = {
        {0x05, true, true, false, false},
        {0x50, false, false, true, true},
        {0x02, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        CHmThumbBorderWidget overlay;
        overlay.resize(40, 30);
        overlay.setDrawnLines(c.mask);
        const QImage image = Render(overlay);
        auto at = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
        EXPECT_EQ(at(20, 0), c.top) << c.mask;
        // The bottom and right lines lie one pixel inside the widget: row 28 of 30 and column 38
        // of 40.
        EXPECT_EQ(at(20, 28), c.bottom) << c.mask;
        EXPECT_EQ(at(0, 15), c.left) << c.mask;
        EXPECT_EQ(at(38, 15), c.right) << c.mask;
        EXPECT_FALSE(at(20, 15)) << c.mask;
    }
    // No mask is set here, and the widget draws an outline instead. Its right side is at column
    // 37, one further in than the right edge drawn by a mask.
    CHmThumbBorderWidget outline;
    outline.resize(40, 30);
    const QImage image = Render(outline);
    EXPECT_GT(qAlpha(image.pixel(0, 10)), 0);
    EXPECT_GT(qAlpha(image.pixel(37, 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(38, 10)), 0) << "the outline ends two pixels in";
    EXPECT_TRUE(outline.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(DraggableList, DragsOverTheListAreRefusedWhileTheFlagIsSet)
{
    // Makes the protected handler public, so the test can call it directly without running a real
    // drag.
    struct CList : CHmDraggableListWidget
    {
        using CHmDraggableListWidget::dragMoveEvent;
    };
    CHmTestHost host;
    CList list;
    list.setDragDropMode(QAbstractItemView::DragDrop);
    list.addItem("Chair");
    list.addItem("Table");
    list.resize(100, 100);
    // The caller owns what mimeData returns, while the event holds only a bare pointer to it; the
    // data therefore has to outlive both events.
    std::unique_ptr<QMimeData> data(list.model()->mimeData({list.model()->index(0, 0)}));
    for (const bool refuse : {true, false})
    {
        list.m_bRefuseDrags = refuse;
        QDragMoveEvent move(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
        // Starts from the opposite of the expected answer, so a handler that left the event alone
        // would fail in both rounds.
        move.setAccepted(refuse);
        list.dragMoveEvent(&move);
        EXPECT_EQ(move.isAccepted(), !refuse);
    }
}

TEST(MenuTranslator, ApplicationMenuTextsComeFromTheMainMenuTexts)
{
    CHmTestHost host;
    CHmMacMenuTranslator translator;
    // Qt does not install a translator that reports itself empty, so this one must say it has
    // texts.
    EXPECT_FALSE(translator.isEmpty());
    struct Case { const char* context; const char* source; QString expected; };
    // The placeholder %1 comes back unfilled. A text without a counterpart, or a known text in
    // another context, gives an empty result.
    const Case cases[] = {
        {"MAC_APPLICATION_MENU", "Preferences...", "Options..."},
        {"MAC_APPLICATION_MENU", "About %1", "About %1"},
        {"MAC_APPLICATION_MENU", "Quit %1", "Exit %1"},
        {"MAC_APPLICATION_MENU", "Hide %1", QString()},
        {"QMessageBox", "Preferences...", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translator.translate(c.context, c.source), c.expected) << c.source;
}

TEST(CalcButton, RaisingReleasesThePressedLook)
{
    CHmTestHost host;
    CHmCalcToolButton key;
    // Sets the pressed look without a mouse press, so raiseButton alone has to undo it.
    key.setDown(true);
    key.raiseButton();
    EXPECT_FALSE(key.isDown());
}
