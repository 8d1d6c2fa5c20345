// The whole-project X3D scene. The 3D window finds floors, wall bands,
// layers, the background and the sun by DEF name, so those names and the
// switches' choices are checked exactly; the cameras and lights are checked
// where a wrong number shows as a wrong view (orientation, first light).
// Real browsers must accept the scene: new projects, a project with rooms
// and one holding every kind of object go through tovrmlx3d and the X3D
// schema. User text (viewpoint names, sky-box files) must not break the XML.

#include "app/AppTestSupport.h"
#include "objects/X3dTestSupport.h"
#include "support/FullDiskScope.h"

#include <QImage>

#include "foundation/Options.h"
#include "walls/Walls.h"

using vellomar_x3d_test::SchemaProblems;
using vellomar_x3d_test::TovrmlProblems;

namespace
{
// Writes X3D scenes from projects set up in different ways and checks the result as plain text.
// The fixture's Scene has the core write the file and returns its content, and the small text
// helpers count matches or cut out one element to compare. Where a scene must also load elsewhere,
// its path goes on to ExpectBrowsersAccept, which runs external tools on the file. Some inputs sit
// in the project and others in the options reached through HM_GetOptions, so both must be set
// before the scene is written.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The element that starts with the given text, up to its closing "/>".
std::string Element(const std::string& text, const std::string& start)
{
    const size_t at = text.find(start);
    // A missing element gives an empty string, so a later search inside it finds nothing and the
    // caller's check fails instead of reading some other element.
    if (at == std::string::npos)
        return std::string();
    return text.substr(at, text.find("/>", at) + 2 - at);
}

class CoreX3dScene : public AppCoreTest
{
protected:
    CoreX3dScene()
    {
        m_pCore->m_sDataFolder = CHmString(VELLOMAR_RESOURCES) + "/";
        m_pCore->m_ProtoDepends.clear();
        m_pCore->m_ProtoDependsCs.clear();
    }
    // Writes the scene of the open project; the text, or "" when it failed.
    std::string Scene(EHm3dViewerMode mode, int lightSet = 16, CHm3DFloorLayerVis* vis = nullptr,
                      CHmString* pathOut = nullptr)
    {
        // The path is passed in empty, and the core fills in the file it chose: ve3d_cs.x3d for
        // the built-in viewer or ve3d.x3d for others, in the host's data folder. The caller's
        // pathOut is set only when the export succeeded.
        CHmString path;
        if (!m_pCore->CreateWrlExportFile(path, mode, false, lightSet, true, vis, HM_X3D_URL_FILES, CHmString()))
            return std::string();
        if (pathOut)
            *pathOut = path;
        return CHmTestHost::ReadFile(path);
    }
    // Checks one scene file with tovrmlx3d as it stands, and with the X3D schema after taking out
    // what the schema does not know. The ASSERT for missing tools leaves only this function, so
    // the calling test goes on after it.
    void ExpectBrowsersAccept(const CHmString& path)
    {
        int code = 0;
        vellomar_x3d_test::Run("command -v tovrmlx3d xmllint >/dev/null 2>&1", &code);
        ASSERT_EQ(code, 0) << "tovrmlx3d (view3dscene) and xmllint (libxml2-utils) are needed: scripts/deps.sh";
        EXPECT_EQ(TovrmlProblems(path.str()), "") << path.c_str();
        // The edge effect and the blending order are the built-in engine's
        // own, outside the standard's schema: the schema checks the rest.
        std::string text = CHmTestHost::ReadFile(path);
        // The effect is cut from its opening tag through its closing tag; 15 is the length of
        // "</ScreenEffect>". Scenes for other viewers hold no effect and skip this step.
        const size_t effect = text.find("<ScreenEffect");
        if (effect != std::string::npos)
            text.erase(effect, text.find("</ScreenEffect>") + 15 - effect);
        text = CHmString(text).ReplaceAll(" blendingSort=\"3D\"", "").str();
        const CHmString plain = path + ".schema.x3d";
        // WriteFile takes a path relative to the host's root, so the root is cut off the front.
        // The scene must therefore lie under that root. The reduced text goes to a file of its
        // own, which leaves the scene as it was written.
        m_Host.WriteFile((plain.str().substr(m_Host.RootPath().Length())).c_str(), text);
        EXPECT_EQ(SchemaProblems("'" + plain.str() + "'"), "") << path.c_str();
    }
    // Replaces all the project's viewpoints by a single fresh one. The reference points into the
    // vector, so it is valid only until the list is next assigned; callers set their values at
    // once and call again for the next case.
    CHmViewpoint& OnlyViewpoint()
    {
        m_pProject->m_Viewpoints.m_Viewpoints.assign(1, CHmViewpoint("Here"));
        return m_pProject->m_Viewpoints.m_Viewpoints[0];
    }
};
} // namespace

