#pragma once

// Shared by the print dialog's tests: a fresh core with the sample project
// open, printing to PDF on A4 unless a test says otherwise, and the PDF
// tools of poppler-utils for looking at what was written.

#include "app/AppTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include <memory>

#include "foundation/Options.h"
#include "platform/DrawingQt.h"
#include "print/PrintDlg.h"
#include "print/PrintDlgForm.h"

class PrintDlgTest : public AppCoreTest
{
protected:
    PrintDlgTest()
    {
        CHmQtDC::InstallPlatformServices();
        CHmOptions* options = HM_GetOptions();
        options->bAppUseCustomOpenSaveDlg = true;
        options->bPrintToPDF = true;
        options->nPrintPaperSize = QPageSize::A4;
        options->nPaperOrientation = 0;
        options->nPageBorder = 150;
        g_aSelPrinter = QPrinterInfo();
    }
    ~PrintDlgTest() override
    {
        g_aSelPrinter = QPrinterInfo();
    }

    static CHmString SamplePath() { return CHmString(VELLOMAR_TEST_DATA) + "/../../resources/samples/Sample.vep"; }
    void OpenSample() { ASSERT_TRUE(m_pCore->OpenMainProject(SamplePath(), true)); }

    // A dialog on the open project, shown as the user would see it.
    std::unique_ptr<CHmPrintDlg> MakeDialog()
    {
        auto dialog = std::make_unique<CHmPrintDlg>(nullptr);
        dialog->show();
        return dialog;
    }
    // The sample at 1:25 on A4 across: two pages across and two down.
    std::unique_ptr<CHmPrintDlg> MakeFourPageDialog()
    {
        EXPECT_TRUE(m_pCore->OpenMainProject(SamplePath(), true));
        auto dialog = MakeDialog();
        dialog->Form()->CbOrientation->setCurrentIndex(1);
        SetScale(*dialog, "25", true);
        EXPECT_EQ(dialog->Calculator().m_nPagesX, 2);
        EXPECT_EQ(dialog->Calculator().m_nPagesY, 2);
        return dialog;
    }
    // Multi-page printing at a fixed scale, as a user sets it.
    static void SetScale(CHmPrintDlg& dialog, const char* scale, bool multiPage)
    {
        Ui_CHmPrintDlg& ui = *dialog.Form();
        if (ui.ChkMultiPage->isChecked() != multiPage)
            ui.ChkMultiPage->click();
        ui.RbScale->click();
        ui.EdPrintInScale->setText(scale);
    }

    static QString Tool(const char* name) { return QStandardPaths::findExecutable(name); }
    // The pages of a PDF as pictures at the resolution, by pdftoppm; empty
    // when the tool failed.
    static std::vector<QImage> Rasterise(const QString& pdf, int dpi, const QString& prefix)
    {
        QProcess tool;
        tool.start(Tool("pdftoppm"), {"-r", QString::number(dpi), "-png", pdf, prefix});
        std::vector<QImage> pages;
        if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        {
            ADD_FAILURE() << "pdftoppm on " << pdf.toStdString() << " failed (" << tool.exitCode() << "): "
                          << tool.readAllStandardError().toStdString() << tool.errorString().toStdString();
            return pages;
        }
        const QFileInfo base(prefix);
        const QStringList files =
            QDir(base.absolutePath()).entryList({base.fileName() + "-*.png"}, QDir::Files, QDir::Name);
        for (const QString& file : files)
            pages.push_back(QImage(base.absolutePath() + "/" + file));
        return pages;
    }
    static void KeepArtefact(const QImage& picture, const char* name)
    {
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(picture.save(QString(VELLOMAR_ARTEFACTS) + "/" + name));
    }
};
