/*
 * Builds the dockable object table with its search box, column menu and price total, and turns
 * selected rows into the core's selection. The constructor reads the stored options before it
 * sizes and hides columns, and SaveOptions writes the same fields back in the same order. Bit c of
 * m_nColumnMask shows column c, and the table, the column menu, the search and the stored flags
 * all rely on that. Commands and scaled icons come through s_Hooks, whose findAction must be set
 * before a form is created or the context menu stays empty.
 */
#include "print/PartListForm.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"

// Shared by all forms. Each hook is tested before it is called, so the form also works with none
// set.
CHmPartListForm::SHmWindowHooks CHmPartListForm::s_Hooks;

namespace
{
// Passed to checkButton whenever the form is shown or hidden.
constexpr int kListingCommand = 63;
constexpr int kPropertiesCommand = 137;
// The column of each stored width, in the order the setting keeps them.
constexpr int kStoredWidthColumn[6] = {0, 2, 3, 4, 5, 1};

CHmLocalize* Loc() { return HM_GetLoc(); }
int Section(CHmLocalize::EKnownSection s) { return Loc()->m_nSectionIdx[s]; }
} // namespace

// The texts set here are fallbacks: Localize replaces the title, the search placeholder and, if a
// translation is found, the tooltip. The table gets its columns later, in the constructor.
void Ui_CHmPartListForm::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName("CHmPartListForm");
    form->resize(322, 489);
    form->setWindowTitle("Object Listing");
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    topBar = new QHBoxLayout();
    topBar->setObjectName("topBar");
    BtnGroupByType = new QToolButton(form);
    BtnGroupByType->setObjectName("BtnGroupByType");
    BtnGroupByType->setCheckable(true);
    BtnGroupByType->setIcon(QIcon(":/icons/svg/groupobj.svg"));
    BtnGroupByType->setToolTip("Group by type");
    topBar->addWidget(BtnGroupByType);
    EdFind = new QLineEdit(form);
    EdFind->setObjectName("EdFind");
    EdFind->setMaximumWidth(110);
    EdFind->setPlaceholderText("Search");
    EdFind->setClearButtonEnabled(true);
    topBar->addWidget(EdFind);
    topBar->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    LbTotalPrice = new QLabel(form);
    LbTotalPrice->setObjectName("LbTotalPrice");
    LbTotalPrice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    LbTotalPrice->setText("Total price: N/A");
    LbTotalPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topBar->addWidget(LbTotalPrice);
    BtnColDef = new QToolButton(form);
    BtnColDef->setObjectName("BtnColDef");
    BtnColDef->setIcon(QIcon(":/icons/svg/coldef10.svg"));
    BtnColDef->setIconSize(QSize(14, 14));
    BtnColDef->setAutoRaise(true);
    topBar->addWidget(BtnColDef);
    verticalLayout->addLayout(topBar);
    PartView = new QTableWidget(form);
    PartView->setObjectName("PartView");
    PartView->setContextMenuPolicy(Qt::CustomContextMenu);
    // With editing off, a double click on a cell is free to open the properties.
    PartView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PartView->setWordWrap(false);
    verticalLayout->addWidget(PartView);
}

