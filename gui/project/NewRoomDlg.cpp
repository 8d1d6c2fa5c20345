/*
 * Builds a one-room project from a ready-made shape and lets the user size it while the core's
 * wall editor shows it as a live preview. The wizard owns the project and its plan and lends both
 * to the editor. Picking a shape rebuilds them; typing a length moves a wall through the editor
 * and then refreshes the other boxes from the dimension lines. m_bUpdating keeps boxes filled by
 * code from being taken for typing. OK and Cancel both release the editor, but only OK copies the
 * result into the core.
 */
#include "project/NewRoomDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "widgets/CalculatorDlg.h"
#include "properties/WallDlgSupport.h"
#include "walls/FloorPlanDef.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/FixedDialog.h"

namespace
{
constexpr int kIconWidth = 62;
constexpr int kIconHeight = 32;
// The shapes whose wall 4 is the diagonal: a length typed for it slides
// only the diagonal's end along the measured wall.
bool IsDiagonalShape(int shape)
{
    return shape >= 5 && shape <= 8;
}

CHmString LetterCaption(int letter)
{
    const char caption[2] = {static_cast<char>('A' + letter), 0};
    return CHmString(caption);
}

template <class T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

CHmNewRoomDlg::CHmNewRoomDlg(int unit, QWidget* parent) : QDialog(parent)
{
    // The unit is used as an index into the CHmUnits tables, so an out-of-range argument is pulled
    // to the nearest valid one.
    m_nUnit = std::clamp(unit, 0, CHmUnits::kUnitCount - 1);
    BuildForm();
    HM_SetFixedDialogFlags(this);

    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->GetDlgIndex("NewRoomWizard");
    setWindowTitle(loc->LocalizeDlgString(section, 1, "New Room"));
    loc->LocalizeDlgItem(section, 2, LbShape);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eRoomMngDlg], 4, LbName);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg], 4, LbFloorColor);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg], 19, LbWallColor);
    loc->LocalizeButtonBox(buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmNewRoomDlg::BtnOKClick);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &CHmNewRoomDlg::reject);
    connect(ImgFloorColor, &CHmColorPickerLabel::clicked, this, &CHmNewRoomDlg::BtnColorClick);
    connect(ImgWallColor, &CHmColorPickerLabel::clicked, this, &CHmNewRoomDlg::BtnColorClick);
    connect(CbShape, &QComboBox::currentIndexChanged, this, &CHmNewRoomDlg::CbShapeChange);

    // Stays set until the form is complete. Without it, filling the combo and the boxes would run
    // the change slots in full against an editor that has not been given this project yet.
    m_bUpdating = true;
    FillShapeCombo();
    m_pCalculator = new CHmCalculatorDlg(this);
    for (int i = 0; i < kLetters; ++i)
    {
        m_LbUnit[static_cast<size_t>(i)]->setText(CHmUnits::wsUnitText[m_nUnit]);
        connect(m_EdLetter[static_cast<size_t>(i)], &QLineEdit::textChanged, this, &CHmNewRoomDlg::EditAChange);
        m_pCalculator->CalcForEdit(m_EdLetter[static_cast<size_t>(i)]);
    }
    m_FloorAppear.LoadFromString(HM_GetOptions()->sFloorAppear, nullptr);
    m_WallAppear.m_Material1.m_nColor = 0xFFFFFF;

    m_Project.Reset();
    // Runs the slot directly to load the first shape. With the flag set it leaves out the
    // dimension lines, the repaint and the boxes, which follow below once the editor holds the
    // project.
    CbShapeChange();

    CHmAppCore* core = HM_GetCore();
    // The preview takes the core's wall editor: one left open elsewhere
    // keeps what was done in it before the wizard starts.
    if (core->GetActiveEditor())
        core->DeactivateActiveEditor(false, true);
    CHmWallEditor* editor = core->m_pWallEditor;
    editor->Activate(true, true);
    // The editor gets pointers to these members and works on them in place, so they must outlive
    // its session.
    editor->SetProject(&m_Project, &m_FloorPlan);
    CHmWallEditor::RepositionDimLines(m_Project.GetFloor(), &m_FloorPlan, true, false);
    core->m_dZoom = m_Project.m_dBaseZoom;
    editor->UpdateMainFormProject();
    ReadWallInfoToBoxes(-1);

    if (const CHmFloorRegion* room = m_FloorPlan.SafeGetRegion(0))
    {
        EdName->setText(room->m_sName);
        m_FloorAppear = room->m_FloorAppearance;
        m_WallAppear = room->m_WallAppearance;
    }
    GMDrawAppearancePicker(ImgFloorColor, m_FloorAppear, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    GMDrawAppearancePicker(ImgWallColor, m_WallAppear, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);

    m_bUpdating = false;
    adjustSize();
    setFixedSize(size());
}

