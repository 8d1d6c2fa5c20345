// Number text of the sectioned files: what DblSave writes, what DblLoad reads
// back, the cursor parsers of record strings and the rounding helpers.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "foundation/Decimal.h"

namespace
{

struct SaveCase
{
    double value;
    const char* text;
};

TEST(DecimalNumbers, SaveWritesShortestExactTextOrSixDecimals)
{
    const SaveCase cases[] = {
        {0.0, "0"},
        {100.0, "100"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {-12.75, "-12.75"},
        {0.1234567, "0.1234567"},
        {0.12345678, "0.123457"},      // the 8th decimal is 8, not 0
        {-0.0, "0"},                   // a file never holds a negative zero
        {-1e-10, "0"},
        {1e-9, "0"},
        {-1e-9, "0"},
        {1.0 / 3.0, "0.333333"},       // 8th decimal not 0: six decimals
        {2.0 + 1e-8, "2.000000"},      // ...and zeros are kept then
        {1.5e-8, "0.000000"},
        {-1.5e-8, "0.000000"},
        {1e6, "1000000"},
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const SaveCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(DblSave(c.value).c_str(), c.text);
        const CHmStringW wide = DblSaveW(c.value);
        EXPECT_EQ(std::wstring(wide.c_str()), std::wstring(c.text, c.text + std::char_traits<char>::length(c.text)));
    }
}

// The rule itself, through printf: the text of every value must not depend
// on which way DblSave takes to make it.
// A text of zeros loses its minus sign.
std::string ReferenceSaveText(double value)
{
    auto unsignedZero = [](std::string text) {
        if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
            text.erase(0, 1);
        return text;
    };
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.8f", value);
    std::string text = buf;
    if (text.empty() || text.back() != '0')
    {
        std::snprintf(buf, sizeof buf, "%.6f", value);
        return unsignedZero(buf);
    }
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return unsignedZero(text);
}

TEST(DecimalNumbers, SaveOfWholeAndShortDecimalValuesMatchesTheFullFormatting)
{
    std::vector<double> values = {
        1, -1, 7, 10, 250, -250, 1e15, 9007199254740991.0, 9007199254740992.0, 9.5e15, 1e16 + 2,
        0.5, -0.5, 0.05, 0.005, 0.0005, 0.00005, 0.25, 12.125, 0.1 + 0.2, 0.3, 2.675, 1.0 / 512,
        999999.5, 999999.9999, -999999.0001, 1000000.5, 1000000.25, 123456.789, 0.1 * 3, 5e-5, 4.9999e-5,
        1.00005, 1.000049999, 3.14159, 45.0000001, 1e-8, 2e-8, 12.3456, -0.0001, 65535.0 / 256,
    };
    std::mt19937_64 rng(26);
    std::uniform_int_distribution<long long> whole(-2000000000LL, 2000000000LL);
    for (int i = 0; i < 4000; ++i)
    {
        const int decimals = i % 6;
        double v = static_cast<double>(whole(rng));
        for (int d = 0; d < decimals; ++d)
            v /= 10.0;
        values.push_back(v);
        values.push_back(v * 1e-3);
        values.push_back(std::nextafter(v, 1e300));
    }
    for (double v : values)
    {
        const std::string want = ReferenceSaveText(v);
        ASSERT_EQ(std::string(DblSave(v).c_str()), want) << "value " << std::hexfloat << v;
        const CHmStringW wide = DblSaveW(v);
        ASSERT_EQ(std::wstring(wide.c_str()), std::wstring(want.begin(), want.end()));
    }
}

TEST(DecimalNumbers, ExactScopeWritesTextThatReadsBackToTheSameDouble)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-1e7, 1e7);
    std::vector<double> values = {0.1 + 0.2, 1.0 / 3.0, -0.0, 1e-300, 123456789.123456789, 1e300, -2.5e-9};
    for (int i = 0; i < 2000; ++i)
        values.push_back(any(rng) / (1 + i % 13));
    {
        CHmExactNumberTextScope exact;
        for (double v : values)
        {
            const CHmString text = DblSave(v);
            ASSERT_EQ(text.str().find_first_of("eE"), std::string::npos) << text.c_str();
            const double back = DblLoad(text, 99.0);
            ASSERT_EQ(std::signbit(back), std::signbit(v)) << text.c_str();
            ASSERT_EQ(back, v) << text.c_str();
            const char* cursor = text.c_str();
            double parsed = 0;
            ASSERT_TRUE(Hm_DblTryParsePlainDouble(cursor, parsed));
            ASSERT_EQ(parsed, v);
            ASSERT_EQ(DblLoad(DblSaveW(v), 99.0), v);
        }
    }
    // Outside the scope the file rule holds again.
    EXPECT_STREQ(DblSave(1.0 / 3.0).c_str(), "0.333333");
    EXPECT_EQ(DblLoad("0.3", 0), 0.1 * 3);
}

