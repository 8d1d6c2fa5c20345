#pragma once

// Texts about the sizes and areas of a floor's rooms and walls: the summary
// of the rooms dialog, the per-side wall figures and the tab-separated table
// that the user pastes into a spreadsheet.
//
// Lengths come in the project's unit and go out in the unit the caller
// names: every value is converted, rounded to 2 decimals, then written in the
// user's locale.

#include "foundation/hmString.h"

class CHmFloor;
class CHmFloorPlan;
class CHmFloorRegion;

// The form of CHmFloorStatistics::GetWallsInfoString.
enum EHmStatFormat
{
    eHmStatLines = 0,  // text lines, one block per wall side (rooms dialog)
    eHmStatRows = 1,   // one tab-separated row per wall side (the floor table)
    eHmStatArrays = 2, // no text: per-edge net area and wall appearance (materials list)
};

class CHmFloorStatistics
{
public:
    explicit CHmFloorStatistics(CHmFloor* floor) : m_pFloor(floor) {}

    // Areas in square project units, computed by the caller. Without a room
    // its dimensions, perimeter and area show as 0.
    CHmString GetFloorInfoString(const CHmFloorRegion* room, int projectUnit, int lengthUnit, int areaUnit,
                                 double totalUsefulArea, double builtUpArea) const;

    // Per side of the room (side -1: every side). The out-parameters may be
    // null; they are added to, not set, in project units, and only by the
    // text forms. In the array form netArea and appearances are arrays
    // indexed by edge, written at the last edge of each side only.
    CHmString GetWallsInfoString(const CHmFloorRegion* room, EHmStatFormat form, int projectUnit, int outUnit,
                                 int side, double* maxHeight, double* openingsArea, double* doorsWindowsArea,
                                 double* wallArea, double* netArea, int* appearances) const;

    // Header row, then per room its row, its wall rows, its totals and an
    // empty line.
    CHmString GetFloorStatisticalString(CHmFloorPlan* plan, int projectUnit, int outUnit) const;

private:
    CHmFloor* m_pFloor;
};
