// The project model: defaults, floors, units and rounding, the storage
// folder of referenced files and the geometric queries.

#include "document/VEProject.h"

#include "document/CompressedArchive.h"
#include "document/FloorLoadJobs.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/SunPosition.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"

#include <algorithm>
#include <cmath>

// Keeps a project in a usable state and answers questions about it. Reset, which the constructor
// runs too, takes defaults from the global options and leaves one empty floor, so the floor
// getters have something to return. File references enter through TransformPathToAbsolute, which
// looks for a remembered answer, lets ResolvePathWithoutAdding classify the path, and calls
// AddFileToProject only for a file to be brought in. That creates the storage folder on first need
// and falls back to the original path when it cannot or may not copy. The geometric queries work
// on the floors as they stand.
const char* const g_szProjectSkyBoxKeys[6] = {"SkyBoxLeft", "SkyBoxRight", "SkyBoxFront",
                                              "SkyBoxBack", "SkyBoxTop",   "SkyBoxBottom"};

namespace {

// A relative reference that climbs above the folder it is read from.
bool LeavesItsFolder(const CHmString& storedPath)
{
    const CHmString p = storedPath.FromWinPath();
    // Depth has a meaning only for a relative path. Absolute paths, paths with the {$BT} prefix
    // and anything with "://" after its first character are reported as staying, so callers must
    // test for an absolute path themselves, as TransformPathToAbsolute does.
    if (p.IsEmpty() || CHmUtils::IsAbsolutePath(p) || p.StartsWith("{$BT}") || p.Find("://", 0) > 0)
        return false;
    // Counts how many folders below the start the path stands. "a/../b" goes 1, 0, 1 and stays
    // inside, while "a/../../b" goes 1, 0, -1 and leaves at the second "..", even if later parts
    // would lead back in.
    int depth = 0;
    size_t at = 0;
    const std::string& s = p.str();
    while (at <= s.size())
    {
        size_t end = s.find('/', at);
        if (end == std::string::npos)
            end = s.size();
        const std::string part = s.substr(at, end - at);
        if (part == "..")
        {
            if (--depth < 0)
                return true;
        }
        else if (!part.empty() && part != ".")
            ++depth;
        // Steps past the slash. After the last part this is size + 1, which ends the loop; a path
        // ending in a slash gets one more round with an empty part.
        at = end + 1;
    }
    return false;
}

} // namespace

CHmProject::CHmProject()
{
    Reset();
}

CHmProject::~CHmProject()
{
    DeleteFloors();
}

void CHmProject::DeleteFloors()
{
    // Thousands of objects take a while to free: the floors of a large
    // project are freed side by side, as a parallel load made them.
    constexpr size_t kObjectsWorthThreads = 4096;
    size_t objects = 0;
    for (const CHmFloor* floor : m_Floors)
        objects += floor->m_Parts.size();
    // With a single floor there is nothing to share out, and for few objects starting threads is
    // not worth it. The tasks read m_Floors by index, so the vector has to stay unchanged until
    // they are all done and is cleared only afterwards.
    if (m_Floors.size() >= 2 && objects >= kObjectsWorthThreads)
        HmRunFloorTasks(m_Floors.size(), [this](size_t f) { delete m_Floors[f]; });
    else
        for (CHmFloor* floor : m_Floors)
            delete floor;
    m_Floors.clear();
}

