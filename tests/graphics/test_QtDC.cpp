/*
 * Checks the drawing context that paints through Qt, by drawing on a small white canvas and
 * reading pixels back, or by asking the painter which pen or brush was set. Colours go in with red
 * in the lowest byte, and pen and brush are chosen by numeric styles before the shape is drawn.
 * Finish is called before the final image is read, while a few checks look at the image midway to
 * prove that nothing has been painted yet. Printing mode and the drawing caches are global
 * switches, so the tests that change them put them back.
 */
#include "GraphicsTestHost.h"

#include "app/AppCore.h"
#include "graphics/PicBuf.h"

#include <QPainter>

namespace {

using Canvas = CHmTestCanvas; // white, smoothing off

bool IsWhite(const QImage& img, int x, int y)
{
    return img.pixel(x, y) == qRgb(255, 255, 255);
}

// Counts pixels that differ from pure white at all, however faintly.
int Darkened(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += !IsWhite(img, x, y);
    return n;
}

} // namespace

TEST(QtDC, RectanglesOutlinePixelCentresAndMinusOneDrawsNothing)
{
    Canvas c;
    c.dc->SelectPen(0, 1, 0x000000);
    c.dc->SelectBrush(1, 0);
    c.dc->Rectangle(-1, -1, -1, -1);
    // Right and bottom are exclusive, so the outline runs from 10 to 19. Its length is 4 * 10 - 4
    // = 36 pixels, and the total count below also shows that the rectangle of minus ones left no
    // mark.
    c.dc->Rectangle(10, 10, 20, 20);
    const QImage& img = c.Finish();
    EXPECT_FALSE(IsWhite(img, 10, 10));
    EXPECT_FALSE(IsWhite(img, 19, 19));
    EXPECT_FALSE(IsWhite(img, 10, 15));
    EXPECT_TRUE(IsWhite(img, 20, 15));
    EXPECT_TRUE(IsWhite(img, 15, 20));
    EXPECT_TRUE(IsWhite(img, 15, 15));
    EXPECT_EQ(Darkened(img), 36);
}

TEST(QtDC, PathModeCollectsShapesAndSkipsPies)
{
    Canvas c;
    // Style 5 draws no line, so what is seen later comes from the fill alone.
    c.dc->SelectPen(5, 1, 0);
    c.dc->SelectBrush(0, 0x0000FF);
    c.dc->BeginPath();
    c.dc->Rectangle(0, 0, 10, 10);
    // Taken after the rectangle, so an unchanged count later means that neither the pie nor the
    // empty polygon entered the path.
    const int elements = c.dc->PathElementCount();
    c.dc->Pie(0, 0, 20, 20, 0, 0, 0, 0, 0, 90);
    c.dc->Polygon(nullptr, 0);
    EXPECT_EQ(c.dc->PathElementCount(), elements);
    c.dc->RoundRect(20, 20, 30, 30, 2); // drawn at once
    // The collected rectangle must stay invisible until the path is filled, even though the
    // rounded one has already been painted.
    EXPECT_TRUE(IsWhite(c.image, 5, 5));
    c.dc->StrokeAndFillPath();
    EXPECT_FALSE(c.dc->HasOpenPath());
    const QImage& img = c.Finish();
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(25, 25), qRgb(255, 0, 0));
    // Inside the pie's box but outside both rectangles: the pie wasn't painted directly either.
    EXPECT_TRUE(IsWhite(img, 15, 15));
}

TEST(QtDC, PenWidthsScaleWhilePrintingUnlessPinned)
{
    struct Case { unsigned style; int width; bool printing; int expected; };
    const Case cases[] = {{0, 0, false, 1}, {0, 2, true, 10}, {0x100000, 2, true, 2}, {5, 1, false, 1}};
    for (const Case& c : cases)
    {
        QImage img(10, 10, QImage::Format_RGB32);
        // The resolution is given in dots per metre: 600 / 0.0254 is about 23622, that is 600 dots
        // per inch.
        img.setDotsPerMeterY(qRound(600 / 0.0254));
        img.setDotsPerMeterX(qRound(600 / 0.0254));
        // The order of declaration matters: the context is destroyed before the painter it uses,
        // and the painter before its image.
        QPainter painter(&img);
        CHmQtDC dc(&painter, true, false);
        // The width is settled when the pen is selected, so the flag is needed just for that call.
        // It belongs to the shared core and is cleared at once, before a check can fail.
        HM_GetCore()->m_bPrinting = c.printing;
        dc.SelectPen(c.style, c.width, 0);
        HM_GetCore()->m_bPrinting = false;
        EXPECT_EQ(painter.pen().width(), c.expected) << c.width;
        // The low four bits hold the line style. Masking keeps the 0x100000 flag, which pins the
        // width, out of the comparison.
        EXPECT_EQ(painter.pen().style() == Qt::NoPen, (c.style & 0xF) == 5);
    }
}

