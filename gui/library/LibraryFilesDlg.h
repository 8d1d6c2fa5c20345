#pragma once

// The additional libraries window: the registered library files (object and
// texture libraries besides the main library of the data folder) as a table,
// each enabled or disabled by its box. The user adds shared object libraries,
// removes those added by hand, changes the order and opens an object library
// in the user library editor. The window works on a copy of the settings'
// list and stores it when it closes after a change.
//
// The offered libraries, their downloads and the weekly check come on top of
// this window; an entry offered for download (state 1) or with a newer
// version offered (state 2) shows its button in the last column.

#include <QDialog>

#include "foundation/ExternalLibraries.h"

class CHmLibraryDownloads;
class QAction;
class QMenu;
class QPoint;
class QPushButton;
class QTableWidgetItem;
class QToolBar;
class Ui_CHmLibraryFilesDlg;

class CHmLibraryFilesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHmLibraryFilesDlg(QWidget* parent);
    ~CHmLibraryFilesDlg() override;

    // Whether the list was changed; the main window then loads the object
    // library again.
    bool IsModified() const { return m_bModified; }
    const CHmExternalLibraries& GetLibraries() const { return m_Libraries; }
    QToolBar* GetToolbar() const { return m_pToolbar; }
    QMenu* GetContextMenu() const { return m_pContextMenu; }
    QAction* GetEditAction() const { return m_pActEdit; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

public:
    CHmLibraryDownloads* GetDownloads() const { return m_pDownloads; }

Q_SIGNALS:
    void updateCheckFinished(int nNewLibCount);

private Q_SLOTS:
    void BtnAddClick();
    void BtnRemoveClick();
    void BtnMoveUpClick();
    void BtnMoveDownClick();
    void OnHelp();
    void EnableToolButtons();
    void on_LsFiles_itemChanged(QTableWidgetItem* item);
    void on_LsFiles_currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void on_LsFilesContextMenu(const QPoint& position);
    void on_ActEditLibraryClicked();
    void on_BtnDownloadClicked();

private:
    void FillTable();
    int GetRowFromButton(QPushButton* button) const;
    void EnableAllButtons(bool enable);
    void StoreLibrariesToAppOptions();
    void SwapWithNeighbour(int step);

    bool m_bModified = false;
    Ui_CHmLibraryFilesDlg* ui = nullptr;
    QToolBar* m_pToolbar = nullptr;
    QAction* m_pActRemove = nullptr;
    QAction* m_pActMoveUp = nullptr;
    QAction* m_pActMoveDown = nullptr;
    QAction* m_pActEdit = nullptr;
    QMenu* m_pContextMenu = nullptr;
    CHmExternalLibraries m_Libraries;
    CHmLibraryDownloads* m_pDownloads = nullptr; // a child
    bool m_bFilling = false;
};
