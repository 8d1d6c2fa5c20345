#include "platform/RowBandsQt.h"

#include "platform/PixelBlendQt.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

CHmQtRowBands::~CHmQtRowBands()
{
    Reset();
    m_pCoverPainter.reset();
}

void CHmQtRowBands::Reset()
{
    // Painters end before the pictures they paint on.
    const auto drop = [](std::vector<SHmBand>& bands) {
        for (SHmBand& band : bands)
            band.painter.reset();
        bands.clear();
    };
    for (std::vector<SHmBand>& bands : m_Bands)
        drop(bands);
    drop(m_FromTop);
    m_pBits = nullptr;
}

QPainter* CHmQtRowBands::BandPainter(int index, int joined, bool fromTop)
{
    SHmBand& band = (fromTop ? m_FromTop : m_Bands[joined - 1])[static_cast<size_t>(index)];
    if (band.painter)
        return band.painter->isActive() ? band.painter.get() : nullptr;
    const int y = index * kRows, end = std::min(y + joined * kRows, m_nHeight);
    const int first = fromTop ? 0 : y;
    // The picture's own rows: what the band painter sets is set in the picture.
    band.view = std::make_unique<QImage>(const_cast<uchar*>(m_pBits) + first * m_nBytesPerLine, m_nWidth,
                                         end - first, m_nBytesPerLine, m_Format);
    band.painter = std::make_unique<QPainter>();
    if (!band.painter->begin(band.view.get()))
        return nullptr;
    if (first != 0)
        band.painter->translate(0, -first);
    band.painter->setPen(Qt::NoPen);
    return band.painter.get();
}

namespace
{
// The painter fills a pattern or a picture in the opaque background mode
// after filling the shape with the background brush; an opaque plain
// background is filled without the painter's threads.
bool BackgroundFilledFirst(const QPainter* main)
{
    if (main->backgroundMode() != Qt::OpaqueMode)
        return false;
    const Qt::BrushStyle style = main->brush().style();
    const bool pattern = (style >= Qt::Dense1Pattern && style <= Qt::DiagCrossPattern) || style == Qt::TexturePattern;
    const QBrush& background = main->background();
    return pattern && background.style() == Qt::SolidPattern && background.color().alpha() == 255 &&
           main->compositionMode() == QPainter::CompositionMode_SourceOver && main->opacity() == 1.0;
}

int FloorInt(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}

// The painter's hatches repeat every so many pixels each way.
constexpr int kHatchSize = 8;

// The brush's premultiplied colours over one period of its pattern from the
// picture's corner, laid from `origin` as the painter lays them.
QImage BrushPeriod(const QBrush& brush, const QPointF& origin)
{
    QImage period(kHatchSize, kHatchSize, QImage::Format_ARGB32_Premultiplied);
    period.fill(Qt::transparent);
    QPainter painter(&period);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setBrushOrigin(origin);
    painter.fillRect(period.rect(), brush);
    painter.end();
    return period;
}

// Shapes of more rows or columns than this are left to the bands: their
// coverage picture would cost more than it saves.
constexpr int kMostCovered = 512;
} // namespace

const QRgb* CHmQtRowBands::BrushPhase(const QBrush& brush, const QPointF& origin)
{
    const Qt::BrushStyle style = brush.style();
    const QRgb colour = brush.color().rgba();
    if (style == m_PhaseStyle && colour == m_PhaseColour && origin == m_PhaseOrigin)
        return m_Phase;
    const bool pattern = style != Qt::SolidPattern;
    // A pattern's bits are painted once for its origin and coloured with
    // its premultiplied colour as the painter colours them; a plain colour
    // is painted, taken as the painter premultiplies it.
    if (!pattern || style != m_PhaseStyle || origin != m_PhaseOrigin)
    {
        const QImage phase = BrushPeriod(pattern ? QBrush(Qt::black, style) : brush, origin);
        for (int y = 0; y < kHatchSize; ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(phase.constScanLine(y)), kHatchSize, m_Phase + y * kHatchSize);
        for (int i = 0; i < kHatchSize * kHatchSize; ++i)
            m_PhaseBits[i] = qAlpha(m_Phase[i]) != 0;
    }
    if (pattern)
    {
        const QRgb ink = qPremultiply(colour);
        for (int i = 0; i < kHatchSize * kHatchSize; ++i)
            m_Phase[i] = m_PhaseBits[i] ? ink : 0;
    }
    m_PhaseStyle = style;
    m_PhaseColour = colour;
    m_PhaseOrigin = origin;
    return m_Phase;
}

