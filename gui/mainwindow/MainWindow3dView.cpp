// "Explore in 3D": the core writes the project's scene and the window shows
// it in the program's own 3D viewer, in a web page in the desktop's browser,
// or in the desktop's application for X3D files, as the settings say.

#include "mainwindow/MainWindow.h"

#include <QMessageBox>
#include <QTimer>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "platform/AppHelperQt.h"
#include "platform/SaveFileQt.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Utils.h"
#include "objects/X3dExport.h"
#include "viewer3d/ActiveX3dWnd.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Viewer3d.h"

namespace
{
// The viewer's way back to this window; the viewer library sits below ours.
class CHmMainWindow3dHost : public IHm3dViewerHost
{
public:
    void DoMainToolbarAction(int code, int listIndex) override
    {
        if (CHmMainWindow* main = CHmMainWindow::GetInstance())
            main->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(code), listIndex);
    }
    void Close3DViewer() override
    {
        if (CHmMainWindow* main = CHmMainWindow::GetInstance())
            main->Close3DViewer();
    }
    CHm3dViewer* Get3DViewer() override
    {
        CHmMainWindow* main = CHmMainWindow::GetInstance();
        return main ? main->m_p3dViewer : nullptr;
    }
    void On3DViewerDestroyed(CHm3dViewer* viewer) override
    {
        CHmMainWindow* main = CHmMainWindow::GetInstance();
        if (main && main->m_p3dViewer == viewer)
            main->m_p3dViewer = nullptr;
    }
    void ActivateMainWindow() override
    {
        if (CHmMainWindow* main = CHmMainWindow::GetInstance())
        {
            main->raise();
            main->activateWindow();
        }
    }
    QWidget* GetMainWidget() override { return CHmMainWindow::GetInstance(); }
};

// The cameras a scene of the project holds, as text: the project's own
// viewpoints, or the start the scene writer makes for a project without.
CHmString SceneViewpointsText(const CHmProject& project)
{
    CHmViewpointSet set;
    set.m_Viewpoints = project.m_Viewpoints.m_Viewpoints;
    set.m_bIncludeStd = project.m_Viewpoints.m_bIncludeStd;
    set.m_bAllFloors = project.m_Viewpoints.m_bAllFloors;
    HM_GetCore()->Init3DViewpoints(&set);
    CHmString text = CHmString(set.m_bIncludeStd ? "1" : "0") + (set.m_bAllFloors ? "1" : "0") + "\n";
    for (const CHmViewpoint& vp : set.m_Viewpoints)
        text += vp.SaveToString() + "\n";
    return text;
}

void InstallViewerHost()
{
    static CHmMainWindow3dHost host;
    if (CHm3dViewer::GetHost() == &host)
        return;
    CHm3dViewer::SetHost(&host);
    // Measuring a model needs the one engine instance: the viewer goes first.
    HM_SetEngineViewerCloser([] { host.Close3DViewer(); });
}
} // namespace

CHmMainWindow::SHm3dViewModeArgs CHmMainWindow::Get3dViewModeArgs(int open3DViewMode)
{
    SHm3dViewModeArgs args;
    args.bBuiltIn = open3DViewMode == 0;
    args.nViewerMode = args.bBuiltIn ? HM_3D_VIEWER_BUILTIN : HM_3D_VIEWER_OTHER;
    args.nLightSet = open3DViewMode == 1 ? 8 : 16;
    args.bWebPage = open3DViewMode == 1 || open3DViewMode == 2;
    args.nUrlMode = args.bWebPage ? HM_X3D_URL_INLINE_BASE64 : HM_X3D_URL_FILES;
    return args;
}

CHmString CHmMainWindow::Get3DProjectId()
{
    const CHmProject* project = HM_GetCore()->m_Project.get();
    return project ? project->m_sStoragePath : CHmString();
}

CHm3dActiveXWnd* CHmMainWindow::Get3dActiveXWnd()
{
    if (!m_p3dActiveXWnd)
    {
        InstallViewerHost();
        CHm3dActiveXWnd::s_fnDestroyed = [](CHm3dActiveXWnd* wnd) {
            CHmMainWindow* main = CHmMainWindow::GetInstance();
            if (main && main->m_p3dActiveXWnd == wnd)
                main->m_p3dActiveXWnd = nullptr;
        };
        m_p3dActiveXWnd = new CHm3dActiveXWnd(nullptr);
    }
    return m_p3dActiveXWnd;
}

void CHmMainWindow::Close3DViewer()
{
    if (m_p3dViewer)
        m_p3dViewer->close();
}

