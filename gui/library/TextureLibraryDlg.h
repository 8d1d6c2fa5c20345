#pragma once

// The texture library window: the pages of the texture library as a grid of
// thumbnails, one texture chosen and handed back with its real tile width,
// flags and library id; in editing mode the user's own pages are built here
// (pages added, renamed, removed and reordered; pictures added from files or
// the clipboard, described, dragged into order and moved between pages).
//
// Where the bodies live:
//   TextureLibraryDlg.cpp      construction, pages, choosing, OK and Cancel
//   TextureLibraryDlgEdit.cpp  editing mode and the user's pages
//   TextureLibraryDlgGrid.cpp  grid layout, drawing, thumbnail cache, hit tests

#include <QDialog>

#include <map>

#include "colour/TextureDialogDelegate.h"
#include "foundation/Decimal.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class CHmTextureLibItem;
class CHmTextureLibPage;
class CHmThumbBorderWidget;
class Ui_CHmTextureLibraryDlg;

// What the window hands back after OK.
struct SHmChosenTexture
{
    CHmString file;
    double tileWidth = 0.0; // project unit; 0 or less: no width known
    unsigned textureFlags = 0;
    CHmString textureName;  // the library item's id for a library texture
};

// Runs the window modally for a texture: preset with the texture file, its
// tile width in the project's unit, its flags and library id. With a
// delegate the delegate hears the choice on OK (before the window closes).
// True after OK, with the choice in *chosen when given.
bool HM_RunTextureLibraryDlg(QWidget* parent, CHmTextureDialogDelegate* delegate, const CHmString& file,
                             double tileWidth, unsigned textureFlags, const CHmString& textureName,
                             SHmChosenTexture* chosen);

class CHmTextureLibraryDlg : public QDialog
{
    Q_OBJECT
public:
    CHmTextureLibraryDlg(CHmTextureDialogDelegate* delegate, QWidget* parent);
    ~CHmTextureLibraryDlg() override;

    void SetParams(const CHmString& file, double tileWidth, unsigned textureFlags, const CHmString& libItemId);
    void GetParams(CHmString& file, double& tileWidth, unsigned& textureFlags, CHmString& textureName) const;
    void SelectPage(const CHmString& pageName);
    // Cancel, Escape and closing: while editing they finish editing and
    // the window stays open.
    void reject() override;

    static int Page2Code(int page, int sub) { return page * 0x10000 + sub; }
    int GetListBoxLibPage(int* sub, int row = -1) const;
    bool SelectLibPage(int page, int sub);
    CHmTextureLibPage* GetCurrentLibPage() const;

    // The grid (TextureLibraryDlgGrid.cpp).
    void RenderLibTextures();
    HmRECT GetLibItemRect(int index) const;
    bool GetLibItemFromPoint(int x, int y, int* index) const;
    int GridColumns() const { return m_nColumns; }
    int GridRows() const { return m_nRows; }
    int GridCellWidth() const { return m_nCellWidth; }
    int GridCellHeight() const { return m_nCellHeight; }

    bool IsEditing() const { return m_bEditing; }
    int SelectedItem() const { return m_nSelectedItem; }
    int FirstUserPage() const { return m_nFirstUserPage; }
    int DropTarget() const { return m_nDropTarget; }

    // A picture that may be added to a user page: false, with the reason in
    // *why, for a file that is no picture, is truncated or too big to load.
    static bool IsAcceptablePicture(const CHmString& file, CHmString* why);

    // The source width, in picture pixels, that a tile texture's cell shows:
    // at most 120 cm of it; -1 for no limit.
    static int TileCropSourceWidth(int pictureWidth, double metricWidthCm);

public Q_SLOTS:
    void BtnOKClick();
    void BtnEditClick();
    void BtnPageAddClick();
    void BtnPageRemoveClick();
    void BtnPageRenameClick();
    void BtnPageMoveUpClick();
    void BtnPageMoveDownClick();
    void BtnSaveToLibClick();
    void BtnTextureSaveClick();
    void CbCategoryChange();
    void EdCaptionChange();
    void ChkTilesClick();
    void Remove1Click();
    void TransferToPageItem1Click();
    void BtnLoadFromFileClick();
    void BtnPasteClick();
    void TimerCheckClipboardTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ReloadLibPageNames(bool keepList);
    void SetColorToPageNames();
    bool RepaintCompanyLogo(const CHmString& logo);
    void RenderTexturePreview();
    void UpdateLinkAnchorText();
    void UpdateTextureSaveButton();
    void ChooseItem(int index, int x, int y);
    void OpenPopupMenu(bool editing);

    // Editing (TextureLibraryDlgEdit.cpp).
    void ReinitAllEditingControls();
    void FillLibEditedItem();
    void EnableEditingButtons();
    // The page list shown again with that page current.
    void ShowPageList(int current);
    // The current row's page when it is a user page, else -1.
    int CurrentUserPage() const;
    // Two pages change places; the other one becomes current.
    void ExchangePages(int page, int other);
    void AddItemToCurrentPage(CHmTextureLibItem item);
    void LoadFilesIntoPage();
    void PasteIntoPage();
    CHmString SaveClipboardImage(const CHmString& path) const;
    bool HasClipboardImage() const;
    int ProjectUnit() const;
    CHmTextureLibItem* SelectedLibItem() const;

    // Grid input (TextureLibraryDlgGrid.cpp for the hover, Edit for the drag).
    void ImgThumbsMouseDown(Qt::MouseButton button, int x, int y);
    void ImgThumbsMouseMove(int x, int y);
    void ImgThumbsMouseUp(int x, int y);
    void HoverAt(int x, int y);
    void DrawLibTempSelection();
    void DrawLibReorderMarker();

    Ui_CHmTextureLibraryDlg* ui = nullptr;
    QAction* m_pActPageAdd = nullptr;
    QAction* m_pActPageRemove = nullptr;
    QAction* m_pActPageRename = nullptr;
    QAction* m_pActPageUp = nullptr;
    QAction* m_pActPageDown = nullptr;
    QAction* m_pActSaveToLib = nullptr;
    QAction* m_pActSaveAsImage = nullptr;
    QAction* m_pActPopupRemove = nullptr;
    QToolBar* m_pPageToolbar = nullptr;
    QToolBar* m_pSideToolbar = nullptr;
    QMenu* m_pPopupMenu = nullptr; // owned by the window
    QMenu* m_pTransferMenu = nullptr;
    CHmThumbBorderWidget* m_pHoverFrame = nullptr;
    CHmThumbBorderWidget* m_pDropMarker = nullptr;
    std::map<QAction*, int> m_TransferMap;
    bool m_bEditing = false;
    int m_nFirstUserPage = 0;
    int m_nRememberedPage = 0;
    int m_nColumns = 0, m_nRows = 0, m_nCellWidth = 0, m_nCellHeight = 0;
    int m_nHoverIndex = -1;
    int m_nSelectedItem = -1;
    bool m_bFilling = false;
    int m_nDropTarget = -1;
    bool m_bDropAfter = false;
    int m_nPressX = 0, m_nPressY = 0;
    int m_nDragState = 0;
    CHmAppearance m_Chosen;
    double m_dWidthCm = 0.0;
    CHmString m_sLink;
    CHmTextureDialogDelegate* m_pDelegate = nullptr; // not owned
    QTimer* m_pClipboardTimer = nullptr;
};
