// The engine's C interface over the library bound at run time. Each wrapper
// zeroes its outputs, then calls the entry point when the library has it.

#include "CastleEngine.h"

#include "foundation/TraceLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QUrl>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>

namespace {

// Engine booleans are 32-bit (Pascal LongBool) on the library's side.
using CgeBool = int;

// name, result, parameter types: the library's entry points.
#define HM_CGE_ENTRY_POINTS(X)                                                              \
    X(CGE_Initialize, void, (const char*))                                                  \
    X(CGE_Finalize, void, ())                                                               \
    X(CGE_Open, void, (unsigned, unsigned, unsigned, unsigned))                             \
    X(CGE_Close, void, (CgeBool))                                                           \
    X(CGE_SetLibraryCallbackProc, void, (TCgeLibraryCallback))                              \
    X(CGE_LoadSceneFromFile, void, (const char*))                                           \
    X(CGE_SaveSceneToFile, void, (const char*, int))                                        \
    X(CGE_GetBoundingBox, void, (float*, float*, float*, float*, float*, float*))           \
    X(CGE_Resize, void, (unsigned, unsigned))                                               \
    X(CGE_Update, void, ())                                                                 \
    X(CGE_Render, void, ())                                                                 \
    X(CGE_SaveScreenshotToFile, void, (const char*))                                        \
    X(CGE_MouseDown, void, (int, int, CgeBool, int))                                        \
    X(CGE_MouseUp, void, (int, int, CgeBool, int, CgeBool))                                 \
    X(CGE_Motion, void, (int, int, int))                                                    \
    X(CGE_MouseWheel, void, (float, CgeBool))                                               \
    X(CGE_KeyDown, void, (int))                                                             \
    X(CGE_KeyUp, void, (int))                                                               \
    X(CGE_GetViewpointsCount, int, ())                                                      \
    X(CGE_GetViewpointName, void, (int, char*, int))                                        \
    X(CGE_MoveToViewpoint, void, (int, CgeBool))                                            \
    X(CGE_AddViewpointFromCurrentView, void, (const char*))                                 \
    X(CGE_GetViewCoords, void, (float*, float*, float*, float*, float*, float*, float*,     \
                                float*, float*, float*, float*, float*))                    \
    X(CGE_MoveViewToCoords, void, (float, float, float, float, float, float, float, float,  \
                                   float, float, float, float, CgeBool))                    \
    X(CGE_GetNavigationType, int, ())                                                       \
    X(CGE_SetNavigationType, void, (int))                                                   \
    X(CGE_SetNavigationInputShortcut, void, (int, int, int, int, int))                      \
    X(CGE_SetVariableInt, void, (int, int))                                                 \
    X(CGE_GetVariableInt, int, (int))                                                       \
    X(CGE_SetTouchInterface, void, (int))                                                   \
    X(CGE_SetUserInterface, void, (CgeBool))                                                \
    X(CGE_SetAutoTouchInterface, void, (CgeBool))                                           \
    X(CGE_SetWalkNavigationMouseDragMode, void, (int))                                      \
    X(CGE_SetNodeFieldValue, void, (const char*, const char*, float, float, float, float))  \
    X(CGE_SetNodeFieldValue_SFBool, void, (const char*, const char*, CgeBool))              \
    X(CGE_SetNodeFieldValue_SFInt32, void, (const char*, const char*, int))                 \
    X(CGE_SetNodeFieldValue_SFVec3f, void, (const char*, const char*, float, float, float)) \
    X(CGE_SetNodeFieldValue_MFVec3f, void, (const char*, const char*, const float*, int))   \
    X(CGE_IncreaseSceneTime, void, (float))                                                 \
    X(CGE_GetCastleEngineVersion, void, (char*, int))                                       \
    X(CGE_GetOpenGLInformation, void, (char*, int))                                         \
    X(CGE_VellomarSyncEnvironment, void, ())                                                \
    X(CGE_CanDrawShadowMaps, CgeBool, ())                                                   \
    X(CGE_SetSceneShadowMaps, void, (CgeBool))

// Holds one function pointer for each row of the table, under the name the library exports. The
// row for CGE_Resize becomes a member "void (*CGE_Resize)(unsigned, unsigned)" that starts as
// null. A pointer stays null when the library lacks that name, so each one needs its own test
// before a call. To add an operation, add a row; the member, the binding and the lookup by name
// follow from it.
struct SCgeEntryPoints
{
#define HM_CGE_POINTER(name, result, params) result(*name) params = nullptr;
    HM_CGE_ENTRY_POINTS(HM_CGE_POINTER)
#undef HM_CGE_POINTER
};

// Plain memory without a lock: it is written only while g_cgeBound is false, and readers reach it
// through Bound().
SCgeEntryPoints g_cge;
// Set (release) once every pointer of g_cge is written; read (acquire) by
// every wrapper, so a wrapper called during the background load sees either
// nothing bound or everything.
std::atomic<bool> g_cgeBound{false};
// Says whether the library is usable, which differs from g_cgeBound: after a failed load
// g_cgeBound is true and this is false.
bool g_cgeLoaded = false;         // written before g_cgeBound
QString g_cgeError;               // written before g_cgeBound
// Guards g_cgeFile, since the path may be set on one thread while a background load reads it on
// another.
std::mutex g_cgeFileMutex;
QString g_cgeFile;                // empty: the application folder's library

// Returns null until a load attempt has ended. After a failed attempt it returns the table with
// its pointers null, so callers must test both the table and the entry they want. The acquire
// pairs with the release store in CGE_LoadLibrary(), which makes the pointers, g_cgeLoaded and
// g_cgeError visible here.
const SCgeEntryPoints* Bound()
{
    if (!g_cgeBound.load(std::memory_order_acquire))
        return nullptr;
    // The program may have changed its environment since the library was
    // loaded; the engine must not read the array that change freed.
    if (g_cge.CGE_VellomarSyncEnvironment)
        g_cge.CGE_VellomarSyncEnvironment();
    return &g_cge;
}

// Zeroes the buffer, lets fill write into it and cuts it at its last byte,
// so the caller always gets a terminated text.
template <class F>
void FillTextBuffer(char* buffer, int size, F fill)
{
    // Without room for even the final zero, fill is not run at all.
    if (!buffer || size <= 0)
        return;
    // With a size of 8, fill may write all 8 bytes; the last is then set to zero and 7 characters
    // remain. If no library is bound, fill writes nothing and the caller gets an empty text.
    std::memset(buffer, 0, static_cast<size_t>(size));
    fill();
    buffer[size - 1] = 0;
}

// Null pointers are skipped, so this can run before the caller's own check for missing outputs.
void ZeroFloats(std::initializer_list<float*> outs)
{
    for (float* out : outs)
        if (out)
            *out = 0.0f;
}

} // namespace

