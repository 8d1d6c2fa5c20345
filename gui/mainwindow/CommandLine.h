#pragma once
// The program's command line: one table of options read by the toolkit's
// parser, so that the start-up, --help and the manual page (made from --help
// at build time) never disagree.

#include <QString>
#include <QStringList>

class CHmCommandLine
{
public:
    enum class EHmAction
    {
        Start,       // build the window
        ShowHelp,    // print the help and end with 0
        ShowVersion, // print the version and end with 0
        Refuse,      // print the error on stderr and end with 2
    };

    // Reads arguments[1..] (arguments[0] is the program). The toolkit's own
    // options (-platform, -style, ...) are accepted and left to the toolkit.
    static CHmCommandLine Parse(const QStringList& arguments);
    // The text --help prints.
    static QString HelpText();
    // The line --version prints.
    static QString VersionText();
    // Prints what --help, --version or a refused command line ask for and
    // gives the exit status; -1 when the program is to start.
    int Answer() const;

    EHmAction m_eAction = EHmAction::Start;
    QString m_sError;
    // How often -bd was given: each time the data folder lies four levels higher.
    int m_nDataFolderUps = 0;
    bool m_bInstaller = false;
    bool m_bNewInstance = false;
    // The first non-empty file argument; later ones are ignored.
    QString m_sFile;
};
