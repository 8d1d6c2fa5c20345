/*
 * Edits the list of additional libraries on a private copy, m_Libraries, and writes that copy to
 * the options when the window closes after a change. Row N of the table stands for entry N of the
 * list, so the handlers use a row number as a list index after checking its range. Adding,
 * removing and moving change the list first and then call FillTable, which redraws the rows from
 * it. The downloads object works on the same copy and reports back through the callbacks passed to
 * Attach. The options' list must therefore be copied before that object is created and before the
 * first FillTable.
 */
#include "library/LibraryFilesDlg.h"
#include "library/LibraryDownloads.h"

#include <QAction>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

#include <cmath>
#include <utility>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "foundation/Options.h"
#include "library/LibraryPanelHost.h"
#include "library/UserLibEditDlg.h"
#include "widgets/FileDialog.h"

namespace
{
// The main action whose icon the window shows: Options.
constexpr int kOptionsCommand = 70;
constexpr int kHelpTopic = 37;

CHmString SectionText(CHmLocalize::EKnownSection section, int item, const char* english)
{
    // The enum value is not the section number LocalizeDlgString takes; it is first looked up in
    // m_nSectionIdx.
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[section], item, english);
}

// A folder as compared: absolute, clean, without the final "/", in lower case.
QString FolderKey(const QString& folder)
{
    // Two spellings of one folder give one key: "C:/Data/Sub/.." and "c:/data/" both become
    // "c:/data". Only text is compared, so the folder need not exist.
    return QDir::cleanPath(QDir(folder).absolutePath()).toLower();
}
} // namespace

class Ui_CHmLibraryFilesDlg
{
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* LbFake = nullptr;
    QProgressBar* progressBar = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QTableWidget* LsFiles = nullptr;
    QLabel* LbWarning = nullptr;

    // Builds a grid of three columns: the toolbar's place and the progress bar on top, the table
    // below them, the note at the bottom, and the buttons in the right column beside the first two
    // rows.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName("CHmLibraryFilesDlg");
        dialog->resize(654, 387);
        dialog->setModal(true);
        dialog->setWindowTitle("Additional Object Libraries");
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName("gridLayout");
        // Holds cell (0, 0) until the constructor puts the toolbar into the same cell and hides
        // this label.
        LbFake = new QLabel("----", dialog);
        LbFake->setObjectName("LbFake");
        gridLayout->addWidget(LbFake, 0, 0);
        progressBar = new QProgressBar(dialog);
        progressBar->setObjectName("progressBar");
        // With minimum and maximum both 0 the bar shows a running busy sign instead of a
        // percentage.
        progressBar->setMaximum(0);
        progressBar->setValue(0);
        progressBar->setTextVisible(false);
        gridLayout->addWidget(progressBar, 0, 1);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, Qt::Vertical, dialog);
        buttonBox->setObjectName("buttonBox");
        gridLayout->addWidget(buttonBox, 0, 2, 2, 1);
        LsFiles = new QTableWidget(dialog);
        LsFiles->setObjectName("LsFiles");
        LsFiles->setColumnCount(4);
        LsFiles->setMinimumSize(550, 310);
        LsFiles->setContextMenuPolicy(Qt::CustomContextMenu);
        LsFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
        LsFiles->setAlternatingRowColors(true);
        LsFiles->setSelectionMode(QAbstractItemView::SingleSelection);
        LsFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
        LsFiles->setShowGrid(false);
        LsFiles->setWordWrap(false);
        LsFiles->horizontalHeader()->setVisible(false);
        LsFiles->verticalHeader()->setVisible(false);
        gridLayout->addWidget(LsFiles, 1, 0, 1, 2);
        LbWarning = new QLabel("Note: Library files in Vellomar folder are loaded automatically. The list above can "
                               "be used for shared libraries, etc. See Help for details.",
                               dialog);
        LbWarning->setObjectName("LbWarning");
        LbWarning->setWordWrap(true);
        gridLayout->addWidget(LbWarning, 2, 0, 1, 2);
        // Close has the reject role. The call is virtual, so it reaches
        // CHmLibraryFilesDlg::reject, which stores the changes before the window closes.
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
};

