// Objects written as X3D: the Transform that places them, the frame of
// sub-objects, the wrappers of links and sounds, the guards that skip what
// cannot be seen, the reuse of whole nodes, and the rule that a name a later
// object refers to has really been written.

#include "objects/X3dTestSupport.h"

#include <limits>

#include "foundation/Options.h"

using namespace vellomar_x3d_test;

namespace
{
class X3dObjects : public X3dTest
{
protected:
    void SetUp() override
    {
        X3dTest::SetUp();
        m_bLinks = HM_GetOptions()->b3DExportFileLinks;
        HM_GetOptions()->b3DExportFileLinks = true;
    }
    void TearDown() override
    {
        HM_GetOptions()->b3DExportFileLinks = m_bLinks;
        X3dTest::TearDown();
    }
    bool m_bLinks = true;
};

const char kGreyApp[] = "<Appearance DEF=\"HM_WRLAPP_1\"><Material diffuseColor=\"0.50 0.50 0.50\" "
                        "transparency=\"0.00\" specularColor=\"0.00 0.00 0.00\" shininess=\"0.200\" /></Appearance>";
} // namespace

TEST_F(X3dObjects, AnObjectIsPlacedAtItsCornerTurnedAndScaled)
{
    CHmPart part = MakeShown(HM_PT_LIBRARYOBJECT, 129, 100, 200, 80, 60, 75);
    part.m_dRotation = 90;
    EXPECT_EQ(Export(part), std::string("<Transform translation=\"1.000 0.000 2.000\" rotation=\"0 1 0 -1.5708\" "
                                        "scale=\"0.800 0.750 0.600\">\n  <ProtoInstance DEF=\"HM_PART1\" "
                                        "name=\"LibraryObject129\"><fieldValue name=\"appearance\">") +
                                kGreyApp + "</fieldValue></ProtoInstance></Transform>\n");
}

TEST_F(X3dObjects, ATiltNestsASecondTransform)
{
    CHmPart part = MakeShown(HM_PT_CIRCLE, 0, 0, 0, 100, 100, 100);
    part.m_dRotation3D = 45;
    const std::string text = Export(part);
    EXPECT_EQ(text.rfind("<Transform translation=\"0.000 0.000 0.000\" rotation=\"0 1 0 -0.0000\">\n <Transform "
                         "rotation=\"1 0 0 0.7854\" scale=\"1.000 1.000 1.000\">\n  <ProtoInstance DEF=",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("</Transform></Transform>\n"), std::string::npos);
}

TEST_F(X3dObjects, WhatCannotBeSeenWritesNothing)
{
    CHmPart flat = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 100, 0);
    EXPECT_EQ(Export(flat), "");
    CHmPart tiny = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 0.01, 100, 100); // 0.1 mm
    EXPECT_EQ(Export(tiny), "");
    CHmPart label = MakeShown(HM_PT_LABEL, 0, 0, 0, 100, 100, 100);
    EXPECT_EQ(Export(label), "");
    CHmPart hollow = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 100, 100);
    hollow.SetFillColor(0xEF000000u);
    EXPECT_EQ(Export(hollow), "");
    CHmPart group = MakeShown(HM_PT_COMPLEX, 0, 0, 0, 100, 100, 100);
    EXPECT_EQ(Export(group), "");
    CHmPart broken = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 100, 100);
    broken.m_dPosX = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Export(broken), "");
    broken.m_dPosX = 0;
    broken.m_dWidth = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Export(broken), "");
}

TEST_F(X3dObjects, AThinDoorIsThreeCentimetresDeep)
{
    CHmPart door = MakeShown(HM_PT_LIBRARYOBJECT, 195, 0, 0, 90, 1, 200);
    const std::string text = Export(door);
    EXPECT_NE(text.find("name=\"scale\" value=\"0.900 2.000 0.030\""), std::string::npos) << text;
}

TEST_F(X3dObjects, SubObjectsUseTheParentWidthForBothPlanAxes)
{
    CHmPart group = MakeShown(HM_PT_COMPLEX, 0, 0, 0, 200, 300, 100);
    CHmPart sub = MakeShown(HM_PT_RECTANGLE, 0, 500, 0, 500, 500, 1000);
    group.m_SubParts.push_back(sub);
    const std::string text = Export(group);
    EXPECT_EQ(text.rfind("<Transform translation=\"0.000 0.000 0.000\" rotation=\"0 1 0 -0.0000\">\n<Transform "
                         "translation=\"1.000 0.000 0.000\" rotation=\"0 1 0 -0.0000\" scale=\"1.000 1.000 1.000\">",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.substr(text.size() - 14), "\n</Transform>\n");
}

TEST_F(X3dObjects, WebLinksWrapTheNodeAndOtherLinksAreLeftOut)
{
    CHmPart part = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 100, 100);
    part.m_sFileLink = "https://example.com/a?b=1&c=2";
    std::string text = Export(part);
    EXPECT_EQ(text.rfind("<Anchor url='\"https://example.com/a?b=1&amp;c=2\"' parameter='\"target=_blank\"'>\n", 0),
              0u);
    EXPECT_EQ(text.substr(text.size() - 10), "</Anchor>\n");

    CHmWrlProtosGenerator::Clear();
    part.m_sFileLink = "C:\\dir\\f.pdf";
    text = Export(part);
    EXPECT_EQ(text.find("Anchor"), std::string::npos);

    CHmWrlProtosGenerator::Clear();
    part.m_sFileLink = "https://example.com";
    HM_GetOptions()->b3DExportFileLinks = false;
    EXPECT_EQ(Export(part).find("Anchor"), std::string::npos);
}

