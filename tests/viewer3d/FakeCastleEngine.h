/*
 * Lets a test see which engine calls the viewer makes, without the engine. Install hands Resolve
 * to the binding code, which looks up entry points by name; the functions it finds append a line
 * of text to the list in Calls(), and the test reads that list or counts in it with CountOf. The
 * list and the stored callback are shared by the whole program, so a test starts with Install or
 * InstallMissing to drop what an earlier one left.
 */
#pragma once
// A stand-in engine library for the viewer's tests: bound through
// HM_BindCGEEntryPointsForTests, it records every call with its arguments
// ("CGE_KeyUp(18)") and, like the real engine before a scene is loaded,
// writes nothing into the out-values of its queries.

#include "viewer3d/CastleEngine.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace HmFakeCge {

inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The callback last handed over through SetCallback, null before that. A test can call it to play
// the engine's part.
inline TCgeLibraryCallback& Callback()
{
    static TCgeLibraryCallback callback = nullptr;
    return callback;
}

// The arguments all arrive as double, so a format may hold only floating conversions such as %g,
// whatever type the entry point takes. Arguments beyond those the format names are ignored. %g
// keeps six significant digits, so 1234567 would read 1.23457e+06, and the text is cut at 255
// characters.
inline std::string Fmt(const char* format, double a = 0, double b = 0, double c = 0, double d = 0,
                       double e = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d, e);
    return text;
}

inline void Record(const std::string& call) { Calls().push_back(call); }

