#pragma once
// The 3D engine's C interface, bound at run time from the shared library
// "castleengine" (libcastleengine.so) that our build compiles from the
// engine's packaged sources (scripts/build-engine.sh).
//
// Every operation is a safe call whether or not the library could be loaded:
// an operation the library lacks does nothing, a query then answers 0
// (CGE_GetVariableInt -1), and every out-buffer and out-value is zeroed
// before the engine is asked, so a missing engine, or an engine that leaves
// an output alone (no window open yet, no scene loaded), gives defined
// results instead of whatever the caller's stack held.
//
// The engine is one instance per process; texts pass as UTF-8, sizes and
// positions in device pixels with the origin at the bottom-left corner.
// Engine booleans are 32-bit on the library's side: the wrappers pass them as
// int so no undefined upper bytes reach it.

#include <QString>

#include <functional>

// The engine's calls back into the program: type, two integers and a text
// (types in EHmCgeCallback). Returns 1 when handled.
using TCgeLibraryCallback = int (*)(int eCode, int iParam1, int iParam2, const char* szParam);

enum EHmCgeCallback
{
    CGE_CB_NEEDS_DISPLAY = 0,       // the view should be repainted
    CGE_CB_SET_CURSOR = 1,          // iParam1: EHmCgeCursor
    CGE_CB_NAVIGATION_CHANGED = 2,  // the navigation type changed
    CGE_CB_SET_MOUSE_POSITION = 3,  // iParam1, iParam2: engine point
    CGE_CB_WARNING = 4,             // szParam: the message (UTF-8, may be null)
};

enum EHmCgeCursor
{
    CGE_CURSOR_DEFAULT = 0,
    CGE_CURSOR_WAIT = 1,
    CGE_CURSOR_HAND = 2,
    CGE_CURSOR_TEXT = 3,
    CGE_CURSOR_NONE = 4,
};

// Numbers of CGE_SetVariableInt / CGE_GetVariableInt.
enum EHmCgeVariable
{
    CGE_VAR_WALKING_EFFECT = 0,
    CGE_VAR_SOFT_SHADOWS = 1,
    CGE_VAR_MOUSE_LOOK = 2,
    CGE_VAR_MOUSE_LOOK_CROSSHAIR = 3,
    CGE_VAR_CAMERA_MOVING = 4,      // read only
    CGE_VAR_SCENE_TIME_BY_PROGRAM = 6,
    CGE_VAR_AUTO_REDISPLAY = 7,     // set to 0 at start: the host paces frames
    CGE_VAR_HEADLIGHT = 8,          // toggled by key L
    CGE_VAR_OCCLUSION_CULLING = 9,
    CGE_VAR_PHONG_SHADING = 10,
    CGE_VAR_START_11 = 11,          // set to 1 at start
};

enum EHmCgeNavigation
{
    CGE_NAV_WALK = 0,
    CGE_NAV_FLY = 1,
    CGE_NAV_EXAMINE = 2,
    CGE_NAV_TURNTABLE = 3,          // shown as examine
};

constexpr unsigned CGE_OPEN_SAVE_MEMORY = 1;   // the flags every instance opens with
constexpr int CGE_SAVE_BY_EXTENSION = 4;       // CGE_SaveSceneToFile: format from the extension
constexpr int CGE_TEXT_BUFFER = 512;           // buffer size of names and the version

// ---- Loading ---------------------------------------------------------------

// Opens the library and binds its entry points. Called once per process by
// the engine loader (EngineLoader.h); a missing file or entry point is no
// error here: the affected operations then do nothing.
void CGE_LoadLibrary();
// Whether CGE_LoadLibrary found the library and its basic entry points
// (initialise, open, close, finalise, render); the viewer tells the user when
// the 3D view is not available.
bool HM_IsCGELibraryLoaded();
// Why the library is not loaded (empty when it is, or before a load).
QString HM_GetCGELibraryError();
// Whether the loaded library exports the named operation ("CGE_Render").
bool HM_HasCGEOperation(const char* name);
// The library file to load instead of "castleengine" in the application
// folder; for tests and development builds, before the load.
void HM_SetCGELibraryFile(const QString& path);
// The file CGE_LoadLibrary opens (or opened).
QString HM_GetCGELibraryFile();
// Binds every entry point through resolve (by its exported name; null for
// none), replacing what was bound: a recording stand-in engine for tests.
// A null resolve unbinds everything, and CGE_LoadLibrary may load again.
// Only while no engine instance is in use and on the thread that calls the
// engine.
void HM_BindCGEEntryPointsForTests(const std::function<void*(const char*)>& resolve);

// ---- Instance --------------------------------------------------------------