TEST(DecimalNumbers, HugeMagnitudesAreWrittenInFullAndReadBack)
{
    // Beyond 1e116 the "%.8f" text no longer fits the classic 128-byte buffer;
    // the text must still be plain digits that DblLoad understands.
    for (double v : {1e116, -1e116, 1e200, -1.7976931348623157e308})
    {
        const CHmString text = DblSave(v);
        SCOPED_TRACE(text.c_str());
        EXPECT_EQ(std::string(text.c_str()).find_first_of("e.,"), std::string::npos);
        const double back = DblLoad(text, 0.0);
        EXPECT_TRUE(std::isfinite(back));
        EXPECT_NEAR(back / v, 1.0, 1e-12);
    }
}

TEST(DecimalNumbers, SavedTextReadsBack)
{
    // Values with up to six decimals (lengths, angles) give the same text when
    // a loaded file is saved again; any value reads back to within the six
    // decimals that its text keeps.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i)
    {
        const double raw = any(rng);
        const double scale = i % 3 == 0 ? 100.0 : 1e6;
        const double v = std::round(raw * scale) / scale;
        const CHmString text = DblSave(v);
        const double back = DblLoad(text, 12345.0);
        ASSERT_STREQ(DblSave(back).c_str(), text.c_str()) << "value " << v;
        ASSERT_NEAR(back, v, 1e-9 * std::max(1.0, std::fabs(v)));

        const double backRaw = DblLoad(DblSave(raw), 12345.0);
        ASSERT_NEAR(backRaw, raw, 5e-7 + 1e-12 * std::fabs(raw)) << "value " << raw;
    }
}

struct LoadCase
{
    const char* text;
    double expected; // NaN: expect a NaN
};

TEST(DecimalNumbers, LoadReadsLeadingNumberElseScanfFormElseDefault)
{
    const double def = -777.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const LoadCase cases[] = {
        {"  7", 7.0},
        {"\t-2.25", -2.25},
        {"+3", 3.0},
        {"\n7", 7.0},       // other white space: only the fallback reads it
        {"\r\n -4.5e1", -45.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1e5", 1.0},       // the plain number wins and the rest is ignored
        {"12.5cm", 12.5},
        {"1,5", 1.0},       // never a decimal comma
        {"3 |4", 3.0},
        {"nan", nan},
        {"inf", inf},
        {"-inf", -inf},
        {"-", def},
        {".", def},
        {"", def},
        {"   ", def},
        {"abc", def},
        {"+-5", def},
        {"|12", def},
        {"\xff\xfe garbage", def},
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
        const double v = DblLoad(CHmString(c.text), def);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(v));
        else
            EXPECT_EQ(v, c.expected);
    }
    EXPECT_EQ(DblLoad(static_cast<const char*>(nullptr), def), def);
}

TEST(DecimalNumbers, LoadKeepsNegativeZeroAndSumsDigitsAsFilesAlwaysDid)
{
    const double z = DblLoad(CHmString("-0"), 1.0);
    EXPECT_EQ(z, 0.0);
    EXPECT_TRUE(std::signbit(z));
    // 3 x 0.1, not the nearest double to 0.3.
    EXPECT_EQ(DblLoad(CHmString("0.3"), 0.0), 3 * 0.1);
    EXPECT_NE(DblLoad(CHmString("0.3"), 0.0), 0.3);
}

