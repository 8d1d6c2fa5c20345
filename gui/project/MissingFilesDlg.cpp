/*
 * Shows the core's list of missing files as a table with a decision combo and a replacement cell
 * in each row, and carries the decisions back. While the dialog is open only the widgets hold the
 * choices; saveToFileList copies them into whichever list it is given. OK runs it on a throwaway
 * copy to learn whether a save path is needed. ApplyToCore, meant to follow an accepted dialog,
 * runs it on the core's own list before saving and reopening the project.
 */
#include "project/MissingFilesDlg.h"

#include "ui_MissingFilesDlg.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "graphics/PicResizeCache.h"
#include "widgets/FileDialog.h"

namespace
{
enum EColumn
{
    eColMissing = 0,
    eColResolution = 1,
    eColNewFile = 2,
};

CHmString SectionText(const char* section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->GetDlgIndex(section), item, english);
}

// Shared by every browse cell for the run of the program, so that finding
// several files in one folder takes one walk there.
CHmString& RememberedFolder()
{
    static CHmString folder;
    return folder;
}
} // namespace

CHmFileBrowser::CHmFileBrowser(QWidget* parent, const CHmString& missingFile)
    : QWidget(parent), m_pTick(new QLabel(this)), m_pName(new QLabel(this)), m_pBrowse(new QPushButton(this)),
      m_sMissingFile(missingFile)
{
    // With a screen ratio of 2 the icon is requested at 32 by 32, and a 32-pixel pixmap marked
    // with ratio 2 covers 16 by 16 logical units.
    const qreal ratio = devicePixelRatioF();
    QPixmap tick = QIcon(":/icons/svg/tbOk.svg").pixmap(QSize(16, 16) * ratio);
    tick.setDevicePixelRatio(ratio);
    m_pTick->setPixmap(tick);
    m_pTick->hide();
    m_pName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pName->setMinimumWidth(200);
    m_pBrowse->setText(SectionText("MergeRoomsDlg", 4, "Browse..."));
    connect(m_pBrowse, &QPushButton::clicked, this, &CHmFileBrowser::onBtnBrowse);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pTick, 0);
    layout->addWidget(m_pName, 1);
    layout->addWidget(m_pBrowse, 0);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 0, 4, 0);
}

// An empty name is valid and means nothing is chosen: it blanks the label and hides the tick. The
// label shows only the title, so the full path goes into the tool tip.
void CHmFileBrowser::setFilename(const CHmString& wsFilename)
{
    m_sFileName = wsFilename;
    m_pName->setText(wsFilename.ExtractFileTitle());
    m_pName->setToolTip(wsFilename);
    m_pTick->setVisible(!m_sFileName.isEmpty());
}

// Lends the program-wide last folder to this search and takes it back, relying on the file dialog
// to use and update that option. If the option holds A, an earlier search ended in B and the user
// now picks from C, the dialog starts with B, C is remembered for the next cell and the option is
// A again.
void CHmFileBrowser::onBtnBrowse()
{
    CHmOptions* options = HM_GetOptions();
    const CHmString kept = options->sLastOpenFolder;
    if (!RememberedFolder().IsEmpty())
        options->sLastOpenFolder = RememberedFolder();
    QString title = SectionText("PartsListDlg", 12, "Find");
    const CHmString name = m_sMissingFile.ExtractFileTitle();
    if (!name.IsEmpty())
        title += QStringLiteral(": ") + QString(name);
    const QString filter = QString(HM_GetLoc()->LocalizeMessage(77, "All files")) + QStringLiteral(" (*.*)");
    const CHmString chosen = CHmFileDialog::getOpenFileName(this, title, filter);
    // Read before the option is restored; the other way round the remembered folder would just be
    // the old option.
    RememberedFolder() = options->sLastOpenFolder;
    options->sLastOpenFolder = kept;
    if (!chosen.IsEmpty())
        setFilename(chosen);
}

