#include "platform/WideLinesQt.h"

#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace
{
// A picture as large as the device, one for each thread that draws (the
// bands draw on several at once); only the pixels a line shows are ever
// written or read.
QImage* Scratch(const QImage& like)
{
    thread_local std::unique_ptr<QImage> t_pScratch;
    if (!t_pScratch || t_pScratch->size() != like.size() || t_pScratch->format() != like.format())
    {
        t_pScratch = std::make_unique<QImage>(like.size(), like.format());
        if (t_pScratch->isNull())
        {
            t_pScratch.reset();
            return nullptr;
        }
    }
    return t_pScratch.get();
}

void CopyRows(const QImage& from, QImage& to, const QRect& rect)
{
    const int bytes = from.depth() / 8;
    for (int row = rect.top(); row <= rect.bottom(); ++row)
        std::memcpy(to.scanLine(row) + static_cast<qsizetype>(rect.left()) * bytes,
                    from.constScanLine(row) + static_cast<qsizetype>(rect.left()) * bytes,
                    static_cast<size_t>(rect.width()) * static_cast<size_t>(bytes));
}
} // namespace

bool HM_DrawWideLineAsUnder(QPainter& painter, const QLineF& line, const QRect& whole)
{
    // Lines a pixel wide, and round ends, are stepped from the device's edges
    // or filled as an outline, the same under any clip.
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || pen.capStyle() == Qt::RoundCap || !(pen.widthF() > 1.0))
        return false;
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    const QTransform placed = painter.deviceTransform();
    if (placed.type() > QTransform::TxTranslate || placed.dx() != std::trunc(placed.dx()) ||
        placed.dy() != std::trunc(placed.dy()) || std::abs(placed.dx()) > 1e6 || std::abs(placed.dy()) > 1e6)
        return false;
    auto* device = static_cast<QImage*>(engine->paintDevice());
    if (device->isNull() || device->depth() < 8 || device->depth() % 8 != 0 ||
        device->format() == QImage::Format_Indexed8 || device->devicePixelRatio() != 1.0)
        return false;
    const QPoint at(static_cast<int>(placed.dx()), static_cast<int>(placed.dy()));

    // The toolkit cuts the line at the bounds of the device, the painter's
    // clip and the system's clip, grown by the line's half width.
    const QRect deviceRect = device->rect().translated(-at);
    QRect clip = deviceRect;
    if (painter.hasClipping())
        clip &= painter.clipBoundingRect().toAlignedRect();
    const QRegion system = engine->systemClip();
    if (!system.isEmpty())
        clip &= system.boundingRect().translated(-at);
    const QRect cut = whole & deviceRect;
    if (clip == cut)
        return false;
    // A line whose ends and square ends lie within the clip is not cut by it,
    // nor by the larger one.
    const double reach = pen.widthF() * 0.7072 + 2.0;
    const QRectF ends = QRectF(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
    if (QRectF(clip).contains(ends) && cut.contains(clip))
        return false;
    const QRect shown = clip & cut & ends.toAlignedRect();
    if (shown.isEmpty())
        return true;
    QImage* scratch = Scratch(*device);
    if (!scratch)
        return false;

    // The pixels under the line, the line over them cut as the whole view's
    // clip cuts it (a clip whose bounds are that clip's, showing only those
    // pixels), and back.
    CopyRows(std::as_const(*device), *scratch, shown.translated(at));
    {
        QPainter over(scratch);
        over.setRenderHints(painter.renderHints());
        over.setCompositionMode(painter.compositionMode());
        over.setOpacity(painter.opacity());
        over.setTransform(placed);
        QRegion within(shown);
        within += QRect(cut.topLeft(), QSize(1, 1));
        within += QRect(cut.bottomRight(), QSize(1, 1));
        over.setClipRegion(within);
        over.setPen(pen);
        over.drawLine(line);
    }
    // Through the painter, so that its clips hold.
    const QPainter::CompositionMode mode = painter.compositionMode();
    const qreal opacity = painter.opacity();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(shown.topLeft(), *scratch, shown.translated(at));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.setOpacity(opacity);
    painter.setCompositionMode(mode);
    return true;
}