TEST_F(CoreX3dScene, NewProjectSceneHasItsNamesViewsAndEndsInBothViewerModes)
{
    struct
    {
        EHm3dViewerMode mode;
        const char* file;
        bool builtin;
    } cases[] = {{HM_3D_VIEWER_BUILTIN, "ve3d_cs.x3d", true}, {HM_3D_VIEWER_OTHER, "ve3d.x3d", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        CHmString path;
        const std::string text = Scene(c.mode, 16, nullptr, &path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(path, m_Host.DataFolder() + c.file);
        EXPECT_EQ(FirstLine(text), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        EXPECT_EQ(text.substr(text.size() - 16), "</Scene>\n</X3D>\n");
        // The closing quote is part of the search text, so a longer name with the same beginning
        // is not counted.
        for (const char* def : {"HM_BACKGROUND", "HM_FLOOR_00", "HM_WALLS_F00H0", "HM_WALLS_F00H1", "HM_LAYER_F00L00",
                                "USER_VIEW1", "WALK_NAV1", "VE_VIEW2", "VE_VIEW6", "FLY_NAV_STD2", "FLY_NAV_STD6"})
            EXPECT_EQ(Count(text, std::string("DEF=\"") + def + "\""), 1u) << def;
        EXPECT_EQ(Count(text, "DEF=\"HM_EDGE_ENHANCE_EFFECT\" enabled=\"false\""), c.builtin ? 1u : 0u);
        EXPECT_EQ(Count(text, "<ProtoDeclare name=\"BBoxRect\""), c.builtin ? 1u : 0u);
        // The fake top object's prototype is declared in every mode, before it is used.
        ASSERT_NE(text.find("<ProtoDeclare name=\"Rectangle\""), std::string::npos);
        EXPECT_LT(text.find("<ProtoDeclare name=\"Rectangle\""), text.find("<ProtoInstance name=\"Rectangle\""));
        EXPECT_NE(text.find(c.builtin ? "type='\"ARCHITECTURE\", \"ANY\"'" : "type='\"EXAMINE\", \"ANY\"'"),
                  std::string::npos);
        // A 500 x 300 cm project: the front view stands in front of the plan's
        // lower edge, the centre view above the middle.
        EXPECT_NE(text.find("<Viewpoint DEF=\"VE_VIEW2\" description=\"Front View\"  centerOfRotation=\"2.50 "),
                  std::string::npos);
        // The angle is in radians: -1.45 about the x axis looks down by about 83 degrees, not
        // quite straight down. Positions are in metres, so the -2 below stands two metres to the
        // negative side of x = 0.
        EXPECT_NE(Element(text, "<Viewpoint DEF=\"VE_VIEW6\"").find("orientation=\"1 0 0 -1.45\""), std::string::npos);
        EXPECT_NE(Element(text, "<Viewpoint DEF=\"VE_VIEW3\"").find("position=\"-2 "), std::string::npos);
        ExpectBrowsersAccept(path);
    }
}

// A project without viewpoints of its own gets a start in its middle for the
// scene only; other viewers bind the first camera of the file, which for it
// is the front overview, while the program's own viewer gets the start first
// (it goes to the overview itself and walks back to the start).
TEST_F(CoreX3dScene, AProjectWithoutViewpointsKeepsNoneAndOtherViewersOpenAtTheOverview)
{
    struct
    {
        EHm3dViewerMode mode;
        bool includeStd;
        const char* first;
    } cases[] = {{HM_3D_VIEWER_BUILTIN, true, "USER_VIEW1"},
                 {HM_3D_VIEWER_OTHER, true, "VE_VIEW2"},
                 {HM_3D_VIEWER_OTHER, false, "USER_VIEW1"}};
    ASSERT_TRUE(m_pProject->m_Viewpoints.m_Viewpoints.empty());
    ASSERT_FALSE(m_pProject->IsModified());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode == HM_3D_VIEWER_BUILTIN ? "own viewer" : "other viewers") +
                     (c.includeStd ? "" : ", no top views"));
        m_pProject->m_Viewpoints.m_bIncludeStd = c.includeStd;
        // The scene is written twice because the start viewpoint is added for the export only. If
        // it stayed behind in the project or marked it as modified, the checks at the end of the
        // round or the second export would show it.
        for (int round = 0; round < 2; ++round)
        {
            const std::string text = Scene(c.mode);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(Count(text, "description=\"Start\""), 1u) << "round " << round;
            const size_t first = text.find("<Viewpoint ");
            ASSERT_NE(first, std::string::npos);
            // The text up to the opening quote of the name has 16 characters and the closing quote
            // is one more, hence 17 plus the length of the name.
            EXPECT_EQ(text.substr(first, 17 + strlen(c.first)), std::string("<Viewpoint DEF=\"") + c.first + "\"")
                << "round " << round;
            // The navigation bound with the first camera comes first too.
            const size_t nav = text.find("<NavigationInfo ");
            EXPECT_NE(text.substr(nav, 60).find(c.first[0] == 'V' ? "FLY_NAV_STD2" : "WALK_NAV1"), std::string::npos);
            EXPECT_TRUE(m_pProject->m_Viewpoints.m_Viewpoints.empty());
            EXPECT_FALSE(m_pProject->IsModified());
        }
    }
    // A project that has viewpoints keeps its own first camera everywhere.
    OnlyViewpoint();
    const std::string own = Scene(HM_3D_VIEWER_OTHER);
    EXPECT_EQ(own.substr(own.find("<Viewpoint "), 29), "<Viewpoint DEF=\"USER_VIEW1\" d");
    EXPECT_EQ(Count(own, "description=\"Start\""), 0u);
}

