// The library panel's start-page sections: one number per storey, the three
// build steps, the appearance picker of the edit target, the roll-ups, the
// touch layout and the panel's own painting (pale boxes on a gradient).

#include "library/LibraryForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "library/LibraryFormUi.h"
#include "library/LibraryPanelHost.h"
#include "platform/DrawingQt.h"
#include "widgets/ColorPickerLabel.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Colours as the drawing context takes them, 0x00BBGGRR.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b)
{
    // The channels are not masked, so each must lie between 0 and 255 or it spills into its
    // neighbour. Rgb(200, 215, 244) gives 0x00F4D7C8.
    return r | (g << 8) | (b << 16);
}
// Also the outline of the back button in DrawLibHomeBackBtn, which keeps this colour in both
// themes.
constexpr unsigned kBoxBlue = Rgb(200, 215, 244);
// The dark theme's counterparts: the boxes and the background a step above
// the window's grey, the sofa outline a little lighter still.
constexpr unsigned kBoxDark = Rgb(66, 72, 84);
constexpr unsigned kBackgroundDarkTop = Rgb(58, 58, 62);
constexpr unsigned kBackgroundDarkBottom = Rgb(44, 50, 60);
constexpr unsigned kSofaDark = Rgb(78, 84, 98);
// The pen and brush styles carry the numbers Windows GDI gives them.
constexpr unsigned kPenSolid = 0;
constexpr unsigned kPenNone = 5;
constexpr unsigned kBrushSolid = 0;
constexpr unsigned kBrushHollow = 1;

// Codes handed to the panel host's DoCommand; they must agree with the commands of the installed
// host.
constexpr int kStartProjectCommand = 1;
constexpr int kEditWallsCommand = 22;
constexpr int kRoomsCommand = 23;

// UpdateFloorSection picks one of these four styles for each floor number: current or other floor,
// light or dark theme.
const char* const kCurrentFloorStyle =
    "QLabel { color: navy; background-color: rgb(160, 200, 230); } QLabel:disabled { color: gray; }";
const char* const kOtherFloorStyle = "QLabel { color: navy } QLabel:disabled { color: gray; }";
const char* const kCurrentFloorStyleDark =
    "QLabel { color: white; background-color: rgb(60, 93, 140); } QLabel:disabled { color: gray; }";
const char* const kOtherFloorStyleDark = "QLabel { color: rgb(170, 195, 255) } QLabel:disabled { color: gray; }";

bool IsDark()
{
    // Until the helper exists, the light colours apply.
    return g_pAppHelper && g_pAppHelper->IsGuiDarkMode();
}
} // namespace

// ---- Floors ------------------------------------------------------------------

void CHmLibraryForm::UpdateFloorSection()
{
    // Reuses the labels already in the row, adds missing ones and deletes surplus ones, so it can
    // run again after a change of floors or of the current floor. No project counts as zero
    // floors.
    CHmAppCore* core = HM_GetCore();
    const int n = core->m_pProject ? static_cast<int>(core->m_pProject->GetFloorCount()) : 0;
    const int c = core->m_pProject ? core->m_pProject->m_nCurrentFloor : 0;
    // A section the user has not seen yet is left alone once the window is up.
    const bool settled = ui->LbFloor->isHidden() && core->m_bMainWndReady;
    // isHidden reports only an explicit hide, not a hidden parent. With at most one floor or on a
    // touch device, a section hidden that way needs no work; one still shown is brought up to date
    // below and then hidden.
    bool visible = false;
    if (n > 1 && !g_pAppHelper->IsTouchOnlyDevice())
        visible = true;
    else if (settled)
        return;
    // The spacer that closes the row has no widget and fails the cast, so new labels go in before
    // it and count() grows with each insertion. With one label and three floors, i = 0 restyles, i
    // = 1 and i = 2 insert, and the spacer ends at position 3. Without it the loop would stop
    // after the existing labels.
    QHBoxLayout* layout = qobject_cast<QHBoxLayout*>(ui->BoxFloor->layout());
    if (n > 0)
        for (int i = 0; i < n && i < layout->count(); ++i)
        {
            const char* style = i == c ? (IsDark() ? kCurrentFloorStyleDark : kCurrentFloorStyle)
                                       : (IsDark() ? kOtherFloorStyleDark : kOtherFloorStyle);
            if (auto* label = qobject_cast<CHmHomeFormClickableLabel*>(layout->itemAt(i)->widget()))
            {
                label->setStyleSheet(style);
                continue;
            }
            // LbFloor1Click reads the floor back from this text, so it must stay a plain number
            // counted from 1.
            auto* label = new CHmHomeFormClickableLabel(" " + QString::number(i + 1) + " ", this, false);
            label->setStyleSheet(style);
            connect(label, &CHmClickableLabel::clicked, this, &CHmLibraryForm::LbFloor1Click);
            layout->insertWidget(i, label);
        }
    // After a drop from three floors to two this deletes the label at position 2; with no project
    // it starts at position 0.
    HM_DeleteClickableLabelsFrom(layout, n);
    ui->LbFloor->setVisible(visible);
    ui->BoxFloor->setVisible(visible);
}

