// The library windows the main window opens itself: the texture library for
// the picture of an object, the user library editor and the additional
// libraries window.

#include "mainwindow/MainWindow.h"

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "library/LibraryFilesDlg.h"
#include "library/LibraryForm.h"
#include "library/TextureLibraryDlg.h"
#include "library/UserLibEditDlg.h"
#include "objects/Parts.h"

void CHmMainWindow::OnSelectImageForObject(int index)
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
    if (!floor || index < 0 || index >= floor->GetPartCount())
        return;
    CHmTextureLibraryDlg dialog(nullptr, this);
    dialog.SetParams(CHmString(), 0.0, 0, CHmString());
    dialog.SelectPage("Decorations");
    if (dialog.exec() != QDialog::Accepted)
        return;
    core->CatchUndoRoom(true);
    // The object may have gone while the window was open.
    floor = core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
    CHmPart* part = floor ? floor->SafeGetPart(index) : nullptr;
    if (!part || !part->m_bUsed)
        return;
    CHmString file, name;
    double width = 0.0;
    unsigned flags = 0;
    dialog.GetParams(file, width, flags, name);
    part->m_AppearFill.m_Material1.m_sTexture = file;
    part->m_AppearFill.m_nTextureFlags = flags;
    part->m_AppearFill.m_sTextureName = name;
    core->AfterNewPictureSelectedForObject(part, width, true);
}

void CHmMainWindow::OnBrowseUserLibrary()
{
    CHmUserLibEditDlg dialog(this, nullptr);
    dialog.exec();
}

void CHmMainWindow::OnAdditionalLibraries()
{
    bool modified = false;
    {
        CHmLibraryFilesDlg dialog(this);
        dialog.exec();
        modified = dialog.IsModified();
    }
    if (modified)
        InitObjectLibrary();
    if (m_pLibraryForm)
        m_pLibraryForm->on_DownloadCheckFinished(HM_GetOptions()->nDownLibCheckedCount);
}
