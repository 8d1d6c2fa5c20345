// Dragging a handle is how users resize, turn and reshape objects on the
// plan, and each kind of handle has its own rule. The cases here drag one
// handle of one object by a given travel at a given zoom and check the size,
// position and turn that result: corners and sides with and without kept
// proportions, turning with Shift, magnetic angles and wall-snapped steps,
// line ends, polyline vertices, angle points and measure lines. Beside them:
// how the holder picks the handle under the pointer, and that a drag never
// writes inf or NaN into an object when a size, a zoom or a length is zero.

#include "PartTestSupport.h"

#include "objects/PartSel.h"
#include "support/RecordingDC.h"

#include <cmath>
#include <string>

namespace
{
using vellomar_part_test::MakePart;
using vellomar_part_test::NoOpenProjectTest;

// Plays scripted drags against CHmPartSelection without a real mouse. A Drag holds a selection
// with one handle, marks it as picked and starts the drag; each call of To then passes a pointer
// position to MouseMovePart, which changes the object. Pointer positions are pixels and object
// geometry is in plan units, so a travel of 20 pixels at zoom 2 means 10 units, with y growing
// downward. The selection remembers the object as the first move found it, so a Drag serves one
// object and one gesture.
constexpr unsigned kShift = 1;
constexpr unsigned kAlt = 4;
constexpr double kPi = 3.141592653589793;

// The cases pass 0 for an ordinary pointer and 1 for touch, which picks a handle on the press
// itself and turns objects by finger travel.
EHmEventSource Source(int s)
{
    return static_cast<EHmEventSource>(s);
}

// A selection with one handle of object 0, dragged from `from`.
class Drag
{
public:
    // The place of the handle and the place where the pointer went down are separate arguments,
    // because they may differ: resizing counts the travel from the press, while a touch turn adds
    // that travel to the handle's own place.
    Drag(int code, double angle, HmPOINT handle, CHmDPoint from, int subIndex = -1)
        : m_nCode(code), m_dAngle(angle)
    {
        CHmSelSymbol& s = m_Sel.m_Symbols.emplace_back(&handle);
        s.m_nCode = code;
        s.m_dAngle = angle;
        s.m_nOwner = 0;
        s.m_nSubIndex = subIndex;
        m_Sel.SetMovingSymbol(0);
        m_Sel.StartResizing(from.x, from.y);
    }
    // Takes the pointer's absolute position, not a step since the last call. The answer is passed
    // on unchanged; true does not prove that the size changed, as the label case shows.
    bool To(CHmPart& part, double x, double y, double zoom, unsigned flags = 0, int source = 0)
    {
        return m_Sel.MouseMovePart(m_nCode, m_dAngle, &part, x, y, zoom, flags, Source(source));
    }

    CHmPartSelection m_Sel;

private:
    int m_nCode;
    double m_dAngle;
};

// The pointer at a direction (degrees, from +x toward +y) and distance from a plan point, in pixels.
CHmDPoint Around(const CHmDPoint& centre, double zoom, double degrees, double radius)
{
    const double r = degrees * kPi / 180.0;
    // Only the centre is scaled by the zoom, as the radius is already in pixels. With centre (150,
    // 125), zoom 2, 0 degrees and radius 80 the pointer is at (380, 250).
    return CHmDPoint(centre.x * zoom + radius * std::cos(r), centre.y * zoom + radius * std::sin(r));
}

// The centre of the bounding box is also the centre of the turned rectangle, so it can be compared
// before and after a turn, when the stored position itself has moved.
CHmDPoint BoxCentre(const CHmPart& part)
{
    CHmDRect box;
    part.GetBoundingRect(box, 1.0);
    return box.CenterPoint();
}

void ExpectFinite(const CHmPart& p)
{
    for (double v : {p.m_dPosX, p.m_dPosY, p.m_dWidth, p.m_dHeight, p.m_dRotation, p.m_dZHeight})
        EXPECT_TRUE(std::isfinite(v));
}

class PartSelectionTest : public NoOpenProjectTest
{
};
} // namespace

// ---- Picking -----------------------------------------------------------------------------

