// The 3D viewer window: construction, the settings menu, the option texts,
// scene loading, the engine host and the waiting picture, window events.

#include "viewer3d/Viewer3d.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QFile>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/VideoExport.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3dForm.h"
#include "viewer3d/Viewer3dLog.h"
#include "viewer3d/Viewer3dOptions.h"

#include <xcb/xcb.h>

namespace
{
// Shared by all viewer windows and null until SetHost() is called, so the methods here that use it
// test it first. It is a plain pointer that nothing here deletes: the host has to outlive the
// viewers, or be taken back with SetHost(nullptr).
IHm3dViewerHost* g_pViewerHost = nullptr;

// Any X client may destroy our windows (xdotool windowclose, a session
// tool), not only the window manager asking us to close; the toolkit does
// not notice, and would go on drawing into the vanished window.
class CHmWindowLossWatch : public QAbstractNativeEventFilter
{
public:
    explicit CHmWindowLossWatch(CHm3dViewer* viewer) : m_pViewer(viewer) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // Other platforms hand over other structures under other type names; the cast below holds
        // only for this one.
        if (!message || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event sent by another client instead of the
        // server. Masking it off lets both kinds match: 0x91 & 0x7f gives 0x11, which is 17, the
        // destroy notice.
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY && m_pViewer)
            m_pViewer->OnNativeWindowDestroyed(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
        // False passes the event on, so the toolkit still handles everything this watch has looked
        // at.
        return false;
    }

private:
    // Turns null by itself when the viewer is deleted, so a notice that arrives during or after
    // the teardown finds no viewer to call.
    QPointer<CHm3dViewer> m_pViewer;
};

// Serves twice: alone as the waiting picture, and drawn over the middle of the last view by
// CaptureWaiterImage().
const char* const kWaiterPicture = ":/ve_3dview/img/over_reload.png";

// The frame the window manager gave the last viewer window; empty until one
// was shown.
QMargins g_LastViewerFrameMargins;

// How long after the window manager first reported its frame a newly
// placed window follows the framing; later moves and sizes are the user's.
constexpr qint64 kFitFrameMs = 2000;

// The frame the window manager put round a top-level widget, as its window
// reports it (the widget's own frame geometry may not have heard of it yet).
// At a scale that is no whole number the borders are rounded down to whole
// pixels of the layout: one more keeps a fraction of a border on the screen.
QMargins FrameMarginsOf(const QWidget* widget)
{
    QMargins m;
    if (const QWindow* window = widget->windowHandle())
        m = window->frameMargins();
    // Null margins can mean that the window has not heard of its frame. The difference of the
    // widget's two rectangles is tried then; it is null as well while there is no frame, and the
    // callers read that as "not framed yet".
    if (m.isNull())
    {
        const QRect inner = widget->geometry(), outer = widget->frameGeometry();
        m = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
    }
    // Example: at a ratio of 1.25 a border of 6 screen pixels is 4.8 layout pixels, reported as 4
    // and raised to 5 here. Each comparison adds 1 or 0, so a side without a border stays at 0.
    const qreal ratio = widget->devicePixelRatioF();
    if (!m.isNull() && std::abs(ratio - std::round(ratio)) > 1e-6)
        m += QMargins(m.left() > 0, m.top() > 0, m.right() > 0, m.bottom() > 0);
    return m;
}

} // namespace

void CHm3dViewer::SetHost(IHm3dViewerHost* host)
{
    g_pViewerHost = host;
}

IHm3dViewerHost* CHm3dViewer::GetHost()
{
    return g_pViewerHost;
}

void CHm3dViewer::LoadCGELibraryAsync()
{
    HM_LoadCGELibraryAsync();
}

void CHm3dViewer::SetSurfaceFormat(QSurfaceFormat* format)
{
    HM_SetEngineSurfaceFormat(format);
}

bool CHm3dViewer::GetProtoSize(const CHmString& path, const CHmString& protoName, bool appearanceField,
                               float& xMin, float& xMax, float& yMin, float& yMax, float& zMin, float& zMax)
{
    return HM_GetEngineProtoSize(path, protoName, appearanceField, xMin, xMax, yMin, yMax, zMin, zMax);
}

// True while ShowWaiterImage() has the layout switched off for its swap; eventFilter() then keeps
// its hands off the engine container. A widget with no layout at all counts as not disabled.
bool CHm3dViewer::IsLayoutDisabled() const
{
    return layout() && !layout()->isEnabled();
}

