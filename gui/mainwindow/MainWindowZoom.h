#pragma once

// The arithmetic of the main window's zoom commands, apart from the window so
// that it can be checked on its own. Zooms are pixels per length unit; the
// presets of g_Zooms (MainWindow.h) are factors of the project's base zoom.

// The smallest preset strictly above the zoom, or -1 when none is (at or
// above the last preset). Zooms count equal to five decimals, so a zoom a
// hair off a preset counts as that preset.
double HM_ZoomPresetAbove(double zoom, double baseZoom);
// The largest preset strictly below the zoom, or -1 when none is.
double HM_ZoomPresetBelow(double zoom, double baseZoom);
// The zoom kept within the first and the last preset.
double HM_ClampZoom(double zoom, double baseZoom);
// The view origin (one axis) after a zoom change that keeps the plan point
// under the anchor where it was.
int HM_AnchoredOrigin(int anchor, int origin, double newZoom, double oldZoom);
