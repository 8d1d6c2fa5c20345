#pragma once

// CHmAppCore: the one controller of the program. It owns the open project,
// the rooms of the current floor, the undo snapshots, the object library, the
// selection, the eight plan editors and the state of the plan view. Every GUI
// class and every editor reaches it through HM_GetCore; it reaches the GUI
// only through IHmAppHelperCallback. What the lower floors may ask of it is
// its base, CHmCoreState.
//
// All members are public: the main window, the plan view, the dialogs and the
// editors read and write several of them directly.
//
// Sources, by concern: AppCore.cpp (construction, exit, caption),
// AppCoreFiles.cpp (new, open, save, recent files), AppCoreUndo.cpp,
// AppCoreFloors.cpp, AppCoreScan.cpp (background scan, user coordinates),
// AppCoreLibrary.cpp, AppCoreEditors.cpp (the editors' base steps that need
// the core), AppCoreWalls.cpp (the wall editor's plan-graph operations),
// AppCoreDraw.cpp (the plan drawing), AppCoreSelection.cpp,
// AppCoreInput.cpp (pointer and keys), AppCoreGrouping.cpp, AppCoreClipboard.cpp,
// AppCoreCreate.cpp, AppCoreTransforms.cpp, AppCoreOverlays.cpp (measuring line,
// rubber band, scroller, temporary dimension lines), AppCoreArrange.cpp
// (moving, snapping, aligning, z-order), AppCoreLayers.cpp (layers, area
// labels, dimension lines), AppCoreColorChoice.cpp, AppCoreRoomsDrawing.cpp,
// AppCoreEditorSwitch.cpp (switching the plan editors on and off),
// AppCoreDispatch.cpp (what each command code runs, and the button states),
// AppCoreThumbnails.cpp (project thumbnails and object previews),
// AppCoreX3dScene.cpp and AppCoreX3dViews.cpp (the X3D scene),
// AppCoreWebPage.cpp, AppCorePrint.cpp.

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "document/FileMonitor.h"
#include "foundation/CommandCodes.h"
#include "foundation/CoreState.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"
#include "graphics/ADrawingDC.h"
#include "graphics/Materials.h"
#include "libraries/CoreLibrary.h"
#include "objects/PartSel.h"
#include "objects/Parts.h"
#include "app/PlanInput.h"
#include "objects/X3dExport.h"

class CHmProject;
class CHmFloorPlan;
class CHmUndoManager;
class IHmSpecialEditor;
class CHmWallEditor;
class CHmSideEditor;
class CHmPageLayoutEditor;
class CHmPolygonEditor;
class CHmAttachmentEditor;
class CHmAnnotationsEditor;
class CHmViewpointsEditor;
class CHmTerrainEditor;
class CHmPicBuf;
class CHmPrintSizeCalculator;
class CHmPrintPageInfo;
class CHmViewpointSet;
class CHmColorDialogParams;
class CHmDPolygon;
enum EHmDlgResult : int;

// The web X3D viewer a page for a scene is written for.
enum EHm3dTargetWindow : int
{
    HM_3D_TARGET_BUILTIN = 0,
    HM_3D_TARGET_XITE = 1,
    HM_3D_TARGET_X3DOM = 2,
};

// What the pointer is doing on the plan.
enum EHmInterActionState : int
{
    HmInterAction_None = 0,          // also while an object is dragged
    HmInterAction_NewObject = 1,     // a new object follows the pointer
    HmInterAction_MeasureArmed = 2,
    HmInterAction_Measuring = 3,
    HmInterAction_RectSelect = 4,    // rubber band replacing the selection
    HmInterAction_RectSelectAdd = 5, // rubber band adding to it
    HmInterAction_Resizing = 6,      // a selection handle is dragged
    HmInterAction_Scroller = 7,      // middle-button scrolling
    HmInterAction_DroppedLibObject = 8,
    HmInterAction_FormatPainter = 9,
    HmInterAction_FormatPainterRepeat = 10,
};

class CHmAppCore : public CHmCoreState, public CHmCoreLibrary
{
public:
    // One display name of a standard library object; an entry with a parent
    // extends that object's name by its suffix.
    class CHmLibLocObjName
    {
    public:
        CHmString m_sName;
        int m_nParent = 0;
        CHmString m_sSuffix;  // begins with the blank that separated it
    };

    // Made only by HM_GetCore. Nothing that runs in here may call HM_GetCore:
    // the global is stored only after the constructor has returned.
    CHmAppCore();
    // Releases the by-value members only; the heap-owned ones go in
    // SetAppExiting.
    ~CHmAppCore() override;

    CHmAppCore(const CHmAppCore&) = delete;
    CHmAppCore& operator=(const CHmAppCore&) = delete;

    // Creates the owned project (and the undo history of it) when there is
    // none yet; called by HM_GetCore once the core is reachable.
    void CreateProject();

    // ---- Lifecycle and caption ----
    // Marks the exit, removes temporary files and releases the floor plan,
    // the editors and the undo manager (in that order).
    void SetAppExiting();
    CHmString GetMainWndCaption(CHmString& shortCaption) const;

    // ---- Project files and recent files ----
    void InitProject();
    void StartNewProject(double width, double height, int unit, bool openWallEditor);
    void InitProjectAsCopy(CHmProject* source);
    // A file that cannot be read, or a damaged one, leaves the open project,
    // its path, plan and undo history as they were.
    bool OpenMainProject(const CHmString& path, bool quiet);
    bool SaveMainProject();
    // Writes the compressed form through a temporary file; the target is
    // replaced only by a complete file. A failure keeps the project's
    // modified state.
    bool SaveMainProjectToFile(const CHmString& path);
    void LibCheckFillMissingProjectFiles(CHmMissingFileList& list);
    void AddToRecentFiles(const CHmString& path);
    CHmString GetRecentFile(int index) const;
    void RemoveRecentFile(int index);
    CHmString GetSamplesFolder() const;
    // Null: the core's project.
    void SetDefaultSkyBox(CHmProject* project);
    void ClearSkyBox(CHmProject* project);
    // The thumbnail size for a plan of that total size: 512 on the longer side.
    static void GetThumbnailSize(double totalWidth, double totalHeight, int& width, int& height);

