/*
 * Edits a banister stairs payload as a lower step length A, a step count and a last length B,
 * whereas the part stores only its height, the count and B's share of the height. Reading splits
 * the height into A and B, and writing turns them back into the share. An edit of A, B or the
 * count recalculates the height and passes it to the main properties dialog, while a height
 * arriving from there is absorbed by A. m_bSyncing keeps changes made by the program from being
 * sent back to the main dialog. The preview is painted by the main dialog through an event filter.
 */
#include "properties/ObjBanStairsPropForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "objects/PartPayloadStairs.h"
#include "objects/Parts.h"
#include "widgets/CalculatorDlg.h"
#include "properties/ObjPropDialog.h"

namespace
{
// The class check is what makes the static_cast valid. A null part, a part without payload and any
// other payload all give null, which callers treat as nothing to do.
CHmBanisterStairsPayload* Banister(const CHmPart* part)
{
    if (!part || !part->m_pPayload || part->m_pPayload->GetClassName() != CHmBanisterStairsPayload::ClassName())
        return nullptr;
    return static_cast<CHmBanisterStairsPayload*>(part->m_pPayload);
}

// Formats with the same unit argument that ReadLength parses with, so a text written here is read
// back in the same terms.
CHmString Length(double value)
{
    return HM_DblFormat(value, eHmDblInches, false, -1);
}

// Success is reported through ok; the fallback of -1 is not meant to be used as a length.
double ReadLength(const QLineEdit* edit, bool& ok)
{
    return HM_DblReadText(edit, -1.0, &ok, -1);
}
} // namespace

CHmObjBanStairsPropForm::CHmObjBanStairsPropForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("CHmObjBanStairsPropForm");
    setWindowTitle("Form");
    CHmLocalize* loc = HM_GetLoc();
    auto* grid = new QGridLayout(this);
    imgPreview = new QLabel(this);
    imgPreview->setObjectName("imgPreview");
    imgPreview->setMinimumSize(160, 120);
    imgPreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    grid->addWidget(imgPreview, 0, 0, 1, 3);
    auto addRow = [&](int row, QLabel* label, QWidget* control, QLabel* unit) {
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        if (unit)
            grid->addWidget(unit, row, 2);
    };
    auto makeUnit = [this](const char* name) {
        auto* label = new QLabel("cm", this);
        label->setObjectName(name);
        return label;
    };
    auto makeEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(80);
        return edit;
    };
    edA = makeEdit("edA");
    lbUnit2 = makeUnit("lbUnit2");
    addRow(1, new QLabel("A:", this), edA, lbUnit2);
    auto* lbSteps =
        new QLabel(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::ePartListExportDlg], 7, "Count") + ":", this);
    lbSteps->setObjectName("lbSteps");
    spinSteps = new QSpinBox(this);
    spinSteps->setObjectName("spinSteps");
    // Counts below 2 can be shown but give no A: the calculations return early for them and
    // WriteToPart keeps the stored count.
    spinSteps->setRange(-1, 100);
    addRow(2, lbSteps, spinSteps, nullptr);
    edB = makeEdit("edB");
    lbUnit3 = makeUnit("lbUnit3");
    addRow(3, new QLabel("B:", this), edB, lbUnit3);
    auto* lbHeight = new QLabel("Height:", this);
    lbHeight->setObjectName("lbHeight");
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 26, lbHeight);
    edZHeight = makeEdit("edZHeight");
    // The height is a result here, changed through setText and not by typing.
    edZHeight->setReadOnly(true);
    edZHeight->setEnabled(false);
    lbUnit1 = makeUnit("lbUnit1");
    addRow(4, lbHeight, edZHeight, lbUnit1);
    setTabOrder(edA, spinSteps);
    setTabOrder(spinSteps, edB);
    setTabOrder(edB, edZHeight);

    imgPreview->installEventFilter(this);
    // A and B share one slot, which reads both edits itself and ignores the text it is given.
    connect(edA, &QLineEdit::textEdited, this, &CHmObjBanStairsPropForm::on_edA_textEdited);
    connect(edB, &QLineEdit::textEdited, this, &CHmObjBanStairsPropForm::on_edA_textEdited);
    connect(spinSteps, &QSpinBox::valueChanged, this, &CHmObjBanStairsPropForm::on_spinSteps_valueChanged);
    connect(edZHeight, &QLineEdit::textEdited, this, &CHmObjBanStairsPropForm::on_edZHeight_textEdited);
    m_pCalculator = new CHmCalculatorDlg(this);
    m_pCalculator->CalcForEdit(edA);
    m_pCalculator->CalcForEdit(edB);
    CHmAppCore* core = HM_GetCore();
    // Without a core or an open project, entry 1 of the unit table is used.
    const QString unit = CHmUnits::wsUnitText[core && core->m_pProject ? core->m_pProject->m_nUnit : 1];
    for (QLabel* label : {lbUnit1, lbUnit2, lbUnit3})
        label->setText(unit);
}

