// Hatched and see-through fills drawn band by band through painters over the
// bands' rows alone must set the pixels one fill with every cache off sets:
// shapes of many outlines and sizes, partly off the picture, under clips,
// with wide, dashed, see-through and no pens, in pictures whose height is no
// whole number of bands, and a painter moved on to a second picture. Small
// straight outlines are filled through a picture of their coverage; larger
// ones whose rows give few spans on bands of several grid bands joined: tall
// steep ones join them, long shallow and many-sided ones keep single bands.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/GdiMinus.h"
#include "platform/DrawingQt.h"
#include "platform/RowBandsQt.h"
#include "support/ReferencePicture.h"

namespace
{
struct SHmCachesRestored
{
    ~SHmCachesRestored() { CHmQtDC::SetDrawingCachesEnabled(true); }
};

// A small fixed sequence, the same on every run.
struct SHmDice
{
    uint32_t state;
    int Next(int n)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// One shape of the set: an outline of a few to many corners (some crossing
// themselves), an ellipse through a path, a turned ellipse of Bezier arcs,
// or a path of a rectangle and a polygon.
void DrawShape(CHmQtDC& dc, SHmDice& dice, double scale, int width, int height)
{
    const int cx = dice.Next(width + 80) - 40, cy = dice.Next(height + 80) - 40;
    const int size = static_cast<int>((10 + dice.Next(120)) * scale);
    switch (dice.Next(4))
    {
    case 0: {
        std::vector<HmPOINT> pts(static_cast<size_t>(3 + dice.Next(7)));
        for (HmPOINT& p : pts)
            p = HmPOINT{cx + dice.Next(size + 1) - size / 2, cy + dice.Next(size + 1) - size / 2};
        dc.Polygon(pts.data(), static_cast<int>(pts.size()));
        break;
    }
    case 1:
        dc.BeginPath();
        dc.Ellipse(cx - size / 2, cy - size / 3, cx + size / 2, cy + size / 3);
        dc.EndPath();
        dc.StrokeAndFillPath();
        break;
    case 2: {
        HmPOINT quad[4] = {{cx, cy - size / 2},
                           {cx + size / 2, cy - size / 5},
                           {cx + size / 4, cy + size / 2},
                           {cx - size / 4, cy + size / 5}};
        GMDrawEllipse(dc, quad);
        break;
    }
    default: {
        dc.BeginPath();
        dc.Rectangle(cx - size / 2, cy - size / 2, cx, cy + size / 3);
        const HmPOINT tri[3] = {{cx, cy - size / 2}, {cx + size / 2, cy + size / 2}, {cx - size / 3, cy + size / 4}};
        dc.Polygon(tri, 3);
        dc.EndPath();
        dc.StrokeAndFillPath();
        break;
    }
    }
}

// Shapes drawn with every brush and pen of the set; `clip` 1 clips the
// context to a rectangle, 2 sets the band's outer clip of a banded redraw.
void DrawShapes(CHmQtDC& dc, int width, int height, double scale, int clip, uint32_t seed)
{
    if (clip == 1)
        dc.SetClipRect(HmRECT{width / 7, height / 5, width - width / 6, height - height / 9});
    else if (clip == 2)
        dc.SetOuterClip(QRect(0, height / 3, width, height / 3 + 7));
    SHmDice dice{seed};
    for (int i = 0; i < 90; ++i)
    {
        const unsigned colour = 0x2050A0u + static_cast<unsigned>(dice.Next(0x5F5F5F));
        const int brush = dice.Next(4);
        if (brush == 0)
            dc.SelectHatchBrush(colour, static_cast<EHmFillStyle>(2 + dice.Next(6)), 255, 0x808080);
        else if (brush == 1)
            dc.SelectHatchBrush(colour, static_cast<EHmFillStyle>(2 + dice.Next(6)), 140, 0xEEFFFFFE);
        else if (brush == 2)
            dc.SelectBrush(0, colour, 0, static_cast<unsigned char>(60 + dice.Next(190)));
        else
            dc.SelectBrush(0, colour, 0, 255);
        const unsigned penStyles[] = {0, 0, 1, 5};
        dc.SelectPen(penStyles[dice.Next(4)], 1 + dice.Next(4) / 2 * 2, 0x202020,
                     static_cast<unsigned char>(dice.Next(2) ? 255 : 110));
        DrawShape(dc, dice, scale, width, height);
        dc.SelectOldPen();
        dc.SelectOldBrush();
    }
    if (clip)
        dc.ClearClipping();
}

QImage Draw(int width, int height, double scale, int clip, uint32_t seed)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    DrawShapes(dc, width, height, scale, clip, seed);
    painter.end();
    return image;
}

int Differing(const QImage& a, const QImage& b)
{
    return HmComparePictures(a, b, a.rect(), 0).differing;
}

// Straight outlines of the kinds whose bands are joined or kept single: a
// thin steep strip, a wide steep quad, a tall sliver of a triangle, a long
// shallow strip, a comb of many teeth and a star crossing itself.
std::vector<HmPOINT> Outline(int kind, int x, int y, int size)
{
    switch (kind)
    {
    case 0: return {{x, y}, {x + 8, y + 1}, {x + 8 + size / 7, y + size}, {x + size / 7, y + size - 1}};
    case 1: return {{x, y}, {x + 30, y + 9}, {x + 19, y + size}, {x - 11, y + size - 9}};
    case 2: return {{x, y}, {x + 3, y + size}, {x - 2, y + size}};
    case 3: return {{x, y}, {x + size * 3, y + size / 4}, {x + size * 3, y + size / 4 + 9}, {x, y + 9}};
    case 4: {
        std::vector<HmPOINT> comb{{x, y}};
        for (int t = 0; t < 12; ++t)
        {
            comb.push_back({x + t * 9 + 4, y + size});
            comb.push_back({x + t * 9 + 9, y + 3});
        }
        comb.push_back({x + 108, y - 4});
        return comb;
    }
    default: {
        std::vector<HmPOINT> star;
        for (int t = 0; t < 12; ++t)
        {
            const double a = t * 5 * 3.14159265358979 / 12;
            star.push_back({x + static_cast<int>(size / 2 * std::cos(a)), y + size / 2 + static_cast<int>(size / 2 * std::sin(a))});
        }
        return star;
    }
    }
}

// Every outline kind at sizes and band offsets from the picture's top down
// past its end, with every brush of the banded fills; `clip` as in
// DrawShapes.
void DrawOutlines(CHmQtDC& dc, int width, int height, int clip)
{
    if (clip == 1)
        dc.SetClipRect(HmRECT{width / 7, height / 5, width - width / 6, height - height / 9});
    else if (clip == 2)
        dc.SetOuterClip(QRect(0, height / 3, width, height / 3 + 7));
    int column = 0;
    for (int kind = 0; kind < 6; ++kind)
        for (const int size : {23, 70, 190})
            for (int offset = -20; offset < height + 10; offset += 37 + size / 2)
            {
                const unsigned colour = 0x2050A0u + static_cast<unsigned>(column * 0x0F0B07);
                // Hatches on an opaque, a see-through and no background, and
                // a see-through plain brush.
                const int brush = column % 4;
                const EHmFillStyle hatch = static_cast<EHmFillStyle>(2 + column % 6);
                if (brush == 0)
                    dc.SelectHatchBrush(colour, hatch, 255, 0x808080);
                else if (brush == 1)
                    dc.SelectHatchBrush(colour, hatch, 140, 0x808080);
                else if (brush == 2)
                    dc.SelectHatchBrush(colour, hatch, 140, 0xEEFFFFFE);
                else
                    dc.SelectBrush(0, colour, 0, 150);
                dc.SelectPen(column % 5 == 4 ? 5 : 0, 1, 0x202020);
                const std::vector<HmPOINT> outline = Outline(kind, 15 + (column * 53) % (width - 60), offset + column % 8, size);
                dc.Polygon(outline.data(), static_cast<int>(outline.size()));
                dc.SelectOldPen();
                dc.SelectOldBrush();
                ++column;
            }
    if (clip)
        dc.ClearClipping();
}
} // namespace

