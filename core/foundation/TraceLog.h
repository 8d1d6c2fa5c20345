#pragma once

// The trace log: one plain text file of the run ("veerrlog.txt" in the user's
// application-data folder) for support. The main window opens it once at
// start-up, after the log of the previous run was copied to "veerrlog.old.txt"
// beside it. Every part of the program writes to it with HmTrace.
//
// Never pass a password, a password digest or any other secret to HmTrace: the
// log is a plain file that users send to support.

#include "foundation/hmString.h"

// Path of the open log (stays known after closing); empty when none was opened.
extern CHmString g_sLogFile;

// The log itself; all operations are static. One global instance closes the
// log at process exit.
class CHmLogFile
{
public:
    CHmLogFile();
    ~CHmLogFile();

    // Opens the log once (a second call while it is open does nothing): an
    // existing file is first copied to "veerrlog.old.txt" in its folder, then
    // truncated. When it cannot be opened tracing stays off.
    static void SetLogFile(const CHmString& path);
    static CHmString GetLogFile();
    static void CloseLogFile();
    static bool IsLogged();
    static void OpenLogInNotepad(); // nothing to open it with on this platform
    static void TraceAppVersion();  // "Vellomar <version>, built for <arch>\n"
    static void TraceWindowsVersion(); // "Running on <os> <version>, CPU: <arch>\n"
};

// Writes "yyyy-mm-dd hh:mm:ss.mmm | " and the printf-formatted message; the
// message brings its own "\n". Does nothing while no log is open. A format of
// more than 1020 characters is replaced by a short notice. Each conversion
// takes the value that printf would take for it; "%n" writes the count of
// characters of the message so far instead of storing it.
void HmTrace(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
