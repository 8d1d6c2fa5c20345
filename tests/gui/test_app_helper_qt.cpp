// The desktop host's file and system services. The core saves projects,
// libraries and settings by writing a new file and renaming or copying it
// over the old one, so these cases make sure that a replaced file is never
// missing or half-written and that a failed replacement keeps the old file;
// the rest covers folders, identifiers, user folders and which targets the
// desktop may be asked to open.

#include <gtest/gtest.h>

#include "foundation/Utils.h"
#include "platform/AppHelperQt.h"
#include "support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

// The sandboxed environment of the shared test host (HOME and the XDG folders
// in a temporary tree), with the desktop host answering the core.
struct QtHostFixture : ::testing::Test
{
    // Declared before the host, so the temporary tree exists before the host is made and is
    // removed only after the host is gone.
    CHmTestHost sandbox;
    CHmAppHelperQt host;
    IHmAppHelperCallback* previous = nullptr;

    void SetUp() override
    {
        // The core is given the address of a member of this fixture. TearDown has to put the
        // previous helper back before that member is destroyed, or the core would be left with a
        // dangling pointer.
        previous = HM_GetAppHelper();
        HM_SetAppHelperCallback(&host);
    }
    void TearDown() override { HM_SetAppHelperCallback(previous); }

    // Only builds the name; nothing is created. That makes it fit for files that are meant to be
    // missing.
    CHmString Path(const char* name) const { return sandbox.RootPath() + name; }
};

// The fill letter repeats after 26 versions, so versions 0 and 26 both use "a". The number in the
// first line keeps the contents different.
std::string Version(int n)
{
    // Large enough that a copy in progress would be seen short.
    return "version " + std::to_string(n) + "\n" + std::string(256 * 1024, char('a' + n % 26));
}

} // namespace

TEST_F(QtHostFixture, ReplacingAFileNeverLeavesTheTargetMissingOrPartWritten)
{
    // Renaming and copying must give the same guarantee, so both go through the same run, each
    // starting from version 0.
    for (const bool rename : {true, false})
    {
        const CHmString target = sandbox.WriteFile("target.vep", Version(0));
        // Filled completely before the watcher starts and only read from then on, so the thread
        // can use it without a lock.
        std::set<std::string> versions{Version(0)};
        for (int n = 1; n <= 40; ++n)
            versions.insert(Version(n));

        std::atomic<bool> stop{false};
        std::atomic<int> missing{0}, torn{0}, reads{0};
        // Reads the target over and over while it is being replaced. A failed open counts as
        // missing, and content that equals no whole version counts as torn. An older version is
        // fine, since a file opened just before a replacement may still show the old content.
        std::thread watcher([&] {
            while (!stop)
            {
                std::ifstream in(target.c_str(), std::ios::binary);
                if (!in)
                {
                    ++missing;
                    continue;
                }
                const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                ++reads;
                if (!versions.count(content))
                    ++torn;
            }
        });
        for (int n = 1; n <= 40; ++n)
        {
            // The source lies in the same folder as the target and so on the same file system,
            // where a rename can take the old file's place in one step.
            const CHmString source = sandbox.WriteFile("source.new", Version(n));
            ASSERT_TRUE(rename ? host.FileRename(source, target) : host.FileCopy(source, target)) << n;
            // A rename uses up the source, while a copy leaves it in place.
            EXPECT_EQ(host.FileExists(source), !rename);
        }
        stop = true;
        // Joined before the counters are read, so that the last read has been counted.
        watcher.join();
        EXPECT_EQ(missing, 0) << (rename ? "rename" : "copy");
        EXPECT_EQ(torn, 0) << (rename ? "rename" : "copy");
        // Guards against an empty success: had the watcher never read the file, the two zero
        // counts above would prove nothing.
        EXPECT_GT(reads, 0);
        EXPECT_EQ(CHmTestHost::ReadFile(target), Version(40));
    }
}

