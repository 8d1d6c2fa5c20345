/*
 * Checks that viewpoints, local origins and the global shadow survive being written as section
 * text and read back, and that moving, turning, scaling and mirroring change them as the plan
 * does. The round trips fill an object, save it with SaveSection, load the text into a fresh
 * object with ReadInto and compare the two with their != operator. The transform tests work
 * directly on the sets and compare positions, headings and heights with worked values.
 */
#include "document/Viewpoints.h"

#include "foundation/Options.h"
#include "support/RecordTestSupport.h"

using namespace vellomar_records_test;

namespace {

class ViewpointsTest : public RecordsTest
{
};

TEST_F(ViewpointsTest, ViewpointLineRoundTrips)
{
    CHmViewpoint door(CHmDPoint(120, 40), 90, 0, true, true, 0, "Door");
    // The text puts height before heading (0, then 90), while the constructor takes heading first.
    // The last three fields, -1, 1 and 2, are the pitch, pause and transition that the constructor
    // leaves at their defaults.
    EXPECT_EQ(door.SaveToString(), CHmString("Door|120|40|0|90|1|0|1|-1|1|2|"));

    CHmViewpointSet set;
    set.m_Viewpoints.push_back(door);
    CHmViewpoint fly(CHmDPoint(-5.5, 7.25), 271.5, 160.5, false, false, 2, "Stairs");
    fly.m_dPitch = 12.5;
    fly.m_dPause = 0;
    fly.m_dTransition = 4.75;
    set.m_Viewpoints.push_back(fly);
    set.m_bAllFloors = false;
    const std::string text = SaveSection(set, "Viewpoints");
    EXPECT_EQ(text.find("[Viewpoints]\nVP0=Door|"), 0u);

    CHmViewpointSet back;
    ReadInto(back, text);
    EXPECT_FALSE(back != set);
    // Saving again compares the text itself, so a difference that != would accept still shows up
    // here.
    EXPECT_EQ(SaveSection(back, "Viewpoints"), text);
}

TEST_F(ViewpointsTest, EmptySetAndFlags)
{
    CHmViewpointSet set;
    EXPECT_EQ(SaveSection(set, "Viewpoints"), "[Viewpoints]\nIncludeStd=1\nAllFloors=1\n");
    ReadInto(set, "[Viewpoints]\nIncludeStd=0\nAllFloors=x\n");
    EXPECT_FALSE(set.m_bIncludeStd);
    EXPECT_TRUE(set.m_bAllFloors);   // unreadable: stays
    EXPECT_EQ(set.SafeGetViewpoint(0), nullptr);
    EXPECT_EQ(set.SafeGetViewpoint(-1), nullptr);
}

TEST_F(ViewpointsTest, MissingFieldsKeepTheDefaults)
{
    CHmViewpointSet set;
    // VP0 stops after its position, so the later fields fall back to defaults. VP7 becomes the
    // second entry: the number in the key doesn't set the index. Its "x" stands in the pitch
    // field.
    ReadInto(set, "[Viewpoints]\nVP0=Hall|10|20|\nVP7=Odd|1|2|3|4|5|6|1|x|\n");
    ASSERT_EQ(set.m_Viewpoints.size(), 2u);
    const CHmViewpoint& hall = set.m_Viewpoints[0];
    CHmViewpoint expected("Hall");
    expected.m_Position = CHmDPoint(10, 20);
    EXPECT_EQ(hall, expected);
    EXPECT_EQ(hall.m_dPitch, -1);            // absent pitch: not set
    EXPECT_EQ(set.m_Viewpoints[1].m_dPitch, 0);  // present but no number
    EXPECT_EQ(set.m_Viewpoints[1].m_dPause, 1);
    EXPECT_EQ(set.SafeGetViewpoint(2), nullptr);
    EXPECT_EQ(set.SafeGetViewpoint(1), &set.m_Viewpoints[1]);
}

TEST_F(ViewpointsTest, TransformsTurnPositionsAndHeadings)
{
    struct Case { double heading; int degrees; double expected; };
    // Headings come out in whole degrees and keep their sign: 300.7 turned by 90 gives 30, not
    // 30.7, and 45.5 turned by -90 gives -45, not 315. Full turns drop out, and -0.0 compares
    // equal to 0.
    const Case turns[] = {{300.7, 90, 30}, {45.5, -90, -45}, {0, 360, 0}, {10, -370, -0.0}};
    for (const Case& c : turns)
    {
        CHmViewpointSet set;
        set.m_Viewpoints.push_back(CHmViewpoint(CHmDPoint(10, 0), c.heading, 0, true, true, 0, "A"));
        set.Rotate(c.degrees);
        EXPECT_EQ(set.m_Viewpoints[0].m_dHeading, c.expected) << c.heading << " " << c.degrees;
    }

    CHmViewpointSet set;
    set.m_Viewpoints.push_back(CHmViewpoint(CHmDPoint(100, 0), 0, 1, false, true, 0, "A"));
    set.Rotate(90);   // y downwards: +x turns to +y
    EXPECT_EQ(set.m_Viewpoints[0].m_Position, CHmDPoint(0, 100));
    set.Move(10, 0, 0.333);
    // The height is rounded to two decimals: 1 + 0.333 is kept as 1.33. The scaling below starts
    // from that value, hence 1.33 * 3 = 3.99.
    EXPECT_DOUBLE_EQ(set.m_Viewpoints[0].m_dHeight, 1.33);
    EXPECT_EQ(set.m_Viewpoints[0].m_Position, CHmDPoint(10, 100));
    set.Scale(2, 0.5, 3);
    EXPECT_EQ(set.m_Viewpoints[0].m_Position, CHmDPoint(20, 50));
    EXPECT_DOUBLE_EQ(set.m_Viewpoints[0].m_dHeight, 3.99);
}

// A mirrored plan must not leave the cameras looking at the old places.
TEST_F(ViewpointsTest, MirrorFlipsPositionAndHeading)
{
    struct Case { bool topBottom; double heading; double expected; };
    // Top-bottom turns a heading h into 180 - h, left-right into 360 - h, both brought into 0 to
    // below 360: 180 - 200 = -20 becomes 340, and 0 stays 0 rather than 360. Heading 0 therefore
    // lies along the y axis.
    const Case cases[] = {
        {true, 0, 180}, {true, 90, 90}, {true, 30, 150}, {true, 200, 340},
        {false, 0, 0}, {false, 90, 270}, {false, 30, 330},
    };
    for (const Case& c : cases)
    {
        CHmViewpointSet set;
        set.m_Viewpoints.push_back(CHmViewpoint(CHmDPoint(30, 40), c.heading, 0, true, true, 0, "A"));
        set.Mirror(c.topBottom);
        const CHmViewpoint& vp = set.m_Viewpoints[0];
        EXPECT_EQ(vp.m_Position, c.topBottom ? CHmDPoint(30, -40) : CHmDPoint(-30, 40));
        EXPECT_DOUBLE_EQ(vp.m_dHeading, c.expected) << c.topBottom << " " << c.heading;
    }
}

TEST_F(ViewpointsTest, LocalOriginsRoundTripAndApply)
{
    CHmLocalCoordsSet coords;
    double x = 0, y = 0;
    coords.AddTo(x, y);   // selected 0 of none: nothing applies
    EXPECT_EQ(x, 0);

    CHmLocalCoordsSet::CLocalCoord a("Corner");
    a.m_Origin = CHmDPoint(100, 50);
    a.m_nReserved = -3;
    coords.m_Coords.push_back(a);
    // The selection is still 0, so the origin just added takes effect without being chosen.
    coords.AddTo(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    coords.SubtractFrom(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // A selection of -1 means no local origin, even though the list has one.
    coords.m_nSelected = -1;
    coords.AddTo(x, y);
    EXPECT_EQ(x, 0);

    coords.m_Coords.push_back(CHmLocalCoordsSet::CLocalCoord("Door"));
    coords.m_nSelected = 1;
    const std::string text = SaveSection(coords, "LocalCoords");
    EXPECT_EQ(text, "[LocalCoords]\nCoord0=Corner|100|50|-3\nCoord1=Door|0|0|0\nSelected=1\n");
    CHmLocalCoordsSet back;
    ReadInto(back, text);
    EXPECT_FALSE(back != coords);

    // "Selected" first works as well, and is taken without checking.
    CHmLocalCoordsSet early;
    // The index 1 arrives while the list is still empty; it must be kept as read, because the
    // entry it refers to only follows later.
    ReadInto(early, "[LocalCoords]\nSelected=1\nCoord0=Corner|100|50|-3\nCoord1=Door|0|0|0\n");
    EXPECT_FALSE(early != coords);

    coords.Mirror(true);
    EXPECT_EQ(coords.m_Coords[0].m_Origin, CHmDPoint(100, -50));
    // Turning by -90 maps (x, y) to (y, -x), so the mirrored (100, -50) ends at (-50, -100).
    coords.Rotate(-90);
    EXPECT_EQ(coords.m_Coords[0].m_Origin, CHmDPoint(-50, -100));
}

TEST_F(ViewpointsTest, GlobalShadowTakesThePlaceFromTheSettings)
{
    CHmOptions* options = HM_GetOptions();
    // The settings must be filled in before the shadow is constructed, since it picks up latitude
    // and time zone at that point.
    options->dShadowLatitude = 48.25;
    options->dShadowTimeZone = -5;
    CHmGlobalShadow shadow;
    EXPECT_EQ(shadow.Latitude, 48.25);
    EXPECT_EQ(shadow.TimeZone, -5);
    EXPECT_FALSE(shadow.Enabled);

    shadow.Enabled = true;
    shadow.Day = 172;
    shadow.Time = 745;
    shadow.DaylightSaving = true;
    shadow.Longitude = -73.5;
    shadow.ShowSunObject = true;
    const std::string text = SaveSection(shadow, "GlobalShadow");
    EXPECT_EQ(text, "[GlobalShadow]\nEnabled=1\nDay=172\nTime=745\nTimeZone=-5\nDaylightSaving=1\n"
                    "Latitude=48.25\nLongitude=-73.5\nShowSunObject=1\n");
    CHmGlobalShadow back;
    // substr(15) cuts off the "[GlobalShadow]" line, so the saved keys follow in the same section.
    // Keys out of order, repeated with the same value or unknown must not disturb the result.
    ReadInto(back, "[GlobalShadow]\nShowSunObject=1\nTime=745\nOther=3\n" + text.substr(15));
    EXPECT_FALSE(back != shadow);

    // Absent keys keep the values taken from the settings.
    options->dShadowLatitude = 10;
    CHmGlobalShadow partial;
    ReadInto(partial, "[GlobalShadow]\nDay=3\n");
    EXPECT_EQ(partial.Latitude, 10);
    EXPECT_EQ(partial.Day, 3);

    CHmGlobalShadow near = shadow;
    // Latitude is compared with a tolerance that lets 1e-8 pass, while adding just 1e-12 to
    // TimeZone must already make the two unequal.
    near.Latitude += 1e-8;
    EXPECT_FALSE(near != shadow);
    near.TimeZone += 1e-12;
    EXPECT_TRUE(near != shadow);
}

} // namespace
