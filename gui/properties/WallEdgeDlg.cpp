/*
 * Edits one wall, or the merged values of several, where a marker stands for a value that differs
 * between them. SetWall takes a copy and Fill spreads it over the widgets; while the user types,
 * one pair of slots keeps the end points in step with length and rotation, and another keeps
 * thickness in step with the side widths A and B. BtnOKClick checks the input, reads the edited
 * fields back into the copy and hands it to the wall editor. Two flags steer this: m_bUpdating
 * silences the slots while code writes to the edits, and m_bEndsLocked shuts off the geometry when
 * an end coordinate differs.
 */
#include "properties/WallEdgeDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "widgets/CalculatorDlg.h"
#include "properties/PropDlgSupport.h"
#include "properties/WallDlgSupport.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Passed as the default when reading, so that a missing value and an unreadable one give the same
// result and need one test.
constexpr double kUnread = kHmWallDlgUnread;
constexpr double kDiffers = CHmWallEditor::kDiffers;
constexpr double kPi = 3.141592653589793;

QString Show(double value, EHmDblFormat format)
{
    return HM_DblFormat(value, format, false);
}

// Null without a core or a project; Fill then uses a thickness of its own.
CHmFloor* CurrentFloor()
{
    CHmAppCore* core = HM_GetCore();
    return core && core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
}
} // namespace

