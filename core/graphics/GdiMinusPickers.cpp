/*
 * Paints picker field faces, the parts of a colour dialog and small segment icons straight onto a
 * CHmDC. The colour and fill-style faces wrap their input in a temporary appearance and end in
 * GMDrawGenericPicker, which picks between a jointed plain tile, a texture crop and a hatch.
 * Real-size textures go through RealSizeLimit, so that a swatch shows a bounded stretch of
 * material rather than the whole picture. Texture pictures come with a `held` flag and are
 * released only when it is set. Field faces put the smoothing mode back, while several colour
 * dialog drawers leave it changed for the caller.
 */
#include "graphics/GdiMinusPickers.h"

#include "foundation/CoreState.h"
#include "foundation/AppHelper.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "graphics/AppearanceTiles.h"
#include "graphics/ColorModels.h"
#include "graphics/GdiMinus.h"
#include "graphics/PicBuf.h"
#include "graphics/SelSymbol.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kPenSolid = 0, kPenDotted = 2, kPenDashDot = 3, kPenNull = 5;
constexpr unsigned kBrushSolid = 0, kBrushHollow = 1;
constexpr int kBkTransparent = 1;
// GMDrawLineStylePicker tests for these two values by exact comparison and draws them with a fixed
// width of 2. Scaled like a real thickness, they would give a large negative pen width.
constexpr double kDiffersThickness = -19182.0, kDiffersThicknessAlt = -19181.0;

// Falls back to centimetres when there is no project or when the stored unit index lies outside 0
// to kUnitCount - 1, so GetUnitCal is only given an index in that range.
double CmPerProjectUnit()
{
    int unit = CHmUnits::eCentimeter;
    if (const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings(); units.bHasProject)
        if (units.nUnit >= 0 && units.nUnit < CHmUnits::kUnitCount)
            unit = units.nUnit;
    return CHmUnits::GetUnitCal(unit);
}

// Source pixels that show about `metres` of a real-size texture, 0 for all.
int RealSizeLimit(const CHmPicBuf* picture, double tileWidth, double centimetres)
{
    // The limit passed in is in centimetres. A 1024 pixel picture whose tile is 400 cm wide, with
    // a limit of 100, gives 1024 * 100 / 400 = 256 source pixels.
    const double shown = tileWidth * CmPerProjectUnit();
    // Written as a negated comparison so that a NaN width also returns 0. Passing this test also
    // means `shown` is above the limit, so the division below never meets zero for the positive
    // limits used here.
    if (!(shown > centimetres))
        return 0;
    return (int)(picture->m_nWidth * centimetres / shown + 0.5);
}

void FramedBox(CHmDC& dc, int left, int top, int right, int bottom, unsigned fill)
{
    dc.SelectPen(kPenSolid, 0, HM_PICKER_FRAME_GREY);
    dc.SelectBrush(kBrushSolid, fill);
    dc.Rectangle(left, top, right, bottom);
    dc.SelectOldBrush();
    dc.SelectOldPen();
}

// The hollow brush leaves whatever is already inside the box untouched, so this can be called
// before or after the contents are drawn.
void HollowFrame(CHmDC& dc, const HmRECT& box, unsigned penStyle = kPenSolid)
{
    dc.SelectPen(penStyle, 0, HM_PICKER_FRAME_GREY);
    dc.SelectBrush(kBrushHollow, 0);
    dc.Rectangle(box.left, box.top, box.right, box.bottom);
    dc.SelectOldBrush();
    dc.SelectOldPen();
}

// The selection ring around a point: black, then white over it.
void MarkerRing(CHmDC& dc, int left, int top, int right, int bottom)
{
    dc.SelectBrush(kBrushHollow, 0);
    // The black ring is 3 wide and the white one 2 on the same ellipse, so a dark rim stays
    // visible and the marker can be told apart on light and dark colours alike.
    dc.SelectPen(kPenSolid, 3, 0x000000);
    dc.Ellipse(left, top, right, bottom);
    dc.SelectOldPen();
    dc.SelectPen(kPenSolid, 2, 0xFFFFFF);
    dc.Ellipse(left, top, right, bottom);
    dc.SelectOldPen();
    dc.SelectOldBrush();
}

// Writes one pixel in the picture's byte order, as FillRectWithColor does.
struct PixelWriter
{
    CHmPicBuf* picture;
    bool swap;
    explicit PixelWriter(CHmPicBuf* p) : picture(p)
    {
        // Finds the byte order by probing: 1 and 0 are passed as the outer components, and if the
        // helper reports a swap and the first one has become 0, the two have changed places. Set
        // then stores red first instead of blue.
        unsigned char a = 1, b = 0, c = 0;
        swap = g_pAppHelper->SwapColorEndians(&a, &b, &c) && a == 0;
    }
    void Set(int x, int y, unsigned colour, unsigned char alpha)
    {
        // Callers rely on this clipping. The hue ring takes its radius from the width alone, so in
        // a 200 by 100 picture the diamond, with a half-height of 65, runs past the top and bottom
        // rows.
        if (x < 0 || y < 0 || x >= picture->m_nWidth || y >= picture->m_nHeight)
            return;
        unsigned char* p = picture->m_pPixels + (size_t)y * picture->m_nRowLength + (size_t)x * picture->Comps();
        // Colours hold red in the lowest byte, then green, then blue, so 0x0000FF is pure red.
        const unsigned char r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
        p[0] = swap ? r : b;
        p[1] = g;
        p[2] = swap ? b : r;
        // Pictures with three components have no alpha byte, and writing one would spill into the
        // next pixel.
        if (picture->Comps() == 4)
            p[3] = alpha;
    }
};

} // namespace

