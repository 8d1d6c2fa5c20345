// The viewer's log of engine messages, the frame rate in its title, the two
// OpenGL reports and the help window.

#include "viewer3d/Viewer3d.h"

#include <QDialog>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/ALocalize.h"
#include "foundation/TraceLog.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/Viewer3dForm.h"
#include "viewer3d/Viewer3dHelp.h"
#include "viewer3d/Viewer3dLog.h"

namespace
{
// Builds a dialog that is nothing but a read-only text box and hands the box back through text, so
// that the caller can fill it. The dialog is not shown here. The parent owns the dialog and the
// dialog owns the box, so the pointer handed back lives only as long as the dialog.
QDialog* NewTextDialog(QWidget* parent, const QString& title, int minWidth, int minHeight, QPlainTextEdit** text)
{
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    // Clears just the title bar's context help button; the dialog's other window flags stay as Qt
    // set them.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(dialog);
    // Without margins the text box reaches the edges of the window.
    layout->setContentsMargins(0, 0, 0, 0);
    *text = new QPlainTextEdit(dialog);
    (*text)->setReadOnly(true);
    (*text)->setMinimumSize(minWidth, minHeight);
    layout->addWidget(*text);
    // The box's minimum size decides the opening size, so the window starts as small as it may get
    // and can only be enlarged.
    dialog->resize(dialog->minimumSizeHint());
    return dialog;
}
} // namespace

// Creates the log on first need. Later calls leave the existing window alone, so the lines already
// collected stay, and m_pLogText can be used right after the call.
void CHm3dViewer::CreateLogWindow()
{
    if (m_pLogWindow)
        return;
    m_pLogWindow = NewTextDialog(this, QStringLiteral("Log - Warnings"), 600, 500, &m_pLogText);
}

void CHm3dViewer::MenuShowLogClick()
{
    // The user may open the log before any warning has come; it is then created here and shows
    // empty. Closing it merely hides it, since it has no delete-on-close attribute, so
    // m_pLogWindow stays valid.
    CreateLogWindow();
    m_pLogWindow->show();
    // An open log may lie behind other windows, where show() alone would change nothing.
    m_pLogWindow->raise();
}

// Takes one engine message: it is filtered, traced and then appended to the log. A message the
// filter refuses reaches neither the trace nor the window.
void CHm3dViewer::AddNewWarning(const QString& text)
{
    if (!HM_IsEngineWarningKept(text))
        return;
    HmTrace("CGE warning: %s\n", text.toUtf8().constData());
    // The window is created but not shown, so warnings gather quietly until the user opens the log
    // from the menu.
    CreateLogWindow();
    m_pLogText->appendPlainText(text);
}

void CHm3dViewer::OnFpsCalculated(double fps)
{
    setWindowTitle(HM_3dViewerTitle(m_bShowFps, fps));
}

void CHm3dViewer::MenuOpenGLInfoClick()
{
    // OpenGL answers for the context current on the calling thread, so the viewer's own context is
    // made current before the engine is asked.
    if (m_pGLWidget)
        m_pGLWidget->EnsureContextCurrent();
    // The buffer starts as zeros, so an engine that writes nothing gives an empty report. strnlen
    // stops at the buffer's end even when the text fills all 16000 bytes without a closing NUL.
    std::vector<char> buffer(16000, '\0');
    CGE_GetOpenGLInformation(buffer.data(), static_cast<int>(buffer.size()));
    const size_t length = strnlen(buffer.data(), buffer.size());
    ShowInfoDlg(QString::fromUtf8(buffer.data(), static_cast<qsizetype>(length)), this);
}

// Shows a report and returns when the user has closed it. The dialog deletes itself on closing, so
// neither dialog nor edit may be used after exec().
void CHm3dViewer::ShowInfoDlg(const QString& text, QWidget* parent)
{
    QPlainTextEdit* edit = nullptr;
    QDialog* dialog = NewTextDialog(parent, QStringLiteral("OpenGL Information"), 500, 500, &edit);
    edit->setPlainText(text);
    // Without this each report opened would stay in memory as a child of parent until the parent
    // itself goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->exec();
}

