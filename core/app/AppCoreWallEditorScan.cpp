// The background scan of the current floor in the wall editor: showing it,
// loading a picture, calibrating its size by a reference line of known
// length, and removing it.

#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "graphics/PicBuf.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace
{
// Loading a picture leads straight into calibration, which backs up the live project, empties the
// floor of its parts and lays one measuring line. SetCalibrationSize may then rescale the scan
// repeatedly, and CloseCalibrationDialog restores the project and stores the scan's final
// rectangle. m_nMouseOperation being rtScanCalibration marks the time between, and the methods
// test it to refuse calls out of turn. The scan is held in the core's m_BkgScanPart, outside the
// backed-up project, so its new size survives the restore.
constexpr int kAppTagCalibrationLine = 16;

EHmMainToolbarButtonCode Command(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}
} // namespace

// Toggles the scan when a picture is loaded or the editor is not active. An active editor without
// a picture has nothing to show, so the command turns into loading one.
void CHmWallEditor::OnPopupBkgScanShow1Click()
{
    CHmAppCore* core = HM_GetCore();
    if (core->m_BkgScanPart.m_pPicture || !m_bActive)
    {
        if (!core->m_pProject)
            return;
        core->m_pProject->m_bBkgScanVisible = !core->m_pProject->m_bBkgScanVisible;
        // The live project shows what the window shows.
        if (m_pProject && m_pProject != core->m_pProject)
            m_pProject->m_bBkgScanVisible = core->m_pProject->m_bBkgScanVisible;
        g_pAppHelper->EnableBkgFloorScanButtons();
        g_pAppHelper->DrawRoom(nullptr);
        return;
    }
    OnPopupBkgScanLoadImage1Click(CHmString());
}

bool CHmWallEditor::OnPopupBkgScanLoadImage1Click(const CHmString& path)
{
    CHmString file = path;
    if (file.IsEmpty() && g_pAppHelper->OpenPictureDlgShowModal(file))
        return false;
    if (!m_pProject || file.IsEmpty())
        return false;
    CHmPicBuf* picture = CHmPicBuf::CreateFromFile(file, CHmPicBuf::LoadQualityLarge);
    if (!picture || picture->m_nWidth <= 0 || picture->m_nHeight <= 0)
    {
        // Not a picture, one too large to decode, or a cut-off file: the
        // floor keeps the scan it had.
        if (picture)
            picture->Release();
        g_pAppHelper->MsgBox(CHmString("The picture could not be loaded: ") + file,
                             HM_GetLoc()->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, nullptr,
                             HmMsgButton_None, HmMsgButton_None);
        return false;
    }
    CHmFloor* floor = LiveFloor();
    // The old rectangle belongs to the former picture, so it is emptied before the new one is
    // handed to the core.
    floor->m_BkgScanRect = CHmDRect();
    floor->m_sBkgScan = file;
    HM_GetCore()->LoadCurrentBkgFloorScan(picture, true);
    // Gives up the reference got from CreateFromFile; from here on the picture is reached through
    // m_BkgScanPart.
    picture->Release();
    // Discarding the editor now asks first: the scan goes back too.
    m_bModified = true;
    m_bUnsavedChanges = true;
    g_pAppHelper->DrawRoom(nullptr);
    OnPopupBkgScanCalibrate1Click();
    return true;
}

