/*
 * Draws runs of small rectangles or ellipses by laying down ready-made pixels in place of
 * rasterising each one. A shape's size, sub-pixel position, pen and brush form a key, and Build
 * turns a key into a few layers of premultiplied pixels, tested against the painter's own output
 * over all 256 channel values. DrawShapes first asks PainterAllows, then takes the set for each
 * box from m_Sets, builds it once m_Unproven shows enough use, or lets the painter draw the shape.
 * Layers go down in their stored order, either through drawImage or, for rectangles, through Blend
 * straight into the memory that DirectPixels found.
 */
#include "platform/ShapeSpritesQt.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace
{
constexpr int kValues = 256;
constexpr int kGrid = 16;  // tiles per side of the proof canvas: 16 x 16 = 256 values
// Making and proving a set costs about as much as drawing this many shapes.
constexpr int kWorthProving = 500;
constexpr qsizetype kMostSets = 64;
constexpr qsizetype kMostUnproven = 4096;

// One channel times an alpha as the painter's blending rounds it.
inline unsigned ByteMul(unsigned x, unsigned a)
{
    // Divides by 255 with rounding, in shifts alone: 255 times 128 is 32640, plus 127 and 128
    // gives 32895, and the shift leaves 128. An alpha of 255 returns x unchanged.
    const unsigned t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

inline QRgb PixelMul(QRgb p, unsigned a)
{
    return ByteMul(p & 0xFF, a) | (ByteMul((p >> 8) & 0xFF, a) << 8) | (ByteMul((p >> 16) & 0xFF, a) << 16) |
           (ByteMul(p >> 24, a) << 24);
}

// A premultiplied picture pixel laid over a pixel, as the painter lays it.
inline QRgb Over(QRgb s, QRgb d)
{
    // No channel of a premultiplied pixel exceeds its alpha, so the sum below stays within 255 and
    // cannot carry into the next channel. A source that is not premultiplied would break this.
    const unsigned a = s >> 24;
    if (a == 255)
        return s;
    if (s == 0)
        return d;
    return s + PixelMul(d, 255 - a);
}

inline QRgb Grey(int v)
{
    // Alpha gets the value too, which keeps the pixel a valid premultiplied one: 128 gives
    // 0x80808080.
    return 0x01010101u * static_cast<unsigned>(v);
}

// A canvas of 256 tiles, tile v filled with every channel at v.
QImage ValueCanvas(int tw, int th)
{
    // The picture starts with undefined pixels; the 16 by 16 tiles cover it entirely, so none is
    // left unset. Since Over works out each channel from that channel and the source's alpha
    // alone, these 256 greys take a channel through every value it can hold. Value 37 lies in
    // column 5 of row 2.
    QImage canvas(tw * kGrid, th * kGrid, QImage::Format_ARGB32_Premultiplied);
    for (int v = 0; v < kValues; ++v)
    {
        const int x0 = (v % kGrid) * tw, y0 = (v / kGrid) * th;
        for (int y = 0; y < th; ++y)
        {
            QRgb* row = reinterpret_cast<QRgb*>(canvas.scanLine(y0 + y)) + x0;
            std::fill(row, row + tw, Grey(v));
        }
    }
    return canvas;
}

QPoint TileCorner(int v, int tw, int th)
{
    // Must follow the same layout as ValueCanvas, or shapes would be drawn over one value and read
    // back as another.
    return QPoint((v % kGrid) * tw, (v / kGrid) * th);
}

void Prepare(QPainter& p, bool antialiased, const QImage& canvas)
{
    // The hint comes from the key, so the test canvases are rasterised with the same smoothing as
    // the caller's painter uses.
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setClipRect(canvas.rect());
}
} // namespace

bool CHmQtShapeSprites::SHmKey::operator==(const SHmKey& o) const
{
    // Whatever changes the pixels Build makes has to be compared here, or one shape would be drawn
    // with another's layers. Sizes and fractions are compared exactly, with no tolerance.
    return w == o.w && h == o.h && fx == o.fx && fy == o.fy && pen == o.pen && brush == o.brush &&
           penWidth == o.penWidth && penStyle == o.penStyle && brushStyle == o.brushStyle && capStyle == o.capStyle &&
           joinStyle == o.joinStyle && antialiased == o.antialiased && cosmetic == o.cosmetic && shape == o.shape;
}

size_t qHash(const CHmQtShapeSprites::SHmKey& k, size_t seed)
{
    // Cap style, join style and the cosmetic flag are not hashed: keys that differ in these alone
    // collide and are told apart by the comparison. Equal keys still hash equally, as QHash
    // requires.
    return qHashMulti(seed, k.w, k.h, k.fx, k.fy, k.pen, k.brush, k.penWidth, k.penStyle, k.brushStyle,
                      k.antialiased, k.shape);
}

bool CHmQtShapeSprites::PainterAllows(QPainter* painter)
{
    if (!painter || !painter->isActive() || !painter->paintEngine() ||
        painter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    // Laid-down pictures blend as the shapes do only into 32-bit
    // premultiplied pixels (RGB32 being those with full alpha).
    const QPaintDevice* device = painter->paintEngine()->paintDevice();
    // This check is what makes the cast to QImage below valid, and the one in DirectPixels as
    // well.
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0)
        return false;
    const QTransform t = painter->combinedTransform();
    // The key takes its fraction from the box's own coordinates, so the painter may add whole
    // pixels only. A shift of 0.5 would move the edges within their pixels while the key stayed
    // the same.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    if (painter->hasClipping())
    {
        // The region is made of whole pixels, so a single rectangle equal to the exact clip bounds
        // means a clip whose edges fall on pixel borders.
        const QRegion clip = painter->clipRegion();
        if (clip.rectCount() > 1 || QRectF(clip.boundingRect()) != painter->clipBoundingRect())
            return false;
    }
    const QPen& pen = painter->pen();
    const QBrush& brush = painter->brush();
    // The key holds one plain colour each for pen and brush, so dashes, patterns and gradients
    // have no place in it.
    if ((pen.style() != Qt::NoPen && pen.style() != Qt::SolidLine) ||
        (pen.style() == Qt::SolidLine && pen.brush().style() != Qt::SolidPattern))
        return false;
    return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern;
}

bool CHmQtShapeSprites::DrawEllipses(QPainter* painter, const QRectF* boxes, int count)
{
    return DrawShapes(painter, boxes, count, eEllipse);
}

bool CHmQtShapeSprites::DrawRects(QPainter* painter, const QRectF* boxes, int count)
{
    return DrawShapes(painter, boxes, count, eRect);
}

void CHmQtShapeSprites::DrawShape(QPainter& painter, EHmShape shape, const QRectF& box)
{
    if (shape == eRect)
        painter.drawRect(box);
    else
        painter.drawEllipse(box);
}

bool CHmQtShapeSprites::DrawShapes(QPainter* painter, const QRectF* boxes, int count, EHmShape shape)
{
    // Nothing to draw counts as done, whatever the painter's state.
    if (!boxes || count <= 0)
        return true;
    // False means that no box has been drawn, so the caller can draw the whole run itself without
    // doubling any shape.
    if (!PainterAllows(painter))
        return false;
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    SHmKey key;
    // Without a pen its colour has no effect and is keyed as 0, so such shapes share a set
    // whatever colour the pen carries.
    key.pen = pen.style() == Qt::NoPen ? 0 : pen.color().rgba();
    key.brush = brush.style() == Qt::NoBrush ? 0 : brush.color().rgba();
    key.penWidth = pen.widthF();
    key.penStyle = pen.style();
    key.brushStyle = brush.style();
    key.capStyle = pen.capStyle();
    key.joinStyle = pen.joinStyle();
    key.cosmetic = pen.isCosmetic();
    key.antialiased = painter->testRenderHint(QPainter::Antialiasing);
    key.shape = shape;
    // The handles' rectangles are blended straight into the picture.
    SHmPixels direct;
    QPoint shift;
    // A failed attempt resets the struct, leaving its bits null; the loop tests that to choose
    // between Blend and drawImage.
    if (shape != eRect || !DirectPixels(painter, direct, shift))
        direct = SHmPixels{};
    const SHmSet* set = nullptr;
    for (int i = 0; i < count; ++i)
    {
        const QRectF& box = boxes[i];
        // Floor, not truncation, keeps the fraction from 0 up to 1 on both sides of the origin: a
        // box at -2.25 has corner -3 and fraction 0.75.
        const double x = std::floor(box.x()), y = std::floor(box.y());
        // Neighbouring boxes of the same size and fraction reuse the set without a lookup. While
        // there is no set, each box comes through here again and is counted.
        if (!set || box.width() != key.w || box.height() != key.h || box.x() - x != key.fx || box.y() - y != key.fy)
        {
            key.w = box.width();
            key.h = box.height();
            key.fx = box.x() - x;
            key.fy = box.y() - y;
            // Boxes still to come plus those already drawn singly decide whether to build. With
            // 100 equal boxes a call, the sum stays at 100 throughout the first call and reaches
            // 500 at the start of the fifth, where the set is built.
            auto found = m_Sets.constFind(key);
            if (found == m_Sets.constEnd() && count - i + m_Unproven.value(key) < kWorthProving)
            {
                // Too few yet to pay for the proof: drawn as before.
                set = nullptr;
                if (m_Unproven.size() >= kMostUnproven)
                    m_Unproven.clear();
                ++m_Unproven[key];
                DrawShape(*painter, shape, box);
                continue;
            }
            if (found == m_Sets.constEnd())
            {
                // Every zoom brings sizes and corner fractions of its own:
                // the sets of earlier zooms go rather than pile up.
                if (m_Sets.size() >= kMostSets)
                    m_Sets.clear();
                // Sets that turn out unusable are stored as well, so a shape that failed the proof
                // is not put through it again at its next use.
                found = m_Sets.insert(key, Build(key, pen, brush));
            }
            set = &found.value();
        }
        // The bound keeps the corner well inside the range of int for the conversion below.
        if (!set->usable || std::abs(x) > 1e7 || std::abs(y) > 1e7)
        {
            DrawShape(*painter, shape, box);
            continue;
        }
        const QPoint corner(static_cast<int>(x), static_cast<int>(y));
        if (set->direct && direct.bits)
        {
            // Blend works in picture pixels and needs the painter's shift added; drawImage further
            // down applies that translation itself.
            for (const SHmLayer& layer : set->layers)
                Blend(direct, corner + shift + layer.offset, layer);
            continue;
        }
        for (const SHmLayer& layer : set->layers)
            painter->drawImage(corner + layer.offset, layer.image);
    }
    return true;
}

void CHmQtShapeSprites::Blend(const SHmPixels& into, const QPoint& at, const SHmLayer& layer)
{
    // A layer wholly inside the clip skips the test for each dot. The clip must itself lie within
    // the picture, as nothing else here bounds the writes.
    const bool inside = into.clip.contains(QRect(at, layer.image.size()));
    for (const SHmDot& dot : layer.dots)
    {
        const QPoint p = at + QPoint(dot.x, dot.y);
        if (!inside && !into.clip.contains(p))
            continue;
        QRgb& d = reinterpret_cast<QRgb*>(into.bits + p.y() * into.bytesPerLine)[p.x()];
        d = Over(dot.pixel, d);
    }
}

bool CHmQtShapeSprites::DirectPixels(QPainter* painter, SHmPixels& pixels, QPoint& shift)
{
    // The painter writes into the picture's own pixels at once: blended
    // there, the layers make what the painter makes of them.
    const QPaintDevice* device = painter->paintEngine()->paintDevice();
    // Relies on PainterAllows having passed for this painter: it established that the device is a
    // QImage and that the shift is whole.
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied || image->devicePixelRatio() != 1.0)
        return false;
    const QTransform t = painter->combinedTransform();
    shift = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    QRect clip = image->rect();
    // The painter reports its clip in its own coordinates, hence the shift into picture pixels
    // before the intersection.
    if (painter->hasClipping())
        clip &= painter->clipBoundingRect().toAlignedRect().translated(shift);
    if (clip.isEmpty())
        return false;
    // The constant accessor is used because bits() would detach a shared picture, and the writes
    // would then miss the memory the painter draws into.
    pixels = SHmPixels{const_cast<uchar*>(image->constBits()), image->bytesPerLine(), clip};
    return true;
}

