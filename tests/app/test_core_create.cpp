// New objects: a finished measurement must turn into a dimension line that
// points the way it was drawn with its length cut to two decimals; library
// prototypes are converted from centimetres (whole units up, or two decimals
// for the user's own objects); a cancelled label adds nothing; the format
// painter copies only what the target can show.

#include "app/AppTestSupport.h"

#include "editors/WallEditor.h"
#include "foundation/Units.h"
#include "walls/PartTypeNames.h"

namespace
{

class CreateTest : public AppCoreTest
{
protected:
    CreateTest()
    {
        m_pCore->m_bMainWndReady = true;
        // Zoom 1 and zero margins keep scaling and shifting out of the expected numbers, so the
        // tests can use round coordinates.
        m_pCore->m_dZoom = 1.0;
        m_pCore->m_nLeftMarginPix = 0;
        m_pCore->m_nTopMarginPix = 0;
    }
    // Returns the part that the creation left selected. The reference may become invalid when
    // another part is appended, so callers finish with one result before measuring again.
    CHmPart& Measure(double dx, double dy, double length)
    {
        m_pCore->m_dPointerX = 100;
        m_pCore->m_dPointerY = 100;
        // Despite its name this is filled with an absolute position, the other end of the
        // measurement. With dx 50 it is 150 against a pointer at 100.
        m_pCore->m_dGrabOffsetX = 100 + dx;
        m_pCore->m_dGrabOffsetY = 100 + dy;
        m_pCore->m_dMeasuredLength = length;
        m_pCore->CreateMeasLine();
        return *Floor()->SafeGetPart(m_pCore->m_nFirstSelected);
    }
};

} // namespace

TEST_F(CreateTest, AMeasurementTurnsByItsDirectionAndKeepsTwoDecimalsOfItsLength)
{
    struct Case { double dx, dy, rotation; };
    // A positive dx gives 270 degrees and a positive dy gives 0; reversing either direction adds a
    // half turn, modulo 360.
    for (const Case& c : {Case{50, 0, 270}, Case{0, 50, 0}, Case{-50, 0, 90}, Case{0, -50, 180}})
    {
        const CHmPart& line = Measure(c.dx, c.dy, 50);
        EXPECT_EQ(line.m_nType, HM_PT_MEASLINE);
        EXPECT_NEAR(line.m_dRotation, c.rotation, 1e-9) << c.dx << "," << c.dy;
        EXPECT_TRUE(line.m_bSelected);
    }
    const CHmPart& line = Measure(123.456, 0, 123.456);
    // The length is stored as the height. 123.456 must be cut to 123.45, while rounding would give
    // 123.46.
    EXPECT_DOUBLE_EQ(line.m_dHeight, 123.45);
    EXPECT_EQ(std::string(line.m_sCaption.c_str()), "~");
    EXPECT_DOUBLE_EQ(line.m_dWidth, CHmWallEditor::GetDefaultMeasLineWidth(m_pProject->m_dBaseZoom, m_pProject->m_nUnit));
}

TEST_F(CreateTest, MeasuringAsALineGivesALineOfWidthOneWithoutCaption)
{
    // The same call now has to produce an ordinary line, with a fixed width instead of the
    // zoom-dependent one and without the "~" caption.
    m_pCore->m_bMeasureAsLine = true;
    const CHmPart& line = Measure(0, 80, 80);
    EXPECT_EQ(line.m_nType, HM_PT_LINE);
    EXPECT_DOUBLE_EQ(line.m_dWidth, 1.0);
    EXPECT_TRUE(line.m_sCaption.IsEmpty());
}

