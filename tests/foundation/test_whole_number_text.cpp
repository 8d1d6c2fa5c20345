// The loader reads common integer text without strtol; where it takes a text
// at all, the value must be exactly what CHmString::ToIntDef gives, and odd
// shapes (signs, spaces, trailing text, hexadecimal tricks, overflow) must be
// left to ToIntDef.

#include "foundation/WholeNumberText.h"
#include "foundation/hmString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// The check runs one way: a refused text passes, because ToIntDef then does the reading. For an
// accepted text the default -777 exposes the case where ToIntDef itself would reject it, and 12345
// exposes a reader that reports success without storing a value.
void ExpectAsToIntDef(const std::string& text)
{
    int fast = 12345;
    if (HmTryReadWholeInt(text.data(), text.size(), fast))
        EXPECT_EQ(fast, CHmString(text).ToIntDef(-777)) << '"' << text << '"';
}

} // namespace

// Nine decimal digits are the most that is taken, and 999999999 still fits an int; ten digits are
// refused even when the value would fit, as with 1234567890. Hexadecimal needs a lower-case 0x and
// one to eight digits, and may fill all 32 bits.
TEST(WholeNumberText, TakesOnlyWholeNumbersAndThenAgreesWithToIntDef)
{
    const struct
    {
        const char* text;
        bool taken;
    } cases[] = {
        {"0", true},          {"7", true},          {"-1", true},         {"20", true},
        {"123456789", true},  {"-123456789", true}, {"007", true},        {"-0", true},
        {"0x0", true},        {"0xD9FFFF", true},   {"0xefdedede", true}, {"0xFFFFFFFF", true},
        {"0x80000000", true}, {"", false},          {"-", false},         {"+5", false},
        {" 5", false},        {"5 ", false},        {"12abc", false},     {"1234567890", false},
        {"2147483648", false}, {"-2147483649", false}, {"0x", false},     {"0x0x12", false},
        {"0X12", false},      {"0x123456789", false}, {"0xG1", false},    {"1.5", false},
        {"--1", false},       {"0x-1", false},
    };
    for (const auto& c : cases)
    {
        int value = 0;
        EXPECT_EQ(HmTryReadWholeInt(c.text, std::strlen(c.text), value), c.taken) << '"' << c.text << '"';
        ExpectAsToIntDef(c.text);
    }
}

TEST(WholeNumberText, AgreesWithToIntDefOnManyNumbers)
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(26);
    for (int i = 0; i < 20000; ++i)
    {
        const uint32_t bits = random();
        const int digits = 1 + static_cast<int>(random() % 10);
        // Odd values stay positive and even ones turn negative. Cutting to 1 to 10 characters then
        // varies the length, and can leave a lone minus sign or a ten-digit number beyond int.
        std::string decimal = std::to_string(bits % 2 ? static_cast<int64_t>(bits) : -static_cast<int64_t>(bits));
        if (static_cast<int>(decimal.size()) > digits)
            decimal.resize(static_cast<size_t>(digits));
        ExpectAsToIntDef(decimal);
        char hex[16];
        // The random shift varies the number of digits; the two formats alternate between upper
        // case and zero-padded lower case.
        std::snprintf(hex, sizeof(hex), i % 2 ? "0x%X" : "0x%06x", bits >> (random() % 32));
        ExpectAsToIntDef(hex);
    }
}