CHmQtShapeSprites::SHmSet CHmQtShapeSprites::Build(const SHmKey& key, const QPen& pen, const QBrush& brush)
{
    SHmSet set;
    // Written as a negated conjunction so that a size that is not a number is refused too. The
    // limits keep the canvases small: a tile is at most 87 pixels wide, a canvas 1392.
    if (!(key.w > 0 && key.h > 0 && key.w < 64 && key.h < 64 && key.penWidth < 8))
        return set;
    // Room around the box for the outline's width and its anti-aliased edge.
    const int margin = 3 + static_cast<int>(std::ceil(key.penWidth));
    // The extra pixel takes up the fraction of the position. A box 6 wide with a pen of 1 has
    // margin 4 and a tile of 15.
    const int tw = static_cast<int>(std::ceil(key.w)) + 2 * margin + 1;
    const int th = static_cast<int>(std::ceil(key.h)) + 2 * margin + 1;
    const QPointF inTile(margin + key.fx, margin + key.fy);
    const QSizeF size(key.w, key.h);

    // What drawing the shape does over every value.
    QImage drawn = ValueCanvas(tw, th);
    {
        QPainter p(&drawn);
        Prepare(p, key.antialiased, drawn);
        p.setPen(pen);
        p.setBrush(brush);
        for (int v = 0; v < kValues; ++v)
            DrawShape(p, static_cast<EHmShape>(key.shape), QRectF(TileCorner(v, tw, th) + inTile, size));
    }
    // The fill is one blend per pixel: its picture over nothing is that blend.
    QImage fill(tw, th, QImage::Format_ARGB32_Premultiplied);
    fill.fill(Qt::transparent);
    if (brush.style() != Qt::NoBrush)
    {
        QPainter p(&fill);
        Prepare(p, key.antialiased, fill);
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        DrawShape(p, static_cast<EHmShape>(key.shape), QRectF(inTile, size));
    }
    // The outline may pass a pixel more than once: over every value it shows
    // what its passes do there together.
    QImage outline = ValueCanvas(tw, th);
    // Without a pen the canvas keeps its plain values, and each pixel below is then found to be
    // untouched by an outline.
    if (pen.style() != Qt::NoPen)
    {
        QPainter p(&outline);
        Prepare(p, key.antialiased, outline);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (int v = 0; v < kValues; ++v)
            DrawShape(p, static_cast<EHmShape>(key.shape), QRectF(TileCorner(v, tw, th) + inTile, size));
    }
    QRgb passes[kValues];
    const QRgb penPixel = qPremultiply(pen.color().rgba());
    // The pen's pixel at each coverage from 0 to 255; for a pen of full alpha the index is also
    // the alpha of that pass.
    for (int c = 0; c < kValues; ++c)
        passes[c] = c == 255 ? penPixel : PixelMul(penPixel, static_cast<unsigned>(c));

    // Each pixel's blends, in order.
    std::vector<std::vector<QRgb>> ops(static_cast<size_t>(tw * th));
    size_t layerCount = 0;
    QRgb g[kValues];
    for (int py = 0; py < th; ++py)
        for (int px = 0; px < tw; ++px)
        {
            // Blends are listed bottom first: the fill, then the outline's passes over it, as the
            // painter draws them.
            std::vector<QRgb>& seq = ops[static_cast<size_t>(py * tw + px)];
            const QRgb f = fill.pixel(px, py);
            if (f != 0)
                seq.push_back(f);
            bool identity = true;
            for (int v = 0; v < kValues; ++v)
            {
                const QPoint at = TileCorner(v, tw, th) + QPoint(px, py);
                g[v] = reinterpret_cast<const QRgb*>(outline.constScanLine(at.y()))[at.x()];
                identity = identity && g[v] == Grey(v);
            }
            // A candidate has to reproduce the outline over all 256 values; agreeing on some of
            // them is not enough.
            auto matches = [&g](auto&& apply) {
                for (int v = 0; v < kValues; ++v)
                    if (apply(Grey(v)) != g[v])
                        return false;
                return true;
            };
            bool found = identity;
            // Over an empty pixel a single blend leaves its source as it is, so the result over
            // value 0 is the only candidate for one pass.
            if (!found && matches([&](QRgb d) { return Over(g[0], d); }))
            {
                seq.push_back(g[0]);
                found = true;
            }
            // Two passes: the second's alpha and the first's under it make
            // the alpha over nothing; the first's alpha follows by search.
            const unsigned alpha0 = g[0] >> 24;
            for (unsigned c2 = 1; !found && c2 < 256 && c2 <= alpha0; ++c2)
            {
                // With alpha0 at 192 and c2 at 128, the first pass must contribute 64 through the
                // remaining 127. The search stops at 128, and the loop after it tries 128 and 129,
                // which both round to 64.
                const unsigned rest = alpha0 - c2;
                unsigned lo = 1, hi = 255;
                while (lo < hi)
                {
                    const unsigned mid = (lo + hi) / 2;
                    // The halving works because ByteMul never falls as its first argument grows.
                    // If no value reaches rest, lo ends at 255 and the loop's own test rejects it.
                    if (ByteMul(mid, 255 - c2) < rest)
                        lo = mid + 1;
                    else
                        hi = mid;
                }
                for (unsigned c1 = lo; c1 < 256 && ByteMul(c1, 255 - c2) == rest; ++c1)
                {
                    const QRgb s1 = passes[c1], s2 = passes[c2];
                    if (matches([&](QRgb d) { return Over(s2, Over(s1, d)); }))
                    {
                        seq.push_back(s1);
                        seq.push_back(s2);
                        found = true;
                        break;
                    }
                }
            }
            if (!found)
                return set;  // three passes or more: drawn as before
            // A blend of full alpha makes whatever came before it irrelevant.
            for (size_t k = seq.size(); k-- > 1;)
                if ((seq[k] >> 24) == 255)
                {
                    // The opaque blend itself is kept and becomes the pixel's first.
                    seq.erase(seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
            layerCount = std::max(layerCount, seq.size());
        }

    // Layer k collects the k-th blend of each pixel. Pixels with fewer blends stay transparent
    // there and change nothing, so the layers give the right result only when laid in this order.
    for (size_t k = 0; k < layerCount; ++k)
    {
        QImage image(tw, th, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        int left = tw, top = th, right = -1, bottom = -1;
        for (int py = 0; py < th; ++py)
            for (int px = 0; px < tw; ++px)
            {
                const std::vector<QRgb>& seq = ops[static_cast<size_t>(py * tw + px)];
                if (k >= seq.size())
                    continue;
                reinterpret_cast<QRgb*>(image.scanLine(py))[px] = seq[k];
                left = std::min(left, px);
                top = std::min(top, py);
                right = std::max(right, px);
                bottom = std::max(bottom, py);
            }
        if (right < 0)
            continue;
        // The picture is trimmed to its used pixels, and the offset counts from the box's
        // whole-pixel corner. With margin 4, an outline starting in column 3 gets offset -1.
        SHmLayer layer{image.copy(left, top, right - left + 1, bottom - top + 1), QPoint(left - margin, top - margin), {}};
        // The dots list the same pixels for Blend, placed within the trimmed picture and without
        // the empty ones.
        for (int py = 0; py < layer.image.height(); ++py)
            for (int px = 0; px < layer.image.width(); ++px)
                if (const QRgb pixel = reinterpret_cast<const QRgb*>(layer.image.constScanLine(py))[px]; pixel != 0)
                    layer.dots.push_back(SHmDot{px, py, pixel});
        set.layers.push_back(layer);
    }

    // The proof: the layers laid over every value give the drawn bytes.
    QImage laid = ValueCanvas(tw, th);
    {
        QPainter p(&laid);
        Prepare(p, key.antialiased, laid);
        for (int v = 0; v < kValues; ++v)
            for (const SHmLayer& layer : set.layers)
                p.drawImage(TileCorner(v, tw, th) + QPoint(margin, margin) + layer.offset, layer.image);
    }
    // Compares the whole canvases, so one differing byte over any value rejects the set.
    set.usable = laid == drawn;
    if (!set.usable)
    {
        set.layers.clear();
        return set;
    }
    // And blended here, without the painter.
    QImage blended = ValueCanvas(tw, th);
    const SHmPixels pixels{blended.bits(), blended.bytesPerLine(), blended.rect()};
    for (int v = 0; v < kValues; ++v)
        for (const SHmLayer& layer : set.layers)
            Blend(pixels, TileCorner(v, tw, th) + QPoint(margin, margin) + layer.offset, layer);
    // Judged apart from usable: if only this comparison fails, the layers are still laid through
    // drawImage.
    set.direct = blended == drawn;
    return set;
}
