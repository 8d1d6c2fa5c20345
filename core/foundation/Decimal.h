#pragma once

// Numbers as they stand in files, and the value types of all plan geometry.
//
// Number text: every double of the sectioned files and of the "|"-joined
// record strings is written by DblSave and read by DblLoad. The text never
// depends on the user's locale: "." as the decimal point, no group
// separators, no exponents, at most 8 decimals. Numbers that the user types
// or sees are formatted elsewhere.
//
// Geometry: plan coordinates run with x to the right and y downwards, as on
// the screen ("top" is the smaller y). Angles are in degrees unless a name
// says otherwise. Points compare equal within 1e-7, rectangles exactly.
//
// Sources: DecimalNumbers.cpp (number text and rounding), DecimalGeometry.cpp
// (points and rectangles), DecimalBezier.cpp (segments and Bezier curves).

#include <cstddef>
#include <cstdint>

#include "foundation/hmString.h"

// ---- Number text in files ---------------------------------------------------

// "%.8f" without trailing zeros (and without a bare "."), or exactly six
// decimals when the 8th decimal is not 0. Never depends on the locale.
CHmString DblSave(double value);
// DblSave's text written into a buffer of kDblSaveTextSize bytes, ended by a
// zero; returns its length.
constexpr size_t kDblSaveTextSize = 400;
size_t DblSaveTo(char* buffer, double value);
CHmStringW DblSaveW(double value);

// While one lives on a thread, DblSave writes and the readers below read
// every finite number exactly: the shortest plain text that reads back to the
// same double. For texts that never leave memory (undo snapshots); files keep
// the rule above.
class CHmExactNumberTextScope
{
public:
    CHmExactNumberTextScope();
    ~CHmExactNumberTextScope();
    CHmExactNumberTextScope(const CHmExactNumberTextScope&) = delete;
    CHmExactNumberTextScope& operator=(const CHmExactNumberTextScope&) = delete;
    // True while one lives on the calling thread: work handed to other
    // threads takes the same number text by opening one of its own there.
    static bool IsActive();

private:
    bool m_bWasExact;
};

// A plain decimal number at the start of the text (anything after it is
// ignored), else what "%lf" reads (leading white space, exponents, "nan",
// "inf"), else the default.
double DblLoad(const CHmString& text, double def);
double DblLoad(const CHmStringW& text, double def);
double DblLoad(const char* text, double def); // null reads as no number

// Cursor parsers for record strings. The plain-double form skips spaces and
// tabs before and after the number; neither accepts an exponent.
bool Hm_DblTryParsePlainDouble(const char*& cursor, double& out);
bool Hm_DblTryParsePlainDouble(const wchar_t*& cursor, double& out);
bool Hm_DblTryParseInt(const char*& cursor, int& out);
bool Hm_DblTryParseInt(const wchar_t*& cursor, int& out);

// Half away from zero to 0, 2 or 3 decimals: 2.5 gives 3, -2.5 gives -3.
// The in-place forms store the result into their argument.
void DblRound(double& value);
double DblRoundx(double value);
void DblRound2(double& value);
double DblRound2x(double value);
double DblRound3x(double value);

// ---- Device (integer) points and rectangles -----------------------------------

struct HmPOINT
{
    int32_t x;
    int32_t y;
};

// right and bottom are coordinates, not sizes.
struct HmRECT
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

double HmPointDistance(const HmPOINT& a, const HmPOINT& b);
HmRECT HmRectMake(int left, int top, int right, int bottom);
void HmSetRect(HmRECT* rect, int left, int top, int right, int bottom);
void HmInflateRect(HmRECT* rect, int dx, int dy);
void HmOffsetRect(HmRECT* rect, int dx, int dy);
// Empty rectangles take part like any other.
void HmUnionRect(HmRECT* out, const HmRECT* a, const HmRECT* b);
// Stored even when empty; true when top < bottom and left < right.
bool HmIntersectRect(HmRECT* out, const HmRECT* a, const HmRECT* b);
void HmNormalizeRect(HmRECT* rect);
// All four edges inside; the rectangle is not normalised first.
bool HmPtInRect(const HmRECT* rect, int x, int y);

