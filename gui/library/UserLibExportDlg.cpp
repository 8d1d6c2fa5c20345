/*
 * Lets the user tick pages of a library, give each one a unique name and a parent name, and write
 * the ticked ones to a new file; it can also merge another file into the library at hand. Row,
 * page and record share one index: row 2 of the list stands for m_Pages[2] and m_PageInfos[2], and
 * InitAllControls must run whenever the number of pages changes to keep them in step. Typed names
 * go straight into the record of the current row, and Export reads the records, not the edit
 * fields. While m_bFilling is set, check changes made by code do not move the current row.
 */
#include "library/UserLibExportDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "libraries/LibraryPages.h"
#include "libraries/UserLibrary.h"
#include "library/LibraryPanelHost.h"
#include "library/UserLibEditDlg.h"
#include "widgets/FileDialog.h"

namespace
{
// The main action whose icon the window shows: Export.
constexpr int kExportCommand = 36;

// Shared by the save and the open dialog. The pattern is added outside the translated text, so a
// translation cannot alter which files are listed; with the default text the result is "Libraries
// (*.vel)".
QString LibraryFilter()
{
    CHmLocalize* loc = HM_GetLoc();
    return QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLibraryFilesDlg], 4, "Libraries")) +
           " (*.vel)";
}
} // namespace

// The widgets and layouts of the window, owned through Qt by the dialog given to setupUi. The
// dialog class holds this object by pointer and deletes it itself, which frees the pointers only.
class Ui_CHmUserLibExportDlg
{
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* LbLibName = nullptr;
    QLineEdit* EdLibName = nullptr;
    QLabel* label = nullptr;
    QLabel* LbVersion = nullptr;
    QLineEdit* EdLibVersion = nullptr;
    QLabel* LbPages = nullptr;
    QToolButton* BtnSelectAll = nullptr;
    QToolButton* BtnSelectNone = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* LbUniquePageName = nullptr;
    QLineEdit* EdUniquePageName = nullptr;
    QLabel* LbParentName = nullptr;
    QLineEdit* EdParentName = nullptr;
    QToolButton* BtnSystemPage = nullptr;
    QListWidget* LsPages = nullptr;
    QCheckBox* ChkHide3DThumbs = nullptr;
    QCheckBox* ChkShowDimensions = nullptr;
    QLabel* LbFile = nullptr;
    QLineEdit* EdOutputFile = nullptr;
    QPushButton* BtnBrowse = nullptr;
    QPushButton* BtnExport = nullptr;
    QFrame* line = nullptr;
    QGroupBox* BoxMerge = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QPushButton* BtnMergeBrowse = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName("CHmUserLibExportDlg");
        dialog->resize(543, 548);
        dialog->setWindowTitle("Export Pages from User Library  - ADVANCED");
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName("gridLayout");
        // Sets the object name and hands the widget back as a QWidget pointer, so that naming fits
        // inside the addWidget calls below.
        auto named = [](QWidget* widget, const char* name) {
            widget->setObjectName(name);
            return widget;
        };

