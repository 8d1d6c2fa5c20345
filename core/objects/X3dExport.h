#pragma once

// The shared machinery of every X3D scene the program writes: the parameters
// of one export, the fixed names of scene nodes the 3D viewer looks up, and
// CHmWrlProtosGenerator, the per-export state that writes each appearance,
// texture, prototype and whole object node once (DEF) and refers to it
// afterwards (USE).
//
// Where the bodies live:
//   X3dExport.cpp        parameters, names, dependency lists, visibility sets,
//                        counters, appearances, prototypes, node cache
//   X3dUrls.cpp          texture, model and sound URLs, export copies, escaping
//   PartsX3d.cpp         CHmPart::ExportToVRML and WriteVRMLProto
//   PartsX3dShapes.cpp   built-in shapes and the box face set
//   PartsX3dPayload.cpp  stairs, banister and wardrobe shapes
//   document/X3dProjectFolder.cpp  the open project's storage folder
//
// A DEF is kept only when its text reaches the file: every object's text is
// built between BeginNode and CommitNode, and a name that the written text
// does not define is forgotten again, so no later USE can point at nothing.

#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/hmString.h"
#include "graphics/Materials.h"

class CHmPart;

// How texture and model files are referred to.
enum EHmX3dUrlProcessing : int
{
    HM_X3D_URL_FILES = 0,
    HM_X3D_URL_INLINE_BASE64 = 2,
};

enum EHm3dViewerMode : int
{
    HM_3D_VIEWER_BUILTIN = 0,
    HM_3D_VIEWER_OTHER = 1,
};

// Which appearance texts of an object are asked for (bits).
enum EHmTakeWhat : int
{
    HM_TAKE_FILL = 1,
    HM_TAKE_FRONT = 2,
    HM_TAKE_BOTH = 3,
};

using HmProtoDependsMap = std::map<CHmString, CHmStringList>;

struct SHm3DExportPars
{
    FILE* pFile = nullptr;
    EHmX3dUrlProcessing eUrlMode = HM_X3D_URL_FILES;
    CHmString sExportFolder; // empty: the program's own viewer (file:// URLs)
    CHmString sTempFolder;
    double dScale = 0.01;    // metres per project length unit
    int nUnit = 1;
    bool bShadows = false;
    EHm3dViewerMode eViewerMode = HM_3D_VIEWER_BUILTIN;
    const HmProtoDependsMap* pProtoDepends = nullptr; // not owned: the core's map for the viewer mode
    CHmString sProtoFolder;
    CHmString sProtoExt = "_cs.x3d";

    // The "3DZoom" percentage times the unit's size in centimetres, over 10000.
    static double ScaleFor(int zoomPercent, int unit);
    // The prototype file ending of a viewer mode.
    static CHmString ProtoExtFor(EHm3dViewerMode mode);

    static CHmString EffectEdgeEnhanceNodeName();
    static CHmString SunNodeName();
    static CHmString SunSwitchNodeName();
    static CHmString SunSphereNodeName();
    static CHmString BackgroundNodeName();
    static CHmString TerrainMaterialNodeName();
    static CHmString FloorNodeName(int floor);
    static CHmString LayerNodeName(int floor, int layer);
    static CHmString WallNodeName(int floor, bool flag);

    // Lines "name:dep1,dep2"; false (deps untouched) when the file cannot be opened.
    static bool LoadProtoDepends(HmProtoDependsMap& deps, const CHmString& file);
};

// The floors and layers a scene was written for.
class CHm3DFloorLayerVis
{
public:
    struct SHmLayerVis
    {
        int nLayer = 0;
        bool bVisible = true;
    };
    struct SHmFloorVis
    {
        int nFloor = 0;
        bool bVisible = true;
        std::vector<SHmLayerVis> listLayers;
    };

    std::vector<SHmFloorVis> m_listFloors;
    int m_nWallsStyle = 0;  // the project's walls style the scene was written with

    // Same floors with the same layers in the same order; visibility is not compared.
    bool IsCompatible(const CHm3DFloorLayerVis& other) const;
};

class CHmWrlProtosGenerator
{
public:
    struct SPartMatEntry
    {
        int nEmission = 0;
        uint32_t clSpecular = 0;
        int nShininess = 20;
        CHmAppearance appearance;
        CHmString sName;
    };
    struct SFloorTexEntry
    {
        CHmAppearance appearance;
        CHmString sName;
    };
    struct SWallColorEntry
    {
        CHmMaterial material;
        CHmString sName;
    };

    static std::set<CHmString> g_setStdLibProtoWritten;
    static std::map<CHmString, CHmString> g_ExternProtos;
    static std::list<SPartMatEntry> g_listPartMatCache;
    static std::list<SFloorTexEntry> g_listFloorTexCache;
    static std::list<SWallColorEntry> g_listWallSimpleColorCache;
    // Keyed by whole node texts, which share long prefixes: hashed, not ordered.
    static std::unordered_map<CHmString, CHmString> g_mapEntirePartNodes;
    static bool g_bDefaultCollisionProxyWritten;
    static bool g_bDefaultNeutralTexMaterialWritten;
    static int g_nPartMatCacheNodeCount;
    static int g_nGenericCount;
    static int g_nDoorFrameObjCount;
    static int g_nSoundClipObjCount;
    static CHmString g_sVrmlEofLines;

    static void Clear();
    static int GetIncDoorFrameCounter();
    static int GetIncSoundClipCounter();
    static int GetIncGenericCounter();
    static void AddLinesToEOF(const CHmString& text);
    static CHmString GetLinesAtEOF();

