// The swatch browser. Whenever a swatch or a sub-category is shown the chosen
// colour snaps to the entry nearest the starting colour, so OK at once gives
// that entry; the table keeps the current entry through refills.

#include "colour/ColorSwatchDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "colour/FormSupport.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "graphics/ColorSwatches.h"
#include "graphics/GdiMinus.h"
#include "graphics/ADrawingDC.h"
#include "widgets/ColorPickerLabel.h"

namespace
{
// Holds the index of the cell's entry in the current swatch's m_Items, so the number means
// something only while that swatch is current.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kTableMargin = 30;

// The low byte is red, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255. Bits
// above the low 24 are dropped.
QColor ToQColor(unsigned colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
} // namespace

void Ui_CHmColorSwatchDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmColorSwatchDlg");
    dialog->resize(558, 291);
    dialog->setWindowTitle("RAL");
    auto* grid = new QGridLayout(dialog);
    auto* kinds = new QVBoxLayout();
    rbStandard = HmNamed(new QRadioButton("Standards", dialog), "rbStandard");
    rbStandard->setChecked(true);
    rbCommercial = HmNamed(new QRadioButton("Brands", dialog), "rbCommercial");
    kinds->addWidget(rbStandard);
    kinds->addWidget(rbCommercial);
    grid->addLayout(kinds, 0, 0);
    cbSwatch = HmNamed(new QComboBox(dialog), "cbSwatch");
    cbSwatch->setMaxVisibleItems(25);
    grid->addWidget(cbSwatch, 0, 1);
    cbSubCatebory = HmNamed(new QComboBox(dialog), "cbSubCatebory");
    cbSubCatebory->setMaxVisibleItems(25);
    grid->addWidget(cbSubCatebory, 0, 2);
    lbSearch = HmNamed(new QLabel("Search:", dialog), "lbSearch");
    grid->addWidget(lbSearch, 0, 3);
    edFilter = HmNamed(new QLineEdit(dialog), "edFilter");
    grid->addWidget(edFilter, 0, 4);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    imgResult = HmNamed(new QLabel(dialog), "imgResult");
    imgResult->setFixedSize(97, 30);
    grid->addWidget(imgResult, 0, 6, 1, 2);
    table = HmNamed(new QTableWidget(dialog), "table");
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(table, 1, 0, 1, 8);
    lbWarning = HmNamed(new QLabel("Colors are approximate, depend on screen and lighting!", dialog), "lbWarning");
    grid->addWidget(lbWarning, 2, 0, 1, 5);
    buttonBox = HmNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog),
                        "buttonBox");
    grid->addWidget(buttonBox, 2, 5, 1, 3);
    QWidget::setTabOrder(cbSwatch, edFilter);
    QWidget::setTabOrder(edFilter, table);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(table, &QTableWidget::cellDoubleClicked, dialog, &QDialog::accept);
}

// ---- The cell painter ----

CHmSwatchDrawDelegate::CHmSwatchDrawDelegate(CHmColorSwatchDlg* dialog) : QStyledItemDelegate(dialog), m_pDialog(dialog)
{
}

void CHmSwatchDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // Cells without an item, such as those left over after a row break or at the end of the last
    // row, yield no data and become -1; they get the plain drawing.
    const QVariant datum = index.isValid() ? index.data(kEntryRole) : QVariant();
    const int entry = datum.isValid() ? datum.toInt() : -1;
    if (entry < 0)
    {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state |= QStyle::State_Active;
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const CHmColorSwatch* swatch = m_pDialog->GetCurrentSwatch();
    if (!swatch || entry >= static_cast<int>(swatch->m_Items.size()))
        return;
    const CHmSwatchItem& item = swatch->m_Items[static_cast<size_t>(entry)];
    QString text = item.m_sName;
    if (!item.m_sExtra.IsEmpty())
        text += "\n" + QString(item.m_sExtra);
    // A selected cell is filled 3 pixels smaller on each side, which leaves the selection drawn
    // above visible as a frame.
    QRect fill = option.rect;
    if (option.state & QStyle::State_Selected)
        fill.adjust(3, 3, -3, -3);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(ToQColor(item.m_nColor));
    painter->drawRect(fill);
    painter->setPen(GMGetIntensity(item.m_nColor) > 79 ? QColor(Qt::black) : QColor(200, 200, 200));
    painter->drawText(option.rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBottom | Qt::TextWordWrap, text);
    painter->restore();
}

// ---- The dialog ----

