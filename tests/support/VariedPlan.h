#pragma once

// A floor of objects of every simple kind with captions of every fitting
// (none, short, too long for the box, two lines, with variables), sizes from
// too small for any caption to roomy, mostly turned, in rows close enough
// that objects and captions overlap: for picture checks that a faster way
// of drawing the plan draws the very same pixels.

class CHmAppCore;
class CHmPart;

// Fills the core's current floor of a plan of (width - 120) x (height - 120)
// with `count` such objects, and rebuilds its rooms. Without `everyKind`
// the plan holds the twelve kinds and five captions the drag checks were
// first made with, in rows 23 apart.
void HM_FillVariedPlan(CHmAppCore* core, int width, int height, int count, bool everyKind = true);

// Adds `count` furnishings to the core's current floor, spread over the same
// plan: doors and windows over walls drawn for them, library
// pieces of the symbol families, groups of three shapes, angles and compass
// roses, mostly turned and captioned, for the checks that the plan's bands
// draw them on several threads at once as one thread does.
void HM_AddVariedFurnishings(CHmAppCore* core, int count);