// Builds the window in an order that matters: form, signal connections, menu actions, shortcuts,
// texts, stored switches, stored place, and the engine host last, because CreateCastleGlWidget()
// reads the anti-aliasing and CPU switches from the menu. After a crash, soft shadows and
// anti-aliasing start switched off, and the parser of the stored switches is told of the crash
// too.
CHm3dViewer::CHm3dViewer(bool crashedLastTime, QWidget* parent) : QWidget(parent), m_pUi(new Ui_CHm3dViewer)
{
    Ui_CHm3dViewer& ui = *m_pUi;
    ui.setupUi(this);
    UpdateButtonsWithAutoDarkIcons();
    {
        QMargins m = ui.horizontalLayout->contentsMargins();
        m.setBottom(m.top());
        ui.horizontalLayout->setContentsMargins(m);
    }

    EnsureCGELibraryLoaded(false);

    // Stands until the controls are filled. The signals are connected before that, and some fire
    // during the filling: adding the first items to the walls box, for one, changes its current
    // index.
    m_bUpdating = true;
    m_pViewpointsMenu = new QMenu(this);
    connect(ui.BtnNavWalk, &QToolButton::clicked, this, &CHm3dViewer::BtnNavWalkClick);
    connect(ui.BtnNavFly, &QToolButton::clicked, this, &CHm3dViewer::BtnNavFlyClick);
    connect(ui.BtnNavExamine, &QToolButton::clicked, this, &CHm3dViewer::BtnNavExamineClick);
    connect(ui.BtnViewPrev, &QToolButton::clicked, this, &CHm3dViewer::BtnViewPrevClick);
    connect(ui.BtnViewpoints, &QToolButton::clicked, this, &CHm3dViewer::BtnViewpointsClick);
    connect(ui.BtnViewNext, &QToolButton::clicked, this, &CHm3dViewer::BtnViewNextClick);
    connect(ui.BtnViewPlay, &QToolButton::clicked, this, &CHm3dViewer::BtnViewPlayClick);
    connect(ui.BtnSnapshot, &QToolButton::clicked, this, &CHm3dViewer::BtnSnapshotClick);
    connect(ui.BtnVideo, &QToolButton::clicked, this, &CHm3dViewer::BtnVideoClick);
    connect(ui.BtnReload, &QToolButton::clicked, this, &CHm3dViewer::BtnReloadClick);
    connect(ui.BtnLayersVis, &QToolButton::clicked, this, &CHm3dViewer::MenuFloorLayerSwitchClick);
    // The menu is created further down. The lambda reads the member when the button is clicked, so
    // the later assignment is the one it sees.
    connect(ui.BtnGear, &QToolButton::clicked, this,
            [this] { m_pSettingsMenu->exec(QCursor::pos()); });
    connect(ui.BtnHelp, &QToolButton::clicked, this, &CHm3dViewer::BtnHelpClick);
    connect(ui.ImgGroundColor, &CHmColorPickerLabel::clicked, this, &CHm3dViewer::BtnColorClick);
    connect(ui.treeWidget, &QTreeWidget::itemChanged, this, &CHm3dViewer::on_treeWidget_itemChanged);
    connect(ui.CbWallsTransp, &QComboBox::currentIndexChanged, this,
            &CHm3dViewer::on_CbWallsTransp_currentIndexChanged);
    connect(ui.ChkSunShadow, &QCheckBox::clicked, this, &CHm3dViewer::on_ChkSunShadow_clicked);
    connect(ui.BtnSunPos, &QPushButton::clicked, this, &CHm3dViewer::on_BtnSunPos_clicked);
    connect(ui.EdDate, &QDateEdit::dateChanged, this, &CHm3dViewer::on_EdDate_dateChanged);
    connect(ui.SliderDate, &QSlider::valueChanged, this, &CHm3dViewer::on_SliderDate_valueChanged);
    connect(ui.EdTime, &QTimeEdit::timeChanged, this, &CHm3dViewer::on_EdTime_timeChanged);
    connect(ui.SliderTime, &QSlider::valueChanged, this, &CHm3dViewer::on_SliderTime_valueChanged);
    connect(ui.ChkDaylightSaving, &QCheckBox::clicked, this, &CHm3dViewer::on_ChkDaylightSaving_clicked);
    connect(ui.ChkShowSunObject, &QCheckBox::clicked, this, &CHm3dViewer::on_ChkShowSunObject_clicked);
    connect(ui.ChkEffectSSAO, &QCheckBox::clicked, this, &CHm3dViewer::on_ChkEffectSSAO_clicked);
    connect(ui.ChkEffectEdgeEnhance, &QCheckBox::clicked, this, &CHm3dViewer::on_ChkEffectEdgeEnhance_clicked);

    ui.CbWallsTransp->addItems({QStringLiteral("Solid"), QStringLiteral("Invisible"), QStringLiteral("Halved")});
    // Takes out the letters of the year and leaves the separators: "dd.MM.yyyy" becomes "dd.MM.".
    // The field then shows day and month alone.
    ui.EdDate->setDisplayFormat(ui.EdDate->displayFormat().remove(QLatin1Char('y')));

    // The settings menu.
    m_pSettingsMenu = new QMenu(this);
    // The texts have to stand in the order of the eMenu constants, since entry i becomes
    // m_pActions[i] and all later code finds an action by its constant. A new constant needs its
    // text at the same position; a list that is too short ends in null pointers.
    const char* const texts[eMenuEntryCount] = {
        "Pause Movie at Viewpoints", "Enhance Contours", "Draw Soft Shadows", "Walking Effect",
        "Game-like Navigation",      "Export 3D Scene to File...", "Use old legacy rendering", "Anti-Aliasing",
        "Occlusion Culling",         "Save CPU", "Show Log", "OpenGL Information"};
    for (int i = 0; i < eMenuEntryCount; ++i)
    {
        m_pActions[i] = m_pSettingsMenu->addAction(QString::fromUtf8(texts[i]));
        if (i == eMenuPauseMovie || i == eMenuExportScene || i == eMenuMouseLook)
            m_pSettingsMenu->addSeparator();
    }
    // For these entries the check mark itself holds the setting: SaveOptions() and the Apply
    // methods ask isChecked() instead of a separate field. Legacy rendering is also mirrored,
    // inverted, in m_bPhong.
    for (int i : {eMenuPauseMovie, eMenuEdgeEnhance, eMenuSoftShadows, eMenuWalkingEffect, eMenuLegacyRendering,
                  eMenuAntiAliasing, eMenuOcclusionCulling, eMenuSaveCpu})
        m_pActions[i]->setCheckable(true);
    m_pActions[eMenuEdgeEnhance]->setShortcut(QKeySequence(Qt::Key_E));
    m_pActions[eMenuSoftShadows]->setShortcut(QKeySequence(Qt::Key_O));
    m_pActions[eMenuMouseLook]->setShortcut(QKeySequence(Qt::Key_G));
    for (int i : {eMenuEdgeEnhance, eMenuSoftShadows, eMenuMouseLook})
    {
        m_pActions[i]->setShortcutVisibleInContextMenu(true);
        // The keys reach the viewer through the engine host, which asks
        // OnKeyPress first; the menu only shows them.
        m_pActions[i]->setShortcutContext(Qt::WidgetShortcut);
    }
    // "Pause Movie at Viewpoints" gets no slot in this list: its check mark is simply read when it
    // is needed, as SaveOptions() does.
    connect(m_pActions[eMenuEdgeEnhance], &QAction::triggered, this, &CHm3dViewer::MenuEdgeEnhanceClick);
    connect(m_pActions[eMenuSoftShadows], &QAction::triggered, this, &CHm3dViewer::MenuSoftShadowsClick);
    connect(m_pActions[eMenuWalkingEffect], &QAction::triggered, this, &CHm3dViewer::MenuWalkingEffectClick);
    connect(m_pActions[eMenuMouseLook], &QAction::triggered, this, &CHm3dViewer::MenuMouseLookClick);
    connect(m_pActions[eMenuExportScene], &QAction::triggered, this, &CHm3dViewer::MenuSaveSceneToFileClick);
    connect(m_pActions[eMenuLegacyRendering], &QAction::triggered, this, &CHm3dViewer::MenuLegacyRenderingClick);
    connect(m_pActions[eMenuAntiAliasing], &QAction::triggered, this, &CHm3dViewer::MenuAntiAliasingClick);
    connect(m_pActions[eMenuOcclusionCulling], &QAction::triggered, this,
            &CHm3dViewer::MenuOcclusionCullingClick);
    connect(m_pActions[eMenuSaveCpu], &QAction::triggered, this, &CHm3dViewer::MenuSaveCpuClick);
    connect(m_pActions[eMenuShowLog], &QAction::triggered, this, &CHm3dViewer::MenuShowLogClick);
    connect(m_pActions[eMenuOpenGLInfo], &QAction::triggered, this, &CHm3dViewer::MenuOpenGLInfoClick);

    // Button keys.
    const bool cmdKeys = g_pAppHelper && g_pAppHelper->PrefersKeyboardShortcutsWithCmdKey();
    ui.BtnViewPrev->setShortcut(cmdKeys ? QKeySequence(Qt::Key_N) : QKeySequence(Qt::Key_F3));
    ui.BtnViewNext->setShortcut(cmdKeys ? QKeySequence(Qt::Key_M) : QKeySequence(Qt::Key_F4));
    ui.BtnReload->setShortcut(cmdKeys ? QKeySequence(Qt::CTRL | Qt::Key_R) : QKeySequence(Qt::Key_F5));
    ui.BtnHelp->setShortcut(cmdKeys ? QKeySequence(Qt::CTRL | Qt::Key_Question) : QKeySequence(Qt::Key_F1));
    ui.BtnVideo->setVisible(CHmVideoExport::IsSupported());

    // Has to follow the shortcuts, because the tooltips quote them, and the creation of the
    // actions, because their texts are replaced there.
    Localize();

    // The defaults for a first start; a stored text is parsed over them.
    SHm3dViewerSwitches switches;
    switches.bSoftShadows = !crashedLastTime;
    switches.bAntiAliasing = !crashedLastTime;
    // The pane must be hidden before the switches are applied: MenuFloorLayerSwitchClick()
    // toggles, so it opens the pane only if it finds it hidden.
    ui.ToolPane->hide();
    ui.ToolPane->setEnabled(false);
    const CHmOptions* options = HM_GetOptions();
    if (!options->s3DViewerOptions.IsEmpty())
        switches.Parse(options->s3DViewerOptions, crashedLastTime);
    // Maximising waits for the first showEvent(), so that the normal size and place set below are
    // already in force and the window can return to them.
    m_bRestoreMaximized = switches.bMaximized;
    // setChecked() emits neither triggered nor clicked, the signals connected above. Loading the
    // switches therefore runs none of those slots, which would call into an engine that has no
    // host yet.
    m_pActions[eMenuPauseMovie]->setChecked(switches.bPauseMovie);
    m_pActions[eMenuEdgeEnhance]->setChecked(switches.bEdgeEnhance);
    m_pActions[eMenuSoftShadows]->setChecked(switches.bSoftShadows);
    m_pActions[eMenuWalkingEffect]->setChecked(switches.bWalkingEffect);
    // A start value only; Castle3DAfterSceneLoaded() sets the mark from m_bPhong once a scene is
    // there.
    m_pActions[eMenuLegacyRendering]->setChecked(true);
    m_pActions[eMenuAntiAliasing]->setChecked(switches.bAntiAliasing);
    m_pActions[eMenuOcclusionCulling]->setChecked(switches.bOcclusionCulling);
    m_pActions[eMenuSaveCpu]->setChecked(switches.bSaveCpu);
    ui.ChkEffectSSAO->setChecked(switches.bSoftShadows);
    ui.ChkEffectEdgeEnhance->setChecked(switches.bEdgeEnhance);
    if (switches.bToolPane)
        MenuFloorLayerSwitchClick();

    if (QFile::exists(QStringLiteral(":/icons/BackTileBlue.png")))
        ui.LbWaiter->setStyleSheet(QStringLiteral("background-image: url(:/icons/BackTileBlue.png); "
                                                  "background-position: top left; background-repeat: repeat-xy;"));

    QRect frame;
    if (!options->s3DViewerWndSize.IsEmpty() && HM_Parse3dViewerWndSize(options->s3DViewerWndSize, frame))
    {
        // No screen is found when the stored corner lies on a monitor that is no longer attached.
        // The window's own screen is taken instead, and the frame is clamped into its usable area.
        QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
        if (!screen)
            screen = this->screen();
        if (screen)
        {
            frame = HM_Clamp3dViewerFrame(frame, screen->availableGeometry());
            move(frame.topLeft());
            resize(frame.size());
        }
    }

    layout()->update();
    m_bUpdating = false;
    ui.LbWaiter->installEventFilter(this);
    CreateCastleGlWidget();
    // Closing deletes the object, so a viewer has to be created with new, and whoever keeps a
    // pointer to it must drop it when the destructor reports to the host.
    setAttribute(Qt::WA_DeleteOnClose);
    // Destroy notices of this kind exist only on X11. The filter is removed from the application
    // when the watch object is deleted, so no explicit removal is needed.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
    {
        m_pWindowLossWatch = std::make_unique<CHmWindowLossWatch>(this);
        QCoreApplication::instance()->installNativeEventFilter(m_pWindowLossWatch.get());
    }
}

