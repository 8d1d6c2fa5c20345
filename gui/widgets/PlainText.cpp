#include "widgets/PlainText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>

void HM_SetPlainText(QLabel* label, const QString& text)
{
    if (!label)
        return;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

namespace
{
class CHmPlainLabels : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A tooltip is a window of its own, shown from texts made plain by
        // HM_PlainToolTip: left as it is.
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched);
                label && !label->isWindow() && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};
} // namespace

void HM_InstallPlainLabels()
{
    static QPointer<CHmPlainLabels> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new CHmPlainLabels(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

QString HM_PlainToolTip(const QString& text)
{
    // The toolkit shows a tooltip as markup when it guesses so from the text.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}
