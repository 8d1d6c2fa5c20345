// The shared X3D machinery: names the 3D viewer finds nodes by, the dependency
// lists of the prototype library, and the per-export state whose DEF/USE
// reuse must never leave a reference without its definition. The cases are
// the exact texts other writers and the viewer depend on.

#include "objects/X3dTestSupport.h"

#include <fstream>

using namespace vellomar_x3d_test;

namespace
{
using X3dGenerator = X3dTest;
} // namespace

// Two digits is a minimum width, not a limit: 3 becomes 03, 0 becomes 00, and 123 keeps its three
// digits instead of being cut. The flag of a wall name is spelled as H1 or H0.
TEST(X3dExportPars, NodeNamesPadToTwoDigitsAndGrowBeyond)
{
    EXPECT_EQ(SHm3DExportPars::FloorNodeName(3), CHmString("HM_FLOOR_03"));
    EXPECT_EQ(SHm3DExportPars::FloorNodeName(123), CHmString("HM_FLOOR_123"));
    EXPECT_EQ(SHm3DExportPars::LayerNodeName(7, 12), CHmString("HM_LAYER_F07L12"));
    EXPECT_EQ(SHm3DExportPars::WallNodeName(0, true), CHmString("HM_WALLS_F00H1"));
    EXPECT_EQ(SHm3DExportPars::WallNodeName(2, false), CHmString("HM_WALLS_F02H0"));
    EXPECT_EQ(SHm3DExportPars::SunNodeName(), CHmString("HM_THE_SUN"));
    EXPECT_EQ(SHm3DExportPars::TerrainMaterialNodeName(), CHmString("HM_TERRAIN_MAT"));
    // With 100 as the first argument, a second argument of 1 gives 1/100 and 6 gives 1.0. A plain
    // multiplication would give 0.06, so the second argument picks a case and is not a factor.
    EXPECT_DOUBLE_EQ(SHm3DExportPars::ScaleFor(100, 1), 0.01);
    EXPECT_DOUBLE_EQ(SHm3DExportPars::ScaleFor(100, 6), 1.0);
}

