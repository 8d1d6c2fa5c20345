// Changed defaults of new objects reach the built-in library objects that
// still hold the old defaults, and nothing else.

#include <gtest/gtest.h>

#include "libraries/UserLibrary.h"

TEST(LibraryDefaultLooks, OnlyBuiltInObjectsStillHoldingTheOldDefaultTakeTheNewOne)
{
    CHmUserLibrary lib;
    lib.m_Parts.resize(4);
    for (CHmPart& part : lib.m_Parts)
    {
        part.m_clLineColor = 0;
        part.SetFillColor(0xD9FFFF);
        part.m_nFillStyle = 0;
        part.m_clTextColor = 0;
    }
    lib.m_Parts[1].m_clLineColor = 0x123456; // set by the library's author
    lib.m_Parts[2].m_nType = 10;             // a dimension line
    lib.m_Parts[0].m_nLineEnds = 0;          // not a dimension line: ends stay
    lib.m_nFirstUserIndex = 3;               // object 3 is the user's own

    CHmUserLibrary::SDefaultLooks before{0, 0xD9FFFF, 0, 0, 0};
    CHmUserLibrary::SDefaultLooks after{0x0000FF, 0xD9FFFF, 0x00FF00, 2, 3};
    EXPECT_EQ(lib.ReplaceDefaultLooks(before, after), 3);

    EXPECT_EQ(lib.m_Parts[0].m_clLineColor, 0x0000FFu);
    EXPECT_EQ(lib.m_Parts[0].m_clTextColor, 0x00FF00u);
    EXPECT_EQ(lib.m_Parts[0].m_nFillStyle, 2);
    EXPECT_EQ(lib.m_Parts[0].GetFillColor(), 0xD9FFFFu);
    EXPECT_EQ(lib.m_Parts[0].m_nLineEnds, 0);
    EXPECT_EQ(lib.m_Parts[1].m_clLineColor, 0x123456u);
    EXPECT_EQ(lib.m_Parts[2].m_nLineEnds, 3);
    EXPECT_EQ(lib.m_Parts[3].m_clLineColor, 0u);
    EXPECT_EQ(lib.m_Parts[3].m_nFillStyle, 0);
}

TEST(LibraryDefaultLooks, AFirstUserIndexBeyondTheObjectsIsBoundedByThem)
{
    CHmUserLibrary lib;
    lib.m_Parts.resize(1);
    lib.m_nFirstUserIndex = 50;
    EXPECT_EQ(lib.ReplaceDefaultLooks({0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}), 1);
    EXPECT_EQ(lib.m_Parts[0].m_clLineColor, 1u);
}
