// Colour models: the worked values the colour dialog and the swatch search rely
// on, and round trips over a grid of colours.

#include <gtest/gtest.h>

#include "graphics/ColorModels.h"
#include "graphics/Materials.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Packs red into the lowest byte and blue into the third, so Rgb(255, 128, 0) is 0x0080FF. Nothing
// is masked: an argument above 255 would spill into the next channel.
unsigned Rgb(unsigned r, unsigned g, unsigned b)
{
    return r | (g << 8) | (b << 16);
}

// Signed members let two channels be subtracted without wrapping below zero.
struct SChannels
{
    int r, g, b;
};

// Reverses Rgb and drops the top byte, so a marker stored there does not affect a comparison.
SChannels Split(unsigned c)
{
    return {(int)(c & 0xFF), (int)((c >> 8) & 0xFF), (int)((c >> 16) & 0xFF)};
}

// Gives the largest difference in a single channel, not a sum, so a limit of 3 means 3 bytes on
// each of red, green and blue.
int MaxChannelError(unsigned a, unsigned b)
{
    const SChannels x = Split(a), y = Split(b);
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
}

TEST(ColorModels, HslKnownValues)
{
    const struct
    {
        unsigned color, h, s, l;
    } toHsl[] = {
        {Rgb(255, 0, 0), 0, 100, 50},
        {Rgb(128, 128, 128), 0, 0, 50},
        {Rgb(0, 128, 255), 210, 100, 50},
        {Rgb(255, 255, 255), 0, 0, 100},
        {Rgb(0, 0, 0), 0, 0, 0},
        {Rgb(255, 0, 255), 300, 100, 50},
    };
    for (const auto& c : toHsl)
    {
        // None of the expected results is 99, so an output that the call leaves unwritten fails
        // the comparison.
        unsigned h = 99, s = 99, l = 99;
        // The top byte is not part of the colour.
        HM_RGBtoHSL(c.color | 0xEF000000u, h, s, l);
        EXPECT_EQ(h, c.h) << std::hex << c.color;
        EXPECT_EQ(s, c.s) << std::hex << c.color;
        EXPECT_EQ(l, c.l) << std::hex << c.color;
    }

    // For 30/50/25 the high and low levels are 0.375 and 0.125. Hue 30 is halfway up the rising
    // edge, so green is 0.25, and the bytes are 95.6, 63.75 and 31.9, rounded to 96, 64 and 32.
    const struct
    {
        unsigned h, s, l, color;
    } toRgb[] = {
        {210, 100, 50, Rgb(0, 127, 255)},
        {0, 100, 50, Rgb(255, 0, 0)},
        {120, 100, 50, Rgb(0, 255, 0)},
        {30, 50, 25, Rgb(96, 64, 32)},
        {77, 0, 50, Rgb(128, 128, 128)},
    };
    for (const auto& c : toRgb)
        EXPECT_EQ(HM_HSLtoRGB(c.h, c.s, c.l), c.color) << c.h << " " << c.s << " " << c.l;
}

// Arguments are the high level, the low level and the hue position as a fraction of a turn. One
// position is taken from each of the four pieces of the curve.
TEST(ColorModels, HslSubfunctionSegments)
{
    const double t2 = 0.8, t1 = 0.2;
    EXPECT_DOUBLE_EQ(HM_HSLtoRGB_Subfunction(t2, t1, 0.1), 0.2 + 0.6 * 0.6);  // rising edge
    EXPECT_DOUBLE_EQ(HM_HSLtoRGB_Subfunction(t2, t1, 0.4), 0.8);              // plateau
    // The literal 0.66666 matters: it gives 0.439976, while an exact two thirds would give 0.44
    // and fail this near-exact comparison.
    EXPECT_DOUBLE_EQ(HM_HSLtoRGB_Subfunction(t2, t1, 0.6), 0.2 + 0.6 * (0.66666 - 0.6) * 6);
    EXPECT_DOUBLE_EQ(HM_HSLtoRGB_Subfunction(t2, t1, 0.9), 0.2);              // floor
}

