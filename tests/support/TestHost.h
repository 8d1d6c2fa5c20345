#pragma once

// CHmTestHost: THE test double of the callback interface, shared by every test.
//
//   TEST(MyArea, Something)
//   {
//       CHmTestHost host;                      // registered until the end of scope
//       FILE* f = g_pAppHelper->OpenFile(host.DataPath("a.txt"), HM_OPEN_WRITE, false);
//       host.QueueMsgBoxAnswer(HM_MSG_YES);    // the next question is answered Yes
//       ...
//       EXPECT_EQ(host.MsgBoxes().size(), 1u);
//   }
//
// What it gives:
// - Folders: a private temporary tree (removed at the end) with the user's
//   application-data, roaming and documents folders, each ending in "/".
//   HOME and the XDG folders point into it while the host lives, so nothing
//   reaches the real user's files.
//   The core's cached data and roaming folders (and autosave file) are
//   forgotten when a host is made and when it ends, so every host's tests
//   see its own folders whatever ran before.
// - File services: the interface's real POSIX defaults, on that tree.
// - A screen of 96 dpi with a mouse unless SetLogicalDpi or SetTouchOnlyDevice
//   say otherwise.
// - A ticking clock: GetTickCount returns the fake time and then advances it by
//   the tick step (10 ms unless changed); AdvanceClock moves it on demand.
//   SysGetCurrentTime answers from the same clock ("ddddd": "yyyy-MM-dd",
//   "t": "h:mm"), starting at 2026-03-14 09:05:07 local time.
// - Scripted message boxes: queued answers are given in order; with none
//   queued the answer is HM_MSG_NONE (no button pressed), as headless. Every
//   question is recorded.
// - Modal dialogs answer DialogResult() (HM_DLG_NOT_SHOWN unless set).
// - Calls of the GUI notifications are counted by slot name
//   (CallCount("DrawRoom")); status texts and launched targets are recorded,
//   and so are the enabled and checked states pushed to buttons, editor
//   switches, measuring starts and ends and the interaction bar.
//   SystemExecute and OpenHelpTopic never launch anything.
//
// Registration is RAII: the constructor registers the host with
// HM_SetAppHelperCallback, the destructor gives the previous one back (and
// closes a trace log that was opened inside the host's tree). One host at a
// time per test.

#include "foundation/AppHelper.h"

#include <QTemporaryDir>