// Brings the project back to the state of a new one. It forgets the storage folder without
// deleting it from disk, so RemoveTempFiles has to run before this while the path is still known.
// The options must be available already, since the constructor comes through here.
void CHmProject::Reset()
{
    DeleteFloors();
    // A project has at least one floor after a reset, and index 0 is valid for it.
    m_Floors.push_back(new CHmFloor());
    m_nCurrentFloor = 0;
    m_bModified = false;
    m_bCompressed = false;
    m_sStoragePath.Clear();
    m_FilePairs.clear();
    const CHmOptions* options = HM_GetOptions();
    m_Viewpoints.Reset();
    m_Terrain.Reset();
    m_GlobalShadow.Reset();
    m_Attachments.Reset();
    m_PicResizeCache.Reset();
    m_nWalls3dStyle = options->n3DWallsTransp;
    m_dWidth = 500.0;
    m_dHeight = 300.0;
    m_nGridColor = 0xE0E0E0;
    m_dGridSize = 50.0;
    m_nGridLineStyle = 0;
    m_Margins = CHmDRect(60.0, 60.0, 60.0, 60.0);
    m_nUnit = CHmUnits::GetUnitEngTextIdx(options->sDefaultUnit);
    m_bSubUnitMoves = false;
    m_nDecimalPrecision = 2;
    m_nInchesPrecision = 4;
    m_dBaseZoom = 1.0;
    m_bUserCoord = false;
    m_bBkgScanVisible = false;
    m_sPrintSetup.Clear();
    m_sPrintTitle.Clear();
    m_sPrintNote1.Clear();
    m_sPrintNote2.Clear();
    m_sPrintTitleFont = options->sDefPrintTitleFont;
    m_sPrintNotesFont = options->sDefPrintNoteFont;
    // A fresh font is assigned before the string is read, so that no value of the previous font
    // can survive where the string gives none.
    m_CaptionFont = CHmFont();
    m_CaptionFont.LoadFromString(options->sDefCaptionFont);
    m_CaptionPrintFont = CHmFont();
    m_CaptionPrintFont.LoadFromString(options->sDefCaptionPrintFont);
    m_dGroundPosZ = 0.0;
    m_GroundAppear.Reset();
    m_GroundAppear.m_Material1.m_nColor = 0xD2C6C4;
    m_nSkyColor = 0xFF0000;
    for (CHmString& path : m_sSkyBox)
        path.Clear();
    m_sComments.Clear();
    // The option holds a whole appearance as text; it is parsed into a temporary because only the
    // colour of its first material is kept.
    CHmAppearance floorAppear;
    floorAppear.LoadFromString(options->sFloorAppear, nullptr);
    m_nLegacyFloorColor = floorAppear.m_Material1.m_nColor;
    m_nLegacyWallsColor = (unsigned)options->nDefWallColor;
    m_nLegacyWalls3DColor = 0xFFFFFF;
    m_dLegacyWallThickness = 10.0;
    m_dLegacyWallZHeight = 265.0;
}

// ---- Floors ---------------------------------------------------------------------

CHmFloor* CHmProject::GetFloor()
{
    // An emptied project gets a new floor here, so the result is never null, but the call may
    // change the project.
    if (m_Floors.empty())
    {
        m_Floors.push_back(new CHmFloor());
        m_nCurrentFloor = 0;
    }
    // An index out of range yields the first floor and is left as it is, not corrected.
    if (m_nCurrentFloor < 0 || m_nCurrentFloor >= (int)m_Floors.size())
        return m_Floors.front();
    return m_Floors[(size_t)m_nCurrentFloor];
}

// An index out of range falls back to the current floor, so a caller that needs to know whether
// the floor exists must check the count itself.
CHmFloor* CHmProject::GetSafeFloor(int index)
{
    if (index >= 0 && index < (int)m_Floors.size())
        return m_Floors[(size_t)index];
    return GetFloor();
}

// Hands the project-wide legacy values down to one floor, overwriting what the floor had. Reset
// fills these values with defaults.
void CHmProject::CopyDefProjectAttributes(CHmFloor* floor) const
{
    if (!floor)
        return;
    floor->m_FloorAppear.m_Material1.m_nColor = m_nLegacyFloorColor;
    floor->m_nWallsColor = m_nLegacyWallsColor;
    floor->m_Walls3DAppear.m_Material1.m_nColor = m_nLegacyWalls3DColor;
    floor->m_dWallThickness = m_dLegacyWallThickness;
    floor->m_dWallZHeight = m_dLegacyWallZHeight;
}

