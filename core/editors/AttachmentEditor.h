#pragma once

// CHmAttachmentEditor: places the project's attachments (files kept with
// the project) on the plan. It takes every pointer event and key itself.
// Until its own editing joins it behaves as every editor does by default.

#include "editors/SpecialEditorInterface.h"

class CHmAttachmentEditor : public IHmSpecialEditor
{
public:
    CHmAttachmentEditor();

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate();

    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Attachment; }
};
