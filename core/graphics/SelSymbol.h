#pragma once

// Handles: the small symbols drawn on selected things in the plan, which the
// user drags to resize, turn or reshape them, and the pixel sizes of handles
// and hit tests for the screen in use.
//
// Handle positions are whole pixels in zoomed plan coordinates without the
// view offset (plan coordinate times zoom); the offset is added only when a
// handle is drawn.

#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"

class CHmDC;

// Toward zero into a device coordinate; NaN gives 0 and values beyond the int
// range saturate, as HmRoundToDevice does for rounding.
int HmTruncToDevice(double value);

// Pixel sizes of handles and hit distances. The values start as those of a
// 96-dpi mouse screen and are recomputed by Init from the host's logical DPI
// (never counted below 96); a touch-only screen gets larger hit areas.
class CHmHitDist
{
public:
    // Recomputes every value; called by the core at start and again when the
    // main window adapts to touch input.
    static void Init();

    static int SelSymbol() { return g_nHitSelSymbol; }
    static int WallCtlPoint() { return g_nHitWallSymbol; }
    static int ResizeMin() { return g_nHitResizeMin; }
    static int ResizeSnap() { return g_nHitResizeSnap; }
    static int WallSnap() { return g_nHitWallSnap; }

    static int g_nHitWallSymbol;            // hit size of a wall control point
    static int g_nHitResizeMin;             // travel before a drag counts
    static int g_nHitSelSymbol;             // hit radius of a handle
    static int g_nHitResizeSnap;            // a dragged coordinate snaps within this
    static int g_nHitWallSnap;              // a point snaps onto a wall within this
    static int g_nSymbolSize;               // half size of a drawn handle
    static int g_nSymbolDist;               // gap between a handle and the outline
    static int g_nSymbolRotDist;            // rotation handle's distance from the centre
    static int g_nSymbolTouchCircleRadius;  // circle around the handle chosen by a tap
};

// One handle.
class CHmSelSymbol
{
public:
    enum EShape : int
    {
        eShapeSquare = 0,
        eShapeCircle = 1,
        eShapeTriangle = 2,
        eShapeRotation = 3,  // a short line ending in a circle
    };

    // What dragging the handle does. The resize codes name the place on the
    // owner's rectangle, "top" being the edge from its corner 0 to corner 1;
    // 4, 5 and 6 also name the vertex and the two arm ends of an angle.
    enum ECode : int
    {
        eTopMiddle = 0,
        eTopRight = 1,
        eRightMiddle = 2,
        eBottomRight = 3,
        eBottomMiddle = 4,
        eBottomLeft = 5,
        eLeftMiddle = 6,
        eTopLeft = 7,
        eCentre = 8,
        eRotate = 9,           // beside the centre
        eVertex = 10,
        eRotateCorner = 20,    // 21 to 27: rotation handles placed like code - 20
        eMeasureLine = 30,     // 30 to 37: placed like code - 30, on the outline
    };

    // The element class the handle belongs to.
    enum EKind : int
    {
        eKindNone = 0,
        eKindObject = 1,
        eKindPlanVertex = 3,
        eKindCurveControl = 4,   // control point of a curved wall
        eKindHoleHandle = 5,     // handle of a rectangular floor opening
        eKindHoleVertex = 6,     // vertex of a polygon floor opening
    };

    // Cursor shapes the handles ask for (values of EHmMouseCursor).
    enum : int
    {
        eCursorNone = 0,
        eCursorMove = 4,
        eCursorSizeVertical = 5,
        eCursorSizeHorizontal = 6,
        eCursorSizeRising = 7,    // "/"
        eCursorSizeFalling = 8,   // "\"
        eCursorCross = 10,
        eCursorRotate = 14,
    };

    explicit CHmSelSymbol(const HmPOINT* position);
    // Replaces only the position.
    CHmSelSymbol& operator=(const HmPOINT& position);

    void DrawToHdc(CHmDC* dc, double dx, double dy, bool touch) const;
    // One handle shape centred on (x, y), black outline, filled in colour.
    static void DrawSymbolToHdc(CHmDC* dc, double x, double y, unsigned colour, EShape shape);
    static void DrawTouchCircle(CHmDC* dc, double x, double y);
    // The box of the circle handle centred on (x, y).
    static HmRECT CircleBox(double x, double y);
    // The square handle's box; and square handles of one colour in these
    // boxes, one after another, as DrawSymbolToHdc draws each.
    static HmRECT SquareBox(double x, double y);
    static void DrawSquares(CHmDC* dc, const HmRECT* boxes, int count, unsigned colour);
    // Whether DrawSymbolToHdc draws the shape as a square.
    static bool IsSquare(int shape);

    // The handle's square widened by its hit radius; disabled handles hit too.
    bool PtInSymbol(double x, double y) const;
    double GetDistanceSq(double x, double y) const;
    EHmMouseCursor GetCursorShape() const;

    HmPOINT m_Pos;
    int m_nOwner = -1;          // object, vertex, opening or wall index
    int m_nSubIndex = -1;       // vertex of a polyline or polygon opening; 1, 2: control points of a wall
    double m_dAngle = 0.0;      // owner's rotation in degrees; turns the resize cursors
    int m_nCode = eTopMiddle;
    bool m_bDisabled = false;   // drawn grey, no cursor
    unsigned m_nColor = 0xFFFFFF;
    int m_nHitRadius;           // added to the half size for hit tests
    int m_nShape = eShapeSquare;
    int m_nKind = eKindNone;
};
