#pragma once

// What the 3D viewer's log keeps of the engine's messages, and the texts the
// log and the window title are made of.

#include <QString>

// False for the engine's chatter that tells the user nothing: triangulation
// notes ("Triangulator: ..." in any letter case) and messages naming
// "Remopoint".
bool HM_IsEngineWarningKept(const QString& text);

// "3D Viewer - Vellomar", with " @ 12.3 fps" while the rate is shown.
QString HM_3dViewerTitle(bool showFps, double fps);

// The log's first line from the engine's NUL-terminated version text of at
// most size bytes; empty when the engine gave none.
QString HM_EngineVersionLine(const char* buffer, int size);

// Said once in a fresh log when the engine library could not be loaded.
QString HM_EngineMissingLine();
