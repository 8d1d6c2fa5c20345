// The print dialog: what it shows for a printer and its paper, the page
// geometry it gives the layout (a wrong resolution or line height moves or
// cuts every printed text), the settings it keeps in the project and the
// options, its preview with the pages out of range in grey, the hand-overs
// to the page-layout and print-area editors and back, and command 7 opening
// it from the main window.

#include "print/PrintTestSupport.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QTest>

#include <map>

#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"
#include "editors/PolygonEditor.h"
#include "editors/SpecialEditorInterface.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace
{
using PrintDialogTest = PrintDlgTest;
} // namespace

TEST_F(PrintDialogTest, APrinterWithAPaperNotInTheListShowsA4)
{
    auto dialog = MakeDialog();
    QPrinter* printer = dialog->GetPrinter();
    ASSERT_NE(printer, nullptr);
    // Moving the combo first means the A4 below comes from reading the printer, not from the
    // selection the dialog opened with.
    dialog->Form()->CbPaperSize->setCurrentIndex(1);
    printer->setPageSize(QPageSize(QPageSize::A5));
    dialog->ReadPaperSizeFromPrinter();
    EXPECT_EQ(dialog->Form()->CbPaperSize->currentText(), "A4");
    EXPECT_EQ(dialog->GetQPapeSizeFromCombo(), QPageSize::A4);
    // The paper size follows from the entry's position, so this pins entry 23 to B0. Adding or
    // reordering entries before it changes what the index means.
    dialog->Form()->CbPaperSize->setCurrentIndex(23);
    EXPECT_EQ(dialog->GetQPapeSizeFromCombo(), QPageSize::B0);
}

TEST_F(PrintDialogTest, ThePageBorderIsStoredInHundredthsOfACentimetreTruncated)
{
    auto dialog = MakeDialog();
    const struct
    {
        const char* typed;
        // The cases share one dialog and run in order. 1.257 cm is 125.7 hundredths and is cut to
        // 125; "abc" is no number, so the 125 of the case before stays. "0" is a valid border and
        // must not be taken for a failed conversion.
        int stored;
    } cases[] = {{"1.5", 150}, {"1.257", 125}, {"abc", 125}, {"0", 0}};
    for (const auto& c : cases)
    {
        dialog->Form()->EdPageBorder->setText(c.typed);
        // The handler is called directly, and the option is read only after it. The test does not
        // claim that changing the text alone stores the border.
        dialog->ChkTitleClick();
        EXPECT_EQ(HM_GetOptions()->nPageBorder, c.stored) << c.typed;
    }
}

TEST_F(PrintDialogTest, LineHeightsAreThePointSizesInPrinterDotsRoundedUp)
{
    auto dialog = MakeDialog();
    // The order matters: the resolution is set on the printer, read into the dialog, and only then
    // are the sizes worked out. The calculator is held by reference, so the checks see the result
    // of both calls.
    dialog->GetPrinter()->setResolution(600);
    dialog->ReadInfoFromPrinter();
    dialog->FillPrinterProps();
    const CHmPrintSizeCalculator& calc = dialog->Calculator();
    EXPECT_EQ(calc.m_nResX, 600);
    EXPECT_EQ(calc.m_nResY, 600);
    // A point is 1/72 inch. 17 * 600 / 72 is 141.67 and becomes 142; 11 * 600 / 72 is 91.67 and
    // becomes 92. Cutting the fraction off would give 141 and 91.
    EXPECT_EQ(calc.m_nTitleLineHeight, 142);  // 17 pt
    EXPECT_EQ(calc.m_nNotesLineHeight, 92);   // 11 pt
    // A4 at 600 dpi, whatever margins the printer keeps.
    EXPECT_NEAR(calc.m_dPageWidth, 210 / 25.4 * 600, 4);
    // 297 mm at 600 dpi is about 7015.7 dots and 210 mm about 4960.6. The tolerance of 4 dots is
    // roughly 0.17 mm on paper.
    EXPECT_NEAR(calc.m_dPageHeight, 297 / 25.4 * 600, 4);
}

