/*
 * Builds the small repeatable picture for a surface, saves it as a file and hands it out again for
 * equal appearances. GetTilePicture does the main work: it tries the file named in the appearance
 * or found in the shared list, then tints the texture if asked, then lays out the pattern and
 * draws the joints over it. SaveAsTileCacheImage stores the new file name in the appearance and
 * registers a copy of both. GetTextureImage and GetTextureFileURL build on this and use the plain
 * texture where no tile applies. Pictures are reference counted, so a branch must return or
 * release what it loaded.
 */
#include "graphics/AppearanceTiles.h"

#include "foundation/CoreState.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "graphics/PicBuf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The one list behind the cache class and the exit handler. As a function-local static it is built
// at the first call, not at program start.
std::vector<CHmAppearanceTileGenCache::SEntry>& TileList()
{
    static std::vector<CHmAppearanceTileGenCache::SEntry> list;
    return list;
}

// Removes what the core did not delete itself before the process ends. The
// callback object may already be gone by then, so this uses the C library.
void RemoveLeftOverTiles()
{
    // The result of std::remove is ignored: an entry is registered even when its picture could not
    // be written, so a file may not exist.
    for (const auto& entry : TileList())
        std::remove(entry.file.c_str());
    TileList().clear();
}

void EnsureExitCleanup()
{
    // The flag keeps the handler registered once, however many tiles are saved.
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(RemoveLeftOverTiles);
    }
}

// A rectangle clipped to the picture, so that no joint can write outside it.
void FillClipped(CHmPicBuf* picture, int x, int y, int w, int h, unsigned colour, unsigned char alpha)
{
    // For example x = -2 with w = 5 gives x0 = 0 and x1 = 3, so three columns are filled. A
    // rectangle wholly outside, or one without width or height, fails the test below and draws
    // nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, picture->m_nWidth), y1 = std::min(y + h, picture->m_nHeight);
    if (x1 > x0 && y1 > y0)
        picture->FillRectWithColor(x0, y0, x1 - x0, y1 - y0, colour, alpha);
}

void Joint(CHmPicBuf* picture, int x, int y, int w, int h, unsigned jointColour)
{
    // The mask strips whatever the colour word carries above its RGB bytes. Joints are opaque even
    // on a translucent tile.
    FillClipped(picture, x, y, w, h, jointColour & HM_COLOR_RGB_MASK, 255);
}

bool ShowsAlpha(int transparency)
{
    // 0 percent needs no alpha channel, and values outside 1 to 100 do not ask for one either. The
    // colour tiles use this to choose between RGB24 and RGBA.
    return transparency >= 1 && transparency <= 100;
}

CHmPicBuf* NewPicture(CHmPicBuf::EHmFormat format, int w, int h)
{
    // The caller receives the reference and must release it or pass it on. If the pixel memory
    // cannot be had, the empty object is released here, so that callers need only test for null.
    CHmPicBuf* picture = CHmPicBuf::CreateNew();
    if (!picture->LocalAlloc(format, w, h)) {
        picture->Release();
        return nullptr;
    }
    return picture;
}

CHmPicBuf* LoadTexture(const CHmString& file, CHmPicBuf::ExLoadPictureQuality quality)
{
    // An empty name is the normal case of a material that has only a colour; the pattern code
    // takes null as the cue to fill with that colour.
    if (file.IsEmpty())
        return nullptr;
    return CHmPicBuf::CreateFromFile(file, quality);
}

