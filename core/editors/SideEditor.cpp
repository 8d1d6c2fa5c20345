/*
 * Converts parts between plan coordinates and the elevation seen from one of four sides, so that
 * they can be edited as if on a wall. SwitchPartCoord rewrites a part in place for the elevation
 * and keeps its plan rotation in a saved field; DecodePartCoord reads that field to undo the
 * change, so the two must be called in this order with the same side and dimensions.
 * RecompileGroupForSideEdit applies the same conversion to the sub-parts of a group, level by
 * level, and sorts them by depth.
 */
#include "editors/SideEditor.h"

#include <cmath>
#include <vector>

#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsRotationMarker(double r)
{
    // Exact comparison is intended: the markers are constants that are stored and passed on
    // unchanged, not computed angles.
    return r == CHmSideEditor::kRotationMarkerA || r == CHmSideEditor::kRotationMarkerB;
}

// Whole degrees of an angle, with a twentieth of a degree of slack so that
// 89.97 counts as 90.
int WholeDegrees(double degrees)
{
    return static_cast<int>(std::floor(degrees + 0.05));
}

int Mod4(int v)
{
    // In C++ the remainder of a negative number is negative, so -1 needs the added 4 to become 3.
    return ((v % 4) + 4) % 4;
}

} // namespace

double CHmSideEditor::NormalizeAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which would break the range of
    // 0 up to but not including 360.
    if (a >= 360.0)
        a -= 360.0;
    return a;
}

void CHmSideEditor::SwitchPartCoord(CHmPart* part, double W, double D, double wallHeight, int side,
                                    double tiltScale)
{
    if (!part)
        return;
    // All inputs are read first because the fields are overwritten below while their old values
    // are still needed.
    const double X = part->m_dPosX;
    const double Y = part->m_dPosY;
    const double Z = part->m_dPosZ;
    const double w = part->m_dWidth;
    const double h = part->m_dHeight;
    const double z = part->m_dZHeight;
    const double r = part->m_dRotation;
    const double t = part->m_dRotation3D;

    if (part->m_nType == HM_PT_LINE || part->m_nType == HM_PT_MEASLINE)
    {
        // Lines merely trade height above the floor for distance along plan y, whatever the side.
        part->m_dPosY = wallHeight - (Z + h);
        part->m_dPosZ = Y;
        return;
    }

    const double rn = IsRotationMarker(r) ? r : NormalizeAngle(r);
    const int a = WholeDegrees(rn);
    // The footprint on the plan: its top-left corner and extents along x, y.
    double x0 = X, y0 = Y, ex = w, ey = h;
    // A part turns about its position point, so the footprint lies elsewhere than an unturned one.
    // With w 60 and h 40 at (100, 50), a turn of 90 covers x 60 to 100 and y 50 to 110.
    if (a == 90)
    {
        x0 = X - h;
        ex = h;
        ey = w;
    }
    else if (a == 180)
    {
        x0 = X - w;
        y0 = Y - h;
    }
    else if (a == 270)
    {
        y0 = Y - w;
        ex = h;
        ey = w;
    }

    // The rotation is saved as it came, before the next line replaces it. At 180 the position
    // marks the lower right corner in the elevation, which is what the positions below supply.
    part->m_dSavedPlanRotation = r;
    part->m_dRotation = 180.0;

    int m = -1;
    if (std::fabs(t) >= 1e-7)
    {
        const double q = NormalizeAngle(-r);
        // m counts the quarter turns between the viewed side and the part's own; -1 means no tilt.
        // Seen from 1 or 3 the tilt lies in the picture plane and becomes plain rotation, from 2
        // it is mirrored, from 0 it stays.
        m = Mod4(side - static_cast<int>(std::floor(q)) / 90);
        if (m == 2)
            part->m_dRotation3D = 360.0 - t;
        else if (m == 3)
        {
            part->m_dRotation3D = 0.0;
            part->m_dRotation = 180.0 - t;
        }
        else if (m == 1)
        {
            part->m_dRotation3D = 0.0;
            part->m_dRotation = 180.0 + t;
        }
    }

    part->m_dPosY = wallHeight - Z;
    part->m_dHeight = z;
    switch (side)
    {
    // With W 400, x0 100 and ex 60 the position is 300, and the part spans 240 to 300: this side
    // sees plan x reversed.
    case 0:
        part->m_dPosX = W - x0;
        part->m_dPosZ = y0;
        part->m_dWidth = ex;
        part->m_dZHeight = ey;
        break;
    case 1:
        part->m_dPosX = y0 + ey;
        part->m_dPosZ = x0;
        part->m_dWidth = ey;
        part->m_dZHeight = ex;
        break;
    case 2:
        part->m_dPosX = x0 + ex;
        part->m_dPosZ = y0;
        part->m_dWidth = ex;
        part->m_dZHeight = ey;
        break;
    case 3:
        part->m_dPosX = D - y0;
        part->m_dPosZ = x0;
        part->m_dWidth = ey;
        part->m_dZHeight = ex;
        break;
    default:
        break;
    }

    const double tr = t * kPi / 180.0;
    if (m == 1)
        part->m_dPosX -= part->m_dWidth - std::cos(tr) * h;
    if (m == 0 || m == 1)
        part->m_dPosY = wallHeight - Z + std::sin(tr) * h * tiltScale;
}

