// Loads arbitrary bytes as a project file (plain text; an archive when the
// bytes say so) and saves the result again, in a private folder that is
// emptied after every input.

#include "FuzzHost.h"
#include "document/VEProject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef HM_FUZZ_PREFIX
#define HM_FUZZ_PREFIX ""
#endif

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
    CHmProject project;
    project.m_bReportErrors = false;
    if (project.LoadFromFile(input, nullptr, nullptr, false, 0))
    {
        project.SaveToFile(host->m_sRoot + "output.vep", false, nullptr);
        project.CopyTo(HM_GetCore()->m_pProject);
    }
    project.RemoveTempFiles();
    return 0;
}
