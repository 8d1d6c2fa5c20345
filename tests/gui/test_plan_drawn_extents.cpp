// Every pixel an object of the plan draws must lie within its measured drawn
// rectangle (grown by its pens' reach where it is not measured): a repaint clears and redraws that rectangle around a moved or
// changed object, and a band leaves out an object whose rectangle misses it.
// On the fuller varied plan (every simple kind, turned, with captions of
// every fitting) at several zooms, each object drawn alone as the plan draws
// it.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "objects/PartPenReach.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/TestHost.h"
#include "support/VariedPlan.h"

namespace
{
constexpr int kW = 900, kH = 600;

// The box of the pixels that are not white, or an empty one.
QRect Inked(const QImage& image)
{
    int left = kW, top = kH, right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

TEST(PlanDrawnExtents, EveryPixelAnObjectOfTheFullerVariedPlanDrawsLiesInItsMeasuredRectangle)
{
    CHmQtDC::InstallPlatformServices();
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
    CHmAppCore* core = HM_GetCore();
    HM_FillVariedPlan(core, kW, kH, 700, true);
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    const int flags = CHmAppCore::HM_DRAWFLAG_CAPTIONS;
    QImage image(kW, kH, QImage::Format_RGB32);
    int outside = 0;
    for (const double zoom : {1.0, 1.6, 2.5})
        for (const double shift : {0.0, 0.37, 0.71})
    {
        core->m_dZoom = zoom;
        core->RebuildRoom();
        // As a drag moves the objects by fractions of a pixel.
        for (int i = 0; i < floor->GetPartCount(); ++i)
            if (CHmPart* part = floor->SafeGetPart(i))
            {
                part->m_dPosX += shift;
                part->m_dPosY += shift / 2;
                part->InvalidateCache();
            }
        const int ox = (zoom > 2.0 ? -300 : 20) + core->m_nLeftMarginPix, oy = 10 + core->m_nTopMarginPix;
        for (int i = 0; i < floor->GetPartCount(); ++i)
        {
            CHmPart* part = floor->SafeGetPart(i);
            if (!part || !part->m_bUsed)
                continue;
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                CHmQtDC dc(&painter, true, false);
                dc.SelectFont(project->m_CaptionFont);
                dc.SetBkMode(1);
                part->DrawToHdc(&dc, floor, project->m_nUnit, ox, oy, zoom, flags, 0, 1.0);
                dc.SelectOldFont();
            }
            const QRect inked = Inked(image);
            if (inked.isNull())
                continue;
            CHmAppCore::SetPlanCachesEnabled(false);
            const HmRECT r = core->GetPartDrawnRect(*part, ox, oy, zoom, flags, nullptr);
            CHmAppCore::SetPlanCachesEnabled(true);
            // A measured extent is grown by a pixel of bleed; an object kept
            // within its rectangle by its pens' reach.
            HmRECT own;
            part->GetCachedDrawingRect(&own, ox, oy, zoom);
            const int by = part->MayDrawBeyondRect(own) ? 1 : HM_PartPenReach(*part);
            const QRect measured(QPoint(r.left - by, r.top - by), QPoint(r.right + by - 1, r.bottom + by - 1));
            if (!measured.contains(inked.intersected(image.rect())))
            {
                ++outside;
                ADD_FAILURE() << "object " << i << " of kind " << part->m_nType << " turned by " << part->m_dRotation
                              << " captioned \"" << part->m_sCaption.str() << "\" at zoom " << zoom << " draws "
                              << inked.left() << "," << inked.top() << " - " << inked.right() << "," << inked.bottom()
                              << " past its measure " << r.left << "," << r.top << " - " << r.right << ","
                              << r.bottom;
                if (outside > 8)
                    return;
            }
        }
    }
    core->m_dZoom = 1.0;
}
