/*
 * Plays the engine for the viewer's tests and keeps just enough state to answer back. Install
 * binds Resolve, through which the viewer's calls reach the CGE_ functions; most operations append
 * a line to g_calls, while queries read the script variables and leave no line. The HmRec_
 * functions are the test's side: they set the script and read the record. Some operations write
 * the script as well, so a navigation type, variable, camera or viewpoint that the viewer sets is
 * what it reads back later. All this state is shared by the whole program until Install resets it.
 */
#pragma once

// A recording stand-in of the whole engine library for the viewer's tests:
// every operation is recorded as one line of text ("SFInt32 HM_FLOOR_00
// whichChoice -1"), and the queries answer from a script the test sets
// (viewpoints, navigation type, variables, camera, bounding box). It is bound
// through HM_BindCGEEntryPointsForTests in place of the library.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "viewer3d/CastleEngine.h"

namespace HmRecCge
{
using CgeBool = int;

// One line per recorded call, oldest first. As an inline variable it is a single object for all
// source files that include the header.
inline std::vector<std::string> g_calls;
// Written from two sides: by the test through HmRec_SetVariable and by the viewer through
// CGE_SetVariableInt. The later write wins.
inline std::map<int, int> g_variables;
inline std::vector<std::string> g_viewpoints;
inline int g_navigation = 0;
// Four groups of three floats in the order CGE_MoveViewToCoords takes them: p, d, u, g. All zero
// until the test or the viewer sets them.
inline float g_coords[12] = {};
inline float g_box[6] = {};

// Declared apart from its definition to carry the attribute, which makes the compiler check the
// arguments against the format as it does for printf: the format is parameter 1, its values start
// at parameter 2. Without it a wrong conversion would go unnoticed and be undefined behaviour.
inline void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Record(const char* format, ...)
{
    // A longer line is cut at 511 characters; vsnprintf still ends it with a NUL.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_calls.emplace_back(line);
}

// Copies what fits and ends it with a NUL: "recording 1.0" into a buffer of 4 gives "rec". A null
// buffer or a size of 0 or less is left alone, which also keeps size - 1 from turning into a huge
// unsigned count.
inline void CopyText(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::strncpy(buffer, text.c_str(), static_cast<size_t>(size) - 1);
    // strncpy writes no NUL when the text fills the space it is given.
    buffer[size - 1] = 0;
}

// ---- The script and the record ----
inline void HmRec_Clear()
{
    // Empties the record only; the script stays. A test can so drop the calls of its preparation
    // and look at those that follow, while the answers remain as set.
    g_calls.clear();
}
inline int HmRec_Count()
{
    return static_cast<int>(g_calls.size());
}
// An index outside the record gives an empty text, so a test can compare without checking the
// count first. The pointer is into the record itself: use it before the next recorded call or
// clear, either of which may invalidate it.
inline const char* HmRec_Call(int index)
{
    return index >= 0 && index < HmRec_Count() ? g_calls[static_cast<size_t>(index)].c_str() : "";
}
inline void HmRec_SetVariable(int variable, int value)
{
    // Set without a line in the record, like the rest of the script, so a test's own preparation
    // is not mistaken for the viewer's calls.
    g_variables[variable] = value;
}
inline void HmRec_SetNavigation(int type)
{
    g_navigation = type;
}
inline void HmRec_SetViewpoints(const char* const* names, int count)
{
    // Replaces the whole list with copies of the names, so the caller's array need not outlive the
    // call. It must hold at least count entries.
    g_viewpoints.assign(names, names + count);
}
inline void HmRec_SetViewCoords(const float* coords)
{
    // Reads twelve floats whatever the caller's array holds, so a shorter one would be read past
    // its end.
    std::memcpy(g_coords, coords, sizeof g_coords);
}
inline void HmRec_SetBoundingBox(const float* box)
{
    // Six floats, handed out by CGE_GetBoundingBox in this same order.
    std::memcpy(g_box, box, sizeof g_box);
}

// ---- The engine's operations ----
inline void CGE_Initialize(const char*) { Record("CGE_Initialize"); }
inline void CGE_Finalize() { Record("CGE_Finalize"); }
inline void CGE_Open(unsigned flags, unsigned w, unsigned h, unsigned dpi) { Record("CGE_Open %u %u %u %u", flags, w, h, dpi); }
inline void CGE_Close(CgeBool quit) { Record("CGE_Close %d", quit); }
inline void CGE_SetLibraryCallbackProc(void*) { Record("CGE_SetLibraryCallbackProc"); }
inline void CGE_LoadSceneFromFile(const char* file) { Record("CGE_LoadSceneFromFile %s", file); }
inline void CGE_SaveSceneToFile(const char* file, int format) { Record("CGE_SaveSceneToFile %s %d", file, format); }
inline void CGE_GetBoundingBox(float* a, float* b, float* c, float* d, float* e, float* f)
{
    *a = g_box[0], *b = g_box[1], *c = g_box[2], *d = g_box[3], *e = g_box[4], *f = g_box[5];
}
inline void CGE_Resize(unsigned w, unsigned h) { Record("CGE_Resize %u %u", w, h); }
// Leaves no line, so the number of updates does not shift the positions of the other calls in the
// record.
inline void CGE_Update() {}
inline void CGE_Render() { Record("CGE_Render"); }
inline void CGE_SaveScreenshotToFile(const char*) {}
inline void CGE_MouseDown(int x, int y, CgeBool left, int finger) { Record("CGE_MouseDown %d %d %d %d", x, y, left, finger); }
// The last argument is accepted but not recorded, so the line has four numbers, just like that of
// CGE_MouseDown.
inline void CGE_MouseUp(int x, int y, CgeBool left, int finger, CgeBool) { Record("CGE_MouseUp %d %d %d %d", x, y, left, finger); }
inline void CGE_Motion(int x, int y, int finger) { Record("CGE_Motion %d %d %d", x, y, finger); }
inline void CGE_MouseWheel(float delta, CgeBool vertical) { Record("CGE_MouseWheel %g %d", delta, vertical); }
inline void CGE_KeyDown(int key) { Record("CGE_KeyDown %d", key); }
inline void CGE_KeyUp(int key) { Record("CGE_KeyUp %d", key); }
inline int CGE_GetViewpointsCount() { return static_cast<int>(g_viewpoints.size()); }
inline void CGE_GetViewpointName(int index, char* buffer, int size)
{
    // An index out of range leaves the buffer as it was, so the caller sees its own earlier
    // contents rather than an empty name.
    if (index >= 0 && index < static_cast<int>(g_viewpoints.size()))
        CopyText(g_viewpoints[static_cast<size_t>(index)], buffer, size);
}
// Only recorded: the camera in g_coords does not move, and CGE_GetViewCoords goes on answering
// what it did before.
inline void CGE_MoveToViewpoint(int index, CgeBool animated) { Record("CGE_MoveToViewpoint %d %d", index, animated); }
inline void CGE_AddViewpointFromCurrentView(const char* name)
{
    Record("CGE_AddViewpointFromCurrentView %s", name);
    // The new viewpoint goes to the end: with two scripted ones it gets index 2, and
    // CGE_GetViewpointsCount then answers 3.
    g_viewpoints.emplace_back(name);
}
inline void CGE_GetViewCoords(float* p0, float* p1, float* p2, float* p3, float* p4, float* p5, float* p6,
                                 float* p7, float* p8, float* p9, float* p10, float* p11)
{
    // Gathers the separate out-pointers so that one loop can fill them. None is checked, so all
    // twelve must point to a float.
    float* out[12] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11};
    for (int i = 0; i < 12; ++i)
        *out[i] = g_coords[i];
}
inline void CGE_MoveViewToCoords(float p0, float p1, float p2, float d0, float d1, float d2, float u0, float u1,
                                    float u2, float g0, float g1, float g2, CgeBool animated)
{
    Record("CGE_MoveViewToCoords %g %g %g %g %g %g %g %g %g %g %g %g %d", p0, p1, p2, d0, d1, d2, u0, u1, u2, g0,
           g1, g2, animated);
    // The camera is at its new place at once, even for an animated move, so the next
    // CGE_GetViewCoords answers these very values.
    const float c[12] = {p0, p1, p2, d0, d1, d2, u0, u1, u2, g0, g1, g2};
    std::memcpy(g_coords, c, sizeof g_coords);
}
inline int CGE_GetNavigationType() { return g_navigation; }
inline void CGE_SetNavigationType(int type)
{
    Record("CGE_SetNavigationType %d", type);
    g_navigation = type;
}
inline void CGE_SetNavigationInputShortcut(int input, int k1, int k2, int button, int wheel)
{
    Record("CGE_SetNavigationInputShortcut %d %d %d %d %d", input, k1, k2, button, wheel);
}
inline void CGE_SetVariableInt(int variable, int value)
{
    Record("CGE_SetVariableInt %d %d", variable, value);
    g_variables[variable] = value;
}
inline int CGE_GetVariableInt(int variable)
{
    // Looked up with find rather than [], which would add an entry. A variable that nobody has set
    // answers 0.
    auto it = g_variables.find(variable);
    return it == g_variables.end() ? 0 : it->second;
}
inline void CGE_SetTouchInterface(int mode) { Record("CGE_SetTouchInterface %d", mode); }
inline void CGE_SetUserInterface(CgeBool automatic) { Record("CGE_SetUserInterface %d", automatic); }
inline void CGE_SetAutoTouchInterface(CgeBool automatic) { Record("CGE_SetAutoTouchInterface %d", automatic); }
inline void CGE_SetWalkNavigationMouseDragMode(int mode) { Record("CGE_SetWalkNavigationMouseDragMode %d", mode); }
inline void CGE_SetNodeFieldValue(const char* node, const char* field, float a, float b, float c, float d)
{
    Record("CGE_SetNodeFieldValue %s %s %g %g %g %g", node, field, a, b, c, d);
}
inline void CGE_SetNodeFieldValue_SFBool(const char* node, const char* field, CgeBool value)
{
    // The typed field setters start their line with the field's type instead of the function's
    // name, so a search for "CGE_" does not find them.
    Record("SFBool %s %s %d", node, field, value);
}
inline void CGE_SetNodeFieldValue_SFInt32(const char* node, const char* field, int value)
{
    Record("SFInt32 %s %s %d", node, field, value);
}
inline void CGE_SetNodeFieldValue_SFVec3f(const char* node, const char* field, float x, float y, float z)
{
    Record("SFVec3f %s %s %g %g %g", node, field, x, y, z);
}
inline void CGE_SetNodeFieldValue_MFVec3f(const char* node, const char* field, const float* values, int count)
{
    // Put together as a string instead of through Record, whose fixed line would cut a long list.
    // The count is of vectors, with three floats each: the points 0 0 0 and 1 2 0 give the count 2
    // and then six numbers.
    std::string text = "MFVec3f " + std::string(node) + " " + field + " " + std::to_string(count);
    for (int i = 0; i < 3 * count; ++i)
    {
        // Room enough for any float: %g writes at most six significant digits with sign, point and
        // exponent.
        char number[32];
        std::snprintf(number, sizeof number, " %g", values[i]);
        text += number;
    }
    g_calls.push_back(text);
}
inline void CGE_IncreaseSceneTime(float seconds) { Record("CGE_IncreaseSceneTime %g", seconds); }
inline void CGE_GetCastleEngineVersion(char* buffer, int size) { CopyText("recording 1.0", buffer, size); }
inline void CGE_GetOpenGLInformation(char* buffer, int size) { CopyText("recording engine", buffer, size); }

