#pragma once

// The single application controller. It grows with every subsystem; for now it
// holds only what the lower layers already call.

#include "foundation/hmString.h"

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

    // The project open in the main view; none until the project layer exists.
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
};

// The single core, created on first use.
CHmAppCore* HM_GetCore();

// The object behind HM_GetCore; null until first use. Only tests replace it.
extern CHmAppCore* g_pAppCore;

// Set while a page is printed in grey: colours then come out as greys.
extern bool g_bColorToGray;
