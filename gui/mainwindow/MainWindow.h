#pragma once

// CHmMainWindow: the program's one main window. It installs the desktop
// callback, builds the plan view, the toolbars, the menus and the panels
// around the core, opens the start-up project, dispatches the window-level
// commands and asks before a modified project is closed or replaced.
//
// Sources, by concern:
//   MainWindow.cpp          construction, first show, late start, closing
//   MainWindowCommands.cpp  the window-level command dispatcher
//   MainWindowMenus.cpp     keeping menus and toolbars in step with the core
//   MainWindowFiles.cpp     opening, saving, reverting, drops, watched file
//   Autosave.cpp            the periodic copy and its recovery
//   MainWindowHandlers.cpp  small handlers (new project, comments, ...)
//   MainWindowZoom.cpp      zoom presets, best fit, window geometry
//   MainWindowEditorMode.cpp  menus and panels while a plan editor runs
//   MainWindowHints.cpp     the button hints view behind Help
//   MainWindowExport.cpp    plan pictures for the clipboard and for files
// The plan view (CHmMainScrollArea, CHmMainRenderArea in MainRenderArea.h)
// and the status bar (CHmMainStatusBar in MainStatusBar.h) have their own
// sources beside these. What the window and its callback use of them:
//   CHmMainScrollArea(QWidget* parent), UpdateScrollbars(), KeepImageInCenter()
//   CHmMainRenderArea(QWidget* parent), GetViewOrigin() -> QPoint,
//     SetViewOrigin(QPoint), SetPaintEnabled(bool), IsPaintEnabled(),
//     SetMainViewCursor(EHmMouseCursor), IsTouchPanning(),
//     UpdateReceivingGestures(), DrawToImage() -> QImage* (caller deletes)
//   CHmMainStatusBar(QWidget* parent), SetStatusMessage(const CHmString&),
//     GetStatusMessage() -> const CHmString&

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/hmString.h"

class QAction;
class QUrl;
class QDialog;
class QMenu;
class QTimer;
class QToolBar;
class QObject;
class QPainter;
class QRegion;
class IHmLibraryPanelHost;

class CHmMainScrollArea;
class CHmMainRenderArea;
class CHmMainStatusBar;
class CHmMainToolbar;
class CHmAppHelperQtWindow;
class IHmAppHelperCallback;

// Panels and windows of later subsystems; null until they are built.
class CHmLibraryForm;
class CHmPartListForm;
class CHm3dSetupForm;
class CHmAlignToolForm;
class CHmLayersForm;
class CHmQtFileDownloader;
class QDate;
class CHmAttachForm;
class CHmCommentsForm;
class CHm3dActiveXWnd;
class CHm3dViewer;

enum EHmMainToolbarButtonCode : int;
enum EHmEditorCode : int;

// The preset zoom factors, relative to the project's base zoom, rising.
extern const double g_Zooms[26];
constexpr int HM_ZOOM_PRESET_COUNT = 26;

class CHmMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The arguments are the program's command line; tests pass their own.
    explicit CHmMainWindow(QWidget* parent = nullptr, const QStringList* arguments = nullptr);
    ~CHmMainWindow() override;

    static CHmMainWindow* GetInstance();
    // The data folder every window made afterwards uses instead of looking
    // for one (tests name the source tree's); empty: look again.
    static void SetDataFolder(const CHmString& folder);
    // The program's icon at every size it is drawn in, and the desktop id
    // that names its menu entry, icon and file kinds.
    static QIcon ProgramIcon();
    static const char* const kDesktopId;

    // ---- Project files (MainWindowFiles.cpp) ----
    // An empty path asks for a file. True when a file was opened or a 3D
    // model import was scheduled.
    bool OpenFile(const CHmString& path, bool startUp);
    void OpenRecentFile(int index);
    bool OpenSampleFile(const CHmString& path);
    bool DoProjectSave();
    bool DoProjectSaveAs();
    bool RevertProjectToSaved();
    // The save question before the project is closed or replaced: true to go
    // on (saved or declined), false when cancelled or the save failed.
    bool AskToSaveModifiedProject();
    // Files dropped on the window: the first that opens is opened.
    bool OpenDroppedFiles(const QList<QUrl>& urls);
    // The lower-case extension names a 3D model the import dialog takes.
    // The files the window opens as a project: projects and single objects.
    static bool IsProjectExtension(const CHmString& lowerExt);
    static bool Is3DModelExtension(const CHmString& lowerExt);

    // ---- Autosave and recovery (Autosave.cpp) ----
    void SaveProjectToAutoSaveFile();
    bool CheckForAutoSave(bool startUp);

    // ---- Zoom and window geometry (MainWindowZoom.cpp) ----
    void ZoomToBestFit();
    void ZoomStep(double zoom, bool anchorAtCursor);
    void ZoomIn();
    void ZoomOut();
    void ZoomToSelectedObjects();
    void AutoSizeWindow();
    // A half or a quarter of the screen, as the window manager tiles.
    bool IsAeroSnapped() const;
    // Autosize on, a project being opened, and the window free to change.
    bool MayFitWindowToPlan() const;
    // No editor, no button held, not maximised or tiled.
    bool CanResizeToPlan() const;
    void SaveWndState();
    void RestoreWndState();
    // The print dialog, run modally (MainWindowCommands.cpp).
    void ShowPrintDialog();
    void HideRestoreFloaters(bool enable);

    // ---- Plan pictures (MainWindowExport.cpp) ----
    double GetSafeExportZoom(bool fileExport, double requestedZoom);
    // A new picture the caller deletes, or null.
    QImage* CreateExportImage(double zoom, bool captionAllowed);
    void OnExportImageToClipboard();
    void OnExportMoreStatsToClipboard();
    // Asks for a name, then ExportImageToFile.
    void OnExportImageToFile();
    // The plan written to that file, its kind by the extension; false when
    // nothing was written.
    bool ExportImageToFile(const CHmString& path);

    // ---- Commands (MainWindowCommands.cpp) ----
    void DoMainToolbarAction(EHmMainToolbarButtonCode code, int index);

    // ---- Menus and toolbars in step with the core (MainWindowMenus.cpp) ----
    void EnableFloorButtons();
    void EnableBkgFloorScanButtons();
    void UpdateMainToolbarButtonsVisibility();
    void RebuildContextMenu(int objectIndex);
    // The object listing panel (MainWindowListing.cpp).
    void CreatePartListing();
    void SavePartListingOptions();
    void RebuildContextToolbar();
    void PrepareSpecialToolbarActions();
    // The plan's own toolbars (floor, context, align) in the current theme.
    void SetupToolbarStyle();
    void AdaptForTouch();
    // Touch layout (MainWindowTouch.cpp): square tool buttons of the normal
    // or the touch size, the interaction bar and the button hint labels.
    static void AdaptToolbarForTouch(QToolBar* toolbar, int normalSize, int touchSize);
    void ShowInteractionView(const CHmString& text);
    void DrawToolbarButtonHints(QPainter* painter, QToolBar* toolbar);
    // The language applied to the whole window (MainWindowLocalize.cpp).
    void LocalizeApp();

public Q_SLOTS:
    void OnInteractionViewFinishPressed();
    // Developer tools for the translation files; no menu reaches them.
    void OnSyncLocalizationFilesInDEBUG();
    void OnLocalizationCreateJsonInDEBUG();
    void OnLocalizationUpdateFromJsonInDEBUG();

