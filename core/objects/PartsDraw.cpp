/*
 * Draws a part into a device context. DrawToHdc saves the background and alpha state, picks the
 * pen and brush and calls DrawPart for the shape, then draws the caption over it and a link or
 * sound marker last, and puts the context back. DrawPart turns the part's cached device corners
 * into the outline of its shape, splitting them into a side band and a face band when the part is
 * tilted. A complex part has no shape of its own: DrawPart calls DrawToHdc for its sub-parts, so
 * the two recurse. MayDrawBeyondRect and its helpers tell whether drawing can leave the part's
 * rectangle.
 */
#include "objects/Parts.h"

#include <algorithm>
#include <cmath>

#include "foundation/ALocalize.h"
#include "foundation/Angles.h"
#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"
#include "graphics/GdiMinusPickers.h"
#include "graphics/PicBuf.h"
#include "graphics/PicResizeCache.h"
#include "objects/PartsDrawSupport.h"

using namespace hm_partdraw;

namespace
{
constexpr double kPi = 3.141592653589793;

bool IsTilted(double t)
{
    return !(std::fabs(t) < 1e-7 || t == HM_DIFFERS || t == HM_DIFFERS2);
}

bool IsPrinting()
{
    return HM_GetCoreState()->m_bPrinting;
}

// The hatch of the side band of a tilted object, derived from the face brush.
void SelectSideBandBrush(CHmDC& dc)
{
    // Reads the current brush, so it must be called while the face brush is selected; each call
    // needs a SelectOldBrush of its own.
    const unsigned c = dc.GetCurrentBrushColor();
    dc.SelectHatchBrush(c, HmFillForwardDiagonal, 255, GMCombineColors(c, 0x808080, 0.2));
}

// The polygon's vertices in the band v0..v1 of the quad, each truncated to a
// whole frame unit; flipped mirrors the band top for bottom.
std::vector<HmPOINT> PolygonInBand(const CHmDPolygon& poly, const HmPOINT* q, double v0, double v1, bool flipped)
{
    std::vector<HmPOINT> pts;
    pts.reserve(poly.m_Points.size());
    for (const CHmDPoint& p : poly.m_Points)
    {
        // Points lie in a frame of 1000 by 1000: 500 in a band from 0.4 to 1 lands at 0.7. With
        // flipped, 250 becomes 0.75 and lands at 0.85.
        const double u = std::trunc(p.x) / 1000.0;
        double v = std::trunc(p.y) / 1000.0;
        if (flipped)
            v = 1.0 - v;
        pts.push_back(QuadPoint(q, u, v0 + v * (v1 - v0)));
    }
    return pts;
}

std::vector<HmPOINT> ControlPoints(const CHmDPolygon& poly, const HmPOINT* q)
{
    std::vector<HmPOINT> pts;
    for (const CHmDPoint& p : poly.m_BezierControlPoints)
        pts.push_back(QuadPoint(q, std::trunc(p.x) / 1000.0, std::trunc(p.y) / 1000.0));
    return pts;
}
} // namespace

bool CHmPart::MayDrawBeyondRect(const HmRECT& drawingRect, double captionPoints) const
{
    // An angle's arms and arc reach past its rectangle, caption or not.
    if (m_nType == HM_PT_COMPLEX || m_nType == HM_PT_ANGLE || !m_sFileLink.IsEmpty() || !m_sSoundClip.IsEmpty())
        return true;
    if (m_sCaption.IsEmpty())
        return false;
    if (!DrawsOnlyAnEllipsisPastBox())
        return true;
    // A caption is clipped to its box, but the ellipsis that stands for one
    // that does not fit is not. The ellipsis is drawn only in a box lower
    // than a line of the caption, and is three characters wide: a box two
    // lines high and wide holds it, and never less than 64 pixels.
    const double lines =
        std::isfinite(captionPoints) && captionPoints > 0.0 ? 2.0 * CaptionLinePixels(captionPoints) : 0.0;
    // At 10 points a line counts 22 pixels, and two stay under 64; at 40 points it counts 82, so a
    // box under 164 either way may be left. A size that is not finite or not positive leaves just
    // the 64.
    const double small = std::max(64.0, lines);
    return drawingRect.right - drawingRect.left < small || drawingRect.bottom - drawingRect.top < small;
}