CHmLibraryFilesDlg::CHmLibraryFilesDlg(QWidget* parent) : QDialog(parent), ui(new Ui_CHmLibraryFilesDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    IHmLibraryPanelHost* host = HM_GetLibraryPanelHost();
    host->SetCommandIcon(this, kOptionsCommand);
    // The title reuses the menu command's text without its dots: "Additional Libraries..." becomes
    // "Additional Libraries".
    setWindowTitle(QString(SectionText(CHmLocalize::eMainMenu, 77, "Additional Libraries...")).remove("..."));
    CHmLocalize* loc = HM_GetLoc();
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eLibraryFilesDlg], 3, ui->LbWarning);
    loc->LocalizeButtonBox(ui->buttonBox);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmLibraryFilesDlg::OnHelp);
    // Connected before the first FillTable, whose own cell changes also raise itemChanged;
    // m_bFilling keeps the slot from taking them for clicks.
    connect(ui->LsFiles, &QTableWidget::itemChanged, this, &CHmLibraryFilesDlg::on_LsFiles_itemChanged);
    connect(ui->LsFiles, &QTableWidget::currentCellChanged, this, &CHmLibraryFilesDlg::on_LsFiles_currentCellChanged);

    m_pToolbar = new QToolBar(this);
    m_pToolbar->setObjectName("LibraryFilesToolbar");
    // The icon side follows the screen scale: at a factor of 1.5 it is 21 pixels.
    const int side = static_cast<int>(std::lround(14 * host->DpiScaleFactor()));
    m_pToolbar->setIconSize(QSize(side, side));
    // Returns the action so that those depending on the current row can be kept in members for
    // EnableToolButtons. Adding depends on no row, so its action is not kept.
    auto add = [&](const char* icon, const CHmString& text, void (CHmLibraryFilesDlg::*slot)()) {
        QAction* action = m_pToolbar->addAction(QIcon(host->ScaledPixmap(icon, 14, false, false)), text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(":/icons/svg/LayerAdd.svg", SectionText(CHmLocalize::eLibraryFilesDlg, 2, "Add Object Library File"),
        &CHmLibraryFilesDlg::BtnAddClick);
    m_pActRemove = add(":/icons/svg/LayerRemove.svg", SectionText(CHmLocalize::eLayersWindow, 4, "Remove"),
                       &CHmLibraryFilesDlg::BtnRemoveClick);
    m_pToolbar->addSeparator();
    m_pActMoveUp = add(":/icons/svg/LayerUp.svg", SectionText(CHmLocalize::eLayersWindow, 8, "Move Up"),
                       &CHmLibraryFilesDlg::BtnMoveUpClick);
    m_pActMoveDown = add(":/icons/svg/LayerDown.svg", SectionText(CHmLocalize::eLayersWindow, 9, "Move Down"),
                         &CHmLibraryFilesDlg::BtnMoveDownClick);
    ui->gridLayout->addWidget(m_pToolbar, 0, 0);
    ui->LbFake->hide();
    host->AdaptToolbarForTouch(m_pToolbar, 20, 28);

    m_pContextMenu = new QMenu(this);
    m_pActEdit = m_pContextMenu->addAction(SectionText(CHmLocalize::eMainMenu, 42, "Edit") + "...");
    connect(m_pActEdit, &QAction::triggered, this, &CHmLibraryFilesDlg::on_ActEditLibraryClicked);
    connect(ui->LsFiles, &QTableWidget::customContextMenuRequested, this, &CHmLibraryFilesDlg::on_LsFilesContextMenu);

    ui->LsFiles->verticalHeader()->setDefaultSectionSize(ui->LsFiles->fontMetrics().height() + 9);
    QHeaderView* columns = ui->LsFiles->horizontalHeader();
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    ui->progressBar->hide();
    m_bModified = false;
    m_bFilling = false;
    // A copy, so nothing the user does here reaches the options before StoreLibrariesToAppOptions.
    m_Libraries = HM_GetOptions()->extLibraries;
    m_pDownloads = new CHmLibraryDownloads(&m_Libraries, this);
    // The three callbacks are, in order, the switch for the row buttons, the refill of the table
    // and the setting of the modified flag. The refill initialises the object library before it
    // redraws the rows.
    m_pDownloads->Attach(
        this, ui->progressBar, [this](bool on) { EnableAllButtons(on); },
        [this] {
            HM_GetCore()->LibInitObjectLibrary();
            FillTable();
            ui->LsFiles->resizeColumnsToContents();
            adjustSize();
        },
        [this] { m_bModified = true; });
    connect(m_pDownloads, &CHmLibraryDownloads::updateCheckFinished, this, &CHmLibraryFilesDlg::updateCheckFinished);
    FillTable();
    EnableToolButtons();
    ui->LsFiles->resizeColumnsToContents();
    adjustSize();
}

CHmLibraryFilesDlg::~CHmLibraryFilesDlg()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// Brings the table in line with m_Libraries. Cells are reused, so each property that may differ
// between entries is set again for each row, also when it has its normal value.
void CHmLibraryFilesDlg::FillTable()
{
    // The former value is put back at the end rather than false, so a fill inside another fill
    // does not end the outer one's protection.
    const bool filling = std::exchange(m_bFilling, true);
    const QBrush normal = ui->LsFiles->palette().brush(QPalette::Text);
    const int rows = static_cast<int>(m_Libraries.m_Items.size());
    ui->LsFiles->setRowCount(rows);
    // A cell of a QTableWidget has no item until one is set, so the first fill creates the items
    // and later fills find them.
    auto cell = [this](int row, int column) {
        QTableWidgetItem* item = ui->LsFiles->item(row, column);
        if (!item)
        {
            item = new QTableWidgetItem(QString());
            ui->LsFiles->setItem(row, column, item);
        }
        return item;
    };
    for (int row = 0; row < rows; ++row)
    {
        const CHmExtLibraryOption& entry = m_Libraries.m_Items[static_cast<size_t>(row)];
        const bool exists = !entry.sPath.IsEmpty() && g_pAppHelper->FileExists(entry.sPath);
        QTableWidgetItem* name = cell(row, 0);
        name->setText(QString(entry.sLibName.IsEmpty() ? entry.sPath.ExtractFileTitleWithoutExt() : entry.sLibName));
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        // A library whose file is missing shows an empty box, while bEnabled in the list keeps its
        // value.
        name->setCheckState(entry.bEnabled && exists ? Qt::Checked : Qt::Unchecked);
        name->setToolTip(QDir::toNativeSeparators(QString(entry.sPath)));
        // Red marks a missing file. An entry in state 1 is still to be downloaded, so its missing
        // file is normal and it keeps the usual colour.
        name->setForeground(!exists && entry.nDownloadState != 1 ? QBrush(Qt::red) : normal);

        QString kind;
        if (entry.GetType() == CHmExtLibraryOption::eObjectLibrary)
            kind = QString(SectionText(CHmLocalize::eMainMenu, 9, "Objects"));
        else if (entry.GetType() == CHmExtLibraryOption::eTextureLibrary)
            kind = QString(HM_GetLoc()->LocalizeMessage(193, "Textures"));
        cell(row, 1)->setText(kind);
        // The version is stored in hundredths: 105 shows as "v. 1.05" and 230 as "v. 2.30".
        cell(row, 2)->setText(QString::asprintf("  v. %d.%02d", entry.nLibVersion / 100, entry.nLibVersion % 100));

        cell(row, 3);
        // After a move or a removal the row may still carry the button of the entry that stood
        // here before.
        ui->LsFiles->removeCellWidget(row, 3);
        if (entry.nDownloadState == 1 || entry.nDownloadState == 2)
        {
            const CHmString text = entry.nDownloadState == 1 ? HM_GetLoc()->LocalizeMessage(196, "Download")
                                                              : HM_GetLoc()->LocalizeMessage(170, "Update");
            auto* button = new QPushButton(QString(text) + "...");
            // The button carries no row number; the slot finds its row through GetRowFromButton at
            // the time of the click.
            connect(button, &QPushButton::clicked, this, &CHmLibraryFilesDlg::on_BtnDownloadClicked);
            ui->LsFiles->setCellWidget(row, 3, button);
        }
    }
    m_bFilling = filling;
}

// Finds the row by comparing pointers; gives -1 for null or for a button that is no longer in the
// table.
int CHmLibraryFilesDlg::GetRowFromButton(QPushButton* button) const
{
    for (int row = 0; button && row < ui->LsFiles->rowCount(); ++row)
        if (ui->LsFiles->cellWidget(row, 3) == button)
            return row;
    return -1;
}

void CHmLibraryFilesDlg::EnableAllButtons(bool enable)
{
    // Only rows with a download state of 1 or 2 have a widget in the last column; the others are
    // passed over.
    for (int row = 0; row < ui->LsFiles->rowCount(); ++row)
        if (QWidget* button = ui->LsFiles->cellWidget(row, 3))
            button->setEnabled(enable);
}

// With no current row all three actions are off. Otherwise Remove needs an entry the user added,
// and moving needs a neighbour on that side: of three rows, row 0 can only go down and row 2 only
// up.
void CHmLibraryFilesDlg::EnableToolButtons()
{
    const int row = ui->LsFiles->currentRow();
    const int rows = static_cast<int>(m_Libraries.m_Items.size());
    if (row < 0 || row >= rows)
    {
        m_pActRemove->setEnabled(false);
        m_pActMoveUp->setEnabled(false);
        m_pActMoveDown->setEnabled(false);
        return;
    }
    m_pActRemove->setEnabled(m_Libraries.m_Items[static_cast<size_t>(row)].bUserAdded);
    m_pActMoveUp->setEnabled(row > 0);
    m_pActMoveDown->setEnabled(row < rows - 1);
}

void CHmLibraryFilesDlg::on_LsFiles_currentCellChanged(int, int, int, int)
{
    EnableToolButtons();
}

void CHmLibraryFilesDlg::on_LsFiles_itemChanged(QTableWidgetItem* item)
{
    // Without the m_bFilling test, FillTable's empty box for a missing file would be written back
    // as bEnabled = false, and merely opening the window would count as a change.
    if (m_bFilling || !item || item->column() != 0)
        return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(m_Libraries.m_Items.size()))
        return;
    m_Libraries.m_Items[static_cast<size_t>(row)].bEnabled = item->checkState() == Qt::Checked;
    m_bModified = true;
}

