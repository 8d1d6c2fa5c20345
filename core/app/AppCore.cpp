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

CHmString CHmAppCore::GetLibObjName(int /*libId*/) const
{
    return CHmString();
}

CHmString CHmAppCore::GetLibObjWrlFile(int /*libId*/) const
{
    return CHmString();
}

double CHmAppCore::GetLibObjZHeight(int /*libId*/) const
{
    return -1.0;
}

int CHmAppCore::GetLibIDFromName(const CHmString& uniqueName, int* pageIndex)
{
    for (size_t i = 0; i < m_LibraryPages.size(); ++i)
    {
        if (m_LibraryPages[i].GetUniqueName() == uniqueName)
        {
            if (pageIndex)
                *pageIndex = static_cast<int>(i);
            return m_LibraryPages[i].GetID();
        }
    }
    m_LibraryPages.emplace_back(uniqueName, true);
    if (pageIndex)
        *pageIndex = static_cast<int>(m_LibraryPages.size()) - 1;
    return m_LibraryPages.back().GetID();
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
