#pragma once

// The single application controller. It grows with every subsystem; for now it
// holds only what the lower layers already call.

#include <memory>
#include <vector>

#include "foundation/hmString.h"
#include "libraries/LibraryPart.h"

class CHmProject;

class CHmAppCore
{
public:
    // Plan-view interaction states that the lower layers set themselves; the
    // other states belong to the plan input handling.
    enum : int
    {
        HM_INTERACTION_NONE = 0,
        HM_INTERACTION_MEASURE_ARMED = 2, // measuring waits for its first point
    };

    CHmAppCore();
    ~CHmAppCore();

    CHmAppCore(const CHmAppCore&) = delete;
    CHmAppCore& operator=(const CHmAppCore&) = delete;

    // The project open in the main view. The core owns it (m_Project); the
    // pointer is what the lower layers read, and it is set from the moment
    // HM_GetCore hands the core out.
    CHmProject* m_pProject = nullptr;
    std::unique_ptr<CHmProject> m_Project;
    // Creates the owned project when there is none yet; called by HM_GetCore.
    void CreateProject();
    // The program's data folder, ending in "/"; set by the main window.
    CHmString m_sDataFolder;
    int m_nInterActionState = HM_INTERACTION_NONE;
    // Length of the current measurement in the project's unit; -1 while
    // nothing has been measured, 0 when measuring starts.
    double m_dMeasuredLength = -1.0;
    // True while a page is printed; the drawing context scales pens and
    // hatches by it.
    bool m_bPrinting = false;

    // ---- Object library ----
    // Set once the object library has been loaded at start; library names are
    // asked of it only then.
    bool m_bObjectLibraryInitialized = false;
    // Built-in and named pages, in order; named pages are appended while
    // files that name them are read.
    std::vector<CHmLibraryPage> m_LibraryPages;

    bool IsObjectLibraryInitialized() const { return m_bObjectLibraryInitialized; }
    // Empty when no library object has the id.
    CHmString GetLibObjName(int libId) const;
    // The object's 3D model file; empty when there is none.
    CHmString GetLibObjWrlFile(int libId) const;
    // The object's 3D height; -1 when there is none.
    double GetLibObjZHeight(int libId) const;
    // The id of the first page whose unique name is the name; a named page is
    // appended when none is. *pageIndex (when given) gets the page's index.
    int GetLibIDFromName(const CHmString& uniqueName, int* pageIndex);
};

// The single core, created on first use.
CHmAppCore* HM_GetCore();

// The object behind HM_GetCore; null until first use. Only tests replace it.
extern CHmAppCore* g_pAppCore;

// Set while a page is printed in grey: colours then come out as greys.
extern bool g_bColorToGray;
