/*
 * Describes a wardrobe as a row of doors, each with a numbered interior design and a number of
 * coloured segments, and turns the designs into shelves, rails, drawers and dividers within a unit
 * square. GetSubGeometry squeezes each door's design into that door's share of the width.
 * ResizeVectorsWithDefaults brings the two vectors back in line with the door and segment counts;
 * the constructor and LoadFromString call it, and so must code that changes a count. The text form
 * escapes the segment looks, because they contain the separators of the payload itself.
 */
#include "objects/PartPayloadWardrobe.h"

#include <algorithm>

namespace
{
using Item = CHmMorvekWardrobePayload::CHmSubItem;

// For shelves and rails y1 alone carries the height; y2 is always 1.
Item Shelf(double x1, double x2, double y)
{
    return Item{CHmMorvekWardrobePayload::SubItemShelf, x1, y, x2, 1.0};
}

Item Rail(double x1, double x2, double y)
{
    return Item{CHmMorvekWardrobePayload::SubItemRail, x1, y, x2, 1.0};
}

Item Drawer(double x1, double x2, double y1, double y2)
{
    return Item{CHmMorvekWardrobePayload::SubItemDrawer, x1, y1, x2, y2};
}

// A divider has no width: x1 and x2 are equal.
Item Divider(double x, double y1, double y2)
{
    return Item{CHmMorvekWardrobePayload::SubItemDivider, x, y1, x, y2};
}

// The left-handed designs 6, 8, ... 14; the odd designs mirror them.
void AppendBaseDesign(int interior, std::vector<Item>& out)
{
    // Coordinates are shares of one door's width and height, with y growing upwards: the rail at
    // 0.76 hangs just below the shelf at 0.8. Numbers without a case, such as 0, add nothing.
    switch (interior)
    {
    // Designs 1 to 5 span the full width, which is why AllowInteriorAtDoor accepts them at any
    // door.
    case 1:
        out.insert(out.end(), {Shelf(0, 1, 0.8), Rail(0, 1, 0.76), Rail(0, 1, 0.4)});
        break;
    case 2:
        out.insert(out.end(), {Shelf(0, 1, 0.875), Shelf(0, 1, 0.75), Shelf(0, 1, 0.625), Rail(0, 1, 0.585)});
        break;
    case 3:
        out.insert(out.end(), {Shelf(0, 1, 0.875), Shelf(0, 1, 0.75), Shelf(0, 1, 0.625), Shelf(0, 1, 0.5),
                               Rail(0, 1, 0.46)});
        break;
    case 4:
        out.insert(out.end(), {Shelf(0, 1, 0.8), Shelf(0, 1, 0.667), Shelf(0, 1, 0.533), Shelf(0, 1, 0.4),
                               Shelf(0, 1, 0.266), Shelf(0, 1, 0.133)});
        break;
    case 5:
        out.insert(out.end(), {Shelf(0, 1, 0.875), Shelf(0, 1, 0.75), Shelf(0, 1, 0.625), Shelf(0, 1, 0.5),
                               Shelf(0, 1, 0.375), Shelf(0, 1, 0.25), Shelf(0, 1, 0.125)});
        break;
    case 6:
        // Split at x = 0.5: hanging space on one half, shelves and drawers on the other. The upper
        // drawer ends at 0.4, exactly under a shelf; a changed height has to be changed in both.
        out.insert(out.end(), {Shelf(0, 1, 0.8), Rail(0.5, 1, 0.76), Rail(0.5, 1, 0.4), Shelf(0, 0.5, 0.7),
                               Shelf(0, 0.5, 0.6), Shelf(0, 0.5, 0.5), Shelf(0, 0.5, 0.4),
                               Drawer(0, 0.5, 0.31, 0.4), Drawer(0, 0.5, 0.22, 0.31), Shelf(0, 0.5, 0.11),
                               Divider(0.5, 0, 0.8)});
        break;
    case 8:
        out.insert(out.end(), {Shelf(0, 1, 0.8), Rail(0.5, 1, 0.76), Shelf(0, 0.5, 0.69), Shelf(0, 0.5, 0.58),
                               Shelf(0, 0.5, 0.47), Shelf(0, 0.5, 0.36), Drawer(0, 0.5, 0.27, 0.36),
                               Drawer(0, 0.5, 0.18, 0.27), Shelf(0.5, 1, 0.18), Shelf(0, 1, 0.09),
                               Divider(0.5, 0, 0.8)});
        break;
    case 10:
        // Only the part below 0.36 is split, so the divider stops at the shelf there. Design 12
        // repeats this lower part under shelves instead of a rail.
        out.insert(out.end(), {Shelf(0, 1, 0.8), Rail(0, 1, 0.76), Shelf(0, 1, 0.36), Drawer(0, 0.5, 0.27, 0.36),
                               Drawer(0, 0.5, 0.18, 0.27), Drawer(0, 0.5, 0.09, 0.18), Drawer(0, 0.5, 0, 0.09),
                               Shelf(0.5, 1, 0.24), Shelf(0.5, 1, 0.12), Divider(0.5, 0, 0.36)});
        break;
    case 12:
        out.insert(out.end(), {Shelf(0, 1, 0.875), Shelf(0, 1, 0.75), Shelf(0, 1, 0.625), Shelf(0, 1, 0.5),
                               Shelf(0, 1, 0.36), Drawer(0, 0.5, 0.27, 0.36), Drawer(0, 0.5, 0.18, 0.27),
                               Drawer(0, 0.5, 0.09, 0.18), Drawer(0, 0.5, 0, 0.09), Shelf(0.5, 1, 0.24),
                               Shelf(0.5, 1, 0.12), Divider(0.5, 0, 0.36)});
        break;
    case 14:
        // The four drawers are 0.09 high each and stack from 0.265 up to the shelf at 0.625, where
        // the divider ends too.
        out.insert(out.end(), {Shelf(0, 1, 0.875), Shelf(0, 1, 0.75), Shelf(0, 1, 0.625),
                               Drawer(0, 0.5, 0.535, 0.625), Drawer(0, 0.5, 0.445, 0.535),
                               Drawer(0, 0.5, 0.355, 0.445), Drawer(0, 0.5, 0.265, 0.355), Shelf(0.5, 1, 0.505),
                               Shelf(0.5, 1, 0.385), Shelf(0, 1, 0.125), Divider(0.5, 0, 0.625)});
        break;
    default:
        break;
    }
}
// Separators in an appearance's text form (22 fields, the last ones may be
// left out by older writers).
constexpr int kAppearanceSeparators = 20;

// Percent escapes for the characters that separate payload fields and
// records; everything else stays readable.
CHmString EscapeField(const CHmString& text)
{
    CHmString out;
    for (int i = 0; i < text.Length(); ++i)
    {
        const char c = text.c_str()[i];
        // The percent sign has to be escaped as well, or a text that already holds "%7C" would
        // come back as "|". For example, "a|b%" becomes "a%7Cb%25".
        switch (c)
        {
        case '%': out += "%25"; break;
        case '|': out += "%7C"; break;
        case ';': out += "%3B"; break;
        case '\n': out += "%0A"; break;
        case '\r': out += "%0D"; break;
        default: out += CHmString(std::string(1, c)); break;
        }
    }
    return out;
}

CHmString UnescapeField(const CHmString& text)
{
    std::string out;
    const char* s = text.c_str();
    const int n = text.Length();
    // Value of one hex digit in either case, or -1 for other characters.
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (int i = 0; i < n; ++i)
    {
        // Only a percent sign followed by two hex digits within the text is decoded; "50%" and
        // "%zz" stay as they are. One pass is enough and a second would be wrong: "%257C" must
        // give "%7C", not "|".
        if (s[i] == '%' && i + 2 < n && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0)
        {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        }
        else
            out += s[i];
    }
    return CHmString(out);
}
} // namespace

