// The program's model measuring helper: one engine instance in a process of
// its own, so that a model that crashes the engine, hangs it or takes all
// memory ends this process and not the window. The program starts it with
// its limits (ModelMeasurer.cpp) and reads the answer.
//
// The request comes as one JSON object on standard input, so that no path or
// name from a model reaches the command line: "engine" (the engine library
// file), "scene" (the file to load), "config" (the engine's configuration
// folder) and "dpi". The answer is one JSON object on standard output:
// "box" (six numbers) when the engine gave one, and "messages" (the engine's
// warnings, at most a few).

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineMeasure.h"
#include "viewer3d/ModelMeasurer.h"

namespace {

constexpr int kMaxMessages = 8;
constexpr int kMaxMessageLength = 400;
QStringList g_messages;
bool g_outOfMemory = false;

int EngineCallback(int code, int, int, const char* text)
{
    if (code != CGE_CB_WARNING || !text)
        return 0;
    const QString message = QString::fromUtf8(text).left(kMaxMessageLength);
    // The engine catches its own allocation failures and reports them as a
    // warning; the scene is then not loaded.
    if (message.contains(QLatin1String("Out of memory"), Qt::CaseInsensitive))
        g_outOfMemory = true;
    if (g_messages.size() < kMaxMessages)
        g_messages << message;
    return 1;
}

// The most address space this process held, in bytes (0 when unknown).
qint64 PeakAddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.read(16384).split('\n'))
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

[[noreturn]] void OutOfMemory()
{
    std::_Exit(HM_MODEL_SIZE_EXIT_OUT_OF_MEMORY);
}

} // namespace

int main(int argc, char* argv[])
{
    std::set_new_handler(OutOfMemory);
    // The answer goes out on the standard output as it was; whatever the
    // engine or the toolkit print there goes to the standard error instead.
    const int answerFd = ::dup(STDOUT_FILENO);
    if (answerFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return HM_MODEL_SIZE_EXIT_BAD_REQUEST;
    QGuiApplication app(argc, argv);

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return HM_MODEL_SIZE_EXIT_BAD_REQUEST;
    const QByteArray bytes = input.read(HM_MODEL_SIZE_MAX_REQUEST);
    const QJsonObject request = QJsonDocument::fromJson(bytes).object();
    const QString engine = request.value(QLatin1String("engine")).toString();
    const QString scene = request.value(QLatin1String("scene")).toString();
    if (engine.isEmpty() || scene.isEmpty())
        return HM_MODEL_SIZE_EXIT_BAD_REQUEST;

    HM_SetCGELibraryFile(engine);
    CGE_LoadLibrary();
    if (!HM_IsCGELibraryLoaded())
    {
        std::fprintf(stderr, "%s\n", HM_GetCGELibraryError().toUtf8().constData());
        return HM_MODEL_SIZE_EXIT_NO_ENGINE;
    }
    float box[6] = {0, 0, 0, 0, 0, 0};
    const bool measured =
        HM_MeasureSceneOnEngine(CHmString(scene), CHmString(request.value(QLatin1String("config")).toString()),
                                request.value(QLatin1String("dpi")).toInt(96), box, EngineCallback);
    if (g_outOfMemory)
        return HM_MODEL_SIZE_EXIT_OUT_OF_MEMORY;
    QJsonObject answer;
    if (measured)
    {
        QJsonArray values;
        for (float v : box)
            values.append(static_cast<double>(v));
        answer.insert(QLatin1String("box"), values);
    }
    answer.insert(QLatin1String("messages"), QJsonArray::fromStringList(g_messages));
    answer.insert(QLatin1String("peak"), static_cast<double>(PeakAddressSpace()));
    const QByteArray text = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    for (qsizetype done = 0; done < text.size();)
    {
        const ssize_t n = ::write(answerFd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    // The engine's threads and exit handlers have nothing to add: the answer
    // is out, and a slow or failing engine shutdown must not change it.
    std::_Exit(measured ? 0 : HM_MODEL_SIZE_EXIT_NO_CONTEXT);
}
