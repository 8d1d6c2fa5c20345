/*
 * Checks the drawing helpers in two ways. Most tests draw on a recording context and compare the
 * logged calls, which shows the order of selections, the coordinates and whether each selection is
 * undone. The last two paint on a real image through the desktop context and read pixels, after
 * the painter has ended. Drawing colours hold red in the lowest byte, unlike Qt's own colour
 * values, so 0x0000FF paints red.
 */
#include "GraphicsTestHost.h"
#include "support/RecordingDC.h"

#include "graphics/GdiMinus.h"
#include "graphics/SelSymbol.h"

#include <QPainter>

namespace {

using Canvas = CHmTestCanvas;

// Pens and brushes were selected and undone in nesting order, leaving nothing.
void ExpectBalanced(const CHmRecordingDC& dc)
{
    // Holds only if the caller has no selection of its own left on the context.
    EXPECT_TRUE(dc.PenStack().empty());
    EXPECT_TRUE(dc.BrushStack().empty());
    EXPECT_TRUE(dc.FontStack().empty());
}

} // namespace

TEST(GdiMinus, ColourArithmetic)
{
    // The weight moves from the first colour to the second, and the result is cut off, not
    // rounded: 127.5 becomes 0x7F. At weight 0 the first colour comes back without its top byte.
    EXPECT_EQ(GMCombineColors(0x000000, 0xFFFFFF, 0.5), 0x7F7F7Fu);
    EXPECT_EQ(GMCombineColors(0xEF123456, 0xFFFFFF, 0), 0x123456u);
    EXPECT_EQ(GMCombineColors(0x123456, 0xABCDEF, 1), 0xABCDEFu);
    EXPECT_EQ(GMGetIntensity(0xFFFFFF), 255);
    // Brightness is weighted by channel, so pure red gives 76 (0x4C), not the 0x55 of the
    // context's own averaging grey mode.
    EXPECT_EQ(GMGetIntensity(0x0000FF), 76);
    EXPECT_EQ(GMC2G(0xEEFFFFFE), 0xEEFFFFFEu);
    // A global switch, so it must be turned off again or later tests would draw in grey.
    g_bColorToGray = true;
    EXPECT_EQ(GMC2G(0x0000FF), 0x4C4C4Cu);
    g_bColorToGray = false;
    float r = 0, g = 0, b = 0;
    GMSplitColor(0xFF8000, r, g, b);
    EXPECT_FLOAT_EQ(r, 0);
    EXPECT_FLOAT_EQ(g, (float)(128 / 255.0));
    EXPECT_FLOAT_EQ(b, 1);
}

TEST(GdiMinus, BezierPolygonChoosesLinesOrCurvesByItsFlags)
{
    HmPOINT pts[3] = {{0, 0}, {10, 0}, {10, 10}};
    {
        CHmRecordingDC dc;
        dc.SelectPen(0, 1, 0x00FF00);
        dc.Clear();
        // A single point has no edge to draw and becomes one pixel in the current pen's colour.
        GMDrawBezierPolygon(dc, pts, 1, nullptr, nullptr, 0, false);
        EXPECT_EQ(dc.Strings(), (std::vector<std::string>{"SetPixelV(0,0,65280)"}));
    }
    // Flags belong to edges, and true marks a curve. Three points have three edges when closed but
    // two when open, so the same two flags are too few for the first call, which falls back to
    // straight lines, and enough for the second.
    const std::vector<bool> two{true, false};
    {
        CHmRecordingDC dc;
        GMDrawBezierPolygon(dc, pts, 3, &two, nullptr, 0, false); // closed needs three flags
        EXPECT_EQ(dc.Names(), (std::vector<std::string>{"Polygon"}));
    }
    {
        CHmRecordingDC dc;
        GMDrawBezierPolygon(dc, pts, 3, &two, nullptr, 0, true); // open: two flags suffice, outline only
        EXPECT_EQ(dc.Names(), (std::vector<std::string>{"BeginPath", "MoveTo", "PolyBezierTo", "LineTo", "EndPath",
                                                        "SelectBrush_int", "StrokeAndFillPath", "SelectBrush_int"}));
        // The hollow brush keeps StrokeAndFillPath from filling an open outline; the last brush
        // call in the log is its undoing.
        EXPECT_EQ(dc.m_vecCalls[5].ToString(), "SelectBrush_int(1,0,0,255)");
        ExpectBalanced(dc);
    }
    {
        // One stored pair for three curved edges: the first edge takes it, the
        // others get smooth computed control points.
        const std::vector<bool> all{true, true, true};
        HmPOINT controls[2] = {{3, -3}, {7, -3}};
        CHmRecordingDC dc;
        GMDrawBezierPolygon(dc, pts, 3, &all, controls, 2, false);
        const auto curves = dc.Strings({"PolyBezierTo"});
        ASSERT_EQ(curves.size(), 3u);
        EXPECT_EQ(curves[0], "PolyBezierTo(3,-3,7,-3,10,0)");
        // Checks that the edge ends at its own corner; the next line checks that it did not reuse
        // the first edge's control points.
        EXPECT_NE(curves[1].find(",10,10)"), std::string::npos);
        EXPECT_EQ(curves[1].find("3,-3,7,-3"), std::string::npos);
        EXPECT_NE(curves[2].find(",0,0)"), std::string::npos);

        // A lone control point forms no pair and is not read past.
        CHmRecordingDC lone;
        GMDrawBezierPolygon(lone, pts, 3, &all, controls, 1, false);
        EXPECT_EQ(lone.Strings({"PolyBezierTo"})[0].find("3,-3,7,-3"), std::string::npos);
    }
    {
        const std::vector<bool> flags{false, true, false};
        HmPOINT controls[2] = {{12, 3}, {12, 7}};
        CHmRecordingDC dc;
        // Draws edge 1 alone, from point 1 to point 2. Stored pairs are counted over curved edges
        // only: edge 0 is straight, so the first pair belongs to edge 1.
        GMDrawBezierPolygonEdge(dc, pts, 3, &flags, controls, 2, 1, false);
        EXPECT_EQ(dc.Strings(), (std::vector<std::string>{"MoveTo(10,0)", "PolyBezierTo(12,3,12,7,10,10)"}));
        dc.Clear();
        // The last edge of a closed shape runs back to point 0.
        GMDrawBezierPolygonEdge(dc, pts, 3, &flags, controls, 2, 2, false);
        EXPECT_EQ(dc.Strings(), (std::vector<std::string>{"MoveTo(10,10)", "LineTo(0,0)"}));
    }
}

