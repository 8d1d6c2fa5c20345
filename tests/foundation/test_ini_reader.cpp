// The reader of the sectioned text format: line forms, encodings, buffer
// boundaries, raw data blocks, stored paths and hostile input.

#include "test_ini_support.h"

#include <zlib.h>

#include <chrono>
#include <random>

namespace {

using namespace vellomar_ini_test;

// Readers made while it lives take the file in small pieces, so that the
// texts of a test place lines, line ends and 16-bit units across piece edges.
class SmallReadPieces
{
public:
    explicit SmallReadPieces(int64_t size = 2048) : m_nSaved(CHmIniFileReader::GetReadPieceSize())
    {
        CHmIniFileReader::SetReadPieceSize(size);
    }
    ~SmallReadPieces() { CHmIniFileReader::SetReadPieceSize(m_nSaved); }

private:
    int64_t m_nSaved;
};

TEST_F(IniTest, LineFormsReadAsTheFormatSays)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"value may hold further '='", "[S]\na=b=c\n", {"[S]", "a=b=c"}},
        {"empty value", "[S]\na=\n", {"[S]", "a="}},
        {"'=' first and no '=' are ignored", "[S]\n=x\nplain\nk=v\n", {"[S]", "k=v"}},
        {"spaces around '=' stay", "[S]\n k = v \n", {"[S]", " k = v "}},
        {"';' starts no comment", "[S]\n;c=1\n", {"[S]", ";c=1"}},
        {"text after ']' is ignored", "[Floor] trailing\nk=1\n", {"[Floor]", "k=1"}},
        {"'[' without ']' is ignored even with '='", "[S]\n[a=b\nk=1\n", {"[S]", "k=1"}},
        {"header name is kept as it stands", "[ Sp ace ]\n", {"[ Sp ace ]"}},
        {"keys before the first header are not delivered", "x=1\ny=2\n[S]\nk=1\n", {"[S]", "k=1"}},
        {"last line without line end", "[S]\nk=v", {"[S]", "k=v"}},
        {"empty lines are skipped", "\n\n[S]\n\n\nk=v\n\n[T]\n", {"[S]", "k=v", "[T]"}},
        {"CR line ends", "[S]\rk=v\rj=w", {"[S]", "k=v", "j=w"}},
        {"CR LF line ends", "[S]\r\nk=v\r\nj=w\r\n", {"[S]", "k=v", "j=w"}},
        {"LF CR is two ends", "[S]\n\rk=v\n\r", {"[S]", "k=v"}},
        {"repeated keys in file order", "[S]\nk=1\nk=2\n", {"[S]", "k=1", "k=2"}},
        {"[] ends the walk", "[S]\nk=1\n[]\n[T]\nj=2\n", {"[S]", "k=1"}},
        {"a file of only a header", "[S]", {"[S]"}},
        {"empty file", "", {}},
        {"no header at all", "k=1\nj=2\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.text), c.expected) << c.name;
}

TEST_F(IniTest, ByteOrderMarkAndLineEndsDoNotChangeTheContent)
{
    const std::string lf = "[Room]\nFileVersion=1110\nName=Küche\n\n[Floor]\nHeight=250\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto expected = ReadAll(lf, 65001);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF" + crlf, 0), expected);
    EXPECT_EQ(ReadAll("\xEF\xBB\xBF" + lf, 0), expected);
}

TEST_F(IniTest, ByteOrderMarkSetsTheCodePage)
{
    const CHmString path = WriteBytes("bom.ini", "\xEF\xBB\xBF\n[S]\n");
    CHmIniFileReader withMark(path, 0);
    EXPECT_EQ(withMark.GetCodePage(), 65001u);
    EXPECT_TRUE(withMark.Start());
    EXPECT_EQ(withMark.m_sSectionName, CHmString("S"));

    const CHmString plain = WriteBytes("plain.ini", "[S]\n");
    CHmIniFileReader withoutMark(plain, 1250);
    EXPECT_EQ(withoutMark.GetCodePage(), 1250u);
    // Two bytes of a mark are not enough.
    const CHmString shortMark = WriteBytes("short.ini", "\xEF\xBB");
    CHmIniFileReader cut(shortMark, 7);
    EXPECT_EQ(cut.GetCodePage(), 7u);
    EXPECT_FALSE(cut.Start());
}