    static CHmString GetDefaultWhiteMaterial(bool unused = false);
    static CHmString GetDefaultWhiteWallMaterial(bool unused = false);
    static CHmString GetDefaultCollisionProxy();
    static CHmString ReuseAppearanceNode(const CHmString& node);
    static void SplitDefUseApprearance(const CHmString& node, CHmString& first, CHmString& later);
    static CHmString GetFloorTextureNode(const CHmAppearance* app, bool allowRepeat, SHm3DExportPars* pars);
    static CHmString GetSimpleColorWallApearanceNode(const CHmMaterial* mat);
    static CHmString GetPartAppearance_helper(CHmPart* part, CHmAppearance* app, bool noDef, SHm3DExportPars* pars,
                                              double w, double h, CHmString& defName, unsigned& colour);
    static void GetPartAppearanceNode(CHmString& fill, CHmString& front, CHmPart* part, SHm3DExportPars* pars,
                                      double w, double h, EHmTakeWhat what);
    // True when the prototype's file is (or was already) in the scene.
    static bool WriteStdLibProto(const CHmString& name, SHm3DExportPars* pars);
    // Library prototypes whose file was not found in this export.
    static std::set<CHmString> g_setStdLibProtoMissing;
    // The fixed-size fields each prototype written in this export declares:
    // bit n for kUnscaleFieldNames[n].
    static std::map<CHmString, unsigned> g_mapStdLibProtoUnscale;
    // Parts of a fixed size (the legs of a table) sit in a Transform scaled
    // by the inverse of the object's size in metres along the axes named;
    // the prototype declares the fields of the axes its parts need.
    static constexpr const char* kUnscaleFieldNames[7] = {"unscaleX",  "unscaleY",  "unscaleZ",  "unscaleXY",
                                                           "unscaleXZ", "unscaleYZ", "unscaleXYZ"};
    // The fieldValues of those fields that the prototype declares, for an
    // object of w x zh x h scene units; empty for a prototype declaring none.
    static CHmString UnscaleFieldValues(const CHmString& name, double w, double zh, double h,
                                        const SHm3DExportPars* pars);

    static CHmString WriteExternProto(CHmPart* part, SHm3DExportPars* pars);
    static CHmString CacheEntirePartNode(const CHmString& node);

    // ---- Keeping DEF names honest ----
    // A mark of the names handed out so far in this export.
    static size_t BeginNode();
    // Forgets every name handed out since the mark that `written` does not
    // define, so that the next request defines it again.
    static void CommitNode(size_t mark, const CHmString& written);

    // ---- Writing and failures ----
    // Appends text to the scene file; a failed write marks the export failed.
    static bool WriteText(SHm3DExportPars* pars, const CHmString& text);
    // Flushes the scene file; false when any write of this export failed.
    static bool FinishFile(SHm3DExportPars* pars);
    static void ReportError(const CHmString& text);
    static bool HasErrors() { return !g_listExportErrors.empty(); }
    static const std::vector<CHmString>& GetErrors() { return g_listExportErrors; }

    // Export copies: source file -> name in the export folder.
    static std::map<CHmString, CHmString> g_mapExportCopies;
    static std::vector<CHmString> g_listExportErrors;

    // The storage folder of the open project, ending in "/", or empty
    // (defined with the document, which owns the project).
    static CHmString GetProjectStorageFolder();

private:
    enum EDefKind
    {
        DefPartMat,
        DefFloorTex,
        DefWallColor,
        DefEntireNode,
        DefNeutralMat,
        DefProxy,
    };
    struct SDefRecord
    {
        EDefKind kind;
        CHmString sName;
        CHmString sKey; // node text for DefEntireNode
    };
    static std::vector<SDefRecord> g_listPendingDefs;
    static void RecordDef(EDefKind kind, const CHmString& name, const CHmString& key = CHmString());
    static void ForgetDef(const SDefRecord& rec);
};

// Boxes merged into one face set.
class CHmWrlComplexFaceSetGenerator
{
public:
    std::vector<double> m_vecBoxes; // six per box: x, y, z, dx, dy, dz
    int m_nBoxes = 0;

    void AddRect(double x, double y, double z, double dx, double dy, double dz);
    CHmString GetIndexedFaceSet(const CHmString& appearance, bool unused = false) const;
};

// ---- Text safety of the scene (X3dUrls.cpp) ----
namespace HmX3d
{
// Appends the number exactly as printf's "%.<decimals>f" writes it; the
// scene holds hundreds of thousands of them, and this is several times faster.
void AppendFixed(std::string& out, double value, int decimals = 3);
// Three numbers "%.3f %.3f %.3f".
void AppendPoint3(std::string& out, double x, double y, double z);

// & < > " ' as XML entities.
CHmString XmlEscape(const CHmString& text);
// The URL made safe inside url='"..."': % # space ? " ' \ and control bytes
// percent-encoded, then & < > as entities.
CHmString EscapeUrl(const CHmString& url);
// http, https and mailto links escaped for the scene; empty for any other scheme.
CHmString SafeLinkUrl(const CHmString& link);
// What a file must be to leave the computer inside an export.
enum EHmFileKind
{
    FileKindUnknown = 0,
    FileKindPicture,
    FileKindModel,
    FileKindSound,
};
EHmFileKind KindOfExtension(const CHmString& extWithDotLower);
// True when the content decodes as the kind its extension names.
bool ContentMatchesExtension(const CHmString& path);
} // namespace HmX3d
