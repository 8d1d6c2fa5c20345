// The appearance text is parsed where it stands and written into one buffer:
// each field must read and write exactly what it does on its own, whatever
// stands next to it.

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Materials.h"

namespace
{

// Fields 0..21 of a text whose only non-default field is `field` = `value`.
CHmString TextWithField(int field, const char* value)
{
    CHmString text;
    for (int i = 0; i < 22; ++i)
    {
        if (i > 0)
            text += "|";
        text += i == field ? CHmString(value) : CHmString(i == 2 ? "9" : "");
    }
    return text;
}

TEST(MaterialsTextFields, NumberFieldsNeverReadIntoTheirNeighbours)
{
    struct Case
    {
        int field;
        const char* value;
        double expected; // what the member holds afterwards; members start at 77
    };
    const Case cases[] = {
        {3, "", 77},          // empty: kept, the next field's digits do not count
        {3, "0x", 0},         // too short for hexadecimal: the decimal 0
        {3, "0x1F", 31},
        {3, "0xZ", 77},
        {3, " 12abc", 12},
        {3, "+", 77},
        {3, "99999999999", 2147483647},
        {7, "", 77},
        {7, " ", 77},
        {7, "2.5", 2.5},
        {7, "-", 77},
        {7, "1e3", 1},        // no exponents in plain numbers
        {7, "inf", INFINITY},
        {13, "0x00FF00", 0x00FF00},
        {13, "0x", 0},
        {18, "4294967295", 4294967295.0},
        {18, "4294967296", 77}, // too large for the flags: kept
        {18, "0x10", 16},
        {18, "", 77},
        {19, "-5", -5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " '" << c.value << "'");
        CHmAppearance a;
        a.m_nTiling = 77;
        a.m_dTileWidth = 77;
        a.m_Material1.m_nColor = 77;
        a.m_nTextureFlags = 77;
        a.m_Material1.m_nTransparency = 77;
        // The neighbours hold digits that a parser running past its field would take.
        CHmString text = TextWithField(c.field, c.value);
        a.LoadFromString(text, nullptr);
        double got = 0;
        switch (c.field)
        {
        case 3: got = a.m_nTiling; break;
        case 7: got = a.m_dTileWidth; break;
        case 13: got = a.m_Material1.m_nColor; break;
        case 18: got = a.m_nTextureFlags; break;
        case 19: got = a.m_Material1.m_nTransparency; break;
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(a.m_nSpare, 9);
    }
}

TEST(MaterialsTextFields, LastFieldEndsAtTheTextAndBytesAfterANulAreKept)
{
    CHmAppearance a;
    const char raw[] = "a.png|b\0c|1|1";
    a.LoadFromString(CHmString(raw, sizeof(raw) - 1), nullptr);
    EXPECT_EQ(a.m_Material1.m_sTexture, "a.png");
    EXPECT_EQ(a.m_Material2.m_sTexture, CHmString("b\0c", 3));
    EXPECT_EQ(a.m_nSpare, 1);
    EXPECT_EQ(a.m_nTiling, 1);
}

TEST(MaterialsTextFields, ReadingItsOwnStringIsSafe)
{
    CHmAppearance source;
    source.m_Material1.m_sTexture = "/t/oak.jpg";
    source.m_sTextureName = "Oak";
    source.m_nTiling = 1;
    source.m_dTileWidth = 12.5;

    CHmAppearance a;
    a.m_sTextureName = source.SaveToString(nullptr);
    a.LoadFromString(a.m_sTextureName, nullptr);
    EXPECT_EQ(a.m_Material1.m_sTexture, source.m_Material1.m_sTexture);
    EXPECT_EQ(a.m_sTextureName, "Oak");
    EXPECT_EQ(a.m_dTileWidth, 12.5);
    EXPECT_TRUE(a == source);
}

TEST(MaterialsTextFields, LengthsAreWrittenAsDblSaveWritesThem)
{
    const double values[] = {0.0, -0.0, 3.0, -250.0, 0.1, 2.5, 1.0 / 3.0, 123456789012345.0, 8.99e15, 9.1e15,
                             1e20, -1e-9, NAN, INFINITY};
    for (double v : values)
    {
        SCOPED_TRACE(testing::Message() << v);
        CHmAppearance a;
        a.m_dTileWidth = v;
        const CHmString expected = "||0|0|0|0|-1|" + DblSave(v) + "|0|0|0|0|0|";
        EXPECT_TRUE(a.SaveToString(nullptr).StartsWith(expected)) << a.SaveToString(nullptr).c_str();
    }
}

TEST(MaterialsTextFields, ColoursAndIntegersAtTheirLimits)
{
    CHmAppearance a;
    a.m_nSpare = -2147483647 - 1;
    a.m_Material1.m_nColor = 0;
    a.m_Material2.m_nColor = 0xFFFFFFFFu;
    a.m_nJointColor = 0x1000000u;
    a.m_nTextureFlags = 0xFFFFFFFFu;
    a.m_Material2.m_nTransparency = 2147483647;
    EXPECT_EQ(a.SaveToString(nullptr),
              "||-2147483648|0|0|0|-1|0|0|0|0|0|0|0x000000|0xFFFFFF|0xFFFFFF|0xFFFFFFFF|0x1000000|4294967295|0|"
              "2147483647|");
}

} // namespace
