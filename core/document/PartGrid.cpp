/*
 * Narrows down which part slots of a floor may touch a device rectangle or lie near a plan point.
 * Build measures every slot into an entry and spreads the bounded parts over a grid of square
 * cells; parts it cannot bound, or that span too many cells, go to a separate list. Replace
 * measures one slot again but leaves the cells alone, so a changed part moves to a loose list and
 * its entry's state tells which of its places still counts. CHmPartGrid keeps one index under a
 * lock, patches or rebuilds it, and hands it out as a shared snapshot.
 */
#include "document/PartGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "document/Floor.h"
#include "graphics/SelSymbol.h"
#include "objects/PartChangeLog.h"
#include "objects/PartPenReach.h"
#include "objects/Parts.h"

namespace
{
// Pixels a part's device rectangle may exceed its plan rectangle times the
// zoom (corners rounded, thickness and swing rounded up, an empty side made
// one pixel), and the 10 pixels by which the plan grows every rectangle it
// tests; with room to spare.
constexpr double kSlackPixels = 16.0;
// That margin: the plan grows a rectangle by what the part's pens reach
// where they reach farther.
constexpr int kPlanMarginPixels = 10;
// A part over more cells than this is returned by every query instead.
constexpr double kMaxCellsPerPart = 256.0;
// Caps the columns and the rows, so that a few parts lying far apart cannot ask for more than 2048
// x 2048 cells.
constexpr int kMaxSide = 2048;

bool Finite(const CHmDRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Touching counts as meeting: a rectangle ending at 10 with a grow of 2 meets an area starting at
// 12. A NaN side fails its comparison, so a caller that must keep such a part has to test Finite
// first, as QueryPoint does.
bool Meets(const CHmDRect& r, double grow, const CHmDRect& area)
{
    return r.left - grow <= area.right && r.right + grow >= area.left && r.top - grow <= area.bottom &&
           r.bottom + grow >= area.top;
}
} // namespace

namespace
{
// The height of a line of caption text, with room to spare: a label's own
// font grows with the zoom.
double CaptionLinePixels(double ownFontSize, double captionFontSize, double zoom)
{
    return CHmPart::CaptionLinePixels(std::max(captionFontSize, ownFontSize * zoom));
}
} // namespace

// Device pixels, not plan units; callers divide by the zoom. A caption of 9 characters with lines
// of 20 pixels gives (9 + 1) * 20 + 32 = 232.
double HM_PartReachPixels(double captionLength, double ownFontSize, double captionFontSize, double zoom)
{
    const double reach = (captionLength + 1.0) * CaptionLinePixels(ownFontSize, captionFontSize, zoom) + 32.0;
    // A NaN fails this comparison and so also ends as 1e8, the widest reach.
    return reach < 1e8 ? reach : 1e8;
}

// Plan units, for the reach of QueryPoint. If SelSymbol gave 5, this would be ceil(7.5) + 2 + 16 =
// 26 pixels, which at zoom 2 is 13.
double HM_PointHitReach(double zoom)
{
    return (std::ceil(CHmHitDist::SelSymbol() * 1.5) + 2.0 + 16.0) / zoom;
}

// Does not depend on the caption's length: lines of 20 pixels give 1.5 * 20 + 2 = 32.
double HM_PartEllipsisReachPixels(double ownFontSize, double captionFontSize, double zoom)
{
    const double reach = 1.5 * CaptionLinePixels(ownFontSize, captionFontSize, zoom) + 2.0;
    return reach < 1e8 ? reach : 1e8;
}

// ---- The index ----------------------------------------------------------------------

CHmPartGridIndex::SEntry CHmPartGridIndex::Measure(const CHmPart& part)
{
    SEntry e;
    if (!part.m_bUsed)
        return e;
    part.GetDrawingBounds(e.bounds);
    // An angle's arms and arc reach past its rectangle, caption or not.
    e.reaches = part.m_nType == HM_PT_COMPLEX || part.m_nType == HM_PT_ANGLE || !part.m_sCaption.IsEmpty() ||
                !part.m_sFileLink.IsEmpty() || !part.m_sSoundClip.IsEmpty();
    e.captionLength = part.m_sCaption.Length();
    // Only the excess over the plan's margin is kept, because kSlackPixels already covers the
    // margin itself: a pen reach of 14 gives 4, one of 10 or less gives 0.
    e.pens = std::max(0, HM_PartPenReach(part) - kPlanMarginPixels);
    const double own = part.m_pFont ? part.m_pFont->m_dSize : 0.0;
    // Zero stands for a part without a usable font size of its own. The caption font size is known
    // only at query time, so Visit puts it in then.
    e.ownFontSize = own > 0.0 ? own : 0.0;
    // A group's members, text whose start no share of the rectangle bounds
    // and a size that is no number cannot be bounded here. A turned label's
    // lines start near its rectangle: it stands for all that its lines
    // could start in.
    const double spread = part.GetTextStartSpread();
    const bool bounded = part.m_nType != HM_PT_COMPLEX && spread >= 0.0 && Finite(e.bounds) && std::isfinite(own);
    if (bounded && spread > 0.0)
    {
        // A 30 by 20 rectangle with a spread of 0.5 grows by 25 on every side.
        const double grow = spread * ((e.bounds.right - e.bounds.left) + (e.bounds.bottom - e.bounds.top));
        e.bounds.left -= grow;
        e.bounds.top -= grow;
        e.bounds.right += grow;
        e.bounds.bottom += grow;
    }
    // The rectangle is tested again because growing it can overflow to infinity.
    e.state = bounded && Finite(e.bounds) ? StateInCells : StateAlways;
    return e;
}

double CHmPartGridIndex::CellReachPixels(const SCell& cell, double captionFontSize, double zoom)
{
    // A negative length means that no part in the cell reaches past its rectangle. Length 0 is not
    // the same: a part with only a file link or a sound clip still reaches.
    if (cell.maxCaptionLength < 0)
        return 0.0;
    // The longest caption and the largest font may come from different parts, so the result can
    // exceed what any single part of the cell needs, which costs some tests but loses nothing.
    const double own = std::max(cell.maxOwnFontSize, cell.projectFont ? captionFontSize : 0.0);
    return HM_PartReachPixels(cell.maxCaptionLength, own, captionFontSize, zoom);
}

// Starts from nothing, whatever the index held before. The order matters: measure all slots and
// their common extent, choose the cell size, count and fill the cells, and collect the StateAlways
// slots last, since counting can still add to them.
void CHmPartGridIndex::Build(const CHmFloor& floor)
{
    const int count = static_cast<int>(floor.m_Parts.size());
    m_Entries.assign(static_cast<size_t>(count), SEntry{});
    m_Cells.clear();
    m_CellSlots.clear();
    m_Always.clear();
    m_Loose.clear();
    m_Widest = SCell{};
    m_nColumns = m_nRows = 0;

    CHmDRect extent(0, 0, 0, 0);
    int placed = 0;
    for (int i = 0; i < count; ++i)
    {
        SEntry& e = m_Entries[static_cast<size_t>(i)];
        e = Measure(*floor.SafeGetPart(i));
        if (e.state != StateInCells)
            continue;
        // The first placed part sets the extent; starting from the zero rectangle would stretch
        // the grid to the plan's origin.
        if (placed++ == 0)
            extent = e.bounds;
        extent.left = std::min(extent.left, e.bounds.left);
        extent.top = std::min(extent.top, e.bounds.top);
        extent.right = std::max(extent.right, e.bounds.right);
        extent.bottom = std::max(extent.bottom, e.bounds.bottom);
    }
    if (placed > 0)
    {
        // About two parts to a cell, square cells.
        const double w = std::max(extent.right - extent.left, 1e-6);
        const double h = std::max(extent.bottom - extent.top, 1e-6);
        // For example, 200 parts over 1000 x 1000 give sqrt(1000000 / 100) = 100, hence 11 columns
        // and 11 rows.
        double s = std::sqrt(w * h / std::max(1.0, placed / 2.0));
        // Widens the cells where the extent is long and thin, so that w / s stays within 2047 and
        // clamping the counts below does not leave part of the extent without columns or rows.
        s = std::max({s, w / (kMaxSide - 1), h / (kMaxSide - 1), 1e-6});
        m_dCell = s;
        m_dOriginX = extent.left;
        m_dOriginY = extent.top;
        m_nColumns = std::clamp(static_cast<int>(w / s) + 1, 1, kMaxSide);
        m_nRows = std::clamp(static_cast<int>(h / s) + 1, 1, kMaxSide);
        m_Cells.assign(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows), SCell{});
    }
    // Called only for StateInCells entries, so at least one part was placed and the cell size is
    // set. The clamp keeps rounding at the extent's edge inside the grid.
    auto column = [this](double x) {
        return std::clamp(static_cast<int>(std::floor((x - m_dOriginX) / m_dCell)), 0, m_nColumns - 1);
    };
    auto row = [this](double y) {
        return std::clamp(static_cast<int>(std::floor((y - m_dOriginY) / m_dCell)), 0, m_nRows - 1);
    };
    // Two passes: count into each cell, then fill.
    std::vector<uint32_t> counts(m_Cells.size() + 1, 0);
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < count; ++i)
        {
            SEntry& e = m_Entries[static_cast<size_t>(i)];
            if (e.state != StateInCells)
                continue;
            const int c0 = column(e.bounds.left), c1 = column(e.bounds.right);
            const int r0 = row(e.bounds.top), r1 = row(e.bounds.bottom);
            // A part over 20 x 13 = 260 cells goes to the list instead. The state changes before
            // anything is counted, so the filling pass skips the part too and both passes agree on
            // the room needed.
            if (pass == 0 && (c1 - c0 + 1.0) * (r1 - r0 + 1.0) > kMaxCellsPerPart)
            {
                e.state = StateAlways;
                continue;
            }
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                {
                    const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(c);
                    if (pass == 0)
                    {
                        // Counted one place ahead, so that the running sum leaves each cell's
                        // start at its own index: cells with 2, 0 and 3 parts give 0, 2, 2, 5.
                        ++counts[cell + 1];
                        continue;
                    }
                    SCell& into = m_Cells[cell];
                    // The end serves as the write position and arrives at the next cell's begin
                    // once all parts are in.
                    m_CellSlots[into.end++] = i;
                    into.maxPens = std::max(into.maxPens, e.pens);
                    if (e.reaches)
                    {
                        into.maxCaptionLength = std::max(into.maxCaptionLength, e.captionLength);
                        into.maxOwnFontSize = std::max(into.maxOwnFontSize, e.ownFontSize);
                        into.projectFont = into.projectFont || e.ownFontSize == 0.0;
                    }
                }
        }
        if (pass == 0)
        {
            for (size_t c = 0; c < m_Cells.size(); ++c)
            {
                counts[c + 1] += counts[c];
                m_Cells[c].begin = m_Cells[c].end = counts[c];
            }
            m_CellSlots.assign(counts.back(), -1);
        }
    }
    for (const SCell& cell : m_Cells)
    {
        // Maxima over all cells, from which Visit gets the range of cells worth looking at. Loose
        // parts are not in them, as they are tested one by one.
        m_Widest.maxCaptionLength = std::max(m_Widest.maxCaptionLength, cell.maxCaptionLength);
        m_Widest.maxOwnFontSize = std::max(m_Widest.maxOwnFontSize, cell.maxOwnFontSize);
        m_Widest.projectFont = m_Widest.projectFont || cell.projectFont;
        m_Widest.maxPens = std::max(m_Widest.maxPens, cell.maxPens);
    }
    for (int i = 0; i < count; ++i)
        if (m_Entries[static_cast<size_t>(i)].state == StateAlways)
            m_Always.push_back(i);
}

