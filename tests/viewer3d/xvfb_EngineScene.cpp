// The real engine library, built from the packaged engine sources, drawing the
// scene the core writes for the sample project into the host window. These
// cases show that what the program relies on really happens in the engine: the
// scene loads with its viewpoints, the picture shows the walls, a node switch
// by DEF name reaches the drawing, input moves the camera, a model is measured,
// and a saved scene loads again. Pictures go to VELLOMAR_ARTEFACTS.

#include "app/AppTestSupport.h"
#include "support/WaitFor.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSurfaceFormat>
#include <QPainter>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

// Without the Free Pascal compiler the build has no engine library to test.
#ifndef VELLOMAR_ENGINE_LIBRARY
#define VELLOMAR_ENGINE_LIBRARY ""
#endif

namespace {

using SCamera = std::array<float, 12>;

SCamera Camera()
{
    SCamera c;
    CGE_GetViewCoords(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                      &c[10], &c[11]);
    return c;
}

float Distance(const SCamera& a, const SCamera& b)
{
    float d = 0;
    for (size_t i = 0; i < 6; ++i) // position and direction
        d += std::fabs(a[i] - b[i]);
    return d;
}

// The walls of the sample project are red (0.75 0.13 0.13); lit, they stay
// clearly red whatever the light's angle.
bool IsWallRed(QRgb c)
{
    return qRed(c) > 110 && qGreen(c) < 90 && qBlue(c) < 90 && qRed(c) > 2 * qGreen(c);
}

double RedShare(const QImage& image, const QRect& area)
{
    int red = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++all)
            red += IsWallRed(image.pixel(x, y)) ? 1 : 0;
    return all ? static_cast<double>(red) / all : 0.0;
}

// An area around a point given as fractions of the picture.
QRect Patch(const QImage& image, double fx, double fy)
{
    const int x = static_cast<int>(fx * image.width());
    const int y = static_cast<int>(fy * image.height());
    return QRect(x - 6, y - 6, 13, 13);
}

void KeepArtefact(const QImage& image, const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    image.save(QString(VELLOMAR_ARTEFACTS) + "/" + name);
}

struct SQuietViewer : IHmEngineHostViewer
{
    bool IsLayoutDisabled() const override { return false; }
    void Castle3DAfterInitialized() override {}
    void Castle3DAfterSceneLoaded() override { ++scenesLoaded; }
    // Called at every painted frame.
    void Castle3DMarkViewerAsLoadedOK() override { ++paints; }
    void ShowWaiterImage(bool) override {}
    bool OnKeyPress(int) override { return false; }
    void UpdateNavigationButtons(bool) override {}
    void AddNewWarning(const QString& text) override { warnings.push_back(text); }
    int scenesLoaded = 0;
    int paints = 0;
    std::vector<QString> warnings;
};

class EngineOnScreen : public AppCoreTest
{
protected:
    static void SetUpTestSuite()
    {
        // The test host's home has no cache folder for the software GL.
        qputenv("MESA_SHADER_CACHE_DISABLE", "true");
        HM_SetCGELibraryFile(VELLOMAR_ENGINE_LIBRARY);
        // As in the program: loaded on the background thread, called from
        // this one.
        HM_LoadCGELibraryAsync();
        EnsureCGELibraryLoaded(false);
    }

    void SetUp() override
    {
        if (std::string(VELLOMAR_ENGINE_LIBRARY).empty())
            GTEST_SKIP() << "the build made no engine library (fp-compiler, castle-game-engine-src)";
    }

    void TearDown() override { m_pHost.reset(); }

