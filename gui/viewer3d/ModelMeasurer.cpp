#include "viewer3d/ModelMeasurer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <algorithm>
#include <csignal>
#include <mutex>

#include <sys/resource.h>

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Utils.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"

namespace {

constexpr const char* kHelperName = "vellomar-model-size";
// A runtime error of the engine's language for a heap that could not grow.
constexpr int kEngineHeapOverflow = 203;

std::mutex g_settingsMutex;
QString g_helperFile;
SHmModelMeasureLimits g_limits;

QString Text(int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    if (!loc)
        return QString::fromUtf8(english);
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], item,
                                  CHmString(english));
}

bool IsProgram(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

CHmModelMeasurer::CHmModelMeasurer(QObject* parent) : QObject(parent)
{
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &CHmModelMeasurer::OnTimeOut);
}

CHmModelMeasurer::~CHmModelMeasurer()
{
    Stop();
}

QString CHmModelMeasurer::HelperFile()
{
    {
        std::lock_guard<std::mutex> lock(g_settingsMutex);
        if (!g_helperFile.isEmpty())
            return g_helperFile;
    }
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(QLatin1String(kHelperName));
#ifdef VELLOMAR_ENGINE_RUN_PATH
    // Installed, the helper lives with the engine among the program's own
    // libraries.
    const QString installed = QDir::cleanPath(
        programFolder.filePath(QStringLiteral(VELLOMAR_ENGINE_RUN_PATH "/") + QLatin1String(kHelperName)));
    if (!IsProgram(beside) && IsProgram(installed))
        return installed;
#endif
    return beside;
}

void CHmModelMeasurer::SetHelperFile(const QString& path)
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_helperFile = path;
}

SHmModelMeasureLimits CHmModelMeasurer::Limits()
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_limits;
}

void CHmModelMeasurer::SetLimits(const SHmModelMeasureLimits& limits)
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_limits = limits;
}

void CHmModelMeasurer::Start(const CHmString& modelPath, const CHmString& protoName, bool hasAppearance)
{
    Stop();
    SHmModelMeasureResult result;
    if (modelPath.IsEmpty())
    {
        Finish(result);
        return;
    }
    auto wrapper = std::make_unique<QTemporaryFile>();
    CHmString scene;
    if (!HM_PrepareEngineScene(modelPath, protoName, hasAppearance, *wrapper, scene))
    {
        Finish(result);
        return;
    }
    const QString helper = HelperFile();
    if (!IsProgram(helper))
    {
        result.eResult = EHmModelMeasure::NoHelper;
        result.sDetail = QDir::toNativeSeparators(helper);
        Finish(result);
        return;
    }

    const SHmModelMeasureLimits limits = Limits();
    m_nLimitSeconds = std::max(1, limits.nSeconds);
    m_nLimitBytes = limits.nMemoryBytes;
    m_bTimedOut = false;
    m_Output.clear();
    m_pWrapper = std::move(wrapper);
    m_pProcess = std::make_unique<QProcess>();
    QProcess* process = m_pProcess.get();
    process->setProgram(helper);
    // Nothing from the model on the command line: the request goes through
    // standard input.
    process->setArguments({});
    // The engine's chatter is in the answer already; a model that makes it
    // write without end fills nothing.
    process->setStandardErrorFile(QProcess::nullDevice());
    // Each thread's own heap reserves address space it seldom uses, and the
    // software OpenGL driver starts a thread per processor: without a bound
    // on the heaps the limit would be taken by reservations on a machine of
    // many processors.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("MALLOC_ARENA_MAX")))
        environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("2"));
    process->setProcessEnvironment(environment);
    const rlim_t bytes = static_cast<rlim_t>(m_nLimitBytes);
    const rlim_t seconds = static_cast<rlim_t>(m_nLimitSeconds);
    process->setChildProcessModifier([bytes, seconds] {
        // Between fork and exec: only system calls. A limit the user has set
        // lower already stays, since raising it would fail and set nothing.
        const auto limit = [](int resource, rlim_t soft, rlim_t hard) {
            rlimit now{};
            if (getrlimit(resource, &now) == 0 && now.rlim_max != RLIM_INFINITY)
            {
                hard = std::min(hard, now.rlim_max);
                soft = std::min(soft, hard);
            }
            const rlimit next{soft, hard};
            setrlimit(resource, &next);
        };
        limit(RLIMIT_AS, bytes, bytes);
        // The processor time limit ends the helper with its own signal first.
        limit(RLIMIT_CPU, seconds, seconds + 5);
        // A crash on a damaged model leaves no core file behind.
        limit(RLIMIT_CORE, 0, 0);
    });
    connect(process, &QProcess::readyReadStandardOutput, this, &CHmModelMeasurer::OnOutput);
    connect(process, &QProcess::finished, this, &CHmModelMeasurer::OnProcessFinished);
    QJsonObject request;
    request.insert(QLatin1String("engine"), HM_GetCGELibraryFile());
    request.insert(QLatin1String("scene"), QString(scene));
    request.insert(QLatin1String("config"), QString(CHmUtils::GetUserAppDataPath()));
    request.insert(QLatin1String("dpi"), g_pAppHelper ? g_pAppHelper->GetLogicalDpi() : 96);
    m_Timer.start(m_nLimitSeconds * 1000);
    process->start(QIODevice::ReadWrite);
    if (process->state() == QProcess::NotRunning)
    {
        result.eResult = EHmModelMeasure::NoHelper;
        result.sDetail = QDir::toNativeSeparators(helper) + QLatin1String(": ") + process->errorString();
        Stop();
        Finish(result);
        return;
    }
    process->write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    process->closeWriteChannel();
}

