#pragma once

// IHmAppHelperCallback: everything the core needs from the outside world (the
// file system, the clock, the screen, message boxes, the main window's menus,
// panels and dialogs) goes through this one interface. The GUI derives its
// implementation from it and registers it with HM_SetAppHelperCallback before
// the core is first used.
//
// No operation is pure: the bodies here form a complete, silent host, so the
// core also runs without any GUI (tests, tools). The file services are real
// POSIX implementations, notifications do nothing, questions answer with fixed
// values and dialogs report that they were not confirmed.
//
// The order of the virtual operations is part of the interface: the GUI and
// the core's callers count on it. Never reorder, insert or remove one; every
// slot carries its number in the comment in front of it.

#include "foundation/CommandCodes.h"
#include "foundation/hmString.h"
#include "foundation/Decimal.h"

#include <cstdint>
#include <cstdio>
#include <dirent.h>

class CHmProject;
class CHmPart;
class CHmFloor;
class CHmFloorPlan;
class CHmPlanVertex;
class CHmWall;
class CHmHoleInFloor;
class CHmColorDialogParams;
class CHmGroupColorMerger;
class CHmViewpoint;
class CHmPicBuf;

// Codes that belong to the application core and the plan editors. They are
// plain ints on this interface; their named values live with their owners,
// which may complete these declarations with an enumerator list.
enum EHmKey : int;                    // key codes, e.g. 4103 Shift, 4104 Ctrl
enum EHmMouseCursor : int;            // plan-view cursor shapes
enum EHmEditorCode : int;             // 1 side, 2 wall, 3 polygon, ... 8 terrain

// Open mode of OpenFile: 0 reads, any other value writes.
enum EHmOpenFileMode : int
{
    HM_OPEN_READ = 0,
    HM_OPEN_WRITE = 1,
};

// Message boxes. The flags combine one icon bit with button bits; without a
// button bit the box has OK alone, and Cancel, when present, is also the
// Escape button.
enum : unsigned
{
    HM_MB_ICONINFORMATION = 0x01,
    HM_MB_ICONQUESTION = 0x02,
    HM_MB_ICONWARNING = 0x04,
    HM_MB_ICONERROR = 0x08,
    HM_MB_YES = 0x100,
    HM_MB_NO = 0x200,
    HM_MB_OK = 0x400,
    HM_MB_CANCEL = 0x800,
    HM_MB_SAVE = 0x1000,
};

// The default button of a message box, named by the same bits as the flags.
enum EHmMsgButton : int
{
    HmMsgButton_None = 0,
    HmMsgButton_Yes = 256,
    HmMsgButton_No = 512,
    HmMsgButton_OK = 1024,
    HmMsgButton_Cancel = 2048,
    HmMsgButton_Save = 4096,
};

// What MsgBox returns. The silent host answers HM_MSG_NONE: no button was
// pressed, so a question counts as neither Yes, No, OK nor Cancel.
enum : int
{
    HM_MSG_OK = 0,
    HM_MSG_CANCEL = 1,
    HM_MSG_YES = 2, // also Save
    HM_MSG_NO = 3,
    HM_MSG_NONE = 5,
};

// Result of the modal dialogs: 0 confirmed, anything else not confirmed. The
// silent host answers HM_DLG_NOT_SHOWN.
enum EHmDlgResult : int
{
    HM_DLG_OK = 0,
    HM_DLG_CANCEL = 1,
    HM_DLG_NOT_SHOWN = 5,
};

// The state of one directory search, owned by the caller, one per search.
// The stream stays open from FileFindFirst to FileFindClose.
struct SHmSearchRec
{
    CHmString name;           // entry found last, without folder
    bool bFolder = false;     // the entry found last is a directory
    CHmString pattern;        // folder path plus name pattern, as given to FileFindFirst
    DIR* pDir = nullptr;      // open directory stream, or none
};

class IHmAppHelperCallback
{
public:
    // ---- Device, input and system questions --------------------------------

    /* 0 */ virtual bool IsTouchOnlyDevice();
    /* 1 */ virtual bool IsTouchInterface();
    /* 2 */ virtual bool IsDeviceInTouchMode();
    /* 3 */ virtual int GetLogicalDpi();
    // The sixth argument is passed by callers beside the default button and
    // read by no implementation.
    /* 4 */ virtual int MsgBox(const CHmString& message, const CHmString& title, unsigned flags,
                               void* parentWindow, EHmMsgButton defaultButton, EHmMsgButton secondButton);
    // Opens a file or URL with the desktop. Never hands the text to a shell.
    /* 5 */ virtual void SystemExecute(const CHmString& fileOrUrl);
    /* 6 */ virtual void OpenHelpTopic(const CHmString& topic);
    /* 7 */ virtual unsigned GetTickCount();
    /* 8 */ virtual void Sleep(unsigned milliseconds);
    /* 9 */ virtual void GetCurrentMousePos(double& x, double& y);
    /* 10 */ virtual bool GetKeyState(EHmKey key);
    /* 11 */ virtual bool IsTouchPanning();
    // True when pixel bytes must be reordered; an implementation answering
    // true also exchanges *first and *third when first is given.
    /* 12 */ virtual bool SwapColorEndians(unsigned char* first, unsigned char* second, unsigned char* third);
    /* 13 */ virtual bool SwapsRGB24andRGB32Components();
    /* 14 */ virtual bool IsGuiDarkMode();
    /* 15 */ virtual unsigned GetGuiSysColor(int colorIndex);
    /* 16 */ virtual bool PrefersKeyboardShortcutsWithCmdKey();

