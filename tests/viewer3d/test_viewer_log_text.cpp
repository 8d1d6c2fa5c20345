// The engine reports a flood of triangulation notes; the log keeps what the
// user can act on. These cases hold the two drop rules at their edges (word
// position and letter case), the version line from a raw buffer and the title.

#include <gtest/gtest.h>

#include <cstring>

#include "viewer3d/Viewer3dLog.h"

TEST(Viewer3dLogText, TriangulatorNotesAreDroppedOnlyWhenTheyLeadTheMessage)
{
    struct Case
    {
        const char* text;
        bool kept;
    } cases[] = {
        {"Triangulator: polygon is not convex", false},
        {"TRIANGULATOR: x", false},
        {"triangulator:x", false},
        {"Scene: Triangulator: something", true},
        {"Triangulator without colon", true},
        {":Triangulator", true},
        {"Remopoint missing in HM_X", false},
        {"remopoint in lower case", true},
        {"Texture not found: wood.jpg", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HM_IsEngineWarningKept(QString::fromUtf8(c.text)), c.kept) << c.text;
}

TEST(Viewer3dLogText, TheTitleShowsTheRateWithOneDecimalOnlyWhileAsked)
{
    EXPECT_EQ(HM_3dViewerTitle(false, 33.33), QStringLiteral("3D Viewer - Vellomar"));
    EXPECT_EQ(HM_3dViewerTitle(true, 33.36), QStringLiteral("3D Viewer - Vellomar @ 33.4 fps"));
}

TEST(Viewer3dLogText, TheVersionLineStopsAtTheFirstNulAndAtTheBufferEnd)
{
    char buffer[512] = {};
    EXPECT_TRUE(HM_EngineVersionLine(buffer, sizeof buffer).isEmpty());
    std::strcpy(buffer, "7.0-alpha.2");
    EXPECT_EQ(HM_EngineVersionLine(buffer, sizeof buffer), QStringLiteral("Castle Engine version: 7.0-alpha.2"));
    // A buffer the engine filled to the end without a NUL is not read past.
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(HM_EngineVersionLine(full, 4), QStringLiteral("Castle Engine version: abcd"));
}
