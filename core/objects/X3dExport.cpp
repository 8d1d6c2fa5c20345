/*
 * Builds the X3D text shared by the parts of a scene and writes prototypes and nodes to the scene
 * file. Materials, textures and whole nodes are defined with DEF at first use, remembered in
 * static caches, and referred to with USE afterwards. Because a node's text may be dropped after
 * it was built, BeginNode and CommitNode bracket the building and withdraw the cache entries whose
 * DEF was not written. Prototypes are copied once, after those they depend on. Since the state is
 * static, Clear has to separate one export from the next, and FinishFile reports whether writing
 * succeeded.
 */
#include "objects/X3dExport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "foundation/AppHelper.h"
#include "foundation/MyIniFile.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "graphics/AppearanceTiles.h"
#include "graphics/GdiMinus.h"
#include "objects/Parts.h"

// ---- Export parameters and scene names -------------------------------------------

double SHm3DExportPars::ScaleFor(int zoomPercent, int unit)
{
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = 1;
    return zoomPercent * CHmUnits::GetUnitCal(unit) / 10000.0;
}

CHmString SHm3DExportPars::ProtoExtFor(EHm3dViewerMode mode)
{
    return mode == HM_3D_VIEWER_BUILTIN ? CHmString("_cs.x3d") : CHmString(".x3d");
}

CHmString SHm3DExportPars::EffectEdgeEnhanceNodeName() { return "HM_EDGE_ENHANCE_EFFECT"; }
CHmString SHm3DExportPars::SunNodeName() { return "HM_THE_SUN"; }
CHmString SHm3DExportPars::SunSwitchNodeName() { return "HM_SUN_VIS"; }
CHmString SHm3DExportPars::SunSphereNodeName() { return "HM_SUN_OBJ"; }
CHmString SHm3DExportPars::BackgroundNodeName() { return "HM_BACKGROUND"; }
CHmString SHm3DExportPars::TerrainMaterialNodeName() { return "HM_TERRAIN_MAT"; }

// Numbers are padded to two digits: floor 3 gives HM_FLOOR_03, and layer 2 on floor 12 gives
// HM_LAYER_F12L02.
CHmString SHm3DExportPars::FloorNodeName(int floor)
{
    return CHmString().sprintf("HM_FLOOR_%02i", floor);
}

CHmString SHm3DExportPars::LayerNodeName(int floor, int layer)
{
    return CHmString().sprintf("HM_LAYER_F%02iL%02i", floor, layer);
}

CHmString SHm3DExportPars::WallNodeName(int floor, bool flag)
{
    return CHmString().sprintf("HM_WALLS_F%02iH%i", floor, flag ? 1 : 0);
}

// Reads lines of the form name:first,second into deps. Entries already in deps stay unless a line
// names them again, in which case the later list replaces the earlier. False means that the file
// could not be opened.
bool SHm3DExportPars::LoadProtoDepends(HmProtoDependsMap& deps, const CHmString& file)
{
    CHmIniFileReader reader(file, CHmIniFileReader::kCodePageUtf8);
    if (!reader.IsOpened())
        return false;
    bool end = false;
    while (!end) {
        const CHmString line = reader.ReadLineFromFile(end);
        const int colon = line.Find(':');
        // Lines without a colon, or with nothing before it, are skipped; so is a name with nothing
        // after the colon.
        if (colon <= 0)
            continue;
        const CHmString rest = line.Mid(colon + 1);
        if (rest.IsEmpty())
            continue;
        CHmStringList names;
        int start = 0;
        for (;;) {
            const int comma = rest.Find(',', start);
            // The last name has no comma behind it. A trailing comma adds no empty name.
            if (comma < 0) {
                if (start < rest.Length())
                    names.push_back(rest.Mid(start));
                break;
            }
            names.push_back(rest.Mid(start, comma - start));
            start = comma + 1;
        }
        deps[line.Left(colon)] = names;
    }
    return true;
}

// Two states are compatible when they list the same floors and layers in the same order. Other
// settings of a floor or layer do not count.
bool CHm3DFloorLayerVis::IsCompatible(const CHm3DFloorLayerVis& other) const
{
    if (m_listFloors.size() != other.m_listFloors.size())
        return false;
    for (size_t i = 0; i < m_listFloors.size(); ++i) {
        const SHmFloorVis& a = m_listFloors[i];
        const SHmFloorVis& b = other.m_listFloors[i];
        if (a.nFloor != b.nFloor || a.listLayers.size() != b.listLayers.size())
            return false;
        for (size_t j = 0; j < a.listLayers.size(); ++j)
            if (a.listLayers[j].nLayer != b.listLayers[j].nLayer)
                return false;
    }
    return true;
}

// ---- Per-export state ----------------------------------------------------------------