// ---- Loading ---------------------------------------------------------------

void HM_SetCGELibraryFile(const QString& path)
{
    // Takes effect only if set before CGE_LoadLibrary() runs; a library already loaded stays in
    // use.
    std::lock_guard<std::mutex> lock(g_cgeFileMutex);
    g_cgeFile = path;
}

QString HM_GetCGELibraryFile()
{
    std::lock_guard<std::mutex> lock(g_cgeFileMutex);
    // A path set by the program wins, and it is not checked for existence here.
    if (!g_cgeFile.isEmpty())
        return g_cgeFile;
    // A program in its build folder has the library beside it; an installed
    // one has it among its own libraries, where its run path points.
    // QLibrary adds the platform's prefix and suffix (libcastleengine.so).
    const QDir programFolder(QCoreApplication::applicationDirPath());
#ifdef VELLOMAR_ENGINE_RUN_PATH
    // A relative run path is taken from the program's folder and cleaned: "../lib" seen from
    // /opt/app/bin gives /opt/app/lib.
    const QDir installed(QDir::cleanPath(programFolder.filePath(QStringLiteral(VELLOMAR_ENGINE_RUN_PATH))));
    // The installed folder is chosen only if it has the library and the program's folder does not,
    // so a fresh build beside the program is preferred. If neither has it, the program's folder is
    // returned and the load reports the error.
    if (!programFolder.exists(QStringLiteral("libcastleengine.so")) &&
        installed.exists(QStringLiteral("libcastleengine.so")))
        return installed.filePath(QStringLiteral("castleengine"));
#endif
    return programFolder.filePath(QStringLiteral("castleengine"));
}

