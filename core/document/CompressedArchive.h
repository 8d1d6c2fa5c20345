#pragma once

// The self-contained form of a project or an exported library: a header
// section, then one "[File]" section per referenced file, each followed by the
// file's bytes (deflated or stored), and the main text as the last entry.
// The archive is itself a sectioned text file, so the ordinary reader walks
// it; CHmCompressedFileReader is the client that extracts one entry.
//
// Writing: CHmCompressIniWriter is used like any writer. The main text is
// deflated in memory as it is written, in pieces on threads of their own (it
// touches no disk before the archive);
// each path passing through MakeRelativePath is embedded at once and replaced
// in the text by its entry name. The archive itself reaches
// its target only when it was written completely (CHmReplacingFile).

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <shared_mutex>
#include <string>

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

class CHmProject;

// Whatever writes the archive's header section (the user library does); the
// project writes its own.
class IHmArchiveHeaderWriter
{
public:
    virtual ~IHmArchiveHeaderWriter() {}
    virtual bool WriteCompressedFileHeader(FILE* archive) = 0;
};

class CHmCompressIniWriter : public CHmIniWriter
{
public:
    // Entries hold 32-bit sizes: a file must stay below this to be embedded.
    static constexpr int64_t kMaxEntrySize = 0x7FFFFFFF;
    static constexpr size_t kCopyPieceSize = 2048;

    // The main text's entry is named by the file name of mainTextPath, and
    // paths the text makes relative by hand start from its folder; no file is
    // made there.
    CHmCompressIniWriter(const CHmString& archivePath, const CHmString& mainTextPath, CHmProject* project,
                         IHmArchiveHeaderWriter* headerWriter = nullptr);
    ~CHmCompressIniWriter() override;

    bool IsOpened() override;
    // Appends the main text and puts the archive in place of its target; false
    // when anything written failed (the target is then left as it was).
    bool Finalize() override;
    // Asked again for a path, it answers as the first time (and rewrites
    // the argument alike) without looking at the file again.
    CHmString MakeRelativePath(CHmString& path) override;
    // What a document may copy or embed of the files it names: a file of one
    // of its own folders that, named as a picture, 3D model or sound, is one.
    // Any other file of the user's (a photo, a key, notes) that a document
    // sent by someone names stays where it is, whoever writes or copies.
    static bool MayCarryFile(const CHmString& path, const std::vector<CHmString>& ownFolders);
    // Tells the user in one message of the files a save left out, each file
    // once in a run.
    static void TellFilesLeftOut(const std::vector<CHmString>& files);
    // The existing files this writer did not embed, in the order met.
    const std::vector<CHmString>& FilesLeftOut() const { return m_LeftOut; }
    // Folders whose files count as the document's own besides CarriedFolders
    // (a library's unpacked folders).
    void AddOwnFolders(const std::vector<CHmString>& folders)
    {
        m_OwnFolders.insert(m_OwnFolders.end(), folders.begin(), folders.end());
    }
    // The folders whose files a document carries whatever they hold: the
    // program's data, the unpacked projects, the library textures the user
    // took, the user's library folders and the document's storage folder
    // (when it has one).
    static std::vector<CHmString> CarriedFolders(const CHmString& storageFolder);
    // What MakeRelativePath answered for the path so far, for writers on
    // other threads; false when it was not asked yet. Safe on any thread.
    bool FindRelativePath(CHmString& path, CHmString& answer) const;

    // True when the entry's bytes would be deflated (by the lower-cased extension).
    static bool IsDeflatedExtension(const CHmString& path);

    // Text made elsewhere in the writer's own form (by a CHmIniWriter over
    // the same path whose first section follows others), taken whole where
    // the text has got to: its buffer goes to the deflater without a copy.
    bool WriteMadeText(std::string&& text);

    bool WriteFileContents(FILE* file);
    bool AppendFileToOutput(FILE* file, const CHmString& path);

    const CHmString& GetArchivePath() const { return m_sArchivePath; }

protected:
    bool WriteOut(const char* data, size_t length) override;

private:
    struct SDeflater;
    // Ends the main text's deflate stream and appends it as the last entry.
    bool AppendMainText();
    // A name for the entry of this path that no other embedded file uses.
    CHmString ChooseEntryName(const CHmString& path);
    bool ArchiveTrack(bool ok) { if (!ok) m_bArchiveFailed = true; return ok; }
    CHmString ResolvePath(CHmString& path);

    struct SAnswer
    {
        CHmString sPath;    // the argument as MakeRelativePath left it
        CHmString sAnswer;
    };

    CHmReplacingFile m_Archive;
    CHmString m_sArchivePath;
    CHmString m_sArchiveFolder;
    CHmString m_sMainTextPath;
    CHmProject* m_pProject = nullptr;
    std::map<CHmString, CHmString> m_Embedded;  // full path -> entry name
    std::map<CHmString, SAnswer> m_Answers;      // by the path as asked
    mutable std::shared_mutex m_AnswersLock;
    std::set<CHmString> m_EntryNames;
    std::vector<CHmString> m_LeftOut;
    std::vector<CHmString> m_OwnFolders;
    std::unique_ptr<SDeflater> m_pDeflater;     // none when it could not be set up
    int64_t m_nMainTextSize = 0;
    bool m_bArchiveFailed = false;
    bool m_bFinalized = false;
};

// What one archive load has extracted so far, shared by its entry clients.
struct SHmArchiveExtraction
{
    // No archive expands to more than this, whatever its entries announce.
    static constexpr uint64_t kDefaultTotalCap = 8ull << 30;

    // The project or library text is read into memory line by line: a text
    // larger than this is no real one.
    static constexpr uint64_t kDefaultMainTextCap = 256ull << 20;

    uint64_t nTotalCap = kDefaultTotalCap;
    uint64_t nTotalWritten = 0;
    uint64_t nMainTextCap = kDefaultMainTextCap;
    std::set<CHmString> Names; // entries met so far: the first of a name is kept
    bool bFailed = false;     // an entry was truncated, oversized or corrupt
    bool bTooLarge = false;   // the entries would unpack to more than the total cap
    CHmString sError;         // the first failure, for the trace and the message
};

class CHmCompressedFileReader : public IHmReadIniClient
{
public:
    CHmCompressedFileReader(const CHmString& extractionFolder, const CHmString& mainExtension,
                            SHmArchiveExtraction* extraction = nullptr);
    ~CHmCompressedFileReader() override = default;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // The stored name of an entry reduced to a safe file name in the
    // extraction folder, or empty when there is none.
    static CHmString SafeEntryName(const CHmString& name);

    CHmString m_sExtractFolder;
    CHmString m_sName;
    int m_nUncompressedSize = 0;
    int m_nDataSize = 0;
    CHmString m_sMainExtension;
    CHmString m_sMainFile;

private:
    void Fail(const CHmString& why);
    bool Extract(CHmIniFileReader* reader, unsigned size, const CHmString& target, bool deflated);

    SHmArchiveExtraction* m_pExtraction;
    SHmArchiveExtraction m_OwnExtraction;
};

// Extracts every "[File]" entry from the reader's current section to the end
// of the archive into the folder (ending in "/"); returns the path of the
// main text (the last entry with the main extension), empty when there is
// none or extraction failed (then extraction.bFailed is set).
CHmString HmExtractArchiveEntries(CHmIniFileReader* reader, const CHmString& folder, const CHmString& mainExtension,
                                  SHmArchiveExtraction& extraction);