void CHmLibraryForm::LbFloor1Click()
{
    // One slot serves all floor labels and tells them apart by the sender's text: " 3 " becomes 3
    // and leads to floor index 2. Text that is no number gives 0 and fails the range check, which
    // uses the present floor count.
    auto* label = qobject_cast<QLabel*>(sender());
    if (!label)
        return;
    const int k = label->text().trimmed().toInt();
    CHmAppCore* core = HM_GetCore();
    const int n = core->m_pProject ? static_cast<int>(core->m_pProject->GetFloorCount()) : 0;
    if (k - 1 >= 0 && k - 1 < n)
        core->GoToFloor(k - 1);
}

// ---- Build steps -----------------------------------------------------------

void CHmLibraryForm::LbStartProjectClick()
{
    // The three build steps only send a command with index -1; under the default host nothing
    // happens.
    HM_GetLibraryPanelHost()->DoCommand(kStartProjectCommand, -1);
}

void CHmLibraryForm::LbEditWallsClick()
{
    HM_GetLibraryPanelHost()->DoCommand(kEditWallsCommand, -1);
}

void CHmLibraryForm::LbRoomsTuningClick()
{
    HM_GetLibraryPanelHost()->DoCommand(kRoomsCommand, -1);
}

// ---- Edit section ------------------------------------------------------------

void CHmLibraryForm::UpdateEditSection(const CHmString& caption, const CHmString& properties)
{
    // The enabled flags remember what is switched on. Visibility could not do that, because it
    // also reads false while the box is rolled up or the panel is hidden. Widgets are touched only
    // when their flag has to change.
    CHmAppCore* core = HM_GetCore();
    const int kind = core->m_nHomePickerWidget;
    const bool shown = kind != 0;
    if (shown != ui->ImgEditPicker->isEnabled())
    {
        ui->ImgEditPicker->setEnabled(shown);
        ui->ImgEditPicker->setVisible(shown);
        ui->LbEditCaption->setVisible(shown);
    }
    // Kind 0 means there is no edit target. Kinds 1 to 3 offer the properties link as well;
    // another non-zero kind gets the picker and caption alone.
    const bool props = kind == 1 || kind == 2 || kind == 3;
    if (props != ui->LbEditProperties->isEnabled())
    {
        ui->LbEditProperties->setEnabled(props);
        ui->LbEditProperties->setVisible(props);
    }
    if (kind == 0)
        return;
    // An empty caption keeps both texts as they are, and only the picker is redrawn.
    if (!caption.IsEmpty())
    {
        ui->LbEditCaption->setText(caption);
        ui->LbEditProperties->setText(properties);
    }
    GMDrawAppearancePicker(ui->ImgEditPicker, core->m_HomePickerAppear, core->m_nHomePickerFillStyle,
                           core->m_nHomePickerColor);
}

void CHmLibraryForm::ImgEditPickerClick()
{
    HM_GetCore()->SelectColorForHomeScreenEditPicker(CHmString(ui->LbEditCaption->text()));
}

void CHmLibraryForm::LbEditPropClick()
{
    HM_GetCore()->HomeScreenEditPropertiesClicked();
}

// ---- Roll-ups ----------------------------------------------------------------

