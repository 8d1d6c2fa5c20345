// The library as the core uses it: display names of standard objects,
// placing a library object in a project of another unit, and the user's own
// objects renamed, removed and reordered only as the user confirms.

#include "app/AppTestSupport.h"

#include "foundation/Options.h"
#include "foundation/Units.h"

namespace
{
// Parts are filled in the order of the calls, so on an empty library the tests address them by
// index 0, 1 and so on. The user's own objects are added with library ID 0, the standard ones with
// an ID of their own.
CHmPart* AddLib(CHmAppCore* core, int libId, const char* caption, double w = 100, double h = 100)
{
    CHmPart* part = core->m_UserLibrary.GetNewObject(nullptr, true);
    part->m_bUsed = true;
    part->m_nType = HM_PT_LIBRARYOBJECT;
    part->m_nLibObjID = libId;
    part->m_sCaption = caption;
    part->m_dWidth = w;
    part->m_dHeight = h;
    part->m_dZHeight = 80;
    return part;
}

// Captions of the used parts in stored order. A removed part keeps its slot and is only marked
// unused, so positions in this list can differ from library indexes.
std::vector<std::string> Captions(CHmAppCore* core)
{
    std::vector<std::string> out;
    for (const CHmPart& p : core->m_UserLibrary.m_Parts)
        if (p.m_bUsed)
            out.push_back(p.m_sCaption.str());
    return out;
}
} // namespace

TEST_F(AppCoreTest, StandardObjectNamesExtendTheirParentsNames)
{
    AddLib(m_pCore, 120, "Bed");
    // An @ followed by a number puts the name of the object with that ID in its place: "@120
    // large" becomes "Bed large". Without a number, as in "@bed", the caption stays as written.
    AddLib(m_pCore, 121, "@120 large");
    AddLib(m_pCore, 122, "@bed");
    // Makes the three parts above count as standard objects. It has to be set before the names are
    // filled in.
    m_pCore->m_UserLibrary.m_nFirstUserIndex = 3;
    m_pCore->LibFillLocObjNames();
    EXPECT_STREQ(m_pCore->GetLibObjName(121).c_str(), "Bed large");
    EXPECT_STREQ(m_pCore->GetLibObjName(122).c_str(), "@bed");
    // IDs outside the table give an empty name instead of reading past its ends.
    EXPECT_TRUE(m_pCore->GetLibObjName(-1).IsEmpty());
    EXPECT_TRUE(m_pCore->GetLibObjName(5000).IsEmpty());

    // After a language change the extended name follows the parent's new one.
    m_pCore->m_LibLocNames[120].m_sName = "Lit";
    m_pCore->LocalizeLibrary();
    EXPECT_STREQ(m_pCore->GetLibObjName(121).c_str(), "Lit large");
}

TEST(LibraryPlacing, LibraryObjectsAreConvertedToTheProjectUnit)
{
    struct SCase
    {
        const char* name;
        int unit;
        unsigned pages;
        double width, height;
        double expectW, expectH;
    };
    // Sizes come in centimetres. The page bit decides on rounding: bit 5, a standard page, rounds
    // up except in metres, while bit 0 (user) and bit 30 (named page) stay exact. 45.5 / 2.54 is
    // 17.91 and becomes 18; 45.55 cm is 455.5 mm and becomes 456. 33.02 / 2.54 is 13, and
    // floating-point noise just above it must not make 14.
    const SCase cases[] = {
        {"standard, inches: rounded up", 2, 1u << 5, 45.5, 60, 18, 24},
        {"standard, metres: exact", 6, 1u << 5, 45.5, 60, 0.455, 0.6},
        {"standard, inches: whole quotients stay whole", 2, 1u << 5, 33.02, 60, 13, 24},
        {"standard, millimetres: rounded up", 0, 1u << 5, 45.55, 60, 456, 600},
        {"user object, millimetres: exact", 0, 1u, 45.5, 60, 455, 600},
        {"named page, inches: exact", 2, 0x40000000u, 25.4, 50.8, 10, 20},
    };
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
    for (const SCase& c : cases)
    {
        CHmPart part;
        part.m_nType = HM_PT_LIBRARYOBJECT;
        part.m_nLibObjID = 200;
        part.m_nLibraryMask = c.pages;
        part.m_dWidth = c.width;
        part.m_dHeight = c.height;
        // Converts the part in place and is static, so no library has to be filled for this test.
        CHmAppCore::LibConvertPartToProject(part, c.unit, 1.0, false);
        EXPECT_NEAR(part.m_dWidth, c.expectW, 1e-12) << c.name;
        EXPECT_NEAR(part.m_dHeight, c.expectH, 1e-12) << c.name;
    }
}

