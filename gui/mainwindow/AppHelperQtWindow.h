#pragma once

// The desktop callback with its user-interface half: message boxes, repaints,
// command states, the recent-file and layer menus, the caption, the status
// bar, cursors and popup menus, answered through the main window. The system
// and file services come from CHmAppHelperQt; this object keeps no state and
// finds the window through CHmMainWindow::GetInstance.

#include "platform/AppHelperQt.h"

class QMessageBox;
class QWidget;

class CHmAppHelperQtWindow final : public CHmAppHelperQt
{
public:
    CHmAppHelperQtWindow() = default;

    int GetLogicalDpi() override;
    int MsgBox(const CHmString& message, const CHmString& title, unsigned flags, void* parentWindow,
               EHmMsgButton defaultButton, EHmMsgButton secondButton) override;
    void GetCurrentMousePos(double& x, double& y) override;
    bool IsTouchPanning() override;
    bool IsGuiDarkMode() override;

    void OnNewObjectAdded(int objectIndex) override;
    void DrawRoom(const HmRECT* area) override;
    void UpdateProjectUI(bool zoomToFit, bool autoSize) override;
    void OnPartListingChange() override;
    void AfterSelectionChanged() override;
    void EnableBkgFloorScanButtons() override;
    void EnableUndoButtons() override;
    void EnableFloorButtons() override;
    void EnableAlignCommands() override;
    void RebuildContextToolbar() override;
    void EnableWallEditorToolbarButtons(bool lock) override;
    void EnableMainToolbarButton(EHmMainToolbarButtonCode code, bool enabled) override;
    void CheckMainToolbarButton(EHmMainToolbarButtonCode code, bool checked) override;
    void BuildLayersSubMenu(bool refillLayerList) override;
    void UpdateCommentsView() override;
    void ScrollViewToEnsureRectVisible(const CHmDRect& rect) override;
    void BuildRecentMenu() override;
    void RefillLayersList() override;
    // The attachments panel's slots.
    void AttachmentRefillList(CHmProject* project) override;
    bool AttachmentAddFileToView(const CHmString& file, const CHmString& name, int index) override;
    void AttachmentSelectItem(int index) override;
    void RefreshMainViewCursor() override;
    void SetMainViewCursor(EHmMouseCursor cursor) override;
    bool IsMainViewScrollBarVisible(bool horizontal) override;
    void SetMainViewTooltip(const CHmString& text) override;
    void SetMainViewStatusMessage(const CHmString& text) override;
    void RefreshMainViewStatusBar() override;
    void RefreshMainViewCaption() override;
    void UpdateHomeEditPicker(const CHmString& caption, const CHmString& buttonCaption) override;
    void ShowPopupMenuForObject(int objectIndex) override;
    void LibRebuildOnUserLibChange(bool captionsOnly) override;
    void HideSplashScreen() override;
    void AfterSpecialEditorActivated(EHmEditorCode code, bool activated, bool discarded) override;
    void ShowPolygonEditorPopupMenu(bool onVertex, bool curved) override;
    void WallVertexPropDlgShow(const CHmPlanVertex& vertex, double height, const CHmString& unitText,
                               HmRECT* anchor) override;
    void ShowWallEditorPopupMenu() override;
    void ShowInterActionView(bool show, const CHmString& text) override;
    int OpenPictureDlgShowModal(CHmString& path) override;
    // The object and label property dialogs (gui/properties).
    int ObjPropShow(bool label, CHmPart* part, bool multi) override;
    int ObjPropPartShowModal(CHmPart* part, bool userLibMode) override;
    // The colour dialogs (slots 94 and 95).
    int ColorSelectDlg(CHmColorDialogParams* params) override;
    void GroupColorShowModal(CHmGroupColorMerger* merger) override;
    // The wall editor's property dialogs are not built yet: each says so.
    void WallEdgePropDlgShow(const CHmWall& wall, const CHmString& unitText, unsigned wallColor,
                             HmRECT* anchor) override;
    void WallHolePropDlgShow(const CHmHoleInFloor& hole, const CHmString& unitText, HmRECT* anchor) override;

    // Windows still to be built: each says so (PendingDialogs.cpp).
    void WallScanCalibrateDlgShow() override;

    int RoomsTuningShowModal(int room, CHmFloorPlan* plan) override;

    void ViewpointPropDlgShow(const CHmViewpoint& viewpoint, HmRECT* anchor) override;

    // The box MsgBox would run, built but not shown; the caller owns it.
    static QMessageBox* BuildMessageBox(const CHmString& message, const CHmString& title, unsigned flags,
                                        QWidget* parent, EHmMsgButton defaultButton);
    // MsgBox's answer for the button clicked (null: closed without one).
    static int MessageBoxResult(QMessageBox* box);
};
