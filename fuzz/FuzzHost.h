#pragma once

// The desktop of a fuzz target: every folder is one private temporary
// folder, message boxes answer OK. Made once per process, with the core; the
// folder goes at exit (libFuzzer ends by exit()) with all the inputs left in it.
// Two pipes nobody writes to lie beside the inputs ("pipe.png", "pipe.wrl"):
// an input that names them must be refused, never wait for them.

#include "app/AppCore.h"
#include "foundation/AppHelper.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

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
            const char* tmp = std::getenv("TMPDIR");
            static std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/vellomar-fuzz-XXXXXX";
            if (!mkdtemp(root.data()))
            {
                std::fprintf(stderr, "fuzz: no private folder could be made in %s\n", root.c_str());
                std::abort();
            }
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(root, ec);
            });
            for (const char* pipe : {"/pipe.png", "/pipe.wrl"})
                mkfifo((root + pipe).c_str(), 0600);
            h->m_sRoot = CHmString(root.c_str()) + "/";
            HM_SetAppHelperCallback(h);
            HM_GetCore();
            return h;
        }();
        return host;
    }
};
