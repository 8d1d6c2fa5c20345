// Loads arbitrary bytes as a project file (plain text; an archive when the
// bytes say so) and saves the result again, in a private folder that is
// emptied after every input. The loader's own bounds (archive nesting, what a
// file's bytes may make, line length, the unpacked total) keep each run small;
// the run fails when a load leaves unpacked files behind.

#include "FuzzHost.h"
#include "document/VEProject.h"

#include <cstdint>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef HM_FUZZ_PREFIX
#define HM_FUZZ_PREFIX ""
#endif

namespace {

int UnpackedEntries(CHmFuzzHost* host)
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
    CHmFuzzHost* host = CHmFuzzHost::Get();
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
