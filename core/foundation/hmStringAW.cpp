/*
 * Builds the 8-bit and the wide string on a plain std::string and std::wstring, and hands much of
 * the work to the hm_strops and hm_strdetail helpers, so that both types share one set of rules.
 * What depends on the character type is written out here: wide number text and parsing, wide
 * formatting and the conversions through the C locale. Case mapping goes through QString, and the
 * comparison without case builds on it. Text that passes through a C string or a QString ends at
 * its first zero, while plain copies and comparisons keep zeros. Wide Split runs on the tokenizer,
 * whose position moves forward with each token taken.
 */
#include "foundation/hmString.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include <QLocale>

#include "foundation/hmStringOps.h"

using namespace hm_strops;

namespace
{

// Formats one integer for the CHmStringW number constructors. A 64-bit value needs at most 20
// characters, so the fixed buffer is ample; vswprintf reports an error or a text that does not fit
// as a negative number, which gives the empty string here.
std::wstring WideNumberText(const wchar_t* format, ...)
{
    wchar_t buf[64];
    va_list ap;
    va_start(ap, format);
    int n = std::vswprintf(buf, sizeof buf / sizeof buf[0], format, ap);
    va_end(ap);
    return n > 0 ? std::wstring(buf, static_cast<size_t>(n)) : std::wstring();
}

// Turns a vector of plain strings into a vector of the wrapper type by moving each text into its
// wrapper, so no characters are copied for long fields. The source elements are left in a
// moved-from state, hence the rvalue parameter.
template <class T, class From>
std::vector<T> Wrap(std::vector<From>&& v)
{
    std::vector<T> out;
    out.reserve(v.size());
    for (From& s : v)
        out.emplace_back(std::move(s));
    return out;
}

} // namespace

// =================================================================================
// CHmStringA
// =================================================================================

CHmStringA::CHmStringA(const char* text) : m_s(text ? text : "") {}

// Null data or a count of 0 or less gives the empty string. Otherwise exactly count bytes are
// taken, zeros included, so the caller must have that many readable.
CHmStringA::CHmStringA(const char* data, int count)
{
    if (data && count > 0)
        m_s.assign(data, static_cast<size_t>(count));
}

// Each format has to match its argument type, since a variadic call does not convert. There is no
// constructor for a single char: 'a' promotes to int and gives "97", so one byte of text needs the
// form with data and count.
CHmStringA::CHmStringA(short v) : m_s(hm_strdetail::NumberText("%hd", v)) {}
CHmStringA::CHmStringA(unsigned short v) : m_s(hm_strdetail::NumberText("%hu", v)) {}
CHmStringA::CHmStringA(int v) : m_s(hm_strdetail::NumberText("%i", v)) {}
CHmStringA::CHmStringA(unsigned int v) : m_s(hm_strdetail::NumberText("%u", v)) {}
CHmStringA::CHmStringA(long v) : m_s(hm_strdetail::NumberText("%ld", v)) {}
CHmStringA::CHmStringA(unsigned long v) : m_s(hm_strdetail::NumberText("%lu", v)) {}
CHmStringA::CHmStringA(double v) : m_s(hm_strdetail::FromDoubleUsingLocale(v, -1)) {}

// Converts in two passes: the first call only measures, the second writes. The measured length
// leaves out the terminator, so the buffer gets one byte more; «é» in a UTF-8 locale measures 2
// and is written as 3 bytes. An early return leaves the string empty.
CHmStringA::CHmStringA(const CHmStringW& w)
{
    size_t n = std::wcstombs(nullptr, w.c_str(), 0);
    if (n == static_cast<size_t>(-1))
        return;
    std::string buf(n + 1, '\0');
    size_t m = std::wcstombs(buf.data(), w.c_str(), n + 1);
    if (m == static_cast<size_t>(-1))
        return;
    // Drops the terminator that wcstombs wrote into the extra byte; without this it would count in
    // the length and break comparisons.
    m_s = UpToNul(buf);
}

CHmStringA& CHmStringA::operator=(std::string&& s) noexcept
{
    m_s = std::move(s);
    return *this;
}

CHmStringA& CHmStringA::operator=(const char* text)
{
    m_s = text ? text : "";
    return *this;
}