    // The sample project's scene as the 3D viewer gets it.
    CHmString WriteSampleScene()
    {
        m_pCore->m_sDataFolder = CHmString(VELLOMAR_TEST_DATA) + "/../../resources/";
        EXPECT_TRUE(m_pCore->OpenMainProject(CHmString(VELLOMAR_TEST_DATA) + "/project-two-rooms.vep", true));
        CHmString path;
        EXPECT_TRUE(m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_BUILTIN, false, 16, true, nullptr,
                                                 HM_X3D_URL_FILES, CHmString()));
        return path;
    }

    // A shown host with the scene loaded and a first frame drawn.
    void Show(const CHmString& scene)
    {
        QSurfaceFormat format;
        HM_SetEngineSurfaceFormat(&format);
        m_pHost = std::make_unique<GLWidget>(format, &m_Viewer);
        m_pHost->resize(640, 480);
        m_pHost->OpenScene(scene);
        m_pHost->show();
        ASSERT_TRUE(HmWaitFor([this] { return m_pHost->IsAfterInit() && m_pHost->GetFrameCount() > 0; }, 20000));
        ASSERT_EQ(m_Viewer.scenesLoaded, 1);
    }

    // The front viewpoint, looking down into both rooms, without gravity.
    QImage FrontPicture()
    {
        CGE_SetNavigationType(CGE_NAV_EXAMINE);
        CGE_MoveToViewpoint(1, false);
        HmWait(300);
        return m_pHost->grabFramebuffer();
    }

    void Settle(int milliseconds = 200) { HmWait(milliseconds); }

    static void ExpectMeasured(const CHmString& model, const CHmString& proto, bool hasAppearance,
                               const std::array<float, 6>& expected)
    {
        float b[6] = {};
        ASSERT_TRUE(HM_GetEngineProtoSize(model, proto, hasAppearance, b[0], b[1], b[2], b[3], b[4], b[5]));
        for (size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(b[i], expected[i], 1e-4) << i;
    }

    SQuietViewer m_Viewer;
    std::unique_ptr<GLWidget> m_pHost;
};

TEST_F(EngineOnScreen, TheBuiltLibraryHasEveryOperationAndItsVersion)
{
    ASSERT_TRUE(HM_IsCGELibraryLoaded()) << HM_GetCGELibraryError().toStdString();
    for (const char* name :
         {"CGE_Initialize", "CGE_Open", "CGE_SetLibraryCallbackProc", "CGE_Close", "CGE_Finalize",
          "CGE_LoadSceneFromFile", "CGE_SaveSceneToFile", "CGE_GetBoundingBox", "CGE_Resize",
          "CGE_Update", "CGE_Render", "CGE_MouseDown", "CGE_MouseUp", "CGE_Motion", "CGE_MouseWheel",
          "CGE_KeyDown", "CGE_KeyUp", "CGE_GetViewpointsCount", "CGE_GetViewpointName",
          "CGE_MoveToViewpoint", "CGE_AddViewpointFromCurrentView", "CGE_GetViewCoords",
          "CGE_MoveViewToCoords", "CGE_GetNavigationType", "CGE_SetNavigationType",
          "CGE_SetNavigationInputShortcut", "CGE_SetVariableInt", "CGE_GetVariableInt",
          "CGE_SetTouchInterface", "CGE_SetAutoTouchInterface", "CGE_SetWalkNavigationMouseDragMode",
          "CGE_SetNodeFieldValue_SFInt32", "CGE_SetNodeFieldValue_SFBool",
          "CGE_SetNodeFieldValue_SFVec3f", "CGE_SetNodeFieldValue_MFVec3f", "CGE_IncreaseSceneTime",
          "CGE_GetCastleEngineVersion", "CGE_GetOpenGLInformation"})
        EXPECT_TRUE(HM_HasCGEOperation(name)) << name;
    char version[CGE_TEXT_BUFFER];
    CGE_GetCastleEngineVersion(version, sizeof version);
    EXPECT_EQ(std::string(version).substr(0, 2), "7.");
}

TEST_F(EngineOnScreen, WithoutAnOpenInstanceTheEnginesQueriesGiveZeros)
{
    // The engine writes nothing before a window exists; the wrappers' zeroes
    // are what the caller sees.
    for (float v : Camera())
        EXPECT_EQ(v, 0.0f);
    float box[6] = {9, 9, 9, 9, 9, 9};
    CGE_GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
    for (float v : box)
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(CGE_GetViewpointsCount(), 0);
    char name[CGE_TEXT_BUFFER];
    CGE_GetViewpointName(0, name, sizeof name);
    EXPECT_STREQ(name, "");
}

