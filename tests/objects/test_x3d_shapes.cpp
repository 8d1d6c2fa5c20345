// Shapes made in code: the box face set every board and tread is built from,
// corner sofas, shelf grids, extruded outlines, tiled solids and the payload
// shapes of stairs and wardrobes. The texts are the ones the 3D view renders,
// so the cases pin their exact numbers where a wrong index or ratio would
// show as a broken surface.

#include "objects/X3dTestSupport.h"

#include "objects/PartPayloadStairs.h"
#include "objects/PartPayloadWardrobe.h"

using namespace vellomar_x3d_test;

namespace
{
class X3dShapes : public X3dTest
{
protected:
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};
} // namespace

TEST(X3dBox, OneFaceWithItsNameAndTexturePoints)
{
    EXPECT_EQ(CHmPartPayload::ExportRectToVRML(0, 1, 0, 1, 0, 1, 0x04, 2, 3, "APP", "X"),
              CHmString("<Shape DEF=\"X\"> APP <IndexedFaceSet coordIndex=\"1 2 6 5 -1, \" texCoordIndex=\"5 4 2 3 "
                        "-1, \" solid=\"true\"><Coordinate point=\"0.000 0.000 0.000, 0.000 0.000 1.000, 1.000 0.000 "
                        "1.000, 1.000 0.000 0.000, 0.000 1.000 0.000, 0.000 1.000 1.000, 1.000 1.000 1.000, 1.000 "
                        "1.000 0.000\"/> <TextureCoordinate point=\"1.000 1.000, 0 1.000, 0 0, 1.000 0,   0 2.000, "
                        "1.000 2.000, 3.000 2.000, 3.000 0\"/> </IndexedFaceSet></Shape>\n"));
}

TEST(X3dBox, FacesComeInTableOrderAndNoFacesGiveEmptyLists)
{
    const CHmString all = CHmPartPayload::ExportRectToVRML(0, 1, 0, 1, 0, 1, 0xFF, 1, 1, "", "");
    EXPECT_TRUE(all.Contains("coordIndex=\"3 2 1 0 -1, 4 5 6 7 -1, 0 1 5 4 -1, 2 3 7 6 -1, 3 0 4 7 -1, 1 2 6 5 -1, \""));
    EXPECT_TRUE(all.Contains("texCoordIndex=\"3 0 1 2 -1, 3 0 1 2 -1, 6 4 2 7 -1, 6 4 2 7 -1, 5 4 2 3 -1, 5 4 2 3 -1, \""));
    EXPECT_TRUE(all.StartsWith("<Shape > "));
    const CHmString none = CHmPartPayload::ExportRectToVRML(0, 1, 0, 1, 0, 1, 0, 1, 1, "", "");
    EXPECT_TRUE(none.Contains("coordIndex=\"\" texCoordIndex=\"\""));
}

TEST_F(X3dShapes, CornerSofaThicknessFallsBackAndIsCapped)
{
    CHmPart sofa = MakeShown(HM_PT_LIBRARYOBJECT, 299, 0, 0, 160, 160, 80);
    sofa.m_dThickness = 40;
    const std::string right = Export(sofa);
    EXPECT_NE(right.find("<Transform translation=\"0 0 0\" scale=\"0.750 1 0.250\"><ProtoInstance "
                         "name=\"CornerSofaBackR\">"),
              std::string::npos)
        << right;
    EXPECT_NE(right.find("<Transform translation=\"0.750 0 0\" scale=\"0.250 1 0.250\"><ProtoInstance "
                         "name=\"CornerSofaCornerR\">"),
              std::string::npos);
    EXPECT_NE(right.find("<Transform translation=\"0.750 0 0.250\" scale=\"0.250 1 0.750\"><ProtoInstance "
                         "name=\"CornerSofaExtensionR\">"),
              std::string::npos);

    CHmWrlProtosGenerator::Clear();
    CHmPart left = MakeShown(HM_PT_LIBRARYOBJECT, 298, 0, 0, 200, 80, 80);
    left.m_dThickness = 0; // half the length: 40
    EXPECT_NE(Export(left).find("<Transform translation=\"0.200 0 0\" scale=\"0.800 1 0.500\">"), std::string::npos);
    CHmWrlProtosGenerator::Clear();
    left.m_dThickness = 100; // capped at 0.9 of the length: 72
    EXPECT_NE(Export(left).find("<Transform translation=\"0.360 0 0\" scale=\"0.640 1 0.900\">"), std::string::npos);
}

