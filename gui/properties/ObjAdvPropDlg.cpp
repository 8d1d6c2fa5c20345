/*
 * Builds a dialog for the advanced 3D properties of one part object, fills its controls from that
 * part and writes them back when OK is pressed. The part may stand for several selected objects,
 * so a value that differs among them has a marker: a blank number edit, a "?" name or a partially
 * checked box, and those markers have to survive the round trip. File names are shown relative to
 * a base folder chosen in the constructor and expanded again before they are compared or stored.
 * The button handlers for thumbnail, sound and colour change just the controls; the part receives
 * those values in BtnOKClick, which accepts the dialog last.
 */
#include "properties/ObjAdvPropDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "foundation/Utils.h"
#include "objects/Parts.h"
#include "properties/PropDlgSupport.h"
#include "properties/ThumbSelectDlg.h"
#include "viewer3d/ModelControls.h"
#include "viewer3d/ModelMeasurer.h"
#include "viewer3d/ModelPrototypes.h"
#include "widgets/FixedDialog.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/FileDialog.h"

#include <algorithm>
#include <vector>

namespace
{
// Turns the "values differ" sentinel into an empty edit. The comparison is exact, so the field
// must hold the sentinel itself and not a number computed from it.
void ShowUndefValue(QLineEdit* edit, double value)
{
    edit->setText(value == kHmDblDiffers ? QString() : QString(CHmString(value)));
}

// Integer fields carry the same sentinel cast to int, so the comparison needs the same cast. A
// field marked in another way would appear as a plain number.
void ShowUndefValueInt(QLineEdit* edit, int value)
{
    edit->setText(value == static_cast<int>(kHmDblDiffers) ? QString() : QString::number(value));
}

// A box offers the third state just when the objects differ, so the user can click back to "leave
// as is". With a common value it toggles between two states and can't become undefined by a click.
// When undefined is true, value is ignored.
void SetTristate(QCheckBox* box, bool undefined, bool value)
{
    box->setTristate(undefined);
    box->setCheckState(undefined ? Qt::PartiallyChecked : (value ? Qt::Checked : Qt::Unchecked));
}
} // namespace

