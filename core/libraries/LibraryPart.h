#pragma once

// Library pages and the library's answers about its objects. Until the object
// library is loaded the core holds no pages and no objects, and every lookup
// answers as an empty library does.

#include <vector>

#include "foundation/hmString.h"
#include "objects/LibAppearance.h"

class CHmLibraryPage
{
public:
    static constexpr int kNamedPageId = 30; // a page created from a name found in a file

    CHmLibraryPage() = default;
    explicit CHmLibraryPage(int id) : m_nID(id) {}
    CHmLibraryPage(const CHmString& name, bool mapped)
        : m_nID(kNamedPageId), m_sName(name), m_bMapped(mapped) {}

    int GetID() const { return m_nID; }
    // The key by which files name the page: the stored unique name, or the
    // display name when there is none.
    CHmString GetUniqueName() const { return m_sUniqueName.IsEmpty() ? m_sName : m_sUniqueName; }

    int m_nID = 0;
    CHmString m_sName;
    CHmString m_sUniqueName;
    bool m_bMapped = false;
};

// The basic shape in which a library object is drawn and hit-tested: 1 circle,
// 2 ellipse, 4 hexagon, 5 octagon, 0 rectangle (every other id).
int HM_LibShapeForId(int libId);
