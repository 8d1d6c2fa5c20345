// The default file services of the callback interface: plain POSIX. They keep
// no state of their own (a directory search keeps it in the caller's record),
// so any thread may call them.

#include "foundation/AppHelper.h"
#include "foundation/MyIniFile.h"
#include "foundation/RegularFile.h"
#include "foundation/SiblingName.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* HM_OpenFileModeString(const CHmString& path, EHmOpenFileMode mode, bool text)
{
    // Exactly ".txt": "README.TXT" stays in byte mode.
    if (!text && path.ExtractFileExt() == ".txt")
        text = true;
    if (mode == HM_OPEN_READ)
        return text ? "rt" : "rb";
    return text ? "wt" : "wb";
}

FILE* IHmAppHelperCallback::OpenFile(const CHmString& path, EHmOpenFileMode mode, bool text)
{
    const CHmStringA fsPath = GetFileSystemRepresentation(path);
    // The names read come from projects, libraries and lists as often as
    // from the user: only a regular file is read. A name written to may be
    // a pipe that nobody reads: the open does not wait for a reader.
    FILE* file = mode == HM_OPEN_READ ? HM_OpenRegularFileStream(fsPath.c_str(), HM_OpenFileModeString(path, mode, text))
                                      : HM_OpenForWritingStream(fsPath.c_str(), HM_OpenFileModeString(path, mode, text));
    if (!file)
        std::perror(fsPath.c_str());
    return file;
}

bool IHmAppHelperCallback::FileExists(const CHmString& path)
{
    struct stat st;
    return ::stat(GetFileSystemRepresentation(path).c_str(), &st) == 0;
}

