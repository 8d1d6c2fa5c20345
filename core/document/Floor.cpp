// One storey: defaults, slots, the floor's text sections and the grouping of
// object sections into complex objects and tables. The whole-floor transforms
// and the layer operations are in FloorEdit.cpp.

#include "document/Floor.h"

#include "document/VEProject.h"
#include "walls/RegionWallColors.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "objects/LibAppearance.h"
#include "walls/FloorPlan.h"
#include "walls/Terrain.h"
#include "walls/WallIndex.h"

#include <algorithm>
#include <optional>
#include <cstdio>

namespace {

// The shortest object section ("[Part0]" and its line end): no file can hold
// more objects than its remaining bytes divided by this.
constexpr uint64_t kMinPartSectionBytes = 8;
// Reserving is only a speed-up; larger floors simply grow.
constexpr uint64_t kMaxReservedParts = 1u << 16;

CHmString ColourText(unsigned colour)
{
    return CHmString::IntToHex(colour, 6, true);
}

// The text ends in a bar so that the caller can append one more field: PrintArea adds its on/off
// digit ("left|top|right|bottom|1"), BkgScan its path.
CHmString RectText(const CHmDRect& r)
{
    return DblSave(r.left) + "|" + DblSave(r.top) + "|" + DblSave(r.right) + "|" + DblSave(r.bottom) + "|";
}

} // namespace

// ---- Construction -------------------------------------------------------------

CHmFloor::CHmFloor()
{
    Reset(nullptr);
}

CHmFloor::CHmFloor(const CHmFloor& other) = default;
CHmFloor& CHmFloor::operator=(const CHmFloor& other) = default;
CHmFloor::~CHmFloor() = default;

// Brings the floor to the state of a new one. The project may be null, as in the constructor; the
// walls then form a 500 by 300 rectangle.
void CHmFloor::Reset(CHmProject* project)
{
    m_Parts.clear();
    m_nPartCount = 0;
    const CHmOptions* options = HM_GetOptions();
    m_FloorAppear.Reset();
    m_FloorAppear.LoadFromString(options->sFloorAppear, nullptr);
    m_CeilingAppear.Reset();
    m_nWallsContour = 0x404040;
    m_nWallsColor = (unsigned)options->nDefWallColor;
    m_Walls3DAppear.Reset();
    m_Walls3DAppear.m_Material1.m_nColor = 0xFFFFFF;
    m_WallExtAppear.Reset();
    m_WallExtAppear.m_Material1.m_nColor = 0xFFFFFF;
    // The order matters: the built-in sizes come first so that whatever the project copies to the
    // floor is not overwritten by them, and both precede SetAsBasicRect, which takes the resulting
    // wall thickness and height.
    SetDefaultsForUnit(1.0);
    if (project)
        project->CopyDefProjectAttributes(this);
    const double width = project ? project->m_dWidth : 500.0;
    const double height = project ? project->m_dHeight : 300.0;
    m_Walls.SetAsBasicRect(width, height, m_dWallThickness, m_dWallZHeight);
    m_Walls.m_Holes.clear();
    m_Walls.m_Appearances.clear();
    m_Layers.Reset();
    m_FloorPlanDef.Reset();
    m_Annotations.Reset();
    m_LocalCoords.Reset();
    m_LocalCoords.m_Coords.clear();
    m_PrintArea = CHmDRect();
    m_bPrintArea = false;
    m_BkgScanRect = CHmDRect();
    m_sBkgScan.Clear();
}

// The base values are divided by the zoom: 2.0 gives a thickness of 5, a wall height of 132.5 and
// a floor of 15. A zoom of 0 leaves them undivided.
void CHmFloor::SetDefaultsForUnit(double baseZoom)
{
    m_dWallThickness = 10.0;
    m_dWallZHeight = 265.0;
    m_dFloorThickness = 30.0;
    if (baseZoom != 1.0 && baseZoom != 0.0)
    {
        m_dWallThickness /= baseZoom;
        m_dWallZHeight /= baseZoom;
        m_dFloorThickness /= baseZoom;
    }
}

// ---- Slots ----------------------------------------------------------------------

