// Getting things out of the 3D viewer: a picture of the view, the loaded
// scene written by the engine, and a movie flown along the viewpoints.

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "foundation/ALocalize.h"
#include "platform/SaveFileQt.h"
#include "foundation/AppHelper.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/VideoExport.h"
#include "viewer3d/Viewer3d.h"
#include "viewer3d/Viewer3dForm.h"
#include "widgets/FileDialog.h"

// Writes the viewer's current frame to the given path. Before the engine widget exists and is
// initialised it returns without a message; only a failed write is reported to the user.
void CHm3dViewer::SaveScreenshotToFile(const CHmString& path)
{
    if (!m_pGLWidget || !m_pGLWidget->IsAfterInit())
        return;
    const QImage picture = m_pGLWidget->GrabFrame();
    if (!HM_SavePictureFile(picture, QString(path)))
        HM_ReportFileNotWritten(QString(path), this);
}

void CHm3dViewer::BtnSnapshotClick()
{
    const CHmString path = CHmFileDialog::getSaveFileName(
        this, HM_GetLoc()->LocalizeMessage(23, "Save as image"), "3D.jpg", QStringLiteral("JPEG (*.jpg)"));
    if (!path.IsEmpty())
        SaveScreenshotToFile(path);
}

void CHm3dViewer::SaveSceneToFile(const CHmString& path)
{
    // The helper turns the path into the bytes that the file system expects. When there is no
    // helper, the path's own characters are converted directly.
    const CHmStringA bytes = g_pAppHelper ? g_pAppHelper->GetFileSystemRepresentation(path) : CHmStringA(path.c_str());
    CGE_SaveSceneToFile(bytes.c_str(), 4);
}

void CHm3dViewer::MenuSaveSceneToFileClick()
{
    const CHmLocalize* loc = HM_GetLoc();
    const CHmString path = CHmFileDialog::getSaveFileName(
        this, loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 43, "Export 3D Scene to File"),
        "3DScene.x3d", QStringLiteral("X3D (*.x3d);;STL (*.stl);;VRML (*.wrl)"));
    if (!path.IsEmpty())
        SaveSceneToFile(path);
}

void CHm3dViewer::BtnVideoClick()
{
    if (!m_pGLWidget)
        return;
    // The same button starts and stops the movie. During a capture this click arrives through
    // processEvents in RunMovieCapture, so clearing the flag is enough: the loops there test it
    // before the next frame and finish by themselves.
    if (m_bRunning)
    {
        m_bRunning = false;
        return;
    }
    // The exporter can live on the stack because RunMovieCapture returns only when the capture has
    // ended. 25 is the frame rate that GetFps hands back there.
    CHmVideoExport exporter(25, this);
    if (!exporter.GetSaveFilename())
        return;
    RunMovieCapture(exporter);
}

void CHm3dViewer::RunMovieCapture(CHmVideoExport& exporter)
{
    const int fps = exporter.GetFps();
    QDialog* progressWindow = new QDialog(this);
    progressWindow->setWindowTitle(m_pUi->BtnVideo->toolTip());
    progressWindow->setWindowFlags(progressWindow->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(progressWindow);
    auto* progress = new QProgressBar(progressWindow);
    // Five viewpoints give the range 0 to 4. The lower bound of 0 keeps an empty viewpoint list
    // from producing a maximum of -1.
    progress->setRange(0, std::max(0, m_nViewpointCount - 1));
    progress->setValue(0);
    progress->setMinimumWidth(230);
    layout->addWidget(progress);
    progressWindow->resize(progressWindow->minimumSizeHint());
    // Closing the progress window ends the capture after the frame in progress.
    connect(progressWindow, &QDialog::finished, this, [this] { m_bRunning = false; });
    progressWindow->show();

    // Events handled during the capture may destroy the viewer or the progress window. These
    // guarded pointers turn null in that case, which a plain pointer would not.
    const QPointer<CHm3dViewer> self(this);
    const QPointer<QDialog> window(progressWindow);
    m_bRunning = true;
    CGE_SetVariableInt(6, 1);
    MoveToViewpoint(0, false);
    bool accepted = true;

    auto grab = [this]
    {
        m_pGLWidget->updateGL();
        return m_pGLWidget->GrabFrame();
    };
    // Adds a standing still at a viewpoint by repeating one grabbed picture, if the pause option
    // is checked. It shares the accepted flag with the main loop, so a refused frame ends the
    // whole capture.
    auto hold = [&](int index)
    {
        if (!m_pActions[eMenuPauseMovie]->isChecked())
            return;
        QImage still = grab();
        const int frames = HM_MovieHoldFrames(GetViewpoint(index), fps);
        for (int i = 0; i < frames && accepted && m_bRunning; ++i)
            accepted = exporter.AddFrame(still);
    };

    hold(0);
    // Each pass flies one leg, so four viewpoints make three legs. The loop depends on
    // MoveToViewpoint to advance m_nCurrentViewpoint.
    while (m_nCurrentViewpoint < m_nViewpointCount - 1 && m_bRunning && accepted)
    {
        int frames = 0;
        float step = 0;
        HM_MovieMoveTiming(GetViewpoint(m_nCurrentViewpoint), fps, frames, step);
        MoveToViewpoint(m_nCurrentViewpoint + 1, true);
        // A missing engine answers -1: only a positive value means moving.
        for (int o = 0; CGE_GetVariableInt(4) > 0 && accepted && m_bRunning; ++o)
        {
            // Scene time moves by a calculated step per frame and not by the clock, so slow
            // drawing doesn't change the speed of the finished movie.
            CGE_IncreaseSceneTime(HM_MovieFrameStep(step, o, frames));
            QImage frame = grab();
            accepted = exporter.AddFrame(frame);
            progress->setValue(m_nCurrentViewpoint);
            // Lets a stop click or the closing of the progress window through. The viewer may be
            // gone afterwards, so self is tested before any member is read.
            QApplication::processEvents();
            if (!TourMayContinue(self) || !m_pGLWidget)
                return;
        }
        hold(m_nCurrentViewpoint);
    }
    CGE_SetVariableInt(6, 0);
    m_bRunning = false;
    // The guarded pointer is null if the window has already been destroyed, and deleting null does
    // nothing.
    delete window.data();
}
