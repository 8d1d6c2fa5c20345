/*
 * Keeps a list of registered picture files with their sizes and reduced copies, and produces a
 * copy of a wanted size when none exists yet. The list is read from ini lines, filled by
 * registration, and written back with just the items marked as used. A size request looks up the
 * item, works out the target size, then serves a file as it is or resamples the nearest larger one
 * and records the result. Separately, a process-wide list holds references to recently drawn
 * pictures, and a per-thread flag decides whether the shared drawing lock is really taken.
 */
#include "graphics/PicResizeCache.h"

#include "foundation/Utils.h"
#include "graphics/PicBuf.h"

#include <algorithm>
#include <vector>

// The numbers in the keys are ignored. A DownItem line belongs to the Item line read last,
// remembered in m_sCurrentPath, so the order of lines matters. Other keys, and a DownItem while
// the list is empty, return false.
bool CHmPicureResizeCache::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    const std::vector<CHmString> tokens = value.Split('|');
    // A missing field yields an empty string instead of an index past the end.
    auto token = [&](std::size_t i) { return i < tokens.size() ? tokens[i] : CHmString(); };
    if (key.StartsWith(CHmString("Item")))
    {
        m_sCurrentPath.Clear();
        m_sCurrentPath = reader ? reader->MakeAbsolutePath(token(0)) : token(0);
        CHmResizingItem* item = FindResizeItem(m_sCurrentPath);
        // A path already listed gets its size refreshed, not a second entry. An empty path adds
        // nothing, and its DownItem lines are then dropped.
        if (!item && !m_sCurrentPath.IsEmpty())
        {
            m_vecItems.push_back(CHmResizingItem());
            // The pointer is taken after push_back, which may move the elements.
            item = &m_vecItems.back();
            item->m_sPath = m_sCurrentPath;
        }
        if (item)
        {
            item->m_nWidth = CHmIniFileReader::ToInt(token(1), 0);
            item->m_nHeight = CHmIniFileReader::ToInt(token(2), 0);
        }
        return true;
    }
    if (key.StartsWith(CHmString("DownItem")) && !m_vecItems.empty())
    {
        CHmResizingItem* item = FindResizeItem(m_sCurrentPath);
        if (!item)
            return true;
        CHmDownsampledItem copy;
        copy.m_sPath = reader ? reader->MakeAbsolutePath(token(0)) : token(0);
        if (copy.m_sPath.IsEmpty())
            return true;
        copy.m_nWidth = CHmIniFileReader::ToInt(token(1), 0);
        copy.m_nHeight = CHmIniFileReader::ToInt(token(2), 0);
        item->m_vecCopies.push_back(copy);
        return true;
    }
    return false;
}

void CHmPicureResizeCache::Reset()
{
    m_vecItems.clear();
    m_sCurrentPath.Clear();
}

void CHmPicureResizeCache::RegisterFile(const CHmString& path)
{
    // Generated copies are refused so that they never become items with copies of their own. The
    // size stays 0 until a request or SaveToFile needs it.
    if (path.IsEmpty() || IsResizeCacheFile(path) || FindResizeItem(path))
        return;
    CHmResizingItem item;
    item.m_sPath = path;
    m_vecItems.push_back(item);
}

CHmPicureResizeCache::CHmResizingItem* CHmPicureResizeCache::FindResizeItem(const CHmString& path)
{
    if (path.IsEmpty())
        return nullptr;
    // The result points into m_vecItems, so it holds only until an item is added or the list is
    // cleared.
    for (auto& item : m_vecItems)
        if (item.m_sPath == path)
            return &item;
    return nullptr;
}

bool CHmPicureResizeCache::IsResizeCacheFile(const CHmString& path)
{
    if (path.IsEmpty())
        return false;
    // Goes by the marker that MakeCopyName puts into the title; the file itself is not opened.
    return path.ExtractFileTitle().Find("hMrsz", 0) >= 0;
}

void CHmPicureResizeCache::MarkAllItemsAsUnused()
{
    // First step before saving: clear all marks, mark the files still in use, then call
    // SaveToFile, which skips the rest. Items start unmarked, also those read from the ini file.
    for (auto& item : m_vecItems)
        item.m_bUsed = false;
}

void CHmPicureResizeCache::MarkFileAsUsed(const CHmString& path)
{
    if (CHmResizingItem* item = FindResizeItem(path))
        item->m_bUsed = true;
}

