/*
 * Edits the properties of the open project on a working copy and writes them back together when
 * the user confirms. Ui_CHmProjPropertiesDlg builds the widgets; the constructor copies the open
 * project into m_Project, fills the controls from it and connects the slots. Appearances, wall
 * fill style and fonts wait in dialog members until OK, while plain colours wait in the pickers
 * themselves. A click on a picker sends a request to the common colour dialog, and the answer
 * returns through ColorDialogFinalize. BtnOKClick reads everything back with walls before rooms,
 * then copies m_Project over the open project as its closing step.
 */
#include "project/ProjPropertiesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/AppCore.h"
#include "colour/FormSupport.h"
#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "widgets/CalculatorDlg.h"
#include "viewer3d/SkyBoxDlg.h"
#include "walls/FloorPlan.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/FixedDialog.h"

#include <iterator>

namespace
{
constexpr int kProjectPropertiesHelpTopic = 20;
constexpr int kProjectPropertiesCommand = 21;
// The top byte a stored contour colour carries when no contour is drawn.
constexpr unsigned kNoContourBits = 0xEF000000u;
// Two sizes closer than this count as equal in BtnOKClick, which compares values that went through
// text and back: 500 and 500.00000001 are the same size, 500 and 500.001 are not.
constexpr double kSameSize = 1e-7;
// Sizes, margins, the grid and heights are shown with kFormat0, wall and floor thickness with
// kFormat2. BtnOKClick formats the stored width and height again to learn whether their edits were
// touched, so it must use the same constant as the constructor.
constexpr EHmDblFormat kFormat0 = eHmDblFeetInches;
constexpr EHmDblFormat kFormat2 = eHmDblInches;

// Sets an upper limit and not a fixed width. For the two wall edits the constructor passes this
// limit on as the base width when it widens them for a longer text.
QLineEdit* LengthEdit(QWidget* parent, const char* name, int maxWidth = 70)
{
    QLineEdit* edit = HmNamed(new QLineEdit(parent), name);
    edit->setMaximumWidth(maxWidth);
    return edit;
}

CHmColorPickerLabel* Picker(QWidget* parent, const char* name, int w, int h)
{
    CHmColorPickerLabel* picker = HmNamed(new CHmColorPickerLabel(parent), name);
    picker->setFixedSize(w, h);
    return picker;
}
} // namespace

