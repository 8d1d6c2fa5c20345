#pragma once

// The picture a drag of the selection keeps of the plan as drawn before its
// first moving object (the floor, the grid, the walls, the objects before
// it), which does not change while the selection moves. Each step of the
// drag lays the picture into its repaint and draws only the rest over it;
// the picture is drawn where a repaint first needs it. Beside it the drag
// keeps a picture of the plan without the moving objects: outside the
// rectangle they draw in, that is the plan, and only within it are the
// objects from the first moving one drawn.

#include <QImage>
#include <QRegion>
#include <QSize>

#include <memory>
#include <vector>

#include "app/AppCore.h"

class QPainter;
class CHmQtDC;

class CHmPlanDragBackdrop
{
public:
    // Draws what core->DrawProject(&dc, x, y, update, flags) draws, to the
    // pixel, over what the caller painted under the plan, while the
    // selection is dragged and nothing else changes; dragSerial tells one
    // drag from the next. False, having drawn nothing, where it cannot: no
    // moving selection, a context whose painter does not paint into a
    // raster picture moved by whole pixels, an area where the first half
    // would not cover the plan opaquely (beyond the plan's white sheet).
    bool Draw(CHmAppCore* core, CHmQtDC& dc, bool antialias, int x, int y, const HmRECT& update, int flags,
              int dragSerial);
    // Forgets the pictures (the drag ended, or anything else changed).
    void Drop();
    // The plan without the moving objects is drawn over the picture of what
    // lies before the first of them (on by default); off, drawn whole, as
    // the benchmarks' baseline and the tests' other branch.
    static void SetStillDrawnOverBefore(bool on);

private:
    struct SHmKey
    {
        const void* project = nullptr;
        int floor = 0;
        int parts = 0;
        double zoom = 0.0;
        int x = 0, y = 0, flags = 0, serial = 0;
        bool antialias = false;
        QSize size;
        QPoint at;
        QRect view;  // what a whole redraw of the context paints
        CHmAppCore::SHmDrawOrder split;
        std::vector<int> moving;  // the slots of the objects that move
        // The temporary shape drawn over the objects (in the picture without
        // the moving ones).
        int tempKind = 0;
        double temp[4] = {0.0, 0.0, 0.0, 0.0};
        bool operator==(const SHmKey&) const = default;
    };
    // A picture of the plan as drawn in part, where it holds that drawing
    // and where it could not (not opaque there).
    struct SHmKept
    {
        std::unique_ptr<QImage> picture;
        QRegion drawn;
        QRegion refused;
    };
    // Draws into the kept picture where `area` lacks it: the plan before the
    // split, or all but the moving objects (`still`); false where it would
    // not be opaque.
    bool Complete(CHmAppCore* core, SHmKept& kept, const QRegion& area, bool still);
    // Draws those pieces; false where one would not be opaque (kept as
    // refused where `refuse`).
    bool DrawPieces(CHmAppCore* core, SHmKept& kept, const QRegion& missing, bool still, bool refuse);
    // The kept picture made, as large as the painter's device; false where
    // it cannot be.
    bool Allocated(SHmKept& kept) const;
    // Lays the kept picture into the context's painter over `area`.
    static void Lay(CHmQtDC& dc, const SHmKept& kept, const QRect& area, const QPoint& at);

    static bool s_bStillOverBefore;

    SHmKey m_Key;
    // What is drawn before the first moving object.
    SHmKept m_Before;
    // Everything but the moving objects: outside where they draw, the plan.
    SHmKept m_Still;
};