void CHmModelMeasurer::Cancel()
{
    Stop();
}

void CHmModelMeasurer::Stop()
{
    m_Timer.stop();
    if (!m_pProcess)
    {
        m_pWrapper.reset();
        return;
    }
    std::unique_ptr<QProcess> process = std::move(m_pProcess);
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning)
    {
        process->kill();
        // A killed process ends at once; the wait only collects it.
        process->waitForFinished(5000);
    }
    // This may run inside the process's own finished signal: it goes once
    // that signal is done.
    process.release()->deleteLater();
    m_pWrapper.reset();
}

void CHmModelMeasurer::OnOutput()
{
    if (!m_pProcess)
        return;
    const QByteArray chunk = m_pProcess->readAllStandardOutput();
    if (m_Output.size() < HM_MODEL_SIZE_MAX_REQUEST)
        m_Output += chunk.left(HM_MODEL_SIZE_MAX_REQUEST - m_Output.size());
}

void CHmModelMeasurer::OnTimeOut()
{
    if (!m_pProcess)
        return;
    m_bTimedOut = true;
    m_pProcess->kill();
}

void CHmModelMeasurer::OnProcessFinished(int exitCode, QProcess::ExitStatus status)
{
    OnOutput();
    SHmModelMeasureResult result;
    const QJsonObject answer = QJsonDocument::fromJson(m_Output).object();
    const QJsonArray messages = answer.value(QLatin1String("messages")).toArray();
    if (!messages.isEmpty())
        result.sDetail = messages.first().toString();
    if (m_bTimedOut)
        result.eResult = EHmModelMeasure::TimedOut;
    else if (status == QProcess::CrashExit)
        // The processor time limit ends the helper with its own signal.
        result.eResult = exitCode == SIGXCPU ? EHmModelMeasure::TimedOut : EHmModelMeasure::Crashed;
    else if (exitCode == HM_MODEL_SIZE_EXIT_OUT_OF_MEMORY || exitCode == kEngineHeapOverflow)
        result.eResult = EHmModelMeasure::OutOfMemory;
    else if (exitCode == HM_MODEL_SIZE_EXIT_NO_ENGINE || exitCode == HM_MODEL_SIZE_EXIT_NO_CONTEXT)
        result.eResult = EHmModelMeasure::NoEngine;
    else if (exitCode == 0)
    {
        const QJsonArray box = answer.value(QLatin1String("box")).toArray();
        for (int i = 0; i < 6 && box.size() == 6; ++i)
            result.box[i] = static_cast<float>(box.at(i).toDouble());
        const float* b = result.box;
        const bool hasExtent = b[0] < b[1] && b[2] < b[3] && b[4] < b[5];
        // The engine takes a failed allocation for a model it cannot read
        // and gives an empty box. The allocation that fails is a large one,
        // asked for when much is taken already: a helper that held more
        // than half its limit on the way says what the reason was.
        const double peak = answer.value(QLatin1String("peak")).toDouble();
        if (hasExtent)
            result.eResult = EHmModelMeasure::Measured;
        else if (peak >= 0.5 * static_cast<double>(m_nLimitBytes))
            result.eResult = EHmModelMeasure::OutOfMemory;
        else
            result.eResult = EHmModelMeasure::Empty;
    }
    else
        result.eResult = EHmModelMeasure::Crashed;
    Stop();
    Finish(result);
}

void CHmModelMeasurer::Finish(const SHmModelMeasureResult& result)
{
    Q_EMIT Finished(result);
}

QString CHmModelMeasurer::MeasuringText()
{
    return Text(24, "Measuring the 3D model...");
}

QString CHmModelMeasurer::Message(const SHmModelMeasureResult& result)
{
    switch (result.eResult)
    {
    case EHmModelMeasure::Measured:
        return QString();
    case EHmModelMeasure::NotMeasured:
        return QString();
    case EHmModelMeasure::Empty:
        if (result.sDetail.isEmpty())
            return Text(31, "The 3D engine found no extent in this model: it is empty or flat, so its size could not "
                            "be measured.");
        return Text(28, "The 3D engine could not read this model:") + ' ' + result.sDetail;
    case EHmModelMeasure::Crashed:
        return Text(25, "The 3D engine failed on this model, so its size could not be measured. The model may be "
                        "damaged.");
    case EHmModelMeasure::TimedOut:
        return Text(26, "Measuring the model took too long and was stopped, so its size could not be measured. The "
                        "model may be damaged or too large.");
    case EHmModelMeasure::OutOfMemory:
        return Text(27, "Measuring the model needed too much memory and was stopped, so its size could not be "
                        "measured. The model may be damaged or too large.");
    case EHmModelMeasure::NoHelper:
        return Text(29, "The model could not be measured: the program's measuring helper could not be started:") +
               ' ' + result.sDetail;
    case EHmModelMeasure::NoEngine:
        return Text(30, "The model could not be measured: the 3D engine could not be started.");
    }
    return QString();
}
