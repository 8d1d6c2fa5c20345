#include "graphics/Materials.h"

#include "foundation/Utils.h"
#include "foundation/WholeNumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr int kAppearanceFields = 22;

// The text form is read and written for every surface of every object of a
// project, so both directions work on raw bytes: fields are parsed where they
// stand in the text, and numbers are appended to one buffer. The readers
// below give exactly what the string forms (ToIntDef, DblLoad) give for the
// field alone: none of them can read past a "|", and a field's end is either
// a "|" or the text's terminating NUL.
struct Field
{
    const char* p;  // first byte, inside a NUL-terminated text
    size_t n;       // bytes up to the delimiter
};

// What CHmString::ToIntDef reads from the field.
int FieldToIntDef(const Field& f, int def)
{
    int whole;
    if (HmTryReadWholeInt(f.p, f.n, whole))
        return whole;
    if (f.n > 2 && f.p[0] == '0' && f.p[1] == 'x')
    {
        char* end = nullptr;
        const unsigned long v = std::strtoul(f.p + 2, &end, 16);
        if (end == f.p + 2)
            return def;
        return static_cast<int>(static_cast<unsigned int>(v));
    }
    char* end = nullptr;
    const long v = std::strtol(f.p, &end, 10);
    if (end == f.p)
        return def;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// An integer field; an unreadable one keeps the member.
void ReadInt(const Field& f, int& member)
{
    member = FieldToIntDef(f, member);
}

void ReadUnsigned(const Field& f, unsigned& member)
{
    member = static_cast<unsigned>(FieldToIntDef(f, static_cast<int>(member)));
}

// The flags are written with "%u": read them the same way, so that a word
// with the top bit set comes back whole instead of saturating as an int.
void ReadFlags(const Field& f, uint32_t& member)
{
    const char* p = f.p;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p < '0' || *p > '9' || (f.n >= 2 && f.p[0] == '0' && f.p[1] == 'x'))
    {
        ReadUnsigned(f, member); // signs, hexadecimal, or nothing to read
        return;
    }
    char* end = nullptr;
    const unsigned long long v = std::strtoull(p, &end, 10);
    if (end != p && v <= 0xFFFFFFFFull)
        member = static_cast<uint32_t>(v);
}

void AppendInt(std::string& s, int v)
{
    char buf[16];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), v);
    s.append(buf, static_cast<size_t>(r.ptr - buf));
}

void AppendUnsigned(std::string& s, unsigned v)
{
    char buf[16];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), v);
    s.append(buf, static_cast<size_t>(r.ptr - buf));
}

// "0x" and upper-case digits, at least six of them (CHmString::IntToHex).
void AppendHexColor(std::string& s, unsigned v)
{
    static const char digits[] = "0123456789ABCDEF";
    char buf[8];
    int len = 0;
    do
    {
        buf[7 - len] = digits[v & 0xFu];
        v >>= 4;
        ++len;
    } while (v != 0);
    s += "0x";
    if (len < 6)
        s.append(static_cast<size_t>(6 - len), '0');
    s.append(buf + 8 - len, static_cast<size_t>(len));
}

// DblSave's text, made where it goes.
void AppendDouble(std::string& s, double v)
{
    char text[kDblSaveTextSize];
    s.append(text, DblSaveTo(text, v));
}

void AppendTexture(std::string& s, const CHmString& path, CHmIniWriter* writer)
{
    if (path.IsEmpty())
        return;
    if (writer != nullptr)
    {
        CHmString copy = path; // the writer may rewrite its argument
        s += writer->MakeRelativePath(copy).str();
        return;
    }
    s += CHmUtils::MakeRelativePath(path, CHmString()).str();
}

