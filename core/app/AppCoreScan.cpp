// The current floor's background scan, shown through one picture object of
// the core, and the conversions between plan coordinates and the coordinates
// shown to the user.

#include "app/AppCore.h"

#include "document/VEProject.h"
#include "foundation/AppHelper.h"
#include "graphics/PicBuf.h"
#include "walls/PartTypeNames.h"

// Keeps one picture object, m_BkgScanPart, in step with the background scan of the project's
// current floor, and converts points between plan and user coordinates. Loading takes a ready
// picture or reads the floor's file, then places it by the floor's stored rectangle or fits it to
// the project's total area. A missing or unreadable file leads back to the reset, which gives up
// the picture reference. The two conversions undo each other.
void CHmAppCore::ResetBkgFloorScanPart()
{
    if (m_BkgScanPart.m_pPicture)
    {
        m_BkgScanPart.m_pPicture->Release();
        m_BkgScanPart.m_pPicture = nullptr;
    }
    m_BkgScanPart.m_AppearFill.m_Material1.m_sTexture.Clear();
    m_BkgScanPart.m_bUsed = false;
    g_pAppHelper->EnableBkgFloorScanButtons();
}

// A passed picture gets its own reference here, so the caller keeps theirs; a picture loaded from
// the file hands its first reference to m_BkgScanPart. With show false, m_bUsed stays as it was.
bool CHmAppCore::LoadCurrentBkgFloorScan(CHmPicBuf* picture, bool show)
{
    if (!m_pProject)
        return false;
    CHmFloor* floor = m_pProject->GetFloor();
    if (!picture)
    {
        if (floor->m_sBkgScan.IsEmpty())
        {
            floor->m_sBkgScan.Clear();
            ResetBkgFloorScanPart();
            return false;
        }
        picture = CHmPicBuf::CreateFromFile(floor->m_sBkgScan, CHmPicBuf::LoadQualityLarge);
        if (!picture)
        {
            // Forgotten, so that a broken scan is not tried on every change
            // of floor.
            floor->m_sBkgScan.Clear();
            ResetBkgFloorScanPart();
            return false;
        }
    }
    else
        picture->AddRef();
    m_BkgScanPart.m_nType = HM_PT_LOGO;
    // The new reference is already held, so passing in the picture that is shown now does not
    // destroy it here.
    if (m_BkgScanPart.m_pPicture)
        m_BkgScanPart.m_pPicture->Release();
    m_BkgScanPart.m_pPicture = picture;
    m_BkgScanPart.m_AppearFill.m_Material1.m_sTexture = floor->m_sBkgScan;

    const CHmDRect& r = floor->m_BkgScanRect;
    if (r.right > r.left && r.bottom > r.top)
    {
        m_BkgScanPart.m_dPosX = r.left;
        m_BkgScanPart.m_dPosY = r.top;
        m_BkgScanPart.m_dWidth = r.right - r.left;
        m_BkgScanPart.m_dHeight = r.bottom - r.top;
    }
    else
    {
        const double totalW = m_pProject->GetTotalWidth();
        const double totalH = m_pProject->GetTotalHeight();
        const double picW = picture->m_nWidth > 0 ? picture->m_nWidth : 1;
        const double picH = picture->m_nHeight > 0 ? picture->m_nHeight : 1;
        double w = totalW;
        double h = totalH;
        // The picture keeps its proportions and touches two opposite edges. A total area of 1000 x
        // 500 with an 800 x 800 picture gives 2 > 1, so w = 800 * 500 / 800 = 500, h stays 500 and
        // 250 is left free on each side.
        if (totalH > 0.0 && totalW / totalH > picW / picH)
            w = picW * totalH / picH;
        else
            h = picH * totalW / picW;
        m_BkgScanPart.m_dWidth = w;
        m_BkgScanPart.m_dHeight = h;
        m_BkgScanPart.m_dPosX = (totalW - w) * 0.5 - m_pProject->m_Margins.left;
        m_BkgScanPart.m_dPosY = (totalH - h) * 0.5 - m_pProject->m_Margins.top;
    }
    m_BkgScanPart.InvalidateCache();
    if (show)
        m_BkgScanPart.m_bUsed = true;
    g_pAppHelper->EnableBkgFloorScanButtons();
    return true;
}

void CHmAppCore::TranslateCoordImageToLocal(double& x, double& y) const
{
    if (!m_pProject)
        return;
    if (m_pProject->m_bUserCoord)
        m_pProject->GetFloor()->m_LocalCoords.SubtractFrom(x, y);
    if (m_nUserAxisX < 0)
        x = m_pProject->m_dWidth - x;
    if (m_nUserAxisY < 0)
        y = m_pProject->m_dHeight - y;
}

void CHmAppCore::TranslateCoordLocalToImage(double& x, double& y) const
{
    if (!m_pProject)
        return;
    // Mirroring comes first here because it came last in the other direction; with a width of
    // 1000, 300 becomes 700 and 700 becomes 300 again.
    if (m_nUserAxisX < 0)
        x = m_pProject->m_dWidth - x;
    if (m_nUserAxisY < 0)
        y = m_pProject->m_dHeight - y;
    if (m_pProject->m_bUserCoord)
        m_pProject->GetFloor()->m_LocalCoords.AddTo(x, y);
}