TEST_F(CreateTest, APrototypeIsConvertedFromCentimetresByItsLibraryPage)
{
    struct Case { int unit; bool userPage; double width; };
    // On a library page 60.4 cm goes up to 61, and in metres 0.604 goes up to 1. On the user's
    // page two decimals are kept, giving 60.4 and 0.6.
    for (const Case& c : {Case{CHmUnits::eCentimeter, false, 61.0}, Case{CHmUnits::eMeter, false, 1.0},
                          Case{CHmUnits::eCentimeter, true, 60.4}, Case{CHmUnits::eMeter, true, 0.6}})
    {
        m_pProject->m_nUnit = c.unit;
        CHmPart prototype;
        prototype.m_nType = HM_PT_RECTANGLE;
        prototype.m_dWidth = 60.4;
        prototype.m_nLibraryMask = c.userPage ? 1u : 4u;
        m_pCore->LibStartCreatingObject(&prototype, 0);
        // Parts from earlier iterations stay on the floor, so the new one is found through the
        // selection and not at index 0.
        const CHmPart* part = Floor()->SafeGetPart(m_pCore->m_nFirstSelected);
        ASSERT_NE(part, nullptr);
        EXPECT_NEAR(part->m_dWidth, c.width, 1e-9) << c.unit << " " << c.userPage;
        EXPECT_EQ(m_pCore->m_nInterActionState, HmInterAction_NewObject);
        EXPECT_EQ(m_pCore->m_nDraggedPart, m_pCore->m_nFirstSelected);
    }
}

TEST_F(CreateTest, ANewDoorIsSevenUnitsThickAtTheBaseZoomAndSnapsToWalls)
{
    // The thickness is divided by the base zoom: 7 / 2.0 gives 3.5.
    m_pProject->m_dBaseZoom = 2.0;
    m_pCore->LibStartCreatingObject(nullptr, HM_PT_DOOR);
    const CHmPart* door = Floor()->SafeGetPart(m_pCore->m_nFirstSelected);
    ASSERT_NE(door, nullptr);
    EXPECT_DOUBLE_EQ(door->m_dThickness, 3.5);
    EXPECT_TRUE(door->m_bSnapToWall);
}

TEST_F(CreateTest, ADropLeftOfTheMarginCreatesNothing)
{
    m_pProject->m_Margins.left = 50;
    // A refused drop must return -1 and also leave the undo history empty, so the user never gets
    // an undo step that changes nothing.
    EXPECT_EQ(m_pCore->LibStartCreatingObjectByDropAtPos(0, -100, 10, true), -1);
    EXPECT_EQ(Floor()->GetPartCount(), 0);
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(CreateTest, ACancelledLabelDialogAddsNothingAndTakesNoUndoStep)
{
    // Result 1 stands for cancelling and 0 for accepting. The cancelled call comes first, so the
    // accepted label must be the only part, at index 0.
    m_Host.SetDialogResult(1);
    m_pCore->AddNewLabel(true);
    EXPECT_EQ(Floor()->GetPartCount(), 0);
    EXPECT_FALSE(m_pCore->CanUndo());

    m_Host.SetDialogResult(0);
    m_pCore->AddNewLabel(true);
    ASSERT_EQ(Floor()->GetPartCount(), 1);
    EXPECT_EQ(Floor()->SafeGetPart(0)->m_nType, HM_PT_LABEL);
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(CreateTest, TheFormatPainterCopiesLineLooksButGivesAFrontOnlyTheSourcesFill)
{
    CHmPart* line = AddPart(0, 0, HM_PT_LINE);
    line->SetFillColor(0x111111);
    CHmPart& source = m_pCore->m_FormatPainterSource;
    // Starts from a default part, so that only the looks set below can reach the target.
    source = CHmPart();
    source.m_nType = HM_PT_RECTANGLE;
    source.m_clLineColor = 0x0000ff;
    source.m_nLineStyle = 2;
    source.SetFillColor(0x00ff00);
    m_pCore->ApplyFormatPainterToObject(0);
    line = Floor()->SafeGetPart(0);
    EXPECT_EQ(line->m_clLineColor, 0x0000ffu);
    EXPECT_EQ(line->m_nLineStyle, 2);
    // The line takes colour and style but keeps its own fill, although the source has a different
    // one.
    EXPECT_EQ(line->GetFillColor(), 0x111111u);

    CHmPart* door = AddPart(50, 0, HM_PT_DOOR);
    // Switched on beforehand so that the last check proves the painter turned it off.
    door->m_bFrontColorEnable = true;
    source = *Floor()->SafeGetPart(0);  // the append may have moved the line
    m_pCore->ApplyFormatPainterToObject(1);
    door = Floor()->SafeGetPart(1);
    // The source is now a copy of the line, so its fill 0x111111 is what must arrive in the door's
    // front material.
    EXPECT_EQ(door->m_AppearFront.m_Material1.m_nColor, 0x111111u);
    EXPECT_FALSE(door->m_bFrontColorEnable);
}
