#include "platform/GlyphSpritesQt.h"

#include "platform/DrawingQt.h"
#include "platform/PixelBlendQt.h"

#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <QRgba64>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// One picture of a line's glyphs at one fraction of a pixel: each glyph's
// coverage, in the order the painter blends them.
struct CHmQtGlyphSprites::SHmSprite
{
    // The fraction of a pixel the line's origin lands on, in 128ths (the
    // glyphs' places are whole 64ths or halves of them), and the painter's
    // hints the glyphs were drawn with.
    int fx = 0, fy = 0, hints = 0;
    bool usable = false;
    // The picture the coverage was taken on, and the whole pixel the line's
    // origin lands on in it.
    int frameWidth = 0, frameHeight = 0;
    QPoint origin;
    struct SHmLayer
    {
        // From the whole pixel of the line's origin.
        int x = 0, y = 0, w = 0, h = 0;
        size_t at = 0; // into `coverage`
        int glyph = 0; // of the run
    };
    std::vector<SHmLayer> layers;
    std::vector<uchar> coverage;
    // The layers' rows cut into runs of covered pixels, in the order they
    // are blended, and the box around them.
    struct SHmSpan
    {
        qint16 x = 0, y = 0; // from the whole pixel of the line's origin
        qint16 length = 0;
        quint32 at = 0; // into `coverage`
    };
    std::vector<SHmSpan> spans;
    QRect bounds;
    ~SHmSprite();
};

namespace
{
// A plan's captions at one zoom land on few fractions of a pixel.
constexpr size_t kMostSpritesPerLine = 4;
// What one thread keeps of coverage, at most.
constexpr size_t kMostBytes = size_t{8} << 20;
// Room around a line's box in the picture its coverage is taken on: glyphs
// reach a little past the box their font's metrics give.
constexpr int kMargin = 8;
// Lines that would need a larger picture to take or prove are drawn by the
// painter.
constexpr int kMostFrameSide = 512;
constexpr qsizetype kMostProofPixels = qsizetype{4} << 20;

thread_local size_t t_nBytes = 0;
thread_local long long t_nDrawnLines = 0;

size_t SpriteBytes(const CHmQtGlyphSprites::SHmSprite& sprite)
{
    return sprite.coverage.capacity() + sprite.layers.capacity() * sizeof(CHmQtGlyphSprites::SHmSprite::SHmLayer) +
           sprite.spans.capacity() * sizeof(CHmQtGlyphSprites::SHmSprite::SHmSpan);
}

// Cuts the layers' rows into runs of covered pixels.
void MakeSpans(CHmQtGlyphSprites::SHmSprite& sprite)
{
    sprite.spans.clear();
    sprite.bounds = QRect();
    for (const CHmQtGlyphSprites::SHmSprite::SHmLayer& layer : sprite.layers)
    {
        sprite.bounds |= QRect(layer.x, layer.y, layer.w, layer.h);
        for (int y = 0; y < layer.h; ++y)
        {
            const size_t row = layer.at + static_cast<size_t>(y * layer.w);
            for (int x = 0; x < layer.w;)
            {
                if (!sprite.coverage[row + static_cast<size_t>(x)])
                {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < layer.w && sprite.coverage[row + static_cast<size_t>(end)])
                    ++end;
                sprite.spans.push_back(CHmQtGlyphSprites::SHmSprite::SHmSpan{
                    static_cast<qint16>(layer.x + x), static_cast<qint16>(layer.y + y), static_cast<qint16>(end - x),
                    static_cast<quint32>(row + static_cast<size_t>(x))});
                x = end;
            }
        }
    }
    sprite.spans.shrink_to_fit();
}

// Where the pictures go: the painter's own pixels and the part of them the
// painter may write, in the picture's coordinates.
struct SHmTarget
{
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect clip;
};

// Whether the painter blends glyphs into its pixels as the pictures do.
// The caller has made sure the glyphs land on whole 64ths.
bool Target(QPainter* painter, const QRect* extra, SHmTarget& out)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied || image->devicePixelRatio() != 1.0)
        return false;
    if (painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0)
        return false;
    const QPen& pen = painter->pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern)
        return false;
    // The picture's pixels are where the world transform puts them: no
    // window, scaling device or redirection adds a transform of its own.
    const QTransform& t = painter->worldTransform();
    if (t.type() > QTransform::TxTranslate || painter->viewTransformEnabled() || painter->deviceTransform() != t)
        return false;
    QRect clip = image->rect();
    const bool clipped = painter->hasClipping();
    if (extra || clipped)
    {
        // A clip rectangle lands on the very pixels it names only when the
        // painter is moved by whole pixels.
        if (t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || std::fabs(t.dx()) > 1e7 ||
            std::fabs(t.dy()) > 1e7)
            return false;
        const QPoint shift(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
        if (extra)
        {
            if (extra->isEmpty())
                return false;
            clip &= extra->translated(shift);
        }
        if (clipped)
        {
            const QRegion region = painter->clipRegion();
            if (region.rectCount() != 1 || QRectF(region.boundingRect()) != painter->clipBoundingRect())
                return false;
            clip &= region.boundingRect().translated(shift);
        }
    }
    out = SHmTarget{const_cast<uchar*>(image->constBits()), image->bytesPerLine(), clip};
    return true;
}

