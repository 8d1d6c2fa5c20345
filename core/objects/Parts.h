#pragma once

// The placed object: one value type for everything that stands on a floor, on
// a library page or inside a complex object. Objects own their font, payload
// and sub-objects; pictures are shared through the picture repository.
//
// Where the bodies live:
//   Parts.cpp          construction, copy/move, reset, propagation to sub-objects,
//                      the file link (with its checks), nesting depth
//   PartTypes.cpp      type table, names, capabilities, aspect rules, mirror twins
//   PartsFormat.cpp    the section text form (save, read, legacy fix-ups)
//   PartsGeometry.cpp  corners, caches, hit tests, angle and table geometry, transforms
//   PartsSnap.cpp      attaching objects to walls and the openings they cut
//   PartsCaption.cpp   caption variables and the four kinds of caption
//   PartsDraw.cpp      plan drawing of every shape; PartsDrawSymbols.cpp doors,
//                      windows, tables and energy labels
//   PartsViews.cpp     front views and elevations
//   document/PartsFloorLinks.cpp  what drawing and tooltips read of the floor and project
//   libraries/LibraryPartDraw.cpp  the built-in library drawings
//   libraries/LibraryPart.cpp  the library shape table (LibGetShape)
//   libraries/LibraryGeometry.cpp  points of the screen quad, library captions

#include <cstdint>
#include <vector>

#include "walls/PartTypeNames.h"
#include "foundation/DPolygon.h"
#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"
#include "graphics/GdiMinus.h"
#include "graphics/Materials.h"
#include "objects/PartPayload.h"

class CHmPicBuf;
class CHmRoomWalls;
class CHmWallIndex;
class CHmDC;
class CHmFloor;
struct SHm3DExportPars;

// What an object supports; every caller asks through CHmPart::HasCap.
enum EHmPartCapability : int
{
    HM_CAP_DOOR_STATE = 0,          // Opened and HandleType are meaningful
    HM_CAP_SNAP_SWITCH = 1,         // the user may change SnapToWall
    HM_CAP_ALWAYS_ON_WALL = 2,
    HM_CAP_ROTATABLE = 3,
    HM_CAP_TILT_3D = 4,             // Rotation3D is honoured
    HM_CAP_ROTATE_HANDLE = 5,
    HM_CAP_RESIZE_HANDLES = 6,
    HM_CAP_DUPLICATE = 7,
    HM_CAP_MIRROR = 8,
    HM_CAP_GROUPABLE = 9,
    HM_CAP_OUTLINE = 10,
    HM_CAP_FILL = 11,
    HM_CAP_FRONT_COLOR = 12,
    HM_CAP_LINE_WIDTH = 13,
    HM_CAP_SHOWN_IN_3D = 14,
    HM_CAP_MAY_SHOW_IN_3D = 15,
    HM_CAP_OPENING_FRAME = 16,
    HM_CAP_WINDOW_LIKE = 17,
    HM_CAP_THICKNESS = 18,
    HM_CAP_PICTURE = 19,
    HM_CAP_TILED_FILL = 20,
    HM_CAP_PAYLOAD = 21,
    HM_CAP_ACTIVE_WIDTH = 22,
    HM_CAP_TABLE = 23,
};


// A colour that a section did not set or that differs in multi-selection editing.
constexpr uint32_t HM_COLOR_UNSET = 0xEEFFFFFEu;
// Top byte of a colour that means "no colour"; the low 24 bits remember one.
constexpr uint32_t HM_COLOR_NONE_MASK = 0xEF000000u;
inline bool HmIsNoColor(uint32_t colour) { return (colour & 0xFF000000u) == HM_COLOR_NONE_MASK; }

// Multi-selection markers for numbers; geometry treats them as no value.
constexpr double HM_DIFFERS = -19182.0;
constexpr double HM_DIFFERS2 = -19181.0;

// Values that the writer leaves out when an object without parent has them.
namespace HmSaveSkipDefault
{
constexpr uint32_t clLineColor = 0;
constexpr int nFillStyle = 0;
constexpr uint32_t clTextColor = 0;
constexpr int nEmission = 0;
constexpr uint32_t clSpecular = 0;
constexpr int nShininess = 20;
constexpr int nLineStyle = 0;
} // namespace HmSaveSkipDefault

