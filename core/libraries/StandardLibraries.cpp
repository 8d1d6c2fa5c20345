// The standard library and the registered object libraries, loaded into the
// core's library at start before the user's own objects.

#include "libraries/UserLibrary.h"

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/ExternalLibraries.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "libraries/TextureLibrary.h"

#include <algorithm>

namespace
{
// The file as it is now: its path, size and modification time.
CHmString RefusalSignature(const CHmString& path)
{
    CHmString signature;
    signature.sprintf("%s|%lld|%lld", path.c_str(), static_cast<long long>(g_pAppHelper->FileSize(path)),
                      static_cast<long long>(g_pAppHelper->GetFileDate(path)));
    return signature;
}
} // namespace

std::vector<CHmString> HmListFolderFiles(const CHmString& folder, const char* pattern)
{
    std::vector<CHmString> names;
    SHmSearchRec rec;
    if (g_pAppHelper->FileFindFirst(folder + pattern, false, &rec))
    {
        do
        {
            if (!rec.bFolder)
                names.push_back(rec.name);
        } while (g_pAppHelper->FileFindNext(false, &rec));
    }
    g_pAppHelper->FileFindClose(&rec);
    return names;
}

void CHmUserLibrary::LoadAllStandardLibraries(const CHmString& dataFolder)
{
    const CHmString standard = dataFolder + kStandardLibraryFileName;
    if (!LoadFromFile(standard, kLoadStandardLibrary, -1))
        HmTrace("Error loading standard library file: %s\n", standard.c_str());

    CHmExternalLibraries& registry = HM_GetOptions()->extLibraries;
    for (const CHmString& name : HmListFolderFiles(dataFolder, "*.vel"))
        if (!name.IsEqualNoCase(kStandardLibraryFileName) && !name.IsEqualNoCase(kUserLibraryFileName))
            registry.RegisterLibrary(dataFolder + name, false);
    const CHmString shared = CHmTextureLibrary::GetDownloadTextureFolder();
    for (const CHmString& name : HmListFolderFiles(shared, "*.vel"))
        registry.RegisterLibrary(shared + name, false);

    // Entries read from the settings (the user's own additions among them)
    // count as found when their files are there; the ones still not found
    // are dropped only once the texture libraries have been registered too.
    registry.MarkExistingItemsPresent();

    const size_t count = registry.m_Items.size();
    std::vector<CHmString>& refused = HM_GetOptions()->listLibRefused;
    for (size_t i = 0; i < count; ++i)
    {
        const CHmExtLibraryOption option = registry.m_Items[i];
        // An archive refused as too large at an earlier start is not
        // unpacked again while it is the same file.
        const CHmString signature = RefusalSignature(option.sPath);
        if (std::find(refused.begin(), refused.end(), signature) != refused.end())
        {
            HmTrace("Library skipped, refused before as too large: %s\n", option.sPath.c_str());
            continue;
        }
        m_bLastTooLarge = false;
        // A broken library (one sent by someone, or left in the download
        // folder) is skipped with a message; the program starts without it.
        if (option.CanBeLoadedForType(CHmExtLibraryOption::eObjectLibrary) &&
            !LoadFromFile(option.sPath, kLoadMapPagesToCore | kLoadKeepContent, -1) &&
            g_pAppHelper->FileExists(option.sPath) && !GetLastError().StartsWith("The library is not meant"))
        {
            // Kept at once: a start that is killed later must not meet the
            // same archive again.
            if (m_bLastTooLarge)
            {
                refused.push_back(signature);
                HM_GetOptions()->SaveToRegistry();
            }
            g_pAppHelper->HideSplashScreen();
            g_pAppHelper->MsgBox(HM_GetLoc()->LocalizeMessage(272, "The library was skipped:") + "\n" + option.sPath +
                                     "\n\n" + GetLastError(),
                                 "Vellomar", HM_MB_ICONWARNING | HM_MB_OK, nullptr, HmMsgButton_None,
                                 HmMsgButton_None);
        }
    }
}