TEST_F(X3dShapes, ShelfGridBoardsSitWhereTheCellsEnd)
{
    CHmPart shelf = MakeShown(HM_PT_LIBRARYOBJECT, 313, 0, 0, 100, 40, 200);
    shelf.m_dThickness = 2;
    shelf.m_nSubType = 0x0302; // 2 rows, 3 columns
    const std::string text = Export(shelf);
    EXPECT_NE(text.find("<Shape DEF=\"SH1_BOT\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<Transform translation=\"0 0.990 0\"><Shape USE=\"SH1_BOT\"/></Transform>"), std::string::npos);
    EXPECT_NE(text.find("<Transform translation=\"0.980 0 0\"><Shape USE=\"SH1_LEFT\"/></Transform>"), std::string::npos);
    // The first divider runs from 0.02 + 0.3133 to that plus 0.01.
    EXPECT_NE(text.find("0.333 0.010 0.000, 0.333 0.010 1.000, 0.343 0.010 1.000"), std::string::npos);
    // bottom, top, left, right, two dividers, one shelf
    EXPECT_EQ(Count(text, "<Shape "), 7);

    CHmWrlProtosGenerator::Clear();
    CHmPart backed = shelf;
    backed.m_nLibObjID = 314;
    backed.m_dThickness = 50;
    const std::string withBack = Export(backed);
    EXPECT_NE(withBack.find("0.100 0.000 1.000, 0.100 0.000 0.000"), std::string::npos) << "tw capped at 0.1";
    EXPECT_NE(withBack.find("0.000 0.000 0.000, 0.000 0.000 0.050"), std::string::npos) << "back panel";
}

TEST_F(X3dShapes, ATriangleWithoutPointsIsTheRightTriangleOfTheBox)
{
    CHmPart tri = MakeShown(HM_PT_TRIANGLE, 0, 0, 0, 100, 100, 100);
    const std::string text = Export(tri);
    EXPECT_NE(text.find("<Extrusion crossSection=\"0.000 0.000 1.000 0.000 0.000 1.000 0.000 0.000 \" "
                        "convex=\"false\" ccw=\"false\" />"),
              std::string::npos)
        << text;
    EXPECT_EQ(tri.m_Polygon.m_Points.size(), 3u);
}

TEST_F(X3dShapes, ABezierEdgeAddsNineIntermediatePoints)
{
    CHmPart poly = MakeShown(HM_PT_POLYGON, 0, 0, 0, 100, 100, 100);
    poly.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(1000, 1000), CHmDPoint(0, 1000)};
    poly.m_Polygon.m_Bezier = {true, false, false, false};
    poly.m_Polygon.m_BezierControlPoints = {CHmDPoint(300, -300), CHmDPoint(700, -300)};
    poly.m_Polygon.m_iKind = 1;
    const std::string text = Export(poly);
    const size_t start = text.find("crossSection=\"") + 14;
    const std::string section = text.substr(start, text.find('"', start) - start);
    EXPECT_EQ(Count(section, " ") / 2, 4 + 9 + 1) << section;
    EXPECT_NE(section.find("0.500 -0.225 "), std::string::npos) << section; // curve midpoint
    EXPECT_NE(text.find("ccw=\"true\""), std::string::npos);
}

TEST_F(X3dShapes, PlainBoxIsAPrototypeAndTiledBoxAFaceSet)
{
    CHmPart box = MakeShown(HM_PT_RECTANGLE, 122, 0, 0, 100, 50, 25);
    EXPECT_NE(Export(box).find("<ProtoInstance DEF=\"HM_PART1\" name=\"LibraryObject122\">"), std::string::npos);

    CHmWrlProtosGenerator::Clear();
    box.m_AppearFill.m_nTiling = 1;
    box.m_AppearFill.m_dTileWidth = 10;
    box.m_AppearFill.m_Material1.m_sTexture =
        m_Host.WriteFile("tile.png", std::string("\x89PNG\r\n\x1A\n", 8) + "x");
    const std::string tiled = Export(box);
    EXPECT_NE(tiled.find("<TextureCoordinate point=\"1 1, 0 1, 0 0, 1 0, 0 0.500, 1 0.500, 0.500 0.500, 0.500 0\" />"),
              std::string::npos)
        << tiled;
    EXPECT_NE(tiled.find("<TextureTransform scale=\"10.000 5.000\" rotation=\"3.1416\"/>"), std::string::npos) << tiled;
}

TEST_F(X3dShapes, TexturedWedgesNumberTheirSharedCoordinates)
{
    CHmPart wedge = MakeShown(HM_PT_LIBRARYOBJECT, 123, 0, 0, 100, 100, 100);
    wedge.m_AppearFill.m_nTiling = 1;
    wedge.m_AppearFill.m_dTileWidth = 10;
    wedge.m_AppearFill.m_Material1.m_sTexture =
        m_Host.WriteFile("tile.png", std::string("\x89PNG\r\n\x1A\n", 8) + "x");
    MemoryScene protos, scene;
    SHm3DExportPars pars = MakePars(protos.File());
    wedge.WriteVRMLProto(&pars);
    pars.pFile = scene.File();
    CHmPart second = wedge;
    second.m_dPosX = 300;
    wedge.ExportToVRML(&pars, nullptr, nullptr, 0, 0);
    second.ExportToVRML(&pars, nullptr, nullptr, 0, 0);
    const std::string text = scene.Text();
    EXPECT_NE(text.find("<Coordinate DEF=\"HM_COORD1\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Coordinate USE=\"HM_COORD1\"/>"), std::string::npos);
    EXPECT_NE(text.find("<Coordinate DEF=\"HM_COORD3\""), std::string::npos) << "HM_PART2 took number 2";
    // The slope shares the fill's appearance by reference.
    EXPECT_EQ(Count(text, "<ImageTexture DEF="), 1);
}

