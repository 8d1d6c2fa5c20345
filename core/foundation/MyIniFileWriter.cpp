// Writing side of the sectioned text format: the file writer, the output file
// that replaces its target only when complete, and the clipboard string writer.

#include "foundation/MyIniFile.h"

#include "foundation/AppHelper.h"
#include "foundation/SiblingName.h"
#include "foundation/Decimal.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

#include <charconv>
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

// "name.~<pid>.tmp": the pid of the writer, when the name is one of ours.
long TempFileOwner(const char* name)
{
    const char* infix = strstr(name, kTempInfix);
    while (infix && strstr(infix + 1, kTempInfix))
        infix = strstr(infix + 1, kTempInfix);
    if (!infix || infix == name)
        return 0;
    const char* digits = infix + sizeof kTempInfix - 1;
    char* rest = nullptr;
    const long pid = strtol(digits, &rest, 10);
    return rest != digits && pid > 0 && strcmp(rest, kTempSuffix) == 0 ? pid : 0;
}

// A save killed on the way (by the file-size limit, say) leaves its temporary
// file; the next save into the folder takes it away when its writer is gone.
void RemoveStaleTempFiles(const std::string& folder)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int fd = dirfd(dir);
    while (dirent* entry = readdir(dir))
    {
        const long pid = TempFileOwner(entry->d_name);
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
        // would replace the device node itself.
        m_pFile = OpenBuffered(real, withByteOrderMark, unbuffered);
        return m_pFile;
    }
    RemoveStaleTempFiles(real.ExtractFileFolder().str());
    if (exists && access(real.c_str(), W_OK) != 0)
    {
        // A file that may not be written stays as it is, as if it were
        // opened in place.
        HmTrace("Error opening file for writing: %s\n", real.c_str());
        return nullptr;
    }
    m_sTemp = HM_SiblingName(real, CHmString(kTempInfix) + CHmString((int)getpid()) + kTempSuffix);
    m_pFile = OpenBuffered(m_sTemp, withByteOrderMark, unbuffered);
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

FILE* CHmReplacingFile::OpenBuffered(const CHmString& path, bool withByteOrderMark, bool unbuffered)
{
    FILE* file = CHmIniWriter::OpenFile(path, false);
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
    // Replacing a file: its new content must be on disk before the name
    // points to it, or a crash could leave an empty file behind.
    const bool durable = !m_sTemp.IsEmpty() && access(m_sTarget.c_str(), F_OK) == 0;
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

// ---- File writer ------------------------------------------------------------

CHmIniWriter::CHmIniWriter() = default;

CHmIniWriter::CHmIniWriter(const CHmString& path)
    : m_sFilePath(path), m_sFolder(path.ExtractFileFolder())
{
    // The mark goes into the block like every line, so that a device that
    // refuses it is reported by the writes and the close, as with any line.
    if (m_Output.Open(path, false, true))
    {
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
    const bool ok = m_Output.Commit(m_bFailed || !flushed);
    if (!ok)
        m_bFailed = true;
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
    return WriteOut(m_Block.get(), length);
}

bool CHmIniWriter::WriteOut(const char* data, size_t length)
{
    FILE* file = m_Output.Get();
    return file && Put(file, data, length);
}

char* CHmIniWriter::Room(size_t length)
{
    // Callers write lines longer than a block themselves.
    if (length > kBlockSize - m_nBlockUsed && !FlushBlock())
        return nullptr;
    if (!m_Block)
        m_Block.reset(new char[kBlockSize]);
    char* at = m_Block.get() + m_nBlockUsed;
    m_nBlockUsed += length;
    return at;
}

bool CHmIniWriter::EmitKeyLine(const char* key, const char* value, size_t valueLength, size_t readable)
{
    if (!HasOutput())
        return false;
    // Keys are short names: copied while their end is looked for, when the
    // block has room for the longest such key and for what the 16-byte
    // pieces of a short value write beyond its end.
    constexpr size_t kShortKey = 64;
    constexpr size_t kPieceSpill = kShortValue;
    if (m_Block && valueLength + 2 + kShortKey + kPieceSpill <= kBlockSize - m_nBlockUsed)
    {
        char* at = m_Block.get() + m_nBlockUsed;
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
            return true;
        }
    }
    const size_t keyLength = strlen(key);
    const size_t total = keyLength + valueLength + 2;
    if (total > kBlockSize)
        return Track(FlushBlock() && WriteOut(key, keyLength) && WriteOut("=", 1) && WriteOut(value, valueLength) &&
                     WriteOut("\n", 1));
    char* at = Room(total);
    if (!at)
        return Track(false);
    memcpy(at, key, keyLength);
    at[keyLength] = '=';
    memcpy(at + keyLength + 1, value, valueLength);
    at[total - 1] = '\n';
    return true;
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
    if (total > kBlockSize)
        return Track(FlushBlock() && (!lead || WriteOut("\n", 1)) && WriteOut("[", 1) &&
                     WriteOut(name.c_str(), nameLength) && WriteOut("]\n", 2));
    char* at = Room(total);
    if (!at)
        return Track(false);
    if (lead)
        *at++ = '\n';
    *at++ = '[';
    memcpy(at, name.c_str(), nameLength);
    memcpy(at + nameLength, "]\n", 2);
    return true;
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
