// The command line. The program's switches have always been single-dash
// words ("-newinstance" is what "New Window" starts a process with), so the
// parser reads "-word" as a long option; "--word" works as well.

#include "mainwindow/CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

#include "foundation/Version.h"

namespace
{
const char* const kProgram = "vellomar";

struct SHmOptionRow
{
    const char* names; // comma-separated
    const char* description;
};

// What --help and the manual page list, in this order.
const SHmOptionRow kOptions[] = {
    {"h,help,?", "Shows this help and ends."},
    {"v,version", "Shows the program's version and ends."},
    {"bd",
     "Takes the program's data (libraries, languages, samples) from four folder levels above where it "
     "is found otherwise; each further -bd goes four levels more."},
    {"installer",
     "Opens the last project rather than the file given, when the settings open the last project at start."},
    {"newinstance",
     "Runs beside a window of the program that is already open: no recovery of autosaved work and no "
     "clean-up of shared temporary folders; this window keeps an autosave file of its own."},
};

// The toolkit's own options: the toolkit reads and removes them when it
// starts, after this parser has looked at the command line, so they are
// taken here without a word and listed nowhere.
const char* const kToolkitValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                            "display", "geometry", "title", "name", "visual", "style",
                                            "stylesheet", "qmljsdebugger"};
const char* const kToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

void FillParser(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        "Plans the interior of rooms, flats and houses: a plan with walls, storeys, doors, windows and "
        "furniture from libraries, and a 3D view of it.");
    for (const SHmOptionRow& row : kOptions)
    {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(row.names).split(','), QString::fromUtf8(row.description)));
    }
    for (const char* name : kToolkitValueOptions)
    {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kToolkitSwitches)
    {
        QCommandLineOption option(QString::fromLatin1(name), QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("The project (.vep) or single object (.veo) to open. Put -- before a file whose name "
                       "starts with a dash."),
        QStringLiteral("[file]"));
}
} // namespace

CHmCommandLine CHmCommandLine::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    FillParser(parser);
    CHmCommandLine result;
    const bool parsed = parser.parse(arguments.isEmpty() ? QStringList{QString::fromLatin1(kProgram)} : arguments);
    if (!parsed)
    {
        result.m_eAction = EHmAction::Refuse;
        result.m_sError = parser.errorText();
    }
    else if (parser.isSet(QStringLiteral("help")))
        result.m_eAction = EHmAction::ShowHelp;
    else if (parser.isSet(QStringLiteral("version")))
        result.m_eAction = EHmAction::ShowVersion;
    // The switches are kept even from a refused line: the window, built by
    // a caller that does not refuse, takes what it can.
    for (const QString& name : parser.optionNames())
    {
        if (name == QLatin1String("bd"))
            ++result.m_nDataFolderUps;
        else if (name == QLatin1String("installer"))
            result.m_bInstaller = true;
        else if (name == QLatin1String("newinstance"))
            result.m_bNewInstance = true;
    }
    for (const QString& file : parser.positionalArguments())
        if (!file.isEmpty())
        {
            result.m_sFile = file;
            break;
        }
    return result;
}

QString CHmCommandLine::HelpText()
{
    QCommandLineParser parser;
    FillParser(parser);
    // The parser names the program by how it was started, or by a
    // placeholder before the toolkit runs; the help names it by its name.
    QString text = parser.helpText();
    const qsizetype firstLineEnd = text.indexOf('\n');
    return QStringLiteral("Usage: %1 [options] [file]").arg(QString::fromLatin1(kProgram)) +
           (firstLineEnd < 0 ? QString('\n') : text.mid(firstLineEnd));
}

QString CHmCommandLine::VersionText()
{
    return QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgram), QStringLiteral(HM_VERSION_FULL));
}

int CHmCommandLine::Answer() const
{
    switch (m_eAction)
    {
    case EHmAction::ShowHelp:
        std::fputs(HelpText().toLocal8Bit().constData(), stdout);
        return 0;
    case EHmAction::ShowVersion:
        std::fputs(VersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case EHmAction::Refuse:
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", kProgram,
                     m_sError.toLocal8Bit().constData(), kProgram);
        return 2;
    case EHmAction::Start:
        break;
    }
    return -1;
}