CHmNewRoomDlg::~CHmNewRoomDlg()
{
    // A wizard destroyed without OK or Cancel must not leave the core's
    // editor working on a project that is gone.
    CHmAppCore* core = HM_GetCore();
    CHmWallEditor* editor = core ? core->m_pWallEditor : nullptr;
    // The project pointer tells whether the editor is still on this wizard's project; one working
    // on another project is left running.
    if (editor && editor->m_bActive && editor->m_pProject == &m_Project)
        editor->Deactivate(true);
}

void CHmNewRoomDlg::BuildForm()
{
    setObjectName("CHmNewRoomDlg");
    resize(554, 138);
    auto* row = Named(new QHBoxLayout(this), "horizontalLayout");

    auto* shapeColumn = Named(new QVBoxLayout(), "verticalLayout");
    LbShape = Named(new QLabel("Shape:", this), "LbShape");
    CbShape = Named(new QComboBox(this), "CbShape");
    CbShape->setMinimumHeight(50);
    shapeColumn->addWidget(LbShape);
    shapeColumn->addWidget(CbShape);
    shapeColumn->addStretch();
    row->addLayout(shapeColumn);

    auto* lengths = Named(new QGridLayout(), "gridLayout");
    static const char* const kLetterNames[] = {"LbA", "LbB", "LbC", "LbD", "LbE", "LbF"};
    static const char* const kEditNames[] = {"EditA", "EditB", "EditC", "EditD", "EditE", "EditF"};
    static const char* const kUnitNames[] = {"LbUnitA", "LbUnitB", "LbUnitC", "LbUnitD", "LbUnitE", "LbUnitF"};
    for (int i = 0; i < kLetters; ++i)
    {
        const auto k = static_cast<size_t>(i);
        m_LbLetter[k] = Named(new QLabel(QString(QChar('A' + i)) + " =", this), kLetterNames[i]);
        m_EdLetter[k] = Named(new QLineEdit(this), kEditNames[i]);
        m_EdLetter[k]->setMaximumWidth(50);
        m_LbUnit[k] = Named(new QLabel("cm", this), kUnitNames[i]);
        // A, B and C fill the left half from column 0, D, E and F the right half from column 4,
        // with column 3 as a gap. E, with i = 4, lands in row 1, columns 4 to 6.
        const int gridRow = i % 3, column = i < 3 ? 0 : 4;
        lengths->addWidget(m_LbLetter[k], gridRow, column);
        lengths->addWidget(m_EdLetter[k], gridRow, column + 1);
        lengths->addWidget(m_LbUnit[k], gridRow, column + 2);
    }
    lengths->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    lengths->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    row->addLayout(lengths);

    auto* roomColumn = Named(new QVBoxLayout(), "verticalLayout_2");
    auto* nameRow = Named(new QHBoxLayout(), "horizontalLayout_2");
    LbName = Named(new QLabel("Name:", this), "LbName");
    EdName = Named(new QLineEdit(this), "EdName");
    EdName->setMaximumWidth(100);
    nameRow->addWidget(LbName);
    nameRow->addWidget(EdName);
    roomColumn->addLayout(nameRow);
    auto* colours = Named(new QGridLayout(), "gridLayout_2");
    LbFloorColor = Named(new QLabel("Floor color:", this), "LbFloorColor");
    ImgFloorColor = Named(new CHmColorPickerLabel(this), "ImgFloorColor");
    LbWallColor = Named(new QLabel("Wall color (3D):", this), "LbWallColor");
    ImgWallColor = Named(new CHmColorPickerLabel(this), "ImgWallColor");
    for (CHmColorPickerLabel* picker : {ImgFloorColor, ImgWallColor})
    {
        picker->setFixedSize(45, 41);
        picker->setCursor(CHmColorPickerLabel::droppperCursor());
    }
    colours->addWidget(LbFloorColor, 0, 0);
    colours->addWidget(ImgFloorColor, 0, 1);
    colours->addWidget(LbWallColor, 1, 0);
    colours->addWidget(ImgWallColor, 1, 1);
    roomColumn->addLayout(colours);
    row->addLayout(roomColumn);

    buttonBox = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this),
                      "buttonBox");
    row->addWidget(buttonBox);
}