// Builds the report from a temporary context and an offscreen surface made with the same format,
// so no viewer window is needed. The OpenGL queries must stay between makeCurrent and doneCurrent.
QString CHm3dViewer::QtOpenGLInfoText(QWidget* parent)
{
    QString text = QStringLiteral("OpenGL Information as detected by Qt\n\n");
    QSurfaceFormat format;
    SetSurfaceFormat(&format);
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create())
        return text + QStringLiteral("Error creating OpenGL context\n");
    // A null screen makes Qt take the primary one.
    QOffscreenSurface surface(parent && parent->screen() ? parent->screen() : nullptr);
    surface.setFormat(format);
    surface.create();
    context.makeCurrent(&surface);
    QOpenGLFunctions* f = context.functions();
    // glGetString may answer null, for instance for a name the context does not support; that
    // becomes an empty string here.
    auto str = [f](GLenum name)
    {
        const GLubyte* s = f->glGetString(name);
        return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
    };
    if (f)
    {
        text += QStringLiteral("Vendor: %1\n").arg(str(GL_VENDOR));
        text += QStringLiteral("Renderer: %1\n").arg(str(GL_RENDERER));
        text += QStringLiteral("Version: %1\n").arg(str(GL_VERSION));
        text += QStringLiteral("Shading language version: %1\n").arg(str(GL_SHADING_LANGUAGE_VERSION));
    }
    else
        text += QStringLiteral("Error getting GL functions\n");
    // The format the context really got, which may differ from the one asked for above.
    const QSurfaceFormat actual = context.format();
    const QString profile = actual.profile() == QSurfaceFormat::CoreProfile            ? QStringLiteral("Core profile")
                            : actual.profile() == QSurfaceFormat::CompatibilityProfile ? QStringLiteral("Compatibility profile")
                                                                                       : QStringLiteral("No profile");
    text += QStringLiteral("OpenGL version: %1.%2; %3\n\n").arg(actual.majorVersion()).arg(actual.minorVersion()).arg(profile);
    auto yes = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    text += QStringLiteral("Direct rendering: %1\nDouble buffer: %2\nTriple buffer: %3\nMultisampling: %4\n\n")
                .arg(yes(actual.swapBehavior() == QSurfaceFormat::SingleBuffer),
                     yes(actual.swapBehavior() == QSurfaceFormat::DoubleBuffer),
                     yes(actual.swapBehavior() == QSurfaceFormat::TripleBuffer), yes(actual.samples() > 1));
    const QSurfaceFormat sf = surface.format();
    // The four colour sizes are written without separators, so 8 bits each read "8888". They and
    // the depth come from the surface, the samples from the context.
    text += QStringLiteral("Buffer size ARGB: %1%2%3%4\nDepth buffer size: %5\nSamples: %6\n")
                .arg(sf.alphaBufferSize())
                .arg(sf.redBufferSize())
                .arg(sf.greenBufferSize())
                .arg(sf.blueBufferSize())
                .arg(sf.depthBufferSize())
                .arg(actual.samples());
    if (f)
    {
        GLint maxTexture = 0;
        f->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
        text += QStringLiteral("Max texture size: %1\n\n").arg(maxTexture);
        QString names;
        int count = 0;
        QOpenGLExtraFunctions* extra = context.extraFunctions();
        // A core profile no longer offers the extensions as one string, so they are asked for one
        // by one by index.
        if (actual.profile() == QSurfaceFormat::CoreProfile && extra)
        {
            GLint n = 0;
            f->glGetIntegerv(GL_NUM_EXTENSIONS, &n);
            for (GLint i = 0; i < n; ++i)
            {
                const GLubyte* name = extra->glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
                if (name)
                    names += QStringLiteral(" ") + QString::fromUtf8(reinterpret_cast<const char*>(name));
            }
            // This is the driver's own number; a name that came back null is missing from the list
            // but still counted.
            count = n;
        }
        else
        {
            const QString all = str(GL_EXTENSIONS);
            names = QStringLiteral(" ") + all;
            // Skipping empty parts keeps a trailing space from counting: "GL_A GL_B " gives 2.
            count = static_cast<int>(all.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        }
        text += QStringLiteral("Extensions (%1): %2\n\n").arg(count).arg(names);
    }
    // The context lets go of the surface before the surface is destroyed.
    context.doneCurrent();
    surface.destroy();
    return text;
}

void CHm3dViewer::ShowQtOpenGLInfo(QWidget* parent)
{
    ShowInfoDlg(QtOpenGLInfoText(parent), parent);
}

// The dialog lives on the stack and is built anew at each click, so it follows the current state
// of the button row. exec() blocks until it is closed.
void CHm3dViewer::BtnHelpClick()
{
    const CHmLocalize* loc = HM_GetLoc();
    QDialog dialog(this);
    dialog.setWindowTitle(QString(loc->LocalizeMessage(4, "Help")) + QStringLiteral(" - ") +
                          QString(loc->LocalizeMessage(48, "3D")));
    dialog.setWindowFlags((dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint &
                           ~Qt::WindowMinimizeButtonHint & ~Qt::WindowMaximizeButtonHint));
    auto* layout = new QVBoxLayout(&dialog);
    const Ui_CHm3dViewer& ui = *m_pUi;
    // Each row ties a button to the number of its text in the help section and to the English
    // default. A new button needs a row here with a number of its own.
    HM_Fill3dViewerHelp(&dialog, layout,
                        {{ui.BtnNavWalk, 41, "Walk: on the floor, at eye height"},
                         {ui.BtnNavFly, 42, "Fly: freely through the rooms"},
                         {ui.BtnNavExamine, 43, "Examine: turn the model in front of you"},
                         {ui.BtnViewPrev, 44, "Previous viewpoint"},
                         {ui.BtnViewpoints, 45, "List of viewpoints; add or edit one"},
                         {ui.BtnViewNext, 46, "Next viewpoint"},
                         {ui.BtnViewPlay, 47, "Visit all viewpoints; a second click stops"},
                         {ui.BtnSnapshot, 48, "Save the view as a picture"},
                         {ui.BtnVideo, 49, "Capture a movie from the viewpoints"},
                         {ui.BtnReload, 50, "Draw the scene again from the plan"},
                         {ui.BtnLayersVis, 51, "Floors, layers, walls, ground and sun"},
                         {ui.BtnGear, 52, "Settings of the view"},
                         {ui.BtnHelp, 53, "This help"}});
    // Its own size, which gives every wrapped text the lines it needs; the
    // window keeps it.
    dialog.adjustSize();
    dialog.setFixedSize(dialog.size());
    dialog.exec();
}
