// The object list of the user library editor: one row per object of the
// current page with its plan symbol, the popup menu of the selected objects,
// sorting and reordering by drag and drop.

#include "library/UserLibEditDlg.h"

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "library/UserLibEditDlgUi.h"
#include "platform/DrawingQt.h"
#include "widgets/FileDialog.h"

namespace
{
// Marks the popup entries that stay enabled whatever is selected.
constexpr int kAlwaysEnabled = 5;

CHmString SectionText(CHmLocalize::EKnownSection section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[section], item, english);
}

// Centimetres per unit of the open project.
double ProjectUnitCal()
{
    const CHmProject* project = HM_GetCore()->m_pProject;
    const int unit = project ? project->m_nUnit : 1;
    // The range test comes before the lookup, so an index outside 0 to kUnitCount - 1 never
    // reaches GetUnitCal; the factor 1.0 then leaves lengths in centimetres.
    return unit >= 0 && unit < CHmUnits::kUnitCount ? CHmUnits::GetUnitCal(unit) : 1.0;
}

// Rounds up, not to nearest, at two decimals: 12.341 cm with a factor of 1.0 gives 1234.1, then
// 1235, and shows as 12.35.
CHmString SizeText(double centimetres, double cal)
{
    return HM_DblFormat(std::ceil(centimetres / cal * 100.0) / 100.0, eHmDblInches, true, -1);
}
} // namespace

void CHmUserLibEditDlg::BuildObjectPopupMenu()
{
    // Created without a parent, so Qt's parent ownership does not delete it together with the
    // dialog.
    m_pLibPopupMenu = new QMenu();
    m_pActObjProperties = m_pLibPopupMenu->addAction(SectionText(CHmLocalize::eObjectPropertiesDlg, 1,
                                                                 "Object Properties") + "...");
    connect(m_pActObjProperties, &QAction::triggered, this, &CHmUserLibEditDlg::LibObjProperties1Click);
    connect(m_pLibPopupMenu->addAction(SectionText(CHmLocalize::eObjectPropertiesDlg, 21, "Remove Object")),
            &QAction::triggered, this, &CHmUserLibEditDlg::LibRemoveObject1Click);
    m_pActRenameObject =
        m_pLibPopupMenu->addAction(SectionText(CHmLocalize::eObjectPropertiesDlg, 25, "Rename Object") + "...");
    connect(m_pActRenameObject, &QAction::triggered, this, &CHmUserLibEditDlg::LibRenameObject1Click);
    m_pTransferMenu = m_pLibPopupMenu->addMenu(SectionText(CHmLocalize::eObjectPropertiesDlg, 36, "Transfer to Page"));
    connect(m_pLibPopupMenu->addAction(SectionText(CHmLocalize::eObjectPropertiesDlg, 32, "Export Object") + "..."),
            &QAction::triggered, this, &CHmUserLibEditDlg::LibExportObject1Click);
    m_pLibPopupMenu->addSeparator();
    auto sortAction = [this](int item, const char* english, void (CHmUserLibEditDlg::*slot)()) {
        QAction* action = m_pLibPopupMenu->addAction(SectionText(CHmLocalize::eMainMenu, item, english));
        // ShowLibPopupMenu reads this mark back. An entry without data yields 0 there and is
        // therefore switched by the selection.
        action->setData(kAlwaysEnabled);
        connect(action, &QAction::triggered, this, slot);
    };
    sortAction(74, "Sort by Name", &CHmUserLibEditDlg::LibSortbyName1Click);
    sortAction(76, "Sort by ID", &CHmUserLibEditDlg::LibSortbyID1Click);
    sortAction(75, "Sort by Type", &CHmUserLibEditDlg::LibSortbyType1Click);
}

// The index must be a valid position in m_Parts, as it is not checked here. An object without a
// caption is numbered from one, so index 0 reads "Object 1".
QString CHmUserLibEditDlg::ObjectText(int index) const
{
    const CHmPart& part = m_Library.m_Parts[static_cast<size_t>(index)];
    CHmString caption = part.m_sCaption;
    if (caption.IsEmpty())
        caption = HM_GetLoc()->LocalizeMessage(13, "Object") + " " + CHmString(index + 1);
    const double cal = ProjectUnitCal();
    return QString(caption + " (" + SizeText(part.m_dWidth, cal) + " x " + SizeText(part.m_dHeight, cal) + ")");
}