void CHmNewRoomDlg::FillShapeCombo()
{
    CbShape->setIconSize(QSize(kIconWidth, kIconHeight));
    const QColor text = palette().color(QPalette::Text);
    // Packs the text colour with red in the low byte: red 255, green 128 and blue 0 give 0x0080FF.
    const unsigned pen = static_cast<unsigned>(text.red()) | (static_cast<unsigned>(text.green()) << 8) |
                         (static_cast<unsigned>(text.blue()) << 16);
    // The shapes must be there before the first addItem, because that makes item 0 current and so
    // already runs CbShapeChange, which indexes m_Shapes. At least one shape is needed, as the
    // clamp there ends at size minus 1.
    m_Shapes.assign(static_cast<size_t>(CHmWallEditor::GetNewRoomShapesCount()), CHmFloor());
    CHmWallEditor::InitNewRoomShapes(m_Shapes.data());
    for (CHmFloor& shape : m_Shapes)
    {
        CHmDRect extent;
        shape.m_Walls.GetRoomDims(extent);
        // The tighter side decides, so the proportions are kept: an extent of 400 by 300 gives
        // min(0.15, 0.1) = 0.1 and a drawing of 40 by 30. Right and bottom serve as width and
        // height, which takes shapes that start at the origin.
        const double s = std::min(60.0 / extent.right, 30.0 / extent.bottom);
        QImage image(kIconWidth, kIconHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            CHmQtDC dc(&painter, true, false);
            dc.SelectPen(0, 0, pen, 255);
            for (const CHmWall& wall : shape.m_Walls.m_Walls)
                dc.Line(static_cast<int>(wall.m_Start.x * s), static_cast<int>(wall.m_Start.y * s),
                        static_cast<int>(wall.m_End.x * s), static_cast<int>(wall.m_End.y * s));
            dc.SelectOldPen();
        }
        CbShape->addItem(QIcon(QPixmap::fromImage(image)), QString());
    }
    CbShape->setCurrentIndex(0);
}

// Puts the wizard's choices into room 0 and saves the plan into the floor, which carries it from
// then on. Later changes to m_FloorPlan do not reach the floor until the next save. A colour
// change passes false and leaves the room's name alone.
void CHmNewRoomDlg::StoreRoom(bool withName)
{
    CHmFloor* floor = m_Project.GetFloor();
    if (CHmFloorRegion* room = m_FloorPlan.SafeGetRegion(0))
    {
        if (withName)
            room->m_sName = CHmString(EdName->text());
        room->m_FloorAppearance = m_FloorAppear;
        room->m_WallAppearance = m_WallAppear;
    }
    floor->m_FloorPlanDef = m_FloorPlan.Save();
}

void CHmNewRoomDlg::CbShapeChange()
{
    // The old value is restored at the end instead of a plain false, since the constructor calls
    // this with the flag set and still needs it afterwards.
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    const int shape = std::clamp(CbShape->currentIndex(), 0, static_cast<int>(m_Shapes.size()) - 1);
    CHmFloor* floor = m_Project.GetFloor();
    *floor = m_Shapes[static_cast<size_t>(shape)];
    const CHmDRect extent = m_Project.GetUnionWallBoundRect();
    m_Project.m_dWidth = extent.right;
    m_Project.m_dHeight = extent.bottom;
    m_Project.m_nUnit = m_nUnit;
    m_Project.SetDefaultsForUnit(m_nUnit);
    // The shape is divided by the base zoom: at zoom 2 the factor is 0.5 and a wall of 400 becomes
    // 200. A zoom of zero or less cannot be divided by usefully, so 1 takes its place.
    const double z = m_Project.m_dBaseZoom > 0.0 ? m_Project.m_dBaseZoom : 1.0;
    m_Project.ScaleAllObjects(1.0 / z, 1.0 / z, 1.0 / z, true, true);
    // Made after the scaling, so that the plan is built from walls of the final size. StoreRoom
    // below then gives the new room the name and colours already chosen.
    m_FloorPlan.CreatePlan(floor, m_nUnit);
    if (CHmFloorRegion* room = m_FloorPlan.SafeGetRegion(0))
    {
        room->m_BaseMolding.SetDefaultSizeForUnit(m_nUnit);
        room->m_CrownMolding.SetDefaultSizeForUnit(m_nUnit);
    }
    StoreRoom(true);
    if (!wasUpdating)
    {
        CHmWallEditor::RepositionDimLines(floor, &m_FloorPlan, true, false);
        HM_GetCore()->m_pWallEditor->UpdateMainFormProject();
        ReadWallInfoToBoxes(-1);
    }
    m_bUpdating = wasUpdating;
}

