#pragma once

// What is built into one floor: its walls (straight or cubic Bezier), the
// openings cut into the floor, and the wall set that owns both together with
// the wall appearance list the walls' sides point into.
//
// Plan coordinates: x to the right, y downwards, in the project's length
// unit. A wall always starts at the end with the smaller x (the smaller y
// when x is equal), so its direction lies in (-90, 90]. Side A lies on the
// side of the direction turned by +90 degrees, (-sin a, cos a); side B on the
// other one.
//
// Sources: Walls.cpp (record, recalculation, curves), WallsGeometry.cpp
// (queries and transforms), WallsDraw.cpp (plan drawing), WallJoints.cpp (the
// joints between walls), HoleInFloor.cpp (floor openings), RoomWalls.cpp (the
// wall set), RoomWallsSnap.cpp (snap segment ids).

#include <cmath>
#include <vector>

#include "foundation/DPolygon.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"
#include "graphics/ADrawingDC.h"
#include "graphics/Materials.h"

class CHmDC;
class CHmFloor;
class CHmFloorPlan;
struct SHm3DExportPars;

// ---- One wall -----------------------------------------------------------------

class CHmWall
{
public:
    // Where the thickness lies relative to the end line.
    enum
    {
        ALIGN_SIDE_B = 0,  // side A on the end line, the body towards side B
        ALIGN_CENTER = 1,
        ALIGN_SIDE_A = 2,  // side B on the end line, the body towards side A
        ALIGN_CUSTOM = 3,  // side A at m_dOffset from the end line
    };
    // Line styles of the plan outline (the values of EHmLineStyle).
    enum
    {
        LINE_SOLID = 0,
        LINE_DOTTED = 1,
        LINE_DASH_DOT = 2,
    };
    // Joint slots: which corner of the base outline a neighbour has cut.
    enum
    {
        JOINT_A_START = 0,  // side A at the start; parameter along side A from its start
        JOINT_A_END = 1,    // side A at the end; same parameter
        JOINT_B_END = 2,    // side B at the end; parameter along side B from its end
        JOINT_B_START = 3,  // side B at the start; same parameter
    };
    static constexpr int kSubWallCount = 16;
    static constexpr double kUnsetJointAngle = 360.0;

    struct SHmJoint
    {
        double dParam;  // NaN when unset or when the joint only hides the cap
        double dAngle;  // kUnsetJointAngle when unset; smaller angles win
    };

    CHmWall();

    // ---- Stored values (the wall record, in record order) ----
    CHmDPoint m_Start;
    CHmDPoint m_End;
    int m_nAlignment = ALIGN_CENTER;
    double m_dThickness = 0.0;
    double m_dStartZHeight = 0.0;
    double m_dEndZHeight = 0.0;
    int m_nAppear1 = -1;  // appearance of the face of side B; -1 none
    int m_nAppear2 = -1;  // appearance of the face of side A; -1 none
    unsigned m_nLineStyle = LINE_SOLID;
    unsigned m_nFillStyle = 0;  // an EHmFillStyle
    bool m_bVisible = true;     // false: only divides rooms, no width, no 3D
    bool m_bCurved = false;
    double m_dBezFraction1 = 0.3;  // first control point: distance / length from the start
    double m_dBezAngle1 = 0.0;     // ... and its direction relative to the wall's
    double m_dBezFraction2 = 0.3;  // second control point, from the end
    double m_dBezAngle2 = 180.0;
    double m_dOffset = 0.0;        // custom alignment: distance of side A from the end line

    // ---- Cached values (RecalculateProperites) ----
    double m_dAngle = 0.0;  // degrees, in (-90, 90]
    double m_dCos = 1.0;
    double m_dSin = 0.0;
    double m_dLength = 1.0;  // 1 for a wall whose ends coincide
    double m_dProjX = 1.0;   // dx / L^2
    double m_dProjY = 0.0;   // dy / L^2
    CHmDPoint m_SideAStart, m_SideAEnd;
    CHmDPoint m_SideBStart, m_SideBEnd;
    int m_nSnapSegment = 0;  // written by CHmRoomWalls::ResetSnapSegments only
    std::vector<CHmWall> m_SubWalls;       // 16 for a curved wall, else none
    std::vector<bool> m_SubWallReversed;   // one per sub-wall: its ends were swapped