// Load-flag bit of CHmIniFileReader::m_nLoadFlags set by the library loader
// while it reads the standard object library: unset colours and styles of
// objects then come from the current settings.
constexpr unsigned HM_LOADFLAG_STANDARD_LIBRARY = 0x10;

// The plain fields of an object, in the record's order, with the values a
// reset leaves where no setting decides. Owned pointers are copied raw here;
// CHmPart fixes ownership after every copy or move.
class CHmPartFields
{
public:
    double m_dPosX = 100.0;
    double m_dPosY = 100.0;
    double m_dPosZ = 0.0;
    double m_dWidth = 100.0;
    double m_dHeight = 100.0;           // plan length
    double m_dActiveWidth = 0.0;
    double m_dZHeight = 100.0;
    double m_dRotation = 0.0;
    double m_dSavedPlanRotation = 0.0;  // never stored
    double m_dRotation3D = 0.0;
    double m_dAngle = 90.0;
    CHmString m_sCaption;
    uint32_t m_clLineColor = 0;
    uint32_t m_clTextColor = 0;
    CHmAppearance m_AppearFill;         // first material: fill colour, transparency, texture
    CHmAppearance m_AppearFront;
    CHmString m_sOverlayTexture;
    bool m_bFrontColorEnable = false;
    int32_t m_nEmissiveColor = 0;
    uint32_t m_clMatSpecular = 0;
    int32_t m_nMatShininess = 20;
    int32_t m_nLineStyle = 0;
    int32_t m_nLineEnds = 0;
    float m_fLineThick = 1.0f;
    int32_t m_nFillStyle = 0;
    bool m_bUsed = false;
    int16_t m_nType = 0;
    int16_t m_nSubType = 0;
    int16_t m_nHandleType = 1;
    bool m_bDoorframe = false;
    double m_dThickness = 0.0;
    bool m_bSnapToWall = false;
    bool m_bOpened = true;
    CHmFont* m_pFont = nullptr;         // owned; null = default font
    int32_t m_nLayer = 0;
    int32_t m_nAttachedWall = -1;       // low 16 bits wall, high 16 bits turn; never stored
    int32_t m_nSnapRegion = -1;
    double m_dWallRotation = 0.0;
    int32_t m_nLocked = 0;              // bit 0 position, bit 1 size, bit 2 password group
    CHmString m_sUnlockPassword;
    bool m_bSelected = false;
    int32_t m_nSpecificDisability = 0;  // bit 0: never in 3D
    int32_t m_nGroupID = 0;
    uint32_t m_clPropagatedLineColor = 0;
    uint32_t m_clPropagatedTextColor = 0;
    int32_t m_nPropagatedEmissive = 0;
    uint32_t m_clPropagatedSpecular = 0;
    int32_t m_nPropagatedShininess = 20;
    CHmAppearance m_PropagatedFill;
    int32_t m_nPropagatedLineStyle = 0;
    int32_t m_nPropagatedFillStyle = 0;
    CHmString m_sFileLink;
    CHmString m_sSoundClip;
    int32_t m_nAppTag = 0;
    int32_t m_nPrice = 0;               // hundredths
    CHmString m_sCustomID;
    CHmString m_sComment;
    CHmPicBuf* m_pPicture = nullptr;        // shared (reference counted)
    CHmPicBuf* m_pOverlayPicture = nullptr; // shared, loaded when first drawn
    CHmDPolygon m_Polygon;
    CHmPartPayload* m_pPayload = nullptr;   // owned
    int32_t m_nLibObjID = 0;
    CHmString m_sLibrary;
    uint32_t m_nLibraryMask = 0;
    int32_t m_nUserLibID = 0;
    bool m_bWrl3dAsBillboard = false;
    CHmString m_sWrlProto;
    CHmString m_sWrlPrototype;
    float m_fWrlProtoWidth = 1.0f;
    float m_fWrlProtoHeight = 1.0f;
    float m_fWrlProtoZHeight = 1.0f;
    float m_fWrlProtoOffX = 0.0f;
    float m_fWrlProtoOffY = 0.0f;
    float m_fWrlProtoOffZ = 0.0f;
    float m_fWrlProtoRotation = 0.0f;
    bool m_bWrlProtoStd = false;
    bool m_bWrlUseModelMaterial = true;
    std::vector<CHmString> m_WrlTextureFiles;
    int32_t m_nLib3DImgIdx = -1;
    CHmString m_sLib3DImgPng;
    HmPOINT m_CachedDevCorners[4] = {};
    CHmDPoint m_CachedCorners[4];
    double m_dCachedZoom = 0.0;         // 0 = cache empty
    // The corners hold only while the corners' generation is this one (see
    // CHmPart::DropAllCachedCorners).
    uint32_t m_nCachedGeneration = 0;
    // The device offset m_CachedDevCorners were rounded for, so that a plan
    // walking every object between two frames of one view rounds nothing.
    double m_dCachedDevX = 0.0, m_dCachedDevY = 0.0;
    // The whole drawing's device extent (captions and markers too) as the
    // plan last measured it, and the view it was measured for; dropped with
    // the cached corners. The plan (CHmAppCore::GetPartDrawnRect) fills it.
    struct SHmDrawnExtent
    {
        double zoom = 0.0;  // 0 = none
        int dx = 0, dy = 0, flags = 0, view = 0;
        uint64_t font = 0;
        HmRECT rect{};
    } m_CachedDrawnExtent;

