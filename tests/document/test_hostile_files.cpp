// Project files made to hurt: archives nested without end, references to
// files that never end or that climb out of their folder, saves through
// links, files whose few bytes ask for huge memory, files cut short and
// archives that repeat a name. Each case holds a fixture made here, small
// enough for the sanitizer run; a refused load must say why and leave the
// project in memory exactly as it was.

#include "app/AppCore.h"
#include "document/CompressedArchive.h"
#include "document/VEProject.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

const std::string kArchiveHeader = "[Room]\nFileVersion=1110\nEncoding=utf-8\nCompression=zlib\n\n";
// Width=321 marks this text: a project that names no width comes out with 500, so a test can tell
// which text was loaded.
const std::string kPlainProject = "[Room]\nFileVersion=1110\nWidth=321\n\n[Floor]\n[EndFloor]\n";

// The bytes go in as they are and DataSize gives their length, so an entry may itself contain
// further [File] sections, as the nested archives do.
std::string StoredEntry(const std::string& name, const std::string& bytes)
{
    return "[File]\nName=" + name + "\nDataSize=" + std::to_string(bytes.size()) + "\n" + bytes + "\n\n";
}

std::string Archive(const std::string& entries)
{
    return kArchiveHeader + entries;
}

// Counts the direct entries of a folder, links and subfolders included. A folder that cannot be
// opened counts as 0, the same as an empty one.
int CountEntries(const CHmString& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    int n = 0;
    while (dirent* e = readdir(dir))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            ++n;
    closedir(dir);
    return n;
}

class HostileFiles : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;

    void SetUp() override { HM_GetCore(); }

    // The project's whole content as its plain text.
    std::string Snapshot(CHmProject& p)
    {
        const CHmString path = host.DataPath("snapshot.txt");
        // A save may change the modified mark, so it is put back and taking a snapshot does not
        // alter the project being compared.
        const bool modified = p.m_bModified;
        EXPECT_TRUE(p.SaveToFile(path, false, nullptr));
        p.m_bModified = modified;
        return CHmTestHost::ReadFile(path);
    }

    // A live project with content of its own, to be kept by refused loads.
    void MakeLive(CHmProject& live)
    {
        ASSERT_TRUE(live.LoadFromFile(host.WriteFile("live.vep", "[Room]\nFileVersion=1110\nComments=keep me\n"
                                                                 "[Floor]\n[Part0]\nPosX=7\n[EndFloor]\n"),
                                      nullptr, nullptr, false, 0));
    }

    // Loads each file into the live project: every one must fail with a text
    // that starts as given, leave the project byte for byte as it was and
    // leave nothing unpacked behind.
    void ExpectRefused(CHmProject& live, const CHmString& path, const std::string& errorStart)
    {
        const std::string before = Snapshot(live);
        // Counted before the load, as other projects of the same test may already have folders
        // there; only a difference points to something left behind.
        const int unpacked = CountEntries(CHmUtils::GetProjectsTempPath());
        EXPECT_FALSE(live.LoadFromFile(path, nullptr, nullptr, false, 0));
        // Searching backwards from position 0 can match at the very start only, so this tests for
        // a prefix and lets the rest of the message vary.
        EXPECT_EQ(live.GetLastError().str().rfind(errorStart, 0), 0u) << live.GetLastError().c_str();
        EXPECT_EQ(Snapshot(live), before);
        EXPECT_EQ(CountEntries(CHmUtils::GetProjectsTempPath()), unpacked);
    }
};

TEST_F(HostileFiles, ArchivesNestedDeeplyAreRefusedAndWhatTheyUnpackedIsRemoved)
{
    // Each level's main entry is the archive of the level below.
    std::string file = kPlainProject;
    // Every round wraps the file so far as the single entry of a new archive. The innermost text
    // is a valid project, so the depth alone is the ground for refusal.
    for (int level = 0; level < 200; ++level)
        file = Archive(StoredEntry("level" + std::to_string(level) + ".vep", file));
    CHmProject live;
    MakeLive(live);
    ExpectRefused(live, host.WriteFile("deep.vep", file), "The project archive holds archives nested more than 3");

    // One archive inside another is still a project.
    const std::string twice = Archive(StoredEntry("outer.vep", Archive(StoredEntry("inner.vep", kPlainProject))));
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(host.WriteFile("twice.vep", twice), nullptr, nullptr, false, 0))
        << p.GetLastError().c_str();
    // The width comes from the innermost text, which shows that both archives were opened.
    EXPECT_EQ(p.m_dWidth, 321.0);
    p.RemoveTempFiles();
}