TEST_F(X3dGenerator, DependencyListsFollowTheLineRules)
{
    // Each line of this text exercises one parsing rule, and the order matters for A: its second
    // line replaces the first list, leaving X alone and not B, C, X.
    const CHmString file = m_Host.WriteFile("deps.txt", "A:B,C\n"
                                                        "A:X\n"
                                                        "Empty:\n"
                                                        ":dep\n"
                                                        "no colon here\n"
                                                        "Gap:B,,C\n"
                                                        "Tail:B,C,\n");
    HmProtoDependsMap deps;
    // The entry is seeded before loading to show that a name with nothing after its colon leaves
    // an existing list as it was, neither clearing nor removing it.
    deps["Empty"] = {"kept"};
    ASSERT_TRUE(SHm3DExportPars::LoadProtoDepends(deps, file));
    EXPECT_EQ(deps["A"], CHmStringList({"X"}));
    EXPECT_EQ(deps["Empty"], CHmStringList({"kept"}));
    // An empty item between two commas is kept as an empty string, while the one after a trailing
    // comma is dropped, so Tail has two items and not three.
    EXPECT_EQ(deps["Gap"], CHmStringList({"B", "", "C"}));
    EXPECT_EQ(deps["Tail"], CHmStringList({"B", "C"}));
    EXPECT_EQ(deps.count(""), 0u);
    // Seven lines end as four keys: A, Empty, Gap and Tail. The two A lines share a key, and the
    // line without a name and the line without a colon add none.
    EXPECT_EQ(deps.size(), 4u);

    // A file that can't be opened is reported by the return value, and the map the caller passed
    // in keeps its entry.
    HmProtoDependsMap untouched{{"Z", {"Y"}}};
    EXPECT_FALSE(SHm3DExportPars::LoadProtoDepends(untouched, m_Host.DataPath("missing.txt")));
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(X3dFloorLayerVis, CompatibilityComparesStructureNotVisibility)
{
    // Builds a state with a single floor, number 0. The flag goes to the floor and to its layers
    // alike, so two states made with different flags differ at both levels.
    auto make = [](std::vector<int> layers, bool visible) {
        CHm3DFloorLayerVis v;
        CHm3DFloorLayerVis::SHmFloorVis f;
        f.nFloor = 0;
        f.bVisible = visible;
        for (int id : layers)
            f.listLayers.push_back({id, visible});
        v.m_listFloors.push_back(f);
        return v;
    };
    EXPECT_TRUE(make({1, 2}, true).IsCompatible(make({1, 2}, false)));
    // Visibility is equal here, so the order of the layer ids alone makes the two incompatible.
    EXPECT_FALSE(make({1, 2}, true).IsCompatible(make({2, 1}, true)));
    // One floor against none is a structural difference, whereas two states without floors count
    // as compatible.
    EXPECT_FALSE(make({1}, true).IsCompatible(CHm3DFloorLayerVis()));
    EXPECT_TRUE(CHm3DFloorLayerVis().IsCompatible(CHm3DFloorLayerVis()));
}

TEST_F(X3dGenerator, OneCounterNumbersTexturesAppearancesAndWallColoursInOrder)
{
    const CHmString png = m_Host.WriteFile("t.png", std::string("\x89PNG\r\n\x1A\n", 8) + "rest");
    CHmAppearance tex;
    tex.m_Material1.m_sTexture = png;
    MemoryScene scene;
    SHm3DExportPars pars = MakePars(scene.File());
    // Takes number 1. The url value is a quoted string inside the attribute, which is why the
    // attribute itself uses single quotes.
    EXPECT_EQ(CHmWrlProtosGenerator::GetFloorTextureNode(&tex, true, &pars),
              CHmString("<ImageTexture DEF=\"HM_WRLTEX_1\" repeatS=\"false\" repeatT=\"false\" url='\"file://") +
                  png + "\"'/>");
    CHmPart part = MakeShown(HM_PT_LIBRARYOBJECT, 5, 0, 0, 100, 100, 100);
    CHmString name;
    unsigned colour = 0;
    // The first appearance gets number 2, not 1, because the texture above drew from the same
    // counter. The name is also handed back through the output argument, so a caller can refer to
    // the node without parsing its text.
    EXPECT_EQ(CHmWrlProtosGenerator::GetPartAppearance_helper(&part, &part.m_AppearFill, false, &pars, 100, 100, name,
                                                              colour),
              CHmString("<Appearance DEF=\"HM_WRLAPP_2\"><Material diffuseColor=\"0.50 0.50 0.50\" "
                        "transparency=\"0.00\" specularColor=\"0.00 0.00 0.00\" shininess=\"0.200\" /></Appearance>"));
    EXPECT_EQ(name, CHmString("HM_WRLAPP_2"));
    // The colour keeps red in its lowest byte: 0x0000FF comes out as 1.00 0.00 0.00.
    const CHmMaterial wall(0x0000FF, 0, "");
    EXPECT_EQ(CHmWrlProtosGenerator::GetSimpleColorWallApearanceNode(&wall),
              CHmString("<Appearance DEF=\"HM_WRLWALLCOL_3\"><Material diffuseColor=\"1.00 0.00 0.00\"/></Appearance>"));
    EXPECT_EQ(CHmWrlProtosGenerator::GetSimpleColorWallApearanceNode(&wall),
              CHmString("<Appearance USE=\"HM_WRLWALLCOL_3\"/>"));
    // Same colour as the wall but 50 percent transparent. It must get a full node of its own; if
    // the lookup went by colour alone, this call would return a USE of the opaque wall.
    const CHmMaterial glass(0x0000FF, 50, "");
    EXPECT_TRUE(CHmWrlProtosGenerator::GetSimpleColorWallApearanceNode(&glass).Contains("transparency=\"0.50\""));

    // Clearing has to forget the known colours together with the counter. If the colour survived,
    // the next call would return a USE whose definition is not in the new file.
    CHmWrlProtosGenerator::Clear();
    EXPECT_EQ(CHmWrlProtosGenerator::GetSimpleColorWallApearanceNode(&wall),
              CHmString("<Appearance DEF=\"HM_WRLWALLCOL_1\"><Material diffuseColor=\"1.00 0.00 0.00\"/></Appearance>"));
}

TEST_F(X3dGenerator, NeutralMaterialAndCollisionProxyAreDefinedOnceThenUsed)
{
    EXPECT_EQ(CHmWrlProtosGenerator::GetDefaultWhiteMaterial(false),
              CHmString("<Material DEF=\"HM_NEUTRAL_TEX_MAT\" diffuseColor=\"1 1 1\"/>"));
    // The wall variant refers to the material the other function defined, so both share one name
    // and one record of whether it has been written.
    EXPECT_EQ(CHmWrlProtosGenerator::GetDefaultWhiteWallMaterial(true),
              CHmString("<Material USE=\"HM_NEUTRAL_TEX_MAT\"/>"));
    EXPECT_EQ(CHmWrlProtosGenerator::GetDefaultCollisionProxy(),
              CHmString("<ProtoInstance containerField=\"proxy\" name=\"BBoxRect\" DEF=\"HM_BBOXRECT\"/>"));
    EXPECT_EQ(CHmWrlProtosGenerator::GetDefaultCollisionProxy(),
              CHmString("<ProtoInstance containerField=\"proxy\" name=\"BBoxRect\" USE=\"HM_BBOXRECT\"/>"));
    // These three counters run separately from each other, and the fixed-name definitions above
    // don't advance them, so each hands out 1 first.
    EXPECT_EQ(CHmWrlProtosGenerator::GetIncGenericCounter(), 1);
    EXPECT_EQ(CHmWrlProtosGenerator::GetIncSoundClipCounter(), 1);
    EXPECT_EQ(CHmWrlProtosGenerator::GetIncDoorFrameCounter(), 1);
}

TEST_F(X3dGenerator, AppearanceWithoutNameGetsAGenericDefForItsFirstUse)
{
    // Uses up generic numbers 1 to 4, so the name below must end in 5 and is shown to come from
    // this counter.
    for (int i = 0; i < 4; ++i)
        CHmWrlProtosGenerator::GetIncGenericCounter();
    CHmString first, later;
    CHmWrlProtosGenerator::SplitDefUseApprearance("<Appearance><Material/></Appearance>", first, later);
    EXPECT_EQ(first, CHmString("<Appearance DEF=\"HM_REUSE_APP5\" ><Material/></Appearance>"));
    EXPECT_EQ(later, CHmString("<Appearance USE=\"HM_REUSE_APP5\"/>"));

    // An appearance that already has a name keeps it for later uses; one that is already a
    // reference passes through as its own first use.
    CHmWrlProtosGenerator::SplitDefUseApprearance("<Appearance DEF=\"N\"><Material/></Appearance>", first, later);
    EXPECT_EQ(later, CHmString("<Appearance USE=\"N\"/>"));
    CHmWrlProtosGenerator::SplitDefUseApprearance("<Appearance USE=\"N\"/>", first, later);
    EXPECT_EQ(first, CHmString("<Appearance USE=\"N\"/>"));
    EXPECT_EQ(CHmWrlProtosGenerator::ReuseAppearanceNode("<Appearance DEF=\"Q\">x</Appearance>"),
              CHmString("<Appearance USE=\"Q\"/>"));
    // An empty name can't be referred to, so the node is returned whole instead of as a USE
    // pointing nowhere.
    EXPECT_EQ(CHmWrlProtosGenerator::ReuseAppearanceNode("<Appearance DEF=\"\">x</Appearance>"),
              CHmString("<Appearance DEF=\"\">x</Appearance>"));
}

TEST_F(X3dGenerator, FrontWithoutItsOwnColourUsesTheFill)
{
    CHmPart part = MakeShown(HM_PT_LIBRARYOBJECT, 20, 0, 0, 100, 100, 100);
    // Guards the premise: the part type has to support a front colour, or the check on the front
    // text would say nothing about falling back to the fill.
    ASSERT_TRUE(part.HasCap(HM_CAP_FRONT_COLOR));
    MemoryScene scene;
    SHm3DExportPars pars = MakePars(scene.File());
    CHmString fill, front;
    // The fill carries the DEF and the front the USE, so whoever writes these texts must put the
    // fill first; a USE has to follow its definition.
    CHmWrlProtosGenerator::GetPartAppearanceNode(fill, front, &part, &pars, 0, 0, HM_TAKE_BOTH);
    EXPECT_TRUE(fill.StartsWith("<Appearance DEF=\"HM_WRLAPP_1\">"));
    EXPECT_EQ(front, CHmString("<Appearance USE=\"HM_WRLAPP_1\"/>"));
}

TEST_F(X3dGenerator, ComplexFaceSetListsEightPointsAndSixFacesPerBox)
{
    CHmWrlComplexFaceSetGenerator gen;
    // With no boxes added the result is an empty string, not a shape without faces.
    EXPECT_EQ(gen.GetIndexedFaceSet("A"), CHmString());
    gen.AddRect(0, 0, 0, 1, 2, 3);
    // Points 0 to 3 lie at z = 0 and points 4 to 7 repeat them at z = 3, so index n + 4 sits above
    // n; -1 ends a face. With ccw false and solid true, the corners must run clockwise seen from
    // outside. Reversing a face would make it invisible from there.
    EXPECT_EQ(gen.GetIndexedFaceSet("A"),
              CHmString("<Shape>\n A\n <IndexedFaceSet solid=\"true\" ccw=\"false\" coordIndex=\"3 2 1 0 -1 4 5 6 7 "
                        "-1 0 1 5 4 -1 2 3 7 6 -1 3 0 4 7 -1 1 2 6 5 -1, \"><Coordinate point=\"0.000 0.000 0.000, "
                        "0.000 2.000 0.000, 1.000 2.000 0.000, 1.000 0.000 0.000, 0.000 0.000 3.000, 0.000 2.000 "
                        "3.000, 1.000 2.000 3.000, 1.000 0.000 3.000, \"/></IndexedFaceSet>\n</Shape>"));
}

TEST_F(X3dGenerator, LibraryPrototypesFollowTheirDependenciesOnceEvenInACycle)
{
    m_Host.WriteFile("lib/A.x3d", "[A]");
    m_Host.WriteFile("lib/B.x3d", "[B]");
    m_Host.WriteFile("lib/C.x3d", "[C]");
    // A needs C and C needs A. A must count as handled before its dependencies are visited, or the
    // recursion would not end.
    HmProtoDependsMap deps{{"A", {"B", "C"}}, {"C", {"B", "A"}}};
    MemoryScene scene;
    SHm3DExportPars pars = MakePars(scene.File());
    // The folder brings its own trailing slash and the extension its dot; both are needed to reach
    // lib/A.x3d from the bare name A.
    pars.sProtoFolder = m_Host.RootPath() + "lib/";
    pars.sProtoExt = ".x3d";
    pars.pProtoDepends = &deps;
    CHmWrlProtosGenerator::WriteStdLibProto("B", &pars);
    CHmWrlProtosGenerator::WriteStdLibProto("A", &pars);
    CHmWrlProtosGenerator::WriteStdLibProto("A", &pars);
    CHmWrlProtosGenerator::WriteStdLibProto("Missing", &pars);
    // B is written by the first call. The call for A skips B, goes to C, finds B and A already
    // handled, writes C and then A itself. The second request for A adds nothing.
    EXPECT_EQ(scene.Text(), "[B][C][A]");
    // A prototype without a file adds no text, yet its name is recorded as handled.
    EXPECT_EQ(CHmWrlProtosGenerator::g_setStdLibProtoWritten.count("Missing"), 1u);
}

TEST_F(X3dGenerator, ObjectsAskForTheirPrototypesAndMechanisms)
{
    MemoryScene scene;
    SHm3DExportPars pars = MakePars(scene.File());
    // Names are recorded even though there is no file to write to, so the set can be checked
    // without any prototype files on disk.
    pars.pFile = nullptr; // names only
    CHmPart garage = MakeShown(HM_PT_LIBRARYOBJECT, 246, 0, 0, 100, 10, 200);
    garage.m_nSubType = 2;
    garage.m_nHandleType = 3;
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&garage, &pars), CHmString("LibraryObject246"));
    // The handle type 3 and the subtype 2 set above reappear as the number at the end of
    // DoorHandleModel3 and GarageDoor2.
    for (const char* n : {"LibraryObject246", "WindowSub0", "DoorHandleModel3", "GarageDoor2"})
        EXPECT_EQ(CHmWrlProtosGenerator::g_setStdLibProtoWritten.count(n), 1u) << n;
    CHmPart overlay = MakeShown(HM_PT_LIBRARYOBJECT, 267, 0, 0, 100, 10, 200);
    CHmWrlProtosGenerator::WriteExternProto(&overlay, &pars);
    EXPECT_EQ(CHmWrlProtosGenerator::g_setStdLibProtoWritten.count("UserPicLibraryObject267"), 1u);
    EXPECT_EQ(CHmWrlProtosGenerator::g_setStdLibProtoWritten.count("OverlayLibraryObject267"), 1u);
    CHmPart box = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 10, 200);
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&box, &pars), CHmString("Rectangle"));
}

