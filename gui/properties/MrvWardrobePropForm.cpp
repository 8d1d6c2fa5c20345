/*
 * Builds the wardrobe page of the object properties dialog in code and edits the wardrobe payload
 * of the dialog's temporary part. Clicks on the preview choose a door and a segment, which decide
 * what the interior and material controls show; choices there go straight into the temporary
 * payload and ask the dialog for a new preview. The door and segment counts are instead read from
 * their controls in WriteToPart, which also carries the temporary part's interiors and materials
 * over to other parts. m_bSyncing marks changes made by code, so that the change slots ignore
 * them.
 */
#include "properties/MrvWardrobePropForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "graphics/GdiMinus.h"
#include "graphics/GdiMinusPickers.h"
#include "objects/PartPayloadWardrobe.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "properties/ObjPropDialog.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Gives the part's payload as a wardrobe, or null for a null part, a part without payload or one
// of another class. The class name is compared first because the static_cast itself checks
// nothing.
CHmMorvekWardrobePayload* Wardrobe(const CHmPart* part)
{
    if (!part || !part->m_pPayload || part->m_pPayload->GetClassName() != CHmMorvekWardrobePayload::ClassName())
        return nullptr;
    return static_cast<CHmMorvekWardrobePayload*>(part->m_pPayload);
}

// Falls back to centimetres while there is no core or no open project, so the form can be built
// without either.
int ProjectUnit()
{
    CHmAppCore* core = HM_GetCore();
    return core && core->m_pProject ? core->m_pProject->m_nUnit : CHmUnits::eCentimeter;
}

// Builds one entry of a material list. Without a texture only the colour is set and the rest of
// the appearance keeps its defaults. With one, the tile width is worked out from the project unit
// at the time of the call, which for all the lists is the form's construction.
CHmMrvWardrobePropForm::SHmMaterial Material(const char* name, unsigned colour, const char* texture)
{
    CHmMrvWardrobePropForm::SHmMaterial item;
    item.name = name;
    item.appearance.m_Material1.m_nColor = colour;
    if (texture)
    {
        item.appearance.m_Material1.m_sTexture = CHmUtils::MakeFullPath(texture, CHmString());
        item.appearance.m_nTiling = 1;
        item.appearance.m_nTextureFlags = HM_TEXFLAG_REAL_SIZE;
        double width = 100.0 / CHmUnits::dUnitCal[ProjectUnit()];
        DblRound2(width);
        item.appearance.m_dTileWidth = width;
    }
    return item;
}

CHmSegmentedControl* Segments(QWidget* parent, const char* name)
{
    auto* control = new CHmSegmentedControl(parent);
    control->setObjectName(name);
    return control;
}

// A new QPixmap has undefined contents, so it is cleared before anything is drawn on it; parts
// left unpainted stay transparent.
QPixmap Picture(int w, int h)
{
    QPixmap picture(w, h);
    picture.fill(Qt::transparent);
    return picture;
}
} // namespace

