#include "platform/RowBandsQt.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>

#include <algorithm>

CHmQtRowBands::~CHmQtRowBands()
{
    Reset();
}

void CHmQtRowBands::Reset()
{
    // Painters end before the pictures they paint on.
    for (std::vector<SHmBand>* bands : {&m_Bands, &m_FromTop})
    {
        for (SHmBand& band : *bands)
            band.painter.reset();
        bands->clear();
    }
    m_pBits = nullptr;
}

QPainter* CHmQtRowBands::BandPainter(int index, bool fromTop)
{
    SHmBand& band = (fromTop ? m_FromTop : m_Bands)[static_cast<size_t>(index)];
    if (band.painter)
        return band.painter->isActive() ? band.painter.get() : nullptr;
    const int y = index * kRows, end = std::min(y + kRows, m_nHeight);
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
} // namespace

bool CHmQtRowBands::Fill(QPainter* main, int top, int bottom, const std::function<void(QPainter*)>& fill,
                         bool fromTop)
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
    if (image->constBits() != m_pBits || image->bytesPerLine() != m_nBytesPerLine || image->width() != m_nWidth ||
        image->height() != m_nHeight || image->format() != m_Format)
    {
        Reset();
        m_pBits = image->constBits();
        m_nBytesPerLine = image->bytesPerLine();
        m_nWidth = image->width();
        m_nHeight = image->height();
        m_Format = image->format();
        m_Bands.resize(static_cast<size_t>((m_nHeight + kRows - 1) / kRows));
        m_FromTop.resize(m_Bands.size());
    }
    const int first = std::max(0, top) / kRows;
    const int last = std::min(bottom, m_nHeight) - 1;
    if (last < 0 || first * kRows > last)
        return true;
    // Every band painter must be there before any draws, or a band would be
    // filled twice.
    for (int k = first; k <= last / kRows; ++k)
        if (!BandPainter(k, fromTop))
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
    for (int k = first; k <= last / kRows; ++k)
    {
        QPainter* band = (fromTop ? m_FromTop : m_Bands)[static_cast<size_t>(k)].painter.get();
        const QRect rows(0, k * kRows, m_nWidth, std::min(kRows, m_nHeight - k * kRows));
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
        band->setBrush(main->brush());
        if (band->brushOrigin() != main->brushOrigin())
            band->setBrushOrigin(main->brushOrigin());
        if (band->opacity() != main->opacity())
            band->setOpacity(main->opacity());
        if (band->compositionMode() != main->compositionMode())
            band->setCompositionMode(main->compositionMode());
        if (band->backgroundMode() != main->backgroundMode())
            band->setBackgroundMode(main->backgroundMode());
        band->setBackground(backgroundFirst ? QBrush(Qt::transparent) : main->background());
        fill(band);
    }
    return true;
}