TEST_F(PartSelectionTest, OfTwoHandlesAtOnePlaceTheLaterIsPicked)
{
    CHmPartSelection sel;
    const HmPOINT p{50, 50};
    sel.m_Symbols.emplace_back(&p).m_nCode = 8;
    sel.m_Symbols.emplace_back(&p).m_nCode = 2;
    // The pointer is equally far from both handles, so the tie goes to the one added last. The
    // returned number follows the picked handle: 6 for code 2 here, 0 when nothing is hit.
    EXPECT_EQ(static_cast<int>(sel.IsOverSymbol(51, 49)), 6);
    EXPECT_EQ(sel.GetResizingSymbolIdx(), 1);

    // A nearer handle wins over a later one.
    const HmPOINT q{53, 50};
    sel.m_Symbols.emplace_back(&q).m_nCode = 4;
    // The pointer lies on the handles at (50, 50) and 3 pixels from the newest one, so distance
    // outranks the order of adding. The later move to (60, 50) is 7 pixels from the nearest handle
    // and must clear this pick.
    sel.IsOverSymbol(50, 50);
    EXPECT_EQ(sel.GetResizingSymbolIdx(), 1);
    sel.IsOverSymbol(60, 50);
    EXPECT_EQ(sel.m_nMovingSymbol, -1);
    EXPECT_EQ(static_cast<int>(sel.IsOverSymbol(60, 50)), 0);
}

TEST_F(PartSelectionTest, AHandleAHundredPixelsAwayIsNeverPicked)
{
    CHmPartSelection sel;
    const HmPOINT p{0, 0};
    // A hit radius of 500 would accept both positions below, so only the fixed limit can refuse
    // the second. The limit is exclusive: 99 pixels hits, 100 does not.
    sel.m_Symbols.emplace_back(&p).m_nHitRadius = 500;
    sel.IsOverSymbol(99, 0);
    EXPECT_EQ(sel.m_nMovingSymbol, 0);
    sel.IsOverSymbol(100, 0);
    EXPECT_EQ(sel.m_nMovingSymbol, -1);
}

TEST_F(PartSelectionTest, WhileResizingTheDraggedHandleStaysPicked)
{
    CHmPartSelection sel;
    const HmPOINT a{0, 0}, b{40, 0};
    sel.m_Symbols.emplace_back(&a).m_nCode = 8;
    sel.m_Symbols.emplace_back(&b).m_nCode = 0;
    EXPECT_TRUE(sel.TestStartResizing(1, 1, Source(1)));  // a tap picks first
    sel.StartResizing(1, 1);
    EXPECT_TRUE(sel.m_bFirstMovePending);
    // The pointer now lies exactly on the second handle, yet the answer still belongs to the
    // first. Without this hold, a drag passing over another handle would switch rules halfway.
    EXPECT_EQ(static_cast<int>(sel.IsOverSymbol(40, 0)), 4);
    EXPECT_EQ(sel.GetResizingPartNo(), -1);
    EXPECT_EQ(sel.GetResizingSymbolPos(), CHmDPoint(0, 0));
    sel.EndResizing();
    // Ending the drag releases the pick, so the same position that was ignored before now selects
    // the second handle.
    sel.IsOverSymbol(40, 0);
    EXPECT_EQ(sel.GetResizingSymbolIdx(), 1);
    EXPECT_FALSE(sel.TestStartResizing(200, 0, Source(0)));
}

TEST_F(PartSelectionTest, AStaleHandleIndexIsForgotten)
{
    CHmPartSelection sel;
    const HmPOINT p{5, 5};
    sel.m_Symbols.emplace_back(&p);
    sel.m_Symbols.emplace_back(&p);
    sel.SetMovingSymbol(1);
    sel.m_Symbols.pop_back();  // the handles were rebuilt with fewer entries
    // Index 1 no longer exists in a list of one. The getter does more than report -1: it also
    // resets the stored index, which the next line checks.
    EXPECT_EQ(sel.GetResizingSymbolIdx(), -1);
    EXPECT_EQ(sel.m_nMovingSymbol, -1);
    EXPECT_EQ(sel.GetResizingSymbol(), nullptr);
    EXPECT_EQ(sel.SafeGetSymbol(-1), nullptr);

    sel.m_nTouchSymbol = 0;
    sel.m_nOwnerCount = 3;
    sel.StartResizing(0, 0);
    sel.Clear();
    EXPECT_TRUE(sel.m_Symbols.empty());
    EXPECT_FALSE(sel.IsResizing());
    EXPECT_FALSE(sel.m_bFirstMovePending);
    EXPECT_EQ(sel.m_nTouchSymbol, -1);
    EXPECT_EQ(sel.m_nOwnerCount, 0);
}

// ---- Drawing -----------------------------------------------------------------------------

