/*
 * Builds the page for stairs in the object properties dialog and keeps it in step with the main
 * page. The step count lives here and goes straight into the part's stairs payload. Appearance and
 * height belong to the main page and are only mirrored, the first as a number named "PartSubType",
 * the second through a registered pair of line edits. m_bSyncing marks values set by code, so that
 * the handlers do not send them back. The main dialog also draws the preview, called from this
 * page's event filter.
 */
#include "properties/ObjStairsPropForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpacerItem>
#include <QSpinBox>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "objects/PartPayloadStairs.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "widgets/CalculatorDlg.h"
#include "properties/ObjPropDialog.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Has to hold before a payload is cast to CHmStairsPayload, as the static_cast itself checks
// nothing. A null part or a part without a payload is simply not stairs.
bool IsStairs(const CHmPart* part)
{
    return part && part->m_pPayload && part->m_pPayload->GetClassName() == CHmStairsPayload::ClassName();
}

// Gives null when the page has no main dialog or sits in another kind of window; the handlers then
// do nothing.
CHmObjPropDialog* MainDialog(QWidget* dialog)
{
    return dynamic_cast<CHmObjPropDialog*>(dialog);
}
} // namespace

CHmObjStairsPropForm::CHmObjStairsPropForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("CHmObjStairsPropForm");
    resize(400, 300);
    CHmLocalize* loc = HM_GetLoc();
    auto* grid = new QGridLayout(this);
    imgPreview = new QLabel(this);
    imgPreview->setObjectName("imgPreview");
    imgPreview->setMinimumSize(160, 120);
    imgPreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    grid->addWidget(imgPreview, 0, 0, 1, 4);
    auto* lbSteps = new QLabel(loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::ePartListExportDlg], 7, "Count") + ":", this);
    lbSteps->setObjectName("lbSteps");
    spinSteps = new QSpinBox(this);
    spinSteps->setObjectName("spinSteps");
    // The minimum is -1, not 1, so that SetMultPartValue can show its marker for differing step
    // counts. WriteToPart filters out what is no real count.
    spinSteps->setRange(-1, 100);
    grid->addWidget(lbSteps, 1, 0);
    grid->addWidget(spinSteps, 1, 1);
    auto* lbHeight = new QLabel("Height:", this);
    lbHeight->setObjectName("lbHeight");
    loc->LocalizeDlgItem(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 26, lbHeight);
    edZHeight = new QLineEdit(this);
    edZHeight->setObjectName("edZHeight");
    edZHeight->setMaximumWidth(80);
    lbUnit1 = new QLabel("cm", this);
    lbUnit1->setObjectName("lbUnit1");
    grid->addWidget(lbHeight, 2, 0);
    grid->addWidget(edZHeight, 2, 1);
    grid->addWidget(lbUnit1, 2, 2);
    grid->addItem(new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    auto* lbAppearance =
        new QLabel(loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 37, "Appearance") + ":", this);
    lbAppearance->setObjectName("lbAppearance");
    segmFill = new CHmSegmentedControl(this);
    segmFill->setObjectName("segmFill");
    grid->addWidget(lbAppearance, 3, 0);
    grid->addWidget(segmFill, 3, 1, 1, 3);

    // Lets eventFilter take over the label's paint events without a label class of its own.
    imgPreview->installEventFilter(this);
    // Filled before the signals are connected, so building the segments cannot run the handler.
    InitFillSegments();
    connect(segmFill, &CHmSegmentedControl::selectedSegmentChanged, this, &CHmObjStairsPropForm::on_segmFillChanged);
    connect(spinSteps, &QSpinBox::valueChanged, this, &CHmObjStairsPropForm::on_spinSteps_valueChanged);
    connect(edZHeight, &QLineEdit::textEdited, this, &CHmObjStairsPropForm::on_edZHeight_textEdited);
    m_pCalculator = new CHmCalculatorDlg(this);
    m_pCalculator->CalcForEdit(edZHeight);
    CHmAppCore* core = HM_GetCore();
    // Without a project the unit with index 1 is shown, the same fallback InitFillSegments uses.
    lbUnit1->setText(CHmUnits::wsUnitText[core && core->m_pProject ? core->m_pProject->m_nUnit : 1]);
}

