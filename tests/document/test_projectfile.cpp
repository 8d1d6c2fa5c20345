// The project file: both forms round-trip every record, the archive layout,
// older files, and saves and loads that fail without losing anything.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "document/CompressedArchive.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "objects/PartPayload.h"
#include "support/ProjectFixture.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>

#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Saves and loads projects as plain text and as archives, and checks records, bytes, stored files
// and error messages. The fixture fills a project with a texture from a library folder and an
// attachment copied into the project's storage, so both kinds of file reference are covered.
// Loading rebuilds a storage folder for the new project, and the references must point there
// afterwards. Failed saves must keep the old file, and failed loads must keep the live project;
// both are compared with a state recorded before the attempt.
class ProjectFile : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;

    void SetUp() override { HM_GetCore(); }

    // A picture of a library folder the user chose: a document carries it.
    CHmString Texture()
    {
        // The folder has to be in the user's library list, or a document naming the picture would
        // not take it along. It is looked up first because this helper runs several times in one
        // test and should list the folder once.
        const CHmString folder = host.RootPath() + "my library/";
        auto& added = HM_GetOptions()->listLibAdd;
        if (std::find(added.begin(), added.end(), folder) == added.end())
            added.push_back(folder);
        // The explicit length makes the file 24 bytes long, the size the archive test looks for as
        // DataSize=24. Writing it again gives the same content, so repeated calls do no harm.
        return host.WriteFile("my library/wood.jpg", std::string("\xFF\xD8\xFF\xE0 not really a jpeg \x01\x02", 24));
    }

    void Fill(CHmProject& p)
    {
        // Attached as the attachments panel does: the user's pick is copied in.
        const CHmString notes = host.WriteFile("outside/notes.txt", "some notes\n");
        // The texture is passed with its path in the library folder, while the notes already lie
        // in the storage folder of p.
        HmFillProjectWithEveryRecord(p, Texture(), p.AddFileToProject(notes, true));
    }

    static std::string Bytes(const CHmString& path) { return CHmTestHost::ReadFile(path); }
};

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search goes on one character after each hit, so overlapping occurrences count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(ProjectFile, BothFormsRoundTripEveryRecordAndSaveAgainToTheSameBytes)
{
    CHmProject original;
    Fill(original);
    // Checks the fixture itself: without a payload here, the payload checks on the loaded project
    // would have nothing to compare with.
    ASSERT_NE(original.m_Floors[0]->m_Parts[2].m_pPayload, nullptr);
    for (bool archive : {false, true})
    {
        SCOPED_TRACE(archive ? "archive" : "plain");
        const CHmString first = host.DataPath(archive ? "a1.vep" : "p1.vep");
        const CHmString second = host.DataPath(archive ? "a2.vep" : "p2.vep");
        ASSERT_TRUE(original.SaveToFile(first, archive, nullptr)) << original.GetLastError().c_str();
        CHmProject loaded;
        ASSERT_TRUE(loaded.LoadFromFile(first, nullptr, nullptr, false, 0)) << loaded.GetLastError().c_str();

        ASSERT_EQ(loaded.GetFloorCount(), 2u);
        EXPECT_EQ(loaded.m_sComments, original.m_sComments);
        EXPECT_TRUE(loaded.m_Viewpoints == original.m_Viewpoints);
        EXPECT_TRUE(loaded.m_Attachments == original.m_Attachments);
        EXPECT_EQ(loaded.m_Terrain.m_Points.size(), 1u);
        for (int f = 0; f < 2; ++f)
        {
            const CHmFloor* a = original.m_Floors[(size_t)f];
            const CHmFloor* b = loaded.m_Floors[(size_t)f];
            EXPECT_EQ(b->m_Walls.GetWallCount(), a->m_Walls.GetWallCount());
            EXPECT_EQ(b->m_Walls.GetHoleCount(), 1);
            EXPECT_EQ(b->m_Layers.GetLayerCount(), 2);
            ASSERT_EQ(b->m_FloorPlanDef.m_Items.size(), 1u);
            EXPECT_EQ(b->m_FloorPlanDef.m_Items[0].m_sName, a->m_FloorPlanDef.m_Items[0].m_sName);
            EXPECT_EQ(b->m_Annotations.m_Items.size(), 1u);
            ASSERT_EQ(b->GetPartCount(), 3);
            EXPECT_EQ(b->m_Parts[0].m_nLayer, 1);
            EXPECT_EQ(b->m_Parts[1].m_SubParts.size(), 2u);
            ASSERT_NE(b->m_Parts[2].m_pPayload, nullptr);
            // Referenced files now point into the loaded project's own folder.
            EXPECT_TRUE(CHmUtils::ContainsPath(b->m_Parts[0].GetTexture(), loaded.m_sStoragePath));
            EXPECT_TRUE(host.FileExists(b->m_Parts[0].GetTexture()));
        }
        // Makes a second generation from the loaded project. A third one follows from that, so a
        // value that drifts a little with each load and save would show up as a byte difference.
        ASSERT_TRUE(loaded.SaveToFile(second, archive, nullptr));
        CHmProject again;
        ASSERT_TRUE(again.LoadFromFile(second, nullptr, nullptr, false, 0));
        const CHmString third = host.DataPath(archive ? "a3.vep" : "p3.vep");
        ASSERT_TRUE(again.SaveToFile(third, archive, nullptr));
        // In the archive every reference is a bare name, so the bytes repeat
        // exactly; in plain text each load copies the referenced files into a
        // folder of its own, and that folder name is all that differs.
        const auto normal = [&](const CHmString& path) {
            // "ProjUnpack/" has 11 characters, so the folder name starts at at + 11 and ends at
            // the next slash: "ProjUnpack/ab12/wood.jpg" becomes "ProjUnpack/X/wood.jpg". Archive
            // text is returned unchanged.
            std::string t = Bytes(path);
            if (!archive)
                for (size_t at = t.find("ProjUnpack/"); at != std::string::npos; at = t.find("ProjUnpack/", at + 1))
                    t.replace(at, t.find('/', at + 11) - at, "ProjUnpack/X");
            return t;
        };
        // In plain text the first file still names the texture in the library folder and the
        // second names the loaded copy, so these two are compared for the archive alone.
        if (archive)
        {
            EXPECT_EQ(normal(first), normal(second));
        }
        EXPECT_EQ(normal(second), normal(third));
    }
}

