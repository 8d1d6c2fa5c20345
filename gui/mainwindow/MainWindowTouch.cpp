// The touch layout of the window: tool buttons sized for a finger on
// touch-only devices and for the pointer elsewhere, the panels a touch-only
// device keeps out of the way, the bar that ends a multi-step interaction,
// and the hint labels painted beside the toolbar buttons.

#include "mainwindow/MainWindow.h"
#include "library/LibraryForm.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "graphics/SelSymbol.h"
#include "mainwindow/AlignPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainStatusBar.h"

// Switches the window between pointer and finger use and paints hint labels for toolbar buttons.
// AdaptForTouch picks the toolbar variant, sizes its buttons and hides or restores the panels,
// with the options holding panel visibility between the two states. ShowInteractionView puts up a
// small bar whose button ends the running interaction through the core. DrawToolbarButtonHints
// expects a painter that works in this window's coordinates.
void CHmMainWindow::AdaptToolbarForTouch(QToolBar* toolbar, int normalSize, int touchSize)
{
    if (!toolbar)
        return;
    const int chosen = g_pAppHelper->IsTouchOnlyDevice() ? touchSize : normalSize;
    // The fraction is cut off: 34 at a scale of 1.25 gives 42, and 40 gives 50.
    const int size = static_cast<int>(CHmMainToolbar::DpiScaleFactor() * chosen);
    for (QAction* action : toolbar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
            button->setFixedSize(size, size);
}

void CHmMainWindow::AdaptForTouch()
{
    CHmHitDist::Init();
    const bool touchOnly = g_pAppHelper->IsTouchOnlyDevice();
    if (m_pMainToolbar)
    {
        // Without touch support the variant stays NoTouch. Otherwise a switched-on touch interface
        // wins over a touch-only device, and TouchAvailable is left for devices that also have a
        // pointer.
        EHmInterface variant = HmInterface_NoTouch;
        if (CHmMainToolbar::IsTouchInterfaceAvailable())
            variant = g_pAppHelper->IsTouchInterface() ? HmInterface_Touch
                      : touchOnly                     ? HmInterface_TouchOnlyDevice
                                                      : HmInterface_TouchAvailable;
        m_pMainToolbar->CreateMainToolbarForInterface(variant);
        UpdateMainToolbarButtonsVisibility();
        EnableFloorButtons();
        // Sizing comes after the toolbar is created for its variant, since it reaches just the
        // actions the bar holds at that moment.
        AdaptToolbarForTouch(m_pMainToolbar, 34, 40);
    }
    if (m_pStatusBar)
        m_pStatusBar->setVisible(!touchOnly);

    // The library and object listing panels join with their own windows;
    // their settings stay as they are until then.
    CHmOptions* options = HM_GetOptions();
    if (touchOnly)
    {
        if (m_pAlignToolForm)
        {
            // Visibility is read before the panel is hidden; the other order would store false and
            // the panel would not come back in the branch below.
            options->bShowAlignPalette = m_pAlignToolForm->IsVisible();
            m_pAlignToolForm->ShowDocker(false);
        }
        if (m_pCommentsForm)
        {
            options->bCommentsFormVisible = m_pCommentsForm->IsVisible();
            m_pCommentsForm->ShowDocker(false);
        }
        // No option keeps this panel's state; the branch below decides from the layer count
        // instead.
        if (m_pLayersForm)
            m_pLayersForm->ShowDocker(false);
        if (m_pLibraryForm)
        {
            options->bShowLibTab = m_pLibraryForm->IsVisible();
            m_pLibraryForm->ShowDocker(false);
        }
    }
    else
    {
        if (m_pLibraryForm)
            m_pLibraryForm->ShowDocker(options->bShowLibTab);
        if (m_pAlignToolForm)
            m_pAlignToolForm->ShowDocker(options->bShowAlignPalette);
        if (m_pCommentsForm)
            m_pCommentsForm->ShowDocker(options->bCommentsFormVisible);
        CHmProject* project = HM_GetCore()->m_pProject;
        // A project with two layers opens a hidden panel. With one layer, or no project, the panel
        // is left as it is.
        if (m_pLayersForm && project && project->GetFloor()->m_Layers.GetLayerCount() > 1 &&
            !m_pLayersForm->IsVisible())
            m_pLayersForm->ShowDocker(true);
    }
    if (m_pLayersForm)
        m_pLayersForm->AdaptForTouch();
    if (m_pAlignToolForm)
        m_pAlignToolForm->AdaptForTouch();
    if (m_pLibraryForm)
        m_pLibraryForm->AdaptForTouch();
}

// Creates the bar on first use and reuses it while m_pInteractionView points to a dialog. It is
// shown without blocking, so the caller continues at once.
void CHmMainWindow::ShowInteractionView(const CHmString& text)
{
    auto* bar = qobject_cast<QDialog*>(m_pInteractionView);
    if (!bar)
    {
        const CHmLocalize* loc = HM_GetLoc();
        bar = new QDialog(this);
        bar->setWindowTitle(
            QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eToolbar], 37, CHmString("Touch Mode"))));
        Qt::WindowFlags flags = bar->windowFlags();
        flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
        flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
        bar->setWindowFlags(flags);
        auto* layout = new QHBoxLayout(bar);
        layout->setContentsMargins(18, 18, 18, 18);
        layout->setSpacing(18);
        layout->addWidget(new QLabel(QString(text), bar));
        auto* finish = new QPushButton(QString(loc->LocalizeMessage(89, CHmString("Finish"))), bar);
        layout->addWidget(finish);
        connect(finish, &QPushButton::clicked, this, &CHmMainWindow::OnInteractionViewFinishPressed);
        // Dismissing the bar with Escape or its close button ends the interaction just as the
        // Finish button does.
        connect(bar, &QDialog::rejected, this, &CHmMainWindow::OnInteractionViewFinishPressed);
        bar->adjustSize();
        bar->setFixedSize(bar->size());
        m_pInteractionView = bar;
    }
    // Centred on the window and 20 pixels below its top: a window at x 100, 1200 wide, puts a 300
    // wide bar at x 550.
    bar->move(x() + (width() - bar->width()) / 2, y() + 20);
    bar->show();
    if (m_pMainToolbar)
        m_pMainToolbar->setEnabled(false);
}