TEST_F(X3dObjects, ASoundClipAddsATouchSensorAndARouteAtTheEnd)
{
    CHmPart part = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 100, 100);
    part.m_sSoundClip = m_Host.WriteFile("bell.wav", std::string("RIFF\0\0\0\0WAVEfmt ", 16));
    const std::string text = Export(part);
    EXPECT_EQ(text.rfind("<Group>\n <TouchSensor DEF=\"HM_SNDTOUCH_1\" />\n <Sound><AudioClip DEF=\"HM_SND_1\" "
                         "url='\"file://",
                         0),
              0u)
        << text;
    EXPECT_EQ(CHmWrlProtosGenerator::GetLinesAtEOF(),
              CHmString("<ROUTE fromNode=\"HM_SNDTOUCH_1\" fromField=\"touchTime\" toNode=\"HM_SND_1\" "
                        "toField=\"startTime\" />\n"));
}

TEST_F(X3dObjects, IdenticalObjectsShareOneNodeButDoorsDoNot)
{
    MemoryScene scene;
    CHmPart part = MakeShown(HM_PT_LIBRARYOBJECT, 129, 0, 0, 100, 100, 100);
    for (int i = 0; i < 3; ++i)
        ExportInto(scene, part);
    const std::string text = scene.Text();
    // The first defines the appearance, the second uses it (so its text
    // differs once), the third is the second's node again.
    EXPECT_NE(text.find("<ProtoInstance DEF=\"HM_PART1\" name=\"LibraryObject129\">"), std::string::npos);
    EXPECT_NE(text.find("<ProtoInstance DEF=\"HM_PART2\" name=\"LibraryObject129\"><fieldValue "
                        "name=\"appearance\"><Appearance USE=\"HM_WRLAPP_1\"/>"),
              std::string::npos);
    EXPECT_NE(text.find("<ProtoInstance USE=\"HM_PART2\" name=\"LibraryObject129\"/>"), std::string::npos);

    CHmWrlProtosGenerator::Clear();
    MemoryScene doors;
    CHmPart door = MakeShown(HM_PT_DOOR, 0, 0, 0, 90, 10, 200);
    ExportInto(doors, door);
    ExportInto(doors, door);
    // Each door keeps its own leaf with its own angles; only the leaf's
    // model and the handle are shared.
    const std::string both = doors.Text();
    size_t leaves = 0;
    for (size_t at = both.find("<ProtoInstance name=\"OpenDoorST\">"); at != std::string::npos;
         at = both.find("<ProtoInstance name=\"OpenDoorST\">", at + 1))
        ++leaves;
    EXPECT_EQ(leaves, 2u) << both;
    EXPECT_EQ(both.find("<Transform USE"), std::string::npos);
}

TEST_F(X3dObjects, ADegeneratePolygonFirstLeavesNoReferenceWithoutDefinition)
{
    MemoryScene scene;
    CHmPart line = MakeShown(HM_PT_POLYGON, 0, 0, 0, 100, 100, 100);
    line.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(1000, 0)};
    ExportInto(scene, line);
    EXPECT_EQ(scene.Text(), "");
    CHmPart box = MakeShown(HM_PT_LIBRARYOBJECT, 5, 0, 0, 100, 100, 100);
    ExportInto(scene, box);
    const std::string text = scene.Text();
    EXPECT_NE(text.find("<Appearance DEF=\"HM_WRLAPP_"), std::string::npos) << text;
    EXPECT_EQ(text.find("<Appearance USE="), std::string::npos) << text;
}

TEST_F(X3dObjects, AFrontThatIsNotWrittenDoesNotKeepItsName)
{
    // A model drawn with the fill only drops the front text it was given; a
    // later object with the same front must define it again.
    MemoryScene scene;
    CHmPart modelled = MakeShown(HM_PT_LIBRARYOBJECT, 20, 0, 0, 100, 50, 200);
    ASSERT_TRUE(modelled.HasCap(HM_CAP_FRONT_COLOR));
    modelled.m_bFrontColorEnable = true;
    modelled.m_sWrlProto = m_Host.WriteFile("cupboard.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    modelled.m_bWrlUseModelMaterial = false;
    CHmPart plain = modelled;
    plain.m_sWrlProto.Clear();
    ExportInto(scene, modelled);
    ExportInto(scene, plain);
    const std::string text = scene.Text();
    ASSERT_NE(text.find("InlineGeometry"), std::string::npos) << text;
    size_t at = 0;
    int uses = 0;
    while ((at = text.find("USE=\"", at)) != std::string::npos) {
        const size_t end = text.find('"', at + 5);
        const std::string name = text.substr(at + 5, end - at - 5);
        EXPECT_LT(text.find("DEF=\"" + name + "\""), at) << name << "\n" << text;
        at = end;
        ++uses;
    }
}

TEST_F(X3dObjects, ALibraryObjectWithoutItsPrototypeFileIsDrawnByItsTypesPrototype)
{
    // Library object 5 has no file in the shipped library: a reference to an
    // undeclared prototype would make browsers reject the whole scene.
    MemoryScene protos;
    SHm3DExportPars pars = MakePars(protos.File());
    CHmPart part = MakeShown(HM_PT_LIBRARYOBJECT, 5, 0, 0, 100, 100, 100);
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&part, &pars), CHmString("LibraryObject"));
    EXPECT_NE(protos.Text().find("<ProtoDeclare name=\"LibraryObject\">"), std::string::npos);
    EXPECT_EQ(CHmWrlProtosGenerator::WriteExternProto(&part, &pars), CHmString("LibraryObject"));
}
