// Numbers the user types and sees: locale numbers, feet and inches, areas.
#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "support/TestHost.h"

#include <QLocale>

#include <cmath>

namespace {

const int kInch = CHmUnits::eInch;

// A number, how it is shown, and the text expected.
struct FormatCase
{
    double value;
    EHmDblFormat format;
    // Asks for a closing inch mark: 66.5 then ends in 1/2" instead of 1/2.
    bool mark;
    const char* expected;
};

// Reading and formatting depend on process-wide state: Qt's default locale, the options and the
// localised unit texts. Each test starts from US English with feet entry switched on, and whatever
// it changes there is reset afterwards.
class UserNumbersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Pins the decimal point, so the expected texts don't depend on the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        HM_ResetOptions();
        HM_ResetLoc();
        CHmUnits::LocalizeUnits();
        HM_GetOptions()->bConvertFeetInEdit = true;
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        HM_ResetOptions();
        HM_ResetLoc();
    }
    CHmTestHost m_Host;
};

// Three outcomes are kept apart: a complete number sets ok; a text that merely starts with an
// integer returns that integer with ok false, so "12abc" gives 12; a text without leading digits
// returns the caller's default, here 99.
TEST_F(UserNumbersTest, DblReadTakesTheLeadingIntegerOfNonNumbers)
{
    const struct
    {
        const char* text;
        double expected;
        bool ok;
    } cases[] = {
        {"12.5", 12.5, true}, {"-3", -3, true}, {"12abc", 12, false},
        {"abc", 99, false},   {"7 m", 7, false}, {"", 99, false},
    };
    for (const auto& c : cases)
    {
        // Starts as the opposite of the expected answer, so a call that forgets to write the flag
        // fails.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(DblRead(CHmString(c.text), 99, &ok), c.expected) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // The success flag is optional; a null pointer is accepted.
    EXPECT_DOUBLE_EQ(DblRead(CHmString("4.25"), 0, nullptr), 4.25);
}

// Feet count twelve inches and the fraction is added to the inches: 5' 6 1/2" is 60 + 6 + 0.5 =
// 66.5. A leading minus applies to the whole sum, so -5' 6 is -66 and not -54. Plain decimals are
// rounded to two places, and a text that cannot be read as feet and inches gives the default, 42.
TEST_F(UserNumbersTest, FeetAndInchesAreReadInInchProjects)
{
    const struct
    {
        const char* text;
        double expected;
        bool ok;
    } cases[] = {
        {"5'", 60, true},
        {"5'6", 66, true},
        {"5' 6 1/2\"", 66.5, true},
        {"-5' 6", -66, true},
        {"0' 6", 6, true},
        {"-0' 6", -6, true}, // the sign of the whole length, though the feet are zero
        {"-1/2", -0.5, true},
        {"-3 1/2", -3.5, true},
        {"3 1/2", 3.5, true},
        {"1/2", 0.5, true},
        {"5 3/", 8, true}, // a numerator without denominator counts as inches
        {"6\"", 6, false},  // no feet mark and no slash: a locale number, which the mark spoils
        {"66.333", 66.33, true},
        {"abc'", 42, false},
        {"5' x", 42, false},
    };
    for (const auto& c : cases)
    {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(HM_DblReadText(CHmString(c.text), 42, &ok, kInch), c.expected) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST_F(UserNumbersTest, FeetMarksMeanNothingOutsideFeetAndInchEntry)
{
    bool ok = true;
    // In a centimetre project the foot mark is just trailing text, so the leading integer 5 comes
    // back with ok false rather than 60.
    EXPECT_DOUBLE_EQ(HM_DblReadText(CHmString("5'"), 42, &ok, CHmUnits::eCentimeter), 5);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(HM_DblReadText(CHmString("12.345"), 42, &ok, CHmUnits::eCentimeter), 12.35);
    EXPECT_TRUE(ok);

    // With the option off, an inch project behaves like a metric one in both directions: the feet
    // are not multiplied by twelve, and the feet form is shown as a plain decimal.
    HM_GetOptions()->bConvertFeetInEdit = false;
    EXPECT_DOUBLE_EQ(HM_DblReadText(CHmString("5' 6"), 42, &ok, kInch), 5);
    EXPECT_FALSE(ok);
    EXPECT_EQ(HM_DblFormat(66.5, eHmDblFeetInches, false, kInch), CHmString("66.5"));
}

// The value is rounded to 32nds before it is split, and the fraction is then reduced. Rounding can
// carry upwards: 23.999 becomes 24 inches and shows as 2' 0, not 1' 12. Feet are left out below
// one foot, so 2.75 shows as 2 3/4, but zero inches are kept after whole feet.
TEST_F(UserNumbersTest, FeetAndInchesAreFormattedWithFractions)
{
    const FormatCase cases[] = {
        {66.5, eHmDblFeetInches, false, "5' 6 1/2"},
        {66.5, eHmDblFeetInches, true, "5' 6 1/2\""},
        {0.5, eHmDblInches, false, "1/2"},
        {60, eHmDblFeetInches, false, "5' 0"},
        {0, eHmDblInches, false, "0"},
        {-30, eHmDblFeetInches, false, "-2' 6"},
        {5.99, eHmDblInches, false, "6"}, // 31.68 32nds round to a whole inch
        {23.999, eHmDblFeetInches, false, "2' 0"}, // a full foot carries into the feet
        {11.99, eHmDblFeetInches, false, "1' 0"},
        {60.01, eHmDblFeetInches, false, "5' 0"}, // a remainder too small to show
        {-0.00000005, eHmDblInches, false, "0"},
        {66.5, eHmDblInches, true, "66 1/2\""},
        {2.75, eHmDblFeetInches, false, "2 3/4"},
        {12.3, eHmDblPlain, false, "12.3"},
        {66.5, static_cast<EHmDblFormat>(9), false, "66 1/2"}, // unknown forms as entry fields
    };
    for (const auto& c : cases)
        EXPECT_EQ(HM_DblFormat(c.value, c.format, c.mark, kInch), CHmString(c.expected))
            << c.value << " form " << c.format;

    // Every 32nd of an inch reads back to what was formatted.
    for (int n = 0; n < 32 * 30; ++n)
    {
        // Covers 0 up to just under 30 inches, so the texts pass both the one-foot and the
        // two-foot boundary. The tolerance leaves room for rounding to two decimals: 1/8 is 0.125,
        // and 0.13 would still pass.
        const double value = n / 32.0;
        const CHmString text = HM_DblFormat(value, eHmDblFeetInches, false, kInch);
        bool ok = false;
        EXPECT_NEAR(HM_DblReadText(text, -1, &ok, kInch), value, 0.0051) << text.c_str();
        EXPECT_TRUE(ok) << text.c_str();
    }
}

TEST_F(UserNumbersTest, TheOpenProjectGivesUnitAndFractionGlyphs)
{
    // The project lives on this test's stack while the core points to it, so the old pointer must
    // be put back before the function ends. The checks in between are EXPECTs, which don't leave
    // the function early and skip that step.
    CHmProject project;
    project.m_nUnit = kInch;
    // The value is a power of two: 3 means eighths, for which glyphs exist, and 4 below means
    // sixteenths.
    project.m_nInchesPrecision = 3;
    CHmProject* const before = HM_GetCore()->m_pProject;
    HM_GetCore()->m_pProject = &project;
    const FormatCase cases[] = {
        {66.5, eHmDblFeetInchesGlyphs, true, "5' 6\xC2\xBD\""},
        {66.5, eHmDblInchesGlyphs, false, "66\xC2\xBD"},
        {0.875, eHmDblInchesGlyphs, false, "\xE2\x85\x9E"},
        {2 + 1 / 32.0, eHmDblInchesGlyphs, false, "2 1/32"}, // no glyph for 32nds
        {66.5, eHmDblInches, false, "66 1/2"},
    };
    // No unit is passed here, so the open project's unit decides; the same holds for
    // HM_DblReadText below.
    for (const auto& c : cases)
        EXPECT_EQ(HM_DblFormat(c.value, c.format, c.mark), CHmString(c.expected)) << c.value;
    EXPECT_DOUBLE_EQ(HM_DblReadText(CHmString("1' 1/4"), 0), 12.25);

    project.m_nInchesPrecision = 4; // sixteenths have no glyphs: text throughout
    EXPECT_EQ(HM_DblFormat(66.5, eHmDblInchesGlyphs, false), CHmString("66 1/2"));
    project.m_nUnit = CHmUnits::eMeter;
    EXPECT_EQ(HM_DblFormat(66.5, eHmDblInchesGlyphs, false), CHmString("66.5"));
    // With metres in the project the text is no longer feet and inches: the leading integer 1 is
    // returned, neither 12.25 nor the default 7.
    EXPECT_DOUBLE_EQ(HM_DblReadText(CHmString("1' 1/4"), 7), 1);
    HM_GetCore()->m_pProject = before;
}

TEST_F(UserNumbersTest, DifferingValuesAndUnshowableNumbers)
{
    // The marker value for differing entries is replaced by a text before any unit or form is
    // applied, so no inch mark follows even when one is asked for.
    EXPECT_EQ(HM_DblFormat(kHmDblDiffers, eHmDblFeetInches, true, kInch), CHmString("differ."));
    EXPECT_EQ(HM_DblFormat(kHmDblDiffers, eHmDblPlain, false, CHmUnits::eCentimeter), CHmString("differ."));
    // Past the 32-bit range of the rounding the plain number is shown.
    EXPECT_EQ(HM_DblFormat(1e12, eHmDblFeetInches, false, kInch), CHmString(1e12));
    // NaN cannot be rounded to an integer count of fractions either, so it takes the same plain
    // path.
    EXPECT_EQ(HM_DblFormat(std::nan(""), eHmDblInches, false, kInch), CHmString(std::nan("")));
}

// A setting of 0 or more fixes the number of decimals. With -1 they depend on unit and size: in
// square metres 12.345 shows one decimal but 0.5432 two, in square centimetres 123.45 shows none,
// and square kilometres show two even at 12.345.
TEST_F(UserNumbersTest, AreaDecimalsFollowTheSizeOrTheSetting)
{
    const struct
    {
        double area;
        int unit;
        int setting;
        const char* expected;
    } cases[] = {
        {12.345, CHmUnits::eMeter, -1, "12.3 m\xC2\xB2"},
        {0.05, CHmUnits::eMeter, -1, "0.05 m\xC2\xB2"},
        {12.345, CHmUnits::eMeter, 0, "12 m\xC2\xB2"},
        {0.5432, CHmUnits::eMeter, -1, "0.54 m\xC2\xB2"},
        {5.55, CHmUnits::eCentimeter, -1, "5.6 cm\xC2\xB2"},
        {123.45, CHmUnits::eCentimeter, -1, "123 cm\xC2\xB2"},
        {12.345, CHmUnits::eKilometer, -1, "12.35 km\xC2\xB2"},
        {1.23456, CHmUnits::eFoot, 3, "1.235 ft\xC2\xB2"},
        {1.234567, CHmUnits::eFoot, 5, "1.23457 ft\xC2\xB2"},
    };
    for (const auto& c : cases)
    {
        HM_GetOptions()->nAreaLabelsDecimalPrec = c.setting;
        EXPECT_EQ(HM_DblFormatAreaValue(c.area, c.unit), CHmString(c.expected)) << c.area << " " << c.setting;
    }
}

TEST_F(UserNumbersTest, DecimalCommaLocaleIsUsedForReadingAndShowing)
{
    // Replaces the US locale from SetUp; TearDown puts the system's locale back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bool ok = false;
    EXPECT_DOUBLE_EQ(DblRead(CHmString("1,5"), 0, &ok), 1.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(HM_DblFormat(12.5, eHmDblPlain, false, CHmUnits::eCentimeter), CHmString("12,5"));
    // The feet form has no effect on a centimetre value, which is shown as a plain number with the
    // locale's comma.
    EXPECT_EQ(HM_DblFormat(12.5, eHmDblFeetInches, false, CHmUnits::eCentimeter), CHmString("12,5"));
    // The inches after the foot mark are read with the locale too: 60 + 6.5.
    EXPECT_DOUBLE_EQ(HM_DblReadText(CHmString("5' 6,5"), 0, &ok, kInch), 66.5);
    EXPECT_TRUE(ok);
    HM_GetOptions()->nAreaLabelsDecimalPrec = -1;
    EXPECT_EQ(HM_DblFormatAreaValue(12.345, CHmUnits::eMeter), CHmString("12,3 m\xC2\xB2"));
}

} // namespace
