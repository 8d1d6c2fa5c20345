#pragma once

// How surfaces look, and how that is held everywhere in the program.
//
// Colours are 32-bit words 0x00BBGGRR (red in the low byte). A top byte of
// 0xEF means "no colour" (hollow fill, no tile joints) while the low 24 bits
// remember the colour to restore. Opacity never travels in the colour word:
// materials hold a transparency in percent (0 opaque, 100 invisible).
//
// While several objects are edited at once, a merged value marks what differs
// between them: colour 0xEEFFFFFE, text "?", integer -1, length -1.0. Such a
// merged value lives only in the property dialogs and is never written to a
// file; CopySkipUndef writes back every member that is not a marker.
//
// Sources: Materials.cpp (materials, appearances), MaterialsList.cpp (named
// lists, standard colours), MaterialsFont.cpp (font description).

#include <cstdint>
#include <vector>

#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

class QFont;

constexpr unsigned HM_COLOR_DIFFERS = 0xEEFFFFFEu;    // merged value: colours differ
constexpr unsigned HM_COLOR_NONE_BYTE = 0xEF000000u;  // top byte of "no colour"
constexpr unsigned HM_COLOR_TOP_MASK = 0xFF000000u;
constexpr unsigned HM_COLOR_RGB_MASK = 0x00FFFFFFu;

// True for a word whose top byte is 0xEF (hollow fill, no joints).
inline bool HM_IsNoColor(unsigned color)
{
    return (color & HM_COLOR_TOP_MASK) == HM_COLOR_NONE_BYTE;
}

// Texture flags of an appearance.
constexpr uint32_t HM_TEXFLAG_REAL_SIZE = 1u;     // the picture has its real size
constexpr uint32_t HM_TEXFLAG_TINT_MASK = 0x0Eu;  // tint modes, bits 1 to 3

// Files written before this version did not store the real-size flag: tiled
// textures in them are real-size.
constexpr int HM_APPEARANCE_REALSIZE_FLAG_VERSION = 720;

// One colour layer.
class CHmMaterial
{
public:
    CHmString m_sTexture;       // texture file, absolute in memory; "?" = differs
    unsigned m_nColor = 0;      // colour word
    int m_nTransparency = 0;    // percent; -1 = differs

    CHmMaterial() = default;
    CHmMaterial(unsigned color, int transparency, const CHmString& texture)
        : m_sTexture(texture), m_nColor(color), m_nTransparency(transparency) {}

    void Reset() { *this = CHmMaterial(); }
    // Colour (all 32 bits), transparency and texture.
    bool operator==(const CHmMaterial& other) const;
    bool operator!=(const CHmMaterial& other) const { return !(*this == other); }

    // Marks what differs from other: the colour only when the low 24 bits do.
    void CheckDiffToUndef(const CHmMaterial& other);
    void CopySkipUndef(CHmMaterial& target) const;
};

// How a surface looks: two layers plus tiling.
class CHmPicBuf;

class CHmAppearance
{
public:
    enum
    {
        PATTERN_SINGLE = 0,
        PATTERN_CHECKERED = 1,
        PATTERN_RUNNING_BOND = 2,
    };
    static constexpr unsigned kDefaultJointColor = 0xEFDEDEDEu; // no joints, remembered grey 0xDE

    int m_nSpare = 0;               // kept through text and copies; nothing else looks at it
    CHmMaterial m_Material1{0xFFFFFFu, 0, CHmString()}; // main layer: surface colour or texture
    CHmMaterial m_Material2;        // checkered tiles and second tint colour
    int m_nTiling = 0;              // 1 tiled, 0 not; -1 = differs
    int m_nPattern = 0;             // PATTERN_*; -1 = differs
    double m_dTileWidth = 0.0;      // project length unit; -1.0 = differs
    double m_dTileHeight = 0.0;     // 0: as wide, or from the picture; -1.0 = differs
    int m_nLayoutAngle = 0;         // degrees; -1 = differs
    CHmDPoint m_Offset;             // tiling offset
    double m_dXLength = 0.0;        // a further tiling length; -1.0 = differs
    unsigned m_nJointColor = kDefaultJointColor;
    uint32_t m_nTextureFlags = 0;   // HM_TEXFLAG_*
    CHmString m_sTextureName;       // display name from the texture library
    CHmString m_sTilePictureFile;   // generated tile picture; never written to files

    // The member defaults are what Reset leaves: objects are built by the
    // thousand on a load, each with three appearances.
    CHmAppearance() = default;