TEST_F(PrintDialogTest, SwitchingPdfShowsThePaperAndTakesAwayTheSetup)
{
    // Set before the dialog is made, because the dialog takes its starting state from the option.
    // The first click below therefore turns PDF on and the second turns it off.
    HM_GetOptions()->bPrintToPDF = false;
    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    ui.ChkPdf->click();
    EXPECT_TRUE(ui.CbPaperSize->isVisible());
    EXPECT_FALSE(ui.BtnSetup->isEnabled());
    EXPECT_TRUE(ui.LbPrinterName->text().endsWith(" PDF"));
    EXPECT_EQ(dialog->GetPrinter()->outputFormat(), QPrinter::PdfFormat);
    ui.ChkPdf->click();
    EXPECT_FALSE(ui.CbPaperSize->isVisible());
    EXPECT_TRUE(ui.BtnSetup->isEnabled());
    EXPECT_FALSE(HM_GetOptions()->bPrintToPDF);
}

TEST_F(PrintDialogTest, AProjectWithoutPrintSettingsKeepsItsAutomaticTextsOutOfTheProject)
{
    HM_GetOptions()->bExpAddText = true;
    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    EXPECT_EQ(ui.EdTitle->text(), "Room (untitled)");
    EXPECT_TRUE(ui.EdNote1->text().startsWith("Project dimensions: 500x300 "));
    // Closing is what writes the print settings to the project, even by reject(). The setup and
    // the fonts are stored, while a title and note that the dialog filled in by itself stay empty
    // there.
    dialog->reject();
    const CHmProject* project = m_pCore->m_pProject;
    EXPECT_TRUE(project->m_sPrintTitle.IsEmpty());
    EXPECT_TRUE(project->m_sPrintNote1.IsEmpty());
    EXPECT_FALSE(project->m_sPrintSetup.IsEmpty());
    EXPECT_EQ(project->m_sPrintTitleFont, dialog->TitleFont().SaveToString());
    EXPECT_FALSE(project->m_sPrintNotesFont.IsEmpty());
}

TEST_F(PrintDialogTest, ATypedTitleIsStoredAndShownTheNextTime)
{
    {
        // This dialog goes out of scope with the block, so the second one can get the title only
        // from the project.
        auto dialog = MakeDialog();
        dialog->Form()->EdTitle->setText("Ground floor");
        dialog->reject();
    }
    EXPECT_EQ(m_pCore->m_pProject->m_sPrintTitle, "Ground floor");
    auto again = MakeDialog();
    EXPECT_EQ(again->Form()->EdTitle->text(), "Ground floor");
}

TEST_F(PrintDialogTest, UncheckingTheScaleClearsItsTextsAndStoresTheOptionAtOnce)
{
    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    ui.ChkScale->click();
    // Checked while the dialog is still open: the option does not wait for the closing that stores
    // the project's texts.
    EXPECT_FALSE(HM_GetOptions()->bPrintScale);
    for (QCheckBox* box : {ui.ChkScaleTextGrid, ui.ChkScaleTextScale})
    {
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
    }
}

TEST_F(PrintDialogTest, PrintingOverMorePagesSetsCropMarksAndTakesAwayThePageLayout)
{
    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    ui.ChkMultiPage->click();
    EXPECT_TRUE(ui.ChkCropmarks->isChecked());
    EXPECT_TRUE(ui.ChkCropmarks->isEnabled());
    EXPECT_FALSE(ui.ChkHeader->isChecked());
    EXPECT_FALSE(ui.ChkHeader->isEnabled());
    // All pages stay chosen after the switch, yet the range field can already be typed in; putting
    // text there selects the page range by itself.
    EXPECT_TRUE(ui.RbRangeAll->isChecked());
    EXPECT_TRUE(ui.EdPrintRange->isEnabled());
    ui.ChkMultiPage->click();
    EXPECT_FALSE(ui.ChkCropmarks->isChecked());
    EXPECT_FALSE(ui.ChkCropmarks->isEnabled());
    // Only the enabled state comes back for certain: whether the header is checked again after the
    // second click is not tested.
    EXPECT_TRUE(ui.ChkHeader->isEnabled());
    EXPECT_FALSE(ui.EdPrintRange->isEnabled());
}