// Runs inside the native event filter, in the middle of event delivery. It therefore only marks
// the loss and cuts the engine off from its surface here, and leaves saving and deletion to a
// timer.
void CHm3dViewer::OnNativeWindowDestroyed(quintptr window)
{
    // Destroying a window destroys its child windows too, so one loss can bring several notices;
    // the first one does the work. Zero has to be refused because internalWinId() is 0 for a
    // widget without a native window and would match.
    if (m_bWindowLost || window == 0)
        return;
    // internalWinId and handle: asking a window for its id would make one.
    const bool ours = window == internalWinId() ||
                      (m_pGLContainer && window == m_pGLContainer->internalWinId()) ||
                      (m_pGLWidget && m_pGLWidget->handle() && window == m_pGLWidget->winId());
    if (!ours)
        return;
    m_bWindowLost = true;
    // A tour or a capture in progress checks this on its next round.
    m_bRunning = false;
    // Now, before any paint the toolkit has queued reaches the lost surface.
    if (m_pGLWidget)
        m_pGLWidget->AbandonSurface();
    // The rest out of the window system's event: the viewer goes as after a
    // close, and the main window forgets it.
    QPointer<CHm3dViewer> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // What the person set in the viewer outlives it, as after a close.
        self->SaveOptions();
        // While the program is shutting down the main window is not brought forward again.
        if (!HM_GetCore()->m_bAppExiting && g_pViewerHost)
            g_pViewerHost->ActivateMainWindow();
        self->deleteLater();
    });
}

CHm3dViewer::~CHm3dViewer()
{
    // The log window is deleted here by hand, and the text pointer is cleared along with it. After
    // a normal close both are null already, and deleting null does nothing.
    delete m_pLogWindow;
    m_pLogWindow = nullptr;
    m_pLogText = nullptr;
    // eventFilter() looks the label up through m_pUi, so the label has to stop reporting before
    // m_pUi is deleted.
    m_pUi->LbWaiter->removeEventFilter(this);
    delete m_pUi;
    // The form is already gone at this point. The host can use the pointer to forget this viewer,
    // but must not call methods that touch the controls.
    if (!HM_GetCore()->m_bAppExiting && g_pViewerHost)
        g_pViewerHost->On3DViewerDestroyed(this);
}

