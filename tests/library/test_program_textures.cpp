// The program's own texture library as the program loads it: every page and
// item of resources/Textures.vetl, with its picture, real width and id.

#include <gtest/gtest.h>

#include <QImage>

#include <set>

#include "libraries/TextureLibrary.h"
#include "support/TestHost.h"

#ifndef VELLOMAR_RESOURCES
// Used when the build sets no resource folder. The path is made by joining adjacent string
// literals, so VELLOMAR_TEST_DATA has to be a literal too.
#define VELLOMAR_RESOURCES VELLOMAR_TEST_DATA "/../../resources"
#endif

TEST(ProgramTextures, TheInstalledLibraryLoadsWithAPictureAndAWidthForEveryTile)
{
    CHmTestHost host;
    CHmTextureLibrary library;
    ASSERT_TRUE(library.LoadFromFile(CHmString(VELLOMAR_RESOURCES) + "/Textures.vetl", true));
    ASSERT_GE(library.m_Pages.size(), 5u);
    // Shared by all pages, so an id has to be unique in the whole library and not just on its
    // page.
    std::set<std::string> ids;
    int tiles = 0;
    for (const CHmTextureLibPage& page : library.m_Pages)
    {
        EXPECT_TRUE(page.m_bReadOnly);
        EXPECT_FALSE(page.m_Items.empty()) << page.m_sName.c_str();
        for (const CHmTextureLibItem& item : page.m_Items)
        {
            const char* id = item.GetLibraryId().c_str();
            EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
            EXPECT_FALSE(item.m_sCaption.IsEmpty()) << id;
            // QImage is null when the file is missing or can't be read, so this checks the picture
            // itself and not only its path.
            const QImage picture(QString(item.GetTextureFile()));
            EXPECT_FALSE(picture.isNull()) << item.GetTextureFile().c_str();
            // Only items with the lowest flag bit set count as tiles and need a real width and a
            // square picture.
            if (item.m_Appearance.m_nTextureFlags & 1u)
            {
                ++tiles;
                EXPECT_GT(item.m_dTileWidth, 0.0) << id;
                EXPECT_EQ(picture.width(), picture.height()) << id;
            }
        }
    }
    // Without a minimum the test would also pass if no item had the tile bit and the checks above
    // never ran.
    EXPECT_GE(tiles, 30);
    EXPECT_NE(library.FindPage("Decorations"), nullptr) << "where Select Image opens";
}