CHmPart* CHmFloor::GetNewObject(int* index, bool append)
{
    // Unless appending is asked for, the first unused slot is taken again, which leaves the
    // indices of all other objects as they are.
    if (!append)
    {
        for (int i = 0; i < m_nPartCount; ++i)
        {
            if (m_Parts[(size_t)i].m_bUsed)
                continue;
            m_Parts[(size_t)i].Reset();
            if (index)
                *index = i;
            return &m_Parts[(size_t)i];
        }
    }
    // Growing the vector may move its elements, so pointers to parts obtained earlier must not be
    // used after this call; indices stay valid.
    m_Parts.emplace_back();
    m_nPartCount = (int)m_Parts.size();
    m_Parts.back().Reset();
    if (index)
        *index = m_nPartCount - 1;
    return &m_Parts.back();
}

// Checks the range only: the slot returned may be an unused one, so callers that need a live
// object must look at m_bUsed themselves.
CHmPart* CHmFloor::SafeGetPart(int index)
{
    return index >= 0 && index < (int)m_Parts.size() ? &m_Parts[(size_t)index] : nullptr;
}

const CHmPart* CHmFloor::SafeGetPart(int index) const
{
    return index >= 0 && index < (int)m_Parts.size() ? &m_Parts[(size_t)index] : nullptr;
}

// Unused slots stay in the vector, so this can be less than its size.
int CHmFloor::GetUsedPartCount() const
{
    return (int)std::count_if(m_Parts.begin(), m_Parts.end(), [](const CHmPart& p) { return p.m_bUsed; });
}

// Where objects overlap, the one in the lowest slot is returned. The point is given unzoomed and
// scaled here: x = 100 at zoom 2 is tested at 200.
CHmPart* CHmFloor::FindPartAt(double x, double y, bool plainShape, bool only3DVisible, double zoom)
{
    for (CHmPart& part : m_Parts)
    {
        if (!part.m_bUsed)
            continue;
        if (only3DVisible && !m_Layers.IsLayerVisible3D(part.m_nLayer))
            continue;
        if (part.PtInPart(x * zoom, y * zoom, zoom, plainShape, -1.0))
            return &part;
    }
    return nullptr;
}

void CHmFloor::InvalidateAllObjectsCache()
{
    for (CHmPart& part : m_Parts)
        if (part.m_bUsed)
            part.InvalidateCache();
}

// The walls and the plan definitions are passed as pointers into this floor, the appearances as
// copies. The source is therefore usable only while the floor exists, and later changes of an
// appearance do not reach it.
void CHmFloor::FillPlanSource(SHmFloorPlanSource& source)
{
    source.pWalls = &m_Walls;
    source.pDefinitions = &m_FloorPlanDef;
    source.FloorAppear = m_FloorAppear;
    source.CeilingAppear = m_CeilingAppear;
    source.Walls3DAppear = m_Walls3DAppear;
    source.WallExtAppear = m_WallExtAppear;
}

// A plan handed in is used as it is, so it should match the present walls; with null, a temporary
// one is made from them for this call.
void CHmFloor::ResetWallSnapSegments(CHmFloorPlan* plan)
{
    if (plan)
    {
        m_Walls.ResetSnapSegments(plan);
        return;
    }
    // The runs are told from the rooms' outlines alone.
    CHmFloorPlan temporary;
    SHmFloorPlanSource source;
    FillPlanSource(source);
    temporary.CreateRoomOutlines(source);
    m_Walls.ResetSnapSegments(&temporary);
}

void CHmFloor::ResnapAllParts(CHmFloorPlan* plan)
{
    // The walls are brought up to date before the first object is snapped and before the index is
    // made from them.
    ResetWallSnapSegments(plan);
    // Snapping moves only the objects, so one index of the walls serves all;
    // it is made once an object asks for a wall.
    std::optional<CHmWallIndex> index;
    for (CHmPart& part : m_Parts)
        if (part.m_bUsed && part.m_bSnapToWall)
        {
            if (!index)
                index.emplace(m_Walls);
            part.SnapToWall(&m_Walls, part.m_dPosX, part.m_dPosY, false, false, false, &*index);
        }
}

