// The main page's buttons that lead outside it: the height that puts the
// object on the terrain, the advanced 3D properties and saving the edited
// object to the user library.

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>
#include <functional>
#include <utility>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "document/VEProject.h"
#include "foundation/Decimal.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/GdiMinus.h"
#include "platform/DrawingQt.h"
#include "objects/Parts.h"
#include "properties/ObjAdvPropDlg.h"
#include "properties/ObjPropDialog.h"
#include "properties/PropDlgSupport.h"

// Computes the height from the terrain under the middle of the object and puts it into the field
// only. Without a project there is no terrain or floor to measure from, and nothing happens.
void CHmObjPropDialog::on_BtnZTerrain_clicked()
{
    CHmAppCore* core = HM_GetCore();
    CHmProject* project = core ? core->m_pProject : nullptr;
    if (!project)
        return;
    // The fields may hold edits m_TempPart does not have yet; the bounding rectangle must come
    // from the current position and size.
    WriteToPart(&m_TempPart, false);
    CHmDRect rect;
    m_TempPart.GetBoundingRect(rect, 1.0);
    const CHmDPoint centre((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    // A terrain without points counts as level at 0, so the result is then just ground height
    // minus floor offset.
    double z = 0.0;
    if (project->m_Terrain.GetPointCount() > 0)
        project->m_Terrain.InterpolateZ(centre, z);
    // The field is relative to the current floor. Terrain at 120, ground at -20 and a floor offset
    // of 300 give 120 - 20 - 300 = -200.
    z = z + project->m_dGroundPosZ - project->GetFloorZOffset(project->m_nCurrentFloor);
    DblRound2(z);
    m_pUi->EdPosZ->setText(LengthText(z));
}

// Must be called while the label handles a paint event, since Qt lets a painter work on a widget
// only then. The stairs page calls it from its event filter. An object without a payload gets the
// bare background.
void CHmObjPropDialog::PaintPayloadPreview(QLabel* label)
{
    QPainter painter(label);
    CHmQtDC dc(&painter, true, false);
    GMDrawGradientBackground(dc, label->width() - 1, label->height() - 1, nullptr, false, true);
    if (m_TempPart.m_pPayload)
        m_TempPart.m_pPayload->DrawObjectPreview(&m_TempPart, &dc, label->width(), label->height());
}

void CHmObjPropDialog::BtnAdvancedClick()
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // The advanced dialog works on m_TempPart itself, so the old length has to be kept beforehand.
    // m_dHeight is the length in the plan; the vertical size is m_dZHeight.
    const double oldHeight = m_TempPart.m_dHeight;
    CHmObjAdvPropDlg advanced(m_bLibraryItem, &m_TempPart, m_bMulti, m_bBillboardDiffers, m_bProtoStdDiffers,
                              m_bModelMaterialDiffers, this);
    const bool accepted = advanced.exec() == QDialog::Accepted;
    // The earlier value is put back at the end, not simply cleared, so the method can run inside
    // another update.
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    if (accepted)
    {
        // The three flags travel both ways: they go in as "the objects differ" and come back
        // lowered where the user has chosen a value for all.
        m_bBillboardDiffers = advanced.BillboardUndefined();
        m_bProtoStdDiffers = advanced.ProtoStdUndefined();
        m_bModelMaterialDiffers = advanced.ModelMaterialUndefined();
        if (advanced.CopySizeToObject())
        {
            // The model stands with y up: x is the width, z the plan length
            // and y the height, width and length exchanged by a quarter turn.
            const double f = CHmUnits::dUnitCal[CHmUnits::eMeter] / CHmUnits::dUnitCal[m_nUnit];
            // Rounds the rotation to the nearest quarter turn and keeps 0 to 3. 100 degrees gives
            // 1, 450 gives 5 & 3 = 1, and -90 gives -1 & 3 = 3. Only the odd turns exchange width
            // and length.
            const int turn = static_cast<int>(std::lround(m_TempPart.m_fWrlProtoRotation / 90.0)) & 3;
            double width = m_TempPart.m_fWrlProtoWidth, length = m_TempPart.m_fWrlProtoHeight;
            if (turn == 1 || turn == 3)
                std::swap(width, length);
            // An extent that still holds the marker is skipped, so its field stays as it was. The
            // others are multiplied by f, which is 1 when the dialog itself works in metres, and
            // then rounded.
            auto show = [&](QLineEdit* edit, double extent) {
                if (std::fabs(extent - kHmDblDiffers) >= 1e-7)
                    edit->setText(LengthText(DblRound2x(extent * f)));
            };
            show(ui.EdWidth, width);
            show(ui.EdHeight, length);
            show(ui.EdZHeight, m_TempPart.m_fWrlProtoZHeight);
        }
        if (std::fabs(m_TempPart.m_dHeight - oldHeight) >= 1e-7)
        {
            ui.EdHeight->setText(LengthText(m_TempPart.m_dHeight));
            // Keeps the proportions when the length changed: 60 wide and 30 long, now 45 long,
            // gives 60 / 30 * 45 = 90 wide. An old length of 0 has no ratio and would divide by
            // zero.
            if (m_TempPart.KeepAspect() && oldHeight != 0.0)
            {
                m_TempPart.m_dWidth = m_TempPart.m_dWidth / oldHeight * m_TempPart.m_dHeight;
                ui.EdWidth->setText(LengthText(m_TempPart.m_dWidth));
            }
        }
    }
    m_bUpdating = wasUpdating;
    ShowPreview();
    ui.EdCaption->setFocus();
}

namespace
{
// The library windows own the Save to Library dialog and sit above this
// family; the window that links both installs how an object is saved.
std::function<bool(const CHmPart&, QWidget*)>& SaveToLibraryHandler()
{
    // A local static is created at first use, so a handler can be installed even during static
    // initialisation. All dialogs share this one.
    static std::function<bool(const CHmPart&, QWidget*)> handler;
    return handler;
}
} // namespace

// Replaces any earlier handler. An empty function removes it, and the button then shows the
// message instead.
void CHmObjPropDialog::SetSaveToLibraryHandler(std::function<bool(const CHmPart&, QWidget*)> handler)
{
    SaveToLibraryHandler() = std::move(handler);
}

void CHmObjPropDialog::BtnSaveToLibraryClick()
{
    // The handler gets m_TempPart, so the fields are collected into it first. This saves what the
    // dialog shows, even if it was not yet applied to the object.
    WriteToPart(&m_TempPart, false);
    if (SaveToLibraryHandler())
    {
        SaveToLibraryHandler()(m_TempPart, this);
        return;
    }
    g_pAppHelper->MsgBox(HM_GetLoc()->LocalizeMessage(156, "Save to Library") + ": not available yet.", "Vellomar",
                         HM_MB_ICONINFORMATION | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
}