std::set<CHmString> CHmWrlProtosGenerator::g_setStdLibProtoWritten;
// Maps model file and prototype name, joined by #, to the ImportedN name declared for them.
std::map<CHmString, CHmString> CHmWrlProtosGenerator::g_ExternProtos;
std::list<CHmWrlProtosGenerator::SPartMatEntry> CHmWrlProtosGenerator::g_listPartMatCache;
std::list<CHmWrlProtosGenerator::SFloorTexEntry> CHmWrlProtosGenerator::g_listFloorTexCache;
std::list<CHmWrlProtosGenerator::SWallColorEntry> CHmWrlProtosGenerator::g_listWallSimpleColorCache;
// The key is the complete text of a node, the value the name it was defined under.
std::unordered_map<CHmString, CHmString> CHmWrlProtosGenerator::g_mapEntirePartNodes;
// A subset of the written set: names that were asked for but have no file.
std::set<CHmString> CHmWrlProtosGenerator::g_setStdLibProtoMissing;
// One bit per entry of kUnscaleFieldNames that the prototype declares; prototypes without such
// fields have no entry.
std::map<CHmString, unsigned> CHmWrlProtosGenerator::g_mapStdLibProtoUnscale;
bool CHmWrlProtosGenerator::g_bDefaultCollisionProxyWritten = false;
bool CHmWrlProtosGenerator::g_bDefaultNeutralTexMaterialWritten = false;
// Shared by the HM_WRLTEX_, HM_WRLWALLCOL_ and HM_WRLAPP_ names.
int CHmWrlProtosGenerator::g_nPartMatCacheNodeCount = 0;
int CHmWrlProtosGenerator::g_nGenericCount = 0;
int CHmWrlProtosGenerator::g_nDoorFrameObjCount = 0;
int CHmWrlProtosGenerator::g_nSoundClipObjCount = 0;
CHmString CHmWrlProtosGenerator::g_sVrmlEofLines;
std::map<CHmString, CHmString> CHmWrlProtosGenerator::g_mapExportCopies;
std::vector<CHmString> CHmWrlProtosGenerator::g_listExportErrors;
// Definitions handed out but not yet checked against written text, oldest first, so that a
// position in the list can serve as a mark.
std::vector<CHmWrlProtosGenerator::SDefRecord> CHmWrlProtosGenerator::g_listPendingDefs;

// Caches and counters must be reset together. A cache entry left from the previous scene would
// produce a USE whose DEF is in another file, and the restarted counters would give its name to
// something else.
void CHmWrlProtosGenerator::Clear()
{
    g_setStdLibProtoWritten.clear();
    g_setStdLibProtoMissing.clear();
    g_mapStdLibProtoUnscale.clear();
    g_ExternProtos.clear();
    g_listPartMatCache.clear();
    g_listFloorTexCache.clear();
    g_listWallSimpleColorCache.clear();
    g_mapEntirePartNodes.clear();
    g_bDefaultCollisionProxyWritten = false;
    g_bDefaultNeutralTexMaterialWritten = false;
    g_nPartMatCacheNodeCount = 0;
    g_nGenericCount = 0;
    g_nDoorFrameObjCount = 0;
    g_nSoundClipObjCount = 0;
    g_sVrmlEofLines.Clear();
    g_mapExportCopies.clear();
    g_listExportErrors.clear();
    g_listPendingDefs.clear();
}

// The counters are raised before they are returned, so the first number after Clear is 1.
int CHmWrlProtosGenerator::GetIncDoorFrameCounter() { return ++g_nDoorFrameObjCount; }
int CHmWrlProtosGenerator::GetIncSoundClipCounter() { return ++g_nSoundClipObjCount; }
int CHmWrlProtosGenerator::GetIncGenericCounter() { return ++g_nGenericCount; }
void CHmWrlProtosGenerator::AddLinesToEOF(const CHmString& text) { g_sVrmlEofLines += text; }
CHmString CHmWrlProtosGenerator::GetLinesAtEOF() { return g_sVrmlEofLines; }

// ---- DEF bookkeeping -------------------------------------------------------------------

void CHmWrlProtosGenerator::RecordDef(EDefKind kind, const CHmString& name, const CHmString& key)
{
    g_listPendingDefs.push_back({kind, name, key});
}

// Returns a mark for CommitNode: definitions recorded from here on belong to the node about to be
// built.
size_t CHmWrlProtosGenerator::BeginNode()
{
    return g_listPendingDefs.size();
}

// Removes the cache entry or flag behind a record, so that the next request writes a full DEF
// again.
void CHmWrlProtosGenerator::ForgetDef(const SDefRecord& rec)
{
    switch (rec.kind) {
    case DefPartMat:
        g_listPartMatCache.remove_if([&](const SPartMatEntry& e) { return e.sName == rec.sName; });
        break;
    case DefFloorTex:
        g_listFloorTexCache.remove_if([&](const SFloorTexEntry& e) { return e.sName == rec.sName; });
        break;
    case DefWallColor:
        g_listWallSimpleColorCache.remove_if([&](const SWallColorEntry& e) { return e.sName == rec.sName; });
        break;
    case DefEntireNode: {
        // This cache is keyed by the node's text, hence sKey. The name is compared too, so an
        // entry made later under another name survives.
        auto it = g_mapEntirePartNodes.find(rec.sKey);
        if (it != g_mapEntirePartNodes.end() && it->second == rec.sName)
            g_mapEntirePartNodes.erase(it);
        break;
    }
    case DefNeutralMat:
        g_bDefaultNeutralTexMaterialWritten = false;
        break;
    case DefProxy:
        g_bDefaultCollisionProxyWritten = false;
        break;
    }
}

