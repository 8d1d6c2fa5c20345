// The engine library is loaded once per process, in the background after
// start-up, and every engine user waits for it: two requests must give one
// load, a synchronous request must not return before the load finished, and
// once finished nothing loads again. Measuring a model writes a wrapper scene
// whose URL escaping and clean-up these cases pin down.

#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineLoader.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSurfaceFormat>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A loading task that counts its runs and can be held until released.
struct SLoadProbe
{
    std::atomic<int> runs{0};
    std::promise<void> release;
    std::shared_future<void> released{release.get_future().share()};
    bool hold = false;
    std::function<void()> Task()
    {
        return [this] {
            ++runs;
            if (hold)
                released.wait();
        };
    }
};

bool WaitFinished(const CHmEngineLoadGuard& guard)
{
    for (int i = 0; i < 500 && !guard.IsFinished(); ++i)
        std::this_thread::sleep_for(2ms);
    return guard.IsFinished();
}

TEST(EngineLoadGuard, TwoAsynchronousRequestsGiveOneLoad)
{
    SLoadProbe probe;
    probe.hold = true;
    CHmEngineLoadGuard guard(probe.Task());
    guard.StartAsync();
    guard.Ensure(true);
    guard.StartAsync();
    EXPECT_TRUE(guard.IsStarted());
    probe.release.set_value();
    ASSERT_TRUE(WaitFinished(guard));
    EXPECT_EQ(probe.runs, 1);
}

