// Writing side of the sectioned text format: the file writer, the output file
// that replaces its target only when complete, and the clipboard string writer.

#include "foundation/MyIniFile.h"

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/RegularFile.h"
#include "foundation/SiblingName.h"
#include "foundation/Decimal.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char kByteOrderMarkLine[] = "\xEF\xBB\xBF\n";

// A writer belongs to one thread, so the stream's own lock is not needed for
// the several small writes of one line.
bool Put(FILE* file, const char* data, size_t length)
{
    return fwrite_unlocked(data, 1, length, file) == length;
}

bool PutLine(FILE* file, const char* key, const char* value, size_t valueLength)
{
    // Short lines, nearly all of them, go to the stream in one call.
    char line[512];
    const size_t keyLength = strlen(key);
    const size_t total = keyLength + valueLength + 2;
    if (total <= sizeof line)
    {
        memcpy(line, key, keyLength);
        line[keyLength] = '=';
        memcpy(line + keyLength + 1, value, valueLength);
        line[total - 1] = '\n';
        return Put(file, line, total);
    }
    return Put(file, key, keyLength) && putc_unlocked('=', file) != EOF && Put(file, value, valueLength) &&
           putc_unlocked('\n', file) != EOF;
}

template <class T, size_t N>
size_t FormatInteger(char (&buffer)[N], T value)
{
    return (size_t)(std::to_chars(buffer, buffer + N, value).ptr - buffer);
}

constexpr size_t kNoShortKey = ~size_t(0);
constexpr size_t kShortValue = 64;

// Nearly every key is a name of under 16 bytes. Its end is found, and it is
// copied, with one 16-byte load, where that load stays inside the key's
// memory page (as the C library's own string functions read); the bytes
// after the key's end that this copies into the block are overwritten by the
// rest of the line or lie past the block's used part. kNoShortKey when the
// key is longer or near a page's end. The sanitizers would see the load
// reach past the key's object, which is why they leave this alone.
__attribute__((no_sanitize("address", "thread"))) inline size_t CopyShortKey(const char* key, char* to)
{
#if defined(__SSE2__)
    constexpr uintptr_t kPage = 4096;
    if (((uintptr_t)key & (kPage - 1)) > kPage - 16)
        return kNoShortKey;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
    const unsigned ends = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    if (ends == 0)
        return kNoShortKey;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    return (size_t)__builtin_ctz(ends);
#else
    (void)key;
    (void)to;
    return kNoShortKey;
#endif
}

// Most values are short and of lengths that change from line to line, where
// memcpy's choice among its ways by the length is mispredicted. A value of up
// to kShortValue bytes is copied in whole 16-byte pieces instead, all of them
// inside the caller's buffer (a number's text buffer, or a string's capacity
// and its NUL): a fixed stretch of kShortValue bytes, without a branch on the
// length, where the buffer holds that many. The bytes past the value that
// this copies are overwritten by the line's end and the lines after it, or
// lie past the block's used part, and are never written out.
inline bool CopyShortValue(const char* value, size_t length, size_t readable, char* to)
{
#if defined(__SSE2__)
    if (length > kShortValue)
        return false;
    auto piece = [&](size_t at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + at)));
    };
    if (readable >= kShortValue)
    {
        for (size_t at = 0; at < kShortValue; at += 16)
            piece(at);
        return true;
    }
    const size_t whole = (length + 15) & ~size_t(15);
    if (whole > readable)
        return false;
    for (size_t at = 0; at < whole; at += 16)
        piece(at);
    return true;
#else
    (void)value;
    (void)length;
    (void)readable;
    (void)to;
    return false;
#endif
}

CHmString IntegerLine(const char* key, const char* digits, size_t length)
{
    CHmString line(key);
    line += "=";
    line += CHmString(digits, (int)length);
    line += "\n";
    return line;
}

} // namespace

// ---- Output file that replaces its target when complete ---------------------

CHmReplacingFile::~CHmReplacingFile()
{
    Abandon();
}

namespace {

constexpr int kMaxLinkHops = 16;
const char kTempInfix[] = ".~";
const char kTempSuffix[] = ".tmp";

// The file a chain of links ends at, also when it does not exist yet.
std::string FollowLinks(const std::string& path)
{
    std::string at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop)
    {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        char target[4096];
        const ssize_t n = readlink(at.c_str(), target, sizeof target - 1);
        if (n <= 0)
            return at;
        target[n] = '\0';
        const size_t slash = at.rfind('/');
        at = target[0] == '/' || slash == std::string::npos ? std::string(target)
                                                            : at.substr(0, slash + 1) + target;
    }
    return at;
}