void CHmWallEditor::OnPopupBkgScanCalibrate1Click()
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    // A second start during calibration would overwrite the backup with the emptied floor, and the
    // parts would be lost on closing.
    if (!core->m_BkgScanPart.m_pPicture || !m_pProject || !floor || m_nMouseOperation == rtScanCalibration)
        return;
    // Comes before the backup, so that the scan stays visible after the restore.
    if (!m_pProject->m_bBkgScanVisible)
        OnPopupBkgScanShow1Click();
    m_pProject->CopyTo(&m_CalibrationBackup);
    floor->m_Parts.clear();
    floor->m_nPartCount = 0;
    m_nMovedEdge = -1;
    m_nEditedHole = -1;
    m_nSelectionKind = rtNone;
    m_Selection.clear();
    m_WallSelection.Clear();

    double reference = 1.0;
    // Finds the largest power of ten below the project width, at least 1: a width of 1200 gives
    // 1000, a width of 1000 gives 100. The upper limit ends the loop for an infinite width.
    while (m_pProject->m_dWidth > 10.0 * reference && reference < 1e12)
        reference *= 10.0;
    const double baseZoom = m_pProject->m_dBaseZoom > 0.0 ? m_pProject->m_dBaseZoom : 1.0;
    CHmPart* line = floor->GetNewObject(nullptr, false);
    line->m_nType = HM_PT_MEASLINE;
    line->m_dPosX = 0.0;
    line->m_dPosY = 0.0;
    line->m_dWidth = 40.0 / baseZoom;
    // m_dHeight holds the length of the line; SetCalibrationSize reads it back as the measured
    // length.
    line->m_dHeight = reference;
    line->m_dZHeight = 40.0 / baseZoom;
    line->m_dRotation = 270.0;
    line->m_nLayer = floor->m_Layers.GetAnyVisibleLayer();
    line->m_sCaption.Clear();
    line->m_bUsed = true;
    line->m_bSelected = true;
    line->m_clLineColor = 255;
    line->m_nAppTag = kAppTagCalibrationLine;
    line->InvalidateCache();
    m_pCalibrationLine = line;
    m_nMouseOperation = rtScanCalibration;
    core->SelectAllObjects();
    g_pAppHelper->EnableWallEditorToolbarButtons(true);
    core->CheckMouseStateToolbarButtons(Command(39));
    g_pAppHelper->WallScanCalibrateDlgShow();
}

bool CHmWallEditor::SetCalibrationSize(double length)
{
    CHmAppCore* core = HM_GetCore();
    CHmPart& scan = core->m_BkgScanPart;
    CHmFloor* floor = LiveFloor();
    if (m_nMouseOperation != rtScanCalibration || !floor || floor->m_Parts.empty() || !scan.m_pPicture)
        return false;
    // The line may have moved in the floor's vector since it was laid.
    m_pCalibrationLine = &floor->m_Parts.front();
    const double measured = m_pCalibrationLine->m_dHeight;
    // A line laid to no length, or a length that is no size, would scale the
    // picture to nothing or to infinity.
    if (!(measured > 1e-7) || !std::isfinite(measured) || !(length >= 1e-7) || !std::isfinite(length) ||
        scan.m_pPicture->m_nWidth <= 0)
        return false;
    // A scan 500 wide, with the line measuring 100 and 250 typed, becomes 1250 wide; a picture of
    // 1000 by 800 pixels then gives a height of 1000.
    const double width = length * scan.m_dWidth / measured;
    if (!std::isfinite(width) || width <= 0.0)
        return false;
    scan.m_dWidth = width;
    scan.m_dHeight = width * scan.m_pPicture->m_nHeight / scan.m_pPicture->m_nWidth;
    scan.InvalidateCache();
    // The line takes the typed length, so entering the same length again leaves the scan as it is.
    m_pCalibrationLine->m_dHeight = length;
    m_pCalibrationLine->InvalidateCache();
    Repaint();
    return true;
}

void CHmWallEditor::CloseCalibrationDialog()
{
    CHmAppCore* core = HM_GetCore();
    if (!m_pProject || m_nMouseOperation != rtScanCalibration)
        return;
    m_nMouseOperation = rtNone;
    m_CalibrationBackup.CopyTo(m_pProject);
    // The measuring line went with the parts replaced by the restore, so the pointer must not
    // outlive it.
    m_pCalibrationLine = nullptr;
    const CHmPart& scan = core->m_BkgScanPart;
    // Written after the restore, which would otherwise put the former rectangle back.
    if (CHmFloor* floor = LiveFloor())
        floor->m_BkgScanRect =
            CHmDRect(scan.m_dPosX, scan.m_dPosY, scan.m_dPosX + scan.m_dWidth, scan.m_dPosY + scan.m_dHeight);
    m_bModified = true;
    m_bUnsavedChanges = true;
    CollectHandles();
    core->ClearSelection(true);
    g_pAppHelper->DrawRoom(nullptr);
    core->DoMainToolbarButtonAction(Command(39));
}

void CHmWallEditor::OnPopupBkgScanRemove1Click()
{
    CHmFloor* floor = LiveFloor();
    if (!floor)
        return;
    floor->m_BkgScanRect = CHmDRect();
    floor->m_sBkgScan.Clear();
    HM_GetCore()->ResetBkgFloorScanPart();
    m_bModified = true;
    m_bUnsavedChanges = true;
    g_pAppHelper->DrawRoom(nullptr);
}