// Copies the lengths of the dimension lines into the boxes. A letter the shape has no line for
// gets an empty, disabled box, which OK then skips. Pass the letter being typed as skipped, so
// that its text is not rewritten under the cursor, or -1 to refill them all.
void CHmNewRoomDlg::ReadWallInfoToBoxes(int skipped)
{
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    CHmFloor* floor = m_Project.GetFloor();
    for (int i = 0; i < kLetters; ++i)
    {
        if (i == skipped)
            continue;
        const auto k = static_cast<size_t>(i);
        const CHmPart* line = floor->SafeGetPart(CHmWallEditor::GetDimLine(floor, LetterCaption(i)));
        for (QWidget* w : std::initializer_list<QWidget*>{m_LbLetter[k], m_EdLetter[k], m_LbUnit[k]})
            w->setEnabled(line != nullptr);
        // The line's length is its height; its width is how far it stands off.
        m_EdLetter[k]->setText(line ? QString(HM_DblFormat(line->m_dHeight, eHmDblFeetInches, false, m_nUnit))
                                    : QString());
    }
    m_bUpdating = wasUpdating;
}

// Accepts only finite lengths above 0 and below kHmWallDlgUnread. The value is written even when
// the result is false, so callers must check the result first.
bool CHmNewRoomDlg::ReadLength(int letter, double& value) const
{
    bool read = false;
    value = HM_DblReadText(m_EdLetter[static_cast<size_t>(letter)], 0.0, &read, m_nUnit);
    return read && std::isfinite(value) && value > 0.0 && value < kHmWallDlgUnread;
}

// Turns a typed length into a wall move. The dimension line gives the current length, the wall to
// move (m_nAppTag) and the measured wall (m_nAttachedWall); typing 350 over a line of 300 moves by
// d = 50, a smaller number by a negative d. Text that gives no valid length is ignored and the
// preview keeps its last state.
void CHmNewRoomDlg::EditAChange()
{
    if (m_bUpdating)
        return;
    const auto found = std::find(m_EdLetter.begin(), m_EdLetter.end(), sender());
    if (found == m_EdLetter.end())
        return;
    const int b = static_cast<int>(found - m_EdLetter.begin());
    double value = 0.0;
    if (!ReadLength(b, value))
        return;
    CHmFloor* floor = m_Project.GetFloor();
    const CHmPart* line = floor->SafeGetPart(CHmWallEditor::GetDimLine(floor, LetterCaption(b)));
    if (!line)
        return;
    const double d = value - line->m_dHeight;
    const int moved = line->m_nAppTag, measured = line->m_nAttachedWall;
    const bool diagonal = IsDiagonalShape(CbShape->currentIndex()) && moved == 4;
    CHmWallEditor* editor = HM_GetCore()->m_pWallEditor;
    if (!editor->MoveWallPerpendicular(moved, d, measured, diagonal))
        return;
    floor->m_FloorPlanDef = m_FloorPlan.Save();
    editor->UpdateMainFormProject();
    // Moving one wall can change other measured lengths too, so the remaining boxes are read
    // again.
    ReadWallInfoToBoxes(b);
}

