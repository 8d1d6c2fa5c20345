/*
 * Lets the user edit one text label or several selected ones, and writes the result back on OK.
 * The constructor builds the controls, fills them from the given label or the floor's selection,
 * and then remembers the number texts so that untouched edits are not written back. BtnOKClick
 * picks the write path: main mode wraps it in the core's undo and finalize calls, while template
 * mode writes just the given object. Font sizes are multiplied by the project's base zoom for
 * display and divided by it again when stored. Colour choices come back through
 * ColorDialogFinalize.
 */
#include "properties/TextPropDlg.h"

#include <algorithm>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/ADrawingDC.h"
#include "objects/Parts.h"
#include "properties/PropDlgSupport.h"
#include "properties/ObjPropDialog.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Keeps the 24 colour bits of a stored value and drops the bits above them, which carry the "no
// colour" mark.
constexpr unsigned kLowBits = 0x00FFFFFFu;
// Labels with this tag get no position or rotation controls, and WriteToPart leaves those fields
// of theirs alone.
constexpr int kAppTagFixed = 8;

// Factor between stored and displayed font sizes. It is above zero in all cases, because callers
// also divide by it; with no project, or a zoom of zero or less, it is 1.0.
double BaseZoom()
{
    CHmAppCore* core = HM_GetCore();
    const double zoom = core && core->m_pProject ? core->m_pProject->m_dBaseZoom : 1.0;
    return zoom > 0.0 ? zoom : 1.0;
}

// Null when there is no core or no project, so callers have to test the result before they walk
// the parts.
CHmFloor* CurrentFloor()
{
    CHmAppCore* core = HM_GetCore();
    return core && core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
}
} // namespace

