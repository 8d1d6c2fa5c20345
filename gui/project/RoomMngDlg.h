#pragma once

// CHmRoomMngDlg: "Rooms in the Project". Lists the rooms and outer regions of
// one floor, lets the user rename them, give them floor, ceiling and wall
// appearances and mouldings, recolour single walls, and shows a plan preview,
// an unfolded side view and the floor's statistics.
//
// Everything happens on a private copy of the project; OK hands the copy to
// the core as one undo step, and only when something was changed. What the
// dialog needs of the main window comes in as services, so that it stays
// below the main window's library.

#include <QDialog>

#include <functional>
#include <vector>

#include "document/VEProject.h"
#include "foundation/DPolygon.h"
#include "foundation/hmString.h"
#include "graphics/GroupColors.h"
#include "walls/FloorPlan.h"

class CHmColorPickerLabel;
class CHmDecorativeMolding;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QToolButton;
class QVBoxLayout;

class Ui_CHmRoomMngDlg
{
public:
    QSplitter* splitter = nullptr;
    QVBoxLayout* LayoutLeftCol = nullptr;
    QHBoxLayout* BoxFloor = nullptr;
    QLabel* LbFloor = nullptr;
    QToolButton* BtnFloorUp = nullptr;
    QToolButton* BtnFloorDown = nullptr;
    QLabel* LbRoomsList = nullptr;
    QListWidget* LsRooms = nullptr;
    QHBoxLayout* LayoutStatistics = nullptr;
    QLabel* LbStatistics = nullptr;
    QToolButton* BtnStatisticsMenu = nullptr;
    QGroupBox* BoxRoom = nullptr;
    QLabel* LbName = nullptr;
    QLineEdit* EdName = nullptr;
    QLabel* LbFloorColor = nullptr;
    CHmColorPickerLabel* ImgFloorColor = nullptr;
    QLabel* LbCeilingColor = nullptr;
    CHmColorPickerLabel* ImgCeilingColor = nullptr;
    QLabel* LbWallColor = nullptr;
    CHmColorPickerLabel* ImgWallColor = nullptr;
    QLabel* LbSelWallColor = nullptr;
    CHmColorPickerLabel* ImgSelWallColor = nullptr;
    QCheckBox* ChkBaseMolding = nullptr;
    QToolButton* BtnBaseMolding = nullptr;
    QCheckBox* ChkCrownMolding = nullptr;
    QToolButton* BtnCrownMolding = nullptr;
    QWidget* ImgPreview = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QToolButton* BtnPreviewSave = nullptr;
    QWidget* ImgPreviewSide = nullptr;
    QLabel* LbClickWallHint = nullptr;
    QToolButton* BtnSideViewSave = nullptr;

    void setupUi(QDialog* dialog);
};

struct SHmRoomMngServices
{
    // Gives the dialog the icon of a command.
    std::function<void(QWidget*, int)> setCommandIcon;
    // Scales the fixed-size labels for the screen.
    std::function<void(QWidget*)> scaleFixedLabels;
    // Asks for the decimal places of the area labels; true when confirmed.
    std::function<bool()> askForAreaPrecision;
    // The screen scale of the toolbar icons.
    double scaleFactor = 1.0;
};

class CHmRoomMngDlg : public QDialog, public CHmColorDialogDelegate
{
    Q_OBJECT
public:
    explicit CHmRoomMngDlg(QWidget* parent, const SHmRoomMngServices& services = {});
    ~CHmRoomMngDlg() override;

    void SwitchToRoom(int index);
    void ColorDialogFinalize(CHmColorDialogParams* params) override;

    // Set by "Insert Areas to Project"; the opener runs the command after
    // the dialog has closed, whether it was accepted or not.
    bool m_bInsertAreasRequest = false;