// Opens the shared colour dialog for the clicked label. The answer comes back through
// ColorDialogFinalize on the delegate, and m_pSender is what tells it which label to update.
void CHmNewRoomDlg::BtnColorClick()
{
    auto* label = qobject_cast<CHmColorPickerLabel*>(sender());
    if (!label || (label != ImgFloorColor && label != ImgWallColor))
        return;
    CHmColorDialogParams params;
    params.m_pDelegate = this;
    params.m_pSender = label;
    params.m_nColor = label->GetColor();
    params.m_bShowAppearance = true;
    const bool floorLabel = label == ImgFloorColor;
    params.m_sTitle = CHmString((floorLabel ? LbFloorColor : LbWallColor)->text());
    params.m_Appearance = floorLabel ? m_FloorAppear : m_WallAppear;
    params.m_nFlags = floorLabel ? 1 : 3;
    HM_GetCore()->ExecuteCommonColorDialog(&params);
}

void CHmNewRoomDlg::ColorDialogFinalize(CHmColorDialogParams* params)
{
    // Null parameters give a null label, which matches neither picker and so ends at the same test
    // as a foreign sender.
    auto* label = params ? static_cast<CHmColorPickerLabel*>(params->m_pSender) : nullptr;
    if (label != ImgFloorColor && label != ImgWallColor)
        return;
    label->SetColor(params->m_nColor);
    (label == ImgFloorColor ? m_FloorAppear : m_WallAppear) = params->m_Appearance;
    GMDrawAppearancePicker(label, params->m_Appearance, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    CHmFloor* floor = m_Project.GetFloor();
    // The appearances are kept both on the floor itself and in room 0 of the plan; StoreRoom takes
    // care of the second place, so the two stay in step.
    floor->m_FloorAppear = m_FloorAppear;
    floor->m_Walls3DAppear = m_WallAppear;
    if (m_FloorPlan.SafeGetRegion(0))
        StoreRoom(false);
    CHmWallEditor::RepositionDimLines(floor, &m_FloorPlan, true, false);
    HM_GetCore()->m_pWallEditor->UpdateMainFormProject();
}

void CHmNewRoomDlg::BtnOKClick()
{
    // A length the preview refused to take is not silently dropped: the
    // user sees which one and can mend it.
    for (int i = 0; i < kLetters; ++i)
    {
        QLineEdit* edit = m_EdLetter[static_cast<size_t>(i)];
        double value = 0.0;
        // Disabled boxes belong to letters the shape does not have. The check stops at the first
        // bad box in the order A to F, and the dialog stays open.
        if (!edit->isEnabled() || ReadLength(i, value))
            continue;
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(CHmString(m_LbLetter[static_cast<size_t>(i)]->text()) + " " +
                                 CHmString("The length must be a number greater than 0."),
                             loc->LocalizeMessage(33, "Warning"), HM_MB_ICONWARNING | HM_MB_OK, this,
                             HmMsgButton_None, HmMsgButton_None);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    accept();
}

// The order matters: the editor lets go first, then the parts, which include the preview's
// dimension lines, are cleared together with their count, and StoreRoom picks up the name typed
// since the last save. Only then is the finished project copied into the core.
void CHmNewRoomDlg::accept()
{
    CHmAppCore* core = HM_GetCore();
    core->m_pWallEditor->Deactivate(false);
    CHmFloor* floor = m_Project.GetFloor();
    floor->m_Parts.clear();
    floor->m_nPartCount = 0;
    floor->m_Layers.Reset();
    floor->m_FloorAppear = m_FloorAppear;
    floor->m_Walls3DAppear = m_WallAppear;
    StoreRoom(true);
    core->InitProjectAsCopy(&m_Project);
    QDialog::accept();
}

// Also reached by Escape and by closing the window, as QDialog routes both here. The editor was
// showing the wizard's project, so the floor plan and the main window are refreshed after it is
// released.
void CHmNewRoomDlg::reject()
{
    CHmAppCore* core = HM_GetCore();
    core->m_pWallEditor->Deactivate(true);
    core->UpdateFloorPlan();
    g_pAppHelper->EnableFloorButtons();
    g_pAppHelper->UpdateProjectUI(true, true);
    QDialog::reject();
}

void CHmNewRoomDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    // Centred across the main window and level with its top: a left edge of 100, a width of 1000
    // and a dialog 554 wide give x = 100 + 223 = 323.
    const QRect g = main->geometry();
    move(g.left() + (g.width() - width()) / 2, g.top());
}
