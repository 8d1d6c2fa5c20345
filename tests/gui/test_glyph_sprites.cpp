// A kept line drawn again lays its glyphs' coverage into the picture by hand
// instead of handing the glyphs to the painter. That may only save work:
// texts in several fonts and sizes, in opaque and see-through pen colours,
// at every fraction of a pixel the painter places glyphs on, partly off the
// picture, cut by a clip rectangle of their own or of the painter, over a
// ramp of every byte value, a see-through picture and a transparent one,
// must show exactly the pixels of the painter drawing the glyphs; and the
// pictures must really be laid down wherever the painter allows them.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

#include "platform/DrawingQt.h"
#include "platform/GlyphSpritesQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"

namespace
{
constexpr int kW = 420, kH = 150;

enum EGround
{
    eRamp,       // opaque, every byte value in each channel
    eSeeThrough, // premultiplied, every alpha
    eTransparent,
};

QImage Ground(EGround ground)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kH; ++y)
    {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kW; ++x)
        {
            const int a = (x + 3 * y) & 255;
            switch (ground)
            {
            case eRamp:
                row[x] = qRgba(x & 255, (y * 2 + x / 256) & 255, (x * 7 + y * 3) & 255, 255);
                break;
            case eSeeThrough:
                row[x] = qRgba(((x * 5) & 255) * a / 255, ((y * 11) & 255) * a / 255, ((x + y) & 255) * a / 255, a);
                break;
            case eTransparent:
                row[x] = 0;
                break;
            }
        }
    }
    return image;
}

struct SCase
{
    const char* name;
    const char* text;
    int pixelSize;
    bool bold, italic;
    QRgb pen; // not premultiplied
    EGround ground;
    QPointF move;     // of the painter
    bool boxClip;     // each line clipped to a box of its own
    bool painterClip; // the painter clipped to a rectangle
};

const SCase kCases[] = {
    {"tilde, black", "~", 11, false, false, 0xFF000000, eRamp, {0, 0}, false, false},
    {"desk, black, boxes", "Desk", 11, false, false, 0xFF000000, eRamp, {0, 0}, true, false},
    {"desk, blue, see-through ground", "Desk", 13, false, false, 0xFF3366CC, eSeeThrough, {0, 0}, true, false},
    {"see-through pen over the ramp", "Desk ~ 12'6\"", 12, false, false, 0x80FF2010, eRamp, {0, 0}, false, false},
    {"faint pen, see-through ground", "Wide caption", 10, false, false, 0x40102030, eSeeThrough, {0, 0}, true, false},
    {"bold over nothing", "Bold text", 14, true, false, 0xC0204080, eTransparent, {0, 0}, false, false},
    {"italic, overlapping glyphs", "fffjjj//VAWAV", 16, false, true, 0xFF102030, eRamp, {0, 0}, false, false},
    {"large glyphs", "Qg~", 40, false, false, 0xFF000000, eRamp, {0, 0}, true, false},
    {"painter moved by fractions", "Desk", 11, false, false, 0xFF000000, eRamp, {0.25, -0.75}, false, false},
    {"painter moved by whole pixels", "Desk", 11, false, false, 0xA0306090, eSeeThrough, {37, -11}, true, false},
    {"painter clipped", "Desk ~", 12, false, false, 0xFF000000, eRamp, {3, 2}, false, true},
    {"painter and boxes clipped", "Desk ~", 12, true, false, 0x90000000, eSeeThrough, {0, 0}, true, true},
};

