/*
 * Declares a plain holder of widget pointers, which setupUi fills and the dialog's methods then
 * use directly to read settings and show results. It has no logic or state of its own, and it does
 * not delete the widgets, since they belong to the dialog passed in.
 */
#pragma once

// The print dialog's form: its widgets with their English texts, laid out in
// three columns (printer, drawing size and page layout on the left, range and
// options in the middle row on the right, the preview over all rows).

class QCheckBox;
// Forward declarations are enough for pointers; a source file that calls a widget's methods has to
// include that widget's Qt header itself.
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Ui_CHmPrintDlg
{
public:
    // Must run before any of the pointers below is used, as they are null until then.
    void setupUi(QDialog* dialog);

    QGroupBox* BoxPrinter = nullptr;
    QLabel* LbPrinterName = nullptr;
    QPushButton* BtnSetup = nullptr;
    QLabel* LbOrientation = nullptr;
    QComboBox* CbOrientation = nullptr;
    QLabel* LbPaperSize = nullptr;
    QComboBox* CbPaperSize = nullptr;
    QCheckBox* ChkPdf = nullptr;

    QGroupBox* BoxImageScale = nullptr;
    QCheckBox* ChkPrintArea = nullptr;
    QPushButton* BtnSelectPrintArea = nullptr;
    QCheckBox* ChkMultiPage = nullptr;
    QRadioButton* RbMaximize = nullptr;
    QRadioButton* RbScale = nullptr;
    QLineEdit* EdPrintInScale = nullptr;
    QLabel* LbMaxScale = nullptr;
    QLabel* LbPageBorder = nullptr;
    QLineEdit* EdPageBorder = nullptr;
    QLabel* LbUnit = nullptr;
    QCheckBox* ChkCenterHorz = nullptr;
    QCheckBox* ChkCenterVert = nullptr;

    QGroupBox* BoxPrintRange = nullptr;
    QRadioButton* RbRangeAll = nullptr;
    QRadioButton* RbRangePages = nullptr;
    QLineEdit* EdPrintRange = nullptr;
    QLabel* LbPrintRangeHint = nullptr;

    QGroupBox* BoxPrintAttr = nullptr;
    QCheckBox* ChkPrintInColor = nullptr;
    QCheckBox* ChkCropmarks = nullptr;

    QGroupBox* BoxLayout = nullptr;
    QCheckBox* ChkHeader = nullptr;
    QPushButton* BtnHeaderOpen = nullptr;
    QPushButton* BtnHeaderNew = nullptr;
    QPushButton* BtnHeaderEdit = nullptr;
    QCheckBox* ChkTitle = nullptr;
    QLineEdit* EdTitle = nullptr;
    QPushButton* BtnFontTitle = nullptr;
    QCheckBox* ChkScale = nullptr;
    QCheckBox* ChkScaleTextGrid = nullptr;
    // Its caption carries the scale of the current layout, so it changes with the preview.
    QCheckBox* ChkScaleTextScale = nullptr;
    QPushButton* BtnFontNote = nullptr;
    QCheckBox* ChkNote1 = nullptr;
    QLineEdit* EdNote1 = nullptr;
    QCheckBox* ChkNote2 = nullptr;
    QLineEdit* EdNote2 = nullptr;
    QCheckBox* ChkComment = nullptr;

    QGroupBox* BoxPreview = nullptr;
    // A bare label used as a canvas: the pages are painted onto it and it never gets a pixmap
    // here.
    QLabel* ImgPreview = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