// The result is at least the greatest wall height. With walls of 265, an object of height 100
// standing at Z 200 raises it to 300, while one at Z 100 changes nothing.
double CHmFloor::GetTotalZHeight() const
{
    double top = m_Walls.GetMaxWallZHeight();
    for (const CHmPart& part : m_Parts)
        if (part.m_bUsed && part.HasCap(HM_CAP_SHOWN_IN_3D))
            top = std::max(top, part.m_dPosZ + part.m_dZHeight);
    return top;
}

// ---- Text form --------------------------------------------------------------------

bool CHmFloor::SaveToFile(CHmIniWriter* writer)
{
    SaveHeadToFile(writer);
    SavePartsToFile(writer, 0, m_Parts.size());
    SaveEndToFile(writer);
    // Write failures are the writer's to report; the floor always completes.
    return true;
}

// The order of the sections is one that LoadFromFile depends on: "Floor" comes first because
// reading it rebuilds the walls as a plain rectangle, which "RoomWalls" then fills, and
// "ViewLayers" precedes the objects because their layer numbers are checked against the layers
// read so far.
void CHmFloor::SaveHeadToFile(CHmIniWriter* writer)
{
    writer->StartSection("Floor");
    // Counts used slots only, in step with SavePartsToFile, which skips the others.
    writer->WriteInteger("PartCount", GetUsedPartCount());
    writer->WriteString("FloorAppear", m_FloorAppear.SaveToString(writer));
    writer->WriteString("CeilingAppear", m_CeilingAppear.SaveToString(writer));
    writer->WriteString("WallsColor", ColourText(m_nWallsColor));
    writer->WriteString("WallsContour", ColourText(m_nWallsContour));
    writer->WriteString("Walls3DAppear", m_Walls3DAppear.SaveToString(writer));
    writer->WriteString("WallExtAppear", m_WallExtAppear.SaveToString(writer));
    writer->WriteDouble("WallThickness", m_dWallThickness);
    writer->WriteDouble("WallZHeight", m_dWallZHeight);
    writer->WriteDouble("FloorThickness", m_dFloorThickness);
    writer->WriteString("PrintArea", RectText(m_PrintArea) + (m_bPrintArea ? "1" : "0"));
    // Without a picture no line is written. MakeRelativePath takes the member itself and may
    // rewrite it; an archive writer also embeds the file at this point.
    if (!m_sBkgScan.IsEmpty())
        writer->WriteString("BkgScan", RectText(m_BkgScanRect) + writer->MakeRelativePath(m_sBkgScan));
    m_Walls.SaveToFile(writer, "RoomWalls");
    m_FloorPlanDef.SaveToFile(writer, "FloorPlanDef");
    m_Layers.SaveToFile(writer, "ViewLayers");
    m_LocalCoords.SaveToFile(writer, "LocalCoords");
    m_Annotations.SaveToFile(writer, "Annotations");
}

// Writes the slots from first up to but not including last, clipped to the vector, so the objects
// can be written in several ranges. Sections carry the slot number and may have gaps: with slot 1
// unused, "Part0" is followed by "Part2".
void CHmFloor::SavePartsToFile(CHmIniWriter* writer, size_t first, size_t last)
{
    CHmString section;
    for (size_t n = first; n < last && n < m_Parts.size(); ++n)
    {
        CHmPart& part = m_Parts[n];
        if (!part.m_bUsed)
            continue;
        // The slot number plus one gives each complex object an ID of its own that is never 0, the
        // value all other objects get: slot 0 gets 1, slot 4 gets 5.
        part.m_nGroupID = part.m_nType == HM_PT_COMPLEX ? (int)n + 1 : 0;
        section = "Part";
        section += CHmString((int)n);
        part.SaveToFile(writer, section, false, nullptr);
    }
}

void CHmFloor::SaveEndToFile(CHmIniWriter* writer)
{
    // This mark is how LoadFromFile tells a complete floor from one whose text was cut off.
    writer->StartSection("EndFloor");
}

