// The standard library we ship names every built-in symbol; a missing or
// doubled id, a zero size or a page outside the built-in ones would show up
// as a hole in the user's catalogue, so the shipped file itself is checked.

#include "LibraryTestSupport.h"

#include <map>
#include <set>

using namespace vellomar_library_test;

namespace {

// Loads the shipped library file and checks its objects against a fixed list of ids, then checks
// what a save and reload keep and which objects snap to walls. Each test loads its own
// CHmUserLibrary from this path, so no test sees another's changes. Slots 0 to GetUsedCount() - 1
// are read as the loaded objects. Page membership comes from m_nLibraryMask, where a set bit puts
// the object on the page with that number.
const CHmString kShipped = CHmString(VELLOMAR_TEST_DATA) + "/../../resources/Library.vel";

// The ids that have a plan symbol, and the configurable wardrobe.
std::set<int> CatalogueIds()
{
    // Each pair is an inclusive range, so a single id is written twice, as in {77, 77}. {20, 35}
    // gives 16 ids, and all pairs together give the 276 that the first test expects. Adding or
    // dropping an id means changing both this table and that number.
    const int ranges[][2] = {{20, 35},   {39, 61},   {63, 75},   {77, 77},   {80, 83},   {85, 89},   {91, 112},
                             {114, 117}, {120, 121}, {123, 124}, {126, 126}, {128, 128}, {130, 137}, {139, 171},
                             {173, 173}, {177, 178}, {182, 184}, {186, 186}, {188, 220}, {222, 234}, {243, 254},
                             {256, 275}, {277, 277}, {280, 286}, {288, 312}, {399, 402}, {801, 801}, {803, 816},
                             {818, 820}, {1101, 1101}};
    std::set<int> ids;
    for (const auto& r : ranges)
        for (int id = r[0]; id <= r[1]; ++id)
            ids.insert(id);
    return ids;
}

} // namespace

using StandardLibraryContent = LibraryTest;

TEST_F(StandardLibraryContent, NamesEveryCatalogueIdOnceWithRealSizesOnABuiltInPage)
{
    CHmUserLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(kShipped, CHmUserLibrary::kLoadStandardLibrary, -1)) << kShipped.str();
    const std::set<int> expected = CatalogueIds();
    // A mistyped bound in the ranges shows here as a wrong total, before any object in the library
    // is blamed for it.
    ASSERT_EQ(expected.size(), 276u);
    std::map<int, int> seen;
    for (int i = 0; i < lib.GetUsedCount(); ++i)
    {
        const CHmPart& part = lib.m_Parts[static_cast<size_t>(i)];
        SCOPED_TRACE(part.m_nLibObjID);
        ++seen[part.m_nLibObjID];
        EXPECT_EQ(part.m_nType, HM_PT_LIBRARYOBJECT);
        EXPECT_FALSE(part.m_sCaption.IsEmpty());
        EXPECT_GT(part.m_dWidth, 0);
        EXPECT_GT(part.m_dHeight, 0);
        EXPECT_GT(part.m_dZHeight, 0);
        EXPECT_GE(part.m_dPosZ, 0);
        int pages = 0;
        // The unsigned 1u keeps the shift defined for bit 31. A mask of 0 leaves pages at 0 and a
        // mask with two bits gives 2, so an object on no page and an object on two pages both fail
        // the check after the loop.
        for (int bit = 0; bit < 32; ++bit)
            if (part.m_nLibraryMask & (1u << bit))
            {
                ++pages;
                EXPECT_GE(bit, CHmLibraryPage::kFirstBuiltInId);
                EXPECT_LE(bit, CHmLibraryPage::kLastBuiltInId);
            }
        EXPECT_EQ(pages, 1);
    }
    // seen[id] adds a zero entry for an id that was not loaded, so a missing id fails with 0 and a
    // doubled one with 2. After the loop seen holds every expected id, so the size check below can
    // fail only because of an id outside the list.
    for (int id : expected)
        EXPECT_EQ(seen[id], 1) << "id " << id;
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(m_Host.MsgBoxes().size(), 0u);

    // Sizes as a furniture catalogue gives them.
    auto byId = [&](int id) -> const CHmPart& {
        for (const CHmPart& p : lib.m_Parts)
            if (p.m_nLibObjID == id)
                return p;
        return lib.m_Parts.front();
    };
    EXPECT_DOUBLE_EQ(byId(108).m_dWidth, 90);
    EXPECT_DOUBLE_EQ(byId(108).m_dHeight, 200);
    EXPECT_DOUBLE_EQ(byId(34).m_dZHeight, 90);
    // The appearance table is indexed by library object id, so it has to reach past 1101, the
    // highest id in the list.
    ASSERT_GT(g_LibAppearance.size(), 1101u);
}

