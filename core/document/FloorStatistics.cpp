/*
 * Measures the rooms and walls of a floor and puts the figures into localized text: a summary of
 * one room, the walls of one room, or a tab-separated table of a whole plan. The wall pass adds up
 * edges until the side changes, then writes that side in the form asked for. The table runs this
 * pass for each inner room and lets it add to totals that start with the room's floor figures.
 * Sums stay in project units, also in the caller's variables, and are converted only when written
 * as text. The CHmFloor methods at the end pass their arguments to a temporary statistics object.
 */
#include "document/FloorStatistics.h"

#include "document/Floor.h"
#include "walls/RegionWallColors.h"
#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

#include <algorithm>
#include <cmath>

namespace {

const int kDoorType = 6;
// Parts with this library id are summed as openings; the other parts counted on a wall are summed
// as doors and windows.
const int kWallOpeningLibId = 106;
const double kEps = 1e-7;

// An unknown unit falls back to centimetres, which keeps the index into the unit tables within
// range.
int ValidUnit(int unit)
{
    return unit >= 0 && unit < CHmUnits::kUnitCount ? unit : CHmUnits::eCentimeter;
}

// The factor is for lengths, and areas need its square. If the table holds 1 for the project unit
// and 100 for the output unit, lengths are multiplied by 0.01 and areas by 0.0001.
double LengthFactor(int projectUnit, int outUnit)
{
    return CHmUnits::dUnitCal[ValidUnit(projectUnit)] / CHmUnits::dUnitCal[ValidUnit(outUnit)];
}

CHmString Dlg(const char* section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->GetDlgIndex(section), item, english);
}

CHmString Number(double converted)
{
    // Rounding comes after the conversion, so callers must pass a value already in the output
    // unit.
    return CHmString(DblRound2x(converted));
}

CHmString WithoutColons(const CHmString& text)
{
    // The labels are shared with dialogs, where they end in a colon that a table heading does not
    // want.
    return text.ReplaceAll(":", "");
}

// The wall's height at a plan point, linear along the wall from its start.
double HeightAt(const CHmWall& wall, const CHmDPoint& p)
{
    // A wall without length has no slope to follow, and dividing by its length must be avoided.
    if (wall.m_dLength <= 0.0)
        return wall.m_dStartZHeight;
    // For heights of 200 and 300 on a wall of length 400, a point 100 from the start gives t =
    // 0.25 and a height of 225. t is not clamped, so a point past the end continues the slope.
    const double t = p.Distance(wall.m_Start) / wall.m_dLength;
    return wall.m_dStartZHeight + (wall.m_dEndZHeight - wall.m_dStartZHeight) * t;
}

// The figures of one run of edges on the same side, in project units. The height is the greatest
// seen and the rest are sums; edges == 0 means that nothing in the run was counted.
struct SSideSums
{
    int edges = 0;
    double length = 0.0;
    double height = 0.0;
    double area = 0.0;
    double doorsWindows = 0.0;
    double openings = 0.0;
};

} // namespace

CHmString CHmFloorStatistics::GetFloorInfoString(const CHmFloorRegion* room, int projectUnit, int lengthUnit,
                                                 int areaUnit, double totalUsefulArea, double builtUpArea) const
{
    const double lf = LengthFactor(projectUnit, lengthUnit);
    // Lengths and areas can be shown in different units here, so the area factor is built from
    // areaUnit and not from lf.
    const double af = LengthFactor(projectUnit, areaUnit) * LengthFactor(projectUnit, areaUnit);
    const CHmString L = CHmUnits::wsUnitText[ValidUnit(lengthUnit)];
    const CHmString A = CHmUnits::wsAreaUnitText[ValidUnit(areaUnit)];

    double width = 0.0;
    double depth = 0.0;
    double perimeter = 0.0;
    double area = 0.0;
    // Without a room the text keeps all its lines and shows zeros for the selected room.
    if (room)
    {
        const CHmDRect box = room->m_InnerPolygon.GetBoundingRect();
        width = box.Width();
        depth = box.Height();
        perimeter = room->m_InnerPolygon.GetPerimeter(false);
        area = room->m_InnerPolygon.GetArea();
    }
    auto area4 = [&](double a) { return HM_DblFormat(DblRound2x(a * af), eHmDblPlain, false, areaUnit); };
    auto length1 = [&](double v) { return HM_DblFormat(DblRound2x(v * lf), eHmDblFeetInchesGlyphs, false, lengthUnit); };

    CHmString text;
    text += Dlg("RoomMngDlg", 8, "Total useful area:") + " " + area4(totalUsefulArea) + " " + A + "\n";
    text += Dlg("RoomMngDlg", 14, "Built-up area:") + " " + area4(builtUpArea) + " " + A + "\n";
    text += Dlg("RoomMngDlg", 3, "Selected Room") + ":\n  ";
    text += Dlg("RoomMngDlg", 5, "Dimensions:") + " " + length1(width) + " x " + length1(depth) + " " + L + "\n  ";
    text += Dlg("RoomMngDlg", 6, "Perimeter:") + " " + length1(perimeter) + " " + L + "\n  ";
    text += Dlg("RoomMngDlg", 7, "Area:") + " " +
            HM_DblFormat(DblRound2x(area * af), eHmDblFeetInchesGlyphs, false, areaUnit) + " " + A + "\n";
    return text;
}

