#pragma once

// The configurable wardrobe (library object 1101): a row of doors, each door
// split into horizontal front segments with their own appearance, and one
// interior design per door (shelves, hanging rails, drawers, dividers).
//
// The payload text holds the counts and interiors and, when any segment was
// recoloured, the segment appearances as a fourth field; texts without it
// (older files) give every segment the default appearance.

#include <vector>

#include "graphics/Materials.h"
#include "objects/PartPayload.h"

class CHmMorvekWardrobePayload : public CHmPartPayload
{
public:
    // Interior designs, 0 to 15. The even designs 6 to 14 belong to the first
    // door and the odd designs 7 to 15, their mirror images, to the last.
    using ExInterior = int;

    // Kinds of interior elements.
    enum ExSubItem : int
    {
        SubItemDivider = 0, // vertical board at x1 = x2 from y1 to y2
        SubItemShelf = 1,   // board across x1..x2 at height y1 (y2 = 1)
        SubItemRail = 2,    // hanging rail across x1..x2 at height y1 (y2 = 1)
        SubItemDrawer = 3,  // box x1..x2, y1..y2
    };

    // One interior element in unit coordinates of the wardrobe front: x from
    // 0 (left) to 1 (right), y from 0 (floor) to 1 (top).
    class CHmSubItem
    {
    public:
        ExSubItem Kind = SubItemShelf;
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
    };

    // Counts are kept within these bounds whenever the vectors are brought in
    // line with them: the appearance vector holds doors x segments entries.
    static constexpr int kMinDoors = 1;
    static constexpr int kMaxDoors = 64;
    static constexpr int kMinSegments = 1;
    static constexpr int kMaxSegments = 64;
    static constexpr unsigned kDefaultSegmentColor = 0xEEDEDE;

    int m_nDoors = 2;
    int m_nSegmentsPerDoor = 1;
    // One per door, door 0 on the left as seen from the front.
    std::vector<ExInterior> m_Interiors;
    // doors x segments entries; entry k is segment row k / doors from the top
    // and door k % doors from the left.
    std::vector<CHmAppearance> m_SegmentAppearances;

    CHmMorvekWardrobePayload();

    static CHmString ClassName();
    static CHmPartPayload* Create();

    CHmString GetClassName() const override { return ClassName(); }
    CHmPartPayload* Duplicate() const override;
    // "<doors>|<segments>|<interior>;<interior>...|" and, for recoloured
    // segments, "<appearance>;<appearance>...|" with escaped separators.
    CHmString SaveToString() const override;
    // Unreadable counts keep their values, unreadable interiors read as 0 and
    // are then replaced like every interior not allowed at its door. Never refuses.
    bool LoadFromString(const CHmString& data) override;
    // The object's shape in the unit box (PartsX3dPayload.cpp).
    CHmString ExportToVRML(CHmPart* part, const CHmString& fill, const CHmString& front, SHm3DExportPars* pars,
                           CHmPart* parent) override;

    bool AllowInteriorAtDoor(ExInterior interior, int door) const;
    // Clamps the counts, fits both vectors to them (new interiors 2, new
    // segments the default appearance) and replaces interiors not allowed at
    // their door by 2.
    void ResizeVectorsWithDefaults();

    // Appends the elements of one door of the given design; false (nothing
    // appended) for designs outside 0 to 15.
    static bool GetInteriorSubGeometry(ExInterior interior, std::vector<CHmSubItem>& items);
    // Appends the elements of the whole front: every door's interior mapped
    // into its column, then the walls between the doors. True when the list
    // is not empty afterwards.
    bool GetSubGeometry(std::vector<CHmSubItem>& items) const;

    static CHmAppearance DefaultSegmentAppearance();

    // Drawing (PartPayloadWardrobeDraw.cpp): the plan, the front (side 2) and
    // the interior view; the preview shows the interior left, the front right.
    bool DrawPart(CHmPart* part, CHmDC* dc, HmPOINT* corners, CHmDPoint* cornersD, bool fill) override;
    bool DrawPartSide(CHmPart* part, CHmDC* dc, EHmObjSide side, int unit, HmPOINT* quad, bool fill,
                      bool sideCoords, int drawFlags) override;
    bool DrawInteriorSide(CHmPart* part, CHmDC* dc, int unit, HmPOINT* quad, bool sideCoords);
    void DrawObjectPreviewWithSelection(CHmPart* part, CHmDC* dc, int w, int h, std::vector<CHmDRect>& doors,
                                        int selectedDoor, std::vector<CHmDRect>& segments, int selectedSegment);
    void DrawObjectPreview(CHmPart* part, CHmDC* dc, int w, int h) override;
};
