#include "platform/PlanDragBackdropQt.h"

#include <QPaintEngine>
#include <QPainter>


#include "document/VEProject.h"
#include "platform/DrawingQt.h"
#include "platform/PlanBandsQt.h"

namespace
{
// More pieces than this are drawn as the one rectangle around them: each
// piece walks the objects near it again.
constexpr int kMaxPieces = 4;

// Every pixel is fully opaque or untouched: laid over what lies under the
// plan, the picture then gives what drawing the plan there gives.
bool OpaqueOrUntouched(const QImage& picture, const QRect& rect)
{
    const QRect r = rect & picture.rect();
    for (int row = r.top(); row <= r.bottom(); ++row)
    {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        for (int column = r.left(); column <= r.right(); ++column)
        {
            const int alpha = qAlpha(line[column]);
            if (alpha != 0 && alpha != 255)
                return false;
        }
    }
    return true;
}

HmRECT ToHmRect(const QRect& r)
{
    return HmRectMake(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}
} // namespace

void CHmPlanDragBackdrop::Drop()
{
    m_pPicture.reset();
    m_Drawn = QRegion();
    m_Refused = QRegion();
    m_Key = SHmKey{};
}

bool CHmPlanDragBackdrop::Draw(CHmAppCore* core, CHmQtDC& dc, bool antialias, int x, int y, const HmRECT& update,
                               int flags, int dragSerial)
{
    QPainter* painter = dc.Painter();
    if (!core || !core->m_pProject || !painter || !CHmAppCore::PlanCachesEnabled() ||
        (flags & CHmAppCore::HM_DRAWFLAG_NO_BACKGROUND))
        return false;
    CHmAppCore::SHmDrawOrder split;
    if (!core->GetSelectionMoveOrder(split))
        return false;
    // The picture is as large as the painter's device, with the plan where
    // it stands there: the toolkit cuts lines at the device's edges.
    const QPaintDevice* device = nullptr;
    QPoint at;
    if (!HM_PainterDevicePlacement(*painter, device, at) || painter->paintEngine()->type() != QPaintEngine::Raster ||
        device->devicePixelRatioF() != 1.0)
        return false;
    const QSize size(device->width(), device->height());
    // What the plan's first half paints of the update: a pixel around it.
    HmRECT asked = update;
    HmInflateRect(&asked, 1, 1);
    const QRect area = QRect(asked.left, asked.top, asked.right - asked.left, asked.bottom - asked.top)
                           .intersected(QRect(-at, size));
    if (size.isEmpty() || area.isEmpty())
        return false;

    CHmProject* project = core->m_pProject;
    const SHmKey key{project, project->m_nCurrentFloor, project->GetFloor() ? project->GetFloor()->GetPartCount() : 0,
                     core->m_dZoom, x, y, flags, dragSerial, antialias, size, at, split};
    if (!m_pPicture || !(key == m_Key))
    {
        Drop();
        m_pPicture = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        if (m_pPicture->isNull())
        {
            m_pPicture.reset();
            return false;
        }
        m_Key = key;
    }
    if (m_Refused.intersects(area) || !Complete(core, QRegion(area)))
        return false;

    // Clipped as the first half clips itself. Where it leaves the picture
    // untouched the caller's pixels stay; the rest is opaque.
    // Laid without a transform, smoothing changes no pixel; without it the
    // toolkit copies the rows at once instead of handing them to threads.
    dc.SetClipRect(asked);
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(area.topLeft(), *m_pPicture, area.translated(at));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    dc.ClearClipping();
    core->DrawProjectFrom(&dc, x, y, update, flags, split);
    return true;
}

bool CHmPlanDragBackdrop::Complete(CHmAppCore* core, const QRegion& area)
{
    const QRegion missing = area.subtracted(m_Drawn);
    if (missing.isEmpty())
        return true;
    std::vector<QRect> pieces(missing.begin(), missing.end());
    if (pieces.size() > static_cast<size_t>(kMaxPieces))
        pieces.assign(1, missing.boundingRect());
    bool opaque = true;
    for (const QRect& piece : pieces)
    {
        {
            QPainter into(m_pPicture.get());
            into.setCompositionMode(QPainter::CompositionMode_Source);
            into.fillRect(piece.translated(m_Key.at), Qt::transparent);
            into.setCompositionMode(QPainter::CompositionMode_SourceOver);
            into.translate(m_Key.at.x(), m_Key.at.y());
            CHmQtDC dc(&into, m_Key.antialias, false);
            // Nothing beyond the piece: around it the picture holds what it
            // drew before.
            dc.SetOuterClip(piece);
            core->DrawProjectBefore(&dc, m_Key.x, m_Key.y, ToHmRect(piece), m_Key.flags, m_Key.split);
        }
        if (OpaqueOrUntouched(*m_pPicture, piece.translated(m_Key.at)))
            m_Drawn += piece;
        else
        {
            m_Refused += piece;
            opaque = false;
        }
    }
    return opaque;
}
