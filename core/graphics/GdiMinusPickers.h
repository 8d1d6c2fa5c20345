#pragma once

// The small pictures of the program's choice controls, drawn through CHmDC:
// faces of colour, fill-style, line-style and appearance fields, the parts of
// the colour dialog (result box, hue ring, sliders, presets, texture, tiling
// and blend previews), the icons of the segmented controls and the marker
// pictures of objects with a sound clip or a file link. Every routine draws
// into a box starting at (0, 0) unless it is given one, and undoes every pen,
// brush and font it selects. Putting the faces into the toolkit's labels is
// the GUI's business.

#include "foundation/Decimal.h"
#include "foundation/hmString.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GroupColors.h"
#include "graphics/Materials.h"

class CHmDC;
class CHmPicBuf;
class CHmMaterialList;

enum EHmMarkerType : int
{
    HmMarkerSoundClip = 0,
    HmMarkerFileLink = 1
};

enum EHmColorSliderType : int
{
    HmSliderEmpty = 0,
    HmSliderValueBar = 1,
    HmSliderBlackToColor = 2,
    HmSliderHueRainbow = 3,
    HmSliderSaturation = 4
};

constexpr unsigned HM_PICKER_FRAME_GREY = 0xB0B0B0u;

// Alpha byte of a transparency in percent; 255 for 0 and below.
unsigned char HmPickerAlpha(int transparency);

// ---- Field faces ----
void GMDrawLineStylePicker(CHmDC& dc, int w, int h, unsigned colour, EHmLineStyle style, double thickness);
void GMDrawGenericPicker(CHmDC& dc, HmRECT box, CHmAppearance& appearance, EHmFillStyle style, unsigned background);
void GMDrawAppearancePicker(CHmDC& dc, int w, int h, CHmAppearance& appearance, EHmFillStyle style,
                            unsigned background);
void GMDrawFillStylePicker(CHmDC& dc, int w, int h, CHmMaterial& material, EHmFillStyle style, unsigned background);
void GMDrawColorPicker(CHmDC& dc, int w, int h, unsigned colour);
void GMDrawDisabledPicker(CHmDC& dc, int w, int h);

// Marker of an object at (x, y); align bit 0x40 puts it left of x, bit 4
// above y. The two pictures are loaded from folder + "textures/" once.
void GMDrawPartMarker(CHmDC& dc, int x, int y, int align, EHmMarkerType type, const CHmString& folder);

// ---- Colour dialog ----
void GMDrawColorPickerResult(CHmDC& dc, HmRECT& box, unsigned colour1, unsigned colour2, int transparency1,
                             int transparency2, bool detailed, EHmFillStyle style1, EHmFillStyle style2,
                             unsigned background);
// The ring picture is built into cache when it is null (the caller owns and
// releases it); on later calls the radii are read back from the references.
void GMDrawColorPickerHueRing(CHmDC& dc, int w, int h, unsigned background, bool markers, unsigned hue,
                              unsigned saturation, unsigned lightness, CHmPicBuf*& cache, double& outerRadius,
                              double& innerRadius);
void GMDrawColorPickerSlider(CHmDC& dc, HmRECT& box, EHmColorSliderType type, unsigned colour, int value, int max,
                             unsigned hue);
void GMDrawColorPickerPreset(CHmDC& dc, int w, int h, CHmMaterialList* list, int selected);
void GMDrawColorPickerTexturePreview(CHmDC& dc, HmRECT& box, CHmPicBuf* picture, unsigned textureFlags,
                                     double realWidth, const CHmString& textureName, const CHmFont& font,
                                     HmRECT& shownBox);
void GMDrawColorPickerTextureTilingPreview(CHmDC& dc, HmRECT& box, unsigned tileColour, unsigned jointColour,
                                           double aspect, int layout);
void GMDrawColorPickerBlendPreview(CHmDC& dc, HmRECT& box, CHmAppearance* appearance, bool twoByTwo);

// ---- Segment icons ----
void GMDrawSegmentLineEnds(CHmDC& dc, const HmRECT& box, int index, unsigned colour);
void GMDrawSegmentLineStyle(CHmDC& dc, const HmRECT& box, int index, unsigned colour);
void GMDrawSegmentLineThick(CHmDC& dc, const HmRECT& box, int index, unsigned colour);
void GMDrawSegmentFillStyle(CHmDC& dc, const HmRECT& box, int index, unsigned colour);
void GMDrawSegmentWallAlign(CHmDC& dc, const HmRECT& box, int index, unsigned colour);
