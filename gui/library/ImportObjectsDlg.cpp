/*
 * Builds and runs a dialog that imports objects from a delimited text file. OpenSource reads two
 * sample lines, FillImportList turns them into one table row per column of the file, and
 * m_ColumnMapping holds the attribute chosen for each row. The table and the attribute combo
 * follow each other through LsImportSelectItem and CbMappingChange, while m_bUpdating stops the
 * signals of one from reaching back through the other. OK copies the form's values and the mapping
 * into a CHmObjectListImport, which does the import.
 */
#include "library/ImportObjectsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "widgets/FileDialog.h"

// Texts set here are English; the constructor replaces the label texts with localized ones
// afterwards. The widgets are children of the dialog or of BoxOutput, so Qt deletes them together
// with the dialog.
void Ui_CHmImportObjectsDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmImportObjectsDlg");
    dialog->resize(436, 404);
    dialog->setWindowTitle("Import");
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName("verticalLayout");

    gridLayout = new QGridLayout();
    gridLayout->setObjectName("gridLayout");
    LbSource = new QLabel("Source:", dialog);
    LbSource->setObjectName("LbSource");
    EdSource = new QLineEdit(dialog);
    EdSource->setObjectName("EdSource");
    BtnOpenSource = new QToolButton(dialog);
    BtnOpenSource->setObjectName("BtnOpenSource");
    BtnOpenSource->setText("...");
    gridLayout->addWidget(LbSource, 0, 0);
    // The path field spans columns 1 to 4, so that the row below can place its narrow separator
    // field, the Tab label and a stretching spacer in the same columns.
    gridLayout->addWidget(EdSource, 0, 1, 1, 4);
    gridLayout->addWidget(BtnOpenSource, 0, 5);
    LbSeparators = new QLabel("Separator:", dialog);
    LbSeparators->setObjectName("LbSeparators");
    EdSeparators = new QLineEdit(";", dialog);
    EdSeparators->setObjectName("EdSeparators");
    EdSeparators->setMaximumWidth(40);
    EdSeparators->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    LbSep2 = new QLabel("+Tab", dialog);
    LbSep2->setObjectName("LbSep2");
    gridLayout->addWidget(LbSeparators, 1, 0);
    gridLayout->addWidget(EdSeparators, 1, 1);
    gridLayout->addWidget(LbSep2, 1, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    ChkHeading = new QCheckBox("Column headings", dialog);
    ChkHeading->setObjectName("ChkHeading");
    gridLayout->addWidget(ChkHeading, 2, 0, 1, 3);
    verticalLayout->addLayout(gridLayout);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    LbUnitName = new QLabel("Unit:", dialog);
    LbUnitName->setObjectName("LbUnitName");
    CbUnit = new QComboBox(dialog);
    CbUnit->setObjectName("CbUnit");
    horizontalLayout->addWidget(LbUnitName);
    horizontalLayout->addWidget(CbUnit);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    LbMapping = new QLabel("Assign attributes:", dialog);
    LbMapping->setObjectName("LbMapping");
    verticalLayout->addWidget(LbMapping);

    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName("gridLayout_2");
    LsImport = new QTableWidget(dialog);
    LsImport->setObjectName("LsImport");
    // Column 0 shows the running number, column 1 the sample value and column 2 the attribute
    // assigned to it.
    LsImport->setColumnCount(3);
    LsImport->horizontalHeader()->setVisible(false);
    LsImport->verticalHeader()->setVisible(false);
    LsImport->horizontalHeader()->setStretchLastSection(true);
    LsImport->verticalHeader()->setDefaultSectionSize(22);
    LsImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    LsImport->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place. The user changes an attribute through CbMapping, whose
    // handler updates column 2 and m_ColumnMapping together.
    LsImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CbMapping = new QComboBox(dialog);
    CbMapping->setObjectName("CbMapping");
    CbMapping->setMaxVisibleItems(30);
    BoxOutput = new QGroupBox("Output to", dialog);
    BoxOutput->setObjectName("BoxOutput");
    auto* boxLayout = new QVBoxLayout(BoxOutput);
    // Both radio buttons share BoxOutput as their parent, which makes them exclude each other.
    // BtnOKClick relies on this when it takes an unchecked RdOutProject to mean the library.
    RdOutProject = new QRadioButton("Project", BoxOutput);
    RdOutProject->setObjectName("RdOutProject");
    RdOutProject->setChecked(true);
    RdOutLibrary = new QRadioButton("User Library", BoxOutput);
    RdOutLibrary->setObjectName("RdOutLibrary");
    boxLayout->addWidget(RdOutProject);
    boxLayout->addWidget(RdOutLibrary);
    gridLayout_2->addWidget(LsImport, 0, 0, 3, 1);
    gridLayout_2->addWidget(CbMapping, 0, 1);
    // The list is three grid rows high; this expanding spacer in the middle row keeps the combo at
    // the top and the output box at the bottom beside it.
    gridLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    gridLayout_2->addWidget(BoxOutput, 2, 1);
    verticalLayout->addLayout(gridLayout_2);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Horizontal, dialog);
    buttonBox->setObjectName("buttonBox");
    verticalLayout->addWidget(buttonBox);

    // Each call places its second widget right behind its first, so the calls form a chain. A new
    // widget has to be put between two links, and both neighbours adjusted.
    QWidget::setTabOrder(buttonBox, EdSource);
    QWidget::setTabOrder(EdSource, BtnOpenSource);
    QWidget::setTabOrder(BtnOpenSource, EdSeparators);
    QWidget::setTabOrder(EdSeparators, ChkHeading);
    QWidget::setTabOrder(ChkHeading, CbUnit);
    QWidget::setTabOrder(CbUnit, LsImport);
    QWidget::setTabOrder(LsImport, CbMapping);
    QWidget::setTabOrder(CbMapping, RdOutProject);
    QWidget::setTabOrder(RdOutProject, RdOutLibrary);
}

