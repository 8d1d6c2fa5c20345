// The user's library is edited in place: free slots are reused, pages are
// removed and reordered with their objects renumbered, and the user part is
// saved and reloaded after every change. A slip here loses or doubles the
// user's objects, so these cases follow the objects through each operation.

#include "LibraryTestSupport.h"

#include "foundation/Utils.h"

using namespace vellomar_library_test;

namespace {

// Edits small in-memory user libraries and checks slots, page order and the page index that ties
// an object to its page. That index, m_nUserLibID, is a position in m_Pages, so moving, removing
// or merging pages has to rewrite it for the objects affected. ThreePages gives the page tests a
// known start: pages A, B and C with one object each, in slots 0 to 2. The checks then follow an
// object by its slot and read its index. Freed objects keep their slot with m_bUsed false until it
// is taken again.
CHmUserLibrary ThreePages()
{
    CHmUserLibrary lib;
    for (const char* name : {"A", "B", "C"})
    {
        CHmLibraryPage page(name, false);
        page.m_nID = 0;
        lib.m_Pages.push_back(page);
    }
    AddParts(lib, {MakeLibPart("on A", 0, 0), MakeLibPart("on B", 0, 1), MakeLibPart("on C", 0, 2)});
    return lib;
}

std::vector<std::string> PageNames(const CHmUserLibrary& lib)
{
    std::vector<std::string> out;
    for (const CHmLibraryPage& p : lib.m_Pages)
        out.push_back(p.m_sName.str());
    return out;
}

} // namespace

using UserLibrary = LibraryTest;

TEST_F(UserLibrary, NewObjectReusesTheFirstFreeSlotUnlessAppending)
{
    CHmUserLibrary lib;
    AddParts(lib, {MakeLibPart("a"), MakeLibPart("b"), MakeLibPart("c")});
    lib.m_Parts[2].m_bUsed = false;
    lib.m_Parts[2].m_sCaption = "old";
    int index = -1;
    CHmPart* slot = lib.GetNewObject(&index, false);
    EXPECT_EQ(index, 2);
    // A reused slot has to come back blank, or the new object would start with the caption of the
    // deleted one.
    EXPECT_TRUE(slot->m_sCaption.IsEmpty());
    EXPECT_EQ(lib.GetUsedCount(), 3);
    lib.GetNewObject(&index, true);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(lib.GetUsedCount(), 4);
}

// Slot 1 also holds an "x" but is free, so a search from 1 skips it, and it does not wrap round to
// the match in slot 0. Index 4 is one past the last slot and gives null, as -1 does. Removing the
// last two objects cuts y and z, and the free slot 1 remains in the list of captions.
TEST_F(UserLibrary, LookupsStartWhereAskedAndSkipFreeSlots)
{
    CHmUserLibrary lib;
    AddParts(lib, {MakeLibPart("x"), MakeLibPart("x"), MakeLibPart("y"), MakeLibPart("z")});
    lib.m_Parts[1].m_bUsed = false;
    EXPECT_EQ(lib.GetObject("x", 0), 0);
    EXPECT_EQ(lib.GetObject("x", 1), -1);
    EXPECT_EQ(lib.GetObject("x", 3), -1);
    EXPECT_EQ(lib.SafeGetPart(-1), nullptr);
    EXPECT_EQ(lib.SafeGetPart(4), nullptr);
    lib.RemoveLastObjects(2);
    EXPECT_EQ(Captions(lib), (std::vector<std::string>{"x", "x"}));
}

