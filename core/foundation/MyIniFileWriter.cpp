// Writing side of the sectioned text format: the file writer, the output file
// that replaces its target only when complete, and the clipboard string writer.

#include "foundation/MyIniFile.h"

#include "document/AppHelper.h"
#include "foundation/Decimal.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

#include <charconv>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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
    return Put(file, key, strlen(key)) && putc_unlocked('=', file) != EOF && Put(file, value, valueLength) &&
           putc_unlocked('\n', file) != EOF;
}

template <class T>
size_t FormatInteger(char (&buffer)[32], T value)
{
    return (size_t)(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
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

FILE* CHmReplacingFile::Open(const CHmString& path, bool withByteOrderMark)
{
    Abandon();
    m_sTarget = path;
    m_sTemp.Clear();
    struct stat st;
    const bool exists = lstat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
    {
        // Devices, pipes and links are written as they are: renaming over them
        // would replace the link or the device node itself.
        m_pFile = OpenBuffered(path, withByteOrderMark);
        return m_pFile;
    }
    if (exists && access(path.c_str(), W_OK) != 0)
    {
        // A file that may not be written stays as it is, as if it were
        // opened in place.
        HmTrace("Error opening file for writing: %s\n", path.c_str());
        return nullptr;
    }
    m_sTemp = path + CHmString(".~") + CHmString((int)getpid()) + ".tmp";
    m_pFile = OpenBuffered(m_sTemp, withByteOrderMark);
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

FILE* CHmReplacingFile::OpenBuffered(const CHmString& path, bool withByteOrderMark)
{
    FILE* file = CHmIniWriter::OpenFile(path, false);
    if (!file)
        return nullptr;
    // Lines are many and short; a large stream buffer turns them into few
    // system calls.
    if (!m_StreamBuffer)
        m_StreamBuffer.reset(new char[kStreamBufferSize]);
    setvbuf(file, m_StreamBuffer.get(), _IOFBF, kStreamBufferSize);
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
    if (ok && !m_sTemp.IsEmpty() && access(m_sTarget.c_str(), F_OK) == 0 && fsync(fileno(m_pFile)) != 0)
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
    m_Output.Open(path, true);
}

CHmIniWriter::~CHmIniWriter()
{
    if (GetFile() && !Close())
        HmTrace("Error writing file: %s\n", m_sFilePath.c_str());
}

bool CHmIniWriter::Close()
{
    if (!GetFile())
        return false;
    const bool ok = m_Output.Commit(m_bFailed);
    if (!ok)
        m_bFailed = true;
    return ok;
}

bool CHmIniWriter::IsOpened()
{
    return GetFile() != nullptr;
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
    FILE* file = GetFile();
    if (!file)
        return false;
    m_sSectionName = name;
    bool ok = true;
    if (m_bSectionStarted)
        ok = putc_unlocked('\n', file) != EOF;
    m_bSectionStarted = true;
    // No flush here: the file only takes the place of the target once it is
    // complete, so a partial flush would serve nobody, and it would cost one
    // system call per section.
    ok = ok && putc_unlocked('[', file) != EOF && Put(file, name.c_str(), (size_t)name.Length()) &&
         Put(file, "]\n", 2);
    return Track(ok);
}

bool CHmIniWriter::WriteInteger(const char* key, int value)
{
    return GetFile() && Track(FileWriteInteger(GetFile(), key, value));
}

bool CHmIniWriter::WriteInteger64(const char* key, long long value)
{
    return GetFile() && Track(FileWriteInteger64(GetFile(), key, value));
}

bool CHmIniWriter::WriteString(const char* key, const CHmString& value)
{
    return GetFile() && Track(FileWriteString(GetFile(), key, value));
}

bool CHmIniWriter::WriteDouble(const char* key, double value)
{
    return GetFile() && Track(FileWriteDouble(GetFile(), key, value));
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
