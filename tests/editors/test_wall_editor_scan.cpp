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
    // Runs before the test body, so the Qt services are in place before a picture is loaded.
    WallEditorScan() { CHmQtDC::InstallPlatformServices(); }
    // Writes a white PNG of the given size under the host's data path. A failed save is reported,
    // but the path is returned all the same.
    CHmString Picture(const char* name, int width, int height)
    {
        const CHmString path = m_Host.DataPath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_TRUE(image.save(QString(path), "PNG"));
        return path;
    }
    // The picture belongs to the core; the floor keeps its file name and rectangle, so the tests
    // check both places.
    CHmPart& Scan() { return m_pCore->m_BkgScanPart; }
    // The assertion ends only this helper, not the calling test, and needs it to return void. The
    // size is passed along so that zero bytes in the data are written too.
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
    // The line added above is put away during calibration; the one part on the floor is the
    // reference line.
    ASSERT_EQ(Floor()->m_nPartCount, 1) << "only the reference line";
    EXPECT_EQ(Floor()->m_Parts[0].m_dHeight, 100) << "the power of ten a tenth of the plan's width or more";
    // One plan unit a pixel, the line laid over 200 pixels of the picture.
    Scan().m_dWidth = 400;
    Scan().m_dHeight = 300;
    Floor()->m_Parts[0].m_dHeight = 200;
    // The factor is declared over drawn length, 500 / 200 = 2.5, so the picture grows from 400 by
    // 300 to 1000 by 750.
    EXPECT_TRUE(Editor()->SetCalibrationSize(500));
    EXPECT_DOUBLE_EQ(Scan().m_dWidth / 400, 2.5);
    EXPECT_DOUBLE_EQ(Scan().m_dHeight / 300, 2.5);
    // The reference line is scaled along with the picture and now measures the declared length.
    EXPECT_EQ(Floor()->m_Parts[0].m_dHeight, 500);

    // Closing brings the floor's own parts back and writes the picture's place to m_BkgScanRect,
    // so both are checked after it.
    Editor()->CloseCalibrationDialog();
    EXPECT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtNone);
    ASSERT_EQ(Floor()->m_nPartCount, 1);
    EXPECT_EQ(Floor()->m_Parts[0].m_dPosX, 50) << "the floor's own line is back";
    EXPECT_EQ(Floor()->m_Parts[0].m_nAppTag & 16, 0);
    EXPECT_DOUBLE_EQ(Floor()->m_BkgScanRect.right - Floor()->m_BkgScanRect.left, 1000);
}

// The reference line's far end, its other end and where the line lies: the
// two line-end handles the core shows for the selected line.
struct SLineEnds
{
    CHmDPoint far, near;
};
// Compares all pairs of handles and keeps the two farthest apart, so further handles between the
// ends do no harm. Starting from -1 lets even a distance of 0 count. Two distinct handles are
// needed for a usable direction, which the caller asserts first.
SLineEnds ReferenceLineEnds(CHmAppCore* core)
{
    SLineEnds ends{};
    const auto& handles = core->m_Selection.m_Symbols;
    double best = -1.0;
    for (const CHmSelSymbol& a : handles)
        for (const CHmSelSymbol& b : handles)
        {
            const double d = std::hypot(a.m_Pos.x - b.m_Pos.x, a.m_Pos.y - b.m_Pos.y);
            if (d > best)
            {
                best = d;
                ends.far = CHmDPoint(a.m_Pos.x, a.m_Pos.y);
                ends.near = CHmDPoint(b.m_Pos.x, b.m_Pos.y);
            }
        }
    return ends;
}

