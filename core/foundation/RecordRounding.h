#pragma once

// Rounding and mirroring shared by the positional records of a project
// (viewpoints, local origins, attachments): after every move, scale or turn
// a record's plan coordinates are rounded as the live project's precision
// settings say, whichever project the record belongs to.

#include "foundation/Decimal.h"

// Rounds x and y as plain decimal coordinates of the project that the
// application core holds; unchanged while the core holds no project.
void HM_RecordSubUnitCorrection(CHmDPoint& point);

// (angle truncated to whole degrees + degrees) remainder 360, the remainder
// taking the sign of the sum: what a record's heading becomes when the plan
// turns. Out-of-range values (a NaN from a broken file) stay as they are.
double HM_RecordRotateAngle(double angle, int degrees);

// A heading (0 up the plan, growing clockwise) after the plan is mirrored:
// top-bottom turns it into 180 - heading, left-right into -heading, both
// brought into [0, 360).
double HM_RecordMirrorAngle(double angle, bool topBottom);

// A record's plan point after the plan moves, scales or turns, rounded as
// above.
void HM_RecordMovePoint(CHmDPoint& point, double dx, double dy);
void HM_RecordScalePoint(CHmDPoint& point, double sx, double sy);
void HM_RecordRotatePoint(CHmDPoint& point, int degrees);

// A record placed at a point with a heading: the point turns or mirrors with
// the plan (and is rounded), the heading as HM_RecordRotateAngle and
// HM_RecordMirrorAngle say.
void HM_RecordRotatePlaced(CHmDPoint& point, double& heading, int degrees);
void HM_RecordMirrorPlaced(CHmDPoint& point, double& heading, bool topBottom);
