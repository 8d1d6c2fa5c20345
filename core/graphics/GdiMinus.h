#pragma once

// Recurring shapes drawn through a CHmDC: ellipses and rounded rectangles in
// arbitrary four-corner quadrilaterals (objects can be rotated and skewed),
// polygons whose edges may be Bezier curves, shapes in model units, the face
// of a wall opening, panel backgrounds, and the colour arithmetic drawers
// share. Every pen and brush selected here is popped again before returning.

#include "foundation/Decimal.h"

#include <vector>

class CHmDC;
class CHmDPolygon;
class CHmFloor;
class QPalette;

extern bool g_bColorToGray;


void GMDrawEllipse(CHmDC& dc, HmPOINT* quad);
void GMDrawRoundRect(CHmDC& dc, HmPOINT* quad, bool large);
void GMDrawBezierPolygon(CHmDC& dc, HmPOINT* points, int n, const std::vector<bool>* flags, HmPOINT* controls,
                         unsigned long controlCount, bool open);
void GMDrawBezierPolygonEdge(CHmDC& dc, HmPOINT* points, int n, const std::vector<bool>* flags,
                             HmPOINT* controls, unsigned long controlCount, int index, bool open);
void GMDrawBezierPolygon(CHmDC& dc, CHmDPolygon* polygon, double scale, int offsetX, int offsetY, bool open);
void GMDrawScaledRect(CHmDC& dc, double offsetX, double offsetY, double scaleX, double scaleY, double left,
                      double top, double right, double bottom);
void GMDrawScaledLine(CHmDC& dc, double offsetX, double offsetY, double scaleX, double scaleY, double x1,
                      double y1, double x2, double y2);

int GMGetIntensity(unsigned colour);
unsigned GMC2G(unsigned colour);
void GMSplitColor(unsigned colour, float& r, float& g, float& b);
unsigned GMCombineColors(unsigned c1, unsigned c2, double f);

// The face of an opening cut into a wall. With a floor, its wall contour and
// wall colours are used (the body reads the floor, so it lives with the
// document: document/WallOpeningFloor.cpp); the second form takes them as values.
void GMDrawWallOpeningRect(CHmDC& dc, HmPOINT* quad, unsigned colour, int keepPen, CHmFloor* floor);
void GMDrawWallOpeningRectColors(CHmDC& dc, HmPOINT* quad, unsigned colour, int keepPen, bool haveFloor,
                                 unsigned floorContour, unsigned floorFill);

unsigned GMGetSysColor(int index);
void GMDrawGradientBackground(CHmDC& dc, int w, int h, HmRECT* box, bool rounded, bool framed);
void GMDrawRoundPanel(CHmDC& dc, int w, int h, unsigned fill, unsigned border, unsigned outer, bool rounded);
unsigned GMDrawDarkerRoundPanel(CHmDC& dc, int w, int h, unsigned windowColour, bool withOuter, bool rounded);
// The core sees no widgets: callers pass their widget's palette.
unsigned GMDrawDarkerRoundPanel(CHmDC& dc, int w, int h, const QPalette& palette, bool withOuter, bool rounded);