// The part is kept as a plain pointer and has to outlive the dialog. It may be null, in which case
// the controls keep their initial state.
CHmTextPropDlg::CHmTextPropDlg(CHmPart* part, bool multi, QWidget* parent)
    : QDialog(parent), m_pPart(part), m_bMulti(multi)
{
    setObjectName("CHmTextPropDlg");
    resize(683, 388);
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowContextHelpButtonHint);
    HmSetPropertiesWindowIcon(this);
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    main->addLayout(grid);
    auto newLabel = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        return label;
    };
    auto newEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(65);
        return edit;
    };
    LbPos = newLabel("LbPos", "Position");
    LbPosX = newLabel("LbPosX", "x:");
    EdPosX = newEdit("EdPosX");
    LbPosY = newLabel("LbPosY", "y:");
    EdPosY = newEdit("EdPosY");
    LbUnit = newLabel("LbUnit", "cm");
    LbAlign = newLabel("LbAlign", "Alignment:");
    SegmAlign = new CHmSegmentedControl(this);
    SegmAlign->setObjectName("SegmAlign");
    LbRotation = newLabel("LbRotation", "Rotation:");
    EdRotation = newEdit("EdRotation");
    LbRotUnit = newLabel("LbRotUnit", QString::fromUtf8("°"));
    BtnFont = new QPushButton("Font...", this);
    BtnFont->setObjectName("BtnFont");
    auto* colours = new QGroupBox("Colors", this);
    colours->setObjectName("GroupBoxColors");
    auto* colourGrid = new QGridLayout(colours);
    ChkTextColor = new QCheckBox("Text:", colours);
    ChkTextColor->setObjectName("ChkTextColor");
    ImgTextColor = new CHmColorPickerLabel(colours);
    ImgTextColor->setObjectName("ImgTextColor");
    ImgTextColor->setFixedSize(47, 17);
    ChkFill = new QCheckBox("Background:", colours);
    ChkFill->setObjectName("ChkFill");
    ImgFill = new CHmColorPickerLabel(colours);
    ImgFill->setObjectName("ImgFill");
    ImgFill->setFixedSize(47, 17);
    colourGrid->addWidget(ChkTextColor, 0, 0);
    colourGrid->addWidget(ImgTextColor, 0, 1);
    colourGrid->addWidget(ChkFill, 1, 0);
    colourGrid->addWidget(ImgFill, 1, 1);
    grid->addWidget(LbPos, 0, 0);
    grid->addWidget(LbPosX, 0, 1);
    grid->addWidget(EdPosX, 0, 2);
    grid->addWidget(LbPosY, 0, 3);
    grid->addWidget(EdPosY, 0, 4);
    grid->addWidget(LbUnit, 0, 5);
    grid->addWidget(LbAlign, 0, 6);
    grid->addWidget(SegmAlign, 0, 7);
    grid->addWidget(colours, 0, 8, 2, 1);
    grid->addItem(new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 9);
    grid->addWidget(LbRotation, 1, 0);
    grid->addWidget(EdRotation, 1, 2);
    grid->addWidget(LbRotUnit, 1, 3);
    grid->addWidget(BtnFont, 1, 7);
    auto* textRow = new QHBoxLayout;
    auto* lbText = newLabel("LbText", "Text:");
    BtnCaptionVars = new QToolButton(this);
    BtnCaptionVars->setObjectName("BtnCaptionVars");
    BtnCaptionVars->setMaximumSize(16, 16);
    BtnCaptionVars->setPopupMode(QToolButton::InstantPopup);
    textRow->addWidget(lbText);
    textRow->addWidget(BtnCaptionVars);
    textRow->addStretch();
    main->addLayout(textRow);
    MmText = new QPlainTextEdit(this);
    MmText->setObjectName("MmText");
    main->addWidget(MmText);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName("buttonBox");
    main->addWidget(buttonBox);

    CHmLocalize* loc = HM_GetLoc();
    const int sec = HM_GetLoc()->m_nSectionIdx[CHmLocalize::eLabelPropertiesDlg];
    setWindowTitle(loc->LocalizeDlgString(sec, 1, "Label Properties"));
    loc->LocalizeDlgItem(sec, 2, LbPos);
    loc->LocalizeDlgItem(sec, 3, BtnFont);
    loc->LocalizeDlgItem(sec, 4, LbAlign);
    loc->LocalizeDlgItem(sec, 5, colours);
    loc->LocalizeDlgItem(sec, 6, lbText);
    loc->LocalizeDlgItem(sec, 6, ChkTextColor);
    loc->LocalizeDlgItem(sec, 7, ChkFill);
    // The rotation caption is taken from the object properties section, unlike the captions above,
    // which come from the label section.
    loc->LocalizeDlgItem(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 8, LbRotation);
    loc->LocalizeButtonBox(buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &CHmTextPropDlg::BtnOKClick);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &CHmTextPropDlg::BtnHelpClick);
    connect(ImgTextColor, &CHmClickableLabel::clicked, this, &CHmTextPropDlg::BtnColorClick);
    connect(ImgFill, &CHmClickableLabel::clicked, this, &CHmTextPropDlg::BtnColorClick);
    connect(BtnFont, &QPushButton::clicked, this, &CHmTextPropDlg::BtnFontClick);

    // Return makes a new line in the text; Ctrl+Return confirms.
    if (QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok))
    {
        // Set after the button texts are localized, because QAbstractButton::setText replaces a
        // button's shortcut with the mnemonic of the new text. The tooltip then shows the shortcut
        // in the platform's own notation.
        ok->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
        ok->setToolTip(ok->shortcut().toString(QKeySequence::NativeText));
        ok->setAutoDefault(false);
        ok->setDefault(false);
    }
    // Main mode is the state after construction, so a caller that wants template mode calls
    // SetTemplateMode before OK can be pressed.
    m_bMainMode = true;

    // The font saved by the last main-mode OK is the starting point. It was stored at display
    // size, so no zoom is applied here; ReadFromPart replaces it when the label has a font of its
    // own.
    CHmFont labelFont;
    labelFont.LoadFromString(HM_GetOptions()->sLabelFont);
    QFont font;
    labelFont.ToQFont(&font);
    MmText->setFont(font);

    // The segments have to exist before the label is read below, since ReadFromPart selects one of
    // them. Their order is the stored alignment value: 0 left, 1 centre, 2 right.
    SegmAlign->setSegmentCount(3);
    const int iconSize = g_pAppHelper->IsTouchOnlyDevice() ? 28 : 20;
    const char* icons[3] = {":/icons/svg/ctxAlignLeft.svg", ":/icons/svg/ctxAlignHCenter.svg",
                            ":/icons/svg/ctxAlignRight.svg"};
    const char* tips[3] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i)
    {
        SegmAlign->setSegmentIcon(i, QIcon(icons[i]), iconSize, iconSize);
        SegmAlign->setSegmentToolTip(i, loc->LocalizeDlgString(sec, 8 + i, tips[i]));
    }

    // Without a current floor, even a multi-selection dialog falls back to the single part.
    CHmFloor* floor = CurrentFloor();
    if (multi && floor)
        MultiReadFromPart(floor);
    else if (part)
        ReadFromPart(part);
    // Has to follow the reading above: HmIsEdited compares with the texts remembered here, and an
    // edit with no remembered text counts as edited.
    HmRememberShownText({EdPosX, EdPosY, EdRotation});

    // The pickers are painted once their colours have been set by the read.
    GMDrawColorPicker(ImgTextColor);
    GMDrawColorPicker(ImgFill);
    CHmAppCore* core = HM_GetCore();
    LbUnit->setText(CHmUnits::wsUnitText[core && core->m_pProject ? core->m_pProject->m_nUnit : 1]);

    HmSetCaptionVarsMenu(BtnCaptionVars, CHmPart::GetPossibleCaptionVars(HM_PT_LABEL, 0), this,
                         &CHmTextPropDlg::on_CaptionVarsAct);
    if (layoutDirection() == Qt::RightToLeft)
    {
        // The units read toward their edits; a unit written right to left
        // itself keeps its own side.
        if (!LbUnit->text().isRightToLeft())
            LbUnit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LbRotUnit->setAlignment(Qt::AlignRight);
        LbPosX->setText(":x");
        LbPosY->setText(":y");
    }
    MmText->setFocus();
    // A minimum of our own would replace the one the layout works out.
    setMinimumWidth(std::max(500, minimumSizeHint().width()));
    adjustSize();
}

