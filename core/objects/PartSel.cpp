/*
 * Keeps the list of handles and the state of a drag. Hovering picks a handle into m_nMovingSymbol,
 * TestStartResizing confirms the pointer is on it, and StartResizing then holds that choice until
 * EndResizing. The index may outlive the handles it was taken from, so it is looked up through
 * SafeGetSymbol, which checks the range.
 */
#include "objects/PartSel.h"

#include <vector>

#include "graphics/ADrawingDC.h"

namespace
{
constexpr int kSourceTouch = 1;
// Handles farther than this (squared pixels) are never picked.
constexpr double kPickLimitSq = 10000.0;
} // namespace

void CHmSelectionHolder::Clear()
{
    m_Symbols.clear();
    m_bResizing = false;
    m_nMovingSymbol = -1;
    m_nOwnerCount = 0;
    m_nTouchSymbol = -1;
    m_bFirstMovePending = false;
}

EHmMouseCursor CHmSelectionHolder::IsOverSymbol(double x, double y)
{
    // During a drag the choice is frozen, so the pointer may leave the handle or cross others
    // without switching to them.
    if (!m_bResizing)
    {
        m_nMovingSymbol = -1;
        double best = kPickLimitSq;
        // From the last to the first: of two handles at one place, the one
        // added later (drawn on top) wins.
        for (int i = static_cast<int>(m_Symbols.size()) - 1; i >= 0; --i)
        {
            const CHmSelSymbol& s = m_Symbols[static_cast<size_t>(i)];
            if (!s.PtInSymbol(x, y))
                continue;
            const double d = s.GetDistanceSq(x, y);
            // The limit is a distance of 100 pixels, and the strict comparison excludes that value
            // itself.
            if (d < best)
            {
                best = d;
                m_nMovingSymbol = i;
            }
        }
    }
    const CHmSelSymbol* s = SafeGetSymbol(m_nMovingSymbol);
    return s ? s->GetCursorShape() : static_cast<EHmMouseCursor>(CHmSelSymbol::eCursorNone);
}

bool CHmSelectionHolder::TestStartResizing(double x, double y, EHmEventSource source)
{
    // A touch picks its handle here at the point of contact. Other sources use the handle from the
    // last hover, which is tested again below because the pointer may have moved since.
    if (static_cast<int>(source) == kSourceTouch)
        IsOverSymbol(x, y);
    const CHmSelSymbol* s = SafeGetSymbol(m_nMovingSymbol);
    return s && s->PtInSymbol(x, y);
}

void CHmSelectionHolder::StartResizing(double x, double y)
{
    m_bResizing = true;
    m_ResizingStart.Set(x, y);
    m_bFirstMovePending = true;
}

void CHmSelectionHolder::EndResizing()
{
    // The moving index and the start point are kept; the next hover picks afresh.
    m_bResizing = false;
}

bool CHmSelectionHolder::IsResizing()
{
    return m_bResizing;
}

CHmDPoint CHmSelectionHolder::GetResizingStart()
{
    return m_ResizingStart;
}

CHmDPoint CHmSelectionHolder::GetResizingSymbolPos()
{
    const CHmSelSymbol* s = SafeGetSymbol(m_nMovingSymbol);
    // Without a handle this is a default point, so callers that need to tell the cases apart have
    // to check the index.
    return s ? CHmDPoint(s->m_Pos) : CHmDPoint();
}

int CHmSelectionHolder::GetResizingPartNo()
{
    const CHmSelSymbol* s = SafeGetSymbol(m_nMovingSymbol);
    return s ? s->m_nOwner : -1;
}

int CHmSelectionHolder::GetResizingSymbolIdx()
{
    if (!SafeGetSymbol(m_nMovingSymbol))
        m_nMovingSymbol = -1;
    return m_nMovingSymbol;
}

CHmSelSymbol* CHmSelectionHolder::GetResizingSymbol()
{
    return SafeGetSymbol(GetResizingSymbolIdx());
}

void CHmSelectionHolder::SetMovingSymbol(int index)
{
    m_nMovingSymbol = index;
}

CHmSelSymbol* CHmSelectionHolder::SafeGetSymbol(int i)
{
    if (i < 0 || i >= static_cast<int>(m_Symbols.size()))
        return nullptr;
    // Points into m_Symbols, so it must not be kept across a change to the list.
    return &m_Symbols[static_cast<size_t>(i)];
}

void CHmSelectionHolder::DrawToHdc(CHmDC* dc, double dx, double dy)
{
    if (!dc)
        return;
    const int mode = dc->m_nColorMode;
    dc->m_nColorMode = CHmDC::ColorModeNormal;
    // Runs of square handles of one colour go to the context at once, which
    // may lay equal ones faster; the order stays.
    std::vector<HmRECT> run;
    unsigned runColour = 0;
    auto drawRun = [&] {
        CHmSelSymbol::DrawSquares(dc, run.data(), static_cast<int>(run.size()), runColour);
        run.clear();
    };
    for (size_t i = 0; i < m_Symbols.size(); ++i)
    {
        const CHmSelSymbol& s = m_Symbols[i];
        // During a drag the rotation handle beside the centre is left out.
        if (m_bResizing && s.m_nCode == CHmSelSymbol::eRotate)
            continue;
        const bool touch = static_cast<int>(i) == m_nTouchSymbol;
        const unsigned colour = s.m_bDisabled ? 0xC0C0C0 : s.m_nColor;
        // A run ends before anything that cannot join it, which keeps later handles on top. Two
        // red squares, a grey one and a round handle give runs of two and one, then a single draw.
        if (!run.empty() && (touch || !CHmSelSymbol::IsSquare(s.m_nShape) || colour != runColour))
            drawRun();
        if (touch || !CHmSelSymbol::IsSquare(s.m_nShape))
        {
            s.DrawToHdc(dc, dx, dy, touch);
            continue;
        }
        runColour = colour;
        run.push_back(CHmSelSymbol::SquareBox(s.m_Pos.x + dx, s.m_Pos.y + dy));
    }
    // Draws the run still open when the list ends; it may be empty, and the count is then 0.
    drawRun();
    dc->m_nColorMode = mode;
}