public:
    // ---- Colour theme (MainWindowTheme.cpp) ----
    bool IsGuiDarkMode() const { return m_bGuiDarkMode; }
    void InitDarkTheme(bool dark);
    void UpdateAfterColorThemeChanged();
    // Whether the desktop's scheme is dark now.
    bool IsDesktopDark() const;
    // The desktop's scheme read after a palette or theme change: a scheme
    // other than the one in force switches, unless a switch is running.
    void OnDesktopSchemeChanged(bool desktopDark);
    void InitObjectLibrary();
    void BuildCreateObjectPopup();
    void OnLibNeedsRebuild(bool localizeOnly);
    void OnCreateObjectPopupClick(int index);
    int AddObjectFromLibraryWithIdx(int index);
    // ---- Editor mode (MainWindowEditorMode.cpp) ----
    void AfterSpecialEditorActivated(EHmEditorCode code, bool activated, bool discarded);
    // ---- Button hints view (MainWindowHints.cpp) ----
    // A veil over the window naming every visible toolbar button; a click
    // removes it. Returns the overlay (owned by the window).
    QWidget* ShowButtonHintsView();
    // ---- The library panel (MainWindowLibrary.cpp) ----
    void CreateLibraryPanel();
    void ReleaseLibraryHost();
    void ToggleLibraryPanel();
    void ShowAddObjectsPopover();
    // The dock width and the panel's visibility into the settings.
    void SaveLibraryPanelOptions();
    void EnableLibraryPanelForEditor(EHmEditorCode code, bool activated);
    // ---- Popovers (MainWindowPopover.cpp) ----
    // Runs the placed and sized dialog as a bubble pointing at the anchor
    // (may be null); the dialog's result. The caller keeps the dialog.
    int ShowDialogAsPopover(QDialog* dialog, QWidget* anchor);
    // The bubble of a w x h window whose anchor centre lies at (dx, dy) in
    // its own pixels; a is the arrow size and corner radius.
    static QRegion PopoverBubbleRegion(int w, int h, int dx, int dy, int a);
    static QRegion PopoverMaskFor(QDialog* dialog, QWidget* anchor);
    // ---- Touch menus and the mover pad (MainWindowTouchMenus.cpp) ----
    // The menu of command 3, 36, 37, 72 or 144 as a popover at its button.
    void ShowTouchMenu(int code);
    // The button a touch menu points at; null when it is not shown.
    QWidget* TouchMenuAnchor(int code) const;
    void ShowTouchMoverPad();
    // The 3D view and the version check (their own sources, with the 3D
    // viewer and the version check).
    void Show3D();
    void Close3DViewer();
    // Brings the open viewer's scene in line with the project's viewpoints
    // when they changed since its scene was written (in the 3D setup mode):
    // its viewpoint menu lists what the project holds. The scene is written
    // again a moment later, once for a run of changes.
    void Refresh3DViewerViewpoints();
    void CheckForNewVersion(bool manual);
    // The day a version check stores: days since 30 December 1899.
    static int VersionCheckDayNumber(const QDate& day);
    // The version file's name on the site for a program run from this folder.
    static QString VersionFileName(const QString& programFolder);
    // The crash report dialog, modal over the window.
    void ShowCrashReport(bool crashDetected);

    // ---- Small handlers (MainWindowHandlers.cpp) ----
    void StartNewProject();
    void OnHelpAbout();
    void OnOptions();
    // The language and country dialog; true when it was accepted.
    bool RunLanguageDlg(bool askForCountry);
    void OnSelectImageForObject(int index);
    // Commands 107 and 115: the user library editor and the additional
    // libraries window.
    void OnBrowseUserLibrary();
    void OnAdditionalLibraries();
    bool AskForAreaPrecision();
    void ShowWhatsNew();
    void ShowComments();

    // ---- The plan view and status bar as the window uses them
    // (MainWindowView.cpp) ----
    void CreatePlanView();
    void CreateStatusBar();
    QWidget* GetPlanWidget() const;
    QPoint GetViewOrigin() const;
    void SetViewOrigin(const QPoint& origin);
    void SetPlanPaintEnabled(bool enabled);
    // Repaints at once; null: the whole view. The area is in widget pixels.
    void RepaintPlan(const QRect* area);
    void UpdatePlanScrollbars();
    bool IsPlanScrollBarVisible(bool horizontal) const;
    void SetPlanCursor(int cursor);
    bool IsPlanTouchPanning() const;
    void SetStatusMessage(const CHmString& text);
    void RepaintStatusBar();

    // The language a first run starts in: the language file whose code is
    // the system's language (such as "de-DE"), else one whose code is its
    // first two letters, else English (1033).
    static int ChooseFirstRunLanguage(const QString& systemLanguage,
                                      const std::vector<std::pair<int, CHmString>>& languageCodes);

    // ---- Parts of the window ----
    CHmMainScrollArea* GetScrollArea() const { return m_pScrollArea; }
    CHmMainRenderArea* GetRenderArea() const { return m_pRenderArea; }
    CHmMainStatusBar* GetStatusBar() const { return m_pStatusBar; }
    CHmMainToolbar* GetMainToolbar() const { return m_pMainToolbar; }
    const CHmString& GetCommandLineFile() const { return m_sCommandLineFile; }
    // The late start after the first show, with its questions, has ended.
    bool IsLateStartDone() const { return m_bLateStartDone; }
    const CHmString& GetProgramDataFolder() const { return m_sProgramDataFolder; }

