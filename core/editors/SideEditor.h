#pragma once

// CHmSideEditor: the plan editor that shows the selected objects as an
// elevation seen from one side of the plan. The conversions between plan and
// side-view coordinates are static so that the core's library thumbnails can
// draw a group's front view without an active editor.
//
// Sides: 0 looks from the bottom edge of the plan (x runs right to left),
// 1 from the left edge, 2 from the top edge (x runs left to right), 3 from
// the right edge.

#include "editors/SpecialEditorInterface.h"

class CHmPart;

class CHmSideEditor : public IHmSpecialEditor
{
public:
    // The multi-selection markers a rotation may hold instead of an angle.
    static constexpr double kRotationMarkerA = -19182.0;
    static constexpr double kRotationMarkerB = -19181.0;

    // Converts one object in place from plan to side-view coordinates for a
    // plan of width W and depth D under walls of height wallHeight. The plan
    // rotation is kept in m_dSavedPlanRotation. tiltScale stretches the
    // vertical lift of a tilted object (1 for an object of the floor).
    static void SwitchPartCoord(CHmPart* part, double W, double D, double wallHeight, int side, double tiltScale);

    // Rebuilds the sub-objects of a group (a complex object) for the side
    // view: each sub-object turned by a multiple of 90 degrees is converted in
    // the group's 1000-unit frame, the others are dropped, and the result is
    // ordered far to near. Without a frame the group's own sub-objects are
    // rebuilt; with one (a converted copy of a nested group) the frame's are.
    // The three factors carry the outer groups' scale down to nested ones.
    static void RecompileGroupForSideEdit(CHmPart* group, int side, CHmPart* frame, double factorX,
                                          double factorY, double factorZ);

    // An angle in degrees brought into [0, 360).
    static double NormalizeAngle(double degrees);

    // ---- Lifecycle (SideEditorLifecycle.cpp) ----
    // Whether the side view can start on the current selection.
    static bool SideEditPossible();
    // Starts the editor showing that side; true when it is active afterwards.
    bool Activate(int side);
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Side; }
    int GetEditedSide() const { return m_nSide; }

    int m_nSide = 0;  // the side shown, 0 to 3
};
