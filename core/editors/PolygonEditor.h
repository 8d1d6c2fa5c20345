#pragma once

// CHmPolygonEditor: the plan editor of the points of a polygon or polyline
// object, or of an object not yet on the floor (a new polygon, the print
// area). Until its own editing joins it behaves as every editor does by
// default: it keeps the backup and its own history and lets the core handle
// the input.

#include "editors/SpecialEditorInterface.h"

class CHmPart;
class CHmPolygonEditor : public IHmSpecialEditor
{
public:
    CHmPolygonEditor();

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate(int index, CHmPart* newObject);

    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Polygon; }

    // The edited object's slot on the current floor; -1 with an object
    // handed in that is not on the floor.
    int m_nEditedPart = -1;
    CHmPart* m_pTempPart = nullptr;  // owned by whoever handed it in, never deleted here
};