// Creates the widgets and their layout and must run before any member is used. The English texts
// and the "cm" labels are starting values: the constructor lays localized texts over them and
// UpdateUnitText puts in the project's unit. Each widget gets a parent here, so Qt deletes it with
// the dialog.
void Ui_CHmProjPropertiesDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmProjPropertiesDlg");
    dialog->resize(582, 583);
    dialog->setWindowTitle("Project Properties");
    auto* grid = new QGridLayout(dialog);

    BoxProject = HmNamed(new QGroupBox("Project", dialog), "BoxProject");
    auto* project = new QGridLayout(BoxProject);
    LbWidth = HmNamed(new QLabel("Width:", BoxProject), "LbWidth");
    EdWidth = LengthEdit(BoxProject, "EdWidth");
    LbUnit1 = HmNamed(new QLabel("cm", BoxProject), "LbUnit1");
    LbHeight = HmNamed(new QLabel("Height:", BoxProject), "LbHeight");
    EdHeight = LengthEdit(BoxProject, "EdHeight");
    LbUnit2 = HmNamed(new QLabel("cm", BoxProject), "LbUnit2");
    LbUnitText = HmNamed(new QLabel("Unit name:", BoxProject), "LbUnitText");
    CbUnitText = HmNamed(new QComboBox(BoxProject), "CbUnitText");
    project->addWidget(LbWidth, 0, 0);
    project->addWidget(EdWidth, 0, 1);
    project->addWidget(LbUnit1, 0, 2);
    project->addWidget(LbHeight, 1, 0);
    project->addWidget(EdHeight, 1, 1);
    project->addWidget(LbUnit2, 1, 2);
    project->addWidget(LbUnitText, 2, 0);
    project->addWidget(CbUnitText, 2, 1, 1, 2);

    BoxSpaceAround = HmNamed(new QGroupBox("Space around the project", dialog), "BoxSpaceAround");
    auto* around = new QGridLayout(BoxSpaceAround);
    LbLeft = HmNamed(new QLabel("Left:", BoxSpaceAround), "LbLeft");
    EdBorderLeft = LengthEdit(BoxSpaceAround, "EdBorderLeft");
    LbTop = HmNamed(new QLabel("Top:", BoxSpaceAround), "LbTop");
    EdBorderTop = LengthEdit(BoxSpaceAround, "EdBorderTop");
    LbRight = HmNamed(new QLabel("Right:", BoxSpaceAround), "LbRight");
    EdBorderRight = LengthEdit(BoxSpaceAround, "EdBorderRight");
    LbBottom = HmNamed(new QLabel("Bottom:", BoxSpaceAround), "LbBottom");
    EdBorderBottom = LengthEdit(BoxSpaceAround, "EdBorderBottom");
    // One unit label serves the four margin edits; it sits in the last row, beside the bottom
    // margin.
    LbUnit5 = HmNamed(new QLabel("cm", BoxSpaceAround), "LbUnit5");
    BtnSameBorder = HmNamed(new QToolButton(BoxSpaceAround), "BtnSameBorder");
    BtnSameBorder->setIcon(QIcon(":/icons/svg/CopyToDown.svg"));
    // Without a focus policy the button is reached by mouse alone, which is why it is missing from
    // the tab order below.
    BtnSameBorder->setFocusPolicy(Qt::NoFocus);
    around->addWidget(LbTop, 0, 0);
    around->addWidget(EdBorderTop, 0, 1);
    around->addWidget(BtnSameBorder, 0, 2);
    around->addWidget(LbLeft, 1, 0);
    around->addWidget(EdBorderLeft, 1, 1);
    around->addWidget(LbRight, 2, 0);
    around->addWidget(EdBorderRight, 2, 1);
    around->addWidget(LbBottom, 3, 0);
    around->addWidget(EdBorderBottom, 3, 1);
    around->addWidget(LbUnit5, 3, 2);

    BoxWalls = HmNamed(new QGroupBox("Room Walls", dialog), "BoxWalls");
    auto* walls = new QGridLayout(BoxWalls);
    LbThick = HmNamed(new QLabel("Wall thickness:", BoxWalls), "LbThick");
    EdThick = LengthEdit(BoxWalls, "EdThick");
    LbUnit3 = HmNamed(new QLabel("cm", BoxWalls), "LbUnit3");
    LbWallZHeight = HmNamed(new QLabel("Wall height (3D):", BoxWalls), "LbWallZHeight");
    EdWallZHeight = LengthEdit(BoxWalls, "EdWallZHeight");
    LbUnit4 = HmNamed(new QLabel("cm", BoxWalls), "LbUnit4");
    LbWallColor = HmNamed(new QLabel("Wall color:", BoxWalls), "LbWallColor");
    ImgWallColor = Picker(BoxWalls, "ImgWallColor", 57, 17);
    ChkWallContour = HmNamed(new QCheckBox("Contour around walls:", BoxWalls), "ChkWallContour");
    ImgWallContour = Picker(BoxWalls, "ImgWallContour", 57, 17);
    auto* line = new QFrame(BoxWalls);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    LbFloorThickness = HmNamed(new QLabel("Floor thickness:", BoxWalls), "LbFloorThickness");
    EdFloorThickness = LengthEdit(BoxWalls, "EdFloorThickness");
    LbUnit6 = HmNamed(new QLabel("cm", BoxWalls), "LbUnit6");
    walls->addWidget(LbThick, 0, 0);
    walls->addWidget(EdThick, 0, 1);
    walls->addWidget(LbUnit3, 0, 2);
    walls->addWidget(LbWallZHeight, 1, 0);
    walls->addWidget(EdWallZHeight, 1, 1);
    walls->addWidget(LbUnit4, 1, 2);
    walls->addWidget(LbWallColor, 2, 0);
    walls->addWidget(ImgWallColor, 2, 1);
    walls->addWidget(ChkWallContour, 3, 0);
    walls->addWidget(ImgWallContour, 3, 1);
    walls->addWidget(line, 4, 0, 1, 3);
    walls->addWidget(LbFloorThickness, 5, 0);
    walls->addWidget(EdFloorThickness, 5, 1);
    walls->addWidget(LbUnit6, 5, 2);

    BoxRooms = HmNamed(new QGroupBox("Rooms in the Project", dialog), "BoxRooms");
    auto* rooms = new QGridLayout(BoxRooms);
    LbBackColor = HmNamed(new QLabel("Floor color:", BoxRooms), "LbBackColor");
    ImgColor = Picker(BoxRooms, "ImgColor", 57, 45);
    LbCeilingColor = HmNamed(new QLabel("Ceiling color:", BoxRooms), "LbCeilingColor");
    ImgCeilingColor = Picker(BoxRooms, "ImgCeilingColor", 57, 45);
    LbWallColor3D = HmNamed(new QLabel("Wall color (3D):", BoxRooms), "LbWallColor3D");
    ImgWallColor3D = Picker(BoxRooms, "ImgWallColor3D", 57, 45);
    LbExtWallColor = HmNamed(new QLabel("Exterior wall color:", BoxRooms), "LbExtWallColor");
    ImgExtWallColor = Picker(BoxRooms, "ImgExtWallColor", 57, 45);
    rooms->addWidget(LbBackColor, 0, 0);
    rooms->addWidget(ImgColor, 0, 1);
    rooms->addWidget(LbCeilingColor, 1, 0);
    rooms->addWidget(ImgCeilingColor, 1, 1);
    rooms->addWidget(LbWallColor3D, 2, 0);
    rooms->addWidget(ImgWallColor3D, 2, 1);
    rooms->addWidget(LbExtWallColor, 3, 0);
    rooms->addWidget(ImgExtWallColor, 3, 1);

    BoxGrid = HmNamed(new QGroupBox("Miscellaneous", dialog), "BoxGrid");
    auto* misc = new QVBoxLayout(BoxGrid);
    auto* sky = new QGridLayout;
    LbSkyColor = HmNamed(new QLabel("Sky color (3D):", BoxGrid), "LbSkyColor");
    ImgSkyColor = Picker(BoxGrid, "ImgSkyColor", 57, 17);
    LbGroundColor = HmNamed(new QLabel("Ground color (3D):", BoxGrid), "LbGroundColor");
    ImgGroundColor = Picker(BoxGrid, "ImgGroundColor", 57, 17);
    LbGroundPosZ = HmNamed(new QLabel("z:", BoxGrid), "LbGroundPosZ");
    EdGroundPosZ = LengthEdit(BoxGrid, "EdGroundPosZ");
    LbUnit7 = HmNamed(new QLabel("cm", BoxGrid), "LbUnit7");
    LbSkyBox = HmNamed(new QLabel(QDialog::tr("Skybox:"), BoxGrid), "LbSkyBox");
    BtnSkyBox = HmNamed(new QPushButton("Define...", BoxGrid), "BtnSkyBox");
    BtnSkyBoxClear = HmNamed(new QPushButton("Remove", BoxGrid), "BtnSkyBoxClear");
    sky->addWidget(LbSkyColor, 0, 0);
    sky->addWidget(ImgSkyColor, 0, 1);
    sky->addWidget(LbSkyBox, 0, 2);
    sky->addWidget(BtnSkyBox, 0, 3);
    sky->addWidget(BtnSkyBoxClear, 0, 4);
    sky->addWidget(LbGroundColor, 1, 0);
    sky->addWidget(ImgGroundColor, 1, 1);
    sky->addWidget(LbGroundPosZ, 1, 2);
    sky->addWidget(EdGroundPosZ, 1, 3);
    sky->addWidget(LbUnit7, 1, 4);
    misc->addLayout(sky);
    // A separate grid, so that its column widths do not depend on those of the sky and ground rows
    // above.
    auto* precision = new QGridLayout;
    ChkSubUnitMoves = HmNamed(new QCheckBox("Decimal numbers for object positions", BoxGrid), "ChkSubUnitMoves");
    LbDecPlaces = HmNamed(new QLabel("Decimal places:", BoxGrid), "LbDecPlaces");
    CbDecPlaces = HmNamed(new QComboBox(BoxGrid), "CbDecPlaces");
    LbInchesPlaces = HmNamed(new QLabel("Inches precision:", BoxGrid), "LbInchesPlaces");
    CbInchesPlaces = HmNamed(new QComboBox(BoxGrid), "CbInchesPlaces");
    LbBaseZoom = HmNamed(new QLabel("Zoom 100%: 1px =", BoxGrid), "LbBaseZoom");
    EdBaseZoom = LengthEdit(BoxGrid, "EdBaseZoom", 50);
    LbZoomPx = HmNamed(new QLabel("px", BoxGrid), "LbZoomPx");
    LbGridSize = HmNamed(new QLabel("Grid size:", BoxGrid), "LbGridSize");
    EdGridSize = LengthEdit(BoxGrid, "EdGridSize", 50);
    LbGridSize2 = HmNamed(new QLabel("cm", BoxGrid), "LbGridSize2");
    LbGridColor = HmNamed(new QLabel("Grid color:", BoxGrid), "LbGridColor");
    ImgGridColor = Picker(BoxGrid, "ImgGridColor", 57, 17);
    precision->addWidget(ChkSubUnitMoves, 0, 0, 1, 2);
    precision->addWidget(LbDecPlaces, 1, 0);
    precision->addWidget(CbDecPlaces, 1, 1);
    precision->addWidget(LbInchesPlaces, 2, 0);
    precision->addWidget(CbInchesPlaces, 2, 1);
    precision->addWidget(LbBaseZoom, 0, 2);
    precision->addWidget(EdBaseZoom, 0, 3);
    precision->addWidget(LbZoomPx, 0, 4);
    precision->addWidget(LbGridSize, 1, 2);
    precision->addWidget(EdGridSize, 1, 3);
    precision->addWidget(LbGridSize2, 1, 4);
    precision->addWidget(LbGridColor, 2, 2);
    precision->addWidget(ImgGridColor, 2, 3, 1, 2);
    misc->addLayout(precision);
    auto* fonts = new QGridLayout;
    LbCaptionFont = HmNamed(new QLabel("Caption font: Tahoma, 8 pt", BoxGrid), "LbCaptionFont");
    BtnFont = HmNamed(new QToolButton(BoxGrid), "BtnFont");
    BtnFont->setText("...");
    LbCaptionPrintFont = HmNamed(new QLabel("Print: Tahoma, 8 pt", BoxGrid), "LbCaptionPrintFont");
    BtnPrintFont = HmNamed(new QToolButton(BoxGrid), "BtnPrintFont");
    BtnPrintFont->setText("...");
    fonts->addWidget(LbCaptionFont, 0, 0);
    fonts->addWidget(BtnFont, 0, 1);
    fonts->addWidget(LbCaptionPrintFont, 1, 0);
    fonts->addWidget(BtnPrintFont, 1, 1);
    misc->addLayout(fonts);

    buttonBox = HmNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                             Qt::Vertical, dialog),
                        "buttonBox");
    grid->addWidget(BoxProject, 0, 0);
    grid->addWidget(BoxSpaceAround, 0, 1);
    grid->addWidget(BoxWalls, 1, 0);
    grid->addWidget(BoxRooms, 1, 1);
    grid->addWidget(BoxGrid, 2, 0, 1, 2);
    // The vertical button box takes a column of its own beside the first two rows, while the
    // miscellaneous box below spans the two columns of group boxes.
    grid->addWidget(buttonBox, 0, 2, 2, 1);

    QWidget::setTabOrder(EdWidth, EdHeight);
    // Neighbours in this list are linked pairwise, so the order of the entries is the order of the
    // Tab key. The pair EdWidth and EdHeight is set before it, which is why the list starts with
    // EdHeight. Its 20 entries give 19 links; the test on i + 1 stops before reading past the end.
    QWidget* order[] = {EdHeight,      CbUnitText,     EdBorderTop,     EdBorderLeft,   EdBorderRight,
                        EdBorderBottom, EdThick,       EdWallZHeight,   ChkWallContour, EdFloorThickness,
                        BtnSkyBox,     BtnSkyBoxClear, EdGroundPosZ,    ChkSubUnitMoves, CbDecPlaces,
                        CbInchesPlaces, EdBaseZoom,    EdGridSize,      BtnFont,        BtnPrintFont};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // Cancel closes the dialog directly. OK is not connected to accept here: the constructor
    // routes it to BtnOKClick, which may keep the dialog open when the user declines a warning.
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

