#pragma once

// Helpers of the X3D tests: an export into memory, objects that show in 3D,
// and the two independent checks of a scene (tovrmlx3d and the X3D schema).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "objects/PartTestSupport.h"
#include "objects/X3dExport.h"

namespace vellomar_x3d_test
{

// Writes into memory; Text() gives what was written so far.
class MemoryScene
{
public:
    MemoryScene() { m_pFile = open_memstream(&m_pBuf, &m_nLen); }
    ~MemoryScene()
    {
        if (m_pFile)
            std::fclose(m_pFile);
        std::free(m_pBuf);
    }
    MemoryScene(const MemoryScene&) = delete;
    MemoryScene& operator=(const MemoryScene&) = delete;
    FILE* File() { return m_pFile; }
    std::string Text()
    {
        std::fflush(m_pFile);
        return std::string(m_pBuf, m_nLen);
    }

private:
    FILE* m_pFile = nullptr;
    char* m_pBuf = nullptr;
    size_t m_nLen = 0;
};

inline CHmString ResourcesFolder() { return CHmString(VELLOMAR_RESOURCES) + "/"; }

// The prototype dependency maps of the shipped library, loaded once.
inline const HmProtoDependsMap& ShippedDepends(EHm3dViewerMode mode)
{
    static HmProtoDependsMap plain, builtin;
    static bool loaded = false;
    if (!loaded) {
        SHm3DExportPars::LoadProtoDepends(plain, ResourcesFolder() + "lib-proto-depends.txt");
        SHm3DExportPars::LoadProtoDepends(builtin, ResourcesFolder() + "lib-proto-depends_cs.txt");
        loaded = true;
    }
    return mode == HM_3D_VIEWER_BUILTIN ? builtin : plain;
}

// A centimetre project at "3DZoom" 100 for the given viewer, writing to file.
inline SHm3DExportPars MakePars(FILE* file, EHm3dViewerMode mode = HM_3D_VIEWER_OTHER)
{
    SHm3DExportPars p;
    p.pFile = file;
    p.dScale = 0.01;
    p.nUnit = 1;
    p.eViewerMode = mode;
    p.sProtoFolder = ResourcesFolder() + "lib-x3d/";
    p.sProtoExt = SHm3DExportPars::ProtoExtFor(mode);
    p.pProtoDepends = &ShippedDepends(mode);
    return p;
}

// An object that shows in 3D: in use, with a grey fill and default material.
inline CHmPart MakeShown(int type, int lib, double x, double y, double w, double h, double zh)
{
    CHmPart p = vellomar_part_test::MakePart(type, x, y, w, h);
    p.m_nLibObjID = lib;
    p.m_dZHeight = zh;
    p.m_bUsed = true;
    p.m_AppearFill.Reset();
    p.m_AppearFill.m_Material1.m_nColor = 0x808080;
    p.m_AppearFront.Reset();
    p.m_AppearFront.m_Material1.m_nColor = 0x404040;
    p.m_nEmissiveColor = 0;
    p.m_clMatSpecular = 0;
    p.m_nMatShininess = 20;
    p.m_sFileLink.Clear();
    p.m_sSoundClip.Clear();
    p.m_sWrlProto.Clear();
    return p;
}

inline std::string Run(const std::string& command, int* code)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *code = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0)
        out.append(buf, n);
    const int status = pclose(pipe);
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The scene body wrapped into the smallest X3D document both checkers take.
inline std::string WrapScene(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<X3D profile=\"Full\" version=\"3.3\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsd:noNamespaceSchemaLocation=\"http://www.web3d.org/specifications/x3d-3.3.xsd\">\n<Scene>\n" +
           body + "\n</Scene>\n</X3D>\n";
}

// Empty when tovrmlx3d loads the file cleanly (exit 0, nothing on stderr),
// else what went wrong. Sound clips are loaded too; the null audio device
// keeps a machine without a sound card from talking on stderr.
inline std::string TovrmlProblems(const std::string& path)
{
    int code = 0;
    const std::string err = Run("ALSOFT_DRIVERS=null tovrmlx3d '" + path + "' --encoding=xml 2>&1 >/dev/null", &code);
    if (code == 0 && err.empty())
        return std::string();
    return "tovrmlx3d exit " + std::to_string(code) + ": " + err;
}

