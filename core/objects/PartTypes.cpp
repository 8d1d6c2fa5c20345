/*
 * Answers what an object is and what may be done with it, judging by its type, its library id and
 * a few of its fields. HasCap is the centre: one switch over capability codes, in which some
 * capabilities are built from others by calling it again. KeepAspect gets its shape from GetShape
 * and descends into the sub parts of complex objects. The drag code uses these answers to choose
 * handles and to lock proportions. Library ids are listed separately in several places and the
 * lists differ on purpose of each question, so a new id has to be checked against each of them.
 */
#include "objects/Parts.h"

#include <initializer_list>

#include "foundation/CoreState.h"
#include "walls/PartTypeNames.h"
#include "foundation/ALocalize.h"

namespace
{
// Closed ranges [from, to]; a single id is a range of one.
struct SHmIdRange
{
    int from;
    int to;
};

// Both ends belong to a range, and an empty list matches nothing.
bool hm_in(int id, std::initializer_list<SHmIdRange> ranges)
{
    for (const SHmIdRange& r : ranges)
        if (id >= r.from && id <= r.to)
            return true;
    return false;
}

bool hm_type_in(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (type == t)
            return true;
    return false;
}

// Library doors: the door state, handle designs and door swing belong to them.
bool hm_is_lib_door(int lib)
{
    // Wider than the door lists further down: 246 counts as a door here, but it has 3 sub types
    // instead of 20, one handle type, and no opening frame.
    return hm_in(lib, {{195, 200}, {246, 246}, {263, 266}, {280, 283}, {308, 312}});
}

bool hm_is_plain_shape_lib(int lib)
{
    // Id 0 is an object without a library entry, so an ordinary drawn rectangle passes this test.
    return lib == 0 || lib == 122 || lib == 129;
}

} // namespace

CHmString CHmPart::TypeNameFromID(int id)
{
    return HM_PartTypeStoredName(id);
}

int CHmPart::TypeIDFromName(const CHmString& name)
{
    return HM_PartTypeFromStoredName(name);
}

// A library object's own name wins, but only once the library is initialized and the name is not
// empty; otherwise the name of the type is used. An entry with a negative message item has no
// translation and returns its English text directly.
CHmString CHmPart::TypeLocalNameFromID(int type, int libId)
{
    if (libId > 0)
    {
        CHmCoreState* core = HM_GetCoreState();
        if (core->IsObjectLibraryInitialized())
        {
            CHmString name = core->GetLibObjName(libId);
            if (!name.IsEmpty())
                return name;
        }
    }
    const SHmPartTypeName& entry = HM_PartTypeName(type);
    if (entry.messageItem < 0)
        return CHmString(entry.english);
    return HM_GetLoc()->LocalizeMessage(entry.messageItem, CHmString(entry.english));
}

// The order of the tests matters: door ids such as 195 or 308 must be answered with 20 before the
// range checks below, which would give them 1.
int CHmPart::GetSubTypeCount(int type, int libId)
{
    if (type == HM_PT_DOOR || hm_in(libId, {{195, 200}, {263, 266}, {280, 283}, {308, 312}}))
        return 20;
    if (type == HM_PT_WINDOW)
        return 27;
    if (type == HM_PT_COMPASS)
        return 4;
    if (type == HM_PT_ANGLE)
        return 2;
    if (libId <= 200)
    {
        if (libId == 69)
            return 2;
        if (libId == 65)
            return 4;
        return 1;
    }
    if (libId >= 263 && libId <= 312)
        return 1;
    return libId == 246 ? 3 : 1;
}

// The range starts at 309, not at 308 as in GetSubTypeCount, so object 308 has 20 sub types but a
// single handle type.
int CHmPart::GetHandleTypeCount(int type, int libId)
{
    if (type == HM_PT_DOOR || hm_in(libId, {{195, 200}, {263, 266}, {280, 283}, {309, 312}}))
        return 9;
    return 1;
}

bool CHmPart::AreSubTypesForFrontView(int type, int libId)
{
    return !(type == HM_PT_ANGLE || type == HM_PT_COMPASS || libId == 69);
}