    Ui_CHmRoomMngDlg* Form() const { return ui; }
    CHmProject& WorkingProject() { return m_Project; }
    CHmFloorPlan& Plan() { return m_Plan; }
    bool IsModified() const { return m_bModified; }
    int SelectedRegion() const { return m_nSelRegion; }
    int SelectedWall() const { return m_nSelWall; }
    int HoveredWall() const { return m_nHotWall; }
    QMenu* StatisticsMenu() const { return m_pStatisticsMenu; }
    // The display name of a combined region index: its name, or "Room n" or
    // "Exterior" when it has none.
    CHmString RegionDisplayName(int index);
    // The plan preview as the export writes it: the widget's size, a
    // transparent background.
    QImage RenderPlanImage();
    QImage RenderSideImage();
    // The statistics table the export copies to the clipboard.
    CHmString StatisticsTable();

    // The mouse handlers of the two previews, in widget pixels.
    void ImgPreviewMouseDown(int x, int y);
    void ImgPreviewMouseMove(int x, int y);
    void ImgPreviewSideMouseDown(int x, int y);
    void ImgPreviewSideMouseMove(int x, int y);
    // Zoom and offset of the last plan paint (kept for the mouse handlers).
    double PreviewZoom() const { return m_dZoom; }
    int PreviewOffsetX() const { return m_nOffX; }
    int PreviewOffsetY() const { return m_nOffY; }
    const std::vector<CHmDPolygon>& SideOutlines() const { return m_SideOutlines; }
    // Computes zoom and offset for the plan preview's current size; false
    // when the floor has no walls.
    bool LayoutPreview(int w, int h);

public Q_SLOTS:
    void BtnOKClick();
    void BtnHelpClick();
    void BtnFloorUpClick();
    void LsRoomsClick();
    void EdNameChange();
    void on_EdName_editingFinished();
    void ColorPickerClick();
    void on_ChkBaseMolding_clicked(bool checked);
    void on_ChkCrownMolding_clicked(bool checked);
    void on_BtnBaseMolding_clicked();
    void on_BtnCrownMolding_clicked();
    void on_BtnPreviewSave_clicked();
    void BtnSideViewSaveClick();
    void ExportStatistics();
    void InsertAreas();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFloorSwitched();
    void UpdateRoomInfo();
    CHmFloorRegion* GetSelRegion();
    int GetRegionIdxFromListRow(int row) const;
    int GetRegionListRowFromIdx(int index) const;
    int RegionCount() const;
    void ShowAppearance(CHmColorPickerLabel* label, const CHmAppearance& appearance);
    // The wall-side appearance that faces the selected region along the first
    // side of the selected wall, or the region's wall appearance.
    CHmAppearance SelectedWallAppearance();
    void SelectWallText(int region, int wall);
    void EditMolding(CHmDecorativeMolding& molding, QCheckBox* caption);
    void ImgPreviewPaint();
    void ImgSideViewPaint();
    int SideOutlineAt(int x, int y) const;
    // The wall under a plan-preview pixel, -1 for none; region gets the
    // region under it (a room, or an outer region whose wall was hit).
    int PlanHitTest(int x, int y, int& region);
    void SwitchMolding(CHmDecorativeMolding CHmFloorRegion::*molding, QToolButton* button, bool checked);

    Ui_CHmRoomMngDlg* ui = nullptr;
    SHmRoomMngServices m_Services;
    bool m_bStartMaximized = false;
    CHmProject m_Project;
    CHmFloorPlan m_Plan;
    bool m_bModified = false;
    double m_dZoom = 1.0;
    int m_nOffX = 10;
    int m_nOffY = 10;
    int m_nSelRegion = -1;
    int m_nSelWall = -1;
    int m_nHotRegion = -1;
    int m_nHotWall = -1;
    int m_nStatUnit = 0;
    double m_dTotalArea = 0.0;
    double m_dOuterArea = 0.0;
    std::vector<CHmDPolygon> m_SideOutlines;
    bool m_bUpdating = false;
    CHmString m_sSelWallText;
    QMenu* m_pStatisticsMenu = nullptr;
};