void CHmLibraryForm::on_BtnBuildRollup_clicked()
{
    // A click on the button flips the stored state. Called in another way, sender() is not the
    // button and the stored state is merely applied.
    ApplyRollup(true, sender() == ui->BtnBuildRollup);
}

void CHmLibraryForm::on_BtnEditRollup_clicked()
{
    ApplyRollup(false, sender() == ui->BtnEditRollup);
}

void CHmLibraryForm::ApplyRollup(bool build, bool toggle)
{
    CHmOptions* options = HM_GetOptions();
    // This is a reference into the options, so a flip lands there and AdaptForTouch sees it too.
    // From false, a click stores true, hides the box and sets the closed icon.
    bool& stored = build ? options->bHomeHideBuildSection : options->bHomeHideEditSection;
    if (toggle)
        stored = !stored;
    const bool hidden = stored;
    (build ? ui->BoxBuild : ui->BoxEdit)->setVisible(!hidden);
    const QString icon = hidden ? QStringLiteral(":/icons/rollup-closed.png") : QStringLiteral(":/icons/rollup-opened.png");
    (build ? ui->BtnBuildRollup : ui->BtnEditRollup)
        ->setIcon(QIcon(HM_GetLibraryPanelHost()->ScaledPixmap(icon, 0, false, true)));
}

// ---- Touch layout ------------------------------------------------------------

void CHmLibraryForm::AdaptForTouch()
{
    const bool touch = g_pAppHelper->IsTouchOnlyDevice();
    const CHmOptions* options = HM_GetOptions();
    UpdateFloorSection();
    for (QWidget* widget : {static_cast<QWidget*>(ui->LbBuild), static_cast<QWidget*>(ui->BtnBuildRollup),
                            static_cast<QWidget*>(ui->LbEdit), static_cast<QWidget*>(ui->BtnEditRollup)})
        widget->setVisible(!touch);
    // Both conditions count: without the stored option, this call would open a section the user
    // had rolled up.
    ui->BoxBuild->setVisible(!touch && !options->bHomeHideBuildSection);
    ui->BoxEdit->setVisible(!touch && !options->bHomeHideEditSection);
    const QFont font = CHmHomeFormClickableLabel::defaultFont(ui->LbEditCaption);
    const QString style = CHmHomeFormClickableLabel::defaultStyleSheet(false, false);
    for (CHmHomeFormClickableLabel* label : findChildren<CHmHomeFormClickableLabel*>())
    {
        label->setStyleSheet(style);
        label->setFont(font);
    }
    ui->LbAdditionalLibs->setFont(font);
    ui->LibView->setDragEnabled(!touch);
}

// ---- Painting ----------------------------------------------------------------

