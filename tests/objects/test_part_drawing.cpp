// The plan symbol of every object goes through one drawing entry. These cases
// pin what reaches the drawing context for each shape (geometry, pens,
// brushes and their alpha), the fill and transparency rules that layers and
// printing change, and the caches that drawing fills in (default triangle
// points, QR pictures), because a slip there shows on every plan and print.

#include <gtest/gtest.h>

#include "PartTestSupport.h"
#include "foundation/CoreState.h"
#include "support/RecordingDC.h"

using namespace vellomar_part_test;

namespace
{
// The calls that leave marks on the plan. Filtering by them keeps pen, brush and font selections
// out of the expected lists.
const std::vector<std::string> kShapes = {"Polygon", "Polyline", "PolyBezier", "PolyBezierTo", "Line", "Ellipse",
                                          "Arc", "DrawPicture", "SetPixelV", "TextOut", "DrawText"};

// Draw clears the shared recording first, so counts and indexes taken after it refer to the last
// object drawn.
class PartDrawing : public NoOpenProjectTest
{
protected:
    // Draws a 40 x 80 object at (10, 20) with a solid look at zoom 1.
    std::vector<std::string> Draw(CHmPart& p, int flags = 0, int fade = 0)
    {
        m_DC.Clear();
        p.DrawToHdc(&m_DC, nullptr, 1, 0, 0, 1.0, flags, fade, 1.0);
        return m_DC.Strings(kShapes);
    }
    static CHmPart Solid(int type)
    {
        // The object spans 10..50 across and 20..100 down, which the expected coordinates follow.
        // The recording shows colours in decimal: the line colour 0x112233 is 1122867 and the fill
        // 0x445566 is 4478310.
        CHmPart p = MakePart(type, 10, 20, 40, 80);
        p.m_clLineColor = 0x112233;
        p.SetFillColor(0x445566);
        p.m_clTextColor = HM_COLOR_NONE_MASK;
        return p;
    }
    CHmRecordingDC m_DC;
};

// The parentheses of V(...) also keep the commas of the list from splitting a macro's arguments,
// which bare braces in EXPECT_EQ would not.
std::vector<std::string> V(std::initializer_list<const char*> l)
{
    return std::vector<std::string>(l.begin(), l.end());
}
} // namespace

TEST_F(PartDrawing, EveryShapeDrawsItsOwnOutline)
{
    // The lists fix the order of the calls as well as the coordinates. The octagon cuts 30% off
    // each side: 0.3 * 40 = 12 gives 22 and 38 across, 0.3 * 80 = 24 gives 44 and 76 down. The
    // measure line stands in the middle, at 10 + 40 / 2 = 30, with a tick across the full width at
    // either end.
    struct SCase
    {
        int type;
        std::vector<std::string> calls;
    } cases[] = {
        {HM_PT_RECTANGLE, V({"Polygon(10,20,50,20,50,100,10,100)"})},
        {HM_PT_TRIANGLE, V({"Polygon(10,20,50,20,10,100)"})},
        {HM_PT_HEXAGON, V({"Polygon(20,25,40,25,50,60,40,95,20,95,10,60)"})},
        {HM_PT_OCTAGON, V({"Polygon(22,20,38,20,50,44,50,76,38,100,22,100,10,76,10,44)"})},
        // The head is a quarter of the length, on whole sixteenths.
        {HM_PT_ARROW, V({"Polygon(30,20,10,40,26,40,26,100,34,100,34,40,50,40)"})},
        {HM_PT_LINE, V({"Line(10,20,10,100)"})},
        {HM_PT_MEASLINE, V({"Line(30,20,30,100)", "Line(10,20,50,20)", "SetPixelV(50,20,1122867)",
                            "Line(10,100,50,100)", "SetPixelV(50,100,1122867)"})},
        {HM_PT_POLYGON, V({"Polygon(22,20,38,20,50,36,34,60,34,100,10,60)"})},
        {HM_PT_ENTRTRIANGLE, V({"Polygon(10,100,30,20,50,100)"})},
        {HM_PT_POLYLINE, V({"Polyline(10,100,23,20,37,60,50,60)"})},
        // Doors are as long as wide in the plan: swing, leaf and sill.
        {HM_PT_DOOR, V({"PolyBezier(10,20,40,20,50,30,50,60)", "Polyline(10,20,10,60,50,60)"})},
        {HM_PT_IMPORTED, V({"Polygon(10,20,50,20,50,100,10,100)"})},
        {HM_PT_PAGEAREA, V({"Polygon(10,20,50,20,50,100,10,100)"})},
    };
    for (SCase& c : cases)
    {
        CHmPart p = Solid(c.type);
        EXPECT_EQ(Draw(p), c.calls) << "type " << c.type;
        // The pens and brushes an object selects must be released again, or they would carry over
        // to what is drawn next.
        EXPECT_TRUE(m_DC.PenStack().empty() && m_DC.BrushStack().empty()) << "type " << c.type;
    }
    // Circles and ellipses are Bezier paths inside the quad.
    CHmPart circle = Solid(HM_PT_CIRCLE);
    Draw(circle);
    EXPECT_EQ(m_DC.Count("PolyBezierTo"), 1);
    EXPECT_EQ(m_DC.Count("StrokeAndFillPath"), 1);
}

