#pragma once

// The clickable face of a colour, line or fill field. The dialog that owns it
// sets the colour; the picker routines below paint the face into it.

#include "graphics/GdiMinusPickers.h"
#include "widgets/CustomWidgets.h"

#include <QCursor>

#include <functional>

class CHmColorPickerLabel : public CHmClickableLabel
{
    Q_OBJECT
public:
    explicit CHmColorPickerLabel(QWidget* parent = nullptr);

    // The colour dropper, also shown by the pickers while the mouse moves
    // over a colour that can be taken.
    static QCursor droppperCursor();

    // 0x00BBGGRR, as everywhere in the core.
    unsigned GetColor() const { return m_nColor; }
    void SetColor(unsigned color) { m_nColor = color; }

private:
    unsigned m_nColor = 0;
};

// Draws into a transparent picture of width x height (logical pixels) at the
// pixel ratio and makes it the label's pixmap. The drawing gets the picture's
// size in device pixels with deviceUnits, else in logical pixels.
void HmPaintIntoLabel(QLabel* label, int width, int height, double ratio, bool deviceUnits,
                      const std::function<void(CHmDC& dc, int w, int h)>& draw);

// Label forms of the field faces: each draws the dialog form of its routine at
// the label's size into a transparent picture and makes it the label's pixmap.
void GMDrawLineStylePicker(CHmColorPickerLabel* label, EHmLineStyle style, double thickness);
void GMDrawFillStylePicker(QLabel* label, CHmMaterial& material, EHmFillStyle style, unsigned background);
void GMDrawColorPicker(CHmColorPickerLabel* label);
void GMDrawAppearancePicker(QLabel* label, CHmAppearance& appearance, EHmFillStyle style, unsigned background);
