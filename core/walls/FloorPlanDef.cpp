/*
 * Writes the per-room settings of a floor to an ini section and reads them back, with the moulding
 * sizes that go with them. On saving, an item becomes a bar-separated Room line followed by seven
 * lines for its appearances and mouldings, all carrying the same number. On loading,
 * LoadFromSection hands this object to the reader, and OnReadIniValue appends an item per accepted
 * Room line and applies the lines after it to that last item. The link is therefore line order
 * plus the flag m_bCompanionTarget; the number in a key is not looked at.
 */
#include "walls/FloorPlanDef.h"

#include "foundation/Units.h"

// ---- Decorative moulding -------------------------------------------------------

CHmDecorativeMolding::CHmDecorativeMolding() { Reset(); }

void CHmDecorativeMolding::Reset()
{
    m_bEnabled = false;
    m_dHeight = 0.0;
    m_dDepth = 0.0;
    m_Appearance.Reset();
}

void CHmDecorativeMolding::SetDefaultSizeForUnit(int unit)
{
    // Inches get round sizes here; the division below would give 5 / 2.54, about 1.97, for the
    // height.
    if (unit == CHmUnits::eInch)
    {
        m_dHeight = 2.0;
        m_dDepth = 1.0;
        return;
    }
    // The unit comes from the file being read; one we do not know is taken as
    // centimetres rather than indexing past the unit table.
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = CHmUnits::eCentimeter;
    const double cmPerUnit = CHmUnits::dUnitCal[unit];
    // Five and two centimetres expressed in the unit: with 100 cm to the unit, the height becomes
    // 0.05 and the depth 0.02.
    m_dHeight = 5.0 / cmPerUnit;
    m_dDepth = 2.0 / cmPerUnit;
}

CHmString CHmDecorativeMolding::SaveToString(CHmIniWriter*) const
{
    CHmString text(m_bEnabled ? "1|" : "0|");
    text += DblSave(m_dHeight);
    text += "|";
    text += DblSave(m_dDepth);
    text += "|";
    return text;
}

// Fields are taken in the order SaveToString writes them. A text that ends early leaves the
// remaining members as they were, and the appearance is not touched here.
void CHmDecorativeMolding::LoadFromString(const CHmString& text, CHmIniFileReader*)
{
    CHmStringTokenizerUtf8 fields(text, '|');
    if (fields.IsNextToken())
        m_bEnabled = fields.GetNextToken() == "1";
    if (fields.IsNextToken())
        m_dHeight = DblLoad(fields.GetNextToken(), 0.0);
    if (fields.IsNextToken())
        m_dDepth = DblLoad(fields.GetNextToken(), 0.0);
}

void CHmDecorativeMolding::Scale(double sx, double, double sz)
{
    // The plan's y scale has no effect, so under uneven scaling the depth follows x alone,
    // whichever way a wall runs.
    m_dHeight *= sz;
    m_dDepth *= sx;
    DblRound2(m_dHeight);
    DblRound2(m_dDepth);
}

bool CHmDecorativeMolding::operator==(const CHmDecorativeMolding& o) const
{
    // Sizes are compared exactly, without a tolerance.
    return m_bEnabled == o.m_bEnabled && m_dHeight == o.m_dHeight && m_dDepth == o.m_dDepth &&
           m_Appearance == o.m_Appearance;
}

// ---- One room's settings ---------------------------------------------------------

CHmFloorPlanDef::CFloorPlanItem::CFloorPlanItem() = default;

CHmFloorPlanDef::CFloorPlanItem::CFloorPlanItem(const CFloorPlanItem& other) = default;

CHmFloorPlanDef::CFloorPlanItem& CHmFloorPlanDef::CFloorPlanItem::operator=(const CFloorPlanItem& other) = default;

CHmString CHmFloorPlanDef::CFloorPlanItem::SaveToString(CHmIniWriter*) const
{
    CHmString text = m_sName;
    text += "|";
    text += CHmString::IntToHex(m_FloorAppearance.m_Material1.m_nColor, 6, true);
    text += "|";
    text += CHmString::IntToHex(m_WallsAppearance.m_Material1.m_nColor, 6, true);
    text += "|";
    // These four numbers become fields 3 to 6; LoadFromString picks them by position, so their
    // order is part of the format.
    for (double v : {m_FirstPoint.x, m_FirstPoint.y, m_SecondPoint.x, m_SecondPoint.y})
    {
        text += DblSave(v);
        text += "|";
    }
    text += CHmString().sprintf("%u", static_cast<unsigned>(m_nReserved));
    // The double bar leaves field 8, the texture path, empty and so keeps the outer flag at field
    // 9, where LoadFromString looks for it.
    text += "||";
    text += m_bOuter ? "1|" : "0|";
    return text;
}

