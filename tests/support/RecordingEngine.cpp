/*
 * Stands in for the 3D engine library with plain functions that log each call as a line of text
 * and answer queries from scripted values. The log and the script live in one process-wide state,
 * because the entry points carry no object to hold them. The constructor resets that state and
 * binds Resolve, which hands out the functions by name; from then on the viewer's calls land here.
 * The class's own methods read the log or edit the script directly, without adding lines to the
 * log. The destructor unbinds and resets everything.
 */
#include "support/RecordingEngine.h"

#include "viewer3d/CastleEngine.h"

#include <array>
#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

// Engine booleans are 32-bit on the library's side.
using CgeBool = int;

// Shared by the entry points, which read and write it, and by CHmRecordingEngine, which sets it up
// and inspects it. Assigning a fresh value is the whole reset, so a new field needs only a proper
// default here.
struct SHmRecordingState
{
    std::vector<std::string> calls;
    std::map<int, int> variables;
    std::vector<std::string> viewpoints;
    int navigation = 0;
    // Twelve floats in the order MoveViewToCoords takes them: the p, d, u and g triples. Empty
    // means no answer, which differs from twelve zeros.
    std::optional<std::array<float, 12>> coords;
    std::optional<std::array<float, 6>> box;
    std::string version = "recording 1.0";
    std::string information = "recording engine";
    // Full names with the CGE_ prefix, as Resolve receives them.
    std::set<std::string> lacking;
    bool bound = false;
};

SHmRecordingState& State()
{
    // Built on first use, so it is ready even if called while other static objects are being set
    // up.
    static SHmRecordingState state;
    return state;
}

// The attribute lets the compiler check arguments against the format. It sits on a separate
// declaration because GCC does not accept it in this position on a definition.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...)
{
    // Longer lines are cut to 511 characters by vsnprintf, so an expected text beyond that would
    // not match.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    State().calls.emplace_back(line);
}

// As a careless library copies: no NUL when the text does not fit.
void CopyText(const std::string& text, char* buffer, int size)
{
    // With size 4, "recording" leaves "reco" and no terminator; a shorter text has the rest of the
    // buffer filled with NULs. A null buffer or a size of zero or less writes nothing.
    if (buffer && size > 0)
        std::strncpy(buffer, text.c_str(), static_cast<size_t>(size));
}

const char* Text(const char* text)
{
    // Passing null to %s or to a std::string is undefined, so every text argument goes through
    // here before it is logged.
    return text ? text : "(null)";
}

// ---- The library's entry points, with its argument types ----