// The order of the later steps matters: the material lists exist and a radio button is checked
// before the controls are filled from them, and the change signals are connected only after that,
// so filling the controls here reaches none of the slots.
CHmMrvWardrobePropForm::CHmMrvWardrobePropForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("CHmMrvWardrobePropForm");
    setWindowTitle("Form");
    CHmLocalize* loc = HM_GetLoc();
    auto* grid = new QGridLayout(this);
    imgPreview = new QLabel(this);
    imgPreview->setObjectName("imgPreview");
    imgPreview->setMinimumSize(240, 150);
    imgPreview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    grid->addWidget(imgPreview, 0, 0, 1, 3);
    segmDoors = Segments(this, "segmDoors");
    segmSegments = Segments(this, "segmSegments");
    auto* counts = new QHBoxLayout;
    counts->addWidget(segmDoors);
    counts->addWidget(segmSegments);
    counts->addStretch();
    grid->addLayout(counts, 1, 0, 1, 3);

    boxSelSegment = new QGroupBox("Selected segment", this);
    boxSelSegment->setObjectName("boxSelSegment");
    loc->LocalizeDlgItem(loc->GetDlgIndex("WallPropertiesDlg"), 13, boxSelSegment);
    auto* selected = new QVBoxLayout(boxSelSegment);
    segmInteriorType = Segments(boxSelSegment, "segmInteriorType");
    selected->addWidget(segmInteriorType);
    // Holds the radio buttons and the material control together, so that InitMaterialSegments
    // hides or shows both at once. As the shared parent it also makes the three radio buttons
    // exclude each other.
    widgetMatParent = new QWidget(boxSelSegment);
    widgetMatParent->setObjectName("widgetMatParent");
    auto* materials = new QVBoxLayout(widgetMatParent);
    materials->setContentsMargins(0, 0, 0, 0);
    auto* radios = new QHBoxLayout;
    rbMatLamino = new QRadioButton(loc->LocalizeMessage(200, "Lamino"), widgetMatParent);
    rbMatLamino->setObjectName("rbMatLamino");
    rbMatGlass = new QRadioButton(loc->LocalizeMessage(201, "Glass"), widgetMatParent);
    rbMatGlass->setObjectName("rbMatGlass");
    rbMatMirror = new QRadioButton(loc->LocalizeDlgString(loc->GetDlgIndex("Library"), 272, "Mirror"), widgetMatParent);
    rbMatMirror->setObjectName("rbMatMirror");
    for (QRadioButton* button : {rbMatLamino, rbMatGlass, rbMatMirror})
        radios->addWidget(button);
    radios->addStretch();
    materials->addLayout(radios);
    segmMaterial = Segments(widgetMatParent, "segmMaterial");
    materials->addWidget(segmMaterial);
    selected->addWidget(widgetMatParent);
    grid->addWidget(boxSelSegment, 2, 0, 1, 3);

    lbFill = new QLabel("Fill:", this);
    lbFill->setObjectName("lbFill");
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 12, lbFill);
    segmMatCorpus = Segments(this, "segmMatCorpus");
    grid->addWidget(lbFill, 3, 0);
    grid->addWidget(segmMatCorpus, 3, 1, 1, 2);
    lbHeight = new QLabel("Height:", this);
    lbHeight->setObjectName("lbHeight");
    edZHeight = new QLineEdit(this);
    edZHeight->setObjectName("edZHeight");
    edZHeight->setMaximumWidth(80);
    lbUnit1 = new QLabel("cm", this);
    lbUnit1->setObjectName("lbUnit1");
    grid->addWidget(lbHeight, 4, 0);
    grid->addWidget(edZHeight, 4, 1);
    grid->addWidget(lbUnit1, 4, 2);

    // The position in each list is also the segment number in the control that shows it, and the
    // change slots index the list with it. Reordering a list is harmless as long as the control is
    // filled again from the same list.
    m_Lamino = {Material("Sonoma Oak", 0x91AAC3, "{$BT}/wood/lamino-Sonoma Oak.jpg"),
                Material("Castle Oak", 0x617591, "{$BT}/wood/lamino-Castle Oak dark.jpg"),
                Material("Mocha Piemont Oak", 0x272C35, "{$BT}/wood/lamino-Mocha Piemont Oak.jpg"),
                Material("Pine Navarra", 0x728191, "{$BT}/wood/lamino-Pinie Navarra.jpg"),
                Material("Walnut", 0x325684, "{$BT}/wood/lamino-Walnut.jpg"),
                Material("White pure", 0xFFFFFF, nullptr),
                Material("Grey platinum", 0x8C9194, nullptr),
                Material("Grey congo", 0x818A97, nullptr),
                Material("Grey grafit", 0x3D4747, nullptr)};
    m_Glass = {Material("White clear", 0xF5F5F6, nullptr), Material("Black classic", 0x000000, nullptr),
               Material("Beige", 0xAEE0FD, nullptr),       Material("Grey classic", 0xD8DBD9, nullptr),
               Material("Orange", 0x1347FF, nullptr),      Material("Dark red", 0x06036E, nullptr)};
    m_Mirror = {Material("Mirror", 0xE8E3CA, nullptr)};
    m_Corpus = {Material("White pure", 0xFFFFFF, nullptr), Material("Grey congo", 0x818A97, nullptr),
                Material("Grey grafit", 0x3D4747, nullptr), Material("Magnolia", 0xDAF5FF, nullptr),
                Material("Grey light", 0xCBCFD0, nullptr)};

    imgPreview->installEventFilter(this);
    // Without tracking, the label gets mouse moves only while a button is held, and the
    // pointing-hand cursor in eventFilter would not appear on hovering.
    imgPreview->setMouseTracking(true);
    rbMatLamino->setChecked(true);
    InitFillSegments();
    InitInteriorSegments();
    InitMaterialSegments();
    connect(segmDoors, &CHmSegmentedControl::selectedSegmentChanged, this, &CHmMrvWardrobePropForm::on_segmentChanged);
    connect(segmSegments, &CHmSegmentedControl::selectedSegmentChanged, this,
            &CHmMrvWardrobePropForm::on_segmentChanged);
    connect(segmInteriorType, &CHmSegmentedControl::selectedSegmentChanged, this,
            &CHmMrvWardrobePropForm::on_segmInteriorTypeChanged);
    connect(segmMaterial, &CHmSegmentedControl::selectedSegmentChanged, this,
            &CHmMrvWardrobePropForm::on_segmMaterialChanged);
    connect(segmMatCorpus, &CHmSegmentedControl::selectedSegmentChanged, this,
            &CHmMrvWardrobePropForm::on_segmMatCorpusChanged);
    // All three buttons share one slot, which asks ChosenList for the checked one. The clicked
    // signal comes from the user's clicks and not from setChecked.
    for (QRadioButton* button : {rbMatLamino, rbMatGlass, rbMatMirror})
        connect(button, &QRadioButton::clicked, this, &CHmMrvWardrobePropForm::on_rbMatLamino_clicked);
    // Replaces the "cm" the label was created with by the project's unit.
    lbUnit1->setText(CHmUnits::wsUnitText[ProjectUnit()]);
}

