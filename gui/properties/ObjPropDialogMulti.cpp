// Several objects in one object properties dialog: values that differ
// between the selected objects become markers, and markers are never
// written, so each object keeps what the user did not set for all.

#include "properties/ObjPropDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "foundation/ALocalize.h"
#include "foundation/UserNumbers.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"
#include "widgets/ObjPropSync.h"
#include "properties/ObjDescForm.h"

// All SetMultPartValue overloads work alike: the control already holds the first object's value,
// the argument is the next object's, and a mismatch leaves a marker. A marker also differs from
// the ordinary values that follow, so it stays once set. For a combo box the marker is index -1:
// with 2 shown and a next value of 3 the selection goes, and a later 2 does not bring it back.
void CHmObjPropDialog::SetMultPartValue(QComboBox* combo, int value)
{
    if (combo && combo->currentIndex() != value)
        combo->setCurrentIndex(-1);
}

void CHmObjPropDialog::SetMultPartValue(CHmSegmentedControl* segments, int value)
{
    if (segments && segments->selectedIndex() != value)
        segments->setSelecedSegment(-1);
}

// QSpinBox clamps setValue to its range, so the marker -1 shows only in a spin box whose minimum
// is -1 or lower, and -1 cannot serve there as a real value.
void CHmObjPropDialog::SetMultPartValue(QSpinBox* spin, int value)
{
    if (spin && spin->value() != value)
        spin->setValue(-1);
}

void CHmObjPropDialog::SetMultPartValue(int& current, int value)
{
    if (current != value)
        current = -1;
}

// Values closer than 1e-7 count as equal, which absorbs rounding from unit conversion. The test is
// written as a negated "less than" so that a NaN on either side also counts as different.
void CHmObjPropDialog::SetMultPartValue(double& current, double value)
{
    if (!(std::fabs(current - value) < 1e-7))
        current = HM_DIFFERS;
}

// The third check state is the marker. A box already in it has seen a difference and is left
// alone, whatever the next object holds.
void CHmObjPropDialog::SetMultPartValue(QCheckBox* check, bool value)
{
    if (!check || check->checkState() == Qt::PartiallyChecked)
        return;
    if (check->isChecked() != value)
    {
        // With three states on, clicking cycles through the mixed state too, so the user can
        // return to leaving the objects as they are.
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
    }
}

// Merges an optional colour, shown as a check box for "has a colour" and a field for which one.
// Two objects without a colour agree whatever the field holds. A box that is checked with red in
// the field becomes mixed for an object without a colour as well as for one in blue.
void CHmObjPropDialog::SetMultPartValue(QCheckBox* check, CHmColorPickerLabel* field, unsigned colour)
{
    if (!check || check->checkState() == Qt::PartiallyChecked)
        return;
    bool differs;
    if (HmIsNoColor(colour))
        differs = check->checkState() != Qt::Unchecked;
    else
        differs = check->checkState() == Qt::Unchecked || (field && field->GetColor() != colour);
    if (differs)
    {
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
    }
}

// An empty field is the marker for values. The comparison is on text, so two numbers that round to
// the same displayed digits count as equal, and the argument must be formatted just as the field's
// own text was.
void CHmObjPropDialog::SetMultPartValue(QLineEdit* edit, const CHmString& text)
{
    if (edit && CHmString(edit->text()) != text)
        edit->clear();
}

void CHmObjPropDialog::SetMultPartValue(QLineEdit* edit, double value)
{
    SetMultPartValue(edit, CHmString(value));
}

void CHmObjPropDialog::SetMultPartValueLen(QLineEdit* edit, double value)
{
    SetMultPartValue(edit, HM_DblFormat(value, eHmDblInches, false, -1));
}

// Captions use "?" as their marker, because an empty caption is a value an object can really have.
void CHmObjPropDialog::SetMultPartCaption(QLineEdit* edit, const CHmString& text)
{
    if (edit && CHmString(edit->text()) != text)
        edit->setText("?");
}

void CHmObjPropDialog::SetMultPartCaption(QPlainTextEdit* edit, const CHmString& text)
{
    if (edit && CHmString(edit->toPlainText()) != text)
        edit->setPlainText("?");
}

