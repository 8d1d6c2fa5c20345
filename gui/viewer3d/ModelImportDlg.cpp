/*
 * Lets the user add a 3D model file to the plan as an object. The constructor looks up the
 * prototypes in the file and starts a measurement, whose result arrives later through a signal and
 * sets the model's box and the sizes on the plan; choosing another prototype measures again. All
 * edits go into the working object m_Part, which the preview draws. Only OK touches the plan: the
 * host adds an object, and its fields are then overwritten from m_Part and the texture list.
 */
#include "viewer3d/ModelImportDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/GdiMinus.h"
#include "platform/DrawingQt.h"
#include "viewer3d/ModelControls.h"
#include "viewer3d/ModelMeasurer.h"
#include "viewer3d/ModelPrototypes.h"
#include "viewer3d/Viewer3d.h"
#include "widgets/FixedDialog.h"

namespace
{
QString Number(double value)
{
    return CHmString(DblRound3x(value));
}
} // namespace

// Creates and places the controls with English texts; the constructor replaces most of them with
// localized ones afterwards. The dialog owns everything made here, so the pointers kept in this
// struct are plain references.
void Ui_CHm3dModelImportDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHm3dModelImportDlg");
    auto* outer = new QVBoxLayout(dialog);
    boxModel = new QGroupBox("3D Model", dialog);
    boxModel->setObjectName("boxModel");
    auto* model = new QGridLayout(boxModel);
    LbFilename = HmModelLabel(boxModel, "LbFilename", QString());
    model->addWidget(LbFilename, 0, 0, 1, 8);
    LbMeasure = HmMakeModelMeasureLabel(boxModel, "LbMeasure");
    model->addWidget(LbMeasure, 6, 0, 1, 8);
    LbWrlProto = HmModelLabel(boxModel, "LbWrlProto", "VRML/X3D prototype");
    CbWrlProtoName = new QComboBox(boxModel);
    CbWrlProtoName->setObjectName("CbWrlProtoName");
    model->addWidget(LbWrlProto, 1, 0, 1, 2);
    model->addWidget(CbWrlProtoName, 1, 2, 1, 6);
    LbWrlOffset = HmModelLabel(boxModel, "LbWrlOffset", "Position");
    LbWrlOffX = HmModelLabel(boxModel, "LbWrlOffX", "x");
    EdWrlOffX = HmModelEdit(boxModel, "EdWrlOffX", 60, true);
    LbWrlOffY = HmModelLabel(boxModel, "LbWrlOffY", "y");
    EdWrlOffY = HmModelEdit(boxModel, "EdWrlOffY", 60, true);
    LbWrlOffZ = HmModelLabel(boxModel, "LbWrlOffZ", "z");
    EdWrlOffZ = HmModelEdit(boxModel, "EdWrlOffZ", 60, true);
    LbWrlOffsetUnit = HmModelLabel(boxModel, "LbWrlOffsetUnit", "m");
    int column = 0;
    // The eight widgets fill columns 0 to 7 of row 2. The other rows of the group count on these
    // eight columns, as with the spans of 8 and the texture list's 7 plus 1 for its buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{LbWrlOffset, LbWrlOffX, EdWrlOffX, LbWrlOffY, EdWrlOffY,
                                                      LbWrlOffZ, EdWrlOffZ, LbWrlOffsetUnit})
        model->addWidget(w, 2, column++);
    LbWrlProtoSize = HmModelLabel(boxModel, "LbWrlProtoSize", "Size:");
    EdWrlWidth = HmModelEdit(boxModel, "EdWrlWidth", 60, true);
    EdWrlHeight = HmModelEdit(boxModel, "EdWrlHeight", 60, true);
    EdWrlZHeight = HmModelEdit(boxModel, "EdWrlZHeight", 60, true);
    LbWrlProtoSizeUnit = HmModelLabel(boxModel, "LbWrlProtoSizeUnit", "m");
    model->addWidget(LbWrlProtoSize, 3, 0);
    model->addWidget(EdWrlWidth, 3, 2);
    model->addWidget(HmModelLabel(boxModel, "LbWrlSizeX", QString(QChar(0x00D7))), 3, 3);
    model->addWidget(EdWrlHeight, 3, 4);
    model->addWidget(HmModelLabel(boxModel, "LbWrlSizeY", QString(QChar(0x00D7))), 3, 5);
    model->addWidget(EdWrlZHeight, 3, 6);
    model->addWidget(LbWrlProtoSizeUnit, 3, 7);
    const SHmModelTextureControls textures = HmMakeModelTextureControls(boxModel);
    LbWrlTextureFiles = textures.label;
    LsWrlTextureFiles = textures.list;
    BtnWrlTexFileAdd = textures.add;
    BtnWrlTexFileRemove = textures.remove;
    model->addWidget(LbWrlTextureFiles, 4, 0, 1, 8);
    model->addWidget(LsWrlTextureFiles, 5, 0, 1, 7);
    model->addLayout(textures.buttons, 5, 7);
    outer->addWidget(boxModel);

    auto* lower = new QHBoxLayout;
    auto* rows = new QGridLayout;
    LbShape2D = HmModelLabel(dialog, "LbShape2D", "Shape (2D):");
    LbType = HmModelLabel(dialog, "LbType", QString());
    BtnChangeType = HmModelTool(dialog, "BtnChangeType", QString::fromUtf8("Change Type ▼"), nullptr);
    rows->addWidget(LbShape2D, 0, 0);
    rows->addWidget(LbType, 0, 1);
    rows->addWidget(BtnChangeType, 0, 2, 1, 2);
    LbWrlRotation = HmModelLabel(dialog, "LbWrlRotation", "Rotation:");
    CbWrlRotation = new QComboBox(dialog);
    CbWrlRotation->setObjectName("CbWrlRotation");
    HmAddQuarterTurnItems(CbWrlRotation);
    rows->addWidget(LbWrlRotation, 1, 0);
    rows->addWidget(CbWrlRotation, 1, 1);
    LbWidth = HmModelLabel(dialog, "LbWidth", "Width:");
    LbHeight = HmModelLabel(dialog, "LbHeight", "Length:");
    LbZHeight = HmModelLabel(dialog, "LbZHeight", "Height:");
    EdWidth = HmModelEdit(dialog, "EdWidth", 70, false);
    EdHeight = HmModelEdit(dialog, "EdHeight", 70, false);
    EdZHeight = HmModelEdit(dialog, "EdZHeight", 70, false);
    LbUnit1 = HmModelLabel(dialog, "LbUnit1", "cm");
    LbUnit2 = HmModelLabel(dialog, "LbUnit2", "cm");
    LbUnit3 = HmModelLabel(dialog, "LbUnit3", "cm");
    rows->addWidget(LbWidth, 2, 0);
    rows->addWidget(EdWidth, 2, 1);
    rows->addWidget(LbUnit1, 2, 2);
    rows->addWidget(LbHeight, 3, 0);
    rows->addWidget(EdHeight, 3, 1);
    rows->addWidget(LbUnit2, 3, 2);
    rows->addWidget(LbZHeight, 4, 0);
    rows->addWidget(EdZHeight, 4, 1);
    rows->addWidget(LbUnit3, 4, 2);
    BtnKeepAspect = HmModelTool(dialog, "BtnKeepAspect", QString(), ":/icons/svg/chain.svg");
    // Replaces the square icon size set by HmModelTool, since the button stands beside all three
    // size rows.
    BtnKeepAspect->setIconSize(QSize(12, 32));
    BtnKeepAspect->setCheckable(true);
    BtnKeepAspect->setToolTip("Keep aspect ratio");
    rows->addWidget(BtnKeepAspect, 2, 3, 3, 1);
    lower->addLayout(rows);
    ImgPreview = HmModelLabel(dialog, "ImgPreview", QString());
    ImgPreview->setMinimumSize(100, 100);
    lower->addWidget(ImgPreview, 1);
    outer->addLayout(lower);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttonBox->setObjectName("buttonBox");
    outer->addWidget(buttonBox);
    // accept and reject both end in done(), which stops the measurer before the accepted signal
    // adds the object.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

