#pragma once

// The camera of the 3D viewer: a saved camera to return to, the wrap-around
// of the viewpoint list, turning the engine's camera into a viewpoint of the
// project, and the timing of tours and movie capture.

#include "document/Viewpoints.h"
#include "foundation/hmString.h"

class CHmProject;
class GLWidget;

// The engine's navigation types as the viewer uses them.
enum EHmNavigationType
{
    HM_NAV_WALK = 0,
    HM_NAV_FLY = 1,
    HM_NAV_EXAMINE_LIKE = 2,
    HM_NAV_EXAMINE = 3,
};

// One saved camera in the engine's scene coordinates (y up).
class CHmNavKeeper
{
public:
    CHmNavKeeper() = default;

    // Nothing without an engine host that has opened its engine.
    void SaveState(GLWidget* host);
    // Moves the camera back and forgets it; false when nothing was saved or
    // there is no open engine.
    bool ApplyState(GLWidget* host, bool animated);

    void Clear() { m_bSaved = false; }
    bool IsSaved() const { return m_bSaved; }

    // Position, direction, up, gravity up; three floats each.
    float m_fCoords[12] = {};
    int m_nNavigationType = 0;
    bool m_bSaved = false;
};

// A negative index becomes the last one, one at or past the end the first.
int HM_WrapViewpointIndex(int index, int count);

// The project viewpoint for the engine's camera (position, direction, up,
// gravity up), the engine's navigation type and a name. The avatar height is
// in centimetres.
CHmViewpoint HM_ViewpointFromCamera(const CHmString& name, const float coords[12], int navigationType,
                                    const CHmProject& project, double avatarHeightCm);

// Milliseconds a tour holds a viewpoint (null: no record of it).
int HM_TourPauseMilliseconds(const CHmViewpoint* viewpoint);
// Frames a movie holds a viewpoint at the frame rate.
int HM_MovieHoldFrames(const CHmViewpoint* viewpoint, int fps);
// Frames and the mean scene-time step of the move leaving a viewpoint.
void HM_MovieMoveTiming(const CHmViewpoint* viewpoint, int fps, int& frames, float& step);
// The scene-time step of frame o of a move of h frames: it eases from half
// the mean step up to one and a half times it half-way through.
float HM_MovieFrameStep(float step, int frame, int frames);