TEST_F(X3dGenerator, ModelPrototypesAreDeclaredOncePerKeyAndAMissingModelFallsBack)
{
    const CHmString model = m_Host.WriteFile("chair.x3d", "<?xml version=\"1.0\"?><X3D/>");
    MemoryScene scene;
    SHm3DExportPars pars = MakePars(scene.File());
    CHmPart a = MakeShown(HM_PT_LIBRARYOBJECT, 5, 0, 0, 100, 100, 100);
    a.m_sWrlProto = model;
    a.m_sWrlPrototype = "Chair";
    // An exact copy shares file and prototype name with the first part, while the next one changes
    // the prototype name alone. Both halves belong to the key, hence Imported1 twice and then
    // Imported2.
    CHmPart b = a;
    CHmPart c = a;
    c.m_sWrlPrototype = "Stool";
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&a, &pars), CHmString("Imported1"));
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&b, &pars), CHmString("Imported1"));
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&c, &pars), CHmString("Imported2"));
    EXPECT_EQ(scene.Text(), "<ExternProtoDeclare name=\"Imported1\" url='\"file://" + model.str() +
                                "#Chair\"'/>\n<ExternProtoDeclare name=\"Imported2\" url='\"file://" + model.str() +
                                "#Stool\"'/>\n");

    // The copy still carries the prototype name Chair, so the refusal comes from the model file
    // and not from an empty name.
    CHmPart upper = a;
    upper.m_sWrlProto = m_Host.WriteFile("chair.WRL", "#VRML V2.0 utf8\n");
    EXPECT_FALSE(upper.HasExternalVRMLViaPrototype());

    CHmPart missing = a;
    missing.m_sWrlProto = m_Host.DataPath("gone.x3d");
    // The fallback is the plain name without the type number 5, and the failed model leaves no
    // entry among the declared ones.
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&missing, &pars), CHmString("LibraryObject"));
    EXPECT_EQ(CHmWrlProtosGenerator::g_ExternProtos.size(), 2u);
}

