/*
 * Offers the line colours, line styles, fills and caption colours gathered in a
 * CHmGroupColorMerger as four combos of drawn icons, one choice from each. The dialog works on its
 * own copy of the merger, and a combo row is the index into the matching list there. OK writes the
 * four rows back as the chosen indexes, applies them, closes the dialog and then tells the core to
 * finish the grouping with true; the Cancel button ends with false.
 */
#include "colour/GroupColorDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <functional>

#include "app/AppCore.h"
#include "colour/FormSupport.h"
#include "foundation/ALocalize.h"
#include "graphics/GdiMinusPickers.h"
#include "platform/DrawingQt.h"

namespace
{
constexpr int kHelpTopic = 33;

// Draws on a transparent image and turns it into an icon. The inner block ends the painter before
// the image is converted, and the device context goes before the painter it draws through.
QIcon EntryIcon(int w, int h, const std::function<void(CHmDC&)>& draw)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        CHmQtDC dc(&painter, true, false);
        draw(dc);
    }
    return QIcon(QPixmap::fromImage(picture));
}

QIcon AppearanceIcon(CHmAppearance appearance, int w, int h)
{
    // Capturing by reference works because EntryIcon calls draw before it returns and does not
    // keep it.
    return EntryIcon(w, h, [&](CHmDC& dc) {
        GMDrawGenericPicker(dc, HmRECT{0, 0, w, h}, appearance, static_cast<EHmFillStyle>(0), HM_COLOR_DIFFERS);
    });
}

QIcon ColourIcon(unsigned colour)
{
    CHmAppearance appearance;
    // Only the RGB bits are kept; whatever else the value carries does not reach the icon.
    appearance.m_Material1.m_nColor = colour & HM_COLOR_RGB_MASK;
    return AppearanceIcon(appearance, 60, 16);
}

QComboBox* Combo(QDialog* dialog, const char* name, QSize icon)
{
    auto* combo = HmNamed(new QComboBox(dialog), name);
    // The size matches the pictures made for the entries, 60 by 16 or 60 by 40; without it the
    // style's default icon size would apply.
    combo->setIconSize(icon);
    return combo;
}

QLabel* Label(QDialog* dialog, const char* name, const char* text)
{
    return HmNamed(new QLabel(text, dialog), name);
}
} // namespace

void Ui_CHmGroupColorDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName("CHmGroupColorDlg");
    dialog->resize(448, 135);
    dialog->setWindowTitle("Complex Object");
    auto* grid = new QGridLayout(dialog);
    LbLine = Label(dialog, "LbLine", "Line:");
    CbLineColor = Combo(dialog, "CbLineColor", QSize(60, 16));
    CbLineColor->setMinimumWidth(81);
    LbLineStyle = Label(dialog, "LbLineStyle", "Style:");
    CbLineStyle = Combo(dialog, "CbLineStyle", QSize(60, 16));
    CbLineStyle->setMinimumWidth(81);
    LbFill = Label(dialog, "LbFill", "Fill:");
    CbFillColor = Combo(dialog, "CbFillColor", QSize(60, 40));
    CbFillColor->setMinimumHeight(50);
    LbTextColor = Label(dialog, "LbTextColor", "Caption:");
    CbTextColor = Combo(dialog, "CbTextColor", QSize(60, 16));
    grid->addWidget(LbLine, 0, 0);
    grid->addWidget(CbLineColor, 0, 1);
    grid->addWidget(LbLineStyle, 0, 2);
    grid->addWidget(CbLineStyle, 0, 3);
    grid->addWidget(LbFill, 1, 0);
    grid->addWidget(CbFillColor, 1, 1);
    grid->addWidget(LbTextColor, 1, 2);
    grid->addWidget(CbTextColor, 1, 3);
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 4);
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Vertical, dialog);
    buttonBox->setObjectName("buttonBox");
    grid->addWidget(buttonBox, 0, 5, 3, 1);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

