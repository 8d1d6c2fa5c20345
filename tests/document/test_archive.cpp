// Extraction of archive entries: names that could leave the folder, sizes
// that lie, and the writer's handling of files that share a name.

#include "foundation/AppHelper.h"
#include "document/CompressedArchive.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace {

// Packs data into a complete zlib stream that can be pasted into an archive by hand. compressBound
// gives the worst-case size, so the buffer has room even for input that does not shrink.
std::string Deflate(const std::string& data)
{
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    // On entry size holds the room in out, on return the bytes really written. The resize has to
    // come after this call, or the stream would carry the unused tail of the buffer and DataSize
    // in the tests would be too large.
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(), 1);
    out.resize(size);
    return out;
}

// A file in one of the folders whose files a document carries (the unpacked
// projects'); others stay outside every archive.
CHmString WriteOwnFile(CHmTestHost& host, const std::string& name, const std::string& content)
{
    // WriteFile takes a name below the host's root while the projects' folder is a full path, so
    // the root's length is cut off the front. This holds only as long as that folder lies under
    // the root.
    const CHmString folder = CHmUtils::GetProjectsTempPath();
    return host.WriteFile((folder.str().substr(host.RootPath().str().size()) + name).c_str(), content);
}

// Reads every "File" section of the archive into the folder; true when no entry failed.
bool ExtractAll(const CHmString& archive, const CHmString& folder, SHmArchiveExtraction& state)
{
    // The reader is driven section by section until the section name comes back empty. Sections
    // other than "File" are read with no client, which moves past them.
    CHmIniFileReader reader(archive, CHmIniFileReader::kCodePageUtf8);
    reader.Start();
    while (!reader.m_sSectionName.IsEmpty())
    {
        if (reader.m_sSectionName == "File")
        {
            // Each entry gets a client of its own, but all share the caller's state, so a failure
            // in one entry still shows after the later ones. Callers pass a new state for each
            // extraction they want to judge alone.
            CHmCompressedFileReader client(folder, ".vep", &state);
            reader.ReadSection(&client);
        }
        else
            reader.ReadSection(nullptr);
    }
    return !state.bFailed;
}

} // namespace