// Receives the lines of the "Floor" section. Keys it does not know are passed over, and most
// numbers are parsed with the present value as the fallback.
bool CHmFloor::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    // "Color", "WallsColor3D" and "WallsExtColor" set only the colour of the first material;
    // SaveHeadToFile writes the whole appearances instead, under "FloorAppear", "Walls3DAppear"
    // and "WallExtAppear".
    if (key == "Color")
        m_FloorAppear.m_Material1.m_nColor = (unsigned)CHmIniFileReader::ToInt(value, (int)m_FloorAppear.m_Material1.m_nColor);
    else if (key == "PartCount")
    {
        const int count = CHmIniFileReader::ToInt(value, 0);
        if (count > 0)
        {
            // The count is only a hint: it may not make the floor claim more
            // memory than the objects that the rest of the file can hold.
            const uint64_t bound = std::min<uint64_t>(reader->GetRemainingBytes() / kMinPartSectionBytes, kMaxReservedParts);
            // With 800 bytes left, a count of 1000000 reserves room for 100 objects (800 / 8).
            m_Parts.reserve((size_t)std::min<uint64_t>((uint64_t)count, bound));
        }
    }
    else if (key == "FloorAppear")
        m_FloorAppear.LoadFromString(value, reader);
    else if (key == "CeilingAppear")
        m_CeilingAppear.LoadFromString(value, reader);
    else if (key == "Walls3DAppear")
        m_Walls3DAppear.LoadFromString(value, reader);
    else if (key == "WallExtAppear")
        m_WallExtAppear.LoadFromString(value, reader);
    else if (key == "WallsColor")
        m_nWallsColor = (unsigned)CHmIniFileReader::ToInt(value, (int)m_nWallsColor);
    else if (key == "WallsContour")
        m_nWallsContour = (unsigned)CHmIniFileReader::ToInt(value, (int)m_nWallsContour);
    else if (key == "WallsColor3D")
        m_Walls3DAppear.m_Material1.m_nColor = (unsigned)CHmIniFileReader::ToInt(value, (int)m_Walls3DAppear.m_Material1.m_nColor);
    else if (key == "WallsExtColor")
        m_WallExtAppear.m_Material1.m_nColor = (unsigned)CHmIniFileReader::ToInt(value, (int)m_WallExtAppear.m_Material1.m_nColor);
    else if (key == "WallThickness")
        m_dWallThickness = CHmIniFileReader::ToDouble(value, m_dWallThickness);
    else if (key == "WallZHeight")
        m_dWallZHeight = CHmIniFileReader::ToDouble(value, m_dWallZHeight);
    else if (key == "FloorThickness")
    {
        m_dFloorThickness = CHmIniFileReader::ToDouble(value, m_dFloorThickness);
        // Tells LoadFromFile that the key was present, as otherwise it puts in a default for the
        // unit.
        m_bReadFloorThickness = true;
    }
    else if (key == "PrintArea")
    {
        double l, t, r, b;
        int on;
        // All five fields must be there; a shorter or malformed line changes neither the rectangle
        // nor the switch.
        if (sscanf(value.c_str(), "%lf|%lf|%lf|%lf|%d", &l, &t, &r, &b, &on) == 5)
        {
            m_PrintArea = CHmDRect(l, t, r, b);
            m_bPrintArea = on > 0;
        }
    }
    else if (key == "BkgScan")
    {
        CHmStringTokenizerUtf8 fields(value, '|');
        double* coords[4] = {&m_BkgScanRect.left, &m_BkgScanRect.top, &m_BkgScanRect.right, &m_BkgScanRect.bottom};
        // Four coordinates, then the path. A line that ends early leaves the remaining fields
        // alone, and fields after the fifth are ignored. The path is kept as stored here;
        // LoadFromFile makes it absolute after the section.
        for (int i = 0; i < 5 && fields.IsNextToken(); ++i)
        {
            const CHmString field = fields.GetNextToken();
            if (i < 4)
                *coords[i] = CHmIniFileReader::ToDouble(field, 0.0);
            else
                m_sBkgScan = field;
        }
    }
    return true;
}