// Lists 0, 1 and 2 are lamino, glass and mirror; any other number gives the corpus list. The
// reference points into the form and is valid only as long as the form is.
const std::vector<CHmMrvWardrobePropForm::SHmMaterial>& CHmMrvWardrobePropForm::Materials(int list) const
{
    switch (list)
    {
    case 0:
        return m_Lamino;
    case 1:
        return m_Glass;
    case 2:
        return m_Mirror;
    default:
        return m_Corpus;
    }
}

// Looked up afresh on each call, so no pointer to a payload is kept. It is null when the form has
// no properties dialog behind it or the temporary part is no wardrobe, and callers must test for
// that.
CHmMorvekWardrobePayload* CHmMrvWardrobePropForm::TempPayload() const
{
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    return dialog ? Wardrobe(dialog->GetTempPart()) : nullptr;
}

// Draws the pictures of the two count controls. Segment numbers are offset from the counts: doors
// start at 2 (segment 0 is two doors, segment 1 three), segments per door at 1. ReadFromPart and
// WriteToPart use the same offsets, so a change of range here has to be made there too.
void CHmMrvWardrobePropForm::InitFillSegments()
{
    const int a = static_cast<int>(std::lround(32 * 1.0));
    auto draw = [a](auto paint) {
        // The inner block ends the painter before the pixmap is copied into the icon; a pixmap
        // must not be copied while it is still being painted on.
        QPixmap picture = Picture(a, a);
        {
            QPainter painter(&picture);
            CHmQtDC dc(&painter, true, false);
            dc.SelectPen(0, 0, 0x404040);
            dc.SelectBrush(0, 0xF0F0F0);
            paint(dc);
            dc.SelectOldBrush();
            dc.SelectOldPen();
        }
        return QIcon(picture);
    };
    segmDoors->setSegmentCount(2);
    for (int count = 2; count <= 3; ++count)
        segmDoors->setSegmentIcon(count - 2, draw([&](CHmDC& dc) {
                                      // For a 32 pixel picture the box runs from 4 to 28, and
                                      // three doors are parted by lines at x = 10 and x = 21.
                                      const int top = a / 8, bottom = a - a / 8;
                                      dc.Rectangle(0, top, a, bottom);
                                      for (int k = 1; k < count; ++k)
                                      {
                                          dc.MoveTo(k * a / count, top);
                                          dc.LineTo(k * a / count, bottom);
                                      }
                                  }),
                                  a, a);
    segmSegments->setSegmentCount(4);
    for (int count = 1; count <= 4; ++count)
        segmSegments->setSegmentIcon(count - 1, draw([&](CHmDC& dc) {
                                         // Here the box runs from x = 5 to 27, and four segments
                                         // are parted by lines at y = 8, 16 and 24.
                                         const int left = a / 6, right = a - a / 6;
                                         dc.Rectangle(left, 0, right, a);
                                         for (int k = 1; k < count; ++k)
                                         {
                                             dc.MoveTo(left, k * a / count);
                                             dc.LineTo(right, k * a / count);
                                         }
                                     }),
                                     a, a);
}

