// The section text form of an object: what SaveToFile writes, how a section
// is read back and the fix-ups that bring objects of older files up to date.

#include "objects/Parts.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CoreState.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "foundation/WholeNumberText.h"
#include "objects/LibAppearance.h"
#include "graphics/PicBuf.h"

namespace
{
// Sizes and angles below this count as zero: the writer leaves them out, and the fix-ups treat
// such a frame thickness as not given.
constexpr double kTiny = 1e-7;
// Coordinates and sizes beyond this are broken values of old files.
constexpr double kMaxPlanValue = 1e11;
// Sub-objects reserved at once for an announced count; the rest grow as they come.

CHmString hm_colour_text(uint32_t colour)
{
    // CHmString::IntToHex(colour, 6, true) without its strings on the way:
    // at least six upper-case digits.
    static const char digits[] = "0123456789ABCDEF";
    // Room for eight hex digits and the two characters of the prefix, the most a 32-bit colour
    // needs.
    char text[10];
    int n = 0;
    // Digits are produced from the lowest up and stored from the end of the buffer backwards. The
    // loop runs until the value is used up and six digits are there: 0xFF gives 0x0000FF, while a
    // colour with a set top byte gives eight digits.
    for (uint32_t rest = colour; rest != 0 || n < 6; rest >>= 4)
        text[9 - n++] = digits[rest & 0xFu];
    // The prefix is stored backwards as well, x before 0. The text then starts n characters before
    // the end of the buffer.
    text[9 - n++] = 'x';
    text[9 - n++] = '0';
    return CHmString(text + 10 - n, n);
}

// CHmLocStrings::ReplaceNewLines into field; nearly every caption is one
// line without a backslash, and is then taken as it is.
void hm_read_lines(const CHmString& value, CHmString& field)
{
    if (value.str().find('\\') == std::string::npos)
        field = value;
    else
        field = CHmLocStrings::ReplaceNewLines(value);
}

// CHmIniFileReader::ToInt, with the common shapes read in place.
int hm_read_int(const CHmString& value, int current)
{
    // Holds a value only after the quick read has succeeded; the fallback below must not use it.
    int v;
    if (HmTryReadWholeInt(value.str().data(), value.str().size(), v))
        return v;
    return CHmIniFileReader::ToInt(value, current);
}

// The current colour passes through int as the fallback and comes back with the same 32 bits, so
// marks such as HM_COLOR_UNSET survive the trip.
uint32_t hm_read_colour(const CHmString& value, uint32_t current)
{
    return static_cast<uint32_t>(hm_read_int(value, static_cast<int>(current)));
}

// Reads as double first, so that a number too large for a float can be noticed before the
// conversion. 1e39, an infinity or a NaN leaves the current value in place.
float hm_read_float(const CHmString& value, float current)
{
    const double v = CHmIniFileReader::ToDouble(value, static_cast<double>(current));
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return current;
    return static_cast<float>(v);
}

// Keeps the low 16 bits and does not clamp: 40000 becomes -25536, and a negative number from the
// writer comes back unchanged.
int16_t hm_read_int16(const CHmString& value, int16_t current)
{
    // The 16 bits as written: a table with 128 or more columns is stored negative.
    return static_cast<int16_t>(static_cast<uint16_t>(hm_read_int(value, current)));
}

// Transparency percent from a fraction 0 to 1; the old percent on a parse failure.
int hm_read_fraction_percent(const CHmString& value, int current)
{
    // NaN serves as the failure mark because any ordinary number, 0 and -1 included, could stand
    // in the file.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double v = CHmIniFileReader::ToDouble(value, nan);
    if (std::isnan(v))
        return current;
    // The added half rounds to the nearest percent once the fraction is cut off: 0.3 gives 30.5
    // and then 30. A value of 1.7 ends at 100 and -0.2 at 0.
    double percent = v * 100.0 + 0.5;
    // A broken value must not overflow the integer conversion.
    if (percent < 0.0)
        percent = 0.0;
    if (percent > 100.0)
        percent = 100.0;
    return static_cast<int>(percent);
}
// TypeIDFromName, told apart by length before the bytes: every section
// names its type, and the names are distinct.
int hm_part_type(const CHmString& name)
{
    // Filled once, on the first call, in the order of the type ids, so that an index into the list
    // is the id itself.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int id = 0; id < HM_PT_COUNT; ++id)
            all.push_back(CHmPart::TypeNameFromID(id).str());
        return all;
    }();
    const std::string& text = name.str();
    for (size_t id = 0; id < names.size(); ++id)
        if (names[id].size() == text.size() && names[id] == text)
            return static_cast<int>(id);
    // A name that matches no entry exactly is left to the general lookup, which decides what an
    // unknown name becomes.
    return CHmPart::TypeIDFromName(name);
}

// One entry for each key a section may hold. FillColor, FrontColor, FrontTransp, FrontTexture,
// Transparency, Texture and Library are read but not written by SaveToFileAt. A new key needs an
// entry here, a comparison in hm_part_key and a case in OnReadIniValue; without the comparison it
// ends as Unknown and its value is dropped without a message.
enum class EPartKey
{
    Unknown,
    AppearFill,
    AppearFront,
    ActiveWidth,
    Angle,
    AppTag,
    Caption,
    Comment,
    CustomID,
    Doorframe,
    EmissiveColor,
    FillStyle,
    FillColor,
    Font,
    FrontColorEnable,
    FileLink,
    FrontColor,
    FrontTransp,
    FrontTexture,
    GroupID,
    Height,
    HandleType,
    LineColor,
    LineStyle,
    LineEnds,
    LineThick,
    Locked,
    Layer,
    LibObjID,
    Lib3DImgIdx,
    Lib3DImgPng,
    Library,
    MatSpecular,
    MatShininess,
    Opened,
    OverlayTexture,
    PosX,
    PosY,
    PosZ,
    Polygon,
    Price,
    Payload,
    Rotation,
    Rotation3D,
    SubType,
    SnapToWall,
    SoundClip,
    SpecificDisability,
    SnapRegion,
    SubPartCount,
    Type,
    TextColor,
    Thickness,
    Transparency,
    Texture,
    UserLibID,
    UnlockPassword,
    Width,
    WallRotation,
    WrlProto,
    WrlPrototype,
    WrlProtoStd,
    WrlUseModelMaterial,
    WrlProtoWidth,
    WrlProtoHeight,
    WrlProtoZHeight,
    WrlProtoOffX,
    WrlProtoOffY,
    WrlProtoOffZ,
    WrlProtoRotation,
    WrlTextureFiles,
    Wrl3dAsBillboard,
    ZHeight,
};