CHmPartListForm::CHmPartListForm(QWidget* parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui_CHmPartListForm>()), m_pColumnMenu(std::make_unique<QMenu>()),
      m_pContextMenu(std::make_unique<QMenu>())
{
    m_pUi->setupUi(this);
    Ui_CHmPartListForm* ui = m_pUi.get();
    // The group toggle keeps its colours on a dark theme; the column button
    // is line work and follows the theme.
    ui->BtnGroupByType->setIcon(ButtonIcon(":/icons/svg/groupobj.svg", 16, false));
    ui->BtnColDef->setIcon(ButtonIcon(":/icons/svg/coldef10.svg", 14, true));
    connect(ui->BtnGroupByType, &QToolButton::clicked, this, &CHmPartListForm::ChkGroupedClick);
    connect(ui->BtnColDef, &QToolButton::clicked, this, &CHmPartListForm::BtnColDefClick);
    connect(ui->PartView, &QTableWidget::customContextMenuRequested, this,
            &CHmPartListForm::PartContextMenuRequested);
    connect(ui->PartView, &QTableWidget::itemSelectionChanged, this, &CHmPartListForm::PartItemSelectionChanged);
    connect(ui->EdFind, &QLineEdit::textChanged, this, &CHmPartListForm::EdFindTextChanged);
    connect(ui->EdFind, &QLineEdit::returnPressed, this, &CHmPartListForm::EdFindReturnPressed);
    connect(ui->PartView, &QTableWidget::cellDoubleClicked, this,
            &CHmPartListForm::ObjectPropertiesShortcutPressed);

    QTableWidget* table = ui->PartView;
    table->setColumnCount(eColCount);
    // Header items must exist before the column menu is built, because its entries take their
    // first text from them.
    table->setHorizontalHeaderLabels({"Caption", "ID", "Size", "Position", "Grid", "Price"});
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 5);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Fills m_ColumnWidths and m_nColumnMask, which the loop below applies to the table.
    LoadOptions();
    for (int c = 0; c < eColCount; ++c)
    {
        table->setColumnWidth(c, m_ColumnWidths[static_cast<size_t>(c)]);
        // A mask of 5 has bits 0 and 2 set, so only Caption and Size are shown.
        table->setColumnHidden(c, !(m_nColumnMask & (1 << c)));
    }
    // The caption takes whatever width the other columns leave, so its stored width does not show.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    // Starts at 1 because the caption column cannot be hidden. The column number kept as action
    // data is what ColumnShow1Click and Localize use to find the column again.
    for (int c = 1; c < eColCount; ++c)
    {
        QAction* action = m_pColumnMenu->addAction(table->horizontalHeaderItem(c)->text());
        action->setCheckable(true);
        action->setChecked(m_nColumnMask & (1 << c));
        action->setData(c);
        connect(action, &QAction::triggered, this, &CHmPartListForm::ColumnShow1Click);
    }

    if (s_Hooks.findAction)
    {
        // Command numbers in menu order, with 0 for a separator. A number for which findAction
        // returns null is left out. The menu does not take ownership of these actions.
        const int codes[] = {137, 152, 141, 131, 158, 159, 0, 138, 139, 132, 133, 0, 179, 182, 183, 0, 85};
        for (int code : codes)
            if (code == 0)
                m_pContextMenu->addSeparator();
            else if (QAction* action = s_Hooks.findAction(code))
                m_pContextMenu->addAction(action);
    }

    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Return), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &CHmPartListForm::ObjectPropertiesShortcutPressed);

    // Runs after the column menu is filled, since it renames that menu's entries too.
    Localize();
    m_bSelectionGuard = false;
    // While this is set, PartItemSelectionChanged returns at once and leaves the core's selection
    // alone.
    m_bRefreshGuard = true;
}

CHmPartListForm::~CHmPartListForm() = default;

// Reads "flags~x~y~width~height~" and then six column widths, the ID column's last. Eleven fields
// with their separators take at least 22 characters, so a string under 16 cannot be complete and
// the defaults stay.
void CHmPartListForm::LoadOptions()
{
    const CHmString& stored = HM_GetOptions()->sPartListingOptions;
    if (stored.Length() < 16)
        return;
    // Fields that sscanf does not reach keep these values: the present size of the form, and -1
    // for a missing column width.
    int f[11] = {0, 0, 0, width(), height(), -1, -1, -1, -1, -1, -1};
    const int read = std::sscanf(stored.c_str(), "%d~%d~%d~%d~%d~%d~%d~%d~%d~%d~%d~", &f[0], &f[1], &f[2], &f[3],
                                 &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10]);
    if (read < 11)
        f[10] = -1;
    int flags = f[0];
    // A string without the ID column's width comes from before that column.
    if (f[10] == -1)
        flags = 5;
    // A width of zero or less is skipped, so that column keeps its default. The last round, k = 5,
    // puts f[10] into column 1.
    for (int k = 0; k < 6; ++k)
        if (f[5 + k] > 0)
            m_ColumnWidths[static_cast<size_t>(kStoredWidthColumn[k])] = f[5 + k];
    // 0x3E keeps the bits of columns 1 to 5 and the 1 forces the caption on. Flags of 0x8005 give
    // mask 5 with grouping on; flags of 0 leave the default mask.
    if (flags != 0)
        m_nColumnMask = (flags & 0x3E) | 1;
    // setChecked does not emit clicked, so restoring the toggle does not start a refresh.
    m_pUi->BtnGroupByType->setChecked(flags & 0x8000);

    int x = f[1], y = f[2];
    const int w = f[3], h = f[4];
    // Null when the stored point lies on no present screen, for instance after a monitor was
    // removed; the form's own screen is used then.
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = this->screen();
    if (screen)
    {
        // QRect::right() is the last pixel inside, hence the + 1. On an area 0 to 1919, a form 400
        // wide stored at x = 1700 would end at 2100, so x becomes 1520.
        const QRect area = screen->availableGeometry();
        x = std::max(x, area.left());
        y = std::max(y, area.top());
        if (x + w > area.right() + 1)
            x = area.right() + 1 - w;
        if (y + h > area.bottom() + 1)
            y = area.bottom() + 1 - h;
    }
    m_FloatPos = QPoint(x, y);
    resize(w, h);
}

