#pragma once

// The vocabulary the built-in plan symbols and elevations are written in:
// every element is placed at exact fractions of an object's screen quad
// (across from edge 0-3, down from edge 0-1), so a recipe reads like the
// drawing it makes. Fractions are integer numerators and denominators,
// evaluated by CHmPart's integer point routine so that the pixels match the
// routine the rest of the program places handles and frames with.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "foundation/Decimal.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"
#include "objects/Parts.h"

namespace hm_libsym
{
struct Fr
{
    int n;
    int d;
    constexpr Fr(int v) : n(v), d(1) {}
    constexpr Fr(int a, int b) : n(a), d(b) {}
};

struct FP
{
    Fr u;
    Fr v;
};

constexpr FP K0{0, 0};
constexpr FP K1{1, 0};
constexpr FP K2{1, 1};
constexpr FP K3{0, 1};

// Truncation toward zero of a computed pixel value. Sizes of degenerate
// objects (a width of nearly nothing against a large depth) can ask for
// values no int holds; they are held to a range no screen reaches.
inline int Trunc(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -1e8, 1e8)));
}

// Denominators of zero do not occur in the recipes; the sizes that feed some
// of them (object widths truncated to integers) can be zero, so they become 1.
inline Fr Safe(Fr f)
{
    return f.d == 0 ? Fr(f.n, 1) : f;
}

class CHmSymbolPainter
{
public:
    CHmSymbolPainter(CHmDC* dc, const HmPOINT* quad, const CHmDPoint* quadD, CHmPart* part, bool coloured,
                     double zoom)
        : m_pDC(dc), m_Q(quad), m_QD(quadD), m_pPart(part), m_bColoured(coloured), m_dZoom(zoom)
    {
    }

    CHmDC* m_pDC;
    const HmPOINT* m_Q;
    const CHmDPoint* m_QD; // may be null (elevations)
    CHmPart* m_pPart;
    bool m_bColoured;
    double m_dZoom;
    int m_nFlags = 0; // the object drawing flags of the call

    HmPOINT P(Fr u, Fr v) const
    {
        u = Safe(u);
        v = Safe(v);
        HmPOINT out;
        // Fractions built from object sizes can carry numerators whose
        // products with pixel coordinates leave the int range; those points
        // are placed by the double form.
        constexpr int kExact = 1 << 16;
        if (std::abs(u.n) > kExact || std::abs(u.d) > kExact || std::abs(v.n) > kExact || std::abs(v.d) > kExact)
        {
            const double fu = static_cast<double>(u.n) / u.d, fv = static_cast<double>(v.n) / v.d;
            CHmPart::GetPointInRectL(&out, m_Q, Hold(fu), Hold(fv));
            return out;
        }
        CHmPart::GetPointInRectL(&out, m_Q, u.n, u.d, v.n, v.d);
        return out;
    }
    HmPOINT P(const FP& p) const { return P(p.u, p.v); }
    // Fractions far outside the quad (from degenerate object sizes) are held
    // where the pixel result still fits an int.
    static double Hold(double f) { return std::isfinite(f) ? std::clamp(f, -1e4, 1e4) : 0.0; }
    HmPOINT PD(double u, double v) const
    {
        HmPOINT out;
        CHmPart::GetPointInRectL(&out, m_Q, Hold(u), Hold(v));
        return out;
    }
    // On the double quad (plan symbols only).
    HmPOINT PQ(double u, double v) const
    {
        HmPOINT out;
        u = Hold(u);
        v = Hold(v);
        if (m_QD)
            CHmPart::GetPointInRectL(&out, m_QD, u, v);
        else
            CHmPart::GetPointInRectL(&out, m_Q, u, v);
        return out;
    }