// A comparison with a literal of fixed length, which the compiler does in
// place instead of calling memcmp.
template <size_t N>
inline bool hm_key_is(std::string_view k, const char (&literal)[N])
{
    // N counts the literal's closing zero, hence N - 1. The length is compared first, so memcmp
    // never reads past the end of k, and WrlProto is not taken for the start of WrlProtoStd.
    return k.size() == N - 1 && std::memcmp(k.data(), literal, N - 1) == 0;
}

// Keys are told apart by their first byte and then by length and bytes: the
// loader meets some ten keys in each of thousands of object sections, and
// this costs less than a hash of each key or a run of C-string compares.
EPartKey hm_part_key(const CHmString& key)
{
    const std::string_view k(key.str());
    // Must come before the switch, which looks at the first character.
    if (k.empty())
        return EPartKey::Unknown;
    // Letters are compared as they are: a key written as width instead of Width is Unknown. The
    // first letter picks the group, so a comparison placed under the wrong letter would never
    // match.
    switch (k[0])
    {
    case 'A':
        if (hm_key_is(k, "ActiveWidth"))
            return EPartKey::ActiveWidth;
        if (hm_key_is(k, "Angle"))
            return EPartKey::Angle;
        if (hm_key_is(k, "AppTag"))
            return EPartKey::AppTag;
        if (hm_key_is(k, "AppearFill"))
            return EPartKey::AppearFill;
        if (hm_key_is(k, "AppearFront"))
            return EPartKey::AppearFront;
        break;
    case 'C':
        if (hm_key_is(k, "Caption"))
            return EPartKey::Caption;
        if (hm_key_is(k, "Comment"))
            return EPartKey::Comment;
        if (hm_key_is(k, "CustomID"))
            return EPartKey::CustomID;
        break;
    case 'D':
        if (hm_key_is(k, "Doorframe"))
            return EPartKey::Doorframe;
        break;
    case 'E':
        if (hm_key_is(k, "EmissiveColor"))
            return EPartKey::EmissiveColor;
        break;
    case 'F':
        if (hm_key_is(k, "FileLink"))
            return EPartKey::FileLink;
        if (hm_key_is(k, "FillColor"))
            return EPartKey::FillColor;
        if (hm_key_is(k, "FillStyle"))
            return EPartKey::FillStyle;
        if (hm_key_is(k, "Font"))
            return EPartKey::Font;
        if (hm_key_is(k, "FrontColor"))
            return EPartKey::FrontColor;
        if (hm_key_is(k, "FrontColorEnable"))
            return EPartKey::FrontColorEnable;
        if (hm_key_is(k, "FrontTexture"))
            return EPartKey::FrontTexture;
        if (hm_key_is(k, "FrontTransp"))
            return EPartKey::FrontTransp;
        break;
    case 'G':
        if (hm_key_is(k, "GroupID"))
            return EPartKey::GroupID;
        break;
    case 'H':
        if (hm_key_is(k, "HandleType"))
            return EPartKey::HandleType;
        if (hm_key_is(k, "Height"))
            return EPartKey::Height;
        break;
    case 'L':
        if (hm_key_is(k, "Layer"))
            return EPartKey::Layer;
        if (hm_key_is(k, "Lib3DImgIdx"))
            return EPartKey::Lib3DImgIdx;
        if (hm_key_is(k, "Lib3DImgPng"))
            return EPartKey::Lib3DImgPng;
        if (hm_key_is(k, "LibObjID"))
            return EPartKey::LibObjID;
        if (hm_key_is(k, "Library"))
            return EPartKey::Library;
        if (hm_key_is(k, "LineColor"))
            return EPartKey::LineColor;
        if (hm_key_is(k, "LineEnds"))
            return EPartKey::LineEnds;
        if (hm_key_is(k, "LineStyle"))
            return EPartKey::LineStyle;
        if (hm_key_is(k, "LineThick"))
            return EPartKey::LineThick;
        if (hm_key_is(k, "Locked"))
            return EPartKey::Locked;
        break;
    case 'M':
        if (hm_key_is(k, "MatShininess"))
            return EPartKey::MatShininess;
        if (hm_key_is(k, "MatSpecular"))
            return EPartKey::MatSpecular;
        break;
    case 'O':
        if (hm_key_is(k, "Opened"))
            return EPartKey::Opened;
        if (hm_key_is(k, "OverlayTexture"))
            return EPartKey::OverlayTexture;
        break;
    case 'P':
        if (hm_key_is(k, "Payload"))
            return EPartKey::Payload;
        if (hm_key_is(k, "Polygon"))
            return EPartKey::Polygon;
        if (hm_key_is(k, "PosX"))
            return EPartKey::PosX;
        if (hm_key_is(k, "PosY"))
            return EPartKey::PosY;
        if (hm_key_is(k, "PosZ"))
            return EPartKey::PosZ;
        if (hm_key_is(k, "Price"))
            return EPartKey::Price;
        break;
    case 'R':
        if (hm_key_is(k, "Rotation"))
            return EPartKey::Rotation;
        if (hm_key_is(k, "Rotation3D"))
            return EPartKey::Rotation3D;
        break;
    case 'S':
        if (hm_key_is(k, "SnapRegion"))
            return EPartKey::SnapRegion;
        if (hm_key_is(k, "SnapToWall"))
            return EPartKey::SnapToWall;
        if (hm_key_is(k, "SoundClip"))
            return EPartKey::SoundClip;
        if (hm_key_is(k, "SpecificDisability"))
            return EPartKey::SpecificDisability;
        if (hm_key_is(k, "SubPartCount"))
            return EPartKey::SubPartCount;
        if (hm_key_is(k, "SubType"))
            return EPartKey::SubType;
        break;
    case 'T':
        if (hm_key_is(k, "TextColor"))
            return EPartKey::TextColor;
        if (hm_key_is(k, "Texture"))
            return EPartKey::Texture;
        if (hm_key_is(k, "Thickness"))
            return EPartKey::Thickness;
        if (hm_key_is(k, "Transparency"))
            return EPartKey::Transparency;
        if (hm_key_is(k, "Type"))
            return EPartKey::Type;
        break;
    case 'U':
        if (hm_key_is(k, "UnlockPassword"))
            return EPartKey::UnlockPassword;
        if (hm_key_is(k, "UserLibID"))
            return EPartKey::UserLibID;
        break;
    case 'W':
        if (hm_key_is(k, "WallRotation"))
            return EPartKey::WallRotation;
        if (hm_key_is(k, "Width"))
            return EPartKey::Width;
        if (hm_key_is(k, "Wrl3dAsBillboard"))
            return EPartKey::Wrl3dAsBillboard;
        if (hm_key_is(k, "WrlProto"))
            return EPartKey::WrlProto;
        if (hm_key_is(k, "WrlProtoHeight"))
            return EPartKey::WrlProtoHeight;
        if (hm_key_is(k, "WrlProtoOffX"))
            return EPartKey::WrlProtoOffX;
        if (hm_key_is(k, "WrlProtoOffY"))
            return EPartKey::WrlProtoOffY;
        if (hm_key_is(k, "WrlProtoOffZ"))
            return EPartKey::WrlProtoOffZ;
        if (hm_key_is(k, "WrlProtoRotation"))
            return EPartKey::WrlProtoRotation;
        if (hm_key_is(k, "WrlProtoStd"))
            return EPartKey::WrlProtoStd;
        if (hm_key_is(k, "WrlProtoWidth"))
            return EPartKey::WrlProtoWidth;
        if (hm_key_is(k, "WrlProtoZHeight"))
            return EPartKey::WrlProtoZHeight;
        if (hm_key_is(k, "WrlPrototype"))
            return EPartKey::WrlPrototype;
        if (hm_key_is(k, "WrlTextureFiles"))
            return EPartKey::WrlTextureFiles;
        if (hm_key_is(k, "WrlUseModelMaterial"))
            return EPartKey::WrlUseModelMaterial;
        break;
    case 'Z':
        if (hm_key_is(k, "ZHeight"))
            return EPartKey::ZHeight;
        break;
    default:
        break;
    }
    return EPartKey::Unknown;
}
} // namespace