// ---- Units and rounding ---------------------------------------------------------------

double CHmProject::GetDeafaultBaseZoom(int unit)
{
    static const double kZoom[] = {0.1, 1.0, 2.0, 10.0, 20.0, 1.0, 100.0};
    // Indexed by the unit's number, so the table must keep the order of the unit constants; an
    // unknown unit gets 1.0.
    return unit >= 0 && unit < 7 ? kZoom[unit] : 1.0;
}

// Sets zoom, grid and margins to round values in the new unit. Nothing is converted: existing
// coordinates keep their numbers. A unit without a preset keeps the present values, and the floors
// are still given the current base zoom.
void CHmProject::SetDefaultsForUnit(int unit)
{
    struct SPreset
    {
        int unit;
        int subUnit; // -1 unchanged
        double zoom, grid, margin;
    };
    static const SPreset kPresets[] = {
        {CHmUnits::eMillimeter, -1, 0.1, 500, 1200}, {CHmUnits::eCentimeter, 0, 1, 50, 120},
        {CHmUnits::eInch, 1, 2, 20, 50},             {CHmUnits::eDecimeter, 1, 10, 10, 12},
        {CHmUnits::eFoot, 1, 20, 5, 6},              {CHmUnits::eMeter, 1, 100, 2, 2},
    };
    for (const SPreset& p : kPresets)
    {
        if (p.unit != unit)
            continue;
        // Millimetres carry -1 and so leave the sub-unit setting as it was; 0 switches it off and
        // 1 on.
        if (p.subUnit >= 0)
            m_bSubUnitMoves = p.subUnit == 1;
        m_dBaseZoom = p.zoom;
        m_dGridSize = p.grid;
        m_Margins = CHmDRect(p.margin, p.margin, p.margin, p.margin);
    }
    for (CHmFloor* floor : m_Floors)
        floor->SetDefaultsForUnit(m_dBaseZoom);
}

// Picks the larger unit for statistics: millimetres and centimetres give metres, inches give feet.
// For other units the option decides, by its English unit name; an empty or unknown name leaves
// the unit unchanged.
int CHmProject::GetStatisticalUnitForUnit(int unit)
{
    if (unit == CHmUnits::eMillimeter || unit == CHmUnits::eCentimeter)
        return CHmUnits::eMeter;
    if (unit == CHmUnits::eInch)
        return CHmUnits::eFoot;
    const CHmString& setting = HM_GetOptions()->sRoomStatUnit;
    if (setting.IsEmpty())
        return unit;
    for (int i = 0; i < CHmUnits::kUnitCount; ++i)
        if (CHmUnits::sUnitEngText[i] == setting)
            return i;
    return unit;
}

// The result is a copy made at the time of the call, so later changes of the project's unit or
// precision do not reach it. The SubUnitCorrection methods build a new one on each call for that
// reason.
CHmUnitSettings CHmProject::GetUnitSettings() const
{
    CHmUnitSettings u;
    u.bHasProject = true;
    u.nUnit = m_nUnit;
    u.nInchesPrecision = m_nInchesPrecision;
    u.nDecimalPrecision = m_nDecimalPrecision;
    u.bSubUnitMoves = m_bSubUnitMoves;
    u.dBaseZoom = m_dBaseZoom;
    return u;
}

void CHmProject::SubUnitCorrection(double& value, EHmDblFormat format) const
{
    GetUnitSettings().SubUnitCorrection(value, format);
}

void CHmProject::SubUnitCorrection(double& x, double& y, EHmDblFormat format) const
{
    GetUnitSettings().SubUnitCorrection(x, y, format);
}

void CHmProject::SubUnitCorrection(CHmDPoint* point, EHmDblFormat format) const
{
    GetUnitSettings().SubUnitCorrection(point, format);
}

// ---- Geometry -----------------------------------------------------------------------

