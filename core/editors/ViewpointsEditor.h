#pragma once

// CHmViewpointsEditor: the 3D viewpoints and tours shown on the plan while
// the 3D setup panel is open. It takes every pointer event and key itself.
// Its undo steps touch only the viewpoint list: the sun settings and the
// set's two flags keep their current values across undo and redo.
//
// The operations that reach the core (pointer, keys, floors, the tools)
// live with the core (app/AppCoreViewpointsEditor.cpp).

#include "editors/SpecialEditorInterface.h"
#include "foundation/Decimal.h"

class CHmPicBuf;
class CHmViewpoint;

class CHmViewpointsEditor : public IHmSpecialEditor
{
public:
    enum EMouseOperation : int
    {
        MouseOp_None = 0,
        MouseOp_Add = 1,
        MouseOp_Move = 2,
        MouseOp_Rotate = 3,
    };

    CHmViewpointsEditor();
    ~CHmViewpointsEditor() override;

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate();

    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override;
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code) override;
    bool IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule) override;
    bool GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool shortForm) override;
    bool OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover) override;
    bool OnMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                     bool& letCore) override;
    bool OnMouseUp(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source) override;
    bool OnDblClick(double x, double y) override;
    EHmMouseCursor GetMouseCursor(unsigned flags, double x, double y) override;
    bool OnKeyDown(EHmKey key, unsigned flags) override;
    bool OnKeyArrowsPressed(EHmKey key, unsigned flags) override;
    void OnDraw(CHmDC* dc, double zoom, int dx, int dy) override;
    bool MakeUndo() override;
    bool MakeRedo() override;
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    bool IsModified(bool* unsaved) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Viewpoints; }

    // ---- List operations of the setup panel, the 3D window and the editor ----
    // One undo step; a viewpoint at exactly (0, 0) goes to the project's
    // centre. The new one is selected.
    void AddItem(const CHmViewpoint& viewpoint);
    // False for an index without viewpoint.
    bool RemoveItem(int index);
    // Exchanges the viewpoint with the one before (up) or after it.
    void SwapItem(int index, bool up);
    // Goes to the viewpoint's floor when it lies on another one.
    void SelectItem(int index);
    CHmString GetItemName(int index);
    // The properties dialog's confirmed copy of the selected viewpoint.
    void FinalizeViewpointPropDlg(const CHmViewpoint* edited);

    // ---- Geometry (device pixels, view-relative unless offsets are given) ----
    // At the core's zoom.
    int IsOverSymbol(double x, double y, EMouseOperation& operation, EHmEventSource source);
    int HitTest(double x, double y, EMouseOperation& operation, EHmEventSource source, double zoom);
    CHmDPoint GetRotHandlePos(int index, double zoom, int dx, int dy);
    CHmDRect GetViewDirtyBox(int index, double zoom, int dx, int dy);
    // The heading a drag of the rotation handle to (px, py) gives, for a
    // viewpoint at device position (vx, vy): whole degrees 0 to 359, with
    // snap in steps of 45.
    static double HeadingFromDrag(double vx, double vy, double px, double py, bool snap);
    // Keeps the live project's sun settings and the set's flags in a snapshot
    // about to be restored.
    void PreserveSpecialUndoInfo(CHmProject* snapshot);

    // ---- Members ----
    int m_nDragItem = -1;
    int m_nSelectedItem = -1;
    bool m_bDragMoved = false;
    CHmDPoint m_DragStartPoint;
    CHmDPoint m_PressPos;
    CHmPicBuf* m_pViewpointPicture = nullptr;  // owned; loaded on the first draw
    bool m_bPictureTried = false;
    EMouseOperation m_nMouseOperation = MouseOp_None;

private:
    CHmViewpoint* GetViewpoint(int index);
    bool IsOnCurrentFloor(int index);
    bool RestoreStep(bool undo);
    void ShowProperties();
    void EndDrag();
};
