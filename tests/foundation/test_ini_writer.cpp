// The writers of the sectioned text format: exact bytes, round trips through
// the reader, the clipboard string, write failures and safe replacement.

#include "test_ini_support.h"

#include "foundation/Utils.h"

#include <csignal>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <random>
#include <cstring>

namespace {

using namespace vellomar_ini_test;

TEST_F(IniTest, NewFileWithoutSectionsIsTheMarkAndOneLineFeed)
{
    {
        CHmIniWriter writer(Path("empty.ini"));
        ASSERT_TRUE(writer.IsOpened());
    }
    EXPECT_EQ(ReadFile(Path("empty.ini")), "\xEF\xBB\xBF\n");
}

TEST_F(IniTest, WriterProducesTheExactLayout)
{
    {
        CHmIniWriter writer(Path("two.ini"));
        writer.StartSection(CHmString("Room"));
        writer.WriteInteger("Neg", -42);
        writer.WriteInteger64("Big", LLONG_MIN);
        writer.WriteBool("On", true);
        writer.WriteBool("Off", false);
        writer.StartSection(CHmString("Floor"));
        writer.WriteDouble("Height", 2.5);
        writer.WriteString("Empty", CHmString());
        writer.WriteString("Name", CHmString("Küche = [x]"));
        EXPECT_TRUE(writer.Close());
    }
    EXPECT_EQ(ReadFile(Path("two.ini")),
              "\xEF\xBB\xBF\n[Room]\nNeg=-42\nBig=-9223372036854775808\nOn=1\nOff=0\n"
              "\n[Floor]\nHeight=2.5\nEmpty=\nName=Küche = [x]\n");
}

// Short keys and values are copied in whole 16-byte pieces, which may read
// past their ends: every length up to past the longest such piece, values
// of every capacity, keys that end right before memory that may not be read,
// and blocks filled to their ends must still give exactly the lines.
TEST_F(IniTest, KeysAndValuesOfEveryShortLengthAreWrittenExactly)
{
    const long page = sysconf(_SC_PAGESIZE);
    char* pages = static_cast<char*>(mmap(nullptr, (size_t)page * 2, PROT_READ | PROT_WRITE,
                                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(pages + page, (size_t)page, PROT_NONE), 0);
    std::string expected = "\xEF\xBB\xBF\n[Lines]\n";
    {
        CHmIniWriter writer(Path("lengths.ini"));
        writer.StartSection(CHmString("Lines"));
        unsigned char next = 0;
        auto text = [&](size_t length) {
            std::string t;
            for (size_t i = 0; i < length; ++i, ++next)
                t += (char)('!' + next % 90);  // printable, never "=" at a fixed place
            return t;
        };
        // Enough rounds to fill several blocks, so that lines meet block ends
        // at many offsets.
        for (int round = 0; round < 12; ++round)
            for (size_t keyLength = 1; keyLength <= 20; keyLength += round % 2 ? 3 : 1)
                for (size_t valueLength = 0; valueLength <= 80; ++valueLength)
                {
                    const std::string keyText = text(keyLength);
                    char* key = pages + page - (long)keyLength - 1;  // its NUL is the page's last byte
                    memcpy(key, keyText.c_str(), keyLength + 1);
                    std::string valueText = text(valueLength);
                    CHmString value(valueText);
                    if (valueLength % 3 == 1)
                        value.Reserve((int)valueLength + 7);
                    ASSERT_TRUE(writer.WriteString(key, value));
                    expected += keyText + "=" + valueText + "\n";
                }
        EXPECT_TRUE(writer.Close());
    }
    munmap(pages, (size_t)page * 2);
    ASSERT_GT(expected.size(), (size_t)2 << 18);
    EXPECT_EQ(ReadFile(Path("lengths.ini")), expected);
}

// Writes one fixed set of sections through any writer.
void WriteSample(CHmIniWriter& writer)
{
    writer.StartSection(CHmString("Room"));
    writer.WriteInteger("FileVersion", 1110);
    writer.WriteInteger("Min", INT_MIN);
    writer.WriteInteger64("Size", 1LL << 40);
    writer.WriteDouble("Scale", 0.1);
    writer.WriteDouble("Third", 1.0 / 3.0);
    writer.WriteBool("Flag", true);
    writer.StartSection(CHmString("Part"));
    writer.WriteString("Caption", CHmString("Čeština 😀 a=b"));
    writer.WriteString("Field", CHmString("1|2||0x00FFAA|"));
    writer.WriteString("Lead", CHmString("[not a header"));
    writer.StartSection(CHmString("Empty"));
}

TEST_F(IniTest, WrittenFileReadsBackTheSameValues)
{
    {
        CHmIniWriter writer(Path("round.vep"));
        WriteSample(writer);
    }
    CHmIniFileReader reader(Path("round.vep"), 0);
    const auto events = Walk(reader);
    EXPECT_EQ(events, (std::vector<std::string>{"[Room]", "FileVersion=1110", "Min=-2147483648",
                                                "Size=1099511627776", "Scale=0.1", "Third=0.333333", "Flag=1",
                                                "[Part]", "Caption=Čeština 😀 a=b", "Field=1|2||0x00FFAA|",
                                                "Lead=[not a header", "[Empty]"}));
    // The numbers come back through the reader's own conversions.
    EXPECT_EQ(CHmIniFileReader::ToInt(CHmString("-2147483648"), 0), INT_MIN);
    EXPECT_DOUBLE_EQ(CHmIniFileReader::ToDouble(CHmString("0.1"), 0), 0.1);
}

TEST_F(IniTest, StringWriterWritesTheSameLinesAsTheFileWriter)
{
    {
        CHmIniWriter writer(Path("same.ini"));
        WriteSample(writer);
    }
    CHmStringWriter text;
    EXPECT_TRUE(text.IsOpened());
    WriteSample(text);
    const std::string file = ReadFile(Path("same.ini"));
    const std::string clip = text.GetString().str();
    // File: mark and empty line, then the sections. Clipboard: its header and
    // an empty line, then the same sections.
    EXPECT_EQ(clip, "[Vellomar Clipboard]\n\n" + file.substr(4));

    CHmStringReader reader(text.GetString());
    auto events = Walk(reader);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "[Vellomar Clipboard]");
    events.erase(events.begin());
    CHmIniFileReader fileReader(Path("same.ini"), 0);
    EXPECT_EQ(events, Walk(fileReader));
}

TEST_F(IniTest, MakeRelativePathStoresPathsBelowTheFolder)
{
    CHmIniWriter writer(Path("doc.vep"));
    CHmString inside = Path("tex/oak.jpg");
    CHmString outside("/opt/elsewhere/oak.jpg");
    CHmString empty;
    CHmString url("https://example.invalid/a.png");
    EXPECT_EQ(writer.MakeRelativePath(inside), CHmString("tex/oak.jpg"));
    EXPECT_EQ(writer.MakeRelativePath(outside), outside);
    EXPECT_TRUE(writer.MakeRelativePath(empty).IsEmpty());
    EXPECT_EQ(writer.MakeRelativePath(url), url);

    // Clipboard text has no folder: paths stay absolute.
    CHmStringWriter clip;
    EXPECT_EQ(clip.MakeRelativePath(inside), inside);
}

class RelativeTransformer : public RecordingClient
{
public:
    bool OnPathTransformToRelative(CHmString& out, CHmString& path, const CHmString& folder) override
    {
        m_sFolderSeen = folder;
        out = CHmString("copied/") + path.ExtractFileTitle();
        return true;
    }
    CHmString m_sFolderSeen;
};

TEST_F(IniTest, WriterPathTransformerAnswersFirst)
{
    WriteBytes("lib/user.vel", "");
    CHmIniWriter writer(Path("lib/user.vel"));
    RelativeTransformer transformer;
    writer.SetPathTransformer(&transformer);
    CHmString path("/somewhere/chair.veo");
    EXPECT_EQ(writer.MakeRelativePath(path), CHmString("copied/chair.veo"));
    EXPECT_EQ(transformer.m_sFolderSeen, Path("lib/"));
}

TEST_F(IniTest, FullDeviceIsReportedAsFailure)
{
    // Small outputs sit in the writer's block until the close, which must
    // report what the device refused; outputs of several blocks fail while
    // writing.
    if (!HmFullDeviceWritable())
        GTEST_SKIP() << "/dev/full is missing or not writable for this user";
    const int lineLength = (int)sizeof "Key=value\n" - 1;
    for (int keys : {1, (int)(3 * CHmIniWriter::kFileBlockSize / lineLength)})
    {
        CHmIniWriter writer(CHmString("/dev/full"));
        ASSERT_TRUE(writer.IsOpened());
        writer.StartSection(CHmString("Room"));
        bool allWritten = true;
        for (int i = 0; i < keys; ++i)
            allWritten = writer.WriteString("Key", CHmString("value")) && allWritten;
        EXPECT_EQ(allWritten, keys == 1);
        EXPECT_EQ(writer.Finalize(), keys == 1);
        EXPECT_FALSE(writer.Close()) << keys << " keys";
        EXPECT_TRUE(writer.HasFailed());
    }

    // The static line writers report the device as well.
    FILE* full = fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_FALSE(CHmIniWriter::FileWriteString(full, "K", CHmString("v")));
    EXPECT_FALSE(CHmIniWriter::FileWriteInteger(full, "K", 1));
    EXPECT_FALSE(CHmIniWriter::FileWriteInteger64(full, "K", 1));
    EXPECT_FALSE(CHmIniWriter::FileWriteDouble(full, "K", 1.5));
    fclose(full);
    EXPECT_FALSE(CHmIniWriter::FileWriteString(nullptr, "K", CHmString("v")));
}

// A document of every line form with lengths from none to past a block's
// slack and past a whole block, several blocks long, so that lines, long
// keys, long section names and long values meet block ends everywhere.
// Returns the text the line forms give, built here without the writer.
std::string WriteVariedDocument(CHmIniWriter& writer, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&](size_t below) { return (size_t)(random() % below); };
    auto text = [&](size_t length) {
        std::string t(length, ' ');
        for (char& c : t)
            c = (char)('0' + pick(75));  // never a line end; "=" and "[" now and then
        return t;
    };
    auto length = [&] {
        switch (pick(20))
        {
        case 0: return pick(CHmIniWriter::kFileBlockSize + 5000);
        case 1: case 2: return 3900 + pick(400);  // around the block's slack
        case 3: case 4: return pick(400);
        default: return pick(70);
        }
    };
    std::string expected = "\xEF\xBB\xBF\n";
    std::vector<std::string> keys;  // the writer takes keys as C strings
    for (int section = 0; expected.size() < 3 * CHmIniWriter::kFileBlockSize + 12345; ++section)
    {
        const std::string name = pick(30) == 0 ? text(4000 + pick(300)) : "Part" + std::to_string(section);
        EXPECT_TRUE(writer.StartSection(CHmString(name)));
        expected += (section ? "\n[" : "[") + name + "]\n";
        for (size_t line = 0, lines = pick(25); line < lines; ++line)
        {
            keys.push_back(pick(40) == 0 ? "Key" + text(60 + pick(60)) : "K" + std::to_string(pick(1000)));
            const char* key = keys.back().c_str();
            std::string value;
            switch (pick(6))
            {
            case 0:
            {
                const int number = static_cast<int>(static_cast<int64_t>(static_cast<int32_t>(random())) -
                                                     static_cast<int32_t>(random() >> 1));
                EXPECT_TRUE(writer.WriteInteger(key, number));
                value = std::to_string(number);
                break;
            }
            case 1:
            {
                const long long number = (long long)((uint64_t)random() << 32 | random());
                EXPECT_TRUE(writer.WriteInteger64(key, number));
                value = std::to_string(number);
                break;
            }
            case 2:
            {
                const double number = ((double)random() - 2e9) / (double)(1 + pick(100000));
                EXPECT_TRUE(writer.WriteDouble(key, number));
                value = DblSave(number).str();
                break;
            }
            case 3:
            {
                const bool on = pick(2) == 1;
                EXPECT_TRUE(writer.WriteBool(key, on));
                value = on ? "1" : "0";
                break;
            }
            default:
                value = text(length());
                EXPECT_TRUE(writer.WriteString(key, CHmString(value)));
                break;
            }
            expected += keys.back() + "=" + value + "\n";
        }
    }
    return expected;
}

