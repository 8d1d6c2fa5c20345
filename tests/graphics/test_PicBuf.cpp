/*
 * Checks the picture buffer from allocation to saving: row padding, channel order per format,
 * rotation, filtered shrinking, cached copies and loading by file name. Most tests build a picture
 * through NewPic, write its bytes directly or by a fill, run one operation and read single pixels
 * back through Px. Buffers are reference counted and pictures loaded by name live in a repository
 * shared by the whole process, so the loading tests compare its size with a count taken at their
 * start. Pictures needed for a whole test mostly sit in a PicPtr, which gives back one reference
 * at the end.
 */
#include "GraphicsTestHost.h"

#include "graphics/PicBuf.h"

#include <QFile>
#include <QDateTime>

#include <memory>

namespace {

// Ends ownership by giving back one reference instead of deleting, because the same buffer can
// have other holders, as the sharing test below shows.
struct PicDeleter
{
    void operator()(CHmPicBuf* p) const
    {
        if (p)
            p->Release();
    }
};
using PicPtr = std::unique_ptr<CHmPicBuf, PicDeleter>;

// A failed allocation is recorded but the buffer is still returned, since a function with a return
// value can't use the ASSERT macros. Callers go on and may then meet null pixels.
PicPtr NewPic(CHmPicBuf::EHmFormat format, int w, int h)
{
    PicPtr p(CHmPicBuf::CreateNew());
    EXPECT_TRUE(p->LocalAlloc(format, w, h));
    return p;
}

// Rows are stepped by the stored row length, not by width times components, because of the
// padding: in an RGB24 picture 5 wide, pixel (1, 1) starts at 16 + 3 = 19. There is no bounds
// check, so x and y must lie inside the picture.
const unsigned char* Px(CHmPicBuf* p, int x, int y)
{
    return p->m_pPixels + (std::size_t)y * p->m_nRowLength + (std::size_t)x * p->Comps();
}

} // namespace

TEST(PicBuf, LocalAllocPadsRowsToFourBytesAndRefusesEmptySizes)
{
    // The row is the expected length in bytes, also for refused sizes. Five RGB24 pixels take 15
    // bytes and are padded to 16, three take 9 and become 12. A zero height is refused after the
    // row was worked out, so 12 remains, while a zero width leaves 0.
    struct Case { CHmPicBuf::EHmFormat format; int w, h; bool ok; int row; };
    const Case cases[] = {
        {CHmPicBuf::FormatRGB24, 5, 2, true, 16},
        {CHmPicBuf::FormatRGBA, 5, 2, true, 20},
        {CHmPicBuf::FormatRGB24, 3, 1, true, 12},
        {CHmPicBuf::FormatRGB24, 0, 2, false, 0},
        {CHmPicBuf::FormatRGB24, 4, 0, false, 12},
        // A width whose row length does not fit an int must not wrap around.
        {CHmPicBuf::FormatRGBA, 0x40000000, 1, false, 0},
    };
    for (const Case& c : cases)
    {
        PicPtr p(CHmPicBuf::CreateNew());
        EXPECT_EQ(p->LocalAlloc(c.format, c.w, c.h), c.ok) << c.w << "x" << c.h;
        EXPECT_EQ(p->m_nRowLength, c.row) << c.w << "x" << c.h;
        EXPECT_EQ(p->m_pPixels != nullptr, c.ok);
    }
}

