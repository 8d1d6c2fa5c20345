#include "platform/AppHelperQt.h"

#include "foundation/ALocalize.h"
#include "foundation/TraceLog.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QScreen>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>
#include <QUuid>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QString Q(const CHmString& s)
{
    return QString(s);
}

// Documents the desktop would start as programs rather than show. Opening one
// of those from a link in a project would run whatever the project brought.
bool IsLaunchable(const QFileInfo& file)
{
    if (file.isExecutable())
        return true;
    static const char* const kLaunchableTypes[] = {
        "application/x-desktop",     "application/x-executable",         "application/x-sharedlib",
        "application/x-shellscript", "application/x-ms-dos-executable", "application/x-msdownload",
        "application/x-msi",         "application/x-java-archive",      "application/vnd.appimage",
    };
    const QMimeDatabase db;
    for (const QMimeType& type : {db.mimeTypeForFile(file, QMimeDatabase::MatchExtension),
                                  db.mimeTypeForFile(file, QMimeDatabase::MatchContent)})
        for (const char* name : kLaunchableTypes)
            if (type.inherits(QLatin1String(name)))
                return true;
    return false;
}

// The kinds of document a link of a project may open: pictures, PDF, office
// documents and plain text. Named exactly: many kinds that start programs
// (launchers, registry files, package references) count as text or XML.
bool IsDocumentType(const QMimeType& type, bool helpPage)
{
    const QString name = type.name();
    static const char* const kPrefixes[] = {"image/", "application/vnd.oasis.opendocument.",
                                            "application/vnd.openxmlformats-officedocument."};
    for (const char* prefix : kPrefixes)
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    static const char* const kNames[] = {"application/pdf",      "application/msword", "application/vnd.ms-excel",
                                         "application/vnd.ms-powerpoint", "application/rtf", "text/rtf",
                                         "text/plain",           "text/csv",           "text/markdown"};
    for (const char* allowed : kNames)
        if (name == QLatin1String(allowed))
            return true;
    return helpPage && name == QLatin1String("text/html");
}

// An existing regular file, reached through links or not, of a document kind
// by its name and no program by its content.
bool IsOpenableDocument(const QString& path, bool helpPage = false)
{
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.exists() || !info.isFile())
        return false;
    const QFileInfo target(info.canonicalFilePath());
    if (!target.isFile() || IsLaunchable(target))
        return false;
    const QMimeDatabase db;
    return IsDocumentType(db.mimeTypeForFile(info, QMimeDatabase::MatchExtension), helpPage);
}