        LbLibName = new QLabel("Name:", dialog);
        named(LbLibName, "LbLibName");
        // The width is taken from the text as it stands here, plus 20 pixels. A text set later
        // does not widen the label, so a longer one would need the width computed again.
        LbLibName->setFixedWidth(LbLibName->sizeHint().width() + 20);
        gridLayout->addWidget(LbLibName, 0, 0);
        EdLibName = new QLineEdit(dialog);
        gridLayout->addWidget(named(EdLibName, "EdLibName"), 0, 1, 1, 3);
        label = new QLabel("(shown in Additional Libraries window)", dialog);
        gridLayout->addWidget(named(label, "label"), 0, 4);
        gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);

        LbVersion = new QLabel("Version:", dialog);
        gridLayout->addWidget(named(LbVersion, "LbVersion"), 1, 0);
        EdLibVersion = new QLineEdit(dialog);
        gridLayout->addWidget(named(EdLibVersion, "EdLibVersion"), 1, 1);

        LbPages = new QLabel("Pages", dialog);
        named(LbPages, "LbPages");
        LbPages->setFixedWidth(LbPages->sizeHint().width() + 20);
        gridLayout->addWidget(LbPages, 2, 0);
        gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 1);
        BtnSelectAll = new QToolButton(dialog);
        BtnSelectAll->setText("All");
        // The two buttons take no keyboard focus, so a click on them leaves the focus where it
        // was; they are also left out of the tab order below.
        BtnSelectAll->setFocusPolicy(Qt::NoFocus);
        BtnSelectAll->setFixedWidth(BtnSelectAll->sizeHint().width() + 12);
        gridLayout->addWidget(named(BtnSelectAll, "BtnSelectAll"), 2, 2);
        BtnSelectNone = new QToolButton(dialog);
        BtnSelectNone->setText("None");
        BtnSelectNone->setFocusPolicy(Qt::NoFocus);
        BtnSelectNone->setFixedWidth(BtnSelectNone->sizeHint().width() + 12);
        gridLayout->addWidget(named(BtnSelectNone, "BtnSelectNone"), 2, 3);

        groupBox = new QGroupBox("Selected Page", dialog);
        named(groupBox, "groupBox");
        gridLayout_3 = new QGridLayout(groupBox);
        gridLayout_3->setObjectName("gridLayout_3");
        LbUniquePageName = new QLabel("Unique page name (like com.example.lib.chairs):", groupBox);
        gridLayout_3->addWidget(named(LbUniquePageName, "LbUniquePageName"), 0, 0, 1, 2);
        EdUniquePageName = new QLineEdit(groupBox);
        gridLayout_3->addWidget(named(EdUniquePageName, "EdUniquePageName"), 1, 0, 1, 2);
        LbParentName = new QLabel("Parent unique name: (optional)", groupBox);
        gridLayout_3->addWidget(named(LbParentName, "LbParentName"), 2, 0, 1, 2);
        EdParentName = new QLineEdit(groupBox);
        gridLayout_3->addWidget(named(EdParentName, "EdParentName"), 3, 0);
        BtnSystemPage = new QToolButton(groupBox);
        BtnSystemPage->setText("Std page  ");
        // A click opens the menu at once, as the button has no action of its own. The constructor
        // attaches the menu.
        BtnSystemPage->setPopupMode(QToolButton::InstantPopup);
        BtnSystemPage->setFixedWidth(BtnSystemPage->sizeHint().width() + 12);
        gridLayout_3->addWidget(named(BtnSystemPage, "BtnSystemPage"), 3, 1);
        gridLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
        // Spans two rows and two columns, so the box stands beside both the All and None buttons
        // in row 2 and the page list in row 3.
        gridLayout->addWidget(groupBox, 2, 4, 2, 2);

        LsPages = new QListWidget(dialog);
        gridLayout->addWidget(named(LsPages, "LsPages"), 3, 0, 1, 4);
        ChkHide3DThumbs = new QCheckBox("Remove 3D thumbnails", dialog);
        gridLayout->addWidget(named(ChkHide3DThumbs, "ChkHide3DThumbs"), 4, 0, 1, 4);
        ChkShowDimensions = new QCheckBox("Show dimensions", dialog);
        gridLayout->addWidget(named(ChkShowDimensions, "ChkShowDimensions"), 5, 0, 1, 4);

        LbFile = new QLabel("Output:", dialog);
        gridLayout->addWidget(named(LbFile, "LbFile"), 6, 0);
        EdOutputFile = new QLineEdit(dialog);
        // The path can be set only through Browse, which is also what enables Export, so the field
        // is never edited by hand into something else.
        EdOutputFile->setReadOnly(true);
        gridLayout->addWidget(named(EdOutputFile, "EdOutputFile"), 6, 1, 1, 4);
        BtnBrowse = new QPushButton("Browse...", dialog);
        gridLayout->addWidget(named(BtnBrowse, "BtnBrowse"), 6, 5);
        BtnExport = new QPushButton("Export", dialog);
        gridLayout->addWidget(named(BtnExport, "BtnExport"), 7, 5);

        line = new QFrame(dialog);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        gridLayout->addWidget(named(line, "line"), 9, 0, 1, 6);

        BoxMerge = new QGroupBox("Merge Library as new page into User Library", dialog);
        named(BoxMerge, "BoxMerge");
        gridLayout_2 = new QGridLayout(BoxMerge);
        gridLayout_2->setObjectName("gridLayout_2");
        BtnMergeBrowse = new QPushButton("Browse...", BoxMerge);
        gridLayout_2->addWidget(named(BtnMergeBrowse, "BtnMergeBrowse"), 0, 0);
        gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
        gridLayout->addWidget(BoxMerge, 10, 0, 1, 4);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, dialog);
        gridLayout->addWidget(named(buttonBox, "buttonBox"), 10, 4, 1, 2);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

        // Tab follows this array and not the order of creation. Each step links one neighbouring
        // pair, so the 12 entries make 11 links; a new input widget has to be put in here at its
        // place.
        QWidget* order[] = {EdLibName,    EdLibVersion,    LsPages,   EdUniquePageName, EdParentName,  BtnSystemPage,
                            ChkHide3DThumbs, ChkShowDimensions, EdOutputFile, BtnBrowse, BtnExport, BtnMergeBrowse};
        for (size_t i = 0; i + 1 < std::size(order); ++i)
            QWidget::setTabOrder(order[i], order[i + 1]);
    }
};