void CHmStringA::Reserve(int n)
{
    if (n > 0)
        m_s.reserve(static_cast<size_t>(n));
}

int CHmStringA::Length() const
{
    return ClampInt(m_s.size());
}

CHmStringA& CHmStringA::operator+=(const CHmStringA& other)
{
    m_s += other.m_s;
    return *this;
}

CHmStringA CHmStringA::operator+(const CHmStringA& other) const
{
    return CHmStringA(m_s + other.m_s);
}

// Null compares as the empty text. All stored bytes count, so a string holding a NUL inside is
// never equal to a C string, even if the part before the NUL matches.
bool CHmStringA::operator==(const char* text) const
{
    return m_s == (text ? text : "");
}

bool CHmStringA::operator<(const CHmStringA& other) const
{
    return Less(m_s, other.m_s);
}

int CHmStringA::Compare(const CHmStringA& other) const
{
    // The namespace must be spelled out: inside the class, name lookup stops at the member Compare
    // and would not see the helper. The same holds for the other helpers that share a name with a
    // member, such as Left, Mid and Trim.
    return hm_strops::Compare(m_s, other.m_s);
}

bool CHmStringA::IsEqualNoCase(const CHmStringA& other) const
{
    return UpperCase().m_s == other.UpperCase().m_s;
}

CHmStringA& CHmStringA::sprintf(const char* format, ...)
{
    // The text is replaced only at the end: an argument may be this string.
    if (!format)
    {
        m_s.clear();
        return *this;
    }
    va_list ap;
    va_start(ap, format);
    std::string text = hm_strdetail::VFormat(format, ap); // empty after a formatting error
    va_end(ap);
    // Unlike CHmString, an 8-bit string ends at its first NUL.
    m_s = UpToNul(text);
    return *this;
}

// The prefix is put in front after the padding, so width counts digits only: 255 with width 4 and
// prefix gives "0x00FF", six characters.
CHmStringA CHmStringA::IntToHex(unsigned int value, int width, bool prefix)
{
    std::string s = hm_strops::IntToHex<char>(value, width);
    return CHmStringA(prefix ? "0x" + s : s);
}

int CHmStringA::ToIntDef(int def) const
{
    return hm_strdetail::ToIntDef(m_s, def);
}

int64_t CHmStringA::ToInt64Def(int64_t def) const
{
    return hm_strdetail::ToInt64Def(m_s, def);
}

bool CHmStringA::ToBoolDef(bool def) const
{
    return ToIntDef(def ? 1 : 0) > 0;
}

double CHmStringA::ToDouble() const
{
    return hm_strdetail::ToDouble(m_s);
}

CHmStringA& CHmStringA::FromDoubleUsingLocale(double value, int precision)
{
    m_s = hm_strdetail::FromDoubleUsingLocale(value, precision);
    return *this;
}

int CHmStringA::Find(char c, int start) const
{
    return FindChar(m_s, c, start);
}

int CHmStringA::Find(const char* text, int start) const
{
    return FindText(m_s, text, start);
}

// Searches for other only up to its first NUL, because it is passed as a C string; StartsWith and
// EndsWith hand over the whole stored text.
bool CHmStringA::Contains(const CHmStringA& other) const
{
    return Find(other.c_str(), 0) != -1;
}

bool CHmStringA::StartsWith(const CHmStringA& other) const
{
    return hm_strops::StartsWith(m_s, other.m_s);
}

bool CHmStringA::EndsWith(const CHmStringA& other) const
{
    return hm_strops::EndsWith(m_s, other.m_s);
}

CHmStringA CHmStringA::Left(int n) const
{
    return CHmStringA(hm_strops::Left(m_s, n));
}

CHmStringA CHmStringA::Right(int n) const
{
    return CHmStringA(hm_strops::Right(m_s, n));
}

CHmStringA CHmStringA::Mid(int position, int count) const
{
    return CHmStringA(hm_strops::Mid(m_s, position, count));
}

void CHmStringA::ReplaceIn(int position, int count, const char* text)
{
    hm_strops::ReplaceIn(m_s, position, count, text);
}

