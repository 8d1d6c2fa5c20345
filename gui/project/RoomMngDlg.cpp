/*
 * Shows the regions of one floor at a time and edits their names, colours and moldings on a copy
 * of the project. OnFloorSwitched builds the plan and the list for the current floor, and
 * SwitchToRoom loads one region into the controls. Edits go into the regions of m_Plan, or for a
 * single wall into the floor itself, and set m_bModified. The plan is written back to its floor
 * before a floor change and on OK, which then hands the copy to the core. m_bUpdating keeps
 * changes made by code from being taken for the user's.
 */
#include "project/RoomMngDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QShowEvent>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/AppCore.h"
#include "colour/DecorMoldingDlg.h"
#include "colour/FormSupport.h"
#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "foundation/UtilsWindow.h"
#include "walls/FloorPlanDef.h"
#include "widgets/ColorPickerLabel.h"

namespace
{
constexpr int kRoomsHelpTopic = 32;
// Region names and appearance flags: no "(3D)" in the texture caption; walls
// also force tiling while a texture is set.
constexpr int kSurfaceFlags = 1;
// Holds the bit of kSurfaceFlags as well, 3 being 1 + 2, so walls keep the caption rule of the
// other surfaces.
constexpr int kWallSurfaceFlags = 3;

// Icon sizes come from a scale that may be fractional: 25 * 1.5 = 37.5 gives 38 here, where a
// plain cast would give 37.
int RoundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

// Gives null for an object that is none of the four pickers, null itself included.
// ColorPickerClick relies on this to drop a call with no known sender.
QLabel* PickerCaption(Ui_CHmRoomMngDlg* ui, QObject* picker)
{
    if (picker == ui->ImgFloorColor)
        return ui->LbFloorColor;
    if (picker == ui->ImgCeilingColor)
        return ui->LbCeilingColor;
    if (picker == ui->ImgWallColor)
        return ui->LbWallColor;
    if (picker == ui->ImgSelWallColor)
        return ui->LbSelWallColor;
    return nullptr;
}
} // namespace

