// Doors and windows in 3D. The golden texts pin what the door prototypes
// read: which field holds the open and which the closed position, the sign
// of a quarter turn for each side a door is hung on, and the slides of
// sliding leaves; the design geometry pins where frame members sit inside
// the opening and that a plain door leaf is one closed outline.

#include "objects/X3dTestSupport.h"

#include "walls/PartTypeNames.h"
#include "walls/WindowSubTypes.h"

using namespace vellomar_x3d_test;

namespace
{
// Collects the values of every fieldValue with this name in the order they stand in the text,
// duplicates included; with no match the result is empty. The key fixes the spacing and the order
// of the attributes, so a field written differently would not be found.
std::vector<std::string> Values(const std::string& text, const std::string& field)
{
    std::vector<std::string> out;
    const std::string key = "<fieldValue name=\"" + field + "\" value=\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const size_t start = at + key.size();
        out.push_back(text.substr(start, text.find('"', start) - start));
    }
    return out;
}

class X3dDoors : public X3dTest
{
};
} // namespace

// Coordinates run from 0 to 1 across the opening in each direction, also through its depth of 10,
// so 0.345 is a share and not a length.
TEST_F(X3dDoors, WindowDesignOnePutsItsFrameMembersInsideTheOpening)
{
    CHmPart window = MakeShown(HM_PT_WINDOW, 0, 0, 0, 100, 10, 100);
    window.m_nSubType = 1;
    SHm3DExportPars pars = MakePars(nullptr);
    const std::string text =
        CHmWindowSubTypes::GetInstance()->ExportWindowToVRML(&pars, &window, "<Appearance DEF=\"W\"/>").str();
    // rfind with position 0 can match only at the start, so this pins the text's prefix. The
    // appearance is defined there with DEF, which must come before the USE checked further down.
    EXPECT_EQ(text.rfind("<Collision>\n  <ProtoInstance containerField=\"proxy\" name=\"BBoxRect\" DEF=\"HM_BBOXRECT\"/>"
                         "\n  <ProtoInstance name=\"WindowSub0\"><fieldValue name=\"appearance\"><Appearance DEF=\"W\"/>"
                         "</fieldValue><fieldValue name=\"colorW\" value=\"0.95 1.00 1.00\"/></ProtoInstance>\n  ",
                         0),
              0u)
        << text;
    // The left member spans x 0 to 0.08, the right 0.92 to 1, both 0.31 deep from 0.345.
    EXPECT_NE(text.find("0.000 0.000 0.345, 0.000 1.000 0.345, 0.080 1.000 0.345"), std::string::npos) << text;
    EXPECT_NE(text.find("0.920 0.000 0.345, 0.920 1.000 0.345, 1.000 1.000 0.345"), std::string::npos) << text;
    EXPECT_NE(text.find("0.000 0.000 0.655"), std::string::npos);
    EXPECT_NE(text.find("<Appearance USE=\"W\"/>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 13), "</Collision>\n");

    window.m_nSubType = 0;
    const std::string bare =
        CHmWindowSubTypes::GetInstance()->ExportWindowToVRML(&pars, &window, "<Appearance DEF=\"W\"/>").str();
    EXPECT_EQ(bare.find("IndexedFaceSet"), std::string::npos);
}

TEST_F(X3dDoors, DoorDesignZeroIsOneClosedOutline)
{
    CHmPart door = MakeShown(HM_PT_DOOR, 0, 0, 0, 90, 90, 200);
    SHm3DExportPars pars = MakePars(nullptr);
    const std::string text =
        CHmWindowSubTypes::GetInstance()->ExportDoorToVRML(&pars, &door, "<Appearance DEF=\"D\"/>").str();
    size_t extrusions = 0;
    for (size_t at = text.find("<Extrusion"); at != std::string::npos; at = text.find("<Extrusion", at + 1))
        ++extrusions;
    EXPECT_EQ(extrusions, 1u);
    // An extrusion grows along y unless told otherwise. The turn of -1.5708 about x lays that
    // direction along -z and stands the cross-section upright, and the shift by 1 in z brings the
    // leaf back into 0 to 1. The outline has five points because the last repeats the first to
    // close it.
    EXPECT_NE(text.find("<Transform translation=\"0 0 1\" rotation=\"1 0 0 -1.5708\"> <Shape>  <Appearance USE=\"D\"/> "
                        "<Extrusion crossSection=\"1.000 1.000, 1.000 0.000, 0.000 0.000, 0.000 1.000, 1.000 1.000, \" "
                        "convex=\"false\" ccw=\"true\" /></Shape> </Transform>\n  </Collision>\n"),
              std::string::npos)
        << text;
}

// The field named after the current state holds the quarter turn (pi / 2, written 1.57) and the
// other holds zero. OpenRot carries axis and angle, ClosedRot the angle alone. The comparison is
// by text, so the sign of "-0.00" counts as well.
TEST_F(X3dDoors, SwingingDoorsWriteTheQuarterTurnIntoTheFieldOfTheirState)
{
    CHmPart door = MakeShown(HM_PT_DOOR, 0, 0, 0, 90, 90, 200);
    door.m_bOpened = false;
    std::string text = Export(door);
    EXPECT_EQ(Values(text, "OpenRot"), (std::vector<std::string>{"0 1 0 -0.00"})) << text;
    EXPECT_EQ(Values(text, "ClosedRot"), (std::vector<std::string>{"1.57"}));
    door.m_bOpened = true;
    // The generator's state is static and lasts from one export to the next, so it is cleared
    // before each further export in a test.
    CHmWrlProtosGenerator::Clear();
    text = Export(door);
    EXPECT_EQ(Values(text, "OpenRot"), (std::vector<std::string>{"0 1 0 1.57"}));
    EXPECT_EQ(Values(text, "ClosedRot"), (std::vector<std::string>{"-0.00"}));

    // Hung the other way round on a wall (turn 90) it turns by Rotation - 90
    // and swings the other way.
    door.m_bOpened = false;
    door.m_bSnapToWall = true;
    // The wall's turn sits above the low 16 bits. The door's 90 minus the wall's 90 leaves 0,
    // which is the -0.0000 in the transform below.
    door.m_nAttachedWall = 90 << 16;
    door.m_dRotation = 90;
    CHmWrlProtosGenerator::Clear();
    text = Export(door);
    EXPECT_EQ(Values(text, "ClosedRot"), (std::vector<std::string>{"-1.57"}));
    EXPECT_NE(text.find("rotation=\"0 1 0 -0.0000\">\n <ProtoInstance name=\"OpenDoorST\">"), std::string::npos)
        << text;
}

// These leaves use the rotation fields for a shift along x: a width of 100 is 1.00 in the scene,
// and nine tenths of it give -0.90. As with hinged doors, the field of the current state holds the
// movement.
TEST_F(X3dDoors, SlidingDoorsSlideNineTenthsOfTheirWidth)
{
    CHmPart door = MakeShown(HM_PT_LIBRARYOBJECT, 195, 0, 0, 100, 1, 200);
    door.m_bOpened = false;
    std::string text = Export(door);
    EXPECT_EQ(Values(text, "OpenRot"), (std::vector<std::string>{"0.00 0 0"})) << text;
    EXPECT_EQ(Values(text, "ClosedRot"), (std::vector<std::string>{"-0.90"}));
    door.m_bOpened = true;
    CHmWrlProtosGenerator::Clear();
    text = Export(door);
    EXPECT_EQ(Values(text, "OpenRot"), (std::vector<std::string>{"-0.90 0 0"}));
    EXPECT_EQ(Values(text, "ClosedRot"), (std::vector<std::string>{"0.00"}));
}

TEST_F(X3dDoors, TheActiveLeafOfADoubleDoorIsKeptWithinItsShare)
{
    CHmPart door = MakeShown(HM_PT_LIBRARYOBJECT, 311, 0, 0, 100, 1, 200);
    // An active width of 0 is raised to a twentieth of the door, and the second leaf takes the
    // rest: 0.050 + 0.950 = 1.000.
    door.m_dActiveWidth = 0;
    std::string text = Export(door);
    std::vector<std::string> scales = Values(text, "scale");
    ASSERT_EQ(scales.size(), 2u) << text;
    EXPECT_EQ(scales[0], "0.050 2.000 0.030");
    EXPECT_EQ(scales[1], "0.950 2.000 0.030");
    // 312 opened: only the second leaf opens.
    door.m_nLibObjID = 312;
    door.m_dActiveWidth = 100;
    door.m_bOpened = true;
    CHmWrlProtosGenerator::Clear();
    text = Export(door);
    EXPECT_EQ(Values(text, "OpenRot"), (std::vector<std::string>{"0 1 0 -0.00", "0 1 0 -1.57"})) << text;
}

TEST_F(X3dDoors, AGarageDoorOfADesignIsCutIntoFourSections)
{
    CHmPart door = MakeShown(HM_PT_LIBRARYOBJECT, 246, 0, 0, 250, 1, 200);
    door.m_nSubType = 2;
    std::string text = Export(door);
    EXPECT_NE(text.find("<ProtoInstance name=\"GarageDoor2\">"), std::string::npos) << text;
    // A height of 200 is 2.000 in the scene; divided by four it gives sections 0.500 high, and
    // shift2 moves by one such section.
    EXPECT_EQ(Values(text, "scale"), (std::vector<std::string>{"2.500 0.500 0.030"}));
    EXPECT_EQ(Values(text, "shift2"), (std::vector<std::string>{"0 0.500 0"}));
    door.m_nSubType = 0;
    CHmWrlProtosGenerator::Clear();
    text = Export(door);
    EXPECT_NE(text.find("<ProtoInstance name=\"GarageDoor\" >"), std::string::npos) << text;
    EXPECT_TRUE(Values(text, "shift2").empty());
}

TEST_F(X3dDoors, AWindowFrameRunsUnderTheOpeningAndHasNoStops)
{
    CHmPart window = MakeShown(HM_PT_WINDOW, 0, 0, 0, 100, 10, 100);
    window.m_bDoorframe = true;
    std::string text = Export(window);
    // The frame's corner lies 0.07 outside the opening both sideways and below. For the door
    // further down the second number is 0.000, as its frame ends at the floor.
    EXPECT_NE(text.find("-0.070 -0.070 -.012"), std::string::npos) << text;
    EXPECT_EQ(text.find("HMDFR"), std::string::npos);
    EXPECT_NE(text.find("1 2 10 9 -1\""), std::string::npos);

    CHmPart door = MakeShown(HM_PT_DOOR, 0, 0, 0, 90, 90, 200);
    door.m_bDoorframe = true;
    CHmWrlProtosGenerator::Clear();
    text = Export(door);
    EXPECT_NE(text.find("<ProtoInstance name=\"Rectangle\" DEF=\"HMDFR1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("-0.070 0.000 -.012"), std::string::npos);
    // A door inside a complex object gets no frame.
    CHmPart group = MakeShown(HM_PT_COMPLEX, 0, 0, 0, 200, 200, 200);
    // The group holds a copy of the door with its frame flag set, so being inside the group is
    // what leaves out the frame.
    group.m_SubParts.push_back(door);
    CHmWrlProtosGenerator::Clear();
    EXPECT_EQ(Export(group).find("HMDFR"), std::string::npos);
}
