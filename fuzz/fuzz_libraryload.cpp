// Loads arbitrary bytes as an object library file (plain text; an archive
// when the bytes say so) with load flags taken from the first byte, saves
// the result and reads that again; then reads the same bytes as a texture
// library file. Everything happens in a private folder.

#include "FuzzHost.h"
#include "libraries/TextureLibrary.h"
#include "libraries/UserLibrary.h"
#include "objects/LibAppearance.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool WriteInput(const CHmString& path, const uint8_t* data, size_t size)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    fwrite(data, 1, size, f);
    fclose(f);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CHmFuzzHost* host = CHmFuzzHost::Get();
    CHmAppCore* core = HM_GetCore();
    core->m_LibraryPages.clear();
    for (int id = 0; id < CHmLibraryPage::kBuiltInPageCount; ++id)
        core->m_LibraryPages.emplace_back(id);

    const unsigned flags = data[0] & 0x3F;
    const CHmString input = host->m_sRoot + "input.vel";
    if (!WriteInput(input, data + 1, size - 1))
        return 0;
    CHmUserLibrary library;
    if (library.LoadFromFile(input, flags, (data[0] & 0x40) ? 0 : -1))
    {
        const CHmString output = host->m_sRoot + "output.vel";
        if (library.SaveToFile(output, 0, false))
        {
            CHmUserLibrary again;
            again.LoadFromFile(output, 0, -1);
        }
    }
    library.RemoveTempFiles();
    g_LibAppearance.clear();

    CHmTextureLibrary textures;
    textures.LoadFromFile(input, (data[0] & 0x80) != 0);
    return 0;
}
