// The web page export's option string, page text and folder.

#include "viewer3d/WebPageExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/AppCore.h"
#include "app/WebViewerScripts.h"
#include "foundation/AppHelper.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserNumbers.h"
#include "foundation/Utils.h"
#include "foundation/hmString.h"
#include "platform/SaveFileQt.h"

namespace
{
// A size as typed; the default where the dialog would have refused it.
double ReadNumber(const QString& text, double def)
{
    // Goes through the same check as the dialog, so an empty, zero, negative or unreadable size
    // becomes def instead of reaching the page.
    double v = 0.0;
    return HM_ReadWebPageSize(text, &v) ? v : def;
}

// Locale-free: at most six significant digits, a point for a decimal sign.
QString Number(double v)
{
    // The text goes into CSS, where "640,5" would not be a number: a typed 640,5 arrives as 640.5
    // and leaves as "640.5".
    return QString::number(v, 'g', 6);
}

QString Colour(const QString& typed, const char* fallback)
{
    // The result is put into the style block unescaped, so this test is what keeps other text out
    // of it: "red" or "#FFF" gives the fallback, "#ff8000" gives "#FF8000".
    return HM_IsHtmlColour(typed) ? typed.toUpper() : QString(fallback);
}

QString FontPart(const SHmWebPageOptions& o, int base)
{
    // Finishes a CSS rule that the caller has opened, including the closing brace. The family is
    // checked again here because the options may have been filled without the option string. Sizes
    // are rounded to whole points: Small with base 12 is 10.8, so 11pt; Extra Large with base 12
    // is 18pt.
    const QString family = HM_WebPageFonts().contains(o.font) ? o.font : QStringLiteral("Arial");
    const int size = static_cast<int>(HM_WebPageFontFactor(o.fontSize) * base + 0.5);
    return "font-family: " + family + "; font-size: " + QString::number(size) + "pt; }\n";
}

bool WriteAll(FILE* f, const QString& text)
{
    // UTF-8 matches the charset named in the page's head. Lengths are compared in bytes, not
    // characters, and an empty text counts as written.
    const QByteArray bytes = text.toUtf8();
    return std::fwrite(bytes.constData(), 1, bytes.size(), f) == static_cast<size_t>(bytes.size());
}
} // namespace

// Leaves a JavaScript string open. The Base64 text follows directly and needs no escaping, as its
// alphabet has no quote or backslash; the loader or the short end must then close the string.
const char* const kHmWebPageScriptOpening = "<script>\n const compressedBase64 = \"";
const char* const kHmWebPageScriptShortEnd = "\";</script>\n";
// The browser's own gzip decoder: no second script library needs to ship.
const char* const kHmWebPageLoader =
    "\";\n"
    "window.addEventListener(\"load\", function () {\n"
    "  const binary = atob(compressedBase64);\n"
    "  const bytes = new Uint8Array(binary.length);\n"
    "  for (let i = 0; i < binary.length; i++)\n"
    "    bytes[i] = binary.charCodeAt(i);\n"
    "  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream(\"gzip\"));\n"
    "  new Response(stream).arrayBuffer().then(function (data) {\n"
    "    const text = new TextDecoder(\"utf-8\").decode(data);\n"
    "    return vellomarShowInXite(document.getElementById(\"myX3dCanvas\"), text);\n"
    "  }).then(function () {\n"
    "    const loading = document.getElementById(\"loading\");\n"
    "    if (loading) loading.remove();\n"
    "  }).catch(function (error) {\n"
    "    document.getElementById(\"loading\").textContent = \"Failed to load scene.\";\n"
    "    console.error(error);\n"
    "  });\n"
    "});\n"
    "</script>";

const QStringList& HM_WebPageFonts()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList fonts = {"Arial",  "Arial Black", "Comic Sans MS", "Courier", "Georgia",
                                      "Tahoma", "Times",       "Trebuchet MS",  "Verdana"};
    return fonts;
}

QString HM_WebPageOptionsToString(const SHmWebPageOptions& o)
{
    // The position of a field is its only name in the string. HM_WebPageOptionsFromString() uses
    // the same numbers, so a new field belongs at the end, and a changed order would misread
    // strings already saved.
    const QStringList fields = {o.title,
                                o.subtitle,
                                o.include2D ? "1" : "0",
                                o.width2D,
                                o.height2D,
                                o.label2D,
                                o.include3D ? "1" : "0",
                                QString::number(o.warning),
                                o.width3D,
                                o.height3D,
                                o.label3D,
                                o.font,
                                QString::number(o.fontSize),
                                o.bgColor,
                                o.textColor,
                                o.linksColor,
                                o.visitedColor,
                                o.activeColor,
                                o.outputFolder};
    QString out;
    // Taken by value because replace() changes the string in place. "Plan ~ 1" is written as "Plan
    // - 1~".
    for (QString f : fields)
        out += f.replace('~', '-') + '~';
    return out;
}

