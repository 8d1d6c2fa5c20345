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
#include <utility>
#include <vector>

class CHmQtRowBands
{
public:
    // Rows per band, on a grid from the picture's top: fewer than the main
    // painter's clipped bands, as a band costs little more than its rows, so
    // that a band of long shallow sides (many spans a row) stays clear of the
    // painter's worker threads too; on a busy machine those are the slowest.
    static constexpr int kRows = 8;
    // A band of a straight outline may join up to this many of those where
    // its rows are proven to stay clear of the threads (a row of two sides
    // is bound to three spans at least, so more would never be).
    static constexpr int kMostJoined = 3;
    // A blend call of this many spans or more goes to the painter's threads;
    // the rasteriser hands the spans of several rows in one call.
    static constexpr int kThreadedSpans = 96;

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
    //
    // A small straight-sided `outline` (device coordinates, `count` corners,
    // closed) in a plain picture of premultiplied pixels, with a hatch or a
    // see-through plain brush, is filled through a picture of its coverage
    // instead (see `FillThroughCover`). Any other `outline` of a
    // straight-sided shape is filled on bands of up to `kMostJoined` times
    // `kRows` rows where the spans its rows are bound to give stay fewer
    // than `kThreadedSpans` a band, and only on the bands its rows reach.
    bool Fill(QPainter* main, int top, int bottom, const std::function<void(QPainter*)>& fill, bool fromTop,
              const QPointF* outline = nullptr, int count = 0);

    // The first row and the rows of each band a fill over the rows `top`..
    // `bottom` of a picture `height` rows high takes, as `Fill` plans them.
    std::vector<std::pair<int, int>> BandRows(int top, int bottom, int height, const QPointF* outline, int count);

private:
    struct SHmBand
    {
        std::unique_ptr<QImage> view;
        std::unique_ptr<QPainter> painter;
    };
    void Reset();
    // What the band painters fill with for the main painter's `brush`: a
    // hatch as a picture of its colour, made once for all the bands (the
    // painter would colour the hatch afresh for each), from the hatch's
    // bits as the painter lays them.
    const QBrush& BandBrush(const QBrush& brush);
    // The painter over `joined` bands from band `index` on.
    QPainter* BandPainter(int index, int joined, bool fromTop);
    // Bounds in `m_RowSpans`, from row `m_nFirstRow` on, the spans each row
    // of the outline gives, its corners taken as anywhere within `slack` of
    // where they are; false for an outline out of reach of the bounds.
    //
    // The rasteriser makes a row's spans of cells, one a pixel a side
    // crosses in that row, and of the runs between them: a row of C cells
    // from E sides has at most C + E - 1 spans (a run fills a gap between
    // two cells, each side's cells are side by side, and a cell left empty
    // inside them turns into one run; a closed outline's cover is back to
    // none after a row's last cell).
    bool BoundRowSpans(const QPointF* outline, int count, double slack);
    // The painter sets each pixel a fill reaches from the pixel, the
    // brush's colour there and the fill's coverage of the pixel alone, so
    // the coverage, rasterised once with a plain opaque brush (which the
    // painter fills at once, without its threads) into a picture of its own,
    // and the brush's colours over its period give the same pixels when
    // blended as the painter blends them. False, drawing nothing, for an
    // outline, brush or picture this does not hold for.
    bool FillThroughCover(QPainter* main, const QImage& picture, const QRect* clip,
                          const std::function<void(QPainter*)>& fill, const QPointF* outline, int count);
    // The brush's premultiplied colour at each pixel of its period (8 by 8
    // from the picture's corner), as the painter lays it.
    const QRgb* BrushPhase(const QBrush& brush, const QPointF& origin);
    // Plans in `m_Plan` the bands of a fill (see `Fill`); false where the
    // fill reaches no row of the picture.
    bool Plan(int top, int bottom, int height, bool fromTop, const QPointF* outline, int count);

    const uchar* m_pBits = nullptr;
    qsizetype m_nBytesPerLine = 0;
    int m_nWidth = 0, m_nHeight = 0;
    QImage::Format m_Format = QImage::Format_Invalid;
    // Bands of 1..kMostJoined grid bands each, and those from the top.
    std::vector<SHmBand> m_Bands[kMostJoined], m_FromTop;
    std::vector<int> m_RowSpans;
    struct SHmPlanned
    {
        int index, joined;
    };
    std::vector<SHmPlanned> m_Plan;
    int m_nFirstRow = 0;
    // The coverage picture, kept clear between fills, and its painter.
    QImage m_Cover;
    std::unique_ptr<QPainter> m_pCoverPainter;
    QRgb* m_pCoverBits = nullptr;
    std::vector<std::pair<int, int>> m_RowReach;
    QRgb m_Phase[64] = {};
    bool m_PhaseBits[64] = {};
    Qt::BrushStyle m_PhaseStyle = Qt::NoBrush;
    QRgb m_PhaseColour = 0;
    QPointF m_PhaseOrigin;
    QImage m_HatchBits[Qt::DiagCrossPattern - Qt::HorPattern + 1];
    QBrush m_Tile;
    Qt::BrushStyle m_TileStyle = Qt::NoBrush;
    QRgb m_TileColour = 0;
};
