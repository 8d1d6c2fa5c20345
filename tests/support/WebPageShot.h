#pragma once

// A page shown offline in a browser with its default settings (headless
// Chromium, or Firefox ESR) and read back as a picture: the scene made easy
// to find (red walls under a black sky on black ground), the reasons a
// machine cannot take the shot, the shot, how much of it is red, and how
// much of it is the scene rather than the page's background.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "document/VEProject.h"
#include "objects/X3dTestSupport.h"
#include "walls/Walls.h"

namespace vellomar_web_shot
{
// Red walls, black sky and ground: a red pixel can only come from the scene.
inline void PaintWallsRedOnBlack(CHmProject* project)
{
    CHmAppearance red;
    red.m_Material1.m_nColor = 0x0000FF;
    CHmFloor* floor = project->GetFloor();
    floor->m_Walls.m_Appearances.assign(1, red);
    for (CHmWall& w : floor->m_Walls.m_Walls)
        w.m_nAppear1 = w.m_nAppear2 = 0;
    project->m_nSkyColor = 0;
    project->m_GroundAppear.m_Material1.m_nColor = 0;
}

// The two browsers a person opens a page from disk with, and the script
// that drives each (beside the tests in tests/app).
struct SBrowser
{
    const char* name;    // as the tests name it
    const char* command; // what must be on the PATH
    const char* script;
    const char* evaluate; // put before an expression the script evaluates in the page
};
inline const SBrowser kChromium = {"Chromium", "chromium", "chromium_screenshot.py", ""};
inline const SBrowser kFirefox = {"Firefox ESR", "firefox-esr", "firefox_screenshot.py", "return "};

// What the X_ITE page gives when it has every component the scenes' profile
// names beyond the viewer's main script: a node of each.
inline const char* const kXiteComponentsLoaded =
    "['TimeTrigger', 'Circle2D', 'KeySensor', 'Script', 'Text'].every(function (n) {"
    " try { return !!document.querySelector('x3d-canvas').browser.getConcreteNode(n); }"
    " catch (e) { return false; } })";

// Empty when the browser and the shipped web viewer (its file under
// resources/web) are there, else why not.
inline std::string WhyNoShot(const std::string& resources, const SBrowser& browser = kChromium,
                             const char* viewerFile = "x_ite/x_ite.min.js")
{
    int code = 0;
    vellomar_x3d_test::Run(std::string("command -v ") + browser.command + " >/dev/null 2>&1", &code);
    if (code != 0)
        return std::string(browser.command) + " is not installed (scripts/deps.sh installs it)";
    if (!QFile::exists(QString::fromStdString(resources + "/web/" + viewerFile)))
        return "the web viewer is not fetched (tools/fetch_web_viewers.sh)";
    return std::string();
}

// The browser is driven over its remote control: the shot is taken once the
// viewer reports the scene loaded, not while its splash screen shows. Gives
// what the script printed (Chromium's console errors among it).
// With an expression, the script says "value: " and what it gave.
inline std::string ShootPage(const std::string& page, const std::string& shot, const SBrowser& browser = kChromium,
                             const char* expression = nullptr)
{
    int code = 0;
    std::string command = std::string("timeout 170 python3 '" VELLOMAR_TEST_DATA "/../app/") + browser.script + "' '" +
                          page + "' '" + shot + "' 60";
    if (expression)
        command += std::string(" \"") + browser.evaluate + expression + "\"";
    return vellomar_x3d_test::Run(command + " 2>&1", &code);
}

// The addresses on the network that the page's elements load (their src and
// href), one a line: the viewer's components the page carries name addresses
// in their text (an SVG namespace, a web page in a message), which load
// nothing.
inline std::string NetworkAddressesLoaded(const std::string& page)
{
    std::string found;
    for (const char* attribute : {"src=\"", "href=\""})
        for (size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1))
        {
            const size_t start = at + std::strlen(attribute);
            const std::string value = page.substr(start, page.find('"', start) - start);
            if (value.find("://") != std::string::npos)
                found += value + "\n";
        }
    return found;
}