// Only library objects with an id ask LibGetShape. For the rest, plain gives 0 and otherwise the
// type itself is the shape.
int CHmPart::GetShape(bool plain) const
{
    if (m_nType == HM_PT_LIBRARYOBJECT && m_nLibObjID != 0)
        return LibGetShape(plain);
    return plain ? 0 : m_nType;
}

// True when width and length must scale together; ResizeFromHandle then derives one from the
// other.
bool CHmPart::KeepAspect() const
{
    const int shape = GetShape(false);
    if (shape == HM_PT_COMPLEX)
    {
        // One sub part is enough to lock the whole group. A sub part turned by anything but 0 or
        // 180 locks it too, because its width and length no longer run along those of the group. A
        // group without sub parts can be stretched freely.
        for (const CHmPart& sub : m_SubParts)
            if (sub.KeepAspect() || (sub.m_dRotation != 0.0 && sub.m_dRotation != 180.0))
                return true;
        return false;
    }
    if ((m_nLibObjID == 171 || m_nLibObjID == 172) && !GetTexture().IsEmpty())
        return true;
    if (m_nLibObjID == 274)
        return true;
    return hm_type_in(shape, {HM_PT_CIRCLE, HM_PT_COMPASS, HM_PT_LOGO, HM_PT_ANGLE, HM_PT_QRCODE});
}

// Without a texture there is no picture to distort, so the answer is false whatever the id. The
// billboard flag counts only if the caller asks for it.
bool CHmPart::KeepXZAspect(bool asBillboard) const
{
    if (GetTexture().IsEmpty())
        return false;
    return m_nLibObjID == 93 || m_nLibObjID == 276 || (asBillboard && m_bWrl3dAsBillboard);
}