    // Sub-objects announced by the section's SubPartCount and not yet placed by
    // the loader that groups the following sections; never stored.
    int32_t m_nPendingSubParts = 0;

};

class CHmPart : public IHmReadIniClient, public CHmPartFields
{
public:
    // Deepest nesting of sub-objects that is built, copied, written or read.
    // Files nesting deeper are hostile or broken; the levels below the cap are
    // dropped with a trace line instead of recursing without bound.
    static constexpr int kMaxSubPartDepth = 32;
    // Most sub-objects one object accepts from a file.
    static constexpr int kMaxSubPartCount = 100000;

    // Sub-objects of a complex object or cells of a table, in the owner's frame.
    std::vector<CHmPart> m_SubParts;

    // ---- Record (Parts.cpp) ----
    CHmPart();
    // No settings read, no reset: the member defaults only.
    struct RawTag {};
    explicit CHmPart(RawTag);
    CHmPart(const CHmPart& other);
    CHmPart(CHmPart&& other) noexcept;
    CHmPart& operator=(const CHmPart& other);
    CHmPart& operator=(CHmPart&& other) noexcept;
    ~CHmPart() override;

    void Reset();
    void CopyPictures(const CHmPart& from);
    void SetPropertiesToSubParts();
    void CopySubPartsWithProperties(const CHmPart& from);

    // Fill and front colours live in the first material of their appearances.
    uint32_t GetFillColor() const { return m_AppearFill.m_Material1.m_nColor; }
    void SetFillColor(uint32_t colour) { m_AppearFill.m_Material1.m_nColor = colour; }
    uint32_t GetFrontColor() const { return m_AppearFront.m_Material1.m_nColor; }
    void SetFrontColor(uint32_t colour) { m_AppearFront.m_Material1.m_nColor = colour; }
    const CHmString& GetTexture() const { return m_AppearFill.m_Material1.m_sTexture; }

    // Levels of sub-objects below this one: 0 without sub-objects. Stops
    // counting at kMaxSubPartDepth + 1.
    int GetSubPartDepth() const;
    // Drops every sub-object nested deeper than maxDepth levels below this
    // one; true when something was dropped.
    bool TrimSubPartDepth(int maxDepth = kMaxSubPartDepth);

    // Opens the link through the callback's system-execute slot. Only http and
    // https addresses and local files that exist are opened; anything else
    // (other schemes, missing files, text with control characters) is refused
    // with a trace line and false.
    static bool FollowFileLink(const CHmString& link);
    bool FollowFileLink() const;
    static bool IsFileLinkSafeToOpen(const CHmString& link);

    // ---- Types and capabilities (PartTypes.cpp) ----
    static CHmString TypeNameFromID(int id);
    static int TypeIDFromName(const CHmString& name);
    static CHmString TypeLocalNameFromID(int type, int libId);
    static int GetSubTypeCount(int type, int libId);
    static int GetHandleTypeCount(int type, int libId);
    static bool AreSubTypesForFrontView(int type, int libId);
    int GetShape(bool plain) const;
    bool KeepAspect() const;
    bool KeepXZAspect(bool asBillboard) const;
    bool HasCap(int capability) const;
    int GetSnapMirrorPartId() const;
    static int GetSnapMirrorPartId(int libId);