TEST(PicBuf, TriangleAndBestFitFollowTheirFormulas)
{
    // One half where both arguments are equal, zero at 0 and at twice the second argument.
    EXPECT_DOUBLE_EQ(hm_triangle(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(hm_triangle(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(hm_triangle(2, 1), 0.0);
    EXPECT_DOUBLE_EQ(hm_triangle(2.5, 2.5), 0.5);

    int w = 0, h = 0;
    // The tighter side decides the scale: 1000 * 1024 / 3000 = 341.3 gives 341. In the second call
    // 200 * 1024 / 300 = 682.7 gives 683, so the result is rounded, not cut off.
    CHmPicBuf::CalcBestFitSize(w, h, 3000, 1000, 1024, 1024);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 341);
    CHmPicBuf::CalcBestFitSize(w, h, 300, 200, 1024, 1024); // may enlarge
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 683);

    PicPtr p = NewPic(CHmPicBuf::FormatRGB24, 100, 50);
    HmRECT out{};
    // A picture smaller than the box keeps its size and is centred: (300 - 100) / 2 = 100 and (300
    // - 50) / 2 = 125.
    p->CalcBestFitRect(out, HmRECT{0, 0, 300, 300}, 34);
    EXPECT_EQ(out.left, 100);
    EXPECT_EQ(out.top, 125);
    EXPECT_EQ(out.right, 200);
    EXPECT_EQ(out.bottom, 175);
    // Too wide for this box, the picture is halved to 50 x 25, and the odd remainder is cut when
    // centring: 25 / 2 gives a top of 12.
    p->CalcBestFitRect(out, HmRECT{0, 0, 50, 50}, 34);
    EXPECT_EQ(out.right - out.left, 50);
    EXPECT_EQ(out.bottom - out.top, 25);
    EXPECT_EQ(out.top, 12);
}

TEST_F(GraphicsFileTest, FillAndCopyBetweenFormatsKeepTheColourWord)
{
    PicPtr rgb = NewPic(CHmPicBuf::FormatRGB24, 2, 1);
    rgb->FillRectWithColor(0, 0, 2, 1, 0x00332211, 255); // red 0x11, green 0x22, blue 0x33
    EXPECT_EQ(Px(rgb.get(), 1, 0)[0], 0x11);
    EXPECT_EQ(Px(rgb.get(), 1, 0)[2], 0x33);

    PicPtr wide = NewPic(CHmPicBuf::FormatRGB32, 2, 1);
    // RGB24 holds red first and RGB32 blue first, so this copy must swap the channels and also
    // fill the fourth byte, which the source doesn't have.
    wide->CopyRectFromPic(0, 0, rgb.get(), 0, 0, 2, 1);
    const unsigned char* t = Px(wide.get(), 0, 0);
    EXPECT_EQ(t[0], 0x33); // blue first
    EXPECT_EQ(t[1], 0x22);
    EXPECT_EQ(t[2], 0x11);
    EXPECT_EQ(t[3], 0xFF);

    PicPtr same = NewPic(CHmPicBuf::FormatRGB24, 2, 1);
    // With equal formats no swap may happen, so red stays in the first byte.
    same->CopyRectFromPic(0, 0, rgb.get(), 0, 0, 2, 1);
    EXPECT_EQ(Px(same.get(), 0, 0)[0], 0x11);
}

TEST(PicBuf, RotateTurnsSquarePicturesAndIgnoresOtherAngles)
{
    // 2 x 2 picture with one distinct byte per pixel: a b / c d.
    auto make = [] {
        PicPtr p = NewPic(CHmPicBuf::FormatRGBA, 2, 2);
        const unsigned char v[4] = {'a', 'b', 'c', 'd'};
        // i / 2 is the row and i % 2 the column. All four bytes of a pixel get the same letter, so
        // reading its first byte is enough to tell which pixel it was.
        for (int i = 0; i < 4; ++i)
            std::memset(p->m_pPixels + (i / 2) * p->m_nRowLength + (i % 2) * 4, v[i], 4);
        return p;
    };
    auto layout = [](CHmPicBuf* p) {
        // Read left to right, then top to bottom: "cadb" means c a above d b, which is a b / c d
        // turned right once.
        return std::string{(char)Px(p, 0, 0)[0], (char)Px(p, 1, 0)[0], (char)Px(p, 0, 1)[0], (char)Px(p, 1, 1)[0]};
    };
    struct Case { int degrees; const char* expected; };
    const Case cases[] = {{45, "abcd"}, {90, "cadb"}, {-270, "cadb"}, {180, "dcba"}, {270, "bdac"}, {-90, "bdac"}};
    for (const Case& c : cases)
    {
        // The turn works in place, so each case needs a fresh picture.
        PicPtr p = make();
        p->RotateRight(c.degrees);
        EXPECT_EQ(layout(p.get()), c.expected) << c.degrees;
    }
}

TEST(PicBuf, FilteredShrinkKeepsUniformColourAndAveragesStripes)
{
    PicPtr src = NewPic(CHmPicBuf::FormatRGB24, 100, 100);
    // Even columns hold 100 and odd ones 200. One target pixel spans ten source columns, five of
    // each, hence the expected mean of 150.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            std::memset(src->m_pPixels + y * src->m_nRowLength + x * 3, x % 2 ? 200 : 100, 3);
    PicPtr dst = NewPic(CHmPicBuf::FormatRGB24, 10, 10);
    dst->StretchLinearFromPic(src.get(), 0, 0, 100, 100);
    for (int y = 0; y < 10; ++y)
        for (int x = 1; x < 9; ++x)
            EXPECT_NEAR(Px(dst.get(), x, y)[0], 150, 3) << x << "," << y;

    // On a uniform picture the edges can be checked too, and exactly: weights adding up to less or
    // more than one would move the result away from 77.
    std::memset(src->m_pPixels, 77, (std::size_t)src->m_nRowLength * 100);
    dst->StretchLinearFromPic(src.get(), 0, 0, 100, 100);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(Px(dst.get(), x, y)[1], 77) << "weights must add up to one at " << x << "," << y;
}

TEST_F(GraphicsFileTest, CacheForSizeKeepsOneResampledCopy)
{
    PicPtr big = NewPic(CHmPicBuf::FormatRGB24, 1000, 800);
    // A size that is not smaller needs no copy, so the picture itself comes back.
    EXPECT_EQ(big->CacheForSize(2000, 1500, true, true), big.get());
    EXPECT_EQ(big->CacheForSize(1000, 800, true, true), big.get());

    PicPtr rgba = NewPic(CHmPicBuf::FormatRGBA, 1000, 800);
    rgba->FillRectWithColor(0, 0, 1000, 800, 0x0000FF, 128);
    CHmPicBuf* cache = rgba->CacheForSize(500, 400, true, true);
    ASSERT_NE(cache, rgba.get());
    EXPECT_EQ(cache->m_nFormat, CHmPicBuf::FormatARGB32Premul);
    EXPECT_EQ(Px(cache, 10, 10)[2], (255 * 128 + 127) / 255); // red moved to the third byte, premultiplied
    EXPECT_EQ(Px(cache, 10, 10)[3], 128);
    EXPECT_EQ(rgba->CacheForSize(500, 400, true, true), cache);

    PicPtr rgb = NewPic(CHmPicBuf::FormatRGB24, 100, 100);
    CHmPicBuf* wide = rgb->CacheForSize(50, 50, true, true);
    EXPECT_EQ(wide->m_nFormat, CHmPicBuf::FormatRGB32);
    // Handing out the copy adds no reference for the caller, who therefore must not release it.
    EXPECT_EQ(wide->m_nRefCount, 1);
}

TEST_F(GraphicsFileTest, PicturesLoadedByOneNameAreSharedUntilTheLastRelease)
{
    const CHmString path = WritePicture("shared.png", 8, 6, qRgb(255, 0, 0));
    const int before = CHmPicBuf::RepositorySize();

    CHmPicBuf* a = CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityNormal);
    ASSERT_NE(a, nullptr);
    CHmPicBuf* b = CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityNormal);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->m_nRefCount, 2);
    // The load quality is part of the identity: even at 8 x 6, where nothing needs reducing,
    // another quality gives another object.
    CHmPicBuf* other = CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualitySmall);
    EXPECT_NE(other, a);
    EXPECT_EQ(CHmPicBuf::RepositorySize(), before + 2);
    // This was the only reference, so the entry leaves the repository. The next release merely
    // lowers the count of the shared picture from 2 to 1.
    other->Release();
    b->Release();
    EXPECT_EQ(CHmPicBuf::RepositorySize(), before + 1);

    // A changed file replaces the pixels of the shared object for every holder.
    QImage changed(4, 4, QImage::Format_RGB888);
    changed.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(changed.save(QString(path)));
    QFile file{QString(path)};
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The time is pushed well ahead because both saves can fall within the same tick of the file
    // clock, and the change would then go unnoticed.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(100), QFileDevice::FileModificationTime));
    file.close();
    CHmPicBuf* c = CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityNormal);
    EXPECT_EQ(c, a);
    EXPECT_EQ(a->m_nWidth, 4);
    EXPECT_EQ(Px(a, 0, 0)[2], 255); // blue
    c->Release();
    a->Release();
    EXPECT_EQ(CHmPicBuf::RepositorySize(), before);
}

