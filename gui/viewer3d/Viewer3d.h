#pragma once

// The 3D viewer window: the engine host with a tool pane (floors and layers,
// wall style, ground, effects, sun) and a row of buttons (navigation,
// viewpoints, capture, refresh, settings, help).
//
// Sources: Viewer3d.cpp (construction, scene loading, the engine host and the
// waiting picture, options, window events), Viewer3dLog.cpp (log, reports,
// help), Viewer3dScene.cpp (floors, layers, walls, ground and sun in the
// loaded scene), Navigation.cpp (navigation, viewpoints, tours, keys),
// Snapshot.cpp (pictures, scene export, movie capture).
//
// The window reaches the main window only through IHm3dViewerHost, since the
// viewer library sits below the main window's.

#include <QPointer>
#include <functional>
#include <QElapsedTimer>
#include <memory>
#include <QWidget>

#include "graphics/GroupColors.h"
#include "objects/X3dExport.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/Navigation.h"

class QAction;
class QDialog;
class QMenu;
class QPlainTextEdit;
class QSurfaceFormat;
class QTreeWidgetItem;
class CHmColorPickerLabel;
class CHmGlobalShadow;
class CHmViewpoint;
class GLWidget;
class Ui_CHm3dViewer;
class CHm3dViewer;

// What the viewer needs of the main window; the main window registers itself.
class IHm3dViewerHost
{
public:
    virtual ~IHm3dViewerHost() = default;
    // The window-level dispatcher (command code, list index).
    virtual void DoMainToolbarAction(int code, int listIndex) = 0;
    // Closes the viewer window when one is open.
    virtual void Close3DViewer() = 0;
    // The one viewer the main window holds, or null.
    virtual CHm3dViewer* Get3DViewer() = 0;
    // The viewer is being destroyed: forget the pointer to it.
    virtual void On3DViewerDestroyed(CHm3dViewer* viewer) = 0;
    // Raises and activates the main window.
    virtual void ActivateMainWindow() = 0;
    // The main window itself (its screen hosts off-screen surfaces); may be null.
    virtual QWidget* GetMainWidget() = 0;
};

// The choices of a floor's lower and upper wall groups under a wall style
// (0 solid, 1 invisible, 2 halved); 0 shows a group, -1 hides it.
void HM_WallGroupChoices(int style, bool nextVisible, int& lower, int& upper);

class QAbstractNativeEventFilter;

class CHm3dViewer : public QWidget, public CHmColorDialogDelegate, public IHmEngineHostViewer
{
    Q_OBJECT
public:
    // The settings menu, in its order.
    enum EMenuEntry
    {
        eMenuPauseMovie,
        eMenuEdgeEnhance,
        eMenuSoftShadows,
        eMenuWalkingEffect,
        eMenuMouseLook,
        eMenuExportScene,
        eMenuLegacyRendering,
        eMenuAntiAliasing,
        eMenuOcclusionCulling,
        eMenuSaveCpu,
        eMenuShowLog,
        eMenuOpenGLInfo,
        eMenuEntryCount
    };

    CHm3dViewer(bool crashedLastTime, QWidget* parent = nullptr);
    ~CHm3dViewer() override;

    // The main window's side; null until it registers (tests leave it null).
    static void SetHost(IHm3dViewerHost* host);
    static IHm3dViewerHost* GetHost();

    // Engine library loading and model measuring (the engine loader's).
    static void LoadCGELibraryAsync();
    static void SetSurfaceFormat(QSurfaceFormat* format);
    static bool GetProtoSize(const CHmString& path, const CHmString& protoName, bool appearanceField,
                             float& xMin, float& xMax, float& yMin, float& yMax, float& zMin, float& zMax);

