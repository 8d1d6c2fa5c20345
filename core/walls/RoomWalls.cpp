// The wall set of a floor: its section, the whole-set values, the queries at
// a point and the edits of the wall list.

#include "walls/Walls.h"
#include "walls/WallIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// ---- Section -----------------------------------------------------------------------

bool CHmRoomWalls::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    // Entries are told apart by their prefix only. The number behind it is not read, so list
    // positions follow the order of the lines. Keys that match nothing are accepted too, since the
    // result is true in every case.
    const int len = static_cast<int>(std::strlen(key.c_str()));
    if (key == "Count")
    {
        // The walls come after the count; anything before it belongs to an
        // earlier state of the section.
        m_Walls.clear();
        m_bBasicRect = false;
    }
    else if (len > 4 && key.StartsWith("Wall"))
    {
        CHmWall wall;
        // Set before parsing, so the default height stands unless the parsing overwrites it.
        wall.m_dStartZHeight = m_nDefaultWallZHeight;
        wall.m_dEndZHeight = m_nDefaultWallZHeight;
        wall.LoadFromString(value);
        // A wall without length is not kept, and the walls read after it take positions one lower
        // than their keys suggest.
        if (wall.m_Start != wall.m_End)
            m_Walls.push_back(std::move(wall));
    }
    else if (len > 4 && key.StartsWith("Hole"))
    {
        CHmHoleInFloor hole;
        hole.LoadFromString(value);
        // A hole needs an area: either a polygon of at least three points or a positive width and
        // height.
        if (hole.m_Polygon.m_Points.size() >= 3 || (hole.m_dWidth > 0.0 && hole.m_dHeight > 0.0))
            m_Holes.push_back(std::move(hole));
    }
    else if (len > 6 && key.StartsWith("Appear"))
    {
        // No entry is left out here, because walls refer to appearances by position and a gap
        // would shift the later ones.
        CHmAppearance appearance;
        appearance.LoadFromString(value, reader);
        m_Appearances.push_back(std::move(appearance));
    }
    return true;
}

bool CHmRoomWalls::SaveToFile(CHmIniWriter* writer, const CHmString& section) const
{
    if (!writer)
        return false;
    bool ok = writer->StartSection(section);
    // Written before the walls, because reading this key empties the wall list. The call stands to
    // the left of ok so that the entries are still written after an earlier failure, while the
    // result stays false.
    ok = writer->WriteInteger("Count", GetWallCount()) && ok;
    CHmString key;
    for (size_t i = 0; i < m_Walls.size(); ++i)
    {
        key.sprintf("Wall%02d", static_cast<int>(i));
        ok = writer->WriteString(key.c_str(), m_Walls[i].SaveToString()) && ok;
    }
    for (size_t i = 0; i < m_Holes.size(); ++i)
    {
        key.sprintf("Hole%02u", static_cast<unsigned>(i));
        ok = writer->WriteString(key.c_str(), m_Holes[i].SaveToString()) && ok;
    }
    for (size_t i = 0; i < m_Appearances.size(); ++i)
    {
        key.sprintf("Appear%02u", static_cast<unsigned>(i));
        ok = writer->WriteString(key.c_str(), m_Appearances[i].SaveToString(writer)) && ok;
    }
    return ok;
}

// ---- Access --------------------------------------------------------------------------

CHmWall* CHmRoomWalls::SafeGetWall(int i)
{
    // The pointer leads into the list, so adding or removing walls can leave it dangling. An index
    // of -1, as for an edge without a wall, gives null.
    return i >= 0 && i < GetWallCount() ? &m_Walls[i] : nullptr;
}

const CHmWall* CHmRoomWalls::SafeGetWall(int i) const
{
    return i >= 0 && i < GetWallCount() ? &m_Walls[i] : nullptr;
}

CHmHoleInFloor* CHmRoomWalls::SafeGetHole(int i)
{
    return i >= 0 && i < GetHoleCount() ? &m_Holes[i] : nullptr;
}

const CHmHoleInFloor* CHmRoomWalls::SafeGetHole(int i) const
{
    return i >= 0 && i < GetHoleCount() ? &m_Holes[i] : nullptr;
}

