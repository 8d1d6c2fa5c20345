#pragma once

// Fonts for turned texts that keep their glyphs between frames.
//
// The FreeType font engine keeps the rendered glyphs of only ten turnings of
// a font (dropping the one used longest ago), and a plan's labels turn at
// many more angles, so every frame loaded and rasterised their glyphs again.
// A turned text is therefore drawn in one of a few twins of its font: fonts
// that differ from it only in style choices which the font matching of a
// scalable face and the glyph drawing ignore, so each twin gets an engine of
// its own over the same face with the same rendering settings. Which twin
// draws a text depends on its turning alone (a sector of directions each),
// never on the order turnings are met: a full redraw, a band and a dirty-area
// repaint pick the same twin for the same text. A twin is used only after
// it drew a probe text exactly as the font does; otherwise the font itself
// stands in for it.

#include <QFont>

#include <memory>

class QTextLayout;
class QTransform;

struct SHmTurnedFont
{
    QFont font;
    // 0 when the text is drawn in the font itself.
    int twin = 0;
};

// The font to lay out and draw a text in `font` (whose text cache key is
// `fontKey`, a number never given to another font) under the painter's
// `turning`.
SHmTurnedFont HM_TurnedTextFont(const QFont& font, int fontKey, const QTransform& turning);

// The number of twins a font may have, the font itself counted as twin 0.
int HM_TurnedTextTwinCount();
// The twin that draws texts under `turning`.
int HM_TurnedTextTwinFor(const QTransform& turning);
// The twin `twin` of `font` before it is checked against the font; `font`
// itself when it has no such twin.
QFont HM_TurnedTextTwinCandidate(const QFont& font, int twin);
// `text` laid out in `font` as one unwrapped line whose top left is the
// origin, as the probe is; null when it does not make one line.
std::unique_ptr<QTextLayout> HM_LayOutTextLine(const QFont& font, const QString& text);
