/*
 * Builds the tile pictures of surface appearances and checks their size, pixels, alpha channel and
 * cache files. A test fills a CHmAppearance, passes it through Build to the tile generator and
 * reads the result from a Held, which gives the reference back at the end of its scope. Building
 * also writes to the appearance: it stores the tile's file name and replaces a zero tile height.
 * The tile cache, the autosave path and the project's unit are shared state, so the fixture sets
 * them up and cleans up around each test. An appearance copied after a build carries the old file
 * name, which ClearTileCacheImage removes before the copy is changed.
 */
#include "GraphicsTestHost.h"

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Utils.h"
#include "graphics/AppearanceTiles.h"
#include "graphics/PicBuf.h"

#include <QFile>

#include <memory>

namespace {

// The colour word (0x00BBGGRR) of a pixel; pictures built under the desktop
// byte order hold red first.
unsigned Px(const CHmPicBuf* p, int x, int y)
{
    // Rows are m_nRowLength bytes apart, which may be more than width times bytes per pixel. The
    // size_t cast keeps the product out of int range.
    const unsigned char* q = p->m_pPixels + (size_t)y * p->m_nRowLength + (size_t)x * p->Comps();
    return q[0] | (q[1] << 8) | (q[2] << 16);
}

// Valid only for pictures with four bytes per pixel, where alpha is the fourth. On an RGB24
// picture the offset would be wrong, so check HasAlpha first.
unsigned Alpha(const CHmPicBuf* p, int x, int y)
{
    return p->m_pPixels[(size_t)y * p->m_nRowLength + (size_t)x * 4 + 3];
}

// Owns one reference to a picture, but only if the generator said so through holds; otherwise the
// destructor leaves the picture alone. Do not copy a Held: both copies would release the same
// reference.
struct Held
{
    CHmPicBuf* picture = nullptr;
    bool holds = false;
    ~Held()
    {
        if (picture && holds)
            picture->Release();
    }
};

class TilesTest : public GraphicsFileTest
{
protected:
    // The base class goes first because the tests need its file tree. The unit is set last, on the
    // project of the fresh core.
    void SetUp() override
    {
        GraphicsFileTest::SetUp();
        m_Fresh = std::make_unique<CHmScopedFreshSingletons>();
        g_sAutoSavePath = CHmString(); // the cache folder goes into the host's tree
        HM_GetCore()->m_pProject->m_nUnit = 1; // centimetres
    }
    void TearDown() override
    {
        // The files are deleted while the test's autosave path and singletons are still in place;
        // both are put back only afterwards.
        CHmAppearanceTileGenCache::DeleteCacheFiles();
        g_sAutoSavePath = CHmString();
        m_Fresh.reset();
    }

    // Leaves the joint colour at its default, which means no joints. Width and height are in the
    // project's unit, and a height of 0 asks the generator to work it out.
    static CHmAppearance Tiled(unsigned colour, double w, double h, int pattern = CHmAppearance::PATTERN_SINGLE)
    {
        CHmAppearance a;
        a.m_Material1.m_nColor = colour;
        a.m_nTiling = 1;
        a.m_nPattern = pattern;
        a.m_dTileWidth = w;
        a.m_dTileHeight = h;
        return a;
    }

    // Pass an empty Held: a picture already in it would be overwritten without being released. The
    // appearance is changed too, as the generator stores the tile's file name in it.
    static void Build(CHmAppearance& a, Held& out, bool small = false)
    {
        out.picture = CHmAppearanceTiles::GetTilePicture(&a, out.holds, small);
    }

    std::unique_ptr<CHmScopedFreshSingletons> m_Fresh;
};

} // namespace