bool CHmLibraryForm::eventFilter(QObject* watched, QEvent* event)
{
    // Takes effect only while the form is installed as event filter on itself and on the four
    // boxes. Returning true ends the paint event, so the widget's own paintEvent does not run;
    // child widgets get paint events of their own and still appear on top.
    if (event->type() == QEvent::Paint)
    {
        if (watched == this)
        {
            DrawBlueBackground();
            return true;
        }
        for (QWidget* box : {ui->BoxFloor, ui->BoxBuild, ui->BoxAddObject, ui->BoxEdit})
            if (watched == box)
            {
                // Qt lets a painter work on a widget only while that widget's paint event is being
                // handled, which is the case here.
                DrawBlueBox(box);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void CHmLibraryForm::DrawBlueBox(QWidget* box)
{
    QPainter painter(box);
    CHmQtDC dc(&painter, true, false);
    const unsigned colour = IsDark() ? kBoxDark : kBoxBlue;
    dc.SelectPen(kPenSolid, 2, colour, 255);
    dc.SelectBrush(kBrushSolid, colour, 0, 200);
    // The two pixels taken off leave room for the 2-wide outline at the right and bottom edges.
    dc.RoundRect(0, 0, box->width() - 2, box->height() - 2, 6);
}

void CHmLibraryForm::DrawBlueBackground()
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    CHmQtDC dc(&painter, true, false);
    dc.SelectPen(kPenNone, 1, 0, 255);
    HmRECT box{0, 0, w - 1, h - 1};
    const bool dark = IsDark();
    dc.SelectGradientBrush(dark ? kBackgroundDarkTop : Rgb(250, 243, 254),
                           dark ? kBackgroundDarkBottom : Rgb(207, 226, 244), -25, box);
    dc.Rectangle(0, 0, w, h - 1);
    // d is the base line of the sofa, 21 above the bottom edge. The sofa is left out when the
    // object browser reaches 4 or more pixels below that line.
    const int d = h - 21;
    const QRect add = ui->BoxAddObject->geometry();
    if (add.bottom() - 4 < d)
    {
        // A sofa outline in the free space below the object browser.
        const int k = h - 1 > 519 ? 260 : (h - 1) / 2;
        // k is the sofa's height, half the form up to a limit of 260. With h = 801, d is 780 and k
        // is 260, so the back starts at 520, the arms at 585 and the seat at 650. The hollow brush
        // keeps the gradient visible inside the outlines.
        dc.SelectBrush(kBrushHollow, 0, 0, 255);
        dc.SelectPen(kPenSolid, 4, dark ? kSofaDark : Rgb(200, 205, 220), 255);
        dc.RoundRect(50, d - k, 600, d, 25);
        dc.RoundRect(50, d - (3 * k) / 4, 130, d, 25);
        dc.RoundRect(520, d - (3 * k) / 4, 600, d, 25);
        dc.RoundRect(130, d - k / 2, 520, d, 20);
    }
}

void CHmLibraryForm::DrawLibHomeBackBtn()
{
    // With f = 1.25 the button measures 43 by 24 and g is 3: the added 0.5 rounds w and h, while g
    // is cut off.
    IHmLibraryPanelHost* host = HM_GetLibraryPanelHost();
    const double f = host->DpiScaleFactor();
    const int w = static_cast<int>(34 * f + 0.5);
    const int h = static_cast<int>(19 * f + 0.5);
    const qreal r = devicePixelRatioF();
    const int g = static_cast<int>(3 * f);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The image holds r pixels per unit, and its ratio lets the code below draw in units of w and
    // h. A new QImage has undefined pixels, which would show at the round corners without the
    // transparent fill.
    QImage image(static_cast<int>(w * r), static_cast<int>(h * r), QImage::Format_ARGB32);
    image.setDevicePixelRatio(r);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        dc.SelectPen(kPenSolid, 2, kBoxBlue, 255);
        dc.SelectBrush(kBrushSolid, Rgb(112, 141, 196), 0, 255);
        dc.RoundRect(0, 0, w, h, 4);
        dc.SelectPen(kPenNone, 1, 0, 255);
        dc.SelectBrush(kBrushSolid, Rgb(224, 232, 248), 0, 255);
        // The notch sits at the right edge and points inwards. For 43 by 24 its x values are 43,
        // 40, 32, 40, 43; right to left they are mirrored to 0, 3, 11, 3, 0.
        HmPOINT notch[5] = {{w, 0}, {w - g, 0}, {w - g - h / 3, h / 2}, {w - g, h - 1}, {w, h - 1}};
        if (rtl)
            for (HmPOINT& p : notch)
                p.x = w - p.x;
        dc.Polygon(notch, 5);
        const QPixmap home = host->ScaledPixmap(QStringLiteral(":/icons/svg/LibToolHomeNeg.svg"), 12, false, false);
        if (!home.isNull())
        {
            const qreal ratio = home.devicePixelRatio();
            // o is the space above the centred icon, and twice o is its side margin. At 34 by 19,
            // an icon 12 units square gives o = 3 and x = 6, or 34 - 6 - 12 = 16 in a
            // right-to-left layout.
            const int o = static_cast<int>((h - home.height() / ratio) * 0.5);
            const int x = rtl ? static_cast<int>(w - 2 * o - home.width() / ratio) : 2 * o;
            painter.drawPixmap(x, o + 1, home);
        }
    }
    ui->ImgLibObjBackBtn->setPixmap(QPixmap::fromImage(image));
    ui->ImgLibObjBackBtn->setText(QString());
    ui->ImgLibObjBackBtn->setFixedSize(w, h);
}
