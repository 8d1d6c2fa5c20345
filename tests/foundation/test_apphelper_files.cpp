// The default file services: real POSIX work on the test host's private tree.

#include "foundation/AppHelper.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utime.h>

namespace
{
// Runs a whole search the way callers have to: first, next until false, then close. Names go into
// a set because a directory has no fixed order.
std::set<std::string> FindAll(IHmAppHelperCallback& host, const CHmString& pattern, bool foldersOnly)
{
    std::set<std::string> names;
    SHmSearchRec rec;
    for (bool found = host.FileFindFirst(pattern, foldersOnly, &rec); found;
         found = host.FileFindNext(foldersOnly, &rec))
        names.insert(rec.name.str());
    // Done even when nothing was found; closing a search that never opened is harmless, as a later
    // test checks.
    host.FileFindClose(&rec);
    return names;
}

// Lists a folder through a host that overrides nothing, so the result comes from the default
// search. The folder must end with a slash, as the pattern is simply appended. The two dot
// entries, which the search reports like other names, are taken out so that cases list only real
// content.
std::set<std::string> FilesIn(const CHmString& folder)
{
    struct : IHmAppHelperCallback
    {
    } plain;
    std::set<std::string> names = FindAll(plain, folder + "*", false);
    names.erase(".");
    names.erase("..");
    return names;
}
} // namespace