CHmMissingFilesDlg::CHmMissingFilesDlg(QWidget* parent) : QDialog(parent), ui(new Ui::CHmMissingFilesDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    CHmLocalize* loc = HM_GetLoc();
    ui->lbInfo->setText(loc->LocalizeMessage(213, CHmString(ui->lbInfo->text())));
    ui->btnRemoveAll->setText(loc->LocalizeMessage(218, CHmString(ui->btnRemoveAll->text())));
    loc->LocalizeButtonBox(ui->buttonBox);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QString missingHeader = loc->LocalizeMessage(214, "Missing file");
    const QString solutionHeader = loc->LocalizeMessage(215, "Solution");
    setWindowTitle(missingHeader + QStringLiteral(" - ") + solutionHeader);
    ui->table->setHorizontalHeaderLabels({missingHeader, solutionHeader, loc->LocalizeMessage(217, "New file")});
    // The order has to match the CHmMissingFileInfo values, because the combo index itself is
    // stored as the resolution and compared with eRemove, eIgnore and eReplace.
    const QStringList choices = {SectionText("EditWallsDlg", 10, "Remove"),
                                 SectionText("ImportObjectListingDlg", 4, "- ignore -"),
                                 loc->LocalizeMessage(216, "Replace")};

    const CHmMissingFileList& list = HM_GetCore()->m_MissingFiles;
    // Sized for the whole list first and cut to the rows really used after the loop, since resize
    // cache files get no row.
    ui->table->setRowCount(static_cast<int>(list.size()));
    int row = 0;
    for (const CHmMissingFileInfo& entry : list)
    {
        if (CHmPicureResizeCache::IsResizeCacheFile(entry.m_sMissingPath))
            continue;
        auto* item = new QTableWidgetItem(QIcon(":/icons/svg/Clear10.svg"), entry.m_sMissingPath.ExtractFileTitle());
        item->setToolTip(QDir::toNativeSeparators(entry.m_sMissingPath));
        item->setData(Qt::UserRole, QString(entry.m_sMissingPath));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        ui->table->setItem(row, eColMissing, item);
        auto* combo = new QComboBox(ui->table);
        combo->addItems(choices);
        // A stored resolution outside 0 to 2 has no combo entry and falls back to ignore.
        combo->setCurrentIndex(entry.m_nResolution >= 0 && entry.m_nResolution <= 2 ? entry.m_nResolution
                                                                                    : CHmMissingFileInfo::eIgnore);
        connect(combo, &QComboBox::currentIndexChanged, this, &CHmMissingFilesDlg::onResolutionComboChanged);
        ui->table->setCellWidget(row, eColResolution, combo);
        auto* browser = new CHmFileBrowser(ui->table, entry.m_sMissingPath);
        browser->setFilename(entry.m_sReplacementPath);
        // The combo was connected only after its index was set, so the slot has not run for this
        // row and the cell's state is set by hand.
        browser->setEnabled(combo->currentIndex() == CHmMissingFileInfo::eReplace);
        ui->table->setCellWidget(row, eColNewFile, browser);
        ++row;
    }
    ui->table->setRowCount(row);
    ui->table->setWordWrap(false);
    ui->table->setTextElideMode(Qt::ElideMiddle);
    ui->table->resizeColumnsToContents();
    ui->table->setColumnWidth(eColMissing, 250);
    // Sorting breaks the link between row number and list position; the path kept under
    // Qt::UserRole is what ties a row to its entry afterwards.
    ui->table->sortItems(eColMissing, Qt::AscendingOrder);
    ui->lbTotalFiles->setText(QString(SectionText("PartListExportDlg", 7, "Count")) + QStringLiteral(": ") +
                              QString::number(row));
    adjustSize();
}

CHmMissingFilesDlg::~CHmMissingFilesDlg()
{
    delete ui;
}

// Finds the row by comparing cell widgets with the sender, as a row number stored at creation
// could be wrong after the sort. The browse cell is usable only while its combo stands at Replace.
void CHmMissingFilesDlg::onResolutionComboChanged()
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    for (int row = 0; row < ui->table->rowCount(); ++row)
        if (ui->table->cellWidget(row, eColResolution) == combo)
        {
            if (QWidget* browser = ui->table->cellWidget(row, eColNewFile))
                browser->setEnabled(combo->currentIndex() == CHmMissingFileInfo::eReplace);
            return;
        }
}

// Touches only rows still at ignore, so rows already set to Replace keep their files.
void CHmMissingFilesDlg::on_btnRemoveAll_clicked()
{
    for (int row = 0; row < ui->table->rowCount(); ++row)
        if (auto* combo = qobject_cast<QComboBox*>(ui->table->cellWidget(row, eColResolution)))
            if (combo->currentIndex() == CHmMissingFileInfo::eIgnore)
                combo->setCurrentIndex(CHmMissingFileInfo::eRemove);
}

bool CHmMissingFilesDlg::saveToFileList(CHmMissingFileList& list) const
{
    // Stays true for a table without rows, so OK then closes without asking for a file.
    bool allIgnored = true;
    for (int row = 0; row < ui->table->rowCount(); ++row)
    {
        const QTableWidgetItem* item = ui->table->item(row, eColMissing);
        auto* combo = qobject_cast<QComboBox*>(ui->table->cellWidget(row, eColResolution));
        auto* browser = qobject_cast<CHmFileBrowser*>(ui->table->cellWidget(row, eColNewFile));
        if (!item || !combo || !browser)
            continue;
        const CHmString path(item->data(Qt::UserRole).toString());
        for (CHmMissingFileInfo& entry : list)
            if (entry.m_sMissingPath == path)
            {
                // The path is stored whatever the resolution is, so a replacement picked earlier
                // is kept with a row later set to ignore.
                entry.m_nResolution = combo->currentIndex();
                entry.m_sReplacementPath = browser->FileName();
                break;
            }
        if (combo->currentIndex() != CHmMissingFileInfo::eIgnore)
            allIgnored = false;
    }
    return allIgnored;
}

// Connected by its name through setupUi, which is why the constructor connects only the rejected
// signal.
void CHmMissingFilesDlg::on_buttonBox_accepted()
{
    // A copy, so that backing out of the save dialog leaves the core's list as it was; this dialog
    // then stays open for another try.
    CHmMissingFileList copy = HM_GetCore()->m_MissingFiles;
    if (saveToFileList(copy))
    {
        accept();
        return;
    }
    CHmLocalize* loc = HM_GetLoc();
    const CHmString chosen = CHmFileDialog::getSaveFileName(
        this, loc->LocalizeMessage(22, "Save project into the file"), HM_GetCore()->m_sProjectPath.ExtractFileTitle(),
        QString(loc->LocalizeMessage(18, "Vellomar projects")) + QStringLiteral(" (*.vep)"));
    if (chosen.IsEmpty())
        return;
    m_sSaveAsPath = chosen;
    accept();
}

bool CHmMissingFilesDlg::ApplyToCore() const
{
    CHmAppCore* core = HM_GetCore();
    // The decisions go in before the save so that it can take them into account, and the path is
    // set ahead of SaveMainProject because that call takes none.
    saveToFileList(core->m_MissingFiles);
    if (m_sSaveAsPath.IsEmpty())
        return true;
    core->m_sProjectPath = m_sSaveAsPath;
    // The core reports a failed save itself. Opening the file then would
    // load whatever was there before, or nothing, in place of the project.
    if (!core->SaveMainProject())
        return false;
    core->OpenMainProject(m_sSaveAsPath, false);
    return true;
}