TEST_F(QtHostFixture, AFailedRenameOrCopyKeepsTheOldTarget)
{
    const CHmString target = sandbox.WriteFile("kept.vep", "the user's project");
    // The missing source has to be noticed before the target is touched, or the old project would
    // be lost with nothing to replace it.
    EXPECT_FALSE(host.FileRename(Path("no-such-file"), target));
    EXPECT_FALSE(host.FileCopy(Path("no-such-file"), target));
    EXPECT_EQ(CHmTestHost::ReadFile(target), "the user's project");
    // Onto itself: nothing to do, and above all nothing deleted.
    EXPECT_TRUE(host.FileRename(target, target));
    EXPECT_TRUE(host.FileCopy(target, target));
    EXPECT_EQ(CHmTestHost::ReadFile(target), "the user's project");
    // No leftovers of the copies beside the target.
    EXPECT_EQ(QDir(QString(sandbox.RootPath())).entryList(QDir::Files), QStringList{"kept.vep"});
}

TEST_F(QtHostFixture, FoldersAreMadeSeveralLevelsDeepAndOnlyEmptyOnesRemoved)
{
    // The trailing slash is deliberate: folders must be recognised with and without it, and the
    // search pattern below is appended directly.
    const CHmString deep = Path("a/b/c/");
    ASSERT_FALSE(host.FolderExists(Path("a")));
    host.CreateFolder(deep);
    EXPECT_TRUE(host.FolderExists(deep));

    // The literal is split after the last escape because a hex escape takes in as many hex digits
    // as follow. Joined up, the "c" of "che" would become part of it.
    const CHmString file = sandbox.WriteFile("a/b/c/K\xC3\xBC" "che.vep", "x");
    EXPECT_TRUE(host.FileExists(file));
    EXPECT_TRUE(host.FileExists(deep)) << "a folder counts as existing";
    EXPECT_FALSE(host.FolderExists(file));
    EXPECT_EQ(host.FileSize(file), 1);
    // A lower bound in Unix seconds, which a file written just now exceeds.
    EXPECT_GT(host.GetFileDate(file), 1700000000);
    // A missing file reports size 0, just as an empty one does; a caller that needs the difference
    // has to ask FileExists.
    EXPECT_EQ(host.FileSize(Path("missing")), 0);
    EXPECT_EQ(host.GetFileDate(Path("missing")), 0);

    SHmSearchRec rec;
    ASSERT_TRUE(host.FileFindFirst(deep + "*.vep", false, &rec));
    // The search gives the bare name without its folder, and the UTF-8 bytes come back unchanged.
    // A search that found something is closed with FileFindClose.
    EXPECT_EQ(rec.name, CHmString("K\xC3\xBC" "che.vep"));
    host.FileFindClose(&rec);

    host.DeleteDirectory(deep);
    EXPECT_TRUE(host.FileExists(file)) << "a folder with a file stays, and so does the file";
    EXPECT_TRUE(host.FileDelete(file));
    // The second attempt finds no file and says so, so true means that this call removed
    // something.
    EXPECT_FALSE(host.FileDelete(file));
    // The same call that left the folder alone before removes it now that it is empty.
    host.DeleteDirectory(deep);
    EXPECT_FALSE(host.FolderExists(deep));
}

