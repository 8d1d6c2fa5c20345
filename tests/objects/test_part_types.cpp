// Type names and the capability answers that the rest of the program relies on.

#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "objects/Parts.h"
#include "support/TestHost.h"

namespace
{
// Builds a part from a type and a library id and leaves the other fields as the constructor set
// them, so the expectations below describe a freshly made part. The type is stored in 16 bits, so
// ids passed here must fit that range.
CHmPart Make(int type, int lib = 0)
{
    CHmPart p;
    p.m_nType = static_cast<int16_t>(type);
    p.m_nLibObjID = lib;
    return p;
}
} // namespace

TEST(PartTypes, StoredNamesRoundTripAndUnknownNamesAreRectangles)
{
    // Runs over the whole id range, so a type that has no stored name of its own, or shares one
    // with another type, fails here: its name would lead back to a different id.
    for (int id = 0; id < HM_PT_COUNT; ++id)
        EXPECT_EQ(CHmPart::TypeIDFromName(CHmPart::TypeNameFromID(id)), id) << id;
    EXPECT_EQ(CHmPart::TypeIDFromName("Door"), HM_PT_DOOR);
    // The lookup is case sensitive. A name it does not find gives 0, which is also the id of a
    // real type, so a caller cannot tell an unknown name from a rectangle.
    EXPECT_EQ(CHmPart::TypeIDFromName("door"), 0);
    EXPECT_EQ(CHmPart::TypeIDFromName(""), 0);
    EXPECT_EQ(CHmPart::TypeIDFromName("Sofa"), 0);
    EXPECT_EQ(CHmPart::TypeNameFromID(-1), CHmString("Rectangle"));
    // 25 has to lie past the last type. Inside the range its name, Rectangle, would lead back to
    // id 0 and break the round trip above.
    EXPECT_EQ(CHmPart::TypeNameFromID(25), CHmString("Rectangle"));
    EXPECT_EQ(CHmPart::TypeNameFromID(HM_PT_MEASLINE), CHmString("MeasLine"));
}

TEST(PartTypes, LocalNamesFallBackToEnglish)
{
    CHmTestHost host;
    HM_ResetLoc();
    EXPECT_EQ(CHmPart::TypeLocalNameFromID(HM_PT_DOOR, 0), CHmString("Door"));
    EXPECT_EQ(CHmPart::TypeLocalNameFromID(HM_PT_MEASLINE, 0), CHmString("Measurement line"));
    EXPECT_EQ(CHmPart::TypeLocalNameFromID(HM_PT_QRCODE, 0), CHmString("QR Code"));
    EXPECT_EQ(CHmPart::TypeLocalNameFromID(99, 0), CHmString("Rectangle"));
    // An initialised but empty library has no name for the id.
    HM_GetCore()->m_bObjectLibraryInitialized = true;
    // With the flag set and no entry for 195, the answer is the type's general text rather than an
    // empty string.
    EXPECT_EQ(CHmPart::TypeLocalNameFromID(HM_PT_LIBRARYOBJECT, 195), CHmString("From library"));
    // This test works on the shared core, so the flag is put back by hand. A failed EXPECT does
    // not end the test, so the reset still runs after one.
    HM_GetCore()->m_bObjectLibraryInitialized = false;
}

TEST(PartTypes, LibraryObjectsTakeNameModelAndHeightFromTheStandardLibrary)
{
    CHmTestHost host;
    // Has to stand before HM_GetCore() is called, so that the core fetched next, and the armchair
    // put into its library, belong to this scope.
    CHmScopedFreshSingletons fresh;
    CHmAppCore* core = HM_GetCore();
    CHmPart* standard = core->m_UserLibrary.GetNewObject(nullptr, true);
    standard->m_bUsed = true;
    standard->m_nType = HM_PT_LIBRARYOBJECT;
    standard->m_nLibObjID = 195;
    standard->m_sCaption = "Armchair";
    standard->m_sWrlProto = "armchair.x3d";
    standard->m_dZHeight = 80.0;
    // Raised once the entry is complete, because the name lookup turns to the library when this
    // flag is set.
    core->m_bObjectLibraryInitialized = true;
    EXPECT_EQ(CHmPart::TypeLocalNameFromID(HM_PT_LIBRARYOBJECT, 195), CHmString("Armchair"));
    EXPECT_EQ(core->GetLibObjWrlFile(195), CHmString("armchair.x3d"));
    EXPECT_DOUBLE_EQ(core->GetLibObjZHeight(195), 80.0);
    // Id 196 has no entry. Its height comes back as -1, which cannot be mistaken for a real height
    // of 0, so callers have to test for a negative value before using it.
    EXPECT_DOUBLE_EQ(core->GetLibObjZHeight(196), -1.0);
    EXPECT_TRUE(core->GetLibObjWrlFile(196).IsEmpty());
}

