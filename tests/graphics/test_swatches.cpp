// Colour swatches: the ".veswatch" file with its compressed CSV table, the
// "RAL Classic" layout, the closest-colour search and the library folder walk.

#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "graphics/ColorModels.h"
#include "graphics/ColorSwatches.h"
#include "support/TestHost.h"

#include <QFile>

#include <string>

namespace
{

// Registered during static initialisation, before any test body runs. The library loads its folder
// only once, so without this reset the entries loaded by one test would still be there in the
// next.
CHmSingletonResetRegistrar s_resetSwatches("HM_GetColorSwatchLibrary", [] { HM_ResetColorSwatchLibrary(); });

// The folder macro must be a string literal, since it is joined to the slash at compile time. The
// file need not exist; one test passes a missing name on purpose.
CHmString DataFile(const char* name)
{
    return CHmString(VELLOMAR_TEST_DATA "/") + name;
}

// Red goes in the low byte, so Rgb(255, 250, 250) is 0xFAFAFF. Parts are not masked: keep each
// within 0 to 255, or its high bits run into the next part.
unsigned Rgb(unsigned r, unsigned g, unsigned b)
{
    return r | (g << 8) | (b << 16);
}

// Sets just the two fields the closest-colour tests depend on; the name and the extra text stay
// empty.
CHmSwatchItem Item(const char* sub, unsigned color)
{
    CHmSwatchItem it;
    it.m_sSubCategory = sub;
    it.m_nColor = color;
    return it;
}

TEST(ColorSwatch, NewItemAndSwatchDefaults)
{
    const CHmSwatchItem item;
    EXPECT_TRUE(item.m_sSubCategory.IsEmpty() && item.m_sName.IsEmpty() && item.m_sExtra.IsEmpty());
    EXPECT_EQ(item.m_nColor, 0u);
    EXPECT_FALSE(item.m_bRowBreak);
    const CHmColorSwatch swatch;
    EXPECT_TRUE(swatch.m_bStandard);
    EXPECT_EQ(swatch.m_nVersion, 0);
    EXPECT_EQ(swatch.m_nColumns, 0);
    // With no entries the search answers -1 and not 0, so a caller has to check the index before
    // using it.
    EXPECT_EQ(swatch.GetClosestColor(0, ""), -1);
}

TEST(ColorSwatch, ReadsHandWrittenFile)
{
    CHmTestHost host;
    CHmColorSwatch swatch;
    swatch.LoadFromFile(DataFile("swatch-small.veswatch"));

    EXPECT_STREQ(swatch.m_sName.c_str(), "Hand Card");
    EXPECT_EQ(swatch.m_nVersion, 2);
    EXPECT_EQ(swatch.m_nColumns, 8);
    ASSERT_EQ(swatch.m_Countries.size(), 3u);
    EXPECT_STREQ(swatch.m_Countries[2].c_str(), "CH");

    // The line with four fields is skipped; "br" marks the entry before it.
    ASSERT_EQ(swatch.m_Items.size(), 5u);
    const struct
    {
        const char* sub;
        const char* name;
        unsigned color;
        const char* extra;
        bool rowBreak;
    } expected[] = {
        {"A", "Snow White", Rgb(255, 250, 250), "extra", true},
        {"", "Black", Rgb(0, 0, 0), "", false},
        {"B", "Overflow Red", Rgb(44, 0, 0), "", false},  // 300 keeps its low 8 bits
        {"A", "Ночь", Rgb(10, 20, 30), "ночь", false},     // further fields ignored
        {"B", "Last line without end", Rgb(1, 2, 3), "", false},
    };
    // The size assertion above keeps i inside the five rows of the expected table, which are in
    // file order.
    for (size_t i = 0; i < swatch.m_Items.size(); ++i)
    {
        const CHmSwatchItem& it = swatch.m_Items[i];
        EXPECT_STREQ(it.m_sSubCategory.c_str(), expected[i].sub) << i;
        EXPECT_STREQ(it.m_sName.c_str(), expected[i].name) << i;
        EXPECT_EQ(it.m_nColor, expected[i].color) << i;
        EXPECT_STREQ(it.m_sExtra.c_str(), expected[i].extra) << i;
        EXPECT_EQ(it.m_bRowBreak, expected[i].rowBreak) << i;
    }
    // The entries hold A, empty, B, A, B: duplicates collapse and the empty sub-category is left
    // out. This data cannot tell order of appearance from alphabetical order, as both give A, B.
    const CHmStringList subs = swatch.GetSubCategories();
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_STREQ(subs[0].c_str(), "A");
    EXPECT_STREQ(subs[1].c_str(), "B");
}

TEST(ColorSwatch, DamagedDataAddsNoEntries)
{
    CHmTestHost host;
    for (const char* name : {"swatch-truncated-data.veswatch", "swatch-not-zlib.veswatch", "no-such-file.veswatch"})
    {
        // A new swatch for each name, so that entries left by one file cannot be taken for the
        // result of the next.
        CHmColorSwatch swatch;
        swatch.LoadFromFile(DataFile(name));
        EXPECT_TRUE(swatch.m_Items.empty()) << name;
    }
}

TEST(ColorSwatch, ForgedLineCountReservesNoMoreThanTheFileHolds)
{
    CHmTestHost host;
    const CHmString path = DataFile("swatch-forged-line-count.veswatch");
    CHmColorSwatch swatch;
    swatch.LoadFromFile(path);
    ASSERT_EQ(swatch.m_Items.size(), 1u);
    // The size alone would not show an oversized reservation, so the capacity is checked. The
    // file's length in bytes serves as a generous upper bound for the number of entries it can
    // hold.
    EXPECT_LE(swatch.m_Items.capacity(), (size_t)QFile(QString(path)).size());
}

TEST(ColorSwatch, CsvFileLines)
{
    CHmTestHost host;
    // The fields are sub-category, name, red, green, blue and an optional extra text; fewer than
    // five make no entry. Text after the last comma counts as a field only when there is some:
    // ",,,," has four empty fields and is skipped, ",,,,," has five and is kept.
    const CHmString path = host.WriteFile("plain.csv",
                                          "br\n"                      // nothing before it: ignored
                                          "A,One,1,x,3\r\n"           // bad number reads 0; CR LF line end
                                          "A,Two,4,5,6,\n"            // nothing after a final comma
                                          ",,,,\n"                    // four fields only
                                          ",,,,,\n"                   // five empty fields: an entry
                                          "br\n");
    CHmColorSwatch swatch;
    swatch.LoadValuesFromCsvFile(path);
    ASSERT_EQ(swatch.m_Items.size(), 3u);
    EXPECT_EQ(swatch.m_Items[0].m_nColor, Rgb(1, 0, 3));
    // The "br" on the first line must not be saved up for the entry that follows it.
    EXPECT_FALSE(swatch.m_Items[0].m_bRowBreak);
    EXPECT_TRUE(swatch.m_Items[1].m_sExtra.IsEmpty());
    EXPECT_TRUE(swatch.m_Items[2].m_sName.IsEmpty());
    // This mark comes from the closing "br", which belongs to the entry of empty fields just
    // before it.
    EXPECT_TRUE(swatch.m_Items[2].m_bRowBreak);
}

TEST(ColorSwatch, RalClassicTakesTheExtraTextOfTheLanguage)
{
    CHmTestHost host;
    // The first load relies on no language being selected, so a selection made by another test
    // must not reach this one.
    CHmScopedFreshSingletons fresh;
    const CHmString path = host.WriteFile("ral.csv",
                                          "R,RAL 1000,190,189,127,de,en,fr,es,it,nl\n"
                                          "R,RAL 1001,194,176,120,de,en,fr,es,it\n"         // 10 fields
                                          "R,RAL 1002,198,166,100,de,en,fr,es,it,nl,x\n");  // 12 fields
    // The name has to be set before loading, because it decides which column layout the lines are
    // read with.
    const auto load = [&] {
        CHmColorSwatch swatch;
        swatch.m_sName = CHmColorSwatch::kRalClassicName;
        swatch.LoadValuesFromCsvFile(path);
        return swatch;
    };

    // No language selected: the "any other" column.
    CHmColorSwatch english = load();
    // The RAL layout wants exactly 11 fields: five for the colour and six language texts. The
    // lines with 10 and 12 fields are dropped, which leaves one entry.
    ASSERT_EQ(english.m_Items.size(), 1u);
    EXPECT_STREQ(english.m_Items[0].m_sExtra.c_str(), "en");
    EXPECT_STREQ(english.m_Items[0].m_sName.c_str(), "RAL 1000");

    ASSERT_TRUE(HM_GetLoc()->Init(VELLOMAR_TEST_DATA "/lang-sample"));
    // 1031 is the Windows language identifier for German. The selection is read while loading, so
    // the file is loaded again below.
    ASSERT_TRUE(HM_GetLoc()->SelectLanguageID(1031));
    CHmColorSwatch german = load();
    ASSERT_EQ(german.m_Items.size(), 1u);
    EXPECT_STREQ(german.m_Items[0].m_sExtra.c_str(), "de");

    // The same lines under another name follow the plain layout.
    CHmColorSwatch plain;
    // Here all three lines count, as five fields are enough and those after the sixth are ignored.
    // The "de" is simply the sixth field, not a choice made by language.
    plain.LoadValuesFromCsvFile(path);
    ASSERT_EQ(plain.m_Items.size(), 3u);
    EXPECT_STREQ(plain.m_Items[0].m_sExtra.c_str(), "de");
}

TEST(ColorSwatch, ClosestColor)
{
    CHmColorSwatch swatch;
    // Entry 0 differs from the target by a single step of red, which makes it the strongest rival
    // of the equal entry 3.
    const unsigned target = Rgb(120, 60, 30);
    swatch.m_Items = {Item("A", Rgb(121, 60, 30)), Item("B", Rgb(20, 200, 20)), Item("", Rgb(110, 55, 25)),
                      Item("A", target)};
    // An equal colour word wins even over an earlier, very close entry.
    EXPECT_EQ(swatch.GetClosestColor(target, ""), 3);
    // Sub-category B: never an entry of A, but one without sub-category may win.
    EXPECT_EQ(swatch.GetClosestColor(target, "B"), 2);
    // Entry 1 of sub-category B wins when it is the nearer one, so entries without a sub-category
    // get no preference.
    EXPECT_EQ(swatch.GetClosestColor(Rgb(20, 190, 20), "B"), 1);
    // No entry belongs to C, which leaves only entry 2, the one without a sub-category.
    EXPECT_EQ(swatch.GetClosestColor(target, "C"), 2);

    swatch.m_Items = {Item("A", target)};
    // The sub-category filter comes before the equal-colour rule: even an exact match in A is not
    // offered for B.
    EXPECT_EQ(swatch.GetClosestColor(target, "B"), -1);
}

// A nearer entry that comes later must win even when both distances have the
// same whole-number part.
TEST(ColorSwatch, ClosestColorComparesExactDistances)
{
    const unsigned target = Rgb(128, 128, 128);
    double L0, a0, b0;
    HM_RGBtoLab(target, L0, a0, b0);
    // Straight-line distance in Lab space, kept as a double so that the fractions the test is
    // about are not lost.
    const auto distance = [&](unsigned c) {
        double L, a, b;
        HM_RGBtoLab(c, L, a, b);
        return std::sqrt((L - L0) * (L - L0) + (a - a0) * (a - a0) + (b - b0) * (b - b0));
    };
    // Search two greys a little lighter than the target whose distances share
    // their whole-number part, the farther one first.
    unsigned farther = 0, nearer = 0;
    // A nearer value of 0 means that no pair has been found yet and keeps both loops running. That
    // works because the greys tried start at 129 and so never pack to 0.
    for (unsigned v = 129; v < 200 && !nearer; ++v)
        for (unsigned w = v + 1; w < 200 && !nearer; ++w)
        {
            const double dv = distance(Rgb(v, v, v)), dw = distance(Rgb(w, w, w));
            // Distances such as 3.2 and 3.7 both truncate to 3. A search that compared whole
            // numbers would see a tie and keep the first entry.
            if ((int)dv == (int)dw && dw > dv)
            {
                farther = Rgb(w, w, w);
                nearer = Rgb(v, v, v);
            }
        }
    ASSERT_NE(nearer, 0u);

    CHmColorSwatch swatch;
    // The farther grey goes first, so a search that treats the two as equal would return 0 instead
    // of 1.
    swatch.m_Items = {Item("", farther), Item("", nearer)};
    EXPECT_EQ(swatch.GetClosestColor(target, ""), 1);
}

// Gives each test its own library singleton and a data folder inside the host's temporary tree, so
// the folder walk sees only files that the test has put there.
class SwatchLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fresh singletons come first, so that the data folder is set on the core that the
        // test then uses.
        m_Fresh = std::make_unique<CHmScopedFreshSingletons>();
        HM_GetCore()->m_sDataFolder = m_Host.RootPath() + "data/";
    }
    void TearDown() override { m_Fresh.reset(); }

    // The target is relative to the host's root, so it has to start with "data/swatches/" to land
    // where the library looks.
    void Copy(const char* fixture, const char* target)
    {
        m_Host.WriteFile(target, CHmTestHost::ReadFile(DataFile(fixture)));
    }

    CHmTestHost m_Host;
    std::unique_ptr<CHmScopedFreshSingletons> m_Fresh;
};