// Offers the interiors the selected door may have, and hides the control when no door is selected.
// It must run again whenever the selected door changes, because the permitted types are asked for
// that door.
void CHmMrvWardrobePropForm::InitInteriorSegments()
{
    const bool door = m_nSelectedDoor >= 0;
    segmInteriorType->setVisible(door);
    segmInteriorType->setEnabled(door);
    if (!door)
        return;
    // Type 0 stands in when there is no wardrobe payload or it has no entry for this door.
    int current = 0;
    if (CHmMorvekWardrobePayload* payload = TempPayload())
        if (m_nSelectedDoor < static_cast<int>(payload->m_Interiors.size()))
            current = payload->m_Interiors[m_nSelectedDoor];
    // A throwaway wardrobe answers which types are allowed and draws the pictures, so the
    // temporary part is not touched. Its door count comes from the control, or is 2 when nothing
    // is selected there.
    CHmPart scratch;
    scratch.m_nType = HM_PT_LIBRARYOBJECT;
    scratch.m_nLibObjID = 1101;
    scratch.m_dWidth = 100;
    scratch.m_dHeight = 60;
    scratch.m_dZHeight = 200;
    auto* payload = new CHmMorvekWardrobePayload;
    scratch.m_pPayload = payload; // owned by the scratch object from here on
    payload->m_nDoors = segmDoors->selectedIndex() >= 0 ? segmDoors->selectedIndex() + 2 : 2;
    payload->ResizeVectorsWithDefaults();
    // Maps segment numbers to interior types, which differ as soon as a type is left out: with
    // types 0, 3 and 7 allowed, segment 2 means type 7. on_segmInteriorTypeChanged reads the map
    // back, so it has to match what the control shows.
    m_InteriorChoices.clear();
    for (int type = 0; type <= 15; ++type)
        if (payload->AllowInteriorAtDoor(type, m_nSelectedDoor))
            m_InteriorChoices.push_back(type);
    const bool was = m_bSyncing;
    m_bSyncing = true;
    segmInteriorType->setSegmentCount(static_cast<int>(m_InteriorChoices.size()));
    const int b = static_cast<int>(std::lround(36 * 1.0));
    // From here the scratch wardrobe serves for drawing only: a single door whose one interior is
    // replaced for each picture. The permission test above needed the real door count, so this
    // cannot move up.
    payload->m_nDoors = 1;
    for (size_t i = 0; i < m_InteriorChoices.size(); ++i)
    {
        payload->m_Interiors.assign(1, m_InteriorChoices[i]);
        QPixmap picture = Picture(b, 2 * b);
        {
            QPainter painter(&picture);
            CHmQtDC dc(&painter, true, false);
            dc.SelectPen(0, 0, 0x404040);
            dc.SelectBrush(0, 0xF0F0F0);
            // Corners in the order bottom right, bottom left, top left, top right; for b = 36
            // these are (35, 71), (0, 71), (0, 0) and (35, 0).
            HmPOINT quad[4] = {{b - 1, 2 * b - 1}, {0, 2 * b - 1}, {0, 0}, {b - 1, 0}};
            payload->DrawInteriorSide(&scratch, &dc, CHmUnits::eCentimeter, quad, false);
            dc.SelectOldBrush();
            dc.SelectOldPen();
        }
        segmInteriorType->setSegmentIcon(static_cast<int>(i), QIcon(picture), b, 2 * b);
    }
    // Stays -1, with nothing selected, when the door's present interior is not among the permitted
    // ones.
    int selected = -1;
    for (size_t i = 0; i < m_InteriorChoices.size(); ++i)
        if (m_InteriorChoices[i] == current)
            selected = static_cast<int>(i);
    segmInteriorType->setSelecedSegment(selected);
    // The earlier value is put back instead of false, so a caller that had already set the flag
    // keeps its protection.
    m_bSyncing = was;
}

