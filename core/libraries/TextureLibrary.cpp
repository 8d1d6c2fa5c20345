/*
 * Finds textures in a tree of pages and items, turns manufacturer links into web addresses, and
 * copies or deletes picture files in the user's texture folder. Lookups by id, file or file title
 * share one depth-first search, which the library repeats over its top-level pages in order, so
 * the first match wins. The shared library starts empty and has to be built before a lookup can
 * find anything. A picture is deleted from the user's folder only when no item in the pages uses
 * it, so an item has to leave its page before its file is removed.
 */
#include "libraries/TextureLibrary.h"

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"

#include <QUrl>
#include <QUrlQuery>

#include <sys/stat.h>

namespace {

// The maker's redirect page for manufacturer links of textures.
constexpr const char* kRedirectPage = "https://www.vellomar.com/vadarozredirect.php";

// Depth-first search of a page and its sub-pages.
template <class Match>
CHmTextureLibItem* FindInPage(CHmTextureLibPage& page, Match&& match, CHmTextureLibPage** holder)
{
    for (CHmTextureLibItem& item : page.m_Items)
    {
        if (match(item))
        {
            // Written only on a match, and names the page that directly holds the item, which may
            // be a sub-page. A caller that reads it after a failed search must have set it
            // beforehand.
            if (holder)
                *holder = &page;
            return &item;
        }
    }
    for (CHmTextureLibPage& sub : page.m_SubPages)
        if (CHmTextureLibItem* found = FindInPage(sub, match, holder))
            return found;
    return nullptr;
}

// stat follows links, so a link to a regular file counts as one. A missing path gives false.
bool IsRegularFile(const CHmString& path)
{
    struct stat st {};
    return ::stat(g_pAppHelper->GetFileSystemRepresentation(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// ---- Items ---------------------------------------------------------------------

CHmTextureLibItem::CHmTextureLibItem()
{
    m_Appearance.m_Material1.m_nColor = 0;
}

CHmTextureLibItem::~CHmTextureLibItem()
{
    m_Appearance.ClearTileCacheImage();
}

double CHmTextureLibItem::GetTileWidth(int unit) const
{
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = CHmUnits::eCentimeter;
    double width = m_dTileWidth;
    // The imperial width is turned into centimetres first, so the division below serves both
    // cases: 12 inches become 30.48. Without an imperial width the metric one is converted
    // instead.
    if ((unit == CHmUnits::eInch || unit == CHmUnits::eFoot || unit == CHmUnits::eYard) &&
        m_dTileWidthImperial > 0.0)
        width = m_dTileWidthImperial * 2.54;
    return DblRound2x(width / CHmUnits::dUnitCal[unit]);
}

// The link decides the result: "?id" sends libId, any other "?" link sends the text after the mark
// ("?A7" sends "A7"), and an empty link gives an empty address. Only the exact text "?id" is
// replaced, so "?id7" sends "id7".
CHmString CHmTextureLibItem::GetCompleteWebUrl(const CHmString& link, const CHmString& libId)
{
    if (link.IsEmpty())
        return CHmString();
    if (link[0] != '?')
        return link;
    const CHmString value = link == "?id" ? libId : link.Mid(1);
    QUrlQuery query;
    // The value is encoded before it enters the query, so a "&" or "#" in it stays part of the
    // value instead of ending it.
    query.addQueryItem(QStringLiteral("link"), QString::fromUtf8(QUrl::toPercentEncoding(value)));
    query.addQueryItem(QStringLiteral("country"),
                       QString::fromUtf8(QUrl::toPercentEncoding(HM_GetOptions()->sCountry)));
    QUrl url(QString::fromUtf8(kRedirectPage));
    url.setQuery(query);
    return CHmString(url.toString(QUrl::FullyEncoded));
}

void CHmTextureLibItem::OpenWebUrl(const CHmString& link, const CHmString& libId)
{
    if (link.IsEmpty())
        return;
    const CHmString address = GetCompleteWebUrl(link, libId);
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
    {
        HmTrace("Manufacturer link not opened (only web addresses are): %s\n", address.c_str());
        return;
    }
    g_pAppHelper->SystemExecute(address);
}

void CHmTextureLibItem::OpenWebUrl() const
{
    OpenWebUrl(m_sManufacturerLink, GetLibraryId());
}

// "oak.png" gives "oak.png.hmcch.png". InitWithProjectImages leaves out files with this ending, so
// the two must stay in step.
CHmString CHmTextureLibItem::GetTextureThumbnailFilename(const CHmString& textureFile)
{
    return textureFile + ".hmcch.png";
}

// ---- Pages ---------------------------------------------------------------------

CHmString CHmTextureLibPage::GetLocalizedName() const
{
    if (m_nLocIdx != 0)
        return HM_GetLoc()->LocalizeMessage(m_nLocIdx, m_sName);
    return m_sName;
}

CHmTextureLibItem* CHmTextureLibPage::FindItemWithId(const CHmString& id, CHmTextureLibPage** page)
{
    // Items without an id hold an empty one; searching for an empty id would return the first of
    // them.
    if (id.IsEmpty())
        return nullptr;
    return FindInPage(*this, [&](const CHmTextureLibItem& item) { return item.GetLibraryId() == id; }, page);
}

CHmTextureLibItem* CHmTextureLibPage::FindTexture(const CHmString& textureFile)
{
    return FindInPage(
        *this, [&](const CHmTextureLibItem& item) { return item.GetTextureFile().IsEqualNoCase(textureFile); },
        nullptr);
}

CHmTextureLibItem* CHmTextureLibPage::FindFileTitle(const CHmString& fileTitle)
{
    return FindInPage(
        *this,
        [&](const CHmTextureLibItem& item) { return item.GetTextureFile().ExtractFileTitle().IsEqualNoCase(fileTitle); },
        nullptr);
}

// ---- Library -------------------------------------------------------------------

CHmTextureLibrary* HM_GetTextureLibrary()
{
    static CHmTextureLibrary library;
    return &library;
}

CHmTextureLibPage* CHmTextureLibrary::FindPage(const CHmString& name)
{
    for (CHmTextureLibPage& page : m_Pages)
        if (page.m_sName == name)
            return &page;
    return nullptr;
}

// Compares addresses, not names, so the page must be the one stored in the library and not a copy.
// Only direct sub-pages of top-level pages are looked at; a page nested deeper gives nullptr, as
// does a top-level page.
CHmTextureLibPage* CHmTextureLibrary::FindParentPage(const CHmTextureLibPage* page)
{
    for (CHmTextureLibPage& top : m_Pages)
        for (const CHmTextureLibPage& sub : top.m_SubPages)
            if (&sub == page)
                return &top;
    return nullptr;
}

CHmTextureLibItem* CHmTextureLibrary::FindTextureInLibrary(const CHmString& textureFile)
{
    if (textureFile.IsEmpty())
        return nullptr;
    for (CHmTextureLibPage& page : m_Pages)
        if (CHmTextureLibItem* item = page.FindTexture(textureFile))
            return item;
    return nullptr;
}

CHmTextureLibItem* CHmTextureLibrary::FindFileTitleInLibrary(const CHmString& fileTitle)
{
    if (fileTitle.IsEmpty())
        return nullptr;
    for (CHmTextureLibPage& page : m_Pages)
        if (CHmTextureLibItem* item = page.FindFileTitle(fileTitle))
            return item;
    return nullptr;
}

CHmTextureLibItem* CHmTextureLibrary::FindItemWithId(const CHmString& id, bool onlyReadOnly,
                                                     CHmTextureLibPage** page)
{
    if (page)
        *page = nullptr;
    if (id.IsEmpty())
        return nullptr;
    // Page 0 holds the project's pictures and is read-only as well, so the flag test alone would
    // not keep it out of a read-only search.
    for (size_t i = onlyReadOnly ? 1 : 0; i < m_Pages.size(); ++i)
    {
        if (onlyReadOnly && !m_Pages[i].m_bReadOnly)
            continue;
        if (CHmTextureLibItem* item = m_Pages[i].FindItemWithId(id, page))
            return item;
    }
    return nullptr;
}

bool CHmTextureLibrary::HasManufacturerItems() const
{
    for (const CHmTextureLibPage& page : m_Pages)
        if (page.m_bReadOnly && !page.m_SubPages.empty())
            return true;
    return false;
}

void CHmTextureLibrary::CopyTextureFileToLibFolder(CHmTextureLibItem& item)
{
    const CHmString folder = CHmUtils::GetUserTextureLibFolder();
    const CHmString source = item.GetTextureFile();
    if (CHmUtils::ContainsPath(source, folder))
        return;
    // A unique name keeps a picture already in the folder from being overwritten by another one
    // with the same title.
    const CHmString target = CHmUtils::GetUniqueFileName(folder + source.ExtractFileTitle());
    // Only a picture file is copied: a folder, device or pipe given as a
    // texture never reaches the user's folder.
    if (IsRegularFile(source))
        g_pAppHelper->FileCopy(source, target);
    else
        HmTrace("Texture not copied, not a regular file: %s\n", source.c_str());
    item.SetTextureFile(target);
}

void CHmTextureLibrary::RemoveFileFromLibFolder(const CHmString& path)
{
    if (!CHmUtils::ContainsPath(path, CHmUtils::GetUserTextureLibFolder()))
        return;
    // Several items can share one picture. The file stays as long as one of them, in whatever
    // page, still names it.
    if (FindTextureInLibrary(path))
        return;
    g_pAppHelper->FileDelete(path);
}