// A pen colour as the painter blends it: premultiplied as the painter
// premultiplies it (read back from a pixel it filled), and for each coverage
// what is laid over a pixel and how much of the pixel stays.
struct SHmColour
{
    quint64 key = 0;
    bool valid = false;
    QRgb pixel = 0;
    std::array<QRgb, 256> source{};
    std::array<uint, 256> rest{};
};

const SHmColour& Colour(const QColor& colour)
{
    constexpr int kKept = 4;
    thread_local SHmColour kept[kKept];
    thread_local int next = 0;
    const quint64 key = colour.rgba64();
    for (const SHmColour& c : kept)
        if (c.valid && c.key == key)
            return c;
    SHmColour& c = kept[next];
    next = (next + 1) % kKept;
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    {
        QPainter p(&one);
        p.fillRect(QRect(0, 0, 1, 1), colour);
    }
    c.key = key;
    c.valid = true;
    c.pixel = reinterpret_cast<const QRgb*>(one.constScanLine(0))[0];
    for (uint a = 0; a < 256; ++a)
    {
        c.source[a] = a == 255 ? c.pixel : HM_ScaledPixel(c.pixel, a);
        c.rest[a] = 255 - qAlpha(c.source[a]);
    }
    return c;
}

// The sprite's glyphs laid at (`ox`, `oy`) (the whole pixel of the line's
// origin) into the target's pixels.
void Blend(const SHmTarget& to, int ox, int oy, const CHmQtGlyphSprites::SHmSprite& sprite, const SHmColour& colour)
{
    const bool inside = to.clip.contains(sprite.bounds.translated(ox, oy));
    const uchar* coverage = sprite.coverage.data();
    for (const CHmQtGlyphSprites::SHmSprite::SHmSpan& span : sprite.spans)
    {
        const int y = oy + span.y;
        int x = ox + span.x, end = x + span.length;
        const uchar* cover = coverage + span.at;
        if (!inside)
        {
            if (y < to.clip.top() || y > to.clip.bottom())
                continue;
            if (x < to.clip.left())
            {
                cover += to.clip.left() - x;
                x = to.clip.left();
            }
            end = std::min(end, to.clip.right() + 1);
        }
        QRgb* d = reinterpret_cast<QRgb*>(to.bits + y * to.bytesPerLine);
        for (; x < end; ++x, ++cover)
            d[x] = colour.source[*cover] + HM_ScaledPixel(d[x], colour.rest[*cover]);
    }
}

void PrepareScratchPainter(QPainter& p, int hints)
{
    p.setRenderHints(QPainter::RenderHints(~0), false);
    p.setRenderHints(QPainter::RenderHints(hints), true);
}

QPointF Fraction(const CHmQtGlyphSprites::SHmSprite& sprite)
{
    return QPointF(sprite.fx / 128.0, sprite.fy / 128.0);
}

// A see-through premultiplied grey of every channel at `v`.
QRgb Grey(int v)
{
    return 0x01010101u * static_cast<unsigned>(v & 255);
}