void CHmMainWindow::Show3D()
{
    CHmAppCore* core = HM_GetCore();
    if (core->GetActiveEditor())
        return;
    CHmProject* project = core->m_Project.get();
    if (!project)
        return;
    // The engine may take the process down on a bad driver: keep the work.
    if (project->IsModified())
        SaveProjectToAutoSaveFile();

    CHmOptions* options = HM_GetOptions();
    if (options->b3dViewCrashedLastTime)
    {
        options->b3DUsePhongShaderPipeline = false;
        // The sun's shadows are the heaviest part of a scene for a driver:
        // left on, they could end the next try the same way.
        project->m_GlobalShadow.Enabled = false;
        QMessageBox::warning(this, QStringLiteral("Warning"),
                             QStringLiteral("3D viewer crashed last time at start. Trying old legacy rendering, "
                                            "without anti-aliasing, effects and sun shadows now.\nThis can be "
                                            "switched back on in the 3D Viewer Settings menu and with \"Sun "
                                            "shadow\" in the viewer's layers pane."),
                             QMessageBox::Ok);
    }

    // Without viewpoints of its own the scene gets a walking start in the
    // project's middle, which the project does not keep: each new look at
    // such a project is the overview.
    const bool overview = project->m_Viewpoints.m_Viewpoints.empty();

    const SHm3dViewModeArgs args = Get3dViewModeArgs(options->nOpen3DViewMode);
    CHmString scene;
    CHm3DFloorLayerVis visibility;
    if (!core->CreateWrlExportFile(scene, static_cast<EHm3dViewerMode>(args.nViewerMode),
                                   options->b3DUsePhongShaderPipeline, args.nLightSet, true, &visibility,
                                   static_cast<EHmX3dUrlProcessing>(args.nUrlMode), CHmString()))
    {
        // Nothing to show: the scene shown last time is kept.
        HM_ReportFileNotWritten(QString(scene), this);
        return;
    }

    const CHmString projectId = Get3DProjectId();
    bool sameProject = projectId == m_sLast3DProjectId;
    m_sLast3DProjectId = projectId;

    if (!args.bBuiltIn)
    {
        if (args.bWebPage)
        {
            const CHmString page = CHmUtils::GetUserDocsPath() + "ve3d.html";
            if (core->CreateWebpageForX3D(page, static_cast<EHm3dTargetWindow>(options->nOpen3DViewMode), scene))
            {
                if (g_pAppHelper)
                    CHmAppHelperQt::OpenOwnOutput(page);
                return;
            }
        }
        if (g_pAppHelper)
            CHmAppHelperQt::OpenOwnOutput(scene);
        return;
    }

    m_sLast3DViewpoints = SceneViewpointsText(*project);
    InstallViewerHost();
    if (m_p3dViewer)
    {
        if (m_p3dViewer->isMinimized())
        {
            m_p3dViewer->setWindowState(m_p3dViewer->windowState() & ~Qt::WindowMinimized);
            m_p3dViewer->activateWindow();
        }
    }
    else
    {
        HmTrace("3D: Preparing new 3D viewer\n");
        const bool crashed = options->b3dViewCrashedLastTime;
        if (!crashed)
        {
            // Left set if the engine's start takes the process down.
            options->b3dViewCrashedLastTime = true;
            options->SaveToRegistry();
        }
        m_p3dViewer = new CHm3dViewer(crashed, nullptr);
        if (!m_p3dViewer->CorrectDriversDetected())
        {
            QMessageBox box(QMessageBox::Warning, HM_GetLoc()->LocalizeMessage(33, "Warning"),
                            QStringLiteral("Incorrect graphics card drivers detected.<br>Please install the proper "
                                           "drivers.<br><br><a href=\"https://www.vellomar.example/"
                                           "help-3d-viewer-crashing.php\">Hints on our web</a>"),
                            QMessageBox::Ok, this);
            box.setTextFormat(Qt::RichText);
            box.exec();
        }
        sameProject = false;
        m_p3dViewer->PlaceOnScreenOf(this);
    }
    m_p3dViewer->show();
    m_p3dViewer->raise();
    if (overview && !sameProject)
        m_p3dViewer->OpenNextSceneAtOverview();
    HmTrace("3D: before SetScene\n");
    m_p3dViewer->SetScene(scene, visibility, options->b3DUsePhongShaderPipeline, sameProject);
    HmTrace("3D: after SetScene\n");
}

void CHmMainWindow::Refresh3DViewerViewpoints()
{
    const CHmProject* project = HM_GetCore()->m_Project.get();
    if (!m_p3dViewer || !project || Get3DProjectId() != m_sLast3DProjectId ||
        SceneViewpointsText(*project) == m_sLast3DViewpoints)
        return;
    if (!m_p3DViewpointsRefresh)
    {
        m_p3DViewpointsRefresh = new QTimer(this);
        m_p3DViewpointsRefresh->setSingleShot(true);
        m_p3DViewpointsRefresh->setInterval(200);
        connect(m_p3DViewpointsRefresh, &QTimer::timeout, this, [this] {
            CHmAppCore* core = HM_GetCore();
            const CHmProject* shown = core->m_Project.get();
            if (!m_p3dViewer || !shown || Get3DProjectId() != m_sLast3DProjectId)
                return;
            const CHmOptions* options = HM_GetOptions();
            const SHm3dViewModeArgs args = Get3dViewModeArgs(0);
            CHmString scene;
            CHm3DFloorLayerVis visibility;
            if (!core->CreateWrlExportFile(scene, HM_3D_VIEWER_BUILTIN, options->b3DUsePhongShaderPipeline,
                                           args.nLightSet, true, &visibility,
                                           static_cast<EHmX3dUrlProcessing>(args.nUrlMode), CHmString()))
                return;
            m_sLast3DViewpoints = SceneViewpointsText(*shown);
            // The same project: the camera and the floors shown stay.
            m_p3dViewer->SetScene(scene, visibility, options->b3DUsePhongShaderPipeline, true);
        });
    }
    m_p3DViewpointsRefresh->start();
}
