#pragma once

// The sectioned text format that every file of the program is stored in:
// "[Section]" header lines and "key=value" lines, read by a pull reader that
// hands each key line to the client owning the section, and written by
// writers that all share one interface (file, clipboard string and, later,
// the compressed archive).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/hmString.h"

class CHmIniFileReader;

// One referenced file that a load did not find, and what the user decided.
class CHmMissingFileInfo
{
public:
    enum EResolution { eRemove = 0, eIgnore = 1, eReplace = 2 };

    CHmMissingFileInfo() = default;
    CHmMissingFileInfo(const CHmString& missing, const CHmString& replacement, int resolution)
        : m_sMissingPath(missing), m_sReplacementPath(replacement), m_nResolution(resolution) {}

    CHmString m_sMissingPath;
    CHmString m_sReplacementPath;
    int m_nResolution = eIgnore;
};

using CHmMissingFileList = std::vector<CHmMissingFileInfo>;

// Implemented by every class that owns a section of a file.
class IHmReadIniClient
{
public:
    virtual ~IHmReadIniClient() {}
    // Key and value are UTF-8. The result is not used by the reader.
    virtual bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) = 0;
    // Asked only of the client installed as path transformer on a reader.
    virtual bool OnPathTransformToAbsolute(CHmString& out, const CHmString& path, const CHmString& folder)
    { return false; }
    // Asked only of the client installed as path transformer on a writer.
    virtual bool OnPathTransformToRelative(CHmString& out, CHmString& path, const CHmString& folder)
    { return false; }
};

class CHmIniFileReader
{
public:
    static constexpr unsigned kCodePageUtf8 = 65001;
    // Pieces in which WriteDataToFile hands a block to its file.
    static constexpr int64_t kReadPieceSize = 2048;
    // Bytes read from the file at a time. Memory stays bounded by it and a
    // line may still be of any length; tests and the fuzzer make it small so
    // that lines, line ends and 16-bit units fall across piece edges.
    static constexpr int64_t kDefaultReadPieceSize = 1 << 16;
    // No line of ours comes near this; a longer one is cut, and the reader
    // tells so (m_bLineTooLong) instead of holding a whole file as one line.
    static constexpr size_t kMaxLineLength = size_t(64) << 20;
    // Applies to readers constructed afterwards; sizes below 1 are taken as 1.
    static void SetReadPieceSize(int64_t size);
    static int64_t GetReadPieceSize();
    // Size argument of UncompressDataBlockToFile meaning "up to the end of the file".
    static constexpr unsigned kToEndOfFile = 0xFFFFFFFFu;
    // Load flag: extract only the main text of an archive.
    static constexpr unsigned kLoadFlagMainFileOnly = 2;

    CHmIniFileReader(const CHmString& path, unsigned codePage);
    explicit CHmIniFileReader(unsigned codePage);
    CHmIniFileReader(const CHmIniFileReader&) = delete;
    CHmIniFileReader& operator=(const CHmIniFileReader&) = delete;

    virtual bool ReadNewBuffer();
    virtual ~CHmIniFileReader();
    virtual bool IsOpened();
    virtual bool Start();
    virtual bool ReadSection(IHmReadIniClient* client);
    virtual void SetPathTransformer(IHmReadIniClient* transformer);
    virtual CHmString MakeAbsolutePath(const CHmString& storedPath);

    // One raw line without its line end; the flag is set at the end of the file.
    CHmStringA ReadLine(bool& end);
    CHmStringW ReadLineW(bool& end);
    // One line in UTF-8, from the 8-bit or the wide form as the file is.
    CHmString ReadLineFromFile(bool& end);

    // Raw data blocks that follow a key line. Each returns the bytes actually
    // taken from the file, fewer than asked when the file ends first, and
    // leaves the reader on the line after the block.
    unsigned SkipDataBlock(unsigned size);
    unsigned ReadDataBlock(unsigned size, unsigned char* destination);
    unsigned ReadDataBlockToFile(unsigned size, const CHmString& path);
    unsigned UncompressDataBlockToFile(unsigned size, const CHmString& path, unsigned announcedSize);
    // Bytes of the file not read yet: the most that a block announced by the
    // file can really hold, and so the bound for any buffer sized by it.
    uint64_t GetRemainingBytes() const;