CHmAppearance* CHmRoomWalls::SafeGetAppear(int i)
{
    return i >= 0 && i < static_cast<int>(m_Appearances.size()) ? &m_Appearances[i] : nullptr;
}

const CHmAppearance* CHmRoomWalls::SafeGetAppear(int i) const
{
    return i >= 0 && i < static_cast<int>(m_Appearances.size()) ? &m_Appearances[i] : nullptr;
}

// Appending may move the list, so pointers and references to other walls must be fetched again
// after this call. The new wall comes last and no existing index changes.
CHmWall* CHmRoomWalls::GetNewWall(int* index)
{
    m_Walls.emplace_back();
    if (index)
        *index = GetWallCount() - 1;
    return &m_Walls.back();
}

// Later walls move down by one, so wall indexes held elsewhere, such as those in a plan's edges,
// are stale after a removal.
void CHmRoomWalls::Remove(int i)
{
    if (i >= 0 && i < GetWallCount())
        m_Walls.erase(m_Walls.begin() + i);
}

// Equal looks share one entry: the first match is returned, and the table grows only for a look it
// does not hold yet. Null gives -1, which the wall sides use for having no appearance.
int CHmRoomWalls::AddFindAppearance(const CHmAppearance* appearance)
{
    if (!appearance)
        return -1;
    for (size_t i = 0; i < m_Appearances.size(); ++i)
        if (m_Appearances[i] == *appearance)
            return static_cast<int>(i);
    m_Appearances.push_back(*appearance);
    return static_cast<int>(m_Appearances.size()) - 1;
}

void CHmRoomWalls::RemoveUnusedAppearances()
{
    // Going backwards means that the entries behind i have already been dealt with when they
    // shift. With three entries and walls using 0 and 2, entry 2 stays, then entry 1 is found
    // unused, the walls' 2 becomes 1 and entry 1 is erased.
    for (int i = static_cast<int>(m_Appearances.size()) - 1; i >= 0; --i)
    {
        const bool used = std::any_of(m_Walls.begin(), m_Walls.end(),
                                      [i](const CHmWall& w) { return w.m_nAppear1 == i || w.m_nAppear2 == i; });
        if (used)
            continue;
        for (CHmWall& w : m_Walls)
        {
            if (w.m_nAppear1 > i)
                --w.m_nAppear1;
            if (w.m_nAppear2 > i)
                --w.m_nAppear2;
        }
        m_Appearances.erase(m_Appearances.begin() + i);
    }
}

void CHmRoomWalls::GetHolePolygonList(std::vector<CHmDPolygon>& list)
{
    // Polygons are appended in hole order and list is not cleared first, so position equals hole
    // index only when the caller passes an empty list.
    for (CHmHoleInFloor& hole : m_Holes)
    {
        CHmDPolygon p;
        hole.GetHolePolygon(p);
        list.push_back(std::move(p));
    }
}

// ---- Whole-set values ------------------------------------------------------------------

bool CHmRoomWalls::GetRoomDims(CHmDRect& rect) const
{
    // Without walls rect is left as it was, so the caller must look at the result before using it.
    if (m_Walls.empty())
        return false;
    m_Walls.front().GetBoundingRect(rect);
    for (size_t i = 1; i < m_Walls.size(); ++i)
    {
        CHmDRect r;
        m_Walls[i].GetBoundingRect(r);
        rect.UnionRect(rect, r);
    }
    return true;
}

double CHmRoomWalls::GetWallThickness() const
{
    // Zero stands for no value yet. Walls of 10, 10 and 24 give -1 at the third wall, and an empty
    // list gives 0.
    double r = 0.0;
    for (const CHmWall& w : m_Walls)
    {
        if (r == 0.0)
            r = w.m_dThickness;
        else if (w.m_dThickness != r)
            return -1.0;
    }
    return r;
}