// Fills every control from one label. MultiReadFromPart also uses it for the first selected label,
// so it sets plain values and leaves both check boxes with two states.
void CHmTextPropDlg::ReadFromPart(CHmPart* part)
{
    // Works on copies: the label stores image coordinates, the edits show local ones.
    double x = part->m_dPosX, y = part->m_dPosY;
    if (CHmAppCore* core = HM_GetCore())
        core->TranslateCoordImageToLocal(x, y);
    EdPosX->setText(HM_DblFormat(x, eHmDblPlain));
    EdPosY->setText(HM_DblFormat(y, eHmDblPlain));
    EdRotation->setText(CHmString(CHmObjPropDialog::NormalizeAngle(part->m_dRotation)));
    // For labels the line colour field holds the alignment index, not a colour.
    SegmAlign->setSelecedSegment(static_cast<int>(part->m_clLineColor));
    // The text control works with bare line feeds, so stored CR LF pairs are reduced to one
    // character.
    MmText->setPlainText(QString(part->m_sCaption).replace("\r\n", "\n"));
    if (part->m_pFont)
    {
        // Scales a copy, so that the label's own font keeps its stored size. With a base zoom of
        // 2, a stored size of 10 is shown as 20.
        CHmFont font = *part->m_pFont;
        font.m_dSize *= BaseZoom();
        QFont qfont;
        font.ToQFont(&qfont);
        MmText->setFont(qfont);
    }
    // A fill marked "no colour" still has its low bits shown in the picker, so ticking the box
    // again brings back the former colour.
    const unsigned fill = part->GetFillColor();
    ChkFill->setTristate(false);
    ChkFill->setChecked(!HmIsNoColor(fill));
    ImgFill->SetColor(fill & kLowBits);
    ChkTextColor->setTristate(false);
    ChkTextColor->setChecked(!HmIsNoColor(part->m_clTextColor));
    ImgTextColor->SetColor(part->m_clTextColor & kLowBits);
    if (part->m_nAppTag == kAppTagFixed)
        for (QWidget* w : std::initializer_list<QWidget*>{LbPos, LbPosX, EdPosX, LbPosY, EdPosY, LbUnit, LbRotation,
                                                          EdRotation, LbRotUnit})
            w->hide();
    // A label without a font is treated as if the user had chosen one, so WriteToPart creates it.
    // GuessTextSize could not measure the label otherwise.
    m_bFontChanged = part->m_pFont == nullptr;
}