TEST_F(GraphicsFileTest, LargePicturesAreReducedToTheLoadQuality)
{
    const CHmString path = WritePicture("wide.png", 3000, 1000, qRgb(10, 20, 30));
    PicPtr normal(CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityNormal));
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->m_nWidth, 1024);
    EXPECT_EQ(normal->m_nHeight, 341);
    // Green is the middle byte in either channel order, so this doesn't depend on the format
    // chosen.
    EXPECT_EQ(Px(normal.get(), 500, 200)[1], 20);
    PicPtr large(CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityLarge));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->m_nWidth, 3000);
    EXPECT_EQ(large->m_nHeight, 1000);
}

TEST_F(GraphicsFileTest, LoadedFormatsFollowTheAlphaChannel)
{
    // Rows again show the padding: 3 * 4 = 12 with alpha, 3 * 3 = 9 padded to 12 for the photo,
    // and grey widened to three bytes, 5 * 3 = 15 padded to 16.
    struct Case { const char* name; QImage::Format qt; int w; CHmPicBuf::EHmFormat format; int row; };
    const Case cases[] = {
        {"alpha.png", QImage::Format_ARGB32, 3, CHmPicBuf::FormatRGBA, 12},
        {"photo.jpg", QImage::Format_RGB32, 3, CHmPicBuf::FormatRGB24, 12},
        {"grey.png", QImage::Format_Grayscale8, 5, CHmPicBuf::FormatRGB24, 16},
    };
    for (const Case& c : cases)
    {
        WritePicture(c.name, c.w, 2, qRgba(200, 100, 50, 128), c.qt);
        PicPtr p(CHmPicBuf::CreateNew());
        ASSERT_TRUE(p->LoadFromFile(Path(c.name))) << c.name;
        EXPECT_EQ(p->m_nFormat, c.format) << c.name;
        EXPECT_EQ(p->m_nRowLength, c.row) << c.name;
        EXPECT_FALSE(p->LoadFromFile(Path(c.name))) << "a picture with pixels is not loaded again";
    }
}

