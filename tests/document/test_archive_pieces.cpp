// A large project's archive is made in pieces on several threads: the floors'
// text by some, its deflation by others. Whatever a piece holds, the archive
// must come out as the floors written one after another would make it: the
// same embedded files in the same order under the same names, the same main
// text, exact number text where the save asked for it, and a deflated stream
// that plain zlib inflates.

#include "app/AppCore.h"
#include "document/FloorTextJobs.h"
#include "document/VEProject.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <string>
#include <zlib.h>

namespace {

// An archive cut into what lies before its main text's entry and that text,
// inflated with zlib alone.
struct SArchive
{
    std::string entries;
    std::string mainText;
    bool ok = false;
};

SArchive Split(const std::string& bytes)
{
    SArchive a;
    const size_t entry = bytes.rfind("\n[File]\nName=project");
    if (entry == std::string::npos)
        return a;
    a.entries = bytes.substr(0, entry);
    const size_t uncp = bytes.find("UncpSize=", entry);
    const size_t data = bytes.find("DataSize=", entry);
    const size_t start = bytes.find('\n', data);
    if (uncp == std::string::npos || data == std::string::npos || start == std::string::npos)
        return a;
    const unsigned long size = std::stoul(bytes.substr(uncp + 9));
    const unsigned long stored = std::stoul(bytes.substr(data + 9));
    a.mainText.resize(size);
    uLongf got = size;
    a.ok = start + 1 + stored + 2 == bytes.size() &&
           uncompress(reinterpret_cast<Bytef*>(&a.mainText[0]), &got,
                      reinterpret_cast<const Bytef*>(bytes.data() + start + 1), stored) == Z_OK &&
           got == size;
    return a;
}

class ArchivePieces : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    CHmProject project;

    void SetUp() override
    {
        HM_GetCore();
        project.m_bReportErrors = false;
        while (project.GetFloorCount() < 4)
            project.m_Floors.push_back(new CHmFloor());
        for (int f = 0; f < 4; ++f)
        {
            CHmFloor* floor = project.m_Floors[(size_t)f];
            for (int w = 0; w < 50; ++w)
            {
                CHmWall wall;
                wall.Set(w * 10.0, 0, w * 10.0 + 1.0 / 3.0, 300, CHmWall::ALIGN_CENTER, 10, 250, 250, true, false);
                floor->m_Walls.m_Walls.push_back(wall);
            }
            for (int o = 0; o < 900; ++o)
            {
                CHmPart* part = floor->GetNewObject(nullptr, true);
                part->m_bUsed = o % 13 != 5; // free slots inside the pieces too
                part->m_dPosX = o * 0.7;
                part->m_dPosY = o / 3.0;
                part->m_sCaption = CHmString("Object ") + CHmString(o);
            }
        }
    }

    // A file to embed, in a folder of its own so that titles can repeat.
    // A file of a library folder the user chose, which a document carries.
    CHmString MakeFile(const char* folder, const char* name, const std::string& content)
    {
        const CHmString library = host.DataPath("my library/");
        auto& added = HM_GetOptions()->listLibAdd;
        if (std::find(added.begin(), added.end(), library) == added.end())
            added.push_back(library);
        g_pAppHelper->CreateFolder(library);
        const CHmString dir = library + folder;
        g_pAppHelper->CreateFolder(dir);
        const CHmString path = dir + "/" + name;
        std::ofstream(path.c_str(), std::ios::binary) << content;
        return path;
    }

    std::string SaveArchive(bool pieces, const char* name)
    {
        HmSetFloorTextPieces(pieces);
        const CHmString path = host.DataPath(name);
        const bool saved = project.SaveToFile(path, true, nullptr);
        HmSetFloorTextPieces(true);
        EXPECT_TRUE(saved) << project.GetLastError().c_str();
        return CHmTestHost::ReadFile(path);
    }
};

TEST_F(ArchivePieces, FilesReferencedFromPiecesOfSeveralFloorsAreEmbeddedAsInOnePass)
{
    // Textures of one title from two folders (the second gets a name of its
    // own, so the order of embedding shows), on objects of several pieces and
    // floors, a floor's own appearance, and files used twice.
    // Pictures and sounds as their names say: a document carries no other.
    const CHmString a = MakeFile("one", "wood.gif", "GIF89a first wood");
    const CHmString b = MakeFile("two", "wood.gif", "GIF89a second wood");
    const CHmString clip = MakeFile("one", "bell.wav", std::string("RIFF\0\0\0\0WAVEding", 16));
    project.m_Floors[3]->m_Parts[700].m_AppearFill.m_Material1.m_sTexture = a;
    project.m_Floors[1]->m_Parts[10].m_AppearFill.m_Material1.m_sTexture = b;
    project.m_Floors[1]->m_Parts[600].m_sSoundClip = clip;
    project.m_Floors[2]->m_FloorAppear.m_Material1.m_sTexture = a;
    project.m_Floors[0]->m_Parts[899].m_AppearFill.m_Material2.m_sTexture = clip;

    const SArchive straight = Split(SaveArchive(false, "straight.vep"));
    const SArchive pieces = Split(SaveArchive(true, "pieces.vep"));
    ASSERT_TRUE(straight.ok);
    ASSERT_TRUE(pieces.ok);
    EXPECT_EQ(pieces.entries, straight.entries);
    EXPECT_EQ(pieces.mainText, straight.mainText);
    // Each file once, in the order the floors name them.
    size_t count = 0;
    for (size_t at = pieces.entries.find("[File]"); at != std::string::npos; at = pieces.entries.find("[File]", at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
    EXPECT_LT(pieces.entries.find("Name=bell.wav"), pieces.entries.find("Name=wood.gif"));
}

TEST_F(ArchivePieces, MainTextIsThePlainTextWithDefaultAndExactNumbers)
{
    for (const bool exact : {false, true})
    {
        SCOPED_TRACE(exact ? "exact" : "default");
        std::unique_ptr<CHmExactNumberTextScope> scope;
        if (exact)
            scope = std::make_unique<CHmExactNumberTextScope>();
        ASSERT_TRUE(project.SaveToFile(host.DataPath("plain.vep"), false, nullptr));
        const std::string plain = CHmTestHost::ReadFile(host.DataPath("plain.vep"));
        const SArchive archive = Split(SaveArchive(true, "archive.vep"));
        ASSERT_TRUE(archive.ok);
        EXPECT_EQ(archive.mainText, plain);
        EXPECT_EQ(plain.find(".3333333333") != std::string::npos, exact);
    }
}

} // namespace