CHm3dModelImportDlg::CHm3dModelImportDlg(const CHmString& file, QWidget* parent, SHm3dModelImportHost host)
    : QDialog(parent), m_pUi(std::make_unique<Ui_CHm3dModelImportDlg>()), m_Host(std::move(host))
{
    // While this is set, the prototype handler ignores changes and the measuring text does not
    // refit the dialog. It is cleared only when all controls are filled.
    m_bInitialising = true;
    m_nLibIndex = 0;
    Ui_CHm3dModelImportDlg& ui = *m_pUi;
    ui.setupUi(this);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    CHmAppCore* core = HM_GetCore();
    // The plan sizes are shown and typed in the project's unit, or in centimetres when there is no
    // project. It must be known before the first detectModelSize, which converts to it.
    m_nUnit = core && core->m_pProject ? core->m_pProject->m_nUnit : CHmUnits::eCentimeter;
    if (core)
    {
        bool mirror = false, dark = false;
        const CHmString icon =
            core->GetMainToolbarButtonIconName(HmCmd_AddObject, mirror, dark);
        if (!icon.IsEmpty())
            setWindowIcon(QIcon(":/icons/svg/" + QString(icon) + ".svg"));
    }
    CHmLocalize* loc = HM_GetLoc();
    const int adv = loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg];
    const int obj = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    setWindowTitle(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 10, "Add Object"));
    loc->LocalizeDlgItem(adv, 21, ui.boxModel);
    ui.LbWrlProto->setText(loc->LocalizeDlgString(adv, 14, "VRML prototype").ReplaceAll("VRML", "VRML/X3D"));
    loc->LocalizeDlgItem(obj, 7, ui.LbWrlOffset);
    ui.LbWrlProtoSize->setText(loc->LocalizeDlgString(obj, 17, "Size") + ":");
    ui.LbShape2D->setText(loc->LocalizeDlgString(adv, 12, "Shape") + " (2D):");
    ui.BtnChangeType->setText(loc->LocalizeDlgString(obj, 51, "Change Type") + " ▼");
    loc->LocalizeDlgItem(obj, 8, ui.LbWrlRotation);
    loc->LocalizeDlgItem(obj, 5, ui.LbWidth);
    loc->LocalizeDlgItem(obj, 6, ui.LbHeight);
    loc->LocalizeDlgItem(obj, 26, ui.LbZHeight);
    loc->LocalizeButtonBox(ui.buttonBox);

    connect(ui.CbWrlRotation, &QComboBox::currentIndexChanged, this,
            &CHm3dModelImportDlg::on_CbWrlRotation_currentIndexChanged);
    connect(ui.CbWrlProtoName, &QComboBox::currentIndexChanged, this,
            &CHm3dModelImportDlg::on_CbWrlProtoName_currentIndexChanged);
    connect(ui.BtnChangeType, &QToolButton::clicked, this, &CHm3dModelImportDlg::on_BtnChangeType_clicked);
    // textEdited comes only from typing, not from setText, so the fields that ShowSize rewrites do
    // not call the handler again. All three share one slot, which tells them apart by sender().
    for (QLineEdit* edit : {ui.EdWidth, ui.EdHeight, ui.EdZHeight})
        connect(edit, &QLineEdit::textEdited, this, &CHm3dModelImportDlg::on_EdWidth_textEdited);
    connect(ui.BtnKeepAspect, &QToolButton::clicked, this, &CHm3dModelImportDlg::on_BtnKeepAspect_clicked);
    connect(ui.BtnWrlTexFileAdd, &QToolButton::clicked, this, &CHm3dModelImportDlg::on_BtnWrlTexFileAdd_clicked);
    connect(ui.BtnWrlTexFileRemove, &QToolButton::clicked, this,
            &CHm3dModelImportDlg::on_BtnWrlTexFileRemove_clicked);
    connect(ui.LsWrlTextureFiles, &QListWidget::itemSelectionChanged, this,
            &CHm3dModelImportDlg::EnableTextureRemove);
    // QDialog emits accepted from done(), after the dialog is hidden, so the object is added once
    // the dialog has closed.
    connect(this, &QDialog::accepted, this, &CHm3dModelImportDlg::on_CHm3dModelImportDlg_accepted);
    // The preview label has no paint code of its own; eventFilter draws it.
    ui.ImgPreview->installEventFilter(this);
    m_pMeasurer = std::make_unique<CHmModelMeasurer>();
    connect(m_pMeasurer.get(), &CHmModelMeasurer::Finished, this, &CHm3dModelImportDlg::OnMeasured);
    ui.BtnKeepAspect->setChecked(true);
    ui.CbWrlRotation->setCurrentIndex(0);

    m_Part.m_sWrlProto = file;
    ui.LbFilename->setText(file.ExtractFileTitle());
    QList<QString> names;
    QList<bool> flags;
    // The two lists run in parallel: the flag at an index belongs to the name at that index, and
    // the code below reads both with one index.
    HM_DetectProtosIn3dModelFile(file, names, flags);
    if (!names.isEmpty())
    {
        m_Part.m_sWrlPrototype = CHmString(names.front());
        m_Part.m_bWrlProtoStd = flags.front();
    }
    // A single prototype is taken without asking, and with none the prototype name stays as it is;
    // the row appears only from two on.
    const bool choice = names.size() > 1;
    ui.LbWrlProto->setVisible(choice);
    ui.CbWrlProtoName->setVisible(choice);
    if (choice)
    {
        // The flag travels as item data, from where the prototype handler reads it back. Adding
        // the first item already emits an index change, which m_bInitialising keeps from starting
        // a measurement.
        for (qsizetype i = 0; i < names.size(); ++i)
            ui.CbWrlProtoName->addItem(names.at(i), flags.at(i));
        ui.CbWrlProtoName->setCurrentIndex(0);
    }
    // Needs the measurer, the unit and the prototype set above. The result comes through
    // OnMeasured, not from this call.
    detectModelSize(file, m_Part.m_sWrlPrototype);

    const QString unit = CHmUnits::wsUnitText[m_nUnit];
    for (QLabel* label : {ui.LbUnit1, ui.LbUnit2, ui.LbUnit3})
    {
        label->setText(unit);
        if (layoutDirection() == Qt::RightToLeft && !unit.isRightToLeft())
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ui.LbType->setText(CHmPart::TypeLocalNameFromID(m_Part.m_nType, m_Part.m_nLibObjID));
    UpdatePreview();
    m_bInitialising = false;
    // One fit at the end, when texts, units and the visible rows are settled, covers everything
    // changed above.
    HM_FitFixedDialog(this);
}