// A file is not a folder: callers go on to create files inside what this
// reports, so it answers true for directories only.
bool IHmAppHelperCallback::FolderExists(const CHmString& path)
{
    struct stat st;
    return ::stat(GetFileSystemRepresentation(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void IHmAppHelperCallback::CreateFolder(const CHmString& path)
{
    ::mkdir(GetFileSystemRepresentation(path).c_str(), 0777);
}

// rmdir, not remove: removing a folder must never delete a file that happens
// to carry the name.
void IHmAppHelperCallback::DeleteDirectory(const CHmString& path)
{
    ::rmdir(GetFileSystemRepresentation(path).c_str());
}

bool IHmAppHelperCallback::FileDelete(const CHmString& path)
{
    return ::unlink(GetFileSystemRepresentation(path).c_str()) == 0;
}

bool IHmAppHelperCallback::FileRename(const CHmString& from, const CHmString& to)
{
    return ::rename(GetFileSystemRepresentation(from).c_str(), GetFileSystemRepresentation(to).c_str()) == 0;
}

std::int64_t IHmAppHelperCallback::GetFileDate(const CHmString& path)
{
    struct stat st;
    if (::stat(GetFileSystemRepresentation(path).c_str(), &st) != 0)
        return 0;
    return static_cast<std::int64_t>(st.st_mtime);
}

std::int64_t IHmAppHelperCallback::FileSize(const CHmString& path)
{
    struct stat st;
    if (::stat(GetFileSystemRepresentation(path).c_str(), &st) != 0)
        return 0;
    return static_cast<std::int64_t>(st.st_size);
}

// ---- Copy ---------------------------------------------------------------------

namespace
{
// Copies everything from in to the descriptor; false on any read or write error.
bool CopyStreamToFd(FILE* in, int fd)
{
    char block[4096];
    for (;;)
    {
        const size_t got = std::fread(block, 1, sizeof block, in);
        size_t done = 0;
        while (done < got)
        {
            const ssize_t n = ::write(fd, block + done, got - done);
            if (n < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += static_cast<size_t>(n);
        }
        if (got < sizeof block)
            return !std::ferror(in);
    }
}

// Creates a new file beside the target with a name nobody else holds
// (O_EXCL); the caller renames it over the target when the copy is complete.
int CreateSiblingFile(const std::string& target, std::string& chosen)
{
    static std::atomic<unsigned> s_counter{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".~copy%ld-%u-%lx", static_cast<long>(::getpid()),
                      s_counter.fetch_add(1), static_cast<unsigned long>(std::time(nullptr)));
        chosen = HM_SiblingName(CHmString(target.c_str()), suffix).str();
        const int fd = ::open(chosen.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}
} // namespace

// The copy goes into a new file beside the target that replaces it only when
// complete, so a failed copy (full disk, read error) never leaves the user's
// target half-written, and a failure is never reported as success.
bool IHmAppHelperCallback::FileCopy(const CHmString& source, const CHmString& target)
{
    const CHmStringA fsSource = GetFileSystemRepresentation(source);
    // Through a link the file it points to is replaced, beside itself; the
    // link stays as it was.
    const CHmStringA fsTarget(
        CHmReplacingFile::FileBehindLinks(CHmString(GetFileSystemRepresentation(target).c_str())).str());

    FILE* in = HM_OpenRegularFileStream(fsSource.c_str(), "rb");
    if (!in)
        return false;

    struct stat srcSt, dstSt;
    const bool haveSrcSt = ::fstat(::fileno(in), &srcSt) == 0;
    const bool targetExists = ::stat(fsTarget.c_str(), &dstSt) == 0;

    // Copying a file onto itself would truncate it before reading: the
    // target already is a copy of the source.
    if (haveSrcSt && targetExists && srcSt.st_dev == dstSt.st_dev && srcSt.st_ino == dstSt.st_ino)
    {
        std::fclose(in);
        return true;
    }

    // Devices, pipes and the like cannot be replaced by a rename: write into
    // them directly.
    if (targetExists && !S_ISREG(dstSt.st_mode))
    {
        const int fd = HM_OpenForWriting(fsTarget.c_str(), O_TRUNC);
        bool ok = fd >= 0 && CopyStreamToFd(in, fd);
        if (fd >= 0 && ::close(fd) != 0)
            ok = false;
        std::fclose(in);
        return ok;
    }

    std::string temp;
    const int fd = CreateSiblingFile(fsTarget.str(), temp);
    if (fd < 0)
    {
        std::fclose(in);
        return false;
    }
    // A replaced file keeps its permissions; a new one gets the usual
    // 0666 & ~umask from open().
    if (targetExists)
        ::fchmod(fd, dstSt.st_mode & 07777);

    // On disk before the name points to it: a crash right after must not
    // leave an empty or cut file where the old one was.
    bool ok = CopyStreamToFd(in, fd) && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    std::fclose(in);

    if (ok && ::rename(temp.c_str(), fsTarget.c_str()) != 0)
        ok = false;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

// ---- Directory search -----------------------------------------------------------

bool IHmAppHelperCallback::FileFindFirst(const CHmString& pattern, bool foldersOnly, SHmSearchRec* rec)
{
    FileFindClose(rec);
    rec->pattern = pattern;
    rec->name.Clear();
    rec->bFolder = false;

    const CHmString folder = pattern.ExtractFileFolder();
    if (folder.IsEmpty())
        return false;
    rec->pDir = ::opendir(GetFileSystemRepresentation(folder).c_str());
    if (!rec->pDir)
        return false;
    if (FileFindNext(foldersOnly, rec))
        return true;
    FileFindClose(rec);
    return false;
}

bool IHmAppHelperCallback::FileFindNext(bool foldersOnly, SHmSearchRec* rec)
{
    if (!rec->pDir)
        return false;

    // The extension and name patterns come from the name part only: a dot in
    // a folder name ("~/.local/share/...") must not be taken for the
    // extension of the pattern.
    const CHmString namePart = rec->pattern.ExtractFileTitle();
    const CHmString extPattern = namePart.ExtractFileExt().LowerCase();
    const CHmString titlePattern = namePart.ExtractFileTitleWithoutExt().LowerCase();
    const bool checkExt = !extPattern.IsEmpty() && !(extPattern == ".*");
    const bool checkTitle = !titlePattern.IsEmpty() && !(titlePattern == "*");
    const int star = titlePattern.Find('*', 0);
    const CHmString titlePrefix = star >= 0 ? titlePattern.Left(star) : titlePattern;
    const CHmString folder = rec->pattern.ExtractFileFolder();

    while (struct dirent* entry = ::readdir(rec->pDir))
    {
        const CHmString name = GetStringFromFileSystemRepresentation(CHmStringA(entry->d_name));
        if (checkExt && !(name.ExtractFileExt().LowerCase() == extPattern))
            continue;
        if (checkTitle)
        {
            const CHmString title = name.ExtractFileTitleWithoutExt().LowerCase();
            if (star >= 0 ? !title.StartsWith(titlePrefix) : !(title == titlePattern))
                continue;
        }

        bool isDir = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
        {
            struct stat st;
            const CHmStringA fsPath = GetFileSystemRepresentation(folder + name);
            isDir = ::stat(fsPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        rec->name = name;
        rec->bFolder = isDir;
        if (foldersOnly && !isDir)
            continue;
        return true;
    }
    return false;
}

void IHmAppHelperCallback::FileFindClose(SHmSearchRec* rec)
{
    if (rec->pDir)
    {
        ::closedir(rec->pDir);
        rec->pDir = nullptr;
    }
}