double CHmPart::CaptionLinePixels(double points)
{
    return std::max(points, 4.0) * 96.0 / 72.0 * 1.5 + 2.0;
}

bool CHmPart::DrawsOnlyAnEllipsisPastBox() const
{
    // False does not mean that the drawing stays inside the box: it covers parts without a caption
    // as well as those whose caption can run out freely. MayDrawBeyondRect settles the other cases
    // before it asks.
    if (m_nType == HM_PT_COMPLEX || m_nType == HM_PT_ANGLE || !m_sFileLink.IsEmpty() || !m_sSoundClip.IsEmpty() ||
        m_sCaption.IsEmpty())
        return false;
    return m_nType != HM_PT_LABEL && m_nType != HM_PT_MEASLINE && m_nType != HM_PT_LINE && m_nType != HM_PT_POLYLINE;
}

void CHmPart::DrawToHdc(CHmDC* dc, CHmFloor* floor, int unit, double dx, double dy, double zoom, int flags, int fade,
                        double frameScale)
{
    // An object's fields lie on a dozen cache lines and a plan walks
    // thousands of objects: the lines drawing reads are asked for at once,
    // not one after another as each is first read.
    __builtin_prefetch(&m_nLineStyle);
    __builtin_prefetch(&m_nType);
    __builtin_prefetch(&m_sFileLink);
    __builtin_prefetch(&m_sSoundClip);
    __builtin_prefetch(&m_nLibObjID);
    __builtin_prefetch(&m_CachedDevCorners);
    __builtin_prefetch(&m_CachedCorners[3]);
    __builtin_prefetch(&m_dCachedDevY);
    const unsigned oldBk = dc->GetBkColor();
    const int oldMode = dc->GetBkMode();
    const bool complex = m_nType == HM_PT_COMPLEX;
    bool oldKeep = false;
    if (!complex)
        oldKeep = dc->SetKeepSameAlpha(true);

    auto drawMarkers = [&]() {
        if (!(flags & HM_DRAW_MARKERS) || (m_sFileLink.IsEmpty() && m_sSoundClip.IsEmpty()))
            return;
        HmRECT box;
        GetCachedBoundingRect(&box, static_cast<int>(dx), static_cast<int>(dy), zoom);
        const CHmString folder = HM_GetCoreState()->m_sDataFolder;
        GMDrawPartMarker(*dc, box.right - 1, box.bottom - 1, 0x44,
                         m_sFileLink.IsEmpty() ? HmMarkerSoundClip : HmMarkerFileLink, folder);
    };

    if (flags & HM_DRAW_OUTLINE_ONLY)
    {
        // Drawn with whatever pen and brush the caller has selected, so there is nothing of that
        // to take back. The alpha setting still has to be restored before returning.
        DrawPart(dc, floor, unit, dx, dy, zoom, flags, fade, frameScale, -1);
        drawMarkers();
        if (!complex)
            dc->SetKeepSameAlpha(oldKeep);
        return;
    }

    unsigned pen = m_clLineColor;
    unsigned fill = GetFillColor();
    if ((flags & HM_DRAW_BLACK_WHITE) && dc->m_nColorMode == CHmDC::ColorModeGray)
    {
        pen = 0;
        fill = (m_nType == HM_PT_COMPASS || m_nType == HM_PT_ENTRTRIANGLE) ? 0 : 0xFFFFFF;
    }
    if (m_nType == HM_PT_LINE || m_nType == HM_PT_MEASLINE || m_nType == HM_PT_ANGLE || m_nType == HM_PT_POLYLINE)
        fill |= HM_COLOR_NONE_MASK;

    const double a = (100 - fade) / 100.0;
    const unsigned char penAlpha = static_cast<unsigned char>(std::trunc(a * 255.0 + 0.5));
    const int t = m_AppearFill.m_Material1.m_nTransparency;
    // Transparency takes at most about 70 percent off the fill, and the fade applies on top: 50
    // without fade leaves 65 percent, an alpha of 166. Values outside 1..99 leave the fill as
    // opaque as the pen.
    const unsigned char fillAlpha =
        (t >= 1 && t <= 99) ? static_cast<unsigned char>(std::trunc((100.0 - 0.7 * t) * 255.0 / 100.0 * a + 0.5))
                            : penAlpha;
    dc->SelectHatchBrush(fill, static_cast<EHmFillStyle>(m_nFillStyle), fillAlpha, m_clLineColor);

    unsigned style = PenStyleOf(m_nLineStyle, IsPrinting());
    // A label keeps its text alignment in m_clLineColor, so that value must not be drawn as an
    // outline colour.
    if (HmIsNoColor(m_clLineColor) || m_nType == HM_PT_LABEL)
        style = 5;
    const int width = HasCap(HM_CAP_LINE_WIDTH) ? static_cast<int>(std::trunc(m_fLineThick + 0.5)) : 0;
    dc->SelectPen(style, width, pen, penAlpha);

    // The shape comes first: the caption has to lie over it, and for an angle DrawCaption reads
    // the corners that this call caches.
    DrawPart(dc, floor, unit, dx, dy, zoom, flags, fade, frameScale, -1);

    const bool textSet = !HmIsNoColor(m_clTextColor) || m_nType == HM_PT_LABEL;
    if (textSet && !m_sCaption.IsEmpty() && !(flags & HM_DRAW_NO_TEXTS))
    {
        // Labels and measuring lines show their text without HM_DRAW_CAPTIONS, so it also appears
        // inside a complex part, for whose sub-parts DrawPart clears that flag. A QR code is left
        // out because its caption can be the text encoded in it.
        if (m_nType == HM_PT_MEASLINE)
            DrawMeasLineCaption(dc, unit, dx, dy, zoom, frameScale);
        else if (m_nType == HM_PT_LABEL)
            DrawLabelCaption(dc, unit, dx, dy, zoom, frameScale);
        else if ((flags & HM_DRAW_CAPTIONS) && m_nType != HM_PT_QRCODE && m_nType != HM_PT_ENERGYLABEL)
        {
            HmRECT box;
            GetCachedBoundingRect(&box, static_cast<int>(dx), static_cast<int>(dy), zoom);
            DrawCaption(dc, box, unit, 0.0, frameScale);
        }
    }
    drawMarkers();

    if (!complex)
        dc->SetKeepSameAlpha(oldKeep);
    dc->SelectOldPen();
    dc->SelectOldBrush();
    dc->SetBkColor(oldBk, 255);
    dc->SetBkMode(oldMode);
}

