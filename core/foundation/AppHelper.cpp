// Registration and the silent default bodies of the callback interface, apart
// from the file services (AppHelperFiles.cpp) and the QR-code picture
// (AppHelperQRCode.cpp).

#include "foundation/AppHelper.h"

#include "foundation/CoreState.h"
#include "foundation/ALocalize.h"
#include "foundation/TraceLog.h"

// The silent defaults stand in until the desktop registers itself, so code that
// runs before (or without) a GUI never meets a null host.
static IHmAppHelperCallback s_defaultAppHelper;
// The initial value is the address of a static object, which is a constant, so the pointer is
// already set before constructors of global objects in other files run and they can call through
// it.
IHmAppHelperCallback* g_pAppHelper = &s_defaultAppHelper;

// Only the pointer is kept. Whoever destroys a registered instance has to pass null or another
// instance here first, or g_pAppHelper is left pointing at a dead object. It is a plain store
// without a lock, so registration belongs before other threads start using the host.
void HM_SetAppHelperCallback(IHmAppHelperCallback* callback)
{
    g_pAppHelper = callback ? callback : &s_defaultAppHelper;
}

// Gives the same pointer as g_pAppHelper at this moment. A copy kept across a later registration
// still refers to the previous host.
IHmAppHelperCallback* HM_GetAppHelper()
{
    return g_pAppHelper;
}

// ---- Device, input and system questions ------------------------------------

bool IHmAppHelperCallback::IsTouchOnlyDevice() { return false; }
bool IHmAppHelperCallback::IsTouchInterface() { return false; }
// Goes through the virtual call, so a GUI that overrides only IsTouchInterface changes this answer
// too.
bool IHmAppHelperCallback::IsDeviceInTouchMode() { return IsTouchInterface(); }
// 96 dots per inch is the usual unscaled desktop density, so a scale computed as dpi / 96 comes
// out as 1.
int IHmAppHelperCallback::GetLogicalDpi() { return 96; }

int IHmAppHelperCallback::MsgBox(const CHmString& message, const CHmString& title, unsigned flags,
                                 void* parentWindow, EHmMsgButton defaultButton, EHmMsgButton secondButton)
{
    // Nobody can answer without a desktop; the log at least shows what was asked.
    HmTrace("Message box without a desktop (flags 0x%X): %s: %s\n", flags, title.c_str(), message.c_str());
    // The value is 5 and not 0, because 0 is HM_MSG_OK and would read as consent. The default
    // button is not used as an answer either: a Yes/No question with Yes as default still returns
    // 5, which a test against HM_MSG_YES (2) treats as not agreed.
    return HM_MSG_NONE;
}

// Without a desktop there is nothing to open the target with. Deliberately no
// fallback to a shell or an external opener: the text may come from a document.
void IHmAppHelperCallback::SystemExecute(const CHmString& fileOrUrl) {}
void IHmAppHelperCallback::OpenHelpTopic(const CHmString& topic) {}
// The clock stands still here: the difference between two calls is 0, and Sleep returns at once. A
// loop that waits for time to pass must therefore have another way to end when it runs on this
// host.
unsigned IHmAppHelperCallback::GetTickCount() { return 0; }
void IHmAppHelperCallback::Sleep(unsigned milliseconds) {}
// Neither output is written, so callers have to give x and y a value before the call.
void IHmAppHelperCallback::GetCurrentMousePos(double& x, double& y) {}
bool IHmAppHelperCallback::GetKeyState(EHmKey key) { return false; }
bool IHmAppHelperCallback::IsTouchPanning() { return false; }

bool IHmAppHelperCallback::SwapColorEndians(unsigned char* first, unsigned char* second, unsigned char* third)
{
    return false; // the pixel byte order needs no swap; bytes untouched
}

// Answers in step with SwapColorEndians above; a host that overrides one should keep the other
// consistent with it.
bool IHmAppHelperCallback::SwapsRGB24andRGB32Components() { return false; }
bool IHmAppHelperCallback::IsGuiDarkMode() { return false; }

unsigned IHmAppHelperCallback::GetGuiSysColor(int colorIndex)
{
    // Both greys have three equal bytes, so they read the same in RGB and BGR order. An index that
    // is not listed gives 0, which is also black, so the caller cannot tell the two apart.
    switch (colorIndex)
    {
    case 5: return 0xFFFFFF;  // window background
    case 15: return 0xC0C0C0; // button face
    default: return 0;
    }
}

bool IHmAppHelperCallback::PrefersKeyboardShortcutsWithCmdKey() { return false; }

// ---- Identity and folders ---------------------------------------------------

CHmString IHmAppHelperCallback::GenerateUuid() { return CHmString(); }

CHmStringA IHmAppHelperCallback::GetFileSystemRepresentation(const CHmString& path)
{
    // Text and length are handed on without any conversion, and the function below does the same
    // in reverse. An override has to replace both as a pair, so that a name read from a folder
    // leads back to the same entry.
    return CHmStringA(path.c_str(), path.Length());
}

