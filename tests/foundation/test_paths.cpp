/*
 * Checks how CHmUtils turns paths into their stored form and back, and how it creates per-user
 * folders, picks autosave and unique names and clears out old files. The tests of the stored form
 * work on strings against a fixed built-in texture folder, while the folder tests create real
 * files below a CHmTestHost and look at names, modes and contents. CHmUtils remembers some answers
 * in globals, so the fixtures save or clear these around each test. A host has to be constructed
 * before the first folder request, because the folders come from it and the data folder is then
 * remembered.
 */
#include <gtest/gtest.h>

#include "foundation/AppHelper.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

std::string S(const CHmString& s)
{
    return s.str();
}

// Puts a fixed path in place of the global built-in texture folder for each test and restores the
// old value afterwards, so that other tests in the same process see no change.
class BuiltInFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be read before the setter runs, or TearDown would restore the test's own path.
        saved = g_sBITextureLibPath;
        CHmUtils::SetBuiltInTextureLibPath("/opt/app/textures");
    }
    void TearDown() override { g_sBITextureLibPath = saved; }
    CHmString saved;
};

TEST_F(BuiltInFolder, MakeRelativePath)
{
    // The order of the checks shows in the rows. A text with a scheme is kept whole, then the
    // built-in folder is tried, and only then the base, so a file below the textures becomes {$BT}
    // even when the base is /opt/app/. Cutting the base "/home/u/p/" from "/home/u/p/sub/a.jpg"
    // leaves "sub/a.jpg". The comparison respects case.
    const struct
    {
        const char* path;
        const char* base;
        const char* stored;
    } cases[] = {
        {"", "/home/u/p/", ""},
        {"http://example.org/home/u/p/a.jpg", "/home/u/p/", "http://example.org/home/u/p/a.jpg"},
        {"file:///home/u/p/a.jpg", "/home/u/p/", "file:///home/u/p/a.jpg"},
        {"/opt/app/textures/wood/oak.jpg", "/home/u/p/", "{$BT}/wood/oak.jpg"},
        {"/opt/app/textures/wood/oak.jpg", "/opt/app/", "{$BT}/wood/oak.jpg"},
        {"/opt/app/texturesX/oak.jpg", "/home/u/p/", "{$BT}X/oak.jpg"}, // a plain prefix test
        {"/home/u/p/a.jpg", "/home/u/p/", "a.jpg"},
        {"/home/u/p/sub/a.jpg", "/home/u/p/", "sub/a.jpg"},
        {"/home/u/p/a.jpg", "/home/u/q/", "/home/u/p/a.jpg"},
        {"/home/u/p/", "/home/u/p/", "/home/u/p/"}, // the folder itself
        {"/Home/u/p/a.jpg", "/home/u/p/", "/Home/u/p/a.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(CHmUtils::MakeRelativePath(c.path, c.base)), c.stored) << c.path << " in " << c.base;
}

TEST_F(BuiltInFolder, MakeFullPath)
{
    // Backslashes become slashes, except in a URL, which comes back untouched. A relative path is
    // appended to the base as it is, with no clean-up of the joint: "/home/u/p/" and "/a" give
    // "/home/u/p//a". With nothing in front of it, "://" does not make a URL, so that row is
    // joined to the base as well.
    const struct
    {
        const char* stored;
        const char* base;
        const char* full;
    } cases[] = {
        {"", "/home/u/p/", ""},
        {"http://example.org\\a.jpg", "/home/u/p/", "http://example.org\\a.jpg"},
        {"{$BT}/wood/oak.jpg", "/home/u/p/", "/opt/app/textures/wood/oak.jpg"},
        {"{$BT}\\wood\\oak.jpg", "/home/u/p/", "/opt/app/textures/wood/oak.jpg"},
        {"a.jpg", "/home/u/p/", "/home/u/p/a.jpg"},
        {"sub\\a.jpg", "/home/u/p/", "/home/u/p/sub/a.jpg"},
        {"/srv/pics/a.jpg", "/home/u/p/", "/srv/pics/a.jpg"},
        {"/a", "/home/u/p/", "/home/u/p//a"}, // two bytes are not an absolute path
        {"://odd", "/home/u/p/", "/home/u/p/://odd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(CHmUtils::MakeFullPath(c.stored, c.base)), c.full) << c.stored;

    // A stored path comes back to the file it was made from.
    for (const char* p : {"/opt/app/textures/stone/granite.png", "/home/u/p/sub/x.jpg", "/srv/y.jpg"})
        EXPECT_EQ(S(CHmUtils::MakeFullPath(CHmUtils::MakeRelativePath(p, "/home/u/p/"), "/home/u/p/")), p);
}

TEST(Paths, ContainsPathAndIsAbsolutePath)
{
    // Whole folder names are compared, so /a/bc.jpg is not inside /a/b/, and the final slash of
    // the folder may be missing. Dot segments are resolved before the test: /a/b/../../etc/passwd
    // comes down to /etc/passwd, and /a/b/.. to /a, which both lie outside.
    const struct
    {
        const char* path;
        const char* folder;
        bool contains;
    } contains[] = {
        {"/a/b/c.jpg", "/a/b/", true},
        {"/a/b/c.jpg", "/a/b", true},
        {"/a/bc.jpg", "/a/b/", false},
        {"/a/b/", "/a/b/", false}, // equal
        {"/a/b/c.jpg", "/", false}, // folder shorter than 2 bytes
        {"/a/b/c.jpg", "", false},
        {"/A/b/c.jpg", "/a/b/", false},
        {"/a/b/../../etc/passwd", "/a/b/", false}, // leaves the folder it starts with
        {"/a/b/../b/c.jpg", "/a/b/", true},
        {"/a/b/./c.jpg", "/a/b/", true},
        {"/a/b/..", "/a/b/", false},
    };
    for (const auto& c : contains)
        EXPECT_EQ(CHmUtils::ContainsPath(c.path, c.folder), c.contains) << c.path << " in " << c.folder;

    // The shortest absolute path has three bytes, which agrees with the "/a" row of MakeFullPath.
    EXPECT_TRUE(CHmUtils::IsAbsolutePath("/ab"));
    EXPECT_FALSE(CHmUtils::IsAbsolutePath("/a"));
    EXPECT_FALSE(CHmUtils::IsAbsolutePath("ab/c"));
    EXPECT_FALSE(CHmUtils::IsAbsolutePath(""));
}

// lstat describes the entry itself, so a symbolic link is not followed to its target. The mask
// keeps the nine permission bits. On failure the result is -1, which equals no mode, so a missing
// path fails the comparison in the caller.
int Mode(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 0777);
}

// An existing file is emptied first. A failed ASSERT_TRUE leaves only this function; the calling
// test runs on.
void Touch(const QString& path, const char* content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(content);
}

// Sets the access and the modification time together. Creating or removing an entry renews the
// modification time of the folder around it, so a folder has to be aged after its contents are in
// place.
void SetAge(const QString& path, std::time_t secondsAgo)
{
    const std::time_t t = std::time(nullptr) - secondsAgo;
    struct utimbuf times{t, t};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0) << path.toStdString();
}

constexpr std::time_t kDay = 86400;

// Every test starts with nothing cached, as a fresh process would.
class Folders : public ::testing::Test
{
protected:
    void SetUp() override { ResetCache(); }
    void TearDown() override
    {
        // The host is a local of the test body and is gone by now, so remembered paths would name
        // folders of a dead host.
        ResetCache();
        // ResetCache does not touch this flag. Left set, it would make later tests behave as an
        // additional instance.
        CHmUtils::SetRunFromAnotherInstance(false);
    }
    static void ResetCache()
    {
        g_sAutoSavePath = CHmString();
        g_sUserRoamingPath = CHmString();
        g_sAutoSaveFile = CHmString();
    }
    static QString Data() { return QString(CHmUtils::GetUserAppDataPath()); }
};

TEST_F(Folders, PerUserFoldersAreCreatedBelowTheHostsFolders)
{
    CHmTestHost host;
    const QString data = Data();
    EXPECT_EQ(data, QString(host.GetUserAppDataPath()));
    EXPECT_TRUE(data.endsWith('/'));
    EXPECT_TRUE(QDir(data).exists());

    const QString unpack = QString(CHmUtils::GetProjectsTempPath());
    EXPECT_EQ(unpack, data + "ProjUnpack/");
    EXPECT_TRUE(QDir(unpack).exists());
    const QString cache = QString(CHmUtils::GetTextureCacheFolder());
    // This path has no final slash, unlike the unpack folder, so whoever adds a file name must
    // supply it.
    EXPECT_EQ(cache, data + "texcache");
    EXPECT_TRUE(QDir(cache).exists());

    // Unpacked projects, autosaves and half-written saves: for this user only.
    EXPECT_EQ(Mode(data), 0700);
    EXPECT_EQ(Mode(unpack), 0700);
    EXPECT_EQ(Mode(cache), 0700);

    const QString docs = QString(CHmUtils::GetUserDocsPath());
    EXPECT_EQ(docs, QString(host.GetUserDocsPath()));
    EXPECT_TRUE(QDir(docs).exists());
    const QString texlib = QString(CHmUtils::GetUserTextureLibFolder());
    EXPECT_EQ(texlib, docs + "UserTextureLib/");
    EXPECT_TRUE(QDir(texlib).exists());

    EXPECT_EQ(QString(CHmUtils::GetUserAppRoamingDataPath()), QString(host.GetUserAppRoamingDataPath()));

    // Removed folders come back on the next request; the data folder is asked once.
    QDir(unpack).removeRecursively();
    EXPECT_EQ(QString(CHmUtils::GetProjectsTempPath()), unpack);
    EXPECT_TRUE(QDir(unpack).exists());
}

// A host that offers no folder of its own, or only the shared temp folder.
class HostWithDataFolder : public CHmTestHost
{
public:
    // Both overrides return this, so one assignment steers the local and the roaming folder. It
    // has to be set before the first folder request; untouched, it is the empty answer.
    CHmString answer;
    CHmString GetUserAppDataPath() override { return answer; }
    CHmString GetUserAppRoamingDataPath() override { return answer; }
};

TEST_F(Folders, DataFolderNeverFallsBackToTheSharedTempFolder)
{
    // The host points TMPDIR into its own tree, so the "shared" temp folder
    // here is a private stand-in.
    for (const char* form : {"empty", "temp/", "temp"}) {
        SCOPED_TRACE(form);
        // Without this, the second and third rounds would get the folder remembered from the
        // first.
        ResetCache();
        HostWithDataFolder odd;
        const QString tmp = QDir::tempPath();
        // Stops the test before it can create anything in the real temp folder of the machine.
        ASSERT_TRUE(tmp.startsWith(QString(odd.RootPath()))) << tmp.toStdString();
        // The shared folder has to be recognised with and without its final slash.
        odd.answer = std::string(form) == "empty" ? CHmString() : CHmString(std::string(form) == "temp/" ? tmp + "/" : tmp);
        // The name carries the effective user id, so two users get two folders: for id 1000 it
        // ends in "-1000/".
        const QString privateFolder = tmp + "/vellomar-" + QString::number(::geteuid()) + "/";
        const QString data = Data();
        EXPECT_EQ(data, privateFolder);
        EXPECT_EQ(Mode(data), 0700);
        EXPECT_EQ(QString(CHmUtils::GetUserAppRoamingDataPath()), privateFolder);
        EXPECT_TRUE(QString(CHmUtils::GetProjectsTempPath()).startsWith(privateFolder));
    }

    // Someone planted the fixed name as a link to a folder of theirs: it is
    // not used, and a fresh private folder is made instead.
    ResetCache();
    // The answer stays empty here, so the fallback folder is wanted again.
    HostWithDataFolder odd;
    const QString tmp = QDir::tempPath();
    const QString fixedName = tmp + "/vellomar-" + QString::number(::geteuid());
    const QString elsewhere = QString(odd.RootPath()) + "elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The link must be in place before Data() is called, because the first request settles the
    // folder.
    ASSERT_TRUE(QFile::link(elsewhere, fixedName));
    const QString data = Data();
    EXPECT_NE(data, fixedName + "/");
    EXPECT_TRUE(data.startsWith(fixedName + "-")) << data.toStdString();
    EXPECT_EQ(Mode(data), 0700);
    // This creates a sub-folder in the data folder. Had the link been followed, it would turn up
    // in elsewhere.
    CHmUtils::GetProjectsTempPath();
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(Folders, AutosaveFileAndCrashDetection)
{
    // The crash lookup comes first in each block that uses it: a file it finds becomes the
    // autosave file, and otherwise GetAutoSaveFile picks a free name.
    CHmTestHost host;
    const QString data = Data();
    {
        // Nothing left behind: a fresh name, no crash file.
        EXPECT_EQ(S(CHmUtils::InitAndGetAutoSaveCrashFile()), "");
        EXPECT_EQ(QString(CHmUtils::GetAutoSaveFile()), data + "ZIDuvo0.vep");
    }
    Touch(data + "ZIDuvo0.vep");
    Touch(data + "ZIDuvo1.vep");
    // Has the extension but not the name of an autosave, so it must not be reported as a crash
    // file.
    Touch(data + "other.vep");
    {
        ResetCache();
        const QString crash = QString(CHmUtils::InitAndGetAutoSaveCrashFile());
        // The test does not depend on which of the two is found. Autosaving then goes on in that
        // same file.
        EXPECT_TRUE(crash == data + "ZIDuvo0.vep" || crash == data + "ZIDuvo1.vep") << crash.toStdString();
        EXPECT_EQ(QString(CHmUtils::GetAutoSaveFile()), crash);
    }
    {
        // An additional instance never claims another's autosave.
        ResetCache();
        CHmUtils::SetRunFromAnotherInstance(true);
        EXPECT_TRUE(CHmUtils::AnotherInstanceRunning());
        EXPECT_EQ(S(CHmUtils::InitAndGetAutoSaveCrashFile()), "");
        // ResetCache forgets paths but deletes no files, so 0 and 1 are still taken and 2 is the
        // first free number.
        EXPECT_EQ(QString(CHmUtils::GetAutoSaveFile()), data + "ZIDuvo2.vep");
    }
    {
        // Chosen once per process.
        ResetCache();
        CHmUtils::SetRunFromAnotherInstance(true);
        const CHmString first = CHmUtils::GetAutoSaveFile();
        // Now the name is taken on disk, and a new search would move on to another number. Getting
        // the same name again shows that it is remembered.
        Touch(QString(first));
        EXPECT_EQ(S(CHmUtils::GetAutoSaveFile()), S(first));
    }
}

TEST_F(Folders, UniqueFileNames)
{
    CHmTestHost host;
    const QString data = Data();
    // The dot in the folder name checks that the extension is looked for only after the last
    // slash. The number must go behind "photo", not into "d.x".
    QDir(data).mkpath("d.x");
    Touch(data + "photo.jpg");
    Touch(data + "d.x/photo");
    Touch(data + "arch.tar.gz");

    // The data path is escaped because it may hold characters that mean something in a pattern. In
    // arch.tar.gz only the last extension counts, so the number lands between "tar" and ".gz".
    const QRegularExpression pattern[] = {
        QRegularExpression("^" + QRegularExpression::escape(data) + "photo_(\\d{1,4})\\.jpg$"),
        QRegularExpression("^" + QRegularExpression::escape(data) + "d\\.x/photo_(\\d{1,4})$"),
        QRegularExpression("^" + QRegularExpression::escape(data) + "arch\\.tar_(\\d{1,4})\\.gz$"),
    };
    const QString taken[] = {data + "photo.jpg", data + "d.x/photo", data + "arch.tar.gz"};
    for (int i = 0; i < 3; ++i) {
        const QString name = QString(CHmUtils::GetUniqueFileName(CHmString(taken[i])));
        const auto m = pattern[i].match(name);
        ASSERT_TRUE(m.hasMatch()) << name.toStdString();
        // A single 0 is a valid number; "07" would not be.
        EXPECT_FALSE(m.captured(1).size() > 1 && m.captured(1).startsWith('0')) << "no leading zeros";
        EXPECT_FALSE(QFile::exists(name));
    }
    // A name that is not taken comes back unchanged.
    EXPECT_EQ(QString(CHmUtils::GetUniqueFileName(CHmString(data + "free.jpg"))), data + "free.jpg");

    // Folders: the number goes after the whole path.
    QDir(data).mkpath("proj");
    const QString folder = QString(CHmUtils::GetUniqueFolderName(CHmString(data + "proj")));
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(data) + "proj_\\d{1,3}$").match(folder).hasMatch())
        << folder.toStdString();
    EXPECT_EQ(QString(CHmUtils::GetUniqueFolderName(CHmString(data + "fresh"))), data + "fresh");
}

// Every name it is offered exists.
class HostWhereEverythingExists : public CHmTestHost
{
public:
    // With every candidate reported as taken, the search can end only by giving up.
    bool FileExists(const CHmString&) override { return true; }
    bool FolderExists(const CHmString&) override { return true; }
};

TEST_F(Folders, UniqueNamesReportFailureInsteadOfAnExistingName)
{
    HostWhereEverythingExists full;
    // An empty string is the sign of failure, so callers have to test for it before they use the
    // name.
    EXPECT_EQ(S(CHmUtils::GetUniqueFileName("/d/photo.jpg")), "");
    EXPECT_EQ(S(CHmUtils::GetUniqueFolderName("/d/NewProj")), "");
}

TEST_F(Folders, CreateUniqueFileNeverOpensAnExistingName)
{
    CHmTestHost host;
    const QString data = Data();
    // The content is read back below to show that the file was neither emptied nor overwritten.
    Touch(data + "saving.vep", "user data");
    // A link planted where the file would go must not be followed.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/victim";
    Touch(target, "victim");
    ASSERT_TRUE(QFile::link(target, data + "tmp.csv"));

    CHmString chosen;
    // The caller receives an open stream, which it has to close, and learns from chosen which name
    // was taken.
    FILE* f = CHmUtils::CreateUniqueFile(CHmString(data + "saving.vep"), chosen);
    // An ASSERT, because the stdio calls below need a valid stream.
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_NE(QString(chosen), data + "saving.vep");
    EXPECT_TRUE(QString(chosen).startsWith(data + "saving_"));
    EXPECT_EQ(Mode(QString(chosen)), 0600);
    QFile old(data + "saving.vep");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "user data");

    // The link counts as a taken name, so another one is chosen and the file it points to keeps
    // its content.
    f = CHmUtils::CreateUniqueFile(CHmString(data + "tmp.csv"), chosen);
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_NE(QString(chosen), data + "tmp.csv");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "victim");

    f = CHmUtils::CreateUniqueFile(CHmString(data + "free.txt"), chosen);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(QString(chosen), data + "free.txt");

    // A folder that does not exist: a clear failure, not a loop.
    EXPECT_EQ(CHmUtils::CreateUniqueFile(CHmString(data + "no/such/x.txt"), chosen), nullptr);
}