    static bool WriteDataToFile(const unsigned char* data, unsigned length, const CHmString& path);

    void ChangeCodePage(unsigned codePage) { m_nCodePage = codePage; }
    unsigned GetCodePage() const { return m_nCodePage; }
    bool IsWideMode() const { return m_bWideMode; }

    static double ToDouble(const CHmString& value, double def);
    static int ToInt(const CHmString& value, int def);
    static bool ToBool(const CHmString& value, bool def);

    const CHmString& GetSectionName() const { return m_sSectionName; }
    const CHmString& GetFilePath() const { return m_sFilePath; }
    const CHmString& GetFileFolder() const { return m_sFileFolder; }
    CHmMissingFileList& GetMissingFiles() { return m_MissingFiles; }

    // Public state that clients read and set directly.
    CHmString m_sSectionName;      // current header; empty before Start and at the end
    CHmString m_sFilePath;         // path given to the constructor
    CHmString m_sFileFolder;       // folder of the path with its "/"; empty when not opened
    CHmString m_sBaseFolder;       // when set, relative paths resolve against it instead
    bool m_bLineTooLong = false;   // a line was longer than kMaxLineLength and was cut
    int m_nFileVersion = 0;        // set by the client that reads "FileVersion"
    int m_nUnit = 1;               // length unit of the file (centimetres until a client says otherwise)
    int m_nDocumentKind = 0;       // set by the caller; 1 for projects
    unsigned m_nLoadFlags = 0;     // set by the caller (kLoadFlagMainFileOnly and the loaders' own bits)
    CHmMissingFileList m_MissingFiles;

protected:
    // A reader over text held in memory (CHmStringReader) uses this instead of a file.
    void UseMemoryBuffer(const char* data, int64_t length);

    // Offset in the file of the next unread byte.
    uint64_t NextByteOffset() const;

private:
    std::string_view ReadRawLine(bool& end);
    void GatherLinePart(std::string_view part);
    int64_t NextLineEnd();
    int64_t NextLineEndFrom(int64_t from);
    bool TakeLines(IHmReadIniClient* client, CHmString& key, CHmString& value, bool knownKeys);
    // TakeLines as built for any processor and for those with BMI2, whose
    // shifts by a variable count cost one step instead of three.
    bool TakeLinesPlain(IHmReadIniClient* client, CHmString& key, CHmString& value, bool knownKeys);
    bool TakeLinesBmi2(IHmReadIniClient* client, CHmString& key, CHmString& value, bool knownKeys);
    bool TakeLinesBody(IHmReadIniClient* client, CHmString& key, CHmString& value, bool knownKeys);
    void BuildMarks(int64_t from);
    void ForgetMarks()
    {
        m_nMarksFrom = m_nMarksTo = 0;
        ++m_nMarksGeneration;
    }
    bool TakeLine8(IHmReadIniClient* client, const char* data, size_t length, CHmString& key, CHmString& value);
    bool ReadRawLineW(std::u16string& line, bool& end);
    bool NextUnit(char16_t& unit);
    CHmString ConvertPart(const char* data, size_t length) const;
    static CHmString ConvertWidePart(const char16_t* data, size_t length);
    static CHmStringW ToWide(const char16_t* data, size_t length);
    bool ReadSection8(IHmReadIniClient* client);
    bool ReadSection8Into(IHmReadIniClient* client, CHmString& key, CHmString& value);
    bool ReadSectionW(IHmReadIniClient* client);
    void SeekTo(uint64_t offset);
    void MoveTo(uint64_t offset);
    template <class Sink> unsigned CopyBlock(unsigned size, Sink&& sink);

