/*
 * Checks the records a plan carries on top of its walls and objects: attached files and freehand
 * strokes, and at the end viewpoints and local coordinate systems too. The tests build items in
 * memory, write them out as section text, read that text into an empty set and compare, or apply
 * transforms and check the coordinates. Transforms in a test run one after another on the same
 * set, so each expected value starts from the result of the step before and the order of calls
 * matters. Drawing is checked through a recording device context that keeps the calls as strings.
 */
#include "document/Attachments.h"

#include "support/RecordingDC.h"
#include "support/RecordTestSupport.h"

using namespace vellomar_records_test;

namespace {

class AttachmentsTest : public RecordsTest
{
protected:
    // The parameters stand in the order of the fields in a saved line: file, name, x, y, angle,
    // floor.
    static CHmAttachments::CHmAttachItem Attach(const char* file, const char* name, double x, double y,
                                                double angle, int floor)
    {
        CHmAttachments::CHmAttachItem item;
        item.m_sFile = file;
        item.m_sName = name;
        item.m_Position = CHmDPoint(x, y);
        item.m_dAngle = angle;
        item.m_nFloor = floor;
        return item;
    }
    // Sets the points alone. Colour, alpha, width and the zoom flag keep their defaults, which
    // several tests rely on: 0x0000FF, 255, 3 and off.
    static CHmAnnotation::CHmAnnotItem Stroke(const std::vector<CHmDPoint>& points)
    {
        CHmAnnotation::CHmAnnotItem item;
        item.m_Stroke.m_Points = points;
        return item;
    }
};

TEST_F(AttachmentsTest, SectionRoundTripsWithRelativePaths)
{
    CHmAttachments set;
    EXPECT_EQ(SaveSection(set, "Attachments"), "");   // not even the head

    set.m_Items.push_back(Attach("/proj/Photo.jpg", "Photo", 250, 120, 0, 1));
    set.m_Items.push_back(Attach("/proj/docs/Plan.pdf", "Plan", -3.5, 0.25, 271.5, 0));
    // With a base folder given, paths below it are saved relative to it, subfolder included:
    // "/proj/docs/Plan.pdf" becomes "docs/Plan.pdf". Reading needs the same base to get the full
    // path back.
    const std::string text = SaveSection(set, "Attachments", "/proj/");
    EXPECT_EQ(text, "[Attachments]\nItem0=Photo.jpg|Photo|250|120|0|1\nItem1=docs/Plan.pdf|Plan|-3.5|0.25|271.5|0\n");

    CHmAttachments back;
    ReadInto(back, text, 1000, 1, "/proj/");
    ASSERT_EQ(back.m_Items.size(), 2u);
    // Tests the set's own comparison, which does not look at the path; that is why the path gets a
    // check of its own on the next line.
    EXPECT_FALSE(back != set);
    EXPECT_EQ(back.m_Items[1].m_sFile, CHmString("/proj/docs/Plan.pdf"));

    CHmAttachments shortLine;
    // A line may end early: the fields that are missing become zero. The number in the key is no
    // position, as Item5 becomes the first item, and a key of another name adds nothing.
    ReadInto(shortLine, "[Attachments]\nItem5=/elsewhere/a.txt|Notes\nOther=1\n");
    ASSERT_EQ(shortLine.m_Items.size(), 1u);
    EXPECT_EQ(shortLine.m_Items[0], Attach("", "Notes", 0, 0, 0, 0));  // the path is not compared
    EXPECT_EQ(shortLine.m_Items[0].m_sFile, CHmString("/elsewhere/a.txt"));
}

TEST_F(AttachmentsTest, ComparisonLeavesTheFileOut)
{
    CHmAttachments a, b;
    a.m_Items.push_back(Attach("/x/one.jpg", "One", 1, 2, 3, 0));
    b.m_Items.push_back(Attach("/y/two.jpg", "One", 1, 2, 3, 0));
    EXPECT_FALSE(a != b);
    // The angle is compared exactly, with no tolerance: a change in the seventh decimal already
    // makes the sets differ.
    b.m_Items[0].m_dAngle = 3.0000001;
    EXPECT_TRUE(a != b);
    // After the copy the first items are equal again, so the difference found below comes from the
    // number of items.
    b = a;
    b.m_Items.push_back(a.m_Items[0]);
    EXPECT_TRUE(a != b);
}

TEST_F(AttachmentsTest, TransformsFollowThePlan)
{
    CHmAttachments set;
    set.m_Items.push_back(Attach("f", "A", 100, 0, 350.5, 0));
    // The point goes from (100, 0) to (0, 100). The angle 350.5 + 90 passes 360 and comes back as
    // 80, without its half degree.
    set.Rotate(90);
    EXPECT_EQ(set.m_Items[0].m_Position, CHmDPoint(0, 100));
    EXPECT_EQ(set.m_Items[0].m_dAngle, 80);
    // The third value of Move and Scale is for height, which an attachment does not have: 99 must
    // leave no trace. Scaling works from the origin, (5, 95) to (10, 285).
    set.Move(5, -5, 99);
    EXPECT_EQ(set.m_Items[0].m_Position, CHmDPoint(5, 95));
    set.Scale(2, 3, 99);
    EXPECT_EQ(set.m_Items[0].m_Position, CHmDPoint(10, 285));

    // A mirror turns the symbols as well as moving them.
    set.Mirror(true);
    // Mirror(true) negates y and turns the angle to 180 minus itself, 80 to 100. Mirror(false)
    // negates x and turns it to 360 minus itself, 100 to 260.
    EXPECT_EQ(set.m_Items[0].m_Position, CHmDPoint(10, -285));
    EXPECT_EQ(set.m_Items[0].m_dAngle, 100);
    set.Mirror(false);
    EXPECT_EQ(set.m_Items[0].m_Position, CHmDPoint(-10, -285));
    EXPECT_EQ(set.m_Items[0].m_dAngle, 260);
}

TEST_F(AttachmentsTest, AnnotationSectionRoundTrips)
{
    CHmAnnotation notes;
    EXPECT_EQ(SaveSection(notes, "Annotations"), "");

    notes.m_Items.push_back(Stroke({CHmDPoint(1, 2), CHmDPoint(30, 40), CHmDPoint(50, 10)}));
    CHmAnnotation::CHmAnnotItem dot = Stroke({CHmDPoint(7, 8)});
    dot.m_nColor = 0x00A0B0;
    dot.m_nAlpha = 128;
    dot.m_dWidth = 12.5;
    dot.m_bZoom = true;
    notes.m_Items.push_back(dot);
    const std::string text = SaveSection(notes, "Annotations");
    // The properties are colour, alpha, width and zoom flag. The first stroke was given none, so
    // this line pins the defaults, and the next one the values set on the dot.
    EXPECT_NE(text.find("ItemProps=0x0000FF|255|3|0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ItemProps=0x00A0B0|128|12.5|1\n"), std::string::npos) << text;

    CHmAnnotation back;
    ReadInto(back, text);
    ASSERT_EQ(back.m_Items.size(), 2u);
    EXPECT_EQ(back.m_Items[0].m_Stroke.m_Points, notes.m_Items[0].m_Stroke.m_Points);
    EXPECT_EQ(back.m_Items[1].m_nColor, 0x00A0B0u);
    EXPECT_EQ(back.m_Items[1].m_nAlpha, 128);
    EXPECT_EQ(back.m_Items[1].m_dWidth, 12.5);
    EXPECT_TRUE(back.m_Items[1].m_bZoom);
    // Saving the read set again must give the same text, which also covers what is not compared
    // field by field above, such as the dot's point.
    EXPECT_EQ(SaveSection(back, "Annotations"), text);
}

// Properties belong to the stroke line before them; a stroke that could not
// be read takes its properties with it instead of restyling the one before.
TEST_F(AttachmentsTest, AnnotationPropertiesBindToTheirOwnStroke)
{
    CHmAnnotation good;
    good.m_Items.push_back(Stroke({CHmDPoint(1, 1), CHmDPoint(2, 2)}));
    // The stroke's text comes from the code's own writer, so the test does not depend on how
    // points are spelled.
    const std::string poly = good.m_Items[0].m_Stroke.SaveToString().str();

    CHmAnnotation notes;
    // Just the second properties line has a readable stroke before it. The lines after the two
    // dropped strokes carry width 99 and alpha 7, so if they reached the good stroke the checks
    // below would see those instead of 4 and 44.
    ReadInto(notes, "[Annotations]\n"
                    "ItemProps=0x00FF00|1|9|1\n"           // before any stroke
                    "ItemPoly=" + poly + "\n"
                    "ItemProps=0x00FF00|300|4|0\n"
                    "ItemPoly=\n"                          // no point: dropped
                    "ItemProps=0xFF0000|7|99|1\n"
                    "ItemPoly=1000000000|0|\n"             // a huge count and no point
                    "ItemProps=0xFF0000|7|99|1\n");
    ASSERT_EQ(notes.m_Items.size(), 1u);
    const CHmAnnotation::CHmAnnotItem& item = notes.m_Items[0];
    EXPECT_EQ(item.m_nColor, 0x00FF00u);
    EXPECT_EQ(item.m_nAlpha, 44);   // 300 keeps its low 8 bits
    EXPECT_EQ(item.m_dWidth, 4);
    EXPECT_FALSE(item.m_bZoom);
}

TEST_F(AttachmentsTest, RemoveAndTransformStrokes)
{
    CHmAnnotation notes;
    for (int i = 0; i < 3; ++i)
        notes.m_Items.push_back(Stroke({CHmDPoint(i, 0), CHmDPoint(i, 10)}));
    // With three items the valid indexes are 0 to 2; one past the end and -1 must both be ignored.
    notes.RemoveItem(3);
    notes.RemoveItem(-1);
    ASSERT_EQ(notes.m_Items.size(), 3u);
    notes.RemoveItem(0);
    ASSERT_EQ(notes.m_Items.size(), 2u);
    // Removing the first item moves the others down by one, so an index held across a removal then
    // means another stroke.
    EXPECT_EQ(notes.m_Items[0].m_Stroke.m_Points[0], CHmDPoint(1, 0));
    EXPECT_EQ(notes.m_Items[1].m_Stroke.m_Points[0], CHmDPoint(2, 0));

    // A two-point stroke and a dot follow a mirror like any other shape.
    CHmAnnotation shapes;
    shapes.m_Items.push_back(Stroke({CHmDPoint(10, 5), CHmDPoint(20, 5)}));
    shapes.m_Items.push_back(Stroke({CHmDPoint(3, 4)}));
    shapes.Mirror(true);
    EXPECT_EQ(shapes.m_Items[0].m_Stroke.m_Points[1], CHmDPoint(20, -5));
    EXPECT_EQ(shapes.m_Items[1].m_Stroke.m_Points[0], CHmDPoint(3, -4));
    shapes.Mirror(false);
    EXPECT_EQ(shapes.m_Items[1].m_Stroke.m_Points[0], CHmDPoint(-3, -4));
    // A quarter turn takes (x, y) to (-y, x), so (-3, -4) becomes (4, -3). The move then gives (5,
    // -1) and the scale (10, -2), while the pen width stays 3.
    shapes.Rotate(90);
    EXPECT_EQ(shapes.m_Items[1].m_Stroke.m_Points[0], CHmDPoint(4, -3));
    shapes.Move(1, 2, 3);
    shapes.Scale(2, 2, 2);
    EXPECT_EQ(shapes.m_Items[1].m_Stroke.m_Points[0], CHmDPoint(10, -2));
    EXPECT_EQ(shapes.m_Items[1].m_dWidth, 3);
}

TEST_F(AttachmentsTest, DotsAndStrokesDraw)
{
    struct Case { double width; bool zoomFlag; double zoom; std::string call; };
    // The boxes fit a radius of (width + 1) / 2 cut to a whole number, running from centre minus
    // radius to centre plus radius plus one. For width 8 that is 4.5, cut to 4: 20 - 4 = 16 and 20
    // + 4 + 1 = 25.
    const Case dots[] = {
        {3, false, 1, "Ellipse(8,18,13,23)"},   // radius 2, box 5 wide
        {4, false, 1, "Ellipse(8,18,13,23)"},   // 2.5 truncated
        {4, true, 2, "Ellipse(16,36,25,45)"},  // width 8 at zoom 2, centre (20, 40)
    };
    for (const Case& c : dots)
    {
        CHmAnnotation::CHmAnnotItem dot = Stroke({CHmDPoint(10, 20)});
        dot.m_dWidth = c.width;
        dot.m_bZoom = c.zoomFlag;
        CHmRecordingDC dc;
        dot.Draw(&dc, c.zoom, 0, 0);
        EXPECT_EQ(dc.Strings({"Ellipse"}), std::vector<std::string>{c.call});
        EXPECT_EQ(dc.Strings({"SelectPen_int"}).front(), "SelectPen_int(5,0,0,255)");
        EXPECT_TRUE(dc.PenStack().empty());     // selections undone
        EXPECT_TRUE(dc.BrushStack().empty());
    }

    struct PenCase { bool zoomFlag; double zoom; int width; };
    // With the flag on, the default width 3 follows the zoom: 1.5 at zoom 0.5, drawn as 2. With it
    // off the pen stays 3 at any of the zooms tried.
    for (const PenCase& c : {PenCase{true, 0.5, 2}, PenCase{false, 0.5, 3}, PenCase{false, 4, 3}})
    {
        CHmAnnotation::CHmAnnotItem line = Stroke({CHmDPoint(0, 0), CHmDPoint(10, 0)});
        line.m_bZoom = c.zoomFlag;
        line.m_nAlpha = 100;
        CHmRecordingDC dc;
        line.Draw(&dc, c.zoom, 0, 0);
        // The pen's style differs with the flag too: bit 20 is set for a stroke that zooms and
        // clear for one that does not.
        const unsigned style = c.zoomFlag ? (1u << 20) : 0u;
        ASSERT_GE(dc.Count("SelectPen_int"), 1);
        EXPECT_EQ(dc.Strings({"SelectPen_int"}).front(),
                  "SelectPen_int(" + std::to_string(style) + "," + std::to_string(c.width) + ",255,100)");
        EXPECT_EQ(dc.Count("Ellipse"), 0);
        EXPECT_TRUE(dc.PenStack().empty());
        // Which call draws the line is left open; one of these is enough. The ellipse is kept for
        // dots.
        EXPECT_GE(dc.Count("Polyline") + dc.Count("PolyBezier") + dc.Count("LineTo") + dc.Count("Line"), 1);
    }
}

} // namespace