// Lists the used objects of the current page in index order. Each row stores its object's index
// under Qt::UserRole and m_RowMap gets the same index at the same position; CatListReordered
// depends on the two agreeing. Clearing the list also drops the selection, so callers read the
// selected objects first.
void CHmUserLibEditDlg::RebuildCatView()
{
    // The earlier value is kept and put back at the end, so a refill started inside another one
    // does not lower the flag too soon.
    const bool filling = std::exchange(m_bFillingObjects, true);
    ui->CatList->clear();
    m_RowMap.clear();
    const int page = CurrentPage();
    const qreal ratio = ui->CatList->devicePixelRatioF();
    // The picture is 32 logical pixels wide at any screen scaling: a ratio of 1.5 gives 48 real
    // pixels, while the drawing below still uses 32 by 32 coordinates.
    const int side = static_cast<int>(32 * ratio);
    const int end = std::min<int>(m_Library.m_nUsedCount, static_cast<int>(m_Library.m_Parts.size()));
    for (int i = 0; i < end; ++i)
    {
        CHmPart& part = m_Library.m_Parts[static_cast<size_t>(i)];
        if (!part.m_bUsed || part.m_nUserLibID != page)
            continue;
        auto* item = new QListWidgetItem(ObjectText(i), ui->CatList);
        item->setData(Qt::UserRole, i);
        QImage picture(side, side, QImage::Format_ARGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // image is turned into a pixmap.
            QPainter painter(&picture);
            CHmQtDC dc(&painter, false, false);
            HM_GetCore()->LibDrawObjectThumb(&dc, &part, false, 0, 0, 32, 32);
        }
        item->setIcon(QIcon(QPixmap::fromImage(picture)));
        m_RowMap.push_back(i);
    }
    m_bFillingObjects = filling;
    // The first page cannot go up and the last cannot go down: with four pages, down is enabled
    // for indexes 0 to 2.
    m_pActMoveUp->setEnabled(ui->CbUserLibPage->currentRow() > 0);
    m_pActMoveDown->setEnabled(page < static_cast<int>(m_Library.m_Pages.size()) - 1);
    EnableToolbarButtons();
}

// Walks the rows from top to bottom, so the result follows the order on screen, not the order of
// clicking. The values are indexes into m_Parts, not row numbers.
std::vector<int> CHmUserLibEditDlg::SelectedObjects() const
{
    std::vector<int> objects;
    for (int row = 0; row < ui->CatList->count(); ++row)
        if (ui->CatList->item(row)->isSelected())
            objects.push_back(ui->CatList->item(row)->data(Qt::UserRole).toInt());
    return objects;
}

void CHmUserLibEditDlg::ShowLibPopupMenu(const QPoint&)
{
    const size_t selected = SelectedObjects().size();
    for (QAction* action : m_pLibPopupMenu->actions())
        if (action->data().toInt() != kAlwaysEnabled && !action->isSeparator())
            action->setEnabled(selected >= 1);
    m_pActObjProperties->setEnabled(selected == 1);
    m_pActRenameObject->setEnabled(selected == 1);
    // Refilled at each opening, because pages may have changed since. The old entries are cleared
    // first, so the connect below gives each new entry exactly one connection.
    FillLibPagesView(nullptr, m_pTransferMenu, m_Library.m_Pages);
    const int current = ui->CbUserLibPage->currentRow();
    for (QAction* action : m_pTransferMenu->actions())
    {
        action->setCheckable(true);
        // An entry's data is its page index, which equals the row in the page list, so the check
        // mark falls on the page being shown.
        action->setChecked(action->data().toInt() == current);
        connect(action, &QAction::triggered, this, &CHmUserLibEditDlg::OnLibTransferPopupClick);
    }
    m_pLibPopupMenu->exec(QCursor::pos());
}

void CHmUserLibEditDlg::LibObjProperties1Click()
{
    const std::vector<int> selected = SelectedObjects();
    if (selected.size() != 1)
        return;
    // The dialog shows the project's unit and works on a copy, so that a
    // cancel leaves the object exactly as it was.
    const double f = ProjectUnitCal();
    CHmPart copy = m_Library.m_Parts[static_cast<size_t>(selected.front())];
    // With a factor of 100, a width of 50 cm is edited as 0.5; the inverse scaling after OK
    // restores centimetres.
    copy.Scale(1.0 / f, 1.0 / f, 1.0 / f, true);
    if (g_pAppHelper->ObjPropPartShowModal(&copy, true) != HM_DLG_OK)
        return;
    copy.Scale(f, f, f, true);
    CHmPart* part = m_Library.SafeGetPart(selected.front());
    if (!part)
        return;
    *part = copy;
    RebuildCatView();
    m_bModified = true;
}

void CHmUserLibEditDlg::LibRemoveObject1Click()
{
    // Objects are only marked unused and stay in their slots, so the remaining selected indexes
    // still hold while the loop runs. The rebuild then skips them.
    for (int index : SelectedObjects())
        if (CHmPart* part = m_Library.SafeGetPart(index))
            part->m_bUsed = false;
    RebuildCatView();
    m_bModified = true;
}

