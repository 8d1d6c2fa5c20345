// The cameras and lights of the X3D scene. Each camera binds a navigation of
// its own through a ROUTE, so choosing a viewpoint in a viewer also switches
// walk, fly or examine and the avatar. The 3D window moves the sun through
// its DEF names when the date, time or place changes.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "objects/X3dExport.h"
#include "walls/FloorPlan.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;

void Write(SHm3DExportPars& pars, const CHmString& text)
{
    // The one way text leaves this file: everything is appended to the export that pars describes,
    // so the order of the calls is the order of the nodes in the scene.
    CHmWrlProtosGenerator::WriteText(&pars, text);
}

// Both values stay text because they go into the XML attributes exactly as written here.
struct SLight
{
    const char* direction;
    const char* intensity;
};

const SLight kSetA[] = {{"2.5 -0.8 0.8", ".74"}, {"-2.5 -1.1 0.8", ".60"}, {"-0.5 -1.4 -2.5", ".80"},
                        {"0.5 -1.0 2.5", ".30"}, {"0 1 0", ".62"}};
// Must keep as many rows as kSetC: WriteX3dLights takes the row count for both from this table.
const SLight kSetB[] = {{".05 -.3 -1", ".38"}, {"2 -.5 1", ".37"},    {"-2 -.7 1", ".43"}, {"-.05 -.5 1", ".38"},
                        {"-2 -1.1 -1", ".47"}, {"2 -1.2 -1", ".45"}, {"0 1 0", ".68"}};
// The directions of kSetB at lower intensities, used with shadows on, when the sun adds a light of
// its own.
const SLight kSetC[] = {{".05 -.3 -1", ".32"}, {"2 -.5 1", ".27"},    {"-2 -.7 1", ".33"}, {"-.05 -.5 1", ".29"},
                        {"-2 -1.1 -1", ".36"}, {"2 -1.2 -1", ".34"}, {"0 1 0", ".62"}};
} // namespace

// Height of whatever a viewer would stand on at a plan point, in project units; the caller applies
// the export scale and the floor's elevation. Each later step replaces the earlier result instead
// of adding to it: ground, then room, then object.
double CHmAppCore::Get3DSurfacePos(double x, double y, int floor)
{
    double h = 0.0;
    CHmProject& project = *m_pProject;
    if (floor == 0)
    {
        // Terrain heights are relative to the ground height. Where no height can be interpolated,
        // the plain ground height stays.
        h = project.m_dGroundPosZ;
        double z = 0.0;
        if (project.m_Terrain.GetPointCount() > 0 && project.m_Terrain.InterpolateZ(CHmDPoint(x, y), z))
            h = project.m_dGroundPosZ + z;
    }
    // The rooms are those of the current floor whatever floor is asked for:
    // they are the only ones the core keeps.
    if (m_pFloorPlan && m_pFloorPlan->FindRegion(CHmDPoint(x, y)) != -1)
        h = 0.0;
    // An object that qualifies wins over terrain and room: one standing at 10 with a height of 75
    // gives 85, whatever h was before.
    if (CHmFloor* f = project.GetSafeFloor(floor))
    {
        const CHmPart* part = f->FindPartAt(x, y, false, true, project.m_dBaseZoom);
        if (part && part->m_nType != 6 && part->HasCap(14))
            h = part->m_dPosZ + part->m_dZHeight;
    }
    return h;
}

