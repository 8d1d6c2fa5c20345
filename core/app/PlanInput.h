#pragma once

// The codes of pointer and key input on the plan, as the plan view hands them
// to the core, and the stages of the floor drawing at which an active editor
// is called. Lower floors see some of these only as opaque int enums.

// Which mouse button.
enum EHmMouseButton : int
{
    HmMouse_Left = 1,
    HmMouse_Right = 2,
    HmMouse_Middle = 4,
};

// Where a pointer event came from.
enum EHmEventSource : int
{
    HmEvent_Mouse = 0,
    HmEvent_Touch = 1,      // a tap or a one- or two-finger pan gesture
    HmEvent_Synthetic = 2,  // moves sent when Shift changes, the release Enter sends
};

// Key flags of pointer and key events.
enum : unsigned
{
    HM_KEY_SHIFT = 1,
    HM_KEY_CTRL = 2,
    HM_KEY_ALT = 4,
};

// Printable keys are their character codes (letters upper case).
enum EHmKey : int
{
    HmKey_Left = 4096,
    HmKey_Right = 4097,
    HmKey_Up = 4098,
    HmKey_Down = 4099,
    HmKey_Escape = 4100,
    HmKey_Enter = 4101,
    HmKey_Delete = 4102,
    HmKey_Shift = 4103,
    HmKey_Ctrl = 4104,
    HmKey_Alt = 4105,
    HmKey_PageUp = 4106,
    HmKey_PageDown = 4107,
    HmKey_LeftButton = 4108,   // only for GetKeyState
    HmKey_RightButton = 4109,  // only for GetKeyState
    HmKey_F1 = 4110,
    HmKey_F8 = 4117,
    HmKey_F12 = 4121,
};

// Cursor shapes of the plan view.
enum EHmMouseCursor : int
{
    HmCursor_None = 0,
    HmCursor_Arrow = 1,
    HmCursor_Arrow2 = 2,
    HmCursor_Cross = 3,
    HmCursor_Move = 4,
    HmCursor_SizeVertical = 5,
    HmCursor_SizeHorizontal = 6,
    HmCursor_SizeRising = 7,
    HmCursor_SizeFalling = 8,
    HmCursor_TextBeam = 9,
    HmCursor_Drawing = 10,
    HmCursor_Select = 11,
    HmCursor_SelectAdd = 12,
    HmCursor_Locked = 13,
    HmCursor_Rotate = 14,
    HmCursor_FormatPainter = 16,
};

// Where in the floor drawing an active editor's background pass runs.
enum EHmBackgroundDrawStage : int
{
    BkgStageBeforeRooms = 0,
    BkgStageBeforeWalls = 1,
    BkgStageBeforeObjects = 2,
};
