#pragma once

// The rooms of one floor, found from its walls. The wall lines form a planar
// graph (vertices where walls end, meet or cross; one edge per straight
// piece of wall line); every face of that graph that closes around an area is
// a room, and the outline of every connected group of walls is an outer
// region. The graph is rebuilt from the walls whenever rooms are needed and is
// never stored: what the user gave a room (name, surfaces, mouldings) lives in
// the floor's room definitions and is matched back to the new rooms by their
// first boundary edge.
//
// Plan coordinates: x to the right, y downwards. Angles in degrees from +x
// towards +y, so growing angles turn clockwise on the screen. Room boundaries
// run clockwise on the screen with the room on their right.
//
// Sources: FloorPlan.cpp (vertices, edges, tracing, plan queries),
// FloorPlanGraph.cpp (building the graph and splitting crossings),
// FloorPlanRegion.cpp (region polygons, holes, room definitions),
// FloorPlanIndex.cpp (the point index behind the look-ups), FloorPlanFloor.cpp
// (the entries taking a floor of the project), FloorPlanTransform.cpp (moving,
// scaling, turning and mirroring a plan with its floor; the surfaces of all
// rooms at once), FloorPlanDraw.cpp (screen polygons, room drawing and the
// wall face under the cursor).

#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "walls/FloorPlanDef.h"
#include "foundation/DPolygon.h"
#include "foundation/Decimal.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

class CHmDC;
class CHmFloor;
class CHmPlanEdge;
class CHmRoomWalls;
class CHmWall;
struct SHm3DExportPars;

// ---- Graph ---------------------------------------------------------------------

class CHmPlanVertex
{
public:
    CHmPlanVertex() = default;
    CHmPlanVertex(double px, double py) : x(px), y(py) {}
    explicit CHmPlanVertex(const CHmDPoint& p) : x(p.x), y(p.y) {}

    double x = 0.0;
    double y = 0.0;
    std::vector<CHmPlanEdge*> m_Edges;  // not owned; sorted by leaving angle
    int m_nDegree = 0;                  // entries in m_Edges
    int m_nComponent = -1;              // connected group; -1 not yet visited
    HmPOINT m_ScreenPt{0, 0};           // scratch for drawing code
    std::vector<double> m_Angles;       // parallel to m_Edges: whole degrees 0 to 359

    CHmDPoint GetPoint() const { return CHmDPoint(x, y); }

    // Inserts after every edge whose whole-degree angle is not greater, so
    // edges of equal whole angles keep the order in which they came.
    void AddEdge(CHmPlanEdge* e, double angle);
    // The edge after e around this vertex: the next greater angle, or the
    // next smaller one when backwards. With skipUsed, edges whose side for
    // this walk is taken are passed over and e itself comes last. Null when
    // e does not touch the vertex or no edge is left.
    CHmPlanEdge* GetNextEdge(const CHmPlanEdge* e, bool backwards, bool skipUsed) const;
};

class CHmPlanEdge
{
public:
    CHmPlanEdge(CHmPlanVertex* first, CHmPlanVertex* second, double angle, int wall)
        : m_pFirst(first), m_pSecond(second), m_dAngle(angle), m_nWall(wall) {}

    CHmPlanVertex* m_pFirst;
    CHmPlanVertex* m_pSecond;  // moves to the split point when the edge is split
    bool m_bRightFree = true;  // right of first -> second on the screen
    bool m_bLeftFree = true;
    double m_dAngle;           // of the wall it lies on, kept through splits
    int m_nWall;               // index in the floor's CHmRoomWalls
    int m_nIndex = -1;         // position in the plan's edge list once the graph is built

    // Whether the side a walk leaving 'from' takes is already taken (room
    // walks keep the face on their right, outer walks on their left). A null
    // 'from' asks whether both sides are taken.
    bool IsUsed(const CHmPlanVertex* from, bool outerRule) const;
    // Takes that side and returns the other end.
    CHmPlanVertex* GetNextVert(const CHmPlanVertex* from, bool outerRule);
    CHmPlanVertex* GetOtherVert(const CHmPlanVertex* from) const
    { return from == m_pFirst ? m_pSecond : m_pFirst; }
};