void Initialize(const char*) { Record("CGE_Initialize"); }
void Finalize() { Record("CGE_Finalize"); }
void Open(unsigned flags, unsigned w, unsigned h, unsigned dpi) { Record("CGE_Open %u %u %u %u", flags, w, h, dpi); }
void Close(CgeBool quit) { Record("CGE_Close %d", quit); }
void SetLibraryCallbackProc(TCgeLibraryCallback proc)
{
    Record("CGE_SetLibraryCallbackProc %s", proc ? "set" : "null");
}
void LoadSceneFromFile(const char* file) { Record("CGE_LoadSceneFromFile %s", Text(file)); }
void SaveSceneToFile(const char* file, int format) { Record("CGE_SaveSceneToFile %s %d", Text(file), format); }
void GetBoundingBox(float* a, float* b, float* c, float* d, float* e, float* f)
{
    Record("CGE_GetBoundingBox");
    // Once a box is set, all six pointers are written without a null check.
    if (const auto& box = State().box)
        *a = (*box)[0], *b = (*box)[1], *c = (*box)[2], *d = (*box)[3], *e = (*box)[4], *f = (*box)[5];
}
void Resize(unsigned w, unsigned h) { Record("CGE_Resize %u %u", w, h); }
void Update() { Record("CGE_Update"); }
void Render() { Record("CGE_Render"); }
void SaveScreenshotToFile(const char* file) { Record("CGE_SaveScreenshotToFile %s", Text(file)); }
void MouseDown(int x, int y, CgeBool left, int finger) { Record("CGE_MouseDown %d %d %d %d", x, y, left, finger); }
void MouseUp(int x, int y, CgeBool left, int finger, CgeBool track)
{
    Record("CGE_MouseUp %d %d %d %d %d", x, y, left, finger, track);
}
void Motion(int x, int y, int finger) { Record("CGE_Motion %d %d %d", x, y, finger); }
void MouseWheel(float delta, CgeBool vertical) { Record("CGE_MouseWheel %g %d", delta, vertical); }
void KeyDown(int key) { Record("CGE_KeyDown %d", key); }
void KeyUp(int key) { Record("CGE_KeyUp %d", key); }
int GetViewpointsCount()
{
    Record("CGE_GetViewpointsCount");
    return static_cast<int>(State().viewpoints.size());
}
void GetViewpointName(int index, char* buffer, int size)
{
    Record("CGE_GetViewpointName %d", index);
    const std::vector<std::string>& names = State().viewpoints;
    if (index >= 0 && index < static_cast<int>(names.size()))
        CopyText(names[static_cast<size_t>(index)], buffer, size);
}
void MoveToViewpoint(int index, CgeBool animated) { Record("CGE_MoveToViewpoint %d %d", index, animated); }
void AddViewpointFromCurrentView(const char* name)
{
    Record("CGE_AddViewpointFromCurrentView %s", Text(name));
    // The new viewpoint goes to the end, so its index is the former count. A null name is stored
    // as "(null)".
    State().viewpoints.emplace_back(Text(name));
}
void GetViewCoords(float* p0, float* p1, float* p2, float* p3, float* p4, float* p5, float* p6, float* p7,
                   float* p8, float* p9, float* p10, float* p11)
{
    Record("CGE_GetViewCoords");
    if (const auto& coords = State().coords)
    {
        float* out[12] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11};
        for (size_t i = 0; i < 12; ++i)
            *out[i] = (*coords)[i];
    }
}
void MoveViewToCoords(float p0, float p1, float p2, float d0, float d1, float d2, float u0, float u1, float u2,
                      float g0, float g1, float g2, CgeBool animated)
{
    Record("CGE_MoveViewToCoords %g %g %g %g %g %g %g %g %g %g %g %g %d", p0, p1, p2, d0, d1, d2, u0, u1, u2, g0,
           g1, g2, animated);
    // The new view holds at once even when animated is set; that flag only shows in the log.
    State().coords = std::array<float, 12>{p0, p1, p2, d0, d1, d2, u0, u1, u2, g0, g1, g2};
}
int GetNavigationType()
{
    Record("CGE_GetNavigationType");
    return State().navigation;
}
void SetNavigationType(int type)
{
    Record("CGE_SetNavigationType %d", type);
    State().navigation = type;
}
void SetNavigationInputShortcut(int input, int k1, int k2, int button, int wheel)
{
    Record("CGE_SetNavigationInputShortcut %d %d %d %d %d", input, k1, k2, button, wheel);
}
void SetVariableInt(int variable, int value)
{
    Record("CGE_SetVariableInt %d %d", variable, value);
    State().variables[variable] = value;
}
int GetVariableInt(int variable)
{
    Record("CGE_GetVariableInt %d", variable);
    const auto it = State().variables.find(variable);
    // Uses find rather than the index operator, so asking for an unset variable does not create
    // it.
    return it == State().variables.end() ? 0 : it->second;
}
void SetTouchInterface(int mode) { Record("CGE_SetTouchInterface %d", mode); }
void SetUserInterface(CgeBool automatic) { Record("CGE_SetUserInterface %d", automatic); }
void SetAutoTouchInterface(CgeBool automatic) { Record("CGE_SetAutoTouchInterface %d", automatic); }
void SetWalkNavigationMouseDragMode(int mode) { Record("CGE_SetWalkNavigationMouseDragMode %d", mode); }
void SetNodeFieldValue(const char* node, const char* field, float a, float b, float c, float d)
{
    Record("CGE_SetNodeFieldValue %s %s %g %g %g %g", Text(node), Text(field), a, b, c, d);
}
void SetNodeFieldValue_SFBool(const char* node, const char* field, CgeBool value)
{
    // These typed setters log their kind without the CGE_ prefix, so a search for "CGE_" does not
    // return them.
    Record("SFBool %s %s %d", Text(node), Text(field), value);
}
void SetNodeFieldValue_SFInt32(const char* node, const char* field, int value)
{
    Record("SFInt32 %s %s %d", Text(node), Text(field), value);
}
void SetNodeFieldValue_SFVec3f(const char* node, const char* field, float x, float y, float z)
{
    Record("SFVec3f %s %s %g %g %g", Text(node), Text(field), x, y, z);
}
void SetNodeFieldValue_MFVec3f(const char* node, const char* field, const float* values, int count)
{
    // Built as a string rather than through Record, whose fixed line would cut a long list of
    // points.
    std::string text = std::string("MFVec3f ") + Text(node) + " " + Text(field) + " " + std::to_string(count);
    if (!values)
        text += " (null)";
    // The count is in vectors, not floats: a count of 2 reads six values. A null array is not read
    // at all.
    for (int i = 0; values && i < 3 * count; ++i)
    {
        char number[32];
        std::snprintf(number, sizeof number, " %g", values[i]);
        text += number;
    }
    State().calls.push_back(text);
}
void IncreaseSceneTime(float seconds) { Record("CGE_IncreaseSceneTime %g", seconds); }
void GetCastleEngineVersion(char* buffer, int size)
{
    Record("CGE_GetCastleEngineVersion");
    CopyText(State().version, buffer, size);
}
void GetOpenGLInformation(char* buffer, int size)
{
    Record("CGE_GetOpenGLInformation");
    CopyText(State().information, buffer, size);
}