CHmProjPropertiesDlg::CHmProjPropertiesDlg(QWidget* parent, const SHmProjPropertiesServices& services)
    : QDialog(parent), ui(new Ui_CHmProjPropertiesDlg), m_Services(services)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    // The dialog ends up with a fixed size, so the maximize button goes and the platform's
    // fixed-size hint is added to the flags.
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    // The service callbacks are optional: each is tested before its call, and without it the
    // dialog keeps what setupUi gave it.
    if (m_Services.setCommandIcon)
        m_Services.setCommandIcon(this, kProjectPropertiesCommand);
    if (m_Services.scaleFixedLabels)
        m_Services.scaleFixedLabels(this);
    // The icon is 12 units at scale 1 and is rounded to whole pixels, so a factor of 1.5 gives 18.
    const int icon = static_cast<int>(std::lround(12 * m_Services.scaleFactor));
    ui->BtnSameBorder->setIconSize(QSize(icon, icon));
    if (m_Services.scaledPixmap)
        ui->BtnSameBorder->setIcon(QIcon(m_Services.scaledPixmap(":/icons/svg/CopyToDown.svg", 12, true)));

    // Texts are found by section and number. Several come from the sections of other dialogs, such
    // as wall editing, the room list and the options, so changing a number or text there changes
    // this dialog as well.
    CHmLocalize* loc = HM_GetLoc();
    const int s = loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg];
    const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];
    setWindowTitle(loc->LocalizeDlgString(s, 1, "Project Properties"));
    loc->LocalizeDlgItem(messages, 17, ui->BoxProject);
    loc->LocalizeDlgItem(s, 2, ui->LbWidth);
    loc->LocalizeDlgItem(s, 3, ui->LbHeight);
    loc->LocalizeDlgItem(s, 10, ui->LbUnitText);
    loc->LocalizeDlgItem(s, 7, ui->BoxSpaceAround);
    loc->LocalizeDlgItem(s, 13, ui->LbLeft);
    loc->LocalizeDlgItem(s, 14, ui->LbTop);
    loc->LocalizeDlgItem(s, 15, ui->LbRight);
    loc->LocalizeDlgItem(s, 16, ui->LbBottom);
    loc->LocalizeHint(s, 17, ui->BtnSameBorder);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eEditWallsDlg], 1, ui->BoxWalls);
    loc->LocalizeDlgItem(s, 8, ui->LbThick);
    loc->LocalizeDlgItem(s, 18, ui->LbWallZHeight);
    loc->LocalizeDlgItem(s, 9, ui->LbWallColor);
    loc->LocalizeDlgItem(s, 29, ui->ChkWallContour);
    loc->LocalizeDlgItem(s, 26, ui->LbFloorThickness);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eRoomMngDlg], 1, ui->BoxRooms);
    loc->LocalizeDlgItem(s, 4, ui->LbBackColor);
    loc->LocalizeDlgItem(s, 30, ui->LbCeilingColor);
    loc->LocalizeDlgItem(s, 19, ui->LbWallColor3D);
    loc->LocalizeDlgItem(s, 23, ui->LbExtWallColor);
    loc->LocalizeDlgItem(messages, 79, ui->BoxGrid);
    loc->LocalizeDlgItem(s, 25, ui->LbSkyColor);
    loc->LocalizeDlgItem(s, 24, ui->LbGroundColor);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eOptionsDlg], 14, ui->ChkSubUnitMoves);
    loc->LocalizeDlgItem(s, 27, ui->LbDecPlaces);
    loc->LocalizeDlgItem(s, 28, ui->LbInchesPlaces);
    loc->LocalizeDlgItem(s, 5, ui->LbGridSize);
    loc->LocalizeDlgItem(s, 6, ui->LbGridColor);
    loc->LocalizeButtonBox(ui->buttonBox);
    ui->BtnSkyBox->setText(loc->LocalizeMessage(150, "Define") + "...");
    ui->BtnSkyBoxClear->setText(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eLayersWindow], 4, "Remove"));

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmProjPropertiesDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmProjPropertiesDlg::BtnHelpClick);
    connect(ui->BtnSameBorder, &QToolButton::clicked, this, &CHmProjPropertiesDlg::BtnSameBorderClick);
    connect(ui->ChkSubUnitMoves, &QCheckBox::clicked, this, &CHmProjPropertiesDlg::ChkSubUnitMovesClick);
    connect(ui->BtnFont, &QToolButton::clicked, this, &CHmProjPropertiesDlg::BtnFontClick);
    connect(ui->BtnPrintFont, &QToolButton::clicked, this, &CHmProjPropertiesDlg::BtnPrintFontClick);
    connect(ui->BtnSkyBox, &QPushButton::clicked, this, &CHmProjPropertiesDlg::on_BtnSkyBox_clicked);
    connect(ui->BtnSkyBoxClear, &QPushButton::clicked, this, &CHmProjPropertiesDlg::on_BtnSkyBoxClear_clicked);
    // The same nine pickers appear in the drawing loop below and in PickerCaption. A new picker
    // has to be added in all three places: without a caption entry BtnColorClick ignores its
    // clicks.
    for (CHmColorPickerLabel* picker : {ui->ImgWallColor, ui->ImgWallContour, ui->ImgColor, ui->ImgCeilingColor,
                                        ui->ImgGridColor, ui->ImgWallColor3D, ui->ImgExtWallColor,
                                        ui->ImgGroundColor, ui->ImgSkyColor})
        connect(picker, &CHmColorPickerLabel::clicked, this, &CHmProjPropertiesDlg::BtnColorClick);

    // Items are added in unit order because the item index is the unit number: m_nUnit selects the
    // item below and BtnOKClick stores the index back. Sorting the list would change the meaning
    // of stored projects.
    for (int unit = 0; unit < CHmUnits::kUnitCount; ++unit)
        ui->CbUnitText->addItem(CHmUnits::wsUnitName[unit]);
    ui->CbDecPlaces->addItems({"1", "2"});
    // Precisions are stored counting from 1 and the items count from 0. An m_nInchesPrecision of 4
    // selects index 3, "1/16", so the stored value n stands for the fraction 1/2^n.
    ui->CbInchesPlaces->addItems({"1/2", "1/4", "1/8", "1/16", "1/32"});

    m_pCalculator = new CHmCalculatorDlg(this);
    // EdBaseZoom is left out on purpose of this list of lengths: it holds a plain number, which
    // BtnOKClick reads with DblRead and not with HM_DblReadText.
    for (QLineEdit* edit : {ui->EdBorderLeft, ui->EdBorderTop, ui->EdBorderRight, ui->EdBorderBottom, ui->EdWidth,
                            ui->EdHeight, ui->EdFloorThickness, ui->EdGridSize, ui->EdGroundPosZ, ui->EdWallZHeight,
                            ui->EdThick})
        m_pCalculator->CalcForEdit(edit);

    // From here on the dialog works on m_Project. With no project open it keeps its initial
    // contents, and the floor taken from it may be null, hence the tests below.
    if (CHmProject* open = HM_GetCore()->m_pProject)
        open->CopyTo(&m_Project);
    CHmProject& p = m_Project;
    ui->EdWidth->setText(HM_DblFormat(p.m_dWidth, kFormat0));
    ui->EdHeight->setText(HM_DblFormat(p.m_dHeight, kFormat0));
    ui->EdBorderLeft->setText(HM_DblFormat(p.m_Margins.left, kFormat0));
    ui->EdBorderTop->setText(HM_DblFormat(p.m_Margins.top, kFormat0));
    ui->EdBorderRight->setText(HM_DblFormat(p.m_Margins.right, kFormat0));
    ui->EdBorderBottom->setText(HM_DblFormat(p.m_Margins.bottom, kFormat0));
    ui->EdGridSize->setText(HM_DblFormat(p.m_dGridSize, kFormat0));
    ui->EdGroundPosZ->setText(HM_DblFormat(p.m_dGroundPosZ, kFormat0));
    CHmFloor* floor = p.GetFloor();

    // The pickers get the low 24 bits, the colour proper; a stored value may carry marks in its
    // top byte, as the wall contour does.
    ui->ImgGridColor->SetColor(p.m_nGridColor & 0xFFFFFF);
    ui->ImgSkyColor->SetColor(p.m_nSkyColor & 0xFFFFFF);
    if (floor)
    {
        ui->ImgWallColor->SetColor(floor->m_nWallsColor & 0xFFFFFF);
        ui->ImgWallContour->SetColor(floor->m_nWallsContour & 0xFFFFFF);
        // The contour counts as drawn when none of the marker bits is set: 0x00336699 ticks the
        // box, 0xEF336699 clears it. The colour itself survives in the picker either way.
        ui->ChkWallContour->setChecked((floor->m_nWallsContour & kNoContourBits) == 0);
        ui->EdFloorThickness->setText(HM_DblFormat(floor->m_dFloorThickness, kFormat2));
    }
    ui->CbUnitText->setCurrentIndex(p.m_nUnit);
    ui->EdBaseZoom->setText(CHmString(p.m_dBaseZoom));
    ui->ChkSubUnitMoves->setChecked(p.m_bSubUnitMoves);
    ui->CbDecPlaces->setCurrentIndex(p.m_nDecimalPrecision - 1);
    ui->CbInchesPlaces->setCurrentIndex(p.m_nInchesPrecision - 1);
    // There is nothing to remove without a skybox; the two skybox slots refresh this state after
    // they change the faces.
    ui->BtnSkyBoxClear->setEnabled(p.HasSkyBox());

    m_GroundAppear = p.m_GroundAppear;
    m_CaptionFont = p.m_CaptionFont;
    m_CaptionPrintFont = p.m_CaptionPrintFont;
    UpdateCaptionFontText();

    if (floor)
    {
        // The wall getters answer -1 when the walls do not share one value, and the edit then
        // shows a word in place of a number. BtnOKClick relies on that word not being readable as
        // a number.
        const CHmString differ = loc->LocalizeMessage(37, "differ.");
        const double thickness = floor->m_Walls.GetWallThickness();
        ui->EdThick->setText(thickness == -1 ? differ : HM_DblFormat(thickness, kFormat2));
        const double height = floor->m_Walls.GetWallZHeight();
        ui->EdWallZHeight->setText(height == -1 ? differ : HM_DblFormat(height, kFormat0));
        // A language's word for walls that differ may run longer than a length.
        for (QLineEdit* edit : {ui->EdThick, ui->EdWallZHeight})
            HM_WidenEditForText(edit, edit->maximumWidth(), edit->text());
        // The style at opening is kept beside the current one because BtnOKClick passes both to
        // ChangeWallFillStyle, as the style to replace and its replacement.
        m_nInitialWallFillStyle = m_nWallFillStyle = static_cast<EHmFillStyle>(floor->m_Walls.GetWallFillStyle());

        // The members start with the floor's defaults and are then checked against the surfaces of
        // a plan built from the actual walls.
        m_FloorAppear = floor->m_FloorAppear;
        m_CeilingAppear = floor->m_CeilingAppear;
        m_Walls3DAppear = floor->m_Walls3DAppear;
        m_WallExtAppear = floor->m_WallExtAppear;
        CHmFloorPlan plan;
        plan.CreatePlan(floor, p.m_nUnit);
        // When the rooms share one look, it also becomes the default of the working floor.
        // BtnOKClick later hands that default to ChangeSurfaceAppearace as the old look, so it has
        // to match what the rooms really use. The ceiling, wall and outer wall looks below follow
        // the same rule.
        if (plan.IsCommonSurfaceAppearance(&m_FloorAppear, CHmFloorRegion::SURFACE_FLOOR))
            floor->m_FloorAppear = m_FloorAppear;
        if (plan.IsCommonSurfaceAppearance(&m_CeilingAppear, CHmFloorRegion::SURFACE_CEILING))
            floor->m_CeilingAppear = m_CeilingAppear;
        if (plan.IsCommonSurfaceAppearance(&m_Walls3DAppear, CHmFloorRegion::SURFACE_WALLS))
            floor->m_Walls3DAppear = m_Walls3DAppear;
        if (plan.IsCommonSurfaceAppearance(&m_WallExtAppear, CHmFloorRegion::SURFACE_OUTER_WALLS))
            floor->m_WallExtAppear = m_WallExtAppear;
    }

    // Drawing comes after the appearances and the fill style are loaded, since
    // DrawThisFormColorPicker reads those members.
    for (CHmColorPickerLabel* picker : {ui->ImgWallColor, ui->ImgWallContour, ui->ImgColor, ui->ImgCeilingColor,
                                        ui->ImgGridColor, ui->ImgWallColor3D, ui->ImgExtWallColor,
                                        ui->ImgGroundColor, ui->ImgSkyColor})
        DrawThisFormColorPicker(picker);

    if (layoutDirection() == Qt::RightToLeft || loc->IsRightToLeft())
        ui->LbGroundPosZ->setText(":z");
    // The arrow copies the top margin down to the others: it points toward
    // them whichever way the box is laid out.
    if (layoutDirection() == Qt::RightToLeft && m_Services.setMirroredIcon)
        m_Services.setMirroredIcon(ui->BtnSameBorder);

    // Unit texts and enabled states depend on the values filled in above, so they are brought in
    // line once everything is set.
    UpdateUnitText();
    ChkSubUnitMovesClick();
    // The size is fixed last, when localized texts, unit names and widened edits have taken their
    // final width; fixing it earlier could cut them off.
    adjustSize();
    setFixedSize(size());
}

