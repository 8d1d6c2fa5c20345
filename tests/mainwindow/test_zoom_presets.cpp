// The zoom ladder: Zoom In and Out must walk the presets one by one, stop at
// both ends, treat a zoom a hair off a preset as that preset (or Zoom In
// would step onto the same zoom again), and the anchored zoom must keep the
// point under the anchor in place.

#include <gtest/gtest.h>

#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowZoom.h"

TEST(ZoomPresets, ZoomInAndOutWalkTheWholeLadder)
{
    const double base = 2.0;
    double zoom = g_Zooms[0] * base;
    for (int i = 1; i < HM_ZOOM_PRESET_COUNT; ++i)
    {
        zoom = HM_ZoomPresetAbove(zoom, base);
        EXPECT_DOUBLE_EQ(zoom, g_Zooms[i] * base);
    }
    EXPECT_EQ(HM_ZoomPresetAbove(zoom, base), -1.0);
    for (int i = HM_ZOOM_PRESET_COUNT - 2; i >= 0; --i)
    {
        zoom = HM_ZoomPresetBelow(zoom, base);
        EXPECT_DOUBLE_EQ(zoom, g_Zooms[i] * base);
    }
    EXPECT_EQ(HM_ZoomPresetBelow(zoom, base), -1.0);
}

TEST(ZoomPresets, AZoomOffAPresetAfterTheFifthDecimalCountsAsThatPreset)
{
    EXPECT_DOUBLE_EQ(HM_ZoomPresetAbove(1.3 + 4e-6, 1.0), 1.6);
    EXPECT_DOUBLE_EQ(HM_ZoomPresetBelow(1.3 + 4e-6, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(HM_ZoomPresetAbove(1.3 - 4e-6, 1.0), 1.6);
    // Between presets the next one each way.
    EXPECT_DOUBLE_EQ(HM_ZoomPresetAbove(1.45, 1.0), 1.6);
    EXPECT_DOUBLE_EQ(HM_ZoomPresetBelow(1.45, 1.0), 1.3);
    // Beyond the ends.
    EXPECT_EQ(HM_ZoomPresetAbove(80.0, 1.0), -1.0);
    EXPECT_DOUBLE_EQ(HM_ZoomPresetBelow(80.0, 1.0), 50.0);
    EXPECT_DOUBLE_EQ(HM_ZoomPresetAbove(0.001, 1.0), 0.025);
}

TEST(ZoomPresets, ZoomsAreKeptBetweenTheFirstAndLastPreset)
{
    EXPECT_DOUBLE_EQ(HM_ClampZoom(0.001, 4.0), 0.1);
    EXPECT_DOUBLE_EQ(HM_ClampZoom(500.0, 4.0), 200.0);
    EXPECT_DOUBLE_EQ(HM_ClampZoom(3.0, 4.0), 3.0);
}

TEST(ZoomPresets, TheAnchoredPointStaysWhereItWas)
{
    // Origin -100, anchor 400: plan pixel 500 lies under the anchor; at twice
    // the zoom it is pixel 1000, so the origin moves to -600.
    EXPECT_EQ(HM_AnchoredOrigin(400, -100, 2.0, 1.0), -600);
    EXPECT_EQ(HM_AnchoredOrigin(400, -600, 1.0, 2.0), -100);
    // Fractions are cut toward zero before the anchor is added back.
    EXPECT_EQ(HM_AnchoredOrigin(10, 0, 1.3, 1.0), -3);
    EXPECT_EQ(HM_AnchoredOrigin(10, 0, 1.0, 0.0), 0);
}