TEST_F(CoreX3dScene, OnlyTheCurrentFloorIsWrittenWithItsRealNumberAndItsElevation)
{
    m_pCore->AddNewFloor();
    m_pCore->AddNewFloor();
    ASSERT_EQ(m_pProject->GetFloorCount(), 3u);
    ASSERT_TRUE(m_pCore->GoToFloor(2));
    m_pProject->m_Viewpoints.m_bAllFloors = false;
    for (CHmFloor* f : m_pProject->m_Floors)
        f->m_dFloorThickness = 20;
    // Floor 0 loses its walls and floor 1 keeps them, so the height of floor 2 is a sum of two
    // different cases.
    m_pProject->m_Floors[0]->m_Walls.m_Walls.clear();
    const double wallTop = m_pProject->m_Floors[1]->m_Walls.GetMaxWallZHeight();
    // Without this guard floor 1 could add the same -1 as the floor without walls, and the sum
    // below would not tell the two cases apart.
    ASSERT_GT(wallTop, 0);
    CHm3DFloorLayerVis vis;
    const std::string text = Scene(HM_3D_VIEWER_OTHER, 16, &vis);
    EXPECT_EQ(Count(text, "<!--next floor-->"), 1u);
    // A floor without walls stands -1 high; every floor below counts.
    const CHmString floor2 = CHmString().sprintf("<Switch DEF=\"HM_FLOOR_02\" whichChoice=\"0\"><Transform "
                                                 "translation=\"0 %.3f 0\">",
                                                 (-1 + 20 + wallTop + 20) / 100);
    EXPECT_NE(text.find(floor2.str()), std::string::npos) << Element(text, "<Switch DEF=\"HM_FLOOR");
    ASSERT_EQ(vis.m_listFloors.size(), 1u);
    // The list holds only the floors that were written, so a position in it is not a floor number;
    // nFloor carries the real one.
    EXPECT_EQ(vis.m_listFloors[0].nFloor, 2);
    EXPECT_EQ(vis.m_listFloors[0].listLayers.size(), 1u);
    // The start viewpoint stands on floor 0, which is not written.
    EXPECT_EQ(text.find("USER_VIEW1"), std::string::npos);
}

