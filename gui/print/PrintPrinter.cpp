// The printer side of the print dialog: the one printer it prints through,
// the switch between a printer and a PDF file, the paper list for PDF
// output, the orientation, the toolkit's printer setup, the page geometry
// handed to the calculator and the recompute every change ends in.

#include "print/PrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>
#include <iterator>

#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/UserNumbers.h"
#include "print/PrintDlgForm.h"

namespace
{
// In the order of the paper list's names.
constexpr QPageSize::PageSizeId kPaperIds[] = {
    QPageSize::A4,     QPageSize::A3,     QPageSize::A2,     QPageSize::A1,      QPageSize::A0,
    QPageSize::Letter, QPageSize::Legal,  QPageSize::Executive, QPageSize::Tabloid, QPageSize::AnsiC,
    QPageSize::AnsiD,  QPageSize::AnsiE,  QPageSize::JisB5,  QPageSize::JisB4,   QPageSize::JisB3,
    QPageSize::JisB2,  QPageSize::JisB1,  QPageSize::JisB0,  QPageSize::B5,      QPageSize::B4,
    QPageSize::B3,     QPageSize::B2,     QPageSize::B1,     QPageSize::B0};

// A text line of the given point size, in dots of the given resolution,
// rounded up so that no line is cut.
int LineHeightDots(double points, int dpi)
{
    // 10 points at 600 dpi come to 83.33 dots and give 84, while 12 points come to exactly 100.
    // The small subtraction keeps a rounding error just above such a whole number from adding a
    // dot. A resolution of 0 gives a height of 0.
    return static_cast<int>(std::ceil(points * dpi / 72.0 - 1e-9));
}
} // namespace

int CHmPrintDlg::PaperSizeIdAt(int index)
{
    // A combo box with nothing selected reports -1, so that case ends up as A4 too and the table
    // is never read outside its bounds.
    if (index < 0 || index >= PaperSizeCount())
        return QPageSize::A4;
    return kPaperIds[index];
}

int CHmPrintDlg::PaperSizeCount()
{
    return static_cast<int>(std::size(kPaperIds));
}

void CHmPrintDlg::CreatePrinter()
{
    Ui_CHmPrintDlg& ui = *m_pUi;
    // A null selection means that no printer was picked, so the system's default one is used.
    const QPrinterInfo info = g_aSelPrinter.isNull() ? QPrinterInfo::defaultPrinter() : g_aSelPrinter;
    m_pPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    CHmOptions* options = HM_GetOptions();
    if (options->bPrintToPDF)
    {
        // The box has to be ticked before GetPrinter() is called, because GetPrinter() reads it to
        // choose between PDF and native output.
        ui.ChkPdf->setChecked(true);
        GetPrinter();
        // The id comes from the settings file: one the toolkit does not know
        // would give a page of no size.
        int id = options->nPrintPaperSize;
        if (id < 0 || id > QPageSize::LastPageSize || id == QPageSize::Custom)
            id = QPageSize::A4;
        m_pPrinter->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    }
    // This applies to paper and PDF alike and must precede the two reads below: the paper
    // rectangle swaps its width and height with the orientation.
    m_pPrinter->setPageOrientation(m_Calc.m_Settings.m_nOrientation != 0 ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    ReadPaperSizeFromPrinter();
    ReadInfoFromPrinter();
}

// Brings the one printer in line with the PDF box on every call, so a caller gets an object whose
// output format matches what the dialog shows. The dialog keeps ownership. The result is null
// until CreatePrinter() has run.
QPrinter* CHmPrintDlg::GetPrinter()
{
    if (!m_pPrinter)
        return nullptr;
    if (m_pUi->ChkPdf->isChecked())
    {
        m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
        m_pPrinter->setOutputFileName(m_sPdfFile);
    }
    else
    {
        m_pPrinter->setOutputFormat(QPrinter::NativeFormat);
        // An empty file name turns printing to a file off, so the name set for PDF output does not
        // stay in force for the real printer.
        m_pPrinter->setOutputFileName(QString());
    }
    return m_pPrinter.get();
}

int CHmPrintDlg::GetQPapeSizeFromCombo() const
{
    return PaperSizeIdAt(m_pUi->CbPaperSize->currentIndex());
}

void CHmPrintDlg::ReadPaperSizeFromPrinter()
{
    if (!m_pPrinter)
        return;
    const QPageSize::PageSizeId id = m_pPrinter->pageLayout().pageSize().id();
    // A page size that is not in the table selects entry 0, which is A4.
    int index = 0;
    for (int i = 0; i < PaperSizeCount(); ++i)
        if (kPaperIds[i] == id)
            index = i;
    m_pUi->CbPaperSize->setCurrentIndex(index);
}

// Copies the printer's current page into the calculator, in device dots. It has to run again after
// each change of printer, paper or orientation, since the calculator keeps its own copy of these
// numbers.
void CHmPrintDlg::ReadInfoFromPrinter()
{
    if (!m_pPrinter)
        return;
    const QRectF paper = m_pPrinter->paperRect(QPrinter::DevicePixel);
    const QRectF page = m_pPrinter->pageRect(QPrinter::DevicePixel);
    const QRectF pageInches = m_pPrinter->pageRect(QPrinter::Inch);
    m_Calc.m_dPageWidth = paper.width();
    m_Calc.m_dPageHeight = paper.height();
    // The margins are differences between the edges of the sheet and of the printable page, in the
    // order left, top, right, bottom. With paper from 0 to 5000 and a page from 100 to 4850, the
    // left margin is 100 and the right one 150.
    m_Calc.m_HardwareMargins = CHmDRect(page.x() - paper.x(), page.y() - paper.y(),
                                        (paper.x() + paper.width()) - (page.x() + page.width()),
                                        (paper.y() + paper.height()) - (page.y() + page.height()));
    // Dots divided by inches give the resolution, rounded to the nearest whole number: 4800 dots
    // over 8 inches are 600 dpi. A page without width gives 0 instead of a division by zero. The
    // horizontal value serves both axes.
    const int dpi = pageInches.width() > 0 ? static_cast<int>(page.width() / pageInches.width() + 0.5) : 0;
    m_Calc.m_nResX = m_Calc.m_nResY = dpi;
    m_Calc.SetProjectArea();
}

void CHmPrintDlg::CbOrientationChange()
{
    if (m_bBusy)
        return;
    const bool landscape = m_pUi->CbOrientation->currentIndex() != 0;
    // The choice is stored in the options even when there is no printer to apply it to.
    HM_GetOptions()->nPaperOrientation = landscape ? 1 : 0;
    if (m_pPrinter)
    {
        m_pPrinter->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        ReadInfoFromPrinter();
    }
    FillPrinterProps();
}

void CHmPrintDlg::CbPaperSizeChange()
{
    if (m_bBusy)
        return;
    if (QPrinter* printer = GetPrinter())
    {
        // The size goes to the printer first and the geometry is then read back from it, so the
        // calculator works with what the printer reports and not with the list entry.
        printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(GetQPapeSizeFromCombo())));
        ReadInfoFromPrinter();
    }
    FillPrinterProps();
}

