#pragma once

// The program's strings.
//
// CHmString is the one string type of the core: a byte string holding UTF-8
// text. The bytes are never validated; every length, index, position and
// count is in bytes («é» has Length 2), and every operation passes any byte
// sequence through unchanged, except the few that go through QString (the
// QString conversion, case mapping, IsEqualNoCase, RemoveDiacritics and
// ToDouble), where invalid UTF-8 turns into replacement characters.
// Comparisons and the sort order are byte-wise (unsigned bytes), Trim removes
// only the space character, and positions that are not found are -1.
//
// CHmStringA holds 8-bit text in the C library's locale encoding (file system
// and C-library edges); CHmStringW holds one 32-bit wchar_t per code point.
// The HM_String* functions convert between UTF-8 and the wide form; the only
// text encoding they decode or produce is UTF-8, whatever the code page says.
//
// CHmStringTokenizerUtf8 walks the "|"-joined fields of the file formats:
// empty fields between two delimiters remain, but a trailing delimiter gives
// no empty token after it («a|b|» yields «a», «b»).
//
// Usage errors (a position beyond the end in Mid or ReplaceIn, a negative
// count in Right, GetNextToken after the last token) throw std::out_of_range.
// Null C strings, where a caller should never pass one, are read as empty.
//
// Sources: hmString.cpp (CHmString), hmStringAW.cpp (CHmStringA, CHmStringW,
// lists, tokenizers), hmStringConv.cpp (UTF-8 / UTF-32 conversions).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QString;

class CHmStringA;
class CHmStringW;

// ---- CHmString: UTF-8 bytes -------------------------------------------------

class CHmString
{
public:
    CHmString() = default;
    CHmString(const char* text);            // null gives the empty string
    CHmString(const char* data, int count); // count bytes, NULs included
    CHmString(char c);                      // one byte, also for 0
    CHmString(const std::string& s) : m_s(s) {}
    CHmString(std::string&& s) noexcept : m_s(std::move(s)) {}
    CHmString(const CHmString&) = default;
    CHmString(CHmString&&) noexcept = default;
    CHmString(short v);
    CHmString(unsigned short v);
    CHmString(int v);
    CHmString(unsigned int v);
    CHmString(long v);
    CHmString(unsigned long v);
    // qint64 and friends are long long here; without these they would be
    // ambiguous between the other number constructors.
    CHmString(long long v);
    CHmString(unsigned long long v);
    // The number for display in the user's locale (FromDoubleUsingLocale
    // with precision -1). Number text for files is DblSave.
    CHmString(double v);
    // QString::toUtf8, cut at the first NUL character.
    CHmString(const QString& s);

    CHmString& operator=(const CHmString&) = default;
    CHmString& operator=(CHmString&&) noexcept = default;
    CHmString& operator=(std::string&& s) noexcept;
    CHmString& operator=(const char* text);

    void Clear() { m_s.clear(); }
    void Reserve(int n);
    // Replaces the text by count bytes, NULs included, keeping the storage
    // already held: the loop that fills one string per line allocates once.
    void Assign(const char* data, size_t count) { m_s.assign(data, count); }

