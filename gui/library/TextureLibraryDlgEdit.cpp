// Editing mode of the texture library window: the user's own pages (added,
// removed, renamed, reordered), their items (added from files, the clipboard
// or the chosen texture, described, dragged into order, moved to another
// page, removed), and writing the user's library file when editing ends.

#include "library/TextureLibraryDlg.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>

#include <cstdlib>
#include <utility>

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "foundation/Utils.h"
#include "graphics/PicBuf.h"
#include "libraries/TextureLibrary.h"
#include "library/TextureLibraryDlgUi.h"
#include "platform/DrawingQt.h"
#include "widgets/CustomWidgets.h"
#include "widgets/FileDialog.h"

namespace
{
// Compared with the sum of the horizontal and vertical mouse travel, not with the straight
// distance: 3 + 2 pixels is still a click, 3 + 3 starts a drag.
constexpr int kDragThreshold = 6;

CHmString Text(CHmLocalize::EKnownSection section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[section], item, english);
}

// Gives the library's own vector, not a copy, so each edit here changes the live library at once.
// Adding or erasing a page can invalidate pointers to pages and items, so callers fetch them again
// after such a step.
std::vector<CHmTextureLibPage>& Pages()
{
    return HM_GetTextureLibrary()->m_Pages;
}
} // namespace

// ---- Pictures a user page accepts ----

bool CHmTextureLibraryDlg::IsAcceptablePicture(const CHmString& file, CHmString* why)
{
    // The tests run from cheap to costly: the dimensions are checked first, so a picture over the
    // pixel limit is turned away before the full decode further down.
    int w = 0, h = 0;
    if (!CHmPicBuf::GetPictureDimensions(file, w, h) || w <= 0 || h <= 0)
    {
        if (why)
            *why = "The file is not a picture: " + file;
        return false;
    }
    // The product is formed in 64 bits because it can exceed an int: 50000 x 50000 is
    // 2,500,000,000, above 2,147,483,647.
    if (static_cast<long long>(w) * h > CHmQtDC::MaxPicturePixels())
    {
        if (why)
            why->sprintf("The picture is too large (%d x %d pixels): %s", w, h, file.c_str());
        return false;
    }
    // Decoding the whole picture finds a file cut short.
    CHmPicBuf* picture = CHmPicBuf::CreateFromFile(file, CHmPicBuf::LoadQualityFull);
    if (!picture)
    {
        if (why)
            *why = "The picture cannot be read, it may be damaged: " + file;
        return false;
    }
    // The decoded picture served only as a test, so its reference is given back here; the caller
    // gets just the verdict.
    picture->Release();
    return true;
}

// ---- Mode ----

void CHmTextureLibraryDlg::BtnEditClick()
{
    // One button toggles the mode. The first click enters editing and makes sure a user page is
    // current, creating one if there is none; the second click writes the user's library and
    // leaves editing.
    const int pageCount = static_cast<int>(Pages().size());
    if (!m_bEditing)
    {
        ui->BtnEdit->setText(HM_GetLoc()->LocalizeMessage(89, "Finish"));
        // A page index below m_nFirstUserPage belongs to the built-in pages, which can't be
        // edited, so the first user page is selected instead, if one exists.
        if (GetListBoxLibPage(nullptr) < m_nFirstUserPage)
        {
            if (m_nFirstUserPage < pageCount)
                SelectLibPage(m_nFirstUserPage, 0);
            else
            {
                // With no user page yet, the mode is switched on before the page is added, because
                // EnableEditingButtons, reached through ShowPageList, does nothing outside
                // editing. If the name dialog is cancelled, the window stays in editing mode
                // without a user page.
                m_bEditing = true;
                ReinitAllEditingControls();
                SetColorToPageNames();
                BtnPageAddClick();
                return;
            }
        }
        m_bEditing = true;
        ReinitAllEditingControls();
        SetColorToPageNames();
        return;
    }
    ui->BtnEdit->setText(Text(CHmLocalize::eMainMenu, 42, "Edit"));
    // While editing, this button follows the kind of page that is current. EnableEditingButtons
    // returns early once the mode is off, so the button has to be enabled again here.
    ui->BtnLoadFromFile->setEnabled(true);
    // A failed write is only traced; the mode ends all the same and the pages stay as edited in
    // memory.
    if (!HM_GetTextureLibrary()->SaveUserLibrary())
        HmTrace("The user's texture library could not be written: %s\n",
                (CHmUtils::GetUserDocsPath() + CHmTextureLibrary::kUserFileName).c_str());
    m_bEditing = false;
    ReinitAllEditingControls();
    SetColorToPageNames();
}

