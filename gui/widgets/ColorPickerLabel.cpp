/*
 * Paints the faces of colour, line, fill and appearance fields into labels. Each label function
 * wraps the drawing routine of the same name that takes a CHmDC; HmPaintIntoLabel supplies a
 * transparent image to draw on and hands it to the label as its pixmap.
 */
#include "widgets/ColorPickerLabel.h"

#include "platform/DrawingQt.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

CHmColorPickerLabel::CHmColorPickerLabel(QWidget* parent) : CHmClickableLabel(parent)
{
    setCursor(droppperCursor());
}

QCursor CHmColorPickerLabel::droppperCursor()
{
    const QPixmap dropper(QStringLiteral(":/icons/cur_dropper.png"));
    // Until the program's icons are bundled a cross still shows that a
    // colour can be picked.
    if (dropper.isNull())
        return QCursor(Qt::CrossCursor);
    // The hot spot, the pixel that counts as the mouse position, is at x = 1, y = 14 of the
    // picture.
    return QCursor(dropper, 1, 14);
}

void HmPaintIntoLabel(QLabel* label, int width, int height, double ratio, bool deviceUnits,
                      const std::function<void(CHmDC& dc, int w, int h)>& draw)
{
    // Fractions are cut off: 33 logical pixels at ratio 1.5 give 49. A size that comes to zero
    // leaves the label's old pixmap in place.
    const int w = int(width * ratio);
    const int h = int(height * ratio);
    if (w <= 0 || h <= 0)
        return;
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&picture);
        CHmQtDC dc(&painter, true, false);
        if (deviceUnits)
            draw(dc, w, h);
        else
            draw(dc, width, height);
    }
    label->setPixmap(QPixmap::fromImage(picture));
}

namespace {

// Pictures for high-density screens are drawn at device pixels and carry the
// ratio, so the face stays sharp; the appearance face is drawn at ratio 1.
template <typename Draw>
void PaintIntoLabel(QLabel* label, bool deviceScaled, Draw draw)
{
    if (!label)
        return;
    HmPaintIntoLabel(label, label->width(), label->height(), deviceScaled ? label->devicePixelRatioF() : 1.0, true,
                     draw);
}

} // namespace

void GMDrawLineStylePicker(CHmColorPickerLabel* label, EHmLineStyle style, double thickness)
{
    // The captured references stay valid because the drawing runs before this call returns. For a
    // null label it does not run at all, so GetColor is not reached.
    PaintIntoLabel(label, true, [&](CHmDC& dc, int w, int h) {
        GMDrawLineStylePicker(dc, w, h, label->GetColor(), style, thickness);
    });
}

void GMDrawFillStylePicker(QLabel* label, CHmMaterial& material, EHmFillStyle style, unsigned background)
{
    PaintIntoLabel(label, true, [&](CHmDC& dc, int w, int h) {
        GMDrawFillStylePicker(dc, w, h, material, style, background);
    });
}

void GMDrawColorPicker(CHmColorPickerLabel* label)
{
    PaintIntoLabel(label, false, [&](CHmDC& dc, int w, int h) { GMDrawColorPicker(dc, w, h, label->GetColor()); });
}

void GMDrawAppearancePicker(QLabel* label, CHmAppearance& appearance, EHmFillStyle style, unsigned background)
{
    PaintIntoLabel(label, false, [&](CHmDC& dc, int w, int h) {
        GMDrawAppearancePicker(dc, w, h, appearance, style, background);
    });
}
