#pragma once

// The wall editor: the modal editor of the walls, floor openings, wall
// control points and wall dimension lines of every floor. While it is active
// the plan holds only walls, openings and dimension lines, and the walls are
// cut at every plan vertex so that each piece between two junctions can be
// picked on its own.
//
// The editor's steps that need the core (its zoom, margins, rooms and
// commands) are defined with the core: app/AppCoreWallEditor.cpp (lifecycle,
// undo), app/AppCoreWallEditorInput.cpp (pointer), app/AppCoreWallEditorNew.cpp
// (snapping, new walls and openings), app/AppCoreWallEditorMove.cpp (moves)
// and app/AppCoreWallEditorCommands.cpp (commands, keys, toolbar). What needs
// no core is in WallEditor*.cpp here.

#include <vector>

#include "editors/SpecialEditorInterface.h"
#include "editors/WallSelection.h"
#include "foundation/MyIniFile.h"
#include "foundation/DPolygon.h"
#include "foundation/Decimal.h"
#include "objects/PartSel.h"

class CHmAppearance;
class CHmFloor;
class CHmFloorPlan;
class CHmPart;
class CHmString;
class CHmFloorRegion;
class CHmRoomWalls;

class CHmPlanVertex;
class CHmHoleInFloor;
class CHmWall;
class CHmPlanEdge;

class CHmWallEditor : public IHmSpecialEditor, public IHmReadIniClient
{
public:
    // The mouse operation under way, and the kind of the selected items
    // (only 0 to 4 and 16 as kinds).
    enum EResizeType : int
    {
        rtNone = 0,              // selection tool, nothing under way
        rtVertex = 1,            // a plan vertex is dragged
        rtWall = 2,              // a wall and its collinear run are dragged
        rtHole = 3,              // a floor opening is moved, resized or turned
        rtHolePoint = 4,         // an outline point of a polygonal opening is dragged
        rtNewWall = 5,           // New Wall, waiting for the first point
        rtNewWallDraw = 6,       // rubber line from the first point
        rtNewWallPolygon = 7,    // New Wall Polygon, waiting for the first point
        rtNewWallPolygonDraw = 8,
        rtNewHole = 9,           // New Floor Opening, waiting for the first corner
        rtNewHoleDraw = 10,
        rtNewEllipseHole = 11,
        rtNewEllipseHoleDraw = 12,
        rtNewPolygonHole = 13,
        rtNewPolygonHoleDraw = 14,
        rtScanCalibration = 15,
        rtBezierPoint = 16,      // a control point of a curved wall is dragged
    };

    CHmWallEditor();