public Q_SLOTS:
    void OnMainToolbarAction();
    void OnAutoSaveTimer();
    void OnStartTimer();
    void OnOpenedFileChangedOnDisk(const QString& path);
    void OnOpenSampleFileClicked();
    void OnShowMissingFilesDlg();
    void Show3DModelImportDlg();
    void OnCheckVersionDownloaded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Steps of the editor mode (MainWindowEditorMode.cpp).
    void EnableProjectMenuForSideEditor(bool enable);
    void EndEditorModeRefresh(bool zoomToFit);
    void RestoreAfterEditor();
    void ShowPrintDialogAfterEditor();
    // The polygon editor's temporary object let go; true when it was a
    // print area.
    bool ReleasePrintAreaEditorObject(bool discarded);
    void SetShowObjectsMark(bool shown);
    void RefreshAttachmentTexts();
    void ReadCommandLine(const QStringList& arguments);
    // The check marks of the View menu from the core's state.
    void CheckViewMenuItems();
    void ApplyStoredGeometry(bool geometryOnlyWhenNotMaximised);
    void ApplyFirstRunGeometry();
    void CreateMenus();
    void FillSamplesMenu();
    CHmString ChooseStartUpFile() const;
    // OpenFile; askToSave false when the caller has asked already.
    bool OpenFileChecked(const CHmString& path, bool startUp, bool askToSave);
    // A file handed over by a drop or by the desktop: the save question
    // first, then the open.
    bool OpenHandedOverFile(const CHmString& path);
    // Reloads the project file; the modified flag comes back when the
    // load fails.
    bool ReloadProjectFile(const CHmString& path);