// Half away from zero into a 32-bit device coordinate. Values outside the
// int range saturate and a NaN gives 0, so that no plan value, however
// broken, makes the conversion undefined.
int32_t HmRoundToDevice(double value);

// ---- Plan points ---------------------------------------------------------------

class CHmDPoint
{
public:
    double x = 0.0;
    double y = 0.0;

    CHmDPoint() = default;
    CHmDPoint(double px, double py) : x(px), y(py) {}
    explicit CHmDPoint(const HmPOINT& p) : x(p.x), y(p.y) {}

    // Within 1e-7 per coordinate; != is the exact negation.
    bool operator==(const CHmDPoint& q) const;
    bool operator!=(const CHmDPoint& q) const { return !(*this == q); }

    CHmDPoint operator+(const CHmDPoint& q) const { return CHmDPoint(x + q.x, y + q.y); }
    CHmDPoint operator-(const CHmDPoint& q) const { return CHmDPoint(x - q.x, y - q.y); }
    CHmDPoint operator*(double f) const { return CHmDPoint(x * f, y * f); }
    CHmDPoint operator/(double f) const { return CHmDPoint(x / f, y / f); }
    CHmDPoint operator-() const { return CHmDPoint(-x, -y); }
    CHmDPoint& operator+=(const CHmDPoint& q) { x += q.x; y += q.y; return *this; }
    CHmDPoint& operator-=(const CHmDPoint& q) { x -= q.x; y -= q.y; return *this; }
    CHmDPoint& operator*=(double f) { x *= f; y *= f; return *this; }
    CHmDPoint& operator/=(double f) { x /= f; y /= f; return *this; }

    // Rounds into the device cache and returns its address; the pointer lives
    // as long as the point. The cache is overwritten at every conversion.
    operator HmPOINT*() const;

    void Set(double px, double py) { x = px; y = py; }
    void Set(const HmPOINT* p) { x = p->x; y = p->y; }
    void Offset(double dx, double dy) { x += dx; y += dy; }
    void Scale(double sx, double sy) { x *= sx; y *= sy; }
    void Zero() { x = 0.0; y = 0.0; }
    bool IsZero() const;
    // About the origin; with y pointing down a positive angle turns clockwise
    // on the screen.
    void Rotate(double degrees);
    double Distance(const CHmDPoint& q) const;
    double Distance2(const CHmDPoint& q) const;
    double Length() const;
    double LengthSquared() const { return x * x + y * y; }
    void Negate() { x = -x; y = -y; }
    // Leaves vectors not longer than 1e-5 unchanged.
    void Normalize();
    double DotProduct(const CHmDPoint& q) const { return x * q.x + y * q.y; }
    double CrossProduct(const CHmDPoint& q) const { return x * q.y - y * q.x; }
    // Direction in [0, 360): 0 is up (negative y), 90 is +x, 180 down, 270 -x.
    double Angle() const;

protected:
    mutable HmPOINT m_Device{0, 0};
};

class CHm3DPoint : public CHmDPoint
{
public:
    double z = 0.0;

    CHm3DPoint() = default;
    CHm3DPoint(double px, double py, double pz) : CHmDPoint(px, py), z(pz) {}

    // Copies x and y only: z and the device cache keep their values.
    CHm3DPoint& operator=(const CHmDPoint& p) { x = p.x; y = p.y; return *this; }

