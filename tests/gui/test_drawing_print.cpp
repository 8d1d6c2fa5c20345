// Printed pages: pens and hatches are scaled to the printer's resolution so a
// plan printed at 600 dpi keeps its screen weights; and a picture whose saving
// fails must not destroy the file it was to replace.

#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "graphics/PicBuf.h"
#include "platform/DrawingQt.h"
#include "support/TestHost.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include "support/FullDiskScope.h"

namespace {

// Width in pixels of the vertical line crossing row y.
int InkWidth(const QImage& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += qGray(image.pixel(x, y)) < 128;
    return n;
}

QImage DrawVerticalLine(int dpi, bool printing, unsigned style, int width)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        dc.EnableSmoothing(false);
        HM_GetCore()->m_bPrinting = printing;
        dc.SelectPen(style, width, 0x000000);
        HM_GetCore()->m_bPrinting = false;
        dc.Line(30, 0, 30, 40);
        dc.SelectOldPen();
    }
    return image;
}

} // namespace

TEST(QtDCPrinting, PenWidthsFollowThePrinterResolutionUnlessPinned)
{
    CHmTestHost host;
    struct Case { int dpi; bool printing; unsigned style; int width; int ink; };
    const Case cases[] = {
        {600, true, 0, 2, 10},        // 2 x 600 / 112 = 10.7, cut to 10
        {600, true, 0x100000, 2, 2},  // pinned widths stay
        {600, false, 0, 2, 2},        // on screen nothing changes
        {96, false, 0, 0, 1},         // width 0 still draws one pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(InkWidth(DrawVerticalLine(c.dpi, c.printing, c.style, c.width), 20), c.ink)
            << c.dpi << " dpi, width " << c.width;
}

TEST(QtDCPrinting, HatchesKeepTheirScreenSpacingOnThePrinter)
{
    CHmTestHost host;
    auto rows = [](bool printing) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(qRound(600 / 0.0254));
        image.setDotsPerMeterY(qRound(600 / 0.0254));
        {
            QPainter painter(&image);
            CHmQtDC dc(&painter, true, false);
            dc.EnableSmoothing(false);
            HM_GetCore()->m_bPrinting = printing;
            dc.SelectPen(5, 1, 0);
            dc.SelectBrush(2, 0x000000, 0); // hatched: horizontal lines
            HM_GetCore()->m_bPrinting = false;
            dc.Rectangle(0, 0, 201, 201);
            dc.SelectOldBrush();
            dc.SelectOldPen();
        }
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < 200; ++y)
        {
            const bool ink = qGray(image.pixel(100, y)) < 128;
            lines += ink && !inLine;
            inLine = ink;
        }
        return lines;
    };
    const int screen = rows(false), printed = rows(true);
    ASSERT_GT(screen, 10);
    // The pattern is stretched by 600 / 112: far fewer lines cross the page.
    EXPECT_LT(printed, screen / 3);
    EXPECT_GT(printed, 0);
}

TEST(QtDCPictures, AFailedSaveKeepsTheFileItWasToReplace)
{
    CHmTestHost host;
    CHmQtDC::InstallPlatformServices();
    const CHmString path = host.WriteFile("photo.jpg", "the user's photo");
    CHmPicBuf* wide = CHmPicBuf::CreateNew();
    ASSERT_TRUE(wide->LocalAlloc(CHmPicBuf::FormatRGB24, 70000, 1)); // wider than any JPEG can be
    EXPECT_FALSE(CHmQtDC::SavePicture(path, wide));
    EXPECT_EQ(CHmTestHost::ReadFile(path), "the user's photo");

    CHmPicBuf* small = CHmPicBuf::CreateNew();
    ASSERT_TRUE(small->LocalAlloc(CHmPicBuf::FormatRGB24, 3, 2));
    EXPECT_TRUE(CHmQtDC::SavePicture(path, small));
    EXPECT_EQ(QImage(QString(path)).size(), QSize(3, 2));
    EXPECT_FALSE(CHmQtDC::SavePicture(host.RootPath() + "noextension", small));
    wide->Release();
    small->Release();
}

TEST(QtDCPictures, APictureSavedOntoAFullDiskFailsAndKeepsTheOldFile)
{
#if defined(__SANITIZE_ADDRESS__)
    // Qt's PNG writer keeps its row buffer when the write fails half way;
    // the leak check would report Qt's buffer, not ours.
    GTEST_SKIP() << "Qt's PNG writer leaks on a failed write";
#endif
    CHmTestHost host;
    CHmQtDC::InstallPlatformServices();
    const CHmString path = host.WriteFile("plan.png", "the picture saved before");
    CHmPicBuf* large = CHmPicBuf::CreateNew();
    ASSERT_TRUE(large->LocalAlloc(CHmPicBuf::FormatRGB24, 600, 600));
    // Noise: no compression brings it below the limit.
    uint32_t seed = 1;
    for (int i = 0; i < 600 * 600 * 3; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        large->m_pPixels[i] = static_cast<unsigned char>(seed >> 24);
    }
    bool saved = true;
    {
        CHmFullDiskScope full(65536);
        saved = CHmQtDC::SavePicture(path, large);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(CHmTestHost::ReadFile(path) == "the picture saved before");
    large->Release();
}