    // ---- Section form (PartsFormat.cpp) ----
    // Writes this object as section `section` and its sub-objects as
    // "section.1", "section.2", ... depth first. False when a write failed or
    // the sub-objects nest deeper than kMaxSubPartDepth (the deeper levels are
    // then left out).
    bool SaveToFile(CHmIniWriter* writer, const CHmString& section, bool libraryMode, const CHmPart* parent);
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;
    bool LoadFromSection(CHmIniFileReader* reader);
    // LoadFromSection for an object just built with RawTag, whose member
    // defaults still stand: it skips the reset, which on a load of thousands
    // of objects would copy every field a second time.
    bool LoadNewFromSection(CHmIniFileReader* reader);

    // ---- Geometry and transforms (PartsGeometry.cpp) ----
    void GetRect(CHmDPoint corners[4], double zoom, bool unused = false) const;
    void GetBoundingRect(CHmDRect& rect, double zoom) const;
    const HmPOINT* GetCachedRect(double dx, double dy, double zoom, CHmDPoint* corners = nullptr);
    void GetCachedBoundingRect(HmRECT* rect, int dx, int dy, double zoom);
    void GetCachedDrawingRect(HmRECT* rect, int dx, int dy, double zoom);
    // The rectangle GetCachedDrawingRect measures, in plan units at zoom 1
    // and before rounding to device pixels (which may add a pixel or two).
    void GetDrawingBounds(CHmDRect& rect) const;
    // Where a group's members may draw, for a redraw that leaves out what
    // cannot reach its area: the box in plan units of every member's drawing
    // bounds (as GetDrawingBounds measures them, in the frame and at the
    // heights the group draws them in, a turned label's grown by where its
    // lines may start), and of the members that may draw past their
    // rectangles (text, markers, arms) the longest caption in bytes and the
    // largest font of their own (0: only the project's). Read afresh from
    // the members each time, so that it holds however they were changed.
    struct SHmMemberReach
    {
        CHmDRect bounds;
        int captionLength = -1;  // -1: no member draws past its rectangle
        double ownFontSize = 0.0;
        bool projectFont = false;  // such a member writes in the project's font
    };
    // False when that cannot be bounded: no members, a member whose lines
    // no share of its rectangle bounds, numbers that are none, or members
    // nested deeper than kMaxSubPartDepth.
    bool GetMemberDrawingReach(SHmMemberReach& reach) const;
    // After any change of the object that may move, resize or recaption its
    // drawing: drops the cached corners and notes the change in
    // CHmPartChangeLog, from which the plan's index re-places the object.
    void InvalidateCache();
    // Drops the cached corners of this object and its members without
    // noting a change: for members that a drawing places for a moment.
    void DropCachedCorners();
    // Drops the cached corners and measured extents of every object and its
    // members at once (a new zoom): each finds its own stale when next asked.
    static void DropAllCachedCorners();
    // Whether the corners cached last (m_CachedCorners) still hold.
    bool HasCachedCorners() const;
    // The drawers' shortcuts past calls that set no pixel (on by default);
    // off, every piece is drawn as it comes, for picture checks.
    static void SetDrawShortcutsEnabled(bool on);
    static bool DrawShortcutsEnabled();
    bool PtInPart(double x, double y, double zoom, bool plain, double tol);
    void GetAnglePartPoints(CHmDPoint& vertex, CHmDPoint& firstEnd, CHmDPoint& secondEnd) const;
    void SetAnglePartPoints(CHmDPoint& vertex, CHmDPoint& firstEnd, CHmDPoint& secondEnd, int handle, bool snap);
    void GetTableRowsCols(int& rows, int& cols) const;
    void SetTableRowsCols(int rows, int cols);
    bool GetTableCellAtPos(const CHmDPoint& point, int* row, int* col, CHmPart** cell);
    void ResizePart(double width, double length);
    void Scale(double sx, double sy, double sz, bool scaleTextures);
    void ScaleSubParts(double factor);
    void RotateAroundCenter(double angle);
    void Mirror(bool horizontal);

