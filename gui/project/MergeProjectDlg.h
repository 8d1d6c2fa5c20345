#pragma once

// CHmMergeProjectDlg: merges another project file into the open one. Both
// projects are shifted (typed, or by the alignment buttons) and shown as
// walls in a preview; OK merges them in a working copy and writes it into
// the open project as one undo step.

#include <QDialog>

#include <memory>

#include "foundation/hmString.h"

namespace Ui
{
class CHmMergeProjectDlg;
}

class CHmCalculatorDlg;
class CHmProject;
class QToolButton;

class CHmMergeProjectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHmMergeProjectDlg(QWidget* parent);
    ~CHmMergeProjectDlg() override;

    // Loads the other project as Browse does after the file dialog; false
    // when the file cannot be read (the dialog then has nothing loaded).
    bool LoadOtherProject(const CHmString& path);
    // The ten alignment buttons, 1 to 10.
    QToolButton* AlignButton(int number) const;
    double CurrentShiftX() const { return m_dShiftCx; }
    double CurrentShiftY() const { return m_dShiftCy; }
    double OtherShiftX() const { return m_dShiftWx; }
    double OtherShiftY() const { return m_dShiftWy; }

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void BtnOKClick();
    void BtnHelpClick();
    void ChkNewFloorClick();
    void BtnBrowseClick();
    void BtnAlign1Click();
    void EdSxCChange();

private:
    void GetParams();
    void FillParams();
    void OnBtnAlign(QObject* button);
    void ShowPreview();

    Ui::CHmMergeProjectDlg* ui;
    CHmCalculatorDlg* m_pCalculator;
    std::unique_ptr<CHmProject> m_pCurrent;
    std::unique_ptr<CHmProject> m_pOther;
    bool m_bLoaded = false;
    bool m_bFilling = true;
    bool m_bResetOnNewFloor = false;
    int m_nMarginX = 10;
    int m_nMarginY = 10;
    double m_dShiftCx = 0.0;
    double m_dShiftCy = 0.0;
    double m_dShiftWx = 0.0;
    double m_dShiftWy = 0.0;
};