namespace
{
// The attribute list's texts: language file section and item with the
// English word, joined as the list shows them.
struct SPiece
{
    CHmLocalize::EKnownSection section;
    int item;
    const char* english;
};

// The section constant is first looked up in m_nSectionIdx, because LocalizeDlgString is given the
// index stored there and not the constant itself.
CHmString Piece(const SPiece& piece)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[piece.section], piece.item, piece.english);
}

QStringList MappingTexts()
{
    const SPiece type{CHmLocalize::eObjectPropertiesDlg, 3, "Type"};
    const SPiece caption{CHmLocalize::eObjectPropertiesDlg, 4, "Caption"};
    const SPiece width{CHmLocalize::eObjectPropertiesDlg, 5, "Width"};
    const SPiece length{CHmLocalize::eObjectPropertiesDlg, 6, "Length"};
    const SPiece height{CHmLocalize::eObjectPropertiesDlg, 26, "Height"};
    const SPiece position{CHmLocalize::eObjectPropertiesDlg, 7, "Position"};
    const SPiece colors{CHmLocalize::eObjectPropertiesDlg, 10, "Colors"};
    const SPiece thumbnail{CHmLocalize::eObjectAdvancedPropertiesDlg, 13, "Thumbnail"};
    const SPiece prototype{CHmLocalize::eObjectAdvancedPropertiesDlg, 14, "VRML prototype"};
    // The position in this array is the attribute's number, since combo indices are cast straight
    // to EMapAttrib: index 2 is the caption alone, index 7 the X position. Too many entries do not
    // compile, but too few leave empty texts at the end, so a new attribute needs its text at the
    // matching place.
    const CHmString entries[CHmObjectListImport::eAttribCount] = {
        Piece({CHmLocalize::eImportObjectListingDlg, 4, "- ignore -"}),
        Piece(type) + " / " + Piece(caption),
        Piece(caption),
        Piece(width),
        Piece(length),
        Piece(height),
        Piece({CHmLocalize::ePartsListDlg, 3, "Size"}) + " (WxLxH)",
        Piece(position) + ".X",
        Piece(position) + ".Y",
        Piece(position) + ".Z",
        Piece(position) + " (X,Y,Z)",
        Piece({CHmLocalize::eObjectPropertiesDlg, 8, "Rotation"}),
        Piece(colors) + "." + Piece({CHmLocalize::eObjectPropertiesDlg, 11, "Line"}),
        Piece(colors) + "." + Piece({CHmLocalize::eObjectPropertiesDlg, 12, "Fill"}),
        Piece(colors) + "." + Piece({CHmLocalize::eObjectPropertiesDlg, 40, "Front"}),
        Piece({CHmLocalize::eObjectAdvancedPropertiesDlg, 11, "Transparency"}),
        Piece({CHmLocalize::eObjectAdvancedPropertiesDlg, 2, "Texture"}),
        Piece({CHmLocalize::eObjectPropertiesDlg, 27, "Link"}),
        Piece({CHmLocalize::ePartsListDlg, 13, "ID"}),
        Piece({CHmLocalize::ePartsListDlg, 11, "Price"}),
        Piece(thumbnail) + ".PngFile",
        Piece(thumbnail) + ".Idx",
        Piece(prototype),
        Piece(prototype) + "." + Piece(width),
        Piece(prototype) + "." + Piece(length),
        Piece(prototype) + "." + Piece(height),
    };
    QStringList texts;
    // Colons are removed after joining, so a dialog label "Position:" gives "Position.X" and not
    // "Position:.X". This also lets a plain column heading match the start of the text in
    // FillImportList.
    for (const CHmString& entry : entries)
        texts << QString(entry).remove(QLatin1Char(':'));
    return texts;
}

