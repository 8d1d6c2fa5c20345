// The furniture of the 3D scenes: every standard library object is drawn by
// a prototype of its own family, keeps one the scene code names, or says why
// it stays a box; the objects table agrees with the objects about their
// second colour; parts of a fixed size get the object's size; and a scene of
// every library object is one a real X3D browser's converter and the X3D
// schema accept.

#include "objects/X3dTestSupport.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace vellomar_x3d_test;

namespace
{
struct SObjectRow
{
    std::string family;
    std::set<std::string> params;
    std::string note;
};

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// tools/lib-x3d-objects.txt: id | family | parameters | note.
std::map<int, SObjectRow> ObjectsTable()
{
    std::map<int, SObjectRow> rows;
    std::ifstream in(std::string(VELLOMAR_RESOURCES) + "/../tools/lib-x3d-objects.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (Trim(line).empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '|'))
            cols.push_back(Trim(col));
        if (cols.size() < 3)
            continue;
        SObjectRow row;
        row.family = cols[1];
        std::stringstream ps(cols[2]);
        std::string p;
        while (ps >> p)
            row.params.insert(p.substr(0, p.find('=')));
        row.note = cols.size() > 3 ? cols[3] : std::string();
        rows[std::stoi(cols[0])] = row;
    }
    return rows;
}

// The ids of the standard library the program ships.
std::vector<int> LibraryIds()
{
    std::vector<int> ids;
    std::ifstream in(std::string(VELLOMAR_RESOURCES) + "/Library.vel");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("LibObjID=", 0) == 0)
            ids.push_back(std::stoi(line.substr(9)));
    return ids;
}

// The value of a fieldValue of the text, or empty.
std::string FieldValue(const std::string& text, const std::string& name)
{
    const std::string key = "<fieldValue name=\"" + name + "\" value=\"";
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    return text.substr(start, text.find('"', start) - start);
}

class X3dFurniture : public X3dTest
{
};
} // namespace

TEST_F(X3dFurniture, EveryLibraryObjectHasAFamilyAKeptPrototypeOrAWrittenReasonToStayABox)
{
    const std::map<int, SObjectRow> table = ObjectsTable();
    const std::vector<int> ids = LibraryIds();
    ASSERT_GT(ids.size(), 250u);
    int families = 0;
    for (int id : ids) {
        const auto it = table.find(id);
        ASSERT_NE(it, table.end()) << "library object " << id << " is missing from tools/lib-x3d-objects.txt";
        const SObjectRow& row = it->second;
        if (row.family == "box") {
            EXPECT_FALSE(row.note.empty()) << id << " stays a box without saying why";
            continue;
        }
        families += row.family != "kept";
        const CHmString file = ResourcesFolder() + CHmString().sprintf("lib-x3d/LibraryObject%d_cs.x3d", id);
        EXPECT_TRUE(g_pAppHelper->FileExists(file)) << file.c_str();
    }
    // Most of the library is drawn as what it is.
    EXPECT_GT(families, 150);
}

TEST_F(X3dFurniture, TheObjectsTableKnowsWhichObjectsHaveASecondColour)
{
    // A family puts the second colour on its cushions, tops or fronts only
    // where the object has one; elsewhere those parts wear the body's colour
    // or a material of their own.
    for (const auto& [id, row] : ObjectsTable()) {
        const CHmPart part = MakeShown(HM_PT_LIBRARYOBJECT, id, 0, 0, 100, 100, 100);
        EXPECT_EQ(row.params.count("front") == 1, part.HasCap(HM_CAP_FRONT_COLOR)) << "library object " << id;
    }
}

TEST_F(X3dFurniture, ATablesLegsKeepTheirSizeWhenTheTableIsMadeWider)
{
    // The writing desk: a top of fixed thickness and legs of fixed section.
    CHmPart narrow = MakeShown(HM_PT_LIBRARYOBJECT, 144, 0, 0, 120, 60, 75);
    CHmPart wide = MakeShown(HM_PT_LIBRARYOBJECT, 144, 0, 0, 240, 60, 75);
    const std::string a = Export(narrow);
    CHmWrlProtosGenerator::Clear();
    const std::string b = Export(wide);
    // The inverse of the size in metres along the fixed axes, 1 elsewhere.
    EXPECT_EQ(FieldValue(a, "unscaleXZ"), "0.8333 1 1.6667") << a;
    EXPECT_EQ(FieldValue(b, "unscaleXZ"), "0.4167 1 1.6667") << b;
    EXPECT_EQ(FieldValue(a, "unscaleY"), "1 1.3333 1");
    // The legs stand in that inverse inside the object's scaled Transform.
    EXPECT_NE(a.find("scale=\"1.200 0.750 0.600\""), std::string::npos) << a;
}

