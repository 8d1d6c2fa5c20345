// Independent checks of what the export writes: a scene holding one of every
// object kind, payload and built-in shape, and every file of the prototype
// library, must load cleanly in a real X3D browser's converter (tovrmlx3d)
// and validate against the X3D 3.3 schema, for the built-in view and for
// other viewers. Our own golden tests cannot tell whether the texts form a
// scene a browser accepts; these can.

#include "objects/X3dTestSupport.h"

#include <QImage>

#include <fstream>

#include "objects/PartPayloadStairs.h"
#include "objects/PartPayloadWardrobe.h"

using namespace vellomar_x3d_test;

namespace
{
void WriteText(const CHmString& path, const std::string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary);
    out << text;
}

// Every USE names a DEF that comes before it.
std::string UsesWithoutDefinition(const std::string& text)
{
    std::string bad;
    size_t at = 0;
    while ((at = text.find("USE=\"", at)) != std::string::npos) {
        const size_t end = text.find('"', at + 5);
        const std::string name = text.substr(at + 5, end - at - 5);
        const size_t def = text.find("DEF=\"" + name + "\"");
        if (def == std::string::npos || def > at)
            bad += name + " ";
        at = end;
    }
    return bad;
}

class X3dValidation : public X3dTest
{
protected:
    void SetUp() override
    {
        X3dTest::SetUp();
        ASSERT_TRUE(X3dCheckersInstalled())
            << "tovrmlx3d (view3dscene) and xmllint (libxml2-utils) are needed: scripts/deps.sh";
        m_sFiles = m_Host.RootPath() + "files/";
        g_pAppHelper->CreateFolder(m_Host.RootPath() + "files");
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        m_sTexture = m_sFiles + "A&B wood.png";
        ASSERT_TRUE(img.save(QString(m_sTexture), "PNG"));
        m_sPicture = m_sFiles + "photo.png";
        ASSERT_TRUE(img.save(QString(m_sPicture), "PNG"));
        // 8 kHz mono 8-bit PCM, four samples.
        std::string wav("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x40\x1F\0\0\x01\0\x08\0data\x04\0\0\0"
                        "\x80\x90\x80\x70",
                        48);
        m_sSound = m_sFiles + "bell.wav";
        WriteText(m_sSound, wav);
        m_sModel = m_sFiles + "chair.x3d";
        WriteText(m_sModel, WrapScene("<ProtoDeclare name=\"Chair\"><ProtoInterface><field name=\"appearance\" "
                                      "type=\"SFNode\" accessType=\"initializeOnly\"/><field name=\"appearanceFront\" "
                                      "type=\"SFNode\" accessType=\"initializeOnly\"/></ProtoInterface><ProtoBody>"
                                      "<Shape><IS><connect nodeField=\"appearance\" protoField=\"appearance\"/></IS>"
                                      "<Box/></Shape></ProtoBody></ProtoDeclare><Shape><Box/></Shape>"));
    }
    CHmPart Tiled(CHmPart p)
    {
        p.m_AppearFill.m_nTiling = 1;
        p.m_AppearFill.m_dTileWidth = 20;
        p.m_AppearFill.m_Material1.m_sTexture = m_sTexture;
        return p;
    }

