#include "graphics/Materials.h"

#include "foundation/Utils.h"

#include <cstdlib>

namespace
{

constexpr int kAppearanceFields = 22;

CHmString HexColor(unsigned color)
{
    return CHmString::IntToHex(color, 6, true);
}

CHmString IntText(int v)
{
    return CHmString().sprintf("%d", v);
}

// An integer field; an unreadable one keeps the member.
void ReadInt(const CHmString& token, int& member)
{
    member = token.ToIntDef(member);
}

void ReadUnsigned(const CHmString& token, unsigned& member)
{
    member = static_cast<unsigned>(token.ToIntDef(static_cast<int>(member)));
}

// The flags are written with "%u": read them the same way, so that a word
// with the top bit set comes back whole instead of saturating as an int.
void ReadFlags(const CHmString& token, uint32_t& member)
{
    const char* text = token.c_str();
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p < '0' || *p > '9' || token.StartsWith("0x"))
    {
        ReadUnsigned(token, member); // signs, hexadecimal, or nothing to read
        return;
    }
    char* end = nullptr;
    const unsigned long long v = std::strtoull(p, &end, 10);
    if (end != p && v <= 0xFFFFFFFFull)
        member = static_cast<uint32_t>(v);
}

CHmString StoredTexture(const CHmString& path, CHmIniWriter* writer)
{
    if (path.IsEmpty())
        return path;
    if (writer != nullptr)
    {
        CHmString copy = path; // the writer may rewrite its argument
        return writer->MakeRelativePath(copy);
    }
    return CHmUtils::MakeRelativePath(path, CHmString());
}

CHmString LoadedTexture(const CHmString& token, CHmIniFileReader* reader)
{
    // An empty field is no texture: never hand it to the reader, which
    // would resolve it against the file's folder.
    if (reader == nullptr || token.IsEmpty())
        return token;
    return reader->MakeAbsolutePath(token);
}

} // namespace

// ---- CHmMaterial ----------------------------------------------------------------

bool CHmMaterial::operator==(const CHmMaterial& other) const
{
    return m_nColor == other.m_nColor && m_nTransparency == other.m_nTransparency && m_sTexture == other.m_sTexture;
}

void CHmMaterial::CheckDiffToUndef(const CHmMaterial& other)
{
    if ((m_nColor & HM_COLOR_RGB_MASK) != (other.m_nColor & HM_COLOR_RGB_MASK))
        m_nColor = HM_COLOR_DIFFERS;
    if (m_nTransparency != other.m_nTransparency)
        m_nTransparency = -1;
    if (m_sTexture != other.m_sTexture)
        m_sTexture = "?";
}

void CHmMaterial::CopySkipUndef(CHmMaterial& target) const
{
    if (m_nColor != HM_COLOR_DIFFERS)
        target.m_nColor = m_nColor;
    if (m_nTransparency != -1)
        target.m_nTransparency = m_nTransparency;
    if (!(m_sTexture == "?"))
        target.m_sTexture = m_sTexture;
}

// ---- CHmAppearance ----------------------------------------------------------------

void CHmAppearance::Reset()
{
    m_nSpare = 0;
    m_Material1 = CHmMaterial(0xFFFFFFu, 0, CHmString());
    m_Material2 = CHmMaterial();
    m_nTiling = 0;
    m_nPattern = PATTERN_SINGLE;
    m_dTileWidth = 0.0;
    m_dTileHeight = 0.0;
    m_nLayoutAngle = 0;
    m_Offset = CHmDPoint();
    m_dXLength = 0.0;
    m_nJointColor = kDefaultJointColor;
    m_nTextureFlags = 0;
    m_sTextureName = CHmString();
    m_sTilePictureFile = CHmString();
}

bool CHmAppearance::operator==(const CHmAppearance& other) const
{
    if (!(m_Material1 == other.m_Material1) || !(m_Material2 == other.m_Material2) || m_nTiling != other.m_nTiling)
        return false;
    if (m_nTiling == 0)
        return true;
    return m_nPattern == other.m_nPattern && m_dTileWidth == other.m_dTileWidth &&
           m_dTileHeight == other.m_dTileHeight && m_nLayoutAngle == other.m_nLayoutAngle &&
           m_dXLength == other.m_dXLength && m_Offset == other.m_Offset && m_nJointColor == other.m_nJointColor;
}

CHmString CHmAppearance::SaveToString(CHmIniWriter* writer) const
{
    CHmString s;
    s.Reserve(160);
    auto field = [&s](const CHmString& v, bool last = false) {
        s += v;
        if (!last)
            s += "|";
    };
    field(StoredTexture(m_Material1.m_sTexture, writer));
    field(StoredTexture(m_Material2.m_sTexture, writer));
    field(IntText(m_nSpare));
    field(IntText(m_nTiling));
    field(IntText(m_nPattern));
    field(IntText(m_nLayoutAngle));
    field("-1"); // no longer used
    field(DblSave(m_dTileWidth));
    field(DblSave(m_dTileHeight));
    field(DblSave(m_dXLength));
    field(DblSave(m_Offset.x));
    field(DblSave(m_Offset.y));
    field("0"); // no longer used
    field(HexColor(m_Material1.m_nColor));
    field("0xFFFFFF"); // two colours that are no longer used
    field("0xFFFFFF");
    field(HexColor(m_Material2.m_nColor));
    field(HexColor(m_nJointColor));
    field(CHmString().sprintf("%u", m_nTextureFlags));
    field(CHmString().sprintf("%i", m_Material1.m_nTransparency));
    field(CHmString().sprintf("%i", m_Material2.m_nTransparency));
    field(m_sTextureName, true);
    return s;
}

