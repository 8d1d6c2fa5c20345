/*
 * Keeps a tree of heap nodes for the folders met so far and serves it to Qt views as a one-column
 * model. Opening a node goes through fetchMore and StartReading to a reader thread, whose queued
 * call of OnRead passes the sorted names to Merge, or to Update if the node was read before.
 * Watcher signals gather in m_Changed until the timer runs OnChangesSettled, which starts readings
 * again. Indexes and readings hold raw node pointers, so nodes leave through RemoveRows, which
 * ends their readings and watches before freeing them.
 */
#include "project/FolderTreeModel.h"

#include <QDir>
#include <QFileIconProvider>

#include <algorithm>
#include <utility>

namespace
{
// A burst of changes (a program unpacking many folders) is read once; a
// folder that keeps changing is still read this often.
constexpr int kSettleDelayMs = 300;
} // namespace

CHmFolderTreeModel::CHmFolderTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_Folder(QFileIconProvider().icon(QAbstractFileIconProvider::Folder))
{
    auto top = std::make_unique<SNode>();
    top->name = QStringLiteral("/");
    top->parent = &m_Root;
    m_Root.children.push_back(std::move(top));
    // Counts as read, so a view asking about the invalid index never starts a reading of this
    // nameless node.
    m_Root.read = true;
    m_Settle.setSingleShot(true);
    m_Settle.setInterval(kSettleDelayMs);
    connect(&m_Settle, &QTimer::timeout, this, &CHmFolderTreeModel::OnChangesSettled);
    // A running timer is not restarted: changes at 0, 100 and 250 ms are handled together about
    // 300 ms after the first.
    connect(&m_Watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        m_Changed.insert(path);
        if (!m_Settle.isActive())
            m_Settle.start();
    });
}

// Members go in reverse order of declaration, so m_Readings waits for its threads while the nodes
// of m_Root, and the QObject the threads call, still exist.
CHmFolderTreeModel::~CHmFolderTreeModel() = default;

CHmFolderTreeModel::SNode* CHmFolderTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<SNode*>(index.internalPointer()) : const_cast<SNode*>(&m_Root);
}

// Relies on node->row being current, which is why Merge and RemoveRows renumber the children
// before they announce the end of a change.
QModelIndex CHmFolderTreeModel::IndexOf(SNode* node) const
{
    return node == &m_Root ? QModelIndex() : createIndex(node->row, 0, node);
}

QString CHmFolderTreeModel::PathOf(const SNode* node) const
{
    if (node == &m_Root)
        return QString();
    if (node->parent == &m_Root)
        return node->name;
    const QString above = PathOf(node->parent);
    // The top node's name is itself a slash, so "/" and "usr" give "/usr", while "/usr" and "lib"
    // need one put between.
    return above.endsWith(QLatin1Char('/')) ? above + node->name : above + QLatin1Char('/') + node->name;
}

CHmFolderTreeModel::SNode* CHmFolderTreeModel::NodeAt(const QString& path, bool make)
{
    // Cleaned by text alone: "/usr//lib/../bin" becomes "/usr/bin". An empty or relative path
    // fails the test below, and "/" has no parts, so it yields the top node.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(QLatin1Char('/')))
        return nullptr;
    SNode* node = m_Root.children.front().get();
    for (const QString& name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        const auto named = [&] {
            return std::find_if(node->children.begin(), node->children.end(),
                                [&](const std::unique_ptr<SNode>& child) { return child->name == name; });
        };
        auto found = named();
        if (found == node->children.end())
        {
            if (!make)
                return nullptr;
            // The parent keeps read == false, so opening it still reads the whole folder, and
            // Merge then skips this name. The search is repeated because the insertion may
            // invalidate iterators.
            Merge(node, {name});
            found = named();
        }
        node = found->get();
    }
    return node;
}

QModelIndex CHmFolderTreeModel::index(const QString& path)
{
    SNode* node = NodeAt(path, true);
    return node ? IndexOf(node) : QModelIndex();
}