void CHmLibraryFilesDlg::BtnAddClick()
{
    const CHmString title = SectionText(CHmLocalize::eLibraryFilesDlg, 2, "Add Object Library File");
    const QString filter = QString(SectionText(CHmLocalize::eLibraryFilesDlg, 4, "Libraries")) + " (*.vel)";
    const CHmString path = CHmFileDialog::getOpenFileName(this, title, filter, CHmFileDialog::eKeepLastOpenFolder);
    if (path.IsEmpty())
        return;
    CHmLocalize* loc = HM_GetLoc();
    auto error = [&](const CHmString& text) {
        g_pAppHelper->MsgBox(text, loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this,
                             HmMsgButton_None, HmMsgButton_None);
    };
    const CHmString& dataFolder = HM_GetCoreState()->m_sDataFolder;
    // An empty data folder must be excluded first, since QDir takes an empty path as the current
    // directory. Only the file's own folder is compared, so a library in a subfolder of the data
    // folder can be added.
    if (!dataFolder.IsEmpty() && FolderKey(QFileInfo(QString(path)).absolutePath()) == FolderKey(QString(dataFolder)))
    {
        error(SectionText(CHmLocalize::eLibraryFilesDlg, 5, "This library is loaded automatically."));
        return;
    }
    if (m_Libraries.FindPath(path) >= 0)
    {
        error(SectionText(CHmLocalize::eLibraryFilesDlg, 6, "The file is already in the list."));
        return;
    }
    // Not listed yet: a new enabled entry, added by the user and present.
    m_Libraries.RegisterLibrary(path, true);
    FillTable();
    // Selects the last row, where the new entry is expected.
    ui->LsFiles->setCurrentCell(static_cast<int>(m_Libraries.m_Items.size()) - 1, 0);
    EnableToolButtons();
    m_bModified = true;
}