// Writes the user's cameras and, if the set asks for them, five standard ones. Both elevations and
// top are added to values already multiplied by dScale, so they must come in scene units. The
// elevations need one entry for each project floor.
void CHmAppCore::WriteX3dViewpoints(SHm3DExportPars& pars, const CHmViewpointSet& set, bool generated,
                                    const std::vector<double>& elevations, double top, bool userViewpoints)
{
    CHmProject& project = *m_pProject;
    const CHmOptions* options = HM_GetOptions();
    const bool builtin = pars.eViewerMode == HM_3D_VIEWER_BUILTIN;
    const double s = pars.dScale;
    // Hundredths of a scene unit: 170 gives 1.7. It is not multiplied by dScale.
    const double avatar = options->d3DAvatarHeight / 100.0;
    // Degrees to radians, then halved: an option of 90 writes 0.785.
    const double fov = options->d3DFieldOfView * kPi / 180.0 * 0.5;
    const CHmString nav = builtin ? "headlight=\"false\" blendingSort=\"3D\"" : "headlight=\"false\"";
    // In X3D the y axis points up, so the plan's y becomes the scene's z, here and in every
    // position below.
    const CHmString centre = CHmString().sprintf(" centerOfRotation=\"%.2f %.2f %.2f\"", project.m_dWidth * s / 2,
                                                 top / 2, project.m_dHeight * s / 2);
    const char* examine = builtin ? "ARCHITECTURE" : "EXAMINE";
    const int floorCount = static_cast<int>(project.GetFloorCount());

    // A lambda because the same block goes either before or after the standard views, depending on
    // overviewFirst.
    const auto writeUserViewpoints = [&]
    {
        if (!userViewpoints)
            return;
        for (size_t i = 0; i < set.m_Viewpoints.size(); ++i)
        {
            const CHmViewpoint& vp = set.m_Viewpoints[i];
            // Counts skipped viewpoints too, so a DEF name follows the place in the set: if the
            // first of three lies on another floor, USER_VIEW2 and USER_VIEW3 are written.
            const int n = static_cast<int>(i) + 1;
            if (!set.m_bAllFloors && vp.m_nFloor != project.m_nCurrentFloor)
                continue;
            CHmString description = vp.m_sName;
            if (description.IsEmpty())
                description = HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 14,
                                                             "Viewpoint") +
                              " " + CHmString(n);
            // Height above the viewpoint's own floor: the surface under it, or the height stored
            // with it. Elevation and eye level are added after this.
            double y3 = vp.m_bAutoHeight ? Get3DSurfacePos(vp.m_Position.x, vp.m_Position.y, vp.m_nFloor) * s
                                         : vp.m_dHeight * s;
            // Also guards the index into elevations; a viewpoint whose floor is out of range gets
            // no elevation.
            if (vp.m_nFloor >= 0 && vp.m_nFloor < floorCount)
                y3 += elevations[static_cast<size_t>(vp.m_nFloor)];
            y3 += avatar;

            // A pitch of -1 stands for "not set": it becomes 10 degrees down for a walking
            // viewpoint when the option is on, otherwise level. A pitch of 0 stays level in either
            // case.
            double tilt = vp.m_dPitch;
            if (tilt == -1.0 || tilt == 0.0)
                tilt = (vp.m_nNavigation == CHmViewpoint::eWalk && vp.m_dPitch == -1.0 && options->b3DViewRotatedDown)
                           ? 10.0
                           : 0.0;
            // Without tilt the camera only turns about the vertical axis: a heading of 90 gives an
            // angle of -1.571.
            float axis[3] = {0.0f, 1.0f, 0.0f};
            float angle = static_cast<float>(-vp.m_dHeading * kPi / 180.0);
            // X3D takes a single axis and angle, so tilt and heading have to be merged into one
            // rotation.
            if (tilt != 0.0)
                CHmUtils::MultiplyVRMLRotation(axis, &angle, 'x', static_cast<float>(-tilt * kPi / 180.0), 'y',
                                               static_cast<float>(-vp.m_dHeading * kPi / 180.0));
            // Names are the user's text: escaped so that quotes and markup
            // cannot break the scene.
            Write(pars, CHmString().sprintf("<Viewpoint DEF=\"USER_VIEW%d\" description=\"%s\" %s position=\"%.2f "
                                            "%.2f %.2f\" orientation=\"%.3f %.3f %.3f %.3f\" fieldOfView=\"%.3f\" />\n",
                                            n, HmX3d::XmlEscape(description).c_str(), centre.c_str(),
                                            vp.m_Position.x * s, y3, vp.m_Position.y * s, axis[0], axis[1], axis[2],
                                            angle, fov));
            // Used in both the DEF and the ROUTE below, which must agree. Any navigation other
            // than fly or walk counts as examine.
            const char* prefix = vp.m_nNavigation == CHmViewpoint::eFly    ? "FLY_NAV"
                                 : vp.m_nNavigation == CHmViewpoint::eWalk ? "WALK_NAV"
                                                                           : "EXAM_NAV";
            const char* type = vp.m_nNavigation == CHmViewpoint::eFly    ? "FLY"
                               : vp.m_nNavigation == CHmViewpoint::eWalk ? "WALK"
                                                                         : examine;
            // isBound sends true when the camera is bound and false when it is left, so the
            // navigation is bound and released with it. The ROUTE has to follow both nodes it
            // names.
            Write(pars, CHmString().sprintf("<NavigationInfo DEF=\"%s%d\" %s avatarSize=\".05 %.2f .60\" "
                                            "type='\"%s\", \"ANY\"'/>\n<ROUTE fromNode=\"USER_VIEW%d\" "
                                            "fromField=\"isBound\" toNode=\"%s%d\" toField=\"set_bind\" />\n",
                                            prefix, n, nav.c_str(), avatar, type, n, prefix, n));
        }
    };

    // Other viewers bind the scene's first camera: a project without
    // viewpoints of its own opens there at the front overview, as the
    // program's own viewer opens it, with the made-up start after the
    // standard views.
    const bool overviewFirst = generated && !builtin && set.m_bIncludeStd;
    if (!overviewFirst)
        writeUserViewpoints();
    // No user viewpoint is lost by this return: overviewFirst requires the standard set, so
    // without that set they were written just above.
    if (!set.m_bIncludeStd)
        return;
    const double w = project.m_dWidth * s;
    const double d = project.m_dHeight * s;
    // High enough to take in the longer side: a scene of 10 by 8 with top 3 gives 5 + 3 + 2 = 10,
    // and puts the front camera at 5 10 10.
    const double h = std::max(w, d) * 0.5 + top + 2;
    // The position is an owned string, so its text is still there when the loop below prints it.
    struct SStd
    {
        int item;
        const char* english;
        CHmString position;
        const char* orientation;
    };
    // Orientations are an axis and an angle in radians: the front view looks down by 1, about 57
    // degrees, the centre view by 1.45, about 83.
    const SStd views[] = {
        {50, "Front View", CHmString().sprintf("%.2f %.2f %.2f", w / 2, h, d + 2), "1 0 0 -1"},
        {51, "Left View", CHmString().sprintf("-2 %.2f %.2f", h, d / 2), ".5 1 .5 -1.77"},
        {52, "Back View", CHmString().sprintf("%.2f %.2f -2", w / 2, h), "0 1 .5 -3.14"},
        {53, "Right View", CHmString().sprintf("%.2f %.2f %.2f", w + 2, h, d / 2), "-.5 1 .5 1.77"},
        {54, "Center View", CHmString().sprintf("%.2f %.2f %.2f", w / 2, h + 2, d / 2 + 0.4), "1 0 0 -1.45"},
    };
    // The numbers in the DEF names start at 2, hence m - 2; the table must hold a row for each of
    // 2 to 6.
    for (int m = 2; m <= 6; ++m)
    {
        const SStd& v = views[m - 2];
        Write(pars, CHmString().sprintf("<Viewpoint DEF=\"VE_VIEW%d\" description=\"%s\" %s position=\"%s\" "
                                        "orientation=\"%s\" fieldOfView=\"%.3f\" />\n",
                                        m, HmX3d::XmlEscape(HM_GetLoc()->LocalizeMessage(v.item, v.english)).c_str(),
                                        centre.c_str(), v.position.c_str(), v.orientation, fov));
    }
    for (int m = 2; m <= 6; ++m)
        Write(pars, CHmString().sprintf("<NavigationInfo DEF=\"FLY_NAV_STD%d\" %s avatarSize=\".05 %.2f .60\" "
                                        "type='\"%s\", \"ANY\"'/>\n<ROUTE fromNode=\"VE_VIEW%d\" fromField=\"isBound\" "
                                        "toNode=\"FLY_NAV_STD%d\" toField=\"set_bind\" />\n",
                                        m, nav.c_str(), avatar, examine, m, m));
    if (overviewFirst)
        writeUserViewpoints();
}