TEST_F(Folders, CreateUniqueFolderTakesTheNameAtOnce)
{
    CHmTestHost host;
    const QString unpack = QString(CHmUtils::GetProjectsTempPath());
    const QString a = QString(CHmUtils::CreateUniqueFolder(CHmString(unpack + "NewProj")));
    // Nothing was put into the first folder in between: creating it is enough to claim the name,
    // and the second call has to add a number.
    const QString b = QString(CHmUtils::CreateUniqueFolder(CHmString(unpack + "NewProj")));
    EXPECT_EQ(a, unpack + "NewProj");
    EXPECT_TRUE(b.startsWith(unpack + "NewProj_")) << b.toStdString();
    EXPECT_TRUE(QDir(a).exists());
    EXPECT_TRUE(QDir(b).exists());
    EXPECT_EQ(Mode(b), 0700);
    // The parent "no" does not exist, so nothing can be created and the result is empty.
    EXPECT_EQ(S(CHmUtils::CreateUniqueFolder(CHmString(unpack + "no/such"))), "");
}

TEST_F(Folders, DeleteFolderWithFiles)
{
    CHmTestHost host;
    const QString root = Data() + "del";
    QDir().mkpath(root + "/sub");
    Touch(root + "/new.txt");
    Touch(root + "/old.txt");
    SetAge(root + "/old.txt", 6 * kDay);

    // A folder changed yesterday survives when only old folders go.
    SetAge(root, kDay);
    // The second argument makes the age of the folder itself decide. At one day it is too young,
    // so even old.txt, six days old, stays.
    CHmUtils::DeleteFolderWithFiles(CHmString(root), true, false);
    EXPECT_TRUE(QFile::exists(root + "/new.txt"));
    EXPECT_TRUE(QFile::exists(root + "/old.txt"));

    // Only old files.
    CHmUtils::DeleteFolderWithFiles(CHmString(root), false, true);
    // The third argument makes each file's own age decide, so only the six-day-old one goes.
    EXPECT_TRUE(QFile::exists(root + "/new.txt"));
    EXPECT_FALSE(QFile::exists(root + "/old.txt"));

    // Everything directly inside; the sub-folder keeps the folder alive.
    CHmUtils::DeleteFolderWithFiles(CHmString(root), false, false);
    EXPECT_FALSE(QFile::exists(root + "/new.txt"));
    EXPECT_TRUE(QDir(root + "/sub").exists());

    // With the sub-folder gone nothing is left inside, and the same call as before now removes the
    // folder too.
    QDir().rmdir(root + "/sub");
    CHmUtils::DeleteFolderWithFiles(CHmString(root), false, false);
    EXPECT_FALSE(QDir(root).exists());
}

