#pragma once

// A solid colour blended into 32-bit premultiplied pixels at a coverage, with
// the very rounding the raster painter uses for anti-aliased fills and for
// glyphs: code that blends coverage pictures by hand sets the bytes the
// painter would have set.

#include <QColor>

// Each channel of a premultiplied pixel times `a` / 255, rounded as the
// painter rounds it.
inline QRgb HM_ScaledPixel(QRgb p, uint a)
{
    uint rb = (p & 0x00FF00FFu) * a;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint ag = ((p >> 8) & 0x00FF00FFu) * a;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

// `source` over `dest` at the coverage `cover`.
inline QRgb HM_PixelOver(QRgb dest, QRgb source, uint cover)
{
    const QRgb s = cover == 255 ? source : HM_ScaledPixel(source, cover);
    return s + HM_ScaledPixel(dest, 255 - qAlpha(s));
}
