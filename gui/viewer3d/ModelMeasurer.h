#pragma once
// Measuring a 3D model's box in the measuring helper, a process of its own
// (helper/ModelSizeHelper.cpp), with a time and a memory limit: a model that
// crashes the engine, never finishes or takes all memory ends the helper, and
// the window learns why. The window's event loop runs on while it measures.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <memory>

#include "foundation/hmString.h"

class QTemporaryFile;

// How the helper ends besides an answer (its exit codes).
constexpr int HM_MODEL_SIZE_EXIT_BAD_REQUEST = 2;
constexpr int HM_MODEL_SIZE_EXIT_NO_ENGINE = 3;
constexpr int HM_MODEL_SIZE_EXIT_OUT_OF_MEMORY = 4;
constexpr int HM_MODEL_SIZE_EXIT_NO_CONTEXT = 5;
// The largest request and answer read, in bytes.
constexpr qint64 HM_MODEL_SIZE_MAX_REQUEST = 64 * 1024;

enum class EHmModelMeasure
{
    Measured,     // the box is the engine's
    NotMeasured,  // nothing to measure: no model, or its wrapper could not be written
    Empty,        // the engine's box is empty or flat (its messages may say why)
    Crashed,      // the helper ended on a signal or a runtime error
    TimedOut,     // it ran past the time limit and was stopped
    OutOfMemory,  // it needed more than the memory limit
    NoHelper,     // the helper could not be started
    NoEngine,     // the helper found no engine library or no OpenGL
};

struct SHmModelMeasureResult
{
    EHmModelMeasure eResult = EHmModelMeasure::NotMeasured;
    // x min, x max, y min, y max, z min, z max (y is up): valid when measured.
    float box[6] = {0, 0, 0, 0, 0, 0};
    // The engine's first message, or what could not be started.
    QString sDetail;
};

struct SHmModelMeasureLimits
{
    int nSeconds = 30;                    // wall clock and processor time
    qint64 nMemoryBytes = qint64(4) << 30; // address space of the helper
};

class CHmModelMeasurer : public QObject
{
    Q_OBJECT
public:
    explicit CHmModelMeasurer(QObject* parent = nullptr);
    // Stops a measuring in progress; Finished is not emitted then.
    ~CHmModelMeasurer() override;

    // Starts measuring the model (or its prototype: hasAppearance as for the
    // wrapper scene), stopping one in progress. Finished follows, at once
    // when the helper cannot be started.
    void Start(const CHmString& modelPath, const CHmString& protoName, bool hasAppearance);
    // Stops a measuring in progress without an answer.
    void Cancel();
    bool IsRunning() const { return m_pProcess != nullptr; }

    // The helper program: beside the program, or among its own libraries
    // when installed; tests and development builds may name another.
    static QString HelperFile();
    static void SetHelperFile(const QString& path);
    static SHmModelMeasureLimits Limits();
    static void SetLimits(const SHmModelMeasureLimits& limits);
    // "Measuring the 3D model...", in the user's language.
    static QString MeasuringText();
    // What the user is told about a result that is not a measured box
    // (empty for a box and for a model that gave none without a word).
    static QString Message(const SHmModelMeasureResult& result);

Q_SIGNALS:
    void Finished(const SHmModelMeasureResult& result);

private:
    void OnOutput();
    void OnProcessFinished(int exitCode, QProcess::ExitStatus status);
    void OnTimeOut();
    void Finish(const SHmModelMeasureResult& result);
    void Stop();

    std::unique_ptr<QProcess> m_pProcess;
    std::unique_ptr<QTemporaryFile> m_pWrapper;
    QTimer m_Timer;
    QByteArray m_Output;
    bool m_bTimedOut = false;
    int m_nLimitSeconds = 0;
    qint64 m_nLimitBytes = 0;
};