// Widgets come first with English captions, then the translations over them, then the connections,
// and the size last. The object names matter beyond styling, because Fill finds the coordinate
// labels by name in a right-to-left layout.
CHmWallEdgeDlg::CHmWallEdgeDlg(unsigned colour, QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmWallEdgeDlg");
    setWindowTitle("Wall Properties");
    HmSetFixedDialogFlags(this);
    HmSetPropertiesWindowIcon(this);
    auto* grid = new QGridLayout(this);

    auto* lbFrom = HmNewWallDlgLabel(this, "LbFrom", "From");
    auto* lbTo = HmNewWallDlgLabel(this, "LbTo", "To");
    QLabel* lbPos[4] = {HmNewWallDlgLabel(this, "LbPosX1", "x:"), HmNewWallDlgLabel(this, "LbPosY1", "y:"),
                        HmNewWallDlgLabel(this, "LbPosX2", "x:"), HmNewWallDlgLabel(this, "LbPosY2", "y:")};
    for (QLabel* l : lbPos)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdFromX = HmNewWallDlgEdit(this, "EdFromX", 60);
    EdFromY = HmNewWallDlgEdit(this, "EdFromY", 60);
    EdToX = HmNewWallDlgEdit(this, "EdToX", 60);
    EdToY = HmNewWallDlgEdit(this, "EdToY", 60);
    // The text is a placeholder until Fill writes the project's unit. The labels serve, in order,
    // the From row, the To row, length, thickness and the two heights.
    const char* unitNames[6] = {"LbUnit1", "LbUnit2", "LbUnit3", "LbUnit4", "LbUnit5", "LbUnit6"};
    for (int i = 0; i < 6; ++i)
        LbUnit[i] = HmNewWallDlgLabel(this, unitNames[i], "cm");
    grid->addWidget(lbFrom, 0, 0);
    grid->addWidget(lbPos[0], 0, 1);
    grid->addWidget(EdFromX, 0, 2);
    grid->addWidget(lbPos[1], 0, 3);
    grid->addWidget(EdFromY, 0, 4);
    grid->addWidget(LbUnit[0], 0, 5);
    grid->addWidget(lbTo, 1, 0);
    grid->addWidget(lbPos[2], 1, 1);
    grid->addWidget(EdToX, 1, 2);
    grid->addWidget(lbPos[3], 1, 3);
    grid->addWidget(EdToY, 1, 4);
    grid->addWidget(LbUnit[1], 1, 5);

    auto* lbLength = HmNewWallDlgLabel(this, "LbLength", "Length:");
    EdLength = HmNewWallDlgEdit(this, "EdLength", 60);
    grid->addWidget(lbLength, 2, 0);
    grid->addWidget(EdLength, 2, 2);
    grid->addWidget(LbUnit[2], 2, 3);
    auto* lbRotation = HmNewWallDlgLabel(this, "LbRotation", "Rotation:");
    EdRotation = HmNewWallDlgEdit(this, "EdRotation", 60);
    grid->addWidget(lbRotation, 3, 0);
    grid->addWidget(EdRotation, 3, 2);
    grid->addWidget(HmNewWallDlgLabel(this, "LbRotUnit", "\u00B0"), 3, 3);

    auto* lbAlign = HmNewWallDlgLabel(this, "LbAlign", "Alignment:");
    // The segment's position is the wall's alignment number itself; position 3 is the custom one
    // that opens A and B.
    SegmAlign = new CHmSegmentedControl(this);
    SegmAlign->setObjectName("SegmAlign");
    SegmAlign->setStandardType(CHmSegmentedControl::eWallAlignment, colour);
    grid->addWidget(lbAlign, 4, 0);
    grid->addWidget(SegmAlign, 4, 1, 1, 5);
    auto* custom = new QHBoxLayout;
    LbAlCustA = HmNewWallDlgLabel(this, "LbAlCustA", "A:");
    EdAlCustA = HmNewWallDlgEdit(this, "EdAlCustA", 60);
    LbAlCustB = HmNewWallDlgLabel(this, "LbAlCustB", "B:");
    EdAlCustB = HmNewWallDlgEdit(this, "EdAlCustB", 60);
    custom->addWidget(LbAlCustA);
    custom->addWidget(EdAlCustA);
    custom->addWidget(LbAlCustB);
    custom->addWidget(EdAlCustB);
    custom->addStretch();
    grid->addLayout(custom, 5, 1, 1, 5);

    auto* lbThickness = HmNewWallDlgLabel(this, "LbThickness", "Thickness:");
    EdThickness = HmNewWallDlgEdit(this, "EdThickness", 60);
    grid->addWidget(lbThickness, 6, 0);
    grid->addWidget(EdThickness, 6, 2);
    grid->addWidget(LbUnit[3], 6, 3);
    auto* lbFromZ = HmNewWallDlgLabel(this, "LbFromZHeight", "Height (From):");
    EdFromZHeight = HmNewWallDlgEdit(this, "EdFromZHeight", 60);
    BtnCopyZHeight = new QToolButton(this);
    BtnCopyZHeight->setObjectName("BtnCopyZHeight");
    BtnCopyZHeight->setIcon(QIcon(":/icons/svg/CopyToDown.svg"));
    BtnCopyZHeight->setIconSize(QSize(12, 12));
    // A click on the button leaves the keyboard focus in the edit the user was typing in.
    BtnCopyZHeight->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(lbFromZ, 7, 0);
    grid->addWidget(EdFromZHeight, 7, 2);
    grid->addWidget(LbUnit[4], 7, 3);
    grid->addWidget(BtnCopyZHeight, 7, 4);
    auto* lbToZ = HmNewWallDlgLabel(this, "LbToZHeight", "Height (To):");
    EdToZHeight = HmNewWallDlgEdit(this, "EdToZHeight", 60);
    grid->addWidget(lbToZ, 8, 0);
    grid->addWidget(EdToZHeight, 8, 2);
    grid->addWidget(LbUnit[5], 8, 3);

    auto* lbLineStyle = HmNewWallDlgLabel(this, "LbLineStyle", "Line style:");
    SegmLineStyle = new CHmSegmentedControl(this);
    SegmLineStyle->setObjectName("SegmLineStyle");
    SegmLineStyle->setStandardType(CHmSegmentedControl::eLineStyle, colour);
    grid->addWidget(lbLineStyle, 9, 0);
    grid->addWidget(SegmLineStyle, 9, 1, 1, 5);
    auto* lbFillStyle = HmNewWallDlgLabel(this, "LbFillStyle", "Fill style:");
    SegmFillStyle = new CHmSegmentedControl(this);
    SegmFillStyle->setObjectName("SegmFillStyle");
    SegmFillStyle->setStandardType(CHmSegmentedControl::eFillStyle, colour);
    grid->addWidget(lbFillStyle, 10, 0);
    grid->addWidget(SegmFillStyle, 10, 1, 1, 5);
    ChkInvisible = new QCheckBox("Invisible", this);
    ChkInvisible->setObjectName("ChkInvisible");
    ChkCurved = new QCheckBox("Curved Segment", this);
    ChkCurved->setObjectName("ChkCurved");
    grid->addWidget(ChkInvisible, 11, 0, 1, 6);
    grid->addWidget(ChkCurved, 12, 0, 1, 6);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName("buttonBox");
    grid->addWidget(buttonBox, 0, 7, 11, 1, Qt::AlignTop);
    // Column 6 is empty and takes the spare width, which pushes the buttons in column 7 to the
    // right edge.
    grid->setColumnStretch(6, 1);

    CHmLocalize* loc = HM_GetLoc();
    const int walls = loc->m_nSectionIdx[CHmLocalize::eWallPropertiesDlg];
    const int edit = loc->m_nSectionIdx[CHmLocalize::eEditWallsDlg];
    const int object = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    setWindowTitle(loc->LocalizeDlgString(walls, 1, "Wall Properties"));
    loc->LocalizeDlgItem(edit, 3, lbFrom);
    loc->LocalizeDlgItem(edit, 4, lbTo);
    loc->LocalizeDlgItem(edit, 5, lbAlign);
    loc->LocalizeDlgItem(edit, 6, lbThickness);
    loc->LocalizeDlgItem(edit, 16, lbLength);
    loc->LocalizeDlgItem(object, 8, lbRotation);
    loc->LocalizeDlgItem(object, 42, lbLineStyle);
    loc->LocalizeDlgItem(object, 43, lbFillStyle);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 4, ChkInvisible);
    loc->LocalizeDlgItem(walls, 10, ChkCurved);
    // The colon is cut off so that the end's name fits before it: "Height:" and "From" become
    // "Height (From):".
    QString height = loc->LocalizeDlgString(edit, 13, "Height:");
    if (height.endsWith(':'))
        height.chop(1);
    lbFromZ->setText(height + " (" + QString(loc->LocalizeDlgString(edit, 3, "From")) + "):");
    lbToZ->setText(height + " (" + QString(loc->LocalizeDlgString(edit, 4, "To")) + "):");
    loc->LocalizeButtonBox(buttonBox);

    m_sUnitText = HmProjectUnitText();

    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmWallEdgeDlg::BtnOKClick);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textChanged also fires when code sets the text, so the slots behind these two loops depend
    // on m_bUpdating to avoid answering each other.
    for (QLineEdit* e : {EdFromX, EdFromY, EdToX, EdToY})
        connect(e, &QLineEdit::textChanged, this, &CHmWallEdgeDlg::EdFromXChange);
    for (QLineEdit* e : {EdRotation, EdLength})
        connect(e, &QLineEdit::textChanged, this, &CHmWallEdgeDlg::EdRotationChange);
    connect(SegmAlign, &CHmSegmentedControl::selectedSegmentChanged, this, &CHmWallEdgeDlg::EnableCustomAlignCtls);
    // textEdited fires for the user's typing but not for setText, so the three fields can rewrite
    // one another without a guard. The lambda adds which edit was typed in, which the signal
    // itself does not tell.
    for (QLineEdit* e : {EdAlCustA, EdAlCustB, EdThickness})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString&) { ThicknessTrioEdited(e); });
    connect(BtnCopyZHeight, &QToolButton::clicked, this, &CHmWallEdgeDlg::on_BtnCopyZHeight_clicked);

    // The rotation edit is left out of this list, being an angle and not a length.
    m_pCalculator = new CHmCalculatorDlg(this);
    for (QLineEdit* e : {EdFromX, EdFromY, EdToX, EdToY, EdFromZHeight, EdToZHeight, EdLength, EdThickness,
                         EdAlCustA, EdAlCustB})
        m_pCalculator->CalcForEdit(e);

    setTabOrder(EdFromX, EdFromY);
    setTabOrder(EdFromY, EdToX);
    setTabOrder(EdToX, EdToY);
    setTabOrder(EdToY, EdLength);
    setTabOrder(EdLength, EdRotation);
    setTabOrder(EdRotation, EdAlCustA);
    setTabOrder(EdAlCustA, EdAlCustB);
    setTabOrder(EdAlCustB, EdThickness);
    setTabOrder(EdThickness, EdFromZHeight);
    setTabOrder(EdFromZHeight, EdToZHeight);
    setTabOrder(EdToZHeight, ChkInvisible);
    setTabOrder(ChkInvisible, ChkCurved);
    // Done after the translated captions are set, since they decide how much room the form needs.
    adjustSize();
    setFixedSize(sizeHint());
}