public:
    // ---- Members ----
    CHmAppHelperQtWindow* m_pAppHelper = nullptr;  // owned
    IHmAppHelperCallback* m_pPreviousAppHelper = nullptr; // given back at the end
    CHmString m_sCommandLineFile;
    // Why the command line's file was not opened, told at the late start.
    CHmString m_sCommandLineNotice;
    CHmString m_sProgramDataFolder;
    bool m_bInstaller = false;
    bool m_bFirstRun = false;
    bool m_bFirstShow = true;
    bool m_bLateStartDone = false;
    bool m_bDefaultGeometry = false; // no stored geometry: the first-run size
    bool m_bOpeningProject = false;  // the window may fit itself around the plan
    bool m_bGuiDarkMode = false;
    bool m_bThemeUpdateGuard = true;
    QString m_sLightStyleName; // the style before the first switch to dark
    bool m_bSchemeCheckQueued = false;
    // Reads the desktop's scheme in place of IsDesktopDark when set (tests).
    std::function<bool()> m_fnDesktopDark;
    unsigned m_nLastSaveTick = 0;
    CHmString m_s3DModelImportFile;

    CHmMainScrollArea* m_pScrollArea = nullptr;
    CHmMainRenderArea* m_pRenderArea = nullptr;
    CHmMainToolbar* m_pMainToolbar = nullptr;
    CHmMainStatusBar* m_pStatusBar = nullptr;
    QToolBar* m_pFloorToolbar = nullptr;
    QToolBar* m_pAlignToolbar = nullptr;
    QToolBar* m_pContextToolbar = nullptr;
    QObject* m_pFormatPainterButton = nullptr;

    QMenu* m_pMenuProject = nullptr;
    QMenu* m_pMenuEdit = nullptr;
    QMenu* m_pMenuFloor = nullptr;
    QMenu* m_pMenuObjects = nullptr;
    QMenu* m_pMenuView = nullptr;
    QMenu* m_pMenuConfigure = nullptr;
    QMenu* m_pMenuHelp = nullptr;
    QMenu* m_pImportMenu = nullptr;
    QMenu* m_pExportMenu = nullptr;
    QMenu* m_pSamplesMenu = nullptr;
    QMenu* m_pCreateObjectPopup = nullptr;
    QMenu* m_pAlignMenu = nullptr;
    QMenu* m_pPlaceToLayerMenu = nullptr;
    // Without parent; they live as long as the program.
    QMenu* m_pObjectContextMenu = nullptr;
    QMenu* m_pProjectContextMenu = nullptr;
    QMenu* m_pEditorContextMenu = nullptr;
    QMenu* m_pNewObjectContextMenu = nullptr;

    CHmLibraryForm* m_pLibraryForm = nullptr;
    std::unique_ptr<IHmLibraryPanelHost> m_pLibraryHost;  // installed while the window lives
    CHmPartListForm* m_pPartListForm = nullptr;
    CHm3dSetupForm* m_p3dSetupForm = nullptr;
    CHmAlignToolForm* m_pAlignToolForm = nullptr;
    CHmLayersForm* m_pLayersForm = nullptr;
    CHmAttachForm* m_pAttachForm = nullptr;
    // The 3D setup panel beside the viewpoints editor, made on the editor's
    // first start (MainWindowMenus.cpp).
    CHm3dSetupForm* Create3dSetupForm();
    CHmCommentsForm* m_pCommentsForm = nullptr;
    CHm3dActiveXWnd* m_p3dActiveXWnd = nullptr;
    CHm3dViewer* m_p3dViewer = nullptr;
    QDialog* m_pToolDialog = nullptr;       // modeless, such as the scan calibration
    QWidget* m_pInteractionView = nullptr;

    QTimer* m_pAutoSaveTimer = nullptr;
    CHmQtFileDownloader* m_pVersionDownloader = nullptr; // a child, made on the first check
    bool m_bManualVersionCheck = false;

    // ---- Opening the 3D view (MainWindow3dView.cpp) ----
    // The project identity the viewer showed last: a refresh of the same
    // project keeps the viewer's camera.
    CHmString m_sLast3DProjectId;
    // The cameras of the scene the viewer shows, as text.
    CHmString m_sLast3DViewpoints;
    QTimer* m_p3DViewpointsRefresh = nullptr;  // a child, made on first use
    // The core's scene-writing arguments for an "Open3DViewMode" value.
    struct SHm3dViewModeArgs
    {
        int nViewerMode = 0;     // EHm3dViewerMode
        int nLightSet = 16;
        int nUrlMode = 0;        // EHmX3dUrlProcessing
        bool bWebPage = false;   // a page for a browser (X_ITE or X3DOM)
        bool bBuiltIn = true;    // the program's own viewer
    };
    static SHm3dViewModeArgs Get3dViewModeArgs(int open3DViewMode);
    // The identity of the open project: its storage folder.
    static CHmString Get3DProjectId();
    // The scene-control 3D window, made without a parent when missing.
    CHm3dActiveXWnd* Get3dActiveXWnd();

    // Saved while the side or page layout editor runs.
    int m_nSavedWndState = 0;
    QRect m_rcSavedFrame;
    double m_dSavedZoom = 1.0;
    QPoint m_ptSavedViewOrigin;
};

extern CHmMainWindow* g_pMainWnd;
