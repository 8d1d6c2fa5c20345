// Outlines drawn again from the paths kept of them (an object's ellipse, a
// door's swing, an angle's arc) must set the pixels the same outlines set
// built afresh with every cache off: objects of those shapes at many sizes,
// turns, half-pixel positions, pen widths and brushes, under a clip and a
// moved painter, each drawn twice so that the second frame draws from what
// the first kept, and more outlines than the kept generations hold; and
// pens and brushes handed again as made afresh.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <vector>

#include "graphics/GdiMinus.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"

namespace
{
constexpr int kW = 640, kH = 420;

struct SHmCase
{
    const char* what;
    double zoom;
    double dx, dy;  // the plan's offset: whole and half device pixels
    int clip;       // 0 none, 1 a clip rectangle, 2 a moved painter and a clip
};

// Circles, ellipses, doors, angles, measure lines and compasses of varied
// sizes, turns, pens and fills over a backdrop they partly cover.
void DrawObjects(CHmQtDC& dc, const SHmCase& c)
{
    const int types[] = {HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_DOOR,     HM_PT_ANGLE,
                         HM_PT_MEASLINE, HM_PT_COMPASS, HM_PT_POLYLINE, HM_PT_ELLIPSE};
    for (int i = 0; i < 96; ++i)
    {
        CHmPart p;
        p.m_nType = static_cast<int16_t>(types[i % 8]);
        p.m_dPosX = (i % 12) * 50.0 / c.zoom + 3 + (i % 5) * 0.37;
        p.m_dPosY = (i / 12) * 50.0 / c.zoom + 3 + (i % 3) * 0.41;
        p.m_dWidth = 4 + (i * 7) % 15;
        p.m_dHeight = 3 + (i * 5) % 13;
        p.m_dRotation = (i * 37) % 360;
        p.m_fLineThick = static_cast<float>(1 + (i % 4 == 3 ? 2 : 0) + (i % 9 == 4 ? 3 : 0));
        p.m_nLineStyle = (i % 7 == 5) ? 1 : 0;
        p.m_nLineEnds = i % 5;
        p.m_nFillStyle = (i % 6 == 1) ? 3 : 0;
        p.m_AppearFill.m_Material1.m_nTransparency = (i % 5 == 2) ? 40 : 0;
        p.m_nSubType = static_cast<int16_t>(i % 3);
        p.m_clLineColor = 0x202020 + static_cast<unsigned>(i % 3) * 0x300000;
        p.SetFillColor(0x3366CC + static_cast<unsigned>(i % 200));
        if (p.m_nType == HM_PT_POLYLINE)
            p.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        p.DrawToHdc(&dc, nullptr, 1, c.dx, c.dy, c.zoom, 0, (i % 11 == 6) ? 40 : 0, 1.0);
    }
}

// The same outlines straight through the context: ellipses of Bezier arcs,
// swings and arcs, with thin, wide, dashed and see-through pens.
void DrawOutlines(CHmQtDC& dc, uint32_t seed)
{
    uint32_t state = seed;
    auto next = [&](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    };
    for (int i = 0; i < 150; ++i)
    {
        const int cx = next(kW + 40) - 20, cy = next(kH + 40) - 20, size = 4 + next(70);
        const unsigned penStyles[] = {0, 0, 0, 1, 5};
        dc.SelectPen(penStyles[next(5)], 1 + next(5) / 3 * 2, 0x102030 + static_cast<unsigned>(next(0x404040)),
                     static_cast<unsigned char>(next(3) ? 255 : 120));
        if (next(4) == 0)
            dc.SelectHatchBrush(0x4080C0, HmFillForwardDiagonal, 255, 0x808080);
        else
            dc.SelectBrush(0, 0x3366CC + static_cast<unsigned>(next(200)), 0,
                           static_cast<unsigned char>(next(3) ? 255 : 90));
        HmPOINT quad[4] = {{cx, cy - size / 2},
                           {cx + size / 2, cy - size / 5 + next(3)},
                           {cx + size / 4, cy + size / 2},
                           {cx - size / 4 - next(2), cy + size / 5}};
        switch (next(3))
        {
        case 0:
            GMDrawEllipse(dc, quad);
            break;
        case 1:
            dc.PolyBezier(quad, 4);
            break;
        default:
            dc.Arc(cx - size, cy - size, cx + size, cy + size, 0, 0, 0, 0, static_cast<float>(next(360)),
                   static_cast<float>(next(2) ? 90 : 360 - next(300)));
            break;
        }
        dc.SelectOldBrush();
        dc.SelectOldPen();
    }
}

QImage Draw(const SHmCase& c, int frames, bool objects)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (int frame = 0; frame < frames; ++frame)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        // A backdrop the shapes blend over.
        dc.SelectPen(5, 0, 0);
        dc.SelectBrush(0, 0xB0E0C0);
        dc.Rectangle(kW / 3, 0, kW / 2, kH);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        if (c.clip == 2)
            painter.translate(13, -7);
        if (c.clip >= 1)
            dc.SetClipRect(HmRECT{kW / 9, kH / 7, kW - kW / 5, kH - kH / 6});
        if (objects)
            DrawObjects(dc, c);
        else
            DrawOutlines(dc, static_cast<uint32_t>(c.zoom * 1000 + c.clip));
        if (c.clip >= 1)
            dc.ClearClipping();
        painter.end();
    }
    return image;
}

