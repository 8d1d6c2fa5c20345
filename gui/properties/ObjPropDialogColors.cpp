// The colour fields of the object properties dialog, the picture of logos,
// and the group lock with its password.

#include "properties/ObjPropDialog.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

#include "app/AppCore.h"
#include "graphics/PicBuf.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/UserNumbers.h"
#include "properties/GroupLockPassword.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"
#include "widgets/ObjPropSync.h"

namespace
{
// Keeps the lower 24 bits of a colour value. The colour fields are loaded through this mask, while
// on or off is held by the check boxes.
constexpr unsigned kLowBits = 0x00FFFFFFu;
// A bit mask for m_nLocked, not a level. The other bits have to survive: unlocking turns 5 into 1,
// locking turns 1 into 5.
constexpr int kLockUngroup = 4;

// Keeps the lower 24 bits under the "no colour" mark, so ReadColors can still show the former
// colour beside an unticked box.
unsigned SwitchedOff(unsigned colour)
{
    return (colour & kLowBits) | HM_COLOR_NONE_MASK;
}

// Asks for a password in a field that hides what is typed; false when cancelled.
bool AskPassword(QWidget* parent, const QString& title, const QString& label, CHmString& answer)
{
    QInputDialog dialog(parent);
    dialog.setObjectName("HmPasswordPrompt");
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setTextValue(QString());
    // The answer is written on acceptance alone, so after a cancel the caller's string is as it
    // was. An accepted empty entry still returns true.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer = CHmString(dialog.textValue());
    return true;
}
} // namespace

// Loads the colour state of one object and thereby drops earlier "differs" markers. ImgFill has to
// be set before ImgFrontColor, which falls back on its colour.
void CHmObjPropDialog::ReadColors(CHmPart* part)
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // A partially ticked box means "differs" and makes WriteColors keep the target's value. One
    // object has nothing to differ from, so two states are enough.
    for (QCheckBox* check : {ui.ChkLine, ui.ChkFill, ui.ChkTextColor, ui.ChkFrontColor})
        check->setTristate(false);
    ui.ChkLine->setChecked(!HmIsNoColor(part->m_clLineColor));
    ui.ChkFill->setChecked(!HmIsNoColor(part->GetFillColor()));
    ui.ChkTextColor->setChecked(!HmIsNoColor(part->m_clTextColor));
    ui.ChkFrontColor->setChecked(part->m_bFrontColorEnable);
    ui.ImgColor->SetColor(part->m_clLineColor & kLowBits);
    ui.ImgFill->SetColor(part->GetFillColor() & kLowBits);
    ui.ImgTextColor->SetColor(part->m_clTextColor & kLowBits);
    ui.ImgFrontColor->SetColor(part->m_bFrontColorEnable ? part->GetFrontColor() & kLowBits
                                                         : ui.ImgFill->GetColor());
    m_AppearFill = part->m_AppearFill;
    // The "no colour" mark is removed here because ChkFill holds that state; WriteColors puts the
    // mark back when the box is unticked.
    m_AppearFill.m_Material1.m_nColor &= kLowBits;
    // While the front colour is off, its appearance mirrors the fill. ColorDialogFinalize keeps
    // that up when the fill changes.
    m_AppearFront = part->m_bFrontColorEnable ? part->m_AppearFront : m_AppearFill;
    m_nLineStyle = part->m_nLineStyle;
    m_dLineThick = part->m_fLineThick;
    m_nFillStyle = part->m_nFillStyle;
    ui.SegmLineEnds->setSelecedSegment(part->m_nLineEnds);
}

