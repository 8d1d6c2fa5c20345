// The 3D scene-control window: its toolbar, texts and stored geometry.

#include "viewer3d/ActiveX3dWnd.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "viewer3d/Viewer3d.h"

// Empty until someone assigns it; the destructor tests for that before calling.
std::function<void(CHm3dActiveXWnd*)> CHm3dActiveXWnd::s_fnDestroyed;

namespace
{
constexpr int kExportCommand = 87;
constexpr int kExplore3DCommand = 68;
constexpr int kMinWidth = 174;

// A build without the program's pictures keeps the buttons plain.
QIcon Picture(const char* path)
{
    // The check is needed because a QIcon made from a missing path need not count as null, whereas
    // a default one does.
    return QFile::exists(QString::fromLatin1(path)) ? QIcon(QString::fromLatin1(path)) : QIcon();
}

// Does nothing while the viewer has no host, so the buttons can be pressed at any time.
void SendCommand(int code)
{
    if (IHm3dViewerHost* host = CHm3dViewer::GetHost())
        host->DoMainToolbarAction(code, -1);
}
} // namespace

CHm3dActiveXWnd::CHm3dActiveXWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName("CHm3dActiveXWnd");
    setMinimumSize(600, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    // The icon side is scaled by the screen's pixel ratio and rounded: at a ratio of 1.5, 25
    // becomes 37.5 and then 38.
    const int n = static_cast<int>(std::lround(25 * devicePixelRatioF()));
    toolbar->setIconSize(QSize(n, n));
    m_pCapture =
        toolbar->addAction(Picture(":/icons/svg/v3dCapture.svg"), "Capture", this, &CHm3dActiveXWnd::BtnCaptureClick);
    m_pExport =
        toolbar->addAction(Picture(":/icons/svg/tbExport.svg"), "Export", this, &CHm3dActiveXWnd::BtnExportClick);
    m_pRefresh =
        toolbar->addAction(Picture(":/icons/svg/v3dReload.svg"), "Refresh", this, &CHm3dActiveXWnd::BtnRefreshClick);
    layout->addWidget(toolbar);
    layout->addStretch();
    // The three actions must exist by now, since Localize() writes to them and their pointers have
    // no initial value.
    Localize();
    RestoreGeometry();
}

CHm3dActiveXWnd::~CHm3dActiveXWnd()
{
    if (s_fnDestroyed && !HM_GetCore()->m_bAppExiting)
        s_fnDestroyed(this);
}

void CHm3dActiveXWnd::RestoreGeometry()
{
    const CHmOptions* options = HM_GetOptions();
    int x = 0, y = 0, w = 0, h = 0;
    // A stored text such as "100~50~800~600~" gives x, y, width and height. A shorter text, or one
    // without four numbers, leaves the window at its default place and size.
    if (options->sView3DFormSize.Length() > 9 &&
        std::sscanf(options->sView3DFormSize.c_str(), "%d~%d~%d~%d~", &x, &y, &w, &h) == 4)
    {
        w = std::max(w, kMinWidth);
        // If the stored corner lies on no screen, for instance after a monitor was removed, the
        // window's own screen is used instead.
        QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
        if (!screen)
            screen = this->screen();
        if (screen)
        {
            const QRect area = screen->availableGeometry();
            x = std::max(x, area.left());
            y = std::max(y, area.top());
            // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919, x
            // = 1800 with a width of 400 moves to 1920 - 400 = 1520.
            if (x + w > area.right() + 1)
                x = area.right() + 1 - w;
            if (y + h > area.bottom() + 1)
                y = area.bottom() + 1 - h;
            move(x, y);
            resize(w, h);
        }
    }
    int unused = 0, maximised = 0;
    // The second number is the maximised flag; the first is read only to get past it. The normal
    // geometry is set before this, so that leaving the maximised state returns to it.
    if (options->sView3DFormOptions.Length() > 2 &&
        std::sscanf(options->sView3DFormOptions.c_str(), "%d~%d~", &unused, &maximised) == 2 && maximised > 0)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CHm3dActiveXWnd::SaveOptions()
{
    CHmOptions* options = HM_GetOptions();
    // A minimised window keeps the geometry stored earlier; only the options text below is
    // rewritten.
    if (!isMinimized())
    {
        const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
        // move() places the frame, but normalGeometry() leaves the frame out, so its offset is
        // added. With the frame at 0, the content at 30 and a normal y of 130, the stored y is 0 +
        // 130 - 30 = 100.
        const int x = frameGeometry().x() + normal.x() - geometry().x();
        const int y = frameGeometry().y() + normal.y() - geometry().y();
        char text[64];
        // Four numbers of at most 11 characters, four tildes and the final zero need 49 bytes, so
        // 64 are enough.
        std::snprintf(text, sizeof(text), "%d~%d~%d~%d~", x, y, normal.width(), normal.height());
        options->sView3DFormSize = text;
    }
    options->sView3DFormOptions = CHmString("0~") + (isMaximized() ? "1~" : "0~");
}

void CHm3dActiveXWnd::Localize()
{
    CHmLocalize* loc = HM_GetLoc();
    setWindowTitle(QString(loc->LocalizeMessage(48, "3D")) + " @ Vellomar - " + QString(m_sSceneFile));
    m_pCapture->setText(QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], 7, "Capture")));
    m_pExport->setText(QString(loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eExportHTMLDlg], 1, "Export")));
    m_pRefresh->setText(QString(loc->LocalizeMessage(78, "Refresh")));
}

void CHm3dActiveXWnd::UpdateButtonsWithAutoDarkIcons()
{
    m_pCapture->setIcon(Picture(":/icons/svg/v3dCapture.svg"));
    m_pRefresh->setIcon(Picture(":/icons/svg/v3dReload.svg"));
}

void CHm3dActiveXWnd::BtnExportClick()
{
    SendCommand(kExportCommand);
}
void CHm3dActiveXWnd::BtnRefreshClick()
{
    SendCommand(kExplore3DCommand);
}

void CHm3dActiveXWnd::showEvent(QShowEvent* event)
{
    // The texts are set again at each showing, so a language changed while the window was hidden
    // takes effect.
    Localize();
    QWidget::showEvent(event);
}

void CHm3dActiveXWnd::hideEvent(QHideEvent* event)
{
    // Hiding is the moment the geometry is stored, while the window still has its place and state.
    SaveOptions();
    DestroyActiveXControl();
    QWidget::hideEvent(event);
}