const char kCopyMark[] = "copy";

bool AllOf(const char* from, const char* to, bool hex)
{
    if (from == to)
        return false;
    for (; from < to; ++from)
        if (!(hex ? isxdigit((unsigned char)*from) : isdigit((unsigned char)*from)))
            return false;
    return true;
}

} // namespace

// "name.~<pid>.tmp" (a file being replaced) or "name.~copy<pid>-<n>-<time>"
// (a copy being made over a file): the pid of the writer, when the name is
// one of ours.
long HM_TempFileOwner(const char* name)
{
    const char* infix = strstr(name, kTempInfix);
    while (infix && strstr(infix + 1, kTempInfix))
        infix = strstr(infix + 1, kTempInfix);
    if (!infix || infix == name)
        return 0;
    const char* digits = infix + sizeof kTempInfix - 1;
    const bool copy = strncmp(digits, kCopyMark, sizeof kCopyMark - 1) == 0;
    if (copy)
        digits += sizeof kCopyMark - 1;
    if (!isdigit((unsigned char)*digits))
        return 0;
    char* rest = nullptr;
    const long pid = strtol(digits, &rest, 10);
    if (pid <= 0)
        return 0;
    if (!copy)
        return strcmp(rest, kTempSuffix) == 0 ? pid : 0;
    const char* counter = rest + 1;
    const char* time = *rest == '-' ? strchr(counter, '-') : nullptr;
    return time && AllOf(counter, time, false) && AllOf(time + 1, time + strlen(time), true) ? pid : 0;
}

namespace {

// A save killed on the way (by the file-size limit, or by the user) leaves
// its temporary file; it is taken away when its writer is gone: by the next
// save into the folder, and at start in the folders the program knows.
void RemoveStaleTempFiles(const std::string& folder)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int fd = dirfd(dir);
    while (dirent* entry = readdir(dir))
    {
        const long pid = HM_TempFileOwner(entry->d_name);
        if (pid == 0 || pid == (long)getpid() || kill((pid_t)pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st;
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid())
            unlinkat(fd, entry->d_name, 0);
    }
    closedir(dir);
}

} // namespace

void CHmReplacingFile::RemoveStaleTempFiles(const CHmString& folder)
{
    if (!folder.IsEmpty())
        ::RemoveStaleTempFiles(std::string(g_pAppHelper->GetFileSystemRepresentation(folder).c_str()));
}

CHmString CHmReplacingFile::FileBehindLinks(const CHmString& path)
{
    return CHmString(FollowLinks(path.str()));
}

CHmString CHmReplacingFile::NotWrittenReason(const CHmString& path)
{
    if (path.IsEmpty() || !HM_IsPipeOrSocket(g_pAppHelper->GetFileSystemRepresentation(path).c_str()))
        return CHmString();
    return HM_GetLoc()->LocalizeMessage(
        320, "It is a pipe or a socket that no program reads from; nothing was written into it.");
}