// setWidget makes the dock the form's parent, and Dock, ShowDocker and IsVisible depend on that.
// With a null window the dock is left without a parent and can be reached through Dock().
CHmPartListForm* CHmPartListForm::CreateAndAddToMainWindow(QMainWindow* window)
{
    auto* form = new CHmPartListForm();
    auto* dock = new QDockWidget();
    dock->setObjectName("PartListingDock");
    // Localize ran in the constructor, before the form had a parent, so the title is copied to the
    // dock here.
    dock->setWindowTitle(form->windowTitle());
    dock->setWidget(form);
    dock->setAllowedAreas(Qt::RightDockWidgetArea);
    dock->setContextMenuPolicy(Qt::CustomContextMenu);
    if (window)
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
    if (!HM_GetOptions()->bPartListingDocked)
    {
        dock->setFloating(true);
        dock->move(form->m_FloatPos);
    }
    return form;
}

// Null while the form has no parent or sits in something other than a dock.
QDockWidget* CHmPartListForm::Dock() const { return qobject_cast<QDockWidget*>(parentWidget()); }

void CHmPartListForm::ShowDocker(bool show)
{
    if (QWidget* parent = parentWidget())
        parent->setVisible(show);
}

bool CHmPartListForm::IsVisible() const { return parentWidget() && parentWidget()->isVisible(); }

bool CHmPartListForm::IsGrouped() const { return m_pUi->BtnGroupByType->isChecked(); }

// The field order must match LoadOptions: the width of column 1 goes last, after those of columns
// 0, 2, 3, 4 and 5.
void CHmPartListForm::SaveOptions()
{
    CHmOptions* options = HM_GetOptions();
    bool docked = true;
    if (QDockWidget* dock = Dock(); dock && dock->isFloating())
    {
        // Updated only while floating, so a docked form saves the last floating position again.
        m_FloatPos = dock->pos();
        docked = false;
    }
    // Caption and Size shown with grouping on gives 5 | 0x8000, stored as 32773.
    const int flags = (m_nColumnMask & 0x3F) | (IsGrouped() ? 0x8000 : 0);
    const std::vector<int>& w = m_ColumnWidths;
    options->sPartListingOptions.sprintf("%d~%d~%d~%d~%d~%d~%d~%d~%d~%d~%d~", flags, m_FloatPos.x(), m_FloatPos.y(),
                                         width(), height(), w[0], w[2], w[3], w[4], w[5], w[1]);
    options->bPartListingDocked = docked;
    // On a touch-only device the stored visibility is left as it was.
    if (!g_pAppHelper->IsTouchOnlyDevice())
        options->bShowPartListing = IsVisible();
}

void CHmPartListForm::AdaptForTouch()
{
    // At a pixel ratio of 1.5 the side is 36, or 45 on a touch-only device; fractions are cut off.
    const int side = static_cast<int>((g_pAppHelper->IsTouchOnlyDevice() ? 30 : 24) * devicePixelRatioF());
    m_pUi->BtnColDef->setFixedSize(side, side);
    m_pUi->BtnGroupByType->setFixedSize(side, side);
}

// Prefers the picture from the scaledPixmap hook and falls back to the plain resource when the
// hook is unset or returns a null pixmap.
QIcon CHmPartListForm::ButtonIcon(const char* path, int size, bool dark)
{
    if (s_Hooks.scaledPixmap)
    {
        const QPixmap picture = s_Hooks.scaledPixmap(QString::fromLatin1(path), size, dark);
        if (!picture.isNull())
            return QIcon(picture);
    }
    return QIcon(QString::fromLatin1(path));
}

