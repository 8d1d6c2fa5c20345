/*
 * Writes trace lines into a log file in a temporary test folder, then reads the file back and
 * checks its stamps, formatting and rotation. CHmLogFile holds one log for the whole process, so
 * the fixture closes it before and after each test. Most formatting checks go through
 * TracedMessage, which opens the log, runs one action, closes the log and strips the stamp. The
 * last tests cover writing from two threads and a test host that goes away while the log is open.
 */
#include "foundation/TraceLog.h"
#include "support/TestHost.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Some formats here are deliberately not what printf accepts.
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#pragma GCC diagnostic ignored "-Wformat-zero-length"

namespace
{
// Matches 26 characters: 23 of date and time, then the separator " | ".
const std::regex kStamp(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \| )");

// getline drops the line ends, and a newline at the very end adds no empty entry, so the size
// equals the number of written lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class TraceLogTest : public testing::Test
{
protected:
    // An open log ignores a new path, so one left open by an earlier test would catch this test's
    // lines.
    void SetUp() override { CHmLogFile::CloseLogFile(); }
    void TearDown() override { CHmLogFile::CloseLogFile(); }

    CHmString LogPath() const { return m_host.DataPath("veerrlog.txt"); }
    std::string LogText() const { return CHmTestHost::ReadFile(LogPath()); }

    // The message part of the one line that the action traced.
    template <typename Action>
    std::string TracedMessage(Action action)
    {
        // Closing first makes SetLogFile start a new file. The previous content moves to the old
        // log, so the text read below comes from this action alone.
        CHmLogFile::CloseLogFile();
        CHmLogFile::SetLogFile(LogPath());
        action();
        CHmLogFile::CloseLogFile();
        const std::string text = LogText();
        std::smatch m;
        // A missing stamp is returned as a marked text instead of failing here, so the caller's
        // comparison fails and shows what was written.
        if (!std::regex_search(text, m, kStamp))
            return "<no timestamp> " + text;
        return text.substr(static_cast<size_t>(m.length(0)));
    }

    CHmTestHost m_host;
};
} // namespace

TEST_F(TraceLogTest, NothingIsWrittenBeforeTheLogIsOpened)
{
    EXPECT_FALSE(CHmLogFile::IsLogged());
    HmTrace("lost %d\n", 1);
    EXPECT_FALSE(m_host.FileExists(LogPath()));
}

TEST_F(TraceLogTest, EachStartKeepsThePreviousRunAsOldLog)
{
    CHmLogFile::SetLogFile(LogPath());
    ASSERT_TRUE(CHmLogFile::IsLogged());
    EXPECT_EQ(CHmLogFile::GetLogFile(), LogPath());
    HmTrace("first run\n");
    CHmLogFile::SetLogFile(m_host.DataPath("other.txt")); // already open: ignored
    EXPECT_EQ(CHmLogFile::GetLogFile(), LogPath());
    CHmLogFile::CloseLogFile();
    EXPECT_FALSE(CHmLogFile::IsLogged());
    EXPECT_EQ(CHmLogFile::GetLogFile(), LogPath()); // still known after closing

    CHmLogFile::SetLogFile(LogPath());
    HmTrace("second run\n");
    CHmLogFile::CloseLogFile();
    CHmLogFile::SetLogFile(LogPath());
    HmTrace("third run\n");
    CHmLogFile::CloseLogFile();

    // After three runs the log holds the third and the old log the second; the first is gone.
    EXPECT_EQ(LogText().find("second"), std::string::npos);
    EXPECT_NE(LogText().find("third run\n"), std::string::npos);
    const std::string old = CHmTestHost::ReadFile(m_host.DataPath("veerrlog.old.txt"));
    EXPECT_NE(old.find("second run\n"), std::string::npos);
    EXPECT_EQ(old.find("first"), std::string::npos); // exactly one previous run is kept
    EXPECT_FALSE(m_host.FileExists(m_host.DataPath("other.txt")));
}