// Only creates and places the controls. The texts are English starting values that the
// constructor's localising runs over afterwards. The widgets have Qt parents and go with the
// dialog, so the form object merely points at them.
void Ui_CHmRoomMngDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmRoomMngDlg");
    dialog->resize(802, 619);
    dialog->setWindowTitle("Rooms in the Project");
    dialog->setSizeGripEnabled(true);
    dialog->setModal(true);
    auto* top = new QVBoxLayout(dialog);
    splitter = HmNamed(new QSplitter(Qt::Vertical, dialog), "splitter");
    splitter->setFrameShape(QFrame::NoFrame);
    splitter->setChildrenCollapsible(false);
    top->addWidget(splitter);

    // A widget created as the child of a QSplitter becomes its next pane, so the order of creation
    // puts this one on top and the one made further down below it.
    auto* upper = HmNamed(new QWidget(splitter), "splitterLayoutWidgetTop");
    auto* topLayout = HmNamed(new QHBoxLayout(upper), "topLayout");
    topLayout->setContentsMargins(0, 0, 0, 0);

    // Created without a parent: the column belongs to topLayout once addLayout takes it in, as
    // BoxFloor comes to belong to the column.
    LayoutLeftCol = HmNamed(new QVBoxLayout, "LayoutLeftCol");
    BoxFloor = HmNamed(new QHBoxLayout, "BoxFloor");
    LbFloor = HmNamed(new QLabel("Floor: (1/2)", upper), "LbFloor");
    BtnFloorUp = HmNamed(new QToolButton(upper), "BtnFloorUp");
    BtnFloorUp->setMinimumSize(30, 30);
    BtnFloorUp->setIcon(QIcon(":/icons/svg/arrowOrangeT.svg"));
    BtnFloorDown = HmNamed(new QToolButton(upper), "BtnFloorDown");
    BtnFloorDown->setMinimumSize(30, 30);
    BtnFloorDown->setIcon(QIcon(":/icons/svg/arrowOrangeB.svg"));
    BoxFloor->addWidget(LbFloor);
    BoxFloor->addStretch();
    BoxFloor->addWidget(BtnFloorUp);
    BoxFloor->addWidget(BtnFloorDown);
    LayoutLeftCol->addLayout(BoxFloor);
    LbRoomsList = HmNamed(new QLabel("Rooms:", upper), "LbRoomsList");
    LsRooms = HmNamed(new QListWidget(upper), "LsRooms");
    LsRooms->setMinimumWidth(160);
    // The list takes the column's free height, right under its label.
    LayoutLeftCol->addWidget(LbRoomsList);
    LayoutLeftCol->addWidget(LsRooms, 1);
    LayoutStatistics = HmNamed(new QHBoxLayout, "LayoutStatistics");
    LayoutStatistics->setSpacing(0);
    LbStatistics = HmNamed(new QLabel("statistics", upper), "LbStatistics");
    LbStatistics->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BtnStatisticsMenu = HmNamed(new QToolButton(upper), "BtnStatisticsMenu");
    BtnStatisticsMenu->setMaximumSize(12, 12);
    BtnStatisticsMenu->setPopupMode(QToolButton::InstantPopup);
    BtnStatisticsMenu->setArrowType(Qt::DownArrow);
    LayoutStatistics->addWidget(LbStatistics, 1);
    LayoutStatistics->addWidget(BtnStatisticsMenu, 0, Qt::AlignTop);
    LayoutLeftCol->addLayout(LayoutStatistics);
    topLayout->addLayout(LayoutLeftCol);

    BoxRoom = HmNamed(new QGroupBox("Selected Room", upper), "BoxRoom");
    auto* roomLayout = new QVBoxLayout(BoxRoom);
    auto* nameRow = new QHBoxLayout;
    LbName = HmNamed(new QLabel("Name:", BoxRoom), "LbName");
    EdName = HmNamed(new QLineEdit(BoxRoom), "EdName");
    nameRow->addWidget(LbName);
    nameRow->addWidget(EdName);
    roomLayout->addLayout(nameRow);
    auto* grid = new QGridLayout;
    // The two references are to the form's pointers, so a call both creates a caption with its
    // picker and stores them in the form. Rows 0 to 3 are filled this way, and the moldings follow
    // in rows 4 and 5.
    auto picker = [this, grid](QLabel*& caption, CHmColorPickerLabel*& label, const char* text,
                               const char* captionName, const char* name, int row) {
        caption = HmNamed(new QLabel(text, BoxRoom), captionName);
        label = HmNamed(new CHmColorPickerLabel(BoxRoom), name);
        label->setFixedSize(60, 45);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, row, 0);
        grid->addWidget(label, row, 1);
    };
    picker(LbFloorColor, ImgFloorColor, "Floor color:", "LbFloorColor", "ImgFloorColor", 0);
    picker(LbCeilingColor, ImgCeilingColor, "Ceiling color:", "LbCeilingColor", "ImgCeilingColor", 1);
    picker(LbWallColor, ImgWallColor, "Wall color (3D):", "LbWallColor", "ImgWallColor", 2);
    picker(LbSelWallColor, ImgSelWallColor, "Selected wall:", "LbSelWallColor", "ImgSelWallColor", 3);
    ChkBaseMolding = HmNamed(new QCheckBox("Base molding", BoxRoom), "ChkBaseMolding");
    BtnBaseMolding = HmNamed(new QToolButton(BoxRoom), "BtnBaseMolding");
    BtnBaseMolding->setText("...");
    ChkCrownMolding = HmNamed(new QCheckBox("Crown molding", BoxRoom), "ChkCrownMolding");
    BtnCrownMolding = HmNamed(new QToolButton(BoxRoom), "BtnCrownMolding");
    BtnCrownMolding->setText("...");
    grid->addWidget(ChkBaseMolding, 4, 0);
    grid->addWidget(BtnBaseMolding, 4, 1);
    grid->addWidget(ChkCrownMolding, 5, 0);
    grid->addWidget(BtnCrownMolding, 5, 1);
    roomLayout->addLayout(grid);
    roomLayout->addStretch();
    topLayout->addWidget(BoxRoom);

    ImgPreview = HmNamed(new QWidget(upper), "ImgPreview");
    ImgPreview->setMinimumWidth(300);
    // Without tracking, a widget gets mouse moves only while a button is held. With it, the
    // dialog's event filter sees the pointer pass over the preview too.
    ImgPreview->setMouseTracking(true);
    topLayout->addWidget(ImgPreview, 1);

    auto* buttons = HmNamed(new QVBoxLayout, "LayoutVerticalTopButtons");
    buttons->setContentsMargins(0, 0, 0, 4);
    buttonBox = HmNamed(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                             Qt::Vertical, upper),
                        "buttonBox");
    BtnPreviewSave = HmNamed(new QToolButton(upper), "BtnPreviewSave");
    BtnPreviewSave->setIcon(QIcon(":/icons/svg/tbFileSave.svg"));
    buttons->addWidget(buttonBox);
    buttons->addStretch();
    buttons->addWidget(BtnPreviewSave);
    topLayout->addLayout(buttons);

    auto* lower = HmNamed(new QWidget(splitter), "splitterLayoutWidgetBottom");
    auto* bottomLayout = HmNamed(new QGridLayout(lower), "bottomLayout");
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    ImgPreviewSide = HmNamed(new QWidget(lower), "ImgPreviewSide");
    ImgPreviewSide->setMinimumHeight(150);
    ImgPreviewSide->setMouseTracking(true);
    LbClickWallHint = HmNamed(new QLabel("Click on the wall to change its color", lower), "LbClickWallHint");
    LbClickWallHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BtnSideViewSave = HmNamed(new QToolButton(lower), "BtnSideViewSave");
    BtnSideViewSave->setText("...");
    BtnSideViewSave->setIcon(QIcon(":/icons/svg/tbFileSave.svg"));
    bottomLayout->addWidget(ImgPreviewSide, 1, 0, 1, 2);
    bottomLayout->addWidget(LbClickWallHint, 2, 0);
    bottomLayout->addWidget(BtnSideViewSave, 2, 1);

    // Cancel can be wired here because reject belongs to QDialog. OK and Help need slots of the
    // derived class and are connected in its constructor.
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// The order counts: the project has to be copied before OnFloorSwitched reads it, and the saved
// window place is loaded after adjustSize, which would otherwise undo it.
CHmRoomMngDlg::CHmRoomMngDlg(QWidget* parent, const SHmRoomMngServices& services)
    : QDialog(parent), ui(new Ui_CHmRoomMngDlg), m_Services(services)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~Qt::WindowContextHelpButtonHint;
    flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // The services are optional, and calling an empty std::function would throw.
    if (m_Services.setCommandIcon)
        m_Services.setCommandIcon(this, HmCmd_RoomsInProject);
    if (m_Services.scaleFixedLabels)
        m_Services.scaleFixedLabels(this);

    const double scale = m_Services.scaleFactor;
    const int floorIcon = RoundHalfAway(25 * scale);
    ui->BtnFloorUp->setIconSize(QSize(floorIcon, floorIcon));
    ui->BtnFloorDown->setIconSize(QSize(floorIcon, floorIcon));
    const int saveIcon = RoundHalfAway(16 * scale);
    ui->BtnSideViewSave->setIconSize(QSize(saveIcon, saveIcon));

    // Keeps room for twelve lines of statistics, so that shorter texts do not make the column
    // jump: a line spacing of 16 gives 12 * 16 + 10 = 202 pixels.
    ui->LbStatistics->setMinimumHeight(12 * ui->LbStatistics->fontMetrics().lineSpacing() + 10);
    // Equal minimum and maximum fix the list's width, overriding the 160 set in setupUi. The cast
    // drops the fraction: 236 * 1.1 = 259.6 gives 259.
    const int listWidth = static_cast<int>(236 * scale);
    ui->LsRooms->setMinimumWidth(listWidth);
    ui->LsRooms->setMaximumWidth(listWidth);

    // A sunken line marks the splitter's handle.
    if (QSplitterHandle* handle = ui->splitter->handle(1))
    {
        // Handle 1 is the one between the two panes. QSplitter also has a handle 0 before the
        // first pane, but that one stays hidden.
        auto* layout = new QVBoxLayout(handle);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* line = new QFrame(handle);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
    }
    ui->splitter->setCollapsible(0, false);
    ui->splitter->setCollapsible(1, false);

    if (g_pAppHelper->IsTouchOnlyDevice())
    {
        QFont font = ui->LsRooms->font();
        font.setPointSizeF(font.pointSizeF() * 1.2);
        ui->LsRooms->setFont(font);
    }

    CHmLocalize* loc = HM_GetLoc();
    // Several captions are borrowed from other sections, and a number means something only within
    // its section: 4 is the name label in rooms but the floor colour in props.
    const int rooms = loc->m_nSectionIdx[CHmLocalize::eRoomMngDlg];
    const int props = loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg];
    const int menu = loc->m_nSectionIdx[CHmLocalize::eMainMenu];
    setWindowTitle(loc->LocalizeDlgString(rooms, 1, "Rooms in the Project"));
    loc->LocalizeDlgItem(rooms, 2, ui->LbRoomsList);
    loc->LocalizeDlgItem(rooms, 3, ui->BoxRoom);
    loc->LocalizeDlgItem(rooms, 4, ui->LbName);
    loc->LocalizeDlgItem(rooms, 18, ui->LbClickWallHint);
    loc->LocalizeDlgItem(rooms, 19, ui->ChkBaseMolding);
    loc->LocalizeDlgItem(rooms, 20, ui->ChkCrownMolding);
    loc->LocalizeDlgItem(props, 4, ui->LbFloorColor);
    loc->LocalizeDlgItem(props, 19, ui->LbWallColor);
    loc->LocalizeDlgItem(props, 30, ui->LbCeilingColor);
    ui->LbSelWallColor->setText(
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eEditWallsDlg], 8, "Selected Wall") + ":");
    loc->LocalizeHint(menu, 7, ui->BtnSideViewSave);
    loc->LocalizeHint(menu, 7, ui->BtnPreviewSave);
    loc->LocalizeHint(menu, 85, ui->BtnFloorUp);
    loc->LocalizeHint(menu, 86, ui->BtnFloorDown);
    loc->LocalizeButtonBox(ui->buttonBox);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmRoomMngDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmRoomMngDlg::BtnHelpClick);
    // Both arrows share one slot, which tells them apart by sender().
    connect(ui->BtnFloorUp, &QToolButton::clicked, this, &CHmRoomMngDlg::BtnFloorUpClick);
    connect(ui->BtnFloorDown, &QToolButton::clicked, this, &CHmRoomMngDlg::BtnFloorUpClick);
    connect(ui->LsRooms, &QListWidget::currentRowChanged, this, &CHmRoomMngDlg::LsRoomsClick);
    connect(ui->EdName, &QLineEdit::textChanged, this, &CHmRoomMngDlg::EdNameChange);
    connect(ui->BtnSideViewSave, &QToolButton::clicked, this, &CHmRoomMngDlg::BtnSideViewSaveClick);
    for (CHmColorPickerLabel* label : {ui->ImgWallColor, ui->ImgFloorColor, ui->ImgCeilingColor, ui->ImgSelWallColor})
        connect(label, &CHmColorPickerLabel::clicked, this, &CHmRoomMngDlg::ColorPickerClick);
    // The form is built in code; the slots named after their controls are
    // connected here.
    connect(ui->EdName, &QLineEdit::editingFinished, this, &CHmRoomMngDlg::on_EdName_editingFinished);
    // Connected to clicked and not to toggled, because setChecked in SwitchToRoom emits toggled as
    // well: merely selecting a room would then mark the project as modified.
    connect(ui->ChkBaseMolding, &QCheckBox::clicked, this, &CHmRoomMngDlg::on_ChkBaseMolding_clicked);
    connect(ui->ChkCrownMolding, &QCheckBox::clicked, this, &CHmRoomMngDlg::on_ChkCrownMolding_clicked);
    connect(ui->BtnBaseMolding, &QToolButton::clicked, this, &CHmRoomMngDlg::on_BtnBaseMolding_clicked);
    connect(ui->BtnCrownMolding, &QToolButton::clicked, this, &CHmRoomMngDlg::on_BtnCrownMolding_clicked);
    connect(ui->BtnPreviewSave, &QToolButton::clicked, this, &CHmRoomMngDlg::on_BtnPreviewSave_clicked);
    ui->ImgPreview->installEventFilter(this);
    ui->ImgPreviewSide->installEventFilter(this);

    m_pStatisticsMenu = new QMenu(this);
    QAction* exportAction =
        m_pStatisticsMenu->addAction(loc->LocalizeDlgString(rooms, 15, "Export more statistics to clipboard"));
    QAction* insertAction = m_pStatisticsMenu->addAction(loc->LocalizeDlgString(rooms, 12, "Insert Areas to Project"));
    connect(exportAction, &QAction::triggered, this, [this]() { ExportStatistics(); });
    connect(insertAction, &QAction::triggered, this, [this]() { InsertAreas(); });
    ui->BtnStatisticsMenu->setMenu(m_pStatisticsMenu);

    m_bUpdating = false;
    m_bModified = false;
    m_nOffX = m_nOffY = 10;
    m_bInsertAreasRequest = false;

    // From here on the edits touch this copy, so Cancel has nothing to undo. With no project open,
    // m_Project stays as it was constructed.
    if (CHmProject* project = HM_GetCore()->m_pProject)
        project->CopyTo(&m_Project);
    m_nStatUnit = m_Project.GetStatisticalUnit();

    if (m_Project.GetFloorCount() <= 1)
    {
        // A layout taken out of its parent is ours to free; its widgets
        // stay with the dialog.
        ui->LayoutLeftCol->removeItem(ui->BoxFloor);
        delete ui->BoxFloor;
        // The form outlives the layout, so it must not keep the dangling pointer.
        ui->BoxFloor = nullptr;
        ui->LbFloor->hide();
        ui->BtnFloorDown->hide();
        ui->BtnFloorUp->hide();
    }

    OnFloorSwitched();

    adjustSize();
    CHmOptions* options = HM_GetOptions();
    CHmUtils::LoadWindowPosAndSize(this, options->sRoomMngFormOptions);
    if (!options->sRoomMngSplitterState.IsEmpty())
    {
        // Reverses the Base64 text written by hideEvent. The window's place is loaded again
        // afterwards, so that the saved size has the last word over the splitter's.
        ui->splitter->restoreState(QByteArray::fromBase64(QString(options->sRoomMngSplitterState).toLatin1()));
        CHmUtils::LoadWindowPosAndSize(this, options->sRoomMngFormOptions);
    }
    // Kept for showEvent, which applies the state once the dialog is on screen.
    m_bStartMaximized = isMaximized();
}