void CHmPicureResizeCache::SaveToFile(CHmIniWriter* writer, const CHmString& section)
{
    if (!writer || m_vecItems.empty())
        return;
    writer->StartSection(section);
    // In the order of their names, not of their registration, which depends
    // on what this run happened to load first.
    std::vector<CHmResizingItem*> items;
    // Pointers are sorted, so m_vecItems keeps its own order.
    for (auto& item : m_vecItems)
        items.push_back(&item);
    std::stable_sort(items.begin(), items.end(),
                     [](const CHmResizingItem* a, const CHmResizingItem* b) { return a->m_sPath.str() < b->m_sPath.str(); });
    int n = 0;
    for (CHmResizingItem* entry : items)
    {
        CHmResizingItem& item = *entry;
        // A picture not drawn yet in this run has no size; reading it from
        // the file keeps the list the same whatever was shown before saving.
        if (item.m_bUsed && (item.m_nWidth <= 0 || item.m_nHeight <= 0))
        {
            int w = 0, h = 0;
            if (CHmPicBuf::GetPictureDimensions(item.m_sPath, w, h) && w > 0 && h > 0)
            {
                item.m_nWidth = w;
                item.m_nHeight = h;
            }
        }
        if (!item.m_bUsed || item.m_nWidth <= 0 || item.m_nHeight <= 0)
            continue;
        // Counted after the skip, so the keys have no gaps: with the second of three items
        // skipped, the other two become Item1 and Item2.
        ++n;
        CHmString key;
        key.sprintf("Item%d", n);
        CHmString value = writer->MakeRelativePath(item.m_sPath);
        CHmString size;
        size.sprintf("|%i|%i", item.m_nWidth, item.m_nHeight);
        writer->WriteString(key.c_str(), value + size);
        int j = 0;
        // Copies follow their item directly because OnReadIniValue attaches them to the latest
        // Item line.
        for (auto& copy : item.m_vecCopies)
        {
            ++j;
            key.sprintf("DownItem%d.%d", n, j);
            CHmString copyValue = writer->MakeRelativePath(copy.m_sPath);
            size.sprintf("|%i|%i", copy.m_nWidth, copy.m_nHeight);
            writer->WriteString(key.c_str(), copyValue + size);
        }
    }
}

CHmString CHmPicureResizeCache::MakeCopyName(const CHmString& path, int width, int height)
{
    CHmString middle;
    // For photo.jpg at 1024 by 768 this gives photo_r1024x768hMrsz.jpg.
    middle.sprintf("_r%dx%dhMrsz", width, height);
    return path.ExtractFileFolder() + path.ExtractFileTitleWithoutExt() + middle + path.ExtractFileExt();
}

// Either output may be null. A picture handed out carries one reference that the caller must
// release, and this can happen even with a false result, when the copy was made but could not be
// saved. Unregistered paths return false.
bool CHmPicureResizeCache::GetResizedPictureOrFile(const CHmString& path, int maximum, bool powerOf2,
                                                   CHmPicBuf** pictureOut, CHmString* fileOut)
{
    CHmResizingItem* item = FindResizeItem(path);
    if (!item)
        return false;
    if (item->m_nWidth <= 0 || item->m_nHeight <= 0)
    {
        int w = 0, h = 0;
        if (!CHmPicBuf::GetPictureDimensions(path, w, h) || w <= 0 || h <= 0)
            return false;
        item->m_nWidth = w;
        item->m_nHeight = h;
    }
    const int fullW = item->m_nWidth, fullH = item->m_nHeight;
    int W = 0, H = 0;
    CHmPicBuf::CalcBestFitSize(W, H, fullW, fullH, maximum, maximum);

    auto serveFile = [&](const CHmString& file) {
        if (pictureOut)
            *pictureOut = LoadPictureSafe(file);
        if (fileOut)
            *fileOut = file;
        return true;
    };

    // A fit wider than the picture is an enlargement, which is not wanted: 800 by 600 with a
    // maximum of 1024 is served from the original file. Only the power-of-two case goes on.
    if (fullW < W)
    {
        W = fullW;
        H = fullH;
        if (!powerOf2)
            return serveFile(path);
    }
    if (powerOf2)
    {
        // The sides are rounded separately, so the proportions may change: 800 by 600 becomes 1024
        // by 1024.
        W = GetClosestPowerOf2(W, maximum);
        H = GetClosestPowerOf2(H, maximum);
    }
    if (W == fullW && H == fullH)
        return serveFile(path);

    const CHmDownsampledItem* chosen = nullptr;
    // Looks for the smallest copy covering the target on both sides. For 512 by 384, a 1024 by 768
    // copy is preferred to one of 2048 by 1536, so less has to be read and nothing is enlarged.
    for (const auto& copy : item->m_vecCopies)
    {
        if (copy.m_nWidth < W || copy.m_nHeight < H)
            continue;
        if (!chosen || copy.m_nWidth < chosen->m_nWidth ||
            (copy.m_nWidth == chosen->m_nWidth && copy.m_nHeight < chosen->m_nHeight))
            chosen = &copy;
    }
    if (chosen && chosen->m_nWidth == W && chosen->m_nHeight == H)
        return serveFile(chosen->m_sPath);
    const CHmString sourcePath = chosen ? chosen->m_sPath : path;

    CHmPicBuf* source = LoadPictureSafe(sourcePath);
    if (!source)
        return false;
    CHmPicBuf* resized = CHmPicBuf::CreateNew();
    if (!resized->LocalAlloc(source->m_nFormat, W, H))
    {
        resized->Release();
        source->Release();
        return false;
    }
    resized->StretchLinearFromPic(source, 0, 0, source->m_nWidth, source->m_nHeight);
    source->Release();

    // The name comes from the original path even when a copy was the source, so markers do not
    // pile up in it.
    const CHmString file = CHmUtils::GetUniqueFileName(MakeCopyName(path, W, H));
    // A failed save matters only to a caller who asked for the file name; one who wants just the
    // picture still gets it.
    bool result = true;
    if (resized->SaveToFile(file))
    {
        // The item pointer is still valid: nothing above changed the item list.
        item->m_vecCopies.push_back({file, W, H});
        if (fileOut)
            *fileOut = file;
    }
    else
        result = fileOut == nullptr;
    // The reference from CreateNew passes to the caller, or is given up here.
    if (pictureOut)
        *pictureOut = resized;
    else
        resized->Release();
    return result;
}