// The first texture recoloured by the appearance's tint mode; null when the
// texture does not load.
CHmPicBuf* BuildTint(const CHmAppearance& a)
{
    CHmPicBuf* source = LoadTexture(a.m_Material1.m_sTexture, CHmPicBuf::LoadQualityLarge);
    if (!source)
        return nullptr;
    // Same format and size as the source, so that s and t below can advance by the same n bytes
    // and alpha can be carried over.
    CHmPicBuf* tinted = NewPicture(source->m_nFormat, source->m_nWidth, source->m_nHeight);
    if (!tinted) {
        source->Release();
        return nullptr;
    }
    // Channels in the picture's byte order, as FillRectWithColor lays them out.
    auto split = [](unsigned colour, unsigned char out[3]) {
        out[0] = (colour >> 16) & 0xFF;
        out[1] = (colour >> 8) & 0xFF;
        out[2] = colour & 0xFF;
        g_pAppHelper->SwapColorEndians(&out[0], &out[1], &out[2]);
    };
    unsigned char c1[3], c2[3];
    split(a.m_Material1.m_nColor, c1);
    split(a.m_Material2.m_nColor, c2);
    // Sending a marker through the same swap shows whether blue ends up at index 0 or 2. Green is
    // read at index 1 in both byte orders.
    unsigned char probe[3] = {1, 0, 0}; // blue, before the reordering
    g_pAppHelper->SwapColorEndians(&probe[0], &probe[1], &probe[2]);
    const int blue = probe[0] == 1 ? 0 : 2;

    const uint32_t flags = a.m_nTextureFlags;
    // The map bit wins when both bits are set. The shape mode also needs an alpha channel; without
    // one the picture falls through to the brightness mode.
    const bool map = (flags & 4u) != 0;
    const bool shape = (flags & 2u) != 0 && source->HasAlpha();
    const int n = source->Comps();
    for (int y = 0; y < source->m_nHeight; ++y) {
        // Each picture steps by its own row length, which need not equal width times n. The size_t
        // cast keeps the offset from overflowing an int.
        const unsigned char* s = source->m_pPixels + (size_t)y * source->m_nRowLength;
        unsigned char* t = tinted->m_pPixels + (size_t)y * tinted->m_nRowLength;
        for (int x = 0; x < source->m_nWidth; ++x, s += n, t += n) {
            // With map, blue blends the two colours: c1 = 200, c2 = 100 and v = 51 give (200 * 51
            // + 100 * 204) / 255 = 120. With shape, pixels take c1 flat, except (1, 1, 1), which
            // is kept. Otherwise green shifts c1 around the middle value 128: c1 = 200 and g = 228
            // give 300, clamped to 255.
            const int v = s[blue], g = s[1];
            for (int k = 0; k < 3; ++k) {
                if (map)
                    t[k] = (unsigned char)((c1[k] * v + c2[k] * (255 - v)) / 255);
                else if (shape)
                    t[k] = (s[0] == 1 && s[1] == 1 && s[2] == 1) ? 1 : c1[k];
                else
                    t[k] = (unsigned char)std::clamp(c1[k] + (g - 128), 0, 255);
            }
            // Alpha comes from the texture; the materials' transparency plays no part in a tint.
            if (n == 4)
                t[3] = s[3];
        }
    }
    source->Release();
    return tinted;
}

void SingleJoints(CHmPicBuf* p, int j, unsigned jointColour)
{
    // Only the top and left edges are drawn. When the tile repeats, its neighbours supply the
    // right and bottom joints; drawing all four would double the width.
    Joint(p, 0, 0, p->m_nWidth, j, jointColour);
    Joint(p, 0, 0, j, p->m_nHeight, jointColour);
}

} // namespace

// ---- Tile list ------------------------------------------------------------------

bool CHmAppearanceTileGenCache::ShowsSameTile(const CHmAppearance& a, const CHmAppearance& b)
{
    return a == b && (a.m_nTextureFlags & HM_TEXFLAG_TINT_MASK) == (b.m_nTextureFlags & HM_TEXFLAG_TINT_MASK);
}

CHmString CHmAppearanceTileGenCache::GetCacheFile(const CHmAppearance& appearance)
{
    for (const auto& entry : TileList())
        if (ShowsSameTile(entry.appearance, appearance))
            return entry.file;
    return CHmString();
}

void CHmAppearanceTileGenCache::RegisterTileCache(const CHmAppearance& appearance, const CHmString& file)
{
    EnsureExitCleanup();
    // The entry holds its own copy of the appearance, so later edits to the caller's object do not
    // change what this tile is found by.
    TileList().push_back({appearance, file});
}

void CHmAppearanceTileGenCache::DeleteCacheFiles()
{
    for (const auto& entry : TileList())
        g_pAppHelper->FileDelete(entry.file);
    // Emptying the list also leaves the exit handler nothing to delete a second time.
    TileList().clear();
}

const std::vector<CHmAppearanceTileGenCache::SEntry>& CHmAppearanceTileGenCache::Entries()
{
    // This is the live list, not a copy: registering or deleting tiles while a caller iterates
    // over it invalidates the iteration.
    return TileList();
}

