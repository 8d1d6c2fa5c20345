#pragma once

// The object types by id and the names files store them under. Floor openings
// store a type too, so the table sits below the objects.

#include "foundation/hmString.h"

// Type ids; files hold the stored names (HM_PartTypeStoredName).
enum EHmPartType : int
{
    HM_PT_RECTANGLE = 0,
    HM_PT_CIRCLE = 1,
    HM_PT_ELLIPSE = 2,
    HM_PT_TRIANGLE = 3,
    HM_PT_HEXAGON = 4,
    HM_PT_OCTAGON = 5,
    HM_PT_DOOR = 6,
    HM_PT_WINDOW = 7,
    HM_PT_ARROW = 8,
    HM_PT_LINE = 9,
    HM_PT_MEASLINE = 10,
    HM_PT_COMPASS = 11,
    HM_PT_LOGO = 12,
    HM_PT_POLYGON = 13,
    HM_PT_ANGLE = 14,
    HM_PT_ENTRTRIANGLE = 15,
    HM_PT_QRCODE = 16,
    HM_PT_POLYLINE = 17,
    HM_PT_TABLE = 18,
    HM_PT_ENERGYLABEL = 19,
    HM_PT_LABEL = 20,
    HM_PT_LIBRARYOBJECT = 21,
    HM_PT_COMPLEX = 22,
    HM_PT_IMPORTED = 23,
    HM_PT_PAGEAREA = 24,
    HM_PT_COUNT = 25,
};

struct SHmPartTypeName
{
    const char* stored;
    int messageItem; // -1: never localised
    const char* english;
};

// The entry of a type; an unknown id is a rectangle.
const SHmPartTypeName& HM_PartTypeName(int type);
CHmString HM_PartTypeStoredName(int type);
// The type a stored name stands for; an unknown name is a rectangle.
int HM_PartTypeFromStoredName(const CHmString& name);