// Creates and lays out the widgets with English default texts; the constructor translates most of
// them afterwards and connects the signals. The widgets are children of the dialog or its group
// boxes, so Qt deletes them and the raw pointers here own nothing.
void Ui_CHmObjAdvPropDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmObjAdvPropDlg");
    dialog->setWindowTitle("3D Object Properties - Advanced");
    auto* outer = new QHBoxLayout(dialog);
    auto* left = new QVBoxLayout;
    outer->addLayout(left);

    BoxRot3D = new QGroupBox("Rotation 3D", dialog);
    BoxRot3D->setObjectName("BoxRot3D");
    auto* tilt = new QGridLayout(BoxRot3D);
    LbRotation3D = HmModelLabel(BoxRot3D, "LbRotation3D", "Angle:");
    EdRotation3D = HmModelEdit(BoxRot3D, "EdRotation3D", 60);
    LbUnitRot = HmModelLabel(BoxRot3D, "LbUnitRot", QString(QChar(0x00B0)));
    LbRot3DHint = HmModelLabel(BoxRot3D, "LbRot3DHint", QString());
    LbRot3DHint->setFixedSize(120, 90);
    LbLength = HmModelLabel(BoxRot3D, "LbLength", "Length:");
    LbLengthVal = HmModelLabel(BoxRot3D, "LbLengthVal", "(value cm)");
    LbUnit = HmModelLabel(BoxRot3D, "LbUnit", "cm");
    label = HmModelLabel(BoxRot3D, "label", "-- vs --");
    LbDxy = HmModelLabel(BoxRot3D, "LbDxy", "dXY:");
    EdRot3DdXY = HmModelEdit(BoxRot3D, "EdRot3DdXY", 60);
    LbUnitdXY = HmModelLabel(BoxRot3D, "LbUnitdXY", "cm");
    LbDz = HmModelLabel(BoxRot3D, "LbDz", "dZ:");
    EdRot3DdZ = HmModelEdit(BoxRot3D, "EdRot3DdZ", 60);
    LbUnitdZ = HmModelLabel(BoxRot3D, "LbUnitdZ", "cm");
    tilt->addWidget(LbRotation3D, 0, 0);
    tilt->addWidget(EdRotation3D, 0, 1);
    tilt->addWidget(LbUnitRot, 0, 2);
    // The hint picture spans rows 0 to 4 in column 3, beside all the edits of the box.
    tilt->addWidget(LbRot3DHint, 0, 3, 5, 1);
    tilt->addWidget(LbLength, 1, 0);
    tilt->addWidget(LbLengthVal, 1, 1);
    tilt->addWidget(LbUnit, 1, 2);
    tilt->addWidget(label, 2, 0, 1, 3);
    tilt->addWidget(LbDxy, 3, 0);
    tilt->addWidget(EdRot3DdXY, 3, 1);
    tilt->addWidget(LbUnitdXY, 3, 2);
    tilt->addWidget(LbDz, 4, 0);
    tilt->addWidget(EdRot3DdZ, 4, 1);
    tilt->addWidget(LbUnitdZ, 4, 2);
    left->addWidget(BoxRot3D);

    BoxMaterial = new QGroupBox("Material", dialog);
    BoxMaterial->setObjectName("BoxMaterial");
    auto* material = new QGridLayout(BoxMaterial);
    LbEmission = HmModelLabel(BoxMaterial, "LbEmission", "Emission (0-255):");
    EdEmission = HmModelEdit(BoxMaterial, "EdEmission", 60);
    LbShininess = HmModelLabel(BoxMaterial, "LbShininess", "Shininess (0-100):");
    EdShininess = HmModelEdit(BoxMaterial, "EdShininess", 60);
    LbSpecularColor = HmModelLabel(BoxMaterial, "LbSpecularColor", "Specular color:");
    ImgSpecular = new CHmColorPickerLabel(BoxMaterial);
    ImgSpecular->setObjectName("ImgSpecular");
    ImgSpecular->setFixedSize(50, 17);
    material->addWidget(LbEmission, 0, 0);
    material->addWidget(EdEmission, 0, 1);
    material->addWidget(LbShininess, 1, 0);
    material->addWidget(EdShininess, 1, 1);
    material->addWidget(LbSpecularColor, 1, 2);
    material->addWidget(ImgSpecular, 1, 3);
    left->addWidget(BoxMaterial);

    auto* soundRow = new QHBoxLayout;
    LbSoundClip = HmModelLabel(dialog, "LbSoundClip", "Sound clip:");
    EdSoundClip = HmModelEdit(dialog, "EdSoundClip");
    BtnSoundClip = HmModelTool(dialog, "BtnSoundClip", "...");
    soundRow->addWidget(LbSoundClip);
    soundRow->addWidget(EdSoundClip);
    soundRow->addWidget(BtnSoundClip);
    left->addLayout(soundRow);

    ChkBillboard = new QCheckBox("Billboard (Texture)", dialog);
    ChkBillboard->setObjectName("ChkBillboard");
    left->addWidget(ChkBillboard);

    BoxShape3D = new QGroupBox("Shape", dialog);
    BoxShape3D->setObjectName("BoxShape3D");
    auto* shape = new QGridLayout(BoxShape3D);
    auto* thumbRow = new QHBoxLayout;
    LbLib3DImg = HmModelLabel(BoxShape3D, "LbLib3DImg", "Thumbnail:");
    EdLib3DImg = HmModelEdit(BoxShape3D, "EdLib3DImg");
    BtnLib3DImg = HmModelTool(BoxShape3D, "BtnLib3DImg", "...");
    EdLib3DImgIdx = HmModelEdit(BoxShape3D, "EdLib3DImgIdx", 30);
    BtnLib3DImgIdx = HmModelTool(BoxShape3D, "BtnLib3DImgIdx", "...");
    BtnLib3DImgReset = HmModelTool(BoxShape3D, "BtnLib3DImgReset", QString(), ":/icons/svg/Clear10.svg");
    // The order of this list is the order on screen, from left to right.
    for (QWidget* w : std::initializer_list<QWidget*>{LbLib3DImg, EdLib3DImg, BtnLib3DImg, EdLib3DImgIdx, BtnLib3DImgIdx,
                                                      BtnLib3DImgReset})
        thumbRow->addWidget(w);
    // Nine columns is the full width of this grid: the position row below takes columns 0 to 7 and
    // the Detect button takes column 8. Rows that should reach the right edge span all nine.
    shape->addLayout(thumbRow, 0, 0, 1, 9);
    auto* line = new QFrame(BoxShape3D);
    line->setFrameShape(QFrame::HLine);
    shape->addWidget(line, 1, 0, 1, 9);

    Lb3DObjectFile = HmModelLabel(BoxShape3D, "Lb3DObjectFile", "File with 3D model:");
    // Two lines of its own, the caption and the file types: wrapped into a
    // narrow column it took a third line its row had no room for.
    Lb3DObjectFile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdWrlProto = HmModelEdit(BoxShape3D, "EdWrlProto");
    // The path can't be typed; it changes through the buttons beside it, while the text remains
    // selectable.
    EdWrlProto->setReadOnly(true);
    EdWrlProto->setMinimumWidth(150);
    BtnWrlProtoOpen = HmModelTool(BoxShape3D, "BtnWrlProtoOpen", "...");
    BtnWrlFileClear = HmModelTool(BoxShape3D, "BtnWrlFileClear", QString(), ":/icons/svg/Clear10.svg");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(EdWrlProto);
    fileRow->addWidget(BtnWrlProtoOpen);
    fileRow->addWidget(BtnWrlFileClear);
    shape->addWidget(Lb3DObjectFile, 2, 0, 1, 2);
    shape->addLayout(fileRow, 2, 2, 1, 7);
    ChkWrlUseModelMaterial = new QCheckBox("Use material from the model", BoxShape3D);
    ChkWrlUseModelMaterial->setObjectName("ChkWrlUseModelMaterial");
    shape->addWidget(ChkWrlUseModelMaterial, 3, 2, 1, 7);
    LbWrlProto = HmModelLabel(BoxShape3D, "LbWrlProto", "VRML/X3D prototype");
    EdWrlProtoName = HmModelEdit(BoxShape3D, "EdWrlProtoName", 80);
    ChkWrlProtoStd = new QCheckBox("field SFNode appearance", BoxShape3D);
    ChkWrlProtoStd->setObjectName("ChkWrlProtoStd");
    shape->addWidget(LbWrlProto, 4, 0, 1, 2);
    shape->addWidget(EdWrlProtoName, 4, 2, 1, 2);
    shape->addWidget(ChkWrlProtoStd, 4, 4, 1, 5);

    LbWrlOffset = HmModelLabel(BoxShape3D, "LbWrlOffset", "Position");
    LbWrlOffX = HmModelLabel(BoxShape3D, "LbWrlOffX", "x");
    EdWrlOffX = HmModelEdit(BoxShape3D, "EdWrlOffX", 60);
    LbWrlOffY = HmModelLabel(BoxShape3D, "LbWrlOffY", "y");
    EdWrlOffY = HmModelEdit(BoxShape3D, "EdWrlOffY", 60);
    LbWrlOffZ = HmModelLabel(BoxShape3D, "LbWrlOffZ", "z");
    EdWrlOffZ = HmModelEdit(BoxShape3D, "EdWrlOffZ", 60);
    LbWrlOffsetUnit = HmModelLabel(BoxShape3D, "LbWrlOffsetUnit", "m");
    int column = 0;
    // Eight widgets go to columns 0 to 7, which puts the x, y and z edits in columns 2, 4 and 6.
    // The size row below relies on these numbers, so inserting a widget here means moving that row
    // too.
    for (QWidget* w : std::initializer_list<QWidget*>{LbWrlOffset, LbWrlOffX, EdWrlOffX, LbWrlOffY, EdWrlOffY,
                                                      LbWrlOffZ, EdWrlOffZ, LbWrlOffsetUnit})
        shape->addWidget(w, 5, column++);
    LbWrlProtoSize = HmModelLabel(BoxShape3D, "LbWrlProtoSize", "Size:");
    EdWrlWidth = HmModelEdit(BoxShape3D, "EdWrlWidth", 60);
    LbWrlSizeX = HmModelLabel(BoxShape3D, "LbWrlSizeX", QString(QChar(0x00D7)));
    EdWrlHeight = HmModelEdit(BoxShape3D, "EdWrlHeight", 60);
    LbWrlSizeY = HmModelLabel(BoxShape3D, "LbWrlSizeY", QString(QChar(0x00D7)));
    EdWrlZHeight = HmModelEdit(BoxShape3D, "EdWrlZHeight", 60);
    LbWrlProtoSizeUnit = HmModelLabel(BoxShape3D, "LbWrlProtoSizeUnit", "m");
    shape->addWidget(LbWrlProtoSize, 6, 0);
    // The size edits use columns 2, 4 and 6 to stand exactly under the x, y and z edits, with the
    // multiplication signs under the letters y and z.
    shape->addWidget(EdWrlWidth, 6, 2);
    shape->addWidget(LbWrlSizeX, 6, 3);
    shape->addWidget(EdWrlHeight, 6, 4);
    shape->addWidget(LbWrlSizeY, 6, 5);
    shape->addWidget(EdWrlZHeight, 6, 6);
    shape->addWidget(LbWrlProtoSizeUnit, 6, 7);
    BtnWrlProtoSizeDetect = HmModelTool(BoxShape3D, "BtnWrlProtoSizeDetect", "Detect");
    // A tool button has a fixed height by default; the expanding vertical policy lets it fill both
    // the position and the size row that it spans.
    BtnWrlProtoSizeDetect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    shape->addWidget(BtnWrlProtoSizeDetect, 5, 8, 2, 1);
    LbWrlRotation = HmModelLabel(BoxShape3D, "LbWrlRotation", "Rotation:");
    CbWrlRotation = new QComboBox(BoxShape3D);
    CbWrlRotation->setObjectName("CbWrlRotation");
    // The constructor selects an item by index, counting quarter turns from 0 to 3, so the items
    // must stay in that order.
    HmAddQuarterTurnItems(CbWrlRotation);
    BtnWrlSizeCopyToObject = HmModelTool(BoxShape3D, "BtnWrlSizeCopyToObject", "Set as object size");
    shape->addWidget(LbWrlRotation, 7, 0, 1, 2);
    shape->addWidget(CbWrlRotation, 7, 2, 1, 2);
    shape->addWidget(BtnWrlSizeCopyToObject, 7, 4, 1, 5);
    const SHmModelTextureControls textures = HmMakeModelTextureControls(BoxShape3D);
    LbWrlTextureFiles = textures.label;
    LsWrlTextureFiles = textures.list;
    BtnWrlTexFileAdd = textures.add;
    BtnWrlTexFileRemove = textures.remove;
    shape->addWidget(LbWrlTextureFiles, 8, 0, 1, 9);
    shape->addWidget(LsWrlTextureFiles, 9, 0, 1, 8);
    shape->addLayout(textures.buttons, 9, 8);
    LbWrlMeasure = HmMakeModelMeasureLabel(BoxShape3D, "LbWrlMeasure");
    shape->addWidget(LbWrlMeasure, 10, 0, 1, 9);
    left->addWidget(BoxShape3D);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Vertical, dialog);
    buttonBox->setObjectName("buttonBox");
    outer->addWidget(buttonBox, 0, Qt::AlignTop);
    // Cancel can close the dialog directly. OK is not connected here because the values have to be
    // stored first; the constructor routes it to BtnOKClick.
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// The part is kept as a plain pointer and written on OK, so it must outlive the dialog. The three
// undefined flags come separately because a bool field has no spare value to say "differs". The
// steps depend on each other: widgets first, then the base folder, then the file names that are
// shown relative to it.
CHmObjAdvPropDlg::CHmObjAdvPropDlg(bool userLibrary, CHmPart* part, bool multi, bool billboardUndefined,
                                   bool protoStdUndefined, bool modelMaterialUndefined, QWidget* parent)
    : QDialog(parent), m_pUi(std::make_unique<Ui_CHmObjAdvPropDlg>()), m_pPart(part), m_bMulti(multi)
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    ui.setupUi(this);
    // CustomizeWindowHint makes Qt honour the individual title bar hints, so removing the maximize
    // and context help buttons takes effect.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    HmSetPropertiesWindowIcon(this);

    CHmAppCore* core = HM_GetCore();
    CHmProject* project = core ? core->m_pProject : nullptr;
    // Without an open project there is no unit to follow, and lengths are shown in centimetres.
    m_nUnit = project ? project->m_nUnit : CHmUnits::eCentimeter;

    CHmLocalize* loc = HM_GetLoc();
    const int adv = loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg];
    const int obj = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    const CHmString text3D = loc->LocalizeMessage(48, "3D");
    setWindowTitle(text3D + " " + loc->LocalizeDlgString(adv, 1, "Object Properties - Advanced"));
    ui.BoxRot3D->setTitle(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eTransformDlg], 7, "Rotation") + " " +
                          text3D);
    ui.LbRotation3D->setText(loc->LocalizeMessage(142, "Angle") + ":");
    loc->LocalizeDlgItem(obj, 6, ui.LbLength);
    loc->LocalizeDlgItem(adv, 16, ui.BoxMaterial);
    loc->LocalizeDlgItem(adv, 10, ui.LbEmission);
    ui.LbShininess->setText(loc->LocalizeDlgString(adv, 17, "Shininess") + " (0-100):");
    loc->LocalizeDlgItem(adv, 18, ui.LbSpecularColor);
    loc->LocalizeDlgItem(adv, 15, ui.LbSoundClip);
    ui.ChkBillboard->setText(loc->LocalizeDlgString(loc->GetDlgIndex("Library"), 276, "Billboard") + " (" +
                             loc->LocalizeDlgString(adv, 2, "Texture") + ")");
    loc->LocalizeDlgItem(adv, 12, ui.BoxShape3D);
    ui.LbLib3DImg->setText(loc->LocalizeDlgString(adv, 13, "Thumbnail") + ":");
    // The formats go on a second line without their wildcard prefix, so a pattern such as *.obj is
    // shown as obj.
    ui.Lb3DObjectFile->setText(loc->LocalizeDlgString(adv, 21, "File with 3D model") + ":\n" +
                               ListOfSupported3dModelFormats().ReplaceAll("*.", ""));
    loc->LocalizeDlgItem(adv, 23, ui.ChkWrlUseModelMaterial);
    // The replacement works on the translated text, so X3D is mentioned without a separate
    // translation. A translation that does not contain VRML stays as it is.
    ui.LbWrlProto->setText(loc->LocalizeDlgString(adv, 14, "VRML prototype").ReplaceAll("VRML", "VRML/X3D"));
    loc->LocalizeDlgItem(obj, 7, ui.LbWrlOffset);
    ui.LbWrlProtoSize->setText(loc->LocalizeDlgString(obj, 17, "Size") + ":");
    loc->LocalizeDlgItem(adv, 19, ui.BtnWrlProtoSizeDetect);
    loc->LocalizeDlgItem(obj, 8, ui.LbWrlRotation);
    loc->LocalizeDlgItem(adv, 20, ui.BtnWrlSizeCopyToObject);
    loc->LocalizeButtonBox(ui.buttonBox);

    // BtnOKClick calls accept itself once everything is stored, so this signal must not be
    // connected to accept as well.
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &CHmObjAdvPropDlg::BtnOKClick);
    connect(ui.buttonBox, &QDialogButtonBox::helpRequested, this, &CHmObjAdvPropDlg::BtnHelpClick);
    connect(ui.BtnLib3DImg, &QToolButton::clicked, this, &CHmObjAdvPropDlg::BtnLib3DImgClick);
    connect(ui.BtnLib3DImgIdx, &QToolButton::clicked, this, &CHmObjAdvPropDlg::BtnLib3DImgIdxClick);
    connect(ui.BtnLib3DImgReset, &QToolButton::clicked, this, &CHmObjAdvPropDlg::BtnLib3DImgResetClick);
    connect(ui.BtnSoundClip, &QToolButton::clicked, this, &CHmObjAdvPropDlg::BtnSoundClipClick);
    connect(ui.BtnWrlProtoOpen, &QToolButton::clicked, this, &CHmObjAdvPropDlg::BtnWrlProtoOpenClick);
    connect(ui.ImgSpecular, &CHmClickableLabel::clicked, this, &CHmObjAdvPropDlg::BtnColorClick);
    connect(ui.BtnWrlProtoSizeDetect, &QToolButton::clicked, this, &CHmObjAdvPropDlg::on_BtnWrlProtoSizeDetect_clicked);
    connect(ui.BtnWrlSizeCopyToObject, &QToolButton::clicked, this,
            &CHmObjAdvPropDlg::on_BtnWrlSizeCopyToObject_clicked);
    connect(ui.BtnWrlFileClear, &QToolButton::clicked, this, &CHmObjAdvPropDlg::on_BtnWrlFileClear_clicked);
    connect(ui.BtnWrlTexFileAdd, &QToolButton::clicked, this, &CHmObjAdvPropDlg::on_BtnWrlTexFileAdd_clicked);
    connect(ui.BtnWrlTexFileRemove, &QToolButton::clicked, this, &CHmObjAdvPropDlg::on_BtnWrlTexFileRemove_clicked);
    connect(ui.LsWrlTextureFiles, &QListWidget::itemSelectionChanged, this,
            &CHmObjAdvPropDlg::on_LsWrlTextureFiles_itemSelectionChanged);
    // The textEdited signal reports typing but not setText, so filling the edits below does not
    // run these handlers.
    connect(ui.EdRotation3D, &QLineEdit::textEdited, this, &CHmObjAdvPropDlg::on_EdRotation3D_textEdited);
    connect(ui.EdRot3DdXY, &QLineEdit::textEdited, this, &CHmObjAdvPropDlg::on_EdRot3DdXY_textEdited);
    // The dZ edit shares the handler of the dXY edit.
    connect(ui.EdRot3DdZ, &QLineEdit::textEdited, this, &CHmObjAdvPropDlg::on_EdRot3DdXY_textEdited);

    if (layoutDirection() == Qt::RightToLeft)
    {
        // In right-to-left layouts the colon is placed in front, where it reads as the end of the
        // caption.
        ui.LbDxy->setText(":dXY");
        ui.LbDz->setText(":dZ");
    }
    // The emission controls are hidden but still take part in the round trip: the edit is filled
    // below and read again on OK. Removing them means changing both places.
    ui.LbEmission->hide();
    ui.EdEmission->hide();

    // The folder has to be known before the first RelativeName call below. Library parts are shown
    // relative to the folder of the user library file, other parts relative to the project's
    // storage path.
    if (userLibrary && core)
        m_sBaseFolder = core->m_UserLibrary.GetUserLibraryFile().ExtractFileFolder();
    else if (project)
        m_sBaseFolder = project->m_sStoragePath;

    CHmPart& p = *m_pPart;
    ShowUndefValue(ui.EdRotation3D, p.m_dRotation3D);
    // Read-only display: the height is formatted in the project's unit, or left blank when the
    // selected objects differ.
    ui.LbLengthVal->setText(p.m_dHeight == kHmDblDiffers ? QString()
                                                         : QString(HM_DblFormat(p.m_dHeight, eHmDblInches, false, m_nUnit)));
    ShowUndefValueInt(ui.EdEmission, p.m_nEmissiveColor);
    ui.ImgSpecular->SetColor(p.m_clMatSpecular);
    ShowUndefValueInt(ui.EdShininess, p.m_nMatShininess);
    ui.EdSoundClip->setText(RelativeName(p.m_sSoundClip));
    ui.EdLib3DImg->setText(RelativeName(p.m_sLib3DImgPng));
    ShowUndefValueInt(ui.EdLib3DImgIdx, p.m_nLib3DImgIdx);
    ui.EdWrlProto->setText(RelativeName(p.m_sWrlProto));
    // A single "?" item stands for texture lists that differ. As long as it is the sole item, OK
    // leaves the stored list alone when several objects are edited.
    if (IsMultPartValueUndef(p.m_WrlTextureFiles))
        ui.LsWrlTextureFiles->addItem("?");
    else
        for (const CHmString& file : p.m_WrlTextureFiles)
            ui.LsWrlTextureFiles->addItem(RelativeName(file));
    ui.EdWrlProtoName->setText(p.m_sWrlPrototype);
    ShowUndefValue(ui.EdWrlWidth, p.m_fWrlProtoWidth);
    ShowUndefValue(ui.EdWrlHeight, p.m_fWrlProtoHeight);
    ShowUndefValue(ui.EdWrlZHeight, p.m_fWrlProtoZHeight);
    ShowUndefValue(ui.EdWrlOffX, p.m_fWrlProtoOffX);
    ShowUndefValue(ui.EdWrlOffY, p.m_fWrlProtoOffY);
    ShowUndefValue(ui.EdWrlOffZ, p.m_fWrlProtoOffZ);
    // The model's sizes are exact measurements: an edit left as shown keeps
    // the stored value rather than its rounded text.
    HmRememberShownText({ui.EdWrlWidth, ui.EdWrlHeight, ui.EdWrlZHeight, ui.EdWrlOffX, ui.EdWrlOffY, ui.EdWrlOffZ});
    // The added 0.1 absorbs rounding before the cast cuts off the fraction: 269.99 / 90 is about
    // 2.9999, which becomes 3.0999 and gives index 3 instead of 2.
    const int rotationIndex = static_cast<int>(p.m_fWrlProtoRotation / 90.0 + 0.1);
    // Index -1 leaves the combo box without a selection. A negative angle gets it, and so does
    // 360, which yields index 4 and has no item.
    ui.CbWrlRotation->setCurrentIndex(p.m_fWrlProtoRotation >= 0 && rotationIndex <= 3 ? rotationIndex : -1);

    // The undefined flags are kept as members and recomputed on OK, since the part's bool can't
    // tell a common value from a mixed one.
    m_bProtoStdUndefined = protoStdUndefined;
    SetTristate(ui.ChkWrlProtoStd, protoStdUndefined, p.m_bWrlProtoStd);
    m_bModelMaterialUndefined = modelMaterialUndefined;
    SetTristate(ui.ChkWrlUseModelMaterial, modelMaterialUndefined, p.m_bWrlUseModelMaterial);
    EnableWrlControls();
    m_bBillboardUndefined = billboardUndefined;
    SetTristate(ui.ChkBillboard, billboardUndefined, p.m_bWrl3dAsBillboard);

    // Parts without the tilt capability show the box disabled, and BtnOKClick then skips WriteTilt
    // by the same test.
    const bool tilt = p.HasCap(HM_CAP_TILT_3D);
    ui.BoxRot3D->setEnabled(tilt);
    ui.LbRotation3D->setEnabled(tilt);
    ui.EdRotation3D->setEnabled(tilt);
    const QString unitText = CHmUnits::wsUnitText[m_nUnit];
    for (QLabel* label : {ui.LbUnit, ui.LbUnitdXY, ui.LbUnitdZ})
        label->setText(unitText);
    // Called by hand because setText above did not emit textEdited, so whatever depends on the
    // angle is brought up to date once.
    on_EdRotation3D_textEdited(ui.EdRotation3D->text());
    // Cleared after that call, so that merely opening the dialog does not count as an edit of the
    // tilt.
    m_bTiltEdited = false;

    // SetColor above was not followed by a draw, so the colour field is painted here, as
    // ColorDialogFinalize does after each change.
    GMDrawColorPicker(ui.ImgSpecular);
    // Comes last because the needed size depends on the translated texts and on which controls are
    // hidden.
    HM_FitFixedDialog(this);
}