TEST_F(PrintDialogTest, AScaleThatDoesNotFitOnOnePageTurnsRedAndThePreviewFitsThePlan)
{
    OpenSample();
    auto dialog = MakeDialog();
    // The sample's walls are about 840 cm wide, which is 420 mm at 1:20 and more than even the
    // long side of A4 (297 mm). The false keeps the print to one page.
    SetScale(*dialog, "20", false);
    Ui_CHmPrintDlg& ui = *dialog->Form();
    EXPECT_TRUE(ui.EdPrintInScale->styleSheet().contains("#FFA0A0"));
    EXPECT_EQ(dialog->Calculator().m_nPagesX * dialog->Calculator().m_nPagesY, 1);
    ui.ChkMultiPage->click();
    // Chosen again after the switch so that the typed scale is in force when the pages are
    // counted. The same 20 is now accepted, because the plan may spread over several sheets.
    ui.RbScale->click();
    EXPECT_TRUE(ui.EdPrintInScale->styleSheet().isEmpty());
    const int pages = dialog->Calculator().m_nPagesX * dialog->Calculator().m_nPagesY;
    EXPECT_GT(pages, 1);
    // The title is compared with the calculator's own count, so the test does not depend on how
    // many sheets the margins lead to.
    EXPECT_TRUE(ui.BoxPreview->title().endsWith(QString(" - %1 pages").arg(pages)));
}

TEST_F(PrintDialogTest, ThePreviewOfFourPagesWithTheRangeTwoThreeShowsPagesOneAndFourGrey)
{
    auto dialog = MakeFourPageDialog();
    ASSERT_EQ(dialog->Calculator().m_nPagesX * dialog->Calculator().m_nPagesY, 4);
    dialog->Form()->EdPrintRange->setText("2-3");
    // The grab paints the label, and the grid is read after it, so the offsets belong to the
    // picture being examined.
    const QImage shot = dialog->Form()->ImgPreview->grab().toImage();
    KeepArtefact(shot, "print-preview-4-pages-range-2-3.png");
    const int* grid = dialog->PreviewGrid();
    // grid[0] and grid[1] are used as the left and top offset of the two by two cells. With a
    // width of 202 and an offset of 10, a cell is (202 - 2 - 20) / 2 = 90 pixels wide.
    const int c = (dialog->Form()->ImgPreview->width() - 2 - 2 * grid[0]) / 2;
    const int r = (dialog->Form()->ImgPreview->height() - 2 - 2 * grid[1]) / 2;
    ASSERT_GT(c, 20);
    ASSERT_GT(r, 20);
    // Cells are measured in the label's coordinates but the image has device pixels. At a ratio of
    // 2, the point (10, 10) is read from pixel (20, 20).
    const qreal ratio = shot.devicePixelRatio();
    // The colour most of a cell has: its paper, whatever the plan covers.
    auto paper = [&](int i, int j) {
        std::map<QRgb, int> counts;
        // One pixel is left out on each side to keep the lines between the cells out of the count.
        // Alpha is forced to opaque so that equal colours are not counted apart.
        for (int y = grid[1] + j * r + 1; y < grid[1] + (j + 1) * r - 1; ++y)
            for (int x = grid[0] + i * c + 1; x < grid[0] + (i + 1) * c - 1; ++x)
                ++counts[shot.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) | 0xFF000000u];
        return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first);
    };
    // Pages are numbered row by row: column 0 and 1 of the first row are pages 1 and 2, of the
    // second row 3 and 4. The range 2-3 thus leaves two opposite corners grey.
    EXPECT_EQ(paper(0, 0), QColor(200, 200, 200));
    EXPECT_EQ(paper(1, 0), QColor(255, 255, 255));
    EXPECT_EQ(paper(0, 1), QColor(255, 255, 255));
    EXPECT_EQ(paper(1, 1), QColor(200, 200, 200));
    KeepArtefact(dialog->grab().toImage(), "print-dialog.png");
}