TEST(QtDC, BrushesBackgroundAndHatchFallbacks)
{
    Canvas c;
    // Hatch 6 has no pattern here and becomes a solid fill, while 3 maps to a diagonal.
    c.dc->SelectBrush(2, 0, 6);
    EXPECT_EQ(c.painter->brush().style(), Qt::SolidPattern);
    c.dc->SelectBrush(2, 0, 3);
    EXPECT_EQ(c.painter->brush().style(), Qt::BDiagPattern);
    c.dc->SelectBrush(1, 0);
    EXPECT_EQ(c.painter->brush().style(), Qt::NoBrush);
    // Setting returns the previous mode. The unknown mode 3 is ignored, so 2 is both returned and
    // kept.
    EXPECT_EQ(c.dc->SetBkMode(2), 1);
    EXPECT_EQ(c.dc->SetBkMode(3), 2);
    EXPECT_EQ(c.dc->GetBkMode(), 2);
    c.dc->SetBkColor(0x0000FF, 255);
    EXPECT_EQ(c.dc->GetBkColor(), 0x0000FFu);
}

TEST(QtDC, TextIsMeasuredWithoutDrawingAndPlacedByItsBaseline)
{
    Canvas c(200, 60);
    CHmFont font;
    font.m_sFace = "DejaVu Sans";
    font.m_dSize = 12;
    c.dc->SelectFont(font);
    HmRECT box{0, 0, 200, 60};
    // With 0x400 the call paints nothing and writes the extent of the text back into the box. The
    // limits below are loose because glyph widths depend on the installed font.
    c.dc->DrawText(CHmString("Wall"), box, 0x400, 0, false);
    EXPECT_EQ(Darkened(c.image), 0);
    EXPECT_EQ(box.left, 0);
    EXPECT_GT(box.right, 10);
    EXPECT_LT(box.right, 200);
    HmSIZE size{};
    ASSERT_TRUE(c.dc->GetTextExtentPoint(CHmString("Wall"), size));
    EXPECT_NEAR(size.cx, box.right - box.left, 1);

    HmRECT right{0, 0, 200, 60};
    c.dc->DrawText(CHmString("Wall"), right, 0x403, 0, false);
    EXPECT_EQ(right.right, 199); // laid out one pixel narrower than the box

    c.dc->TextOut(CHmString("Wall"), 5, 40, 0x18, 0x000000);
    const QImage& img = c.Finish();
    // Stays -1 if no dark pixel is found, which fails the check below rather than passing
    // unnoticed.
    int lowest = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                lowest = std::max(lowest, y);
    EXPECT_EQ(lowest, 39); // no descenders: the glyphs sit on the baseline
}

