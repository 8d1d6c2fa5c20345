/*
 * Runs the object properties dialog: it builds the main page, adds a description page and, for
 * some library objects, a page for their payload, and moves values between the controls and the
 * edited object. Reading copies the object into m_TempPart and fills the controls; a change in a
 * connected control goes through ShowPreview, which writes the controls into that copy and
 * repaints the picture. The real object is written by BtnOKClick through the same WriteToPart.
 * m_bUpdating keeps texts set by the code from being taken for user input, and the remembered
 * texts let untouched lengths keep their stored values.
 */
#include "properties/ObjPropDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QIcon>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/GdiMinus.h"
#include "graphics/PicBuf.h"
#include "platform/DrawingQt.h"
#include "widgets/CalculatorDlg.h"
#include "properties/ObjDescForm.h"
#include "properties/MrvWardrobePropForm.h"
#include "properties/ObjBanStairsPropForm.h"
#include "properties/ObjStairsPropForm.h"
#include "properties/PropDlgSupport.h"
#include "objects/PartPayloadStairs.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"
#include "widgets/DpiScale.h"
#include "widgets/ObjPropSync.h"

namespace
{
// Library numbers the constructor compares with m_nLibObjID to choose the payload page. An object
// with another number, or without a payload, gets just the main and description pages.
constexpr int kLibIdStairs = 65;
constexpr int kLibIdBanisterStairs = 162;
constexpr int kLibIdWardrobe = 1101;

// Gives null when there is no core or no project. ReadFromParams then reads a single object, and
// BtnOKClick writes nothing into the project.
CHmFloor* CurrentFloor()
{
    CHmAppCore* core = HM_GetCore();
    return core && core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
}

// The object names given by these helpers are more than labels for debugging: other pages find the
// main page's edits by them, as the description page does with "EdCaption", so a renamed edit
// loses its partner.
QLabel* NewLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* NewEdit(const char* name, QWidget* parent, int maxWidth = 90)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(maxWidth);
    return edit;
}

QCheckBox* NewCheck(const char* name, const QString& text, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

CHmColorPickerLabel* NewField(const char* name, int w, int h, QWidget* parent)
{
    auto* field = new CHmColorPickerLabel(parent);
    field->setObjectName(name);
    field->setFixedSize(w, h);
    return field;
}
} // namespace

