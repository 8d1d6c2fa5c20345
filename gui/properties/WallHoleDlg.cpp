/*
 * Builds a fixed-size dialog that edits a copy of one floor opening. SetHole() stores the copy in
 * m_Hole and Fill() writes it into the edits; showEvent() fills them again, so reopening after
 * Cancel shows m_Hole and not the abandoned text. The edits are read back only on OK, after which
 * the wall editor gets a pointer to m_Hole. SetUnitText() merely stores the text, so call it
 * before SetHole() or before showing the dialog.
 */
#include "properties/WallHoleDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QShowEvent>

#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "widgets/CalculatorDlg.h"
#include "properties/PropDlgSupport.h"
#include "properties/WallDlgSupport.h"

CHmWallHoleDlg::CHmWallHoleDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmWallHoleDlg");
    HmSetFixedDialogFlags(this);
    HmSetPropertiesWindowIcon(this);
    auto* grid = new QGridLayout(this);
    auto* lbPos = HmNewWallDlgLabel(this, "LbPos", "Position");
    auto* lbPosX = HmNewWallDlgLabel(this, "LbPosX", "x:");
    auto* lbPosY = HmNewWallDlgLabel(this, "LbPosY", "y:");
    lbPosX->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbPosY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdPosX = HmNewWallDlgEdit(this, "EdPosX", 65);
    EdPosY = HmNewWallDlgEdit(this, "EdPosY", 65);
    auto* lbWidth = HmNewWallDlgLabel(this, "LbWidth", "Width:");
    EdWidth = HmNewWallDlgEdit(this, "EdWidth", 65);
    auto* lbHeight = HmNewWallDlgLabel(this, "LbHeight", "Length:");
    EdHeight = HmNewWallDlgEdit(this, "EdHeight", 65);
    auto* lbRotation = HmNewWallDlgLabel(this, "LbRotation", "Rotation:");
    EdRotation = HmNewWallDlgEdit(this, "EdRotation", 65);
    const char* units[3] = {"LbUnit1", "LbUnit2", "LbUnit3"};
    for (int i = 0; i < 3; ++i)
        LbUnit[i] = HmNewWallDlgLabel(this, units[i], "cm");
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName("buttonBox");
    grid->addWidget(lbPos, 0, 0);
    grid->addWidget(lbPosX, 0, 1);
    grid->addWidget(EdPosX, 0, 2);
    grid->addWidget(lbPosY, 0, 3);
    grid->addWidget(EdPosY, 0, 4);
    grid->addWidget(LbUnit[0], 0, 5);
    grid->addWidget(buttonBox, 0, 6, 2, 1, Qt::AlignTop);
    grid->addWidget(lbWidth, 1, 0);
    grid->addWidget(EdWidth, 1, 2);
    grid->addWidget(LbUnit[1], 1, 3);
    grid->addWidget(lbHeight, 2, 0);
    grid->addWidget(EdHeight, 2, 2);
    grid->addWidget(LbUnit[2], 2, 3);
    grid->addWidget(lbRotation, 3, 0);
    grid->addWidget(EdRotation, 3, 2);
    grid->addWidget(HmNewWallDlgLabel(this, "LbRotUnit", "\u00B0"), 3, 3);

    // Translated texts must be in place before the size is fixed at the end of the constructor, as
    // a longer translation needs a wider grid column.
    CHmLocalize* loc = HM_GetLoc();
    const int object = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    setWindowTitle(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eWallPropertiesDlg], 7,
                                          "Floor Opening Properties"));
    loc->LocalizeDlgItem(object, 5, lbWidth);
    loc->LocalizeDlgItem(object, 6, lbHeight);
    loc->LocalizeDlgItem(object, 7, lbPos);
    loc->LocalizeDlgItem(object, 8, lbRotation);
    loc->LocalizeButtonBox(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmWallHoleDlg::BtnOKClick);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pCalculator = new CHmCalculatorDlg(this);
    // The rotation is left out: the calculator serves the position and the two lengths, whose rows
    // carry the unit labels.
    for (QLineEdit* e : {EdPosX, EdPosY, EdWidth, EdHeight})
        m_pCalculator->CalcForEdit(e);
    m_sUnitText = HmProjectUnitText();
    setTabOrder(EdPosX, EdPosY);
    setTabOrder(EdPosY, EdWidth);
    setTabOrder(EdWidth, EdHeight);
    setTabOrder(EdHeight, EdRotation);
    setTabOrder(EdRotation, buttonBox);
    adjustSize();
    // Freezes the size the layout asks for with the texts set so far; text put in later does not
    // make the dialog grow.
    setFixedSize(sizeHint());
}

CHmWallHoleDlg::~CHmWallHoleDlg() = default;

void CHmWallHoleDlg::SetHole(const CHmHoleInFloor& hole)
{
    m_Hole = hole;
    Fill();
}

void CHmWallHoleDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Fill();
}

void CHmWallHoleDlg::Fill()
{
    for (QLabel* label : LbUnit)
        label->setText(m_sUnitText);
    HmShowInEdit(EdPosX, HM_DblFormat(m_Hole.m_Pos.x, eHmDblPlain));
    HmShowInEdit(EdPosY, HM_DblFormat(m_Hole.m_Pos.y, eHmDblPlain));
    HmShowInEdit(EdWidth, HM_DblFormat(m_Hole.m_dWidth, eHmDblFeetInches));
    HmShowInEdit(EdHeight, HM_DblFormat(m_Hole.m_dHeight, eHmDblFeetInches));
    HmShowInEdit(EdRotation, HM_DblFormat(m_Hole.m_dAngle, eHmDblPlain));
    HmMirrorWallDlgLabels(this, {LbUnit[0], LbUnit[1], LbUnit[2]}, m_sUnitText);
}

// Each edit is read into its own member of m_Hole, which keeps its earlier value wherever the
// helper writes nothing. All five reads must come before the editor is called, since it gets the
// values through m_Hole alone.
void CHmWallHoleDlg::BtnOKClick()
{
    HmReadEditedLengthInto(EdPosX, m_Hole.m_Pos.x);
    HmReadEditedLengthInto(EdPosY, m_Hole.m_Pos.y);
    HmReadEditedLengthInto(EdWidth, m_Hole.m_dWidth);
    HmReadEditedLengthInto(EdHeight, m_Hole.m_dHeight);
    HmReadEditedLengthInto(EdRotation, m_Hole.m_dAngle);
    // The editor applies the values while the dialog is still open. With no core or no wall editor
    // the dialog closes all the same, and the caller can still fetch the result from Hole().
    if (CHmAppCore* core = HM_GetCore(); core && core->m_pWallEditor)
        core->m_pWallEditor->FinalizeWallHolePropDlg(&m_Hole);
    accept();
}