void HM_WebPageOptionsFromString(const QString& text, SHmWebPageOptions& o, int warningCount)
{
    if (text.toUtf8().size() <= 9)
        return;
    // The closing "~" makes split() return an empty piece after the last field: "a~b~" gives "a",
    // "b" and "". That piece is dropped so it is not taken for a field; a string without the
    // closing mark keeps its last piece.
    QStringList f = text.split('~');
    if (text.endsWith('~'))
        f.removeLast();
    auto has = [&](int i) { return i < f.size(); };
    // Reads field i as a number from 0 to count - 1 and returns current for anything else. It does
    // not test that the field exists, so callers check has(i) first.
    auto index = [&](int i, int current, int count)
    {
        bool ok = false;
        const int v = f[i].toInt(&ok);
        return ok && v >= 0 && v < count ? v : current;
    };
    // Targets by field number. The null entries (2, 6, 7, 11 and 12) are the switches, indexes and
    // the font, which are checked one by one below. Sizes and colours are copied as they come and
    // checked when the page is built.
    QString* texts[] = {&o.title,      &o.subtitle,     nullptr,        &o.width2D,     &o.height2D,
                        &o.label2D,    nullptr,         nullptr,        &o.width3D,     &o.height3D,
                        &o.label3D,    nullptr,         nullptr,        &o.bgColor,     &o.textColor,
                        &o.linksColor, &o.visitedColor, &o.activeColor, &o.outputFolder};
    // Fields past the nineteenth are ignored, and a string that ends early leaves the remaining
    // options as they were.
    for (int i = 0; i < 19 && has(i); ++i)
        if (texts[i])
            *texts[i] = f[i];
    // An empty field, or one starting with anything but "1", switches the part off.
    if (has(2))
        o.include2D = f[2].startsWith('1');
    if (has(6))
        o.include3D = f[6].startsWith('1');
    // The caller says how many warnings it offers: with warningCount 2, a stored 2 is refused and
    // the current choice stays.
    if (has(7))
        o.warning = index(7, o.warning, warningCount);
    // Four sizes, 0 to 3, matching the cases of HM_WebPageFontFactor().
    if (has(12))
        o.fontSize = index(12, o.fontSize, 4);
    if (has(11) && HM_WebPageFonts().contains(f[11]))
        o.font = f[11];
}

bool HM_ReadWebPageSize(const QString& text, double* value)
{
    bool ok = false;
    const double v = DblRead(CHmString(text.trimmed()), 0.0, &ok);
    // NaN compares false with everything and would pass the v <= 0.0 test, so finiteness is tested
    // as well. On failure *value is left untouched; value may be null when only the verdict is
    // wanted.
    if (!ok || !std::isfinite(v) || v <= 0.0)
        return false;
    if (value)
        *value = v;
    return true;
}

QString HM_HtmlEscape(const QString& text)
{
    // toHtmlEscaped() leaves the apostrophe alone. It is replaced afterwards, since the other
    // order would turn the "&" of "&#39;" into "&amp;".
    return text.toHtmlEscaped().replace('\'', "&#39;");
}

bool HM_IsHtmlColour(const QString& text)
{
    static const QRegularExpression rx("^#[0-9A-Fa-f]{6}$");
    return rx.match(text).hasMatch();
}

double HM_WebPageFontFactor(int fontSize)
{
    // Medium (1) and any index outside the range give 1.0.
    switch (fontSize)
    {
    case 0:
        return 0.9;
    case 2:
        return 1.2;
    case 3:
        return 1.5;
    default:
        return 1.0;
    }
}