// ---- Sizes --------------------------------------------------------------------------

bool CHmAppearanceTiles::IsTinted(const CHmAppearance& a)
{
    return !a.m_Material1.m_sTexture.IsEmpty() && (a.m_nTextureFlags & HM_TEXFLAG_TINT_MASK) != 0;
}

double CHmAppearanceTiles::JointFraction(const CHmAppearance& a)
{
    // Centimetres apply when no project is open or its unit number lies outside the known units,
    // so GetUnitCal is given a valid index.
    int unit = CHmUnits::eCentimeter;
    if (const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings(); units.bHasProject)
        if (units.nUnit >= 0 && units.nUnit < CHmUnits::kUnitCount)
            unit = units.nUnit;
    if (!(a.m_dTileWidth > 0))
        return 0.0; // no usable tile size: the joint falls back to one pixel
    // With a unit factor of 1 and a tile width of 20 this is 0.5 / 1 / 20 = 0.025.
    return kJointWidthCm / CHmUnits::GetUnitCal(unit) / a.m_dTileWidth;
}

int CHmAppearanceTiles::JointWidth(double fraction, int w, int h)
{
    // A cell 200 pixels wide with fraction 0.025 gets 5 pixels. A fraction of 0 still gives a
    // joint of one pixel.
    int j = (int)(w * fraction + 0.5);
    if (j < 1)
        j = 1;
    // A joint wider than half the cell would swallow it, so a tenth of the shorter side is used:
    // 32 x 32 with fraction 0.6 gives 19, which exceeds 16 and becomes 3. For a shorter side below
    // 10 this yields 0, and FillClipped then draws nothing.
    if (j > w / 2 || j > h / 2)
        j = std::min(w, h) / 10;
    return j;
}

void CHmAppearanceTiles::ColorTileSize(double aspect, int& w, int& h)
{
    // A tile size of 0 or below has no aspect; such tiles are drawn square.
    if (!(aspect > 0) || !std::isfinite(aspect))
        aspect = 1.0;
    // The shorter side stays at 32 and the longer one follows the aspect: 2 gives 64 x 32, 0.25
    // gives 32 x 128.
    if (aspect > 1) {
        w = std::max(1, (int)(kColorTileSide * aspect + 0.5));
        h = kColorTileSide;
    } else {
        w = kColorTileSide;
        h = std::max(1, (int)(kColorTileSide / aspect + 0.5));
    }
    // Extreme ratios would ask for pictures of absurd size.
    w = std::min(w, 4096);
    h = std::min(h, 4096);
}

unsigned char CHmAppearanceTiles::AlphaOf(int transparency)
{
    if (transparency <= 0)
        return 255;
    if (transparency >= 100)
        return 0;
    // Rounded to the nearest byte: 50 percent gives 12750 / 100 + 0.5 = 128. The early returns
    // keep values outside 0 to 100 from wrapping in the byte.
    return (unsigned char)(int)((25500 - 255 * transparency) / 100.0 + 0.5);
}

// ---- Tile pictures --------------------------------------------------------------------

void CHmAppearanceTiles::SaveAsTileCacheImage(CHmAppearance& a, CHmPicBuf* picture)
{
    // The picture is only borrowed here: it is written but not released, so the caller keeps its
    // reference.
    a.ClearTileCacheImage();
    const CHmString name = CHmUtils::GetUniqueFileName(CHmUtils::GetTextureCacheFolder() + "/tc.png");
    if (name.IsEmpty())
        return; // no free name: the tile is used unsaved and built again next time
    // The name must be set before the registration below, because the list stores a copy of the
    // appearance including this member.
    a.m_sTilePictureFile = name;
    if (picture)
        picture->SaveToFile(name); // a failed write shows as a failed load later
    CHmAppearanceTileGenCache::RegisterTileCache(a, name);
}

