#pragma once

// Pages of the object library and the picture sheets of its 3D previews.
// The fifteen built-in pages have fixed ids and English keys that library
// files use; user pages carry id 0 and named pages id 30.

#include <vector>

#include "foundation/hmString.h"

class CHmPicBuf;

class CHmLibraryPage
{
public:
    static constexpr int kUserPageId = 0;
    static constexpr int kFirstBuiltInId = 1;
    static constexpr int kLastBuiltInId = 14;
    static constexpr int kNamedPageId = 30; // a page created from a name found in a file
    static constexpr int kBuiltInPageCount = 15; // ids 0 to 14

    CHmLibraryPage() = default;
    explicit CHmLibraryPage(int id) : m_nID(id) {}
    CHmLibraryPage(const CHmString& name, bool mapped)
        : m_nID(kNamedPageId), m_sName(name), m_bMapped(mapped) {}

    // English key of a built-in id; "UserDef" for every other id.
    static CHmString LibNameFromID(int id);
    // Shown name of a built-in id in the current language.
    static CHmString LibLocalNameFromID(int id);
    // Id 0 to 14 of an English key (exact case); 0 when none matches.
    static int LibIDFromName(const CHmString& key);

    // Takes what a page read from a file says about itself; id, mapped flag
    // and countries stay.
    void CopyLoadedProperties(const CHmLibraryPage& source);

    int GetID() const { return m_nID; }
    // The key by which files name the page: built-in pages answer their
    // English key; user and named pages their unique name, or the display
    // name when there is none.
    CHmString GetUniqueName() const;
    CHmString GetLocalName() const;
    void SetLocalName(const CHmString& name) { m_sName = name; }
    // A new UUID text from the host as the unique name.
    void GenerateUniqueName();

    int m_nID = 0;
    CHmString m_sName;           // display name; empty for built-in pages
    bool m_bMapped = false;      // appended because a loaded file named it
    bool m_bAddDimensions = true;
    bool m_bHide3DThumbs = false;
    CHmString m_sUniqueName;
    CHmString m_sParentPage;     // unique name of the page it is listed under
    CHmString m_sCountries;      // the Countries list of the file it came from
};

// A sheet of 56 x 56 pixel preview cells; cell n (from 1) lies in row
// (n - 1) / columns, column (n - 1) % columns.
class CHmLibrary3DImage
{
public:
    static constexpr int kCellSize = 56;

    // The picture must not be null; the sheet takes over the reference it is given.
    CHmLibrary3DImage(const CHmString& fileName, CHmPicBuf* picture);
    CHmLibrary3DImage(const CHmLibrary3DImage& other);
    CHmLibrary3DImage& operator=(const CHmLibrary3DImage& other);
    ~CHmLibrary3DImage();

    // The sheet at full size (never scaled down); null when missing or unreadable.
    static CHmPicBuf* LoadPngImage(const CHmString& path);
    // Pixel rectangle of a cell (left, top); false when the index addresses nothing.
    bool GetCellOrigin(int index, int& left, int& top) const;

    CHmString m_sFileName;
    CHmPicBuf* m_pPicture = nullptr; // shared by reference
    int m_nColumns = 0;
    int m_nCellCount = 0;
};