// Starts at the reader's current section and goes on to "EndFloor" or the end of the text. Each
// pass must consume its section, even an unwanted one, because the loop advances only by the
// reader moving on. When false is returned, the objects read up to then remain in the floor.
bool CHmFloor::LoadFromFile(CHmIniFileReader* reader, CHmProject* project)
{
    Reset(project);
    // Made after Reset has emptied the vector, since the grouper remembers the size at its
    // construction as the first index it has to finish.
    CHmPartVectorGrouper grouper(m_Parts, reader->m_nFileVersion);
    bool startedWithFloor = false;
    bool ended = false;
    while (!reader->m_sSectionName.IsEmpty())
    {
        const CHmString name = reader->m_sSectionName;
        // The number behind "Part" is not evaluated; the order in the file decides the slot, so
        // plain objects stored as "Part0" and "Part2" land in slots 0 and 1.
        if (name.StartsWith("Part"))
        {
            // The project is asked once for each object section, those of sub-objects included,
            // unless the flag already rules objects out.
            if ((reader->m_nLoadFlags & CHmProject::kLoadSkipObjects) || (project && !project->AllowLoadedObject()))
            {
                reader->ReadSection(nullptr);
                continue;
            }
            auto readPart = [&](CHmPart& part) {
                part.LoadNewFromSection(reader);
                // Files of version 399 and older stored neither transparency nor
                // glow: the standard library's values for the object's id stand in.
                if (reader->m_nFileVersion <= 399 && part.m_nLibObjID > 0 &&
                    static_cast<size_t>(part.m_nLibObjID) < g_LibAppearance.size())
                {
                    // A value of 0 counts as not stored, so anything else that the section
                    // supplied is kept.
                    const CLibAppearance& defaults = g_LibAppearance[static_cast<size_t>(part.m_nLibObjID)];
                    if (part.m_AppearFill.m_Material1.m_nTransparency == 0)
                        part.m_AppearFill.m_Material1.m_nTransparency = defaults.m_nTransparency;
                    if (part.m_nEmissiveColor == 0)
                        part.m_nEmissiveColor = defaults.m_nEmissiveColor;
                }
                // A layer number that does not exist would be used as an index later; such objects
                // go to layer 0.
                if (part.m_nLayer < 0 || part.m_nLayer >= m_Layers.GetLayerCount())
                    part.m_nLayer = 0;
            };
            // The objects are built with their member defaults only and read
            // without a reset: neither the default constructor's settings nor
            // Reset's copy of every field is needed before the section fills them.
            if (grouper.GetCurrentGroupParent() == nullptr)
            {
                // Outside a group the object lands at the end of the vector:
                // it is read there, which saves moving each of thousands of
                // objects. Only one that opens a group goes through the grouper.
                m_Parts.emplace_back(CHmPart::RawTag{});
                readPart(m_Parts.back());
                const int type = m_Parts.back().m_nType;
                const bool newFormat = reader->m_nFileVersion >= 900;
                // Tables collect sub-objects only from version 900 on: in a file of version 899 a
                // table is finished here, in one of version 900 it goes to the grouper.
                if (type != HM_PT_COMPLEX && !(newFormat && type == HM_PT_TABLE))
                {
                    if (newFormat)
                        m_Parts.back().m_nPendingSubParts = 0;
                    continue;
                }
                // Taken out of the vector again because the grouper appends the object itself and
                // notes its index as an open group.
                CHmPart group = std::move(m_Parts.back());
                m_Parts.pop_back();
                grouper.AddPartToVector(std::move(group), nullptr);
                continue;
            }
            // Read into a local object, since only its contents decide where it belongs: before
            // version 900 a different group ID ends the group and puts the object at the top
            // level.
            CHmPart part{CHmPart::RawTag{}};
            readPart(part);
            grouper.AddPartToVector(std::move(part), nullptr);
            continue;
        }
        if (name == "Floor")
        {
            startedWithFloor = true;
            // The flag and the negative value together reveal a missing or unusable thickness
            // after the section is read; Reset's default would look like a value from the file.
            m_bReadFloorThickness = false;
            m_dFloorThickness = -1.0;
            reader->ReadSection(this);
            const double width = project ? project->m_dWidth : 500.0;
            const double height = project ? project->m_dHeight : 300.0;
            // Uses the thickness and height just read. A floor without a "RoomWalls" section keeps
            // this rectangle.
            m_Walls.SetAsBasicRect(width, height, m_dWallThickness, m_dWallZHeight);
            if (!m_bReadFloorThickness || m_dFloorThickness < 0.0)
            {
                const int unit = project ? project->m_nUnit : CHmUnits::eCentimeter;
                // The clamp keeps a unit number from the file within the units that exist: -1
                // becomes 0.
                m_dFloorThickness = 30.0 / CHmUnits::GetUnitCal(std::clamp(unit, 0, CHmUnits::kUnitCount - 1));
            }
            m_sBkgScan = reader->MakeAbsolutePath(m_sBkgScan);
            continue;
        }
        if (name == "EndFloor")
        {
            // The end section is consumed too, so that the caller goes on with whatever follows
            // this floor.
            reader->ReadSection(nullptr);
            ended = true;
            break;
        }
        if (name == "RoomWalls")
        {
            // Must be set before the walls are read. The cast drops the fraction: 132.5 becomes
            // 132.
            m_Walls.m_nDefaultWallZHeight = (int)m_dWallZHeight;
            reader->ReadSection(&m_Walls);
            m_Walls.RemoveUnusedAppearances();
        }
        else if (name == "ViewLayers")
            reader->ReadSection(&m_Layers);
        else if (name == "LocalCoords")
            reader->ReadSection(&m_LocalCoords);
        else if (name == "Annotations")
            reader->ReadSection(&m_Annotations);
        else if (name == "FloorPlanDef")
            m_FloorPlanDef.LoadFromSection(reader);
        else if (project && name == "Viewpoints")
            reader->ReadSection(&project->m_Viewpoints);
        else if (project && name == "Terrain")
            reader->ReadSection(&project->m_Terrain);
        else if (project && name == "GlobalShadow")
            reader->ReadSection(&project->m_GlobalShadow);
        else if (project && name == "Attachments")
            reader->ReadSection(&project->m_Attachments);
        else
            reader->ReadSection(nullptr);
    }
    grouper.Finalize();
    // The objects were put into the vector without GetNewObject, so the count has to be brought
    // into line here.
    m_nPartCount = (int)m_Parts.size();
    // Has to wait until the whole floor is read, because the plan it builds draws on the walls,
    // the plan definitions and the appearances.
    if (reader->m_nFileVersion <= 499)
        AssignRegionColorsToWalls();
    // A text in which no "Floor" section was met does not count as cut off and gives true.
    if (startedWithFloor && !ended)
    {
        HmTrace("Floor: %s ends before the floor's \"EndFloor\"\n", reader->GetFilePath().c_str());
        return false;
    }
    return true;
}

