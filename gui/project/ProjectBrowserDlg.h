#pragma once

// CHmProjectBrowserDlg: "Browse". A folder tree beside the project files of
// the chosen folder, shown as thumbnails with name, size and date. A double
// click opens a file as the current project; the context menu opens, deletes
// or renames it. The thumbnails come from the process-wide icon cache, whose
// readers run while a browser exists.

#include <QDialog>

#include <functional>

#include "foundation/hmString.h"
#include "project/FolderTreeModel.h"
#include "project/ThumbFileModel.h"

class QMenu;
class Ui_CHmProjectBrowserDlg;

class CHmProjectBrowserDlg : public QDialog
{
    Q_OBJECT

public:
    // openFile opens a path as the current project the way the main window
    // does (asking to save first, reporting its own errors) and answers
    // whether it did.
    using OpenFileFn = std::function<bool(const CHmString& path)>;

    CHmProjectBrowserDlg(QWidget* parent, OpenFileFn openFile);
    // Returns once the icon cache's readers have ended.
    ~CHmProjectBrowserDlg() override;

    // For tests: the list's model and the context menu.
    CHmThumbFileSystemModel* FileModel() const { return pFileModel; }
    QMenu* ContextMenu() const { return pContextMenu; }

protected:
    void hideEvent(QHideEvent* event) override;
    // Notes that the user moved about the folder tree.
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void on_treeDirs_clicked(const QModelIndex& index);
    void on_lstFiles_doubleClicked(const QModelIndex& index);
    void on_lstFiles_customContextMenuRequested(const QPoint& pos);
    void on_fileItemOpen();
    void on_fileItemDelete();
    void on_fileItemRename();

private:
    // The first selected item of the list, invalid when none is.
    QModelIndex FirstSelected() const;

    Ui_CHmProjectBrowserDlg* ui;
    CHmFolderTreeModel* pDirModel;
    CHmThumbFileSystemModel* pFileModel;
    QMenu* pContextMenu;
    OpenFileFn m_fnOpenFile;
    bool m_bTreeTouched = false; // a key, click, wheel or scroll bar moved about the tree
};