CHmWallEdgeDlg::~CHmWallEdgeDlg() = default;

// A flag below zero means that the wall's own state is used; any other value is kept as given. The
// wall is copied, so edits stay in the dialog until OK.
void CHmWallEdgeDlg::SetWall(const CHmWall& wall, int visibleFlag, int curvedFlag)
{
    m_Wall = wall;
    m_nVisible = visibleFlag < 0 ? (wall.m_bVisible ? 1 : 0) : visibleFlag;
    m_nCurved = curvedFlag < 0 ? (wall.m_bCurved ? 1 : 0) : curvedFlag;
    Fill();
}

// Showing the dialog refills it from m_Wall, so values must be given through SetWall; text put
// straight into an edit beforehand is overwritten.
void CHmWallEdgeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Fill();
}

void CHmWallEdgeDlg::Fill()
{
    for (QLabel* label : LbUnit)
        label->setText(m_sUnitText);
    const CHmFloor* floor = CurrentFloor();
    const double floorT = floor ? floor->m_dWallThickness : 10.0;
    // When the thickness differs, the edit shows the marker, but m_dT takes the floor's thickness,
    // or 10 without a floor, so that the split into A and B below has a real number to work from.
    const bool thicknessDiffers = m_Wall.m_dThickness == kDiffers;
    m_dT = thicknessDiffers ? floorT : m_Wall.m_dThickness;
    // Splits the thickness into the sides A and B. With a thickness of 15, alignment 1 gives 7.5
    // and 7.5, alignment 2 gives 15 and 0, alignment 3 with an offset of 4 gives 4 and 11, and any
    // other gives 0 and 15.
    switch (m_Wall.m_nAlignment)
    {
    case 1: m_dA = m_dT / 2; m_dB = m_dT - m_dA; break;
    case 2: m_dA = m_dT; m_dB = 0; break;
    case 3:
        m_dA = m_Wall.m_dOffset;
        // The marker is no width, so it is carried over to B instead of being subtracted from the
        // thickness.
        m_dB = m_Wall.m_dOffset == kDiffers ? kDiffers : m_dT - m_Wall.m_dOffset;
        break;
    default: m_dA = 0; m_dB = m_dT; break;
    }
    // Without the flag, setting the first coordinate would already run EdFromXChange on a mix of
    // the new value and the old text of the other three.
    m_bUpdating = true;
    HmShowInEdit(EdFromX, Show(m_Wall.m_Start.x, eHmDblPlain));
    HmShowInEdit(EdFromY, Show(m_Wall.m_Start.y, eHmDblPlain));
    HmShowInEdit(EdToX, Show(m_Wall.m_End.x, eHmDblPlain));
    HmShowInEdit(EdToY, Show(m_Wall.m_End.y, eHmDblPlain));
    HmShowInEdit(EdThickness, Show(m_Wall.m_dThickness, eHmDblInches));
    // These two are set without remembering the text, because OK takes the offset from m_dA and
    // does not read the A and B edits.
    EdAlCustA->setText(Show(m_dA, eHmDblInches));
    EdAlCustB->setText(Show(m_dB, eHmDblInches));
    HmShowInEdit(EdFromZHeight, Show(m_Wall.m_dStartZHeight, eHmDblFeetInches));
    HmShowInEdit(EdToZHeight, Show(m_Wall.m_dEndZHeight, eHmDblFeetInches));
    // The box says "Invisible" while the flag says visible, so 0 is the checked state. The third
    // state is offered just when the walls differ; otherwise a click could bring back an undecided
    // box.
    ChkInvisible->setTristate(m_nVisible == CHmWallEditor::kDiffersFlag);
    ChkInvisible->setCheckState(m_nVisible == CHmWallEditor::kDiffersFlag ? Qt::PartiallyChecked
                                : m_nVisible == 0                         ? Qt::Checked
                                                                          : Qt::Unchecked);
    ChkCurved->setTristate(m_nCurved == CHmWallEditor::kDiffersFlag);
    ChkCurved->setCheckState(m_nCurved == CHmWallEditor::kDiffersFlag ? Qt::PartiallyChecked
                             : m_nCurved == 1                         ? Qt::Checked
                                                                      : Qt::Unchecked);
    // A number outside the segments, such as a marker for differing walls, selects nothing, and
    // BtnOKClick then leaves that field alone.
    auto select = [](CHmSegmentedControl* control, int value) {
        control->setSelecedSegment(value >= 0 && value < control->segmentCount() ? value : -1);
    };
    select(SegmAlign, m_Wall.m_nAlignment);
    select(SegmLineStyle, static_cast<int>(m_Wall.m_nLineStyle));
    select(SegmFillStyle, static_cast<int>(m_Wall.m_nFillStyle));
    // One differing coordinate is enough to lock both ends together with length and rotation,
    // since these can't be computed from a partly known line.
    m_bEndsLocked = m_Wall.m_Start.x == kDiffers || m_Wall.m_Start.y == kDiffers || m_Wall.m_End.x == kDiffers ||
                    m_Wall.m_End.y == kDiffers;
    for (QLineEdit* e : {EdFromX, EdFromY, EdToX, EdToY, EdLength, EdRotation})
        e->setEnabled(!m_bEndsLocked);
    m_bUpdating = false;
    // The text changes above were ignored, so length and rotation are computed once here. This has
    // to follow the clearing of m_bUpdating, or the call would return at once.
    EdFromXChange();
    EnableCustomAlignCtls();
    if (layoutDirection() == Qt::RightToLeft)
    {
        for (const char* name : {"LbPosX1", "LbPosX2"})
            if (auto* l = findChild<QLabel*>(name))
            {
                l->setText(":x");
                l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
        for (const char* name : {"LbPosY1", "LbPosY2"})
            if (auto* l = findChild<QLabel*>(name))
            {
                l->setText(":y");
                l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
        LbAlCustA->setText(":A");
        LbAlCustB->setText(":B");
    }
}

// Works out length and rotation from the two end points. While a coordinate is unreadable, as in
// the middle of typing, both keep their last text.
void CHmWallEdgeDlg::EdFromXChange()
{
    if (m_bUpdating || m_bEndsLocked)
        return;
    const double x1 = HmReadPlanLength(EdFromX, kUnread), y1 = HmReadPlanLength(EdFromY, kUnread);
    const double x2 = HmReadPlanLength(EdToX, kUnread), y2 = HmReadPlanLength(EdToY, kUnread);
    if (x1 == kUnread || y1 == kUnread || x2 == kUnread || y2 == kUnread)
        return;
    const double dx = x2 - x1, dy = y2 - y1;
    double length = std::sqrt(dx * dx + dy * dy);
    double rotation = 0.0;
    // A line of no length has no direction; it shows rotation 0 and avoids the division by zero.
    if (length != 0.0)
    {
        // Rotation 0 points toward smaller y, and positive angles turn toward larger x. From (0,
        // 0) to (30, -40) the length is 50 and c is 0.8, which gives about 36.87 degrees; to (-30,
        // -40) the sign flips. Rounding can carry c slightly past 1 or -1, where acos would return
        // NaN, hence the limits.
        const double c = -dy / length;
        rotation = c < -1.0 ? 180.0 : c > 1.0 ? 0.0 : std::acos(c) * 180.0 / kPi;
        if (dx < 0.0)
            rotation = -rotation;
    }
    DblRound2(length);
    DblRound2(rotation);
    // Otherwise EdRotationChange would answer and move the end point to match the rounded figures
    // just written.
    m_bUpdating = true;
    EdLength->setText(Show(length, eHmDblFeetInches));
    EdRotation->setText(QString(CHmString(rotation)));
    m_bUpdating = false;
}

// The reverse of EdFromXChange: the start stays where it is and the end moves to fit the typed
// length and rotation.
void CHmWallEdgeDlg::EdRotationChange()
{
    if (m_bUpdating || m_bEndsLocked)
        return;
    const double x1 = HmReadPlanLength(EdFromX, kUnread), y1 = HmReadPlanLength(EdFromY, kUnread);
    const double x2 = HmReadPlanLength(EdToX, kUnread), y2 = HmReadPlanLength(EdToY, kUnread);
    if (x1 == kUnread || y1 == kUnread)
        return;
    // The present distance between the ends serves as the default for the length. If the end is
    // unreadable there is no such distance, and the length edit must supply the value itself.
    const double current =
        x2 == kUnread || y2 == kUnread ? kUnread : std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const double length = HmReadPlanLength(EdLength, current);
    if (length == kUnread)
        return;
    double rotation = DblRead(EdRotation, 0.0);
    if (!std::isfinite(rotation))
        rotation = 0.0;
    // From (10, 20) with length 100, a rotation of 90 ends at (110, 20) and a rotation of 0 at
    // (10, -80).
    double ex = x1 + length * std::sin(rotation * kPi / 180.0);
    double ey = y1 - length * std::cos(rotation * kPi / 180.0);
    if (CHmAppCore* core = HM_GetCore(); core && core->m_pProject)
        core->m_pProject->SubUnitCorrection(ex, ey, eHmDblPlain);
    // Keeps EdFromXChange from rewriting the length or rotation the user is still typing. The new
    // end text differs from what Fill remembered, so BtnOKClick treats it as an edit and reads it.
    m_bUpdating = true;
    EdToX->setText(Show(ex, eHmDblPlain));
    EdToY->setText(Show(ey, eHmDblPlain));
    m_bUpdating = false;
}

// Opens A and B for custom alignment and shows the split that goes with the chosen segment. It
// changes the display and not m_dA or m_dB, so a custom split survives a visit to another
// alignment: with thickness 15 and A 4, centring shows 7.5 and 7.5, and going back shows 4 and 11.
void CHmWallEdgeDlg::EnableCustomAlignCtls()
{
    const int segment = SegmAlign->selectedIndex();
    const bool custom = segment == 3;
    for (QWidget* w : std::initializer_list<QWidget*>{LbAlCustA, EdAlCustA, LbAlCustB, EdAlCustB})
        w->setEnabled(custom);
    double a = m_dA, b = m_dT - m_dA;
    switch (segment)
    {
    case 0: a = 0; b = m_dT; break;
    case 1: a = m_dT / 2; b = m_dT - a; break;
    case 2: a = m_dT; b = 0; break;
    default:
        // With differing offsets, the subtraction above has produced a meaningless number from the
        // marker, so B shows the marker too.
        if (m_dA == kDiffers)
            b = kDiffers;
        break;
    }
    EdAlCustA->setText(Show(a, eHmDblInches));
    EdAlCustB->setText(Show(b, eHmDblInches));
}

void CHmWallEdgeDlg::on_BtnCopyZHeight_clicked()
{
    // The text is copied as it stands, without being read; BtnOKClick reads it later if it differs
    // from the text Fill put there.
    EdToZHeight->setText(EdFromZHeight->text());
}

void CHmWallEdgeDlg::on_EdThickness_textEdited(const QString&)
{
    // The edit is found through sender(), so this has an effect just when a line edit's signal
    // calls it; a plain call finds no sender.
    if (auto* edit = qobject_cast<QLineEdit*>(sender()))
        ThicknessTrioEdited(edit);
}

// Of the thickness and the widths of the two sides, the two typed last stay
// and the third follows.
void CHmWallEdgeDlg::ThicknessTrioEdited(QLineEdit* edit)
{
    // Half-typed or unreadable text changes neither the widths nor the record of which fields came
    // last.
    const double value = HmReadPlanLength(edit, kUnread);
    if (value == kUnread)
        return;
    // Further characters in the same edit must not push out the other field. Typing "12" into A
    // after the thickness calls this twice, and the thickness is still the previous edit on the
    // second call.
    if (edit != m_pLastEdited)
    {
        m_pPrevEdited = m_pLastEdited;
        m_pLastEdited = edit;
    }
    if (edit == EdAlCustA)
    {
        m_dA = value;
        // After a thickness of 15, typing 4 into A makes B 11. If B was typed before A, B stays
        // instead: with B at 11, typing 6 into A makes the thickness 17.
        if (m_pPrevEdited == EdThickness)
        {
            m_dB = m_dT - m_dA;
            EdAlCustB->setText(Show(m_dB, eHmDblInches));
        }
        else
        {
            m_dT = m_dA + m_dB;
            EdThickness->setText(Show(m_dT, eHmDblInches));
        }
    }
    else if (edit == EdAlCustB)
    {
        m_dB = value;
        // The same rule with the sides exchanged: the thickness is kept if it was typed just
        // before B, otherwise A is kept and the thickness grows or shrinks.
        if (m_pPrevEdited == EdThickness)
        {
            m_dA = m_dT - m_dB;
            EdAlCustA->setText(Show(m_dA, eHmDblInches));
        }
        else
        {
            m_dT = m_dA + m_dB;
            EdThickness->setText(Show(m_dT, eHmDblInches));
        }
    }
    else
    {
        m_dT = value;
        // Under a fixed alignment the A and B edits are disabled and their text is left as it is,
        // though the stored widths still follow.
        const bool custom = EdAlCustA->isEnabled();
        // A new thickness moves A if B was the field before it, and B in the other cases: from 15
        // to 20 with A at 4, B goes from 11 to 16.
        if (m_pPrevEdited == EdAlCustB)
        {
            m_dA = m_dT - m_dB;
            if (custom)
                EdAlCustA->setText(Show(m_dA, eHmDblInches));
        }
        else
        {
            m_dB = m_dT - m_dA;
            if (custom)
                EdAlCustB->setText(Show(m_dB, eHmDblInches));
        }
    }
}

// Validates first and writes afterwards, so a refused input leaves m_Wall as it was and the dialog
// open for correction.
void CHmWallEdgeDlg::BtnOKClick()
{
    // With locked ends the edits for them hold no usable line to check. Text that can't be read as
    // a length then leaves its field unchanged in the reads below.
    if (!m_bEndsLocked)
    {
        const double x1 = HmReadPlanLength(EdFromX, kUnread), y1 = HmReadPlanLength(EdFromY, kUnread);
        const double x2 = HmReadPlanLength(EdToX, kUnread), y2 = HmReadPlanLength(EdToY, kUnread);
        const double thickness = HmReadPlanLength(EdThickness, kUnread);
        const double height = HmReadPlanLength(EdFromZHeight, kUnread);
        // A wall of no thickness has no sides to draw; the differs marker
        // keeps each wall's own. A length typed as no number, not above zero
        // or beyond any plan left the end where it was, so it is refused too
        // rather than taken as the old length.
        const bool badThickness = thickness == kUnread || (thickness <= 0.0 && thickness != kDiffers);
        const double length = HmReadPlanLength(EdLength, kUnread);
        const bool badLength = length == kUnread || length <= 0.0;
        // Two equal end points are refused as well, since such a wall would have neither length
        // nor direction.
        if (x1 == kUnread || y1 == kUnread || x2 == kUnread || y2 == kUnread || badThickness || badLength ||
            height == kUnread || height == -kUnread || (x1 == x2 && y1 == y2))
        {
            CHmLocalize* loc = HM_GetLoc();
            g_pAppHelper->MsgBox(loc->LocalizeMessage(36, "You must enter both wall coordinates and its thickness."),
                                 loc->LocalizeMessage(34, "Error"), HM_MB_ICONERROR | HM_MB_OK, this, HmMsgButton_None,
                                 HmMsgButton_None);
            return;
        }
    }
    // The offset comes from the unrounded m_dA and not from the text of the A edit. Untouched
    // differing offsets pass through as the marker.
    m_Wall.m_dOffset = m_dA;
    const auto read = HmReadEditedLengthInto;
    // Each read skips an edit whose text is still the one Fill gave it. A coordinate of 100.123
    // displayed as 100.12 thus stays 100.123 unless the user changes it.
    read(EdFromX, m_Wall.m_Start.x);
    read(EdFromY, m_Wall.m_Start.y);
    read(EdToX, m_Wall.m_End.x);
    read(EdToY, m_Wall.m_End.y);
    read(EdThickness, m_Wall.m_dThickness);
    read(EdFromZHeight, m_Wall.m_dStartZHeight);
    read(EdToZHeight, m_Wall.m_dEndZHeight);
    // A half-checked box means the user made no choice, so the flag goes back as it came. Checked
    // means not visible, hence the inverted value.
    if (ChkInvisible->checkState() != Qt::PartiallyChecked)
        m_nVisible = ChkInvisible->isChecked() ? 0 : 1;
    if (ChkCurved->checkState() != Qt::PartiallyChecked)
        m_nCurved = ChkCurved->isChecked() ? 1 : 0;
    // Without a selected segment the index is negative, and the field keeps its old value or its
    // marker. The two styles below follow the same rule.
    if (SegmAlign->selectedIndex() >= 0)
        m_Wall.m_nAlignment = SegmAlign->selectedIndex();
    if (SegmLineStyle->selectedIndex() >= 0)
        m_Wall.m_nLineStyle = static_cast<unsigned>(SegmLineStyle->selectedIndex());
    if (SegmFillStyle->selectedIndex() >= 0)
        m_Wall.m_nFillStyle = static_cast<unsigned>(SegmFillStyle->selectedIndex());
    // The result goes to the editor before the dialog closes; if there is no editor, the dialog
    // just closes.
    if (CHmAppCore* core = HM_GetCore(); core && core->m_pWallEditor)
        core->m_pWallEditor->FinalizeWallEdgePropDlg(&m_Wall, m_nVisible, m_nCurved);
    accept();
}