// Uses the same conversion as the appearance tiles, so a swatch and a tile picture agree on what a
// transparency value means.
unsigned char HmPickerAlpha(int transparency)
{
    return CHmAppearanceTiles::AlphaOf(transparency);
}

// ---- Field faces ------------------------------------------------------------------

void GMDrawLineStylePicker(CHmDC& dc, int w, int h, unsigned colour, EHmLineStyle style, double thickness)
{
    const bool smoothing = dc.EnableSmoothing(false);
    dc.SetBkMode(kBkTransparent);
    FramedBox(dc, 0, 0, w, h, GMGetSysColor(5));
    dc.EnableSmoothing(true);
    const unsigned penStyle = style == HmLineDotted ? kPenDotted : style == HmLineDashDot ? kPenDashDot : kPenSolid;
    // Real thicknesses are scaled by 1.6 and rounded: 1.0 gives 2, 2.5 gives 4, and 0.25 gives 0.
    const int width = (thickness == kDiffersThickness || thickness == kDiffersThicknessAlt)
                          ? 2
                          : (int)(thickness * 1.6 + 0.5);
    dc.SelectPen(penStyle, width, colour);
    dc.Line(3, h / 2, w - 4, h / 2);
    dc.SelectOldPen();
    dc.EnableSmoothing(smoothing);
}

// The box arrives by value, so shrinking it here does not affect the caller. This draws only the
// swatch; the frame around it is the job of GMDrawAppearancePicker.
void GMDrawGenericPicker(CHmDC& dc, HmRECT box, CHmAppearance& a, EHmFillStyle style, unsigned background)
{
    const bool smoothing = dc.EnableSmoothing(false);
    dc.SetBkMode(kBkTransparent);

    const unsigned colour = a.m_Material1.m_nColor;
    unsigned outline = colour;
    // The outline normally has the swatch's own colour. When swatch and window background are both
    // very light (above 240) or both very dark (59 or less), a grey is used instead, as the edge
    // of the swatch would otherwise vanish into the background.
    const int own = GMGetIntensity(colour), window = GMGetIntensity(GMGetSysColor(5));
    if (own > 240 && window > 240)
        outline = 0xE6E6E6;
    else if (own <= 59 && window <= 59)
        outline = 0x787878;
    const unsigned char alpha = HmPickerAlpha(a.m_Material1.m_nTransparency);
    HmInflateRect(&box, -3, -3);

    bool held = false;
    // `held` reports whether this call took a reference on the picture. It has to be kept until
    // the Release at the end, which must be skipped for a picture that is merely borrowed.
    CHmPicBuf* picture = CHmAppearanceTiles::GetTextureImage(a, held, false);
    if (picture && a.m_nTiling == 1 && a.m_nPattern == CHmAppearance::PATTERN_SINGLE &&
        a.m_Material1.m_sTexture.IsEmpty()) {
        // A plain tiled colour: the swatch shows the joints as a cross.
        dc.SelectPen(kPenSolid, 0, outline, alpha);
        // In this branch the picture itself is not drawn. Its presence only selects the branch,
        // and the swatch is built from the material colour and the joint colour.
        dc.SelectBrush(kBrushSolid, colour, 0, alpha);
        dc.Rectangle(box.left, box.top, box.right, box.bottom);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        dc.SelectPen(kPenSolid, 0, a.m_nJointColor & HM_COLOR_RGB_MASK, alpha);
        const int midY = (box.top + box.bottom) / 2, midX = (box.left + box.right) / 2;
        dc.Line(box.left, midY, box.right, midY);
        dc.Line(midX, box.top, midX, box.bottom);
        dc.SelectOldPen();
    } else if (picture) {
        int limit = 0;
        // Only textures flagged as real size are limited, to about 100 cm of material. For the
        // others the limit stays 0, which means the whole picture may be used.
        if (a.m_nTextureFlags & HM_TEXFLAG_REAL_SIZE)
            limit = RealSizeLimit(picture, a.m_dTileWidth, 100.0);
        HmRECT crop{};
        picture->CalcCropFitRect(crop, box, limit, 34);
        dc.EnableSmoothing(true);
        dc.DrawPictureRect(box.left, box.top, box.right - box.left, box.bottom - box.top, picture, crop.left,
                           crop.top, crop.right - crop.left, crop.bottom - crop.top, true);
        dc.EnableSmoothing(false);
    } else {
        dc.SelectPen(kPenSolid, 0, outline, alpha);
        dc.SelectHatchBrush(colour, style, alpha, background);
        dc.Rectangle(box.left, box.top, box.right, box.bottom);
        dc.SelectOldBrush();
        dc.SelectOldPen();
    }
    if (picture && held)
        picture->Release();
    dc.EnableSmoothing(smoothing);
}

