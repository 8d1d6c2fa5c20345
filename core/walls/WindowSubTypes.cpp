/*
 * Stores window and door designs as literal coordinates and hands them out by number. The first
 * GetInstance call builds the catalogue, and the constructor runs FillWindows and FillDoors, so
 * both tables are complete before a getter can be reached. A window entry is one list of bars,
 * with the outer frame appended to the design's own bars; a door entry is two parallel lists,
 * panes and bars, under the same index. The getters return references into these tables and copy
 * nothing.
 */
#include "walls/WindowSubTypes.h"

namespace
{
using Item = CHmWindowSubTypes::CHmSubItem;
using Pane = CHmWindowSubTypes::CHmGlassPaneItem;

// A bar across the whole opening; frame members or glazing bars.
Item V(double x, bool frame) { return Item(x, 0.0, x, 1.0, frame); }
// The bar runs the full width at one height, and y grows downward: H(0.333, F) goes from (0,
// 0.333) to (1, 0.333), in the upper part of the opening.
Item H(double y, bool frame) { return Item(0.0, y, 1.0, y, frame); }
constexpr bool F = true;  // frame member
constexpr bool G = false; // glazing bar

// Door bars are all glazing bars.
Item B(double x1, double y1, double x2, double y2) { return Item(x1, y1, x2, y2, false); }
} // namespace

CHmWindowSubTypes* CHmWindowSubTypes::GetInstance()
{
    // Never freed: callers may ask for it while the program shuts down.
    static CHmWindowSubTypes* instance = new CHmWindowSubTypes();
    // C++ runs the initialiser of a local static once, even if several threads make the first call
    // together.
    return instance;
}

// The position in the table is the design number, so a new entry belongs at the end; one inserted
// earlier would renumber the designs after it. Entry 12 builds its bar with Item because that bar
// stops at the transom, from y 0.333 down to 1.
void CHmWindowSubTypes::FillWindows()
{
    // The stored values are the designs' own: 0.333 is not a third.
    const std::vector<Item> own[kWindowDesigns] = {
        {},
        {},
        {V(0.5, F)},
        {V(0.333, F), V(0.666, F)},
        {V(0.666, F)},
        {V(0.333, F)},
        {H(0.333, F)},
        {H(0.666, F)},
        {H(0.5, F)},
        {H(0.333, G), H(0.666, G)},
        {H(0.5, G), V(0.5, F)},
        {H(0.333, G), H(0.666, G), V(0.5, F)},
        {Item(0.5, 0.333, 0.5, 1.0, F), H(0.333, F)},
        {H(0.333, G), H(0.666, G), V(0.333, G), V(0.666, G)},
        {H(0.333, G), H(0.666, G), V(0.26, G), V(0.74, G), V(0.5, F)},
        {H(0.26, G), H(0.74, G), V(0.333, G), V(0.666, G), H(0.5, F)},
        {H(0.333, G), H(0.666, G), V(0.18, G), V(0.33, G), V(0.66, G), V(0.82, G), V(0.5, F)},
        {H(0.33, G), V(0.5, G), H(0.66, G)},
        {H(0.33, G), V(0.5, F), H(0.66, F)},
        {H(0.66, G), V(0.5, F), H(0.33, F)},
        {H(0.26, G), H(0.5, G), H(0.74, G), V(0.5, F)},
        {H(0.26, G), H(0.5, G), V(0.5, F), H(0.74, F)},
        {H(0.26, G), H(0.5, F), H(0.74, G), V(0.5, F)},
        {H(0.74, G), H(0.5, G), V(0.5, F), H(0.26, F)},
        {H(0.74, G), H(0.5, G), V(0.5, G), H(0.26, G)},
        {V(0.25, F), V(0.5, F), V(0.75, F)},
        {V(0.2, F), V(0.4, F), V(0.6, F), V(0.8, F)},
    };
    const Item outer[4] = {Item(0, 0, 0, 1, F), Item(1, 0, 1, 1, F), Item(0, 0, 1, 0, F), Item(0, 1, 1, 1, F)};
    // Design 0 is skipped and stays empty, without even an outer frame. Design 1 has no bars of
    // its own and ends up with the four outer ones; design 2 gets five, its mullion first.
    for (int i = 1; i < kWindowDesigns; ++i)
    {
        m_Windows[i] = own[i];
        m_Windows[i].insert(m_Windows[i].end(), std::begin(outer), std::end(outer));
    }
}

