#pragma once

// CHmViewpointsEditor: the 3D viewpoints and tours shown on the plan while
// the 3D setup panel is open. It takes every pointer event and key itself.
// Until its own editing joins it behaves as every editor does by default.

#include "editors/SpecialEditorInterface.h"

class CHmViewpointsEditor : public IHmSpecialEditor
{
public:
    CHmViewpointsEditor();

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate();

    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Viewpoints; }
};
