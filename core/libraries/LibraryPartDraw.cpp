// The entry of CHmPart's built-in library drawing in the plan: the coloured
// flag, the payload's turn, the screen quad and the dispatch to the symbol
// families. The recipes themselves live in the LibrarySymbols*.cpp files.

#include <array>

#include "graphics/ADrawingDC.h"
#include "libraries/LibraryPart.h"
#include "libraries/LibrarySymbolKit.h"
#include "objects/Parts.h"

using namespace hm_libsym;

namespace
{
// The ids 20 to 820 that have a plan symbol.
struct SHmSymbolIds
{
    std::array<bool, 821> has{};
    SHmSymbolIds()
    {
        static const int ranges[][2] = {
            {20, 35},   {39, 61},   {63, 75},   {77, 77},   {80, 83},   {85, 89},   {91, 112},  {114, 117},
            {120, 121}, {123, 124}, {126, 126}, {128, 128}, {130, 137}, {139, 171}, {173, 173}, {177, 178},
            {182, 184}, {186, 186}, {188, 220}, {222, 234}, {243, 275}, {277, 277}, {280, 286}, {288, 312},
            {399, 402}, {801, 801}, {803, 816}, {818, 820}};
        for (const auto& r : ranges)
            for (int id = r[0]; id <= r[1]; ++id)
                has[static_cast<size_t>(id)] = true;
    }
};

const SHmSymbolIds& SymbolIds()
{
    static const SHmSymbolIds ids;
    return ids;
}
} // namespace

bool HM_LibHasPlanSymbol(int libId)
{
    return libId >= 20 && libId <= 820 && SymbolIds().has[static_cast<size_t>(libId)];
}

bool CHmPart::LibDrawPart(CHmDC* dc, int libId, int unit, int dx, int dy, double zoom, int flags)
{
    const bool coloured =
        m_bFrontColorEnable && !((flags & HM_DRAW_BLACK_WHITE) && dc->m_nColorMode == CHmDC::ColorModeGray);
    CHmDPoint quadD[4];
    GetCachedRect(static_cast<double>(dx), static_cast<double>(dy), zoom, quadD);
    HmPOINT quad[4] = {m_CachedDevCorners[0], m_CachedDevCorners[1], m_CachedDevCorners[2], m_CachedDevCorners[3]};
    if (m_pPayload && m_pPayload->DrawPart(this, dc, quad, quadD, coloured))
        return true;
    if (!HM_LibHasPlanSymbol(libId))
        return false;

    CHmSymbolPainter s(dc, quad, quadD, this, coloured, zoom);
    s.m_nFlags = flags;
    return DrawOpeningSymbol(s, libId, unit) || DrawSeatingSymbol(s, libId) || DrawKitchenBathSymbol(s, libId) ||
           DrawFurnitureSymbol(s, libId, dx, dy, flags) || DrawFigureSymbol(s, libId);
}
