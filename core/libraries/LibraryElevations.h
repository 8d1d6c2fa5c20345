#pragma once

// The side elevations of built-in library objects: for each library id that
// has them, one drawing code per side of the object (0 none, 1 to 212 the
// drawings), and the index from library id to its row.

#include <cstdint>

struct SHmSideShape
{
    int32_t libId;
    int32_t code[4]; // sides 0 (back) .. 3
};

constexpr int kSideShapeCount = 183;
constexpr int kSideIndexSize = 1100;

extern const SHmSideShape g_SideShapes[kSideShapeCount];
// Row of g_SideShapes for each library id, -1 for none. Filled once by
// FillSideIndex (or by the first elevation drawn), read-only afterwards.
extern int32_t g_SideIndex[kSideIndexSize];

void FillSideIndex();
