#pragma once

// CHmFolderTreeModel: the folders of the file system for the project
// browser's tree, from "/" down. A folder's subfolders are read when the
// tree first opens it, by a folder reader on a thread of their own, so a
// folder of a hundred thousand files costs the window's thread only its
// subfolders; a file is never kept. The folders along a path asked for
// stand in the tree at once, before their parents are read.

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QIcon>
#include <QString>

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
    // A reader's list has come: its folder's subfolders join the tree.
    void OnRead();

private:
    struct SNode
    {
        QString name;
        SNode* parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<SNode>> children;
        bool read = false;
        bool reading = false;
    };
    struct SReading
    {
        SNode* node; // the folder read; the window's thread's only
        std::unique_ptr<CHmFolderReader> reader;
    };

    SNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(SNode* node) const;
    QString PathOf(const SNode* node) const;
    // Puts the names' folders in among the node's children, in name order.
    void Merge(SNode* node, const std::vector<QString>& names);

    SNode m_Root; // above "/", not shown
    std::vector<SReading> m_Readings;
    QIcon m_Folder;
};
