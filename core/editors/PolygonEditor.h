#pragma once

// CHmPolygonEditor: the plan editor of the points of a polygon or polyline
// object, and a plain container that isolates one other object (the print
// area) while the core's own handles edit it.
//
// While it runs, the live floor holds a single object: in the polygon and
// polyline modes an unused carrier of the edited shape that only takes the
// shape into the editor's undo snapshots, otherwise a working copy of the
// object that the core draws and edits. The real floor waits in the backup.
//
// Sources: PolygonEditor.cpp (activation, write-back, undo, commands and
// toolbar answers), PolygonEditorVertices.cpp (drawing a shape, the vertex
// handles, pointer, keys, the shape operations and painting) and
// app/AppCorePolygonEditor.cpp (what it asks of the core: the view's zoom and
// margins, the selection, captions, the pointer state, closing).

#include "editors/SpecialEditorInterface.h"
#include "foundation/DPolygon.h"
#include "graphics/ADrawingDC.h"
#include "objects/PartSel.h"

class CHmPart;
class CHmPlanVertex;

class CHmPolygonEditor : public IHmSpecialEditor
{
public:
    enum EMode : int
    {
        ModePolygon = 0,
        ModePolyline = 1,
        ModeOtherObject = 2,
        ModeTempObject = 3,
    };
    enum EState : int
    {
        StateEditing = 0,
        StateWaiting = 1,   // no shape yet: the prompt is shown
        StateDrawing = 2,   // the last point follows the pointer
        StateDragging = 3,  // one vertex follows the pointer
    };
    enum ESelKind : int
    {
        SelNone = 0,
        SelVertex = 1,
        SelSegment = 2,
    };

    CHmPolygonEditor();

    // Starts the editor on the object at that slot of the current floor, or
    // on the object handed in (owned by the caller, never deleted here).
    // True; also when the editor already was active.
    bool Activate(int index, CHmPart* newObject);

    // ---- Slots of the interface ----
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
    bool OnInterActionFinish(bool cancelled) override;
    void OnZoomChanged() override;
    bool MakeUndo() override;
    bool MakeRedo() override;
    void CatchUndoStep(bool nextStep) override;
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Polygon; }

    // ---- Shape operations (each one undo step) ----
    int MinPolyVertexCount() const;
    // The segment within a few pixels of the plan point, or -1.
    int HitTestPolyLine(const CHmDPoint& planPoint, EHmEventSource source);
    void OnPopupPointProperties();
    void OnPopupConvertSegment(bool curved);
    void OnPopupRemovePoint();
    void OnPopupSplitEdge();
    void OnMirror(bool horizontally);
    void OnRotate(int degrees);
    // The control-point dialog's OK: the selected vertex takes its x and y.
    void FinalizePointPropDlg(const CHmPlanVertex* vertex, double height);

    // The caller's part of closing with a temporary object: an accepted print
    // area becomes the project's custom print area (switched on when it is
    // not empty); the object is deleted either way. Nothing without one.
    void ReleaseTempPart(CHmProject* project, bool accepted);

    // Finishes a drawing as a double click does.
    void FinishDrawing();
    // Rebuilds the vertex handles at the given zoom.
    void RebuildHandles(double zoom);

    // ---- Members ----
    int m_nEditedPart = -1;  // slot of the edited object; -1 with a temporary object
    CHmDPolygon m_Polygon;   // plan coordinates
    CHmDRect m_rcPart;
    unsigned m_nLineColor = 0;
    unsigned m_nFillColor = 0;
    EHmFillStyle m_nFillStyle = static_cast<EHmFillStyle>(0);
    CHmSelectionHolder m_VertexHandles;
    CHmDPoint m_ptDragStart;
    int m_nState = StateEditing;
    int m_nMode = ModePolygon;
    int m_nSelKind = SelNone;
    int m_nSelIndex = -1;
    CHmPart* m_pTempPart = nullptr;  // owned by whoever handed it in

private:
    bool EditsShape() const { return m_nMode == ModePolygon || m_nMode == ModePolyline; }
    bool IsOpen() const { return m_nMode == ModePolyline; }
    bool ValidVertex(int i) const { return i >= 0 && i < static_cast<int>(m_Polygon.m_Points.size()); }
    // The live floor's single object (the shape's carrier or the working copy).
    CHmPart* LiveObject();
    void StoreShapeInLiveObject();
    void SetCarrierInUse(bool inUse);
    void FitBezierFlags();
    // Mirroring and turning need a finished shape of enough points.
    bool CanTransformShape() const;
    void SetKindFromArea();
    // Undo and redo share everything after the step.
    bool TakeUndoState(CHmProject* snapshot);
    // The drawing's moving point from the plan point, snapped and rounded.
    CHmDPoint DrawingPoint(CHmDPoint p, unsigned flags, double zoom) const;
    // Repaints the shape's box united with p (plan units).
    void RepaintAround(const CHmDPoint& p, double zoom, int leftPix, int topPix) const;
    void RoundPoint(CHmDPoint& p) const;
    void DrawLengthLabels(CHmDC* dc, const std::vector<HmPOINT>& points);

    // ---- What the core answers (app/AppCorePolygonEditor.cpp) ----
    struct SView
    {
        double zoom = 1.0;
        int leftPix = 0;  // the plan origin in plan-view pixels
        int topPix = 0;
        double roundingZoom = 1.0;
    };
    static SView CoreView();
    static void ClearCoreSelection();
    static CHmString CommandCaption(int code);
    static bool CoreIsIdle();  // no pointer interaction of the core runs
    void CloseThroughCore(bool discard);
};
