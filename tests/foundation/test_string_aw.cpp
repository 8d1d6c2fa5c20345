// The 8-bit and wide strings, the string lists and the tokenizers.

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLocale>
#include <QString>

#include "foundation/hmString.h"

namespace
{

// Sets LC_CTYPE (and LC_NUMERIC "C") for one test and restores both.
class CTypeGuard
{
public:
    // Both names are copied into strings before the first change, because a later setlocale call
    // may overwrite the text that an earlier one returned.
    explicit CTypeGuard(const char* ctype)
    {
        m_ctype = std::setlocale(LC_CTYPE, nullptr);
        m_numeric = std::setlocale(LC_NUMERIC, nullptr);
        // setlocale returns null and changes nothing if the system lacks the locale. m_ok keeps
        // this, so that a test can stop at ASSERT_TRUE instead of failing in its conversions.
        m_ok = std::setlocale(LC_CTYPE, ctype) != nullptr;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~CTypeGuard()
    {
        std::setlocale(LC_CTYPE, m_ctype.c_str());
        std::setlocale(LC_NUMERIC, m_numeric.c_str());
    }
    bool ok() const { return m_ok; }

private:
    std::string m_ctype, m_numeric;
    bool m_ok = false;
};

// Works for narrow and wide lists alike, since str() of a wide string gives UTF-8. One list of
// expected bytes can so serve all string types.
template <class S>
std::vector<std::string> Utf8(const std::vector<S>& v)
{
    std::vector<std::string> out;
    for (const S& s : v)
        out.push_back(s.str());
    return out;
}

} // namespace

// ---- conversions between the 8-bit and the wide form --------------------------------

TEST(HmStringAW, ConversionFollowsTheCTypeLocale)
{
    // Declared outside the blocks because the same string is converted twice: to C3 BF under
    // "C.UTF-8" and to nothing under "C".
    const CHmStringW y(L"\u00FF"); // ÿ
    {
        CTypeGuard g("C.UTF-8");
        ASSERT_TRUE(g.ok());
        const CHmStringA a(y);
        EXPECT_EQ(a.Length(), 2);
        EXPECT_EQ(a.str(), "\xC3\xBF");
        EXPECT_EQ(CHmStringW(a), y);

        // Bytes that are not valid in the locale give the empty string.
        EXPECT_TRUE(CHmStringW(CHmStringA("ok\xFF")).IsEmpty());
        // C0 AF is an overlong form of the slash, which UTF-8 forbids. As with "ok\xFF" above, no
        // valid part of the text is kept.
        EXPECT_TRUE(CHmStringW(CHmStringA("\xC0\xAF")).IsEmpty());
        // A code point without a multibyte form: empty, not a partial text.
        EXPECT_TRUE(CHmStringA(CHmStringW(std::wstring(1, static_cast<wchar_t>(0xD800)))).IsEmpty());
        // Embedded NULs end both conversions.
        EXPECT_EQ(CHmStringA(CHmStringW(L"ab\0cd", 5)).str(), "ab");
        EXPECT_EQ(CHmStringW(CHmStringA("ab\0cd", 5)), CHmStringW(L"ab"));
        EXPECT_TRUE(CHmStringA(CHmStringW()).IsEmpty());
        EXPECT_TRUE(CHmStringW(CHmStringA()).IsEmpty());
    }
    {
        // The first guard is gone by now. Here ÿ has no 8-bit form, while plain ASCII text still
        // passes.
        CTypeGuard g("C");
        ASSERT_TRUE(g.ok());
        EXPECT_TRUE(CHmStringA(y).IsEmpty());
        EXPECT_EQ(CHmStringA(CHmStringW(L"plain")).str(), "plain");
    }
}

TEST(HmStringAW, WideFromQStringCountsCodePoints)
{
    const QString smiley = QString::fromUtf8("x\xF0\x9F\x99\x82"); // a surrogate pair in UTF-16
    // UTF-16 needs two units for the smiley, so the QString counts 1 + 2 = 3. One wchar_t holds it
    // whole, which is why Length is 2 below and Right(1) cannot cut it in half.
    ASSERT_EQ(smiley.size(), 3);
    const CHmStringW w(smiley);
    EXPECT_EQ(w.Length(), 2);
    EXPECT_EQ(w.Right(1).str(), "\xF0\x9F\x99\x82");
    EXPECT_EQ(static_cast<QString>(w), smiley);
    EXPECT_EQ(HM_StringToUTF8(w).str(), "x\xF0\x9F\x99\x82");

    const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("c");
    EXPECT_EQ(CHmStringW(withNul), CHmStringW(L"ab"));
    // The way to QString ends at the first NUL as well, unlike the one from CHmString, which keeps
    // NUL bytes.
    EXPECT_EQ(static_cast<QString>(CHmStringW(L"ab\0c", 4)), QStringLiteral("ab"));
}

// ---- CHmStringW -------------------------------------------------------------------

TEST(HmStringAW, WideSprintfHasNoLengthLimit)
{
    CTypeGuard g("C.UTF-8");
    CHmStringW w;
    const std::wstring six(600, L'k');
    EXPECT_EQ(w.sprintf(L"%ls", six.c_str()).Length(), 600);
    EXPECT_EQ(w.wstr(), six);
    EXPECT_EQ(w.sprintf(L"%d:%ls", 7, L"\u00E9").wstr(), L"7:\u00E9");

    // The wide printf functions do not tell how much room they would have needed, as snprintf
    // does, so the size for these 200000 + 2 characters cannot be read off a failed attempt.
    const std::wstring big(200000, L'z');
    EXPECT_EQ(w.sprintf(L"<%ls>", big.c_str()).Length(), 200002);

    // The argument may be the string itself.
    CHmStringW self(std::wstring(1000, L'q'));
    // Both arguments read the buffer of self, which must therefore outlive the formatting: 1000 +
    // 1000 characters come out.
    self.sprintf(L"%ls%ls", self.c_str(), self.c_str());
    EXPECT_EQ(self.Length(), 2000);
}

TEST(HmStringAW, WideNumbers)
{
    struct Case { const wchar_t* text; int want; };
    // The rules are those of CHmString::ToIntDef, with 7 as the default throughout: hex only after
    // a lower-case 0x, a stop at the first character that does not fit, and values too large held
    // at the int limit.
    const Case cases[] = {
        {L"0x1F", 31}, {L"0x", 0}, {L"0X1F", 0}, {L"-12abc", -12}, {L"", 7}, {L"abc", 7}, {L" 5", 5},
        {L"99999999999", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHmStringW(c.text).ToIntDef(7), c.want);
    EXPECT_EQ(CHmStringW(L"-9000000000").ToInt64Def(1), -9000000000LL);
    EXPECT_EQ(CHmStringW(L"").ToInt64Def(1), 1);
    EXPECT_TRUE(CHmStringW(L"3").ToBoolDef(false));
    EXPECT_FALSE(CHmStringW(L"0").ToBoolDef(true));
    EXPECT_EQ(CHmStringW::IntToHex(0xBE, 8, false), CHmStringW(L"000000BE"));
    EXPECT_EQ(CHmStringW::IntToHex(10, 0, true), CHmStringW(L"0xA"));
    EXPECT_EQ(CHmStringW(-42), CHmStringW(L"-42"));
    EXPECT_EQ(CHmStringW(18446744073709551615UL), CHmStringW(L"18446744073709551615"));
}

TEST(HmStringAW, WideLocaleNumbers)
{
    // A copy of the default locale, put back by the last line of the test. Failed EXPECT checks do
    // not prevent that, as they let the test run on.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CHmStringW w;
    // In the wide string the precision counts decimals and group separators are put in: 1234.5
    // with 2 gives "1,234.50". CHmString reads the same argument as significant digits. With -1
    // the shortest text without groups comes out.
    EXPECT_EQ(w.FromDoubleUsingLocale(1234.5, 2), CHmStringW(L"1,234.50"));
    EXPECT_EQ(w.FromDoubleUsingLocale(1234.5, -1), CHmStringW(L"1234.5"));
    EXPECT_EQ(w.FromDoubleUsingLocale(2.0, 0), CHmStringW(L"2"));
    EXPECT_EQ(CHmStringW(0.25), CHmStringW(L"0.25"));
    // Reading accepts the group separators of the locale, so text made with them can be read back.
    EXPECT_DOUBLE_EQ(CHmStringW(L"1,234.5").ToDouble(), 1234.5);
    EXPECT_THROW(CHmStringW(L"one").ToDouble(), std::invalid_argument);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // In German the two signs swap their roles: the dot groups and the comma starts the decimals.
    EXPECT_EQ(w.FromDoubleUsingLocale(1234.5, 2), CHmStringW(L"1.234,50"));
    EXPECT_EQ(CHmStringW(0.25), CHmStringW(L"0,25"));
    QLocale::setDefault(old);
}

TEST(HmStringAW, WideTextOperations)
{
    const CHmStringW w(L"  Gr\u00FC\u00DFe.txt ");
    // Here ü and ß count as one each: 2 blanks, 9 characters and 1 blank make 12. The positions
    // below include the leading blanks, so ü is at 4 and ß at 5.
    EXPECT_EQ(w.Length(), 12);
    EXPECT_EQ(w.Trim(), CHmStringW(L"Gr\u00FC\u00DFe.txt"));
    EXPECT_EQ(w.Trim().ExtractFileExt(), CHmStringW(L".txt"));
    EXPECT_EQ(w.Find(L'\u00DF'), 5);
    EXPECT_EQ(w.Find(L"e.t", 0), 6);
    EXPECT_EQ(w.Mid(4, 2), CHmStringW(L"\u00FC\u00DF"));
    EXPECT_THROW(w.Mid(13), std::out_of_range);
    // Upper-casing can lengthen the text: ß becomes SS, so 9 characters turn into 10.
    EXPECT_EQ(w.Trim().UpperCase(), CHmStringW(L"GR\u00DCSSE.TXT"));
    EXPECT_TRUE(CHmStringW(L"\u00C9t\u00E9").IsEqualNoCase(CHmStringW(L"\u00E9T\u00C9")));
    EXPECT_EQ(CHmStringW(L"\u010C\u00E9").RemoveDiacritics(), CHmStringW(L"Ce"));
    EXPECT_EQ(CHmStringW(L"aaa").ReplaceAll(L"a", L"aa"), CHmStringW(L"aaaaaa"));
    EXPECT_EQ(CHmStringW(L"a\\b\\c.x").FromWinPath().ExtractFileFolder(), CHmStringW(L"a/b/"));
    EXPECT_TRUE(CHmStringW(L"b") < CHmStringW(L"\u00E9"));
    EXPECT_EQ(CHmStringW(L"ab").Compare(CHmStringW(L"abcd")), -2);
    // The blank before the quote is skipped, so the quote still opens the field and protects its
    // comma. The tab then separates although the comma was asked for.
    EXPECT_EQ(Utf8(CHmStringW(L"x, \"y,z\"\t\u00E9").SplitCsvLine(L',')),
              (std::vector<std::string>{"x", "y,z", "\xC3\xA9"}));
    EXPECT_TRUE(CHmStringW().Split(L'|').empty());
}

// ---- CHmStringA -------------------------------------------------------------------

TEST(HmStringAW, EightBitStringKeepsTheByteRules)
{
    const CHmStringA a("/tmp/x.y/plan.vep");
    // The dot in the folder x.y does no harm here, because a later one follows in the title.
    EXPECT_EQ(a.ExtractFileFolder().str(), "/tmp/x.y/");
    EXPECT_EQ(a.ExtractFileTitleWithoutExt().str(), "plan");
    EXPECT_EQ(a.ExtractFileExt().str(), ".vep");
    EXPECT_EQ(a.Left(-1), a);
    EXPECT_THROW(a.Right(-1), std::out_of_range);
    EXPECT_EQ(CHmStringA("  a ").Trim().str(), "a");
    EXPECT_EQ(CHmStringA("0x10").ToIntDef(0), 16);
    EXPECT_TRUE(CHmStringA("B") < CHmStringA("a"));
    EXPECT_EQ(CHmStringA::IntToHex(255, 4, true).str(), "0x00FF");

    CHmStringA s;
    EXPECT_EQ(s.sprintf("%s", std::string(3000, 'w').c_str()).Length(), 3000);
    CHmStringA self(std::string(600, 'v'));
    self.sprintf("%s%s", self.c_str(), self.c_str());
    EXPECT_EQ(self.str(), std::string(1200, 'v'));
    // The same call on a CHmString keeps the NUL and has length 3.
    EXPECT_EQ(s.sprintf("a%cb", 0).str(), "a"); // taken up to the first NUL
}

TEST(HmStringAW, EightBitCaseFollowsTheLocaleEncoding)
{
    // The letters are recognised through LC_CTYPE, so C3 A9 has to be valid there to be changed as
    // one letter into C3 89.
    CTypeGuard g("C.UTF-8");
    EXPECT_EQ(CHmStringA("\xC3\xA9" "cole").UpperCase().str(), "\xC3\x89" "COLE");
    EXPECT_TRUE(CHmStringA("abc").IsEqualNoCase(CHmStringA("ABC")));
    // The bytes behind the NUL are lost here, whereas CHmString::LowerCase converts and keeps
    // them.
    EXPECT_EQ(CHmStringA("AB\0CD", 5).LowerCase().str(), "ab");
}

// ---- lists ------------------------------------------------------------------------

TEST(HmStringAW, ListsFindByExactValue)
{
    CHmStringList l{"a", "b", "a"};
    // Of several equal entries the first position is returned; "a" is also at 2.
    EXPECT_EQ(l.find("a"), 0);
    EXPECT_EQ(l.find("b"), 1);
    EXPECT_EQ(l.find("A"), -1);
    // The NUL counts as a second byte, so this is a different value from "a".
    EXPECT_FALSE(l.contains(CHmString("a\0", 2)));
    EXPECT_EQ(CHmStringList().find(""), -1);

    // The result of Split can initialise a list directly, which adds find and contains to it.
    CHmStringList fromSplit = CHmString("x|y").Split('|');
    EXPECT_TRUE(fromSplit.contains("y"));

    CHmStringWList wl{CHmStringW(L"\u00E9"), CHmStringW(L"e")};
    EXPECT_EQ(wl.find(CHmStringW(L"e")), 1);
    EXPECT_FALSE(wl.contains(CHmStringW(L"\u00C9")));
}

// ---- tokenizers -------------------------------------------------------------------

TEST(HmStringAW, TokenizerTrailingDelimiterGivesNoEmptyToken)
{
    struct Case { const char* text; std::vector<std::string> want; };
    // A delimiter closes the field before it, and an empty rest behind the last one is no field.
    // So "a||b" keeps its empty middle, "|" gives one empty field and "||" two.
    const Case cases[] = {
        {"a|b|c", {"a", "b", "c"}},
        {"a||b", {"a", "", "b"}},
        {"|a", {"", "a"}},
        {"a|b|", {"a", "b"}},
        {"a|", {"a"}},
        {"|", {""}},
        {"||", {"", ""}},
        {"", {}},
        {"\xC3\xA9|\xE2\x82\xAC||", {"\xC3\xA9", "\xE2\x82\xAC", ""}},
    };
    for (const Case& c : cases)
    {
        // Tokenizer and Split have to agree, both on UTF-8 bytes and on the wide form of the same
        // text.
        EXPECT_EQ(Utf8(CHmStringTokenizerUtf8(c.text, '|').GetTokenList()), c.want) << c.text;
        EXPECT_EQ(Utf8(CHmString(c.text).Split('|')), c.want) << c.text;
        const CHmStringW w = HM_StringFromUTF8(c.text);
        EXPECT_EQ(Utf8(CHmStringTokenizer(w, L'|').GetTokenList()), c.want) << c.text;
        EXPECT_EQ(Utf8(w.Split(L'|')), c.want) << c.text;
    }
}

TEST(HmStringAW, TokenizerWalk)
{
    CHmStringTokenizerUtf8 t("a|b|c", '|');
    ASSERT_TRUE(t.IsNextToken());
    EXPECT_EQ(t.GetNextToken().str(), "a");
    // GetTokenList returns only what is still ahead and uses it up: "a" was taken before, and
    // afterwards the walk is at its end.
    EXPECT_EQ(Utf8(t.GetTokenList()), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(t.IsNextToken());
    EXPECT_THROW(t.GetNextToken(), std::out_of_range);
    // At the end the list is empty, where GetNextToken throws.
    EXPECT_TRUE(t.GetTokenList().empty());

    // A delimiter byte never matches inside a multibyte character, and a
    // non-ASCII delimiter byte still splits byte by byte.
    EXPECT_EQ(Utf8(CHmString("x\xC3\xA9y").Split('\xA9')), (std::vector<std::string>{"x\xC3", "y"}));

    CHmStringTokenizer w(CHmStringW(L"1~2~"), L'~');
    EXPECT_EQ(w.GetNextToken(), CHmStringW(L"1"));
    EXPECT_EQ(w.GetNextToken(), CHmStringW(L"2"));
    EXPECT_FALSE(w.IsNextToken());
    // Asked anyway: right after a trailing delimiter the walk stands at the
    // end and reads one empty field; beyond that it refuses.
    EXPECT_EQ(w.GetNextToken(), CHmStringW());
    EXPECT_THROW(w.GetNextToken(), std::out_of_range);
}
