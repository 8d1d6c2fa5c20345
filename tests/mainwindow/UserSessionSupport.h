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
#include <QRect>
#include <QProcess>
#include <QSizeF>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/Floor.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "support/WaitFor.h"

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

// What the program itself runs with in a home folder of its own: its
// settings, data and log there, on the test's X display, with every message
// box waiting for an answer.
inline QProcessEnvironment HmProgramEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("VELLOMAR_UNATTENDED");
    return env;
}

// The windows the window manager keeps, as the X server knows them: their
// titles, where they stand on the screen, whether they are shown and
// whether they are a splash picture. For windows of another process.
struct SHmXWindow
{
    QString title;
    QRect rect;
    bool shown = false;
    bool splash = false;
};

class CHmXWindows
{
public:
    CHmXWindows()
    {
        m_pX11 = dlopen("libX11.so.6", RTLD_NOW);
        if (!m_pX11)
            return;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(m_pX11, "XOpenDisplay"));
        m_fnClose = reinterpret_cast<int (*)(void*)>(dlsym(m_pX11, "XCloseDisplay"));
        m_fnAtom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(m_pX11, "XInternAtom"));
        m_fnProperty = reinterpret_cast<int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long,
                                                unsigned long*, int*, unsigned long*, unsigned long*,
                                                unsigned char**)>(dlsym(m_pX11, "XGetWindowProperty"));
        m_fnFree = reinterpret_cast<int (*)(void*)>(dlsym(m_pX11, "XFree"));
        m_fnGeometry = reinterpret_cast<int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*,
                                                unsigned*, unsigned*, unsigned*)>(dlsym(m_pX11, "XGetGeometry"));
        m_fnTranslate = reinterpret_cast<int (*)(void*, unsigned long, unsigned long, int, int, int*, int*,
                                                 unsigned long*)>(dlsym(m_pX11, "XTranslateCoordinates"));
        m_fnRoot = reinterpret_cast<unsigned long (*)(void*)>(dlsym(m_pX11, "XDefaultRootWindow"));
        if (open && m_fnClose && m_fnAtom && m_fnProperty && m_fnFree && m_fnGeometry && m_fnTranslate && m_fnRoot)
            m_pDisplay = open(nullptr);
    }
    ~CHmXWindows()
    {
        if (m_pDisplay)
            m_fnClose(m_pDisplay);
        if (m_pX11)
            dlclose(m_pX11);
    }
    bool IsReady() const { return m_pDisplay != nullptr; }

    std::vector<SHmXWindow> Managed()
    {
        std::vector<SHmXWindow> windows;
        if (!m_pDisplay)
            return windows;
        const unsigned long root = m_fnRoot(m_pDisplay);
        const unsigned long hidden = Atom("_NET_WM_STATE_HIDDEN");
        const unsigned long splash = Atom("_NET_WM_WINDOW_TYPE_SPLASH");
        for (unsigned long window : Longs(root, Atom("_NET_CLIENT_LIST"), 33 /* XA_WINDOW */))
        {
            SHmXWindow seen;
            Longs(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), true);
            seen.title = m_sText;
            unsigned long child = 0, unusedRoot = 0;
            int x = 0, y = 0, gx = 0, gy = 0;
            unsigned w = 0, h = 0, border = 0, depth = 0;
            m_fnGeometry(m_pDisplay, window, &unusedRoot, &gx, &gy, &w, &h, &border, &depth);
            m_fnTranslate(m_pDisplay, window, root, 0, 0, &x, &y, &child);
            seen.rect = QRect(x, y, static_cast<int>(w), static_cast<int>(h));
            seen.shown = true;
            for (unsigned long state : Longs(window, Atom("_NET_WM_STATE"), 4 /* XA_ATOM */))
                seen.shown = seen.shown && state != hidden;
            for (unsigned long type : Longs(window, Atom("_NET_WM_WINDOW_TYPE"), 4))
                seen.splash = seen.splash || type == splash;
            windows.push_back(seen);
        }
        return windows;
    }

private:
    unsigned long Atom(const char* name) { return m_fnAtom(m_pDisplay, name, 0); }
    // A property of 32-bit items (windows, atoms), or with text, its bytes
    // as UTF-8 in m_sText.
    std::vector<unsigned long> Longs(unsigned long window, unsigned long property, unsigned long type,
                                     bool text = false)
    {
        std::vector<unsigned long> items;
        unsigned long actual = 0, count = 0, after = 0;
        int format = 0;
        unsigned char* data = nullptr;
        m_sText.clear();
        if (m_fnProperty(m_pDisplay, window, property, 0, 4096, 0, type, &actual, &format, &count, &after, &data) ==
                0 &&
            data)
        {
            if (text && format == 8)
                m_sText = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
            else if (format == 32)
                items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
            m_fnFree(data);
        }
        return items;
    }

    void* m_pX11 = nullptr;
    void* m_pDisplay = nullptr;
    QString m_sText;
    int (*m_fnClose)(void*) = nullptr;
    unsigned long (*m_fnAtom)(void*, const char*, int) = nullptr;
    int (*m_fnProperty)(void*, unsigned long, unsigned long, long, long, int, unsigned long, unsigned long*, int*,
                        unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*m_fnFree)(void*) = nullptr;
    int (*m_fnGeometry)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*,
                        unsigned*) = nullptr;
    int (*m_fnTranslate)(void*, unsigned long, unsigned long, int, int, int*, int*, unsigned long*) = nullptr;
    unsigned long (*m_fnRoot)(void*) = nullptr;
};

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
    // The pointer to a point of the screen, and a button (1 left, 3 right)
    // pressed or released there, for a drag in steps.
    void Move(int x, int y)
    {
        m_fnMotion(m_pDisplay, -1, x, y, 0);
        m_fnFlush(m_pDisplay);
    }
    void Button(unsigned button, bool down)
    {
        m_fnButton(m_pDisplay, button, down ? 1 : 0, 0);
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
