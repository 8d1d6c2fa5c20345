#pragma once

// The user library editor: the pages of an object library (nested by their
// parents' unique names) and the objects on each page, reorganised on a
// private copy. Nothing in the core or on disk changes before OK, apart from
// what the import, export and copy commands write to other files.
//
// Two modes, by the path given to the constructor:
//   no path     the user's own library, copied from the core; OK writes
//               UserLib.vel and makes the core reload it;
//   a .vel path a registered library file, read into the private copy; OK
//               asks for a new version number and writes the file back.
//
// Sources, by concern:
//   UserLibEditDlg.cpp         opening, OK and Cancel, the page list and its
//                              toolbar, the page tree listing shared by every
//                              library window
//   UserLibEditDlgObjects.cpp  the object list and its popup menu
//   UserLibEditDlgFiles.cpp    import of project files, export of objects,
//                              the copy of the library file, the page export

#include <QDialog>
#include <QModelIndex>

#include <vector>

#include "foundation/hmString.h"
#include "libraries/UserLibrary.h"

class QAction;
class QListWidget;
class QMenu;
class QPoint;
class QToolBar;
class CHmLibraryPage;
class Ui_CHmUserLibEditDlg;

class CHmUserLibEditDlg : public QDialog
{
    Q_OBJECT
public:
    // A null path edits the user's own library.
    CHmUserLibEditDlg(QWidget* parent, CHmString* path);
    ~CHmUserLibEditDlg() override;

    // What is not null is cleared and filled: one list row per page (text:
    // three blanks per level and the display name; Qt::UserRole: the level),
    // one menu entry per page (the same text; data: the page's index, the
    // list index of command 107, which the entry stands for).
    static void FillLibPagesView(QListWidget* list, QMenu* menu, const std::vector<CHmLibraryPage>& pages);

    // For the windows that look at the editor: its private library and state.
    CHmUserLibrary& GetLibrary() { return m_Library; }
    bool IsModified() const { return m_bModified; }
    // The object index shown in each row of the object list.
    const std::vector<int>& GetRowMap() const { return m_RowMap; }
    QMenu* GetObjectPopupMenu() const { return m_pLibPopupMenu; }
    QMenu* GetTransferMenu() const { return m_pTransferMenu; }
    QToolBar* GetPageToolbar() const { return m_pPageToolbar; }

    void accept() override;
    void reject() override;

public Q_SLOTS:
    void CbUserLibPageChange();
    void BtnAddClick();
    void BtnRemoveClick();
    void BtnRenameClick();
    void BtnMoveDownClick();
    void BtnMoveAboveParentClick();
    void BtnMoveUnderParentClick();
    void ShowLibPopupMenu(const QPoint& position);
    void LibObjProperties1Click();
    void LibRemoveObject1Click();
    void LibRenameObject1Click();
    void OnLibTransferPopupClick();
    void LibSortbyName1Click();
    void LibSortbyID1Click();
    void LibSortbyType1Click();
    void CatListReordered(const QModelIndex& sourceParent, int sourceStart, int sourceEnd,
                          const QModelIndex& destinationParent, int destinationRow);
    // Import and export (UserLibEditDlgFiles.cpp).
    void BtnLibImportClick();
    void BtnSaveUserLibClick();
    void LibExportObject1Click();
    void on_BtnExport_clicked();

private:
    void BuildPageToolbar();
    void BuildObjectPopupMenu();
    void RebuildLibPagesView();
    void RebuildCatView();
    void EnableToolbarButtons();
    int GetNumPageChildren(int row) const;
    int RowLevel(int row) const;
    int CurrentPage() const;
    // Refills the page list with the row made current, rebuilds the objects
    // once and marks the library changed.
    void AfterPageChange(int currentRow, bool rebuildObjects);
    void SortCurrentPage(CHmUserLibrary::ESortType type);
    // The object indexes of the selected rows, in row order.
    std::vector<int> SelectedObjects() const;
    // The row text of an object: caption (or "Object n") and its size.
    QString ObjectText(int index) const;
    // Writes the private library where OK puts it; false when it could not.
    bool SaveLibrary();

    Ui_CHmUserLibEditDlg* ui = nullptr;
    CHmUserLibrary m_Library;
    QToolBar* m_pPageToolbar = nullptr;
    QAction* m_pActAdd = nullptr;
    QAction* m_pActRemove = nullptr;
    QAction* m_pActRename = nullptr;
    QAction* m_pActMoveUp = nullptr;
    QAction* m_pActMoveDown = nullptr;
    QAction* m_pActMoveLeft = nullptr;
    QAction* m_pActSubpage = nullptr;
    QAction* m_pActObjProperties = nullptr;
    QAction* m_pActRenameObject = nullptr;
    QMenu* m_pLibPopupMenu = nullptr;
    QMenu* m_pTransferMenu = nullptr;
    bool m_bModified = false;
    bool m_bSuppressPageChange = false;
    bool m_bFillingObjects = false; // while the object list is refilled
    CHmString m_sLibraryFile;
    std::vector<int> m_RowMap;
};

// The command code a page entry of the menu carries as its "hmCode" property.
constexpr int HM_LIB_PAGE_MENU_CODE = 107;
