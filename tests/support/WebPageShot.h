#pragma once

// A page shown offline in headless Chromium and read back as a picture: the
// scene made easy to find (red walls under a black sky on black ground), the
// reasons a machine cannot take the shot, the shot, and how much of it is red.

#include <QImage>
#include <QString>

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

// Empty when Chromium and the shipped web viewer are there, else why not.
inline std::string WhyNoShot(const std::string& resources)
{
    int code = 0;
    vellomar_x3d_test::Run("command -v chromium >/dev/null 2>&1", &code);
    if (code != 0)
        return "chromium is not installed (scripts/deps.sh installs it)";
    if (!QFile::exists(QString::fromStdString(resources + "/web/x_ite/x_ite.min.js")))
        return "the web viewer is not fetched (tools/fetch_web_viewers.sh)";
    return std::string();
}

// Driven over Chromium's DevTools pipe: the shot is taken once the viewer
// reports the scene loaded, not while its splash screen shows. Gives what
// the script printed (the page's console errors among it).
inline std::string ShootPage(const std::string& page, const std::string& shot)
{
    int code = 0;
    return vellomar_x3d_test::Run("timeout 150 python3 '" VELLOMAR_TEST_DATA "/../app/chromium_screenshot.py' '" +
                                      page + "' '" + shot + "' 60 2>&1",
                                  &code);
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
} // namespace vellomar_web_shot
