// Library pages are keyed by fixed English names that files rely on, and
// the preview sheets address cells by index; these cases pin both down.

#include "LibraryTestSupport.h"

#include "graphics/PicBuf.h"

using namespace vellomar_library_test;

using LibraryPages = LibraryTest;

namespace {

CHmPicBuf* Picture(int w, int h)
{
    // The pixels are left unset because the sheet tests read just the column count, the cell count
    // and the cell origins, which follow from width and height.
    CHmPicBuf* p = CHmPicBuf::CreateNew();
    p->LocalAlloc(CHmPicBuf::FormatRGB24, w, h);
    return p;
}

} // namespace

TEST_F(LibraryPages, BuiltInKeysMatchExactlyAndUnknownIdsAreTheUserPage)
{
    EXPECT_EQ(CHmLibraryPage::LibIDFromName("Basic"), 1);
    // Keys compare with case, so "basic" is unknown and gets 0, the same id as "UserDef".
    EXPECT_EQ(CHmLibraryPage::LibIDFromName("basic"), 0);
    EXPECT_EQ(CHmLibraryPage::LibIDFromName("Symbols"), 14);
    EXPECT_EQ(CHmLibraryPage::LibIDFromName("UserDef"), 0);
    EXPECT_EQ(CHmLibraryPage::LibNameFromID(4).str(), "Chairs");
    // Ids outside the built-in range, here 30 and -1, fall back to the user page's key instead of
    // failing.
    EXPECT_EQ(CHmLibraryPage::LibNameFromID(30).str(), "UserDef");
    EXPECT_EQ(CHmLibraryPage::LibNameFromID(-1).str(), "UserDef");
    EXPECT_EQ(CHmLibraryPage::LibLocalNameFromID(30).str(), "User Library");
    EXPECT_EQ(CHmLibraryPage::LibLocalNameFromID(13).str(), "Additional 3D Shapes");
}

TEST_F(LibraryPages, UniqueNamesFollowTheKindOfPage)
{
    CHmLibraryPage named("Garden furniture", true);
    EXPECT_EQ(named.GetUniqueName().str(), "Garden furniture");
    named.GenerateUniqueName();
    // A braced GUID has 32 hex digits, 4 hyphens and 2 braces, which makes 38 characters.
    EXPECT_EQ(named.GetUniqueName().Length(), 38);
    EXPECT_EQ(named.GetUniqueName()[0], '{');

    CHmLibraryPage builtIn(4);
    CHmLibraryPage loaded("Sitting", false);
    loaded.m_sUniqueName = "{x}";
    loaded.m_bAddDimensions = false;
    // A built-in page takes over the loaded flag and display name but keeps its id and its fixed
    // key, so "{x}" is dropped. Clearing the display name afterwards brings back the built-in one.
    builtIn.CopyLoadedProperties(loaded);
    EXPECT_EQ(builtIn.GetUniqueName().str(), "Chairs");
    EXPECT_EQ(builtIn.GetID(), 4);
    EXPECT_FALSE(builtIn.m_bAddDimensions);
    EXPECT_EQ(builtIn.GetLocalName().str(), "Sitting");
    builtIn.SetLocalName(CHmString());
    EXPECT_EQ(builtIn.GetLocalName().str(), "Chairs");
}

TEST_F(LibraryPages, CoreFindsBuiltInPagesByKeyAndAddsANamedPageOnce)
{
    int index = -1;
    EXPECT_EQ(m_pCore->GetLibIDFromName("Chairs", &index), 4);
    EXPECT_EQ(index, 4);
    // Built-in pages fill indexes 0 to 14, so index and id agree for "Chairs". An unknown name is
    // appended at 15 with the shared id 30, and asking again finds that page.
    EXPECT_EQ(m_pCore->GetLibIDFromName("Lamps", &index), 30);
    EXPECT_EQ(index, 15);
    EXPECT_TRUE(m_pCore->m_LibraryPages.back().m_bMapped);
    EXPECT_EQ(m_pCore->GetLibIDFromName("Lamps", &index), 30);
    EXPECT_EQ(index, 15);
    EXPECT_EQ(m_pCore->m_LibraryPages.size(), 16u);
    // Bit 30 is common to the named pages, so the name has to pick the page.
    EXPECT_EQ(m_pCore->FindLibPartPage(1u << 30, "Lamps"), &m_pCore->m_LibraryPages[15]);
    EXPECT_EQ(m_pCore->FindLibPartPage(1u << 30, "Lights"), nullptr);
}

TEST_F(LibraryPages, PreviewSheetCountsWholeCellsOnly)
{
    CHmPicBuf* wide = Picture(300, 130);
    ASSERT_NE(wide, nullptr);
    CHmLibrary3DImage sheet("a.png", wide);
    // Cells are 56 pixels square: 300 / 56 gives 5 columns and 130 / 56 gives 2 rows, with the
    // remainders ignored.
    EXPECT_EQ(sheet.m_nColumns, 5);
    EXPECT_EQ(sheet.m_nCellCount, 10);
    int left = 0, top = 0;
    // Cell numbers start at 1. Cell 7 has offset 6, which is column 1 and row 1 of 5 columns, so
    // its origin is (56, 56); 11 is past the last cell.
    ASSERT_TRUE(sheet.GetCellOrigin(7, left, top));
    EXPECT_EQ(left, 56);
    EXPECT_EQ(top, 56);
    EXPECT_FALSE(sheet.GetCellOrigin(11, left, top));

    // Height alone is no help: 40 pixels hold no whole column, so the count is 0 and even cell 1
    // is refused.
    CHmLibrary3DImage narrow("b.png", Picture(40, 300));
    EXPECT_EQ(narrow.m_nColumns, 0);
    EXPECT_EQ(narrow.m_nCellCount, 0);
    EXPECT_FALSE(narrow.GetCellOrigin(1, left, top));
}