TEST(PartTypes, CapabilityTable)
{
    struct Case
    {
        int type;
        int lib;
        int cap;
        bool expected;
    };
    // Many rows sit on either side of a limit: library id 299 has a thickness and 300 has none,
    // 162 carries a payload and 163 does not. Others show that the library id can overrule the
    // type: a plain window cannot be rotated, but one with id 278 can. The last three rows pass
    // bare numbers, where 24 and 1000 are answered with true and -1 with false.
    const Case cases[] = {
        {HM_PT_DOOR, 0, HM_CAP_DOOR_STATE, true},
        {HM_PT_LIBRARYOBJECT, 246, HM_CAP_DOOR_STATE, true},
        {HM_PT_LIBRARYOBJECT, 201, HM_CAP_SNAP_SWITCH, false},
        {HM_PT_WINDOW, 0, HM_CAP_ALWAYS_ON_WALL, true},
        {HM_PT_WINDOW, 0, HM_CAP_ROTATABLE, false},
        {HM_PT_WINDOW, 278, HM_CAP_ROTATABLE, true},
        {HM_PT_WINDOW, 277, HM_CAP_ROTATE_HANDLE, false},
        {HM_PT_PAGEAREA, 0, HM_CAP_ROTATABLE, false},
        {HM_PT_RECTANGLE, 0, HM_CAP_TILT_3D, true},
        {HM_PT_RECTANGLE, 122, HM_CAP_TILT_3D, true},
        {HM_PT_RECTANGLE, 5, HM_CAP_TILT_3D, false},
        {HM_PT_POLYGON, 0, HM_CAP_TILT_3D, true},
        {HM_PT_LABEL, 0, HM_CAP_RESIZE_HANDLES, false},
        {HM_PT_PAGEAREA, 0, HM_CAP_DUPLICATE, false},
        {HM_PT_POLYLINE, 0, HM_CAP_MIRROR, true},
        {HM_PT_RECTANGLE, 0, HM_CAP_MIRROR, false},
        {HM_PT_ANGLE, 0, HM_CAP_GROUPABLE, false},
        {HM_PT_LABEL, 0, HM_CAP_OUTLINE, false},
        {HM_PT_LINE, 0, HM_CAP_FILL, false},
        {HM_PT_ELLIPSE, 0, HM_CAP_FILL, true},
        {HM_PT_LIBRARYOBJECT, 840, HM_CAP_FRONT_COLOR, true},
        {HM_PT_LIBRARYOBJECT, 944, HM_CAP_FRONT_COLOR, false},
        {HM_PT_WINDOW, 0, HM_CAP_FRONT_COLOR, true},
        {HM_PT_TABLE, 0, HM_CAP_LINE_WIDTH, true},
        {HM_PT_LABEL, 0, HM_CAP_LINE_WIDTH, false},
        {HM_PT_TABLE, 0, HM_CAP_MAY_SHOW_IN_3D, false},
        {HM_PT_LIBRARYOBJECT, 226, HM_CAP_MAY_SHOW_IN_3D, false},
        {HM_PT_LIBRARYOBJECT, 93, HM_CAP_WINDOW_LIKE, true},
        {HM_PT_LIBRARYOBJECT, 299, HM_CAP_THICKNESS, true},
        {HM_PT_LIBRARYOBJECT, 300, HM_CAP_THICKNESS, false},
        {HM_PT_QRCODE, 0, HM_CAP_PICTURE, true},
        {HM_PT_LIBRARYOBJECT, 1101, HM_CAP_TILED_FILL, true},
        {HM_PT_COMPLEX, 0, HM_CAP_TILED_FILL, false},
        {HM_PT_LIBRARYOBJECT, 162, HM_CAP_PAYLOAD, true},
        {HM_PT_LIBRARYOBJECT, 163, HM_CAP_PAYLOAD, false},
        {HM_PT_LIBRARYOBJECT, 312, HM_CAP_ACTIVE_WIDTH, true},
        {HM_PT_LIBRARYOBJECT, 314, HM_CAP_TABLE, true},
        {HM_PT_TABLE, 0, HM_CAP_TABLE, true},
        {HM_PT_RECTANGLE, 0, 24, true},
        {HM_PT_RECTANGLE, 0, 1000, true},
        {HM_PT_RECTANGLE, 0, -1, false},
    };
    // Each row gets its own new part, so the order of rows does not matter, and EXPECT lets one
    // run report all failing rows with their type, library id and capability.
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.type, c.lib).HasCap(c.cap), c.expected)
            << "type " << c.type << " lib " << c.lib << " cap " << c.cap;
}

