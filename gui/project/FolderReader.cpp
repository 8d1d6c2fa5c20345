#include "project/FolderReader.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

#include "project/ThreadHandOver.h"

namespace
{
// Where a start is handed over to a reader: an address the new thread knows
// without reading anything the starting thread wrote.
char g_ReaderStart = 0;

const QStringList& ProjectNameFilters()
{
    static const QStringList filters{QStringLiteral("*.vep"), QStringLiteral("*.mst"), QStringLiteral("*.veo")};
    return filters;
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
    const bool projects = kind == EKind::eProjects;
    // Regular files and links to them only: a pipe or a device is not listed.
    QDirIterator it(folder, projects ? ProjectNameFilters() : QStringList(),
                    (projects ? QDir::Files : QDir::AllDirs) | QDir::NoDotAndDotDot);
    while (!cancel.load(std::memory_order_relaxed) && it.hasNext())
    {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!projects)
            entries.push_back({info.fileName(), 0, 0});
        // The iterator keeps a link to a device among the files.
        else if (info.isFile())
            entries.push_back({info.fileName(), info.size(), info.lastModified().toMSecsSinceEpoch()});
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
            return HmNameLess(collator, a.name, b.name);
        });
    }
    catch (const SCancelled&)
    {
        return {};
    }
    return entries;
}