int Differing(const QImage& a, const QImage& b)
{
    return HmComparePictures(a, b, a.rect(), 0).differing;
}

// One frame of `draw` on a white picture, with a thin dark pen and a blue
// brush chosen.
template <class TDraw>
QImage Frame(TDraw draw)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    dc.SelectPen(0, 1, 0x202020);
    dc.SelectBrush(0, 0x3366CC);
    draw(dc);
    dc.SelectOldBrush();
    dc.SelectOldPen();
    painter.end();
    return image;
}

// Frames of `draw` with the caches on, each the pixels of one with every
// cache off.
template <class TDraw>
void ExpectFramesAsWithoutCaches(TDraw draw, int frames)
{
    CHmQtDC::SetDrawingCachesEnabled(false);
    const QImage plain = Frame(draw);
    CHmQtDC::SetDrawingCachesEnabled(true);
    for (int frame = 0; frame < frames; ++frame)
        EXPECT_EQ(Differing(plain, Frame(draw)), 0) << "frame " << frame;
}

// `count` small ellipses strewn over the picture, each its own outline.
void DrawSmallEllipses(CHmQtDC& dc, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const int x = (i * 13) % (kW - 20), y = (i * 7) % (kH - 20), w = 6 + i % 9, h = 5 + (i / 9) % 7;
        HmPOINT quad[4] = {{x, y}, {x + w, y + i % 3}, {x + w, y + h}, {x, y + h}};
        GMDrawEllipse(dc, quad);
    }
}

const SHmCase kCases[] = {
    {"small, whole pixels", 1.0, 0, 0, 0},     {"small, half pixels", 1.0, 0.5, 0.5, 0},
    {"larger, turned", 3.1, 7.25, 3.5, 0},     {"under a clip", 2.0, 0.5, 0, 1},
    {"moved painter, clip", 1.5, 0, 0.5, 2},   {"tiny", 0.4, 0.5, 0.25, 0},
};
} // namespace

TEST(KeptOutlines, ObjectsDrawnAgainFromKeptPathsSetThePixelsOfOutlinesBuiltAfresh)
{
    SHmDrawingCachesRestored restore;
    for (const SHmCase& c : kCases)
        for (const bool objects : {true, false})
        {
            CHmQtDC::SetDrawingCachesEnabled(false);
            const QImage plain = Draw(c, 1, objects);
            CHmQtDC::SetDrawingCachesEnabled(true);
            // The second frame draws from the paths the first one kept.
            const QImage kept = Draw(c, 2, objects);
            EXPECT_EQ(Differing(plain, kept), 0) << c.what << (objects ? ", objects" : ", outlines");
            QImage blank(plain.size(), plain.format());
            blank.fill(Qt::white);
            EXPECT_NE(plain, blank) << c.what;
        }
}

// More outlines than two generations of kept paths hold: the first ones are
// made again after they were let go, and every frame still draws as fresh.
TEST(KeptOutlines, OutlinesLetGoAndMadeAgainDrawAsBuiltAfresh)
{
    SHmDrawingCachesRestored restore;
    ExpectFramesAsWithoutCaches([](CHmQtDC& dc) { DrawSmallEllipses(dc, 5000); }, 2);
}