TEST_F(PartDrawing, PensAndFillsFollowTheObjectsLook)
{
    CHmPart box = Solid(HM_PT_RECTANGLE);
    // At zoom 1 a thickness of 3.4 gives a pen 3 wide. The first number recorded for a pen is its
    // style, the second its width.
    box.m_fLineThick = 3.4f;
    box.m_nLineStyle = 2;
    Draw(box);
    EXPECT_EQ(m_DC.Strings({"SelectBrush_int", "SelectPen_int"})[0], "SelectBrush_int(0,4478310,0,255)");
    EXPECT_EQ(m_DC.Strings({"SelectBrush_int", "SelectPen_int"})[1], "SelectPen_int(3,3,1122867,255)");

    // Lines, measure lines, angles and polylines are never filled.
    for (int type : {HM_PT_LINE, HM_PT_MEASLINE, HM_PT_ANGLE, HM_PT_POLYLINE})
    {
        CHmPart p = Solid(type);
        Draw(p);
        EXPECT_EQ(m_DC.m_vecCalls[m_DC.Find("SelectBrush_int")].args[0], 1) << type;
    }
    // Dotted lines print dashed.
    box.m_nLineStyle = 1;
    Draw(box);
    EXPECT_EQ(m_DC.m_vecCalls[m_DC.Find("SelectPen_int")].args[0], 2);
    // The printing flag is core state that outlives the test, so it is switched back right after
    // the draw, before anything is checked.
    HM_GetCoreState()->m_bPrinting = true;
    Draw(box);
    HM_GetCoreState()->m_bPrinting = false;
    EXPECT_EQ(m_DC.m_vecCalls[m_DC.Find("SelectPen_int")].args[0], 1);
}

TEST_F(PartDrawing, LayerFadeAndTransparencySetTheAlpha)
{
    // The layer fade dims pen and fill alike: 40 leaves 60% of 255 = 153. Transparency touches the
    // fill alone, and 50 leaves 65%: 255 becomes 166 and 153 becomes 99. A transparency of 100
    // fills opaque, like 0, while a fade of 100 hides both.
    struct SCase
    {
        int fade, transparency, penAlpha, fillAlpha;
    } cases[] = {{40, 50, 153, 99}, {0, 0, 255, 255}, {0, 100, 255, 255}, {0, 50, 255, 166}, {100, 0, 0, 0}};
    for (const SCase& c : cases)
    {
        CHmPart box = Solid(HM_PT_RECTANGLE);
        box.m_AppearFill.m_Material1.m_nTransparency = c.transparency;
        Draw(box, 0, c.fade);
        const SHmDCCall& brush = m_DC.m_vecCalls[m_DC.Find("SelectBrush_int")];
        const SHmDCCall& pen = m_DC.m_vecCalls[m_DC.Find("SelectPen_int")];
        EXPECT_EQ(pen.args[3], c.penAlpha) << c.fade << "/" << c.transparency;
        EXPECT_EQ(brush.args[3], c.fillAlpha) << c.fade << "/" << c.transparency;
    }
}

