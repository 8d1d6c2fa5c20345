#pragma once

// CHmAnnotationsEditor: freehand annotations drawn over the plan. It takes
// every pointer event and key itself. Until its own editing joins it behaves
// as every editor does by default.

#include "editors/SpecialEditorInterface.h"

class CHmAnnotationsEditor : public IHmSpecialEditor
{
public:
    CHmAnnotationsEditor();

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate();

    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Annotations; }
};
