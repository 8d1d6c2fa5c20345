// A turned label starts each of its lines at the shares of its measured
// text box within its turned rectangle. Every pixel it draws must lie
// within its measured drawn rectangle (what a repaint clears and redraws),
// and the floor's object index must find it for every area it draws into,
// at every zoom, alignment and number of lines.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/AppCore.h"
#include "document/PartGrid.h"
#include "document/VEProject.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"

namespace
{
constexpr int kW = 900, kH = 700;

// The painter is ended before the picture is handed back, so nothing still paints on it when the
// caller compares pixels. Two calls with an unchanged plan and zoom serve as a like-for-like pair,
// which the test relies on to single out the label.
QImage Redraw(CHmAppCore* core)
{
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    core->DrawProject(&dc, 0, 0, HmRECT{0, 0, kW, kH}, core->GetPartDrawFlagsFromOptions());
    painter.end();
    return image;
}

// Size and turn are those of the box before turning; `align` travels to the label through its line
// colour field.
struct SLabel
{
    const char* caption;
    double width, height, rotation;
    int align;
};
} // namespace

TEST(PlanTurnedLabels, EveryPixelALabelDrawsLiesInItsMeasuredRectangleAndTheIndexFindsItThere)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    core->StartNewProject(700, 500, 1, false);
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    const SLabel labels[] = {
        {"Desk", 30, 14, 30, 0},
        {"A caption far too long for its box", 24, 10, 137, 1},
        {"Shelf\nwith two lines", 60, 40, 251, 2},
        {"Three\nshort\nlines", 8, 6, 90, 1},
        {".", 200, 120, 315, 2},
        {"A long one in a large box", 260, 180, 12, 0},
        {"x\n\n\ny", 40, 20, 200, 0},
        {"Right aligned\nwide first line\nand a third", 50, 16, 65, 2},
    };
    // The index lookup below names the label as the floor's last part, GetPartCount() - 1, so no
    // object may be added after this one.
    CHmPart* label = floor->GetNewObject(nullptr, true);
    label->m_bUsed = true;
    label->m_nType = HM_PT_LABEL;
    label->m_clTextColor = 0x101010;
    label->SetFillColor(0xDDEEFF);
    for (const SLabel& l : labels)
        for (const double zoom : {0.4, 1.0, 2.5})
        {
            SCOPED_TRACE(std::string(l.caption) + " at zoom " + std::to_string(zoom));
            label->m_sCaption = l.caption;
            label->m_dWidth = l.width;
            label->m_dHeight = l.height;
            // Half the size is taken off so that every box keeps its centre at (150, 120): the 30
            // by 14 label starts at (135, 113).
            label->m_dPosX = 150 - l.width / 2;
            label->m_dPosY = 120 - l.height / 2;
            label->m_dRotation = l.rotation;
            label->m_clLineColor = static_cast<unsigned>(l.align);
            // The fields above are written directly, so whatever the label kept from the previous
            // caption, size or zoom has to be dropped before it is measured and drawn.
            label->InvalidateCache();
            core->m_dZoom = zoom;
            core->RebuildRoom();
            ASSERT_GE(label->GetTextStartSpread(), 0.0);
            const QImage drawn = Redraw(core);
            const int ox = core->m_nLeftMarginPix, oy = core->m_nTopMarginPix;
            HmRECT measured =
                core->GetPartDrawnRect(*label, ox, oy, zoom, core->GetPartDrawFlagsFromOptions(), nullptr);
            // With the label switched off for one redraw, the two pictures differ only where it
            // shows. It must be on again before the index is queried and the next case runs.
            label->m_bUsed = false;
            const QImage without = Redraw(core);
            label->m_bUsed = true;
            int inked = 0, outside = 0, missed = 0;
            std::vector<int> found;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                {
                    // A pixel the label paints in the colour already beneath it counts as not
                    // drawn.
                    if (drawn.pixel(x, y) == without.pixel(x, y))
                        continue;
                    ++inked;
                    // Right and bottom are exclusive: with left 10 and right 20, x = 19 is inside
                    // and x = 20 adds one to the count.
                    outside += x < measured.left || x >= measured.right || y < measured.top || y >= measured.bottom;
                    // Every tenth pixel is looked up as an area of its own.
                    if (inked % 10 != 1)
                        continue;
                    // The query uses the origin and zoom of the measurement, so both answers refer
                    // to the same pixels of the picture.
                    floor->GetPartGrid()->Query(HmRECT{x, y, x + 1, y + 1}, ox, oy, zoom,
                                                project->m_CaptionFont.m_dSize, found);
                    missed += std::find(found.begin(), found.end(), floor->GetPartCount() - 1) == found.end();
                }
            // Without this, a label that draws nothing would pass both zero checks. Passing it
            // also means at least three lookups, at the 1st, 11th and 21st pixel.
            EXPECT_GT(inked, 20) << "the label and its text must show";
            EXPECT_EQ(outside, 0) << "pixels drawn outside the measured rectangle";
            EXPECT_EQ(missed, 0) << "areas drawn into where the index does not find the label";
        }
}
