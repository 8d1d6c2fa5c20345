// Arbitrary bytes read as the two delimited lists from outside: an object
// list imported into the project (every attribute mapped, small limits so a
// run stays quick) and the server's list of libraries on offer joined into
// the registered ones. Everything happens in a private folder.

#include "FuzzHost.h"
#include "app/ObjectListImport.h"
#include "document/VEProject.h"
#include "libraries/LibraryDownloadList.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHmFuzzHost* host = CHmFuzzHost::Get();
    CHmAppCore* core = HM_GetCore();
    const CHmString path = host->m_sRoot + "input.csv";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);

    CHmObjectListImport import;
    import.m_sSourceFile = path;
    import.m_bHeading = size > 0 && (data[0] & 1);
    import.m_cSeparator = size > 1 ? static_cast<char>(data[1]) : ';';
    import.m_nSourceUnit = size > 2 ? data[2] % 9 : 1; // one past the last unit too
    for (int a = 0; a < CHmObjectListImport::eAttribCount; ++a)
        import.m_Mapping.push_back(static_cast<CHmObjectListImport::EMapAttrib>(a));
    import.m_Limits.maxLineBytes = 4096;
    import.m_Limits.maxObjects = 64;
    import.ImportToProjectOrLib(core->m_pProject, nullptr);
    core->InitProject();

    CHmUpdateSectionReader reader;
    reader.ReadFile(path);
    CHmExternalLibraries libraries;
    bool changed = false;
    HM_MergeOfferedLibraries(libraries, reader.m_Items, changed);
    HM_MergeOfferedLibraries(libraries, reader.m_Items, changed);
    return 0;
}
