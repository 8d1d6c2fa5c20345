#include "walls/Terrain.h"

// The ground's look belongs to the project, so this test lives with it.

#include "document/VEProject.h"

bool CHmTerrain::HasSimpleGroundColor(CHmProject* project, bool shadows)
{
    if (!project || shadows)
        return false;
    const CHmAppearance& ground = project->m_GroundAppear;
    return ground.m_nTiling == 0 && ground.m_Material1.m_sTexture.IsEmpty();
}