TEST(LibraryPlacing, UserObjectsHideTheirCaptionColourAndDimensionLinesGetTheLengthCaption)
{
    CHmTestHost host;
    CHmScopedFreshSingletons fresh;
    CHmPart own;
    own.m_nLibObjID = 5;
    own.m_nLibraryMask = 1;
    own.m_sCaption = "My shelf";
    own.m_clTextColor = 0x123456;
    CHmAppCore::LibConvertPartToProject(own, 1, 1.0, false);
    EXPECT_STREQ(own.m_sCaption.c_str(), "My shelf");
    // The caption text is kept; what hides it is the top byte 0xEF put over the colour, whose
    // lower three bytes stay as they were.
    EXPECT_EQ(own.m_clTextColor, 0xEF123456u);

    CHmPart shown = CHmPart();
    shown.m_nLibObjID = 5;
    shown.m_nLibraryMask = 1;
    shown.m_clTextColor = 0x123456;
    // With the last argument true the caption stays visible, so the colour is left alone.
    CHmAppCore::LibConvertPartToProject(shown, 1, 1.0, true);
    EXPECT_EQ(shown.m_clTextColor, 0x123456u);

    CHmPart line;
    line.m_nType = HM_PT_MEASLINE;
    line.m_nLibObjID = 900;
    line.m_nLibraryMask = 1u << 1;
    line.m_sCaption = "Dimension";
    CHmAppCore::LibConvertPartToProject(line, 1, 1.0, false);
    // The library's own name for the line is replaced by "~".
    EXPECT_STREQ(line.m_sCaption.c_str(), "~");

    CHmPart standard;
    standard.m_nLibObjID = 900;
    standard.m_nLibraryMask = 1u << 5;
    standard.m_sCaption = "Chair";
    CHmAppCore::LibConvertPartToProject(standard, 1, 1.0, false);
    // A standard object drops its caption altogether, where the user's object above keeps it under
    // a hidden colour.
    EXPECT_TRUE(standard.m_sCaption.IsEmpty());
}

TEST_F(AppCoreTest, PlacingALibraryObjectKeepsTheTargetsPosition)
{
    CHmPart* lib = AddLib(m_pCore, 300, "Table", 80, 60);
    lib->m_nLibraryMask = 1u << 5;
    // Differs from the target's 42 so that a copied position would show up below.
    lib->m_dPosX = 1;
    CHmPart target;
    target.m_dPosX = 42;
    target.m_dPosY = 24;
    // Takes over the size and library ID of the part at index 0, but neither coordinate.
    m_pCore->LibWriteToPart(&target, 0);
    EXPECT_DOUBLE_EQ(target.m_dPosX, 42.0);
    EXPECT_DOUBLE_EQ(target.m_dPosY, 24.0);
    EXPECT_DOUBLE_EQ(target.m_dWidth, 80.0);
    EXPECT_EQ(target.m_nLibObjID, 300);
}

