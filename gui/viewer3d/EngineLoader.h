#pragma once
// Loading the engine library once per process, in the background after
// start-up, and the services that need an engine but no 3D window: the
// surface format of every engine surface and measuring a 3D model.
//
// CHm3dViewer's statics LoadCGELibraryAsync, SetSurfaceFormat and
// GetProtoSize are these functions.

#include "foundation/hmString.h"

#include <condition_variable>
#include <functional>
#include <mutex>

class QSurfaceFormat;
class QTemporaryFile;

// The one-time load: not started, started, finished. There is no failed
// state: a missing library still finishes, and the engine's operations then do
// nothing. The process has one of these (for CGE_LoadLibrary); tests make
// their own around a loading task of their choice.
class CHmEngineLoadGuard
{
public:
    // trace: write the background task's two trace lines.
    explicit CHmEngineLoadGuard(std::function<void()> loadTask, bool trace = false);
    CHmEngineLoadGuard(const CHmEngineLoadGuard&) = delete;
    CHmEngineLoadGuard& operator=(const CHmEngineLoadGuard&) = delete;

    // async true: start the background load unless someone started one, and
    // return at once. async false: return only when the library is loaded,
    // waiting for a load in progress or loading in the calling thread.
    void Ensure(bool async);
    // Starts the background load unless a load was started or finished.
    void StartAsync();

    bool IsStarted() const;
    bool IsFinished() const;

private:
    void RunBackgroundTask();
    void MarkFinished();

    std::function<void()> m_loadTask;
    bool m_bTrace;
    mutable std::mutex m_mutex;          // guards both flags; the mutex of m_finishedCv
    bool m_bStarted = false;
    bool m_bFinished = false;
    std::condition_variable m_finishedCv;
};

// The process's engine library load (CGE_LoadLibrary behind it). It lives for
// the whole process and is never reset.
CHmEngineLoadGuard& HM_GetCGELoadGuard();
void EnsureCGELibraryLoaded(bool async);
// Called once by the main window's late start.
void HM_LoadCGELibraryAsync();

// Fills the format of every surface the engine draws into: OpenGL, 8-bit RGB,
// 24-bit depth, 8-bit stencil, double-buffered with swap interval 1.
void HM_SetEngineSurfaceFormat(QSurfaceFormat* format);

// Only one engine instance can exist: measuring a model closes the 3D viewer
// first. The window that owns the viewer installs how (viewer3d must not know
// the main window); without one nothing is closed.
void HM_SetEngineViewerCloser(std::function<void()> closeViewer);

// The URL of a prototype inside a model file: "file://" and the path
// percent-encoded but for its "/", then "#" and the encoded prototype name
// when there is one.
CHmString HmProtoWrapperUrl(const CHmString& modelPath, const CHmString& protoName);
// The wrapper scene that instantiates that prototype; hasAppearance declares
// its "appearance" field of node type. Empty (nothing to measure) when the
// path or the name holds a quote or a backslash.
CHmString HmProtoWrapperText(const CHmString& modelPath, const CHmString& protoName,
                             bool hasAppearance);
// The name pattern of the wrapper scene: a private file in the user's
// application data folder, "XXXXXX" replaced by a random part; empty when
// there is no such folder.
CHmString HmProtoWrapperFileTemplate();

// The scene the engine loads to measure the model: the model file itself, or
// a wrapper around its prototype written into wrapper (removed with it).
// False when the wrapper cannot be written.
bool HM_PrepareEngineScene(const CHmString& modelPath, const CHmString& protoName, bool hasAppearance,
                           QTemporaryFile& wrapper, CHmString& scene);

// Opens the model (or a wrapper around its prototype) in an off-screen engine
// instance of this process and gives its axis-aligned bounding box in the
// engine's scene coordinates. The dialogs measure in the measuring helper
// instead (ModelMeasurer.h), where a damaged model cannot take the window
// down. False, with the outputs untouched, for an empty path, a wrapper
// that cannot be written, or no OpenGL context.
bool HM_GetEngineProtoSize(const CHmString& modelPath, const CHmString& protoName,
                           bool hasAppearance, float& xMin, float& xMax, float& yMin,
                           float& yMax, float& zMin, float& zMax);