// Writes to the working copy or to a real object. The multi flag is not consulted: values that
// differ are recognised by their markers, namely a partially ticked box, -1, HM_DIFFERS or no
// selected segment.
void CHmObjPropDialog::WriteColors(CHmPart* target, bool, double (&oldSizes)[3])
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // A partially ticked box matches neither branch, so the target keeps its own colour.
    auto writeColour = [](QCheckBox* check, CHmColorPickerLabel* field, uint32_t& colour) {
        if (check->checkState() == Qt::Checked)
            colour = field->GetColor();
        else if (check->checkState() == Qt::Unchecked)
            colour = SwitchedOff(colour);
    };
    writeColour(ui.ChkLine, ui.ImgColor, target->m_clLineColor);
    writeColour(ui.ChkTextColor, ui.ImgTextColor, target->m_clTextColor);

    // Must be read before the copy below, since comparing the two textures is how a new picture is
    // noticed.
    const CHmString oldTexture = target->GetTexture();
    m_AppearFill.CopySkipUndef(target->m_AppearFill);
    if (target->GetTexture() != oldTexture)
    {
        CHmAppCore* core = HM_GetCore();
        if (core && core->AfterNewPictureSelectedForObject(target, -1, false))
        {
            // The picture may have changed the sizes. If an object of 100 by 50 was fitted to 100
            // by 80, later scaling has to start from 80, not 50.
            oldSizes[0] = target->m_dWidth;
            oldSizes[1] = target->m_dHeight;
            oldSizes[2] = target->m_dZHeight;
        }
        else if (target != &m_TempPart && target->m_pPicture)
        {
            // The old picture no longer belongs to the object's texture.
            target->m_pPicture->Release();
            // The reference has been given up, so the pointer must not stay behind.
            target->m_pPicture = nullptr;
        }
    }
    // Has to follow the appearance copy, which could otherwise overwrite the "no colour" mark.
    if (ui.ChkFill->checkState() == Qt::Unchecked)
        target->SetFillColor(SwitchedOff(target->GetFillColor()));

    // Ticked enables the front colour, unticked disables it without touching the stored
    // appearance. Partially ticked updates just the objects that already have it: with one such
    // object and one without, the second stays without.
    const Qt::CheckState front = ui.ChkFrontColor->checkState();
    if (front == Qt::Checked)
    {
        target->m_bFrontColorEnable = true;
        if (target->HasCap(HM_CAP_FRONT_COLOR))
            m_AppearFront.CopySkipUndef(target->m_AppearFront);
    }
    else if (front == Qt::Unchecked)
        target->m_bFrontColorEnable = false;
    else if (target->m_bFrontColorEnable && target->HasCap(HM_CAP_FRONT_COLOR))
        m_AppearFront.CopySkipUndef(target->m_AppearFront);

    if (m_nLineStyle != -1)
        target->m_nLineStyle = m_nLineStyle;
    if (target->HasCap(HM_CAP_LINE_WIDTH) && m_dLineThick != HM_DIFFERS)
        target->m_fLineThick = static_cast<float>(m_dLineThick);
    // A negative index means that no segment is selected, so the line ends stay as they are.
    if (ui.SegmLineEnds->selectedIndex() >= 0)
        target->m_nLineEnds = ui.SegmLineEnds->selectedIndex();
    if (m_nFillStyle != -1)
        target->m_nFillStyle = m_nFillStyle;
}

// Draws a field from the dialog's members, not from the object, so those must be up to date first.
// Markers cannot be drawn: a style of -1 is shown as style 0 and a differing thickness as 1.0.
void CHmObjPropDialog::PropFormDrawColorPicker(CHmColorPickerLabel* field)
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    if (field == ui.ImgFill)
        GMDrawAppearancePicker(field, m_AppearFill, static_cast<EHmFillStyle>(std::max(0, m_nFillStyle)),
                               ui.ImgColor->GetColor());
    else if (field == ui.ImgFrontColor)
        GMDrawAppearancePicker(field, m_AppearFront, static_cast<EHmFillStyle>(0), HM_COLOR_UNSET);
    else if (field == ui.ImgColor)
        GMDrawLineStylePicker(field, static_cast<EHmLineStyle>(std::max(0, m_nLineStyle)),
                              m_dLineThick == HM_DIFFERS ? 1.0 : m_dLineThick);
    else
        GMDrawColorPicker(field);
}