TEST_F(PrintDialogTest, ThePreviewToolTipNamesThePageUnderThePointer)
{
    auto dialog = MakeFourPageDialog();
    QLabel* preview = dialog->Form()->ImgPreview;
    // The picture itself is not needed; painting the label comes before reading the grid that the
    // pointer positions are built from.
    preview->grab();
    const int* grid = dialog->PreviewGrid();
    const int c = (preview->width() - 2 * grid[0]) / 2, r = (preview->height() - 2 * grid[1]) / 2;
    // The middle of the second column in the first row. With an offset of 10 and cells 90 wide, x
    // is 10 + 90 + 45 = 145.
    dialog->ImgPreviewMouseMove(grid[0] + c + c / 2, grid[1] + r / 2);
    EXPECT_EQ(preview->toolTip(), "2");
    dialog->ImgPreviewMouseMove(grid[0] + c / 2, grid[1] + r + r / 2);
    EXPECT_EQ(preview->toolTip(), "3");
    // The tool tip still says "3" at this point, so finding it empty afterwards proves that the
    // move clears an old text and does not merely set none.
    SetScale(*dialog, "100", false);
    preview->grab();
    dialog->ImgPreviewMouseMove(preview->width() / 2, preview->height() / 2);
    EXPECT_TRUE(preview->toolTip().isEmpty());
}

