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