// ---- Writing ------------------------------------------------------------------------

bool CHmPart::SaveToFile(CHmIniWriter* writer, const CHmString& section, bool libraryMode, const CHmPart* parent)
{
    // The object named by the caller is level 0; the depth grows by one with each level of
    // sub-objects.
    return SaveToFileAt(writer, section, libraryMode, parent, 0);
}

// Writes one section for this object and then, for complex objects and tables, one for each
// sub-object. A failed write does not stop the rest; it only turns the result to false. The parent
// is given for members of a complex object and is null for table cells and for top objects, which
// decides which values may be left out.
bool CHmPart::SaveToFileAt(CHmIniWriter* writer, const CHmString& section, bool libraryMode, const CHmPart* parent,
                           int depth)
{
    if (!writer)
        return false;
    bool ok = writer->StartSection(section);
    // The write has already happened when its result arrives here as an argument, so an earlier
    // failure does not keep later keys from being written.
    auto track = [&ok](bool written) { ok = written && ok; };

    // Texts of one line, nearly all, are written as they are, not copied.
    auto writeLines = [&](const char* key, const CHmString& text) {
        if (text.str().find('\n') == std::string::npos)
            track(writer->WriteString(key, text));
        else
            track(writer->WriteString(key, CHmLocStrings::AddNewLines(text)));
    };
    track(writer->WriteString("Type", TypeNameFromID(m_nType)));
    if (!m_sCaption.IsEmpty())
        writeLines("Caption", m_sCaption);
    track(writer->WriteDouble("Width", m_dWidth));
    track(writer->WriteDouble("Height", m_dHeight));
    track(writer->WriteDouble("ZHeight", m_dZHeight));
    // Just the top object of a library entry goes without its place and rotation. Sub-objects are
    // written with libraryMode false, so they keep their position inside the whole.
    if (!libraryMode || parent)
    {
        track(writer->WriteDouble("PosX", m_dPosX));
        track(writer->WriteDouble("PosY", m_dPosY));
        track(writer->WriteDouble("Rotation", m_dRotation));
    }
    track(writer->WriteDouble("PosZ", m_dPosZ));
    // Keys left out here and below rely on the reader: a missing key leaves the field at the value
    // it had after the reset.
    if (std::fabs(m_dActiveWidth) >= kTiny)
        track(writer->WriteDouble("ActiveWidth", m_dActiveWidth));
    if (std::fabs(m_dRotation3D) >= kTiny)
        track(writer->WriteDouble("Rotation3D", m_dRotation3D));
    if (m_nType == HM_PT_ANGLE)
        track(writer->WriteDouble("Angle", m_dAngle));
    if (m_pFont)
        track(writer->WriteString("Font", m_pFont->SaveToString()));
    if (m_nSubType != 0)
        track(writer->WriteInteger("SubType", m_nSubType));
    // Asked once and used twice, for the handle type here and for the opened state further down.
    const bool doorState = HasCap(HM_CAP_DOOR_STATE);
    if (doorState)
        track(writer->WriteInteger("HandleType", m_nHandleType));
    if (m_bDoorframe)
        track(writer->WriteInteger("Doorframe", 1));
    if (std::fabs(m_dThickness) >= kTiny)
        track(writer->WriteDouble("Thickness", m_dThickness));

    // Values equal to what the reader will fill in are left out: the parent's
    // for a sub-object of a group, the fixed defaults otherwise. A group whose
    // id is 0 does not hand its values down on reading (its sub-objects get the
    // fixed defaults), so its sub-objects are written as if they had no parent.
    const CHmPart* colourParent = parent && parent->m_nGroupID != 0 ? parent : nullptr;
    // The fixed defaults must be the ones ApplyLoadFixups fills in. Changing one of them also
    // changes the look of objects in files already saved, because their sections do not name the
    // value.
    if (m_clLineColor != (colourParent ? colourParent->m_clLineColor : HmSaveSkipDefault::clLineColor))
        track(writer->WriteString("LineColor", hm_colour_text(m_clLineColor)));
    if (m_nFillStyle != (colourParent ? colourParent->m_nFillStyle : HmSaveSkipDefault::nFillStyle))
        track(writer->WriteInteger("FillStyle", m_nFillStyle));
    if (m_clTextColor != (colourParent ? colourParent->m_clTextColor : HmSaveSkipDefault::clTextColor))
        track(writer->WriteString("TextColor", hm_colour_text(m_clTextColor)));
    if (m_nEmissiveColor != (colourParent ? colourParent->m_nEmissiveColor : HmSaveSkipDefault::nEmission))
        track(writer->WriteInteger("EmissiveColor", m_nEmissiveColor));
    if (m_clMatSpecular != (colourParent ? colourParent->m_clMatSpecular : HmSaveSkipDefault::clSpecular))
        track(writer->WriteString("MatSpecular", hm_colour_text(m_clMatSpecular)));
    if (m_nMatShininess != (colourParent ? colourParent->m_nMatShininess : HmSaveSkipDefault::nShininess))
        track(writer->WriteInteger("MatShininess", m_nMatShininess));
    // Written without a comparison, unlike the colours above. It carries the fill colour, for
    // which files after 719 need no key of their own.
    track(writer->WriteString("AppearFill", m_AppearFill.SaveToString(writer)));
    // A front appearance that is switched off is not stored, so its settings are gone after saving
    // and loading.
    if (m_bFrontColorEnable)
    {
        track(writer->WriteInteger("FrontColorEnable", 1));
        track(writer->WriteString("AppearFront", m_AppearFront.SaveToString(writer)));
    }
    if (m_nLineStyle != (colourParent ? colourParent->m_nLineStyle : HmSaveSkipDefault::nLineStyle))
        track(writer->WriteInteger("LineStyle", m_nLineStyle));
    if (m_nType == HM_PT_MEASLINE)
        track(writer->WriteInteger("LineEnds", m_nLineEnds));
    if (m_fLineThick != 1.0f)
        track(writer->WriteDouble("LineThick", m_fLineThick));
    if (m_nLocked != 0)
        track(writer->WriteInteger("Locked", m_nLocked));
    if (!m_sUnlockPassword.IsEmpty())
        track(writer->WriteString("UnlockPassword", m_sUnlockPassword));
    // The layer, the wall snap and the wall rotation are not written for members of a complex
    // object. Table cells come here with a null parent and do write them.
    if (!parent && m_nLayer != 0)
        track(writer->WriteInteger("Layer", m_nLayer));
    if (!parent && m_bSnapToWall)
        track(writer->WriteInteger("SnapToWall", 1));
    if (!parent && m_dWallRotation != 0.0)
        track(writer->WriteDouble("WallRotation", m_dWallRotation));
    if (!m_sFileLink.IsEmpty())
        track(writer->WriteString("FileLink", m_sFileLink));
    if (!m_sSoundClip.IsEmpty())
    {
        // MakeRelativePath gets a copy, so the object's own path stays as it is whatever the call
        // does with its argument. The other paths below are handled the same way.
        CHmString path = m_sSoundClip;
        track(writer->WriteString("SoundClip", writer->MakeRelativePath(path)));
    }
    if (m_nAppTag != 0)
        track(writer->WriteInteger("AppTag", m_nAppTag));
    if (doorState)
        track(writer->WriteBool("Opened", m_bOpened));
    // Made relative to the writer's folder; ApplyLoadFixups makes it a full path again with the
    // folder of the file being read.
    if (!m_sOverlayTexture.IsEmpty())
        track(writer->WriteString("OverlayTexture", CHmUtils::MakeRelativePath(m_sOverlayTexture, writer->m_sFolder)));
    if (m_nPrice != 0)
        track(writer->WriteInteger("Price", m_nPrice));
    if (!m_sCustomID.IsEmpty())
        track(writer->WriteString("CustomID", m_sCustomID));
    if (!m_sComment.IsEmpty())
        writeLines("Comment", m_sComment);
    if (m_nLibObjID != 0)
        track(writer->WriteInteger("LibObjID", m_nLibObjID));
    // Sub-objects are written with libraryMode false, so this id appears for the top object only.
    if (libraryMode && m_nUserLibID != 0)
        track(writer->WriteInteger("UserLibID", m_nUserLibID));
    // -1 means that no library image is chosen, while 0 is a real index and is written. The
    // picture path is stored only along with an index.
    if (m_nLib3DImgIdx != -1)
    {
        track(writer->WriteInteger("Lib3DImgIdx", m_nLib3DImgIdx));
        if (!m_sLib3DImgPng.IsEmpty())
        {
            CHmString path = m_sLib3DImgPng;
            track(writer->WriteString("Lib3DImgPng", writer->MakeRelativePath(path)));
        }
    }
    if (!m_sWrlProto.IsEmpty())
    {
        // The model's own settings mean nothing without a model.
        CHmString path = m_sWrlProto;
        track(writer->WriteString("WrlProto", writer->MakeRelativePath(path)));
        track(writer->WriteString("WrlPrototype", m_sWrlPrototype));
        track(writer->WriteBool("WrlProtoStd", m_bWrlProtoStd));
        track(writer->WriteBool("WrlUseModelMaterial", m_bWrlUseModelMaterial));
        // The scale factors are compared exactly with 1 and the offsets and the rotation with 0,
        // so even a tiny change is stored.
        if (m_fWrlProtoWidth != 1.0f)
            track(writer->WriteDouble("WrlProtoWidth", m_fWrlProtoWidth));
        if (m_fWrlProtoHeight != 1.0f)
            track(writer->WriteDouble("WrlProtoHeight", m_fWrlProtoHeight));
        if (m_fWrlProtoZHeight != 1.0f)
            track(writer->WriteDouble("WrlProtoZHeight", m_fWrlProtoZHeight));
        if (m_fWrlProtoOffX != 0.0f)
            track(writer->WriteDouble("WrlProtoOffX", m_fWrlProtoOffX));
        if (m_fWrlProtoOffY != 0.0f)
            track(writer->WriteDouble("WrlProtoOffY", m_fWrlProtoOffY));
        if (m_fWrlProtoOffZ != 0.0f)
            track(writer->WriteDouble("WrlProtoOffZ", m_fWrlProtoOffZ));
        if (m_fWrlProtoRotation != 0.0f)
            track(writer->WriteDouble("WrlProtoRotation", m_fWrlProtoRotation));
        if (!m_WrlTextureFiles.empty())
        {
            // The files go into one value, each name followed by a bar, the last one too.
            // OnReadIniValue splits at the same character.
            CHmString files;
            for (const CHmString& file : m_WrlTextureFiles)
            {
                CHmString path = file;
                files += writer->MakeRelativePath(path);
                files += "|";
            }
            track(writer->WriteString("WrlTextureFiles", files));
        }
    }
    // Neither of these belongs to a 3D model: a billboard is a picture object
    // and the outline is the plan shape of every polygon and polyline.
    if (m_bWrl3dAsBillboard)
        track(writer->WriteInteger("Wrl3dAsBillboard", 1));
    if ((m_nType == HM_PT_POLYGON || m_nType == HM_PT_POLYLINE) && !m_Polygon.m_Points.empty())
        track(writer->WriteString("Polygon", m_Polygon.SaveToString()));
    if (m_nSpecificDisability != 0)
        track(writer->WriteInteger("SpecificDisability", m_nSpecificDisability));
    if (m_nSnapRegion != -1)
        track(writer->WriteInteger("SnapRegion", m_nSnapRegion));
    if (m_pPayload)
        track(writer->WriteString("Payload", m_pPayload->Serialize()));
    if (parent)
    {
        // Saving changes the object here: a member takes over the id of its group. If the group's
        // id is 0, the member gets 0 and no key, and on loading it receives the fixed defaults,
        // which matches how its colours were compared above.
        m_nGroupID = parent->m_nGroupID;
        if (m_nGroupID != 0)
            track(writer->WriteInteger("GroupID", m_nGroupID));
    }
    else if (m_nType == HM_PT_COMPLEX && m_nGroupID != 0)
    {
        // Without a parent only a complex object stores its id. An id left in any other object is
        // not written, since on loading it would make the object count as a group member and keep
        // its unset values.
        track(writer->WriteInteger("GroupID", m_nGroupID));
    }

    if (m_nType == HM_PT_COMPLEX || m_nType == HM_PT_TABLE)
    {
        if (depth >= kMaxSubPartDepth && !m_SubParts.empty())
        {
            // Writing on would recurse without bound on a broken tree; the
            // count says none follow so that the file stays consistent.
            HmTrace("Part: sub-objects nested deeper than %d levels were not written\n", kMaxSubPartDepth);
            track(writer->WriteInteger("SubPartCount", 0));
            return false;
        }
        // The count goes into this object's section before the sections of the sub-objects begin.
        // On reading it ends up in m_nPendingSubParts.
        track(writer->WriteInteger("SubPartCount", static_cast<int>(m_SubParts.size())));
        // Only a complex object acts as parent. Table cells are compared with the fixed defaults
        // and write all their differences from these, as a table hands nothing down to them.
        const CHmPart* subParent = m_nType == HM_PT_COMPLEX ? this : nullptr;
        for (size_t i = 0; i < m_SubParts.size(); ++i)
        {
            // Sub-sections are named after their owner and numbered from 1: Obj5 has Obj5.1 and
            // Obj5.2, and the first member of the latter is Obj5.2.1.
            CHmString name = section;
            name += ".";
            name += CHmString(static_cast<int>(i + 1));
            // A failure in one sub-object marks the whole as failed but does not keep the
            // following ones from being written.
            if (!m_SubParts[i].SaveToFileAt(writer, name, false, subParent, depth + 1))
                ok = false;
        }
    }
    return ok;
}