// Finds its field through sender(), so it has to run as a slot of one of the four fields; a direct
// call finds no sender and returns.
void CHmObjPropDialog::BtnColorClick()
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    auto* field = qobject_cast<CHmColorPickerLabel*>(sender());
    if (!field || (field != ui.ImgFill && field != ui.ImgFrontColor && field != ui.ImgColor &&
                   field != ui.ImgTextColor))
        return;
    CHmColorDialogParams params;
    params.m_nColor = field->GetColor();
    if (field == ui.ImgFill)
    {
        params.m_sTitle = CHmString(ui.ChkFill->text());
        // The marker -1 is passed on unchanged here, as are the line style and thickness markers
        // further down.
        params.m_nFillStyle = m_nFillStyle;
        params.m_bShowStyle = true;
        params.m_bFillStyleMode = true;
        params.m_bShowTransparency = true;
        params.m_Appearance = m_AppearFill;
        params.m_bShowAppearance = true;
        params.m_nSecondColor = ui.ImgColor->GetColor();
    }
    else if (field == ui.ImgFrontColor)
    {
        params.m_sTitle = CHmString(ui.ChkFrontColor->text());
        params.m_bShowTransparency = true;
        params.m_Appearance = m_AppearFront;
        params.m_bShowAppearance = true;
    }
    else if (field == ui.ImgColor)
    {
        params.m_sTitle = CHmString(ui.ChkLine->text());
        params.m_nLineStyle = m_nLineStyle;
        params.m_bShowStyle = true;
        params.m_bFillStyleMode = false;
        params.m_dThickness = m_dLineThick;
        params.m_bShowThickness = m_TempPart.HasCap(HM_CAP_LINE_WIDTH);
    }
    else
        params.m_sTitle = CHmString(ui.ChkTextColor->text());
    params.m_nFlags = m_TempPart.HasCap(HM_CAP_TILED_FILL) ? 4 : 8;
    // The result comes back through ColorDialogFinalize, which tells by m_pSender which field was
    // edited.
    params.m_pDelegate = this;
    params.m_pSender = field;
    if (CHmAppCore* core = HM_GetCore())
        core->ExecuteCommonColorDialog(&params);
}

void CHmObjPropDialog::ColorDialogFinalize(CHmColorDialogParams* params)
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    if (!params)
        return;
    // The pointer is compared with the known fields before it is used.
    auto* field = static_cast<CHmColorPickerLabel*>(params->m_pSender);
    if (field != ui.ImgFill && field != ui.ImgFrontColor && field != ui.ImgColor && field != ui.ImgTextColor)
        return;
    // Needed below to tell a new colour from a mere change of style or material, so it is read
    // before SetColor replaces it.
    const unsigned former = field->GetColor();
    field->SetColor(params->m_nColor);
    // Restored at the end instead of cleared, so that a call during an outer update does not end
    // that update early.
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    if (field == ui.ImgColor)
    {
        ui.ChkLine->setCheckState(Qt::Checked);
        m_dLineThick = params->m_dThickness;
        m_nLineStyle = params->m_nLineStyle;
        // The fill picker is drawn with the line colour as its second colour, so it has to follow.
        PropFormDrawColorPicker(ui.ImgFill);
    }
    else if (field == ui.ImgFill)
    {
        // Accepting the same colour leaves the box alone: a fill that is off, or differs between
        // objects, stays so when just the style changes. The line box, in contrast, is ticked
        // every time.
        if (params->m_nColor != former)
            ui.ChkFill->setCheckState(Qt::Checked);
        m_nFillStyle = params->m_nFillStyle;
        const CHmString oldTexture = m_AppearFill.m_Material1.m_sTexture;
        m_AppearFill = params->m_Appearance;
        // The appearance's first colour is the field's colour.
        m_AppearFill.m_Material1.m_nColor = params->m_nColor;
        // An unticked front colour follows the fill, in the field as well as in the appearance.
        if (ui.ChkFrontColor->checkState() == Qt::Unchecked)
        {
            ui.ImgFrontColor->SetColor(params->m_nColor);
            m_AppearFront = m_AppearFill;
            PropFormDrawColorPicker(ui.ImgFrontColor);
        }
        if (m_AppearFill.m_Material1.m_sTexture != oldTexture)
        {
            LoadLogoTexture();
            ShowPreview();
        }
        if (m_pPayloadPage)
            m_pPayloadPage->SyncAppearanceFromMain(&m_AppearFill, "Fill");
    }
    else if (field == ui.ImgTextColor)
        ui.ChkTextColor->setCheckState(Qt::Checked);
    else
    {
        m_AppearFront = params->m_Appearance;
        m_AppearFront.m_Material1.m_nColor = params->m_nColor;
        // An unticked box is ticked even for the same colour. A partially ticked one stays so
        // unless the colour changes, and then the appearance reaches just the objects with a front
        // colour.
        if (params->m_nColor != former || ui.ChkFrontColor->checkState() == Qt::Unchecked)
            ui.ChkFrontColor->setCheckState(Qt::Checked);
        if (m_pPayloadPage)
            m_pPayloadPage->SyncAppearanceFromMain(&m_AppearFront, "Front");
    }
    PropFormDrawColorPicker(field);
    m_bUpdating = wasUpdating;
    ShowPreview();
}

