#pragma once

// What the library answers about library objects by their id.

#include "libraries/LibraryPages.h"
#include "objects/LibAppearance.h"

// The basic shape in which a library object is drawn and hit-tested: 1 circle,
// 2 ellipse, 4 hexagon, 5 octagon, 0 rectangle (every other id).
int HM_LibShapeForId(int libId);
// True for the library ids that have a built-in plan symbol.
bool HM_LibHasPlanSymbol(int libId);
