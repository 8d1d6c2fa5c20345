#pragma once

// The open project as the object sources see it. Objects are rounded and
// sized by the project that the application core holds, whichever project
// they belong to.

#include "app/AppCore.h"
#include "document/VEProject.h"

namespace hm_parts
{

inline const CHmProject* OpenProject()
{
    return HM_GetCore()->m_pProject;
}

// One plan pixel at the open project's base zoom (1 without a project): the
// smallest width or length an object is given by resizing, and the length an
// opening gets in a wall without thickness.
inline double SmallestLength()
{
    const CHmProject* project = OpenProject();
    if (project && project->m_dBaseZoom > 0.0)
        return 1.0 / project->m_dBaseZoom;
    return 1.0;
}

} // namespace hm_parts
