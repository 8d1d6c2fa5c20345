// The main window's construction, first show, late start, closing and exit.

#include "mainwindow/MainWindow.h"
#include "viewer3d/ActiveX3dWnd.h"
// The docked panels.
#include "mainwindow/AlignPanel.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/CommentsPanel.h"
#include "mainwindow/LayersPanel.h"
#include "mainwindow/PanelSupport.h"
#include "print/PartListForm.h"

#include <QAbstractNativeEventFilter>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileSystemWatcher>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QFileInfo>
#include <QGridLayout>
#include <QLocale>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "foundation/Version.h"
#include "libraries/LibraryElevations.h"
#include "library/LibraryForm.h"
#include "library/LibraryPanelHost.h"
#include "mainwindow/CommandLine.h"
#include "project/CrashDumpsDlg.h"
#include "mainwindow/AppHelperQtWindow.h"
#include "mainwindow/MainToolbar.h"
#include "viewer3d/Viewer3d.h"
#include "widgets/ToolkitTranslations.h"

CHmMainWindow* g_pMainWnd = nullptr;

const double g_Zooms[26] = {0.025, 0.05, 0.07, 0.1, 0.15, 0.2, 0.25, 0.33, 0.5, 0.75, 1.0, 1.3, 1.6,
                            2.0,   3.0,  4.0,  5.0, 6.5,  8.0, 10.0, 13.0, 16.0, 20.0, 30.0, 40.0, 50.0};

// The window's icons and pictures are compiled into its library; a static
// library's resources register only when asked to.
static void HmInitWindowResources()
{
    Q_INIT_RESOURCE(vellomar);
}

namespace
{
// Lets every native event through; installed so that the toolkit's native
// events pass one known place.
class CHmPassNativeEvents : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override { return false; }
};
CHmPassNativeEvents g_NativeEventFilter;

CHmString MainMenuText(int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eMainMenu], item, english);
}

CHmString g_sDataFolderOverride;

// The program's data (libraries, languages, samples) lies beside the
// program, or in the installed share/vellomar of the program's prefix; a
// program run from its build folder finds them in the nearest enclosing
// source tree's resources folder instead.
CHmString FindProgramDataFolder()
{
    if (!g_sDataFolderOverride.IsEmpty())
        return g_sDataFolderOverride;
    const QString appDir = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(appDir + "/Library.vel"))
        return CHmString(appDir + "/");
    const QString installed = QDir::cleanPath(appDir + "/../share/vellomar");
    if (QFileInfo::exists(installed + "/Library.vel"))
        return CHmString(installed + "/");
    QDir dir(appDir);
    for (int up = 0; up < 5 && dir.cdUp(); ++up)
        if (QFileInfo::exists(dir.path() + "/resources/Library.vel"))
            return CHmString(dir.path() + "/resources/");
    return CHmString(appDir + "/");
}
} // namespace

void CHmMainWindow::SetDataFolder(const CHmString& folder)
{
    g_sDataFolderOverride = folder;
}

const char* const CHmMainWindow::kDesktopId = "app.vellomar.Vellomar";

QIcon CHmMainWindow::ProgramIcon()
{
    HmInitWindowResources();
    // The pictures drawn for each size (a small one is drawn for its size,
    // not scaled down from the outline); other sizes scale the nearest.
    QIcon icon;
    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        icon.addFile(QStringLiteral(":/icons/app/%1/%2.png").arg(pixels).arg(QLatin1String(kDesktopId)),
                     QSize(pixels, pixels));
    return icon;
}