CHmGroupColorDlg::CHmGroupColorDlg(CHmGroupColorMerger* merger, QWidget* parent)
    : QDialog(parent), ui(new Ui_CHmGroupColorDlg)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);

    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(loc->LocalizeMessage(72, "Complex Object"));
    const int section = loc->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg];
    loc->LocalizeDlgItem(section, 11, ui->LbLine);
    loc->LocalizeDlgItem(section, 12, ui->LbFill);
    loc->LocalizeDlgItem(section, 13, ui->LbTextColor);
    loc->LocalizeDlgItem(section, 22, ui->LbLineStyle);
    loc->LocalizeButtonBox(ui->buttonBox);

    // setupUi leaves accepted unconnected, so the OK button reaches accept only through
    // BtnOKClick, after the choices are applied.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmGroupColorDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CHmGroupColorDlg::BtnCancelClick);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmGroupColorDlg::BtnHelpClick);

    if (merger)
        m_Merger = *merger;

    // The combos are filled before a row is selected below, since setCurrentIndex needs the rows
    // to exist.
    PrepareLineColorCombo();
    PrepareLineStyleCombo();
    PrepareTextColorCombo();
    PrepareFillColorCombo();

    // A negative index means nothing was chosen yet and becomes the first entry.
    for (int* chosen : {&m_Merger.m_nChosenLineColor, &m_Merger.m_nChosenFill, &m_Merger.m_nChosenTextColor,
                        &m_Merger.m_nChosenLineStyle})
        if (*chosen < 0)
            *chosen = 0;
    const std::pair<QComboBox*, int> combos[] = {{ui->CbLineColor, m_Merger.m_nChosenLineColor},
                                                 {ui->CbLineStyle, m_Merger.m_nChosenLineStyle},
                                                 {ui->CbTextColor, m_Merger.m_nChosenTextColor},
                                                 {ui->CbFillColor, m_Merger.m_nChosenFill}};
    for (const auto& [combo, chosen] : combos)
    {
        // An index past the end selects nothing: 5 in a list of 3 gives -1, and so does 0 in an
        // empty list. With fewer than two entries there is nothing to choose, so the combo is
        // disabled.
        combo->setCurrentIndex(chosen < combo->count() ? chosen : -1);
        combo->setEnabled(combo->count() > 1);
    }
    // The size is fixed only now, because captions and combo entries influence the size hints.
    adjustSize();
    setFixedSize(size());
}

CHmGroupColorDlg::~CHmGroupColorDlg()
{
    delete ui;
}

void CHmGroupColorDlg::PrepareLineColorCombo()
{
    // Rows are added in list order with nothing skipped, which keeps row and index equal;
    // BtnOKClick relies on that for all four combos.
    for (unsigned colour : m_Merger.m_LineColors)
        ui->CbLineColor->addItem(ColourIcon(colour), QString());
}

void CHmGroupColorDlg::PrepareTextColorCombo()
{
    for (unsigned colour : m_Merger.m_TextColors)
        ui->CbTextColor->addItem(ColourIcon(colour), QString());
}

void CHmGroupColorDlg::PrepareFillColorCombo()
{
    for (const CHmAppearance& fill : m_Merger.m_Fills)
        ui->CbFillColor->addItem(AppearanceIcon(fill, 60, 40), QString());
}

void CHmGroupColorDlg::PrepareLineStyleCombo()
{
    for (EHmLineStyle style : m_Merger.m_LineStyles)
    {
        const unsigned penStyle = style == HmLineDotted ? 2u : style == HmLineDashDot ? 3u : 0u;
        ui->CbLineStyle->addItem(EntryIcon(60, 16,
                                           [penStyle](CHmDC& dc) {
                                               dc.SelectPen(penStyle, 2, 0x000000u, 255);
                                               dc.Line(3, 8, 56, 8);
                                               dc.SelectOldPen();
                                           }),
                                 QString());
    }
}

void CHmGroupColorDlg::BtnOKClick()
{
    // A combo without a selected row reports -1, and that value goes into the merger as it is.
    m_Merger.m_nChosenLineColor = ui->CbLineColor->currentIndex();
    m_Merger.m_nChosenFill = ui->CbFillColor->currentIndex();
    m_Merger.m_nChosenTextColor = ui->CbTextColor->currentIndex();
    m_Merger.m_nChosenLineStyle = ui->CbLineStyle->currentIndex();
    // Uses the indexes stored just above, so it cannot move before them.
    m_Merger.ApplyResultToPart();
    accept();
    // Called after accept, when the dialog is already hidden and its result set.
    HM_GetCore()->FinalizeGroupingSelectedObjects(true);
}

void CHmGroupColorDlg::BtnCancelClick()
{
    reject();
    HM_GetCore()->FinalizeGroupingSelectedObjects(false);
}

void CHmGroupColorDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(kHelpTopic);
}
