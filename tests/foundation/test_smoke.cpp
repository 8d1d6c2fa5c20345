/*
 * Checks that two calls to HM_GetCore return the same value.
 */
#include <gtest/gtest.h>
#include "app/AppCore.h"

TEST(AppCore, IsCreatedOnceOnFirstUse)
{
    EXPECT_EQ(HM_GetCore(), HM_GetCore());
}