void CGE_Initialize(const char* applicationConfigDirectory);
void CGE_Finalize();
void CGE_Open(unsigned flags, unsigned initialWidth, unsigned initialHeight, unsigned dpi);
void CGE_Close(bool quitWhenLastWindowClosed);
void CGE_SetLibraryCallbackProc(TCgeLibraryCallback proc);   // null: no callbacks

// ---- Scene -----------------------------------------------------------------

// An absolute path reaches the engine as an encoded file URL.
void CGE_LoadSceneFromFile(const char* fileUtf8);
// That URL: "file://" and the path percent-encoded; anything else unchanged.
QByteArray HM_CGESceneUrl(const char* fileUtf8);
// Writes the loaded scene in the format of the path's extension (".x3d",
// ".x3dv", ".wrl", ".stl"); path in the file system's encoding.
void CGE_SaveSceneToFile(const char* file, int format);
void CGE_GetBoundingBox(float* pfXMin, float* pfXMax, float* pfYMin, float* pfYMax,
                        float* pfZMin, float* pfZMax);

// ---- Frame -----------------------------------------------------------------

void CGE_Resize(unsigned viewWidth, unsigned viewHeight);
void CGE_Update();
void CGE_Render();
void CGE_SaveScreenshotToFile(const char* file);

// ---- Input -----------------------------------------------------------------

void CGE_MouseDown(int x, int y, bool leftButton, int fingerIndex);
void CGE_MouseUp(int x, int y, bool leftButton, int fingerIndex, bool trackReleased = true);
void CGE_Motion(int x, int y, int fingerIndex);
void CGE_MouseWheel(float delta, bool vertical);
void CGE_KeyDown(int engineKey);
void CGE_KeyUp(int engineKey);

// ---- Camera ----------------------------------------------------------------

int CGE_GetViewpointsCount();
// Fills a zeroed buffer of bufferSize bytes with the UTF-8 name, always
// NUL-terminated.
void CGE_GetViewpointName(int index, char* buffer, int bufferSize);
void CGE_MoveToViewpoint(int index, bool animated);
void CGE_AddViewpointFromCurrentView(const char* nameUtf8);
void CGE_GetViewCoords(float* pfPosX, float* pfPosY, float* pfPosZ,
                       float* pfDirX, float* pfDirY, float* pfDirZ,
                       float* pfUpX, float* pfUpY, float* pfUpZ,
                       float* pfGravX, float* pfGravY, float* pfGravZ);
void CGE_MoveViewToCoords(float fPosX, float fPosY, float fPosZ,
                          float fDirX, float fDirY, float fDirZ,
                          float fUpX, float fUpY, float fUpZ,
                          float fGravX, float fGravY, float fGravZ, bool animated);
int CGE_GetNavigationType();
void CGE_SetNavigationType(int type);
// Binds an input of the navigation (engine input number) to up to two engine
// key codes, a mouse button (0 none, 1 left, 2 middle, 3 right) and a wheel
// direction (0 none, 1 up, 2 down).
void CGE_SetNavigationInputShortcut(int input, int key1, int key2, int mouseButton, int mouseWheel);

// ---- Settings --------------------------------------------------------------

void CGE_SetVariableInt(int variable, int value);
int CGE_GetVariableInt(int variable);               // -1 when unknown or missing
void CGE_SetTouchInterface(int mode);               // 0: none
void CGE_SetUserInterface(bool automaticTouchInterface);
void CGE_SetAutoTouchInterface(bool automaticTouchInterface);
void CGE_SetWalkNavigationMouseDragMode(int mode);  // 0 walk, 1 rotate, 2 none

// ---- Nodes of the loaded scene, by DEF name (an unknown name does nothing) --

void CGE_SetNodeFieldValue(const char* nodeName, const char* fieldName,
                           float v1, float v2, float v3, float v4);
void CGE_SetNodeFieldValue_SFBool(const char* nodeName, const char* fieldName, bool value);
void CGE_SetNodeFieldValue_SFInt32(const char* nodeName, const char* fieldName, int value);
void CGE_SetNodeFieldValue_SFVec3f(const char* nodeName, const char* fieldName,
                                   float x, float y, float z);
// count vectors of three floats each.
void CGE_SetNodeFieldValue_MFVec3f(const char* nodeName, const char* fieldName,
                                   const float* values, int count);

// ---- Shadows ---------------------------------------------------------------

// Whether the GL of the open engine window can draw the sun's shadow maps;
// true without a window or without the query in the library.
bool CGE_CanDrawShadowMaps();
// Off: the loaded scene is drawn without its shadows, its lights unchanged.
void CGE_SetSceneShadowMaps(bool enabled);

// ---- Time and information --------------------------------------------------

void CGE_IncreaseSceneTime(float seconds);
// Both fill a zeroed buffer, always NUL-terminated.
void CGE_GetCastleEngineVersion(char* buffer, int bufferSize = CGE_TEXT_BUFFER);
void CGE_GetOpenGLInformation(char* buffer, int bufferSize);
