// The engine library's one-time load and model measuring.

#include "EngineLoader.h"

#include "CastleEngine.h"
#include "EngineMeasure.h"
#include "foundation/AppHelper.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "objects/Parts.h"

#include <QTemporaryFile>
#include <QFile>
#include <QSurfaceFormat>

#include <memory>
#include <thread>

// ---- The load guard --------------------------------------------------------

CHmEngineLoadGuard::CHmEngineLoadGuard(std::function<void()> loadTask, bool trace)
    : m_loadTask(std::move(loadTask)), m_bTrace(trace)
{
}

void CHmEngineLoadGuard::Ensure(bool async)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_bFinished)
        return;
    if (async)
    {
        if (m_bStarted)
            return;
        m_bStarted = true;
        lock.unlock();
        std::thread([this] { RunBackgroundTask(); }).detach();
        return;
    }
    if (m_bStarted)
    {
        m_finishedCv.wait(lock, [this] { return m_bFinished; });
        return;
    }
    m_bStarted = true;
    lock.unlock();
    // The load inside a synchronous call writes no trace lines.
    if (m_loadTask)
        m_loadTask();
    MarkFinished();
}

void CHmEngineLoadGuard::StartAsync()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bStarted || m_bFinished)
            return;
        m_bStarted = true;
    }
    std::thread([this] { RunBackgroundTask(); }).detach();
}

bool CHmEngineLoadGuard::IsStarted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bStarted;
}

bool CHmEngineLoadGuard::IsFinished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bFinished;
}

void CHmEngineLoadGuard::RunBackgroundTask()
{
    if (m_bTrace)
        HmTrace("EnsureCGELibraryLoaded - before async loading CGE 3D library\n");
    if (m_loadTask)
        m_loadTask();
    if (m_bTrace)
        HmTrace("EnsureCGELibraryLoaded - after async loading CGE 3D library\n");
    MarkFinished();
}

void CHmEngineLoadGuard::MarkFinished()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bFinished = true;
    // Under the mutex, so a waiter cannot check the flag and then miss this.
    m_finishedCv.notify_all();
}

// ---- The process's load ----------------------------------------------------

CHmEngineLoadGuard& HM_GetCGELoadGuard()
{
    // Never destroyed: a detached loading thread may still run at exit.
    static auto* guard = new CHmEngineLoadGuard([] { CGE_LoadLibrary(); }, true);
    return *guard;
}

void EnsureCGELibraryLoaded(bool async)
{
    HM_GetCGELoadGuard().Ensure(async);
}

void HM_LoadCGELibraryAsync()
{
    HM_GetCGELoadGuard().StartAsync();
}

void HM_SetEngineSurfaceFormat(QSurfaceFormat* format)
{
    if (!format)
        return;
    format->setRenderableType(QSurfaceFormat::OpenGL);
    format->setRedBufferSize(8);
    format->setGreenBufferSize(8);
    format->setBlueBufferSize(8);
    format->setDepthBufferSize(24);
    format->setStencilBufferSize(8);
    format->setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format->setSwapInterval(1);
}

namespace {
std::function<void()>& ViewerCloser()
{
    static std::function<void()> closer;
    return closer;
}
} // namespace

void HM_SetEngineViewerCloser(std::function<void()> closeViewer)
{
    ViewerCloser() = std::move(closeViewer);
}

// ---- Model measuring -------------------------------------------------------

namespace {

// Everything but the unreserved characters and "/" is percent-encoded, so
// that a path or a name from someone else's project is read as one URL
// whatever it holds.
void AppendEncoded(std::string& url, const std::string& text, bool keepSlash)
{
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text)
    {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/');
        if (plain)
            url += static_cast<char>(c);
        else
        {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
}

bool HasQuoteOrBackslash(const CHmString& text)
{
    return text.Find('"') >= 0 || text.Find('\\') >= 0;
}

} // namespace

CHmString HmProtoWrapperUrl(const CHmString& modelPath, const CHmString& protoName)
{
    std::string url = "file://";
    AppendEncoded(url, modelPath.str(), true);
    if (!protoName.IsEmpty())
    {
        url += '#';
        AppendEncoded(url, protoName.str(), false);
    }
    return CHmString(std::move(url));
}

CHmString HmProtoWrapperText(const CHmString& modelPath, const CHmString& protoName,
                             bool hasAppearance)
{
    // No file name or prototype name needs them, and the engine's string
    // syntax gives both a meaning: such a model is not measured.
    if (HasQuoteOrBackslash(modelPath) || HasQuoteOrBackslash(protoName))
        return CHmString();
    const char* fields = hasAppearance ? "field SFNode appearance" : "";
    const CHmString url = HmProtoWrapperUrl(modelPath, protoName);
    CHmString text;
    text.sprintf("#VRML V2.0 utf8\nEXTERNPROTO Model [%s] \"%s\"\nModel{}\n", fields, url.c_str());
    return text;
}

CHmString HmProtoWrapperFileTemplate()
{
    // The user's own data folder: in a shared temporary folder another user
    // could watch for the file or plant something beside it.
    const CHmString folder = CHmUtils::GetUserAppDataPath();
    if (folder.IsEmpty())
        return CHmString();
    return folder + "VelLom_ProtoTest-XXXXXX.wrl";
}

namespace {

// The wrapper scene in a file of its own, readable by this user only, with a
// name nobody can foresee; removed however the measuring ends.
bool WriteWrapperFile(QTemporaryFile& out, const CHmString& text)
{
    const CHmString pattern = HmProtoWrapperFileTemplate();
    if (text.IsEmpty() || pattern.IsEmpty())
        return false;
    out.setFileTemplate(QString(pattern));
    out.setAutoRemove(true);
    if (!out.open())
        return false;
    const qint64 size = static_cast<qint64>(text.str().size());
    const bool ok = out.write(text.c_str(), size) == size && out.flush();
    out.close();
    return ok && out.error() == QFileDevice::NoError;
}

} // namespace

bool HM_PrepareEngineScene(const CHmString& modelPath, const CHmString& protoName, bool hasAppearance,
                           QTemporaryFile& wrapper, CHmString& scene)
{
    scene = modelPath;
    if (!CHmPart::IsExternalVRMLViaPrototype(modelPath, protoName))
        return true;
    if (!WriteWrapperFile(wrapper, HmProtoWrapperText(modelPath, protoName, hasAppearance)))
        return false;
    scene = CHmString(wrapper.fileName());
    return true;
}

bool HM_GetEngineProtoSize(const CHmString& modelPath, const CHmString& protoName,
                           bool hasAppearance, float& xMin, float& xMax, float& yMin,
                           float& yMax, float& zMin, float& zMax)
{
    if (modelPath.IsEmpty())
        return false;

    QTemporaryFile wrapper;
    CHmString scene;
    if (!HM_PrepareEngineScene(modelPath, protoName, hasAppearance, wrapper, scene))
        return false;

    if (ViewerCloser())
        ViewerCloser()();

    EnsureCGELibraryLoaded(false);
    const int dpi = g_pAppHelper ? g_pAppHelper->GetLogicalDpi() : 96;
    float box[6];
    if (!HM_MeasureSceneOnEngine(scene, CHmUtils::GetUserAppDataPath(), dpi, box))
        return false;
    xMin = box[0];
    xMax = box[1];
    yMin = box[2];
    yMax = box[3];
    zMin = box[4];
    zMax = box[5];
    return true;
}