    std::vector<CHmPart> EveryKind()
    {
        std::vector<CHmPart> parts;
        double x = 0;
        auto add = [&](int type, int lib) -> CHmPart& {
            parts.push_back(MakeShown(type, lib, x, 0, 80, 60, 90));
            x += 100;
            return parts.back();
        };
        for (int type : {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_TRIANGLE, HM_PT_HEXAGON, HM_PT_OCTAGON,
                         HM_PT_DOOR, HM_PT_WINDOW, HM_PT_ARROW, HM_PT_LIBRARYOBJECT, HM_PT_IMPORTED})
            add(type, 0);
        CHmPart& poly = add(HM_PT_POLYGON, 0);
        poly.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(500, 1000)};
        poly.m_Polygon.m_Bezier = {true, false, false};
        for (int lib : {65, 93, 106, 121, 162, 171, 172, 188, 195, 196, 197, 198, 199, 200, 246, 263, 264, 265, 266,
                        267, 272, 276, 278, 279, 280, 281, 282, 283, 298, 299, 308, 309, 310, 311, 312, 313, 314, 1101})
            add(HM_PT_LIBRARYOBJECT, lib);
        add(HM_PT_RECTANGLE, 122);
        add(HM_PT_RECTANGLE, 129);
        // Payloads in every form.
        for (int sub = 0; sub <= 3; ++sub) {
            CHmPart& stairs = add(HM_PT_LIBRARYOBJECT, 65);
            stairs.m_nSubType = static_cast<int16_t>(sub);
            stairs.m_pPayload = new CHmStairsPayload();
        }
        add(HM_PT_LIBRARYOBJECT, 162).m_pPayload = new CHmBanisterStairsPayload();
        auto* wardrobe = new CHmMorvekWardrobePayload();
        wardrobe->m_nDoors = 3;
        wardrobe->m_nSegmentsPerDoor = 2;
        wardrobe->ResizeVectorsWithDefaults();
        add(HM_PT_LIBRARYOBJECT, 1101).m_pPayload = wardrobe;
        // Built-in shapes.
        add(HM_PT_LIBRARYOBJECT, 298).m_dThickness = 30;
        add(HM_PT_LIBRARYOBJECT, 313).m_nSubType = 0x0203;
        add(HM_PT_LIBRARYOBJECT, 128).m_dThickness = 10;
        parts.push_back(Tiled(add(HM_PT_RECTANGLE, 122)));
        for (int lib : {121, 123, 124})
            parts.push_back(Tiled(add(HM_PT_LIBRARYOBJECT, lib)));
        parts.push_back(Tiled(add(HM_PT_POLYGON, 0)));
        parts.back().m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(1000, 1000)};
        // Pictures, overlay and billboards.
        add(HM_PT_LIBRARYOBJECT, 93).m_AppearFill.m_Material1.m_sTexture = m_sPicture;
        add(HM_PT_LIBRARYOBJECT, 267).m_sOverlayTexture = m_sPicture;
        add(HM_PT_LIBRARYOBJECT, 276).m_AppearFill.m_Material1.m_sTexture = m_sPicture;
        CHmPart& board = add(HM_PT_LIBRARYOBJECT, 106);
        board.m_bWrl3dAsBillboard = true;
        board.m_AppearFill.m_Material1.m_sTexture = m_sPicture;
        // Models: inline, through a prototype, normalised and turned.
        CHmPart& inl = add(HM_PT_LIBRARYOBJECT, 106);
        inl.m_sWrlProto = m_sModel;
        inl.m_fWrlProtoWidth = 2;
        inl.m_fWrlProtoRotation = 90;
        CHmPart& proto = add(HM_PT_LIBRARYOBJECT, 106);
        proto.m_sWrlProto = m_sModel;
        proto.m_sWrlPrototype = "Chair";
        proto.m_bWrlProtoStd = true;
        CHmPart& missing = add(HM_PT_LIBRARYOBJECT, 106);
        missing.m_sWrlProto = m_sFiles + "gone.x3d";
        missing.m_sWrlPrototype = "Gone";
        // Wrappers, tilt, and a complex object with sub-objects.
        add(HM_PT_RECTANGLE, 0).m_sFileLink = "https://example.com/?a=1&b='2'";
        add(HM_PT_RECTANGLE, 0).m_sSoundClip = m_sSound;
        add(HM_PT_CIRCLE, 0).m_dRotation3D = 30;
        CHmPart& group = add(HM_PT_COMPLEX, 0);
        group.m_SubParts.push_back(MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 500, 500, 1000));
        group.m_SubParts.push_back(MakeShown(HM_PT_LIBRARYOBJECT, 65, 500, 0, 500, 1000, 1000));
        group.m_SubParts.back().m_pPayload = new CHmStairsPayload();
        // Two equal objects, so the node cache is exercised.
        parts.push_back(parts[0]);
        parts.push_back(parts[0]);
        parts.push_back(parts[0]);
        return parts;
    }

    // Writes the scene as the core's scene writer does; returns its text.
    std::string WriteScene(const CHmString& path, EHm3dViewerMode mode, const CHmString& exportFolder,
                           EHmX3dUrlProcessing urls = HM_X3D_URL_FILES)
    {
        std::vector<CHmPart> parts = EveryKind();
        return WriteObjectsScene(parts, path, mode, exportFolder, urls);
    }

    CHmString m_sFiles, m_sTexture, m_sPicture, m_sSound, m_sModel;
};
} // namespace

TEST_F(X3dValidation, EveryKindOfObjectGivesASceneBrowsersAcceptForTheBuiltInView)
{
    const CHmString path = m_Host.RootPath() + "builtin.x3d";
    const std::string text = WriteScene(path, HM_3D_VIEWER_BUILTIN, "");
    EXPECT_EQ(UsesWithoutDefinition(text), "");
    EXPECT_NE(text.find("HM_PART"), std::string::npos);
    EXPECT_NE(text.find("A&amp;B%20wood.png"), std::string::npos);
    EXPECT_NE(text.find("<ROUTE fromNode=\"HM_SNDTOUCH_1\""), std::string::npos);
    // Every way of writing an object is in the scene that is checked.
    for (const char* what : {"<Extrusion", "HM_STEP_SIDE", "<Shape DEF=\"HM_STEP", "CornerSofaBackL", "_BOT\"",
                             "HM_BAR", "HM_COORD", "<Inline DEF=", "<ExternProtoDeclare", "UserPicLibraryObject276",
                             "OverlayLibraryObject267", "<Anchor", "rotation=\"1 0 0", "scale=\"0.500 1.000 1.000\"> ",
                             "name=\"Imported1\""})
        EXPECT_NE(text.find(what), std::string::npos) << what;
    // The missing model falls back to its library prototype.
    EXPECT_EQ(text.find("Imported2"), std::string::npos);
    EXPECT_EQ(TovrmlProblems(path.str()), "");
    EXPECT_EQ(SchemaProblems("'" + path.str() + "'"), "");
}