// QTableWidget returns null for a cell that was never filled, as in a freshly inserted row. The
// item is created on first use and then belongs to the table, so callers may set its text at once
// and must not delete it.
QTableWidgetItem* CellOf(QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item)
    {
        item = new QTableWidgetItem();
        table->setItem(row, column, item);
    }
    return item;
}
} // namespace

CHmImportObjectsDlg::CHmImportObjectsDlg(QWidget* parent) : QDialog(parent), ui(new Ui_CHmImportObjectsDlg)
{
    ui->setupUi(this);
    // Takes the question mark button out of the title bar; help is reached through the button box.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CHmLocalize* loc = HM_GetLoc();
    const int mainMenu = loc->m_nSectionIdx[CHmLocalize::eMainMenu];
    const int import = loc->m_nSectionIdx[CHmLocalize::eImportObjectListingDlg];
    const int exportDlg = loc->m_nSectionIdx[CHmLocalize::ePartListExportDlg];
    const int objProps = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    setWindowTitle(loc->LocalizeDlgString(mainMenu, 89, "Import"));
    loc->LocalizeDlgItem(import, 1, ui->LbSource);
    ui->LbSeparators->setText(loc->LocalizeDlgString(exportDlg, 4, "Separator") + ":");
    ui->LbSep2->setText("+" + QString(loc->LocalizeDlgString(exportDlg, 5, "Tab")));
    loc->LocalizeDlgItem(exportDlg, 6, ui->ChkHeading);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg], 10, ui->LbUnitName);
    loc->LocalizeDlgItem(import, 2, ui->LbMapping);
    loc->LocalizeDlgItem(import, 3, ui->BoxOutput);
    ui->RdOutProject->setText(loc->LocalizeDlgString(mainMenu, 1, "Project"));
    loc->LocalizeDlgItem(objProps, 14, ui->RdOutLibrary);
    loc->LocalizeButtonBox(ui->buttonBox);

    // The combos are filled before the signals are connected, so these first index changes do not
    // run CbMappingChange.
    ui->CbMapping->addItems(MappingTexts());
    ui->CbMapping->setCurrentIndex(0);
    // Entries are added in unit order, which lets ImportToProjectOrLib pass the combo index on as
    // the unit number.
    for (int unit = 0; unit < CHmUnits::kUnitCount; ++unit)
        ui->CbUnit->addItem(QString(CHmUnits::wsUnitName[unit]));
    const CHmProject* project = HM_GetCore()->m_pProject;
    const int unit = project ? project->m_nUnit : static_cast<int>(CHmUnits::eCentimeter);
    // An index out of range would leave the combo without a selection and later hand -1 to the
    // import as the unit. Such a value falls back to entry 1.
    ui->CbUnit->setCurrentIndex(unit >= 0 && unit < CHmUnits::kUnitCount ? unit : 1);
    ui->LsImport->setColumnWidth(0, 30);
    ui->LsImport->setColumnWidth(1, 130);

    connect(ui->BtnOpenSource, &QToolButton::clicked, this, &CHmImportObjectsDlg::BtnOpenSourceClick);
    // The clicked signal comes from the user's action and not from setChecked, so setting the box
    // in code does not refill the list.
    connect(ui->ChkHeading, &QCheckBox::clicked, this, &CHmImportObjectsDlg::ChkHeadingClick);
    connect(ui->CbMapping, &QComboBox::currentIndexChanged, this, &CHmImportObjectsDlg::CbMappingChange);
    // The signal carries four cell coordinates, which the slot leaves out; it asks the table for
    // the current row itself and can therefore also be called directly.
    connect(ui->LsImport, &QTableWidget::currentCellChanged, this, &CHmImportObjectsDlg::LsImportSelectItem);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmImportObjectsDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmImportObjectsDlg::BtnHelpClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CHmImportObjectsDlg::~CHmImportObjectsDlg()
{
    // This frees only the structure of pointers. The widgets it points to are deleted by Qt as
    // children of the dialog.
    delete ui;
}

