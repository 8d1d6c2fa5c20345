// Which controls of the object properties dialog an object's type shows,
// the caption variables, the variant pickers and the type change.

#include "properties/ObjPropDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <memory>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/UserNumbers.h"
#include "libraries/UserLibrary.h"
#include "properties/PropDlgSupport.h"
#include "properties/ThumbSelectDlg.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"
#include "widgets/ObjPropSync.h"

namespace
{
CHmString ObjText(int item, const char* english)
{
    return HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], item, english);
}

// The plain shapes a type change offers, in menu order.
constexpr int kPlainShapes[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE,      HM_PT_ELLIPSE,     HM_PT_TRIANGLE, HM_PT_HEXAGON,
                                HM_PT_OCTAGON,   HM_PT_ENTRTRIANGLE, HM_PT_ARROW,       HM_PT_LINE,     HM_PT_MEASLINE,
                                HM_PT_COMPASS,   HM_PT_ANGLE,       HM_PT_TABLE,       HM_PT_QRCODE,   HM_PT_ENERGYLABEL};
} // namespace

// Any of the three widgets may be null, for a row without a label or a unit.
void CHmObjPropDialog::SetEditVisible(QWidget* label, QWidget* edit, QWidget* unit, bool visible)
{
    for (QWidget* w : {label, edit, unit})
        if (w)
            w->setVisible(visible);
}

