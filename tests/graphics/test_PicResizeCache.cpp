/*
 * Checks two caches around pictures. The first registers project pictures by path and, when a
 * smaller or power-of-two version is requested, writes it beside the original under a name
 * carrying its size, records it with the item and serves it again later. The second keeps a
 * reference to pictures drawn in the last paint and drops the rest. A picture must be registered
 * before a resized version can be requested, and the shared loader uses the resize cache only
 * while a source function for it is installed.
 */
#include "GraphicsTestHost.h"

#include "graphics/PicBuf.h"
#include "graphics/PicResizeCache.h"

#include <QFileInfo>

namespace {

// The loader takes a plain function without arguments, so the cache it should return has to be
// reachable through a global. It doesn't own the cache and is set for the duration of one load.
CHmPicureResizeCache* g_pTestCache = nullptr;
CHmPicureResizeCache* TestCacheSource()
{
    return g_pTestCache;
}

} // namespace

TEST(PicResizeCache, PowersOfTwoAndCopyNames)
{
    struct Case { int n, maximum, expected; };
    // The result is the power at or above n, limited by the maximum: 3 gives 4, 1025 would give
    // 2048 but is held at 1024, and 0 gives 1.
    const Case cases[] = {{1000, 1024, 1024}, {1025, 1024, 1024}, {3, 1024, 4}, {0, 8, 1}, {1, 8, 1}, {512, 1024, 512}};
    for (const Case& c : cases)
        EXPECT_EQ(CHmPicureResizeCache::GetClosestPowerOf2(c.n, c.maximum), c.expected) << c.n;
    EXPECT_TRUE(CHmPicureResizeCache::NumberIsPowerOf2(1));
    EXPECT_TRUE(CHmPicureResizeCache::NumberIsPowerOf2(256));
    EXPECT_FALSE(CHmPicureResizeCache::NumberIsPowerOf2(0));
    EXPECT_FALSE(CHmPicureResizeCache::NumberIsPowerOf2(768));

    EXPECT_EQ(CHmPicureResizeCache::MakeCopyName(CHmString("/d/photo.jpg"), 1024, 768),
              CHmString("/d/photo_r1024x768hMrsz.jpg"));

    struct NameCase { const char* path; bool copy; };
    // The mark counts in the file name alone, with or without an extension. A folder carrying it
    // does not turn its files into copies.
    const NameCase names[] = {{"/d/photo_r10x10hMrsz.png", true}, {"/d/hMrsz/x.png", false}, {"", false},
                              {"/d/photo.png", false}, {"photo_r1x1hMrsz", true}};
    for (const NameCase& c : names)
        EXPECT_EQ(CHmPicureResizeCache::IsResizeCacheFile(CHmString(c.path)), c.copy) << c.path;

    CHmPicureResizeCache cache;
    // Of these four calls just one adds an item: copies, empty paths and repeated paths are
    // ignored.
    cache.RegisterFile(CHmString("/d/photo_r10x10hMrsz.png"));
    cache.RegisterFile(CHmString(""));
    cache.RegisterFile(CHmString("/d/photo.png"));
    cache.RegisterFile(CHmString("/d/photo.png"));
    ASSERT_EQ(cache.Items().size(), 1u);
    // Registering doesn't read the picture, so its width stays 0 until a size is needed. The next
    // test sees it filled in.
    EXPECT_EQ(cache.FindResizeItem(CHmString("/d/photo.png"))->m_nWidth, 0);
    EXPECT_EQ(cache.FindResizeItem(CHmString("")), nullptr);
}

TEST_F(GraphicsFileTest, ResizeCacheMakesEachCopyOnceAndReusesIt)
{
    const CHmString photo = WritePicture("photo.png", 2048, 1536, qRgb(0, 128, 255));
    CHmPicureResizeCache cache;
    cache.RegisterFile(photo);

    // The limit applies to the longer side: 2048 x 1536 becomes 1024 x 768. The picture comes with
    // a reference for the caller, given back below.
    CHmPicBuf* small = cache.GetResizedPicture(photo, 1024);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->m_nWidth, 1024);
    EXPECT_EQ(small->m_nHeight, 768);
    small->Release();
    const CHmString copy = Path("photo_r1024x768hMrsz.png");
    ASSERT_TRUE(QFileInfo::exists(QString(copy)));
    // Points into the cache and is read again after further requests, so no other picture is
    // registered meanwhile.
    const auto* item = cache.FindResizeItem(photo);
    ASSERT_EQ(item->m_vecCopies.size(), 1u);
    EXPECT_EQ(item->m_nWidth, 2048);

    // Asking again serves the copy on disk without writing another one.
    CHmString file;
    ASSERT_TRUE(cache.GetResizedPictureOrFile(photo, 1024, false, nullptr, &file));
    EXPECT_EQ(file, copy);
    EXPECT_EQ(item->m_vecCopies.size(), 1u);

    // A 3D texture needs power-of-two sides: 768 is rounded up to 1024.
    const CHmString texture = cache.Get3dTextureFile(photo);
    EXPECT_EQ(texture, Path("photo_r1024x1024hMrsz.png"));
    EXPECT_EQ(QImage(QString(texture)).size(), QSize(1024, 1024));

    // Smaller sizes are made from the nearest copy, so the original may be gone.
    ASSERT_TRUE(QFile::remove(QString(photo)));
    ASSERT_TRUE(cache.GetResizedPictureOrFile(photo, 512, false, nullptr, &file));
    // The height follows the original's shape, 512 * 1536 / 2048 = 384, although a square 1024 x
    // 1024 copy exists by now.
    EXPECT_EQ(file, Path("photo_r512x384hMrsz.png"));
    const QImage made{QString(file)};
    EXPECT_EQ(made.size(), QSize(512, 384));
    // The source has red 0 and blue 255, so exchanged channels would show here as 0.
    EXPECT_EQ(qBlue(made.pixel(100, 100)), 255);

    EXPECT_FALSE(cache.GetResizedPictureOrFile(Path("unregistered.png"), 512, false, nullptr, &file));
    // A resize request for an unknown picture fails, whereas the texture request falls back to the
    // path it was given.
    EXPECT_EQ(cache.Get3dTextureFile(Path("unregistered.png")), Path("unregistered.png"));
}