void GMDrawAppearancePicker(CHmDC& dc, int w, int h, CHmAppearance& appearance, EHmFillStyle style,
                            unsigned background)
{
    const bool smoothing = dc.EnableSmoothing(false);
    dc.SetBkMode(kBkTransparent);
    FramedBox(dc, 0, 0, w, h, GMGetSysColor(5));
    GMDrawGenericPicker(dc, HmRECT{0, 0, w, h}, appearance, style, background);
    dc.EnableSmoothing(smoothing);
}

// The temporary appearance receives just the texture, colour and transparency; tiling, pattern and
// joints keep their defaults. Its tile cache is cleared once the face is drawn, because the object
// goes away with this call.
void GMDrawFillStylePicker(CHmDC& dc, int w, int h, CHmMaterial& material, EHmFillStyle style, unsigned background)
{
    CHmAppearance appearance;
    appearance.m_Material1.m_sTexture = material.m_sTexture;
    appearance.m_Material1.m_nColor = material.m_nColor;
    appearance.m_Material1.m_nTransparency = material.m_nTransparency;
    GMDrawAppearancePicker(dc, w, h, appearance, style, background);
    appearance.ClearTileCacheImage();
}

void GMDrawColorPicker(CHmDC& dc, int w, int h, unsigned colour)
{
    // Transparency 0 and an empty texture name reduce the general fill-style face to a plain solid
    // swatch.
    CHmMaterial material(colour, 0, CHmString());
    GMDrawFillStylePicker(dc, w, h, material, HmFillSolid, HM_COLOR_DIFFERS);
}

void GMDrawDisabledPicker(CHmDC& dc, int w, int h)
{
    const bool smoothing = dc.EnableSmoothing(false);
    dc.SetBkMode(kBkTransparent);
    dc.SelectPen(kPenSolid, 0, HM_PICKER_FRAME_GREY, 128);
    // The last argument is the alpha, so the white fill is fully transparent and only the
    // half-transparent frame shows over the existing background.
    dc.SelectBrush(kBrushSolid, 0xFFFFFF, 0, 0);
    dc.Rectangle(0, 0, w, h);
    dc.SelectOldBrush();
    dc.SelectOldPen();
    dc.EnableSmoothing(smoothing);
}

void GMDrawPartMarker(CHmDC& dc, int x, int y, int align, EHmMarkerType type, const CHmString& folder)
{
    // Loaded once for the program's lifetime; a failed load is tried again.
    static CHmPicBuf* s_markers[2] = {nullptr, nullptr};
    // The marker type indexes this table and s_markers directly, so the two enumerators must match
    // the order of the entries. The folder is joined to the name as it stands and must therefore
    // end in a separator.
    static const char* const s_files[2] = {"textures/mk_soundclip.png", "textures/mk_link.png"};
    if (type != HmMarkerSoundClip && type != HmMarkerFileLink)
        return;
    // A reference to the cached slot, so the load below fills the cache itself. Once a picture is
    // loaded, `folder` no longer has any effect, even if a later call passes a different one.
    CHmPicBuf*& picture = s_markers[type];
    if (!picture)
        picture = CHmPicBuf::CreateFromFile(folder + s_files[type], CHmPicBuf::LoadQualityFull);
    if (!picture)
        return;
    // Bit 0x40 makes x the right edge of the marker and bit 4 makes y its bottom edge; without
    // them, x and y are the left and top. For a picture 16 wide, x = 100 with 0x40 starts drawing
    // at 84.
    const int px = (align & 0x40) ? x - picture->m_nWidth : x;
    const int py = (align & 4) ? y - picture->m_nHeight : y;
    dc.DrawPicture(px, py, picture->m_nWidth, picture->m_nHeight, 0.0, picture, true);
}

// ---- Colour dialog ----------------------------------------------------------------

void GMDrawColorPickerResult(CHmDC& dc, HmRECT& box, unsigned colour1, unsigned colour2, int transparency1,
                             int transparency2, bool detailed, EHmFillStyle style1, EHmFillStyle style2,
                             unsigned background)
{
    dc.EnableSmoothing(false);
    FramedBox(dc, box.left, box.top, box.right, box.bottom, 0xFFFFFF);
    const int middle = box.right / 2;
    // Both forms show colour2 on the left and colour1 on the right. The detailed form adds hatch
    // and transparency over `background`, while the plain one ignores them and fills flat.
    if (detailed) {
        const unsigned char alpha1 = HmPickerAlpha(transparency1), alpha2 = HmPickerAlpha(transparency2);
        dc.SelectPen(kPenSolid, 0, colour2);
        dc.SelectHatchBrush(colour2, style2, alpha2, background);
        dc.Rectangle(box.left + 3, box.top + 3, middle, box.bottom - 3);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        dc.SelectPen(kPenSolid, 0, colour1);
        dc.SelectHatchBrush(colour1, style1, alpha1, background);
        dc.Rectangle(middle, box.top + 3, box.right - 3, box.bottom - 3);
        dc.SelectOldBrush();
        dc.SelectOldPen();
    } else {
        dc.SelectPen(kPenNull, 0, 0);
        dc.SelectBrush(kBrushSolid, colour2);
        // Reaches one pixel past the middle. The right half starts at the middle and is painted
        // afterwards, so the overlap is covered and no gap can show between the two.
        dc.Rectangle(box.left + 2, box.top + 2, middle + 1, box.bottom - 2);
        dc.SelectOldBrush();
        dc.SelectBrush(kBrushSolid, colour1);
        dc.Rectangle(middle, box.top + 2, box.right - 2, box.bottom - 2);
        dc.SelectOldBrush();
        dc.SelectOldPen();
    }
}