// Finds points again within the plan's 1e-7 tolerance without scanning every
// point: grid cells a little larger than the tolerance, in one flat table of
// (cell, index) entries found by probing. A large floor's look-ups are cache
// misses; a table of nodes cost two or three of them a look-up and an
// allocation a cell. Entries are indexes into the owner's list; a look-up
// gives the lowest matching index, which is what a scan in list order would
// find.
class CHmPlanPointIndex
{
public:
    void Clear();
    // Room for this many points without the table growing.
    void Reserve(size_t count);
    void Add(double x, double y, int index);
    // Lowest index whose point lies within 1e-7 of (x, y) in both coordinates,
    // judged by 'at'(index) for the point of an index; -1 when none.
    template <class FAt>
    int Find(double x, double y, FAt at) const;
    // Every index whose cell lies next to the point's (a superset of the
    // matches within 1e-7), unordered and unfiltered.
    void Candidates(double x, double y, std::vector<int>& out) const
    {
        ForEachCandidate(x, y, [&out](int idx) { out.push_back(idx); });
    }

private:
    struct SSlot
    {
        uint64_t key = 0;
        int index = -1;  // -1: empty
    };

    static bool CellOf(double x, double y, int64_t& cx, int64_t& cy);
    static uint64_t Key(int64_t cx, int64_t cy);
    // The cells a point within the tolerance of (x, y) can lie in.
    static bool CellRange(double x, double y, int64_t& x0, int64_t& x1, int64_t& y0, int64_t& y1);
    size_t SlotOf(uint64_t key) const
    {
        uint64_t h = key ^ (key >> 31);
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<size_t>(h ^ (h >> 29)) & m_nMask;
    }
    void Grow(size_t slots);
    template <class F>
    void ForEachCandidate(double x, double y, F f) const;

    std::vector<SSlot> m_Slots;  // a power of two, at most half used
    size_t m_nMask = 0;
    size_t m_nUsed = 0;
    std::vector<int> m_Outside;  // points too large or not finite for a cell
};

template <class F>
void CHmPlanPointIndex::ForEachCandidate(double x, double y, F f) const
{
    for (int idx : m_Outside)
        f(idx);
    int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (m_Slots.empty() || !CellRange(x, y, x0, x1, y0, y1))
        return;
    for (int64_t ix = x0; ix <= x1; ++ix)
        for (int64_t iy = y0; iy <= y1; ++iy)
        {
            // Entries of one cell lie in one run of used slots from its
            // slot on: the table only grows and is cleared whole.
            const uint64_t key = Key(ix, iy);
            for (size_t s = SlotOf(key); m_Slots[s].index >= 0; s = (s + 1) & m_nMask)
                if (m_Slots[s].key == key)
                    f(m_Slots[s].index);
        }
}

template <class FAt>
int CHmPlanPointIndex::Find(double x, double y, FAt at) const
{
    int best = -1;
    ForEachCandidate(x, y, [&](int idx) {
        if (best >= 0 && idx >= best)
            return;
        const CHmDPoint p = at(idx);
        if (std::abs(p.x - x) < 1e-7 && std::abs(p.y - y) < 1e-7)
            best = idx;
    });
    return best;
}

// ---- Regions -------------------------------------------------------------------

class CHmFloorRegion
{
public:
    // Surfaces of a region, for GetSurfaceAppearance.
    enum ESurface
    {
        SURFACE_FLOOR = 0,
        SURFACE_CEILING = 1,
        SURFACE_WALLS = 2,        // walls of a room
        SURFACE_OUTER_WALLS = 3,  // walls of an outer region
    };
    // Polygons offered to drawing code.
    enum EWallPolyType
    {
        POLY_OUTLINE = 0,
        POLY_INNER = 1,
        POLY_NO_HOLES = 2,
    };

    CHmFloorRegion();

    // Boundary as traced: edge k runs from cycle vertex k to k + 1 (wrapping).
    std::vector<CHmPlanVertex*> m_Vertices;  // not owned: the plan owns them
    std::vector<int> m_EdgeWalls;            // per edge: wall index
    std::vector<int> m_SegmentIds;           // per edge: straight-run number

