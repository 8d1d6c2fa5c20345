#include "project/FolderTreeModel.h"

#include <QDir>
#include <QFileIconProvider>

#include <algorithm>

CHmFolderTreeModel::CHmFolderTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_Folder(QFileIconProvider().icon(QAbstractFileIconProvider::Folder))
{
    auto top = std::make_unique<SNode>();
    top->name = QStringLiteral("/");
    top->parent = &m_Root;
    m_Root.children.push_back(std::move(top));
    m_Root.read = true;
}

CHmFolderTreeModel::~CHmFolderTreeModel() = default;

CHmFolderTreeModel::SNode* CHmFolderTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<SNode*>(index.internalPointer()) : const_cast<SNode*>(&m_Root);
}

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
    return above.endsWith(QLatin1Char('/')) ? above + node->name : above + QLatin1Char('/') + node->name;
}

QModelIndex CHmFolderTreeModel::index(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(QLatin1Char('/')))
        return QModelIndex();
    SNode* node = m_Root.children.front().get();
    for (const QString& name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        const auto found = std::find_if(node->children.begin(), node->children.end(),
                                        [&](const std::unique_ptr<SNode>& child) { return child->name == name; });
        if (found == node->children.end())
            Merge(node, {name});
        node = std::find_if(node->children.begin(), node->children.end(),
                            [&](const std::unique_ptr<SNode>& child) { return child->name == name; })
                   ->get();
    }
    return IndexOf(node);
}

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
        beginInsertRows(parent, first, first + static_cast<int>(end - next) - 1);
        std::vector<std::unique_ptr<SNode>> run;
        run.reserve(end - next);
        for (size_t i = next; i < end; ++i)
        {
            run.push_back(std::make_unique<SNode>());
            run.back()->name = names[i];
            run.back()->parent = node;
        }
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

void CHmFolderTreeModel::fetchMore(const QModelIndex& parent)
{
    SNode* node = NodeOf(parent);
    if (node->read || node->reading)
        return;
    node->reading = true;
    m_Readings.push_back({node, std::make_unique<CHmFolderReader>(this, "OnRead", PathOf(node),
                                                                   CHmFolderReader::EKind::eFolders)});
}

void CHmFolderTreeModel::OnRead()
{
    for (auto reading = m_Readings.begin(); reading != m_Readings.end();)
    {
        std::vector<SHmFolderEntry> entries;
        if (!reading->reader->Take(entries))
        {
            ++reading;
            continue;
        }
        SNode* node = reading->node;
        reading = m_Readings.erase(reading);
        node->reading = false;
        node->read = true;
        std::vector<QString> names;
        names.reserve(entries.size());
        for (SHmFolderEntry& entry : entries)
            names.push_back(std::move(entry.name));
        Merge(node, names);
        if (node->children.empty())
        {
            // The arrow goes: the folder has none.
            const QModelIndex item = IndexOf(node);
            Q_EMIT dataChanged(item, item);
        }
    }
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