// Checks the definitions recorded since mark against the text that was really written. A DEF that
// is absent is forgotten; otherwise later nodes would refer to a name the scene does not contain.
void CHmWrlProtosGenerator::CommitNode(size_t mark, const CHmString& written)
{
    // The list may have become shorter than the mark, for instance through Clear.
    if (mark > g_listPendingDefs.size())
        mark = g_listPendingDefs.size();
    for (size_t i = mark; i < g_listPendingDefs.size(); ++i) {
        const SDefRecord& rec = g_listPendingDefs[i];
        // The closing quote belongs to the search text: without it HM_PART1 would also be found in
        // HM_PART12.
        const CHmString def = "DEF=\"" + rec.sName + "\"";
        if (!written.Contains(def))
            ForgetDef(rec);
    }
    // Records from the mark on are dropped whether found or not. With nested marks a definition is
    // therefore judged once, by the innermost commit that covers it.
    g_listPendingDefs.resize(mark);
}

// ---- Writing ---------------------------------------------------------------------------

void CHmWrlProtosGenerator::ReportError(const CHmString& text)
{
    HmTrace("X3D export: %s\n", text.c_str());
    g_listExportErrors.push_back(text);
}

// Empty text counts as success, a missing file as failure. The result may be ignored, because a
// failed write is also kept in the error list, where FinishFile finds it.
bool CHmWrlProtosGenerator::WriteText(SHm3DExportPars* pars, const CHmString& text)
{
    if (!pars || !pars->pFile)
        return false;
    if (text.IsEmpty())
        return true;
    const size_t n = static_cast<size_t>(text.Length());
    if (std::fwrite(text.c_str(), 1, n, pars->pFile) != n) {
        // A full disk would fail on every further write, so the message is not repeated while it
        // is the latest one. The prefix is compared here and in FinishFile; the wording has to
        // match in these places.
        if (g_listExportErrors.empty() || !g_listExportErrors.back().StartsWith("writing the scene failed"))
            ReportError(CHmString("writing the scene failed: ") + std::strerror(errno));
        return false;
    }
    return true;
}

// Flushes the buffer, since buffered data can fail as late as this, and then looks for earlier
// write errors. Other errors, such as a prototype that could not be read, do not make the result
// false. The file stays open.
bool CHmWrlProtosGenerator::FinishFile(SHm3DExportPars* pars)
{
    if (!pars || !pars->pFile)
        return false;
    if (std::fflush(pars->pFile) != 0 || std::ferror(pars->pFile)) {
        ReportError(CHmString("writing the scene failed: ") + std::strerror(errno));
        return false;
    }
    for (const CHmString& e : g_listExportErrors)
        if (e.StartsWith("writing the scene failed"))
            return false;
    return true;
}

// ---- Materials and appearances -----------------------------------------------------------

namespace
{
CHmString Rgb(unsigned colour)
{
    float r, g, b;
    GMSplitColor(colour, r, g, b);
    return CHmString().sprintf("%.2f %.2f %.2f", r, g, b);
}

// The name after DEF=" at the start of an Appearance text; empty when there is none.
CHmString AppearanceDefName(const CHmString& node)
{
    static const char kDef[] = "<Appearance DEF=\"";
    if (!node.StartsWith(kDef))
        return CHmString();
    // sizeof counts the terminating zero, so one is taken off to land on the first character of
    // the name.
    const int start = static_cast<int>(sizeof(kDef)) - 1;
    const int close = node.Find('"', start);
    // Covers both a missing closing quote and an empty name.
    if (close <= start)
        return CHmString();
    return node.Mid(start, close - start);
}
} // namespace

// The first call defines the material and later calls refer to it. The parameter has no effect.
CHmString CHmWrlProtosGenerator::GetDefaultWhiteMaterial(bool)
{
    if (g_bDefaultNeutralTexMaterialWritten)
        return "<Material USE=\"HM_NEUTRAL_TEX_MAT\"/>";
    g_bDefaultNeutralTexMaterialWritten = true;
    RecordDef(DefNeutralMat, "HM_NEUTRAL_TEX_MAT");
    return "<Material DEF=\"HM_NEUTRAL_TEX_MAT\" diffuseColor=\"1 1 1\"/>";
}

CHmString CHmWrlProtosGenerator::GetDefaultWhiteWallMaterial(bool unused)
{
    return GetDefaultWhiteMaterial(unused);
}

// Works like the white material: one definition per scene, recorded so that CommitNode can
// withdraw it if the text is dropped.
CHmString CHmWrlProtosGenerator::GetDefaultCollisionProxy()
{
    if (g_bDefaultCollisionProxyWritten)
        return "<ProtoInstance containerField=\"proxy\" name=\"BBoxRect\" USE=\"HM_BBOXRECT\"/>";
    g_bDefaultCollisionProxyWritten = true;
    RecordDef(DefProxy, "HM_BBOXRECT");
    return "<ProtoInstance containerField=\"proxy\" name=\"BBoxRect\" DEF=\"HM_BBOXRECT\"/>";
}

