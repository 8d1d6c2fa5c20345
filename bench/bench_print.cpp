// Printing the 10,000-object plan to a PDF of four pages (two across, two
// down, A4 across) through the print dialog's page loop, beside its
// baseline measured in the same run: four blank pages written to a PDF by
// the same kind of printer.

#include <benchmark/benchmark.h>

#include "BenchPlanProject.h"
#include "QtDrawingBenchMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

#include "foundation/Options.h"
#include "platform/DrawingQt.h"
#include "print/PrintDlg.h"
#include "print/PrintDlgForm.h"

namespace
{
void BM_FourBlankPdfPagesBaseline(benchmark::State& state)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(folder.filePath("blank.pdf"));
    for (auto _ : state)
    {
        QPainter painter(&printer);
        for (int page = 1; page < 4; ++page)
            printer.newPage();
        painter.end();
    }
}

void BM_PrintPlanToFourPdfPages(benchmark::State& state)
{
    HM_BenchPlanProject();
    CHmOptions* options = HM_GetOptions();
    options->bPrintToPDF = true;
    options->nPrintPaperSize = QPageSize::A4;
    QTemporaryDir folder;
    CHmPrintDlg dialog(nullptr);
    Ui_CHmPrintDlg& ui = *dialog.Form();
    ui.CbOrientation->setCurrentIndex(1);
    ui.ChkMultiPage->click();
    ui.RbScale->click();
    // Two thirds of the largest scale that fits one page spreads the plan
    // over two pages each way.
    ui.EdPrintInScale->setText(QString::number(dialog.Calculator().m_dScaleRatio / 1.5, 'f', 0));
    const CHmPrintSizeCalculator& calc = dialog.Calculator();
    if (calc.m_nPagesX != 2 || calc.m_nPagesY != 2)
    {
        state.SkipWithError("the layout is not two pages by two");
        return;
    }
    dialog.SetPdfFileName(folder.filePath("plan.pdf"));
    for (auto _ : state)
        if (!dialog.DoPrint())
        {
            state.SkipWithError("the PDF could not be written");
            return;
        }
    state.SetItemsProcessed(state.iterations() * kHmBenchPlanObjects);
}
} // namespace

BENCHMARK(BM_FourBlankPdfPagesBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrintPlanToFourPdfPages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

VELLOMAR_QT_APP_BENCHMARK_MAIN(QApplication)