// Creates the controls and their layout with English texts, most of which the constructor then
// replaces with localized ones. The page has no parent yet; it becomes the dialog's when the
// constructor adds it as a tab.
void Ui_CHmObjPropDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmObjPropDialog");
    dialog->setWindowTitle("Object Properties");
    pageBasic = new QWidget;
    pageBasic->setObjectName("pageBasic");
    QWidget* p = pageBasic;
    auto* columns = new QHBoxLayout(p);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* sizes = new QGridLayout;
    left->addLayout(sizes);
    int row = 0;
    LbCaption = NewLabel("LbCaption", "Caption:", p);
    EdCaption = NewEdit("EdCaption", p, 400);
    BtnCaptionVars = new QToolButton(p);
    BtnCaptionVars->setObjectName("BtnCaptionVars");
    BtnCaptionVars->setFixedSize(16, 16);
    BtnCaptionVars->setFocusPolicy(Qt::NoFocus);
    BtnCaptionVars->setPopupMode(QToolButton::InstantPopup);
    sizes->addWidget(LbCaption, row, 0);
    sizes->addWidget(EdCaption, row, 1, 1, 4);
    sizes->addWidget(BtnCaptionVars, row, 5);
    ++row;
    // Fills one grid row with a label, an edit and a unit. The pointers are taken by reference so
    // that the members themselves are set, and row moves on with each call, which makes the order
    // of the calls the order on the page.
    auto addLength = [&](QLabel*& label, const char* labelName, const QString& text, QLineEdit*& edit,
                         const char* editName, QLabel*& unit, const char* unitName) {
        label = NewLabel(labelName, text, p);
        edit = NewEdit(editName, p);
        unit = NewLabel(unitName, "cm", p);
        sizes->addWidget(label, row, 0);
        sizes->addWidget(edit, row, 1);
        sizes->addWidget(unit, row, 2);
        ++row;
    };
    addLength(LbActiveWidth, "LbActiveWidth", "Active width:", EdActiveWidth, "EdActiveWidth", LbUnitA, "LbUnitA");
    addLength(LbWidth, "LbWidth", "Width:", EdWidth, "EdWidth", LbUnit1, "LbUnit1");
    addLength(LbHeight, "LbHeight", "Length:", EdHeight, "EdHeight", LbUnit2, "LbUnit2");
    LbPos = NewLabel("LbPos", "Position", p);
    sizes->addWidget(LbPos, row++, 0);
    addLength(LbPosX, "LbPosX", "x:", EdPosX, "EdPosX", LbUnitX, "LbUnitX");
    addLength(LbPosY, "LbPosY", "y:", EdPosY, "EdPosY", LbUnitY, "LbUnitY");
    addLength(LbRotation, "LbRotation", "Rotation:", EdRotation, "EdRotation", LbRotUnit, "LbRotUnit");
    // addLength has written a length unit here. The degree sign replaces it, and this label is
    // left out of the constructor's loop that sets the project's unit.
    LbRotUnit->setText(QString::fromUtf8("°"));
    LbTable = NewLabel("LbTable", "Table:", p);
    BoxTableDims = new QWidget(p);
    BoxTableDims->setObjectName("BoxTableDims");
    auto* tableRow = new QHBoxLayout(BoxTableDims);
    tableRow->setContentsMargins(0, 0, 0, 0);
    auto newSpin = [&](const char* name) {
        auto* spin = new QSpinBox(BoxTableDims);
        spin->setObjectName(name);
        // The lowest value, -1, is shown as "_" and stands for no common count. WriteToPart takes
        // over counts from 1 up, so both -1 and 0 leave the table's own count as it is.
        spin->setRange(-1, 255);
        spin->setSpecialValueText("_");
        spin->setValue(3);
        return spin;
    };
    SpinTableCols = newSpin("SpinTableCols");
    auto* times = NewLabel("label", QString::fromUtf8("×"), BoxTableDims);
    SpinTableRows = newSpin("SpinTableRows");
    tableRow->addWidget(SpinTableCols);
    tableRow->addWidget(times);
    tableRow->addWidget(SpinTableRows);
    sizes->addWidget(LbTable, row, 0);
    sizes->addWidget(BoxTableDims, row, 1, 1, 3);
    ++row;

    GroupBox3D = new QGroupBox("3D", p);
    GroupBox3D->setObjectName("GroupBox3D");
    auto* grid3d = new QGridLayout(GroupBox3D);
    LbPos2 = NewLabel("LbPos2", "Position", GroupBox3D);
    LbPosZ = NewLabel("LbPosZ", "z:", GroupBox3D);
    EdPosZ = NewEdit("EdPosZ", GroupBox3D);
    LbUnit5 = NewLabel("LbUnit5", "cm", GroupBox3D);
    BtnZTerrain = new QToolButton(GroupBox3D);
    BtnZTerrain->setObjectName("BtnZTerrain");
    BtnZTerrain->setText(QString::fromUtf8("⬇"));
    LbHeight2 = NewLabel("LbHeight2", "Height:", GroupBox3D);
    EdZHeight = NewEdit("EdZHeight", GroupBox3D);
    LbUnit6 = NewLabel("LbUnit6", "cm", GroupBox3D);
    BtnSaveUserLib = new QPushButton("Save to Library", GroupBox3D);
    BtnSaveUserLib->setObjectName("BtnSaveUserLib");
    grid3d->addWidget(LbPos2, 0, 0);
    grid3d->addWidget(LbPosZ, 0, 1);
    grid3d->addWidget(EdPosZ, 0, 2);
    grid3d->addWidget(LbUnit5, 0, 3);
    grid3d->addWidget(BtnZTerrain, 0, 4);
    grid3d->addWidget(LbHeight2, 1, 0, 1, 2);
    grid3d->addWidget(EdZHeight, 1, 2);
    grid3d->addWidget(LbUnit6, 1, 3);
    grid3d->addWidget(BtnSaveUserLib, 2, 0, 1, 5);
    left->addWidget(GroupBox3D);

    ChkSnap = NewCheck("ChkSnap", "Snap to wall", p);
    ChkOpened = NewCheck("ChkOpened", "Opened", p);
    ChkLockGroup = NewCheck("ChkLockGroup", "Forbid ungrouping", p);
    BtnAdvanced = new QPushButton("More... (3D)", p);
    BtnAdvanced->setObjectName("BtnAdvanced");
    left->addWidget(ChkSnap);
    left->addWidget(ChkOpened);
    left->addWidget(ChkLockGroup);
    left->addWidget(BtnAdvanced);
    left->addStretch();

    ImgPreview = NewLabel("ImgPreview", QString(), p);
    ImgPreview->setMinimumSize(140, 140);
    ImgPreview->setAlignment(Qt::AlignCenter);
    right->addWidget(ImgPreview, 1);
    BtnSelectImage = new QPushButton("Select Image...", p);
    BtnSelectImage->setObjectName("BtnSelectImage");
    right->addWidget(BtnSelectImage);
    // Adds a line with a text and a "..." button to the right column. The button takes no focus,
    // so clicking it does not move the cursor out of an edit.
    auto addPicker = [&](QLabel*& label, const char* labelName, const QString& text, QToolButton*& button,
                         const char* buttonName) {
        auto* line = new QHBoxLayout;
        label = NewLabel(labelName, text, p);
        button = new QToolButton(p);
        button->setObjectName(buttonName);
        button->setText("...");
        button->setFocusPolicy(Qt::NoFocus);
        line->addWidget(label, 1);
        line->addWidget(button);
        right->addLayout(line);
    };
    addPicker(LbSubType, "LbSubType", "Appearance: 1/20", BtnSubType, "BtnSubType");
    addPicker(LbDoorHandleType, "LbDoorHandleType", "Handle type: 1/9", BtnDoorHandleType, "BtnDoorHandleType");

    GroupBoxColors = new QGroupBox("Colors", p);
    GroupBoxColors->setObjectName("GroupBoxColors");
    auto* colours = new QGridLayout(GroupBoxColors);
    ChkLine = NewCheck("ChkLine", "Line:", GroupBoxColors);
    ImgColor = NewField("ImgColor", 50, 17, GroupBoxColors);
    ChkFill = NewCheck("ChkFill", "Fill:", GroupBoxColors);
    ImgFill = NewField("ImgFill", 50, 50, GroupBoxColors);
    LbLineEnds = NewLabel("LbLineEnds", "Ends:", GroupBoxColors);
    SegmLineEnds = new CHmSegmentedControl(GroupBoxColors);
    SegmLineEnds->setObjectName("SegmLineEnds");
    ChkTextColor = NewCheck("ChkTextColor", "Caption:", GroupBoxColors);
    ImgTextColor = NewField("ImgTextColor", 50, 17, GroupBoxColors);
    ChkDoorframe = NewCheck("ChkDoorframe", "Doorframe:", GroupBoxColors);
    LbThickness = NewLabel("LbThickness", "Thickness:", GroupBoxColors);
    EdThickness = NewEdit("EdThickness", GroupBoxColors, 70);
    LbUnitThick = NewLabel("LbUnitThick", "cm", GroupBoxColors);
    ChkFrontColor = NewCheck("ChkFrontColor", "Front:", GroupBoxColors);
    ImgFrontColor = NewField("ImgFrontColor", 50, 50, GroupBoxColors);
    colours->addWidget(ChkLine, 0, 0);
    colours->addWidget(ImgColor, 0, 1, 1, 3);
    colours->addWidget(ChkFill, 1, 0);
    colours->addWidget(ImgFill, 1, 1, 1, 3);
    colours->addWidget(LbLineEnds, 2, 0);
    colours->addWidget(SegmLineEnds, 2, 1, 1, 3);
    colours->addWidget(ChkTextColor, 3, 0);
    colours->addWidget(ImgTextColor, 3, 1, 1, 3);
    colours->addWidget(ChkDoorframe, 4, 0);
    colours->addWidget(LbThickness, 5, 0);
    colours->addWidget(EdThickness, 5, 1);
    colours->addWidget(LbUnitThick, 5, 2);
    colours->addWidget(ChkFrontColor, 6, 0);
    colours->addWidget(ImgFrontColor, 6, 1, 1, 3);
    right->addWidget(GroupBoxColors);
    BtnChangeType = new QPushButton(QString::fromUtf8("Change Type ▼"), p);
    BtnChangeType->setObjectName("BtnChangeType");
    right->addWidget(BtnChangeType);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttonBox->setObjectName("buttonBox");

    // The layout is built in columns and groups, so the Tab order is set by hand. Each call links
    // one control to its predecessor; the loop starts at 1 and makes 13 links from the 14 entries,
    // which must run in this order for the chain to hold.
    QWidget* tabOrder[] = {EdCaption, EdWidth,  EdHeight,     EdPosX,       EdPosY,      EdRotation, EdPosZ,
                           EdZHeight, ChkLine, ChkFill,      ChkTextColor, ChkDoorframe, EdThickness, ChkFrontColor};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