TEST(RowBandFills, HatchedAndSeeThroughShapesOfEveryOutlineEqualOneUnbandedFillAtEveryScaleAndClip)
{
    SHmCachesRestored restore;
    int cases = 0;
    for (const double scale : {0.5, 1.0, 3.0})
        for (const int clip : {0, 1, 2})
            for (const int height : {600, 203})
            {
                const uint32_t seed = static_cast<uint32_t>(cases * 7919 + 17);
                CHmQtDC::SetDrawingCachesEnabled(false);
                const QImage plain = Draw(700, height, scale, clip, seed);
                CHmQtDC::SetDrawingCachesEnabled(true);
                const QImage banded = Draw(700, height, scale, clip, seed);
                EXPECT_EQ(Differing(plain, banded), 0)
                    << "scale " << scale << ", clip " << clip << ", height " << height;
                QImage blank(plain.size(), plain.format());
                blank.fill(Qt::white);
                EXPECT_NE(plain, blank);
                ++cases;
            }
}

// One context whose painter moves on to a picture of another size, and one
// over a pixmap (no picture rows to reach): each as without caches.
TEST(RowBandFills, AContextWhosePainterMovesToAnotherPictureOrPaintsAPixmapDrawsAsWithoutCaches)
{
    SHmCachesRestored restore;
    auto twoPictures = [] {
        QImage first(500, 300, QImage::Format_ARGB32_Premultiplied), second(640, 333, QImage::Format_RGB32);
        first.fill(Qt::white);
        second.fill(Qt::white);
        QPainter painter(&first);
        CHmQtDC dc(&painter, true, false);
        DrawShapes(dc, 500, 300, 1.5, 0, 5);
        painter.end();
        painter.begin(&second);
        DrawShapes(dc, 640, 333, 1.0, 0, 6);
        painter.end();
        return std::vector<QImage>{first, second};
    };
    auto onPixmap = [] {
        QPixmap pixmap(400, 260);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        CHmQtDC dc(&painter, true, false);
        DrawShapes(dc, 400, 260, 2.0, 0, 8);
        painter.end();
        return pixmap.toImage();
    };
    CHmQtDC::SetDrawingCachesEnabled(false);
    const std::vector<QImage> plain = twoPictures();
    const QImage plainPixmap = onPixmap();
    CHmQtDC::SetDrawingCachesEnabled(true);
    const std::vector<QImage> banded = twoPictures();
    EXPECT_EQ(Differing(plain[0], banded[0]), 0);
    EXPECT_EQ(Differing(plain[1], banded[1]), 0);
    EXPECT_EQ(Differing(plainPixmap, onPixmap()), 0);
}