// Shows the material controls only while a segment is selected, and then refills them for it
// through the radio buttons' slot.
void CHmMrvWardrobePropForm::InitMaterialSegments()
{
    const bool segment = m_nSelectedSegment >= 0;
    widgetMatParent->setVisible(segment);
    widgetMatParent->setEnabled(segment);
    if (segment)
        on_rbMatLamino_clicked();
}

// Fills a control with pictures of the list's materials and selects the one equal to the given
// appearance. With selectOnly the pictures stay as they are and only the selection moves, so the
// control must already have been filled from the same list. An appearance that is not in the list
// clears the selection.
void CHmMrvWardrobePropForm::FillMaterialControl(CHmSegmentedControl* control, const std::vector<SHmMaterial>& list,
                                                 const CHmAppearance& appearance, bool selectOnly)
{
    const bool was = m_bSyncing;
    m_bSyncing = true;
    if (!selectOnly)
    {
        control->setSegmentCount(static_cast<int>(list.size()));
        const int c = static_cast<int>(std::lround(40 * 1.0));
        for (size_t i = 0; i < list.size(); ++i)
        {
            QPixmap picture = Picture(c, c);
            {
                QPainter painter(&picture);
                CHmQtDC dc(&painter, true, false);
                // A copy, so the list's own entry stays as it is whatever the drawing does with
                // it.
                CHmAppearance item = list[i].appearance;
                GMDrawAppearancePicker(dc, c, c, item, static_cast<EHmFillStyle>(0), HM_COLOR_UNSET);
            }
            control->setSegmentIcon(static_cast<int>(i), QIcon(picture), c, c);
            control->setSegmentToolTip(static_cast<int>(i), list[i].name);
        }
    }
    int selected = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].appearance == appearance)
            selected = static_cast<int>(i);
    control->setSelecedSegment(selected);
    m_bSyncing = was;
}

// Mirror is the answer whenever neither of the other two buttons is checked.
const std::vector<CHmMrvWardrobePropForm::SHmMaterial>& CHmMrvWardrobePropForm::ChosenList() const
{
    return rbMatLamino->isChecked() ? m_Lamino : rbMatGlass->isChecked() ? m_Glass : m_Mirror;
}

// Refills the material control from the checked kind. This changes nothing in the payload: the
// segment keeps its material until one is picked, and if that belongs to another kind, no entry is
// highlighted.
void CHmMrvWardrobePropForm::on_rbMatLamino_clicked()
{
    CHmAppearance appearance;
    if (CHmMorvekWardrobePayload* payload = TempPayload())
        if (m_nSelectedSegment >= 0 && m_nSelectedSegment < static_cast<int>(payload->m_SegmentAppearances.size()))
            appearance = payload->m_SegmentAppearances[m_nSelectedSegment];
    FillMaterialControl(segmMaterial, ChosenList(), appearance, false);
}

void CHmMrvWardrobePropForm::on_segmMaterialChanged()
{
    const int item = segmMaterial->selectedIndex();
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    // Skips selections made by code, a cleared selection, and the case of no selected segment;
    // otherwise refilling the control could write a material back into the payload.
    if (m_bSyncing || item < 0 || m_nSelectedSegment < 0 || !dialog)
        return;
    const std::vector<SHmMaterial>& list = ChosenList();
    if (item >= static_cast<int>(list.size()))
        return;
    if (CHmMorvekWardrobePayload* payload = TempPayload())
    {
        if (m_nSelectedSegment < static_cast<int>(payload->m_SegmentAppearances.size()))
            payload->m_SegmentAppearances[m_nSelectedSegment] = list[item].appearance;
        dialog->ShowPreview();
    }
}

