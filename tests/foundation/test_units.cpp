// Length units: sizes, file tokens and the localised texts.
#include <gtest/gtest.h>

#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "support/TestHost.h"

#include <QDir>
#include <QFile>

namespace {

using U = CHmUnits;

TEST(Units, ConversionsBetweenAllUnits)
{
    // Ratios with no finite decimal are written as expressions, such as 100 / 2.54, so the
    // expected value carries full double precision.
    const struct
    {
        double length;
        U::EUnit from;
        U::EUnit to;
        double expected;
    } cases[] = {
        {12, U::eInch, U::eFoot, 1.0},
        {1, U::eInch, U::eCentimeter, 2.54},
        {100, U::eCentimeter, U::eInch, 100 / 2.54},
        {3, U::eFoot, U::eYard, 1.0},
        {1, U::eKilometer, U::eMeter, 1000.0},
        {1, U::eMeter, U::eMillimeter, 1000.0},
        {25, U::eMillimeter, U::eCentimeter, 2.5},
        {2, U::eDecimeter, U::eCentimeter, 20.0},
        {1, U::eYard, U::eInch, 36.0},
        {1, U::eMillimeter, U::eKilometer, 1e-6},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(U::ConvertLength(c.length, c.from, c.to), c.expected) << c.from << "->" << c.to;
    // The loop above tolerates a few units in the last place; this check demands 1.0 to the bit,
    // so a tiny rounding error that passes there fails here.
    EXPECT_EQ(U::ConvertLength(12, U::eInch, U::eFoot), 1.0); // exactly

    // Every pair converts there and back, and agrees with the centimetre sizes.
    for (int a = 0; a < U::kUnitCount; ++a)
        for (int b = 0; b < U::kUnitCount; ++b) {
            const double there = U::ConvertLength(7.25, U::EUnit(a), U::EUnit(b));
            EXPECT_NEAR(U::ConvertLength(there, U::EUnit(b), U::EUnit(a)), 7.25, 1e-9) << a << "," << b;
            // Both sides are the same length in centimetres: 7.25 inches become 18.415 cm, and
            // 18.415 * 1 equals 7.25 * 2.54. The tolerance grows with the source unit, because an
            // absolute 1e-9 would be too strict for 7.25 km, which is 725000 cm.
            EXPECT_NEAR(there * U::GetUnitCal(b), 7.25 * U::GetUnitCal(a), 1e-9 * U::GetUnitCal(a));
        }
}

TEST(Units, FileTokens)
{
    // Tokens match exactly, including case and spaces. Whatever is not a token yields index 1, the
    // centimetre, so a misspelt unit in a file is not reported through this result. The inch is
    // known by its mark alone: "inch" falls back too.
    const struct
    {
        const char* token;
        int unit;
    } cases[] = {
        {"mm", 0}, {"cm", 1}, {"\"", 2}, {"dm", 3}, {"ft", 4}, {"yd", 5}, {"m", 6}, {"km", 7},
        {"MM", 1}, {"inch", 1}, {"cm ", 1}, {"", 1}, {"M", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U::GetUnitEngTextIdx(c.token), c.unit) << "[" << c.token << "]";
    for (int i = 0; i < U::kUnitCount; ++i)
        EXPECT_EQ(U::GetUnitEngTextIdx(U::sUnitEngText[i]), i);
}

class UnitsLocalizeTest : public ::testing::Test
{
protected:
    void SetUp() override { HM_ResetLoc(); }
    // The unit texts are static arrays shared by the whole test program. The localiser has to be
    // reset first, since LocalizeUnits builds the arrays from the language in force when it runs.
    void TearDown() override
    {
        // Back to the English texts for every other test.
        HM_ResetLoc();
        U::LocalizeUnits();
    }
    CHmTestHost m_Host;
};

TEST_F(UnitsLocalizeTest, EnglishTextsWithoutLanguage)
{
    U::LocalizeUnits();
    const char* names[] = {"mm", "cm", "inches", "dm", "ft", "yd", "m", "km"};
    const char* texts[] = {"mm", "cm", "\"", "dm", "ft", "yd", "m", "km"};
    const char* areas[] = {"mm²", "cm²", "\"²", "dm²", "ft²", "yd²", "m²", "km²"};
    for (int i = 0; i < U::kUnitCount; ++i) {
        EXPECT_EQ(U::wsUnitName[i], names[i]) << i;
        EXPECT_EQ(U::GetUnitText(i), texts[i]) << i;
        EXPECT_EQ(U::wsAreaUnitText[i], areas[i]) << i;
    }
}

TEST_F(UnitsLocalizeTest, TranslatedNamesGiveTextsAndAreas)
{
    // The sample German file names only the inch and the metre.
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->Init(VELLOMAR_TEST_DATA "/lang-sample"));
    ASSERT_TRUE(loc->SelectLanguageID(1031));
    // Runs after the language is selected, as the arrays take their names from it.
    U::LocalizeUnits();

    EXPECT_EQ(U::wsUnitName[U::eInch], "Zoll");
    // The inch keeps its mark as short text even when its name is translated, while the metre's
    // short text follows the translated name. The area text is the short text plus the raised two.
    EXPECT_EQ(U::wsUnitText[U::eInch], "\"");
    EXPECT_EQ(U::wsAreaUnitText[U::eInch], "\"²");
    EXPECT_EQ(U::wsUnitName[U::eMeter], "Meter");
    EXPECT_EQ(U::wsUnitText[U::eMeter], "Meter");
    EXPECT_EQ(U::wsAreaUnitText[U::eMeter], "Meter²");
    // A unit the language file leaves out keeps its English name.
    EXPECT_EQ(U::wsUnitName[U::eFoot], "ft");
    // The file tokens never change.
    EXPECT_EQ(U::sUnitEngText[U::eMeter], "m");
}

} // namespace