TEST(EngineLoadGuard, ASynchronousRequestWaitsForTheBackgroundLoad)
{
    SLoadProbe probe;
    probe.hold = true;
    CHmEngineLoadGuard guard(probe.Task());
    guard.StartAsync();
    auto waiter = std::async(std::launch::async, [&guard] { guard.Ensure(false); });
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    EXPECT_FALSE(guard.IsFinished());
    probe.release.set_value();
    EXPECT_EQ(waiter.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(guard.IsFinished());
    EXPECT_EQ(probe.runs, 1);
}

TEST(EngineLoadGuard, ASynchronousRequestAfterTheLoadReturnsAtOnceWithoutLoading)
{
    SLoadProbe probe;
    CHmEngineLoadGuard guard(probe.Task());
    guard.Ensure(true);
    ASSERT_TRUE(WaitFinished(guard));
    guard.Ensure(false);
    guard.StartAsync();
    guard.Ensure(true);
    EXPECT_EQ(probe.runs, 1);
}

TEST(EngineLoadGuard, ASynchronousRequestFirstLoadsInTheCallingThread)
{
    std::thread::id loader;
    CHmEngineLoadGuard guard([&loader] { loader = std::this_thread::get_id(); });
    guard.Ensure(false);
    EXPECT_TRUE(guard.IsFinished());
    EXPECT_EQ(loader, std::this_thread::get_id());
    guard.StartAsync();
    EXPECT_TRUE(guard.IsFinished());
}

TEST(EngineLoadGuard, TheProcessLoadOfAMissingLibraryIsHarmless)
{
    HM_BindCGEEntryPointsForTests(nullptr);
    HM_SetCGELibraryFile(QStringLiteral("/nonexistent/folder/castleengine"));
    HM_LoadCGELibraryAsync();
    EnsureCGELibraryLoaded(false);
    EXPECT_TRUE(HM_GetCGELoadGuard().IsFinished());
    EXPECT_FALSE(HM_IsCGELibraryLoaded());
    EXPECT_EQ(CGE_GetViewpointsCount(), 0);
    HM_BindCGEEntryPointsForTests(nullptr);
    HM_SetCGELibraryFile(QString());
}

TEST(EngineSurfaceFormat, EveryEngineSurfaceHasDepthStencilAndDoubleBuffering)
{
    QSurfaceFormat format;
    HM_SetEngineSurfaceFormat(&format);
    EXPECT_EQ(format.renderableType(), QSurfaceFormat::OpenGL);
    EXPECT_EQ(format.redBufferSize(), 8);
    EXPECT_EQ(format.greenBufferSize(), 8);
    EXPECT_EQ(format.blueBufferSize(), 8);
    EXPECT_EQ(format.depthBufferSize(), 24);
    EXPECT_EQ(format.stencilBufferSize(), 8);
    EXPECT_EQ(format.swapBehavior(), QSurfaceFormat::DoubleBuffer);
    EXPECT_EQ(format.swapInterval(), 1);
}

TEST(ProtoWrapper, TheUrlPercentEncodesEverythingButUnreservedCharactersAndThePathsSlashes)
{
    struct
    {
        const char* path;
        const char* proto;
        const char* url;
    } cases[] = {
        {"/m/chair.wrl", "Chair", "file:///m/chair.wrl#Chair"},
        {"/m/my #1 chair?.x3d", "Chair", "file:///m/my%20%231%20chair%3F.x3d#Chair"},
        {"/m/50%.wrl", "", "file:///m/50%25.wrl"},
        {"/m/a.wrl", "A#B", "file:///m/a.wrl#A%23B"},
        {"/m/a.wrl", "x/y z", "file:///m/a.wrl#x%2Fy%20z"},
        {"/m/\xC3\xA9t\xC3\xA9\n.wrl", "", "file:///m/%C3%A9t%C3%A9%0A.wrl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HmProtoWrapperUrl(c.path, c.proto), CHmString(c.url)) << c.path;
}

TEST(ProtoWrapper, TheWrapperSceneInstantiatesThePrototypeWithItsAppearanceField)
{
    EXPECT_EQ(HmProtoWrapperText("/m/a b.wrl", "Chair", true),
              CHmString("#VRML V2.0 utf8\nEXTERNPROTO Model [field SFNode appearance] "
                        "\"file:///m/a%20b.wrl#Chair\"\nModel{}\n"));
    EXPECT_EQ(HmProtoWrapperText("/m/a.wrl", "Chair", false),
              CHmString("#VRML V2.0 utf8\nEXTERNPROTO Model [] \"file:///m/a.wrl#Chair\"\nModel{}\n"));
}

TEST(ProtoWrapper, AQuoteOrABackslashInThePathOrTheNameGivesNoWrapper)
{
    EXPECT_TRUE(HmProtoWrapperText("/m/say \"hi\".wrl", "P", false).IsEmpty());
    EXPECT_TRUE(HmProtoWrapperText("/m/a\\b.wrl", "P", false).IsEmpty());
    EXPECT_TRUE(HmProtoWrapperText("/m/a.wrl", "P\"] Model{} #", false).IsEmpty());
    EXPECT_TRUE(HmProtoWrapperText("/m/a.wrl", "P\\", false).IsEmpty());
}

TEST(ProtoWrapper, TheWrapperNameIsRandomInTheUsersDataFolder)
{
    CHmTestHost host;
    const CHmString pattern = HmProtoWrapperFileTemplate();
    EXPECT_TRUE(pattern.StartsWith(host.DataFolder()));
    EXPECT_TRUE(pattern.EndsWith("XXXXXX.wrl"));
}

// Each case runs in a host of its own: the wrapper's folder is the host's data
// folder, and the shared temporary folder must stay untouched.
class ProtoSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HM_SetEngineViewerCloser([this] {
            ++closes;
            // The viewer is closed once the wrapper is written.
            wrappersWhileMeasuring = QDir(DataFolder()).entryInfoList({"VelLom_ProtoTest*"}, QDir::Files);
        });
    }
    void TearDown() override { HM_SetEngineViewerCloser(nullptr); }
    QString DataFolder() const { return QString(host.DataFolder()); }
    QStringList Wrappers() const { return QDir(DataFolder()).entryList({"VelLom_ProtoTest*"}, QDir::AllEntries); }
    bool TempFolderEmpty() const
    {
        return QDir(QString(host.RootPath()) + "tmp").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    CHmTestHost host;
    int closes = 0;
    QFileInfoList wrappersWhileMeasuring;
    float box[6] = {7, 7, 7, 7, 7, 7};
    bool Measure(const char* path, const char* proto)
    {
        return HM_GetEngineProtoSize(path, proto, false, box[0], box[1], box[2], box[3], box[4],
                                     box[5]);
    }
    void ExpectUntouched()
    {
        for (float v : box)
            EXPECT_EQ(v, 7.0f);
    }
};

TEST_F(ProtoSize, AnEmptyPathFailsAndLeavesTheViewerOpen)
{
    EXPECT_FALSE(Measure("", "Chair"));
    EXPECT_EQ(closes, 0);
    ExpectUntouched();
}

TEST_F(ProtoSize, AWrapperThatCannotBeWrittenFailsAndLeavesTheViewerOpen)
{
    // A plain file in the data folder's place cannot take a file, not even
    // one of root's.
    const QString folder = QDir::cleanPath(DataFolder());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile plain(folder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(Measure("/m/chair.wrl", "Chair"));
    EXPECT_EQ(closes, 0);
    ExpectUntouched();
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(ProtoSize, AQuoteInAnotherProjectsPrototypeNameIsNotMeasured)
{
    EXPECT_FALSE(Measure("/m/chair.wrl", "Chair\" url"));
    EXPECT_EQ(closes, 0);
    ExpectUntouched();
    EXPECT_TRUE(Wrappers().isEmpty());
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(ProtoSize, TheWrapperIsPrivateToTheUserAndGoneWhateverTheOutcome)
{
    // Whether or not this platform makes the GL context, and with no engine
    // bound, the viewer was closed first, with the wrapper written.
    HM_BindCGEEntryPointsForTests(nullptr);
    Measure("/m/chair.wrl", "Chair");
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(wrappersWhileMeasuring.size(), 1);
    EXPECT_EQ(wrappersWhileMeasuring[0].permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(Wrappers().isEmpty());
    EXPECT_TRUE(TempFolderEmpty());
    // A model without an external prototype is loaded itself: no wrapper.
    Measure("/m/chair.obj", "Chair");
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(wrappersWhileMeasuring.isEmpty());
    EXPECT_TRUE(Wrappers().isEmpty());
    EXPECT_TRUE(TempFolderEmpty());
}

} // namespace