    FILE* m_pFile = nullptr;
    uint64_t m_nBytesConsumed = 0;
    uint64_t m_nFileSize = 0;
    bool m_bWideMode = false;
    unsigned m_nCodePage = 0;
    IHmReadIniClient* m_pPathTransformer = nullptr;
    std::vector<unsigned char> m_Buffer;
    const unsigned char* m_pData = nullptr;  // m_Buffer's bytes, or the memory text
    int64_t m_nBufferLength = 0;             // valid bytes at m_pData
    int64_t m_nPosition = 0;
    int64_t m_nNextLF = -1;                  // index of the next LF in the buffer, or the buffer length
    int64_t m_nNextCR = -1;                  // the same for CR
    // Where key lines split: one bit a byte of the bytes [m_nMarksFrom,
    // m_nMarksTo) of the buffer, set for LF and CR in one row and for "=" in
    // the other, found in one pass over a window of it, with a bit at the
    // window's length in both. Lines are then split by reading the next bits
    // instead of searching each line anew, which costs a mispredicted branch
    // or two per line.
    static constexpr int64_t kMarkWindow = 1 << 14;
    static constexpr size_t kMarkWords = (size_t)kMarkWindow / 64 + 2;
    std::unique_ptr<uint64_t[]> m_Marks;
    int64_t m_nMarksFrom = 0;
    int64_t m_nMarksTo = 0;                  // empty: nothing indexed
    unsigned m_nMarksGeneration = 0;         // counts the windows, to see a client's callback move on
    std::string m_Line;
    std::u16string m_LineW;
    // Key and value handed to clients, refilled line by line; taken by one
    // ReadSection at a time (a nested one uses strings of its own).
    CHmString m_Key;
    CHmString m_Value;
    bool m_bKeysInUse = false;
    // Short keys as handed on before: a file repeats a few dozen key names,
    // and a key found here is not copied again; its values are handed in a
    // string of the key's own. Only the outermost ReadSection uses them, as
    // it does m_Key.
    struct SKnownKey
    {
        uint64_t words[2] = {};         // the key's bytes, padded with zeros
        size_t length = 0;              // 0: empty slot
        CHmString key;
        CHmString value;                // the value of the key's last line
        SKnownKey* next = nullptr;      // the key that followed this one last time
    };
    static constexpr unsigned kKnownKeyBits = 7;
    static constexpr size_t kKnownKeys = size_t(1) << kKnownKeyBits;
    std::unique_ptr<SKnownKey[]> m_KnownKeys;
    SKnownKey* m_pLastKnownKey = nullptr;   // the slot of the last key handed on
    SKnownKey* FindKnownKey(const unsigned char* data, size_t length, int64_t available);
    int64_t m_nPieceSize = kDefaultReadPieceSize;  // taken when the reader is made
    char16_t m_PendingUnit = 0;              // wide mode: unit read after a lone CR
    bool m_bHasPendingUnit = false;
};

// The same reader over a text held in memory (the clipboard form of objects).
class CHmStringReader : public CHmIniFileReader
{
public:
    explicit CHmStringReader(const CHmString& text);
    // Takes the text over instead of copying it.
    explicit CHmStringReader(CHmString&& text);
    bool ReadNewBuffer() override;
    ~CHmStringReader() override;
    bool IsOpened() override { return true; }

private:
    CHmString m_sText;
};

// An output file that replaces its target only once it is completely written:
// the bytes go to a temporary file beside the target, which is renamed over
// the target when every write, the flush and the close succeeded. Targets that
// are not regular files (devices, pipes) are written in place, opened without
// waiting for a reader; links are followed.
class CHmReplacingFile
{
public:
    CHmReplacingFile() = default;
    CHmReplacingFile(const CHmReplacingFile&) = delete;
    CHmReplacingFile& operator=(const CHmReplacingFile&) = delete;
    ~CHmReplacingFile();