CHmString IHmAppHelperCallback::GetStringFromFileSystemRepresentation(const CHmStringA& bytes)
{
    return CHmString(bytes.c_str(), bytes.Length());
}

void IHmAppHelperCallback::MoveEverythingFromAllUsersAppDataPath() {}
CHmString IHmAppHelperCallback::GetUserAppDataPath() { return CHmString(); }
// Follows the virtual GetUserAppDataPath, so a host with a single data folder needs to override
// only that one.
CHmString IHmAppHelperCallback::GetUserAppRoamingDataPath() { return GetUserAppDataPath(); }
CHmString IHmAppHelperCallback::GetUserDocsPath() { return CHmString(); }

// ---- Notifications ----------------------------------------------------------

void IHmAppHelperCallback::OnNewObjectAdded(int objectIndex) {}
// Overrides must accept a null area, since StartEndMeasuring below passes one.
void IHmAppHelperCallback::DrawRoom(const HmRECT* area) {}
void IHmAppHelperCallback::UpdateProjectUI(bool zoomToFit, bool autoSize) {}
void IHmAppHelperCallback::OnPartListingChange() {}
void IHmAppHelperCallback::AfterSelectionChanged() {}
void IHmAppHelperCallback::EnableBkgFloorScanButtons() {}
void IHmAppHelperCallback::EnableUndoButtons() {}
void IHmAppHelperCallback::EnableFloorButtons() {}
// Forwards to the virtual call, so overriding RebuildContextToolbar alone serves both
// notifications. Such an override must not call EnableAlignCommands while this body is in use, or
// the two would call each other without end.
void IHmAppHelperCallback::EnableAlignCommands() { RebuildContextToolbar(); }
void IHmAppHelperCallback::RebuildContextToolbar() {}
void IHmAppHelperCallback::EnableWallEditorToolbarButtons(bool calibrating) {}
void IHmAppHelperCallback::EnableMainToolbarButton(EHmMainToolbarButtonCode code, bool enabled) {}
void IHmAppHelperCallback::CheckMainToolbarButton(EHmMainToolbarButtonCode code, bool checked) {}
void IHmAppHelperCallback::BuildLayersSubMenu(bool refillLayerList) {}
void IHmAppHelperCallback::UpdateCommentsView() {}
void IHmAppHelperCallback::ScrollViewToEnsureRectVisible(const CHmDRect& rect) {}
void IHmAppHelperCallback::BuildRecentMenu() {}
void IHmAppHelperCallback::RefillLayersList() {}

// The desktop GUI keeps this body, so it is the program's behaviour. The calls
// go through the instance so that they reach the GUI's overrides.
void IHmAppHelperCallback::StartEndMeasuring(bool start)
{
    CHmCoreState* core = HM_GetCoreState();
    if (start)
    {
        // Clears the previous result, so that a new measurement does not start out with the old
        // length. The ending branch leaves the length alone, and it can still be read afterwards.
        core->m_dMeasuredLength = 0;
        core->m_nInterActionState = CHmCoreState::HM_INTERACTION_MEASURE_ARMED;
        SetMainViewStatusMessage(HM_GetLoc()->LocalizeMessage(95, CHmString("Click to start measurement.")));
    }
    else
    {
        // The state is reset before the redraw and the cursor refresh, so overrides that look at
        // it while drawing already see that measuring is over.
        core->m_nInterActionState = CHmCoreState::HM_INTERACTION_NONE;
        DrawRoom(nullptr);
        SetMainViewStatusMessage(CHmString());
    }
    // Runs for both start and end, after the state has changed, so an override that picks the
    // cursor shape from the state gets the new one.
    RefreshMainViewCursor();
}

void IHmAppHelperCallback::RefreshMainViewCursor() {}
void IHmAppHelperCallback::SetMainViewCursor(EHmMouseCursor cursor) {}
bool IHmAppHelperCallback::IsMainViewScrollBarVisible(bool horizontal) { return false; }
void IHmAppHelperCallback::SetMainViewTooltip(const CHmString& text) {}
void IHmAppHelperCallback::SetMainViewStatusMessage(const CHmString& text) {}
void IHmAppHelperCallback::RefreshMainViewStatusBar() {}
void IHmAppHelperCallback::RefreshMainViewCaption() {}
void IHmAppHelperCallback::UpdateHomeEditPicker(const CHmString& caption, const CHmString& buttonCaption) {}
void IHmAppHelperCallback::ShowPopupMenuForObject(int objectIndex) {}
void IHmAppHelperCallback::LibRebuildOnUserLibChange(bool captionsOnly) {}
void IHmAppHelperCallback::HideSplashScreen() {}

bool IHmAppHelperCallback::SaveProjectThumbnailImageToFile(CHmProject* project, const CHmString& picturePath,
                                                           int width, int height)
{
    return false; // no picture written
}

