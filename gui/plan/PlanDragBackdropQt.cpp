#include "plan/PlanDragBackdropQt.h"

#include <QPaintEngine>
#include <QPainter>


#include "document/VEProject.h"
#include "platform/DrawingQt.h"
#include "plan/PlanBandsQt.h"

namespace
{
// More pieces than this are drawn as the one rectangle around them: each
// piece walks the objects near it again.
constexpr int kMaxPieces = 4;
// How far beyond a repaint the kept pictures are drawn where they lack it.
constexpr int kAhead = 48;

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
    m_Before = SHmKept{};
    m_Still = SHmKept{};
    m_Key = SHmKey{};
}

bool CHmPlanDragBackdrop::Draw(CHmAppCore* core, CHmQtDC& dc, bool antialias, int x, int y, const HmRECT& update,
                               int flags, int dragSerial)
{
    QPainter* painter = dc.Painter();
    if (!core || !core->m_pProject || !painter || !CHmAppCore::PlanCachesEnabled() ||
        (flags & CHmAppCore::HM_DRAWFLAG_NO_BACKGROUND))
        return false;
    CHmAppCore::SHmSelectionMove move;
    if (!core->GetSelectionMove(x, y, flags, move))
        return false;
    const CHmAppCore::SHmDrawOrder& split = move.first;
    // The pictures are as large as the painter's device, with the plan where
    // it stands there: the toolkit cuts lines at the device's edges.
    const QPaintDevice* device = nullptr;
    QPoint at;
    if (!HM_PainterDevicePlacement(*painter, device, at) || painter->paintEngine()->type() != QPaintEngine::Raster ||
        device->devicePixelRatioF() != 1.0)
        return false;
    const QSize size(device->width(), device->height());
    // What the plan's underlay paints of the update: a pixel around it.
    HmRECT asked = update;
    HmInflateRect(&asked, 1, 1);
    const QRect area = QRect(asked.left, asked.top, asked.right - asked.left, asked.bottom - asked.top)
                           .intersected(QRect(-at, size));
    if (size.isEmpty() || area.isEmpty())
        return false;

    // Nor does the picture of what is drawn before the first moving object
    // hold where one of those lines is drawn before it.
    CHmProject* project = core->m_pProject;
    if (core->m_bTempDimensions && project->GetFloor())
    {
        const CHmFloor& floor = *project->GetFloor();
        for (int slot = 0; slot < static_cast<int>(floor.m_Parts.size()); ++slot)
        {
            const CHmPart& part = floor.m_Parts[static_cast<size_t>(slot)];
            if (CHmAppCore::IsTempDimensionLine(part) &&
                (part.m_nLayer < split.layer || (part.m_nLayer == split.layer && slot < split.slot)))
                return false;
        }
    }
    SHmKey key{project, project->m_nCurrentFloor, project->GetFloor() ? project->GetFloor()->GetPartCount() : 0,
               core->m_dZoom, x, y, flags, dragSerial, antialias, size, at, dc.WholeView(), split, {}};
    key.moving = std::move(move.slots);
    key.tempKind = core->m_nTempShapeKind;
    const CHmDRect& temp = core->m_TempShape;
    if (key.tempKind != 0)
    {
        key.temp[0] = temp.left;
        key.temp[1] = temp.top;
        key.temp[2] = temp.right;
        key.temp[3] = temp.bottom;
    }
    if (!(key == m_Key))
    {
        Drop();
        m_Key = key;
    }

    // Where the moving objects draw in most of the area, the picture without
    // them spares little.
    const HmRECT& reach = move.reach;
    const QRect within = QRect(reach.left, reach.top, reach.right - reach.left, reach.bottom - reach.top) & area;
    // The temporary dimension lines follow the dragged part: the picture
    // without the moving objects would keep them where they were.
    const bool apart = within != area && !core->m_bTempDimensions;
    if (apart && !m_Still.refused.intersects(area) && Complete(core, m_Still, QRegion(area), true) &&
        (within.isEmpty() || (!m_Before.refused.intersects(within) && Complete(core, m_Before, QRegion(within), false))))
    {
        dc.SetClipRect(asked);
        Lay(dc, m_Still, area, at);
        if (!within.isEmpty())
        {
            Lay(dc, m_Before, within, at);
            dc.SetOuterClip(within);
            core->DrawProjectUnderlayFrom(&dc, x, y, ToHmRect(within), flags, split, &m_Key.moving);
            dc.ClearOuterClip();
        }
        dc.ClearClipping();
        core->DrawProjectOverlay(&dc, x, y, update, flags);
        return true;
    }
    if (m_Before.refused.intersects(area) || !Complete(core, m_Before, QRegion(area), false))
        return false;
    // Clipped as the first half clips itself. Where it leaves the picture
    // untouched the caller's pixels stay; the rest is opaque.
    dc.SetClipRect(asked);
    Lay(dc, m_Before, area, at);
    dc.ClearClipping();
    core->DrawProjectFrom(&dc, x, y, update, flags, split, &m_Key.moving);
    return true;
}

