#include "project/FolderReader.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "project/ThreadHandOver.h"

namespace
{
// Where a start is handed over to a reader: an address the new thread knows
// without reading anything the starting thread wrote.
char g_ReaderStart = 0;

bool IsProjectName(const QByteArray& name)
{
    // Hidden files aside, as the toolkit's listing leaves them.
    if (name.startsWith('.'))
        return false;
    for (const char* ext : {".vep", ".mst", ".veo"})
        if (name.size() > 4 && name.right(4).toLower() == ext)
            return true;
    return false;
}

// The project files of the folder by the names the file system holds: a
// name that is no valid UTF-8 (made on another system) is listed by its own
// bytes, which still name the file, and shown with its invalid bytes
// replaced.
void ReadProjects(const QString& folder, const std::atomic<bool>& cancel, std::vector<SHmFolderEntry>& entries)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    while (!cancel.load(std::memory_order_relaxed))
    {
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        if (!IsProjectName(name))
            continue;
        // Regular files and links to them only: a pipe or a device is not listed.
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        const qint64 modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        entries.push_back({QFile::decodeName(name), static_cast<qint64>(st.st_size), modified, name});
    }
    ::closedir(dir);
}
} // namespace

QCollator HmNameCollator()
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

bool HmNameLess(const QCollator& collator, const QString& a, const QString& b)
{
    // The collator's sort keys ignore its case setting in some locales, so
    // names are compared one pair at a time.
    const int by = collator.compare(a, b);
    return by != 0 ? by < 0 : a < b;
}

CHmFolderReader::CHmFolderReader(QObject* receiver, const char* slot, const QString& folder, EKind kind)
    : m_sFolder(folder), m_pShared(std::make_shared<SShared>())
{
    std::shared_ptr<SShared> shared = m_pShared;
    m_pThread.reset(QThread::create([receiver, slot, shared, folder, kind] {
        HmTakeHandOver(&g_ReaderStart);
        std::vector<SHmFolderEntry> entries = Read(folder, kind, shared->cancel);
        {
            const std::lock_guard<std::mutex> lock(shared->lock);
            shared->entries = std::move(entries);
            shared->done = !shared->cancel.load();
        }
        // Called by name, so that nothing this thread made goes along but
        // through the lock; dropped with the receiver if it is gone by then
        // (its reader waits for this thread first).
        if (!shared->cancel.load())
            QMetaObject::invokeMethod(receiver, slot, Qt::QueuedConnection);
        HmAnnounceHandOver(shared.get());
    }));
    HmAnnounceHandOver(&g_ReaderStart);
    m_pThread->start(QThread::LowPriority);
}

CHmFolderReader::~CHmFolderReader()
{
    m_pShared->cancel.store(true);
    m_pThread->wait();
    HmTakeHandOver(m_pShared.get());
}

bool CHmFolderReader::Take(std::vector<SHmFolderEntry>& entries)
{
    const std::lock_guard<std::mutex> lock(m_pShared->lock);
    if (!m_pShared->done)
        return false;
    m_pShared->done = false;
    entries = std::move(m_pShared->entries);
    return true;
}

std::vector<SHmFolderEntry> CHmFolderReader::Read(const QString& folder, EKind kind, const std::atomic<bool>& cancel)
{
    std::vector<SHmFolderEntry> entries;
    if (kind == EKind::eProjects)
        ReadProjects(folder, cancel, entries);
    else
    {
        QDirIterator it(folder, QDir::AllDirs | QDir::NoDotAndDotDot);
        while (!cancel.load(std::memory_order_relaxed) && it.hasNext())
        {
            it.next();
            const QString name = it.fileName();
            entries.push_back({name, 0, 0, QFile::encodeName(name)});
        }
    }
    if (cancel.load(std::memory_order_relaxed))
        return {};
    const QCollator collator = HmNameCollator();
    // A sort of many names takes a while: a cancel ends it too.
    struct SCancelled
    {
    };
    try
    {
        std::sort(entries.begin(), entries.end(), [&](const SHmFolderEntry& a, const SHmFolderEntry& b) {
            if (cancel.load(std::memory_order_relaxed))
                throw SCancelled();
            // Names shown alike (bytes replaced alike) keep one order.
            return a.name == b.name ? a.fsName < b.fsName : HmNameLess(collator, a.name, b.name);
        });
    }
    catch (const SCancelled&)
    {
        return {};
    }
    return entries;
}