bool CHmQtRowBands::FillThroughCover(QPainter* main, const QImage& picture, const QRect* clip,
                                     const std::function<void(QPainter*)>& fill, const QPointF* outline, int count)
{
    if (!outline || count < 3 || picture.format() != QImage::Format_ARGB32_Premultiplied ||
        !main->testRenderHint(QPainter::Antialiasing) || main->opacity() != 1.0 ||
        main->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QBrush& brush = main->brush();
    const Qt::BrushStyle style = brush.style();
    if (!(style == Qt::SolidPattern || (style >= Qt::Dense1Pattern && style <= Qt::DiagCrossPattern)) ||
        !brush.transform().isIdentity())
        return false;
    // The background is blended first where the painter fills it first;
    // other backgrounds of a pattern are left to the bands.
    const bool background = style != Qt::SolidPattern && main->backgroundMode() == Qt::OpaqueMode;
    if (background && !BackgroundFilledFirst(main))
        return false;
    // Corners on the painter's fixed grid move with the coverage picture
    // unrounded; the coverage of each pixel lies within the corners' span.
    double left = outline[0].x(), right = left, top = outline[0].y(), bottom = top;
    for (int i = 0; i < count; ++i)
    {
        const double x = outline[i].x() * 64, y = outline[i].y() * 64;
        if (!(std::fabs(x) < (1 << 26) && std::fabs(y) < (1 << 26)) || x != std::floor(x) || y != std::floor(y))
            return false;
        left = std::min(left, outline[i].x());
        right = std::max(right, outline[i].x());
        top = std::min(top, outline[i].y());
        bottom = std::max(bottom, outline[i].y());
    }
    const QRect box(FloorInt(left) - 1, FloorInt(top) - 1, FloorInt(right) - FloorInt(left) + 3,
                    FloorInt(bottom) - FloorInt(top) + 3);
    if (box.width() > kMostCovered || box.height() > kMostCovered)
        return false;
    QRect target = box & picture.rect();
    if (clip)
        target &= *clip;
    if (target.isEmpty())
        return true;
    if (m_Cover.width() < box.width() || m_Cover.height() < box.height())
    {
        m_pCoverPainter.reset();
        const int side = (std::max({box.width(), box.height(), m_Cover.width()}) + 63) / 64 * 64;
        m_Cover = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        m_Cover.fill(Qt::transparent);
        m_pCoverBits = reinterpret_cast<QRgb*>(m_Cover.bits());
        m_pCoverPainter = std::make_unique<QPainter>();
        if (!m_pCoverPainter->begin(&m_Cover))
        {
            m_pCoverPainter.reset();
            m_Cover = QImage();
            return false;
        }
        m_pCoverPainter->setRenderHint(QPainter::Antialiasing);
        m_pCoverPainter->setPen(Qt::NoPen);
        m_pCoverPainter->setBrush(Qt::white);
    }
    QPainter* cover = m_pCoverPainter.get();
    cover->setTransform(QTransform::fromTranslate(-box.left(), -box.top()));
    fill(cover);
    const QRgb* phase = BrushPhase(brush, main->brushOrigin());
    const QRgb ground = background ? main->background().color().rgba() : 0;
    // What a wholly covered pixel becomes where that is the same whatever
    // was there: over the opaque background, or an opaque colour.
    QRgb whole[kHatchSize * kHatchSize];
    bool wholeKnown[kHatchSize * kHatchSize];
    for (int i = 0; i < kHatchSize * kHatchSize; ++i)
    {
        const QRgb colour = phase[i];
        wholeKnown[i] = background || qAlpha(colour) == 255;
        whole[i] = background ? (colour ? HM_PixelOver(ground, colour, 255) : ground) : colour;
    }
    // Each row's pixels the outline reaches: the reach of its sides within
    // the row, a pixel more each way (a slanted shape's box is mostly empty).
    m_RowReach.assign(static_cast<size_t>(box.height()), {INT_MAX, INT_MIN});
    for (int i = 0; i < count; ++i)
    {
        QPointF a = outline[i], b = outline[i + 1 < count ? i + 1 : 0];
        if (a.y() > b.y())
            std::swap(a, b);
        const double dy = b.y() - a.y(), slope = dy > 0.0 ? (b.x() - a.x()) / dy : 0.0;
        const int first = FloorInt(a.y()), last = FloorInt(b.y());
        for (int r = first; r <= last; ++r)
        {
            const double y0 = std::max(a.y(), double(r)), y1 = std::min(b.y(), double(r + 1));
            const double x0 = a.x() + slope * (y0 - a.y()), x1 = a.x() + slope * (y1 - a.y());
            // A level side reaches along its whole length.
            const double lo = dy > 0.0 ? std::min(x0, x1) : std::min(a.x(), b.x());
            const double hi = dy > 0.0 ? std::max(x0, x1) : std::max(a.x(), b.x());
            std::pair<int, int>& reach = m_RowReach[static_cast<size_t>(r - box.top())];
            reach.first = std::min(reach.first, FloorInt(lo) - 1);
            reach.second = std::max(reach.second, FloorInt(hi) + 1);
        }
    }
    const qsizetype coverLine = m_Cover.bytesPerLine() / 4;
    uchar* bits = const_cast<uchar*>(picture.constBits());
    const qsizetype line = picture.bytesPerLine();
    for (int y = target.top(); y <= target.bottom(); ++y)
    {
        const std::pair<int, int>& reach = m_RowReach[static_cast<size_t>(y - box.top())];
        const int from = std::max(target.left(), reach.first), to = std::min(target.right(), reach.second);
        if (from > to)
            continue;
        QRgb* covered = m_pCoverBits + (y - box.top()) * coverLine + (from - box.left());
        QRgb* dest = reinterpret_cast<QRgb*>(bits + y * line) + from;
        const int row = (y & (kHatchSize - 1)) * kHatchSize;
        for (int x = from, n = 0; x <= to; ++x, ++n)
        {
            const uint c = qAlpha(covered[n]);
            if (!c)
                continue;
            covered[n] = 0;
            const int at = row + (x & (kHatchSize - 1));
            if (c == 255 && wholeKnown[at])
            {
                dest[n] = whole[at];
                continue;
            }
            QRgb d = dest[n];
            if (background)
                d = HM_PixelOver(d, ground, c);
            if (phase[at])
                d = HM_PixelOver(d, phase[at], c);
            dest[n] = d;
        }
    }
    // What the coverage reached past the picture or the clip is cleared for
    // the next fill too.
    if (target != box)
        for (int y = 0; y < box.height(); ++y)
            std::fill_n(m_pCoverBits + y * coverLine, box.width(), 0u);
    return true;
}

bool CHmQtRowBands::BoundRowSpans(const QPointF* outline, int count, double slack)
{
    if (!outline || count < 3)
        return false;
    double top = outline[0].y(), bottom = top;
    for (int i = 0; i < count; ++i)
    {
        // Far corners, or none at all, are left to bands of `kRows`.
        constexpr double kFar = 1 << 24;
        if (!(std::fabs(outline[i].x()) < kFar && std::fabs(outline[i].y()) < kFar))
            return false;
        top = std::min(top, outline[i].y());
        bottom = std::max(bottom, outline[i].y());
    }
    m_nFirstRow = FloorInt(top - slack);
    const int rows = FloorInt(bottom + slack) - m_nFirstRow + 1;
    if (rows > 1 << 16)
        return false;
    m_RowSpans.assign(static_cast<size_t>(rows), 0);
    for (int i = 0; i < count; ++i)
    {
        QPointF a = outline[i], b = outline[i + 1 < count ? i + 1 : 0];
        if (a.y() > b.y())
            std::swap(a, b);
        const double left = std::min(a.x(), b.x()) - slack, right = std::max(a.x(), b.x()) + slack;
        const double dy = b.y() - a.y();
        const double slope = dy > 0.0 ? (b.x() - a.x()) / dy : 0.0;
        // The side within a row reaches no further than its x at the row's
        // edges, moved by the slack along it and across.
        const double reach = slack * (1.0 + std::fabs(slope));
        const int first = FloorInt(a.y() - slack) - m_nFirstRow, last = FloorInt(b.y() + slack) - m_nFirstRow;
        for (int r = first; r <= last; ++r)
        {
            double lo = left, hi = right;
            if (dy > 0.0)
            {
                const double x0 = a.x() + slope * (r + m_nFirstRow - a.y()), x1 = x0 + slope;
                lo = std::max(lo, std::min(x0, x1) - reach);
                hi = std::min(hi, std::max(x0, x1) + reach);
            }
            // Its cells, and one for the side itself.
            m_RowSpans[static_cast<size_t>(r)] += FloorInt(hi) - FloorInt(lo) + 2;
        }
    }
    // Less one a row: its first cell follows no run.
    for (int& spans : m_RowSpans)
        spans = std::max(0, spans - 1);
    return true;
}

const QBrush& CHmQtRowBands::BandBrush(const QBrush& brush)
{
    const Qt::BrushStyle style = brush.style();
    if (style < Qt::HorPattern || style > Qt::DiagCrossPattern || !brush.transform().isIdentity())
        return brush;
    const QRgb colour = brush.color().rgba();
    if (m_TileStyle == style && m_TileColour == colour)
        return m_Tile;
    // The hatch's bits, as the painter lays them from the picture's corner.
    QImage& bits = m_HatchBits[style - Qt::HorPattern];
    if (bits.isNull())
        bits = BrushPeriod(QBrush(Qt::black, style), QPointF());
    QImage tile(kHatchSize, kHatchSize, QImage::Format_ARGB32_Premultiplied);
    const QRgb ink = qPremultiply(colour);
    for (int y = 0; y < kHatchSize; ++y)
    {
        const QRgb* from = reinterpret_cast<const QRgb*>(bits.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < kHatchSize; ++x)
            to[x] = qAlpha(from[x]) ? ink : 0;
    }
    m_Tile = QBrush(tile);
    m_TileStyle = style;
    m_TileColour = colour;
    return m_Tile;
}

bool CHmQtRowBands::Plan(int top, int bottom, int height, bool fromTop, const QPointF* outline, int count)
{
    m_Plan.clear();
    // Rows past the outline's (the pen's reach) take no fill.
    constexpr double kRounded = 1.0 / 32; // past the rasteriser's own rounding
    const bool bound = !fromTop && BoundRowSpans(outline, count, kRounded);
    if (bound)
    {
        top = std::max(top, m_nFirstRow);
        bottom = std::min(bottom, m_nFirstRow + static_cast<int>(m_RowSpans.size()));
    }
    const int first = std::max(0, top) / kRows;
    const int last = std::min(bottom, height) - 1;
    if (last < 0 || first * kRows > last)
        return false;
    for (int k = first; k <= last / kRows;)
    {
        int joined = 1;
        if (bound)
        {
            // The spans of the rows from y on: a band takes in the next grid
            // band while the sum stays clear of the threads.
            int spans = 0, y = std::max(k * kRows, m_nFirstRow);
            const auto addUpTo = [&](int end) {
                for (; y < end; ++y)
                    spans += m_RowSpans[static_cast<size_t>(y - m_nFirstRow)];
            };
            addUpTo(std::min((k + 1) * kRows, bottom));
            while (joined < kMostJoined && (k + joined) * kRows <= last)
            {
                addUpTo(std::min((k + joined + 1) * kRows, bottom));
                if (spans >= kThreadedSpans)
                    break;
                ++joined;
            }
        }
        m_Plan.push_back({k, joined});
        k += joined;
    }
    return true;
}

std::vector<std::pair<int, int>> CHmQtRowBands::BandRows(int top, int bottom, int height, const QPointF* outline,
                                                         int count)
{
    std::vector<std::pair<int, int>> rows;
    if (Plan(top, bottom, height, false, outline, count))
        for (const SHmPlanned& planned : m_Plan)
            rows.emplace_back(planned.index * kRows, std::min(planned.joined * kRows, height - planned.index * kRows));
    return rows;
}

bool CHmQtRowBands::Fill(QPainter* main, int top, int bottom, const std::function<void(QPainter*)>& fill,
                         bool fromTop, const QPointF* outline, int count)
{
    const QPaintEngine* engine = main->paintEngine();
    QPaintDevice* device = main->device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || device->devType() != QInternal::Image ||
        main->deviceTransform().type() != QTransform::TxNone)
        return false;
    const QImage* image = static_cast<const QImage*>(device);
    if (image->devicePixelRatio() != 1.0 || image->isNull())
        return false;
    QRect clip;
    const bool clipped = main->hasClipping();
    if (clipped)
    {
        const QRegion region = main->clipRegion();
        if (region.rectCount() != 1)
            return false;
        clip = region.boundingRect();
    }
    if (!fromTop && FillThroughCover(main, *image, clipped ? &clip : nullptr, fill, outline, count))
        return true;
    if (image->constBits() != m_pBits || image->bytesPerLine() != m_nBytesPerLine || image->width() != m_nWidth ||
        image->height() != m_nHeight || image->format() != m_Format)
    {
        Reset();
        m_pBits = image->constBits();
        m_nBytesPerLine = image->bytesPerLine();
        m_nWidth = image->width();
        m_nHeight = image->height();
        m_Format = image->format();
        for (std::vector<SHmBand>& bands : m_Bands)
            bands.resize(static_cast<size_t>((m_nHeight + kRows - 1) / kRows));
        m_FromTop.resize(m_Bands[0].size());
    }
    if (!Plan(top, bottom, m_nHeight, fromTop, outline, count))
        return true;
    // Every band painter must be there before any draws, or a band would be
    // filled twice.
    for (const SHmPlanned& planned : m_Plan)
        if (!BandPainter(planned.index, planned.joined, fromTop))
            return false;
    // A pattern in the opaque background mode is filled twice, the
    // background brush first and then the pattern. The background is an
    // opaque plain colour, which the painter fills at once, never handing
    // spans to its threads: it is filled once on the main painter, by the
    // very call each band painter made for it, and the band painters fill
    // only the pattern over it (their background left clear fills nothing).
    // Each pixel still takes the background first and then the pattern.
    const bool backgroundFirst = BackgroundFilledFirst(main);
    if (backgroundFirst)
    {
        const QBrush brush = main->brush();
        const QPen pen = main->pen();
        main->setPen(Qt::NoPen);
        main->setBrush(main->background());
        fill(main);
        main->setBrush(brush);
        main->setPen(pen);
    }
    const QPainter::RenderHints hints = main->renderHints();
    const QBrush& brush = BandBrush(main->brush());
    for (const SHmPlanned& planned : m_Plan)
    {
        const int k = planned.index;
        QPainter* band =
            (fromTop ? m_FromTop : m_Bands[planned.joined - 1])[static_cast<size_t>(k)].painter.get();
        const QRect rows(0, k * kRows, m_nWidth, std::min(planned.joined * kRows, m_nHeight - k * kRows));
        if (clipped || fromTop)
        {
            const QRect part = clipped ? clip & rows : rows;
            if (part.isEmpty())
                continue;
            if (!band->hasClipping() || band->clipBoundingRect() != QRectF(part))
                band->setClipRect(part);
        }
        else if (band->hasClipping())
            band->setClipping(false);
        if (band->renderHints() != hints)
        {
            band->setRenderHints(band->renderHints(), false);
            band->setRenderHints(hints, true);
        }
        band->setBrush(brush);
        if (band->brushOrigin() != main->brushOrigin())
            band->setBrushOrigin(main->brushOrigin());
        if (band->opacity() != main->opacity())
            band->setOpacity(main->opacity());
        if (band->compositionMode() != main->compositionMode())
            band->setCompositionMode(main->compositionMode());
        // Over the background filled already the pattern alone is left to
        // fill, as in the transparent mode.
        const Qt::BGMode mode = backgroundFirst ? Qt::TransparentMode : main->backgroundMode();
        if (band->backgroundMode() != mode)
            band->setBackgroundMode(mode);
        if (!backgroundFirst)
            band->setBackground(main->background());
        fill(band);
    }
    return true;
}
