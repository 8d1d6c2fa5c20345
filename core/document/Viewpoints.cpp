/*
 * Implements three records of the document, each of which compares itself, resets itself and
 * stores itself as one INI section. Viewpoints and local origins also follow the plan when it is
 * moved, scaled, rotated or mirrored, through shared point helpers that change the stored values
 * in place. List entries are written as numbered keys with fields separated by "|", and the
 * readers go by field position, so writer and reader must change together. Reading adds entries to
 * the list without clearing it, so a filled set needs Reset before it is loaded again.
 */
#include "document/Viewpoints.h"

#include <cmath>

#include "foundation/RecordRounding.h"
#include "foundation/Options.h"

namespace {

// The tolerance is absolute: 90 and 90.00000005 count as equal, 90 and 90.000001 do not.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-7; }

// The index is not padded, so keys run VP0, VP1 and on to VP10. The readers look at the prefix and
// not at the number.
CHmString NumberedKey(const char* prefix, size_t index)
{
    return CHmString().sprintf("%s%zu", prefix, index);
}

} // namespace

// ---- One viewpoint --------------------------------------------------------------

CHmViewpoint::CHmViewpoint() = default;

CHmViewpoint::CHmViewpoint(const CHmString& name) : m_sName(name) {}

// The walk flag chooses between two modes, so eExamine has to be set afterwards. Pitch, pause and
// transition keep their member defaults of -1, 1 and 2.
CHmViewpoint::CHmViewpoint(CHmDPoint position, double heading, double height, bool autoHeight, bool walk,
                           int floor, const CHmString& name)
    : m_Position(position), m_dHeading(heading), m_bAutoHeight(autoHeight), m_nNavigation(walk ? eWalk : eFly),
      m_dHeight(height), m_nFloor(floor), m_sName(name)
{
}

// Measured values are compared through Near, so tiny rounding differences do not make two
// viewpoints unequal; modes, floor and name must match exactly.
bool CHmViewpoint::operator==(const CHmViewpoint& o) const
{
    return m_Position == o.m_Position && Near(m_dHeading, o.m_dHeading) && Near(m_dPitch, o.m_dPitch) &&
           Near(m_dHeight, o.m_dHeight) && Near(m_dPause, o.m_dPause) && Near(m_dTransition, o.m_dTransition) &&
           m_bAutoHeight == o.m_bAutoHeight && m_nNavigation == o.m_nNavigation && m_nFloor == o.m_nFloor &&
           m_sName == o.m_sName;
}

CHmString CHmViewpoint::SaveToString() const
{
    CHmString text = m_sName;
    text += "|";
    // Height comes before heading here, and LoadFromString expects them at positions 3 and 4.
    // Swapping them would exchange the two values in saved projects.
    for (double v : {m_Position.x, m_Position.y, m_dHeight, m_dHeading})
    {
        text += DblSave(v);
        text += "|";
    }
    text += CHmString().sprintf("%d|%d|", m_nNavigation, m_nFloor);
    text += m_bAutoHeight ? "1|" : "0|";
    for (double v : {m_dPitch, m_dPause, m_dTransition})
    {
        text += DblSave(v);
        text += "|";
    }
    return text;
}

// Each field is guarded by the number of fields found, so a line with three sets just name, x and
// y. New fields can only go at the end, since inserting one would shift the meaning of those after
// it.
void CHmViewpoint::LoadFromString(const CHmString& text)
{
    const std::vector<CHmString> f = CHmStringTokenizerUtf8(text, '|').GetTokenList();
    const size_t n = f.size();
    if (n > 0) m_sName = f[0];
    if (n > 1) m_Position.x = DblLoad(f[1], 0.0);
    if (n > 2) m_Position.y = DblLoad(f[2], 0.0);
    if (n > 3) m_dHeight = DblLoad(f[3], 0.0);
    if (n > 4) m_dHeading = DblLoad(f[4], 0.0);
    if (n > 5) m_nNavigation = f[5].ToIntDef(eWalk);
    if (n > 6) m_nFloor = f[6].ToIntDef(0);
    // Any text other than "1" switches automatic height off.
    if (n > 7) m_bAutoHeight = f[7] == "1";
    if (n > 8) m_dPitch = DblLoad(f[8], 0.0);
    if (n > 9) m_dPause = DblLoad(f[9], 1.0);
    if (n > 10) m_dTransition = DblLoad(f[10], 2.0);
}

// ---- The project's viewpoints ------------------------------------------------------

CHmViewpointSet::CHmViewpointSet() { Reset(); }

CHmViewpointSet::~CHmViewpointSet() = default;

void CHmViewpointSet::Reset()
{
    m_Viewpoints.clear();
    m_bIncludeStd = true;
    m_bAllFloors = true;
}

// Returns null for an index outside the list. The pointer leads into the vector, so adding or
// removing viewpoints can invalidate it.
CHmViewpoint* CHmViewpointSet::SafeGetViewpoint(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Viewpoints.size()))
        return nullptr;
    return &m_Viewpoints[index];
}

