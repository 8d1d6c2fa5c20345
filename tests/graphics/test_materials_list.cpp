// Material lists (favourites file, the old one-line settings form, standard
// colours) and the font description.

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>

#include <sstream>
#include <string>
#include <vector>

#include "support/TestHost.h"
#include "graphics/Materials.h"

namespace
{

// Joins a fixture name to the test data folder with a plain slash. The same helper builds the
// expected texture path further down, so its result has to match, character for character, the
// absolute path the list makes from its own folder.
CHmString DataFile(const char* name)
{
    return CHmString(VELLOMAR_TEST_DATA) + "/" + name;
}

// Key lines of a written file, without the byte-order mark and empty lines.
std::vector<std::string> Lines(const std::string& content)
{
    // Splits at newlines only. The byte-order mark is dropped only when it fills a line by itself;
    // a mark followed by text on the same line would stay and shift no index, but would break the
    // comparison with that line.
    std::vector<std::string> out;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line != "\xEF\xBB\xBF")
            out.push_back(line);
    return out;
}

TEST(MaterialsList, ReadsItemsInFileOrderAndSkipsOtherSections)
{
    // The host stands for the whole test because the list reads from disk through it.
    CHmTestHost host;
    CHmMaterialList list;
    list.m_sFile = DataFile("materials-key-order.ini");
    list.LoadFromDisk();
    // ASSERT, not EXPECT: the checks below index the list, which must hold both items first.
    ASSERT_EQ(list.size(), 2);
    EXPECT_STREQ(list[0].m_sName.c_str(), "Oak");
    EXPECT_EQ(list[0].m_Appearance.m_Material1.m_nTransparency, 25);
    EXPECT_EQ(list[0].m_Appearance.m_nTiling, 1);
    // Colour words keep red in the low byte, so 0x3366CC is red 204, green 102, blue 51.
    EXPECT_EQ(list[0].m_Appearance.m_Material1.m_nColor, 0x3366CCu);
    // Textures are made absolute against the list's folder.
    EXPECT_STREQ(list[0].m_Appearance.m_Material1.m_sTexture.c_str(), DataFile("oak.jpg").c_str());
    EXPECT_STREQ(list[1].m_sName.c_str(), "Blue");
    EXPECT_EQ(list[1].m_Appearance.m_Material1.m_nColor, 0xFF0000u);
}

TEST(MaterialsList, LaterSectionReplacesAndMissingFileKeepsTheList)
{
    CHmTestHost host;
    CHmMaterialList list;
    list.m_sFile = DataFile("materials-two-sections.ini");
    list.LoadFromDisk();
    // One item is left although the file has two sections: the items of the later section replace
    // those of the earlier one instead of being added to them.
    ASSERT_EQ(list.size(), 1);
    EXPECT_STREQ(list[0].m_sName.c_str(), "Second");
    EXPECT_EQ(list[0].m_Appearance.m_Material1.m_nTransparency, 50);
    EXPECT_EQ(list[0].m_Appearance.m_Material1.m_nColor, 0xFFFFFFu); // defaults of a new item

    // The list still holds "Second" here. Loading from a path where no file exists must leave that
    // item alone, so a failed read does not cost the user the favourites already in memory.
    list.m_sFile = host.DataPath("does-not-exist.ini");
    list.LoadFromDisk();
    EXPECT_EQ(list.size(), 1);
}