// False means that the caller must build a new index: the slot is unknown, or the side lists have
// grown too long to be worth scanning. The entry may have been replaced even then.
bool CHmPartGridIndex::Replace(const CHmFloor& floor, int slot)
{
    const CHmPart* part = floor.SafeGetPart(slot);
    if (!part || static_cast<size_t>(slot) >= m_Entries.size())
        return false;
    SEntry& old = m_Entries[static_cast<size_t>(slot)];
    SEntry e = Measure(*part);
    if (e.state == StateNone)
    {
        // The cells keep the slot; its state keeps queries from returning it.
        if (old.state == StateAlways || old.state == StateLoose)
            e.state = old.state;
    }
    else if (e.state == StateAlways || old.state == StateAlways)
    {
        // Pushed only on entering the state, so the list holds a slot once. For the same reason an
        // emptied slot keeps its list's state above: when used again it must not be listed twice.
        if (old.state != StateAlways)
            m_Always.push_back(slot);
        e.state = StateAlways;
    }
    else
    {
        if (old.state != StateLoose)
            m_Loose.push_back(slot);
        e.state = StateLoose;
    }
    old = e;
    // With 1000 entries each list may hold 256 slots, with 8000 entries 1000.
    return m_Loose.size() <= std::max<size_t>(256, m_Entries.size() / 8) &&
           m_Always.size() <= std::max<size_t>(256, m_Entries.size() / 8);
}

