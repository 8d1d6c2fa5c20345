#include "app/AppCore.h"

#include <clocale>
#include <cstdlib>
#include <ctime>

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/ALocalize.h"
#include "graphics/AppearanceTiles.h"
#include "graphics/PicBuf.h"
#include "objects/PartPayload.h"
#include "walls/FloorPlan.h"

CHmAppCore* g_pAppCore = nullptr;
bool g_bColorToGray = false;

CHmAppCore::CHmAppCore()
{
    // Every printf/scanf-style conversion of the program must use "." whatever
    // the user's locale; only the numeric category is touched.
    std::setlocale(LC_NUMERIC, "C");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    m_TempShape = CHmDRect();
    m_pFloorPlan = new CHmFloorPlan();
    m_BkgScanPart.m_pPicture = nullptr;
    // Objects with payloads can be read only once their classes are known.
    CHmPartPayload::RegisterBuiltinClasses();
    // Handle and hit sizes follow the screen the host reports.
    CHmHitDist::Init();
}

CHmAppCore::~CHmAppCore()
{
    // The heap-owned members belong to SetAppExiting; a core dropped without
    // it (tests) must not leak them either.
    if (!m_bAppExiting)
    {
        delete m_pFloorPlan;
        delete m_pUndoManager;
    }
    m_pFloorPlan = nullptr;
    m_pUndoManager = nullptr;
    // Generated tile pictures are temporary; nothing else removes them.
    CHmAppearanceTileGenCache::DeleteCacheFiles();
    if (m_BkgScanPart.m_pPicture)
    {
        m_BkgScanPart.m_pPicture->Release();
        m_BkgScanPart.m_pPicture = nullptr;
    }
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
    // The first snapshot is the new empty project.
    m_pUndoManager = new CHmUndoManager(m_pProject);
    m_pUndoManager->SetUndoLimit(40);
}

void CHmAppCore::SetAppExiting()
{
    m_bAppExiting = true;
    if (m_pProject)
        m_pProject->RemoveTempFiles();
    m_UserLibrary.RemoveTempFiles();
    CHmAppearanceTileGenCache::DeleteCacheFiles();
    delete m_pFloorPlan;
    m_pFloorPlan = nullptr;
    // The editors are released in member order by the sources that build
    // them; the pointers are cleared here so nothing reaches them any more.
    m_pActiveEditor = nullptr;
    m_pWallEditor = nullptr;
    m_pSideEditor = nullptr;
    m_pPageLayoutEditor = nullptr;
    m_pPolygonEditor = nullptr;
    m_pAttachmentEditor = nullptr;
    m_pAnnotationsEditor = nullptr;
    m_pViewpointsEditor = nullptr;
    m_pTerrainEditor = nullptr;
    delete m_pUndoManager;
    m_pUndoManager = nullptr;
}

CHmString CHmAppCore::GetMainWndCaption(CHmString& shortCaption) const
{
    CHmString caption("Vellomar - ");
    shortCaption = "Vellomar";
    if (m_pActiveEditor)
    {
        const CHmString name = m_pActiveEditor->GetEditorLocalizedName();
        if (!name.IsEmpty())
            caption += name + " - ";
    }
    caption += "[";
    if (m_sProjectPath.IsEmpty())
        caption += HM_GetLoc()->LocalizeMessage(8, "untitled");
    else
    {
        caption += m_sProjectPath;
        shortCaption += CHmString(" - ") + m_sProjectPath.ExtractFileTitle();
    }
    if (m_pProject && m_pProject->IsModified())
        caption += "*";
    caption += "]";
    return caption;
}

bool CHmAppCore::DeactivateActiveEditor(bool cancel, bool force)
{
    IHmSpecialEditor* editor = m_pActiveEditor;
    if (!editor)
        return true;
    if (cancel && !force && !editor->QueryCanClose())
        return false;
    editor->Deactivate(cancel);
    m_pActiveEditor = nullptr;
    return true;
}

CHmCoreLibrary* HM_GetCoreLibrary()
{
    return HM_GetCore();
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