TEST(PrintAreaHandOver, TheAreaPickedOnThePlanComesBackInTheReopenedPrintDialog)
{
    CHmWindowUnderTest window;
    window->showNormal();
    window->resize(1000, 760);
    CHmAppCore* core = window.Core();
    ASSERT_TRUE(core->OpenMainProject(CHmString(HmSampleProjectPath()), true));
    // Without this, an area stored in the sample could be mistaken for the one picked below.
    core->m_pProject->m_sPrintSetup = CHmString();
    QTest::qWait(50);

    // The dialog hands the plan over: the print area is switched on and
    // its button pressed.
    CHmModalAnswers answers;
    // A modal that is not the print dialog is turned down with false. The handler needs no
    // reject(), since pressing the area button closes the dialog itself.
    answers.Custom([](QWidget* modal) {
        auto* dialog = qobject_cast<CHmPrintDlg*>(modal);
        if (!dialog)
            return false;
        dialog->Form()->ChkPrintArea->click();
        dialog->Form()->BtnSelectPrintArea->click();
        return true;
    });
    // The answers must be armed before the command, because the dialog runs inside that call and
    // the next line is reached only once it has closed.
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(7), -1);
    ASSERT_EQ(answers.Pending(), 0u);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Polygon));
    // While the polygon editor is active, the first part on the project's floor is the object
    // standing for the print area.
    CHmPart* area = core->m_pProject->GetFloor()->SafeGetPart(0);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->m_nType, HM_PT_PAGEAREA);
    const double startX = area->m_dPosX, startY = area->m_dPosY;
    const double width = area->m_dWidth, height = area->m_dHeight;

    // The user drags the area on the plan.
    QWidget* plan = window->GetPlanWidget();
    // The zoom and repaint come before the object's centre is looked up, so the mouse positions
    // match what the plan shows.
    window->ZoomToBestFit();
    plan->repaint();
    QTest::qWait(20);
    const QPoint from = HmObjectCentre(window.Window(), 0);
    const QPoint to = from + QPoint(-40, -30);
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
    {
        const QPoint at = from + (to - from) * step / 10;
        // A move event names no button of its own; the left button goes in as the one held down,
        // which makes this a drag. Each of the ten steps adds (-4, -3), ending at (-40, -30).
        QMouseEvent move(QEvent::MouseMove, at, plan->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plan, &move);
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, to);
    // Looked up again, so that the checks do not rely on a pointer taken before the drag.
    area = core->m_pProject->GetFloor()->SafeGetPart(0);
    ASSERT_NE(area, nullptr);
    const CHmDRect picked(area->m_dPosX, area->m_dPosY, area->m_dPosX + area->m_dWidth,
                          area->m_dPosY + area->m_dHeight);
    EXPECT_LT(picked.left, startX) << "the drag moved the area";
    EXPECT_LT(picked.top, startY);
    // An unchanged size tells a move of the whole area from a resize by one of its edges.
    EXPECT_NEAR(picked.right - picked.left, width, 1e-6);
    EXPECT_NEAR(picked.bottom - picked.top, height, 1e-6);

    // Accepting closes the editor and opens the print dialog again, with
    // the area picked.
    bool reopened = false;
    CHmDRect shown;
    bool areaOn = false;
    answers.Custom([&](QWidget* modal) {
        auto* dialog = qobject_cast<CHmPrintDlg*>(modal);
        if (!dialog)
            return false;
        reopened = true;
        areaOn = dialog->Form()->ChkPrintArea->isChecked() && dialog->Form()->BtnSelectPrintArea->isEnabled();
        // Copied out here because the dialog is gone by the time the checks run.
        shown = dialog->Calculator().m_Settings.m_PrintArea;
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        dialog->grab().save(QString(VELLOMAR_ARTEFACTS) + "/print-dialog-after-print-area.png");
        dialog->reject();
        return true;
    });
    QTest::keyClick(plan, Qt::Key_Return, Qt::ControlModifier);
    // The dialog may open only after the key press has been handled, so events are processed for
    // up to 100 * 20 ms, ending as soon as it was seen.
    for (int i = 0; i < 100 && !reopened; ++i)
        QTest::qWait(20);
    EXPECT_FALSE(core->IsEditorActive(HmEditor_Polygon));
    EXPECT_EQ(core->m_pPolygonEditor->m_pTempPart, nullptr);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(areaOn);
    EXPECT_NEAR(shown.left, picked.left, 1e-6);
    EXPECT_NEAR(shown.top, picked.top, 1e-6);
    EXPECT_NEAR(shown.right, picked.right, 1e-6);
    EXPECT_NEAR(shown.bottom, picked.bottom, 1e-6);
    // A slot may be empty or unused, so only a part marked as used counts as left on the plan.
    for (int i = 0; i < core->m_pProject->GetFloor()->GetPartCount(); ++i)
        if (const CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(i))
            EXPECT_FALSE(part->m_bUsed && part->m_nType == HM_PT_PAGEAREA) << "the area's object stays off the plan";
}

TEST(PrintAreaHandOver, ADiscardedAreaLeavesThePrintSettingsAndStillBringsTheDialogBack)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = window.Core();
    ASSERT_TRUE(core->OpenMainProject(CHmString(HmSampleProjectPath()), true));
    core->m_pProject->m_sPrintSetup = CHmString();
    CHmDRect rect(50, 40, 250, 140);
    ASSERT_TRUE(core->ActivatePrintAreaEditor(rect));
    // Taken after the editor was opened, so the comparison covers only what discarding does.
    const CHmString before = core->m_pProject->m_sPrintSetup;
    bool reopened = false;
    CHmModalAnswers answers;
    answers.Custom([&reopened](QWidget* modal) {
        if (!qobject_cast<CHmPrintDlg*>(modal))
            return false;
        reopened = true;
        // The dialog stores its settings on every close; this test looks at
        // what the editor left, so it leaves without them.
        static_cast<QDialog*>(modal)->QDialog::reject();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(16), -1);
    EXPECT_FALSE(core->IsEditorActive(HmEditor_Polygon));
    EXPECT_EQ(core->m_pProject->m_sPrintSetup, before);
    for (int i = 0; i < 100 && !reopened; ++i)
        QTest::qWait(20);
    EXPECT_TRUE(reopened);
}