void CHmMrvWardrobePropForm::on_segmMatCorpusChanged()
{
    const int item = segmMatCorpus->selectedIndex();
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (m_bSyncing || item < 0 || item >= static_cast<int>(m_Corpus.size()) || !dialog || !TempPayload())
        return;
    // The dialog is handed a pointer to this copy and not to the entry in m_Corpus. The name
    // "Fill" is the one SyncAppearanceFromMain answers to in the other direction.
    CHmAppearance appearance = m_Corpus[item].appearance;
    dialog->GetTempPart()->m_AppearFill = appearance;
    dialog->SyncAppearanceFromOtherPage(&appearance, "Fill");
    dialog->ShowPreview();
}

void CHmMrvWardrobePropForm::on_segmInteriorTypeChanged()
{
    const int item = segmInteriorType->selectedIndex();
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (item < 0 || m_bSyncing || m_nSelectedDoor < 0 || !dialog || item >= static_cast<int>(m_InteriorChoices.size()))
        return;
    // The segment number is translated through m_InteriorChoices, and the door is checked against
    // both the count and the vector, since either may be smaller than the selection.
    if (CHmMorvekWardrobePayload* payload = TempPayload())
        if (m_nSelectedDoor < payload->m_nDoors && m_nSelectedDoor < static_cast<int>(payload->m_Interiors.size()))
            payload->m_Interiors[m_nSelectedDoor] = m_InteriorChoices[item];
    dialog->ShowPreview();
}

// Writes nothing itself: the new counts stay in the controls until WriteToPart reads them.
void CHmMrvWardrobePropForm::on_segmentChanged()
{
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (dialog && !m_bSyncing)
        dialog->ShowPreview();
}

void CHmMrvWardrobePropForm::on_selectedInteriorChanged()
{
    InitInteriorSegments();
    imgPreview->update();
}

void CHmMrvWardrobePropForm::on_selectedSegmentChanged()
{
    InitMaterialSegments();
    imgPreview->update();
}

// Clicking the same door again returns early, which spares redrawing all the interior pictures.
// The new number is stored before the handler runs, because the handler reads it.
void CHmMrvWardrobePropForm::SelectDoor(int door)
{
    if (door == m_nSelectedDoor)
        return;
    m_nSelectedDoor = door;
    on_selectedInteriorChanged();
}

void CHmMrvWardrobePropForm::SelectSegment(int segment)
{
    if (segment == m_nSelectedSegment)
        return;
    m_nSelectedSegment = segment;
    on_selectedSegmentChanged();
}

// The corpus colour follows the main page's fill. Other names and a null appearance are ignored,
// and a fill outside the corpus list leaves no segment selected.
void CHmMrvWardrobePropForm::SyncAppearanceFromMain(CHmAppearance* appearance, const CHmString& name)
{
    if (appearance && name == "Fill")
        FillMaterialControl(segmMatCorpus, m_Corpus, *appearance, true);
}

// Pairs this page's height edit with the main page's one; when the main edit is not found, no pair
// is made.
void CHmMrvWardrobePropForm::RegisterSyncControls()
{
    if (QLineEdit* main = FindMainEdit("EdZHeight"))
        m_SyncControls.append(CHmSyncControls{edZHeight, main});
}

void CHmMrvWardrobePropForm::UpdatePreview()
{
    imgPreview->update();
}

// Loads the counts and the corpus material under m_bSyncing, so that setting the controls asks for
// no preview. With several parts the counts go through SetMultPartValue instead of being set
// directly. The controls paired with the main page are synchronised even when the part is no
// wardrobe.
void CHmMrvWardrobePropForm::ReadFromPart(CHmPart* part, bool multi)
{
    if (CHmMorvekWardrobePayload* payload = Wardrobe(part))
    {
        const bool was = m_bSyncing;
        m_bSyncing = true;
        if (!multi)
        {
            segmDoors->setSelecedSegment(payload->m_nDoors - 2);
            segmSegments->setSelecedSegment(payload->m_nSegmentsPerDoor - 1);
            FillMaterialControl(segmMatCorpus, m_Corpus, part->m_AppearFill, false);
        }
        else
        {
            CHmObjPropDialog::SetMultPartValue(segmDoors, payload->m_nDoors - 2);
            CHmObjPropDialog::SetMultPartValue(segmSegments, payload->m_nSegmentsPerDoor - 1);
        }
        m_bSyncing = was;
    }
    SyncControlsFromMain();
}

