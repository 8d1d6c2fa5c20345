// The floors of a plain file are loaded on several threads; what they load
// must be what one pass over the file loads. A table of texts is loaded both
// ways and the outcomes compared: the result, the error, the missing files
// and the bytes of a save. The texts are cut from a saved project of three
// floors whose objects name two different outside files of the same name
// (the copies' names in the storage folder depend on the order they are
// added), a missing one, and a caption that reads like a section header;
// then cut short, changed to CR LF, given a byte-order mark, a floor without
// its end, a project section inside a floor, bare objects beyond the file's
// budget spread over two floors (each floor alone within it), one floor.

#include "app/AppCore.h"
#include "document/FloorLoadJobs.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "support/TestHost.h"
#include "support/TextDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

class ParallelLoad : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;

    void SetUp() override { HM_GetCore(); }
    void TearDown() override { HmSetParallelFloorLoad(true); }

    std::string SavedProject(int floors)
    {
        // Pictures of a library folder the user chose, which a project carries.
        HM_GetOptions()->listLibAdd.push_back(host.RootPath() + "outside/");
        const CHmString oakA = host.WriteFile("outside/a/oak.jpg", std::string("\xFF\xD8\xFF\xE0 a", 6));
        const CHmString oakB = host.WriteFile("outside/b/oak.jpg", std::string("\xFF\xD8\xFF\xE0 bb", 7));
        CHmProject p;
        p.m_bReportErrors = false;
        while ((int)p.GetFloorCount() < floors)
            p.m_Floors.push_back(new CHmFloor());
        for (int f = 0; f < floors; ++f)
            for (int o = 0; o < 40; ++o)
            {
                CHmPart* part = p.m_Floors[(size_t)f]->GetNewObject(nullptr, true);
                part->m_bUsed = true;
                part->m_nType = HM_PT_RECTANGLE;
                part->m_dPosX = o * 3.5 + f;
                part->m_sCaption = o == 3 ? CHmString("[Floor]") : CHmString("Box");
                if (o % 7 == 1)
                    part->m_AppearFill.m_Material1.m_sTexture = (o + f) % 2 ? oakA : oakB;
                if (o == 9)
                    part->m_AppearFill.m_Material1.m_sTexture = "/nowhere/gone.jpg";
            }
        const CHmString saved = host.DataPath("base.vep");
        EXPECT_TRUE(p.SaveToFile(saved, false, nullptr)) << p.GetLastError().c_str();
        return CHmTestHost::ReadFile(saved);
    }

    struct SOutcome
    {
        bool loaded = false;
        std::string error;
        std::string missing;
        std::string saved;
    };

    SOutcome Load(const CHmString& path, bool parallel, const char* savedName)
    {
        HmSetParallelFloorLoad(parallel);
        SOutcome outcome;
        CHmProject project;
        project.m_bReportErrors = false;
        CHmMissingFileList missing;
        outcome.loaded = project.LoadFromFile(path, &missing, nullptr, false, 0);
        outcome.error = project.GetLastError().str();
        for (const CHmMissingFileInfo& info : missing)
            outcome.missing += info.m_sMissingPath.str() + "\n";
        if (outcome.loaded)
        {
            // Each load makes its storage folder anew and gives a second
            // copy of the same name a random suffix: the copies are told
            // apart by the order in which they first appear.
            std::map<std::string, int> copies;
            for (CHmFloor* floor : project.m_Floors)
                for (CHmPart& part : floor->m_Parts)
                {
                    CHmString& texture = part.m_AppearFill.m_Material1.m_sTexture;
                    if (!texture.StartsWith(project.m_sStoragePath))
                        continue;
                    const auto known = copies.emplace(texture.str(), (int)copies.size()).first;
                    texture = CHmString("/store/copy") + CHmString(known->second) + ".jpg";
                }
            const CHmString out = host.DataPath(savedName);
            EXPECT_TRUE(project.SaveToFile(out, false, nullptr)) << project.GetLastError().c_str();
            outcome.saved = CHmTestHost::ReadFile(out);
        }
        project.RemoveTempFiles();
        return outcome;
    }
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string BareObjects(int count)
{
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += "[Part]\n";
    return objects;
}

