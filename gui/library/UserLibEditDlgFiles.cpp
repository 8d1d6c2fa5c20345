// The user library editor's exchange with files: objects imported from
// project files onto the current page, objects exported as single-object
// files, the library file copied elsewhere, and the export of whole pages.

#include "library/UserLibEditDlg.h"
#include "platform/SaveFileQt.h"

#include <QDir>
#include <QFileDialog>
#include <QListWidget>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "library/LibraryForm.h"
#include "library/LibraryPanelHost.h"
#include "library/UserLibEditDlgUi.h"
#include "library/UserLibExportDlg.h"
#include "widgets/FileDialog.h"

namespace
{
CHmString SectionText(CHmLocalize::EKnownSection section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[section], item, english);
}
} // namespace

void CHmUserLibEditDlg::BtnLibImportClick()
{
    const QString filter = QString(HM_GetLoc()->LocalizeMessage(18, "Vellomar projects")) + " (*.veo *.mst)";
    const QStringList files = CHmFileDialog::getOpenFileNames(
        this, SectionText(CHmLocalize::eObjectPropertiesDlg, 30, "Import Objects"), filter);
    if (files.isEmpty())
        return;
    const int page = ui->CbUserLibPage->currentRow();
    // Each file goes through the project reader with its guards; one that
    // cannot be read adds nothing.
    for (const QString& file : files)
        m_Library.LoadFromProjectFile(CHmString(file), page);
    RebuildCatView();
    m_bModified = true;
}

void CHmUserLibEditDlg::LibExportObject1Click()
{
    const std::vector<int> selected = SelectedObjects();
    if (selected.empty())
        return;
    // Captions come from other people's files too: each file name is made
    // from the caption with its separators replaced, so that no caption can
    // write outside the chosen folder.
    if (selected.size() == 1)
    {
        const CHmPart* part = m_Library.SafeGetPart(selected.front());
        if (!part)
            return;
        const QString filter = QString(HM_GetLoc()->LocalizeMessage(18, "Vellomar projects")) + " (*.veo)";
        const CHmString path =
            CHmFileDialog::getSaveFileName(this, SectionText(CHmLocalize::eObjectPropertiesDlg, 32, "Export Object"),
                                           CHmLibraryForm::ExportFileName(part->m_sCaption), filter);
        if (!path.IsEmpty() && !CHmAppCore::LibExportPartToFile(*part, path))
            HM_ReportFileNotWritten(QString(path), this);
        return;
    }
    CHmOptions* options = HM_GetOptions();
    QFileDialog dialog(this, QString(SectionText(CHmLocalize::eExportHTMLDlg, 23, "Output folder:")).remove(':'),
                       QString(options->sLastOpenFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (options->bAppUseCustomOpenSaveDlg)
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().first();
    // Remembered as the file choosers remember a folder: with its final "/".
    options->sLastOpenFolder = CHmString(QDir(folder).absolutePath() + QLatin1Char('/'));
    for (int index : selected)
        if (const CHmPart* part = m_Library.SafeGetPart(index))
        {
            const QString path = QDir(folder).filePath(QString(CHmLibraryForm::ExportFileName(part->m_sCaption)));
            if (!CHmAppCore::LibExportPartToFile(*part, CHmString(path)))
            {
                // The others would fail alike: one message is enough.
                HM_ReportFileNotWritten(path, this);
                return;
            }
        }
}

void CHmUserLibEditDlg::BtnSaveUserLibClick()
{
    const QString filter = QString(SectionText(CHmLocalize::eLibraryFilesDlg, 4, "Libraries")) + " (*.vel)";
    const CHmString target =
        CHmFileDialog::getSaveFileName(this, ui->BtnSaveUserLib->text(),
                                       SectionText(CHmLocalize::eLibraryDlg, 1, "Library") + ".vel", filter,
                                       CHmFileDialog::eKeepLastOpenFolder);
    if (target.IsEmpty())
        return;
    // A registered library file is copied as it is on disk, as the user's own
    // library is; the folder of UserLib.vel is meaningless for it.
    const CHmString source = m_sLibraryFile.IsEmpty() ? m_Library.GetUserLibraryFile() : m_sLibraryFile;
    if (!g_pAppHelper->FileCopy(source, target))
    {
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(loc->LocalizeMessage(28, "Cannot open file."), loc->LocalizeMessage(34, "Error"),
                             HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
    }
}

void CHmUserLibEditDlg::on_BtnExport_clicked()
{
    bool merged = false;
    {
        CHmUserLibExportDlg dialog(&m_Library, this);
        dialog.exec();
        merged = dialog.WasMerged();
    }
    if (!merged)
        return;
    m_bModified = true;
    m_bSuppressPageChange = true;
    RebuildLibPagesView();
    ui->CbUserLibPage->setCurrentRow(0);
    m_bSuppressPageChange = false;
    RebuildCatView();
}