TEST(AppHelperFiles, OpenModeFollowsTheExactTxtExtension)
{
    // The rule the rows trace: a path ending in exactly ".txt" is text, and the flag can force
    // text for other names. The upper-case extension counts as binary, and so does a file below a
    // folder called dir.txt, as only the end of the path matters. A mode that is neither read nor
    // write is treated as write.
    const struct
    {
        const char* path;
        EHmOpenFileMode mode;
        bool text;
        const char* expected;
    } cases[] = {
        {"/a/lang.txt", HM_OPEN_READ, false, "rt"},
        {"/a/LANG.TXT", HM_OPEN_READ, false, "rb"},
        {"/a/plan.vep", HM_OPEN_READ, false, "rb"},
        {"/a/plan.vep", HM_OPEN_READ, true, "rt"},
        {"/a/plan.vep", HM_OPEN_WRITE, false, "wb"},
        {"/a/log.txt", HM_OPEN_WRITE, false, "wt"},
        {"/a/dir.txt/file", HM_OPEN_READ, false, "rb"},
        {"/a/plan.vep", static_cast<EHmOpenFileMode>(7), false, "wb"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(HM_OpenFileModeString(CHmString(c.path), c.mode, c.text), c.expected) << c.path;
}

TEST(AppHelperFiles, OpenFileReadsWritesAndReportsFailure)
{
    CHmTestHost host;
    const CHmString path = host.DataPath("new.vep");

    // A failed open is reported on stderr. Capturing keeps the test output readable and lets the
    // message be checked for the file's name.
    testing::internal::CaptureStderr();
    EXPECT_EQ(host.OpenFile(path, HM_OPEN_READ, false), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("new.vep"), std::string::npos) << err;

    FILE* out = host.OpenFile(path, HM_OPEN_WRITE, false);
    ASSERT_NE(out, nullptr);
    // The line end is written as two characters and must come back unchanged, with no translation.
    std::fputs("abc\r\n", out);
    std::fclose(out);
    EXPECT_EQ(CHmTestHost::ReadFile(path), "abc\r\n");

    // Writing truncates.
    out = host.OpenFile(path, HM_OPEN_WRITE, false);
    ASSERT_NE(out, nullptr);
    // Shorter than the earlier content, so leftover bytes of "abc" would show if the file were not
    // cut to zero first.
    std::fputs("x", out);
    std::fclose(out);
    EXPECT_EQ(CHmTestHost::ReadFile(path), "x");

    FILE* in = host.OpenFile(path, HM_OPEN_READ, false);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(std::fgetc(in), 'x');
    std::fclose(in);
}

// Pins what a missing file gives: size 0 and date 0, with no error. Size 0 is also what an empty
// file has, so callers who must tell them apart have to ask FileExists.
TEST(AppHelperFiles, ExistenceDateAndSize)
{
    CHmTestHost host;
    const CHmString file = host.WriteFile("appdata/ten.bin", "0123456789");
    const CHmString folder = host.DataFolder();
    const CHmString missing = host.DataPath("missing.bin");

    EXPECT_TRUE(host.FileExists(file));
    EXPECT_TRUE(host.FileExists(folder)); // a folder exists as well
    EXPECT_FALSE(host.FileExists(missing));
    EXPECT_TRUE(host.FolderExists(folder));
    // FileExists accepts folders, so FolderExists is the one that separates the two kinds: it says
    // no for a plain file.
    EXPECT_FALSE(host.FolderExists(file));
    EXPECT_FALSE(host.FolderExists(missing));

    EXPECT_EQ(host.FileSize(file), 10);
    EXPECT_EQ(host.FileSize(missing), 0);
    EXPECT_EQ(host.GetFileDate(missing), 0);
    // Sets access and modification time to a known value, so that the date can be compared exactly
    // and not just with the time of the run.
    utimbuf times{1700000000, 1700000000};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    EXPECT_EQ(host.GetFileDate(file), 1700000000);
}

// CreateFolder and DeleteDirectory are called without looking at a result, so each outcome is
// checked by asking the tree afterwards.
TEST(AppHelperFiles, FoldersAreCreatedAndOnlyEmptyOnesRemoved)
{
    CHmTestHost host;
    const CHmString parent = host.DataPath("a");
    // Only the last part of a path is created. Code that needs nested folders must create them
    // from the top down.
    host.CreateFolder(parent + "/b"); // missing parent: nothing happens, nothing reported
    EXPECT_FALSE(host.FolderExists(parent));
    host.CreateFolder(parent);
    host.CreateFolder(parent); // existing: no harm
    EXPECT_TRUE(host.FolderExists(parent));

    // Makes the folder non-empty, which is what keeps the next delete from removing it.
    const CHmString inside = host.WriteFile("appdata/a/keep.txt", "k");
    host.DeleteDirectory(parent);
    EXPECT_TRUE(host.FolderExists(parent));
    host.DeleteDirectory(inside); // a file is not a folder
    EXPECT_TRUE(host.FileExists(inside));

    EXPECT_TRUE(host.FileDelete(inside));
    // The second call finds nothing to delete and says so, so false does not have to mean that the
    // file is still there.
    EXPECT_FALSE(host.FileDelete(inside));
    // The same call that did nothing before now works, because the only file inside is gone.
    host.DeleteDirectory(parent);
    EXPECT_FALSE(host.FileExists(parent));
}

TEST(AppHelperFiles, RenameReplacesTheTarget)
{
    CHmTestHost host;
    const CHmString from = host.WriteFile("appdata/from.txt", "new");
    const CHmString to = host.WriteFile("appdata/to.txt", "old");
    EXPECT_TRUE(host.FileRename(from, to));
    EXPECT_FALSE(host.FileExists(from));
    EXPECT_EQ(CHmTestHost::ReadFile(to), "new");
    // The source was used up by the first rename. The failure must not touch the target, which
    // still holds the new content.
    EXPECT_FALSE(host.FileRename(from, to));
    EXPECT_EQ(CHmTestHost::ReadFile(to), "new");
}

TEST(AppHelperFiles, CopyReplacesTheTargetCompletely)
{
    CHmTestHost host;
    // 12305 bytes: three blocks of 4096 and a rest of 17, so a copy that works in blocks has to
    // loop and must also write its short last piece.
    std::string big(3 * 4096 + 17, '\0');
    // The pattern runs through all byte values, zero included: index 219 gives 219 * 7 + 3 = 1536,
    // whose low byte is 0. A copy that treated the data as a string would stop there.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + 3);
    const CHmString source = host.WriteFile("appdata/src.bin", big);
    const CHmString target = host.WriteFile("appdata/dst.bin", "a much older and different content");
    ::chmod(target.c_str(), 0640);

    EXPECT_TRUE(host.FileCopy(source, target));
    EXPECT_EQ(CHmTestHost::ReadFile(target), big);
    EXPECT_EQ(CHmTestHost::ReadFile(source), big);
    struct stat st;
    // Read after the copy: the mode 0640 set before must survive even though the whole content was
    // replaced.
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // a replaced file keeps its permissions

    // A target that does not exist yet takes the other way through the copy, with no old file to
    // replace.
    const CHmString fresh = host.DataPath("fresh.bin");
    EXPECT_TRUE(host.FileCopy(source, fresh));
    EXPECT_EQ(CHmTestHost::ReadFile(fresh), big);

    // Nothing is left behind beside the copies.
    EXPECT_EQ(FilesIn(host.DataFolder()), (std::set<std::string>{"src.bin", "dst.bin", "fresh.bin"}));
}

// A failed copy reports false and leaves the target as it was.
TEST(AppHelperFiles, FailedCopyKeepsTheTarget)
{
    CHmTestHost host;
    const CHmString target = host.WriteFile("appdata/dst.txt", "precious");
    // Opening alone succeeds here and the error comes with the first read. The copy must therefore
    // not cut or replace the target before the source has been read.
    const CHmString unreadable = host.DataFolder() + "sub"; // a folder opens but cannot be read
    host.CreateFolder(unreadable);

    EXPECT_FALSE(host.FileCopy(host.DataPath("missing.txt"), target));
    EXPECT_FALSE(host.FileCopy(unreadable, target));
    EXPECT_EQ(CHmTestHost::ReadFile(target), "precious");
    // Here the target's folder is missing, so the failure is on the writing side.
    EXPECT_FALSE(host.FileCopy(target, host.DataPath("no/such/folder/x.txt")));
    // Also shows that none of the failed copies left a partial or temporary file behind.
    EXPECT_EQ(FilesIn(host.DataFolder()), (std::set<std::string>{"dst.txt", "sub"}));
}

// Opening the target for writing would empty the source if both are one file. The copy must notice
// this, and it counts as a success.
TEST(AppHelperFiles, CopyOntoItselfLosesNothing)
{
    CHmTestHost host;
    const CHmString file = host.WriteFile("appdata/self.txt", "content");
    EXPECT_TRUE(host.FileCopy(file, file));
    // The same file under another spelling: comparing the two path strings would not recognise it.
    EXPECT_TRUE(host.FileCopy(file, host.DataFolder() + "./self.txt"));
    EXPECT_EQ(CHmTestHost::ReadFile(file), "content");
}

// Matching works on name and extension apart and ignores case. The files are chosen to fail by one
// detail each: "xvmx_fr.txt" has the prefix in the wrong place, "vmx_cs.dat" has the wrong
// extension.
TEST(AppHelperFiles, DirectorySearchMatchesNamePatterns)
{
    CHmTestHost host;
    for (const char* name : {"vmx_en.txt", "VMX_DE.TXT", "vmx_cs.dat", "xvmx_fr.txt", "readme.txt", "readme.md",
                             "noext"})
        host.WriteFile((std::string("lang.d/") + name).c_str(), "x");
    // The pattern must be split at the last slash before the extension is looked for, or the dot
    // in "lang.d" would be taken for its start.
    const CHmString folder = host.RootPath() + "lang.d/"; // a dot in the folder's name
    host.CreateFolder(folder + "sub");
    host.CreateFolder(folder + "sub.old");

    using Names = std::set<std::string>;
    // Includes names without a dot and the folders: "*.*" means everything, and foldersOnly false
    // does not leave folders out.
    const Names everything{".", "..", "vmx_en.txt", "VMX_DE.TXT", "vmx_cs.dat", "xvmx_fr.txt",
                           "readme.txt", "readme.md", "noext", "sub", "sub.old"};
    // A pattern without an extension leaves the extension open, so "readme" finds both readme
    // files. With foldersOnly true, "*.old" finds the folder sub.old, as folder names are split in
    // the same way.
    const struct
    {
        const char* pattern;
        bool foldersOnly;
        Names expected;
    } cases[] = {
        {"*.*", false, everything},
        {"*", false, everything},
        {"*.txt", false, {"vmx_en.txt", "VMX_DE.TXT", "xvmx_fr.txt", "readme.txt"}},
        {"*.TXT", false, {"vmx_en.txt", "VMX_DE.TXT", "xvmx_fr.txt", "readme.txt"}},
        {"vmx_*.txt", false, {"vmx_en.txt", "VMX_DE.TXT"}},
        {"readme.txt", false, {"readme.txt"}},
        {"readme", false, {"readme.txt", "readme.md"}},
        {"*.*", true, {".", "..", "sub", "sub.old"}},
        {"*.old", true, {"sub.old"}},
        {"*.zip", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindAll(host, folder + c.pattern, c.foldersOnly), c.expected) << c.pattern;

    SHmSearchRec rec;
    ASSERT_TRUE(host.FileFindFirst(folder + "sub*", true, &rec));
    EXPECT_TRUE(rec.bFolder);
    host.FileFindClose(&rec);
    ASSERT_TRUE(host.FileFindFirst(folder + "noext", false, &rec));
    EXPECT_EQ(rec.name, CHmString("noext"));
    EXPECT_FALSE(rec.bFolder);
    // One file matches, so the second step finds nothing. Reaching the end does not free the
    // directory stream; that is why a loop which stops early or runs out must still close.
    EXPECT_FALSE(host.FileFindNext(false, &rec)); // at the end the stream stays open...
    EXPECT_NE(rec.pDir, nullptr);
    host.FileFindClose(&rec); // ...until closed
    EXPECT_EQ(rec.pDir, nullptr);
}

TEST(AppHelperFiles, SearchInAMissingFolderFindsNothingAndKeepsNothingOpen)
{
    CHmTestHost host;
    // Three ways to find nothing: a folder that does not exist, a pattern with no folder part, and
    // an existing folder without a match. In the last one the stream was opened, so a failed first
    // search has to close it itself.
    const CHmString patterns[] = {host.RootPath() + "nowhere/*.*", CHmString("*.*"), host.RootPath() + "*.none"};
    for (const CHmString& pattern : patterns)
    {
        SHmSearchRec rec;
        EXPECT_FALSE(host.FileFindFirst(pattern, false, &rec)) << pattern.c_str();
        EXPECT_EQ(rec.pDir, nullptr);
        host.FileFindClose(&rec);
        // Closing twice must do no harm; the first call has to leave the record in a closed state.
        host.FileFindClose(&rec);
    }
}

// Every default service turns its paths through the instance's own
// GetFileSystemRepresentation, and found names back through its inverse.
TEST(AppHelperFiles, PathsGoThroughTheFileSystemRepresentation)
{
    // Owns the real folder and removes it at the end. It also serves as the independent view that
    // shows where the files really are.
    CHmTestHost tree;
    // Overrides just the two conversions and leaves the file services at their defaults, so a
    // service that used the given path directly would look outside the tree and fail.
    struct CMappedHost : IHmAppHelperCallback
    {
        std::string base;
        CHmStringA GetFileSystemRepresentation(const CHmString& path) override
        {
            return CHmStringA((base + path.str()).c_str());
        }
        // Upper case is no true inverse. It is a visible mark: a name that comes back in capitals
        // has passed through here.
        CHmString GetStringFromFileSystemRepresentation(const CHmStringA& bytes) override
        {
            return CHmString(bytes.c_str()).UpperCase();
        }
    } host;
    // Must be set before the first file call. The root path ends with a slash, so base and "a.bin"
    // join to a full path.
    host.base = tree.RootPath().str(); // "virtual" paths below the tree

    FILE* out = host.OpenFile(CHmString("a.bin"), HM_OPEN_WRITE, false);
    ASSERT_NE(out, nullptr);
    std::fputs("12345", out);
    std::fclose(out);
    // Checked with the real path through the other host. Asking the mapped host alone would also
    // succeed if the mapping were wrong in the same way everywhere.
    EXPECT_TRUE(tree.FileExists(tree.RootPath() + "a.bin"));
    EXPECT_TRUE(host.FileExists(CHmString("a.bin")));
    EXPECT_EQ(host.FileSize(CHmString("a.bin")), 5);
    EXPECT_NE(host.GetFileDate(CHmString("a.bin")), 0);
    EXPECT_TRUE(host.FileCopy(CHmString("a.bin"), CHmString("b.bin")));
    EXPECT_TRUE(host.FileRename(CHmString("b.bin"), CHmString("c.bin")));
    host.CreateFolder(CHmString("d"));
    EXPECT_TRUE(host.FolderExists(CHmString("d")));
    host.DeleteDirectory(CHmString("d"));
    EXPECT_FALSE(host.FileExists(CHmString("d")));

    SHmSearchRec rec;
    // The slash gives the pattern a folder part, without which the search finds nothing. Joined to
    // the base it makes a double slash, which POSIX reads as one. Only c.bin fits by now, as b.bin
    // was renamed.
    ASSERT_TRUE(host.FileFindFirst(CHmString("/c.*"), false, &rec));
    EXPECT_EQ(rec.name, CHmString("C.BIN"));
    host.FileFindClose(&rec);
    EXPECT_TRUE(host.FileDelete(CHmString("c.bin")));
    // Confirms in the real tree that the delete went to the mapped path.
    EXPECT_FALSE(tree.FileExists(tree.RootPath() + "c.bin"));
}