// Loads the reference object as if it were alone, then folds every other selected object into the
// fields, the members and m_TempPart. ReadFromPart has to come first, since each merge compares
// with what is already there. The reference must belong to the selection, or its values would be
// mixed in without being selected.
void CHmObjPropDialog::MultiReadFromPart(CHmFloor* floor, CHmPart* reference)
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    ReadFromPart(reference, false);
    m_bUpdating = true;
    CHmAppCore* core = HM_GetCore();
    CHmPart& t = m_TempPart;
    // For float members of m_TempPart. The subtraction is done in double and the marker is
    // narrowed to float when stored.
    auto mergeFloat = [](float& current, float value) {
        if (!(std::fabs(static_cast<double>(current) - value) < 1e-7))
            current = static_cast<float>(HM_DIFFERS);
    };
    auto mergeText = [](CHmString& current, const CHmString& value) {
        if (current != value)
            current = "?";
    };
    for (CHmPart& part : floor->m_Parts)
    {
        // Unused slots of the parts list are passed over, and the reference is skipped because its
        // values are the starting point.
        if (!part.m_bUsed || !part.m_bSelected || &part == reference)
            continue;
        SetMultPartCaption(ui.EdCaption, part.m_sCaption);
        SetMultPartValueLen(ui.EdWidth, part.m_dWidth);
        SetMultPartValueLen(ui.EdHeight, part.m_dHeight);
        SetMultPartValueLen(ui.EdZHeight, part.m_dZHeight);
        // The position fields show local coordinates, so the image coordinates are translated in
        // copies before comparing; the part itself keeps its position.
        double x = part.m_dPosX, y = part.m_dPosY;
        if (core)
            core->TranslateCoordImageToLocal(x, y);
        SetMultPartValue(ui.EdPosX, HM_DblFormat(x, eHmDblPlain));
        SetMultPartValue(ui.EdPosY, HM_DblFormat(y, eHmDblPlain));
        // Angles that NormalizeAngle maps to one value count as equal, even if the stored numbers
        // differ.
        SetMultPartValue(ui.EdRotation, NormalizeAngle(part.m_dRotation));
        SetMultPartValueLen(ui.EdPosZ, part.m_dPosZ);
        // Here and below, an object without the capability has no say: its unused value would
        // otherwise turn a field that the other objects agree on into a marker.
        if (part.HasCap(HM_CAP_THICKNESS))
            SetMultPartValueLen(ui.EdThickness, part.m_dThickness);
        if (part.HasCap(HM_CAP_OUTLINE))
        {
            SetMultPartValue(ui.ChkLine, ui.ImgColor, part.m_clLineColor);
            SetMultPartValue(m_nLineStyle, part.m_nLineStyle);
            SetMultPartValue(ui.SegmLineEnds, part.m_nLineEnds);
        }
        if (part.HasCap(HM_CAP_FILL))
        {
            SetMultPartValue(ui.ChkFill, ui.ImgFill, part.GetFillColor());
            SetMultPartValue(ui.ChkFrontColor, ui.ImgFrontColor, part.GetFrontColor());
            m_AppearFill.CheckDiffToUndef(part.m_AppearFill);
            m_AppearFront.CheckDiffToUndef(part.m_AppearFront);
            SetMultPartValue(m_nFillStyle, part.m_nFillStyle);
        }
        SetMultPartValue(ui.ChkTextColor, ui.ImgTextColor, part.m_clTextColor);
        if (part.HasCap(HM_CAP_LINE_WIDTH))
            SetMultPartValue(m_dLineThick, part.m_fLineThick);
        SetMultPartValue(ui.ChkSnap, part.m_bSnapToWall);
        SetMultPartValue(ui.ChkOpened, part.m_bOpened);
        SetMultPartValue(ui.ChkDoorframe, part.m_bDoorframe);
        // Only the bit with value 4 matters for this box. Objects with 5 and 4 agree, while 5 and
        // 1 make it mixed.
        SetMultPartValue(ui.ChkLockGroup, (part.m_nLocked & 4) != 0);

        // From here on most values have no control on this page. They are merged in m_TempPart,
        // which the advanced dialog later receives.
        SetMultPartValue(t.m_dRotation3D, part.m_dRotation3D);
        if (t.m_nLib3DImgIdx != part.m_nLib3DImgIdx)
            t.m_nLib3DImgIdx = static_cast<int>(HM_DIFFERS);
        if (t.m_nEmissiveColor != part.m_nEmissiveColor)
            t.m_nEmissiveColor = static_cast<int>(HM_DIFFERS);
        if (t.m_clMatSpecular != part.m_clMatSpecular)
            t.m_clMatSpecular = HM_COLOR_UNSET;
        if (t.m_nMatShininess != part.m_nMatShininess)
            t.m_nMatShininess = static_cast<int>(HM_DIFFERS);
        // A bool has no spare value for a marker, so separate flags record the difference. They
        // are only raised in this loop, and m_TempPart keeps the value it had.
        m_bBillboardDiffers |= t.m_bWrl3dAsBillboard != part.m_bWrl3dAsBillboard;
        m_bProtoStdDiffers |= t.m_bWrlProtoStd != part.m_bWrlProtoStd;
        m_bModelMaterialDiffers |= t.m_bWrlUseModelMaterial != part.m_bWrlUseModelMaterial;
        mergeFloat(t.m_fWrlProtoWidth, part.m_fWrlProtoWidth);
        mergeFloat(t.m_fWrlProtoHeight, part.m_fWrlProtoHeight);
        mergeFloat(t.m_fWrlProtoZHeight, part.m_fWrlProtoZHeight);
        mergeFloat(t.m_fWrlProtoOffX, part.m_fWrlProtoOffX);
        mergeFloat(t.m_fWrlProtoOffY, part.m_fWrlProtoOffY);
        mergeFloat(t.m_fWrlProtoOffZ, part.m_fWrlProtoOffZ);
        mergeFloat(t.m_fWrlProtoRotation, part.m_fWrlProtoRotation);
        mergeText(t.m_sWrlPrototype, part.m_sWrlPrototype);
        mergeText(t.m_sSoundClip, part.m_sSoundClip);
        mergeText(t.m_sLib3DImgPng, part.m_sLib3DImgPng);
        mergeText(t.m_sWrlProto, part.m_sWrlProto);
        // The list is compared as a whole; one differing entry replaces it with the single entry
        // "?".
        if (t.m_WrlTextureFiles != part.m_WrlTextureFiles)
            t.m_WrlTextureFiles = {CHmString("?")};
        mergeText(m_sUnlockPasswordDigest, part.m_sUnlockPassword);
        if (part.HasCap(HM_CAP_TABLE))
        {
            int rows = 1, cols = 1;
            part.GetTableRowsCols(rows, cols);
            SetMultPartValue(ui.SpinTableCols, cols);
            SetMultPartValue(ui.SpinTableRows, rows);
        }
        SetMultPartValue(m_nSubType, part.m_nSubType);
        SetMultPartValue(m_nHandleType, part.m_nHandleType);
        // The payload page exists for some objects only. The true argument asks the pages to
        // merge, as in CHmObjStairsPropForm::ReadFromPart.
        if (m_pPayloadPage)
            m_pPayloadPage->ReadFromPart(&part, true);
        m_pDescPage->ReadFromPart(&part, true);
    }
    CHmLocalize* loc = HM_GetLoc();
    // The variant labels are built from members, not from a control, so a marker has to be put
    // into their text by hand once all objects are merged.
    if (m_nSubType == -1)
        ui.LbSubType->setText(loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 37, "Appearance") + ": ?/?");
    if (m_nHandleType == -1)
        ui.LbDoorHandleType->setText(loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 45, "Handle type") +
                                     ": ?/?");
    m_bUpdating = false;
}

// Writes the dialog into every selected object, the reference included. The true argument tells
// WriteToPart that several objects are being edited.
void CHmObjPropDialog::MultiWriteToPart(CHmFloor* floor)
{
    for (CHmPart& part : floor->m_Parts)
    {
        if (!part.m_bUsed || !part.m_bSelected)
            continue;
        WriteToPart(&part, true);
        // Snapping starts from the position just written, so it must follow WriteToPart. The cache
        // is dropped last because both steps can change what it was built from.
        part.SnapToWall(&floor->m_Walls, part.m_dPosX, part.m_dPosY, false, false, false);
        part.InvalidateCache();
    }
}
