// CHmString: a byte string of UTF-8 text. Every count is in bytes, invalid
// UTF-8 passes through the byte operations untouched, and only the QString
// based operations decode it.

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLocale>
#include <QString>

#include "foundation/hmString.h"
#include "foundation/hmStringOps.h"

namespace
{

// Copies a list into plain std::string values, so that the comparison with the expected list runs
// on std::string, covers embedded NULs and prints both sides when it fails.
std::vector<std::string> Bytes(const std::vector<CHmString>& v)
{
    std::vector<std::string> out;
    for (const CHmString& s : v)
        out.push_back(s.str());
    return out;
}

// The numeric C locale for the printf family, the given toolkit locale for
// the display operations; both restored afterwards.
class LocaleGuard
{
public:
    // QLocale() without arguments copies the current default, so m_old has to be taken before
    // setDefault replaces it.
    explicit LocaleGuard(const QLocale& loc) : m_old(QLocale())
    {
        // With a null pointer setlocale only queries. The text it returns belongs to the C library
        // and a later setlocale call may overwrite it, so it is copied into m_numeric before the
        // switch to "C".
        const char* cur = std::setlocale(LC_NUMERIC, nullptr);
        m_numeric = cur ? cur : "C";
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(loc);
    }
    // Both settings hold for the whole process. Without this, later tests in the same binary would
    // run under the locale of this one. A destructor also covers a test that is left early by an
    // exception.
    ~LocaleGuard()
    {
        QLocale::setDefault(m_old);
        std::setlocale(LC_NUMERIC, m_numeric.c_str());
    }

private:
    QLocale m_old;
    std::string m_numeric;
};

} // namespace

TEST(HmString, CountsBytesNotCharacters)
{
    // The literal is split before the final e because a \x escape takes in every hex digit that
    // follows, so \x9Fe would be read as one escape. The bytes are G r C3 BC C3 9F e: ü starts at
    // 2, ß at 4 and e at 6.
    const CHmString s("Gr\xC3\xBC\xC3\x9F" "e"); // «Grüße»
    EXPECT_EQ(s.Length(), 7);
    EXPECT_EQ(s.Mid(2, 2).str(), "\xC3\xBC");
    EXPECT_EQ(s.Find('e'), 6);
    EXPECT_EQ(s.Find("\xC3\x9F"), 4);
    EXPECT_EQ(s.Left(3).str(), "Gr\xC3");    // cuts inside a character, by design
    EXPECT_EQ(s.Right(1).str(), "e");
    EXPECT_EQ(s.UpperCase().str(), "GR\xC3\x9C" "SSE"); // ß upper-cases to SS
    // The length stays 7 by coincidence: Ü needs two bytes like ü, and the two bytes of ß give way
    // to the two letters SS.
    EXPECT_EQ(s.UpperCase().Length(), 7);
}

TEST(HmString, InvalidUtf8PassesThroughByteOperations)
{
    // A lone continuation byte, an overlong '/', a truncated sequence and 0xFF.
    const std::string raw("a\x80" "b\xC0\xAF" "c|\xE2\x82|\xFF", 11);
    // The explicit 11 counts the raw bytes. The separators sit at 6 and 9 and the FF at 10, which
    // the Split and Find checks below rely on.
    const CHmString s(raw);
    EXPECT_EQ(s.Length(), 11);
    EXPECT_EQ(s.str(), raw);
    EXPECT_EQ((s + "").str(), raw);
    EXPECT_EQ(s.Trim().str(), raw);
    EXPECT_EQ(s.ReplaceAll("b", "B").str(), "a\x80" "B\xC0\xAF" "c|\xE2\x82|\xFF");
    EXPECT_EQ(Bytes(s.Split('|')), (std::vector<std::string>{"a\x80" "b\xC0\xAF" "c", "\xE2\x82", "\xFF"}));
    EXPECT_EQ(s.Find('\xFF'), 10);
    EXPECT_EQ(CHmString(s.c_str()).str(), raw);

    // Through QString each fault becomes a replacement character: defined,
    // valid UTF-8 out, no crash.
    const QString q = s;
    EXPECT_TRUE(q.contains(QChar(0xFFFD)));
    EXPECT_TRUE(q.startsWith(QLatin1Char('a')));
    const CHmString up = s.UpperCase();
    EXPECT_TRUE(up.StartsWith("A"));
    // EF BF BD is U+FFFD in UTF-8. The faulty bytes do not survive an operation that decodes the
    // text, in contrast to Trim, Split and ReplaceAll above.
    EXPECT_TRUE(up.Contains("\xEF\xBF\xBD"));
    EXPECT_TRUE(s.RemoveDiacritics().Contains("\xEF\xBF\xBD"));
    EXPECT_THROW(s.ToDouble(), std::invalid_argument);
    EXPECT_EQ(s.ToIntDef(-3), -3);
}