    // ---- Undo and redo ----
    void CatchUndoRoom(bool takeNext);
    bool MakeUndo();
    bool MakeRedo();
    bool CanUndo() const;
    bool CanRedo() const;
    void PreserveInfoInUndo(CHmProject* restored, CHmProject* current);
    bool ShouldEnableSaveProject() const;

    // ---- Floors ----
    bool GoToFloor(int index);
    void AddNewFloor();
    void RemoveCurrentFloor();
    void SwapCurrentFloorWithNextFloor(bool higher);
    void UpdateFloorPlan();
    void RebuildRoom();
    CHmString GetFloorStatistics();
    void ReloadAllPartTextures();

    // ---- Background scan and user coordinates ----
    void ResetBkgFloorScanPart();
    // Null picture: the current floor's scan file is loaded. False when the
    // floor has no scan (a file that cannot be loaded is forgotten).
    bool LoadCurrentBkgFloorScan(CHmPicBuf* picture, bool show);
    void TranslateCoordImageToLocal(double& x, double& y) const;
    void TranslateCoordLocalToImage(double& x, double& y) const;

    // ---- Object library ----
    void LibInitObjectLibrary();
    void LibLoadObjectLibraryFiles();
    void LocalizeLibrary();
    // The display names of the standard objects (those below the first user
    // index) from their captions; a caption "@n suffix" extends object n's.
    void LibFillLocObjNames();
    CHmString GetLibObjName(int libId) const override;
    CHmString GetLibObjWrlFile(int libId) const override;
    double GetLibObjZHeight(int libId) const override;
    int GetLibIDFromName(const CHmString& uniqueName, int* pageIndex) override;
    // The preview sheet of that file (case ignored); for an empty name the
    // first sheet; null when none.
    const CHmLibrary3DImage* FindLib3DImage(const CHmString& file) const;
    CHmString LibGetPartViewCaption(const CHmPart* part, bool withSize, bool precise) const;
    void LibWriteToPart(CHmPart* target, int index);
    void LibRemoveObject(int index);
    void LibRenameObject(int index, const CHmString& name);
    void LibReorderObjectToPos(int from, int to, bool after);
    bool LibExportObject(int index, const CHmString& path);
    // The single-object file of a library object (centimetres): a project of
    // one 500 x 500 room with the object in its middle, as an archive.
    static bool LibExportPartToFile(const CHmPart& source, const CHmString& path);
    // A copy of an object of the open project (in its unit) becomes a user
    // object in centimetres under that name on that user page; the library
    // is saved and the panels rebuilt. The new index, or -1 for an empty
    // name or a page that is not a user page.
    int LibAddObjectToUserLibrary(const CHmPart& part, const CHmString& name, int page);
    // The library object converted for a project of that unit and base zoom.
    static void LibConvertPartToProject(CHmPart& part, int unit, double baseZoom, bool showUserCaptions);

    // ---- Thumbnails and previews (AppCoreThumbnails.cpp) ----
    // The project's current floor drawn into (0, 0, w, h): rooms, walls and
    // objects, never labels, logos or dimension lines. The flag may be set by
    // another thread (through std::atomic_ref) to stop the drawing; false
    // when it was. Rebuilds the floor's walls and re-snaps its objects.
    static bool DrawProjectThumb(CHmDC* dc, CHmProject& project, int w, int h, bool fitToObjects, bool* cancel);
    // The same for a file loaded into a temporary project; a single-object
    // file (".veo") is fitted to its objects. Safe on worker threads.
    static bool DrawProjectThumb(CHmDC* dc, const CHmString& path, int w, int h, bool* cancel);
    // The fitted preview of one object; moves the object to (0, 0), so
    // callers pass their own copy.
    void DrawObjectPreview(CHmDC* dc, CHmPart* part, int w, int h);
    // The diagram of an object's side profile tilted about its length.
    static void DrawObject3DRotationHint(CHmDC* dc, CHmPart* part, int w, int h, CHmFont& font, unsigned colour);
    // A library object's thumbnail in the cell at (x, y); want3D asks for
    // its 3D preview picture where one exists.
    void LibDrawObjectThumb(CHmDC* dc, CHmPart* part, bool want3D, int x, int y, int w, int h);

