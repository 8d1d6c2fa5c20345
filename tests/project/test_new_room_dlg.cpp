// The new room wizard: the letters each shape offers and their lengths, typed
// lengths moving walls in the preview that the main view shows, the project
// OK leaves behind, the project Cancel brings back unchanged, and typed
// lengths a room cannot have. A contact sheet of all shapes goes to the
// artefacts.

#include "app/AppTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "objects/Parts.h"
#include "project/NewRoomDlg.h"
#include "support/ProjectFixture.h"
#include "walls/FloorPlan.h"

namespace
{

// Exercises CHmNewRoomDlg together with the core, because the dialog puts its preview room into
// the core's project while it is open. Building the dialog activates the wall editor, a change of
// shape or a typed length updates both the working project and the core's, and OK or reject ends
// the editor again. Tests therefore compare the letter fields with the walls in the core and close
// a dialog before they build the next. The fixture restores the feet option and closes an editor
// that a failed test left active.
class NewRoomDlg : public AppCoreTest
{
protected:
    NewRoomDlg() : m_bSavedFeet(HM_GetOptions()->bConvertFeetInEdit)
    {
        HM_GetOptions()->bConvertFeetInEdit = false;
    }
    ~NewRoomDlg() override
    {
        if (m_pCore->GetActiveEditor())
            m_pCore->DeactivateActiveEditor(true, true);
        HM_GetOptions()->bConvertFeetInEdit = m_bSavedFeet;
    }

