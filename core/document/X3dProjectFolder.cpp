// The scene writer of the objects floor resolves relative texture paths
// against the open project's storage folder; the project lives here.

#include "document/VEProject.h"
#include "foundation/CoreState.h"
#include "objects/X3dExport.h"

CHmString CHmWrlProtosGenerator::GetProjectStorageFolder()
{
    CHmCoreState* core = HM_FindCoreState();
    if (!core || !core->m_pProject)
        return CHmString();
    return core->m_pProject->m_sStoragePath;
}