    // ---- Plan drawing ----
    // (x, y): the device position of the drawing area's corner; update: the
    // device rectangle to repaint; flags: the draw flag word.
    void DrawProject(CHmDC* dc, int x, int y, const HmRECT& update, int flags);
    // The same plan drawn in horizontal bands on several threads, each band
    // into a context of its own that takes the plan's device coordinates
    // (its own origin moved by the caller), area the band in them. The
    // bands run through runBands (bands.size() calls of the body, in any
    // order, concurrently, all done on return); what is not safe on worker
    // threads (the editor's marks, annotations, the selection) is drawn
    // after them into whole. The pixels are those of DrawProject. Without a
    // project, while an editor is active or printing, it is DrawProject on
    // whole (CanDrawProjectInBands). Bands stacked one on the other over
    // the update's whole width, within what it paints (a pixel around it:
    // a band there draws only the objects that reach into it), may have their edges moved before
    // they run, so that each holds about as much to draw, or be laid out
    // again as tiles of the same area (columns of stacked bands) where the
    // objects lie in a strip wider than tall, or be fewer where few objects
    // are near the update (bands shrinks; the runner is asked for its new
    // size): the runner reads a band's area as it starts it. Runs that only prepare the objects (as many calls,
    // no band drawn, no context used) go through runShares, or through
    // runBands where none is given. underlay, when given, paints what lies
    // under the plan: underlay(i) into band i's context as the band starts,
    // before its plan; underlay(-1) into whole, before the plan is drawn
    // there instead.
    struct SHmPlanBand
    {
        CHmDC* dc = nullptr;
        HmRECT area{0, 0, 0, 0};
    };
    using HmBandRunner = std::function<void(int count, const std::function<void(int)>& body)>;
    using HmBandUnderlay = std::function<void(int band)>;
    bool CanDrawProjectInBands() const;
    void DrawProjectInBands(CHmDC* whole, std::vector<SHmPlanBand>& bands, const HmBandRunner& runBands, int x,
                            int y, const HmRECT& update, int flags, const HmBandRunner& runShares = {},
                            const HmBandUnderlay& underlay = {});
    // within, when given: the clip the context paints into; rooms and walls
    // that lie wholly outside it are not drawn.
    void DrawRoomFloor(CHmDC* dc, int width, int height, double zoom, int ox, int oy, bool unused, int ax, int ay,
                       int flags, const HmRECT* within = nullptr);
    void DrawRoomFloorGrid(CHmDC* dc, int width, int height, double zoom, int ox, int oy, int ax, int ay, int flags);
    void DrawRoomWalls(CHmDC* dc, int width, int height, double zoom, int ox, int oy, int ax, int ay, int flags,
                       bool overScan, const HmRECT* within = nullptr);
    void DrawGridLabels(CHmDC* dc, double zoom, int ox, int oy, int flags);
    void DrawTempObject(CHmDC* dc, double zoom, int ox, int oy);
    void DrawSelection(CHmDC* dc, int ox, int oy);
    // DrawProject's two halves: what lies under the editor's marks (clipped
    // to the plan; one band's part of it on a worker thread in a banded
    // draw), and those marks, annotations and the selection over it.
    void DrawProjectUnderlay(CHmDC* dc, int x, int y, const HmRECT& update, int flags);
    void DrawProjectOverlay(CHmDC* dc, int x, int y, const HmRECT& update, int flags);
    // A drag's plan drawn in two halves split at the first object that moves
    // with the selection: what is drawn before it (the floor, the grid, the
    // walls, the objects before it) does not change while the selection is
    // dragged, and is drawn once into a picture kept for the drag.
    // Where an object stands in the drawing order: its layer, then its slot.
    struct SHmDrawOrder
    {
        int layer = 0;
        int slot = 0;
        bool operator==(const SHmDrawOrder&) const = default;
    };
    // While the selection is dragged in the plan view (no editor, not
    // printing, the plan's caches on).
    bool IsDraggingSelection() const;
    // What MoveSelection moves: the drawing order of its first object, the
    // objects' slots (ascending), and the rectangle within which they draw
    // all they draw where they stand now, in the plan's device pixels at
    // (x, y) with the margin the plan culls by; false without one, or when
    // the plan cannot be drawn in halves now.
    struct SHmSelectionMove
    {
        SHmDrawOrder first;
        std::vector<int> slots;
        HmRECT reach{0, 0, 0, 0};
    };
    bool GetSelectionMove(int x, int y, int flags, SHmSelectionMove& move);
    // DrawProject's drawing before the object at `split` (without the
    // overlay), and from it on (the objects from it on, the temporary
    // object, the grid labels and the overlay): the second drawn over the
    // first in the same area are DrawProject's pixels.
    void DrawProjectBefore(CHmDC* dc, int x, int y, const HmRECT& update, int flags, const SHmDrawOrder& split);
    // `moving`, if given, holds the moving objects' slots as GetSelectionMove
    // found them.
    void DrawProjectFrom(CHmDC* dc, int x, int y, const HmRECT& update, int flags, const SHmDrawOrder& split,
                         const std::vector<int>* moving = nullptr);
    // DrawProjectFrom without the overlay.
    void DrawProjectUnderlayFrom(CHmDC* dc, int x, int y, const HmRECT& update, int flags, const SHmDrawOrder& split,
                                 const std::vector<int>* moving = nullptr);
    // DrawProjectUnderlay without the objects MoveSelection moves: outside
    // where those may draw (GetSelectionMove's reach) the same pixels.
    void DrawProjectStill(CHmDC* dc, int x, int y, const HmRECT& update, int flags);
    // DrawProjectStill's drawing from the object at `split` on: drawn over
    // DrawProjectBefore's in the same area, DrawProjectStill's pixels.
    void DrawProjectStillFrom(CHmDC* dc, int x, int y, const HmRECT& update, int flags, const SHmDrawOrder& split);
    // Where a part the selection's drag moves is drawn now, from where it was
    // first measured in the drag, in `rect`; false where that does not hold
    // (the part is measured then).
    bool FollowedPartRect(const CHmPart& part, size_t slot, HmRECT& rect) const;
    // Counts the drags of the selection that moved, so that a picture kept
    // for one is not taken for the next.
    int m_nSelectionDragSerial = 0;
    // The drawn rectangles of the objects a drag moves, by slot: each
    // measured where the drag first meets it (or after a snap turned or
    // resized it) and moved along with it since, a pixel wider each way for
    // the rounding of its new device points; for one drag in one view. Parts
    // whose drawing does not simply move along keep their last measure.
    struct SHmMovedExtent
    {
        bool known = false;
        double x = 0.0, y = 0.0, rotation = 0.0, width = 0.0, height = 0.0;
        HmRECT rect{0, 0, 0, 0};
        // Measured where it stands, for a part whose drawing does not move
        // along: it holds only there.
        bool onlyThere = false;
    };
    struct SHmMovedExtents
    {
        int serial = -1;
        double zoom = 0.0;
        int ox = 0, oy = 0, flags = 0;
        std::vector<SHmMovedExtent> slots;
    };
    SHmMovedExtents m_MovedExtents;
    // While a drag's halves are drawn, the measured extents of the objects
    // that do not move (tables and groups too, which are measured afresh
    // otherwise) are kept by slot for the drag and view.
    struct SHmDragMeasures
    {
        int serial = -1;
        double zoom = 0.0;
        int ox = 0, oy = 0, flags = 0;
        std::vector<HmRECT> rects;
        std::vector<unsigned char> known;
    };
    SHmDragMeasures m_DragMeasures;
    bool m_bDragMeasuresOn = false;
    // The kept extent of a part that does not move, or null; and keeping one.
    const HmRECT* HeldDragMeasure(const CHmPart& part, int ox, int oy, double zoom, int flags);
    void HoldDragMeasure(const CHmPart& part, int ox, int oy, double zoom, int flags, const HmRECT& rect);
    // Adds where the moving part is drawn to the dirty rectangle, from its
    // kept extent where that holds, else measured (and kept).
    void AddMovedPartToDirtyRect(HmRECT* dirty, CHmPart& part, size_t slot, bool follow);
    // Every part's cached device corners for that origin and zoom, before
    // bands read them on several threads.
    void WarmPartCorners(int ox, int oy, double zoom);
    // The current floor's objects, layer by layer, in side views while the
    // side editor is active; with an update rectangle only the objects that
    // reach into it (the plan view), without one every object (the paper).
    void DrawFloorObjects(CHmDC* dc, double zoom, int ox, int oy, int flags, const HmRECT* update);
    // What DrawProjectUnderlay draws: the floor under the objects, the
    // objects from m_DrawnFrom up to before m_DrawnBefore, what lies over
    // them (DrawProjectBefore and DrawProjectFrom set it for a call).
    bool m_bDrawnUnderObjects = true;
    bool m_bDrawnOverObjects = true;
    SHmDrawOrder m_DrawnFrom{0, 0};
    SHmDrawOrder m_DrawnBefore{INT_MAX, INT_MAX};
    // While set, the objects MoveSelection moves are left out.
    bool m_bDrawnStillOnly = false;
    // While set, DrawFloorObjects tests these slots (ascending) instead of
    // those the floor's index finds near the update.
    const std::vector<int>* m_pDrawnNear = nullptr;
    // The rectangle a part may draw into beyond `r`, its device rectangle,
    // at most, as cheaply bounded; false for a part whose reach has no such
    // bound (it is measured).
    bool GetPartReachBound(const CHmPart& part, const HmRECT& r, double zoom, HmRECT& bound) const;
    // What the floor's index finds near areas of a drag's view, kept for the
    // drag: the parts that do not move with where DrawFloorObjects may draw
    // them (their rectangles grown by its margin), by slot, ascending.
    struct SHmDragNear
    {
        int serial = -1;
        const void* floor = nullptr;
        int parts = 0;
        double zoom = 0.0;
        int ox = 0, oy = 0, flags = 0;
        std::vector<HmRECT> areas;
        std::vector<int> slots;
        std::vector<HmRECT> reach;
    };
    SHmDragNear m_DragNear;
    // The slots, ascending, DrawFloorObjects need test for `update` in a
    // drag: those kept that may draw there and the moving ones.
    void GetDragNear(const HmRECT& update, int ox, int oy, int flags, const std::vector<int>* moving,
                     std::vector<int>& near);
    // The plan's caches (the floor's object index, the objects' measured
    // extents) are on by default; tests and benchmarks turn them off to
    // compare with the plain walk over every object.
    static void SetPlanCachesEnabled(bool on);
    static bool PlanCachesEnabled();
    // A banded redraw with fewer objects near its update draws on one
    // thread (1,000; the band checks draw small plans in bands).
    static void SetBandsPayFromParts(size_t parts);
    // How many times the plan's drawing has drawn an object so far, on all
    // threads (what a redraw costs beyond its floor and walls), and how many
    // bands it has drawn in.
    struct SHmPlanDrawCounts
    {
        uint64_t objects = 0;
        uint64_t bands = 0;
    };
    static SHmPlanDrawCounts PlanDrawCounts();
    // The part's whole drawn extent: its captions, markers and the like too.
    void AddObjectToDirtyRect(HmRECT* rect, CHmPart* part, bool replace) override;
    // Where the selection's handles and marks reach.
    void AddSelectionToDirtyRect(HmRECT* rect);
    // Where the part's pixels reach as the plan draws it at the origin given:
    // its drawing rectangle and, for a part that may draw past it, all that it
    // draws, text measured with the given context (one of its own when null).
    HmRECT GetPartDrawnRect(CHmPart& part, int ox, int oy, double zoom, int flags, CHmDC* measure);
    int GetPartDrawFlagsFromOptions() const;
    // The grid cell of a plan point, such as "B3"; empty left of or above the
    // first labelled cell.
    CHmString GetGridCellNumber(CHmDPoint pt) const;
    // Spreadsheet column letters: 0 A, 25 Z, 26 AA, 701 ZZ, 702 AAA.
    static CHmString GetGridColumnName(int column);