// Hands an accepted address to the desktop; a refused one only to the log.
void OpenWithDesktop(const QUrl& url, const char* refusal, const CHmString& asked)
{
    if (!url.isValid())
    {
        HmTrace("%s: %s\n", refusal, asked.c_str());
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace

// ---- Device and input ------------------------------------------------------

bool CHmAppHelperQt::IsTouchOnlyDevice() { return false; }
bool CHmAppHelperQt::IsTouchInterface() { return false; }
bool CHmAppHelperQt::IsDeviceInTouchMode() { return false; }
bool CHmAppHelperQt::PrefersKeyboardShortcutsWithCmdKey() { return false; }

// Read once: the resolution of the screen the main window opens on does not
// change while the program runs, and the core asks often.
int CHmAppHelperQt::GetLogicalDpi()
{
    static bool s_bDpiChecked = false;
    static int s_nDpi = 96;
    if (!s_bDpiChecked)
    {
        s_bDpiChecked = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            s_nDpi = qRound(screen->logicalDotsPerInchY());
    }
    return s_nDpi;
}

unsigned CHmAppHelperQt::GetTickCount()
{
    using namespace std::chrono;
    return (unsigned)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CHmAppHelperQt::Sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool CHmAppHelperQt::GetKeyState(EHmKey key)
{
    switch ((int)key)
    {
    case 4103: return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    case 4104: return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    case 4108: return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    default: return false;
    }
}

bool CHmAppHelperQt::SwapColorEndians(unsigned char* first, unsigned char*, unsigned char* third)
{
    if (first && third)
        std::swap(*first, *third);
    return true;
}

bool CHmAppHelperQt::SwapsRGB24andRGB32Components() { return true; }

// ---- Launching -----------------------------------------------------------------

QUrl CHmAppHelperQt::UrlToOpen(const CHmString& fileOrUrl)
{
    const QString text = Q(fileOrUrl);
    if (text.isEmpty())
        return QUrl();
    if (text.contains(QLatin1String("://")) || text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    {
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid())
            return QUrl();
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
            return url;
        if (scheme == QLatin1String("mailto") && !url.path().isEmpty())
            return url;
        return QUrl();
    }
    if (!IsOpenableDocument(text))
        return QUrl();
    return QUrl::fromLocalFile(text);
}

// Only through the desktop's opener, never a shell: the target often comes
// from a project file (an object's link).
void CHmAppHelperQt::SystemExecute(const CHmString& fileOrUrl)
{
    OpenWithDesktop(UrlToOpen(fileOrUrl), "Open refused (not a web or mail address or an existing document)",
                    fileOrUrl);
}

void CHmAppHelperQt::OpenOwnOutput(const CHmString& path)
{
    const QFileInfo info(Q(path));
    const QFileInfo target(info.canonicalFilePath());
    if (!info.isAbsolute() || !target.isFile() || IsLaunchable(target))
    {
        HmTrace("Open refused (not a file the program wrote): %s\n", path.c_str());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(target.absoluteFilePath()));
}

QUrl CHmAppHelperQt::HelpUrl(const CHmString& topic)
{
    QString page = Q(topic);
    page.replace(QLatin1Char(' '), QLatin1String("%20"));
    // An absolute path brings its own first slash.
    const QString prefix = page.startsWith(QLatin1Char('/')) ? QStringLiteral("file://") : QStringLiteral("file:///");
    const QUrl url(prefix + page, QUrl::TolerantMode);
    if (!url.isValid() || !IsOpenableDocument(url.toLocalFile(), true))
        return QUrl();
    return url;
}

void CHmAppHelperQt::OpenHelpTopic(const CHmString& topic)
{
    const QUrl url = HelpUrl(topic);
    if (url.isValid())
    {
        QDesktopServices::openUrl(url);
        return;
    }
    // The help is a file of its own in the data folder: a program installed
    // without it says so instead of doing nothing, and one whose file is there
    // but not a page the desktop may show says why it stays closed.
    HmTrace("Help page not opened: %s\n", topic.c_str());
    CHmString file = topic;
    const int anchor = file.Find('#');
    if (anchor >= 0)
        file = file.Left(anchor);
    MsgBox(HelpRefusal(file) + "\n" + file, "Vellomar", HM_MB_ICONINFORMATION | HM_MB_OK, nullptr, HmMsgButton_None,
           HmMsgButton_None);
}

CHmString CHmAppHelperQt::HelpRefusal(const CHmString& file)
{
    CHmLocalize* loc = HM_GetLoc();
    const QFileInfo info(Q(file));
    // Through links: a link to a device is judged by the device.
    if (!info.exists())
        return loc->LocalizeMessage(300, "The help file is missing:");
    if (info.isDir())
        return loc->LocalizeMessage(301, "The help file is not opened, it is a folder:");
    const QFileInfo target(info.canonicalFilePath());
    if (!target.isFile())
        return loc->LocalizeMessage(
            302, "The help file is not opened, it is no regular file (a device, a pipe or a socket):");
    if (IsLaunchable(target))
        return loc->LocalizeMessage(303, "The help file is not opened, it is a program:");
    return loc->LocalizeMessage(304, "The help file is not opened, it is no web page:");
}

// ---- Identity and encodings ------------------------------------------------------

CHmString CHmAppHelperQt::GenerateUuid()
{
    return CHmString(QUuid::createUuid().toString(QUuid::WithBraces));
}

// The file system takes the path's own bytes: UTF-8 as the toolkit would
// write it, and a name made on another system (no valid UTF-8) as it came
// from the folder, which a round trip through the toolkit's strings loses.
CHmStringA CHmAppHelperQt::GetFileSystemRepresentation(const CHmString& path)
{
    if (path.IsEmpty())
        return CHmStringA();
    return CHmStringA(path.c_str(), path.Length());
}

CHmString CHmAppHelperQt::GetStringFromFileSystemRepresentation(const CHmStringA& bytes)
{
    if (bytes.IsEmpty())
        return CHmString();
    return CHmString(bytes.c_str(), bytes.Length());
}

CHmString CHmAppHelperQt::SysGetUserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return CHmString(name);
}

CHmString CHmAppHelperQt::SysGetCurrentTime(const CHmString& format)
{
    if (format == "ddddd")
        return CHmString(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    if (format == "t")
        return CHmString(QTime::currentTime().toString(QStringLiteral("h:mm")));
    return CHmString();
}

// ---- Files and folders -------------------------------------------------------------

bool CHmAppHelperQt::FileExists(const CHmString& path)
{
    struct stat st;
    return !path.IsEmpty() && ::stat(GetFileSystemRepresentation(path).c_str(), &st) == 0;
}

bool CHmAppHelperQt::FolderExists(const CHmString& path)
{
    struct stat st;
    return !path.IsEmpty() && ::stat(GetFileSystemRepresentation(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CHmAppHelperQt::CreateFolder(const CHmString& path)
{
    if (path.IsEmpty())
        return;
    // Each missing folder on the way, as mkpath makes them.
    const std::string bytes = GetFileSystemRepresentation(path).c_str();
    for (size_t slash = bytes.find('/', 1);; slash = bytes.find('/', slash + 1))
    {
        const std::string part = bytes.substr(0, slash);
        if (!part.empty())
            ::mkdir(part.c_str(), 0777);
        if (slash == std::string::npos)
            break;
    }
}

void CHmAppHelperQt::DeleteDirectory(const CHmString& path)
{
    if (!path.IsEmpty())
        ::rmdir(GetFileSystemRepresentation(path).c_str());
}

// The interface's own copy already writes beside the target and renames the
// finished copy over it, so the target is never missing or half-written.
bool CHmAppHelperQt::FileCopy(const CHmString& source, const CHmString& target)
{
    return IHmAppHelperCallback::FileCopy(source, target);
}

// A rename replaces an existing target in one step; deleting the target first
// would lose it whenever the move then fails. Between file systems the file is
// copied the same safe way and the source removed only after the copy is in
// place.
bool CHmAppHelperQt::FileRename(const CHmString& from, const CHmString& to)
{
    const CHmStringA fsFrom = GetFileSystemRepresentation(from);
    const CHmStringA fsTo = GetFileSystemRepresentation(to);
    if (fsFrom.IsEmpty() || fsTo.IsEmpty())
        return false;
    if (std::rename(fsFrom.c_str(), fsTo.c_str()) == 0)
        return true;
    struct stat st;
    if (errno != EXDEV || ::stat(fsFrom.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!IHmAppHelperCallback::FileCopy(from, to))
        return false;
    return ::unlink(fsFrom.c_str()) == 0;
}

bool CHmAppHelperQt::FileDelete(const CHmString& path)
{
    // A file, or a link itself; never a folder.
    struct stat st;
    const CHmStringA bytes = GetFileSystemRepresentation(path);
    return !path.IsEmpty() && ::lstat(bytes.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(bytes.c_str()) == 0;
}

std::int64_t CHmAppHelperQt::GetFileDate(const CHmString& path)
{
    struct stat st;
    if (path.IsEmpty() || ::stat(GetFileSystemRepresentation(path).c_str(), &st) != 0)
        return 0;
    return (std::int64_t)st.st_mtim.tv_sec;
}

std::int64_t CHmAppHelperQt::FileSize(const CHmString& path)
{
    struct stat st;
    if (path.IsEmpty() || ::stat(GetFileSystemRepresentation(path).c_str(), &st) != 0)
        return 0;
    return (std::int64_t)st.st_size;
}

void CHmAppHelperQt::MoveEverythingFromAllUsersAppDataPath() {}

// The per-user data location only. Without one the answer is empty and the
// core makes a private folder of its own; the shared temporary folder, where
// anyone could plant or read the settings and autosaves, is never answered.
CHmString CHmAppHelperQt::GetUserAppDataPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        return CHmString();
    return CHmString(folder + QLatin1Char('/'));
}

CHmString CHmAppHelperQt::GetUserAppRoamingDataPath()
{
    return GetUserAppDataPath();
}

// Empty without a documents location: "/Vellomar/" at the root of the file
// system is nobody's documents folder.
CHmString CHmAppHelperQt::GetUserDocsPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        return CHmString();
    return CHmString(folder + QLatin1String("/Vellomar/"));
}
