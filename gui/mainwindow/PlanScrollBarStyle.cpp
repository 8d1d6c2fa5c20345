#include "mainwindow/PlanScrollBarStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include <algorithm>
#include <cmath>

namespace
{
// A new instance of the style the application draws with; null where it
// cannot be made by name (then the proxy takes the desktop's default).
QStyle* LikeTheApplications()
{
    const QStyle* app = QApplication::style();
    // An application style sheet (the dark theme's) wraps the style, which
    // it keeps as its child.
    if (app && app->inherits("QStyleSheetStyle"))
        if (const QStyle* inner = app->findChild<QStyle*>(QString(), Qt::FindDirectChildrenOnly))
            app = inner;
    // The dark theme wraps the toolkit's style only for its icons.
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(app))
        app = proxy->baseStyle();
    const QString name = app ? app->name() : QString();
    return name.isEmpty() ? nullptr : QStyleFactory::create(name);
}
} // namespace

CHmPlanScrollBarStyle::CHmPlanScrollBarStyle() : QProxyStyle(LikeTheApplications())
{
}

void CHmPlanScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                               QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ScrollBar || !option || !painter || !painter->device() ||
        painter->transform().type() > QTransform::TxTranslate || option->rect.isEmpty())
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Each strip is drawn into a picture of its own: the style sets clips of
    // its own while it draws, and only the picture's edge keeps what it
    // draws within the strip. The picture starts as the window's colour, so
    // the bar covers all of itself.
    const QRect whole = option->rect;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::ceil(whole.width() * ratio)),
                       static_cast<int>(std::ceil(std::min(kStripRows, whole.height()) * ratio)));
    QImage strip(pixels, QImage::Format_RGB32);
    if (strip.isNull())
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    strip.setDevicePixelRatio(ratio);
    for (int top = whole.top(); top <= whole.bottom(); top += kStripRows)
    {
        const QRect part(whole.left(), top, whole.width(), std::min(kStripRows, whole.bottom() + 1 - top));
        strip.fill(option->palette.window().color());
        {
            QPainter into(&strip);
            into.setRenderHints(painter->renderHints());
            into.setPen(painter->pen());
            into.setBrush(painter->brush());
            into.setFont(painter->font());
            into.setBackground(painter->background());
            into.setBackgroundMode(painter->backgroundMode());
            into.setLayoutDirection(painter->layoutDirection());
            into.translate(-part.left(), -part.top());
            // With a clip of its own the painter draws the bar's edges on
            // this thread too.
            into.setClipRect(part);
            QProxyStyle::drawComplexControl(control, option, &into, widget);
        }
        const QSizeF shown = QSizeF(part.size()) * ratio;
        painter->drawImage(QRectF(part), strip, QRectF(QPointF(0, 0), shown));
    }
}
