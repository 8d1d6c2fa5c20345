#pragma once

// CHmPageLayoutEditor: the plan editor of the layout of a printed page,
// opened by the print dialog with its layout file and page. While it is
// active the core's live project is the layout document (one sheet with a
// PageArea object where the plan is printed); the user's project waits in the
// backup and comes back when the editor closes. The core's own plan input,
// drawing and commands work on the layout.

#include "editors/SpecialEditorInterface.h"

class CHmPrintPageInfo;
class CHmPageLayoutEditor : public IHmSpecialEditor
{
public:
    CHmPageLayoutEditor();

    // Starts the editor on the layout file; a missing, unreadable or empty
    // file gives a fresh sheet for the page. True when it is active
    // afterwards (also when it already was). Defined with the core
    // (app/AppCorePageLayout.cpp).
    bool Activate(const CHmString& layoutFile, CHmPrintPageInfo* page);
    // Lays the live project out as the page's sheet: the sheet's outline as
    // walls and a PageArea when the floor has none.
    void BuildSheet(const CHmPrintPageInfo& page, bool fresh);
    // Writes the layout file as an archive; false when it could not be
    // written (the file is then as it was). True without a file.
    bool SaveLayout();

    bool OnMainToolbarButtonAction(EHmMainToolbarButtonCode code) override;
    bool IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code) override;
    bool OnKeyDown(EHmKey key, unsigned flags) override;
    bool Deactivate(bool cancel) override;
    bool WriteStateToProject(CHmProject* target) override;
    CHmString GetEditorLocalizedName() override;
    EHmEditorCode GetID() override { return HmEditor_PageLayout; }

    CHmString m_sLayoutFile;
    double m_dUnitsPerDot = 0.0;
    // Set once an acceptance wrote the file, so the close does not write it
    // twice.
    bool m_bLayoutSaved = false;
};