// A frame of more outlines than one generation of kept paths holds, and
// fewer than two, drawn again is drawn from the paths the first frame kept,
// every one of them, and sets the pixels of outlines built afresh.
TEST(KeptOutlines, AFrameOfMoreOutlinesThanOneGenerationIsDrawnAgainFromThePathsItKept)
{
    SHmDrawingCachesRestored restore;
    const auto draw = [](CHmQtDC& dc) { DrawSmallEllipses(dc, 3000); };
    CHmQtDC::SetDrawingCachesEnabled(false);
    const QImage plain = Frame(draw);
    CHmQtDC::SetDrawingCachesEnabled(true);
    EXPECT_EQ(Differing(plain, Frame(draw)), 0) << "first frame";
    const std::uint64_t made = CHmQtDC::KeptOutlinesMade();
    EXPECT_EQ(Differing(plain, Frame(draw)), 0) << "second frame";
    EXPECT_EQ(CHmQtDC::KeptOutlinesMade(), made);
}

// Outlines that differ in one number alone, one corner coordinate, an arc's
// start or its sweep, each draw their own path, not the one kept for the
// outline drawn before.
TEST(KeptOutlines, OutlinesThatDifferInOneNumberEachDrawTheirOwnPath)
{
    SHmDrawingCachesRestored restore;
    const auto draw = [](CHmQtDC& dc) {
        // Each group of variants is drawn over one place, in a colour of
        // its own each: a variant drawn with the path of another shows.
        const HmPOINT base[4] = {{0, 0}, {30, 4}, {34, 30}, {2, 26}};
        int group = 0;
        for (int corner = 0; corner < 4; ++corner)
            for (const int axis : {0, 1})
            {
                const int x = 10 + (group % 7) * 88, y = 10 + (group / 7) * 60;
                ++group;
                for (const int shift : {0, 3})
                {
                    dc.SelectPen(0, 1, shift ? 0x2020C0 : 0x20C020);
                    HmPOINT quad[4];
                    for (int k = 0; k < 4; ++k)
                        quad[k] = HmPOINT{base[k].x + x, base[k].y + y};
                    (axis ? quad[corner].y : quad[corner].x) += shift;
                    GMDrawEllipse(dc, quad);
                    for (HmPOINT& q : quad)
                        q.x += 44;
                    dc.PolyBezier(quad, 4);
                    dc.SelectOldPen();
                }
            }
        for (const float start : {0.0f, 30.0f, 31.0f})
        {
            const int x = 10 + (group % 7) * 88, y = 10 + (group / 7) * 60;
            ++group;
            unsigned colour = 0x2020C0;
            for (const float sweep : {90.0f, 91.0f, 270.0f, 360.0f})
            {
                dc.SelectPen(0, 1, colour += 0x302010);
                dc.Arc(x, y, x + 34, y + 30, 0, 0, 0, 0, start, sweep);
                dc.Arc(x + 44, y, x + 78, y + 30, 0, 0, 0, 0, sweep, start + 20.0f);
                dc.SelectOldPen();
            }
        }
    };
    ExpectFramesAsWithoutCaches(draw, 2);
}

// Pens and brushes handed again for the same choice, past the bound of
// those kept and back to ones let go, among hatches, see-through and hollow
// brushes and dashed, wide and hollow pens, set the pixels of tools made
// afresh each time.
TEST(KeptTools, PensAndBrushesHandedAgainDrawAsToolsMadeAfresh)
{
    SHmDrawingCachesRestored restore;
    const auto draw = [](CHmQtDC& dc) {
        for (int i = 0; i < 3000; ++i)
        {
            // 1500 brushes, then the same ones again; pens of a few kinds.
            const int k = i % 1500;
            const unsigned penStyles[] = {0, 1, 5, 0};
            dc.SelectPen(penStyles[k % 4], 1 + (k % 3 == 2 ? 2 : 0), 0x101010 * static_cast<unsigned>(k % 7),
                         static_cast<unsigned char>(k % 5 == 1 ? 128 : 255));
            if (k % 9 == 4)
                dc.SelectHatchBrush(0x204060 + static_cast<unsigned>(k), HmFillForwardDiagonal, 255, 0x808080);
            else if (k % 13 == 6)
                dc.SelectBrush(1, 0);
            else
                // Each colour twice, opaque and see-through.
                dc.SelectBrush(0, 0x3366CC + static_cast<unsigned>(k % 700) * 0x010203u, 0,
                               static_cast<unsigned char>(k / 700 == 1 ? 100 : 255));
            const int x = (k * 23) % (kW - 30), y = (k * 11) % (kH - 30) + (i >= 1500 ? 9 : 0);
            const HmPOINT tri[3] = {{x, y}, {x + 14 + k % 9, y + 3}, {x + 4, y + 12 + k % 7}};
            dc.Polygon(tri, 3);
            dc.SelectOldBrush();
            dc.SelectOldPen();
        }
    };
    ExpectFramesAsWithoutCaches(draw, 1);
}