    void SetScene(const CHmString& scenePath, const CHm3DFloorLayerVis& visibility, bool phong, bool keepView);
    void SaveOptions();
    // Places the window wholly on the screen that holds that window (the
    // main window), at its stored place when that lies there. The frame the
    // window manager gives this window is measured once it is shown, and the
    // window moves and shrinks to bring that frame onto the screen.
    void PlaceOnScreenOf(const QWidget* anchor);
    // The next scene loaded with a fresh camera opens at the standard view
    // from above the front, in examine navigation: for a project whose only
    // viewpoint is the walking start the export gave it.
    void OpenNextSceneAtOverview() { m_bOpenAtOverview = true; }
    void UpdateAfterTouchModeChanged();
    void UpdateButtonsWithAutoDarkIcons();
    void Localize();
    bool CorrectDriversDetected() const { return true; }
    // The window system reports a native window destroyed: when it is one of
    // this window's (another X client destroyed it, not the window manager's
    // close), the engine lets go of it at once and the viewer goes, so that
    // the next "Explore in 3D" opens a new one.
    void OnNativeWindowDestroyed(quintptr window);

    // Called by the engine host.
    bool IsLayoutDisabled() const override;
    void Castle3DAfterInitialized() override;
    void Castle3DAfterSceneLoaded() override;
    void Castle3DMarkViewerAsLoadedOK() override;
    void ShowWaiterImage(bool show) override;
    bool OnKeyPress(int key) override;
    void UpdateNavigationButtons(bool setOptions) override;
    void AddNewWarning(const QString& text) override;

    // Log, reports and help (Viewer3dLog.cpp).
    void CreateLogWindow();
    QPlainTextEdit* GetLogText() const { return m_pLogText; }
    static void ShowInfoDlg(const QString& text, QWidget* parent);
    static void ShowQtOpenGLInfo(QWidget* parent);
    // The toolkit's report as text (shown by ShowQtOpenGLInfo).
    static QString QtOpenGLInfoText(QWidget* parent);

    // Navigation and viewpoints (Navigation.cpp).
    void SwitchNavigation(int type);
    void MoveToViewpoint(int index, bool animated);
    const CHmViewpoint* GetViewpoint(int index) const;
    int GetCurrentViewpoint() const { return m_nCurrentViewpoint; }
    int GetViewpointCount() const { return m_nViewpointCount; }
    QMenu* GetViewpointsMenu() const { return m_pViewpointsMenu; }
    bool IsRunning() const { return m_bRunning; }
    void SetRunning(bool running) { m_bRunning = running; }
    bool IsShowingFps() const { return m_bShowFps; }

    // Pictures and scene export (Snapshot.cpp).
    void SaveScreenshotToFile(const CHmString& path);
    void SaveSceneToFile(const CHmString& path);
    // The capture loop behind the movie button, once the exporter has its
    // file: moves and grabs frames from viewpoint to viewpoint.
    void RunMovieCapture(class CHmVideoExport& exporter);

    // Floors, layers, walls, ground and sun (Viewer3dScene.cpp).
    void LoadFloorLayerVisFromProject();
    void ApplyFloorLayerVis();
    void LoadSunShadow(const CHmGlobalShadow* shadow);
    // True while the loaded scene is drawn without the sun's shadows that
    // the project asks for, because the GL cannot draw them.
    bool IsDrawingWithoutShadows() const { return m_bShadowsUndrawable; }
    void ColorDialogFinalize(CHmColorDialogParams* params) override;
    void DrawThisFormColorPicker(CHmColorPickerLabel* label);
    const CHm3DFloorLayerVis& GetVisibility() const { return m_Visibility; }