TEST_F(GraphicsFileTest, SmallPicturesServeThemselvesUnlessATextureNeedsPowersOfTwo)
{
    CHmPicureResizeCache cache;
    const CHmString odd = WritePicture("odd.png", 300, 200, qRgb(1, 2, 3));
    const CHmString even = WritePicture("even.png", 512, 256, qRgb(1, 2, 3));
    cache.RegisterFile(odd);
    cache.RegisterFile(even);
    CHmString file;
    // Already below the limit, the picture is served as it is and not enlarged.
    ASSERT_TRUE(cache.GetResizedPictureOrFile(odd, 1024, false, nullptr, &file));
    EXPECT_EQ(file, odd);
    // Each side goes up by itself, 300 to 512 and 200 to 256, so a texture copy may change the
    // picture's proportions.
    EXPECT_EQ(cache.Get3dTextureFile(odd), Path("odd_r512x256hMrsz.png"));
    ASSERT_TRUE(cache.GetResizedPictureOrFile(even, 1024, false, nullptr, &file));
    EXPECT_EQ(file, even);
    EXPECT_EQ(cache.Get3dTextureFile(even), even);
    EXPECT_FALSE(QFileInfo::exists(QString(Path("even_r512x256hMrsz.png"))));
}

TEST_F(GraphicsFileTest, SharedLoadingUsesTheProjectsCopies)
{
    const CHmString photo = WritePicture("scan.png", 2000, 1000, qRgb(9, 9, 9));
    CHmPicureResizeCache cache;
    cache.RegisterFile(photo);
    g_pTestCache = &cache;
    HM_SetPicResizeCacheSource(&TestCacheSource);
    CHmPicBuf* p = CHmPicBuf::CreateFromFile(photo, CHmPicBuf::LoadQualitySmall);
    // Both globals are reset before the first check, because a failing ASSERT leaves the test at
    // once and would let later loads reach a cache that no longer exists.
    HM_SetPicResizeCacheSource(nullptr);
    g_pTestCache = nullptr;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nWidth, 512);
    EXPECT_EQ(p->m_nHeight, 256);
    // The file name proves that the reduction went through the resize cache.
    EXPECT_TRUE(QFileInfo::exists(QString(Path("scan_r512x256hMrsz.png"))));
    // The copy is a file of its own on disk but never a registered picture.
    cache.RegisterFile(Path("scan_r512x256hMrsz.png"));
    EXPECT_EQ(cache.Items().size(), 1u);
    p->Release();
}

TEST(PicResizeCache, LoadCacheKeepsPicturesDrawnInTheLastPaint)
{
    // Buffers without pixels will do, since just their reference counts are watched.
    CHmPicBuf* a = CHmPicBuf::CreateNew();
    CHmPicBuf* b = CHmPicBuf::CreateNew();
    CHmPictureLoadCache::ResetDrawnFlags();
    CHmPictureLoadCache::PictureWasDrawn(a);
    CHmPictureLoadCache::PictureWasDrawn(b);
    CHmPictureLoadCache::PictureWasDrawn(a);
    // One reference from creation and one from the cache. Drawing the same picture twice must not
    // add a second one.
    EXPECT_EQ(a->m_nRefCount, 2);
    CHmPictureLoadCache::RemovePicturesNotDrawn();
    // A paint runs in this order: reset the flags, report what is drawn, remove the rest. Here b
    // alone is reported, so a falls back to its creator's reference.
    CHmPictureLoadCache::ResetDrawnFlags();
    CHmPictureLoadCache::PictureWasDrawn(b);
    CHmPictureLoadCache::RemovePicturesNotDrawn();
    EXPECT_EQ(a->m_nRefCount, 1);
    EXPECT_EQ(b->m_nRefCount, 2);
    // A round with nothing drawn empties the cache of b as well, so neither picture stays in it
    // after the test.
    CHmPictureLoadCache::ResetDrawnFlags();
    CHmPictureLoadCache::RemovePicturesNotDrawn();
    EXPECT_EQ(b->m_nRefCount, 1);
    a->Release();
    b->Release();
}