CHmObjAdvPropDlg::~CHmObjAdvPropDlg() = default;

CHmString CHmObjAdvPropDlg::ListOfSupported3dModelFormats()
{
    return HM_ListOfSupported3dModelFormats();
}

void CHmObjAdvPropDlg::DetectProtosIn3dModelFile(const CHmString& path, QList<QString>& names, QList<bool>& flags)
{
    HM_DetectProtosIn3dModelFile(path, names, flags);
}

QString CHmObjAdvPropDlg::ModelFileFilter()
{
    // Qt separates filter entries by two semicolons, so this gives three choices, the first of
    // which follows the list of supported formats.
    return "All 3D formats (" + QString(ListOfSupported3dModelFormats()) +
           ");;VRML, X3D, X3DV prototype files (*.wrl *.x3d *.x3dv);;3D objects (*.glb *.gltf *.obj *.stl *.ply)";
}

// Exactly one "?" entry means that the lists differ. An empty list is a real value, namely no
// texture files, and must not be taken for the marker.
bool CHmObjAdvPropDlg::IsMultPartValueUndef(const std::vector<CHmString>& list)
{
    return list.size() == 1 && list.front() == "?";
}

// The same test on the list widget, used on OK to see whether the marker put there by the
// constructor is still alone.
bool CHmObjAdvPropDlg::IsMultPartControlUndef(const QListWidget* list)
{
    return list->count() == 1 && list->item(0)->text() == "?";
}

