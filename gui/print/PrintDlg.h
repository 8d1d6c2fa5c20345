#pragma once

// The print dialog: the printer or a PDF file, paper, orientation, scale,
// borders, the texts around the plan, the page range and a live preview of
// every page. It edits the current project's print settings and the
// program-wide print options; OK prints the pages in range (PrintPages.cpp),
// the printer side lives in PrintPrinter.cpp, the preview in
// PrintPreview.cpp.

#include <QDialog>
#include <QPrinterInfo>
#include <QString>

#include <functional>
#include <memory>

#include "document/PrintSupport.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

class CHmProject;
class QPrinter;
class Ui_CHmPrintDlg;

// The printer the dialog was last closed with; lives until the program ends.
extern QPrinterInfo g_aSelPrinter;

// The page-range text: numbers and ranges such as "1,3,5-12"; an empty text
// (after trimming blanks) selects every page.
bool HM_IsPageInPrintRangeText(const CHmString& rangeText, int page);

class CHmPrintDlg : public QDialog
{
    Q_OBJECT

public:
    // Run before the dialog hands over to a plan editor: the main window
    // keeps its state, which it restores when the editor closes.
    static std::function<void()> s_fnBeforeHandOver;
    // The page of the chosen printer and paper as the page layout editor lays
    // its sheet out: the printable part and the margins around it, in dots.
    CHmPrintPageInfo PageInfoForLayout() const;

    explicit CHmPrintDlg(QWidget* parent);
    ~CHmPrintDlg() override;

    void LoadPrintConfig(CHmProject* project);
    // Without a project only the working settings and the options follow the
    // controls.
    void SavePrintConfig(CHmProject* project);
    void UpdateHeaderFilename();

    // Printer, paper and page geometry (PrintPrinter.cpp).
    QPrinter* GetPrinter();
    int GetQPapeSizeFromCombo() const;
    void ReadPaperSizeFromPrinter();
    void ReadInfoFromPrinter();
    void FillPrinterProps();
    // The QPageSize id of each paper entry, in the order of the paper list.
    static int PaperSizeIdAt(int index);
    static int PaperSizeCount();

    // Preview (PrintPreview.cpp).
    void ShowPreview();
    void ImgPreviewPaint();
    void ImgPreviewMouseMove(int x, int y);

    // Page loop (PrintPages.cpp). DoPrint answers whether the output could be
    // opened and every page was written.
    bool DoPrint();
    bool IsPageInPrintRange(int page) const;

    // For the tests and the page loop.
    Ui_CHmPrintDlg* Form() const { return m_pUi.get(); }
    CHmPrintSizeCalculator& Calculator() { return m_Calc; }
    const QString& PdfFileName() const { return m_sPdfFile; }
    // The PDF written when printing to a file without asking for one (OK
    // asks and sets it).
    void SetPdfFileName(const QString& file) { m_sPdfFile = file; }
    const CHmFont& TitleFont() const { return m_TitleFont; }
    const CHmFont& NotesFont() const { return m_NotesFont; }
    // Left offset, top offset, pages across, pages down of the last preview.
    const int* PreviewGrid() const { return m_nPreviewGrid; }

public Q_SLOTS:
    void reject() override;
    void BtnOKClick();
    void BtnHelpClick();
    void BtnSetupClick();
    void ChkTitleClick();
    void EdTitleChange();
    void EdNote1Change();
    void ChkScaleClick();
    void RbScaleClick();
    void EdPrintInScaleChange();
    void BtnFontTitleClick();
    void BtnFontNoteClick();
    void ChkMultiPageClick();
    void ChkCenterHorzClick();
    void EdPrintRangeChange();
    void CbOrientationChange();
    void CbPaperSizeChange();
    void ChkPDFClicked();
    void BtnHeaderOpenClick();
    void BtnHeaderNewClick();
    void BtnHeaderEditClick();
    void ChkHeaderClick();
    void BtnSelectPrintAreaClick();
    void ChkPrintAreaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Localize();
    void Connect();
    void CreatePrinter();
    bool EditorActive() const;
    // The font dialog on one of the two fonts; true when one was chosen.
    bool ChooseFont(CHmFont& font);

    std::unique_ptr<Ui_CHmPrintDlg> m_pUi;
    std::unique_ptr<QPrinter> m_pPrinter;
    QString m_sPdfFile;
    bool m_bAutoTitle = true;
    bool m_bAutoNote1 = true;
    bool m_bBusy = true;
    CHmPrintSizeCalculator m_Calc;
    CHmFont m_TitleFont;
    CHmFont m_NotesFont;
    CHmString m_sLayoutFile;
    int m_nPreviewGrid[4] = {0, 0, 1, 1};
};
