/*
 * Edits the pages of a user library, read from a file or copied from the program's own library,
 * and saves the result when the window is accepted. The page vector decides what the list shows:
 * moves and removals change the vector and then rebuild the list from it, so a row number is also
 * a page index. Nesting is stored as a parent name plus the page's place in the vector, and each
 * fill works out the levels again. One flag silences the page change slot during rebuilds, another
 * records that there is something to save.
 */
#include "library/UserLibEditDlg.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/hmString.h"
#include "libraries/LibraryPages.h"
#include "library/LibraryPanelHost.h"
#include "library/UserLibEditDlgUi.h"
#include "widgets/FileDialog.h"

namespace
{
CHmString SectionText(CHmLocalize::EKnownSection section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[section], item, english);
}
} // namespace

// ---- The page tree listing ------------------------------------------------------

void CHmUserLibEditDlg::FillLibPagesView(QListWidget* list, QMenu* menu, const std::vector<CHmLibraryPage>& pages)
{
    // Either target may be null; this window passes only the list.
    if (list)
        list->clear();
    if (menu)
        menu->clear();
    // The unique names of the chain from the current top-level page down to
    // the page listed last; a page is indented only under a parent on it.
    std::vector<CHmString> ancestors;
    // Pages A, B under A, C under B, D under A get levels 0, 1, 2, 1. D finds its parent at the
    // start of the chain A, B, C, which is cut back to A before D is added. A page whose parent is
    // not on the chain gets level 0 and leaves the chain as it was.
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const CHmLibraryPage& page = pages[i];
        int level = 0;
        // The first page counts as top level even if it names a parent, since nothing precedes it.
        if (i == 0 || page.m_sParentPage.IsEmpty())
        {
            ancestors.clear();
            ancestors.push_back(page.GetUniqueName());
        }
        else if (!ancestors.empty())
        {
            for (size_t k = 0; k < ancestors.size(); ++k)
                if (ancestors[k] == page.m_sParentPage)
                {
                    ancestors.resize(k + 1);
                    ancestors.push_back(page.GetUniqueName());
                    level = static_cast<int>(k) + 1;
                    break;
                }
        }
        const QString text = QString(level * 3, QLatin1Char(' ')) + QString(page.GetLocalName());
        if (list)
        {
            auto* item = new QListWidgetItem(text, list);
            item->setData(Qt::UserRole, level);
        }
        if (menu)
        {
            QAction* action = menu->addAction(text);
            action->setData(static_cast<int>(i));
            action->setProperty("hmCode", HM_LIB_PAGE_MENU_CODE);
        }
    }
}

// ---- Opening, OK and Cancel -------------------------------------------------------