TEST_F(TraceLogTest, ALogThatCannotBeOpenedLeavesTracingOff)
{
    // Keeps anything the failed open prints to stderr out of the test output; the captured text is
    // not checked.
    testing::internal::CaptureStderr();
    CHmLogFile::SetLogFile(m_host.DataPath("no/such/folder/veerrlog.txt"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(CHmLogFile::IsLogged());
    // Passes if the call returns: tracing without an open log must be harmless.
    HmTrace("nowhere %s\n", "to go");
}

TEST_F(TraceLogTest, LinesStartWithATimestampAndContinueWithout)
{
    CHmLogFile::SetLogFile(LogPath());
    HmTrace("Init - after creating toolbars\n");
    HmTrace("two\nlines\n");
    CHmLogFile::CloseLogFile();
    const std::vector<std::string> lines = Lines(LogText());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::regex_search(lines[0], kStamp)) << lines[0];
    // Position 23 is just past the milliseconds (10 for the date, 1 space, 12 for the time).
    EXPECT_EQ(lines[0].substr(23), " | Init - after creating toolbars");
    EXPECT_TRUE(std::regex_search(lines[1], kStamp));
    // The stamp belongs to the call, not to the line, so the second line of one message starts
    // bare.
    EXPECT_EQ(lines[2], "lines");
}

TEST_F(TraceLogTest, ConversionsTakeTheirOwnValues)
{
    const long big = 1234567890123L;
    int count = -7;
    // Volatile, so that the compiler cannot see the null that the trace must
    // survive and warn about the format.
    const char* volatile none = nullptr;
    // The braces evaluate the TracedMessage calls in the order written, each with its own log
    // file, before the loop compares anything. Several cases end with a further conversion on
    // purpose: it prints the wrong value if an earlier one took too many or too few arguments. In
    // "[%*d] [%.*s] %s" each star consumes one int, the 5 and the 2.
    const struct
    {
        std::string actual;
        std::string expected;
    } cases[] = {
        {TracedMessage([] { HmTrace("100%% done\n"); }), "100% done\n"},
        {TracedMessage([] { HmTrace("%d|%5.2f|%-4s|%x|%c|%u\n", -3, 2.5, "ab", 255, 'Q', 7u); }),
         "-3| 2.50|ab  |ff|Q|7\n"},
        // A length modifier does not shift the values of the conversions after it.
        {TracedMessage([&] { HmTrace("%ld then %s\n", big, "next"); }), "1234567890123 then next\n"},
        {TracedMessage([] { HmTrace("%lld %zu %hd\n", -5LL, static_cast<size_t>(9), static_cast<short>(4)); }),
         "-5 9 4\n"},
        {TracedMessage([] { HmTrace("[%*d] [%.*s] %s\n", 5, 42, 2, "abcdef", "end"); }), "[   42] [ab] end\n"},
        {TracedMessage([&] { HmTrace("%s!\n", none); }), "(null)!\n"},
        // An unknown letter writes nothing and takes nothing.
        {TracedMessage([] { HmTrace("a%yb%d\n", 7); }), "ab7\n"},
        // A conversion cut off by the end ends the message.
        {TracedMessage([] { HmTrace("tail %"); }), "tail "},
        {TracedMessage([] { HmTrace("tail %-5"); }), "tail "},
        // "%n" never stores: it writes the count of the message so far.
        {TracedMessage([&] { HmTrace("abc%n|%d\n", &count, 8); }), "abc3|8\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // "%n" consumed the pointer, so "%d" still printed 8, but nothing was stored through it.
    EXPECT_EQ(count, -7);
}

TEST_F(TraceLogTest, OverlongFormatIsReplacedByANotice)
{
    // The limit applies to the format string: 1020 characters pass unchanged, while 1021 are
    // replaced as a whole, not cut.
    const std::string limit(1020, 'a');
    EXPECT_EQ(TracedMessage([&] { HmTrace(limit.c_str()); }), limit);
    const std::string tooLong(1021, 'a');
    EXPECT_EQ(TracedMessage([&] { HmTrace(tooLong.c_str()); }), " ---debug message too long--- \n");
}

TEST_F(TraceLogTest, VersionBanners)
{
    const std::string app = TracedMessage([] { CHmLogFile::TraceAppVersion(); });
    // The version is spelled out here, so this line has to change together with the application's
    // version.
    EXPECT_EQ(app, "Vellomar 11.2.0.800, built for " + QSysInfo::buildCpuArchitecture().toStdString() + "\n");

    const std::string os = TracedMessage([] { CHmLogFile::TraceWindowsVersion(); });
    EXPECT_TRUE(std::regex_match(os, std::regex("Running on .+ .+, CPU: .+\n"))) << os;
    EXPECT_NE(os.find(", CPU: " + QSysInfo::currentCpuArchitecture().toStdString() + "\n"), std::string::npos);
}

// Lines from two threads never run into each other.
TEST_F(TraceLogTest, MessagesOfTwoThreadsStayWhole)
{
    // Opened before the threads start and closed after both are joined, so the test exercises
    // concurrent writing only, not opening or closing.
    CHmLogFile::SetLogFile(LogPath());
    auto worker = [](int id) {
        for (int i = 0; i < 300; ++i)
            HmTrace("thread %d message %d %s\n", id, i, "payload payload payload");
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    CHmLogFile::CloseLogFile();
    const std::vector<std::string> lines = Lines(LogText());
    ASSERT_EQ(lines.size(), 600u);
    // Anchored at both ends, so a line with a piece of another message in it, or without its
    // stamp, fails. The count of 2 * 300 lines catches lost ones.
    const std::regex whole(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \| thread [12] message \d+ payload payload payload$)");
    for (const std::string& line : lines)
        ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

// Tests that forget to close the log must not leave the next test without one.
TEST(TraceLogWithTestHost, AHostClosesTheLogOfItsOwnTree)
{
    {
        // The inner scope destroys the host while its log is still open; that destruction is what
        // must close it.
        CHmTestHost first;
        CHmLogFile::SetLogFile(first.DataPath("veerrlog.txt"));
        ASSERT_TRUE(CHmLogFile::IsLogged());
    }
    EXPECT_FALSE(CHmLogFile::IsLogged());
    CHmTestHost second;
    CHmLogFile::SetLogFile(second.DataPath("veerrlog.txt"));
    HmTrace("second host\n");
    // Had the first log stayed open, this SetLogFile would have been ignored and the old path
    // reported.
    EXPECT_EQ(CHmLogFile::GetLogFile(), second.DataPath("veerrlog.txt"));
    CHmLogFile::CloseLogFile();
    EXPECT_NE(CHmTestHost::ReadFile(second.DataPath("veerrlog.txt")).find("second host"), std::string::npos);
}
