#pragma once

#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"
#include "foundation/ExternalLibraries.h"

#include <vector>

// The user's preferences and the remembered state of the GUI, kept in
// "config.ini" (section "Options") in the user's roaming data folder.
// Callers read and write the members directly; every member holds its
// default from construction on and loading overwrites only the keys present.
class CHmOptions : public IHmReadIniClient
{
public:
    CHmOptions();
    ~CHmOptions() override;

    // Reads "config.ini"; a missing or unreadable file leaves the defaults.
    void LoadFromRegistry();
    // Writes "config.ini". The file is replaced only by a completely written
    // one: on failure the previous file stays as it was and false is returned.
    bool SaveToRegistry();
    // Writes every key into the writer's current section; false when a write failed.
    bool SaveToRegistry(CHmIniWriter* writer);

    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    static CHmString GetSettingsFilePath();

    // The walk over every key, shared by reading and writing so that the two
    // can never disagree on a key's name or type.
    class IKeyVisitor
    {
    public:
        virtual ~IKeyVisitor() {}
        virtual void Int(const char* key, int& value) = 0;
        virtual void Bool(const char* key, bool& value) = 0;
        virtual void Double(const char* key, double& value) = 0;
        virtual void Int64(const char* key, long long& value) = 0;
        virtual void Text(const char* key, CHmString& value) = 0;
        // Stored with "\" separators, held with "/".
        virtual void Path(const char* key, CHmString& value) = 0;
        // Held as a double, stored as an integer (truncated).
        virtual void IntFromDouble(const char* key, double& value) = 0;
    };
    // forWriting leaves out what is read but never written ("FavColors") and
    // the window geometry of a maximised main window.
    void VisitKeys(IKeyVisitor& visitor, bool forWriting);

    // Defaults for new objects, walls and floors
    int nDefLineColor = 0x000000;
    int nDefFillColor = 0xD9FFFF;
    int nDefTextColor = 0x000000;
    int nDefWallColor = 0x808080;
    CHmString sFloorAppear;
    int nDefFillStyle = 0;
    int nDefWallFillStyle = 0;
    int nDefMeasLineEnds = 0;
    double dDefMeasLineWidth = 25.0;
    int nDefMeasLineWidthUnit = 1;

    // Fonts
    CHmString sLabelFont = "Tahoma|12|238|0|0";
    CHmString sDefCaptionFont = "Tahoma|8|238|0|0";
    CHmString sDefCaptionPrintFont = "Tahoma|10|238|0|0";
    CHmString sDefPrintTitleFont;
    CHmString sDefPrintNoteFont;

    // Units and number display
    CHmString sDefaultUnit = "cm";
    int nDecimalPrecision = 2;
    int nInchesPrecision = 3;
    bool bSubUnitMoves = false;
    int nAreaLabelsDecimalPrec = -1;
    bool bConvertFeetInEdit = true;
    bool bCalcNotFeetConv = true;
    CHmString sRoomStatUnit;

    // View
    bool bDrawFloorTextures = true;
    bool bShowGrid = true;
    bool bShowGridLabels = false;
    bool bShowCaptions = true;
    bool bAntiAliasing = true;
    bool bAutosize = true;
    bool bOpenInBestFit = true;
    bool bMainWndBackground = true;
    bool bWallEditShowObjects = false;
    bool bPolyEditShowObjects = true;
    bool bTerrEditShowObjects = false;
    bool bRotatedMeasLineCaption = true;
    bool bTouchInterface = false;

    // Behaviour
    bool bAutoOpenLastProject = true;
    bool bNewProjectsWithWizard = true;
    bool bMoveNonSelected = true;
    bool bShowUserLibCaptions = false;
    bool bUseIntegratedCalc = true;
    bool bShowObjPositionsInGui = false;
    bool bAlignWithRespectToRoom = false;
    bool bAlignWithRespectToDrawing = false;
    bool bAppUseCustomOpenSaveDlg = false;
    int nAutoSaveInterval = 2;
    int nAutoCheckVersionInterval = 14;
    int nColorPickerMode = 0;
    bool bColorPickerSlidersInHSB = true;
    bool bPropFormShowExtInfo = false;