CHmMorvekWardrobePayload::CHmMorvekWardrobePayload()
{
    // Design 9 is allowed only at the last door, so it outlasts the next call only while there are
    // exactly two doors.
    m_Interiors = {2, 9};
    ResizeVectorsWithDefaults();
}

CHmString CHmMorvekWardrobePayload::ClassName()
{
    return CHmString("MorvekWardrobe");
}

CHmPartPayload* CHmMorvekWardrobePayload::Create()
{
    return new CHmMorvekWardrobePayload();
}

CHmPartPayload* CHmMorvekWardrobePayload::Duplicate() const
{
    return new CHmMorvekWardrobePayload(*this);
}

// Serves both as the look of new segments and as the test for leaving looks out of the text. A
// wardrobe saved without looks therefore takes whatever this returns when it is loaded.
CHmAppearance CHmMorvekWardrobePayload::DefaultSegmentAppearance()
{
    CHmAppearance appearance;
    appearance.m_Material1.m_nColor = kDefaultSegmentColor;
    return appearance;
}

CHmString CHmMorvekWardrobePayload::SaveToString() const
{
    CHmString s;
    // Two doors with three segments each, designs 2 and 9 and default looks give "2|3|2;9|".
    s.sprintf("%d|%d|", m_nDoors, m_nSegmentsPerDoor);
    for (size_t i = 0; i < m_Interiors.size(); ++i)
    {
        if (i > 0)
            s += ";";
        s += CHmString(m_Interiors[i]);
    }
    s += "|";
    // The segment looks follow as a fourth field, each appearance's text
    // escaped so that its own separators cannot split the payload. Readers
    // that know only three fields ignore it; a wardrobe with default looks
    // keeps the three-field form.
    bool recoloured = false;
    for (const CHmAppearance& look : m_SegmentAppearances)
        recoloured = recoloured || !(look == DefaultSegmentAppearance());
    if (recoloured)
    {
        // Once one look differs all are written, default ones too, because a look is matched to
        // its segment by position alone.
        for (size_t i = 0; i < m_SegmentAppearances.size(); ++i)
        {
            if (i > 0)
                s += ";";
            s += EscapeField(m_SegmentAppearances[i].SaveToString(nullptr));
        }
        s += "|";
    }
    return s;
}

