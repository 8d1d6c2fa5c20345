// The command line as a person types it: --help and --version answer on the
// terminal and end with 0 before any window (or display) is needed, a
// mistyped option is refused with exit status 2, and the program's own
// switches and the file argument are read as they always were.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "foundation/Version.h"
#include "mainwindow/CommandLine.h"

#ifdef VELLOMAR_PROGRAM
namespace
{
struct SHmRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The installed program under a terminal: no display at all, so a window
// that started would fail instead of answering.
SHmRun RunProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELLOMAR_PROGRAM), arguments);
    SHmRun run;
    if (!process.waitForFinished(60000))
    {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
} // namespace

TEST(CommandLine, EveryHelpSpellingPrintsTheOptionsAndEndsWithZero)
{
    for (const char* spelling : {"--help", "-h", "-help", "-?"})
    {
        const SHmRun run = RunProgram({QString::fromLatin1(spelling)});
        EXPECT_EQ(run.exitCode, 0) << spelling << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("Usage: vellomar [options] [file]\n")) << run.out.toStdString();
        for (const char* option : {"-h, --help", "-v, --version", "--bd", "--installer", "--newinstance", "file"})
            EXPECT_TRUE(run.out.contains(QString::fromLatin1(option))) << spelling << " lacks " << option;
        // The toolkit's options are taken but not offered.
        EXPECT_FALSE(run.out.contains("platform"));
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_EQ(run.out, CHmCommandLine::HelpText());
    }
}

TEST(CommandLine, VersionPrintsTheProgramsVersionAndEndsWithZero)
{
    for (const char* spelling : {"--version", "-v", "-version"})
    {
        const SHmRun run = RunProgram({QString::fromLatin1(spelling)});
        EXPECT_EQ(run.exitCode, 0) << spelling;
        EXPECT_EQ(run.out, "vellomar " HM_VERSION_FULL "\n");
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CommandLine, AnUnknownOptionIsRefusedOnStderrWithStatusTwo)
{
    const QList<std::pair<QStringList, QString>> cases = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"-x", "project.vep"}, "Unknown option 'x'."},
        {{"-bd=1"}, "Unexpected value after '-bd'."},
        // The toolkit's own options are taken, but with their value.
        {{"-platform"}, "Missing value after '-platform'."},
    };
    for (const auto& [arguments, message] : cases)
    {
        const SHmRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Try 'vellomar --help'")) << run.err.toStdString();
    }
}

TEST(CommandLine, TheToolkitsOwnOptionsPassTheParser)
{
    const SHmRun run = RunProgram({"-platform", "offscreen", "-style", "Fusion", "-reverse", "--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "vellomar " HM_VERSION_FULL "\n");
}

#endif

TEST(CommandLine, TheSwitchesAndTheFirstFileAreReadInEverySpelling)
{
    struct SCase
    {
        QStringList arguments;
        int ups;
        bool installer;
        bool newInstance;
        QString file;
    };
    const SCase cases[] = {
        {{"vellomar"}, 0, false, false, ""},
        {{"vellomar", "-bd", "a.vep", "b.vep", "-bd", "-newinstance"}, 2, false, true, "a.vep"},
        {{"vellomar", "--installer", "", "plan.vep"}, 0, true, false, "plan.vep"},
        // After "--" a name that starts with a dash is a file.
        {{"vellomar", "-installer", "--", "-plan.vep"}, 0, true, false, "-plan.vep"},
        {{"vellomar", "C:\\plans\\flat.vep"}, 0, false, false, "C:\\plans\\flat.vep"},
    };
    for (const SCase& c : cases)
    {
        const CHmCommandLine line = CHmCommandLine::Parse(c.arguments);
        const std::string where = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.m_eAction, CHmCommandLine::EHmAction::Start) << where;
        EXPECT_EQ(line.m_nDataFolderUps, c.ups) << where;
        EXPECT_EQ(line.m_bInstaller, c.installer) << where;
        EXPECT_EQ(line.m_bNewInstance, c.newInstance) << where;
        EXPECT_EQ(line.m_sFile, c.file) << where;
        EXPECT_EQ(line.Answer(), -1) << where;
    }
}