TEST_F(ProjectFile, ArchiveHasTheHeaderOneEntryPerFileAndTheMainTextLast)
{
    CHmProject p;
    Fill(p);
    const CHmString path = host.DataPath("archive.vep");
    ASSERT_TRUE(p.SaveToFile(path, true, nullptr));
    const std::string bytes = Bytes(path);
    // A reverse search limited to position 0 can match just at the start, so this tests that the
    // file begins with the header.
    EXPECT_EQ(bytes.rfind("[Room]\nFileVersion=1110\nEncoding=utf-8\nCompression=zlib\n\n[File]\n", 0), 0u);
    // The texture is used by four objects on two floors and stored once.
    EXPECT_EQ(Count(bytes, "Name=wood.jpg\n"), 1u);
    EXPECT_EQ(Count(bytes, "Name=notes.txt\n"), 1u);
    // Searching from the end finds the last entry, which must be the main text. The 25 characters
    // compared below reach as far as the first letter of the line after the name.
    const size_t lastEntry = bytes.rfind("[File]\nName=");
    ASSERT_NE(lastEntry, std::string::npos);
    EXPECT_EQ(bytes.compare(lastEntry, 25, "[File]\nName=project.vep\nU"), 0);
    // The JPEG is stored byte for byte.
    EXPECT_NE(bytes.find(std::string("DataSize=24\n\xFF\xD8\xFF\xE0 not really", 24)), std::string::npos);

    // The plain reader reads the header like any text.
    CHmIniFileReader reader(path, 0);
    ASSERT_TRUE(reader.IsOpened());
    reader.Start();
    EXPECT_EQ(reader.m_sSectionName, "Room");

    // Extraction rebuilds the storage folder: the loaded project's files lie there.
    CHmProject loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, nullptr, nullptr, false, 0));
    EXPECT_TRUE(loaded.m_bCompressed);
    EXPECT_TRUE(host.FileExists(loaded.m_sStoragePath + "wood.jpg"));
    EXPECT_TRUE(host.FileExists(loaded.m_sStoragePath + "notes.txt"));
    EXPECT_EQ(Bytes(loaded.m_sStoragePath + "wood.jpg"), Bytes(Texture()));
    // The archive holds the bare name, so loading must turn it into a full path in the new storage
    // folder.
    EXPECT_EQ(loaded.m_Attachments.m_Items[0].m_sFile, loaded.m_sStoragePath + "notes.txt");
}

