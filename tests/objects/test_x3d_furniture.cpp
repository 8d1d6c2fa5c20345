// The furniture of the 3D scenes: every standard library object is drawn by
// a prototype of its own family, keeps one the scene code names, or says why
// it stays a box; the objects table agrees with the objects about their
// second colour; parts of a fixed size get the object's size; and a scene of
// every library object is one a real X3D browser's converter and the X3D
// schema accept.

#include "objects/X3dTestSupport.h"

#include "libraries/UserLibrary.h"

#include <fstream>
#include <map>
#include <regex>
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

namespace
{
// What the families make each object of, as tests/objects/family_shapes.py
// reads the tables: id -> its parts' geometry nodes in order.
std::map<int, std::vector<std::string>> FamilyShapes()
{
    int code = 0;
    const std::string out =
        Run("python3 '" + std::string(VELLOMAR_RESOURCES) + "/../tests/objects/family_shapes.py' 2>&1", &code);
    EXPECT_EQ(code, 0) << out;
    std::map<int, std::vector<std::string>> shapes;
    std::stringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::stringstream names(line.substr(colon + 1));
        std::string name;
        std::vector<std::string>& parts = shapes[std::stoi(line.substr(0, colon))];
        while (names >> name)
            parts.push_back(name);
    }
    return shapes;
}

// tools/lib-x3d-table.txt: the kind of each prototype the scene code names.
std::map<std::string, std::string> PrototypeKinds()
{
    std::map<std::string, std::string> kinds;
    std::ifstream in(std::string(VELLOMAR_RESOURCES) + "/../tools/lib-x3d-table.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (Trim(line).empty() || line[0] == '#')
            continue;
        std::stringstream ss(line);
        std::string name, kind;
        std::getline(ss, name, '|');
        std::getline(ss, kind, '|');
        kinds[Trim(name)] = Trim(kind);
    }
    return kinds;
}

// The text with each prototype it instantiates followed by the body the
// scene declares for that prototype (its own instances followed in turn).
std::string Expanded(const std::string& text, const std::string& scene, int depth = 0)
{
    static const std::regex instance(R"(<ProtoInstance\b[^>]*?\bname="([^"]+)\")");
    std::string out;
    size_t done = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), instance); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position()) + static_cast<size_t>(it->length());
        out += text.substr(done, at - done);
        done = at;
        const size_t declared = scene.find("<ProtoDeclare name=\"" + (*it)[1].str() + "\"");
        EXPECT_NE(declared, std::string::npos) << (*it)[1].str() << " is not declared";
        if (declared == std::string::npos || depth >= 8)
            continue;
        const size_t body = scene.find("<ProtoBody>", declared);
        out += Expanded(scene.substr(body, scene.find("</ProtoBody>", body) - body), scene, depth + 1);
    }
    return out + text.substr(done);
}

// The geometry nodes of the text in order.
std::vector<std::string> GeometryOf(const std::string& text)
{
    static const std::regex geometry(R"(<(Box|Cylinder|Sphere|Cone|Extrusion|IndexedFaceSet)\b)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), geometry); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

// The floor's group of a scene of one object: that object's node.
std::string ObjectNode(const std::string& scene)
{
    const size_t floor = scene.find("<Switch DEF=\"" + std::string(SHm3DExportPars::FloorNodeName(0).c_str()) + "\"");
    return floor == std::string::npos ? std::string() : scene.substr(floor, scene.find("</Switch>", floor) - floor);
}

// The points of the face sets of the text, as a set: the solid whatever its
// faces and texture.
std::set<std::string> FaceSetPoints(const std::string& text)
{
    std::set<std::string> points;
    static const std::regex coordinate(R"(<Coordinate\b[^>]*\bpoint="([^"]*)\")");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), coordinate); it != std::sregex_iterator(); ++it) {
        std::stringstream ss((*it)[1].str());
        std::string point;
        while (std::getline(ss, point, ',')) {
            std::stringstream xyz(point);
            double x = 0, y = 0, z = 0;
            xyz >> x >> y >> z;
            points.insert(CHmString().sprintf("%.3f %.3f %.3f", x, y, z).str());
        }
    }
    return points;
}
} // namespace