TEST_F(X3dGenerator, EqualNodesAreDefinedOnceAndUsedAfterwards)
{
    const CHmString node = "<Transform scale=\"1 1 1\"><Shape/></Transform>";
    // The DEF goes in right after the tag name, and the existing attributes follow it unchanged.
    EXPECT_EQ(CHmWrlProtosGenerator::CacheEntirePartNode(node),
              CHmString("<Transform DEF=\"HM_PART1\" scale=\"1 1 1\"><Shape/></Transform>"));
    EXPECT_EQ(CHmWrlProtosGenerator::CacheEntirePartNode(node), CHmString("<Transform USE=\"HM_PART1\" />"));
    const CHmString proto = "<ProtoInstance name=\"Rectangle\"><fieldValue/></ProtoInstance>";
    CHmWrlProtosGenerator::CacheEntirePartNode(proto);
    // The number is shared between node kinds, so this one is 2. Unlike the Transform, the short
    // form of a ProtoInstance repeats its name attribute.
    EXPECT_EQ(CHmWrlProtosGenerator::CacheEntirePartNode(proto),
              CHmString("<ProtoInstance USE=\"HM_PART2\" name=\"Rectangle\"/>"));
    // Text without a complete opening tag has no place for a DEF and comes back unchanged.
    EXPECT_EQ(CHmWrlProtosGenerator::CacheEntirePartNode("<Shape/"), CHmString("<Shape/"));
    EXPECT_EQ(CHmWrlProtosGenerator::CacheEntirePartNode("x"), CHmString("x"));
}