// The first used and selected part sets the controls, and each later one is merged into them by
// the SetMultPart helpers. Types are not checked here or in MultiWriteToPart, so the selection
// must hold labels only.
void CHmTextPropDlg::MultiReadFromPart(CHmFloor* floor)
{
    bool first = true;
    CHmAppCore* core = HM_GetCore();
    for (CHmPart& part : floor->m_Parts)
    {
        if (!part.m_bUsed || !part.m_bSelected)
            continue;
        if (first)
        {
            ReadFromPart(&part);
            first = false;
            continue;
        }
        // Gets the same line-end conversion as in ReadFromPart; otherwise equal captions could
        // differ merely in their line ends.
        CHmObjPropDialog::SetMultPartCaption(MmText, CHmString(QString(part.m_sCaption).replace("\r\n", "\n")));
        double x = part.m_dPosX, y = part.m_dPosY;
        if (core)
            core->TranslateCoordImageToLocal(x, y);
        CHmObjPropDialog::SetMultPartValue(EdPosX, HM_DblFormat(x, eHmDblPlain));
        CHmObjPropDialog::SetMultPartValue(EdPosY, HM_DblFormat(y, eHmDblPlain));
        CHmObjPropDialog::SetMultPartValue(EdRotation, CHmObjPropDialog::NormalizeAngle(part.m_dRotation));
        CHmObjPropDialog::SetMultPartValue(ChkFill, ImgFill, part.GetFillColor());
        CHmObjPropDialog::SetMultPartValue(ChkTextColor, ImgTextColor, part.m_clTextColor);
        CHmObjPropDialog::SetMultPartValue(SegmAlign, static_cast<int>(part.m_clLineColor));
    }
}

// Copies the controls into one label and leaves alone what the user did not settle: unedited
// numbers, an unchanged font, an unselected alignment and half-checked colours. The text size is
// worked out near the end because it depends on the new caption, font and alignment.
void CHmTextPropDlg::WriteToPart(CHmPart* part, bool multi)
{
    part->m_nType = HM_PT_LABEL;
    const CHmString text(MmText->toPlainText());
    // With several labels, a lone "?" means that each keeps its own caption; with one label it is
    // ordinary text. The snap region is reset only when the caption really changes.
    if (!(multi && text == "?") && text != part->m_sCaption)
    {
        part->m_sCaption = text;
        part->m_nSnapRegion = -1;
    }
    // Editing either coordinate sends both through the conversion, because image and local
    // coordinates are translated as a pair. The label's current local position is the fallback
    // handed to the readers.
    if (part->m_nAppTag != kAppTagFixed && (HmIsEdited(EdPosX) || HmIsEdited(EdPosY)))
    {
        CHmAppCore* core = HM_GetCore();
        double x = part->m_dPosX, y = part->m_dPosY;
        if (core)
            core->TranslateCoordImageToLocal(x, y);
        x = HM_DblReadText(EdPosX, x);
        y = HM_DblReadText(EdPosY, y);
        if (core)
            core->TranslateCoordLocalToImage(x, y);
        part->m_dPosX = x;
        part->m_dPosY = y;
    }
    // Text that cannot be read as a number leaves the rotation as it was.
    if (part->m_nAppTag != kAppTagFixed && HmIsEdited(EdRotation))
    {
        bool ok = false;
        const double angle = DblRead(EdRotation, part->m_dRotation, &ok);
        if (ok)
            part->m_dRotation = CHmObjPropDialog::NormalizeAngle(angle);
    }
    if (m_bFontChanged)
    {
        // A label without a font gets a new one of its own before it is filled.
        if (!part->m_pFont)
            part->m_pFont = new CHmFont;
        // Reverses the scaling done on reading: 20 in the editor with a base zoom of 2 is stored
        // as 10.
        const QFont font = MmText->font();
        part->m_pFont->FromQFont(&font);
        part->m_pFont->m_dSize /= BaseZoom();
    }
    // A negative index means that no segment is selected, so the label keeps its alignment.
    if (SegmAlign->selectedIndex() >= 0)
        part->m_clLineColor = static_cast<uint32_t>(SegmAlign->selectedIndex());
    // Checked gives the picker's colour. Unchecked adds the "no colour" mark but keeps the low
    // bits, so the old colour can be offered next time. The half-checked state returns the label's
    // own value unchanged.
    auto writeColour = [](QCheckBox* check, CHmColorPickerLabel* field, uint32_t colour) {
        if (check->checkState() == Qt::Checked)
            return static_cast<uint32_t>(field->GetColor());
        if (check->checkState() == Qt::Unchecked)
            return (colour & kLowBits) | HM_COLOR_NONE_MASK;
        return colour;
    };
    part->SetFillColor(writeColour(ChkFill, ImgFill, part->GetFillColor()));
    part->m_clTextColor = writeColour(ChkTextColor, ImgTextColor, part->m_clTextColor);
    GuessTextSize(part);
    part->m_bSnapToWall = false;
    // Comes last, after all fields that affect the drawing have their new values.
    part->InvalidateCache();
}

void CHmTextPropDlg::MultiWriteToPart(CHmFloor* floor)
{
    for (CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && part.m_bSelected)
            WriteToPart(&part, true);
}