// A side of -1 takes in all sides. In the array form, netArea and appearances are arrays indexed
// by edge. In the text forms the output pointers are running totals that are added to and never
// cleared, so the caller must set them first. Any of them may be null.
CHmString CHmFloorStatistics::GetWallsInfoString(const CHmFloorRegion* room, EHmStatFormat form, int projectUnit,
                                                 int outUnit, int side, double* maxHeight, double* openingsArea,
                                                 double* doorsWindowsArea, double* wallArea, double* netArea,
                                                 int* appearances) const
{
    if (!room || !m_pFloor)
        return CHmString();
    const double lf = LengthFactor(projectUnit, outUnit);
    const double af = lf * lf;
    const CHmString L = CHmUnits::wsUnitText[ValidUnit(outUnit)];
    const CHmString A = CHmUnits::wsAreaUnitText[ValidUnit(outUnit)];
    CHmRoomWalls& walls = m_pFloor->m_Walls;
    const CHmDPolygon& inner = room->m_InnerPolygon;

    // Vertices and inner points are read by the same edge index, so the shorter list sets the
    // limit.
    const int n = static_cast<int>(std::min(room->m_Vertices.size(), inner.m_Points.size()));
    auto sideOf = [&](int i) {
        // Edges without a stored id share the id -1, so a room with no ids at all forms one single
        // run.
        return i < static_cast<int>(room->m_SegmentIds.size()) ? room->m_SegmentIds[static_cast<size_t>(i)] : -1;
    };

    CHmString text;
    SSideSums sums;
    for (int i = 0; i < n; ++i)
    {
        const int wallIndex = room->GetEdgeWall(i);
        const CHmWall* wall = walls.SafeGetWall(wallIndex);
        if ((side == -1 || sideOf(i) == side) && wall)
        {
            // Lengths are measured on the inner polygon, while the heights are taken at the room's
            // vertices, which are the points compared with the wall's start.
            const CHmDPoint& p0 = inner.m_Points[static_cast<size_t>(i)];
            const CHmDPoint& p1 = inner.m_Points[static_cast<size_t>((i + 1) % n)];
            const CHmDPoint v0 = room->m_Vertices[static_cast<size_t>(i)]->GetPoint();
            const CHmDPoint v1 = room->m_Vertices[static_cast<size_t>((i + 1) % n)]->GetPoint();
            const double length = inner.GetSegmentLength(static_cast<unsigned long>(i));
            const double h0 = HeightAt(*wall, v0);
            const double h1 = HeightAt(*wall, v1);
            ++sums.edges;
            sums.length += length;
            sums.height = std::max({sums.height, h0, h1});
            // The face is a trapezoid: a length of 400 with heights of 200 and 300 gives 100000.
            sums.area += length * (h0 + h1) / 2.0;

            // Objects in this stretch of wall: their reference corner must
            // project onto the segment.
            const bool reversed = v0.x > v1.x || (v0.x == v1.x && v0.y > v1.y);
            for (int k = 0; k < m_pFloor->GetPartCount(); ++k)
            {
                const CHmPart* part = m_pFloor->SafeGetPart(k);
                if (!part || !part->m_bUsed || !part->m_bSnapToWall || part->m_nAttachedWall == -1)
                    continue;
                // The attachment holds the wall index in the low 16 bits and the turn in degrees
                // above them: 0x005A0003 is wall 3 turned by 90.
                if ((part->m_nAttachedWall & 0xFFFF) != wallIndex)
                    continue;
                const int turn = (part->m_nAttachedWall >> 16) & 0xFFFF;
                CHmDPoint corners[4];
                part->GetRect(corners, 1.0, false);
                CHmDPoint ref(part->m_dPosX, part->m_dPosY);
                // The corner that serves as reference depends on the turn. Doors have one for each
                // quarter turn; other parts use their position when unturned and corner 2
                // otherwise.
                if (part->m_nType == kDoorType)
                {
                    if (turn == 0 || turn == 90)
                        ref = corners[3];
                    else if (turn == 180)
                        ref = corners[2];
                    else if (turn == 270)
                        ref = corners[0];
                }
                else if (turn != 0)
                {
                    ref = corners[2];
                }
                double t = 0.0;
                const CHmDPoint foot = CHmWall::GetPointOnLine(&p0, &p1, ref.x, ref.y, &t, nullptr);
                double offset = t * length;
                // On a reversed edge the part reaches back from its reference corner, so its width
                // is taken off. With a length of 400, t = 0.5 and a width of 80, the offset goes
                // from 200 to 120.
                if (reversed)
                    offset -= part->m_dWidth;
                // The first test refuses a part beyond p1, the second one that lies before p0. On
                // a length of 400, t = 1.1 gives an offset of 440 and fails the first; t = -0.1
                // puts the foot 440 from p1 and fails the second.
                if (offset - length <= kEps && foot.Distance(p1) - length <= kEps)
                {
                    const double opening = part->m_dWidth * part->m_dZHeight;
                    if (part->m_nLibObjID == kWallOpeningLibId)
                        sums.openings += opening;
                    else
                        sums.doorsWindows += opening;
                }
            }
        }

        // This is checked for skipped edges too, since a run can end on an edge without a wall.
        // Testing for the last edge first keeps i + 1 within the room's edges.
        const bool lastOfSide = i == n - 1 || sideOf(i + 1) != sideOf(i);
        if (!lastOfSide)
            continue;
        // A run of another side, or one without walls, leaves no text and does not touch the
        // outputs.
        if (sums.edges == 0)
        {
            sums = SSideSums();
            continue;
        }
        const double net = sums.area - sums.doorsWindows - sums.openings;
        if (form == eHmStatArrays)
        {
            // The results go to the index of the run's last edge. Entries of its other edges keep
            // what the caller put there, so both arrays need room for every edge of the room.
            if (appearances)
                appearances[i] = HM_GetRegionWallAppearance(&walls, room, static_cast<unsigned long>(i));
            if (netArea)
                netArea[i] = net;
        }
        else
        {
            if (form == eHmStatLines)
            {
                CHmString block;
                block += Dlg("EditWallsDlg", 16, "Length:") + " " + Number(sums.length * lf) + " " + L + "\n";
                block += Dlg("ObjectPropertiesDlg", 26, "Height:") + " " + Number(sums.height * lf) + " " + L + "\n";
                block += Dlg("RoomMngDlg", 7, "Area:") + " " + Number(sums.area * af) + " " + A + "\n";
                // Sums this small count as none. The net area is written only when something was
                // taken off, as it would otherwise repeat the area.
                const bool doors = sums.doorsWindows > 1e-5;
                const bool openings = sums.openings > 1e-5;
                if (doors)
                    block += Dlg("Library", 14, "Doors and Windows") + ": " + Number(sums.doorsWindows * af) + " " +
                             A + "\n";
                if (openings)
                    block += Dlg("RoomMngDlg", 16, "Floor and wall openings") + ": " + Number(sums.openings * af) +
                             " " + A + "\n";
                if (doors || openings)
                    block += Dlg("RoomMngDlg", 8, "Total useful area:") + " " + Number(net * af) + " " + A + "\n";
                // Text for a single side ends without a line break; with all sides the break is
                // needed to part the blocks.
                if (side != -1 && block.Length() > 0)
                    block = block.Left(block.Length() - 1);
                text += block;
            }
            else
            {
                // The leading tab leaves the room column empty, and the double tab skips the
                // width, which a wall row does not have.
                text += CHmString("\t") + HM_GetLoc()->LocalizeMessage(129, "Wall") + "\t\t" +
                        Number(sums.length * lf) + "\t" + Number(sums.height * lf) + "\t" + Number(sums.area * af) +
                        "\t" + Number(sums.doorsWindows * af) + "\t" + Number(sums.openings * af) + "\t" +
                        Number(net * af) + "\n";
            }
            if (maxHeight)
                *maxHeight = std::max(*maxHeight, sums.height);
            if (openingsArea)
                *openingsArea += sums.openings;
            if (doorsWindowsArea)
                *doorsWindowsArea += sums.doorsWindows;
            if (wallArea)
                *wallArea += sums.area;
            if (netArea)
                *netArea += net;
        }
        // The next side must start from zero, or it would include this one.
        sums = SSideSums();
    }
    return text;
}

