/*
 * Edits the place and, where there is one, the height of a control point on behalf of three
 * editors. SetPoint() stores the values, Fill() shows them and hides the height row when it does
 * not apply, and OK reads them back and hands them to whichever of the polygon, terrain and wall
 * editors is active. The same dialog object can serve them in turn, so row visibility, edit widths
 * and dialog size are worked out again at each fill.
 */
#include "properties/WallVertexDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QShowEvent>

#include "editors/PolygonEditor.h"
#include "editors/TerrainEditor.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "widgets/CalculatorDlg.h"
#include "widgets/FixedDialog.h"
#include "properties/PropDlgSupport.h"
#include "properties/WallDlgSupport.h"

namespace
{
// The usual width of an edit; a longer value widens it.
constexpr int kEditWidth = 65;
} // namespace

CHmWallVertexDlg::CHmWallVertexDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CHmWallVertexDlg");
    setModal(true);
    HmSetFixedDialogFlags(this);
    HmSetPropertiesWindowIcon(this);
    auto* grid = new QGridLayout(this);
    auto* lbFrom = HmNewWallDlgLabel(this, "LbFrom", "Position");
    auto* lbPosX = HmNewWallDlgLabel(this, "LbPosX", "x:");
    auto* lbPosY = HmNewWallDlgLabel(this, "LbPosY", "y:");
    lbPosX->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbPosY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdFromX = HmNewWallDlgEdit(this, "EdFromX", kEditWidth);
    EdFromY = HmNewWallDlgEdit(this, "EdFromY", kEditWidth);
    LbUnit1 = HmNewWallDlgLabel(this, "LbUnit1", "cm");
    LbFromZHeight = HmNewWallDlgLabel(this, "LbFromZHeight", "Height:");
    EdFromZHeight = HmNewWallDlgEdit(this, "EdFromZHeight", kEditWidth);
    LbUnit2 = HmNewWallDlgLabel(this, "LbUnit2", "cm");
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName("buttonBox");
    grid->addWidget(lbFrom, 0, 0);
    grid->addWidget(lbPosX, 0, 1);
    grid->addWidget(EdFromX, 0, 2);
    grid->addWidget(lbPosY, 0, 3);
    grid->addWidget(EdFromY, 0, 4);
    grid->addWidget(LbUnit1, 0, 5);
    grid->addWidget(buttonBox, 0, 6, 2, 1, Qt::AlignTop);
    grid->addWidget(LbFromZHeight, 1, 0);
    grid->addWidget(EdFromZHeight, 1, 2);
    grid->addWidget(LbUnit2, 1, 3);

    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eWallPropertiesDlg], 4,
                                          "Control Point Properties"));
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 7, lbFrom);
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eEditWallsDlg], 13, LbFromZHeight);
    loc->LocalizeButtonBox(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmWallVertexDlg::BtnOKClick);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pCalculator = new CHmCalculatorDlg(this);
    // All three edits hold lengths, so each of them gets the calculator.
    for (QLineEdit* e : {EdFromX, EdFromY, EdFromZHeight})
        m_pCalculator->CalcForEdit(e);
    m_sUnitText = HmProjectUnitText();
    setTabOrder(EdFromX, EdFromY);
    setTabOrder(EdFromY, EdFromZHeight);
    setTabOrder(EdFromZHeight, buttonBox);
    // This first fit uses the translated labels with empty edits; Fill() repeats both calls once
    // the values are known.
    HM_FitFixedDialog(this);
    HM_WidenForTitle(this);
}

CHmWallVertexDlg::~CHmWallVertexDlg() = default;

// Only x and y are taken over; anything else the vertex type carries stays as it was in m_Point.
// The height may be the kNoHeight marker.
void CHmWallVertexDlg::SetPoint(const CHmPlanVertex& point, double height)
{
    m_Point.x = point.x;
    m_Point.y = point.y;
    m_dHeight = height;
    Fill();
}

void CHmWallVertexDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Fill();
    // Comes after Fill(), which decides whether the height row is visible. In the terrain editor
    // typing then starts in the height and not in x.
    CHmAppCore* core = HM_GetCore();
    if (core && core->IsEditorActive(HmEditor_Terrain))
        EdFromZHeight->setFocus();
}

void CHmWallVertexDlg::Fill()
{
    LbUnit1->setText(m_sUnitText);
    LbUnit2->setText(m_sUnitText);
    HmShowInEdit(EdFromX, HM_DblFormat(m_Point.x, eHmDblPlain));
    HmShowInEdit(EdFromY, HM_DblFormat(m_Point.y, eHmDblPlain));
    HmShowInEdit(EdFromZHeight, HM_DblFormat(m_dHeight, eHmDblFeetInches));
    // Passing kEditWidth each time gives the usual width as the base, so a long value shown
    // earlier is not the measure for a short one now.
    for (QLineEdit* edit : {EdFromX, EdFromY, EdFromZHeight})
        HM_WidenEditForText(edit, kEditWidth, edit->text());
    CHmAppCore* core = HM_GetCore();
    // The exact comparison of doubles works because the marker is passed along unchanged and is
    // not the result of a calculation. The polygon editor hides the row whatever the height is.
    const bool noHeight =
        m_dHeight == CHmWallEditor::kNoHeight || (core && core->IsEditorActive(HmEditor_Polygon));
    // The element type is spelled out because labels and edits are different classes, and a plain
    // braced list would have no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{LbFromZHeight, EdFromZHeight, LbUnit2})
        w->setVisible(!noHeight);
    HmMirrorWallDlgLabels(this, {LbUnit1, LbUnit2}, m_sUnitText);
    // Must follow the visibility changes, as hidden widgets take no room in the layout.
    HM_FitFixedDialog(this);
    HM_WidenForTitle(this);
}

void CHmWallVertexDlg::BtnOKClick()
{
    HmReadEditedLengthInto(EdFromX, m_Point.x);
    HmReadEditedLengthInto(EdFromY, m_Point.y);
    // For a point without height the hidden edit is not read, so the marker reaches the editor
    // intact and still means "no height".
    if (m_dHeight != CHmWallEditor::kNoHeight)
        HmReadEditedLengthInto(EdFromZHeight, m_dHeight);
    CHmAppCore* core = HM_GetCore();
    // The first editor that is both active and present gets the values, and the others are not
    // called. If none qualifies, the dialog still closes and the values remain available through
    // Point() and Height().
    if (core && core->IsEditorActive(HmEditor_Polygon) && core->m_pPolygonEditor)
        core->m_pPolygonEditor->FinalizePointPropDlg(&m_Point, m_dHeight);
    else if (core && core->IsEditorActive(HmEditor_Terrain) && core->m_pTerrainEditor)
        core->m_pTerrainEditor->FinalizePointPropDlg(&m_Point, m_dHeight);
    else if (core && core->IsEditorActive(HmEditor_Wall) && core->m_pWallEditor)
        core->m_pWallEditor->FinalizeWallVertexPropDlg(&m_Point, m_dHeight);
    accept();
}