void CHmLibraryFilesDlg::BtnRemoveClick()
{
    const int row = ui->LsFiles->currentRow();
    if (row < 0 || row >= static_cast<int>(m_Libraries.m_Items.size()))
        return;
    m_Libraries.m_Items.erase(m_Libraries.m_Items.begin() + row);
    FillTable();
    // Called directly because the current row number can stay the same while another entry moves
    // into it, and then currentCellChanged need not come.
    EnableToolButtons();
    m_bModified = true;
}

// Exchanges the current entry with the one step rows away. Both rows are checked, so step -1 on
// row 0 gives -1 and nothing happens.
void CHmLibraryFilesDlg::SwapWithNeighbour(int step)
{
    const int row = ui->LsFiles->currentRow();
    const int other = row + step;
    const int rows = static_cast<int>(m_Libraries.m_Items.size());
    if (row < 0 || row >= rows || other < 0 || other >= rows)
        return;
    std::swap(m_Libraries.m_Items[static_cast<size_t>(row)], m_Libraries.m_Items[static_cast<size_t>(other)]);
    FillTable();
    // The selection follows the moved entry, so pressing the button again moves the same entry
    // further.
    ui->LsFiles->setCurrentCell(other, 0);
    EnableToolButtons();
    m_bModified = true;
}