TEST_F(X3dShapes, OneStepSolidStairsHaveTheirExactFaces)
{
    CHmPart stairs = MakeShown(HM_PT_LIBRARYOBJECT, 65, 0, 0, 100, 300, 280);
    auto* payload = new CHmStairsPayload();
    payload->m_nSteps = 1;
    stairs.m_pPayload = payload;
    const CHmString text = payload->ExportToVRML(&stairs, "F", "", nullptr, nullptr);
    EXPECT_TRUE(text.Contains("point=\"0 0 0, 0 0 1, 0.000 1.000 0, 0.000 1.000 1, 1.000 1.000 0, 1.000 1.000 1, 1 0 0, "
                              "1 0 1\""))
        << text.c_str();
    EXPECT_TRUE(text.Contains("coordIndex=\", 0 1 3 2 -1, 2 3 5 4 -1\""));
    EXPECT_TRUE(text.Contains("coordIndex=\", 4 5 7 6 -1, 6 7 1 0 -1 0 2 4 6 -1 7 5 3 1 -1\""));
    stairs.m_nSubType = 4;
    EXPECT_EQ(payload->ExportToVRML(&stairs, "F", "", nullptr, nullptr), CHmString());
    stairs.m_nSubType = 2;
    EXPECT_FALSE(payload->ExportToVRML(&stairs, "<Appearance USE=\"A\"/>", "", nullptr, nullptr)
                     .Contains("0 .0001 0"));
    EXPECT_TRUE(payload->ExportToVRML(&stairs, "<Appearance DEF=\"A\"/>", "", nullptr, nullptr).Contains("0 .0001 0"));
}

TEST_F(X3dShapes, WardrobeDoorsAndBoards)
{
    CHmPart wardrobe = MakeShown(HM_PT_LIBRARYOBJECT, 1101, 0, 0, 100, 60, 200);
    auto* payload = new CHmMorvekWardrobePayload();
    payload->m_nDoors = 2;
    payload->m_nSegmentsPerDoor = 1;
    payload->ResizeVectorsWithDefaults();
    wardrobe.m_pPayload = payload;
    MemoryScene scene;
    SHm3DExportPars pars = MakePars(scene.File());
    const CHmString text = payload->ExportToVRML(&wardrobe, "<Appearance DEF=\"W\"/>", "", &pars, nullptr);
    // Two fronts, x 0 to 0.5 and 0.5 to 1, front face only.
    EXPECT_TRUE(text.Contains("0.000 0.000 0.000, 0.000 0.000 0.950, 0.500 0.000 0.950")) << text.c_str();
    EXPECT_TRUE(text.Contains("0.500 0.000 0.000, 0.500 0.000 0.950, 1.000 0.000 0.950"));
    // Boards 1.8 units thick in a centimetre project: 0.018 of the width.
    EXPECT_TRUE(text.Contains("0.000 0.000 0.000, 0.000 0.000 1.000, 0.018 0.000 1.000"));
    EXPECT_TRUE(text.StartsWith("<Group>\n<Shape > <Appearance DEF=\"W\"/>"));

    payload->m_SegmentAppearances.resize(1);
    const CHmString fewer = payload->ExportToVRML(&wardrobe, "<Appearance DEF=\"W\"/>", "", &pars, nullptr);
    EXPECT_FALSE(fewer.Contains("0.500 0.000 0.000, 0.500 0.000 0.950, 1.000 0.000 0.950"));
}

TEST_F(X3dShapes, BanisterBalustersReachTheRail)
{
    CHmPart banister = MakeShown(HM_PT_LIBRARYOBJECT, 162, 0, 0, 300, 10, 100);
    auto* payload = new CHmBanisterStairsPayload();
    payload->m_nSteps = 5;
    banister.m_pPayload = payload;
    const CHmString text = payload->ExportToVRML(&banister, "<Appearance DEF=\"B\"/>", "", nullptr, nullptr);
    EXPECT_EQ(Count(text.str(), "<Transform USE=\"HM_BAR1\"/>"), 4);
    EXPECT_TRUE(text.Contains("<ProtoInstance name=\"Ellipse\"><fieldValue name=\"appearance\"><Appearance "
                              "USE=\"B\"/>"));
    payload->m_nSteps = 1;
    EXPECT_EQ(payload->ExportToVRML(&banister, "B", "", nullptr, nullptr), CHmString());
}
