// Paths of referenced files, the per-user folders and the names the program
// keeps in them.

#include "foundation/Utils.h"

#include "foundation/AppHelper.h"
#include "foundation/MyIniFile.h"
#include "foundation/SiblingName.h"
#include "foundation/TraceLog.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <dirent.h>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CHmString g_sBITextureLibPath;
CHmString g_sAutoSavePath;
CHmString g_sUserRoamingPath;
CHmString g_sAutoSaveFile;
bool g_bRunFromAnotherInstance = false;

namespace {

const char* const kBuiltInToken = "{$BT}";
constexpr int kUniqueFileTries = 5000;
constexpr int kUniqueFolderTries = 500;
constexpr std::time_t kStaleSeconds = 432000; // 5 days

bool IsUrl(const CHmString& path)
{
    return path.Find("://", 0) > 0;
}

CHmString WithoutTrailingSlash(const CHmString& path)
{
    CHmString p = path;
    while (p.Length() > 1 && p[p.Length() - 1] == '/')
        p = p.Left(p.Length() - 1);
    return p;
}

std::string FsBytes(const CHmString& path)
{
    return std::string(g_pAppHelper->GetFileSystemRepresentation(path).c_str());
}

// Group and others lose access to a folder of ours. Unpacked projects, the
// autosave copies and half-written saves live below these folders, and their
// names are predictable, so nobody else may list or plant files there.
void MakeFolderPrivate(const CHmString& folder)
{
    const std::string fs = FsBytes(WithoutTrailingSlash(folder));
    struct stat st;
    if (::lstat(fs.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return;
    if ((st.st_mode & 0777) != 0700)
        ::chmod(fs.c_str(), 0700);
}

bool IsUsablePrivateFolder(const std::string& fs)
{
    struct stat st;
    return ::lstat(fs.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0077) == 0;
}

bool IsSharedTempFolder(const CHmString& folder)
{
    const QString f = QDir::cleanPath(QString(folder));
    return f == QDir::cleanPath(QDir::tempPath()) || f == QLatin1String("/tmp") ||
           f == QLatin1String("/var/tmp");
}

// Where the application data goes when the host offers no folder of its own or
// only the shared temporary folder: a folder below it that belongs to this user
// alone, never the shared folder itself.
CHmString PrivateFallbackDataFolder()
{
    const QByteArray base = QDir::tempPath().toLocal8Bit();
    const std::string fixed = base.toStdString() + "/vellomar-" + std::to_string(::geteuid());
    ::mkdir(fixed.c_str(), 0700);
    if (IsUsablePrivateFolder(fixed))
        return g_pAppHelper->GetStringFromFileSystemRepresentation(CHmStringA(fixed.c_str())) + "/";
    // Someone else holds the fixed name: take a fresh one that only we can have.
    std::string templ = fixed + "-XXXXXX";
    if (::mkdtemp(templ.data()) && IsUsablePrivateFolder(templ))
        return g_pAppHelper->GetStringFromFileSystemRepresentation(CHmStringA(templ.c_str())) + "/";
    return CHmString();
}

CHmString EnsureTrailingSlash(const CHmString& folder)
{
    if (folder.IsEmpty() || folder[folder.Length() - 1] == '/')
        return folder;
    return folder + "/";
}

struct SplitName
{
    CHmString folder; // up to and including the last "/"
    CHmString title;  // file name without extension
    CHmString ext;    // from the file name's last "." on
};

SplitName SplitFileName(const CHmString& path)
{
    SplitName s;
    const int slash = static_cast<int>(path.str().rfind('/'));
    s.folder = slash >= 0 ? path.Left(slash + 1) : CHmString();
    const CHmString name = slash >= 0 ? path.Mid(slash + 1, -1) : path;
    const int dot = static_cast<int>(name.str().rfind('.'));
    if (dot >= 0) {
        s.title = name.Left(dot);
        s.ext = name.Mid(dot, -1);
    } else {
        s.title = name;
    }
    return s;
}

CHmString RandomFileCandidate(const SplitName& s)
{
    return s.folder + s.title + "_" + CHmString(std::rand() % 10000) + s.ext;
}

CHmString RandomFolderCandidate(const CHmString& path)
{
    return path + "_" + CHmString(std::rand() % 1000);
}

} // namespace

void CHmUtils::SetBuiltInTextureLibPath(const CHmString& folder)
{
    g_sBITextureLibPath = folder;
}

CHmString CHmUtils::CanonicalPath(const CHmString& path)
{
    if (path.IsEmpty() || IsUrl(path))
        return path;
    const QString cleaned = QDir::cleanPath(QString(path));
    const std::string fs = FsBytes(CHmString(cleaned));
    // A file that is not there yet is judged by the folder it would be made in.
    if (char* real = ::realpath(fs.c_str(), nullptr)) {
        const CHmString resolved = g_pAppHelper->GetStringFromFileSystemRepresentation(CHmStringA(real));
        std::free(real);
        return resolved;
    }
    const size_t slash = fs.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (char* real = ::realpath(fs.substr(0, slash).c_str(), nullptr)) {
            const std::string joined = std::string(real) + fs.substr(slash);
            std::free(real);
            return g_pAppHelper->GetStringFromFileSystemRepresentation(CHmStringA(joined.c_str()));
        }
    }
    return CHmString(cleaned);
}

bool CHmUtils::ContainsPath(const CHmString& path, const CHmString& folder)
{
    if (path.Length() < 2 || folder.Length() < 2 || folder.Length() >= path.Length() || !path.StartsWith(folder))
        return false;
    // Text that starts with the folder may still leave it through ".." or a
    // link; only the resolved paths tell.
    const CHmString p = CanonicalPath(path);
    CHmString f = CanonicalPath(folder);
    if (f.IsEmpty())
        return false;
    // A folder given without its "/" is a plain prefix, as it always was.
    if (folder[folder.Length() - 1] == '/' && !f.EndsWith("/"))
        f += "/";
    return p.Length() > f.Length() && p.StartsWith(f);
}

bool CHmUtils::IsAbsolutePath(const CHmString& path)
{
    return path.Length() > 2 && path[0] == '/';
}

CHmString CHmUtils::MakeRelativePath(const CHmString& path, const CHmString& baseFolder)
{
    if (path.IsEmpty() || IsUrl(path))
        return path;
    if (ContainsPath(path, g_sBITextureLibPath))
        return CHmString(kBuiltInToken) + path.Mid(g_sBITextureLibPath.Length(), -1);
    if (ContainsPath(path, baseFolder))
        return path.Mid(baseFolder.Length(), -1);
    return path;
}

CHmString CHmUtils::MakeFullPath(const CHmString& path, const CHmString& baseFolder)
{
    if (path.IsEmpty() || IsUrl(path))
        return path;
    const CHmString p = path.FromWinPath();
    if (p.StartsWith(CHmString(kBuiltInToken)))
        return g_sBITextureLibPath + p.Mid(5, -1);
    if (IsAbsolutePath(p))
        return p;
    return baseFolder + p;
}

// The cached folders are first asked for by whichever thread comes first;
// the project browser's thumbnail readers are threads of their own.
static std::recursive_mutex& CachedFoldersLock()
{
    static std::recursive_mutex lock;
    return lock;
}

namespace {
CHmString& WebSiteRoot()
{
    static CHmString root = "https://www.vellomar.app";
    return root;
}
} // namespace

CHmString CHmUtils::GetWebSiteRoot()
{
    return WebSiteRoot();
}

void CHmUtils::SetWebSiteRoot(const CHmString& root)
{
    WebSiteRoot() = root;
}

CHmString CHmUtils::GetUserAppDataPath()
{
    std::lock_guard guard(CachedFoldersLock());
    if (g_sAutoSavePath.IsEmpty()) {
        CHmString folder = EnsureTrailingSlash(g_pAppHelper->GetUserAppDataPath());
        if (folder.IsEmpty() || IsSharedTempFolder(folder))
            folder = PrivateFallbackDataFolder();
        g_sAutoSavePath = folder;
        if (!folder.IsEmpty()) {
            g_pAppHelper->CreateFolder(folder);
            MakeFolderPrivate(folder);
        }
    }
    return g_sAutoSavePath;
}

CHmString CHmUtils::GetUserAppRoamingDataPath()
{
    std::lock_guard guard(CachedFoldersLock());
    if (g_sUserRoamingPath.IsEmpty()) {
        CHmString folder = EnsureTrailingSlash(g_pAppHelper->GetUserAppRoamingDataPath());
        // The settings go here; they must not land in the shared temp folder
        // either, so such an answer shares the private data folder.
        if (folder.IsEmpty() || IsSharedTempFolder(folder))
            folder = GetUserAppDataPath();
        g_sUserRoamingPath = folder;
        if (!folder.IsEmpty())
            g_pAppHelper->CreateFolder(folder);
    }
    return g_sUserRoamingPath;
}

CHmString CHmUtils::GetUserDocsPath()
{
    const CHmString folder = g_pAppHelper->GetUserDocsPath();
    g_pAppHelper->CreateFolder(folder);
    return folder;
}

CHmString CHmUtils::GetProjectsTempPath()
{
    const CHmString folder = GetUserAppDataPath() + "ProjUnpack/";
    g_pAppHelper->CreateFolder(folder);
    MakeFolderPrivate(folder);
    return folder;
}

CHmString CHmUtils::GetUserTextureLibFolder()
{
    const CHmString folder = GetUserDocsPath() + "UserTextureLib/";
    g_pAppHelper->CreateFolder(folder);
    return folder;
}

CHmString CHmUtils::GetTextureCacheFolder()
{
    const CHmString folder = GetUserAppDataPath() + "texcache";
    g_pAppHelper->CreateFolder(folder);
    MakeFolderPrivate(folder);
    return folder;
}

CHmString CHmUtils::InitAndGetAutoSaveCrashFile()
{
    const CHmString dataFolder = GetUserAppDataPath();
    if (!AnotherInstanceRunning()) {
        SHmSearchRec rec;
        if (g_pAppHelper->FileFindFirst(dataFolder + "ZIDuvo*.vep", false, &rec)) {
            g_sAutoSaveFile = dataFolder + rec.name;
            g_pAppHelper->FileFindClose(&rec);
            return g_sAutoSaveFile;
        }
        g_pAppHelper->FileFindClose(&rec);
    }
    for (int n = 0;; ++n) {
        g_sAutoSaveFile = dataFolder + "ZIDuvo" + CHmString(n) + ".vep";
        if (!g_pAppHelper->FileExists(g_sAutoSaveFile))
            break;
    }
    return CHmString();
}

CHmString CHmUtils::GetAutoSaveFile()
{
    if (g_sAutoSaveFile.IsEmpty())
        InitAndGetAutoSaveCrashFile();
    return g_sAutoSaveFile;
}

CHmString CHmUtils::GetUniqueFileName(const CHmString& path)
{
    if (!g_pAppHelper->FileExists(path))
        return path;
    const SplitName parts = SplitFileName(path);
    for (int tries = 0; tries < kUniqueFileTries; ++tries) {
        const CHmString candidate = RandomFileCandidate(parts);
        if (!g_pAppHelper->FileExists(candidate))
            return candidate;
    }
    // Every try was taken: a caller handed an existing name would overwrite it.
    return CHmString();
}

CHmString CHmUtils::GetUniqueFolderName(const CHmString& path)
{
    if (!g_pAppHelper->FolderExists(path))
        return path;
    for (int tries = 0; tries < kUniqueFolderTries; ++tries) {
        const CHmString candidate = RandomFolderCandidate(path);
        if (!g_pAppHelper->FolderExists(candidate))
            return candidate;
    }
    return CHmString();
}

CHmString HM_SiblingName(const CHmString& target, const CHmString& suffix)
{
    constexpr size_t kMaxNameBytes = 255;
    const std::string& full = target.str();
    const size_t slash = full.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    std::string name = full.substr(folder.size());
    const size_t room = suffix.str().size() < kMaxNameBytes ? kMaxNameBytes - suffix.str().size() : 0;
    if (name.size() > room)
    {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    if (name.empty())
        name = "~";
    return CHmString((folder + name).c_str()) + suffix;
}

FILE* CHmUtils::CreateUniqueFile(const CHmString& path, CHmString& chosenPath)
{
    const SplitName parts = SplitFileName(path);
    CHmString candidate = path;
    for (int tries = 0; tries <= kUniqueFileTries; ++tries) {
        if (tries > 0)
            candidate = RandomFileCandidate(parts);
        const int fd = ::open(FsBytes(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            FILE* f = ::fdopen(fd, "wb");
            if (!f) {
                ::close(fd);
                ::unlink(FsBytes(candidate).c_str());
                return nullptr;
            }
            chosenPath = candidate;
            return f;
        }
        if (errno != EEXIST)
            return nullptr; // missing folder, no permission: another name will not help
    }
    return nullptr;
}

CHmString CHmUtils::CreateUniqueFolder(const CHmString& path)
{
    CHmString candidate = path;
    for (int tries = 0; tries <= kUniqueFolderTries; ++tries) {
        if (tries > 0)
            candidate = RandomFolderCandidate(path);
        if (::mkdir(FsBytes(candidate).c_str(), 0700) == 0)
            return candidate;
        if (errno != EEXIST)
            return CHmString();
    }
    return CHmString();
}

void CHmUtils::DeleteFolderWithFiles(const CHmString& folder, bool onlyIfFolderOld, bool onlyOldFiles)
{
    const std::time_t limit = std::time(nullptr) - kStaleSeconds;
    if (onlyIfFolderOld && g_pAppHelper->GetFileDate(folder) > limit)
        return;
    SHmSearchRec rec;
    if (g_pAppHelper->FileFindFirst(folder + "/" + "*.*", false, &rec)) {
        do {
            if (rec.bFolder)
                continue;
            const CHmString file = folder + "/" + rec.name;
            if (!onlyOldFiles || g_pAppHelper->GetFileDate(file) < limit)
                g_pAppHelper->FileDelete(file);
        } while (g_pAppHelper->FileFindNext(false, &rec));
    }
    g_pAppHelper->FileFindClose(&rec);
    g_pAppHelper->DeleteDirectory(folder);
}

namespace {

// Below an unpacked project lie only its files and one "tmp" folder; a deeper
// tree is not ours and is left alone rather than walked without end.
constexpr int kMaxRemovedDepth = 8;

bool RemoveTreeAt(int parent, const char* name, int depth)
{
    if (::unlinkat(parent, name, 0) == 0)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return errno == ENOENT;
    if (depth >= kMaxRemovedDepth)
        return false;
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        ok = RemoveTreeAt(fd, entry->d_name, depth + 1) && ok;
    }
    ::closedir(dir);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && ok;
}

} // namespace

bool CHmUtils::RemoveFolderTree(const CHmString& folder)
{
    if (folder.IsEmpty())
        return true;
    const std::string fs = FsBytes(WithoutTrailingSlash(folder));
    struct stat st;
    if (::lstat(fs.c_str(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return false;
    return RemoveTreeAt(AT_FDCWD, fs.c_str(), 0);
}

void CHmUtils::DeleteUserAppDataProjects()
{
    if (AnotherInstanceRunning())
        return;
    const CHmString tempFolder = GetProjectsTempPath();
    SHmSearchRec rec;
    if (g_pAppHelper->FileFindFirst(tempFolder + "*.*", true, &rec)) {
        do {
            if (!rec.bFolder || rec.name.Length() <= 2)
                continue;
            const CHmString sub = tempFolder + rec.name;
            // Emptying "tmp" touches the project folder's time, so its age is
            // judged first; otherwise a stale project with a "tmp" would
            // survive every start.
            const bool staleProject = g_pAppHelper->GetFileDate(sub) <= std::time(nullptr) - kStaleSeconds;
            DeleteFolderWithFiles(sub + "/tmp", true, false);
            if (staleProject)
                RemoveFolderTree(sub);
        } while (g_pAppHelper->FileFindNext(true, &rec));
    }
    g_pAppHelper->FileFindClose(&rec);
    DeleteFolderWithFiles(tempFolder.Left(tempFolder.Length() - 1), false, true);
    DeleteFolderWithFiles(GetTextureCacheFolder(), false, true);
}

namespace {
const char kProcessMark[] = ".~";

// Whether the process is gone for good: not there (a process of another
// user answers with EPERM and counts as there).
bool ProcessGone(long pid)
{
    return pid > 0 && pid != static_cast<long>(::getpid()) && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
}

// "saving.vep" or "saving_<n>.vep": the copy of a project that every save
// makes in the application-data folder before it goes over the project,
// removed after it unless the program was killed meanwhile.
bool IsSaveCopyName(const char* name)
{
    if (std::strncmp(name, "saving", 6) != 0)
        return false;
    const char* rest = name + 6;
    if (*rest == '_')
    {
        ++rest;
        if (!std::isdigit(static_cast<unsigned char>(*rest)))
            return false;
        while (std::isdigit(static_cast<unsigned char>(*rest)))
            ++rest;
    }
    return *rest == '.' || *rest == '\0';
}
} // namespace

CHmString CHmUtils::ProcessFolderName(const CHmString& stem)
{
    return stem + kProcessMark + CHmString(static_cast<int>(::getpid()));
}

long CHmUtils::ProcessFolderOwner(const char* name)
{
    // stem ".~" pid, and "_" n where a folder of that name was taken.
    const char* mark = std::strstr(name, kProcessMark);
    while (mark && std::strstr(mark + 1, kProcessMark))
        mark = std::strstr(mark + 1, kProcessMark);
    if (!mark || mark == name)
        return 0;
    const char* digits = mark + sizeof kProcessMark - 1;
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return 0;
    char* rest = nullptr;
    const long pid = std::strtol(digits, &rest, 10);
    if (*rest == '_')
    {
        const char* n = rest + 1;
        if (!std::isdigit(static_cast<unsigned char>(*n)))
            return 0;
        while (std::isdigit(static_cast<unsigned char>(*n)))
            ++n;
        rest = const_cast<char*>(n);
    }
    return *rest == '\0' && pid > 0 ? pid : 0;
}

void CHmUtils::RemoveLeftoversOfGoneProcesses(const std::vector<CHmString>& projectFolders)
{
    const std::string unpack = FsBytes(WithoutTrailingSlash(GetProjectsTempPath()));
    if (DIR* dir = ::opendir(unpack.c_str())) {
        const int fd = ::dirfd(dir);
        while (dirent* entry = ::readdir(dir)) {
            struct stat st;
            if (!ProcessGone(ProcessFolderOwner(entry->d_name)) ||
                ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_uid != ::geteuid())
                continue;
            HmTrace("Init - removing the unpack folder of a process that is gone: %s\n", entry->d_name);
            RemoveTreeAt(fd, entry->d_name, 0);
        }
        ::closedir(dir);
    }
    // The copies of project saves have no owner in their name: they are
    // left only by a killed run, when no other one runs.
    const CHmString appData = GetUserAppDataPath();
    if (!AnotherInstanceRunning())
        if (DIR* dir = ::opendir(FsBytes(appData).c_str())) {
            const int fd = ::dirfd(dir);
            while (dirent* entry = ::readdir(dir)) {
                struct stat st;
                if (IsSaveCopyName(entry->d_name) && ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
                    ::unlinkat(fd, entry->d_name, 0);
            }
            ::closedir(dir);
        }
    // A save's temporary file lies beside its target: the program's own
    // folders (autosave, settings, the user's libraries) and the folders of
    // the projects it knows; a project saved elsewhere once is cleaned by
    // the next save into its folder.
    std::vector<CHmString> folders{appData, GetUserAppRoamingDataPath(), GetUserDocsPath()};
    for (const CHmString& folder : projectFolders)
        if (!folder.IsEmpty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    for (const CHmString& folder : folders)
        CHmReplacingFile::RemoveStaleTempFiles(folder);
}

void CHmUtils::SetRunFromAnotherInstance(bool another)
{
    g_bRunFromAnotherInstance = another;
}

bool CHmUtils::AnotherInstanceRunning()
{
    return g_bRunFromAnotherInstance;
}