// ---- Overlay drawing --------------------------------------------------------

bool IHmAppHelperCallback::DrawMainViewMeasureLine(CHmDPoint from, CHmDPoint to, bool erase) { return false; }
bool IHmAppHelperCallback::DrawMainViewMeasureRect(CHmDRect rect, bool erase) { return false; }
bool IHmAppHelperCallback::DrawMainViewMeasureEllipse(CHmDRect rect, bool erase) { return false; }
void IHmAppHelperCallback::DrawMainViewSymbol(int x, int y, unsigned color, int style) {}
void IHmAppHelperCallback::DrawMainViewCaption(int x, int y, const wchar_t* text, int flags) {}

// ---- Plan editors and panels ------------------------------------------------

void IHmAppHelperCallback::AfterSpecialEditorActivated(EHmEditorCode code, bool activated, bool discarded) {}
void IHmAppHelperCallback::ShowPolygonEditorPopupMenu(bool onVertex, bool curved) {}
void IHmAppHelperCallback::ShowWallEditorPopupMenu() {}
void IHmAppHelperCallback::ShowInterActionView(bool show, const CHmString& text) {}
void IHmAppHelperCallback::UpdateViewpointsList(int selectedViewpoint) {}
void IHmAppHelperCallback::AttachmentRefillList(CHmProject* project) {}

bool IHmAppHelperCallback::AttachmentAddFileToView(const CHmString& file, const CHmString& name, int index)
{
    return false;
}

void IHmAppHelperCallback::AttachmentSelectItem(int index) {}

// ---- Object properties ------------------------------------------------------

void IHmAppHelperCallback::ObjPropReadFromPart(bool label, CHmPart* part) {}
void IHmAppHelperCallback::ObjPropWriteToPart(bool label, CHmPart* part, bool multi) {}
void IHmAppHelperCallback::ObjPropMultiReadFromPart(bool label, CHmFloor* floor, CHmPart* part) {}
void IHmAppHelperCallback::ObjPropMultiWriteToPart(bool label, CHmFloor* floor) {}
void IHmAppHelperCallback::ObjPropSetUserLibMode(bool userLibMode) {}
// The changed flag is not written, so the caller must initialise it. The result is 5, and as 0
// means confirmed, results have to be compared with HM_DLG_OK: used as a plain condition, an
// unconfirmed dialog would count as true.
int IHmAppHelperCallback::ObjPropShowModal(bool label, bool* changed) { return HM_DLG_NOT_SHOWN; }
int IHmAppHelperCallback::ObjPropShow(bool label, CHmPart* part, bool multi) { return HM_DLG_NOT_SHOWN; }
int IHmAppHelperCallback::ObjPropPartShowModal(CHmPart* part, bool userLibMode) { return HM_DLG_NOT_SHOWN; }

// ---- Dialogs ----------------------------------------------------------------

void IHmAppHelperCallback::WallVertexPropDlgShow(const CHmPlanVertex& vertex, double height,
                                                 const CHmString& unitText, HmRECT* anchor) {}
void IHmAppHelperCallback::WallEdgePropDlgShow(const CHmWall& wall, const CHmString& unitText,
                                               unsigned wallColor, HmRECT* anchor) {}
void IHmAppHelperCallback::WallHolePropDlgShow(const CHmHoleInFloor& hole, const CHmString& unitText,
                                               HmRECT* anchor) {}
void IHmAppHelperCallback::WallScanCalibrateDlgShow() {}
// The null default for plan stands in the header and is chosen by the static type of the call, so
// a different default in an override has no effect on calls made through this interface.
int IHmAppHelperCallback::RoomsTuningShowModal(int room, CHmFloorPlan* plan) { return HM_DLG_NOT_SHOWN; }
int IHmAppHelperCallback::ColorSelectDlg(CHmColorDialogParams* params) { return HM_DLG_NOT_SHOWN; }
void IHmAppHelperCallback::GroupColorShowModal(CHmGroupColorMerger* merger) {}
void IHmAppHelperCallback::ViewpointPropDlgShow(const CHmViewpoint& viewpoint, HmRECT* anchor) {}
// The path keeps what the caller put in, so the result, and not a non-empty path, tells whether a
// picture was chosen.
int IHmAppHelperCallback::OpenPictureDlgShowModal(CHmString& path) { return HM_DLG_NOT_SHOWN; }
int IHmAppHelperCallback::WallNumericalDlgShowModal(CHmProject* project) { return HM_DLG_NOT_SHOWN; }

// ---- System -----------------------------------------------------------------

CHmString IHmAppHelperCallback::SysGetUserName() { return CHmString(); }
// The format is ignored: "ddddd" and "t" both give an empty string, so text built from it does not
// vary with the day of the run.
CHmString IHmAppHelperCallback::SysGetCurrentTime(const CHmString& format) { return CHmString(); }
