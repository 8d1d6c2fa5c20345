// Whether a file is the picture, 3D model or sound its name says. A document
// carries such files along (into its storage folder, an archive, an exported
// library), so the answer must not be fooled by a text file of the user's
// that merely starts like a model ("solid ", "ply", "#VRML", "glTF"): text
// models are read far enough to show they are models, binary ones must agree
// with their own sizes.

#include "foundation/Utils.h"

#include "foundation/AppHelper.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

namespace
{
enum class EKind
{
    eNone,
    ePng,
    eJpeg,
    eGif,
    eBmp,
    eTiff,
    eWebp,
    eVrml,
    eX3d,
    eX3dv,
    eGzip,
    eGltf,
    eGlb,
    eStl,
    ePly,
    eObj,
    e3ds,
    eWav,
    eOgg,
    eMp3,
    eFlac,
};

EKind KindOfName(const CHmString& path)
{
    static const struct
    {
        const char* ext;
        EKind kind;
    } kKinds[] = {
        {".png", EKind::ePng},    {".jpg", EKind::eJpeg},  {".jpeg", EKind::eJpeg}, {".jpe", EKind::eJpeg},
        {".gif", EKind::eGif},    {".bmp", EKind::eBmp},   {".dib", EKind::eBmp},   {".tif", EKind::eTiff},
        {".tiff", EKind::eTiff},  {".webp", EKind::eWebp}, {".wrl", EKind::eVrml},  {".vrml", EKind::eVrml},
        {".x3d", EKind::eX3d},    {".x3dv", EKind::eX3dv}, {".wrz", EKind::eGzip},  {".x3dz", EKind::eGzip},
        {".x3dvz", EKind::eGzip}, {".gltf", EKind::eGltf}, {".glb", EKind::eGlb},   {".stl", EKind::eStl},
        {".ply", EKind::ePly},    {".obj", EKind::eObj},   {".mtl", EKind::eObj},   {".3ds", EKind::e3ds},
        {".wav", EKind::eWav},    {".ogg", EKind::eOgg},   {".oga", EKind::eOgg},   {".mp3", EKind::eMp3},
        {".flac", EKind::eFlac},
    };
    const CHmString ext = path.ExtractFileTitle().ExtractFileExt().LowerCase();
    for (const auto& k : kKinds)
        if (ext == k.ext)
            return k.kind;
    return EKind::eNone;
}

// What is read of a text model to tell it is one; a picture or sound is
// judged by its head.
constexpr size_t kHeadBytes = 512;
constexpr size_t kTextModelBytes = 1 << 20;
constexpr size_t kGltfBytes = 64u << 20;

struct SFile
{
    FILE* f = nullptr;
    ~SFile()
    {
        if (f)
            std::fclose(f);
    }
};

bool Starts(const std::string& data, const char* magic, size_t at = 0)
{
    const size_t n = std::strlen(magic);
    return data.size() >= at + n && data.compare(at, n, magic) == 0;
}

uint32_t LittleEndian32(const std::string& data, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(data[at + static_cast<size_t>(i)]);
    return v;
}

bool IsNumber(const std::string& token)
{
    if (token.empty())
        return false;
    char* end = nullptr;
    std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size();
}

// An STL in its text form: facets of three vertices each, read as far as
// the text was read (a cut at the end of what was read is no fault).
bool IsAsciiStl(const std::string& text, bool whole)
{
    std::istringstream in(text);
    std::string word;
    if (!(in >> word) || word != "solid")
        return false;
    std::string line;
    std::getline(in, line); // the solid's name
    int facets = 0;
    auto expect = [&](const char* w) { return (in >> word) && word == w; };
    auto numbers = [&](int n)
    {
        for (int i = 0; i < n; ++i)
            if (!(in >> word) || !IsNumber(word))
                return false;
        return true;
    };
    for (;;)
    {
        if (!(in >> word))
            return !whole ? facets > 0 : false;
        if (word == "endsolid")
            return facets > 0;
        if (word != "facet")
            return false;
        bool ok = expect("normal") && numbers(3) && expect("outer") && expect("loop");
        for (int v = 0; ok && v < 3; ++v)
            ok = expect("vertex") && numbers(3);
        ok = ok && expect("endloop") && expect("endfacet");
        if (!ok)
            return !whole && in.eof() && facets > 0;
        ++facets;
    }
}

// A PLY header from its first line to "end_header", every line one the
// format knows, with at least one element.
bool IsPlyHeader(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    auto next = [&]()
    {
        if (!std::getline(in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };
    if (!next() || line != "ply" || !next())
        return false;
    {
        std::istringstream words(line);
        std::string format, type, version, more;
        if (!(words >> format >> type >> version) || (words >> more) || format != "format" || version != "1.0" ||
            (type != "ascii" && type != "binary_little_endian" && type != "binary_big_endian"))
            return false;
    }
    int elements = 0;
    bool property = false;
    while (next())
    {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "end_header")
            return elements > 0 && property;
        if (first == "comment" || first == "obj_info")
            continue;
        std::string name, count;
        if (first == "element" && (words >> name >> count) && IsNumber(count))
            ++elements;
        else if (first == "property" && elements > 0 && (words >> name))
            property = true;
        else
            return false;
    }
    return false;
}

// An OBJ or MTL file whose first lines are all statements of the format.
bool IsObjText(const std::string& text)
{
    static const char* const kStatements[] = {
        "v", "vt", "vn", "vp", "f", "p", "l", "o", "g", "s", "mg", "mtllib", "usemtl", "maplib", "usemap", "cstype",
        "deg", "bmat", "step", "curv", "curv2", "surf", "parm", "trim", "hole", "scrv", "sp", "end", "con", "bevel",
        "c_interp", "d_interp", "lod", "shadow_obj", "trace_obj", "ctech", "stech",
        // material statements
        "newmtl", "Ka", "Kd", "Ks", "Ke", "Ns", "Ni", "d", "Tr", "Tf", "illum", "sharpness", "bump", "disp", "decal",
        "refl", "norm", "Pr", "Pm", "Ps", "Pc", "Pcr", "aniso", "anisor"};
    std::istringstream in(text);
    std::string line;
    int lines = 0;
    while (lines < 32 && std::getline(in, line))
    {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        bool known = first[0] == '#' || first.rfind("map_", 0) == 0;
        for (const char* s : kStatements)
            known = known || first == s;
        if (!known)
            return false;
        ++lines;
    }
    return lines > 0;
}

bool IsGltfJson(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue asset = doc.object().value(QStringLiteral("asset"));
    return asset.isObject() && asset.toObject().value(QStringLiteral("version")).isString();
}
} // namespace

bool CHmUtils::HasMediaFileName(const CHmString& path)
{
    return KindOfName(path) != EKind::eNone;
}

bool CHmUtils::IsMediaFileOfItsKind(const CHmString& path)
{
    const EKind kind = KindOfName(path);
    if (kind == EKind::eNone)
        return false;
    int64_t size = 0;
    if (!IsCopyableFile(path, &size))
        return false;
    SFile file{g_pAppHelper->OpenFile(path, HM_OPEN_READ, false)};
    if (!file.f)
        return false;
    const bool textModel = kind == EKind::eStl || kind == EKind::ePly || kind == EKind::eObj || kind == EKind::eX3d;
    size_t want = kind == EKind::eGltf ? kGltfBytes : textModel ? kTextModelBytes : kHeadBytes;
    if (kind == EKind::eGltf && size > static_cast<int64_t>(kGltfBytes))
        return false;
    std::string data(static_cast<size_t>(std::min<int64_t>(size, static_cast<int64_t>(want))), '\0');
    data.resize(std::fread(data.data(), 1, data.size(), file.f));
    const bool whole = static_cast<int64_t>(data.size()) == size;
    switch (kind)
    {
    case EKind::ePng:
        return Starts(data, "\x89PNG\r\n\x1a\n");
    case EKind::eJpeg:
        return Starts(data, "\xff\xd8\xff");
    case EKind::eGif:
        return Starts(data, "GIF87a") || Starts(data, "GIF89a");
    case EKind::eBmp:
        // The header repeats the file's length and names its own size.
        return data.size() >= 26 && Starts(data, "BM") && static_cast<unsigned char>(data[14]) >= 12 && data[15] == 0 &&
               data[16] == 0;
    case EKind::eTiff:
        return data.size() >= 4 &&
               (data.compare(0, 4, std::string("II*\0", 4)) == 0 || data.compare(0, 4, std::string("MM\0*", 4)) == 0);
    case EKind::eWebp:
        return Starts(data, "RIFF") && Starts(data, "WEBP", 8);
    case EKind::eVrml:
        return Starts(data, "#VRML V2.0 utf8") || Starts(data, "#VRML V1.0 ascii");
    case EKind::eX3dv:
        return Starts(data, "#X3D V");
    case EKind::eX3d:
    {
        const size_t start = data.find_first_not_of(" \t\r\n");
        return start != std::string::npos &&
               (data.compare(start, 5, "<?xml") == 0 || data.compare(start, 9, "<!DOCTYPE") == 0 ||
                data.compare(start, 4, "<X3D") == 0) &&
               data.find("<X3D") != std::string::npos;
    }
    case EKind::eGzip:
        return data.size() >= 3 && Starts(data, "\x1f\x8b\x08");
    case EKind::eGltf:
        return whole && IsGltfJson(data);
    case EKind::eGlb:
        // Its header names the version and the whole file's length.
        return data.size() >= 20 && Starts(data, "glTF") && LittleEndian32(data, 4) == 2 &&
               static_cast<int64_t>(LittleEndian32(data, 8)) == size && Starts(data, "JSON", 16);
    case EKind::eStl:
        // Binary: an 80-byte header, the count of triangles and 50 bytes each;
        // a binary header may start with "solid" too, so its sizes decide first.
        if (data.size() >= 84 && 84 + 50 * static_cast<int64_t>(LittleEndian32(data, 80)) == size)
            return true;
        return IsAsciiStl(data, whole);
    case EKind::ePly:
        return IsPlyHeader(data);
    case EKind::eObj:
        return IsObjText(data);
    case EKind::e3ds:
        // The main chunk's length is the file's.
        return data.size() >= 6 && static_cast<unsigned char>(data[0]) == 0x4D &&
               static_cast<unsigned char>(data[1]) == 0x4D && static_cast<int64_t>(LittleEndian32(data, 2)) == size;
    case EKind::eWav:
        return Starts(data, "RIFF") && Starts(data, "WAVE", 8);
    case EKind::eOgg:
        return Starts(data, "OggS");
    case EKind::eMp3:
        return Starts(data, "ID3") || (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
                                       (static_cast<unsigned char>(data[1]) & 0xE0) == 0xE0);
    case EKind::eFlac:
        return Starts(data, "fLaC");
    case EKind::eNone:
        break;
    }
    return false;
}