TEST_F(ParallelLoad, EveryTextLoadsAsOnePassLoadsIt)
{
    const std::string three = SavedProject(3);
    // Headers at line starts: a caption reads "[Floor]" too.
    const size_t second = three.find("\n[Floor]\n", three.find("\n[EndFloor]")) + 1;
    const size_t third = three.find("\n[Floor]\n", second) + 1;
    ASSERT_NE(third, std::string::npos);
    const size_t secondEnd = three.find("\n[EndFloor]", second) + 1;
    const size_t thirdEnd = three.find("\n[EndFloor]", third) + 1;
    struct SCase
    {
        const char* name;
        std::function<std::string()> text;
        bool splits;
        bool loads;
    };
    const SCase cases[] = {
        {"three floors", [&] { return three; }, true, true},
        {"CR LF", [&] { return ReplaceAll(three, "\n", "\r\n"); }, true, true},
        {"lone CR", [&] { return ReplaceAll(three, "\n", "\r"); }, true, true},
        {"byte-order mark", [&] { return "\xEF\xBB\xBF" + three; }, true, true},
        {"cut short", [&] { return three.substr(0, three.size() * 3 / 5); }, false, false},
        {"third floor without its end",
         [&] { return three.substr(0, thirdEnd) + "[Tail]\n" + three.substr(thirdEnd + 11); }, false, false},
        {"a project section inside a floor",
         [&] { return three.substr(0, third + 8) + "[Viewpoints]\n" + three.substr(third + 8); }, false, true},
        {"objects beyond the budget in two floors",
         [&] {
             return three.substr(0, secondEnd) + BareObjects(3000) + three.substr(secondEnd, thirdEnd - secondEnd) +
                    BareObjects(3000) + three.substr(thirdEnd);
         },
         true, false},
        {"one floor", [&] { return SavedProject(1); }, false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = c.text();
        SHmFloorTextSplit split;
        EXPECT_EQ(HmSplitFloorTexts(text, split), c.splits);
        const CHmString path = host.WriteFile("case.vep", text);
        const SOutcome serial = Load(path, false, "serial.vep");
        const SOutcome parallel = Load(path, true, "parallel.vep");
        EXPECT_EQ(serial.loaded, c.loads) << serial.error;
        EXPECT_EQ(parallel.loaded, serial.loaded);
        EXPECT_EQ(parallel.error, serial.error);
        EXPECT_EQ(parallel.missing, serial.missing);
        HmExpectSameText(serial.saved, parallel.saved);
        if (c.loads)
            EXPECT_NE(serial.saved.find("/store/copy1.jpg"), std::string::npos);
    }
}

} // namespace

// Floors of a code-page file are read on worker threads, each converting its
// lines with a converter of its own; each thread closes its converter when
// it ends (the sanitizers' leak check of this test catches one left open).
// The floors are those of the project loader's fuzzer's seed file, repeated
// so that every worker has floors to read.
TEST_F(ParallelLoad, ACodePageFileOfManyFloorsReadsItsTextsOnEveryThread)
{
    const std::string seed = CHmTestHost::ReadFile(CHmString(VELLOMAR_TEST_DATA) +
                                                   "/../../fuzz/corpus/projectload/project-cp1250-three-floors.vep");
    const size_t first = seed.find("[Floor]");
    const size_t end = seed.find("[EndFloor]", first);
    ASSERT_NE(end, std::string::npos);
    const std::string floor = seed.substr(first, end + 10 - first) + "\n\n";
    std::string text = seed.substr(0, first);
    const int floors = 48;
    for (int f = 0; f < floors; ++f)
        text += floor;
    const CHmString path = host.WriteFile("many-floors-cp1250.vep", text);

    HmSetParallelFloorLoad(true);
    CHmProject project;
    project.m_bReportErrors = false;
    ASSERT_TRUE(project.LoadFromFile(path, nullptr, nullptr, false, 0)) << project.GetLastError().c_str();
    ASSERT_EQ(project.GetFloorCount(), static_cast<size_t>(floors));
    for (CHmFloor* f : project.m_Floors)
    {
        int doors = 0;
        for (const CHmPart& part : f->m_Parts)
            doors += part.m_bUsed && part.m_sCaption == CHmString("Dveře do kuchyně");
        EXPECT_EQ(doors, 1);
    }
    project.RemoveTempFiles();
}