int CHmImportObjectsDlg::CsvDelimiter() const
{
    const QByteArray text = ui->EdSeparators->text().toUtf8();
    // The cast to unsigned char keeps the result between 0 and 255 even where char is signed. A
    // field of ";" gives 59, an empty one gives 9, the Tab character.
    return text.isEmpty() ? 9 : static_cast<unsigned char>(text[0]);
}

void CHmImportObjectsDlg::BtnOpenSourceClick()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmString path =
        CHmFileDialog::getOpenFileName(this, loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 4, "Open"),
                                       QString(loc->LocalizeMessage(119, "Text files")) + " (*.txt *.csv)");
    // An empty path leaves the current source, sample lines and mapping as they are.
    if (!path.IsEmpty())
        OpenSource(path);
}

void CHmImportObjectsDlg::OpenSource(const CHmString& path)
{
    ui->EdSource->setText(QDir::toNativeSeparators(path));
    // The sample lines have to be read before FillImportList, which works from these two members
    // and does not open the file. The byte limit is the same one the import gets through m_Limits.
    CHmObjectListImport::ReadSampleLines(path, m_sSampleLine1, m_sSampleLine2, m_Limits.maxLineBytes);
    FillImportList();
}

void CHmImportObjectsDlg::ChkHeadingClick()
{
    // Without any sample line there is nothing to show again. One filled line is enough to go on,
    // as FillImportList checks the line it needs.
    if (!m_sSampleLine1.IsEmpty() || !m_sSampleLine2.IsEmpty())
        FillImportList();
}

// Rebuilds the rows from the sample lines and lets headings preset the mapping. Rows that exist
// already are reused, so attributes chosen by the user survive a click on the heading box unless a
// heading names another one.
void CHmImportObjectsDlg::FillImportList()
{
    const bool heading = ui->ChkHeading->isChecked();
    // With headings the second line is the first one holding data, so it supplies the sample
    // values. A file with only a heading line therefore shows an empty list.
    const CHmString& dataLine = heading ? m_sSampleLine2 : m_sSampleLine1;
    if (dataLine.IsEmpty())
    {
        ui->LsImport->setRowCount(0);
        return;
    }
    // Filling the table can move its current cell and so raise currentCellChanged. The flag mutes
    // the handler until rows and mapping have the same length again.
    m_bUpdating = true;
    const char separator = static_cast<char>(CsvDelimiter());
    std::vector<CHmString> fields = dataLine.SplitCsvLine(separator);
    std::vector<CHmString> headings;
    if (heading)
        headings = m_sSampleLine1.SplitCsvLine(separator);
    // A line of thousands of fields shows (and maps) only the first ones.
    if (fields.size() > m_Limits.maxColumns)
        fields.resize(m_Limits.maxColumns);
    // Existing choices are kept and only added columns start as ignored. Going from 3 to 5 fields
    // keeps entries 0 to 2 and sets 3 and 4 to eIgnore; going back to 3 drops the last two.
    m_ColumnMapping.resize(fields.size(), CHmObjectListImport::eIgnore);

    QTableWidget* list = ui->LsImport;
    for (size_t n = 0; n < fields.size(); ++n)
    {
        const int row = static_cast<int>(n);
        // Only a new row gets its number and the text of entry 0. Writing that text for existing
        // rows too would hide an attribute that m_ColumnMapping still holds.
        if (row >= list->rowCount())
        {
            list->insertRow(row);
            CellOf(list, row, 0)->setText(QString::number(row + 1) + ".");
            CellOf(list, row, 2)->setText(ui->CbMapping->itemText(0));
        }
        CellOf(list, row, 1)->setText(QString(fields[n]));
        // The heading line may have fewer fields than the data line. An empty heading must be
        // skipped because startsWith accepts an empty string, so it would match the first entry.
        if (n < headings.size() && !headings[n].IsEmpty())
        {
            const QString name = QString(headings[n]);
            for (int entry = 0; entry < ui->CbMapping->count(); ++entry)
            {
                // The entry has to begin with the heading, not equal it, and the first match wins.
                // With English texts, "Type" finds entry 1, "Type / Caption", "caption" finds
                // entry 2, and "Position" finds entry 7, "Position.X", before the combined form at
                // 10.
                if (!ui->CbMapping->itemText(entry).startsWith(name, Qt::CaseInsensitive))
                    continue;
                // A heading that matches the ignore entry ends the search but leaves the mapping
                // of the column unchanged.
                if (entry != 0)
                {
                    m_ColumnMapping[n] = static_cast<EMapAttrib>(entry);
                    CellOf(list, row, 2)->setText(ui->CbMapping->itemText(entry));
                }
                break;
            }
        }
    }
    // Cuts off the rows left over from a file with more columns, which keeps row numbers valid as
    // indices into m_ColumnMapping.
    list->setRowCount(static_cast<int>(fields.size()));
    if (!fields.empty() && list->currentRow() < 0)
        list->setCurrentCell(0, 0);
    m_bUpdating = false;
    // The selection signals were muted during the filling, so the combo is brought in line with
    // the current row by hand, after the flag is cleared.
    LsImportSelectItem();
}

