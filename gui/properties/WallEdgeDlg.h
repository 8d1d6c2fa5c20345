#pragma once

// The wall dialog of the wall editor: the two ends, or a length and a
// rotation from the start, the alignment with the widths of its two sides,
// the thickness, the two heights, line and fill style and the two flags, for
// one wall or all selected walls (a value they do not share shows
// "differ." and is kept). OK hands the values to the wall editor.

#include <QDialog>

#include "foundation/hmString.h"
#include "walls/Walls.h"

class CHmCalculatorDlg;
class CHmSegmentedControl;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CHmWallEdgeDlg : public QDialog
{
    Q_OBJECT
public:
    CHmWallEdgeDlg(unsigned colour, QWidget* parent);
    ~CHmWallEdgeDlg() override;

    // The values shown; a flag of 2 (the wall's own flags are plain yes or
    // no) shows a partly checked box that keeps each wall's flag.
    void SetWall(const CHmWall& wall, int visibleFlag = -1, int curvedFlag = -1);
    const CHmWall& Wall() const { return m_Wall; }
    int VisibleFlag() const { return m_nVisible; }
    int CurvedFlag() const { return m_nCurved; }
    void SetUnitText(const CHmString& text) { m_sUnitText = text; }

    QLineEdit* EdFromX = nullptr;
    QLineEdit* EdFromY = nullptr;
    QLineEdit* EdToX = nullptr;
    QLineEdit* EdToY = nullptr;
    QLineEdit* EdLength = nullptr;
    QLineEdit* EdRotation = nullptr;
    QLineEdit* EdAlCustA = nullptr;
    QLineEdit* EdAlCustB = nullptr;
    QLineEdit* EdThickness = nullptr;
    QLineEdit* EdFromZHeight = nullptr;
    QLineEdit* EdToZHeight = nullptr;
    QLabel* LbAlCustA = nullptr;
    QLabel* LbAlCustB = nullptr;
    QLabel* LbUnit[6] = {};
    CHmSegmentedControl* SegmAlign = nullptr;
    CHmSegmentedControl* SegmLineStyle = nullptr;
    CHmSegmentedControl* SegmFillStyle = nullptr;
    QToolButton* BtnCopyZHeight = nullptr;
    QCheckBox* ChkInvisible = nullptr;
    QCheckBox* ChkCurved = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public Q_SLOTS:
    void BtnOKClick();
    void EdFromXChange();
    void EdRotationChange();
    void EnableCustomAlignCtls();
    void on_BtnCopyZHeight_clicked();
    void on_EdThickness_textEdited(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    void ThicknessTrioEdited(QLineEdit* sender);

    CHmWall m_Wall;
    int m_nVisible = 1;
    int m_nCurved = 0;
    CHmString m_sUnitText;
    bool m_bUpdating = false;
    bool m_bEndsLocked = false;
    QLineEdit* m_pLastEdited = nullptr;
    QLineEdit* m_pPrevEdited = nullptr;
    double m_dT = 0.0;  // the thickness trio: T = A + B
    double m_dA = 0.0;
    double m_dB = 0.0;
    CHmCalculatorDlg* m_pCalculator = nullptr;
};