// Empty when every file validates against the X3D 3.3 schema.
inline std::string SchemaProblems(const std::string& files)
{
    int code = 0;
    const std::string out = Run(std::string("xmllint --noout --schema '") + VELLOMAR_X3D_SCHEMA +
                                    "/x3d-3.3.xsd' " + files + " 2>&1",
                                &code);
    if (code == 0)
        return std::string();
    return "xmllint exit " + std::to_string(code) + ": " + out.substr(0, 4000);
}

// True when the two independent checkers are installed.
inline bool X3dCheckersInstalled()
{
    int code = 0;
    Run("command -v tovrmlx3d xmllint >/dev/null 2>&1", &code);
    return code == 0;
}

// Writes the objects into a scene file as the core's scene writer does (the
// built-in view's helpers first, every prototype, then the floor's group);
// returns its text. Failures of the export are test failures.
inline std::string WriteObjectsScene(std::vector<CHmPart>& parts, const CHmString& path, EHm3dViewerMode mode,
                                     const CHmString& exportFolder = CHmString(),
                                     EHmX3dUrlProcessing urls = HM_X3D_URL_FILES)
{
    CHmWrlProtosGenerator::Clear();
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f)
        return std::string();
    SHm3DExportPars pars = MakePars(f, mode);
    pars.sExportFolder = exportFolder;
    pars.eUrlMode = urls;
    CHmWrlProtosGenerator::WriteText(&pars, CHmString(WrapScene("").substr(0, WrapScene("").find("</Scene>"))));
    if (mode == HM_3D_VIEWER_BUILTIN)
        for (const char* n : {"BBoxRect", "Rectangle", "Window", "DoorHandleModel0"})
            CHmWrlProtosGenerator::WriteStdLibProto(n, &pars);
    CHmWrlProtosGenerator::WriteText(&pars, "<!-- Proto declarations -->\n");
    for (CHmPart& p : parts)
        p.WriteVRMLProto(&pars);
    CHmWrlProtosGenerator::WriteText(&pars, "<Switch DEF=\"" + SHm3DExportPars::FloorNodeName(0) +
                                                "\" whichChoice=\"0\"><Group>\n");
    for (CHmPart& p : parts)
        p.ExportToVRML(&pars, nullptr, nullptr, 0, 0);
    CHmWrlProtosGenerator::WriteText(&pars, "</Group></Switch>\n" + CHmWrlProtosGenerator::GetLinesAtEOF() +
                                                "\n</Scene>\n</X3D>\n");
    EXPECT_TRUE(CHmWrlProtosGenerator::FinishFile(&pars));
    std::fclose(f);
    for (const CHmString& e : CHmWrlProtosGenerator::GetErrors())
        ADD_FAILURE() << e.c_str();
    return CHmTestHost::ReadFile(path);
}

// Each test starts and ends with a fresh export state.
class X3dTest : public vellomar_part_test::NoOpenProjectTest
{
protected:
    void SetUp() override
    {
        NoOpenProjectTest::SetUp();
        CHmWrlProtosGenerator::Clear();
    }
    void TearDown() override
    {
        CHmWrlProtosGenerator::Clear();
        NoOpenProjectTest::TearDown();
    }
    // Appends the object's node to scene, with its prototypes declared
    // apart as the scene writer does before the first floor.
    static void ExportInto(MemoryScene& scene, CHmPart& part)
    {
        MemoryScene protos;
        SHm3DExportPars pars = MakePars(protos.File());
        part.WriteVRMLProto(&pars);
        pars.pFile = scene.File();
        part.ExportToVRML(&pars, nullptr, nullptr, 0, 0);
    }
    static std::string Export(CHmPart& part)
    {
        MemoryScene scene;
        ExportInto(scene, part);
        return scene.Text();
    }
};

} // namespace vellomar_x3d_test