bool CHmReplacingFile::IsReplacedWhole(const CHmString& path)
{
    struct stat st;
    return stat(FollowLinks(path.str()).c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

FILE* CHmReplacingFile::Open(const CHmString& path, bool withByteOrderMark, bool unbuffered)
{
    Abandon();
    // Through a link the file it points to is replaced, beside itself; the
    // link stays as it was.
    const CHmString real(FollowLinks(path.str()));
    m_sTarget = real;
    m_sTemp.Clear();
    struct stat st;
    const bool exists = lstat(real.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
    {
        // Devices and pipes are written as they are: renaming over them
        // would replace the device node itself. A pipe that no program
        // reads refuses the open at once (the host's open does not wait).
        m_pFile = OpenBuffered(real, withByteOrderMark, unbuffered);
        return m_pFile;
    }
    ::RemoveStaleTempFiles(real.ExtractFileFolder().str());
    if (exists && access(real.c_str(), W_OK) != 0)
    {
        // A file that may not be written stays as it is, as if it were
        // opened in place.
        HmTrace("Error opening file for writing: %s\n", real.c_str());
        return nullptr;
    }
    m_sTemp = HM_SiblingName(real, CHmString(kTempInfix) + CHmString((int)getpid()) + kTempSuffix);
    m_pFile = OpenBuffered(CreateFresh(m_sTemp), withByteOrderMark, unbuffered);
    if (!m_pFile)
    {
        g_pAppHelper->FileDelete(m_sTemp);
        m_sTemp.Clear();
        return nullptr;
    }
    if (exists)
        fchmod(fileno(m_pFile), st.st_mode & 07777);
    return m_pFile;
}

FILE* CHmReplacingFile::CreateFresh(const CHmString& path)
{
    // Made by this call and by nobody else: a name planted beforehand (a
    // link to some other file of the user's, a file of a killed save of
    // ours) is taken away, never written through. Removing a link leaves
    // what it points to alone.
    const CHmStringA fsPath = g_pAppHelper->GetFileSystemRepresentation(path);
    int fd = -1;
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt)
    {
        fd = open(fsPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || unlink(fsPath.c_str()) != 0))
            break;
    }
    if (fd < 0)
    {
        HmTrace("Error creating file for writing: %s\n", path.c_str());
        return nullptr;
    }
    // The bytes go through the host's own stream; it must be the file just
    // made, not one put in its place meanwhile.
    FILE* file = CHmIniWriter::OpenFile(path, false);
    struct stat made, opened;
    if (file && fstat(fd, &made) == 0 && fstat(fileno(file), &opened) == 0 && S_ISREG(opened.st_mode) &&
        (made.st_dev != opened.st_dev || made.st_ino != opened.st_ino))
    {
        fclose(file);
        file = nullptr;
    }
    close(fd);
    return file;
}

FILE* CHmReplacingFile::OpenBuffered(const CHmString& path, bool withByteOrderMark, bool unbuffered)
{
    return OpenBuffered(CHmIniWriter::OpenFile(path, false), withByteOrderMark, unbuffered);
}

FILE* CHmReplacingFile::OpenBuffered(FILE* file, bool withByteOrderMark, bool unbuffered)
{
    if (!file)
        return nullptr;
    if (unbuffered)
        setvbuf(file, nullptr, _IONBF, 0);
    else
    {
        // Lines are many and short; a large stream buffer turns them into few
        // system calls.
        if (!m_StreamBuffer)
            m_StreamBuffer.reset(new char[kStreamBufferSize]);
        setvbuf(file, m_StreamBuffer.get(), _IOFBF, kStreamBufferSize);
    }
    if (withByteOrderMark && !Put(file, kByteOrderMarkLine, sizeof kByteOrderMarkLine - 1))
    {
        fclose(file);
        return nullptr;
    }
    return file;
}

bool CHmReplacingFile::Commit(bool writesFailed)
{
    if (!m_pFile)
        return false;
    bool ok = !writesFailed;
    if (fflush(m_pFile) != 0 || ferror(m_pFile))
        ok = false;
    // The new content must be on disk before the name points to it, or a
    // crash could leave an empty or cut file behind, and a full disk may
    // only say so here.
    const bool durable = !m_sTemp.IsEmpty();
    if (ok && durable && fsync(fileno(m_pFile)) != 0)
        ok = false;
    if (fclose(m_pFile) != 0)
        ok = false;
    m_pFile = nullptr;
    if (!m_sTemp.IsEmpty())
    {
        if (ok && !g_pAppHelper->FileRename(m_sTemp, m_sTarget))
            ok = false;
        if (!ok)
            g_pAppHelper->FileDelete(m_sTemp);
        m_sTemp.Clear();
    }
    if (ok && durable)
    {
        // The new name itself lives in the folder; without this a crash
        // could bring the old file back after the save was reported done.
        const int folder = open(m_sTarget.ExtractFileFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0)
        {
            fsync(folder);
            close(folder);
        }
    }
    return ok;
}

void CHmReplacingFile::Abandon()
{
    if (m_pFile)
    {
        fclose(m_pFile);
        m_pFile = nullptr;
    }
    if (!m_sTemp.IsEmpty())
    {
        g_pAppHelper->FileDelete(m_sTemp);
        m_sTemp.Clear();
    }
}

// ---- Writing a file's blocks on a second thread -----------------------------

namespace {

// Whether a second thread of ours would find a core of its own now. The
// runnable count of /proc/loadavg is the moment's; the one-minute load keeps
// a lull on a busy machine from counting. Where the thread would wait for a
// core, handing it the blocks costs more than writing them here, and on a
// machine shared by builds the helper gained only while at most half the
// cores were busy (at a load of 6 of 15 the write took 0.6-0.7 of the time
// on one thread, at 8 and above it took as long or a fifth longer).
bool HasCoreForHelperThread()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
        return false;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    const int fd = open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[128];
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return false;
    text[got] = '\0';
    double load = 0;
    long running = 0;
    if (sscanf(text, "%lf %*f %*f %ld/", &load, &running) != 2)
        return false;
    // Both counts include this thread.
    return running + 1 <= online && 2 * load + 2 <= (double)online;
}

std::atomic<CHmIniWriter::EWriteBehind> g_WriteBehind{CHmIniWriter::EWriteBehind::eWhenCoreFree};

bool UseWriteBehind()
{
    switch (g_WriteBehind.load(std::memory_order_relaxed))
    {
    case CHmIniWriter::EWriteBehind::eNever:
        return false;
    case CHmIniWriter::EWriteBehind::eAlways:
        return true;
    default:
        return HasCoreForHelperThread();
    }
}

bool WriteAt(int fd, const char* data, size_t length, uint64_t offset)
{
    while (length > 0)
    {
        const ssize_t n = pwrite(fd, data, length, (off_t)offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= (size_t)n;
        offset += (uint64_t)n;
    }
    return true;
}

} // namespace

// Blocks go to the file at their own offsets, so whichever thread is free
// writes the oldest one. The filling thread waits for a free block only
// while the helper is writing one (two writes to one file take turns in the
// kernel anyway); it takes the helper's work back when the helper is not
// writing although blocks wait (when it waits for a core after all).
struct CHmIniWriter::SWriteBehind
{
    static constexpr size_t kBlocks = 4;

    struct SJob
    {
        char* data;
        size_t length;
        uint64_t offset;
    };

    // The block being filled is handed over once this stands (storage[0]).
    SWriteBehind(int file, size_t blockSize) : fd(file)
    {
        for (size_t i = 1; i < kBlocks; ++i)
        {
            storage[i].reset(new char[blockSize]);
            freeBlocks.push_back(storage[i].get());
        }
        helper = std::thread([this] { Run(); });
    }

    ~SWriteBehind() { Finish(); }

    bool Failed() const { return failed.load(std::memory_order_relaxed); }

    void HandOn(char* data, size_t length, uint64_t offset)
    {
        std::lock_guard<std::mutex> held(lock);
        jobs.push_back({data, length, offset});
        changed.notify_all();
    }

    // A block to fill; writes the oldest waiting one first when none is free.
    char* Take()
    {
        std::unique_lock<std::mutex> held(lock);
        while (freeBlocks.empty())
        {
            if (jobs.empty() || helperWriting)
                changed.wait(held);
            else
                WriteOldest(held, false);
        }
        char* block = freeBlocks.back();
        freeBlocks.pop_back();
        return block;
    }

    // Writes what waits and stops the helper; false when any write failed.
    bool Finish()
    {
        if (helper.joinable())
        {
            {
                std::unique_lock<std::mutex> held(lock);
                while (!jobs.empty())
                    WriteOldest(held, false);
                stop = true;
                changed.notify_all();
            }
            helper.join();
        }
        return !Failed();
    }

    void WriteOldest(std::unique_lock<std::mutex>& held, bool byHelper)
    {
        const SJob job = jobs.front();
        jobs.pop_front();
        if (byHelper)
            helperWriting = true;
        held.unlock();
        const bool ok = WriteAt(fd, job.data, job.length, job.offset);
        held.lock();
        if (byHelper)
            helperWriting = false;
        if (!ok)
            failed = true;
        freeBlocks.push_back(job.data);
        changed.notify_all();
    }

    void Run()
    {
        std::unique_lock<std::mutex> held(lock);
        for (;;)
        {
            changed.wait(held, [&] { return stop || !jobs.empty(); });
            if (jobs.empty())
                return;
            WriteOldest(held, true);
        }
    }

    const int fd;
    std::unique_ptr<char[]> storage[kBlocks];
    std::mutex lock;
    std::condition_variable changed;
    std::deque<SJob> jobs;
    std::vector<char*> freeBlocks;
    std::atomic<bool> failed{false};
    bool stop = false;
    bool helperWriting = false;
    std::thread helper;
};

// ---- File writer ------------------------------------------------------------

void CHmIniWriter::SetWriteBehind(EWriteBehind policy)
{
    g_WriteBehind.store(policy, std::memory_order_relaxed);
}

CHmIniWriter::EWriteBehind CHmIniWriter::GetWriteBehind()
{
    return g_WriteBehind.load(std::memory_order_relaxed);
}

CHmIniWriter::CHmIniWriter() = default;

CHmIniWriter::CHmIniWriter(const CHmString& path)
    : m_sFilePath(path), m_sFolder(path.ExtractFileFolder())
{
    // The mark goes into the block like every line, so that a device that
    // refuses it is reported by the writes and the close, as with any line.
    if (m_Output.Open(path, false, true))
    {
        m_nBlockSize = kFileBlockSize;
        char* at = Room(sizeof kByteOrderMarkLine - 1);
        memcpy(at, kByteOrderMarkLine, sizeof kByteOrderMarkLine - 1);
    }
}

CHmIniWriter::CHmIniWriter(const CHmString& path, SToSink)
    : m_sFilePath(path), m_sFolder(path.ExtractFileFolder()), m_bToSink(true)
{
    char* at = Room(sizeof kByteOrderMarkLine - 1);
    memcpy(at, kByteOrderMarkLine, sizeof kByteOrderMarkLine - 1);
}

CHmIniWriter::~CHmIniWriter()
{
    if (m_Output.Get() && !Close())
        HmTrace("Error writing file: %s\n", m_sFilePath.c_str());
}

bool CHmIniWriter::Close()
{
    if (!m_Output.Get())
        return false;
    const bool flushed = Track(FlushBlock());
    // Every block must be in the file before it is closed and put in place.
    if (m_pWriteBehind && !m_pWriteBehind->Finish())
        m_bFailed = true;
    // The space taken ahead past the end goes back to the disk, also what a
    // refused step may have taken in part (a failure here leaves the file as
    // it is, only larger on the disk).
    if ((m_nReserved > m_nBytesOut || !m_bReserving) && m_Output.ReplacesTarget())
        (void)ftruncate(fileno(m_Output.Get()), (off_t)m_nBytesOut);
    const bool ok = m_Output.Commit(m_bFailed || !flushed);
    if (!ok)
        m_bFailed = true;
    // Nothing more is written: the blocks go now, not with the writer.
    m_pWriteBehind.reset();
    m_Block.reset();
    m_pBlock = nullptr;
    return ok;
}

bool CHmIniWriter::IsOpened()
{
    return HasOutput();
}

bool CHmIniWriter::FlushBlock()
{
    const size_t length = m_nBlockUsed;
    if (length == 0)
        return true;
    // Emptied also when the write fails: those lines are lost, and the
    // writer has failed for good, but later lines still get their own check.
    m_nBlockUsed = 0;
    return WriteOut(m_pBlock, length);
}

bool CHmIniWriter::WriteOut(const char* data, size_t length)
{
    FILE* file = m_Output.Get();
    if (!file)
        return false;
    const uint64_t offset = m_nBytesOut;
    m_nBytesOut += length;
    if (m_pWriteBehind)
        return !m_pWriteBehind->Failed() && WriteAt(fileno(file), data, length, offset);
    return Put(file, data, length);
}

bool CHmIniWriter::HandOnFullBlock()
{
    char* full = m_pBlock;
    const size_t rest = m_nBlockUsed - m_nBlockSize;
    if (m_bToSink || !m_Output.Get())
    {
        const bool ok = WriteOut(full, m_nBlockSize);
        memmove(full, full + m_nBlockSize, rest);
        m_nBlockUsed = rest;
        return ok;
    }
    return WriteFileBlock(full, m_nBlockSize);
}

void CHmIniWriter::ReserveAhead(uint64_t end)
{
    // The space past the file's end is given back when the file is
    // complete; the size stays that of the bytes written all along.
    constexpr uint64_t kStep = uint64_t(8) << 20;
    if (!m_bReserving || end <= m_nReserved || !m_Output.ReplacesTarget())
        return;
    const uint64_t upTo = end + kStep;
    if (fallocate(fileno(m_Output.Get()), FALLOC_FL_KEEP_SIZE, (off_t)m_nReserved, (off_t)(upTo - m_nReserved)) == 0)
        m_nReserved = upTo;
    else
        m_bReserving = false;  // not offered here, or the disk is full: the writes will tell
}

bool CHmIniWriter::WriteFileBlock(const char* data, size_t length)
{
    const size_t rest = m_nBlockUsed - length;
    ReserveAhead(m_nBytesOut + length);
    // A file of a block or two gains nothing from a thread; a device or a
    // pipe, written in place, takes its bytes in order only.
    if (!m_pWriteBehind && ++m_nFileBlocks == 2 && m_Output.ReplacesTarget() && UseWriteBehind())
    {
        // Without memory or a thread for it, the blocks are written here.
        try
        {
            m_pWriteBehind = std::make_unique<SWriteBehind>(fileno(m_Output.Get()), m_nBlockSize + kBlockSlack);
            m_pWriteBehind->storage[0] = std::move(m_Block);
        }
        catch (const std::exception&)
        {
            m_pWriteBehind.reset();
        }
    }
    if (!m_pWriteBehind)
    {
        const bool ok = WriteOut(data, length);
        memmove(m_pBlock, m_pBlock + length, rest);
        m_nBlockUsed = rest;
        return ok;
    }
    if (m_pWriteBehind->Failed())
    {
        // The file has failed for good; the full block's lines go like those
        // of an inline write that failed, or the next lines would land past
        // the block's end.
        memmove(m_pBlock, m_pBlock + length, rest);
        m_nBlockUsed = rest;
        m_nBytesOut += length;
        return false;
    }
    char* next = m_pWriteBehind->Take();
    memcpy(next, data + length, rest);
    m_pWriteBehind->HandOn(m_pBlock, length, m_nBytesOut);
    m_nBytesOut += length;
    m_pBlock = next;
    m_nBlockUsed = rest;
    return true;
}

char* CHmIniWriter::Room(size_t length)
{
    // Callers ask for at most kBlockSlack bytes, and the block is handed on
    // once a line reaches past its end, so that much always fits.
    if (!m_pBlock)
    {
        m_Block.reset(new char[m_nBlockSize + kBlockSlack]);
        m_pBlock = m_Block.get();
    }
    char* at = m_pBlock + m_nBlockUsed;
    m_nBlockUsed += length;
    return at;
}

bool CHmIniWriter::Append(const char* data, size_t length)
{
    while (length > 0)
    {
        const size_t piece = std::min(length, kBlockSlack);
        memcpy(Room(piece), data, piece);
        data += piece;
        length -= piece;
        if (!EndLine())
            return false;
    }
    return true;
}

bool CHmIniWriter::EmitKeyLine(const char* key, const char* value, size_t valueLength, size_t readable)
{
    if (!HasOutput())
        return false;
    // Keys are short names: copied while their end is looked for, when the
    // room past the block's end holds the longest such key and what the
    // 16-byte pieces of a short value write beyond its end.
    constexpr size_t kShortKey = 64;
    constexpr size_t kPieceSpill = kShortValue;
    if (m_pBlock && valueLength + 2 + kShortKey + kPieceSpill <= kBlockSlack)
    {
        char* at = m_pBlock + m_nBlockUsed;
        size_t keyLength = CopyShortKey(key, at);
        if (keyLength == kNoShortKey)
        {
            keyLength = 0;
            while (keyLength < kShortKey && key[keyLength])
            {
                at[keyLength] = key[keyLength];
                ++keyLength;
            }
        }
        if (keyLength < kShortKey)
        {
            at[keyLength] = '=';
            if (!CopyShortValue(value, valueLength, readable, at + keyLength + 1))
                memcpy(at + keyLength + 1, value, valueLength);
            at[keyLength + 1 + valueLength] = '\n';
            m_nBlockUsed += keyLength + valueLength + 2;
            return EndLine();
        }
    }
    return Append(key, strlen(key)) && Append("=", 1) && Append(value, valueLength) && Append("\n", 1);
}

bool CHmIniWriter::Finalize()
{
    return !m_bFailed;
}

FILE* CHmIniWriter::OpenFile(const CHmString& path, bool withByteOrderMark)
{
    FILE* file = g_pAppHelper->OpenFile(path, HM_OPEN_WRITE, false);
    if (file && withByteOrderMark && !Put(file, kByteOrderMarkLine, sizeof kByteOrderMarkLine - 1))
    {
        fclose(file);
        return nullptr;
    }
    return file;
}

bool CHmIniWriter::StartSection(const CHmString& name)
{
    if (!HasOutput())
        return false;
    m_sSectionName = name;
    const size_t lead = m_bSectionStarted ? 1 : 0;
    m_bSectionStarted = true;
    // No flush here: the file only takes the place of the target once it is
    // complete, so a partial flush would serve nobody, and it would cost one
    // system call per section.
    const size_t nameLength = (size_t)name.str().size();
    const size_t total = lead + nameLength + 3;
    if (total > kBlockSlack)
        return Append("\n", lead) && Append("[", 1) && Append(name.c_str(), nameLength) && Append("]\n", 2);
    char* at = Room(total);
    if (lead)
        *at++ = '\n';
    *at++ = '[';
    memcpy(at, name.c_str(), nameLength);
    memcpy(at + nameLength, "]\n", 2);
    return EndLine();
}

bool CHmIniWriter::WriteInteger(const char* key, int value)
{
    char digits[kShortValue];
    return EmitKeyLine(key, digits, FormatInteger(digits, value), sizeof digits);
}

bool CHmIniWriter::WriteInteger64(const char* key, long long value)
{
    char digits[kShortValue];
    return EmitKeyLine(key, digits, FormatInteger(digits, value), sizeof digits);
}

bool CHmIniWriter::WriteString(const char* key, const CHmString& value)
{
    // The string's buffer holds its capacity and the terminating NUL.
    return EmitKeyLine(key, value.c_str(), value.str().size(), value.str().capacity() + 1);
}

bool CHmIniWriter::WriteDouble(const char* key, double value)
{
    if (!HasOutput())
        return false;
    char text[kDblSaveTextSize];
    return EmitKeyLine(key, text, DblSaveTo(text, value), sizeof text);
}

bool CHmIniWriter::WriteBool(const char* key, bool value)
{
    return WriteInteger(key, value ? 1 : 0);
}

CHmString CHmIniWriter::MakeRelativePath(CHmString& path)
{
    if (path.IsEmpty())
        return path;
    CHmString out;
    if (m_pPathTransformer && m_pPathTransformer->OnPathTransformToRelative(out, path, m_sFolder))
        return out;
    return CHmUtils::MakeRelativePath(path, m_sFolder);
}

bool CHmIniWriter::FileWriteInteger(FILE* file, const char* key, int value)
{
    if (!file)
        return false;
    char digits[32];
    return PutLine(file, key, digits, FormatInteger(digits, value));
}

bool CHmIniWriter::FileWriteInteger64(FILE* file, const char* key, long long value)
{
    if (!file)
        return false;
    char digits[32];
    return PutLine(file, key, digits, FormatInteger(digits, value));
}

bool CHmIniWriter::FileWriteString(FILE* file, const char* key, const CHmString& value)
{
    return file && PutLine(file, key, value.c_str(), (size_t)value.Length());
}

bool CHmIniWriter::FileWriteDouble(FILE* file, const char* key, double value)
{
    if (!file)
        return false;
    const CHmString text = DblSave(value);
    return PutLine(file, key, text.c_str(), (size_t)text.Length());
}

// ---- Clipboard string writer ------------------------------------------------

const char* const CHmStringWriter::kClipboardHeader = "[Vellomar Clipboard]";

CHmStringWriter::CHmStringWriter()
    : m_sText(CHmString(kClipboardHeader) + "\n\n")
{
    // The header is followed by a blank line already, so the first section
    // needs none of its own.
}

CHmStringWriter::~CHmStringWriter() = default;

bool CHmStringWriter::StartSection(const CHmString& name)
{
    m_sSectionName = name;
    if (m_bSectionStarted)
        m_sText += "\n";
    m_bSectionStarted = true;
    m_sText += "[";
    m_sText += name;
    m_sText += "]\n";
    return true;
}

bool CHmStringWriter::WriteInteger(const char* key, int value)
{
    char digits[32];
    m_sText += IntegerLine(key, digits, FormatInteger(digits, value));
    return true;
}

bool CHmStringWriter::WriteInteger64(const char* key, long long value)
{
    char digits[32];
    m_sText += IntegerLine(key, digits, FormatInteger(digits, value));
    return true;
}

bool CHmStringWriter::WriteString(const char* key, const CHmString& value)
{
    m_sText += key;
    m_sText += "=";
    m_sText += value;
    m_sText += "\n";
    return true;
}

bool CHmStringWriter::WriteDouble(const char* key, double value)
{
    return WriteString(key, DblSave(value));
}