void CHmProject::RebuildAllFloorsWalls()
{
    for (CHmFloor* floor : m_Floors)
        floor->m_Walls.RebuildWalls();
}

// Adds up the wall heights of the first n floors and the slabs of those above the lowest. With
// walls of 265 and slabs of 25, n = 1 gives 265 and n = 2 gives 265 + 265 + 25 = 555.
double CHmProject::GetFloorZOffset(int n)
{
    if (n < 1)
        return 0.0;
    // A number beyond the last floor gives the sum over all floors instead of reading past the
    // vector.
    n = std::min(n, (int)m_Floors.size());
    double z = 0.0;
    for (int i = 0; i < n; ++i)
    {
        // A floor without walls stands no higher than its slab.
        z += std::max(0.0, m_Floors[(size_t)i]->m_Walls.GetMaxWallZHeight());
        if (i >= 1)
            z += m_Floors[(size_t)i]->m_dFloorThickness;
    }
    return z;
}

CHmDRect CHmProject::GetUnionWallBoundRect()
{
    // The plan rectangle is the answer when no floor has an extent. The first floor's extent
    // replaces it, while those of higher floors only widen what is there.
    CHmDRect result(0.0, 0.0, m_dWidth, m_dHeight);
    for (size_t i = 0; i < m_Floors.size(); ++i)
    {
        CHmDRect extent;
        if (!m_Floors[i]->m_Walls.GetRoomDims(extent))
            continue;
        if (i == 0)
            result = extent;
        else
            result.UnionRect(result, extent);
    }
    return result;
}

// Covers the plan with its margins, the used objects shown in 3D and the terrain points. With a
// width of 500 and margins of 60 it starts from -60 to 560 across and can only grow from there.
CHmDRect CHmProject::GetCoveringBBox()
{
    CHmDRect box(-m_Margins.left, -m_Margins.top, m_dWidth + m_Margins.right, m_dHeight + m_Margins.bottom);
    for (CHmFloor* floor : m_Floors)
        for (const CHmPart& part : floor->m_Parts)
        {
            // Unused entries are free slots left in the object list, and their contents must not
            // count.
            if (!part.m_bUsed || !part.HasCap(HM_CAP_SHOWN_IN_3D))
                continue;
            CHmDRect r;
            part.GetBoundingRect(r, 1.0);
            box.UnionRect(box, r);
        }
    for (const CHm3DPoint& p : m_Terrain.m_Points)
        box.UnionRect(box, CHmDPoint(p.x, p.y));
    return box;
}

bool CHmProject::HasSkyBox() const
{
    return std::any_of(std::begin(m_sSkyBox), std::end(m_sSkyBox), [](const CHmString& s) { return !s.IsEmpty(); });
}

double CHmProject::GetTotalZHeight()
{
    return GetFloor()->GetTotalZHeight();
}

// Turns local clock time into universal time for the other overload. Without a shadow given, the
// project's own is used.
void CHmProject::GetSunDirection(CHm3DPoint& out, CHmGlobalShadow* shadow)
{
    CHmGlobalShadow& s = shadow ? *shadow : m_GlobalShadow;
    // Day and time both zero count as not set. The defaults are written back into the record, the
    // caller's or the project's: day 110 comes out below as 21 April, and 600 minutes is 10:00.
    if (s.Day == 0 && s.Time == 0)
    {
        s.Day = 110;
        s.Time = 600;
    }
    // At 600 minutes in time zone 2 this gives 480, and 420 with daylight saving. The result may
    // fall below 0 or past 1439; the day is not adjusted for that.
    int minutes = (int)(s.Time - 60.0 * s.TimeZone);
    if (s.DaylightSaving)
        minutes -= 60;
    GetSunDirection(out, s.Day, minutes, s.Latitude, s.Longitude);
}