    // ---- Lifecycle ----
    // The project and its rooms to edit; called before Activate. The core
    // passes its own, the New Room dialog its preview.
    void SetProject(CHmProject* project, CHmFloorPlan* plan);
    // copyBackup keeps the core's project (whatever SetProject gave) as the
    // backup; newRoomMode makes the editor the New Room dialog's preview,
    // with no history. True: the editor is active afterwards.
    bool Activate(bool copyBackup, bool newRoomMode);
    // A cancellation puts the backup back into the core's project. The
    // backup stays: the core takes it as its undo step and then resets it.
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Wall; }
    CHmString GetClipboardSectionName() override;
    // The New Room dialog's preview is no project of the user's: an
    // autosave in the middle of it would keep the preview's walls with the
    // previous project's objects.
    bool CanSaveProjectWhileEditing() override { return !m_bNewRoomMode; }
    bool IsModified(bool* unsaved) override;
    // Message 91 with the caption "Warning"; only No keeps the editor.
    bool QueryCanClose() override;
    void CatchUndoStep(bool nextStep) override;
    bool MakeUndo() override;
    bool MakeRedo() override;
    // A New Room preview: its project copied into the core's.
    void UpdateMainFormProject();

    // ---- Commands, keys and toolbar ----
    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override;
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code) override;
    bool IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule) override;
    bool GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool shortForm) override;
    bool OnKeyDown(EHmKey key, unsigned flags) override;
    bool OnKeyUp(EHmKey key, unsigned flags) override;
    bool OnKeyArrowsPressed(EHmKey key, unsigned flags) override;
    bool OnDblClick(double x, double y) override;
    bool OnInterActionFinish(bool cancelled) override;
    // Sets the tool, drops the temporary lines and lets the toolbar show it.
    bool OnMouseOperationChanged(EResizeType operation);
    // The properties of the selection; the dialogs are the GUI's.
    bool OnPopupWallProperties();
    // The property dialogs' OK: each writes its values into every selected
    // item of its kind as one undo step. A value of kDiffers (kDiffersFlag
    // for the wall's two flags) keeps each item's own value.
    static constexpr double kDiffers = -19182.0;
    static constexpr int kDiffersFlag = 2;
    static constexpr double kNoHeight = -19181.0;
    void FinalizeWallVertexPropDlg(CHmPlanVertex* values, double height);
    void FinalizeWallEdgePropDlg(CHmWall* values, int visibleFlag = kDiffersFlag, int curvedFlag = kDiffersFlag);
    // The shown and curved flags of the selected walls: 0 or 1 when they
    // share it, kDiffersFlag when not. The wall dialog's template wall has
    // room for one wall's flags only. False without selected walls.
    bool GetSelectedWallFlags(int& visible, int& curved) const;
    void FinalizeWallHolePropDlg(CHmHoleInFloor* values);
    // Splits the wall under the context menu (the first selected one on a
    // touch screen, at its middle) with a new control point, which becomes
    // the selection.
    void OnPopupWallAddControlPoint();
    // The numerical wall dialog on the live project; when it was confirmed
    // the plan size, the rooms and the handles follow what it changed, as
    // one undo step.
    void OnMenuNumericalEditor();

    // The current floor's background scan: show or hide it, load a picture
    // (asked for when the path is empty) and calibrate it, remove it. While
    // calibrating the floor's objects are put away and one dimension line,
    // the reference line, is laid over the picture; SetCalibrationSize
    // scales the picture so that the line measures the given length, and
    // CloseCalibrationDialog brings the objects back and keeps the picture's
    // place on the floor.
    void OnPopupBkgScanShow1Click();
    bool OnPopupBkgScanLoadImage1Click(const CHmString& path);
    void OnPopupBkgScanCalibrate1Click();
    void OnPopupBkgScanRemove1Click();
    bool SetCalibrationSize(double length);
    void CloseCalibrationDialog();
    CHmPart* m_pCalibrationLine = nullptr;
    CHmProject m_CalibrationBackup;
    // Removes the selected walls, vertices, openings or opening points as
    // one undo step; walls left continuing each other are joined again.
    bool OnPopupWallRemove();

    // ---- Clipboard (the section named by GetClipboardSectionName) ----
    bool OnContextEditCopy(CHmString& text) override;
    bool OnContextEditPaste(const CHmString& text) override;
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // ---- Pointer (x, y in plan-view pixels) ----
    bool OnMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                     bool& letCore) override;
    bool OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover) override;
    bool OnMouseUp(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source) override;
    bool OnRectSelect(HmRECT* rect) override;
    EHmMouseCursor GetMouseCursor(unsigned flags, double x, double y) override;
    // The sizing cursor across a wall of the angle (degrees).
    static EHmMouseCursor GetWallCursor(double angle);

    // ---- Drawing ----
    void OnDraw(CHmDC* dc, double zoom, int dx, int dy) override;
    // The neighbouring floor's walls faded and, on request, this floor's
    // other objects greyed under the edited walls.
    void OnDrawBackground(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags,
                          EHmBackgroundDrawStage stage) override;
    // Rebuilds the handles at the core's zoom.
    void OnZoomChanged() override;

    // ---- Selection (WallEditorSelection.cpp) ----
    // Shift or Ctrl add to or remove from a selection of the same kind;
    // otherwise the index alone is selected (a negative one clears). True
    // when the selection changed.
    bool SetTouchSelection(EResizeType kind, int index, unsigned flags);
    bool ClearTouchSelection();
    bool IsItemTouchSelected(EResizeType kind, int index) const;
    int GetFirstTouchSelection() const;

    // ---- Snapping and new elements (points in plan pixels unless named) ----
    // The wall nearest to the plan point, skipping the walls joined at the
    // vertex; -1 without walls. *t gets the foot's parameter.
    static int GetNearestSnapWall(CHmFloor* floor, double x, double y, double* t, CHmPlanVertex* vertex);
    // p moved onto the nearest wall when it is within the wall-snap distance.
    static CHmDPoint GetSnappedWallPoint(CHmFloor* floor, const CHmDPoint& p, bool& snapped, CHmPlanVertex* vertex,
                                         int* wall, double* t);
    static bool CanBeSnappedWallPoint(CHmFloor* floor, const CHmDPoint& p);
    // Each coordinate of p onto that of a plan vertex within the resize-snap
    // distance (the last such vertex wins).
    static CHmDPoint GetSnappedPointToFarVertexCoord(CHmFloorPlan* plan, const CHmDPoint& p, bool& snappedX,
                                                     bool& snappedY);
    // A new wall takes the alignment and thickness of a collinear wall at
    // either of its ends; true when it found one.
    bool SetBestWallAlignForNewWall(CHmFloor* floor, int wall);
    void DrawUpdateNewWallLine(unsigned flags, double x, double y, bool snappedX, bool snappedY);
    void DrawUpdateNewHoleRect(unsigned flags, double x, double y, bool showMark);
    // The plan size from the walls' extent; with adjustMargins the left and
    // top margins grow to show walls left of or above the origin.
    static void AdjustRoomSpace(CHmProject* project, const CHmDRect& extent, bool adjustMargins);

    // ---- The New Room dialog's shapes (WallNewRoomShapes.cpp) ----
    // Room outlines in centimetres. Each has dimension lines captioned "A",
    // "B" and on, whose AppTag names the wall that a typed length moves.
    static int GetNewRoomShapesCount();
    // Fills floors[0] to floors[GetNewRoomShapesCount() - 1].
    static void InitNewRoomShapes(CHmFloor* floors);

    // ---- Moving (plan units) ----
    void MovePlanEdges(CHmPlanVertex* vertex, double dx, double dy, bool snapToNeighbours, bool addTempDimLines);
    void BeginEdgeResizing(CHmPlanEdge* edge);
    CHmDPoint MoveWallFreely(CHmPlanEdge* edge, const CHmDPoint& offset, bool addTempDimLines);
    CHmDPoint MoveWallPerpendicular(CHmPlanEdge* edge, double distance, bool addTempDimLines);
    // The New Room dialog's length change: the measured wall of the preview
    // room (region 0) grows by distance, the moved wall carried across (or,
    // with endOnly, only the measured wall's far end moved). False when the
    // walls are not on that room or the geometry gives no direction.
    bool MoveWallPerpendicular(int movedWall, double distance, int measuredWall, bool endOnly);

    CHmFloorPlan* m_pFloorPlan = nullptr;  // the rooms of m_pProject's current floor; not owned
    bool m_bNewRoomMode = false;
    int m_nNewWallAlign = 1;
    bool m_bUnsavedChanges = false;
    int m_nNeighbourFloor = -1;
    CHmWallSelection m_WallSelection;
    bool m_bDragMoved = false;
    int m_nMouseOperation = rtNone;
    int m_nMovedEdge = -1;
    CHmDPoint m_ptStart;   // plan units
    CHmDPoint m_ptStart2;  // plan units
    std::vector<int> m_MovedEdges;
    CHmDPoint m_ptAxisLock;  // plan pixels
    CHmDPoint m_ptPress;     // plan pixels
    CHmDPolygon m_NewHolePolygon;
    CHmDPoint m_ptMoveRest;
    CHmDRect m_rcWallsAtStart;
    bool m_bNewWallChain = false;
    bool m_bIgnoreDblClick = false;
    CHmDPoint m_ptPopup;
    CHmPartSelection m_HoleSelection;
    int m_nEditedHole = -1;
    int m_nArrowUndoKind = 0;
    std::vector<int> m_Selection;
    int m_nSelectionKind = rtNone;
    int m_nClipboardUnit = 1;  // of the text being pasted
    int m_nPastedLines = 0;    // lines of the text being pasted, for its bound

    // Cuts every wall of the floor at the plan vertices on it, so that one
    // wall is one plan edge, and drops zero-length walls. The plan must come
    // from the floor's current walls. With rebuild and a change, the joints,
    // the plan and the core's rooms are rebuilt. True when anything changed.
    static bool SplitWallsToEdges(CHmFloor* floor, CHmFloorPlan* plan, bool rebuild);
    // After a dialog moved walls: room space, room names kept, walls split.
    void FinishPlanEdit(const CHmDRect& extentBefore);
    // Joins collinear neighbouring walls of equal build back into one wall
    // (see HM_ConnectEdgesToWalls). True when a pair was joined.
    static bool ConnectEdgesToWalls(CHmFloor* floor, CHmFloorPlan* plan, bool rebuild, int degree,
                                    std::vector<CHmDPoint>* points);
    // Orders the walls by start y, start x, end y; with rebuild the plan (and
    // the core's rooms, for the current floor) follow.
    static void SortWalls(CHmFloor* floor, CHmFloorPlan* plan, bool rebuild);

    // Files of version 499 and older kept wall looks per room only. This cuts
    // the floor's walls where the room plan has vertices on them (so that each
    // wall side borders at most one room), gives each side that faces a room
    // that room's wall appearance and the floor's outer-wall default to every
    // side still without one, then sorts the walls and rebuilds their joints
    // and snap segments.
    static bool AssignRegionColorsToWalls(CHmFloor* floor);
    // The appearance index of the side of the edge's wall that faces the
    // region; -1 when the region, the edge or its wall does not exist.
    static int GetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge);
    // That side's entry of the walls' appearance table; null when it has none.
    static CHmAppearance* GetRegionWallAppearancePtr(CHmRoomWalls* walls, const CHmFloorRegion* region,
                                                     unsigned long edge);
    // Sets that side's appearance index; nothing for an invalid region, edge or wall.
    static void SetRegionWallAppearance(CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge,
                                        int index);
    // Gives the region's wall appearance to every side facing it that has
    // none or has one equal to old (null: only sides without one).
    static bool ChangeRegionAppearances(CHmFloor* floor, CHmFloorRegion* region, CHmAppearance* old);
    // Completes the sides without an appearance from their rooms. A floor
    // without any wall appearance gets them all assigned from the rooms, and
    // the plan is traced again; only then the answer is true.
    static bool UpdateWallAppearances(CHmFloor* floor, CHmFloorPlan* plan);
    // Which side of the edge's wall faces the region: 1 side A (the wall's
    // second appearance), 0 side B (its first), -1 when invalid.
    static int GetRegionWallSide(const CHmRoomWalls* walls, const CHmFloorRegion* region, unsigned long edge);

    // ---- Wall dimension lines (WallDimLines.cpp) ----
    // The width of a new dimension line from the options.
    static double GetDefaultMeasLineWidth(double baseZoom, int unit);
    // Appends a dimension line of the wall on the last visible layer; its
    // place and length are set by RepositionDimLine or the caller. Returns
    // its slot index.
    static int AddDimLine(CHmFloor* floor, const CHmString& caption, int wall, int kind, double baseZoom, int unit);
    // Lays the line along its wall: at the face of the wall's start-to-end
    // line (referenceSide) or the opposite one, along the room side of the
    // wall when innerEdge and a room touches it.
    static void RepositionDimLine(CHmPart* line, CHmFloor* floor, CHmFloorPlan* plan, bool referenceSide,
                                  bool innerEdge);
    // White on dark room floors, black elsewhere.
    static void UpdateDimLineColor(CHmPart* line, CHmFloor* floor, CHmFloorPlan* plan);
    // Appends a dimension angle (the wall's angle against the x axis).
    static int AddDimAngle(CHmFloor* floor, const CHmString& caption, int wall, int kind);
    // The first slot, in use or not, whose caption is the text; -1 when none.
    static int GetDimLine(CHmFloor* floor, const CHmString& caption);
    // An angle of a wall along an axis measures nothing and is put out of use.
    static void RepositionDimAngle(CHmPart* angle, CHmFloor* floor, CHmFloorPlan* plan);
    // Every used dimension line and angle of the floor whose wall exists.
    static void RepositionDimLines(CHmFloor* floor, CHmFloorPlan* plan, bool referenceSide, bool innerEdge);
    // The overall line of the wall's room side (kind as AppTag) and, with
    // objects, one line between each pair of edges of the openings and other
    // wall-snapped objects, the overall line one width further out.
    static void DimensionWall(CHmFloor* floor, CHmFloorPlan* plan, int wall, double baseZoom, int unit,
                              bool withObjects, int kind);

    // The wall editor's temporary dimension lines (object slots of the
    // current floor) while walls are moved or split.
    void RepositionTempDimLines(CHmFloor* floor, CHmFloorPlan* plan, bool referenceSide, bool innerEdge);
    void DeleteTempDimLines(CHmFloor* floor, bool repaint);
    // Two lines that split the wall at the point (plan pixels at the core's
    // zoom). Defined with the core (AppCoreWallDimLines.cpp).
    void AddSplitWallDimLines(CHmFloor* floor, CHmFloorPlan* plan, int wall, double baseZoom, int unit,
                              const CHmDPoint& point);
    // Rebuilds the core's view state and repaints the whole plan view.
    // Defined with the core (AppCoreWallDimLines.cpp).
    void Repaint();

    bool m_bTempDimLines = false;
    std::vector<int> m_TempDimLines;