    CHm3DPoint operator+(const CHm3DPoint& q) const { return CHm3DPoint(x + q.x, y + q.y, z + q.z); }
    CHm3DPoint operator-(const CHm3DPoint& q) const { return CHm3DPoint(x - q.x, y - q.y, z - q.z); }
    CHm3DPoint operator*(double f) const { return CHm3DPoint(x * f, y * f, z * f); }
    CHm3DPoint operator/(double f) const { return CHm3DPoint(x / f, y / f, z / f); }
    CHm3DPoint& operator*=(double f) { x *= f; y *= f; z *= f; return *this; }
    CHm3DPoint& operator/=(double f) { x /= f; y /= f; z /= f; return *this; }

    void Offset3D(double dx, double dy, double dz) { x += dx; y += dy; z += dz; }
    void Scale3D(double sx, double sy, double sz) { x *= sx; y *= sy; z *= sz; }
    void Zero() { x = 0.0; y = 0.0; z = 0.0; }
};

// ---- Plan rectangles -------------------------------------------------------------

// Need not be normalised; operations that need it say so.
class CHmDRect
{
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    CHmDRect() = default;
    CHmDRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}

    // Exact, unlike points.
    bool operator==(const CHmDRect& o) const
    { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
    bool operator!=(const CHmDRect& o) const { return !(*this == o); }

    CHmDRect operator+(const CHmDPoint& p) const { return CHmDRect(left + p.x, top + p.y, right + p.x, bottom + p.y); }
    CHmDRect operator-(const CHmDPoint& p) const { return CHmDRect(left - p.x, top - p.y, right - p.x, bottom - p.y); }
    CHmDRect operator*(double f) const { return CHmDRect(left * f, top * f, right * f, bottom * f); }
    CHmDRect operator/(double f) const { return CHmDRect(left / f, top / f, right / f, bottom / f); }

    // Rounds all four coordinates into the device cache and returns its address.
    operator HmRECT const*() const;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    // 1 for a degenerate rectangle, else (r - l) / (b - t), signed.
    double Aspect() const;
    CHmDPoint TopLeft() const { return CHmDPoint(left, top); }
    CHmDPoint TopRight() const { return CHmDPoint(right, top); }
    CHmDPoint BottomLeft() const { return CHmDPoint(left, bottom); }
    CHmDPoint BottomRight() const { return CHmDPoint(right, bottom); }
    CHmDPoint CenterPoint() const;

    void SetRect(double l, double t, double r, double b) { left = l; top = t; right = r; bottom = b; }
    void OffsetRect(double dx, double dy);
    void ScaleRect(double sx, double sy);
    void InflateRect(double dl, double dt, double dr, double db);
    void InflateRect(double dx, double dy);
    // Stored even when empty; true when left < right and top < bottom.
    bool IntersectRect(const CHmDRect& a, const CHmDRect& b);
    // Empty or zero rectangles are not skipped.
    void UnionRect(const CHmDRect& a, const CHmDRect& b);
    void UnionRect(const CHmDRect& a, const CHmDPoint& p);
    // Signed test of each coordinate against 1e-7: a rectangle wholly at
    // negative coordinates counts as zero too.
    bool IsZero() const;
    // Signed: an inverted rectangle is empty.
    bool IsRectEmpty() const;
    void NormalizeRect();
    // Normalises this rectangle in place first; all four edges are inside.
    bool PtInRect(const HmPOINT* p);
    bool PtInRect(const CHmDPoint& p);
    bool PtInRect(double px, double py);

protected:
    mutable HmRECT m_Device{0, 0, 0, 0};
};

// A trapezoid with vertical sides at x = left and x = right, a horizontal top
// edge and a straight bottom edge from (left, bottomLeft) to (right,
// bottomRight). The tag is inherited by every piece cut from it.
class CHmDTriRect
{
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottomLeft = 0.0;
    double bottomRight = 0.0;
    int32_t tag = 0;

    CHmDTriRect() = default;
    CHmDTriRect(double l, double t, double r, double bl, double br, int32_t tg = 0)
        : left(l), top(t), right(r), bottomLeft(bl), bottomRight(br), tag(tg) {}