CHmPicBuf* CHmAppearanceTiles::GetTilePicture(CHmAppearance* a, bool& holdsReference, bool small)
{
    // Set first, so that the null returns below leave it false.
    holdsReference = false;
    if (!a)
        return nullptr;

    // Without a file of its own, the appearance adopts the one an equal appearance has already
    // generated.
    if (a->m_sTilePictureFile.IsEmpty())
        a->m_sTilePictureFile = CHmAppearanceTileGenCache::GetCacheFile(*a);
    if (!a->m_sTilePictureFile.IsEmpty()) {
        CHmPicBuf* cached = CHmPicBuf::CreateFromFile(
            a->m_sTilePictureFile, small ? CHmPicBuf::LoadQualitySmall : CHmPicBuf::LoadQualityFull);
        if (cached) {
            holdsReference = true;
            return cached;
        }
        // The named file did not load, so the name is dropped and the tile is built anew below.
        a->ClearTileCacheImage();
    }

    const double f = JointFraction(*a);
    // A missing height is first taken as square. The flag remembers this, so that
    // heightFromPicture can put in the texture's real proportion later.
    const bool zeroHeight = std::fabs(a->m_dTileHeight) < kZeroHeight;
    if (zeroHeight)
        a->m_dTileHeight = a->m_dTileWidth;
    int w = 0, h = 0;
    // The height is still 0 here if the width is 0 too; the test avoids dividing by it.
    ColorTileSize(a->m_dTileHeight != 0 ? a->m_dTileWidth / a->m_dTileHeight : 1.0, w, h);
    const bool joints = JointsOn(*a);
    const unsigned jointColour = a->m_nJointColor;

    // The picture the pattern steps start from: the tint, or the first texture.
    CHmPicBuf* first = nullptr;
    bool tinted = false;
    if (IsTinted(*a)) {
        first = BuildTint(*a);
        if (!first)
            return nullptr;
        tinted = true;
        // An untiled surface or a single pattern needs nothing beyond the tinted cell, so it is
        // finished here. Joints belong to tiling and are left out when the surface is untiled.
        if (a->m_nTiling != 1 || a->m_nPattern == CHmAppearance::PATTERN_SINGLE) {
            if (a->m_nTiling == 1 && joints)
                SingleJoints(first, JointWidth(f, first->m_nWidth, first->m_nHeight), jointColour);
            SaveAsTileCacheImage(*a, first);
            holdsReference = true;
            return first;
        }
        // For the patterns only the pattern picture is saved, so that an
        // equal appearance later finds that and not the single tinted cell.
    } else if (a->m_nTiling != 1) {
        return nullptr;
    }

    // Passes a reference to the caller, which must return or release it; after that the tinted
    // picture in first must not be used again.
    auto loadFirst = [&]() -> CHmPicBuf* {
        return tinted ? first : LoadTexture(a->m_Material1.m_sTexture, CHmPicBuf::LoadQualityNormal);
    };
    // For a tile width of 30 and a picture of 200 x 100 the height becomes 15. It runs before the
    // tile is saved, so the registered copy carries the final height.
    auto heightFromPicture = [&](CHmPicBuf* p) {
        if (zeroHeight && p->m_nWidth > 0)
            a->m_dTileHeight = a->m_dTileWidth * p->m_nHeight / p->m_nWidth;
    };

    switch (a->m_nPattern) {
    case CHmAppearance::PATTERN_SINGLE: {
        if (CHmPicBuf* texture = loadFirst()) {
            heightFromPicture(texture);
            holdsReference = true;
            if (!joints)
                return texture; // a plain tiled texture needs no file of its own
            // The loaded texture may be in use elsewhere, so the joints go into a copy. If there
            // is no memory for one, the texture is returned without joints.
            CHmPicBuf* copy = NewPicture(texture->m_nFormat, texture->m_nWidth, texture->m_nHeight);
            if (!copy)
                return texture;
            copy->CopyRectFromPic(0, 0, texture, 0, 0, texture->m_nWidth, texture->m_nHeight);
            texture->Release();
            SingleJoints(copy, JointWidth(f, copy->m_nWidth, copy->m_nHeight), jointColour);
            SaveAsTileCacheImage(*a, copy);
            return copy;
        }
        const int t = a->m_Material1.m_nTransparency;
        const bool alpha = ShowsAlpha(t);
        CHmPicBuf* tile = NewPicture(alpha ? CHmPicBuf::FormatRGBA : CHmPicBuf::FormatRGB24, w, h);
        if (!tile)
            return nullptr;
        tile->FillRectWithColor(0, 0, w, h, a->m_Material1.m_nColor & HM_COLOR_RGB_MASK, alpha ? AlphaOf(t) : 255);
        if (joints)
            SingleJoints(tile, JointWidth(f, w, h), jointColour);
        SaveAsTileCacheImage(*a, tile);
        holdsReference = true;
        return tile;
    }
    case CHmAppearance::PATTERN_CHECKERED: {
        CHmPicBuf* result = nullptr;
        int cw = w, ch = h;
        if (CHmPicBuf* texture = loadFirst()) {
            heightFromPicture(texture);
            cw = texture->m_nWidth;
            ch = texture->m_nHeight;
            result = NewPicture(texture->m_nFormat, 2 * cw, 2 * ch);
            // Without memory for the pattern the plain cell is returned. Nothing is saved, so a
            // later call tries again.
            if (!result) {
                holdsReference = true;
                return texture;
            }
            result->CopyRectFromPic(0, 0, texture, 0, 0, cw, ch);
            result->CopyRectFromPic(cw, ch, texture, 0, 0, cw, ch);
            texture->Release();
            CHmPicBuf* second = LoadTexture(a->m_Material2.m_sTexture, CHmPicBuf::LoadQualityNormal);
            if (second && (second->m_nWidth != cw || second->m_nHeight != ch)) {
                // The loaded picture is shared through the repository: stretch into a copy.
                CHmPicBuf* sized = NewPicture(second->m_nFormat, cw, ch);
                if (sized)
                    sized->StretchFromPic(second);
                second->Release();
                // If the stretched copy could not be made, second is now null and the second
                // material's colour is used below.
                second = sized;
            }
            if (second) {
                result->CopyRectFromPic(cw, 0, second, 0, 0, cw, ch);
                result->CopyRectFromPic(0, ch, second, 0, 0, cw, ch);
                second->Release();
            } else {
                const unsigned char alpha2 = AlphaOf(a->m_Material2.m_nTransparency);
                result->FillRectWithColor(cw, 0, cw, ch, a->m_Material2.m_nColor & HM_COLOR_RGB_MASK, alpha2);
                result->FillRectWithColor(0, ch, cw, ch, a->m_Material2.m_nColor & HM_COLOR_RGB_MASK, alpha2);
            }
        } else {
            const int t1 = a->m_Material1.m_nTransparency, t2 = a->m_Material2.m_nTransparency;
            // One translucent colour is enough to give the whole tile an alpha channel, since both
            // colours share one picture.
            const bool alpha = ShowsAlpha(t1) || ShowsAlpha(t2);
            result = NewPicture(alpha ? CHmPicBuf::FormatRGBA : CHmPicBuf::FormatRGB24, 2 * cw, 2 * ch);
            if (!result)
                return nullptr;
            const unsigned char a1 = alpha ? AlphaOf(t1) : 255, a2 = alpha ? AlphaOf(t2) : 255;
            const unsigned c1 = a->m_Material1.m_nColor & HM_COLOR_RGB_MASK;
            const unsigned c2 = a->m_Material2.m_nColor & HM_COLOR_RGB_MASK;
            result->FillRectWithColor(0, 0, cw, ch, c1, a1);
            result->FillRectWithColor(cw, ch, cw, ch, c1, a1);
            result->FillRectWithColor(cw, 0, cw, ch, c2, a2);
            result->FillRectWithColor(0, ch, cw, ch, c2, a2);
        }
        if (joints) {
            // The width is worked out for one cell, not for the doubled picture. Both rows and
            // both columns then get a joint at their leading edge.
            const int j = JointWidth(f, cw, ch);
            Joint(result, 0, 0, 2 * cw, j, jointColour);
            Joint(result, 0, ch, 2 * cw, j, jointColour);
            Joint(result, 0, 0, j, 2 * ch, jointColour);
            Joint(result, cw, 0, j, 2 * ch, jointColour);
        }
        SaveAsTileCacheImage(*a, result);
        holdsReference = true;
        return result;
    }
    case CHmAppearance::PATTERN_RUNNING_BOND: {
        CHmPicBuf* result = nullptr;
        int cw = w, ch = h;
        if (CHmPicBuf* texture = loadFirst()) {
            cw = texture->m_nWidth;
            ch = texture->m_nHeight;
            result = NewPicture(texture->m_nFormat, 2 * cw, 2 * ch);
            if (!result) {
                holdsReference = true;
                return texture;
            }
            // The second row is shifted by half a cell. With cw = 100 it takes texture columns 50
            // to 99, then a whole cell, then columns 0 to 49: 50 + 100 + 50 = 200.
            const int half = cw / 2;
            result->CopyRectFromPic(0, 0, texture, 0, 0, cw, ch);
            result->CopyRectFromPic(cw, 0, texture, 0, 0, cw, ch);
            result->CopyRectFromPic(0, ch, texture, half, 0, half, ch);
            result->CopyRectFromPic(half, ch, texture, 0, 0, cw, ch);
            result->CopyRectFromPic(half + cw, ch, texture, 0, 0, cw - half, ch);
            texture->Release();
        } else {
            result = NewPicture(CHmPicBuf::FormatRGB24, 2 * cw, 2 * ch);
            if (!result)
                return nullptr;
            // With a single colour the cells differ in nothing, so only the joints make the bond
            // visible.
            result->FillRectWithColor(0, 0, 2 * cw, 2 * ch, a->m_Material1.m_nColor & HM_COLOR_RGB_MASK, 255);
        }
        if (joints) {
            const int j = JointWidth(f, cw, ch), half = cw / 2;
            Joint(result, 0, 0, 2 * cw, j, jointColour);
            Joint(result, 0, ch, 2 * cw, j, jointColour);
            // Upright joints stop at the row's height, because the second row has its own, half a
            // cell further right.
            Joint(result, 0, 0, j, ch, jointColour);
            Joint(result, cw, 0, j, ch, jointColour);
            Joint(result, half, ch, j, ch, jointColour);
            Joint(result, half + cw, ch, j, ch, jointColour);
        }
        SaveAsTileCacheImage(*a, result);
        holdsReference = true;
        return result;
    }
    default:
        // An unknown pattern still yields the tinted cell. Without a tint, first is null here and
        // no reference is held.
        if (tinted) {
            SaveAsTileCacheImage(*a, first);
            holdsReference = true;
        }
        return first;
    }
}