#include "document/Viewpoints.h"

namespace {

// Every positional record rounds to the live project's precision after a
// transform, whichever project it belongs to; strokes are left as drawn.
TEST_F(AttachmentsTest, PositionsRoundAsTheLiveProjectSays)
{
    // Must be alive during the transforms, because the records below belong to no project and
    // still take their rounding from this one.
    LiveProject live;
    live.m_Project.m_bSubUnitMoves = false;   // whole units

    CHmAttachments attachments;
    attachments.m_Items.push_back(Attach("f", "A", 10, 10, 0, 0));
    CHmViewpointSet viewpoints;
    viewpoints.m_Viewpoints.push_back(CHmViewpoint(CHmDPoint(10, 10), 0, 0, true, true, 0, "V"));
    CHmLocalCoordsSet coords;
    coords.m_Coords.push_back(CHmLocalCoordsSet::CLocalCoord("O"));
    coords.m_Coords[0].m_Origin = CHmDPoint(10, 10);
    CHmAnnotation notes;
    notes.m_Items.push_back(Stroke({CHmDPoint(10, 10), CHmDPoint(20, 20)}));

    attachments.Move(0.4, 0.6, 0);
    viewpoints.Move(0.4, 0.6, 0);
    coords.Move(0.4, 0.6, 0);
    notes.Move(0.4, 0.6, 0);
    // 10.4 rounds to 10 and 10.6 to 11. The stroke keeps both fractions.
    EXPECT_EQ(attachments.m_Items[0].m_Position, CHmDPoint(10, 11));
    EXPECT_EQ(viewpoints.m_Viewpoints[0].m_Position, CHmDPoint(10, 11));
    EXPECT_EQ(coords.m_Coords[0].m_Origin, CHmDPoint(10, 11));
    EXPECT_EQ(notes.m_Items[0].m_Stroke.m_Points[0], CHmDPoint(10.4, 10.6));

    // Starts from the rounded (10, 11), not from (10.4, 10.6), which would have ended at (4, 14).
    // Rounding after each step therefore adds up over a chain of transforms.
    attachments.Rotate(30);
    viewpoints.Mirror(true);
    coords.Scale(1.05, 1, 1);
    EXPECT_EQ(attachments.m_Items[0].m_Position, CHmDPoint(3, 15));   // (3.16, 14.53)
    EXPECT_EQ(viewpoints.m_Viewpoints[0].m_Position, CHmDPoint(10, -11));
    EXPECT_EQ(coords.m_Coords[0].m_Origin, CHmDPoint(11, 11));        // 10.5 rounds away from zero
}

} // namespace