void CHmObjBanStairsPropForm::RegisterSyncControls()
{
    if (QLineEdit* main = FindMainEdit("EdZHeight"))
        m_SyncControls.append(CHmSyncControls{edZHeight, main});
}

void CHmObjBanStairsPropForm::UpdatePreview()
{
    // Only schedules a repaint; the drawing happens in eventFilter when the paint event arrives.
    imgPreview->update();
}

void CHmObjBanStairsPropForm::ReadFromPart(CHmPart* part, bool multi)
{
    // The previous value is restored at the end instead of false, so a call made during an outer
    // synchronisation does not end it early.
    const bool was = m_bSyncing;
    m_bSyncing = true;
    if (CHmBanisterStairsPayload* payload = Banister(part))
    {
        const int n = payload->m_nSteps;
        const double b = payload->m_dRailRatio * part->m_dZHeight;
        // With fewer than two steps there is no lower step: A stays empty.
        const bool hasA = n > 1;
        // B takes its share and the other n - 1 steps divide the rest equally. Height 100, share
        // 0.1 and 4 steps give B = 10 and A = 90 / 3 = 30.
        const double a = hasA ? (part->m_dZHeight - b) / (n - 1) : 0.0;
        if (!multi)
        {
            // A changed count emits valueChanged at once, while A and B still hold their earlier
            // texts; m_bSyncing stops that intermediate result from reaching the main dialog.
            spinSteps->setValue(n);
            edA->setText(hasA ? QString(Length(a)) : QString());
            edB->setText(Length(b));
        }
        else
        {
            CHmObjPropDialog::SetMultPartValue(spinSteps, n);
            if (hasA)
                CHmObjPropDialog::SetMultPartValueLen(edA, a);
            else
                edA->clear();
            CHmObjPropDialog::SetMultPartValueLen(edB, b);
        }
    }
    m_bSyncing = was;
    // Runs after the texts are filled, because it compares them with the height and corrects A if
    // they disagree.
    SyncControlsFromMain();
}

void CHmObjBanStairsPropForm::WriteToPart(CHmPart* part, bool)
{
    CHmBanisterStairsPayload* payload = Banister(part);
    if (!payload)
        return;
    // Written before the total is formed, which uses the payload's count. If the box shows less
    // than 2, the stored count serves for both.
    if (spinSteps->value() > 1)
        payload->m_nSteps = spinSteps->value();
    bool okA = false, okB = false;
    const double a = ReadLength(edA, okA);
    const double b = ReadLength(edB, okB);
    // The inverse of the split in ReadFromPart: A = 30, B = 10 and 4 steps total 100, so the share
    // stored is 0.1. The height itself is not written here.
    const double total = (payload->m_nSteps - 1) * a + b;
    // A total of zero gives no share; the stored one stays.
    if (okA && okB && total != 0.0 && std::isfinite(b / total))
        payload->m_dRailRatio = b / total;
}

void CHmObjBanStairsPropForm::on_edA_textEdited(const QString&)
{
    bool okA = false, okB = false;
    const double a = ReadLength(edA, okA);
    const double b = ReadLength(edB, okB);
    const int n = spinSteps->value();
    // An unreadable length or a count below 2 leaves the last height standing, for instance while
    // a number is half typed.
    if (!okA || !okB || n <= 1)
        return;
    // setText does not emit textEdited, so the height's own slot stays silent and the main dialog
    // is informed below.
    edZHeight->setText(Length(b + (n - 1) * a));
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (!dialog || m_bSyncing)
        return;
    SyncControlsToMain();
    dialog->ShowPreview();
}

void CHmObjBanStairsPropForm::on_spinSteps_valueChanged(int)
{
    on_edA_textEdited(edA->text());
}

void CHmObjBanStairsPropForm::SyncControlsFromMain()
{
    // The base class goes first, so that the height read below is the one taken over from the main
    // dialog.
    CHmObjPropSync::SyncControlsFromMain();
    bool okA = false, okB = false, okH = false;
    const double a = ReadLength(edA, okA);
    const double b = ReadLength(edB, okB);
    const double h = ReadLength(edZHeight, okH);
    const int n = spinSteps->value();
    if (!okA || !okB || !okH || n <= 1)
        return;
    // A takes up the whole difference while B and the count stay: with 4 steps and B = 10, a
    // height raised from 100 to 130 moves A from 30 to 40. The tolerance leaves A's text alone
    // when the values already agree.
    if (std::fabs(h - ((n - 1) * a + b)) >= 1e-7)
        edA->setText(Length((h - b) / (n - 1)));
}

void CHmObjBanStairsPropForm::on_edZHeight_textEdited(const QString&)
{
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (!dialog || m_bSyncing)
        return;
    SyncControlsToMain();
    dialog->ShowPreview();
}

// Takes over only the paint events of the preview label, and only when the main dialog is the
// expected type. Returning true then keeps the label from painting itself over the picture;
// everything else goes the normal way.
bool CHmObjBanStairsPropForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (watched != imgPreview || event->type() != QEvent::Paint || !dialog)
        return QWidget::eventFilter(watched, event);
    dialog->PaintPayloadPreview(imgPreview);
    return true;
}