// The order matters: the form comes first, then the connections, then the first filling of the
// list, so that selecting row 0 already reaches on_LsPages_currentRowChanged and shows its record.
CHmUserLibExportDlg::CHmUserLibExportDlg(CHmUserLibrary* library, QWidget* parent)
    : QDialog(parent), ui(new Ui_CHmUserLibExportDlg), m_pLibrary(library)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    HM_GetLibraryPanelHost()->SetCommandIcon(this, kExportCommand);
    ui->EdLibVersion->setText("100");
    // Stays off until on_BtnBrowse_clicked has put a path into the output field.
    ui->BtnExport->setEnabled(false);

    connect(ui->BtnSelectAll, &QToolButton::clicked, this, &CHmUserLibExportDlg::on_BtnSelectAll_clicked);
    connect(ui->BtnSelectNone, &QToolButton::clicked, this, &CHmUserLibExportDlg::on_BtnSelectNone_clicked);
    connect(ui->LsPages, &QListWidget::itemChanged, this, &CHmUserLibExportDlg::on_LsPages_itemChanged);
    connect(ui->LsPages, &QListWidget::currentRowChanged, this, &CHmUserLibExportDlg::on_LsPages_currentRowChanged);
    connect(ui->EdUniquePageName, &QLineEdit::textEdited, this,
            &CHmUserLibExportDlg::on_EdUniquePageName_textEdited);
    connect(ui->EdParentName, &QLineEdit::textEdited, this, &CHmUserLibExportDlg::on_EdParentName_textEdited);
    connect(ui->BtnBrowse, &QPushButton::clicked, this, &CHmUserLibExportDlg::on_BtnBrowse_clicked);
    connect(ui->BtnMergeBrowse, &QPushButton::clicked, this, &CHmUserLibExportDlg::on_BtnMergeBrowse_clicked);
    connect(ui->BtnExport, &QPushButton::clicked, this, &CHmUserLibExportDlg::on_BtnExport_clicked);

    InitAllControls(false);

    m_pSystemMenu = new QMenu(this);
    // One entry for each built-in page id, both ends included. The id is kept as the action's
    // data, but on_SystemPopopMenu uses the text, so the name shown is also the parent name that
    // gets stored.
    for (int id = CHmLibraryPage::kFirstBuiltInId; id <= CHmLibraryPage::kLastBuiltInId; ++id)
    {
        QAction* action = m_pSystemMenu->addAction(QString(CHmLibraryPage::LibNameFromID(id)));
        action->setData(id);
        connect(action, &QAction::triggered, this, &CHmUserLibExportDlg::on_SystemPopopMenu);
    }
    ui->BtnSystemPage->setMenu(m_pSystemMenu);
    adjustSize();
}

// The widgets are not touched here; the QWidget destructor deletes them afterwards as children of
// the dialog.
CHmUserLibExportDlg::~CHmUserLibExportDlg()
{
    delete ui;
}

