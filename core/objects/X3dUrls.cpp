// Texture, model and sound references of the scene, the copies an export makes
// of them, and the escaping every project text gets before it goes into an
// attribute. A file leaves the computer (copied beside an export or embedded
// in it) only when its content is what its extension says, so that a project
// naming some private file as a texture cannot publish it.

#include "objects/X3dExport.h"

#include <charconv>
#include <algorithm>
#include <cstring>

#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "foundation/Utils.h"
#include "graphics/PicBuf.h"
#include "graphics/PicResizeCache.h"
#include "objects/Parts.h"

namespace HmX3d
{

void AppendFixed(std::string& out, double value, int decimals)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, decimals);
    if (res.ec == std::errc()) {
        out.append(buf, res.ptr);
        return;
    }
    char fmt[8];
    std::snprintf(fmt, sizeof(fmt), "%%.%df", decimals);
    std::string wide(400, '\0');
    const int n = std::snprintf(&wide[0], wide.size(), fmt, value);
    out.append(wide.data(), static_cast<size_t>(std::max(0, std::min<int>(n, static_cast<int>(wide.size()) - 1))));
}

void AppendPoint3(std::string& out, double x, double y, double z)
{
    AppendFixed(out, x);
    out += ' ';
    AppendFixed(out, y);
    out += ' ';
    AppendFixed(out, z);
}