// Needs names in HmNameLess order, as the reader delivers them. With children b, d and names a, b,
// c, e it inserts a at row 0, skips b, then inserts c at row 2 and e at row 4. Children missing
// from names are left alone.
void CHmFolderTreeModel::Merge(SNode* node, const std::vector<QString>& names)
{
    const QCollator collator = HmNameCollator();
    const QModelIndex parent = IndexOf(node);
    std::vector<std::unique_ptr<SNode>>& children = node->children;
    size_t at = 0;
    for (size_t next = 0; next < names.size();)
    {
        // Both are in name order: what stands before a name stays before it,
        // and the names up to the next child go in as one run.
        while (at < children.size() && HmNameLess(collator, children[at]->name, names[next]))
            ++at;
        // HmNameLess breaks ties by plain comparison, so "Plan" and "plan" count as two folders
        // and only an identical name is a match.
        if (at < children.size() && children[at]->name == names[next])
        {
            ++at;
            ++next;
            continue;
        }
        size_t end = next + 1;
        while (end < names.size() &&
               (at == children.size() || HmNameLess(collator, names[end], children[at]->name)))
            ++end;
        const int first = static_cast<int>(at);
        // The last row is inclusive: three names going in at 5 are announced as rows 5 to 7,
        // before the vector changes.
        beginInsertRows(parent, first, first + static_cast<int>(end - next) - 1);
        std::vector<std::unique_ptr<SNode>> run;
        run.reserve(end - next);
        for (size_t i = next; i < end; ++i)
        {
            run.push_back(std::make_unique<SNode>());
            run.back()->name = names[i];
            run.back()->parent = node;
        }
        // Only the owning pointers move; the nodes stay at their addresses, so pointers held by
        // indexes and readings remain good.
        children.insert(children.begin() + first, std::make_move_iterator(run.begin()),
                        std::make_move_iterator(run.end()));
        for (size_t i = at; i < children.size(); ++i)
            children[i]->row = static_cast<int>(i);
        endInsertRows();
        at += end - next;
        next = end;
    }
}

QString CHmFolderTreeModel::filePath(const QModelIndex& index) const
{
    return index.isValid() ? PathOf(NodeOf(index)) : QString();
}

QString CHmFolderTreeModel::fileName(const QModelIndex& index) const
{
    return index.isValid() ? NodeOf(index)->name : QString();
}

bool CHmFolderTreeModel::IsRead(const QModelIndex& index) const
{
    return NodeOf(index)->read;
}

QModelIndex CHmFolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const SNode* node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size()))
        return QModelIndex();
    return createIndex(row, 0, node->children[static_cast<size_t>(row)].get());
}

// For the top node the parent is m_Root, which IndexOf turns into the invalid index that Qt
// expects above top-level items.
QModelIndex CHmFolderTreeModel::parent(const QModelIndex& index) const
{
    return index.isValid() ? IndexOf(NodeOf(index)->parent) : QModelIndex();
}

int CHmFolderTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(NodeOf(parent)->children.size());
}

int CHmFolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

// An unread folder claims to have children, so that the view offers to open it and thereby
// triggers the reading.
bool CHmFolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    const SNode* node = NodeOf(parent);
    return !node->read || !node->children.empty();
}

bool CHmFolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const SNode* node = NodeOf(parent);
    return !node->read && !node->reading;
}

// Returns at once without adding rows; they arrive later through OnRead.
void CHmFolderTreeModel::fetchMore(const QModelIndex& parent)
{
    SNode* node = NodeOf(parent);
    if (node->read || node->reading)
        return;
    StartReading(node);
}

void CHmFolderTreeModel::StartReading(SNode* node)
{
    const QString path = PathOf(node);
    // Watched before it is read, so that a change while it is read is not
    // missed; again after the folder was removed (which ends its watch) and
    // made anew. A folder that cannot be listed cannot be watched either.
    const QFileInfo info(path);
    if (info.isDir() && info.isReadable() && !m_Watcher.directories().contains(path))
        m_Watcher.addPath(path);
    node->reading = true;
    // The reader calls OnRead by this name through the event queue, so the call cannot run before
    // the reading is in the list.
    m_Readings.push_back({node, std::make_unique<CHmFolderReader>(this, "OnRead", path,
                                                                   CHmFolderReader::EKind::eFolders)});
}

