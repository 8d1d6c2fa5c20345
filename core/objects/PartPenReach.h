#pragma once

// How far past its device rectangle a part's pens may draw, in pixels, with
// smoothing: a square end of a wide line by up to 0.71 of its width; a
// group's members and a table's cells draw with pens of their own.

class CHmPart;

int HM_PartPenReach(const CHmPart& part);
// The width in pixels of its widest pen.
int HM_PartWidestPen(const CHmPart& part);