TEST_F(AppCoreTest, UserObjectsAreRemovedOrOverwrittenOnlyOnYes)
{
    AddLib(m_pCore, 0, "Shelf");
    AddLib(m_pCore, 0, "Desk");
    // No answer is queued for this call or the next, so both questions count as closed, and
    // neither object may change.
    m_pCore->LibRemoveObject(0);  // closed without an answer
    m_pCore->LibRenameObject(1, "Shelf");
    EXPECT_EQ(Captions(m_pCore), (std::vector<std::string>{"Shelf", "Desk"}));

    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    // The name belongs to object 0. Yes removes that one and gives its name to object 1; slot 0
    // stays behind unused, so index 1 is still right for the calls below.
    m_pCore->LibRenameObject(1, "Shelf");
    EXPECT_EQ(Captions(m_pCore), (std::vector<std::string>{"Shelf"}));
    EXPECT_FALSE(m_pCore->m_UserLibrary.m_Parts[0].m_bUsed);

    // Its own name: nothing is asked.
    const size_t asked = m_Host.MsgBoxes().size();
    // The only object of that name is the one being renamed, so there is nothing to overwrite and
    // nothing to ask.
    m_pCore->LibRenameObject(1, "Shelf");
    EXPECT_EQ(m_Host.MsgBoxes().size(), asked);
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    m_pCore->LibRemoveObject(1);
    EXPECT_TRUE(Captions(m_pCore).empty());
}