    // ---- Identity, paths and files -----------------------------------------
    // The default file services turn every path into its file-system form with
    // GetFileSystemRepresentation and every name read back with
    // GetStringFromFileSystemRepresentation, so overriding those two changes
    // the encoding of all of them.

    /* 17 */ virtual CHmString GenerateUuid();
    /* 18 */ virtual CHmStringA GetFileSystemRepresentation(const CHmString& path);
    /* 19 */ virtual CHmString GetStringFromFileSystemRepresentation(const CHmStringA& bytes);
    // A C stdio stream that the caller reads or writes and closes, or null
    // (the system's message is then printed on stderr). A name ending exactly
    // in ".txt" is always opened in text mode. Writing truncates.
    /* 20 */ virtual FILE* OpenFile(const CHmString& path, EHmOpenFileMode mode, bool text);
    /* 21 */ virtual bool FileExists(const CHmString& path);   // files and folders alike
    /* 22 */ virtual bool FolderExists(const CHmString& path);
    /* 23 */ virtual void CreateFolder(const CHmString& path); // one level, mode 0777 & ~umask
    /* 24 */ virtual void DeleteDirectory(const CHmString& path); // only an empty folder
    // Replaces the target by a copy of the source; the target is never left
    // half-written: on any failure it keeps its old content.
    /* 25 */ virtual bool FileCopy(const CHmString& source, const CHmString& target);
    /* 26 */ virtual bool FileRename(const CHmString& from, const CHmString& to);
    /* 27 */ virtual bool FileDelete(const CHmString& path);
    /* 28 */ virtual std::int64_t GetFileDate(const CHmString& path); // seconds since 1970, 0 when missing
    /* 29 */ virtual std::int64_t FileSize(const CHmString& path);    // bytes, 0 when missing
    // Pattern: folder path, then a name pattern such as "*.*", "*.txt" or
    // "vmx_*.txt" (case ignored). "." and ".." are delivered like any entry.
    /* 30 */ virtual bool FileFindFirst(const CHmString& pattern, bool foldersOnly, SHmSearchRec* rec);
    /* 31 */ virtual bool FileFindNext(bool foldersOnly, SHmSearchRec* rec);
    /* 32 */ virtual void FileFindClose(SHmSearchRec* rec);
    /* 33 */ virtual void MoveEverythingFromAllUsersAppDataPath();
    /* 34 */ virtual CHmString GetUserAppDataPath();
    /* 35 */ virtual CHmString GetUserAppRoamingDataPath();
    /* 36 */ virtual CHmString GetUserDocsPath();

    // ---- Notifications from the core to the main window --------------------

    /* 37 */ virtual void OnNewObjectAdded(int objectIndex);
    /* 38 */ virtual void DrawRoom(const HmRECT* area); // null: the whole view
    /* 39 */ virtual void UpdateProjectUI(bool zoomToFit, bool autoSize);
    /* 40 */ virtual void OnPartListingChange();
    /* 41 */ virtual void AfterSelectionChanged();
    /* 42 */ virtual void EnableBkgFloorScanButtons();
    /* 43 */ virtual void EnableUndoButtons();
    /* 44 */ virtual void EnableFloorButtons();
    /* 45 */ virtual void EnableAlignCommands();
    /* 46 */ virtual void RebuildContextToolbar();
    /* 47 */ virtual void EnableWallEditorToolbarButtons(bool calibrating);
    /* 48 */ virtual void EnableMainToolbarButton(EHmMainToolbarButtonCode code, bool enabled);
    /* 49 */ virtual void CheckMainToolbarButton(EHmMainToolbarButtonCode code, bool checked);
    /* 50 */ virtual void BuildLayersSubMenu(bool refillLayerList);
    /* 51 */ virtual void UpdateCommentsView();
    /* 52 */ virtual void ScrollViewToEnsureRectVisible(const CHmDRect& rect);
    /* 53 */ virtual void BuildRecentMenu();
    /* 54 */ virtual void RefillLayersList();
    /* 55 */ virtual void StartEndMeasuring(bool start);
    /* 56 */ virtual void RefreshMainViewCursor();
    /* 57 */ virtual void SetMainViewCursor(EHmMouseCursor cursor);
    /* 58 */ virtual bool IsMainViewScrollBarVisible(bool horizontal);
    /* 59 */ virtual void SetMainViewTooltip(const CHmString& text);
    /* 60 */ virtual void SetMainViewStatusMessage(const CHmString& text);
    /* 61 */ virtual void RefreshMainViewStatusBar();
    /* 62 */ virtual void RefreshMainViewCaption();
    /* 63 */ virtual void UpdateHomeEditPicker(const CHmString& caption, const CHmString& buttonCaption);
    /* 64 */ virtual void ShowPopupMenuForObject(int objectIndex); // -1: the empty plan
    /* 65 */ virtual void LibRebuildOnUserLibChange(bool captionsOnly);
    /* 66 */ virtual void HideSplashScreen();
    /* 67 */ virtual bool SaveProjectThumbnailImageToFile(CHmProject* project, const CHmString& picturePath,
                                                          int width, int height);