CHmStringA CHmStringA::ReplaceAll(const char* find, const char* insert) const
{
    return CHmStringA(hm_strops::ReplaceAll(m_s, find, insert));
}

CHmStringA CHmStringA::Trim() const
{
    return CHmStringA(hm_strops::Trim(m_s));
}

namespace
{
// Encodes the result of a case mapping for the two methods below. The byte count can differ from
// that of the source, so positions found in the original must not be used in the mapped text.
std::string Local8Bit(const QString& s)
{
    QByteArray b = s.toLocal8Bit();
    return UpToNul(std::string(b.constData(), static_cast<size_t>(b.size())));
}
} // namespace

CHmStringA CHmStringA::LowerCase() const
{
    return CHmStringA(Local8Bit(QString::fromLocal8Bit(c_str()).toLower()));
}

CHmStringA CHmStringA::UpperCase() const
{
    return CHmStringA(Local8Bit(QString::fromLocal8Bit(c_str()).toUpper()));
}

CHmStringA CHmStringA::ExtractFileFolder() const
{
    return CHmStringA(FileFolder(m_s));
}

CHmStringA CHmStringA::ExtractFileTitle() const
{
    return CHmStringA(FileTitle(m_s));
}

CHmStringA CHmStringA::ExtractFileTitleWithoutExt() const
{
    return CHmStringA(FileTitleWithoutExt(m_s));
}

CHmStringA CHmStringA::ExtractFileExt() const
{
    return CHmStringA(FileExt(m_s));
}

// =================================================================================
// CHmStringW
// =================================================================================

CHmStringW::CHmStringW(const wchar_t* text) : m_s(text ? text : L"") {}

CHmStringW::CHmStringW(const wchar_t* data, int count)
{
    if (data && count > 0)
        m_s.assign(data, static_cast<size_t>(count));
}

// The exact match for wchar_t matters: without it L'a' would promote to int and become "97"
// instead of "a". A plain char still takes that route.
CHmStringW::CHmStringW(wchar_t c) : m_s(1, c) {}
CHmStringW::CHmStringW(short v) : m_s(WideNumberText(L"%hd", v)) {}
CHmStringW::CHmStringW(unsigned short v) : m_s(WideNumberText(L"%hu", v)) {}
CHmStringW::CHmStringW(int v) : m_s(WideNumberText(L"%i", v)) {}
CHmStringW::CHmStringW(unsigned int v) : m_s(WideNumberText(L"%u", v)) {}
CHmStringW::CHmStringW(long v) : m_s(WideNumberText(L"%ld", v)) {}
CHmStringW::CHmStringW(unsigned long v) : m_s(WideNumberText(L"%lu", v)) {}

CHmStringW::CHmStringW(double v)
{
    FromDoubleUsingLocale(v, -1);
}

// The mirror of the conversion in CHmStringA, with the same two passes: the bytes of «aé» in a
// UTF-8 locale measure 2 characters, the buffer holds 3, and UpToNul removes the terminator. Bytes
// after the first NUL are not read.
CHmStringW::CHmStringW(const CHmStringA& a)
{
    size_t n = std::mbstowcs(nullptr, a.c_str(), 0);
    if (n == static_cast<size_t>(-1))
        return;
    std::wstring buf(n + 1, L'\0');
    size_t m = std::mbstowcs(buf.data(), a.c_str(), n + 1);
    if (m == static_cast<size_t>(-1))
        return;
    m_s = UpToNul(buf);
}

CHmStringW::CHmStringW(const QString& s)
{
    const QList<uint> u = s.toUcs4();
    // The code point count is an upper bound, as the loop may stop early at a zero, so the appends
    // below need no further allocation.
    m_s.reserve(static_cast<size_t>(u.size()));
    for (uint c : u)
    {
        if (c == 0)
            break;
        m_s.push_back(static_cast<wchar_t>(c));
    }
}

CHmStringW& CHmStringW::operator=(std::wstring&& s) noexcept
{
    m_s = std::move(s);
    return *this;
}

CHmStringW& CHmStringW::operator=(const wchar_t* text)
{
    m_s = text ? text : L"";
    return *this;
}

void CHmStringW::Reserve(int n)
{
    if (n > 0)
        m_s.reserve(static_cast<size_t>(n));
}