bool CHmPart::HasCap(int capability) const
{
    const int t = m_nType;
    const int l = m_nLibObjID;
    switch (capability)
    {
    case HM_CAP_DOOR_STATE:
    case HM_CAP_SNAP_SWITCH:
        return t == HM_PT_DOOR || hm_is_lib_door(l);
    case HM_CAP_ALWAYS_ON_WALL:
        return t == HM_PT_WINDOW || l == 106;
    case HM_CAP_ROTATABLE:
    case HM_CAP_ROTATE_HANDLE:
        if (t == HM_PT_PAGEAREA)
            return false;
        // Windows cannot be turned, with the exception of library objects 278 and 279.
        if (t == HM_PT_WINDOW)
            return l == 278 || l == 279;
        return true;
    case HM_CAP_TILT_3D:
        return hm_type_in(t, {HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_TRIANGLE, HM_PT_POLYGON}) ||
               (t == HM_PT_RECTANGLE && hm_is_plain_shape_lib(l));
    case HM_CAP_RESIZE_HANDLES:
        return t != HM_PT_LABEL;
    case HM_CAP_DUPLICATE:
        return t != HM_PT_PAGEAREA;
    case HM_CAP_MIRROR:
        return hm_type_in(t, {HM_PT_POLYGON, HM_PT_POLYLINE, HM_PT_COMPLEX});
    case HM_CAP_GROUPABLE:
        if (t == HM_PT_PAGEAREA || t == HM_PT_ANGLE)
            return false;
        // Doors and windows can join a group only while they do not snap to a wall.
        if (t == HM_PT_DOOR || t == HM_PT_WINDOW)
            return !m_bSnapToWall;
        return true;
    case HM_CAP_OUTLINE:
        if (t == HM_PT_LABEL)
            return false;
        // A picture replaces the outline, except on object 267, which keeps it. An object that can
        // hold a picture but has none is outlined as usual.
        return !(m_pPicture && HasCap(HM_CAP_PICTURE) && l != 267);
    case HM_CAP_FILL:
        return !hm_type_in(t, {HM_PT_LINE, HM_PT_MEASLINE, HM_PT_COMPASS, HM_PT_LOGO, HM_PT_ANGLE, HM_PT_QRCODE,
                               HM_PT_POLYLINE, HM_PT_PAGEAREA});
    case HM_CAP_FRONT_COLOR:
        // Everything with an opening frame has a front colour, so an id added to that list gains
        // this capability as well.
        return HasCap(HM_CAP_OPENING_FRAME) ||
               hm_in(l, {{20, 24}, {32, 35}, {53, 53}, {60, 61}, {65, 65}, {67, 67}, {81, 81}, {83, 83},
                         {108, 108}, {116, 116}, {123, 124}, {139, 139}, {143, 143}, {162, 162}, {202, 219},
                         {228, 234}, {270, 271}, {274, 274}, {277, 277}, {300, 300}, {303, 307}, {402, 402},
                         {840, 943}});
    case HM_CAP_LINE_WIDTH:
        return hm_type_in(t, {HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_TRIANGLE, HM_PT_HEXAGON, HM_PT_OCTAGON,
                              HM_PT_LINE, HM_PT_MEASLINE, HM_PT_COMPASS, HM_PT_POLYGON, HM_PT_ANGLE,
                              HM_PT_POLYLINE, HM_PT_TABLE}) ||
               (t == HM_PT_RECTANGLE && hm_is_plain_shape_lib(l));
    case HM_CAP_SHOWN_IN_3D:
        // Combines the state of this object, being used and having a fill colour, with whether its
        // kind can appear in 3D at all.
        return m_bUsed && !HmIsNoColor(GetFillColor()) && HasCap(HM_CAP_MAY_SHOW_IN_3D);
    case HM_CAP_MAY_SHOW_IN_3D:
        if (hm_type_in(t, {HM_PT_LINE, HM_PT_MEASLINE, HM_PT_COMPASS, HM_PT_LOGO, HM_PT_ANGLE, HM_PT_ENTRTRIANGLE,
                           HM_PT_QRCODE, HM_PT_POLYLINE, HM_PT_TABLE, HM_PT_ENERGYLABEL, HM_PT_LABEL,
                           HM_PT_PAGEAREA}))
            return false;
        // Bit 1 of m_nSpecificDisability takes a single object out of 3D although its type would
        // allow it.
        return l != 226 && (m_nSpecificDisability & 1) == 0;
    case HM_CAP_OPENING_FRAME:
        return t == HM_PT_DOOR || t == HM_PT_WINDOW ||
               hm_in(l, {{93, 93}, {106, 106}, {195, 200}, {263, 266}, {272, 272}, {280, 283}, {308, 312}});
    case HM_CAP_WINDOW_LIKE:
        return t == HM_PT_WINDOW || l == 93 || l == 272;
    case HM_CAP_THICKNESS:
        return HasCap(HM_CAP_OPENING_FRAME) ||
               hm_in(l, {{128, 128}, {188, 188}, {298, 299}, {313, 314}});
    case HM_CAP_PICTURE:
        return t == HM_PT_LOGO || t == HM_PT_QRCODE || l == 171 || l == 267;
    case HM_CAP_TILED_FILL:
        if (t == HM_PT_TRIANGLE || t == HM_PT_POLYGON)
            return true;
        if (t == HM_PT_RECTANGLE && hm_is_plain_shape_lib(l))
            return true;
        if (t == HM_PT_COMPLEX && m_AppearFill.m_nTiling == 1)
            return true;
        return hm_in(l, {{65, 65}, {121, 121}, {123, 124}, {128, 128}, {1101, 1101}});
    case HM_CAP_PAYLOAD:
        return l == 65 || l == 162 || l == 1101;
    case HM_CAP_ACTIVE_WIDTH:
        return l == 311 || l == 312;
    case HM_CAP_TABLE:
        return t == HM_PT_TABLE || l == 313 || l == 314;
    default:
        // Codes this build does not know: newer callers get the permissive answer.
        return capability > HM_CAP_TABLE;
    }
}

// Works in both directions: 195 gives 196 and 196 gives 195. An id without a partner, such as 274,
// gives -1. Each id may stand in one pair only, since the first match is returned.
int CHmPart::GetSnapMirrorPartId(int libId)
{
    static const int pairs[][2] = {{195, 196}, {197, 198}, {263, 264}, {265, 266},
                                   {278, 279}, {280, 281}, {311, 312}};
    for (const auto& pair : pairs)
    {
        if (libId == pair[0])
            return pair[1];
        if (libId == pair[1])
            return pair[0];
    }
    return -1;
}

int CHmPart::GetSnapMirrorPartId() const
{
    return GetSnapMirrorPartId(m_nLibObjID);
}