// Brings the controls in line with m_bEditing, so callers set the flag first. Selection and drag
// state are dropped before FillLibEditedItem runs, so that the fields don't show an item picked in
// the previous mode.
void CHmTextureLibraryDlg::ReinitAllEditingControls()
{
    m_nSelectedItem = -1;
    m_nDragState = 0;
    m_pPageToolbar->setEnabled(m_bEditing);
    for (QWidget* control : {static_cast<QWidget*>(ui->LbCaption), static_cast<QWidget*>(ui->EdCaption),
                             static_cast<QWidget*>(ui->LbLink), static_cast<QWidget*>(ui->EdLink),
                             static_cast<QWidget*>(ui->LbTileWidth), static_cast<QWidget*>(ui->EdTileWidth),
                             static_cast<QWidget*>(ui->LbTileWidthUnit), static_cast<QWidget*>(ui->ChkTiles)})
        control->setVisible(m_bEditing);
    ui->LbVisitWebSite->setVisible(!m_bEditing && !m_sLink.IsEmpty());
    // OK and Cancel are disabled while editing; the edit button must be clicked again to finish
    // first.
    ui->buttonBox->setEnabled(!m_bEditing);
    m_pActSaveToLib->setEnabled(!m_bEditing);
    FillLibEditedItem();
    CbCategoryChange();
}

// Copies the selected item into the edit fields, or clears the texts when nothing is selected.
// Without an item, or on a read-only page, the fields are locked.
void CHmTextureLibraryDlg::FillLibEditedItem()
{
    // Setting a text makes the edit field signal a change, and EdCaptionChange would write it back
    // into the item. The flag blocks that; the old value is restored at the end, so a call made
    // during another fill doesn't lift the block too early.
    const bool wasFilling = m_bFilling;
    m_bFilling = true;
    CHmTextureLibItem* item = SelectedLibItem();
    CHmTextureLibPage* page = GetCurrentLibPage();
    const bool readOnly = !item || (page && page->m_bReadOnly);
    if (item)
    {
        ui->EdCaption->setText(item->m_sCaption);
        ui->EdLink->setText(item->m_sManufacturerLink);
        const int unit = ProjectUnit();
        const double width = item->GetTileWidth(unit);
        ui->EdTileWidth->setText(width > 0.0 ? QString(HM_DblFormat(width, eHmDblInchesGlyphs, false, unit))
                                             : QString());
        // Bit 0 of the texture flags is the one this box shows and ChkTilesClick writes.
        ui->ChkTiles->setChecked((item->m_Appearance.m_nTextureFlags & 1u) != 0);
    }
    else
    {
        ui->EdCaption->clear();
        ui->EdLink->clear();
        ui->EdTileWidth->clear();
    }
    for (QLineEdit* edit : {ui->EdCaption, ui->EdLink, ui->EdTileWidth})
        edit->setReadOnly(readOnly);
    for (QWidget* control : {static_cast<QWidget*>(ui->LbCaption), static_cast<QWidget*>(ui->LbLink),
                             static_cast<QWidget*>(ui->LbTileWidth), static_cast<QWidget*>(ui->LbTileWidthUnit),
                             static_cast<QWidget*>(ui->ChkTiles)})
        control->setEnabled(!readOnly);
    UpdateTextureSaveButton();
    RenderTexturePreview();
    m_bFilling = wasFilling;
}