// Gives the form shown in the edits: relative to the base folder, with the platform's own
// separators. The "?" marker passes through unchanged, because it is not a path and later tests
// compare it literally.
CHmString CHmObjAdvPropDlg::RelativeName(const CHmString& fullPath) const
{
    if (fullPath == "?")
        return fullPath;
    return CHmString(QDir::toNativeSeparators(CHmUtils::MakeRelativePath(fullPath, m_sBaseFolder)));
}

// The way back from RelativeName. Separators are normalised before the path is joined with the
// base folder, so models\chair.obj shown on Windows becomes models/chair.obj first. Empty text
// stays empty, so that "no file" does not turn into a path.
CHmString CHmObjAdvPropDlg::FullName(const QString& shown) const
{
    const CHmString path(QDir::fromNativeSeparators(shown));
    if (path.IsEmpty())
        return path;
    return CHmUtils::MakeFullPath(path, m_sBaseFolder);
}

// Returns the name to keep in the part. With a project open the file goes through AddFileToProject
// and its result is what gets stored; with empty text or no project the full path is returned as
// it is. The changed flag tells the project whether the name differs from the one the part had.
CHmString CHmObjAdvPropDlg::StoredName(const QString& shown, bool changed) const
{
    const CHmString full = FullName(shown);
    CHmAppCore* core = HM_GetCore();
    if (full.IsEmpty() || !core || !core->m_pProject)
        return full;
    return core->m_pProject->AddFileToProject(full, changed);
}