// The ring is rendered once and kept in `cache`, together with the two radii. The caller must hand
// the same three back on later calls, since the radii are only computed when the cache is empty,
// and must drop the cache when size or background changes. Hue, saturation and lightness may
// change freely.
void GMDrawColorPickerHueRing(CHmDC& dc, int w, int h, unsigned background, bool markers, unsigned hue,
                              unsigned saturation, unsigned lightness, CHmPicBuf*& cache, double& outerRadius,
                              double& innerRadius)
{
    const double cx = w / 2, cy = h / 2;
    if (!cache) {
        if (w <= 0 || h <= 0)
            return;
        CHmPicBuf* ring = CHmPicBuf::CreateNew();
        if (!ring->LocalAlloc(CHmPicBuf::FormatRGBA, w, h)) {
            // On failure `cache` stays null and the radii are untouched, so nothing is drawn now
            // and the next call tries again.
            ring->Release();
            return;
        }
        // Alpha 0 everywhere means the corners and the hole stay transparent; only ring and
        // diamond pixels are later set to 255.
        ring->FillRectWithColor(0, 0, w, h, background & HM_COLOR_RGB_MASK, 0);
        outerRadius = std::floor(w / 2.0);
        innerRadius = 0.75 * outerRadius;
        PixelWriter out(ring);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                // Skips pixels outside the band. As d must exceed a radius that is not negative,
                // it also keeps d = 0 at the centre away from the division below.
                if (!(d > innerRadius && d < outerRadius))
                    continue;
                const double c = -(y - cy) / d;
                // Angle measured from the top of the ring. The clamp guards acos against a cosine
                // that rounding has pushed just past 1 or -1, which would give NaN.
                const double angle = c < -1 ? 180.0 : c > 1 ? 0.0 : std::acos(c) * 180.0 / M_PI;
                // Hue grows clockwise from the top. A pixel to the right has angle 90 and hue 90;
                // one to the left gives -90 + 360.5, which truncates to 270. The modulo folds 360
                // back to 0.
                const int ringHue = (int)((x < cx ? -angle : angle) + 360.5) % 360;
                out.Set(x, y, HM_HSLtoRGB((unsigned)ringHue, 100, 50), 255);
            }
        cache = ring;
    }
    const double R = outerRadius, r = innerRadius;

    // The diamond follows the hue, so it is drawn anew into the cached ring.
    const int o = (int)std::floor(r) - 10;
    if (o >= 0) {
        PixelWriter out(cache);
        // Rows run from light at the top to dark at the bottom, and each row spreads saturation
        // from left to right over its own width. The shape depends only on the inner radius, so
        // every repaint covers exactly the pixels of the previous hue.
        for (int j = 0; j <= 2 * o; ++j) {
            const int y = (int)(cy - o) + j;
            const int half = j <= o ? j : 2 * o - j;
            const int x0 = (int)(cx - half), n = 2 * half + 1;
            const unsigned light = (unsigned)(100 - j * 100 / (2 * o + 1));
            for (int k = 0; k < n; ++k)
                out.Set(x0 + k, y, HM_HSLtoRGB(hue, (unsigned)(k * 100 / n), light), 255);
        }
    }
    dc.DrawPicture(0, 0, w, h, 0.0, cache, true);

    dc.SelectPen(kPenSolid, 0, HM_PICKER_FRAME_GREY);
    dc.SelectBrush(kBrushHollow, 0);
    if (o >= 0) {
        const HmPOINT outline[5] = {{(int)cx, (int)(cy - o - 1)},
                                    {(int)(cx + o + 1), (int)cy},
                                    {(int)cx, (int)(cy + o + 1)},
                                    {(int)(cx - o - 1), (int)cy},
                                    {(int)cx, (int)(cy - o - 1)}};
        dc.Polyline(outline, 5);
    }
    dc.Ellipse((int)(cx - R), (int)(cy - R), (int)(cx + R + 1), (int)(cy + R + 1));
    dc.Ellipse((int)(cx - r), (int)(cy - r), (int)(cx + r + 1), (int)(cy + r + 1));
    dc.SelectOldBrush();
    dc.SelectOldPen();

    if (!markers)
        return;
    if (o >= 0) {
        // Reverses the diamond's mapping to place the marker. With a half-height of 50, lightness
        // 80 gives row K = 20, which has 2 * 20 + 1 = 41 pixels; saturation 50 then lands 21
        // pixels from its left end at cx - 20, so x = cx + 1. Changes to the fill loop above must
        // be mirrored here.
        const int K = (int)((100.0 - lightness) * (2 * o + 1) / 100 + 0.5);
        const int q = K > o ? 2 * o - K : K;
        const int x = (int)(saturation * (2.0 * q + 1) / 100 + 0.5) + (int)(cx - q);
        const int y = (int)(cy - o + K);
        MarkerRing(dc, x - 6, y - 6, x + 6, y + 6);
    }
    const double radians = hue * M_PI / 180.0;
    // Places the hue marker midway across the band, using sine for x and cosine for y because hue
    // 0 is at the top. Radii 100 and 75 put it 87.5 pixels from the centre.
    const int hx = (int)(std::sin(radians) * (R + r) / 2 + cx);
    const int hy = (int)(cy - (R + r) / 2 * std::cos(radians));
    MarkerRing(dc, hx - 6, hy - 6, hx + 6, hy + 6);
}