// The errors the browser's console showed while the page loaded and drew, as
// the scripts print them: the page's own, those of scripts that did not parse
// or load, and the browser's.
inline std::string ConsoleErrors(const std::string& said)
{
    std::string errors;
    size_t at = 0;
    while (at < said.size())
    {
        size_t end = said.find('\n', at);
        if (end == std::string::npos)
            end = said.size();
        const std::string line = said.substr(at, end - at);
        for (const char* kind : {"console:", "exception:", "log:"})
            if (line.rfind(kind, 0) == 0)
                errors += line + "\n";
        at = end + 1;
    }
    return errors;
}

// The share of sampled pixels (every second one both ways) that differ
// clearly from the page's background, and how many colours (in steps of
// 32 per channel) each cover a hundredth of them: a white or empty canvas,
// or the viewer's splash, has one or two.
inline double SceneShare(const QImage& img, QRgb background, int* colours = nullptr)
{
    int differing = 0, samples = 0;
    std::map<int, int> counts;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2, ++samples)
        {
            const QRgb p = img.pixel(x, y);
            const int d = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                          std::abs(qBlue(p) - qBlue(background));
            if (d <= 60)
                continue;
            ++differing;
            ++counts[(qRed(p) / 32) << 6 | (qGreen(p) / 32) << 3 | (qBlue(p) / 32)];
        }
    if (colours)
    {
        *colours = 0;
        for (const auto& [colour, count] : counts)
            *colours += count * 100 >= differing;
    }
    return samples ? double(differing) / samples : 0.0;
}

// The share of sampled pixels (every second one both ways) that are red.
inline double RedShare(const QImage& img)
{
    int reddish = 0, samples = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2, ++samples)
        {
            const QRgb p = img.pixel(x, y);
            reddish += qRed(p) > 60 && qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
        }
    return samples ? double(reddish) / samples : 0.0;
}
// The share of sampled pixels in the wood's colours (the sample's parquet):
// red over green over blue, clearly apart.
inline double WoodShare(const QImage& img)
{
    int wood = 0, samples = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2, ++samples)
        {
            const QRgb p = img.pixel(x, y);
            wood += qRed(p) > qGreen(p) + 20 && qGreen(p) > qBlue(p) + 20 && qRed(p) > 120;
        }
    return samples ? double(wood) / samples : 0.0;
}
// The page shown in the browser and the furnished sample looked for in the
// shot, kept as an artefact under the name: clearly more than the page's
// background (at least the share given), in three colours or more (an empty
// canvas or a splash has one or two; the view from above is mostly walls,
// parquet and the sofa), the parquet among them.
// With xite, the X_ITE page also loads every component without an error in
// the browser's console.
inline void ExpectFurnishedSampleShown(const std::string& page, const SBrowser& browser, const QString& shotPath,
                                       const QString& artefact, QRgb background, double share, bool xite = false)
{
    QFile::remove(shotPath);
    const std::string said =
        ShootPage(page, shotPath.toStdString(), browser, xite ? kXiteComponentsLoaded : nullptr);
    if (xite)
    {
        EXPECT_EQ(ConsoleErrors(said), "");
        EXPECT_NE(said.find("value: True"), std::string::npos) << "a component of the viewer is missing\n" << said;
    }
    const QImage img(shotPath);
    ASSERT_FALSE(img.isNull()) << said;
#ifdef VELLOMAR_ARTEFACTS
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    img.save(QString(VELLOMAR_ARTEFACTS) + "/" + artefact);
#endif
    int colours = 0;
    EXPECT_GT(SceneShare(img, background, &colours), share) << said;
    EXPECT_GE(colours, 3) << said;
    EXPECT_GT(WoodShare(img), 0.01) << "the parquet is missing\n" << said;
}
} // namespace vellomar_web_shot