int CHmStringW::Length() const
{
    return ClampInt(m_s.size());
}

// Encodes anew on each call and returns a temporary: keep the result in a variable before holding
// on to its c_str().
std::string CHmStringW::str() const
{
    return HM_StringToUTF8(*this).str();
}

CHmStringW::operator QString() const
{
    // The cast below reads the wchar_t storage as char32_t, which works only where both have the
    // same size; a platform with 16-bit wchar_t is stopped at compile time.
    static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide characters are UTF-32 code points");
    size_t n = m_s.find(L'\0');
    if (n == std::wstring::npos)
        n = m_s.size();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(m_s.data()), static_cast<qsizetype>(n));
}

CHmStringW& CHmStringW::operator+=(const CHmStringW& other)
{
    m_s += other.m_s;
    return *this;
}

CHmStringW CHmStringW::operator+(const CHmStringW& other) const
{
    return CHmStringW(m_s + other.m_s);
}

bool CHmStringW::operator==(const wchar_t* text) const
{
    return m_s == (text ? text : L"");
}

bool CHmStringW::operator<(const CHmStringW& other) const
{
    return Less(m_s, other.m_s);
}

int CHmStringW::Compare(const CHmStringW& other) const
{
    return hm_strops::Compare(m_s, other.m_s);
}

// Compares the upper-case forms, which may differ in length from the originals: «ß» becomes "SS",
// so «straße» equals «STRASSE».
bool CHmStringW::IsEqualNoCase(const CHmStringW& other) const
{
    return UpperCase().m_s == other.UpperCase().m_s;
}

CHmStringW& CHmStringW::sprintf(const wchar_t* format, ...)
{
    // The text is replaced only at the end: an argument may be this string.
    std::wstring result;
    if (!format)
    {
        m_s.clear();
        return *this;
    }
    va_list ap;
    va_start(ap, format);
    // First try, enough for 511 characters and the terminator; a longer text takes the stream
    // branch below.
    std::wstring buf(512, L'\0');
    va_list aq;
    // The first try uses up the argument list it is given. It therefore works on a copy, so that
    // ap is still at its start for vfwprintf.
    va_copy(aq, ap);
    int n = std::vswprintf(buf.data(), buf.size(), format, aq);
    va_end(aq);
    if (n >= 0)
    {
        buf.resize(static_cast<size_t>(n));
        result = std::move(buf);
    }
    else
    {
        // vswprintf reports a text that does not fit only as a failure,
        // without its length; a memory stream sizes itself and still fails
        // for a real formatting error, which leaves the empty text.
        wchar_t* mem = nullptr;
        size_t len = 0;
        if (FILE* f = open_wmemstream(&mem, &len))
        {
            int r = std::vfwprintf(f, format, ap);
            // Closing comes before mem and len are read, because the stream brings them up to date
            // only on a flush or close.
            std::fclose(f);
            if (r >= 0 && mem)
                result.assign(mem, len);
        }
        // The stream's buffer belongs to the caller and outlives fclose, so it is freed here on
        // success and failure alike; it may still be null, which free accepts.
        std::free(mem);
    }
    va_end(ap);
    m_s = std::move(result);
    return *this;
}

CHmStringW CHmStringW::IntToHex(unsigned int value, int width, bool prefix)
{
    std::wstring s = hm_strops::IntToHex<wchar_t>(value, width);
    return CHmStringW(prefix ? L"0x" + s : s);
}

