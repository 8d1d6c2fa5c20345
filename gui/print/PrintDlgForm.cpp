/*
 * Builds the whole print form in one pass: each group box is created under the dialog, gets its
 * own layout, is filled and then placed in the outer grid. The Qt parents own the widgets and the
 * form's pointers only refer to them, so the dialog's code can reach a control directly instead of
 * searching for it. Nothing here connects signals or reads settings; the texts and checked states
 * are starting values. The keyboard order comes last because it needs the input widgets to exist.
 */
#include "print/PrintDlgForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Meant to run once, on a dialog that has no layout yet: a second call would create a second set
// of widgets and move the pointers to that set. The pointers are good only as long as the dialog
// lives, since deleting it deletes its children.
void Ui_CHmPrintDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmPrintDlg");
    dialog->resize(723, 509);
    dialog->setWindowTitle("Print");
    auto* grid = new QGridLayout(dialog);

    // Hands the pointer back with its own type, so a widget is created, named and stored in one
    // statement. The object name equals the field name; findChild and style sheet selectors go by
    // it, so the two should change together.
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };

    // Printer
    BoxPrinter = named(new QGroupBox("Printer", dialog), "BoxPrinter");
    auto* printer = new QGridLayout(BoxPrinter);
    LbPrinterName = named(new QLabel("Name: (no default printer)", BoxPrinter), "LbPrinterName");
    // Spans the first five columns of the row below, so a long printer name spreads over them and
    // does not have to fit the Setup button's column.
    printer->addWidget(LbPrinterName, 0, 0, 1, 5);
    BtnSetup = named(new QPushButton("Setup...", BoxPrinter), "BtnSetup");
    LbOrientation = named(new QLabel("Paper orientation:", BoxPrinter), "LbOrientation");
    CbOrientation = named(new QComboBox(BoxPrinter), "CbOrientation");
    CbOrientation->setMinimumWidth(100);
    LbPaperSize = named(new QLabel("Size:", BoxPrinter), "LbPaperSize");
    CbPaperSize = named(new QComboBox(BoxPrinter), "CbPaperSize");
    CbPaperSize->setMaxVisibleItems(25);
    // While this is checked, OK asks for a file name and goes on even where no printer is
    // installed.
    ChkPdf = named(new QCheckBox("PDF", BoxPrinter), "ChkPdf");
    printer->addWidget(BtnSetup, 1, 0);
    printer->addWidget(LbOrientation, 1, 1);
    printer->addWidget(CbOrientation, 1, 2);
    printer->addWidget(LbPaperSize, 1, 3);
    printer->addWidget(CbPaperSize, 1, 4);
    printer->addWidget(ChkPdf, 1, 5);
    grid->addWidget(BoxPrinter, 0, 0, 1, 2);

    // Drawing size
    BoxImageScale = named(new QGroupBox("Drawing Size", dialog), "BoxImageScale");
    auto* scale = new QGridLayout(BoxImageScale);
    ChkPrintArea = named(new QCheckBox("Select print area", BoxImageScale), "ChkPrintArea");
    BtnSelectPrintArea = named(new QPushButton("Define...", BoxImageScale), "BtnSelectPrintArea");
    scale->addWidget(ChkPrintArea, 0, 0, 1, 2);
    scale->addWidget(BtnSelectPrintArea, 0, 2);
    // IsPageInPrintRange looks at this box first: while it is off, the page range is ignored and
    // every page counts as selected.
    ChkMultiPage = named(new QCheckBox("Print over more pages", BoxImageScale), "ChkMultiPage");
    scale->addWidget(ChkMultiPage, 1, 0, 1, 3);
    // Radio buttons with the same parent exclude each other, so Maximize and Scale form one pair
    // and All and Pages in their own box another. Moving one to a different parent would break its
    // pair.
    RbMaximize = named(new QRadioButton("Maximize", BoxImageScale), "RbMaximize");
    RbMaximize->setChecked(true);
    scale->addWidget(RbMaximize, 2, 0, 1, 3);
    RbScale = named(new QRadioButton("Scale: 1:", BoxImageScale), "RbScale");
    // ShowPreview reads this text only while the Scale button is checked, and turns the background
    // red when no layout can be calculated for it.
    EdPrintInScale = named(new QLineEdit(BoxImageScale), "EdPrintInScale");
    EdPrintInScale->setMaximumWidth(60);
    LbMaxScale = named(new QLabel("(max 1 : 31.99)", BoxImageScale), "LbMaxScale");
    scale->addWidget(RbScale, 3, 0);
    scale->addWidget(EdPrintInScale, 3, 1);
    scale->addWidget(LbMaxScale, 3, 2);
    LbPageBorder = named(new QLabel("Page border:", BoxImageScale), "LbPageBorder");
    EdPageBorder = named(new QLineEdit(BoxImageScale), "EdPageBorder");
    EdPageBorder->setMaximumWidth(60);
    LbUnit = named(new QLabel("cm", BoxImageScale), "LbUnit");
    scale->addWidget(LbPageBorder, 4, 0);
    scale->addWidget(EdPageBorder, 4, 1);
    scale->addWidget(LbUnit, 4, 2);
    ChkCenterHorz = named(new QCheckBox("Center horizontally", BoxImageScale), "ChkCenterHorz");
    ChkCenterVert = named(new QCheckBox("Center vertically", BoxImageScale), "ChkCenterVert");
    ChkCenterHorz->setChecked(true);
    ChkCenterVert->setChecked(true);
    scale->addWidget(ChkCenterHorz, 5, 0, 1, 3);
    scale->addWidget(ChkCenterVert, 6, 0, 1, 3);
    grid->addWidget(BoxImageScale, 1, 0);

    // Print range and options, one above the other
    auto* right = new QVBoxLayout();
    BoxPrintRange = named(new QGroupBox("Print Range", dialog), "BoxPrintRange");
    auto* range = new QGridLayout(BoxPrintRange);
    RbRangeAll = named(new QRadioButton("All", BoxPrintRange), "RbRangeAll");
    RbRangeAll->setChecked(true);
    RbRangePages = named(new QRadioButton("Pages:", BoxPrintRange), "RbRangePages");
    // Read by HM_IsPageInPrintRangeText. With "1,3,5-12" page 7 passes over 1 and 3, then 5
    // becomes the lower end and 12 closes the range, so it is printed; page 4 is not. An empty
    // text selects every page.
    EdPrintRange = named(new QLineEdit(BoxPrintRange), "EdPrintRange");
    LbPrintRangeHint = named(
        new QLabel("Insert numbers or page range separated by comma. For example 1,3,5-12.", BoxPrintRange),
        "LbPrintRangeHint");
    // Its height is fitted to its lines at the width it gets (HM_FitFixedDialog).
    LbPrintRangeHint->setWordWrap(true);
    range->addWidget(RbRangeAll, 0, 0, 1, 2);
    range->addWidget(RbRangePages, 1, 0);
    range->addWidget(EdPrintRange, 1, 1);
    range->addWidget(LbPrintRangeHint, 2, 0, 1, 2);
    right->addWidget(BoxPrintRange);
    BoxPrintAttr = named(new QGroupBox("Options", dialog), "BoxPrintAttr");
    auto* attr = new QVBoxLayout(BoxPrintAttr);
    ChkPrintInColor = named(new QCheckBox("Print in color", BoxPrintAttr), "ChkPrintInColor");
    ChkCropmarks = named(new QCheckBox("Insert crop marks", BoxPrintAttr), "ChkCropmarks");
    attr->addWidget(ChkPrintInColor);
    attr->addWidget(ChkCropmarks);
    right->addWidget(BoxPrintAttr);
    // Takes the spare height of the middle row, so the two boxes stay together at the top when the
    // drawing size box beside them is taller.
    right->addStretch(1);
    grid->addLayout(right, 1, 1);

    // Page layout
    BoxLayout = named(new QGroupBox("Page Layout", dialog), "BoxLayout");
    auto* layout = new QGridLayout(BoxLayout);
    // Columns 1 and 2 share the spare width one to two, while the check boxes in column 0 and the
    // Font buttons in column 3 keep the width they need.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 2);
    ChkHeader = named(new QCheckBox("Header, footer: none selected", BoxLayout), "ChkHeader");
    BtnHeaderOpen = named(new QPushButton("Open...", BoxLayout), "BtnHeaderOpen");
    BtnHeaderNew = named(new QPushButton("New...", BoxLayout), "BtnHeaderNew");
    BtnHeaderEdit = named(new QPushButton("Edit", BoxLayout), "BtnHeaderEdit");
    // Created without a parent; addLayout below hands it to the box's layout, which then owns it.
    // The same holds for the other nested layouts.
    auto* headerButtons = new QHBoxLayout();
    headerButtons->addWidget(BtnHeaderOpen);
    headerButtons->addWidget(BtnHeaderNew);
    headerButtons->addWidget(BtnHeaderEdit);
    layout->addWidget(ChkHeader, 0, 0, 1, 2);
    layout->addLayout(headerButtons, 0, 2, 1, 2);
    ChkTitle = named(new QCheckBox("Title:", BoxLayout), "ChkTitle");
    ChkTitle->setChecked(true);
    // This text also names the print job and the PDF document, whether or not the Title box is
    // checked; when it is blank, DoPrint takes the project's file name.
    EdTitle = named(new QLineEdit(BoxLayout), "EdTitle");
    BtnFontTitle = named(new QPushButton("Font...", BoxLayout), "BtnFontTitle");
    layout->addWidget(ChkTitle, 1, 0);
    layout->addWidget(EdTitle, 1, 1, 1, 2);
    layout->addWidget(BtnFontTitle, 1, 3);
    ChkScale = named(new QCheckBox("Draw scale", BoxLayout), "ChkScale");
    ChkScaleTextGrid = named(new QCheckBox("Grid size", BoxLayout), "ChkScaleTextGrid");
    // ShowPreview replaces this text with the scale in effect on each recalculation.
    ChkScaleTextScale = named(new QCheckBox("Scale: 1:50", BoxLayout), "ChkScaleTextScale");
    for (QCheckBox* box : {ChkScale, ChkScaleTextGrid, ChkScaleTextScale})
        box->setChecked(true);
    BtnFontNote = named(new QPushButton("Font...", BoxLayout), "BtnFontNote");
    auto* scaleRow = new QHBoxLayout();
    scaleRow->addWidget(ChkScaleTextGrid);
    scaleRow->addWidget(ChkScaleTextScale);
    layout->addWidget(ChkScale, 2, 0);
    layout->addLayout(scaleRow, 2, 1, 1, 2);
    layout->addWidget(BtnFontNote, 2, 3);
    ChkNote1 = named(new QCheckBox("Note1:", BoxLayout), "ChkNote1");
    EdNote1 = named(new QLineEdit(BoxLayout), "EdNote1");
    ChkNote2 = named(new QCheckBox("Note2:", BoxLayout), "ChkNote2");
    EdNote2 = named(new QLineEdit(BoxLayout), "EdNote2");
    layout->addWidget(ChkNote1, 3, 0);
    layout->addWidget(EdNote1, 3, 1, 1, 3);
    layout->addWidget(ChkNote2, 4, 0);
    layout->addWidget(EdNote2, 4, 1, 1, 3);
    ChkComment = named(new QCheckBox("Comment", BoxLayout), "ChkComment");
    layout->addWidget(ChkComment, 5, 0, 1, 2);
    grid->addWidget(BoxLayout, 2, 0, 1, 2);

    // Preview and the buttons below it
    auto* third = new QVBoxLayout();
    BoxPreview = named(new QGroupBox("Preview", dialog), "BoxPreview");
    auto* preview = new QVBoxLayout(BoxPreview);
    ImgPreview = named(new QLabel(BoxPreview), "ImgPreview");
    // Keeps the preview usable in a small dialog; ImgPreviewPaint draws nothing once the label is
    // two pixels or less in either direction.
    ImgPreview->setMinimumSize(170, 170);
    ImgPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, Qt reports mouse moves only while a button is held, and the page number
    // tooltip would not follow the pointer.
    ImgPreview->setMouseTracking(true);
    preview->addWidget(ImgPreview);
    third->addWidget(BoxPreview, 1);
    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                           Qt::Horizontal, dialog),
                      "buttonBox");
    third->addWidget(buttonBox);
    // Covers all three rows of the outer grid. As column 2 is the only one with a stretch factor,
    // widening the dialog enlarges the preview and not the settings.
    grid->addLayout(third, 0, 2, 3, 1);
    grid->setColumnStretch(2, 1);

    // The order in which Tab visits the controls, row by row through the boxes. A new input widget
    // belongs in this list at its place on the form.
    QWidget* order[] = {BtnSetup,         CbOrientation,    CbPaperSize,   ChkPdf,           ChkPrintArea,
                        BtnSelectPrintArea, ChkMultiPage,   RbMaximize,    RbScale,          EdPrintInScale,
                        EdPageBorder,     ChkCenterHorz,    ChkCenterVert, RbRangeAll,       RbRangePages,
                        EdPrintRange,     ChkPrintInColor,  ChkCropmarks,  ChkHeader,        BtnHeaderOpen,
                        BtnHeaderNew,     BtnHeaderEdit,    ChkTitle,      EdTitle,          BtnFontTitle,
                        ChkScale,         ChkScaleTextGrid, ChkScaleTextScale, BtnFontNote,  ChkNote1,
                        EdNote1,          ChkNote2,         EdNote2,       ChkComment};
    // Each call puts one widget directly behind its predecessor, so the pairs have to be linked
    // from front to back. The loop starts at 1 because the first widget has no predecessor.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