// ---- Grouping -----------------------------------------------------------------------

CHmPartVectorGrouper::CHmPartVectorGrouper(std::vector<CHmPart>& target, int fileVersion)
    : m_Target(target), m_nFileVersion(fileVersion), m_nFirstNewIndex(target.size())
{
}

// Open groups are kept as indices, outermost first, and followed anew each time, because adding
// objects may move the vectors' elements and would leave stored pointers dangling. Indices 5 and 2
// mean m_Target[5].m_SubParts[2]. At least one group must be open and depth must be below their
// number.
CHmPart* CHmPartVectorGrouper::GroupAt(size_t depth)
{
    CHmPart* part = &m_Target[m_OpenGroups[0]];
    for (size_t i = 1; i <= depth; ++i)
        part = &part->m_SubParts[m_OpenGroups[i]];
    return part;
}

// The innermost open group, or null at the top level. The pointer holds only until the next object
// is added.
CHmPart* CHmPartVectorGrouper::GetCurrentGroupParent()
{
    return m_OpenGroups.empty() ? nullptr : GroupAt(m_OpenGroups.size() - 1);
}

// Goes from the innermost group outwards, as filling one may complete those around it. Say a group
// awaits one object, and that object is a group of two: the outer count is 0 as soon as the inner
// group arrives, but the outer one stays open beneath it. The second inner object then closes
// both.
void CHmPartVectorGrouper::CloseFullGroups()
{
    while (!m_OpenGroups.empty())
    {
        CHmPart* group = GroupAt(m_OpenGroups.size() - 1);
        if (group->m_nPendingSubParts > 0)
            break;
        group->m_nPendingSubParts = 0;
        m_OpenGroups.pop_back();
    }
}

