// Builds the whole object library as the program does at start, with
// arbitrary bytes as a library in the shared download folder (plain text, or
// an archive when the bytes say so) beside a small standard library: every
// library registered and loaded, its pages mapped onto the core's. A library
// that cannot be used must be skipped, never take the program down.

#include "FuzzHost.h"
#include "libraries/CoreLibrary.h"
#include "libraries/TextureLibrary.h"
#include "libraries/UserLibrary.h"
#include "objects/LibAppearance.h"
#include "foundation/Options.h"

#include <cstdint>
#include <cstdio>

namespace {

bool WriteFile(const CHmString& path, const void* data, size_t size)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHmFuzzHost* host = CHmFuzzHost::Get();
    CHmAppCore* core = HM_GetCore();
    core->m_LibraryPages.clear();
    for (int id = 0; id < CHmLibraryPage::kBuiltInPageCount; ++id)
        core->m_LibraryPages.emplace_back(id);
    const CHmString dataFolder = host->m_sRoot + "data/";
    g_pAppHelper->CreateFolder(dataFolder);
    static const char kStandard[] = "[LibSetup]\nFileVersion=1110\nLibName=Standard\n\n[Part1]\nType=0\nWidth=50\n";
    if (!WriteFile(dataFolder + "Library.vel", kStandard, sizeof kStandard - 1))
        return 0;
    const CHmString shared = CHmTextureLibrary::GetDownloadTextureFolder();
    if (!WriteFile(shared + "input.vel", data, size))
        return 0;
    HM_GetOptions()->extLibraries.m_Items.clear();
    CHmUserLibrary library;
    library.LoadAllStandardLibraries(dataFolder);
    library.RemoveTempFiles();
    g_LibAppearance.clear();
    return 0;
}
