/*
 * Implements a byte string that is treated as UTF-8 wherever Unicode matters. The class methods
 * are mostly thin: byte work goes to hm_strops, while number parsing, formatting and conversion
 * from QString sit in hm_strdetail as functions on std::string, ready for a second string class.
 * Case changes and accent removal go through QString and back. Integers are written and read
 * without regard to the locale, but doubles follow Qt's default locale in both directions, and
 * their texts are cached per thread.
 */
#include "foundation/hmString.h"

#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <QLocale>

#include "foundation/hmStringOps.h"

using namespace hm_strops;

namespace hm_strdetail
{

// Shared by CHmString and CHmStringA: both hold plain bytes.

int ToIntDef(const std::string& s, int def)
{
    const char* p = s.c_str();
    // Only a lower-case "0x" with something after it counts as hex. A bare "0x" goes on to strtol,
    // which reads the leading 0 and returns 0.
    if (s.size() > 2 && p[0] == '0' && p[1] == 'x')
    {
        // What "%x" reads (glibc converts through strtoul and keeps the low
        // 32 bits), without the cost of a scanf per colour of every file.
        char* end = nullptr;
        const unsigned long v = std::strtoul(p + 2, &end, 16);
        if (end == p + 2)
            return def;
        // Going through unsigned int keeps the bit pattern, so "0xFFFFFFFF" gives -1 and colours
        // with the top bit set survive.
        return static_cast<int>(static_cast<unsigned int>(v));
    }
    // strtol reads what "%d" reads; unlike sscanf it has a defined result for
    // numbers past the int range, which are clamped.
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(p, &end, 10);
    // No digits were read, as in "" or "abc". Trailing text is no failure: "12abc" gives 12.
    if (end == p)
        return def;
    // These two tests matter where long is wider than int; where both have 32 bits, strtol has
    // already clamped.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

int64_t ToInt64Def(const std::string& s, int64_t def)
{
    if (s.empty())
        return def;
    const char* p = s.c_str();
    char* end = nullptr;
    errno = 0;
    // Numbers past the 64-bit range come back clamped to its nearest end, not as def.
    long long v = std::strtoll(p, &end, 10);
    if (end == p)
        return def;
    return static_cast<int64_t>(v);
}

// Reads by the default locale's rules, so "1,5" is one and a half under German settings. Unlike
// the integer readers it has no fallback value: text that is no number throws
// std::invalid_argument, which callers must expect.
double ToDouble(const std::string& s)
{
    const std::string t = UpToNul(s);
    bool ok = false;
    double v = QLocale().toDouble(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())), &ok);
    if (!ok)
        throw std::invalid_argument("not a number in the system locale");
    return v;
}

// The default locale, except that Thai is replaced by English for number output.
QLocale DisplayLocale()
{
    QLocale loc;
    if (loc.language() == QLocale::Thai)
        loc = QLocale(QLocale::English, QLocale::AnyScript, QLocale::AnyTerritory);
    return loc;
}

namespace
{
// With format 'g' the precision counts significant digits, not decimals: 1234.5 at precision 3
// becomes "1.23e+03" in English. A negative precision asks for the shortest text that still reads
// back as the same value. Group separators are left out, so 12345.5 stays "12345.5".
std::string FormatInDisplayLocale(double value, int precision)
{
    QLocale loc = DisplayLocale();
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
    int prec = precision < 0 ? QLocale::FloatingPointShortest : precision;
    QByteArray b = loc.toString(value, 'g', prec).toLocal8Bit();
    return UpToNul(std::string(b.constData(), static_cast<size_t>(b.size())));
}

std::atomic<bool> g_bNumberTextMemo{true};

// Captions and lists show the same few numbers frame after frame, and a
// number's text in the locale costs several allocations and a conversion.
// The texts made last are kept per thread, one slot per value and
// precision, for as long as the default locale is the one they were made in.
struct SHmNumberTextMemo
{
    struct SHmSlot
    {
        uint64_t bits = 0;
        int precision = 0;
        bool used = false;
        std::string text;
    };
    QLocale locale;
    std::array<SHmSlot, 256> slots;
};
} // namespace