double CHmRoomWalls::GetWallZHeight() const
{
    double r = 0.0;
    for (const CHmWall& w : m_Walls)
    {
        if (r == 0.0)
        {
            r = w.m_dStartZHeight;
            if (r == 0.0)
                continue;
        }
        // Both ends are compared with the first height found, so a single sloped wall from 250 to
        // 300 already gives -1.
        if (w.m_dStartZHeight != r || w.m_dEndZHeight != r)
            return -1.0;
    }
    return r;
}

double CHmRoomWalls::GetMaxWallZHeight() const
{
    // An empty list has no first wall to start the maximum from, and -1 tells it apart from real
    // heights.
    if (m_Walls.empty())
        return -1.0;
    double r = m_Walls.front().GetMaxZHeight();
    for (const CHmWall& w : m_Walls)
        r = std::max(r, w.GetMaxZHeight());
    return r;
}

int CHmRoomWalls::GetWallFillStyle() const
{
    int counts[20] = {};
    for (const CHmWall& w : m_Walls)
        if (w.m_nFillStyle < 20)
            ++counts[w.m_nFillStyle];
    int best = 0;
    // Only a strictly larger count replaces the best, so a tie goes to the lower style: two walls
    // of style 3 and two of style 5 give 3. Without walls the answer is 0.
    for (int s = 1; s < 20; ++s)
        if (counts[s] > counts[best])
            best = s;
    return best;
}

void CHmRoomWalls::SetWallThickness(double thickness)
{
    for (CHmWall& w : m_Walls)
    {
        w.m_dThickness = thickness;
        // The wall's derived values are refreshed after its thickness has changed, not before.
        w.RecalculateProperites();
    }
}

void CHmRoomWalls::SetWallZHeight(double height)
{
    // Both ends get the same height, so sloped walls become level.
    for (CHmWall& w : m_Walls)
    {
        w.m_dStartZHeight = height;
        w.m_dEndZHeight = height;
        // The sub-walls of a curved wall carry the heights into 3D.
        if (w.m_bCurved)
            w.FillBezierSubWalls();
    }
}

void CHmRoomWalls::ChangeWallFillStyle(EHmFillStyle from, EHmFillStyle to)
{
    for (CHmWall& w : m_Walls)
    {
        if (w.m_nFillStyle != static_cast<unsigned>(from))
            continue;
        w.m_nFillStyle = static_cast<unsigned>(to);
        // A curved wall is drawn by its sub-walls.
        for (CHmWall& sub : w.m_SubWalls)
            sub.m_nFillStyle = static_cast<unsigned>(to);
    }
}

// ---- Queries at a point ------------------------------------------------------------------

int CHmRoomWalls::GetNearestWall(double x, double y, double* t, double angle) const
{
    int best = -1;
    double bestD = 0.0;
    double bestU = 0.0;
    for (int i = 0; i < GetWallCount(); ++i)
    {
        const CHmWall& w = m_Walls[i];
        double u = 0.0;
        const double d = w.GetDistFromWall(x, y, u);
        // At a corner two walls can be equally near, and then the wanted angle decides: with walls
        // at 0 and 90 degrees and angle 90, the second one is taken whichever comes first. If
        // neither angle fits, the earlier wall stays.
        if (best < 0 || d < bestD || (d == bestD && std::fabs(angle - w.m_dAngle) < 0.001))
        {
            best = i;
            bestD = d;
            bestU = u;
        }
    }
    if (best >= 0 && t)
        *t = bestU;
    return best;
}

int CHmRoomWalls::GetNearestWallEx(double x, double y, double* t, double angle, double x2, double y2) const
{
    // Only the listing of candidates is done here, in list order with index, distance and position
    // along the wall. Choosing among them is left to HM_ChooseNearestWall, which receives the
    // listing as a callable.
    auto everyWall = [&](auto&& consider) {
        for (int i = 0; i < GetWallCount(); ++i)
        {
            double u = 0.0;
            const double d = m_Walls[static_cast<size_t>(i)].GetDistFromWall(x, y, u);
            consider(i, d, u);
        }
    };
    return HM_ChooseNearestWall(*this, everyWall, t, angle, x2, y2);
}