TEST_F(HostileFiles, FilesThatNeverEndAreNeitherCopiedNorEmbedded)
{
    const CHmString regular = host.WriteFile("outside/plain.bin", "twelve bytes");
    ASSERT_EQ(symlink("/proc/self/status", host.DataPath("status-link").c_str()), 0);
    // Opening a pipe for reading waits until someone writes, so a check that simply opened it
    // would hang the test here.
    ASSERT_EQ(mkfifo(host.DataPath("pipe").c_str(), 0600), 0);
    // Starts at -1 so that the 12 below can only have been written by the call.
    int64_t size = -1;
    EXPECT_TRUE(CHmUtils::IsCopyableFile(regular, &size));
    EXPECT_EQ(size, 12);
    // The size reported for such files does not say how much a read will deliver: entries in /proc
    // commonly report 0 and still give text, and the two devices never reach an end.
    for (const char* endless : {"/proc/self/pagemap", "/proc/self/status", "/sys/kernel/uevent_seqnum", "/dev/zero",
                                "/dev/urandom"})
        EXPECT_FALSE(CHmUtils::IsCopyableFile(endless)) << endless;
    EXPECT_FALSE(CHmUtils::IsCopyableFile(host.DataPath("status-link"))) << "a link into /proc";
    EXPECT_FALSE(CHmUtils::IsCopyableFile(host.DataPath("pipe")));
    EXPECT_FALSE(CHmUtils::CopyFileOfKnownSize("/dev/zero", host.DataPath("zero-copy")));
    // The refusal has to come before the target is created, or an empty or partial copy would
    // stay.
    EXPECT_FALSE(host.FileExists(host.DataPath("zero-copy")));

    // A project naming them loads, copies none of them and embeds none on saving.
    std::string text = "[Room]\nFileVersion=1110\nSkyBoxLeft=/proc/self/pagemap\nSkyBoxRight=/dev/zero\n"
                       "SkyBoxFront=" + host.DataPath("status-link").str() + "\n[Floor]\n[EndFloor]\n";
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(host.WriteFile("endless.vep", text), nullptr, nullptr, false, 0));
    EXPECT_EQ(CountEntries(p.m_sStoragePath), 0);
    const CHmString saved = host.DataPath("endless-saved.vep");
    // The second argument asks for an archive, the form that embeds the files a project refers to.
    ASSERT_TRUE(p.SaveToFile(saved, true, nullptr));
    const std::string bytes = CHmTestHost::ReadFile(saved);
    EXPECT_EQ(bytes.find("Name=pagemap"), std::string::npos);
    EXPECT_EQ(bytes.find("Name=zero"), std::string::npos);
    EXPECT_EQ(bytes.find("Name=status-link"), std::string::npos);
    p.RemoveTempFiles();

    // Nor when such a path reaches the save some other way than a load.
    CHmProject q;
    // Set straight on the object, so no load has filtered the path and the save has to refuse it
    // by itself.
    q.m_sSkyBox[0] = "/proc/self/status";
    ASSERT_TRUE(q.SaveToFile(saved, true, nullptr));
    EXPECT_EQ(CHmTestHost::ReadFile(saved).find("Name=status"), std::string::npos);
    q.RemoveTempFiles();
}