void CHmUserLibEditDlg::LibRenameObject1Click()
{
    const std::vector<int> selected = SelectedObjects();
    if (selected.size() != 1)
        return;
    CHmPart* part = m_Library.SafeGetPart(selected.front());
    if (!part)
        return;
    CHmString name;
    if (!CHmRenameDialog::exec(this, SectionText(CHmLocalize::eLayersWindow, 5, "Rename"),
                               SectionText(CHmLocalize::eRenameDlg, 2, "Enter new name"), part->m_sCaption, name) ||
        name.IsEmpty())
        return;
    part->m_sCaption = name;
    // Only the text of the renamed row is replaced, which keeps the selection and the icons.
    for (int row = 0; row < ui->CatList->count(); ++row)
    {
        QListWidgetItem* item = ui->CatList->item(row);
        if (item->data(Qt::UserRole).toInt() != selected.front())
            continue;
        const QString text = item->text();
        // The last " (" starts the size, even if the caption has brackets: "Chair (old) (45 x 50)"
        // renamed to "Stool" becomes "Stool (45 x 50)".
        const int size = text.lastIndexOf(QLatin1String(" ("));
        item->setText(QString(name) + (size >= 0 ? text.mid(size) : QString()));
    }
    m_bModified = true;
}

void CHmUserLibEditDlg::OnLibTransferPopupClick()
{
    // The chosen page comes from the menu entry that sent the signal; without such a sender the
    // page is -1 and nothing moves.
    auto* action = qobject_cast<QAction*>(sender());
    const int page = action ? action->data().toInt() : -1;
    if (page < 0)
        return;
    for (int index : SelectedObjects())
        if (CHmPart* part = m_Library.SafeGetPart(index))
            part->m_nUserLibID = page;
    RebuildCatView();
    m_bModified = true;
}

void CHmUserLibEditDlg::SortCurrentPage(CHmUserLibrary::ESortType type)
{
    if (ui->CbUserLibPage->currentRow() < 0)
        return;
    // Sorting can change which object an index refers to, so the rows and m_RowMap must be rebuilt
    // straight afterwards.
    m_Library.SortObjects(type, ui->CbUserLibPage->currentRow());
    RebuildCatView();
    m_bModified = true;
}

void CHmUserLibEditDlg::LibSortbyName1Click()
{
    SortCurrentPage(CHmUserLibrary::eSortByCaption);
}

void CHmUserLibEditDlg::LibSortbyID1Click()
{
    SortCurrentPage(CHmUserLibrary::eSortByCustomID);
}

void CHmUserLibEditDlg::LibSortbyType1Click()
{
    SortCurrentPage(CHmUserLibrary::eSortByType);
}

// The signal's arguments are ignored; the new order is read from the indexes stored in the rows.
// If m_RowMap is 2, 5, 7 and the rows now carry 7, 2, 5, slot 2 receives the old object 7, slot 5
// the old 2 and slot 7 the old 5.
void CHmUserLibEditDlg::CatListReordered(const QModelIndex&, int, int, const QModelIndex&, int)
{
    // The page's slots stay where they are; the objects move into them in
    // the order the list now shows.
    const int rows = ui->CatList->count();
    // During a refill, or when rows and map differ in number, the list does not mirror the page
    // and must not be written back.
    if (m_bFillingObjects || rows != static_cast<int>(m_RowMap.size()))
        return;
    std::vector<int> order;
    for (int row = 0; row < rows; ++row)
        order.push_back(ui->CatList->item(row)->data(Qt::UserRole).toInt());
    if (order == m_RowMap)
        return;
    // All objects are copied before any slot is overwritten, since a slot may hold an object that
    // a later row still needs. Leaving early in this loop therefore changes nothing.
    std::vector<CHmPart> moved;
    moved.reserve(static_cast<size_t>(rows));
    for (int index : order)
    {
        const CHmPart* part = m_Library.SafeGetPart(index);
        if (!part)
            return;
        moved.push_back(*part);
    }
    for (int row = 0; row < rows; ++row)
    {
        m_Library.m_Parts[static_cast<size_t>(m_RowMap[static_cast<size_t>(row)])] =
            std::move(moved[static_cast<size_t>(row)]);
        // Each row now stands for the slot at its own position, so the stored indexes match
        // m_RowMap again, which itself stays unchanged.
        ui->CatList->item(row)->setData(Qt::UserRole, m_RowMap[static_cast<size_t>(row)]);
    }
    m_bModified = true;
}
