#pragma once

// The single application controller. It grows with every subsystem; what the
// lower floors may ask of it is its base, CHmCoreState.

#include <memory>
#include <vector>

#include "foundation/CoreState.h"
#include "foundation/hmString.h"
#include "libraries/CoreLibrary.h"

class CHmProject;

class CHmAppCore : public CHmCoreState, public CHmCoreLibrary
{
public:
    CHmAppCore();
    ~CHmAppCore() override;

    CHmAppCore(const CHmAppCore&) = delete;
    CHmAppCore& operator=(const CHmAppCore&) = delete;

    // The project open in the main view; m_pProject (the base's pointer) is
    // what the lower floors read, set from the moment HM_GetCore hands the
    // core out.
    std::unique_ptr<CHmProject> m_Project;
    // Creates the owned project when there is none yet; called by HM_GetCore.
    void CreateProject();

    // ---- Object library (pages and objects: CHmCoreLibrary) ----
    CHmString GetLibObjName(int libId) const override;
    CHmString GetLibObjWrlFile(int libId) const override;
    double GetLibObjZHeight(int libId) const override;
    int GetLibIDFromName(const CHmString& uniqueName, int* pageIndex) override;
};

// The single core, created on first use.
CHmAppCore* HM_GetCore();

// The object behind HM_GetCore; null until first use. Only tests replace it.
extern CHmAppCore* g_pAppCore;
