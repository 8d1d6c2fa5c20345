#include "app/AppCore.h"
#include "graphics/AppearanceTiles.h"

#include <clocale>

#include "document/VEProject.h"
#include "graphics/PicBuf.h"
#include "objects/PartPayload.h"

CHmAppCore* g_pAppCore = nullptr;
bool g_bColorToGray = false;

CHmAppCore::CHmAppCore()
{
    // Every printf/scanf-style conversion of the program must use "." whatever
    // the user's locale; only the numeric category is touched.
    std::setlocale(LC_NUMERIC, "C");
    // Objects with payloads can be read only once their classes are known.
    CHmPartPayload::RegisterBuiltinClasses();
}

CHmAppCore::~CHmAppCore()
{
    // Generated tile pictures are temporary; nothing else removes them.
    CHmAppearanceTileGenCache::DeleteCacheFiles();
}

CHmString CHmAppCore::GetLibObjName(int libId) const
{
    return FindLibObjName(libId);
}

CHmString CHmAppCore::GetLibObjWrlFile(int libId) const
{
    return FindLibObjWrlFile(libId);
}

double CHmAppCore::GetLibObjZHeight(int libId) const
{
    return FindLibObjZHeight(libId);
}

int CHmAppCore::GetLibIDFromName(const CHmString& uniqueName, int* pageIndex)
{
    return FindOrAddLibraryPage(uniqueName, pageIndex);
}

CHmCoreLibrary* HM_GetCoreLibrary()
{
    return HM_GetCore();
}

namespace {

CHmPicureResizeCache* OpenProjectResizeCache()
{
    return g_pAppCore && g_pAppCore->m_pProject ? &g_pAppCore->m_pProject->m_PicResizeCache : nullptr;
}

} // namespace

void CHmAppCore::CreateProject()
{
    if (m_Project)
        return;
    m_Project = std::make_unique<CHmProject>();
    m_pProject = m_Project.get();
    HM_SetPicResizeCacheSource(&OpenProjectResizeCache);
}

CHmCoreState* HM_GetCoreState()
{
    return HM_GetCore();
}

CHmCoreState* HM_FindCoreState()
{
    return g_pAppCore;
}

CHmUnitSettings CHmCoreState::GetUnitSettings() const
{
    return m_pProject ? m_pProject->GetUnitSettings() : CHmUnitSettings();
}

CHmAppCore* HM_GetCore()
{
    if (!g_pAppCore)
    {
        g_pAppCore = new CHmAppCore();
        // Made once the core is reachable: building a project asks the core
        // for its rounding and library settings.
        g_pAppCore->CreateProject();
    }
    return g_pAppCore;
}