void CHmObjPropDialog::BtnSelectImageClick()
{
    CHmString path;
    // Cancelling or an empty path leaves the present picture in place.
    if (g_pAppHelper->OpenPictureDlgShowModal(path) != HM_DLG_OK || path.IsEmpty())
        return;
    m_AppearFill.m_Material1.m_sTexture = path;
    LoadLogoTexture();
    ShowPreview();
}

void CHmObjPropDialog::LoadLogoTexture()
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // The working copy needs the new texture before the core is asked to take up the picture for
    // it.
    m_AppearFill.CopySkipUndef(m_TempPart.m_AppearFill);
    CHmAppCore* core = HM_GetCore();
    // The width test comes last on purpose of order: the working copy takes up the picture even
    // when the width field is empty, and just the size fields are then left alone.
    if (!core || !core->AfterNewPictureSelectedForObject(&m_TempPart, -1, false) || ui.EdWidth->text().isEmpty())
        return;
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    // The width field stays as it is; height and Z height are refreshed where the object ties them
    // to its proportions.
    if (m_TempPart.KeepAspect())
        ui.EdHeight->setText(HM_DblFormat(m_TempPart.m_dHeight, eHmDblInches, false, -1));
    if (m_TempPart.KeepXZAspect(true))
        ui.EdZHeight->setText(HM_DblFormat(m_TempPart.m_dZHeight, eHmDblInches, false, -1));
    m_bUpdating = wasUpdating;
}

// ---- Group lock ----------------------------------------------------------