    CHmString m_sName;
    CHmAppearance m_FloorAppearance;
    CHmAppearance m_CeilingAppearance;
    CHmAppearance m_WallAppearance;
    int m_nReserved = 0;  // carried to and from the room definition unchanged
    CHmDecorativeMolding m_BaseMolding;
    CHmDecorativeMolding m_CrownMolding;

    CHmDPolygon m_InnerPolygon;                // one corner per boundary edge on the wall faces
    std::vector<CHmDPolygon> m_NoHolesPolygons; // floor left after cutting the floor openings
    // The screen box WarmScreenBox kept, and the view it holds for (zoom 0:
    // none).
    struct SHmScreenBox
    {
        double zoom = 0.0;
        int offX = 0, offY = 0;
        HmRECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    } m_WarmScreenBox;
    CHmDPolygon m_OutlinePolygon;              // rooms: the inner polygon; outer: outside faces
    bool m_bOuter = false;

    // Screen points for drawing code; never copied with the region.
    struct SHmScreenCache
    {
        SHmScreenCache() = default;
        SHmScreenCache(const SHmScreenCache&) {}
        SHmScreenCache& operator=(const SHmScreenCache&) { return *this; }
        std::vector<HmPOINT> m_Points;
        std::vector<HmPOINT> m_ControlPoints;
    };
    SHmScreenCache m_ScreenCache;

    // Wall of edge k, or -1 when the lists do not reach that far.
    int GetEdgeWall(int k) const;

    void CalculateInnerVertices(const CHmRoomWalls* walls);
    void CalcInnerPoly(CHmDPolygon& perEdge, CHmDPolygon& allCorners, const CHmRoomWalls* walls) const;
    // Through the boundary vertices (the wall lines, not their faces) with
    // walked-out-and-back walls removed. A height of 0 or more keeps only
    // walls whose both heights are that height; *skipped tells if any was
    // left out.
    void TransformToSimplePolygon(CHmDPolygon& out, const CHmRoomWalls* walls, double height,
                                  bool* skipped) const;
    static void CalculateWithoutHoles(const CHmDPolygon& floorPolygon, const std::vector<CHmDPolygon>& holes,
                                      std::vector<CHmDPolygon>& pieces);
    void CalculateWithoutHoles(const std::vector<CHmDPolygon>& holes);

    double GetAreaWithoutHoles() const;
    bool PtInRegion(const CHmDPoint& pt) const;
    CHmDRect GetInnerBoundingRect() const;
    CHmDPoint GetInnerNoHolesCentroid(CHmDRect* rect) const;
    CHmDRect GetBoundingRect() const;
    CHmPlanVertex* SafeGetVertex(int i) const;
    bool ContainsEdge(const CHmDPoint& a, const CHmDPoint& b) const;
    bool ContainsEdge(int wall) const;
    bool operator==(const CHmFloorRegion& other) const;
    // Name, stored integer, outer flag and appearances only.
    void CopyFrom(const CHmFloorRegion& other);
    const CHmAppearance& GetSurfaceAppearance(int surface) const;
    CHmAppearance& GetSurfaceAppearance(int surface);

    bool SaveToItem(CHmFloorPlanDef::CFloorPlanItem* item) const;
    bool LoadFromItem(const CHmFloorPlanDef::CFloorPlanItem* item);
    bool LoadIfMatches(const CHmFloorPlanDef::CFloorPlanItem* item);

    // Screen points (x * zoom + off, rounded half away from zero) of the
    // outline, the inner polygon or hole-free piece 'piece', held in the
    // screen cache until the next call. flags, controls and controlCount,
    // when given, receive the Bezier flags and the screen control points. An
    // unknown type or a piece past the last leaves the cache as it was and
    // answers its previous content.
    HmPOINT* GetPolygon(int& count, int offX, int offY, double zoom, EWallPolyType type,
                        std::vector<bool>* flags = nullptr, HmPOINT** controls = nullptr,
                        unsigned* controlCount = nullptr, int piece = 0);
    // Fills the hole-free pieces with the floor's look; the pen is the
    // caller's. Flags are the object drawing flags (16 textures, 128 black
    // and white on a grey context).
    void DrawToHdc(CHmDC* dc, int offX, int offY, double zoom, int flags, const HmRECT* within = nullptr);
    // Keeps the screen box of the hole-free pieces for one view, so that a
    // band of a banded redraw in that view whose clip lies far from the room
    // leaves it at once instead of placing every corner again. Made by the
    // redraw before its bands start, only read by them.
    void WarmScreenBox(int offX, int offY, double zoom);