// One slot serves all three edit fields and finds out through sender() which one changed, so a
// direct call, which has no sender, does nothing. Text goes straight into the library item; the
// file is written when editing ends.
void CHmTextureLibraryDlg::EdCaptionChange()
{
    if (m_bFilling || !m_bEditing || ui->LsCategory->currentRow() < 0)
        return;
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit || edit->isReadOnly())
        return;
    CHmTextureLibItem* item = SelectedLibItem();
    if (!item)
        return;
    if (edit == ui->EdCaption)
        item->m_sCaption = edit->text();
    else if (edit == ui->EdLink)
        item->m_sManufacturerLink = edit->text();
    else if (edit == ui->EdTileWidth)
    {
        const int unit = ProjectUnit();
        // The fallback of -1 marks a text that gives no width. Negative values are ignored, so the
        // item keeps its last width while the user is halfway through typing.
        const double value = HM_DblReadText(CHmString(edit->text()), -1.0, nullptr, unit);
        // The field shows the project's unit, but items store centimetres, hence the factor for
        // the unit.
        if (value >= 0.0)
            item->m_dTileWidth = DblRound2x(value * CHmUnits::dUnitCal[unit]);
    }
}

void CHmTextureLibraryDlg::ChkTilesClick()
{
    if (m_bFilling || !m_bEditing || ui->LsCategory->currentRow() < 0)
        return;
    if (CHmTextureLibItem* item = SelectedLibItem())
    {
        unsigned& flags = item->m_Appearance.m_nTextureFlags;
        // Only bit 0 changes and the other flags survive: 6 becomes 7 when the box is checked, and
        // 7 becomes 6 when it is cleared.
        flags = ui->ChkTiles->isChecked() ? (flags | 1u) : (flags & ~1u);
    }
}

void CHmTextureLibraryDlg::EnableEditingButtons()
{
    if (!m_bEditing)
        return;
    const int p = GetListBoxLibPage(nullptr);
    // The row is tested as well as the page index, so that an empty selection in the list counts
    // as no user page.
    const bool user = p >= m_nFirstUserPage && ui->LsCategory->currentRow() >= 0;
    const int pageCount = static_cast<int>(Pages().size());
    ui->BtnLoadFromFile->setEnabled(user);
    m_pActPageRemove->setEnabled(user);
    m_pActPageRename->setEnabled(user);
    // User pages move only among themselves. With the first user page at 3 and five pages in all,
    // page 3 can only go down and page 4 only up.
    m_pActPageUp->setEnabled(user && p > m_nFirstUserPage);
    m_pActPageDown->setEnabled(user && p + 1 < pageCount);
}

// ---- Pages ----

void CHmTextureLibraryDlg::BtnPageAddClick()
{
    CHmString name;
    if (!CHmRenameDialog::exec(this, Text(CHmLocalize::eObjectPropertiesDlg, 33, "Add Page"),
                               Text(CHmLocalize::eRenameDlg, 2, "Enter new name"), CHmString(), name))
        return;
    CHmTextureLibPage page(false);
    page.m_sName = name;
    Pages().push_back(page);
    ShowPageList(static_cast<int>(Pages().size()) - 1);
}

// The names are reloaded before the selection, since after adding, removing or exchanging pages
// the old list rows no longer match the page vector. The grid and the buttons then follow the new
// current page.
void CHmTextureLibraryDlg::ShowPageList(int current)
{
    ReloadLibPageNames(false);
    SelectLibPage(current, 0);
    RenderLibTextures();
    EnableEditingButtons();
}