CHmUserLibEditDlg::CHmUserLibEditDlg(QWidget* parent, CHmString* path)
    : QDialog(parent), ui(new Ui_CHmUserLibEditDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CHmLocalize* loc = HM_GetLoc();
    const int props = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    setWindowTitle(SectionText(CHmLocalize::eObjectPropertiesDlg, 2, "Browse and Edit User Library"));
    loc->LocalizeDlgItem(props, 34, ui->LbPage);
    loc->LocalizeDlgItem(props, 31, ui->BtnExport);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eLibraryFilesDlg], 7, ui->BtnSaveUserLib);
    ui->BtnLibImport->setText(SectionText(CHmLocalize::eObjectPropertiesDlg, 30, "Import Objects") + "...");
    ui->LbObjects->setText(SectionText(CHmLocalize::eMainMenu, 9, "Objects") + ":");
    loc->LocalizeButtonBox(ui->buttonBox);

    connect(ui->CbUserLibPage, &QListWidget::currentRowChanged, this, &CHmUserLibEditDlg::CbUserLibPageChange);
    connect(ui->BtnLibImport, &QPushButton::clicked, this, &CHmUserLibEditDlg::BtnLibImportClick);
    connect(ui->BtnSaveUserLib, &QPushButton::clicked, this, &CHmUserLibEditDlg::BtnSaveUserLibClick);
    connect(ui->BtnExport, &QPushButton::clicked, this, &CHmUserLibEditDlg::on_BtnExport_clicked);
    connect(ui->CatList, &QListWidget::customContextMenuRequested, this, &CHmUserLibEditDlg::ShowLibPopupMenu);
    connect(ui->CatList->model(), &QAbstractItemModel::rowsMoved, this, &CHmUserLibEditDlg::CatListReordered);
    // A drop the view carries out as a removal and an insertion (the rows
    // keep their data) is taken up once both have happened.
    auto takeUpDrop = [this] {
        // Filling the object list changes rows too, which the flag filters out. The queued call
        // runs from the event loop, after both halves of the drop, and Qt discards it if the
        // dialog is gone by then.
        if (!m_bFillingObjects)
            QMetaObject::invokeMethod(
                this, [this] { CatListReordered(QModelIndex(), 0, 0, QModelIndex(), 0); }, Qt::QueuedConnection);
    };
    connect(ui->CatList->model(), &QAbstractItemModel::rowsInserted, this, takeUpDrop);
    connect(ui->CatList->model(), &QAbstractItemModel::rowsRemoved, this, takeUpDrop);
    BuildPageToolbar();
    BuildObjectPopupMenu();

    // Selecting row 0 below would otherwise rebuild the object view from the slot; it is rebuilt
    // once at the end instead.
    m_bSuppressPageChange = true;
    m_Library.Reset();
    if (path)
    {
        // A file that cannot be read opens as an empty library; the reader's
        // guards keep a hostile file from escaping its folders or memory.
        m_sLibraryFile = *path;
        m_Library.LoadFromFile(*path, CHmUserLibrary::kLoadNoEmptyPageGuarantee, -1);
        m_Library.m_sUserFolder = *path;
    }
    else
    {
        const CHmUserLibrary& core = HM_GetCore()->m_UserLibrary;
        m_Library.m_sUserFolder = core.m_sUserFolder;
        m_Library.m_Pages = core.m_Pages;
        // The range is cut to the used count and the vector's size, and a negative start is raised
        // to 0 before the cast. With a first user index of 40, a used count of 55 and 64 slots,
        // entries 40 to 54 are taken and the used count here becomes 15.
        const int end = std::min<int>(core.m_nUsedCount, static_cast<int>(core.m_Parts.size()));
        for (int i = std::max(core.m_nFirstUserIndex, 0); i < end; ++i)
            m_Library.m_Parts.push_back(core.m_Parts[static_cast<size_t>(i)]);
        m_Library.m_nUsedCount = static_cast<int>(m_Library.m_Parts.size());
    }
    RebuildLibPagesView();
    ui->CbUserLibPage->setCurrentRow(0);
    m_bSuppressPageChange = false;
    // Setting up the window is not a change, so closing it untouched neither saves nor asks.
    m_bModified = false;
    RebuildCatView();
    adjustSize();
}

CHmUserLibEditDlg::~CHmUserLibEditDlg()
{
    // Archives opened or merged here were extracted for this window only.
    m_Library.RemoveTempFiles();
    delete m_pLibPopupMenu;
    delete ui;
}

// An empty m_sLibraryFile means the program's own user library. A library opened from a file goes
// back to that file, compressed again if it was compressed before.
bool CHmUserLibEditDlg::SaveLibrary()
{
    if (m_sLibraryFile.IsEmpty())
        return m_Library.SaveToFile(m_Library.GetUserLibraryFile(), 0, false);
    return m_Library.SaveToFile(m_sLibraryFile, 0, m_Library.WasCompressed());
}

