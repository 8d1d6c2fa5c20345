#pragma once

// Lines wider than a pixel drawn under a clip that is only part of what a
// redraw of the whole view clips to (a band of rows, a dirty rectangle, a
// piece of a kept picture): the toolkit cuts such a line where the clip
// ends, before it steps along it, and the cut line's edges fall a little
// differently all along it. Drawn here, the line is cut as the whole view's
// clip cuts it and shown within the clip it is drawn under.

#include <QRect>

class QLineF;
class QPainter;

// Draws `line` with the painter's pen as it would be drawn with the
// painter's clip being `whole` (in the painter's coordinates; within the
// painter's device), shown only where the painter's clip lets it; false,
// having drawn nothing, where the painter draws it the same as under
// `whole` anyway, or where it cannot be drawn so (the caller draws it then).
bool HM_DrawWideLineAsUnder(QPainter& painter, const QLineF& line, const QRect& whole);