// Meant to be called before the window is shown: it places the window with an estimated frame and
// leaves a mark for showEvent(), after which FitFrameOnScreen() corrects the place with the real
// frame. Without an anchor the window's own screen is used, and a maximised or full-screen viewer
// stays as it is.
void CHm3dViewer::PlaceOnScreenOf(const QWidget* anchor)
{
    QScreen* screen = anchor && anchor->screen() ? anchor->screen() : this->screen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    QRect stored;
    const CHmOptions* options = HM_GetOptions();
    // A missing or unreadable text counts as no stored place, which a null rectangle stands for.
    if (options->s3DViewerWndSize.IsEmpty() || !HM_Parse3dViewerWndSize(options->s3DViewerWndSize, stored))
        stored = QRect();
    // This window is not framed yet. Its frame as the window manager last
    // framed a viewer, else the main window's: a maximised main window has
    // lost borders (the bottom one at least) that this window will get, so
    // its widest border stands in for them. The frame is measured again
    // once this window is shown.
    QMargins margins = g_LastViewerFrameMargins;
    // Stands in for the main window's frame when there is no visible anchor to measure.
    QRect mainFrame = screen->availableGeometry();
    if (anchor && anchor->isVisible())
    {
        const QRect outer = anchor->geometry().marginsAdded(FrameMarginsOf(anchor));
        if (margins.isNull())
        {
            margins = FrameMarginsOf(anchor);
            // Example: a maximised main window reports left 0, top 30, right 4, bottom 0. The
            // widest side border is 4, so the estimate becomes 4, 30, 4, 4. The top is kept, as it
            // holds the title bar and says nothing about the side borders.
            if (anchor->isMaximized() || anchor->isFullScreen())
            {
                const int border = std::max({margins.left(), margins.right(), margins.bottom()});
                margins = QMargins(border, margins.top(), border, border);
            }
        }
        mainFrame = outer;
    }
    const QRect place = HM_Place3dViewerFrame(stored, size(), margins, screen->availableGeometry(), mainFrame);
    move(place.topLeft());
    resize(place.size());
    m_bFitFramePending = true;
}

// Called from the timers of showEvent() and from every move and resize. Its own setGeometry()
// causes such events too and so leads back here; that ends when the frame lies inside the screen,
// when the tries are used up or when the time has run out.
void CHm3dViewer::FitFrameOnScreen()
{
    // The first frame the window manager reports after the show starts a
    // short while in which the window follows its framing; the engine's
    // start may hold the window for seconds before that.
    if (!m_bFitFrameActive || isMaximized() || isFullScreen() || !isVisible())
        return;
    // The timer is still invalid before the first frame report, so a slow start of the engine uses
    // up none of the time. Once it has expired, fitting stays off until PlaceOnScreenOf() and
    // another show start it again.
    if (m_FitFrameSince.isValid() && m_FitFrameSince.hasExpired(kFitFrameMs))
    {
        m_bFitFrameActive = false;
        return;
    }
    const QMargins margins = FrameMarginsOf(this);
    // Not framed yet: the window manager's report is still to come.
    if (margins.isNull())
        return;
    if (!m_FitFrameSince.isValid())
        m_FitFrameSince.start();
    const QRect outer = geometry().marginsAdded(margins);
    // Remembered even if the window already fits, because PlaceOnScreenOf() prefers a real viewer
    // frame to an estimate taken from the main window.
    g_LastViewerFrameMargins = margins;
    QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (available.contains(outer))
        return;
    // A few tries at most: a window manager that keeps a frame off the
    // screen is not fought for ever.
    if (++m_nFitFrameTries > 3)
    {
        // Three corrections are made; the fourth time the frame is found off the screen the
        // counter reaches 4 and fitting ends.
        m_bFitFrameActive = false;
        return;
    }
    // The rectangle passed in pairs the corner of the frame with the size of the inside, the same
    // form in which SaveOptions() stores the place. The result has that form too, hence the shift
    // by the margins below: a frame corner at 100, 50 with margins left 4 and top 30 puts the
    // inside at 104, 80.
    const QRect place = HM_Place3dViewerFrame(QRect(outer.topLeft(), size()), size(), margins, available, outer);
    // The window's own rectangle inside that frame: moving the frame itself
    // would depend on whether the toolkit has heard of the frame yet.
    setGeometry(QRect(place.topLeft() + QPoint(margins.left(), margins.top()), place.size()));
}

void CHm3dViewer::UpdateButtonsWithAutoDarkIcons()
{
    Ui_CHm3dViewer& ui = *m_pUi;
    const bool rtl = HM_GetLoc()->IsRightToLeft();
    // In a right-to-left language the pictures that have a direction are flipped. The two arrow
    // buttons trade their files instead, so neither of them is marked as mirrored.
    struct Icon
    {
        QToolButton* button;
        const char* file;
        int size;
        bool mirrored;
    } icons[] = {
        {ui.BtnNavWalk, "navWalk", 24, rtl},
        {ui.BtnNavFly, "navFly", 24, false},
        {ui.BtnNavExamine, "navExamine", 24, false},
        {ui.BtnViewpoints, "v3dViewpoint", 25, false},
        {ui.BtnViewPrev, rtl ? "v3dArr_fr" : "v3dArr_fl", 16, false},
        {ui.BtnViewNext, rtl ? "v3dArr_fl" : "v3dArr_fr", 16, false},
        {ui.BtnViewPlay, "v3dArr_ffr", 16, rtl},
        {ui.BtnSnapshot, "v3dCapture", 25, false},
        {ui.BtnVideo, "v3dCamcorder", 25, rtl},
        {ui.BtnReload, "v3dReload", 25, false},
        {ui.BtnLayersVis, "v3dLayersSun", 16, false},
        {ui.BtnGear, "v3dGear", 16, false},
        {ui.BtnHelp, "v3dHelp", 16, false},
    };
    for (const Icon& icon : icons)
    {
        const QString file = QStringLiteral(":/icons/svg/%1.svg").arg(QLatin1String(icon.file));
        // A build without the program's icons keeps the buttons plain.
        QPixmap pixmap = QFile::exists(file) ? QIcon(file).pixmap(icon.size, icon.size) : QPixmap();
        // Flips left to right only. A missing picture stays null, and the button then gets an
        // empty icon.
        if (icon.mirrored && !pixmap.isNull())
            pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
        icon.button->setIcon(QIcon(pixmap));
        icon.button->setIconSize(QSize(icon.size, icon.size));
    }
}

