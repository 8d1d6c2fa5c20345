// The drawing caches only save work: a plan of captioned objects of every
// kind, drawn at several zooms with the caches warm, must show exactly the
// pixels of the same redraw with every cache off.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/VariedPlan.h"

namespace
{
constexpr int kW = 900, kH = 600;

QImage Redraw(CHmAppCore* core, double zoom)
{
    core->m_dZoom = zoom;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    core->DrawProject(&dc, 0, 0, HmRECT{0, 0, kW, kH},
                      core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION);
    painter.end();
    return image;
}

struct CachesRestored
{
    ~CachesRestored() { CHmQtDC::SetDrawingCachesEnabled(true); }
};
} // namespace

TEST(PlanDrawCaches, ARedrawWithWarmCachesEqualsOneWithEveryCacheOffPixelForPixel)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    HM_FillVariedPlan(core, kW, kH, 600);
    CachesRestored restore;
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    for (const double zoom : {0.5, 1.0, 2.5})
    {
        CHmQtDC::SetDrawingCachesEnabled(false);
        const QImage plain = Redraw(core, zoom);
        CHmQtDC::SetDrawingCachesEnabled(true);
        Redraw(core, zoom);
        const QImage cached = Redraw(core, zoom);
        if (zoom == 1.0)
            cached.save(QString(VELLOMAR_ARTEFACTS) + "/plan-draw-caches.png");
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                differing += plain.pixel(x, y) != cached.pixel(x, y);
        EXPECT_EQ(differing, 0) << "at zoom " << zoom;
        QImage blank(kW, kH, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        EXPECT_NE(cached, blank) << "the plan must show its objects at zoom " << zoom;
    }
}