void GMDrawColorPickerSlider(CHmDC& dc, HmRECT& box, EHmColorSliderType type, unsigned colour, int value, int max,
                             unsigned hue)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    // The track is inset so that the thumb, which reaches four pixels to either side, fits in the
    // box. For a box from 0 to 209, n is 200, thumb positions run from 5 to 203, and the triangles
    // cover 1 to 207.
    const int x0 = L + 5, n = R - L - 9;
    dc.EnableSmoothing(false);
    FramedBox(dc, L + 4, T, R - 4, B, 0xFFFFFF);
    // A maximum of 0 would divide by zero in the bar and thumb positions.
    const int range = max != 0 ? max : 1;
    switch (type) {
    case HmSliderValueBar:
        dc.SelectPen(kPenNull, 0, 0);
        dc.SelectBrush(kBrushSolid, colour);
        // The filled length is in proportion to the value: 50 of 100 on 200 columns ends at x0 +
        // 101.
        dc.Rectangle(x0, T + 1, x0 + (int)((double)value * n / range + 1.5), B);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        break;
    case HmSliderBlackToColor: {
        HmRECT gradient{x0, T + 1, R - 4, B};
        dc.SelectPen(kPenNull, 0, 0);
        dc.SelectGradientBrush(0x000000, colour, 0, gradient);
        dc.Rectangle(L + 4, T, R - 5, B - 1);
        dc.SelectOldBrush();
        dc.SelectOldPen();
        break;
    }
    case HmSliderHueRainbow:
    case HmSliderSaturation:
        for (int i = 0; i < n; ++i) {
            // The hue ramp divides by n and stops short of 360, so the red at the start is not
            // repeated. Saturation divides by n - 1 to reach exactly 100 in the last column, which
            // is why a single column needs its own case.
            const unsigned c = type == HmSliderHueRainbow
                                   ? HM_HSLtoRGB((unsigned)(i * 360 / n), 100, 50)
                                   : HM_HSLtoRGB(hue, (unsigned)(n > 1 ? i * 100 / (n - 1) : 0), 50);
            dc.SelectPen(kPenSolid, 1, c);
            dc.Line(x0 + i, T + 1, x0 + i, B - 1);
            dc.SelectOldPen();
        }
        break;
    default:
        break;
    }
    dc.EnableSmoothing(true);
    // -1 means there is no value to show, so the track is left without a thumb.
    if (value == -1)
        return;
    const int x = x0 + (int)((double)value * (n - 2) / range + 0.5);
    const HmPOINT top[3] = {{x - 4, 0}, {x + 4, 0}, {x, 5}};
    const HmPOINT bottom[3] = {{x - 4, B - 1}, {x + 4, B - 1}, {x, B - 6}};
    dc.SelectPen(kPenSolid, 0, 0x000000);
    dc.SelectBrush(kBrushSolid, 0xFFFFFF);
    dc.Polygon(top, 3);
    dc.Polygon(bottom, 3);
    dc.SelectOldBrush();
    dc.SelectOldPen();
}

void GMDrawColorPickerPreset(CHmDC& dc, int w, int h, CHmMaterialList* list, int selected)
{
    dc.EnableSmoothing(false);
    dc.SelectPen(kPenSolid, 0, HM_PICKER_FRAME_GREY);
    dc.SelectBrush(kBrushHollow, 0);
    dc.Rectangle(0, 0, w, h);
    dc.SelectOldBrush();
    if (!list) {
        // The frame pen is still selected at this point because the cells below use it for their
        // outlines, so this early exit has to pop it as well.
        dc.SelectOldPen();
        return;
    }
    // Cells are square and sized from the width alone, ten to a row and at most 50 in total. Entry
    // 23 with a width of 200 sits at x = 60, y = 40.
    const int s = w / 10;
    const int count = std::min(list->size(), 50);
    for (int i = 0; i < count; ++i) {
        const int x = (i % 10) * s, y = (i / 10) * s;
        CHmAppearance& a = (*list)[i].m_Appearance;
        const int t = a.m_Material1.m_nTransparency;
        const unsigned char alpha = (unsigned char)std::clamp((100 - t) * 255 / 100, 0, 255);
        const unsigned colour = a.m_Material1.m_nColor;
        bool held = false;
        CHmPicBuf* picture = CHmAppearanceTiles::GetTextureImage(a, held, false);
        const bool plainTile = picture && a.m_nTiling == 1 && a.m_nPattern == CHmAppearance::PATTERN_SINGLE &&
                               a.m_Material1.m_sTexture.IsEmpty();
        // A plain tile has a picture too, but is shown as its colour with a cross of joints. The
        // fill is therefore needed both without a picture and for a plain tile, and the cross goes
        // on top of it.
        if (!picture || plainTile) {
            dc.SelectBrush(kBrushSolid, colour, 0, alpha);
            // Extends one pixel beyond the cell, so that neighbouring cells share a border line
            // instead of drawing two side by side.
            dc.Rectangle(x, y, x + s + 1, y + s + 1);
            dc.SelectOldBrush();
        }
        if (plainTile) {
            const HmRECT inner{x + 1, y + 1, x + s - 1, y + s - 1};
            dc.SelectPen(kPenSolid, 0, a.m_nJointColor & HM_COLOR_RGB_MASK);
            const int midY = (inner.top + inner.bottom) / 2, midX = (inner.left + inner.right) / 2;
            dc.Line(inner.left, midY, inner.right, midY);
            dc.Line(midX, inner.top, midX, inner.bottom);
            dc.SelectOldPen();
        } else if (picture) {
            const HmRECT inner{x + 1, y + 1, x + s - 1, y + s - 1};
            int limit = 0;
            if (a.m_nTextureFlags & HM_TEXFLAG_REAL_SIZE)
                limit = RealSizeLimit(picture, a.m_dTileWidth, 100.0);
            HmRECT crop{};
            picture->CalcCropFitRect(crop, inner, limit, 34);
            dc.DrawPictureRect(x + 1, y + 1, s - 1, s - 1, picture, crop.left, crop.top, crop.right - crop.left,
                               crop.bottom - crop.top, true);
        }
        if (picture && held)
            picture->Release();
        if (i == selected) {
            const int cx = x + s / 2, cy = y + s / 2;
            dc.EnableSmoothing(true);
            MarkerRing(dc, cx - 6, cy - 6, cx + 7, cy + 7);
            dc.EnableSmoothing(false);
        }
    }
    dc.SelectOldPen();
}