void CHmSideEditor::RecompileGroupForSideEdit(CHmPart* group, int side, CHmPart* frame, double factorX,
                                              double factorY, double factorZ)
{
    if (!group)
        return;
    // Without a frame the group's own list is rebuilt; a nested call reads the sizes from the plan
    // copy and rebuilds the list of the part already converted.
    CHmPart* owner = frame ? frame : group;
    if (owner->m_SubParts.empty())
        return;

    const double q = NormalizeAngle(-group->m_dRotation);
    const int groupSide = Mod4(side - WholeDegrees(q) / 90 + 4);

    CHmPart scratch(CHmPart::RawTag{});
    const CHmPart* F = frame;
    if (!frame)
    {
        scratch.m_dWidth = group->m_dWidth;
        scratch.m_dHeight = group->m_dHeight;
        scratch.m_dZHeight = group->m_dZHeight;
        scratch.m_dRotation = group->m_dRotation;
        scratch.m_dPosX = 0.0;
        scratch.m_dPosY = 0.0;
        scratch.m_dPosZ = 0.0;
        scratch.m_dRotation3D = 0.0;
        SwitchPartCoord(&scratch, 1000.0, 1000.0, 1000.0, side, 1.0);
        F = &scratch;
    }

    const double denominator = factorZ * group->m_dZHeight;
    const double tilt = std::fabs(denominator) > 1e-12 ? factorY * group->m_dHeight / denominator : 1.0;
    // Sub-part coordinates run to 1000 on both axes, whatever the group's shape. Scaling y by f
    // gives both axes one scale before turning: in a group of 200 by 100 a height of 500 becomes
    // 1000. Afterwards g scales back to the elevation's proportions.
    const double f = std::fabs(group->m_dHeight) > 1e-12 ? group->m_dWidth / group->m_dHeight : 1.0;
    const double g = std::fabs(F->m_dWidth) > 1e-12 ? F->m_dHeight / F->m_dWidth : 1.0;
    const bool nearFirstKeysSmaller = groupSide == 0 || groupSide == 1;

    std::vector<CHmPart> rebuilt;
    rebuilt.reserve(owner->m_SubParts.size());
    for (CHmPart& sub : owner->m_SubParts)
    {
        // Slack can turn 359.96 into 360, so that value is accepted below. Sub-parts at other than
        // quarter turns do not enter the rebuilt list.
        const int n = WholeDegrees(NormalizeAngle(sub.m_dRotation));
        if (n % 90 != 0)
            continue;
        const bool nested = sub.m_nType == HM_PT_COMPLEX;
        CHmPart kept(CHmPart::RawTag{});
        // The copy must be taken before the move, since the recursion needs the plan sizes that
        // the conversion overwrites.
        if (nested)
            kept = sub;
        CHmPart w = std::move(sub);
        if (n == 0 || n == 180 || n == 360)
            w.m_dHeight *= f;
        else
            w.m_dWidth *= f;
        w.m_dPosY *= f;
        SwitchPartCoord(&w, 1000.0, 1000.0, 1000.0, groupSide, tilt);
        w.m_dPosX -= 1000.0;
        w.m_dPosY -= 1000.0;
        w.m_dHeight *= g;
        w.m_dPosY *= g;
        if (nested)
            RecompileGroupForSideEdit(&kept, groupSide, &w, factorX * group->m_dWidth / 1000.0,
                                      factorY * group->m_dWidth / 1000.0, factorZ * group->m_dZHeight / 1000.0);

        const double key = w.m_dPosZ + w.m_dZHeight;
        size_t at = rebuilt.size();
        while (at > 0)
        {
            const double earlier = rebuilt[at - 1].m_dPosZ + rebuilt[at - 1].m_dZHeight;
            // Groups seen from 0 or 1 get descending keys, so 300, 500, 400 end up as 500, 400,
            // 300; the others get ascending ones. Equal keys keep their order.
            if (nearFirstKeysSmaller ? earlier < key : earlier > key)
                --at;
            else
                break;
        }
        rebuilt.insert(rebuilt.begin() + static_cast<std::ptrdiff_t>(at), std::move(w));
    }
    owner->m_SubParts = std::move(rebuilt);
}