TEST_F(ProjectFile, OldKeysOfRoomHaveTheirEffect)
{
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(CHmString(VELLOMAR_TEST_DATA) + "/project-old-room-keys.vep", nullptr, nullptr, false, 0))
        << p.GetLastError().c_str();
    EXPECT_EQ(p.m_nLegacyFloorColor, 0x112233u);
    EXPECT_EQ(p.m_nLegacyWallsColor, 0x445566u);
    EXPECT_EQ(p.m_nLegacyWalls3DColor, 0x778899u);
    EXPECT_EQ(p.m_GroundAppear.m_Material1.m_nColor, 0x0A0B0Cu);
    // The floor of a file without "Floor" sections takes the old defaults.
    const CHmFloor* floor = p.m_Floors[0];
    EXPECT_EQ(floor->m_dWallThickness, 20.0);
    EXPECT_EQ(floor->m_dWallZHeight, 240.0);
    // Equal to the project's legacy wall colour checked above: a floor without a section of its
    // own inherits the project-wide value.
    EXPECT_EQ(floor->m_nWallsColor, 0x445566u);
    EXPECT_EQ(floor->m_FloorAppear.m_Material1.m_nColor, 0x112233u);
    // "3DStart" with two numbers: the centre of the plan, heading 0.
    ASSERT_EQ(p.m_Viewpoints.m_Viewpoints.size(), 1u);
    EXPECT_EQ(p.m_Viewpoints.m_Viewpoints[0].m_Position, CHmDPoint(300, 200));
    EXPECT_EQ(p.m_Viewpoints.m_Viewpoints[0].m_dHeading, 0.0);
    EXPECT_EQ(p.m_nGridLineStyle, 1); // version 701
    EXPECT_FALSE(p.m_bCompressed);
    // None of these keys is written back.
    const CHmString saved = host.DataPath("resaved.vep");
    ASSERT_TRUE(p.SaveToFile(saved, false, nullptr));
    const std::string text = Bytes(saved);
    // The leading line break ties each key to the start of a line, so "Color=" is not found inside
    // a longer key such as "WallsColor=".
    for (const char* key : {"\nColor=", "\nWallsColor3D=", "\nGroundColor=", "\n3DStart=", "\nCompression="})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
}

TEST_F(ProjectFile, NewerFileVersionWarnsOnceAlsoForAnArchive)
{
    // 1200 is above 1110, the version that saving writes. The load still succeeds and reads the
    // width; the user just gets a message.
    const CHmString plain = host.WriteFile("newer.vep", "[Room]\nFileVersion=1200\nWidth=300\n[Floor]\n[EndFloor]\n");
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(plain, nullptr, nullptr, false, 0));
    EXPECT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(p.m_dWidth, 300.0);
    // The flag suppresses the message, so the count stays at one.
    ASSERT_TRUE(p.LoadFromFile(plain, nullptr, nullptr, false, CHmProject::kLoadNoVersionMessage));
    EXPECT_EQ(host.MsgBoxes().size(), 1u);

    // An archive whose header and main text both say 1200.
    CHmProject q;
    const CHmString archive = host.DataPath("newer-archive.vep");
    ASSERT_TRUE(q.SaveToFile(archive, true, nullptr));
    std::string bytes = Bytes(archive);
    ASSERT_NE(bytes.find("FileVersion=1110"), std::string::npos);
    // Old and new text have the same length, so nothing after them in the archive shifts.
    bytes.replace(bytes.find("FileVersion=1110"), 16, "FileVersion=1200");
    const CHmString changed = host.WriteFile("newer-archive.vep", bytes);
    const size_t before = host.MsgBoxes().size();
    ASSERT_TRUE(q.LoadFromFile(changed, nullptr, nullptr, false, 0));
    EXPECT_EQ(host.MsgBoxes().size(), before + 1);
}