CHmProjPropertiesDlg::~CHmProjPropertiesDlg()
{
    // The widgets belong to their Qt parents, so deleting ui frees the holder of the pointers and
    // not the controls. The calculator was given this dialog as parent; a QObject deleted by hand
    // leaves its parent's child list, so no second delete follows.
    delete ui;
    delete m_pCalculator;
}

void CHmProjPropertiesDlg::UpdateUnitText()
{
    const int unit = ui->CbUnitText->currentIndex();
    // A combo box without a selection reports -1, which must not reach the unit tables.
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        return;
    const CHmString text = CHmUnits::wsUnitText[unit];
    for (QLabel* label : {ui->LbUnit1, ui->LbUnit2, ui->LbUnit3, ui->LbUnit4, ui->LbUnit5, ui->LbUnit6, ui->LbUnit7,
                          ui->LbGridSize2})
        label->setText(text);
    CHmLocalize* loc = HM_GetLoc();
    ui->LbBaseZoom->setText(
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg], 21, "Zoom 100%:") + " 1" + text +
        " =");
    if (layoutDirection() == Qt::RightToLeft)
    {
        // The alignment follows the direction of the unit's own text, because a unit such as "cm"
        // reads left to right even inside a right-to-left dialog.
        const bool rtlUnit = QString(text).isRightToLeft();
        for (QLabel* label : {ui->LbUnit1, ui->LbUnit2, ui->LbUnit3, ui->LbUnit4, ui->LbUnit5, ui->LbUnit6, ui->LbUnit7})
            label->setAlignment((rtlUnit ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        ui->LbZoomPx->setAlignment(Qt::AlignRight);
    }
}

void CHmProjPropertiesDlg::UpdateCaptionFontText()
{
    CHmLocalize* loc = HM_GetLoc();
    ui->LbCaptionFont->setText(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg], 22,
                                                      "Caption font") +
                               ": " + m_CaptionFont.m_sFace + " " + CHmString(m_CaptionFont.m_dSize) + "pt");
    ui->LbCaptionPrintFont->setText(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::ePrintDlg], 1, "Print") +
                                    ": " + m_CaptionPrintFont.m_sFace + " " + CHmString(m_CaptionPrintFont.m_dSize) +
                                    "pt");
}