// A writer of the file's text into memory, block by block, as the archive
// writer takes it.
class TextSink : public CHmIniWriter
{
public:
    explicit TextSink(const CHmString& path) : CHmIniWriter(path, SToSink{}) {}
    std::string Take()
    {
        EXPECT_TRUE(FlushBlock());
        return m_Text;
    }

protected:
    bool WriteOut(const char* data, size_t length) override
    {
        m_Text.append(data, length);
        return true;
    }

private:
    std::string m_Text;
};

// The policy of writing blocks on a second thread, put back afterwards.
struct ScopedWriteBehind
{
    explicit ScopedWriteBehind(CHmIniWriter::EWriteBehind policy) : m_Old(CHmIniWriter::GetWriteBehind())
    {
        CHmIniWriter::SetWriteBehind(policy);
    }
    ~ScopedWriteBehind() { CHmIniWriter::SetWriteBehind(m_Old); }
    CHmIniWriter::EWriteBehind m_Old;
};

TEST_F(IniTest, AVariedDocumentIsWrittenByteForByteOnOneThreadOrTwoAndToASink)
{
    for (auto policy : {CHmIniWriter::EWriteBehind::eNever, CHmIniWriter::EWriteBehind::eAlways,
                        CHmIniWriter::EWriteBehind::eWhenCoreFree})
    {
        ScopedWriteBehind scoped(policy);
        std::string expected;
        {
            CHmIniWriter writer(Path("varied.vep"));
            expected = WriteVariedDocument(writer, 7);
            EXPECT_TRUE(writer.Finalize());
            EXPECT_TRUE(writer.Close());
        }
        ASSERT_GT(expected.size(), 3 * CHmIniWriter::kFileBlockSize);
        EXPECT_TRUE(ReadFile(Path("varied.vep")) == expected) << "policy " << (int)policy;
        // The space taken ahead while writing is given back.
        struct stat st;
        ASSERT_EQ(stat(Path("varied.vep").c_str(), &st), 0);
        EXPECT_LT((uint64_t)st.st_blocks * 512, expected.size() + (1 << 20));
    }

    // The clipboard writer gathers the same lines in one string without blocks.
    TextSink sink(Path("varied.vep"));
    const std::string expected = WriteVariedDocument(sink, 8);
    EXPECT_TRUE(sink.Take() == expected);
    CHmStringWriter clip;
    WriteVariedDocument(clip, 8);
    EXPECT_TRUE(clip.GetText().str() == "[Vellomar Clipboard]\n\n" + expected.substr(4));
}