// Brings the records and the list into line with the pages of the library. Records are added or
// dropped at the end only, so names already typed for the earlier pages survive: with 3 records
// and 5 pages, records 0 to 2 stay and two empty ones follow. With keepChecks the ticks are kept
// by row number, and rows beyond the old count start unticked.
void CHmUserLibExportDlg::InitAllControls(bool keepChecks)
{
    // The old value is put back at the end rather than false, so that a call made while a caller
    // is already filling does not end the caller's guard.
    const bool filling = m_bFilling;
    m_bFilling = true;
    std::vector<bool> checked;
    // The ticks have to be read before the list is filled again below, as they are stored nowhere
    // but in its items.
    for (int row = 0; keepChecks && row < ui->LsPages->count(); ++row)
        checked.push_back(ui->LsPages->item(row)->checkState() == Qt::Checked);
    const int pages = static_cast<int>(m_pLibrary->m_Pages.size());
    while (m_PageInfos.size() > pages)
        m_PageInfos.removeLast();
    while (m_PageInfos.size() < pages)
        m_PageInfos.append(CHmPageInfo());
    CHmUserLibEditDlg::FillLibPagesView(ui->LsPages, nullptr, m_pLibrary->m_Pages);
    for (int row = 0; row < ui->LsPages->count(); ++row)
    {
        QListWidgetItem* item = ui->LsPages->item(row);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Without keepChecks the vector is empty, so the range test fails for each row and all
        // boxes come out unticked.
        const bool on = row < static_cast<int>(checked.size()) && checked[static_cast<size_t>(row)];
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    ui->LsPages->setCurrentRow(0);
    m_bFilling = filling;
}

// Runs under m_bFilling because each setCheckState emits itemChanged; without it, All would move
// the current row through the whole list and leave it on the last newly ticked page.
void CHmUserLibExportDlg::CheckAll(bool checked)
{
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (int row = 0; row < ui->LsPages->count(); ++row)
        ui->LsPages->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_bFilling = filling;
}

void CHmUserLibExportDlg::on_BtnSelectAll_clicked()
{
    CheckAll(true);
}

void CHmUserLibExportDlg::on_BtnSelectNone_clicked()
{
    CheckAll(false);
}

// Ticking a page makes it the current one, so the name fields show the page just chosen. Unticking
// leaves the current row alone. The signal also comes for other changes to an item, which is why
// the check state is tested.
void CHmUserLibExportDlg::on_LsPages_itemChanged(QListWidgetItem* item)
{
    if (m_bFilling || !item || item->checkState() != Qt::Checked)
        return;
    ui->LsPages->setCurrentItem(item);
}

// Copies the current record into the two fields. setText does not emit textEdited, so showing a
// record cannot write back into it. With no current row, or one without a record, the fields keep
// what they show.
void CHmUserLibExportDlg::ShowCurrentRecord()
{
    const int row = ui->LsPages->currentRow();
    if (row < 0 || row >= m_PageInfos.size())
        return;
    ui->EdUniquePageName->setText(QString(m_PageInfos[row].m_sUniquePageName));
    ui->EdParentName->setText(QString(m_PageInfos[row].m_sParentUniqueName));
}

void CHmUserLibExportDlg::on_LsPages_currentRowChanged(int)
{
    ShowCurrentRecord();
}

// Stores each keystroke at once, so there is nothing to save when the row changes. The row is
// tested because the field can be typed in while the list has no current row, as in an empty
// library.
void CHmUserLibExportDlg::on_EdUniquePageName_textEdited(const QString& text)
{
    const int row = ui->LsPages->currentRow();
    if (row >= 0 && row < m_PageInfos.size())
        m_PageInfos[row].m_sUniquePageName = CHmString(text);
}

void CHmUserLibExportDlg::on_EdParentName_textEdited(const QString& text)
{
    const int row = ui->LsPages->currentRow();
    if (row >= 0 && row < m_PageInfos.size())
        m_PageInfos[row].m_sParentUniqueName = CHmString(text);
}

void CHmUserLibExportDlg::on_SystemPopopMenu()
{
    // The slot serves the whole menu and learns the entry from sender(), which is null when the
    // function is called directly and not by a signal.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    ui->EdParentName->setText(action->text());
    // Setting the text from code does not emit textEdited, so the record has to be updated by
    // hand; without this call the name would show in the field but be missing from the export.
    on_EdParentName_textEdited(action->text());
}

void CHmUserLibExportDlg::on_BtnBrowse_clicked()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmString path = CHmFileDialog::getSaveFileName(
        this, "Select output file",
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLibraryDlg], 1, "Library") + ".vel",
        LibraryFilter(), CHmFileDialog::eKeepLastOpenFolder);
    if (path.IsEmpty())
        return;
    // Shown with the platform's separators; on_BtnExport_clicked turns them back. Cancelling the
    // file dialog returns above, so an earlier path and the enabled button stay.
    ui->EdOutputFile->setText(QDir::toNativeSeparators(QString(path)));
    ui->BtnExport->setEnabled(true);
}