// Draws the icons from real stairs: a sample part with four steps is painted once for each
// sub-type 0 to 3. The segment index therefore equals the sub-type, which the other methods rely
// on when they pass it on unchanged.
void CHmObjStairsPropForm::InitFillSegments()
{
    segmFill->setSegmentCount(4);
    const int b = static_cast<int>(32 + 0.5);
    CHmPart sample;
    sample.m_nType = HM_PT_LIBRARYOBJECT;
    sample.m_nLibObjID = 65;
    auto* payload = new CHmStairsPayload;
    payload->m_nSteps = 4;
    sample.m_pPayload = payload; // owned by the sample from here on
    CHmAppCore* core = HM_GetCore();
    const int unit = core && core->m_pProject ? core->m_pProject->m_nUnit : 1;
    for (int i = 0; i < 4; ++i)
    {
        sample.m_nSubType = static_cast<int16_t>(i);
        QImage picture(b, b, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before the stairs are drawn over it.
        picture.fill(Qt::transparent);
        {
            // The inner block ends the painter before the picture is turned into an icon; the
            // device context goes first, as it draws through the painter.
            QPainter painter(&picture);
            CHmQtDC dc(&painter, true, false);
            dc.SetBkMode(1);
            dc.SelectPen(0, 0, 0x202020);
            dc.SelectBrush(0, 0x606060);
            // The corners run from bottom right to bottom left, top left and top right; b - 1 is
            // the last pixel inside the picture.
            HmPOINT quad[4] = {{b - 1, b - 1}, {0, b - 1}, {0, 0}, {b - 1, 0}};
            payload->DrawPartSide(&sample, &dc, HmObjSideFront, unit, quad, true, false, 0);
            dc.SelectOldBrush();
            dc.SelectOldPen();
        }
        segmFill->setSegmentIcon(i, QIcon(QPixmap::fromImage(picture)), b, b);
    }
}

// Pairs this height field with the main page's. If the main page has no such field, no pair is
// made and the height is not mirrored.
void CHmObjStairsPropForm::RegisterSyncControls()
{
    if (QLineEdit* main = FindMainEdit("EdZHeight"))
        m_SyncControls.append(CHmSyncControls{edZHeight, main});
}

// Other names are ignored. The old flag is put back afterwards, so a call during a running sync
// does not end it early. A value of -1 clears the selection.
void CHmObjStairsPropForm::SyncIntValFromMain(int value, const CHmString& name)
{
    if (name != "PartSubType")
        return;
    const bool was = m_bSyncing;
    m_bSyncing = true;
    segmFill->setSelecedSegment(value);
    m_bSyncing = was;
}

// Only asks for a repaint; the drawing follows later through eventFilter.
void CHmObjStairsPropForm::UpdatePreview()
{
    imgPreview->update();
}

// A single object sets the controls, further objects of a selection are merged into them. The
// first object must therefore be read with multi false. The height is not taken from the part but
// from the main page's field, at the end.
void CHmObjStairsPropForm::ReadFromPart(CHmPart* part, bool multi)
{
    const bool was = m_bSyncing;
    m_bSyncing = true;
    if (IsStairs(part))
    {
        const int steps = static_cast<CHmStairsPayload*>(part->m_pPayload)->m_nSteps;
        if (!multi)
        {
            spinSteps->setValue(steps);
            segmFill->setSelecedSegment(part->m_nSubType);
        }
        else
        {
            CHmObjPropDialog::SetMultPartValue(spinSteps, steps);
            CHmObjPropDialog::SetMultPartValue(segmFill, part->m_nSubType);
        }
    }
    m_bSyncing = was;
    SyncControlsFromMain();
}

void CHmObjStairsPropForm::WriteToPart(CHmPart* part, bool)
{
    // The markers -1 and 0 are not written, so each staircase keeps its own step count when they
    // differ. Sub-type and height are left to the main dialog.
    if (IsStairs(part) && spinSteps->value() > 0)
        static_cast<CHmStairsPayload*>(part->m_pPayload)->m_nSteps = spinSteps->value();
}

void CHmObjStairsPropForm::on_segmFillChanged()
{
    CHmObjPropDialog* dialog = MainDialog(m_pMainDialog);
    if (!dialog || m_bSyncing)
        return;
    // The main dialog must know the new variant before it draws the preview.
    dialog->SyncIntValFromOtherPage(segmFill->selectedIndex(), "PartSubType");
    dialog->ShowPreview();
}

// The count is not mirrored on the main page, so only the preview is renewed; WriteToPart delivers
// the value.
void CHmObjStairsPropForm::on_spinSteps_valueChanged(int)
{
    CHmObjPropDialog* dialog = MainDialog(m_pMainDialog);
    if (!dialog || m_bSyncing)
        return;
    dialog->ShowPreview();
}

// textEdited comes from typing and not from setText, so a height copied in from the main page does
// not start a copy back.
void CHmObjStairsPropForm::on_edZHeight_textEdited(const QString&)
{
    CHmObjPropDialog* dialog = MainDialog(m_pMainDialog);
    if (!dialog || m_bSyncing)
        return;
    SyncControlsToMain();
    dialog->ShowPreview();
}

bool CHmObjStairsPropForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (watched != imgPreview || event->type() != QEvent::Paint || !dialog)
        return QWidget::eventFilter(watched, event);
    // The painting happens inside the label's own paint event, as PaintPayloadPreview needs.
    // Returning true keeps the label from painting over it; without a main dialog the label paints
    // itself as usual.
    dialog->PaintPayloadPreview(imgPreview);
    return true;
}
