#pragma once

// The web page export: its settings (kept as one "~"-separated option
// string), the text of index.html, and the folder it writes (the page, the
// plan picture, the scene embedded gzip-compressed for the X_ITE copy placed
// beside the page, or the scene file for a plug-in).
//
// Whatever the user typed reaches the page only in a safe form: texts are
// HTML-escaped, a colour is used only as "#RRGGBB", the font family only
// from the fixed list, and numbers are read as the user's locale writes
// them but written without the locale.

#include <QString>
#include <QStringList>

#include <functional>

class QImage;

struct SHmWebPageOptions
{
    QString title, subtitle;
    bool include2D = true;
    QString width2D = "600", height2D = "450", label2D;
    bool include3D = true;
    int warning = 1; // 0 none, 1 English, 2 the selected language
    QString width3D = "600", height3D = "450", label3D;
    QString font = "Arial";
    int fontSize = 1; // Small, Medium, Large, Extra Large
    QString bgColor = "#FFFFFF", textColor = "#000000", linksColor = "#0000FF", visitedColor = "#0000FF",
            activeColor = "#FF0000";
    QString outputFolder; // native separators
    bool useXite = true;  // not part of the option string
};

// The nine families a page may name.
const QStringList& HM_WebPageFonts();
// The 19 fields, each followed by "~". A "~" typed into a text would end
// its field early on reading, so it is written as "-".
QString HM_WebPageOptionsToString(const SHmWebPageOptions& options);
// Reads the fields present over the given options (a string of 9 bytes or
// less changes nothing); an index or font not offered keeps the current one.
void HM_WebPageOptionsFromString(const QString& text, SHmWebPageOptions& options, int warningCount);

// A size typed into the dialog, read as the user's locale writes numbers
// ("640,5" in German): false unless it is a number greater than zero.
bool HM_ReadWebPageSize(const QString& text, double* value);

QString HM_HtmlEscape(const QString& text);
bool HM_IsHtmlColour(const QString& text);
// Font factor of a size index: 0.9, 1.0, 1.2 or 1.5.
double HM_WebPageFontFactor(int fontSize);

// The page's text before the scene (the head and the body up to the plan
// picture); picture false leaves the <img> out.
QString HM_WebPageHead(const SHmWebPageOptions& options, double planAspect, bool picture);
// The opening of the embedded scene's script, the loader after the Base64
// text, and the short end when the text could not be written.
extern const char* const kHmWebPageScriptOpening;
extern const char* const kHmWebPageLoader;
extern const char* const kHmWebPageScriptShortEnd;
// The page after the scene: the canvas (with src when not embedded) or the
// plug-in element with its warning, the 3D label and the end.
QString HM_WebPageTail(const SHmWebPageOptions& options, bool embedded, const QString& warningText);
// The English warning above a plug-in scene.
QString HM_WebPageEnglishWarning();

// What an export needs of the window around it.
struct SHmWebPageServices
{
    // The plan as the plan view shows it; null when it cannot be drawn. The
    // caller deletes it.
    std::function<QImage*()> planImage;
    // Writes the project's scene to that path for the given lighting, URL
    // mode and texture folder; the core's scene writer.
    std::function<bool(const QString& path, int lightSet, bool inlineTextures, const QString& textureFolder)>
        writeScene;
    // Copies the shipped X_ITE viewer beside the page.
    std::function<bool(const QString& folder)> placeViewer;
    double planAspect = 1.0;
    QString warningText; // the text of warning choice 2
};

// Writes the folder; false with a message in error when the folder or the
// page cannot be written (a page already there is then left as it was).
bool HM_ExportWebPage(const SHmWebPageOptions& options, const SHmWebPageServices& services, QString* error);