// A stored name is cut to what follows its last slash or backslash. If nothing usable is left, as
// with ".." or "dir/", or if the name holds a control character, the result is empty, which means
// the entry is refused.
TEST(ArchiveEntryNames, UnsafeNamesAreReducedOrRefused)
{
    const struct
    {
        // A std::string rather than a char pointer, because one case has a zero byte inside: built
        // with length 7 it keeps "a", the zero and "b.jpg", where a pointer would end after "a".
        std::string stored;
        const char* safe;
    } cases[] = {
        {"wood.jpg", "wood.jpg"},           {"../../etc/passwd", "passwd"}, {"C:\\x\\tex.png", "tex.png"},
        {"/abs/path/a.obj", "a.obj"},       {"..", ""},                     {".", ""},
        {"", ""},                           {"dir/", ""},                   {std::string("a\0b.jpg", 7), ""},
        {"bell\x07.txt", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHmCompressedFileReader::SafeEntryName(CHmString(c.stored)).str(), c.safe) << c.stored;
}

TEST(ArchiveExtraction, StopsAtTheAnnouncedSizeAndTheTotalCap)
{
    CHmTestHost host;
    const std::string big(100000, 'x');
    const std::string packed = Deflate(big);
    const CHmString folder = host.RootPath() + "out/";
    // A placeholder, so that the output folder exists before anything is extracted into it.
    host.WriteFile("out/keep", "");
    // Announces 10 bytes but expands to 100000.
    const CHmString liar = host.WriteFile(
        "liar.vep", "[Room]\n\n[File]\nName=bomb.txt\nUncpSize=10\nDataSize=" + std::to_string(packed.size()) + "\n" +
                        packed + "\n\n[File]\nName=after.txt\nDataSize=2\nok\n\n");
    SHmArchiveExtraction state;
    EXPECT_FALSE(ExtractAll(liar, folder, state));
    // The bound is "at most": the test accepts a file cut at 10 bytes as well as one with less in
    // it, but nothing past the announced size.
    EXPECT_LE(host.FileSize(folder + "bomb.txt"), 10);

    // Honest entry, but above the archive's total cap.
    const CHmString honest = host.WriteFile(
        "honest.vep", "[Room]\n\n[File]\nName=big.txt\nUncpSize=100000\nDataSize=" + std::to_string(packed.size()) +
                          "\n" + packed + "\n\n");
    // A second state, since the first one already carries the failure of the other archive. The
    // entry tells its true size of 100000, so the cap of 50000 is what makes this extraction fail.
    SHmArchiveExtraction capped;
    capped.nTotalCap = 50000;
    EXPECT_FALSE(ExtractAll(honest, folder, capped));
    EXPECT_LE(host.FileSize(folder + "big.txt"), 50000);
    // The same archive under the default cap comes out whole. This shows that the entry itself is
    // well formed and that the failure above was due to the cap.
    SHmArchiveExtraction open;
    EXPECT_TRUE(ExtractAll(honest, folder, open));
    EXPECT_EQ(host.FileSize(folder + "big.txt"), 100000);
}

TEST(ArchiveExtraction, AnEscapingNameStaysInTheFolder)
{
    CHmTestHost host;
    const CHmString folder = host.RootPath() + "inner/";
    host.WriteFile("inner/keep", "");
    const CHmString archive =
        host.WriteFile("escape.vep", "[Room]\n\n[File]\nName=../escaped.txt\nDataSize=3\nabc\n\n"
                                     "[File]\nName=..\nDataSize=3\nxyz\n\n[File]\nName=last.txt\nDataSize=2\nok\n\n");
    SHmArchiveExtraction state;
    // The result is not checked, as this test is about where the bytes land. "../escaped.txt" is
    // reduced to "escaped.txt" inside the folder, and ".." leaves no name at all.
    ExtractAll(archive, folder, state);
    EXPECT_FALSE(host.FileExists(host.RootPath() + "escaped.txt"));
    EXPECT_EQ(CHmTestHost::ReadFile(folder + "escaped.txt"), "abc");
    // The refused entry's bytes were skipped: the next entry is read intact.
    EXPECT_EQ(CHmTestHost::ReadFile(folder + "last.txt"), "ok");
}

TEST(ArchiveWriter, DifferentFilesWithOneNameGetUniqueEntries)
{
    CHmTestHost host;
    // Pictures by their first bytes, in a folder the document carries.
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    // Same title, different folders and different content, so a mix-up of the two entries would
    // show when they are read back.
    const CHmString a = WriteOwnFile(host, "one/tex.png", png + "first");
    const CHmString b = WriteOwnFile(host, "two/tex.png", png + "second");
    const CHmString archive = host.DataPath("lib.vel");
    {
        CHmCompressIniWriter writer(archive, host.DataPath("main.vel"), nullptr, nullptr);
        ASSERT_TRUE(writer.IsOpened());
        CHmString pa = a, pb = b, again = a;
        // The first file keeps its title and the second gets "_2" before the extension. Asking
        // again for the first path must give the name it already has, not a "_3" with a second
        // copy.
        EXPECT_EQ(writer.MakeRelativePath(pa), "tex.png");
        EXPECT_EQ(writer.MakeRelativePath(pb), "tex_2.png");
        EXPECT_EQ(writer.MakeRelativePath(again), "tex.png");
        writer.StartSection("LibSetup");
        // Finalize adds the main text as an entry named after the second constructor argument,
        // which is why main.vel is found among the extracted files below. The block then ends the
        // writer before the archive is opened for reading.
        EXPECT_TRUE(writer.Finalize());
    }
    const CHmString folder = host.RootPath() + "x/";
    host.WriteFile("x/keep", "");
    SHmArchiveExtraction state;
    EXPECT_TRUE(ExtractAll(archive, folder, state));
    EXPECT_EQ(CHmTestHost::ReadFile(folder + "tex.png"), png + "first");
    EXPECT_EQ(CHmTestHost::ReadFile(folder + "tex_2.png"), png + "second");
    EXPECT_NE(CHmTestHost::ReadFile(folder + "main.vel").find("[LibSetup]"), std::string::npos);
}

TEST(ArchiveWriter, DeflatedSizeFieldIsTwelveCharactersAndStoredFormsFollowTheExtension)
{
    CHmTestHost host;
    std::string vertices;
    // Each line is 8 characters, so the loop stops at exactly 5000 after 625 lines. The
    // UncpSize=5000 searched for below depends on that.
    while (vertices.size() < 5000)
        vertices += "v 1 2 3\n";
    // The extension is in capitals on purpose: the model must be deflated whatever the case of its
    // name. The picture below is stored as it is.
    const CHmString model = WriteOwnFile(host, "m/CHAIR.OBJ", vertices);
    const CHmString picture = WriteOwnFile(host, "m/photo.jpg", "\xFF\xD8\xFFjpegbytes");
    const CHmString archive = host.DataPath("forms.vep");
    {
        CHmCompressIniWriter writer(archive, host.DataPath("forms-main.vep"), nullptr, nullptr);
        CHmString m = model, p = picture;
        writer.MakeRelativePath(m);
        writer.MakeRelativePath(p);
        ASSERT_TRUE(writer.Finalize());
    }
    const std::string bytes = CHmTestHost::ReadFile(archive);
    const size_t obj = bytes.find("Name=CHAIR.OBJ\nUncpSize=5000\nDataSize=");
    ASSERT_NE(obj, std::string::npos);
    // The searched text is 38 characters long (15 for the name line, 14 for UncpSize, 9 for
    // "DataSize="), so this takes the 12 characters of the field and the line end after it.
    const std::string field = bytes.substr(obj + 38, 13);
    // substr returns fewer characters near the end of the text, so the length is checked along
    // with the character at index 12.
    EXPECT_EQ(field.size(), 13u);
    EXPECT_EQ(field[12], '\n');
    EXPECT_GT(std::stoi(field), 0);
    // A stored entry has no UncpSize line. Its DataSize is the plain length, 3 marker bytes and 9
    // letters, and a blank line follows the data.
    EXPECT_NE(bytes.find("Name=photo.jpg\nDataSize=12\n\xFF\xD8\xFFjpegbytes\n\n"), std::string::npos);
}

TEST(ArchiveWriter, OnlyAFileOfTheDocumentsFoldersThatIsWhatItsNameSaysIsEmbedded)
{
    CHmTestHost host;
    const std::string secret = "a private line of the user's";
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF photo";
    const std::string stl = "solid chair\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                            "   vertex 0 1 0\n  endloop\n endfacet\nendsolid chair\n";
    const std::string ply = "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nend_header\n0\n";
    const std::string gltf = "{\"asset\": {\"version\": \"2.0\"}, \"scenes\": []}";
    struct Case
    {
        // own chooses the folder the file is written to, embedded is the expected outcome. Both
        // the place and the content must fit: a real photo outside is left out, and so is a text
        // called photo.png inside. Titles must stay unique in the table, or a "_2" name would look
        // like a refusal.
        const char* name;
        std::string content;
        bool own;
        bool embedded;
    };
    const Case cases[] = {
        {"home/.ssh/id_rsa", secret, false, false},
        {"Pictures/holiday.jpg", jpeg, false, false}, // a real photo of the user's
        {"notes/shopping.stl", "solid " + secret, false, false},
        {"own/key", secret, true, true}, // no kind by its name: where it lies decides
        {"own/oak.jpg", jpeg, true, true},
        {"own/chair.stl", stl, true, true},
        {"own/notes.stl", "solid " + secret + "\nendsolid\n", true, false},
        {"own/table.ply", ply, true, true},
        {"own/notes.ply", "ply\n" + secret + "\n", true, false},
        {"own/scene.gltf", gltf, true, true},
        {"own/notes.gltf", "glTF " + secret, true, false},
        {"own/scene.wrl", "#VRML V2.0 utf8\nShape {}\n", true, true},
        {"own/notes.wrl", "#VRML notes: " + secret, true, false},
        {"own/photo.png", secret, true, false},
    };
    const CHmString archive = host.DataPath("lib.vel");
    {
        CHmCompressIniWriter writer(archive, host.DataPath("main.vel"), nullptr, nullptr);
        for (const Case& c : cases)
        {
            CHmString path = c.own ? WriteOwnFile(host, c.name, c.content) : host.WriteFile(c.name, c.content);
            // Taken before the call, so the comparison does not depend on what the call does to
            // path. An embedded file is referred to by its bare title, a refused one is not.
            const CHmString title = path.ExtractFileTitle();
            EXPECT_EQ(writer.MakeRelativePath(path) == title, c.embedded) << c.name;
        }
        writer.StartSection("LibSetup");
        EXPECT_TRUE(writer.Finalize());
        // Counts the refused rows, 8 of the 14 as the table stands, so that a new row needs no
        // change here. The writer must report each of them as left out.
        size_t leftOut = 0;
        for (const Case& c : cases)
            leftOut += c.embedded ? 0 : 1;
        EXPECT_EQ(writer.FilesLeftOut().size(), leftOut);
    }
    // Looks at the archive's own bytes as well, since the returned names alone would not prove
    // that a refused file's entry is absent.
    const std::string bytes = CHmTestHost::ReadFile(archive);
    for (const Case& c : cases)
        EXPECT_EQ(bytes.find("Name=" + CHmString(c.name).ExtractFileTitle().str() + "\n") != std::string::npos,
                  c.embedded)
            << c.name;
    EXPECT_EQ(bytes.find("holiday"), std::string::npos);
}