    // Writers that gather their output in large blocks themselves ask for an
    // unbuffered stream, which takes each block without copying it again.
    FILE* Open(const CHmString& path, bool withByteOrderMark, bool unbuffered = false);
    FILE* Get() const { return m_pFile; }
    // Closes and, when nothing failed, puts the file in place; false on any failure
    // (the target is then left as it was).
    bool Commit(bool writesFailed);
    void Abandon();
    // True when a failed write leaves the file at the path as it was: it is
    // replaced whole (links followed), not written in place like a device.
    static bool IsReplacedWhole(const CHmString& path);
    // The file a write to the path replaces: through a chain of links the
    // file at its end (also when that does not exist yet); the path itself
    // otherwise.
    static CHmString FileBehindLinks(const CHmString& path);
    // Why a write to the path failed where the usual words do not say it,
    // in the user's language: a pipe or socket that no program reads (its
    // open refuses at once rather than wait). Empty otherwise.
    static CHmString NotWrittenReason(const CHmString& path);
    // Takes away the temporary files of writers whose process is gone that
    // lie in the folder (a save killed on the way leaves one beside its
    // target): only regular files of the user's, by the names writers make.
    static void RemoveStaleTempFiles(const CHmString& folder);
    // True when the bytes go to a new regular file of their own (not to a
    // device or pipe written in place).
    bool ReplacesTarget() const { return m_pFile && !m_sTemp.IsEmpty(); }
    // The new file beside the target that Commit puts in its place (empty
    // when writing in place), for writers that open a path themselves; and
    // the file it replaces, links followed.
    const CHmString& TempPath() const { return m_sTemp; }
    const CHmString& TargetPath() const { return m_sTarget; }

private:
    static FILE* CreateFresh(const CHmString& path);
    FILE* OpenBuffered(const CHmString& path, bool withByteOrderMark, bool unbuffered);
    FILE* OpenBuffered(FILE* file, bool withByteOrderMark, bool unbuffered);

    static constexpr size_t kStreamBufferSize = 1 << 18;
    std::unique_ptr<char[]> m_StreamBuffer;  // must outlive m_pFile
    FILE* m_pFile = nullptr;
    CHmString m_sTarget;
    CHmString m_sTemp;   // empty when writing in place
};

// The process id in the name of a writer's temporary file, 0 when the
// name is not one a writer of the program makes.
long HM_TempFileOwner(const char* name);

class CHmIniWriter
{
public:
    CHmIniWriter();
    explicit CHmIniWriter(const CHmString& path);
    // No file of its own: every block of text goes to WriteOut, which the
    // subclass overrides (the archive writer deflates it as it comes). The path
    // names the text and gives the folder relative paths start from.
    struct SToSink {};
    CHmIniWriter(const CHmString& path, SToSink);
    CHmIniWriter(const CHmIniWriter&) = delete;
    CHmIniWriter& operator=(const CHmIniWriter&) = delete;

    virtual ~CHmIniWriter();
    virtual bool IsOpened();
    // Completes the output (the archive writer appends its main text here);
    // false when anything written so far failed.
    virtual bool Finalize();
    // Every write returns false when it did not reach the output.
    virtual bool StartSection(const CHmString& name);
    virtual bool WriteInteger(const char* key, int value);
    virtual bool WriteInteger64(const char* key, long long value);
    virtual bool WriteString(const char* key, const CHmString& value);
    virtual bool WriteDouble(const char* key, double value);
    virtual bool WriteBool(const char* key, bool value);
    virtual CHmString MakeRelativePath(CHmString& path);
    // Flushes and closes the file and puts it in place of the target; false when
    // any write, the flush, the close or the replacement failed, in which case
    // an earlier file at the path is left untouched. Called by the destructor
    // when the owner did not.
    virtual bool Close();

    // True once any write, flush or close failed.
    bool HasFailed() const { return m_bFailed; }
    void SetPathTransformer(IHmReadIniClient* transformer) { m_pPathTransformer = transformer; }
    void SetMissingFiles(CHmMissingFileList* list) { m_pMissingFiles = list; }

    // Opens a path for writing in byte mode through the callback interface,
    // writing EF BB BF 0A first when asked; none when it cannot be opened or
    // the mark cannot be written.
    static FILE* OpenFile(const CHmString& path, bool withByteOrderMark);
    // The line forms, to any open file; false when the handle is none or the
    // line was not written completely.
    static bool FileWriteInteger(FILE* file, const char* key, int value);
    static bool FileWriteInteger64(FILE* file, const char* key, long long value);
    static bool FileWriteString(FILE* file, const char* key, const CHmString& value);
    static bool FileWriteDouble(FILE* file, const char* key, double value);