private:
    // Helpers over the core's view state (defined with the core).
    double Zoom() const;
    CHmFloor* LiveFloor() const;
    CHmDPoint ToPlanPixels(double x, double y) const;
    void CollectHandles();
    void RedrawAndReport();
    // The point a new element's corner takes: a vertex or control-point
    // handle under p, else p snapped onto a wall; both in plan pixels.
    CHmDPoint CandidatePoint(const CHmDPoint& p, bool& overHandle, bool& snapped);
    // The release that ends a new wall, a chain link or a new opening.
    void FinishNewElement(EHmEventSource source, bool rightButton);
    void FinishPolygonHole();
    void EndNewTool();
    void UpdatePolygonHoleRubber(unsigned flags, const CHmDPoint& p);
    bool StepPointerDrag(unsigned flags, CHmDPoint p, EHmEventSource source);
    void DragWallStep(const CHmDPoint& p);
    void DragVertexStep(CHmDPoint p, EHmEventSource source);
    void DragBezierStep(CHmDPoint p, EHmEventSource source);
    bool DragHoleStep(unsigned flags, const CHmDPoint& p, EHmEventSource source);
    void DragHolePointStep(unsigned flags, const CHmDPoint& p);
    bool ReleaseDrag();
    // While calibrating: a plan pixel on the scan picture, off the reference
    // line and its handles, where a press drags the picture.
    bool IsOverCalibrationPicture(const CHmDPoint& p, EHmEventSource source);
    void HoverWaitingState(const CHmDPoint& p);
    // A point of a new element must be a finite place on or near the sheet.
    bool ClampNewPoint(CHmDPoint& p) const;
};