// Matches the start of a line, so the prefix decides how narrow the count is: "CGE_KeyUp(18)"
// counts one key, "CGE_KeyUp" any key, and "CGE_GetView" both the camera and the viewpoint name
// queries. An empty prefix counts all lines.
inline int CountOf(const std::string& prefix)
{
    int n = 0;
    for (const std::string& call : Calls())
        if (call.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

// Entry points, with the library's argument types (booleans are int).
inline void Initialize(const char*) { Record("CGE_Initialize"); }
inline void Finalize() { Record("CGE_Finalize"); }
inline void Open(unsigned flags, unsigned w, unsigned h, unsigned dpi)
{
    Record(Fmt("CGE_Open(%g,%g,%g,%g)", flags, w, h, dpi));
}
inline void Close(int quit) { Record(Fmt("CGE_Close(%g)", quit)); }
inline void SetCallback(TCgeLibraryCallback proc)
{
    // Kept even when null, so Callback() shows a viewer that has taken its callback back. The
    // record says just set or null, since an address would differ between runs.
    Callback() = proc;
    Record(proc ? "CGE_SetLibraryCallbackProc(set)" : "CGE_SetLibraryCallbackProc(null)");
}
// Joined as strings rather than through Fmt, which takes numbers only and would cut a long path.
inline void LoadScene(const char* file) { Record(std::string("CGE_LoadSceneFromFile(") + file + ")"); }
inline void Resize(unsigned w, unsigned h) { Record(Fmt("CGE_Resize(%g,%g)", w, h)); }
inline void Update() { Record("CGE_Update"); }
inline void Render() { Record("CGE_Render"); }
inline void MouseDown(int x, int y, int left, int finger)
{
    Record(Fmt("CGE_MouseDown(%g,%g,%g,%g)", x, y, left, finger));
}
inline void MouseUp(int x, int y, int left, int finger, int track)
{
    Record(Fmt("CGE_MouseUp(%g,%g,%g,%g,%g)", x, y, left, finger, track));
}
inline void Motion(int x, int y, int finger) { Record(Fmt("CGE_Motion(%g,%g,%g)", x, y, finger)); }
inline void Wheel(float delta, int vertical) { Record(Fmt("CGE_MouseWheel(%g,%g)", delta, vertical)); }
inline void KeyDown(int key) { Record(Fmt("CGE_KeyDown(%g)", key)); }
inline void KeyUp(int key) { Record(Fmt("CGE_KeyUp(%g)", key)); }
inline void SetVariable(int var, int value) { Record(Fmt("CGE_SetVariableInt(%g,%g)", var, value)); }
inline void SetAutoTouch(int on) { Record(Fmt("CGE_SetAutoTouchInterface(%g)", on)); }
inline void SetDragMode(int mode) { Record(Fmt("CGE_SetWalkNavigationMouseDragMode(%g)", mode)); }
inline void SetTouch(int mode) { Record(Fmt("CGE_SetTouchInterface(%g)", mode)); }
// Queries that, like the engine without a scene, leave their outputs alone.
inline void BoundingBox(float*, float*, float*, float*, float*, float*) { Record("CGE_GetBoundingBox"); }
inline void ViewCoords(float*, float*, float*, float*, float*, float*, float*, float*, float*,
                       float*, float*, float*)
{
    Record("CGE_GetViewCoords");
}
inline void ViewpointName(int, char*, int) { Record("CGE_GetViewpointName"); }
// Fills the whole buffer without a terminating NUL.
inline void Version(char* buffer, int size)
{
    // The reader must stop at size by itself. This entry point leaves no line in the record.
    for (int i = 0; i < size; ++i)
        buffer[i] = 'v';
}

// Gives null for a name that is not in the table, as a library without that symbol would. The cast
// to void* drops the signature, so the compiler cannot notice a function whose parameters differ
// from the type the caller casts back to; a new entry point needs both a matching function and a
// line here.
inline void* Resolve(const char* name)
{
    static const std::map<std::string, void*> table = {
        {"CGE_Initialize", reinterpret_cast<void*>(&Initialize)},
        {"CGE_Finalize", reinterpret_cast<void*>(&Finalize)},
        {"CGE_Open", reinterpret_cast<void*>(&Open)},
        {"CGE_Close", reinterpret_cast<void*>(&Close)},
        {"CGE_SetLibraryCallbackProc", reinterpret_cast<void*>(&SetCallback)},
        {"CGE_LoadSceneFromFile", reinterpret_cast<void*>(&LoadScene)},
        {"CGE_Resize", reinterpret_cast<void*>(&Resize)},
        {"CGE_Update", reinterpret_cast<void*>(&Update)},
        {"CGE_Render", reinterpret_cast<void*>(&Render)},
        {"CGE_MouseDown", reinterpret_cast<void*>(&MouseDown)},
        {"CGE_MouseUp", reinterpret_cast<void*>(&MouseUp)},
        {"CGE_Motion", reinterpret_cast<void*>(&Motion)},
        {"CGE_MouseWheel", reinterpret_cast<void*>(&Wheel)},
        {"CGE_KeyDown", reinterpret_cast<void*>(&KeyDown)},
        {"CGE_KeyUp", reinterpret_cast<void*>(&KeyUp)},
        {"CGE_SetVariableInt", reinterpret_cast<void*>(&SetVariable)},
        {"CGE_SetAutoTouchInterface", reinterpret_cast<void*>(&SetAutoTouch)},
        {"CGE_SetWalkNavigationMouseDragMode", reinterpret_cast<void*>(&SetDragMode)},
        {"CGE_SetTouchInterface", reinterpret_cast<void*>(&SetTouch)},
        {"CGE_GetBoundingBox", reinterpret_cast<void*>(&BoundingBox)},
        {"CGE_GetViewCoords", reinterpret_cast<void*>(&ViewCoords)},
        {"CGE_GetViewpointName", reinterpret_cast<void*>(&ViewpointName)},
        {"CGE_GetCastleEngineVersion", reinterpret_cast<void*>(&Version)},
    };
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

// Binds the stand-in with an empty record.
inline void Install()
{
    // Bound first and cleared after, so a call made during the binding would not show up in the
    // test's record.
    HM_BindCGEEntryPointsForTests(&Resolve);
    Calls().clear();
    Callback() = nullptr;
}

// Binds nothing: the state of a missing library.
inline void InstallMissing()
{
    // The record is cleared here too, so a test that expects no calls at all does not find those
    // of an earlier one.
    HM_BindCGEEntryPointsForTests(nullptr);
    Calls().clear();
    Callback() = nullptr;
}

} // namespace HmFakeCge