// Of the five files two are loaded. The broken one yields no entries and is dropped, the text file
// has another ending, and the loose one lies directly in the swatch folder instead of a
// sub-folder.
TEST_F(SwatchLibraryTest, LoadsSubFoldersOnceAndDropsEmptySwatches)
{
    Copy("swatch-small.veswatch", "data/swatches/standard/ral.veswatch");
    Copy("swatch-small.veswatch", "data/swatches/brands/maker.veswatch");
    Copy("swatch-not-zlib.veswatch", "data/swatches/brands/broken.veswatch");
    Copy("swatch-small.veswatch", "data/swatches/loose.veswatch");
    m_Host.WriteFile("data/swatches/brands/notes.txt", "not a swatch");

    CHmColorSwatchLibrary* lib = HM_GetColorSwatchLibrary();
    EXPECT_EQ(lib, HM_GetColorSwatchLibrary());
    // Fetching the library does not load it; the folder is read by InitLibrary.
    EXPECT_EQ(lib->size(), 0);
    EXPECT_STREQ(CHmColorSwatchLibrary::GetSwatchFolder().c_str(), (m_Host.RootPath() + "data/swatches/").c_str());

    lib->InitLibrary();
    ASSERT_EQ(lib->size(), 2);
    int standard = 0;
    for (int i = 0; i < lib->size(); ++i)
    {
        EXPECT_EQ((*lib)[i]->m_Items.size(), 5u);
        // Counted over all swatches instead of checked by index, so the test does not depend on
        // the order in which the folders are read.
        standard += (*lib)[i]->m_bStandard ? 1 : 0;
    }
    EXPECT_EQ(standard, 1);

    // Files added later are not picked up: the library loads once.
    Copy("swatch-small.veswatch", "data/swatches/brands/later.veswatch");
    lib->InitLibrary();
    EXPECT_EQ(lib->size(), 2);
}

TEST_F(SwatchLibraryTest, MissingFolderGivesAnEmptyLibrary)
{
    CHmColorSwatchLibrary* lib = HM_GetColorSwatchLibrary();
    lib->InitLibrary();
    EXPECT_EQ(lib->size(), 0);
}

} // namespace