void CHmPart::DrawPart(CHmDC* dc, CHmFloor* floor, int unit, double dx, double dy, double zoom, int flags, int fade,
                       double frameScale, int side)
{
    if (m_nType == HM_PT_COMPLEX)
    {
        const double r = m_dRotation * kPi / 180.0;
        const double s = std::sin(r), c = std::cos(r);
        const double W = m_dWidth;
        const double zoom2 = zoom * W / 1000.0;
        for (CHmPart& sub : m_SubParts)
        {
            const double x = sub.m_dPosX, y = sub.m_dPosY;
            // A sub-part adds its own position times zoom2 when drawn, so the trailing -x and -y
            // cancel that and leave the turned position. With W 2000, a turn of 90 and a sub-part
            // at (100, 0), the offset is (-200, 200); the sub-part adds 200 to x and lands at (0,
            // 200) from the parent's corner.
            const double dx2 = (m_dPosX + W / 1000.0 * (x * c - y * s - x)) * zoom + dx;
            const double dy2 = (m_dPosY + W / 1000.0 * (x * s + y * c - y)) * zoom + dy;
            const double oldRotation = sub.m_dRotation, oldZ = sub.m_dZHeight;
            // The sub-part itself is changed for the call and put back afterwards. Its cached
            // corners depend on the rotation, so they are dropped both before drawing and after
            // the restore. As zoom2 already holds W / 1000, the factor m_dZHeight / W makes
            // sub-part heights thousandths of the parent's m_dZHeight.
            sub.m_dRotation += m_dRotation;
            if (W != 0.0)
                sub.m_dZHeight *= m_dZHeight / W;
            sub.DropCachedCorners();
            sub.DrawToHdc(dc, floor, unit, dx2, dy2, zoom2, flags & ~HM_DRAW_CAPTIONS, fade, W / 1000.0);
            sub.m_dRotation = oldRotation;
            sub.m_dZHeight = oldZ;
            sub.DropCachedCorners();
        }
        return;
    }
    if (m_nType == HM_PT_LIBRARYOBJECT && m_nLibObjID != 0 && !(flags & HM_DRAW_OUTLINE_ONLY))
        if (LibDrawPart(dc, m_nLibObjID, unit, static_cast<int>(dx), static_cast<int>(dy), zoom, flags))
            return;

    CHmDPoint cd[4];
    GetCachedRect(dx, dy, zoom, cd);
    HmPOINT q[4];
    // A copy, because a side view reorders the corners below and the cached ones must stay as
    // computed.
    std::copy(m_CachedDevCorners, m_CachedDevCorners + 4, q);

    // Tilt: the footprint holds the side band and the face band.
    double t = m_dRotation3D;
    bool tilted = IsTilted(t);
    double sT = 0, fT = 0;
    bool order = true, flipped = false;
    if (tilted)
    {
        double Z = m_dZHeight, L = m_dHeight;
        t = HM_NormalizeDegrees(side >= 0 ? t + 90.0 : t);
        if (side >= 0)
            std::swap(Z, L);
        // Heights of the two bands as seen, then as shares of the footprint: tilt 30, Z 100 and L
        // 200 give 50 and 173.2, so sT is 0.22 and fT 0.77. Cut to whole hundredths, they can add
        // up to slightly less than 1.
        const double S = Z * std::fabs(std::sin(t * kPi / 180.0));
        const double F = L * std::fabs(std::cos(t * kPi / 180.0));
        const double T = S + F;
        if (T > 0.0)
        {
            sT = std::trunc(S / T * 100.0) / 100.0;
            fT = std::trunc(F / T * 100.0) / 100.0;
        }
        // With `order` the side band lies at the top edge and the lower face is the near one;
        // `flipped` mirrors the face once it has turned past upright.
        order = t <= 90.0 || (t > 180.0 && t < 270.0);
        if (side == 0)
            order = !order;
        flipped = t > 90.0 && t < 270.0;
        if (side >= 1)
        {
            const HmPOINT o[4] = {q[2], q[3], q[0], q[1]};
            std::copy(o, o + 4, q);
        }
        if (!(T > 0.0))
            tilted = false;
    }

    int shape = GetShape(false);
    if (shape > 20)
        shape = HM_PT_RECTANGLE;

    auto drawRect = [&]() {
        if (!tilted)
        {
            dc->Polygon(q, 4);
            return;
        }
        if (order)
        {
            SelectSideBandBrush(*dc);
            QuadPolygon(*dc, q, {{0, 0}, {1, 0}, {1, sT}, {0, sT}});
            dc->SelectOldBrush();
            const HmPOINT face[4] = {QuadPoint(q, 1, sT), QuadPoint(q, 0, sT), q[3], q[2]};
            dc->Polygon(face, 4);
        }
        else
        {
            QuadPolygon(*dc, q, {{0, 0}, {1, 0}, {1, fT}, {0, fT}});
            SelectSideBandBrush(*dc);
            const HmPOINT band[4] = {QuadPoint(q, 1, fT), QuadPoint(q, 0, fT), q[3], q[2]};
            dc->Polygon(band, 4);
            dc->SelectOldBrush();
        }
    };

    auto drawEllipseIn = [&](double v0, double v1) {
        HmPOINT e[4] = {QuadPoint(q, 0, v0), QuadPoint(q, 1, v0), QuadPoint(q, 1, v1), QuadPoint(q, 0, v1)};
        GMDrawEllipse(*dc, e);
    };

    auto drawPolygonPoints = [&](const std::vector<HmPOINT>& pts, bool open, bool textured) {
        std::vector<HmPOINT> controls = ControlPoints(m_Polygon, q);
        const std::vector<bool>* bez = m_Polygon.m_Bezier.empty() ? nullptr : &m_Polygon.m_Bezier;
        CHmPicBuf* tile = nullptr;
        bool loaded = false;
        // The tile comes from, is scaled in and is marked in shared caches.
        std::unique_lock<std::recursive_mutex> shared;
        // The lock is held from fetching the tile until after its release, drawing included;
        // `shared` unlocks when the lambda ends. Without a tile it is given up at once.
        if (textured)
        {
            shared = HM_LockSharedDrawState();
            tile = m_AppearFill.GetTilePicture(loaded, true);
            if (!tile && shared.owns_lock())
                shared.unlock();
        }
        if (tile && tile->m_nWidth > 0)
        {
            // Picture pixels to device pixels: zoom 0.1, a tile 500 wide and a picture of 100
            // pixels give 50 / 100 = 0.5. Dividing by frameScale takes out the width factor that a
            // complex parent put into zoom, so the tiles keep their size.
            double scale = zoom * m_AppearFill.m_dTileWidth / tile->m_nWidth / (frameScale != 0.0 ? frameScale : 1.0);
            if (m_AppearFill.m_nPattern == 1 || m_AppearFill.m_nPattern == 2)
                scale *= 2.0;
            dc->SelectTextureBrush(scale, m_dRotation - m_AppearFill.m_nLayoutAngle,
                                   static_cast<int>(dx + zoom * m_dPosX), static_cast<int>(dy + zoom * m_dPosY), tile);
        }
        GMDrawBezierPolygon(*dc, const_cast<HmPOINT*>(pts.data()), static_cast<int>(pts.size()), bez,
                            controls.empty() ? nullptr : controls.data(), controls.size(), open);
        if (tile && tile->m_nWidth > 0)
            dc->SelectOldBrush();
        if (tile && loaded)
        {
            // Has to precede Release, after which this code no longer holds the tile.
            CHmPictureLoadCache::PictureWasDrawn(tile);
            tile->Release();
        }
    };

    auto drawPointShape = [&](bool textured) {
        if (!tilted)
        {
            drawPolygonPoints(PolygonInBand(m_Polygon, q, 0, 1, false), false, textured);
            return;
        }
        // Both outlines are fT high, one at the top and one at the bottom of the footprint. Quads
        // between matching points form the sides, the last point joined back to the first, and the
        // near face, drawn last, covers those behind it.
        const std::vector<HmPOINT> first = PolygonInBand(m_Polygon, q, 0, fT, flipped);
        const std::vector<HmPOINT> second = PolygonInBand(m_Polygon, q, sT, 1, flipped);
        const std::vector<HmPOINT>& farFace = order ? first : second;
        const std::vector<HmPOINT>& nearFace = order ? second : first;
        SelectSideBandBrush(*dc);
        const size_t n = farFace.size();
        for (size_t i = 0; i < n; ++i)
        {
            const size_t j = (i + 1) % n;
            const HmPOINT edge[4] = {farFace[i], farFace[j], nearFace[j], nearFace[i]};
            dc->Polygon(edge, 4);
        }
        dc->SelectOldBrush();
        drawPolygonPoints(nearFace, false, textured);
    };

    const bool textures = (flags & HM_DRAW_TEXTURES) && dc->m_bQuality && !(flags & HM_DRAW_BLACK_WHITE);

    switch (shape)
    {
    case HM_PT_CIRCLE:
    case HM_PT_ELLIPSE:
        if (!tilted)
        {
            GMDrawEllipse(*dc, q);
            break;
        }
        {
            // The body runs between the centres of the two ellipses: fT 0.6 gives 0.3 to 0.7. Its
            // fill is drawn without an outline so that no line crosses the ellipses; the two sides
            // are added with the restored pen. The near ellipse comes last and covers the body's
            // end.
            const double h = fT / 2.0;
            auto body = [&]() {
                dc->SelectPen(5, 0, 0);
                QuadRect(*dc, q, 0, h, 1, 1 - h);
                dc->SelectOldPen();
                QuadLine(*dc, q, 0, h, 0, 1 - h);
                QuadLine(*dc, q, 1, h, 1, 1 - h);
            };
            SelectSideBandBrush(*dc);
            if (order)
                drawEllipseIn(0, fT);
            else
                drawEllipseIn(sT, 1);
            body();
            dc->SelectOldBrush();
            if (order)
                drawEllipseIn(sT, 1);
            else
                drawEllipseIn(0, fT);
        }
        break;
    case HM_PT_TRIANGLE:
        // Drawing stores a default right triangle in the part, which stays there; its half of the
        // box agrees with GetCaptionArea.
        if (m_Polygon.m_Points.empty())
        {
            m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(0, 1000)};
            m_Polygon.m_Bezier.clear();
            m_Polygon.m_BezierControlPoints.clear();
        }
        [[fallthrough]];
    case HM_PT_POLYGON:
        if (m_Polygon.m_Points.size() >= 3)
            drawPointShape(textures);
        else
            QuadPolygon(*dc, q, {{0.3, 0}, {0.7, 0}, {1, 0.2}, {0.6, 0.5}, {0.6, 1}, {0, 0.5}});
        break;
    case HM_PT_HEXAGON:
        QuadPolygon(*dc, q, {{0.25, 1 / 16.0}, {0.75, 1 / 16.0}, {1, 0.5}, {0.75, 15 / 16.0}, {0.25, 15 / 16.0},
                             {0, 0.5}});
        break;
    case HM_PT_OCTAGON:
        QuadPolygon(*dc, q, {{0.3, 0}, {0.7, 0}, {1, 0.3}, {1, 0.7}, {0.7, 1}, {0.3, 1}, {0, 0.7}, {0, 0.3}});
        break;
    case HM_PT_DOOR:
        if (flags & HM_DRAW_OUTLINE_ONLY)
            drawRect();
        else
            DrawDoorSymbol(dc, floor, unit, zoom, q, cd);
        break;
    case HM_PT_WINDOW:
        if (!(flags & HM_DRAW_OUTLINE_ONLY))
            DrawWindowSymbol(dc, floor, unit, q);
        break;
    case HM_PT_ARROW: {
        const double W = m_dWidth, L = m_dHeight;
        double h = 0.75;
        if (L > 0.0)
        {
            // The head is 1.5 widths long but at most a quarter of the length, rounded up to a
            // sixteenth: W 100 and L 1000 give 16 - 2.4 = 13.6, cut to 13, so h is 3/16.
            const int k = static_cast<int>(std::trunc(16.0 - 16.0 * std::min(1.5 * W, 0.25 * L) / L));
            h = (16 - k) / 16.0;
        }
        QuadPolygon(*dc, q, {{0.5, 0}, {0, h}, {0.4, h}, {0.4, 1}, {0.6, 1}, {0.6, h}, {1, h}});
        break;
    }
    case HM_PT_LINE:
        dc->Line(q[0], q[3]);
        break;
    case HM_PT_MEASLINE:
        DrawMeasLine(dc, zoom, q);
        break;
    case HM_PT_COMPASS:
    case HM_PT_ANGLE:
        SubTypeDraw(dc, unit, dx, dy, zoom, false, false);
        break;
    case HM_PT_LOGO:
    case HM_PT_QRCODE:
        DrawPicturePart(dc, unit, dx, dy, zoom, q);
        break;
    case HM_PT_ENTRTRIANGLE:
        QuadPolygon(*dc, q, {{0, 1}, {0.5, 0}, {1, 1}});
        break;
    case HM_PT_POLYLINE:
        if (!m_Polygon.m_Points.empty())
            drawPolygonPoints(PolygonInBand(m_Polygon, q, 0, 1, false), true, false);
        else
        {
            const HmPOINT pts[4] = {QuadPoint(q, 0, 1), QuadPoint(q, 1 / 3.0, 0), QuadPoint(q, 2 / 3.0, 0.5),
                                    QuadPoint(q, 1, 0.5)};
            dc->Polyline(pts, 4);
        }
        break;
    case HM_PT_TABLE:
        DrawTableSymbol(dc, floor, unit, dx, dy, zoom, flags, fade, frameScale, q);
        break;
    case HM_PT_ENERGYLABEL:
        DrawEnergyLabelSymbol(dc, zoom, flags, q);
        break;
    case HM_PT_LABEL:
        // A text, printing or bit 8 of m_nAppTag leaves the label without the outline that an
        // empty one gets on screen.
        if (!m_sCaption.IsEmpty() || IsPrinting() || (m_nAppTag & 8))
        {
            // A brush of "no colour" is hollow on the stack.
            if (dc->IsBrushNeeded())
                dc->Polygon(q, 4);
        }
        else
        {
            dc->SelectPen(2, 1, 0, 255);
            dc->SelectBrush(1, 0);
            dc->Polygon(q, 4);
            dc->SelectOldBrush();
            dc->SelectOldPen();
        }
        break;
    default:
        drawRect();
        break;
    }
}

