#pragma once

// CHmNewProjectDlg: the first step of every new project. "One room" only
// records the choice (the caller goes on with the room wizard); "Apartment"
// starts the untitled project itself, a rectangle of walls of the typed
// size, and may open the wall editor at once.

#include <QDialog>

namespace Ui
{
class CHmNewProjectDlg;
}

class CHmCalculatorDlg;

class CHmNewProjectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHmNewProjectDlg(QWidget* parent);
    ~CHmNewProjectDlg() override;

    // The unit chosen in the combo; centimetre when no name matches.
    int GetSelectedUnit() const;
    // True once OK was pressed with "One room" chosen.
    bool IsOneRoom() const { return m_bOneRoom; }

private Q_SLOTS:
    void BtnOKClick();
    void RdProjectTypeClick();
    void Cb1UnitTextChanged();

private:
    Ui::CHmNewProjectDlg* ui;
    CHmCalculatorDlg* m_pCalculator;
    bool m_bOneRoom = false;
    // The unit the numbers in the size edits stand in.
    int m_nShownUnit = 1;
};