TEST_F(EngineOnScreen, TheSampleSceneLoadsWithTheScenesViewpointsInOrder)
{
    const CHmString scene = WriteSampleScene();
    Show(scene);
    const QString text = QString::fromStdString(CHmTestHost::ReadFile(scene));
    QStringList descriptions;
    const QRegularExpression viewpoint("<Viewpoint [^>]*description=\"([^\"]*)\"");
    for (auto it = viewpoint.globalMatch(text); it.hasNext();)
        descriptions << it.next().captured(1);
    ASSERT_GE(descriptions.size(), 2);
    ASSERT_EQ(CGE_GetViewpointsCount(), descriptions.size());
    for (int i = 0; i < descriptions.size(); ++i)
    {
        char name[CGE_TEXT_BUFFER];
        CGE_GetViewpointName(i, name, sizeof name);
        EXPECT_EQ(QString::fromUtf8(name), descriptions[i]) << i;
    }
    float box[6];
    CGE_GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
    EXPECT_LT(box[0], box[1]);
    EXPECT_LT(box[2], box[3]);
    EXPECT_LT(box[4], box[5]);
}

TEST_F(EngineOnScreen, APictureOfTheSampleProjectShowsTheRedWallsAroundTheRooms)
{
    Show(WriteSampleScene());
    const QImage picture = FrontPicture();
    KeepArtefact(picture, "engine-two-rooms-front.png");
    ASSERT_EQ(picture.size(), QSize(640, 480) * m_pHost->devicePixelRatio());
    // Looking down from the front: the outer walls run along the left, top
    // and bottom of the picture; the floor of the left room and the sky are
    // not red.
    EXPECT_GT(RedShare(picture, Patch(picture, 0.16, 0.60)), 0.8) << "left wall";
    EXPECT_GT(RedShare(picture, Patch(picture, 0.45, 0.93)), 0.8) << "front wall";
    EXPECT_GT(RedShare(picture, Patch(picture, 0.30, 0.25)), 0.8) << "back wall";
    EXPECT_LT(RedShare(picture, Patch(picture, 0.45, 0.65)), 0.2) << "floor";
    EXPECT_LT(RedShare(picture, Patch(picture, 0.05, 0.05)), 0.2) << "sky";
    const double share = RedShare(picture, picture.rect());
    EXPECT_GT(share, 0.2);
    EXPECT_LT(share, 0.8);
}

TEST_F(EngineOnScreen, SwitchingTheWallsOffByDefNameTakesTheirColourOutOfThePicture)
{
    Show(WriteSampleScene());
    const double before = RedShare(FrontPicture(), QRect(0, 0, 640, 480));
    // A name the scene does not have is tolerated and changes nothing.
    CGE_SetNodeFieldValue_SFInt32("HM_NO_SUCH_NODE", "whichChoice", -1);
    CGE_SetNodeFieldValue_SFInt32(SHm3DExportPars::WallNodeName(0, false).c_str(), "noSuchField", -1);
    Settle();
    EXPECT_NEAR(RedShare(m_pHost->grabFramebuffer(), QRect(0, 0, 640, 480)), before, 0.02);
    for (bool upper : {false, true})
        CGE_SetNodeFieldValue_SFInt32(SHm3DExportPars::WallNodeName(0, upper).c_str(), "whichChoice", -1);
    Settle();
    const QImage without = m_pHost->grabFramebuffer();
    KeepArtefact(without, "engine-two-rooms-without-walls.png");
    EXPECT_LT(RedShare(without, without.rect()), 0.02);
}

// The element of the saved scene that carries the DEF name.
std::string ElementOf(const std::string& text, const std::string& def)
{
    const size_t at = text.find("DEF=\"" + def + "\"");
    if (at == std::string::npos)
        return std::string();
    const size_t start = text.rfind('<', at);
    return text.substr(start, text.find('>', at) + 1 - start);
}

