/*
 * Implements small custom widgets: a bar of joined exclusive buttons, a calculator key, clickable
 * labels, a border overlay and a list that can refuse drags, plus a translator for the application
 * menu. In the segmented bar, setSegmentCount creates the buttons and makes the bar their event
 * filter, segmentBtn finds them by their place in the layout, and the filter paints them so that
 * neighbours join. The home form labels build their style sheet and font from the theme and device
 * type. Those labels and the standard segments read g_pAppHelper without a check, so it must be
 * set before they are used.
 */
#include "widgets/CustomWidgets.h"

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "graphics/GdiMinusPickers.h"
#include "platform/DrawingQt.h"
#include "widgets/PlainText.h"

#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

// ---- Segmented control -----------------------------------------------------------

CHmSegmentedControl::CHmSegmentedControl(QWidget* parent) : QWidget(parent)
{
    // Keeps segment 0 leftmost even in a right-to-left interface; PaintSegment relies on this when
    // it widens the left or right side of a segment.
    setLayoutDirection(Qt::LeftToRight);
    QHBoxLayout* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
}

// Adds or removes buttons at the end only, so the remaining ones keep their index, text, icon and
// state. A negative count is treated as 0. m_nSegments must match the number of items in the
// layout, because segmentBtn uses it as the bound.
void CHmSegmentedControl::setSegmentCount(int n)
{
    n = std::max(0, n);
    QLayout* row = layout();
    while (m_nSegments < n)
    {
        QToolButton* button = new QToolButton(this);
        button->setCheckable(true);
        // The buttons share this widget as parent, so checking one unchecks the others without a
        // button group.
        button->setAutoExclusive(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFont(font());
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, &CHmSegmentedControl::buttonPressed);
        row->addWidget(button);
        ++m_nSegments;
    }
    while (m_nSegments > n)
    {
        --m_nSegments;
        QLayoutItem* item = row->takeAt(m_nSegments);
        if (item)
        {
            // takeAt hands over the layout item alone; the button it refers to has to be deleted
            // separately.
            delete item->widget();
            delete item;
        }
    }
}

// An index outside the bar gives null, also the -1 that selectedIndex returns for no selection,
// and the setters below then do nothing.
QAbstractButton* CHmSegmentedControl::segmentBtn(int i) const
{
    if (i < 0 || i >= m_nSegments)
        return nullptr;
    QLayoutItem* item = layout()->itemAt(i);
    return item ? qobject_cast<QToolButton*>(item->widget()) : nullptr;
}

int CHmSegmentedControl::selectedIndex() const
{
    for (int i = 0; i < m_nSegments; ++i)
        if (QAbstractButton* button = segmentBtn(i); button && button->isChecked())
            return i;
    return -1;
}

void CHmSegmentedControl::setSelecedSegment(int i)
{
    // Setting the checked state from code does not emit clicked, so selectedSegmentChanged reports
    // the user's clicks and not calls of this method.
    const int current = selectedIndex();
    if (i == current)
        return;
    if (QAbstractButton* button = segmentBtn(current))
        button->setChecked(false);
    if (QAbstractButton* button = segmentBtn(i))
        button->setChecked(true);
}

void CHmSegmentedControl::setSegmentText(int i, const QString& text)
{
    if (QAbstractButton* button = segmentBtn(i))
        button->setText(text);
}

void CHmSegmentedControl::setSegmentToolTip(int i, const QString& text)
{
    if (QAbstractButton* button = segmentBtn(i))
        button->setToolTip(text);
}

void CHmSegmentedControl::setSegmentIcon(int i, const QIcon& icon, int width, int height)
{
    QAbstractButton* button = segmentBtn(i);
    if (!button)
        return;
    // A width or height of 0 or less keeps the button's present icon size.
    if (width > 0 && height > 0)
        button->setIconSize(QSize(width, height));
    button->setIcon(icon);
}