inline void* Resolve(const char* name)
{
    // Built at the first lookup and kept for the rest of the program. A function added above is
    // reached only once it has its line here.
    static const std::map<std::string, void*> table = {
        {"CGE_Initialize", reinterpret_cast<void*>(&CGE_Initialize)},
        {"CGE_Finalize", reinterpret_cast<void*>(&CGE_Finalize)},
        {"CGE_Open", reinterpret_cast<void*>(&CGE_Open)},
        {"CGE_Close", reinterpret_cast<void*>(&CGE_Close)},
        {"CGE_SetLibraryCallbackProc", reinterpret_cast<void*>(&CGE_SetLibraryCallbackProc)},
        {"CGE_LoadSceneFromFile", reinterpret_cast<void*>(&CGE_LoadSceneFromFile)},
        {"CGE_SaveSceneToFile", reinterpret_cast<void*>(&CGE_SaveSceneToFile)},
        {"CGE_GetBoundingBox", reinterpret_cast<void*>(&CGE_GetBoundingBox)},
        {"CGE_Resize", reinterpret_cast<void*>(&CGE_Resize)},
        {"CGE_Update", reinterpret_cast<void*>(&CGE_Update)},
        {"CGE_Render", reinterpret_cast<void*>(&CGE_Render)},
        {"CGE_SaveScreenshotToFile", reinterpret_cast<void*>(&CGE_SaveScreenshotToFile)},
        {"CGE_MouseDown", reinterpret_cast<void*>(&CGE_MouseDown)},
        {"CGE_MouseUp", reinterpret_cast<void*>(&CGE_MouseUp)},
        {"CGE_Motion", reinterpret_cast<void*>(&CGE_Motion)},
        {"CGE_MouseWheel", reinterpret_cast<void*>(&CGE_MouseWheel)},
        {"CGE_KeyDown", reinterpret_cast<void*>(&CGE_KeyDown)},
        {"CGE_KeyUp", reinterpret_cast<void*>(&CGE_KeyUp)},
        {"CGE_GetViewpointsCount", reinterpret_cast<void*>(&CGE_GetViewpointsCount)},
        {"CGE_GetViewpointName", reinterpret_cast<void*>(&CGE_GetViewpointName)},
        {"CGE_MoveToViewpoint", reinterpret_cast<void*>(&CGE_MoveToViewpoint)},
        {"CGE_AddViewpointFromCurrentView", reinterpret_cast<void*>(&CGE_AddViewpointFromCurrentView)},
        {"CGE_GetViewCoords", reinterpret_cast<void*>(&CGE_GetViewCoords)},
        {"CGE_MoveViewToCoords", reinterpret_cast<void*>(&CGE_MoveViewToCoords)},
        {"CGE_GetNavigationType", reinterpret_cast<void*>(&CGE_GetNavigationType)},
        {"CGE_SetNavigationType", reinterpret_cast<void*>(&CGE_SetNavigationType)},
        {"CGE_SetNavigationInputShortcut", reinterpret_cast<void*>(&CGE_SetNavigationInputShortcut)},
        {"CGE_SetVariableInt", reinterpret_cast<void*>(&CGE_SetVariableInt)},
        {"CGE_GetVariableInt", reinterpret_cast<void*>(&CGE_GetVariableInt)},
        {"CGE_SetTouchInterface", reinterpret_cast<void*>(&CGE_SetTouchInterface)},
        {"CGE_SetUserInterface", reinterpret_cast<void*>(&CGE_SetUserInterface)},
        {"CGE_SetAutoTouchInterface", reinterpret_cast<void*>(&CGE_SetAutoTouchInterface)},
        {"CGE_SetWalkNavigationMouseDragMode", reinterpret_cast<void*>(&CGE_SetWalkNavigationMouseDragMode)},
        {"CGE_SetNodeFieldValue", reinterpret_cast<void*>(&CGE_SetNodeFieldValue)},
        {"CGE_SetNodeFieldValue_SFBool", reinterpret_cast<void*>(&CGE_SetNodeFieldValue_SFBool)},
        {"CGE_SetNodeFieldValue_SFInt32", reinterpret_cast<void*>(&CGE_SetNodeFieldValue_SFInt32)},
        {"CGE_SetNodeFieldValue_SFVec3f", reinterpret_cast<void*>(&CGE_SetNodeFieldValue_SFVec3f)},
        {"CGE_SetNodeFieldValue_MFVec3f", reinterpret_cast<void*>(&CGE_SetNodeFieldValue_MFVec3f)},
        {"CGE_IncreaseSceneTime", reinterpret_cast<void*>(&CGE_IncreaseSceneTime)},
        {"CGE_GetCastleEngineVersion", reinterpret_cast<void*>(&CGE_GetCastleEngineVersion)},
        {"CGE_GetOpenGLInformation", reinterpret_cast<void*>(&CGE_GetOpenGLInformation)},
    };
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

// Binds the stand-in with an empty record and a fresh script.
inline void Install()
{
    // The record and the script are reset after the binding, so a call made while binding leaves
    // nothing behind. Without the resets a test would start with the camera, variables and
    // viewpoints of the one before it.
    HM_BindCGEEntryPointsForTests(&Resolve);
    g_calls.clear();
    g_variables.clear();
    g_viewpoints.clear();
    g_navigation = 0;
    std::memset(g_coords, 0, sizeof g_coords);
    std::memset(g_box, 0, sizeof g_box);
}

} // namespace HmRecCge
