#pragma once

// How a page opened straight from disk shows its scene with the X_ITE copy
// placed beside it, in a browser with its default settings.
//
// X_ITE asks for the components a scene's profile names as ES modules, and
// for its own style sheet with CORS; a browser refuses both to a page whose
// address is file://, and the canvas stays white. The components the
// program's scenes use are therefore loaded beforehand as plain scripts
// (they are written to be loaded either way), the scene names a profile
// that asks for nothing more, and the style sheet is linked once more
// without CORS. A page served over the web loses nothing by this.

#include <string>

// The script elements for the page's head: the viewer and those components,
// each with "defer" and a path relative to the page, then the function
// vellomarShowInXite(canvas, text), which hands the X3D text to the canvas
// and gives a promise kept once the canvas has loaded it.
std::string HM_XiteScriptElements();
