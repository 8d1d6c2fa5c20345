/*
 * Lets the user place a second project against the open one, previews the walls of both, and on OK
 * replaces the open project with the merged result. All work happens on copies: m_pCurrent is
 * taken from the core's project in the constructor, m_pOther comes from LoadOtherProject, and the
 * core's project changes only in BtnOKClick. The four shifts are the shared state; the edits feed
 * them through GetParams, the align buttons compute them, and FillParams writes them back to the
 * edits. Aligning and OK do nothing until m_bLoaded is set.
 */
#include "project/MergeProjectDlg.h"

#include "ui_MergeProjectDlg.h"

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/GdiMinus.h"
#include "platform/DrawingQt.h"
#include "widgets/CalculatorDlg.h"
#include "widgets/FileDialog.h"
#include "widgets/FixedDialog.h"

namespace
{
constexpr int kMergeHelpTopic = 30;
} // namespace

CHmMergeProjectDlg::CHmMergeProjectDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::CHmMergeProjectDlg), m_pCalculator(nullptr),
      m_pCurrent(std::make_unique<CHmProject>()), m_pOther(std::make_unique<CHmProject>())
{
    ui->setupUi(this);
    HM_SetFixedDialogFlags(this);

    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->GetDlgIndex("MergeRoomsDlg");
    setWindowTitle(loc->LocalizeDlgString(section, 1, "Merge Projects"));
    loc->LocalizeDlgItem(section, 2, ui->BoxC);
    loc->LocalizeDlgItem(section, 3, ui->BoxW);
    loc->LocalizeDlgItem(section, 4, ui->BtnBrowse);
    loc->LocalizeDlgItem(section, 5, ui->LbFileW);
    loc->LocalizeDlgItem(section, 6, ui->ChkNewFloor);
    const QString shiftX =
        QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eTransformDlg], 5, "Shift")) + " x:";
    ui->LbTransCx->setText(shiftX);
    ui->LbTransWx->setText(shiftX);
    loc->LocalizeButtonBox(ui->buttonBox);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CHmMergeProjectDlg::BtnOKClick);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CHmMergeProjectDlg::BtnHelpClick);
    connect(ui->ChkNewFloor, &QCheckBox::clicked, this, &CHmMergeProjectDlg::ChkNewFloorClick);
    connect(ui->BtnBrowse, &QPushButton::clicked, this, &CHmMergeProjectDlg::BtnBrowseClick);
    for (int i = 1; i <= 10; ++i)
    {
        QToolButton* button = AlignButton(i);
        connect(button, &QToolButton::clicked, this, &CHmMergeProjectDlg::BtnAlign1Click);
        // Without its picture a button still says which preset it is.
        if (button->icon().pixmap(16, 16).isNull())
        {
            // Buttons 1 to 5 align horizontally and 6 to 10 vertically, each group counted from 1,
            // so button 8 shows 3.
            button->setText(QString::number(i <= 5 ? i : i - 5));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    }
    for (QLineEdit* edit : {ui->EdSxC, ui->EdSyC, ui->EdSxW, ui->EdSyW})
        connect(edit, &QLineEdit::textChanged, this, &CHmMergeProjectDlg::EdSxCChange);

    m_pCalculator = new CHmCalculatorDlg(this);
    for (QLineEdit* edit : {ui->EdSxC, ui->EdSyC, ui->EdSxW, ui->EdSyW})
        m_pCalculator->CalcForEdit(edit);

    m_bLoaded = false;
    m_bFilling = true;
    // The copy has to come before FillParams, which shows its width, height and wall thickness.
    HM_GetCore()->m_pProject->CopyTo(m_pCurrent.get());
    FillParams();

    if (g_pAppHelper->IsTouchOnlyDevice())
        for (int i = 1; i <= 10; ++i)
            AlignButton(i)->setFixedSize(30, 30);
}

CHmMergeProjectDlg::~CHmMergeProjectDlg()
{
    // The calculator is also a child of this dialog; deleting it here takes it off the parent's
    // list, so it is not freed twice.
    delete m_pCalculator;
    delete ui;
}