    // ---- Wall snapping (PartsSnap.cpp) ----
    // Attaches an object whose m_bSnapToWall is set to a wall of `walls`:
    // sets m_nAttachedWall (low 16 bits the wall, high 16 bits the turn 0, 90,
    // 180 or 270) and m_dWallRotation. Windows, wall openings and doors are
    // also turned to the wall and slid along its straight run so that they
    // stay within it; openings take the wall's thickness as their length.
    // (x, y) is the reference point, corner 0 for every caller. keepWall
    // holds on to the wall already attached (plan handles, 90-degree turns);
    // switchTwin lets a door with a mirror twin change into it when a
    // 90-degree turn takes it to the other side of the wall. `index`, made of
    // the same walls, speeds up the look-ups of many objects snapped at once.
    void SnapToWall(CHmRoomWalls* walls, double x, double y, bool centred, bool keepWall, bool switchTwin,
                    const CHmWallIndex* index = nullptr);
    // Where this attached object cuts wall `wallIndex`: left and right are
    // distances along the wall from its start, top PosZ and bottom
    // PosZ + ZHeight. All zero when the object does not cut that wall (not
    // attached, a dimension line, another run). clip also empties a range
    // that lies wholly off a straight wall.
    CHmDRect GetWallOpeningRect(const CHmRoomWalls* walls, int wallIndex, bool clip) const;
    // Windows and the library objects that are openings in a wall.
    bool IsWallOpening() const;

    // ---- Captions and tooltips (PartsCaption.cpp) ----
    // The variables the caption editors offer for a type (libId 0: a plain shape).
    static std::vector<CHmString> GetPossibleCaptionVars(int type, int libId);
    // The caption with its variables replaced; lengths are multiplied by scale,
    // the area is not. Slope and gradient are left for the angle caption.
    CHmString ProcessCaptionVars(const CHmString& text, int unit, double scale) const;
    // The area in the statistics unit of `unit`, and the length (perimeter or
    // line length) in the project unit, both before any scale.
    double GetCaptionArea(int unit) const;
    double GetCaptionLength() const;
    void DrawCaption(CHmDC* dc, const HmRECT& box, int unit, double unused, double scale);
    void DrawLabelCaption(CHmDC* dc, int unit, double dx, double dy, double zoom, double scale);
    void DrawMeasLineCaption(CHmDC* dc, int unit, double dx, double dy, double zoom, double scale);
    // The hover text; floor may be null (document/PartsFloorLinks.cpp).
    CHmString GetToolTipText(CHmFloor* floor) const;

    // ---- Plan drawing (PartsDraw.cpp, PartsDrawSymbols.cpp) ----
    // Drawing flags of DrawToHdc and DrawPart.
    enum : int
    {
        HM_DRAW_CAPTIONS = 1,
        HM_DRAW_OUTLINE_ONLY = 2,
        HM_DRAW_MARKERS = 4,
        HM_DRAW_HANDLES = 8,
        HM_DRAW_TEXTURES = 16,
        HM_DRAW_GRID = 32,
        HM_DRAW_GRID_LABELS = 64,
        HM_DRAW_BLACK_WHITE = 128,
        HM_DRAW_NO_TEXTS = 256,
    };
    // Draws the object completely with its own pen, fill and caption; every
    // selection made is undone before returning. fade is the layer's
    // transparency in percent; frameScale is 1 for an object of a floor.
    void DrawToHdc(CHmDC* dc, CHmFloor* floor, int unit, double dx, double dy, double zoom, int flags, int fade,
                   double frameScale);
    // Whether the drawing may reach further than a few pixels past the
    // drawing rectangle (GetCachedDrawingRect): text that is not clipped to
    // the object (labels, dimension and angle captions, captions of lines,
    // the ellipsis of a caption that its box cannot hold), the link and sound
    // markers, an angle's arms, and the members of a group. captionPoints
    // is the size of the plan's captions, which a shape's caption is drawn
    // in.
    bool MayDrawBeyondRect(const HmRECT& drawingRect, double captionPoints) const;
    // The height in pixels of a line of caption text at `points`, with room
    // to spare (a point as 4/3 of a pixel, the line 1.5 times the size, two
    // pixels more; never under 4 points).
    static double CaptionLinePixels(double points);
    // Whether all the part may draw past its box is the ellipsis that stands
    // for a caption too large for it (the caption itself is clipped to the
    // box): a captioned shape, no label, line, angle, group or marker.
    bool DrawsOnlyAnEllipsisPastBox() const;
    // How far past its drawing rectangle the text of the object may start,
    // as a share of that rectangle's width plus height: a turned label starts
    // each line at the shares of its measured text box within its turned
    // rectangle, other objects start theirs inside it. -1 where no share
    // bounds it: a turned label whose caption holds a tab or a line break
    // other than a line feed (its lines are measured wider than its box), or
    // more lines than it places one by one.
    double GetTextStartSpread() const;
    // The outline and fill with the pen and brush already selected; side is
    // -1 in the plan and 0 to 3 for a tilted object in an elevation.
    void DrawPart(CHmDC* dc, CHmFloor* floor, int unit, double dx, double dy, double zoom, int flags, int fade,
                  double frameScale, int side);
    // The two casings of a door frame around the opening quad (u along the
    // opening, v across the wall); points is scratch space for 8 points.
    void DrawDoorFrame(CHmDC* dc, int unit, CHmDPoint* openingQuad, HmPOINT* points, double wallThickness);
    // Shapes with a symbol of their own; q is the screen quad, cd the same in doubles.
    void DrawDoorSymbol(CHmDC* dc, CHmFloor* floor, int unit, double zoom, const HmPOINT* q, const CHmDPoint* cd);
    void DrawWindowSymbol(CHmDC* dc, CHmFloor* floor, int unit, const HmPOINT* q);
    void DrawTableSymbol(CHmDC* dc, CHmFloor* floor, int unit, double dx, double dy, double zoom, int flags,
                         int fade, double frameScale, const HmPOINT* q);
    void DrawEnergyLabelSymbol(CHmDC* dc, double zoom, int flags, const HmPOINT* q);
    void DrawMeasLine(CHmDC* dc, double zoom, const HmPOINT* q);
    void DrawPicturePart(CHmDC* dc, int unit, double dx, double dy, double zoom, const HmPOINT* q);