    // ---- Overlay drawing on the main view ----------------------------------
    // A GUI may draw these itself and answer true; false means nothing drawn.

    /* 68 */ virtual bool DrawMainViewMeasureLine(CHmDPoint from, CHmDPoint to, bool erase);
    /* 69 */ virtual bool DrawMainViewMeasureRect(CHmDRect rect, bool erase);
    /* 70 */ virtual bool DrawMainViewMeasureEllipse(CHmDRect rect, bool erase);
    /* 71 */ virtual void DrawMainViewSymbol(int x, int y, unsigned color, int style);
    /* 72 */ virtual void DrawMainViewCaption(int x, int y, const wchar_t* text, int flags);

    // ---- Plan editors and panels -------------------------------------------

    /* 73 */ virtual void AfterSpecialEditorActivated(EHmEditorCode code, bool activated, bool discarded);
    /* 74 */ virtual void ShowPolygonEditorPopupMenu(bool onVertex, bool curved);
    /* 75 */ virtual void ShowWallEditorPopupMenu();
    /* 76 */ virtual void ShowInterActionView(bool show, const CHmString& text);
    /* 77 */ virtual void UpdateViewpointsList(int selectedViewpoint);
    /* 78 */ virtual void AttachmentRefillList(CHmProject* project);
    /* 79 */ virtual bool AttachmentAddFileToView(const CHmString& file, const CHmString& name, int index);
    /* 80 */ virtual void AttachmentSelectItem(int index);

    // ---- Object properties -------------------------------------------------

    /* 81 */ virtual void ObjPropReadFromPart(bool label, CHmPart* part);
    /* 82 */ virtual void ObjPropWriteToPart(bool label, CHmPart* part, bool multi);
    /* 83 */ virtual void ObjPropMultiReadFromPart(bool label, CHmFloor* floor, CHmPart* part);
    /* 84 */ virtual void ObjPropMultiWriteToPart(bool label, CHmFloor* floor);
    /* 85 */ virtual void ObjPropSetUserLibMode(bool userLibMode);
    /* 86 */ virtual int ObjPropShowModal(bool label, bool* changed);
    /* 87 */ virtual int ObjPropShow(bool label, CHmPart* part, bool multi);
    /* 88 */ virtual int ObjPropPartShowModal(CHmPart* part, bool userLibMode);

    // ---- Dialogs -----------------------------------------------------------

    /* 89 */ virtual void WallVertexPropDlgShow(const CHmPlanVertex& vertex, double height,
                                                const CHmString& unitText, HmRECT* anchor);
    /* 90 */ virtual void WallEdgePropDlgShow(const CHmWall& wall, const CHmString& unitText,
                                              unsigned wallColor, HmRECT* anchor);
    /* 91 */ virtual void WallHolePropDlgShow(const CHmHoleInFloor& hole, const CHmString& unitText,
                                              HmRECT* anchor);
    /* 92 */ virtual void WallScanCalibrateDlgShow();
    // The core's callers also pass the floor plan that the rooms came from;
    // implementations may ignore it.
    /* 93 */ virtual int RoomsTuningShowModal(int room, CHmFloorPlan* plan = nullptr);
    /* 94 */ virtual int ColorSelectDlg(CHmColorDialogParams* params);
    /* 95 */ virtual void GroupColorShowModal(CHmGroupColorMerger* merger);
    /* 96 */ virtual void ViewpointPropDlgShow(const CHmViewpoint& viewpoint, HmRECT* anchor);
    /* 97 */ virtual int OpenPictureDlgShowModal(CHmString& path);
    /* 98 */ virtual int WallNumericalDlgShowModal(CHmProject* project);

    // ---- System ------------------------------------------------------------

    /* 99 */ virtual CHmString SysGetUserName();
    // "ddddd": today's date, "t": the time of day.
    /* 100 */ virtual CHmString SysGetCurrentTime(const CHmString& format);
    // A new picture owned by the caller, or null.
    /* 101 */ virtual CHmPicBuf* CreatePicFromQRCode(const CHmString& text);

    // No virtual destructor: the registered instance is owned and deleted by
    // whoever created it, never through this interface.
};

// The C library mode OpenFile uses: "rb", "rt", "wb" or "wt".
const char* HM_OpenFileModeString(const CHmString& path, EHmOpenFileMode mode, bool text);

// The registered instance; the silent defaults until HM_SetAppHelperCallback
// registers another (null restores the defaults). Never null.
extern IHmAppHelperCallback* g_pAppHelper;

// Stores the instance without taking ownership.
void HM_SetAppHelperCallback(IHmAppHelperCallback* callback);
IHmAppHelperCallback* HM_GetAppHelper();