    // Draw flag word bits the core sets.
    enum : int
    {
        HM_DRAWFLAG_CAPTIONS = 0x1,
        HM_DRAWFLAG_SELECTION = 0x8,
        HM_DRAWFLAG_FLOOR_TEXTURES = 0x10,
        HM_DRAWFLAG_GRID = 0x20,
        HM_DRAWFLAG_GRID_LABELS = 0x40,
        HM_DRAWFLAG_BLACK_WHITE = 0x80,
        HM_DRAWFLAG_NO_BACKGROUND = 0x200,
    };

    // ---- Selection ----
    // (x, y) in plan pixels.
    int FindPartFromPoint(int x, int y, EHmEventSource source, bool preferSelected);
    void PartSelectionCollect();
    int GetSelCount() const { return m_Selection.m_nOwnerCount; }
    // ---- X3D scene (AppCoreX3dScene.cpp, AppCoreX3dViews.cpp) ----
    // Writes the whole project as one X3D scene; an empty path becomes the
    // default name in the application-data folder. False when the file
    // cannot be opened or a write fails.
    bool CreateWrlExportFile(CHmString& path, EHm3dViewerMode mode, bool phong, int lightSet, bool userViewpoints,
                             CHm3DFloorLayerVis* visibility, EHmX3dUrlProcessing urlMode,
                             const CHmString& exportFolder);
    // Null: the project's set. An empty set gets one start viewpoint. The
    // scene writer gives it to a copy: a project without viewpoints of its
    // own keeps none, and is neither changed nor saved with one.
    void Init3DViewpoints(CHmViewpointSet* set);
    // A viewpoint taken in the 3D window: the viewpoints editor opens when it
    // is not open yet and adds it as one of its undo steps, selected. False
    // when the editor cannot open (another editor is active).
    bool AddViewpointThroughEditor(const CHmViewpoint& viewpoint);
    void WriteEdgeEnhanceScreenEffect(FILE* file);
    // The height, in plan units above the floor's own level, on which a
    // viewer standing at (x, y) of that floor stands.
    double Get3DSurfacePos(double x, double y, int floor);
    // The cameras of the set; `generated` says the set holds only the start
    // the writer made up, and other viewers then bind the overview first.
    void WriteX3dViewpoints(SHm3DExportPars& pars, const CHmViewpointSet& set, bool generated,
                            const std::vector<double>& elevations, double top, bool userViewpoints);
    void WriteX3dLights(SHm3DExportPars& pars, int lightSet);
    // A page showing the scene with the shipped web viewer (AppCoreWebPage.cpp).
    // False, and no page, for another target, a scene that cannot be read or
    // a page that cannot be written.
    bool CreateWebpageForX3D(const CHmString& pagePath, EHm3dTargetWindow target, const CHmString& scenePath);
    // Copies the shipped web viewer (its MANIFEST's files) into a folder of
    // that name beside a page; false when it is not installed or a copy fails.
    bool PlaceWebViewerBeside(const CHmString& pageFolder, EHm3dTargetWindow target) const;