// ---- Reading ------------------------------------------------------------------------

bool CHmPart::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader)
{
    if (key.IsEmpty())
        return false;
    // The field's present value is handed over as the fallback, so a text that is not a number
    // leaves the field unchanged.
    auto readDouble = [&value](double& field) { field = CHmIniFileReader::ToDouble(value, field); };
    auto readInt = [&value](int32_t& field) { field = hm_read_int(value, field); };
    // ToBool: a number above 0 is true.
    auto readBool = [&value](bool& field) { field = hm_read_int(value, field ? 1 : 0) > 0; };

    switch (hm_part_key(key))
    {
    case EPartKey::AppearFill:
    {
        // Loading the appearance may replace the fill colour. In old files the colour from before
        // is put back, so FillColor wins whether it stands before or after this key. If the
        // section has no such key, the unset mark is what is put back, and the fix-ups then fill
        // it in.
        const uint32_t before = GetFillColor();
        m_AppearFill.LoadFromString(value, reader);
        // Files up to 719 kept the fill colour only under "FillColor".
        if (reader && reader->m_nFileVersion <= 719)
            SetFillColor(before);
        break;
    }
    case EPartKey::AppearFront:
        m_AppearFront.LoadFromString(value, reader);
        break;
    case EPartKey::ActiveWidth:
        readDouble(m_dActiveWidth);
        break;
    case EPartKey::Angle:
        readDouble(m_dAngle);
        break;
    case EPartKey::AppTag:
        readInt(m_nAppTag);
        break;
    case EPartKey::Caption:
        // Undoes what the writer did to a text of several lines.
        hm_read_lines(value, m_sCaption);
        break;
    case EPartKey::Comment:
        hm_read_lines(value, m_sComment);
        break;
    case EPartKey::CustomID:
        m_sCustomID = value;
        break;
    case EPartKey::Doorframe:
        readBool(m_bDoorframe);
        break;
    case EPartKey::EmissiveColor:
        readInt(m_nEmissiveColor);
        break;
    case EPartKey::FillStyle:
        readInt(m_nFillStyle);
        break;
    case EPartKey::FillColor:
        SetFillColor(hm_read_colour(value, GetFillColor()));
        break;
    case EPartKey::Font:
    {
        // The font is made on the first use and reused if the key appears again, so no earlier
        // font is lost.
        if (!m_pFont)
            m_pFont = new CHmFont();
        m_pFont->LoadFromString(value);
        break;
    }
    case EPartKey::FrontColorEnable:
        readBool(m_bFrontColorEnable);
        break;
    case EPartKey::FileLink:
        m_sFileLink = value;
        break;
    case EPartKey::FrontColor:
        SetFrontColor(hm_read_colour(value, GetFrontColor()));
        break;
    case EPartKey::FrontTransp:
        // A whole number here, whereas the key Transparency of the fill holds a fraction from 0 to
        // 1 and needs its own conversion.
        m_AppearFront.m_Material1.m_nTransparency = hm_read_int(value, m_AppearFront.m_Material1.m_nTransparency);
        break;
    case EPartKey::FrontTexture:
        // Without a reader there is no folder to resolve against, and the path is kept as written.
        m_AppearFront.m_Material1.m_sTexture = reader ? reader->MakeAbsolutePath(value) : value;
        break;
    case EPartKey::GroupID:
        readInt(m_nGroupID);
        break;
    case EPartKey::Height:
        readDouble(m_dHeight);
        break;
    case EPartKey::HandleType:
        m_nHandleType = hm_read_int16(value, m_nHandleType);
        break;
    case EPartKey::LineColor:
        m_clLineColor = hm_read_colour(value, m_clLineColor);
        break;
    case EPartKey::LineStyle:
        readInt(m_nLineStyle);
        break;
    case EPartKey::LineEnds:
        readInt(m_nLineEnds);
        break;
    case EPartKey::LineThick:
        m_fLineThick = hm_read_float(value, m_fLineThick);
        break;
    case EPartKey::Locked:
        readInt(m_nLocked);
        break;
    case EPartKey::Layer:
        readInt(m_nLayer);
        break;
    case EPartKey::LibObjID:
        readInt(m_nLibObjID);
        break;
    case EPartKey::Lib3DImgIdx:
        readInt(m_nLib3DImgIdx);
        break;
    case EPartKey::Lib3DImgPng:
        // Kept as written for now. This path, the sound clip and the model file are made absolute
        // together in ApplyLoadFixups.
        m_sLib3DImgPng = value;
        break;
    case EPartKey::Library:
    {
        m_sLibrary = value;
        CHmCoreState* core = HM_GetCoreState();
        for (const CHmString& page : value.Split('|'))
        {
            if (page.IsEmpty())
                continue;
            const int id = core->GetLibIDFromName(page, nullptr);
            // Each page sets one bit, its id modulo 32. The second modulo brings negative ids into
            // range: -1 gives bit 31 and 35 gives bit 3. Ids that differ by 32 share a bit.
            m_nLibraryMask |= 1u << (((id % 32) + 32) % 32);
        }
        break;
    }
    case EPartKey::MatSpecular:
        m_clMatSpecular = hm_read_colour(value, m_clMatSpecular);
        break;
    case EPartKey::MatShininess:
        readInt(m_nMatShininess);
        break;
    case EPartKey::Opened:
        readBool(m_bOpened);
        break;
    case EPartKey::OverlayTexture:
        m_sOverlayTexture = value;
        break;
    case EPartKey::PosX:
        readDouble(m_dPosX);
        break;
    case EPartKey::PosY:
        readDouble(m_dPosY);
        break;
    case EPartKey::PosZ:
        readDouble(m_dPosZ);
        break;
    case EPartKey::Polygon:
        m_Polygon.LoadFromString(value);
        break;
    case EPartKey::Price:
        readInt(m_nPrice);
        break;
    case EPartKey::Payload:
    {
        // The object owns its payload, so the old one is deleted before the pointer is replaced.
        // If no payload comes out of the text, ApplyLoadFixups makes a new one for the objects
        // that need it.
        delete m_pPayload;
        m_pPayload = CHmPartPayload::CreateFromString(value);
        break;
    }
    case EPartKey::Rotation:
        readDouble(m_dRotation);
        break;
    case EPartKey::Rotation3D:
        readDouble(m_dRotation3D);
        break;
    case EPartKey::SubType:
        m_nSubType = hm_read_int16(value, m_nSubType);
        break;
    case EPartKey::SnapToWall:
        readBool(m_bSnapToWall);
        break;
    case EPartKey::SoundClip:
        m_sSoundClip = value;
        break;
    case EPartKey::SpecificDisability:
        readInt(m_nSpecificDisability);
        break;
    case EPartKey::SnapRegion:
        readInt(m_nSnapRegion);
        break;
    case EPartKey::SubPartCount:
    {
        // Here the fallback is 0 and not the earlier value, so an unreadable count announces no
        // sub-objects. A negative count is treated alike.
        int count = CHmIniFileReader::ToInt(value, 0);
        if (count < 0)
            count = 0;
        // The number comes from the file and is limited before anything relies on it.
        if (count > kMaxSubPartCount)
        {
            HmTrace("Part: sub-object count %d cut to %d\n", count, kMaxSubPartCount);
            count = kMaxSubPartCount;
        }
        // Nothing is reserved for the count: any object may carry the key,
        // and the vector grows only with sub-objects that really follow.
        m_nPendingSubParts = count;
        break;
    }
    case EPartKey::Type:
        m_nType = static_cast<int16_t>(hm_part_type(value));
        break;
    case EPartKey::TextColor:
        m_clTextColor = hm_read_colour(value, m_clTextColor);
        break;
    case EPartKey::Thickness:
        readDouble(m_dThickness);
        break;
    case EPartKey::Transparency:
        m_AppearFill.m_Material1.m_nTransparency =
            hm_read_fraction_percent(value, m_AppearFill.m_Material1.m_nTransparency);
        break;
    case EPartKey::Texture:
        m_AppearFill.m_Material1.m_sTexture = reader ? reader->MakeAbsolutePath(value) : value;
        break;
    case EPartKey::UserLibID:
        readInt(m_nUserLibID);
        break;
    case EPartKey::UnlockPassword:
        m_sUnlockPassword = value;
        break;
    case EPartKey::Width:
        readDouble(m_dWidth);
        break;
    case EPartKey::WallRotation:
        readDouble(m_dWallRotation);
        break;
    case EPartKey::WrlProto:
        // Only the separators are converted here. The path must not be made absolute yet, because
        // in files up to 704 it may still carry a prototype name after a '#'.
        m_sWrlProto = value.FromWinPath();
        break;
    case EPartKey::WrlPrototype:
        m_sWrlPrototype = value;
        break;
    case EPartKey::WrlProtoStd:
        readBool(m_bWrlProtoStd);
        break;
    case EPartKey::WrlUseModelMaterial:
        readBool(m_bWrlUseModelMaterial);
        break;
    case EPartKey::WrlProtoWidth:
        m_fWrlProtoWidth = hm_read_float(value, m_fWrlProtoWidth);
        break;
    case EPartKey::WrlProtoHeight:
        m_fWrlProtoHeight = hm_read_float(value, m_fWrlProtoHeight);
        break;
    case EPartKey::WrlProtoZHeight:
        m_fWrlProtoZHeight = hm_read_float(value, m_fWrlProtoZHeight);
        break;
    case EPartKey::WrlProtoOffX:
        m_fWrlProtoOffX = hm_read_float(value, m_fWrlProtoOffX);
        break;
    case EPartKey::WrlProtoOffY:
        m_fWrlProtoOffY = hm_read_float(value, m_fWrlProtoOffY);
        break;
    case EPartKey::WrlProtoOffZ:
        m_fWrlProtoOffZ = hm_read_float(value, m_fWrlProtoOffZ);
        break;
    case EPartKey::WrlProtoRotation:
        m_fWrlProtoRotation = hm_read_float(value, m_fWrlProtoRotation);
        break;
    case EPartKey::WrlTextureFiles:
    {
        // Cleared first, so a repeated key replaces the list. The library mask above, in contrast,
        // collects bits over repeated keys.
        m_WrlTextureFiles.clear();
        for (const CHmString& file : value.Split('|'))
            m_WrlTextureFiles.push_back(file);
        break;
    }
    case EPartKey::Wrl3dAsBillboard:
        readBool(m_bWrl3dAsBillboard);
        break;
    case EPartKey::ZHeight:
        readDouble(m_dZHeight);
        break;
    // An unknown key is passed over without an error, so a section with additional keys still
    // loads.
    case EPartKey::Unknown:
    default:
        break;
    }
    return true;
}