TEST_F(PartDrawing, BlackAndWhiteOnGreyContexts)
{
    CHmRecordingDC grey(true, true);
    for (int type : {HM_PT_RECTANGLE, HM_PT_COMPASS})
    {
        CHmPart p = Solid(type);
        grey.Clear();
        p.DrawToHdc(&grey, nullptr, 1, 0, 0, 1.0, CHmPart::HM_DRAW_BLACK_WHITE, 0, 1.0);
        // The rectangle's fill turns white and the lines black instead of their own colours; the
        // compass differs and is filled black.
        EXPECT_EQ(grey.m_vecCalls[grey.Find("SelectBrush_int")].args[1], type == HM_PT_COMPASS ? 0 : 0xFFFFFF);
        EXPECT_EQ(grey.m_vecCalls[grey.Find("SelectPen_int")].args[2], 0);
    }
}

TEST_F(PartDrawing, EmptyLabelsAreDottedOnScreenAndNotPrinted)
{
    CHmPart label = Solid(HM_PT_LABEL);
    label.SetFillColor(HM_COLOR_NONE_MASK | 0xFFFFFF);
    Draw(label);
    ASSERT_EQ(m_DC.Count("Polygon"), 1);
    const int polygon = m_DC.Find("Polygon");
    int pen = -1;
    // Looks for the last pen selected before the polygon, the one in force when the frame is
    // drawn. It is a dotted pen one pixel wide in colour 0, not in the label's line colour.
    for (int i = 0; i < polygon; ++i)
        if (m_DC.m_vecCalls[i].name == "SelectPen_int")
            pen = i;
    EXPECT_EQ(m_DC.m_vecCalls[pen].ToString(), "SelectPen_int(2,1,0,255)");

    HM_GetCoreState()->m_bPrinting = true;
    Draw(label);
    HM_GetCoreState()->m_bPrinting = false;
    EXPECT_EQ(m_DC.Count("Polygon"), 0);
    EXPECT_EQ(m_DC.Count("DrawText"), 0);

    // With text the label draws its box and its text, whatever the caption flag.
    label.m_sCaption = "Kitchen";
    Draw(label);
    EXPECT_EQ(m_DC.Count("Polygon"), 0); // a label's box is hollow here
    EXPECT_GE(m_DC.Count("DrawText"), 1);
}

TEST_F(PartDrawing, CaptionsNeedTheCaptionFlagExceptForLabelsAndMeasureLines)
{
    CHmPart box = Solid(HM_PT_RECTANGLE);
    box.m_clTextColor = 0;
    box.m_sCaption = "Desk";
    Draw(box);
    EXPECT_EQ(m_DC.Count("DrawText"), 0);
    Draw(box, CHmPart::HM_DRAW_CAPTIONS);
    EXPECT_EQ(m_DC.Count("DrawText"), 2);
    Draw(box, CHmPart::HM_DRAW_CAPTIONS | CHmPart::HM_DRAW_NO_TEXTS);
    EXPECT_EQ(m_DC.Count("DrawText"), 0);

    CHmPart meas = Solid(HM_PT_MEASLINE);
    meas.m_clTextColor = 0;
    meas.m_sCaption = "~";
    Draw(meas);
    EXPECT_EQ(m_DC.Count("TextOut"), 1);
}

TEST_F(PartDrawing, PointShapesFallBackAndTrianglesKeepTheirDefaultPoints)
{
    CHmPart triangle = Solid(HM_PT_TRIANGLE);
    Draw(triangle);
    // Drawing writes the default corners into the object itself, in thousandths of its size, so a
    // plain draw changes the part.
    ASSERT_EQ(triangle.m_Polygon.m_Points.size(), 3u);
    EXPECT_EQ(triangle.m_Polygon.m_Points[1], CHmDPoint(1000, 0));
    EXPECT_EQ(triangle.m_Polygon.m_Points[2], CHmDPoint(0, 1000));

    CHmPart polyline = Solid(HM_PT_POLYLINE);
    // One point is too few for a polyline, yet something must show there: 500 thousandths of 40 x
    // 80, counted from (10, 20), is (30, 60).
    polyline.m_Polygon.m_Points = {CHmDPoint(500, 500)};
    Draw(polyline);
    const std::vector<std::string> calls = m_DC.Strings(kShapes);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("(30,60"), std::string::npos) << calls[0];
}

