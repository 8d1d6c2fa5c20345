#pragma once

// The dark appearance's widget style: the toolkit's Fusion style with light
// title-bar, dock and toolbar icons, and disabled icons greyed into faint
// light grey instead of the toolkit's dark etching.

#include <QProxyStyle>

class CxHmDarkProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes ownership of the base style.
    explicit CxHmDarkProxyStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode iconMode, const QPixmap& pixmap, const QStyleOption* option) const override;

    // A disabled icon's pixel: grey by the eye's weights, a third as opaque.
    static QRgb DisabledPixel(QRgb pixel);
};