#include <unistd.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CHmTestHost : public IHmAppHelperCallback
{
public:
    struct SMsgBoxCall
    {
        CHmString message;
        CHmString title;
        unsigned flags = 0;
        EHmMsgButton defaultButton = HmMsgButton_None;
        int answer = HM_MSG_NONE;
    };

    CHmTestHost();
    ~CHmTestHost();
    CHmTestHost(const CHmTestHost&) = delete;
    CHmTestHost& operator=(const CHmTestHost&) = delete;

    // ---- Folders (each ends with "/") ----
    CHmString RootPath() const;     // the whole temporary tree
    CHmString DataFolder() const;   // what GetUserAppDataPath answers
    CHmString RoamingFolder() const;
    CHmString DocsFolder() const;
    CHmString DataPath(const char* name) const { return DataFolder() + name; }
    // Writes a file below the root (relative path, folders created); returns its path.
    CHmString WriteFile(const char* relativePath, const std::string& content);
    // Whole content of a file, empty when it cannot be read.
    static std::string ReadFile(const CHmString& path);

    // ---- Clock ----
    void SetTickStep(unsigned milliseconds) { m_nTickStep = milliseconds; }
    void AdvanceClock(unsigned milliseconds) { m_nTicks += milliseconds; }
    unsigned Ticks() const { return m_nTicks; }

    // ---- Message boxes and dialogs ----
    void QueueMsgBoxAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<SMsgBoxCall>& MsgBoxes() const { return m_msgBoxes; }
    size_t PendingMsgBoxAnswers() const { return m_answers.size(); }
    void SetDialogResult(int result) { m_nDialogResult = result; }
    int DialogResult() const { return m_nDialogResult; }
    void SetPictureAnswer(const CHmString& path) { m_sPictureAnswer = path; }

    // ---- Scripted file copies and thumbnails ----
    // With true, every FileCopy fails and leaves the target alone.
    void SetFileCopyFails(bool fails) { m_bFileCopyFails = fails; }
    struct SThumbnailCall
    {
        CHmString file;
        int width = 0;
        int height = 0;
    };
    const std::vector<SThumbnailCall>& ThumbnailCalls() const { return m_thumbnails; }

    // ---- Recorded notifications ----
    int CallCount(const std::string& slot) const;
    const std::vector<CHmString>& StatusMessages() const { return m_statusMessages; }
    const std::vector<CHmString>& ExecutedTargets() const { return m_executed; }
    void ClearRecords();

    // ---- Screen ----
    void SetLogicalDpi(int dpi) { m_nLogicalDpi = dpi; }
    void SetTouchOnlyDevice(bool touchOnly) { m_bTouchOnly = touchOnly; }
    // Plan pixels the pointer is reported at.
    void SetMousePos(double x, double y) { m_dMouseX = x; m_dMouseY = y; }

    // ---- Scripted input state ----
    // GetKeyState answers true for a key (or button code) set down here.
    void SetKeyDown(int key, bool down) { m_keysDown[key] = down; }
    void SetScrollBarsVisible(bool horizontal, bool vertical)
    {
        m_bHorizontalBar = horizontal;
        m_bVerticalBar = vertical;
    }
    // The rectangles DrawRoom was given, in order; a null one is recorded
    // as all -1.
    const std::vector<HmRECT>& RepaintedRects() const { return m_repaints; }

    // ---- Recorded button states, editor switches and the interaction bar ----
    // Every EnableMainToolbarButton and CheckMainToolbarButton in order.
    struct SButtonState
    {
        enum EKind { Enable, Check } kind;
        int code;
        bool on;
    };
    const std::vector<SButtonState>& ButtonStates() const { return m_buttonStates; }
    // The last state pushed for that code (-1: none pushed).
    int LastEnabled(int code) const { return LastButtonState(SButtonState::Enable, code); }
    int LastChecked(int code) const { return LastButtonState(SButtonState::Check, code); }
    struct SEditorSwitch
    {
        int code;
        bool activated;
        bool discarded;
    };
    const std::vector<SEditorSwitch>& EditorSwitches() const { return m_editorSwitches; }
    const std::vector<bool>& MeasuringCalls() const { return m_measuring; }
    const std::vector<std::pair<bool, CHmString>>& InterActionViews() const { return m_interActionViews; }
    // The attachments panel: the files the editor asked it to show (answered
    // by the handler when one is set, else by AttachmentViewAnswer), and the
    // rows it was asked to select.
    struct SAttachmentViewCall
    {
        CHmString file;
        CHmString name;
        int index = -1;
    };
    const std::vector<SAttachmentViewCall>& AttachmentViewCalls() const { return m_attachmentViews; }
    const std::vector<int>& AttachmentSelections() const { return m_attachmentSelections; }
    void SetAttachmentViewAnswer(bool accepted) { m_bAttachmentViewAnswer = accepted; }
    void SetAttachmentViewHandler(std::function<bool(const CHmString&, const CHmString&, int)> handler)
    {
        m_attachmentViewHandler = std::move(handler);
    }

    // The viewpoint lists the setup panel was told to show (the selected index).
    const std::vector<int>& ViewpointListUpdates() const { return m_viewpointListUpdates; }
    // Answers the viewpoint properties dialog; without one it is dismissed.
    void SetViewpointDlgHandler(std::function<void(const CHmViewpoint&)> handler)
    {
        m_viewpointDlgHandler = std::move(handler);
    }

    // ---- Overridden slots ----
    bool IsTouchOnlyDevice() override { return m_bTouchOnly; }
    void GetCurrentMousePos(double& x, double& y) override { x = m_dMouseX; y = m_dMouseY; }
    int GetLogicalDpi() override { return m_nLogicalDpi; }
    int MsgBox(const CHmString& message, const CHmString& title, unsigned flags, void* parentWindow,
               EHmMsgButton defaultButton, EHmMsgButton secondButton) override;
    void SystemExecute(const CHmString& fileOrUrl) override;
    void OpenHelpTopic(const CHmString& topic) override;
    unsigned GetTickCount() override;
    void Sleep(unsigned milliseconds) override { m_nTicks += milliseconds; }
    CHmString GenerateUuid() override;
    CHmString GetUserAppDataPath() override { return DataFolder(); }
    CHmString GetUserAppRoamingDataPath() override { return RoamingFolder(); }
    CHmString GetUserDocsPath() override { return DocsFolder(); }
    CHmString SysGetUserName() override { return CHmString("tester"); }
    CHmString SysGetCurrentTime(const CHmString& format) override;

    void OnNewObjectAdded(int) override { Count("OnNewObjectAdded"); }
    void DrawRoom(const HmRECT* area) override
    {
        Count("DrawRoom");
        m_repaints.push_back(area ? *area : HmRECT{-1, -1, -1, -1});
    }
    bool GetKeyState(EHmKey key) override
    {
        const auto it = m_keysDown.find(static_cast<int>(key));
        return it != m_keysDown.end() && it->second;
    }
    bool IsMainViewScrollBarVisible(bool horizontal) override
    {
        return horizontal ? m_bHorizontalBar : m_bVerticalBar;
    }
    void UpdateProjectUI(bool, bool) override { Count("UpdateProjectUI"); }
    void OnPartListingChange() override { Count("OnPartListingChange"); }
    void AfterSelectionChanged() override { Count("AfterSelectionChanged"); }
    void EnableBkgFloorScanButtons() override { Count("EnableBkgFloorScanButtons"); }
    void EnableUndoButtons() override { Count("EnableUndoButtons"); }
    void EnableFloorButtons() override { Count("EnableFloorButtons"); }
    void RebuildContextToolbar() override { Count("RebuildContextToolbar"); }
    void EnableMainToolbarButton(EHmMainToolbarButtonCode code, bool enabled) override
    {
        Count("EnableMainToolbarButton");
        m_buttonStates.push_back({SButtonState::Enable, static_cast<int>(code), enabled});
    }
    void CheckMainToolbarButton(EHmMainToolbarButtonCode code, bool checked) override
    {
        Count("CheckMainToolbarButton");
        m_buttonStates.push_back({SButtonState::Check, static_cast<int>(code), checked});
    }
    void EnableAlignCommands() override
    {
        Count("EnableAlignCommands");
        IHmAppHelperCallback::EnableAlignCommands();
    }
    // Keeps the default body, which the desktop GUI keeps too.
    void StartEndMeasuring(bool start) override
    {
        Count("StartEndMeasuring");
        m_measuring.push_back(start);
        IHmAppHelperCallback::StartEndMeasuring(start);
    }
    void ShowInterActionView(bool show, const CHmString& text) override
    {
        Count("ShowInterActionView");
        m_interActionViews.push_back({show, text});
    }
    void AttachmentRefillList(CHmProject*) override { Count("AttachmentRefillList"); }
    bool AttachmentAddFileToView(const CHmString& file, const CHmString& name, int index) override
    {
        Count("AttachmentAddFileToView");
        m_attachmentViews.push_back({file, name, index});
        return m_attachmentViewHandler ? m_attachmentViewHandler(file, name, index) : m_bAttachmentViewAnswer;
    }
    void AttachmentSelectItem(int index) override
    {
        Count("AttachmentSelectItem");
        m_attachmentSelections.push_back(index);
    }
    void UpdateViewpointsList(int selected) override
    {
        Count("UpdateViewpointsList");
        m_viewpointListUpdates.push_back(selected);
    }
    void ViewpointPropDlgShow(const CHmViewpoint& viewpoint, HmRECT*) override
    {
        Count("ViewpointPropDlgShow");
        if (m_viewpointDlgHandler)
            m_viewpointDlgHandler(viewpoint);
    }
    void ShowWallEditorPopupMenu() override { Count("ShowWallEditorPopupMenu"); }
    void BuildLayersSubMenu(bool) override { Count("BuildLayersSubMenu"); }
    void UpdateCommentsView() override { Count("UpdateCommentsView"); }
    void BuildRecentMenu() override { Count("BuildRecentMenu"); }
    void RefillLayersList() override { Count("RefillLayersList"); }
    void RefreshMainViewCursor() override { Count("RefreshMainViewCursor"); }
    void SetMainViewCursor(EHmMouseCursor) override { Count("SetMainViewCursor"); }
    void SetMainViewStatusMessage(const CHmString& text) override;
    void RefreshMainViewStatusBar() override { Count("RefreshMainViewStatusBar"); }
    void RefreshMainViewCaption() override { Count("RefreshMainViewCaption"); }
    void LibRebuildOnUserLibChange(bool) override { Count("LibRebuildOnUserLibChange"); }
    void AfterSpecialEditorActivated(EHmEditorCode code, bool activated, bool discarded) override
    {
        Count("AfterSpecialEditorActivated");
        m_editorSwitches.push_back({static_cast<int>(code), activated, discarded});
    }

    int ObjPropShowModal(bool, bool*) override { return m_nDialogResult; }
    int ObjPropShow(bool, CHmPart*, bool) override { return m_nDialogResult; }
    int ObjPropPartShowModal(CHmPart*, bool) override { return m_nDialogResult; }
    int RoomsTuningShowModal(int, CHmFloorPlan*) override { return m_nDialogResult; }
    int ColorSelectDlg(CHmColorDialogParams*) override { return m_nDialogResult; }
    // The picture a person picks: set with SetPictureAnswer, otherwise none.
    int OpenPictureDlgShowModal(CHmString& path) override
    {
        if (m_sPictureAnswer.IsEmpty())
            return m_nDialogResult;
        path = m_sPictureAnswer;
        return HM_DLG_OK;
    }
    int WallNumericalDlgShowModal(CHmProject*) override { return m_nDialogResult; }

    bool FileCopy(const CHmString& source, const CHmString& target) override;
    // Records the call; no picture is drawn, so the answer is false.
    bool SaveProjectThumbnailImageToFile(CHmProject*, const CHmString& file, int width, int height) override
    {
        m_thumbnails.push_back({file, width, height});
        return false;
    }

private:
    void Count(const char* slot) { ++m_calls[slot]; }
    int LastButtonState(SButtonState::EKind kind, int code) const
    {
        for (auto it = m_buttonStates.rbegin(); it != m_buttonStates.rend(); ++it)
            if (it->kind == kind && it->code == code)
                return it->on ? 1 : 0;
        return -1;
    }

    std::unique_ptr<QTemporaryDir> m_root;
    IHmAppHelperCallback* m_pPrevious = nullptr;
    std::vector<std::pair<std::string, std::string>> m_savedEnv; // name, value ("\x01" = unset)
    int m_nLogicalDpi = 96;
    bool m_bTouchOnly = false;
    double m_dMouseX = 0.0;
    double m_dMouseY = 0.0;
    unsigned m_nTicks = 0;
    unsigned m_nTickStep = 10;
    unsigned m_nUuid = 0;
    std::deque<int> m_answers;
    std::vector<int> m_viewpointListUpdates;
    std::function<void(const CHmViewpoint&)> m_viewpointDlgHandler;
    std::vector<SMsgBoxCall> m_msgBoxes;
    int m_nDialogResult = HM_DLG_NOT_SHOWN;
    CHmString m_sPictureAnswer;
    std::map<std::string, int> m_calls;
    std::vector<CHmString> m_statusMessages;
    std::vector<CHmString> m_executed;
    bool m_bFileCopyFails = false;
    std::vector<SThumbnailCall> m_thumbnails;
    std::map<int, bool> m_keysDown;
    bool m_bHorizontalBar = false;
    bool m_bVerticalBar = false;
    std::vector<HmRECT> m_repaints;
    std::vector<SButtonState> m_buttonStates;
    std::vector<SEditorSwitch> m_editorSwitches;
    std::vector<bool> m_measuring;
    std::vector<std::pair<bool, CHmString>> m_interActionViews;
    std::vector<SAttachmentViewCall> m_attachmentViews;
    std::vector<int> m_attachmentSelections;
    bool m_bAttachmentViewAnswer = true;
    std::function<bool(const CHmString&, const CHmString&, int)> m_attachmentViewHandler;
};