// Sets up the page for the type in m_TempPart. It also runs after a type change, so a control must
// be switched both on and off here, or the former type's state would remain. ApplyTypeChange
// therefore stores the new type and variants before calling it.
void CHmObjPropDialog::EnableControlsFromType()
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    CHmPart& t = m_TempPart;
    const int stored = t.m_nType;
    const int libId = t.m_nLibObjID;
    // T is the shape a library object stands for, while stored stays the object's own type. Rules
    // about geometry use T; the title, the caption variables and the group lock use stored, so a
    // library object shaped like a group gets no lock box.
    const int T = stored == HM_PT_LIBRARYOBJECT ? t.GetShape(false) : stored;
    CHmAppCore* core = HM_GetCore();
    const bool sideEditor = core && core->IsSideEditorActive();
    const bool showPositions = HM_GetOptions()->bShowObjPositionsInGui;

    // 1. Rotation.
    bool rotation = t.HasCap(HM_CAP_ROTATABLE) && !(T == HM_PT_COMPLEX && sideEditor);
    SetEditVisible(ui.LbRotation, ui.EdRotation, ui.LbRotUnit, rotation && showPositions);
    // The field is hidden here but keeps its text, so a window that cannot be rotated gets a plain
    // 0 in place of an older angle.
    if (T == HM_PT_WINDOW && !rotation)
        ui.EdRotation->setText("0");

    // 2, 3. Width and length. A line has no width and an angle neither width
    // nor length; every other type shows both again, also after a type change
    // away from a line or an angle.
    SetEditVisible(ui.LbWidth, ui.EdWidth, ui.LbUnit1, true);
    SetEditVisible(ui.LbHeight, ui.EdHeight, ui.LbUnit2, true);
    // Reset each time, because a door renames this label to "Thickness:" further down.
    ui.LbHeight->setText(ObjText(6, "Length:"));
    if (T == HM_PT_WINDOW)
    {
        // A window is as deep as the wall, so its length is not typed but taken from the floor's
        // wall thickness, or 10 when there is no project or floor.
        ui.EdHeight->setEnabled(false);
        CHmFloor* floor = core && core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
        ui.EdHeight->setText(LengthText(floor ? floor->m_dWallThickness : 10.0));
        ui.EdWidth->setEnabled(true);
    }
    else
    {
        // With fixed proportions the length cannot be typed on its own; only the width field stays
        // open.
        ui.EdHeight->setEnabled(!t.KeepAspect());
        if (T == HM_PT_ANGLE)
        {
            // An angle loses its length here and its width in the branch it shares with lines.
            // Emptying the fields, not only hiding them, is what lets a later type change see that
            // they must be filled again.
            ui.EdHeight->clear();
            SetEditVisible(ui.LbHeight, ui.EdHeight, ui.LbUnit2, false);
        }
        if (T == HM_PT_DOOR)
        {
            ui.LbHeight->setText(HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eEditWallsDlg], 6, "Thickness:"));
            ui.EdWidth->setEnabled(true);
        }
        else if (T == HM_PT_LINE || T == HM_PT_ANGLE)
        {
            ui.EdWidth->setEnabled(false);
            ui.EdWidth->clear();
            SetEditVisible(ui.LbWidth, ui.EdWidth, ui.LbUnit1, false);
        }
        else
        {
            // The refill below is left out for several objects, because there an empty field is
            // the marker for differing widths or lengths, and filling it would give all of them
            // one size.
            ui.EdWidth->setEnabled(true);
            // Coming back from a line or an angle, whose read left these empty.
            if (ui.EdWidth->text().isEmpty() && !m_bMulti)
                ui.EdWidth->setText(LengthText(t.m_dWidth));
            if (ui.EdHeight->text().isEmpty() && !m_bMulti)
                ui.EdHeight->setText(LengthText(t.m_dHeight));
        }
    }

    // 4. Active width.
    const bool active = t.HasCap(HM_CAP_ACTIVE_WIDTH);
    // Hidden and disabled together, so code that asks isEnabled gets the same answer as the user
    // sees.
    SetEditVisible(ui.LbActiveWidth, ui.EdActiveWidth, ui.LbUnitA, active);
    ui.EdActiveWidth->setEnabled(active);

    // 5. Table.
    const bool table = t.HasCap(HM_CAP_TABLE);
    // The wording of the label depends on the library object, so both texts are set here;
    // otherwise "Compartments" would outlive a change to an ordinary table.
    ui.LbTable->setVisible(table);
    ui.BoxTableDims->setVisible(table);
    if (libId == 313 || libId == 314)
        ui.LbTable->setText(HM_GetLoc()->LocalizeMessage(229, "Compartments") + ":");
    else
        ui.LbTable->setText(HM_GetLoc()->LocalizeMessage(210, "Table") + ":");

    // 6. Caption variables.
    HmSetCaptionVarsMenu(ui.BtnCaptionVars, CHmPart::GetPossibleCaptionVars(stored, libId), this,
                         &CHmObjPropDialog::on_CaptionVarsAct);

    // 7. Line ends and fill.
    ui.LbLineEnds->setVisible(T == HM_PT_MEASLINE);
    ui.SegmLineEnds->setVisible(T == HM_PT_MEASLINE);
    const bool fill = t.HasCap(HM_CAP_FILL);
    ui.ChkFill->setVisible(fill);
    ui.ImgFill->setVisible(fill);

    // 8. Sub-type.
    const int subTypes = CHmPart::GetSubTypeCount(T, libId);
    // A single variant leaves nothing to choose, so the picker needs at least two.
    const bool showSub = subTypes >= 2 && libId != 106;
    ui.LbSubType->setVisible(showSub);
    ui.BtnSubType->setVisible(showSub);
    if (showSub)
        UpdateSubTypeText();

    // 9, 10. Front colour and group lock.
    const bool front = t.HasCap(HM_CAP_FRONT_COLOR);
    ui.ChkFrontColor->setVisible(front);
    ui.ImgFrontColor->setVisible(front);
    ui.ChkLockGroup->setVisible(stored == HM_PT_COMPLEX);

    // 11, 12. Snapping and the door state.
    const bool snapSwitch = t.HasCap(HM_CAP_SNAP_SWITCH);
    const bool alwaysOnWall = t.HasCap(HM_CAP_ALWAYS_ON_WALL);
    // The enabled state must be set before the ticks below, which ask for it.
    ui.ChkSnap->setEnabled(snapSwitch);
    // An object that belongs on a wall still shows the box, ticked. Unless it also has the switch
    // capability the box is disabled, so the user sees the rule but cannot change it.
    ui.ChkSnap->setVisible(snapSwitch || alwaysOnWall);
    const bool door = t.HasCap(HM_CAP_DOOR_STATE);
    ui.ChkOpened->setVisible(door);
    ui.ChkOpened->setEnabled(door);
    // Three cases: bound to the wall means ticked, free to choose keeps the present tick, and
    // unable to snap means cleared, so no tick from a former type stays behind in a hidden box.
    if (alwaysOnWall)
        ui.ChkSnap->setChecked(true);
    else if (!ui.ChkSnap->isEnabled())
        ui.ChkSnap->setChecked(false);
    if (!ui.ChkOpened->isEnabled())
        ui.ChkOpened->setChecked(false);

    // 13, 14. Frames and thickness.
    const bool doorFrame = t.HasCap(HM_CAP_OPENING_FRAME);
    const bool thickness = t.HasCap(HM_CAP_THICKNESS);
    ui.ChkDoorframe->setVisible(doorFrame);
    // With a frame, the frame check box stands in front of the thickness field and serves as its
    // label, which is why its text ends in a colon. The separate label would say it twice.
    ui.LbThickness->setVisible(thickness && !doorFrame);
    ui.EdThickness->setVisible(thickness);
    ui.LbUnitThick->setVisible(thickness);
    if (t.HasCap(HM_CAP_WINDOW_LIKE))
    {
        ui.ChkDoorframe->setText(ObjText(48, "Frame") + ":");
        // Only the colour field remains for window-like objects. Since the hidden box cannot be
        // ticked by hand, it is ticked here, as unticked would mean no colour. A mixed box is left
        // alone, or the differing colours of several objects would be lost.
        ui.ChkFrontColor->setVisible(false);
        if (ui.ChkFrontColor->checkState() != Qt::PartiallyChecked)
            ui.ChkFrontColor->setChecked(true);
    }
    else
        ui.ChkDoorframe->setText(ObjText(44, "Doorframe") + ":");
    // Changing a box from code does not emit clicked, so the handler is called directly to enable
    // or disable the fields that depend on the frame.
    on_ChkDoorframe_clicked();

    // 16. Handle type.
    const int handles = CHmPart::GetHandleTypeCount(T, libId);
    // As with sub-types, the picker appears only from two variants up.
    ui.LbDoorHandleType->setVisible(handles > 1);
    ui.BtnDoorHandleType->setVisible(handles > 1);
    if (handles > 1)
        ui.LbDoorHandleType->setText(ObjText(45, "Handle type") +
                                     (m_nHandleType == -1 ? CHmString(": ?/?")
                                                          : CHmString().sprintf(": %d/%d", m_nHandleType + 1, handles)));

    // 17, 18, 19. 3D, the advanced button and pictures.
    const bool in3d = t.HasCap(HM_CAP_MAY_SHOW_IN_3D) || stored == HM_PT_LINE || stored == HM_PT_MEASLINE;
    // The vertical size cannot be typed when it follows from the width.
    ui.EdZHeight->setEnabled(in3d && !t.KeepXZAspect(false));
    ui.GroupBox3D->setVisible(in3d);
    // Lines and measuring lines get the 3D group without this button unless they also have the
    // capability.
    ui.BtnAdvanced->setVisible(t.HasCap(HM_CAP_MAY_SHOW_IN_3D));
    ui.BtnSelectImage->setVisible(stored == HM_PT_LOGO || libId == 93 || libId == 171 || libId == 172 ||
                                  libId == 267 || libId == 276);

    // 20. Title.
    setWindowTitle(CHmPart::TypeLocalNameFromID(stored, libId) + " - " + ObjText(1, "Object Properties"));
}