TEST(PartTypes, CapabilitiesThatDependOnState)
{
    CHmPart door = Make(HM_PT_DOOR);
    EXPECT_TRUE(door.HasCap(HM_CAP_GROUPABLE));
    // The type stays the same; being snapped to a wall is enough to take the door out of grouping.
    door.m_bSnapToWall = true;
    EXPECT_FALSE(door.HasCap(HM_CAP_GROUPABLE));

    CHmPart box = Make(HM_PT_RECTANGLE);
    box.m_bUsed = true;
    EXPECT_TRUE(box.HasCap(HM_CAP_SHOWN_IN_3D));
    // This colour differs from 0x123456 in its top byte alone. That hides the box in 3D, while
    // HM_CAP_MAY_SHOW_IN_3D stays true because it does not follow the current fill.
    box.SetFillColor(0xEF123456);
    EXPECT_TRUE(box.HasCap(HM_CAP_MAY_SHOW_IN_3D));
    EXPECT_FALSE(box.HasCap(HM_CAP_SHOWN_IN_3D));
    // Puts a plain colour back first, so that the disability is the one remaining reason for the
    // box to be hidden.
    box.SetFillColor(0x123456);
    box.m_nSpecificDisability = 1;
    EXPECT_FALSE(box.HasCap(HM_CAP_SHOWN_IN_3D));

    CHmPart group = Make(HM_PT_COMPLEX);
    // The table above expects no tiled fill for a fresh group. Tiling on the group's own fill
    // changes the answer, even though it has no sub-parts.
    group.m_AppearFill.m_nTiling = 1;
    EXPECT_TRUE(group.HasCap(HM_CAP_TILED_FILL));
}

TEST(PartTypes, DesignCountsAndMirrorTwins)
{
    EXPECT_EQ(CHmPart::GetSubTypeCount(HM_PT_DOOR, 0), 20);
    EXPECT_EQ(CHmPart::GetSubTypeCount(HM_PT_LIBRARYOBJECT, 308), 20);
    EXPECT_EQ(CHmPart::GetHandleTypeCount(HM_PT_LIBRARYOBJECT, 308), 1);
    EXPECT_EQ(CHmPart::GetHandleTypeCount(HM_PT_LIBRARYOBJECT, 309), 9);
    EXPECT_EQ(CHmPart::GetSubTypeCount(HM_PT_WINDOW, 0), 27);
    EXPECT_EQ(CHmPart::GetSubTypeCount(HM_PT_LIBRARYOBJECT, 65), 4);
    EXPECT_EQ(CHmPart::GetSubTypeCount(HM_PT_LIBRARYOBJECT, 246), 3);
    // An object with no choice of designs reports 1, not 0.
    EXPECT_EQ(CHmPart::GetSubTypeCount(HM_PT_LIBRARYOBJECT, 300), 1);
    EXPECT_FALSE(CHmPart::AreSubTypesForFrontView(HM_PT_LIBRARYOBJECT, 69));
    EXPECT_TRUE(CHmPart::AreSubTypesForFrontView(HM_PT_WINDOW, 0));
    // Twins point both ways, 195 up to 196 and 312 down to 311, so the twin is not simply the next
    // id. -1 means there is none and must not be stored as a library id.
    EXPECT_EQ(Make(HM_PT_LIBRARYOBJECT, 195).GetSnapMirrorPartId(), 196);
    EXPECT_EQ(Make(HM_PT_LIBRARYOBJECT, 312).GetSnapMirrorPartId(), 311);
    EXPECT_EQ(Make(HM_PT_LIBRARYOBJECT, 199).GetSnapMirrorPartId(), -1);
}

TEST(PartTypes, ShapesAndAspect)
{
    EXPECT_EQ(Make(HM_PT_LIBRARYOBJECT, 26).GetShape(false), 1);
    EXPECT_EQ(Make(HM_PT_LIBRARYOBJECT, 249).GetShape(false), 2);
    EXPECT_EQ(Make(HM_PT_LIBRARYOBJECT, 26).GetShape(true), 0);
    // Library id 0 names no shape, so the part's own type comes back. With true as the argument,
    // the results here are 0 even for id 26 and the ellipse.
    EXPECT_EQ(Make(HM_PT_LIBRARYOBJECT, 0).GetShape(false), HM_PT_LIBRARYOBJECT);
    EXPECT_EQ(Make(HM_PT_ELLIPSE).GetShape(true), 0);

    EXPECT_TRUE(Make(HM_PT_CIRCLE).KeepAspect());
    EXPECT_FALSE(Make(HM_PT_ELLIPSE).KeepAspect());
    EXPECT_TRUE(Make(HM_PT_LIBRARYOBJECT, 95).KeepAspect()); // drawn as a circle
    CHmPart group = Make(HM_PT_COMPLEX);
    group.m_SubParts.push_back(Make(HM_PT_RECTANGLE));
    EXPECT_FALSE(group.KeepAspect());
    // One turned sub-part is enough to lock the proportions of the whole group; with the same part
    // at 0 degrees the group may be stretched freely.
    group.m_SubParts.back().m_dRotation = 90;
    EXPECT_TRUE(group.KeepAspect());
}