// Each field is guarded by the count, so a shorter line loads as far as it goes and the other
// members keep their values.
bool CHmFloorPlanDef::CFloorPlanItem::LoadFromString(const CHmString& text, CHmIniFileReader* reader)
{
    const std::vector<CHmString> fields = CHmStringTokenizerUtf8(text, '|').GetTokenList();
    const size_t n = fields.size();
    if (n > 0)
        m_sName = fields[0];
    if (n > 1)
        m_FloorAppearance.m_Material1.m_nColor =
            CHmIniFileReader::ToInt(fields[1], static_cast<int>(m_FloorAppearance.m_Material1.m_nColor));
    if (n > 2)
        m_WallsAppearance.m_Material1.m_nColor =
            CHmIniFileReader::ToInt(fields[2], static_cast<int>(m_WallsAppearance.m_Material1.m_nColor));
    if (n > 3)
        m_FirstPoint.x = DblLoad(fields[3], m_FirstPoint.x);
    if (n > 4)
        m_FirstPoint.y = DblLoad(fields[4], m_FirstPoint.y);
    if (n > 5)
        m_SecondPoint.x = DblLoad(fields[5], m_SecondPoint.x);
    if (n > 6)
        m_SecondPoint.y = DblLoad(fields[6], m_SecondPoint.y);
    if (n > 7)
        m_nReserved = fields[7].ToIntDef(0);
    // A non-empty path is made absolute only when there is a reader to do it; otherwise the text
    // is stored as it stands.
    if (n > 8)
        m_FloorAppearance.m_Material1.m_sTexture =
            (reader && !fields[8].IsEmpty()) ? reader->MakeAbsolutePath(fields[8]) : fields[8];
    if (n > 9)
        m_bOuter = fields[9].ToBoolDef(false);
    // One non-zero coordinate is enough: an edge from (0, 0) to (400, 0) is accepted. The test
    // reads the members, not the fields, so a line without coordinates is refused only if the item
    // started with zeros, as the fresh one in OnReadIniValue does.
    return m_FirstPoint.x != 0.0 || m_FirstPoint.y != 0.0 || m_SecondPoint.x != 0.0 || m_SecondPoint.y != 0.0;
}

// ---- The floor's room settings ------------------------------------------------------

CHmFloorPlanDef::CHmFloorPlanDef() = default;

CHmFloorPlanDef::~CHmFloorPlanDef() = default;

void CHmFloorPlanDef::Reset() { m_Items.clear(); }

void CHmFloorPlanDef::SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const
{
    writer->StartSection(sectionName);
    int n = 1;
    for (const CFloorPlanItem& item : m_Items)
    {
        auto key = [n](const char* name) { return CHmString().sprintf("%s%d", name, n); };
        // The Room line has to come first in its group, because reading creates the item from it
        // and the other lines need an item to go to.
        writer->WriteString(key("Room").c_str(), item.SaveToString(writer));
        writer->WriteString(key("FloorAppear").c_str(), item.m_FloorAppearance.SaveToString(writer));
        writer->WriteString(key("CeilingAppear").c_str(), item.m_CeilingAppearance.SaveToString(writer));
        writer->WriteString(key("WallsAppear").c_str(), item.m_WallsAppearance.SaveToString(writer));
        writer->WriteString(key("BaseMoldDef").c_str(), item.m_BaseMolding.SaveToString(writer));
        writer->WriteString(key("BaseMoldAppear").c_str(), item.m_BaseMolding.m_Appearance.SaveToString(writer));
        writer->WriteString(key("CrownMoldDef").c_str(), item.m_CrownMolding.SaveToString(writer));
        writer->WriteString(key("CrownMoldAppear").c_str(), item.m_CrownMolding.m_Appearance.SaveToString(writer));
        ++n;
    }
}

void CHmFloorPlanDef::LoadFromSection(CHmIniFileReader* reader)
{
    // Cleared before reading so that lines ahead of the section's first Room line cannot change an
    // item held from earlier.
    m_bCompanionTarget = false;
    reader->ReadSection(this);
    m_bCompanionTarget = false;
    // Files before mouldings had sizes of their own get the defaults for
    // their unit, keeping what they say about the flag and the look.
    if (reader->m_nFileVersion <= 899)
        for (CFloorPlanItem& item : m_Items)
        {
            item.m_BaseMolding.SetDefaultSizeForUnit(reader->m_nUnit);
            item.m_CrownMolding.SetDefaultSizeForUnit(reader->m_nUnit);
        }
}

bool CHmFloorPlanDef::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key.StartsWith("Room"))
    {
        CFloorPlanItem item;
        // A dropped room line takes its companion lines with it: they must
        // not overwrite the room read before it.
        m_bCompanionTarget = item.LoadFromString(value, reader);
        if (m_bCompanionTarget)
            m_Items.push_back(item);
        return true;
    }
    // The emptiness test also covers a Reset after a kept Room line, which clears the items but
    // not the flag; back() needs at least one item.
    if (!m_bCompanionTarget || m_Items.empty())
        return true;
    CFloorPlanItem& last = m_Items.back();
    if (key.StartsWith("FloorAppear"))
        last.m_FloorAppearance.LoadFromString(value, reader);
    else if (key.StartsWith("CeilingAppear"))
        last.m_CeilingAppearance.LoadFromString(value, reader);
    else if (key.StartsWith("WallsAppear"))
        last.m_WallsAppearance.LoadFromString(value, reader);
    else if (key.StartsWith("BaseMoldDef"))
        last.m_BaseMolding.LoadFromString(value, reader);
    else if (key.StartsWith("BaseMoldAppear"))
        last.m_BaseMolding.m_Appearance.LoadFromString(value, reader);
    else if (key.StartsWith("CrownMoldDef"))
        last.m_CrownMolding.LoadFromString(value, reader);
    else if (key.StartsWith("CrownMoldAppear"))
        last.m_CrownMolding.m_Appearance.LoadFromString(value, reader);
    // Keys that match no prefix are passed over and answered with true, just like the ones used.
    return true;
}
