#pragma once

// CHmAttachmentEditor: the project's attachments (files kept with the
// project), listed in the attachments panel and pinned to the plan. It takes
// every pointer event and key itself. It keeps no undo history: cancelling
// puts back the list as it was at activation.

#include "editors/SpecialEditorInterface.h"
#include "foundation/Decimal.h"

class CHmAttachmentEditor : public IHmSpecialEditor
{
public:
    enum EMouseOperation : int
    {
        MouseOp_None = 0,
        MouseOp_Move = 1,
        MouseOp_Rotate = 2,
    };

    CHmAttachmentEditor();

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate();

    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override;
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code) override;
    // The pointer, the cursor and the closing keys are defined with the core
    // (app/AppCoreAttachments.cpp).
    bool OnMouseMove(unsigned flags, double x, double y, EHmEventSource source, bool& showHover) override;
    bool OnMouseDown(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source,
                     bool& letCore) override;
    bool OnMouseUp(EHmMouseButton button, unsigned flags, double x, double y, EHmEventSource source) override;
    EHmMouseCursor GetMouseCursor(unsigned flags, double x, double y) override;
    bool OnKeyDown(EHmKey key, unsigned flags) override;
    void OnDraw(CHmDC* dc, double zoom, int dx, int dy) override;
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Attachment; }

    // ---- What the attachments panel and the plan view report ----
    // Stores the file with the project and appends it when the panel shows it.
    void OnAttachmentAdd(const CHmString& path);
    // The name typed in the list; text comes back as the list shows it.
    void OnAttachmentViewEdited(int index, CHmString& text);
    // The list's current row (-1 none).
    void OnAttachmentViewSelectionChanged(int index);
    // Moves an attachment within the list; to = -1 stands for the last one.
    void OnAttachmentViewDragDrop(int from, int to, bool after);
    // A list entry dropped on the plan view at device position (x, y).
    // Defined with the core (app/AppCoreAttachments.cpp).
    void OnObrDragDrop(double x, double y);
    // Removes the selected attachment.
    void OnAttachmentRemove();

    // The placeholder shown for an attachment without a name.
    static CHmString BuildDefaultCaption();

    // The pinned attachment of the current floor under a view-relative
    // position at the zoom, and whether its pin or its turning point is hit;
    // -1 none.
    int IsOverSymbol(double x, double y, EMouseOperation& operation, double zoom);

    // ---- Members ----
    CHmString m_sDefaultCaption;
    CHmAttachments m_SavedAttachments;  // the project's list at activation
    int m_nDragItem = -1;               // the attachment a pointer drag moves or turns
    bool m_bDragMoved = false;          // the drag has passed the minimum travel
    CHmDPoint m_PressPos;               // device pixels without the core's margins
    int m_nSelectedItem = -1;           // the attachment selected in the list
    EMouseOperation m_nMouseOperation = MouseOp_None;

private:
    bool IsValidIndex(int index) const;
};
