#include "app/AppCore.h"

#include <clocale>
#include <cstdlib>
#include <ctime>

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/AnnotationsEditor.h"
#include "editors/AttachmentEditor.h"
#include "editors/PageLayoutEditor.h"
#include "editors/PolygonEditor.h"
#include "editors/SideEditor.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/TerrainEditor.h"
#include "editors/ViewpointsEditor.h"
#include "editors/WallEditor.h"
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
    CreateEditors();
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
        ReleaseEditors();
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

void CHmAppCore::CreateEditors()
{
    m_pWallEditor = new CHmWallEditor();
    m_pSideEditor = new CHmSideEditor();
    m_pPageLayoutEditor = new CHmPageLayoutEditor();
    m_pPolygonEditor = new CHmPolygonEditor();
    m_pAttachmentEditor = new CHmAttachmentEditor();
    m_pAnnotationsEditor = new CHmAnnotationsEditor();
    m_pViewpointsEditor = new CHmViewpointsEditor();
    m_pTerrainEditor = new CHmTerrainEditor();
}

void CHmAppCore::ReleaseEditors()
{
    // The active pointer goes first so that nothing reaches a released editor.
    m_pActiveEditor = nullptr;
    delete m_pWallEditor;
    m_pWallEditor = nullptr;
    delete m_pSideEditor;
    m_pSideEditor = nullptr;
    delete m_pPageLayoutEditor;
    m_pPageLayoutEditor = nullptr;
    delete m_pPolygonEditor;
    m_pPolygonEditor = nullptr;
    delete m_pAttachmentEditor;
    m_pAttachmentEditor = nullptr;
    delete m_pAnnotationsEditor;
    m_pAnnotationsEditor = nullptr;
    delete m_pViewpointsEditor;
    m_pViewpointsEditor = nullptr;
    delete m_pTerrainEditor;
    m_pTerrainEditor = nullptr;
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
    ReleaseEditors();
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