void CHmProject::GetSunDirection(CHm3DPoint& out, int day, int minutes, double latitude, double longitude)
{
    hm_cTime when;
    when.iYear = 2001;
    // Months are taken as 30 days each, counted from day 0, so day 110 is month 4, day 21. Days
    // from 360 on would land in month 13 and are held at 31 December.
    int month = day / 30 + 1;
    int dayOfMonth = day % 30 + 1;
    if (month > 12)
    {
        month = 12;
        dayOfMonth = 31;
    }
    when.iMonth = month;
    when.iDay = dayOfMonth;
    when.dHours = minutes / 60;
    when.dMinutes = minutes % 60;
    when.dSeconds = 0;
    hm_cLocation where;
    where.dLongitude = longitude;
    where.dLatitude = latitude;
    hm_cSunCoordinates sun;
    sunpos(when, where, &sun);
    // The azimuth is in degrees. The first used compass, searching the floors in order, turns it
    // to the plan's north; further compasses are ignored and without one the plan is taken as
    // unrotated.
    double azimuth = sun.dAzimuth;
    bool found = false;
    for (size_t f = 0; f < m_Floors.size() && !found; ++f)
        for (const CHmPart& part : GetSafeFloor((int)f)->m_Parts)
            if (part.m_bUsed && part.m_nType == HM_PT_COMPASS)
            {
                azimuth += part.m_dRotation;
                found = true;
                break;
            }
    const double rad = 3.141592653589793 / 180.0;
    // The zenith angle is measured from straight up, so 90 minus it is the height above the
    // horizon. A zenith angle of 60 gives 30 degrees and z = 0.5; z is negative when the sun is
    // below the horizon.
    const double e = (90.0 - sun.dZenithAngle) * rad;
    const double a = azimuth * rad;
    out.z = std::sin(e);
    const double c = std::fabs(std::cos(e));
    out.x = std::sin(a) * c;
    // Azimuth 0 points along negative y, the top of a plan whose y runs downwards, and 90 along
    // positive x. Scaled by c, the three components form a vector of length 1.
    out.y = -std::cos(a) * c;
}

// Finds the first surface that already uses the texture: on each floor the floor plan items, then
// the walls, then the used objects. The pointer leads into the project itself, so it holds only
// while those lists stay unchanged and must not be freed.
CHmAppearance* CHmProject::GetTileSizeFoundInProject(const CHmString& texturePath)
{
    for (size_t f = 0; f < m_Floors.size(); ++f)
    {
        CHmFloor* floor = GetSafeFloor((int)f);
        for (CHmFloorPlanDef::CFloorPlanItem& item : floor->m_FloorPlanDef.m_Items)
        {
            if (item.m_FloorAppearance.m_Material1.m_sTexture == texturePath)
                return &item.m_FloorAppearance;
            if (item.m_CeilingAppearance.m_Material1.m_sTexture == texturePath)
                return &item.m_CeilingAppearance;
        }
        for (CHmAppearance& a : floor->m_Walls.m_Appearances)
            if (a.m_Material1.m_sTexture == texturePath)
                return &a;
        for (CHmPart& part : floor->m_Parts)
        {
            if (!part.m_bUsed)
                continue;
            if (part.m_AppearFill.m_Material1.m_sTexture == texturePath)
                return &part.m_AppearFill;
            if (part.m_AppearFront.m_Material1.m_sTexture == texturePath)
                return &part.m_AppearFront;
        }
    }
    return nullptr;
}

// ---- Storage folder ----------------------------------------------------------------------

void CHmProject::VerifyStoragePathExists()
{
    // An existing path is taken as it is, without a look at the disk. On failure the path stays
    // empty, which callers have to check.
    if (!m_sStoragePath.IsEmpty())
        return;
    // Created atomically and private to the user: nobody else can take the
    // name or look into it.
    const CHmString folder = CHmUtils::CreateUniqueFolder(CHmUtils::GetProjectsTempPath() + "NewProj");
    if (folder.IsEmpty())
    {
        HmTrace("Project: cannot create a storage folder\n");
        return;
    }
    m_sStoragePath = folder + "/";
}