QGlyphRun RunOf(const SCase& c, QTextLayout& layout)
{
    QFont font;
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    layout.setText(QString::fromUtf8(c.text));
    layout.setFont(font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = line.glyphRuns();
    return runs.size() == 1 ? runs.front() : QGlyphRun();
}

// The places a line is drawn at: every 64th of a pixel and halves of them
// (those only where the glyphs land right of and below the picture's
// origin, as the kept lines place them), some partly off the picture.
std::vector<QPointF> Places(const SCase& c)
{
    std::vector<QPointF> places;
    const int across = c.pixelSize > 20 ? 4 : 8;
    const int rows = c.pixelSize > 20 ? 3 : 6;
    for (int i = 0; i < across * rows; ++i)
    {
        const int fx = (i * 29) % 128, fy = (i * 53 + 7) % 128;
        double x = (i % across) * (kW / across) + fx / 128.0 - c.move.x();
        double y = (i / across) * (kH / rows) + fy / 128.0 - c.move.y() - c.pixelSize / 3;
        // The first column and row reach off the picture's left and top
        // edges (on whole 64ths), the last ones off its right and bottom.
        if (i % across == 0)
            x = -5 - (i % 64) / 64.0 - c.move.x();
        if (i / across == 0)
            y = -c.pixelSize / 2 - (i % 64) / 64.0 - c.move.y();
        if (i % across == across - 1)
            x += 20;
        if (i / across == rows - 1)
            y += c.pixelSize / 2;
        places.emplace_back(x, y);
    }
    return places;
}

QRect BoxAt(const QPointF& at, const SCase& c)
{
    return QRect(static_cast<int>(std::floor(at.x())) + 2, static_cast<int>(std::floor(at.y())) + c.pixelSize / 4,
                 c.pixelSize * 2, c.pixelSize / 2 + 2);
}

// The line drawn at each place, by the painter (no sprites) or through the
// places' sprites; `laid` counts the lines the sprites drew.
QImage Draw(const SCase& c, const QGlyphRun& run, std::vector<CHmQtGlyphSprites>* sprites, long long* laid = nullptr)
{
    QImage image = Ground(c.ground);
    QPainter painter(&image);
    painter.translate(c.move);
    if (c.painterClip)
        painter.setClipRect(QRect(kW / 5, kH / 6, kW / 2, kH / 2).translated(-c.move.toPoint()));
    painter.setPen(QColor::fromRgba(c.pen));
    const long long before = CHmQtGlyphSprites::DrawnLines();
    const std::vector<QPointF> places = Places(c);
    for (size_t i = 0; i < places.size(); ++i)
    {
        const QPointF& at = places[i];
        const QRect box = BoxAt(at, c);
        if (sprites && (*sprites)[i].Draw(&painter, run, {}, at, c.boxClip ? &box : nullptr))
            continue;
        if (c.boxClip)
        {
            painter.save();
            painter.setClipRect(QRectF(box), Qt::IntersectClip);
        }
        painter.drawGlyphRun(at, run);
        if (c.boxClip)
            painter.restore();
    }
    if (laid)
        *laid = CHmQtGlyphSprites::DrawnLines() - before;
    return image;
}

// A painter state the pictures do not blend as the painter does.
struct SRefusal
{
    const char* name;
    QImage::Format format;
    void (*prepare)(QPainter&);
};

const SRefusal kRefusals[] = {
    {"half opacity", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.setOpacity(0.5); }},
    {"multiplied", QImage::Format_ARGB32_Premultiplied,
     [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
    {"turned", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.rotate(10); }},
    {"scaled", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.scale(2, 2); }},
    {"clipped to an ellipse", QImage::Format_ARGB32_Premultiplied,
     [](QPainter& p) { p.setClipRegion(QRegion(QRect(10, 10, 200, 100), QRegion::Ellipse)); }},
    {"gradient pen", QImage::Format_ARGB32_Premultiplied,
     [](QPainter& p) { p.setPen(QPen(QBrush(QLinearGradient(0, 0, 100, 0)), 1)); }},
    {"a picture without alpha", QImage::Format_RGB32, [](QPainter&) {}},
    {"a picture of 16 bits", QImage::Format_RGB16, [](QPainter&) {}},
};
} // namespace

