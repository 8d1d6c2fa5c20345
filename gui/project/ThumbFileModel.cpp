#include "project/ThumbFileModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThreadPool>

#include <algorithm>

#include "project/IconCache.h"
#include "project/ThreadHandOver.h"

namespace
{
// A burst of changes (a copy of many files into the folder) is read once.
constexpr int kRelistDelayMs = 300;
// Past this many rows that came or went, one reset costs the list less than
// row by row.
constexpr size_t kMaxRowChanges = 64;

// Past this many names, freeing them takes the window's thread tens of
// milliseconds: a closing browser leaves that to a pool thread.
constexpr size_t kFreeAsideFrom = 10000;
char g_FreeingStart = 0;

} // namespace

CHmThumbFileSystemModel::CHmThumbFileSystemModel(QObject* parent) : QAbstractListModel(parent)
{
    m_Relist.setSingleShot(true);
    m_Relist.setInterval(kRelistDelayMs);
    connect(&m_Relist, &QTimer::timeout, this, &CHmThumbFileSystemModel::StartListing);
    connect(&m_Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_Relist.start(); });
}

CHmThumbFileSystemModel::~CHmThumbFileSystemModel()
{
    StopListing();
    if (m_entries.size() < kFreeAsideFrom)
        return;
    HmAnnounceHandOver(&g_FreeingStart);
    QThreadPool::globalInstance()->start([entries = std::move(m_entries), rows = std::move(m_rows)]() mutable {
        HmTakeHandOver(&g_FreeingStart);
        entries = {};
        rows = {};
    });
}

QModelIndex CHmThumbFileSystemModel::setRootPath(const QString& folder)
{
    const QString root = QDir::cleanPath(folder);
    if (root == m_sRoot)
        return QModelIndex();
    StopListing();
    if (!m_sRoot.isEmpty())
        m_Watcher.removePath(m_sRoot);
    beginResetModel();
    m_sRoot = root;
    m_entries.clear();
    m_rows.clear();
    m_bListed = false;
    endResetModel();
    if (!m_sRoot.isEmpty())
        m_Watcher.addPath(m_sRoot);
    StartListing();
    return QModelIndex();
}

void CHmThumbFileSystemModel::StartListing()
{
    StopListing();
    if (!m_sRoot.isEmpty())
        m_pReader = std::make_unique<CHmFolderReader>(this, "OnListed", m_sRoot, CHmFolderReader::EKind::eProjects);
}

void CHmThumbFileSystemModel::StopListing()
{
    // A call for a list read before the stop may still be on its way: it
    // finds no reader, or the next one not done.
    m_pReader.reset();
}

void CHmThumbFileSystemModel::OnListed()
{
    std::vector<SEntry> entries;
    if (!m_pReader || !m_pReader->Take(entries))
        return;
    if (!m_bListed || !ApplyChanges(entries))
    {
        beginResetModel();
        m_entries = std::move(entries);
        IndexRows();
        endResetModel();
    }
    m_bListed = true;
}

bool CHmThumbFileSystemModel::ApplyChanges(std::vector<SEntry>& entries)
{
    QHash<QByteArray, int> now;
    now.reserve(static_cast<qsizetype>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        now.insert(entries[i].fsName, static_cast<int>(i));
    size_t gone = 0;
    for (const SEntry& entry : m_entries)
        gone += now.contains(entry.fsName) ? 0 : 1;
    const size_t kept = m_entries.size() - gone;
    const size_t came = entries.size() - std::min(entries.size(), kept);
    if (gone + came > kMaxRowChanges)
        return false;
    // Both lists are in the same order, so once the gone rows are out the
    // kept ones stand in their new order and the new rows go in between.
    for (int row = static_cast<int>(m_entries.size()) - 1; row >= 0; --row)
        if (!now.contains(m_entries[static_cast<size_t>(row)].fsName))
        {
            beginRemoveRows(QModelIndex(), row, row);
            m_entries.erase(m_entries.begin() + row);
            endRemoveRows();
        }
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const int row = static_cast<int>(i);
        if (i < m_entries.size() && m_entries[i].fsName == entries[i].fsName)
        {
            if (m_entries[i].size != entries[i].size || m_entries[i].modified != entries[i].modified)
            {
                m_entries[i] = entries[i];
                Q_EMIT dataChanged(index(row, 0), index(row, 0));
            }
            continue;
        }
        if (m_rows.contains(entries[i].fsName))
        {
            // Kept rows out of their order: read as a whole.
            beginResetModel();
            m_entries = std::move(entries);
            IndexRows();
            endResetModel();
            return true;
        }
        beginInsertRows(QModelIndex(), row, row);
        m_entries.insert(m_entries.begin() + row, entries[i]);
        endInsertRows();
    }
    IndexRows();
    return true;
}

void CHmThumbFileSystemModel::IndexRows()
{
    m_rows.clear();
    m_rows.reserve(static_cast<qsizetype>(m_entries.size()));
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_rows.insert(m_entries[i].fsName, static_cast<int>(i));
}

QModelIndex CHmThumbFileSystemModel::index(const QString& path) const
{
    const QFileInfo info(path);
    if (QDir::cleanPath(info.path()) != m_sRoot)
        return QModelIndex();
    const auto row = m_rows.constFind(QFile::encodeName(info.fileName()));
    return row == m_rows.constEnd() ? QModelIndex() : index(*row, 0);
}

CHmString CHmThumbFileSystemModel::FileSystemPath(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return CHmString();
    const QByteArray path = QFile::encodeName(m_sRoot) + '/' + m_entries[static_cast<size_t>(index.row())].fsName;
    return CHmString(path.constData(), static_cast<int>(path.size()));
}

QString CHmThumbFileSystemModel::filePath(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return m_sRoot;
    return m_sRoot + QLatin1Char('/') + m_entries[static_cast<size_t>(index.row())].name;
}

int CHmThumbFileSystemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant CHmThumbFileSystemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    const SEntry& entry = m_entries[static_cast<size_t>(index.row())];
    switch (role)
    {
    case Qt::DisplayRole:
    {
        // The name, then the size and the date on a second line.
        const QLocale locale = QLocale::system();
        return entry.name + QLatin1Char('\n') + locale.formattedDataSize(entry.size) + QLatin1String("; ") +
               locale.toString(QDateTime::fromMSecsSinceEpoch(entry.modified), QLocale::ShortFormat);
    }
    case Qt::DecorationRole:
        // Asked for the painted items only: these are the ones queued.
        return g_pIconReader ? g_pIconReader->fileIcon(filePath(index)) : CHmIconCache::defaultIcon(entry.name);
    default: return {};
    }
}

void CHmThumbFileSystemModel::on_newIconCreated(const QString& sFilename)
{
    const QModelIndex item = index(sFilename);
    if (item.isValid())
        Q_EMIT dataChanged(item, item, {Qt::DecorationRole});
}
