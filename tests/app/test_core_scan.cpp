// The background scan placed under the plan, and the coordinates shown to
// the user: local origins and axes that run against the plan's.

#include "app/AppTestSupport.h"

#include "graphics/PicBuf.h"

namespace
{
// The caller holds the reference from CreateNew, so each case calls Release once the core has been
// given the picture.
CHmPicBuf* Picture(int w, int h)
{
    CHmPicBuf* pic = CHmPicBuf::CreateNew();
    pic->LocalAlloc(CHmPicBuf::FormatRGB24, w, h);
    return pic;
}
} // namespace

TEST_F(AppCoreTest, AnUncalibratedScanIsFittedAndCentredInTheTotalArea)
{
    // A total area of 800 x 600.
    m_pProject->m_dWidth = 680;
    // The total area adds a margin of 60 on every side: 680 + 120 = 800 and 480 + 120 = 600.
    m_pProject->m_dHeight = 480;
    CHmPicBuf* pic = Picture(2000, 1000);
    ASSERT_TRUE(m_pCore->LoadCurrentBkgFloorScan(pic, true));
    pic->Release();
    const CHmPart& scan = m_pCore->m_BkgScanPart;
    // Width allows a factor of 800 / 2000 = 0.4 and height 600 / 1000 = 0.6; the smaller one wins,
    // so the scan keeps its proportions and 200 units of height stay free.
    EXPECT_DOUBLE_EQ(scan.m_dWidth, 800.0);
    EXPECT_DOUBLE_EQ(scan.m_dHeight, 400.0);
    // 100 below the top of the total area, which starts at -60.
    EXPECT_DOUBLE_EQ(scan.m_dPosX, -60.0);
    EXPECT_DOUBLE_EQ(scan.m_dPosY, 40.0);
    // Follows the second argument of the load, which the next case passes as false.
    EXPECT_TRUE(scan.m_bUsed);
    EXPECT_EQ(scan.m_nType, HM_PT_LOGO);
}

TEST_F(AppCoreTest, ACalibratedScanKeepsItsStoredRectangle)
{
    // Given as left, top, right, bottom, hence 300 by 150 below; the picture's pixel size has no
    // say.
    Floor()->m_BkgScanRect = CHmDRect(10, 20, 310, 170);
    CHmPicBuf* pic = Picture(2000, 1000);
    ASSERT_TRUE(m_pCore->LoadCurrentBkgFloorScan(pic, false));
    pic->Release();
    const CHmPart& scan = m_pCore->m_BkgScanPart;
    EXPECT_DOUBLE_EQ(scan.m_dPosX, 10.0);
    EXPECT_DOUBLE_EQ(scan.m_dPosY, 20.0);
    EXPECT_DOUBLE_EQ(scan.m_dWidth, 300.0);
    EXPECT_DOUBLE_EQ(scan.m_dHeight, 150.0);
    EXPECT_FALSE(scan.m_bUsed);
}

TEST_F(AppCoreTest, AScanWhoseFileIsGoneIsForgottenAtTheNextLoad)
{
    Floor()->m_sBkgScan = m_Host.DataPath("deleted-scan.png");
    // With no picture passed in, the load depends on the stored path, and failing also clears that
    // path.
    EXPECT_FALSE(m_pCore->LoadCurrentBkgFloorScan(nullptr, false));
    EXPECT_TRUE(Floor()->m_sBkgScan.IsEmpty());
    EXPECT_EQ(m_pCore->m_BkgScanPart.m_pPicture, nullptr);
    EXPECT_GE(m_Host.CallCount("EnableBkgFloorScanButtons"), 1);
}

TEST_F(AppCoreTest, UserCoordinatesMeasureFromTheSelectedLocalOrigin)
{
    m_pProject->m_bUserCoord = true;
    CHmLocalCoordsSet::CLocalCoord origin;
    origin.m_Origin = CHmDPoint(100, 50);
    Floor()->m_LocalCoords.m_Coords.push_back(origin);
    // An index into m_Coords, so the origin has to be added first.
    Floor()->m_LocalCoords.m_nSelected = 0;
    double x = 130;
    double y = 80;
    m_pCore->TranslateCoordImageToLocal(x, y);
    EXPECT_DOUBLE_EQ(x, 30.0);
    EXPECT_DOUBLE_EQ(y, 30.0);
    // Works in place on the results of the first conversion, so it must restore the starting
    // point.
    m_pCore->TranslateCoordLocalToImage(x, y);
    EXPECT_DOUBLE_EQ(x, 130.0);
    EXPECT_DOUBLE_EQ(y, 80.0);
}

TEST_F(AppCoreTest, NegativeUserAxesMeasureBackFromThePlansFarEdges)
{
    m_pProject->m_dWidth = 1000;
    m_pProject->m_dHeight = 600;
    m_pCore->m_nUserAxisX = -1;
    m_pCore->m_nUserAxisY = -3;
    m_pCore->m_nUserAxisDepth = -2;
    double x = 130;
    double y = 80;
    m_pCore->TranslateCoordImageToLocal(x, y);
    // Mirrored in the plan's size without margins: 1000 - 130 = 870, and 600 - 80 = 520.
    EXPECT_DOUBLE_EQ(x, 870.0);
    EXPECT_DOUBLE_EQ(y, 520.0);
    m_pCore->TranslateCoordLocalToImage(x, y);
    EXPECT_DOUBLE_EQ(x, 130.0);
    EXPECT_DOUBLE_EQ(y, 80.0);
}