TEST(GlyphSprites, LinesLaidFromTheirGlyphsCoverageShowThePixelsOfThePainterDrawingTheGlyphs)
{
    for (const SCase& c : kCases)
    {
        QTextLayout layout;
        const QGlyphRun run = RunOf(c, layout);
        ASSERT_FALSE(run.glyphIndexes().isEmpty()) << c.name;
        const QImage painted = Draw(c, run, nullptr);
        EXPECT_NE(HmDifferingPixels(painted, Ground(c.ground)), 0) << c.name;
        // Each place's pictures are taken on its second draw.
        std::vector<CHmQtGlyphSprites> sprites(Places(c).size());
        long long laid = 0;
        const QImage first = Draw(c, run, &sprites, &laid);
        EXPECT_EQ(laid, 0) << c.name;
        const QImage second = Draw(c, run, &sprites, &laid);
        EXPECT_EQ(laid, static_cast<long long>(sprites.size())) << c.name;
        const QImage third = Draw(c, run, &sprites, &laid);
        EXPECT_EQ(laid, static_cast<long long>(sprites.size())) << c.name;
        EXPECT_EQ(HmDifferingPixels(painted, first), 0) << c.name;
        EXPECT_EQ(HmDifferingPixels(painted, second), 0) << c.name;
        EXPECT_EQ(HmDifferingPixels(painted, third), 0) << c.name;
    }
}

TEST(GlyphSprites, PaintersThatBlendOtherwiseDrawTheGlyphsThemselves)
{
    const SCase& c = kCases[1];
    QTextLayout layout;
    const QGlyphRun run = RunOf(c, layout);
    for (const SRefusal& refusal : kRefusals)
    {
        CHmQtGlyphSprites sprites;
        QImage image(kW, kH, refusal.format);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        refusal.prepare(painter);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(sprites.Draw(&painter, run, {}, QPointF(20, 20), nullptr)) << refusal.name;
    }
}

namespace
{
// Captions in boxes (most too small for their text, so clipped to them) and
// texts at points through the drawing context over a ramp of every value,
// under a painter moved by whole pixels and by fractions of one.
QImage DrawCaptions(const QPointF& move)
{
    QImage image = Ground(eRamp);
    QPainter painter(&image);
    painter.translate(move);
    CHmQtDC dc(&painter, true, false);
    CHmFont font;
    font.m_dSize = 8;
    dc.SelectFont(font);
    const char* const texts[] = {"~", "Desk", "Wide caption"};
    for (int n = 0; n < 60; ++n)
    {
        const int x = (n % 10) * 42 - 8, y = (n / 10) * 26 - 6;
        HmRECT box{x, y, x + 12 + n % 23, y + 8 + n % 11};
        dc.DrawText(texts[n % 3], box, n % 2 ? 0x8015 : 0x125, n % 4 ? 0x000000 : 0x3366CC, false);
        dc.TextOut(texts[(n + 1) % 3], x + 3, y + 20, 0, 0x202020);
    }
    dc.SelectOldFont();
    painter.end();
    return image;
}
} // namespace

namespace
{
// The captions drawn twice in a thread of its own (its caches start cold):
// the second picture, and how many lines the glyph pictures drew in it.
QImage DrawWarm(const QPointF& move, long long& laid)
{
    QImage warm;
    std::unique_ptr<QThread> thread(QThread::create(
        [&]
        {
            DrawCaptions(move);
            const long long before = CHmQtGlyphSprites::DrawnLines();
            warm = DrawCaptions(move);
            laid = CHmQtGlyphSprites::DrawnLines() - before;
        }));
    thread->start();
    thread->wait();
    return warm;
}
} // namespace

TEST(GlyphSprites, CaptionsDrawnAgainShowThePixelsOfCaptionsDrawnWithoutCaches)
{
    SHmDrawingCachesRestored restore;
    for (const QPointF& move : {QPointF(0, 0), QPointF(13, -4), QPointF(0.5, 0.25)})
    {
        CHmQtDC::SetDrawingCachesEnabled(false);
        long long laid = 0;
        const QImage plain = DrawWarm(move, laid);
        EXPECT_EQ(laid, 0) << move.x();
        CHmQtDC::SetDrawingCachesEnabled(true);
        // Lines drawn as lines take no glyph pictures either.
        CHmQtDC::SetTextGlyphRunsEnabled(false);
        const QImage lines = DrawWarm(move, laid);
        EXPECT_EQ(laid, 0) << move.x();
        CHmQtDC::SetTextGlyphRunsEnabled(true);
        const QImage warm = DrawWarm(move, laid);
        EXPECT_GT(laid, 60) << move.x();
        EXPECT_EQ(HmDifferingPixels(plain, lines), 0) << move.x();
        EXPECT_EQ(HmDifferingPixels(plain, warm), 0) << move.x();
    }
}