// Can run again whenever the language changes, since it sets each text anew and creates nothing.
void CHm3dViewer::Localize()
{
    Ui_CHm3dViewer& ui = *m_pUi;
    const CHmLocalize* loc = HM_GetLoc();
    const int explore = loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg];
    const int messages = loc->m_nSectionIdx[CHmLocalize::eMessages];
    const int mainMenu = loc->m_nSectionIdx[CHmLocalize::eMainMenu];
    auto tip = [](QToolButton* b, const CHmString& text)
    {
        QString t = text;
        // Example: the reload button with the text "Refresh" and the key F5 shows "Refresh (F5)".
        // A button without a key shows the bare text.
        if (!b->shortcut().isEmpty())
            t += QStringLiteral(" (") + b->shortcut().toString(QKeySequence::NativeText) + QStringLiteral(")");
        b->setToolTip(t);
    };
    // What each mode's keys do: the view opens in examine, and a newcomer
    // learns here how to walk.
    tip(ui.BtnNavWalk, loc->LocalizeDlgString(explore, 80, "Walk: the arrow keys walk and turn, U and J go up and down"));
    tip(ui.BtnNavFly, loc->LocalizeDlgString(explore, 81, "Fly: the arrow keys fly and turn, U and J go up and down"));
    tip(ui.BtnNavExamine, loc->LocalizeDlgString(explore, 82, "Examine: drag or the arrow keys turn the view, Ctrl and "
                                                              "the arrow keys move it, the wheel zooms"));
    tip(ui.BtnViewPrev, loc->LocalizeDlgString(messages, 88, "< Back"));
    tip(ui.BtnViewpoints, loc->LocalizeDlgString(explore, 13, "List of Viewpoints"));
    tip(ui.BtnViewNext, loc->LocalizeDlgString(messages, 87, "Next >"));
    tip(ui.BtnViewPlay, loc->LocalizeDlgString(explore, 20, "Visit All Viewpoints"));
    tip(ui.BtnSnapshot, loc->LocalizeDlgString(mainMenu, 7, "Save As Image..."));
    tip(ui.BtnVideo, loc->LocalizeDlgString(explore, 21, "Capture Movie from Viewpoints"));
    tip(ui.BtnReload, loc->LocalizeDlgString(messages, 78, "Refresh"));
    tip(ui.BtnLayersVis, loc->LocalizeDlgString(explore, 39, "Toggle floors and layers visibility") + " + " +
                             loc->LocalizeDlgString(explore, 28, "Sun shadow"));
    tip(ui.BtnGear, loc->LocalizeDlgString(mainMenu, 19, "Configure"));
    tip(ui.BtnHelp, loc->LocalizeDlgString(messages, 4, "Help"));

    loc->LocalizeDlgItem(explore, 39, ui.LbFloorsLayers);
    loc->LocalizeDlgItem(explore, 2, ui.LbWallsTransp);
    ui.CbWallsTransp->setItemText(0, loc->LocalizeDlgString(explore, 3, "Solid"));
    ui.CbWallsTransp->setItemText(1, loc->LocalizeDlgString(explore, 4, "Invisible"));
    ui.CbWallsTransp->setItemText(2, loc->LocalizeDlgString(explore, 40, "Halved"));
    loc->LocalizeDlgItem(loc->m_nSectionIdx[CHmLocalize::eRoomPropertiesDlg], 24, ui.LbGroundColor);
    loc->LocalizeDlgItem(explore, 23, ui.ChkEffectSSAO);
    loc->LocalizeDlgItem(explore, 44, ui.ChkEffectEdgeEnhance);
    loc->LocalizeDlgItem(explore, 28, ui.ChkSunShadow);
    ui.BtnSunPos->setText(QString(loc->LocalizeDlgString(messages, 19, "Position")) + QStringLiteral("..."));
    ui.BoxSunShadowTime->setTitle(loc->LocalizeDlgString(explore, 32, "Time"));
    loc->LocalizeDlgItem(explore, 33, ui.LbDay);
    // Reuses the translated title of the box above, so "Time" gives "Time:" with no text of its
    // own.
    ui.LbTime->setText(ui.BoxSunShadowTime->title() + QStringLiteral(":"));
    loc->LocalizeDlgItem(explore, 41, ui.ChkShowSunObject);
    loc->LocalizeDlgItem(explore, 35, ui.ChkDaylightSaving);

    // The actions are created together, so the first one tells whether the menu exists.
    if (m_pActions[0])
    {
        loc->LocalizeDlgItem(explore, 22, m_pActions[eMenuPauseMovie]);
        loc->LocalizeDlgItem(explore, 44, m_pActions[eMenuEdgeEnhance]);
        loc->LocalizeDlgItem(explore, 23, m_pActions[eMenuSoftShadows]);
        loc->LocalizeDlgItem(explore, 24, m_pActions[eMenuWalkingEffect]);
        m_pActions[eMenuMouseLook]->setText(loc->LocalizeDlgString(explore, 26, "Game-like navigation"));
        m_pActions[eMenuExportScene]->setText(
            QString(loc->LocalizeDlgString(explore, 43, "Export 3D Scene to File")) + QStringLiteral("..."));
        loc->LocalizeDlgItem(mainMenu, 93, m_pActions[eMenuShowLog]);
    }
    LoadFloorLayerVisFromProject();
}

// The viewer does not reload by itself; it asks the host. With no host nothing happens, and a
// rebuild already marked as pending waits for the next SetScene().
void CHm3dViewer::BtnReloadClick()
{
    if (g_pViewerHost)
        g_pViewerHost->DoMainToolbarAction(68, -1);
}

void CHm3dViewer::MenuFloorLayerSwitchClick()
{
    // isHidden() tells whether the pane itself was hidden, whatever the state of the window round
    // it. isVisible() would be false for as long as the viewer is not on the screen, and the call
    // from the constructor could not rely on it.
    const bool show = m_pUi->ToolPane->isHidden();
    m_pUi->ToolPane->setVisible(show);
    // The enabled state follows the visible one so that SaveOptions() can read it after the window
    // has been hidden.
    m_pUi->ToolPane->setEnabled(show);
    m_pUi->BtnLayersVis->setChecked(show);
}

// ---- Settings menu ----

void CHm3dViewer::ApplyEdgeEnhance()
{
    // The node is looked up by the name that the export parameters define, so the scene file and
    // this call have to agree on it.
    CGE_SetNodeFieldValue_SFBool(SHm3DExportPars::EffectEdgeEnhanceNodeName().c_str(), "enabled",
                                 m_pActions[eMenuEdgeEnhance]->isChecked());
}

void CHm3dViewer::ApplySoftShadows()
{
    CGE_SetVariableInt(1, m_pActions[eMenuSoftShadows]->isChecked() ? 1 : 0);
}

void CHm3dViewer::ApplyOcclusionCulling()
{
    CGE_SetVariableInt(9, m_pActions[eMenuOcclusionCulling]->isChecked() ? 1 : 0);
}

// The menu entry and the tick box in the tool pane show one setting. The menu slot copies its
// state to the box and applies it; the box's slot sets the entry and then calls the menu slot. No
// loop arises, because setChecked() does not emit the signals these slots are connected to.
void CHm3dViewer::MenuEdgeEnhanceClick()
{
    m_pUi->ChkEffectEdgeEnhance->setChecked(m_pActions[eMenuEdgeEnhance]->isChecked());
    ApplyEdgeEnhance();
}