TEST(GdiMinus, ScaledShapesIncludeTheirFarEdges)
{
    CHmRecordingDC dc;
    // The corners may come in either order. Each is scaled and shifted, and one is added at the
    // far side because a device rectangle leaves out its right and bottom edge: 5 + 10 * 2 + 1 =
    // 26 in the second call. Lines get no such extra, and their ends become whole pixels: 0.4 + 2
    // * 1 gives 2.
    GMDrawScaledRect(dc, 0, 0, 1, 1, 10, 10, 0, 0);
    GMDrawScaledRect(dc, 5, 5, 2, 3, 0, 0, 10, 10);
    GMDrawScaledLine(dc, 0.4, 0, 2, 2, 1, 1, 3.3, 2);
    EXPECT_EQ(dc.Strings(), (std::vector<std::string>{"Rectangle(0,0,11,11)", "Rectangle(5,5,26,36)",
                                                      "Line(2,2,7,4)"}));
}

TEST(GdiMinus, DrawersUndoTheirSelectionsInnermostFirst)
{
    HmPOINT quad[4] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    CHmRecordingDC dc;
    // Its width and colour differ from those the helper uses, so its return shows in the log as
    // (0,3,1193046).
    dc.SelectPen(0, 3, 0x123456); // the caller's pen
    dc.Clear();
    GMDrawWallOpeningRect(dc, quad, 0x0000FF, 0, nullptr);
    EXPECT_EQ(dc.Strings({"SelectPen_int", "SelectBrush_int", "Polygon", "Line"}),
              (std::vector<std::string>{
                  "SelectPen_int(0,1,16777215,255)", "SelectBrush_int(0,16777215,0,255)", "Polygon(0,0,20,0,20,10,0,10)",
                  "SelectBrush_int(0,16777215,0,255)", "SelectPen_int(0,3,1193046,255)", // undone: brush, then pen
                  // Without a floor the jambs and the faces share one pen: one selection for the four lines.
                  "SelectPen_int(0,1,255,255)", "Line(20,0,20,10)", "Line(0,10,0,0)", "Line(0,0,20,0)",
                  "Line(20,10,0,10)", "SelectPen_int(0,3,1193046,255)"}));
    ASSERT_EQ(dc.PenStack().size(), 1u);

    // Removes the caller's pen, since ExpectBalanced below wants empty stacks.
    dc.SelectOldPen();
    // All four combinations run on the same context, as the flags choose which pens and brushes
    // are selected. Mind the argument order: the gradient takes rounded before framed, the darker
    // panel framed before rounded.
    for (int rounded = 0; rounded < 2; ++rounded)
        for (int framed = 0; framed < 2; ++framed)
        {
            GMDrawGradientBackground(dc, 30, 30, nullptr, rounded, framed);
            GMDrawRoundPanel(dc, 30, 30, 0xFFFFFF, 0x808080, 0x000000, rounded);
            GMDrawDarkerRoundPanel(dc, 30, 30, 0xC0C0C0, framed, rounded);
            GMDrawEllipse(dc, quad);
            GMDrawRoundRect(dc, quad, framed);
            CHmSelSymbol::DrawSymbolToHdc(&dc, 5, 5, 0xFFFFFF, CHmSelSymbol::eShapeSquare);
            ExpectBalanced(dc);
        }
}