void GMDrawColorPickerTexturePreview(CHmDC& dc, HmRECT& box, CHmPicBuf* picture, unsigned textureFlags,
                                     double realWidth, const CHmString& textureName, const CHmFont& font,
                                     HmRECT& shownBox)
{
    // Tells the caller which area was used: the whole box when there is no picture, the box less
    // two pixels for a real-size crop, or the fitted picture together with its frame.
    shownBox = box;
    dc.EnableSmoothing(false);
    if (picture && (textureFlags & HM_TEXFLAG_REAL_SIZE) && realWidth > 0 &&
        realWidth * CmPerProjectUnit() > 200) {
        const int limit = RealSizeLimit(picture, realWidth, 200.0);
        HmInflateRect(&shownBox, -2, -2);
        HmRECT crop{0, 0, picture->m_nWidth, picture->m_nHeight};
        if (limit > 0)
            picture->CalcCropFitRect(crop, shownBox, limit, 34);
        HmRECT frame = shownBox;
        HmInflateRect(&frame, 2, 2);
        HollowFrame(dc, frame);
        dc.DrawPictureRect(shownBox.left, shownBox.top, shownBox.right - shownBox.left,
                           shownBox.bottom - shownBox.top, picture, crop.left, crop.top, crop.right - crop.left,
                           crop.bottom - crop.top, true);
        return;
    }
    if (picture) {
        HmRECT inset = box;
        HmInflateRect(&inset, -2, -2);
        HmRECT fitted{};
        picture->CalcBestFitRect(fitted, inset, 0x41);
        shownBox = fitted;
        HmInflateRect(&shownBox, 2, 2);
        HollowFrame(dc, shownBox);
        dc.DrawPicture(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top, 0.0, picture,
                       true);
        return;
    }
    HollowFrame(dc, box, kPenDotted);
    CHmString text;
    // The name "?" stands for textures that differ, an empty name for none chosen. Any other name
    // without a picture is reported as an error.
    if (textureName == "?")
        text = HM_GetLoc()->LocalizeMessage(37, "differ.");
    else if (textureName.IsEmpty())
        text = HM_GetLoc()->LocalizeMessage(155, "Click to select texture");
    else
        text = HM_GetLoc()->LocalizeMessage(34, "Error");
    dc.EnableSmoothing(true);
    dc.SelectFont(font);
    HmRECT textBox = box;
    dc.DrawText(text, textBox, 0x8015, g_pAppHelper->IsGuiDarkMode() ? 0xEEEEEE : 0x505050, false);
    dc.SelectOldFont();
}