// Reads hex only after a lower-case "0x" with something behind it: "0x1F" gives 31, "0xZZ" gives
// def. All other text is read as decimal up to the first character that does not fit, so "12 mm"
// gives 12.
int CHmStringW::ToIntDef(int def) const
{
    if (m_s.empty())
        return def;
    const wchar_t* p = m_s.c_str();
    if (m_s.size() > 2 && p[0] == L'0' && p[1] == L'x')
    {
        unsigned int v = 0;
        // The value is read as unsigned and then cast, so the full 32 bits are accepted:
        // "0xFFFFFFFF" gives -1.
        if (std::swscanf(p + 2, L"%x", &v) == 1)
            return static_cast<int>(v);
        return def;
    }
    wchar_t* end = nullptr;
    long v = std::wcstol(p, &end, 10);
    // No digit was consumed, as with "abc" or blanks only. Checking the end pointer tells this
    // apart from a real "0", since wcstol returns 0 in both cases.
    if (end == p)
        return def;
    // Where long is wider than int, a plain cast would wrap; clamping turns "3000000000" into
    // 2147483647 instead of a negative number.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Base 10 only, without the hex branch of ToIntDef. A number beyond the range is not rejected:
// wcstoll returns the nearest limit.
int64_t CHmStringW::ToInt64Def(int64_t def) const
{
    if (m_s.empty())
        return def;
    const wchar_t* p = m_s.c_str();
    wchar_t* end = nullptr;
    long long v = std::wcstoll(p, &end, 10);
    if (end == p)
        return def;
    return static_cast<int64_t>(v);
}

// True for numbers above 0, so "1" and "2" are true, "0" and "-1" false. Words are not recognised:
// "true" contains no number and gives def, which travels through ToIntDef as 1 or 0.
bool CHmStringW::ToBoolDef(bool def) const
{
    return ToIntDef(def ? 1 : 0) > 0;
}

double CHmStringW::ToDouble() const
{
    bool ok = false;
    // QLocale() is the application's default locale, which is the system's unless it was replaced
    // with setDefault. Empty text is not a number either and ends in the exception, so callers
    // need to check or catch.
    double v = QLocale().toDouble(static_cast<QString>(*this), &ok);
    if (!ok)
        throw std::invalid_argument("not a number in the system locale");
    return v;
}

CHmStringW& CHmStringW::FromDoubleUsingLocale(double value, int precision)
{
    QLocale loc = hm_strdetail::DisplayLocale();
    QString t;
    if (precision < 0)
    {
        // Changes only the local copy of the locale. In a German locale 1234.5 gives "1234,5"
        // here, but "1.234,50" in the other branch with precision 2. Every negative precision is
        // treated alike.
        loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
        t = loc.toString(value, 'g', QLocale::FloatingPointShortest);
    }
    else
    {
        t = loc.toString(value, 'f', precision);
    }
    *this = CHmStringW(t);
    return *this;
}

int CHmStringW::Find(wchar_t c, int start) const
{
    return FindChar(m_s, c, start);
}

int CHmStringW::Find(const wchar_t* text, int start) const
{
    return FindText(m_s, text, start);
}

bool CHmStringW::Contains(const CHmStringW& other) const
{
    return Find(other.c_str(), 0) != -1;
}

bool CHmStringW::StartsWith(const CHmStringW& other) const
{
    return hm_strops::StartsWith(m_s, other.m_s);
}

bool CHmStringW::EndsWith(const CHmStringW& other) const
{
    return hm_strops::EndsWith(m_s, other.m_s);
}

CHmStringW CHmStringW::Left(int n) const
{
    return CHmStringW(hm_strops::Left(m_s, n));
}

CHmStringW CHmStringW::Right(int n) const
{
    return CHmStringW(hm_strops::Right(m_s, n));
}

CHmStringW CHmStringW::Mid(int position, int count) const
{
    return CHmStringW(hm_strops::Mid(m_s, position, count));
}

void CHmStringW::ReplaceIn(int position, int count, const wchar_t* text)
{
    hm_strops::ReplaceIn(m_s, position, count, text);
}

CHmStringW CHmStringW::ReplaceAll(const wchar_t* find, const wchar_t* insert) const
{
    return CHmStringW(hm_strops::ReplaceAll(m_s, find, insert));
}

CHmStringW CHmStringW::Trim() const
{
    return CHmStringW(hm_strops::Trim(m_s));
}

CHmStringW CHmStringW::LowerCase() const
{
    return CHmStringW(static_cast<QString>(*this).toLower());
}

CHmStringW CHmStringW::UpperCase() const
{
    return CHmStringW(static_cast<QString>(*this).toUpper());
}

// The text goes through QString, so the result ends at the first zero, as with the case mappings.
CHmStringW CHmStringW::RemoveDiacritics() const
{
    return CHmStringW(hm_strdetail::WithoutMarks(static_cast<QString>(*this)));
}

CHmStringW CHmStringW::ExtractFileFolder() const
{
    return CHmStringW(FileFolder(m_s));
}

CHmStringW CHmStringW::ExtractFileTitle() const
{
    return CHmStringW(FileTitle(m_s));
}

CHmStringW CHmStringW::ExtractFileTitleWithoutExt() const
{
    return CHmStringW(FileTitleWithoutExt(m_s));
}

CHmStringW CHmStringW::ExtractFileExt() const
{
    return CHmStringW(FileExt(m_s));
}

CHmStringW CHmStringW::FromWinPath() const
{
    return CHmStringW(hm_strops::FromWinPath(m_s));
}

// Follows the tokenizer's rules: «a||b|» gives «a», an empty string and «b», and an empty text
// gives an empty vector rather than one empty field.
std::vector<CHmStringW> CHmStringW::Split(wchar_t delimiter) const
{
    return CHmStringTokenizer(*this, delimiter).GetTokenList();
}

// Unlike Split, this does not use the tokenizer, which knows nothing of quotes; the helper returns
// plain wide strings that Wrap moves into the result.
std::vector<CHmStringW> CHmStringW::SplitCsvLine(wchar_t separator) const
{
    return Wrap<CHmStringW>(hm_strops::SplitCsvLine(m_s, separator));
}

// =================================================================================
// Lists
// =================================================================================

int CHmStringList::find(const CHmString& s) const
{
    // Scans from the front, so among duplicates the lowest index wins. Each call, also through
    // contains, costs time in proportion to the list; use a hash set for many lookups.
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i] == s)
            return ClampInt(i);
    return -1;
}

