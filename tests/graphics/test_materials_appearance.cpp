// Materials and appearances: the "|"-joined text form that every file format
// stores, equality, and the merge/apply pair used when several objects are
// edited at once.

#include <gtest/gtest.h>

#include "foundation/MyIniFile.h"
#include "support/TestHost.h"
#include "graphics/Materials.h"

namespace
{

// Holds 22 fields. Fields 1 and 2 are the textures, 3 the spare number, 4 and 5 tiling and
// pattern, 8 and 9 the tile size, 14 and 17 the material colours, 18 the joint colour and 22 the
// texture name. The final bar therefore precedes an empty name.
const char* const kDefaultText = "||0|0|0|0|-1|0|0|0|0|0|0|0xFFFFFF|0xFFFFFF|0xFFFFFF|0x000000|0xEFDEDEDE|0|0|0|";

// Most members are moved away from their defaults, so a field lost or swapped in saving, resetting
// or copying changes the result. The tile picture stays empty; tests that need one set it
// themselves.
CHmAppearance Tiled()
{
    CHmAppearance a;
    a.m_Material1 = CHmMaterial(0x336699, 10, "/tex/oak.jpg");
    a.m_Material2 = CHmMaterial(0x112233, 0, "");
    a.m_nTiling = 1;
    a.m_nPattern = CHmAppearance::PATTERN_RUNNING_BOND;
    a.m_dTileWidth = 30;
    a.m_dTileHeight = 15.5;
    a.m_nLayoutAngle = 45;
    a.m_Offset = CHmDPoint(1.25, -2);
    a.m_dXLength = 4;
    a.m_nJointColor = 0x808080;
    a.m_nTextureFlags = 3;
    a.m_sTextureName = "Oak";
    a.m_nSpare = 7;
    return a;
}

TEST(MaterialsAppearance, DefaultTextForm)
{
    const CHmAppearance a;
    // The exact text matters, not just its meaning, because files store it: a changed digit count
    // or letter case would alter the files.
    EXPECT_STREQ(a.SaveToString(nullptr).c_str(), kDefaultText);
}

// A new appearance is built from its member defaults without Reset; both
// must leave the same value.
TEST(MaterialsAppearance, ResetLeavesWhatANewAppearanceHolds)
{
    CHmAppearance a = Tiled();
    a.m_sTilePictureFile = "/tmp/tile.png";
    a.Reset();
    const CHmAppearance fresh;
    EXPECT_STREQ(a.SaveToString(nullptr).c_str(), fresh.SaveToString(nullptr).c_str());
    EXPECT_EQ(fresh.m_Material1.m_nColor, 0xFFFFFFu);
    // The tile picture has no field in the text form, so the comparison above cannot see it.
    EXPECT_TRUE(a.m_sTilePictureFile.IsEmpty());
    EXPECT_TRUE(fresh.m_sTilePictureFile.IsEmpty());
}

TEST(MaterialsAppearance, TextFormsRoundTripByteForByte)
{
    // A written text read into a fresh appearance and written again gives
    // the same bytes, "differs" markers and "no colour" words included.
    CHmAppearance markers = Tiled();
    markers.m_Material1 = CHmMaterial(HM_COLOR_DIFFERS, -1, "?");
    markers.m_Material2.m_sTexture = "?";
    markers.m_nTiling = -1;
    markers.m_nPattern = -1;
    markers.m_nLayoutAngle = -1;
    markers.m_dTileWidth = -1.0;
    markers.m_dTileHeight = -19182;
    markers.m_dXLength = -1.0;
    markers.m_nJointColor = HM_COLOR_DIFFERS;

    CHmAppearance noColour = Tiled();
    noColour.m_Material1.m_nColor = 0xEF123456;
    noColour.m_nJointColor = 0xEF808080; // joints off, remembered grey 128
    // All 32 bits are set, so the flags must be written and read as unsigned.
    noColour.m_nTextureFlags = 0xFFFFFFFFu;

    CHmAppearance fractions = Tiled();
    // One third has no exact decimal form, and negative zero and 1e-9 are easily rewritten in
    // another way. The test asks for identical text after a second save, not for identical
    // doubles.
    fractions.m_dTileWidth = 1.0 / 3.0;
    fractions.m_Offset = CHmDPoint(-0.0, 1e-9);

    for (const CHmAppearance& src : {Tiled(), markers, noColour, fractions, CHmAppearance()})
    {
        const CHmString text = src.SaveToString(nullptr);
        SCOPED_TRACE(text.c_str());
        // The text is loaded into a new appearance, so a field that is not read shows up as a
        // default value in the second text.
        CHmAppearance back;
        back.LoadFromString(text, nullptr);
        EXPECT_STREQ(back.SaveToString(nullptr).c_str(), text.c_str());
        EXPECT_EQ(back.m_Material1.m_nColor, src.m_Material1.m_nColor);
        EXPECT_EQ(back.m_nJointColor, src.m_nJointColor);
        EXPECT_EQ(back.m_nTextureFlags, src.m_nTextureFlags);
        EXPECT_EQ(back.m_nSpare, src.m_nSpare);
        EXPECT_EQ(back.HasUndefMember(), src.HasUndefMember());
    }
    // A joint colour that is switched off must keep both its top byte and the grey below it, so
    // the old colour is there when joints are switched on again.
    EXPECT_NE(std::string(noColour.SaveToString(nullptr).c_str()).find("|0xEF808080|"), std::string::npos);
}

TEST(MaterialsAppearance, ReadsTheDocumentedSample)
{
    CHmAppearance a;
    const CHmString text = "a.png||0|1|1|0|-1|30|30|0|0|0|0|0xFF0000|0xFFFFFF|0xFFFFFF|0x00FF00|0xEFDEDEDE|0|0|0|Oak";
    a.LoadFromString(text, nullptr);
    EXPECT_STREQ(a.m_Material1.m_sTexture.c_str(), "a.png");
    EXPECT_TRUE(a.m_Material2.m_sTexture.IsEmpty());
    EXPECT_EQ(a.m_nTiling, 1);
    EXPECT_EQ(a.m_nPattern, CHmAppearance::PATTERN_CHECKERED);
    EXPECT_EQ(a.m_dTileWidth, 30.0);
    EXPECT_EQ(a.m_dTileHeight, 30.0);
    EXPECT_EQ(a.m_Material1.m_nColor, 0xFF0000u); // blue: red is the low byte
    EXPECT_EQ(a.m_Material2.m_nColor, 0x00FF00u);
    // The top byte 0xEF marks the joint colour as switched off; the lower bytes still hold a
    // colour.
    EXPECT_TRUE(HM_IsNoColor(a.m_nJointColor));
    EXPECT_STREQ(a.m_sTextureName.c_str(), "Oak");
    EXPECT_STREQ(a.SaveToString(nullptr).c_str(), text.c_str());
}

// Loading changes an existing appearance field by field, so a field that is absent or unreadable
// leaves its member as it was. Starting from Tiled() makes "kept" distinguishable from "reset to
// default".
TEST(MaterialsAppearance, MissingExtraAndBadFieldsKeepMembers)
{
    struct Case
    {
        const char* what;
        const char* text;
        // Receives the loaded appearance and the untouched starting value. The lambdas below
        // capture nothing, so they convert to this plain function pointer.
        void (*check)(const CHmAppearance& a, const CHmAppearance& before);
    } const cases[] = {
        {"empty text changes nothing", "",
         [](const CHmAppearance& a, const CHmAppearance& b) { EXPECT_STREQ(a.SaveToString(nullptr).c_str(), b.SaveToString(nullptr).c_str()); }},
        {"one bar clears only the first texture", "|",
         [](const CHmAppearance& a, const CHmAppearance& b) {
             EXPECT_TRUE(a.m_Material1.m_sTexture.IsEmpty());
             CHmAppearance expected = b;
             expected.m_Material1.m_sTexture = "";
             EXPECT_STREQ(a.SaveToString(nullptr).c_str(), expected.SaveToString(nullptr).c_str());
         }},
        {"default text keeps the texture name", kDefaultText,
         [](const CHmAppearance& a, const CHmAppearance&) {
             // The name field is present but empty, and an empty name does not clear the old one.
             // An empty first texture does clear its member, as the case above shows.
             EXPECT_STREQ(a.m_sTextureName.c_str(), "Oak");
             EXPECT_EQ(a.m_nTiling, 0);
             EXPECT_EQ(a.m_Material1.m_nColor, 0xFFFFFFu);
         }},
        {"three fields", "x.png|y.png|5",
         [](const CHmAppearance& a, const CHmAppearance& b) {
             EXPECT_STREQ(a.m_Material2.m_sTexture.c_str(), "y.png");
             // The third field is the spare number; everything after it is missing and stays
             // unchanged.
             EXPECT_EQ(a.m_nSpare, 5);
             EXPECT_EQ(a.m_dTileWidth, b.m_dTileWidth);
             EXPECT_EQ(a.m_Material1.m_nColor, b.m_Material1.m_nColor);
         }},
        {"unreadable numbers", "a|b|x|zz|?|!|-1|wide|tall|||.|0|nothex|||q|zz|u|t|s|Name",
         [](const CHmAppearance& a, const CHmAppearance& b) {
             // Numbers that cannot be parsed are skipped one at a time, and reading goes on to the
             // last field, so "Name" is still taken. A "?" in the pattern field counts as
             // unreadable, not as the differs marker, and empty offset fields keep the old offset.
             EXPECT_EQ(a.m_nSpare, b.m_nSpare);
             EXPECT_EQ(a.m_nTiling, b.m_nTiling);
             EXPECT_EQ(a.m_nPattern, b.m_nPattern);
             EXPECT_EQ(a.m_nLayoutAngle, b.m_nLayoutAngle);
             EXPECT_EQ(a.m_dTileWidth, b.m_dTileWidth);
             EXPECT_EQ(a.m_dTileHeight, b.m_dTileHeight);
             EXPECT_EQ(a.m_dXLength, b.m_dXLength);
             EXPECT_EQ(a.m_Offset, b.m_Offset);
             EXPECT_EQ(a.m_Material1.m_nColor, b.m_Material1.m_nColor);
             EXPECT_EQ(a.m_Material2.m_nColor, b.m_Material2.m_nColor);
             EXPECT_EQ(a.m_nJointColor, b.m_nJointColor);
             EXPECT_EQ(a.m_nTextureFlags, b.m_nTextureFlags);
             EXPECT_EQ(a.m_Material1.m_nTransparency, b.m_Material1.m_nTransparency);
             EXPECT_STREQ(a.m_sTextureName.c_str(), "Name");
         }},
        {"fields after the 22nd are ignored",
         "a||0|1|1|0|-1|30|30|0|0|0|0|0xFF|0xFFFFFF|0xFFFFFF|0x00|0x808080|0|0|0|Oak|EXTRA|0x123|99",
         [](const CHmAppearance& a, const CHmAppearance&) {
             // The fields beyond the 22nd must neither replace the name nor shift the earlier
             // ones.
             EXPECT_STREQ(a.m_sTextureName.c_str(), "Oak");
             EXPECT_EQ(a.m_Material1.m_nColor, 0xFFu);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CHmAppearance before = Tiled();
        // Each case works on its own copy, so no case sees the changes of another.
        CHmAppearance a = before;
        a.LoadFromString(c.text, nullptr);
        c.check(a, before);
    }
}

// The flag is added while loading when the reader's file version is below 720, tiling is on and a
// texture is set. Version 719 turns the stored 0 into 1, and 720 leaves it. Without a reader there
// is no version to judge by, so the stored flags stand.
TEST(MaterialsAppearance, OldFilesMarkTiledTexturesRealSize)
{
    CHmTestHost host; // the reader resolves textures through the file services
    const char* tiledTexture = "oak.jpg||0|1|0|0|-1|30|30|0|0|0|0|0xFFFFFF|0xFFFFFF|0xFFFFFF|0x000000|0xEFDEDEDE|0|0|0|";
    const char* untiled = "oak.jpg||0|0|0|0|-1|30|30|0|0|0|0|0xFFFFFF|0xFFFFFF|0xFFFFFF|0x000000|0xEFDEDEDE|0|0|0|";
    struct Case
    {
        const char* text;
        int version; // -1: no reader
        uint32_t flags;
    } const cases[] = {
        {tiledTexture, 719, 1}, {tiledTexture, 720, 0}, {tiledTexture, -1, 0}, {untiled, 719, 0},
        {kDefaultText, 719, 0}, // no texture
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.text);
        // The content is only a minimal section; the reader is here to carry the file version set
        // on the next line.
        CHmStringReader reader(CHmString("[X]\n"));
        reader.m_nFileVersion = c.version;
        CHmAppearance a;
        a.LoadFromString(c.text, c.version < 0 ? nullptr : &reader);
        EXPECT_EQ(a.m_nTextureFlags, c.flags);
    }
}

// With tiling off, tile size, offset, joint colour and x length do not affect equality. Texture
// flags, texture name, spare number and tile picture are ignored in both states, while material
// colours and transparency count in both. The offset cases place the tolerance between 1e-8 and
// 1e-6.
TEST(MaterialsAppearance, EqualityIgnoresTilingDetailsWhenNotTiled)
{
    struct Case
    {
        const char* what;
        void (*change)(CHmAppearance&);
        bool equalUntiled;
        bool equalTiled;
    } const cases[] = {
        {"tile size", [](CHmAppearance& a) { a.m_dTileWidth += 1; }, true, false},
        {"offset beyond tolerance", [](CHmAppearance& a) { a.m_Offset.x += 1e-6; }, true, false},
        {"offset within tolerance", [](CHmAppearance& a) { a.m_Offset.x += 1e-8; }, true, true},
        {"joint colour", [](CHmAppearance& a) { a.m_nJointColor = 0xEF000000 | a.m_nJointColor; }, true, false},
        {"x length", [](CHmAppearance& a) { a.m_dXLength = 9; }, true, false},
        {"texture flags", [](CHmAppearance& a) { a.m_nTextureFlags = 8; }, true, true},
        {"texture name", [](CHmAppearance& a) { a.m_sTextureName = "Pine"; }, true, true},
        {"spare and tile picture", [](CHmAppearance& a) { a.m_nSpare = 3; a.m_sTilePictureFile = "t.png"; }, true, true},
        {"colour top byte", [](CHmAppearance& a) { a.m_Material1.m_nColor |= 0xEF000000; }, false, false},
        {"transparency", [](CHmAppearance& a) { a.m_Material2.m_nTransparency = 50; }, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same change is tried with tiling off and on, because for several members the
        // expected answer depends on it.
        for (int tiling : {0, 1})
        {
            CHmAppearance a = Tiled();
            a.m_nTiling = tiling;
            // The copy is taken after tiling is set, so the two differ only by the change under
            // test.
            CHmAppearance b = a;
            c.change(b);
            EXPECT_EQ(a == b, tiling ? c.equalTiled : c.equalUntiled) << "tiling " << tiling;
        }
    }
}

// CheckDiffToUndef compares the object with another one and replaces each differing member by its
// marker. Called once per further object, it builds up what a dialog shows for a selection.
TEST(MaterialsAppearance, MergeMarksOnlyWhatDiffers)
{
    CHmAppearance first = Tiled();
    CHmAppearance second = Tiled();
    // Merging compares colours without their top byte, unlike operator==, which treats these two
    // as different.
    second.m_Material1.m_nColor = 0xEF000000 | first.m_Material1.m_nColor; // same colour, switched off
    CHmAppearance merged = first;
    merged.CheckDiffToUndef(second);
    EXPECT_EQ(merged.m_Material1.m_nColor, first.m_Material1.m_nColor);
    EXPECT_FALSE(merged.HasUndefMember());

    CHmAppearance third = Tiled();
    third.m_Material1.m_sTexture = "/tex/pine.jpg";
    third.m_Material2.m_nColor = 0x000001;
    third.m_dTileHeight = 99;
    third.m_nPattern = 0;
    // Differs from 0x808080 in the lowest byte too, so it counts as different even with the top
    // byte ignored.
    third.m_nJointColor = 0xEF808081;
    third.m_Offset = CHmDPoint(50, 50);  // never merged
    third.m_sTextureName = "Pine";       // never merged
    // Merges into the earlier result, so markers from several objects add up.
    merged.CheckDiffToUndef(third);
    EXPECT_STREQ(merged.m_Material1.m_sTexture.c_str(), "?");
    EXPECT_EQ(merged.m_Material2.m_nColor, HM_COLOR_DIFFERS);
    EXPECT_EQ(merged.m_dTileHeight, -1.0);
    EXPECT_EQ(merged.m_nPattern, -1);
    EXPECT_EQ(merged.m_nJointColor, HM_COLOR_DIFFERS);
    // Width and height are judged separately: only the height differed, so the width stays usable.
    EXPECT_EQ(merged.m_dTileWidth, 30.0);
    EXPECT_EQ(merged.m_Offset, first.m_Offset);
    EXPECT_STREQ(merged.m_sTextureName.c_str(), "Oak");
    EXPECT_EQ(merged.m_Material1.m_nTransparency, 10);
    EXPECT_TRUE(merged.HasUndefMember());
}

// CopySkipUndef writes from the object it is called on into its argument. Each member holding a
// marker is skipped, so the target keeps its own value there; offset and spare number are not
// copied at all.
TEST(MaterialsAppearance, ApplyWritesEverythingButMarkersOffsetAndSpare)
{
    CHmAppearance edited = Tiled();
    edited.m_Material1.m_nColor = HM_COLOR_DIFFERS; // only the first colour differs
    edited.m_sTilePictureFile = "/cache/tile.png";

    CHmAppearance target;
    target.m_Material1.m_nColor = 0x010203;
    target.m_Offset = CHmDPoint(9, 9);
    target.m_nSpare = 42;
    target.m_sTilePictureFile = "/cache/old.png";
    edited.CopySkipUndef(target);

    // The marker protects only the colour: texture and transparency of the same material are still
    // written, as the next checks show.
    EXPECT_EQ(target.m_Material1.m_nColor, 0x010203u);
    EXPECT_STREQ(target.m_Material1.m_sTexture.c_str(), "/tex/oak.jpg");
    EXPECT_EQ(target.m_Material1.m_nTransparency, 10);
    EXPECT_EQ(target.m_Material2, edited.m_Material2);
    EXPECT_EQ(target.m_nTiling, 1);
    EXPECT_EQ(target.m_nPattern, CHmAppearance::PATTERN_RUNNING_BOND);
    EXPECT_EQ(target.m_dTileWidth, 30.0);
    EXPECT_EQ(target.m_dTileHeight, 15.5);
    EXPECT_EQ(target.m_nLayoutAngle, 45);
    EXPECT_EQ(target.m_dXLength, 4.0);
    EXPECT_EQ(target.m_nJointColor, 0x808080u);
    EXPECT_EQ(target.m_nTextureFlags, 3u);
    EXPECT_STREQ(target.m_sTextureName.c_str(), "Oak");
    EXPECT_EQ(target.m_Offset, CHmDPoint(9, 9));
    EXPECT_EQ(target.m_nSpare, 42);
    // The target now mixes its own colour with the edited values, so neither the old picture nor
    // the edited one is kept.
    EXPECT_TRUE(target.m_sTilePictureFile.IsEmpty()); // a marker was present

    // A texture that differs keeps every target's texture, flags and name.
    CHmAppearance mixed = Tiled();
    mixed.m_Material1.m_sTexture = "?";
    // The flags and name are real values here, not markers, and are still held back because they
    // belong to the texture that differs. The target therefore keeps flags 1 and not 8.
    mixed.m_nTextureFlags = 8;
    CHmAppearance t2 = Tiled();
    t2.m_Material1.m_sTexture = "/tex/pine.jpg";
    t2.m_sTextureName = "Pine";
    t2.m_nTextureFlags = 1;
    mixed.CopySkipUndef(t2);
    EXPECT_STREQ(t2.m_Material1.m_sTexture.c_str(), "/tex/pine.jpg");
    EXPECT_STREQ(t2.m_sTextureName.c_str(), "Pine");
    EXPECT_EQ(t2.m_nTextureFlags, 1u);

    // Without markers the tile picture travels with the value.
    CHmAppearance full = Tiled();
    full.m_sTilePictureFile = "/cache/tile.png";
    CHmAppearance t3;
    full.CopySkipUndef(t3);
    // With no member skipped the target holds the same look as the source, so the picture path can
    // be taken over as it is.
    EXPECT_STREQ(t3.m_sTilePictureFile.c_str(), "/cache/tile.png");
}

// Different factors for the axes reveal a swap: width 10 * 2 = 20, height 10 * 3 = 30, offset (1,
// 1) to (2, 3) and x length 4 * 2 = 8. The third factor, 5, must not appear in any of these
// results.
TEST(MaterialsAppearance, ScaleUsesXForWidthsAndYForHeights)
{
    CHmAppearance a;
    a.m_dTileWidth = 10;
    a.m_dTileHeight = 10;
    a.m_Offset = CHmDPoint(1, 1);
    a.m_dXLength = 4;
    a.Scale(2, 3, 5);
    EXPECT_EQ(a.m_dTileWidth, 20.0);
    EXPECT_EQ(a.m_dTileHeight, 30.0);
    EXPECT_EQ(a.m_Offset, CHmDPoint(2, 3));
    EXPECT_EQ(a.m_dXLength, 8.0);
}

} // namespace
