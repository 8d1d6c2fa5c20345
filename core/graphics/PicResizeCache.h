#pragma once

// The project's list of its picture files with their sizes and the smaller
// copies made of them, so that large photos are resampled once and the copies
// are found again in the next run (they are written next to the picture as
// <title>_r<width>x<height>hMrsz<extension> and stay on disk).

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

#include <mutex>
#include <vector>

class CHmPicBuf;

class CHmPicureResizeCache : public IHmReadIniClient
{
public:
    class CHmDownsampledItem
    {
    public:
        CHmString m_sPath;
        int m_nWidth = 0;
        int m_nHeight = 0;
    };

    class CHmResizingItem
    {
    public:
        CHmString m_sPath;
        int m_nWidth = 0;
        int m_nHeight = 0;
        bool m_bUsed = false;
        std::vector<CHmDownsampledItem> m_vecCopies;
    };

    CHmPicureResizeCache() = default;
    ~CHmPicureResizeCache() override = default;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    void Reset();
    void RegisterFile(const CHmString& path);
    CHmResizingItem* FindResizeItem(const CHmString& path);
    static bool IsResizeCacheFile(const CHmString& path);
    void MarkAllItemsAsUnused();
    void MarkFileAsUsed(const CHmString& path);
    void SaveToFile(CHmIniWriter* writer, const CHmString& section);

    bool GetResizedPictureOrFile(const CHmString& path, int maximum, bool powerOf2, CHmPicBuf** pictureOut,
                                 CHmString* fileOut);
    CHmPicBuf* GetResizedPicture(const CHmString& path, int maximum);
    CHmString Get3dTextureFile(const CHmString& path);

    static int GetClosestPowerOf2(int n, int maximum);
    static bool NumberIsPowerOf2(int n);
    static CHmPicBuf* LoadPictureSafe(const CHmString& path);
    // Name of a copy of the picture at this size (not yet made unique).
    static CHmString MakeCopyName(const CHmString& path, int width, int height);

    const std::vector<CHmResizingItem>& Items() const { return m_vecItems; }

private:
    std::vector<CHmResizingItem> m_vecItems;
    CHmString m_sCurrentPath;
};

// Keeps the pictures drawn in the last plan paint alive until the next one.
class CHmPictureLoadCache
{
public:
    static void ResetDrawnFlags();
    static void PictureWasDrawn(CHmPicBuf* picture);
    static void RemovePicturesNotDrawn();
    static int Count();
};

// While the plan is drawn in bands on several threads at once, what the
// bands share (pictures loaded and scaled, tile caches, library symbols) is
// reached by one band at a time: the lock holds that state on a band's
// thread and nothing elsewhere. It may be taken again by its holder.
void HM_SetDrawingBand(bool on);
bool HM_IsDrawingBand();
std::unique_lock<std::recursive_mutex> HM_LockSharedDrawState();