CHmRoomMngDlg::~CHmRoomMngDlg()
{
    delete ui;
}

// Regions are numbered through both lists, rooms first: with 3 rooms and 2 outer regions, 0 to 2
// are rooms and 3 and 4 are outer. RegionDisplayName and SwitchToRoom tell the kinds apart by
// comparing an index with the number of rooms.
int CHmRoomMngDlg::RegionCount() const
{
    return static_cast<int>(m_Plan.m_Rooms.size() + m_Plan.m_OuterRegions.size());
}

// A name of the region's own wins. Without one, an outer region is called "Exterior" and a room
// gets its index plus one, so region 0 reads "Room 1". A region that is not found gives an empty
// string.
CHmString CHmRoomMngDlg::RegionDisplayName(int index)
{
    CHmFloorRegion* region = m_Plan.GetInnerOtOuterRegion(index);
    if (!region)
        return CHmString();
    if (!region->m_sName.IsEmpty())
        return region->m_sName;
    CHmLocalize* loc = HM_GetLoc();
    if (region->m_bOuter || index >= static_cast<int>(m_Plan.m_Rooms.size()))
        return loc->LocalizeMessage(176, "Exterior");
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRoomMngDlg], 9, "Room") + " " +
           CHmString(index + 1);
}

// Looks the region up anew on each call, so no pointer is kept across a rebuild of the plan.
// Callers have to test for null, since m_nSelRegion may be -1 or the floor may have no regions.
CHmFloorRegion* CHmRoomMngDlg::GetSelRegion()
{
    return m_Plan.GetInnerOtOuterRegion(m_nSelRegion);
}