void CHmAppearance::LoadFromString(const CHmString& text, CHmIniFileReader* reader)
{
    CHmStringTokenizerUtf8 tokens(text, '|');
    for (int i = 0; i < kAppearanceFields && tokens.IsNextToken(); ++i)
    {
        const CHmString t = tokens.GetNextToken();
        switch (i)
        {
        case 0: m_Material1.m_sTexture = LoadedTexture(t, reader); break;
        case 1: m_Material2.m_sTexture = LoadedTexture(t, reader); break;
        case 2: ReadInt(t, m_nSpare); break;
        case 3: ReadInt(t, m_nTiling); break;
        case 4: ReadInt(t, m_nPattern); break;
        case 5: ReadInt(t, m_nLayoutAngle); break;
        case 6: break;
        case 7: m_dTileWidth = DblLoad(t, m_dTileWidth); break;
        case 8: m_dTileHeight = DblLoad(t, m_dTileHeight); break;
        case 9: m_dXLength = DblLoad(t, m_dXLength); break;
        case 10: m_Offset.x = DblLoad(t, m_Offset.x); break;
        case 11: m_Offset.y = DblLoad(t, m_Offset.y); break;
        case 12: break;
        case 13: ReadUnsigned(t, m_Material1.m_nColor); break;
        case 14: break;
        case 15: break;
        case 16: ReadUnsigned(t, m_Material2.m_nColor); break;
        case 17: ReadUnsigned(t, m_nJointColor); break;
        case 18: ReadFlags(t, m_nTextureFlags); break;
        case 19: ReadInt(t, m_Material1.m_nTransparency); break;
        case 20: ReadInt(t, m_Material2.m_nTransparency); break;
        case 21: m_sTextureName = t; break;
        }
    }
    if (reader != nullptr && reader->m_nFileVersion < HM_APPEARANCE_REALSIZE_FLAG_VERSION &&
        !m_Material1.m_sTexture.IsEmpty() && m_nTiling == 1 && m_nTextureFlags == 0)
        m_nTextureFlags = HM_TEXFLAG_REAL_SIZE;
}

void CHmAppearance::CheckDiffToUndef(const CHmAppearance& other)
{
    m_Material1.CheckDiffToUndef(other.m_Material1);
    m_Material2.CheckDiffToUndef(other.m_Material2);
    if (m_nTiling != other.m_nTiling)
        m_nTiling = -1;
    if (m_nPattern != other.m_nPattern)
        m_nPattern = -1;
    if (m_nLayoutAngle != other.m_nLayoutAngle)
        m_nLayoutAngle = -1;
    if (m_dTileWidth != other.m_dTileWidth)
        m_dTileWidth = -1.0;
    if (m_dTileHeight != other.m_dTileHeight)
        m_dTileHeight = -1.0;
    if (m_dXLength != other.m_dXLength)
        m_dXLength = -1.0;
    if ((m_nJointColor & HM_COLOR_RGB_MASK) != (other.m_nJointColor & HM_COLOR_RGB_MASK))
        m_nJointColor = HM_COLOR_DIFFERS;
}

bool CHmAppearance::HasUndefMember() const
{
    const CHmMaterial* mats[] = {&m_Material1, &m_Material2};
    for (const CHmMaterial* m : mats)
        if (m->m_nColor == HM_COLOR_DIFFERS || m->m_nTransparency == -1 || m->m_sTexture == "?")
            return true;
    return m_nTiling == -1 || m_nPattern == -1 || m_nLayoutAngle == -1 || m_dTileWidth == -1.0 ||
           m_dTileHeight == -1.0 || m_dXLength == -1.0 || m_nJointColor == HM_COLOR_DIFFERS;
}

void CHmAppearance::CopySkipUndef(CHmAppearance& target) const
{
    if (!(m_Material1.m_sTexture == "?"))
    {
        target.m_nTextureFlags = m_nTextureFlags;
        target.m_sTextureName = m_sTextureName;
    }
    m_Material1.CopySkipUndef(target.m_Material1);
    m_Material2.CopySkipUndef(target.m_Material2);
    if (m_nTiling != -1)
        target.m_nTiling = m_nTiling;
    if (m_nPattern != -1)
        target.m_nPattern = m_nPattern;
    if (m_nLayoutAngle != -1)
        target.m_nLayoutAngle = m_nLayoutAngle;
    if (m_dTileWidth != -1.0)
        target.m_dTileWidth = m_dTileWidth;
    if (m_dTileHeight != -1.0)
        target.m_dTileHeight = m_dTileHeight;
    if (m_dXLength != -1.0)
        target.m_dXLength = m_dXLength;
    if (m_nJointColor != HM_COLOR_DIFFERS)
        target.m_nJointColor = m_nJointColor;
    // The target's tile picture no longer matches when any member was kept.
    if (HasUndefMember())
        target.m_sTilePictureFile = CHmString();
    else
        target.m_sTilePictureFile = m_sTilePictureFile;
}

void CHmAppearance::Scale(double sx, double sy, double sz)
{
    m_dTileWidth *= sx;
    m_dXLength *= sx;
    m_Offset.x *= sx;
    m_dTileHeight *= sy;
    m_Offset.y *= sy;
}