void CHm3dViewer::MenuSoftShadowsClick()
{
    m_pUi->ChkEffectSSAO->setChecked(m_pActions[eMenuSoftShadows]->isChecked());
    ApplySoftShadows();
}

void CHm3dViewer::on_ChkEffectSSAO_clicked(bool checked)
{
    m_pActions[eMenuSoftShadows]->setChecked(checked);
    MenuSoftShadowsClick();
}

void CHm3dViewer::on_ChkEffectEdgeEnhance_clicked(bool checked)
{
    m_pActions[eMenuEdgeEnhance]->setChecked(checked);
    MenuEdgeEnhanceClick();
}

void CHm3dViewer::MenuWalkingEffectClick()
{
    CGE_SetVariableInt(0, m_pActions[eMenuWalkingEffect]->isChecked() ? 1 : 0);
}

void CHm3dViewer::MenuLegacyRenderingClick()
{
    // The entry names the old way of drawing, so its mark is the opposite of m_bPhong. The choice
    // also goes into the program's options, and the view is redrawn at once, since nothing else
    // would ask for a new picture.
    m_bPhong = !m_pActions[eMenuLegacyRendering]->isChecked();
    HM_GetOptions()->b3DUsePhongShaderPipeline = m_bPhong;
    CGE_SetVariableInt(10, m_bPhong ? 1 : 0);
    if (m_pGLWidget)
        m_pGLWidget->updateGL();
}

void CHm3dViewer::MenuAntiAliasingClick()
{
    // The number of samples belongs to the GL surface and is fixed when that is created, so this
    // switch needs a new engine host. The camera is saved first, while the old host lives;
    // SetScene() sees the pending mark and rebuilds, and Castle3DAfterSceneLoaded() puts the
    // camera back.
    m_RebuildKeeper.SaveState(m_pGLWidget);
    m_bRebuildPending = true;
    BtnReloadClick();
}

void CHm3dViewer::MenuOcclusionCullingClick()
{
    ApplyOcclusionCulling();
}

void CHm3dViewer::MenuSaveCpuClick()
{
    if (m_pGLWidget)
        m_pGLWidget->SetSaveCpu(m_pActions[eMenuSaveCpu]->isChecked());
}

// ---- Option texts ----

void CHm3dViewer::SaveOptions()
{
    // Writes into the options in memory and does not save them to disk or registry. It reads only
    // the window, the form and the menu, never the engine, so it also works after the engine host
    // has been removed.
    SHm3dViewerSwitches s;
    s.bMaximized = isMaximized();
    s.bPauseMovie = m_pActions[eMenuPauseMovie]->isChecked();
    s.bSoftShadows = m_pActions[eMenuSoftShadows]->isChecked();
    s.bAntiAliasing = m_pActions[eMenuAntiAliasing]->isChecked();
    s.bWalkingEffect = m_pActions[eMenuWalkingEffect]->isChecked();
    s.bSaveCpu = m_pActions[eMenuSaveCpu]->isChecked();
    s.bOcclusionCulling = m_pActions[eMenuOcclusionCulling]->isChecked();
    // Enabled rather than visible: this runs from hideEvent(), when nothing in the window counts
    // as visible any more.
    s.bToolPane = m_pUi->ToolPane->isEnabled();
    s.bEdgeEnhance = m_pActions[eMenuEdgeEnhance]->isChecked();
    CHmOptions* options = HM_GetOptions();
    options->s3DViewerOptions = s.Format();
    // A minimised window has no frame position worth keeping, so the text stored earlier stays.
    if (!isMinimized())
    {
        // The geometry the window returns to from the maximised state, so the stored size is never
        // the maximised one.
        const QRect normal = normalGeometry();
        // Turns the inner corner into the corner of the frame. Frame at 100, 50 and inside at 104,
        // 80 give an offset of -4, -30; a normal corner of 104, 80 is then stored as 100, 50,
        // together with the inner size.
        const QPoint frameOffset = frameGeometry().topLeft() - geometry().topLeft();
        options->s3DViewerWndSize =
            HM_Format3dViewerWndSize(QRect(normal.topLeft() + frameOffset, normal.size()));
    }
}

// ---- Engine host and waiting picture ----

void CHm3dViewer::CreateCastleGlWidget()
{
    // Does nothing if a host already exists. The pointer can also still be null afterwards, when
    // the window's layout is not the expected one, which is why SetScene() tests it after the
    // call.
    if (!qobject_cast<QVBoxLayout*>(layout()) || m_pGLWidget)
        return;
    if (m_pLogText)
        m_pLogText->clear();
    m_bEngineMissingLogged = false;
    // Comes after the log is emptied, or the warning would be wiped out straight away. The window
    // is built even without the engine library.
    if (!HM_IsCGELibraryLoaded())
    {
        AddNewWarning(HM_EngineMissingLine());
        m_bEngineMissingLogged = true;
    }
    QSurfaceFormat format;
    SetSurfaceFormat(&format);
    // Taken from the menu at this moment: 4 samples for each pixel, or none. A later change of the
    // mark has no effect on this surface.
    format.setSamples(m_pActions[eMenuAntiAliasing]->isChecked() ? 4 : 0);
    QSurfaceFormat::setDefaultFormat(format);
    m_pGLWidget = new GLWidget(format, this);
    m_pGLWidget->SetSaveCpu(m_pActions[eMenuSaveCpu]->isChecked());
    // The container takes ownership of the engine window. From here on deleting the container
    // deletes both, and m_pGLWidget must not be deleted on its own.
    m_pGLContainer = QWidget::createWindowContainer(m_pGLWidget, this);
    m_pGLContainer->setFocusPolicy(Qt::StrongFocus);
    m_pGLContainer->setAttribute(Qt::WA_AcceptTouchEvents);
    m_pGLWidget->UpdateAfterTouchModeChanged(m_pGLContainer);
    m_pGLContainer->setMinimumSize(200, 200);
    // Until the host takes the waiting picture's place in the layout, at the
    // end of its start, it lies over that place and follows it (eventFilter):
    // its window, and the engine in it, then start at the size of the view.
    // Left at the picture's size before the window's layout placed it, the
    // engine started in a corner, and some platforms never grow a GL
    // window's surface past the size it first had.
    m_pGLContainer->setGeometry(m_pUi->LbWaiter->geometry());
    m_pGLContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_pGLWidget, &GLWidget::FpsUpdated, this, &CHm3dViewer::OnFpsCalculated);
}

void CHm3dViewer::RemoveCastleGlWidget(bool keepLastPicture)
{
    if (!qobject_cast<QVBoxLayout*>(layout()) || !m_pGLWidget)
        return;
    // The last view can be captured only while the engine is alive, so this comes before the
    // deletion.
    if (keepLastPicture)
        CaptureWaiterImage();
    else
        m_pUi->LbWaiter->setPixmap(QPixmap(QString::fromLatin1(kWaiterPicture)));
    // Takes the container out of the layout and gives its place and size to the picture. It needs
    // both pointers still valid, so it too has to precede the deletion.
    ShowWaiterImage(true);
    delete m_pGLContainer;
    m_pGLContainer = nullptr;
    // The engine window went with its container. Clearing the pointer is what lets
    // CreateCastleGlWidget() build a new one and lets other methods see that there is none.
    m_pGLWidget = nullptr;
}