TEST_F(X3dValidation, EveryKindOfObjectGivesASceneBrowsersAcceptForAnExport)
{
    g_pAppHelper->CreateFolder(m_Host.RootPath() + "out");
    g_pAppHelper->CreateFolder(m_Host.RootPath() + "out/scene_files");
    const CHmString path = m_Host.RootPath() + "out/scene.x3d";
    const std::string text = WriteScene(path, HM_3D_VIEWER_OTHER, m_Host.RootPath() + "out/scene_files");
    EXPECT_EQ(UsesWithoutDefinition(text), "");
    EXPECT_NE(text.find("url='\"scene_files/A&amp;B%20wood.png\"'"), std::string::npos);
    EXPECT_NE(text.find("<ExternProtoDeclare name=\"Imported1\" url='\"scene_files/chair.x3d#Chair\"'>"),
              std::string::npos);
    EXPECT_EQ(text.find("file://"), std::string::npos);
    EXPECT_TRUE(g_pAppHelper->FileExists(m_Host.RootPath() + "out/scene_files/A&B wood.png"));
    EXPECT_EQ(TovrmlProblems(path.str()), "");
    EXPECT_EQ(SchemaProblems("'" + path.str() + "'"), "");
}

TEST_F(X3dValidation, EveryKindOfObjectGivesASceneBrowsersAcceptWithEmbeddedFiles)
{
    const CHmString path = m_Host.RootPath() + "inline.x3d";
    const std::string text = WriteScene(path, HM_3D_VIEWER_OTHER, "", HM_X3D_URL_INLINE_BASE64);
    EXPECT_EQ(UsesWithoutDefinition(text), "");
    EXPECT_NE(text.find("url='\"data:image/png;base64,"), std::string::npos);
    EXPECT_NE(text.find("url='\"data:model/x3d+xml;base64,"), std::string::npos);
    EXPECT_EQ(text.find("file://"), std::string::npos);
    EXPECT_EQ(TovrmlProblems(path.str()), "");
    EXPECT_EQ(SchemaProblems("'" + path.str() + "'"), "");
}

TEST_F(X3dValidation, EveryPrototypeFileStandsOnItsOwn)
{
    const CHmString folder = ResourcesFolder() + "lib-x3d/";
    SHmSearchRec rec;
    std::vector<CHmString> names;
    if (g_pAppHelper->FileFindFirst(folder + "*.x3d", false, &rec)) {
        do
            names.push_back(rec.name);
        while (g_pAppHelper->FileFindNext(false, &rec));
        g_pAppHelper->FileFindClose(&rec);
    }
    ASSERT_GT(names.size(), 100u);
    std::string wrapped;
    g_pAppHelper->CreateFolder(m_Host.RootPath() + "protos");
    for (const CHmString& name : names) {
        const CHmString path = m_Host.RootPath() + "protos/" + name;
        WriteText(path, WrapScene(CHmTestHost::ReadFile(folder + name)));
        EXPECT_EQ(TovrmlProblems(path.str()), "") << name.c_str();
        wrapped += "'" + path.str() + "' ";
    }
    EXPECT_EQ(SchemaProblems(wrapped), "");
}

TEST_F(X3dValidation, ClearSurfacesCastNoShadowInTheBuiltInView)
{
    // The flag belongs on the Appearance, where the built-in view's engine
    // reads it; on the Material it would be dropped with a warning.
    CHmPart glass = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 100, 100);
    glass.m_AppearFill.m_Material1.m_nTransparency = 70;
    MemoryScene protos;
    const CHmString path = m_Host.RootPath() + "shadows.x3d";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    SHm3DExportPars pars = MakePars(f, HM_3D_VIEWER_BUILTIN);
    pars.bShadows = true;
    CHmWrlProtosGenerator::WriteText(&pars, CHmString(WrapScene("").substr(0, WrapScene("").find("</Scene>"))));
    glass.WriteVRMLProto(&pars);
    glass.ExportToVRML(&pars, nullptr, nullptr, 0, 0);
    CHmWrlProtosGenerator::WriteText(&pars, "</Scene>\n</X3D>\n");
    std::fclose(f);
    const std::string text = CHmTestHost::ReadFile(path);
    EXPECT_NE(text.find("<Appearance DEF=\"HM_WRLAPP_1\" shadowCaster=\"false\"><Material diffuseColor="),
              std::string::npos)
        << text;
    EXPECT_EQ(TovrmlProblems(path.str()), "");
}
