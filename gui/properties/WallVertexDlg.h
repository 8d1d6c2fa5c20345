#pragma once

// The control point dialog of the plan editors: the place of a wall corner,
// of a point of a polygonal floor opening or of the edited polygon, and the
// height of the walls at a corner where there is one. A value the selected
// points do not share shows "differ." and is kept.

#include <QDialog>

#include "foundation/hmString.h"
#include "walls/FloorPlan.h"

class CHmCalculatorDlg;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class CHmWallVertexDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHmWallVertexDlg(QWidget* parent);
    ~CHmWallVertexDlg() override;

    // A height of -19181 means the point has none: the height row hides.
    void SetPoint(const CHmPlanVertex& point, double height);
    void SetUnitText(const CHmString& text) { m_sUnitText = text; }
    const CHmPlanVertex& Point() const { return m_Point; }
    double Height() const { return m_dHeight; }

    QLineEdit* EdFromX = nullptr;
    QLineEdit* EdFromY = nullptr;
    QLineEdit* EdFromZHeight = nullptr;
    QLabel* LbFromZHeight = nullptr;
    QLabel* LbUnit1 = nullptr;
    QLabel* LbUnit2 = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public Q_SLOTS:
    void BtnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();

    CHmPlanVertex m_Point;
    double m_dHeight = -19181.0;
    CHmString m_sUnitText;
    CHmCalculatorDlg* m_pCalculator = nullptr;
};
