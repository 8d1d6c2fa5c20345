// The symbol drawers' shortcuts (a wall opening's lines and a flight's step
// lines in one batch, a table's blank cells placed without drawing them)
// must leave exactly the pixels of drawing every piece as it comes with the
// drawing caches off: windows of every design, stairs and tables of several
// sizes, turns and zooms, drawn over one another.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

#include "graphics/GdiMinus.h"
#include "objects/PartPayloadStairs.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"

namespace
{
// Laid derives its cell width from kW and Drawn sizes the picture by both, so a change here moves
// every object as well.
constexpr int kW = 1000, kH = 700;

// The switch is static and would stay off for later tests; the destructor turns it on again
// however the test ends.
struct SHmShortcutsRestored
{
    ~SHmShortcutsRestored() { CHmPart::SetDrawShortcutsEnabled(true); }
};

// The objects laid out on a grid of cells, `perRow` a row, close enough
// that neighbours overlap.
std::vector<CHmPart> Laid(std::vector<CHmPart> parts, double zoom, int perRow)
{
    // Dividing by the zoom keeps a cell equally wide in pixels at every zoom: 12 a row gives 960 /
    // 12 = 80 pixels, which is 80 units at zoom 1 but fewer at a higher one. Objects grow with the
    // zoom while their cells do not, so overlaps increase.
    const double cell = (kW - 40.0) / perRow / zoom;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        parts[i].m_dPosX = 20.0 / zoom + static_cast<double>(i % perRow) * cell;
        parts[i].m_dPosY = 20.0 / zoom + static_cast<double>(i / perRow) * cell * 0.8;
        parts[i].m_clLineColor = 0x202020;
        // Neighbours get slightly different fills, so that fills laid in another order can show up
        // in an exact comparison.
        parts[i].SetFillColor(0x3366CC + static_cast<unsigned>(i % 97));
    }
    return parts;
}

// `shortcuts` sets the context's caches and the parts' shortcuts together; with false, the result
// is the reference picture. Both switches stay as set after the return, so callers need the
// restoring guards.
QImage Drawn(std::vector<CHmPart> parts, double zoom, bool shortcuts, int flags = 0, int fade = 0)
{
    CHmQtDC::SetDrawingCachesEnabled(shortcuts);
    CHmPart::SetDrawShortcutsEnabled(shortcuts);
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // This scope destroys the context first and then the painter, which ends the painting
        // before the picture is returned.
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        CHmFont font;
        dc.SelectFont(font);
        for (CHmPart& p : parts)
            p.DrawToHdc(&dc, nullptr, 1, 0, 0, zoom, flags, fade, 1.0);
        dc.SelectOldFont();
    }
    return image;
}

std::vector<CHmPart> Windows()
{
    std::vector<CHmPart> parts;
    const double sizes[][2] = {{8, 6}, {14, 11}, {60, 12}, {120, 25}};
    const int libIds[] = {0, 278, 279, 50};
    for (int design = 0; design < 27; ++design)
        for (int k = 0; k < 4; ++k)
        {
            CHmPart p;
            p.m_nType = HM_PT_WINDOW;
            p.m_nSubType = static_cast<int16_t>(design);
            // Shifting the index by the design gives the four sizes of one design four different
            // ids: design 5 takes 278, 279, 50 and 0. Over four designs in a row each size meets
            // each id.
            p.m_nLibObjID = libIds[(design + k) % 4];
            p.m_dWidth = sizes[k][0];
            p.m_dHeight = sizes[k][1];
            p.m_dRotation = (design * 37 + k * 71) % 360;
            if ((design + k) % 7 == 0)
                p.m_dRotation3D = 30;
            parts.push_back(std::move(p));
        }
    return parts;
}

std::vector<CHmPart> Stairs()
{
    std::vector<CHmPart> parts;
    const int steps[] = {1, 2, 10, 25};
    for (int i = 0; i < 48; ++i)
    {
        CHmPart p;
        p.m_nType = HM_PT_LIBRARYOBJECT;
        p.m_nLibObjID = 65;
        auto* payload = new CHmStairsPayload();
        payload->m_nSteps = steps[i % 4];
        p.m_pPayload = payload;
        // The step count changes with every part and the subtype after every four, so all eight
        // pairs occur, six times each: parts 0 to 3 have subtype 0, parts 4 to 7 subtype 3.
        p.m_nSubType = static_cast<int16_t>((i / 4) % 2 == 0 ? 0 : 3);
        p.m_dWidth = 8 + (i * 13) % 90;
        p.m_dHeight = 6 + (i * 7) % 40;
        p.m_dRotation = (i * 37) % 360;
        if (i % 5 == 0)
            p.m_dRotation3D = 30;
        parts.push_back(std::move(p));
    }
    return parts;
}