void SetNumberTextMemoEnabled(bool on)
{
    // Relaxed order is enough because the flag guards no other data: each thread's cache is its
    // own, and both paths format through the same function.
    g_bNumberTextMemo.store(on, std::memory_order_relaxed);
}

std::string FromDoubleUsingLocale(double value, int precision)
{
    if (!g_bNumberTextMemo.load(std::memory_order_relaxed))
        return FormatInDisplayLocale(value, precision);
    thread_local SHmNumberTextMemo memo;
    const QLocale current;
    // A changed default locale makes all kept texts stale. Clearing the used flags is enough to
    // have each slot formatted afresh before its next use.
    if (!(current == memo.locale))
    {
        memo.locale = current;
        for (SHmNumberTextMemo::SHmSlot& slot : memo.slots)
            slot.used = false;
    }
    // Comparing bits instead of doubles keeps 0.0 and -0.0 apart, whose texts differ, and lets a
    // NaN match itself.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const uint64_t mixed =
        (bits ^ (bits >> 29) ^ static_cast<uint64_t>(precision) * 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    // The top eight bits of the product pick one of 256 slots, so the mask and the array size
    // belong together. Two numbers may share a slot; the full comparison below then fails and the
    // newer one replaces the older.
    SHmNumberTextMemo::SHmSlot& slot = memo.slots[(mixed >> 56) & 0xFF];
    if (!slot.used || slot.bits != bits || slot.precision != precision)
    {
        slot.text = FormatInDisplayLocale(value, precision);
        slot.bits = bits;
        slot.precision = precision;
        slot.used = true;
    }
    // Returned by value, so a later call that refills the slot can't change a text already handed
    // out.
    return slot.text;
}

// QString::toUtf8 with embedded NULs kept.
std::string Utf8Of(const QString& s)
{
    QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::string NumberText(const char* format, ...)
{
    char buf[64];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Formats into a buffer that grows until the text fits. A result of 600 characters fails the first
// pass at 512, enlarges the buffer to 601 and succeeds on the second.
std::string VFormat(const char* format, va_list ap)
{
    std::string buf(512, '\0');
    int errors = 0;
    for (;;)
    {
        va_list aq;
        // vsnprintf uses up the list it is given, so every pass needs a fresh copy of ap.
        va_copy(aq, ap);
        int n = std::vsnprintf(buf.data(), buf.size(), format, aq);
        va_end(aq);
        if (n < 0)
        {
            // An error that more room cannot cure (an argument without a
            // multibyte form) repeats; give up after a few tries.
            if (++errors > 3)
                return std::string();
            buf.resize(buf.size() * 2);
            continue;
        }
        // The count excludes the closing NUL, so a result exactly as long as the buffer has been
        // cut off too; hence >= here and + 1 below.
        if (static_cast<size_t>(n) >= buf.size())
        {
            buf.resize(static_cast<size_t>(n) + 1);
            continue;
        }
        buf.resize(static_cast<size_t>(n));
        return buf;
    }
}

// Full decomposition splits "é" into "e" and a combining accent, and the accent is then dropped.
// Letters without a decomposition, such as "ø", stay. The result isn't composed again.
QString WithoutMarks(const QString& s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            kept.append(c);
    return kept;
}

} // namespace hm_strdetail

using namespace hm_strdetail;

// ---- construction ---------------------------------------------------------------

CHmString::CHmString(const char* text) : m_s(text ? text : "") {}

CHmString::CHmString(const char* data, int count)
{
    // Null data or a count of zero or less leaves the string empty. Otherwise exactly count bytes
    // are taken, including any NUL among them.
    if (data && count > 0)
        m_s.assign(data, static_cast<size_t>(count));
}

CHmString::CHmString(char c) : m_s(1, c) {}
// Decimal digits of an integer, as printf's %d and %u write them, without
// the cost of parsing a format: section names of every object are built so.
namespace {
// The longest 64-bit values take 20 characters, sign included, so 24 bytes suffice for every type
// used below and to_chars can't run out of room.
template <class T>
std::string IntegerText(T v)
{
    char buf[24];
    return std::string(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}
} // namespace

CHmString::CHmString(short v) : m_s(IntegerText(v)) {}
CHmString::CHmString(unsigned short v) : m_s(IntegerText(v)) {}
CHmString::CHmString(int v) : m_s(IntegerText(v)) {}
CHmString::CHmString(unsigned int v) : m_s(IntegerText(v)) {}
CHmString::CHmString(long v) : m_s(IntegerText(v)) {}
CHmString::CHmString(unsigned long v) : m_s(IntegerText(v)) {}
CHmString::CHmString(long long v) : m_s(IntegerText(v)) {}
CHmString::CHmString(unsigned long long v) : m_s(IntegerText(v)) {}
// Unlike the integer constructors this one depends on the locale: 1.5 becomes "1,5" under German
// settings. Don't use it for text that must read the same everywhere.
CHmString::CHmString(double v) : m_s(hm_strdetail::FromDoubleUsingLocale(v, -1)) {}

CHmString::CHmString(const QString& s) : m_s(UpToNul(Utf8Of(s))) {}

CHmString& CHmString::operator=(std::string&& s) noexcept
{
    m_s = std::move(s);
    return *this;
}

CHmString& CHmString::operator=(const char* text)
{
    // Null is taken as empty text, as in the constructor and in the comparison with const char*.
    m_s = text ? text : "";
    return *this;
}

void CHmString::Reserve(int n)
{
    if (n > 0)
        m_s.reserve(static_cast<size_t>(n));
}

// ---- access ---------------------------------------------------------------------

CHmString::operator QString() const
{
    // Passing the size carries embedded NULs over. Bytes that aren't valid UTF-8 turn into
    // replacement characters, so the way back may not restore them.
    return QString::fromUtf8(m_s.data(), static_cast<qsizetype>(m_s.size()));
}

// ---- concatenation and comparison -------------------------------------------------

CHmString& CHmString::operator+=(const CHmString& other)
{
    m_s += other.m_s;
    return *this;
}

CHmString& CHmString::operator+=(const char* text)
{
    if (text)
        m_s += text;
    return *this;
}

CHmString CHmString::operator+(const CHmString& other) const
{
    return CHmString(m_s + other.m_s);
}

CHmString CHmString::operator+(const char* text) const
{
    CHmString r(*this);
    r += text;
    return r;
}

CHmString operator+(const char* text, const CHmString& s)
{
    CHmString r(text);
    r += s;
    return r;
}

bool CHmString::operator==(const char* text) const
{
    return m_s == (text ? text : "");
}

bool CHmString::operator<(const CHmString& other) const
{
    return Less(m_s, other.m_s);
}

int CHmString::Compare(const CHmString& other) const
{
    return hm_strops::Compare(m_s, other.m_s);
}

bool CHmString::IsEqualNoCase(const CHmString& other) const
{
    // Upper-casing works on Unicode text, so "é" matches "É", and "ß" matches "SS" because it
    // expands to two letters. Both sides are converted anew on each call, which is costly inside
    // long loops.
    return UpperCase().m_s == other.UpperCase().m_s;
}

// ---- formatting and numbers --------------------------------------------------------

CHmString& CHmString::sprintf(const char* format, ...)
{
    // A null format empties the string.
    if (!format)
    {
        m_s.clear();
        return *this;
    }
    // Formatted into a buffer of its own, so an argument may be this very
    // string's c_str().
    va_list ap;
    va_start(ap, format);
    std::string text = VFormat(format, ap);
    va_end(ap);
    m_s = std::move(text);
    return *this;
}

CHmString CHmString::IntToHex(unsigned int value, int width, bool prefix)
{
    // The width is applied before the prefix is added, so "0x" comes on top of it.
    std::string s = hm_strops::IntToHex<char>(value, width);
    return CHmString(prefix ? "0x" + s : s);
}

int CHmString::ToIntDef(int def) const
{
    // The qualifier is needed: inside the class the plain name would find this member instead of
    // the free function.
    return hm_strdetail::ToIntDef(m_s, def);
}

int64_t CHmString::ToInt64Def(int64_t def) const
{
    return hm_strdetail::ToInt64Def(m_s, def);
}

bool CHmString::ToBoolDef(bool def) const
{
    // Only numbers above zero are true: "2" is, "-1" isn't. A word such as "true" has no digits
    // and therefore yields def.
    return ToIntDef(def ? 1 : 0) > 0;
}

double CHmString::ToDouble() const
{
    return hm_strdetail::ToDouble(m_s);
}

CHmString& CHmString::FromDoubleUsingLocale(double value, int precision)
{
    m_s = hm_strdetail::FromDoubleUsingLocale(value, precision);
    return *this;
}

// ---- search, replace and parts -----------------------------------------------------

int CHmString::Find(char c, int start) const
{
    return FindChar(m_s, c, start);
}

int CHmString::Find(const char* text, int start) const
{
    return FindText(m_s, text, start);
}

bool CHmString::Contains(const CHmString& other) const
{
    // The search text passes as a C string, so it ends at its first NUL.
    return Find(other.c_str(), 0) != -1;
}

bool CHmString::StartsWith(const CHmString& other) const
{
    return hm_strops::StartsWith(m_s, other.m_s);
}

bool CHmString::EndsWith(const CHmString& other) const
{
    return hm_strops::EndsWith(m_s, other.m_s);
}

CHmString CHmString::Left(int n) const
{
    return CHmString(hm_strops::Left(m_s, n));
}

CHmString CHmString::Right(int n) const
{
    return CHmString(hm_strops::Right(m_s, n));
}

CHmString CHmString::Mid(int position, int count) const
{
    return CHmString(hm_strops::Mid(m_s, position, count));
}

void CHmString::ReplaceIn(int position, int count, const char* text)
{
    // Changes this string itself, whereas ReplaceAll and the other methods that return a CHmString
    // by value leave it untouched.
    hm_strops::ReplaceIn(m_s, position, count, text);
}

CHmString CHmString::ReplaceAll(const char* find, const char* insert) const
{
    return CHmString(hm_strops::ReplaceAll(m_s, find, insert));
}

CHmString CHmString::Trim() const
{
    return CHmString(hm_strops::Trim(m_s));
}

CHmString CHmString::LowerCase() const
{
    // QString changes case by Unicode rules whatever the locale, so "I" becomes "i" under Turkish
    // settings as well. The byte length may change, so positions found earlier may no longer fit.
    return CHmString(Utf8Of(static_cast<QString>(*this).toLower()));
}

CHmString CHmString::UpperCase() const
{
    return CHmString(Utf8Of(static_cast<QString>(*this).toUpper()));
}

CHmString CHmString::RemoveDiacritics() const
{
    return CHmString(Utf8Of(WithoutMarks(static_cast<QString>(*this))));
}

CHmString CHmString::ExtractFileFolder() const
{
    return CHmString(FileFolder(m_s));
}

CHmString CHmString::ExtractFileTitle() const
{
    return CHmString(FileTitle(m_s));
}

CHmString CHmString::ExtractFileTitleWithoutExt() const
{
    return CHmString(FileTitleWithoutExt(m_s));
}

CHmString CHmString::ExtractFileExt() const
{
    return CHmString(FileExt(m_s));
}

CHmString CHmString::FromWinPath() const
{
    return CHmString(hm_strops::FromWinPath(m_s));
}

std::vector<CHmString> CHmString::Split(char delimiter) const
{
    return CHmStringTokenizerUtf8(*this, delimiter).GetTokenList();
}

std::vector<CHmString> CHmString::SplitCsvLine(char separator) const
{
    std::vector<CHmString> out;
    // The temporary vector lives until the loop ends, so its fields can be moved out instead of
    // copied.
    for (std::string& f : hm_strops::SplitCsvLine(m_s, separator))
        out.emplace_back(std::move(f));
    return out;
}
