#pragma once

// Helpers shared by the tests of placed objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "objects/Parts.h"
#include "support/TestHost.h"

namespace vellomar_part_test
{

constexpr double kPi = 3.141592653589793;

inline CHmPart MakePart(int type, double x, double y, double w, double h, double rotation = 0.0)
{
    CHmPart p;
    p.m_nType = static_cast<int16_t>(type);
    p.m_dPosX = x;
    p.m_dPosY = y;
    p.m_dWidth = w;
    p.m_dHeight = h;
    p.m_dRotation = rotation;
    return p;
}

// The smaller angle between two directions, in degrees.
inline double AngleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Objects round with the project that the core holds open: the tests choose
// that project (none unless a test opens one) and give the old one back.
class NoOpenProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSavedProject = HM_GetCore()->m_pProject;
        HM_GetCore()->m_pProject = nullptr;
    }
    void TearDown() override { HM_GetCore()->m_pProject = m_pSavedProject; }

    CHmTestHost m_Host;
    CHmProject* m_pSavedProject = nullptr;
};

} // namespace vellomar_part_test
