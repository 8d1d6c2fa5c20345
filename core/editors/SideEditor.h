#pragma once

// CHmSideEditor: the plan editor that shows the selected objects as an
// elevation seen from one side of the plan. The conversions between plan and
// side-view coordinates are static so that the core's library thumbnails can
// draw a group's front view without an active editor.
//
// Sides: 0 looks from the top edge of the plan toward larger y (x runs right
// to left), 1 from the left edge, 2 from the bottom edge (x runs left to
// right), 3 from the right edge.
//
// While it runs, the live floor holds side-view copies of the chosen objects
// (each copy's AppTag links it to its floor object: slot + 1, or -slot - 1
// for an object that snaps to walls), four walls that frame the elevation and
// no floor openings; the real project waits in the backup. Every edit there
// is the core's own.
//
// Sources: SideEditor.cpp (the conversions), SideEditorLifecycle.cpp
// (building and writing back the elevation, keys, toolbar) and
// app/AppCoreSideEditor.cpp (what it asks of the core).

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

    // The inverse of SwitchPartCoord with tilt scale 1.
    static void DecodePartCoord(CHmPart* part, double W, double D, double wallHeight, int side);
    // The same with the editor's plan size, wall height and side.
    void SwitchPartCoord(CHmPart* part) const;
    void DecodePartCoord(CHmPart* part) const;
    // Every used object of the live floor. Without keepOffset the horizontal
    // shift is taken off (Switch) or put back (Decode) first; invalidate
    // clears each object's drawing cache afterwards.
    void SwitchAllPartCoordinates(bool invalidate, bool keepOffset);
    void DecodeAllPartCoordinates(bool invalidate, bool keepOffset);
    // For a group shown in the side view: the sub-objects of the floor
    // object it was copied from, with the copy's colours applied.
    void RecoverOriginalSubParts(CHmPart* copy);
    // Object kinds that never enter a side view.
    static bool IsExcludedType(int type);

    // ---- Lifecycle (SideEditorLifecycle.cpp) ----
    // Whether the side view can start on the current selection; brings the
    // selected objects' rotations into [0, 360) on the way.
    static bool SideEditPossible();
    // Builds the side view; false (with the warning shown) when no selected
    // object can be shown.
    bool Activate(int side);
    bool Deactivate(bool cancel) override;
    // The side view is never saved: the plan lives in the backup meanwhile.
    bool WriteStateToProject(CHmProject* target) override;
    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override;
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code) override;
    bool OnKeyDown(EHmKey key, unsigned flags) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Side; }
    int GetEditedSide() const { return m_nSide; }

    int m_nSide = 0;            // the side shown, 0 to 3
    double m_dOffsetX = 0.0;    // taken off every side-view x so the leftmost object starts at 0
    double m_dWallHeight = 0.0; // the elevation's height: the floor's highest wall

private:
    void ConvertAllParts(bool toSide, bool invalidate, bool keepOffset);

    // ---- What the core answers (app/AppCoreSideEditor.cpp) ----
    // The core's user axes for a side; -1 gives the plan's own.
    static void SetCoreUserAxes(int side);
    // Orders the live floor far to near for the side and clears the selection.
    static void OrderFarToNearAndDeselect();
    static bool CoreIsIdle();
    void CloseThroughCore(bool discard);
};