// Sets up the bar for one of the predefined pickers: the number of segments and an icon drawn for
// each. Theme colour and pixel ratio are fixed in the pictures, so a change of either shows only
// after another call.
void CHmSegmentedControl::setStandardType(EStdType type, unsigned int)
{
    using Draw = void (*)(CHmDC&, const HmRECT&, int, unsigned);
    struct SKind { int segments; int width; int height; Draw draw; };
    // The type is the index into this table, so the rows must stay in the order of EStdType's
    // values.
    static const SKind kKinds[] = {
        {5, 24, 24, &GMDrawSegmentLineEnds},  {3, 24, 18, &GMDrawSegmentLineStyle},
        {4, 24, 18, &GMDrawSegmentLineThick}, {8, 18, 18, &GMDrawSegmentFillStyle},
        {4, 35, 19, &GMDrawSegmentWallAlign},
    };
    // A type outside the table gives a single segment without a drawing routine.
    const bool known = type >= 0 && type < (int)(sizeof kKinds / sizeof kKinds[0]);
    const SKind kind = known ? kKinds[type] : SKind{1, 0, 0, nullptr};
    // 0x00BBGGRR: a light grey on the dark interface, a dark grey otherwise.
    const unsigned colour = g_pAppHelper->IsGuiDarkMode() ? 0xF5F5F5u : 0x303030u;
    const double ratio = devicePixelRatioF();

    setSegmentCount(kind.segments);
    for (int i = 0; i < kind.segments; ++i)
    {
        if (!kind.draw)
        {
            // Clears an icon that an earlier type may have left on the button.
            setSegmentIcon(i, QIcon(), 0, 0);
            continue;
        }
        // The image has device pixels but is drawn in logical ones: at ratio 2 a 24 x 18 icon gets
        // 48 x 36 pixels, while the routine still sees 24 x 18.
        QImage picture(int(kind.width * ratio), int(kind.height * ratio), QImage::Format_ARGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            // The painter must be finished before the picture is converted, hence the inner block.
            QPainter painter(&picture);
            CHmQtDC dc(&painter, true, false);
            kind.draw(dc, HmRECT{0, 0, kind.width, kind.height}, i, colour);
        }
        setSegmentIcon(i, QIcon(QPixmap::fromImage(picture)), kind.width, kind.height);
    }
}

// Connected to clicked, so the signal also comes when the user clicks the segment that is already
// selected.
void CHmSegmentedControl::buttonPressed()
{
    Q_EMIT selectedSegmentChanged();
}

// Takes over the painting of the segment buttons. Returning true keeps the button's own paint
// event from running and drawing over the result. A single segment has no neighbour to join, so it
// keeps the style's normal look.
bool CHmSegmentedControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_nSegments >= 2)
        for (int i = 0; i < m_nSegments; ++i)
            if (segmentBtn(i) == watched)
            {
                PaintSegment(static_cast<QToolButton*>(watched), i);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

// The segments join into one bar: inner segments push the rounded ends of the
// style's bevel out of sight, and a thin separator stands between neighbours.
void CHmSegmentedControl::PaintSegment(QToolButton* button, int index)
{
    QPainter painter(button);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    option.initFrom(button);
    // The state is built anew: a segment looks sunken while pressed or checked, and its enabled
    // look follows the whole bar instead of the single button.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_Enabled);
    option.state |= (button->isDown() || button->isChecked()) ? QStyle::State_Sunken : QStyle::State_Raised;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The part beyond the button's edge is clipped. Of three segments the first is widened by 3
    // pixels to the right, the middle one on both sides and the last to the left, so only the
    // outer ends of the bar look rounded.
    if (index > 0)
        option.rect.setLeft(option.rect.left() - 3);
    if (index < m_nSegments - 1)
        option.rect.setRight(option.rect.right() + 3);
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    if (index > 0)
    {
        QStyleOptionFrame frame;
        frame.initFrom(button);
        frame.frameShape = QFrame::VLine;
        // The line stands at the left edge of every segment but the first, one pixel short of the
        // top and bottom.
        frame.rect = QRect(0, 1, 0, button->height() - 2);
        button->style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, button);
    }
}

// ---- Calculator key ----------------------------------------------------------------

CHmCalcToolButton::CHmCalcToolButton(QWidget* parent) : QToolButton(parent) {}

// A slot without arguments, so that the calculator's timer can release a key it has shown as
// pressed.
void CHmCalcToolButton::raiseButton()
{
    setDown(false);
}

// ---- Clickable labels -----------------------------------------------------------------

// They show library page names, numbers and commands: plain text always.
CHmClickableLabel::CHmClickableLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

CHmClickableLabel::CHmClickableLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    HM_SetPlainText(this, text);
    setCursor(Qt::PointingHandCursor);
}

