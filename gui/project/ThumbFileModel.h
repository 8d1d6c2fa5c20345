#pragma once

// CHmThumbFileSystemModel: the project files of one folder for the project
// browser's list, as thumbnails labelled with name, size and date.
//
// A folder may hold a hundred thousand projects, so nothing the window's
// thread does grows with the folder: a folder reader reads it on a thread of
// its own and hands the sorted list over in one step. A change in the folder
// is read again the same way and applied as the rows that came and went.
// Only the items the list paints ask the icon cache for their pictures.

#include <QAbstractListModel>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

#include "foundation/hmString.h"
#include "project/FolderReader.h"

class CHmThumbFileSystemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using SEntry = SHmFolderEntry;

    explicit CHmThumbFileSystemModel(QObject* parent = nullptr);
    // Returns once the reader has ended; it stops at the next file.
    ~CHmThumbFileSystemModel() override;

    // Shows that folder's projects once they are read; the list's root
    // index (the model is flat, so the invalid index).
    QModelIndex setRootPath(const QString& folder);
    QString rootPath() const { return m_sRoot; }
    // The item of a file of the folder, invalid when it is not listed.
    using QAbstractListModel::index;
    QModelIndex index(const QString& path) const;
    // The folder for the invalid index.
    QString filePath(const QModelIndex& index) const;
    QFileInfo fileInfo(const QModelIndex& index) const { return QFileInfo(filePath(index)); }
    // The file's path by the file system's bytes, which name it even when
    // they are no valid UTF-8 (filePath shows such a name with its invalid
    // bytes replaced); empty for the invalid index.
    CHmString FileSystemPath(const QModelIndex& index) const;
    // Whether the folder has been read since it was set.
    bool IsListed() const { return m_bListed; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    void on_newIconCreated(const QString& sFilename);

private Q_SLOTS:
    // The reader's list has come: it takes the list's place.
    void OnListed();

private:
    void StartListing();
    void StopListing();
    // Applies the rows that came and went; false when so many changed that
    // a reset is cheaper.
    bool ApplyChanges(std::vector<SEntry>& entries);
    void IndexRows();

    QString m_sRoot;
    std::vector<SEntry> m_entries;
    QHash<QByteArray, int> m_rows; // the file system's name -> row
    bool m_bListed = false;
    std::unique_ptr<CHmFolderReader> m_pReader; // the reading under way or last done
    QFileSystemWatcher m_Watcher;
    QTimer m_Relist; // folds a burst of changes into one reading
};