// Numbers count from 1; anything outside 1 to 10 gives null.
QToolButton* CHmMergeProjectDlg::AlignButton(int number) const
{
    QToolButton* buttons[10] = {ui->BtnAlign1, ui->BtnAlign2, ui->BtnAlign3, ui->BtnAlign4, ui->BtnAlign5,
                                ui->BtnAlign6, ui->BtnAlign7, ui->BtnAlign8, ui->BtnAlign9, ui->BtnAlign10};
    return number >= 1 && number <= 10 ? buttons[number - 1] : nullptr;
}

void CHmMergeProjectDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first preview waits until now because the label's size, which sets the scale, is not
    // settled in the constructor.
    ShowPreview();
}

void CHmMergeProjectDlg::BtnHelpClick()
{
    HM_GetCore()->OpenHelpTopic(kMergeHelpTopic);
}

void CHmMergeProjectDlg::GetParams()
{
    m_dShiftCx = DblRead(ui->EdSxC, m_dShiftCx);
    m_dShiftCy = DblRead(ui->EdSyC, m_dShiftCy);
    m_dShiftWx = DblRead(ui->EdSxW, m_dShiftWx);
    m_dShiftWy = DblRead(ui->EdSyW, m_dShiftWy);
}

void CHmMergeProjectDlg::FillParams()
{
    // Each setText fires textChanged. Without the flag the first one would reach GetParams while
    // the other edits still hold their old text, and the new shifts would be overwritten with it.
    m_bFilling = true;
    ui->EdSxC->setText(CHmString(m_dShiftCx));
    ui->EdSyC->setText(CHmString(m_dShiftCy));
    ui->EdSxW->setText(CHmString(m_dShiftWx));
    ui->EdSyW->setText(CHmString(m_dShiftWy));
    CHmLocalize* loc = HM_GetLoc();
    const int room = loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg];
    const QString width = QString(loc->LocalizeDlgString(room, 2, "Width:")) + " ";
    const QString height = QString(loc->LocalizeDlgString(room, 3, "Height:")) + " ";
    const QString thickness = QString(loc->LocalizeDlgString(room, 8, "Wall thickness:")) + " ";
    auto number = [](double value) { return QString(CHmString(value)); };
    ui->LbWidthC->setText(width + number(m_pCurrent->m_dWidth));
    ui->LbHeightC->setText(height + number(m_pCurrent->m_dHeight));
    ui->LbWallThickC->setText(thickness + number(m_pCurrent->GetFloor()->m_dWallThickness));
    // Until a file is loaded m_pOther is just an empty project, so question marks stand in for its
    // figures.
    ui->LbWidthW->setText(width + (m_bLoaded ? number(m_pOther->m_dWidth) : QStringLiteral("?")));
    ui->LbHeightW->setText(height + (m_bLoaded ? number(m_pOther->m_dHeight) : QStringLiteral("?")));
    ui->LbWallThickW->setText(thickness +
                              (m_bLoaded ? number(m_pOther->GetFloor()->m_dWallThickness) : QStringLiteral("?")));
    m_bFilling = false;
}

void CHmMergeProjectDlg::EdSxCChange()
{
    if (m_bFilling)
        return;
    GetParams();
    ShowPreview();
}

void CHmMergeProjectDlg::BtnAlign1Click()
{
    if (!m_bLoaded)
        return;
    // sender() names the clicked button only while a signal is being delivered, so OnBtnAlign
    // takes the button as an argument and LoadOtherProject can call it directly.
    OnBtnAlign(sender());
}