void CHmClickableLabel::mouseReleaseEvent(QMouseEvent*)
{
    Q_EMIT clicked();
}

CHmHomeFormClickableLabel::CHmHomeFormClickableLabel(QWidget* parent, bool usedOnSystemBackground)
    : CHmClickableLabel(parent)
{
    Init(usedOnSystemBackground);
}

CHmHomeFormClickableLabel::CHmHomeFormClickableLabel(const QString& text, QWidget* parent,
                                                     bool usedOnSystemBackground)
    : CHmClickableLabel(text, parent)
{
    Init(usedOnSystemBackground);
}

// Meant to run once, from the constructor: defaultFont enlarges the font the widget has at the
// moment, so another call would enlarge it again.
void CHmHomeFormClickableLabel::Init(bool usedOnSystemBackground)
{
    m_bUsedOnSystemBackground = usedOnSystemBackground;
    setStyleSheet(defaultStyleSheet(false, usedOnSystemBackground));
    setFont(defaultFont(this));
}

// Builds the style sheet from four parts: text colour, background, hover rule and disabled colour.
// The values for the panels are chosen first; a label on the system background then replaces all
// but the highlight colour and gains a bottom border.
QString CHmHomeFormClickableLabel::defaultStyleSheet(bool highlighted, bool usedOnSystemBackground)
{
    const bool dark = g_pAppHelper->IsGuiDarkMode();
    // On the panels' own light blue, or on their dark grey in the dark theme.
    const QString highlight = dark ? QStringLiteral("rgb(60,93,140)") : QStringLiteral("rgb(180,207,240)");
    QString text = dark ? QStringLiteral("rgb(170,195,255)") : QStringLiteral("navy");
    QString hover = QStringLiteral("QWidget:hover { background-color: %1; }").arg(highlight);
    QString disabled = QStringLiteral("gray");
    QString border;
    if (usedOnSystemBackground)
    {
        text = dark ? QStringLiteral("rgb(150,150,255)") : QStringLiteral("rgb(60,65,200)");
        hover = QStringLiteral("QWidget:hover { background-color: rgba(0,0,0,8); }");
        disabled = dark ? QStringLiteral("rgb(130,130,130)") : QStringLiteral("gray");
        border = dark ? QStringLiteral("rgb(73,73,73)") : QStringLiteral("rgb(240,240,240)");
    }
    QString background = highlighted ? QStringLiteral("background-color: %1;").arg(highlight)
                                     : QStringLiteral("background-color: transparent;");
    if (usedOnSystemBackground)
        background += QStringLiteral(" padding-top: 0px; padding-bottom: 5px; border-bottom: 1px solid %1;")
                          .arg(border);
    // The four-argument form of arg fills the places in one pass, so inserted text is not searched
    // for further place markers.
    return QStringLiteral("QWidget { color: %1; %2 border-radius: 4px; padding-left: 2px; } %3 "
                          "QWidget:disabled { color: %4; }")
        .arg(text, background, hover, disabled);
}

QFont CHmHomeFormClickableLabel::defaultFont(QWidget* widget)
{
    QFont font = widget ? widget->font() : QFont();
    // A font sized in pixels reports a point size of -1; 9 points is then the base. From 10 points
    // the label gets 13 on a touch-only device and 12 elsewhere.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    if (g_pAppHelper->IsTouchOnlyDevice())
        font.setPointSizeF(size * 1.3);
    else
        font.setPointSizeF(size + 2);
    return font;
}

void CHmHomeFormClickableLabel::setHighlighted(bool highlighted)
{
    // Setting a style sheet makes Qt restyle the widget, so an unchanged state returns early.
    if (highlighted == m_bHighlighted)
        return;
    setStyleSheet(defaultStyleSheet(highlighted, m_bUsedOnSystemBackground));
    m_bHighlighted = highlighted;
}