    // ---- Joints (WallJoints.cpp) ----
    // pt0 start, pt1 side A at the start, pt2 side A at the end, pt3 end,
    // pt4 side B at the end, pt5 side B at the start.
    CHmDPoint m_Pt[6];
    SHmJoint m_Joints[4];

    // Stored values and state.
    bool Set(double x1, double y1, double x2, double y2, int alignment, double thickness, double startHeight,
             double endHeight, bool visible, bool curved);
    // Orders the ends and recomputes the cache and the sub-walls; true when
    // the ends were swapped. Joints are left for the wall set to rebuild.
    bool RecalculateProperites();
    CHmString SaveToString() const;
    void LoadFromString(const CHmString& text);

    // Curves.
    bool GetBezierControlPoints(CHmDPoint* first, CHmDPoint* second) const;
    void SetBezierControlPoints(const CHmDPoint* first, const CHmDPoint* second);
    bool GetBezierControlPointsOnLine(CHmDPoint* first, CHmDPoint* second, const CHmDPoint* p,
                                      const CHmDPoint* q) const;
    void FillBezierSubWalls();
    double GetBezierLength() const;

    // Geometry queries.
    static CHmDPoint GetPointOnLine(const CHmDPoint* p1, const CHmDPoint* p2, double x, double y, double* t,
                                    double* value);
    // Null p and q mean the start and the end point.
    double GetDistFromLine(const CHmDPoint* p, const CHmDPoint* q, double x, double y, double& t) const;
    // In ten-thousandths of the length unit, rounded: ties are meant to happen.
    double GetDistFromWall(double x, double y, double& t) const;
    CHmDPoint GetPointOnWall(double t) const;
    double GetRotationAtPoint(double t) const;
    CHmDPoint GetPointOnWallBaseRect(double t, bool sideA) const;
    void GetBoundingRect(CHmDRect& rect) const;
    double GetMaxZHeight() const;
    double GetZHeightAtPos(double x, double y) const;
    // x and y are plan coordinates multiplied by zoom.
    bool PtInWall(double x, double y, double zoom) const;

    // Transforms; each returns what RecalculateProperites returned.
    bool Move(double dx, double dy);
    bool Scale(double sx, double sy, double sz);
    bool Rotate(int degrees);
    bool Mirror(bool topBottom);

    // Plan drawing: screen point = plan point * zoom + offset.
    void GetCachedRect(HmPOINT pts[6], double offX, double offY, double zoom) const;
    void Draw(CHmDC* dc, unsigned fillColour, unsigned lineColour, int alpha, int offX, int offY,
              double zoom) const;
    void DrawSelectionAround(CHmDC* dc, int offX, int offY, double zoom) const;

    // Joints.
    void ResetIntersections();
    // side 0 is side A, 2 side B; true when the slot took the offer.
    bool SetInter(int side, double parameter, bool atStart, double angle, bool valid);
    void CalculateIntersection(CHmWall* other, bool loose);
    void FinishIntersections();

    // A slot whose parameter is set cuts the corner there and hides the cap;
    // one that only holds an angle keeps the cap.
    bool IsJointSet(int slot) const { return !std::isnan(m_Joints[slot].dParam); }

    // ---- 3D (document/WallsX3d.cpp: needs the floor's objects and the scene writer) ----
    // topHeight 0: nothing raised; cutHeight 0: nothing cut.
    void ExportToVRML(SHm3DExportPars* pars, CHmFloor* floor, int wallIndex, bool extendDown, double topHeight,
                      double floorThickness, double raiseBy, double cutHeight, bool lowerBand);
    void ExportToVRMLNew(SHm3DExportPars* pars, CHmFloor* floor, int wallIndex, bool extendDown, double topHeight,
                         double floorThickness, double raiseBy, double cutHeight, bool lowerBand);
    static CHmString GetVRMLAppearanceNode(CHmAppearance* appearance, const CHmDRect& faceRect, double offset,
                                           SHm3DExportPars* pars);
};

// ---- One opening in a floor ----------------------------------------------------

class CHmHoleInFloor
{
public:
    // Shapes, as object type ids.
    enum
    {
        TYPE_RECTANGLE = 0,
        TYPE_ELLIPSE = 2,
        TYPE_POLYGON = 13,
    };

    CHmHoleInFloor();