int CHmStringWList::find(const CHmStringW& s) const
{
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i] == s)
            return ClampInt(i);
    return -1;
}

// =================================================================================
// Tokenizers
// =================================================================================

CHmStringTokenizerUtf8::CHmStringTokenizerUtf8(const CHmString& text, char delimiter)
    : m_sText(text), m_cDelimiter(delimiter)
{
}

bool CHmStringTokenizerUtf8::IsNextToken() const
{
    return m_nPos < m_sText.Length();
}

CHmString CHmStringTokenizerUtf8::GetNextToken()
{
    const int n = m_sText.Length();
    const int i = TokenEnd(m_sText.str(), m_cDelimiter, m_nPos);
    // Mid throws when the walk is already past the end.
    if (m_nPos < 0 || m_nPos > n)
        return m_sText.Mid(m_nPos, i - m_nPos);
    // The token straight from the bytes: no substring to build and copy.
    CHmString token(m_sText.c_str() + m_nPos, i - m_nPos);
    // Steps over the delimiter. In «a|b|» the position goes 0, 2, 4 and stops at the length, so no
    // empty token follows the last delimiter. In «a|b» it ends at 4, one past the length of 3,
    // which is why the range check above also has to deal with positions beyond the end.
    m_nPos = i + 1;
    return token;
}

// Uses up the tokenizer: tokens already taken are not returned again, and a second call gives an
// empty vector.
std::vector<CHmString> CHmStringTokenizerUtf8::GetTokenList()
{
    std::vector<CHmString> out;
    while (IsNextToken())
        out.push_back(GetNextToken());
    return out;
}

CHmStringTokenizer::CHmStringTokenizer(const CHmStringW& text, wchar_t delimiter)
    : m_sText(text), m_cDelimiter(delimiter)
{
}

bool CHmStringTokenizer::IsNextToken() const
{
    return m_nPos < m_sText.Length();
}

CHmStringW CHmStringTokenizer::GetNextToken()
{
    const int i = TokenEnd(m_sText.wstr(), m_cDelimiter, m_nPos);
    // Mid does the range check here and throws for a position past the end. As the position is
    // updated only afterwards, a throwing call leaves the tokenizer as it was.
    CHmStringW token = m_sText.Mid(m_nPos, i - m_nPos);
    m_nPos = i + 1;
    return token;
}

// Works on the tokenizer's own copy of the text, so the caller's string may change or go away
// during the walk.
std::vector<CHmStringW> CHmStringTokenizer::GetTokenList()
{
    std::vector<CHmStringW> out;
    while (IsNextToken())
        out.push_back(GetNextToken());
    return out;
}