CHmPicBuf* CHmAppearanceTiles::GetTextureImage(CHmAppearance& a, bool& holdsReference, bool small)
{
    if (CHmPicBuf* tile = GetTilePicture(&a, holdsReference, small))
        return tile;
    // GetTilePicture has already reset holdsReference, so returning null here leaves it false.
    if (a.m_Material1.m_sTexture.IsEmpty())
        return nullptr;
    CHmPicBuf* texture = CHmPicBuf::CreateFromFile(
        a.m_Material1.m_sTexture, small ? CHmPicBuf::LoadQualitySmall : CHmPicBuf::LoadQualityNormal);
    holdsReference = texture != nullptr;
    return texture;
}

CHmString CHmAppearanceTiles::GetTextureFileURL(CHmAppearance& a)
{
    const bool tinted = IsTinted(a);
    if (!tinted && a.m_nTiling != 1)
        return a.m_Material1.m_sTexture;
    // GetTilePicture would return this plain texture without saving a file, and the name returned
    // at the end would stay empty.
    if (a.m_sTilePictureFile.IsEmpty() && a.m_nPattern == CHmAppearance::PATTERN_SINGLE &&
        !a.m_Material1.m_sTexture.IsEmpty() && !tinted && !JointsOn(a))
        return a.m_Material1.m_sTexture;
    // The picture is built only for its side effect of setting the file name, so its reference is
    // given back at once.
    if (a.m_sTilePictureFile.IsEmpty()) {
        bool held = false;
        if (CHmPicBuf* picture = GetTilePicture(&a, held, false))
            if (held)
                picture->Release();
    }
    // Still empty when no tile could be built or no file name was free.
    return a.m_sTilePictureFile;
}

CHmPicBuf* CHmAppearance::GetTilePicture(bool& holdsReference, bool small)
{
    return CHmAppearanceTiles::GetTilePicture(this, holdsReference, small);
}

CHmPicBuf* CHmAppearance::GetTextureImage(bool& holdsReference, bool small)
{
    return CHmAppearanceTiles::GetTextureImage(*this, holdsReference, small);
}

CHmString CHmAppearance::GetTextureFileURL()
{
    return CHmAppearanceTiles::GetTextureFileURL(*this);
}

void CHmAppearance::SaveAsTileCacheImage(CHmPicBuf* picture)
{
    CHmAppearanceTiles::SaveAsTileCacheImage(*this, picture);
}