void CHmWindowSubTypes::FillDoors()
{
    // Pane takes left, top, right, bottom. In design 11 the panes are 0.15 high with gaps of 0.05:
    // 0.07 to 0.22, then 0.27 to 0.42, and so on.
    const std::vector<Pane> panes[kDoorDesigns] = {
        {},
        {Pane(0.4, 0.1, 0.6, 0.6)},
        {Pane(0.2, 0.1, 0.8, 0.7)},
        {Pane(0.12, 0.05, 0.88, 0.95)},
        {Pane(0.12, 0.05, 0.88, 0.62), Pane(0.12, 0.67, 0.88, 0.95)},
        {Pane(0.2, 0.1, 0.8, 0.52)},
        {Pane(0.12, 0.05, 0.88, 0.52)},
        {Pane(0.4, 0.05, 0.6, 0.95)},
        {Pane(0.6, 0.05, 0.8, 0.95)},
        {Pane(0.6, 0.1, 0.8, 0.6)},
        {Pane(0.2, 0.1, 0.4, 0.6), Pane(0.6, 0.1, 0.8, 0.6)},
        {Pane(0.2, 0.07, 0.8, 0.22), Pane(0.2, 0.27, 0.8, 0.42), Pane(0.2, 0.47, 0.8, 0.62),
         Pane(0.2, 0.67, 0.8, 0.82)},
        {Pane(0.2, 0.07, 0.8, 0.22), Pane(0.2, 0.27, 0.8, 0.42), Pane(0.2, 0.47, 0.8, 0.62)},
        {Pane(0.16, 0.07, 0.84, 1)},
        {Pane(0.16, 0, 0.84, 1)},
        {Pane(0, 0, 1, 1)},
        {Pane(0.16, 0.07, 0.84, 0.93)},
        {Pane(0.16, 0.07, 0.84, 0.758)},
        {Pane(0.16, 0.07, 0.84, 0.93)},
        {Pane(0.16, 0.07, 0.84, 0.93)},
    };
    for (int i = 0; i < kDoorDesigns; ++i)
        m_DoorPanes[i] = panes[i];
    // Bars end on the edges of the pane with the same index, so the two tables must change
    // together. Here the pane spans 0.2 to 0.8 and 0.1 to 0.52, and the bars cut it into three by
    // three fields. Designs not assigned below keep an empty bar list.
    m_DoorBars[5] = {B(0.2, 0.24, 0.8, 0.24), B(0.2, 0.38, 0.8, 0.38), B(0.4, 0.1, 0.4, 0.52),
                     B(0.6, 0.1, 0.6, 0.52)};
    // Four equal rows: the pane's height of 0.86 divided by 4 is 0.215, giving 0.285, 0.5 and
    // 0.715.
    m_DoorBars[16] = {B(0.5, 0.07, 0.5, 0.93), B(0.16, 0.285, 0.84, 0.285), B(0.16, 0.5, 0.84, 0.5),
                      B(0.16, 0.715, 0.84, 0.715)};
    m_DoorBars[17] = {B(0.5, 0.07, 0.5, 0.758), B(0.16, 0.242, 0.84, 0.242), B(0.16, 0.414, 0.84, 0.414),
                      B(0.16, 0.586, 0.84, 0.586)};
    m_DoorBars[18] = {B(0.5, 0.07, 0.5, 0.93), B(0.16, 0.242, 0.84, 0.242), B(0.16, 0.414, 0.84, 0.414),
                      B(0.16, 0.586, 0.84, 0.586), B(0.16, 0.758, 0.84, 0.758)};
    m_DoorBars[19] = {B(0.39, 0.07, 0.39, 0.93), B(0.61, 0.07, 0.61, 0.93), B(0.16, 0.242, 0.84, 0.242),
                      B(0.16, 0.414, 0.84, 0.414), B(0.16, 0.586, 0.84, 0.586), B(0.16, 0.758, 0.84, 0.758)};
}

const std::vector<CHmWindowSubTypes::CHmSubItem>& CHmWindowSubTypes::GetWindowModel(int design)
{
    // An unknown number falls back to the empty design, so the caller gets an empty list and no
    // out-of-range access.
    if (design < 0 || design >= kWindowDesigns)
        design = 0;
    return m_Windows[design];
}

const std::vector<CHmWindowSubTypes::CHmSubItem>&
CHmWindowSubTypes::GetDoorModel(int design, const std::vector<CHmGlassPaneItem>*& panes)
{
    if (design < 0 || design >= kDoorDesigns)
        design = 0;
    // The caller's pointer is redirected to the catalogue's own list for the same corrected index;
    // the caller must not delete it.
    panes = &m_DoorPanes[design];
    return m_DoorBars[design];
}
