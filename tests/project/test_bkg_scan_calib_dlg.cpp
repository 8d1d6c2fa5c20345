// The scan calibration window: Set scales the scan by the typed length and
// does nothing for text that is no length; Close ends the calibration and
// brings the floor's objects back.

#include "editors/WallEditorTestSupport.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>

#include "platform/DrawingQt.h"
#include "project/BkgScanCalibDlg.h"
#include "walls/PartTypeNames.h"

namespace
{
class BkgScanCalibDlg : public WallEditorTest
{
protected:
    BkgScanCalibDlg() { CHmQtDC::InstallPlatformServices(); }
    void StartCalibrating()
    {
        AddObject(HM_PT_MEASLINE, 50, 50, 40, 40);
        Open();
        const CHmString path = m_Host.DataPath("scan.png");
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(QString(path), "PNG"));
        ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(path));
        // One plan unit a pixel, the reference line stretched to 250.
        m_pCore->m_BkgScanPart.m_dWidth = 400;
        m_pCore->m_BkgScanPart.m_dHeight = 300;
        Floor()->m_Parts[0].m_dHeight = 250;
    }
};

TEST_F(BkgScanCalibDlg, SetWithALengthOf500OverALineOf250DoublesTheScan)
{
    StartCalibrating();
    CHmBkgScanCalibDlg dialog(nullptr);
    for (const char* text : {"", "abc", "0", "-3", "nan", "inf"})
    {
        dialog.EdScaleLen->setText(text);
        dialog.BtnScaleSetClick();
        EXPECT_EQ(m_pCore->m_BkgScanPart.m_dWidth, 400) << text;
    }
    dialog.EdScaleLen->setText("500");
    dialog.BtnScaleSetClick();
    EXPECT_DOUBLE_EQ(m_pCore->m_BkgScanPart.m_dWidth, 800);
    EXPECT_DOUBLE_EQ(m_pCore->m_BkgScanPart.m_dHeight, 600);
    EXPECT_DOUBLE_EQ(Floor()->m_Parts[0].m_dHeight, 500);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/scan-calibration.png"));

    dialog.reject();
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    ASSERT_EQ(Floor()->m_nPartCount, 1);
    EXPECT_EQ(Floor()->m_Parts[0].m_dPosX, 50);
    EXPECT_DOUBLE_EQ(Floor()->m_BkgScanRect.right - Floor()->m_BkgScanRect.left, 800);
}
} // namespace