TEST_F(IniTest, LineEndSplitAcrossReadPiecesIsOneLineEnd)
{
    const SmallReadPieces pieces;
    // The CR LF pair (and a lone CR) placed on every side of the first and
    // second piece boundary.
    for (int crAt : {2045, 2046, 2047, 2048, 4095, 4096})
    {
        for (const char* end : {"\r\n", "\r", "\n"})
        {
            std::string text(crAt, 'a');
            text[0] = 'k';
            text[1] = '=';
            text += end;
            text += "next=1";
            const CHmString path = WriteBytes("split.ini", text);
            CHmIniFileReader reader(path, 65001);
            bool done = false;
            std::vector<std::string> lines;
            while (!done)
                lines.push_back(reader.ReadLine(done).str());
            EXPECT_EQ(lines, (std::vector<std::string>{std::string(text, 0, crAt), "next=1"}))
                << "CR at " << crAt << " with end " << (end[1] ? "CR LF" : end[0] == '\r' ? "CR" : "LF");
        }
    }
}

TEST_F(IniTest, ReadLineOfAnEmptyFileSetsTheEndAtOnce)
{
    CHmIniFileReader reader(WriteBytes("empty.ini", ""), 65001);
    ASSERT_TRUE(reader.IsOpened());
    bool end = false;
    EXPECT_TRUE(reader.ReadLine(end).IsEmpty());
    EXPECT_TRUE(end);
    EXPECT_FALSE(reader.Start());
}

TEST_F(IniTest, WideFileReadsLikeItsUtf8Form)
{
    const SmallReadPieces pieces;
    // U+1F600 is a surrogate pair in UTF-16; padding puts it across the
    // first piece boundary, and the whole text crosses several.
    std::string utf8 = "[Main]\nDisplayName=Čeština\n[Messages]\n";
    utf8 += "Pad=" + std::string(2030, 'x') + "\n";
    utf8 += "Emoji=a\xF0\x9F\x98\x80z\r\nLast=\xE2\x82\xAC";
    const auto expected = ReadAll(utf8, 65001);
    ASSERT_EQ(expected.size(), 6u);
    for (int shift = 0; shift < 4; ++shift)
    {
        const std::string padded = std::string(shift, '\n') + utf8;
        EXPECT_EQ(ReadAll(Utf16LeWithMark(padded), 0), expected) << "shift " << shift;
    }
}

TEST_F(IniTest, WideFileWithBrokenUnitsKeepsTheRestOfTheLine)
{
    const SmallReadPieces pieces;
    // A lone high surrogate and an odd final byte: the line after the bad unit
    // is kept, the dangling byte dropped.
    std::string bytes = "\xFF\xFE";
    for (char c : std::string("[S]\nk=a"))
        bytes += std::string{c, '\0'};
    bytes += std::string("\x00\xD8", 2);
    for (char c : std::string("b\nj=1"))
        bytes += std::string{c, '\0'};
    bytes += "x";
    EXPECT_EQ(ReadAll(bytes), (std::vector<std::string>{"[S]", "k=a\xEF\xBF\xBD" "b", "j=1"}));
}

// A client that switches the code page on "Encoding", as the project and the
// language files do.
class EncodingClient : public RecordingClient
{
public:
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override
    {
        if (key == CHmString("Encoding"))
            reader->ChangeCodePage(value == CHmString("utf-8") ? 65001 : 0);
        return RecordingClient::OnReadIniValue(key, value, reader);
    }
};