TEST_F(EngineOnScreen, TypedNodeFieldUpdatesReachTheEngineByDefName)
{
    Show(WriteSampleScene());
    FrontPicture();
    const float green[6] = {0, 1, 0, 0, 1, 0};
    CGE_SetNodeFieldValue_MFVec3f(SHm3DExportPars::BackgroundNodeName().c_str(), "groundColor", green, 2);
    CGE_SetNodeFieldValue_SFVec3f(SHm3DExportPars::TerrainMaterialNodeName().c_str(), "emissiveColor",
                                  0.25f, 0.5f, 0.75f);
    CGE_SetNodeFieldValue_SFBool(SHm3DExportPars::EffectEdgeEnhanceNodeName().c_str(), "enabled", true);
    // A value of the wrong type for the field is ignored.
    CGE_SetNodeFieldValue_SFBool(SHm3DExportPars::TerrainMaterialNodeName().c_str(), "emissiveColor", true);
    Settle();
    const QImage picture = m_pHost->grabFramebuffer();
    KeepArtefact(picture, "engine-two-rooms-green-ground.png");
    // Looking down, the background's ground shows in a strip along the top
    // edge, beyond the terrain, which lies around the building.
    const QRgb ground = picture.pixel(picture.width() / 2, picture.height() / 50);
    EXPECT_GT(qGreen(ground), 200);
    EXPECT_LT(qRed(ground), 60);
    const QRgb terrain = picture.pixel(Patch(picture, 0.04, 0.5).center());
    EXPECT_GT(qBlue(terrain), qRed(terrain) + 60);

    const CHmString saved = m_Host.DataPath("updated.x3d");
    CGE_SaveSceneToFile(saved.c_str(), CGE_SAVE_BY_EXTENSION);
    const std::string text = CHmTestHost::ReadFile(saved);
    EXPECT_NE(ElementOf(text, SHm3DExportPars::TerrainMaterialNodeName().str()).find("0.25 0.5 0.75"),
              std::string::npos);
    // Switched on, the effect is at the field's default and written without it.
    const std::string effect = ElementOf(text, SHm3DExportPars::EffectEdgeEnhanceNodeName().str());
    ASSERT_FALSE(effect.empty());
    EXPECT_EQ(effect.find("enabled=\"false\""), std::string::npos) << effect;
}

TEST_F(EngineOnScreen, AWheelStepAndAKeyPressMoveTheCamera)
{
    Show(WriteSampleScene());
    CGE_SetNavigationType(CGE_NAV_EXAMINE);
    CGE_MoveToViewpoint(1, false);
    Settle(300);
    const SCamera start = Camera();
    QWheelEvent wheel(QPointF(320, 240), m_pHost->mapToGlobal(QPointF(320, 240)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_pHost.get(), &wheel);
    Settle();
    const SCamera zoomed = Camera();
    EXPECT_GT(Distance(start, zoomed), 0.05f);

    CGE_SetNavigationType(CGE_NAV_FLY);
    Settle();
    const SCamera beforeKey = Camera();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pHost.get(), &press);
    Settle(400);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pHost.get(), &release);
    Settle();
    const SCamera moved = Camera();
    EXPECT_GT(Distance(beforeKey, moved), 0.05f);
    // Released: the camera stands still again.
    Settle();
    EXPECT_LT(Distance(moved, Camera()), 0.01f);
}

TEST_F(EngineOnScreen, AKeyBoundToTheFlyUpInputLiftsTheCamera)
{
    Show(WriteSampleScene());
    CGE_SetNavigationType(CGE_NAV_FLY);
    CGE_MoveToViewpoint(1, false);
    Settle(300);
    // The viewer binds U (85) to rising and J (74) to sinking.
    CGE_SetNavigationInputShortcut(17, 85, 0, 0, 2);
    CGE_SetNavigationInputShortcut(18, 74, 0, 0, 1);
    const SCamera start = Camera();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pHost.get(), &press);
    Settle(400);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_U, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pHost.get(), &release);
    Settle();
    const SCamera risen = Camera();
    EXPECT_GT(risen[1], start[1] + 0.05f);
    // Unknown inputs and codes out of range change nothing and do no harm.
    CGE_SetNavigationInputShortcut(99, 85, 0, 0, 0);
    CGE_SetNavigationInputShortcut(17, 100000, 0, 0, 0);
    CGE_SetNavigationInputShortcut(17, 85, 0, 42, 0);
}