TEST_F(HostileFiles, ReferencesClimbingOutOfTheStorageFolderAreNotEmbedded)
{
    const CHmString secret = host.WriteFile("private/secret.txt", "SECRET-CONTENT-42\n");
    // The length is given by hand: 4 leading bytes, a space and 18 letters and spaces make 23. The
    // space after the last escape is needed, since the following "a" would otherwise be read as
    // another hexadecimal digit.
    const CHmString picture =
        host.WriteFile("private/photo.jpg", std::string("\xFF\xD8\xFF\xE0 a picture of sorts", 23));
    // Forty steps up are more than the storage folder is deep. Further steps at the root stay at
    // the root, so the exact depth need not be known.
    std::string climb;
    for (int i = 0; i < 40; ++i)
        climb += "../";
    // Mid(1, -1) drops the leading slash of the full path, because the climb already ends in one.
    const std::string text = "[Room]\nFileVersion=1110\nSkyBoxLeft=" + climb + secret.Mid(1, -1).str() +
                             "\nSkyBoxRight=" + climb + picture.Mid(1, -1).str() + "\n[Floor]\n[EndFloor]\n";
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(host.WriteFile("climb.vep", Archive(StoredEntry("climb.vep", text))), nullptr,
                               nullptr, false, 0))
        << p.GetLastError().c_str();
    // The path does begin with the text of the storage folder, so comparing beginnings would
    // accept it; the ".." steps have to be resolved first.
    EXPECT_FALSE(CHmUtils::ContainsPath(p.m_sStoragePath + climb.c_str() + "etc/passwd", p.m_sStoragePath));
    // A photo of the user's outside the document's folders is not its own.
    EXPECT_FALSE(CHmUtils::ContainsPath(p.m_sSkyBox[1], p.m_sStoragePath)) << "a photo is copied in";
    const CHmString saved = host.DataPath("climb-saved.vep");
    ASSERT_TRUE(p.SaveToFile(saved, true, nullptr));
    const std::string bytes = CHmTestHost::ReadFile(saved);
    EXPECT_EQ(bytes.find("SECRET-CONTENT-42"), std::string::npos);
    EXPECT_EQ(bytes.find("a picture of sorts"), std::string::npos);
    // The whole list is compared: the photo is reported by its full path, and the text file does
    // not appear in it.
    EXPECT_EQ(p.m_FilesLeftOut, std::vector<CHmString>{picture}) << "named by where it is";
    p.RemoveTempFiles();
}

TEST_F(HostileFiles, SavingThroughALinkReplacesTheRealFileAndAFailedSaveLeavesIt)
{
    CHmProject p;
    p.m_bReportErrors = false;
    p.m_sComments = "new";
    const CHmString real = host.WriteFile("real/project.vep", "old content");
    const CHmString link = host.DataPath("link.vep");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    for (bool archive : {false, true})
    {
        SCOPED_TRACE(archive ? "archive" : "plain");
        // The round before has saved through the link, so the old content is put back for each
        // form.
        host.WriteFile("real/project.vep", "old content");
        // Text still waiting in stdio buffers would be copied into the child and could be written
        // twice.
        fflush(nullptr);
        // The limit is set in a child, so the parent can go on to save without it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // With the signal ignored, a write past the limit returns an error instead of ending
            // the process, which lets SaveToFile report the failure.
            signal(SIGXFSZ, SIG_IGN);
            // 64 bytes are too few for either form of the project, so the save fails part way.
            rlimit limit{64, 64};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool saved = p.SaveToFile(link, archive, nullptr);
            const bool told = p.GetLastError().Find("left as it was", 0) >= 0;
            // _exit skips destructors and exit handlers, so the child neither removes the folder
            // the parent still uses nor reports test results of its own.
            _exit(!saved && told ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(CHmTestHost::ReadFile(real), "old content");

        ASSERT_TRUE(p.SaveToFile(link, archive, nullptr)) << p.GetLastError().c_str();
        struct stat st;
        // lstat looks at the link itself; stat would follow it and could not show whether the link
        // was replaced by a plain file.
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_NE(CHmTestHost::ReadFile(real), "old content");
        EXPECT_EQ(CountEntries(real.ExtractFileFolder()), 1) << "no temporary file stays beside the target";
    }
}

TEST_F(HostileFiles, ASaveKilledByTheFileSizeLimitLeavesNoTemporaryFileAfterTheNextSave)
{
    CHmProject p;
    // The comment alone is longer than the 1024 bytes allowed in the child, so the save cannot
    // finish there.
    p.m_sComments = std::string(4000, 'c');
    const CHmString target = host.WriteFile("killed/project.vep", "old");
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The signal's default kills the save half way, as it does a user's.
        signal(SIGXFSZ, SIG_DFL);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        p.SaveToFile(target, false, nullptr);
        // Reached only when the save was not killed; the parent's WIFSIGNALED check then fails.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The two entries are the old project and the unfinished temporary file.
    ASSERT_EQ(CountEntries(target.ExtractFileFolder()), 2) << "the killed save left its temporary file";
    // The parent has no size limit, and this ordinary save to the same target must also clear away
    // what the killed process left.
    ASSERT_TRUE(p.SaveToFile(target, false, nullptr));
    EXPECT_EQ(CountEntries(target.ExtractFileFolder()), 1);
}

TEST_F(HostileFiles, MemoryIsBoundedByTheFile)
{
    CHmProject live;
    MakeLive(live);
    std::string floors = "[Room]\nFileVersion=1110\n[Floor]\n[EndFloor]\n";
    // A floor costs 19 bytes of text, so 100001 of them fit in about 1.9 MB, while each would
    // become a whole floor object in memory.
    for (int i = 0; i < 100000; ++i)
        floors += "[Floor]\n[EndFloor]\n";
    ExpectRefused(live, host.WriteFile("floors.vep", floors), "The project file asks for more objects or floors");

    std::string parts = "[Room]\nFileVersion=1110\n[Floor]\n";
    // Each section is 7 bytes long, so 300000 objects are asked for by about 2.1 MB.
    for (int i = 0; i < 300000; ++i)
        parts += "[Part]\n";
    parts += "[EndFloor]\n";
    ExpectRefused(live, host.WriteFile("parts.vep", parts), "The project file asks for more objects or floors");

    // A main text announced far above any real one is refused before it is inflated.
    const std::string bomb = Archive("[File]\nName=project.vep\nUncpSize=" + std::to_string(300 << 20) +
                                     "\nDataSize=10\n0123456789\n\n");
    // The entry announces 300 << 20 = 314572800 bytes of text but carries 10 that are not even
    // valid compressed data. The expected message is about the size, so the refusal comes from the
    // announcement.
    ExpectRefused(live, host.WriteFile("bomb.vep", bomb), "The project archive is damaged (its text project.vep is larger");

    // One line larger than the reader takes.
    std::string longLine = "[Room]\nFileVersion=1110\nComments=";
    // Ten characters over the limit even without the key, so the line is too long however the key
    // is counted.
    longLine.append(CHmIniFileReader::kMaxLineLength + 10, 'x');
    longLine += "\n[Floor]\n[EndFloor]\n";
    ExpectRefused(live, host.WriteFile("long-line.vep", longLine), "The project file has a line longer than 64 MiB");

    // A count of sub-objects on plain objects reserves nothing.
    std::string counts = "[Room]\nFileVersion=1110\n[Floor]\n";
    // If the counts were believed, 50 objects would reserve room for 5 million sub-objects from a
    // file of a few kilobytes.
    for (int i = 0; i < 50; ++i)
        counts += "[Part" + std::to_string(i) + "]\nPosX=1\nSubPartCount=100000\n";
    counts += "[EndFloor]\n";
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(host.WriteFile("counts.vep", counts), nullptr, nullptr, false, 0));
    ASSERT_EQ(p.m_Floors[0]->m_Parts.size(), 50u);
    // Capacity is checked and not size: a reservation leaves the size at 0 and shows up in the
    // capacity alone.
    for (const CHmPart& part : p.m_Floors[0]->m_Parts)
        EXPECT_EQ(part.m_SubParts.capacity(), 0u);
    p.RemoveTempFiles();
}