TEST_F(IniTest, CodePageChangesFromTheNextLineOn)
{
    // No byte-order mark: under a legacy code page (here 1252) the bytes are
    // decoded from it; under 65001 they pass unchanged; an unknown encoding
    // name gives page 0, where a value is cut at its first byte that is not
    // UTF-8.
    const std::string text =
        "[S]\nA=caf\xE9 au lait\nEncoding=utf-8\nB=caf\xE9 au lait\nEncoding=latin-9x\nC=caf\xE9 au lait\nD=ok\n";
    CHmIniFileReader reader(WriteBytes("cp.ini", text), 1252);
    EncodingClient client;
    ASSERT_TRUE(reader.Start());
    EXPECT_FALSE(reader.ReadSection(&client));
    EXPECT_EQ(client.m_Events, (std::vector<std::string>{"A=caf\xC3\xA9 au lait", "Encoding=utf-8", "B=caf\xE9 au lait",
                                                         "Encoding=latin-9x", "C=caf", "D=ok"}));
    EXPECT_EQ(reader.GetCodePage(), 0u);
}

TEST_F(IniTest, DataBlockAfterAKeyLineIsTakenRaw)
{
    const SmallReadPieces pieces;
    // Blocks that hold line ends and brackets, placed across piece boundaries.
    for (int pad : {0, 2030, 2040, 2046})
    {
        const std::string block = "a\r\n[x";
        const std::string text = "[File]\nPad=" + std::string(pad, 'p') + "\nName=a.bin\nDataSize=5\n" + block +
                                 "\nAfter=1\n[Next]\nk=v\n";
        for (int how = 0; how < 3; ++how)
        {
            CHmIniFileReader reader(WriteBytes("block.ini", text), 65001);
            BlockClient client(how, Path("out.bin"));
            ASSERT_TRUE(reader.Start());
            EXPECT_TRUE(reader.ReadSection(&client));
            EXPECT_EQ(reader.m_sSectionName, CHmString("Next")) << "pad " << pad << " how " << how;
            EXPECT_EQ(client.m_nTaken, 5u);
            EXPECT_EQ(client.m_Events.back(), "After=1");
            if (how == BlockClient::eToMemory)
            {
                EXPECT_EQ(client.m_Data, block);
            }
            if (how == BlockClient::eToFile)
            {
                EXPECT_EQ(ReadFile(Path("out.bin")), block);
            }
        }
    }
}

TEST_F(IniTest, DataBlockRunningPastTheEndStopsThere)
{
    // The announced size is far beyond what the file holds: nothing is
    // allocated or copied for the missing part, and the walk ends.
    const std::string text = "[File]\nDataSize=4294967280\nonly this";
    for (int how = 0; how < 4; ++how)
    {
        CHmIniFileReader reader(WriteBytes("past.ini", text), 65001);
        BlockClient client(how, Path("past.out"));
        ASSERT_TRUE(reader.Start());
        EXPECT_FALSE(reader.ReadSection(&client));
        EXPECT_EQ(client.m_nRemainingBefore, 9u);
        EXPECT_EQ(client.m_nTaken, 9u) << "how " << how;
        EXPECT_EQ(reader.GetRemainingBytes(), 0u);
        EXPECT_TRUE(reader.m_sSectionName.IsEmpty());
    }
}

TEST_F(IniTest, CompressedBlockIsInflatedAndReadingGoesOn)
{
    const SmallReadPieces pieces;
    const std::string payload = "line one\nline two\n" + std::string(5000, 'z');
    uLongf packedSize = compressBound(payload.size());
    std::string packed(packedSize, '\0');
    ASSERT_EQ(compress2((Bytef*)packed.data(), &packedSize, (const Bytef*)payload.data(), payload.size(), 1), Z_OK);
    packed.resize(packedSize);
    const std::string text = "[File]\nName=a.vep\nUncpSize=" + std::to_string(payload.size()) +
                             "\nDataSize=" + std::to_string(packed.size()) + "\n" + packed + "\n\n[Next]\nk=v\n";
    CHmIniFileReader reader(WriteBytes("packed.ini", text), 65001);
    BlockClient client(BlockClient::eInflate, Path("inflated.vep"));
    ASSERT_TRUE(reader.Start());
    EXPECT_TRUE(reader.ReadSection(&client));
    EXPECT_EQ(reader.m_sSectionName, CHmString("Next"));
    EXPECT_EQ(client.m_nTaken, packed.size());
    EXPECT_EQ(ReadFile(Path("inflated.vep")), payload);
}