void CHmMainWindow::OnInteractionViewFinishPressed()
{
    HM_GetCore()->MainViewFinishInterAction(false);
}

void CHmMainWindow::DrawToolbarButtonHints(QPainter* painter, QToolBar* toolbar)
{
    if (!painter || !toolbar)
        return;
    const bool rtl = toolbar->layoutDirection() == Qt::RightToLeft;
    const bool horizontal = toolbar->orientation() == Qt::Horizontal;
    const QBrush fill(QColor(255, 255, 220));
    // Labels of a horizontal bar slant downwards, away from the reading start; those of a vertical
    // bar stay level.
    const double baseAngle = horizontal ? (rtl ? -45.0 : 45.0) : 0.0;
    const QPoint offset = toolbar->mapTo(this, QPoint(0, 0));
    bool afterSpacer = false;
    for (QAction* action : toolbar->actions())
    {
        QWidget* widget = toolbar->widgetForAction(action);
        if (widget && widget->objectName() == "Spacer")
        {
            // Buttons behind the spacer sit at the far end of the bar, so their labels lean the
            // opposite way, back towards the middle.
            afterSpacer = true;
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(widget);
        if (!button || !button->isVisible())
            continue;
        QString text;
        // The core's hint comes first, the tool tip is the fallback, and a button with neither
        // gets no label.
        if (auto* command = dynamic_cast<CHmAction*>(action))
            text = QString(HM_GetCore()->GetMainToolbarButtonHint(
                static_cast<EHmMainToolbarButtonCode>(command->GetCode()), false));
        if (text.isEmpty())
            text = action->toolTip();
        if (text.isEmpty())
            continue;

        const double ax = button->x() + offset.x() + button->width() / 2.0;
        const double ay = button->y() + offset.y() + button->height() / 2.0 + 8;
        // This rectangle is relative to the text's baseline start, so moving it by ay later puts
        // the baseline at ay. The padding is 6 pixels at the sides and 2 above and below.
        QRectF box = painter->fontMetrics().boundingRect(text);
        box.adjust(-6, -2, 6, 2);
        const double angle = afterSpacer && horizontal ? (rtl ? 45.0 : -45.0) : baseAngle;
        const bool rotated = angle != 0.0;
        if (rotated)
        {
            painter->save();
            // Moving to the anchor and back makes the rotation turn about the button's anchor
            // point instead of the window's corner.
            painter->translate(ax, ay);
            painter->rotate(angle);
            painter->translate(-ax, -ay);
        }
        const bool leftOfAnchor = angle < 0 || (!rotated && !rtl);
        // With ax 300 and a box 80 wide, dx is 211 on the left or 320 on the right. The box itself
        // begins about 6 pixels before dx because of its padding.
        const double dx = leftOfAnchor ? std::trunc(ax - (box.width() + 9)) : std::trunc(ax + 20);
        box.translate(dx, ay);
        painter->setBrush(fill);
        painter->drawRects(&box, 1);
        if (!rotated || rtl)
        {
            const QPen framePen = painter->pen();
            painter->setPen(Qt::black);
            painter->drawText(box, Qt::AlignCenter, text);
            // The caller's pen draws the box frames, so it is put back before the next label.
            painter->setPen(framePen);
        }
        else
        {
            QPainterPath path;
            // A path needs the baseline start, not a rectangle, so the side padding and roughly
            // the descent are taken off the box again.
            path.addText(box.left() + 6, box.bottom() - 3, painter->font(), text);
            painter->fillPath(path, Qt::black);
        }
        if (rotated)
            painter->restore();
    }
}