// The painter's drawing of the sprite's largest glyph compared with the
// sprite's, over backgrounds of every value of a channel, see-through (grey
// at every alpha) and opaque, the glyph whole and cut by a clip rectangle.
// (How glyphs overlapping one another are blended is checked when a sprite
// is taken.)
bool ProveBlend(const QGlyphRun& run, const CHmQtGlyphSprites::SHmSprite& sprite, const QColor& pen,
                const SHmColour& colour)
{
    using SHmLayer = CHmQtGlyphSprites::SHmSprite::SHmLayer;
    const SHmLayer* largest = &sprite.layers.front();
    for (const SHmLayer& layer : sprite.layers)
        if (layer.w * layer.h > largest->w * largest->h)
            largest = &layer;
    const QPointF place = run.positions()[largest->glyph];
    // The glyph alone, its coverage a pixel or more inside a tile, landing
    // right of and below the tile's corner.
    CHmQtGlyphSprites::SHmSprite one;
    one.fx = sprite.fx;
    one.fy = sprite.fy;
    one.hints = sprite.hints;
    one.origin = QPoint(std::max(2 - largest->x, 1 - static_cast<int>(std::floor(place.x()))),
                        std::max(2 - largest->y, 1 - static_cast<int>(std::floor(place.y()))));
    one.layers = {SHmLayer{largest->x, largest->y, largest->w, largest->h, 0, 0}};
    one.coverage.assign(sprite.coverage.begin() + static_cast<std::ptrdiff_t>(largest->at),
                        sprite.coverage.begin() + static_cast<std::ptrdiff_t>(largest->at) + largest->w * largest->h);
    MakeSpans(one);
    constexpr int kColumns = 32, kRows = 16, kTiles = kColumns * kRows;
    const int tw = one.origin.x() + largest->x + largest->w + 2, th = one.origin.y() + largest->y + largest->h + 2;
    if (qsizetype{tw} * th * kTiles > kMostProofPixels)
        return false;
    // The glyph once in each tile, all handed to the painter at once: moved
    // by whole pixels, each lands on the 64ths it lands on alone.
    QList<quint32> indexes(kTiles, run.glyphIndexes()[largest->glyph]);
    QList<QPointF> places(kTiles);
    QImage ground(tw * kColumns, th * kRows, QImage::Format_ARGB32_Premultiplied);
    for (int v = 0; v < kTiles; ++v)
    {
        const int u = v % 256;
        const QRgb value = v < 256 ? Grey(u) : qRgba(u, 255 - u, (u * 7) & 255, 255);
        const int x0 = (v % kColumns) * tw, y0 = (v / kColumns) * th;
        for (int y = 0; y < th; ++y)
        {
            QRgb* row = reinterpret_cast<QRgb*>(ground.scanLine(y0 + y)) + x0;
            std::fill(row, row + tw, value);
        }
        places[v] = place + QPointF(x0, y0);
    }
    QGlyphRun glyphs;
    glyphs.setRawFont(run.rawFont());
    glyphs.setFlags(run.flags());
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(places);
    // A rectangle from the middle of the first tile's glyph to the middle of
    // the last one's: the glyphs of the outer tiles are cut by it.
    const SHmLayer& layer = one.layers.front();
    const QPoint first = one.origin + QPoint(layer.x, layer.y);
    const QRect cut(first + QPoint(layer.w / 3, layer.h / 3),
                    first + QPoint((kColumns - 1) * tw + layer.w / 2, (kRows - 1) * th + layer.h / 2));
    for (const bool clipped : {false, true})
    {
        QImage painted = ground, blended = ground;
        {
            QPainter p(&painted);
            PrepareScratchPainter(p, one.hints);
            p.setPen(QPen(pen));
            if (clipped)
                p.setClipRect(cut);
            p.translate(one.origin);
            p.drawGlyphRun(Fraction(one), glyphs);
        }
        const SHmTarget to{blended.bits(), blended.bytesPerLine(), clipped ? cut : blended.rect()};
        for (int v = 0; v < kTiles; ++v)
            Blend(to, (v % kColumns) * tw + one.origin.x(), (v / kColumns) * th + one.origin.y(), one, colour);
        if (painted != blended)
            return false;
    }
    return true;
}

struct SHmProofKey
{
    QRawFont font;
    quint64 pen = 0;
    int hints = 0;
    bool operator==(const SHmProofKey& o) const { return pen == o.pen && hints == o.hints && font == o.font; }
};