// Also called once by the constructor to set the first state, so it reads the check box and not a
// signal argument.
void CHmProjPropertiesDlg::ChkSubUnitMovesClick()
{
    const bool sub = ui->ChkSubUnitMoves->isChecked();
    ui->LbDecPlaces->setEnabled(sub);
    ui->CbDecPlaces->setEnabled(sub);
    // The fraction list applies when three things hold together: decimals are allowed, the option
    // to convert feet in edits is on, and the unit is inches. With centimetres it stays disabled
    // even if the other two are set.
    const bool inches =
        sub && HM_GetOptions()->bConvertFeetInEdit && ui->CbUnitText->currentIndex() == CHmUnits::eInch;
    ui->LbInchesPlaces->setEnabled(inches);
    ui->CbInchesPlaces->setEnabled(inches);
}

void CHmProjPropertiesDlg::BtnSameBorderClick()
{
    // Copies the text and not a parsed number, so the other three margins show exactly what the
    // user typed, units or fractions included.
    const QString top = ui->EdBorderTop->text();
    ui->EdBorderLeft->setText(top);
    ui->EdBorderRight->setText(top);
    ui->EdBorderBottom->setText(top);
}

// Takes the member by reference and changes it after a confirmed choice, so a cancel keeps the old
// font. The project receives the fonts in BtnOKClick.
void CHmProjPropertiesDlg::EditFont(CHmFont& font)
{
    QFont start;
    font.ToQFont(&start);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this, QString(), QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    font.FromQFont(&chosen);
    UpdateCaptionFontText();
}

void CHmProjPropertiesDlg::BtnFontClick()
{
    EditFont(m_CaptionFont);
}

void CHmProjPropertiesDlg::BtnPrintFontClick()
{
    EditFont(m_CaptionPrintFont);
}

