/*
 * Sorts library object ids into basic outlines through fixed id lists and ranges, and lets a part
 * look up its own id.
 */
#include "libraries/LibraryPart.h"

#include <initializer_list>

#include "objects/Parts.h"

namespace
{
bool hm_lib_in(int id, std::initializer_list<int> ids)
{
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}
} // namespace

int HM_LibShapeForId(int id)
{
    if (hm_lib_in(id, {26, 27, 33, 81, 104, 118, 294}) || (id >= 95 && id <= 99))
        return 1;
    if (hm_lib_in(id, {50, 51, 102, 103, 120}) || (id >= 248 && id <= 251))
        return 2;
    if (id == 68 || id == 152)
        return 4;
    if (hm_lib_in(id, {25, 69, 101, 107}))
        return 5;
    return 0;
}

// With plain set, the answer is the rectangle whatever the id.
int CHmPart::LibGetShape(bool plain) const
{
    return plain ? 0 : HM_LibShapeForId(m_nLibObjID);
}