const CHmViewpoint* CHmViewpointSet::SafeGetViewpoint(int index) const
{
    // The cast reuses the bounds check above; that overload changes nothing, and the result is
    // const again on return.
    return const_cast<CHmViewpointSet*>(this)->SafeGetViewpoint(index);
}

bool CHmViewpointSet::operator!=(const CHmViewpointSet& o) const
{
    return m_bIncludeStd != o.m_bIncludeStd || m_bAllFloors != o.m_bAllFloors || m_Viewpoints != o.m_Viewpoints;
}

void CHmViewpointSet::Move(double dx, double dy, double dz)
{
    for (CHmViewpoint& vp : m_Viewpoints)
    {
        HM_RecordMovePoint(vp.m_Position, dx, dy);
        // The stored height changes even while m_bAutoHeight is set, so it is up to date if
        // automatic height is later switched off.
        vp.m_dHeight += dz;
        DblRound2(vp.m_dHeight);
    }
}

void CHmViewpointSet::Scale(double sx, double sy, double sz)
{
    for (CHmViewpoint& vp : m_Viewpoints)
    {
        HM_RecordScalePoint(vp.m_Position, sx, sy);
        vp.m_dHeight *= sz;
        DblRound2(vp.m_dHeight);
    }
}

// Position and heading go to the helper together, because turning the plan changes both where the
// camera stands and where it looks. Height and pitch are unaffected.
void CHmViewpointSet::Rotate(int degrees)
{
    for (CHmViewpoint& vp : m_Viewpoints)
        HM_RecordRotatePlaced(vp.m_Position, vp.m_dHeading, degrees);
}

// Top-bottom takes a viewpoint at (100, 50) to (100, -50), and one looking up the plan then looks
// down it. In a whole-project mirror, MirrorAllObjects shifts the negative coordinates back
// afterwards.
void CHmViewpointSet::Mirror(bool topBottom)
{
    for (CHmViewpoint& vp : m_Viewpoints)
        HM_RecordMirrorPlaced(vp.m_Position, vp.m_dHeading, topBottom);
}

void CHmViewpointSet::SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const
{
    writer->StartSection(sectionName);
    // Written in list order, which is the tour order, and read back in the order of the lines.
    for (size_t i = 0; i < m_Viewpoints.size(); ++i)
        writer->WriteString(NumberedKey("VP", i).c_str(), m_Viewpoints[i].SaveToString());
    writer->WriteInteger("IncludeStd", m_bIncludeStd ? 1 : 0);
    writer->WriteInteger("AllFloors", m_bAllFloors ? 1 : 0);
}

bool CHmViewpointSet::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key.StartsWith("VP"))
    {
        // A fresh viewpoint for each line, so fields missing from a short line get the member
        // defaults and not values of the previous viewpoint.
        CHmViewpoint vp;
        vp.LoadFromString(value);
        m_Viewpoints.push_back(vp);
    }
    else if (key == "IncludeStd")
        m_bIncludeStd = CHmIniFileReader::ToInt(value, m_bIncludeStd ? 1 : 0) > 0;
    else if (key == "AllFloors")
        m_bAllFloors = CHmIniFileReader::ToInt(value, m_bAllFloors ? 1 : 0) > 0;
    return true;
}

// ---- Local origins ----------------------------------------------------------------

bool CHmLocalCoordsSet::CLocalCoord::operator==(const CLocalCoord& o) const
{
    return m_Origin == o.m_Origin && m_nReserved == o.m_nReserved && m_sName == o.m_sName;
}

CHmLocalCoordsSet::CHmLocalCoordsSet() = default;

CHmLocalCoordsSet::~CHmLocalCoordsSet() = default;

// With the list empty, index 0 selects nothing; the first origin added afterwards becomes the
// selected one.
void CHmLocalCoordsSet::Reset()
{
    m_Coords.clear();
    m_nSelected = 0;
}

bool CHmLocalCoordsSet::operator!=(const CHmLocalCoordsSet& o) const
{
    return m_nSelected != o.m_nSelected || m_Coords != o.m_Coords;
}

// The index is checked on use and not when it is set, so a stale or negative selection simply
// means that no origin applies.
const CHmLocalCoordsSet::CLocalCoord* CHmLocalCoordsSet::GetSelected() const
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Coords.size()))
        return nullptr;
    return &m_Coords[m_nSelected];
}

// Turns coordinates relative to the selected origin into plan coordinates: with the origin at
// (100, 50), (10, 5) becomes (110, 55). SubtractFrom is the inverse.
void CHmLocalCoordsSet::AddTo(double& x, double& y) const
{
    if (const CLocalCoord* c = GetSelected())
    {
        x += c->m_Origin.x;
        y += c->m_Origin.y;
    }
}

void CHmLocalCoordsSet::SubtractFrom(double& x, double& y) const
{
    if (const CLocalCoord* c = GetSelected())
    {
        x -= c->m_Origin.x;
        y -= c->m_Origin.y;
    }
}

// The third value is ignored, as an origin has no height; Move and Scale take it to match the
// other records.
void CHmLocalCoordsSet::Move(double dx, double dy, double)
{
    for (CLocalCoord& c : m_Coords)
        HM_RecordMovePoint(c.m_Origin, dx, dy);
}

