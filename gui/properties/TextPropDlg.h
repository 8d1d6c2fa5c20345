#pragma once

// The label dialog: text, position, rotation, alignment, font, text and
// background colour of text labels, for one label, several selected ones,
// or a label not yet placed (template mode).

#include <QDialog>

#include "graphics/GroupColors.h"
#include "foundation/hmString.h"

class CHmColorPickerLabel;
class CHmFloor;
class CHmPart;
class CHmSegmentedControl;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class CHmTextPropDlg : public QDialog, public CHmColorDialogDelegate
{
    Q_OBJECT
public:
    CHmTextPropDlg(CHmPart* part, bool multi, QWidget* parent);

    // Template mode: OK writes the given object only.
    void SetTemplateMode() { m_bMainMode = false; }

    void ReadFromPart(CHmPart* part);
    void MultiReadFromPart(CHmFloor* floor);
    void WriteToPart(CHmPart* part, bool multi);
    void MultiWriteToPart(CHmFloor* floor);
    static void GuessTextSize(CHmPart* part);

    void ColorDialogFinalize(CHmColorDialogParams* params) override;

    QLineEdit* EdPosX = nullptr;
    QLineEdit* EdPosY = nullptr;
    QLineEdit* EdRotation = nullptr;
    QLabel* LbPos = nullptr;
    QLabel* LbPosX = nullptr;
    QLabel* LbPosY = nullptr;
    QLabel* LbUnit = nullptr;
    QLabel* LbRotation = nullptr;
    QLabel* LbRotUnit = nullptr;
    QLabel* LbAlign = nullptr;
    CHmSegmentedControl* SegmAlign = nullptr;
    QPushButton* BtnFont = nullptr;
    QCheckBox* ChkTextColor = nullptr;
    QCheckBox* ChkFill = nullptr;
    CHmColorPickerLabel* ImgTextColor = nullptr;
    CHmColorPickerLabel* ImgFill = nullptr;
    QToolButton* BtnCaptionVars = nullptr;
    QPlainTextEdit* MmText = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public Q_SLOTS:
    void BtnOKClick();
    void BtnHelpClick();
    void BtnFontClick();
    void BtnColorClick();
    void on_CaptionVarsAct();

private:
    CHmPart* m_pPart = nullptr; // not owned
    bool m_bMulti = false;
    bool m_bMainMode = true;
    bool m_bFontChanged = false;
};