TEST_F(PrintDialogTest, SelectingThePrintAreaHandsAnAreaObjectToThePolygonEditorAndClosesTheDialog)
{
    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    ui.ChkPrintArea->click();
    ui.BtnSelectPrintArea->click();
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_NE(m_pCore->GetActiveEditor(), nullptr);
    EXPECT_EQ(m_pCore->GetActiveEditor()->GetID(), HmEditor_Polygon);
    ASSERT_NE(m_pCore->m_pPolygonEditor->m_pTempPart, nullptr);
    EXPECT_EQ(m_pCore->m_pPolygonEditor->m_pTempPart->m_nType, HM_PT_PAGEAREA);
    // The editor is closed first and its temporary object released after that, so neither is left
    // to the fixture's clean-up.
    m_pCore->DeactivateActiveEditor(true, true);
    m_pCore->m_pPolygonEditor->ReleaseTempPart(m_pCore->m_pProject, false);
}

TEST_F(PrintDialogTest, EditingThePageLayoutHandsThePageToItsEditorAndClosesTheDialog)
{
    HM_GetOptions()->bPrintCustomLayout = true;
    HM_GetOptions()->sPrintCustomLayoutFile = m_Host.DataPath("layout.vep");
    bool stateKept = false;
    CHmPrintDlg::s_fnBeforeHandOver = [&stateKept] { stateKept = true; };
    auto dialog = MakeDialog();
    const CHmPrintPageInfo page = dialog->PageInfoForLayout();
    EXPECT_GT(page.m_nWidth, 0);
    EXPECT_GT(page.m_nResX, 0);
    ASSERT_TRUE(dialog->Form()->BtnHeaderEdit->isEnabled());
    dialog->Form()->BtnHeaderEdit->click();
    // The hook is static and its lambda holds a reference to the local stateKept, so it has to be
    // cleared before this test returns.
    CHmPrintDlg::s_fnBeforeHandOver = nullptr;
    EXPECT_TRUE(stateKept);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_NE(m_pCore->GetActiveEditor(), nullptr);
    EXPECT_EQ(m_pCore->GetActiveEditor()->GetID(), HmEditor_PageLayout);
    // The sheet is the paper: the printable part and its margins.
    const double sheet = (page.m_nWidth + page.m_dLeftMargin + page.m_dRightMargin) * 25.4 / page.m_nResX;
    // Dots times 25.4 / dpi gives millimetres: about 4960.6 dots at 600 dpi are 210 mm. While the
    // layout editor is active, the project's width is that of the sheet.
    EXPECT_NEAR(m_pCore->m_pProject->m_dWidth, sheet, 0.01);
    EXPECT_TRUE(m_pCore->DeactivateActiveEditor(true, true));
}

TEST_F(PrintDialogTest, WhileAPlanEditorIsActiveThePrintAreaAndPageLayoutStayDisabled)
{
    CHmTestEditor editor;
    editor.Activate();
    ASSERT_NE(m_pCore->GetActiveEditor(), nullptr);
    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    // The first round checks the dialog as it opened, the second after multi-page was switched on
    // and off. Switching it off normally enables the header box again, which must not happen while
    // an editor is active.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(ui.ChkPrintArea->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{ui.ChkPrintArea, ui.BtnSelectPrintArea, ui.ChkHeader,
                                                          ui.BtnHeaderOpen, ui.BtnHeaderNew, ui.BtnHeaderEdit})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        ui.ChkMultiPage->click();
        ui.ChkMultiPage->click();
    }
    // The editor is a local object, so it is deactivated before it goes out of scope and the core
    // is not left with it.
    editor.Deactivate(true);
}

