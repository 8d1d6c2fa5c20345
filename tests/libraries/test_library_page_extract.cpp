// Extracting chosen pages into a new library: the pages come in the order
// chosen with the names given, and only the user's objects in use on them
// follow, renumbered; the library extracted from stays as it was.

#include "LibraryTestSupport.h"

using namespace vellomar_library_test;

using LibraryPageExtract = LibraryTest;

TEST_F(LibraryPageExtract, ChosenPagesKeepTheirObjectsRenumberedAndEverythingElseStaysBehind)
{
    CHmUserLibrary source;
    for (const char* name : {"Chairs", "Tables", "Lamps"})
    {
        source.m_Pages.emplace_back(CHmString(name), false);
        source.m_Pages.back().m_sUniqueName = CHmString(name) + "-id";
    }
    AddParts(source, {MakeLibPart("built-in", 3, 2), MakeLibPart("Stool", 0, 0), MakeLibPart("Desk", 0, 1),
                      MakeLibPart("Freed", 0, 2), MakeLibPart("Lamp", 0, 2), MakeLibPart("Lost", 0, 7)});
    source.m_nFirstUserIndex = 1;
    source.m_Parts[3].m_bUsed = false;

    const CHmUserLibrary result =
        source.ExtractPages({{2, "com.example.lamps", "Accessories"}, {0, "", ""}, {2, "twice", ""}, {9, "", ""}},
                            false, true);
    ASSERT_EQ(result.m_Pages.size(), 2u) << "a page chosen twice or out of range is taken once or not at all";
    EXPECT_EQ(result.m_Pages[0].m_sName, CHmString("Lamps"));
    EXPECT_EQ(result.m_Pages[0].m_sUniqueName, CHmString("com.example.lamps"));
    EXPECT_EQ(result.m_Pages[0].m_sParentPage, CHmString("Accessories"));
    EXPECT_TRUE(result.m_Pages[1].m_sUniqueName.IsEmpty());
    EXPECT_FALSE(result.m_Pages[1].m_bAddDimensions);
    EXPECT_TRUE(result.m_Pages[1].m_bHide3DThumbs);
    EXPECT_EQ(Captions(result), (std::vector<std::string>{"Stool", "Lamp"}));
    EXPECT_EQ(result.m_Parts[0].m_nUserLibID, 1);
    EXPECT_EQ(result.m_Parts[1].m_nUserLibID, 0);
    EXPECT_EQ(result.m_nUsedCount, 2);
    EXPECT_EQ(source.m_Pages[2].m_sUniqueName, CHmString("Lamps-id"));
    EXPECT_EQ(source.m_Parts[4].m_nUserLibID, 2);
}