namespace
{
// The length of the well-formed UTF-8 character at `at` that XML allows, or
// 0: a stray or cut byte, an overlong form, a surrogate, a value past
// U+10FFFF, U+FFFE and U+FFFF.
size_t XmlCharLength(const std::string& s, size_t at)
{
    const unsigned char c = static_cast<unsigned char>(s[at]);
    if (c < 0x80)
        return 1;
    size_t n = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else
        return 0;
    if (at + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
    {
        const unsigned char d = static_cast<unsigned char>(s[at + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
        return 0;
    return n;
}

// A control character other than tab and line ends: XML has no form for it.
bool IsXmlControl(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Copies the well-formed character of more than one byte at i and leaves i
// on its last byte; false for a plain byte or a broken sequence.
bool AppendWellFormed(const std::string& in, size_t& i, std::string& out)
{
    if (static_cast<unsigned char>(in[i]) < 0x80)
        return false;
    const size_t n = XmlCharLength(in, i);
    if (n == 0)
        return false;
    out.append(in, i, n);
    i += n - 1;
    return true;
}
} // namespace

CHmString XmlEscape(const CHmString& text)
{
    // A text of the user's goes into an attribute: markup is escaped,
    // controls dropped and broken UTF-8 replaced, so the file stays XML.
    const std::string& in = text.str();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const size_t n = XmlCharLength(in, i);
        if (n == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        const char c = in[i];
        if (n == 1) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                if (!IsXmlControl(static_cast<unsigned char>(c)))
                    out += c;
            }
        } else
            out.append(in, i, n);
        i += n;
    }
    return CHmString(std::move(out));
}

CHmString EscapeUrl(const CHmString& url)
{
    std::string out;
    out.reserve(static_cast<size_t>(url.Length()));
    const std::string& in = url.str();
    for (size_t i = 0; i < in.size(); ++i) {
        const char ch = in[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        // A byte of broken UTF-8 is encoded: the file must stay XML.
        if (AppendWellFormed(in, i, out))
            continue;
        if (c < 0x20 || c == 0x7F || c == '%' || c == '#' || c == ' ' || c == '?' || c == '"' || c == '\'' ||
            c == '\\' || c >= 0x80) {
            char buf[4];
            std::snprintf(buf, sizeof(buf), "%%%02X", c);
            out += buf;
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += ch;
        }
    }
    return CHmString(std::move(out));
}

CHmString SafeLinkUrl(const CHmString& link)
{
    static const char* const kSchemes[] = {"http://", "https://", "mailto:"};
    for (const char* scheme : kSchemes) {
        const int n = static_cast<int>(std::strlen(scheme));
        if (link.Length() > n && link.Left(n) == scheme) {
            // Already escaped %xx sequences stay as they are; everything else
            // that could end the string or the attribute is encoded.
            std::string out;
            const std::string& in = link.str();
            for (size_t i = 0; i < in.size(); ++i) {
                const char ch = in[i];
                const unsigned char c = static_cast<unsigned char>(ch);
                if (AppendWellFormed(in, i, out))
                    continue;
                if (c < 0x20 || c == 0x7F || c == ' ' || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' ||
                    c >= 0x80) {
                    char buf[4];
                    std::snprintf(buf, sizeof(buf), "%%%02X", c);
                    out += buf;
                } else if (c == '&') {
                    out += "&amp;";
                } else {
                    out += ch;
                }
            }
            return CHmString(std::move(out));
        }
    }
    return CHmString();
}

EHmFileKind KindOfExtension(const CHmString& ext)
{
    static const char* const kPictures[] = {".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp"};
    static const char* const kModels[] = {".x3d", ".x3dv", ".wrl", ".x3dz", ".x3dvz", ".wrz", ".gltf",
                                          ".glb", ".obj", ".stl", ".ply"};
    static const char* const kSounds[] = {".wav", ".ogg", ".mp3", ".flac"};
    for (const char* e : kPictures)
        if (ext == e)
            return FileKindPicture;
    for (const char* e : kModels)
        if (ext == e)
            return FileKindModel;
    for (const char* e : kSounds)
        if (ext == e)
            return FileKindSound;
    return FileKindUnknown;
}

namespace
{
// The first bytes of the file, up to max.
std::string Head(const CHmString& path, size_t max)
{
    FILE* f = g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
    if (!f)
        return std::string();
    std::string data(max, '\0');
    const size_t n = std::fread(&data[0], 1, max, f);
    std::fclose(f);
    data.resize(n);
    return data;
}

bool Begins(const std::string& data, const char* prefix, size_t at = 0)
{
    const size_t n = std::strlen(prefix);
    return data.size() >= at + n && data.compare(at, n, prefix) == 0;
}

// Text after a byte-order mark and white space.
std::string TextStart(const std::string& data)
{
    size_t i = Begins(data, "\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.substr(i);
}

bool IsPlainText(const std::string& data)
{
    for (char ch : data) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == 0 || (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f'))
            return false;
    }
    return !data.empty();
}

bool IsPicture(const CHmString& path, const std::string& head)
{
    const bool signature = Begins(head, "\x89PNG\r\n\x1A\n") || Begins(head, "\xFF\xD8\xFF") ||
                           Begins(head, "GIF87a") || Begins(head, "GIF89a") || Begins(head, "BM") ||
                           (Begins(head, "RIFF") && Begins(head, "WEBP", 8));
    if (!signature)
        return false;
    // With the platform's decoder at hand, the picture must really open.
    if (HM_GetPictureFileIO()) {
        int w = 0, h = 0;
        return CHmPicBuf::GetPictureDimensions(path, w, h) && w > 0 && h > 0;
    }
    return true;
}

bool IsModel(const CHmString& ext, const CHmString& path, const std::string& head)
{
    const std::string text = TextStart(head);
    if (ext == ".x3d")
        return Begins(text, "<?xml") || Begins(text, "<X3D") || Begins(text, "<!DOCTYPE X3D");
    if (ext == ".x3dv")
        return Begins(text, "#X3D");
    if (ext == ".wrl")
        return Begins(text, "#VRML");
    if (ext == ".x3dz" || ext == ".x3dvz" || ext == ".wrz")
        return Begins(head, "\x1F\x8B");
    if (ext == ".glb")
        return Begins(head, "glTF");
    if (ext == ".gltf")
        return Begins(text, "{") && IsPlainText(head);
    if (ext == ".ply")
        return Begins(head, "ply\n") || Begins(head, "ply\r\n");
    if (ext == ".obj")
        return IsPlainText(head);
    if (ext == ".stl") {
        if (Begins(text, "solid") && IsPlainText(head))
            return true;
        // Binary: an 80-byte header, a count and 50 bytes per triangle.
        if (head.size() < 84)
            return false;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(head.data()) + 80;
        const uint64_t count = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint64_t>(p[3]) << 24);
        return static_cast<uint64_t>(g_pAppHelper->FileSize(path)) == 84 + 50 * count;
    }
    return false;
}

bool IsSound(const std::string& head)
{
    return (Begins(head, "RIFF") && Begins(head, "WAVE", 8)) || Begins(head, "OggS") || Begins(head, "fLaC") ||
           Begins(head, "ID3") ||
           (head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
            (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0);
}
} // namespace

bool ContentMatchesExtension(const CHmString& path)
{
    const CHmString ext = path.ExtractFileExt().LowerCase();
    const EHmFileKind kind = KindOfExtension(ext);
    if (kind == FileKindUnknown)
        return false;
    const std::string head = Head(path, 4096);
    switch (kind) {
    case FileKindPicture: return IsPicture(path, head);
    case FileKindModel: return IsModel(ext, path, head);
    case FileKindSound: return IsSound(head);
    default: return false;
    }
}

} // namespace HmX3d

namespace
{
// The name the file gets in the export folder: its own name unless another
// file holds it (a different source of this export, or a file that was there
// before and differs), then name_2, name_3 ...
CHmString ExportCopyName(const CHmString& source, const CHmString& folder)
{
    auto& copies = CHmWrlProtosGenerator::g_mapExportCopies;
    auto known = copies.find(source);
    if (known != copies.end())
        return known->second;
    const CHmString title = source.ExtractFileTitle();
    const CHmString stem = title.ExtractFileTitleWithoutExt();
    const CHmString ext = title.Length() > stem.Length() ? title.Mid(stem.Length()) : CHmString();
    for (int n = 1; n < 10000; ++n) {
        const CHmString name = n == 1 ? title : stem + CHmString().sprintf("_%d", n) + ext;
        bool taken = false;
        for (const auto& entry : copies)
            if (entry.second == name)
                taken = true;
        if (taken)
            continue;
        const CHmString target = folder + "/" + name;
        if (g_pAppHelper->FileExists(target) && !CHmUtils::CheckTwoFilesIdentical(source, target))
            continue;
        copies[source] = name;
        return name;
    }
    return CHmString();
}

// The common table knows pictures and models; an embedded sound needs its
// own type, or browsers refuse to play it.
CHmString MimeType(const CHmString& ext)
{
    static const char* const kSounds[][2] = {
        {".wav", "audio/x-wav"}, {".ogg", "audio/ogg"}, {".mp3", "audio/mpeg"}, {".flac", "audio/flac"}};
    for (const auto& s : kSounds)
        if (ext == s[0])
            return s[1];
    return CHmUtils::GetMimeTypeFromFileExt(ext);
}

CHmString StripSlash(const CHmString& folder)
{
    CHmString f = folder;
    while (f.Length() > 1 && f.EndsWith("/"))
        f = f.Left(f.Length() - 1);
    return f;
}
} // namespace

CHmString CHmPart::GetTextureURL(const CHmString& pathIn, SHm3DExportPars* pars)
{
    if (pathIn.IsEmpty())
        return CHmString();
    CHmString path = pathIn;
    if (path.StartsWith("www."))
        path = "http://" + path;
    if (path.StartsWith("http://") || path.StartsWith("https://"))
        return HmX3d::EscapeUrl(path);

    const bool absolute = path.Length() > 2 && path.StartsWith("/");
    if (!absolute)
        path = CHmWrlProtosGenerator::GetProjectStorageFolder() + path;
    if (!g_pAppHelper->FileExists(path))
        return CHmString();

    CHmString ext = path.ExtractFileExt().LowerCase();
    if (ext == ".webp" && pars && !pars->sTempFolder.IsEmpty()) {
        const CHmString png = StripSlash(pars->sTempFolder) + "/" + path.ExtractFileTitleWithoutExt() + ".png";
        if (g_pAppHelper->FileExists(png) && g_pAppHelper->GetFileDate(png) > g_pAppHelper->GetFileDate(path)) {
            path = png;
        } else if (CHmPicBuf* picture = CHmPicBuf::CreateFromFile(path, CHmPicBuf::LoadQualityFull)) {
            if (picture->SaveToFile(png))
                path = png;
            picture->Release();
        }
        ext = path.ExtractFileExt().LowerCase();
    }

    const bool leaves = pars && (pars->eUrlMode == HM_X3D_URL_INLINE_BASE64 || !pars->sExportFolder.IsEmpty());
    if (leaves && !HmX3d::ContentMatchesExtension(path)) {
        CHmWrlProtosGenerator::ReportError("left out " + path + ": its content is not what its name says");
        return CHmString();
    }

    if (pars && pars->eUrlMode == HM_X3D_URL_INLINE_BASE64) {
        CHmString data;
        if (CHmUtils::FileToBase64(path, data))
            return "data:" + MimeType(ext) + ";base64," + data;
    }

    if (!pars || pars->sExportFolder.IsEmpty()) {
        CHmString file = path;
        if (HmX3d::KindOfExtension(ext) == HmX3d::FileKindPicture)
            if (HmPicResizeCacheSource source = HM_GetPicResizeCacheSource())
                if (CHmPicureResizeCache* cache = source())
                    file = cache->Get3dTextureFile(path);
        return HmX3d::EscapeUrl("file://" + file);
    }

    const CHmString folder = StripSlash(pars->sExportFolder);
    const CHmString name = ExportCopyName(path, folder);
    if (name.IsEmpty()) {
        CHmWrlProtosGenerator::ReportError("no free name in " + folder + " for " + path);
        return CHmString();
    }
    const CHmString target = folder + "/" + name;
    const bool present = g_pAppHelper->FileExists(target) && CHmUtils::CheckTwoFilesIdentical(path, target);
    if (!present && !g_pAppHelper->FileCopy(path, target)) {
        CHmWrlProtosGenerator::ReportError("copying " + path + " to " + target + " failed");
        CHmWrlProtosGenerator::g_mapExportCopies.erase(path);
        return CHmString();
    }
    return HmX3d::EscapeUrl(folder.ExtractFileTitle() + "/" + name);
}
