/*
 * Fills a form with localized captions and units, then lets each action button read its own
 * fields, pass the numbers to the application core and close the dialog. The widgets are the
 * dialog's only state, so a slot sees whatever stands in its fields at the moment of the click.
 * Combo box positions serve directly as unit numbers and quarter turns, which ties the slots to
 * the order in which the constructor adds the items. A current project must exist before the
 * dialog is built, because its unit is read there.
 */
#include "properties/TransformDlg.h"

#include "ui_TransformDlg.h"

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "widgets/FixedDialog.h"

namespace
{
constexpr int kTransformHelpTopic = 31;
constexpr double kSmallestFactor = 1e-7;
} // namespace

CHmTransformDlg::CHmTransformDlg(QWidget* parent, const std::function<QPixmap(const QString&)>& pixmap)
    : QDialog(parent), ui(new Ui::CHmTransformDlg)
{
    ui->setupUi(this);
    HM_SetFixedDialogFlags(this);
    // An empty function tests false, so a caller that passes none keeps what the form itself
    // holds.
    if (pixmap)
    {
        ui->ImgFlipH->setPixmap(pixmap(":/icons/svg/tbFlipH.svg"));
        ui->ImgFlipV->setPixmap(pixmap(":/icons/svg/tbFlipV.svg"));
    }

    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::eTransformDlg];
    setWindowTitle(loc->LocalizeDlgString(section, 1, "Transformations"));
    loc->LocalizeDlgItem(section, 2, ui->BoxConvert);
    loc->LocalizeDlgItem(section, 3, ui->LbFrom);
    loc->LocalizeDlgItem(section, 4, ui->LbTo);
    loc->LocalizeDlgItem(section, 5, ui->BoxShift);
    loc->LocalizeDlgItem(section, 6, ui->BoxScale);
    loc->LocalizeDlgItem(section, 7, ui->BoxRotation);
    for (QPushButton* button : {ui->BtnConvert, ui->BtnShift, ui->BtnScale, ui->BtnRotate})
        loc->LocalizeDlgItem(section, 8, button);
    loc->LocalizeDlgItem(section, 9, ui->BoxFlip);
    loc->LocalizeDlgItem(section, 10, ui->BtnMirror);
    loc->LocalizeDlgItem(section, 11, ui->BtnFlip);
    loc->LocalizeButtonBox(ui->buttonBox);

    connect(ui->BtnConvert, &QPushButton::clicked, this, &CHmTransformDlg::BtnConvertClick);
    connect(ui->BtnShift, &QPushButton::clicked, this, &CHmTransformDlg::BtnShiftClick);
    connect(ui->BtnScale, &QPushButton::clicked, this, &CHmTransformDlg::BtnScaleClick);
    connect(ui->BtnRotate, &QPushButton::clicked, this, &CHmTransformDlg::BtnRotateClick);
    connect(ui->BtnFlip, &QPushButton::clicked, this, &CHmTransformDlg::BtnFlipClick);
    connect(ui->BtnMirror, &QPushButton::clicked, this, &CHmTransformDlg::BtnMirrorClick);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmTransformDlg::BtnHelpClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Items go in by unit number, so that BtnConvertClick can pass currentIndex() on as the unit.
    for (int i = 0; i < CHmUnits::kUnitCount; ++i)
    {
        ui->CbUnitFrom->addItem(CHmUnits::wsUnitName[i]);
        ui->CbUnitTo->addItem(CHmUnits::wsUnitName[i]);
    }
    const int unit = HM_GetCore()->m_pProject->m_nUnit;
    // A project unit outside the table falls back to entry 1, the same entry the target starts
    // with.
    ui->CbUnitFrom->setCurrentIndex(unit >= 0 && unit < CHmUnits::kUnitCount ? unit : 1);
    ui->CbUnitTo->setCurrentIndex(1);
    // BtnRotateClick multiplies the position by 90, so these must stay in steps of a quarter turn
    // from zero.
    for (const char* angle : {"0\u00B0", "90\u00B0", "180\u00B0", "270\u00B0"})
        ui->CbRotation->addItem(QString::fromUtf8(angle));
    ui->CbRotation->setCurrentIndex(0);
    ui->EdScale->setText(HM_DblFormat(1.0, eHmDblPlain));
    if (layoutDirection() == Qt::RightToLeft)
    {
        ui->LbSx->setText(":x");
        ui->LbSy->setText(":y");
    }
    // The size is frozen last, after the captions are in place, since translated text changes the
    // width needed.
    adjustSize();
    setFixedSize(size());
}

CHmTransformDlg::~CHmTransformDlg()
{
    delete ui;
}

void CHmTransformDlg::BtnConvertClick()
{
    const int from = ui->CbUnitFrom->currentIndex();
    const int to = ui->CbUnitTo->currentIndex();
    // A combo box with no current item reports -1, which is no unit; the dialog then stays open.
    if (from < 0 || to < 0)
        return;
    HM_GetCore()->TransformConvertUnit(from, to);
    accept();
}

void CHmTransformDlg::BtnShiftClick()
{
    HM_GetCore()->TransformShift(DblRead(ui->EdSx, 0.0), DblRead(ui->EdSy, 0.0));
    accept();
}

void CHmTransformDlg::BtnScaleClick()
{
    // The comparison is signed, so zero and negative factors are turned away as well: -2 is below
    // 1e-7.
    const double factor = DblRead(ui->EdScale, 1.0);
    // A factor this small would collapse the project; the user types another.
    if (factor < kSmallestFactor)
        return;
    HM_GetCore()->TransformScale(factor);
    accept();
}

void CHmTransformDlg::BtnRotateClick()
{
    // Position 3, for example, gives 270 degrees.
    HM_GetCore()->TransformRotate(90 * ui->CbRotation->currentIndex());
    accept();
}

void CHmTransformDlg::BtnFlipClick()
{
    HM_GetCore()->TransformFlip(true);
    accept();
}

void CHmTransformDlg::BtnMirrorClick()
{
    HM_GetCore()->TransformFlip(false);
    accept();
}

void CHmTransformDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(kTransformHelpTopic);
}
