// The movie export prepares every frame for an encoder: bottom-up rows of
// three bytes per pixel, even sizes, rows padded to four bytes. These cases
// hold the row arithmetic at odd sizes, the pixel order, the codec choice, the
// file suffix, the frames an encoder's buffer could not take, and a file of
// the chosen name that frames never remove.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>

#include "support/TestHost.h"
#include "viewer3d/VideoExport.h"

TEST(VideoExport, IsNotOfferedWithoutAnEncoder)
{
    // No condition guards this check, so it assumes a build that has no encoder.
    EXPECT_FALSE(CHmVideoExport::IsSupported());
}

TEST(VideoExport, FramesAreCutToEvenSizesWithRowsPaddedToFourBytes)
{
    struct Case
    {
        // Both sides are cut down to even numbers before the row size is worked out. Width 101
        // becomes 100, and 300 bytes already divide by four; width 102 gives 306 bytes, padded to
        // 308; width 2 gives 6, padded to 8.
        int width, height;
        int rows, rowSize;
    } cases[] = {{101, 75, 74, 300}, {102, 75, 74, 308}, {2, 2, 2, 8}};
    for (const Case& c : cases)
    {
        // Each case needs its own exporter, because the first frame fixes the size that later
        // frames must have.
        CHmVideoExport exporter(25, nullptr);
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(exporter.AddFrame(image));
        EXPECT_EQ(exporter.GetFrameHeight(), c.rows) << c.width;
        EXPECT_EQ(exporter.GetRowSize(), c.rowSize) << c.width;
        EXPECT_EQ(exporter.GetFrameBuffer().size(), size_t(c.rows) * size_t(c.rowSize)) << c.width;
    }
}

TEST(VideoExport, RowsRunBottomUpInBlueGreenRedOrder)
{
    CHmVideoExport exporter(25, nullptr);
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    // QImage counts rows from the top, so y = 1 is the last row here and must come first in the
    // buffer.
    image.setPixel(0, 1, qRgb(200, 100, 50));  // bottom-left
    ASSERT_TRUE(exporter.AddFrame(image));
    const auto& buffer = exporter.GetFrameBuffer();
    EXPECT_EQ(buffer[0], 50);
    EXPECT_EQ(buffer[1], 100);
    EXPECT_EQ(buffer[2], 200);
    // The second buffer row starts one row size in and holds the picture's top row, so the fill
    // colour (10, 20, 30) reads back as 30, 20, 10.
    const size_t top = size_t(exporter.GetRowSize());
    EXPECT_EQ(buffer[top + 0], 30);
    EXPECT_EQ(buffer[top + 1], 20);
    EXPECT_EQ(buffer[top + 2], 10);
}

TEST(VideoExport, AOnePixelHighFrameFillsNoRowButIsCounted)
{
    CHmVideoExport exporter(25, nullptr);
    QImage image(8, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Cutting a height of 1 to an even number leaves 0 rows. The frame is still accepted and
    // counted, so an empty buffer alone does not mean that AddFrame failed.
    EXPECT_TRUE(exporter.AddFrame(image));
    EXPECT_EQ(exporter.GetFrameCount(), 1);
    EXPECT_TRUE(exporter.GetFrameBuffer().empty());
}

TEST(VideoExport, AFrameOfAnotherSizeOrAnEmptyPictureIsRefused)
{
    CHmVideoExport exporter(25, nullptr);
    QImage first(20, 10, QImage::Format_RGB32);
    first.fill(Qt::blue);
    ASSERT_TRUE(exporter.AddFrame(first));
    QImage larger(40, 30, QImage::Format_RGB32);
    larger.fill(Qt::blue);
    EXPECT_FALSE(exporter.AddFrame(larger));
    QImage empty;
    EXPECT_FALSE(exporter.AddFrame(empty));
    // The overload that takes a path fails the same way when the picture cannot be read, and none
    // of the three refusals raises the count.
    EXPECT_FALSE(exporter.AddFrame(QStringLiteral("/nonexistent/frame.png")));
    EXPECT_EQ(exporter.GetFrameCount(), 1);
}

TEST(VideoExport, TheRememberedCodecWinsOverTheCommonOnes)
{
    using C = CHmVideoExport;
    const std::vector<C::SHmCodec> codecs = {{C::FourCC("MSVC"), "Microsoft Video 1"},
                                             {C::FourCC("cvid"), "Cinepak"},
                                             {C::FourCC("cvid"), "Cinepak copy"}};
    // Zero means that no codec is remembered. The common "cvid" then wins over the earlier "MSVC",
    // and the first of its two entries is taken.
    EXPECT_EQ(C::PreferredCodecIndex(codecs, 0), 1);
    EXPECT_EQ(C::PreferredCodecIndex(codecs, C::FourCC("MSVC")), 0);
    // With neither a remembered nor a common codec in the list, the choice falls back to the first
    // entry.
    EXPECT_EQ(C::PreferredCodecIndex({{C::FourCC("abcd"), "Other"}}, 0), 0);
    C exporter(25, nullptr);
    exporter.m_Codecs = codecs;
    EXPECT_EQ(exporter.FindCodec(C::FourCC("cvid")), 1);
    EXPECT_EQ(exporter.FindCodec(C::FourCC("x264")), -1);
}

TEST(VideoExport, TheChosenNameEndsInAvi)
{
    EXPECT_EQ(CHmVideoExport::WithAviSuffix("/tmp/movie"), CHmString("/tmp/movie.avi"));
    // The suffix is recognised in either letter case and left as typed; another extension is kept
    // and gets ".avi" after it.
    EXPECT_EQ(CHmVideoExport::WithAviSuffix("/tmp/movie.AVI"), CHmString("/tmp/movie.AVI"));
    EXPECT_EQ(CHmVideoExport::WithAviSuffix("/tmp/movie.mp4"), CHmString("/tmp/movie.mp4.avi"));
}

TEST(VideoExport, TheCodecDialogGetsItsCodecRowAndKeepsTheChoice)
{
    CxSelectFileAndCodecDlg dialog({"One", "Two"}, nullptr, "Capture", "/tmp", "AVI (*.avi)", QString());
    ASSERT_NE(dialog.GetCodecCombo(), nullptr);
    dialog.GetCodecCombo()->setCurrentIndex(1);
    // The chosen row must stay readable after the dialog has closed, even when it was cancelled.
    dialog.done(QDialog::Rejected);
    EXPECT_EQ(dialog.GetSelectedCodec(), 1);
}

TEST(VideoExport, FramesLeaveAFileOfTheChosenNameAsItWas)
{
    CHmTestHost host;
    const CHmString movie = host.WriteFile("movies/tour.avi", "the user's earlier movie");
    CHmVideoExport exporter(25, nullptr);
    exporter.SetFileName(movie);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(exporter.AddFrame(image));
    ASSERT_TRUE(exporter.AddFrame(image));
    EXPECT_EQ(CHmTestHost::ReadFile(movie), "the user's earlier movie");
}