// Shares 0 to shares - 1 together cover everything, so threads can divide the work. A slot may be
// reported several times, even by different shares, because a part is listed in each cell it
// spans; the caller must cope with that.
void CHmPartGridIndex::Visit(const HmRECT& area, int ox, int oy, double zoom, double captionFontSize, int share,
                             int shares, const std::function<void(int)>& found) const
{
    if (!(zoom > 0.0) || !std::isfinite(zoom) || !std::isfinite(captionFontSize))
    {
        // Nothing to bound the reach by: every slot.
        for (size_t i = static_cast<size_t>(share); i < m_Entries.size(); i += static_cast<size_t>(shares))
            found(static_cast<int>(i));
        return;
    }
    // Turns the device area into plan units, with the slack added in pixels first: a left edge at
    // 116 with ox 0 and zoom 2 becomes (116 - 16) / 2 = 50.
    const CHmDRect u((area.left - ox - kSlackPixels) / zoom, (area.top - oy - kSlackPixels) / zoom,
                     (area.right - ox + kSlackPixels) / zoom, (area.bottom - oy + kSlackPixels) / zoom);
    auto meets = [&](const SEntry& e) {
        const double reach =
            e.reaches ? HM_PartReachPixels(e.captionLength, e.ownFontSize > 0.0 ? e.ownFontSize : captionFontSize,
                                           captionFontSize, zoom)
                      : 0.0;
        return Meets(e.bounds, (reach + e.pens) / zoom, u);
    };
    if (!m_Cells.empty())
    {
        // In plan units, with one more cell as a margin; the test of each cell below narrows the
        // range again.
        const double widest = (CellReachPixels(m_Widest, captionFontSize, zoom) + m_Widest.maxPens) / zoom + m_dCell;
        auto span = [&](double lo, double hi, double origin, int n, int& first, int& last) {
            const double a = std::floor((lo - widest - origin) / m_dCell);
            const double b = std::floor((hi + widest - origin) / m_dCell);
            // Compared and clamped as doubles, because converting a value outside the range of int
            // is undefined. With 11 columns, -3 to 20 becomes 0 to 10.
            if (!(b >= 0.0) || !(a < n))
                return false;
            first = a < 0.0 ? 0 : static_cast<int>(a);
            last = b >= n ? n - 1 : static_cast<int>(b);
            return true;
        };
        int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
        if (span(u.left, u.right, m_dOriginX, m_nColumns, c0, c1) &&
            span(u.top, u.bottom, m_dOriginY, m_nRows, r0, r1))
        {
            // The cells are tested a hair larger than they are, so that
            // rounding in where a part was put cannot lose it.
            const double hair = m_dCell * 1e-6;
            // The shares take every so many rows of cells: the parts of a
            // plan lie unevenly over its rows.
            for (int r = r0 + share; r <= r1; r += shares)
                for (int c = c0; c <= c1; ++c)
                {
                    const SCell& cell = m_Cells[static_cast<size_t>(r) * static_cast<size_t>(m_nColumns) +
                                                static_cast<size_t>(c)];
                    if (cell.begin == cell.end)
                        continue;
                    const CHmDRect box(m_dOriginX + c * m_dCell, m_dOriginY + r * m_dCell,
                                       m_dOriginX + (c + 1) * m_dCell, m_dOriginY + (r + 1) * m_dCell);
                    if (!Meets(box, (CellReachPixels(cell, captionFontSize, zoom) + cell.maxPens) / zoom + hair, u))
                        continue;
                    for (uint32_t k = cell.begin; k < cell.end; ++k)
                    {
                        const int slot = m_CellSlots[k];
                        const SEntry& e = m_Entries[static_cast<size_t>(slot)];
                        // The state test drops slots that Replace has emptied or moved to a list
                        // since the cells were filled.
                        if (e.state == StateInCells && meets(e))
                            found(slot);
                    }
                }
        }
    }
    // The parts outside the cells are shared out too: the share that finds
    // a part may be the one to work on it.
    const auto step = static_cast<size_t>(shares);
    for (auto k = static_cast<size_t>(share); k < m_Loose.size(); k += step)
    {
        const int slot = m_Loose[k];
        const SEntry& e = m_Entries[static_cast<size_t>(slot)];
        if (e.state == StateLoose && meets(e))
            found(slot);
    }
    // Reported without any test, as no bound on their reach is known.
    for (auto k = static_cast<size_t>(share); k < m_Always.size(); k += step)
        found(m_Always[k]);
}

