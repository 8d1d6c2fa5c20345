/*
 * Keeps two lists that lie over the plan, attached files with a position and heading, and freehand
 * strokes, and moves, scales, turns and mirrors them with it. Each list writes itself as one ini
 * section and is filled again line by line through OnReadIniValue. Reading appends to what is
 * there, so Reset has to come first when a list is to be replaced. Attachments take one line each,
 * strokes two, whose order matters.
 */
#include "document/Attachments.h"

#include <cmath>

#include "foundation/RecordRounding.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"

// ---- Attachments ------------------------------------------------------------------

bool CHmAttachments::CHmAttachItem::operator==(const CHmAttachItem& o) const
{
    return m_Position == o.m_Position && m_dAngle == o.m_dAngle && m_nFloor == o.m_nFloor && m_sName == o.m_sName;
}

CHmAttachments::CHmAttachments() = default;

CHmAttachments::~CHmAttachments() = default;

// Order counts: the same attachments in another order are a different set.
bool CHmAttachments::operator!=(const CHmAttachments& o) const { return m_Items != o.m_Items; }

void CHmAttachments::Reset() { m_Items.clear(); }

void CHmAttachments::Move(double dx, double dy, double)
{
    for (CHmAttachItem& item : m_Items)
        HM_RecordMovePoint(item.m_Position, dx, dy);
}

void CHmAttachments::Scale(double sx, double sy, double)
{
    for (CHmAttachItem& item : m_Items)
        HM_RecordScalePoint(item.m_Position, sx, sy);
}

void CHmAttachments::Rotate(int degrees)
{
    for (CHmAttachItem& item : m_Items)
        HM_RecordRotatePlaced(item.m_Position, item.m_dAngle, degrees);
}

void CHmAttachments::Mirror(bool topBottom)
{
    for (CHmAttachItem& item : m_Items)
        HM_RecordMirrorPlaced(item.m_Position, item.m_dAngle, topBottom);
}

void CHmAttachments::SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const
{
    if (m_Items.empty())
        return;
    writer->StartSection(sectionName);
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        const CHmAttachItem& item = m_Items[i];
        // The path is made relative on a copy; the item keeps its own.
        CHmString path = item.m_sFile;
        CHmString value = writer->MakeRelativePath(path);
        value += "|";
        value += item.m_sName;
        value += "|";
        value += DblSave(item.m_Position.x);
        value += "|";
        value += DblSave(item.m_Position.y);
        value += "|";
        value += DblSave(item.m_dAngle);
        value += CHmString().sprintf("|%u", static_cast<unsigned>(item.m_nFloor));
        // The number only makes the keys distinct; reading checks just the "Item" prefix and takes
        // the order from the file.
        writer->WriteString(CHmString().sprintf("Item%zu", i).c_str(), value);
    }
}

bool CHmAttachments::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (!key.StartsWith("Item"))
        return true;
    CHmAttachItem item;
    // Fields are file, name, x, y, angle and floor. They are taken by position and a short line is
    // accepted: "a.pdf|Plan|120|80" leaves angle and floor at 0.
    const std::vector<CHmString> f = CHmStringTokenizerUtf8(value, '|').GetTokenList();
    const size_t n = f.size();
    if (n > 0) item.m_sFile = reader ? reader->MakeAbsolutePath(f[0]) : f[0];
    if (n > 1) item.m_sName = f[1];
    if (n > 2) item.m_Position.x = DblLoad(f[2], 0.0);
    if (n > 3) item.m_Position.y = DblLoad(f[3], 0.0);
    if (n > 4) item.m_dAngle = DblLoad(f[4], 0.0);
    if (n > 5) item.m_nFloor = f[5].ToIntDef(0);
    m_Items.push_back(item);
    return true;
}

// ---- Annotations -------------------------------------------------------------------

void CHmAnnotation::CHmAnnotItem::Draw(CHmDC* dc, double zoom, int dx, int dy) const
{
    if (!dc || m_Stroke.m_Points.empty())
        return;
    // With the zoom flag a width of 3 at zoom 0.5 becomes 1.5, which the pen below rounds to 2
    // pixels; without it the width stays 3 at every zoom.
    const double width = m_bZoom ? m_dWidth * zoom : m_dWidth;
    // One point gives no line to stroke, so it is drawn as a filled circle as wide as the pen.
    if (m_Stroke.m_Points.size() == 1)
    {
        const CHmDPoint& p = m_Stroke.m_Points[0];
        const int cx = HmRoundToDevice(std::trunc(p.x * zoom + dx + 0.5));
        const int cy = HmRoundToDevice(std::trunc(p.y * zoom + dy + 0.5));
        const int r = HmRoundToDevice(std::trunc(width * 0.5 + 0.5));
        dc->SelectPen(5, 0, 0, 255);
        dc->SelectBrush(0, m_nColor, 0, m_nAlpha);
        // The extra 1 puts the centre pixel between equal halves: width 3 gives r = 2 and a box
        // from cx - 2 to cx + 3.
        dc->Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
        dc->SelectOldBrush();
        dc->SelectOldPen();
        return;
    }
    const unsigned style = m_bZoom ? (1u << 20) : 0u;
    dc->SelectPen(style, HmRoundToDevice(std::trunc(width + 0.5)), m_nColor, m_nAlpha);
    GMDrawBezierPolygon(*dc, const_cast<CHmDPolygon*>(&m_Stroke), zoom, dx, dy, true);
    dc->SelectOldPen();
}

