// The entry of the side elevations of built-in objects: the table of drawing
// codes per side, the index from library id to row, the turn from the
// requested viewing side to the object's own side, the payload's turn, and
// the elevation frame the codes are drawn in.

#include <cmath>
#include <mutex>
#include <utility>

#include "graphics/ADrawingDC.h"
#include "libraries/LibraryElevations.h"
#include "libraries/LibrarySymbolKit.h"
#include "objects/Parts.h"

using namespace hm_libsym;

// Library id, then the codes for sides 0 to 3.
const SHmSideShape g_SideShapes[kSideShapeCount] = {
    {53, 0, 1, 3, 2},
    {20, 0, 1, 4, 2},
    {21, 0, 1, 3, 2},
    {22, 0, 1, 4, 2},
    {67, 0, 1, 5, 2},
    {23, 0, 6, 8, 7},
    {24, 0, 6, 8, 7},
    {25, 9, 9, 9, 9},
    {26, 10, 10, 10, 10},
    {27, 11, 11, 11, 11},
    {28, 12, 13, 15, 14},
    {29, 12, 13, 15, 14},
    {30, 12, 13, 15, 14},
    {31, 0, 16, 18, 17},
    {32, 19, 20, 22, 21},
    {33, 23, 23, 23, 23},
    {34, 24, 25, 24, 26},
    {35, 27, 28, 30, 29},
    {36, 74, 74, 74, 74},
    {76, 74, 74, 74, 74},
    {37, 23, 23, 23, 23},
    {38, 23, 23, 23, 23},
    {44, 23, 23, 23, 23},
    {43, 23, 23, 23, 23},
    {45, 47, 47, 47, 47},
    {49, 31, 32, 31, 33},
    {50, 34, 35, 37, 36},
    {51, 11, 38, 11, 39},
    {54, 40, 40, 41, 40},
    {55, 0, 1, 3, 2},
    {56, 0, 0, 42, 0},
    {57, 0, 0, 43, 0},
    {60, 0, 44, 46, 45},
    {62, 0, 0, 48, 0},
    {63, 0, 49, 51, 50},
    {64, 0, 18, 52, 18},
    {65, 200, 0, 201, 0},
    {66, 53, 54, 53, 54},
    {68, 55, 55, 55, 55},
    {69, 56, 56, 56, 56},
    {74, 57, 57, 57, 57},
    {78, 23, 23, 23, 23},
    {79, 0, 0, 58, 0},
    {81, 19, 20, 22, 21},
    {82, 0, 1, 59, 2},
    {83, 60, 60, 60, 60},
    {87, 61, 0, 62, 0},
    {88, 0, 0, 63, 0},
    {89, 0, 64, 66, 65},
    {90, 0, 0, 58, 0},
    {91, 67, 68, 67, 68},
    {93, 0, 0, 193, 0},
    {94, 69, 69, 69, 69},
    {95, 70, 70, 70, 70},
    {96, 71, 71, 71, 71},
    {97, 11, 11, 11, 11},
    {98, 72, 72, 72, 72},
    {99, 73, 73, 73, 73},
    {100, 75, 0, 75, 0},
    {101, 76, 76, 76, 76},
    {102, 77, 77, 77, 77},
    {103, 78, 79, 81, 80},
    {104, 82, 82, 82, 82},
    {107, 83, 83, 83, 83},
    {108, 84, 85, 84, 85},
    {113, 0, 0, 86, 0},
    {114, 0, 87, 88, 0},
    {115, 0, 87, 88, 0},
    {116, 0, 1, 89, 2},
    {118, 67, 67, 67, 67},
    {119, 67, 0, 67, 0},
    {120, 75, 75, 75, 75},
    {121, 75, 75, 75, 75},
    {123, 90, 0, 91, 206},
    {124, 75, 206, 75, 206},
    {125, 76, 76, 76, 76},
    {126, 94, 67, 95, 67},
    {127, 96, 96, 96, 96},
    {128, 97, 0, 98, 0},
    {130, 0, 0, 99, 0},
    {131, 0, 0, 100, 0},
    {132, 0, 0, 101, 0},
    {135, 102, 103, 105, 104},
    {136, 106, 107, 109, 108},
    {137, 19, 20, 22, 21},
    {138, 23, 23, 23, 23},
    {139, 110, 111, 112, 111},
    {140, 111, 111, 111, 111},
    {141, 113, 0, 113, 0},
    {143, 114, 0, 114, 0},
    {149, 204, 0, 205, 0},
    {152, 115, 115, 115, 115},
    {153, 0, 0, 116, 0},
    {160, 202, 0, 203, 0},
    {161, 198, 0, 199, 0},
    {162, 117, 0, 118, 0},
    {163, 67, 0, 119, 0},
    {164, 0, 1, 86, 2},
    {169, 120, 0, 121, 0},
    {170, 92, 0, 93, 0},
    {174, 67, 67, 67, 67},
    {176, 67, 0, 67, 0},
    {177, 75, 75, 75, 75},
    {178, 75, 75, 75, 75},
    {182, 90, 0, 91, 0},
    {183, 75, 0, 75, 0},
    {184, 92, 0, 93, 0},
    {185, 76, 76, 76, 76},
    {186, 94, 67, 95, 67},
    {187, 96, 96, 96, 96},
    {188, 97, 0, 98, 0},
    {191, 0, 122, 124, 123},
    {192, 125, 126, 128, 127},
    {194, 129, 0, 129, 0},
    {201, 130, 131, 133, 132},
    {202, 0, 1, 134, 2},
    {203, 0, 1, 135, 2},
    {204, 0, 1, 136, 2},
    {205, 0, 1, 137, 2},
    {206, 0, 1, 138, 2},
    {207, 0, 1, 139, 2},
    {208, 0, 1, 140, 2},
    {209, 0, 1, 141, 2},
    {210, 0, 1, 142, 2},
    {211, 0, 1, 143, 2},
    {212, 0, 1, 144, 2},
    {213, 0, 1, 145, 2},
    {214, 0, 1, 146, 2},
    {215, 0, 1, 147, 2},
    {216, 0, 1, 148, 2},
    {217, 0, 1, 149, 2},
    {218, 0, 1, 150, 2},
    {219, 0, 1, 151, 2},
    {220, 0, 1, 152, 2},
    {222, 155, 153, 155, 154},
    {223, 158, 156, 158, 157},
    {224, 159, 159, 159, 159},
    {225, 160, 160, 160, 160},
    {228, 0, 0, 161, 162},
    {229, 0, 0, 163, 164},
    {230, 0, 0, 165, 166},
    {231, 0, 1, 167, 2},
    {232, 0, 1, 168, 2},
    {233, 0, 1, 169, 2},
    {234, 0, 1, 170, 2},
    {235, 0, 0, 171, 0},
    {236, 0, 0, 172, 0},
    {237, 0, 0, 173, 0},
    {238, 0, 0, 174, 0},
    {239, 175, 0, 175, 0},
    {240, 176, 0, 176, 0},
    {241, 177, 0, 177, 0},
    {242, 178, 0, 178, 0},
    {247, 179, 179, 179, 179},
    {248, 179, 179, 179, 179},
    {249, 180, 180, 180, 180},
    {250, 181, 181, 181, 181},
    {252, 182, 0, 182, 0},
    {253, 184, 183, 0, 0},
    {254, 186, 0, 185, 0},
    {255, 188, 0, 187, 0},
    {257, 190, 0, 189, 0},
    {258, 192, 0, 191, 0},
    {268, 180, 180, 180, 180},
    {269, 181, 181, 181, 181},
    {270, 197, 194, 196, 195},
    {271, 197, 194, 196, 195},
    {272, 0, 0, 193, 0},
    {273, 67, 0, 67, 0},
    {276, 193, 193, 193, 193},
    {277, 0, 1, 4, 2},
    {287, 207, 208, 207, 208},
    {293, 209, 209, 209, 209},
    {294, 210, 210, 210, 210},
    {302, 19, 20, 22, 21},
    {303, 19, 20, 22, 21},
    {304, 19, 20, 22, 21},
    {305, 19, 20, 22, 21},
    {313, 211, 0, 211, 0},
    {314, 0, 0, 212, 0},
    {400, 111, 111, 111, 111},
    {401, 90, 0, 91, 0},
    {402, 0, 1, 145, 2},
};

