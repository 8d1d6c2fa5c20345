/*
 * Runs the engine once on a temporary OpenGL context and off-screen surface to read a scene's
 * bounding box. The engine calls keep a fixed order, from initialise to finalise, while that
 * context is current. The result reaches the caller only after the engine is closed.
 */
#include "EngineMeasure.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

#include <memory>

#include "EngineLoader.h"

namespace {

QScreen* MeasuringScreen()
{
    // The focused window's screen comes first; without such a window the primary screen serves.
    if (QWindow* window = QGuiApplication::focusWindow())
        if (window->screen())
            return window->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

bool HM_MeasureSceneOnEngine(const CHmString& scene, const CHmString& configFolder, int dpi, float box[6],
                             TCgeLibraryCallback callback)
{
    QSurfaceFormat format;
    // Context and surface share this format, since makeCurrent needs the two to be compatible.
    HM_SetEngineSurfaceFormat(&format);
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (!context->create())
        return false;

    std::unique_ptr<QOffscreenSurface> surface;
    try
    {
        surface = std::make_unique<QOffscreenSurface>(MeasuringScreen());
        surface->setFormat(format);
        surface->create();
        if (!surface->isValid() || !context->makeCurrent(surface.get()))
            return false;

        CGE_Initialize(configFolder.c_str());
        CGE_SetLibraryCallbackProc(callback);
        CGE_Open(CGE_OPEN_SAVE_MEMORY, 256, 256, static_cast<unsigned>(dpi > 0 ? dpi : 96));
        CGE_LoadSceneFromFile(scene.c_str());
        // Filled locally, so that box stays untouched whenever false is returned.
        float measured[6];
        CGE_GetBoundingBox(&measured[0], &measured[1], &measured[2], &measured[3], &measured[4], &measured[5]);
        CGE_Close(true);
        CGE_Finalize();
        context->doneCurrent();
        std::copy(measured, measured + 6, box);
    }
    catch (...)
    {
        context->doneCurrent();
        return false;
    }
    return true;
}