// Goes by the index stored in the item, as sorting moves the rows. A row without an item, such as
// -1 when nothing is current, yields region 0.
int CHmRoomMngDlg::GetRegionIdxFromListRow(int row) const
{
    const QListWidgetItem* item = ui->LsRooms->item(row);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Returns -1 when no row carries the index. QListWidget::item(-1) is null, so EdNameChange can
// pass the result on and test only the item.
int CHmRoomMngDlg::GetRegionListRowFromIdx(int index) const
{
    for (int row = 0; row < ui->LsRooms->count(); ++row)
        if (ui->LsRooms->item(row)->data(Qt::UserRole).toInt() == index)
            return row;
    return -1;
}

// Brings the plan, the list and the controls in line with m_nCurrentFloor. Floors count from 0 but
// are shown from 1: floor 0 of 2 reads "1/2", with only the up arrow enabled.
void CHmRoomMngDlg::OnFloorSwitched()
{
    const int floors = static_cast<int>(m_Project.GetFloorCount());
    if (floors > 1)
    {
        ui->LbFloor->setText(HM_GetLoc()->LocalizeMessage(115, "Floor") + ": " +
                             CHmString(m_Project.m_nCurrentFloor + 1) + "/" + CHmString(floors));
        ui->BtnFloorDown->setEnabled(m_Project.m_nCurrentFloor > 0);
        ui->BtnFloorUp->setEnabled(m_Project.m_nCurrentFloor < floors - 1);
    }
    CHmFloor* floor = m_Project.GetFloor();
    if (floor)
    {
        // The walls are rebuilt first, because the plan is then created from this same floor.
        floor->m_Walls.RebuildWalls();
        m_Plan.CreatePlan(floor, m_Project.m_nUnit);
    }
    // These numbers refer to the plan just replaced and could point at a different region or wall
    // in the new one.
    m_nSelRegion = m_nSelWall = m_nHotRegion = m_nHotWall = -1;
    m_dTotalArea = m_Plan.GetArea();
    m_dOuterArea = m_Plan.GetOuterArea();

    // Clearing and filling the list can change its current row, and the signal would have
    // LsRoomsClick load a region from a half-filled list.
    m_bUpdating = true;
    ui->LsRooms->clear();
    for (int i = 0; i < RegionCount(); ++i)
    {
        auto* item = new QListWidgetItem(RegionDisplayName(i), ui->LsRooms);
        // The region's index travels with the item, so that it survives the sorting below.
        item->setData(Qt::UserRole, i);
    }
    m_bUpdating = false;

    // The list is still unsorted here, so region 0 is found in row 0, or not at all when the floor
    // has no regions.
    const int first = GetRegionListRowFromIdx(0);
    if (first >= 0)
    {
        ui->LsRooms->blockSignals(true);
        ui->LsRooms->setCurrentRow(first);
        // Sorted as text, "Room 10" comes before "Room 2", so from here on a row is no longer a
        // region's index. The current item stays current as it moves.
        ui->LsRooms->sortItems(Qt::AscendingOrder);
        ui->LsRooms->blockSignals(false);
    }
    // The signals were blocked above, so the first region has to be loaded by a direct call. It
    // also refreshes the controls when the list is empty.
    LsRoomsClick();
    ui->LsRooms->setFocus();
}

// Steps up by one for the up arrow and down by one for any other sender. On floor 1 of two floors,
// up gives 2, which equals the count and is refused.
void CHmRoomMngDlg::BtnFloorUpClick()
{
    const int target = m_Project.m_nCurrentFloor + (sender() == ui->BtnFloorUp ? 1 : -1);
    if (target < 0 || target >= static_cast<int>(m_Project.GetFloorCount()))
        return;
    // Has to come before the index changes: OnFloorSwitched rebuilds m_Plan for the new floor, and
    // the names, colours and moldings edited in it would be lost.
    if (CHmFloor* floor = m_Project.GetFloor())
        floor->SetCommonFloorAppearancesAndSave(&m_Plan, true);
    m_Project.m_nCurrentFloor = target;
    OnFloorSwitched();
}

// Draws from a copy, so the caller's appearance stays as it is whatever the drawing routine does
// with its argument.
void CHmRoomMngDlg::ShowAppearance(CHmColorPickerLabel* label, const CHmAppearance& appearance)
{
    CHmAppearance shown = appearance;
    GMDrawAppearancePicker(label, shown, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
}

// The flag stays set throughout, because setText and setCurrentRow send signals that lead to
// EdNameChange and LsRoomsClick. Unguarded, choosing a room would count as an edit and call this
// method again. The selected wall is dropped, as it belonged to the region selected before.
void CHmRoomMngDlg::SwitchToRoom(int index)
{
    m_bUpdating = true;
    m_nSelRegion = index;
    m_nSelWall = -1;
    if (CHmFloorRegion* region = GetSelRegion())
    {
        // For an outer region the floor, ceiling and molding controls are switched off, while its
        // name and wall colours stay editable.
        const bool room = index < static_cast<int>(m_Plan.m_Rooms.size());
        for (QWidget* widget : std::initializer_list<QWidget*>{ui->LbFloorColor, ui->ImgFloorColor, ui->LbCeilingColor,
                                                               ui->ImgCeilingColor, ui->ChkBaseMolding,
                                                               ui->BtnBaseMolding, ui->ChkCrownMolding,
                                                               ui->BtnCrownMolding})
            widget->setEnabled(room);
        ui->EdName->setText(region->m_sName);
        ui->ChkBaseMolding->setChecked(region->m_BaseMolding.m_bEnabled);
        // Has to follow the loop, which enables the button for every room: it should work only
        // while the molding itself is on.
        ui->BtnBaseMolding->setEnabled(room && region->m_BaseMolding.m_bEnabled);
        ui->ChkCrownMolding->setChecked(region->m_CrownMolding.m_bEnabled);
        ui->BtnCrownMolding->setEnabled(room && region->m_CrownMolding.m_bEnabled);
        // Moves the list along when the region was chosen some other way. After a click in the
        // list the row is already current.
        const int row = GetRegionListRowFromIdx(index);
        if (row >= 0 && row != ui->LsRooms->currentRow())
            ui->LsRooms->setCurrentRow(row);
    }
    UpdateRoomInfo();
    ui->ImgPreview->update();
    ui->ImgPreviewSide->update();
    m_bUpdating = false;
}

// The guard breaks a circle: SwitchToRoom may set the current row, which signals back to this
// slot.
void CHmRoomMngDlg::LsRoomsClick()
{
    if (m_bUpdating)
        return;
    SwitchToRoom(GetRegionIdxFromListRow(ui->LsRooms->currentRow()));
}

// Runs at each change of the text. The row gets its new label but keeps its place, so the list
// does not jump about during typing. If the field is emptied, the row falls back to its default
// label, such as "Room 2".
void CHmRoomMngDlg::EdNameChange()
{
    CHmFloorRegion* region = GetSelRegion();
    if (m_bUpdating || !region)
        return;
    m_bUpdating = true;
    region->m_sName = CHmString(ui->EdName->text());
    const int row = GetRegionListRowFromIdx(m_nSelRegion);
    if (QListWidgetItem* item = ui->LsRooms->item(row))
        item->setText(RegionDisplayName(m_nSelRegion));
    m_bModified = true;
    ui->ImgPreview->update();
    m_bUpdating = false;
}

// The sorting put off by EdNameChange happens here, when Enter is pressed or the field loses the
// focus.
void CHmRoomMngDlg::on_EdName_editingFinished()
{
    if (m_bUpdating || !GetSelRegion())
        return;
    m_bUpdating = true;
    ui->LsRooms->sortItems(Qt::AscendingOrder);
    m_bUpdating = false;
}

CHmAppearance CHmRoomMngDlg::SelectedWallAppearance()
{
    CHmFloorRegion* region = GetSelRegion();
    CHmFloor* floor = m_Project.GetFloor();
    if (!region || !floor)
        return CHmAppearance();
    // The wall editor wants a wall's position within the region, while m_nSelWall is a segment id.
    // With the ids 7, 4, 9 and wall 4 selected, the edge is 1.
    unsigned long edge = 0;
    for (size_t k = 0; k < region->m_SegmentIds.size(); ++k)
        if (region->m_SegmentIds[k] == m_nSelWall)
        {
            edge = static_cast<unsigned long>(k);
            break;
        }
    // A wall side without an appearance of its own shows the room's wall colour.
    if (CHmAppearance* side = CHmWallEditor::GetRegionWallAppearancePtr(&floor->m_Walls, region, edge))
        return *side;
    return region->m_WallAppearance;
}

// Serves all four pickers. The request names this dialog as delegate and the picker as sender, and
// that is how ColorDialogFinalize later knows which surface the answer is for.
void CHmRoomMngDlg::ColorPickerClick()
{
    auto* label = qobject_cast<CHmColorPickerLabel*>(sender());
    CHmFloorRegion* region = GetSelRegion();
    QLabel* caption = PickerCaption(ui, label);
    if (!label || !region || !caption)
        return;
    const bool wall = label == ui->ImgWallColor || label == ui->ImgSelWallColor;
    CHmColorDialogParams params;
    params.m_pDelegate = this;
    params.m_pSender = label;
    params.m_sTitle = CHmString(caption->text());
    params.m_bShowAppearance = true;
    if (label == ui->ImgFloorColor)
        params.m_Appearance = region->m_FloorAppearance;
    else if (label == ui->ImgCeilingColor)
        params.m_Appearance = region->m_CeilingAppearance;
    else if (label == ui->ImgWallColor)
        params.m_Appearance = region->m_WallAppearance;
    else
        params.m_Appearance = SelectedWallAppearance();
    params.m_nColor = params.m_Appearance.m_Material1.m_nColor;
    // The two wall pickers offer transparency and take the wall flags; floor and ceiling get
    // neither.
    params.m_bShowTransparency = wall;
    params.m_nFlags = wall ? kWallSurfaceFlags : kSurfaceFlags;
    HM_GetCore()->ExecuteCommonColorDialog(&params);
}

void CHmRoomMngDlg::ColorDialogFinalize(CHmColorDialogParams* params)
{
    // The cast relies on ColorPickerClick having put a CHmColorPickerLabel into m_pSender.
    auto* label = static_cast<CHmColorPickerLabel*>(params->m_pSender);
    if (!label)
        return;
    label->SetColor(params->m_nColor);
    CHmFloorRegion* region = GetSelRegion();
    CHmFloor* floor = m_Project.GetFloor();
    if (!region || !floor)
        return;
    const CHmAppearance& chosen = params->m_Appearance;
    if (label == ui->ImgWallColor)
    {
        // Saved before it is overwritten: the wall editor gets the old colour here and the new one
        // through the region. In the other order it would see the new one twice.
        CHmAppearance old = region->m_WallAppearance;
        region->m_WallAppearance = chosen;
        CHmWallEditor::ChangeRegionAppearances(floor, region, &old);
        ui->ImgPreviewSide->update();
    }
    else if (label == ui->ImgFloorColor || label == ui->ImgCeilingColor)
    {
        (label == ui->ImgFloorColor ? region->m_FloorAppearance : region->m_CeilingAppearance) = chosen;
        ui->ImgPreview->update();
    }
    else if (label == ui->ImgSelWallColor)
    {
        CHmRoomWalls& walls = floor->m_Walls;
        walls.m_bBasicRect = false;
        // The wall is given an index and not the appearance itself, so the chosen one first needs
        // a place among the appearances of these walls.
        const int index = walls.AddFindAppearance(&chosen);
        // Finds out whether another wall of the room still shows the room's wall colour. Say the
        // room is white, three of four walls are already red and the last is now painted red: no
        // white is left, so red becomes the room's colour and its picker follows. With one more
        // white wall, the room's colour would stay white.
        bool othersShowRoomColour = false;
        for (size_t k = 0; k < region->m_SegmentIds.size(); ++k)
        {
            const auto edge = static_cast<unsigned long>(k);
            if (region->m_SegmentIds[k] == m_nSelWall)
                CHmWallEditor::SetRegionWallAppearance(&walls, region, edge, index);
            else if (const CHmAppearance* side = CHmWallEditor::GetRegionWallAppearancePtr(&walls, region, edge))
                othersShowRoomColour = othersShowRoomColour || *side == region->m_WallAppearance;
        }
        if (!othersShowRoomColour)
        {
            region->m_WallAppearance = chosen;
            ShowAppearance(ui->ImgWallColor, chosen);
        }
        ui->ImgPreviewSide->update();
    }
    else
        return;
    // Reached only after one of the four pickers has been handled; another sender returns above
    // without marking a change.
    ShowAppearance(label, chosen);
    m_bModified = true;
}

// The pointer to member lets one body serve both the base and the crown molding. Only m_bEnabled
// changes, so a molding that is switched off and on again keeps its other settings.
void CHmRoomMngDlg::SwitchMolding(CHmDecorativeMolding CHmFloorRegion::*molding, QToolButton* button, bool checked)
{
    button->setEnabled(checked);
    if (CHmFloorRegion* region = GetSelRegion())
    {
        (region->*molding).m_bEnabled = checked;
        ui->ImgPreviewSide->update();
        m_bModified = true;
    }
}

void CHmRoomMngDlg::on_ChkBaseMolding_clicked(bool checked)
{
    SwitchMolding(&CHmFloorRegion::m_BaseMolding, ui->BtnBaseMolding, checked);
}

void CHmRoomMngDlg::on_ChkCrownMolding_clicked(bool checked)
{
    SwitchMolding(&CHmFloorRegion::m_CrownMolding, ui->BtnCrownMolding, checked);
}

// The molding dialog gets a pointer to the region's own molding, so nothing is copied back here.
// The check box is passed only for its text, which names the molding in that dialog.
void CHmRoomMngDlg::EditMolding(CHmDecorativeMolding& molding, QCheckBox* caption)
{
    CHmDecorMoldingDlg dialog(&molding, caption->text(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ui->ImgPreviewSide->update();
    m_bModified = true;
}

void CHmRoomMngDlg::on_BtnBaseMolding_clicked()
{
    if (CHmFloorRegion* region = GetSelRegion())
        EditMolding(region->m_BaseMolding, ui->ChkBaseMolding);
}

void CHmRoomMngDlg::on_BtnCrownMolding_clicked()
{
    if (CHmFloorRegion* region = GetSelRegion())
        EditMolding(region->m_CrownMolding, ui->ChkCrownMolding);
}

// Only the current floor's plan is still unsaved, as BtnFloorUpClick stores each floor's plan on
// leaving it. If nothing was edited, the core is not called and the open project stays untouched.
void CHmRoomMngDlg::BtnOKClick()
{
    if (m_bModified)
    {
        if (CHmFloor* floor = m_Project.GetFloor())
            floor->SetCommonFloorAppearancesAndSave(&m_Plan, true);
        HM_GetCore()->FinalizeRoomsTuningDialog(&m_Project, -1);
    }
    accept();
}

void CHmRoomMngDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(kRoomsHelpTopic);
}

// Maximises at the first showing only. The flag is cleared, so a later show keeps the state the
// user has given the window.
void CHmRoomMngDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_bStartMaximized)
    {
        m_bStartMaximized = false;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// Runs on OK and Cancel alike, so the layout is remembered even when the edits are dropped. The
// splitter's state is binary, and Base64 turns it into text that fits a string option.
void CHmRoomMngDlg::hideEvent(QHideEvent* event)
{
    CHmOptions* options = HM_GetOptions();
    options->sRoomMngFormOptions = CHmUtils::SaveWindowPosAndSize(this);
    options->sRoomMngSplitterState = CHmString(QString::fromLatin1(ui->splitter->saveState().toBase64()));
    QDialog::hideEvent(event);
}