CHmObjPropDialog::CHmObjPropDialog(CHmPart* part, bool multi, QWidget* parent)
    : QDialog(parent), m_pUi(std::make_unique<Ui_CHmObjPropDialog>()), m_pPart(part), m_bMulti(multi)
{
    CHmAppCore* core = HM_GetCore();
    // The unit is fixed when the dialog is made. It selects the unit text shown beside the
    // lengths, with centimetres when no project is open.
    m_nUnit = core && core->m_pProject ? core->m_pProject->m_nUnit : CHmUnits::eCentimeter;
    Ui_CHmObjPropDialog& ui = *m_pUi;
    ui.setupUi(this);
    // Fixes the dialog's size for the user and removes the maximize and help buttons. The code
    // itself still resizes it with adjustSize when controls are hidden.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);

    HmSetPropertiesWindowIcon(this);
    // The payload page, chosen by the library object it belongs to.
    if (part && part->HasCap(HM_CAP_PAYLOAD) && part->m_pPayload && part->m_nLibObjID == kLibIdStairs)
    {
        // The payload pages start without a parent and become the dialog's when inserted as a tab.
        // m_pMainDialog is set at once, since a page needs the dialog to reach the main page's
        // edits when it registers.
        auto* stairs = new CHmObjStairsPropForm(nullptr);
        stairs->m_pMainDialog = this;
        m_pPayloadPage = stairs;
    }
    else if (part && part->HasCap(HM_CAP_PAYLOAD) && part->m_pPayload && part->m_nLibObjID == kLibIdBanisterStairs)
    {
        auto* banister = new CHmObjBanStairsPropForm(nullptr);
        banister->m_pMainDialog = this;
        m_pPayloadPage = banister;
    }
    else if (part && part->HasCap(HM_CAP_PAYLOAD) && part->m_pPayload && part->m_nLibObjID == kLibIdWardrobe)
    {
        auto* wardrobe = new CHmMrvWardrobePropForm(nullptr);
        wardrobe->m_pMainDialog = this;
        m_pPayloadPage = wardrobe;
    }
    m_pDescPage = new CHmObjDescForm(nullptr);
    m_pDescPage->m_pMainDialog = this;

    CHmLocalize* loc = HM_GetLoc();
    const int sec = HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    loc->LocalizeDlgItem(sec, 4, ui.LbCaption);
    ui.LbActiveWidth->setText(loc->LocalizeDlgString(sec, 52, "Active width") + ":");
    loc->LocalizeDlgItem(sec, 5, ui.LbWidth);
    loc->LocalizeDlgItem(sec, 6, ui.LbHeight);
    loc->LocalizeDlgItem(sec, 7, ui.LbPos);
    loc->LocalizeDlgItem(sec, 8, ui.LbRotation);
    ui.LbTable->setText(loc->LocalizeMessage(210, "Table") + ":");
    ui.GroupBox3D->setTitle(loc->LocalizeMessage(48, "3D"));
    loc->LocalizeDlgItem(sec, 7, ui.LbPos2);
    loc->LocalizeDlgItem(sec, 26, ui.LbHeight2);
    ui.BtnSaveUserLib->setText(loc->LocalizeMessage(156, "Save to Library"));
    ui.BtnSelectImage->setText(
        loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], 8, "Select Image") + "...");
    loc->LocalizeDlgItem(sec, 20, ui.ChkSnap);
    loc->LocalizeDlgItem(sec, 38, ui.ChkOpened);
    loc->LocalizeDlgItem(sec, 49, ui.ChkLockGroup);
    ui.BtnAdvanced->setText(loc->LocalizeDlgString(sec, 39, "More...") + " (" + loc->LocalizeMessage(48, "3D") +
                            ")");
    loc->LocalizeDlgItem(sec, 10, ui.GroupBoxColors);
    loc->LocalizeDlgItem(sec, 11, ui.ChkLine);
    loc->LocalizeDlgItem(sec, 12, ui.ChkFill);
    loc->LocalizeDlgItem(sec, 41, ui.LbLineEnds);
    loc->LocalizeDlgItem(sec, 13, ui.ChkTextColor);
    ui.ChkDoorframe->setText(loc->LocalizeDlgString(sec, 44, "Doorframe") + ":");
    loc->LocalizeDlgItem(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eEditWallsDlg], 6, ui.LbThickness);
    loc->LocalizeDlgItem(sec, 40, ui.ChkFrontColor);
    ui.BtnChangeType->setText(loc->LocalizeDlgString(sec, 51, "Change Type") + " ▼");
    loc->LocalizeButtonBox(ui.buttonBox);
    if (core)
        ui.BtnZTerrain->setToolTip(core->GetMainToolbarButtonHint(static_cast<EHmMainToolbarButtonCode>(165), false));
    ui.SegmLineEnds->setStandardType(CHmSegmentedControl::eLineEnds);

    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &CHmObjPropDialog::BtnOKClick);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The four colour fields share one slot, as do the edits further down, so a new field of the
    // same kind only has to join the list.
    for (CHmColorPickerLabel* field : {ui.ImgColor, ui.ImgFill, ui.ImgTextColor, ui.ImgFrontColor})
        connect(field, &CHmClickableLabel::clicked, this, &CHmObjPropDialog::BtnColorClick);
    connect(ui.BtnSelectImage, &QPushButton::clicked, this, &CHmObjPropDialog::BtnSelectImageClick);
    // textChanged also fires when the code sets a text, unlike textEdited; this is why
    // EdCaptionChange begins by testing m_bUpdating. The position edits are not in the list, so
    // typing a position does not refresh the preview by this route.
    for (QLineEdit* edit : {ui.EdCaption, ui.EdWidth, ui.EdActiveWidth, ui.EdHeight, ui.EdZHeight, ui.EdThickness,
                            ui.EdRotation})
        connect(edit, &QLineEdit::textChanged, this, &CHmObjPropDialog::EdCaptionChange);
    connect(ui.SpinTableCols, &QSpinBox::valueChanged, this, &CHmObjPropDialog::EdCaptionChange);
    connect(ui.SpinTableRows, &QSpinBox::valueChanged, this, &CHmObjPropDialog::EdCaptionChange);
    connect(ui.EdRotation, &QLineEdit::editingFinished, this, &CHmObjPropDialog::EdRotationExit);
    connect(ui.BtnAdvanced, &QPushButton::clicked, this, &CHmObjPropDialog::BtnAdvancedClick);
    connect(ui.BtnSubType, &QToolButton::clicked, this, &CHmObjPropDialog::BtnSubTypeClick);
    connect(ui.BtnDoorHandleType, &QToolButton::clicked, this, &CHmObjPropDialog::BtnDoorHandleTypeClick);
    connect(ui.BtnSaveUserLib, &QPushButton::clicked, this, &CHmObjPropDialog::BtnSaveToLibraryClick);
    // clicked comes from the user's action and not from setChecked, so filling the boxes in
    // ReadFromPart starts no preview.
    for (QCheckBox* check : {ui.ChkLine, ui.ChkFill, ui.ChkFrontColor, ui.ChkTextColor, ui.ChkDoorframe, ui.ChkSnap})
        connect(check, &QCheckBox::clicked, this, &CHmObjPropDialog::slotShowPreview);
    connect(ui.BtnZTerrain, &QToolButton::clicked, this, &CHmObjPropDialog::on_BtnZTerrain_clicked);
    connect(ui.ChkDoorframe, &QCheckBox::clicked, this, &CHmObjPropDialog::on_ChkDoorframe_clicked);
    connect(ui.ChkLockGroup, &QCheckBox::clicked, this, &CHmObjPropDialog::on_ChkLockGroup_clicked);
    connect(ui.BtnChangeType, &QPushButton::clicked, this, &CHmObjPropDialog::on_BtnChangeType_clicked);
    // The preview label has no picture of its own; eventFilter catches its paint events and draws
    // the object there.
    ui.ImgPreview->installEventFilter(this);

    m_pCalculator = new CHmCalculatorDlg(this);
    for (QLineEdit* edit : {ui.EdPosX, ui.EdPosY, ui.EdPosZ, ui.EdWidth, ui.EdHeight, ui.EdZHeight, ui.EdActiveWidth})
        m_pCalculator->CalcForEdit(edit);

    // The pages look up the main page's edits, so they register once the
    // main page is a child of the dialog.
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName("tabWidget");
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_pTabs);
    main->addWidget(ui.buttonBox);
    m_pTabs->addTab(ui.pageBasic, loc->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPopupMenu], 1, "Properties"));
    m_pTabs->addTab(m_pDescPage, loc->LocalizeDlgString(sec, 50, "Description"));
    // The page derives from both QWidget and CHmObjPropSync, and the pointer held is of the second
    // type, so a dynamic cast is needed to cross to the widget. With no payload page the pointer
    // is null and the cast gives null. Inside the block part is not null, because a payload page
    // is made just for a given part.
    if (auto* stairs = dynamic_cast<QWidget*>(m_pPayloadPage))
    {
        m_pTabs->insertTab(0, stairs, CHmPart::TypeLocalNameFromID(part->m_nType, part->m_nLibObjID));
        // Inserting a tab before the current one leaves the old page selected, so the new first
        // page has to be chosen explicitly.
        m_pTabs->setCurrentIndex(0);
    }
    if (m_pPayloadPage)
        m_pPayloadPage->RegisterSyncControls();
    m_pDescPage->RegisterSyncControls();
    // Once every page is the dialog's, so that their fixed labels are found.
    HM_DpiScaleFixedLabels(this);

    // Reading comes after the pages have registered, so that they can take over the main page's
    // values while they are filled. The colour fields are drawn afterwards because they show what
    // has been read.
    ReadFromParams(part);
    for (CHmColorPickerLabel* field : {ui.ImgColor, ui.ImgFill, ui.ImgTextColor, ui.ImgFrontColor})
        PropFormDrawColorPicker(field);

    const QString unitText = CHmUnits::wsUnitText[m_nUnit];
    for (QLabel* label : {ui.LbUnit1, ui.LbUnit2, ui.LbUnitA, ui.LbUnitX, ui.LbUnitY, ui.LbUnit5, ui.LbUnit6,
                          ui.LbUnitThick})
        label->setText(unitText);
    if (layoutDirection() == Qt::RightToLeft)
    {
        // Beside the edits, the units read toward them; a unit that is
        // itself written right to left keeps its own side.
        const Qt::Alignment towardEdit = Qt::AlignRight | Qt::AlignVCenter;
        if (!unitText.isRightToLeft())
            for (QLabel* label : {ui.LbUnit1, ui.LbUnit2, ui.LbUnitA, ui.LbUnitX, ui.LbUnitY, ui.LbUnit5, ui.LbUnit6})
                label->setAlignment(towardEdit);
        // The degree sign has no reading direction that would call for the exception above, so it
        // is aligned toward its edit in either case.
        ui.LbRotUnit->setAlignment(towardEdit);
        // For a right-to-left layout the colon is put on the other side of the letter, between it
        // and the edit.
        ui.LbPosX->setText(":x");
        ui.LbPosY->setText(":y");
        ui.LbPosZ->setText(":z");
    }
    // The button that works with the terrain is useful when there are terrain points or the ground
    // lies off zero. A ground height below 1e-7 in size counts as zero, so rounding remains do not
    // bring the button up.
    const bool hasTerrain = core && core->m_pProject &&
                            (core->m_pProject->m_Terrain.GetPointCount() > 0 ||
                             std::fabs(core->m_pProject->m_dGroundPosZ) >= 1e-7);
    ui.BtnZTerrain->setVisible(hasTerrain);
    // The hidden edits are still filled by ReadFromParams. Since nobody can type in them they stay
    // unedited, and WriteToPart leaves the object's position and rotation alone.
    if (!HM_GetOptions()->bShowObjPositionsInGui)
        for (QWidget* w : std::initializer_list<QWidget*>{ui.LbPos, ui.LbPosX, ui.LbPosY, ui.LbRotation, ui.EdPosX,
                                                          ui.EdPosY, ui.EdRotation, ui.LbUnitX, ui.LbUnitY,
                                                          ui.LbRotUnit})
            w->setVisible(false);
    adjustSize();
}

