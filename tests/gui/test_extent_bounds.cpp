// What the extent context keeps holds every pixel drawn: a line of text put
// by its point (TextOut) turned to any angle, by each of the points text is
// placed by, in plain, bold, italic and underlined faces, small and large;
// and lines and outlines of pens up to 24 pixels wide at any slope.
// Repaints and bands leave out what lies outside it.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

#include "graphics/ExtentDC.h"
#include "platform/DrawingQt.h"

namespace
{
// Side of the square pictures. Everything is drawn from the middle, which leaves 200 pixels each
// way; ink beyond the border is never painted and so cannot be counted.
constexpr int kSide = 400;

// The pixels of the picture that are not white, and how many of them lie
// outside the rectangle.
void CountInk(const QImage& image, const HmRECT& kept, int& inked, int& outside)
{
    inked = outside = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
        {
            // Only opaque pure white is background, so the palest smoothed pixel counts as ink and
            // has to lie inside the measure too.
            if (image.pixel(px, py) == 0xFFFFFFFFu)
                continue;
            ++inked;
            // Right and bottom are exclusive: a rectangle from 10 to 20 holds the pixels 10 to 19.
            outside += px < kept.left || px >= kept.right || py < kept.top || py >= kept.bottom;
        }
}

struct SFace
{
    double size;
    bool bold, italic, underline;
};
} // namespace

TEST(ExtentBounds, EveryPixelOfATurnedLineOfTextLiesInItsMeasure)
{
    CHmQtDC::InstallPlatformServices();
    // The slanted, bold and underlined faces matter because their ink can reach beyond the plain
    // advance box of the letters.
    const SFace faces[] = {{9, false, false, false}, {14, true, false, false}, {22, false, true, true},
                           {40, true, true, false}};
    const char* texts[] = {"Desk", "fjord Wg|", "12.50 m", "\xC3\x84pfel \xC3\xBF"};
    const unsigned flags[] = {0, 8, 0x18};
    const int x = kSide / 2, y = kSide / 2;
    int lines = 0;
    for (const SFace& face : faces)
        for (const char* text : texts)
            for (const unsigned f : flags)
                for (int angle = 0; angle < 360; angle += 23)
                {
                    SCOPED_TRACE(std::string(text) + ", size " + std::to_string(face.size) + ", flags " +
                                 std::to_string(f) + ", angle " + std::to_string(angle));
                    CHmFont font;
                    font.m_sFace = "DejaVu Sans";
                    font.m_dSize = face.size;
                    font.m_bBold = face.bold;
                    font.m_bItalic = face.italic;
                    font.m_bUnderline = face.underline;
                    font.m_dAngle = angle;

                    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::white);
                    {
                        // The painter lives in its own block, so that it has finished with the
                        // image before the pixels are read.
                        QPainter painter(&image);
                        CHmQtDC dc(&painter, true, false);
                        dc.SelectFont(font);
                        dc.TextOut(text, x, y, f, 0);
                        dc.SelectOldFont();
                    }
                    // Supplies the font metrics the extent context measures with. Nothing is drawn
                    // on it, so 16 by 16 is enough for any text.
                    CHmQtDC measure(16, 16, true, false);
                    CHmExtentDC extent(&measure);
                    extent.SelectFont(font);
                    // Takes the same arguments as the drawing above; a difference in font, point
                    // or flags would make the comparison meaningless.
                    extent.TextOut(text, x, y, f, 0);
                    extent.SelectOldFont();
                    ASSERT_FALSE(extent.IsEmpty());
                    const HmRECT kept = extent.GetExtent();

                    int inked = 0, outside = 0;
                    CountInk(image, kept, inked, outside);
                    // An empty picture has no pixels outside and would pass the next check for
                    // nothing.
                    EXPECT_GT(inked, 10) << "the text must show";
                    EXPECT_EQ(outside, 0) << "pixels outside " << kept.left << "," << kept.top << " - "
                                          << kept.right << "," << kept.bottom;
                    ++lines;
                }
    // Steps of 23 degrees give 16 angles, 0 to 345, and none but 0 is a multiple of 90. With 4
    // faces, 4 texts and 3 flags that makes 768 lines; the count shows that no combination was
    // left out.
    EXPECT_EQ(lines, 4 * 4 * 3 * 16);
}

TEST(ExtentBounds, EveryPixelOfAWideLineOrOutlineLiesInItsMeasure)
{
    CHmQtDC::InstallPlatformServices();
    const int c = kSide / 2;
    for (const int width : {1, 2, 5, 9, 16, 24})
        for (int angle = 0; angle < 180; angle += 15)
            for (const int style : {0, 1})
            {
                SCOPED_TRACE("width " + std::to_string(width) + ", angle " + std::to_string(angle) + ", style " +
                             std::to_string(style));
                const double a = angle * 3.14159265358979 / 180.0;
                // The end point is rounded to the nearest pixel: at 30 degrees it is 78 to the
                // right and 45 down, so (278, 245).
                const HmPOINT ends[2] = {{c, c}, {c + static_cast<int>(std::lround(90 * std::cos(a))),
                                                  c + static_cast<int>(std::lround(90 * std::sin(a)))}};
                // The third corner stays at (160, 270) while the second turns. At 120 degrees the
                // second is (155, 278), almost in line with it, and the triangle becomes a sliver
                // with very sharp corners, where a wide pen can reach far past the points.
                const HmPOINT corners[3] = {ends[0], ends[1], {c - 40, c + 70}};
                for (const bool outline : {false, true})
                {
                    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::white);
                    // New for each drawing, so ink measured earlier cannot widen the rectangle,
                    // and declared outside the block because it is read after the painter has
                    // ended. No text is measured here, so it gets no context for metrics.
                    CHmExtentDC extent;
                    {
                        QPainter painter(&image);
                        CHmQtDC dc(&painter, true, false);
                        dc.EnableSmoothing(true);
                        // Both contexts receive identical calls through their base class: one
                        // paints, the other only records the bounds.
                        for (CHmDC* d : {static_cast<CHmDC*>(&dc), static_cast<CHmDC*>(&extent)})
                        {
                            d->SelectPen(style, width, 0x000000, 255);
                            d->SelectBrush(0, 0xFF0000, 0, 255);
                            if (outline)
                                d->Polygon(corners, 3);
                            else
                                d->Line(ends[0].x, ends[0].y, ends[1].x, ends[1].y);
                            d->SelectOldBrush();
                            d->SelectOldPen();
                        }
                    }
                    int inked = 0, outside = 0;
                    CountInk(image, extent.GetExtent(), inked, outside);
                    EXPECT_GT(inked, 10);
                    EXPECT_EQ(outside, 0) << (outline ? "outline" : "line");
                }
            }
}