// Text without a DEF at its start comes back unchanged: a USE stays a USE, and an unnamed
// appearance is repeated in full.
CHmString CHmWrlProtosGenerator::ReuseAppearanceNode(const CHmString& node)
{
    const CHmString name = AppearanceDefName(node);
    if (name.IsEmpty())
        return node;
    return "<Appearance USE=\"" + name + "\"/>";
}

// Gives the text for the first shape and for the later ones of an object that uses one appearance
// several times. The shape with first must precede the others in the scene. Empty input leaves
// both results untouched.
void CHmWrlProtosGenerator::SplitDefUseApprearance(const CHmString& node, CHmString& first, CHmString& later)
{
    if (node.StartsWith("<Appearance USE")) {
        first = node;
        later = node;
        return;
    }
    if (node.StartsWith("<Appearance DEF=\"")) {
        first = node;
        const CHmString name = AppearanceDefName(node);
        if (!name.IsEmpty())
            later = "<Appearance USE=\"" + name + "\"/>";
        return;
    }
    if (node.IsEmpty())
        return;
    // An unnamed appearance gets a name. Mid(11) skips the opening bracket and the word
    // Appearance, so the input has to start with exactly these.
    const CHmString name = CHmString().sprintf("HM_REUSE_APP%d", GetIncGenericCounter());
    // A generic name is not cached anywhere, so it needs no bookkeeping.
    first = "<Appearance DEF=\"" + name + "\" " + node.Mid(11);
    later = "<Appearance USE=\"" + name + "\"/>";
}

CHmString CHmWrlProtosGenerator::GetFloorTextureNode(const CHmAppearance* app, bool allowRepeat,
                                                     SHm3DExportPars* pars)
{
    if (!app)
        return CHmString();
    CHmAppearance copy = *app;
    // With repeating off, the tiling is cleared in the key as well, so the repeating and the
    // single form of one image get separate cache entries.
    if (!allowRepeat)
        copy.m_nTiling = 0;
    for (const SFloorTexEntry& e : g_listFloorTexCache)
        if (e.appearance == copy)
            return "<ImageTexture USE=\"" + e.sName + "\"/>";
    CHmAppearance forUrl = *app;
    const CHmString url = CHmPart::GetTextureURL(CHmAppearanceTiles::GetTextureFileURL(forUrl), pars);
    // Nothing has been cached or recorded yet, so an image without a URL leaves no name behind.
    if (url.IsEmpty())
        return CHmString();
    CHmString attrs = copy.m_nTiling == 1 ? "repeatS=\"true\" repeatT=\"true\"" : "repeatS=\"false\" repeatT=\"false\"";
    // The url field is a list of strings in X3D, so the address needs double quotes of its own
    // inside the single-quoted attribute.
    attrs += " url='\"" + url + "\"'";
    const CHmString name = CHmString().sprintf("HM_WRLTEX_%d", ++g_nPartMatCacheNodeCount);
    g_listFloorTexCache.push_back({copy, name});
    RecordDef(DefFloorTex, name);
    return "<ImageTexture DEF=\"" + name + "\" " + attrs + "/>";
}

// Returns an appearance for a plain wall colour, reusing the name of an equal material. No
// material gives empty text.
CHmString CHmWrlProtosGenerator::GetSimpleColorWallApearanceNode(const CHmMaterial* mat)
{
    if (!mat)
        return CHmString();
    for (const SWallColorEntry& e : g_listWallSimpleColorCache)
        if (e.material == *mat)
            return "<Appearance USE=\"" + e.sName + "\"/>";
    CHmString material;
    // An opaque colour omits the transparency, whose default is 0. Transparency is kept in
    // percent: 40 is written as 0.40.
    if (mat->m_nTransparency <= 0)
        material = "<Material diffuseColor=\"" + Rgb(mat->m_nColor) + "\"/>";
    else
        material = "<Material diffuseColor=\"" + Rgb(mat->m_nColor) + "\"" +
                   CHmString().sprintf(" transparency=\"%.2f\"/>", mat->m_nTransparency / 100.0);
    const CHmString name = CHmString().sprintf("HM_WRLWALLCOL_%d", ++g_nPartMatCacheNodeCount);
    g_listWallSimpleColorCache.push_back({*mat, name});
    RecordDef(DefWallColor, name);
    return "<Appearance DEF=\"" + name + "\">" + material + "</Appearance>";
}

