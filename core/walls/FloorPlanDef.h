#pragma once

// What the user gave each room: its name, appearances and mouldings. Rooms
// themselves are found again from the walls after every change, so these
// settings are kept apart and matched back to the re-detected rooms by the
// first two corners of each room's outline.

#include <vector>

#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

// A base moulding (along the floor) or crown moulding (along the ceiling).
class CHmDecorativeMolding
{
public:
    CHmDecorativeMolding();

    void Reset();
    // Height and depth a moulding gets when nothing else says; the flag and
    // the appearance stay. The argument is a CHmUnits::EUnit.
    void SetDefaultSizeForUnit(int unit);
    // "enabled|height|depth|"; the appearance is stored under its own key.
    CHmString SaveToString(CHmIniWriter* writer) const;
    void LoadFromString(const CHmString& text, CHmIniFileReader* reader);
    // Depth follows the plan's x scale, height the vertical scale.
    void Scale(double sx, double sy, double sz);

    bool operator==(const CHmDecorativeMolding& other) const;
    bool operator!=(const CHmDecorativeMolding& other) const { return !(*this == other); }

    bool m_bEnabled = false;
    double m_dHeight = 0.0;   // project length unit
    double m_dDepth = 0.0;    // how far it stands out from the wall
    CHmAppearance m_Appearance;
};

class CHmFloorPlanDef : public IHmReadIniClient
{
public:
    // The settings of one room or outer region.
    class CFloorPlanItem
    {
    public:
        CFloorPlanItem();
        CFloorPlanItem(const CFloorPlanItem& other);
        CFloorPlanItem& operator=(const CFloorPlanItem& other);

        // The "Room" line; the appearances and mouldings go under their own keys.
        CHmString SaveToString(CHmIniWriter* writer) const;
        // False when all four coordinates are 0: such a line names no room.
        bool LoadFromString(const CHmString& text, CHmIniFileReader* reader);

        CHmDPoint m_FirstPoint;    // first corner of the region's corner cycle
        CHmDPoint m_SecondPoint;   // the next corner: together the region's first edge
        bool m_bOuter = false;     // an outer region rather than a room
        CHmString m_sName;
        CHmAppearance m_FloorAppearance;
        CHmAppearance m_CeilingAppearance;
        CHmAppearance m_WallsAppearance;
        int m_nReserved = 0;       // carried through files; nothing interprets it
        CHmDecorativeMolding m_BaseMolding;
        CHmDecorativeMolding m_CrownMolding;
    };

    CHmFloorPlanDef();
    ~CHmFloorPlanDef() override;

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    void Reset();
    void SaveToFile(CHmIniWriter* writer, const CHmString& sectionName) const;
    // Reads the reader's current section, adding to the items already held.
    void LoadFromSection(CHmIniFileReader* reader);

    // In detection order: rooms first, then outer regions. Open to the room
    // detection, which reads and fills it directly.
    std::vector<CFloorPlanItem> m_Items;

private:
    // True while the last "Room" line read was kept: only then do the lines
    // that follow it (appearances, mouldings) belong to the last item.
    bool m_bCompanionTarget = false;
};