// Objects on later pages move down by one along with their page. Removing page 1 takes the object
// on C from 2 to 1, where the object from B joins it.
TEST_F(UserLibrary, RemovingAPageHandsItsObjectsToTheNextOrTheNewLastPage)
{
    struct Case { int page; std::vector<int> expectedPages; std::vector<std::string> names; };
    const Case cases[] = {
        {1, {0, 1, 1}, {"A", "C"}}, // B's object moves to C, now page 1
        {2, {0, 1, 1}, {"A", "B"}}, // C was last: its object goes to B
        {-1, {0, 0, 1}, {"B", "C"}},
    };
    for (const Case& c : cases)
    {
        CHmUserLibrary lib = ThreePages();
        lib.RemoveUserLibPage(c.page, false);
        EXPECT_EQ(PageNames(lib), c.names) << c.page;
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(lib.m_Parts[i].m_nUserLibID, c.expectedPages[i]) << c.page << " object " << i;
            EXPECT_TRUE(lib.m_Parts[i].m_bUsed);
        }
    }
    CHmUserLibrary lib = ThreePages();
    // With true the objects of the page are freed and not handed on.
    lib.RemoveUserLibPage(0, true);
    EXPECT_FALSE(lib.m_Parts[0].m_bUsed);
}

// A library keeps at least one page. The replacement gets a unique name of its own, and both
// objects are counted on it at index 0.
TEST_F(UserLibrary, RemovingTheOnlyPageLeavesANewEmptyPageWithItsObjects)
{
    CHmUserLibrary lib;
    lib.m_Pages.emplace_back(0);
    AddParts(lib, {MakeLibPart("a"), MakeLibPart("b")});
    lib.RemoveUserLibPage(0, false);
    ASSERT_EQ(lib.m_Pages.size(), 1u);
    EXPECT_FALSE(lib.m_Pages[0].m_sUniqueName.IsEmpty());
    EXPECT_EQ(lib.GetNumberOfObjectsInUserPage(0), 2);
}