TEST_F(StandardLibraryContent, SavesBackEqual)
{
    CHmUserLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(kShipped, CHmUserLibrary::kLoadStandardLibrary, -1));
    const CHmString first = m_Host.DocsFolder() + "first.vel";
    ASSERT_TRUE(lib.SaveToFile(first, 0, false));
    CHmUserLibrary back;
    ASSERT_TRUE(back.LoadFromFile(first, CHmUserLibrary::kLoadStandardLibrary, -1));
    // Has to end the test on a mismatch, because the loop uses the same index for both libraries.
    ASSERT_EQ(back.GetUsedCount(), lib.GetUsedCount());
    for (int i = 0; i < lib.GetUsedCount(); ++i)
    {
        const CHmPart& a = lib.m_Parts[static_cast<size_t>(i)];
        const CHmPart& b = back.m_Parts[static_cast<size_t>(i)];
        EXPECT_EQ(a.m_nLibObjID, b.m_nLibObjID);
        EXPECT_EQ(a.m_sCaption, b.m_sCaption);
        EXPECT_DOUBLE_EQ(a.m_dWidth, b.m_dWidth);
        EXPECT_DOUBLE_EQ(a.m_dHeight, b.m_dHeight);
        EXPECT_DOUBLE_EQ(a.m_dZHeight, b.m_dZHeight);
        EXPECT_DOUBLE_EQ(a.m_dPosZ, b.m_dPosZ);
        EXPECT_EQ(a.m_clMatSpecular, b.m_clMatSpecular);
        EXPECT_EQ(a.m_nMatShininess, b.m_nMatShininess);
    }
    const CHmString second = m_Host.DocsFolder() + "second.vel";
    ASSERT_TRUE(back.SaveToFile(second, 0, false));
    // Both files were written by SaveToFile, so the layout of the shipped file does not matter
    // here. Equal bytes also cover saved fields that the loop above does not compare.
    EXPECT_EQ(CHmTestHost::ReadFile(second), CHmTestHost::ReadFile(first));
}

TEST_F(StandardLibraryContent, TheDoorsPageObjectsAttachToWallsAndTheFurnitureDoesNot)
{
    CHmUserLibrary lib;
    ASSERT_TRUE(lib.LoadFromFile(kShipped, CHmUserLibrary::kLoadStandardLibrary, -1)) << kShipped.str();
    unsigned doorsPage = 0;
    for (int i = 0; i < lib.GetUsedCount(); ++i)
        if (lib.m_Parts[static_cast<size_t>(i)].m_nLibObjID == 197) // the plain door
            doorsPage = lib.m_Parts[static_cast<size_t>(i)].m_nLibraryMask;
    // With a mask of 0 no object would count as being on the page, and the loop below would test
    // nothing about doors.
    ASSERT_NE(doorsPage, 0u);
    int doors = 0;
    for (int i = 0; i < lib.GetUsedCount(); ++i)
    {
        const CHmPart& part = lib.m_Parts[static_cast<size_t>(i)];
        SCOPED_TRACE(part.m_sCaption.str());
        const bool onDoorsPage = (part.m_nLibraryMask & doorsPage) != 0;
        // Equality checks both directions: an object on the page that does not snap fails, and so
        // does one elsewhere that does.
        EXPECT_EQ(part.m_bSnapToWall, onDoorsPage);
        doors += onDoorsPage ? 1 : 0;
    }
    EXPECT_EQ(doors, 23);
}