CHmObjPropDialog::~CHmObjPropDialog() = default;

// Common format for the sizes, the thickness and the z position. The x and y positions use
// eHmDblPlain instead, so a change here does not reach them.
CHmString CHmObjPropDialog::LengthText(double value) const
{
    return HM_DblFormat(value, eHmDblInches, false, -1);
}

// Brings an angle into the range from 0 up to but not including 360: 450 becomes 90 and -90
// becomes 270. The two markers for differing values and numbers that are not finite pass
// unchanged, because fmod would turn a marker into an ordinary angle.
double CHmObjPropDialog::NormalizeAngle(double angle)
{
    if (angle == HM_DIFFERS || angle == HM_DIFFERS2 || !std::isfinite(angle))
        return angle;
    // fmod keeps the sign of its first argument, so -450 gives -90 here and needs the full turn
    // added below.
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    // Adding 360 to a tiny negative angle such as -1e-20 rounds to exactly 360, which this step
    // turns into 0.
    if (angle >= 360.0)
        angle -= 360.0;
    return angle;
}

// Either argument turns writing to the project off, so OK then changes the given object directly.
// The argument itself decides what showEvent disables and hides, so the call has to come before
// the dialog is shown.
void CHmObjPropDialog::SetLibraryItemMode(bool libraryItem)
{
    m_bLibraryItem = libraryItem;
    m_bWriteToProject = false;
}