void CHmProjPropertiesDlg::on_BtnSkyBox_clicked()
{
    // The skybox dialog edits its own six paths, filled from the working copy. They are written
    // back after Accepted, so cancelling there loses nothing here, and cancelling this dialog
    // drops them too.
    CHmSkyBoxDlg dialog(this, &m_Project);
    for (int i = 0; i < 6; ++i)
        dialog.m_sFaces[i] = m_Project.m_sSkyBox[i];
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (int i = 0; i < 6; ++i)
        m_Project.m_sSkyBox[i] = dialog.m_sFaces[i];
    ui->BtnSkyBoxClear->setEnabled(m_Project.HasSkyBox());
}

void CHmProjPropertiesDlg::on_BtnSkyBoxClear_clicked()
{
    // Clears the faces of the working copy; the project on screen follows when OK copies m_Project
    // over it.
    HM_GetCore()->ClearSkyBox(&m_Project);
    ui->BtnSkyBoxClear->setEnabled(m_Project.HasSkyBox());
}

void CHmProjPropertiesDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(kProjectPropertiesHelpTopic);
}

// Returns a QWidget because the contour picker's caption is a check box while the others are
// labels. The null result for an unknown picker also serves BtnColorClick as its test whether the
// picker belongs to this dialog.
QWidget* CHmProjPropertiesDlg::PickerCaption(CHmColorPickerLabel* picker) const
{
    const std::pair<CHmColorPickerLabel*, QWidget*> captions[] = {
        {ui->ImgWallColor, ui->LbWallColor},       {ui->ImgWallContour, ui->ChkWallContour},
        {ui->ImgColor, ui->LbBackColor},           {ui->ImgCeilingColor, ui->LbCeilingColor},
        {ui->ImgWallColor3D, ui->LbWallColor3D},   {ui->ImgExtWallColor, ui->LbExtWallColor},
        {ui->ImgGridColor, ui->LbGridColor},       {ui->ImgGroundColor, ui->LbGroundColor},
        {ui->ImgSkyColor, ui->LbSkyColor}};
    for (const auto& [p, caption] : captions)
        if (p == picker)
            return caption;
    return nullptr;
}