void ReadTexture(const Field& f, CHmString& member, CHmIniFileReader* reader)
{
    // An empty field is no texture: never hand it to the reader, which
    // would resolve it against the file's folder.
    if (f.n == 0)
    {
        member.Clear();
        return;
    }
    if (reader == nullptr)
    {
        member.Assign(f.p, f.n);
        return;
    }
    member = reader->MakeAbsolutePath(CHmString(f.p, static_cast<int>(f.n)));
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
    // The member defaults of the class, member by member: strings are emptied in place instead of being
    // replaced by fresh ones.
    m_nSpare = 0;
    m_Material1.m_sTexture.Clear();
    m_Material1.m_nColor = 0xFFFFFFu;
    m_Material1.m_nTransparency = 0;
    m_Material2.m_sTexture.Clear();
    m_Material2.m_nColor = 0;
    m_Material2.m_nTransparency = 0;
    m_nTiling = 0;
    m_nPattern = PATTERN_SINGLE;
    m_dTileWidth = 0.0;
    m_dTileHeight = 0.0;
    m_nLayoutAngle = 0;
    m_Offset = CHmDPoint();
    m_dXLength = 0.0;
    m_nJointColor = kDefaultJointColor;
    m_nTextureFlags = 0;
    m_sTextureName.Clear();
    m_sTilePictureFile.Clear();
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
    std::string s;
    s.reserve(static_cast<size_t>(128 + m_Material1.m_sTexture.Length() + m_Material2.m_sTexture.Length() +
                                  m_sTextureName.Length()));
    AppendTexture(s, m_Material1.m_sTexture, writer);
    s += '|';
    AppendTexture(s, m_Material2.m_sTexture, writer);
    s += '|';
    AppendInt(s, m_nSpare);
    s += '|';
    AppendInt(s, m_nTiling);
    s += '|';
    AppendInt(s, m_nPattern);
    s += '|';
    AppendInt(s, m_nLayoutAngle);
    s += "|-1|"; // no longer used
    AppendDouble(s, m_dTileWidth);
    s += '|';
    AppendDouble(s, m_dTileHeight);
    s += '|';
    AppendDouble(s, m_dXLength);
    s += '|';
    AppendDouble(s, m_Offset.x);
    s += '|';
    AppendDouble(s, m_Offset.y);
    s += "|0|"; // no longer used
    AppendHexColor(s, m_Material1.m_nColor);
    s += "|0xFFFFFF|0xFFFFFF|"; // two colours that are no longer used
    AppendHexColor(s, m_Material2.m_nColor);
    s += '|';
    AppendHexColor(s, m_nJointColor);
    s += '|';
    AppendUnsigned(s, m_nTextureFlags);
    s += '|';
    AppendInt(s, m_Material1.m_nTransparency);
    s += '|';
    AppendInt(s, m_Material2.m_nTransparency);
    s += '|';
    s += m_sTextureName.str();
    return CHmString(std::move(s));
}

void CHmAppearance::LoadFromString(const CHmString& text, CHmIniFileReader* reader)
{
    // The fields are read where they stand in the text, so a text that is one
    // of this value's own strings is read from a copy.
    if (&text == &m_Material1.m_sTexture || &text == &m_Material2.m_sTexture || &text == &m_sTextureName ||
        &text == &m_sTilePictureFile)
    {
        const CHmString copy = text;
        LoadFromString(copy, reader);
        return;
    }
    // The fields of CHmStringTokenizerUtf8: empty ones between two "|" count,
    // nothing follows a final "|".
    const std::string& bytes = text.str();
    const char* const base = bytes.c_str();
    const size_t size = bytes.size();
    size_t pos = 0;
    for (int i = 0; i < kAppearanceFields && pos < size; ++i)
    {
        const void* bar = std::memchr(base + pos, '|', size - pos);
        const size_t stop = bar ? static_cast<size_t>(static_cast<const char*>(bar) - base) : size;
        const Field t{base + pos, stop - pos};
        pos = stop + 1;
        switch (i)
        {
        case 0: ReadTexture(t, m_Material1.m_sTexture, reader); break;
        case 1: ReadTexture(t, m_Material2.m_sTexture, reader); break;
        case 2: ReadInt(t, m_nSpare); break;
        case 3: ReadInt(t, m_nTiling); break;
        case 4: ReadInt(t, m_nPattern); break;
        case 5: ReadInt(t, m_nLayoutAngle); break;
        case 6: break;
        case 7: m_dTileWidth = DblLoad(t.p, m_dTileWidth); break;
        case 8: m_dTileHeight = DblLoad(t.p, m_dTileHeight); break;
        case 9: m_dXLength = DblLoad(t.p, m_dXLength); break;
        case 10: m_Offset.x = DblLoad(t.p, m_Offset.x); break;
        case 11: m_Offset.y = DblLoad(t.p, m_Offset.y); break;
        case 12: break;
        case 13: ReadUnsigned(t, m_Material1.m_nColor); break;
        case 14: break;
        case 15: break;
        case 16: ReadUnsigned(t, m_Material2.m_nColor); break;
        case 17: ReadUnsigned(t, m_nJointColor); break;
        case 18: ReadFlags(t, m_nTextureFlags); break;
        case 19: ReadInt(t, m_Material1.m_nTransparency); break;
        case 20: ReadInt(t, m_Material2.m_nTransparency); break;
        case 21: m_sTextureName.Assign(t.p, t.n); break;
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