void CHmFolderTreeModel::OnRead()
{
    for (;;)
    {
        // Taken one at a time: applying a list may drop the readings of the
        // folders it removes.
        std::vector<SHmFolderEntry> entries;
        // Take fills entries for the first reader that is ready, and the search stops there. One
        // call may serve several readers; a queued call left over then finds nothing and returns.
        const auto done = std::find_if(m_Readings.begin(), m_Readings.end(),
                                       [&](SReading& reading) { return reading.reader->Take(entries); });
        if (done == m_Readings.end())
            return;
        SNode* node = done->node;
        m_Readings.erase(done);
        node->reading = false;
        std::vector<QString> names;
        names.reserve(entries.size());
        for (SHmFolderEntry& entry : entries)
            names.push_back(std::move(entry.name));
        if (node->read)
            Update(node, names);
        else
        {
            // Set before the rows go in, so a view that asks during the insertion does not request
            // another reading.
            node->read = true;
            Merge(node, names);
        }
        if (node->children.empty())
        {
            // The arrow goes: the folder has none.
            const QModelIndex item = IndexOf(node);
            Q_EMIT dataChanged(item, item);
        }
        if (node->stale)
        {
            node->stale = false;
            StartReading(node);
        }
    }
}

void CHmFolderTreeModel::OnChangesSettled()
{
    const QSet<QString> changed = std::exchange(m_Changed, {});
    for (const QString& path : changed)
    {
        // Looked up without making nodes, so a late signal cannot bring a removed folder back into
        // the tree.
        SNode* node = NodeAt(path, false);
        if (!node || !(node->read || node->reading))
            continue;
        // A reading under way may have passed the change: the folder is read
        // once more when it ends, rather than started over, so that a folder
        // that keeps changing is still shown.
        if (node->reading)
            node->stale = true;
        else
            StartReading(node);
    }
}

void CHmFolderTreeModel::Update(SNode* node, const std::vector<QString>& names)
{
    QSet<QString> listed;
    listed.reserve(static_cast<qsizetype>(names.size()));
    for (const QString& name : names)
        listed.insert(name);
    // A hidden folder is not listed, but one asked for by path (the current
    // folder's chain) stays while it is there.
    const auto gone = [&](const SNode* child) {
        if (listed.contains(child->name))
            return false;
        return !child->name.startsWith(QLatin1Char('.')) || !QFileInfo(PathOf(child)).isDir();
    };
    std::vector<std::unique_ptr<SNode>>& children = node->children;
    // Goes from the end so that a removal does not shift rows still to be checked. If 1, 2 and 4
    // of six rows are gone, row 4 is removed first, then 1 to 2 as one run.
    for (int last = static_cast<int>(children.size()) - 1; last >= 0; --last)
    {
        if (!gone(children[static_cast<size_t>(last)].get()))
            continue;
        int first = last;
        while (first > 0 && gone(children[static_cast<size_t>(first - 1)].get()))
            --first;
        RemoveRows(node, first, last);
        last = first;
    }
    Merge(node, names);
}

void CHmFolderTreeModel::RemoveRows(SNode* node, int first, int last)
{
    std::vector<std::unique_ptr<SNode>>& children = node->children;
    // Done while the nodes and their parents are intact, since Forget builds paths from them and a
    // reading must not outlive its node.
    for (int row = first; row <= last; ++row)
        Forget(children[static_cast<size_t>(row)].get());
    beginRemoveRows(IndexOf(node), first, last);
    children.erase(children.begin() + first, children.begin() + last + 1);
    for (size_t i = static_cast<size_t>(first); i < children.size(); ++i)
        children[i]->row = static_cast<int>(i);
    endRemoveRows();
}

void CHmFolderTreeModel::Forget(SNode* node)
{
    // Comes before the early return because an unread node can have children too, put there by
    // NodeAt, and those may be read and watched.
    for (const std::unique_ptr<SNode>& child : node->children)
        Forget(child.get());
    if (!node->read && !node->reading)
        return;
    // The reading's thread stops at its next entry.
    std::erase_if(m_Readings, [node](const SReading& reading) { return reading.node == node; });
    const QString path = PathOf(node);
    if (m_Watcher.directories().contains(path))
        m_Watcher.removePath(path);
}

QVariant CHmFolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role)
    {
    case Qt::DisplayRole: return NodeOf(index)->name;
    case Qt::DecorationRole: return m_Folder;
    default: return {};
    }
}