CHmMainWindow::CHmMainWindow(QWidget* parent, const QStringList* arguments) : QMainWindow(parent)
{
    // 1-2: the window is reachable and the core reaches the desktop before
    // the core is first used.
    g_pMainWnd = this;
    HmInitWindowResources();
    setWindowIcon(ProgramIcon());
    m_pPreviousAppHelper = g_pAppHelper;
    m_pAppHelper = new CHmAppHelperQtWindow();
    HM_SetAppHelperCallback(m_pAppHelper);
    // 3: the trace log.
    CHmLogFile::SetLogFile(CHmUtils::GetUserAppDataPath() + "veerrlog.txt");
    // 4-5: the core, the data folder, the command line.
    CHmAppCore* core = HM_GetCore();
    m_sProgramDataFolder = FindProgramDataFolder();
    ReadCommandLine(arguments ? *arguments : QCoreApplication::arguments());
    // 6
    CHmLogFile::TraceAppVersion();
    CHmLogFile::TraceWindowsVersion();
    // 7
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(&g_NativeEventFilter);
    // 8
    core->m_sDataFolder = m_sProgramDataFolder;
    if (QFileSystemWatcher* watcher = core->m_FileMonitor.GetWatcher())
        connect(watcher, &QFileSystemWatcher::fileChanged, this, &CHmMainWindow::OnOpenedFileChangedOnDisk);
    // 9: the members start as declared (first show pending, theme guard on).
    // 10
    FillSideIndex();
    // 11-12
    CHmLocalize* loc = HM_GetLoc();
    loc->Init(m_sProgramDataFolder + "Language");
    CHmOptions* options = HM_GetOptions();
    options->LoadFromRegistry();
    options->bAntiAliasing = true;
    options->bAutosize = true;
    options->bOpenInBestFit = true;
    options->bTouchInterface = m_pAppHelper->IsDeviceInTouchMode();
    // 13-14
    m_bFirstRun = options->nLanguage == 1;
    if (!m_bFirstRun)
    {
        loc->SelectLanguageID(options->nLanguage);
        if (loc->IsRightToLeft())
            qApp->setLayoutDirection(Qt::RightToLeft);
        // Before any window is built, so the toolkit's own texts are in the
        // user's language from the start.
        HM_LoadToolkitTranslationsForSelectedLanguage();
    }
    CHmUnits::LocalizeUnits();
    // 15-16
    HmTrace("Init - data folder: %s\n", m_sProgramDataFolder.c_str());
    HmTrace("Init - project temp dir: %s\n", CHmUtils::GetProjectsTempPath().c_str());
    if (!CHmUtils::AnotherInstanceRunning())
        CHmUtils::DeleteUserAppDataProjects();
    {
        std::vector<CHmString> projectFolders;
        for (int i = 0; i < 4; ++i)
            projectFolders.push_back(core->GetRecentFile(i).ExtractFileFolder());
        CHmUtils::RemoveLeftoversOfGoneProcesses(projectFolders);
    }
    InitObjectLibrary();
    HmTrace("Init - library objects: %d\n", static_cast<int>(core->m_UserLibrary.m_Parts.size()));
    // 17-18
    ApplyStoredGeometry(false);
    if (IsDesktopDark())
        InitDarkTheme(true);
    // 19-20
    CreatePlanView();
    m_pMainToolbar = new CHmMainToolbar(this);
    addToolBar(m_pMainToolbar);
    CreateStatusBar();
    // 21: the touch bars over the plan.
    QWidget* plan = centralWidget();
    auto* grid = new QGridLayout(plan);
    m_pFloorToolbar = new QToolBar(plan);
    m_pAlignToolbar = new QToolBar(plan);
    m_pContextToolbar = new QToolBar(plan);
    m_pMainToolbar->CreateFloorToolbar(m_pFloorToolbar);
    m_pMainToolbar->CreateContextAlignToolbar(m_pAlignToolbar);
    m_pMainToolbar->CreateContextToolbar(m_pContextToolbar);
    grid->addWidget(m_pFloorToolbar, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(m_pAlignToolbar, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_pContextToolbar, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    m_pFloorToolbar->hide();
    m_pAlignToolbar->hide();
    m_pContextToolbar->hide();
    // 22-23
    CreateMenus();
    HmTrace("Init - after creating toolbars\n");
    // 24
    m_pAppHelper->BuildRecentMenu();
    // 25-27: the docked panels (LayersPanel, CommentsPanel, AlignPanel, AttachmentsPanel).
    m_pAlignToolForm = CHmAlignToolForm::CreateAndAddToMainWindow();
    m_pLayersForm = CHmLayersForm::CreateAndAddToMainWindow();
    m_pCommentsForm = CHmCommentsForm::CreateAndAddToMainWindow();
    m_pAttachForm = CHmAttachForm::CreateAndAddToMainWindow();
    CreatePartListing();
    // The layers panel starts hidden; a project of several layers shows it.
    m_pLayersForm->ShowDocker(false);
    // The start page, in one tab group with the attachments (MainWindowLibrary.cpp).
    CreateLibraryPanel();
    // 26: a width never stored (or stored as 0) would give the panels no
    // room at all; the panels' own widths stand in.
    if (options->nLeftDockWidth < 1)
        if (QDockWidget* dock = hm_panels::ParentDock(m_pAlignToolForm))
            options->nLeftDockWidth = std::max(dock->minimumWidth(), dock->minimumSizeHint().width());
    if (options->nRightDockWidth < 1 && m_pPartListForm)
        options->nRightDockWidth = m_pPartListForm->width();
    // 28
    m_pMainToolbar->CheckButton(38, options->bTouchInterface);
    m_pMainToolbar->CheckButton(109, core->m_bShowAnnotations);
    m_pMainToolbar->CheckButton(108, core->m_bBlackAndWhite);
    HmTrace("Init - after preparing toolbars and menus\n");
    // 29: the scene-control 3D window is kept, though no command shows it here.
    Get3dActiveXWnd();
    // 30
    setMinimumSize(600, 400);
    ApplyStoredGeometry(false);
    // 31-33
    FillSamplesMenu();
    core->InitProject();
    const CHmString startFile = ChooseStartUpFile();
    bool opened = false;
    if (!startFile.IsEmpty())
    {
        HmTrace("Init - before opening recent file %s\n", startFile.c_str());
        opened = OpenFile(startFile, true);
    }
    // A file named on the command line is never passed over in silence. A
    // project that was tried and failed says so itself; other kinds of file
    // are refused without a word by the open. The word comes at the late
    // start, over the window, once the splash picture is gone.
    const bool refusedKind = !opened && !IsProjectExtension(m_sCommandLineFile.ExtractFileExt().LowerCase());
    if (!m_sCommandLineFile.IsEmpty() && (startFile != m_sCommandLineFile || refusedKind))
        m_sCommandLineNotice =
            "The file given on the command line was not opened:\n" + m_sCommandLineFile +
            (!g_pAppHelper->FileExists(m_sCommandLineFile) ? CHmString("\n\nIt does not exist or cannot be read.")
             : refusedKind                                  ? CHmString("\n\nIt is no project or object file.")
                                                            : CHmString("\n\nThe last project was opened instead."));
    // 34-35
    if (options->sLastOpenFolder.IsEmpty())
        options->sLastOpenFolder = CHmUtils::GetUserDocsPath();
    AdaptForTouch();
    m_bThemeUpdateGuard = false;
    // 36
    m_pAppHelper->EnableFloorButtons();
    core->RebuildRoom();
    HmTrace("Init - after rebuilding room\n");
    // 37
    core->m_bMainWndReady = true;
    m_nLastSaveTick = 0;
    BuildCreateObjectPopup();
    // 38
    m_pAppHelper->EnableUndoButtons();
    m_pAppHelper->AfterSelectionChanged();
    m_pAppHelper->BuildLayersSubMenu(false);
    m_pAppHelper->RefreshMainViewCaption();
    CheckViewMenuItems();
    m_pAppHelper->UpdateHomeEditPicker(CHmString(), CHmString());
    m_pAppHelper->UpdateCommentsView();
}

CHmMainWindow::~CHmMainWindow()
{
    CHmAppCore* core = HM_GetCore();
    core->SetAppExiting();
    g_pAppHelper->FileDelete(CHmUtils::GetAutoSaveFile());
    CHmOptions* options = HM_GetOptions();
    options->nLastVersion = HM_BUILD_NUMBER;
    // A stored language whose file is missing stays the user's choice: no
    // selection here is no reason to forget it.
    const int language = HM_GetLoc()->GetSelectedLanguageID();
    bool storedIsThere = false;
    for (const CHmLocFileInfo& info : HM_GetLoc()->GetLanguages())
        storedIsThere = storedIsThere || info.nLanguageID == options->nLanguage;
    if ((language != 0 && storedIsThere) || options->nLanguage == 1)
        options->nLanguage = language;
    const Qt::WindowStates state = windowState();
    options->bMainWndMax = state == Qt::WindowMaximized;
    if (state == Qt::WindowNoState)
    {
        const QRect client = geometry();
        options->nMainWndLeft = client.left();
        options->nMainWndTop = client.top();
        options->nMainWndWidth = client.width();
        options->nMainWndHeight = client.height();
    }
    // Its geometry was saved when it was last hidden.
    delete m_p3dActiveXWnd;
    m_p3dActiveXWnd = nullptr;
    options->SaveToRegistry();
    qApp->removeEventFilter(this);
    qApp->removeNativeEventFilter(&g_NativeEventFilter);
    delete m_pObjectContextMenu;
    delete m_pProjectContextMenu;
    delete m_pEditorContextMenu;
    delete m_pNewObjectContextMenu;
    if (g_pMainWnd == this)
        g_pMainWnd = nullptr;
    // The window's children go with the base class; the core keeps no
    // pointer into them once the callback is the silent one again.
    HM_SetAppHelperCallback(m_pPreviousAppHelper);
    ReleaseLibraryHost();
    delete m_pAppHelper;
    m_pAppHelper = nullptr;
}

CHmMainWindow* CHmMainWindow::GetInstance()
{
    return g_pMainWnd;
}

void CHmMainWindow::ReadCommandLine(const QStringList& arguments)
{
    // The program itself has refused a bad line before building the window
    // (main.cpp); a window built with one takes what it can.
    const CHmCommandLine line = CHmCommandLine::Parse(arguments);
    for (int up = 0; up < line.m_nDataFolderUps; ++up)
        m_sProgramDataFolder += "../../../../";
    if (line.m_bInstaller)
        m_bInstaller = true;
    if (line.m_bNewInstance)
        CHmUtils::SetRunFromAnotherInstance(true);
    if (!line.m_sFile.isEmpty() && m_sCommandLineFile.IsEmpty())
        m_sCommandLineFile = CHmString(line.m_sFile).FromWinPath();
}

void CHmMainWindow::ApplyStoredGeometry(bool geometryOnlyWhenNotMaximised)
{
    const CHmOptions* options = HM_GetOptions();
    if (m_bFirstRun && (options->nMainWndWidth <= 0 || options->nMainWndHeight <= 0))
    {
        // Nothing stored yet: the settings' default (maximised) is no
        // choice of the user's.
        ApplyFirstRunGeometry();
        return;
    }
    if (options->nMainWndWidth > 0 && options->nMainWndHeight > 0 &&
        !(geometryOnlyWhenNotMaximised && isMaximized()))
    {
        QRect stored(options->nMainWndLeft, options->nMainWndTop, options->nMainWndWidth, options->nMainWndHeight);
        // Stored on another screen or at another scale, it is brought back
        // inside the screen the window is on.
        if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        {
            const QRect area = screen->availableGeometry();
            stored.setSize(stored.size().boundedTo(area.size()));
            stored.moveLeft(std::clamp(stored.left(), area.left(), area.right() + 1 - stored.width()));
            stored.moveTop(std::clamp(stored.top(), area.top(), area.bottom() + 1 - stored.height()));
        }
        setGeometry(stored);
    }
    if (options->bMainWndMax)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CHmMainWindow::ApplyFirstRunGeometry()
{
    // Nothing stored yet: most of the screen, centred, so that the plan has
    // room for the first best fit.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = (area.size() * 4 / 5).expandedTo(minimumSize()).boundedTo(area.size());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    m_bDefaultGeometry = true;
}

void CHmMainWindow::CreateMenus()
{
    menuBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pMenuProject = menuBar()->addMenu(MainMenuText(1, "Project"));
    m_pMenuEdit = menuBar()->addMenu(MainMenuText(42, "Edit"));
    m_pMenuFloor = menuBar()->addMenu(MainMenuText(82, "Floor"));
    m_pMenuObjects = menuBar()->addMenu(MainMenuText(9, "Objects"));
    m_pMenuView = menuBar()->addMenu(MainMenuText(26, "View"));
    m_pMenuConfigure = menuBar()->addMenu(MainMenuText(19, "Configure"));
    m_pMenuHelp = menuBar()->addMenu(MainMenuText(17, "Help"));
    m_pMainToolbar->CreateProjectMenu(m_pMenuProject, m_pImportMenu, m_pExportMenu, m_pSamplesMenu);
    m_pMainToolbar->CreateEditMenu(m_pMenuEdit);
    m_pMainToolbar->CreateFloorMenu(m_pMenuFloor);
    m_pMainToolbar->CreateObjectsMenu(m_pMenuObjects, m_pCreateObjectPopup, m_pAlignMenu);
    m_pMainToolbar->CreateViewMenu(m_pMenuView);
    m_pMainToolbar->CreateConfigureMenu(m_pMenuConfigure);
    m_pMainToolbar->CreateHelpMenu(m_pMenuHelp);

    m_pObjectContextMenu = new QMenu();
    m_pProjectContextMenu = new QMenu();
    m_pEditorContextMenu = new QMenu();
    m_pNewObjectContextMenu = new QMenu();
    m_pMainToolbar->CreateObjectContextMenu(m_pObjectContextMenu, m_pPlaceToLayerMenu);
    m_pMainToolbar->CreateProjectContextMenu(m_pProjectContextMenu);
    m_pMainToolbar->CreateSpecialEdContextMenu(m_pEditorContextMenu);
    m_pMainToolbar->CreateNewObjContextMenu(m_pNewObjectContextMenu);
    if (HM_GetLoc()->IsRightToLeft())
        for (QMenu* menu : {m_pObjectContextMenu, m_pProjectContextMenu, m_pEditorContextMenu, m_pNewObjectContextMenu})
            menu->setLayoutDirection(Qt::RightToLeft);
}

void CHmMainWindow::FillSamplesMenu()
{
    if (!m_pSamplesMenu)
        return;
    const QDir samples(QString(HM_GetCore()->GetSamplesFolder()));
    for (const QFileInfo& file : samples.entryInfoList({"*.vep"}, QDir::Files))
    {
        QAction* action = m_pSamplesMenu->addAction(file.completeBaseName());
        action->setData(file.filePath());
        connect(action, &QAction::triggered, this, &CHmMainWindow::OnOpenSampleFileClicked);
    }
}

CHmString CHmMainWindow::ChooseStartUpFile() const
{
    CHmString candidate;
    if (HM_GetOptions()->bAutoOpenLastProject)
    {
        const CHmString recent = HM_GetCore()->GetRecentFile(0);
        if (!recent.IsEmpty() && g_pAppHelper->FileExists(recent))
            candidate = recent;
    }
    if ((!m_bInstaller || candidate.IsEmpty()) && !m_sCommandLineFile.IsEmpty() &&
        g_pAppHelper->FileExists(m_sCommandLineFile))
        candidate = m_sCommandLineFile;
    if (m_bFirstRun && candidate.IsEmpty())
    {
        candidate = HM_GetCore()->GetSamplesFolder() + "/Sample.vep";
        if (!g_pAppHelper->FileExists(candidate))
            candidate.Clear();
    }
    return candidate;
}

void CHmMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_bFirstShow)
        return;
    m_bFirstShow = false;
    QTimer::singleShot(200, this, &CHmMainWindow::OnStartTimer);
    m_pAutoSaveTimer = new QTimer(this);
    connect(m_pAutoSaveTimer, &QTimer::timeout, this, &CHmMainWindow::OnAutoSaveTimer);
    m_pAutoSaveTimer->start(20000);
}

void CHmMainWindow::OnStartTimer()
{
    CHmAppCore* core = HM_GetCore();
    CHmOptions* options = HM_GetOptions();
    setAcceptDrops(true);
    PrepareSpecialToolbarActions();
    HmTrace("StartTimer\n");
    ApplyStoredGeometry(true);
    HmTrace("StartTimer - before checking for autosave\n");
    // The project the start opens may size the window around its plan.
    m_bOpeningProject = true;
    if (CheckForAutoSave(true))
    {
        core->RebuildRoom();
        m_pAppHelper->EnableFloorButtons();
        m_pAppHelper->EnableUndoButtons();
        m_pAppHelper->AfterSelectionChanged();
        m_pAppHelper->BuildLayersSubMenu(false);
    }
    HmTrace("StartTimer - after checking for autosave\n");
    if (options->bOpenInBestFit)
    {
        // A window given the default size keeps it: the plan is fitted into
        // it rather than the window around the plan.
        const bool autosize = options->bAutosize;
        options->bAutosize = autosize && !m_bDefaultGeometry;
        ZoomToBestFit();
        options->bAutosize = autosize;
    }
    else if (options->bAutosize)
        AutoSizeWindow();
    else
        m_pAppHelper->DrawRoom(nullptr);
    m_bOpeningProject = false;
    HmTrace("StartTimer - after redrawing\n");
    // 5: the panels keep their stored height only until the first show.
    m_pLayersForm->setMaximumHeight(QWIDGETSIZE_MAX);
    m_pCommentsForm->setMaximumHeight(QWIDGETSIZE_MAX);
    // A first run starts in the system's language when there is a file for
    // it, and lets the user choose; a later start without a country asks for it.
    CHmLocalize* loc = HM_GetLoc();
    if (m_bFirstRun && loc->GetLanguagesCount() > 0)
    {
        m_pAppHelper->HideSplashScreen();
        std::vector<std::pair<int, CHmString>> codes;
        for (const CHmLocFileInfo& info : loc->GetLanguages())
            codes.emplace_back(info.nLanguageID, info.sNameToken);
        const QStringList system = QLocale::system().uiLanguages();
        const QString language = system.isEmpty() ? QString() : QString(system.first()).replace('_', '-');
        if (loc->SelectLanguageID(ChooseFirstRunLanguage(language, codes)))
        {
            LocalizeApp();
            RunLanguageDlg(false);
        }
    }
    HmTrace("StartTimer - after localizing application\n");
    if (!m_bFirstRun && options->sCountry.IsEmpty())
    {
        m_pAppHelper->HideSplashScreen();
        RunLanguageDlg(true);
    }
    m_pAppHelper->HideSplashScreen();
    if (!m_sCommandLineNotice.IsEmpty())
    {
        m_pAppHelper->MsgBox(m_sCommandLineNotice, "Vellomar", HM_MB_ICONWARNING | HM_MB_OK, this, HmMsgButton_None,
                             HmMsgButton_None);
        m_sCommandLineNotice.Clear();
    }
    if (!m_sCommandLineFile.IsEmpty() && m_sCommandLineFile == core->m_sProjectPath &&
        CHmString(QString(m_sCommandLineFile.ExtractFileExt()).toUpper()) == CHmString(".VEO"))
    {
        if (m_pAppHelper->MsgBox(
                loc->LocalizeMessage(141, "The file contains the object. Do you want to add it to your User library?"),
                loc->LocalizeMessage(13, "Object"), HM_MB_YES | HM_MB_NO | HM_MB_ICONQUESTION, this, HmMsgButton_None,
                HmMsgButton_None) == HM_MSG_YES)
        {
            core->m_UserLibrary.LoadFromProjectFile(m_sCommandLineFile, 0);
            core->m_UserLibrary.SaveUserLibrary();
            m_pAppHelper->LibRebuildOnUserLibChange(false);
        }
    }
    if (CHmCrashDumpsDlg::checkForCrashSinceLastRun())
        ShowCrashReport(true);
    HmTrace("StartTimer - after checking for crashes\n");
    if (options->nLastVersion <= 1119)
        options->nAutoCheckNewVersionLast = 0;
    m_nLastSaveTick = m_pAppHelper->GetTickCount();
    CHm3dViewer::LoadCGELibraryAsync();
    m_bLateStartDone = true;
}

int CHmMainWindow::ChooseFirstRunLanguage(const QString& systemLanguage,
                                          const std::vector<std::pair<int, CHmString>>& languageCodes)
{
    int choice = 0;
    for (const auto& [id, code] : languageCodes)
    {
        const QString text = code;
        if (text.isEmpty())
            continue;
        if (text == systemLanguage)
            choice = id;
        else if (choice == 0 && text == systemLanguage.left(2))
            choice = id;
    }
    return choice ? choice : 1033;
}

void CHmMainWindow::closeEvent(QCloseEvent* event)
{
    CHmAppCore* core = HM_GetCore();
    if (core->GetActiveEditor())
    {
        event->ignore();
        core->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(16), -1);
        return;
    }
    if (!AskToSaveModifiedProject())
    {
        event->ignore();
        return;
    }
    // 3-5: the dock widths and the panels' settings (the panels' own SaveOptions).
    SaveLibraryPanelOptions();
    m_pLayersForm->SaveOptions();
    m_pCommentsForm->SaveOptions();
    m_pAlignToolForm->SaveOptions();
    SavePartListingOptions();
    // 6: the ActiveX 3D window is not offered on this platform.
    // 7
    if (m_p3dViewer)
    {
        m_p3dViewer->SaveOptions();
        delete m_p3dViewer;
        m_p3dViewer = nullptr;
    }
    // 8: the tool windows the window owns.
    delete m_pToolDialog;
    m_pToolDialog = nullptr;
    delete m_pInteractionView;
    m_pInteractionView = nullptr;
    event->accept();
    QMainWindow::closeEvent(event);
}

// changeEvent: MainWindowTheme.cpp.