TEST_F(EngineOnScreen, SavingCpuAStillSceneStopsDrawingUntilAWheelStep)
{
    Show(WriteSampleScene());
    ASSERT_TRUE(m_pHost->IsSaveCpu());
    CGE_SetNavigationType(CGE_NAV_EXAMINE);
    CGE_MoveToViewpoint(1, false);
    // Examining a still scene, with the engine's own clock running as in
    // the program. A frame may still be on its way after the move, and a
    // loaded machine delays it; what counts is that drawing stops at all.
    int still = -1;
    for (int tries = 0; tries < 12 && still != m_Viewer.paints; ++tries)
    {
        still = m_Viewer.paints;
        Settle(400);
    }
    ASSERT_EQ(m_Viewer.paints, still) << "the still scene kept drawing";
    QWheelEvent wheel(QPointF(320, 240), m_pHost->mapToGlobal(QPointF(320, 240)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_pHost.get(), &wheel);
    Settle();
    EXPECT_GT(m_Viewer.paints, still);
}

TEST_F(EngineOnScreen, WithoutSavingCpuTheWindowDrawsContinuouslyAndReportsItsFrameRate)
{
    Show(WriteSampleScene());
    std::vector<double> rates;
    QObject::connect(m_pHost.get(), &GLWidget::FpsUpdated, [&rates](double fps) { rates.push_back(fps); });
    m_pHost->SetSaveCpu(false);
    m_pHost->updateGL();
    ASSERT_TRUE(HmWaitFor([&rates] { return !rates.empty(); }, 5000));
    // Only that a rate is measured: how fast is the benchmark's question.
    EXPECT_GT(rates.back(), 0.0);
}

TEST_F(EngineOnScreen, MovingToAViewpointPutsTheCameraThere)
{
    Show(WriteSampleScene());
    CGE_SetNavigationType(CGE_NAV_EXAMINE);
    CGE_MoveToViewpoint(1, false);
    Settle(300);
    // "Front View" stands at (2.5, 7, 5).
    const SCamera front = Camera();
    EXPECT_NEAR(front[0], 2.5f, 0.01f);
    EXPECT_NEAR(front[1], 7.0f, 0.01f);
    EXPECT_NEAR(front[2], 5.0f, 0.01f);
}

TEST_F(EngineOnScreen, TheMeasuredModelGivesItsBoundingBox)
{
    // Blanks reach the engine encoded.
    const CHmString box = m_Host.WriteFile(
        "appdata/my models /box.x3d",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D version=\"3.2\"><Scene>"
        "<Transform translation=\"1 2 3\"><Shape><Box size=\"2 4 6\"/></Shape></Transform>"
        "</Scene></X3D>\n");
    ExpectMeasured(box, CHmString(), false, {0, 2, 0, 4, 0, 6});
}

TEST_F(EngineOnScreen, APrototypeIsMeasuredThroughTheWrapperEvenInAFolderWithBlanksAndQuestionMarks)
{
    const CHmString protos = m_Host.WriteFile(
        "appdata/protos 1 ?/chair.wrl",
        "#VRML V2.0 utf8\nPROTO Chair [ field SFNode appearance NULL ] {\n"
        "  Shape { appearance IS appearance geometry Box { size 1 3 5 } }\n}\n"
        "PROTO Table [] { Shape { geometry Box { size 8 8 8 } } }\n");
    // The wrapper is written into the user's data folder, and goes again.
    const QDir data(QString(m_Host.DataFolder()));
    const QStringList before = data.entryList({"VelLom_ProtoTest-*"});
    ExpectMeasured(protos, "Chair", true, {-0.5f, 0.5f, -1.5f, 1.5f, -2.5f, 2.5f});
    EXPECT_EQ(data.entryList({"VelLom_ProtoTest-*"}), before) << "no wrapper is left behind";
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({"VelLom_ProtoTest*"}).isEmpty());
}