TEST_F(CoreX3dScene, ALayerHiddenIn3DIsWrittenHiddenWithItsObjects)
{
    Floor()->m_Layers.AddLayer("Furniture");
    Floor()->m_Layers.SetVisible(1, false);
    Floor()->m_Layers.Set3DVisibility(false);
    CHmPart* part = AddPart(100, 100, HM_PT_RECTANGLE);
    part->m_nLayer = 1;
    part->m_dWidth = part->m_dHeight = part->m_dZHeight = 50;
    CHm3DFloorLayerVis vis;
    const std::string text = Scene(HM_3D_VIEWER_OTHER, 16, &vis);
    EXPECT_NE(text.find("<Switch DEF=\"HM_LAYER_F00L00\" whichChoice=\"0\">"), std::string::npos);
    // A Switch with whichChoice -1 shows none of its children, yet they stay in the file, so a
    // viewer can show the layer later by changing the choice. The search for the part starts from
    // here to make sure that it comes after this layer's opening.
    const size_t hidden = text.find("<Switch DEF=\"HM_LAYER_F00L01\" whichChoice=\"-1\"><Group>\n");
    ASSERT_NE(hidden, std::string::npos);
    EXPECT_NE(text.find("<ProtoInstance DEF=\"HM_PART1\"", hidden), std::string::npos) << text.substr(hidden);
    ASSERT_EQ(vis.m_listFloors.size(), 1u);
    ASSERT_EQ(vis.m_listFloors[0].listLayers.size(), 2u);
    EXPECT_FALSE(vis.m_listFloors[0].listLayers[1].bVisible);
}

TEST_F(CoreX3dScene, ViewpointOrientationFollowsHeadingAndTilt)
{
    struct
    {
        int navigation;
        // A pitch of -1 tilts the camera only when walking and with the rotated-down option on.
        // Flying, or the option switched off, leaves the view level, and so does a pitch of 0 even
        // when both conditions hold.
        double pitch;
        bool rotatedDown;
        // X3D gives an orientation as an axis and an angle in radians. Heading 90 alone is a turn
        // of -1.571 about the y axis. With ten degrees of tilt the two turns merge into one: the
        // angle is 2 * acos(cos 45 * cos 5) = 1.578, and the axis leans slightly away from y.
        const char* orientation;
    } cases[] = {
        {CHmViewpoint::eFly, -1, true, "orientation=\"0.000 1.000 0.000 -1.571\""},
        {CHmViewpoint::eWalk, -1, false, "orientation=\"0.000 1.000 0.000 -1.571\""},
        {CHmViewpoint::eWalk, 0, true, "orientation=\"0.000 1.000 0.000 -1.571\""},
        // Ten degrees down, then turned a quarter to the right.
        {CHmViewpoint::eWalk, -1, true, "orientation=\"-0.087 -0.992 -0.087 1.578\""},
    };
    for (const auto& c : cases)
    {
        CHmViewpoint& vp = OnlyViewpoint();
        vp.m_dHeading = 90;
        vp.m_dPitch = c.pitch;
        vp.m_nNavigation = c.navigation;
        HM_GetOptions()->b3DViewRotatedDown = c.rotatedDown;
        const std::string text = Scene(HM_3D_VIEWER_OTHER);
        EXPECT_NE(Element(text, "<Viewpoint DEF=\"USER_VIEW1\"").find(c.orientation), std::string::npos)
            << c.orientation << "\n" << Element(text, "<Viewpoint DEF=\"USER_VIEW1\"");
    }
}

TEST_F(CoreX3dScene, LightSetsAndTheSun)
{
    struct
    {
        int lightSet;
        bool shadows;
        const char* firstLight;
        size_t directional;
    } cases[] = {
        {8, false, "<DirectionalLight direction=\"2.5 -0.8 0.8\" intensity=\".74\" />", 5},
        {16, false, "<DirectionalLight direction=\".05 -.3 -1\" intensity=\".38\" />", 7},
        {8, true, "<DirectionalLight direction=\".05 -.3 -1\" intensity=\".32\" />", 8},
    };
    // Both the light set and the shadows choose the lights: set 8 gives five directional lights
    // without shadows and eight with them, set 16 gives seven without. The two point lights are
    // there in each case.
    for (const auto& c : cases)
    {
        m_pProject->m_GlobalShadow.Enabled = c.shadows;
        m_pProject->m_GlobalShadow.ShowSunObject = false;
        const std::string text = Scene(HM_3D_VIEWER_BUILTIN, c.lightSet);
        EXPECT_NE(text.find(std::string(c.firstLight) + "\n"), std::string::npos) << c.firstLight;
        EXPECT_EQ(Count(text, "<DirectionalLight "), c.directional) << c.firstLight;
        EXPECT_EQ(Count(text, "<PointLight global=\"true\" radius=\"500\""), 2u);
        EXPECT_EQ(Count(text, "DEF=\"HM_THE_SUN\""), c.shadows ? 1u : 0u);
        // With ShowSunObject off the sun's object is still written, but behind a switch set to -1.
        // Without shadows it is left out altogether.
        EXPECT_EQ(Count(text, "<Switch DEF=\"HM_SUN_VIS\" whichChoice=\"-1\"><Transform DEF=\"HM_SUN_OBJ\""),
                  c.shadows ? 1u : 0u);
    }
}

