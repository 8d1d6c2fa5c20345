#pragma once

// The wall editor. Only the operations that the floor's loader, its
// statistics and the core's floors call live here so far, with the editor's
// activation on the framework's default behaviour (WallEditorLifecycle.cpp
// and the core's app/AppCoreEditors.cpp); the interactive editor joins them.

#include <vector>

#include "editors/SpecialEditorInterface.h"
#include "foundation/Decimal.h"

class CHmAppearance;
class CHmFloor;
class CHmFloorPlan;
class CHmPart;
class CHmString;
class CHmFloorRegion;
class CHmRoomWalls;

class CHmWallEditor : public IHmSpecialEditor
{
public:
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

    CHmFloorPlan* m_pFloorPlan = nullptr;  // the rooms of m_pProject's current floor; not owned
    bool m_bNewRoomMode = false;

    // Cuts every wall of the floor at the plan vertices on it, so that one
    // wall is one plan edge, and drops zero-length walls. The plan must come
    // from the floor's current walls. With rebuild and a change, the joints,
    // the plan and the core's rooms are rebuilt. True when anything changed.
    static bool SplitWallsToEdges(CHmFloor* floor, CHmFloorPlan* plan, bool rebuild);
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
};
