#pragma once

// What a file of the sectioned format may make is bounded by its bytes: any
// saved object or floor takes far more bytes than these, so a real file never
// meets the bounds, while a file of bare section headers (or an archive that
// unpacks to one) cannot make millions of them. Projects and object libraries
// are held to the same bounds.

#include <cstdint>

#include "foundation/hmString.h"

namespace hm_load_budget
{
constexpr uint64_t kFreeObjects = 4096;
constexpr uint64_t kBytesPerObject = 96;
constexpr uint64_t kFreeFloors = 64;
constexpr uint64_t kBytesPerFloor = 1024;

constexpr uint64_t MaxObjects(uint64_t textBytes)
{
    return kFreeObjects + textBytes / kBytesPerObject;
}
constexpr uint64_t MaxFloors(uint64_t textBytes)
{
    return kFreeFloors + textBytes / kBytesPerFloor;
}
// The size of the file being read, 0 when it cannot be told.
uint64_t FileBytes(const CHmString& path);
} // namespace hm_load_budget
