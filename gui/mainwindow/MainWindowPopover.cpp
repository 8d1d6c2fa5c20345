// Dialogs shown as popovers: a borderless bubble with an arrow pointing at
// the widget that opened it, over a cover that closes it on any click beside.

#include "mainwindow/MainWindow.h"

#include <QDialog>
#include <QPolygon>
#include <QRegion>

#include "foundation/AppHelper.h"
#include "mainwindow/MainToolbar.h"
#include "widgets/CustomWidgets.h"

// Shapes a dialog into a speech bubble and runs it modally over the main window.
// ShowDialogAsPopover restyles and places the dialog, PopoverMaskFor turns the anchor's centre
// into dialog coordinates, and PopoverBubbleRegion builds the mask from them. The arrow lies
// inside the dialog's rectangle, so the body gives up a pixels on that side. An anchor centre
// within the rectangle gets no arrow.
QRegion CHmMainWindow::PopoverBubbleRegion(int w, int h, int dx, int dy, int a)
{
    int l = 0, t = 0, r = w, b = h;
    QPolygon arrow;
    // The first side that holds wins: above, left, below, right.
    if (dy < 0)
    {
        // With dx 50, dy -20 and a 10 the tip is (50, 0), the base runs from (40, 10) to (60, 10),
        // and the body starts at y 10.
        arrow << QPoint(dx - a, a) << QPoint(dx, 0) << QPoint(dx + a, a);
        t = a;
    }
    else if (dx < 0)
    {
        arrow << QPoint(a, dy - a) << QPoint(0, dy) << QPoint(a, dy + a);
        l = a;
    }
    else if (dy > h)
    {
        arrow << QPoint(dx - a, h - a) << QPoint(dx, h) << QPoint(dx + a, h - a);
        b = h - a;
    }
    else if (dx > w)
    {
        arrow << QPoint(w - a, dy - a) << QPoint(w, dy) << QPoint(w - a, dy + a);
        r = w - a;
    }
    QPolygon octagon;
    octagon << QPoint(l + a, t) << QPoint(r - a, t) << QPoint(r, t + a) << QPoint(r, b - a) << QPoint(r - a, b)
            << QPoint(l + a, b) << QPoint(l, b - a) << QPoint(l, t + a);
    QRegion region(octagon, Qt::OddEvenFill);
    // The octagon cuts the corners straight; four circles of this diameter round them. For a 10
    // that is 19 pixels.
    const int d = 2 * a - 1;
    for (const QPoint& corner : {QPoint(l, t), QPoint(r - d - 1, t), QPoint(r - d - 1, b - d - 1), QPoint(l, b - d - 1)})
        region = region.united(QRegion(corner.x(), corner.y(), d, d, QRegion::Ellipse));
    if (!arrow.isEmpty())
        region = region.united(QRegion(arrow, Qt::OddEvenFill));
    return region;
}

QRegion CHmMainWindow::PopoverMaskFor(QDialog* dialog, QWidget* anchor)
{
    const int a = static_cast<int>(10 * CHmMainToolbar::DpiScaleFactor());
    const QPoint centre((anchor->width() - 1) / 2, (anchor->height() - 1) / 2);
    const QPoint offset = anchor->mapToGlobal(centre) - dialog->pos();
    return PopoverBubbleRegion(dialog->width(), dialog->height(), offset.x(), offset.y(), a);
}

int CHmMainWindow::ShowDialogAsPopover(QDialog* dialog, QWidget* anchor)
{
    if (!dialog)
        return QDialog::Rejected;
    dialog->setStyleSheet(g_pAppHelper->IsGuiDarkMode() ? "QDialog { background: rgb(35,35,35); }"
                                                        : "QDialog { background: rgb(250,250,250); }");
    // Changing the window type re-creates the window; the caller's place stays.
    const QPoint placed = dialog->pos();
    dialog->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    dialog->move(placed);
    auto* cover = new CHmClickableLabel(this);
    cover->setGeometry(0, 0, width(), height());
    // The mask is computed once from the current size and position, so it must follow the move.
    // Without an anchor the dialog stays rectangular.
    if (anchor)
        dialog->setMask(PopoverMaskFor(dialog, anchor));
    cover->show();
    connect(cover, &CHmClickableLabel::clicked, dialog, &QDialog::reject);
    // Deferred deletion matters: a click on the cover ends the dialog from inside the cover's own
    // signal.
    connect(dialog, &QDialog::finished, cover, &QObject::deleteLater);
    return dialog->exec();
}