QString HM_WebPageHead(const SHmWebPageOptions& o, double planAspect, bool picture)
{
    // Escaped once for both uses, the title element and the heading in the body. Escaping never
    // empties a text, so the isEmpty() tests below still tell whether one was typed.
    const QString title = HM_HtmlEscape(o.title), subtitle = HM_HtmlEscape(o.subtitle);
    QString p = "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                "charset=utf-8\">\n<title>" +
                title + "</title>\n";
    // Needs the application core, whose data folder holds the viewer's scripts.
    if (o.useXite)
        p += "\n" + QString::fromStdString(HM_XiteScriptElements(HM_GetCore()->m_sDataFolder + "web/x_ite/"));
    // Each rule opened here is closed by FontPart(). The base sizes are 10 points for the body, 20
    // for the title and 12 for the subtitle.
    p += "<style type=\"text/css\">\nbody { background-color: " + Colour(o.bgColor, "#FFFFFF") +
         ";\n       color: " + Colour(o.textColor, "#000000") + ";\n       text-align: center;\n       " +
         FontPart(o, 10);
    p += "div.title { font-weight: bold; text-align: center; \n       " + FontPart(o, 20);
    p += "div.subtitle { font-weight: bold; text-align: center; \n       " + FontPart(o, 12);
    // The order matters: these rules weigh the same in CSS and the later one wins, so active and
    // hover must follow link and visited to show at all.
    p += "a:link {color: " + Colour(o.linksColor, "#0000FF") + ";}\n";
    p += "a:visited {color: " + Colour(o.visitedColor, "#0000FF") + ";}\n";
    p += "a:active, a:hover {color: " + Colour(o.activeColor, "#FF0000") + ";}\n";
    // The X_ITE canvas takes its size from this rule; the plug-in element gets its size as
    // attributes in HM_WebPageTail().
    if (o.useXite)
        p += "x3d-canvas {width: " + Number(ReadNumber(o.width3D, 600)) +
             "px; height: " + Number(ReadNumber(o.height3D, 450)) + "px;}\n";
    p += "</style>\n</head>\n<body>\n";
    if (!title.isEmpty())
        p += "<div class=title>" + title + "</div>\n";
    if (!subtitle.isEmpty())
        p += "<div class=subtitle>" + subtitle + "</div>\n";
    p += "<p>\n";
    if (o.include2D)
    {
        if (picture)
        {
            // The width is cut to whole pixels and the height follows from the plan's aspect, so
            // the picture is not distorted: 600 wide at 1.6 gives 375. An aspect of zero or less
            // gives a square.
            const int w2 = static_cast<int>(ReadNumber(o.width2D, 500));
            const int h2 = planAspect > 0 ? static_cast<int>(w2 / planAspect + 0.5) : w2;
            p += "<img src=\"Image2D.png\" border=0 width=" + QString::number(w2) + " height=" + QString::number(h2) +
                 ">\n<br>\n";
        }
        // The label is written even when there is no picture. The body stays open on return;
        // HM_WebPageTail() closes it.
        p += HM_HtmlEscape(o.label2D) + "\n<p>\n";
    }
    return p;
}

QString HM_WebPageEnglishWarning()
{
    // Ready HTML with links, so it goes into the page without escaping.
    return "The following scene will appear only if you have any VRML browser plugin installed (e.g. "
           "<a href=\"https://www.cortona3d.com/cortona3d-viewer\">Cortona</a> or "
           "<a href=\"https://www.bitmanagement.com/en/products/interactive-3d-clients/bs-contact\">"
           "BS Contact VRML/X3D</a>).";
}

QString HM_WebPageTail(const SHmWebPageOptions& o, bool embedded, const QString& warningText)
{
    QString p;
    if (o.include3D && o.useXite)
    {
        // The ids "loading" and "myX3dCanvas" are looked up by kHmWebPageLoader and must be
        // changed in both places together.
        p += "\n<p>\n<center><div id=\"loading\">Loading scene...</div><br/><x3d-canvas id=\"myX3dCanvas\" "
             "contentScale=\"auto\" update=\"auto\"";
        // An embedded scene is handed to the canvas by the loader, and its file is deleted after
        // the export, so src would point at nothing.
        if (!embedded)
            p += " src=\"Image3D.x3d\"";
        p += "></x3d-canvas></center>";
    }
    if (o.include3D && !o.useXite)
    {
        // Choice 0 adds nothing. warningText is inserted as it stands and must already be HTML.
        if (o.warning == 1)
            p += HM_WebPageEnglishWarning();
        else if (o.warning == 2)
            p +=
                warningText.isEmpty() ? HM_WebPageEnglishWarning() : warningText; // the language file's, with its links
        p += "\n<p>\n<center><embed src=\"Image3D.x3d\" border=0 width=" +
             QString::number(static_cast<int>(ReadNumber(o.width3D, 600))) +
             " height=" + QString::number(static_cast<int>(ReadNumber(o.height3D, 450))) + "></center>";
    }
    if (o.include3D)
        p += "\n<p>\n" + HM_HtmlEscape(o.label3D) + "\n<p>\n";
    p += "</body>\n</html>\n";
    return p;
}