CHmString CHmFloorStatistics::GetFloorStatisticalString(CHmFloorPlan* plan, int projectUnit, int outUnit) const
{
    const double lf = LengthFactor(projectUnit, outUnit);
    const double af = lf * lf;
    // The bracket stays open here and is closed where each heading is put together.
    const CHmString U = CHmString(" [") + CHmUnits::wsUnitText[ValidUnit(outUnit)];
    const CHmString Q = CHmString(" [") + CHmUnits::wsAreaUnitText[ValidUnit(outUnit)];

    CHmString head = Dlg("PartsListDlg", 13, "ID") + "\t";
    head += Dlg("ObjectPropertiesDlg", 5, "Width:") + U + "]\t";
    head += Dlg("EditWallsDlg", 16, "Length:") + U + "]\t";
    head += Dlg("ObjectPropertiesDlg", 26, "Height:") + U + "]\t";
    head += Dlg("RoomMngDlg", 7, "Area:") + Q + "]\t";
    head += Dlg("Library", 14, "Doors and Windows") + Q + "]\t";
    head += Dlg("RoomMngDlg", 16, "Floor and wall openings") + Q + "]\t";
    head += Dlg("RoomMngDlg", 8, "Total useful area:") + Q + "]\n";
    CHmString text = Dlg("RoomMngDlg", 9, "Room") + "\t" + WithoutColons(head);
    // Without a plan the table is just its heading line.
    if (!plan)
        return text;

    int number = 0;
    for (const CHmFloorRegion& room : plan->m_Rooms)
    {
        if (room.m_bOuter)
            continue;
        // Outer regions are passed over before the count, but named rooms do count: an unnamed
        // room after two named ones gets the number 3.
        ++number;
        const CHmDRect box = room.m_InnerPolygon.GetBoundingRect();
        const double floorArea = room.m_InnerPolygon.GetArea();
        const double floorNet = room.GetAreaWithoutHoles();
        const double floorOpenings = floorArea - floorNet;

        CHmString name = room.m_sName;
        if (name.IsEmpty())
            name = Dlg("RoomMngDlg", 9, "Room") + " " + CHmString(number);
        // The empty columns are the height and the doors and windows, which a floor has no figures
        // for. The box height stands in the length column.
        text += name + "\t" + WithoutColons(Dlg("RoomMngDlg", 5, "Dimensions:")) + "\t" + Number(box.Width() * lf) +
                "\t" + Number(box.Height() * lf) + "\t\t" + Number(floorArea * af) + "\t\t" +
                Number(floorOpenings * af) + "\t" + Number(floorNet * af) + "\n";

        // The totals start with the floor, so the last row covers floor and walls together. A
        // floor of 20 with 19 net and walls of 50 with 45 net give 70 and 64. They must stay
        // unconverted here, because the wall pass adds project units to them.
        double maxHeight = 0.0;
        double openings = floorOpenings;
        double doorsWindows = 0.0;
        double area = floorArea;
        double net = floorNet;
        text += GetWallsInfoString(&room, eHmStatRows, projectUnit, outUnit, -1, &maxHeight, &openings,
                                   &doorsWindows, &area, &net, nullptr);
        // This row has to follow the wall pass, which fills the totals it converts.
        text += CHmString("\t") + Dlg("RoomMngDlg", 17, "Totals") + "\t" + Number(box.Width() * lf) + "\t" +
                Number(box.Height() * lf) + "\t" + Number(maxHeight * lf) + "\t" + Number(area * af) + "\t" +
                Number(doorsWindows * af) + "\t" + Number(openings * af) + "\t" + Number(net * af) + "\n";
        text += "\n";
    }
    return text;
}

CHmString CHmFloor::GetFloorInfoString(const CHmFloorRegion* room, int projectUnit, int lengthUnit, int areaUnit,
                                       double totalUsefulArea, double builtUpArea)
{
    return CHmFloorStatistics(this).GetFloorInfoString(room, projectUnit, lengthUnit, areaUnit, totalUsefulArea,
                                                       builtUpArea);
}

CHmString CHmFloor::GetWallsInfoString(const CHmFloorRegion* room, int form, int projectUnit, int outUnit, int side,
                                       double* maxHeight, double* openingsArea, double* doorsWindowsArea,
                                       double* wallArea, double* netArea, int* appearances)
{
    // The form is cast without a check; a value that is neither the array nor the line form is
    // written as table rows.
    return CHmFloorStatistics(this).GetWallsInfoString(room, static_cast<EHmStatFormat>(form), projectUnit, outUnit,
                                                       side, maxHeight, openingsArea, doorsWindowsArea, wallArea,
                                                       netArea, appearances);
}

CHmString CHmFloor::GetFloorStatisticalString(CHmFloorPlan* plan, int projectUnit, int outUnit)
{
    return CHmFloorStatistics(this).GetFloorStatisticalString(plan, projectUnit, outUnit);
}