// Deleting the measurer through its unique_ptr needs the complete type, which this source
// includes.
CHm3dModelImportDlg::~CHm3dModelImportDlg() = default;

// Tells whether plan width and length are exchanged against the model, true for 90 and 270 but not
// for 0 and 180. Comparing floats with == works because the rotation is set as a whole multiple of
// 90, which a float holds exactly.
bool CHm3dModelImportDlg::isWHRotationSwitched() const
{
    return m_Part.m_fWrlProtoRotation == 90.0f || m_Part.m_fWrlProtoRotation == 270.0f;
}

// Starts measuring and returns at once. Until the result comes, the sizes follow from the model
// box m_Part already has.
void CHm3dModelImportDlg::detectModelSize(const CHmString& file, const CHmString& protoName)
{
    // The size as it is until the box comes.
    ApplyMeasuredBox(false, -1, -1, -1, -1, -1, -1);
    ShowMeasureText(CHmModelMeasurer::MeasuringText());
    // OnMeasured is the one place that enables OK again, so each start relies on a result being
    // reported.
    if (QPushButton* ok = m_pUi->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(false);
    // Without the appearance field: the wrapper only has to load the model.
    m_pMeasurer->Start(file, protoName, false);
}

// Runs for OK and Cancel alike. The measurement is cancelled before the base class hides the
// dialog and emits its signals.
void CHm3dModelImportDlg::done(int result)
{
    m_pMeasurer->Cancel();
    QDialog::done(result);
}

bool CHm3dModelImportDlg::IsMeasuring() const
{
    return m_pMeasurer && m_pMeasurer->IsRunning();
}

void CHm3dModelImportDlg::OnMeasured(const SHmModelMeasureResult& result)
{
    // OK comes back after a failure as well: the user can still add the model, with the sizes
    // shown in the fields.
    if (QPushButton* ok = m_pUi->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(true);
    // The box lists the minimum and maximum of x, then of y, then of z, in the model's own axes.
    const float* b = result.box;
    ApplyMeasuredBox(result.eResult == EHmModelMeasure::Measured, b[0], b[1], b[2], b[3], b[4], b[5]);
    ShowMeasureText(CHmModelMeasurer::Message(result));
}

void CHm3dModelImportDlg::ShowMeasureText(const QString& text)
{
    HmShowModelMeasureText(this, m_pUi->LbMeasure, text, !m_bInitialising);
}

void CHm3dModelImportDlg::ApplyMeasuredBox(bool measured, float xMin, float xMax, float yMin, float yMax, float zMin,
                                           float zMax)
{
    Ui_CHm3dModelImportDlg& ui = *m_pUi;
    // Without a result, or with a box that is flat or reversed in some axis, the former box stays
    // and only the plan sizes are computed anew from it. The extents stored here are therefore
    // above zero, which the ratios in AspectFactors need as divisors.
    if (measured && xMin < xMax && zMin < zMax && yMin < yMax)
    {
        ui.EdWrlOffX->setText(Number(xMin));
        ui.EdWrlOffY->setText(Number(zMin));
        ui.EdWrlOffZ->setText(Number(yMin));
        ui.EdWrlWidth->setText(Number(static_cast<double>(xMax) - xMin));
        ui.EdWrlHeight->setText(Number(static_cast<double>(zMax) - zMin));
        ui.EdWrlZHeight->setText(Number(static_cast<double>(yMax) - yMin));
        m_Part.m_fWrlProtoWidth = xMax - xMin;
        m_Part.m_fWrlProtoHeight = zMax - zMin;
        m_Part.m_fWrlProtoZHeight = yMax - yMin;
        m_Part.m_fWrlProtoOffX = xMin;
        m_Part.m_fWrlProtoOffY = zMin;
        m_Part.m_fWrlProtoOffZ = yMin;
    }
    // The model is in metres and the plan sizes in m_nUnit, so in centimetres the factor is 100
    // and 0.6 m becomes 60.
    const double f = CHmUnits::GetUnitCal(CHmUnits::eMeter) / CHmUnits::GetUnitCal(m_nUnit);
    // Lengths as the user would type them: the model's sizes are floats, and
    // 0.8 m should give 80 cm, not 80.0000012.
    m_Part.m_dWidth = DblRound2x(m_Part.m_fWrlProtoWidth * f);
    m_Part.m_dHeight = DblRound2x(m_Part.m_fWrlProtoHeight * f);
    m_Part.m_dZHeight = DblRound2x(m_Part.m_fWrlProtoZHeight * f);
    // A model measured again while turned by a quarter keeps its footprint
    // turned: the plan length is then the model's x extent.
    if (isWHRotationSwitched())
        std::swap(m_Part.m_dWidth, m_Part.m_dHeight);
    // All three fields are rewritten, so sizes typed while the measurement ran are replaced by the
    // result, even by a failed one.
    ShowSize(nullptr);
    m_Part.InvalidateCache();
    UpdatePreview();
}

// Writes the sizes of m_Part to the fields. The field given as except is left alone, because
// reformatting the one being typed in would change the text under the cursor; null writes all
// three.
void CHm3dModelImportDlg::ShowSize(QLineEdit* except)
{
    Ui_CHm3dModelImportDlg& ui = *m_pUi;
    const std::pair<QLineEdit*, double> fields[] = {
        {ui.EdWidth, m_Part.m_dWidth}, {ui.EdHeight, m_Part.m_dHeight}, {ui.EdZHeight, m_Part.m_dZHeight}};
    for (const auto& [edit, value] : fields)
        if (edit != except)
            edit->setText(HM_DblFormat(DblRound2x(value), eHmDblInches, false, m_nUnit));
}

void CHm3dModelImportDlg::on_CbWrlProtoName_currentIndexChanged(int index)
{
    // Filling the combo in the constructor emits this signal too, and an index of -1 means that no
    // item is current.
    if (m_bInitialising || index < 0)
        return;
    m_Part.m_sWrlPrototype = CHmString(m_pUi->CbWrlProtoName->itemText(index));
    m_Part.m_bWrlProtoStd = m_pUi->CbWrlProtoName->itemData(index).toBool();
    detectModelSize(m_Part.m_sWrlProto, m_Part.m_sWrlPrototype);
}

// The rotation is stored in any case, but the sizes are exchanged only when the footprint turns.
// Going from 0 to 90 swaps them; from 0 to 180, or from 90 to 270, leaves them.
void CHm3dModelImportDlg::on_CbWrlRotation_currentIndexChanged(int index)
{
    const bool wasSwitched = isWHRotationSwitched();
    m_Part.m_fWrlProtoRotation = static_cast<float>(std::max(0, index) * 90);
    if (m_bInitialising || wasSwitched == isWHRotationSwitched())
        return;
    Ui_CHm3dModelImportDlg& ui = *m_pUi;
    // The texts change places as they stand instead of being formatted again, so the user's own
    // spelling of a number survives.
    const QString width = ui.EdWidth->text();
    ui.EdWidth->setText(ui.EdHeight->text());
    ui.EdHeight->setText(width);
    std::swap(m_Part.m_dWidth, m_Part.m_dHeight);
    m_Part.InvalidateCache();
    UpdatePreview();
}

// Gives the plan's width to length ratio in c and width to height in d, taken from the measured
// model and not from the typed sizes. A model of 0.8 x 0.6 x 0.75 gives c = 1.333 and d = 1.067;
// turned by a quarter, its width on the plan is 0.6, so c = 0.75 and d = 0.8.
void CHm3dModelImportDlg::AspectFactors(double& c, double& d) const
{
    const double w = m_Part.m_fWrlProtoWidth, h = m_Part.m_fWrlProtoHeight, z = m_Part.m_fWrlProtoZHeight;
    if (isWHRotationSwitched())
    {
        c = h / w;
        d = h / z;
    }
    else
    {
        c = w / h;
        d = w / z;
    }
}

void CHm3dModelImportDlg::on_EdWidth_textEdited(const QString& text)
{
    bool ok = false;
    // Text that does not read as a number, as can happen halfway through typing, leaves the object
    // and the other fields at their last values.
    const double v = DblRead(CHmString(text), 0.0, &ok);
    if (!ok)
        return;
    Ui_CHm3dModelImportDlg& ui = *m_pUi;
    // Works only when called through the signal: a direct call has no sender and changes nothing.
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    // With the chain open, the typed value goes to its own dimension and the other two stay.
    if (!ui.BtnKeepAspect->isChecked())
    {
        if (edit == ui.EdWidth)
            m_Part.m_dWidth = v;
        else if (edit == ui.EdHeight)
            m_Part.m_dHeight = v;
        else
            m_Part.m_dZHeight = v;
    }
    else
    {
        double c = 1, d = 1;
        AspectFactors(c, d);
        // With the chain closed, the two other sizes follow from the typed one. For the 0.8 x 0.6
        // x 0.75 model, a width of 80 gives length 80 / 1.333 = 60 and height 80 / 1.067 = 75.
        if (edit == ui.EdWidth)
        {
            m_Part.m_dWidth = v;
            m_Part.m_dHeight = v / c;
            m_Part.m_dZHeight = v / d;
        }
        else if (edit == ui.EdHeight)
        {
            // The width is worked out first and the height from it: a length of 90 gives width 120
            // and height 112.5.
            m_Part.m_dWidth = c * v;
            m_Part.m_dHeight = v;
            m_Part.m_dZHeight = m_Part.m_dWidth / d;
        }
        else
        {
            m_Part.m_dZHeight = v;
            // Here too the width comes first, as c and d both relate to it: a height of 150 gives
            // width 160 and length 120.
            m_Part.m_dWidth = v * d;
            m_Part.m_dHeight = m_Part.m_dWidth / c;
        }
        ShowSize(edit);
    }
    m_Part.InvalidateCache();
    UpdatePreview();
}

// Closing the chain brings the object back to the model's proportions. The width is kept and the
// others follow: with c = 1.333 and d = 1.067, a width of 100 gives length 75 and height 93.75.
// Opening it changes no size.
void CHm3dModelImportDlg::on_BtnKeepAspect_clicked(bool checked)
{
    if (!checked)
        return;
    double c = 1, d = 1;
    AspectFactors(c, d);
    m_Part.m_dHeight = m_Part.m_dWidth / c;
    m_Part.m_dZHeight = m_Part.m_dWidth / d;
    ShowSize(m_pUi->EdWidth);
    m_Part.InvalidateCache();
    UpdatePreview();
}

// Takes the 2D look of a library object, meaning its type and sub-parts, while the model's sizes
// stay. It may also turn the model to suit the new shape. The index is kept for OK, when the host
// adds the object from it.
void CHm3dModelImportDlg::ApplyLibraryType(int libraryIndex)
{
    CHmAppCore* core = HM_GetCore();
    m_nLibIndex = libraryIndex;
    Ui_CHm3dModelImportDlg& ui = *m_pUi;
    if (CHmPart* library = core ? core->m_UserLibrary.SafeGetPart(libraryIndex) : nullptr)
    {
        m_Part.m_nType = library->m_nType;
        m_Part.m_nLibObjID = library->m_nLibObjID;
        m_Part.m_nSubType = library->m_nSubType;
        m_Part.m_nHandleType = library->m_nHandleType;
        m_Part.CopySubPartsWithProperties(*library);
        // r is the library shape's width to length ratio, g the model's. If r is nearer to 1 / g,
        // the model fits better turned by a quarter. A shape of 60 x 120 has r = 0.5; for g =
        // 1.333 the distances are 0.833 and 0.25, so it is turned.
        const double r = library->m_dHeight != 0.0 ? library->m_dWidth / library->m_dHeight : 1.0;
        const double g = static_cast<double>(m_Part.m_fWrlProtoWidth) / m_Part.m_fWrlProtoHeight;
        const int index = ui.CbWrlRotation->currentIndex();
        if (std::fabs(r - g) > std::fabs(r - 1.0 / g))
        {
            // A model that already lies the right way keeps its angle, so 270 is not reset to 90.
            // Setting the index runs the rotation handler, which swaps the sizes.
            if (index == 0 || index == 2)
                ui.CbWrlRotation->setCurrentIndex(1);
        }
        else if (index == 1 || index == 3)
            ui.CbWrlRotation->setCurrentIndex(0);
    }
    ui.LbType->setText(CHmPart::TypeLocalNameFromID(m_Part.m_nType, m_Part.m_nLibObjID));
    m_Part.InvalidateCache();
    UpdatePreview();
}

void CHm3dModelImportDlg::on_BtnChangeType_clicked()
{
    // Without this service the button does nothing; a negative index from it means that no type
    // was chosen.
    if (!m_Host.chooseType)
        return;
    const int index = m_Host.chooseType(m_pUi->BtnChangeType);
    if (index >= 0)
        ApplyLibraryType(index);
}

void CHm3dModelImportDlg::AddTextureFiles(const QStringList& files)
{
    QStringList shown;
    // The list holds paths with native separators, which also gives the check for duplicates one
    // spelling to compare. OK converts them back.
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    HmAppendNewItems(m_pUi->LsWrlTextureFiles, shown);
    EnableTextureRemove();
}

void CHm3dModelImportDlg::on_BtnWrlTexFileAdd_clicked()
{
    AddTextureFiles(HmAskModelTextureFiles(this));
}

void CHm3dModelImportDlg::on_BtnWrlTexFileRemove_clicked()
{
    HmRemoveSelectedItems(m_pUi->LsWrlTextureFiles);
    EnableTextureRemove();
}

// Called after each change to the list and on each change of selection, so Remove is available
// only while something is selected.
void CHm3dModelImportDlg::EnableTextureRemove()
{
    m_pUi->BtnWrlTexFileRemove->setEnabled(!m_pUi->LsWrlTextureFiles->selectedItems().isEmpty());
}

// update() only schedules a repaint, and Qt merges several requests into one. The drawing happens
// later in eventFilter, with m_Part as it is by then.
void CHm3dModelImportDlg::UpdatePreview()
{
    m_pUi->ImgPreview->update();
}

bool CHm3dModelImportDlg::eventFilter(QObject* watched, QEvent* event)
{
    QLabel* label = m_pUi->ImgPreview;
    // Other objects and other events go on to QDialog; only the label's paint event is replaced.
    if (watched != label || event->type() != QEvent::Paint)
        return QDialog::eventFilter(watched, event);
    QPainter painter(label);
    CHmQtDC dc(&painter, true, false);
    dc.SetBkMode(1);
    GMDrawGradientBackground(dc, label->width() - 1, label->height() - 1, nullptr, false, true);
    // The preview moves the object it draws, so it gets a copy.
    CHmPart copy(m_Part);
    if (CHmAppCore* core = HM_GetCore())
        core->DrawObjectPreview(&dc, &copy, label->width(), label->height());
    // True ends the event here, so the label does not paint itself over the preview.
    return true;
}

// Adds the object and then carries the dialog's choices over to it. Without a project or the
// addObject service nothing is added.
void CHm3dModelImportDlg::on_CHm3dModelImportDlg_accepted()
{
    CHmAppCore* core = HM_GetCore();
    if (!core || !core->m_pProject || !m_Host.addObject)
        return;
    // The host creates the object from the chosen library entry and returns its index on the
    // current floor. A negative index, or one the floor has no object for, ends the work here.
    const int index = m_Host.addObject(m_nLibIndex);
    CHmFloor* floor = core->m_pProject->GetFloor();
    CHmPart* part = floor && index >= 0 ? floor->SafeGetPart(index) : nullptr;
    if (!part)
        return;
    CHmProject* project = core->m_pProject;
    part->m_dWidth = m_Part.m_dWidth;
    part->m_dHeight = m_Part.m_dHeight;
    part->m_dZHeight = m_Part.m_dZHeight;
    // The model the user imports, and the textures beside it, are the user's pick.
    part->m_sWrlProto = project->AddFileToProject(m_Part.m_sWrlProto, true);
    part->m_sWrlPrototype = m_Part.m_sWrlPrototype;
    part->m_bWrlProtoStd = m_Part.m_bWrlProtoStd;
    // The list in the dialog is the full set of textures, so any the new object brought along are
    // dropped first.
    part->m_WrlTextureFiles.clear();
    QListWidget* list = m_pUi->LsWrlTextureFiles;
    for (int i = 0; i < list->count(); ++i)
        part->m_WrlTextureFiles.push_back(
            project->AddFileToProject(CHmString(QDir::fromNativeSeparators(list->item(i)->text())), true));
    part->m_bWrlUseModelMaterial = true;
    // m_Part keeps the box as measured; the object gets it through the same rounding as the
    // numbers shown in the dialog's fields.
    part->m_fWrlProtoOffX = static_cast<float>(DblRound3x(m_Part.m_fWrlProtoOffX));
    part->m_fWrlProtoOffY = static_cast<float>(DblRound3x(m_Part.m_fWrlProtoOffY));
    part->m_fWrlProtoOffZ = static_cast<float>(DblRound3x(m_Part.m_fWrlProtoOffZ));
    part->m_fWrlProtoWidth = static_cast<float>(DblRound3x(m_Part.m_fWrlProtoWidth));
    part->m_fWrlProtoHeight = static_cast<float>(DblRound3x(m_Part.m_fWrlProtoHeight));
    part->m_fWrlProtoZHeight = static_cast<float>(DblRound3x(m_Part.m_fWrlProtoZHeight));
    part->m_fWrlProtoRotation = m_Part.m_fWrlProtoRotation;
    // Comes after the last field is written, so that nothing cached from the old values is used
    // when the plan is drawn below.
    part->InvalidateCache();
    core->SetSelection(index, false);
    if (g_pAppHelper)
        g_pAppHelper->DrawRoom(nullptr);
}