    static constexpr int kMaxPoints = 40;
    // The device points of at most kMaxPoints fractions.
    int Points(HmPOINT* buf, std::initializer_list<FP> pts) const
    {
        int n = 0;
        for (const FP& p : pts)
            if (n < kMaxPoints)
                buf[n++] = P(p);
        return n;
    }
    void Poly(std::initializer_list<FP> pts) const
    {
        HmPOINT buf[kMaxPoints];
        const int n = Points(buf, pts);
        m_pDC->Polygon(buf, n);
    }
    void PolyLine(std::initializer_list<FP> pts) const
    {
        HmPOINT buf[kMaxPoints];
        const int n = Points(buf, pts);
        m_pDC->Polyline(buf, n);
    }
    // MoveTo / LineTo form of a polyline.
    void MovePolyLine(std::initializer_list<FP> pts) const
    {
        bool first = true;
        for (const FP& p : pts)
        {
            if (first)
                m_pDC->MoveTo(P(p));
            else
                m_pDC->LineTo(P(p));
            first = false;
        }
    }
    void Outline() const
    {
        HmPOINT q[4] = {m_Q[0], m_Q[1], m_Q[2], m_Q[3]};
        m_pDC->Polygon(q, 4);
    }
    void Rect(Fr x1, Fr x2, Fr y1, Fr y2) const { Poly({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}); }
    void RectD(double x1, double x2, double y1, double y2) const
    {
        HmPOINT q[4] = {PD(x1, y1), PD(x2, y1), PD(x2, y2), PD(x1, y2)};
        m_pDC->Polygon(q, 4);
    }
    // Sub-rectangle through the double sub-rectangle routine, on the double
    // quad when there is one.
    void RectLRc(double x1, double x2, double y1, double y2) const
    {
        x1 = Hold(x1);
        x2 = Hold(x2);
        y1 = Hold(y1);
        y2 = Hold(y2);
        HmPOINT q[4];
        if (m_QD)
            CHmPart::GetPointInRectLRc(q, m_QD, x1, x2, y1, y2);
        else
            CHmPart::GetPointInRectLRc(q, m_Q, x1, x2, y1, y2);
        m_pDC->Polygon(q, 4);
    }
    void Line(const FP& a, const FP& b) const { m_pDC->Line(P(a), P(b)); }
    void LineD(double u0, double v0, double u1, double v1) const { m_pDC->Line(PD(u0, v0), PD(u1, v1)); }
    void RoundRect(Fr x1, Fr x2, Fr y1, Fr y2, bool large = false) const
    {
        HmPOINT q[4] = {P(x1, y1), P(x2, y1), P(x2, y2), P(x1, y2)};
        GMDrawRoundRect(*m_pDC, q, large);
    }
    void RoundRectD(double x1, double x2, double y1, double y2, bool large = false) const
    {
        HmPOINT q[4] = {PD(x1, y1), PD(x2, y1), PD(x2, y2), PD(x1, y2)};
        GMDrawRoundRect(*m_pDC, q, large);
    }
    void EllipseR(Fr x1, Fr x2, Fr y1, Fr y2) const
    {
        HmPOINT q[4] = {P(x1, y1), P(x2, y1), P(x2, y2), P(x1, y2)};
        GMDrawEllipse(*m_pDC, q);
    }
    void EllipseQ(const FP& a, const FP& b, const FP& c, const FP& d) const
    {
        HmPOINT q[4] = {P(a), P(b), P(c), P(d)};
        GMDrawEllipse(*m_pDC, q);
    }
    void EllipseD(double x1, double x2, double y1, double y2) const
    {
        HmPOINT q[4] = {PD(x1, y1), PD(x2, y1), PD(x2, y2), PD(x1, y2)};
        GMDrawEllipse(*m_pDC, q);
    }
    void WholeEllipse() const
    {
        HmPOINT q[4] = {m_Q[0], m_Q[1], m_Q[2], m_Q[3]};
        GMDrawEllipse(*m_pDC, q);
    }
    void WholeRoundRect(bool large = false) const
    {
        HmPOINT q[4] = {m_Q[0], m_Q[1], m_Q[2], m_Q[3]};
        GMDrawRoundRect(*m_pDC, q, large);
    }
    // An axis-aligned circle of `length` project units (pixels when zoom is 1).
    void Circle(const FP& at, double length, bool plus1 = false) const { CirclePx(at, Trunc(m_dZoom * length), plus1); }
    void CirclePx(const FP& at, int r, bool plus1 = false) const
    {
        const HmPOINT c = P(at);
        const int e = plus1 ? 1 : 0;
        m_pDC->Ellipse(c.x - r, c.y - r, c.x + r + e, c.y + r + e);
    }
    void Dot(const FP& at) const
    {
        const HmPOINT c = P(at);
        m_pDC->Ellipse(c.x - 1, c.y - 1, c.x + 2, c.y + 2);
    }
    void Bezier(std::initializer_list<FP> pts) const
    {
        HmPOINT buf[kMaxPoints];
        const int n = Points(buf, pts);
        m_pDC->PolyBezier(buf, n);
    }
    void BezierTo(std::initializer_list<FP> pts) const
    {
        HmPOINT buf[kMaxPoints];
        const int n = Points(buf, pts);
        m_pDC->PolyBezierTo(buf, n);
    }
    void MoveTo(const FP& p) const { m_pDC->MoveTo(P(p)); }
    void LineTo(const FP& p) const { m_pDC->LineTo(P(p)); }
    void BeginPath() const { m_pDC->BeginPath(); }
    void EndFill() const
    {
        m_pDC->EndPath();
        m_pDC->StrokeAndFillPath();
    }

    // Front-coloured elements: a solid front-colour brush while the coloured
    // flag is set; otherwise the current brush and nothing on the stack.
    void FrontOn() const
    {
        if (m_bColoured)
            m_pDC->SelectBrush(0, m_pPart->GetFrontColor());
    }
    void FrontOff() const
    {
        if (m_bColoured)
            m_pDC->SelectOldBrush();
    }
    void FrontStrip(Fr y1, Fr y2) const
    {
        FrontOn();
        Rect(0, 1, y1, y2);
        FrontOff();
    }
    void BrushOn(unsigned colour, unsigned char alpha = 255) const { m_pDC->SelectBrush(0, colour, 0, alpha); }
    void HollowOn() const { m_pDC->SelectBrush(1, 0); }
    void BrushOff() const { m_pDC->SelectOldBrush(); }
    void PenOn(unsigned style, int width, unsigned colour, unsigned char alpha = 255) const
    {
        m_pDC->SelectPen(style, width, colour, alpha);
    }
    void PenOff() const { m_pDC->SelectOldPen(); }
    bool LineColourOn() const { return !HmIsNoColor(m_pPart->m_clLineColor); }
    unsigned LineColour() const { return m_pPart->m_clLineColor; }
};

// The per-family recipe sets; each answers false for ids it does not draw.
bool DrawOpeningSymbol(CHmSymbolPainter& s, int libId, int unit);
bool DrawSeatingSymbol(CHmSymbolPainter& s, int libId);
bool DrawKitchenBathSymbol(CHmSymbolPainter& s, int libId);
bool DrawFurnitureSymbol(CHmSymbolPainter& s, int libId, int dx, int dy, int flags);
bool DrawFigureSymbol(CHmSymbolPainter& s, int libId);

// The elliptical ring of the plan and the elevations; seamOutward draws the
// seam from the inner to the outer curve.
void DrawRing(const CHmSymbolPainter& s, bool seamOutward);

// The elevation drawing codes 1 to 212 in the elevation frame; s is the
// horizontal scale in pixels per length unit.
bool DrawElevationCode(CHmSymbolPainter& p, int code, double s, bool verticalIsHeight);
} // namespace hm_libsym