CHmColorSwatchDlg::CHmColorSwatchDlg(unsigned colour, QWidget* parent) : QDialog(parent), ui(new Ui_CHmColorSwatchDlg)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~Qt::WindowContextHelpButtonHint;
    flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    HM_GetColorSwatchLibrary()->InitLibrary();
    // clicked fires on user action only, so the setChecked call below does not start a fill before
    // the remembered names, cell sizes and delegate are ready.
    connect(ui->rbStandard, &QRadioButton::clicked, this, &CHmColorSwatchDlg::FillSwatchCombo);
    connect(ui->rbCommercial, &QRadioButton::clicked, this, &CHmColorSwatchDlg::FillSwatchCombo);

    CHmLocalize* loc = HM_GetLoc();
    const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];
    loc->LocalizeDlgItem(messages, 197, ui->rbStandard);
    loc->LocalizeDlgItem(messages, 198, ui->rbCommercial);
    loc->LocalizeDlgItem(messages, 199, ui->lbWarning);
    ui->lbSearch->setText(loc->LocalizeMessage(138, "Search") + ":");
    loc->LocalizeButtonBox(ui->buttonBox);

    m_nInitialColor = m_nChosenColor = colour;
    m_nMinColumns = 7;
    m_bFilling = false;

    std::vector<CHmString> fields;
    {
        // The option holds kind, last standard and last brand split by '|', as the destructor
        // writes it: 1 for standards, 0 for brands. An empty kind leaves the standards button
        // checked, as setupUi set it.
        CHmStringTokenizerUtf8 tokens(HM_GetOptions()->sSwatchOptions, '|');
        while (tokens.IsNextToken())
            fields.push_back(tokens.GetNextToken());
    }
    const CHmString kind = fields.empty() ? CHmString() : fields[0];
    if (!kind.IsEmpty() && kind != "1")
        ui->rbCommercial->setChecked(true);
    m_sLastStandard = fields.size() > 1 ? fields[1] : CHmString();
    m_sLastBrand = fields.size() > 2 ? fields[2] : CHmString();
    if (m_sLastStandard.IsEmpty())
        m_sLastStandard = CHmColorSwatch::kRalClassicName;

    // Cell sizes follow the font. With a line height of 16 a cell is 128 wide and 72 high, the
    // minimum width is 7 * 128 + 30 = 926 and the minimum height 3 * 72 + 2 = 218.
    const int line = ui->table->fontMetrics().height();
    ui->table->horizontalHeader()->setDefaultSectionSize(8 * line);
    ui->table->verticalHeader()->setDefaultSectionSize(int(4.5 * line));
    ui->table->setMinimumWidth(7 * 8 * line + kTableMargin);
    ui->table->setMinimumHeight(3 * int(4.5 * line) + 2);
    m_nCellWidth = 8 * line;

    ui->table->setItemDelegate(new CHmSwatchDrawDelegate(this));
    // Links slots named after a child object and its signal, such as on_edFilter_textChanged. It
    // needs the object names given in setupUi; renaming a widget or a slot drops the link without
    // a compile error.
    QMetaObject::connectSlotsByName(this);
    adjustSize();
    if (QScreen* screen = this->screen())
        resize(width(), screen->availableGeometry().height() * 3 / 4);
    FillSwatchCombo();
}

// Stores kind and names on Cancel as well as on OK. ui holds only pointers; the widgets themselves
// are deleted later, as children of the dialog.
CHmColorSwatchDlg::~CHmColorSwatchDlg()
{
    HM_GetOptions()->sSwatchOptions = CHmString(ui->rbStandard->isChecked() ? "1" : "0") + "|" + m_sLastStandard +
                                      "|" + m_sLastBrand + "|";
    delete ui;
}

// The combo's rows are filtered and sorted, so each carries its library index as data. Returns
// null when there is no current row or the index is out of range.
CHmColorSwatch* CHmColorSwatchDlg::GetCurrentSwatch() const
{
    if (ui->cbSwatch->currentIndex() < 0)
        return nullptr;
    const int index = ui->cbSwatch->currentData().toInt();
    CHmColorSwatchLibrary* library = HM_GetColorSwatchLibrary();
    if (index < 0 || index >= library->size())
        return nullptr;
    return (*library)[index];
}

