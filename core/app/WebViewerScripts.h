#pragma once

// How a page opened straight from disk shows its scene with the X_ITE copy
// placed beside it, in a browser with its default settings.
//
// X_ITE asks for the components a scene's profile names as ES modules, and
// for its own style sheet with CORS; a browser refuses both to a page whose
// address is file://, and the canvas stays white. The components the
// program's scenes use are therefore carried in the page itself, each as a
// module script of its own: a module is what X_ITE's own loader makes of a
// component file, and each has its scope, so the names the components all
// declare at their top level do not meet. A module written into the page
// needs no fetch, which a page from disk may not make. The scene names a
// profile that asks for nothing more, and the style sheet is linked once
// more without CORS. A page served over the web loses nothing by this.

#include <string>

#include "foundation/hmString.h"

// The script elements for the page's head: the viewer's main script with
// "defer" and a path relative to the page, the components read from the
// viewer's folder (the shipped copy, "<data>/web/x_ite/"; one that cannot be
// read is left out), then the function vellomarShowInXite(canvas, text),
// which hands the X3D text to the canvas and gives a promise kept once the
// canvas has loaded it.
std::string HM_XiteScriptElements(const CHmString& viewerFolder);