    // ---- Printing (AppCorePrint.cpp) ----
    // Draws one printed page (numbered from 0, row by row) of the current floor.
    void PrintProjectPage(CHmDC* dc, int page, CHmPrintSizeCalculator* calc, int flags);

    // ---- Selection (the parts the floors and files need) ----
    int GetFirstSelected() const;
    CHmPart* IsMultiSelection();
    CHmDRect GetSelectedObjectsBBox();
    void LockSelectedObjects(int setBits, int clearBits);
    void OnSelectionChange();
    void ClearSelection(bool notify);
    void SetSelection(int index, bool redraw);
    void AddToSelection(int index, bool redraw);
    void RemoveFromSelection(int index, bool redraw);
    // The rubber band, in plan pixels.
    void AddToSelection(HmRECT& rect, bool touching, bool redraw);
    void SetSelection(HmRECT& rect, bool touching, bool redraw);
    void SelectAllObjects();
    void SelectObjectsWithSameColor();
    void SelectObjectsWithSameType();

    // ---- Plan input (positions in drawing-area pixels) ----
    bool MainViewMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                           bool* capture);
    bool MainViewMouseMove(unsigned flags, double x, double y, EHmEventSource source);
    bool MainViewMouseUp(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source);
    bool MainViewMouseDblClick(double x, double y);
    bool MainViewKeyDown(EHmKey key, unsigned flags);
    bool MainViewKeyUp(EHmKey key, unsigned flags);
    void MainViewKeyArrowsPressed(EHmKey key, unsigned flags);
    void MainViewKeyEscPressed();
    int RefreshMainViewCursor(unsigned flags, int x, int y);
    void MainViewRoundMousePos(double& x, double& y, EHmEventSource source) const;
    bool IsMousePosInProject(double x, double y) const;

    // ---- Overlays ----
    void DrawMeasureLine(unsigned flags, int x, int y);
    void DrawSelectionRect(int x, int y);
    void DrawMouseScroller(CHmDC* dc, int x, int y);
    void UpdateTempDimLines(HmRECT* dirty);
    void DeleteTempDimLines();

    // ---- Moving, snapping and arranging ----
    void MoveSelection(double dx, double dy, HmRECT* dirty);
    void SnapMovingSelectionToWalls(double& dx, double& dy);
    void MoveSelectedObjectsToTerrainLevel();
    void RotateSelectedObjects90degRight(double angle);
    void MirrorSelectedObjects(bool horizontally);
    void PlaceSelectedObjectsToLayer(int layer);
    void AlignSelectedObjects(int code);
    void SpaceEquallySelectedObjects(int code);
    void ZOrderBringToFront();
    void ZOrderBringForward();
    void ZOrderSendBackward();
    void ZOrderSendToBack();
    void ZOrderOrderbyZposition(bool notify);

    // ---- Object clipboard text (AppCoreClipboard.cpp) ----
    // Empty when nothing is selected.
    CHmString CopySelectedObjectsToClipboard();
    CHmString CutSelectedObjectsToClipboard();
    // Same floor of the same project: the objects are centred under the
    // pointer and follow it; elsewhere they keep their stored places.
    void PasteObjectsFromClipboard(const CHmString& text);

    // ---- Whole-project transforms (AppCoreTransforms.cpp) ----
    // Unit indexes in CHmUnits order; a negative one changes nothing.
    void TransformConvertUnit(int fromUnit, int toUnit);
    void TransformShift(double dx, double dy);
    // Factors below 1e-7 (zero and negative ones too) change nothing.
    void TransformScale(double factor);
    void TransformRotate(int angle);
    void TransformFlip(bool vertical);

    // ---- Grouping, duplicating and deleting (AppCoreGrouping.cpp) ----
    void GroupSelectedObjects();
    // The group colour dialog's outcome; false undoes the grouping.
    void FinalizeGroupingSelectedObjects(bool ok);
    // A group locked by a password is taken apart only once the caller has
    // checked the password. False when nothing was ungrouped.
    bool UngroupSelectedObject(bool passwordChecked = false);
    void DuplicateSelectedObjects();
    // A lone selected object goes even when locked in position; in a wider
    // selection the position lock keeps an object. Page areas always stay.
    void DeleteSelectedObjects();
    void DeleteAllObjects();
    void DeleteAllLabels();
    void DeleteAllDimensionLines();

    // ---- Layers, area labels and dimension lines (AppCoreLayers.cpp) ----
    // An empty name becomes "Layer n", n the new layer's index; it is made active.
    void AddNewLayer(const CHmString& name);
    void MoveCaptionsToNewLayer();
    void SetLayerVisible(int layer, bool visible);
    void DimensionSelectedObjects();
    // A negative unit: the project's statistics unit.
    void InsertAreaLabels(bool numberUnnamed, int statisticsUnit);
    // The texts (and sizes) of the area labels after the rooms were rebuilt.
    void UpdateAreaLabels();
    void DimensionAllWalls();
    void DimensionOneWall(int wall);

    // ---- Colour choice (AppCoreColorChoice.cpp) ----
    // True when the user confirmed and the caller is to apply the result; a
    // dialog with a delegate applies it itself and answers false.
    bool ExecuteCommonColorDialog(CHmColorDialogParams* params);
    // For callers with loose values: every pointer but colour may be null and
    // leaves its part of the dialog out; a null colour shows nothing.
    bool ExecuteCommonColorDialog(const CHmString& title, unsigned* colour, EHmFillStyle* fillStyle,
                                  bool fillStyleMode, int* transparency, CHmString* texture, unsigned secondColour,
                                  CHmAppearance* appearance, int flags);
    // Takes chosen texture files into the project and stamps the colour as used.
    // given: the parameters the dialog was opened with, when known; a
    // texture that differs from its own there is the user's pick.
    void FinalizeCommonColorDialog(CHmColorDialogParams* params, const CHmColorDialogParams* given = nullptr);
    // Widget 0 nothing, 1 an object's fill, 2 its front, 3 a room's floor
    // (item: the object's slot or the room's index).
    void SetHomeScreenEditPicker(int widget, int item);
    void HomeScreenEditPropertiesClicked();
    void SelectColorForHomeScreenEditPicker(const CHmString& title);
    void SelectColorForRegion(int room);
    bool FinalizeObjectProperties(EHmDlgResult result, CHmPart* part, bool userLibraryChanged);
    // True when the object's picture (its fill texture) could be loaded.
    bool AfterNewPictureSelectedForObject(CHmPart* part, double width, bool refresh);

    // ---- Rooms dialog (AppCoreRoomsDrawing.cpp) ----
    void ShowRoomsTuningDialog(int room);
    // The dialog's edited copy replaces the open project as one undo step;
    // the copy is emptied.
    void FinalizeRoomsTuningDialog(CHmProject* edited, int room);
    // Rooms and segments: -1 none; unit: the length unit areas are shown in.
    void DrawRoomMngOverview(CHmDC* dc, CHmProject* project, CHmFloorPlan* plan, int selRoom, int selSegment,
                             int unit, int ox, int oy, double zoom, int hotRoom, int hotSegment);
    // One room's walls unfolded into a w x h area; pieces gets one device
    // quadrilateral per drawn wall piece. holeColour 0xEEFFFFFE: the
    // dialog's gradient shows through openings.
    void DrawRoomMngSideView(CHmDC* dc, CHmProject* project, CHmFloorPlan* plan, int room, int selSegment, int w,
                             int h, std::vector<CHmDPolygon>& pieces, unsigned holeColour);

    // ---- Creating objects (AppCoreCreate.cpp) ----
    // A copy of the prototype (a user-library object), or a plain object of
    // that type when there is none, follows the pointer until placed.
    void LibStartCreatingObject(CHmPart* prototype, int type);
    // (x, y) in drawing-area pixels; the new slot, or -1 outside the project.
    int LibStartCreatingObjectByDropAtPos(int item, int x, int y, bool notify);
    void CreateMeasLine();
    void AddNewLabel(bool here);
    void ApplyFormatPainterToObject(int index);
    // Null: the first-selected object, else the one under the pointer.
    bool ShowProperties(CHmPart* part);

    // ---- Command captions, icons and shortcuts (AppCoreCommands.cpp, AppCoreShortcuts.cpp) ----
    // The active editor may answer the caption and the shortcut of any code.
    // The long form adds the shortcut in parentheses and, for a few codes, an
    // explanation; codes without a caption give an empty text.
    CHmString GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, bool longForm) const;
    // The language-file items the command captions are looked up under, with
    // their English texts; for checking the shipped language files.
    struct SHmCaptionKey
    {
        const char* section;
        int item;
        const char* english;
    };
    static std::vector<SHmCaptionKey> GetCommandCaptionKeys();
    // The icon's base name (":/icons/svg/<name>.svg"); empty when none.
    CHmString GetMainToolbarButtonIconName(EHmMainToolbarButtonCode code, bool& mirrorInRtl, bool& darkAdapt) const;
    bool IsMainToolbarButtonCheckable(EHmMainToolbarButtonCode code) const;
    // A set of EHmInterface bits (HM_PRESENCE_*).
    uint8_t GetMainToolbarButtonInterfacePresence(EHmMainToolbarButtonCode code) const;
    bool IsMainToolbarButtonForInterface(EHmMainToolbarButtonCode code, EHmInterface variant) const;
    // Modifiers are HM_KEY_* bits; false, with both outputs 0, when none.
    bool GetMainToolbarButtonShortcut(EHmMainToolbarButtonCode code, unsigned& modifiers, EHmKey& key) const;
    CHmString ShortcutToString(unsigned modifiers, EHmKey key) const;

    // ---- Help topics and about text (AppCoreHelp.cpp) ----
    // Topic 0 is the active editor's topic.
    void OpenHelpTopic(int topic) const;
    CHmString GetHelpAboutText() const;


    // ---- Command dispatch and enabling (AppCoreDispatch.cpp) ----
    // The active editor is offered the code first. True when the code was
    // run; false, with nothing changed, for the main window's and the
    // editors' own codes.
    bool DoMainToolbarButtonAction(EHmMainToolbarButtonCode code, int sender = 0);
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code);
    // checkState: the state of a checkable button (false otherwise).
    bool IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& checkState);
    // Pushes the enabled and checked states of the edit, group, format
    // painter, side view, align, distribute and order commands; the outputs
    // (when given) get the number of selected objects and the first one's type.
    void EnableAlignCommandsCore(int* selCount, int* firstKind);
    // Checks that mouse tool and unchecks the others of its group.
    void CheckMouseStateToolbarButtons(EHmMainToolbarButtonCode code);
    void CheckViewMenuItems();

    // True while the editor with that code is the active one.
    bool IsEditorActive(EHmEditorCode code) const;
    bool IsSideEditorActive() const override;
    int GetSideEditorEditedSide() const override;

    // ---- Editors ----
    IHmSpecialEditor* GetActiveEditor() const { return m_pActiveEditor; }
    // Closes the active editor; a cancellation that is not forced asks the
    // editor first. False when the editor stays open.
    bool DeactivateActiveEditor(bool cancel, bool force);

    // ---- Editor switching (AppCoreEditorSwitch.cpp) ----
    // activate true switches the editor on (an active one stays as it is),
    // false closes it; discard (closing only) throws its changes away. True
    // when the switch took place. Changes kept become one undo step of the
    // core for the wall, side, polygon, viewpoints and terrain editors.
    bool ActivateWallEditor(bool activate, bool discard, bool unused);
    bool ActivateSideEditor(bool activate, bool discard, int side);
    bool ActivatePageLayoutEditor(bool activate, bool discard, const CHmString& layoutFile, CHmPrintPageInfo* page);
    // The object in that slot of the current floor, or one not on the floor
    // (owned by the caller); false for neither.
    bool ActivatePolygonEditor(bool activate, bool discard, int objectIndex, CHmPart* newObject);
    // The print area as a rectangle in the polygon editor; an empty or
    // outlying rectangle starts as 90 % of the plan, centred.
    bool ActivatePrintAreaEditor(CHmDRect& rect);
    bool ActivateAttachmentEditor(bool activate, bool discard);
    bool ActivateAnnotationsEditor(bool activate, bool discard);
    bool ActivateViewpointsEditor(bool activate, bool discard);
    bool ActivateTerrainEditor(bool activate, bool discard);
    // ---- Keys and nudges the plan editors share (AppCoreEditorKeys.cpp) ----
    // Escape closes the active editor discarding (when the user agrees),
    // Ctrl+Enter keeping its work; both only while no pointer interaction is
    // in progress. True when the key was one of the two.
    bool CloseEditorByKey(EHmKey key, unsigned flags);
    // What an arrow key moves a selection by: one device pixel in plan units,
    // five with Shift; (0, 0) for other keys.
    CHmDPoint EditorArrowOffset(EHmKey key, unsigned flags) const;
    // True once the pointer is far enough from the press for a drag.
    static bool IsDragStarted(const CHmDPoint& press, double x, double y);
    // Switches on the editor of that code with default arguments.
    bool ActivateSpecialEditor(EHmEditorCode code);
    // The side editor shows another side; the changes so far are one undo step.
    bool SwitchSideEditorSide(int side);
    // While the side editor runs, its elevation's objects in plan terms (true:
    // width, depth, height above the floor and plan turn as on the plan) or
    // back in side-view terms (false), for a dialog that shows and writes the
    // real sizes of the objects it edits there. The side view's horizontal
    // shift stays as it is, so a round trip gives the elevation back. False,
    // with nothing changed, when the side editor is not active.
    bool SideEditorObjectsInPlanTerms(bool plan);
    // A group shown in the side editor holds only the sub-objects seen from
    // that side; this gives a copy of it its sub-objects from the plan, with
    // the copy's colours. Nothing for other objects or outside the editor.
    void SideEditorRecoverSubParts(CHmPart* copy) const;
    // Ends the pointer mode; switching is true when an editor is about to open.
    void MainViewFinishInterAction(bool switching);
    // On for one use or, with repeat, until switched off; on needs a selection.
    void ActivateFormatPainter(bool activate, bool repeat);

    // ---- Members, in this order ----
    int m_nDraggedPart = -1;
    double m_dGrabOffsetX = 0.0;
    double m_dGrabOffsetY = 0.0;
    bool m_bDragMoved = false;
    bool m_bMainWndReady = false;
    bool m_bAppExiting = false;
    // The open project; m_pProject (the base's pointer) is what the lower
    // floors read, set from the moment HM_GetCore hands the core out.
    std::unique_ptr<CHmProject> m_Project;
    CHmMissingFileList m_MissingFiles;
    CHmFloorPlan* m_pFloorPlan = nullptr;  // owned; released by SetAppExiting
    CHmString m_sProjectPath;              // empty: untitled
    // (the data folder is the base's m_sDataFolder)
    std::vector<CHmString> m_SampleProjects;
    CHmFileChangeMonitor m_FileMonitor;
    CHmUndoManager* m_pUndoManager = nullptr;  // owned; released by SetAppExiting
    bool m_bCatchUndo = true;
    int m_nArrowUndoItem = -1;
    int m_nUserAxisX = 1;
    int m_nUserAxisY = 2;
    int m_nUserAxisDepth = 3;
    // (the interaction state is the base's m_nInterActionState)
    bool m_bAddMoreMode = false;
    // The temporary dimension lines of a dragged part on a wall are there.
    bool m_bTempDimensions = false;
    // Whether the part is one of those lines, which follow the dragged part
    // without an edit.
    static bool IsTempDimensionLine(const CHmPart& part);
    bool m_bMeasureAsLine = false;
    // (the measured length is the base's m_dMeasuredLength)
    double m_dPointerX = 0.0;
    double m_dPointerY = 0.0;
    // (the library, its pages and 3D preview sheets are CHmCoreLibrary's
    // m_UserLibrary, m_LibraryPages and m_Library3DImages)
    std::vector<CHmLibLocObjName> m_LibLocNames;  // indexed by library object id
    bool m_bLib3DPreviewsAvailable = false;
    std::map<CHmString, CHmStringList> m_ProtoDepends;
    std::map<CHmString, CHmStringList> m_ProtoDependsCs;  // the built-in 3D window's
    int m_nFirstSelected = -1;
    CHmPartSelection m_Selection;
    // (the printing flag is the base's m_bPrinting)
    CHmPart m_BkgScanPart;
    CHmPart m_FormatPainterSource;
    CHmString m_sCopyBuffer;
    bool m_bBlackAndWhite = false;
    bool m_bShowAnnotations = true;
    CHmAppearance m_HomePickerAppear;
    EHmFillStyle m_nHomePickerFillStyle = static_cast<EHmFillStyle>(0);
    unsigned m_nHomePickerColor = 0;
    int m_nHomePickerItem = -1;
    int m_nHomePickerWidget = 0;
    IHmSpecialEditor* m_pActiveEditor = nullptr;  // one of the eight below; never released through it
    // Owned; created by the constructor in this order, released by
    // SetAppExiting (or the destructor of a core that never exited).
    CHmWallEditor* m_pWallEditor = nullptr;
    CHmSideEditor* m_pSideEditor = nullptr;
    CHmPageLayoutEditor* m_pPageLayoutEditor = nullptr;
    CHmPolygonEditor* m_pPolygonEditor = nullptr;
    CHmAttachmentEditor* m_pAttachmentEditor = nullptr;
    CHmAnnotationsEditor* m_pAnnotationsEditor = nullptr;
    CHmViewpointsEditor* m_pViewpointsEditor = nullptr;
    CHmTerrainEditor* m_pTerrainEditor = nullptr;
    double m_dZoom = 1.0;
    double m_dRoundingZoom = 0.0;
    double m_dRebuiltZoom = 0.0;  // the zoom of the last RebuildRoom
    int m_nLeftMarginPix = 0;
    int m_nTopMarginPix = 0;
    int m_nRightMarginPix = 0;
    int m_nBottomMarginPix = 0;
    CHmDRect m_TempShape;      // plan units: (left, top) first corner, (right, bottom) second
    int m_nTempShapeKind = 0;  // 0 none, 1 line, 2 rectangle, 3 ellipse