void CHmPlanDragBackdrop::Lay(CHmQtDC& dc, const SHmKept& kept, const QRect& area, const QPoint& at)
{
    // Laid without a transform, smoothing changes no pixel; without it the
    // toolkit copies the rows at once instead of handing them to threads.
    QPainter* painter = dc.Painter();
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(area.topLeft(), *kept.picture, area.translated(at));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

bool CHmPlanDragBackdrop::Allocated(SHmKept& kept) const
{
    if (!kept.picture)
    {
        kept.picture = std::make_unique<QImage>(m_Key.size, QImage::Format_ARGB32_Premultiplied);
        if (kept.picture->isNull())
            kept.picture.reset();
    }
    return kept.picture != nullptr;
}

bool CHmPlanDragBackdrop::Complete(CHmAppCore* core, SHmKept& kept, const QRegion& area, bool still)
{
    if (area.subtracted(kept.drawn).isEmpty())
        return true;
    if (!Allocated(kept))
        return false;
    // A drag's next steps mostly ask for the pixels beside: drawn a margin
    // beyond, each costs a thin strip of it rather than every object that
    // reaches into a strip a step wide. Where the margin would not be
    // opaque, the area alone.
    const QRect ahead =
        area.boundingRect().adjusted(-kAhead, -kAhead, kAhead, kAhead) & QRect(-m_Key.at, m_Key.size);
    return DrawPieces(core, kept, QRegion(ahead).subtracted(kept.drawn), still, false) ||
           DrawPieces(core, kept, area.subtracted(kept.drawn), still, true);
}

bool CHmPlanDragBackdrop::s_bStillOverBefore = true;

void CHmPlanDragBackdrop::SetStillDrawnOverBefore(bool on)
{
    s_bStillOverBefore = on;
}

bool CHmPlanDragBackdrop::DrawPieces(CHmAppCore* core, SHmKept& kept, const QRegion& missing, bool still,
                                     bool refuse)
{
    if (missing.isEmpty())
        return true;
    std::vector<QRect> pieces(missing.begin(), missing.end());
    if (pieces.size() > static_cast<size_t>(kMaxPieces))
        pieces.assign(1, missing.boundingRect());
    bool opaque = true;
    for (const QRect& piece : pieces)
    {
        // The plan without the moving objects is the picture before the
        // first of them with the rest but them drawn over it: where that
        // picture holds the piece (or is drawn there now), the floor, the
        // walls and the objects before are not drawn twice.
        const bool overBefore = still && s_bStillOverBefore && &kept != &m_Before &&
                                !m_Before.refused.intersects(piece) && Allocated(m_Before) &&
                                (QRegion(piece).subtracted(m_Before.drawn).isEmpty() ||
                                 DrawPieces(core, m_Before, QRegion(piece).subtracted(m_Before.drawn), false, false));
        {
            QPainter into(kept.picture.get());
            into.setCompositionMode(QPainter::CompositionMode_Source);
            if (overBefore)
                into.drawImage(piece.translated(m_Key.at), *m_Before.picture, piece.translated(m_Key.at));
            else
                into.fillRect(piece.translated(m_Key.at), Qt::transparent);
            into.setCompositionMode(QPainter::CompositionMode_SourceOver);
            into.translate(m_Key.at.x(), m_Key.at.y());
            CHmQtDC dc(&into, m_Key.antialias, false);
            dc.SetWholeView(m_Key.view);
            // Nothing beyond the piece: around it the picture holds what it
            // drew before.
            dc.SetOuterClip(piece);
            if (overBefore)
                core->DrawProjectStillFrom(&dc, m_Key.x, m_Key.y, ToHmRect(piece), m_Key.flags, m_Key.split);
            else if (still)
                core->DrawProjectStill(&dc, m_Key.x, m_Key.y, ToHmRect(piece), m_Key.flags);
            else
                core->DrawProjectBefore(&dc, m_Key.x, m_Key.y, ToHmRect(piece), m_Key.flags, m_Key.split);
        }
        if (OpaqueOrUntouched(*kept.picture, piece.translated(m_Key.at)))
            kept.drawn += piece;
        else
        {
            if (refuse)
                kept.refused += piece;
            opaque = false;
        }
    }
    return opaque;
}
