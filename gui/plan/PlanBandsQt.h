#pragma once

// The plan drawn into a picture in horizontal bands, each on a thread of a
// pool kept for it, each band through a painter and a drawing context of
// its own over the rows of the picture it covers.

#include <functional>

#include "foundation/Decimal.h"

class CHmAppCore;
class CHmQtDC;
class QPainter;
class QPaintDevice;
class QPoint;

// Draws what core->DrawProject(&whole, x, y, update, flags) draws, to the
// pixel, when whole paints into a picture (QImage) with at most a move of
// its origin; otherwise, and when the core cannot draw in bands now, it is
// that call. bands 0 takes one band per thread of the pool, as many as
// leave each band enough rows to pay for itself. `under`, when
// given, paints what lies under the plan, clipped to the update, before
// the plan: each band paints its own rows of it, or whole all of it where
// the plan is drawn there.
void HM_DrawProjectInBands(CHmAppCore* core, CHmQtDC& whole, int x, int y, const HmRECT& update, int flags,
                           int bands = 0, const std::function<void(QPainter&, CHmQtDC&)>& under = {});

// Runs body(0) ... body(count - 1) on the pool's threads and the calling
// one, in any order, and returns when all are done. One run at a time: a
// second caller waits for the first.
void HM_RunOnBandThreads(int count, const std::function<void(int)>& body);
// The pool's threads (started on first use, stopped with the application).
int HM_BandThreadCount();
// Stops the pool's threads now (a program that never ends its application,
// as the test programs, so that each thread's storage is freed).
void HM_StopBandThreads();

// The device the painter paints into and where the painter's origin stands
// in it, for a picture as large as that device (the toolkit cuts lines at a
// device's edges before it steps along them, so a picture of another size
// would step lines a little differently); false when the painter is moved
// by part of a pixel, turned or scaled.
bool HM_PainterDevicePlacement(const QPainter& painter, const QPaintDevice*& device, QPoint& at);
