#pragma once

// CHmTerrainEditor: the editor of the project's terrain. Until its own
// editing joins it behaves as every editor does by default; its clipboard
// section name already tells the core's paste which texts open it.

#include "editors/SpecialEditorInterface.h"

class CHmTerrainEditor : public IHmSpecialEditor
{
public:
    CHmTerrainEditor();

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate();

    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_Terrain; }
    CHmString GetClipboardSectionName() override;
};