TEST(GdiMinus, DarkerPanelShadesTheWindowColour)
{
    CHmRecordingDC dc;
    EXPECT_EQ(GMDrawDarkerRoundPanel(dc, 30, 20, 0x646464, false, true), 0x5F5F5Fu);      // 100 * 0.95
    // Rectangle is in the filter so that square corners, if drawn, would show up. The border pen
    // is darker still than the returned fill: 6052956 is 0x5C5C5C.
    const auto rounded = dc.Strings({"RoundRect", "Rectangle", "SelectPen_int"});
    EXPECT_EQ(rounded, (std::vector<std::string>{"SelectPen_int(0,1,6052956,255)", "RoundRect(0,0,30,20,6)"})); // 92
}

TEST(GdiMinus, GradientBackgroundDarkensOneGreyLevelPerStep)
{
    CHmRecordingDC dc;
    GMDrawGradientBackground(dc, 100, 400, nullptr, false, false);
    const auto lines = dc.Strings({"Line"});
    ASSERT_EQ(lines.size(), 400u);
    std::vector<double> greys;
    // Pens of width 0 are the ones used for the rows, one for each of the 400 lines; the third
    // argument is their colour.
    for (const auto& c : dc.m_vecCalls)
        if (c.name == "SelectPen_int" && c.args[1] == 0)
            greys.push_back(c.args[2]);
    ASSERT_EQ(greys.size(), 400u);
    // Multiplying a level by 0x010101 copies it into all three channels.
    EXPECT_EQ(greys[0], 255 * 0x010101);
    EXPECT_EQ(greys[7], 255 * 0x010101);
    EXPECT_EQ(greys[8], 254 * 0x010101); // 400 rows: a step of 8
    EXPECT_EQ(lines[0], "Line(0,0,99,0)");
}

TEST(GdiMinus, ShapesArePaintedWhereTheyBelong)
{
    Canvas c(60, 40);
    c.dc->SelectPen(0, 1, 0x000000);
    c.dc->SelectBrush(0, 0x0000FF);
    // A closed polygon whose top edge bulges upwards as a curve.
    HmPOINT tri[3] = {{5, 15}, {25, 15}, {15, 35}};
    const std::vector<bool> flags{true, false, false};
    // Both control points lie at y = 0 above the edge at y = 15, so the curve peaks at (15 + 0 + 0
    // + 15) / 8 = 3.75. Hence y = 10 is inside the shape and y = 2 outside.
    HmPOINT controls[2] = {{5, 0}, {25, 0}};
    GMDrawBezierPolygon(*c.dc, tri, 3, &flags, controls, 2, false);
    // A rounded rectangle: its corner stays empty, its inside is filled.
    HmPOINT quad[4] = {{30, 5}, {58, 5}, {58, 35}, {30, 35}};
    GMDrawRoundRect(*c.dc, quad, true);
    c.dc->SelectOldBrush();
    c.dc->SelectOldPen();
    // The reference points into the canvas, which has to outlive the pixel checks.
    const QImage& img = c.Finish();
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(img.pixel(15, 22), red);
    EXPECT_EQ(img.pixel(15, 10), red) << "the curve bulges above the chord";
    EXPECT_EQ(img.pixel(15, 2), white);
    EXPECT_EQ(img.pixel(3, 20), white);
    EXPECT_EQ(img.pixel(44, 20), red);
    EXPECT_EQ(img.pixel(30, 5), white) << "rounded corner";
    EXPECT_EQ(qGray(img.pixel(44, 5)), 0) << "outline on the top edge";
}

TEST(GdiMinus, GradientBackgroundPixels)
{
    Canvas c(20, 300);
    GMDrawGradientBackground(*c.dc, 20, 300, nullptr, true, false);
    const QImage& img = c.Finish();
    // 300 rows: one grey level per 6 rows.
    EXPECT_EQ(qRed(img.pixel(10, 5)), 255);
    EXPECT_EQ(qRed(img.pixel(10, 6)), 254);
    // Row 299 lies 299 / 6 = 49 whole steps down, so the level is 206.
    EXPECT_EQ(qRed(img.pixel(10, 299)), 255 - 49);
    // Rounded top corner: row 1 is inset by 2 and shows the button face.
    EXPECT_EQ(img.pixel(1, 1), qRgb(0xC0, 0xC0, 0xC0));
    // The first pixel past the inset already shows the gradient, still at its top level.
    EXPECT_EQ(qRed(img.pixel(2, 1)), 255);
}