// Adds the pages of another file to the library and takes over the names they carry. The loaded
// pages are expected behind the existing ones: with 3 pages before and 2 in the file, records 3
// and 4 get their names from pages 3 and 4, while records 0 to 2 keep what was typed.
void CHmUserLibExportDlg::on_BtnMergeBrowse_clicked()
{
    const CHmString path = CHmFileDialog::getOpenFileName(this, "Select input file", LibraryFilter(),
                                                          CHmFileDialog::eKeepLastOpenFolder);
    if (path.IsEmpty())
        return;
    // Must be taken before InitAllControls lets the records grow, as it marks where the merged
    // pages begin.
    const int before = m_PageInfos.size();
    // The library reader's guards hold for a file from anyone: a damaged or
    // hostile file is refused and leaves the library as it was.
    if (!m_pLibrary->LoadFromFile(path, CHmUserLibrary::kLoadKeepContent, -1))
        return;
    // Has to come before the loop, which writes into the records this call appends. It also clears
    // all ticks.
    InitAllControls(false);
    m_bMerged = true;
    m_bFilling = true;
    for (int i = before; i < m_PageInfos.size(); ++i)
    {
        const CHmLibraryPage& page = m_pLibrary->m_Pages[static_cast<size_t>(i)];
        m_PageInfos[i].m_sUniquePageName = page.m_sUniqueName;
        m_PageInfos[i].m_sParentUniqueName = page.m_sParentPage;
    }
    // InitAllControls selected row 0 while the new records were still empty. Showing the record
    // again matters when the library had no pages before, as row 0 is then a merged page.
    ShowCurrentRecord();
    m_bFilling = false;
}

// Collects the ticked rows with their names, has the library build a second library from them and
// saves that one. The name and version are set on the extracted object, so those of the library
// being edited stay as they are.
void CHmUserLibExportDlg::on_BtnExport_clicked()
{
    const CHmString path(QDir::fromNativeSeparators(ui->EdOutputFile->text()));
    if (path.IsEmpty())
        return;
    std::vector<CHmUserLibrary::SPageExport> chosen;
    // The row number is passed as the page's index, which holds only while list, records and pages
    // are in step. The second bound keeps the loop within the records.
    for (int row = 0; row < ui->LsPages->count() && row < m_PageInfos.size(); ++row)
        if (ui->LsPages->item(row)->checkState() == Qt::Checked)
            chosen.push_back({row, m_PageInfos[row].m_sUniquePageName, m_PageInfos[row].m_sParentUniqueName});
    CHmUserLibrary exported = m_pLibrary->ExtractPages(chosen, ui->ChkShowDimensions->isChecked(),
                                                       ui->ChkHide3DThumbs->isChecked());
    exported.m_sName = CHmString(ui->EdLibName->text());
    bool ok = false;
    // Only a whole decimal number is accepted: "100" gives 100, while "1.2", "v3" or an empty
    // field gives version 0 without a message.
    const int version = ui->EdLibVersion->text().toInt(&ok, 10);
    exported.m_nVersion = ok ? version : 0;
    if (exported.SaveToFile(path, 0, true))
        g_pAppHelper->MsgBox("Saved successfully.", "Done", HM_MB_ICONINFORMATION | HM_MB_OK, this,
                             HmMsgButton_None, HmMsgButton_None);
    else
    {
        // A library file that was not written is said so, not left to be
        // found missing or incomplete later.
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(loc->LocalizeMessage(28, "Cannot open file.") + "\n" + path,
                             loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
    }
}