TEST_F(CoreX3dScene, QuotesAndMarkupInNamesAndSkyBoxFilesKeepTheSceneWellFormed)
{
    QImage img(4, 4, QImage::Format_RGB32);
    // QImage does not initialise its pixels, so they are filled before saving. The export gets a
    // real picture whose file name holds both kinds of quote, angle brackets and an ampersand.
    img.fill(Qt::blue);
    const CHmString sky = m_Host.RootPath() + "sky \"a\" <b> & 'c'.png";
    ASSERT_TRUE(img.save(QString(sky), "PNG"));
    m_pProject->m_sSkyBox[4] = sky;
    OnlyViewpoint().m_sName = "Tom's \"best\" <view> & more";
    CHmString path;
    const std::string text = Scene(HM_3D_VIEWER_OTHER, 16, nullptr, &path);
    EXPECT_NE(text.find("description=\"Tom&apos;s &quot;best&quot; &lt;view&gt; &amp; more\""), std::string::npos);
    // The attribute stands in single quotes because each address inside it has double quotes, so
    // an apostrophe in the file name could end it too early. Only entry 4 is set, and the faces
    // without a picture get no attribute.
    EXPECT_NE(text.find("  topUrl='\""), std::string::npos);
    EXPECT_EQ(text.find("leftUrl"), std::string::npos);
    int code = 0;
    // This asks only whether the XML is well formed, and its message shows the exact place of a
    // broken quote before the stricter checks run.
    const std::string out = vellomar_x3d_test::Run("xmllint --noout '" + path.str() + "' 2>&1", &code);
    EXPECT_EQ(code, 0) << out;
    ExpectBrowsersAccept(path);
}

TEST_F(CoreX3dScene, ASceneThatCannotBeOpenedIsReportedAndNothingIsWritten)
{
    // A path that the caller fills in is used as it stands, unlike the empty one in Scene, so a
    // missing folder must make the export fail.
    CHmString path = m_Host.RootPath() + "no such folder/scene.x3d";
    EXPECT_FALSE(m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_OTHER, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                              CHmString()));
    EXPECT_FALSE(m_Host.FileExists(path));
}

TEST_F(CoreX3dScene, WallsStyleChoosesTheBandsAndWalkThroughWallsWrapsThemInACollision)
{
    struct
    {
        int style;
        bool allFloors;
        // Each string lists the choices of switch H0 and then H1, where 0 shows the band and -1
        // hides it. Style 2 is the one that treats the floors differently: the lower floor shows
        // both bands and the upper one only H0.
        const char* top;     // the upper floor's bands
        const char* bottom;  // the lower floor's bands
    } cases[] = {
        {0, true, "0 0", "0 0"},
        {1, true, "-1 -1", "-1 -1"},
        {2, true, "0 -1", "0 0"},
        {3, true, "0 -1", "0 -1"},
    };
    m_pCore->AddNewFloor();
    HM_GetOptions()->b3DWalkThroughWalls = true;
    for (const auto& c : cases)
    {
        m_pProject->m_nWalls3dStyle = c.style;
        m_pProject->m_Viewpoints.m_bAllFloors = c.allFloors;
        CHm3DFloorLayerVis vis;
        const std::string text = Scene(HM_3D_VIEWER_OTHER, 16, &vis);
        EXPECT_EQ(vis.m_nWallsStyle, c.style);
        auto bands = [&](int f) {
            auto choice = [&](int h) {
                const std::string def = "DEF=\"HM_WALLS_F0" + std::to_string(f) + "H" + std::to_string(h) +
                                        "\" whichChoice=\"";
                const size_t at = text.find(def);
                // A switch that is not in the text gives "?", which matches no expected pair, so a
                // lost band is not mistaken for a hidden one.
                return at == std::string::npos ? std::string("?")
                                               : text.substr(at + def.size(), text.find('"', at + def.size()) -
                                                                                  at - def.size());
            };
            return choice(0) + " " + choice(1);
        };
        EXPECT_EQ(bands(0), c.bottom) << "style " << c.style;
        EXPECT_EQ(bands(1), c.top) << "style " << c.style;
        // Floor surfaces stay outside; walls, ceilings and objects are inside.
        EXPECT_EQ(Count(text, "<Collision enabled=\"false\">\n\n<Switch DEF=\"HM_WALLS_F"), 2u);
        EXPECT_EQ(Count(text, "</Group></Switch>\n</Collision>\n</Transform></Switch>"), 2u);
    }
    // This option is not part of the project, so it is put back by hand. The checks in the loop
    // are EXPECTs, which let the test run on to this line; an ASSERT there would skip it.
    HM_GetOptions()->b3DWalkThroughWalls = false;
}