CHmPicBuf* CHmPicureResizeCache::GetResizedPicture(const CHmString& path, int maximum)
{
    CHmPicBuf* picture = nullptr;
    if (!GetResizedPictureOrFile(path, maximum, false, &picture, nullptr))
    {
        // A false result may still have delivered a picture, which would leak without this.
        if (picture)
            picture->Release();
        return nullptr;
    }
    return picture;
}

CHmString CHmPicureResizeCache::Get3dTextureFile(const CHmString& path)
{
    CHmString file;
    if (GetResizedPictureOrFile(path, 1024, true, nullptr, &file))
        return file;
    // Without a usable copy the caller gets its own path back.
    return path;
}

int CHmPicureResizeCache::GetClosestPowerOf2(int n, int maximum)
{
    // Rounds up, not to the nearest: 600 gives 1024 and 512 stays 512. The bound on p keeps the
    // shift from overflowing. A maximum that is no power of two is returned as it is when it caps
    // the result.
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p > maximum ? maximum : p;
}

bool CHmPicureResizeCache::NumberIsPowerOf2(int n)
{
    // Clearing the lowest set bit leaves 0 only for a power of two: 16 & 15 is 0, 12 & 11 is 8.
    return n >= 1 && (n & (n - 1)) == 0;
}

CHmPicBuf* CHmPicureResizeCache::LoadPictureSafe(const CHmString& path)
{
    CHmPicBuf* picture = CHmPicBuf::CreateNew();
    if (!picture->LoadFromFile(path))
    {
        picture->Release();
        return nullptr;
    }
    return picture;
}

namespace {

struct SHmLoadCacheEntry
{
    // Each entry owns one reference, taken in PictureWasDrawn and returned in
    // RemovePicturesNotDrawn.
    CHmPicBuf* picture;
    bool drawn;
};

// Never destroyed: at exit the list is dropped without releasing the pictures.
std::vector<SHmLoadCacheEntry>& LoadCache()
{
    static auto* list = new std::vector<SHmLoadCacheEntry>();
    return *list;
}

} // namespace

namespace
{
// Per thread, so each band's thread has to set it for itself.
thread_local bool t_bDrawingBand = false;
std::recursive_mutex g_SharedDrawState;
} // namespace

void HM_SetDrawingBand(bool on)
{
    t_bDrawingBand = on;
}

bool HM_IsDrawingBand()
{
    return t_bDrawingBand;
}

std::unique_lock<std::recursive_mutex> HM_LockSharedDrawState()
{
    // Other threads get an empty lock object that holds no mutex. The caller must keep the
    // returned object in a variable, as the lock ends with it.
    return t_bDrawingBand ? std::unique_lock<std::recursive_mutex>(g_SharedDrawState)
                          : std::unique_lock<std::recursive_mutex>();
}

void CHmPictureLoadCache::ResetDrawnFlags()
{
    // Begins a paint cycle: clear the flags, report each picture as it is drawn, then remove those
    // not reported.
    for (auto& e : LoadCache())
        e.drawn = false;
}

void CHmPictureLoadCache::PictureWasDrawn(CHmPicBuf* picture)
{
    if (!picture)
        return;
    // A picture already listed only gets its flag set; a second AddRef would never be matched by a
    // Release.
    for (auto& e : LoadCache())
        if (e.picture == picture)
        {
            e.drawn = true;
            return;
        }
    picture->AddRef();
    LoadCache().push_back({picture, true});
}

void CHmPictureLoadCache::RemovePicturesNotDrawn()
{
    auto& list = LoadCache();
    std::vector<SHmLoadCacheEntry> kept;
    std::vector<CHmPicBuf*> dropped;
    for (auto& e : list)
        (e.drawn ? (void)kept.push_back(e) : (void)dropped.push_back(e.picture));
    // The new list is in place before the releases, so it never holds a picture that Release may
    // just have deleted.
    list.swap(kept);
    for (CHmPicBuf* p : dropped)
        p->Release();
}

int CHmPictureLoadCache::Count()
{
    return (int)LoadCache().size();
}
