// The parts of the viewer's navigation that need no engine: the viewpoint
// list's wrap-around, the camera-to-viewpoint conversion and the timing of
// tours and movies.

#include "viewer3d/Navigation.h"

#include <cmath>
#include <numbers>

#include "document/VEProject.h"
#include "foundation/Decimal.h"
#include "foundation/Units.h"

int HM_WrapViewpointIndex(int index, int count)
{
    if (index < 0)
        return count - 1;
    if (index >= count)
        return 0;
    return index;
}

namespace
{
double RadToDeg(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}
} // namespace

CHmViewpoint HM_ViewpointFromCamera(const CHmString& name, const float coords[12], int navigationType,
                                    const CHmProject& project, double avatarHeightCm)
{
    CHmViewpoint vp(name);
    int unit = project.m_nUnit;
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = 1;
    // Scene metres to project units.
    const double e = 100.0 / CHmUnits::dUnitCal[unit];
    const double px = coords[0], py = coords[1], pz = coords[2];
    const double dx = coords[3], dy = coords[4], dz = coords[5];

    vp.m_Position.x = DblRound2x(px * e);
    vp.m_Position.y = DblRound2x(pz * e);

    double h = (py - avatarHeightCm / 100.0 + 0.4) * e;
    const int floorCount = static_cast<int>(project.GetFloorCount());
    int floor = 0;
    if (project.m_Viewpoints.m_bAllFloors)
    {
        // Climb while the height reaches past this floor's walls and the
        // next floor's slab.
        while (floor < floorCount - 1)
        {
            const double t = h - project.m_Floors[floor]->m_Walls.GetMaxWallZHeight() -
                             project.m_Floors[floor + 1]->m_dFloorThickness;
            if (t < 0)
                break;
            ++floor;
            h = t;
        }
    }
    else
        floor = project.m_nCurrentFloor;
    vp.m_nFloor = floor;

    double u = h / e - 0.4;
    // A camera within this band of the floor stands on it.
    if (u > -0.3 && u < 0.2)
        u = 0.0;
    vp.m_dHeight = DblRound2x(u * e);
    vp.m_bAutoHeight = false;
    vp.m_nNavigation = navigationType == HM_NAV_WALK  ? CHmViewpoint::eWalk
                       : navigationType == HM_NAV_FLY ? CHmViewpoint::eFly
                                                      : CHmViewpoint::eExamine;

    const double horiz = std::sqrt(dx * dx + dz * dz);
    double heading = 0.0;
    if (horiz > 0)
    {
        const double c = -dz / horiz;
        heading = c < -1 ? 180.0 : c > 1 ? 0.0 : RadToDeg(std::acos(c));
        if (dx < 0)
            heading = -heading;
        DblRound2(heading);
    }
    vp.m_dHeading = heading;

    const double full = std::sqrt(dy * dy + horiz * horiz);
    double pitch = -1.0;
    if (full > 0)
    {
        const double r = horiz / full;
        pitch = r > 1 ? 0.0 : RadToDeg(std::acos(r));
        // Looking up gives a negative pitch.
        if (dy > 0)
            pitch = -pitch;
        DblRound2(pitch);
    }
    vp.m_dPitch = pitch;
    return vp;
}

int HM_TourPauseMilliseconds(const CHmViewpoint* viewpoint)
{
    if (!viewpoint)
        return 990;
    return static_cast<int>(1000.0 * viewpoint->m_dPause) - 10;
}

int HM_MovieHoldFrames(const CHmViewpoint* viewpoint, int fps)
{
    if (!viewpoint)
        return fps;
    return static_cast<int>(fps * viewpoint->m_dPause + 0.5);
}

void HM_MovieMoveTiming(const CHmViewpoint* viewpoint, int fps, int& frames, float& step)
{
    if (!viewpoint || viewpoint->m_dTransition <= 0)
    {
        // No record, or a move time that would divide by zero: two seconds.
        frames = 2 * fps;
        step = 1.0f / (2.0f * static_cast<float>(fps));
        return;
    }
    frames = static_cast<int>(fps * viewpoint->m_dTransition + 0.5);
    step = static_cast<float>(1.0 / (fps * viewpoint->m_dTransition));
}

float HM_MovieFrameStep(float step, int frame, int frames)
{
    if (frames <= 0)
        return step;
    const double phase = 2.0 * std::numbers::pi * frame / frames - std::numbers::pi / 2.0;
    return static_cast<float>(step + 0.5 * step * std::sin(phase));
}