// Gives each slot once, in ascending order.
void CHmPartGridIndex::Query(const HmRECT& area, int ox, int oy, double zoom, double captionFontSize,
                             std::vector<int>& slots) const
{
    slots.clear();
    Visit(area, ox, oy, zoom, captionFontSize, 0, 1, [&](int slot) { slots.push_back(slot); });
    // A view of most of the floor finds most of its slots: they are put in
    // order by marking them, which costs less than sorting them.
    const size_t entries = m_Entries.size();
    // The count still includes duplicates. The range test protects the indexing of the marks.
    if (slots.size() > entries / 16 &&
        std::all_of(slots.begin(), slots.end(), [&](int slot) { return slot >= 0 && size_t(slot) < entries; }))
    {
        std::vector<unsigned char> marked(entries, 0);
        for (const int slot : slots)
            marked[static_cast<size_t>(slot)] = 1;
        slots.clear();
        for (size_t i = 0; i < entries; ++i)
            if (marked[i])
                slots.push_back(static_cast<int>(i));
        return;
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
}

// Tests rectangles only, without captions or pens, so the caller's reach, in plan units, has to
// allow for whatever else should count.
void CHmPartGridIndex::QueryPoint(double x, double y, double reach, std::vector<int>& slots) const
{
    slots.clear();
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(reach))
    {
        for (size_t i = 0; i < m_Entries.size(); ++i)
            slots.push_back(static_cast<int>(i));
        return;
    }
    const CHmDRect at(x, y, x, y);
    // Unlike in Visit, StateAlways parts are tested here as well; only those whose rectangle is
    // not finite are kept regardless.
    auto holds = [&](const SEntry& e) { return !Finite(e.bounds) || Meets(e.bounds, reach, at); };
    if (!m_Cells.empty())
    {
        // A part lies in every cell its rectangle meets; the cells are taken
        // a hair larger than they are, as Visit takes them.
        const double grow = reach + m_dCell * 1e-6;
        const auto cell = [this](double v, double origin, int n) {
            // A point outside the grid falls into an edge cell, where holds still decides.
            return std::clamp(static_cast<int>(std::floor((v - origin) / m_dCell)), 0, n - 1);
        };
        const int c0 = cell(x - grow, m_dOriginX, m_nColumns), c1 = cell(x + grow, m_dOriginX, m_nColumns);
        const int r0 = cell(y - grow, m_dOriginY, m_nRows), r1 = cell(y + grow, m_dOriginY, m_nRows);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
            {
                const SCell& into =
                    m_Cells[static_cast<size_t>(r) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(c)];
                for (uint32_t k = into.begin; k < into.end; ++k)
                {
                    const int slot = m_CellSlots[k];
                    const SEntry& e = m_Entries[static_cast<size_t>(slot)];
                    if (e.state == StateInCells && holds(e))
                        slots.push_back(slot);
                }
            }
    }
    for (const std::vector<int>* list : {&m_Loose, &m_Always})
        for (const int slot : *list)
        {
            const SEntry& e = m_Entries[static_cast<size_t>(slot)];
            if (e.state == (list == &m_Loose ? StateLoose : StateAlways) && holds(e))
                slots.push_back(slot);
        }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
}

