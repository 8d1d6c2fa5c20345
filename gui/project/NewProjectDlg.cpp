/*
 * Asks for the kind of project, a unit and, for an apartment, a size, and keeps the typed sizes
 * consistent when the unit changes. m_nShownUnit ties this together: the default sizes are written
 * in it and each conversion starts from it, so it moves on only after both edits have been
 * handled. OK starts an apartment project through the core, while for one room it only sets a flag
 * for the caller to read.
 */
#include "project/NewProjectDlg.h"

#include "ui_NewProjectDlg.h"

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "widgets/CalculatorDlg.h"
#include "widgets/FixedDialog.h"

CHmNewProjectDlg::CHmNewProjectDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::CHmNewProjectDlg), m_pCalculator(nullptr)
{
    ui->setupUi(this);
    HM_SetFixedDialogFlags(this);

    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->GetDlgIndex("NewProjectWizard");
    const int room = loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg];
    auto apply = [loc](auto* widget, int sec, int item)
    { widget->setText(loc->LocalizeDlgString(sec, item, CHmString(widget->text()))); };
    setWindowTitle(loc->LocalizeDlgString(section, 1, "New Project Wizard"));
    apply(ui->LbMainCaption, section, 2);
    apply(ui->Rd1OneRoom, section, 3);
    apply(ui->Rd1Apartment, section, 4);
    apply(ui->Lb2ProjectSize, section, 6);
    apply(ui->Chk2OpenWallEdit, section, 7);
    apply(ui->LbScanWithLiDARNote, section, 9);
    apply(ui->Lb2Width, room, 2);
    apply(ui->Lb2Height, room, 3);
    apply(ui->Lb1UnitText, room, 10);
    loc->LocalizeButtonBox(ui->buttonBox);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmNewProjectDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->Rd1OneRoom, &QRadioButton::clicked, this, &CHmNewProjectDlg::RdProjectTypeClick);
    connect(ui->Rd1Apartment, &QRadioButton::clicked, this, &CHmNewProjectDlg::RdProjectTypeClick);

    m_pCalculator = new CHmCalculatorDlg(this);
    m_pCalculator->CalcForEdit(ui->Ed2Width);
    m_pCalculator->CalcForEdit(ui->Ed2Height);

    QFont note = ui->LbScanWithLiDARNote->font();
    note.setPointSizeF(note.pointSizeF() * 0.9);
    ui->LbScanWithLiDARNote->setFont(note);

    // The first three units always, plus the user's default when it is
    // another one.
    const CHmString defaultUnit = HM_GetOptions()->sDefaultUnit;
    // Holds a combo position, not a unit index: a default unit with index 4 would be the fourth
    // entry, at position 3. GetSelectedUnit therefore finds the index again through the displayed
    // name.
    int current = -1;
    for (int i = 0; i < CHmUnits::kUnitCount; ++i)
    {
        const bool isDefault = defaultUnit == CHmUnits::sUnitEngText[i];
        if (i <= 2 || isDefault)
        {
            ui->Cb1UnitText->addItem(CHmUnits::wsUnitName[i]);
            if (isDefault)
                current = ui->Cb1UnitText->count() - 1;
        }
    }
    ui->Cb1UnitText->setCurrentIndex(current >= 0 ? current : 1);
    m_nShownUnit = GetSelectedUnit();
    // Connected after filling, so the filling itself converts nothing.
    connect(ui->Cb1UnitText, &QComboBox::currentIndexChanged, this, &CHmNewProjectDlg::Cb1UnitTextChanged);

    m_bOneRoom = false;
    // Old and new unit are equal here, so this call sets the unit labels with a conversion factor
    // of 1. The next one fills empty sizes and shows or hides the apartment fields.
    Cb1UnitTextChanged();
    RdProjectTypeClick();
}

CHmNewProjectDlg::~CHmNewProjectDlg()
{
    delete m_pCalculator;
    delete ui;
}

int CHmNewProjectDlg::GetSelectedUnit() const
{
    const CHmString text(ui->Cb1UnitText->currentText());
    for (int i = 0; i < CHmUnits::kUnitCount; ++i)
        if (text == CHmUnits::wsUnitName[i])
            return i;
    return 1;
}

// Serves both radio buttons. Defaults go only into empty edits, so a typed size survives switching
// to one room and back. With a base zoom of 2 they are 500 / 2 = 250 by 300 / 2 = 150 in the shown
// unit.
void CHmNewProjectDlg::RdProjectTypeClick()
{
    const bool apartment = ui->Rd1Apartment->isChecked();
    if (apartment)
    {
        const double z = CHmProject::GetDeafaultBaseZoom(m_nShownUnit);
        if (ui->Ed2Width->text().isEmpty())
            ui->Ed2Width->setText(HM_DblFormat(500.0 / z, eHmDblFeetInches, false, m_nShownUnit));
        if (ui->Ed2Height->text().isEmpty())
            ui->Ed2Height->setText(HM_DblFormat(300.0 / z, eHmDblFeetInches, false, m_nShownUnit));
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->line, ui->Chk2OpenWallEdit, ui->Lb2ProjectSize, ui->Lb2Width,
                                         ui->Lb2Height, ui->Ed2Width, ui->Ed2Height, ui->Lb2Unit1, ui->Lb2Unit2})
        w->setVisible(apartment);
    if (!apartment)
        resize(width(), minimumSizeHint().height());
    adjustSize();
    HM_WidenForTitle(this);
}

void CHmNewProjectDlg::Cb1UnitTextChanged()
{
    const int u = GetSelectedUnit();
    const QString unitText = CHmUnits::wsUnitText[u];
    for (QLabel* label : {ui->Lb2Unit1, ui->Lb2Unit2})
    {
        label->setText(unitText);
        if (layoutDirection() == Qt::RightToLeft)
            label->setAlignment(Qt::AlignVCenter | (unitText.isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight));
    }
    for (QLineEdit* edit : {ui->Ed2Width, ui->Ed2Height})
    {
        if (edit->text().isEmpty())
            continue;
        // Read in the old unit, which the text still stands in. A result of zero or less is not
        // converted and the text is left as typed.
        const double v = HM_DblReadText(edit, 0.0, nullptr, m_nShownUnit);
        if (v > 0.0)
        {
            // Goes through the units' calibration factors: with 10 for the old unit and 1 for the
            // new one, 25 becomes 250.
            const double converted = DblRoundx(v * CHmUnits::dUnitCal[m_nShownUnit] / CHmUnits::dUnitCal[u]);
            edit->setText(HM_DblFormat(converted, eHmDblFeetInches, false, u));
        }
    }
    // Set last, because both edits must still be read in the old unit.
    m_nShownUnit = u;
}

void CHmNewProjectDlg::BtnOKClick()
{
    // One room starts nothing here; the caller learns of it through IsOneRoom. An apartment is
    // started before accept, so that step is done by the time the dialog closes.
    if (ui->Rd1OneRoom->isChecked())
        m_bOneRoom = true;
    else
    {
        const int u = GetSelectedUnit();
        const double w = HM_DblReadText(ui->Ed2Width, 100.0, nullptr, u);
        const double h = HM_DblReadText(ui->Ed2Height, 100.0, nullptr, u);
        HM_GetCore()->StartNewProject(w, h, u, ui->Chk2OpenWallEdit->isChecked());
    }
    accept();
}