    CHmString m_sSectionName;
    CHmString m_sFilePath;
    CHmString m_sFolder;
    CHmMissingFileList* m_pMissingFiles = nullptr;

protected:
    bool Track(bool ok) { if (!ok) m_bFailed = true; return ok; }
    // Hands every line gathered so far to the output.
    bool FlushBlock();
    // Where the text goes; the file unless the writer was made for a sink.
    virtual bool WriteOut(const char* data, size_t length);
    bool HasOutput() const { return m_bToSink || m_Output.Get() != nullptr; }

    IHmReadIniClient* m_pPathTransformer = nullptr;
    bool m_bSectionStarted = false;
    bool m_bFailed = false;
    CHmReplacingFile m_Output;

private:
    struct SWriteBehind;

    // Lines are gathered in a block, and the block is handed on whole once a
    // line reaches past its end (the part past the end starts the next
    // block): a file then takes writes of one size at offsets that are
    // multiples of it, which the page cache keeps in its largest pieces.
    // Writes that start inside such a piece cost a fifth more, small ones
    // more still.
    char* Room(size_t length);
    bool Append(const char* data, size_t length);
    // Hands the block on when the last line reached past its end.
    bool EndLine() { return m_nBlockUsed < m_nBlockSize || Track(HandOnFullBlock()); }
    bool HandOnFullBlock();
    // A file's block: once several have been written and a processor core is
    // free, a thread of the writer's own writes them while the next fills.
    bool WriteFileBlock(const char* data, size_t length);
    // `readable` bytes from value on belong to the caller's buffer (at least
    // the value and its end); short values are copied in whole 16-byte
    // pieces when they fit in that.
    bool EmitKeyLine(const char* key, const char* value, size_t valueLength, size_t readable);

public:
    // Whether a file's blocks may be written on a second thread: when a core
    // is free for it (the default), never, or always (tests, benchmarks).
    enum class EWriteBehind { eWhenCoreFree, eNever, eAlways };
    static void SetWriteBehind(EWriteBehind policy);
    static EWriteBehind GetWriteBehind();

    // Bytes handed to a file at a time, and to a sink (whose writers are
    // many and hold their text in memory anyway).
    static constexpr size_t kFileBlockSize = size_t(1) << 20;
    static constexpr size_t kSinkBlockSize = size_t(1) << 18;

private:
    // Room past a block's end for the line that crosses it; a longer line
    // goes in pieces.
    static constexpr size_t kBlockSlack = 4096;
    std::unique_ptr<char[]> m_Block;   // owned here while no thread writes
    char* m_pBlock = nullptr;          // the block being filled
    size_t m_nBlockSize = kSinkBlockSize;
    size_t m_nBlockUsed = 0;
    uint64_t m_nBytesOut = 0;          // handed to the file so far
    unsigned m_nFileBlocks = 0;        // full blocks the file has taken
    // A file of several blocks has its disk space taken ahead in large
    // steps, which spares the file system its reservation for every page.
    void ReserveAhead(uint64_t end);
    uint64_t m_nReserved = 0;          // bytes of the file whose space is taken
    bool m_bReserving = true;          // false once the file system refused
    std::unique_ptr<SWriteBehind> m_pWriteBehind;
    bool m_bToSink = false;
};

// Writes the text into a string: the clipboard form of copied objects.
class CHmStringWriter : public CHmIniWriter
{
public:
    CHmStringWriter();
    ~CHmStringWriter() override;
    bool IsOpened() override { return true; }
    bool StartSection(const CHmString& name) override;
    bool WriteInteger(const char* key, int value) override;
    bool WriteInteger64(const char* key, long long value) override;
    bool WriteString(const char* key, const CHmString& value) override;
    bool WriteDouble(const char* key, double value) override;
    bool Close() override { return true; }

    CHmString GetString() const { return m_sText; }
    const CHmString& GetText() const { return m_sText; }

    static const char* const kClipboardHeader;  // "[Vellomar Clipboard]"

private:
    CHmString m_sText;
};
