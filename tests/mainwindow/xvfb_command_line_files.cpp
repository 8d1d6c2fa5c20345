// The program itself started on a file a person names on the command line,
// under a window manager: a file it cannot read is told once, and the word
// that a file was not opened stands over the window, with the splash picture
// gone.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "mainwindow/OnScreenTestSupport.h"
#include "mainwindow/UserSessionSupport.h"
#include "support/WaitFor.h"

namespace
{
QString Program()
{
    // The path starts from the folder of the running test binary, so the program is found only
    // while the gui folder lies beside that one in the build tree.
    return QCoreApplication::applicationDirPath() + "/../gui/vellomar";
}

// A user who has chosen a language and a country, in a home of the test's
// own; what the program writes to its log.
class CCommandLineRun
{
public:
    // Prepares the home, the config and the environment but starts nothing. The folder has to be
    // made first, since QFile creates a file but not the directories above it.
    explicit CCommandLineRun(bool unattended)
    {
        const QString data = m_Home.path() + "/.local/share/vellomar";
        QDir().mkpath(data);
        QFile config(data + "/config.ini");
        if (config.open(QIODevice::WriteOnly))
            config.write("[Options]\nLanguage=1033\nCountry=US\n");
        m_sLog = data + "/veerrlog.txt";
        QProcessEnvironment env = HmProgramEnvironment(m_Home.path());
        if (unattended)
            env.insert("VELLOMAR_UNATTENDED", "1");
        // QProcess hands the environment over when it starts, so this has to come before Start().
        m_Process.setProcessEnvironment(env);
    }
    // Also runs when a failed ASSERT leaves the test early. The program is asked to end and given
    // five seconds, then killed; the last wait collects it before the members go.
    ~CCommandLineRun()
    {
        m_Process.terminate();
        if (!m_Process.waitForFinished(5000))
            m_Process.kill();
        m_Process.waitForFinished(2000);
    }
    QString Folder() const { return m_Home.path(); }
    bool Start(const QString& file)
    {
        m_Process.start(Program(), {file});
        return m_Process.waitForStarted(10000);
    }
    // Opens the file afresh on each call, so a poll sees what was written since the last one. A
    // log that does not exist yet reads as empty.
    QByteArray Log() const
    {
        QFile file(m_sLog);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Searches the whole log, not just what is new: a text written before the call counts at once.
    bool WaitForLog(const char* text, int milliseconds = 30000) const
    {
        return HmWaitFor([&] { return Log().contains(text); }, milliseconds);
    }

private:
    // Declared before the process, so destroyed after it: the folder is removed only once the
    // program has been stopped.
    QTemporaryDir m_Home;
    QString m_sLog;
    QProcess m_Process;
};
} // namespace

TEST(CommandLineFilesOnScreen, AFifoOrAFolderNamedAsAProjectIsToldOnce)
{
    if (!QFile::exists(Program()))
        GTEST_SKIP() << "the program is not built";
    for (const char* kind : {"fifo", "folder"})
    {
        SCOPED_TRACE(kind);
        // A new run for each kind gives an empty home, so the message count below starts from
        // zero.
        CCommandLineRun run(true);
        const QString path = run.Folder() + "/plan.vep";
        // Nobody writes to this fifo, so a plain blocking open for reading would hang and the wait
        // for the log line below would run out.
        if (QByteArray(kind) == "fifo")
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(run.Start(path));
        ASSERT_TRUE(run.WaitForLog("StartTimer - after checking for crashes")) << run.Log().toStdString();
        const QByteArray log = run.Log();
        QFile::copy(QDir(run.Folder()).filePath(".local/share/vellomar/veerrlog.txt"),
                    QString(VELLOMAR_ARTEFACTS) + "/command-line-" + kind + "-log.txt");
        // Counts every message box logged up to this point, whatever its text, so a second one
        // about something else fails too.
        EXPECT_EQ(log.count("MsgBox - "), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(QFile::encodeName(path))) << "the message names the file";
    }
}

TEST(CommandLineFilesOnScreen, AModelFileIsRefusedInAMessageOverTheWindowWithTheSplashPictureGone)
{
    if (!QFile::exists(Program()))
        GTEST_SKIP() << "the program is not built";
    CHmWindowManager manager;
    if (!manager.Started())
        GTEST_SKIP() << "no window manager: openbox is not installed";
    CHmXWindows x11;
    CHmXInput keys;
    ASSERT_TRUE(x11.IsReady() && keys.IsReady());
    // Declared after the window manager, so the program is stopped before the manager goes.
    CCommandLineRun run(false);
    const QString model = run.Folder() + "/chair.obj";
    ASSERT_TRUE(QFile::copy(QString(VELLOMAR_RESOURCES) + "/samples/models/chair.obj", model));
    ASSERT_TRUE(run.Start(model));
    ASSERT_TRUE(run.WaitForLog("MsgBox - The file given on the command line was not opened"))
        << run.Log().toStdString();
    std::vector<SHmXWindow> windows;
    // Both point into the vector above, which each poll replaces, so they are reset and found
    // again every time.
    const SHmXWindow* box = nullptr;
    const SHmXWindow* main = nullptr;
    // The box is up once the window manager shows it.
    HmWaitFor(
        [&] {
            windows = x11.Managed();
            box = main = nullptr;
            const auto area = [](const SHmXWindow* w) { return w->rect.width() * w->rect.height(); };
            // The smallest shown window with this title is taken as the box, the largest other one
            // as the main window. With 400 x 150 and 1200 x 800 both titled so, 60000 against
            // 960000 makes the first the box. A single window is taken as the box, main stays null
            // and the poll goes on.
            for (const SHmXWindow& w : windows)
                if (w.shown && !w.splash && w.title == "Vellomar" && (!box || area(&w) < area(box)))
                    box = &w;
            for (const SHmXWindow& w : windows)
                if (w.shown && !w.splash && &w != box && (!main || area(&w) > area(main)))
                    main = &w;
            return box && main;
        },
        10000);
    HmWait(300);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    // Taken before the checks below, so a failure leaves its picture too.
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(VELLOMAR_ARTEFACTS) +
                                                          "/command-line-model-refused.png");
    ASSERT_NE(box, nullptr) << "no message box";
    ASSERT_NE(main, nullptr) << "the window is not up behind the message";
    for (const SHmXWindow& w : windows)
        EXPECT_FALSE(w.shown && w.splash) << "the splash picture stands over the window and the message";
    // Centres at (640, 400) and (600, 390) give an offset of (40, 10), within the 60 pixels
    // allowed each way.
    const QPoint off = box->rect.center() - main->rect.center();
    EXPECT_LE(std::abs(off.x()), 60) << "the box stands off the window's middle by " << off.x() << ", " << off.y();
    EXPECT_LE(std::abs(off.y()), 60) << "the box stands off the window's middle by " << off.x() << ", " << off.y();
    keys.Key(0xff0d); // Return: OK
    EXPECT_TRUE(run.WaitForLog("StartTimer - after checking for crashes")) << "the start did not go on after OK";
}