    // ---- 3D (document/FloorPlanX3d.cpp: needs the floor and the scene writer) ----
    // value: the slab's scaled thickness, or the ceiling's height.
    void ExportToVRML(SHm3DExportPars* pars, ESurface surface, bool slab, double value, CHmFloor* floor,
                      CHmRoomWalls* holeWalls);
    void ExportPolyToVRML(CHmDPolygon piece, SHm3DExportPars* pars, ESurface surface, bool slab, double value);
    void ExportDecorMoldingToVRML(CHmDecorativeMolding* molding, double bottom, SHm3DExportPars* pars,
                                  const std::vector<CHmDPolygon>& pieces, CHmFloor* floor);
};

// ---- The plan --------------------------------------------------------------------

// What the plan reads of a floor: its wall set, its room definitions and the
// default surfaces that new regions start with.
struct SHmFloorPlanSource
{
    CHmRoomWalls* pWalls = nullptr;
    const CHmFloorPlanDef* pDefinitions = nullptr;  // null: nothing to match
    CHmAppearance FloorAppear;
    CHmAppearance CeilingAppear;
    CHmAppearance Walls3DAppear;  // walls inside rooms
    CHmAppearance WallExtAppear;  // outside walls
};

class CHmFloorPlan
{
public:
    CHmFloorPlan() = default;
    ~CHmFloorPlan();
    // Deep copies: the copy owns its own vertices and edges, and its regions
    // point at them.
    CHmFloorPlan(const CHmFloorPlan& other);
    CHmFloorPlan& operator=(const CHmFloorPlan& other);

    std::vector<CHmFloorRegion> m_Rooms;         // inner faces, in the order found
    std::vector<CHmFloorRegion> m_OuterRegions;  // one per connected group of walls
    std::vector<CHmPlanVertex*> m_Vertices;      // owned, in creation order
    std::vector<CHmPlanEdge*> m_Edges;           // owned, in creation order
    int m_nComponentCount = 0;

    // Rebuilds everything from the walls; the unit (a CHmUnits index, or -1)
    // only sets the default moulding sizes of new rooms.
    void CreatePlan(const SHmFloorPlanSource& floor, int unit);
    // The same for a floor of the project (FloorPlanFloor.cpp); a null floor
    // leaves the plan empty.
    void CreatePlan(CHmFloor* floor, int unit);
    // The graph and the outlines of the rooms and outer regions only, in the
    // order and with the numbers CreatePlan gives them: each one's vertices,
    // its edges' walls and its straight runs' ids. No inner polygons,
    // surfaces or definitions: what the walls' straight runs are told from.
    void CreateRoomOutlines(const SHmFloorPlanSource& floor);
    void Reset();

    void FindWallIntersections(const CHmRoomWalls* walls);
    // Where the segments p1-p2 and p3-p4 meet, ends included, rounded as
    // the plan's vertices are; false when they do not.
    static bool EdgeCrossing(const CHmDPoint& p1, const CHmDPoint& p2, const CHmDPoint& p3, const CHmDPoint& p4,
                             CHmDPoint& x);
    // Splits edges where they cross; returns the number of crossings.
    int CreatePlanarGraph(std::vector<CHmPlanVertex*>& vertices, std::vector<CHmPlanEdge*>& edges);
    CHmPlanVertex* AddVertex(std::vector<CHmPlanVertex*>& vertices, double x, double y);
    static CHmPlanVertex* FindVertex(const std::vector<CHmPlanVertex*>& vertices, double x, double y);
    CHmPlanVertex* FindVertex(double x, double y) const;
    static CHmPlanEdge* FindEdge(const std::vector<CHmPlanEdge*>& edges, const CHmPlanVertex* a,
                                 const CHmPlanVertex* b);
    void MarkComponents();
    // Gives the whole connected group of v the id. Walks with its own stack:
    // a group may hold as many vertices as the floor has walls.
    void CompSearch(CHmPlanVertex* v, int id);
    // With outlinesOnly, the regions get their outlines and nothing more.
    void FindRegions(const SHmFloorPlanSource& floor, int unit, bool outlinesOnly = false);