    // Asked on every value of every line read: kept inline.
    int Length() const { return m_s.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    const char* c_str() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    // No range check: the index must lie in 0 to Length() - 1.
    char operator[](int index) const { return m_s[static_cast<size_t>(index)]; }
    char& operator[](int index) { return m_s[static_cast<size_t>(index)]; }
    // All bytes, NULs included, decoded by QString::fromUtf8.
    operator QString() const;

    CHmString& operator+=(const CHmString& other);
    CHmString& operator+=(const char* text);
    CHmString operator+(const CHmString& other) const;
    CHmString operator+(const char* text) const;

    bool operator==(const CHmString& other) const { return m_s == other.m_s; }
    bool operator==(const char* text) const;
    bool operator!=(const CHmString& other) const { return m_s != other.m_s; }
    bool operator<(const CHmString& other) const;
    // Negative, 0 or positive in the order of operator<; when one string is
    // a prefix of the other, the difference of the lengths (clamped to int).
    int Compare(const CHmString& other) const;
    bool IsEqualNoCase(const CHmString& other) const;

    // printf-style formatting at any length; returns *this so calls chain.
    // Numbers follow the C numeric locale, which the application keeps at "C".
    // An error that more room cannot cure (a wide argument without a
    // multibyte form) leaves the empty text.
    CHmString& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Upper-case hex digits, at least width of them, "0x" in front on request.
    static CHmString IntToHex(unsigned int value, int width, bool prefix);
    // "0x" + hex digits, else a decimal with optional sign after white space;
    // what follows the number is ignored; the default when none is read.
    int ToIntDef(int def) const;
    int64_t ToInt64Def(int64_t def) const;
    bool ToBoolDef(bool def) const;
    // The number in the system locale; throws std::invalid_argument when the
    // text is not one.
    double ToDouble() const;
    // Replaces the text by the value shown in the user's locale ('g' format,
    // no group separators; precision -1 gives the shortest exact text).
    CHmString& FromDoubleUsingLocale(double value, int precision);

    int Find(char c, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    bool Contains(const CHmString& other) const;
    bool StartsWith(const CHmString& other) const;
    bool EndsWith(const CHmString& other) const;
    CHmString Left(int n) const;                // negative n: the whole string
    CHmString Right(int n) const;
    CHmString Mid(int position, int count = -1) const; // negative count: to the end
    void ReplaceIn(int position, int count, const char* text);
    CHmString ReplaceAll(const char* find, const char* insert) const;
    CHmString Trim() const;
    CHmString LowerCase() const;
    CHmString UpperCase() const;
    CHmString RemoveDiacritics() const;

    // Path parts; only "/" separates components (see FromWinPath).
    CHmString ExtractFileFolder() const;          // up to and including the last "/"
    CHmString ExtractFileTitle() const;           // after the last "/"
    CHmString ExtractFileTitleWithoutExt() const; // the title up to its last "."
    CHmString ExtractFileExt() const;             // from the last "." of the whole text
    CHmString FromWinPath() const;                // backslashes to "/"

    std::vector<CHmString> Split(char delimiter) const;
    // One CSV line: fields at the separator and at tabs, double-quoted fields,
    // no empty field after a trailing separator.
    std::vector<CHmString> SplitCsvLine(char separator) const;

private:
    std::string m_s;
};

CHmString operator+(const char* text, const CHmString& s);

template <>
struct std::hash<CHmString>
{
    size_t operator()(const CHmString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// ---- CHmStringA: 8-bit text in the locale encoding -----------------------------

class CHmStringA
{
public:
    CHmStringA() = default;
    CHmStringA(const char* text);
    CHmStringA(const char* data, int count);
    CHmStringA(const std::string& s) : m_s(s) {}
    CHmStringA(std::string&& s) noexcept : m_s(std::move(s)) {}
    CHmStringA(const CHmStringA&) = default;
    CHmStringA(CHmStringA&&) noexcept = default;
    CHmStringA(short v);
    CHmStringA(unsigned short v);
    CHmStringA(int v);
    CHmStringA(unsigned int v);
    CHmStringA(long v);
    CHmStringA(unsigned long v);
    CHmStringA(double v);
    // wcstombs in the current LC_CTYPE locale; empty when a character has no
    // form in that locale.
    CHmStringA(const CHmStringW& w);

    CHmStringA& operator=(const CHmStringA&) = default;
    CHmStringA& operator=(CHmStringA&&) noexcept = default;
    CHmStringA& operator=(std::string&& s) noexcept;
    CHmStringA& operator=(const char* text);

    void Clear() { m_s.clear(); }
    void Reserve(int n);

    int Length() const;
    bool IsEmpty() const { return m_s.empty(); }
    const char* c_str() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    char operator[](int index) const { return m_s[static_cast<size_t>(index)]; }
    char& operator[](int index) { return m_s[static_cast<size_t>(index)]; }

    CHmStringA& operator+=(const CHmStringA& other);
    CHmStringA operator+(const CHmStringA& other) const;

    bool operator==(const CHmStringA& other) const { return m_s == other.m_s; }
    bool operator==(const char* text) const;
    bool operator!=(const CHmStringA& other) const { return m_s != other.m_s; }
    bool operator<(const CHmStringA& other) const;
    int Compare(const CHmStringA& other) const;
    // Case mapping through QString::fromLocal8Bit / toLocal8Bit.
    bool IsEqualNoCase(const CHmStringA& other) const;

    // Formatted text taken up to its first NUL.
    CHmStringA& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static CHmStringA IntToHex(unsigned int value, int width, bool prefix);
    int ToIntDef(int def) const;
    int64_t ToInt64Def(int64_t def) const;
    bool ToBoolDef(bool def) const;
    double ToDouble() const; // the bytes decoded as UTF-8, as CHmString::ToDouble
    CHmStringA& FromDoubleUsingLocale(double value, int precision);

    int Find(char c, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    bool Contains(const CHmStringA& other) const;
    bool StartsWith(const CHmStringA& other) const;
    bool EndsWith(const CHmStringA& other) const;
    CHmStringA Left(int n) const;
    CHmStringA Right(int n) const;
    CHmStringA Mid(int position, int count = -1) const;
    void ReplaceIn(int position, int count, const char* text);
    CHmStringA ReplaceAll(const char* find, const char* insert) const;
    CHmStringA Trim() const;
    CHmStringA LowerCase() const;
    CHmStringA UpperCase() const;

    CHmStringA ExtractFileFolder() const;
    CHmStringA ExtractFileTitle() const;
    CHmStringA ExtractFileTitleWithoutExt() const;
    CHmStringA ExtractFileExt() const;

private:
    std::string m_s;
};

// ---- CHmStringW: one wchar_t per code point ----------------------------------

class CHmStringW
{
public:
    CHmStringW() = default;
    CHmStringW(const wchar_t* text);            // null gives the empty string
    CHmStringW(const wchar_t* data, int count);
    CHmStringW(wchar_t c);
    CHmStringW(const std::wstring& s) : m_s(s) {}
    CHmStringW(std::wstring&& s) noexcept : m_s(std::move(s)) {}
    CHmStringW(const CHmStringW&) = default;
    CHmStringW(CHmStringW&&) noexcept = default;
    CHmStringW(short v);
    CHmStringW(unsigned short v);
    CHmStringW(int v);
    CHmStringW(unsigned int v);
    CHmStringW(long v);
    CHmStringW(unsigned long v);
    CHmStringW(double v);
    // mbstowcs in the current LC_CTYPE locale; empty when the bytes are not
    // valid in that locale.
    CHmStringW(const CHmStringA& a);
    // QString::toUcs4 (a surrogate pair is one character), cut at the first NUL.
    CHmStringW(const QString& s);

    CHmStringW& operator=(const CHmStringW&) = default;
    CHmStringW& operator=(CHmStringW&&) noexcept = default;
    CHmStringW& operator=(std::wstring&& s) noexcept;
    CHmStringW& operator=(const wchar_t* text);

    void Clear() { m_s.clear(); }
    void Reserve(int n);

    int Length() const;
    bool IsEmpty() const { return m_s.empty(); }
    const wchar_t* c_str() const { return m_s.c_str(); }
    // The UTF-8 form of the text (HM_StringToUTF8), not the stored text.
    std::string str() const;
    const std::wstring& wstr() const { return m_s; }
    wchar_t operator[](int index) const { return m_s[static_cast<size_t>(index)]; }
    wchar_t& operator[](int index) { return m_s[static_cast<size_t>(index)]; }
    // QString::fromUcs4 of the text up to its first NUL.
    operator QString() const;

    CHmStringW& operator+=(const CHmStringW& other);
    CHmStringW operator+(const CHmStringW& other) const;

    bool operator==(const CHmStringW& other) const { return m_s == other.m_s; }
    bool operator==(const wchar_t* text) const;
    bool operator!=(const CHmStringW& other) const { return m_s != other.m_s; }
    bool operator<(const CHmStringW& other) const;
    int Compare(const CHmStringW& other) const;
    bool IsEqualNoCase(const CHmStringW& other) const;

    CHmStringW& sprintf(const wchar_t* format, ...);
    static CHmStringW IntToHex(unsigned int value, int width, bool prefix);
    int ToIntDef(int def) const;
    int64_t ToInt64Def(int64_t def) const;
    bool ToBoolDef(bool def) const;
    double ToDouble() const;
    // Negative precision: 'g' without group separators (-1 shortest exact);
    // 0 or more: 'f' with that many decimals and the locale's group separators.
    CHmStringW& FromDoubleUsingLocale(double value, int precision);

    int Find(wchar_t c, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    bool Contains(const CHmStringW& other) const;
    bool StartsWith(const CHmStringW& other) const;
    bool EndsWith(const CHmStringW& other) const;
    CHmStringW Left(int n) const;
    CHmStringW Right(int n) const;
    CHmStringW Mid(int position, int count = -1) const;
    void ReplaceIn(int position, int count, const wchar_t* text);
    CHmStringW ReplaceAll(const wchar_t* find, const wchar_t* insert) const;
    CHmStringW Trim() const;
    CHmStringW LowerCase() const;
    CHmStringW UpperCase() const;
    CHmStringW RemoveDiacritics() const;

    CHmStringW ExtractFileFolder() const;
    CHmStringW ExtractFileTitle() const;
    CHmStringW ExtractFileTitleWithoutExt() const;
    CHmStringW ExtractFileExt() const;
    CHmStringW FromWinPath() const;

    std::vector<CHmStringW> Split(wchar_t delimiter) const;
    std::vector<CHmStringW> SplitCsvLine(wchar_t separator) const;

private:
    std::wstring m_s;
};

template <>
struct std::hash<CHmStringW>
{
    size_t operator()(const CHmStringW& s) const noexcept { return std::hash<std::wstring>()(s.wstr()); }
};

// ---- Lists ----------------------------------------------------------------------

class CHmStringList : public std::vector<CHmString>
{
public:
    using std::vector<CHmString>::vector;
    CHmStringList() = default;
    CHmStringList(const std::vector<CHmString>& v) : std::vector<CHmString>(v) {}
    CHmStringList(std::vector<CHmString>&& v) noexcept : std::vector<CHmString>(std::move(v)) {}

    // Index of the first byte-equal element, or -1.
    int find(const CHmString& s) const;
    bool contains(const CHmString& s) const { return find(s) != -1; }
};

class CHmStringWList : public std::vector<CHmStringW>
{
public:
    using std::vector<CHmStringW>::vector;
    CHmStringWList() = default;
    CHmStringWList(const std::vector<CHmStringW>& v) : std::vector<CHmStringW>(v) {}
    CHmStringWList(std::vector<CHmStringW>&& v) noexcept : std::vector<CHmStringW>(std::move(v)) {}

    int find(const CHmStringW& s) const;
    bool contains(const CHmStringW& s) const { return find(s) != -1; }
};

// ---- Tokenizers -----------------------------------------------------------------

// Fields of a text at a one-byte delimiter (compared byte by byte, so an
// ASCII delimiter never matches inside a multibyte character).
class CHmStringTokenizerUtf8
{
public:
    CHmStringTokenizerUtf8(const CHmString& text, char delimiter);

    bool IsNextToken() const;
    // Only while IsNextToken() is true; after the last token it throws
    // std::out_of_range.
    CHmString GetNextToken();
    // The remaining tokens, from the current position.
    std::vector<CHmString> GetTokenList();

private:
    CHmString m_sText;
    char m_cDelimiter;
    int m_nPos = 0;
};

class CHmStringTokenizer
{
public:
    CHmStringTokenizer(const CHmStringW& text, wchar_t delimiter);

    bool IsNextToken() const;
    CHmStringW GetNextToken();
    std::vector<CHmStringW> GetTokenList();

private:
    CHmStringW m_sText;
    wchar_t m_cDelimiter;
    int m_nPos = 0;
};

// ---- UTF-8 / UTF-32 conversions ---------------------------------------------------
//
// Strict decoding and encoding; invalid input never fails a conversion as a
// whole: the result is cut at the first fault, which is reported on the
// toolkit's debug output only. No exception leaves these functions.

// UTF-8 bytes (up to the first NUL) to code points; the code page is not
// consulted.
CHmStringW HM_StringToUnicode(const CHmStringA& bytes, int codePage);
CHmStringW HM_StringFromUTF8(const CHmString& text);
// Code points (up to the first zero) to UTF-8.
CHmString HM_StringToUTF8(const CHmStringW& text);
// Code page 65001: the bytes unchanged; otherwise decoded and encoded again,
// which keeps valid UTF-8 and cuts invalid input at its first fault.
CHmString HM_StringToUTF8(const CHmStringA& bytes, int codePage);