// Returns the path of the copy in the storage folder, or the given path unchanged whenever the
// file is not copied. A caller cannot take the result as proof of a copy.
CHmString CHmProject::AddFileToProject(const CHmString& path, bool chosenByUser, const CHmString& documentFolder)
{
    if (path.Length() < 3 || CHmPicureResizeCache::IsResizeCacheFile(path))
        return path;
    VerifyStoragePathExists();
    if (m_sStoragePath.IsEmpty())
        return path;
    // A file already in the storage folder needs no second copy.
    if (CHmUtils::ContainsPath(path, m_sStoragePath) || !g_pAppHelper->FileExists(path))
        return path;
    // Only plain files of a known size are copied: a device, a pipe or a
    // kernel table would block or never end.
    if (!CHmUtils::IsCopyableFile(path))
        return path;
    std::vector<CHmString> own = CHmCompressIniWriter::CarriedFolders(m_sStoragePath);
    if (!documentFolder.IsEmpty())
        own.push_back(documentFolder);
    if (!chosenByUser && !CHmCompressIniWriter::MayCarryFile(path, own))
    {
        HmTrace("Project: %s lies outside the document's folders or is not what its name says and is not copied\n",
                path.c_str());
        return path;
    }
    // A known source is reused only while its copy still has the same content. If the outside file
    // has changed since, it goes on to be copied again under a free name.
    for (const SHmFilePair& pair : m_FilePairs)
        if (pair.m_sSource == path && CHmUtils::CheckTwoFilesIdentical(pair.m_sStored, path))
            return pair.m_sStored;
    CHmString target = m_sStoragePath + path.ExtractFileTitle();
    bool copy = true;
    if (g_pAppHelper->FileExists(target))
    {
        // Two different files may share a title, such as wood.jpg from two folders. Equal content
        // shares the one copy; otherwise the newcomer gets a name of its own, so that the file
        // other objects refer to is not overwritten.
        if (CHmUtils::CheckTwoFilesIdentical(target, path))
            copy = false;
        else
            target = CHmUtils::GetUniqueFileName(target);
    }
    if (target.IsEmpty())
        return path;
    if (copy)
    {
        if (!CHmUtils::CopyFileOfKnownSize(path, target))
        {
            // The project keeps referring to the original rather than to a
            // copy that does not exist.
            HmTrace("Project: cannot copy %s into the project\n", path.c_str());
            // A failed copy may leave part of a file behind, which a later call would find under
            // this name.
            g_pAppHelper->FileDelete(target);
            return path;
        }
        m_PicResizeCache.RegisterFile(target);
    }
    bool paired = false;
    // A source that was copied anew has its pair redirected to the latest copy instead of getting
    // a second entry.
    for (SHmFilePair& pair : m_FilePairs)
        if (pair.m_sSource == path)
        {
            pair.m_sStored = target;
            paired = true;
        }
    if (!paired)
        m_FilePairs.push_back(SHmFilePair{path, target});
    return target;
}

void CHmProject::RemoveTempFiles()
{
    if (m_sStoragePath.IsEmpty())
        return;
    CHmString folder = m_sStoragePath;
    if (folder.EndsWith("/"))
        folder = folder.Left(folder.Length() - 1);
    // The folder is removed with all it holds, so only one below the temporary projects folder is
    // accepted; a storage path elsewhere is left alone. The member keeps its value after the
    // removal.
    if (!CHmUtils::ContainsPath(folder, CHmUtils::GetProjectsTempPath()))
        return;
    if (!CHmUtils::RemoveFolderTree(folder))
        HmTrace("Project: %s could not be removed completely\n", folder.c_str());
}

bool CHmProject::OnPathTransformToAbsolute(CHmString& out, const CHmString& storedPath, const CHmString& baseFolder)
{
    return TransformPathToAbsolute(out, storedPath, baseFolder, nullptr);
}