    CHmPlanVertex* SafeGetVertex(int i) const;
    CHmPlanEdge* SafeGetEdge(int i) const;
    CHmFloorRegion* SafeGetRegion(int i);
    CHmFloorRegion* SafeGetOuterRegion(int i);
    int GetEdgeIdx(const CHmPlanEdge* e) const;

    // Room definitions.
    void MatchRegions(const CHmFloorPlanDef* definitions);
    // One definition per room, then per outer region.
    CHmFloorPlanDef Save() const;

    void RemoveHolesFromRegions(CHmRoomWalls* walls);
    void UpdateAllRegionPolygons(CHmRoomWalls* walls);
    void UpdateAllRegionPolygons(CHmFloor* floor);

    double GetArea() const;
    double GetOuterArea() const;
    int FindRegion(const CHmDPoint& pt) const;

    // Surfaces of all rooms at once (outer regions for SURFACE_OUTER_WALLS).
    // Regions whose surface equals oldApp take newApp; for wall surfaces the
    // facing sides of the floor's walls follow (a null floor leaves the walls).
    void ChangeSurfaceAppearace(CHmFloor* floor, CHmAppearance* newApp, CHmAppearance* oldApp,
                                CHmFloorRegion::ESurface surface);
    // True, with out set, when every region of the kind has the same
    // appearance for the surface; false with out untouched otherwise or when
    // there is no such region.
    bool IsCommonSurfaceAppearance(CHmAppearance* out, CHmFloorRegion::ESurface surface) const;
    bool IsFloorTexturePresent() const;

    // Transforms of the graph and the regions' surfaces, made to follow the
    // same transform of the walls. Region polygons and the vertices' sorted
    // edge lists are not recomputed: a transformed plan is only good for
    // Save or for finding its vertices again.
    void Move(double dx, double dy, double dz);
    void Scale(double sx, double sy, double sz);
    // Positive degrees turn clockwise on the screen; toOrigin then moves the
    // smallest x and y to 0.
    void Rotate(int degrees, bool toOrigin);
    void Mirror(bool vertical, bool toOrigin);

    // The shortest room face along the wall: its corners in a and b, a the
    // one nearer w's start. False when there is none of positive length.
    bool FindInnerEdgeForWall(int wall, CHmWall* w, CHmDPoint* a, CHmDPoint* b);
    // Rooms first, then the outer regions; null past both.
    CHmFloorRegion* GetInnerOtOuterRegion(int index);
    // The segment id of the region side under the screen point, or -1.
    int GetWallSegmentAtPointInRegion(int x, int y, int region, int offX, int offY, double zoom);
    // The same over the outer regions; region receives the combined index
    // of the one hit, or -1.
    int GetOuterRegionAndWallSegmentAtPoint(int x, int y, int& region, int offX, int offY, double zoom);
    // Every room, in list order; outer regions are not drawn. within, when
    // given: the clip the context paints into; a room wholly outside it is
    // not filled (its tile is still marked as drawn).
    void DrawRegions(CHmDC* dc, int offX, int offY, double zoom, int flags, const HmRECT* within = nullptr);
    // Every room's WarmScreenBox.
    void WarmRegionBoxes(int offX, int offY, double zoom);

    // 3D (document/FloorPlanX3d.cpp): the room floors and the slab under
    // every outer region; the ceilings, with the openings of the floor above
    // (wallsAbove, null on the top floor) cut out.
    void ExportFloorToVRML(SHm3DExportPars* pars, CHmFloor* floor);
    void ExportCeilingToVRML(SHm3DExportPars* pars, CHmFloor* floor, CHmRoomWalls* wallsAbove);

private:
    void CopyFrom(const CHmFloorPlan& other);
    // After vertices moved: the point index again over their new places.
    void RebuildVertexIndex();
    // Segment id of edge e reached over edge prev, whose id is prevId.
    static int NextSegmentId(const CHmRoomWalls* walls, const CHmPlanEdge* e, const CHmPlanEdge* prev, int prevId);

    CHmPlanPointIndex m_VertexIndex;  // over m_Vertices
};