bool CHmMorvekWardrobePayload::LoadFromString(const CHmString& data)
{
    // The listed designs replace the old ones rather than being appended to them.
    m_Interiors.clear();
    const std::vector<CHmString> fields = data.Split('|');
    if (fields.size() > 0)
        m_nDoors = fields[0].ToIntDef(m_nDoors);
    if (fields.size() > 1)
        m_nSegmentsPerDoor = fields[1].ToIntDef(m_nSegmentsPerDoor);
    // Clamp before reading the interiors so that a hostile list cannot grow
    // the vector far beyond any door count it will be cut to.
    m_nDoors = std::clamp(m_nDoors, kMinDoors, kMaxDoors);
    if (fields.size() > 2)
    {
        // For "3|2|1;4|" the doors get designs 1 and 4, and the resize below gives the third door
        // design 2.
        for (const CHmString& part : fields[2].Split(';'))
        {
            if (static_cast<int>(m_Interiors.size()) >= m_nDoors)
                break;
            // An unreadable number becomes 0, which no door accepts, so the resize turns it into
            // design 2.
            m_Interiors.push_back(part.ToIntDef(0));
        }
    }
    // Must come before the looks are read, since it sets how many segments there are to receive
    // one.
    ResizeVectorsWithDefaults();
    if (fields.size() > 3 && !fields[3].IsEmpty())
    {
        const std::vector<CHmString> looks = fields[3].Split(';');
        for (size_t k = 0; k < looks.size() && k < m_SegmentAppearances.size(); ++k)
        {
            // Only whole appearance texts count: anything else in the field
            // (a damaged or foreign text) leaves the default look.
            const CHmString look = UnescapeField(looks[k]);
            if (std::count(look.c_str(), look.c_str() + look.Length(), '|') >= kAppearanceSeparators)
                m_SegmentAppearances[k].LoadFromString(look, nullptr);
        }
    }
    return true;
}

