// The light and the dark appearance of the program, and following the
// desktop's scheme. Light is the platform's own style and palette; dark is
// the Fusion style under a proxy, a dark palette and the dark style sheet.

#include "mainwindow/DarkProxyStyle.h"
#include "mainwindow/MainWindow.h"

#include <QToolBar>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <QTextStream>

#include "library/LibraryForm.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "print/PartListForm.h"
#include "viewer3d/ActiveX3dWnd.h"
#include "viewer3d/Viewer3d.h"

// ---- CxHmDarkProxyStyle --------------------------------------------------------

QIcon CxHmDarkProxyStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                       const QWidget* widget) const
{
    switch (standardIcon)
    {
    case SP_TitleBarMinButton:
        return QIcon(":/icons/svg/dark-dock-minimize.svg");
    case SP_TitleBarMaxButton:
        return QIcon(":/icons/svg/dark-dock-maximize.svg");
    case SP_TitleBarCloseButton:
    case SP_DockWidgetCloseButton:
    case SP_DialogCloseButton:
        return QIcon(":/icons/svg/dark-dock-close.svg");
    case SP_TitleBarNormalButton:
        return QIcon(":/icons/svg/dark-dock-float.svg");
    case SP_ToolBarHorizontalExtensionButton:
        return QIcon(":/icons/svg/dark-tb-overflow.svg");
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

QRgb CxHmDarkProxyStyle::DisabledPixel(QRgb pixel)
{
    const int grey = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) >> 5;
    return qRgba(grey, grey, grey, qAlpha(pixel) / 3);
}

QPixmap CxHmDarkProxyStyle::generatedIconPixmap(QIcon::Mode iconMode, const QPixmap& pixmap,
                                                const QStyleOption* option) const
{
    if (iconMode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(iconMode, pixmap, option);
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = DisabledPixel(line[x]);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

// ---- The main window's theme -----------------------------------------------------

namespace
{
QPalette DarkPalette()
{
    struct SHmRole
    {
        bool disabledOnly;
        QPalette::ColorRole role;
        QColor colour;
    };
    const SHmRole roles[] = {
        {false, QPalette::Window, QColor(50, 50, 50)},
        {false, QPalette::WindowText, QColor(250, 250, 250)},
        {false, QPalette::Base, QColor(35, 35, 35)},
        {false, QPalette::AlternateBase, QColor(35, 35, 35)},
        {false, QPalette::Text, Qt::white},
        {false, QPalette::Button, QColor(80, 80, 80)},
        {false, QPalette::ButtonText, QColor(230, 230, 230)},
        {false, QPalette::BrightText, Qt::red},
        {false, QPalette::Link, QColor(150, 150, 255)},
        {false, QPalette::PlaceholderText, QColor(150, 150, 150)},
        {false, QPalette::Highlight, QColor(60, 93, 140)},
        {false, QPalette::HighlightedText, Qt::white},
        {false, QPalette::Light, QColor(60, 60, 60)},
        {true, QPalette::Text, QColor(130, 130, 130)},
        {true, QPalette::ButtonText, QColor(130, 130, 130)},
        {true, QPalette::WindowText, QColor(130, 130, 130)},
        {true, QPalette::PlaceholderText, QColor(110, 110, 110)},
        {true, QPalette::Button, QColor(70, 70, 70)},
        {true, QPalette::Window, QColor(80, 80, 80)},
        {true, QPalette::Base, QColor(80, 80, 80)},
    };
    // Roles left out here (Mid, Dark, Shadow, the tool tips) stay the
    // desktop's; IsDesktopDark reads one of them.
    QPalette palette;
    for (const SHmRole& r : roles)
        palette.setBrush(r.disabledOnly ? QPalette::Disabled : QPalette::All, r.role,
                         QBrush(r.colour, Qt::SolidPattern));
    return palette;
}
} // namespace

void CHmMainWindow::InitDarkTheme(bool dark)
{
    // The palette and the style sheet send change events while they are
    // installed; a switch started from one of them would replace the style
    // under the toolkit's feet.
    const bool wasUpdating = m_bThemeUpdateGuard;
    m_bThemeUpdateGuard = true;
    if (dark)
    {
        if (QStyle* current = QApplication::style(); current && m_sLightStyleName.isEmpty())
            m_sLightStyleName = current->name();
        QApplication::setStyle(new CxHmDarkProxyStyle(QStyleFactory::create("Fusion")));
        QApplication::setPalette(DarkPalette());
        QFile sheet(":/icons/darkstyle.css");
        if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
            qApp->setStyleSheet(QTextStream(&sheet).readAll());
    }
    else
    {
        if (!m_sLightStyleName.isEmpty())
            if (QStyle* style = QStyleFactory::create(m_sLightStyleName))
            {
                QApplication::setStyle(style);
                style->polish(qApp);
                QPalette palette;
                style->polish(palette);
                QApplication::setPalette(palette);
            }
        qApp->setStyleSheet(QString());
    }
    m_bGuiDarkMode = dark;
    m_bThemeUpdateGuard = wasUpdating;
}

void CHmMainWindow::SetupToolbarStyle()
{
    // These bars carry style sheets of their own, which the application's
    // sheet does not reach: they are set again for the new theme.
    for (QToolBar* bar : {m_pFloorToolbar, m_pContextToolbar, m_pAlignToolbar})
        if (bar)
            CHmMainToolbar::SetupDefaultTouchUIToolbarStyle(bar);
}

void CHmMainWindow::UpdateAfterColorThemeChanged()
{
    const bool wasUpdating = m_bThemeUpdateGuard;
    m_bThemeUpdateGuard = true;
    InitDarkTheme(m_bGuiDarkMode);
    SetupToolbarStyle();
    if (m_pMainToolbar)
        m_pMainToolbar->UpdateButtonsWithAutoDarkIcons();
    // The plan's surround and the library panel paint colours of their own.
    if (auto* plan = dynamic_cast<CHmMainScrollArea*>(centralWidget()))
        plan->ApplyColorTheme();
    if (m_pLibraryForm)
        m_pLibraryForm->ApplyColorTheme();
    if (m_pLayersForm)
        m_pLayersForm->UpdateButtonsWithAutoDarkIcons();
    if (m_pPartListForm)
        m_pPartListForm->UpdateButtonsWithAutoDarkIcons();
    if (m_p3dViewer)
        m_p3dViewer->UpdateButtonsWithAutoDarkIcons();
    if (m_p3dActiveXWnd)
        m_p3dActiveXWnd->UpdateButtonsWithAutoDarkIcons();
    m_bThemeUpdateGuard = wasUpdating;
}

bool CHmMainWindow::IsDesktopDark() const
{
    // This toolkit version names no desktop scheme; the desktop's palette
    // tells it. While the dark palette is installed its own roles hide the
    // desktop's window colour, so a role it leaves to the desktop is read.
    const QPalette palette = QGuiApplication::palette();
    const QColor probe = m_bGuiDarkMode ? palette.color(QPalette::Mid) : palette.color(QPalette::Window);
    return probe.lightness() < 128;
}

void CHmMainWindow::OnDesktopSchemeChanged(bool desktopDark)
{
    if (desktopDark == m_bGuiDarkMode || m_bThemeUpdateGuard)
        return;
    m_bGuiDarkMode = desktopDark;
    UpdateAfterColorThemeChanged();
}

void CHmMainWindow::changeEvent(QEvent* event)
{
    // Installing a palette or a style sheet sends further change events; the
    // updating flag keeps them from starting a second change. The scheme is
    // read once the event is through: a palette change can arrive while the
    // style polishes a widget, and replacing the style there would free it
    // under its own feet.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) && !m_bThemeUpdateGuard &&
        !m_bSchemeCheckQueued)
    {
        m_bSchemeCheckQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this]()
            {
                m_bSchemeCheckQueued = false;
                OnDesktopSchemeChanged(m_fnDesktopDark ? m_fnDesktopDark() : IsDesktopDark());
            },
            Qt::QueuedConnection);
    }
    QMainWindow::changeEvent(event);
}