// The hint is drawn whenever the dialog is shown, after the base class has handled the event.
void CHmObjAdvPropDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DrawRot3DHint();
}

// Copies the controls into the part. Fields still carrying a "differs" marker are skipped when
// several objects are edited, so their stored values remain, and the undefined flags are refreshed
// to match the boxes.
void CHmObjAdvPropDlg::BtnOKClick()
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    CHmPart& p = *m_pPart;
    if (p.HasCap(HM_CAP_TILT_3D))
        WriteTilt();
    // The comparison with the target is evaluated before the assignment, so it still sees the old
    // path. Both sides are full paths; comparing the shown relative text would report a change
    // each time.
    auto storeFile = [&](QLineEdit* edit, CHmString& target) {
        // The question mark is a marker only while several objects are edited; for a single part
        // the text is handled like other names.
        if (m_bMulti && edit->text() == "?")
            return;
        target = StoredName(edit->text(), FullName(edit->text()) != target);
    };
    storeFile(ui.EdSoundClip, p.m_sSoundClip);
    storeFile(ui.EdLib3DImg, p.m_sLib3DImgPng);
    storeFile(ui.EdWrlProto, p.m_sWrlProto);
    // The prototype name belongs to the model file. If the files differ and are left alone, the
    // name is left alone with them, so that one name isn't paired with several files.
    if (!m_bMulti || ui.EdWrlProto->text() != "?")
        p.m_sWrlPrototype = CHmString(ui.EdWrlProtoName->text());
    if (!m_bMulti || !IsMultPartControlUndef(ui.LsWrlTextureFiles))
    {
        // The old list is moved aside because the loop below needs it for comparison while the new
        // one is built. The clear that follows is needed, as a moved-from vector has no guaranteed
        // content.
        const std::vector<CHmString> before = std::move(p.m_WrlTextureFiles);
        p.m_WrlTextureFiles.clear();
        for (int i = 0; i < ui.LsWrlTextureFiles->count(); ++i)
        {
            const QString shown = ui.LsWrlTextureFiles->item(i)->text();
            // A file is new if its full path was not in the old list. With a.png stored and a.png
            // and b.png shown, a.png passes changed as false and b.png as true. The position plays
            // no part, so reordering does not mark files as changed.
            const bool named = std::find(before.begin(), before.end(), FullName(shown)) != before.end();
            p.m_WrlTextureFiles.push_back(StoredName(shown, !named));
        }
    }
    // A partially checked box sets the undefined flag and leaves the target as it was; otherwise
    // the flag is cleared and the box's state is stored.
    auto storeCheck = [](QCheckBox* box, bool& undefined, bool& target) {
        undefined = box->checkState() == Qt::PartiallyChecked;
        if (!undefined)
            target = box->isChecked();
    };
    storeCheck(ui.ChkWrlProtoStd, m_bProtoStdUndefined, p.m_bWrlProtoStd);
    storeCheck(ui.ChkWrlUseModelMaterial, m_bModelMaterialUndefined, p.m_bWrlUseModelMaterial);
    m_bBillboardUndefined = ui.ChkBillboard->checkState() == Qt::PartiallyChecked;
    // The billboard box doesn't use storeCheck because it has one more condition: while it is
    // disabled, the part keeps its stored value.
    if (!m_bBillboardUndefined && ui.ChkBillboard->isEnabled())
        p.m_bWrl3dAsBillboard = ui.ChkBillboard->isChecked();
    // The current value is passed along with each edit, and the cast drops a fraction, so 12.7
    // would be stored as 12.
    p.m_nEmissiveColor = static_cast<int32_t>(DblRead(ui.EdEmission, p.m_nEmissiveColor));
    p.m_nMatShininess = static_cast<int32_t>(DblRead(ui.EdShininess, p.m_nMatShininess));
    p.m_nLib3DImgIdx = static_cast<int32_t>(DblRead(ui.EdLib3DImgIdx, p.m_nLib3DImgIdx));
    p.m_clMatSpecular = ui.ImgSpecular->GetColor();
    // Has to run before accept, so that the part is complete when the caller sees the dialog
    // accepted.
    WriteModel();
    accept();
}