// ---- The holder -----------------------------------------------------------------------

CHmPartGrid& CHmPartGrid::operator=(const CHmPartGrid& other)
{
    // The index describes the floor it was built from, so it is dropped rather than copied, and
    // the next Get builds one.
    if (this != &other)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_pIndex.reset();
        m_pFloor = nullptr;
    }
    return *this;
}

// The lock is held throughout, so callers arriving during a build wait for it and then share its
// result.
std::shared_ptr<const CHmPartGridIndex> CHmPartGrid::Get(const CHmFloor& floor, bool* rebuilt)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    if (rebuilt)
        *rebuilt = false;
    const size_t slots = floor.m_Parts.size();
    std::vector<const CHmPart*> changed;
    uint64_t now = 0;
    const bool known = CHmPartChangeLog::ChangedSince(m_nEpoch, changed, now);
    // Patching relies on slot numbers being offsets into the same array: another floor, a
    // reallocated array or a changed length calls for a full build.
    if (m_pIndex && known && m_pFloor == &floor && m_pSlots == floor.m_Parts.data() && m_nSlots == slots &&
        static_cast<size_t>(floor.GetPartCount()) == slots)
    {
        bool kept = true;
        const CHmPart* first = floor.m_Parts.data();
        for (const CHmPart* part : changed)
        {
            // The log can name parts that are not in this floor's array; for the others the offset
            // from first is the slot.
            if (part < first || part >= first + slots)
                continue;
            // Another thread may still draw from the snapshot it holds.
            if (m_pIndex.use_count() > 1)
                m_pIndex = std::make_shared<CHmPartGridIndex>(*m_pIndex);
            // A copy made just above is held by nobody else while the lock is held, so further
            // changes in this call patch it in place.
            if (!m_pIndex->Replace(floor, static_cast<int>(part - first)))
            {
                kept = false;
                break;
            }
        }
        if (kept)
        {
            // Moved on only after every change has been applied; when patching stops early, the
            // full build below covers the rest.
            m_nEpoch = now;
            return m_pIndex;
        }
    }
    auto index = std::make_shared<CHmPartGridIndex>();
    index->Build(floor);
    m_pIndex = index;
    m_pFloor = &floor;
    m_pSlots = floor.m_Parts.data();
    m_nSlots = slots;
    m_nEpoch = now;
    if (rebuilt)
        *rebuilt = true;
    return m_pIndex;
}