// Only the column button is redrawn, as the group icon does not follow the theme.
void CHmPartListForm::UpdateButtonsWithAutoDarkIcons()
{
    m_pUi->BtnColDef->setIcon(ButtonIcon(":/icons/svg/coldef10.svg", 14, true));
    RefreshListing();
}

void CHmPartListForm::Localize()
{
    CHmLocalize* loc = Loc();
    const int s = Section(CHmLocalize::ePartsListDlg);
    setWindowTitle(loc->LocalizeDlgString(s, 1, "Object Listing"));
    m_pUi->EdFind->setPlaceholderText(loc->LocalizeMessage(138, "Search"));
    CHmString tip;
    if (loc->LocalizeDlgStringEx(s, 9, tip))
        m_pUi->BtnGroupByType->setToolTip(tip);
    const CHmProject* project = HM_GetCore()->m_pProject;
    // Without a project the headers use the unit name at index 1.
    const int unit = project ? project->m_nUnit : 1;
    const CHmString unitText = CHmString(" [") + CHmUnits::wsUnitName[unit] + "]";
    // Must stay in column order: the header loop indexes it by column, and the menu by the column
    // number in each action's data.
    const CHmString plain[eColCount] = {
        loc->LocalizeDlgString(s, 2, "Caption"),
        loc->LocalizeDlgString(s, 13, "ID"),
        loc->LocalizeDlgString(s, 3, "Size"),
        loc->LocalizeDlgString(s, 4, "Position"),
        loc->LocalizeDlgString(Section(CHmLocalize::eRoomPropertiesDlg), 12, "Grid"),
        loc->LocalizeDlgString(s, 11, "Price"),
    };
    QTableWidget* table = m_pUi->PartView;
    for (int c = 0; c < eColCount; ++c)
    {
        CHmString header = plain[c];
        // The unit goes into the header only; the column menu shows the plain name.
        if (c == eColSize || c == eColPosition)
            header += unitText;
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString(header)));
    }
    for (QAction* action : m_pColumnMenu->actions())
        action->setText(plain[action->data().toInt()]);
    if (QWidget* parent = parentWidget())
        parent->setWindowTitle(windowTitle());
}

// Grouping changes what the index stored in a row refers to, a group or a single element, so the
// listing is refreshed on every toggle.
void CHmPartListForm::ChkGroupedClick() { RefreshListing(); }

void CHmPartListForm::BtnColDefClick() { m_pColumnMenu->popup(QCursor::pos()); }

void CHmPartListForm::ColumnShow1Click()
{
    // sender() is null when this is called directly rather than by a menu action.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const int column = action->data().toInt();
    if (action->isChecked())
        m_nColumnMask |= 1 << column;
    else
        m_nColumnMask &= ~(1 << column);
    m_pUi->PartView->setColumnHidden(column, !action->isChecked());
}

// Looks at each row once, wrapping at the end. Typing starts at the current row, so a row that
// still matches stays chosen; Enter starts one row further. With 5 rows and row 4 current, Enter
// gives start = 5 and tries rows 0, 1, 2, 3, 4. Case and diacritics are ignored on both sides, and
// a search without a match beeps.
void CHmPartListForm::FindMatchingItem(bool next)
{
    const CHmString needle = CHmString(m_pUi->EdFind->text()).RemoveDiacritics().LowerCase();
    if (needle.IsEmpty())
        return;
    QTableWidget* table = m_pUi->PartView;
    const int n = table->rowCount();
    // currentRow() is -1 when no row is current; the check below turns a negative start into 0.
    int start = table->currentRow() + (next ? 1 : 0);
    if (start < 0 || start > n)
        start = 0;
    if (n < 1)
    {
        QApplication::beep();
        return;
    }
    auto matches = [&](int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item && CHmString(item->text()).RemoveDiacritics().LowerCase().Contains(needle);
    };
    for (int k = start; k < start + n; ++k)
    {
        const int row = k % n;
        // The ID is searched only while its column is shown, so a hit is not caused by hidden
        // text.
        if (matches(row, eColCaption) || ((m_nColumnMask & 2) && matches(row, eColID)))
        {
            // Changing the selected row also runs PartItemSelectionChanged, which passes the find
            // on to the core's selection.
            table->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            table->scrollToItem(table->item(row, 0));
            return;
        }
    }
    QApplication::beep();
}