void CHmObjPropDialog::ReadFromParams(CHmPart* part)
{
    // Without an object the controls keep the state setupUi gave them.
    if (!part)
        return;
    CHmFloor* floor = CurrentFloor();
    // Under the side editor the objects hold side-view values; the dialog
    // shows and edits their real sizes.
    CHmAppCore* core = HM_GetCore();
    // The result tells whether the objects were really converted, and just then are they converted
    // back below. Every way out after this point must pass that second call, or the floor would be
    // left with the real sizes in place of the side-view ones.
    const bool sideView = core && core->SideEditorObjectsInPlanTerms(true);
    // Reading a selection needs the floor that holds it; without a floor the dialog falls back to
    // the one object passed in.
    if (m_bMulti && floor)
        MultiReadFromPart(floor, part);
    else
        ReadFromPart(part, false);
    if (sideView)
        core->SideEditorObjectsInPlanTerms(false);
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // Must follow the filling of the edits. WriteToPart asks HmIsEdited whether a text still is
    // the one remembered here, so a length the user did not touch keeps its stored value, whatever
    // rounding the display made.
    HmRememberShownText({ui.EdPosX, ui.EdPosY, ui.EdPosZ, ui.EdWidth, ui.EdHeight, ui.EdZHeight, ui.EdActiveWidth,
                         ui.EdThickness, ui.EdRotation});
}

// Takes one object into the working copy and the controls. The order matters: the colours get
// defaults before ReadColors, and the other pages read last, when the main page's edits they are
// paired with are already filled.
void CHmObjPropDialog::ReadFromPart(CHmPart* part, bool multi)
{
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // The copy receives the preview's changes, so the real object stays as it was until OK and
    // Cancel has nothing to undo.
    m_TempPart = *part;
    // A group in the side view holds only what that side shows of it.
    if (CHmAppCore* core = HM_GetCore())
        core->SideEditorRecoverSubParts(&m_TempPart);
    ui.ImgColor->SetColor(0);
    ui.ImgFill->SetColor(0xFFFFFF);
    ui.ImgTextColor->SetColor(0);
    // Each setText below fires textChanged. Without this flag EdCaptionChange would call
    // ShowPreview and write half-filled controls into m_TempPart.
    m_bUpdating = true;

    ui.EdCaption->setText(part->m_sCaption);
    ui.EdWidth->setText(LengthText(part->m_dWidth));
    ui.EdHeight->setText(LengthText(part->m_dHeight));
    ui.EdZHeight->setText(LengthText(part->m_dZHeight));
    ui.EdActiveWidth->setText(LengthText(part->m_dActiveWidth));
    double x = part->m_dPosX, y = part->m_dPosY;
    // Positions are stored in image coordinates and shown in local ones. WriteToPart makes the
    // opposite conversion, and the two must stay a pair.
    if (CHmAppCore* core = HM_GetCore())
        core->TranslateCoordImageToLocal(x, y);
    // Position and rotation belong to a single object, so a read for a selection leaves these
    // three edits alone.
    if (!multi)
    {
        ui.EdPosX->setText(HM_DblFormat(x, eHmDblPlain));
        ui.EdPosY->setText(HM_DblFormat(y, eHmDblPlain));
        ui.EdRotation->setText(CHmString(NormalizeAngle(part->m_dRotation)));
    }
    ui.EdPosZ->setText(LengthText(part->m_dPosZ));
    ui.EdThickness->setText(LengthText(part->m_dThickness));

    ReadColors(part);

    // A box left in three-state mode could be partially checked, which WriteToPart takes as "leave
    // the object's value". For one object each box has a definite state.
    for (QCheckBox* check : {ui.ChkSnap, ui.ChkOpened, ui.ChkDoorframe, ui.ChkLockGroup})
        check->setTristate(false);
    ui.ChkSnap->setChecked(part->m_bSnapToWall);
    ui.ChkOpened->setChecked(part->m_bOpened);
    ui.ChkDoorframe->setChecked(part->m_bDoorframe);
    // The group lock is one bit, of value 4, in m_nLocked; the other bits do not influence the
    // box.
    ui.ChkLockGroup->setChecked((part->m_nLocked & 4) != 0);
    m_sUnlockPasswordDigest = part->m_sUnlockPassword;

    int rows = 1, cols = 1;
    part->GetTableRowsCols(rows, cols);
    ui.SpinTableCols->setValue(cols);
    ui.SpinTableRows->setValue(rows);

    m_nSubType = part->m_nSubType;
    m_nHandleType = part->m_nHandleType;
    UpdateSubTypeText();
    EnableControlsFromType();
    // The pages are told to read a single object whatever multi says here.
    if (m_pPayloadPage)
        m_pPayloadPage->ReadFromPart(part, false);
    m_pDescPage->ReadFromPart(part, false);
    m_bUpdating = false;
    // The controls now agree with the object's type, so WriteToPart has no new type to hand to a
    // selection until it is changed again.
    m_bTypeChanged = false;
}