TEST(ColorModels, HsvKnownValues)
{
    unsigned h, s, v;
    // The maximum is 200 and the spread 100, so hue is 60 * 50 / 100 = 30, saturation 100 / 200 =
    // 50% and value 200 / 255 = 78.4%, stored as 78.
    HM_RGBtoHSV(Rgb(200, 150, 100), h, s, v);
    EXPECT_EQ(h, 30u);
    EXPECT_EQ(s, 50u);
    EXPECT_EQ(v, 78u);
    // The lost 0.4% shows on the way back: 0.78 * 255 = 198.9 gives 199, not 200, and the other
    // channels drop by one as well.
    EXPECT_EQ(HM_HSVtoRGB(30, 50, 78), Rgb(199, 149, 99));

    // Black has a maximum of 0, so saturation cannot be found by dividing by it; all three results
    // must be 0.
    HM_RGBtoHSV(Rgb(0, 0, 0), h, s, v);
    EXPECT_EQ(h + s + v, 0u);
    HM_RGBtoHSV(Rgb(0, 0, 255), h, s, v);
    EXPECT_EQ(h, 240u);
    EXPECT_EQ(s, 100u);
    EXPECT_EQ(v, 100u);
    EXPECT_EQ(HM_HSVtoRGB(240, 100, 100), Rgb(0, 0, 255));
    // At saturation 0 the hue has no effect, and 127.5 rounds up to 128.
    EXPECT_EQ(HM_HSVtoRGB(300, 0, 50), Rgb(128, 128, 128));
}

TEST(ColorModels, LabOfWhiteAndBlack)
{
    double L, a, b;
    HM_RGBtoLab(Rgb(255, 255, 255), L, a, b);
    EXPECT_NEAR(L, 100.0, 0.01);
    // The tolerance is narrower than the expected value, so an exact 0 fails: the small residue on
    // a and b for white is part of the result.
    EXPECT_NEAR(a, 0.005, 0.003);
    EXPECT_NEAR(b, -0.010, 0.003);
    HM_RGBtoLab(Rgb(0, 0, 0), L, a, b);
    EXPECT_NEAR(L, 0.0, 1e-9);
    EXPECT_NEAR(a, 0.0, 1e-9);
    EXPECT_NEAR(b, 0.0, 1e-9);

    // Saturated red lies far out on +a; the linear part of F is continuous
    // with the cube-root part at its threshold.
    HM_RGBtoLab(Rgb(255, 0, 0), L, a, b);
    EXPECT_NEAR(L, 53.2, 0.3);
    EXPECT_NEAR(a, 80.1, 0.5);
    EXPECT_NEAR(b, 67.2, 0.5);
}

TEST(ColorModels, HexTextBothWays)
{
    // The text puts red first although red is the lowest byte of the number, so printing the
    // number directly as hex would swap red and blue.
    const unsigned orange = Rgb(255, 128, 0);
    EXPECT_STREQ(HM_RGBtoHex(orange).c_str(), "ff8000");
    EXPECT_STREQ(HM_RGBtoHex(HM_COLOR_DIFFERS).c_str(), "?");
    EXPECT_STREQ(HM_RGBtoHex(HM_COLOR_NONE_BYTE | Rgb(1, 2, 3)).c_str(), "010203");

    unsigned c = 0;
    // Upper-case digits are accepted on reading, while writing produces lower case.
    EXPECT_TRUE(HM_HexToRGB("FF8000", c));
    EXPECT_EQ(c, orange);

    // Exactly six hex digits are required: a leading hash, a space, a wrong digit or any other
    // length is refused.
    const char* const bad[] = {"#ff8000", "ff800", "ff800g", "ff 800", "ff80000", ""};
    for (const char* text : bad)
    {
        // A refused text must leave the caller's colour as it was.
        unsigned kept = 0x123456;
        EXPECT_FALSE(HM_HexToRGB(text, kept)) << text;
        EXPECT_EQ(kept, 0x123456u) << text;
    }
}

TEST(ColorModels, NcsAnchors)
{
    int h, s, v;
    EXPECT_TRUE(hm_ncsBaseColor('R', h, s, v));
    EXPECT_EQ(h, 345);
    EXPECT_EQ(s, 99);
    EXPECT_EQ(v, 77);
    EXPECT_FALSE(hm_ncsBaseColor('X', h, s, v));
    // Lower case is refused here, although HM_NCStoRGB accepts "2030-y90r"; a caller holding
    // lower-case text has to fold it first.
    EXPECT_FALSE(hm_ncsBaseColor('y', h, s, v));
}

