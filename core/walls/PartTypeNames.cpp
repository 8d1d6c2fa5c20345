/*
 * Maps object type ids to the names files store and back, using one constant table indexed by id.
 * Both directions fall back to the rectangle, so an id out of range or an unknown name still gives
 * a usable entry or id.
 */
#include "walls/PartTypeNames.h"

namespace
{
// A row's position is its type id, so the rows must keep the order of the enum.
constexpr SHmPartTypeName kTypeNames[HM_PT_COUNT] = {
    {"Rectangle", 16, "Rectangle"},
    {"Circle", 46, "Circle"},
    {"Ellipse", 15, "Ellipse"},
    {"Triangle", 40, "Triangle"},
    {"Hexagon", 47, "Hexagon"},
    {"Octagon", 55, "Octagon"},
    {"Door", 14, "Door"},
    {"Window", 30, "Window"},
    {"Arrow", 59, "Arrow"},
    {"Line", 104, "Line"},
    {"MeasLine", 73, "Measurement line"},
    {"Compass", 92, "Compass"},
    {"Logo", 122, "Logo"},
    {"Polygon", 125, "Polygon"},
    {"Angle", 142, "Angle"},
    {"EntrTriangle", 158, "Entrance"},
    {"QRCode", -1, "QR Code"},
    {"Polyline", 204, "Polyline"},
    {"Table", 210, "Table"},
    {"EnergyLabel", 219, "Energy label"},
    {"Label", 44, "Label"},
    {"LibraryObject", 45, "From library"},
    {"ComplexObject", 72, "Complex object"},
    {"Imported", 114, "Imported"},
    {"PageArea", 124, "Page contents"},
};

} // namespace

const SHmPartTypeName& HM_PartTypeName(int type)
{
    return kTypeNames[type >= 0 && type < HM_PT_COUNT ? type : HM_PT_RECTANGLE];
}

CHmString HM_PartTypeStoredName(int type)
{
    return CHmString(HM_PartTypeName(type).stored);
}

int HM_PartTypeFromStoredName(const CHmString& name)
{
    // The common names first: most objects are rectangles, library objects or groups.
    static const int order[HM_PT_COUNT] = {0,  21, 22, 1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                           11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24};
    // order holds each id once; an id left out of it would never be found by name and would load
    // as a rectangle.
    for (int id : order)
        if (name == kTypeNames[id].stored)
            return id;
    return HM_PT_RECTANGLE;
}