// Chooses the drawing by picker and reads the dialog's current styles and appearances, so members
// are updated before the call. When the rooms' floors or ceilings differ, the material colour is
// HM_COLOR_DIFFERS; the floor or ceiling picker then fails its test, passes the later ones and
// ends in the plain colour drawing.
void CHmProjPropertiesDlg::DrawThisFormColorPicker(CHmColorPickerLabel* picker)
{
    if (picker == ui->ImgWallColor)
    {
        CHmMaterial material(picker->GetColor(), 0, CHmString());
        GMDrawFillStylePicker(picker, material, m_nWallFillStyle, HM_COLOR_DIFFERS);
    }
    else if (picker == ui->ImgWallContour)
        GMDrawLineStylePicker(picker, HmLineSolid, 1.0);
    else if (picker == ui->ImgGridColor)
        GMDrawLineStylePicker(picker, static_cast<EHmLineStyle>(m_Project.m_nGridLineStyle), 1.0);
    else if ((picker == ui->ImgColor && m_FloorAppear.m_Material1.m_nColor != HM_COLOR_DIFFERS) ||
             (picker == ui->ImgCeilingColor && m_CeilingAppear.m_Material1.m_nColor != HM_COLOR_DIFFERS))
        GMDrawAppearancePicker(picker, picker == ui->ImgColor ? m_FloorAppear : m_CeilingAppear,
                               static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    else if (picker == ui->ImgWallColor3D)
        GMDrawAppearancePicker(picker, m_Walls3DAppear, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    else if (picker == ui->ImgExtWallColor)
        GMDrawAppearancePicker(picker, m_WallExtAppear, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    else if (picker == ui->ImgGroundColor)
        GMDrawAppearancePicker(picker, m_GroundAppear, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    else
        GMDrawColorPicker(picker);
}

// Builds the request for the common colour dialog from the state of one picker and changes nothing
// in the dialog. Its branches match those of ColorDialogFinalize: what is offered for editing here
// is what gets stored there.
CHmColorDialogParams CHmProjPropertiesDlg::PickerRequest(CHmColorPickerLabel* picker)
{
    CHmColorDialogParams params;
    params.m_nColor = picker->GetColor();
    params.m_pSender = picker;
    params.m_pDelegate = this;
    // The title is the picker's localized caption. Label and check box have no common text
    // accessor in QWidget, so the type is tested first.
    if (QWidget* caption = PickerCaption(picker))
    {
        if (auto* label = qobject_cast<QLabel*>(caption))
            params.m_sTitle = CHmString(label->text());
        else if (auto* box = qobject_cast<QCheckBox*>(caption))
            params.m_sTitle = CHmString(box->text());
    }
    // Captures params by reference, so calling it fills the request returned below. The flags
    // differ by surface: walls pass 3, while floor, ceiling and ground pass 1.
    auto appearance = [&params](const CHmAppearance& a, int flags, bool transparency) {
        params.m_Appearance = a;
        params.m_bShowAppearance = true;
        params.m_nFlags = flags;
        params.m_bShowTransparency = transparency;
    };
    if (picker == ui->ImgWallColor)
    {
        // For walls the style selector offers fill styles; m_bFillStyleMode separates them from
        // the line styles that the grid picker offers with the same selector.
        params.m_nFillStyle = m_nWallFillStyle;
        params.m_bShowStyle = true;
        params.m_bFillStyleMode = true;
    }
    else if (picker == ui->ImgWallContour)
    {
        params.m_bFillStyleMode = false;
        params.m_bShowStyle = false;
    }
    else if (picker == ui->ImgColor && m_FloorAppear.m_Material1.m_nColor != HM_COLOR_DIFFERS)
        appearance(m_FloorAppear, 1, false);
    else if (picker == ui->ImgCeilingColor && m_CeilingAppear.m_Material1.m_nColor != HM_COLOR_DIFFERS)
        appearance(m_CeilingAppear, 1, false);
    else if (picker == ui->ImgWallColor3D)
        appearance(m_Walls3DAppear, 3, true);
    else if (picker == ui->ImgExtWallColor)
        appearance(m_WallExtAppear, 3, false);
    else if (picker == ui->ImgGridColor)
    {
        // The grid line style has no dialog member of its own and lives in the working copy, where
        // ColorDialogFinalize also puts the new one.
        params.m_nLineStyle = m_Project.m_nGridLineStyle;
        params.m_bShowStyle = true;
        params.m_bFillStyleMode = false;
    }
    else if (picker == ui->ImgGroundColor)
        appearance(m_GroundAppear, 1, false);
    // The sky picker has no branch above and leaves with colour, title, sender and delegate. The
    // same goes for floor and ceiling while their rooms differ, as there is no single appearance
    // to edit.
    return params;
}

void CHmProjPropertiesDlg::BtnColorClick()
{
    // One slot serves the pickers, so sender tells which was clicked. It is null when the slot is
    // called as a plain function and not through a signal.
    auto* picker = qobject_cast<CHmColorPickerLabel*>(sender());
    if (!picker || !PickerCaption(picker))
        return;
    CHmColorDialogParams params = PickerRequest(picker);
    HM_GetCore()->ExecuteCommonColorDialog(&params);
}

void CHmProjPropertiesDlg::ColorDialogFinalize(CHmColorDialogParams* params)
{
    // The sender that PickerRequest put into the request comes back here and identifies the
    // picker.
    auto* picker = static_cast<CHmColorPickerLabel*>(params->m_pSender);
    if (!picker)
        return;
    // The colour is set before the redraw at the end, which reads it back from the picker. For the
    // sky and the contour this is the whole result: their colour stays in the picker until OK.
    picker->SetColor(params->m_nColor);
    if (picker == ui->ImgWallColor)
        m_nWallFillStyle = static_cast<EHmFillStyle>(params->m_nFillStyle);
    else if (picker == ui->ImgColor)
        m_FloorAppear = params->m_Appearance;
    else if (picker == ui->ImgCeilingColor)
        m_CeilingAppear = params->m_Appearance;
    else if (picker == ui->ImgWallColor3D)
        m_Walls3DAppear = params->m_Appearance;
    else if (picker == ui->ImgExtWallColor)
        m_WallExtAppear = params->m_Appearance;
    else if (picker == ui->ImgGridColor)
        m_Project.m_nGridLineStyle = params->m_nLineStyle;
    else if (picker == ui->ImgGroundColor)
        m_GroundAppear = params->m_Appearance;
    DrawThisFormColorPicker(picker);
}

void CHmProjPropertiesDlg::BtnOKClick()
{
    CHmProject& p = m_Project;
    CHmFloor* floor = p.GetFloor();
    CHmAppCore* core = HM_GetCore();
    // Without a floor to edit or an open project to write to, OK ends like Cancel. Past this point
    // both pointers can be used without further tests.
    if (!floor || !core->m_pProject)
    {
        reject();
        return;
    }
    CHmRoomWalls& walls = floor->m_Walls;
    CHmLocalize* loc = HM_GetLoc();

    // Size and margins: untouched size edits follow user-defined walls, the
    // difference going into the right and bottom margins.
    const double b = HM_DblReadText(HM_DblFormat(p.m_dWidth, kFormat0), p.m_dWidth);
    const double d = HM_DblReadText(HM_DblFormat(p.m_dHeight, kFormat0), p.m_dHeight);
    // The working size is first set to what the walls really occupy. The edits are then compared
    // both with this extent and with the earlier size in b and d.
    const CHmDRect extent = p.GetUnionWallBoundRect();
    p.m_dWidth = extent.right;
    p.m_dHeight = extent.bottom;
    p.m_Margins.left = HM_DblReadText(ui->EdBorderLeft, p.m_Margins.left);
    p.m_Margins.top = HM_DblReadText(ui->EdBorderTop, p.m_Margins.top);
    p.m_Margins.right = HM_DblReadText(ui->EdBorderRight, p.m_Margins.right);
    p.m_Margins.bottom = HM_DblReadText(ui->EdBorderBottom, p.m_Margins.bottom);
    // A minus sign is dropped, so -300 is taken as 300.
    double w = std::fabs(HM_DblReadText(ui->EdWidth, p.m_dWidth));
    double h = std::fabs(HM_DblReadText(ui->EdHeight, p.m_dHeight));
    // A plain rectangle simply takes the new size, as its walls are rebuilt further down. Walls
    // drawn by the user cannot be stretched that way, so a size that differs from their extent
    // needs a decision.
    if (!walls.m_bBasicRect && (w != p.m_dWidth || h != p.m_dHeight))
    {
        // Both edits still hold the earlier size, so the user did not ask for a resize and no
        // question is shown.
        if (std::fabs(b - w) < kSameSize && std::fabs(d - h) < kSameSize)
        {
            // Example: stored width 500, walls reaching to 450, right margin 20. The margin grows
            // by 50 to 70 and the width becomes 450, so the total on that side stays 520. This
            // must follow the reading of the margins above, or the edit's text would overwrite the
            // sum.
            if (b > p.m_dWidth + kSameSize)
            {
                p.m_Margins.right += b - p.m_dWidth;
                w = p.m_dWidth;
            }
            if (d > p.m_dHeight + kSameSize)
            {
                p.m_Margins.bottom += d - p.m_dHeight;
                h = p.m_dHeight;
            }
        }
        else
        {
            // At least one edit was changed by hand. Accepting means giving up the user's wall
            // layout for a rectangle, hence the question.
            const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];
            const CHmString title = loc->LocalizeDlgString(messages, 33, "Warning");
            const int answer = g_pAppHelper->MsgBox(
                loc->LocalizeDlgString(messages, 38,
                                       "You changed size of the room with user-defined walls.\nThis will return walls "
                                       "back to the rectangular shape.\nDo you want to continue?"),
                title, HM_MB_ICONQUESTION | HM_MB_YES | HM_MB_NO, this, HmMsgButton_Yes, HmMsgButton_None);
            if (answer != HM_MSG_YES)
            {
                // Width and height already hold the extent of the walls, so the edits now show
                // that size. Pressing OK again finds them unchanged and does not repeat the
                // question.
                ui->EdWidth->setText(HM_DblFormat(p.m_dWidth, kFormat0));
                ui->EdHeight->setText(HM_DblFormat(p.m_dHeight, kFormat0));
                g_pAppHelper->MsgBox(loc->LocalizeDlgString(messages, 39,
                                                            "Width and height were changed back to correspond room "
                                                            "walls."),
                                     title, HM_MB_ICONINFORMATION | HM_MB_OK, this, HmMsgButton_None,
                                     HmMsgButton_None);
                // Leaves the dialog open and the open project as it was, since the copy back
                // happens at the end.
                return;
            }
            // Setting the flag is what carries out the answer: the branch on m_bBasicRect below
            // rebuilds the walls as a rectangle.
            walls.m_bBasicRect = true;
        }
    }
    p.m_dWidth = w;
    p.m_dHeight = h;

    // Walls and floor: text that is no number ("differ.") leaves each wall
    // its own value.
    bool number = false;
    // The flag and not the returned value decides, because the result alone cannot tell a typed
    // number from the fallback. The height below works the same way and reuses the flag.
    const double thickness = std::fabs(HM_DblReadText(ui->EdThick, floor->m_dWallThickness, &number));
    if (number)
    {
        floor->m_dWallThickness = thickness;
        walls.SetWallThickness(thickness);
    }
    const double height = std::fabs(HM_DblReadText(ui->EdWallZHeight, floor->m_dWallZHeight, &number));
    if (number)
    {
        floor->m_dWallZHeight = height;
        walls.SetWallZHeight(height);
    }
    // Passes the style seen at opening and the chosen one, as old and new.
    walls.ChangeWallFillStyle(m_nInitialWallFillStyle, m_nWallFillStyle);
    if (walls.m_bBasicRect)
    {
        // Runs after size, thickness and height are settled, because the rectangle is built from
        // those values. If an edit held no number, the floor's stored default is used for it.
        walls.SetAsBasicRect(p.m_dWidth, p.m_dHeight, floor->m_dWallThickness, floor->m_dWallZHeight);
        // The walls were just rebuilt, so the old style to replace is now the one from the options
        // and not the style read at opening.
        walls.ChangeWallFillStyle(static_cast<EHmFillStyle>(HM_GetOptions()->nDefWallFillStyle), m_nWallFillStyle);
    }
    floor->m_dFloorThickness = std::fabs(HM_DblReadText(ui->EdFloorThickness, floor->m_dFloorThickness));
    p.m_nUnit = ui->CbUnitText->currentIndex();

    // Rooms: those that used the floor's defaults take the new ones.
    CHmFloorPlan plan;
    // The plan is derived from the walls and has to wait until they are final; the unit is stored
    // just before because CreatePlan takes it.
    plan.CreatePlan(floor, p.m_nUnit);
    if (plan.m_Rooms.size() == 1)
    {
        // A single room takes the dialog's floor and ceiling looks directly, whatever look it had
        // before.
        plan.m_Rooms[0].m_FloorAppearance = m_FloorAppear;
        plan.m_Rooms[0].m_CeilingAppearance = m_CeilingAppear;
    }
    else
    {
        // The third argument is the floor's previous default, by which rooms that followed it are
        // recognised. The floor's own members must therefore keep their old values until the calls
        // below are done.
        plan.ChangeSurfaceAppearace(floor, &m_FloorAppear, &floor->m_FloorAppear, CHmFloorRegion::SURFACE_FLOOR);
        plan.ChangeSurfaceAppearace(floor, &m_CeilingAppear, &floor->m_CeilingAppear,
                                    CHmFloorRegion::SURFACE_CEILING);
    }
    plan.ChangeSurfaceAppearace(floor, &m_Walls3DAppear, &floor->m_Walls3DAppear, CHmFloorRegion::SURFACE_WALLS);
    plan.ChangeSurfaceAppearace(floor, &m_WallExtAppear, &floor->m_WallExtAppear,
                                CHmFloorRegion::SURFACE_OUTER_WALLS);
    // With one room, or one outer region below, the look is set outright as well, so a surface
    // that did not follow the old default still gets the choice made here.
    if (plan.m_Rooms.size() == 1)
        plan.m_Rooms[0].m_WallAppearance = m_Walls3DAppear;
    if (plan.m_OuterRegions.size() == 1)
        plan.m_OuterRegions[0].m_WallAppearance = m_WallExtAppear;
    // Now that the old defaults are no longer needed for comparison, the floor takes the new ones.
    floor->m_FloorAppear = m_FloorAppear;
    floor->m_CeilingAppear = m_CeilingAppear;
    floor->m_Walls3DAppear = m_Walls3DAppear;
    floor->m_WallExtAppear = m_WallExtAppear;
    // The finished plan is first applied to the walls of the floor and then saved into it, so the
    // stored definition reflects the changes made above.
    CHmWallEditor::UpdateWallAppearances(floor, &plan);
    floor->m_FloorPlanDef = plan.Save();

    // Project settings.
    p.m_dGridSize = HM_DblReadText(ui->EdGridSize, p.m_dGridSize);
    p.m_dGroundPosZ = HM_DblReadText(ui->EdGroundPosZ, p.m_dGroundPosZ);
    p.m_nGridColor = ui->ImgGridColor->GetColor();
    p.m_GroundAppear = m_GroundAppear;
    p.m_nSkyColor = ui->ImgSkyColor->GetColor();
    floor->m_nWallsColor = ui->ImgWallColor->GetColor();
    // Stores the bare colour and then marks it if no contour is wanted: 0x336699 becomes
    // 0xEF336699 with the box cleared. The constructor undoes this by testing the same bits and
    // masking them off.
    floor->m_nWallsContour = ui->ImgWallContour->GetColor() & 0xFFFFFF;
    if (!ui->ChkWallContour->isChecked())
        floor->m_nWallsContour |= kNoContourBits;
    p.m_dBaseZoom = DblRead(ui->EdBaseZoom, p.m_dBaseZoom);
    // The base zoom must stay positive, so zero or a negative entry falls back to 1.
    if (p.m_dBaseZoom <= 0)
        p.m_dBaseZoom = 1;
    p.m_bSubUnitMoves = ui->ChkSubUnitMoves->isChecked();
    // Turns the item index back into the stored count from 1, the reverse of the constructor:
    // index 1, shown as "2", is stored as 2.
    p.m_nDecimalPrecision = ui->CbDecPlaces->currentIndex() + 1;
    p.m_nInchesPrecision = ui->CbInchesPlaces->currentIndex() + 1;
    p.m_CaptionFont = m_CaptionFont;
    p.m_CaptionPrintFont = m_CaptionPrintFont;
    // A face the user chose here is taken whatever it holds; one the project
    // named already only when the project may carry it.
    for (size_t i = 0; i < std::size(p.m_sSkyBox); ++i)
        if (!p.m_sSkyBox[i].IsEmpty())
            p.m_sSkyBox[i] = p.AddFileToProject(p.m_sSkyBox[i], p.m_sSkyBox[i] != core->m_pProject->m_sSkyBox[i]);

    // Commit: one undo step.
    CHmProject* open = core->m_pProject;
    // The old total size is noted before the project is overwritten; after the copy it could no
    // longer be compared.
    const double totalWidth = open->GetTotalWidth(), totalHeight = open->GetTotalHeight();
    // Undo has to be recorded while the open project still holds its old state, so this comes
    // before the copy.
    core->CatchUndoRoom(true);
    // Replaces the contents of the open project and keeps the object itself, so pointers to the
    // project stay valid. The skybox comparison above needed the old faces and had to run before
    // this.
    p.CopyTo(open);
    // floor and walls refer to contents of the working copy, so nothing below may use them.
    p.Reset();
    // Parts are snapped again once the new walls are in the open project; the plan, the room and
    // the drawing are refreshed after that, from the final positions.
    open->ResnapAllParts();
    open->m_bModified = true;
    core->UpdateFloorPlan();
    core->RebuildRoom();
    g_pAppHelper->DrawRoom(nullptr);
    // The project's interface is updated when the total size, margins included, has changed. In
    // the example above, where width moved into the margin, the total stays the same and this is
    // skipped.
    if (open->GetTotalWidth() != totalWidth || open->GetTotalHeight() != totalHeight)
        g_pAppHelper->UpdateProjectUI(true, true);
    // Closing comes last, so the caller sees Accepted with the open project already updated.
    accept();
}