// Writes the controls into target, which is m_TempPart for a preview and a real object on OK.
// Plain values come first, then the other pages, then the size rules, which therefore have the
// last word over sizes typed or set by a page. Values that are marked as differing or were not
// edited leave the target's own.
void CHmObjPropDialog::WriteToPart(CHmPart* target, bool multi)
{
    if (!target)
        return;
    Ui_CHmObjPropDialog& ui = *m_pUi;
    const bool toTemp = target == &m_TempPart;
    // Taken before anything is changed, because the aspect rules near the end need the proportions
    // the object had on entry.
    double oldSizes[3] = {target->m_dWidth, target->m_dHeight, target->m_dZHeight};

    // In a selection each object keeps its own type unless the user has chosen a new one.
    if (!multi || m_bTypeChanged)
    {
        target->m_nType = m_TempPart.m_nType;
        target->m_nLibObjID = m_TempPart.m_nLibObjID;
    }
    const CHmString caption(ui.EdCaption->text());
    if (!multi || caption != "?")
        target->m_sCaption = caption;

    CHmAppCore* core = HM_GetCore();
    // An untouched edit leaves the value alone, and the present value is also the fallback passed
    // to the reader.
    auto readLength = [](QLineEdit* edit, double& value) {
        if (HmIsEdited(edit))
            value = HM_DblReadText(edit, value);
    };
    // x and y are converted together, so an edit of either one takes both through local
    // coordinates and back. With neither edited the step is skipped, and the stored position is
    // not exposed to rounding in the two conversions.
    if (HmIsEdited(ui.EdPosX) || HmIsEdited(ui.EdPosY))
    {
        double x = target->m_dPosX, y = target->m_dPosY;
        if (core)
            core->TranslateCoordImageToLocal(x, y);
        readLength(ui.EdPosX, x);
        readLength(ui.EdPosY, y);
        if (core)
            core->TranslateCoordLocalToImage(x, y);
        target->m_dPosX = x;
        target->m_dPosY = y;
    }
    readLength(ui.EdPosZ, target->m_dPosZ);

    double height = target->m_dHeight;
    double width = target->m_dWidth;
    readLength(ui.EdHeight, height);
    readLength(ui.EdWidth, width);
    // Both sizes are gathered first so that ResizePart is called once with the final pair. An
    // exact comparison is right here: an unedited size is still the very same number.
    if (width != target->m_dWidth || height != target->m_dHeight)
        target->ResizePart(width, height);
    readLength(ui.EdZHeight, target->m_dZHeight);
    if (target->HasCap(HM_CAP_ACTIVE_WIDTH))
        readLength(ui.EdActiveWidth, target->m_dActiveWidth);
    if (target->HasCap(HM_CAP_THICKNESS))
        readLength(ui.EdThickness, target->m_dThickness);

    if (target->HasCap(HM_CAP_ROTATABLE) && HmIsEdited(ui.EdRotation))
    {
        // An unreadable text leaves ok false and the rotation unchanged. A readable one is
        // normalized, so 370 is stored as 10.
        bool ok = false;
        const double angle = DblRead(ui.EdRotation, target->m_dRotation, &ok);
        if (ok)
            target->m_dRotation = NormalizeAngle(angle);
    }
    // The tilt has no edit on this page; it comes from m_TempPart, unless it holds the marker for
    // differing values.
    if (target->HasCap(HM_CAP_TILT_3D) && std::fabs(m_TempPart.m_dRotation3D - HM_DIFFERS) >= 1e-7)
        target->m_dRotation3D = m_TempPart.m_dRotation3D;

    WriteColors(target, multi, oldSizes);
    const double oldWidth = oldSizes[0], oldHeight = oldSizes[1], oldZHeight = oldSizes[2];

    // A partially checked box means that the objects of a selection disagree, so each keeps its
    // own setting. The two boxes below follow the same rule.
    if (ui.ChkSnap->checkState() != Qt::PartiallyChecked)
        target->m_bSnapToWall = ui.ChkSnap->isChecked();
    if (ui.ChkOpened->checkState() != Qt::PartiallyChecked)
        target->m_bOpened = ui.ChkOpened->isChecked();
    if (ui.ChkDoorframe->checkState() != Qt::PartiallyChecked)
        target->m_bDoorframe = ui.ChkDoorframe->isChecked();
    WriteGroupLock(target);

    // The values the advanced 3D dialog edits live in the temporary part.
    if (!toTemp)
    {
        const CHmPart& t = m_TempPart;
        if (t.m_sSoundClip != "?")
            target->m_sSoundClip = t.m_sSoundClip;
        if (t.m_sLib3DImgPng != "?")
            target->m_sLib3DImgPng = t.m_sLib3DImgPng;
        if (t.m_sWrlProto != "?")
            target->m_sWrlProto = t.m_sWrlProto;
        if (t.m_sWrlPrototype != "?")
            target->m_sWrlPrototype = t.m_sWrlPrototype;
        // For the texture list the mark for differing values is a list with the single entry "?".
        // An empty list is a real value and is copied.
        if (!(t.m_WrlTextureFiles.size() == 1 && t.m_WrlTextureFiles[0] == "?"))
            target->m_WrlTextureFiles = t.m_WrlTextureFiles;
        // Numbers outside 0 to 255 are not taken over, which also keeps a marker for differing
        // values out of the object. The shininess below is handled likewise with 0 to 100.
        if (t.m_nEmissiveColor >= 0 && t.m_nEmissiveColor <= 255)
            target->m_nEmissiveColor = t.m_nEmissiveColor;
        if (t.m_clMatSpecular != HM_COLOR_UNSET)
            target->m_clMatSpecular = t.m_clMatSpecular;
        if (t.m_nMatShininess >= 0 && t.m_nMatShininess <= 100)
            target->m_nMatShininess = t.m_nMatShininess;
        if (t.m_nLib3DImgIdx != static_cast<int>(HM_DIFFERS))
            target->m_nLib3DImgIdx = t.m_nLib3DImgIdx;
        // The model's sizes, offsets and rotation carry HM_DIFFERS when the selection disagrees.
        // The comparison allows a small tolerance instead of asking for exact equality.
        auto copyNumber = [](float from, float& to) {
            if (std::fabs(from - HM_DIFFERS) >= 1e-7)
                to = from;
        };
        copyNumber(t.m_fWrlProtoWidth, target->m_fWrlProtoWidth);
        copyNumber(t.m_fWrlProtoHeight, target->m_fWrlProtoHeight);
        copyNumber(t.m_fWrlProtoZHeight, target->m_fWrlProtoZHeight);
        copyNumber(t.m_fWrlProtoOffX, target->m_fWrlProtoOffX);
        copyNumber(t.m_fWrlProtoOffY, target->m_fWrlProtoOffY);
        copyNumber(t.m_fWrlProtoOffZ, target->m_fWrlProtoOffZ);
        copyNumber(t.m_fWrlProtoRotation, target->m_fWrlProtoRotation);
        // A bool has no spare value to mark a difference, so each of these three settings has a
        // separate flag beside it.
        if (!m_bBillboardDiffers)
            target->m_bWrl3dAsBillboard = t.m_bWrl3dAsBillboard;
        if (!m_bProtoStdDiffers)
            target->m_bWrlProtoStd = t.m_bWrlProtoStd;
        if (!m_bModelMaterialDiffers)
            target->m_bWrlUseModelMaterial = t.m_bWrlUseModelMaterial;
    }

    // -1 means there is no common choice to write. Tables are left out because their dimensions
    // are written through SetTableRowsCols below.
    if (m_nSubType != -1 && !target->HasCap(HM_CAP_TABLE))
        target->m_nSubType = static_cast<int16_t>(m_nSubType);
    if (m_nHandleType != -1)
        target->m_nHandleType = static_cast<int16_t>(m_nHandleType);
    if (target->HasCap(HM_CAP_TABLE))
    {
        int rows = 1, cols = 1;
        // Starting from the target's own counts lets each box be left open separately. A table of
        // 3 rows and 4 columns, with "_" for columns and 5 for rows, becomes 5 rows and 4 columns.
        target->GetTableRowsCols(rows, cols);
        if (ui.SpinTableCols->value() > 0)
            cols = ui.SpinTableCols->value();
        if (ui.SpinTableRows->value() >= 1)
            rows = ui.SpinTableRows->value();
        target->SetTableRowsCols(rows, cols);
    }

    if (m_pPayloadPage)
        m_pPayloadPage->WriteToPart(target, multi);
    m_pDescPage->WriteToPart(target, multi);

    // Size rules, each from this object's own old sizes.
    const int shape = target->GetShape(false);
    // These two shapes have equal sides, and the width decides: a height typed in the edit is
    // replaced by it.
    if (shape == HM_PT_CIRCLE || shape == HM_PT_COMPASS)
        target->m_dHeight = target->m_dWidth;
    else if (target->KeepAspect() && oldWidth > 0.0)
    {
        // The height follows the width and is rounded to hundredths. An object of 80 by 60 widened
        // to 100 gets 60 * 100 / 80 = 75; one of 30 by 20 widened to 40 gets 26.67. The test for a
        // positive old width keeps the division from being by zero.
        const double h = std::floor(oldHeight * target->m_dWidth / oldWidth * 100.0 + 0.5) / 100.0;
        target->ResizePart(target->m_dWidth, h);
    }
    // These types have one fixed dimension, set after the aspect rule so that neither that rule
    // nor a typed value changes it.
    if (target->m_nType == HM_PT_WINDOW)
        target->m_dHeight = 10.0;
    else if (target->m_nType == HM_PT_LINE)
        target->m_dWidth = 1.0;
    // The same rounding applied to the z height: with an old width of 50 and z height of 200, a
    // new width of 60 gives 240. It replaces a z height typed at the same time.
    if (target->KeepXZAspect(false) && oldWidth > 0.0)
        target->m_dZHeight = std::floor(oldZHeight * target->m_dWidth / oldWidth * 100.0 + 0.5) / 100.0;

    // A QR code's picture is made from its caption, so it is made again.
    if (target->m_nType == HM_PT_QRCODE && target->m_pPicture)
    {
        // The reference is given up before the pointer is cleared; a pointer left in place would
        // refer to a picture this object no longer holds.
        target->m_pPicture->Release();
        target->m_pPicture = nullptr;
    }
    // The order of these two tests counts: a window-like object ends with the front colour on even
    // if it lacks the front colour capability.
    if (!target->HasCap(HM_CAP_FRONT_COLOR))
        target->m_bFrontColorEnable = false;
    if (target->HasCap(HM_CAP_WINDOW_LIKE))
        target->m_bFrontColorEnable = true;
    // The sub-objects take over the properties of the whole, so this has to wait until those have
    // their final values.
    if (target->m_nType == HM_PT_COMPLEX)
        target->SetPropertiesToSubParts();
    // A changed type brings the sub-objects it was given (none for a plain shape).
    if (m_bTypeChanged && !toTemp)
        target->m_SubParts = m_TempPart.m_SubParts;
    // Comes last, after every change above, so that nothing cached from the former values is used
    // for the next drawing.
    target->InvalidateCache();
}