TEST_F(PartSelectionTest, DrawingHandlesLeavesTheContextAsItWas)
{
    CHmPartSelection sel;
    const HmPOINT a{10, 10}, b{30, 10};
    sel.m_Symbols.emplace_back(&a).m_nShape = CHmSelSymbol::eShapeCircle;
    CHmSelSymbol& rot = sel.m_Symbols.emplace_back(&b);
    rot.m_nCode = CHmSelSymbol::eRotate;
    rot.m_nShape = CHmSelSymbol::eShapeRotation;
    sel.m_nTouchSymbol = 0;

    CHmRecordingDC dc;
    dc.SelectPen(2, 3, 0x102030);
    dc.SelectBrush(1, 0x405060);
    dc.m_nColorMode = CHmDC::ColorModeGray;
    // The stack sizes are taken after the caller's own pen and brush were selected, so an
    // unbalanced select or restore in DrawToHdc shows up as a difference. Clearing the recording
    // afterwards keeps these setup calls out of the compared strings.
    const auto pens = dc.PenStack().size(), brushes = dc.BrushStack().size();
    dc.Clear();
    // The offset (100, 200) is added to each handle, so the first, at (10, 10), is drawn around
    // (110, 210): its touch circle spans 102 to 118 across. The line then runs from there to the
    // rotation handle at (130, 210).
    sel.DrawToHdc(&dc, 100, 200);
    EXPECT_EQ(dc.PenStack().size(), pens);
    EXPECT_EQ(dc.BrushStack().size(), brushes);
    EXPECT_EQ(dc.PenStack().back().color, 0x102030u);
    EXPECT_EQ(dc.m_nColorMode, CHmDC::ColorModeGray);
    // Colours reach the device untouched by the grey mode: the touch circle's blue.
    EXPECT_EQ(dc.Strings({"SelectPen_int"})[0], "SelectPen_int(0,1," + std::to_string(0x3232FF) + ",255)");
    // Touch circle and handle for the first, line and circle for the rotation handle.
    EXPECT_EQ(dc.Strings({"Ellipse", "Line"}),
              (std::vector<std::string>{"Ellipse(102,202,118,218)", "Ellipse(107,207,114,214)",
                                        "Line(110,210,130,210)", "Ellipse(127,207,133,213)"}));

    dc.Clear();
    sel.StartResizing(0, 0);
    sel.DrawToHdc(&dc, 0, 0);
    EXPECT_EQ(dc.Count("Line"), 0);  // the rotation handle is left out during a drag
}

// ---- Resizing and moving ------------------------------------------------------------------

