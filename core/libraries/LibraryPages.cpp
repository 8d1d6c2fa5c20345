/*
 * Translates between the ids, file keys and shown names of library pages, and cuts preview sheets
 * into numbered cells. One table indexed by id feeds the name lookups, and ids outside it fall
 * back to the user page. A page object answers from its own strings or from that table, depending
 * on its id and on which strings are empty. Preview sheets share a counted picture, so copying,
 * assigning and destroying a sheet must keep the reference count balanced.
 */
#include "libraries/LibraryPages.h"

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "graphics/PicBuf.h"

namespace {

struct SHmBuiltInPage
{
    // Matched exactly by LibIDFromName, so changing a key breaks the lookup of names already
    // stored.
    const char* key;
    const char* english;
    int locItem; // item of the "Library" localisation section
};

// Indexed by page id.
const SHmBuiltInPage kBuiltInPages[CHmLibraryPage::kBuiltInPageCount] = {
    {"UserDef", "User Library", 1},
    {"Basic", "Basic Objects", 15},
    {"Doors", "Doors and Windows", 14},
    {"Cabinets", "Cabinets", 2},
    {"Chairs", "Chairs", 3},
    {"Tables", "Tables", 4},
    {"Bathroom", "Bathroom", 5},
    {"Bedroom", "Bedroom", 6},
    {"Kitchen", "Kitchen", 7},
    {"Accessories", "Accessories", 9},
    {"Stairs", "Stairs", 13},
    {"Garden", "Garden", 12},
    {"Other", "Other", 10},
    {"Shapes3D", "Additional 3D Shapes", 11},
    {"Symbols", "Symbols", 16},
};

// Keeps the table index in range: 30 or -1 gives entry 0.
const SHmBuiltInPage& BuiltIn(int id)
{
    if (id < CHmLibraryPage::kFirstBuiltInId || id > CHmLibraryPage::kLastBuiltInId)
        id = CHmLibraryPage::kUserPageId;
    return kBuiltInPages[id];
}

} // namespace

CHmString CHmLibraryPage::LibNameFromID(int id)
{
    return CHmString(BuiltIn(id).key);
}

CHmString CHmLibraryPage::LibLocalNameFromID(int id)
{
    const SHmBuiltInPage& page = BuiltIn(id);
    return HM_GetLoc()->LocalizeLibItem(page.locItem, CHmString(page.english));
}

int CHmLibraryPage::LibIDFromName(const CHmString& key)
{
    for (int id = 0; id < kBuiltInPageCount; ++id)
        if (key == kBuiltInPages[id].key)
            return id;
    // The same answer as for "UserDef", so callers can't tell an unknown key from the user page.
    return kUserPageId;
}

void CHmLibraryPage::CopyLoadedProperties(const CHmLibraryPage& source)
{
    m_sName = source.m_sName;
    m_sUniqueName = source.m_sUniqueName;
    m_sParentPage = source.m_sParentPage;
    m_bAddDimensions = source.m_bAddDimensions;
    m_bHide3DThumbs = source.m_bHide3DThumbs;
}

CHmString CHmLibraryPage::GetUniqueName() const
{
    if (m_nID != kUserPageId && m_nID != kNamedPageId)
        return LibNameFromID(m_nID);
    return m_sUniqueName.IsEmpty() ? m_sName : m_sUniqueName;
}

CHmString CHmLibraryPage::GetLocalName() const
{
    // A named page without a display name shows the user library's name, since id 30 falls back to
    // entry 0.
    return m_sName.IsEmpty() ? LibLocalNameFromID(m_nID) : m_sName;
}

void CHmLibraryPage::GenerateUniqueName()
{
    // Replaces any earlier unique name; pages whose m_sParentPage holds the old one no longer
    // match.
    m_sUniqueName = g_pAppHelper->GenerateUuid();
}

CHmLibrary3DImage::CHmLibrary3DImage(const CHmString& fileName, CHmPicBuf* picture)
    : m_sFileName(fileName), m_pPicture(picture)
{
    if (m_pPicture)
    {
        // Only whole cells count: a 600 x 120 picture has 10 columns and 2 rows, so 20 cells.
        m_nColumns = m_pPicture->m_nWidth / kCellSize;
        m_nCellCount = m_nColumns * (m_pPicture->m_nHeight / kCellSize);
    }
}

CHmLibrary3DImage::CHmLibrary3DImage(const CHmLibrary3DImage& other)
    : m_sFileName(other.m_sFileName), m_pPicture(other.m_pPicture), m_nColumns(other.m_nColumns),
      m_nCellCount(other.m_nCellCount)
{
    if (m_pPicture)
        m_pPicture->AddRef();
}

CHmLibrary3DImage& CHmLibrary3DImage::operator=(const CHmLibrary3DImage& other)
{
    if (this == &other)
        return *this;
    // The new reference is taken before the old one is dropped, because both sheets may share one
    // picture whose last reference could otherwise go.
    if (other.m_pPicture)
        other.m_pPicture->AddRef();
    if (m_pPicture)
        m_pPicture->Release();
    m_sFileName = other.m_sFileName;
    m_pPicture = other.m_pPicture;
    m_nColumns = other.m_nColumns;
    m_nCellCount = other.m_nCellCount;
    return *this;
}

CHmLibrary3DImage::~CHmLibrary3DImage()
{
    if (m_pPicture)
        m_pPicture->Release();
}

CHmPicBuf* CHmLibrary3DImage::LoadPngImage(const CHmString& path)
{
    return CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityFull);
}

bool CHmLibrary3DImage::GetCellOrigin(int index, int& left, int& top) const
{
    // left and top stay untouched on failure. With 10 columns, cell 12 starts at (56, 56).
    if (index < 1 || index > m_nCellCount || m_nColumns <= 0)
        return false;
    left = ((index - 1) % m_nColumns) * kCellSize;
    top = ((index - 1) / m_nColumns) * kCellSize;
    return true;
}
