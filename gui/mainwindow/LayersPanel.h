#pragma once

// CHmLayersForm: the docked panel of the current floor's drawing layers. Row 0
// shows the topmost layer, so row r stands for layer count - 1 - r. Every
// change it makes to the project is one undo step; the layer submenu and the
// plan are refreshed through the callback.

#include <QWidget>

#include <memory>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolBar;
class QVBoxLayout;

class CHmLayersForm : public QWidget
{
    Q_OBJECT

public:
    explicit CHmLayersForm(QWidget* parent = nullptr);
    ~CHmLayersForm() override;

    static CHmLayersForm* CreateAndAddToMainWindow();

    void RefillList();
    void SaveOptions();
    void Localize();
    bool IsVisible() const;
    void ShowDocker(bool show);
    QToolBar* GetToolbar() const { return m_pToolbar; }
    void EnableLayersModification(bool enable);
    void AdaptForTouch();
    void UpdateButtonsWithAutoDarkIcons();
    void ShowInModalDialog(QWidget* anchor);
    QSize sizeHint() const override;

    // The panel's parts, for the window's touch layout and for tests.
    QListWidget* GetList() const { return m_pLvLayers; }
    QMenu* GetOpacityMenu() const { return m_pOpacityMenu.get(); }
    enum EAction
    {
        ActAdd,
        ActRemove,
        ActRename,
        ActMergeAll,
        ActMergeVisible,
        ActMoveUp,
        ActMoveDown,
        Act3D,
        ActOpacity,
        ActCount
    };
    QAction* GetAction(EAction which) const { return m_pActions[which]; }
    int GetStoredX() const { return m_nX; }
    int GetStoredY() const { return m_nY; }
    int GetStoredHeight() const { return m_nHeight; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void LvLayersSelectItem();
    void LvLayersChange(QListWidgetItem* item);
    void BtnAddClick();
    void BtnRemoveClick();
    void BtnRenameClick();
    void BtnMergeAllClick();
    void BtnMergeVisibleClick();
    void BtnMoveUpClick();
    void BtnMoveDownClick();
    void Btn3DAllClick();
    void OpacityPopupPopup();
    void Opacity100Click();

private:
    struct SUi
    {
        QVBoxLayout* verticalLayout = nullptr;
        QListWidget* LvLayers = nullptr;
    };
    void EnableButtons();
    int LayerOfRow(int row) const;
    // The frame of merge all, merge visible and the moves: one undo step,
    // the floor operation, the submenu and list refilled, the plan redrawn.
    template <typename Operation>
    void RunLayerCommand(Operation operation);

    std::unique_ptr<SUi> m_pUi;
    QListWidget* m_pLvLayers = nullptr;  // owned by the form as its child
    QToolBar* m_pToolbar = nullptr;      // child of the form
    QAction* m_pActions[ActCount] = {};
    std::unique_ptr<QMenu> m_pOpacityMenu;  // parentless, so the panel owns it
    bool m_bUpdating = true;
    int m_nX = 0;
    int m_nY = 0;
    int m_nHeight = 190;
};
