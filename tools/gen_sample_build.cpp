/*
 * Turns a tab-separated table into a project inside the given core, and saves that project to a
 * file. HmBuildSampleProject loads the standard library, then passes each line that is neither
 * empty nor a comment to CSampleBuilder, whose Row picks a handler by the first column. The
 * project row has to come first, because the other handlers add to the floor it prepares. Room
 * rows are only checked and stored; FinishRooms resolves them once the walls are complete. The
 * first failure ends the build with a message in the caller's error string and leaves the core
 * partly filled.
 */
#include "gen_sample_build.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "editors/WallEditor.h"
#include "foundation/Units.h"
#include "libraries/UserLibrary.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{

// One table line: its number, counted from 1 with blank and comment lines included, and its
// columns, of which the first is the kind of row.
struct SRow
{
    int line = 0;
    std::vector<std::string> cols;
};

// Empty columns are kept, so "room\t\tx" gives "room", "" and "x", and later columns hold their
// index. The result has at least one entry even for empty text, which is why Row may read the
// first column unchecked.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;)
    {
        const auto tab = text.find('\t', start);
        out.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

// Keeps references to the core and the error string, so both must outlive the builder.
class CSampleBuilder
{
public:
    CSampleBuilder(CHmAppCore& core, std::string& error) : m_Core(core), m_Error(error) {}

    // Reads space-separated numbers from one column and demands exactly count of them. A missing
    // column counts as no numbers and fails the same way.
    bool Numbers(const SRow& row, size_t col, size_t count, std::vector<double>& out)
    {
        out.clear();
        if (col < row.cols.size())
        {
            std::istringstream in(row.cols[col]);
            double v = 0;
            while (in >> v)
                out.push_back(v);
            // The loop stops at the end of the text or at the first thing that is not a number. In
            // "10 20 x" it stops before the end, and clearing the list makes the row fail although
            // two numbers were read.
            if (!in.eof())
                out.clear();
        }
        if (out.size() == count)
            return true;
        // Columns are counted from 0 in the code and from 1 in the message.
        return Fail(row, "column " + std::to_string(col + 1) + " needs " + std::to_string(count) + " numbers");
    }

    // Returns false so that a handler can report and leave in one statement. A later call replaces
    // the earlier message.
    bool Fail(const SRow& row, const std::string& why)
    {
        m_Error = "line " + std::to_string(row.line) + ": " + why;
        return false;
    }

    CHmFloor* Floor() { return m_Core.m_pProject->GetFloor(); }

    // A copy of the standard library object with that id, in the project's
    // unit, centred on (x, y) and turned.
    CHmPart* AddLibraryObject(const SRow& row, bool opening)
    {
        std::vector<double> id, at, turn;
        if (!Numbers(row, 1, 1, id) || !Numbers(row, 2, 2, at) || !Numbers(row, 3, 1, turn))
            return nullptr;
        CHmUserLibrary& library = m_Core.m_UserLibrary;
        int index = -1;
        // The first used entry with the id wins; what LibWriteToPart takes is its index, not the
        // id.
        for (size_t i = 0; i < library.m_Parts.size(); ++i)
            if (library.m_Parts[i].m_bUsed && library.m_Parts[i].m_nLibObjID == static_cast<int>(id[0]))
            {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0)
        {
            Fail(row, "the standard library has no object " + row.cols[1]);
            return nullptr;
        }
        CHmFloor* floor = Floor();
        // The part is created only after the columns and the library entry have been checked, so a
        // bad row adds no empty part to the floor.
        CHmPart* part = floor->GetNewObject(nullptr, true);
        m_Core.LibWriteToPart(part, index);
        part->m_bUsed = true;
        part->m_nLayer = floor->m_Layers.GetActiveLayer();
        // An object turns about its first corner, (PosX, PosY): that corner
        // lies half the turned diagonal back from the centre.
        part->m_dRotation = turn[0];
        const double a = turn[0] * M_PI / 180.0;
        const double hw = part->m_dWidth / 2.0;
        const double hh = part->m_dHeight / 2.0;
        // Example: an object 100 wide and 20 high, centred on (200, 300) and turned by 90 degrees,
        // has hw = 50, hh = 10, cos = 0 and sin = 1. Its corner lies at x = 200 - (0 - 10) = 210
        // and y = 300 - (50 + 0) = 250.
        part->m_dPosX = at[0] - (hw * std::cos(a) - hh * std::sin(a));
        part->m_dPosY = at[1] - (hw * std::sin(a) + hh * std::cos(a));
        if (opening)
            part->m_bSnapToWall = true;
        part->InvalidateCache();
        // Snapping starts from the position just computed, so it has to follow it. Plain objects
        // stay where the table puts them.
        if (opening)
            part->SnapToWall(&floor->m_Walls, part->m_dPosX, part->m_dPosY, false, false, false);
        return part;
    }

    bool Project(const SRow& row)
    {
        std::vector<double> size, thickness;
        if (!Numbers(row, 1, 2, size) || !Numbers(row, 2, 1, thickness))
            return false;
        // The sizes are passed with the centimetre unit, so the table's lengths are in
        // centimetres.
        m_Core.StartNewProject(size[0], size[1], CHmUnits::eCentimeter, false);
        CHmFloor* floor = Floor();
        floor->m_Walls.SetAsBasicRect(size[0], size[1], thickness[0], floor->m_dWallZHeight);
        // The sample opens with the default sky box of the machine it runs on.
        m_Core.ClearSkyBox(nullptr);
        m_Core.m_dZoom = 1.0;
        m_Core.RebuildRoom();
        m_bStarted = true;
        return true;
    }

    bool Wall(const SRow& row)
    {
        std::vector<double> ends, thickness;
        if (!Numbers(row, 1, 4, ends) || !Numbers(row, 2, 1, thickness))
            return false;
        CHmFloor* floor = Floor();
        CHmWall* wall = floor->m_Walls.GetNewWall(nullptr);
        wall->Set(ends[0], ends[1], ends[2], ends[3], CHmWall::ALIGN_CENTER, thickness[0], floor->m_dWallZHeight,
                  floor->m_dWallZHeight, true, false);
        return true;
    }

    bool Room(const SRow& row)
    {
        std::vector<double> at, tile;
        // A row with fewer than four columns gets the message about its layout, replacing the one
        // Numbers may have left. With exactly four, Numbers reports the missing fifth. The tile
        // width is required even when the texture is empty.
        if (!Numbers(row, 1, 2, at) || row.cols.size() < 4 || !Numbers(row, 4, 1, tile))
            return row.cols.size() < 4 ? Fail(row, "a room row is: point, name, texture, tile width") : false;
        m_Rooms.push_back(row);
        return true;
    }

    bool Dimension(const SRow& row)
    {
        std::vector<double> ends;
        if (!Numbers(row, 1, 4, ends))
            return false;
        // As if measured with the pointer from the first end to the second,
        // at zoom 1 without margins.
        const int left = m_Core.m_nLeftMarginPix;
        const int top = m_Core.m_nTopMarginPix;
        // The margins belong to the core, so they are put back once the line is made.
        m_Core.m_nLeftMarginPix = m_Core.m_nTopMarginPix = 0;
        m_Core.m_dPointerX = ends[0];
        m_Core.m_dPointerY = ends[1];
        // The grab offset fields carry the second end of the line here. For the ends "0 0 300 400"
        // the measured length becomes 500.
        m_Core.m_dGrabOffsetX = ends[2];
        m_Core.m_dGrabOffsetY = ends[3];
        m_Core.m_dMeasuredLength = std::hypot(ends[2] - ends[0], ends[3] - ends[1]);
        m_Core.CreateMeasLine();
        m_Core.m_nLeftMarginPix = left;
        m_Core.m_nTopMarginPix = top;
        return true;
    }

    bool Label(const SRow& row)
    {
        std::vector<double> at;
        if (!Numbers(row, 1, 2, at))
            return false;
        if (row.cols.size() < 3 || row.cols[2].empty())
            return Fail(row, "a label needs its text");
        // What the new-label command makes before its dialog, with the
        // dialog's text filled in.
        const double baseZoom = m_Core.m_pProject->m_dBaseZoom > 0.0 ? m_Core.m_pProject->m_dBaseZoom : 1.0;
        CHmPart* part = Floor()->GetNewObject(nullptr, true);
        part->m_nType = HM_PT_LABEL;
        part->SetFillColor(0xEFFFFFFFu);
        part->m_clLineColor = 0;
        part->m_dWidth = part->m_dHeight = 100.0 / baseZoom;
        part->m_dZHeight = 1.0 / baseZoom;
        part->m_dPosX = at[0] - part->m_dWidth / 2.0;
        part->m_dPosY = at[1] - part->m_dHeight / 2.0;
        part->m_sCaption = CHmString(row.cols[2].c_str());
        part->m_bUsed = true;
        part->m_nLayer = Floor()->m_Layers.GetActiveLayer();
        part->InvalidateCache();
        return true;
    }

    // An authored camera of the 3D view; the first is where the view opens.
    bool Viewpoint(const SRow& row)
    {
        std::vector<double> at, height, turn;
        if (!Numbers(row, 1, 2, at) || !Numbers(row, 2, 1, height) || !Numbers(row, 3, 2, turn))
            return false;
        if (row.cols.size() < 5 || row.cols[4].empty())
            return Fail(row, "a viewpoint needs a name");
        CHmViewpoint viewpoint;
        viewpoint.m_Position = CHmDPoint(at[0], at[1]);
        // A height of 0 or less asks for automatic height and walking; a positive one, such as
        // 250, is kept as given and makes the camera fly.
        viewpoint.m_bAutoHeight = height[0] <= 0.0;
        viewpoint.m_dHeight = height[0] > 0.0 ? height[0] : 0.0;
        viewpoint.m_dHeading = turn[0];
        viewpoint.m_dPitch = turn[1];
        viewpoint.m_nFloor = 0;
        // A view from above walks nowhere: walking would let a viewer with
        // gravity drop it to the ground, under the flat it is meant to show.
        viewpoint.m_nNavigation = viewpoint.m_bAutoHeight ? CHmViewpoint::eWalk : CHmViewpoint::eFly;
        viewpoint.m_sName = CHmString(row.cols[4].c_str());
        m_Core.m_pProject->m_Viewpoints.m_Viewpoints.push_back(viewpoint);
        return true;
    }

    // Names and floors of the rooms found from the walls, kept in the
    // floor's room definitions the way the room dialog keeps them.
    bool FinishRooms(const std::string& sampleFolder)
    {
        m_Core.UpdateFloorPlan();
        CHmFloorPlan* plan = m_Core.m_pFloorPlan;
        // As the wall editor leaves them: a wall that another one meets in
        // its middle is cut there, so that every room edge is a wall of its own.
        CHmWallEditor::SplitWallsToEdges(Floor(), plan, true);
        CHmWallEditor::SortWalls(Floor(), plan, true);
        m_Core.UpdateFloorPlan();
        for (const SRow& row : m_Rooms)
        {
            std::vector<double> at, tile;
            // The results can be ignored because Room stored the row only after the same two reads
            // had succeeded.
            Numbers(row, 1, 2, at);
            Numbers(row, 4, 1, tile);
            const int index = plan->FindRegion(CHmDPoint(at[0], at[1]));
            CHmFloorRegion* room = plan->SafeGetRegion(index);
            // Reached when the point lies in no region, for instance outside the walls; the
            // message names the room's own table line.
            if (!room)
                return Fail(row, "no room lies at that point");
            room->m_sName = CHmString(row.cols[2].c_str());
            // An empty texture column leaves the room's floor as it was. Otherwise the path is the
            // sample folder plus the name, so folder "." and "oak.jpg" give "./oak.jpg".
            if (!row.cols[3].empty())
            {
                room->m_FloorAppearance.m_Material1.m_sTexture = CHmString((sampleFolder + "/" + row.cols[3]).c_str());
                room->m_FloorAppearance.m_nTiling = 1;
                room->m_FloorAppearance.m_dTileWidth = tile[0];
            }
        }
        // Names and floors were set only on the plan's regions so far, so they are saved to the
        // floor before the plan is updated again.
        Floor()->m_FloorPlanDef = plan->Save();
        m_Core.UpdateFloorPlan();
        // Openings were snapped while the table was read, before the walls were split, so the
        // parts are snapped once more to the final walls.
        Floor()->ResnapAllParts(plan);
        m_Core.ClearSelection(false);
        m_Core.RebuildRoom();
        return true;
    }

    // The project row is tested before the started check, being the one kind allowed ahead of it.
    // An unknown kind before the project row is thus reported as a missing project row.
    bool Row(const SRow& row)
    {
        const std::string& kind = row.cols[0];
        if (kind == "project")
            return Project(row);
        if (!m_bStarted)
            return Fail(row, "the project row comes first");
        if (kind == "wall")
            return Wall(row);
        if (kind == "room")
            return Room(row);
        if (kind == "opening" || kind == "object")
            return AddLibraryObject(row, kind == "opening") != nullptr;
        if (kind == "dimension")
            return Dimension(row);
        if (kind == "label")
            return Label(row);
        if (kind == "viewpoint")
            return Viewpoint(row);
        return Fail(row, "unknown row " + kind);
    }

    bool m_bStarted = false;
    // Copies, because the caller reuses one SRow for every line.
    std::vector<SRow> m_Rooms;
    CHmAppCore& m_Core;
    std::string& m_Error;
};

} // namespace