private:
    // ---- The eight editors (AppCore.cpp) ----
    void CreateEditors();
    void ReleaseEditors();
    // ---- Closing an editor (AppCoreEditorSwitch.cpp) ----
    enum EHmCloseRule
    {
        HmClose_UndoBefore,  // the backup becomes an undo step before the editor goes
        HmClose_NoUndo,      // changes mark the project modified, no undo step
        HmClose_Untouched,   // the project's modified flag is left alone
    };
    bool CloseEditorByRule(IHmSpecialEditor* editor, bool discard, EHmCloseRule rule);
    bool ActivateEditorOfPlan(IHmSpecialEditor* editor, bool activate, bool discard);
    bool AfterEditorClosed(IHmSpecialEditor* editor, bool discard);
    void KeepEditorBackupAsUndoStep(IHmSpecialEditor* editor);
    void KeepSideEditorChanges();
    void MarkProjectModified();

    // ---- Command helpers (AppCoreDispatch.cpp) ----
    // The first selected object as the commands see it; count becomes the
    // number of selected objects, 0 when the first one's slot holds no
    // object (or, with honourAppTag, an editor's own object).
    CHmPart* GetFirstSelectedForCommands(int& count, bool honourAppTag);
    // Under the pointer position; -1 when none.
    int GetRoomUnderPointer() const;
    int GetWallUnderPointer() const;
    void StartOrEndMeasuring(bool asLine);
    void ToggleLock(int bit);
    void ToggleShowObjects();
    void ToggleViewOption(bool& option, bool listingChanges);

    // A move step of a dragged object; true when handled.
    bool MoveDraggedPart(unsigned flags, double px, double py, bool left);
    void RearrangeParts(std::vector<CHmPart>& parts);
    // Releases every object of that type on the current floor; one undo step
    // only when there was one.
    void DeleteAllObjectsOfType(int type);
    void FinishProjectTransform(bool reloadScan, bool markModified);
    void MakeLayerOfPartVisible(const CHmPart& part);
    // The new object in that slot follows the pointer, held by its centre.
    void StartPlacingNewObject(int slot);
    // Opens the wall or terrain editor for a text of its own (AppCoreClipboard.cpp).
    void PasteEditorClipboardText(const CHmString& section, const CHmString& text);
    // The clipboard text of the selection; release frees what is written.
    CHmString WriteSelectedObjectsToText(bool release);
    // A texture file of that title known to the libraries; empty when none.
    CHmString LibFindTextureFileTitle(const CHmString& title) const;
    CHmString LibParentName(int parent) const;
    // The rooms' definitions into the current floor; a floor of one room
    // takes its floor look too.
    void SaveRoomDefinitionsToFloor();
};

// The plans' total sizes (with margins) differ by 1e-7 or more: the view
// must be fitted again after an undo or redo.
bool HM_TotalSizeDiffers(const CHmProject& a, const CHmProject& b);

// The single core, created on first use.
CHmAppCore* HM_GetCore();

// The object behind HM_GetCore; null until first use. Only tests replace it.
extern CHmAppCore* g_pAppCore;
