// Points at fractions of an object's screen quad, used by every drawn
// library symbol, and the library caption of an object.

#include "objects/Parts.h"

#include "foundation/CoreState.h"

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The negated first test also catches
// NaN, which ends as -1000000000 instead of reaching an undefined cast.
int RoundHalfAway(double v)
{
    // Points far beyond any screen (degenerate objects, fractions far outside
    // the quad) are held inside the int range instead of overflowing.
    if (!(v > -1e9))
        v = -1e9;
    else if (v > 1e9)
        v = 1e9;
    // The cast cuts toward zero, so the half is added with the sign of the value.
    if (v > 0.0)
        return static_cast<int>(v + 0.5);
    if (v < 0.0)
        return static_cast<int>(v - 0.5);
    return 0;
}

// One coordinate of the weighted form. The products of a numerator and a
// left-edge coordinate are taken in integers, as the symbols were laid out.
double Weighted(int q0, int q1, int q2, int q3, int a, int b, int c, int d)
{
    // a / b is the weight of corners 0 and 3, and (b - a) / b that of corners 1 and 2, so a = b
    // lands on the left edge.
    const double top = static_cast<double>(static_cast<long long>(a) * q0) + static_cast<double>(b - a) * q1;
    const double bottom = static_cast<double>(static_cast<long long>(a) * q3) + static_cast<double>(b - a) * q2;
    // c / d is the weight of the top edge. On a quad from (0, 0) to (100, 50), a = 3, b = 4, c =
    // 1, d = 2 gives x = (100 + 100) / 8 = 25 and y = (0 + 200) / 8 = 25.
    return (top * c + bottom * (d - c)) / (static_cast<double>(b) * d);
}

// Here u and v grow away from corner 0, the opposite sense to the weights of Weighted, and the
// result stays unrounded.
CHmDPoint Bilinear(const HmPOINT* q, double u, double v)
{
    CHmDPoint r;
    r.Set((q[0].x * (1.0 - u) + q[1].x * u) * (1.0 - v) + (q[3].x * (1.0 - u) + q[2].x * u) * v,
          (q[0].y * (1.0 - u) + q[1].y * u) * (1.0 - v) + (q[3].y * (1.0 - u) + q[2].y * u) * v);
    return r;
}

CHmDPoint Bilinear(const CHmDPoint* q, double u, double v)
{
    CHmDPoint r;
    DblGetPointInRect(r, q[0], q[1], q[2], q[3], u, v);
    return r;
}

HmPOINT Rounded(const CHmDPoint& p)
{
    return HmPOINT{RoundHalfAway(p.x), RoundHalfAway(p.y)};
}

// (left, top), (left, bottom), (right, bottom), (right, top).
template <class Quad>
void SubRectCorners(HmPOINT* out4, const Quad* quad, double left, double right, double top, double bottom)
{
    // Each corner is written before the next one is read from the quad, so out4 must not overlap
    // the quad's own array.
    out4[0] = Rounded(Bilinear(quad, left, top));
    out4[1] = Rounded(Bilinear(quad, left, bottom));
    out4[2] = Rounded(Bilinear(quad, right, bottom));
    out4[3] = Rounded(Bilinear(quad, right, top));
}

constexpr uint32_t kNamedPageOnly = 0x40000000u;

} // namespace

void CHmPart::GetPointInRect(HmPOINT* out, const HmPOINT* quad, int a, int b, int c, int d)
{
    // A zero denominator becomes 1, because Weighted divides by b * d.
    if (b == 0)
        b = 1;
    if (d == 0)
        d = 1;
    out->x = RoundHalfAway(Weighted(quad[0].x, quad[1].x, quad[2].x, quad[3].x, a, b, c, d));
    out->y = RoundHalfAway(Weighted(quad[0].y, quad[1].y, quad[2].y, quad[3].y, a, b, c, d));
}

void CHmPart::GetPointInRectL(HmPOINT* out, const HmPOINT* quad, int a, int b, int c, int d)
{
    // Turns fractions counted from corner 0 into the weights GetPointInRect expects: 1/4 across
    // goes in as 3/4.
    GetPointInRect(out, quad, b - a, b, d - c, d);
}