// Returns the appearance text for one fill and puts its name in defName. A tiled fill is built
// anew for the given size; other fills go through the material cache. noDef affects the tiled form
// only and then leaves defName as it was.
CHmString CHmWrlProtosGenerator::GetPartAppearance_helper(CHmPart* part, CHmAppearance* app, bool noDef,
                                                          SHm3DExportPars* pars, double w, double h,
                                                          CHmString& defName, unsigned& colour)
{
    colour = app->m_Material1.m_nColor;
    // These values describe a part without material settings of its own, which can share the
    // neutral white material.
    const bool defaultMaterial =
        part->m_nEmissiveColor == 0 && part->m_clMatSpecular == 0 && part->m_nMatShininess == 20;

    if (part->HasCap(HM_CAP_TILED_FILL) && app->m_nTiling != 0 && app->m_dTileWidth > 0.0) {
        // Half a turn is added except for object 128, and the angle is brought into 0 to 359: -90
        // becomes 90, and 200 becomes 380 and then 20.
        int angle = app->m_nLayoutAngle + (part->m_nLibObjID == 128 ? 0 : 180);
        while (angle < 0)
            angle += 360;
        while (angle >= 360)
            angle -= 360;
        // A tile without a height is square.
        const double tileH = app->m_dTileHeight < 1e-7 ? app->m_dTileWidth : app->m_dTileHeight;
        const CHmString texture = GetFloorTextureNode(app, true, pars);
        // If the image has no URL, the code falls through to the untiled form below.
        if (!texture.IsEmpty()) {
            const double a = angle * M_PI / 180.0;
            const double c = std::fabs(std::cos(a));
            const double s = std::fabs(std::sin(a));
            // The scale is the number of tiles across the rotated rectangle. For 3000 by 2000 and
            // tiles of 500 by 250 it is 6 by 8 unrotated, and 2000 / 500 = 4 by 3000 / 250 = 12 at
            // 90 degrees.
            double sx = (w * c + h * s) / app->m_dTileWidth;
            double sy = (w * s + h * c) / tileH;
            // These two patterns repeat the image half as often: 6 by 8 becomes 3 by 4.
            if (app->m_nPattern == 1 || app->m_nPattern == 2) {
                sx /= 2.0;
                sy /= 2.0;
            }
            const CHmString transform =
                CHmString().sprintf("\n    <TextureTransform scale=\"%.3f %.3f\" rotation=\"%.4f\"/>", sx, sy, a);
            CHmString material;
            if (defaultMaterial)
                material = "\n    " + GetDefaultWhiteMaterial(false);
            else
                material = "\n    <Material diffuseColor= \"1 1 1\" specularColor=\"" + Rgb(part->m_clMatSpecular) +
                           CHmString().sprintf("\" shininess=\"%.3f\"/>", part->m_nMatShininess / 100.0);
            CHmString def;
            // This name is not cached, because the transform depends on w and h and would be wrong
            // for an object of another size.
            if (!noDef) {
                defName = CHmString().sprintf("HM_WRLAPP_%d", ++g_nPartMatCacheNodeCount);
                def = " DEF=\"" + defName + "\" ";
            }
            return "<Appearance" + def + ">" + texture + transform + material + "</Appearance>";
        }
    }

    // Emission, specular colour and shininess belong to the key besides the fill: they come from
    // the part and change the text.
    for (const SPartMatEntry& e : g_listPartMatCache)
        if (e.nEmission == part->m_nEmissiveColor && e.clSpecular == part->m_clMatSpecular &&
            e.nShininess == part->m_nMatShininess && e.appearance == *app) {
            defName = e.sName;
            return "<Appearance USE=\"" + e.sName + "\"/>";
        }
    const CHmString name = CHmString().sprintf("HM_WRLAPP_%d", ++g_nPartMatCacheNodeCount);
    // The entry is made before the text is complete. If the caller drops the text, CommitNode
    // removes the entry through this record.
    g_listPartMatCache.push_back({part->m_nEmissiveColor, part->m_clMatSpecular, part->m_nMatShininess, *app, name});
    RecordDef(DefPartMat, name);

    float sr, sg, sb;
    GMSplitColor(part->m_clMatSpecular, sr, sg, sb);
    // The specular colour is written at a quarter of its strength here, unlike in the tiled form
    // above.
    sr *= 0.25f;
    sg *= 0.25f;
    sb *= 0.25f;
    const double shininess = part->m_nMatShininess / 100.0;
    CHmAppearance forUrl = *app;
    const CHmString url = CHmPart::GetTextureURL(CHmAppearanceTiles::GetTextureFileURL(forUrl), pars);
    CHmString body;
    bool shadowless = false;
    // An image takes precedence over the emissive form and the plain colour. It is stretched once
    // over the object rather than repeated.
    if (!url.IsEmpty()) {
        CHmString material;
        if (part->m_clMatSpecular == 0 && part->m_nMatShininess == 20)
            material = GetDefaultWhiteMaterial(false);
        else
            material = CHmString().sprintf(
                "<Material diffuseColor=\"1 1 1\" specularColor=\"%.2f %.2f %.2f\" shininess=\"%.3f\"/>", sr, sg, sb,
                shininess);
        body = "<ImageTexture repeatS=\"false\" repeatT=\"false\" url='\"" + url + "\"'/> " + material;
    } else if (part->m_nEmissiveColor == -255 && !(pars && pars->bShadows)) {
        body = "<Material emissiveColor=\"" + Rgb(colour) + "\" diffuseColor=\"0 0 0\"/>";
    } else {
        const int transparency = app->m_Material1.m_nTransparency;
        // Mostly clear surfaces cast no shadow in the built-in view. Its
        // engine reads the flag on the Appearance; on a Material it is an
        // unknown field that is dropped with a warning.
        if (transparency > 60 && pars && pars->bShadows)
            shadowless = true;
        body = "<Material diffuseColor=\"" + Rgb(colour) +
               CHmString().sprintf("\" transparency=\"%.2f\" specularColor=\"%.2f %.2f %.2f\" shininess=\"%.3f\" ",
                                   transparency / 100.0, sr, sg, sb, shininess) +
               "/>";
    }
    defName = name;
    return "<Appearance DEF=\"" + name + (shadowless ? "\" shadowCaster=\"false\">" : "\">") + body + "</Appearance>";
}

