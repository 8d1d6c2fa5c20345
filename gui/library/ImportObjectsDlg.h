#pragma once

// The import of objects from a delimited text file: the user picks the file
// and the separator, says whether the first line holds column headings,
// chooses the unit of the lengths, maps each column to an object attribute
// and imports into the current floor or the user library. OK imports and
// keeps the dialog open, so several files can be taken one after another.

#include <QDialog>

#include <vector>

#include "app/ObjectListImport.h"
#include "foundation/hmString.h"

class QButtonGroup;
class QComboBox;
class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

class Ui_CHmImportObjectsDlg
{
public:
    void setupUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* LbSource = nullptr;
    QLineEdit* EdSource = nullptr;
    QToolButton* BtnOpenSource = nullptr;
    QLabel* LbSeparators = nullptr;
    QLineEdit* EdSeparators = nullptr;
    QLabel* LbSep2 = nullptr;
    QCheckBox* ChkHeading = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* LbUnitName = nullptr;
    QComboBox* CbUnit = nullptr;
    QLabel* LbMapping = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QTableWidget* LsImport = nullptr;
    QComboBox* CbMapping = nullptr;
    QGroupBox* BoxOutput = nullptr;
    QRadioButton* RdOutProject = nullptr;
    QRadioButton* RdOutLibrary = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

class CHmImportObjectsDlg : public QDialog
{
    Q_OBJECT
public:
    using EMapAttrib = CHmObjectListImport::EMapAttrib;

    explicit CHmImportObjectsDlg(QWidget* parent = nullptr);
    ~CHmImportObjectsDlg() override;

    // What the file chooser hands over: shows the path, reads the two sample
    // lines and fills the column list.
    void OpenSource(const CHmString& path);
    // The first byte of the separator field, or Tab when it is empty.
    int CsvDelimiter() const;
    // The import as OK runs it; the outcome of the last run.
    const CHmObjectListImport::SResult& LastResult() const { return m_LastResult; }
    const std::vector<EMapAttrib>& ColumnMapping() const { return m_ColumnMapping; }
    // How much of a file one import takes on (settable for tests).
    void SetLimits(const CHmObjectListImport::SLimits& limits) { m_Limits = limits; }
    Ui_CHmImportObjectsDlg* Form() const { return ui; }

public Q_SLOTS:
    void BtnOKClick();

private Q_SLOTS:
    void BtnHelpClick();
    void BtnOpenSourceClick();
    void ChkHeadingClick();
    void CbMappingChange();
    void LsImportSelectItem();

private:
    void FillImportList();
    bool ImportToProjectOrLib(bool intoLibrary);

    Ui_CHmImportObjectsDlg* ui;
    CHmString m_sSampleLine1;
    CHmString m_sSampleLine2;
    std::vector<EMapAttrib> m_ColumnMapping;
    bool m_bUpdating = false;
    CHmObjectListImport::SLimits m_Limits;
    CHmObjectListImport::SResult m_LastResult;
};