TEST_F(X3dFurniture, FixedPartsGrowWithTheSceneZoomAndShrinkWithAVeryFlatObject)
{
    MemoryScene protos, scene;
    SHm3DExportPars pars = MakePars(protos.File());
    pars.dScale = 0.02; // "3DZoom" 200 in centimetres
    CHmPart table = MakeShown(HM_PT_LIBRARYOBJECT, 144, 0, 0, 120, 60, 2);
    table.WriteVRMLProto(&pars);
    pars.pFile = scene.File();
    table.ExportToVRML(&pars, nullptr, nullptr, 0, 0);
    const std::string text = scene.Text();
    // 2.4 scene units wide are 1.2 m; 2 cm high is below 5 cm, so the top
    // is as thick as 0.05 m would make it, a share of the object.
    EXPECT_EQ(FieldValue(text, "unscaleXZ"), "0.8333 1 1.6667") << text;
    EXPECT_EQ(FieldValue(text, "unscaleY"), "1 20.0000 1") << text;
}

TEST_F(X3dFurniture, APrototypeWithoutFixedPartsGetsNoSizeFields)
{
    CHmPart block = MakeShown(HM_PT_LIBRARYOBJECT, 129, 0, 0, 100, 100, 100);
    CHmPart rect = MakeShown(HM_PT_RECTANGLE, 0, 0, 0, 100, 100, 100);
    EXPECT_EQ(Export(block).find("unscale"), std::string::npos);
    CHmWrlProtosGenerator::Clear();
    EXPECT_EQ(Export(rect).find("unscale"), std::string::npos);
}

TEST_F(X3dFurniture, TheSecondColourGoesToCushionsTopsAndFrontsAndGlassAndMetalKeepTheirOwn)
{
    const auto proto = [](int id) {
        return CHmTestHost::ReadFile(ResourcesFolder() + CHmString().sprintf("lib-x3d/LibraryObject%d_cs.x3d", id));
    };
    // A bed has a second colour: its blanket wears it, the object hands it over.
    CHmPart bed = MakeShown(HM_PT_LIBRARYOBJECT, 23, 0, 0, 160, 200, 45);
    bed.m_bFrontColorEnable = true;
    const std::string scene = Export(bed);
    EXPECT_NE(scene.find("<fieldValue name=\"appearanceFront\"><Appearance"), std::string::npos) << scene;
    EXPECT_NE(proto(23).find("protoField=\"appearanceFront\""), std::string::npos);
    // An armchair has none: its cushions wear its colour.
    const std::string armchair = proto(28);
    EXPECT_EQ(armchair.find("appearanceFront"), std::string::npos);
    EXPECT_NE(armchair.find("protoField=\"appearance\""), std::string::npos);
    // The glass table's top lets the light through whatever the object's colour.
    EXPECT_NE(proto(43).find("transparency=\"0.65\""), std::string::npos);
    // The object's own transparency and shininess reach the body.
    CHmPart chair = MakeShown(HM_PT_LIBRARYOBJECT, 34, 0, 0, 45, 50, 90);
    chair.m_AppearFill.m_Material1.m_nTransparency = 40;
    chair.m_nMatShininess = 70;
    CHmWrlProtosGenerator::Clear();
    const std::string seat = Export(chair);
    EXPECT_NE(seat.find("transparency=\"0.40\""), std::string::npos) << seat;
    EXPECT_NE(seat.find("shininess=\"0.700\""), std::string::npos) << seat;
}

class X3dFurnitureScene : public X3dFurniture
{
protected:
    void SetUp() override
    {
        X3dFurniture::SetUp();
        ASSERT_TRUE(X3dCheckersInstalled())
            << "tovrmlx3d (view3dscene) and xmllint (libxml2-utils) are needed: scripts/deps.sh";
    }

    // One of every library object in a row, with and without a second colour.
    std::string WriteScene(const CHmString& path, EHm3dViewerMode mode)
    {
        std::vector<CHmPart> parts;
        double x = 0;
        for (int id : LibraryIds()) {
            CHmPart p = MakeShown(HM_PT_LIBRARYOBJECT, id, x, 0, 80, 60, 90);
            p.m_bFrontColorEnable = (id % 2) == 0;
            parts.push_back(p);
            x += 100;
        }
        return WriteObjectsScene(parts, path, mode);
    }
};

TEST_F(X3dFurnitureScene, ASceneOfEveryLibraryObjectIsOneBrowsersAccept)
{
    for (EHm3dViewerMode mode : {HM_3D_VIEWER_BUILTIN, HM_3D_VIEWER_OTHER}) {
        CHmWrlProtosGenerator::Clear();
        const CHmString path = m_Host.RootPath() + (mode == HM_3D_VIEWER_BUILTIN ? "every_cs.x3d" : "every.x3d");
        const std::string text = WriteScene(path, mode);
        // Each prototype is declared once however many objects use it.
        size_t at = 0;
        int tables = 0;
        while ((at = text.find("<ProtoDeclare name=\"LibraryObject144\"", at)) != std::string::npos) {
            ++tables;
            ++at;
        }
        EXPECT_EQ(tables, 1);
        EXPECT_NE(text.find("protoField=\"unscaleXZ\""), std::string::npos);
        EXPECT_EQ(TovrmlProblems(path.str()), "");
        EXPECT_EQ(SchemaProblems("'" + path.str() + "'"), "");
    }
}