// Takes over the part and returns its place in the target vector, or null when it became a
// sub-object; index is written only in the first case. Before version 900 membership follows from
// equal group IDs, from 900 on from the number of sub-objects each group announces.
CHmPart* CHmPartVectorGrouper::AddPartToVector(CHmPart&& part, int* index)
{
    if (m_nFileVersion < 900)
    {
        if (!m_OpenGroups.empty())
        {
            // In this form there is only one level of grouping. After a complex object with ID 3,
            // parts with IDs 3, 3 and 0 give two sub-objects; the third ends the group and is
            // added at the top level.
            CHmPart* group = GroupAt(0);
            if (group->m_nGroupID == part.m_nGroupID)
            {
                group->m_SubParts.push_back(std::move(part));
                return nullptr;
            }
            m_OpenGroups.clear();
        }
        m_Target.push_back(std::move(part));
        const size_t at = m_Target.size() - 1;
        if (m_Target[at].m_nType == HM_PT_COMPLEX)
            m_OpenGroups.push_back(at);
        if (index)
            *index = (int)at;
        return &m_Target[at];
    }
    const bool opensGroup = part.m_nType == HM_PT_TABLE || part.m_nType == HM_PT_COMPLEX;
    if (m_OpenGroups.empty())
    {
        m_Target.push_back(std::move(part));
        const size_t at = m_Target.size() - 1;
        if (opensGroup)
        {
            m_OpenGroups.push_back(at);
            // A group that announces no sub-objects is closed at once; otherwise the next object
            // would be taken into it.
            CloseFullGroups();
        }
        else
            m_Target[at].m_nPendingSubParts = 0;
        if (index)
            *index = (int)at;
        return &m_Target[at];
    }
    CHmPart* group = GroupAt(m_OpenGroups.size() - 1);
    // The push may move the group's earlier sub-objects, but not the group itself, so the pointer
    // to it can still be used below.
    group->m_SubParts.push_back(std::move(part));
    --group->m_nPendingSubParts;
    CHmPart& added = group->m_SubParts.back();
    // Nesting stops at the depth that objects are built to; deeper groups
    // take no sub-objects of their own.
    if (opensGroup && m_OpenGroups.size() < (size_t)CHmPart::kMaxSubPartDepth)
        m_OpenGroups.push_back(group->m_SubParts.size() - 1);
    else
        added.m_nPendingSubParts = 0;
    CloseFullGroups();
    return nullptr;
}

// Completes the top-level objects added since construction, once all their sub-objects are in
// place. Groups still open because the text ended early have their outstanding count cleared, so
// they keep just what arrived.
void CHmPartVectorGrouper::Finalize()
{
    for (size_t i = m_nFirstNewIndex; i < m_Target.size(); ++i)
    {
        CHmPart& part = m_Target[i];
        part.m_nPendingSubParts = 0;
        if (part.m_nType == HM_PT_COMPLEX)
            part.SetPropertiesToSubParts();
        else if (part.m_nType == HM_PT_TABLE)
        {
            int rows = 1, cols = 1;
            part.GetTableRowsCols(rows, cols);
            // The same row and column counts are set again, now that the table has its
            // sub-objects.
            part.SetTableRowsCols(rows, cols);
        }
    }
    m_OpenGroups.clear();
}

// The plan is built inside the callback, from this floor's present data, with a source that lives
// only for that call.
void CHmFloor::AssignRegionColorsToWalls()
{
    HM_AssignRegionColorsToWalls(m_Walls, m_WallExtAppear, [this](CHmFloorPlan& plan) {
        SHmFloorPlanSource source;
        FillPlanSource(source);
        plan.CreatePlan(source, -1);
    });
}