bool CHmProject::TransformPathToAbsolute(CHmString& out, const CHmString& storedPath, const CHmString& baseFolder,
                                         const std::function<void()>& waitForTurn)
{
    if (storedPath.IsEmpty())
        return false;
    std::string key = storedPath.str();
    // The zero characters keep the parts apart: without them "a" with "bc" and "ab" with "c" would
    // make the same key.
    key += '\0';
    key += baseFolder.str();
    key += '\0';
    key += m_sStoragePath.str();
    // Looks the key up afresh each time, because other calls may add answers while waitForTurn
    // lets them in.
    auto answerKnown = [&](bool& transformed) {
        const auto known = m_ResolvedPaths.find(key);
        if (known == m_ResolvedPaths.end())
            return false;
        if (known->second.bTransformed)
            out = known->second.sPath;
        transformed = known->second.bTransformed;
        return true;
    };
    bool transformed = false;
    if (answerKnown(transformed))
        return transformed;
    CHmString full;
    const EResolvedPath found = ResolvePathWithoutAdding(out, full, storedPath, baseFolder);
    if (found == EResolvedPath::ToAdd)
    {
        if (waitForTurn)
        {
            waitForTurn();
            // An earlier floor may have added the same file meanwhile.
            if (answerKnown(transformed))
                return transformed;
        }
        // A reference within the folder of the file that names it is one of
        // the document's own files; one by an absolute path may be anyone's.
        const CHmString p = storedPath.FromWinPath();
        const bool within = !CHmUtils::IsAbsolutePath(p) && !LeavesItsFolder(storedPath);
        // The full path is passed on, so the file pairs are matched by the resolved source and not
        // by the spelling in the document.
        out = AddFileToProject(full, false, within ? baseFolder : CHmString());
        m_PicResizeCache.RegisterFile(out);
    }
    // The key still holds the storage path from before AddFileToProject. If that call has just
    // created the folder, the next request has a different key, resolves again and can find the
    // copy through the file pairs.
    SResolvedPath& resolved = m_ResolvedPaths[key];
    resolved.bTransformed = found != EResolvedPath::Missing;
    if (resolved.bTransformed)
        resolved.sPath = out;
    return resolved.bTransformed;
}

CHmProject::EResolvedPath CHmProject::ResolvePathWithoutAdding(CHmString& out, CHmString& full, const CHmString& storedPath,
                                         const CHmString& baseFolder)
{
    // Sets full in every case, but out only when the answer is final. It copies nothing and
    // changes no member, so it needs no turn among the floors.
    full = CHmUtils::MakeFullPath(storedPath, baseFolder);
    if (LeavesItsFolder(storedPath))
    {
        // Our files never refer upwards: such a reference names some other
        // file of the user's. It is shown only when it is the picture, model
        // or sound its name says (and never copied or embedded); anything
        // else stands for a file missing from the project.
        if (!g_pAppHelper->FileExists(full) || !CHmUtils::IsMediaFileOfItsKind(full))
        {
            HmTrace("Project: reference %s leaves its folder and is not used\n", storedPath.c_str());
            const CHmString title = storedPath.FromWinPath().ExtractFileTitle();
            // The title is kept so that the missing file can be recognised by name; "..", "." and
            // an empty title cannot name a file in the folder and are replaced.
            out = m_sStoragePath + (title == ".." || title == "." || title.IsEmpty() ? CHmString("unused") : title);
            return EResolvedPath::Answered;
        }
    }
    if (!g_pAppHelper->FileExists(full))
        return EResolvedPath::Missing;
    if (!CHmUtils::IsCopyableFile(full))
    {
        // A device, pipe or kernel table would be read without end by whatever
        // opens it next; it stands for a missing file instead.
        HmTrace("Project: reference %s is not a plain file and is not used\n", full.c_str());
        out = m_sStoragePath + "unused";
        return EResolvedPath::Answered;
    }
    return EResolvedPath::ToAdd;
}