// An index below 0 means that the container is not in the layout yet and has to be moved by hand.
// Once it is there, the layout places it. The event is only observed and goes on to the base
// class.
bool CHm3dViewer::eventFilter(QObject* watched, QEvent* event)
{
    // A swap in progress (disabled layout) places both itself.
    if (watched == m_pUi->LbWaiter && (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        && m_pGLContainer && !IsLayoutDisabled() && m_pUi->topLayout->indexOf(m_pGLContainer) < 0)
        m_pGLContainer->setGeometry(m_pUi->LbWaiter->geometry());
    return QWidget::eventFilter(watched, event);
}

// The picture and the engine container take turns in the first slot of the top layout; whichever
// stands there is the one on view. Asking for the state already in force returns early, so
// repeated calls do no harm.
void CHm3dViewer::ShowWaiterImage(bool show)
{
    Ui_CHm3dViewer& ui = *m_pUi;
    if (!m_pGLWidget || !m_pGLContainer)
    {
        ui.LbWaiter->setVisible(show);
        // Draws immediately. A plain update() would wait for the event loop, which may not run
        // again until long work after this call is done.
        if (show)
            repaint();
        return;
    }
    QLayoutItem* first = ui.topLayout->itemAt(0);
    if (show)
    {
        if (first && first->widget() == ui.LbWaiter)
            return;
        // With the layout off, no half-finished arrangement is computed between the removal and
        // the insertion. The incoming widget first takes the size of the outgoing one, so the view
        // does not jump.
        layout()->setEnabled(false);
        ui.LbWaiter->resize(m_pGLContainer->size());
        ui.topLayout->removeWidget(m_pGLContainer);
        ui.topLayout->insertWidget(0, ui.LbWaiter, 10);
        m_pGLContainer->hide();
        ui.LbWaiter->show();
        layout()->setEnabled(true);
        layout()->update();
        repaint();
    }
    else
    {
        if (first && first->widget() == m_pGLContainer)
            return;
        layout()->setEnabled(false);
        m_pGLContainer->resize(ui.LbWaiter->size());
        ui.topLayout->removeWidget(ui.LbWaiter);
        ui.topLayout->insertWidget(0, m_pGLContainer, 10);
        ui.LbWaiter->hide();
        m_pGLContainer->show();
        // The container was hidden and the engine window has lost the keyboard; this asks for it
        // back so that the navigation keys work at once.
        m_pGLWidget->requestActivate();
        layout()->setEnabled(true);
        layout()->update();
    }
}

void CHm3dViewer::CaptureWaiterImage()
{
    if (!m_pGLWidget)
        return;
    const CHmString file = CHmUtils::GetUserAppDataPath() + "hmv3dfr.png";
    // The picture takes a detour through a file in the user's data folder, which is removed at the
    // end.
    SaveScreenshotToFile(file);
    QImage picture{QString(file)};
    // If no screenshot could be read back, the label keeps the picture it had.
    if (picture.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    // The screenshot has screen pixels. With the ratio set, the painter and the label treat it in
    // layout units, and it covers the same area as the live view.
    picture.setDevicePixelRatio(ratio);
    const QImage overlay(QString::fromLatin1(kWaiterPicture));
    {
        // The inner block ends the painter before the image is converted below; an image must not
        // still be painted on when it is copied to a pixmap.
        QPainter painter(&picture);
        // Example: a picture 1600 pixels wide at ratio 2 is 800 units wide; an overlay of 200
        // starts at (800 - 200) * 0.5 = 300. An overlay larger than the view gets a negative start
        // and is cut evenly on both sides.
        painter.drawImage(QPoint(static_cast<int>((picture.width() / ratio - overlay.width()) * 0.5),
                                 static_cast<int>((picture.height() / ratio - overlay.height()) * 0.5)),
                          overlay);
    }
    m_pUi->LbWaiter->setPixmap(QPixmap::fromImage(picture));
    QFile::remove(QString(file));
}

// ---- Scenes ----

void CHm3dViewer::SetScene(const CHmString& scenePath, const CHm3DFloorLayerVis& visibility, bool phong,
                           bool keepView)
{
    // Takes one of three ways: no host yet, so one is created; a host that can stay, which opens
    // the new scene in place; or a rebuild, which throws the host away and makes another.
    const CHmProject* project = HM_GetCore()->m_Project.get();
    // Shadows call for a new host if the project has them now or had them at the last load, so
    // switching them off rebuilds once more. The first scene has no earlier path and is exempt
    // from this test.
    bool rebuild = !m_sScenePath.IsEmpty() && ((project && project->m_GlobalShadow.Enabled) || m_bShadowsAtLoad);
    // Set by a change that only a new surface can carry out; used up here so that it forces just
    // one rebuild.
    if (m_bRebuildPending)
    {
        rebuild = true;
        m_bRebuildPending = false;
    }
    m_bPhong = phong;
    m_sScenePath = scenePath;
    // With the view kept, the floors and layers the user has switched stay as they are, provided
    // the new scene's set matches the old one. Otherwise the new visibility replaces them.
    if (!(keepView && m_Visibility.IsCompatible(visibility)))
        m_Visibility = visibility;
    // The wall style comes from the caller in either case, even when the rest of the visibility is
    // kept.
    m_Visibility.m_nWallsStyle = visibility.m_nWallsStyle;

    // Asks for one more picture 200 ms later. The weak pointer matters because the host may be
    // removed or replaced within that time.
    auto repaintLater = [this]
    {
        QPointer<GLWidget> host = m_pGLWidget;
        QTimer::singleShot(200, this, [host] {
            if (host)
                host->updateGL();
        });
    };

    if (!m_pGLWidget)
    {
        CreateCastleGlWidget();
        if (m_pGLWidget)
        {
            // A fresh host has no earlier camera worth returning to, so the examine state kept
            // from another scene is dropped.
            m_pGLWidget->OpenScene(scenePath);
            m_ExamineKeeper.Clear();
            repaintLater();
        }
        return;
    }
    if (!rebuild)
    {
        if (keepView)
        {
            // The order is fixed: camera and picture are taken from the old scene, the picture
            // covers the view while the new scene opens, and the camera is put back last, as
            // opening a scene would otherwise leave it at a viewpoint of that scene.
            CHmNavKeeper keeper;
            keeper.SaveState(m_pGLWidget);
            CaptureWaiterImage();
            ShowWaiterImage(true);
            m_pGLWidget->OpenScene(scenePath);
            ShowWaiterImage(false);
            keeper.ApplyState(m_pGLWidget, false);
            m_pGLWidget->updateGL();
            UpdateNavigationButtons(false);
        }
        else
        {
            m_pGLWidget->OpenScene(scenePath);
            m_ExamineKeeper.Clear();
        }
        repaintLater();
        return;
    }
    // Unlike the in-place way, the camera cannot be restored in this method: it waits in
    // m_RebuildKeeper until Castle3DAfterSceneLoaded() finds the new engine ready. It has to be
    // saved before the host is removed.
    if (keepView)
        m_RebuildKeeper.SaveState(m_pGLWidget);
    else
        m_ExamineKeeper.Clear();
    RemoveCastleGlWidget(true);
    CreateCastleGlWidget();
    if (m_pGLWidget)
    {
        m_pGLWidget->OpenScene(scenePath);
        // A child made while its parent is already on the screen stays hidden until it is shown
        // explicitly. The waiting picture keeps its slot in the layout meanwhile.
        m_pGLContainer->show();
    }
}

void CHm3dViewer::Castle3DAfterInitialized()
{
    ApplyOcclusionCulling();
    // Zeroed beforehand, so a call that writes nothing leaves an empty text rather than random
    // bytes.
    char version[512] = {};
    CGE_GetCastleEngineVersion(version, sizeof version);
    const QString line = HM_EngineVersionLine(version, sizeof version);
    if (!line.isEmpty())
        AddNewWarning(line);
}

// Brings the window in line with the scene just loaded: viewpoints, rendering mode, sun controls
// and visibility first, the camera last. The visibility is read from the project before it is
// applied to the engine.
void CHm3dViewer::Castle3DAfterSceneLoaded()
{
    RebuildViewpointsMenu();
    UpdateNavigationButtons(true);
    if (!m_bPhong)
        CGE_SetVariableInt(10, 0);
    m_pActions[eMenuLegacyRendering]->setChecked(!m_bPhong);

    CHmProject* project = HM_GetCore()->m_Project.get();
    // Kept for the next SetScene(), which has to know whether this host was loaded with shadows
    // even if the project has since switched them off.
    m_bShadowsAtLoad = project && project->m_GlobalShadow.Enabled;
    DrawShadowsTheGlCan();
    m_pUi->ChkSunShadow->setChecked(m_bShadowsAtLoad);
    m_pUi->BtnSunPos->setEnabled(m_bShadowsAtLoad);
    m_pUi->BoxSunShadowTime->setEnabled(m_bShadowsAtLoad);
    if (project)
        LoadSunShadow(&project->m_GlobalShadow);

    LoadFloorLayerVisFromProject();
    ApplyFloorLayerVis();
    m_bSimpleGround = project && CHmTerrain::HasSimpleGroundColor(project, m_bShadowsAtLoad);
    DrawThisFormColorPicker(m_pUi->ImgGroundColor);

    // A camera saved before a rebuild takes precedence over the opening overview, so the person
    // goes on from the same spot.
    if (m_RebuildKeeper.IsSaved())
    {
        m_RebuildKeeper.ApplyState(m_pGLWidget, false);
        UpdateNavigationButtons(false);
    }
    else if (m_bOpenAtOverview)
    {
        // Once the engine has bound the scene's first viewpoint: examining
        // starts at the front view, and walking goes back to the start.
        QPointer<CHm3dViewer> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->m_pGLWidget)
                return;
            self->SwitchNavigation(HM_NAV_EXAMINE);
            self->UpdateNavigationButtons(false);
        });
    }
    // Cleared whichever way was taken: only the first scene loaded may open in the overview, later
    // ones leave the navigation mode alone.
    m_bOpenAtOverview = false;
}