// Sets the label's width and height from its text, measured on an off-screen DC. An empty caption,
// a missing font or a failed DC leaves the old size in place.
void CHmTextPropDlg::GuessTextSize(CHmPart* part)
{
    if (part->m_sCaption.IsEmpty() || !part->m_pFont)
        return;
    std::unique_ptr<CHmDC> dc(CHmDC::CreateNewDC(1000, 500, true));
    if (!dc)
        return;
    const double zoom = BaseZoom();
    // Measures with a scaled copy of the font and divides the zoom out below, so the result is in
    // the label's own units.
    CHmFont font = *part->m_pFont;
    font.m_dSize *= zoom;
    dc->SelectFont(font);
    HmRECT box{0, 0, 1000, 500};
    // The alignment index selects the matching draw flags; any value other than 1 or 2 is handled
    // as left.
    const unsigned align = part->m_clLineColor;
    const unsigned flags = align == 1 ? 0x405 : align == 2 ? 0x406 : 0x404;
    dc->DrawText(part->m_sCaption, box, flags, 0, false);
    dc->SelectOldFont();
    // The box as DrawText leaves it gives the size, plus ten percent. A box 200 wide at zoom 2
    // makes the label 200 * 1.1 / 2 = 110 wide.
    part->m_dWidth = (box.right - box.left) * 1.1 / zoom;
    part->m_dHeight = (box.bottom - box.top) * 1.1 / zoom;
}

// Works only as a slot of a menu action, since the variable is taken from the sender's data.
// Inserting at the cursor replaces any selected text.
void CHmTextPropDlg::on_CaptionVarsAct()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || action->data().toString().isEmpty())
        return;
    MmText->textCursor().insertText(action->data().toString());
}

// Cancelling changes nothing. An accepted font applies to the whole editor, and in a
// multi-selection OK gives it to every selected label.
void CHmTextPropDlg::BtnFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, MmText->font(), this, QString(), QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    MmText->setFont(font);
    m_bFontChanged = true;
}

// Serves both colour pickers. The clicked one travels along as m_pSender, which is how
// ColorDialogFinalize knows where the colour belongs.
void CHmTextPropDlg::BtnColorClick()
{
    auto* field = qobject_cast<CHmColorPickerLabel*>(sender());
    if (field != ImgFill && field != ImgTextColor)
        return;
    CHmColorDialogParams params;
    params.m_nColor = field->GetColor();
    params.m_sTitle = CHmString(field == ImgFill ? ChkFill->text() : ChkTextColor->text());
    params.m_pDelegate = this;
    params.m_pSender = field;
    if (CHmAppCore* core = HM_GetCore())
        core->ExecuteCommonColorDialog(&params);
}

void CHmTextPropDlg::ColorDialogFinalize(CHmColorDialogParams* params)
{
    if (!params)
        return;
    // The cast relies on BtnColorClick having stored a picker here; anything but the two known
    // pickers is ignored.
    auto* field = static_cast<CHmColorPickerLabel*>(params->m_pSender);
    if (field != ImgFill && field != ImgTextColor)
        return;
    field->SetColor(params->m_nColor);
    GMDrawColorPicker(field);
    // Choosing a colour also switches it on. Without this, an unchecked or half-checked box would
    // make WriteToPart ignore the new colour.
    QCheckBox* check = field == ImgFill ? ChkFill : ChkTextColor;
    check->setTristate(false);
    check->setCheckState(Qt::Checked);
}

void CHmTextPropDlg::BtnHelpClick()
{
    if (CHmAppCore* core = HM_GetCore())
        core->OpenHelpTopic(24);
}

void CHmTextPropDlg::BtnOKClick()
{
    if (m_bMainMode)
    {
        // The undo call has to come before the first write, and the finalize call after the last
        // one.
        CHmAppCore* core = HM_GetCore();
        if (core)
            core->CatchUndoRoom(true);
        CHmFloor* floor = CurrentFloor();
        if (m_bMulti && floor)
            MultiWriteToPart(floor);
        else if (m_pPart)
            WriteToPart(m_pPart, false);
        // Remembers the font at display size as the start for the next label dialog. In a
        // multi-selection it is the font of the part given to the constructor.
        if (m_pPart && m_pPart->m_pFont)
        {
            CHmFont font = *m_pPart->m_pFont;
            font.m_dSize *= BaseZoom();
            HM_GetOptions()->sLabelFont = font.SaveToString();
        }
        if (core)
            core->FinalizeObjectProperties(HM_DLG_OK, nullptr, false);
    }
    else if (m_pPart)
        WriteToPart(m_pPart, false);
    accept();
}
