// The engine wrappers must give defined results whether the library is missing
// or leaves an output alone (the real engine writes nothing before a window or
// scene exists): callers read a viewpoint, a bounding box or a name from them
// and would otherwise get whatever their stack held.

#include "support/RecordingEngine.h"
#include "viewer3d/CastleEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

constexpr float kGarbage = 12345.0f;

struct SViewCoords
{
    float v[12];
    SViewCoords() { std::fill(std::begin(v), std::end(v), kGarbage); }
    void Query()
    {
        CGE_GetViewCoords(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                          &v[10], &v[11]);
    }
};

// The engine as it is before a window or scene exists: nothing scripted, so
// its queries write nothing; it lacks the counting queries and the GL
// information, and its version fills the whole buffer without a NUL.
class CastleEngineWrappers : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        HM_BindCGEEntryPointsForTests(nullptr);
        if (GetParam())
        {
            engine.emplace(std::initializer_list<const char*>{"CGE_GetViewpointsCount", "CGE_GetNavigationType",
                                                              "CGE_GetVariableInt", "CGE_GetOpenGLInformation"});
            engine->SetVersion(std::string(CGE_TEXT_BUFFER, 'v'));
        }
    }
    int Count(const char* prefix) const { return engine ? engine->Count(prefix) : 0; }

    std::optional<CHmRecordingEngine> engine;
};

TEST_P(CastleEngineWrappers, ViewCoordsAreZeroedWhenTheEngineWritesNothing)
{
    SViewCoords coords;
    coords.Query();
    for (float value : coords.v)
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Count("CGE_GetViewCoords"), GetParam() ? 1 : 0);
}

TEST_P(CastleEngineWrappers, BoundingBoxIsZeroedWhenTheEngineWritesNothing)
{
    float box[6];
    std::fill(std::begin(box), std::end(box), kGarbage);
    CGE_GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
    for (float value : box)
        EXPECT_EQ(value, 0.0f);
}

TEST_P(CastleEngineWrappers, NameAndInformationBuffersAreEmptyOrTerminated)
{
    char name[CGE_TEXT_BUFFER];
    std::memset(name, 'x', sizeof name);
    CGE_GetViewpointName(0, name, sizeof name);
    EXPECT_STREQ(name, "");

    // The silent engine fills the whole version buffer without a NUL.
    char version[16];
    std::memset(version, 'x', sizeof version);
    CGE_GetCastleEngineVersion(version, sizeof version);
    EXPECT_EQ(std::strlen(version), GetParam() ? sizeof version - 1 : 0u);

    char info[64];
    std::memset(info, 'x', sizeof info);
    CGE_GetOpenGLInformation(info, sizeof info);
    EXPECT_STREQ(info, "");
}

TEST_P(CastleEngineWrappers, QueriesTheLibraryLacksGiveZeroAndVariablesMinusOne)
{
    EXPECT_EQ(CGE_GetViewpointsCount(), 0);
    EXPECT_EQ(CGE_GetNavigationType(), 0);
    EXPECT_EQ(CGE_GetVariableInt(CGE_VAR_CAMERA_MOVING), -1);
}

TEST_P(CastleEngineWrappers, NullOutputsAndBuffersAreHarmless)
{
    float x = kGarbage;
    CGE_GetBoundingBox(&x, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, 0.0f);
    CGE_GetViewpointName(0, nullptr, 512);
    char one = 'x';
    CGE_GetViewpointName(0, &one, 0);
    EXPECT_EQ(one, 'x');
    CGE_SetNodeFieldValue_MFVec3f("HM_BACKGROUND", "groundColor", nullptr, 2);
    CGE_LoadSceneFromFile(nullptr);
    EXPECT_EQ(Count("CGE_GetBoundingBox"), 0);
    EXPECT_EQ(Count("CGE_GetViewpointName"), 0);
    EXPECT_EQ(Count("MFVec3f"), 0);
    EXPECT_EQ(Count("CGE_LoadSceneFromFile"), 0);
}

INSTANTIATE_TEST_SUITE_P(MissingAndSilentEngine, CastleEngineWrappers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Silent" : "Missing"; });

TEST(CastleEngineLoading, AMissingLibraryFileLeavesTheEngineUnloadedWithItsReason)
{
    HM_BindCGEEntryPointsForTests(nullptr);
    HM_SetCGELibraryFile(QStringLiteral("/nonexistent/folder/castleengine"));
    CGE_LoadLibrary();
    EXPECT_FALSE(HM_IsCGELibraryLoaded());
    EXPECT_FALSE(HM_GetCGELibraryError().isEmpty());
    EXPECT_FALSE(HM_HasCGEOperation("CGE_Render"));
    // Every operation is still safe to call.
    CGE_Initialize("/tmp");
    CGE_Open(CGE_OPEN_SAVE_MEMORY, 256, 256, 96);
    CGE_Render();
    CGE_Close(true);
    CGE_Finalize();
    HM_BindCGEEntryPointsForTests(nullptr);
    HM_SetCGELibraryFile(QString());
}

TEST(CastleEngineLoading, TheLoadedStateNeedsTheBasicOperations)
{
    {
        CHmRecordingEngine engine({"CGE_SaveSceneToFile"});
        EXPECT_TRUE(HM_IsCGELibraryLoaded());
        EXPECT_TRUE(HM_HasCGEOperation("CGE_KeyUp"));
        EXPECT_FALSE(HM_HasCGEOperation("CGE_SaveSceneToFile"));
        EXPECT_FALSE(HM_HasCGEOperation("CGE_NoSuchOperation"));
    }
    // A library without a renderer is not a usable engine.
    CHmRecordingEngine engine({"CGE_Render"});
    EXPECT_FALSE(HM_IsCGELibraryLoaded());
}

TEST(CastleEngineLoading, BooleansReachTheLibraryAsZeroOrOne)
{
    CHmRecordingEngine engine;
    CGE_MouseDown(3, 4, true, 0);
    CGE_MouseUp(3, 4, false, 0);
    CGE_MouseWheel(120.0f, true);
    CGE_Close(true);
    const std::vector<std::string> expected = {"CGE_MouseDown 3 4 1 0", "CGE_MouseUp 3 4 0 0 1",
                                               "CGE_MouseWheel 120 1", "CGE_Close 1"};
    EXPECT_EQ(engine.Calls(), expected);
}

} // namespace

namespace {

TEST(CastleEngineScenePath, AbsolutePathsBecomeEncodedFileUrlsAndOthersPassUnchanged)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/scene.x3d", "file:///tmp/scene.x3d"},
        {"/home/a b/my ?scene.x3d", "file:///home/a%20b/my%20%3Fscene.x3d"},
        {"/tmp/50%.x3d", "file:///tmp/50%25.x3d"},
        {"/tmp/caf\xc3\xa9.x3d", "file:///tmp/caf%C3%A9.x3d"},
        {"file:///tmp/scene.x3d", "file:///tmp/scene.x3d"},
        {"relative.x3d", "relative.x3d"},
    };
    for (const auto& [path, url] : cases)
        EXPECT_EQ(HM_CGESceneUrl(path), QByteArray(url)) << path;
    EXPECT_EQ(HM_CGESceneUrl(nullptr), QByteArray());
}

TEST(CastleEngineScenePath, TheEngineIsGivenTheUrlOfTheScene)
{
    CHmRecordingEngine engine;
    CGE_LoadSceneFromFile("/tmp/a b.x3d");
    CGE_LoadSceneFromFile("");
    EXPECT_EQ(engine.Calls(), std::vector<std::string>{"CGE_LoadSceneFromFile file:///tmp/a%20b.x3d"});
}

} // namespace
