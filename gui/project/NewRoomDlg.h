#pragma once

// CHmNewRoomDlg: starts a project of one room from one of the wall editor's
// room shapes. The wizard keeps a project of its own; the core's wall editor
// runs on it as a preview, moves its walls when a length is typed and copies
// it into the core's project after every change, so the main view follows.
// OK makes the room a new untitled project; Cancel brings back the project
// that was open before.

#include <QDialog>

#include <array>
#include <vector>

#include "document/Floor.h"
#include "document/VEProject.h"
#include "graphics/GroupColors.h"
#include "graphics/Materials.h"
#include "walls/FloorPlan.h"

class CHmCalculatorDlg;
class CHmColorPickerLabel;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QShowEvent;

class CHmNewRoomDlg : public QDialog, public CHmColorDialogDelegate
{
    Q_OBJECT
public:
    static constexpr int kLetters = 6;

    CHmNewRoomDlg(int unit, QWidget* parent);
    ~CHmNewRoomDlg() override;

    void accept() override;
    void reject() override;
    void ColorDialogFinalize(CHmColorDialogParams* params) override;

    const CHmProject& WorkingProject() const { return m_Project; }

    QLabel* LbShape = nullptr;
    QComboBox* CbShape = nullptr;
    std::array<QLabel*, kLetters> m_LbLetter{};
    std::array<QLineEdit*, kLetters> m_EdLetter{};
    std::array<QLabel*, kLetters> m_LbUnit{};
    QLabel* LbName = nullptr;
    QLineEdit* EdName = nullptr;
    QLabel* LbFloorColor = nullptr;
    CHmColorPickerLabel* ImgFloorColor = nullptr;
    QLabel* LbWallColor = nullptr;
    CHmColorPickerLabel* ImgWallColor = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void BtnOKClick();
    void BtnColorClick();
    void CbShapeChange();
    void EditAChange();

private:
    void BuildForm();
    void FillShapeCombo();
    void ReadWallInfoToBoxes(int skipped);
    // The length typed into the letter's edit when it is one a room can
    // have; false for text that is no number, 0 or below, or no place on a
    // plan.
    bool ReadLength(int letter, double& value) const;
    // Room 0 of the plan takes the name and the two appearances, and the
    // floor stores the plan's rooms.
    void StoreRoom(bool withName);

    CHmProject m_Project;
    CHmFloorPlan m_FloorPlan;
    bool m_bUpdating = false;
    int m_nUnit = 1;
    std::vector<CHmFloor> m_Shapes;
    CHmAppearance m_FloorAppear;
    CHmAppearance m_WallAppear;
    CHmCalculatorDlg* m_pCalculator = nullptr;
};