    // ---- Front and side views (PartsViews.cpp) ----
    // The front view (for compasses and angles the plan symbol) with its
    // top-left corner at (x, y). sideView: the fields are in the elevation
    // form, with the plan rotation in m_dSavedPlanRotation.
    void SubTypeDraw(CHmDC* dc, int unit, double x, double y, double zoom, bool sideView, bool mirror);
    // The object as seen from side 0 to 3 in an elevation.
    void DrawSideToHdc(CHmDC* dc, int side, int unit, int flags, double x, double y, double zoom);
    // The side of this object seen when its elevation shows `side`.
    int TurnSide(int side) const;
    void DrawDoorFront(CHmDC* dc, int unit, double x, double y, double w, double h, double zoom, bool hinge);
    void DrawWindowFront(CHmDC* dc, int unit, double x, double y, double w, double h, double zoom);
    void DrawCompassSymbol(CHmDC* dc, double x, double y, double zoom);
    void DrawAngleSymbol(CHmDC* dc, double x, double y, double zoom);

    // ---- What drawing reads of the floor and project (document/PartsFloorLinks.cpp) ----
    struct SHmFloorLook
    {
        unsigned wallsColor = 0x808080;
        unsigned wallsContour = 0x404040;
        CHmRoomWalls* walls = nullptr;
    };
    // False (look unchanged) without a floor.
    static bool GetFloorLook(CHmFloor* floor, SHmFloorLook& look);
    // The unit areas are shown in for lengths in `unit`.
    static int GetCaptionAreaUnit(int unit);
    // The open project's caption font (its print font while a page is
    // printed); false without a project.
    static bool GetProjectCaptionFont(CHmFont& font);

    // ---- Library (libraries/LibraryPart.cpp, libraries/LibraryGeometry.cpp) ----
    int LibGetShape(bool plain) const;
    // The object's caption becomes the library's name for its id (not for
    // objects of a named page alone, nor when the library has no name).
    void LibSetCaption();

