#pragma once
// Measuring a scene file with an off-screen engine instance of this process.
// The program itself does this only in its measuring helper (ModelMeasurer.h):
// a damaged model can crash the engine, hang it or take all memory, and must
// not take the window with it.

#include "foundation/hmString.h"

#include "CastleEngine.h"

// Runs one engine instance from initialisation to finalisation on its own
// context and surface, loads the scene and gives its axis-aligned bounding
// box (x min, x max, y min, y max, z min, z max) in box. configFolder is the
// engine's configuration folder, dpi the view's resolution; callback gets the
// engine's messages (null for none). False, box untouched, when no OpenGL
// context or surface can be made. The engine library must be loaded.
bool HM_MeasureSceneOnEngine(const CHmString& scene, const CHmString& configFolder, int dpi, float box[6],
                             TCgeLibraryCallback callback = nullptr);
