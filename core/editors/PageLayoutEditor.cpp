/*
 * Turns the live project into a sheet sized from a printer page, answers which toolbar buttons
 * show, and on closing saves the layout and puts the user's project back. BuildSheet converts
 * printer dots to project units and works directly on m_pProject. SaveLayout records its result in
 * m_bLayoutSaved, and Deactivate reads that flag. The save has to come before the backup is
 * restored, because both use the same live project object.
 */
#include "editors/PageLayoutEditor.h"

#include <cmath>

#include "document/Floor.h"
#include "document/PrintSupport.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "foundation/Units.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

CHmPageLayoutEditor::CHmPageLayoutEditor() = default;

bool CHmPageLayoutEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode)
{
    return false;
}

bool CHmPageLayoutEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    switch (code)
    {
    case HmCmd_AcceptAndClose:
    case HmCmd_DiscardAndClose:
    case HmCmd_Undo:
    case HmCmd_Redo:
    case static_cast<EHmMainToolbarButtonCode>(20):  // Copy Properties
    case HmCmd_BestFit:
    case HmCmd_ZoomIn:
    case HmCmd_ZoomOut:
    case HmCmd_Paste:
        return true;
    case HmCmd_Cut:
    case HmCmd_Copy:
    {
        // Cut and Copy need a selected object; the m_bUsed test keeps a slot that is not in use
        // from counting through a leftover selection flag.
        if (!m_pProject || !m_pProject->GetFloor())
            return false;
        for (const CHmPart& part : m_pProject->GetFloor()->m_Parts)
            if (part.m_bUsed && part.m_bSelected)
                return true;
        return false;
    }
    default:
        return false;
    }
}

void CHmPageLayoutEditor::BuildSheet(const CHmPrintPageInfo& page, bool fresh)
{
    CHmProject* project = m_pProject;
    const int res = page.m_nResX > 0 ? page.m_nResX : 600;
    const double unitCal = CHmUnits::GetUnitCal(project->m_nUnit);
    // Project units per printer dot: at 600 dots per inch and a unitCal of 1, 2.54 / 600 is about
    // 0.00423, so 4960 dots across, margins included, give about 21.0 units.
    m_dUnitsPerDot = 2.54 / unitCal / res;
    if (fresh)
    {
        project->m_dWidth = DblRound2x((page.m_nWidth + page.m_dLeftMargin + page.m_dRightMargin) * m_dUnitsPerDot);
        project->m_dHeight =
            DblRound2x((page.m_nHeight + page.m_dTopMargin + page.m_dBottomMargin) * m_dUnitsPerDot);
        project->m_Margins = CHmDRect(0.0, 0.0, 0.0, 0.0);
    }
    // 72 pixels per inch at 100 %.
    project->m_dBaseZoom = 72.0 / (2.54 / unitCal);
    CHmFloor* floor = project->GetFloor();
    if (!floor)
        return;
    floor->m_Walls.SetAsBasicRect(project->m_dWidth, project->m_dHeight, 0.01, 1.0);
    floor->m_FloorAppear = CHmAppearance();
    // An existing page area keeps its place and size, so a loaded layout is not reset; only the
    // outline and floor look above are renewed on each call.
    for (const CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && part.m_nType == HM_PT_PAGEAREA)
            return;
    CHmPart* area = floor->GetNewObject(nullptr, false);
    area->m_nType = HM_PT_PAGEAREA;
    // Rounds the inset up to a hundredth: at unitCal 1, 0.4233 of margin plus 0.2 gives 0.63. The
    // 1e-9 stops floating-point noise from pushing an exact hundredth up by one.
    area->m_dPosX = std::ceil((page.m_dLeftMargin * m_dUnitsPerDot + 0.2 / unitCal) * 100.0 - 1e-9) / 100.0;
    area->m_dPosY = DblRound2x(4.0 / unitCal);
    area->m_dWidth = project->m_dWidth - 2.0 * area->m_dPosX;
    area->m_dHeight = project->m_dHeight - 2.0 * area->m_dPosY;
    area->m_clLineColor = 0;
    area->m_clTextColor = 0xEFFFFFFFu;
    area->m_AppearFill.m_Material1.m_nColor = 0xEFFFFFFFu;
    area->m_bUsed = true;
}

bool CHmPageLayoutEditor::SaveLayout()
{
    // A layout opened without a file has nowhere to go: nothing fails.
    if (m_sLayoutFile.IsEmpty())
        return true;
    if (!m_pProject)
        return false;
    m_bLayoutSaved = m_pProject->SaveToFile(m_sLayoutFile, true, nullptr);
    return m_bLayoutSaved;
}

bool CHmPageLayoutEditor::Deactivate(bool cancel)
{
    if (IHmSpecialEditor::Deactivate(cancel))
        return true;
    // The core's close asks SaveLayout first and keeps the editor open when
    // the file cannot be written; a close that did not ask writes it here.
    if (!cancel && !m_bLayoutSaved)
        SaveLayout();
    // The backup overwrites the layout on acceptance and on cancel alike; a SaveLayout after this
    // point would write the user's project into the layout file.
    if (m_pProject)
        m_BackupProject.CopyTo(m_pProject);
    delete m_pUndoManager;
    m_pUndoManager = nullptr;
    m_BackupProject.Reset();
    m_bLayoutSaved = false;
    m_pProject = nullptr;
    return true;
}

bool CHmPageLayoutEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmPageLayoutEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(123, "Page Layout Editor");
}