TEST_F(HostileFiles, RunningOutOfMemoryDuringALoadIsAnErrorAndKeepsTheProject)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#else
    CHmProject live;
    MakeLive(live);
    live.m_bReportErrors = false;
    // Taken before the fork, so the child inherits the text and can compare it with its own copy
    // of the project.
    const std::string before = Snapshot(live);
    // Objects of a plausible size each, within what the file's bytes allow,
    // but together more than the address space left to the load.
    std::string text = "[Room]\nFileVersion=1110\n[Floor]\n";
    // With a six-digit number a section takes 107 bytes: 13 for its heading, 14 for the two
    // positions and 80 for the comment. All of them together make about 16 MB of text.
    for (int i = 0; i < 150000; ++i)
        text += "[Part" + std::to_string(i) + "]\nPosX=1\nPosY=2\nComments=" + std::string(70, 'c') + "\n";
    text += "[EndFloor]\n";
    const CHmString path = host.WriteFile("much.vep", text);
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        long pages = 0;
        // The first number in statm is the process's whole address space in pages, the quantity
        // that RLIMIT_AS limits.
        if (FILE* statm = fopen("/proc/self/statm", "r"))
        {
            if (fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            fclose(statm);
        }
        // Leaves the load 96 MiB beyond what is already mapped. With 50000 pages of 4096 bytes the
        // limit is 204800000 + 100663296 = 305463296 bytes. A fixed limit could lie below what the
        // process already uses.
        const rlim_t room = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (rlim_t)(96u << 20);
        rlimit limit{room, room};
        setrlimit(RLIMIT_AS, &limit);
        const bool loaded = live.LoadFromFile(path, nullptr, nullptr, false, 0);
        // The message is tested as a prefix and read before the snapshot below, which runs a save
        // on the same project.
        const bool told = live.GetLastError().str().rfind("There is not enough memory", 0) == 0;
        limit.rlim_cur = limit.rlim_max = RLIM_INFINITY;
        setrlimit(RLIMIT_AS, &limit);
        _exit(!loaded && told && Snapshot(live) == before ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

TEST_F(HostileFiles, FilesCutBeforeTheirFirstWholeFloorAreCutShort)
{
    CHmProject source;
    source.m_sComments = "a comment";
    const CHmString plainPath = host.DataPath("whole.vep");
    ASSERT_TRUE(source.SaveToFile(plainPath, false, nullptr));
    const std::string plain = CHmTestHost::ReadFile(plainPath);
    const size_t endFloor = plain.find("[EndFloor]");
    ASSERT_NE(endFloor, std::string::npos);
    const CHmString archivePath = host.DataPath("whole-archive.vep");
    ASSERT_TRUE(source.SaveToFile(archivePath, true, nullptr));
    const std::string archive = CHmTestHost::ReadFile(archivePath);

    CHmProject live;
    MakeLive(live);
    live.m_bReportErrors = false;
    // The closing tag has 10 characters, so even the longest cut, endFloor + 8, ends inside it and
    // no floor is complete. Steps of 13 bytes keep the number of loads small; the first cut, 0,
    // gives an empty file, which has its own message.
    for (size_t cut = 0; cut < endFloor + 9; cut += 13)
        ExpectRefused(live, host.WriteFile("cut.vep", plain.substr(0, cut)),
                      cut == 0 ? "The file is not a project" : "The project file is cut short");
    // "[Room]" and its line break are 7 bytes, so the cuts start after a complete first line and
    // then go on byte by byte through the header's length.
    for (size_t cut = 7; cut <= kArchiveHeader.size(); ++cut)
        ExpectRefused(live, host.WriteFile("cut-archive.vep", archive.substr(0, cut)), "The project file is cut short");
}

TEST_F(HostileFiles, TwoEntriesOfOneNameKeepTheFirst)
{
    const std::string text = "[Room]\nFileVersion=1110\nSkyBoxLeft=sky.png\n[Floor]\n[EndFloor]\n";
    // The second project text is the one with Width=321, so taking the later entry would show in
    // the width as well as in the picture's bytes.
    const std::string file = Archive(StoredEntry("sky.png", "first") + StoredEntry("sky.png", "second") +
                                     StoredEntry("project.vep", text) + StoredEntry("project.vep", kPlainProject));
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(host.WriteFile("twice-named.vep", file), nullptr, nullptr, false, 0))
        << p.GetLastError().c_str();
    EXPECT_EQ(CHmTestHost::ReadFile(p.m_sStoragePath + "sky.png"), "first");
    EXPECT_EQ(p.m_dWidth, 500.0) << "the first text is the project";
    p.RemoveTempFiles();
}

TEST_F(HostileFiles, RemovingTheStorageFolderTakesEverythingButFollowsNoLink)
{
    CHmProject p;
    p.VerifyStoragePathExists();
    const CHmString outside = host.WriteFile("outside/keep.txt", "keep");
    // WriteFile takes a path below the host's root, so that part is cut from the storage path. A
    // folder can be removed only when empty, so a single one of the 3000 files passed over would
    // keep it in place.
    for (int i = 0; i < 3000; ++i)
        host.WriteFile((p.m_sStoragePath.Mid(host.RootPath().Length(), -1) + "f" + CHmString(i)).c_str(), "x");
    host.WriteFile((p.m_sStoragePath.Mid(host.RootPath().Length(), -1) + "tmp/inner").c_str(), "y");
    // The link leads to a real folder outside. Removal must delete the link itself, as descending
    // into it would take keep.txt along.
    ASSERT_EQ(symlink(outside.ExtractFileFolder().c_str(), (p.m_sStoragePath + "link").c_str()), 0);
    p.RemoveTempFiles();
    EXPECT_FALSE(host.FolderExists(p.m_sStoragePath));
    EXPECT_EQ(CHmTestHost::ReadFile(outside), "keep");
}

} // namespace
