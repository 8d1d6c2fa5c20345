// The bytes a project saves to must not change when the writing gets faster:
// the fixture projects and a large generated one (whole and fractional
// numbers, long and short decimals, negative values, curved walls, objects of
// several kinds) are saved in both forms and compared with the sizes and
// hashes recorded from the writer as it was before. To record them anew, run
// with VELLOMAR_RECORD_SAVED_BYTES set to the table's path; only do that when
// a change of the file text is meant.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Values of many shapes, the same on every run.
class CSteps
{
public:
    double Next()
    {
        m_State = m_State * 6364136223846793005ULL + 1442695040888963407ULL;
        const uint64_t r = m_State >> 33;
        switch (r % 6)
        {
        case 0: return static_cast<double>(r % 2000);                    // whole
        case 1: return static_cast<double>(r % 200000) / 100.0;          // two decimals
        case 2: return -static_cast<double>(r % 100000) / 8.0;           // negative, exact binary
        case 3: return static_cast<double>(r % 1000000007) / 7.0;        // long decimals
        case 4: return static_cast<double>(r % 1000) * 0.1;              // sums of 0.1
        default: return static_cast<double>(r % 100) / 3.0 - 16.0;       // six-decimal form
        }
    }

private:
    uint64_t m_State = 26;
};

void FillLarge(CHmProject& p)
{
    CSteps v;
    while (p.GetFloorCount() < 5)
        p.m_Floors.push_back(new CHmFloor());
    for (int f = 0; f < 5; ++f)
    {
        CHmFloor* floor = p.m_Floors[static_cast<size_t>(f)];
        floor->m_Walls.m_Walls.clear();
        for (int w = 0; w < 400; ++w)
        {
            CHmWall wall;
            wall.Set(v.Next(), v.Next(), v.Next(), v.Next(), w % 4, 5 + w % 20, 250, 240 + v.Next() / 100, w % 17 != 0,
                     w % 10 == 0);
            floor->m_Walls.m_Walls.push_back(wall);
        }
        for (int o = 0; o < 2000; ++o)
        {
            CHmPart* part = floor->GetNewObject(nullptr, true);
            part->m_bUsed = true;
            part->m_nType = static_cast<int16_t>(o % 7);
            part->m_dPosX = v.Next();
            part->m_dPosY = v.Next();
            part->m_dPosZ = o % 3 == 0 ? v.Next() : 0.0;
            part->m_dWidth = 20 + o % 180;
            part->m_dRotation = v.Next();
            part->m_nPrice = o * 13;
            part->m_sCaption = CHmString("Object ") + CHmString(o);
        }
        floor->m_Walls.RebuildWalls();
    }
    for (int i = 0; i < 50; ++i)
        p.m_Terrain.m_Points.emplace_back(v.Next(), v.Next(), v.Next());
    p.m_sComments = "generated\nfor the byte comparison";
}

std::string Fingerprint(const std::string& bytes)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                     QCryptographicHash::Sha256);
    return std::to_string(bytes.size()) + " " + hash.toHex().toStdString();
}

std::map<std::string, std::string> ReadTable(const std::string& path)
{
    std::map<std::string, std::string> table;
    std::ifstream in(path);
    std::string name, size, hash;
    while (in >> name >> size >> hash)
        table[name] = size + " " + hash;
    return table;
}

class SavedBytes : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;

    void SetUp() override { HM_GetCore(); }

    std::string Save(CHmProject& p, const char* name, bool archive)
    {
        p.m_bReportErrors = false;
        const CHmString path = host.DataPath(name);
        EXPECT_TRUE(p.SaveToFile(path, archive, nullptr)) << p.GetLastError().c_str();
        return CHmTestHost::ReadFile(path);
    }
};

} // namespace

TEST_F(SavedBytes, FixturesAndALargeProjectSaveToTheRecordedBytes)
{
    std::map<std::string, std::string> got;
    for (const char* fixture : {"project-cp1250-comments.vep", "project-old-room-keys.vep",
                                "project-v499-room-colours.vep", "project-huge-part-count.vep"})
    {
        CHmProject p;
        p.m_bReportErrors = false;
        ASSERT_TRUE(p.LoadFromFile(CHmString(VELLOMAR_TEST_DATA) + "/" + fixture, nullptr, nullptr, false, 0))
            << fixture;
        got[std::string(fixture) + ":plain"] = Fingerprint(Save(p, "fixture.vep", false));
        got[std::string(fixture) + ":archive"] = Fingerprint(Save(p, "fixture-archive.vep", true));
    }
    CHmProject large;
    FillLarge(large);
    got["generated:plain"] = Fingerprint(Save(large, "large.vep", false));
    got["generated:archive"] = Fingerprint(Save(large, "large-archive.vep", true));

    const std::string tablePath = std::string(VELLOMAR_TEST_DATA) + "/saved-bytes.txt";
    if (const char* record = std::getenv("VELLOMAR_RECORD_SAVED_BYTES"))
    {
        std::ofstream out(record);
        for (const auto& [name, print] : got)
            out << name << " " << print << "\n";
        GTEST_SKIP() << "recorded into " << record;
    }
    const std::map<std::string, std::string> want = ReadTable(tablePath);
    ASSERT_EQ(want.size(), got.size()) << "table " << tablePath;
    for (const auto& [name, print] : got)
        EXPECT_EQ(print, want.at(name)) << name;
}

// The archive's main text is deflated as it is written, in blocks; a line
// longer than a block bypasses them. Either way the text in the archive is
// byte for byte what the plain file holds.
TEST_F(SavedBytes, ArchiveHoldsThePlainTextAlsoWithALineLongerThanABlock)
{
    CHmProject p;
    FillLarge(p);
    p.m_Floors[0]->m_Parts[3].m_sComment = CHmString(std::string(300000, 'c'));
    const std::string plain = Save(p, "long.vep", false);
    Save(p, "long-archive.vep", true);
    CHmProject back;
    back.m_bReportErrors = false;
    ASSERT_TRUE(back.LoadFromFile(host.DataPath("long-archive.vep"), nullptr, nullptr, false, 0));
    EXPECT_EQ(back.m_Floors[0]->m_Parts[3].m_sComment.Length(), 300000);
    EXPECT_EQ(CHmTestHost::ReadFile(back.m_sStoragePath + "project.vep"), plain);
    back.RemoveTempFiles();
}