void CHmLocalCoordsSet::Scale(double sx, double sy, double)
{
    for (CLocalCoord& c : m_Coords)
        HM_RecordScalePoint(c.m_Origin, sx, sy);
}

void CHmLocalCoordsSet::Rotate(int degrees)
{
    for (CLocalCoord& c : m_Coords)
        HM_RecordRotatePoint(c.m_Origin, degrees);
}

// An origin has no heading, so scaling by -1 on one axis is enough: top-bottom takes (100, 50) to
// (100, -50).
void CHmLocalCoordsSet::Mirror(bool topBottom)
{
    if (topBottom)
        Scale(1.0, -1.0, 1.0);
    else
        Scale(-1.0, 1.0, 1.0);
}

void CHmLocalCoordsSet::SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const
{
    writer->StartSection(sectionName);
    for (size_t i = 0; i < m_Coords.size(); ++i)
    {
        const CLocalCoord& c = m_Coords[i];
        CHmString value = c.m_sName;
        value += "|";
        value += DblSave(c.m_Origin.x);
        value += "|";
        value += DblSave(c.m_Origin.y);
        // The last field has no closing "|", unlike in a viewpoint's line.
        value += CHmString().sprintf("|%d", c.m_nReserved);
        writer->WriteString(NumberedKey("Coord", i).c_str(), value);
    }
    writer->WriteInteger("Selected", m_nSelected);
}

bool CHmLocalCoordsSet::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key.StartsWith("Coord"))
    {
        CLocalCoord c;
        const std::vector<CHmString> f = CHmStringTokenizerUtf8(value, '|').GetTokenList();
        if (f.size() > 0) c.m_sName = f[0];
        if (f.size() > 1) c.m_Origin.x = DblLoad(f[1], 0.0);
        if (f.size() > 2) c.m_Origin.y = DblLoad(f[2], 0.0);
        if (f.size() > 3) c.m_nReserved = f[3].ToIntDef(0);
        m_Coords.push_back(c);
    }
    else if (key == "Selected")
        m_nSelected = CHmIniFileReader::ToInt(value, m_nSelected);
    return true;
}

// ---- Sun and shadow -----------------------------------------------------------------

CHmGlobalShadow::CHmGlobalShadow() { Reset(); }

CHmGlobalShadow::~CHmGlobalShadow() = default;

// The constructor calls this, so the options must exist before the first shadow record is created.
// The values are copied, and later changes to the options do not reach existing records.
void CHmGlobalShadow::Reset()
{
    const CHmOptions* options = HM_GetOptions();
    Enabled = false;
    Day = 0;
    Time = 0;
    TimeZone = options->dShadowTimeZone;
    DaylightSaving = options->bShadowDaylightSaving;
    Latitude = options->dShadowLatitude;
    Longitude = options->dShadowLongitude;
    ShowSunObject = false;
}

// Only latitude and longitude have a tolerance; the other settings, the time zone among them, must
// match exactly.
bool CHmGlobalShadow::operator!=(const CHmGlobalShadow& o) const
{
    return Enabled != o.Enabled || Day != o.Day || Time != o.Time || DaylightSaving != o.DaylightSaving ||
           ShowSunObject != o.ShowSunObject || TimeZone != o.TimeZone || !Near(Latitude, o.Latitude) ||
           !Near(Longitude, o.Longitude);
}

void CHmGlobalShadow::SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const
{
    writer->StartSection(sectionName);
    writer->WriteInteger("Enabled", Enabled ? 1 : 0);
    writer->WriteInteger("Day", Day);
    // Minutes after midnight, so 14:30 is written as 870.
    writer->WriteInteger("Time", Time);
    writer->WriteDouble("TimeZone", TimeZone);
    writer->WriteInteger("DaylightSaving", DaylightSaving ? 1 : 0);
    writer->WriteDouble("Latitude", Latitude);
    writer->WriteDouble("Longitude", Longitude);
    writer->WriteInteger("ShowSunObject", ShowSunObject ? 1 : 0);
}

bool CHmGlobalShadow::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    // Any number above 0 means true, so "2" switches a setting on and "-1" switches it off. The
    // current value is passed along as the fallback.
    auto flag = [&value](bool current) { return CHmIniFileReader::ToInt(value, current ? 1 : 0) > 0; };
    if (key == "Enabled")
        Enabled = flag(Enabled);
    else if (key == "Day")
        Day = CHmIniFileReader::ToInt(value, Day);
    else if (key == "Time")
        Time = CHmIniFileReader::ToInt(value, Time);
    else if (key == "TimeZone")
        TimeZone = CHmIniFileReader::ToDouble(value, TimeZone);
    else if (key == "DaylightSaving")
        DaylightSaving = flag(DaylightSaving);
    else if (key == "Latitude")
        Latitude = CHmIniFileReader::ToDouble(value, Latitude);
    else if (key == "Longitude")
        Longitude = CHmIniFileReader::ToDouble(value, Longitude);
    else if (key == "ShowSunObject")
        ShowSunObject = flag(ShowSunObject);
    // Unknown keys change nothing and give the same result as known ones.
    return true;
}
