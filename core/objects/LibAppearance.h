#pragma once

// Library defaults that objects read while they load; the library loader fills
// the table, so it is declared here, below both.

#include <vector>

// What the standard library gives the object of one library id. Files of
// version 399 and older stored no transparency or emissive colour of their
// own; such objects take these.
struct CLibAppearance
{
    int m_nTransparency = 0;  // fill transparency, percent
    int m_nEmissiveColor = 0;
    int m_nSpecularColor = 0;
    int m_nShininess = 0;
};

// Indexed by library object id; empty until the standard library is loaded,
// which fills it.
extern std::vector<CLibAppearance> g_LibAppearance;

class CHmPart;

// Library objects of files older than version 830 that still have the plain
// specular colour 0 and shininess 20 take the standard library's values for
// their id.
void HmApplyLibAppearanceToLegacyPart(int fileVersion, CHmPart& part);

// Tables indexed by library object id (these defaults, the localised names)
// grow only up to this id: an id is a number any library file may hold, and
// a hostile one must not size a table of billions of entries. The standard
// library's ids lie far below it; objects with a larger id simply have no
// entry.
constexpr int kHmMaxTableLibObjId = 100000;