TEST_F(AppCoreTest, ReorderingMovesBeforeOrAfterAndIgnoresMovesOntoItself)
{
    for (const char* c : {"a", "b", "c", "d"})
        AddLib(m_pCore, 0, c);
    // The last argument means after the target when true and before it when false. "a" goes behind
    // "d" at 3; the next call moves it from 3 back in front of index 0.
    m_pCore->LibReorderObjectToPos(0, 3, true);
    EXPECT_EQ(Captions(m_pCore), (std::vector<std::string>{"b", "c", "d", "a"}));
    m_pCore->LibReorderObjectToPos(3, 0, false);
    EXPECT_EQ(Captions(m_pCore), (std::vector<std::string>{"a", "b", "c", "d"}));
    m_pCore->LibReorderObjectToPos(2, 1, true);  // after the one before it
    m_pCore->LibReorderObjectToPos(1, 2, false); // before the one after it
    m_pCore->LibReorderObjectToPos(1, 1, true);
    EXPECT_EQ(Captions(m_pCore), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Only the two real moves rebuild the list; the three that leave the order as it was send
    // nothing.
    EXPECT_EQ(m_Host.CallCount("LibRebuildOnUserLibChange"), 2);
}

TEST_F(AppCoreTest, AnUnknownPageNameIsAddedOnceAsANamedPage)
{
    const size_t before = m_pCore->m_LibraryPages.size();
    int index = -1;
    // 30 matches the mask 0x40000000, which is 1 << 30, in the named page case above. The new page
    // goes to the end of the list, so its index is the old size; the index argument may be null.
    EXPECT_EQ(m_pCore->GetLibIDFromName("MyKitchenSet", &index), 30);
    EXPECT_EQ(m_pCore->GetLibIDFromName("MyKitchenSet", nullptr), 30);
    EXPECT_EQ(m_pCore->m_LibraryPages.size(), before + 1);
    EXPECT_EQ(index, static_cast<int>(before));
}

TEST_F(AppCoreTest, AnExportedLibraryObjectIsACentredSingleObjectProject)
{
    AddLib(m_pCore, 0, "Shelf", 120, 40);
    const CHmString path = m_Host.DocsFolder() + "shelf.veo";
    ASSERT_TRUE(m_pCore->LibExportObject(0, path));
    CHmProject read;
    read.m_bReportErrors = false;
    ASSERT_TRUE(read.LoadFromFile(path, nullptr, nullptr, false, 0));
    ASSERT_EQ(read.GetFloor()->GetUsedPartCount(), 1);
    const CHmPart* part = read.GetFloor()->SafeGetPart(0);
    ASSERT_NE(part, nullptr);
    // The corner is placed so that the object's centre is at (250, 250): 190 + 120 / 2 and 230 +
    // 40 / 2.
    EXPECT_DOUBLE_EQ(part->m_dPosX, 190.0);
    EXPECT_DOUBLE_EQ(part->m_dPosY, 230.0);
    EXPECT_EQ(read.m_nUnit, 1);
}

TEST_F(AppCoreTest, InitialisingTheLibraryReadsBothPrototypeDependencyLists)
{
    m_Host.WriteFile("data/lib-proto-depends.txt", "CornerSofa:SofaPart,SofaArm\nShelf:\n");
    m_Host.WriteFile("data/lib-proto-depends_cs.txt", "Banister:Baluster\n");
    // Must be set before the library is initialised, because both lists are read from this folder.
    // Each line is a name, a colon and a comma-separated list, and each file fills a map of its
    // own.
    m_pCore->m_sDataFolder = m_Host.RootPath() + "data/";
    m_pCore->LibInitObjectLibrary();
    // Checked with count first, since operator[] would itself add an empty entry for a missing
    // name.
    ASSERT_EQ(m_pCore->m_ProtoDepends.count("CornerSofa"), 1u);
    EXPECT_EQ(m_pCore->m_ProtoDepends["CornerSofa"], (CHmStringList{"SofaPart", "SofaArm"}));
    EXPECT_EQ(m_pCore->m_ProtoDepends.count("Shelf"), 0u) << "a name without dependencies adds nothing";
    EXPECT_EQ(m_pCore->m_ProtoDependsCs["Banister"], (CHmStringList{"Baluster"}));
}

TEST_F(AppCoreTest, AnObjectSavedToTheUserLibraryIsKeptInCentimetresOnTheChosenPage)
{
    CHmUserLibrary& library = m_pCore->m_UserLibrary;
    // Two user pages, so 0 and 1 are valid page numbers and 2 is the first that isn't.
    library.m_Pages.assign(2, CHmLibraryPage(CHmLibraryPage::kUserPageId));
    m_pProject->m_nUnit = CHmUnits::eMeter;
    CHmPart* placed = AddPart(3.5, 2.0, HM_PT_LIBRARYOBJECT);
    placed->m_dWidth = 0.8;
    placed->m_dHeight = 0.6;
    placed->m_dZHeight = 0.9;
    placed->m_nLibraryMask = 1u << 3;  // from a built-in page
    const size_t before = library.m_Parts.size();

    // The object is stored as a converted copy: 0.8 m becomes 80 cm. The mask of its built-in page
    // gives way to the user bit, and the page number goes into m_nUserLibID.
    const int index = m_pCore->LibAddObjectToUserLibrary(*placed, "Reading chair", 1);
    ASSERT_GE(index, 0);
    const CHmPart* kept = library.SafeGetPart(index);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->m_bUsed);
    EXPECT_EQ(kept->m_sCaption, CHmString("Reading chair"));
    EXPECT_NEAR(kept->m_dWidth, 80.0, 1e-9);
    EXPECT_NEAR(kept->m_dHeight, 60.0, 1e-9);
    EXPECT_NEAR(kept->m_dZHeight, 90.0, 1e-9);
    EXPECT_EQ(kept->m_nLibraryMask, 1u);
    EXPECT_EQ(kept->m_nUserLibID, 1);
    EXPECT_NEAR(placed->m_dWidth, 0.8, 1e-12) << "the project's object stays as it was";

    // An empty name and a page past the end are refused with -1. The size check below shows that
    // neither leaves a slot behind.
    EXPECT_EQ(m_pCore->LibAddObjectToUserLibrary(*placed, "", 0), -1);
    EXPECT_EQ(m_pCore->LibAddObjectToUserLibrary(*placed, "Chair", 2), -1);
    EXPECT_EQ(library.m_Parts.size(), before + 1);
}