void CHmSideEditor::DecodePartCoord(CHmPart* part, double W, double D, double wallHeight, int side)
{
    if (!part)
        return;
    const double X = part->m_dPosX;
    const double Y = part->m_dPosY;
    const double Z = part->m_dPosZ;
    const double w = part->m_dWidth;
    const double h = part->m_dHeight;
    const double z = part->m_dZHeight;
    const double r = part->m_dRotation;
    const double s = part->m_dSavedPlanRotation;
    const double t = part->m_dRotation3D;

    if (part->m_nType == HM_PT_LINE || part->m_nType == HM_PT_MEASLINE)
    {
        part->m_dPosY = Z;
        part->m_dPosZ = wallHeight - (h + Y);
        return;
    }

    double x = X;
    int m = -1;
    // Both fields are tested because a tilt seen from the side was stored as rotation, with the 3D
    // angle set to zero.
    if (std::fabs(t) >= 1e-7 || std::fabs(r - 180.0) >= 1e-7)
    {
        const double q = NormalizeAngle(-s);
        m = Mod4(side - static_cast<int>(std::floor(q)) / 90);
        if (m == 2)
            part->m_dRotation3D = 360.0 - t;
        else if (m == 3)
            part->m_dRotation3D = 180.0 - r;
        else if (m == 1)
        {
            // Together with the correction by c further down, this takes back the shift that
            // SwitchPartCoord made for the tilt.
            x += w;
            part->m_dRotation3D = r - 180.0;
        }
    }

    part->m_dPosZ = wallHeight - Y;
    part->m_dZHeight = h;
    // The footprint's extents along plan x and y. Sides 1 and 3 look along
    // plan x, so their elevation's x runs along plan y.
    double fx = w, fy = h;
    if (side == 0 || side == 2)
    {
        part->m_dPosX = side == 0 ? W - x : x - w;
        part->m_dPosY = Z;
        part->m_dHeight = z;
        fx = w;
        fy = z;
    }
    else if (side == 1 || side == 3)
    {
        part->m_dPosX = Z;
        part->m_dPosY = side == 1 ? x - w : D - x;
        part->m_dWidth = z;
        part->m_dHeight = w;
        fx = z;
        fy = w;
    }
    const double sx = fy, sy = fx;

    part->m_dRotation = s;
    const int a = WholeDegrees(IsRotationMarker(s) ? s : NormalizeAngle(s));
    // The position so far is the footprint's top-left corner; it is moved back to the corner the
    // part turns about. At quarter turns the width runs along plan y, hence the swapped sizes.
    if (a == 180)
    {
        part->m_dPosX += fx;
        part->m_dPosY += fy;
        part->m_dWidth = fx;
        part->m_dHeight = fy;
    }
    else if (a == 270)
    {
        part->m_dPosY += fy;
        part->m_dWidth = sx;
        part->m_dHeight = sy;
    }
    else if (a == 90)
    {
        part->m_dPosX += fx;
        part->m_dWidth = sx;
        part->m_dHeight = sy;
    }
    else
    {
        part->m_dWidth = fx;
        part->m_dHeight = fy;
    }

    // Must follow the restoring of the height, which both corrections below use as the plan
    // height.
    const double tilt = part->m_dRotation3D * kPi / 180.0;
    if (m == 1)
    {
        const double c = -std::cos(tilt) * part->m_dHeight;
        switch (side)
        {
        case 0: part->m_dPosX -= c; break;
        case 1: part->m_dPosY += c; break;
        case 2: part->m_dPosX += c; break;
        case 3: part->m_dPosY -= c; break;
        default: break;
        }
    }
    if (m == 0 || m == 1)
        part->m_dPosZ = wallHeight - Y + std::sin(tilt) * part->m_dHeight;
}

bool CHmSideEditor::IsExcludedType(int type)
{
    switch (type)
    {
    case HM_PT_LINE:
    case HM_PT_MEASLINE:
    case HM_PT_COMPASS:
    case HM_PT_ENTRTRIANGLE:
    case HM_PT_QRCODE:
    case HM_PT_LABEL: return true;
    // A type without a case is not excluded.
    default: return false;
    }
}