TEST_F(IniTest, MakeAbsolutePathRecordsMissingFilesOnce)
{
    WriteBytes("tex/wood.jpg", "jpg");
    CHmIniFileReader reader(WriteBytes("doc.vep", "[S]\n"), 65001);
    const CHmString folder = Path("");
    EXPECT_EQ(reader.m_sFileFolder, folder);

    EXPECT_EQ(reader.MakeAbsolutePath(CHmString("tex/wood.jpg")), folder + "tex/wood.jpg");
    EXPECT_EQ(reader.MakeAbsolutePath(CHmString("tex\\wood.jpg")), folder + "tex/wood.jpg");
    EXPECT_TRUE(reader.MakeAbsolutePath(CHmString()).IsEmpty());
    EXPECT_TRUE(reader.m_MissingFiles.empty());

    EXPECT_EQ(reader.MakeAbsolutePath(CHmString("gone.png")), folder + "gone.png");
    EXPECT_EQ(reader.MakeAbsolutePath(CHmString("gone.png")), folder + "gone.png");
    ASSERT_EQ(reader.m_MissingFiles.size(), 1u);
    EXPECT_EQ(reader.m_MissingFiles[0].m_sMissingPath, folder + "gone.png");
    EXPECT_EQ(reader.m_MissingFiles[0].m_nResolution, (int)CHmMissingFileInfo::eIgnore);

    // A missing downsampled copy is dropped, not reported.
    EXPECT_TRUE(reader.MakeAbsolutePath(CHmString("photo_r10x10hMrsz.jpg")).IsEmpty());
    EXPECT_EQ(reader.m_MissingFiles.size(), 1u);

    // The base folder replaces the file's folder.
    reader.m_sBaseFolder = folder + "tex/";
    EXPECT_EQ(reader.MakeAbsolutePath(CHmString("wood.jpg")), folder + "tex/wood.jpg");
}

TEST_F(IniTest, MakeAbsolutePathShortensVeryLongMissingPaths)
{
    CHmIniFileReader reader(WriteBytes("doc.vep", "[S]\n"), 65001);
    const std::string deep = "/elsewhere/" + std::string(250, 'd') + "/sub/pic.png";
    const CHmString result = reader.MakeAbsolutePath(CHmString(deep.c_str()));
    EXPECT_EQ(result, Path("sub/pic.png"));
    ASSERT_EQ(reader.m_MissingFiles.size(), 1u);
    EXPECT_EQ(reader.m_MissingFiles[0].m_sMissingPath, result);
}

class AbsoluteTransformer : public RecordingClient
{
public:
    bool OnPathTransformToAbsolute(CHmString& out, const CHmString& path, const CHmString& folder) override
    {
        if (!path.StartsWith(CHmString("mine:")))
            return false;
        out = folder + "stored/" + path.Mid(5, -1);
        return true;
    }
};

TEST_F(IniTest, PathTransformerAnswersFirst)
{
    WriteBytes("stored/a.png", "x");
    CHmIniFileReader reader(WriteBytes("doc.vep", "[S]\n"), 65001);
    AbsoluteTransformer transformer;
    reader.SetPathTransformer(&transformer);
    EXPECT_EQ(reader.MakeAbsolutePath(CHmString("mine:a.png")), Path("stored/a.png"));
    EXPECT_EQ(reader.MakeAbsolutePath(CHmString("stored/a.png")), Path("stored/a.png"));
    EXPECT_TRUE(reader.m_MissingFiles.empty());
}

TEST_F(IniTest, FileThatCannotBeOpenedGivesAnEmptyReader)
{
    CHmIniFileReader reader(Path("no/such/file.ini"), 65001);
    EXPECT_FALSE(reader.IsOpened());
    EXPECT_FALSE(reader.Start());
    EXPECT_TRUE(reader.m_sFileFolder.IsEmpty());
    RecordingClient client;
    EXPECT_FALSE(reader.ReadSection(&client));
    EXPECT_TRUE(client.m_Events.empty());
}

