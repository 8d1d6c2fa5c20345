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
//   libraries/LibraryPart.cpp  the library shape table (LibGetShape)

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
    explicit CHmPart(RawTag) {}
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

    // ---- Geometry and transforms (PartsGeometry.cpp) ----
    void GetRect(CHmDPoint corners[4], double zoom, bool unused = false) const;
    void GetBoundingRect(CHmDRect& rect, double zoom) const;
    const HmPOINT* GetCachedRect(double dx, double dy, double zoom, CHmDPoint* corners = nullptr);
    void GetCachedBoundingRect(HmRECT* rect, int dx, int dy, double zoom);
    void GetCachedDrawingRect(HmRECT* rect, int dx, int dy, double zoom);
    void InvalidateCache();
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
    // 90-degree turn takes it to the other side of the wall.
    void SnapToWall(CHmRoomWalls* walls, double x, double y, bool centred, bool keepWall, bool switchTwin);
    // Where this attached object cuts wall `wallIndex`: left and right are
    // distances along the wall from its start, top PosZ and bottom
    // PosZ + ZHeight. All zero when the object does not cut that wall (not
    // attached, a dimension line, another run). clip also empties a range
    // that lies wholly off a straight wall.
    CHmDRect GetWallOpeningRect(const CHmRoomWalls* walls, int wallIndex, bool clip) const;
    // Windows and the library objects that are openings in a wall.
    bool IsWallOpening() const;

    // ---- Library (libraries/LibraryPart.cpp) ----
    int LibGetShape(bool plain) const;
    // Point of the screen quad at a / b across and c / d down; the body stays
    // with the drawing routines, which must not depend on objects.
    static void GetPointInRectL(HmPOINT* out, const HmPOINT* quad, int a, int b, int c, int d)
    {
        HmGetPointInRectL(out, quad, a, b, c, d);
    }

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

private:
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
};