void GMDrawColorPickerTextureTilingPreview(CHmDC& dc, HmRECT& box, unsigned tileColour, unsigned jointColour,
                                           double aspect, int layout)
{
    // The finite test has to come first: all comparisons with NaN are false, so clamp would let it
    // through and the conversion to int below would be undefined.
    aspect = std::clamp(std::isfinite(aspect) ? aspect : 1.0, 0.5, 2.0);
    const int tw = box.right / 3;
    const int th = (int)(tw / aspect);

    dc.EnableSmoothing(false);
    // This grey pen stays on the stack while the joint pen is pushed over it, which is why two
    // SelectOldPen calls follow at the end.
    dc.SelectPen(kPenSolid, 0, HM_PICKER_FRAME_GREY);
    dc.SelectBrush(kBrushSolid, tileColour);
    dc.Rectangle(box.left, box.top, box.right, box.bottom);

    dc.EnableSmoothing(true);
    dc.SetBkMode(kBkTransparent);
    dc.SelectPen(kPenSolid, 1, jointColour);
    if (layout == 45 || layout == 135) {
        // Projects both tile sides onto the axes at 45 degrees: a side of 60 becomes 42 and one of
        // 30 becomes 21. The minimum of 2 keeps the loop steps above zero for tiny boxes.
        const int a = std::max(2, (int)(tw * 1.4142 * 0.5)), b = std::max(2, (int)(th * 1.4142 * 0.5));
        const int u = layout == 45 ? b : a, t = layout == 45 ? a : b;
        // Unequal sides make each row drift by `diff` in y and each new row by `diff` in x. The
        // margin `e` widens the scanned area to allow for that; with sides 21 and 42 the drift is
        // 21 and the margin 63.
        const int diff = u - t, e = 3 * std::abs(diff);
        int k = 0;
        for (int rowY = box.top - e; rowY < box.bottom + e; rowY += u + t, ++k) {
            int X = box.left - e + k * diff, Y = rowY;
            while (X < box.right + e) {
                // Both steps move one tile along each side direction, so only every second tile is
                // drawn, as on a chessboard. The outlines of these also form the joints of the
                // tiles between them.
                const HmPOINT tile[4] = {{X, Y}, {X - t, Y + t}, {X - t + u, Y + t + u}, {X + u, Y + u}};
                dc.Polygon(tile, 4);
                X += u + t;
                Y += diff;
            }
        }
    } else {
        // The minimum of 2 keeps both loops advancing. Tiles of 60 by 30 give lines every 30 down
        // and 60 across, and layout 90 swaps the two.
        int rowStep = std::max(2, th), columnStep = std::max(2, tw);
        if (layout == 90)
            std::swap(rowStep, columnStep);
        dc.EnableSmoothing(false);
        for (int y = box.top; y < box.bottom; y += rowStep)
            dc.Line(box.left, y, box.right, y);
        for (int x = box.left; x < box.right; x += columnStep)
            dc.Line(x, box.top, x, box.bottom);
    }
    dc.SelectOldPen();
    dc.SelectOldBrush();
    dc.SelectOldPen();
    dc.EnableSmoothing(false);
    // Drawn last because joint lines may have run over the border.
    HollowFrame(dc, box);
}

void GMDrawColorPickerBlendPreview(CHmDC& dc, HmRECT& box, CHmAppearance* appearance, bool twoByTwo)
{
    dc.EnableSmoothing(false);
    dc.SetBkMode(kBkTransparent);
    bool held = false;
    CHmPicBuf* picture = CHmAppearanceTiles::GetTilePicture(appearance, held, true);
    if (!picture) {
        HollowFrame(dc, box, kPenDotted);
        return;
    }
    // `shown` starts as the single tile and is replaced only if the 2 by 2 picture can be
    // allocated, so a failed allocation still gives a preview. shownOwned tracks that copy
    // separately from `held`, as the two pictures are released independently.
    CHmPicBuf* shown = picture;
    bool shownOwned = false;
    if (twoByTwo) {
        CHmPicBuf* four = CHmPicBuf::CreateNew();
        const int w = picture->m_nWidth, h = picture->m_nHeight;
        if (four->LocalAlloc(picture->m_nFormat, 2 * w, 2 * h)) {
            four->CopyRectFromPic(0, 0, picture, 0, 0, w, h);
            four->CopyRectFromPic(w, 0, picture, 0, 0, w, h);
            four->CopyRectFromPic(0, h, picture, 0, 0, w, h);
            four->CopyRectFromPic(w, h, picture, 0, 0, w, h);
            shown = four;
            shownOwned = true;
        } else {
            four->Release();
        }
    }
    HmRECT inset = box;
    HmInflateRect(&inset, -2, -2);
    HmRECT fitted{};
    shown->CalcBestFitRect(fitted, inset, 34);
    HmRECT frame = fitted;
    HmInflateRect(&frame, 2, 2);
    // The frame is filled and must come before the picture, both so as not to cover it and so that
    // transparent parts of the tile show this light colour.
    FramedBox(dc, frame.left, frame.top, frame.right, frame.bottom, 0xFAF3EE);
    dc.DrawPicture(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top, 0.0, shown, true);
    if (shownOwned)
        shown->Release();
    if (held)
        picture->Release();
    appearance->ClearTileCacheImage();
}

// ---- Segment icons ------------------------------------------------------------------

void GMDrawSegmentLineEnds(CHmDC& dc, const HmRECT& box, int index, unsigned colour)
{
    dc.SetBkMode(kBkTransparent);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    dc.SelectPen(kPenSolid, 0, colour);
    // The shaft and the crossbar at cx + 4 are common to all variants; the index only adds a mark
    // there. Index 2 has its arrow tip on the bar coming from the left, index 4 opens away from it
    // to the right, and an unknown index leaves the bare bar.
    dc.Line(cx - 31, cy, cx + 4, cy);
    dc.Line(cx + 4, cy - 5, cx + 4, cy + 6);
    switch (index) {
    case 1:
        dc.Line(cx + 9, cy - 5, cx - 2, cy + 6);
        break;
    case 2:
        dc.Line(cx + 4, cy, cx - 7, cy - 6);
        dc.Line(cx + 4, cy, cx - 7, cy + 6);
        break;
    case 3:
        // The dot is filled black whatever the icon colour is; only its outline follows `colour`.
        dc.SelectBrush(kBrushSolid, 0x000000);
        dc.Ellipse(cx + 2, cy - 2, cx + 7, cy + 3);
        dc.SelectOldBrush();
        break;
    case 4:
        dc.Line(cx + 4, cy, cx + 15, cy - 6);
        dc.Line(cx + 4, cy, cx + 15, cy + 6);
        break;
    default:
        break;
    }
    dc.SelectOldPen();
}

