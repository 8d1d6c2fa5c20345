// The button hints view behind Help: a pale veil over the whole window that
// names every visible toolbar button. On touch-only devices it also carries
// the precision hint, the help links and the about text. The picture is a
// snapshot of the bars as they are when Help is chosen; one click or tap
// anywhere on it takes it away.

#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainToolbar.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Paints the hints once into an image of the window's size and lays it over the window in a
// clickable label, which is the parent of everything else shown. The optional bars contribute only
// if they exist and are visible at that moment. On touch-only devices a grid on the same label
// holds two framed panels, one whose links trigger the toolbar's own actions and one with the
// about text and external links. Later changes to the bars do not reach the image, so a fresh view
// has to be made to show them.
constexpr const char* kWebSite = "https://www.vellomar.app";
constexpr const char* kSupportMail = "support@vellomar.app";
constexpr const char* kMailSubject = "Vellomar";

// The name serves both as object name and as the # selector of the style sheet. That keeps the
// fill and border on the frame itself; a plain QFrame selector would also match the labels inside,
// since QLabel derives from QFrame. The layout installs itself on the panel, and callers add their
// widgets through layout().
QFrame* MakeHintPanel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setStyleSheet(QString("#%1 { background-color: rgba(255,255,255, 180); border: 1px solid rgb(180, 180, 180); }")
                             .arg(name));
    new QVBoxLayout(panel);
    return panel;
}

// All three pieces are escaped because the label renders rich text: an ampersand in the text
// becomes &amp; and shows as typed. With external links enabled, Qt hands the address to the
// desktop instead of emitting linkActivated.
QLabel* MakeLinkLine(const QString& prefix, const QString& href, const QString& shown, const QFont& font,
                     QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(QString("%1 <a href=\"%2\">%3</a>").arg(prefix.toHtmlEscaped(), href.toHtmlEscaped(), shown.toHtmlEscaped()));
    label->setOpenExternalLinks(true);
    label->setFont(font);
    return label;
}
} // namespace

QWidget* CHmMainWindow::ShowButtonHintsView()
{
    const qreal ratio = qApp->devicePixelRatio();
    // The image is sized in device pixels, while painting uses logical ones once the ratio is set.
    // A window of 1000 by 600 at ratio 1.5 gets 1500 by 900 pixels, and the hints can still be
    // placed in window coordinates.
    QImage picture(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(255, 255, 255, 80));
    {
        // The enclosing block ends the painter before the image is turned into a pixmap; an image
        // should not be read while a painter is still active on it.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        QFont font;
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        DrawToolbarButtonHints(&painter, m_pMainToolbar);
        if (m_pContextToolbar && m_pContextToolbar->isVisible())
            DrawToolbarButtonHints(&painter, m_pContextToolbar);
        if (m_pAlignToolbar && m_pAlignToolbar->isVisible())
            DrawToolbarButtonHints(&painter, m_pAlignToolbar);
        if (m_pLayersForm && m_pLayersForm->IsVisible())
            DrawToolbarButtonHints(&painter, m_pLayersForm->GetToolbar());
    }

    auto* overlay = new CHmClickableLabel(this);
    overlay->setObjectName("ButtonHintsView");
    overlay->setPixmap(QPixmap::fromImage(picture));
    overlay->setGeometry(0, 0, width(), height());

    if (g_pAppHelper->IsTouchOnlyDevice())
    {
        auto* grid = new QGridLayout(overlay);
        grid->setSpacing(0);
        auto spacer = [] { return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding); };
        CHmLocalize* loc = HM_GetLoc();

        QFrame* links = MakeHintPanel("pLinkParent", overlay);
        auto* precision =
            new QLabel(loc->LocalizeMessage(185, "Use more fingers to move objects with higher precision"), links);
        precision->setWordWrap(true);
        precision->setMaximumWidth(300);
        links->layout()->addWidget(precision);
        for (int code : {116, 120, 117})
        {
            // A link is made only for a command whose toolbar action exists and is visible, so the
            // panel follows the toolbar. Clicking triggers that same action, and no second handler
            // has to be kept in step.
            CHmAction* action = m_pMainToolbar ? m_pMainToolbar->FindAction(code, -1) : nullptr;
            if (!action || !action->isVisible())
                continue;
            auto* link = new CHmHomeFormClickableLabel(action->text(), links, false);
            link->setStyleSheet("QLabel { color: blue; text-decoration: underline; padding: 4px; }");
            static_cast<QVBoxLayout*>(links->layout())->addWidget(link, 0, Qt::AlignHCenter);
            connect(link, &CHmClickableLabel::clicked, action, &QAction::trigger);
        }

        QFrame* about = MakeHintPanel("pAboutParent", overlay);
        QFont large = about->font();
        large.setPointSizeF(large.pointSizeF() * 1.2);
        // Plain text keeps any markup characters in the about text literal. The added line break
        // leaves a gap before the links.
        auto* text = new QLabel(QString(HM_GetCore()->GetHelpAboutText()) + "\n", about);
        text->setTextFormat(Qt::PlainText);
        text->setFont(large);
        about->layout()->addWidget(text);
        about->layout()->addWidget(MakeLinkLine("web:", kWebSite, kWebSite, large, about));
        about->layout()->addWidget(MakeLinkLine(
            "email:", QString("mailto:%1?subject=%2").arg(kSupportMail, kMailSubject), kSupportMail, large, about));

        // The panels stand in row 1, columns 1 and 3. The expanding spacers stretch rows 0 and 2
        // and columns 0, 2 and 4, which centres the panels vertically and spreads the free width
        // around and between them.
        grid->addItem(spacer(), 0, 0);
        grid->addWidget(links, 1, 1);
        grid->addItem(spacer(), 0, 2);
        grid->addWidget(about, 1, 3);
        grid->addItem(spacer(), 2, 4);
    }

    // A child added to a window already on screen stays hidden until shown, and raising it puts it
    // above the toolbars.
    overlay->show();
    overlay->raise();
    // The signal comes from the overlay itself, so deletion waits for the event loop instead of
    // destroying the sender during its own event. The child panels go with it, and the returned
    // pointer must not be used after the click.
    connect(overlay, &CHmClickableLabel::clicked, overlay, &QObject::deleteLater);
    return overlay;
}
