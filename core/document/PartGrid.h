#pragma once

// A spatial index of a floor's objects for the plan: a uniform grid over the
// objects' drawing rectangles in plan units, with what each object's
// captions and markers may reach beyond them, so that a redraw of part of
// the plan visits the objects near it, not all of them.
//
// The index answers with a superset: every object whose drawing may meet
// the area, and perhaps a few more, which the drawing then tests exactly as
// it would without the index. It is kept up to date from CHmPartChangeLog:
// objects noted as changed are re-placed, anything larger rebuilds it. An
// answer is an immutable snapshot; several threads may query one at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/Decimal.h"

class CHmFloor;
class CHmPart;

// How far, in plan units at `zoom`, a point may lie outside an object's
// drawing rectangle and still be on it: a handle's reach around the
// rectangle, with a margin for rounding. What the look-up of the object
// under the pointer asks the index for (QueryPoint).
double HM_PointHitReach(double zoom);

// How far past its drawing rectangle, in pixels, a part with a caption of
// `captionLength` bytes may draw at most: every byte as wide as a line is
// high, on one line in any direction, and a marker. ownFontSize is the
// part's own caption font in points, or the project's caption font's when it
// has none. Grows with each argument; capped at 1e8.
double HM_PartReachPixels(double captionLength, double ownFontSize, double captionFontSize, double zoom);
// How far from the middle of its box the ellipsis of a caption that does not
// fit reaches at most, in pixels, with the same arguments: its three
// characters, each as wide as a line is high, on one line centred on the
// box, and a pixel of rounding on either side.
double HM_PartEllipsisReachPixels(double ownFontSize, double captionFontSize, double zoom);

class CHmPartGridIndex
{
public:
    // One object as the index holds it.
    struct SEntry
    {
        CHmDRect bounds;          // drawing rectangle, plan units
        int32_t captionLength = 0;
        double ownFontSize = 0.0; // 0: the project's caption font
        uint8_t state = 0;        // EState
        bool reaches = false;     // may draw beyond its rectangle
        int32_t pens = 0;         // pixels its pens reach beyond the plan's margin
    };
    enum EState : uint8_t
    {
        StateNone = 0,    // a free slot
        StateInCells = 1,
        StateAlways = 2,  // every query returns it (groups, unmeasurable)
        StateLoose = 3,   // changed since the grid was built: tested one by one
    };

    // The slots of the parts that may draw into `area` (device pixels) of a
    // plan drawn at `zoom` with its origin at (ox, oy), ascending, each once.
    // Free slots may be among them.
    void Query(const HmRECT& area, int ox, int oy, double zoom, double captionFontSize, std::vector<int>& slots) const;
    // The same search shared out among `shares` threads: this one, of number
    // `share`, calls `found` for the slots it finds, in no order, a slot
    // perhaps more than once and perhaps by another share too. All shares
    // together find each slot Query returns and no other.
    void Visit(const HmRECT& area, int ox, int oy, double zoom, double captionFontSize, int share, int shares,
               const std::function<void(int)>& found) const;

    // The slots of the parts whose drawing rectangle, grown by `reach` (plan
    // units), holds the point (x, y) (plan units), ascending, each once: the
    // parts a pointer there may be over. A part is hit within its own
    // rectangle only, so what its caption and pens draw past it does not
    // count here, as it does for Query. Parts with no finite rectangle are
    // always among them, free slots perhaps.
    void QueryPoint(double x, double y, double reach, std::vector<int>& slots) const;

    size_t GetEntryCount() const { return m_Entries.size(); }
    const SEntry& GetEntry(size_t slot) const { return m_Entries[slot]; }

private:
    friend class CHmPartGrid;
    struct SCell
    {
        uint32_t begin = 0, end = 0; // into m_CellSlots
        int32_t maxCaptionLength = -1; // -1: nothing in it reaches
        double maxOwnFontSize = 0.0;
        bool projectFont = false;     // a part in it that reaches uses the project's font
        int32_t maxPens = 0;
    };

    static SEntry Measure(const CHmPart& part);
    void Build(const CHmFloor& floor);
    // False when the index would be better rebuilt.
    bool Replace(const CHmFloor& floor, int slot);
    static double CellReachPixels(const SCell& cell, double captionFontSize, double zoom);

    std::vector<SEntry> m_Entries;
    std::vector<SCell> m_Cells;
    std::vector<int> m_CellSlots;
    std::vector<int> m_Always;
    std::vector<int> m_Loose;
    SCell m_Widest;               // the largest reach of any cell
    double m_dOriginX = 0.0, m_dOriginY = 0.0, m_dCell = 1.0;
    int m_nColumns = 0, m_nRows = 0;
};

// The index of one floor, brought up to date on demand. Copies start empty.
class CHmPartGrid
{
public:
    CHmPartGrid() = default;
    CHmPartGrid(const CHmPartGrid&) {}
    CHmPartGrid& operator=(const CHmPartGrid&);

    // The index as the floor is now; `rebuilt` tells whether it had to be
    // built afresh (for tests).
    std::shared_ptr<const CHmPartGridIndex> Get(const CHmFloor& floor, bool* rebuilt = nullptr);
private:
    mutable std::mutex m_Lock;
    std::shared_ptr<CHmPartGridIndex> m_pIndex;
    const CHmFloor* m_pFloor = nullptr;
    const CHmPart* m_pSlots = nullptr;
    size_t m_nSlots = 0;
    uint64_t m_nEpoch = 0;
};