// Variants count from 0 inside and from 1 on screen: sub-type 2 of 5 reads "3/5". With -1, where
// several objects differ, "?/?" is shown. A library object is resolved to its shape first, so the
// total matches the one EnableControlsFromType used.
void CHmObjPropDialog::UpdateSubTypeText()
{
    const int count = CHmPart::GetSubTypeCount(m_TempPart.m_nType == HM_PT_LIBRARYOBJECT ? m_TempPart.GetShape(false)
                                                                                        : m_TempPart.m_nType,
                                               m_TempPart.m_nLibObjID);
    m_pUi->LbSubType->setText(ObjText(37, "Appearance") +
                              (m_nSubType == -1 ? CHmString(": ?/?")
                                                : CHmString().sprintf(": %d/%d", m_nSubType + 1, count)));
}

void CHmObjPropDialog::on_ChkDoorframe_clicked()
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    if (!m_TempPart.HasCap(HM_CAP_OPENING_FRAME))
        return;
    // Qt reports a mixed box as checked, so when only some of the selected objects have a frame
    // the fields stay usable.
    const bool on = ui.ChkDoorframe->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.EdThickness, ui.LbUnitThick, ui.ChkFrontColor,
                                                      ui.ImgFrontColor})
        w->setEnabled(on);
}

// Runs for the entries of the caption variables menu; the text to insert is in the data of the
// action that sent the signal. Calls from elsewhere, and entries without text, do nothing.
void CHmObjPropDialog::on_CaptionVarsAct()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QString text = action->data().toString();
    if (text.isEmpty())
        return;
    QLineEdit* edit = m_pUi->EdCaption;
    QString caption = edit->text();
    // Read before setText, which moves the cursor to the end. Inserting 6 characters at position 5
    // then puts the cursor at 11, ready for typing on.
    const int at = edit->cursorPosition();
    caption.insert(at, text);
    edit->setText(caption);
    edit->setCursorPosition(at + static_cast<int>(text.size()));
}