TEST_F(GraphicsFileTest, BrokenFilesFailCleanly)
{
    const char* broken[] = {"pic-truncated.png", "pic-not-an-image.png", "pic-huge-dimensions.png", "pic-missing.png"};
    const int before = CHmPicBuf::RepositorySize();
    for (const char* name : broken)
    {
        PicPtr p(CHmPicBuf::CreateNew());
        EXPECT_FALSE(p->LoadFromFile(Data(name))) << name;
        EXPECT_EQ(p->m_pPixels, nullptr) << name;
        EXPECT_EQ(CHmPicBuf::CreateFromFile(Data(name), CHmPicBuf::LoadQualityFull), nullptr) << name;
    }
    // Failed loads must leave no entry behind.
    EXPECT_EQ(CHmPicBuf::RepositorySize(), before);
    int w = 0, h = 0;
    EXPECT_FALSE(CHmPicBuf::GetPictureDimensions(Data("pic-not-an-image.png"), w, h));
    EXPECT_FALSE(CHmPicBuf::GetPictureDimensions(CHmString(""), w, h));
    // The header alone is read for the size; nothing is decoded.
    ASSERT_TRUE(CHmPicBuf::GetPictureDimensions(Data("pic-huge-dimensions.png"), w, h));
    EXPECT_EQ(w, 100000);
    EXPECT_EQ(h, 100000);
}

TEST_F(GraphicsFileTest, SavingFollowsTheExtension)
{
    PicPtr p = NewPic(CHmPicBuf::FormatARGB32Premul, 4, 4);
    // Opaque white is valid premultiplied data, since no colour byte exceeds its alpha.
    std::memset(p->m_pPixels, 0xFF, (std::size_t)p->m_nRowLength * 4);
    EXPECT_TRUE(p->SaveToFile(Path("out.bmp")));
    EXPECT_TRUE(QImage(QString(Path("out.bmp"))).size() == QSize(4, 4));
    EXPECT_FALSE(p->SaveToFile(Path("noextension")));
    p->m_nFormat = (CHmPicBuf::EHmFormat)7;
    EXPECT_FALSE(p->SaveToFile(Path("bad.png")));
    // Put back so that the final release sees a valid format.
    p->m_nFormat = CHmPicBuf::FormatARGB32Premul;
}