// Labels are drawn without a pen and placed from the measured box of their
// text, on the drawing context and on a measuring one alike.
TEST(QtDC, AMeasuredTextBoxIsTheSameWithoutAPenAndWithEveryCacheOnOrOff)
{
    CHmFont font;
    font.m_sFace = "DejaVu Sans";
    font.m_dSize = 12;
    font.m_dAngle = 30;
    for (const bool caches : {true, false})
    {
        // Set before the canvas is created, so that the whole context works under this setting.
        CHmQtDC::SetDrawingCachesEnabled(caches);
        Canvas c(200, 80);
        c.dc->SelectFont(font);
        HmRECT withPen{20, 10, 180, 70};
        c.dc->SelectPen(0, 1, 0x000000);
        c.dc->DrawText(CHmString("Two\nlines"), withPen, 0x505, 0, true);
        // A fresh box for the second call, since the first one was overwritten with its result.
        HmRECT withoutPen{20, 10, 180, 70};
        c.dc->SelectPen(5, 1, 0x000000);
        c.dc->DrawText(CHmString("Two\nlines"), withoutPen, 0x505, 0, true);
        // Guards against two equal but empty boxes, which would satisfy the four comparisons
        // below.
        EXPECT_GT(withPen.right - withPen.left, 10) << "caches " << caches;
        EXPECT_EQ(withoutPen.left, withPen.left) << "caches " << caches;
        EXPECT_EQ(withoutPen.top, withPen.top) << "caches " << caches;
        EXPECT_EQ(withoutPen.right, withPen.right) << "caches " << caches;
        EXPECT_EQ(withoutPen.bottom, withPen.bottom) << "caches " << caches;
    }
    // The setting outlives the canvas. The loop uses EXPECT, so a failed comparison can't skip
    // this line.
    CHmQtDC::SetDrawingCachesEnabled(true);
}

TEST_F(GraphicsFileTest, PicturesAreDrawnTurnedAboutTheirCornerAndGreyInGreyMode)
{
    CHmPicBuf* pic = CHmPicBuf::CreateNew();
    ASSERT_TRUE(pic->LocalAlloc(CHmPicBuf::FormatRGB24, 10, 4));
    pic->FillRectWithColor(0, 0, 10, 4, 0x0000FF, 255);
    struct Case { double angle; bool grey; QPoint red; QPoint white; };
    // At -90 the 10 pixel width points upwards from (10, 10), so the picture covers about x 10 to
    // 14 and y 0 to 10. That makes (11, 5) red and leaves (15, 11) white.
    const Case cases[] = {
        {360, false, {15, 11}, {15, 5}},  // unrotated: 10 wide, 4 high at (10, 10)
        {-90, false, {11, 5}, {15, 11}},  // a quarter counter-clockwise: above the corner
        {0, true, {15, 11}, {15, 5}},
    };
    for (const Case& c : cases)
    {
        Canvas canvas;
        canvas.dc->m_nColorMode = c.grey ? CHmDC::ColorModeGray : CHmDC::ColorModeNormal;
        canvas.dc->DrawPicture(10, 10, 10, 4, c.angle, pic, false);
        canvas.dc->DrawPicture(0, 0, 0, 4, 0, pic, false); // empty box: nothing
        const QImage& img = canvas.Finish();
        // Grey is the plain mean of the channels, (255 + 0 + 0) / 3 = 85, not a weighted
        // brightness.
        const QRgb expected = c.grey ? qRgb(85, 85, 85) : qRgb(255, 0, 0);
        EXPECT_EQ(img.pixel(c.red), expected) << c.angle;
        EXPECT_TRUE(IsWhite(img, c.white.x(), c.white.y())) << c.angle;
        EXPECT_TRUE(IsWhite(img, 0, 0));
    }
    // Each canvas is gone by now, so a count above one would mean that drawing kept a reference.
    EXPECT_EQ(pic->m_nRefCount, 1) << "the toolkit image gives back its reference";
    pic->Release();
}

TEST_F(GraphicsFileTest, GradientKeepsItsColoursInGreyMode)
{
    Canvas c(100, 10);
    // Grey mode turns pictures grey, as the test above shows, but must leave the two gradient
    // colours alone.
    c.dc->m_nColorMode = CHmDC::ColorModeGray;
    HmRECT box{0, 0, 100, 10};
    c.dc->SelectPen(5, 1, 0);
    c.dc->SelectGradientBrush(0x0000FF, 0xFF0000, 0, box);
    c.dc->Rectangle(0, 0, 101, 11);
    c.dc->SelectOldBrush();
    c.dc->SelectOldPen();
    const QImage& img = c.Finish();
    // Two pixels in from the edge the blend has moved by about 2.5 percent, so red is near 249 and
    // blue near 6. The limits leave room for that.
    EXPECT_GT(qRed(img.pixel(2, 5)), 240);
    EXPECT_LT(qBlue(img.pixel(2, 5)), 15);
    EXPECT_GT(qBlue(img.pixel(97, 5)), 240);
}
