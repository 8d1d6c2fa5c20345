// Loads arbitrary bytes as a project file (plain text; an archive when the
// bytes say so) and saves the result again, in a private folder that is
// emptied after every input. The loader's own bounds (archive nesting, what a
// file's bytes may make, line length, the unpacked total) keep each run small;
// the run fails when a load leaves unpacked files behind.

#include "app/AppCore.h"
#include "foundation/AppHelper.h"
#include "document/VEProject.h"

#include <cstdint>
#include <dirent.h>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef HM_FUZZ_PREFIX
#define HM_FUZZ_PREFIX ""
#endif

namespace {

class FuzzHost : public IHmAppHelperCallback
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
};

// The private folder of the run; libFuzzer ends by exit(), so it is removed
// at exit with everything the inputs left in it.
std::string g_sFuzzRoot;

void RemoveFuzzRoot()
{
    std::error_code ec;
    if (!g_sFuzzRoot.empty())
        std::filesystem::remove_all(g_sFuzzRoot, ec);
}

FuzzHost* Host()
{
    static FuzzHost* host = [] {
        auto* h = new FuzzHost();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vellomar-fuzz-XXXXXX";
        if (const char* dir = mkdtemp(pattern.data()))
        {
            g_sFuzzRoot = dir;
            std::atexit(RemoveFuzzRoot);
        }
        else
        {
            std::fprintf(stderr, "fuzz: no private folder could be made in %s\n", pattern.c_str());
            std::abort();
        }
        h->m_sRoot = CHmString(g_sFuzzRoot.c_str()) + "/";
        HM_SetAppHelperCallback(h);
        HM_GetCore();
        return h;
    }();
    return host;
}

int UnpackedEntries(FuzzHost* host)
{
    int n = 0;
    if (DIR* dir = opendir((host->m_sRoot + "ProjUnpack").c_str()))
    {
        while (dirent* e = readdir(dir))
            n += e->d_name[0] != '.';
        closedir(dir);
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHost* host = Host();
    const CHmString input = host->m_sRoot + "input.vep";
    FILE* f = fopen(input.c_str(), "wb");
    if (!f)
        return 0;
    const std::string prefix = HM_FUZZ_PREFIX;
    fwrite(prefix.data(), 1, prefix.size(), f);
    fwrite(data, 1, size, f);
    fclose(f);
    const int unpackedBefore = UnpackedEntries(host);
    CHmProject project;
    project.m_bReportErrors = false;
    if (project.LoadFromFile(input, nullptr, nullptr, false, 0))
    {
        project.SaveToFile(host->m_sRoot + "output.vep", false, nullptr);
        project.CopyTo(HM_GetCore()->m_pProject);
    }
    project.RemoveTempFiles();
    // Whatever a load unpacked, refused or not, is gone once the project is:
    // a nested archive or an entry bomb must not fill the disk run by run.
    if (UnpackedEntries(host) > unpackedBefore)
        abort();
    return 0;
}