void CHmObjAdvPropDlg::BtnHelpClick()
{
    // Without an application core the button does nothing.
    if (CHmAppCore* core = HM_GetCore())
        core->OpenHelpTopic(23);
}

void CHmObjAdvPropDlg::BtnLib3DImgClick()
{
    CHmLocalize* loc = HM_GetLoc();
    const int adv = loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg];
    const CHmString chosen = CHmFileDialog::getOpenFileName(this, loc->LocalizeDlgString(adv, 8, "Select Image"),
                                                            loc->LocalizeDlgString(adv, 9, "Images") + " (*.png)");
    // Cancelling returns an empty name, which keeps the present thumbnail instead of clearing it.
    if (!chosen.IsEmpty())
        m_pUi->EdLib3DImg->setText(RelativeName(chosen));
}

void CHmObjAdvPropDlg::BtnLib3DImgIdxClick()
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    // The tiles are those of the thumbnail picture: with none named yet, the
    // picture is chosen first, and a cancelled choice asks nothing more.
    if (ui.EdLib3DImg->text().trimmed().isEmpty())
    {
        // The file dialog has closed by the time this returns, so the edit can be tested again at
        // once; if it is still empty, the choice was cancelled.
        BtnLib3DImgClick();
        if (ui.EdLib3DImg->text().trimmed().isEmpty())
            return;
    }
    // The edit shows a relative name, while the picker needs one that can be opened from anywhere.
    const CHmString file = FullName(ui.EdLib3DImg->text());
    // Here -1 stands for no tile, the same value that the reset button writes.
    const int index = static_cast<int>(DblRead(ui.EdLib3DImgIdx, -1));
    CHmThumbSelectDlg picker(this);
    // The image must be loaded before exec. On failure a message names the file, and the index
    // edit keeps its text.
    if (!picker.PrepareImage(file, index))
    {
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(loc->LocalizeMessage(28, "Cannot open file") + " " + file,
                             loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
        return;
    }
    // Only an accepted choice replaces the index; closing the picker in another way leaves it.
    if (picker.exec() == QDialog::Accepted)
        ui.EdLib3DImgIdx->setText(QString::number(picker.Selection()));
}

