/*
 * Fills a small form from a moulding and keeps a private copy of its appearance while the form is
 * open. A click on the colour field hands that copy to the common colour dialog with this dialog
 * as delegate; the result returns through ColorDialogFinalize, which replaces the copy and redraws
 * the field. The two lengths exist only as text in the edits until accept reads them and writes
 * all three values to the moulding. Without a moulding the edits are not filled and OK just closes
 * the form.
 */
#include "colour/DecorMoldingDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/AppCore.h"
#include "colour/FormSupport.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "walls/FloorPlanDef.h"
#include "widgets/CalculatorDlg.h"
#include "widgets/ColorPickerLabel.h"

namespace
{
// No "(3D)" in the texture caption, tiling forced while a texture is set,
// right-angle layouts only.
constexpr int kMoldingColorFlags = CHmColorDialogParams::FlagTextureInPlan | CHmColorDialogParams::FlagAlwaysTiled |
                                   CHmColorDialogParams::FlagRightAnglesOnly;
} // namespace

void Ui_CHmDecorMoldingDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmDecorMoldingDlg");
    dialog->resize(174, 144);
    dialog->setWindowTitle("Dialog");
    auto* gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName("gridLayout");
    LbThickness = HmNamed(new QLabel("Thickness:", dialog), "LbThickness");
    EdThickness = HmNamed(new QLineEdit(dialog), "EdThickness");
    EdThickness->setMaximumWidth(80);
    // Shown only until the constructor puts in the project's unit; the captions and the title are
    // replaced there too.
    LbUnit1 = HmNamed(new QLabel("cm", dialog), "LbUnit1");
    LbHeight = HmNamed(new QLabel("Height:", dialog), "LbHeight");
    EdHeight = HmNamed(new QLineEdit(dialog), "EdHeight");
    EdHeight->setMaximumWidth(80);
    LbUnit2 = HmNamed(new QLabel("cm", dialog), "LbUnit2");
    LbColor = HmNamed(new QLabel("Color:", dialog), "LbColor");
    ImgColor = HmNamed(new CHmColorPickerLabel(dialog), "ImgColor");
    ImgColor->setFixedSize(60, 45);
    ImgColor->setAlignment(Qt::AlignCenter);
    buttonBox = HmNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog),
                      "buttonBox");
    gridLayout->addWidget(LbThickness, 0, 0);
    gridLayout->addWidget(EdThickness, 0, 1);
    gridLayout->addWidget(LbUnit1, 0, 2);
    gridLayout->addWidget(LbHeight, 1, 0);
    gridLayout->addWidget(EdHeight, 1, 1);
    gridLayout->addWidget(LbUnit2, 1, 2);
    gridLayout->addWidget(LbColor, 2, 0);
    gridLayout->addWidget(ImgColor, 2, 1);
    gridLayout->addWidget(buttonBox, 3, 0, 1, 3);
    // accept is virtual, so this connection ends in CHmDecorMoldingDlg::accept, which saves the
    // values. Cancel goes to reject and leaves the moulding alone.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

CHmDecorMoldingDlg::CHmDecorMoldingDlg(CHmDecorativeMolding* molding, const QString& title, QWidget* parent)
    : QDialog(parent), ui(new Ui_CHmDecorMoldingDlg), m_pMolding(molding)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    setWindowTitle(title);

    CHmLocalize* loc = HM_GetLoc();
    const int walls = loc->m_nSectionIdx[CHmLocalize::eEditWallsDlg];
    loc->LocalizeDlgItem(walls, 6, ui->LbThickness);
    loc->LocalizeDlgItem(walls, 13, ui->LbHeight);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 12, ui->LbColor);
    loc->LocalizeButtonBox(ui->buttonBox);

    connect(ui->ImgColor, &CHmColorPickerLabel::clicked, this, &CHmDecorMoldingDlg::ColorPickerClick);

    m_pCalculator = new CHmCalculatorDlg(this);
    m_pCalculator->CalcForEdit(ui->EdThickness);
    m_pCalculator->CalcForEdit(ui->EdHeight);

    // Centimetres serve as the unit when no project is open.
    const int unit = HM_GetCore()->m_pProject ? HM_GetCore()->m_pProject->m_nUnit : CHmUnits::eCentimeter;
    ui->LbUnit1->setText(CHmUnits::GetUnitText(unit));
    ui->LbUnit2->setText(CHmUnits::GetUnitText(unit));
    if (m_pMolding)
    {
        ui->EdThickness->setText(HM_DblFormat(m_pMolding->m_dDepth, eHmDblInches));
        ui->EdHeight->setText(HM_DblFormat(m_pMolding->m_dHeight, eHmDblInches));
        m_Appearance = m_pMolding->m_Appearance;
    }
    // Has to follow the copy above, or the field would show the default appearance.
    ShowAppearance();
}

CHmDecorMoldingDlg::~CHmDecorMoldingDlg()
{
    // Deleting a child takes it off its parent's list, so the QDialog destructor does not delete
    // it a second time.
    delete m_pCalculator;
    delete ui;
}

void CHmDecorMoldingDlg::ShowAppearance()
{
    GMDrawAppearancePicker(ui->ImgColor, m_Appearance, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
}

void CHmDecorMoldingDlg::ColorPickerClick()
{
    // A plain call without a signal has no sender and does nothing.
    if (sender() != ui->ImgColor)
        return;
    // Lives on the stack, so pointers to it are valid only until this function returns.
    CHmColorDialogParams params;
    params.m_pDelegate = this;
    params.m_pSender = ui->ImgColor;
    params.m_sTitle = CHmString(ui->LbColor->text());
    params.m_bShowAppearance = true;
    params.m_Appearance = m_Appearance;
    params.m_bShowTransparency = true;
    params.m_nFlags = kMoldingColorFlags;
    HM_GetCore()->ExecuteCommonColorDialog(&params);
}

void CHmDecorMoldingDlg::ColorDialogFinalize(CHmColorDialogParams* params)
{
    // The cast is unchecked: m_pSender has to be a CHmColorPickerLabel, as ColorPickerClick sets
    // it.
    auto* label = static_cast<CHmColorPickerLabel*>(params->m_pSender);
    if (!label)
        return;
    label->SetColor(params->m_nColor);
    if (label != ui->ImgColor)
        return;
    // Only the working copy changes here, so Cancel in this dialog still drops a colour already
    // confirmed in the colour dialog.
    m_Appearance = params->m_Appearance;
    ShowAppearance();
}

void CHmDecorMoldingDlg::accept()
{
    if (m_pMolding)
    {
        m_pMolding->m_dHeight = HM_DblReadText(ui->EdHeight, m_pMolding->m_dHeight);
        m_pMolding->m_dDepth = HM_DblReadText(ui->EdThickness, m_pMolding->m_dDepth);
        m_pMolding->m_Appearance = m_Appearance;
    }
    // Closing comes last, so a caller that reads the moulding once the dialog has ended finds the
    // new values.
    QDialog::accept();
}
