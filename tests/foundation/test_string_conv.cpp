// UTF-8 <-> UTF-32: strict decoding, the result cut at the first fault, and
// one debug message per failed conversion.

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QtGlobal>

#include "foundation/hmString.h"

namespace
{

// The collector is global because a Qt message handler is a plain function without a user pointer.
// Tests clear it before each step whose messages they count.
std::vector<QString> g_messages;

// While this handler is installed it replaces the default one, so messages of other levels are
// dropped without being printed.
void Collect(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtDebugMsg)
        g_messages.push_back(msg);
}

class HmStringConv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_messages.clear();
        m_old = qInstallMessageHandler(Collect);
    }
    // The handler is process-wide; without this, later tests would keep writing into g_messages.
    void TearDown() override { qInstallMessageHandler(m_old); }

    QtMessageHandler m_old = nullptr;
};

const QString kDecodeFailed = QStringLiteral("HM_StringToUnicode conversion failed with exception");
const QString kEncodeFailed = QStringLiteral("HM_StringToUTF8 conversion failed with exception");

} // namespace

TEST_F(HmStringConv, DecodingStopsAtTheFirstFault)
{
    // A wanted text is the valid prefix: "A\xC3\x28" gives "A", since 0x28 cannot continue 0xC3.
    // The explicit length 4 is needed to carry a NUL inside the bytes, and "A\xC0\xAF" is split
    // from "B" because B would be read as another hex digit.
    struct Case { std::string bytes; std::wstring want; bool fault; };
    const Case cases[] = {
        {"", L"", false},
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", L"A\u00E9\u20AC\U0001F642", false},
        {"\xF4\x8F\xBF\xBF", L"\U0010FFFF", false},
        {std::string("ab\0\xFF", 4), L"ab", false},      // read up to the first NUL
        {"\xC1\xA9", L"", true},                          // overlong 'i'
        {"A\xC0\xAF" "B", L"A", true},                    // overlong '/'
        {"x\xE0\x80\xAF", L"x", true},                    // three-byte overlong
        {"\xF0\x8F\xBF\xBF", L"", true},                  // four-byte overlong
        {"ok\xED\xA0\x80", L"ok", true},                  // a surrogate
        {"\xF4\x90\x80\x80", L"", true},                  // above U+10FFFF
        {"A\x80", L"A", true},                            // lone continuation byte
        {"A\xF8\x88\x80\x80\x80", L"A", true},            // five-byte lead
        {"A\xC3\x28", L"A", true},                        // bad continuation
        {"\xE2\x82", L"", true},                          // ends inside a sequence
    };
    for (const Case& c : cases)
    {
        g_messages.clear();
        EXPECT_EQ(HM_StringFromUTF8(CHmString(c.bytes)).wstr(), c.want) << c.bytes;
        EXPECT_EQ(HM_StringToUnicode(CHmStringA(c.bytes), 1250).wstr(), c.want) << c.bytes;
        // Both functions decode the same bytes, so a faulty case leaves two messages and a good
        // one none.
        const std::vector<QString> expected = c.fault ? std::vector<QString>{kDecodeFailed, kDecodeFailed}
                                                      : std::vector<QString>{};
        EXPECT_EQ(g_messages, expected) << c.bytes;
    }
}

TEST_F(HmStringConv, EncodingStopsAtTheFirstFault)
{
    struct Case { std::wstring cps; std::string want; bool fault; };
    // The values 0x110000 and 0xD800 are built by cast, as no literal can spell them; the former
    // needs a 32-bit wchar_t.
    const Case cases[] = {
        {L"", "", false},
        {L"A\u00E9\u20AC\U0001F642", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", false},
        {std::wstring(L"a\0b", 3), "a", false},
        {std::wstring{L'A', static_cast<wchar_t>(0xD800), L'B'}, "A", true},
        {std::wstring{L'A', static_cast<wchar_t>(0x110000)}, "A", true},
        {std::wstring{L'A', static_cast<wchar_t>(-1)}, "A", true},
    };
    for (const Case& c : cases)
    {
        g_messages.clear();
        EXPECT_EQ(HM_StringToUTF8(CHmStringW(c.cps)).str(), c.want);
        EXPECT_EQ(CHmStringW(c.cps).str(), c.want);
        EXPECT_EQ(g_messages.size(), c.fault ? 2u : 0u);
        // EXPECT does not stop the test, so front() needs its own guard against an empty list.
        if (c.fault && !g_messages.empty())
        {
            EXPECT_EQ(g_messages.front(), kEncodeFailed);
        }
    }
}

TEST_F(HmStringConv, EightBitToUtf8ByCodePage)
{
    const CHmStringA bad("A\xC3\x28");
    EXPECT_EQ(HM_StringToUTF8(bad, 1250).str(), "A");
    EXPECT_EQ(g_messages, std::vector<QString>{kDecodeFailed});
    g_messages.clear();
    // With 65001 the bytes pass through unchecked: the bad sequence stays, and the NUL in "x\0y"
    // still counts, giving length 3. With 1250 the same bad bytes are decoded and cut after "A".
    EXPECT_EQ(HM_StringToUTF8(bad, 65001).str(), "A\xC3\x28");
    EXPECT_EQ(HM_StringToUTF8(CHmStringA("x\0y", 3), 65001).Length(), 3);
    const CHmStringA good("Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(HM_StringToUTF8(good, 1252).str(), good.str());
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(HmStringConv, RoundTripOfEveryScalarValue)
{
    // Starts at 1 because a NUL would end the text, and skips the 2048 surrogates, which leaves
    // 1,112,063 characters. The loop ends only because wchar_t can hold 0x110000.
    std::wstring all;
    for (wchar_t c = 1; c <= 0x10FFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            all.push_back(c);
    const CHmString utf8 = HM_StringToUTF8(CHmStringW(all));
    EXPECT_EQ(HM_StringFromUTF8(utf8).wstr(), all);
    EXPECT_TRUE(g_messages.empty());
}
