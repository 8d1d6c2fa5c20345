#pragma once

// The two settings texts the 3D viewer keeps between sessions: its switches
// ("3DViewerOptions") and its window frame ("3DViewerWndSize"), and the rule
// that pulls a stored frame back onto the screen.

#include <QMargins>
#include <QRect>

#include "foundation/hmString.h"

struct SHm3dViewerSwitches
{
    bool bMaximized = false;
    bool bPauseMovie = true;
    bool bSoftShadows = true;
    bool bAntiAliasing = true;
    bool bWalkingEffect = false;
    bool bSaveCpu = true;
    bool bOcclusionCulling = true;
    bool bToolPane = false;
    bool bEdgeEnhance = false;

    // Nine "1" or "0" fields, each closed by "|".
    CHmString Format() const;
    // Sets the switches of the fields present (extra fields are ignored).
    // After a crash at the last start the heavy effects (soft shadows,
    // anti-aliasing, contours) stay off whatever the text says; a "0" for the
    // tool pane leaves it as it is.
    void Parse(const CHmString& text, bool crashedLastTime);
};

// "%d~%d~%d~%d~": frame left and top, normal width and height.
CHmString HM_Format3dViewerWndSize(const QRect& frame);
// False when the text does not hold four numbers.
bool HM_Parse3dViewerWndSize(const CHmString& text, QRect& frame);
// The narrowest stored width, and the frame moved into the screen's available
// area (the height is not clamped).
constexpr int kHm3dViewerMinWidth = 174;
QRect HM_Clamp3dViewerFrame(QRect frame, const QRect& available);
// Where a viewer window opens so that the whole of it, frame included, lies in
// the available area of the screen that holds the main window: the stored
// place (frame left and top, client size; invalid when none) when it is on
// that area, else centred on the main window's frame; a size that does not
// fit shrinks. Answers the frame's left and top and the client size.
QRect HM_Place3dViewerFrame(const QRect& stored, const QSize& defaultSize, const QMargins& frameMargins,
                            const QRect& available, const QRect& mainFrame);