TEST_F(CoreX3dScene, AProjectWithRoomsAndOneWithEveryKindOfObjectGiveScenesBrowsersAccept)
{
    ASSERT_TRUE(m_pCore->OpenMainProject(CHmString(VELLOMAR_TEST_DATA) + "/project-two-rooms.vep", true));
    // The fixture holds its own copy of the core's project pointer, so it is read again after a
    // project is opened or started. The scenes and parts that follow then belong to the same
    // project.
    m_pProject = m_pCore->m_pProject;
    for (EHm3dViewerMode mode : {HM_3D_VIEWER_BUILTIN, HM_3D_VIEWER_OTHER})
    {
        CHmString path;
        ASSERT_FALSE(Scene(mode, 16, nullptr, &path).empty());
        ExpectBrowsersAccept(path);
    }

    m_pCore->StartNewProject(1500, 1000, 1, false);
    m_pProject = m_pCore->m_pProject;
    double x = 20;
    // Adds one object and moves x on by 70 for the next; at a width of 60 this leaves a gap of 10.
    // The part is returned so that the caller can fill in what its type needs, such as the
    // polygon's points.
    auto add = [&](int type, int lib) {
        CHmPart* p = AddPart(x, 100, type);
        p->m_nLibObjID = lib;
        p->m_dWidth = 60;
        p->m_dHeight = 40;
        p->m_dZHeight = 80;
        x += 70;
        return p;
    };
    for (int type : {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_TRIANGLE, HM_PT_HEXAGON, HM_PT_OCTAGON,
                     HM_PT_DOOR, HM_PT_WINDOW, HM_PT_ARROW})
        add(type, 0);
    add(HM_PT_POLYGON, 0)->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(500, 1000)};
    for (int lib : {65, 93, 121, 162, 188, 195, 197, 246, 263, 265, 272, 298, 308, 313})
        add(HM_PT_LIBRARYOBJECT, lib);
    for (EHm3dViewerMode mode : {HM_3D_VIEWER_BUILTIN, HM_3D_VIEWER_OTHER})
    {
        CHmString path;
        const std::string text = Scene(mode, 16, nullptr, &path);
        // The loops and the polygon add 9 + 1 + 14 = 24 parts. The search text is only the
        // beginning of a name, so the check asks for a minimum rather than an exact count.
        EXPECT_GE(Count(text, "DEF=\"HM_PART"), 15u);
        ExpectBrowsersAccept(path);
    }
}

TEST_F(CoreX3dScene, ASceneThatCannotBeWrittenWholeFailsAndKeepsThePreviousScene)
{
    CHmString path = m_Host.RootPath() + "scene.x3d";
    ASSERT_TRUE(m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_OTHER, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                             CHmString()));
    const std::string before = CHmTestHost::ReadFile(path);
    // The old scene must be clearly larger than the 1024 given to the full-disk scope below, so
    // that the second export runs out of room partway through.
    ASSERT_GT(before.size(), 2048u);
    bool written = true;
    {
        CHmFullDiskScope full(1024);
        written = m_pCore->CreateWrlExportFile(path, HM_3D_VIEWER_OTHER, false, 16, true, nullptr, HM_X3D_URL_FILES,
                                               CHmString());
    }
    EXPECT_FALSE(written);
    // Comparing inside EXPECT_TRUE keeps a failure message short, where EXPECT_EQ would print both
    // scenes.
    EXPECT_TRUE(CHmTestHost::ReadFile(path) == before) << "the previous scene was cut";
    EXPECT_FALSE(g_pAppHelper->FileExists(path + ".part"));
}