TEST_F(ProjectFile, FullDiskLeavesTheOldFileIntactAndSaysSo)
{
    CHmProject p;
    Fill(p);
    for (bool archive : {false, true})
    {
        SCOPED_TRACE(archive ? "archive" : "plain");
        const CHmString target = host.DataPath(archive ? "kept-a.vep" : "kept-p.vep");
        // This first save must succeed: its bytes are what the failed save is measured against.
        ASSERT_TRUE(p.SaveToFile(target, archive, nullptr));
        const std::string good = Bytes(target);
        // Empties the stdio buffers before the fork, so the child does not start with a copy of
        // output still waiting to be written.
        fflush(nullptr);
        // The size limit and the changed comment stay in the child. The parent keeps its own
        // limits and its project for the next pass.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // A file-size limit below the project's size: writes fail part way.
            signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are both 512 bytes. With SIGXFSZ ignored, a write beyond the
            // limit returns an error instead of ending the process, so the save can report it.
            rlimit limit{512, 512};
            setrlimit(RLIMIT_FSIZE, &limit);
            // Makes the new content differ from the saved one, so an overwritten target could not
            // pass the byte comparison.
            p.m_sComments = "changed";
            const bool saved = p.SaveToFile(target, archive, nullptr);
            // The exit code carries the result to the parent: 0 means that the save failed with
            // exactly one message. _exit skips destructors and exit handlers, whose work belongs
            // to the parent.
            _exit(!saved && host.MsgBoxes().size() == 1 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal counts as a failure too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(Bytes(target), good);
    }
    // A device that is always full.
    p.m_bModified = true;
    // Opening this device works and writing to it reports a full disk. The project must stay
    // marked as modified, or the user could close it and lose the changes.
    EXPECT_FALSE(p.SaveToFile("/dev/full", false, nullptr));
    EXPECT_TRUE(p.IsModified());
    EXPECT_FALSE(host.MsgBoxes().empty());
}

TEST_F(ProjectFile, DamagedFilesFailClearlyAndLeaveTheProjectAsItWas)
{
    CHmProject source;
    Fill(source);
    const CHmString archive = host.DataPath("good.vep");
    ASSERT_TRUE(source.SaveToFile(archive, true, nullptr));
    const std::string good = Bytes(archive);
    // The main text is the last entry, so the search runs from the end, while the first
    // "DataSize=" belongs to the first entry.
    const size_t mainEntry = good.rfind("[File]\nName=project.vep");
    const size_t firstSize = good.find("DataSize=");
    std::string badSize = good;
    // 11 characters are "DataSize=" and a two-digit size, so the value is replaced whole. "x7" is
    // not a number, and 99999999 below claims far more bytes than the file holds.
    badSize.replace(firstSize, 11, "DataSize=x7");
    std::string oversized = good;
    oversized.replace(firstSize, 11, "DataSize=99999999");

    // The two cut files end inside the main text and shortly after the first entry's size. The
    // next two have a wrong size, and the last two are plain texts, one without the end of its
    // floor and one without any section.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut-in-main-text.vep", good.substr(0, mainEntry + 80)},
        {"cut-in-first-entry.vep", good.substr(0, firstSize + 20)},
        {"bad-data-size.vep", badSize},
        {"oversized-entry.vep", oversized},
        {"no-end-floor.vep", "[Room]\nFileVersion=1110\n[Floor]\nWallThickness=9\n[Part0]\nType=Rectangle\n"},
        {"not-a-project.vep", "just some text\n"},
    };
    // One project goes through all the cases without being refilled, so damage left by one failed
    // load would also show in the next.
    CHmProject live;
    Fill(live);
    live.m_sComments = "keep me";
    const CHmString storage = live.m_sStoragePath;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CHmString path = host.WriteFile(c.name, c.bytes);
        const size_t boxes = host.MsgBoxes().size();
        EXPECT_FALSE(live.LoadFromFile(path, nullptr, nullptr, false, 0));
        EXPECT_FALSE(live.GetLastError().IsEmpty());
        EXPECT_EQ(host.MsgBoxes().size(), boxes + 1);
        EXPECT_EQ(live.m_sComments, "keep me");
        EXPECT_EQ(live.GetFloorCount(), 2u);
        // Entries of an archive may already be unpacked when the load fails. The project must
        // still use its own folder, since its textures and attachments lie there.
        EXPECT_EQ(live.m_sStoragePath, storage);
    }
}