TEST_F(X3dGenerator, NamesThatNeverReachTheFileAreHandedOutAgain)
{
    CHmPart part = MakeShown(HM_PT_LIBRARYOBJECT, 5, 0, 0, 100, 100, 100);
    MemoryScene scene;
    SHm3DExportPars pars = MakePars(scene.File());
    CHmString name;
    unsigned colour = 0;
    // The mark delimits the names defined from here on. It must be taken before the node is built
    // and given back together with the text that is finally written.
    size_t mark = CHmWrlProtosGenerator::BeginNode();
    const CHmString dropped =
        CHmWrlProtosGenerator::GetPartAppearance_helper(&part, &part.m_AppearFill, false, &pars, 1, 1, name, colour);
    CHmWrlProtosGenerator::GetDefaultCollisionProxy();
    // The committed text contains neither the appearance nor the proxy just defined, so both names
    // must be forgotten; otherwise the next node would hold references to definitions that never
    // reached the file.
    CHmWrlProtosGenerator::CommitNode(mark, "<Group/>");
    mark = CHmWrlProtosGenerator::BeginNode();
    const CHmString again =
        CHmWrlProtosGenerator::GetPartAppearance_helper(&part, &part.m_AppearFill, false, &pars, 1, 1, name, colour);
    EXPECT_TRUE(again.StartsWith("<Appearance DEF=")) << again.c_str();
    EXPECT_TRUE(CHmWrlProtosGenerator::GetDefaultCollisionProxy().Contains("DEF=\"HM_BBOXRECT\""));
    // This time the text holds the appearance's DEF, so the name stays known and the next request
    // gets a USE.
    CHmWrlProtosGenerator::CommitNode(mark, again);
    EXPECT_TRUE(CHmWrlProtosGenerator::GetPartAppearance_helper(&part, &part.m_AppearFill, false, &pars, 1, 1, name,
                                                                colour)
                    .StartsWith("<Appearance USE="));
}

