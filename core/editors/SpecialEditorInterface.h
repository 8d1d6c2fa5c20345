#pragma once

// IHmSpecialEditor: the face every modal plan editor shows the core. While an
// editor is active the core offers it each command, pointer and key event,
// both drawing passes, clipboard operations, undo and redo, the save request
// and the caption, and does its own work only when the editor declines.
//
// An editor works on the live project in place: at activation it keeps a
// full copy (the backup project, restored on cancel) and starts an undo
// history of its own.
//
// The order of the virtual operations is the interface's slot order; editors
// and the core count on it. Never reorder, insert or remove one.

#include "document/VEProject.h"
#include "foundation/AppHelper.h"
#include "foundation/hmString.h"

class CHmDC;
class CHmUndoManager;

// Which editor: the values the GUI and the editor switching use.
enum EHmEditorCode : int
{
    HmEditor_None = 0,
    HmEditor_Side = 1,
    HmEditor_Wall = 2,
    HmEditor_Polygon = 3,
    HmEditor_PageLayout = 4,
    HmEditor_Attachment = 5,
    HmEditor_Annotations = 6,
    HmEditor_Viewpoints = 7,
    HmEditor_Terrain = 8,
};

// Input codes owned by the plan input handling; plain ints on this interface.
enum EHmMouseButton : int;          // 1 left, 2 right, 4 middle
enum EHmEventSource : int;          // 0 mouse, 1 touch gesture, 2 synthetic move
enum EHmBackgroundDrawStage : int;  // before rooms, before walls, before objects

class IHmSpecialEditor
{
public:
    IHmSpecialEditor() = default;
    IHmSpecialEditor(const IHmSpecialEditor&) = delete;
    IHmSpecialEditor& operator=(const IHmSpecialEditor&) = delete;

    // Deletes the undo history; the backup project goes with the object.
    virtual ~IHmSpecialEditor();

    // ---- Commands ----
    // True: the editor handled the command and the core does nothing more.
    virtual bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code);
    // While an editor is active its answer alone decides whether a main
    // toolbar button is shown (and enables Cut, Copy, Paste and Save).
    virtual bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code);
    // False with useCoreRule set: the core decides; false with it cleared:
    // hidden.
    virtual bool IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule);
    virtual bool GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool shortForm);
    virtual bool GetMainToolbarButtonShortcut(EHmMainToolbarButtonCode code, unsigned& modifiers, EHmKey& key);

    // ---- Pointer and keys (x, y in plan-view pixels) ----
    virtual bool OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover);
    virtual bool OnMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                             bool& letCore);
    virtual bool OnMouseUp(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source);
    virtual bool OnDblClick(double x, double y);
    // 1: the core chooses the cursor itself.
    virtual EHmMouseCursor GetMouseCursor(unsigned flags, double x, double y);
    virtual bool OnKeyDown(EHmKey key, unsigned flags);
    virtual bool OnKeyPress(char& ch);
    virtual bool OnKeyUp(EHmKey key, unsigned flags);
    virtual bool OnKeyArrowsPressed(EHmKey key, unsigned flags);

    // ---- Drawing ----
    virtual void OnDraw(CHmDC* dc, double zoom, int dx, int dy);
    virtual void OnDrawBackground(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags,
                                  EHmBackgroundDrawStage stage);

    // ---- Interaction ----
    virtual bool OnRectSelect(HmRECT* rect);
    virtual bool OnInterActionFinish(bool cancelled);
    virtual void OnZoomChanged();

    // ---- Clipboard ----
    virtual bool OnContextEditCopy(CHmString& text);
    virtual bool OnContextEditCut(CHmString& text);
    virtual bool OnContextEditPaste(const CHmString& text);

    // ---- Undo ----
    virtual bool CanUndo();
    virtual bool CanRedo();
    // True when the plan's total size changed.
    virtual bool MakeUndo();
    virtual bool MakeRedo();
    virtual void CatchUndoStep(bool nextStep);

    // ---- Lifecycle and saving ----
    // The base step: true when the editor was not active (nothing to do).
    virtual bool Deactivate(bool cancel);
    virtual bool WriteStateToProject(CHmProject* target) = 0;
    virtual void SetProjectSaved(bool saved);
    virtual bool CanSaveProjectWhileEditing();
    virtual bool WasProjectSavedWhileEditing();
    virtual bool IsActive();
    virtual bool IsModified(bool* unsaved);
    // Asks before a cancellation loses changes; only No keeps the editor.
    virtual bool QueryCanClose();
    virtual CHmProject* GetOriginalProject();
    virtual CHmString GetEditorLocalizedName();
    virtual EHmEditorCode GetID() = 0;
    virtual CHmString GetClipboardSectionName();

    // The base step of every editor's own activation: true when the editor is
    // active already (nothing to do).
    bool Activate();
    // Draws the backup project's objects faded under the edited content;
    // skipIndex names an object slot left out (-1 none).
    void DrawBackupProject(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags, int skipIndex);

    // The steps every editor's own activation takes after the base step:
    // keep the live project as the backup and start the editor's history.
    void BeginEditing();
    // Every editor's deactivation: the base step, then a cancellation
    // restores the backup (keeping comments typed meanwhile) and an
    // acceptance writes the result into the live project; the history goes
    // and the live project is let go. The backup stays for the core's undo
    // step unless releaseBackup. Always true.
    bool EndEditing(bool cancel, bool releaseBackup);
    // The result of an editor that edits the live project in place: copied
    // into another target, nothing to do for the live project itself.
    bool WriteLiveProjectTo(CHmProject* target);

    // ---- Members ----
    CHmProject* m_pProject = nullptr;  // the live project; not owned
    CHmProject m_BackupProject;        // the project as it was at activation
    bool m_bActive = false;
    bool m_bModified = false;
    bool m_bProjectSaved = false;
    CHmUndoManager* m_pUndoManager = nullptr;  // owned; exists only while active
    bool m_bCatchUndoStep = true;
    int m_nArrowUndoItem = -1;
    // True: the default input operations decline events so the core handles
    // them; false: they swallow them.
    bool m_bCoreHandlesInput = true;
};