CHmAnnotation::CHmAnnotation() = default;

CHmAnnotation::~CHmAnnotation() = default;

void CHmAnnotation::Reset()
{
    m_Items.clear();
    m_bPropsTarget = false;
}

void CHmAnnotation::RemoveItem(int index)
{
    // An index outside the list is ignored. After a removal the later strokes move down by one, so
    // indexes held elsewhere must be renewed.
    if (index < 0 || index >= static_cast<int>(m_Items.size()))
        return;
    m_Items.erase(m_Items.begin() + index);
}

void CHmAnnotation::Draw(CHmDC* dc, double zoom, int dx, int dy) const
{
    // Later strokes are painted over earlier ones.
    for (const CHmAnnotItem& item : m_Items)
        item.Draw(dc, zoom, dx, dy);
}

void CHmAnnotation::Move(double dx, double dy, double)
{
    for (CHmAnnotItem& item : m_Items)
        item.m_Stroke.Offset(dx, dy);
}

// Only the points are scaled; the stroke's width stays as it was, with the zoom flag too.
void CHmAnnotation::Scale(double sx, double sy, double)
{
    for (CHmAnnotItem& item : m_Items)
        item.m_Stroke.Scale(sx, sy);
}

void CHmAnnotation::Rotate(int degrees)
{
    for (CHmAnnotItem& item : m_Items)
        item.m_Stroke.Rotate(degrees, false);
}

void CHmAnnotation::Mirror(bool topBottom)
{
    // The polygon's own mirror skips shapes of fewer than three points or
    // with an empty box, which most strokes are; strokes have no kind to swap.
    for (CHmAnnotItem& item : m_Items)
        item.m_Stroke.Scale(topBottom ? 1.0 : -1.0, topBottom ? -1.0 : 1.0);
}

void CHmAnnotation::SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const
{
    if (m_Items.empty())
        return;
    writer->StartSection(sectionName);
    for (const CHmAnnotItem& item : m_Items)
    {
        // The keys repeat for every stroke without a number, so only their order ties them
        // together: the points must come before the properties.
        writer->WriteString("ItemPoly", item.m_Stroke.SaveToString());
        CHmString props = CHmString::IntToHex(item.m_nColor, 6, true);
        props += CHmString().sprintf("|%u|", static_cast<unsigned>(item.m_nAlpha));
        props += DblSave(item.m_dWidth);
        props += item.m_bZoom ? "|1" : "|0";
        writer->WriteString("ItemProps", props);
    }
}

bool CHmAnnotation::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key == "ItemPoly")
    {
        CHmAnnotItem item;
        // A stroke that does not load is dropped and clears the flag, so the ItemProps line after
        // it is ignored. One that loads is stored at once with the default colour, width and
        // opacity, which stay if no properties follow.
        m_bPropsTarget = item.m_Stroke.LoadFromString(value);
        if (m_bPropsTarget)
            m_Items.push_back(item);
    }
    else if (key == "ItemProps")
    {
        // The flag alone is not enough for back(): RemoveItem can empty the list and leave it set.
        if (!m_bPropsTarget || m_Items.empty())
            return true;
        CHmAnnotItem& item = m_Items.back();
        const std::vector<CHmString> f = CHmStringTokenizerUtf8(value, '|').GetTokenList();
        const size_t n = f.size();
        // Missing trailing fields leave the stroke's present values.
        if (n > 0) item.m_nColor = static_cast<unsigned>(f[0].ToIntDef(static_cast<int>(item.m_nColor)));
        if (n > 1) item.m_nAlpha = static_cast<unsigned char>(f[1].ToIntDef(item.m_nAlpha) & 0xFF);
        if (n > 2) item.m_dWidth = DblLoad(f[2], item.m_dWidth);
        if (n > 3) item.m_bZoom = f[3].ToIntDef(0) != 0;
    }
    return true;
}