void CHmPartListForm::EdFindTextChanged() { FindMatchingItem(false); }

void CHmPartListForm::EdFindReturnPressed() { FindMatchingItem(true); }

// Replaces the core's selection with the elements behind the selected rows. m_bSelectionGuard is
// set for the whole rewrite, so every path after that line must reach the reset at the end.
void CHmPartListForm::PartItemSelectionChanged()
{
    CHmAppCore* core = HM_GetCore();
    if (m_bRefreshGuard || core->m_bAppExiting)
        return;
    m_bSelectionGuard = true;
    core->ClearSelection(false);
    QTableWidget* table = m_pUi->PartView;
    const bool grouped = IsGrouped();
    for (int row = 0; row < table->rowCount(); ++row)
    {
        const QTableWidgetItem* item = table->item(row, 0);
        if (!item || !item->isSelected())
            continue;
        // When grouped, this is an index into m_GroupMembers: if group 2 holds elements 3 and 7,
        // selecting its row adds both. Otherwise it is the element's own index.
        const int index = item->data(Qt::UserRole).toInt();
        if (grouped)
        {
            if (index >= 0 && index < static_cast<int>(m_GroupMembers.size()))
                for (int member : m_GroupMembers[static_cast<size_t>(index)])
                    core->AddToSelection(member, false);
        }
        else
            core->AddToSelection(index, false);
    }
    // Called once, after the whole selection is in place, instead of once per row.
    g_pAppHelper->DrawRoom(nullptr);
    RecalculatePrice();
    m_bSelectionGuard = false;
}

void CHmPartListForm::PartContextMenuRequested(QPoint)
{
    // A negative result means nothing is selected, and no menu opens.
    const int first = HM_GetCore()->GetFirstSelected();
    if (first < 0)
        return;
    if (s_Hooks.rebuildContextMenu)
        s_Hooks.rebuildContextMenu(first);
    m_pContextMenu->popup(QCursor::pos());
}

void CHmPartListForm::ObjectPropertiesShortcutPressed()
{
    if (s_Hooks.findAction)
        if (QAction* action = s_Hooks.findAction(kPropertiesCommand))
            action->trigger();
}

// Sums all rows of the table, selected or not. A row for which RowElement returns null adds
// nothing, and the others count their price times the number RowElement reports.
void CHmPartListForm::RecalculatePrice()
{
    QTableWidget* table = m_pUi->PartView;
    long long sum = 0;
    for (int row = 0; row < table->rowCount(); ++row)
    {
        int count = 1;
        if (const CHmPart* part = RowElement(row, &count))
            sum += static_cast<long long>(part->m_nPrice) * count;
    }
    const CHmString caption = Loc()->LocalizeDlgString(Section(CHmLocalize::ePartsListDlg), 8, "Total price");
    const QString number = sum < 1 ? QString("N/A") : HM_ListingPriceText(sum);
    m_pUi->LbTotalPrice->setText(QString(caption) + ": " + number);
    // A total below 1 hides the label as well as setting it to N/A.
    m_pUi->LbTotalPrice->setVisible(sum > 0);
}

// Uses the default locale's decimal mark but no thousands separator: 123456 cents read "1234.56"
// in an English locale and "1234,56" in a German one.
QString HM_ListingPriceText(long long cents)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(cents / 100.0, 'f', 2);
}

void CHmPartListForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (s_Hooks.checkButton)
        s_Hooks.checkButton(kListingCommand, true);
}

void CHmPartListForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // While the application exits, the button is left alone, so closing down does not look like
    // the user hiding the listing.
    if (s_Hooks.checkButton && !HM_GetCore()->m_bAppExiting)
        s_Hooks.checkButton(kListingCommand, false);
}

// The width comes from the options, so the dock opens as wide as stored there; the height is the
// layout's own.
QSize CHmPartListForm::sizeHint() const
{
    return QSize(HM_GetOptions()->nRightDockWidth, QWidget::sizeHint().height());
}