// Static storage starts this as zeros, and zero is also a real row (the one for id 53). Until
// FillSideIndex has run, an entry therefore says nothing about whether its id has elevations.
int32_t g_SideIndex[kSideIndexSize];

// Inverts the table so that drawing needs one array access instead of a search. Each libId in the
// table must lie below kSideIndexSize, because the second loop writes without a bounds check; the
// largest one now is 402. If an id were listed twice, the later row would win.
void FillSideIndex()
{
    // The -1 marks must be written before the rows: ids without a row would otherwise keep 0 and
    // be drawn as id 53.
    for (int32_t& row : g_SideIndex)
        row = -1;
    for (int r = 0; r < kSideShapeCount; ++r)
        g_SideIndex[g_SideShapes[r].libId] = r;
}

namespace
{
// The index must be complete before the first elevation; whoever draws first
// builds it when the start-up has not.
void EnsureSideIndex()
{
    // The flag makes threads that draw at the same time wait until one of them has finished the
    // check and the fill, so none of them reads a half-written index.
    static std::once_flag once;
    std::call_once(once, [] {
        // Ids 0 and 1 have no row, so a filled index holds -1 for both, and zeros there mean that
        // the start-up has not called FillSideIndex. Giving id 0 or 1 a row in the table would
        // disturb this test.
        if (g_SideIndex[0] == 0 && g_SideIndex[1] == 0)
            FillSideIndex();
    });
}
} // namespace

