#pragma once

// The export of chosen pages of a library, with their objects, as a new
// library archive that others can register. Each exported page can be given
// the unique name and the parent unique name it carries in the new file, so
// that wherever the file is loaded its pages find their place, under built-in
// pages too. The window can also merge another library file into the library
// it works on (the editor's private copy), which the editor then treats as a
// change of its own.

#include <QDialog>
#include <QList>

#include "foundation/hmString.h"

class QListWidgetItem;
class QMenu;
class CHmUserLibrary;
class Ui_CHmUserLibExportDlg;

class CHmUserLibExportDlg : public QDialog
{
    Q_OBJECT
public:
    // The settings of one page for the exported file.
    class CHmPageInfo
    {
    public:
        CHmString m_sUniquePageName;
        CHmString m_sParentUniqueName;
    };

    // The library stays the caller's; it must outlive the window.
    CHmUserLibExportDlg(CHmUserLibrary* library, QWidget* parent);
    ~CHmUserLibExportDlg() override;

    // Whether another library file was merged into the library.
    bool WasMerged() const { return m_bMerged; }
    const QList<CHmPageInfo>& GetPageInfos() const { return m_PageInfos; }
    QMenu* GetSystemPageMenu() const { return m_pSystemMenu; }

    void InitAllControls(bool keepChecks);

private Q_SLOTS:
    void on_BtnSelectAll_clicked();
    void on_BtnSelectNone_clicked();
    void on_LsPages_itemChanged(QListWidgetItem* item);
    void on_LsPages_currentRowChanged(int currentRow);
    void on_EdUniquePageName_textEdited(const QString& text);
    void on_EdParentName_textEdited(const QString& text);
    void on_SystemPopopMenu();
    void on_BtnBrowse_clicked();
    void on_BtnMergeBrowse_clicked();
    void on_BtnExport_clicked();

private:
    void CheckAll(bool checked);
    void ShowCurrentRecord();

    bool m_bMerged = false;
    Ui_CHmUserLibExportDlg* ui = nullptr;
    CHmUserLibrary* m_pLibrary = nullptr;
    bool m_bFilling = false;
    QList<CHmPageInfo> m_PageInfos;
    QMenu* m_pSystemMenu = nullptr;
};
