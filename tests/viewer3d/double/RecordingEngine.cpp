// A stand-in for the engine library that records every call as one line of
// text and answers queries from a script the test sets. It is loaded in
// place of the engine (HM_SetCGELibraryFile), so the viewer's calls go
// through the same run-time binding as with the real library.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
using CgeBool = int;

// The lists and values below are file-scope, so they outlast a single test while the library stays
// loaded. HmRec_Clear empties only this one; variables, viewpoints, navigation type, coordinates
// and box keep their last values until they are set again.
std::vector<std::string> g_calls;
// Written both by the script and by CGE_SetVariableInt, so a value the viewer sets replaces the
// scripted one and is read back by the next query.
std::map<int, int> g_variables;
std::vector<std::string> g_viewpoints;
int g_navigation = 0;
// Kept in the parameter order of CGE_MoveViewToCoords: p0 to p2, d0 to d2, u0 to u2, g0 to g2.
float g_coords[12] = {};
float g_box[6] = {};

// The attribute makes the compiler check each call's arguments against its format string: the
// format is parameter 1 and the values start at parameter 2.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...)
{
    // vsnprintf cuts a line at 511 characters plus the NUL, so a very long file name is recorded
    // shortened rather than overrunning the buffer.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_calls.emplace_back(line);
}

void CopyText(const std::string& text, char* buffer, int size)
{
    // The size has to be positive before the cast below, because a negative int would turn into a
    // huge size_t.
    if (!buffer || size <= 0)
        return;
    // strncpy adds no NUL when the text fills the space, hence the explicit one after it. With
    // size 8, "recording 1.0" becomes "recordi" and a NUL.
    std::strncpy(buffer, text.c_str(), static_cast<size_t>(size) - 1);
    buffer[size - 1] = 0;
}
} // namespace

// C linkage keeps the names unmangled, so a run-time lookup by plain name finds them; default
// visibility exports them even if the build hides symbols.
#define HM_EXPORT extern "C" __attribute__((visibility("default")))

// ---- The script and the record ----
HM_EXPORT void HmRec_Clear()
{
    g_calls.clear();
}
HM_EXPORT int HmRec_Count()
{
    return static_cast<int>(g_calls.size());
}
// The pointer refers to text owned by g_calls. Copy it before the next recorded call or
// HmRec_Clear, either of which may invalidate it.
HM_EXPORT const char* HmRec_Call(int index)
{
    return index >= 0 && index < HmRec_Count() ? g_calls[static_cast<size_t>(index)].c_str() : "";
}
HM_EXPORT void HmRec_SetVariable(int variable, int value)
{
    g_variables[variable] = value;
}
HM_EXPORT void HmRec_SetNavigation(int type)
{
    g_navigation = type;
}
HM_EXPORT void HmRec_SetViewpoints(const char* const* names, int count)
{
    // The names are copied into strings, so the caller's array may go away afterwards. A count of
    // 0 empties the list.
    g_viewpoints.assign(names, names + count);
}
HM_EXPORT void HmRec_SetViewCoords(const float* coords)
{
    // The size comes from the destination, so the caller must supply twelve floats.
    std::memcpy(g_coords, coords, sizeof g_coords);
}
HM_EXPORT void HmRec_SetBoundingBox(const float* box)
{
    std::memcpy(g_box, box, sizeof g_box);
}