namespace {

// Writes each pointer of g_cge, including null for names that resolve does not find, so nothing of
// an earlier binding is left over. An empty resolve clears the whole table. Call it only while
// g_cgeBound is false.
void BindEntryPoints(const std::function<void*(const char*)>& resolve)
{
// The row's name serves twice, as the member and, through #name, as the text to look up. The cast
// checks nothing: the types in the table must match the library's functions exactly, or the call
// passes wrong arguments.
#define HM_CGE_RESOLVE(name, result, params) \
    g_cge.name = reinterpret_cast<result(*) params>(resolve ? resolve(#name) : nullptr);
    HM_CGE_ENTRY_POINTS(HM_CGE_RESOLVE)
#undef HM_CGE_RESOLVE
}

// These five are the least a usable library must export. The other entries are optional, and their
// wrappers do nothing or return a fixed value when one is absent.
bool HasBasicOperations()
{
    return g_cge.CGE_Initialize && g_cge.CGE_Open && g_cge.CGE_Close && g_cge.CGE_Finalize
        && g_cge.CGE_Render;
}

} // namespace

// Makes one attempt and publishes its outcome, good or bad. As g_cgeBound is set after a failure
// too, later calls return at once without trying again. The order matters: pointers, g_cgeLoaded
// and g_cgeError first, the flag last.
void CGE_LoadLibrary()
{
    if (g_cgeBound.load(std::memory_order_acquire))
        return;
    // Never unloaded: the engine's threads and atexit handlers outlive any
    // owner we could give it.
    auto* library = new QLibrary(HM_GetCGELibraryFile());
    if (library->load())
    {
        // The resolver is used only during this call and is not stored, so capturing the local
        // pointer by value is enough.
        BindEntryPoints([library](const char* name) {
            return reinterpret_cast<void*>(library->resolve(name));
        });
        // If a basic entry is missing, the library stays loaded and the entries it does have stay
        // bound. Callers should therefore ask HM_IsCGELibraryLoaded() before relying on the
        // engine.
        g_cgeLoaded = HasBasicOperations();
        if (!g_cgeLoaded)
            g_cgeError = QStringLiteral("The 3D engine library %1 lacks its basic operations.")
                             .arg(library->fileName());
    }
    else
    {
        // The error text must be copied before the delete. From here on library points to nothing
        // valid, which is why the trace below uses it only in the loaded case.
        g_cgeError = library->errorString();
        delete library;
    }
    // Which library was taken, or why none: the first thing to know when the
    // 3D view stays empty on someone's machine.
    if (g_cgeLoaded)
        HmTrace("3D engine library loaded: %s\n", library->fileName().toUtf8().constData());
    else
        HmTrace("3D engine library not loaded: %s\n", g_cgeError.toUtf8().constData());
    // Nothing that readers depend on may be written after this store, as they can start using the
    // table at once.
    g_cgeBound.store(true, std::memory_order_release);
}

// Replaces the library's functions by those the resolver returns. No other thread may be inside a
// wrapper meanwhile, because one that already passed Bound() would read pointers as they change.
void HM_BindCGEEntryPointsForTests(const std::function<void*(const char*)>& resolve)
{
    // Withdraws the table before rewriting it, so a wrapper called from now on sees nothing bound.
    g_cgeBound.store(false, std::memory_order_release);
    BindEntryPoints(resolve);
    // A resolver that lacks one of the five basic names still binds the others, but the library
    // then counts as not loaded.
    g_cgeLoaded = resolve && HasBasicOperations();
    g_cgeError.clear();
    // Without a resolver nothing is bound, as before the first load.
    if (resolve)
        g_cgeBound.store(true, std::memory_order_release);
}

// False before any attempt as well as after a failed one; HM_GetCGELibraryError() tells the two
// apart. Bound() comes first because its acquire is what makes g_cgeLoaded readable from another
// thread.
bool HM_IsCGELibraryLoaded()
{
    return Bound() && g_cgeLoaded;
}

// Empty while no attempt has ended and also after a successful load, so an empty text alone does
// not mean that the library is there.
QString HM_GetCGELibraryError()
{
    return Bound() ? g_cgeError : QString();
}

// Lets a caller find out whether an optional entry exists before offering what depends on it. The
// name must match a table row exactly, case included; a name outside the table gives false even if
// the library exports it.
bool HM_HasCGEOperation(const char* name)
{
    const SCgeEntryPoints* cge = Bound();
    if (!cge || !name)
        return false;
// Expands to one comparison for each row, which returns as soon as the name matches.
#define HM_CGE_HAS(op, result, params) \
    if (std::strcmp(name, #op) == 0)   \
        return cge->op != nullptr;
    HM_CGE_ENTRY_POINTS(HM_CGE_HAS)
#undef HM_CGE_HAS
    return false;
}

// ---- Operations ------------------------------------------------------------

// Calls the entry point when bound; a statement, so void operations only.
#define HM_CGE_CALL(name, ...)                      \
    do                                              \
    {                                               \
        const SCgeEntryPoints* cge_ = Bound();      \
        if (cge_ && cge_->name)                     \
            cge_->name(__VA_ARGS__);                \
    } while (false)

// A null directory is passed on as an empty text, so the engine gets a valid pointer in either
// case.
void CGE_Initialize(const char* applicationConfigDirectory)
{
    HM_CGE_CALL(CGE_Initialize, applicationConfigDirectory ? applicationConfigDirectory : "");
}

void CGE_Finalize() { HM_CGE_CALL(CGE_Finalize); }

void CGE_Open(unsigned flags, unsigned initialWidth, unsigned initialHeight, unsigned dpi)
{
    HM_CGE_CALL(CGE_Open, flags, initialWidth, initialHeight, dpi);
}

// The bool becomes an explicit 1 or 0 because the library expects a 32-bit value; the other
// wrappers with flags do the same.
void CGE_Close(bool quitWhenLastWindowClosed) { HM_CGE_CALL(CGE_Close, quitWhenLastWindowClosed ? 1 : 0); }

// Nothing is remembered here: a callback set before the library is bound is dropped, not delivered
// later. The same goes for the other settings sent through HM_CGE_CALL.
void CGE_SetLibraryCallbackProc(TCgeLibraryCallback proc) { HM_CGE_CALL(CGE_SetLibraryCallbackProc, proc); }

QByteArray HM_CGESceneUrl(const char* fileUtf8)
{
    if (!fileUtf8 || fileUtf8[0] != '/')
        return QByteArray(fileUtf8 ? fileUtf8 : "");
    return QUrl::fromLocalFile(QString::fromUtf8(fileUtf8)).toEncoded(QUrl::FullyEncoded);
}

void CGE_LoadSceneFromFile(const char* fileUtf8)
{
    if (!fileUtf8 || !*fileUtf8)
        return;
    // The engine reads a "#" in a plain path as the start of a viewpoint
    // name and loads nothing; an encoded file URL names the file exactly.
    const QByteArray url = HM_CGESceneUrl(fileUtf8);
    // constData() points into url, which is a named local so that it lives until the engine's call
    // has returned.
    HM_CGE_CALL(CGE_LoadSceneFromFile, url.constData());
}

void CGE_SaveSceneToFile(const char* file, int format)
{
    if (file && *file)
        HM_CGE_CALL(CGE_SaveSceneToFile, file, format);
}

// Works on all six outputs or none. Without a library, or with one output missing, the caller gets
// zeros in the rest, a box without extent at the origin.
void CGE_GetBoundingBox(float* pfXMin, float* pfXMax, float* pfYMin, float* pfYMax,
                        float* pfZMin, float* pfZMax)
{
    ZeroFloats({pfXMin, pfXMax, pfYMin, pfYMax, pfZMin, pfZMax});
    // The engine writes through every pointer it gets.
    if (pfXMin && pfXMax && pfYMin && pfYMax && pfZMin && pfZMax)
        HM_CGE_CALL(CGE_GetBoundingBox, pfXMin, pfXMax, pfYMin, pfYMax, pfZMin, pfZMax);
}

// These three pass straight through and do nothing until the library is bound, so the window code
// may call them early.
void CGE_Resize(unsigned viewWidth, unsigned viewHeight) { HM_CGE_CALL(CGE_Resize, viewWidth, viewHeight); }
void CGE_Update() { HM_CGE_CALL(CGE_Update); }
void CGE_Render() { HM_CGE_CALL(CGE_Render); }

void CGE_SaveScreenshotToFile(const char* file)
{
    if (file && *file)
        HM_CGE_CALL(CGE_SaveScreenshotToFile, file);
}

void CGE_MouseDown(int x, int y, bool leftButton, int fingerIndex)
{
    HM_CGE_CALL(CGE_MouseDown, x, y, leftButton ? 1 : 0, fingerIndex);
}

void CGE_MouseUp(int x, int y, bool leftButton, int fingerIndex, bool trackReleased)
{
    HM_CGE_CALL(CGE_MouseUp, x, y, leftButton ? 1 : 0, fingerIndex, trackReleased ? 1 : 0);
}

void CGE_Motion(int x, int y, int fingerIndex) { HM_CGE_CALL(CGE_Motion, x, y, fingerIndex); }

void CGE_MouseWheel(float delta, bool vertical) { HM_CGE_CALL(CGE_MouseWheel, delta, vertical ? 1 : 0); }

void CGE_KeyDown(int engineKey) { HM_CGE_CALL(CGE_KeyDown, engineKey); }
void CGE_KeyUp(int engineKey) { HM_CGE_CALL(CGE_KeyUp, engineKey); }

// Without a library the count is 0, so a loop over the viewpoints simply does not run.
int CGE_GetViewpointsCount()
{
    const SCgeEntryPoints* cge = Bound();
    if (!cge || !cge->CGE_GetViewpointsCount)
        return 0;
    return cge->CGE_GetViewpointsCount();
}

// The caller owns the buffer, and bufferSize includes the final zero. A longer name is cut.
void CGE_GetViewpointName(int index, char* buffer, int bufferSize)
{
    FillTextBuffer(buffer, bufferSize, [&] { HM_CGE_CALL(CGE_GetViewpointName, index, buffer, bufferSize); });
}

void CGE_MoveToViewpoint(int index, bool animated) { HM_CGE_CALL(CGE_MoveToViewpoint, index, animated ? 1 : 0); }

void CGE_AddViewpointFromCurrentView(const char* nameUtf8)
{
    HM_CGE_CALL(CGE_AddViewpointFromCurrentView, nameUtf8 ? nameUtf8 : "");
}

void CGE_GetViewCoords(float* pfPosX, float* pfPosY, float* pfPosZ,
                       float* pfDirX, float* pfDirY, float* pfDirZ,
                       float* pfUpX, float* pfUpY, float* pfUpZ,
                       float* pfGravX, float* pfGravY, float* pfGravZ)
{
    // Zeroing comes before the check, so even a call with a missing output leaves the given ones
    // defined.
    ZeroFloats({pfPosX, pfPosY, pfPosZ, pfDirX, pfDirY, pfDirZ, pfUpX, pfUpY, pfUpZ,
                pfGravX, pfGravY, pfGravZ});
    // One null among the twelve stops the call, since the engine is handed all the pointers
    // together and there is no way to ask for part of the view.
    for (float* out : {pfPosX, pfPosY, pfPosZ, pfDirX, pfDirY, pfDirZ, pfUpX, pfUpY, pfUpZ,
                       pfGravX, pfGravY, pfGravZ})
        if (!out)
            return;
    HM_CGE_CALL(CGE_GetViewCoords, pfPosX, pfPosY, pfPosZ, pfDirX, pfDirY, pfDirZ,
                pfUpX, pfUpY, pfUpZ, pfGravX, pfGravY, pfGravZ);
}

void CGE_MoveViewToCoords(float fPosX, float fPosY, float fPosZ,
                          float fDirX, float fDirY, float fDirZ,
                          float fUpX, float fUpY, float fUpZ,
                          float fGravX, float fGravY, float fGravZ, bool animated)
{
    HM_CGE_CALL(CGE_MoveViewToCoords, fPosX, fPosY, fPosZ, fDirX, fDirY, fDirZ,
                fUpX, fUpY, fUpZ, fGravX, fGravY, fGravZ, animated ? 1 : 0);
}

// The 0 returned without a library looks the same as a navigation type of 0 from the engine; ask
// HM_IsCGELibraryLoaded() where the difference matters.
int CGE_GetNavigationType()
{
    const SCgeEntryPoints* cge = Bound();
    if (!cge || !cge->CGE_GetNavigationType)
        return 0;
    return cge->CGE_GetNavigationType();
}

void CGE_SetNavigationType(int type) { HM_CGE_CALL(CGE_SetNavigationType, type); }

void CGE_SetNavigationInputShortcut(int input, int key1, int key2, int mouseButton, int mouseWheel)
{
    HM_CGE_CALL(CGE_SetNavigationInputShortcut, input, key1, key2, mouseButton, mouseWheel);
}

void CGE_SetVariableInt(int variable, int value) { HM_CGE_CALL(CGE_SetVariableInt, variable, value); }

// Here the value for "no library" is -1 and not 0, as 0 may well be the value of a variable.
int CGE_GetVariableInt(int variable)
{
    const SCgeEntryPoints* cge = Bound();
    if (!cge || !cge->CGE_GetVariableInt)
        return -1;
    return cge->CGE_GetVariableInt(variable);
}

void CGE_SetTouchInterface(int mode) { HM_CGE_CALL(CGE_SetTouchInterface, mode); }

void CGE_SetUserInterface(bool automaticTouchInterface)
{
    HM_CGE_CALL(CGE_SetUserInterface, automaticTouchInterface ? 1 : 0);
}

void CGE_SetAutoTouchInterface(bool automaticTouchInterface)
{
    HM_CGE_CALL(CGE_SetAutoTouchInterface, automaticTouchInterface ? 1 : 0);
}

void CGE_SetWalkNavigationMouseDragMode(int mode) { HM_CGE_CALL(CGE_SetWalkNavigationMouseDragMode, mode); }

void CGE_SetNodeFieldValue(const char* nodeName, const char* fieldName,
                           float v1, float v2, float v3, float v4)
{
    // Both names are needed to find the field, so a null one drops the call; the typed variants
    // below keep the same rule.
    if (nodeName && fieldName)
        HM_CGE_CALL(CGE_SetNodeFieldValue, nodeName, fieldName, v1, v2, v3, v4);
}

void CGE_SetNodeFieldValue_SFBool(const char* nodeName, const char* fieldName, bool value)
{
    if (nodeName && fieldName)
        HM_CGE_CALL(CGE_SetNodeFieldValue_SFBool, nodeName, fieldName, value ? 1 : 0);
}

void CGE_SetNodeFieldValue_SFInt32(const char* nodeName, const char* fieldName, int value)
{
    if (nodeName && fieldName)
        HM_CGE_CALL(CGE_SetNodeFieldValue_SFInt32, nodeName, fieldName, value);
}

void CGE_SetNodeFieldValue_SFVec3f(const char* nodeName, const char* fieldName,
                                   float x, float y, float z)
{
    if (nodeName && fieldName)
        HM_CGE_CALL(CGE_SetNodeFieldValue_SFVec3f, nodeName, fieldName, x, y, z);
}

void CGE_SetNodeFieldValue_MFVec3f(const char* nodeName, const char* fieldName,
                                   const float* values, int count)
{
    // An empty list is allowed and may come with null values: a count of 0 goes through, a count
    // of 3 with null values is dropped, and so is a negative count.
    if (nodeName && fieldName && count >= 0 && (values || count == 0))
        HM_CGE_CALL(CGE_SetNodeFieldValue_MFVec3f, nodeName, fieldName, values, count);
}

bool CGE_CanDrawShadowMaps()
{
    // A library without the query draws them as it always has.
    const SCgeEntryPoints* cge = Bound();
    // Read from left to right, this is true with no library bound, true when the query is absent,
    // and otherwise the library's answer. Comparing with 0 accepts each nonzero value as true,
    // which matters because a Pascal LongBool need not use 1.
    return !cge || !cge->CGE_CanDrawShadowMaps || cge->CGE_CanDrawShadowMaps() != 0;
}

void CGE_SetSceneShadowMaps(bool enabled) { HM_CGE_CALL(CGE_SetSceneShadowMaps, enabled ? 1 : 0); }

void CGE_IncreaseSceneTime(float seconds) { HM_CGE_CALL(CGE_IncreaseSceneTime, seconds); }

// Gives an empty text when the library is not bound or lacks the entry, so the result can be shown
// without a further check.
void CGE_GetCastleEngineVersion(char* buffer, int bufferSize)
{
    FillTextBuffer(buffer, bufferSize, [&] { HM_CGE_CALL(CGE_GetCastleEngineVersion, buffer, bufferSize); });
}

void CGE_GetOpenGLInformation(char* buffer, int bufferSize)
{
    FillTextBuffer(buffer, bufferSize, [&] { HM_CGE_CALL(CGE_GetOpenGLInformation, buffer, bufferSize); });
}
