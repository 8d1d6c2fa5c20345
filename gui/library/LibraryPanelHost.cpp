/*
 * Keeps one shared host pointer and supplies the base class answers used while no host is
 * installed. HM_GetLibraryPanelHost falls back to a static default object, so callers need no null
 * check. An installed host is not owned here and must be replaced or reset with null before it is
 * destroyed.
 */
#include "library/LibraryPanelHost.h"

#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <QTransform>

#include "foundation/AppHelper.h"

namespace
{
IHmLibraryPanelHost g_DefaultHost;
IHmLibraryPanelHost* g_pHost = nullptr;
} // namespace

void IHmLibraryPanelHost::DoCommand(int, int) {}

void IHmLibraryPanelHost::CheckCommandButton(int, bool) {}

int IHmLibraryPanelHost::ShowDialogAsPopover(QDialog* dialog, QWidget*)
{
    return dialog ? dialog->exec() : 0;
}

int IHmLibraryPanelHost::AddObjectFromLibraryWithIdx(int)
{
    return -1;
}

void IHmLibraryPanelHost::AddLeftDock(QDockWidget*) {}

QPixmap IHmLibraryPanelHost::ScaledPixmap(const QString& path, int size, bool, bool mirrorInRtl)
{
    const int side = size == 0 ? 25 : size;
    QPixmap picture = QIcon(path).pixmap(side, side);
    // Flips the finished picture left to right, for icons that show a direction.
    if (mirrorInRtl && QGuiApplication::layoutDirection() == Qt::RightToLeft)
        picture = picture.transformed(QTransform().scale(-1, 1));
    return picture;
}

void IHmLibraryPanelHost::AdaptToolbarForTouch(QToolBar* toolbar, int normalSize, int touchSize)
{
    if (!toolbar)
        return;
    const int chosen = g_pAppHelper->IsTouchOnlyDevice() ? touchSize : normalSize;
    // The fraction is cut off: a size of 25 at factor 1.25 gives 31. Separators have no
    // QToolButton and are passed over below.
    const int size = static_cast<int>(DpiScaleFactor() * chosen);
    for (QAction* action : toolbar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
            button->setFixedSize(size, size);
}

IHmLibraryPanelHost* HM_GetLibraryPanelHost()
{
    return g_pHost ? g_pHost : &g_DefaultHost;
}

void HM_SetLibraryPanelHost(IHmLibraryPanelHost* host)
{
    g_pHost = host;
}