void CHmLibraryFilesDlg::BtnMoveUpClick()
{
    SwapWithNeighbour(-1);
}

void CHmLibraryFilesDlg::BtnMoveDownClick()
{
    SwapWithNeighbour(1);
}

void CHmLibraryFilesDlg::on_LsFilesContextMenu(const QPoint& position)
{
    // Below the last row rowAt gives -1, and no menu appears.
    const int row = ui->LsFiles->rowAt(position.y());
    if (row < 0 || row >= static_cast<int>(m_Libraries.m_Items.size()))
        return;
    const CHmExtLibraryOption& entry = m_Libraries.m_Items[static_cast<size_t>(row)];
    const QFileInfo file(QString(entry.sPath));
    bool editable = false;
    if (entry.GetType() != CHmExtLibraryOption::eObjectLibrary)
        qDebug() << "Lib not object library";
    else if (entry.sPath.IsEmpty() || !file.isFile() || !file.isWritable())
        qDebug() << "Lib cannot open for writing";
    else
        editable = true;
    m_pActEdit->setEnabled(editable);
    // The action carries the row that was clicked, which on_ActEditLibraryClicked uses instead of
    // the table's current row.
    m_pActEdit->setData(row);
    // For a scroll area such as this table the position is relative to the viewport, not to the
    // widget's frame.
    m_pContextMenu->exec(ui->LsFiles->viewport()->mapToGlobal(position));
}

void CHmLibraryFilesDlg::on_ActEditLibraryClicked()
{
    const int row = m_pActEdit->data().toInt();
    if (row < 0 || row >= static_cast<int>(m_Libraries.m_Items.size()))
        return;
    // The editor gets the address of a local copy, so it cannot change the list entry through it.
    CHmString path = m_Libraries.m_Items[static_cast<size_t>(row)].sPath;
    CHmUserLibEditDlg editor(this, &path);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The file may have changed in the editor, so the entry is read from it again before the rows
    // are redrawn.
    m_Libraries.m_Items[static_cast<size_t>(row)].ReadLibraryHeader();
    FillTable();
    ui->LsFiles->setCurrentCell(row, 0);
}

void CHmLibraryFilesDlg::on_BtnDownloadClicked()
{
    const int row = GetRowFromButton(qobject_cast<QPushButton*>(sender()));
    if (row >= 0)
        m_pDownloads->DownloadEntry(row);
}

void CHmLibraryFilesDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list of libraries on offer is fetched once, on the first show.
    if (!m_pDownloads->HasDownloader())
        m_pDownloads->DownloadAvailableLibs(false);
}

void CHmLibraryFilesDlg::OnHelp()
{
    HM_GetCore()->OpenHelpTopic(kHelpTopic);
}

void CHmLibraryFilesDlg::reject()
{
    // m_bModified stays set after storing, so the caller can still ask IsModified once the window
    // has closed.
    if (m_bModified)
        StoreLibrariesToAppOptions();
    QDialog::reject();
}

// Rebuilds three options from the copy: the registered list, the paths added by the user and the
// number of libraries on offer. Entries in state 0 or 2 with a path are stored; those in state 1
// are only counted. With one entry in state 0, one in state 1 and one in state 2, the first and
// last having paths, two are stored and the count is 1.
void CHmLibraryFilesDlg::StoreLibrariesToAppOptions()
{
    CHmOptions* options = HM_GetOptions();
    options->extLibraries.m_Items.clear();
    options->listLibAdd.clear();
    int offered = 0;
    for (const CHmExtLibraryOption& entry : m_Libraries.m_Items)
    {
        if (!entry.sPath.IsEmpty() && (entry.nDownloadState == 0 || entry.nDownloadState == 2))
        {
            CHmExtLibraryOption stored = entry;
            // The state is cleared on the stored copy only; the window's entry keeps it for the
            // count below.
            stored.nDownloadState = 0;
            stored.ReadLibraryHeader();
            options->extLibraries.m_Items.push_back(stored);
            if (entry.bUserAdded)
                options->listLibAdd.push_back(entry.sPath);
        }
        if (entry.nDownloadState == 1 || (entry.nDownloadState == 2 && entry.sPath.IsEmpty()))
            ++offered;
    }
    options->nDownLibCheckedCount = offered;
}