// Fills in the appearance of the body and, for parts that have one, of the front, as selected by
// what. Results that are not asked for come back empty. A width or height of 0 stands for the
// part's own.
void CHmWrlProtosGenerator::GetPartAppearanceNode(CHmString& fill, CHmString& front, CHmPart* part,
                                                  SHm3DExportPars* pars, double w, double h, EHmTakeWhat what)
{
    fill.Clear();
    front.Clear();
    if (w == 0.0)
        w = part->m_dWidth;
    if (h == 0.0)
        h = part->m_dHeight;
    CHmString fillName;
    unsigned colour = 0;
    if (what & HM_TAKE_FILL)
        fill = GetPartAppearance_helper(part, &part->m_AppearFill, false, pars, w, h, fillName, colour);
    if (part->HasCap(HM_CAP_FRONT_COLOR) && (what & HM_TAKE_FRONT)) {
        CHmString frontName;
        // An own front colour gets its own appearance. Otherwise the front refers to the body's
        // appearance by name if this call has just built it, and if only the front is wanted, the
        // body's fill is built for it.
        if (part->m_bFrontColorEnable)
            front = GetPartAppearance_helper(part, &part->m_AppearFront, true, pars, w, h, frontName, colour);
        else if ((what & HM_TAKE_FILL) && !fillName.IsEmpty())
            front = "<Appearance USE=\"" + fillName + "\"/>";
        else
            front = GetPartAppearance_helper(part, &part->m_AppearFill, false, pars, w, h, frontName, colour);
    }
}

// ---- Prototypes ------------------------------------------------------------------------------

bool CHmWrlProtosGenerator::WriteStdLibProto(const CHmString& name, SHm3DExportPars* pars)
{
    if (!pars)
        return false;
    if (g_setStdLibProtoWritten.count(name))
        return !g_setStdLibProtoMissing.count(name);
    // Marked before the dependencies are followed, so that a list naming
    // itself (directly or round about) ends instead of recursing for ever.
    g_setStdLibProtoWritten.insert(name);
    if (pars->pProtoDepends) {
        // Dependencies are written first, since X3D requires a prototype to be declared before it
        // is used. Their results are ignored; a missing one does not stop this prototype.
        auto it = pars->pProtoDepends->find(name);
        if (it != pars->pProtoDepends->end())
            for (const CHmString& dep : it->second)
                WriteStdLibProto(dep, pars);
    }
    const CHmString file = pars->sProtoFolder + name + pars->sProtoExt;
    if (!g_pAppHelper->FileExists(file)) {
        g_setStdLibProtoMissing.insert(name);
        return false;
    }
    // Read whole (a prototype is a few kilobytes), to learn the fixed-size
    // fields it declares.
    std::string text;
    bool read = false;
    if (FILE* in = g_pAppHelper->OpenFile(file, HM_OPEN_READ, false)) {
        char buf[8192];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
            text.append(buf, n);
        read = !std::ferror(in);
        std::fclose(in);
    }
    // A file that exists but cannot be read goes into the error list and is not marked as missing,
    // so the caller does not switch to another prototype.
    if (!read) {
        ReportError("copying the prototype " + file + " into the scene failed");
        return true;
    }
    unsigned fields = 0;
    // Bit i stands for kUnscaleFieldNames[i]; UnscaleFieldValues relies on the same order. The
    // search needs the name attribute to come directly after the word field.
    for (unsigned i = 0; i < 7; ++i)
        if (text.find(std::string("<field name=\"") + kUnscaleFieldNames[i] + "\"") != std::string::npos)
            fields |= 1u << i;
    if (fields)
        g_mapStdLibProtoUnscale[name] = fields;
    // Without an output file the prototype is still marked and its fields are learned.
    if (pars->pFile)
        WriteText(pars, CHmString(text));
    return true;
}

// Gives the counter-scales for the parts of a prototype that must keep a fixed size while its
// object is stretched. w, zh and h are the object's sizes in scene units along X, Y and Z. The
// prototype must have gone through WriteStdLibProto before, as its fields are learned there;
// otherwise the result is empty.
CHmString CHmWrlProtosGenerator::UnscaleFieldValues(const CHmString& name, double w, double zh, double h,
                                                    const SHm3DExportPars* pars)
{
    const auto it = g_mapStdLibProtoUnscale.find(name);
    if (it == g_mapStdLibProtoUnscale.end() || !pars)
        return CHmString();
    int unit = pars->nUnit;
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = 1;
    // Scene units per metre: the 3D zoom.
    const double perMetre = pars->dScale * 100.0 / CHmUnits::GetUnitCal(unit);
    // Along an axis shorter than 5 cm fixed parts shrink with the object
    // rather than stand out of it.
    const double minimum = 0.05 * perMetre;
    // At one scene unit per metre an object 2 wide gets 0.5. One only 0.02 wide is treated as 0.05
    // and gets 20 rather than 50.
    const double inv[3] = {perMetre / std::max(w, minimum), perMetre / std::max(zh, minimum),
                           perMetre / std::max(h, minimum)};
    // The entries name the axes a field corrects, in the order of the bits. Axes not named get the
    // factor 1.
    static const char* const kAxes[7] = {"X", "Y", "Z", "XY", "XZ", "YZ", "XYZ"};
    std::string out;
    for (unsigned i = 0; i < 7; ++i) {
        if (!(it->second & (1u << i)))
            continue;
        out += "<fieldValue name=\"";
        out += kUnscaleFieldNames[i];
        out += "\" value=\"";
        for (int a = 0; a < 3; ++a) {
            if (a)
                out += ' ';
            const char axis = "XYZ"[a];
            if (std::strchr(kAxes[i], axis))
                HmX3d::AppendFixed(out, inv[a], 4);
            else
                out += '1';
        }
        out += "\"/>";
    }
    return CHmString(out);
}

