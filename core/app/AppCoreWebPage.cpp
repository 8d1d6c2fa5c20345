// One HTML page that carries a scene file inside it, Base64-encoded, and
// shows it with a web X3D viewer. The viewer is the copy shipped with the
// program, placed in a folder beside the page, so that the page works
// offline and never runs a script fetched from elsewhere.

#include <cstring>

#include "app/AppCore.h"
#include "app/WebViewerScripts.h"
#include "foundation/AppHelper.h"
#include "foundation/MyIniFile.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"

namespace
{
// The viewer's shipped folder, under the program's data folder, and the
// file the page loads from the copy beside it.
struct SViewer
{
    const char* folder;
    const char* script;
    const char* styleSheet;
};
const SViewer kXite = {"x_ite", "x_ite/x_ite.min.js", nullptr};
const SViewer kX3dom = {"x3dom", "x3dom/x3dom.js", "x3dom/x3dom.css"};

// Copies the files named in the viewer's MANIFEST beside the page; false
// when the viewer is not installed or a copy fails.
bool PlaceViewerBeside(const CHmString& dataFolder, const CHmString& pageFolder, const SViewer& viewer)
{
    const CHmString source = dataFolder + "web/" + viewer.folder + "/";
    FILE* manifest = g_pAppHelper->OpenFile(source + "MANIFEST", HM_OPEN_READ, true);
    if (!manifest)
        return false;
    const CHmString target = pageFolder + viewer.folder + "/";
    g_pAppHelper->CreateFolder(target);
    bool ok = true;
    char line[1024];
    while (ok && std::fgets(line, sizeof(line), manifest))
    {
        line[std::strcspn(line, "\r\n")] = '\0';
        const CHmString name = CHmString(line).Trim();
        if (name.IsEmpty() || name.Contains("..") || name.StartsWith("/"))
            continue;
        // One level of folder after another, as CreateFolder makes only one.
        for (int slash = name.Find('/'); slash >= 0; slash = name.Find('/', slash + 1))
            g_pAppHelper->CreateFolder(target + name.Left(slash));
        const CHmString to = target + name;
        if (g_pAppHelper->FileExists(to) && CHmUtils::CheckTwoFilesIdentical(source + name, to))
            continue;
        ok = g_pAppHelper->FileCopy(source + name, to);
    }
    std::fclose(manifest);
    return ok;
}

const char* const kBase64ToUtf8 = "function base64ToUtf8(base64) {\n"
                                  "  const binary = atob(base64);\n"
                                  "  const bytes = new Uint8Array(binary.length);\n"
                                  "  for (let i = 0; i < binary.length; i++)\n"
                                  "    bytes[i] = binary.charCodeAt(i);\n"
                                  "  return new TextDecoder(\"utf-8\").decode(bytes);\n"
                                  "}\n";
} // namespace

bool CHmAppCore::PlaceWebViewerBeside(const CHmString& pageFolder, EHm3dTargetWindow target) const
{
    if (target != HM_3D_TARGET_XITE && target != HM_3D_TARGET_X3DOM)
        return false;
    return PlaceViewerBeside(m_sDataFolder, pageFolder, target == HM_3D_TARGET_XITE ? kXite : kX3dom);
}

bool CHmAppCore::CreateWebpageForX3D(const CHmString& pagePath, EHm3dTargetWindow target, const CHmString& scenePath)
{
    if (target != HM_3D_TARGET_XITE && target != HM_3D_TARGET_X3DOM)
        return false;
    // A scene that cannot be read makes no page: an empty one would show
    // nothing and still count as written.
    FILE* scene = g_pAppHelper->OpenFile(scenePath, HM_OPEN_READ, false);
    if (!scene)
        return false;
    std::fclose(scene);

    const SViewer& viewer = target == HM_3D_TARGET_XITE ? kXite : kX3dom;
    const CHmString pageFolder = pagePath.ExtractFileFolder();
    if (!PlaceWebViewerBeside(pageFolder, target))
        HmTrace("3D: the web viewer %s is not installed beside %s\n", viewer.folder, pagePath.c_str());

    // Written into a fresh file beside the target that takes its place only
    // when complete, so that a failure never leaves half a page where a good
    // one was.
    CHmReplacingFile output;
    FILE* page = output.Open(pagePath, false);
    if (!page)
        return false;
    std::fputs("<!DOCTYPE html>\n<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=utf-8\">\n<title>3D - Vellomar</title>",
               page);
    if (target == HM_3D_TARGET_XITE)
        std::fprintf(page,
                     "\n%s\n<style>\n"
                     "  html, body { padding: 0; margin: 0; background: #000; overflow: hidden; height: 100%%;}\n"
                     "  x3d-canvas { width: 100%%; height: 100%%; display: block; }\n"
                     "</style>\n</head>\n<body>\n",
                     HM_XiteScriptElements(m_sDataFolder + "web/" + kXite.folder + "/").c_str());
    else
        std::fprintf(page,
                     "\n<link rel=\"stylesheet\" type=\"text/css\" href=\"%s\">\n<style>\n"
                     "  html, body { padding: 0; margin: 0; background: #000; overflow: hidden; height: 100%%;}\n"
                     "  X3D  { width: 100vw; height: 100vh; }\n"
                     "  Script, ProtoDeclare, ProtoBody, ProtoInterface, ExternProtoDeclare, field, IS, connect { "
                     "display: none; }\n"
                     "</style>\n</head><body>\n<div id=\"x3d-container\"></div>\n",
                     viewer.styleSheet);
    std::fputs("<script>\n const compressedBase64 = \"", page);
    bool ok = CHmUtils::FileToBase64InOutputFile(scenePath, page);
    std::fputs("\";\n", page);
    std::fputs(kBase64ToUtf8, page);
    if (target == HM_3D_TARGET_XITE)
        std::fputs("window.addEventListener(\"load\", function () {\n"
                   "  vellomarShowInXite(document.getElementById(\"myX3dCanvas\"), base64ToUtf8(compressedBase64));\n"
                   "});\n"
                   "</script>\n"
                   "<x3d-canvas id=\"myX3dCanvas\" contentScale=\"auto\" update=\"auto\"></x3d-canvas>",
                   page);
    else
        std::fprintf(page,
                     "const doc = new DOMParser().parseFromString(base64ToUtf8(compressedBase64), "
                     "\"application/xml\");\n"
                     "const error = doc.getElementsByTagName(\"parsererror\")[0];\n"
                     // The viewer writes descriptions (viewpoint names, the
                     // project's own text) into its log as HTML: markup in
                     // them would run in the page. They lose it first.
                     "for (const node of doc.querySelectorAll(\"[description]\"))\n"
                     "  node.setAttribute(\"description\", node.getAttribute(\"description\").replace(/[<>]/g, \"\"));\n"
                     "if (error)\n"
                     "  console.error(\"XML parse error:\", error.textContent);\n"
                     "else\n"
                     "  document.getElementById(\"x3d-container\").appendChild(document.adoptNode(doc.documentElement));\n"
                     "</script>\n\n<script type=\"text/javascript\" src=\"%s\"></script>\n",
                     viewer.script);
    std::fputs("</body></html>", page);
    return output.Commit(!ok);
}