void* Resolve(const char* name)
{
// Takes the name and the address from one token, so they cannot drift apart. The cast drops the
// signature, so the compiler will not notice if a function's parameters stop matching those the
// caller uses. A new entry point must be listed below, or Resolve returns null for it.
#define HM_REC_ENTRY(op) {"CGE_" #op, reinterpret_cast<void*>(&op)}
    static const std::map<std::string, void*> table = {
        HM_REC_ENTRY(Initialize),
        HM_REC_ENTRY(Finalize),
        HM_REC_ENTRY(Open),
        HM_REC_ENTRY(Close),
        HM_REC_ENTRY(SetLibraryCallbackProc),
        HM_REC_ENTRY(LoadSceneFromFile),
        HM_REC_ENTRY(SaveSceneToFile),
        HM_REC_ENTRY(GetBoundingBox),
        HM_REC_ENTRY(Resize),
        HM_REC_ENTRY(Update),
        HM_REC_ENTRY(Render),
        HM_REC_ENTRY(SaveScreenshotToFile),
        HM_REC_ENTRY(MouseDown),
        HM_REC_ENTRY(MouseUp),
        HM_REC_ENTRY(Motion),
        HM_REC_ENTRY(MouseWheel),
        HM_REC_ENTRY(KeyDown),
        HM_REC_ENTRY(KeyUp),
        HM_REC_ENTRY(GetViewpointsCount),
        HM_REC_ENTRY(GetViewpointName),
        HM_REC_ENTRY(MoveToViewpoint),
        HM_REC_ENTRY(AddViewpointFromCurrentView),
        HM_REC_ENTRY(GetViewCoords),
        HM_REC_ENTRY(MoveViewToCoords),
        HM_REC_ENTRY(GetNavigationType),
        HM_REC_ENTRY(SetNavigationType),
        HM_REC_ENTRY(SetNavigationInputShortcut),
        HM_REC_ENTRY(SetVariableInt),
        HM_REC_ENTRY(GetVariableInt),
        HM_REC_ENTRY(SetTouchInterface),
        HM_REC_ENTRY(SetUserInterface),
        HM_REC_ENTRY(SetAutoTouchInterface),
        HM_REC_ENTRY(SetWalkNavigationMouseDragMode),
        HM_REC_ENTRY(SetNodeFieldValue),
        HM_REC_ENTRY(SetNodeFieldValue_SFBool),
        HM_REC_ENTRY(SetNodeFieldValue_SFInt32),
        HM_REC_ENTRY(SetNodeFieldValue_SFVec3f),
        HM_REC_ENTRY(SetNodeFieldValue_MFVec3f),
        HM_REC_ENTRY(IncreaseSceneTime),
        HM_REC_ENTRY(GetCastleEngineVersion),
        HM_REC_ENTRY(GetOpenGLInformation),
    };
#undef HM_REC_ENTRY
    // Checked before the table, so a lacking operation looks just like an unknown one.
    if (State().lacking.count(name))
        return nullptr;
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

} // namespace

