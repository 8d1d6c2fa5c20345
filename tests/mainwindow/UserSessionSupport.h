#pragma once

// What the user session on a real display needs besides the window: the
// library panel's search and drag, pictures of each step, where a point of
// the 3D scene lands in a picture taken from straight above, the printed
// page read back, and keys and clicks sent through the X server to a
// program running in its own process.

#include <QDir>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "document/Floor.h"
#include "mainwindow/OnScreenTestSupport.h"

// The window as the step left it, kept in the artefacts folder.
inline QImage HmKeepStep(QWidget* window, const QString& name)
{
    QTest::qWait(100);
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(shot.save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png")) << name.toStdString();
    return shot;
}

// A camera straight above a point of the scene, looking down with the
// scene's -z (the plan's top) up in the picture, and its perspective as the
// engine makes it: the field of view spans the picture's smaller side.
struct SHmTopCamera
{
    double x = 0, z = 0, height = 10;
    double fieldOfView = 0.8; // radians

    // Where a scene point (metres, y up) lands in a picture of that size.
    QPointF Project(const QSizeF& picture, double px, double py, double pz) const
    {
        const double depth = height - py;
        const double f = std::min(picture.width(), picture.height()) / 2 / std::tan(fieldOfView / 2);
        return {picture.width() / 2 + (px - x) / depth * f, picture.height() / 2 + (pz - z) / depth * f};
    }
};

// The mean colour of the few pixels about a point of a picture.
inline QColor HmPictureSpot(const QImage& picture, QPointF at)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const QPoint p(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
            if (!picture.rect().contains(p))
                continue;
            const QColor c = picture.pixelColor(p);
            r += c.red(), g += c.green(), b += c.blue(), ++n;
        }
    return n ? QColor(r / n, g / n, b / n) : QColor();
}

// The field of view the scene's first viewpoint names, 0 when none.
inline double HmSceneFieldOfView(const QString& scene)
{
    QFile file(scene);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = file.readAll();
    const QByteArray key = "fieldOfView=\"";
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return 0;
    const qsizetype start = at + key.size();
    return text.mid(start, text.indexOf('"', start) - start).toDouble();
}

// The first and last row (or column) of a page that holds a run of
// non-white at least `run` pixels long: the outer edges of the long walls.
inline std::pair<int, int> HmLongRunExtent(const QImage& page, int run, bool rows)
{
    const int lines = rows ? page.height() : page.width();
    const int length = rows ? page.width() : page.height();
    int first = -1, last = -1;
    for (int a = 0; a < lines; ++a)
    {
        int current = 0, best = 0;
        for (int b = 0; b < length; ++b)
        {
            const QRgb c = rows ? page.pixel(b, a) : page.pixel(a, b);
            const int r = qRed(c), g = qGreen(c), bl = qBlue(c);
            const bool wall = std::abs(r - g) < 12 && std::abs(g - bl) < 12 && r < 200;
            current = wall ? current + 1 : 0;
            best = std::max(best, current);
        }
        if (best >= run)
        {
            if (first < 0)
                first = a;
            last = a;
        }
    }
    return {first, last};
}

// Keys and clicks through the X server's test extension, for a program in
// another process: the toolkit's own test events reach only this one.
class CHmXInput
{
public:
    CHmXInput()
    {
        m_pX11 = dlopen("libX11.so.6", RTLD_NOW);
        m_pXtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!m_pX11 || !m_pXtst)
            return;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(m_pX11, "XOpenDisplay"));
        m_fnKeycode = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(m_pX11, "XKeysymToKeycode"));
        m_fnFlush = reinterpret_cast<int (*)(void*)>(dlsym(m_pX11, "XFlush"));
        m_fnClose = reinterpret_cast<int (*)(void*)>(dlsym(m_pX11, "XCloseDisplay"));
        m_fnKey = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(m_pXtst, "XTestFakeKeyEvent"));
        m_fnButton =
            reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(m_pXtst, "XTestFakeButtonEvent"));
        m_fnMotion =
            reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(m_pXtst, "XTestFakeMotionEvent"));
        if (open && m_fnKeycode && m_fnFlush && m_fnClose && m_fnKey && m_fnButton && m_fnMotion)
            m_pDisplay = open(nullptr);
    }
    ~CHmXInput()
    {
        if (m_pDisplay)
            m_fnClose(m_pDisplay);
        if (m_pXtst)
            dlclose(m_pXtst);
        if (m_pX11)
            dlclose(m_pX11);
    }
    bool IsReady() const { return m_pDisplay != nullptr; }

    void Click(int x, int y)
    {
        m_fnMotion(m_pDisplay, -1, x, y, 0);
        m_fnButton(m_pDisplay, 1, 1, 0);
        m_fnButton(m_pDisplay, 1, 0, 0);
        m_fnFlush(m_pDisplay);
    }
    // A key by its X key symbol, with Control held when asked.
    void Key(unsigned long keysym, bool control = false)
    {
        const unsigned ctrl = m_fnKeycode(m_pDisplay, 0xffe3);
        const unsigned key = m_fnKeycode(m_pDisplay, keysym);
        if (control)
            m_fnKey(m_pDisplay, ctrl, 1, 0);
        m_fnKey(m_pDisplay, key, 1, 0);
        m_fnKey(m_pDisplay, key, 0, 0);
        if (control)
            m_fnKey(m_pDisplay, ctrl, 0, 0);
        m_fnFlush(m_pDisplay);
    }

private:
    void* m_pX11 = nullptr;
    void* m_pXtst = nullptr;
    void* m_pDisplay = nullptr;
    unsigned char (*m_fnKeycode)(void*, unsigned long) = nullptr;
    int (*m_fnFlush)(void*) = nullptr;
    int (*m_fnClose)(void*) = nullptr;
    int (*m_fnKey)(void*, unsigned, int, unsigned long) = nullptr;
    int (*m_fnButton)(void*, unsigned, int, unsigned long) = nullptr;
    int (*m_fnMotion)(void*, int, int, int, unsigned long) = nullptr;
};
