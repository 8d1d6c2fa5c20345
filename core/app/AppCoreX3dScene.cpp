// The whole project as one X3D scene: header, background, edge effect,
// ground, cameras and lights (AppCoreX3dViews.cpp), prototypes, and one
// switch per floor with its floor surfaces, walls in two height bands,
// ceilings and one switch per layer. The 3D window changes a loaded scene
// through the DEF names written here, so they never change.

#include <algorithm>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/MyIniFile.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "graphics/GdiMinus.h"
#include "objects/X3dExport.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
const char* const kSkyBoxAttributes[6] = {"leftUrl", "rightUrl", "frontUrl", "backUrl", "topUrl", "bottomUrl"};

void Write(SHm3DExportPars& pars, const CHmString& text)
{
    CHmWrlProtosGenerator::WriteText(&pars, text);
}

bool FloorWritten(const CHmProject& project, int floor)
{
    return project.m_Viewpoints.m_bAllFloors || floor == project.m_nCurrentFloor;
}

void WriteHeader(SHm3DExportPars& pars)
{
    Write(pars, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.3//EN\" "
                "\"https://www.web3d.org/specifications/x3d-4.0.dtd\">\n"
                "<X3D profile=\"Immersive\" version=\"3.3\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsd:noNamespaceSchemaLocation=\"http://www.web3d.org/specifications/x3d-3.3.xsd\">\n"
                "<head><meta name=\"generator\" content=\"Velomar\" /></head>\n"
                "<Scene><WorldInfo title=\"Vellomar 3D scene\" info='\"Author: Vellomar, https://www.vellomar.app\"' />");
}

void WriteBackground(SHm3DExportPars& pars, CHmProject& project)
{
    float r, g, b;
    GMSplitColor(project.m_nSkyColor, r, g, b);
    Write(pars, CHmString().sprintf("\n<Background DEF=\"%s\" ", SHm3DExportPars::BackgroundNodeName().c_str()));
    Write(pars, CHmString().sprintf("skyColor=\"%.2f %.2f %.2f, %.2f %.2f %.2f, 1 1 1\" skyAngle=\"1.5, 1.57\"\n", r,
                                    g, b, 0.4 * r + 0.6, 0.2 * g + 0.8, 0.3 * b + 0.7));
    GMSplitColor(project.m_GroundAppear.m_Material1.m_nColor, r, g, b);
    Write(pars, CHmString().sprintf("  groundColor=\"%.2f %.2f %.2f, %.2f %.2f %.2f\" groundAngle=\"1.57\"\n", r, g, b,
                                    r, g, b));
    for (int i = 0; i < 6; ++i)
    {
        // The URL comes back percent-encoded and entity-escaped for the attribute.
        const CHmString url = CHmPart::GetTextureURL(project.m_sSkyBox[i], &pars);
        if (!url.IsEmpty())
            Write(pars, CHmString().sprintf("  %s='\"%s\"'\n", kSkyBoxAttributes[i], url.c_str()));
    }
    Write(pars, "/>\n");
}

// Walls of the lower band (H0) and of the upper band with the ceilings (H1):
// 0 shows the group, -1 hides it.
void WallChoices(const CHmProject& project, int floor, int& lower, int& upper)
{
    const int style = project.m_nWalls3dStyle;
    lower = 0;
    upper = -1;
    if (style == 0)
        upper = 0;
    else if (style == 1)
        lower = -1;
    else if (style == 2 && project.m_Viewpoints.m_bAllFloors &&
             floor < static_cast<int>(project.GetFloorCount()) - 1)
        upper = 0;
}
} // namespace

void CHmAppCore::Init3DViewpoints(CHmViewpointSet* set)
{
    if (!set)
        set = &m_pProject->m_Viewpoints;
    if (!set->m_Viewpoints.empty())
        return;
    CHmViewpoint start(CHmDPoint(m_pProject->m_dWidth / 2, m_pProject->m_dHeight / 2), 0.0, 0.0, true, true, 0,
                       HM_GetLoc()->LocalizeMessage(49, "Start"));
    set->m_Viewpoints.push_back(start);
}

