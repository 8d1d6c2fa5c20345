// The tool pane's "Position..." button: the sun dialog with its position
// group only, its result taken into the project and the sun moved at once.

#include "viewer3d/TimeAndPosDlg.h"
#include "viewer3d/Viewer3d.h"

#include "app/AppCore.h"
#include "document/VEProject.h"

void CHm3dViewer::on_BtnSunPos_clicked()
{
    CHmProject* project = HM_GetCore()->m_Project.get();
    if (!project)
        return;
    CHmTimeAndPosDlg dialog(project->m_GlobalShadow, true, false, false, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    project->m_GlobalShadow = *dialog.GetResult();
    OnSunShadowTimeOrPosChanged(&project->m_GlobalShadow);
}