TEST_F(WallEditorScan, APersonStretchesTheLineByItsEndMovesThePictureAndTheTypedLengthScalesIt)
{
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    ASSERT_EQ(Editor()->m_nMouseOperation, CHmWallEditor::rtScanCalibration);
    ASSERT_GE(m_pCore->m_Selection.m_Symbols.size(), 2u) << "the line is selected with its handles";
    const double before = Floor()->m_Parts[0].m_dHeight;
    // Zoom 1, no margins in plan pixels: plan pixels are plan units.
    const SLineEnds ends = ReferenceLineEnds(m_pCore);
    // A vector of length 1 along the line. Moving the far end 60 units along it lengthens the line
    // by 60 without turning it.
    const CHmDPoint along = (ends.far - ends.near) / std::hypot(ends.far.x - ends.near.x, ends.far.y - ends.near.y);
    const CHmDPoint to = ends.far + along * 60.0;
    Drag(ends.far.x, ends.far.y, to.x, to.y);
    EXPECT_TRUE(Floor()->m_Parts[0].m_bSelected) << "the line stays selected";
    const double stretched = Floor()->m_Parts[0].m_dHeight;
    EXPECT_NEAR(stretched, before + 60.0, 1.0);

    // A press on the picture away from the line moves the picture.
    CHmPart& scan = Scan();
    // A point right of and below the picture's middle, chosen to miss the line and its handles.
    const CHmDPoint at(scan.m_dPosX + scan.m_dWidth * 0.6, scan.m_dPosY + scan.m_dHeight * 0.7);
    const CHmDPoint was(scan.m_dPosX, scan.m_dPosY);
    Move(at.x, at.y);
    // The cursor is asked for after a move to the same place, so it reflects what lies under the
    // pointer.
    EXPECT_EQ(Editor()->GetMouseCursor(0, ViewX(at.x), ViewY(at.y)), HmCursor_Move);
    Drag(at.x, at.y, at.x + 30, at.y - 20);
    EXPECT_NEAR(scan.m_dPosX - was.x, 30.0, 1e-9);
    EXPECT_NEAR(scan.m_dPosY - was.y, -20.0, 1e-9);
    EXPECT_EQ(Floor()->m_Parts[0].m_dHeight, stretched) << "the line stayed as it was";

    // A release lost outside the view: the next move without the button
    // leaves the picture where it is.
    Move(at.x, at.y);
    Press(at.x, at.y);
    Move(at.x + 10, at.y);
    m_Host.SetKeyDown(HmKey_LeftButton, false);
    // The first move without the button ends the drag, and the second shows that it does not start
    // again.
    Move(at.x + 50, at.y + 50);
    Move(at.x + 80, at.y + 60);
    // The 30 from the first drag and the 10 moved while the button was down add up to 40. Unlike a
    // wall drag, the part already done is kept.
    EXPECT_NEAR(scan.m_dPosX - was.x, 40.0, 1e-9);
    EXPECT_NEAR(scan.m_dPosY - was.y, -20.0, 1e-9);

    const double width = scan.m_dWidth;
    EXPECT_TRUE(Editor()->SetCalibrationSize(2.0 * stretched));
    EXPECT_DOUBLE_EQ(scan.m_dWidth, 2.0 * width);
    Editor()->CloseCalibrationDialog();
    // Doubling the length doubled the width but held the left edge, so the floor records the place
    // reached by dragging.
    EXPECT_NEAR(Floor()->m_BkgScanRect.left, was.x + 40.0, 1e-9);
    EXPECT_DOUBLE_EQ(Floor()->m_BkgScanRect.right - Floor()->m_BkgScanRect.left, 2.0 * width);
}

TEST_F(WallEditorScan, DiscardingACalibratedScanAsksAndThenLetsThePictureAndItsButtonGo)
{
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    // The calibration is closed first, so Escape applies to the editor as a whole.
    Editor()->CloseCalibrationDialog();
    ASSERT_NE(Scan().m_pPicture, nullptr);
    // No: the editor and the scan stay.
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    m_pCore->MainViewKeyDown(HmKey_Escape, 0);
    // The answer is queued before the key press, because the question is asked and answered within
    // it.
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_pCore->GetActiveEditor(), Editor());
    EXPECT_NE(Scan().m_pPicture, nullptr);
    // Yes: the floor has no scan again, and neither has the plan.
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    m_pCore->MainViewKeyDown(HmKey_Escape, 0);
    EXPECT_EQ(m_pCore->GetActiveEditor(), nullptr);
    EXPECT_TRUE(Floor()->m_sBkgScan.IsEmpty());
    EXPECT_EQ(Scan().m_pPicture, nullptr);
    EXPECT_FALSE(Scan().m_bUsed);
}

TEST_F(WallEditorScan, ALengthOrAReferenceLineOfNoSizeChangesNothing)
{
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    const double width = Scan().m_dWidth;
    // NaN needs a case of its own: it compares false with everything, so a check for length <= 0
    // would let it through.
    for (double length : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()})
    {
        EXPECT_FALSE(Editor()->SetCalibrationSize(length)) << length;
        EXPECT_EQ(Scan().m_dWidth, width);
    }
    // The line's length is the divisor of the scale; with 0 the picture's size would become
    // infinite.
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
    // Plain text under a .png name: the content decides, not the extension.
    WriteFile(text, "not a picture at all");
    const CHmString good = Picture("whole.png", 400, 300);
    std::string bytes = CHmTestHost::ReadFile(good);
    const CHmString cut = m_Host.DataPath("cut.png");
    // The first third still begins like a real PNG, so the damage shows only when the picture data
    // is read.
    WriteFile(cut, bytes.substr(0, bytes.size() / 3));
    for (const CHmString& path : {text, cut})
    {
        // The messages pile up over both rounds, so the count is taken afresh for each file.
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
    // The editor is accepted without CloseCalibrationDialog, so leaving has to put the floor's
    // objects back itself.
    Command(15);  // Accept
    EXPECT_FALSE(m_pCore->GetActiveEditor());
    // Two means both lines have returned and the reference line has not stayed among them.
    EXPECT_EQ(Floor()->m_nPartCount, 2);
    for (int i = 0; i < Floor()->m_nPartCount; ++i)
        EXPECT_EQ(Floor()->m_Parts[static_cast<size_t>(i)].m_nAppTag & 16, 0);
}

TEST_F(WallEditorScan, RemovingTheScanForgetsItsFileAndPlace)
{
    Open();
    ASSERT_TRUE(Editor()->OnPopupBkgScanLoadImage1Click(Picture("plan.png", 400, 300)));
    Editor()->CloseCalibrationDialog();
    // Removal has to clear the file name and rectangle on the floor as well as the picture held by
    // the core.
    Command(130);
    EXPECT_TRUE(Floor()->m_sBkgScan.IsEmpty());
    EXPECT_EQ(Floor()->m_BkgScanRect.right, 0);
    EXPECT_EQ(Scan().m_pPicture, nullptr);
}

} // namespace