void CHmColorSwatchDlg::FillSwatchCombo()
{
    // clear, addItem and setCurrentIndex can all emit currentIndexChanged. While the flag is set
    // the slot returns at once, so a half-filled combo never reaches the table.
    m_bFilling = true;
    ui->cbSwatch->clear();
    const bool standard = ui->rbStandard->isChecked();
    const CHmString& country = HM_GetOptions()->sCountry;
    CHmColorSwatchLibrary* library = HM_GetColorSwatchLibrary();
    for (int i = 0; i < library->size(); ++i)
    {
        const CHmColorSwatch* swatch = (*library)[i];
        if (swatch->m_bStandard != standard)
            continue;
        const bool forCountry = swatch->m_Countries.empty() || country.IsEmpty() ||
                                std::find(swatch->m_Countries.begin(), swatch->m_Countries.end(), country) !=
                                    swatch->m_Countries.end();
        if (forCountry)
            ui->cbSwatch->addItem(swatch->m_sName, i);
    }
    if (ui->cbSwatch->count() > 0)
    {
        // Sorting moves each row with its data, so the library indexes stay with their names. It
        // has to precede findText, whose result is a row number.
        ui->cbSwatch->model()->sort(0);
        const QString last = standard ? m_sLastStandard : m_sLastBrand;
        const int found = ui->cbSwatch->findText(last, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->cbSwatch->setCurrentIndex(found >= 0 ? found : 0);
    }
    // The flag must be cleared before the direct call, which would otherwise return at once. The
    // call makes up for the signals ignored above; its argument is unused.
    m_bFilling = false;
    on_cbSwatch_currentIndexChanged(-1);
}

void CHmColorSwatchDlg::on_cbSwatch_currentIndexChanged(int)
{
    CHmColorSwatch* swatch = GetCurrentSwatch();
    if (m_bFilling || !swatch)
        return;
    // Holds back the sub-category combo's own signals, so the nearest-colour search and the table
    // fill run once, at the end.
    m_bFilling = true;
    setWindowTitle(swatch->m_sName);
    ui->cbSubCatebory->clear();
    const CHmStringList categories = swatch->GetSubCategories();
    for (const CHmString& category : categories)
        ui->cbSubCatebory->addItem(category);
    ui->cbSubCatebory->setVisible(ui->cbSubCatebory->count() > 0);
    if (ui->cbSubCatebory->count() > 0)
        ui->cbSubCatebory->setCurrentIndex(0);
    if (ui->rbStandard->isChecked())
        m_sLastStandard = swatch->m_sName;
    else if (ui->rbCommercial->isChecked())
        m_sLastBrand = swatch->m_sName;
    m_bFilling = false;
    on_cbSubCatebory_currentIndexChanged(-1);
}

void CHmColorSwatchDlg::on_cbSubCatebory_currentIndexChanged(int)
{
    CHmColorSwatch* swatch = GetCurrentSwatch();
    if (m_bFilling || !swatch)
        return;
    // Measured from m_nInitialColor, not from the latest choice, so browsing through several
    // swatches does not drift away from the given colour. A negative result keeps the previous
    // choice.
    const int nearest = swatch->GetClosestColor(m_nInitialColor, CHmString(ui->cbSubCatebory->currentText()));
    // Set here and not left to the table's selection, because the search text may hide the nearest
    // entry's cell.
    if (nearest >= 0)
        m_nChosenColor = swatch->m_Items[static_cast<size_t>(nearest)].m_nColor;
    RenderResult();
    // FillSwatchTable prefers the current item to its argument. Emptying the table first removes
    // that item, so nearest is the entry that gets selected.
    ui->table->clearContents();
    FillSwatchTable(nearest);
}

void CHmColorSwatchDlg::on_edFilter_textChanged(const QString&)
{
    // -1 names no entry: the fill keeps the current one if it passes the filter. If it does not,
    // nothing is selected and m_nChosenColor stays.
    FillSwatchTable(-1);
}

void CHmColorSwatchDlg::on_table_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem*)
{
    CHmColorSwatch* swatch = GetCurrentSwatch();
    if (!current || !swatch)
        return;
    const int entry = current->data(kEntryRole).toInt();
    if (entry < 0 || entry >= static_cast<int>(swatch->m_Items.size()))
        return;
    m_nChosenColor = swatch->m_Items[static_cast<size_t>(entry)].m_nColor;
    RenderResult();
}

void CHmColorSwatchDlg::ColumnLayout(int& columns, int& section) const
{
    const int usable = ui->table->width() - kTableMargin;
    // Takes the largest of the minimum, the number of full cells that fit and the swatch's own
    // column count. With 128-pixel cells and a table 1310 wide, usable is 1280 and gives 10
    // columns.
    columns = std::max(m_nMinColumns, m_nCellWidth > 0 ? usable / m_nCellWidth : m_nMinColumns);
    if (const CHmColorSwatch* swatch = GetCurrentSwatch())
        if (swatch->m_nColumns > columns)
            columns = swatch->m_nColumns;
    // Cells shrink for extra columns but never grow past m_nCellWidth: 16 columns in 1280 pixels
    // get 80 each. The lower limit of 1 covers a table narrower than the margin.
    section = std::min(m_nCellWidth, std::max(1, usable / columns));
}