TEST(DecimalNumbers, LoadCopesWithOverlongNumbers)
{
    // A thousand fraction digits: the extra digits stop counting.
    const std::string longFraction = "1." + std::string(1000, '5');
    EXPECT_NEAR(DblLoad(CHmString(longFraction.c_str()), 0.0), 1.5555555555555556, 1e-15);
    // An integer part beyond the range of a double is an infinity of the
    // right sign, never a crash or a wrapped value.
    const std::string huge = std::string(400, '9');
    EXPECT_EQ(DblLoad(CHmString(huge.c_str()), 0.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(DblLoad(CHmString(("-" + huge).c_str()), 0.0), -std::numeric_limits<double>::infinity());
    // A megabyte of digits is read in one pass.
    const std::string megabyte = "0." + std::string(1 << 20, '1');
    EXPECT_NEAR(DblLoad(CHmString(megabyte.c_str()), 0.0), 1.0 / 9.0, 1e-15);
}

TEST(DecimalNumbers, WideLoadFollowsTheSameRules)
{
    EXPECT_EQ(DblLoad(CHmStringW(L" 12.5cm"), 0.0), 12.5);
    EXPECT_EQ(DblLoad(CHmStringW(L"\n7"), 0.0), 7.0);
    EXPECT_EQ(DblLoad(CHmStringW(L"x"), 9.0), 9.0);
    EXPECT_TRUE(std::isnan(DblLoad(CHmStringW(L"nan"), 0.0)));
}

TEST(DecimalNumbers, PlainDoubleCursorStopsAfterTrailingBlanks)
{
    const char* text = "3.25 \t|x";
    const char* cursor = text;
    double v = 0.0;
    ASSERT_TRUE(Hm_DblTryParsePlainDouble(cursor, v));
    EXPECT_EQ(v, 3.25);
    EXPECT_EQ(*cursor, '|');

    // No digit: false, output untouched, cursor past the blanks and the sign.
    const char* bad = "  -;";
    cursor = bad;
    v = 42.0;
    EXPECT_FALSE(Hm_DblTryParsePlainDouble(cursor, v));
    EXPECT_EQ(v, 42.0);
    EXPECT_EQ(cursor, bad + 3);

    const wchar_t* wide = L"-0.5;1";
    const wchar_t* wcursor = wide;
    ASSERT_TRUE(Hm_DblTryParsePlainDouble(wcursor, v));
    EXPECT_EQ(v, -0.5);
    EXPECT_EQ(*wcursor, L';');
}

TEST(DecimalNumbers, IntCursorReadsSignAndDigitsOnly)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;      // when ok
        int consumed;   // bytes the cursor moved
    } const cases[] = {
        {"12abc", true, 12, 2},
        {"-7;", true, -7, 2},
        {"+0", true, 0, 2},
        {"-x", false, 0, 1},   // the cursor stays after the sign
        {" 5", false, 0, 0},   // no white space is skipped
        {"", false, 0, 0},
        {"2147483647", true, 2147483647, 10},
        {"-2147483648", true, -2147483647 - 1, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const char* cursor = c.text;
        int v = 99;
        EXPECT_EQ(Hm_DblTryParseInt(cursor, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : 99);
        EXPECT_EQ(cursor - c.text, c.consumed);
    }
    const wchar_t* w = L"-x";
    const wchar_t* wc = w;
    int v = 5;
    EXPECT_FALSE(Hm_DblTryParseInt(wc, v));
    EXPECT_EQ(wc, w + 1);
    EXPECT_EQ(v, 5);
}

TEST(DecimalNumbers, RoundingIsHalfAwayFromZero)
{
    struct Case
    {
        double (*fn)(double);
        double in;
        double out;
    } const cases[] = {
        {DblRoundx, 2.5, 3.0},
        {DblRoundx, -2.5, -3.0},
        {DblRoundx, 2.4999, 2.0},
        {DblRoundx, -0.5, -1.0},
        {DblRoundx, 0.0, 0.0},
        {DblRoundx, 1e9 + 0.5, 1e9 + 1.0},
        {DblRound2x, 1.005, 1.0},     // 1.005 * 100 lies just below 100.5
        {DblRound2x, 0.125, 0.13},
        {DblRound2x, -0.125, -0.13},
        {DblRound2x, 12.344, 12.34},
        {DblRound3x, 0.0005, 0.001},
        {DblRound3x, -1.2345, -1.235},
        {DblRound3x, 7.0, 7.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in);
        EXPECT_DOUBLE_EQ(c.fn(c.in), c.out);
    }
    double a = -2.5, b = 1.005;
    DblRound(a);
    DblRound2(b);
    EXPECT_EQ(a, -3.0);
    EXPECT_EQ(b, 1.0);
}

TEST(DecimalNumbers, RoundingBeyondThe32BitRangeStaysDefined)
{
    // Whole values past 2^31 are kept (they used to wrap through an int), and
    // the same half-away rule applies; a NaN stays a NaN.
    EXPECT_EQ(DblRoundx(3e9 + 0.5), 3e9 + 1.0);
    EXPECT_EQ(DblRoundx(-3e9 - 0.5), -3e9 - 1.0);
    EXPECT_EQ(DblRound2x(5e7 + 0.125), 5e7 + 0.13);
    EXPECT_TRUE(std::isnan(DblRound3x(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(DblRoundx(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

// ---- Locale independence -------------------------------------------------------

// Sets a decimal-comma locale for the duration of a test. When the machine
// does not have it installed, it is built once for the suite in a temporary
// folder that LOCPATH points to.
class DecimalCommaLocale : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        {
            s_dir = new QTemporaryDir();
            if (s_dir->isValid())
            {
                const std::string dir = s_dir->path().toStdString();
                const std::string cmd = "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
                if (std::system(cmd.c_str()) == 0)
                {
                    if (const char* p = std::getenv("LOCPATH"))
                        s_savedLocPath = new std::string(p);
                    setenv("LOCPATH", dir.c_str(), 1);
                    s_setLocPath = true;
                }
            }
        }
        std::setlocale(LC_ALL, saved.c_str());
    }

    static void TearDownTestSuite()
    {
        if (s_setLocPath)
        {
            if (s_savedLocPath)
                setenv("LOCPATH", s_savedLocPath->c_str(), 1);
            else
                unsetenv("LOCPATH");
        }
        delete s_savedLocPath;
        s_savedLocPath = nullptr;
        s_setLocPath = false;
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        m_savedAll = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
        std::setlocale(LC_ALL, m_savedAll.c_str());
    }

    void TearDown() override { std::setlocale(LC_ALL, m_savedAll.c_str()); }

    static void ExpectFileNumbersUnaffected()
    {
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 2.5);
        ASSERT_STREQ(probe, "2,5") << "the locale did not take effect";
        EXPECT_STREQ(DblSave(2.5).c_str(), "2.5");
        EXPECT_STREQ(DblSave(-1234567.125).c_str(), "-1234567.125");
        EXPECT_STREQ(DblSave(1.0 / 3.0).c_str(), "0.333333");
        EXPECT_EQ(std::wstring(DblSaveW(0.75).c_str()), L"0.75");
        EXPECT_EQ(DblLoad(CHmString("2.5"), 0.0), 2.5);
        // The fallback reader must not take the comma either...
        EXPECT_EQ(DblLoad(CHmString("\n2.5"), 0.0), 2.5);
        EXPECT_EQ(DblLoad(CHmString("\n2,5"), 0.0), 2.0);
        EXPECT_EQ(DblLoad(CHmStringW(L"\n-0.25"), 0.0), -0.25);
    }

    std::string m_savedAll;
    static QTemporaryDir* s_dir;
    static std::string* s_savedLocPath;
    static bool s_setLocPath;
};

QTemporaryDir* DecimalCommaLocale::s_dir = nullptr;
std::string* DecimalCommaLocale::s_savedLocPath = nullptr;
bool DecimalCommaLocale::s_setLocPath = false;

TEST_F(DecimalCommaLocale, WholeLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    ExpectFileNumbersUnaffected();
}

TEST_F(DecimalCommaLocale, NumericCategoryOnly)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    ExpectFileNumbersUnaffected();
}

} // namespace