// Without the arrow the label paints itself as usual. With it, text and arrow are both drawn here,
// and the arrow points to the end of the reading direction.
void CHmHomeFormClickableLabel::paintEvent(QPaintEvent* event)
{
    if (!m_bArrow)
    {
        CHmClickableLabel::paintEvent(event);
        return;
    }
    // A painter on a widget starts with the widget's text colour and font.
    QPainter painter(this);
    const int w = width() - 1, h = height() - 1, c = h / 2;
    const QPen previous = painter.pen();
    QPen pen = previous;
    pen.setWidthF(1.3);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QRect textBox;
    if (layoutDirection() == Qt::RightToLeft)
    {
        painter.drawLine(QPoint(7, c - 3), QPoint(3, c));
        painter.drawLine(QPoint(7, c + 3), QPoint(3, c));
        textBox = QRect(QPoint(9, 0), QPoint(w - 5, h));
    }
    else
    {
        // Two strokes meet in a tip at mid-height: in a label 100 wide and 21 high they run from
        // (92, 7) and (92, 13) to (96, 10). The text box stops 9 pixels before w to leave room for
        // them.
        painter.drawLine(QPoint(w - 7, c - 3), QPoint(w - 3, c));
        painter.drawLine(QPoint(w - 7, c + 3), QPoint(w - 3, c));
        textBox = QRect(QPoint(5, 0), QPoint(w - 9, h));
    }
    painter.setPen(previous);
    // Qt::AlignLeft follows the layout direction: it is the right edge in a
    // right-to-left layout.
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- Thumbnail overlay ---------------------------------------------------------------

CHmThumbBorderWidget::CHmThumbBorderWidget(QWidget* parent) : QWidget(parent)
{
    // Without a system background the picture below stays visible, and mouse events pass through
    // to the widgets underneath.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// x and y count from the image's top left corner. pos() is relative to the image's parent, so the
// overlay must have the same parent to land on it. Without an image they are plain positions in
// the overlay's parent.
void CHmThumbBorderWidget::setGeometryOverImage(QWidget* image, int x, int y, int w, int h)
{
    const QPoint at = image ? image->pos() : QPoint();
    setGeometry(at.x() + x, at.y() + y, w, h);
}

void CHmThumbBorderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width() - 1, h = height() - 1;
    // No flags means a thin frame all round; otherwise each set bit draws its own edge with a pen
    // 2 pixels wide, so eLeft and eTop together draw two edges.
    if (m_nDrawnLines == 0)
    {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, w - 2, h - 2);
        return;
    }
    painter.setPen(QPen(Qt::black, 2));
    if (m_nDrawnLines & eLeft)
        painter.drawLine(0, 0, 0, h - 1);
    if (m_nDrawnLines & eRight)
        painter.drawLine(w - 1, 0, w - 1, h - 1);
    if (m_nDrawnLines & eTop)
        painter.drawLine(0, 0, w - 1, 0);
    if (m_nDrawnLines & eBottom)
        painter.drawLine(0, h - 1, w - 1, h - 1);
}

// ---- Drag-source list -------------------------------------------------------------------

CHmDraggableListWidget::CHmDraggableListWidget(QWidget* parent) : QListWidget(parent) {}

void CHmDraggableListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // Ignoring the move tells Qt that nothing can be dropped at this position; the base class is
    // skipped because it might accept the event.
    if (m_bRefuseDrags)
    {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
}

// ---- Application-menu texts -----------------------------------------------------------------

CHmMacMenuTranslator::CHmMacMenuTranslator(QObject* parent) : QTranslator(parent) {}

QString CHmMacMenuTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                        int n) const
{
    // Only the three known texts of the application menu are answered here; other texts and
    // contexts go to the base class.
    if (context && sourceText && qstrcmp(context, "MAC_APPLICATION_MENU") == 0)
    {
        const CHmLocalize* loc = HM_GetLoc();
        const int menu = loc->GetDlgIndex(CHmString("MainMenu"));
        if (qstrcmp(sourceText, "Preferences...") == 0)
            return loc->LocalizeDlgString(menu, 35, CHmString("Options..."));
        if (qstrcmp(sourceText, "About %1") == 0)
        {
            QString about = loc->LocalizeDlgString(menu, 18, CHmString("About..."));
            // The localized entry loses its dots and the program's name, and the %1 is put back
            // for the name to be filled in later: the default "About..." becomes "About %1".
            about.remove(QLatin1String("...")).remove(QLatin1String("Vellomar"));
            return about + QLatin1String(" %1");
        }
        if (qstrcmp(sourceText, "Quit %1") == 0)
            return QString(loc->LocalizeDlgString(menu, 8, CHmString("Exit"))) + QLatin1String(" %1");
    }
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

// No translation file is loaded, so the base class would report this translator as empty, and Qt's
// installTranslator reports failure for an empty one.
bool CHmMacMenuTranslator::isEmpty() const
{
    return false;
}