TEST_F(IniTest, AFailedWriteOnTheSecondThreadFailsTheSaveAndKeepsTheEarlierFile)
{
    const std::string original = "\xEF\xBB\xBF\n[Room]\nFileVersion=1110\n";
    const CHmString path = WriteBytes("large.vep", original);
    ScopedWriteBehind scoped(CHmIniWriter::EWriteBehind::eAlways);
    // The disk fills up after two blocks: a file size limit makes the writes fail.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 2 * CHmIniWriter::kFileBlockSize + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed;
    bool failed;
    {
        CHmIniWriter writer(path);
        ASSERT_TRUE(writer.IsOpened());
        WriteVariedDocument(writer, 9);
        closed = writer.Close();
        failed = writer.HasFailed();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("").str()), {}), 1) << "a temporary file is left";
}

TEST_F(IniTest, FailedSaveLeavesTheEarlierFileUntouched)
{
    const std::string original = "\xEF\xBB\xBF\n[Room]\nFileVersion=1110\n";
    const CHmString path = WriteBytes("project.vep", original);
    chmod(path.c_str(), 0640);

    // The disk fills up half-way: a file size limit makes the writes fail.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed;
    {
        CHmIniWriter writer(path);
        ASSERT_TRUE(writer.IsOpened());
        writer.StartSection(CHmString("Room"));
        for (int i = 0; i < 2000; ++i)
            writer.WriteString("Key", CHmString("some longer value to fill the disk"));
        closed = writer.Close();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadFile(path), original);

    // A save that succeeds replaces the content, keeps the permission bits
    // and leaves no temporary file behind.
    {
        CHmIniWriter writer(path);
        writer.StartSection(CHmString("Room"));
        writer.WriteInteger("FileVersion", 1200);
        EXPECT_TRUE(writer.Close());
        EXPECT_FALSE(writer.Close()); // already closed
    }
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF\n[Room]\nFileVersion=1200\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(m_sFolder))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST_F(IniTest, WriterOnAnUnwritablePathWritesNothing)
{
    CHmIniWriter writer(Path("missing-folder/x.ini"));
    EXPECT_FALSE(writer.IsOpened());
    EXPECT_FALSE(writer.StartSection(CHmString("S")));
    EXPECT_FALSE(writer.WriteInteger("A", 1));
    EXPECT_FALSE(writer.WriteBool("B", true));
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(std::filesystem::exists(m_sFolder + "missing-folder"));
}

} // namespace