// An unchanged library closes without writing. A changed one that came from a file asks for a
// version first: cancelling returns to the window, and a blank answer keeps the old number.
void CHmUserLibEditDlg::accept()
{
    if (!m_bModified)
    {
        QDialog::accept();
        return;
    }
    if (!m_sLibraryFile.IsEmpty())
    {
        CHmString answer;
        if (!CHmRenameDialog::exec(this, "Saving Library", "Enter new version number", CHmString(m_Library.m_nVersion),
                                   answer))
            return;
        if (!answer.IsEmpty())
            m_Library.m_nVersion = answer.ToIntDef(m_Library.m_nVersion);
    }
    // The writer leaves the old file in place when it fails; closing then
    // would lose every change without a word, so the window stays open.
    if (!SaveLibrary())
    {
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(loc->LocalizeMessage(28, "Cannot open file.") + "\n" +
                                 (m_sLibraryFile.IsEmpty() ? m_Library.GetUserLibraryFile() : m_sLibraryFile),
                             loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
        return;
    }
    if (m_sLibraryFile.IsEmpty())
    {
        HM_GetCore()->m_UserLibrary.ReloadUserLibrary();
        g_pAppHelper->LibRebuildOnUserLibChange(false);
    }
    QDialog::accept();
}

// Qt also brings Escape and the window's close button here, so one question covers them all; any
// answer but yes keeps the window open.
void CHmUserLibEditDlg::reject()
{
    if (m_bModified)
    {
        CHmLocalize* loc = HM_GetLoc();
        const int answer = g_pAppHelper->MsgBox(
            loc->LocalizeMessage(105, "Project was modified. Do you really want to lose all changes?"),
            loc->LocalizeMessage(33, "Warning"), HM_MB_YES | HM_MB_NO | HM_MB_ICONWARNING, nullptr, HmMsgButton_No,
            HmMsgButton_None);
        if (answer != HM_MSG_YES)
            return;
    }
    QDialog::reject();
}

// ---- The page list and its toolbar -------------------------------------------------

void CHmUserLibEditDlg::BuildPageToolbar()
{
    IHmLibraryPanelHost* host = HM_GetLibraryPanelHost();
    m_pPageToolbar = new QToolBar(this);
    m_pPageToolbar->setObjectName("PageToolbar");
    // The widget does not own a style it is given; its toolbar does.
    if (QStyle* style = QStyleFactory::create("windows"))
    {
        style->setParent(m_pPageToolbar);
        m_pPageToolbar->setStyle(style);
    }
    const int side = static_cast<int>(std::lround(14 * host->DpiScaleFactor()));
    m_pPageToolbar->setIconSize(QSize(side, side));
    auto add = [&](const char* icon, const CHmString& text, void (CHmUserLibEditDlg::*slot)()) {
        QAction* action = m_pPageToolbar->addAction(QIcon(host->ScaledPixmap(icon, 14, false, false)), text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const CHmString addText = SectionText(CHmLocalize::eObjectPropertiesDlg, 33, "Add Page");
    m_pActAdd = add(":/icons/svg/LayerAdd.svg", addText, &CHmUserLibEditDlg::BtnAddClick);
    m_pActRemove = add(":/icons/svg/LayerRemove.svg", SectionText(CHmLocalize::eObjectPropertiesDlg, 35, "Remove"),
                       &CHmUserLibEditDlg::BtnRemoveClick);
    m_pActRename = add(":/icons/svg/LayerRename.svg", SectionText(CHmLocalize::eLayersWindow, 5, "Rename"),
                       &CHmUserLibEditDlg::BtnRenameClick);
    // Shares its slot with Move Down; BtnMoveDownClick tells the two apart by the sending action.
    m_pActMoveUp = add(":/icons/svg/LayerUp.svg", SectionText(CHmLocalize::eLayersWindow, 8, "Move Up"),
                       &CHmUserLibEditDlg::BtnMoveDownClick);
    m_pActMoveDown = add(":/icons/svg/LayerDown.svg", SectionText(CHmLocalize::eLayersWindow, 9, "Move Down"),
                         &CHmUserLibEditDlg::BtnMoveDownClick);
    m_pActMoveLeft = add(":/icons/svg/LayerLeft.svg", SectionText(CHmLocalize::eLayersWindow, 12, "Move Left"),
                         &CHmUserLibEditDlg::BtnMoveAboveParentClick);
    m_pActSubpage = add(":/icons/svg/LayerRight.svg",
                        SectionText(CHmLocalize::eObjectPropertiesDlg, 47, "Subpage of the page above"),
                        &CHmUserLibEditDlg::BtnMoveUnderParentClick);
    host->AdaptToolbarForTouch(m_pPageToolbar, 20, 28);
    QWidget* removeButton = m_pPageToolbar->widgetForAction(m_pActRemove);
    // Measured after the touch adaptation, which may change the buttons. Room is reserved for all
    // actions so that none falls into the toolbar's overflow menu: seven buttons of minimum width
    // 28 need 7 * 29 = 203.
    const int buttonWidth = removeButton ? removeButton->minimumWidth() + 1 : 24;
    m_pPageToolbar->setMinimumWidth(static_cast<int>(m_pPageToolbar->actions().size()) * buttonWidth);
    ui->HeaderLayout->insertWidget(1, m_pPageToolbar);
}

void CHmUserLibEditDlg::RebuildLibPagesView()
{
    FillLibPagesView(ui->CbUserLibPage, nullptr, m_Library.m_Pages);
}

// Rows outside the list, such as -1 for no selection, count as level 0, and so does an item
// without a stored level.
int CHmUserLibEditDlg::RowLevel(int row) const
{
    const QListWidgetItem* item = ui->CbUserLibPage->item(row);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int CHmUserLibEditDlg::CurrentPage() const
{
    return std::max(ui->CbUserLibPage->currentRow(), 0);
}

// Counts the deeper rows that follow without a break, grandchildren included: levels 0, 1, 2, 1, 0
// give 3 for the first row. The level compared with is that of the selected row, so pass the
// selected row.
int CHmUserLibEditDlg::GetNumPageChildren(int row) const
{
    const int level = RowLevel(ui->CbUserLibPage->currentRow());
    int count = 0;
    for (int next = row + 1; next < ui->CbUserLibPage->count() && RowLevel(next) > level; ++next)
        ++count;
    return count;
}

void CHmUserLibEditDlg::CbUserLibPageChange()
{
    if (!m_bSuppressPageChange)
        RebuildCatView();
}

// Move Left needs the row above to be shallower, Subpage needs it to be level or deeper, so at
// most one of them is on. With levels 0, 1, 1 the second page can go left and the third can become
// a subpage of the second. Remove is off while a page has sub-pages.
void CHmUserLibEditDlg::EnableToolbarButtons()
{
    const int row = ui->CbUserLibPage->currentRow();
    m_pActAdd->setEnabled(true);
    m_pActRename->setEnabled(row >= 0);
    if (row < 0)
    {
        m_pActMoveLeft->setEnabled(false);
        m_pActSubpage->setEnabled(false);
        m_pActRemove->setEnabled(false);
        return;
    }
    const int level = RowLevel(row);
    const int above = row > 0 ? RowLevel(row - 1) : 0;
    m_pActMoveLeft->setEnabled(above < level);
    m_pActSubpage->setEnabled(above >= level && row > 0);
    m_pActRemove->setEnabled(GetNumPageChildren(row) == 0);
}

// Call after m_Pages has been changed. The flag stays set throughout because clearing the list and
// choosing a row can both emit the row signal. Pass false for rebuildObjects when only the nesting
// changed.
void CHmUserLibEditDlg::AfterPageChange(int currentRow, bool rebuildObjects)
{
    m_bSuppressPageChange = true;
    RebuildLibPagesView();
    ui->CbUserLibPage->setCurrentRow(currentRow);
    if (rebuildObjects)
        RebuildCatView();
    else
        EnableToolbarButtons();
    m_bModified = true;
    m_bSuppressPageChange = false;
}

void CHmUserLibEditDlg::BtnAddClick()
{
    CHmString name;
    if (!CHmRenameDialog::exec(this, SectionText(CHmLocalize::eObjectPropertiesDlg, 33, "Add Page"),
                               SectionText(CHmLocalize::eRenameDlg, 2, "Enter new name"), CHmString(), name) ||
        name.IsEmpty())
        return;
    m_bSuppressPageChange = true;
    // List and vector grow together, keeping row and page index equal. The new item has no stored
    // level, which RowLevel reads as top level.
    ui->CbUserLibPage->addItem(QString(name));
    m_Library.m_Pages.emplace_back(name, false);
    m_Library.m_Pages.back().GenerateUniqueName();
    ui->CbUserLibPage->setCurrentRow(ui->CbUserLibPage->count() - 1);
    RebuildCatView();
    m_bModified = true;
    m_bSuppressPageChange = false;
}

void CHmUserLibEditDlg::BtnRemoveClick()
{
    const int row = CurrentPage();
    if (row >= static_cast<int>(m_Library.m_Pages.size()) || GetNumPageChildren(row) > 0)
        return;
    CHmLocalize* loc = HM_GetLoc();
    const int answer = g_pAppHelper->MsgBox(
        loc->LocalizeMessage(80, "Do you want to delete all objects on this page?\nSelect No to move them to the "
                                 "next page."),
        SectionText(CHmLocalize::eObjectPropertiesDlg, 35, "Remove Page"),
        HM_MB_YES | HM_MB_NO | HM_MB_CANCEL | HM_MB_ICONQUESTION, this, HmMsgButton_None, HmMsgButton_None);
    if (answer != HM_MSG_YES && answer != HM_MSG_NO)
        return;
    const int pagesBefore = static_cast<int>(m_Library.m_Pages.size());
    m_Library.RemoveUserLibPage(row, answer == HM_MSG_YES);
    // The last index after the removal is pagesBefore - 2: removing row 4 of 5 selects row 3,
    // removing row 1 stays on 1, and the outer limit gives 0 when the only page goes.
    AfterPageChange(std::max(std::min(row, pagesBefore - 2), 0), true);
}

void CHmUserLibEditDlg::BtnRenameClick()
{
    const int row = ui->CbUserLibPage->currentRow();
    if (row < 0 || row >= static_cast<int>(m_Library.m_Pages.size()))
        return;
    CHmLibraryPage& page = m_Library.m_Pages[static_cast<size_t>(row)];
    CHmString name;
    if (!CHmRenameDialog::exec(this, SectionText(CHmLocalize::eLayersWindow, 5, "Rename"),
                               SectionText(CHmLocalize::eRenameDlg, 2, "Enter new name"), page.GetLocalName(), name) ||
        name.IsEmpty())
        return;
    page.SetLocalName(name);
    ui->CbUserLibPage->item(row)->setText(QString(RowLevel(row) * 3, QLatin1Char(' ')) + QString(name));
    m_bModified = true;
}

// Moves a page together with its sub-pages. Levels come from the list and parent names from the
// vector, so the two must match in length. The parent is settled with the old indexes, before the
// reorder shifts them.
void CHmUserLibEditDlg::BtnMoveDownClick()
{
    const int step = sender() == m_pActMoveUp ? -1 : 1;
    const int row = ui->CbUserLibPage->currentRow();
    const int count = static_cast<int>(m_Library.m_Pages.size());
    if (row < 0 || row >= count || ui->CbUserLibPage->count() != count)
        return;
    const int children = GetNumPageChildren(row);
    const int level = RowLevel(row);
    int other = row + step;
    // Skips deeper rows: going down, the page's own sub-pages; going up, those of the page before
    // it.
    while (other >= 0 && other < count && RowLevel(other) > level)
        other += step;
    if (other < 0 || other >= count)
        return;
    CHmLibraryPage& moved = m_Library.m_Pages[static_cast<size_t>(row)];
    moved.m_sParentPage.Clear();
    if (level > 0 && !(step < 0 && other == 0))
    {
        // The new parent is the nearest shallower row above the landing place. Going down, the
        // search starts at other itself: with A, B under A, then C, moving B down puts it under C.
        // Going up it starts one row higher, because other will end up below the moved page.
        for (int j = step < 0 ? other - 1 : other; j >= 0; --j)
            if (RowLevel(j) < level)
            {
                moved.m_sParentPage = m_Library.m_Pages[static_cast<size_t>(j)].GetUniqueName();
                break;
            }
    }
    int current = other;
    if (step > 0)
    {
        if (RowLevel(other) == level)
        {
            // A sibling: the block goes below the sibling's own sub-pages.
            int end = other + 1;
            while (end < count && RowLevel(end) > level)
                ++end;
            other = end - 1;
        }
        // The selection follows the first row of the block. With A, B under A, C, D under C,
        // moving A down gives other = 3 and one child, so A lands on row 2.
        current = other - children;
    }
    m_Library.ReorderUserLibPages(row, other, children + 1);
    AfterPageChange(current, true);
}

void CHmUserLibEditDlg::BtnMoveAboveParentClick()
{
    const int row = ui->CbUserLibPage->currentRow();
    if (row < 0 || row >= static_cast<int>(m_Library.m_Pages.size()))
        return;
    CHmLibraryPage& page = m_Library.m_Pages[static_cast<size_t>(row)];
    if (page.m_sParentPage.IsEmpty())
        return;
    CHmString grandParent;
    // A parent not found above leaves grandParent empty, which makes the page top level. The row
    // stays where it is: C under B under A becomes a child of A, and its sub-pages follow because
    // they name C.
    for (int j = 0; j < row; ++j)
        if (m_Library.m_Pages[static_cast<size_t>(j)].GetUniqueName() == page.m_sParentPage)
        {
            grandParent = m_Library.m_Pages[static_cast<size_t>(j)].m_sParentPage;
            break;
        }
    page.m_sParentPage = grandParent;
    AfterPageChange(row, false);
}

void CHmUserLibEditDlg::BtnMoveUnderParentClick()
{
    const int row = ui->CbUserLibPage->currentRow();
    if (row < 0 || row >= static_cast<int>(m_Library.m_Pages.size()))
        return;
    const CHmString parent = m_Library.m_Pages[static_cast<size_t>(row)].m_sParentPage;
    // There is no break, so the last match wins and the nearest earlier page with the same parent
    // becomes the new parent. For A, B, C at top level, C is put under A first, then under B.
    // Comparing with the copy matters, since the page's own parent name is overwritten on the way.
    for (int j = 0; j < row; ++j)
        if (m_Library.m_Pages[static_cast<size_t>(j)].m_sParentPage == parent)
            m_Library.m_Pages[static_cast<size_t>(row)].m_sParentPage =
                m_Library.m_Pages[static_cast<size_t>(j)].GetUniqueName();
    AfterPageChange(row, false);
}