// Blackness has two digits, so black is written as 99 rather than 100. Colours without a notation
// give "N/A", and the differs marker gives "?".
TEST(ColorModels, RgbToNcs)
{
    const struct
    {
        unsigned color;
        const char* ncs;
    } cases[] = {
        {Rgb(255, 255, 255), "0000-N"}, {Rgb(128, 128, 128), "5000-N"}, {Rgb(0, 0, 0), "9900-N"},
        {Rgb(200, 150, 100), "1940-Y31R"}, {Rgb(255, 0, 0), "N/A"},   {HM_COLOR_DIFFERS, "?"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(HM_RGBtoNCS(c.color).c_str(), c.ncs) << std::hex << c.color;
}

TEST(ColorModels, NcsToRgb)
{
    unsigned c = 0;
    ASSERT_TRUE(HM_NCStoRGB("1000-N", c));
    // 10% blackness leaves 0.9 * 255 = 229.5, rounded to 230.
    EXPECT_EQ(c, Rgb(230, 230, 230));

    unsigned upper = 0, lower = 1;
    ASSERT_TRUE(HM_NCStoRGB("2030-Y90R", upper));
    ASSERT_TRUE(HM_NCStoRGB("2030-y90r", lower));
    EXPECT_EQ(lower, upper);

    // Without a valid second letter only the first anchor counts.
    unsigned yAlone = 0, yExplicit = 1;
    ASSERT_TRUE(HM_NCStoRGB("2030-Y90", yAlone));
    ASSERT_TRUE(HM_NCStoRGB("2030-Y", yExplicit));
    EXPECT_EQ(yAlone, yExplicit);
    EXPECT_NE(yAlone, upper);

    // A prefix that is not a number reads as blackness and chromaticness 0.
    ASSERT_TRUE(HM_NCStoRGB("S 2030-Y90R", c));
    EXPECT_EQ(c, Rgb(255, 255, 255));

    // A second letter may be missing, as in "2030-Y90" above, but an unknown one such as X is
    // refused.
    const char* const bad[] = {"2030-X", "2030", "2030-", "2030-Y90X"};
    for (const char* text : bad)
    {
        unsigned kept = 0x123456;
        EXPECT_FALSE(HM_NCStoRGB(text, kept)) << text;
        EXPECT_EQ(kept, 0x123456u) << text;
    }

    // A blackness beyond 100 gives black rather than a colour out of range.
    for (const char* text : {"2147483647-R", "99999999999-R", "10000-Y50R"})
    {
        // The numbers include the largest 32-bit signed integer and one too long for that type, so
        // reading and scaling them must not wrap round into a valid blackness.
        ASSERT_TRUE(HM_NCStoRGB(text, c)) << text;
        EXPECT_EQ(c, Rgb(0, 0, 0)) << text;
    }
}

// This notation leads to a hue of 360, which must be treated as 0. The checks ask for red on top
// with green and blue within one byte of each other.
TEST(ColorModels, NcsHueOf360WrapsToRed)
{
    unsigned c = 0;
    ASSERT_TRUE(HM_NCStoRGB("1855-Y77R", c));
    const SChannels ch = Split(c);
    EXPECT_GT(ch.r, ch.g);
    EXPECT_EQ(ch.b, std::min(ch.g, ch.b)) << "a magenta would have blue far above green";
    EXPECT_LE(std::abs(ch.b - ch.g), 1);
}

// Whole-number percentages lose up to half a percent (1.3 bytes) in lightness,
// value and saturation each, and half a degree of hue (2.1 bytes at full
// chroma); together the grid stays within 3 bytes per channel.
TEST(ColorModels, RoundTripsOverAGrid)
{
    int worstHsl = 0, worstHsv = 0;
    // Steps of 15 reach both 0 and 255, giving 18 levels per channel and 5832 colours.
    for (unsigned r = 0; r < 256; r += 15)
        for (unsigned g = 0; g < 256; g += 15)
            for (unsigned b = 0; b < 256; b += 15)
            {
                const unsigned c = Rgb(r, g, b);
                unsigned h, s, l;
                HM_RGBtoHSL(c, h, s, l);
                EXPECT_LE(h, 360u);
                EXPECT_LE(s, 100u);
                EXPECT_LE(l, 100u);
                // A hue just below a full turn may round up to 360, which the check above permits;
                // the remainder folds it to 0 before converting back.
                worstHsl = std::max(worstHsl, MaxChannelError(c, HM_HSLtoRGB(h % 360, s, l)));

                unsigned hv, sv, v;
                HM_RGBtoHSV(c, hv, sv, v);
                worstHsv = std::max(worstHsv, MaxChannelError(c, HM_HSVtoRGB(hv % 360, sv, v)));

                unsigned back = 0;
                ASSERT_TRUE(HM_HexToRGB(HM_RGBtoHex(c), back));
                // Hex text loses nothing, so this must match exactly, unlike the percentage
                // models.
                ASSERT_EQ(back, c);

                // Whatever the NCS text says, the field must accept it again.
                const CHmString ncs = HM_RGBtoNCS(c);
                // "N/A" is an answer for display, not a notation that can be read back. For the
                // rest only acceptance is checked, not the resulting colour.
                if (ncs != "N/A")
                {
                    EXPECT_TRUE(HM_NCStoRGB(ncs, back)) << ncs.c_str();
                }
            }
    // Comparing the maxima after the loops reports one worst error instead of a failure for each
    // colour.
    EXPECT_LE(worstHsl, 3);
    EXPECT_LE(worstHsv, 3);
}

} // namespace
