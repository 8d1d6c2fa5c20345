#include "foundation/Decimal.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale.h>

// The file text must not follow the process's locale. The application sets
// LC_NUMERIC to "C" at start, but a library, a plug-in or a test may change it
// later, and a German "," in a project file would be read back as the end of
// the number. So nothing here goes through the locale-dependent C calls:
// writing uses std::to_chars, and the fallback reader uses the *_l forms with
// a "C" locale of its own.

namespace
{

locale_t CNumericLocale()
{
    // Created once; newlocale for "C" cannot fail in glibc, and a null locale
    // would only make the fallback reader see no number.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Text of a double with 'decimals' decimals, as "%.*f" under the "C" locale
// would give it, made in the caller's buffer of kSize bytes: room for the
// widest finite value (309 digits).
struct FixedText
{
    static constexpr size_t kSize = kDblSaveTextSize;
    char* buf;
    int len = 0;
    explicit FixedText(char* storage) : buf(storage) {}
};

void FormatFixed(FixedText& out, double value, int decimals)
{
    std::to_chars_result r = std::to_chars(out.buf, out.buf + FixedText::kSize - 1, value,
                                           std::chars_format::fixed, decimals);
    out.len = r.ec == std::errc() ? static_cast<int>(r.ptr - out.buf) : 0;
    out.buf[out.len] = '\0';
}

// Writes the digits of n with 'decimals' of them after the point, trailing
// zeros of the fraction dropped.
void PutScaled(FixedText& text, long long n, int decimals)
{
    char digits[24];
    const bool negative = n < 0;
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    int count = 0;
    do
    {
        digits[count++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    int skip = 0;  // trailing zeros of the fraction
    while (skip < decimals && digits[skip] == '0')
        ++skip;
    const int fraction = decimals - skip;
    while (count <= decimals && count < static_cast<int>(sizeof digits))
        digits[count++] = '0';  // "0.05": the leading zeros of a fraction
    int len = 0;
    if (negative)
        text.buf[len++] = '-';
    for (int i = count - 1; i >= decimals; --i)
        text.buf[len++] = digits[i];
    if (fraction > 0)
    {
        text.buf[len++] = '.';
        for (int i = decimals - 1; i >= skip; --i)
            text.buf[len++] = digits[i];
    }
    text.len = len;
    text.buf[len] = '\0';
}

// Most numbers in a project are whole or have a few decimals (sizes in cm,
// angles, colours). Their text is made from an integer, which is exact:
// - a whole value below 2^53 is that integer;
// - a value below 10^6 whose product with 10^k (k <= 4) is whole lies within
//   10^6 * 2^-51 < 10^-9 of n / 10^k, far inside half of the 8th decimal, so
//   "%.8f" rounds it to exactly n / 10^k and the trimmed text is that.
// Zero is written "0" whatever its sign (see DropNegativeZeroSign).
bool FormatShort(FixedText& text, double value)
{
    if (value == 0.0)
    {
        text.len = 0;
        text.buf[text.len++] = '0';
        text.buf[text.len] = '\0';
        return true;
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude < 9.0e15))
        return false;
    if (value == std::trunc(value))
    {
        PutScaled(text, static_cast<long long>(value), 0);
        return true;
    }
    if (!(magnitude < 1.0e6))
        return false;
    double scale = 1.0;
    for (int k = 1; k <= 4; ++k)
    {
        scale *= 10.0;
        const double scaled = value * scale;
        if (scaled == std::trunc(scaled))
        {
            PutScaled(text, static_cast<long long>(scaled), k);
            return true;
        }
    }
    return false;
}

thread_local bool t_bExactNumbers = false;

// A value that rounds to zero in a file is written without its sign: "-0"
// (from a mirrored angle of 0, or a tiny negative rest) reads as a different
// number to people and to other programs comparing the text.
void DropNegativeZeroSign(FixedText& text)
{
    if (text.len < 2 || text.buf[0] != '-')
        return;
    for (int i = 1; i < text.len; ++i)
        if (text.buf[i] != '0' && text.buf[i] != '.')
            return;
    std::memmove(text.buf, text.buf + 1, static_cast<size_t>(text.len));
    --text.len;
}

// Shared by the 8-bit and the wide form, so that both write the same text.
void FormatForFile(FixedText& text, double value)
{
    if (t_bExactNumbers && std::isfinite(value))
    {
        // Shortest round trip, never an exponent.
        std::to_chars_result r =
            std::to_chars(text.buf, text.buf + FixedText::kSize - 1, value, std::chars_format::fixed);
        if (r.ec == std::errc())
        {
            text.len = static_cast<int>(r.ptr - text.buf);
            text.buf[text.len] = '\0';
            return;
        }
    }
    if (FormatShort(text, value))
        return;
    FormatFixed(text, value, 8);
    if (text.len == 0 || text.buf[text.len - 1] != '0')
    {
        // Not exact at 8 decimals (or not a number at all): six decimals,
        // untrimmed, as files have always held such values.
        FormatFixed(text, value, 6);
        DropNegativeZeroSign(text);
        return;
    }
    size_t len = static_cast<size_t>(text.len);
    while (len > 0 && text.buf[len - 1] == '0')
        --len;
    if (len > 0 && text.buf[len - 1] == '.')
        --len;
    text.buf[len] = '\0';
    text.len = static_cast<int>(len);
    DropNegativeZeroSign(text);
}

template <class Ch>
bool IsDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

template <class Ch>
bool IsBlank(Ch c)
{
    return c == Ch(' ') || c == Ch('\t');
}

// The exact reading of a plain number of [first, last): what the exact
// writer wrote comes back as the same double.
template <class Ch>
bool ParseExactly(const Ch* first, const Ch* last, double& out)
{
    if (first != last && *first == Ch('+'))
        ++first;
    char buf[512];
    const size_t length = static_cast<size_t>(last - first);
    if (length == 0 || length >= sizeof buf)
        return false;
    for (size_t i = 0; i < length; ++i)
        buf[i] = static_cast<char>(first[i]);
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(buf, buf + length, value, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != buf + length)
        return false;
    out = value;
    return true;
}

template <class Ch>
bool TryParsePlainDouble(const Ch*& cursor, double& out)
{
    const Ch* p = cursor;
    while (IsBlank(*p))
        ++p;
    const Ch* numberStart = p;
    bool negative = false;
    if (*p == Ch('-') || *p == Ch('+'))
    {
        negative = *p == Ch('-');
        ++p;
    }
    bool anyDigit = false;
    double value = 0.0;
    while (IsDigit(*p))
    {
        value = value * 10.0 + static_cast<double>(*p - Ch('0'));
        anyDigit = true;
        ++p;
    }
    if (*p == Ch('.'))
    {
        ++p;
        // Summed digit by digit on purpose: files written by earlier versions
        // were read this way, and "0.3" must keep reading as 3 x 0.1.
        double m = 0.1;
        while (IsDigit(*p))
        {
            value += static_cast<double>(*p - Ch('0')) * m;
            m *= 0.1;
            anyDigit = true;
            ++p;
        }
    }
    if (anyDigit)
    {
        out = negative ? -value : value;
        if (t_bExactNumbers)
            ParseExactly(numberStart, p, out);
        while (IsBlank(*p))
            ++p;
    }
    cursor = p;
    return anyDigit;
}

template <class Ch>
bool TryParseInt(const Ch*& cursor, int& out)
{
    const Ch* p = cursor;
    bool negative = false;
    if (*p == Ch('-') || *p == Ch('+'))
    {
        negative = *p == Ch('-');
        ++p;
    }
    cursor = p;
    if (!IsDigit(*p))
        return false;
    // Accumulated in 32 bits with wrap-around, as the record strings were
    // always read; unsigned arithmetic keeps an overlong number defined.
    uint32_t value = 0;
    while (IsDigit(*p))
    {
        value = value * 10u + static_cast<uint32_t>(*p - Ch('0'));
        ++p;
    }
    if (negative)
        value = 0u - value;
    out = static_cast<int>(value);
    cursor = p;
    return true;
}

double RoundScaled(double value, double scale)
{
    double p = value * scale;
    // The 32-bit path below is what the program has always done; outside its
    // range (and for a NaN) the same rounding is done in doubles instead of
    // converting an unrepresentable value.
    if (!(p > -2147483648.0 && p < 2147483647.0))
        return std::round(p) / scale;
    if (p > 0.0)
        p += 0.5;
    else if (p < 0.0)
        p -= 0.5;
    return static_cast<double>(static_cast<int>(p)) / scale;
}

} // namespace

CHmExactNumberTextScope::CHmExactNumberTextScope() : m_bWasExact(t_bExactNumbers)
{
    t_bExactNumbers = true;
}

bool CHmExactNumberTextScope::IsActive()
{
    return t_bExactNumbers;
}

CHmExactNumberTextScope::~CHmExactNumberTextScope()
{
    t_bExactNumbers = m_bWasExact;
}

CHmString DblSave(double value)
{
    char storage[FixedText::kSize];
    FixedText text(storage);
    FormatForFile(text, value);
    return CHmString(text.buf, text.len);
}

size_t DblSaveTo(char* buffer, double value)
{
    FixedText text(buffer);
    FormatForFile(text, value);
    return static_cast<size_t>(text.len);
}

CHmStringW DblSaveW(double value)
{
    char storage[FixedText::kSize];
    FixedText text(storage);
    FormatForFile(text, value);
    wchar_t wide[FixedText::kSize];
    for (int i = 0; i <= text.len; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text.buf[i]));
    return CHmStringW(wide, text.len);
}

double DblLoad(const char* text, double def)
{
    if (text == nullptr)
        return def;
    const char* cursor = text;
    double value = 0.0;
    if (Hm_DblTryParsePlainDouble(cursor, value))
        return value;
    // Only texts without a leading digit get here: other white space, "nan",
    // "inf" and the like.
    char* end = nullptr;
    value = strtod_l(text, &end, CNumericLocale());
    return end != text ? value : def;
}

double DblLoad(const CHmString& text, double def)
{
    return DblLoad(text.c_str(), def);
}

double DblLoad(const CHmStringW& text, double def)
{
    const wchar_t* start = text.c_str();
    const wchar_t* cursor = start;
    double value = 0.0;
    if (Hm_DblTryParsePlainDouble(cursor, value))
        return value;
    wchar_t* end = nullptr;
    value = wcstod_l(start, &end, CNumericLocale());
    return end != start ? value : def;
}

bool Hm_DblTryParsePlainDouble(const char*& cursor, double& out)
{
    return TryParsePlainDouble(cursor, out);
}

bool Hm_DblTryParsePlainDouble(const wchar_t*& cursor, double& out)
{
    return TryParsePlainDouble(cursor, out);
}

bool Hm_DblTryParseInt(const char*& cursor, int& out)
{
    return TryParseInt(cursor, out);
}

bool Hm_DblTryParseInt(const wchar_t*& cursor, int& out)
{
    return TryParseInt(cursor, out);
}

void DblRound(double& value)
{
    value = RoundScaled(value, 1.0);
}

double DblRoundx(double value)
{
    return RoundScaled(value, 1.0);
}

void DblRound2(double& value)
{
    value = RoundScaled(value, 100.0);
}

double DblRound2x(double value)
{
    return RoundScaled(value, 100.0);
}

double DblRound3x(double value)
{
    return RoundScaled(value, 1000.0);
}

int32_t HmRoundToDevice(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    if (value > 0.0)
        value += 0.5;
    else if (value < 0.0)
        value -= 0.5;
    return static_cast<int32_t>(value);
}
