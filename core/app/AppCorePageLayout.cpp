// The page layout editor's operations that reach the core: its start, which
// makes the layout file the core's live project, and its closing keys.

#include <QFileInfo>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/PrintSupport.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/PageLayoutEditor.h"
#include "foundation/Options.h"
#include "foundation/Units.h"

bool CHmPageLayoutEditor::Activate(const CHmString& layoutFile, CHmPrintPageInfo* page)
{
    if (IHmSpecialEditor::Activate())
        return true;
    CHmAppCore* core = HM_GetCore();
    m_bLayoutSaved = false;
    m_sLayoutFile = layoutFile;
    if (!m_pProject)
        return true;
    // The user's project comes back with nothing selected: the selection
    // would otherwise point into the layout's objects meanwhile.
    core->ClearSelection(false);
    m_pProject->CopyTo(&m_BackupProject);
    m_pProject->Reset();
    // A file that is not there yet is a fresh layout, not an error.
    if (!layoutFile.IsEmpty() && QFileInfo(QString(layoutFile)).isFile())
        m_pProject->LoadFromFile(layoutFile, nullptr, nullptr, false, 0);
    const CHmFloor* floor = m_pProject->GetFloor();
    const bool fresh = !floor || floor->GetPartCount() == 0;
    if (fresh)
    {
        m_pProject->Reset();
        m_pProject->m_bSubUnitMoves = true;
        m_pProject->m_nUnit = CHmUnits::eMillimeter;
        const CHmString& unit = HM_GetOptions()->sDefaultUnit;
        if (unit == CHmString("\"") || unit == CHmString("ft") || unit == CHmString("yd"))
            m_pProject->m_nUnit = CHmUnits::eInch;
    }
    CHmPrintPageInfo none;
    BuildSheet(page ? *page : none, fresh);
    core->ClearSelection(true);
    core->m_dZoom = 10.0;
    delete m_pUndoManager;
    m_pUndoManager = new CHmUndoManager(m_pProject);
    m_pUndoManager->SetUndoLimit(40);
    m_bCatchUndoStep = true;
    m_bModified = false;
    return true;
}

bool CHmPageLayoutEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    CHmAppCore* core = HM_GetCore();
    // During a pointer interaction Escape is the core's.
    if (key == HmKey_Escape && core->m_nInterActionState != HmInterAction_None)
        return false;
    return core->CloseEditorByKey(key, flags);
}