// For an object that may already have been used. The reset is needed because a missing key or an
// unreadable value leaves the field as it is, and the former content would show through.
bool CHmPart::LoadFromSection(CHmIniFileReader* reader)
{
    Reset();
    return ReadSectionAfterReset(reader);
}

// Skips the full reset to save time when many objects are loaded. It may be called only on a newly
// built object; in a used one, fields that the section does not name would keep their old content.
bool CHmPart::LoadNewFromSection(CHmIniFileReader* reader)
{
    // What Reset leaves in an object that holds its member defaults.
    ApplySettingDefaults(true);
    return ReadSectionAfterReset(reader);
}

// The common part of both loaders: set the unset marks, read the keys, then repair the result. The
// fix-ups come last because they need the type, the group id and the library id, wherever these
// stand in the section.
bool CHmPart::ReadSectionAfterReset(CHmIniFileReader* reader)
{
    // The mark tells a key that was missing from one that held an ordinary value. The integer
    // fields use the same bit pattern, cast to their type. A file value equal to the mark counts
    // as missing.
    m_clLineColor = HM_COLOR_UNSET;
    m_clTextColor = HM_COLOR_UNSET;
    SetFillColor(HM_COLOR_UNSET);
    m_nEmissiveColor = static_cast<int32_t>(HM_COLOR_UNSET);
    m_clMatSpecular = HM_COLOR_UNSET;
    m_nMatShininess = static_cast<int32_t>(HM_COLOR_UNSET);
    m_nLineStyle = static_cast<int32_t>(HM_COLOR_UNSET);
    m_nFillStyle = static_cast<int32_t>(HM_COLOR_UNSET);
    // Without a reader the marks stay in the object, as nobody replaces them; the caller learns of
    // it by the false result.
    if (!reader)
        return false;
    reader->ReadSection(this);
    ApplyLoadFixups(reader);
    return true;
}