void CHmObjPropDialog::BtnSubTypeClick()
{
    CHmThumbSelectDlg picker(this);
    picker.PrepareForSubTypes(&m_TempPart, m_TempPart.m_nSubType, CHmThumbSelectDlg::eSubTypes);
    // The picker counts from 1, and anything below 1 means no choice. Selection 3 becomes sub-type
    // 2.
    if (picker.exec() != QDialog::Accepted || picker.Selection() < 1)
        return;
    m_nSubType = picker.Selection() - 1;
    UpdateSubTypeText();
    // The payload page shows the same variant, so it is told by name. The stairs page sets its own
    // flag while taking the value, so the change is not sent back here.
    if (m_pPayloadPage)
        m_pPayloadPage->SyncIntValFromMain(m_nSubType, "PartSubType");
    ShowPreview();
}

void CHmObjPropDialog::BtnDoorHandleTypeClick()
{
    CHmThumbSelectDlg picker(this);
    picker.PrepareForSubTypes(&m_TempPart, m_TempPart.m_nHandleType, CHmThumbSelectDlg::eHandleTypes);
    if (picker.exec() != QDialog::Accepted || picker.Selection() < 1)
        return;
    m_nHandleType = picker.Selection() - 1;
    // The total depends on the shape, so a library object is resolved just as in
    // EnableControlsFromType.
    const int T = m_TempPart.m_nType == HM_PT_LIBRARYOBJECT ? m_TempPart.GetShape(false) : m_TempPart.m_nType;
    m_pUi->LbDoorHandleType->setText(
        ObjText(45, "Handle type") +
        CHmString().sprintf(": %d/%d", m_nHandleType + 1, CHmPart::GetHandleTypeCount(T, m_TempPart.m_nLibObjID)));
    ShowPreview();
}

namespace
{
// The main window knows the library's pages and draws their thumbnails; it
// sits above this family and installs how the menu is filled.
std::function<void(QMenu*)>& ChangeTypeMenuFiller()
{
    // Shared by all dialogs and empty until installed; the menu then offers the plain shapes
    // alone.
    static std::function<void(QMenu*)> filler;
    return filler;
}
} // namespace

void CHmObjPropDialog::SetChangeTypeMenuFiller(std::function<void(QMenu*)> filler)
{
    ChangeTypeMenuFiller() = std::move(filler);
}

// Each entry carries one number: zero or above is an index into the user library, below zero a
// plain shape stored as -(type + 10). An installed filler has to use the same coding, because
// ApplyTypeChange decodes it.
void CHmObjPropDialog::on_BtnChangeType_clicked()
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName("MenuChangeType");
    if (ChangeTypeMenuFiller())
        ChangeTypeMenuFiller()(menu.get());
    else
        for (int type : kPlainShapes)
            menu->addAction(CHmPart::TypeLocalNameFromID(type, 0))->setData(-(type + 10));
    QAction* chosen = menu->exec(QCursor::pos());
    // Closing the menu gives no action, and an entry without data, such as a heading, is no choice
    // either. The number is read while the menu still exists, since the menu owns the actions
    // added here.
    if (!chosen || !chosen->data().isValid())
        return;
    ApplyTypeChange(chosen->data().toInt());
}

// Changes the type of the working copy m_TempPart; the object in the plan is not touched here.
void CHmObjPropDialog::ApplyTypeChange(int entry)
{
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    CHmPart& t = m_TempPart;
    if (entry < 0)
    {
        // Undoes the menu's coding: -13 gives 13 - 10 = type 3. The offset keeps even type 0
        // negative, as -10, so it cannot be taken for library entry 0.
        t.m_nType = static_cast<int16_t>(-entry - 10);
        t.m_nLibObjID = 0;
        // A plain shape has no parts of its own; those of a former group or library object would
        // otherwise stay inside it.
        t.m_SubParts.clear();
    }
    else if (CHmAppCore* core = HM_GetCore())
    {
        CHmPart* item = core->m_UserLibrary.SafeGetPart(entry);
        // An index that yields no part ends the change before anything is altered. The updating
        // flag must still be put back on this way out.
        if (!item)
        {
            m_bUpdating = wasUpdating;
            return;
        }
        t.m_nType = item->m_nType;
        t.m_nLibObjID = item->m_nLibObjID;
        // The variants go into the dialog's members, because the labels and pickers read them from
        // there, while the type goes into m_TempPart.
        m_nSubType = item->m_nSubType;
        m_nHandleType = item->m_nHandleType;
        t.CopySubPartsWithProperties(*item);
        if (item->m_nType == HM_PT_COMPLEX)
            m_pUi->EdHeight->setText(LengthText(t.m_dHeight));
    }
    // Only reached when the change went through. The cached drawing belongs to the old type and is
    // dropped before the preview, and the controls are set up while m_bUpdating still marks
    // changes as made by code.
    m_bTypeChanged = true;
    t.InvalidateCache();
    EnableControlsFromType();
    m_bUpdating = wasUpdating;
    ShowPreview();
}