void CHmColorSwatchDlg::FillSwatchTable(int select)
{
    CHmColorSwatch* swatch = GetCurrentSwatch();
    if (!swatch)
        return;
    // Must be read before clearContents below deletes the items.
    if (QTableWidgetItem* current = ui->table->currentItem())
        select = current->data(kEntryRole).toInt();

    const CHmString filter = CHmString(ui->edFilter->text()).LowerCase();
    CHmString category;
    // isHidden, not isVisible: the first fill runs in the constructor, when no child counts as
    // visible yet.
    if (!ui->cbSubCatebory->isHidden() && ui->cbSubCatebory->currentIndex() >= 0)
        category = CHmString(ui->cbSubCatebory->currentText());
    std::vector<int> visible;
    for (size_t i = 0; i < swatch->m_Items.size(); ++i)
    {
        const CHmSwatchItem& item = swatch->m_Items[i];
        const bool matches = filter.IsEmpty() || item.m_sName.LowerCase().Contains(filter) ||
                             item.m_sExtra.LowerCase().Contains(filter);
        // An entry without a sub-category appears under every one.
        const bool inCategory =
            category.IsEmpty() || item.m_sSubCategory.IsEmpty() || item.m_sSubCategory == category;
        if (matches && inCategory)
            visible.push_back(static_cast<int>(i));
    }

    int columns = 0, section = 0;
    ColumnLayout(columns, section);
    if (ui->table->horizontalHeader()->defaultSectionSize() != section)
        ui->table->horizontalHeader()->setDefaultSectionSize(section);

    ui->table->clearContents();
    ui->table->setColumnCount(columns);
    // Rounded up: 15 entries in 7 columns give (15 + 6) / 7 = 3 rows. Row breaks can need more, so
    // the loop adds rows as it goes.
    ui->table->setRowCount(static_cast<int>((visible.size() + size_t(columns) - 1) / size_t(columns)));
    int row = 0, column = 0;
    QTableWidgetItem* toSelect = nullptr;
    for (size_t n = 0; n < visible.size(); ++n)
    {
        const int entry = visible[n];
        auto* item = new QTableWidgetItem();
        item->setData(kEntryRole, entry);
        ui->table->setItem(row, column, item);
        if (entry == select)
            toSelect = item;
        ++column;
        const bool last = n + 1 == visible.size();
        // Row breaks count only in the unfiltered list; search hits are packed without gaps.
        const bool rowBreak = swatch->m_Items[static_cast<size_t>(entry)].m_bRowBreak && filter.IsEmpty();
        // The last entry never opens a new row, so 14 entries in 7 columns end in the second row
        // with no empty one below.
        if (!last && (column >= columns || rowBreak))
        {
            column = 0;
            ++row;
            if (row >= ui->table->rowCount())
                ui->table->setRowCount(row + 1);
        }
    }
    // Selecting waits until the grid is complete. setCurrentItem emits currentItemChanged, whose
    // handler then sets the chosen colour and the preview from this entry.
    if (toSelect)
    {
        ui->table->setCurrentItem(toSelect);
        ui->table->scrollToItem(toSelect);
    }
}

void CHmColorSwatchDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    int columns = 0, section = 0;
    ColumnLayout(columns, section);
    // A refill rebuilds all the items, so it happens only when the new width changes the column
    // count. The current entry survives because FillSwatchTable reads it first.
    if (columns != ui->table->columnCount())
        FillSwatchTable(-1);
}

void CHmColorSwatchDlg::RenderResult()
{
    QLabel* label = ui->imgResult;
    HmPaintIntoLabel(label, label->width(), label->height(), 1.0, false, [this](CHmDC& dc, int w, int h) {
        dc.EnableSmoothing(false);
        dc.SetBkMode(1);
        // The white box goes first, since its fill would cover the others. For w = 97 and h = 30
        // the starting colour spans x 3 to 48 and the chosen one 48 to 94; pen and fill match, so
        // no outline shows.
        const struct
        {
            HmRECT box;
            unsigned pen, fill;
        } boxes[] = {{{0, 0, w, h}, 0xB0B0B0u, 0xFFFFFFu},
                     {{3, 3, w / 2, h - 3}, m_nInitialColor, m_nInitialColor},
                     {{w / 2, 3, w - 3, h - 3}, m_nChosenColor, m_nChosenColor}};
        for (const auto& b : boxes)
        {
            dc.SelectPen(0, 0, b.pen);
            dc.SelectBrush(0, b.fill);
            dc.Rectangle(b.box.left, b.box.top, b.box.right, b.box.bottom);
            dc.SelectOldBrush();
            dc.SelectOldPen();
        }
    });
}