// Picture and index are reset together because an index has meaning only within its picture. The
// part itself keeps both until OK.
void CHmObjAdvPropDlg::BtnLib3DImgResetClick()
{
    m_pUi->EdLib3DImg->clear();
    m_pUi->EdLib3DImgIdx->setText("-1");
}

void CHmObjAdvPropDlg::BtnSoundClipClick()
{
    // The dialog title is the translated caption without its colon. The text call returns a copy,
    // so removing the colon does not alter the label.
    const CHmString chosen = CHmFileDialog::getOpenFileName(
        this, m_pUi->LbSoundClip->text().remove(QLatin1Char(':')), "WAV, OGG files (*.wav; *.ogg)");
    if (!chosen.IsEmpty())
        m_pUi->EdSoundClip->setText(RelativeName(chosen));
}

void CHmObjAdvPropDlg::BtnColorClick()
{
    Ui_CHmObjAdvPropDlg& ui = *m_pUi;
    // The sender function is null when the slot is called directly, so the method acts only on a
    // click of the specular colour field.
    if (sender() != ui.ImgSpecular)
        return;
    CHmColorDialogParams params;
    params.m_nColor = ui.ImgSpecular->GetColor();
    params.m_nFlags = 8;
    // The result does not come back from the call below but through ColorDialogFinalize on this
    // delegate, which uses the sender to find the field. The params live on the stack, so the
    // pointer is valid only until this method returns.
    params.m_pDelegate = this;
    params.m_pSender = ui.ImgSpecular;
    params.m_sTitle = CHmString(ui.LbSpecularColor->text());
    if (CHmAppCore* core = HM_GetCore())
        core->ExecuteCommonColorDialog(&params);
}

// Receives the colour chosen in the dialog started by BtnColorClick. The sender is compared with
// the known field before it is used, and others are ignored. The colour stays in the control until
// BtnOKClick copies it to the part.
void CHmObjAdvPropDlg::ColorDialogFinalize(CHmColorDialogParams* params)
{
    auto* field = static_cast<CHmColorPickerLabel*>(params->m_pSender);
    if (field != m_pUi->ImgSpecular)
        return;
    field->SetColor(params->m_nColor);
    // The field needs an explicit redraw after SetColor, as in the constructor.
    GMDrawColorPicker(field);
}
