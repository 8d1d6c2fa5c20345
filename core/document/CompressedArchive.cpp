// The compressed archive: writing embeds each referenced file once, reading
// extracts one "[File]" entry per client into the extraction folder.

#include "document/CompressedArchive.h"

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "foundation/Options.h"
#include "document/VEProject.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// "DataSize=" is 9 bytes; the digits of a deflated entry's size are written
// over the placeholder that follows it.
constexpr int kDataSizeKeyLength = 9;
const char kSizePlaceholder[] = "0           "; // a zero and 11 spaces: 12 characters

int64_t StreamSize(FILE* file)
{
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return (int64_t)st.st_size;
}

} // namespace

// ---- Writer -------------------------------------------------------------------

// The main text is deflated in pieces on threads of their own while the text
// is still being made, as pigz does: each piece is deflated with the 32 KiB
// of text before it as its dictionary and ends on a byte boundary (a sync
// flush), and an empty last block closes the stream; the pieces between the
// zlib header and the checksum of the whole text are one stream that any
// inflater reads back to the same text. A text smaller than one piece is
// deflated in one pass at the end, to the bytes it always had. Where a piece
// ends depends on the text alone, so the bytes are the same on every run.
struct CHmCompressIniWriter::SDeflater
{
    // Text of one piece: large beside the dictionary, which costs about as
    // much to set as deflating as much text.
    static constexpr size_t kPieceSize = 1 << 18;
    // What is left when the text is complete is cut finer: nothing else is
    // left to do then, and the save waits for the slowest of these.
    static constexpr size_t kLastPieceSize = 1 << 16;
    static constexpr size_t kWindow = 1 << 15;
    static constexpr unsigned kMaxWorkers = 4;
    static constexpr int kLevel = 1; // as every other deflated entry

    struct SJob
    {
        // The text in the parts it was handed in; kept until Finish, as the
        // next piece takes its dictionary from it.
        std::vector<std::string> texts;
        size_t nLength = 0;
        const SJob* pPrevious = nullptr;
        std::string out;
        uLong adler = 0;
        bool bDone = false;
        bool bOk = false;
    };

    std::string deflated; // the entry's data, complete after Finish

    std::unique_ptr<SJob> pGathering = std::make_unique<SJob>(); // text not yet handed to a worker
    std::vector<std::unique_ptr<SJob>> jobs;
    size_t nNextJob = 0; // first job no worker has taken
    bool bEnd = false;
    std::vector<std::thread> workers;
    std::mutex lock;
    std::condition_variable changed;

    ~SDeflater() { StopWorkers(); }

    // Deflates the texts through a stream already set up, appending to out;
    // the flush is applied after the last of them.
    static bool Run(z_stream& zs, const std::vector<std::string>& texts, size_t length, std::string& out, int flush)
    {
        size_t used = out.size();
        out.resize(used + deflateBound(&zs, static_cast<uLong>(length)) + 64);
        for (size_t t = 0; t < texts.size() || (texts.empty() && t == 0); ++t)
        {
            const bool last = t + 1 >= texts.size();
            const int mode = last ? flush : Z_NO_FLUSH;
            zs.next_in = texts.empty() ? nullptr : reinterpret_cast<Bytef*>(const_cast<char*>(texts[t].data()));
            zs.avail_in = texts.empty() ? 0 : static_cast<uInt>(texts[t].size());
            for (;;)
            {
                if (used == out.size())
                    out.resize(out.size() + (1 << 16));
                zs.next_out = reinterpret_cast<Bytef*>(&out[used]);
                zs.avail_out = static_cast<uInt>(out.size() - used);
                const int result = deflate(&zs, mode);
                used = out.size() - zs.avail_out;
                if (result == Z_STREAM_ERROR)
                    return false;
                if (mode == Z_FINISH ? result == Z_STREAM_END : zs.avail_in == 0 && zs.avail_out != 0)
                    break;
            }
        }
        out.resize(used);
        return true;
    }

