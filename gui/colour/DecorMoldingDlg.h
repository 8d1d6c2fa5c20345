#pragma once

// Edits one decorative moulding of a room: its thickness (depth), height and
// appearance. The moulding changes only on OK, in one go; whether it is
// switched on belongs to the caller.

#include <QDialog>

#include "graphics/GroupColors.h"
#include "graphics/Materials.h"

class CHmCalculatorDlg;
class CHmColorPickerLabel;
class CHmDecorativeMolding;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class Ui_CHmDecorMoldingDlg
{
public:
    QLabel* LbThickness = nullptr;
    QLineEdit* EdThickness = nullptr;
    QLabel* LbUnit1 = nullptr;
    QLabel* LbHeight = nullptr;
    QLineEdit* EdHeight = nullptr;
    QLabel* LbUnit2 = nullptr;
    QLabel* LbColor = nullptr;
    CHmColorPickerLabel* ImgColor = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmDecorMoldingDlg : public QDialog, public CHmColorDialogDelegate
{
    Q_OBJECT
public:
    // The moulding must outlive the dialog.
    CHmDecorMoldingDlg(CHmDecorativeMolding* molding, const QString& title, QWidget* parent);
    ~CHmDecorMoldingDlg() override;

    void accept() override;
    void ColorDialogFinalize(CHmColorDialogParams* params) override;

    Ui_CHmDecorMoldingDlg* Form() const { return ui; }
    const CHmAppearance& WorkingAppearance() const { return m_Appearance; }
    CHmCalculatorDlg* Calculator() const { return m_pCalculator; }

public Q_SLOTS:
    void ColorPickerClick();

private:
    void ShowAppearance();

    Ui_CHmDecorMoldingDlg* ui = nullptr;
    CHmDecorativeMolding* m_pMolding = nullptr;
    CHmCalculatorDlg* m_pCalculator = nullptr; // child of the dialog
    CHmAppearance m_Appearance;
};