TEST(HmString, Construction)
{
    // The cast selects the const char* constructor. A null pointer gives an empty string there,
    // and also together with a length of 0.
    EXPECT_TRUE(CHmString(static_cast<const char*>(nullptr)).IsEmpty());
    // A char becomes one byte of text even when it is NUL; it is read neither as a terminator nor
    // as the number 0.
    EXPECT_EQ(CHmString('\0').Length(), 1);
    EXPECT_EQ(CHmString("a\0b", 3).Length(), 3);
    EXPECT_TRUE(CHmString(nullptr, 0).IsEmpty());
    EXPECT_EQ(CHmString(static_cast<short>(-5)).str(), "-5");
    EXPECT_EQ(CHmString(static_cast<unsigned short>(65535)).str(), "65535");
    // The smallest int is built by subtraction because 2147483648 does not fit an int: -2147483648
    // would be a long expression and would reach another constructor.
    EXPECT_EQ(CHmString(-2147483647 - 1).str(), "-2147483648");
    EXPECT_EQ(CHmString(4294967295u).str(), "4294967295");
    // The suffixes L and UL select the constructors for long and unsigned long; these values need
    // a long of 64 bits.
    EXPECT_EQ(CHmString(-9000000000L).str(), "-9000000000");
    EXPECT_EQ(CHmString(18446744073709551615UL).str(), "18446744073709551615");
    EXPECT_EQ(CHmString(static_cast<qint64>(-5000000000LL)).str(), "-5000000000");

    // A QString is cut at its first NUL; the way back keeps NUL bytes.
    const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    EXPECT_EQ(CHmString(withNul).str(), "ab");
    EXPECT_EQ(static_cast<QString>(CHmString("ab\0cd", 5)).size(), 5);
    // A character beyond U+FFFF takes two QChars in the QString but four bytes in UTF-8, and
    // Length counts the bytes.
    EXPECT_EQ(CHmString(QString::fromUtf8("\xF0\x9F\x99\x82")).Length(), 4);
}

TEST(HmString, ComparisonIsByteWise)
{
    // Plain byte order, not the order of a dictionary: B is 0x42 and a is 0x61, so capitals come
    // first.
    EXPECT_TRUE(CHmString("B") < CHmString("a"));
    EXPECT_TRUE(CHmString("ab") < CHmString("abc"));
    EXPECT_FALSE(CHmString("abc") < CHmString("ab"));
    // Bytes compare unsigned: a UTF-8 lead byte sorts after every ASCII byte.
    EXPECT_TRUE(CHmString("z") < CHmString("\xC3\xA9"));
    // These strings differ only behind the NUL. A comparison that stopped at it would call them
    // equal.
    EXPECT_TRUE(CHmString("a\0a", 3) < CHmString("a\0b", 3));
    EXPECT_NE(CHmString("a\0a", 3), CHmString("a\0b", 3));

    EXPECT_LT(CHmString("abc").Compare("abd"), 0);
    EXPECT_GT(CHmString("\xC3\xA9").Compare("z"), 0);
    EXPECT_EQ(CHmString("abc").Compare("abc"), 0);
    // Where one string is the beginning of the other, Compare returns the difference of the
    // lengths: 5 - 2 = 3, and -3 the other way round.
    EXPECT_EQ(CHmString("abcde").Compare("ab"), 3);
    EXPECT_EQ(CHmString("ab").Compare("abcde"), -3);

    // Ignoring case works on characters and lets ß match SS, but accents still count, so e and é
    // stay different.
    EXPECT_TRUE(CHmString("Stra\xC3\x9F" "e").IsEqualNoCase("STRASSE"));
    EXPECT_TRUE(CHmString("\xC3\xA9t\xC3\xA9").IsEqualNoCase("\xC3\x89T\xC3\x89"));
    EXPECT_FALSE(CHmString("e").IsEqualNoCase("\xC3\xA9"));

    // The map sorts by operator<, so "B" and "b" are separate keys and "B" comes ahead of "a".
    std::map<CHmString, int> m{{"b", 1}, {"B", 2}, {"a", 3}};
    EXPECT_EQ(m.begin()->first.str(), "B");
}