void CHmObjPropDialog::on_ChkLockGroup_clicked()
{
    QCheckBox* box = m_pUi->ChkLockGroup;
    CHmLocalize* loc = HM_GetLoc();
    const Qt::CheckState state = box->checkState();
    if (state == Qt::Checked)
    {
        CHmString typed;
        const bool given = AskPassword(this, box->text(),
                                       loc->LocalizeMessage(208, "Protect by password") + " (" +
                                           loc->LocalizeMessage(207, "optional") + ")",
                                       typed);
        // Cancelling the prompt or leaving it empty still locks the group, but without a password.
        // Otherwise the digest is kept, not the typed text.
        m_sUnlockPasswordDigest = given && !typed.IsEmpty() ? HM_GroupPasswordDigest(typed) : CHmString();
    }
    else if (state == Qt::Unchecked && !m_sUnlockPasswordDigest.IsEmpty() && m_sUnlockPassword.IsEmpty())
    {
        CHmString typed;
        AskPassword(this, box->text(), loc->LocalizeMessage(206, "Password"), typed);
        // With "?" the selected groups have different digests, so there is no single one to test.
        // Any entry that is not empty passes here, and UnlockPasswordFits tests it against each
        // group on writing.
        const bool fits = !typed.IsEmpty() &&
                          (m_sUnlockPasswordDigest == "?" || HM_GroupPasswordVerify(typed, m_sUnlockPasswordDigest));
        if (!fits)
        {
            // Setting the state from code does not emit clicked(), so this slot is not entered
            // again.
            box->setCheckState(static_cast<Qt::CheckState>(m_nLastLockState));
            g_pAppHelper->MsgBox(loc->LocalizeMessage(209, "Invalid password"), loc->LocalizeMessage(34, "Error"),
                                 HM_MB_OK | HM_MB_ICONERROR, this, HmMsgButton_None, HmMsgButton_None);
            return;
        }
        // Remembered for the check on writing; it also spares a second prompt when the box is
        // toggled again.
        m_sUnlockPassword = typed;
    }
    m_nLastLockState = box->checkState();
}

// A group that is not locked, or is locked without a password, needs no password to change.
bool CHmObjPropDialog::UnlockPasswordFits(const CHmPart& target) const
{
    if (!(target.m_nLocked & kLockUngroup) || target.m_sUnlockPassword.IsEmpty())
        return true;
    return HM_GroupPasswordVerify(m_sUnlockPassword, target.m_sUnlockPassword);
}

// A partially ticked box leaves the group's lock alone. For the rest, the lock bit and the digest
// are both compared before anything is written.
void CHmObjPropDialog::WriteGroupLock(CHmPart* target)
{
    QCheckBox* box = m_pUi->ChkLockGroup;
    if (target->m_nType != HM_PT_COMPLEX || box->checkState() == Qt::PartiallyChecked)
        return;
    const bool toTemp = target == &m_TempPart;
    const bool locked = (target->m_nLocked & kLockUngroup) != 0;
    // Nothing changes for a group whose lock would not be changed: the digest
    // check costs time on purpose, so it runs only where the answer matters.
    const bool unchanged = box->isChecked() == locked &&
                           (m_sUnlockPasswordDigest == "?" || m_sUnlockPasswordDigest == target->m_sUnlockPassword);
    // Example: a ticked box with "?" leaves an already locked group unchanged, so it keeps its own
    // password.
    if (unchanged)
    {
        // A digest of the old kind is replaced once its password was typed.
        if (!toTemp && locked && HM_IsLegacyGroupPasswordDigest(target->m_sUnlockPassword) &&
            HM_GroupPasswordVerify(m_sUnlockPassword, target->m_sUnlockPassword))
            target->m_sUnlockPassword = HM_GroupPasswordDigest(m_sUnlockPassword);
        return;
    }
    if (toTemp)
    {
        // Previews show the lock as ticked; the password is decided on OK.
        target->m_nLocked = box->isChecked() ? target->m_nLocked | kLockUngroup : target->m_nLocked & ~kLockUngroup;
        return;
    }
    // A group whose password does not fit keeps both lock and digest, also when the box is ticked
    // with a new password.
    if (!UnlockPasswordFits(*target))
        return;
    if (box->isChecked())
    {
        target->m_nLocked |= kLockUngroup;
        // The marker "?" must not be stored as a digest; a newly locked group then keeps the
        // string it had.
        if (m_sUnlockPasswordDigest != "?")
            target->m_sUnlockPassword = m_sUnlockPasswordDigest;
    }
    else
    {
        target->m_nLocked &= ~kLockUngroup;
        // Cleared together with the bit, so that a later lock does not bring the former password
        // back.
        target->m_sUnlockPassword = CHmString();
    }
}