    // Points of a screen quad (corner 0 at the position, 1 along the width,
    // 2 opposite 0, 3 along the depth) at fractions across and down; integer
    // results are rounded half away from zero. Fractions outside 0..1 reach
    // beyond the quad.
    // Weighted form: a / b is the weight of the left edge, c / d of the top
    // edge; a zero denominator counts as 1.
    static void GetPointInRect(HmPOINT* out, const HmPOINT* quad, int a, int b, int c, int d);
    // a / b across, c / d down.
    static void GetPointInRectL(HmPOINT* out, const HmPOINT* quad, int a, int b, int c, int d);
    // ... and its mirror about the vertical centre line.
    static void GetPointInRectLM(HmPOINT* out, HmPOINT* outMirror, const HmPOINT* quad, int a, int b, int c, int d);
    // ... and its mirror about the horizontal centre line.
    static void GetPointInRectLMX(HmPOINT* out, HmPOINT* outMirror, const HmPOINT* quad, int a, int b, int c, int d);
    // Corners (left, top), (left, bottom), (right, bottom), (right, top) of
    // the sub-rectangle a / c .. b / c across and d / f .. e / f down.
    static void GetPointInRectLRc(HmPOINT* out4, const HmPOINT* quad, int a, int b, int c, int d, int e, int f);
    static void GetPointInRectLRcM(HmPOINT* out4, HmPOINT* outMirror4, const HmPOINT* quad, int a, int b, int c,
                                   int d, int e, int f);
    // Bilinear forms with plain fractions.
    static void GetPointInRectL(HmPOINT* out, const HmPOINT* quad, double u, double v);
    static void GetPointInRectL(CHmDPoint* out, const HmPOINT* quad, double u, double v);
    static void GetPointInRectL(HmPOINT* out, const CHmDPoint* quad, double u, double v);
    static void GetPointInRectL(CHmDPoint* out, const CHmDPoint* quad, double u, double v);
    static void GetPointInRectLM(HmPOINT* out, HmPOINT* outMirror, const CHmDPoint* quad, double u, double v);
    static void GetPointInRectLRc(HmPOINT* out4, const HmPOINT* quad, double left, double right, double top,
                                  double bottom);
    static void GetPointInRectLRc(HmPOINT* out4, const CHmDPoint* quad, double left, double right, double top,
                                  double bottom);
    // Built-in library drawings (libraries/LibraryPartDraw.cpp). A payload is
    // offered the object first; false when nothing drew it.
    bool LibDrawPart(CHmDC* dc, int libId, int unit, int dx, int dy, double zoom, int flags);
    bool LibDrawPartSide(CHmDC* dc, int libId, int side, int unit, int flags, double x, double y, double zoom);
    bool LibDrawPartSide_low(CHmDC* dc, int libId, int side, HmPOINT* quad, bool fill, bool sideCoords);

    // ---- X3D (PartsX3d.cpp, PartsX3dShapes.cpp, X3dUrls.cpp) ----
    // Declares the prototypes this object (and its sub-objects) will use.
    void WriteVRMLProto(SHm3DExportPars* pars);
    // Writes the object's node; parent is the owning complex object or null.
    void ExportToVRML(SHm3DExportPars* pars, CHmRoomWalls* walls, CHmPart* parent, double parentWidth,
                      double parentZHeight);
    // The URL by which a scene refers to a texture, model or sound file; empty
    // when the file is missing or may not leave the computer. pars may be null.
    static CHmString GetTextureURL(const CHmString& path, SHm3DExportPars* pars);
    static bool IsExternalVRMLViaPrototype(const CHmString& modelFile, const CHmString& protoName);
    bool HasExternalVRMLViaPrototype() const;
    // The frame round a door or window opening (PartsX3dDoors.cpp): w, d and
    // zh the scene width, depth and height, x, y, z corner 0 in the scene.
    void ExportVRMLDoorFrame(SHm3DExportPars* pars, CHmRoomWalls* walls, double w, double d, double zh, double x,
                             double y, double z);

private:
    // Doors and windows (PartsX3dDoors.cpp): the leaves or the window's
    // geometry, and the frame for objects without a parent; false for
    // other objects. k is the plan scale, w h zh x y z the scene values.
    bool ExportVRMLDoorOrWindow(SHm3DExportPars* pars, CHmRoomWalls* walls, CHmPart* parent, const CHmString& fill,
                                const CHmString& fillField, double k, double w, double h, double zh, double x,
                                double y, double z, CHmString& text);
    // Replaces node by the built-in shape when one applies and tells whether
    // the model step follows; false when the object writes nothing at all.
    bool ExportBuiltInShapeToVRML(CHmPart* parent, const CHmString& fill, bool hasModel, bool billboard,
                                  CHmString& node, bool& modelNext);

    void ReleaseOwned();
    void CopyFrom(const CHmPart& other);
    void MoveFrom(CHmPart& other);
    void TakePropagationSnapshot();
    void SetPropertiesToSubPartsAt(int depth);
    bool SaveToFileAt(CHmIniWriter* writer, const CHmString& section, bool libraryMode, const CHmPart* parent,
                      int depth);
    void ApplyLoadFixups(CHmIniFileReader* reader);
    // fresh: the object holds its member defaults, so the snapshot of the
    // fill differs from them in the colour alone and is not copied whole.
    void ApplySettingDefaults(bool fresh = false);
    bool ReadSectionAfterReset(CHmIniFileReader* reader);
};
