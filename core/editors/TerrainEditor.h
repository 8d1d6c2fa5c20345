#pragma once

// CHmTerrainEditor: the editor of the project's terrain control points. The
// plan shows the current floor without its objects, rooms and floor surface;
// every control point is a cross labelled with its height. Accepting brings
// back what activation took off the floor and keeps the edited points.
//
// The operations that reach the core (pointer, keys, the tools, the closing
// keys) live with the core (app/AppCoreTerrainEditor.cpp).

#include <vector>

#include "editors/SpecialEditorInterface.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"

class CHmPlanVertex;

class CHmTerrainEditor : public IHmSpecialEditor, public IHmReadIniClient
{
public:
    enum EMouseOperation : int
    {
        MouseOp_None = 0,
        MouseOp_Add = 1,
        MouseOp_NewPoint = 2,
        MouseOp_RubberBand = 3,
        MouseOp_Move = 4,
    };

    // A paste holds at most this many points; the rest are left out so that a
    // runaway text cannot stall the plan.
    static constexpr int kMaxPastedPoints = 100000;

    CHmTerrainEditor();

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
    void OnDrawBackground(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags,
                          EHmBackgroundDrawStage stage) override;
    bool OnContextEditCopy(CHmString& text) override;
    bool OnContextEditCut(CHmString& text) override;
    bool OnContextEditPaste(const CHmString& text) override;
    bool MakeUndo() override;
    bool MakeRedo() override;
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Terrain; }
    CHmString GetClipboardSectionName() override;

    // Reads one key of a pasted text.
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // The point under a view-relative pixel position at the core's zoom, -1
    // none.
    int IsOverSymbol(double x, double y, EHmEventSource source);
    int HitTest(double x, double y, EHmEventSource source, double zoom);
    void SelectItem(int index, bool add);
    void RemoveFromSelection(int index);
    bool IsItemSelected(int index) const;
    bool RemoveSelectedItems();
    // The control-point dialog's confirmed values; -19182 leaves a value.
    void FinalizePointPropDlg(const CHmPlanVertex* vertex, double z);

    // ---- Members ----
    int m_nDragPoint = -1;
    std::vector<int> m_SelectedPoints;  // in the order they were selected
    bool m_bDragMoved = false;
    CHmDPoint m_DragStartPoint;
    CHmDPoint m_PressPos;
    EMouseOperation m_nMouseOperation = MouseOp_None;
    int m_nClipboardUnit = 1;

private:
    CHm3DPoint* GetPoint(int index);
    void ShowPointProperties();
    void EndPointer(unsigned flags);
    int m_nPastedPoints = 0;
};
