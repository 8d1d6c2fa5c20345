#include "widgets/PlainText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QWhatsThis>
#include <QWidget>

void HM_SetPlainText(QLabel* label, const QString& text)
{
    if (!label)
        return;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

namespace
{
class CHmPlainTexts : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::Polish:
            // Every label that would guess markup from its text takes it as
            // plain. A tool tip is such a label, a window of its own that the
            // toolkit polishes as it makes it, before its first text: every
            // tip, of a widget, an action, a menu or a list's item, shows as
            // written.
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
            break;
        case QEvent::WhatsThis:
            // The toolkit shows a widget's What's This as markup when it
            // guesses so; it gets the text escaped instead.
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && !widget->whatsThis().isEmpty() && Qt::mightBeRichText(widget->whatsThis()))
            {
                QWhatsThis::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                     Qt::convertFromPlainText(widget->whatsThis(), Qt::WhiteSpacePre), widget);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

// Every application that shows widgets gets the filter as it starts, so a
// dialog made before the main window, or by itself, is covered too.
void InstallAtStart()
{
    HM_InstallPlainLabels();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAtStart)

void HM_InstallPlainLabels()
{
    static QPointer<CHmPlainTexts> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new CHmPlainTexts(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}