TEST_F(PartDrawing, ComplexObjectsDrawTheirPartsInTheTurnedFrame)
{
    CHmPart group = MakePart(HM_PT_COMPLEX, 100, 100, 200, 200, 90);
    CHmPart sub = Solid(HM_PT_RECTANGLE);
    // Positions and sizes of sub-parts count in a frame of 1000 by 1000. The scale of 0.2 turns
    // 100 x 50 into 20 x 10; turned by 90, the width runs down from (100, 300) to (100, 320) and
    // the height runs left to 90.
    sub.m_dPosX = 1000;
    sub.m_dPosY = 0;
    sub.m_dWidth = 100;
    sub.m_dHeight = 50;
    group.m_SubParts.push_back(sub);
    Draw(group);
    // Frame (1000, 0) is one parent width below corner 0 when turned by 90;
    // the part is turned with the parent and scaled by 200 / 1000.
    EXPECT_EQ(m_DC.Strings(kShapes), V({"Polygon(100,300,100,320,90,320,90,300)"}));
    // The parent's turn must not be stored in the sub-part, or each further draw would add it
    // again.
    EXPECT_EQ(group.m_SubParts[0].m_dRotation, 0.0);
}

TEST_F(PartDrawing, TiltedObjectsShowAHatchedSideBand)
{
    CHmPart box = Solid(HM_PT_RECTANGLE);
    box.m_dRotation3D = 45;
    box.m_dZHeight = 80;
    Draw(box);
    EXPECT_EQ(m_DC.Count("Polygon"), 2);
    // The search starts after the first pen to skip the brush of the object's own fill. The hatch
    // has to be selected before the first polygon, so that the side band gets it.
    const int hatch = m_DC.Find("SelectBrush_int", m_DC.Find("SelectPen_int"));
    ASSERT_GE(hatch, 0);
    EXPECT_EQ(m_DC.m_vecCalls[hatch].args[0], 2); // hatched
    EXPECT_LT(hatch, m_DC.Find("Polygon"));

    box.m_dRotation3D = HM_DIFFERS;
    // The tilt is changed directly on an object already drawn, so its caches are dropped before
    // the next draw. With HM_DIFFERS as the tilt, only the plain outline appears, without a band.
    box.InvalidateCache();
    EXPECT_EQ(Draw(box), V({"Polygon(10,20,50,20,50,100,10,100)"}));

    CHmPart cylinder = Solid(HM_PT_CIRCLE);
    cylinder.m_dRotation3D = 30;
    Draw(cylinder);
    EXPECT_EQ(m_DC.Count("StrokeAndFillPath"), 2); // two caps
    EXPECT_EQ(m_DC.Count("Line"), 2);              // the body's long edges
}

TEST_F(PartDrawing, QrCodesMakeTheirPictureOnce)
{
    CHmPart qr = Solid(HM_PT_QRCODE);
    qr.m_sFileLink = "https://example.org";
    Draw(qr);
    ASSERT_NE(qr.m_pPicture, nullptr);
    EXPECT_EQ(m_DC.Count("DrawPicture"), 1);
    CHmPicBuf* first = qr.m_pPicture;
    Draw(qr);
    EXPECT_EQ(qr.m_pPicture, first);

    CHmPart empty = Solid(HM_PT_QRCODE);
    Draw(empty);
    // Without a link no picture is made, and the words "QR Code" are drawn in its place.
    EXPECT_EQ(empty.m_pPicture, nullptr);
    EXPECT_EQ(m_DC.m_vecCalls[m_DC.Find("DrawText", m_DC.Find("DrawText") + 1)].text, "QR Code");
}

TEST_F(PartDrawing, OutlineOnlyUsesTheCallersPenAndBrush)
{
    for (int type : {HM_PT_RECTANGLE, HM_PT_DOOR, HM_PT_WINDOW})
    {
        CHmPart p = Solid(type);
        Draw(p, CHmPart::HM_DRAW_OUTLINE_ONLY);
        // No pen or brush is selected in this mode, so the caller's stay in force. The door,
        // otherwise a curve and lines, becomes one polygon, while the window draws none.
        EXPECT_EQ(m_DC.Count("SelectPen_int") + m_DC.Count("SelectBrush_int"), 0) << type;
        EXPECT_EQ(m_DC.Count("Polygon"), type == HM_PT_WINDOW ? 0 : 1) << type;
    }
}