// Also with the hatches laid from a brush origin off the picture's corner.
TEST(RowBandFills, StraightOutlinesOnJoinedOrSingleBandsEqualOneUnbandedFillUnderEveryClip)
{
    SHmCachesRestored restore;
    for (const int clip : {0, 1, 2})
        for (const int height : {600, 203})
        {
            const QPoint origin = clip == 1 ? QPoint(3, 5) : QPoint(0, 0);
            auto draw = [&] {
                QImage image(720, height, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setBrushOrigin(origin);
                CHmQtDC dc(&painter, true, false);
                DrawOutlines(dc, 720, height, clip);
                painter.end();
                return image;
            };
            CHmQtDC::SetDrawingCachesEnabled(false);
            const QImage plain = draw();
            CHmQtDC::SetDrawingCachesEnabled(true);
            EXPECT_EQ(Differing(plain, draw()), 0) << "clip " << clip << ", height " << height;
        }
}

// The bands a straight outline is filled on cover each of its rows once, on
// the grid of single bands; a tall steep strip (a few spans a row) joins
// three of them, while a long shallow strip and a comb of many teeth (many
// spans a row) keep single bands; rows past the outline take none.
TEST(RowBandFills, TallSteepOutlinesJoinBandsWhileShallowAndManySidedOnesKeepSingleBands)
{
    CHmQtRowBands bands;
    const auto plan = [&](const std::vector<HmPOINT>& outline, int height) {
        QPolygonF points;
        for (const HmPOINT& p : outline)
            points << QPointF(p.x + 0.5, p.y + 0.5);
        return bands.BandRows(-1000, 100000, height, points.constData(), static_cast<int>(points.size()));
    };
    const auto covered = [](const std::vector<std::pair<int, int>>& rows) {
        int next = rows.empty() ? 0 : rows.front().first, tallest = 0;
        for (const auto& [first, count] : rows)
        {
            EXPECT_EQ(first, next);
            EXPECT_EQ(first % CHmQtRowBands::kRows, 0);
            next = first + count;
            tallest = std::max(tallest, count);
        }
        return std::pair<int, int>{next, tallest};
    };
    const std::vector<std::pair<int, int>> steep = plan(Outline(0, 300, 13, 190), 600);
    ASSERT_FALSE(steep.empty());
    EXPECT_EQ(steep.front().first, 8);
    const auto [steepEnd, steepTallest] = covered(steep);
    EXPECT_EQ(steepEnd, 208);
    EXPECT_EQ(steepTallest, CHmQtRowBands::kMostJoined * CHmQtRowBands::kRows);
    EXPECT_LT(steep.size(), 200u / CHmQtRowBands::kRows / 2);
    for (const int kind : {3, 4})
    {
        const std::vector<std::pair<int, int>> single = plan(Outline(kind, 100, 13, 190), 600);
        ASSERT_FALSE(single.empty()) << kind;
        EXPECT_EQ(covered(single).second, CHmQtRowBands::kRows) << kind;
    }
    // The picture's last band holds only the rows left; none past the outline.
    const std::vector<std::pair<int, int>> cut = plan(Outline(0, 300, 150, 190), 203);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(covered(cut).first, 203);
    EXPECT_TRUE(plan(Outline(0, 300, 250, 190), 203).empty());
}