TEST_F(PartSelectionTest, DraggingAResizeHandleGivesTheSizeAndPlaceOfItsRule)
{
    struct Case
    {
        const char* what;
        int type;
        double w, h, rotation;
        int code;
        // Pixels travelled by the pointer, then the zoom that turns them into plan units.
        double tx, ty, zoom;
        unsigned flags;
        bool changed;
        // Expected width, height, x and y after the move.
        double ew, eh, ex, ey;
    };
    // The side opposite the dragged one stays put: top left by (20, 10) at zoom 2 gives width 90
    // and x 110, so the right edge remains at 200. Travel is measured along the object's own axes,
    // so at a turn of 90 moving down widens it. Shift keeps proportions, as 100 x 50 becomes 110 x
    // 55. Pulling the top down 60 units past a height of 50 is refused and answers false.
    const Case cases[] = {
        {"bottom right", HM_PT_RECTANGLE, 100, 50, 0, 3, 20, 10, 2, 0, true, 110, 55, 100, 100},
        {"top left", HM_PT_RECTANGLE, 100, 50, 0, 7, 20, 10, 2, 0, true, 90, 45, 110, 105},
        {"top", HM_PT_RECTANGLE, 100, 50, 0, 0, 5, -20, 2, 0, true, 100, 60, 100, 90},
        {"left", HM_PT_RECTANGLE, 100, 50, 0, 6, -40, 3, 2, 0, true, 120, 50, 80, 100},
        {"top right", HM_PT_RECTANGLE, 100, 50, 0, 1, 10, 10, 1, 0, true, 110, 40, 100, 110},
        {"bottom left", HM_PT_RECTANGLE, 100, 50, 0, 5, 10, 10, 1, 0, true, 90, 60, 110, 100},
        {"centre moves", HM_PT_RECTANGLE, 100, 50, 0, 8, 30, -10, 2, 0, true, 100, 50, 115, 95},
        {"right of a turned object", HM_PT_RECTANGLE, 100, 50, 90, 2, 0, 40, 2, 0, true, 120, 50, 100, 100},
        {"left of a turned object", HM_PT_RECTANGLE, 100, 50, 90, 6, 0, -40, 2, 0, true, 120, 50, 100, 80},
        {"top below the bottom", HM_PT_RECTANGLE, 100, 50, 0, 0, 0, 120, 2, 0, false, 100, 50, 100, 100},
        {"no travel", HM_PT_RECTANGLE, 100, 50, 0, 3, 0, 0, 1, 0, false, 100, 50, 100, 100},
        {"right with Shift", HM_PT_RECTANGLE, 100, 50, 0, 2, 20, 0, 2, kShift, true, 110, 55, 100, 100},
        {"bottom with Shift", HM_PT_RECTANGLE, 100, 50, 0, 4, 0, 10, 1, kShift, true, 120, 60, 100, 100},
        {"left with Shift", HM_PT_RECTANGLE, 100, 50, 0, 6, 20, 0, 1, kShift, true, 80, 40, 120, 100},
        {"top with Shift", HM_PT_RECTANGLE, 100, 50, 0, 0, 0, 10, 1, kShift, true, 80, 40, 100, 110},
        {"wide top left with Shift", HM_PT_RECTANGLE, 200, 50, 0, 7, 20, 0, 1, kShift, true, 180, 45, 120, 105},
        {"wide bottom right with Shift", HM_PT_RECTANGLE, 200, 50, 0, 3, 20, 0, 1, kShift, true, 220, 55, 100, 100},
        {"circle bottom right", HM_PT_CIRCLE, 100, 100, 0, 3, 10, 30, 1, 0, true, 130, 130, 100, 100},
        {"circle top left", HM_PT_CIRCLE, 100, 100, 0, 7, 10, 30, 1, 0, true, 70, 70, 130, 130},
        {"circle top right", HM_PT_CIRCLE, 100, 100, 0, 1, 10, 30, 1, 0, true, 110, 110, 100, 90},
        {"circle bottom left", HM_PT_CIRCLE, 100, 100, 0, 5, 10, 30, 1, 0, true, 130, 130, 70, 100},
        {"door right keeps its length", HM_PT_DOOR, 80, 3, 0, 2, 20, 0, 1, 0, true, 100, 3, 100, 100},
        {"door bottom changes nothing", HM_PT_DOOR, 80, 3, 0, 4, 0, 20, 1, 0, false, 80, 3, 100, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHmPart part = MakePart(c.type, 100, 100, c.w, c.h, c.rotation);
        // The press at (300, 300) is far from the handle at (0, 0), so these rows also show that
        // only the travel counts for resizing.
        Drag drag(c.code, c.rotation, HmPOINT{0, 0}, CHmDPoint(300, 300));
        EXPECT_EQ(drag.To(part, 300 + c.tx, 300 + c.ty, c.zoom, c.flags), c.changed);
        EXPECT_NEAR(part.m_dWidth, c.ew, 1e-9);
        EXPECT_NEAR(part.m_dHeight, c.eh, 1e-9);
        EXPECT_NEAR(part.m_dPosX, c.ex, 1e-9);
        EXPECT_NEAR(part.m_dPosY, c.ey, 1e-9);
    }
}

TEST_F(PartSelectionTest, EveryMoveStartsFromTheObjectAsTheDragFoundIt)
{
    CHmPart part = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 50);
    Drag drag(3, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
    drag.To(part, 10, 10, 1);
    // The travel (20, 30) is applied to the original 100 x 50 and gives 120 x 80. Applied to the
    // first move's 110 x 60 it would give 130 x 90, and the object would run ahead of the pointer.
    drag.To(part, 20, 30, 1);
    EXPECT_DOUBLE_EQ(part.m_dWidth, 120);
    EXPECT_DOUBLE_EQ(part.m_dHeight, 80);
    EXPECT_FALSE(drag.m_Sel.m_bFirstMovePending);
}

TEST_F(PartSelectionTest, TexturedBillboardObjectsScaleTheirHeightWithTheWidth)
{
    CHmPart part = MakePart(HM_PT_LIBRARYOBJECT, 0, 0, 100, 40);
    part.m_nLibObjID = 93;
    part.m_AppearFill.m_Material1.m_sTexture = "photo.png";
    part.m_dZHeight = 200;
    Drag drag(2, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
    // The width grows by 150 / 100, and the same factor of 1.5 takes the height in space from 200
    // to 300.
    ASSERT_TRUE(drag.To(part, 50, 0, 1));
    EXPECT_DOUBLE_EQ(part.m_dWidth, 150);
    EXPECT_DOUBLE_EQ(part.m_dZHeight, 300);
}

TEST_F(PartSelectionTest, ALabelCannotBeResizedButStillAnswersTrue)
{
    CHmPart part = MakePart(HM_PT_LABEL, 0, 0, 100, 40);
    Drag drag(3, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
    EXPECT_TRUE(drag.To(part, 50, 50, 1));
    EXPECT_DOUBLE_EQ(part.m_dWidth, 100);
}

TEST_F(PartSelectionTest, ZeroSizesZoomsAndLengthsLeaveTheObjectAsItWas)
{
    {
        SCOPED_TRACE("zero zoom");
        CHmPart part = MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50);
        Drag drag(3, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
        // Pixels are turned into plan units by dividing by the zoom, so a zoom of 0 has to be
        // refused before any size is computed.
        EXPECT_FALSE(drag.To(part, 50, 50, 0.0));
        EXPECT_DOUBLE_EQ(part.m_dWidth, 100);
    }
    {
        SCOPED_TRACE("zero width");
        CHmPart part = MakePart(HM_PT_RECTANGLE, 10, 20, 0, 50);
        Drag drag(2, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
        // Shift needs the ratio of height to width, which does not exist for a width of 0; the
        // move is refused and the width stays 0.
        EXPECT_FALSE(drag.To(part, 50, 50, 1.0, kShift));
        EXPECT_DOUBLE_EQ(part.m_dWidth, 0);
        ExpectFinite(part);
    }
    {
        SCOPED_TRACE("corner rotation handle of an object without size");
        CHmPart part = MakePart(HM_PT_RECTANGLE, 10, 20, 0, 0, 30);
        Drag drag(21, 30, HmPOINT{0, 0}, CHmDPoint(0, 0));
        // A corner handle's own direction follows from the width and height. With both at 0 there
        // is none to measure the turn against, so the old 30 degrees stay.
        EXPECT_FALSE(drag.To(part, 50, 80, 1.0));
        EXPECT_DOUBLE_EQ(part.m_dRotation, 30);
        ExpectFinite(part);
    }
    {
        SCOPED_TRACE("pointer on the pivot");
        CHmPart part = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 50, 30);
        const CHmDPoint centre = BoxCentre(part);
        Drag drag(9, 30, HmPOINT{0, 0}, centre * 2);
        // The centre is doubled because the pointer is in pixels at zoom 2. No direction runs from
        // the pivot to itself, so the turn stays at 30 although the answer is true.
        EXPECT_TRUE(drag.To(part, centre.x * 2, centre.y * 2, 2.0));
        EXPECT_DOUBLE_EQ(part.m_dRotation, 30);
    }
    {
        SCOPED_TRACE("line of no length");
        CHmPart part = MakePart(HM_PT_LINE, 0, 0, 1, 0, 0);
        Drag drag(4, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
        // Both ends coincide, so no direction can be derived; the expected result is a fixed 180
        // with length 0, not NaN.
        EXPECT_TRUE(drag.To(part, 0, 0, 1.0));
        EXPECT_DOUBLE_EQ(part.m_dRotation, 180);
        EXPECT_DOUBLE_EQ(part.m_dHeight, 0);
    }
    {
        SCOPED_TRACE("polyline vertex dragged onto its neighbours");
        CHmPart part = MakePart(HM_PT_POLYLINE, 0, 0, 100, 100);
        // Vertices are stored in thousandths of the object's rectangle, so (1000, 1000) is its far
        // corner, drawn at (100, 100) at zoom 1.
        part.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 1000)};
        Drag drag(10, 0, HmPOINT{100, 100}, CHmDPoint(100, 100), 1);
        // Both vertices now coincide and the extent is 0 in each direction. The size becomes 0.01
        // instead, which keeps the division that turns plan points back into thousandths finite.
        EXPECT_TRUE(drag.To(part, 0, 0, 1.0));
        EXPECT_DOUBLE_EQ(part.m_dWidth, 0.01);
        EXPECT_DOUBLE_EQ(part.m_dHeight, 0.01);
        for (const CHmDPoint& p : part.m_Polygon.m_Points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

// ---- Turning ------------------------------------------------------------------------------

TEST_F(PartSelectionTest, TurningFollowsThePointerWithStepsAndMagneticAngles)
{
    struct Case
    {
        const char* what;
        int code;
        double pointerDegrees;
        unsigned flags;
        double rotation;
    };
    // A 100 x 50 rectangle; the corner handle 21 points 26.57 degrees above +x at no turn.
    const double c = std::atan2(50.0, 100.0) * 180.0 / kPi;
    // Without flags the turn is rounded to 0.1 degree and drawn to a nearby right angle, so 88.6
    // becomes 90. Shift takes the nearest multiple of 45: 60 gives 45 and 70 gives 90. For a
    // corner handle its own direction is subtracted: handle 21 lies at -26.57, so a pointer at
    // 3.43 means a turn of 30. Results are kept within one full turn, hence 357.5 for -2.5.
    const Case cases[] = {
        {"centre handle", 9, 30, 0, 30},
        {"to a tenth of a degree", 9, 61.234, 0, 61.2},
        {"near 90 becomes 90", 9, 88.6, 0, 90},
        {"Alt keeps 88.6", 9, 88.6, kAlt, 88.6},
        {"near 0 becomes 0", 9, -2.5, 0, 0},
        {"Alt keeps -2.5", 9, -2.5, kAlt, 357.5},
        {"Shift gives 45", 9, 60, kShift, 45},
        {"Shift gives 90", 9, 70, kShift, 90},
        {"corner handle", 21, -c + 30, 0, 30},
        {"corner handle at no turn", 21, -c, 0, 0},
        {"bottom right corner handle", 23, c + 100, 0, 100},
        {"bottom left corner handle", 25, 180 - c + 100, 0, 100},
        {"top left corner handle", 27, -180 + c + 200, 0, 200},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.what);
        CHmPart part = MakePart(HM_PT_RECTANGLE, 100, 100, 100, 50);
        const CHmDPoint centre = BoxCentre(part);
        Drag drag(cs.code, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
        ASSERT_TRUE(drag.To(part, Around(centre, 2.0, cs.pointerDegrees, 80).x,
                            Around(centre, 2.0, cs.pointerDegrees, 80).y, 2.0, cs.flags));
        EXPECT_NEAR(part.m_dRotation, cs.rotation, 1e-9);
        // The object turns about its centre.
        const CHmDPoint after = BoxCentre(part);
        EXPECT_NEAR(after.x, centre.x, 1e-6);
        EXPECT_NEAR(after.y, centre.y, 1e-6);
    }
}

TEST_F(PartSelectionTest, ATouchDragTurnsByTheFingersTravelFromTheHandle)
{
    CHmPart part = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 50);
    const CHmDPoint centre = BoxCentre(part);  // (50, 25)
    // The handle sits 20 pixels right of the centre; the finger went down far away.
    Drag drag(9, 0, HmPOINT{70, 25}, CHmDPoint(500, 500));
    ASSERT_TRUE(drag.To(part, 480, 520, 1.0, 0, 1));  // handle now at (50, 45): straight below
    // The pointer's own position (480, 520) lies at about 49 degrees from the centre, so 90 can
    // only come from adding the travel (-20, 20) to the handle at (70, 25).
    EXPECT_NEAR(part.m_dRotation, 90, 1e-9);
    EXPECT_NEAR(BoxCentre(part).x, centre.x, 1e-6);
}

TEST_F(PartSelectionTest, ObjectsOnAWallTurnOnlyInStepsAgainstTheWall)
{
    // A door in a wall: its corner rotation handle 27; the footprint is square.
    struct Case
    {
        const char* what;
        int type;
        double turnBy;
        double rotation;
        double tracked;
    };
    // Doors turn in quarter steps and this window in half turns. It is not plain rounding: 100
    // degrees is past the middle of a half turn, yet the window stays at 0. The tracked value
    // keeps the sign of the pointer's turn, while the stored rotation runs the other way, so a
    // tracked 90 is stored as 270.
    const Case cases[] = {
        {"door by about 80 degrees", HM_PT_DOOR, 80, 270, 90},
        {"door by about -80 degrees", HM_PT_DOOR, -80, 90, -90},
        {"door by 30 degrees", HM_PT_DOOR, 30, 0, 0},
        {"window by about 170 degrees", HM_PT_WINDOW, 170, 180, 180},
        {"window by 100 degrees", HM_PT_WINDOW, 100, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHmPart part = MakePart(c.type, 100, 100, 80, 80);
        if (c.type == HM_PT_WINDOW)
            part.m_nLibObjID = 278;  // a window that may be turned
        part.m_bSnapToWall = true;
        // Index 0 names a real wall; an unattached object holds -1.
        part.m_nAttachedWall = 0;
        const CHmDPoint centre = BoxCentre(part);
        Drag drag(9, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
        // Alt is held, which switches off the magnetic angles, so the steps seen here come from
        // the wall rule alone.
        ASSERT_TRUE(drag.To(part, Around(centre, 1.0, c.turnBy, 60).x, Around(centre, 1.0, c.turnBy, 60).y, 1.0,
                            kAlt));
        EXPECT_NEAR(part.m_dRotation, c.rotation, 1e-9);
        EXPECT_NEAR(drag.m_Sel.m_dTrackedRotation, c.tracked, 1e-9);
    }
}

TEST_F(PartSelectionTest, AMeasureLineTurnsAboutTheFarEndAndTakesThePointersDistance)
{
    // 100 long, 20 deep at (100, 100): handle 31 at the top right turns about
    // the bottom right corner (200, 120).
    {
        CHmPart part = MakePart(HM_PT_MEASLINE, 100, 100, 100, 20);
        Drag drag(31, 0, HmPOINT{200, 100}, CHmDPoint(200, 100));
        // The pointer is straight above the pivot (200, 120), so the turn stays 0 and the new
        // depth is 120 - (-30) = 150. The position rises to y -30 while the pivot stays.
        ASSERT_TRUE(drag.To(part, 200, -30, 1.0));
        EXPECT_NEAR(part.m_dRotation, 0, 1e-9);
        EXPECT_NEAR(part.m_dHeight, 150, 1e-9);
        EXPECT_NEAR(part.m_dPosX, 100, 1e-9);
        EXPECT_NEAR(part.m_dPosY, -30, 1e-9);
    }
    {
        CHmPart part = MakePart(HM_PT_MEASLINE, 100, 100, 100, 20);
        Drag drag(31, 0, HmPOINT{200, 100}, CHmDPoint(200, 100));
        // In plan units the pointer is at (350, 120), level with the pivot and 150 to its right,
        // which gives a turn of 90 and a depth of 150.
        ASSERT_TRUE(drag.To(part, 2 * 350, 2 * 120, 2.0));
        EXPECT_NEAR(part.m_dRotation, 90, 1e-9);
        EXPECT_NEAR(part.m_dHeight, 150, 1e-9);
        CHmDPoint q[4];
        // Corner 2 is the bottom right one, the pivot. It is read from the rectangle because the
        // stored position of a turned object does not show directly whether the pivot held.
        part.GetRect(q, 1.0);
        EXPECT_NEAR(q[2].x, 200, 1e-9);
        EXPECT_NEAR(q[2].y, 120, 1e-9);
    }
}

// ---- Lines, polylines, angles ------------------------------------------------------------

TEST_F(PartSelectionTest, DraggingALineEndSetsItsLengthAndDirection)
{
    // A line from (100, 100) down to (100, 200): length 100, turn 0.
    struct Case
    {
        const char* what;
        int code;
        double tx, ty;
        unsigned flags;
        double length, rotation, x, y;
    };
    const double s40 = std::sin(40 * kPi / 180), c40 = std::cos(40 * kPi / 180);
    // A turn of 0 points down and a line toward +x counts back from 360, so moving the end to
    // (150, 200) gives 360 - 26.57. A sideways travel of 2 units, 4 pixels at this zoom, snaps
    // back to the start's x. With Shift the direction goes to the nearest multiple of 45, so 40
    // becomes 45; the start at (0, 195) becomes level with the end at (100, 200), which moves it
    // to (0, 200).
    const Case cases[] = {
        {"end sideways", 4, 50, 0, 0, std::hypot(50, 100), 360 - std::atan2(50, 100) * 180 / kPi, 100, 100},
        {"end snaps back onto the start's x", 4, 2, 40, 0, 140, 0, 100, 100},
        {"start moved", 0, 0, -50, 0, 150, 0, 100, 50},
        {"end at 40 degrees with Shift keeps its length", 4, -100 * s40, 100 * c40 - 100, kShift, 100, 45, 100, 100},
        {"start nearly level with Shift", 0, -100, 95, kShift, 100, 270, 0, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHmPart part = MakePart(HM_PT_LINE, 100, 100, 1, 100);
        Drag drag(c.code, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
        // The table gives travel in plan units, so it is doubled to pixels for zoom 2.
        ASSERT_TRUE(drag.To(part, 2 * c.tx, 2 * c.ty, 2.0, c.flags));
        EXPECT_NEAR(part.m_dHeight, c.length, 1e-9);
        EXPECT_NEAR(part.m_dRotation, c.rotation, 1e-9);
        EXPECT_NEAR(part.m_dPosX, c.x, 1e-9);
        EXPECT_NEAR(part.m_dPosY, c.y, 1e-9);
    }
}

namespace
{
// Where the polyline's vertices are drawn at zoom 1.
std::vector<CHmDPoint> DrawnVertices(CHmPart& part)
{
    const HmPOINT* quad = part.GetCachedRect(0, 0, 1.0);
    std::vector<CHmDPoint> out;
    for (const CHmDPoint& p : part.m_Polygon.m_Points)
    {
        HmPOINT v{};
        // The vertex is cut to whole thousandths before it is placed between the four corners, so
        // a result can be slightly off; the comparison after a drag of a turned polyline allows
        // one unit for this.
        CHmPart::GetPointInRectL(&v, quad, static_cast<int>(p.x), 1000, static_cast<int>(p.y), 1000);
        out.emplace_back(v);
    }
    return out;
}
} // namespace

TEST_F(PartSelectionTest, DraggingAPolylineVertexKeepsTheOthersWhereTheyWereDrawn)
{
    CHmPart part = MakePart(HM_PT_POLYLINE, 100, 100, 200, 100, 30);
    part.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(500, 1000), CHmDPoint(1000, 0)};
    part.m_Polygon.m_Bezier = {true, false, false};
    part.m_Polygon.m_BezierControlPoints = {CHmDPoint(100, 600), CHmDPoint(300, 900)};
    const std::vector<CHmDPoint> before = DrawnVertices(part);
    // Blends the four corners by the point's fractions u and v, without cutting to whole numbers
    // as DrawnVertices does, so control points can be compared to 1e-6.
    auto planPoint = [](const CHmPart& p, const CHmDPoint& f) {
        CHmDPoint q[4];
        p.GetRect(q, 1.0);
        const double u = f.x / 1000, v = f.y / 1000;
        return q[0] * ((1 - u) * (1 - v)) + q[1] * (u * (1 - v)) + q[2] * (u * v) + q[3] * ((1 - u) * v);
    };
    const CHmDPoint control = planPoint(part, part.m_Polygon.m_BezierControlPoints[1]);

    Drag drag(10, 0, HmPOINT{0, 0}, CHmDPoint(50, 50), 2);
    ASSERT_TRUE(drag.To(part, 50 + 20, 50 + 40, 2.0));
    // The turn of 30 degrees is absorbed: the object gets a new upright rectangle and its points
    // are expressed anew in it. Their stored thousandths therefore change even where nothing
    // moved, and only drawn positions can be compared.
    EXPECT_EQ(part.m_dRotation, 0);
    // The selection keeps the dragged vertex's starting place in plan units; the travel of (20,
    // 40) pixels at zoom 2 adds (10, 20) to it.
    EXPECT_NEAR(drag.m_Sel.m_InitVertex.x, before[2].x, 1e-9);
    const std::vector<CHmDPoint> after = DrawnVertices(part);
    for (int i : {0, 1})
    {
        EXPECT_NEAR(after[i].x, before[i].x, 1.0) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1.0) << i;
    }
    EXPECT_NEAR(after[2].x, before[2].x + 10, 1.0);
    EXPECT_NEAR(after[2].y, before[2].y + 20, 1.0);
    // The curve's control points stay where they were in the plan.
    EXPECT_NEAR(planPoint(part, part.m_Polygon.m_BezierControlPoints[1]).x, control.x, 1e-6);
    EXPECT_NEAR(planPoint(part, part.m_Polygon.m_BezierControlPoints[1]).y, control.y, 1e-6);
}

TEST_F(PartSelectionTest, APolylineVertexSnapsToItsNeighboursAxes)
{
    CHmPart part = MakePart(HM_PT_POLYLINE, 0, 0, 100, 100);
    part.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 1000), CHmDPoint(0, 1000)};
    // Vertex 1 at (100, 100) dragged to (2, 60) lies 2 pixels from its
    // neighbours' x, within the 5 pixels of the resize snapping distance.
    Drag drag(10, 0, HmPOINT{100, 100}, CHmDPoint(100, 100), 1);
    ASSERT_TRUE(drag.To(part, 2, 60, 1.0));
    const std::vector<CHmDPoint> v = DrawnVertices(part);
    EXPECT_NEAR(v[1].x, 0, 1e-9);
    // Each axis snaps on its own: y 60 is 40 pixels from both neighbours, at 0 and 100, and stays.
    EXPECT_NEAR(v[1].y, 60, 1e-9);
    // A handle naming no vertex changes nothing.
    Drag stale(10, 0, HmPOINT{0, 0}, CHmDPoint(0, 0), 7);
    EXPECT_FALSE(stale.To(part, 50, 50, 1.0));
}

TEST_F(PartSelectionTest, DraggingAnAnglePointMovesThatPointOnly)
{
    // A right angle: vertex (100, 200), first arm to (200, 200), second up to (100, 100).
    CHmPart part = MakePart(HM_PT_ANGLE, 100, 100, 100, 100);
    part.m_dAngle = 90;
    Drag drag(6, 0, HmPOINT{0, 0}, CHmDPoint(0, 0));
    // Here the pointer's own place counts, not its travel from the press: (400, 200) divided by
    // zoom 2 is the new end point.
    ASSERT_TRUE(drag.To(part, 400, 200, 2.0));  // the second arm's end to (200, 100)
    // Seen from the vertex (100, 200), the new end (200, 100) lies as far right as up, hence 45
    // degrees. The first arm still points along +x, so the rotation stays 0.
    EXPECT_NEAR(part.m_dAngle, 45, 1e-9);
    EXPECT_NEAR(part.m_dRotation, 0, 1e-9);

    CHmDPoint vertex, first, second, q[4];
    // The points come back as fractions of the object's rectangle, which the drag has resized, so
    // they must be mapped through its present corners before being compared with plan positions.
    part.GetAnglePartPoints(vertex, first, second);
    part.GetRect(q, 1.0);
    auto at = [&](const CHmDPoint& f) {
        return q[0] * ((1 - f.x) * (1 - f.y)) + q[1] * (f.x * (1 - f.y)) + q[2] * (f.x * f.y) + q[3] * ((1 - f.x) * f.y);
    };
    EXPECT_NEAR(at(vertex).x, 100, 0.01);
    EXPECT_NEAR(at(vertex).y, 200, 0.01);
    EXPECT_NEAR(at(second).x, 200, 0.01);
    EXPECT_NEAR(at(second).y, 100, 0.01);
}
