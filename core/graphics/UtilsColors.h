#pragma once

// The process-wide records behind CHmUtils' colour operations: the list of
// used colours and the cache of mean texture colours. GUI thread only, no
// locks, nothing stored in files.

#include "foundation/Utils.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

#include <cstdint>
#include <vector>

class CHmColorFreqItem
{
public:
    CHmMatTableItem m_Item;
    uint32_t m_nUseCount = 0;
    uint32_t m_nLastUse = 0; // tick of the last stamped use; 0 = never stamped

    // Higher use counts first.
    bool operator<(const CHmColorFreqItem& other) const { return m_nUseCount > other.m_nUseCount; }
};

struct SHmTextureColor
{
    CHmString path;
    unsigned colour = 0;
    int64_t fileTime = 0; // modification time the mean was computed for
};

extern std::vector<CHmColorFreqItem> g_listColors;
extern std::vector<SHmTextureColor> g_vecTetureColors;

// Quaternions are (x, y, z, w).
void to_quaternion(float* axis, float angle, float* quaternion);
// out = q p: the rotation p followed by q.
void multiply_quaternion(float* p, float* q, float* out);
// For a rotation of angle 0 the axis is (0, 0, 1).
void from_quaternion(float* quaternion, float* axis, float* angle);