    // The last kWindow bytes of the text before the job.
    static bool SetDictionary(z_stream& zs, const SJob& job)
    {
        std::string window;
        for (const SJob* p = job.pPrevious; p && window.size() < kWindow; p = p->pPrevious)
            for (size_t t = p->texts.size(); t-- > 0 && window.size() < kWindow;)
            {
                const std::string& text = p->texts[t];
                const size_t take = std::min(kWindow - window.size(), text.size());
                window.insert(0, text, text.size() - take, take);
            }
        return window.empty() || deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(window.data()),
                                                      static_cast<uInt>(window.size())) == Z_OK;
    }

    static void DeflatePiece(z_stream& zs, SJob& job)
    {
        job.adler = adler32(0, nullptr, 0);
        for (const std::string& text : job.texts)
            job.adler = adler32_z(job.adler, reinterpret_cast<const Bytef*>(text.data()), text.size());
        try
        {
            job.bOk = deflateReset(&zs) == Z_OK && SetDictionary(zs, job) &&
                      Run(zs, job.texts, job.nLength, job.out, Z_SYNC_FLUSH);
        }
        catch (const std::bad_alloc&)
        {
            job.bOk = false;
        }
    }

    void Work()
    {
        z_stream zs;
        memset(&zs, 0, sizeof zs);
        const bool open = deflateInit2(&zs, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        std::unique_lock<std::mutex> held(lock);
        for (;;)
        {
            changed.wait(held, [this] { return nNextJob < jobs.size() || bEnd; });
            if (nNextJob >= jobs.size())
                break;
            SJob& job = *jobs[nNextJob++];
            held.unlock();
            if (open)
                DeflatePiece(zs, job);
            held.lock();
            job.bDone = true;
            changed.notify_all();
        }
        held.unlock();
        if (open)
            deflateEnd(&zs);
    }

    void StopWorkers()
    {
        {
            std::lock_guard<std::mutex> held(lock);
            bEnd = true;
        }
        changed.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
    }

    // Hands the gathered text to the workers as one piece.
    void StartPiece()
    {
        std::unique_ptr<SJob> job = std::move(pGathering);
        pGathering = std::make_unique<SJob>();
        job->pPrevious = jobs.empty() ? nullptr : jobs.back().get();
        if (workers.empty())
        {
            const unsigned cores = std::thread::hardware_concurrency();
            const unsigned wanted = std::min(kMaxWorkers, cores > 1 ? cores - 1 : 1u);
            for (unsigned i = 0; i < wanted; ++i)
            {
                try
                {
                    workers.emplace_back(&SDeflater::Work, this);
                }
                catch (const std::system_error&)
                {
                    break;
                }
            }
        }
        if (workers.empty())
        {
            // No thread to be had: the piece is deflated here.
            z_stream zs;
            memset(&zs, 0, sizeof zs);
            if (deflateInit2(&zs, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK)
            {
                DeflatePiece(zs, *job);
                deflateEnd(&zs);
            }
            job->bDone = true;
        }
        std::lock_guard<std::mutex> guard(lock);
        jobs.push_back(std::move(job));
        if (workers.empty())
            nNextJob = jobs.size();
        changed.notify_all();
    }

    void Gathered(size_t pieceSize = kPieceSize)
    {
        if (pGathering->nLength >= pieceSize)
            StartPiece();
    }

    void Append(const char* data, size_t length)
    {
        std::vector<std::string>& texts = pGathering->texts;
        if (texts.empty() || texts.back().capacity() - texts.back().size() < length)
        {
            texts.emplace_back();
            texts.back().reserve(std::max(length, kLastPieceSize));
        }
        texts.back().append(data, length);
        pGathering->nLength += length;
        Gathered();
    }

    void AppendOwned(std::string&& text)
    {
        pGathering->nLength += text.size();
        pGathering->texts.push_back(std::move(text));
        Gathered();
    }

    bool Finish()
    {
        if (jobs.empty())
        {
            // Less than a piece: one pass with the zlib wrapper.
            z_stream zs;
            memset(&zs, 0, sizeof zs);
            if (deflateInit2(&zs, kLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;
            const bool ok = Run(zs, pGathering->texts, pGathering->nLength, deflated, Z_FINISH);
            deflateEnd(&zs);
            return ok;
        }
        std::vector<std::string> rest = std::move(pGathering->texts);
        pGathering = std::make_unique<SJob>();
        for (std::string& text : rest)
        {
            pGathering->nLength += text.size();
            pGathering->texts.push_back(std::move(text));
            Gathered(kLastPieceSize);
        }
        if (pGathering->nLength > 0)
            StartPiece();
        {
            std::unique_lock<std::mutex> held(lock);
            changed.wait(held, [this] {
                return std::all_of(jobs.begin(), jobs.end(), [](const std::unique_ptr<SJob>& j) { return j->bDone; });
            });
        }
        StopWorkers();
        // The zlib header as deflateInit2 writes it for this level and window.
        unsigned header = (Z_DEFLATED + ((15 - 8) << 4)) << 8;
        header += 31 - header % 31;
        // An empty last block with fixed codes: the final bit, the block type
        // and the end-of-block code, in two bytes.
        static const char kLastBlock[] = {'\x03', '\x00'};
        size_t total = 2 + sizeof kLastBlock + 4;
        for (const auto& job : jobs)
            total += job->out.size();
        deflated.clear();
        deflated.reserve(total);
        deflated += static_cast<char>(header >> 8);
        deflated += static_cast<char>(header & 0xFF);
        uLong adler = adler32(0, nullptr, 0);
        for (const auto& job : jobs)
        {
            if (!job->bOk)
                return false;
            deflated += job->out;
            adler = adler32_combine(adler, job->adler, static_cast<z_off_t>(job->nLength));
        }
        deflated.append(kLastBlock, sizeof kLastBlock);
        for (int shift = 24; shift >= 0; shift -= 8)
            deflated += static_cast<char>((adler >> shift) & 0xFF);
        return true;
    }
};

CHmCompressIniWriter::CHmCompressIniWriter(const CHmString& archivePath, const CHmString& mainTextPath,
                                           CHmProject* project, IHmArchiveHeaderWriter* headerWriter)
    : CHmIniWriter(mainTextPath, SToSink{}), m_sArchivePath(archivePath),
      m_sArchiveFolder(archivePath.ExtractFileFolder()), m_sMainTextPath(mainTextPath), m_pProject(project)
{
    m_pDeflater = std::make_unique<SDeflater>();
    FILE* archive = m_Archive.Open(archivePath, false);
    if (!archive)
        return;
    bool wroteHeader = false;
    if (m_pProject)
        wroteHeader = m_pProject->WriteCompressedFileHeader(archive);
    else if (headerWriter)
        wroteHeader = headerWriter->WriteCompressedFileHeader(archive);
    if (wroteHeader)
        ArchiveTrack(fputc('\n', archive) != EOF);
    ArchiveTrack(!ferror(archive));
}

CHmCompressIniWriter::~CHmCompressIniWriter()
{
    // An archive that was not finalized never replaces its target.
    m_Archive.Abandon();
}

bool CHmCompressIniWriter::IsOpened()
{
    return CHmIniWriter::IsOpened() && m_Archive.Get() != nullptr && m_pDeflater;
}

bool CHmCompressIniWriter::WriteOut(const char* data, size_t length)
{
    // The entry's sizes are 32-bit: a larger text cannot be stored.
    m_nMainTextSize += (int64_t)length;
    if (!m_pDeflater || m_nMainTextSize >= kMaxEntrySize)
        return false;
    m_pDeflater->Append(data, length);
    return true;
}

bool CHmCompressIniWriter::WriteMadeText(std::string&& text)
{
    if (!Track(FlushBlock()))
        return false;
    m_nMainTextSize += (int64_t)text.size();
    if (!m_pDeflater || m_nMainTextSize >= kMaxEntrySize)
        return Track(false);
    m_pDeflater->AppendOwned(std::move(text));
    return true;
}

bool CHmCompressIniWriter::AppendMainText()
{
    FILE* archive = m_Archive.Get();
    if (!m_pDeflater || !m_pDeflater->Finish())
        return false;
    const std::string& deflated = m_pDeflater->deflated;
    if ((int64_t)deflated.size() >= kMaxEntrySize)
        return false;
    const CHmString title = ChooseEntryName(m_sMainTextPath).ExtractFileTitle();
    // The size line keeps the width of the placeholder the file entries'
    // sizes are written over, so that both forms read alike.
    std::string sizeValue = std::to_string(deflated.size());
    if (sizeValue.size() < sizeof kSizePlaceholder - 1)
        sizeValue.append(sizeof kSizePlaceholder - 1 - sizeValue.size(), ' ');
    const bool ok = fputs("[File]\n", archive) != EOF && FileWriteString(archive, "Name", title) &&
                    FileWriteInteger64(archive, "UncpSize", m_nMainTextSize) &&
                    FileWriteString(archive, "DataSize", CHmString(sizeValue)) &&
                    fwrite(deflated.data(), 1, deflated.size(), archive) == deflated.size() &&
                    fputs("\n\n", archive) != EOF && !ferror(archive);
    return ArchiveTrack(ok);
}

bool CHmCompressIniWriter::IsDeflatedExtension(const CHmString& path)
{
    static const char* const kDeflated[] = {".vep", ".vel", ".veo", ".wrl", ".bmp", ".txt",
                                            ".wav", ".glb", ".gltf", ".stl", ".obj", ".ply"};
    const CHmString ext = path.ExtractFileTitle().ExtractFileExt().LowerCase();
    return std::any_of(std::begin(kDeflated), std::end(kDeflated), [&](const char* e) { return ext == e; });
}

bool CHmCompressIniWriter::MayCarryFile(const CHmString& path, const std::vector<CHmString>& ownFolders)
{
    // Judged by where the file really is: a link inside a folder may point
    // anywhere.
    const CHmString real = CHmUtils::CanonicalPath(path);
    const bool own =
        std::any_of(ownFolders.begin(), ownFolders.end(),
                    [&](const CHmString& folder)
                    {
                        return folder.Length() > 1 &&
                               CHmUtils::ContainsPath(real.IsEmpty() ? path : real, CHmUtils::CanonicalPath(folder));
                    });
    // In its own folders too, a file named as a picture, model or sound is
    // taken only when it is one: a text file named "chair.stl" is not.
    return own && (!CHmUtils::HasMediaFileName(path) || CHmUtils::IsMediaFileOfItsKind(path));
}

void CHmCompressIniWriter::TellFilesLeftOut(const std::vector<CHmString>& files)
{
    // Once in a run for each file: the next save of the same document
    // leaves it out just the same.
    std::set<CHmString>& told = HM_GetCoreState()->m_FilesToldLeftOut;
    CHmString list;
    for (const CHmString& file : files)
        if (told.insert(file).second)
            list += "\n" + file;
    if (list.IsEmpty())
        return;
    CHmLocalize* loc = HM_GetLoc();
    g_pAppHelper->MsgBox(
        loc->LocalizeMessage(305, "These files were not saved with it: they lie outside the project's, "
                                  "the program's and your library folders, or are not the picture, "
                                  "model or sound their names say:") +
            list,
        loc->LocalizeMessage(33, "Warning"), HM_MB_ICONWARNING | HM_MB_OK, nullptr, HmMsgButton_None, HmMsgButton_None);
}

std::vector<CHmString> CHmCompressIniWriter::CarriedFolders(const CHmString& storageFolder)
{
    std::vector<CHmString> own = {HM_GetCoreState()->m_sDataFolder, CHmUtils::GetProjectsTempPath(),
                                  CHmUtils::GetUserDocsPath() + "ObjectLibTextures"};
    // The user names a library by its file or by its folder.
    for (const CHmString& added : HM_GetOptions()->listLibAdd)
        own.push_back(g_pAppHelper->FolderExists(added) ? added + "/" : added.ExtractFileFolder());
    if (!storageFolder.IsEmpty())
        own.push_back(storageFolder);
    return own;
}

CHmString CHmCompressIniWriter::ChooseEntryName(const CHmString& path)
{
    const CHmString title = path.ExtractFileTitle();
    CHmString name = title;
    // Library archives embed files of different folders that share a name;
    // extraction would write them all to one path.
    for (int n = 2; m_EntryNames.count(name); ++n)
    {
        const CHmString ext = title.ExtractFileExt();
        const CHmString stem = ext.IsEmpty() ? title : title.Left(title.Length() - ext.Length());
        name = stem + "_" + CHmString(n) + ext;
    }
    m_EntryNames.insert(name);
    return name;
}

CHmString CHmCompressIniWriter::MakeRelativePath(CHmString& path)
{
    if (path.IsEmpty())
        return path;
    CHmString answer;
    if (FindRelativePath(path, answer))
        return answer;
    const CHmString asked = path;
    answer = ResolvePath(path);
    std::unique_lock<std::shared_mutex> held(m_AnswersLock);
    m_Answers[asked] = SAnswer{path, answer};
    return answer;
}

bool CHmCompressIniWriter::FindRelativePath(CHmString& path, CHmString& answer) const
{
    std::shared_lock<std::shared_mutex> held(m_AnswersLock);
    const auto known = m_Answers.find(path);
    if (known == m_Answers.end())
        return false;
    path = known->second.sPath;
    answer = known->second.sAnswer;
    return true;
}

// Same path, same answer: the missing-file choices hold for the whole save,
// the project's copy of a file is made once, and an embedded file keeps its
// entry name.
CHmString CHmCompressIniWriter::ResolvePath(CHmString& path)
{
    if (m_pMissingFiles && !g_pAppHelper->FileExists(path))
    {
        for (const CHmMissingFileInfo& info : *m_pMissingFiles)
        {
            if (info.m_sMissingPath != path)
                continue;
            if (info.m_nResolution == CHmMissingFileInfo::eRemove)
                return CHmString();
            if (info.m_nResolution == CHmMissingFileInfo::eReplace && !info.m_sReplacementPath.IsEmpty())
                path = info.m_sReplacementPath;
            break;
        }
    }
    if (m_pProject)
    {
        path = m_pProject->AddFileToProject(path);
        // Reading the project back registers every file it names; a file
        // that was already in the storage folder (put there by a dialog's
        // working copy) is registered here too, or the first save would
        // list fewer pictures than every save after reopening.
        if (g_pAppHelper->FileExists(path))
            m_pProject->m_PicResizeCache.RegisterFile(path);
        m_pProject->m_PicResizeCache.MarkFileAsUsed(path);
    }
    const auto known = m_Embedded.find(path);
    if (known != m_Embedded.end())
        return known->second;
    // Only what the document may carry: the project's own files, the
    // program's, the extracted ones and the library files and textures the
    // user took, each the kind of file its name says.
    std::vector<CHmString> own = CarriedFolders(m_pProject ? m_pProject->m_sStoragePath : CHmString());
    own.insert(own.end(), m_OwnFolders.begin(), m_OwnFolders.end());
    if (!MayCarryFile(path, own))
    {
        HmTrace("Archive: %s lies outside the document's folders or is not what its name says and is not embedded\n",
                path.c_str());
        // Named for the user by where it is, not by a climb of "../".
        if (g_pAppHelper->FileExists(path))
            m_LeftOut.push_back(CHmUtils::CanonicalPath(path).IsEmpty() ? path : CHmUtils::CanonicalPath(path));
        return CHmUtils::MakeRelativePath(path, m_sArchiveFolder);
    }
    // A kernel table or device reads without end; it is never embedded.
    FILE* file = CHmUtils::IsCopyableFile(path) ? g_pAppHelper->OpenFile(path, HM_OPEN_READ, false) : nullptr;
    if (!file)
        return CHmUtils::MakeRelativePath(path, m_sArchiveFolder);
    const int64_t size = StreamSize(file);
    if (size < 0 || size >= kMaxEntrySize)
    {
        HmTrace("Archive: %s is too large to embed\n", path.c_str());
        fclose(file);
        return CHmUtils::MakeRelativePath(path, m_sArchiveFolder);
    }
    const CHmString name = ChooseEntryName(path);
    m_Embedded[path] = name;
    const bool ok = AppendFileToOutput(file, name);
    fclose(file);
    if (!ok)
        HmTrace("Archive: error embedding %s\n", path.c_str());
    return name;
}

bool CHmCompressIniWriter::WriteFileContents(FILE* file)
{
    FILE* archive = m_Archive.Get();
    if (!archive)
        return false;
    char buffer[kCopyPieceSize];
    bool ok = true;
    for (;;)
    {
        const size_t n = fread(buffer, 1, sizeof buffer, file);
        if (n > 0 && fwrite(buffer, 1, n, archive) != n)
        {
            ok = false;
            break;
        }
        if (n < sizeof buffer)
        {
            if (ferror(file))
                ok = false;
            break;
        }
    }
    return ArchiveTrack(ok && !ferror(archive));
}

bool CHmCompressIniWriter::AppendFileToOutput(FILE* file, const CHmString& entryName)
{
    FILE* archive = m_Archive.Get();
    if (!archive || !file)
        return ArchiveTrack(false);
    const CHmString title = entryName.ExtractFileTitle();
    const int64_t size = StreamSize(file);
    if (size < 0 || size >= kMaxEntrySize)
        return ArchiveTrack(false);
    rewind(file);
    bool ok = fputs("[File]\n", archive) != EOF && FileWriteString(archive, "Name", title);
    if (!IsDeflatedExtension(title))
    {
        ok = ok && FileWriteInteger64(archive, "DataSize", size) && WriteFileContents(file);
    }
    else
    {
        const off_t entryData = ftello(archive);
        ok = ok && FileWriteInteger64(archive, "UncpSize", size);
        const off_t sizeLine = ftello(archive);
        ok = ok && FileWriteString(archive, "DataSize", kSizePlaceholder);
        int written = 0;
        const bool compressed = ok && CHmUtils::ZLib_ZCompressFile(file, archive, written, HM_ZLIB_COMPRESSION_ZLIB);
        if (compressed && written > 0)
        {
            const off_t end = ftello(archive);
            const CHmString digits(written);
            ok = fseeko(archive, sizeLine + kDataSizeKeyLength, SEEK_SET) == 0 &&
                 fwrite(digits.c_str(), 1, (size_t)digits.Length(), archive) == (size_t)digits.Length() &&
                 fseeko(archive, end, SEEK_SET) == 0;
        }
        else if (ok)
        {
            // Stored form instead; what the failed compression wrote is cut off
            // first, so no stray bytes stay behind the entry.
            ok = fflush(archive) == 0 && ftruncate(fileno(archive), entryData) == 0 &&
                 fseeko(archive, entryData, SEEK_SET) == 0;
            rewind(file);
            ok = ok && FileWriteInteger64(archive, "DataSize", size) && WriteFileContents(file);
        }
    }
    ok = ok && fputs("\n\n", archive) != EOF && !ferror(archive);
    return ArchiveTrack(ok);
}

bool CHmCompressIniWriter::Finalize()
{
    if (m_bFinalized)
        return !m_bArchiveFailed && !m_bFailed;
    m_bFinalized = true;
    if (!m_Archive.Get())
        return false;
    bool ok = Track(FlushBlock()) && !m_bFailed && !m_bArchiveFailed;
    ok = ok && AppendMainText();
    if (!ok)
    {
        m_Archive.Abandon();
        return false;
    }
    ok = m_Archive.Commit(m_bArchiveFailed);
    if (!ok)
        m_bArchiveFailed = true;
    return ok;
}

// ---- Reader of one entry ----------------------------------------------------------

CHmCompressedFileReader::CHmCompressedFileReader(const CHmString& extractionFolder, const CHmString& mainExtension,
                                                 SHmArchiveExtraction* extraction)
    : m_sExtractFolder(extractionFolder), m_sMainExtension(mainExtension),
      m_pExtraction(extraction ? extraction : &m_OwnExtraction)
{
}

CHmString CHmCompressedFileReader::SafeEntryName(const CHmString& name)
{
    if (name.str().find('\0') != std::string::npos)
        return CHmString();
    const std::string& s = name.str();
    const size_t cut = s.find_last_of("/\\");
    const CHmString last = cut == std::string::npos ? name : CHmString(s.substr(cut + 1));
    if (last.IsEmpty() || last == "." || last == "..")
        return CHmString();
    for (char c : last.str())
        if ((unsigned char)c < 0x20)
            return CHmString();
    return last;
}

void CHmCompressedFileReader::Fail(const CHmString& why)
{
    HmTrace("Archive: %s\n", why.c_str());
    if (!m_pExtraction->bFailed)
        m_pExtraction->sError = why;
    m_pExtraction->bFailed = true;
}

bool CHmCompressedFileReader::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key == "Name")
    {
        m_sName = SafeEntryName(value);
        if (m_sName.IsEmpty())
            Fail(CHmString("entry with an unusable name"));
    }
    else if (key == "UncpSize")
    {
        m_nUncompressedSize = CHmIniFileReader::ToInt(value, 0);
        if (m_nUncompressedSize < 0)
        {
            Fail(CHmString("entry with a negative size"));
            m_nUncompressedSize = 0;
        }
    }
    else if (key == "DataSize")
    {
        const CHmString trimmed = value.Trim();
        bool digitsOnly = !trimmed.IsEmpty();
        for (char c : trimmed.str())
            digitsOnly = digitsOnly && c >= '0' && c <= '9';
        const int64_t size = digitsOnly ? trimmed.ToInt64Def(-1) : -1;
        if (size < 0 || size > CHmCompressIniWriter::kMaxEntrySize)
        {
            // Nothing tells where the data ends: the rest cannot be trusted.
            Fail(CHmString("entry ") + m_sName + " has a bad data size \"" + value + "\"");
            reader->SkipDataBlock(CHmIniFileReader::kToEndOfFile - 1);
            return true;
        }
        m_nDataSize = (int)size;
        if ((uint64_t)size > reader->GetRemainingBytes())
        {
            Fail(CHmString("entry ") + m_sName + " is cut short");
            reader->SkipDataBlock((unsigned)size);
            return true;
        }
        if (size == 0)
            return true;
        if (m_sName.IsEmpty())
        {
            reader->SkipDataBlock((unsigned)size);
            return true;
        }
        const CHmString target = m_sExtractFolder + m_sName;
        const CHmString ext = m_sName.ExtractFileExt();
        const bool isMain = ext == ".vep" || ext == ".vel" || ext == m_sMainExtension;
        if (!m_pExtraction->Names.insert(m_sName).second)
        {
            // Letting a later entry win would swap a file under the text that
            // refers to it; the archive's writer never repeats a name.
            HmTrace("Archive: a second entry named %s is skipped\n", m_sName.c_str());
            reader->SkipDataBlock((unsigned)size);
            return true;
        }
        if (target == reader->GetFilePath())
        {
            Fail(CHmString("entry ") + m_sName + " would overwrite the archive being read");
            reader->SkipDataBlock((unsigned)size);
            return true;
        }
        const uint64_t expanded = m_nUncompressedSize != 0 ? (uint64_t)m_nUncompressedSize : (uint64_t)size;
        if (isMain && expanded > m_pExtraction->nMainTextCap)
        {
            Fail(CHmString("its text ") + m_sName + " is larger than " +
                 CHmString((int)(m_pExtraction->nMainTextCap >> 20)) + " MiB");
            reader->SkipDataBlock((unsigned)size);
            return true;
        }
        if (!isMain && (reader->m_nLoadFlags & CHmIniFileReader::kLoadFlagMainFileOnly))
        {
            reader->SkipDataBlock((unsigned)size);
            return true;
        }
        // Refused before a byte is written: what an entry announces must fit
        // in what the archive may unpack to.
        if (m_pExtraction->nTotalWritten + expanded > m_pExtraction->nTotalCap)
        {
            m_pExtraction->bTooLarge = true;
            Fail(CHmString("archive expands beyond the allowed total size"));
            reader->SkipDataBlock((unsigned)size);
            return true;
        }
        if (Extract(reader, (unsigned)size, target, m_nUncompressedSize != 0) && isMain)
            m_sMainFile = target;
    }
    return true;
}

bool CHmCompressedFileReader::Extract(CHmIniFileReader* reader, unsigned size, const CHmString& target,
                                      bool deflated)
{
    // A link or a folder of that name in the extraction folder is not written through.
    struct stat st;
    const CHmStringA fsTarget = g_pAppHelper->GetFileSystemRepresentation(target);
    if (lstat(fsTarget.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    {
        Fail(CHmString("entry ") + m_sName + " would replace something that is not a file");
        reader->SkipDataBlock(size);
        return false;
    }
    FILE* out = g_pAppHelper->OpenFile(target, HM_OPEN_WRITE, false);
    if (!out)
    {
        // Not fatal: the file is missing afterwards like any other.
        HmTrace("Archive: cannot create %s\n", target.c_str());
        reader->SkipDataBlock(size);
        return false;
    }
    SHmArchiveExtraction& state = *m_pExtraction;
    const uint64_t limit = deflated ? (uint64_t)m_nUncompressedSize : (uint64_t)size;
    bool ok = true;
    unsigned consumed = 0;
    uint64_t produced = 0;
    auto emit = [&](const unsigned char* data, size_t length) {
        if (produced + length > limit)
        {
            Fail(CHmString("entry ") + m_sName + " expands beyond its announced size");
            return false;
        }
        if (state.nTotalWritten + length > state.nTotalCap)
        {
            state.bTooLarge = true;
            Fail(CHmString("archive expands beyond the allowed total size"));
            return false;
        }
        if (fwrite(data, 1, length, out) != length)
        {
            Fail(CHmString("cannot write ") + target);
            return false;
        }
        produced += length;
        state.nTotalWritten += length;
        return true;
    };
    unsigned char in[16384];
    if (!deflated)
    {
        while (ok && consumed < size)
        {
            const unsigned piece = std::min<unsigned>(size - consumed, sizeof in);
            const unsigned got = reader->ReadDataBlock(piece, in);
            consumed += got;
            ok = got == piece && emit(in, got);
            if (got != piece)
                Fail(CHmString("entry ") + m_sName + " is cut short");
        }
    }
    else
    {
        z_stream zs;
        memset(&zs, 0, sizeof zs);
        ok = inflateInit2(&zs, 15 + 32) == Z_OK;
        unsigned char outBuf[16384];
        int ret = Z_OK;
        while (ok && ret != Z_STREAM_END && consumed < size)
        {
            const unsigned piece = std::min<unsigned>(size - consumed, sizeof in);
            const unsigned got = reader->ReadDataBlock(piece, in);
            consumed += got;
            if (got != piece)
            {
                Fail(CHmString("entry ") + m_sName + " is cut short");
                ok = false;
                break;
            }
            zs.next_in = in;
            zs.avail_in = got;
            do
            {
                zs.next_out = outBuf;
                zs.avail_out = sizeof outBuf;
                ret = inflate(&zs, Z_NO_FLUSH);
                if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR)
                {
                    Fail(CHmString("entry ") + m_sName + " holds corrupt compressed data");
                    ok = false;
                    break;
                }
                if (!emit(outBuf, sizeof outBuf - zs.avail_out))
                {
                    ok = false;
                    break;
                }
            } while (ret != Z_STREAM_END && zs.avail_out == 0);
        }
        if (ok && ret != Z_STREAM_END)
        {
            Fail(CHmString("entry ") + m_sName + " ends inside its compressed data");
            ok = false;
        }
        if (ok && produced != limit)
        {
            Fail(CHmString("entry ") + m_sName + " is shorter than announced");
            ok = false;
        }
        inflateEnd(&zs);
    }
    if (consumed < size)
        reader->SkipDataBlock(size - consumed);
    if (fclose(out) != 0 && ok)
    {
        Fail(CHmString("cannot write ") + target);
        ok = false;
    }
    return ok;
}

CHmString HmExtractArchiveEntries(CHmIniFileReader* reader, const CHmString& folder, const CHmString& mainExtension,
                                  SHmArchiveExtraction& extraction)
{
    CHmString mainText;
    while (!reader->m_sSectionName.IsEmpty() && !extraction.bFailed)
    {
        if (reader->m_sSectionName == "File")
        {
            CHmCompressedFileReader client(folder, mainExtension, &extraction);
            reader->ReadSection(&client);
            if (!client.m_sMainFile.IsEmpty())
                mainText = client.m_sMainFile;
        }
        else
            reader->ReadSection(nullptr);
    }
    return extraction.bFailed ? CHmString() : mainText;
}
