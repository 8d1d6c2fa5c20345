#pragma once

// The pop-up calculator of the length edits: left-to-right arithmetic on
// numbers and on lengths typed in yards, feet and inches, converted to the
// project's unit. Copy (or a second Enter) puts the result into the edit the
// calculator was opened from.

#include <QDialog>

#include "foundation/hmString.h"

class CHmCalcToolButton;
class QLabel;
class QLineEdit;
class QToolButton;

class CHmCalculatorDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHmCalculatorDlg(QWidget* parent);
    ~CHmCalculatorDlg() override;

    // Attaches the calculator to the edit when the setting asks for it: a
    // button inside the focused edit, and the key C, open it.
    void CalcForEdit(QLineEdit* edit);

    // What the display shows; for tests and the owner's status.
    QString DisplayText() const;
    QLineEdit* AttachedEdit() const { return m_pEdit; }
    void SetAttachedEdit(QLineEdit* edit) { m_pEdit = edit; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void Btn1Click();
    void BtnYardClick();
    void BtnFootClick();
    void BtnInchClick();
    void BtnPlusClick();
    void BtnUnaryClick();
    void BtnDotClick();
    void BtnEqClick();
    void BtnDelClick();
    void BtnCopyClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void EnableButtons();
    void EvalLastOp();
    void ShowEntry();
    void StartNewEntryIfResult();
    void AddMark(char mark, bool& flag, bool allowed);
    void Flash(CHmCalcToolButton* button);
    CHmCalcToolButton* AddKey(const char* name, const QString& text, int row, int col, int colSpan = 1);

    QLabel* m_pDisplay = nullptr;
    CHmCalcToolButton* m_pDigits[10] = {};
    CHmCalcToolButton* m_pBtnDot = nullptr;
    CHmCalcToolButton* m_pBtnUnary = nullptr;
    CHmCalcToolButton* m_pBtnPlus = nullptr;
    CHmCalcToolButton* m_pBtnMinus = nullptr;
    CHmCalcToolButton* m_pBtnMult = nullptr;
    CHmCalcToolButton* m_pBtnDiv = nullptr;
    CHmCalcToolButton* m_pBtnEq = nullptr;
    CHmCalcToolButton* m_pBtnYard = nullptr;
    CHmCalcToolButton* m_pBtnFoot = nullptr;
    CHmCalcToolButton* m_pBtnInch = nullptr;
    CHmCalcToolButton* m_pBtnDel = nullptr;
    CHmCalcToolButton* m_pBtnCopy = nullptr;

    QLineEdit* m_pEdit = nullptr;       // not owned: the edit that receives the result
    QToolButton* m_pCalcButton = nullptr; // child of the focused edit, or null
    CHmString m_sEntry;
    double m_dAccumulator = 0.0;
    bool m_bResultShown = true;
    int m_nPendingOp = 0;               // 0 none, 1 add, 2 subtract, 3 multiply, 4 divide
    bool m_bNegative = false;
    bool m_bYard = false;
    bool m_bFoot = false;
    bool m_bInch = false;
    bool m_bDecimal = false;
    char m_cDecimalPoint = '.';
};