namespace
{
// Chooses the prototype that moves the door, by library object; an unlisted object opens as a
// hinged OpenDoorST. Garage doors also depend on the subtype: 0 gives GarageDoor, 2 gives
// GarageDoor2.
CHmString DoorMechanism(const CHmPart* part)
{
    switch (part->m_nLibObjID) {
    case 195: case 196: case 199: case 308: case 309:
        return "SlidingDoorST";
    case 197: case 198:
        return "FoldingDoorST";
    case 246:
        return part->m_nSubType < 1 ? CHmString("GarageDoor") : CHmString().sprintf("GarageDoor%d", part->m_nSubType);
    case 263: case 264:
        return "FoldingDoorST3";
    case 265: case 266: case 310:
        return "FoldingDoorST4";
    default:
        return "OpenDoorST";
    }
}
} // namespace

// Makes sure the declarations a part needs are in the scene and returns the prototype name its
// instance should use. It has to run before the part's node is written.
CHmString CHmWrlProtosGenerator::WriteExternProto(CHmPart* part, SHm3DExportPars* pars)
{
    const CHmString libName = part->m_nLibObjID != 0 ? CHmString().sprintf("LibraryObject%d", part->m_nLibObjID)
                                                     : CHmPart::TypeNameFromID(part->m_nType);
    if (!part->m_sWrlProto.IsEmpty() && part->HasExternalVRMLViaPrototype()) {
        // Parts showing the same model share one declaration, so the file is declared once however
        // many there are.
        const CHmString key = part->m_sWrlProto + "#" + part->m_sWrlPrototype;
        auto it = g_ExternProtos.find(key);
        if (it != g_ExternProtos.end())
            return it->second;
        const CHmString fileUrl = CHmPart::GetTextureURL(part->m_sWrlProto, pars);
        // A model that cannot be found (or may not be published) declares
        // nothing; the object then uses its library prototype, which exists,
        // instead of a name no declaration stands for.
        if (!fileUrl.IsEmpty()) {
            // Entries are removed only by Clear, so the size of the map plus one is a number not
            // yet in use.
            const CHmString name = CHmString().sprintf("Imported%d", static_cast<int>(g_ExternProtos.size()) + 1);
            g_ExternProtos[key] = name;
            CHmString line = "<ExternProtoDeclare name=\"" + name + "\" url='\"" + fileUrl + "#" +
                             HmX3d::EscapeUrl(part->m_sWrlPrototype) + "\"'";
            // Only a model marked as standard declares appearance fields; the others keep their
            // own materials.
            if (part->m_bWrlProtoStd) {
                line += "><field name=\"appearance\" type=\"SFNode\" accessType=\"initializeOnly\"/>";
                if (part->HasCap(HM_CAP_FRONT_COLOR))
                    line += "<field name=\"appearanceFront\" type=\"SFNode\" accessType=\"initializeOnly\"/>";
                line += "</ExternProtoDeclare>\n";
            } else {
                line += "/>\n";
            }
            WriteText(pars, line);
            return name;
        }
    }
    // A complex part without an external model gets just a name; no prototype is copied for it.
    if (part->m_nType == HM_PT_COMPLEX)
        return libName;
    CHmString name = libName;
    // A library object whose prototype file is missing is drawn by the
    // prototype of its type, so that the scene still loads.
    if (!WriteStdLibProto(name, pars) && part->m_nLibObjID != 0) {
        const CHmString typeName = CHmPart::TypeNameFromID(part->m_nType);
        // If the type's prototype is missing too, the library name is kept.
        if (WriteStdLibProto(typeName, pars))
            name = typeName;
    }
    if (part->HasCap(HM_CAP_DOOR_STATE)) {
        // Repeated requests cost little, since WriteStdLibProto skips names it has already
        // handled.
        WriteStdLibProto("WindowSub0", pars);
        WriteStdLibProto(CHmString().sprintf("DoorHandleModel%d", part->m_nHandleType), pars);
        WriteStdLibProto(DoorMechanism(part), pars);
    }
    if (part->m_nType == HM_PT_WINDOW || part->m_nLibObjID == 278 || part->m_nLibObjID == 279)
        WriteStdLibProto("WindowSub0", pars);
    // The collision proxy of door leaves and window panes.
    if (part->HasCap(HM_CAP_DOOR_STATE) || part->m_nType == HM_PT_WINDOW)
        WriteStdLibProto("BBoxRect", pars);
    // The stops inside a door's frame.
    if (part->m_bDoorframe && part->HasCap(HM_CAP_OPENING_FRAME))
        WriteStdLibProto("Rectangle", pars);
    const int l = part->m_nLibObjID;
    // The extra prototypes are named after the library object, even if its own file was missing
    // and name is now that of the type.
    if (l == 93 || l == 171 || l == 172 || l == 267 || l == 276)
        WriteStdLibProto("UserPic" + libName, pars);
    if (l == 267)
        WriteStdLibProto("Overlay" + libName, pars);
    if (part->m_bWrl3dAsBillboard)
        WriteStdLibProto("LibraryObject276", pars);
    return name;
}

