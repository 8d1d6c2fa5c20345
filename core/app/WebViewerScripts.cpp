#include "app/WebViewerScripts.h"

#include <cctype>
#include <cstdio>

#include "foundation/AppHelper.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

namespace
{
// The components of the scenes' profile that the viewer does not carry in
// its main script (those it would load itself), as the file names of its
// assets/components folder.
const char* const kXiteComponents[] = {"EventUtilities", "Geometry2D", "KeyDeviceSensor", "Scripting", "Text"};

// Before the viewer runs: what it would fetch from beside the page, which a
// page from disk may not do, it gets from the page. Its style sheet, which it
// links with CORS and a digest, is linked plainly (the viewer shows its
// canvas once the sheet has loaded); the small library it computes surface
// tangents with comes from the page's own copy, VELLOMAR_TANGENT_LIBRARY
// being its Base64 text (empty: the viewer fetches it as usual).
const char* const kBeforeViewer =
    "(function () {\n"
    "  const sheet = new URL(\"x_ite/x_ite.css\", document.baseURI).href;\n"
    "  const appendChild = ShadowRoot.prototype.appendChild;\n"
    "  ShadowRoot.prototype.appendChild = function (node) {\n"
    "    if (node instanceof HTMLLinkElement && node.href === sheet) {\n"
    "      node.removeAttribute(\"integrity\");\n"
    "      node.removeAttribute(\"crossorigin\");\n"
    "    }\n"
    "    return appendChild.call(this, node);\n"
    "  };\n"
    "  const library = new URL(\"x_ite/assets/lib/mikktspace_bg.wasm\", document.baseURI).href;\n"
    "  const libraryText = \"VELLOMAR_TANGENT_LIBRARY\";\n"
    "  const fetchFirst = window.fetch;\n"
    "  if (libraryText)\n"
    "    window.fetch = function (resource, options) {\n"
    "      if (String(resource instanceof Request ? resource.url : resource) !== library)\n"
    "        return fetchFirst.apply(this, arguments);\n"
    "      const binary = atob(libraryText);\n"
    "      const bytes = new Uint8Array(binary.length);\n"
    "      for (let i = 0; i < binary.length; i++)\n"
    "        bytes[i] = binary.charCodeAt(i);\n"
    "      return Promise.resolve(new Response(bytes, { headers: { \"Content-Type\": \"application/wasm\" } }));\n"
    "    };\n"
    "})();\n";

const char* const kShowScene =
    "function vellomarShowInXite(canvas, text) {\n"
    "  text = text.replace(/(<X3D\\b[^>]*?\\sprofile=\")[^\"]*\"/, \"$1Core\\\"\");\n"
    "  const url = URL.createObjectURL(new Blob([text], { type: \"model/x3d+xml\" }));\n"
    "  return new Promise(function (resolve) {\n"
    "    canvas.addEventListener(\"load\", function () {\n"
    "      URL.revokeObjectURL(url);\n"
    "      resolve();\n"
    "    });\n"
    "    canvas.setAttribute(\"src\", url);\n"
    "  });\n"
    "}\n";
} // namespace

namespace
{
bool StartsAtIgnoringCase(const std::string& text, size_t at, const char* word)
{
    for (size_t i = 0; word[i]; ++i)
        if (at + i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + i])) != static_cast<unsigned char>(word[i]))
            return false;
    return true;
}

// The whole file, or false when it cannot be read.
bool ReadWhole(const CHmString& path, std::string& text)
{
    FILE* file = g_pAppHelper->OpenFile(path, HM_OPEN_READ, false);
    if (!file)
        return false;
    text.clear();
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}
// The text of a script as the content of a script element: a "</script" or
// "<!--" inside it (only possible in a string, a comment or a regular
// expression, where the escaped form means the same) would end or change
// the element.
std::string ScriptElementText(const std::string& script)
{
    std::string out;
    out.reserve(script.size());
    for (size_t i = 0; i < script.size(); ++i)
    {
        out += script[i];
        if (script[i] != '<')
            continue;
        // "\/" and "\x21" stand for "/" and "!" in a string, a template and
        // a regular expression alike, in every mode.
        if (StartsAtIgnoringCase(script, i + 1, "/script"))
            out += '\\';
        else if (StartsAtIgnoringCase(script, i + 1, "!--"))
        {
            out += "\\x21";
            ++i;
        }
    }
    return out;
}
} // namespace

std::string HM_XiteScriptElements(const CHmString& viewerFolder)
{
    CHmString library;
    if (!CHmUtils::FileToBase64(viewerFolder + "assets/lib/mikktspace_bg.wasm", library))
        library = CHmString();
    std::string before = kBeforeViewer;
    const std::string marker = "VELLOMAR_TANGENT_LIBRARY";
    before.replace(before.find(marker), marker.size(), library.c_str());
    std::string out = "<script>\n" + before + "</script>\n<script defer src=\"x_ite/x_ite.min.js\"></script>";
    for (const char* name : kXiteComponents)
    {
        std::string code;
        const CHmString path = viewerFolder + "assets/components/" + name + "Component.min.js";
        if (!ReadWhole(path, code))
        {
            HmTrace("3D: the web viewer's component %s cannot be read\n", path.c_str());
            continue;
        }
        // A module without "async" runs after the viewer's deferred script,
        // in the order of the page.
        out += "\n<script type=\"module\">\n" + ScriptElementText(code) + "\n</script>";
    }
    return out + "\n<script>\n" + kShowScene + "</script>";
}
