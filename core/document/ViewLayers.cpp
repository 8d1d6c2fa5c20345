/*
 * Keeps an ordered list of layers, each with a name, a visibility and a transparency, plus the
 * active index and one 3D switch shared by the whole set. A layer is known only by its position,
 * so removing, swapping or reordering changes what an index held elsewhere refers to, the active
 * one included. Calls that take an index ignore one outside the list or answer with a default,
 * except SetActiveLayer, which stores what it is given. Saving writes one INI section, and loading
 * rebuilds the list from it line by line.
 */
#include "document/ViewLayers.h"

#include "foundation/ALocalize.h"

CHmViewLayers::CHmViewLayers() { Reset(); }

CHmViewLayers::~CHmViewLayers() = default;

void CHmViewLayers::Reset()
{
    m_Layers.clear();
    AddLayer(CHmString());
    m_nActiveLayer = 0;
    m_b3DVisibility = true;
}

int CHmViewLayers::GetLayerCount() const { return static_cast<int>(m_Layers.size()); }

void CHmViewLayers::AddLayer(const CHmString& name)
{
    CViewLayerItem item;
    item.m_sName = name;
    m_Layers.push_back(item);
}

bool CHmViewLayers::RemoveLayer(int index)
{
    // The list keeps at least one layer here. Removing index 1 of three turns the former layer 2
    // into layer 1.
    if (!InRange(index) || m_Layers.size() == 1)
        return false;
    m_Layers.erase(m_Layers.begin() + index);
    return true;
}

CHmString CHmViewLayers::GetLayerName(int index) const
{
    return InRange(index) ? m_Layers[index].m_sName : CHmString();
}

void CHmViewLayers::SetLayerName(int index, const CHmString& name)
{
    if (InRange(index))
        m_Layers[index].m_sName = name;
}

CHmString CHmViewLayers::GetLocalizedLayerName(int index) const
{
    if (InRange(index) && !m_Layers[index].m_sName.IsEmpty())
        return m_Layers[index].m_sName;
    return HM_GetLoc()->LocalizeMessage(57, "General Layer");
}

void CHmViewLayers::SetLayerTransparency(int index, int percent)
{
    if (InRange(index))
        m_Layers[index].m_nTransparency = percent;
}

int CHmViewLayers::GetLayerTransparency(int index) const
{
    return InRange(index) ? m_Layers[index].m_nTransparency : 0;
}

bool CHmViewLayers::IsLayerVisible(int index) const
{
    return InRange(index) ? m_Layers[index].m_bVisible : true;
}

void CHmViewLayers::SetVisible(int index, bool visible)
{
    if (InRange(index))
        m_Layers[index].m_bVisible = visible;
}

bool CHmViewLayers::IsLayerVisible3D(int index) const
{
    // A layer shown in the plan is shown in 3D as well; the shared switch decides just for the
    // hidden ones.
    if (!InRange(index) || m_Layers[index].m_bVisible)
        return true;
    return m_b3DVisibility;
}

void CHmViewLayers::Set3DVisibility(bool visible) { m_b3DVisibility = visible; }

bool CHmViewLayers::Get3DVisibility() const { return m_b3DVisibility; }

int CHmViewLayers::GetActiveLayer() const { return m_nActiveLayer; }

void CHmViewLayers::SetActiveLayer(int index) { m_nActiveLayer = index; }

// Prefers the active layer, then the lowest visible one. When all layers are hidden the answer is
// 0.
int CHmViewLayers::GetAnyVisibleLayer() const
{
    if (IsLayerVisible(m_nActiveLayer))
        return m_nActiveLayer;
    for (int i = 0; i < GetLayerCount(); ++i)
        if (m_Layers[i].m_bVisible)
            return i;
    return 0;
}

void CHmViewLayers::SwitchLayers(int a, int b)
{
    if (InRange(a) && InRange(b))
        std::swap(m_Layers[a], m_Layers[b]);
}

// Takes one layer out and closes the gap by shifting those between by one place: moving 0 to 2
// turns A, B, C into B, C, A.
void CHmViewLayers::ReorderLayer(int from, int to)
{
    if (!InRange(from) || !InRange(to) || from == to)
        return;
    // A copy is needed because the first shift overwrites this slot.
    const CViewLayerItem moved = m_Layers[from];
    if (from < to)
        for (int i = from; i < to; ++i)
            m_Layers[i] = m_Layers[i + 1];
    else
        for (int i = from; i > to; --i)
            m_Layers[i] = m_Layers[i - 1];
    m_Layers[to] = moved;
}

void CHmViewLayers::SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const
{
    writer->StartSection(sectionName);
    // Must come before the layer lines, because reading this key clears the list.
    writer->WriteInteger("Count", GetLayerCount());
    writer->WriteInteger("Active", m_nActiveLayer);
    writer->WriteInteger("Visibility3D", m_b3DVisibility ? 1 : 0);
    for (int i = 0; i < GetLayerCount(); ++i)
    {
        const CViewLayerItem& item = m_Layers[i];
        CHmString value(item.m_bVisible ? "1|" : "0|");
        value += item.m_sName;
        // An opaque layer gets two fields, such as "1|Walls"; at 30 percent it is "1|Walls|30".
        // The reader takes a missing third field as 0.
        if (item.m_nTransparency > 0)
            value += CHmString().sprintf("|%d", item.m_nTransparency);
        CHmString key;
        key.sprintf("Layer%02d", i);
        writer->WriteString(key.c_str(), value);
    }
}

bool CHmViewLayers::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key == "Count")
    {
        // A saved set replaces whatever layers were there; the number itself
        // is not trusted, the layer lines are.
        m_Layers.clear();
        // Active therefore has to follow Count in the section, or its value is lost. Without a
        // Count line, the layers read are added to those already present.
        m_nActiveLayer = 0;
    }
    else if (key == "Active")
        m_nActiveLayer = CHmIniFileReader::ToInt(value, m_nActiveLayer);
    else if (key == "Visibility3D")
        m_b3DVisibility = CHmIniFileReader::ToInt(value, m_b3DVisibility ? 1 : 0) > 0;
    else if (key.Length() > 5 && key.Left(5) == "Layer" && value.Length() > 1)
    {
        // The number in the key is not used: layers are stacked in the order their lines arrive.
        CViewLayerItem item;
        CHmStringTokenizerUtf8 fields(value, '|');
        if (fields.IsNextToken())
            item.m_bVisible = fields.GetNextToken() == "1";
        if (fields.IsNextToken())
            item.m_sName = fields.GetNextToken();
        if (fields.IsNextToken())
            item.m_nTransparency = fields.GetNextToken().ToIntDef(100);
        m_Layers.push_back(item);
    }
    return true;
}
