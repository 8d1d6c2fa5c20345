// Runs of object sections in which plain objects, complex objects and tables
// follow each other: every object must end up at its own level, in file
// order, whatever came before it.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Top-level objects by their PosX, each followed by its sub-object count in
// brackets when it has any: "1 2[2] 5".
std::string Shape(const CHmFloor& floor)
{
    std::string out;
    for (const CHmPart& part : floor.m_Parts)
    {
        if (!out.empty())
            out += ' ';
        out += std::to_string(static_cast<int>(part.m_dPosX));
        if (!part.m_SubParts.empty())
            out += "[" + std::to_string(part.m_SubParts.size()) + "]";
    }
    return out;
}

} // namespace

TEST(FloorObjectRuns, MixedRunsKeepLevelsAndOrder)
{
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    HM_GetCore();
    const struct
    {
        const char* name;
        const char* text;
        const char* shape;
    } cases[] = {
        {"sub-part counts",
         "[Room]\nFileVersion=1110\n[Floor]\n"
         "[Part0]\nPosX=1\n"
         "[Part1]\nType=Table\nSubType=258\nPosX=2\nSubPartCount=2\n[Part1.1]\nPosX=3\n[Part1.2]\nPosX=4\n"
         "[Part2]\nPosX=5\nLayer=7\n"
         "[Part3]\nType=ComplexObject\nPosX=6\nSubPartCount=1\n[Part3.1]\nPosX=7\n"
         "[Part4]\nPosX=8\nLayer=-2\n"
         "[Part5]\nType=ComplexObject\nPosX=9\nSubPartCount=0\n"
         "[Part6]\nPosX=10\n[EndFloor]\n",
         "1 2[2] 5 6[1] 8 9 10"},
        {"group ids",
         "[Room]\nFileVersion=850\n[Floor]\n"
         "[Part0]\nPosX=1\n"
         "[Part1]\nType=ComplexObject\nPosX=2\nGroupID=5\n[Part2]\nPosX=3\nGroupID=5\n"
         "[Part3]\nPosX=4\nLayer=7\n"
         "[Part4]\nType=ComplexObject\nPosX=5\nGroupID=6\n[Part5]\nPosX=6\nGroupID=6\n[Part6]\nPosX=7\nGroupID=6\n"
         "[EndFloor]\n",
         "1 2[1] 4 5[2]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CHmString path = host.WriteFile("runs.vep", c.text);
        CHmProject p;
        ASSERT_TRUE(p.LoadFromFile(path, nullptr, nullptr, false, 0)) << p.GetLastError().c_str();
        const CHmFloor& f = *p.m_Floors[0];
        EXPECT_EQ(Shape(f), c.shape);
        EXPECT_EQ(f.m_nPartCount, static_cast<int>(f.m_Parts.size()));
        for (const CHmPart& part : f.m_Parts)
        {
            // The floor has one layer: layers out of range fall back to it.
            EXPECT_EQ(part.m_nLayer, 0) << part.m_dPosX;
            EXPECT_TRUE(part.m_bUsed);
        }
    }
}