    // Print and export defaults
    int nPrintMethod = 0;
    int nPaperOrientation = 0;
    int nPageBorder = 150;
    int nPrintPaperSize = 0;
    bool bPrintScale = true;
    bool bPrintToPDF = false;
    bool bPrintCustomLayout = false;
    CHmString sPrintCustomLayoutFile;
    bool bExpIn100 = true;
    bool bExpAddText = false;
    CHmString sListExportOptions = "111111~x~, ~";
    CHmString sExportHTMLOptions;
    int nVideoCodec = 0;

    // 3D view
    bool b3DUsePhongShaderPipeline = true;
    bool b3DWalkThroughWalls = false;
    int n3DWallsTransp = 0;
    int n3DZoom = 100;
    double d3DAvatarHeight = 160.0;
    double d3DFieldOfView = 100.0;
    bool b3DViewRotatedDown = true;
    bool b3DExportFileLinks = true;
    int nOpen3DViewMode = 0;
    bool b3dViewCrashedLastTime = false;

    // Sun and shadow defaults of new projects
    double dShadowTimeZone = 1.0;
    bool bShadowDaylightSaving = false;
    double dShadowLatitude = 50.0;
    double dShadowLongitude = 14.0;

    // Windows and panels
    bool bMainWndMax = true;
    int nMainWndLeft = 0;
    int nMainWndTop = 0;
    int nMainWndWidth = 0;
    int nMainWndHeight = 0;
    int nMainWndLeftDockHeight = 0;
    int nLeftDockWidth = 0;
    int nRightDockWidth = 0;
    bool bShowAlignPalette = false;
    bool bAlignPaletteDock = true;
    int nAlignPaletteX = -1;
    int nAlignPaletteY = -1;
    int nFeetConvX = -1;
    int nFeetConvY = -1;
    CHmString sPartListingOptions;
    bool bShowPartListing = false;
    bool bPartListingDocked = true;
    CHmString sLayerFormOptions;
    int nLayerFormDocked = 1;
    bool bCommentsFormVisible = false;
    CHmString sCommentsFormOptions;
    CHmString sSwatchOptions;
    CHmString sRoomMngFormOptions;
    CHmString sRoomMngSplitterState;
    CHmString sView3DFormOptions;
    CHmString sView3DFormSize;
    CHmString s3DViewerOptions;
    CHmString s3DViewerWndSize;
    CHmString sProjBrowserOptions;
    bool bHomeHideBuildSection = false;
    bool bHomeHideEditSection = false;

    // Library
    int nLastLibraryPage = 0;
    bool bLib3DChecked = true;
    bool bShowLibTab = true;
    CHmString sTextureLibOptions;
    std::vector<CHmString> listLibAdd; // "LibAddLib" + n
    // Library archives refused as too large to unpack, each as
    // "path|size|modification time": an unchanged one is not tried again.
    std::vector<CHmString> listLibRefused; // "LibRefused" + n
    CHmExternalLibraries extLibraries; // "ExtLibOpt" + n
    int nDownLibCheckedDate = 0;
    int nDownLibCheckedCount = 0;

    // Files, folders, language
    CHmString sLastOpenFolder;
    CHmString sRecent[4];
    int nLanguage = 1; // 1: no language chosen yet
    CHmString sCountry;
    CHmString sFavColors; // read for old settings files, never written

    // Start-up, version and crash state
    int nLastVersion = 110;
    int nAutoCheckNewVersionLast = 0;
    bool bAutoSaveFileWasModified = false;
    CHmString sAutoSaveFileRevision;
    bool bCrashWhileAppStart = false;
    long long nLastTimeCheckForCrash = 0;
    int nLastTimeAppRatingAsked = 0;

    // Salt of the group-lock password digests. Stored digests depend on it, so
    // it starts as the built-in salt and an empty value is never applied.
    CHmString sPasswordSalt;
};

CHmOptions* HM_GetOptions();
// Drops the process-wide settings; the next HM_GetOptions makes fresh ones. For tests.
void HM_ResetOptions();