TEST_F(QtHostFixture, IdentifiersAreDistinctBracedVersionFourUuids)
{
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant. Braces, 32 digits and four hyphens make the 38 characters checked below.
    const QRegularExpression form(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
    {
        const CHmString id = host.GenerateUuid();
        EXPECT_EQ(id.Length(), 38);
        EXPECT_TRUE(form.match(QString(id)).hasMatch()) << id.c_str();
        seen.insert(id.str());
    }
    // The set drops duplicates, so a single repeated identifier would make it smaller than 100.
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(QtHostFixture, UserFoldersLieInThePerUserLocationsAndTheDataFolderIsPrivate)
{
    // Read from the environment, which the sandbox points into its temporary tree; the real user's
    // folders play no part.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString home = qEnvironmentVariable("HOME");
    const CHmString data = host.GetUserAppDataPath();
    EXPECT_TRUE(QString(data).startsWith(dataHome + "/")) << data.c_str();
    EXPECT_TRUE(data.EndsWith("/"));
    // There is no separate roaming folder on this platform, so both questions get the same answer.
    EXPECT_EQ(host.GetUserAppRoamingDataPath(), data);
    EXPECT_EQ(host.GetUserDocsPath(), CHmString(home + "/Documents/Vellomar/"));

    // The core makes the folder from the host's answer; nobody else may look in.
    const CHmString made = CHmUtils::GetUserAppDataPath();
    EXPECT_EQ(made, data);
    struct stat st;
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: 0700 gives access to the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Both paths are cleaned first, since a trailing slash would make equal folders look different
    // and the check would pass for the wrong reason.
    const QString temp = QDir::cleanPath(QDir::tempPath());
    EXPECT_FALSE(QDir::cleanPath(QString(made)) == temp);
}

TEST_F(QtHostFixture, OnlyWebAndMailAddressesAndExistingDocumentsAreOpened)
{
    const CHmString doc = sandbox.WriteFile("dir with blank/plan notes.txt", "notes");
    const CHmString script = sandbox.WriteFile("run.sh", "#!/bin/sh\necho hi\n");
    ::chmod(script.c_str(), 0755);
    const CHmString desktop = sandbox.WriteFile("launcher.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n");
    // A real program under a document's name and without the execute bit. Neither the ending nor
    // the permissions give it away, so the refusal has to come from the content.
    const CHmString elfCopy = Path("tool.pdf");
    ASSERT_TRUE(QFile::copy("/bin/true", QString(elfCopy)));
    ::chmod(elfCopy.c_str(), 0644); // not executable, but a program inside

    struct Case { CHmString target; bool opened; };
    // Web and mail addresses are told by their scheme, and a "file:" address is refused even
    // though local documents are allowed. Local targets have to be full paths to existing files of
    // a document kind.
    const Case cases[] = {
        {CHmString("https://example.com/some page?x=1"), true},
        {CHmString("http://example.com/"), true},
        {CHmString("mailto:someone@example.com"), true},
        {doc, true},
        {CHmString("file:///etc/passwd"), false},
        {CHmString("ftp://example.com/file"), false},
        {CHmString("javascript:alert(1)"), false},
        {CHmString("smb://server/share"), false},
        {script, false},
        {desktop, false},
        {elfCopy, false},
        {sandbox.WriteFile("photo.png", "\x89PNG\r\n\x1a\n"), true},
        {sandbox.WriteFile("report.pdf", "%PDF-1.4\n"), true},
        {sandbox.WriteFile("offer.odt", "PK"), true},
        {sandbox.WriteFile("prices.xlsx", "PK"), true},
        // Kinds that start programs or change the system, however plain
        // their text: only documents are opened.
        {sandbox.WriteFile("start.jnlp", "<?xml version=\"1.0\"?><jnlp/>"), false},
        {sandbox.WriteFile("link.lnk", "L"), false},
        {sandbox.WriteFile("run.bat", "echo hi"), false},
        {sandbox.WriteFile("run.cmd", "echo hi"), false},
        {sandbox.WriteFile("keys.reg", "REGEDIT4"), false},
        {sandbox.WriteFile("tool.deb", "!<arch>\n"), false},
        {sandbox.WriteFile("app.flatpakref", "[Flatpak Ref]\nName=x\n"), false},
        {sandbox.WriteFile("page.html", "<html></html>"), false},
        {sandbox.RootPath(), false},                 // a folder
        {Path("missing.txt"), false},
        {CHmString("plan notes.txt"), false},        // relative: no telling where
        {CHmString(""), false},
    };
    for (const Case& c : cases)
    {
        // UrlToOpen only decides and starts nothing, so the test can go through all targets
        // without opening a program. An invalid address stands for a refusal.
        const QUrl url = CHmAppHelperQt::UrlToOpen(c.target);
        EXPECT_EQ(url.isValid(), c.opened) << c.target.c_str();
    }
    // The blanks in the path must survive the conversion, so the result is compared with Qt's own
    // address for the same file.
    EXPECT_EQ(CHmAppHelperQt::UrlToOpen(doc), QUrl::fromLocalFile(QString(doc)));

    // Help pages: the program's help file with an anchor, blanks and all.
    const CHmString help = sandbox.WriteFile("help files/VelLom.html", "<html></html>");
    // The text is split at the "#": the part before it must be an existing help file, the rest
    // becomes the fragment. HTML is accepted here although UrlToOpen refuses it.
    const QUrl page = CHmAppHelperQt::HelpUrl(help + "#EditWallsDlg");
    ASSERT_TRUE(page.isValid());
    EXPECT_EQ(page.toLocalFile(), QString(help));
    EXPECT_EQ(page.fragment(), "EditWallsDlg");
    EXPECT_FALSE(CHmAppHelperQt::HelpUrl(script + "#x").isValid());
    EXPECT_FALSE(CHmAppHelperQt::HelpUrl(Path("missing.html#x")).isValid());
}

TEST_F(QtHostFixture, TimeTextsKeyStateAndByteOrderFollowTheirCodes)
{
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$")
                    .match(QString(host.SysGetCurrentTime(CHmString("ddddd"))))
                    .hasMatch());
    // The hour has no leading zero, so 9:05 matches and 09:05 does not.
    EXPECT_TRUE(QRegularExpression("^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]$")
                    .match(QString(host.SysGetCurrentTime(CHmString("t"))))
                    .hasMatch());
    // A code the host does not handle gives an empty text and not some default format.
    EXPECT_TRUE(host.SysGetCurrentTime(CHmString("T")).IsEmpty());
    EXPECT_FALSE(host.GetKeyState(EHmKey(4105)));

    unsigned char px[3] = {1, 2, 3};
    // The first and third values change places and the middle one stays: 1, 2, 3 becomes 3, 2, 1.
    EXPECT_TRUE(host.SwapColorEndians(&px[0], &px[1], &px[2]));
    EXPECT_EQ(px[0], 3);
    EXPECT_EQ(px[1], 2);
    EXPECT_EQ(px[2], 1);
    // Null pointers are allowed, and the answer is the same as with a colour.
    EXPECT_TRUE(host.SwapColorEndians(nullptr, nullptr, nullptr));

    const unsigned before = host.GetTickCount();
    host.Sleep(20);
    // Unsigned subtraction gives the right difference even if the tick counter wraps round between
    // the two readings.
    EXPECT_GE(host.GetTickCount() - before, 20u);
}

TEST_F(QtHostFixture, UserNameComesFromUserThenUsername)
{
    // Kept so that the variables can be put back. For an unset variable qgetenv returns a null
    // array, which differs from one that is set but empty.
    const QByteArray user = qgetenv("USER"), username = qgetenv("USERNAME");
    qputenv("USER", "ana");
    qputenv("USERNAME", "other");
    EXPECT_EQ(host.SysGetUserName(), CHmString("ana"));
    // Removed and not set to an empty text, so what is tested is a missing variable.
    qunsetenv("USER");
    EXPECT_EQ(host.SysGetUserName(), CHmString("other"));
    qunsetenv("USERNAME");
    EXPECT_TRUE(host.SysGetUserName().IsEmpty());
    // A variable that was unset before needs no action, as both are unset at this point.
    if (!user.isNull())
        qputenv("USER", user);
    if (!username.isNull())
        qputenv("USERNAME", username);
}
