#pragma once

// One fresh core per test, made after a scripted host is registered (the core
// asks the host from its constructor on), dropped before the host goes.

#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "support/TestEditor.h"
#include "support/TestHost.h"

class AppCoreTest : public testing::Test
{
protected:
    AppCoreTest() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject) {}

    CHmFloor* Floor() { return m_pProject->GetFloor(); }
    // A used object of the current floor.
    CHmPart* AddPart(double x, double y, int type = 0)
    {
        CHmPart* part = Floor()->GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_nType = static_cast<int16_t>(type);
        part->m_dPosX = x;
        part->m_dPosY = y;
        return part;
    }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
};