void CHmMergeProjectDlg::OnBtnAlign(QObject* button)
{
    const double w1 = m_pCurrent->m_dWidth, h1 = m_pCurrent->m_dHeight;
    const double w2 = m_pOther->m_dWidth, h2 = m_pOther->m_dHeight;
    // Shifts of the other project, first along x, then along y. With widths 10 and 4 the first
    // five are -4, 0, 3, 6 and 10: outside left, left edges level, centred, right edges level,
    // outside right.
    const double presets[10] = {-w2, 0.0, (w1 - w2) / 2, w1 - w2, w1, -h2, 0.0, (h1 - h2) / 2, h1 - h2, h1};
    for (int i = 1; i <= 10; ++i)
        if (button == AlignButton(i))
        {
            if (i <= 5)
            {
                // A button sets the shifts of its own axis only, so a horizontal and a vertical
                // preset can be combined.
                m_dShiftCx = 0.0;
                m_dShiftWx = presets[i - 1];
            }
            else
            {
                m_dShiftCy = 0.0;
                m_dShiftWy = presets[i - 1];
            }
        }
    // Neither project is shifted into negative coordinates: the other one's
    // overhang moves the current one instead.
    if (m_dShiftWx < 0.0)
    {
        // With widths 10 and 4, preset 1 gives -4, which becomes a shift of 4 for the current
        // project and 0 for the other. Their relative position stays the same.
        m_dShiftCx = -m_dShiftWx;
        m_dShiftWx = 0.0;
    }
    if (m_dShiftWy < 0.0)
    {
        m_dShiftCy = -m_dShiftWy;
        m_dShiftWy = 0.0;
    }
    FillParams();
    ShowPreview();
}

bool CHmMergeProjectDlg::LoadOtherProject(const CHmString& path)
{
    auto loaded = std::make_unique<CHmProject>();
    // The new object takes the place of m_pOther, so the error reporting chosen there is carried
    // over before the load can fail.
    loaded->m_bReportErrors = m_pOther->m_bReportErrors;
    // A file that cannot be read leaves the dialog as it was: nothing is
    // merged from a half-read project.
    if (!loaded->LoadFromFile(path, nullptr, nullptr, false, 0))
        return false;
    m_pOther = std::move(loaded);
    const int unit = m_pCurrent->m_nUnit;
    const int otherUnit = m_pOther->m_nUnit;
    // Both units index dUnitCal, so an unknown one skips the conversion instead of reading outside
    // the table.
    if (unit != otherUnit && unit >= 0 && unit < CHmUnits::kUnitCount && otherUnit >= 0 &&
        otherUnit < CHmUnits::kUnitCount)
    {
        // Brings the other project into the current one's unit before its sizes are shown or used
        // for aligning. With table values of 10 for its unit and 1 for the current one, it is
        // scaled by 10.
        const double f = CHmUnits::dUnitCal[otherUnit] / CHmUnits::dUnitCal[unit];
        m_pOther->ScaleAllObjects(f, f, f, false, true);
    }
    ui->LbFileW->setText(path.ExtractFileTitle());
    m_bLoaded = true;
    // Arms the single reset in ChkNewFloorClick. It is needed only if the box is clear, since only
    // then does the load move the other project aside.
    m_bResetOnNewFloor = !ui->ChkNewFloor->isChecked();
    FillParams();
    // On the same floor the other project starts just right of the current one, at a shift equal
    // to its width. For a new floor the shifts stay as they are.
    if (!ui->ChkNewFloor->isChecked())
        OnBtnAlign(ui->BtnAlign5);
    else
        ShowPreview();
    return true;
}

void CHmMergeProjectDlg::BtnBrowseClick()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmString path = CHmFileDialog::getOpenFileName(this, loc->LocalizeMessage(21, "Open saved project"),
                                                          QString(loc->LocalizeMessage(18, "Vellomar projects")) +
                                                              QStringLiteral(" (*.vep *.mst)"));
    if (!path.IsEmpty())
        LoadOtherProject(path);
}

void CHmMergeProjectDlg::ChkNewFloorClick()
{
    // Only the first tick after such a load moves the other project back to 0, 0, over the current
    // one. Later ticks keep the shifts the user has set, and clearing the box restores nothing.
    if (!m_bResetOnNewFloor || !ui->ChkNewFloor->isChecked())
        return;
    m_bFilling = true;
    ui->EdSxW->setText("0");
    ui->EdSyW->setText("0");
    m_bFilling = false;
    // The edits were changed with their signal ignored, so the shifts have to be set by hand.
    m_dShiftWx = 0.0;
    m_dShiftWy = 0.0;
    m_bResetOnNewFloor = false;
    ShowPreview();
}