void CHmAppCore::WriteEdgeEnhanceScreenEffect(FILE* file)
{
    if (!file)
        return;
    // The shader darkens pixels where the linear depth jumps; the engine's
    // screen functions give the fragment's pixel, colours and depths.
    static const char* const kEffect =
        "<ScreenEffect DEF=\"%s\" enabled=\"false\" needsDepth=\"true\">"
        "<ComposedShader language=\"GLSL\"><ShaderPart type=\"FRAGMENT\" url='\"data:text/plain,\n"
        "const float u_near = 1.0;\n"
        "const float u_far = 1000.0;\n"
        "const float u_edgeThreshold = 0.01;\n"
        "float linearDepth(vec2 p)\n"
        "{\n"
        "  float d = screen_get_depth_fast(p);\n"
        "  return 2.0 * u_near / (u_far + u_near - d * (u_far - u_near));\n"
        "}\n"
        "float edgeAt(vec2 p)\n"
        "{\n"
        "  float g = length(vec2(linearDepth(p + vec2(1.0, 0.0)) - linearDepth(p - vec2(1.0, 0.0)),\n"
        "                       linearDepth(p + vec2(0.0, 1.0)) - linearDepth(p - vec2(0.0, 1.0))))\n"
        "            / max(linearDepth(p), 1e-5);\n"
        "  return smoothstep(u_edgeThreshold, 2.0 * u_edgeThreshold, abs(g));\n"
        "}\n"
        "void main()\n"
        "{\n"
        "  vec2 p = screen_position();\n"
        "  float e = (edgeAt(p) + edgeAt(p + vec2(0.0, -1.0)) + edgeAt(p + vec2(0.0, 1.0))\n"
        "             + edgeAt(p + vec2(1.0, 0.0)) + edgeAt(p + vec2(-1.0, 0.0))) / 5.0;\n"
        "  vec4 c = screen_get_color(p);\n"
        "  gl_FragColor = vec4(mix(c.rgb, vec3(0.0), e * 0.1), c.a);\n"
        "}\n"
        "\"'></ShaderPart></ComposedShader></ScreenEffect>\n";
    std::fprintf(file, kEffect, SHm3DExportPars::EffectEdgeEnhanceNodeName().c_str());
}

