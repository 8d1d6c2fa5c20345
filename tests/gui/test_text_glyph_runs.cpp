// Kept text lines are handed to the painter as their glyphs instead of being
// drawn as lines. That may only save work: boxed captions and texts at a
// point, on whole pixels and between them, centred, clipped, over several
// lines, in fallback fonts, in fonts too large for the glyph cache, turned,
// and under painters moved by fractions of a pixel, must show exactly the
// pixels of the kept lines drawn as lines and of texts drawn without caches.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <string>
#include <vector>

#include "platform/DrawingQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"

namespace
{
constexpr int kW = 1100, kH = 760;

struct SMove
{
    const char* name;
    QPointF by;
};

// Whole pixels, halves and quarters of one, 128ths (between the painter's
// 64ths), thirds, and moves that put the boxes at negative coordinates of
// the painter while they land on the picture.
const SMove kMoves[] = {{"none", {0, 0}},        {"half", {0.5, 0.5}},         {"quarters", {0.25, -0.75}},
                        {"128ths", {1.0 / 128, 3.0 / 128}}, {"tenths", {0.3, 0.7}}, {"more tenths", {0.7, 0.45}}, {"whole", {37, -11}},
                        {"leftwards", {180.5, 90}},        {"upwards", {40, 120.5}}};

const char* const kTexts[] = {"Desk", "12'6\"", "8\xE2\x80\xB2 4\xE2\x80\xB3", "Wide caption text over lines",
                              "Two\nlines of it", "\xE2\x86\x92 arrow \xE2\x98\x85 \xE4\xB8\xAD", "W"};

// The flags the captions and labels draw boxes with, and some more.
const unsigned kBoxFlags[] = {0x8015, 0x8115, 0x8035, 0x125, 0x104, 0x105, 0x106, 0x0, 0x0A, 0x19};

struct SFontCase
{
    double size;
    bool bold, italic;
    double angle;
};

// Small, bold and italic fonts, one beyond the glyph cache's size and
// turned ones (drawn in their twins).
const SFontCase kFonts[] = {{8, false, false, 0}, {10, true, false, 0}, {12, false, true, 0},
                            {48, false, false, 0}, {9, false, false, 30}, {11, false, false, 200}};

// The texts of one font, each box at a place of its own where few others
// reach, so that no glyph is hidden under another.
QImage Draw(const SMove& move, const SFontCase& f)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(move.by);
    CHmQtDC dc(&painter, true, false);
    CHmFont font;
    font.m_dSize = f.size;
    font.m_bBold = f.bold;
    font.m_bItalic = f.italic;
    font.m_dAngle = f.angle;
    dc.SelectFont(font);
    const bool large = f.size > 20;
    const int across = large ? 4 : 10, place = kW / across, rows = large ? 6 : 14;
    int n = 0;
    for (const char* text : kTexts)
        for (unsigned flags : kBoxFlags)
        {
            if (n >= across * rows)
                break;
            // Boxes of odd and even sizes, some too small for their text;
            // the first column and row start left of and above the
            // painter's origin when it is moved.
            const int w = (large ? 60 : 9) + (n * 13) % 57, h = (large ? 30 : 5) + (n * 7) % 31;
            const int x = static_cast<int>(-move.by.x()) + (n % across) * place - 6 + (n * 5) % 11;
            const int y = static_cast<int>(-move.by.y()) + (n / across) * (kH / rows) - 4 + (n * 3) % 7;
            HmRECT box{x, y, x + w, y + h};
            dc.DrawText(text, box, flags, 0x102030 + n % 7, (n % 2) != 0);
            dc.TextOut(text, x + (n * 17) % 30 - 5, y + h + 8 + (n * 3) % 9, (n % 3) * 8, 0x304050);
            ++n;
        }
    dc.SelectOldFont();
    painter.end();
    return image;
}

// The text caches are kept per thread: each picture is drawn with them cold,
// or (warm) as the second of its thread.
QImage DrawInFreshThread(const SMove& move, const SFontCase& font, bool warm = false)
{
    QImage image;
    QThread* thread = QThread::create([&] {
        if (warm)
            Draw(move, font);
        image = Draw(move, font);
    });
    thread->start();
    thread->wait();
    delete thread;
    return image;
}

struct SGlyphRunsRestored
{
    ~SGlyphRunsRestored() { CHmQtDC::SetTextGlyphRunsEnabled(true); }
};
} // namespace

TEST(TextGlyphRuns, KeptLinesDrawnAsGlyphsShowThePixelsOfTheLinesAndOfTextsDrawnWithoutCaches)
{
    SHmDrawingCachesRestored restoreCaches;
    SGlyphRunsRestored restoreRuns;
    for (const SFontCase& font : kFonts)
        for (const SMove& move : kMoves)
        {
            const std::string name = std::string(move.name) + ", " + std::to_string(font.size) + " pt at " +
                                     std::to_string(font.angle);
            CHmQtDC::SetDrawingCachesEnabled(false);
            const QImage plain = DrawInFreshThread(move, font);
            CHmQtDC::SetDrawingCachesEnabled(true);
            CHmQtDC::SetTextGlyphRunsEnabled(false);
            const QImage lines = DrawInFreshThread(move, font);
            CHmQtDC::SetTextGlyphRunsEnabled(true);
            const QImage glyphs = DrawInFreshThread(move, font);
            const QImage warm = DrawInFreshThread(move, font, true);
            EXPECT_FALSE(HmAllWhite(plain)) << name;
            EXPECT_EQ(HmDifferingPixels(lines, glyphs), 0) << name;
            EXPECT_EQ(HmDifferingPixels(plain, glyphs), 0) << name;
            EXPECT_EQ(HmDifferingPixels(plain, warm), 0) << name;
            if (std::string(move.name) == "half" && font.size == 8 && QDir().mkpath(VELLOMAR_ARTEFACTS))
                glyphs.save(QString(VELLOMAR_ARTEFACTS) + "/text_glyph_runs.png");
        }
}