void CHmPrintDlg::ChkPDFClicked()
{
    if (m_bBusy)
        return;
    if (QPrinter* printer = GetPrinter())
    {
        // After the switch the printer's own state leads: paper list, geometry and orientation are
        // all taken from it.
        ReadPaperSizeFromPrinter();
        ReadInfoFromPrinter();
        const bool landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
        m_Calc.m_Settings.m_nOrientation = landscape ? 1 : 0;
        m_pUi->CbOrientation->setCurrentIndex(landscape ? 1 : 0);
    }
    FillPrinterProps();
}

void CHmPrintDlg::BtnSetupClick()
{
    if (m_pUi->ChkPdf->isChecked())
        return;
    QPrinter* printer = GetPrinter();
    if (!printer)
        return;
    QPrintDialog dialog(printer, this);
    // The empty set switches off the setup dialog's optional controls, such as printing to a file
    // or choosing a page range.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
    m_Calc.m_Settings.m_nOrientation = landscape ? 1 : 0;
    ReadInfoFromPrinter();
    m_pUi->CbOrientation->setCurrentIndex(landscape ? 1 : 0);
    FillPrinterProps();
}

// The common end of the change handlers. It updates the printer controls, gathers the settings
// into the calculator, recomputes and redraws the preview. It does nothing while m_bBusy is set.
void CHmPrintDlg::FillPrinterProps()
{
    if (m_bBusy)
        return;
    Ui_CHmPrintDlg& ui = *m_pUi;
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::ePrintDlg];
    const bool pdf = ui.ChkPdf->isChecked();
    const QString name = pdf ? QString("PDF") : (m_pPrinter ? m_pPrinter->printerName() : QString());
    ui.LbPrinterName->setText(QString(loc->LocalizeDlgString(section, 3, "Name:")) + " " + name);
    ui.BtnSetup->setEnabled(!pdf);
    ui.LbPaperSize->setVisible(pdf);
    ui.CbPaperSize->setVisible(pdf);

    SavePrintConfig(nullptr);
    CHmPrintConfig& cfg = m_Calc.m_Settings;
    const CHmDRect& area = cfg.m_PrintArea;
    // A print area counts only if it is ticked and has both width and height; one whose left and
    // right are both 10 is ignored.
    cfg.m_bPrintArea = ui.ChkPrintArea->isChecked() && area.right > area.left && area.bottom > area.top;
    m_Calc.SetProjectArea();

    CHmOptions* options = HM_GetOptions();
    bool number = false;
    double border = DblRead(CHmString(ui.EdPageBorder->text()), 0.0, &number);
    // Text that is not a number falls back to the stored border. The option holds hundredths, so
    // 1.25 is kept as 125.
    if (!number)
        border = options->nPageBorder / 100.0;
    cfg.m_dPageBorder = border;
    options->nPageBorder = static_cast<int>(border * 100.0);

    m_Calc.m_bCustomLayout = ui.ChkHeader->isChecked();
    if (m_Calc.m_bCustomLayout)
        CHmPrintSizeCalculator::GetPageContentsBorderRect(m_sLayoutFile, m_Calc.m_LayoutMargins, m_Calc.m_LayoutArea);

    m_Calc.m_TitleFont.m_dSize = m_TitleFont.m_dSize;
    m_Calc.m_NotesFont.m_dSize = m_NotesFont.m_dSize;
    // The line heights depend on the resolution that ReadInfoFromPrinter() stored, so they are
    // worked out anew here after each change.
    m_Calc.m_nTitleLineHeight = LineHeightDots(m_TitleFont.m_dSize, m_Calc.m_nResY);
    m_Calc.m_nNotesLineHeight = LineHeightDots(m_NotesFont.m_dSize, m_Calc.m_nResY);

    // Margins, border, layout and line heights must all be set by now. The label below shows the
    // scale ratio as it stands after this call.
    m_Calc.Calculate(false);
    ui.LbMaxScale->setText("(" + loc->LocalizeDlgString(section, 19, "max") + " 1 : " +
                           HM_DblFormat(DblRound2x(m_Calc.m_dScaleRatio), eHmDblPlain) + ")");
    ShowPreview();
}