TEST(PrintCommand, CommandSevenOpensThePrintDialogAndIsNoLongerPending)
{
    EXPECT_FALSE(HM_IsPendingCommand(7));
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    answers.Custom([](QWidget* modal) {
        auto* dialog = qobject_cast<CHmPrintDlg*>(modal);
        if (!dialog)
            return false;
        dialog->reject();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(7), -1);
    // Exactly one modal means that the command opened the print dialog and nothing before or after
    // it.
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "Print");
}

TEST_F(PrintDialogTest, APageLayoutLargerThanThePaperIsUsedWithAWarning)
{
    // A layout sheet in millimetres whose page area reaches past A4.
    CHmProject layout;
    layout.m_nUnit = 0;
    layout.m_dWidth = 300;
    layout.m_dHeight = 420;
    CHmPart* area = layout.GetFloor()->GetNewObject(nullptr, true);
    area->m_bUsed = true;
    area->m_nType = HM_PT_PAGEAREA;
    area->m_dPosX = area->m_dPosY = 10;
    area->m_dWidth = 280;
    area->m_dHeight = 400;
    const CHmString file = m_Host.DataPath("big-layout.vep");
    ASSERT_TRUE(layout.SaveToFile(file, false, nullptr));

    auto dialog = MakeDialog();
    Ui_CHmPrintDlg& ui = *dialog->Form();
    ui.ChkHeader->click();
    CHmModalAnswers answers;
    answers.File(QString(file));
    answers.Arm();
    ui.BtnHeaderOpen->click();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(ui.ChkHeader->text(), "Header, footer: big-layout.vep");
    EXPECT_TRUE(ui.BtnHeaderEdit->isEnabled());
    // The area's right edge is 10 + 280 = 290 mm, past the 210 mm of upright A4. The calculator
    // keeps it as loaded instead of cutting it to the paper.
    EXPECT_NEAR(dialog->Calculator().m_LayoutArea.right, 290, 1e-6);
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, "The loaded header/footer layout does not fit the current page size.");
    EXPECT_TRUE(m_Host.MsgBoxes()[0].flags & HM_MB_ICONWARNING);
    dialog->reject();
    // The options are checked after reject(), so the layout choice outlasts a dialog closed
    // without printing.
    EXPECT_EQ(HM_GetOptions()->sPrintCustomLayoutFile, file);
    EXPECT_TRUE(HM_GetOptions()->bPrintCustomLayout);
}

// The printer's name and the largest scale are set in the dialog as it
// changes; with markup from the language file and no main window made
// before (a dialog of its own), both labels still show it as written.
TEST_F(PrintDialogTest, MarkupFromTheLanguageFileInThePrinterAndScaleLabelsShowsAsWrittenWithoutAMainWindow)
{
    const std::string markup = "<img src=\"/dev/zero\">";
    const CHmString language =
        m_Host.WriteFile("Language/vmx_de.txt",
                         "[Main]\nEncoding=utf-8\nLanguage=Deutsch\nLanguageID=1031;de\n\n[PrintDlg]\nItem3=" + markup +
                             "Name:\nItem19=" + markup + "max\n");
    ASSERT_TRUE(HM_GetLoc()->InitWithLanguageFile(language));
    auto dialog = MakeDialog();
    QApplication::processEvents();
    // Fills the labels once more after the dialog is up, so the checks cover texts set later and
    // not only those from its construction.
    dialog->FillPrinterProps();
    for (QLabel* label : {dialog->Form()->LbPrinterName, dialog->Form()->LbMaxScale})
    {
        EXPECT_TRUE(label->text().contains(QString::fromStdString(markup))) << label->text().toStdString();
        // A QLabel left at its default format guesses from the text and would render such a tag as
        // rich text. Containing the markup is therefore not enough; the format must be plain as
        // well.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
    // The language is shared by the whole test program, so it is reset for the tests that follow.
    HM_ResetLoc();
}
