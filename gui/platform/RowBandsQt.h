#pragma once

// Fills of a pattern or a translucent brush drawn band by band of rows, each
// band through a painter of its own over just those rows of the picture.
//
// A raster painter hands the spans of such a fill to worker threads once
// they are more than a few dozen; for the small shapes of a plan waking them
// costs several times the fill. Clipping the main painter to each band keeps
// the spans few, but then every band rasterises the whole outline again. A
// picture over only the band's rows makes the rasteriser skip the other rows
// altogether. The rasteriser works out each pixel's coverage from the whole
// outline whatever its device or clip, and a pattern stays anchored where the
// main painter has it (the band painter is moved by the band's top), so the
// pixels are the same; the outline's stroke is drawn by the main painter
// afterwards, over the whole fill, as without bands.

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

class CHmQtRowBands
{
public:
    // Rows per band, on a grid from the picture's top: fewer than the main
    // painter's clipped bands, as a band costs little more than its rows, so
    // that a band of long shallow sides (many spans a row) stays clear of the
    // painter's worker threads too; on a busy machine those are the slowest.
    static constexpr int kRows = 8;

    CHmQtRowBands() = default;
    CHmQtRowBands(const CHmQtRowBands&) = delete;
    CHmQtRowBands& operator=(const CHmQtRowBands&) = delete;
    ~CHmQtRowBands();

    // Fills, with the main painter's brush and no pen, each band the rows
    // `top`..`bottom` (device rows, bottom excluded) cross: `fill` draws the
    // shape on the painter it is handed. False, drawing nothing, where the
    // main painter's device or state rules band painters out (not a plain
    // picture, a turned or scaled painter, a clip other than a rectangle).
    //
    // The painter rounds an outline's points to its fixed grid half away
    // from zero, so a point between whole pixels above a moved band
    // painter's top would round the other way: an outline with curves
    // (flattened to such points) is filled `fromTop`, each band through a
    // painter over the picture's rows from the top down to the band's end,
    // clipped to the band, in the main painter's very coordinates.
    bool Fill(QPainter* main, int top, int bottom, const std::function<void(QPainter*)>& fill, bool fromTop);

private:
    struct SHmBand
    {
        std::unique_ptr<QImage> view;
        std::unique_ptr<QPainter> painter;
    };
    void Reset();
    QPainter* BandPainter(int index, bool fromTop);

    const uchar* m_pBits = nullptr;
    qsizetype m_nBytesPerLine = 0;
    int m_nWidth = 0, m_nHeight = 0;
    QImage::Format m_Format = QImage::Format_Invalid;
    std::vector<SHmBand> m_Bands, m_FromTop;
};