    double Width() const { return right - left; }
    double Height() const;
    CHmDRect Bounds() const;
    CHmDPoint TopLeft() const { return CHmDPoint(left, top); }
    CHmDPoint BottomLeft() const { return CHmDPoint(left, bottomLeft); }
    CHmDPoint BottomRight() const { return CHmDPoint(right, bottomRight); }

    void OffsetRect(double dx, double dy);
    void InflateRect(double dl, double dt, double dr, double db);
    void InflateRect(double dx, double dy);
    bool IntersectRect(const CHmDTriRect& a, const CHmDTriRect& b);
    bool IntersectRect(const CHmDTriRect& a, const CHmDRect& b);
    bool IsEmpty() const;
    // Cuts at the verticals x1 <= x2 into a (left of x1), b, c (right of x2).
    void XSplit(double x1, double x2, CHmDTriRect& a, CHmDTriRect& b, CHmDTriRect& c) const;
    // Removes the band y1..y2: a and b get what lies above y1 (b only when the
    // bottom edge crosses y1), c what lies below y2. Missing pieces are zero.
    void YExclude(double y1, double y2, CHmDTriRect& a, CHmDTriRect& b, CHmDTriRect& c) const;

    // The five coordinates to 0; the tag stays.
    void ZeroCoords() { left = top = right = bottomLeft = bottomRight = 0.0; }
};

// ---- Segments and cubic Bezier curves ---------------------------------------------
// A cubic segment is always start p0, first control c0, second control c1, end p1.

void lerp(CHmDPoint& out, const CHmDPoint& a, const CHmDPoint& b, double t);
void GetBezierInterpolation(CHmDPoint& out, const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                            const CHmDPoint& p1, double t);
// Tangent direction in [-90, 270): 0 along +x, 90 along +y.
double GetBezierInterpolationAngle(const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                                   const CHmDPoint& p1, double t);
// Outputs: first half's two controls, the split point, second half's two controls.
void SplitBezierCurve(CHmDPoint& firstC0, CHmDPoint& firstC1, CHmDPoint& split, CHmDPoint& secondC0,
                      CHmDPoint& secondC1, const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                      const CHmDPoint& p1, double t);
// The curve parameter whose point lies across from fraction t of the chord.
// p0 and p1 must differ.
double GetBezierParamForTAtLine(const CHmDPoint& p0, const CHmDPoint& c0, const CHmDPoint& c1,
                                const CHmDPoint& p1, double t);
// Smooth control points for the edge p0-p1 from its neighbours.
void GetBezierControlPoint(CHmDPoint& c0, CHmDPoint& c1, const CHmDPoint& prev, const CHmDPoint& p0,
                           const CHmDPoint& p1, const CHmDPoint& next, bool prevIsBezier, bool nextIsBezier);
void GetBezierControlPoint(HmPOINT& c0, HmPOINT& c1, const HmPOINT& prev, const HmPOINT& p0, const HmPOINT& p1,
                           const HmPOINT& next, bool prevIsBezier, bool nextIsBezier);
// Intersection of the lines p1-p2 and p3-p4: s along p1-p2, t along p3-p4,
// neither clamped. False for parallel lines (s and t then unwritten).
bool DblFindInter(const CHmDPoint& p1, const CHmDPoint& p2, const CHmDPoint& p3, const CHmDPoint& p4, double& s,
                  double& t);
bool DblFindInter(const HmPOINT& p1, const HmPOINT& p2, const HmPOINT& p3, const HmPOINT& p4, double& s,
                  double& t);
// Distance from p to the segment a-b; t gets the projection parameter (not
// written when a equals b).
double DblGetDistFromLine(const CHmDPoint& a, const CHmDPoint& b, const CHmDPoint& p, double& t);
// Bilinear point with corners top-left, top-right, bottom-right, bottom-left;
// u runs across, v down.
void DblGetPointInRect(CHmDPoint& out, const CHmDPoint& q0, const CHmDPoint& q1, const CHmDPoint& q2,
                       const CHmDPoint& q3, double u, double v);
