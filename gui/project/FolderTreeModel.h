#pragma once

// CHmFolderTreeModel: the folders of the file system for the project
// browser's tree, from "/" down. A folder's subfolders are read when the
// tree first opens it, by a folder reader on a thread of their own, so a
// folder of a hundred thousand files costs the window's thread only its
// subfolders; a file is never kept. The folders along a path asked for
// stand in the tree at once, before their parents are read.
//
// The folders read are watched, and only they: when another program makes,
// removes or renames a folder in one, that one is read again the same way
// and its subfolders that came and went are inserted and removed as rows,
// so the rest of the tree, its current item and what is open stay as they
// are.

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

#include "project/FolderReader.h"

class CHmFolderTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CHmFolderTreeModel(QObject* parent = nullptr);
    // Returns once the readers have ended.
    ~CHmFolderTreeModel() override;

    // The item of a folder, made with the folders above it when they are
    // not read yet; invalid for a relative or empty path.
    QModelIndex index(const QString& path);
    QString filePath(const QModelIndex& index) const;
    QString fileName(const QModelIndex& index) const;
    QFileInfo fileInfo(const QModelIndex& index) const { return QFileInfo(filePath(index)); }
    // Whether the folder's subfolders have been read.
    bool IsRead(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private Q_SLOTS:
    // A reader's list has come: its folder's subfolders join the tree, or
    // take the place of those read before.
    void OnRead();
    // The watched folders that changed lately are read again.
    void OnChangesSettled();

private:
    struct SNode
    {
        QString name;
        SNode* parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<SNode>> children;
        bool read = false;
        bool reading = false;
        bool stale = false; // changed on disk while being read: read again after
    };
    struct SReading
    {
        SNode* node; // the folder read; the window's thread's only
        std::unique_ptr<CHmFolderReader> reader;
    };

    SNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(SNode* node) const;
    QString PathOf(const SNode* node) const;
    // The node of a path, null when it is not in the tree; `make` puts the
    // folders along it in first (they stand before their parents are read).
    SNode* NodeAt(const QString& path, bool make);
    // Reads the node's subfolders (again), watching the folder from now on.
    void StartReading(SNode* node);
    // Puts the names' folders in among the node's children, in name order.
    void Merge(SNode* node, const std::vector<QString>& names);
    // A folder read again: the children no longer there leave, the new ones join.
    void Update(SNode* node, const std::vector<QString>& names);
    void RemoveRows(SNode* node, int first, int last);
    // Ends the watches and readings of a node and the nodes below it.
    void Forget(SNode* node);

    SNode m_Root; // above "/", not shown
    std::vector<SReading> m_Readings;
    QIcon m_Folder;
    QFileSystemWatcher m_Watcher;
    QSet<QString> m_Changed; // watched folders changed since the last reading
    QTimer m_Settle;         // folds a burst of changes into one reading each
};