TEST(HmString, ConcatenationWithNullAndEmpty)
{
    CHmString s("x");
    s += static_cast<const char*>(nullptr);
    s += CHmString();
    EXPECT_EQ(s.str(), "x");
    // With a raw pointer on the left no member operator can be called, so a free operator+ has to
    // cope with the null itself.
    EXPECT_EQ((static_cast<const char*>(nullptr) + s).str(), "x");
    EXPECT_EQ(("<" + s + ">").str(), "<x>");
    EXPECT_EQ((s + static_cast<const char*>(nullptr)).str(), "x");
}

TEST(HmString, SubstringsAtTheEdges)
{
    const CHmString abc("abc");
    struct Case { CHmString got; const char* want; };
    // For Left and Mid a count of -1 means everything to the end, and a count that is too large is
    // clipped. A start equal to the length is still valid and yields empty text, as in Mid(3, 2)
    // of "abc".
    const Case cases[] = {
        {abc.Left(-1), "abc"}, {abc.Left(100), "abc"}, {abc.Left(0), ""}, {abc.Left(2), "ab"},
        {abc.Right(5), "abc"}, {abc.Right(0), ""}, {abc.Right(2), "bc"},
        {abc.Mid(1, -1), "bc"}, {abc.Mid(3, 2), ""}, {abc.Mid(1, 100), "bc"}, {abc.Mid(0, 0), ""},
        {CHmString().Mid(0), ""}, {CHmString().Left(5), ""}, {CHmString().Right(0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.str(), c.want);

    // Only a start outside 0 to Length() is refused. Right does not share the reading of -1 as
    // "all" with Left: it throws.
    EXPECT_THROW(abc.Mid(4, 1), std::out_of_range);
    EXPECT_THROW(abc.Mid(-1, 1), std::out_of_range);
    EXPECT_THROW(abc.Right(-1), std::out_of_range);
    CHmString r("abc");
    // Start 4 lies past the length 3. The check on r below makes sure that a refused replacement
    // leaves the text unchanged.
    EXPECT_THROW(r.ReplaceIn(4, 1, "x"), std::out_of_range);
    EXPECT_EQ(r.str(), "abc");
}

TEST(HmString, Find)
{
    const CHmString abc("abcabc");
    // A start out of range is no error for Find. Both a negative one and one past the end give -1,
    // where Mid would throw.
    EXPECT_EQ(abc.Find('x', 10), -1);
    EXPECT_EQ(abc.Find('a', -1), -1);
    EXPECT_EQ(abc.Find('a', 1), 3);
    EXPECT_EQ(abc.Find('c', 6), -1);
    // An empty search text is found at the start position itself, up to and including the length
    // 6; from 7 on the answer is -1.
    EXPECT_EQ(abc.Find("", 1), 1);
    EXPECT_EQ(abc.Find("", 6), 6);
    EXPECT_EQ(abc.Find("", 7), -1);
    EXPECT_EQ(abc.Find("bc", 2), 4);
    EXPECT_EQ(abc.Find("abcabcx"), -1);
    EXPECT_EQ(CHmString().Find('a'), -1);
    EXPECT_EQ(CHmString().Find(""), 0);

    // Contains stops at the other's first NUL; StartsWith and EndsWith take all bytes.
    EXPECT_TRUE(abc.Contains(CHmString("ca\0zz", 5)));
    EXPECT_TRUE(abc.Contains(CHmString()));
    // All three bytes count here: the NUL meets the c of "abcabc", so there is no match, although
    // Contains would have looked for "ab" only.
    EXPECT_FALSE(abc.StartsWith(CHmString("ab\0", 3)));
    EXPECT_TRUE(abc.StartsWith(CHmString()));
    EXPECT_TRUE(abc.EndsWith("cabc"));
    EXPECT_FALSE(abc.EndsWith("xabcabc"));
}

TEST(HmString, ReplaceAndTrim)
{
    // The search goes on behind the inserted text. If it looked at the new "aa" again, it would
    // find matches without end.
    EXPECT_EQ(CHmString("aaa").ReplaceAll("a", "aa").str(), "aaaaaa");
    // An empty search text matches nothing and leaves the string as it is, although Find reports a
    // position for it.
    EXPECT_EQ(CHmString("aaa").ReplaceAll("", "x").str(), "aaa");
    EXPECT_EQ(CHmString("a-b-c").ReplaceAll("-", "").str(), "abc");
    // Matches are taken from left to right without overlap: "aba" at 0 is replaced and only "b"
    // remains.
    EXPECT_EQ(CHmString("abab").ReplaceAll("aba", "X").str(), "Xb");
    EXPECT_EQ(CHmString("x").ReplaceAll("x", "").str(), "");

    CHmString r("hello world");
    r.ReplaceIn(6, 5, "there");
    EXPECT_EQ(r.str(), "hello there");
    // The count is clipped to what is left: "hello there" has 11 bytes, so 6 of the 100 are
    // removed from position 5 on.
    r.ReplaceIn(5, 100, "!");
    EXPECT_EQ(r.str(), "hello!");
    // A start equal to the length with count 0 is allowed and appends.
    r.ReplaceIn(6, 0, "?");
    EXPECT_EQ(r.str(), "hello!?");

    // Trim removes spaces only. The tab at the end stays and shields the space in front of it.
    EXPECT_EQ(CHmString("  a b \t").Trim().str(), "a b \t");
    EXPECT_EQ(CHmString("   ").Trim().str(), "");
    EXPECT_EQ(CHmString("\ta ").Trim().str(), "\ta");
    EXPECT_EQ(CHmString().Trim().str(), "");
}

TEST(HmString, IntToHex)
{
    struct Case { unsigned v; int width; bool prefix; const char* want; };
    // The width is a minimum number of digits, filled up with zeros. The prefix does not count
    // towards it, and longer values are not cut: 0x123 with width 2 stays "123".
    const Case cases[] = {
        {255, 0, false, "FF"}, {255, 4, false, "00FF"}, {255, 4, true, "0x00FF"},
        {0x123, 2, false, "123"}, {0, 0, false, "0"}, {0xBE, 8, false, "000000BE"},
        {10, 0, true, "0xA"}, {0xFFFFFFFFu, 6, true, "0xFFFFFFFF"}, {0, 6, true, "0x000000"},
        {7, -3, false, "7"}, // a negative width is read as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHmString::IntToHex(c.v, c.width, c.prefix).str(), c.want) << c.v << " " << c.width;
}

TEST(HmString, ReadsIntegersAndFlags)
{
    struct Case { const char* text; int def; int want; };
    // Leading blanks and a sign are accepted, and reading stops at the first character that does
    // not fit, so "12 cm" gives 12. Only a lower-case 0x selects hex; "0X1F" is read as decimal 0
    // up to the X. Decimal values beyond the range stick to the int limits, while 0xFFFFFFFF keeps
    // its 32 bits and becomes -1.
    const Case ints[] = {
        {"0x1F", 7, 31}, {"0x", 7, 0}, {"0X1F", 7, 0}, {"-12abc", 7, -12}, {"", 7, 7}, {"abc", 7, 7},
        {"12 cm", 7, 12}, {"  +42", 7, 42}, {"-", 7, 7}, {"0xFFFFFFFF", 7, -1}, {"0xZZ", 7, 7},
        {"99999999999", 7, 2147483647}, {"-99999999999", 7, -2147483647 - 1},
    };
    for (const Case& c : ints)
        EXPECT_EQ(CHmString(c.text).ToIntDef(c.def), c.want) << c.text;

    EXPECT_EQ(CHmString("9000000000").ToInt64Def(-1), 9000000000LL);
    // Unlike ToIntDef, ToInt64Def has no hex form: it reads the 0 and stops at the x.
    EXPECT_EQ(CHmString("0x10").ToInt64Def(-1), 0);
    EXPECT_EQ(CHmString("").ToInt64Def(-1), -1);
    EXPECT_EQ(CHmString("x").ToInt64Def(-1), -1);

    struct BoolCase { const char* text; bool def; bool want; };
    // The text is read as a number and only values above zero are true, so "-1" is false. Words
    // such as "yes" or "true" are not numbers and give the default.
    const BoolCase flags[] = {
        {"0", true, false}, {"2", true, true}, {"yes", true, true}, {"-1", true, false},
        {"1", false, true}, {"", false, false}, {"true", false, false},
    };
    for (const BoolCase& c : flags)
        EXPECT_EQ(CHmString(c.text).ToBoolDef(c.def), c.want) << c.text;
}

TEST(HmString, SprintfAnyLengthAndOwnArgument)
{
    // printf takes its decimal sign from LC_NUMERIC. Under a locale with a decimal comma the first
    // result would be "5-x-1,50".
    LocaleGuard guard{QLocale(QLocale::English)};
    CHmString s;
    EXPECT_EQ(s.sprintf("%d-%s-%.2f", 5, "x", 1.5).str(), "5-x-1.50");
    EXPECT_EQ(s.sprintf("%s", "").str(), "");

    const std::string longText(5000, 'q');
    EXPECT_EQ(s.sprintf("<%s>", longText.c_str()).Length(), 5002);
    EXPECT_EQ(s.str(), "<" + longText + ">");

    // Formatting a string from its own bytes: the argument must not be
    // clobbered while the result is built.
    CHmString self(std::string(700, 'z'));
    // Both arguments point into the bytes of self, so these have to stay readable until the whole
    // result of 700 + 1 + 700 = 1401 bytes is made.
    self.sprintf("%s|%s", self.c_str(), self.c_str());
    EXPECT_EQ(self.str(), std::string(700, 'z') + "|" + std::string(700, 'z'));

    // %c with 0 puts a NUL into the text, which stays.
    EXPECT_EQ(s.sprintf("a%cb", 0).Length(), 3);
}

TEST(HmString, SprintfGivesUpOnAnErrorMoreRoomCannotCure)
{
    // A wide character without a form in the "C" locale fails every time.
    const std::string old = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    CHmString s("before");
    // The printf family reports such a failure with a negative value, and a larger buffer would
    // bring the same failure again. The outcome is the empty string; the earlier text "before" is
    // not kept.
    EXPECT_EQ(s.sprintf("x%lsy", L"\u00FF").str(), "");
    CHmStringA a("before");
    EXPECT_EQ(a.sprintf("x%lsy", L"\u00FF").str(), "");
    std::setlocale(LC_CTYPE, "C.UTF-8");
    CHmStringW w(L"before");
    // A narrow %s argument in a wide format is decoded by LC_CTYPE. FF cannot begin a UTF-8
    // character, so the formatting fails, whereas C3 BF below is ÿ.
    EXPECT_EQ(w.sprintf(L"x%sy", "\xFF").wstr(), L""); // not valid UTF-8
    EXPECT_EQ(w.sprintf(L"x%sy", "\xC3\xBF").wstr(), L"x\u00FFy");
    // Restored by hand: a failed EXPECT does not end the test, so this line is still reached.
    std::setlocale(LC_CTYPE, old.c_str());
}

TEST(HmString, HugeAndEmptyStrings)
{
    const std::string big(16 * 1024 * 1024 + 3, 'a');
    CHmString s(big);
    EXPECT_EQ(s.Length(), static_cast<int>(big.size()));
    EXPECT_EQ(s.Find('b'), -1);
    s[s.Length() - 1] = 'b';
    EXPECT_EQ(s.Find('b', 5), s.Length() - 1);
    EXPECT_EQ(s.Mid(s.Length()).Length(), 0);
    // The last byte is b by now, which leaves 16777218 times a. Each pair shrinks to one a, and
    // the b is added: 8388609 + 1 = 8388610.
    EXPECT_EQ(s.ReplaceAll("aa", "a").Length(), (s.Length() - 1) / 2 + 1);

    CHmString f;
    f.sprintf("%s", s.c_str());
    EXPECT_EQ(f, s);

    CHmString joined;
    joined.Reserve(3 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        joined += "x|";
    // The text ends with a separator, which opens no further field, so there are 1000000 fields
    // and not 1000001.
    EXPECT_EQ(joined.Split('|').size(), 1000000u);

    const CHmString e;
    EXPECT_EQ(e.Length(), 0);
    EXPECT_TRUE(e.Split('|').empty());
    EXPECT_TRUE(e.SplitCsvLine(',').empty());
    EXPECT_EQ(e.ExtractFileExt().str(), "");
    EXPECT_EQ(e.UpperCase().str(), "");
    EXPECT_EQ(e.RemoveDiacritics().str(), "");
    EXPECT_THROW(e.ToDouble(), std::invalid_argument);
}

TEST(HmString, CaseAndDiacritics)
{
    EXPECT_EQ(CHmString("\xC4\x8C\xC3\xA9\xC5\xA1\xC4\xBE").RemoveDiacritics().str(), "Cesl"); // Čéšľ
    // Unicode does not break these letters down into a base letter and a combining mark, so there
    // is no mark to remove and they stay as they are.
    const char* unchanged[] = {"\xC3\xB8", "\xC5\x82", "\xC3\x9F", "\xC3\xA6"};                // ø ł ß æ
    for (const char* u : unchanged)
        EXPECT_EQ(CHmString(u).RemoveDiacritics().str(), u);
    EXPECT_EQ(CHmString("\xC3\x89" "COLE").LowerCase().str(), "\xC3\xA9" "cole");
    // The conversion does not stop at the NUL: the B behind it becomes b as well.
    EXPECT_EQ(CHmString("a\0B", 3).LowerCase().str(), std::string("a\0b", 3));
}

TEST(HmString, PathParts)
{
    struct Case { const char* path; const char* folder; const char* title; const char* bare; const char* ext; };
    // Folder and title are divided behind the last slash. The extension starts at the last dot of
    // the whole path, even one in the folder, so "dir.x/file" gives ".x/file", while the title
    // without extension looks at the title alone and stays "file". A name that begins with its
    // only dot is all extension.
    const Case cases[] = {
        {"/home/u/plan.old.vep", "/home/u/", "plan.old.vep", "plan.old", ".vep"},
        {"dir.x/file", "dir.x/", "file", "file", ".x/file"},
        {"a/b.tar.gz", "a/", "b.tar.gz", "b.tar", ".gz"},
        {".hidden", "", ".hidden", "", ".hidden"},
        {"/a/.cfg", "/a/", ".cfg", "", ".cfg"},
        {"noext", "", "noext", "noext", ""},
        {"dir/", "dir/", "", "", ""},
        {"c:\\a\\b.txt", "", "c:\\a\\b.txt", "c:\\a\\b", ".txt"},
    };
    for (const Case& c : cases)
    {
        const CHmString p(c.path);
        EXPECT_EQ(p.ExtractFileFolder().str(), c.folder) << c.path;
        EXPECT_EQ(p.ExtractFileTitle().str(), c.title) << c.path;
        EXPECT_EQ(p.ExtractFileTitleWithoutExt().str(), c.bare) << c.path;
        EXPECT_EQ(p.ExtractFileExt().str(), c.ext) << c.path;
    }
    // A backslash is an ordinary character to the path methods, as the last row above shows.
    // FromWinPath has to turn it into a slash first.
    EXPECT_EQ(CHmString("c:\\a\\b.txt").FromWinPath().ExtractFileTitle().str(), "b.txt");
}

TEST(HmString, SplitCsvLine)
{
    // The line is a std::string rather than a pointer because one row carries a NUL, and the field
    // behind it must not appear in the result.
    struct Case { std::string line; char sep; std::vector<std::string> want; };
    // A tab separates as well as the given character. Blanks before a field are skipped, blanks
    // after it stay. A field that starts with a quote runs to the closing quote or the end of the
    // line, a doubled quote inside stands for one, and text between the closing quote and the next
    // separator is dropped. Quotes further inside a field are ordinary characters.
    const Case cases[] = {
        {"x, y ,,z", ',', {"x", "y ", "", "z"}},
        {"a\tb;c", ';', {"a", "b", "c"}},
        {"\"a,b\"", ',', {"a,b"}},
        {"\"c\"\"d\"", ',', {"c\"d"}},
        {"\"abc", ',', {"abc"}},
        {"\"a\"junk,b", ',', {"a", "b"}},
        {"", ',', {}},
        {"a,b,", ',', {"a", "b"}},
        {"a, ", ',', {"a", ""}},
        {"   ", ',', {""}},
        {",a", ',', {"", "a"}},
        {"\"\"xyz,b", ',', {"", "b"}},
        {"\"", ',', {""}},
        {"a\"b,c", ',', {"a\"b", "c"}},
        {std::string("a,b\0,c", 6), ',', {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(CHmString(c.line).SplitCsvLine(c.sep)), c.want) << c.line;
}

TEST(HmString, LocaleNumbers)
{
    {
        LocaleGuard guard{QLocale(QLocale::German, QLocale::Germany)};
        EXPECT_EQ(CHmString(3.5).str(), "3,5");
        EXPECT_EQ(CHmString(1234567.25).str(), "1234567,25"); // no group separators
        EXPECT_DOUBLE_EQ(CHmString("3,5").ToDouble(), 3.5);
        EXPECT_THROW(CHmString("3,5x").ToDouble(), std::invalid_argument);
        EXPECT_DOUBLE_EQ(CHmString("2,5\0junk", 8).ToDouble(), 2.5); // read up to the NUL
    }
    {
        LocaleGuard guard{QLocale(QLocale::English, QLocale::UnitedStates)};
        EXPECT_EQ(CHmString(3.5).str(), "3.5");
        EXPECT_EQ(CHmString(0.1).str(), "0.1"); // shortest text that reads back
        EXPECT_DOUBLE_EQ(CHmString(CHmString(1.0 / 3.0)).ToDouble(), 1.0 / 3.0);
        CHmString s;
        // The 3 counts significant digits, not decimals: three decimals would give 3.142.
        EXPECT_EQ(s.FromDoubleUsingLocale(3.14159, 3).str(), "3.14");
        EXPECT_THROW(CHmString("").ToDouble(), std::invalid_argument);
        EXPECT_THROW(CHmString("abc").ToDouble(), std::invalid_argument);
    }
}

TEST(HmString, KeptNumberTextsAreTheTextsMadeAfreshInEveryLocaleAndFollowALocaleChange)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Among the values are pairs and cases that plain comparison handles badly: 0.0 equals -0.0
    // although their texts may differ, and NaN is not equal even to itself. Both matter when a
    // text is looked up by its number.
    const double values[] = {0.0,      -0.0,   0.1,   3.5,  -2.25, 1.0 / 3.0,  1234567.25, 1e-12, 6.02e23, 1e300,
                             -123.456, 99.995, 0.005, 1e21, 2.0,   1e15 + 0.5, 100.0,      inf,   -inf,    nan};
    const int precisions[] = {-1, 0, 1, 2, 3, 6, 12};
    const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::Switzerland), QLocale(QLocale::Arabic, QLocale::Egypt), QLocale::c()};
    // Each pass meets every value twice in a row and, in the next locale,
    // the texts kept from the one before.
    for (int pass = 0; pass < 2; ++pass)
        for (const QLocale& loc : locales)
        {
            // The guard ends with each round, so the default locale goes back to the old one
            // before the next is set.
            LocaleGuard guard{loc};
            for (const double v : values)
                for (const int p : precisions)
                {
                    // The reference has to be made with the memo off; otherwise kept texts would
                    // be compared with themselves. The memo is then on for both calls below, so
                    // the second can be answered from what the first one kept, and it stays on
                    // when the test ends.
                    hm_strdetail::SetNumberTextMemoEnabled(false);
                    const std::string fresh = hm_strdetail::FromDoubleUsingLocale(v, p);
                    hm_strdetail::SetNumberTextMemoEnabled(true);
                    const std::string what =
                        loc.name().toStdString() + " " + std::to_string(v) + " " + std::to_string(p);
                    EXPECT_EQ(hm_strdetail::FromDoubleUsingLocale(v, p), fresh) << what;
                    EXPECT_EQ(hm_strdetail::FromDoubleUsingLocale(v, p), fresh) << what;
                }
        }
}
