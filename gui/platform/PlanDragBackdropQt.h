#pragma once

// The picture a drag of the selection keeps of the plan as drawn before its
// first moving object (the floor, the grid, the walls, the objects before
// it), which does not change while the selection moves. Each step of the
// drag lays the picture into its repaint and draws only the rest over it;
// the picture is drawn where a repaint first needs it.

#include <QImage>
#include <QRegion>
#include <QSize>

#include <memory>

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
    // Forgets the picture (the drag ended, or anything else changed).
    void Drop();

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
        CHmAppCore::SHmDrawOrder split;
        bool operator==(const SHmKey&) const = default;
    };
    // Draws the first half into the picture where `area` lacks it; false
    // where it would not be opaque.
    bool Complete(CHmAppCore* core, const QRegion& area);

    SHmKey m_Key;
    std::unique_ptr<QImage> m_pPicture;
    // Where the picture holds the first half, and where it could not.
    QRegion m_Drawn;
    QRegion m_Refused;
};
