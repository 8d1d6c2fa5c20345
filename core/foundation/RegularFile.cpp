#include "foundation/RegularFile.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

bool HM_IsKernelFileSystem(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type))
    {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}

int HM_OpenRegularFile(const char* fsPath, int64_t* size)
{
    if (!fsPath || !*fsPath)
    {
        errno = ENOENT;
        return -1;
    }
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting;
    // O_NOCTTY keeps a terminal from becoming ours.
    const int fd = ::open(fsPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || HM_IsKernelFileSystem(fd))
    {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // A regular file reads as usual; only the open had to be kept from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = static_cast<int64_t>(st.st_size);
    return fd;
}

namespace
{
// A stream over the descriptor, which it then owns; nullptr (the descriptor
// closed) when none can be made or the descriptor is -1.
FILE* StreamOver(int fd, const char* mode)
{
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return file;
}
} // namespace

FILE* HM_OpenRegularFileStream(const char* fsPath, const char* mode)
{
    return StreamOver(HM_OpenRegularFile(fsPath), mode);
}

int HM_OpenForWriting(const char* fsPath, int flags, unsigned mode)
{
    if (!fsPath || !*fsPath)
    {
        errno = ENOENT;
        return -1;
    }
    const int fd = ::open(fsPath, flags | O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, static_cast<mode_t>(mode));
    if (fd < 0)
        return -1;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FILE* HM_OpenForWritingStream(const char* fsPath, const char* mode)
{
    return StreamOver(HM_OpenForWriting(fsPath, O_CREAT | O_TRUNC), mode);
}

bool HM_IsPipeOrSocket(const char* fsPath)
{
    struct stat st;
    return fsPath && ::stat(fsPath, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

bool HM_OpenRegularFile(QFile& file, const QString& path)
{
    const int fd = HM_OpenRegularFile(QFile::encodeName(path).constData());
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}