// Replaces a node whose exact text occurred before with a USE, and otherwise defines it under a
// new name. A difference of one character makes it a new node.
CHmString CHmWrlProtosGenerator::CacheEntirePartNode(const CHmString& node)
{
    const int blank = node.Find(' ');
    const int gt = node.Find('>');
    // The tag name ends at the first blank or closing bracket, whichever comes first. In a Group
    // without attributes the first blank belongs to a nested element, so the bracket decides. Text
    // without a tag is returned unchanged.
    int e = -1;
    if (blank > 0)
        e = blank;
    if (gt > 0 && (e < 0 || gt < e))
        e = gt;
    if (e <= 0)
        return node;
    const CHmString tag = node.Mid(1, e - 1);
    auto it = g_mapEntirePartNodes.find(node);
    if (it != g_mapEntirePartNodes.end()) {
        CHmString extra;
        // A ProtoInstance repeats its name attribute beside USE. It is taken only from the opening
        // tag, as nested fields have names too.
        if (tag == "ProtoInstance") {
            const int firstGt = node.Find('>');
            const int nameAt = node.Find("name=\"", e);
            if (nameAt >= 0) {
                const int close = node.Find('"', nameAt + 6);
                if (close >= 0 && close < firstGt && nameAt < firstGt)
                    extra = node.Mid(nameAt, close - nameAt + 1);
            }
        }
        return "<" + tag + " USE=\"" + it->second + "\" " + extra + "/>";
    }
    const CHmString name = CHmString().sprintf("HM_PART%d", GetIncGenericCounter());
    g_mapEntirePartNodes[node] = name;
    // The original text is recorded as the key, because ForgetDef looks the entry up by it.
    RecordDef(DefEntireNode, name, node);
    return "<" + tag + " DEF=\"" + name + "\"" + node.Mid(e);
}

// ---- Box face sets ---------------------------------------------------------------------------

void CHmWrlComplexFaceSetGenerator::AddRect(double x, double y, double z, double dx, double dy, double dz)
{
    m_vecBoxes.insert(m_vecBoxes.end(), {x, y, z, dx, dy, dz});
    ++m_nBoxes;
}

// Joins the added boxes into one shape. Without boxes the result is empty rather than a shape with
// no faces. The second parameter has no effect.
CHmString CHmWrlComplexFaceSetGenerator::GetIndexedFaceSet(const CHmString& appearance, bool) const
{
    if (m_nBoxes <= 0)
        return CHmString();
    CHmString points;
    CHmString faces;
    for (int k = 0; k < m_nBoxes; ++k) {
        const double* v = &m_vecBoxes[static_cast<size_t>(k) * 6];
        const double x = v[0], y = v[1], z = v[2];
        const double X = x + v[3], Y = y + v[4], Z = z + v[5];
        points += CHmString().sprintf("%.3f %.3f %.3f, %.3f %.3f %.3f, %.3f %.3f %.3f, %.3f %.3f %.3f, "
                                      "%.3f %.3f %.3f, %.3f %.3f %.3f, %.3f %.3f %.3f, %.3f %.3f %.3f, ",
                                      x, y, z, x, Y, z, X, Y, z, X, y, z, x, y, Z, x, Y, Z, X, Y, Z, X, y, Z);
        // A box owns eight points, so the corners of the third one start at index 16.
        const int b = 8 * k;
        faces += CHmString().sprintf("%d %d %d %d -1 %d %d %d %d -1 %d %d %d %d -1 %d %d %d %d -1 %d %d %d %d -1 "
                                     "%d %d %d %d -1, ",
                                     b + 3, b + 2, b + 1, b, b + 4, b + 5, b + 6, b + 7, b, b + 1, b + 5, b + 4,
                                     b + 2, b + 3, b + 7, b + 6, b + 3, b, b + 4, b + 7, b + 1, b + 2, b + 6, b + 5);
    }
    // The faces are listed clockwise as seen from outside, hence ccw false. Changing one without
    // the other would show the insides of the boxes, because solid faces are drawn from one side
    // only.
    return "<Shape>\n " + appearance + "\n <IndexedFaceSet solid=\"true\" ccw=\"false\" coordIndex=\"" + faces +
           "\"><Coordinate point=\"" + points + "\"/></IndexedFaceSet>\n</Shape>";
}