void GMDrawSegmentLineStyle(CHmDC& dc, const HmRECT& box, int index, unsigned colour)
{
    dc.SetBkMode(kBkTransparent);
    const int cy = (box.top + box.bottom) / 2;
    dc.SelectPen(index == 1 ? kPenDotted : index == 2 ? kPenDashDot : kPenSolid, 2, colour);
    dc.Line(box.left, cy, box.right, cy);
    dc.SelectOldPen();
}

void GMDrawSegmentLineThick(CHmDC& dc, const HmRECT& box, int index, unsigned colour)
{
    static const int widths[4] = {1, 2, 4, 7};
    dc.SetBkMode(kBkTransparent);
    const int cy = (box.top + box.bottom) / 2;
    // An index outside the table falls back to width 1 instead of reading past its end.
    dc.SelectPen(kPenSolid, index >= 0 && index < 4 ? widths[index] : 1, colour);
    dc.Line(box.left, cy, box.right, cy);
    dc.SelectOldPen();
}

void GMDrawSegmentFillStyle(CHmDC& dc, const HmRECT& box, int index, unsigned colour)
{
    dc.SetBkMode(kBkTransparent);
    HmRECT inset = box;
    HmInflateRect(&inset, -1, -1);
    dc.SelectPen(kPenSolid, 0, colour);
    // The index is cast straight to the fill style, so the icons must be numbered in the order of
    // EHmFillStyle.
    dc.SelectHatchBrush(colour, (EHmFillStyle)index, 255, HM_COLOR_DIFFERS);
    dc.Rectangle(inset.left, inset.top, inset.right - 1, inset.bottom - 1);
    dc.SelectOldBrush();
    dc.SelectOldPen();
}

void GMDrawSegmentWallAlign(CHmDC& dc, const HmRECT& box, int index, unsigned colour)
{
    dc.SetBkMode(kBkTransparent);
    HmRECT inset = box;
    HmInflateRect(&inset, -1, -1);
    const int R = inset.right, B = inset.bottom;
    const int ox = box.left, oy = box.top;
    auto at = [&](int x, int y) { return HmPOINT{ox + x, oy + y}; };
    dc.SelectPen(kPenSolid, 0, colour);
    dc.SelectBrush(kBrushSolid, colour);
    HmPOINT band[4];
    // Corners 0 to 1 and 2 to 3 are the short ends of the slanted band, and 1 to 2 and 3 to 0 its
    // long sides. Index 3 uses a wider band, and the handle positions below depend on this corner
    // order.
    if (index == 3) {
        band[0] = at(0, 8);
        band[1] = at(6, 0);
        band[2] = at(R, B - 8);
        band[3] = at(R - 6, B);
    } else {
        band[0] = at(2, 6);
        band[1] = at(4, 2);
        band[2] = at(R - 2, B - 6);
        band[3] = at(R - 4, B - 2);
    }
    dc.Polygon(band, 4);
    dc.SelectOldBrush();
    dc.SelectOldPen();

    auto handle = [&](const HmPOINT& p) { CHmSelSymbol::DrawSymbolToHdc(&dc, p.x, p.y, 0xFFFFFF, CHmSelSymbol::eShapeSquare); };
    auto mid = [](const HmPOINT& a, const HmPOINT& b) { return HmPOINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    // The handles mark the line the wall is aligned to: one long side for 0, the middle of both
    // ends for 1, the other long side for 2.
    switch (index) {
    case 0:
        handle(band[0]);
        handle(band[3]);
        break;
    case 1:
        handle(mid(band[0], band[1]));
        handle(mid(band[2], band[3]));
        break;
    case 2:
        handle(band[1]);
        handle(band[2]);
        break;
    case 3: {
        // Puts the handle two thirds of the way from corner 0 to corner 1, and the next line does
        // the same at the far end. In a box at the origin, corners (0, 8) and (6, 0) give (4, 2).
        handle(HmPOINT{(band[0].x + 2 * band[1].x) / 3, (band[0].y + 2 * band[1].y) / 3});
        handle(HmPOINT{(band[3].x + 2 * band[2].x) / 3, (band[3].y + 2 * band[2].y) / 3});
        CHmFont font;
        font.m_sFace = "Arial";
        font.m_dSize = 8;
        font.m_bBold = true;
        // With red in the low byte, this is orange in dark mode and blue otherwise.
        const unsigned textColour = g_pAppHelper->IsGuiDarkMode() ? 0x0A8CF0 : 0xFF1414;
        dc.SelectFont(font);
        dc.TextOut("A", ox + 4, oy + B + 2, 8, textColour);
        dc.TextOut("B", ox + R - 6, box.top + 3, 2, textColour);
        dc.SelectOldFont();
        break;
    }
    default:
        break;
    }
}
