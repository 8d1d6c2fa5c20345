#pragma once

// The coverage of a kept line's glyphs, blended into the picture by hand.
//
// For each glyph the raster painter looks up its alpha map in the font
// engine's cache and blends it into the picture with the pen's colour, one
// glyph after another; for the short captions of a plan that fixed cost per
// glyph outweighs the few pixels it blends. A line drawn again at the same
// fraction of a pixel lands the same maps at places moved by whole pixels,
// so each glyph's coverage is taken once (the glyph drawn alone in opaque
// white on a transparent picture: each pixel's alpha is its coverage) and
// blended from then on with the painter's own rounding, glyph after glyph,
// where the maps overlap too.
//
// Only a painter whose glyphs are blended that way takes the pictures: the
// raster painter on a 32-bit premultiplied picture, moved and not turned or
// scaled, clipped to at most one rectangle, opaque, source over, with a
// solid pen. For each font and pen colour the blend is proven at first use
// against the painter itself, over every value of a channel, see-through and
// opaque, clipped and not; a line's pictures are checked against the painter
// when taken. Anything that fails is drawn by the painter as before.

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;

class CHmQtGlyphSprites
{
public:
    CHmQtGlyphSprites();
    ~CHmQtGlyphSprites();
    CHmQtGlyphSprites(CHmQtGlyphSprites&& other) noexcept;
    CHmQtGlyphSprites& operator=(CHmQtGlyphSprites&& other) noexcept;
    CHmQtGlyphSprites(const CHmQtGlyphSprites&) = delete;
    CHmQtGlyphSprites& operator=(const CHmQtGlyphSprites&) = delete;

    // Draws the line's runs with their origin at `at` (the painter's
    // coordinates, placed as the painter places glyph runs: whole 64ths of
    // a pixel, or halves of them where every glyph lands right of and below
    // the picture's origin), also clipped to `clip` when given (the
    // painter's coordinates). False when the painter must draw them: nothing
    // was drawn then.
    bool Draw(QPainter* painter, const QGlyphRun& first, const QList<QGlyphRun>& more, const QPointF& at,
              const QRect* clip);

    // How many lines this thread has drawn through the pictures (for tests).
    static long long DrawnLines();

    // One picture of the line's glyphs (made and read in the source alone).
    struct SHmSprite;

private:
    std::vector<std::unique_ptr<SHmSprite>> m_Sprites;
    // The places (fraction of a pixel and hints) of the line's last two
    // draws that found no picture: one is taken when it is met again.
    long long m_nMissed[2] = {-1, -1};
    // The pen colour and hints last proven for the line's fonts.
    unsigned long long m_nProvenPen = 0;
    int m_nProvenHints = -1;
};