TEST_F(EngineOnScreen, SavedScenesLoadAgainWithTheirViewpoints)
{
    Show(WriteSampleScene());
    const int viewpoints = CGE_GetViewpointsCount();
    const CHmString x3d = m_Host.DataPath("saved scene.x3d");
    const CHmString wrl = m_Host.DataPath("saved scene.wrl");
    const CHmString stl = m_Host.DataPath("saved scene.stl");
    for (const CHmString& path : {x3d, wrl, stl})
        CGE_SaveSceneToFile(path.c_str(), CGE_SAVE_BY_EXTENSION);
    EXPECT_NE(CHmTestHost::ReadFile(x3d).find("<X3D"), std::string::npos);
    EXPECT_EQ(CHmTestHost::ReadFile(wrl).rfind("#X3D V", 0), 0u);
    const std::string mesh = CHmTestHost::ReadFile(stl);
    EXPECT_EQ(mesh.rfind("solid vellomar\n", 0), 0u);
    EXPECT_GT(mesh.find("facet normal"), 0u);
    EXPECT_NE(mesh.find("endsolid vellomar"), std::string::npos);

    for (const CHmString& path : {x3d, wrl})
    {
        m_pHost->OpenScene(path);
        EXPECT_EQ(CGE_GetViewpointsCount(), viewpoints) << path.c_str();
    }
}


// ---- Furniture on the real engine --------------------------------------------
// One object of every furniture family of the prototype library, each seen
// alone, goes into a contact sheet (kept as an artefact; docs/ shows a copy);
// a table, a chair and a bed seen from the front at floor level let the
// light pass between their legs.

struct SLibSize
{
    double w = 100, h = 100, zh = 100;
};

// The standard library's sizes by id.
std::map<int, SLibSize> LibrarySizes()
{
    std::map<int, SLibSize> sizes;
    std::ifstream in(std::string(VELLOMAR_TEST_DATA) + "/../../resources/Library.vel");
    std::string line;
    SLibSize current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("Width=", 0) == 0)
            current.w = std::stod(line.substr(6));
        else if (line.rfind("Height=", 0) == 0)
            current.h = std::stod(line.substr(7));
        else if (line.rfind("ZHeight=", 0) == 0)
            current.zh = std::stod(line.substr(8));
        else if (line.rfind("LibObjID=", 0) == 0)
            sizes[std::stoi(line.substr(9))] = current;
    }
    return sizes;
}

// The first library object of every family, in the order of the objects table.
std::vector<std::pair<int, std::string>> OneObjectPerFamily()
{
    std::vector<std::pair<int, std::string>> out;
    std::ifstream in(std::string(VELLOMAR_TEST_DATA) + "/../../tools/lib-x3d-objects.txt");
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::stringstream ss(line);
        std::string id, family;
        std::getline(ss, id, '|');
        std::getline(ss, family, '|');
        family = QString::fromStdString(family).trimmed().toStdString();
        if (family == "kept" || family == "box" || !seen.insert(family).second)
            continue;
        out.emplace_back(std::stoi(id), family);
    }
    return out;
}

// Lit saturated magenta: the colour the leg checks give their objects.
bool IsMagenta(QRgb c)
{
    return qRed(c) > qGreen(c) + 60 && qBlue(c) > qGreen(c) + 60;
}

class FurnitureOnScreen : public EngineOnScreen
{
protected:
    struct SPlaced
    {
        int id;
        std::string family;
        double x, y; // plan position, cm
        SLibSize size;
    };