void CHm3dViewer::Castle3DMarkViewerAsLoadedOK()
{
    CHmOptions* options = HM_GetOptions();
    // Saved at once instead of at the end of the program, so that the cleared mark survives even
    // if the program later ends abruptly. With no mark set, nothing is written.
    if (options->b3dViewCrashedLastTime)
    {
        options->b3dViewCrashedLastTime = false;
        options->SaveToRegistry();
    }
}

void CHm3dViewer::UpdateAfterTouchModeChanged()
{
    if (m_pGLWidget)
        m_pGLWidget->UpdateAfterTouchModeChanged(m_pGLContainer);
}

// ---- Window events ----

void CHm3dViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_bFitFramePending)
    {
        // Used up by this show; a later hide and show does not move the window again unless
        // PlaceOnScreenOf() was called in between.
        m_bFitFramePending = false;
        m_bFitFrameActive = true;
        m_nFitFrameTries = 0;
        // An invalid timer means "no frame seen yet"; FitFrameOnScreen() starts it at the first
        // report.
        m_FitFrameSince.invalidate();
        // Window managers that report the frame before the first move.
        QPointer<CHm3dViewer> self(this);
        for (int ms : {50, 250, 700})
            QTimer::singleShot(ms, this, [self] {
                if (self)
                    self->FitFrameOnScreen();
            });
    }
    if (m_bRestoreMaximized)
    {
        // Cleared before the call, as maximising can bring another show event, and so that a later
        // show leaves the window in the state the user chose.
        m_bRestoreMaximized = false;
        showMaximized();
    }
    if (m_pGLWidget)
        m_pGLWidget->requestActivate();
}

void CHm3dViewer::hideEvent(QHideEvent* event)
{
    // Also covers closing, since a closing window is hidden after closeEvent(). By then the engine
    // host is gone, which SaveOptions() does not mind.
    SaveOptions();
    QWidget::hideEvent(event);
}

void CHm3dViewer::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitFrameOnScreen();
    // Moving to a monitor with another scale changes the pixel ratio without changing the layout
    // size, so no resize would tell the engine. The small tolerance keeps rounding noise from
    // resetting the viewport on every move.
    if (m_pGLWidget && std::abs(devicePixelRatioF() - m_pGLWidget->GetUsedDpiPixRatio()) >= 1e-7)
        m_pGLWidget->ResetViewportSize();
}

void CHm3dViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitFrameOnScreen();
}

void CHm3dViewer::closeEvent(QCloseEvent* event)
{
    // A tour or a capture in progress checks this on its next round.
    m_bRunning = false;
    // The engine goes now, while its window still exists, instead of with the later deletion of
    // the viewer. No last picture is taken, as nobody would see it.
    RemoveCastleGlWidget(false);
    // The log is a window of its own and would otherwise stay open until the destructor runs. The
    // pointers are cleared because the destructor deletes the same member again.
    delete m_pLogWindow;
    m_pLogWindow = nullptr;
    m_pLogText = nullptr;
    if (!HM_GetCore()->m_bAppExiting && g_pViewerHost)
        g_pViewerHost->ActivateMainWindow();
    event->accept();
}
