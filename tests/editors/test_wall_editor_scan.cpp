// The background scan in the wall editor: a picture loaded starts the
// calibration with the floor's objects put away, the reference line's
// length scales the picture, and ending it brings the objects back with the
// picture's place kept on the floor. Files that are no picture change
// nothing.

#include "editors/WallEditorTestSupport.h"

#include <QFile>
#include <QImage>

#include <cmath>
#include <limits>

#include "graphics/PicBuf.h"
#include "platform/DrawingQt.h"
#include "walls/PartTypeNames.h"

namespace
{

class WallEditorScan : public WallEditorTest
{
protected:
    WallEditorScan() { CHmQtDC::InstallPlatformServices(); }
    CHmString Picture(const char* name, int width, int height)
    {
        const CHmString path = m_Host.DataPath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_TRUE(image.save(QString(path), "PNG"));
        return path;
    }
    CHmPart& Scan() { return m_pCore->m_BkgScanPart; }
    static void WriteFile(const CHmString& path, const std::string& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

TEST_F(WallEditorScan, AReferenceLineOf200PixelsDeclaredAs500ScalesTheScanTo2Point5PerPixel)
{
    AddObject(HM_PT_MEASLINE, 50, 50, 40, 40);
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    ASSERT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtScanCalibration);
    ASSERT_EQ(Floor()->m_nPartCount, 1) << "only the reference line";
    EXPECT_EQ(Floor()->m_Parts[0].m_dHeight, 100) << "the power of ten a tenth of the plan's width or more";
    // One plan unit a pixel, the line laid over 200 pixels of the picture.
    Scan().m_dWidth = 400;
    Scan().m_dHeight = 300;
    Floor()->m_Parts[0].m_dHeight = 200;
    EXPECT_TRUE(Editor()->SetCalibrationSize(500));
    EXPECT_DOUBLE_EQ(Scan().m_dWidth / 400, 2.5);
    EXPECT_DOUBLE_EQ(Scan().m_dHeight / 300, 2.5);
    EXPECT_EQ(Floor()->m_Parts[0].m_dHeight, 500);

    Editor()->CloseCalibrationDialog();
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    ASSERT_EQ(Floor()->m_nPartCount, 1);
    EXPECT_EQ(Floor()->m_Parts[0].m_dPosX, 50) << "the floor's own line is back";
    EXPECT_EQ(Floor()->m_Parts[0].m_nAppTag & 16, 0);
    EXPECT_DOUBLE_EQ(Floor()->m_BkgScanRect.right - Floor()->m_BkgScanRect.left, 1000);
}

TEST_F(WallEditorScan, ALengthOrAReferenceLineOfNoSizeChangesNothing)
{
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    const double width = Scan().m_dWidth;
    for (double length : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()})
    {
        EXPECT_FALSE(Editor()->SetCalibrationSize(length)) << length;
        EXPECT_EQ(Scan().m_dWidth, width);
    }
    Floor()->m_Parts[0].m_dHeight = 0;
    EXPECT_FALSE(Editor()->SetCalibrationSize(500));
    EXPECT_EQ(Scan().m_dWidth, width);
    EXPECT_TRUE(std::isfinite(Scan().m_dHeight));
}

TEST_F(WallEditorScan, AFileThatIsNoPictureOrIsCutOffIsReportedAndChangesNothing)
{
    AddObject(HM_PT_MEASLINE, 50, 50, 40, 40);
    Open();
    const CHmString text = m_Host.DataPath("notes.png");
    WriteFile(text, "not a picture at all");
    const CHmString good = Picture("whole.png", 400, 300);
    std::string bytes = CHmTestHost::ReadFile(good);
    const CHmString cut = m_Host.DataPath("cut.png");
    WriteFile(cut, bytes.substr(0, bytes.size() / 3));
    for (const CHmString& path : {text, cut})
    {
        const size_t messages = m_Host.MsgBoxes().size();
        EXPECT_FALSE(Editor()->OnPopupBkgScanLoadImage1Click(path));
        EXPECT_EQ(m_Host.MsgBoxes().size(), messages + 1);
        EXPECT_TRUE(Floor()->m_sBkgScan.IsEmpty());
        EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
        EXPECT_EQ(Floor()->m_nPartCount, 1);
    }
}

TEST_F(WallEditorScan, LeavingTheEditorWhileCalibratingKeepsTheFloorsObjects)
{
    AddObject(HM_PT_MEASLINE, 50, 50, 40, 40);
    AddObject(HM_PT_MEASLINE, 150, 50, 40, 40);
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    Command(15);  // Accept
    EXPECT_FALSE(m_pCore->GetActiveEditor());
    EXPECT_EQ(Floor()->m_nPartCount, 2);
    for (int i = 0; i < Floor()->m_nPartCount; ++i)
        EXPECT_EQ(Floor()->m_Parts[static_cast<size_t>(i)].m_nAppTag & 16, 0);
}

TEST_F(WallEditorScan, RemovingTheScanForgetsItsFileAndPlace)
{
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    Editor()->CloseCalibrationDialog();
    Command(130);
    EXPECT_TRUE(Floor()->m_sBkgScan.IsEmpty());
    EXPECT_EQ(Floor()->m_BkgScanRect.right, 0);
    EXPECT_EQ(Scan().m_pPicture, nullptr);
}

} // namespace