    // The objects in a row, 4 m apart, in the given colours, away from the
    // new project's room; the scene file.
    CHmString WriteScene(const std::vector<std::pair<int, std::string>>& objects, unsigned fill, unsigned front)
    {
        m_pCore->m_sDataFolder = CHmString(VELLOMAR_TEST_DATA) + "/../../resources/";
        const std::map<int, SLibSize> sizes = LibrarySizes();
        const double y = 3000;
        double x = 3000;
        for (const auto& [id, family] : objects) {
            const auto it = sizes.find(id);
            const SLibSize size = it != sizes.end() ? it->second : SLibSize();
            CHmPart* part = AddPart(x, y, HM_PT_LIBRARYOBJECT);
            part->m_nLibObjID = id;
            part->m_dWidth = size.w;
            part->m_dHeight = size.h;
            part->m_dZHeight = size.zh;
            part->SetFillColor(fill);
            part->SetFrontColor(front);
            part->m_bFrontColorEnable = true;
            m_Placed.push_back({id, family, x, y, size});
            x += std::max(400.0, size.w + 200);
        }
        CHmString path;
        EXPECT_TRUE(m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_BUILTIN, false, 16, true, nullptr,
                                                 HM_X3D_URL_FILES, CHmString()));
        return path;
    }

    // The object seen from its front right and above, filling the picture.
    QImage Portrait(const SPlaced& o)
    {
        const float cx = float((o.x + o.size.w / 2) / 100), cy = float(o.size.zh / 200),
                    cz = float((o.y + o.size.h / 2) / 100);
        const float r = float(std::max({o.size.w, o.size.h, o.size.zh}) / 100) * 0.8f;
        const float px = cx + 0.75f * r, py = cy + 0.85f * r, pz = cz + 1.6f * r;
        float dx = cx - px, dy = cy - py, dz = cz - pz;
        const float n = std::sqrt(dx * dx + dy * dy + dz * dz);
        dx /= n, dy /= n, dz /= n;
        CGE_MoveViewToCoords(px, py, pz, dx, dy, dz, 0, 1, 0, 0, 1, 0, false);
        Settle(150);
        return m_pHost->grabFramebuffer();
    }

    // From the front, level at the given height (m), 3 m before the object.
    QImage FromTheFront(const SPlaced& o, float height)
    {
        const float cx = float((o.x + o.size.w / 2) / 100), fz = float((o.y + o.size.h) / 100);
        CGE_MoveViewToCoords(cx, height, fz + 3.0f, 0, 0, -1, 0, 1, 0, 0, 1, 0, false);
        Settle(200);
        return m_pHost->grabFramebuffer();
    }

    std::vector<SPlaced> m_Placed;
};