    int m_nType = TYPE_RECTANGLE;
    CHmDPoint m_Pos;          // first corner, about which the rectangle turns
    double m_dWidth = 0.0;    // along the turned x axis
    double m_dHeight = 0.0;   // along the turned y axis
    double m_dAngle = 0.0;    // degrees
    CHmDPolygon m_Polygon;    // outline of a polygon opening

    CHmString SaveToString() const;
    void LoadFromString(const CHmString& text);

    void GetRect(CHmDPoint corners[4], double zoom) const;
    // The cache is keyed by the zoom alone: who changes the values directly
    // calls InvalidateCache.
    const HmPOINT* GetCachedRect(double offX, double offY, double zoom);
    // The cached corners on the screen without touching the cache, when it
    // holds this zoom (false otherwise): for drawing on several threads at
    // once after GetCachedRect warmed it.
    bool GetWarmScreenRect(HmPOINT out[4], double offX, double offY, double zoom) const;
    void InvalidateCache() { m_dCachedZoom = 0.0; }
    bool PtInHole(double x, double y, double zoom) const;
    // Always of negative signed area and kind 1, as the room cutting expects.
    void GetHolePolygon(CHmDPolygon& out);

    void Move(double dx, double dy);
    void Scale(double sx, double sy, double sz);
    void Rotate(int degrees);
    void Mirror(bool topBottom);

private:
    CHmDPoint m_CachedCorners[4];
    HmPOINT m_CachedScreen[4] = {};
    double m_dCachedZoom = 0.0;  // 0: invalid
};

// ---- The walls and openings of one floor --------------------------------------------

class CHmRoomWalls : public IHmReadIniClient
{
public:
    CHmRoomWalls() = default;
    ~CHmRoomWalls() override = default;
    CHmRoomWalls(const CHmRoomWalls&) = default;
    CHmRoomWalls& operator=(const CHmRoomWalls&) = default;

    std::vector<CHmWall> m_Walls;
    std::vector<CHmHoleInFloor> m_Holes;
    bool m_bBasicRect = false;     // still the untouched room of SetAsBasicRect
    int m_nDefaultWallZHeight = 0; // given to each wall before its record is read
    std::vector<CHmAppearance> m_Appearances;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;
    bool SaveToFile(CHmIniWriter* writer, const CHmString& section) const;

    // Access.
    CHmWall* SafeGetWall(int i);
    const CHmWall* SafeGetWall(int i) const;
    CHmHoleInFloor* SafeGetHole(int i);
    const CHmHoleInFloor* SafeGetHole(int i) const;
    CHmAppearance* SafeGetAppear(int i);
    const CHmAppearance* SafeGetAppear(int i) const;
    int GetWallCount() const { return static_cast<int>(m_Walls.size()); }
    int GetHoleCount() const { return static_cast<int>(m_Holes.size()); }
    CHmWall* GetNewWall(int* index);
    void Remove(int i);
    int AddFindAppearance(const CHmAppearance* appearance);
    void RemoveUnusedAppearances();
    void GetHolePolygonList(std::vector<CHmDPolygon>& list);

    // Whole-set values.
    bool GetRoomDims(CHmDRect& rect) const;
    double GetWallThickness() const;
    double GetWallZHeight() const;
    double GetMaxWallZHeight() const;
    int GetWallFillStyle() const;
    void SetWallThickness(double thickness);
    void SetWallZHeight(double height);
    void ChangeWallFillStyle(EHmFillStyle from, EHmFillStyle to);

    // Queries at a point.
    int GetNearestWall(double x, double y, double* t, double angle) const;
    int GetNearestWallEx(double x, double y, double* t, double angle, double x2, double y2) const;
    int GetWallUnderCursor(double x, double y, double zoom) const;
    int FindHoleFromPoint(double x, double y, double zoom) const;
    bool IsMouseOverWalls(double x, double y, double zoom) const;

    // Editing and rebuilding.
    void SetAsBasicRect(double width, double length, double thickness, double height);
    void SplitWallAtPoint(int i, double t, const CHmDPoint* point);
    void ResetSnapSegments(CHmFloorPlan* plan);
    void RebuildWalls();

    // 3D: every wall in index order (document/WallsX3d.cpp). cut splits each
    // wall at 0.6 of the highest wall top; lowerBand picks the part below.
    void ExportToVRML(SHm3DExportPars* pars, CHmFloor* floor, bool extendDown, bool raiseTop, double floorThickness,
                      double raiseBy, bool cut, bool lowerBand);
};
