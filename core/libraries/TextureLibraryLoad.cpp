// Building the texture library from its files, the page of the project's
// pictures, the registration of texture library files, and the check of a
// downloaded library file against the installed one.

#include "libraries/TextureLibrary.h"

#include "document/VEProject.h"
#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "foundation/ExternalLibraries.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "foundation/Units.h"
#include "graphics/PicResizeCache.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include <QRegularExpression>

namespace {

bool EndsWithLonger(const CHmString& text, const char* suffix)
{
    return text.Length() > static_cast<int>(std::strlen(suffix)) && text.EndsWith(CHmString(suffix));
}

// Puts each page that names a parent into it.
void AttachSubPages(std::vector<CHmTextureLibPage>& pages);

void AddOnce(std::vector<CHmString>& list, const CHmString& path)
{
    if (std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(path);
}

} // namespace

// Page 0 must be pushed before the files are loaded, because read-only lookups skip index 0. It
// names no parent, so AttachSubPages leaves it in front. Its pictures are filled in last, through
// front(), since loading and attaching rebuild the vector.
void CHmTextureLibrary::InitLibrary()
{
    Reset();
    CHmTextureLibPage projectImages(true);
    projectImages.m_sName = "Images in the Project";
    projectImages.m_nLocIdx = kProjectImagesMessage;
    m_Pages.push_back(projectImages);
    LoadAllLibraryFiles();
    m_Pages.front().InitWithProjectImages();
}

void CHmTextureLibrary::LoadAllLibraryFiles()
{
    const CHmCoreState* core = HM_GetCoreState();
    LoadFromFile(core->m_sDataFolder + kProgramFileName, true);

    CHmExternalLibraries& registry = HM_GetOptions()->extLibraries;
    // Marking comes before removing, so that an entry whose file exists is not dropped. Libraries
    // have to be registered before this point to be loaded.
    registry.MarkExistingItemsPresent();
    registry.RemoveNonPresentItems();
    // A copy, so the loop does not depend on the registry's list staying unchanged while files are
    // loaded.
    const std::vector<CHmExtLibraryOption> items = registry.m_Items;
    for (const CHmExtLibraryOption& option : items)
        if (option.CanBeLoadedForType(CHmExtLibraryOption::eTextureLibrary))
            LoadFromFile(option.sPath, true);

    const CHmString userFile = CHmUtils::GetUserDocsPath() + kUserFileName;
    if (g_pAppHelper->FileExists(userFile))
        LoadFromFile(userFile, false);

    // Runs once, after all files are in, so a page may name a parent that comes from another file
    // or stands later in the same one.
    AttachSubPages(m_Pages);
}

namespace {
// Deeper than any real library nests its pages.
constexpr size_t kMaxSubPageDepth = 16;

void AttachSubPages(std::vector<CHmTextureLibPage>& pages)
{
    // Each page names its parent; the pages are attached by index, the
    // deepest first, so that a chain of sub-pages is moved once per level
    // instead of copied whole at every step, whatever the order of the file.
    const size_t n = pages.size();
    std::unordered_map<std::string, size_t> byName;
    // emplace keeps the first entry, so with two pages of the same name the sub-pages go to the
    // earlier one.
    for (size_t i = 0; i < n; ++i)
        byName.emplace(pages[i].m_sName.str(), i);
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<size_t> parent(n, kNone);
    for (size_t i = 0; i < n; ++i)
    {
        CHmTextureLibPage& page = pages[i];
        if (page.m_sParentName.IsEmpty())
            continue;
        const auto found = byName.find(page.m_sParentName.str());
        // A page that names itself as parent gets no link and stays at the top. If the parent is
        // not found, its name is added instead: "Oak" with the missing parent "Wood" becomes "Oak
        // - Wood". Names starting with "&" are left as they are. byName was filled before, so
        // renaming does not disturb later lookups.
        if (found != byName.end() && found->second != i)
            parent[i] = found->second;
        else if (found == byName.end() && page.m_sName.Length() > 1 && page.m_sName[0] != '&')
            page.m_sName = page.m_sName + " - " + page.m_sParentName;
    }
    // A page that would close a ring of parents, or lie deeper than any real
    // library nests, stays a page of its own.
    std::vector<size_t> depth(n, 0);
    for (size_t i = 0; i < n; ++i)
    {
        size_t levels = 0;
        // The limit also ends the walk for a page that leads into a ring without being part of it.
        for (size_t up = parent[i]; up != kNone && levels <= kMaxSubPageDepth; up = parent[up])
        {
            ++levels;
            if (up == i)
            {
                // Forces the cut below. If A and B name each other, A's walk goes to B and back to
                // A, so A loses its parent; B's walk then ends at A after one level, and B stays
                // under A.
                levels = kMaxSubPageDepth + 1;
                break;
            }
        }
        if (levels > kMaxSubPageDepth)
            parent[i] = kNone;
    }
    // This walk has no limit of its own; it ends because the loop above has cut every ring.
    for (size_t i = 0; i < n; ++i)
        for (size_t up = parent[i]; up != kNone; up = parent[up])
            ++depth[i];

    // Parents first: a sub-page takes the read-only state of its tree.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] < depth[b]; });
    // Going from the top down, each parent already has its final state, so the flag of the top
    // page reaches every level below it.
    for (size_t i : order)
        if (parent[i] != kNone)
            pages[i].m_bReadOnly = pages[parent[i]].m_bReadOnly;

    // Then the deepest first, siblings in file order: a page holds all its
    // sub-pages (sorted by name, equal names in file order) before it moves.
    std::vector<std::vector<size_t>> children(n);
    // Moves the collected children into their page and empties the list. It must run after the
    // children have been gathered themselves and before the page itself is moved, or sub-pages
    // would be lost.
    auto gather = [&](size_t i) {
        CHmTextureLibPage& page = pages[i];
        for (size_t child : children[i])
            page.m_SubPages.push_back(std::move(pages[child]));
        children[i].clear();
        std::stable_sort(page.m_SubPages.begin(), page.m_SubPages.end(),
                         [](const CHmTextureLibPage& a, const CHmTextureLibPage& b) {
                             return a.m_sName.Compare(b.m_sName) < 0;
                         });
    };
    for (auto it = order.rbegin(); it != order.rend();)
    {
        // One level at a time, in file order within it.
        auto levelEnd = it;
        while (levelEnd != order.rend() && depth[*levelEnd] == depth[*it])
            ++levelEnd;
        std::vector<size_t> level(it, levelEnd);
        // The reverse walk delivers the level backwards; sorting the indices restores file order,
        // on which the order of added items and of equally named siblings depends.
        std::sort(level.begin(), level.end());
        for (size_t i : level)
        {
            if (parent[i] == kNone)
                continue;
            CHmTextureLibPage& page = pages[i];
            if (page.m_sName.Length() > 1 && page.m_sName[0] == '&')
            {
                // A page of additions: its items join its parent's.
                std::vector<CHmTextureLibItem>& into = pages[parent[i]].m_Items;
                // Added items go behind those the parent already has. If the parent is an "&" page
                // too, they travel on with its own items when its level is reached.
                into.insert(into.end(), std::make_move_iterator(page.m_Items.begin()),
                            std::make_move_iterator(page.m_Items.end()));
                page.m_Items.clear();
                // Its own sub-pages go to the parent as well.
                gather(i);
                std::vector<CHmTextureLibPage>& subs = pages[parent[i]].m_SubPages;
                // The emptied page is not entered among the children, and having a parent it does
                // not reach the top list either, so it disappears from the result.
                subs.insert(subs.end(), std::make_move_iterator(page.m_SubPages.begin()),
                            std::make_move_iterator(page.m_SubPages.end()));
                page.m_SubPages.clear();
            }
            else
            {
                gather(i);
                children[parent[i]].push_back(i);
            }
        }
        it = levelEnd;
    }
    std::vector<CHmTextureLibPage> top;
    top.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (parent[i] == kNone)
        {
            // The level loop skipped pages without a parent, so their children are collected here,
            // just before the move.
            gather(i);
            top.push_back(std::move(pages[i]));
        }
    pages = std::move(top);
}
} // namespace

int CHmTextureLibPage::InitWithProjectImages()
{
    // Cleared before the checks, so that without a project, or with too short a storage path, the
    // page ends up empty and does not keep pictures of an earlier project.
    m_Items.clear();
    CHmProject* project = HM_GetCoreState()->m_pProject;
    if (!project)
        return 0;
    const CHmString folder = project->m_sStoragePath;
    if (folder.Length() <= 2)
        return 0;
    static const char* const kPictureExts[] = {".bmp", ".png", ".jpg", ".jpeg", ".gif", ".webp"};
    for (const CHmString& name : HmListFolderFiles(folder, "*.*"))
    {
        const CHmString ext = name.ExtractFileExt().LowerCase();
        if (std::none_of(std::begin(kPictureExts), std::end(kPictureExts),
                         [&](const char* e) { return ext == e; }))
            continue;
        const CHmString file = folder + name;
        // The project's sky box pictures are not offered as textures.
        if (std::any_of(std::begin(project->m_sSkyBox), std::end(project->m_sSkyBox),
                        [&](const CHmString& sky) { return sky == file; }))
            continue;
        // Thumbnails and cached resized pictures lie among the project's own files and have
        // picture extensions too, so they are sorted out by name.
        if (EndsWithLonger(file, ".hmcch.png") || CHmPicureResizeCache::IsResizeCacheFile(file) ||
            EndsWithLonger(file, "hm_projt.png"))
            continue;
        CHmTextureLibItem item;
        item.SetTextureFile(file);
        if (const CHmAppearance* used = project->GetTileSizeFoundInProject(file))
        {
            int unit = project->m_nUnit;
            if (unit < 0 || unit >= CHmUnits::kUnitCount)
                unit = CHmUnits::eCentimeter;
            // The project's width is in its own unit. Multiplying by the table that GetTileWidth
            // divides by gives the centimetres an item stores.
            item.m_dTileWidth = DblRound2x(used->m_dTileWidth * CHmUnits::dUnitCal[unit]);
            item.m_Appearance.m_nTextureFlags = used->m_nTextureFlags;
            item.m_Appearance.m_Material1.m_nColor = used->m_Material1.m_nColor;
            item.m_Appearance.m_Material2.m_nColor = used->m_Material2.m_nColor;
            item.m_Appearance.m_sTextureName = used->m_sTextureName;
        }
        m_Items.push_back(std::move(item));
    }
    return static_cast<int>(m_Items.size());
}

CHmString CHmTextureLibrary::GetDownloadTextureFolder()
{
    // The move is done at the first call only. The folder is checked at every call and created
    // again if it has gone.
    static bool moved = false;
    if (!moved)
    {
        moved = true;
        g_pAppHelper->MoveEverythingFromAllUsersAppDataPath();
    }
    const CHmString folder = CHmUtils::GetUserAppDataPath() + "Shared/";
    if (!g_pAppHelper->FolderExists(folder))
        g_pAppHelper->CreateFolder(folder);
    return folder;
}

void CHmTextureLibrary::RegisterAdditionalLibsAtPath(const CHmString& folder)
{
    CHmExternalLibraries& registry = HM_GetOptions()->extLibraries;
    // The program's and the user's files are loaded by LoadAllLibraryFiles directly. Registered as
    // well, their pages would appear twice, and the user's pages a second time as read-only.
    for (const CHmString& name : HmListFolderFiles(folder, "*.vetl"))
        if (!name.IsEqualNoCase(kProgramFileName) && !name.IsEqualNoCase(kUserFileName))
            registry.RegisterLibrary(folder + name, false);
}

void CHmTextureLibrary::RegisterAdditionalLibraries()
{
    RegisterAdditionalLibsAtPath(HM_GetCoreState()->m_sDataFolder);
    RegisterAdditionalLibsAtPath(GetDownloadTextureFolder());
}

// ---- Updates of downloaded libraries -------------------------------------------

bool CHmTextureLibraryUpdater::IsSafeRelativePath(const CHmString& relative, const CHmString& folder)
{
    if (relative.IsEmpty() || folder.IsEmpty() || relative[0] == '/' || relative[0] == '\\' ||
        relative.Contains("://") || relative.Find('\0') >= 0)
        return false;
    const QString text = relative;
    if (QDir::isAbsolutePath(text) || text.contains(QLatin1Char(':')))
        return false;
    // Both kinds of slash separate parts, and only a whole part counts: "a/../b" is refused,
    // "a..b/c.png" is not.
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (part == QLatin1String(".."))
            return false;
    const QString base = QDir::cleanPath(QString(folder));
    const QString joined = QDir::cleanPath(base + QLatin1Char('/') + text);
    // The slash behind base matters: without it, "/x/SharedOld" would pass as lying in
    // "/x/Shared". A path that comes down to the folder itself, such as ".", is refused too.
    if (!joined.startsWith(base + QLatin1Char('/')))
        return false;
    // Where links already exist, the resolved place must still lie inside.
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    QFileInfo probe(joined);
    // canonicalFilePath is empty for something that does not exist, and a file still to be fetched
    // usually does not. The walk therefore goes up to the nearest existing folder, at most to
    // base, and resolves that one.
    while (!probe.exists() && probe.absoluteFilePath() != base && probe.absoluteFilePath().length() > base.length())
        probe = QFileInfo(probe.absolutePath());
    const QString canonical = probe.canonicalFilePath();
    if (!canonicalBase.isEmpty() && !canonical.isEmpty() && canonical != canonicalBase &&
        !canonical.startsWith(canonicalBase + QLatin1Char('/')))
        return false;
    return true;
}

bool CHmTextureLibraryUpdater::CheckDifferencesInLibFile(const CHmString& installedFile,
                                                          const CHmString& downloadedFile,
                                                          const CHmString& downloadAddress)
{
    m_sRemoteFolder = downloadAddress.ExtractFileFolder();
    m_sDownloadFolder = CHmTextureLibrary::GetDownloadTextureFolder();
    m_FilesToFetch.clear();
    const CHmString base = downloadedFile.ExtractFileFolder();

    CHmTextureLibrary downloaded;
    // Loaded without AttachSubPages, so m_Pages is a flat list and the loops below reach sub-pages
    // without descending.
    downloaded.LoadFromFile(downloadedFile, false);
    if (downloaded.m_Pages.empty())
        return false;
    CHmTextureLibrary installed;
    const bool haveInstalled = g_pAppHelper->FileExists(installedFile);
    if (haveInstalled)
        installed.LoadFromFile(installedFile, false);

    bool logosNeeded = !haveInstalled || installed.m_Pages.size() != downloaded.m_Pages.size();
    // Pages are compared by place, which the equal counts tested above make possible. Installed
    // revisions 1 and 2 against downloaded 1 and 3 ask for the logos; a lower revision does not.
    for (size_t i = 0; !logosNeeded && i < downloaded.m_Pages.size(); ++i)
        logosNeeded = downloaded.m_Pages[i].m_nRevision > installed.m_Pages[i].m_nRevision;

    // Only paths inside the download's folder are listed: a file that names
    // a place elsewhere must not make the program fetch into it.
    auto listed = [&](const CHmString& path) {
        const CHmString relative = CHmUtils::MakeRelativePath(path, base);
        // Tested against both folders: the path was read relative to the downloaded file, but it
        // is fetched into the download folder, where existing links may lead elsewhere.
        if (IsSafeRelativePath(relative, base) && IsSafeRelativePath(relative, m_sDownloadFolder))
            AddOnce(m_FilesToFetch, relative);
    };
    if (logosNeeded)
    {
        for (const CHmTextureLibPage& page : downloaded.m_Pages)
            if (!page.m_sLogo.IsEmpty())
                listed(page.m_sLogo);
    }
    else
        g_pAppHelper->FileDelete(downloadedFile);

    for (const CHmTextureLibPage& page : downloaded.m_Pages)
    {
        for (const CHmTextureLibItem& item : page.m_Items)
        {
            const CHmString& file = item.GetTextureFile();
            if (file.IsEmpty())
                continue;
            const CHmTextureLibItem* old = installed.FindTextureInLibrary(file);
            // A texture is listed if its file is missing, if the installed library does not know
            // it, or if its revision has risen. With equal revisions and the file in place nothing
            // is fetched.
            if (!g_pAppHelper->FileExists(file) || !old || old->m_nRevision < item.m_nRevision)
                listed(file);
        }
    }
    // True means the file could be compared; m_FilesToFetch may still be empty.
    return true;
}