bool HmBuildSampleProject(CHmAppCore& core, const std::string& table, const std::string& resources,
                          const std::string& sampleFolder, std::string& error)
{
    std::ifstream in(table);
    if (!in)
    {
        error = "cannot read " + table;
        return false;
    }
    // Only the shipped standard library, never the objects or libraries the
    // user of this machine has added.
    CHmUserLibrary& library = core.m_UserLibrary;
    library.Reset();
    const std::string standard = resources + "/" + CHmUserLibrary::kStandardLibraryFileName;
    if (!library.LoadFromFile(CHmString(standard.c_str()), CHmUserLibrary::kLoadStandardLibrary, -1))
    {
        error = "cannot load " + standard;
        return false;
    }
    CSampleBuilder builder(core, error);
    std::string text;
    SRow row;
    while (std::getline(in, text))
    {
        // Counted before blank and comment lines are skipped, so that messages give the line
        // number an editor shows.
        ++row.line;
        if (text.empty() || text[0] == '#')
            continue;
        row.cols = SplitTabs(text);
        if (!builder.Row(row))
            return false;
    }
    // Reached by an empty table or one holding only comments; without a project there is no floor
    // prepared for the steps below.
    if (!builder.m_bStarted)
    {
        error = table + " has no project row";
        return false;
    }
    for (CHmPart& part : core.m_pProject->GetFloor()->m_Parts)
        part.m_bSelected = false;
    return builder.FinishRooms(sampleFolder);
}

bool HmWriteSampleProject(CHmAppCore& core, const std::string& path, std::string& error)
{
    if (core.m_pProject->SaveToFile(CHmString(path.c_str()), false, nullptr))
        return true;
    error = "cannot write " + path;
    return false;
}
