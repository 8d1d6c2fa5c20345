// Printing to PDF: the file must have exactly the pages of the layout that
// lie in the range, with the plan at the scale asked for (a plan printed at
// the wrong scale is worse than none: people measure on it), and an output
// that cannot be opened must be reported with the dialog kept open, never
// claimed as printed nor handed to the desktop.

#include "print/PrintTestSupport.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTransform>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "mainwindow/MainWindowTestSupport.h"
#include "support/FullDiskScope.h"
#include "foundation/Version.h"
#include "support/ShippedLanguage.h"

namespace
{
class PrintPagesTest : public PrintDlgTest
{
protected:
    // OK with the save dialog answered by the path (and its question whether
    // to replace the file answered yes); the dialog's result after.
    int PrintTo(CHmPrintDlg& dialog, const QString& path, bool replacing = false)
    {
        CHmModalAnswers answers;
        answers.File(path);
        if (replacing)
            answers.ReplaceYes();
        answers.Arm();
        dialog.Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(answers.Pending(), 0u);
        return dialog.result();
    }
    static bool IsWallGrey(QRgb c)
    {
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        return std::abs(r - g) < 10 && std::abs(g - b) < 10 && r >= 48 && r <= 150;
    }
    // First and last row holding a run of wall grey at least `run` pixels long.
    static std::pair<int, int> WallRows(const QImage& page, int run)
    {
        int first = -1, last = -1;
        for (int y = 0; y < page.height(); ++y)
        {
            int length = 0, best = 0;
            for (int x = 0; x < page.width(); ++x)
            {
                length = IsWallGrey(page.pixel(x, y)) ? length + 1 : 0;
                best = std::max(best, length);
            }
            if (best >= run)
            {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        return {first, last};
    }

    // First and last column holding a run of wall grey at least `run`
    // pixels long: the walls' outer extent from left to right.
    static std::pair<int, int> WallColumns(const QImage& page, int run)
    {
        return WallRows(page.transformed(QTransform().rotate(90)), run);
    }
    // The walls' outer extent on the plan, in plan units.
    CHmDRect WallsExtent()
    {
        CHmRoomWalls& walls = m_pCore->m_pProject->GetFloor()->m_Walls;
        CHmDRect extent(1e9, 1e9, -1e9, -1e9);
        for (int i = 0; i < walls.GetWallCount(); ++i)
            for (const double t : {0.0, 1.0})
                for (const bool sideA : {true, false})
                {
                    const CHmDPoint p = walls.SafeGetWall(i)->GetPointOnWallBaseRect(t, sideA);
                    extent.left = std::min(extent.left, p.x);
                    extent.top = std::min(extent.top, p.y);
                    extent.right = std::max(extent.right, p.x);
                    extent.bottom = std::max(extent.bottom, p.y);
                }
        return extent;
    }
    // The text poppler reads from the PDF's pages.
    static QString PdfText(const QString& pdf)
    {
        QProcess tool;
        tool.start(Tool("pdftotext"), {"-layout", pdf, "-"});
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    static bool WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir m_Out;
};
} // namespace

TEST_F(PrintPagesTest, TheSampleAtOneToFiftyOnA4HasTheLayoutsPagesWithTheWallsAtScale)
{
    if (Tool("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    OpenSample();
    auto dialog = MakeDialog();
    SetScale(*dialog, "50", true);
    const CHmPrintSizeCalculator& calc = dialog->Calculator();
    // 1040 cm of plan with its margins is 208 mm at 1:50: two A4 pages across.
    ASSERT_EQ(calc.m_nPagesX, 2);
    ASSERT_EQ(calc.m_nPagesY, 1);

    const QString pdf = m_Out.filePath("sample.pdf");
    EXPECT_EQ(PrintTo(*dialog, pdf), QDialog::Accepted);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf + ".part"));
    ASSERT_EQ(m_Host.ExecutedTargets().size(), 1u);
    EXPECT_EQ(QString(m_Host.ExecutedTargets()[0]), pdf);

    constexpr int kDpi = 300;
    const std::vector<QImage> pages = Rasterise(pdf, kDpi, m_Out.filePath("page"));
    ASSERT_EQ(pages.size(), 2u);
    KeepArtefact(pages[0], "print-sample-1to50-a4-page1.png");
    EXPECT_NEAR(pages[0].width() * 25.4 / kDpi, 210.0, 0.5);
    EXPECT_NEAR(pages[0].height() * 25.4 / kDpi, 297.0, 0.5);

    // The walls' outer extent from top to bottom, on the paper against the
    // plan; only the rows of the walls across give runs of 5 mm of grey.
    const double expectedMm = WallsExtent().Height() * 10.0 / 50.0;
    const auto [first, last] = WallRows(pages[0], kDpi * 5 / 25);
    ASSERT_GE(first, 0);
    const double measuredMm = (last - first + 1) * 25.4 / kDpi;
    EXPECT_NEAR(measuredMm, expectedMm, 1.0) << "walls from row " << first << " to " << last;
}

// A PDF reader names the file by its Title and says what made it by its
// Creator: the project's file name (or the title typed for the print), and
// the program with its version.
TEST_F(PrintPagesTest, ThePdfCarriesTheProjectAsItsTitleAndTheProgramWithItsVersionAsItsCreator)
{
    if (Tool("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    OpenSample();
    const CHmString saved(m_Out.filePath("Wohnung Müller.vep"));
    ASSERT_TRUE(m_pCore->SaveMainProjectToFile(saved));
    ASSERT_TRUE(m_pCore->OpenMainProject(saved, true));
    struct
    {
        const char* typed; // nullptr: the dialog's own title
        const char* title;
    } cases[] = {{nullptr, "Wohnung Müller"}, {"Küche & Bad <1>", "Küche & Bad <1>"}};
    int n = 0;
    for (const auto& c : cases)
    {
        auto dialog = MakeDialog();
        if (c.typed)
            dialog->Form()->EdTitle->setText(QString::fromUtf8(c.typed));
        const QString pdf = m_Out.filePath(QString("titled%1.pdf").arg(n++));
        ASSERT_EQ(PrintTo(*dialog, pdf), QDialog::Accepted);
        QProcess info;
        info.start(Tool("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString said = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(said.contains(QRegularExpression("^Title: +" + QRegularExpression::escape(QString::fromUtf8(c.title)) +
                                                     "$", QRegularExpression::MultilineOption)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QRegularExpression("^Creator: +Vellomar " HM_VERSION_FULL "$",
                                                     QRegularExpression::MultilineOption)))
            << said.toStdString();
    }
}

// People measure on a print: whatever scale the page's label states, the
// walls on the paper must be at that scale, whether the scale asked for
// fits the page or gives way to the largest that does.
TEST_F(PrintPagesTest, AtEachScaleTheLabelStatesTheScaleTheWallsAreDrawnAt)
{
    if (Tool("pdftoppm").isEmpty() || Tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are not installed";
    OpenSample();
    const double wallsCm = WallsExtent().Width();
    // 800 cm inside, the outer walls' thickness on either side.
    ASSERT_NEAR(wallsCm, 840.0, 1.0);
    struct
    {
        const char* scale; // nullptr: the largest that fits
        bool landscape;
        bool fits;
    } cases[] = {{"20", true, false},  {"50", true, true},  {"100", true, true}, {"200", true, true},
                 {"50", false, false}, {"100", false, true}, {nullptr, false, true}};
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.scale ? c.scale : "largest") + (c.landscape ? " across" : " upright"));
        auto dialog = MakeDialog();
        Ui_CHmPrintDlg& ui = *dialog->Form();
        ui.CbOrientation->setCurrentIndex(c.landscape ? 1 : 0);
        if (ui.ChkMultiPage->isChecked())
            ui.ChkMultiPage->click();
        if (!ui.ChkScale->isChecked())
            ui.ChkScale->click();
        ASSERT_TRUE(ui.ChkScaleTextScale->isChecked());
        if (c.scale)
            SetScale(*dialog, c.scale, false);
        else
            ui.RbMaximize->click();
        // What the dialog says the page will state.
        const QString promised = ui.ChkScaleTextScale->text();
        EXPECT_EQ(promised.endsWith(QString("1 : ") + c.scale), c.scale && c.fits) << promised.toStdString();

        const QString pdf = m_Out.filePath(QString("scale%1.pdf").arg(n));
        ASSERT_EQ(PrintTo(*dialog, pdf), QDialog::Accepted);
        const QRegularExpressionMatch label =
            QRegularExpression("1 : ([0-9]+(?:[.,][0-9]+)?)").match(PdfText(pdf));
        ASSERT_TRUE(label.hasMatch()) << PdfText(pdf).toStdString();
        const double stated = label.captured(1).replace(',', '.').toDouble();
        EXPECT_TRUE(promised.endsWith("1 : " + label.captured(1))) << promised.toStdString();
        if (c.scale && c.fits)
            EXPECT_EQ(label.captured(1), c.scale);
        if (c.scale && !c.fits)
            EXPECT_GT(stated, QString(c.scale).toDouble());

        constexpr int kDpi = 200;
        const std::vector<QImage> pages = Rasterise(pdf, kDpi, m_Out.filePath(QString("scale%1").arg(n++)));
        ASSERT_EQ(pages.size(), 1u);
        const auto [first, last] = WallColumns(pages[0], kDpi * 3 / 25);
        ASSERT_GE(first, 0);
        const double measuredMm = (last - first + 1) * 25.4 / kDpi;
        EXPECT_NEAR(measuredMm, wallsCm * 10.0 / stated, 1.0)
            << "walls from column " << first << " to " << last << " under the label 1 : " << stated;
        if (c.scale && std::string(c.scale) == "50" && c.fits)
        {
            KeepArtefact(pages[0], "print-sample-1to50-one-page.png");
            EXPECT_NEAR(measuredMm, 168.0, 1.0);
        }
    }
}

TEST_F(PrintPagesTest, ATwoByTwoLayoutWithTheRangeTwoThreeWritesExactlyTwoPages)
{
    if (Tool("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    auto dialog = MakeFourPageDialog();
    ASSERT_EQ(dialog->Calculator().m_nPagesX * dialog->Calculator().m_nPagesY, 4);
    dialog->Form()->EdPrintRange->setText("2,3");
    EXPECT_TRUE(dialog->Form()->RbRangePages->isChecked());

    const QString pdf = m_Out.filePath("range.pdf");
    EXPECT_EQ(PrintTo(*dialog, pdf), QDialog::Accepted);
    EXPECT_EQ(Rasterise(pdf, 20, m_Out.filePath("range")).size(), 2u);
}

TEST_F(PrintPagesTest, APdfThatCannotBeOpenedIsReportedAndTheDialogStaysOpen)
{
    OpenSample();
    // A folder that is a file: no user, root neither, can create a file in it.
    const QString notAFolder = m_Out.filePath("plain-file");
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto dialog = MakeDialog();
    EXPECT_NE(PrintTo(*dialog, notAFolder + "/plan.pdf"), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.MsgBoxes()[0].flags & HM_MB_ICONERROR);
    EXPECT_TRUE(m_Host.MsgBoxes()[0].message.Find("plan.pdf") >= 0);
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
}

// What failed is said in the chosen language: no printer to print on, or
// the PDF file that could not be written, by its path.
TEST_F(PrintPagesTest, WithoutAPrinterOrWithAPdfThatCannotBeWrittenOkSaysWhatFailedInTheChosenLanguage)
{
    OpenSample();
    const QString notAFolder = m_Out.filePath("plain-file");
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const bool printers = !QPrinterInfo::availablePrinters().isEmpty();
    struct
    {
        int language;
        const char* noPrinter;
        const char* pdfFailed;
    } cases[] = {{1033, "No printer is installed. Turn on PDF to print into a file.",
                  "The PDF file could not be written:\n"},
                 {1031, "Es ist kein Drucker installiert. Schalten Sie PDF ein, um in eine Datei zu drucken.",
                  "Die PDF-Datei konnte nicht geschrieben werden:\n"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("language " + std::to_string(c.language));
        CHmShippedLanguage language(c.language);
        ASSERT_TRUE(language.Selected());
        if (!printers)
        {
            HM_GetOptions()->bPrintToPDF = false;
            auto dialog = MakeDialog();
            ASSERT_FALSE(dialog->Form()->ChkPdf->isChecked());
            const size_t before = m_Host.MsgBoxes().size();
            dialog->Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            ASSERT_EQ(m_Host.MsgBoxes().size(), before + 1);
            EXPECT_EQ(m_Host.MsgBoxes().back().message.str(), c.noPrinter);
            EXPECT_TRUE(m_Host.MsgBoxes().back().flags & HM_MB_ICONERROR);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_NE(dialog->result(), QDialog::Accepted);
        }
        HM_GetOptions()->bPrintToPDF = true;
        auto dialog = MakeDialog();
        const size_t before = m_Host.MsgBoxes().size();
        EXPECT_NE(PrintTo(*dialog, notAFolder + "/plan.pdf"), QDialog::Accepted);
        ASSERT_EQ(m_Host.MsgBoxes().size(), before + 1);
        EXPECT_EQ(m_Host.MsgBoxes().back().message.str(), c.pdfFailed + (notAFolder + "/plan.pdf").toStdString());
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
    if (printers)
        GTEST_SKIP() << "this machine has a printer: only the PDF failure was tried";
}

TEST_F(PrintPagesTest, AFailedPrintInAReadOnlyFolderLeavesTheExistingFileAsItWas)
{
    OpenSample();
    const QString folder = m_Out.filePath("read-only");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + "/plan.pdf";
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's file");
    }
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    QFile probe(folder + "/probe");
    const bool writable = probe.open(QIODevice::WriteOnly);
    if (writable)
    {
        probe.remove();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    auto dialog = MakeDialog();
    EXPECT_NE(PrintTo(*dialog, pdf, true), QDialog::Accepted);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the user's file"));
}

TEST_F(PrintPagesTest, CancellingThePdfFileChoiceKeepsTheDialogOpenWithItsSettingsStored)
{
    OpenSample();
    auto dialog = MakeDialog();
    SetScale(*dialog, "75", false);
    EXPECT_NE(PrintTo(*dialog, QString()), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    CHmPrintConfig stored;
    stored.LoadFromString(m_pCore->m_pProject->m_sPrintSetup);
    EXPECT_DOUBLE_EQ(stored.m_dScale, 75.0);
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
}

TEST(PrintRange, TheRangeTextSelectsThePagesItNames)
{
    struct
    {
        const char* text;
        std::vector<int> pages;  // of 1 to 14
    } const cases[] = {
        {"1,3,5-12", {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"-4", {1, 2, 3, 4}},
        {"7-", {7}},
        {"2-4-6", {2, 3, 4, 5, 6}},
        {"9-5", {5, 9}},
        {"05", {5}},
        {"3a4", {3, 4}},
        {"1 - 3", {1, 2, 3}},
        {"   ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"20-30", {}},
        {"99999999999999999999", {}},
        {"13-99999999999999999999", {13, 14}},
    };
    for (const auto& c : cases)
    {
        std::vector<int> selected;
        for (int page = 1; page <= 14; ++page)
            if (HM_IsPageInPrintRangeText(c.text, page))
                selected.push_back(page);
        EXPECT_EQ(selected, c.pages) << '"' << c.text << '"';
    }
}

TEST_F(PrintPagesTest, TheRangeCountsOnlyWhilePrintingOverMorePagesWithPagesChosen)
{
    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    ui.ChkMultiPage->click();
    ui.EdPrintRange->setText("3");
    EXPECT_TRUE(ui.RbRangePages->isChecked());
    EXPECT_FALSE(dialog->IsPageInPrintRange(1));
    EXPECT_TRUE(dialog->IsPageInPrintRange(3));
    ui.ChkMultiPage->click();
    ui.RbRangePages->setChecked(true);
    EXPECT_TRUE(dialog->IsPageInPrintRange(1));
}

// A PDF that cannot be written whole (a full disk) is reported and the old
// PDF stays as it was; the dialog stays open.
TEST_F(PrintPagesTest, APdfCutByAFullDiskIsReportedAndTheOldPdfStaysAsItWas)
{
    OpenSample();
    const QString pdf = m_Out.filePath("full.pdf");
    const QByteArray old("%PDF-1.4 the user's earlier printout\n%%EOF\n");
    ASSERT_TRUE(WriteBytes(pdf, old));
    auto dialog = MakeDialog();
    int result = QDialog::Accepted;
    {
        CHmFullDiskScope full(4096);
        result = PrintTo(*dialog, pdf, true);
    }
    EXPECT_NE(result, QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.MsgBoxes()[0].message.Find("full.pdf") >= 0);
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    EXPECT_EQ(QDir(m_Out.path()).entryList(QDir::Files), QStringList{"full.pdf"}) << "a temporary file was left";
}

// Names planted beside the PDF (links to another file of the user's where
// a printout would put its unfinished file) are never written through, and
// a PDF reached through a link replaces the file the link points to.
TEST_F(PrintPagesTest, LinksPlantedBesideThePdfAreNotWrittenThroughAndALinkedPdfStaysALink)
{
    OpenSample();
    const QString victim = m_Out.filePath("victim.txt");
    const QByteArray kept("another file of the user's\n");
    ASSERT_TRUE(WriteBytes(victim, kept));
    const QString folder = m_Out.filePath("prints");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString real = folder + "/real.pdf";
    const QString link = folder + "/plan.pdf";
    ASSERT_EQ(::symlink("real.pdf", QFile::encodeName(link).constData()), 0);
    for (const QString& planted : {link + ".part", real + ".part", real + ".~" + QString::number(getpid()) + ".tmp"})
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(planted).constData()), 0);
    auto dialog = MakeDialog();
    EXPECT_EQ(PrintTo(*dialog, link), QDialog::Accepted);
    QFile target(victim);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), kept);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile printed(real);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}
