#pragma once

// Tile pictures: a tiled or tinted surface is drawn from one small repeatable
// picture built from its appearance (colours, textures, pattern, joints, tint
// mode). Generated tiles are written as PNG files into the texture cache
// folder and remembered process-wide, so every equal appearance reuses the
// same file while the program runs; they are deleted when the program exits.
//
// The operations belong with CHmAppearance; they live in this helper class so
// that the appearance's record stays free of the picture layer.

#include "foundation/hmString.h"
#include "graphics/Materials.h"

#include <vector>

class CHmPicBuf;

// The process-wide list of generated tile files, in registration order.
// GUI thread only; no lock.
class CHmAppearanceTileGenCache
{
public:
    struct SEntry
    {
        CHmAppearance appearance; // as it was when its tile was saved
        CHmString file;           // full path of the tile picture
    };

    // The file of the first entry that shows the same tile, else "".
    static CHmString GetCacheFile(const CHmAppearance& appearance);
    static void RegisterTileCache(const CHmAppearance& appearance, const CHmString& file);
    // Deletes every registered file through the callback interface and empties
    // the list. Called by the core at exit; if it was not, the files are
    // removed when the process ends.
    static void DeleteCacheFiles();

    // Two appearances give the same tile when they are equal and tint alike.
    // The appearance's own comparison ignores the texture flags, but the tint
    // mode changes every pixel of the tile.
    static bool ShowsSameTile(const CHmAppearance& a, const CHmAppearance& b);

    static const std::vector<SEntry>& Entries();
};

class CHmAppearanceTiles
{
public:
    static constexpr int kColorTileSide = 32;       // short side of tiles built from colours
    static constexpr double kJointWidthCm = 0.5;
    static constexpr double kZeroHeight = 1e-7;

    // The tile picture of the appearance, or null: untiled, untinted surfaces
    // have none. holdsReference tells whether the caller must Release the
    // result. May change the appearance: a tile height of 0 is replaced, and
    // the tile picture file member is set or cleared.
    static CHmPicBuf* GetTilePicture(CHmAppearance* appearance, bool& holdsReference, bool small);
    // The picture to paint the surface with: the tile picture, else the first
    // texture (quality 1 when small, else 0).
    static CHmPicBuf* GetTextureImage(CHmAppearance& appearance, bool& holdsReference, bool small);
    // The file to use as the surface's texture in 3D; generates the tile when needed.
    static CHmString GetTextureFileURL(CHmAppearance& appearance);
    // Writes the picture as the appearance's tile file and registers it.
    static void SaveAsTileCacheImage(CHmAppearance& appearance, CHmPicBuf* picture);

    // The first material has a texture and a tint mode is set.
    static bool IsTinted(const CHmAppearance& appearance);
    static bool JointsOn(const CHmAppearance& appearance) { return !HM_IsNoColor(appearance.m_nJointColor); }
    // 0.5 cm in the current project's unit, as a fraction of the tile width.
    static double JointFraction(const CHmAppearance& appearance);
    // Joint width in pixels for a cell of w x h.
    static int JointWidth(double fraction, int w, int h);
    // Size of a colour tile for the aspect tile width / tile height.
    static void ColorTileSize(double aspect, int& w, int& h);
    // The alpha byte of a transparency in percent.
    static unsigned char AlphaOf(int transparency);
};