// ---- Fresh singletons ----------------------------------------------------------
//
// HmTestResetSingletons() destroys every registered process-wide object
// (HM_GetCore, HM_GetLoc, HM_GetOptions, and whatever registers itself here)
// so that the next access creates a fresh one. A new singleton joins by registering a reset function
// once, e.g. in a fixture's SetUp or with a registrar in a test source:
//
//   static CHmSingletonResetRegistrar s_resetLoc("HM_GetLoc", [] { delete g_pLoc; g_pLoc = nullptr; });
//
// (A registrar in a tests/support source is only linked when that source is
// used by the test program; the core's reset is built in.)
// The folder caches of CHmUtils (g_sAutoSavePath, g_sUserRoamingPath,
// g_sAutoSaveFile) are forgotten by every reset as well, after the singletons.

void HmTestRegisterSingletonReset(const std::string& name, std::function<void()> reset);
void HmTestResetSingletons();

struct CHmSingletonResetRegistrar
{
    CHmSingletonResetRegistrar(const std::string& name, std::function<void()> reset)
    {
        HmTestRegisterSingletonReset(name, std::move(reset));
    }
};

// Resets the singletons when constructed and again when destroyed.
struct CHmScopedFreshSingletons
{
    CHmScopedFreshSingletons() { HmTestResetSingletons(); }
    ~CHmScopedFreshSingletons() { HmTestResetSingletons(); }
};

// The full device lets a test see how writers report a refused write. A user
// who may not write to it (it is root's on some systems) skips those tests.
inline bool HmFullDeviceWritable()
{
    return ::access("/dev/full", W_OK) == 0;
}