// Shows the current row's attribute in the combo. The flag makes CbMappingChange return at once
// when setCurrentIndex raises its signal, so merely selecting a row writes nothing.
void CHmImportObjectsDlg::LsImportSelectItem()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    const int row = ui->LsImport->currentRow();
    if (row >= 0 && row < static_cast<int>(m_ColumnMapping.size()))
        ui->CbMapping->setCurrentIndex(m_ColumnMapping[static_cast<size_t>(row)]);
    m_bUpdating = false;
}

// The opposite direction of LsImportSelectItem: stores the chosen entry for the current row and
// shows its text in column 2. With no row selected, currentRow is -1 and the choice changes
// nothing.
void CHmImportObjectsDlg::CbMappingChange()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    const int row = ui->LsImport->currentRow();
    const int entry = ui->CbMapping->currentIndex();
    if (row >= 0 && row < static_cast<int>(m_ColumnMapping.size()) && entry >= 0)
    {
        m_ColumnMapping[static_cast<size_t>(row)] = static_cast<EMapAttrib>(entry);
        CellOf(ui->LsImport, row, 2)->setText(ui->CbMapping->itemText(entry));
    }
    m_bUpdating = false;
}

void CHmImportObjectsDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(13);
}

// Returns true only when at least one object was imported. A file that opens but yields none still
// gets the information box, while one that does not open gets the error box. Both the path and the
// separator are taken from the form at this moment.
bool CHmImportObjectsDlg::ImportToProjectOrLib(bool intoLibrary)
{
    CHmObjectListImport import;
    import.m_sSourceFile = CHmString(QDir::fromNativeSeparators(ui->EdSource->text()));
    import.m_cSeparator = static_cast<char>(CsvDelimiter());
    import.m_bHeading = ui->ChkHeading->isChecked();
    import.m_nSourceUnit = ui->CbUnit->currentIndex();
    import.m_Mapping = m_ColumnMapping;
    import.m_Limits = m_Limits;
    // The result is stored before any message box appears, so LastResult also describes a run that
    // failed to open its file.
    m_LastResult = import.ImportIntoCore(intoLibrary);
    CHmLocalize* loc = HM_GetLoc();
    if (!m_LastResult.opened)
    {
        // A path typed wrong must not look like an import that found nothing.
        g_pAppHelper->MsgBox(loc->LocalizeMessage(28, "Cannot open file") + "\n" +
                                 CHmString(QDir::toNativeSeparators(import.m_sSourceFile)),
                             loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
        return false;
    }
    g_pAppHelper->MsgBox(m_LastResult.MessageText(m_Limits), CHmString(windowTitle()), HM_MB_ICONINFORMATION | HM_MB_OK,
                         this, HmMsgButton_None, HmMsgButton_None);
    return m_LastResult.imported > 0;
}

void CHmImportObjectsDlg::BtnOKClick()
{
    // The dialog stays open: the next file may follow.
    ImportToProjectOrLib(!ui->RdOutProject->isChecked());
}