// Decides by the page's own read-only mark and also checks the index against the vector, so a
// result of 0 or more can be used as an index without further tests.
int CHmTextureLibraryDlg::CurrentUserPage() const
{
    if (ui->LsCategory->currentRow() < 0)
        return -1;
    const int p = GetListBoxLibPage(nullptr);
    const std::vector<CHmTextureLibPage>& pages = Pages();
    if (p < 0 || p >= static_cast<int>(pages.size()) || pages[static_cast<size_t>(p)].m_bReadOnly)
        return -1;
    return p;
}

void CHmTextureLibraryDlg::BtnPageRemoveClick()
{
    const int p = CurrentUserPage();
    if (p < 0)
        return;
    std::vector<CHmTextureLibPage>& pages = Pages();
    pages.erase(pages.begin() + p);
    const int count = static_cast<int>(pages.size());
    // The page that slid into the gap becomes current, or the new last page if the end was
    // removed. Of five pages, removing 3 shows the old page 4, now at 3; removing 4 shows page 3.
    ShowPageList(p < count ? p : count - 1);
}

void CHmTextureLibraryDlg::BtnPageRenameClick()
{
    const int p = CurrentUserPage();
    if (p < 0)
        return;
    std::vector<CHmTextureLibPage>& pages = Pages();
    CHmString name;
    if (!CHmRenameDialog::exec(this, Text(CHmLocalize::eRenameDlg, 1, "Rename"),
                               Text(CHmLocalize::eRenameDlg, 2, "Enter new name"),
                               pages[static_cast<size_t>(p)].m_sName, name))
        return;
    ui->LsCategory->currentItem()->setText(name);
    pages[static_cast<size_t>(p)].m_sName = name;
    SelectLibPage(p, 0);
    ReloadLibPageNames(true);
}

void CHmTextureLibraryDlg::BtnPageMoveUpClick()
{
    if (ui->LsCategory->currentRow() < 0)
        return;
    const int p = GetListBoxLibPage(nullptr);
    // Strictly greater: the first user page has a built-in page or nothing above it and must not
    // change places with that.
    if (p > m_nFirstUserPage)
        ExchangePages(p, p - 1);
}

void CHmTextureLibraryDlg::BtnPageMoveDownClick()
{
    if (ui->LsCategory->currentRow() < 0)
        return;
    const int p = GetListBoxLibPage(nullptr);
    if (p >= m_nFirstUserPage && p + 1 < static_cast<int>(Pages().size()))
        ExchangePages(p, p + 1);
}

// Both indexes must be valid; the two move slots check that. The moved page now sits at the other
// index, so selecting that index keeps it current.
void CHmTextureLibraryDlg::ExchangePages(int page, int other)
{
    std::swap(Pages()[static_cast<size_t>(page)], Pages()[static_cast<size_t>(other)]);
    ShowPageList(other);
}

// ---- Adding items ----

void CHmTextureLibraryDlg::AddItemToCurrentPage(CHmTextureLibItem item)
{
    CHmTextureLibPage* page = GetCurrentLibPage();
    if (!page || page->m_bReadOnly)
        return;
    HM_GetTextureLibrary()->CopyTextureFileToLibFolder(item);
    page->m_Items.push_back(std::move(item));
    m_nSelectedItem = static_cast<int>(page->m_Items.size()) - 1;
}

