#include "app/WebViewerScripts.h"

namespace
{
// The components of the scenes' profile that the viewer does not carry in
// its main script, as the file names of its assets/components folder.
const char* const kXiteComponents[] = {"EventUtilities", "Geometry2D", "Geometry3D",
                                       "KeyDeviceSensor", "Scripting",  "Text"};

// The viewer shows its canvas only once its style sheet has loaded, which
// from disk is the copy linked here.
const char* const kShowScene =
    "function vellomarShowInXite(canvas, text) {\n"
    "  const root = canvas.shadowRoot;\n"
    "  if (root) {\n"
    "    const sheet = document.createElement(\"link\");\n"
    "    sheet.rel = \"stylesheet\";\n"
    "    sheet.href = \"x_ite/x_ite.css\";\n"
    "    sheet.addEventListener(\"load\", function () {\n"
    "      const browser = root.querySelector(\".x_ite-private-browser\");\n"
    "      if (browser) browser.style.display = \"\";\n"
    "    });\n"
    "    root.prepend(sheet);\n"
    "  }\n"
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

std::string HM_XiteScriptElements()
{
    std::string out = "<script defer src=\"x_ite/x_ite.min.js\"></script>";
    for (const char* name : kXiteComponents)
        out += std::string("\n<script defer src=\"x_ite/assets/components/") + name + "Component.min.js\"></script>";
    return out + "\n<script>\n" + kShowScene + "</script>";
}
