#pragma once

// The desktop of a fuzz target: every folder is one private temporary
// folder, message boxes answer OK. Made once per process, with the core.

#include "app/AppCore.h"
#include "foundation/AppHelper.h"

#include <cstdlib>

class CHmFuzzHost : public IHmAppHelperCallback
{
public:
    CHmString m_sRoot;
    CHmString GetUserAppDataPath() override { return m_sRoot; }
    CHmString GetUserAppRoamingDataPath() override { return m_sRoot; }
    CHmString GetUserDocsPath() override { return m_sRoot; }
    int MsgBox(const CHmString&, const CHmString&, unsigned, void*, EHmMsgButton, EHmMsgButton) override
    {
        return HM_MSG_OK;
    }

    static CHmFuzzHost* Get()
    {
        static CHmFuzzHost* host = [] {
            auto* h = new CHmFuzzHost();
            char pattern[] = "/tmp/vellomar-fuzz-XXXXXX";
            const char* dir = mkdtemp(pattern);
            h->m_sRoot = CHmString(dir ? dir : "/tmp") + "/";
            HM_SetAppHelperCallback(h);
            HM_GetCore();
            return h;
        }();
        return host;
    }
};
