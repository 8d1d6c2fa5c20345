// Printing on OK: the settings are stored, a PDF file is chosen, and each
// page of the computed layout that lies in the range is drawn by the core's
// page painter. A PDF is written beside its final name and put in place
// only when every page was written, so a failed run never leaves a
// half-written file where the user's file was.

#include "print/PrintDlg.h"
#include "platform/SaveFileQt.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

#include <cstdio>
#include <limits>
#include <memory>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Version.h"
#include "platform/DrawingQt.h"
#include "print/PrintDlgForm.h"
#include "widgets/FileDialog.h"

bool HM_IsPageInPrintRangeText(const CHmString& rangeText, int page)
{
    const CHmString text = rangeText.Trim();
    if (text.IsEmpty())
        return true;
    const int length = text.Length();
    int low = 1;
    bool open = false;
    int i = 0;
    while (i < length)
    {
        const char ch = text[i];
        if (ch == '-')
        {
            open = true;
            ++i;
            continue;
        }
        if (ch < '0' || ch > '9')
        {
            ++i;
            continue;
        }
        // A run of digits; a number past the int range stands for "the last
        // page there could be" rather than wrapping around.
        long long n = 0;
        while (i < length && text[i] >= '0' && text[i] <= '9')
        {
            n = std::min<long long>(n * 10 + (text[i] - '0'), std::numeric_limits<int>::max());
            ++i;
        }
        if (n == page || (open && low <= page && page <= n))
            return true;
        low = static_cast<int>(n);
        open = false;
        if (i < length)
        {
            open = text[i] == '-';
            ++i;
        }
    }
    return false;
}

bool CHmPrintDlg::IsPageInPrintRange(int page) const
{
    const Ui_CHmPrintDlg& ui = *m_pUi;
    if (!ui.ChkMultiPage->isChecked() || !ui.RbRangePages->isChecked())
        return true;
    return HM_IsPageInPrintRangeText(CHmString(ui.EdPrintRange->text()), page);
}

void CHmPrintDlg::BtnOKClick()
{
    CHmAppCore* core = HM_GetCore();
    SavePrintConfig(core->m_pProject);
    if (m_pPrinter)
        g_aSelPrinter = QPrinterInfo(*m_pPrinter);
    bool pdf = false;
    if (m_pUi->ChkPdf->isChecked())
    {
        CHmString name = core->m_sProjectPath.ExtractFileTitleWithoutExt();
        if (name.IsEmpty())
            name = HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eMainMenu], 1, "Project");
        const CHmString file =
            CHmFileDialog::getSaveFileName(this, windowTitle() + " - PDF", name + ".pdf", "PDF (*.pdf)");
        if (file.IsEmpty())
            return;
        m_sPdfFile = file;
        pdf = true;
    }
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::ePrintDlg];
    auto refuse = [&](const CHmString& message)
    {
        g_pAppHelper->MsgBox(message, CHmString(windowTitle()), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
    };
    // Without a printer the toolkit has nowhere to send the pages; the PDF
    // file needs none.
    if (!pdf && (!m_pPrinter || m_pPrinter->printerName().isEmpty() || QPrinterInfo::availablePrinters().isEmpty()))
    {
        refuse(loc->LocalizeDlgString(section, 41, "No printer is installed. Turn on PDF to print into a file."));
        return;
    }
    if (!DoPrint())
    {
        // The output could not be opened or written: say so and let the user
        // choose another printer or file.
        CHmString message =
            pdf ? loc->LocalizeDlgString(section, 42, "The PDF file could not be written:") + "\n" +
                      CHmString(m_sPdfFile)
                : loc->LocalizeDlgString(section, 43, "The printout could not be sent to the printer:") + "\n" +
                      CHmString(m_pPrinter->printerName());
        const CHmString reason = pdf ? CHmReplacingFile::NotWrittenReason(CHmString(m_sPdfFile)) : CHmString();
        if (!reason.IsEmpty())
            message += CHmString("\n\n") + reason;
        refuse(message);
        return;
    }
    if (pdf)
        g_pAppHelper->SystemExecute(CHmString(m_sPdfFile));
    accept();
}

namespace
{
// Whether the file ends with a PDF's end-of-file mark (a trailer may be
// followed by a line break or two).
bool IsCompletePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 64));
    return file.readAll().contains("%%EOF");
}
} // namespace

bool CHmPrintDlg::DoPrint()
{
    QPrinter* printer = GetPrinter();
    if (!printer)
        return false;
    const bool pdf = printer->outputFormat() == QPrinter::PdfFormat && !m_sPdfFile.isEmpty();
    // The PDF goes into a fresh file that takes the old one's place only
    // when complete (a planted name beside it is never written through).
    std::unique_ptr<CHmSaveFile> out;
    if (pdf)
    {
        out = std::make_unique<CHmSaveFile>(m_sPdfFile);
        if (!out->IsOpen())
            return false;
        printer->setOutputFileName(out->TempPath());
    }
    // What a PDF reader shows in its title bar and file list, and what a
    // print queue names the job.
    QString title = m_pUi->EdTitle->text().trimmed();
    if (title.isEmpty())
        title = HM_GetCore()->m_sProjectPath.ExtractFileTitleWithoutExt();
    printer->setDocName(title);
    printer->setCreator("Vellomar " HM_VERSION_FULL);
    QPainter painter;
    if (!painter.begin(printer))
    {
        if (pdf)
            printer->setOutputFileName(m_sPdfFile);
        return false;
    }
    CHmAppCore* core = HM_GetCore();
    const bool quality = HM_GetOptions()->bAntiAliasing;
    const bool grey = !m_Calc.m_Settings.m_bColor;
    const int pages = std::max(1, m_Calc.m_nPagesX) * std::max(1, m_Calc.m_nPagesY);
    bool drawn = false, written = true;
    for (int k = 0; k < pages && written; ++k)
    {
        if (!IsPageInPrintRange(k + 1))
            continue;
        if (drawn)
            written = printer->newPage();
        if (!written)
            break;
        auto* dc = new CHmQtDC(&painter, quality, grey);
        core->PrintProjectPage(dc, k, &m_Calc, -1);
        delete static_cast<CHmDC*>(dc);
        drawn = true;
    }
    written = painter.end() && written;
    if (!pdf)
        return written;
    // The printer's engine does not report a write that failed (a full
    // disk): a PDF that does not end with its trailer is cut.
    written = written && IsCompletePdf(out->TempPath());
    printer->setOutputFileName(m_sPdfFile);
    return out->Commit(!written);
}