// Every object of the shipped library, as the library gives it (its size, its
// payload), is exported as its family draws it: the geometry of the family's
// parts and nothing else, with a plain colour and with a tiled texture. An
// object that stays a box is one box; the built-in solids are what the shapes
// page offers and are the same solid with and without a texture; the
// banister stairs are drawn by their payload, rails and all.
TEST_F(X3dFurniture, EveryLibraryObjectIsExportedAsTheShapeOfItsFamily)
{
    CHmUserLibrary library;
    ASSERT_TRUE(library.LoadFromFile(ResourcesFolder() + "Library.vel", CHmUserLibrary::kLoadStandardLibrary, -1));
    const std::map<int, SObjectRow> table = ObjectsTable();
    const std::map<int, std::vector<std::string>> families = FamilyShapes();
    const std::map<std::string, std::string> kinds = PrototypeKinds();
    // Solids the scene code draws by their id, and where the library offers them.
    const std::map<std::string, std::string> solidPages = {
        {"pyramid", "Shapes3D"}, {"wedge", "Shapes3D"}, {"prism", "Shapes3D"}, {"slab", "Stairs"}};
    int checked = 0;
    for (const CHmPart& part : library.m_Parts) {
        const int id = part.m_nLibObjID;
        if (id <= 0)
            continue;
        SCOPED_TRACE("library object " + std::to_string(id) + " " + part.m_sCaption.str());
        const auto row = table.find(id);
        ASSERT_NE(row, table.end());
        // A plan symbol that the 3D view leaves out has no shape to check.
        if (!part.HasCap(HM_CAP_MAY_SHOW_IN_3D)) {
            EXPECT_EQ(row->second.family, "box");
            continue;
        }
        std::string drawn[2];
        std::vector<std::string> geometry[2];
        for (int tiled = 0; tiled < 2; ++tiled) {
            // Coloured as the plan colours a placed object.
            std::vector<CHmPart> parts = {part};
            parts[0].m_bUsed = true;
            parts[0].m_AppearFill.Reset();
            parts[0].m_AppearFill.m_Material1.m_nColor = 0x808080;
            parts[0].m_AppearFront.Reset();
            parts[0].m_AppearFront.m_Material1.m_nColor = 0x404040;
            if (tiled) {
                parts[0].m_AppearFill.m_nTiling = 1;
                parts[0].m_AppearFill.m_dTileWidth = 50;
                parts[0].m_AppearFill.m_Material1.m_sTexture = ResourcesFolder() + "samples/parquet.png";
            }
            const std::string scene = WriteObjectsScene(
                parts, m_Host.RootPath() + CHmString().sprintf("object%d_%d.x3d", id, tiled), HM_3D_VIEWER_OTHER);
            const std::string node = ObjectNode(scene);
            ASSERT_FALSE(node.empty());
            drawn[tiled] = Expanded(node, scene);
            geometry[tiled] = GeometryOf(drawn[tiled]);
            ASSERT_FALSE(geometry[tiled].empty()) << "nothing is drawn\n" << node;
        }
        const std::string& family = row->second.family;
        if (family == "box") {
            for (const auto& g : geometry)
                EXPECT_EQ(g, std::vector<std::string>{"Box"});
        } else if (family != "kept") {
            const auto expected = families.find(id);
            ASSERT_NE(expected, families.end());
            for (const auto& g : geometry)
                EXPECT_EQ(g, expected->second) << "not the parts of the family " << family;
        } else if (part.m_pPayload) {
            // A payload draws the object; for the banister stairs, its steps'
            // bars and the rail over them.
            EXPECT_EQ(drawn[0].find("name=\"LibraryObject" + std::to_string(id) + "\""), std::string::npos);
            if (id == 162)
                for (const char* piece : {"<ProtoInstance name=\"Ellipse_LowPoly\"", "<ProtoInstance name=\"Ellipse\""})
                    EXPECT_NE(drawn[0].find(piece), std::string::npos) << piece;
        } else {
            const auto kind = kinds.find("LibraryObject" + std::to_string(id));
            ASSERT_NE(kind, kinds.end()) << "kept without a prototype the scene code names";
            const auto page = solidPages.find(kind->second);
            if (page != solidPages.end()) {
                EXPECT_EQ(part.m_sLibrary.str(), page->second) << "a bare " << kind->second << " among other objects";
                EXPECT_EQ(FaceSetPoints(drawn[0]), FaceSetPoints(drawn[1])) << "the texture changes the solid";
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 250);
}