TEST_F(IniTest, HostileInputEndsCleanly)
{
    const SmallReadPieces pieces;
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    std::string nul("[S\0x]\nk\0ey=va\0lue\n\0\n=\0\n", 24);
    const std::vector<Case> cases = {
        {"truncated inside a key line", "[S]\nk=1\nsecond=par", {"[S]", "k=1", "second=par"}},
        {"truncated inside a header", "[S]\nk=1\n[Flo", {"[S]", "k=1"}},
        {"truncated after a lone CR", "[S]\nk=1\r", {"[S]", "k=1"}},
        {"NUL bytes stay part of names, keys and values",
         nul,
         {std::string("[S\0x]", 5), std::string("k\0ey=va\0lue", 11)}},
        {"only line ends", std::string(5000, '\r'), {}},
        {"only brackets", std::string(3000, '['), {}},
        {"only equals signs", "[S]\n" + std::string(3000, '='), {"[S]"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.text), c.expected) << c.name;
}

TEST_F(IniTest, TenMegabyteLineIsReadWhole)
{
    const size_t size = 10u << 20;
    std::string text = "[S]\nbig=";
    text.append(size, 'v');
    text += "\nnoequals";
    text.append(size, 'n');
    text += "\n[T]\nafter=1\n";
    const auto start = std::chrono::steady_clock::now();
    CHmIniFileReader reader(WriteBytes("big.ini", text), 65001);
    RecordingClient client;
    client.m_bKeepLengthsOnly = true;
    ASSERT_TRUE(reader.Start());
    EXPECT_TRUE(reader.ReadSection(&client));
    EXPECT_EQ(client.m_Events, (std::vector<std::string>{"big=" + std::to_string(size)}));
    EXPECT_EQ(reader.m_sSectionName, CHmString("T"));
    // Growing the line must stay linear; a quadratic append would take minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(IniTest, StringReaderReadsClipboardText)
{
    CHmStringReader reader(CHmString("[Vellomar Clipboard]\n\n[Part]\nType=3\r\nName=Tisch\n\n[Part]\nType=4"));
    RecordingClient client;
    ASSERT_TRUE(reader.Start());
    EXPECT_EQ(reader.m_sSectionName, CHmString("Vellomar Clipboard"));
    std::vector<std::string> sections;
    while (!reader.m_sSectionName.IsEmpty())
    {
        sections.push_back(reader.m_sSectionName.str());
        reader.ReadSection(&client);
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"Vellomar Clipboard", "Part", "Part"}));
    EXPECT_EQ(client.m_Events, (std::vector<std::string>{"Type=3", "Name=Tisch", "Type=4"}));
    EXPECT_EQ(reader.GetCodePage(), 65001u);
}

// What a walk over the text gives, split the plain way: lines end at LF, CR
// or CR LF; headers up to "]", key lines at their first "=", the rest passed
// over, and an empty header name ends the walk.
std::vector<std::string> WalkBySimpleSplit(const std::string& text)
{
    std::vector<std::string> events;
    bool inSection = false;
    for (size_t at = 0; at < text.size();)
    {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.empty())
            continue;
        if (line[0] == '[')
        {
            const size_t close = line.find(']');
            if (close == std::string::npos)
                continue;
            if (close == 1)
                break;
            events.push_back(line.substr(0, close + 1));
            inSection = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (inSection && eq != std::string::npos && eq > 0)
            events.push_back(line);
    }
    return events;
}