CHmRecordingEngine::CHmRecordingEngine(std::initializer_list<const char*> lacking)
{
    // The state is shared, so a second engine would wipe the record and script of the first.
    assert(!State().bound && "one recording engine at a time");
    // The reset comes first because it also empties the lacking set. Binding comes last, so that
    // Resolve already knows the lacking names whenever it is asked.
    State() = SHmRecordingState();
    State().lacking.insert(lacking.begin(), lacking.end());
    State().bound = true;
    HM_BindCGEEntryPointsForTests(&Resolve);
}

CHmRecordingEngine::~CHmRecordingEngine()
{
    HM_BindCGEEntryPointsForTests(nullptr);
    // Also clears the bound flag, which lets the next engine be constructed.
    State() = SHmRecordingState();
}

const std::vector<std::string>& CHmRecordingEngine::Calls() const
{
    // A reference to the live list: later calls extend it, and Clear or the engine's end empties
    // it. Copy it to compare before and after.
    return State().calls;
}

std::vector<std::string> CHmRecordingEngine::Calls(const std::string& prefix) const
{
    std::vector<std::string> found;
    // A plain text prefix, not a whole word: "CGE_KeyUp 1" also finds "CGE_KeyUp 18". An empty
    // prefix finds every call.
    for (const std::string& call : State().calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    return found;
}

int CHmRecordingEngine::Count(const std::string& prefix) const
{
    return static_cast<int>(Calls(prefix).size());
}

bool CHmRecordingEngine::Has(const std::string& exact) const
{
    // Compares the whole line, arguments included, unlike Count, which takes a prefix.
    for (const std::string& call : State().calls)
        if (call == exact)
            return true;
    return false;
}

void CHmRecordingEngine::Clear()
{
    // Only the log is emptied; the script and the binding stay, so a test can drop its setup calls
    // and go on.
    State().calls.clear();
}

void CHmRecordingEngine::SetVariable(int variable, int value)
{
    State().variables[variable] = value;
}

void CHmRecordingEngine::SetNavigation(int type)
{
    State().navigation = type;
}

void CHmRecordingEngine::SetViewpoints(std::vector<std::string> names)
{
    State().viewpoints = std::move(names);
}

void CHmRecordingEngine::SetViewCoords(const float (&coords)[12])
{
    // The optional must hold an array before the copy writes into it. The parameter's type fixes
    // the length, so an array of another size does not compile.
    State().coords.emplace();
    std::copy(std::begin(coords), std::end(coords), State().coords->begin());
}

void CHmRecordingEngine::SetBoundingBox(const float (&box)[6])
{
    State().box.emplace();
    std::copy(std::begin(box), std::end(box), State().box->begin());
}

void CHmRecordingEngine::SetVersion(std::string text)
{
    State().version = std::move(text);
}
