#pragma once

// CHmPageLayoutEditor: the plan editor of the layout of a printed page,
// opened by the print dialog with its layout file and page. Until its own
// editing joins it behaves as every editor does by default.

#include "editors/SpecialEditorInterface.h"

class CHmPrintPageInfo;
class CHmPageLayoutEditor : public IHmSpecialEditor
{
public:
    CHmPageLayoutEditor();

    // Starts the editor on the core's project; true when it is active
    // afterwards (also when it already was).
    bool Activate(const CHmString& layoutFile, CHmPrintPageInfo* page);

    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_PageLayout; }

    CHmString m_sLayoutFile;
    CHmPrintPageInfo* m_pPage = nullptr;  // the print dialog's; not owned
};
