#pragma once

// Byte- and wide-character operations shared by CHmString, CHmStringA and
// CHmStringW. Internal to the string sources: include hmString.h instead.
//
// Positions are size_t inside and int at the class interface; a length past
// the int range is reported as INT_MAX, never as a negative number.

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

namespace hm_strops
{

template <class C>
inline size_t CLength(const C* text)
{
    if (!text)
        return 0;
    if constexpr (sizeof(C) == 1)
        return std::strlen(text);
    else
        return std::wcslen(text);
}

inline int ClampInt(size_t n)
{
    return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

// The text up to its first NUL.
template <class C>
inline std::basic_string<C> UpToNul(const std::basic_string<C>& s)
{
    size_t n = s.find(C(0));
    return n == std::basic_string<C>::npos ? s : s.substr(0, n);
}

template <class C>
inline int Compare(const std::basic_string<C>& a, const std::basic_string<C>& b)
{
    using U = std::make_unsigned_t<C>;
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
    {
        U x = static_cast<U>(a[i]);
        U y = static_cast<U>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    if (a.size() > b.size())
        return ClampInt(a.size() - b.size());
    size_t d = b.size() - a.size();
    return d > static_cast<size_t>(INT_MAX) ? INT_MIN : -static_cast<int>(d);
}

template <class C>
inline bool Less(const std::basic_string<C>& a, const std::basic_string<C>& b)
{
    return Compare(a, b) < 0;
}

template <class C>
inline int FindChar(const std::basic_string<C>& s, C c, int start)
{
    if (start < 0 || static_cast<size_t>(start) >= s.size())
        return -1;
    size_t p = s.find(c, static_cast<size_t>(start));
    return p == std::basic_string<C>::npos ? -1 : ClampInt(p);
}

template <class C>
inline int FindText(const std::basic_string<C>& s, const C* text, int start)
{
    if (start < 0 || static_cast<size_t>(start) > s.size())
        return -1;
    size_t p = s.find(text ? text : std::basic_string<C>().c_str(), static_cast<size_t>(start), CLength(text));
    return p == std::basic_string<C>::npos ? -1 : ClampInt(p);
}

template <class C>
inline bool StartsWith(const std::basic_string<C>& s, const std::basic_string<C>& o)
{
    return o.size() <= s.size() && s.compare(0, o.size(), o) == 0;
}

template <class C>
inline bool EndsWith(const std::basic_string<C>& s, const std::basic_string<C>& o)
{
    return o.size() <= s.size() && s.compare(s.size() - o.size(), o.size(), o) == 0;
}

template <class C>
inline std::basic_string<C> Left(const std::basic_string<C>& s, int n)
{
    if (n < 0 || static_cast<size_t>(n) >= s.size())
        return s;
    return s.substr(0, static_cast<size_t>(n));
}

template <class C>
inline std::basic_string<C> Right(const std::basic_string<C>& s, int n)
{
    if (n < 0)
        throw std::out_of_range("Right: negative count");
    if (static_cast<size_t>(n) >= s.size())
        return s;
    return s.substr(s.size() - static_cast<size_t>(n));
}

template <class C>
inline std::basic_string<C> Mid(const std::basic_string<C>& s, int position, int count)
{
    if (position < 0 || static_cast<size_t>(position) > s.size())
        throw std::out_of_range("Mid: position beyond the end");
    if (count < 0)
        return s.substr(static_cast<size_t>(position));
    return s.substr(static_cast<size_t>(position), static_cast<size_t>(count));
}

template <class C>
inline void ReplaceIn(std::basic_string<C>& s, int position, int count, const C* text)
{
    if (position < 0 || static_cast<size_t>(position) > s.size())
        throw std::out_of_range("ReplaceIn: position beyond the end");
    size_t n = count < 0 ? std::basic_string<C>::npos : static_cast<size_t>(count);
    s.replace(static_cast<size_t>(position), n, text ? text : std::basic_string<C>().c_str(), CLength(text));
}

template <class C>
inline std::basic_string<C> ReplaceAll(const std::basic_string<C>& s, const C* find, const C* insert)
{
    size_t nf = CLength(find);
    if (nf == 0)
        return s;
    std::basic_string<C> ins = insert ? std::basic_string<C>(insert) : std::basic_string<C>();
    // Built forwards rather than replaced in place: linear, and the inserted
    // text is never searched again.
    std::basic_string<C> out;
    size_t from = 0;
    for (;;)
    {
        size_t p = s.find(find, from, nf);
        if (p == std::basic_string<C>::npos)
            break;
        out.append(s, from, p - from);
        out += ins;
        from = p + nf;
    }
    if (from == 0)
        return s;
    out.append(s, from, std::basic_string<C>::npos);
    return out;
}

template <class C>
inline std::basic_string<C> Trim(const std::basic_string<C>& s)
{
    size_t b = s.find_first_not_of(C(' '));
    if (b == std::basic_string<C>::npos)
        return std::basic_string<C>();
    size_t e = s.find_last_not_of(C(' '));
    return s.substr(b, e - b + 1);
}

template <class C>
inline std::basic_string<C> IntToHex(unsigned int value, int width)
{
    static const char digits[] = "0123456789ABCDEF";
    std::basic_string<C> out;
    if (width > 0)
    {
        out.assign(static_cast<size_t>(width), C('0'));
        for (size_t i = out.size(); i-- > 0;)
        {
            out[i] = C(digits[value & 0xF]);
            value >>= 4;
        }
    }
    else
    {
        out.assign(1, C(digits[value & 0xF]));
        value >>= 4;
    }
    std::basic_string<C> front;
    while (value != 0)
    {
        front.insert(front.begin(), C(digits[value & 0xF]));
        value >>= 4;
    }
    return front + out;
}

template <class C>
inline size_t LastSlash(const std::basic_string<C>& s)
{
    return s.rfind(C('/'));
}

template <class C>
inline std::basic_string<C> FileFolder(const std::basic_string<C>& s)
{
    size_t p = LastSlash(s);
    return p == std::basic_string<C>::npos ? std::basic_string<C>() : s.substr(0, p + 1);
}

template <class C>
inline std::basic_string<C> FileTitle(const std::basic_string<C>& s)
{
    size_t p = LastSlash(s);
    return p == std::basic_string<C>::npos ? s : s.substr(p + 1);
}

template <class C>
inline std::basic_string<C> FileTitleWithoutExt(const std::basic_string<C>& s)
{
    size_t slash = LastSlash(s);
    size_t begin = slash == std::basic_string<C>::npos ? 0 : slash + 1;
    size_t dot = s.rfind(C('.'));
    if (dot != std::basic_string<C>::npos && dot >= begin)
        return s.substr(begin, dot - begin);
    return s.substr(begin);
}

template <class C>
inline std::basic_string<C> FileExt(const std::basic_string<C>& s)
{
    size_t dot = s.rfind(C('.'));
    return dot == std::basic_string<C>::npos ? std::basic_string<C>() : s.substr(dot);
}

template <class C>
inline std::basic_string<C> FromWinPath(std::basic_string<C> s)
{
    for (C& c : s)
        if (c == C('\\'))
            c = C('/');
    return s;
}

// Where a tokenizer's token that starts at pos ends: at the next delimiter,
// else at the end of the text; a walk already past the end stays where it is.
template <class C>
inline int TokenEnd(const std::basic_string<C>& s, C delimiter, int pos)
{
    const int n = ClampInt(s.size());
    if (pos >= 0 && pos < n)
    {
        size_t d = s.find(delimiter, static_cast<size_t>(pos));
        return d == std::basic_string<C>::npos ? n : ClampInt(d);
    }
    return pos > n ? pos : n;
}

template <class C>
inline std::vector<std::basic_string<C>> SplitCsvLine(const std::basic_string<C>& all, C separator)
{
    const std::basic_string<C> s = UpToNul(all);
    const size_t n = s.size();
    auto isSep = [&](C c) { return c == separator || c == C('\t'); };
    std::vector<std::basic_string<C>> fields;
    size_t i = 0;
    while (i < n)
    {
        while (i < n && s[i] == C(' '))
            ++i;
        std::basic_string<C> field;
        if (i < n && s[i] == C('"'))
        {
            if (i + 1 >= n || s[i + 1] == C('"'))
            {
                // "" (or a lone quote at the end) is an empty field.
                i = i + 2 < n ? i + 2 : n;
            }
            else
            {
                ++i;
                while (i < n)
                {
                    if (s[i] == C('"'))
                    {
                        if (i + 1 < n && s[i + 1] == C('"'))
                        {
                            field += C('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += s[i++];
                }
            }
        }
        else if (i < n && !isSep(s[i]))
        {
            while (i < n && !isSep(s[i]))
                field += s[i++];
        }
        while (i < n && !isSep(s[i]))
            ++i;
        if (i < n)
            ++i;
        fields.push_back(std::move(field));
    }
    return fields;
}

} // namespace hm_strops

class QLocale;
class QString;

// Out-of-line helpers of hmString.cpp, shared by the byte string classes.
namespace hm_strdetail
{
int ToIntDef(const std::string& s, int def);
int64_t ToInt64Def(const std::string& s, int64_t def);
double ToDouble(const std::string& s); // throws std::invalid_argument
QLocale DisplayLocale();                // the system locale, English for Thai
std::string FromDoubleUsingLocale(double value, int precision);
// Number texts are kept per thread (on by default); a test turns the memo
// off to prove it hands out the very texts made without it.
void SetNumberTextMemoEnabled(bool on);
std::string Utf8Of(const QString& s);
std::string NumberText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf into a text of its own (embedded NULs kept); empty on an error
// that more room cannot cure. The list is left for the caller to end.
std::string VFormat(const char* format, va_list ap);
// The text without its combining marks (decomposed first): "é" gives "e".
QString WithoutMarks(const QString& s);
} // namespace hm_strdetail
