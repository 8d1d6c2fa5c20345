#pragma once

// The plan of the current floor as a picture: the export zoom kept within
// size limits, the raster picture with its caption line, and the picture
// files (PNG, JPEG, BMP and the other raster formats the toolkit writes, or
// SVG). They work on the core alone; the main window's commands call them.

#include "foundation/hmString.h"

class QImage;

// Size limits of one export picture: the longer side, the pixel count and
// the colour bytes at 3 bytes per pixel.
struct SHmExportLimits
{
    int side = 0;
    long long pixels = 0;
    long long bytes = 0;
};
// The limits for a file (true) or for the clipboard (false).
SHmExportLimits HM_ExportLimits(bool fileExport);

// The zoom to export a plan of that total size (length units, margins
// included) with: the requested one, reduced to the next fitting preset, or
// below the smallest preset by steps of 1.5, until the picture keeps within
// the limits.
double HM_SafeExportZoom(double totalWidth, double totalHeight, double baseZoom, double zoom,
                         const SHmExportLimits& limits);
// The same for the open project; a requested zoom of -1 takes the 100 % zoom
// (setting ExpIn100) or the view's.
double HM_SafeExportZoom(bool fileExport, double requestedZoom);

// The current floor drawn at that zoom into a new picture (the caller
// deletes it) on white, with the caption line when the setting ExpAddText
// asks for it and it is allowed; null when the picture cannot be made. The
// view's zoom is the same afterwards.
QImage* HM_CreatePlanExportImage(double zoom, bool captionAllowed);

// The caption line of an exported picture.
CHmString HM_PlanExportCaption();

// The plan written to the file, its kind by the extension (".svg" in any
// case: a drawing at the view's zoom; anything else: a picture of the safe
// file zoom in the toolkit's format for that extension). The file is
// replaced only by a complete one; false when nothing was written.
bool HM_ExportPlanToFile(const CHmString& path);
