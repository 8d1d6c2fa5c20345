#pragma once

// Pictures of one small shape (an ellipse or a rectangle of one size, drawn
// with one pen and brush) that, laid over the plan one after another, set exactly the
// pixels the painter would set drawing the shape there: the editors draw
// thousands of equal handles, and each anti-aliased outline costs the
// painter far more than laying a few pictures down.
//
// The painter blends each pixel on its own, channel by channel: what a shape
// leaves in a pixel is a function of what was there alone. So a set is made
// from the shape drawn over every one of the 256 values of a channel, split
// into layers of one blend each (the fill, then each pass of the outline over
// that pixel), and used only when laying the layers down gives the very
// bytes of drawing the shape, over all 256 values; otherwise the shape is
// drawn as before. Each thread keeps its own sets, a bounded number.
// (The editors draw thousands of equal handles; the plan's selection draws
// the handles of every selected object.)

#include <QHash>
#include <QImage>
#include <QPen>
#include <QBrush>
#include <QPoint>
#include <QRect>
#include <vector>

class QPainter;

class CHmQtShapeSprites
{
public:
    // Draws the ellipses in the boxes (device pixels as QRectF from the
    // context's corner convention, all of one size) one after another with
    // the painter's pen and brush, through pictures where that is exact.
    // False when the painter's state rules the pictures out: the caller
    // draws the shapes itself.
    bool DrawEllipses(QPainter* painter, const QRectF* boxes, int count);
    // The same for rectangles (the selection's handles).
    bool DrawRects(QPainter* painter, const QRectF* boxes, int count);

private:
    enum EHmShape : int
    {
        eEllipse = 0,
        eRect = 1,
    };
    bool DrawShapes(QPainter* painter, const QRectF* boxes, int count, EHmShape shape);
    static void DrawShape(QPainter& painter, EHmShape shape, const QRectF& box);

    struct SHmLayer
    {
        QImage image;
        QPoint offset;  // of the image's corner from the box's integer corner
        // Its pixels that change what they are laid over, from the corner.
        struct SHmDot
        {
            int x = 0, y = 0;
            QRgb pixel = 0;
        };
        std::vector<SHmDot> dots;
    };
    using SHmDot = SHmLayer::SHmDot;
    struct SHmSet
    {
        bool usable = false;
        // Blending the layers into the pixels here gives the drawn bytes too.
        bool direct = false;
        std::vector<SHmLayer> layers;
    };
    struct SHmKey
    {
        double w = 0, h = 0, fx = 0, fy = 0;  // size and the corner's fraction
        QRgb pen = 0, brush = 0;
        qreal penWidth = 0;
        int penStyle = 0, brushStyle = 0, capStyle = 0, joinStyle = 0;
        bool antialiased = false, cosmetic = false;
        int shape = eEllipse;
        bool operator==(const SHmKey& o) const;
    };
    friend size_t qHash(const SHmKey& key, size_t seed);

    static bool PainterAllows(QPainter* painter);
    // Pixels of a 32-bit premultiplied picture, and the part of them written.
    struct SHmPixels
    {
        uchar* bits = nullptr;
        qsizetype bytesPerLine = 0;
        QRect clip;
    };
    // Where the painter's pixels can take the layers blended by hand.
    static bool DirectPixels(QPainter* painter, SHmPixels& pixels, QPoint& shift);
    // A layer laid with its corner at `at` over the pixels, as the painter
    // would lay it.
    static void Blend(const SHmPixels& into, const QPoint& at, const SHmLayer& layer);
    static SHmSet Build(const SHmKey& key, const QPen& pen, const QBrush& brush);

    QHash<SHmKey, SHmSet> m_Sets;
    QHash<SHmKey, int> m_Unproven;  // shapes of a key drawn as before so far
};