    // Letters are numbered from 0, so 0 is A and 5 is F.
    static QLineEdit* Edit(CHmNewRoomDlg& dialog, int letter) { return dialog.m_EdLetter[static_cast<size_t>(letter)]; }
    static void PressOk(CHmNewRoomDlg& dialog) { dialog.buttonBox->button(QDialogButtonBox::Ok)->click(); }
    // The core's project is what the main view draws.
    CHmFloor* CoreFloor() { return m_pCore->m_pProject->GetFloor(); }
    // Looks only at exactly vertical walls, whose two ends share the same x, and takes the
    // largest: 500 for the first rectangle. A floor without such a wall gives -1e9, which no
    // expected value matches.
    static double RightWallX(CHmFloor* floor)
    {
        double right = -1e9;
        for (const CHmWall& wall : floor->m_Walls.m_Walls)
            if (wall.m_Start.x == wall.m_End.x)
                right = std::max(right, wall.m_Start.x);
        return right;
    }
    static int DimensionLines(CHmFloor* floor)
    {
        int count = 0;
        // Slots can be null or unused, so both are skipped before the type is compared.
        for (int i = 0; i < floor->GetPartCount(); ++i)
            if (const CHmPart* part = floor->SafeGetPart(i); part && part->m_bUsed && part->m_nType == 10)
                ++count;
        return count;
    }
    // Saves a copy, so that writing the file cannot change the path or the state of the live
    // project. The file is read back in binary, which lets two results be compared byte for byte.
    std::string SavedProject(const char* name)
    {
        CHmProject copy;
        m_pCore->m_pProject->CopyTo(&copy);
        const CHmString path = CHmString(m_Dir.path()) + "/" + name;
        EXPECT_TRUE(copy.SaveToFile(path, false, nullptr));
        std::ifstream in(path.c_str(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    bool m_bSavedFeet;
    QTemporaryDir m_Dir;
};

// The same room in three units: 500 cm, 5000 mm and 5 m. Letters from index 2 on must be disabled
// and also empty, so no length of another shape is left to read.
TEST_F(NewRoomDlg, TheRectangleOffersOnlyAAndBWithItsSizeInTheChosenUnit)
{
    const struct
    {
        int unit;
        const char* a;
        const char* b;
    } cases[] = {{CHmUnits::eCentimeter, "500", "300"},
                 {CHmUnits::eMillimeter, "5000", "3000"},
                 {CHmUnits::eMeter, "5", "3"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unit);
        CHmNewRoomDlg dialog(c.unit, nullptr);
        EXPECT_EQ(Edit(dialog, 0)->text(), c.a);
        EXPECT_EQ(Edit(dialog, 1)->text(), c.b);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(Edit(dialog, i)->isEnabled(), i < 2) << i;
            EXPECT_EQ(dialog.m_LbLetter[static_cast<size_t>(i)]->isEnabled(), i < 2) << i;
            if (i >= 2)
                EXPECT_TRUE(Edit(dialog, i)->text().isEmpty()) << i;
        }
        EXPECT_EQ(dialog.m_LbUnit[0]->text(), QString(CHmUnits::wsUnitText[c.unit]));
        // The main view shows the preview room.
        EXPECT_EQ(CoreFloor()->m_Walls.GetWallCount(), 4);
        EXPECT_EQ(m_pCore->m_pProject->m_nUnit, c.unit);
        EXPECT_TRUE(m_pCore->IsEditorActive(HmEditor_Wall));
        // The preview is never saved, not even by the autosave.
        EXPECT_FALSE(m_pCore->GetActiveEditor()->CanSaveProjectWhileEditing());
        // Ends the wall editor before the next round builds a dialog that starts it again.
        dialog.reject();
        EXPECT_FALSE(m_pCore->GetActiveEditor());
    }
}

TEST_F(NewRoomDlg, TypingALengthMovesItsWallAndTheMainViewFollows)
{
    CHmNewRoomDlg dialog(CHmUnits::eCentimeter, nullptr);
    ASSERT_DOUBLE_EQ(RightWallX(CoreFloor()), 500.0);
    Edit(dialog, 0)->setText("600");
    EXPECT_DOUBLE_EQ(RightWallX(CoreFloor()), 600.0);
    // The dialog's own project and the core's are separate objects, so both are checked for the
    // moved wall.
    EXPECT_DOUBLE_EQ(RightWallX(dialog.WorkingProject().m_Floors[0]), 600.0);
    EXPECT_EQ(Edit(dialog, 0)->text(), "600");
    EXPECT_EQ(Edit(dialog, 1)->text(), "300");
    dialog.reject();
}

TEST_F(NewRoomDlg, TheSteppedTopSideOffersAllSixLetters)
{
    CHmNewRoomDlg dialog(CHmUnits::eCentimeter, nullptr);
    dialog.CbShape->setCurrentIndex(9);
    const char* expected[] = {"500", "300", "300", "100", "200", "200"};
    // The rectangle enables two fields only; this shape fills all six, and its eight walls show
    // that the core's floor was rebuilt for it.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(Edit(dialog, i)->isEnabled()) << i;
        EXPECT_EQ(Edit(dialog, i)->text(), expected[i]) << i;
    }
    EXPECT_EQ(CoreFloor()->m_Walls.GetWallCount(), 8);
    dialog.reject();
}

// D grows from 200 to 250 while A, B and C keep their lengths, so just the corner shared with the
// diagonal has moved.
TEST_F(NewRoomDlg, OnADiagonalShapeALengthAlongTheDiagonalSlidesOnlyItsEnd)
{
    CHmNewRoomDlg dialog(CHmUnits::eCentimeter, nullptr);
    dialog.CbShape->setCurrentIndex(5);
    Edit(dialog, 3)->setText("250");  // D: the right wall, 200 long
    EXPECT_EQ(Edit(dialog, 3)->text(), "250");
    EXPECT_EQ(Edit(dialog, 0)->text(), "500");  // the top wall stays
    EXPECT_EQ(Edit(dialog, 1)->text(), "300");
    EXPECT_EQ(Edit(dialog, 2)->text(), "300");
    dialog.reject();
}

TEST_F(NewRoomDlg, OkStartsAnUntitledProjectOfTheNamedRoomWithoutDimensionLines)
{
    // An old path is set first, so that the empty path after OK proves it was cleared. Otherwise
    // saving the new room would go to the old file.
    m_pCore->m_sProjectPath = "/somewhere/old.vep";
    CHmNewRoomDlg dialog(CHmUnits::eCentimeter, nullptr);
    dialog.CbShape->setCurrentIndex(1);
    Edit(dialog, 0)->setText("550");
    dialog.EdName->setText("Kitchen");
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(m_pCore->GetActiveEditor());
    EXPECT_TRUE(m_pCore->m_sProjectPath.IsEmpty());
    EXPECT_EQ(DimensionLines(CoreFloor()), 0);
    // Six walls belong to shape 1; the first rectangle has four.
    EXPECT_EQ(CoreFloor()->m_Walls.GetWallCount(), 6);
    EXPECT_DOUBLE_EQ(RightWallX(CoreFloor()), 550.0);
    // The name is read from the floor plan's region and not from the dialog, so it has to have
    // reached the project.
    const CHmFloorRegion* room = m_pCore->m_pFloorPlan->SafeGetRegion(0);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->m_sName, CHmString("Kitchen"));
}

TEST_F(NewRoomDlg, CancelBringsBackThePreviousProjectByteForByte)
{
    HmFillProjectWithEveryRecord(*m_pCore->m_pProject, "/nowhere/wood.jpg", "/nowhere/notes.txt");
    // Brings the floor plan in line with the filled project before the first bytes are taken.
    m_pCore->UpdateFloorPlan();
    const std::string before = SavedProject("before.vep");
    {
        CHmNewRoomDlg dialog(CHmUnits::eMillimeter, nullptr);
        dialog.CbShape->setCurrentIndex(10);
        Edit(dialog, 0)->setText("7000");
        // Makes sure the preview really replaced the project. Without it the last comparison would
        // also pass for a dialog that never touched the core.
        ASSERT_NE(SavedProject("during.vep"), before);
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(m_pCore->GetActiveEditor());
    EXPECT_EQ(SavedProject("after.vep"), before);
}

TEST_F(NewRoomDlg, ALengthNoRoomCanHaveMovesNothingAndOkNamesIt)
{
    // Each text fails in its own way: zero and a negative number, nan, which compares false with
    // any limit, a finite number far too large, and text that is no number.
    for (const char* typed : {"0", "-50", "nan", "1e300", "abc"})
    {
        SCOPED_TRACE(typed);
        CHmNewRoomDlg dialog(CHmUnits::eCentimeter, nullptr);
        dialog.show();
        Edit(dialog, 1)->setText(typed);
        // The text goes into B, and the right wall and A must still stand at 500, so a refused
        // length does not disturb the others.
        EXPECT_DOUBLE_EQ(RightWallX(CoreFloor()), 500.0);
        EXPECT_EQ(Edit(dialog, 0)->text(), "500");
        // The host's list grows over the rounds, so the count before OK is kept and exactly one
        // more box is expected.
        const size_t boxes = m_Host.MsgBoxes().size();
        PressOk(dialog);
        ASSERT_EQ(m_Host.MsgBoxes().size(), boxes + 1);
        EXPECT_NE(std::string(m_Host.MsgBoxes().back().message.c_str()).find("greater than 0"), std::string::npos);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(m_pCore->IsEditorActive(HmEditor_Wall));
        dialog.reject();
    }
}

TEST_F(NewRoomDlg, EveryShapeIsKeptOnAContactSheet)
{
    CHmNewRoomDlg dialog(CHmUnits::eCentimeter, nullptr);
    dialog.show();
    const int count = dialog.CbShape->count();
    ASSERT_EQ(count, 13);
    const QSize cell = dialog.grab().size();
    // Rounds up: (13 + 4 - 1) / 4 = 4 rows, the last holding a single shape.
    const int columns = 4, rows = (count + columns - 1) / columns;
    QImage sheet(cell.width() * columns, cell.height() * rows, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and three of the 16 cells are not drawn over.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < count; ++i)
    {
        dialog.CbShape->setCurrentIndex(i);
        const QImage shot = dialog.grab().toImage();
        // A dialog that changed its size with the shape would overlap the next cell or leave a
        // gap.
        EXPECT_EQ(shot.size(), cell) << i;
        // The shape's icon is drawn: some pixel of it is not transparent.
        const QImage icon = dialog.CbShape->itemIcon(i).pixmap(62, 32).toImage();
        bool drawn = false;
        for (int y = 0; y < icon.height() && !drawn; ++y)
            for (int x = 0; x < icon.width() && !drawn; ++x)
                drawn = qAlpha(icon.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << i;
        // Fills row by row: shape 5 goes to column 1 of row 1.
        painter.drawImage((i % columns) * cell.width(), (i / columns) * cell.height(), shot);
    }
    // Painting has to end before the image is saved, as the painter is still active on it.
    painter.end();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(sheet.save(QString(VELLOMAR_ARTEFACTS) + "/new_room_dlg_shapes.png"));
    dialog.reject();
}

} // namespace

namespace
{

TEST_F(NewRoomDlg, TheNameAndAChosenFloorColourOutliveAShapeChangeAndReachTheProject)
{
    CHmNewRoomDlg dialog(CHmUnits::eCentimeter, nullptr);
    dialog.EdName->setText("Hall");
    // Builds the result of a colour dialog by hand and passes it in directly, so no colour window
    // opens. m_pSender names the control the colour is meant for.
    CHmColorDialogParams chosen;
    chosen.m_pSender = dialog.ImgFloorColor;
    chosen.m_nColor = 0x0000FF;
    chosen.m_Appearance.m_Material1.m_nColor = 0x0000FF;
    dialog.ColorDialogFinalize(&chosen);
    EXPECT_EQ(CoreFloor()->m_FloorAppear.m_Material1.m_nColor, 0x0000FFu);
    // The colour is already on the preview floor here. The new shape brings new walls, eight
    // instead of four, so name and colour must be applied again to reach region 0.
    dialog.CbShape->setCurrentIndex(12);
    PressOk(dialog);
    const CHmFloorRegion* room = m_pCore->m_pFloorPlan->SafeGetRegion(0);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->m_sName, CHmString("Hall"));
    EXPECT_EQ(room->m_FloorAppearance.m_Material1.m_nColor, 0x0000FFu);
    EXPECT_EQ(CoreFloor()->m_Walls.GetWallCount(), 8);
}

} // namespace