void CHmMergeProjectDlg::ShowPreview()
{
    const int w = ui->ImgPreview->width();
    const int h = ui->ImgPreview->height();
    const int mx = m_nMarginX, my = m_nMarginY;
    // A label no larger than its margins leaves no room to draw and would make the scale's divisor
    // zero or negative.
    if (w <= 2 * mx || h <= 2 * my)
        return;
    CHmDRect u = m_pCurrent->GetUnionWallBoundRect();
    u.OffsetRect(m_dShiftCx, m_dShiftCy);
    if (m_bLoaded)
    {
        CHmDRect r2 = m_pOther->GetUnionWallBoundRect();
        r2.OffsetRect(m_dShiftWx, m_dShiftWy);
        u = CHmDRect(std::min(u.left, r2.left), std::min(u.top, r2.top), std::max(u.right, r2.right),
                     std::max(u.bottom, r2.bottom));
    }
    // A project without walls has nothing to fit; any scale shows it empty.
    double s = std::max(u.Width() / (w - 2 * mx), u.Height() / (h - 2 * my));
    // s divides everything below. The negated test also catches a NaN, which a plain comparison
    // with zero would let through.
    if (!(s > 0.0))
        s = 1.0;
    // s is in project units per pixel, and the tighter axis decides it. For walls of 20 by 20 in a
    // free area of 200 by 100, s is 0.2, the picture takes 100 by 100 pixels, and ox becomes 50
    // and oy 0 to centre it.
    const int ox = static_cast<int>(((w - 2 * mx) - u.Width() / s) * 0.5);
    const int oy = static_cast<int>(((h - 2 * my) - u.Height() / s) * 0.5);

    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    {
        CHmQtDC dc(&painter, true, false);
        HmRECT box{0, 0, w, h};
        GMDrawGradientBackground(dc, w, h, &box, false, true);
        auto drawWalls = [&](CHmProject& project, double sx, double sy, unsigned colour)
        {
            dc.SelectPen(0, 0, colour, 255);
            // u already includes the shifts, so each project's own shift is added before scaling.
            // With the figures above, x = 5, no shift and u.left = 0 land at 25 + mx + 50.
            auto px = [&](double x) { return static_cast<int>((x - u.left + sx) / s + mx + ox); };
            auto py = [&](double y) { return static_cast<int>((y - u.top + sy) / s + my + oy); };
            for (const CHmWall& wall : project.GetFloor()->m_Walls.m_Walls)
                dc.Line(px(wall.m_Start.x), py(wall.m_Start.y), px(wall.m_End.x), py(wall.m_End.y));
            dc.SelectOldPen();
        };
        drawWalls(*m_pCurrent, m_dShiftCx, m_dShiftCy, 0);
        // Drawn second, so the other project's lines lie on top where walls coincide.
        if (m_bLoaded)
            drawWalls(*m_pOther, m_dShiftWx, m_dShiftWy, 255);
    }
    // The painter has to let go of the image before it is turned into a pixmap.
    painter.end();
    ui->ImgPreview->setPixmap(QPixmap::fromImage(image));
}

void CHmMergeProjectDlg::BtnOKClick()
{
    if (!m_bLoaded)
        return;
    GetParams();
    // Merges into the private copy, so the open project is still unchanged when CatchUndoRoom runs
    // below.
    m_pCurrent->MergeProject(*m_pOther, m_dShiftCx, m_dShiftCy, m_dShiftWx, m_dShiftWy, ui->ChkNewFloor->isChecked());
    CHmAppCore* core = HM_GetCore();
    core->CatchUndoRoom(true);
    m_pCurrent->CopyTo(core->m_pProject);
    // Emptied only after its content has been copied into the core's project.
    m_pCurrent->Reset();
    // Set after CopyTo, so that a flag brought over by the copy cannot undo it.
    core->m_pProject->m_bModified = true;
    core->m_pProject->ResnapAllParts();
    g_pAppHelper->UpdateProjectUI(HM_GetOptions()->bOpenInBestFit, true);
    if (core->m_pProject->GetFloor()->m_Layers.GetLayerCount() > 1)
        g_pAppHelper->RefillLayersList();
    g_pAppHelper->EnableFloorButtons();
    g_pAppHelper->RefreshMainViewCaption();
    g_pAppHelper->OnPartListingChange();
    accept();
}