void CHmMrvWardrobePropForm::WriteToPart(CHmPart* part, bool)
{
    CHmMorvekWardrobePayload* payload = Wardrobe(part);
    if (!payload)
        return;
    // A control without a selection gives -1 and leaves the part's own count as it is. Otherwise
    // segment 1 means three doors here, and two segments per door below.
    if (segmDoors->selectedIndex() >= 0)
        payload->m_nDoors = segmDoors->selectedIndex() + 2;
    if (segmSegments->selectedIndex() >= 0)
        payload->m_nSegmentsPerDoor = segmSegments->selectedIndex() + 1;
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    CHmMorvekWardrobePayload* temp = dialog ? Wardrobe(dialog->GetTempPart()) : nullptr;
    // Interiors and materials are edited in the temporary part only, so they are copied when
    // another part is written. Interiors need equal door counts, materials equal segment counts as
    // well: from a temporary part of 3 doors with 2 segments, a part of 3 doors with 4 segments
    // takes the interiors but not the materials.
    if (dialog && part != dialog->GetTempPart() && temp && temp != payload && temp->m_nDoors == payload->m_nDoors)
    {
        payload->m_Interiors = temp->m_Interiors;
        if (temp->m_nSegmentsPerDoor == payload->m_nSegmentsPerDoor)
            payload->m_SegmentAppearances = temp->m_SegmentAppearances;
    }
    // Comes after the counts and the copies, since both decide what the vectors have to fit.
    payload->ResizeVectorsWithDefaults();
    // Fewer doors can leave the selection past the end: with door 2 selected, going from three
    // doors to two drops it, as only 0 and 1 remain.
    if (m_nSelectedDoor >= payload->m_nDoors)
    {
        m_nSelectedDoor = -1;
        on_selectedInteriorChanged();
    }
    // Segments are numbered through all the doors, so 3 doors with 2 segments have numbers 0 to 5.
    if (m_nSelectedSegment >= payload->m_nDoors * payload->m_nSegmentsPerDoor)
    {
        m_nSelectedSegment = -1;
        on_selectedSegmentChanged();
    }
}

// Paints the preview and handles its mouse in place of the label. Painting passes m_DoorRects and
// m_SegmentRects to the drawing call, and the mouse cases test against the same rectangles, so
// hits refer to the picture last painted.
bool CHmMrvWardrobePropForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = dynamic_cast<CHmObjPropDialog*>(m_pMainDialog);
    if (watched != imgPreview || !dialog)
        return QWidget::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::Paint:
    {
        // Painting on the label from outside is allowed here because its paint event is just being
        // delivered.
        QPainter painter(imgPreview);
        CHmQtDC dc(&painter, true, false);
        GMDrawGradientBackground(dc, imgPreview->width() - 1, imgPreview->height() - 1, nullptr, false, true);
        CHmPart* temp = dialog->GetTempPart();
        if (CHmMorvekWardrobePayload* payload = Wardrobe(temp))
            payload->DrawObjectPreviewWithSelection(temp, &dc, imgPreview->width(), imgPreview->height(), m_DoorRects,
                                                    m_nSelectedDoor, m_SegmentRects, m_nSelectedSegment);
        // Stops the event, so the label does not paint its own contents over the picture.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        const double x = std::round(at.x()), y = std::round(at.y());
        // Edges count as inside, and where rectangles touch or overlap the last one wins: at x =
        // 50, of 0 to 50 and 50 to 100, the second is found. No hit gives -1.
        auto hit = [x, y](const std::vector<CHmDRect>& rects) {
            int found = -1;
            for (size_t i = 0; i < rects.size(); ++i)
                if (x >= rects[i].left && x <= rects[i].right && y >= rects[i].top && y <= rects[i].bottom)
                    found = static_cast<int>(i);
            return found;
        };
        const int door = hit(m_DoorRects), segment = hit(m_SegmentRects);
        if (event->type() == QEvent::MouseMove)
        {
            imgPreview->setCursor(door >= 0 || segment >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
            // A move only changes the cursor and still goes on to the label.
            return false;
        }
        // Door and segment are set independently from the same point, so a click that hits neither
        // clears both selections.
        SelectDoor(door);
        SelectSegment(segment);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