void CHmPart::DrawMeasLine(CHmDC* dc, double zoom, const HmPOINT* q)
{
    auto lineWithEnd = [&](double u0, double v0, double u1, double v1) {
        const HmPOINT a = QuadPoint(q, u0, v0), b = QuadPoint(q, u1, v1);
        dc->Line(a, b);
        dc->SetPixelV(b.x, b.y, m_clLineColor);
    };
    QuadLine(*dc, q, 0.5, 0, 0.5, 1);
    lineWithEnd(0, 0, 1, 0);
    lineWithEnd(0, 1, 1, 1);
    const double W = m_dWidth, L = m_dHeight;
    if (!(L > 0.0))
        return;
    // A quarter of the width as ten-thousandths of the length: W 100 and L 1000 give 250, or 0.025
    // of the length, which is 25 units. The strokes of case 1 thus run as far along the line as
    // across it, at 45 degrees.
    const double g = std::trunc(W / L * 2500.0);
    switch (m_nLineEnds)
    {
    case 1:
        lineWithEnd(0.25, -g / 10000.0, 0.75, g / 10000.0);
        lineWithEnd(0.25, 1 - g / 10000.0, 0.75, 1 + g / 10000.0);
        break;
    case 2:
    case 4: {
        // The barbs reach half a width along the line. For 2 they lie within its length and the
        // tips point outwards; for 4 the sign puts them beyond the ends, pointing inwards.
        const double w = (m_nLineEnds == 2 ? 1 : -1) * g / 5000.0;
        QuadLine(*dc, q, 0.25, w, 0.5, 0);
        QuadLine(*dc, q, 0.75, w, 0.5, 0);
        QuadLine(*dc, q, 0.25, 1 - w, 0.5, 1);
        QuadLine(*dc, q, 0.75, 1 - w, 0.5, 1);
        break;
    }
    case 3: {
        const int r = static_cast<int>(std::trunc(W * zoom * 0.125));
        dc->SelectBrush(0, m_clLineColor);
        for (double v : {0.0, 1.0})
        {
            const HmPOINT c = QuadPoint(q, 0.5, v);
            dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
        }
        dc->SelectOldBrush();
        break;
    }
    default:
        break;
    }
}

