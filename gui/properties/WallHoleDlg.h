#pragma once

// The floor opening dialog of the wall editor: position, width, length and
// rotation of the selected openings. A value they do not share shows
// "differ." and is kept.

#include <QDialog>

#include "foundation/hmString.h"
#include "walls/Walls.h"

class CHmCalculatorDlg;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class CHmWallHoleDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHmWallHoleDlg(QWidget* parent);
    ~CHmWallHoleDlg() override;

    void SetHole(const CHmHoleInFloor& hole);
    void SetUnitText(const CHmString& text) { m_sUnitText = text; }
    const CHmHoleInFloor& Hole() const { return m_Hole; }

    QLineEdit* EdPosX = nullptr;
    QLineEdit* EdPosY = nullptr;
    QLineEdit* EdWidth = nullptr;
    QLineEdit* EdHeight = nullptr;
    QLineEdit* EdRotation = nullptr;
    QLabel* LbUnit[3] = {};
    QDialogButtonBox* buttonBox = nullptr;

public Q_SLOTS:
    void BtnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();

    CHmHoleInFloor m_Hole;
    CHmString m_sUnitText;
    CHmCalculatorDlg* m_pCalculator = nullptr;
};
