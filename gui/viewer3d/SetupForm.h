#pragma once

// CHm3dSetupForm: the docked panel beside the viewpoints editor. It lists the
// project's viewpoints (the editor owns the list; the panel shows it and
// forwards the user's requests) and holds the options of the 3D view and the
// scene export. Project values are written at once, the user's settings when
// the panel hides.

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolBar;

struct Ui_CHm3dSetupForm
{
    QHBoxLayout* LayoutListTop = nullptr;
    QLabel* LbList = nullptr;
    QListWidget* LsCoords = nullptr;
    QGroupBox* BoxOptions = nullptr;
    QComboBox* CbOpenTarget = nullptr;
    QCheckBox* ChkAllFloors = nullptr;
    QCheckBox* ChkIncludeStdViews = nullptr;
    QCheckBox* ChkRotate3dViewDown = nullptr;
    QCheckBox* ChkGlobalShadow = nullptr;
    QPushButton* BtnShadowPos = nullptr;
    QLabel* LbAvararHeight = nullptr;
    QLineEdit* EdAvatarHeight = nullptr;
    QLabel* LbFieldOfView = nullptr;
    QLineEdit* EdFieldOfView = nullptr;
    QLabel* LbWallsTransp = nullptr;
    QComboBox* CbWallsTransp = nullptr;
    QCheckBox* ChkWalkThroughWalls = nullptr;
    QLabel* LbZoom = nullptr;
    QLineEdit* EdZoom = nullptr;
    QPushButton* BtnHelp = nullptr;

    void setupUi(QWidget* form);
};

class CHm3dSetupForm : public QWidget
{
    Q_OBJECT
public:
    explicit CHm3dSetupForm(QWidget* parent = nullptr);
    ~CHm3dSetupForm() override;

    // Shows and raises the dock the panel sits in, or hides it.
    void ShowDocker(bool show);
    // Brings the list in line with the viewpoint set; select -1 or more makes
    // that row current (-1 none), -2 keeps the current row.
    void FillList(int select);
    void Localize();
    // The list's context menu offers the main toolbar's Properties action.
    void SetPropertiesAction(QAction* action);
    QSize sizeHint() const override;

    Ui_CHm3dSetupForm* Ui() const { return ui; }
    QMenu* ContextMenu() const { return m_pContextMenu; }

public Q_SLOTS:
    void LsCoordsClick();
    void LsCoordsDblClick();
    void BtnItemAddClick();
    void BtnItemRemoveClick();
    void BtnItemUpClick();
    void BtnItemDownClick();
    void ChkAllFloorsClick();
    void CkhIncludeStdViewsClick();
    void BtnHelpClick();
    void on_ChkGlobalShadow_clicked();
    void on_CbOpenTarget_currentIndexChanged(int index);
    void on_BtnShadowPos_clicked();
    void on_LsCoords_customContextMenuRequested(const QPoint& pos);
    void on_CbWallsTransp_currentIndexChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Ui_CHm3dSetupForm* ui = nullptr;
    QAction* m_pActions[4] = {};  // add, remove, move up, move down
    QToolBar* m_pToolBar = nullptr;
    QMenu* m_pContextMenu = nullptr;
    bool m_bUpdating = false;
    bool m_bShown = false;
};
