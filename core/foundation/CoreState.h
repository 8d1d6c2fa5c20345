#pragma once

// What the lower floors of the core may ask of the one application core: the
// open project (only as a pointer they pass on), its unit settings as a small
// value, the printing and grey flags, the data folder and the library's names.
// CHmAppCore derives from this; HM_GetCoreState() is the same object as
// HM_GetCore().

#include "foundation/UserNumbers.h"
#include "foundation/hmString.h"

#include <set>

class CHmPart;
class CHmProject;
class CHmDPoint;
struct HmRECT;

// The open project's length settings; the defaults stand for "no project".
struct CHmUnitSettings
{
    bool bHasProject = false;
    int nUnit = 1; // CHmUnits::eCentimeter
    int nInchesPrecision = 4;
    int nDecimalPrecision = 2;
    bool bSubUnitMoves = false;
    double dBaseZoom = 1.0;

    // Rounds a length as the project rounds lengths the user moves or types:
    // to whole units unless sub-unit moves are on, then to the decimal or
    // inch-fraction precision.
    void SubUnitCorrection(double& value, EHmDblFormat format) const;
    void SubUnitCorrection(double& x, double& y, EHmDblFormat format) const;
    void SubUnitCorrection(CHmDPoint* point, EHmDblFormat format) const;
    // One plan pixel at the base zoom (1 without a project): the smallest
    // width or length an object is given.
    double SmallestLength() const { return dBaseZoom > 0.0 ? 1.0 / dBaseZoom : 1.0; }
};

class CHmCoreState
{
public:
    // Plan-view interaction states that the lower floors set themselves; the
    // others belong to the plan input handling.
    enum : int
    {
        HM_INTERACTION_NONE = 0,
        HM_INTERACTION_MEASURE_ARMED = 2, // measuring waits for its first point
    };

    virtual ~CHmCoreState() = default;

    // The project open in the main view; owned by the application core.
    CHmProject* m_pProject = nullptr;
    // The program's data folder, ending in "/"; set by the main window.
    CHmString m_sDataFolder;
    int m_nInterActionState = HM_INTERACTION_NONE;
    // Length of the current measurement in the project's unit; -1 while
    // nothing has been measured, 0 when measuring starts.
    double m_dMeasuredLength = -1.0;
    // True while a page is printed; the drawing context scales pens and
    // hatches by it.
    bool m_bPrinting = false;
    // Set once the object library has been loaded at start; library names
    // are asked of it only then.
    bool m_bObjectLibraryInitialized = false;
    // The files a save left out that the user was told of in this run
    // (CHmCompressIniWriter::TellFilesLeftOut), each told once.
    std::set<CHmString> m_FilesToldLeftOut;

    // The open project's unit settings (defaults without one).
    CHmUnitSettings GetUnitSettings() const;

    bool IsObjectLibraryInitialized() const { return m_bObjectLibraryInitialized; }
    // Empty when no library object has the id.
    virtual CHmString GetLibObjName(int libId) const = 0;
    // The object's 3D model file; empty when there is none.
    virtual CHmString GetLibObjWrlFile(int libId) const = 0;
    // The object's 3D height; -1 when there is none.
    virtual double GetLibObjZHeight(int libId) const = 0;
    // The id of the first page whose unique name is the name; a named page is
    // appended when none is. *pageIndex (when given) gets the page's index.
    virtual int GetLibIDFromName(const CHmString& uniqueName, int* pageIndex) = 0;

    // The plan view and the editors belong to the application core, which
    // answers these; the bodies here stand for a core without them.
    // Grows rect by the object's drawing area in the plan view (with replace,
    // sets it to that area); nothing when either pointer is null.
    virtual void AddObjectToDirtyRect(HmRECT* rect, CHmPart* part, bool replace) {}
    // True while the side editor is the active editor.
    virtual bool IsSideEditorActive() const { return false; }
    // The side the side editor shows, 0 to 3.
    virtual int GetSideEditorEditedSide() const { return 0; }
};

// Marks the calling thread as loading a project of its own for a picture (the
// thumbnail readers of the project browser and the autosave list run on
// worker threads). While one lives on a thread, that thread's object readers
// look the core's library pages up without adding to them, and pictures it
// loads skip the open project's resize cache. Scopes nest.
class CHmWorkerLoadScope
{
public:
    CHmWorkerLoadScope();
    ~CHmWorkerLoadScope();
    CHmWorkerLoadScope(const CHmWorkerLoadScope&) = delete;
    CHmWorkerLoadScope& operator=(const CHmWorkerLoadScope&) = delete;
    static bool IsActive();
};

// The one core as the lower floors see it; created on first use.
CHmCoreState* HM_GetCoreState();
// The core when it exists already, else null; for code that must not create it.
CHmCoreState* HM_FindCoreState();

// Set while a page is printed in grey: colours then come out as greys.
extern bool g_bColorToGray;