bool CHmMorvekWardrobePayload::AllowInteriorAtDoor(ExInterior interior, int door) const
{
    // Order matters: numbers above 15 pass at any door before the odd and even rule for 6 to 15
    // can apply to them.
    if (interior > 15)
        return true;
    if (interior <= 0)
        return false;
    if (interior <= 5)
        return true;
    // Even designs belong to the first door and odd ones to the last: with three doors, 8 fits
    // door 0 and 9 fits door 2. A single door is both first and last and takes either kind.
    if (interior % 2 == 0)
        return door == 0;
    return door == m_nDoors - 1;
}

void CHmMorvekWardrobePayload::ResizeVectorsWithDefaults()
{
    // Zero or negative counts (a dialog field, a file) would leave doors
    // without rectangles or make the sizes below wrap around.
    m_nDoors = std::clamp(m_nDoors, kMinDoors, kMaxDoors);
    m_nSegmentsPerDoor = std::clamp(m_nSegmentsPerDoor, kMinSegments, kMaxSegments);

    // New doors get design 2, and surplus ones are dropped from the end.
    m_Interiors.resize(static_cast<size_t>(m_nDoors), 2);
    // One flat list for all doors: 3 doors with 4 segments make 12 entries. Existing looks keep
    // their position in the list when a count changes.
    m_SegmentAppearances.resize(static_cast<size_t>(m_nDoors) * static_cast<size_t>(m_nSegmentsPerDoor),
                                DefaultSegmentAppearance());
    // A changed door count can make a design illegal where it stands: 9 at door 1 of two is fine,
    // but with a third door it is no longer last and becomes 2.
    for (int d = 0; d < m_nDoors; ++d)
        if (!AllowInteriorAtDoor(m_Interiors[static_cast<size_t>(d)], d))
            m_Interiors[static_cast<size_t>(d)] = 2;
}

bool CHmMorvekWardrobePayload::GetInteriorSubGeometry(ExInterior interior, std::vector<CHmSubItem>& items)
{
    // False means that the number has no built-in geometry. Design 0 returns true but adds no
    // items.
    if (interior < 0 || interior > 15)
        return false;
    if (interior >= 7 && interior % 2 == 1)
    {
        std::vector<CHmSubItem> base;
        AppendBaseDesign(interior - 1, base);
        for (CHmSubItem item : base)
        {
            // x1 is overwritten before x2 needs it. Swapping the ends keeps x1 <= x2: a rail from
            // 0.5 to 1 becomes one from 0 to 0.5.
            const double x1 = item.x1;
            item.x1 = 1.0 - item.x2;
            item.x2 = 1.0 - x1;
            items.push_back(item);
        }
        return true;
    }
    AppendBaseDesign(interior, items);
    return true;
}

bool CHmMorvekWardrobePayload::GetSubGeometry(std::vector<CHmSubItem>& items) const
{
    const int n = static_cast<int>(m_Interiors.size());
    // Items are appended to what the caller passed in, and the result counts those earlier ones
    // too.
    if (n == 0)
        return !items.empty();
    for (int i = 0; i < n; ++i)
    {
        std::vector<CHmSubItem> door;
        // A door whose design has no geometry stays empty but keeps its share of the width.
        if (!GetInteriorSubGeometry(m_Interiors[static_cast<size_t>(i)], door))
            continue;
        for (CHmSubItem item : door)
        {
            if (n > 1)
            {
                // Shrinks the item to the door's width and shifts it there: with two doors, x =
                // 0.5 in door 1 lands at 0.25 + 0.5 = 0.75.
                item.x1 = item.x1 / n + static_cast<double>(i) / n;
                item.x2 = item.x2 / n + static_cast<double>(i) / n;
            }
            items.push_back(item);
        }
    }
    // Full-height walls between neighbouring doors: four doors give 0.25, 0.5 and 0.75, one door
    // gives none.
    for (int j = 1; j < n; ++j)
        items.push_back(CHmSubItem{SubItemDivider, static_cast<double>(j) / n, 0.0, static_cast<double>(j) / n, 1.0});
    return !items.empty();
}
