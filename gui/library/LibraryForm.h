#pragma once

// CHmLibraryForm: the start page docked at the main window's left edge. From
// top to bottom: one number per storey, the three build steps, the object
// browser (categories, objects with thumbnails, search; objects are dragged
// onto the plan) and the appearance picker of the current selection.
//
// Sources, by concern:
//   LibraryForm.cpp          the form, the dock, the object browser, texts
//   LibraryFormStart.cpp     the floor, build and edit sections, roll-ups,
//                            touch layout and the panel's painting
//   LibraryFormUserLib.cpp   the popup menu of the user's own pages
//
// Panel page index: -1 the top category; 0 to U-1 the user library's pages
// (U of them); U and above entry (index - U + 1) of the core page list.

#include <QWidget>

#include "foundation/hmString.h"

class QDockWidget;
class QMenu;
class QListWidgetItem;
class CHmLibraryPage;
class Ui_CHmLibraryForm;

class CHmLibraryForm : public QWidget
{
    Q_OBJECT
public:
    explicit CHmLibraryForm(QWidget* parent = nullptr);
    ~CHmLibraryForm() override;

    // The panel in a new dock of the main window's left area.
    static CHmLibraryForm* CreateAndAddToMainWindow();

    bool IsVisible() const;
    void ShowDocker(bool show);
    // Bits: 0x1000 the whole panel, 0x2 the 3D button, 0x4 the object list,
    // 0x1 the build steps, 0x40 the floor row, 0x8/0x10 back button and search
    // (0x8 also the categories), 0x20 the edit section.
    void EnableLibPanel(int flags, bool enable);
    CHmLibraryPage* LibGetCurrentPage() const;
    void LibSelectPage(int page);
    bool LibFillLibNames();
    void LibFillLibView();
    void LibRebuildOnUserLibChange();
    void LibLocalizePartCaptions();
    void LibStartSearching();
    void LibGoToHomeCategory();
    // The panel as the "Add Objects" popover below the anchor (may be null).
    void ShowInModalDialog(QWidget* anchor);
    bool Localize();
    QSize sizeHint() const override;

    // The start-page sections (LibraryFormStart.cpp).
    void UpdateFloorSection();
    void UpdateEditSection(const CHmString& caption, const CHmString& properties);
    void AdaptForTouch();
    void DrawLibHomeBackBtn();
    // The panel's own colours (its background, boxes, headings, the object
    // list and the search field) for the light or the dark theme in force.
    void ApplyColorTheme();

    // The file name the object export proposes for a caption: the caption
    // with path separators and control characters replaced, and ".veo".
    static CHmString ExportFileName(const CHmString& caption);
    // The weekly look for libraries on offer; its count reaches the
    // "Additional Libraries..." label (on_DownloadCheckFinished).
    void StartCheckingLibDownload();

    int GetCurPage() const { return m_nCurPage; }
    bool IsSearchMode() const { return m_bSearchMode; }
    int GetEnabledFlags() const { return m_nEnabledFlags; }
    QMenu* GetLibPopupMenu() const { return m_pLibPopupMenu; }
    QMenu* GetTransferMenu() const { return m_pTransferMenu; }
    // The library index of the object last tapped in the popover.
    int GetClickedObject() const { return m_nClickedObject; }

public Q_SLOTS:
    void on_DownloadCheckFinished(int nNewLibCount);

    // The popup menu's commands (LibraryFormUserLib.cpp).
    void ShowLibPopupMenu(const QPoint& position);
    void LibObjProperties1Click();
    void LibRemoveObject1Click();
    void LibRenameObject1Click();
    void OnLibTransferPopupClick();
    void LibExportObject1Click();
    void LibSortbyName1Click();
    void LibSortbyID1Click();
    void LibSortbyType1Click();
    void LibImportObject1Click();
    void LibBrowseClick();

private Q_SLOTS:
    void LbLibCateboryClick();
    void EdLibSearchChange(const QString& text);
    void BtnLibHomeClick();
    void BtnLibCategoryUpClick();
    void BtnLib3DClick();
    void on_LibView_itemClicked(QListWidgetItem* item);
    void on_LbAdditionalLibs_clicked();

    void LbFloor1Click();
    void LbStartProjectClick();
    void LbEditWallsClick();
    void LbRoomsTuningClick();
    void ImgEditPickerClick();
    void LbEditPropClick();
    void on_BtnBuildRollup_clicked();
    void on_BtnEditRollup_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLibPopupMenu();
    void DrawBlueBox(QWidget* box);
    void DrawBlueBackground();
    void ApplyRollup(bool build, bool toggle);
    int UserPageCount() const;
    int PageIndexOfUniqueName(const CHmString& name) const;
    bool TwoDecimalCaptions() const;
    // The library index under the list's current item, or -1.
    int CurrentObjectIndex() const;
    void SaveAndRebuildUserLibrary();
    void SortCurrentPage(int key);

    Ui_CHmLibraryForm* ui;
    QMenu* m_pLibPopupMenu = nullptr;  // owned, no parent
    QMenu* m_pTransferMenu = nullptr;  // submenu of the popup menu
    bool m_bIgnoreSearchChange = false;
    bool m_bSearchMode = false;
    int m_nCurPage = -1;
    bool m_bSizeInCaption = false;
    int m_nEnabledFlags = 0xFFFF;
    int m_nClickedObject = -1;
};