TEST_F(FurnitureOnScreen, AContactSheetShowsOneObjectOfEveryFamily)
{
    const auto objects = OneObjectPerFamily();
    ASSERT_GT(objects.size(), 60u);
    // A brown body and a cream second colour.
    Show(WriteScene(objects, 0x3A5A8A, 0xC8DCE8));
    CGE_SetNavigationType(CGE_NAV_EXAMINE);
    const int columns = 10, tileW = 192, tileH = 144, label = 16;
    const int rows = int((m_Placed.size() + columns - 1) / columns);
    QImage sheet(columns * tileW, rows * (tileH + label), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    int tile = 0;
    for (const SPlaced& o : m_Placed) {
        const QImage shot = Portrait(o).scaled(tileW, tileH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Every tile shows something in its middle: pixels unlike the
        // background of its corner.
        const QRgb back = shot.pixel(1, 1);
        int object = 0;
        for (int y = tileH / 4; y < tileH * 3 / 4; y += 2)
            for (int x = tileW / 4; x < tileW * 3 / 4; x += 2) {
                const QRgb c = shot.pixel(x, y);
                object += std::abs(qRed(c) - qRed(back)) + std::abs(qGreen(c) - qGreen(back)) +
                                      std::abs(qBlue(c) - qBlue(back)) > 60
                              ? 1
                              : 0;
            }
        if (object < 20)
            ADD_FAILURE() << o.id << " (" << o.family << ") is not in its picture";
        const int cx = (tile % columns) * tileW, cy = (tile / columns) * (tileH + label);
        painter.drawImage(cx, cy, shot);
        painter.drawText(QRect(cx, cy + tileH, tileW, label), Qt::AlignCenter,
                         QString("%1 %2").arg(o.id).arg(QString::fromStdString(o.family)));
        ++tile;
    }
    painter.end();
    KeepArtefact(sheet, "furniture-contact-sheet.png");
    EXPECT_TRUE(m_Viewer.warnings.empty()) << m_Viewer.warnings.front().toStdString();
}

TEST_F(FurnitureOnScreen, LightPassesBetweenTheLegsOfATableAChairAndABed)
{
    // Band: the part of the object's picture height, from its foot, that lies
    // below the top, seat or frame; the camera's height is inside it.
    struct SCheck
    {
        int id;
        const char* name;
        float eye; // m
        double band0, band1;
    };
    const SCheck checks[] = {{144, "table", 0.3f, 0.15, 0.6}, {34, "chair", 0.2f, 0.1, 0.4},
                             {108, "bed", 0.06f, 0.05, 0.25}};
    std::vector<std::pair<int, std::string>> objects;
    for (const SCheck& c : checks)
        objects.emplace_back(c.id, c.name);
    Show(WriteScene(objects, 0xFF00FF, 0xFF00FF));
    CGE_SetNavigationType(CGE_NAV_EXAMINE);
    for (size_t i = 0; i < std::size(checks); ++i) {
        const SCheck& c = checks[i];
        const QImage picture = FromTheFront(m_Placed[i], c.eye);
        KeepArtefact(picture, (std::string("furniture-legs-") + c.name + ".png").c_str());
        // The object's outline in the picture.
        int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (IsMagenta(picture.pixel(x, y))) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GT(right - left, 20) << c.name << " is not in the picture";
        ASSERT_GT(bottom - top, 10) << c.name;
        const int h = bottom - top;
        const QRect under(left + (right - left) / 4, bottom - int(c.band1 * h), (right - left) / 2,
                          std::max(1, int((c.band1 - c.band0) * h)));
        const QRect upper(left + (right - left) / 4, top, (right - left) / 2, std::max(1, h / 10));
        auto share = [&](const QRect& r) {
            int hit = 0, all = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x, ++all)
                    hit += IsMagenta(picture.pixel(x, y)) ? 1 : 0;
            return all ? double(hit) / all : 0.0;
        };
        EXPECT_GT(share(upper), 0.6) << c.name << ": its top is where the picture shows it";
        EXPECT_LT(share(under), 0.35) << c.name << ": the picture under it is its colour";
    }
}


TEST_F(EngineOnScreen, TheShippedSampleShowsItsFurnitureInTheFirst3DView)
{
    m_pCore->m_sDataFolder = CHmString(VELLOMAR_TEST_DATA) + "/../../resources/";
    ASSERT_TRUE(m_pCore->OpenMainProject(m_pCore->m_sDataFolder + "samples/Sample.vep", true));
    CHmString scene;
    ASSERT_TRUE(m_pCore->CreateWrlExportFile(scene, HM_3D_VIEWER_BUILTIN, false, 16, true, nullptr,
                                             HM_X3D_URL_FILES, CHmString()));
    Show(scene);
    CGE_SetNavigationType(CGE_NAV_EXAMINE);
    CGE_MoveToViewpoint(0, false);
    Settle(300);
    const QImage furnished = m_pHost->grabFramebuffer();
    KeepArtefact(furnished, "furnished-sample-3d.png");
    // The same view without the objects' layer: the furniture is what changes.
    CGE_SetNodeFieldValue_SFInt32(SHm3DExportPars::LayerNodeName(0, 0).c_str(), "whichChoice", -1);
    Settle(300);
    const QImage bare = m_pHost->grabFramebuffer();
    KeepArtefact(bare, "furnished-sample-3d-without-objects.png");
    ASSERT_EQ(bare.size(), furnished.size());
    int changed = 0, all = 0;
    for (int y = 0; y < bare.height(); y += 2)
        for (int x = 0; x < bare.width(); x += 2, ++all) {
            const QRgb a = furnished.pixel(x, y), b = bare.pixel(x, y);
            changed += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 40;
        }
    EXPECT_GT(double(changed) / all, 0.05) << "the sample's furniture hardly shows";
}

} // namespace