void CHmPart::DrawPicturePart(CHmDC* dc, int unit, double dx, double dy, double zoom, const HmPOINT* q)
{
    // The picture is made once, from the link or else the caption, and kept; a later change of
    // either shows only after m_pPicture has been cleared.
    if (m_nType == HM_PT_QRCODE && !m_pPicture && g_pAppHelper)
    {
        const CHmString& source = m_sFileLink.IsEmpty() ? m_sCaption : m_sFileLink;
        if (!source.IsEmpty())
            m_pPicture = g_pAppHelper->CreatePicFromQRCode(source);
    }
    if (m_pPicture)
    {
        dc->DrawPicture(static_cast<int>(std::trunc(dx + zoom * m_dPosX + 0.5)),
                        static_cast<int>(std::trunc(dy + zoom * m_dPosY + 0.5)),
                        static_cast<int>(std::trunc(m_dWidth * zoom + 0.5)),
                        static_cast<int>(std::trunc(m_dHeight * zoom + 0.5)), m_dRotation, m_pPicture,
                        m_nType == HM_PT_LOGO);
        return;
    }
    dc->Polygon(q, 4);
    if (m_sCaption.IsEmpty() || HmIsNoColor(m_clTextColor))
    {
        // DrawCaption reads the member, so the replacement text is put there for the call and the
        // real caption restored right after it.
        const CHmString real = m_sCaption;
        m_sCaption = m_nType == HM_PT_QRCODE ? CHmString("QR Code") : HM_GetLoc()->LocalizeMessage(122, "Logo");
        HmRECT box{static_cast<int>(std::trunc(q[0].x + 0.5)), static_cast<int>(std::trunc(q[0].y + 0.5)),
                   static_cast<int>(std::trunc(q[2].x + 0.5)), static_cast<int>(std::trunc(q[2].y + 0.5))};
        DrawCaption(dc, box, unit, 0.0, 1.0);
        m_sCaption = real;
    }
}