void CHmPart::GetPointInRectLM(HmPOINT* out, HmPOINT* outMirror, const HmPOINT* quad, int a, int b, int c, int d)
{
    GetPointInRect(out, quad, b - a, b, d - c, d);
    // Passing a unturned puts the mirror point at 1 - a / b across, at the same height.
    GetPointInRect(outMirror, quad, a, b, d - c, d);
}

void CHmPart::GetPointInRectLMX(HmPOINT* out, HmPOINT* outMirror, const HmPOINT* quad, int a, int b, int c, int d)
{
    GetPointInRect(out, quad, b - a, b, d - c, d);
    // Here c stays unturned instead, so the mirror point lies at 1 - c / d down.
    GetPointInRect(outMirror, quad, b - a, b, c, d);
}

// a and b are left and right over c; d and e are top and bottom over f. The corner order is that
// of SubRectCorners.
void CHmPart::GetPointInRectLRc(HmPOINT* out4, const HmPOINT* quad, int a, int b, int c, int d, int e, int f)
{
    GetPointInRectL(&out4[0], quad, a, c, d, f);
    GetPointInRectL(&out4[1], quad, a, c, e, f);
    GetPointInRectL(&out4[2], quad, b, c, e, f);
    GetPointInRectL(&out4[3], quad, b, c, d, f);
}

void CHmPart::GetPointInRectLRcM(HmPOINT* out4, HmPOINT* outMirror4, const HmPOINT* quad, int a, int b, int c,
                                 int d, int e, int f)
{
    // Images keep the index of their source, so outMirror4[0] is the image of the left top corner
    // and lies on the right side of the mirrored rectangle.
    GetPointInRectLM(&out4[0], &outMirror4[0], quad, a, c, d, f);
    GetPointInRectLM(&out4[1], &outMirror4[1], quad, a, c, e, f);
    GetPointInRectLM(&out4[2], &outMirror4[2], quad, b, c, e, f);
    GetPointInRectLM(&out4[3], &outMirror4[3], quad, b, c, d, f);
}

void CHmPart::GetPointInRectL(HmPOINT* out, const HmPOINT* quad, double u, double v)
{
    *out = Rounded(Bilinear(quad, u, v));
}

void CHmPart::GetPointInRectL(CHmDPoint* out, const HmPOINT* quad, double u, double v)
{
    const CHmDPoint p = Bilinear(quad, u, v);
    out->Set(p.x, p.y);
}

void CHmPart::GetPointInRectL(HmPOINT* out, const CHmDPoint* quad, double u, double v)
{
    *out = Rounded(Bilinear(quad, u, v));
}

void CHmPart::GetPointInRectL(CHmDPoint* out, const CHmDPoint* quad, double u, double v)
{
    // The point is complete before out is written, so out may be a corner of the quad itself.
    const CHmDPoint p = Bilinear(quad, u, v);
    out->Set(p.x, p.y);
}

void CHmPart::GetPointInRectLM(HmPOINT* out, HmPOINT* outMirror, const CHmDPoint* quad, double u, double v)
{
    *out = Rounded(Bilinear(quad, u, v));
    *outMirror = Rounded(Bilinear(quad, 1.0 - u, v));
}

void CHmPart::GetPointInRectLRc(HmPOINT* out4, const HmPOINT* quad, double left, double right, double top,
                                double bottom)
{
    SubRectCorners(out4, quad, left, right, top, bottom);
}

void CHmPart::GetPointInRectLRc(HmPOINT* out4, const CHmDPoint* quad, double left, double right, double top,
                                double bottom)
{
    SubRectCorners(out4, quad, left, right, top, bottom);
}

void CHmPart::LibSetCaption()
{
    // The mask is compared whole, so a mask with further bits set still gets a caption.
    if (m_nLibObjID == 0 || m_nLibraryMask == kNamedPageOnly)
        return;
    const CHmString name = HM_GetCoreState()->GetLibObjName(m_nLibObjID);
    // An empty name leaves the present caption in place.
    if (!name.IsEmpty())
        m_sCaption = name;
}