bool CHmAppCore::CreateWrlExportFile(CHmString& path, EHm3dViewerMode mode, bool phong, int lightSet,
                                     bool userViewpoints, CHm3DFloorLayerVis* visibility, EHmX3dUrlProcessing urlMode,
                                     const CHmString& exportFolder)
{
    CHmProject& project = *m_pProject;
    const bool builtin = mode == HM_3D_VIEWER_BUILTIN;
    if (path.IsEmpty())
        path = CHmUtils::GetUserAppDataPath() + (builtin ? "ve3d_cs.x3d" : "ve3d.x3d");
    HmTrace("3D: Preparing scene to file %s\n", path.c_str());
    // A project without viewpoints of its own is shown from a start in its
    // middle, made for this scene only: the project stays as the user left
    // it, so the next scene opens at the overview again and a save writes
    // no viewpoint the user never made.
    CHmViewpointSet generatedViewpoints;
    const bool generated = project.m_Viewpoints.m_Viewpoints.empty();
    if (generated)
    {
        generatedViewpoints.m_bIncludeStd = project.m_Viewpoints.m_bIncludeStd;
        generatedViewpoints.m_bAllFloors = project.m_Viewpoints.m_bAllFloors;
        Init3DViewpoints(&generatedViewpoints);
    }
    const CHmViewpointSet& cameras = generated ? generatedViewpoints : project.m_Viewpoints;
    CHmWrlProtosGenerator::Clear();

    // Written into a fresh file beside the target that takes its place only
    // when complete: a scene cut short (a full disk) must not replace the
    // previous one, and a name planted beside it is never written through.
    CHmReplacingFile output;
    FILE* file = output.Open(path, false);
    if (!file)
        return false;

    // Loaded with the library; a core that never initialised its library
    // (a scene written from a tool or a test) reads them here.
    if (m_ProtoDepends.empty())
        SHm3DExportPars::LoadProtoDepends(m_ProtoDepends, m_sDataFolder + "lib-proto-depends.txt");
    if (m_ProtoDependsCs.empty())
        SHm3DExportPars::LoadProtoDepends(m_ProtoDependsCs, m_sDataFolder + "lib-proto-depends_cs.txt");

    const CHmOptions* options = HM_GetOptions();
    SHm3DExportPars pars;
    pars.pFile = file;
    pars.eUrlMode = urlMode;
    pars.sExportFolder = exportFolder;
    const CHmString storage = CHmWrlProtosGenerator::GetProjectStorageFolder();
    if (!storage.IsEmpty())
    {
        pars.sTempFolder = storage + "tmp";
        g_pAppHelper->CreateFolder(pars.sTempFolder);
    }
    pars.dScale = SHm3DExportPars::ScaleFor(options->n3DZoom, project.m_nUnit);
    pars.nUnit = project.m_nUnit;
    pars.bShadows = builtin && project.m_GlobalShadow.Enabled;
    (void)phong; // the node writers of this build take no shading switch
    pars.eViewerMode = mode;
    pars.pProtoDepends = builtin ? &m_ProtoDependsCs : &m_ProtoDepends;
    pars.sProtoFolder = m_sDataFolder + "lib-x3d/";
    pars.sProtoExt = SHm3DExportPars::ProtoExtFor(mode);
    const double s = pars.dScale;

    WriteHeader(pars);
    WriteBackground(pars, project);
    if (builtin)
        WriteEdgeEnhanceScreenEffect(file);

    // Elevations: every floor's walls are rebuilt, written or not, since the
    // floors above stand on them.
    const int floorCount = static_cast<int>(project.GetFloorCount());
    std::vector<double> elevations(static_cast<size_t>(floorCount), 0.0);
    std::vector<double> planZ(static_cast<size_t>(floorCount), 0.0);
    double z = 0.0;
    for (int i = 0; i < floorCount; ++i)
    {
        CHmFloor* floor = project.m_Floors[static_cast<size_t>(i)];
        floor->m_Walls.RebuildWalls();
        if (i > 0)
            z += project.m_Floors[static_cast<size_t>(i - 1)]->m_Walls.GetMaxWallZHeight() + floor->m_dFloorThickness;
        planZ[static_cast<size_t>(i)] = z;
        elevations[static_cast<size_t>(i)] = z * s;
    }
    double top = 0.0;
    if (floorCount > 0)
    {
        const int topFloor = project.m_Viewpoints.m_bAllFloors ? floorCount - 1
                                                                : std::clamp(project.m_nCurrentFloor, 0, floorCount - 1);
        top = (project.m_Floors[static_cast<size_t>(topFloor)]->GetTotalZHeight() + planZ[static_cast<size_t>(topFloor)]) * s;
    }

    project.m_Terrain.ExportToVRML(&pars, &project, elevations, top);

    WriteX3dViewpoints(pars, cameras, generated, elevations, top, userViewpoints);
    WriteX3dLights(pars, lightSet);

    Write(pars, "<!-- Proto declarations -->\n");
    if (builtin)
        for (const char* name : {"BBoxRect", "Rectangle", "Window", "DoorHandleModel0"})
            CHmWrlProtosGenerator::WriteStdLibProto(name, &pars);
    for (int f = 0; f < floorCount; ++f)
        if (FloorWritten(project, f))
            for (CHmPart& part : project.m_Floors[static_cast<size_t>(f)]->m_Parts)
                part.WriteVRMLProto(&pars);

    // The fake top object lifts the scene's bounds above the plan so that the
    // viewers' fitted views take in the whole building. Its prototype is
    // declared in every viewer mode; without the prototype file a plain
    // invisible shape does the same.
    const double fakeY = top + std::max(project.GetTotalWidth() * s, project.GetTotalHeight() * s) * 0.25 + 2;
    Write(pars, "<!-- Fake top object -->\n");
    if (CHmWrlProtosGenerator::WriteStdLibProto("Rectangle", &pars))
        Write(pars, CHmString().sprintf("<Transform translation=\"0 %.2f 0\" scale=\".01 .01 .01\"><ProtoInstance "
                                        "name=\"Rectangle\"><fieldValue name=\"appearance\"><Appearance><Material "
                                        "transparency=\"1\" /></Appearance></fieldValue></ProtoInstance></Transform>\n",
                                        fakeY));
    else
        Write(pars, CHmString().sprintf("<Transform translation=\"0 %.2f 0\" scale=\".01 .01 .01\"><Shape><Appearance>"
                                        "<Material transparency=\"1\" /></Appearance><IndexedFaceSet solid=\"false\" "
                                        "coordIndex=\"0 1 2 3 -1\"><Coordinate point=\"-50 0 -50, 50 0 -50, 50 0 50, "
                                        "-50 0 50\" /></IndexedFaceSet></Shape></Transform>\n",
                                        fakeY));

    if (visibility)
        visibility->m_nWallsStyle = project.m_nWalls3dStyle;
    for (int f = 0; f < floorCount; ++f)
    {
        if (!FloorWritten(project, f))
            continue;
        CHmFloor* floor = project.m_Floors[static_cast<size_t>(f)];
        CHm3DFloorLayerVis::SHmFloorVis entry;
        entry.nFloor = f;
        entry.bVisible = true;
        Write(pars, CHmString().sprintf("\n<!--next floor-->\n<Switch DEF=\"%s\" whichChoice=\"0\"><Transform "
                                        "translation=\"0 %.3f 0\">\n",
                                        SHm3DExportPars::FloorNodeName(f).c_str(), elevations[static_cast<size_t>(f)]));
        CHmFloorPlan plan;
        plan.CreatePlan(floor, project.m_nUnit);
        if (CHmWallEditor::UpdateWallAppearances(floor, &plan))
            floor->ResnapAllParts(&plan);
        plan.ExportFloorToVRML(&pars, floor);

        const bool noCollision = options->b3DWalkThroughWalls;
        if (noCollision)
            Write(pars, "<Collision enabled=\"false\">\n");
        CHmFloor* above = f + 1 < floorCount ? project.m_Floors[static_cast<size_t>(f + 1)] : nullptr;
        int lower = 0, upper = 0;
        WallChoices(project, f, lower, upper);
        Write(pars, CHmString().sprintf("\n<Switch DEF=\"%s\" whichChoice=\"%i\"><Group>\n",
                                        SHm3DExportPars::WallNodeName(f, false).c_str(), lower));
        floor->m_Walls.ExportToVRML(&pars, floor, true, false, floor->m_dFloorThickness, 0, true, true);
        Write(pars, "</Group></Switch>\n");
        Write(pars, CHmString().sprintf("\n<Switch DEF=\"%s\" whichChoice=\"%i\"><Group>\n",
                                        SHm3DExportPars::WallNodeName(f, true).c_str(), upper));
        floor->m_Walls.ExportToVRML(&pars, floor, true, false, floor->m_dFloorThickness, 0, true, false);
        plan.ExportCeilingToVRML(&pars, floor, above ? &above->m_Walls : nullptr);
        Write(pars, "</Group></Switch>\n");

        const int layers = floor->m_Layers.GetLayerCount();
        for (int j = 0; j < layers; ++j)
        {
            const bool shown = floor->m_Layers.IsLayerVisible3D(j);
            Write(pars, CHmString().sprintf("\n<!--next layer-->\n<Switch DEF=\"%s\" whichChoice=\"%i\"><Group>\n",
                                            SHm3DExportPars::LayerNodeName(f, j).c_str(), shown ? 0 : -1));
            for (CHmPart& part : floor->m_Parts)
                if (part.m_bUsed && part.m_nLayer == j)
                    part.ExportToVRML(&pars, &floor->m_Walls, nullptr, 0, 0);
            Write(pars, "</Group></Switch>\n");
            entry.listLayers.push_back({j, shown});
        }
        if (noCollision)
            Write(pars, "</Collision>\n");
        Write(pars, "</Transform></Switch>\n");
        if (visibility)
            visibility->m_listFloors.push_back(entry);
    }

    Write(pars, CHmWrlProtosGenerator::GetLinesAtEOF());
    Write(pars, "\n</Scene>\n</X3D>\n");
    // A scene cut short by a full disk is no scene: the caller must not show it.
    const bool written = output.Commit(!CHmWrlProtosGenerator::FinishFile(&pars));
    CHmWrlProtosGenerator::Clear();
    if (!written)
    {
        HmTrace("3D: the scene file %s could not be written\n", path.c_str());
        return false;
    }
    HmTrace("3D: Done preparing scene file\n");
    return true;
}