// Brings m_TempPart up to date with the controls before asking for the repaint. update merely
// schedules the painting, and eventFilter draws from m_TempPart later, when the paint event
// arrives.
void CHmObjPropDialog::ShowPreview()
{
    WriteToPart(&m_TempPart, false);
    m_pUi->ImgPreview->update();
    if (m_pPayloadPage)
        m_pPayloadPage->UpdatePreview();
    m_pDescPage->UpdatePreview();
}

bool CHmObjPropDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Just the label's paint event is handled here. Returning true stops the label from painting
    // itself as well; other events go on to QDialog.
    if (watched == m_pUi->ImgPreview && event->type() == QEvent::Paint)
    {
        QLabel* label = m_pUi->ImgPreview;
        QPainter painter(label);
        CHmQtDC dc(&painter, true, false);
        dc.SetBkMode(1);
        GMDrawGradientBackground(dc, label->width() - 1, label->height() - 1, nullptr, false, true);
        // The preview moves the object it draws, so it gets a copy.
        CHmPart copy(m_TempPart);
        // Without a core the background is still drawn, with no object on it.
        if (CHmAppCore* core = HM_GetCore())
            core->DrawObjectPreview(&dc, &copy, label->width(), label->height());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Answers changes in the connected edits and the table counts. It passes the new texts to the
// other pages, rebuilds the preview, and then shows the size that follows from the one typed.
void CHmObjPropDialog::EdCaptionChange()
{
    if (m_bUpdating)
        return;
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // The pages are brought up to date before ShowPreview, because that call lets them write their
    // own controls into m_TempPart; old values there could replace what was just typed.
    if (m_pPayloadPage)
        m_pPayloadPage->SyncControlsFromMain();
    m_pDescPage->SyncControlsFromMain();
    ShowPreview();
    // An empty size is usually a number being retyped. Filling in the dependent size now would put
    // text into an edit the user has just cleared.
    if (ui.EdHeight->text().isEmpty() || ui.EdWidth->text().isEmpty())
        return;
    // The setText calls below would otherwise enter this slot again, with each edit answering the
    // other.
    m_bUpdating = true;
    const int shape = m_TempPart.GetShape(false);
    // ShowPreview has already applied the size rules to m_TempPart, so the edits merely show the
    // result. The branches exclude each other: for a shape whose height follows its width, the z
    // height edit is not refreshed here.
    if (shape == HM_PT_CIRCLE || shape == HM_PT_COMPASS)
        ui.EdHeight->setText(ui.EdWidth->text());
    else if (m_TempPart.KeepAspect())
        ui.EdHeight->setText(LengthText(m_TempPart.m_dHeight));
    // In a selection whose heights differ the empty edit must stay empty, or
    // the first object's height would be given to all.
    else if (m_TempPart.KeepXZAspect(false) && !(m_bMulti && ui.EdZHeight->text().isEmpty()))
        ui.EdZHeight->setText(LengthText(m_TempPart.m_dZHeight));
    m_bUpdating = false;
}

void CHmObjPropDialog::EdRotationExit()
{
    // An empty edit stays empty; filling it would turn "no common rotation" into a value for the
    // whole selection.
    if (m_pUi->EdRotation->text().isEmpty())
        return;
    // Shows the angle as stored after normalization: once 450 has been typed, leaving the edit
    // turns it into 90. Doing this on leaving, not on each key, keeps the text from changing under
    // the user's hands.
    m_pUi->EdRotation->setText(CHmString(m_TempPart.m_dRotation));
}

// Lets another page hand over a changed fill. A null appearance or any name but "Fill" is ignored.
// The field is redrawn here, while the preview is left for the caller to refresh.
void CHmObjPropDialog::SyncAppearanceFromOtherPage(CHmAppearance* appearance, const CHmString& name)
{
    if (!appearance || name != "Fill")
        return;
    m_AppearFill = *appearance;
    PropFormDrawColorPicker(m_pUi->ImgFill);
}

// The counterpart for whole numbers, accepting just "PartSubType". The value waits in m_nSubType
// until the next WriteToPart stores it.
void CHmObjPropDialog::SyncIntValFromOtherPage(int value, const CHmString& name)
{
    if (name != "PartSubType")
        return;
    m_nSubType = value;
    UpdateSubTypeText();
}

// Has two ways of storing. An object in the project is changed within an undo step and followed by
// FinalizeObjectProperties; with project writing off, the given object is written directly,
// without undo or wall snapping. If project writing is on but there is no core or floor, nothing
// is stored, and the dialog still closes.
void CHmObjPropDialog::BtnOKClick()
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = CurrentFloor();
    if (m_bWriteToProject && core && floor)
    {
        // The undo state has to be caught before the first change, and before the side-view
        // conversion, or undo would bring back altered values.
        core->CatchUndoRoom(true);
        // The edits show real sizes, so the objects must hold real sizes while they are written.
        // They are turned back before FinalizeObjectProperties runs.
        const bool sideView = core->SideEditorObjectsInPlanTerms(true);
        if (m_bMulti)
            MultiWriteToPart(floor);
        else if (m_pPart)
        {
            WriteToPart(m_pPart, false);
            // Follows the writing because it starts from the new position. The snap may move the
            // object, so its cache is dropped once more afterwards.
            m_pPart->SnapToWall(&floor->m_Walls, m_pPart->m_dPosX, m_pPart->m_dPosY, false, false, false);
            m_pPart->InvalidateCache();
        }
        if (sideView)
            core->SideEditorObjectsInPlanTerms(false);
        core->FinalizeObjectProperties(HM_DLG_OK, nullptr, false);
    }
    else if (!m_bWriteToProject && m_pPart)
        WriteToPart(m_pPart, false);
    accept();
}

void CHmObjPropDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Ui_CHmObjPropDialog& ui = *m_pUi;
    // A library item has no place on a floor, so position and rotation are shown but cannot be
    // edited, and the project-related buttons are hidden.
    if (m_bLibraryItem)
    {
        ui.EdPosX->setEnabled(false);
        ui.EdPosY->setEnabled(false);
        ui.EdRotation->setEnabled(false);
        ui.BtnSaveUserLib->hide();
        ui.BtnZTerrain->hide();
        ui.BtnChangeType->hide();
    }
    // Taken at showing, when reading has already put the box into its first state.
    m_nLastLockState = ui.ChkLockGroup->checkState();
    // Hiding buttons frees room in the layout, and the user cannot resize the dialog, so it is
    // fitted to its contents again.
    adjustSize();
}