bool HM_ExportWebPage(const SHmWebPageOptions& o, const SHmWebPageServices& services, QString* error)
{
    const QString folder = QDir::fromNativeSeparators(o.outputFolder);
    // Stores the message if the caller wants one and returns false, so that each failure can leave
    // in one statement.
    auto fail = [&](const QString& message)
    {
        if (error)
            *error = message;
        return false;
    };
    // An empty folder is refused first, because the paths below would otherwise start at the root,
    // as "/index.html".
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return fail("The folder cannot be created: " + o.outputFolder);
    // The page goes into a fresh file beside its place and takes it only
    // when complete, so that a failed export never leaves half a page over a
    // good one; the picture and the scene are written the same way.
    const QString page = folder + "/index.html";
    // A pipe that nobody reads in the place of any of the files fails the
    // export before the first is written, so the others stay as they were.
    for (const QString& target : {page, folder + "/Image2D.png", folder + "/Image3D.x3d"})
        if (!CHmReplacingFile::NotWrittenReason(CHmString(target)).IsEmpty())
            return fail(HM_FileNotWrittenText(target));
    // Opened before the picture and the scene are made, so a page that cannot be opened ends the
    // export before either is touched.
    CHmReplacingFile output;
    FILE* file = output.Open(CHmString(page), false);
    if (!file)
        return fail(HM_FileNotWrittenText(page));

    bool picture = false;
    if (o.include2D && services.planImage)
    {
        // planImage() hands over ownership, so the image is freed on each way out. No image, or an
        // empty one, only leaves the picture out of the page; one that cannot be saved fails the
        // export.
        std::unique_ptr<QImage> image(services.planImage());
        const QString picturePath = folder + "/Image2D.png";
        picture = image && !image->isNull();
        // A page without the picture it was asked to show is no export.
        if (picture && !HM_SavePictureFile(*image, picturePath, "PNG"))
            return fail(HM_FileNotWrittenText(picturePath));
    }
    const QString scene = folder + "/Image3D.x3d";
    if (o.include3D)
    {
        // Made before the scene writer is called, which gets the path. The rmdir() after it also
        // runs when the scene has failed, so an unused folder does not stay behind.
        const QString textures = folder + "/textures";
        QDir().mkpath(textures);
        // Without a scene writer the step counts as done. X_ITE and the plug-in differ in the
        // light set, and useXite is also passed as the inline-textures choice.
        const bool sceneWritten =
            !services.writeScene || services.writeScene(scene, o.useXite ? 8 : 16, o.useXite, textures);
        QDir().rmdir(textures); // only when empty
        if (!sceneWritten)
            return fail(HM_FileNotWrittenText(scene));
        if (o.useXite && services.placeViewer)
            services.placeViewer(folder);
    }
    // Written only now because the head has to know whether there is a picture to show. From here
    // on ok gathers write errors, and Commit() is told the outcome at the end.
    bool ok = WriteAll(file, HM_WebPageHead(o, services.planAspect, picture));

    bool embedded = false;
    if (o.include3D && o.useXite)
    {
        // The packed scene lives only while the page takes it in: a fresh
        // file of its own, never a name found in the folder (a link planted
        // there would have it written through).
        const QString packed = folder + "/Image3D.x3dz";
        QFile::remove(packed);
        CHmReplacingFile pack;
        FILE* in = g_pAppHelper->OpenFile(CHmString(scene), HM_OPEN_READ, false);
        FILE* out = in ? pack.Open(CHmString(packed), false, true) : nullptr;
        int written = 0;
        // The flush is needed because the packed file is read back by its path below, and bytes
        // still in the stdio buffer would be missing. Any failure sets written to 0: the page then
        // has no script and loads the scene file through src.
        if (!out || !pack.ReplacesTarget() ||
            !CHmUtils::ZLib_ZCompressFile(in, out, written, HM_ZLIB_COMPRESSION_GZIP) || std::fflush(out) != 0)
            written = 0;
        if (in)
            std::fclose(in);
        if (written > 0)
        {
            // The write stands before "&& ok" so that it is made even after an earlier error; the
            // other order would skip it.
            ok = std::fputs(kHmWebPageScriptOpening, file) >= 0 && ok;
            embedded = CHmUtils::FileToBase64InOutputFile(pack.TempPath(), file);
            // If the Base64 step fails, the short end still closes the string and the script
            // element, and embedded stays false so that the canvas gets its src.
            ok = std::fputs(embedded ? kHmWebPageLoader : kHmWebPageScriptShortEnd, file) >= 0 && ok;
        }
        // Must follow the Base64 step, which reads the file at TempPath(). It runs whether or not
        // the packing worked, so the packed scene is never put in place under its own name.
        pack.Abandon();
    }
    ok = WriteAll(file, HM_WebPageTail(o, embedded, services.warningText)) && ok;
    // Commit() is told whether anything went wrong. The scene file is removed only after it
    // succeeds, and only if the page carries the scene itself.
    if (!output.Commit(!ok))
        return fail(HM_FileNotWrittenText(page));
    // Carried inside the page now; until the page was in place it was the
    // scene beside it.
    if (embedded)
        QFile::remove(scene);
    return true;
}
