#pragma once

// The options asked for before the object listing goes to the clipboard:
// headings, the column separator, which size and position components are
// written and how each is joined, and the rotation. Kept in the setting
// "ListExportOptions" as "WLHXYZ~size sep~pos sep~flags~column sep~".

#include <QDialog>

#include <memory>

#include "foundation/hmString.h"

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class Ui_CHmPartListExportDlg
{
public:
    void setupUi(QDialog* dialog);

    QCheckBox* ChkColHeadings = nullptr;
    QLabel* LbColSep = nullptr;
    QRadioButton* RbColSepTab = nullptr;
    QRadioButton* RbColSepCustom = nullptr;
    QLineEdit* EdColSepCustom = nullptr;
    QGroupBox* BoxSize = nullptr;
    QCheckBox* ChkSizeW = nullptr;
    QCheckBox* ChkSizeL = nullptr;
    QCheckBox* ChkSizeH = nullptr;
    QCheckBox* ChkSizeAll = nullptr;
    QLabel* LbSizeSep = nullptr;
    QRadioButton* RbSizeSepTab = nullptr;
    QRadioButton* RbSizeSepX = nullptr;
    QRadioButton* RbSizeSepCustom = nullptr;
    QLineEdit* EdSizeSepCustom = nullptr;
    QGroupBox* BoxPositions = nullptr;
    QCheckBox* ChkPosX = nullptr;
    QCheckBox* ChkPosY = nullptr;
    QCheckBox* ChkPosZ = nullptr;
    QCheckBox* ChkPosAll = nullptr;
    QLabel* LbPosSep = nullptr;
    QRadioButton* RbPosSepTab = nullptr;
    QRadioButton* RbPosSepComma = nullptr;
    QRadioButton* RbPosSepCustom = nullptr;
    QLineEdit* EdPosSepCustom = nullptr;
    QCheckBox* ChkRotation = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    // Each separator's buttons: exactly one is chosen at every moment.
    QButtonGroup* GroupColSep = nullptr;
    QButtonGroup* GroupSizeSep = nullptr;
    QButtonGroup* GroupPosSep = nullptr;
};

// The stored export options, read as the export reads them: missing fields
// give tab separators, no components, headings on and no rotation.
struct SHmListExportOptions
{
    bool components[6] = {}; // width, length, height, x, y, z
    CHmString sizeSep = "\t";
    CHmString posSep = "\t";
    CHmString colSep = "\t";
    bool headings = true;
    bool rotation = false;

    static SHmListExportOptions Parse(const CHmString& stored);
};

// A caption borrowed from a form label, without its colons.
CHmString HM_WithoutColons(const CHmString& text);

class CHmPartListExportDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHmPartListExportDlg(QWidget* parent);
    ~CHmPartListExportDlg() override;

    void LoadFromString(const CHmString& text);
    CHmString SaveToString() const;
    Ui_CHmPartListExportDlg* Form() const { return m_pUi.get(); }

public Q_SLOTS:
    void BtnOKClick();
    void ChkSizeAllClick();
    void ChkPosAllClick();
    void ChkSizeWClick();
    void ChkPosXClick();

private:
    std::unique_ptr<Ui_CHmPartListExportDlg> m_pUi;
    CHmString m_sSizeSep;
    CHmString m_sPosSep;
    CHmString m_sColSep;
};
