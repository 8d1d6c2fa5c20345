// The handles of a large selection go to the drawing context in runs, which
// lays equal square handles as proven pictures blended straight into the
// picture. Whatever the path, the pixels must be those of drawing each
// handle on its own: at zooms that put the handles on whole and on part
// pixels, where the handles of neighbours overlap, into premultiplied and
// plain pictures, and in a repaint clipped through the handles.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "platform/DrawingQt.h"
#include "support/DrawingCaches.h"
#include "support/ReferencePicture.h"
#include "support/VariedPlan.h"

namespace
{
constexpr int kW = 900, kH = 600;

// The plan with its handles at (x, y), into a picture of `format`, the
// painter clipped to `clip`.
QImage Drawn(CHmAppCore* core, int x, int y, QImage::Format format, const QRect& clip)
{
    QImage image(kW, kH, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(clip);
    CHmQtDC dc(&painter, true, false);
    core->DrawProject(&dc, x, y, HmRECT{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1},
                      core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION);
    painter.end();
    return image;
}
} // namespace

TEST(SelectionHandlesPicture, TheHandlesOfAHundredSelectedObjectsLaidAsPicturesEqualTheHandlesDrawnOneByOne)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    HM_FillVariedPlan(core, kW, kH, 600);
    SHmDrawingCachesRestored restore;
    core->ClearSelection(false);
    for (int i = 100; i < 400; i += 3)
        core->AddToSelection(i, false);
    ASSERT_GT(core->m_Selection.m_Symbols.size(), 500u);
    // One handle disabled among them: grey, a run of its own.
    core->m_Selection.m_Symbols[7].m_bDisabled = true;
    const struct
    {
        int x, y;
        double zoom;
        QImage::Format format;
        QRect clip;
    } views[] = {
        {0, 0, 1.0, QImage::Format_ARGB32_Premultiplied, QRect(0, 0, kW, kH)},
        {-37, -23, 1.7, QImage::Format_RGB32, QRect(0, 0, kW, kH)},
        {-13, -5, 0.7, QImage::Format_ARGB32_Premultiplied, QRect(0, 0, kW, kH)},
        {0, 0, 1.0, QImage::Format_ARGB32_Premultiplied, QRect(123, 77, 301, 203)},
    };
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    for (const auto& view : views)
    {
        core->m_dZoom = view.zoom;
        core->RebuildRoom();
        core->PartSelectionCollect();
        core->m_Selection.m_Symbols[7].m_bDisabled = true;
        CHmQtDC::SetDrawingCachesEnabled(true);
        // Twice: the first draws lay the sets' proofs.
        Drawn(core, view.x, view.y, view.format, view.clip);
        const QImage laid = Drawn(core, view.x, view.y, view.format, view.clip);
        CHmQtDC::SetDrawingCachesEnabled(false);
        const QImage plain = Drawn(core, view.x, view.y, view.format, view.clip);
        EXPECT_EQ(HmComparePictures(laid, plain, laid.rect(), 0).differing, 0) << "at zoom " << view.zoom;
        if (view.zoom == 1.0 && view.clip.width() == kW)
            laid.save(QString(VELLOMAR_ARTEFACTS) + "/selection-handles.png");
    }
    core->ClearSelection(false);
    core->m_dZoom = 1.0;
    core->RebuildRoom();
}