TEST_F(IniTest, RandomTextsReadAsASimpleSplitSays)
{
    // Texts of the few bytes that matter, with lines longer than the
    // reader's index of a stretch of its buffer, read in pieces of several
    // sizes and from memory: every line form at every offset of a piece.
    std::mt19937 random(26);
    const std::vector<std::string> tokens = {"[",  "]",  "=",  "\r", "\n", "\r\n", "\n\n", "k",
                                             "v=", "[S]\n", "Key=Value\n", "[Part]\r\n", "a=b=c\n"};
    for (int round = 0; round < 60; ++round)
    {
        std::string text;
        const size_t size = round % 10 == 0 ? 90000 : 1 + random() % 3000;
        while (text.size() < size)
        {
            if (random() % 400 == 0)
                text.append(17000 + random() % 3000, "xy="[random() % 3]);
            else
                text += tokens[random() % tokens.size()];
        }
        const std::vector<std::string> expected = WalkBySimpleSplit(text);
        for (int64_t piece : {int64_t(5), int64_t(61), int64_t(4096), CHmIniFileReader::kDefaultReadPieceSize})
        {
            const SmallReadPieces pieces(piece);
            EXPECT_EQ(ReadAll(text), expected) << "round " << round << ", pieces of " << piece;
        }
        CHmStringReader memory(CHmString(text.data(), (int)text.size()));
        EXPECT_EQ(Walk(memory), expected) << "round " << round << ", from memory";
    }
}

TEST_F(IniTest, LineEndsAtEveryOffsetOfALargePieceReadAsASimpleSplitSays)
{
    // The reader indexes its piece in stretches: a CR LF, a lone CR and an
    // "=" at every offset round the first stretches' edges, after key lines
    // of one length so that the edges fall on each byte of a line in turn.
    for (const char* end : {"\r\n", "\r", "\n"})
    {
        for (size_t length = 1; length < 64; ++length)
        {
            std::string text = "[S]\n";
            for (int line = 0; text.size() < 70000; ++line)
                text += "k" + std::to_string(line % 7) + "=" + std::string(length, "v=x"[line % 3]) + end;
            text += "[Last]\n";
            EXPECT_EQ(ReadAll(text), WalkBySimpleSplit(text)) << "lines of " << length;
        }
    }
}

TEST_F(IniTest, ValueConversionsTakeTheDefaultOnNonsense)
{
    EXPECT_EQ(CHmIniFileReader::ToInt(CHmString("0x1F"), 7), 31);
    EXPECT_EQ(CHmIniFileReader::ToInt(CHmString("-12cm"), 7), -12);
    EXPECT_EQ(CHmIniFileReader::ToInt(CHmString("abc"), 7), 7);
    EXPECT_DOUBLE_EQ(CHmIniFileReader::ToDouble(CHmString("12.5cm"), 1.0), 12.5);
    EXPECT_DOUBLE_EQ(CHmIniFileReader::ToDouble(CHmString("x"), 1.0), 1.0);
    EXPECT_TRUE(CHmIniFileReader::ToBool(CHmString("2"), false));
    EXPECT_FALSE(CHmIniFileReader::ToBool(CHmString("0"), true));
    EXPECT_TRUE(CHmIniFileReader::ToBool(CHmString("yes"), true));
}

TEST_F(IniTest, FixtureFilesReadAsExpected)
{
    RecordingClient client;
    const auto walk = [&](const char* name, unsigned codePage) {
        CHmIniFileReader reader(CHmString(VELLOMAR_TEST_DATA "/") + name, codePage);
        EXPECT_TRUE(reader.IsOpened()) << name;
        return Walk(reader);
    };
    const std::vector<std::string> expected = {"[Main]",    "DisplayName=Čeština", "Encoding=utf-8",
                                               "[Messages]", "Item1=Soubor",        "Item2=Úpravy a=b"};
    EXPECT_EQ(walk("ini-utf8-bom-crlf.txt", 0), expected);
    EXPECT_EQ(walk("ini-utf16le.txt", 0), expected);
    EXPECT_EQ(walk("ini-line-forms.ini", 65001),
              (std::vector<std::string>{"[Room]", "FileVersion=1110", " spaced key = spaced value ", "empty=",
                                        ";semicolon=key", "[Floor]", "Name=Ground", "[Part]", "Type=7"}));
    // An 8-bit file in a legacy code page: every key arrives, and each value
    // is cut at its first byte that is not UTF-8 (here the first letter).
    EXPECT_EQ(walk("ini-8bit-cp1250.ini", 0),
              (std::vector<std::string>{"[Main]", "DisplayName=", "Encoding=windows-1250", "Item1="}));
}

} // namespace