// ---- The engine's operations ----
HM_EXPORT void CGE_Initialize(const char*) { Record("CGE_Initialize"); }
HM_EXPORT void CGE_Finalize() { Record("CGE_Finalize"); }
HM_EXPORT void CGE_Open(unsigned flags, unsigned w, unsigned h, unsigned dpi) { Record("CGE_Open %u %u %u %u", flags, w, h, dpi); }
HM_EXPORT void CGE_Close(CgeBool quit) { Record("CGE_Close %d", quit); }
HM_EXPORT void CGE_SetLibraryCallbackProc(void*) { Record("CGE_SetLibraryCallbackProc"); }
HM_EXPORT void CGE_LoadSceneFromFile(const char* file) { Record("CGE_LoadSceneFromFile %s", file); }
HM_EXPORT void CGE_SaveSceneToFile(const char* file, int format) { Record("CGE_SaveSceneToFile %s %d", file, format); }
// Writes through all six pointers unchecked, so each must be valid. Like the other queries here it
// records nothing, which keeps the call list to commands.
HM_EXPORT void CGE_GetBoundingBox(float* a, float* b, float* c, float* d, float* e, float* f)
{
    *a = g_box[0], *b = g_box[1], *c = g_box[2], *d = g_box[3], *e = g_box[4], *f = g_box[5];
}
HM_EXPORT void CGE_Resize(unsigned w, unsigned h) { Record("CGE_Resize %u %u", w, h); }
// Leaves no line, so the number of update ticks cannot be read from the record.
HM_EXPORT void CGE_Update() {}
HM_EXPORT void CGE_Render() { Record("CGE_Render"); }
HM_EXPORT void CGE_SaveScreenshotToFile(const char*) {}
HM_EXPORT void CGE_MouseDown(int x, int y, CgeBool left, int finger) { Record("CGE_MouseDown %d %d %d %d", x, y, left, finger); }
// The last argument is not recorded: a release at 3, 4 with left 0 and finger 0 gives "CGE_MouseUp
// 3 4 0 0", whatever that argument was.
HM_EXPORT void CGE_MouseUp(int x, int y, CgeBool left, int finger, CgeBool) { Record("CGE_MouseUp %d %d %d %d", x, y, left, finger); }
HM_EXPORT void CGE_Motion(int x, int y, int finger) { Record("CGE_Motion %d %d %d", x, y, finger); }
// %g drops trailing zeros, so a delta of 120.0 is recorded as "120".
HM_EXPORT void CGE_MouseWheel(float delta, CgeBool vertical) { Record("CGE_MouseWheel %g %d", delta, vertical); }
HM_EXPORT void CGE_KeyDown(int key) { Record("CGE_KeyDown %d", key); }
HM_EXPORT void CGE_KeyUp(int key) { Record("CGE_KeyUp %d", key); }
HM_EXPORT int CGE_GetViewpointsCount() { return static_cast<int>(g_viewpoints.size()); }
HM_EXPORT void CGE_GetViewpointName(int index, char* buffer, int size)
{
    // An index outside the list leaves the buffer untouched, so a caller sees whatever it held
    // before.
    if (index >= 0 && index < static_cast<int>(g_viewpoints.size()))
        CopyText(g_viewpoints[static_cast<size_t>(index)], buffer, size);
}
HM_EXPORT void CGE_MoveToViewpoint(int index, CgeBool animated) { Record("CGE_MoveToViewpoint %d %d", index, animated); }
HM_EXPORT void CGE_AddViewpointFromCurrentView(const char* name)
{
    Record("CGE_AddViewpointFromCurrentView %s", name);
    // The new name goes at the end: with two viewpoints it gets index 2 and the count becomes 3.
    g_viewpoints.emplace_back(name);
}
HM_EXPORT void CGE_GetViewCoords(float* p0, float* p1, float* p2, float* p3, float* p4, float* p5, float* p6,
                                 float* p7, float* p8, float* p9, float* p10, float* p11)
{
    // Gathering the pointers in an array lets one loop copy the values; all twelve must be valid.
    float* out[12] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11};
    for (int i = 0; i < 12; ++i)
        *out[i] = g_coords[i];
}
HM_EXPORT void CGE_MoveViewToCoords(float p0, float p1, float p2, float d0, float d1, float d2, float u0, float u1,
                                    float u2, float g0, float g1, float g2, CgeBool animated)
{
    Record("CGE_MoveViewToCoords %g %g %g %g %g %g %g %g %g %g %g %g %d", p0, p1, p2, d0, d1, d2, u0, u1, u2, g0,
           g1, g2, animated);
    // The target is stored at once even when animated is set, so the next CGE_GetViewCoords
    // already returns the final position.
    const float c[12] = {p0, p1, p2, d0, d1, d2, u0, u1, u2, g0, g1, g2};
    std::memcpy(g_coords, c, sizeof g_coords);
}
HM_EXPORT int CGE_GetNavigationType() { return g_navigation; }
HM_EXPORT void CGE_SetNavigationType(int type)
{
    Record("CGE_SetNavigationType %d", type);
    g_navigation = type;
}
HM_EXPORT void CGE_SetNavigationInputShortcut(int input, int k1, int k2, int button, int wheel)
{
    Record("CGE_SetNavigationInputShortcut %d %d %d %d %d", input, k1, k2, button, wheel);
}
HM_EXPORT void CGE_SetVariableInt(int variable, int value)
{
    Record("CGE_SetVariableInt %d %d", variable, value);
    g_variables[variable] = value;
}
HM_EXPORT int CGE_GetVariableInt(int variable)
{
    // find is used instead of operator[], which would insert an entry for every variable merely
    // asked about. A variable never set reads as 0.
    auto it = g_variables.find(variable);
    return it == g_variables.end() ? 0 : it->second;
}
HM_EXPORT void CGE_SetTouchInterface(int mode) { Record("CGE_SetTouchInterface %d", mode); }
HM_EXPORT void CGE_SetUserInterface(CgeBool automatic) { Record("CGE_SetUserInterface %d", automatic); }
HM_EXPORT void CGE_SetAutoTouchInterface(CgeBool automatic) { Record("CGE_SetAutoTouchInterface %d", automatic); }
HM_EXPORT void CGE_SetWalkNavigationMouseDragMode(int mode) { Record("CGE_SetWalkNavigationMouseDragMode %d", mode); }
HM_EXPORT void CGE_SetNodeFieldValue(const char* node, const char* field, float a, float b, float c, float d)
{
    Record("CGE_SetNodeFieldValue %s %s %g %g %g %g", node, field, a, b, c, d);
}
HM_EXPORT void CGE_SetNodeFieldValue_SFBool(const char* node, const char* field, CgeBool value)
{
    // The typed setters record only the field type as a prefix, so a search for
    // "CGE_SetNodeFieldValue" matches just the four-float form.
    Record("SFBool %s %s %d", node, field, value);
}
HM_EXPORT void CGE_SetNodeFieldValue_SFInt32(const char* node, const char* field, int value)
{
    Record("SFInt32 %s %s %d", node, field, value);
}
HM_EXPORT void CGE_SetNodeFieldValue_SFVec3f(const char* node, const char* field, float x, float y, float z)
{
    Record("SFVec3f %s %s %g %g %g", node, field, x, y, z);
}
HM_EXPORT void CGE_SetNodeFieldValue_MFVec3f(const char* node, const char* field, const float* values, int count)
{
    // Built as a string and pushed directly because a long list would be cut by the fixed line
    // length in Record.
    std::string text = "MFVec3f " + std::string(node) + " " + field + " " + std::to_string(count);
    // count is in vectors, not floats: a count of 2 reads six values and the line still says 2
    // before them.
    for (int i = 0; i < 3 * count; ++i)
    {
        char number[32];
        std::snprintf(number, sizeof number, " %g", values[i]);
        text += number;
    }
    g_calls.push_back(text);
}
HM_EXPORT void CGE_IncreaseSceneTime(float seconds) { Record("CGE_IncreaseSceneTime %g", seconds); }
HM_EXPORT void CGE_GetCastleEngineVersion(char* buffer, int size) { CopyText("recording 1.0", buffer, size); }
HM_EXPORT void CGE_GetOpenGLInformation(char* buffer, int size) { CopyText("recording engine", buffer, size); }