TEST_F(UserLibrary, ReorderingMovesPagesAndRenumbersTheirObjects)
{
    CHmUserLibrary lib = ThreePages();
    // The arguments are the first page, its target and the number of pages. The target is the
    // position after the move, so page 0 with target 2 ends up last. Objects stay in their slots
    // and only their index changes: the one on A goes from 0 to 2.
    lib.ReorderUserLibPages(0, 2, 1);
    EXPECT_EQ(PageNames(lib), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(lib.m_Parts[0].m_nUserLibID, 2);
    EXPECT_EQ(lib.m_Parts[1].m_nUserLibID, 0);

    lib = ThreePages();
    lib.ReorderUserLibPages(2, 0, 1);
    EXPECT_EQ(PageNames(lib), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(lib.m_Parts[0].m_nUserLibID, 1);
    EXPECT_EQ(lib.m_Parts[2].m_nUserLibID, 0);

    // Both refused calls run on the same library, so a change made by either would show in the one
    // check after them.
    lib = ThreePages();
    lib.ReorderUserLibPages(1, 3, 1); // target beyond the pages: nothing
    lib.ReorderUserLibPages(2, 0, 2); // block runs past the end: nothing
    EXPECT_EQ(PageNames(lib), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(UserLibrary, SortingGroupsByPageThenOrdersOnePageByteWise)
{
    CHmUserLibrary lib;
    lib.m_Pages.emplace_back(0);
    lib.m_Pages.emplace_back(0);
    AddParts(lib, {MakeLibPart("Chair 2", 0, 0), MakeLibPart("Lamp", 0, 1), MakeLibPart("Chair 10", 0, 0),
                   MakeLibPart("Desk", 0, 1)});
    lib.SortObjects(CHmUserLibrary::eSortByCaption, 0);
    // Only page 0 is sorted, and "Chair 10" comes before "Chair 2" because the character 1 is less
    // than 2. Page 1 is grouped behind it and keeps its earlier order, Lamp before Desk.
    EXPECT_EQ(Captions(lib), (std::vector<std::string>{"Chair 10", "Chair 2", "Lamp", "Desk"}));

    CHmUserLibrary byType;
    AddParts(byType, {MakeLibPart("a", 120), MakeLibPart("b", 45)});
    byType.SortObjects(CHmUserLibrary::eSortByType, 0);
    EXPECT_EQ(byType.m_Parts[0].m_nLibObjID, 45);
}

// Sofa exists on the shared page in both libraries, so its data is replaced in slot 0 and no
// second Sofa appears. The page with {p2} is new and is appended as page 1, and Shelf follows it
// there. Stray names page 7, which the other library does not have, and lands on page 0.
TEST_F(UserLibrary, MergeReplacesSameCaptionOnTheSamePageAndAddsTheRest)
{
    CHmUserLibrary own;
    CHmLibraryPage page("Mine", false);
    page.m_nID = 0;
    page.m_sUniqueName = "{p1}";
    own.m_Pages.push_back(page);
    AddParts(own, {MakeLibPart("Sofa"), MakeLibPart("Bed")});

    CHmUserLibrary other;
    other.m_Pages.push_back(page);
    CHmLibraryPage extra("Theirs", false);
    extra.m_nID = 0;
    extra.m_sUniqueName = "{p2}";
    other.m_Pages.push_back(extra);
    CHmPart sofa = MakeLibPart("Sofa");
    sofa.m_dWidth = 222;
    AddParts(other, {sofa, MakeLibPart("Shelf", 0, 1), MakeLibPart("Stray", 0, 7)});
    own.MergeWithOtherUserLib(other);

    EXPECT_EQ(Captions(own), (std::vector<std::string>{"Sofa", "Bed", "Shelf", "Stray"}));
    EXPECT_DOUBLE_EQ(own.m_Parts[0].m_dWidth, 222);
    ASSERT_EQ(own.m_Pages.size(), 2u);
    EXPECT_EQ(own.m_Parts[2].m_nUserLibID, 1);
    EXPECT_EQ(own.m_Parts[3].m_nUserLibID, 0);
}

// Both objects use a picture titled oak.jpg, and the path of the first object is returned. The
// title has to match in case, unlike in the texture library's own title search, and no match gives
// an empty string.
TEST_F(UserLibrary, TextureTitleLookupReturnsTheMatchingPath)
{
    CHmUserLibrary lib;
    CHmPart a = MakeLibPart("a");
    a.m_AppearFront.m_Material1.m_sTexture = "/t/front/oak.jpg";
    CHmPart b = MakeLibPart("b");
    b.m_AppearFill.m_Material1.m_sTexture = "/t/fill/oak.jpg";
    AddParts(lib, {a, b});
    EXPECT_EQ(lib.FindTextureFileTitleInLibrary("oak.jpg").str(), "/t/front/oak.jpg");
    EXPECT_TRUE(lib.FindTextureFileTitleInLibrary("OAK.jpg").IsEmpty());
}

TEST_F(UserLibrary, LegacyObjectsTakeTheStandardLibrarysSpecularValues)
{
    // The table is indexed by library object id, so it has to be filled before index 5 can be set.
    g_LibAppearance.assign(10, CLibAppearance{});
    g_LibAppearance[5] = {0, 0, 0x404040, 55};
    CHmPart plain = MakeLibPart("p", 5);
    // 829 is the last version treated as old; 830 below leaves the part alone, with its shininess
    // still at 20. An old part takes both values from the table entry of its id.
    CHmUserLibrary::SetNewLibraryPropsToLegacyPart(829, &plain);
    EXPECT_EQ(plain.m_clMatSpecular, 0x404040u);
    EXPECT_EQ(plain.m_nMatShininess, 55);

    CHmPart own = MakeLibPart("o", 5);
    // A shininess set on the object itself marks it as customised, so even an old version keeps
    // both its values and the table's colour is not taken either.
    own.m_nMatShininess = 30;
    CHmUserLibrary::SetNewLibraryPropsToLegacyPart(500, &own);
    EXPECT_EQ(own.m_clMatSpecular, 0u);
    EXPECT_EQ(own.m_nMatShininess, 30);

    CHmPart newer = MakeLibPart("n", 5);
    CHmUserLibrary::SetNewLibraryPropsToLegacyPart(830, &newer);
    EXPECT_EQ(newer.m_nMatShininess, 20);
}