// Draws one elevation by trying the sources in order: a billboard is drawn as a fixed library id,
// otherwise the payload gets the first chance, and the table of codes serves what the payload did
// not draw. Returns false if nothing was drawn.
bool CHmPart::LibDrawPartSide(CHmDC* dc, int libId, int side, int unit, int flags, double x, double y, double zoom)
{
    // From here on the side is the object's own; both the payload and the table are asked with
    // this turned value, never with the requested one.
    const int own = TurnSide(side);
    // Black-and-white drawing drops the fill only when the device is in gray mode too; the flag
    // alone does not.
    const bool fill =
        m_bFrontColorEnable && !((flags & HM_DRAW_BLACK_WHITE) && dc->m_nColorMode == CHmDC::ColorModeGray);
    GetCachedRect(x, y, zoom);
    // The corners are copied because LibDrawPartSide_low reorders the array it is given, and the
    // cached corners must not change with it.
    HmPOINT quad[4] = {m_CachedDevCorners[0], m_CachedDevCorners[1], m_CachedDevCorners[2], m_CachedDevCorners[3]};
    // Id 276 has the same code, 193, on its four sides, so the billboard looks alike from each of
    // them. The payload is not asked in this case.
    if (m_bWrl3dAsBillboard)
        libId = 276;
    else if (m_pPayload && m_pPayload->DrawPartSide(this, dc, static_cast<EHmObjSide>(own), unit, quad, fill, true,
                                                    flags))
        return true;
    if (!m_bWrl3dAsBillboard && m_pPayload)
    {
        // The payload may have moved the corners; start from the rectangle again.
        GetCachedRect(x, y, zoom);
        for (int i = 0; i < 4; ++i)
            quad[i] = m_CachedDevCorners[i];
    }
    return LibDrawPartSide_low(dc, libId, own, quad, fill, true);
}

// Looks up the code for an id and an own side and draws it into the quad. The caller's array is
// changed: after the call its corners are half a turn round, so a second call with the same array
// would turn them back.
bool CHmPart::LibDrawPartSide_low(CHmDC* dc, int libId, int side, HmPOINT* quad, bool fill, bool sideCoords)
{
    // Both values index arrays below, so they are checked first. An id outside the index is
    // treated like one without elevations: false, with nothing drawn.
    if (libId < 0 || libId >= kSideIndexSize || side < 0 || side > 3)
        return false;
    EnsureSideIndex();
    const int row = g_SideIndex[libId];
    if (row < 0)
        return false;
    // For example, id 34 on side 3 gives code 26, while id 53 on side 0 gives 0, which means no
    // drawing and ends in the test below.
    const int code = g_SideShapes[row].code[side];
    if (code <= 0 || code > 212)
        return false;
    // Side and front rectangles arrive turned by half a turn.
    std::swap(quad[0], quad[2]);
    std::swap(quad[1], quad[3]);
    // Device units per unit of object width. With corners at x 100 and 340 and a width of 60, s is
    // 240 / 60 = 4. The absolute value keeps it positive for a mirrored rectangle, and an object
    // without width gets 0 instead of a division by zero.
    const double s = m_dWidth != 0.0 ? std::abs(static_cast<double>(quad[0].x - quad[1].x)) / m_dWidth : 0.0;
    CHmSymbolPainter p(dc, quad, nullptr, this, fill, 1.0);
    return DrawElevationCode(p, code, s, sideCoords);
}