size_t qHash(const SHmProofKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.pen, k.hints);
}

// Whether glyphs of the run's font, in the pen's colour under the hints,
// are blended by the sprites as the painter blends them. Proven once per
// thread; a proof the line is too large for is left to another line.
bool Proven(const QGlyphRun& run, const CHmQtGlyphSprites::SHmSprite& sprite, const QColor& pen,
            const SHmColour& colour)
{
    constexpr qsizetype kMostProofs = 256;
    thread_local QHash<SHmProofKey, bool> proofs;
    SHmProofKey key{run.rawFont(), colour.key, sprite.hints};
    const auto found = proofs.constFind(key);
    if (found != proofs.constEnd())
        return found.value();
    if (sprite.layers.empty())
        return false;
    if (proofs.size() >= kMostProofs)
        proofs.clear();
    const bool proven = ProveBlend(run, sprite, pen, colour);
    proofs.insert(std::move(key), proven);
    return proven;
}

// Takes the coverage of each of the run's glyphs at the sprite's fraction,
// and checks the glyphs laid one after another against the painter drawing
// the run over a see-through ground. False leaves the sprite unusable.
bool Capture(const QGlyphRun& run, CHmQtGlyphSprites::SHmSprite& sprite, const QColor& pen, const SHmColour& colour)
{
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (indexes.size() != positions.size())
        return false;
    QRectF box = run.boundingRect();
    for (const QPointF& p : positions)
        box |= QRectF(p, QSizeF(1, 1));
    const qreal pixelSize = run.rawFont().pixelSize();
    const int margin = kMargin + static_cast<int>(pixelSize / 4);
    if (!(box.width() < kMostFrameSide && box.height() < kMostFrameSide && std::fabs(box.left()) < kMostFrameSide &&
          std::fabs(box.top()) < kMostFrameSide))
        return false;
    sprite.origin =
        QPoint(margin - static_cast<int>(std::floor(box.left())), margin - static_cast<int>(std::floor(box.top())));
    sprite.frameWidth = static_cast<int>(std::ceil(box.right())) + sprite.origin.x() + margin + 1;
    sprite.frameHeight = static_cast<int>(std::ceil(box.bottom())) + sprite.origin.y() + margin + 1;
    const int w = sprite.frameWidth, h = sprite.frameHeight;

    QImage scratch(w, h, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        PrepareScratchPainter(p, sprite.hints);
        p.setPen(QPen(Qt::white));
        // Moved by whole pixels, the glyphs land at the 64ths they land at
        // in the picture.
        p.translate(sprite.origin);
        QGlyphRun single;
        single.setRawFont(run.rawFont());
        single.setFlags(run.flags());
        for (qsizetype g = 0; g < indexes.size(); ++g)
        {
            single.setGlyphIndexes({indexes[g]});
            single.setPositions({positions[g]});
            p.drawGlyphRun(Fraction(sprite), single);
            int left = w, top = h, right = -1, bottom = -1;
            for (int y = 0; y < h; ++y)
            {
                const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
                for (int x = 0; x < w; ++x)
                {
                    const QRgb c = row[x];
                    if (c == 0)
                        continue;
                    // Coverage alone, the same in every channel: no glyph
                    // of colour or of coverage per channel.
                    if (qRed(c) != qAlpha(c) || qGreen(c) != qAlpha(c) || qBlue(c) != qAlpha(c))
                        return false;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            if (right < 0)
                continue;
            // A glyph reaching the picture's edge may reach past it.
            if (left == 0 || top == 0 || right == w - 1 || bottom == h - 1)
                return false;
            CHmQtGlyphSprites::SHmSprite::SHmLayer layer{left - sprite.origin.x(), top - sprite.origin.y(),
                                                         right - left + 1,         bottom - top + 1,
                                                         sprite.coverage.size(),   static_cast<int>(g)};
            for (int y = top; y <= bottom; ++y)
            {
                QRgb* row = reinterpret_cast<QRgb*>(scratch.scanLine(y));
                for (int x = left; x <= right; ++x)
                {
                    sprite.coverage.push_back(static_cast<uchar>(qAlpha(row[x])));
                    row[x] = 0;
                }
            }
            sprite.layers.push_back(layer);
        }
    }
    sprite.coverage.shrink_to_fit();
    MakeSpans(sprite);

    // The glyphs laid one after another make what the painter makes of the
    // whole run.
    QImage painted(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
    {
        QRgb* row = reinterpret_cast<QRgb*>(painted.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = Grey(x * 37 + y * 91);
    }
    QImage blended = painted;
    {
        QPainter p(&painted);
        PrepareScratchPainter(p, sprite.hints);
        p.setPen(QPen(pen));
        p.translate(sprite.origin);
        p.drawGlyphRun(Fraction(sprite), run);
    }
    Blend(SHmTarget{blended.bits(), blended.bytesPerLine(), blended.rect()}, sprite.origin.x(), sprite.origin.y(),
          sprite, colour);
    return painted == blended;
}
} // namespace

CHmQtGlyphSprites::SHmSprite::~SHmSprite()
{
    t_nBytes -= std::min(t_nBytes, SpriteBytes(*this));
}

CHmQtGlyphSprites::CHmQtGlyphSprites() = default;
CHmQtGlyphSprites::~CHmQtGlyphSprites() = default;
CHmQtGlyphSprites::CHmQtGlyphSprites(CHmQtGlyphSprites&& other) noexcept = default;
CHmQtGlyphSprites& CHmQtGlyphSprites::operator=(CHmQtGlyphSprites&& other) noexcept = default;

long long CHmQtGlyphSprites::DrawnLines()
{
    return t_nDrawnLines;
}

bool CHmQtGlyphSprites::Draw(QPainter* painter, const QGlyphRun& first, const QList<QGlyphRun>& more, const QPointF& at,
                             const QRect* clip)
{
    // Lines in several fonts are rare: they are left to the painter.
    if (!more.isEmpty())
        return false;
    SHmTarget target;
    if (!Target(painter, clip, target))
        return false;
    const QTransform& t = painter->worldTransform();
    const double ax = at.x() + t.dx(), ay = at.y() + t.dy();
    if (!(std::fabs(ax) < 1e7 && std::fabs(ay) < 1e7))
        return false;
    const double wx = std::floor(ax), wy = std::floor(ay);
    const double fx = (ax - wx) * 128, fy = (ay - wy) * 128;
    if (fx != std::floor(fx) || fy != std::floor(fy))
        return false;
    const int hints = static_cast<int>(painter->renderHints());
    SHmSprite* sprite = nullptr;
    for (const std::unique_ptr<SHmSprite>& s : m_Sprites)
        if (s->fx == static_cast<int>(fx) && s->fy == static_cast<int>(fy) && s->hints == hints)
        {
            sprite = s.get();
            break;
        }
    const QColor& pen = painter->pen().color();
    if (!sprite)
    {
        // A line drawn once at a place is not taken: a plan of many
        // captions drawn once each, or a zoom to ever new fractions of a
        // pixel, would pay for pictures it never lays down.
        const long long place =
            (static_cast<long long>(hints) << 14) | (static_cast<int>(fy) << 7) | static_cast<int>(fx);
        const bool again = place == m_nMissed[0] || place == m_nMissed[1];
        m_nMissed[1] = m_nMissed[0];
        m_nMissed[0] = place;
        if (!again || m_Sprites.size() >= kMostSpritesPerLine || t_nBytes >= CHmQtDC::ThreadCacheBudget(kMostBytes))
            return false;
        auto made = std::make_unique<SHmSprite>();
        made->fx = static_cast<int>(fx);
        made->fy = static_cast<int>(fy);
        made->hints = hints;
        made->usable = Capture(first, *made, pen, Colour(pen));
        if (!made->usable)
        {
            made->layers = {};
            made->coverage = {};
            made->spans = {};
        }
        t_nBytes += SpriteBytes(*made);
        sprite = made.get();
        m_Sprites.push_back(std::move(made));
    }
    if (!sprite->usable)
        return false;
    const SHmColour& colour = Colour(pen);
    if (m_nProvenPen != colour.key || m_nProvenHints != hints)
    {
        if (!Proven(first, *sprite, pen, colour))
            return false;
        m_nProvenPen = colour.key;
        m_nProvenHints = hints;
    }
    Blend(target, static_cast<int>(wx), static_cast<int>(wy), *sprite, colour);
    ++t_nDrawnLines;
    return true;
}