TEST_F(ProjectFile, PartCountFromTheFileDoesNotDriveAllocation)
{
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(CHmString(VELLOMAR_TEST_DATA) + "/project-huge-part-count.vep", nullptr, nullptr, false, 0))
        << p.GetLastError().c_str();
    EXPECT_EQ(p.m_Floors[0]->GetPartCount(), 2);
    // The capacity shows whether memory was reserved from the count stated in the file. It has to
    // follow the two parts actually read.
    EXPECT_LT(p.m_Floors[0]->m_Parts.capacity(), 1000u);
}

TEST_F(ProjectFile, LegacyCodePageTextIsDecoded)
{
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(CHmString(VELLOMAR_TEST_DATA) + "/project-cp1250-comments.vep", nullptr, nullptr, false, 0));
    // "Žluťoučký kůň" in windows-1250, then text after it.
    EXPECT_EQ(p.m_sComments, "\xC5\xBD" "lu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88 and more");
}

TEST_F(ProjectFile, CopyToIsDeepAndSharesTheStorageFolder)
{
    CHmProject source;
    Fill(source);
    source.m_bModified = true;
    CHmProject copy;
    source.CopyTo(&copy);
    // A null target and the source itself must both be left without effect. The checks below need
    // the source intact.
    source.CopyTo(nullptr);
    source.CopyTo(&source);
    ASSERT_EQ(copy.GetFloorCount(), 2u);
    EXPECT_TRUE(copy.IsModified());
    // The files are not duplicated: both projects name one folder, so the file paths in the copied
    // parts stay valid.
    EXPECT_EQ(copy.m_sStoragePath, source.m_sStoragePath);
    // Changes made to the copy must not reach the source. Floors are held by pointer, so copying
    // the pointers alone would fail here.
    copy.m_Floors[0]->m_Parts[0].m_bUsed = false;
    copy.m_Viewpoints.m_Viewpoints.clear();
    EXPECT_TRUE(source.m_Floors[0]->m_Parts[0].m_bUsed);
    EXPECT_EQ(source.m_Viewpoints.m_Viewpoints.size(), 1u);
    EXPECT_NE(copy.m_Floors[0], source.m_Floors[0]);
}

TEST_F(ProjectFile, APlainProjectOpensWhenNoFolderForItsFilesCanBeMadeAndAnArchiveSaysWhy)
{
    CHmProject original;
    Fill(original);
    const CHmString plain = host.DataPath("plain.vep");
    const CHmString archive = host.DataPath("archive.vep");
    // Both files are saved before the folder goes, because the attachment of this project lies
    // inside it and could not be read afterwards.
    ASSERT_TRUE(original.SaveToFile(plain, false, nullptr)) << original.GetLastError().c_str();
    ASSERT_TRUE(original.SaveToFile(archive, true, nullptr)) << original.GetLastError().c_str();
    // The folder the unpacked files go to is a file now: nothing can be made
    // in it, not even by root (a read-only data folder for other users).
    const CHmString unpack = CHmUtils::GetProjectsTempPath();
    ASSERT_TRUE(QDir(QString(unpack)).removeRecursively());
    // Drops the trailing slash, so that the folder's own name can be given to a file.
    const CHmString blocker = unpack.Left(unpack.Length() - 1);
    // WriteFile takes a path relative to the host's root, so the root part is cut off the front.
    ASSERT_TRUE(host.WriteFile(blocker.str().substr(host.RootPath().Length()).c_str(), "not a folder").Length() > 0);

    CHmProject loaded;
    // Plain text can be read without unpacking anything, so the load goes on even though the
    // referenced files cannot be copied.
    ASSERT_TRUE(loaded.LoadFromFile(plain, nullptr, nullptr, false, 0)) << loaded.GetLastError().c_str();
    EXPECT_EQ(loaded.GetFloorCount(), 2u);
    CHmProject unpacked;
    // An archive has to be unpacked before its files can be used, so here the same obstacle ends
    // the load, with an error that names the reason.
    EXPECT_FALSE(unpacked.LoadFromFile(archive, nullptr, nullptr, false, 0));
    EXPECT_TRUE(unpacked.GetLastError().StartsWith("No folder to unpack the project archive can be created"))
        << unpacked.GetLastError().c_str();
}