    QAction* GetMenuAction(EMenuEntry entry) const { return m_pActions[entry]; }
    GLWidget* GetGLWidget() const { return m_pGLWidget; }
    const CHmString& GetScenePath() const { return m_sScenePath; }
    Ui_CHm3dViewer* GetForm() const { return m_pUi; }

public Q_SLOTS:
    void OnFpsCalculated(double fps);
    void BtnReloadClick();
    void BtnNavWalkClick();
    void BtnNavFlyClick();
    void BtnNavExamineClick();
    void BtnViewPrevClick();
    void BtnViewNextClick();
    void BtnViewpointsClick();
    void BtnViewPlayClick();
    void BtnSnapshotClick();
    void BtnVideoClick();
    void BtnHelpClick();
    void BtnColorClick();
    void MoveToViewpointClick();
    void MenuAddViewpointClick();
    void MenuEditViewpointsClick();
    void MenuMouseLookClick();
    void MenuShowLogClick();
    void MenuOpenGLInfoClick();
    void MenuSaveSceneToFileClick();
    void MenuFloorLayerSwitchClick();
    void MenuEdgeEnhanceClick();
    void MenuSoftShadowsClick();
    void MenuWalkingEffectClick();
    void MenuLegacyRenderingClick();
    void MenuAntiAliasingClick();
    void MenuOcclusionCullingClick();
    void MenuSaveCpuClick();
    void SetNavigationOptionsToCGE();
    void OnFloorLayerVisibilityChanged(int floor, int layer, bool visible);
    void OnWallsVisibilityChanged(int style);
    void OnSunShadowTimeOrPosChanged(CHmGlobalShadow* shadow);

private Q_SLOTS:
    void on_treeWidget_itemChanged(QTreeWidgetItem* item, int column);
    void on_CbWallsTransp_currentIndexChanged(int index);
    void on_ChkSunShadow_clicked(bool checked);
    void on_BtnSunPos_clicked();
    void on_EdDate_dateChanged(const QDate& date);
    void on_SliderDate_valueChanged(int value);
    void on_EdTime_timeChanged(const QTime& time);
    void on_SliderTime_valueChanged(int value);
    void on_ChkDaylightSaving_clicked(bool checked);
    void on_ChkShowSunObject_clicked(bool checked);
    void on_ChkEffectSSAO_clicked(bool checked);
    void on_ChkEffectEdgeEnhance_clicked(bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keeps a host that is not yet in the layout over the waiting picture.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateCastleGlWidget();
    void RemoveCastleGlWidget(bool keepLastPicture);
    void CaptureWaiterImage();
    void RebuildViewpointsMenu();
    void ApplyEdgeEnhance();
    void ApplySoftShadows();
    void ApplyOcclusionCulling();
    // After a scene load with the sun on: where the GL cannot draw its
    // shadows, the scene goes without them and the user is told.
    void DrawShadowsTheGlCan();
    // One edit of the project's sun from a tool pane control, then the sun
    // of the loaded scene follows.
    void EditProjectSun(const std::function<void(CHmGlobalShadow&)>& edit);
    // True while the tour may go on: the program is not exiting and the
    // viewer still exists (checked after every event processing).
    static bool TourMayContinue(const QPointer<CHm3dViewer>& self);
    // While the window manager frames the newly placed window: its own frame
    // measured, and the frame brought onto the screen's work area.
    void FitFrameOnScreen();

    Ui_CHm3dViewer* m_pUi = nullptr;         // owned
    GLWidget* m_pGLWidget = nullptr;         // owned by m_pGLContainer
    QWidget* m_pGLContainer = nullptr;       // child of this window
    QDialog* m_pLogWindow = nullptr;         // child of this window
    QPlainTextEdit* m_pLogText = nullptr;    // inside m_pLogWindow
    QMenu* m_pViewpointsMenu = nullptr;      // child of this window
    QMenu* m_pSettingsMenu = nullptr;        // child of this window
    QAction* m_pActions[eMenuEntryCount] = {};
    CHmString m_sScenePath;
    bool m_bRestoreMaximized = false;
    // From the show that follows PlaceOnScreenOf until a moment after the
    // window manager first reported its frame, the window's frame is brought
    // onto the screen as the window manager reports it.
    QElapsedTimer m_FitFrameSince;
    bool m_bFitFramePending = false;
    bool m_bFitFrameActive = false;
    int m_nFitFrameTries = 0;
    bool m_bOpenAtOverview = false;
    bool m_bShadowsAtLoad = false;
    bool m_bShadowsUndrawable = false;
    // Said once while the sun stays on; a scene loaded without the sun lets
    // the next one with it say so again.
    bool m_bShadowsUndrawableTold = false;
    bool m_bRebuildPending = false;
    bool m_bPhong = true;
    bool m_bSimpleGround = false;
    int m_nCurrentViewpoint = 0;
    int m_nViewpointCount = 0;
    bool m_bRunning = false;
    bool m_bWindowLost = false;
    std::unique_ptr<QAbstractNativeEventFilter> m_pWindowLossWatch;
    bool m_bShowFps = false;
    bool m_bUpdating = true;
    CHmNavKeeper m_ExamineKeeper;
    CHmNavKeeper m_RebuildKeeper;
    CHm3DFloorLayerVis m_Visibility;
    bool m_bEngineMissingLogged = false;
};