TEST_F(X3dGenerator, AFullDiskFailsTheExport)
{
    // /dev/full where the machine lets us write to it; a stream that takes
    // no writes fails the same way everywhere.
    const CHmString readOnly = m_Host.WriteFile("scene.x3d", "");
    for (const char* target : {"/dev/full", readOnly.c_str()}) {
        // The generator's state is shared by both rounds. Without a reset, an error left by the
        // first target could satisfy the checks for the second.
        CHmWrlProtosGenerator::Clear();
        // Compares pointers, not text. This works because the list holds the very pointer readOnly
        // returns and the string isn't changed in between.
        FILE* f = std::fopen(target, target == readOnly.c_str() ? "r" : "w");
        if (!f)
            continue;
        SHm3DExportPars pars = MakePars(f);
        // 64 KiB is meant to outgrow the usual stream buffer; a short text could sit there
        // unwritten, and its failure would show up only on flushing.
        CHmWrlProtosGenerator::WriteText(&pars, CHmString(std::string(64 * 1024, 'x')));
        EXPECT_FALSE(CHmWrlProtosGenerator::FinishFile(&pars)) << target;
        EXPECT_TRUE(CHmWrlProtosGenerator::HasErrors()) << target;
        // The caller still owns the stream after FinishFile and has to close it, even when
        // finishing failed.
        std::fclose(f);
    }
}