std::vector<CHmPart> Tables()
{
    std::vector<CHmPart> parts;
    const int shapes[][2] = {{1, 1}, {2, 2}, {3, 4}, {2, 5}};
    for (int i = 0; i < 32; ++i)
    {
        CHmPart p;
        p.m_nType = HM_PT_TABLE;
        // The rows and columns are set before the cells in m_SubParts are touched below. The size
        // checks there matter for the 1 by 1 shape: table 8 has it and also meets the see-through
        // condition, which needs two cells.
        p.SetTableRowsCols(shapes[i % 4][0], shapes[i % 4][1]);
        p.m_dWidth = 8 + (i * 17) % 110;
        p.m_dHeight = 6 + (i * 11) % 70;
        p.m_dRotation = (i * 53) % 360;
        if (i % 7 == 0)
            p.m_dRotation3D = 30;
        // Cells that draw: a caption, a fill, a see-through fill.
        if (i % 3 == 1 && !p.m_SubParts.empty())
            p.m_SubParts[0].m_sCaption = "A1";
        // The three conditions overlap on purpose of variety: table 10 gets a caption and a fill,
        // table 13 a caption and a see-through last cell, while tables 0 and 5 meet none and keep
        // their cells as they were made.
        if (i % 4 == 2 && p.m_SubParts.size() > 1)
            p.m_SubParts[1].SetFillColor(0x80E080);
        if (i % 5 == 3 && p.m_SubParts.size() > 1)
        {
            p.m_SubParts.back().SetFillColor(0xE08080);
            p.m_SubParts.back().m_AppearFill.m_Material1.m_nTransparency = 40;
        }
        parts.push_back(std::move(p));
    }
    return parts;
}

// `make` is a function rather than a finished list, so that each picture can be drawn from newly
// built parts.
struct SHmSymbolCase
{
    const char* name;
    std::function<std::vector<CHmPart>()> make;
    double zoom;
    int perRow;
    int flags;
    int fade;
};

void ExpectSamePixels(const SHmSymbolCase& c)
{
    // The parts are built anew for each picture, so nothing a part keeps from the fast drawing can
    // reach the plain one.
    const QImage fast = Drawn(Laid(c.make(), c.zoom, c.perRow), c.zoom, true, c.flags, c.fade);
    const QImage plain = Drawn(Laid(c.make(), c.zoom, c.perRow), c.zoom, false, c.flags, c.fade);
    QImage blank(fast.size(), fast.format());
    blank.fill(Qt::white);
    // Two empty pictures would be equal too; this rules them out.
    EXPECT_NE(fast, blank) << c.name;
    EXPECT_EQ(HmComparePictures(fast, plain, fast.rect(), 0).differing, 0) << c.name << " at zoom " << c.zoom;
}
} // namespace

TEST(SymbolShortcutsPicture, WindowsStairsAndTablesDrawTheSamePixelsAsEveryPieceDrawnAsItComes)
{
    SHmDrawingCachesRestored caches;
    // Each case ends with a plain drawing, which leaves the switches off, so both guards are
    // needed here.
    SHmShortcutsRestored shortcuts;
    const SHmSymbolCase cases[] = {
        {"windows", Windows, 1.0, 12, 0, 0},
        {"windows", Windows, 3.8, 10, 0, 0},
        {"windows", Windows, 0.6, 14, 0, 0},
        {"stairs", Stairs, 1.0, 10, 0, 0},
        {"stairs", Stairs, 3.8, 8, 0, 0},
        {"tables", Tables, 1.0, 8, 0, 0},
        {"tables", Tables, 3.8, 6, 0, 0},
        {"faded tables", Tables, 3.8, 6, 0, 30},
        {"tables with markers", Tables, 3.8, 6, CHmPart::HM_DRAW_MARKERS | CHmPart::HM_DRAW_CAPTIONS, 0},
    };
    for (const SHmSymbolCase& c : cases)
        ExpectSamePixels(c);
}

TEST(SymbolShortcutsPicture, AWallOpeningDrawsTheSamePixelsWithItsLinesBatched)
{
    SHmDrawingCachesRestored caches;
    auto draw = [](bool batched, bool grey) {
        CHmQtDC::SetDrawingCachesEnabled(batched);
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, grey);
        dc.SelectPen(0, 1, 0x0000FF);
        // Counts the 2 * 3 * 4 = 24 openings into three rows of eight. The last, n = 23, starts at
        // (345, 190) and still fits the 400 by 300 picture.
        int n = 0;
        for (int keep = 0; keep < 2; ++keep)
            for (int floor = 0; floor < 3; ++floor)
                for (int turn = 0; turn < 4; ++turn, ++n)
                {
                    const int x = 30 + (n % 8) * 45, y = 30 + (n / 8) * 80;
                    // Each turn skews the corners further, so the lines run at other slants: the
                    // second corner lies at (x + 40, y) for turn 0 and at (x + 19, y + 27) for
                    // turn 3.
                    HmPOINT quad[4] = {{x, y}, {x + 40 - turn * 7, y + turn * 9}, {x + 33 - turn * 9, y + 30 + turn * 5},
                                       {x - 5 - turn * 2, y + 22 - turn * 3}};
                    // No floor; a floor whose contour is the opening's shaded colour; one with its own.
                    const unsigned same = GMCombineColors(0x102030, 0xF0F0E0, 0.7);
                    GMDrawWallOpeningRectColors(dc, quad, 0x102030, keep, floor > 0, floor == 1 ? same : 0x00A000,
                                                0xF0F0E0);
                }
        dc.SelectOldPen();
        painter.end();
        return image;
    };
    // The compiler may evaluate the two draws in either order; that is harmless because each sets
    // the cache switch itself before it paints.
    for (bool grey : {false, true})
        EXPECT_EQ(HmComparePictures(draw(true, grey), draw(false, grey), QRect(0, 0, 400, 300), 0).differing, 0);
}
