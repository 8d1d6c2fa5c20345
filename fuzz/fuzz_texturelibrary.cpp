// Builds the whole texture library from arbitrary bytes as the program's
// texture library file: read, its sub-pages attached into their parents, the
// page of the project's pictures added; then everything is written, the
// user's pages saved and the library built again. Everything happens in a
// private folder.

#include "FuzzHost.h"
#include "libraries/TextureLibrary.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHmFuzzHost* host = CHmFuzzHost::Get();
    CHmAppCore* core = HM_GetCore();
    core->m_sDataFolder = host->m_sRoot;
    FILE* f = fopen((host->m_sRoot + CHmTextureLibrary::kProgramFileName).c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    CHmTextureLibrary library;
    library.InitLibrary();
    library.SaveToFile(host->m_sRoot + "all.vetl", false);
    library.SaveUserLibrary();
    library.InitLibrary();
    return 0;
}