TEST_F(IniTest, AFileNameOfUpTo255BytesIsSavedAndReplacedWhole)
{
    // The temporary file beside the target takes a shortened name: the
    // target's own name plus a suffix would pass the 255-byte limit.
    const char* const stems[] = {"a", "\xC3\xA4"};  // one byte and two bytes a character
    for (const char* stem : stems)
        for (size_t length : {245u, 250u, 255u})
        {
            std::string name;
            while (name.size() + std::strlen(stem) <= length - 4)
                name += stem;
            name += ".vep";
            for (int round = 0; round < 2; ++round)
            {
                CHmIniWriter writer(Path(name.c_str()));
                ASSERT_TRUE(writer.IsOpened()) << name.size() << " bytes";
                writer.StartSection("S");
                writer.WriteInteger("Round", round);
                EXPECT_TRUE(writer.Finalize()) << name.size() << " bytes";
            }
            EXPECT_NE(ReadFile(Path(name.c_str())).find("Round=1"), std::string::npos);
        }
}

// Only the names the program's writers make are taken for theirs: what the
// start-up removal may take away after a killed run.
TEST(LeftoverNames, OnlyTheNamesTheProgramMakesTellAnOwner)
{
    struct SCase
    {
        const char* name;
        long file;    // as a writer's temporary file
        long folder;  // as a process folder
    } const cases[] = {
        {"flat.vep.~4711.tmp", 4711, 0},
        {"a.~b.vep.~12.tmp", 12, 0},
        {"flat.vep.~copy4711-3-67a1f0", 4711, 0},
        {"flat.vep.~copy4711-3-", 0, 0},
        {"flat.vep.~copy4711-x-67a1f0", 0, 0},
        {"flat.vep.~4711.tmp.bak", 0, 0},
        {"flat.vep.~-4711.tmp", 0, 0},
        {".~4711.tmp", 0, 0},
        {"flat.vep~4711.tmp", 0, 0},
        {"Kitchens.vel.~4711", 0, 4711},
        {"Kitchens.vel.~4711_523", 0, 4711},
        {"Kitchens.vel.~4711_", 0, 0},
        {"Kitchens.vel.~4711x", 0, 0},
        {"Kitchens.vel", 0, 0},
        {".~4711", 0, 0},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(HM_TempFileOwner(c.name), c.file) << c.name;
        EXPECT_EQ(CHmUtils::ProcessFolderOwner(c.name), c.folder) << c.name;
    }
    EXPECT_EQ(CHmUtils::ProcessFolderName("/tmp/ProjUnpack/Kitchens.vel"),
              CHmString("/tmp/ProjUnpack/Kitchens.vel.~") + CHmString((int)getpid()));
}