// Brings a freshly read object into its final state. The order matters: later steps use the
// colours, type, paths and heights that earlier ones have set. The version limits are inclusive,
// and an old file passes through all steps whose limit is at or above its version, so a file of
// version 500 takes those for 600, 700, 704 and 849 but not the one for 499.
void CHmPart::ApplyLoadFixups(CHmIniFileReader* reader)
{
    const int32_t unsetInt = static_cast<int32_t>(HM_COLOR_UNSET);
    const CHmOptions* options = HM_GetOptions();
    CHmCoreState* core = HM_GetCoreState();
    const int version = reader->m_nFileVersion;

    // Unset values. A member of a group keeps the marks: its complex object
    // hands its own values down when the loader closes the group.
    if (m_nGroupID == 0 || m_nType == HM_PT_COMPLEX)
    {
        // Objects of the standard library follow the user's options for line colour, text colour
        // and fill style. Others get the fixed defaults, the same ones the writer leaves out, so a
        // saved object does not change when the options do.
        const bool standardLibrary = (reader->m_nLoadFlags & HM_LOADFLAG_STANDARD_LIBRARY) != 0;
        if (m_clLineColor == HM_COLOR_UNSET)
            m_clLineColor = standardLibrary ? static_cast<uint32_t>(options->nDefLineColor)
                                            : HmSaveSkipDefault::clLineColor;
        // The fill colour comes from the options in both cases. It has no fixed default because
        // the writer stores the fill appearance each time.
        if (GetFillColor() == HM_COLOR_UNSET)
            SetFillColor(static_cast<uint32_t>(options->nDefFillColor));
        if (m_clTextColor == HM_COLOR_UNSET)
            m_clTextColor = standardLibrary ? static_cast<uint32_t>(options->nDefTextColor)
                                            : HmSaveSkipDefault::clTextColor;
        if (m_nLineStyle == unsetInt)
            m_nLineStyle = standardLibrary ? 0 : HmSaveSkipDefault::nLineStyle;
        if (m_nFillStyle == unsetInt)
            m_nFillStyle = standardLibrary ? options->nDefFillStyle : HmSaveSkipDefault::nFillStyle;
        if (m_nEmissiveColor == unsetInt)
            m_nEmissiveColor = HmSaveSkipDefault::nEmission;
        if (m_clMatSpecular == HM_COLOR_UNSET)
            m_clMatSpecular = HmSaveSkipDefault::clSpecular;
        if (m_nMatShininess == unsetInt)
            m_nMatShininess = HmSaveSkipDefault::nShininess;
    }

    // Without a Library key no bit is set. Bit 0 is then used, the one that page id 0 would give.
    if (m_nLibraryMask == 0)
        m_nLibraryMask = 1;

    // -1 stands for the library's own height.
    if (m_dZHeight == -1.0)
    {
        // The library is asked only for a real object id. It may answer -1 too, and then a fixed
        // height by type applies: 130 for windows, 195 for doors and 100 for the rest.
        double height = m_nLibObjID > 0 ? core->GetLibObjZHeight(m_nLibObjID) : -1.0;
        if (height == -1.0)
            height = m_nType == HM_PT_WINDOW ? 130.0 : m_nType == HM_PT_DOOR ? 195.0 : 100.0;
        m_dZHeight = height;
    }

    // Doors used to be drawn as squares.
    if (m_nType == HM_PT_DOOR && m_dWidth == m_dHeight)
    {
        SetFillColor(0xFDFDFD);
        m_dHeight = 3.0;
    }

    // Group members may still carry the unset mark, which must survive until the group hands down
    // its value. Other values are cut to their low byte, so 0x1FF becomes 0xFF; the cast makes
    // negative numbers count as too large.
    if (m_nEmissiveColor != unsetInt && static_cast<uint32_t>(m_nEmissiveColor) > 255u)
        m_nEmissiveColor &= 0xFF;

    // Taken after the unset values are filled in, so it does not hold any marks for these fields,
    // and before the version steps below, so it does not contain their changes.
    if (m_nType == HM_PT_COMPLEX)
        TakePropagationSnapshot();

    if (version <= 704)
    {
        // Old files kept both names in one value: car.wrl#Body becomes the file car.wrl and the
        // prototype Body. This has to happen before the path is made absolute below, or the
        // prototype name would be treated as a part of the path.
        const int hash = m_sWrlProto.Find('#');
        if (hash >= 0)
        {
            m_sWrlPrototype = m_sWrlProto.Mid(hash + 1);
            m_sWrlProto = m_sWrlProto.Left(hash);
        }
    }

    // An empty reference stays empty; most objects have none of these.
    if (!m_sOverlayTexture.IsEmpty())
        m_sOverlayTexture = CHmUtils::MakeFullPath(m_sOverlayTexture, reader->GetFileFolder());
    // An empty path is skipped, since making it absolute could turn it into the folder itself and
    // the object would then seem to have a file.
    for (CHmString* path : {&m_sLib3DImgPng, &m_sWrlProto, &m_sSoundClip})
        if (!path->IsEmpty())
            *path = reader->MakeAbsolutePath(*path);
    for (CHmString& file : m_WrlTextureFiles)
        file = reader->MakeAbsolutePath(file);

    // Applies to library ids from 800 on that name no model. It stands after the path step, so the
    // library's answer is used as it comes.
    if (version <= 499 && m_nLibObjID > 799 && m_sWrlProto.IsEmpty())
        m_sWrlProto = core->GetLibObjWrlFile(m_nLibObjID);
    if (version <= 600)
    {
        // In these files a front colour was enough to switch the front on. The fill's texture
        // moves to the front and is then cleared in the fill, while the transparency is copied and
        // stays in both.
        if (!HmIsNoColor(GetFrontColor()))
        {
            m_bFrontColorEnable = true;
            m_AppearFront.m_Material1.m_sTexture = m_AppearFill.m_Material1.m_sTexture;
            m_AppearFront.m_Material1.m_nTransparency = m_AppearFill.m_Material1.m_nTransparency;
            m_AppearFill.m_Material1.m_sTexture = CHmString();
        }
        // Has to precede the window step for files up to 849, which tests the type: after this
        // change the object is no longer a window there and keeps its line colour.
        if (m_nType == HM_PT_WINDOW && m_nLibObjID == 106)
            m_nType = HM_PT_LIBRARYOBJECT;
    }
    if (version <= 700 && (m_nLibObjID == 195 || m_nLibObjID == 196 || m_nLibObjID == 199))
        m_nHandleType = 4;
    if (version <= 849)
    {
        // Gives a frame without thickness a default of 2.54 or 7 cm, converted to the file's unit.
        // In a unit worth 2.54 cm the smaller one is 1 before rounding.
        if (HasCap(HM_CAP_OPENING_FRAME) && m_dThickness < kTiny)
        {
            const double cm = HasCap(HM_CAP_WINDOW_LIKE) && m_nType != HM_PT_WINDOW ? 2.54 : 7.0;
            int unit = reader->m_nUnit;
            // An unknown unit is taken as centimetres, which keeps the table index in range.
            if (unit < 0 || unit >= CHmUnits::kUnitCount)
                unit = CHmUnits::eCentimeter;
            m_dThickness = DblRound2x(cm / CHmUnits::dUnitCal[unit]);
        }
        if (m_nType == HM_PT_WINDOW || m_nLibObjID == 278 || m_nLibObjID == 279)
        {
            // The line colour becomes the fill and the line turns black. The fill must be set
            // first, because the next line overwrites the colour.
            SetFillColor(m_clLineColor);
            m_clLineColor = 0;
        }
        if (HasCap(HM_CAP_WINDOW_LIKE))
            SetFrontColor(0);
    }
    // Called for every version, with the version passed along. It sees the object as the steps
    // above have left it.
    HmApplyLibAppearanceToLegacyPart(version, *this);

    // Loaded this late because the steps above may still move or clear a texture.
    if (HasCap(HM_CAP_PICTURE) && !GetTexture().IsEmpty())
    {
        CHmPicBuf* picture = CHmPicBuf::CreateFromFile(GetTexture(), CHmPicBuf::LoadQualityNormal);
        // The former picture is released only after the new one has been created. The field then
        // takes the result of the load, whatever it is, so the old picture does not stay on.
        if (m_pPicture)
            m_pPicture->Release();
        m_pPicture = picture;
    }

    // The whole tag is cleared, not just the tested bit: a tag of 3 becomes 0.
    if (m_nType == HM_PT_MEASLINE && (m_nAppTag & 2) != 0)
        m_nAppTag = 0;

    // Makes sure that objects of this kind have a payload after loading, also when the section had
    // no such key or its text gave none.
    if (HasCap(HM_CAP_PAYLOAD) && !m_pPayload)
        m_pPayload = CHmPartPayload::CreateNew(m_nLibObjID);

    // Applies to files of every version and overrides a FrontColorEnable of 0 in the section.
    if (HasCap(HM_CAP_WINDOW_LIKE))
        m_bFrontColorEnable = true;

    // Stands near the end so that a height filled in from the library is checked as well. A value
    // above the limit becomes 100; the limit itself is still accepted.
    for (double* value : {&m_dPosX, &m_dPosY, &m_dPosZ, &m_dWidth, &m_dHeight, &m_dZHeight})
        if (*value > kMaxPlanValue)
            *value = 100.0;

    m_bUsed = true;
}