void CHmTextureLibraryDlg::LoadFilesIntoPage()
{
    const QStringList files = CHmFileDialog::getOpenFileNames(
        this, Text(CHmLocalize::eObjectAdvancedPropertiesDlg, 8, "Select Image"),
        QString(Text(CHmLocalize::eObjectAdvancedPropertiesDlg, 9, "Images")) +
            " (*.bmp *.png *.jpg *.jpeg *.tif *.gif *.webp)");
    if (files.isEmpty())
        return;
    // Refused files don't stop the others. Their reasons are gathered, one per line, and shown in
    // a single message after the accepted pictures are in the grid.
    CHmString refused;
    bool added = false;
    for (const QString& name : files)
    {
        const CHmString file(name);
        CHmString why;
        if (!IsAcceptablePicture(file, &why))
        {
            refused += why + "\n";
            continue;
        }
        CHmTextureLibItem item;
        item.SetTextureFile(file);
        item.m_sCaption = file.ExtractFileTitleWithoutExt();
        AddItemToCurrentPage(std::move(item));
        added = true;
    }
    if (added)
    {
        RenderLibTextures();
        FillLibEditedItem();
    }
    if (!refused.IsEmpty())
        g_pAppHelper->MsgBox(refused, "Vellomar", HM_MB_ICONWARNING | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
}

void CHmTextureLibraryDlg::PasteIntoPage()
{
    const CHmString file = SaveClipboardImage(CHmUtils::GetUserAppDataPath() + "pasted.jpg");
    // An empty name means that no picture was saved from the clipboard, so the page stays as it
    // was.
    if (file.IsEmpty())
        return;
    CHmTextureLibItem item;
    item.SetTextureFile(file);
    item.m_sCaption = file.ExtractFileTitleWithoutExt();
    AddItemToCurrentPage(std::move(item));
    RenderLibTextures();
    FillLibEditedItem();
}

void CHmTextureLibraryDlg::BtnSaveToLibClick()
{
    const CHmString file = m_Chosen.m_Material1.m_sTexture;
    if (file.Length() <= 1)
        return;
    CHmString why;
    // Checked before the mode changes, so a refused picture leaves the window out of editing.
    if (!IsAcceptablePicture(file, &why))
    {
        g_pAppHelper->MsgBox(why, "Vellomar", HM_MB_ICONWARNING | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
        return;
    }
    // This click enters editing and may ask for a first page, which can make the page vector
    // reallocate. The page is therefore fetched only afterwards, and checked, because the user may
    // have cancelled that dialog and still be on a read-only page.
    BtnEditClick();
    CHmTextureLibPage* page = GetCurrentLibPage();
    if (!m_bEditing || !page || page->m_bReadOnly)
        return;
    CHmTextureLibItem item;
    item.SetTextureFile(file);
    item.m_sCaption = file.ExtractFileTitleWithoutExt();
    item.m_Appearance.m_nTextureFlags = m_Chosen.m_nTextureFlags;
    item.m_dTileWidth = m_dWidthCm;
    AddItemToCurrentPage(std::move(item));
    RenderLibTextures();
    FillLibEditedItem();
}

// ---- Removing and moving items ----

void CHmTextureLibraryDlg::Remove1Click()
{
    CHmTextureLibPage* page = GetCurrentLibPage();
    CHmTextureLibItem* item = SelectedLibItem();
    if (!page || !item)
        return;
    // The file name is copied first, because erasing the item leaves the item pointer unusable.
    const CHmString file = item->GetTextureFile();
    page->m_Items.erase(page->m_Items.begin() + m_nSelectedItem);
    HM_GetTextureLibrary()->RemoveFileFromLibFolder(file);
    // The index would now point at the next item or past the end, so the selection is cleared
    // before the fields are filled again.
    m_nSelectedItem = -1;
    FillLibEditedItem();
    RenderLibTextures();
}

// Sends the selected item to the page linked with the clicked menu entry. Outside editing the item
// is copied; in editing mode it is moved, by adding the copy first and then removing the original.
void CHmTextureLibraryDlg::TransferToPageItem1Click()
{
    auto* action = qobject_cast<QAction*>(sender());
    CHmTextureLibItem* item = SelectedLibItem();
    if (!action || !item)
        return;
    const auto it = m_TransferMap.find(action);
    if (it == m_TransferMap.end())
        return;
    const int target = it->second;
    const int p = GetListBoxLibPage(nullptr);
    std::vector<CHmTextureLibPage>& pages = Pages();
    // The page itself is excluded as a target. This also keeps m_nSelectedItem pointing at the
    // original when Remove1Click erases it.
    if (target < 0 || target >= static_cast<int>(pages.size()) || target == p)
        return;
    CHmTextureLibItem copy = *item;
    HM_GetTextureLibrary()->CopyTextureFileToLibFolder(copy);
    // The page vector does not grow here, so the item pointer stays valid.
    pages[static_cast<size_t>(target)].m_Items.push_back(std::move(copy));
    if (m_bEditing)
        Remove1Click();
}

// ---- Dragging within a page ----

void CHmTextureLibraryDlg::ImgThumbsMouseMove(int x, int y)
{
    CHmTextureLibPage* page = GetCurrentLibPage();
    const bool dragging = m_bEditing && SelectedLibItem() && page && !page->m_bReadOnly && m_nDragState != 0;
    if (!dragging)
    {
        HoverAt(x, y);
        return;
    }
    if (m_nDragState == 1)
    {
        if (std::abs(x - m_nPressX) + std::abs(y - m_nPressY) < kDragThreshold)
        {
            HoverAt(x, y);
            return;
        }
        m_nDragState = 2;
        m_nDropTarget = -1;
        m_bDropAfter = false;
        // The hover index is cleared before the redraw, as hovering is suspended while the item is
        // dragged.
        m_nHoverIndex = -1;
        DrawLibTempSelection();
    }
    int index = -1;
    if (GetLibItemFromPoint(x, y, &index))
    {
        const HmRECT cell = GetLibItemRect(index);
        // The right half of a cell means dropping behind its item. For a cell from 100 to 200, x =
        // 150 still drops before it and 151 after it.
        m_bDropAfter = x > (cell.left + cell.right) / 2;
        m_nDropTarget = index;
    }
    else
        m_nDropTarget = -1;
    DrawLibReorderMarker();
    ui->ImgThumbs->setCursor(Qt::SizeAllCursor);
}

void CHmTextureLibraryDlg::ImgThumbsMouseUp(int, int)
{
    CHmTextureLibPage* page = GetCurrentLibPage();
    if (m_nDragState == 2 && m_nDropTarget >= 0 && page && SelectedLibItem())
    {
        std::vector<CHmTextureLibItem>& items = page->m_Items;
        const int s = m_nSelectedItem;
        // t is the gap to insert into, counted with the moved item still in place: dropping behind
        // item 3 gives 4.
        int t = m_bDropAfter ? m_nDropTarget + 1 : m_nDropTarget;
        CHmTextureLibItem moved = items[static_cast<size_t>(s)];
        if (s < t)
        {
            // Taking the item out shifts the later gaps down by one. With A B C D E, moving B (s =
            // 1) behind D gives t = 4, then 3; C and D shift left and the result is A C D B E.
            // Dropping an item behind itself ends with t equal to s and changes nothing.
            t -= 1;
            for (int i = s; i < t; ++i)
                items[static_cast<size_t>(i)] = items[static_cast<size_t>(i + 1)];
        }
        else
            for (int i = s; i > t; --i)
                items[static_cast<size_t>(i)] = items[static_cast<size_t>(i - 1)];
        // The slot at t is free by now, its old item having been shifted towards s. Moving D (s =
        // 3) before B (t = 1) turns A B C D E into A D B C E.
        items[static_cast<size_t>(t)] = std::move(moved);
        // The target is reset before the marker is drawn, and the selection follows the item to
        // its new index before the fields and the grid are refreshed from it.
        m_nDropTarget = -1;
        m_nSelectedItem = t;
        DrawLibReorderMarker();
        ui->ImgThumbs->setCursor(Qt::ArrowCursor);
        FillLibEditedItem();
        RenderLibTextures();
    }
    else if (m_nDropTarget >= 0)
    {
        m_nDropTarget = -1;
        DrawLibReorderMarker();
        ui->ImgThumbs->setCursor(Qt::ArrowCursor);
    }
    // The state ends with every release, whether or not anything was dropped, so the next mouse
    // move hovers again.
    m_nDragState = 0;
}
