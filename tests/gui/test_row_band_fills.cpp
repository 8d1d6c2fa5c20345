// Hatched and see-through fills drawn band by band through painters over the
// bands' rows alone must set the pixels one fill with every cache off sets:
// shapes of many outlines and sizes, partly off the picture, under clips,
// with wide, dashed, see-through and no pens, in pictures whose height is no
// whole number of bands, and a painter moved on to a second picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdint>
#include <vector>

#include "graphics/GdiMinus.h"
#include "platform/DrawingQt.h"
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
