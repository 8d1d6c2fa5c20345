// A line of text put by its point (TextOut) draws every pixel within the
// rectangle the measuring context gives for it, and so within what the
// extent context keeps: turned to any angle, by each of the points text is
// placed by, in plain, bold, italic and underlined faces, small and large.
// Repaints and bands leave out what lies outside that rectangle.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>

#include "graphics/ExtentDC.h"
#include "platform/DrawingQt.h"

namespace
{
constexpr int kSide = 400;

struct SFace
{
    double size;
    bool bold, italic, underline;
};
} // namespace

TEST(TextOutBounds, EveryPixelOfATurnedLineLiesInItsMeasuredRectangle)
{
    CHmQtDC::InstallPlatformServices();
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
                        QPainter painter(&image);
                        CHmQtDC dc(&painter, true, false);
                        dc.SelectFont(font);
                        dc.TextOut(text, x, y, f, 0);
                        dc.SelectOldFont();
                    }
                    CHmQtDC measure(16, 16, true, false);
                    CHmExtentDC extent(&measure);
                    extent.SelectFont(font);
                    extent.TextOut(text, x, y, f, 0);
                    extent.SelectOldFont();
                    ASSERT_FALSE(extent.IsEmpty());
                    const HmRECT kept = extent.GetExtent();

                    int inked = 0, outside = 0;
                    for (int py = 0; py < kSide; ++py)
                        for (int px = 0; px < kSide; ++px)
                        {
                            if (image.pixel(px, py) == 0xFFFFFFFFu)
                                continue;
                            ++inked;
                            outside += px < kept.left || px >= kept.right || py < kept.top || py >= kept.bottom;
                        }
                    EXPECT_GT(inked, 10) << "the text must show";
                    EXPECT_EQ(outside, 0) << "pixels outside " << kept.left << "," << kept.top << " - "
                                          << kept.right << "," << kept.bottom;
                    ++lines;
                }
    EXPECT_EQ(lines, 4 * 4 * 3 * 16);
}