TEST(MaterialsList, SavesTexturesIntoItsFolderOnceAndReadsBack)
{
    CHmTestHost host;
    // Plain text instead of a picture: the save has to copy the bytes as they are, since decoding
    // or re-encoding would fail or alter them.
    const CHmString picture = host.WriteFile("pictures/oak.jpg", "not really a jpeg");

    CHmMaterialList list;
    list.m_sFile = host.DataPath("Favorites/conf.ini");
    // The arguments are colour, transparency and texture path. Name and tiling are set on the
    // stored item after push_back.
    CHmMaterial oak(0x3366CC, 0, picture);
    list.push_back(oak);
    list[0].m_sName = "Oak";
    list[0].m_Appearance.m_nTiling = 1;
    // A width with a fraction shows that lengths reach the file undamaged; it returns as the 25.5
    // in ItemAppear1.
    list[0].m_Appearance.m_dTileWidth = 25.5;
    list.push_back(CHmMaterial(0xFF0000, 30, ""));
    list[1].m_sName = "Blue";

    ASSERT_TRUE(list.SaveToDisk());
    const CHmString folder = host.DataPath("Favorites/");
    const CHmString copy = folder + "oak.jpg";
    // Saving also changes the list in memory: the texture now names the copy beside conf.ini, no
    // longer the picture the user chose. The second save below depends on this.
    EXPECT_STREQ(list[0].m_Appearance.m_Material1.m_sTexture.c_str(), copy.c_str());
    EXPECT_EQ(CHmTestHost::ReadFile(copy), "not really a jpeg");

    const std::vector<std::string> lines = Lines(CHmTestHost::ReadFile(list.m_sFile));
    // Six lines are the section header, the version and two lines for each of the two items,
    // numbered from 1.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "[MaterialList]");
    EXPECT_EQ(lines[1], "Version=1110");
    // The name line carries the transparency as well: item 2, made with 30, is written as
    // "Blue|30|".
    EXPECT_EQ(lines[2], "ItemName1=Oak|0|");
    // The texture is stored as a bare file name because it lies in the list's own folder; loading
    // joins the two again. Counting fields from 0, tiling is field 3, tile width field 7 and the
    // first material's colour field 13. A change in this order would make files already written
    // unreadable.
    EXPECT_EQ(lines[3], "ItemAppear1=oak.jpg||0|1|0|0|-1|25.5|0|0|0|0|0|0x3366CC|0xFFFFFF|0xFFFFFF|0x000000|0xEFDEDEDE|0|0|0|");
    EXPECT_EQ(lines[4], "ItemName2=Blue|30|");
    // rfind with position 0 looks for a match at the start only, which makes it a prefix test. The
    // two empty fields show that an item without textures writes no file names.
    EXPECT_EQ(lines[5].rfind("ItemAppear2=||", 0), 0u);

    // A second save finds the texture in place and copies nothing.
    ASSERT_TRUE(list.SaveToDisk());
    // The two files are conf.ini and oak.jpg. A copy under a second name would raise the count to
    // 3.
    EXPECT_EQ(QDir(QString(folder)).entryList(QDir::Files).size(), 2);

    // A fresh list shares nothing with the saved one but the path, so whatever matches below has
    // come from the file.
    CHmMaterialList back;
    back.m_sFile = list.m_sFile;
    back.LoadFromDisk();
    ASSERT_EQ(back.size(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(back[i] == list[i]) << i;
        // Names are compared separately so that the check does not rest on what the equality
        // operator covers.
        EXPECT_STREQ(back[i].m_sName.c_str(), list[i].m_sName.c_str());
    }
}

TEST(MaterialsList, TextureThatCannotBeCopiedKeepsItsPath)
{
    CHmTestHost host;
    CHmMaterialList list;
    list.m_sFile = host.DataPath("Favorites/conf.ini");
    // No file is written at this path, and it lies outside the list's folder, so the save has to
    // try a copy and cannot make one.
    const CHmString missing = host.RootPath() + "gone/stone.png";
    list.push_back(CHmMaterial(0x808080, 0, missing));

    EXPECT_FALSE(list.SaveToDisk()); // reported, not silently renamed
    EXPECT_STREQ(list[0].m_Appearance.m_Material1.m_sTexture.c_str(), missing.c_str());

    // The failed copy does not stop the list from being written: the item can be read back, with
    // its full path instead of a bare name.
    CHmMaterialList back;
    back.m_sFile = list.m_sFile;
    back.LoadFromDisk();
    ASSERT_EQ(back.size(), 1);
    EXPECT_STREQ(back[0].m_Appearance.m_Material1.m_sTexture.c_str(), missing.c_str());
}

TEST(MaterialsList, OneLineSettingsForm)
{
    CHmMaterialList list;
    // A group is name, colour, transparency and texture, closed by "~~". Colours may be
    // hexadecimal (0xFF) or decimal (128). The field "extra" after the texture is skipped, and
    // "wood.png" stays as written, without a folder in front.
    list.LoadFromString("Red|0xFF|0||~~|Dark|128|25|wood.png|extra|~~|");
    ASSERT_EQ(list.size(), 2);
    EXPECT_STREQ(list[0].m_sName.c_str(), "Red");
    EXPECT_EQ(list[0].m_Appearance.m_Material1.m_nColor, 0xFFu);
    EXPECT_EQ(list[1].m_Appearance.m_Material1.m_nColor, 128u);
    EXPECT_EQ(list[1].m_Appearance.m_Material1.m_nTransparency, 25);
    EXPECT_STREQ(list[1].m_Appearance.m_Material1.m_sTexture.c_str(), "wood.png");
    EXPECT_EQ(list[1].m_Appearance.m_nTiling, 0);

    // The list held two items before this call, so size 0 also shows that each load starts from an
    // empty list.
    list.LoadFromString("Red|0xFF|0|"); // no "~~": the group is dropped
    EXPECT_EQ(list.size(), 0);
    list.LoadFromString("Bad|zz|qq|~~");
    ASSERT_EQ(list.size(), 1);
    // Unreadable numbers count as 0. The colour becomes black and does not fall back to the
    // 0xFFFFFF of a new item.
    EXPECT_EQ(list[0].m_Appearance.m_Material1.m_nColor, 0u);
    EXPECT_EQ(list[0].m_Appearance.m_Material1.m_nTransparency, 0);
}

TEST(MaterialsList, IndexOfComparesAppearancesOnly)
{
    CHmMaterialList list;
    // An empty list gives -1, the answer for "not found".
    EXPECT_EQ(list.IndexOf(CHmAppearance()), -1);
    // The last colour appears twice so that the search has two candidates, at 2 and 3; the lower
    // index must win.
    for (unsigned c : {0x10u, 0x20u, 0x30u, 0x30u})
        list.push_back(CHmMaterial(c, 0, ""));
    list[2].m_sName = "Named";
    CHmAppearance wanted;
    wanted.m_Material1.m_nColor = 0x30;
    // Neither the item's name nor the appearance's texture name takes part in the comparison: both
    // differ here and item 2 is still found.
    wanted.m_sTextureName = "ignored";
    EXPECT_EQ(list.IndexOf(wanted), 2);
    list.pop_back();
    EXPECT_EQ(list.size(), 3);
}

TEST(MaterialsList, StandardColours)
{
    const CHmMaterialList& colours = CHmMaterialList::StandardColors();
    ASSERT_EQ(colours.size(), 50);
    // The comments give red, green, blue; the word holds them in reverse. 192, 0, 0 is therefore
    // 0x0000C0, and 0, 176, 240 is 0xF0B000.
    EXPECT_EQ(colours[0].m_Appearance.m_Material1.m_nColor, 0x0000C0u);   // 192, 0, 0
    EXPECT_EQ(colours[6].m_Appearance.m_Material1.m_nColor, 0xF0B000u);   // 0, 176, 240
    EXPECT_EQ(colours[29].m_Appearance.m_Material1.m_nColor, 0x064896u);  // 150, 72, 6
    EXPECT_EQ(colours[40].m_Appearance.m_Material1.m_nColor, 0x000000u);
    EXPECT_EQ(colours[49].m_Appearance.m_Material1.m_nColor, 0xFFFFFFu);
    for (int i = 0; i < colours.size(); ++i)
        EXPECT_TRUE(colours[i].m_sName.IsEmpty());
    // Equal addresses mean that callers share one list, which is why it is handed out as const.
    EXPECT_EQ(&CHmMaterialList::StandardColors(), &colours); // built once
    EXPECT_EQ(CHmMaterialList::StandardColors().size(), 50);
}

// ---- Fonts ------------------------------------------------------------------------

TEST(MaterialsFont, TextForm)
{
    // The last field holds the styles as bits: 1 bold, 2 italic, 4 underline, 8 strike-out. So 5
    // is bold and underlined, 10 italic and struck out, 15 all four.
    EXPECT_STREQ(CHmFont().SaveToString().c_str(), "Tahoma|11|1|0|0");

    struct Case
    {
        const char* text;
        const char* face;
        double size;
        bool bold, italic, underline, strike;
    } const cases[] = {
        {"Arial|10.5|1|0|5", "Arial", 10.5, true, false, true, false},
        {"Arial", "Arial", 20.0, false, false, false, false}, // size kept, styles cleared
        {"", "Start", 20.0, false, false, false, false},
        {"Serif|x|1|0|10", "Serif", 20.0, false, true, false, true},
        {"Mono|8|1|0|15|extra", "Mono", 8.0, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CHmFont f;
        f.m_sFace = "Start";
        f.m_dSize = 20;
        // The styles start as true and the face and size at unusual values, so a member that the
        // load leaves alone can be told from one it resets.
        f.m_bBold = f.m_bItalic = f.m_bUnderline = f.m_bStrikeOut = true;
        f.m_dAngle = 30;
        f.LoadFromString(c.text);
        EXPECT_STREQ(f.m_sFace.c_str(), c.face);
        EXPECT_EQ(f.m_dSize, c.size);
        EXPECT_EQ(f.m_bBold, c.bold);
        EXPECT_EQ(f.m_bItalic, c.italic);
        EXPECT_EQ(f.m_bUnderline, c.underline);
        EXPECT_EQ(f.m_bStrikeOut, c.strike);
        // The text has no field that sets the angle, so loading must keep the 30.
        EXPECT_EQ(f.m_dAngle, 30.0);
    }

    // Byte-for-byte round trips, the "differs" markers of a merged font included.
    for (const char* text : {"Arial|10.5|1|0|5", "?|-19182|1|0|0", "DejaVu Sans|0.333333|1|0|15"})
    {
        // The size -19182 and the face "?" must pass through as ordinary values; a range check on
        // the size would lose the marker.
        CHmFont f;
        f.LoadFromString(text);
        EXPECT_STREQ(f.SaveToString().c_str(), text);
    }
}

TEST(MaterialsFont, ToolkitFontConversion)
{
    CHmFont f;
    f.m_sFace = "DejaVu Sans";
    f.m_dSize = 13.5;
    f.m_bBold = true;
    f.m_bStrikeOut = true;
    QFont q;
    f.ToQFont(&q);
    EXPECT_EQ(q.family(), QString("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(q.pointSizeF(), 13.5);
    EXPECT_EQ(q.weight(), QFont::Bold);
    EXPECT_EQ(q.style(), QFont::StyleNormal);
    EXPECT_TRUE(q.strikeOut());
    EXPECT_FALSE(q.underline());

    CHmFont back;
    back.m_dAngle = 45;
    back.FromQFont(&q);
    // The strings agree although only the second font was given an angle of 45: the angle is not
    // part of the text.
    EXPECT_STREQ(back.SaveToString().c_str(), f.SaveToString().c_str());
    EXPECT_EQ(back.m_dAngle, 45.0);

    struct WeightCase
    {
        int weight;
        // Bold begins at 700, the value of QFont::Bold. 600 and 699 are heavier than normal but
        // still count as not bold.
        bool bold;
    } const weights[] = {{400, false}, {600, false}, {699, false}, {700, true}, {900, true}};
    for (const WeightCase& w : weights)
    {
        QFont qw;
        qw.setWeight(QFont::Weight(w.weight));
        CHmFont g;
        g.FromQFont(&qw);
        EXPECT_EQ(g.m_bBold, w.bold) << w.weight;
    }

    QFont oblique;
    // Qt keeps oblique apart from italic; the description has a single flag, which covers both.
    oblique.setStyle(QFont::StyleOblique);
    CHmFont o;
    o.FromQFont(&oblique);
    EXPECT_TRUE(o.m_bItalic);

    // A font sized in pixels has no point size; the description keeps its own.
    QFont pixels;
    // Qt reports a point size of -1 for such a font, which must not overwrite the 9.
    pixels.setPixelSize(20);
    CHmFont p;
    p.m_dSize = 9;
    p.FromQFont(&pixels);
    EXPECT_EQ(p.m_dSize, 9.0);
}

} // namespace