    void Reset();
    // Materials and tiling; with tiling on also pattern, tile size, angle, x
    // length, offset (within 1e-7) and joint colour. Spare, flags, names and
    // the tile picture never count.
    bool operator==(const CHmAppearance& other) const;
    bool operator!=(const CHmAppearance& other) const { return !(*this == other); }

    // 22 fields joined by "|". Textures go through the writer's relative
    // path rule, or the program's general rule when there is no writer.
    CHmString SaveToString(CHmIniWriter* writer) const;
    // Fields by position; a missing or unreadable field leaves its member as
    // it was, fields after the 22nd are ignored. Textures are made absolute
    // by the reader when there is one.
    void LoadFromString(const CHmString& text, CHmIniFileReader* reader);

    void CheckDiffToUndef(const CHmAppearance& other);
    bool HasUndefMember() const;
    void CopySkipUndef(CHmAppearance& target) const;

    // Tile width, x length and offset x by sx; tile height and offset y by sy.
    void Scale(double sx, double sy, double sz);
    void ClearTileCacheImage(bool unused = false) { m_sTilePictureFile = CHmString(); }

    // Tile pictures (AppearanceTiles.cpp). The tile picture, or null for an
    // untiled, untinted surface; holdsReference tells whether the caller must
    // Release the result.
    CHmPicBuf* GetTilePicture(bool& holdsReference, bool small);
    // The tile picture, else the first texture.
    CHmPicBuf* GetTextureImage(bool& holdsReference, bool small);
    // The file to use as the surface's texture in 3D.
    CHmString GetTextureFileURL();
    void SaveAsTileCacheImage(CHmPicBuf* picture);
};

// One named appearance of a material list.
class CHmMatTableItem
{
public:
    CHmString m_sName;          // empty for standard and used colours
    CHmAppearance m_Appearance;

    CHmMatTableItem() = default;
    explicit CHmMatTableItem(unsigned color);
    explicit CHmMatTableItem(const CHmMaterial* material);
    explicit CHmMatTableItem(const CHmAppearance* appearance);

    // Appearances only; names are ignored.
    bool operator==(const CHmMatTableItem& other) const { return m_Appearance == other.m_Appearance; }
    void Reset();
};

// An ordered list of named appearances: the colour dialog's favourites (with
// a file of its own), its used colours and the standard colours.
class CHmMaterialList : public IHmReadIniClient
{
public:
    static constexpr int kFileVersion = 1110;

    std::vector<CHmMatTableItem> m_Items;
    CHmString m_sFile; // full path; empty for lists that are never stored

    CHmMaterialList() = default;
    ~CHmMaterialList() override = default;

    int size() const { return static_cast<int>(m_Items.size()); }
    void clear() { m_Items.clear(); }
    void pop_back() { m_Items.pop_back(); } // the list must not be empty
    void push_back(const CHmMaterial& material) { m_Items.emplace_back(&material); }
    CHmMatTableItem& operator[](int i) { return m_Items[static_cast<size_t>(i)]; }
    const CHmMatTableItem& operator[](int i) const { return m_Items[static_cast<size_t>(i)]; }

    // First item whose appearance equals the given one, -1 when none.
    int IndexOf(const CHmAppearance& appearance) const;

    // Replaces the items from the old one-line form of the settings:
    // groups of name|colour|transparency|texture|... each ended by "~~".
    void LoadFromString(const CHmString& text);

    // A missing or unreadable file leaves the list as it was; a second
    // "MaterialList" section replaces what the first gave.
    void LoadFromDisk();
    // Writes the file, first copying every texture that lies outside the
    // file's folder into it. False when the file could not be written
    // completely (an earlier file is then left as it was) or a texture could
    // not be copied (its item keeps the original path).
    bool SaveToDisk();

    // The 50 built-in colours, filled on the first call.
    static CHmMaterialList& StandardColors();

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;
};

// A font description; the angle is used by the drawing context only.
class CHmFont
{
public:
    CHmString m_sFace = "Tahoma";
    double m_dSize = 11.0; // points
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    bool m_bStrikeOut = false;
    double m_dAngle = 0.0; // not part of the text form

    CHmFont() = default;

    // face|size|1|0|style with style = bold + 2 italic + 4 underline + 8 strike-out.
    CHmString SaveToString() const;
    // Face and size stay when their fields are missing; the style flags are
    // always taken from the fifth field (cleared when it is missing).
    void LoadFromString(const CHmString& text);

    void ToQFont(QFont* font) const;
    void FromQFont(const QFont* font);
};