TEST_F(Folders, StartUpCleaningRemovesOnlyStaleFiles)
{
    CHmTestHost host;
    const QString unpack = QString(CHmUtils::GetProjectsTempPath());
    const QString cache = QString(CHmUtils::GetTextureCacheFolder());
    // The inner tmp folder makes the clean-up of an old project reach below its top level; a
    // folder that still holds a sub-folder would survive.
    QDir().mkpath(unpack + "OldProj/tmp");
    QDir().mkpath(unpack + "FreshProj");
    Touch(unpack + "OldProj/project.vep");
    Touch(unpack + "OldProj/tmp/a.jpg");
    Touch(unpack + "FreshProj/project.vep");
    Touch(unpack + "old-loose.csv");
    Touch(unpack + "new-loose.csv");
    Touch(cache + "/old-tile.png");
    Touch(cache + "/new-tile.png");
    // The ages are set last, since adding files would make the folders new again. The files inside
    // OldProj keep their fresh times, so they go because of the age of their folder.
    for (const QString& p : {unpack + "OldProj/tmp", unpack + "OldProj", unpack + "old-loose.csv", cache + "/old-tile.png"})
        SetAge(p, 6 * kDay);

    // An additional instance leaves everything alone.
    CHmUtils::SetRunFromAnotherInstance(true);
    CHmUtils::DeleteUserAppDataProjects();
    EXPECT_TRUE(QFile::exists(unpack + "OldProj/project.vep"));

    CHmUtils::SetRunFromAnotherInstance(false);
    // The files are the same and only the flag has changed, so it was the flag that held the first
    // call back.
    CHmUtils::DeleteUserAppDataProjects();
    EXPECT_FALSE(QDir(unpack + "OldProj").exists());
    EXPECT_TRUE(QFile::exists(unpack + "FreshProj/project.vep"));
    // Loose files and cached tiles are judged one by one, by their own age.
    EXPECT_FALSE(QFile::exists(unpack + "old-loose.csv"));
    EXPECT_TRUE(QFile::exists(unpack + "new-loose.csv"));
    EXPECT_FALSE(QFile::exists(cache + "/old-tile.png"));
    EXPECT_TRUE(QFile::exists(cache + "/new-tile.png"));
}

} // namespace