TEST_F(TilesTest, ColourTileSizeFollowsTheTileAspect)
{
    struct Case { double w, h; int pw, ph; };
    // The shorter side gets 32 pixels and the longer one follows the aspect: 45 x 30 gives 32 x 45
    // / 30 = 48 by 32.
    const Case cases[] = {{60, 30, 64, 32}, {30, 60, 32, 64}, {20, 20, 32, 32}, {45, 30, 48, 32}};
    for (const Case& c : cases) {
        CHmAppearance a = Tiled(0xFFFFFF, c.w, c.h);
        Held tile;
        Build(a, tile);
        ASSERT_NE(tile.picture, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(tile.picture->m_nWidth, c.pw) << c.w << "x" << c.h;
        EXPECT_EQ(tile.picture->m_nHeight, c.ph) << c.w << "x" << c.h;
        EXPECT_TRUE(tile.holds);
    }
}

TEST_F(TilesTest, JointWidthIsHalfACentimetreAndFallsBackOnNarrowTiles)
{
    struct Case { int unit; double tileWidth; int cell; int joint; };
    // The joint is 0.5 cm scaled to the 32 pixel cell. A 10 cm tile gives 32 x 0.5 / 10 = 1.6,
    // rounded to 2. A 0.5 cm tile would give 32, the whole cell, so a tenth is used: 3.2, rounded
    // to 3. At 1000 cm the result rounds to 0 and is raised to 1.
    const Case cases[] = {
        {1, 10.0, 32, 2},  // 32 x 0.05 = 1.6
        {1, 0.5, 32, 3},   // one joint per tile would fill the cell: a tenth of it
        {0, 100.0, 32, 2}, // the same 10 cm tile in millimetres
        {6, 0.1, 32, 2},   // and in metres
        {1, 1000.0, 32, 1}, // never thinner than a pixel
    };
    for (const Case& c : cases) {
        // The unit belongs to the project and not to the appearance, so it has to be set before
        // the tile is built.
        HM_GetCore()->m_pProject->m_nUnit = c.unit;
        CHmAppearance a = Tiled(0xFFFFFF, c.tileWidth, c.tileWidth);
        a.m_nJointColor = 0x202020;
        Held tile;
        Build(a, tile);
        ASSERT_NE(tile.picture, nullptr);
        int joint = 0;
        // Counts joint pixels downwards from the top edge. Column 16 lies clear of the vertical
        // joint, which is at most 3 pixels wide here, and the cell size stops the loop if the
        // whole column has the joint colour.
        while (joint < c.cell && Px(tile.picture, 16, joint) == 0x202020)
            ++joint;
        EXPECT_EQ(joint, c.joint) << "unit " << c.unit << " width " << c.tileWidth;
        // The vertical joint is as wide, and the rest is the tile colour.
        EXPECT_EQ(Px(tile.picture, c.joint - 1, 20), 0x202020u);
        // The first pixel after the joint must already have the tile colour, which pins the
        // joint's width from both sides.
        EXPECT_EQ(Px(tile.picture, c.joint, 20), 0xFFFFFFu);
    }
}

TEST_F(TilesTest, SingleTextureWithoutJointsIsTheTextureItselfAndWritesNoFile)
{
    const CHmString texture = WritePicture("wood.png", 40, 20, qRgb(200, 100, 50));
    CHmAppearance a = Tiled(0xFFFFFF, 30, 15);
    a.m_Material1.m_sTexture = texture;
    Held tile;
    Build(a, tile);
    ASSERT_NE(tile.picture, nullptr);
    // Loading the same file at the same quality hands out the shared picture again with a
    // reference of its own, hence the Release below. Comparing the pointers then proves that the
    // tile is no copy.
    CHmPicBuf* plain = CHmPicBuf::CreateFromFile(texture, CHmPicBuf::LoadQualityNormal);
    EXPECT_EQ(tile.picture, plain); // the shared texture, not a copy
    plain->Release();
    EXPECT_TRUE(tile.holds);
    EXPECT_TRUE(a.m_sTilePictureFile.IsEmpty());
    // Nothing was generated, so there is nothing to save: the appearance gets no file name and the
    // cache no entry.
    EXPECT_TRUE(CHmAppearanceTileGenCache::Entries().empty());
    EXPECT_EQ(CHmAppearanceTiles::GetTextureFileURL(a), texture);

    // With joints a copy gets them, and the copy is saved and registered.
    a.m_nJointColor = 0x000000;
    Held jointed;
    Build(a, jointed);
    ASSERT_NE(jointed.picture, nullptr);
    EXPECT_NE(jointed.picture, tile.picture);
    // Row 0 lies in the top joint. Black is an ordinary joint colour here and does not mean that
    // joints are off.
    EXPECT_EQ(Px(jointed.picture, 20, 0), 0x000000u);
    EXPECT_EQ(Px(tile.picture, 20, 0), 0x3264C8u); // the shared texture is untouched
    EXPECT_FALSE(a.m_sTilePictureFile.IsEmpty());
    EXPECT_TRUE(QFile::exists(QString(a.m_sTilePictureFile)));
}

TEST_F(TilesTest, CheckeredColourTileDrawsJointsOnlyWhenTheyAreOn)
{
    CHmAppearance off = Tiled(0xFFFFFF, 10, 10, CHmAppearance::PATTERN_CHECKERED);
    off.m_Material2.m_nColor = 0x0000FF;
    off.m_nJointColor = 0xEFDEDEDE; // joints off, grey remembered
    Held a;
    Build(off, a);
    ASSERT_NE(a.picture, nullptr);
    // A checkered tile is 2 x 2 cells of 32 pixels. The first material fills the top left and
    // bottom right cells, the second the other two.
    ASSERT_EQ(a.picture->m_nWidth, 64);
    EXPECT_EQ(Px(a.picture, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Px(a.picture, 40, 0), 0x0000FFu);
    EXPECT_EQ(Px(a.picture, 0, 40), 0x0000FFu);
    EXPECT_EQ(Px(a.picture, 40, 40), 0xFFFFFFu);
    EXPECT_EQ(Px(a.picture, 32, 10), 0x0000FFu); // no joint at the cell border

    CHmAppearance on = off;
    // The copy still names the tile built without joints; that name has to go before the joint
    // colour changes.
    on.ClearTileCacheImage();
    on.m_nJointColor = 0xDEDEDE;
    Held b;
    Build(on, b);
    ASSERT_NE(b.picture, nullptr);
    // Each cell has its joint along its top and left edges, so joints start at 0 and at 32. For a
    // 10 cm tile they are 2 pixels wide, which puts x = 33 in the second column of the inner
    // vertical joint.
    for (auto [x, y] : {std::pair{10, 0}, {10, 32}, {0, 10}, {32, 10}, {33, 40}})
        EXPECT_EQ(Px(b.picture, x, y), 0xDEDEDEu) << x << "," << y;
    EXPECT_EQ(Px(b.picture, 40, 10), 0x0000FFu);
}

TEST_F(TilesTest, CheckeredTransparencyGivesAnAlphaChannelOnlyWhenShown)
{
    CHmAppearance a = Tiled(0xFFFFFF, 10, 10, CHmAppearance::PATTERN_CHECKERED);
    a.m_Material1.m_nTransparency = 50;
    Held t;
    Build(a, t);
    ASSERT_NE(t.picture, nullptr);
    ASSERT_TRUE(t.picture->HasAlpha());
    // Half of 255 is 127.5, rounded up to 128. The second material is opaque and keeps 255 in the
    // same picture.
    EXPECT_EQ(Alpha(t.picture, 10, 10), 128u);
    EXPECT_EQ(Alpha(t.picture, 40, 10), 255u);

    CHmAppearance opaque = a;
    opaque.ClearTileCacheImage();
    opaque.m_Material1.m_nTransparency = 0;
    Held o;
    Build(opaque, o);
    ASSERT_NE(o.picture, nullptr);
    // With both materials opaque the picture drops to three bytes per pixel, so an alpha channel
    // means that something can be seen through.
    EXPECT_EQ(o.picture->m_nFormat, CHmPicBuf::FormatRGB24);
}

TEST_F(TilesTest, ZeroTileHeightTakesThePictureAspectExceptInTheRunningBond)
{
    const CHmString texture = WritePicture("brick.png", 200, 100, qRgb(150, 60, 40));
    struct Case { int pattern; double height; };
    // The picture is twice as wide as high, so a width of 40 gives a height of 40 x 100 / 200 =
    // 20. The running bond takes the width itself, 40. The result is written into the appearance,
    // where the test reads it.
    const Case cases[] = {{CHmAppearance::PATTERN_SINGLE, 20},
                          {CHmAppearance::PATTERN_CHECKERED, 20},
                          {CHmAppearance::PATTERN_RUNNING_BOND, 40}};
    for (const Case& c : cases) {
        CHmAppearance a = Tiled(0xFFFFFF, 40, 0, c.pattern);
        a.m_Material1.m_sTexture = texture;
        Held t;
        Build(a, t);
        ASSERT_NE(t.picture, nullptr) << c.pattern;
        EXPECT_DOUBLE_EQ(a.m_dTileHeight, c.height) << c.pattern;
    }
}

TEST_F(TilesTest, RunningBondShiftsTheSecondRowByHalfATile)
{
    // Left half red, right half blue: the second row starts with the blue half.
    QImage image(20, 10, QImage::Format_RGB888);
    image.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    // PNG is lossless, so the two halves come back with exactly these colours.
    ASSERT_TRUE(image.save(QString(Path("halves.png"))));
    CHmAppearance a = Tiled(0xFFFFFF, 20, 10, CHmAppearance::PATTERN_RUNNING_BOND);
    a.m_Material1.m_sTexture = Path("halves.png");
    Held t;
    Build(a, t);
    ASSERT_NE(t.picture, nullptr);
    ASSERT_EQ(t.picture->m_nWidth, 40);
    ASSERT_EQ(t.picture->m_nHeight, 20);
    const unsigned red = 0x0000FF, blue = 0xFF0000;
    // Row 1: R B R B; row 2: B | R B | R
    const std::pair<int, unsigned> row1[] = {{5, red}, {15, blue}, {25, red}, {35, blue}};
    // The picture holds 2 x 2 copies of the 20 x 10 texture. Shifted by 10 pixels, x = 5 in the
    // second row shows texture column 15, which is blue, and x = 15 shows column 5, which is red.
    // The sample points sit in the middle of each half, away from the edges.
    const std::pair<int, unsigned> row2[] = {{5, blue}, {15, red}, {25, blue}, {35, red}};
    for (auto [x, c] : row1)
        EXPECT_EQ(Px(t.picture, x, 5), c) << x;
    for (auto [x, c] : row2)
        EXPECT_EQ(Px(t.picture, x, 15), c) << x;
}

TEST_F(TilesTest, TintMapsBrightnessBetweenTheTwoColours)
{
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    ASSERT_TRUE(image.save(QString(Path("ramp.png"))));
    CHmAppearance a;
    a.m_Material1 = CHmMaterial(0x0000FF, 0, Path("ramp.png")); // light: red
    a.m_Material2.m_nColor = 0xFF0000;                         // dark: blue
    // Tiling is left unset: a tint alone is enough for a tile to be built. With this flag, white
    // becomes the first material's colour and black the second's.
    a.m_nTextureFlags = 4;
    Held t;
    Build(a, t);
    ASSERT_NE(t.picture, nullptr);
    EXPECT_EQ(Px(t.picture, 0, 0), 0x0000FFu);
    EXPECT_EQ(Px(t.picture, 1, 0), 0xFF0000u);

    // The shift mode moves the first colour by the texture's brightness.
    CHmAppearance shift = a;
    shift.ClearTileCacheImage();
    shift.m_nTextureFlags = 8;
    // Brightness counts relative to 128 and is added to each part of the colour. From a middle
    // grey, white and black reach exactly 255 and 0.
    shift.m_Material1.m_nColor = 0x808080;
    Held s;
    Build(shift, s);
    ASSERT_NE(s.picture, nullptr);
    EXPECT_EQ(Px(s.picture, 0, 0), 0xFFFFFFu); // 128 + 127
    EXPECT_EQ(Px(s.picture, 1, 0), 0x000000u); // 128 - 128
}

TEST_F(TilesTest, DifferentTintModesDoNotShareATile)
{
    const CHmString texture = WritePicture("grey.png", 4, 4, qRgb(200, 200, 200));
    CHmAppearance mapped;
    mapped.m_Material1 = CHmMaterial(0x0000FF, 0, texture);
    mapped.m_Material2.m_nColor = 0x000000;
    mapped.m_nTextureFlags = 4;
    CHmAppearance shifted = mapped;
    shifted.m_nTextureFlags = 8;

    Held a, b;
    Build(mapped, a);
    Build(shifted, b);
    ASSERT_NE(a.picture, nullptr);
    ASSERT_NE(b.picture, nullptr);
    // The tint mode has to be part of what the cache compares. Otherwise the second appearance
    // would be given the first one's file.
    EXPECT_NE(mapped.m_sTilePictureFile, shifted.m_sTilePictureFile);
    EXPECT_NE(Px(a.picture, 1, 1), Px(b.picture, 1, 1));

    // The real-size bit does not change the picture: that tile is shared.
    CHmAppearance realSize = mapped;
    // With the stored name cleared, a match can only come from comparing the appearance with the
    // cache entries. No picture is built for this one.
    realSize.ClearTileCacheImage();
    realSize.m_nTextureFlags = 4 | HM_TEXFLAG_REAL_SIZE;
    EXPECT_EQ(CHmAppearanceTileGenCache::GetCacheFile(realSize), mapped.m_sTilePictureFile);
}

TEST_F(TilesTest, TintedPatternRegistersThePatternPicture)
{
    const CHmString texture = WritePicture("grey.png", 8, 8, qRgb(128, 128, 128));
    CHmAppearance a = Tiled(0x00FF00, 10, 10, CHmAppearance::PATTERN_CHECKERED);
    a.m_Material1.m_sTexture = texture;
    a.m_nTextureFlags = 8;
    Held t;
    Build(a, t);
    ASSERT_NE(t.picture, nullptr);
    EXPECT_EQ(t.picture->m_nWidth, 16);
    // The tinted 8 x 8 cell is only a step on the way. If it were registered as well, an equal
    // appearance could be given the cell instead of the 16 x 16 pattern.
    ASSERT_EQ(CHmAppearanceTileGenCache::Entries().size(), 1u);

    // An equal appearance finds the 2 x 2 picture, not the single tinted cell.
    CHmAppearance again = a;
    again.ClearTileCacheImage();
    Held u;
    Build(again, u);
    ASSERT_NE(u.picture, nullptr);
    EXPECT_EQ(u.picture->m_nWidth, 16);
    EXPECT_EQ(again.m_sTilePictureFile, a.m_sTilePictureFile);
}

TEST_F(TilesTest, EqualAppearancesReuseOneFileAndAVanishedFileIsRebuilt)
{
    CHmAppearance a = Tiled(0x336699, 20, 10);
    Held first;
    Build(a, first);
    ASSERT_NE(first.picture, nullptr);
    const CHmString file = a.m_sTilePictureFile;
    ASSERT_TRUE(QFile::exists(QString(file)));

    CHmAppearance copy = Tiled(0x336699, 20, 10);
    Held second;
    Build(copy, second);
    EXPECT_EQ(copy.m_sTilePictureFile, file);
    // The second build finds the first one's entry and adds none of its own.
    EXPECT_EQ(CHmAppearanceTileGenCache::Entries().size(), 1u);

    ASSERT_TRUE(QFile::remove(QString(file)));
    CHmAppearance third = Tiled(0x336699, 20, 10);
    // A stored name may outlive its file, for instance when the cache has been emptied. The
    // generator must notice that and build the tile again instead of giving no picture.
    third.m_sTilePictureFile = file;
    Held rebuilt;
    Build(third, rebuilt);
    ASSERT_NE(rebuilt.picture, nullptr);
    EXPECT_EQ(Px(rebuilt.picture, 10, 10), 0x336699u);
}

TEST_F(TilesTest, UntiledUntintedSurfacesHaveNoTileButATextureImage)
{
    const CHmString texture = WritePicture("plain.png", 8, 8, qRgb(1, 2, 3));
    CHmAppearance a;
    a.m_Material1.m_sTexture = texture;
    Held t;
    Build(a, t);
    EXPECT_EQ(t.picture, nullptr);
    // With holds false the Held releases nothing, so a surface without a tile needs no special
    // handling.
    EXPECT_FALSE(t.holds);
    EXPECT_EQ(CHmAppearanceTiles::GetTextureFileURL(a), texture);
    Held image;
    image.picture = CHmAppearanceTiles::GetTextureImage(a, image.holds, true);
    ASSERT_NE(image.picture, nullptr);
    EXPECT_TRUE(image.holds);

    // Starts as true to show that the call itself clears it; a caller that trusted a stale value
    // would release a picture it never got.
    bool holds = true;
    EXPECT_EQ(CHmAppearanceTiles::GetTilePicture(nullptr, holds, false), nullptr);
    EXPECT_FALSE(holds);
}

TEST_F(TilesTest, DeleteCacheFilesRemovesEveryGeneratedTile)
{
    std::vector<CHmString> files;
    // Three different colours, so no two builds can share an entry. Each picture is released at
    // the end of its turn, while its file and entry stay.
    for (unsigned colour : {0x111111u, 0x222222u, 0x333333u}) {
        CHmAppearance a = Tiled(colour, 10, 10);
        Held t;
        Build(a, t);
        files.push_back(a.m_sTilePictureFile);
    }
    ASSERT_EQ(CHmAppearanceTileGenCache::Entries().size(), 3u);
    for (const CHmString& f : files) {
        EXPECT_TRUE(f.ExtractFileTitle().StartsWith("tc")) << f.c_str();
        EXPECT_TRUE(QFile::exists(QString(f)));
    }
    CHmAppearanceTileGenCache::DeleteCacheFiles();
    EXPECT_TRUE(CHmAppearanceTileGenCache::Entries().empty());
    // The names were copied into this list beforehand because the cache's own entries are gone by
    // now.
    for (const CHmString& f : files)
        EXPECT_FALSE(QFile::exists(QString(f))) << f.c_str();
}