int CHmRoomWalls::GetWallUnderCursor(double x, double y, double zoom) const
{
    // Where walls overlap, the first hit in list order wins, so sorting the walls can change the
    // answer.
    for (int i = 0; i < GetWallCount(); ++i)
        if (m_Walls[i].PtInWall(x, y, zoom))
            return i;
    return -1;
}

int CHmRoomWalls::FindHoleFromPoint(double x, double y, double zoom) const
{
    for (int i = 0; i < GetHoleCount(); ++i)
        if (m_Holes[i].PtInHole(x, y, zoom))
            return i;
    return -1;
}

bool CHmRoomWalls::IsMouseOverWalls(double x, double y, double zoom) const
{
    return GetWallUnderCursor(x, y, zoom) >= 0 || FindHoleFromPoint(x, y, zoom) >= 0;
}

// ---- Editing -----------------------------------------------------------------------------

void CHmRoomWalls::SetAsBasicRect(double width, double length, double thickness, double height)
{
    m_Walls.clear();
    // Every thickness lies outside, so the room inside is exactly width by length.
    struct SSide
    {
        double x1, y1, x2, y2;
        int alignment;
    };
    // Each side runs towards larger x or y. For 400 by 300 the walls are (0, 0)-(400, 0), (0,
    // 0)-(0, 300), (0, 300)-(400, 300) and (400, 0)-(400, 300). The outside is on side B for the
    // first and last and on side A for the other two, hence the alignments.
    const SSide sides[4] = {
        {0.0, 0.0, width, 0.0, CHmWall::ALIGN_SIDE_B},
        {0.0, 0.0, 0.0, length, CHmWall::ALIGN_SIDE_A},
        {0.0, length, width, length, CHmWall::ALIGN_SIDE_A},
        {width, 0.0, width, length, CHmWall::ALIGN_SIDE_B},
    };
    for (const SSide& s : sides)
    {
        CHmWall w;
        w.Set(s.x1, s.y1, s.x2, s.y2, s.alignment, thickness, height, height, true, false);
        m_Walls.push_back(std::move(w));
    }
    m_bBasicRect = true;
}

// Wall i keeps the part from its start to the cut and the rest is appended, so no other index
// changes. t is the fraction of the way from start to end. An invalid index does nothing.
void CHmRoomWalls::SplitWallAtPoint(int i, double t, const CHmDPoint* point)
{
    if (i < 0 || i >= GetWallCount())
        return;
    GetNewWall(nullptr);
    CHmWall& w = m_Walls[i];  // after the append: the list may have moved
    CHmWall& added = m_Walls.back();

    CHmDPoint m;
    CHmDPoint l1, l2, r1, r2;
    const bool curved = w.m_bCurved;
    if (curved)
    {
        CHmDPoint c1, c2;
        // Read while the wall still has its old ends; the split yields l1 and l2 for the first
        // part and r1 and r2 for the second.
        w.GetBezierControlPoints(&c1, &c2);
        SplitBezierCurve(l1, l2, m, r1, r2, w.m_Start, c1, c2, w.m_End, t);
    }
    else
        m = w.GetPointOnWall(t);
    // A given point replaces the computed one as the shared end, but heights and control points
    // still follow t, so the two should describe the same place.
    if (point)
        m = *point;
    // With t 0.25 on a wall rising from 200 to 300, both parts meet at height 225.
    const double hM = (1.0 - t) * w.m_dStartZHeight + t * w.m_dEndZHeight;

    // The whole wall is copied before its end is moved, so the new part inherits the old end, its
    // height and the looks of both sides.
    added = w;
    w.m_End = m;
    w.m_dEndZHeight = hM;
    added.m_Start = m;
    added.m_dStartZHeight = hM;
    // The result tells whether the ends were exchanged. The control points belong to the ends in
    // order, so they are swapped along with them below; otherwise the curve would bend the wrong
    // way.
    const bool swappedW = w.RecalculateProperites();
    const bool swappedAdded = added.RecalculateProperites();
    if (curved)
    {
        if (swappedW)
            std::swap(l1, l2);
        if (swappedAdded)
            std::swap(r1, r2);
        w.SetBezierControlPoints(&l1, &l2);
        added.SetBezierControlPoints(&r1, &r2);
    }
}