// Writes the fixed lights and, with shadows on, the sun as a shadow-casting light plus a sphere to
// show it. Shadows decide first: lightSet only matters without them.
void CHmAppCore::WriteX3dLights(SHm3DExportPars& pars, int lightSet)
{
    CHmProject& project = *m_pProject;
    const double s = pars.dScale;
    const double w2 = project.GetTotalWidth() * s;
    const double h2 = project.GetTotalHeight() * s;
    const bool sun = pars.bShadows;
    // Without shadows, a lightSet up to 8 takes kSetA and anything above it kSetB.
    const bool setA = !sun && lightSet <= 8;
    const SLight* lights = sun ? kSetC : setA ? kSetA : kSetB;
    const size_t count = setA ? std::size(kSetA) : std::size(kSetB);
    for (size_t i = 0; i < count; ++i)
        Write(pars, CHmString().sprintf("<DirectionalLight direction=\"%s\" intensity=\"%s\" />\n",
                                        lights[i].direction, lights[i].intensity));
    if (setA)
        Write(pars, "<PointLight global=\"true\" radius=\"500\" intensity=\".19\" location=\"-8.00 -4 -15.00\" />\n");
    else
        Write(pars, "<PointLight global=\"true\" radius=\"500\" intensity=\".26\" location=\"-10.00 -4 -20.00\" />\n");
    Write(pars, CHmString().sprintf("<PointLight global=\"true\" radius=\"500\" intensity=\"%s\" location=\"%.2f -3 "
                                    "%.2f\" />\n",
                                    setA ? ".23" : ".19", w2, h2 + 5));
    // Without shadows none of the sun's DEF names exist in the scene.
    if (!sun)
        return;

    CHm3DPoint d;
    // d points from the scene towards the sun: the light is placed along it and shines along its
    // negative.
    project.GetSunDirection(d, &project.m_GlobalShadow);
    const CHmDRect box = project.GetCoveringBBox();
    // Half the side of the square the shadow map covers. At scale 1, a box of 12 by 8 gives 22, so
    // the square runs from -22 to 22.
    const double r = std::max(box.Width(), box.Height()) * s + 10;
    const double k = (w2 + h2) * 10;
    // The sun stands k away from the middle of the plan, with y and z exchanged for the scene:
    // totals of 10 and 8 put it at 180.
    const double lx = d.x * k + w2 / 2, ly = d.z * k, lz = d.y * k + h2 / 2;
    // The tag is left open here; the next Write adds the shadow attributes and closes it.
    Write(pars, CHmString().sprintf("<DirectionalLight DEF=\"%s\" projectionLocation=\"%.2f %.2f %.2f\" "
                                    "projectionRectangle=\"%.2f %.2f %.2f %.2f\" direction=\"%.2f %.2f %.2f\" "
                                    "intensity=\".36\" \n",
                                    SHm3DExportPars::SunNodeName().c_str(), lx, ly, lz, -r, -r, r, r, -d.x, -d.z, -d.y));
    Write(pars, "  shadows=\"true\"><GeneratedShadowMap containerField=\"defaultShadowMap\" update=\"ALWAYS\" "
                "size=\"2048\" scale=\"8\" bias=\"12\" /></DirectionalLight>\n");
    // A whichChoice of 0 shows the sphere and -1 hides it. The node is written in both cases, so
    // the sphere can be switched on later without a new export. It shares the light's position.
    Write(pars, CHmString().sprintf("<Switch DEF=\"%s\" whichChoice=\"%i\"><Transform DEF=\"%s\" translation=\"%.2f "
                                    "%.2f %.2f\"><Shape><Appearance><Material diffuseColor=\"0 0 0\" emissiveColor=\"1 "
                                    "1 .7\"/></Appearance><Sphere/></Shape></Transform></Switch>\n",
                                    SHm3DExportPars::SunSwitchNodeName().c_str(),
                                    project.m_GlobalShadow.ShowSunObject ? 0 : -1,
                                    SHm3DExportPars::SunSphereNodeName().c_str(), lx, ly, lz));
}
