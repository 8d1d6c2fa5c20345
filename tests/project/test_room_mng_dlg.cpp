// The rooms dialog: how it names and lists the regions, that only a real
// change reaches the open project (as one undo step, on the floor it was on),
// the plan and side-view PNG exports through their save dialogs, the saved
// size and splitter, and the statistics, also in feet and inches. A picture
// goes to the artefacts.

#include "app/AppTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPolygonF>
#include <QPushButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QSplitter>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

#include "document/Floor.h"
#include "document/UndoManager.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "project/RoomMngDlg.h"
#include "walls/FloorPlan.h"
#include "widgets/ColorPickerLabel.h"

namespace
{
// Saves a picture of the dialog under the given file name. The folder is made first because
// QPixmap::save does not create missing directories and would just return false.
void Keep(QWidget& dialog, const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name));
}

// Returns the row texts in display order, so comparing the result with a fixed list also checks
// how the dialog sorts its rows.
QStringList Rows(QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}
} // namespace

// Gives every test one closed rectangular room and an up-to-date floor plan before it opens a
// dialog. Tests that need another shape change the walls and call UpdateFloorPlan again.
class RoomMngDlg : public AppCoreTest
{
protected:
    RoomMngDlg()
    {
        // Resources linked in from a static library have to be registered by hand. The macro must
        // be expanded outside any namespace, which holds here because the fixture is at global
        // scope.
        Q_INIT_RESOURCE(vellomar);
        // The first two numbers are the inner width and depth, so the room is 500 by 400 between
        // the wall faces.
        Floor()->m_Walls.SetAsBasicRect(500, 400, 10, 250);
        // The plan is derived from the walls, so it has to be rebuilt after each change to them;
        // the tests read m_pFloorPlan directly.
        m_pCore->UpdateFloorPlan();
    }
    int Snapshots() const { return m_pCore->m_pUndoManager->GetSnapshotCount(); }
    int UndoIndex() const { return m_pCore->m_pUndoManager->GetCurrentIndex(); }
};

TEST_F(RoomMngDlg, AnUnnamedRoomIsListedAsRoomOneAndTheOutsideAsExteriorWithTheirNamesLeftEmpty)
{
    CHmRoomMngDlg dialog(nullptr);
    dialog.show();
    QListWidget* list = dialog.Form()->LsRooms;
    // The plan holds one room while the list shows two rows: the outer region is listed but is not
    // an element of m_Rooms.
    ASSERT_EQ(dialog.Plan().m_Rooms.size(), 1u);
    EXPECT_EQ(Rows(list), QStringList({"Exterior", "Room 1"}));
    EXPECT_TRUE(dialog.Plan().m_Rooms[0].m_sName.IsEmpty());
    // Region 0 is selected even though sorting put it second.
    EXPECT_EQ(dialog.SelectedRegion(), 0);
    EXPECT_EQ(list->currentItem()->text(), "Room 1");
    // One floor: no floor switching.
    EXPECT_FALSE(dialog.Form()->LbFloor->isVisible());
    EXPECT_FALSE(dialog.Form()->BtnFloorUp->isVisible());
    Keep(dialog, "room_mng_dlg.png");
}

TEST_F(RoomMngDlg, TheOuterRegionDisablesFloorCeilingAndMouldingsButKeepsItsNameEditable)
{
    CHmRoomMngDlg dialog(nullptr);
    // SwitchToRoom takes the region number, not the list row. With one room, 0 is that room and 1
    // is the outer region, although the list shows "Exterior" first.
    dialog.SwitchToRoom(1);
    EXPECT_FALSE(dialog.Form()->ImgFloorColor->isEnabled());
    EXPECT_FALSE(dialog.Form()->ChkBaseMolding->isEnabled());
    EXPECT_TRUE(dialog.Form()->EdName->isEnabled());
    dialog.SwitchToRoom(0);
    EXPECT_TRUE(dialog.Form()->ImgFloorColor->isEnabled());
}

TEST_F(RoomMngDlg, OkAfterOnlyBrowsingLeavesTheProjectAloneAndAddsNoUndoStep)
{
    // Both values are compared, since the count alone would miss a move within the history and the
    // index alone would miss a change in the number of snapshots.
    const int snapshots = Snapshots(), index = UndoIndex();
    CHmRoomMngDlg dialog(nullptr);
    // Goes to the other region and back, so the edit fields are refilled twice. Filling them must
    // not count as an edit.
    dialog.SwitchToRoom(1);
    dialog.SwitchToRoom(0);
    dialog.Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Snapshots(), snapshots);
    EXPECT_EQ(UndoIndex(), index);
}

TEST_F(RoomMngDlg, RenamingShowsInTheListAndOkCommitsItAsOneUndoStep)
{
    const int index = UndoIndex();
    CHmRoomMngDlg dialog(nullptr);
    dialog.SwitchToRoom(0);
    // QLineEdit::setText sends textChanged but not textEdited, so the checks below pass only if
    // the dialog reacts to changes made by code as well.
    dialog.Form()->EdName->setText("Kitchen");
    EXPECT_EQ(dialog.Form()->LsRooms->currentItem()->text(), "Kitchen");
    EXPECT_TRUE(dialog.IsModified());
    // Nothing reaches the open project before OK.
    ASSERT_EQ(m_pCore->m_pFloorPlan->m_Rooms.size(), 1u);
    EXPECT_TRUE(m_pCore->m_pFloorPlan->m_Rooms[0].m_sName.IsEmpty());
    dialog.Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(UndoIndex(), index + 1);
    ASSERT_EQ(m_pCore->m_pFloorPlan->m_Rooms.size(), 1u);
    EXPECT_EQ(m_pCore->m_pFloorPlan->m_Rooms[0].m_sName, CHmString("Kitchen"));
}

TEST_F(RoomMngDlg, CancelDropsTheEdits)
{
    const int index = UndoIndex();
    CHmRoomMngDlg dialog(nullptr);
    // No SwitchToRoom is needed first: the dialog opens with region 0 selected, so the name goes
    // to the room.
    dialog.Form()->EdName->setText("Kitchen");
    dialog.Form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(UndoIndex(), index);
    EXPECT_TRUE(m_pCore->m_pFloorPlan->m_Rooms[0].m_sName.IsEmpty());
}

TEST_F(RoomMngDlg, AfterOkOnAnotherFloorTheProjectStaysOnItsOwnFloorWithBothFloorsEdited)
{
    m_pCore->AddNewFloor();
    // The walls go to whichever floor is current, so this must come after AddNewFloor and before
    // the return to floor 0.
    m_pProject->GetFloor()->m_Walls.SetAsBasicRect(300, 300, 10, 250);
    m_pCore->GoToFloor(0);
    m_pCore->UpdateFloorPlan();
    ASSERT_EQ(m_pProject->m_nCurrentFloor, 0);

    CHmRoomMngDlg dialog(nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.Form()->LbFloor->isVisible());
    // The label counts from 1 while m_nCurrentFloor counts from 0, so floor index 0 of two reads
    // "1/2".
    EXPECT_EQ(dialog.Form()->LbFloor->text(), "Floor: 1/2");
    EXPECT_FALSE(dialog.Form()->BtnFloorDown->isEnabled());
    dialog.SwitchToRoom(0);
    dialog.Form()->EdName->setText("Hall");
    // Leaves the floor with its new name not yet committed; "Hall" must survive the switch and be
    // written by the later OK.
    dialog.Form()->BtnFloorUp->click();
    EXPECT_EQ(dialog.Form()->LbFloor->text(), "Floor: 2/2");
    dialog.SwitchToRoom(0);
    dialog.Form()->EdName->setText("Attic");
    dialog.Form()->buttonBox->button(QDialogButtonBox::Ok)->click();

    // OK was pressed while the dialog showed the upper floor, yet the project must still be on the
    // floor it had when the dialog opened.
    EXPECT_EQ(m_pProject->m_nCurrentFloor, 0);
    ASSERT_EQ(m_pCore->m_pFloorPlan->m_Rooms.size(), 1u);
    EXPECT_EQ(m_pCore->m_pFloorPlan->m_Rooms[0].m_sName, CHmString("Hall"));
    // m_pFloorPlan describes the current floor only, so a separate plan is built from floor 1 to
    // read the name stored there.
    CHmFloorPlan upper;
    upper.CreatePlan(m_pProject->GetSafeFloor(1), m_pProject->m_nUnit);
    ASSERT_EQ(upper.m_Rooms.size(), 1u);
    EXPECT_EQ(upper.m_Rooms[0].m_sName, CHmString("Attic"));
}

TEST_F(RoomMngDlg, ThePlanExportHasThePreviewSizeAndATransparentBackground)
{
    CHmRoomMngDlg dialog(nullptr);
    dialog.resize(900, 700);
    dialog.show();
    // Lets the pending layout run, so that the preview has its final size before it is measured.
    QApplication::processEvents();
    const QSize size = dialog.Form()->ImgPreview->size();
    const QImage image = dialog.RenderPlanImage();
    EXPECT_EQ(image.size(), size);
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size.width() - 1, size.height() - 1)), 0);
    // The walls are drawn: some pixel is not transparent.
    bool drawn = false;
    // Looks at every second pixel in both directions. That is quicker than a full scan and cannot
    // miss a drawn block of two by two pixels or more.
    for (int y = 0; y < image.height() && !drawn; y += 2)
        for (int x = 0; x < image.width() && !drawn; x += 2)
            drawn = qAlpha(image.pixel(x, y)) != 0;
    EXPECT_TRUE(drawn);
}

TEST_F(RoomMngDlg, AFloorWithoutWallsExportsAFullyTransparentPlan)
{
    Floor()->m_Walls.m_Walls.clear();
    m_pCore->UpdateFloorPlan();
    CHmRoomMngDlg dialog(nullptr);
    dialog.show();
    // Without walls there is not even an outer region, so the list has no rows rather than a lone
    // "Exterior".
    EXPECT_EQ(dialog.Form()->LsRooms->count(), 0);
    const QImage image = dialog.RenderPlanImage();
    bool drawn = false;
    // Every pixel is visited here, because the claim is that nothing at all was drawn and a sample
    // could not show that.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn = drawn || qAlpha(image.pixel(x, y)) != 0;
    EXPECT_FALSE(drawn);
}

TEST_F(RoomMngDlg, TheStatisticsExportIsATabSeparatedTableWithTheUnsavedNamesEndingInAnEmptyLine)
{
    CHmRoomMngDlg dialog(nullptr);
    dialog.Form()->EdName->setText("Kitchen");
    QMenu* menu = dialog.StatisticsMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Export more statistics to clipboard");
    EXPECT_EQ(menu->actions()[1]->text(), "Insert Areas to Project");
    menu->actions()[0]->trigger();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("Room\tID\tWidth [m]")) << text.toStdString();
    // The table ends with a blank line. Both forms of line ending are accepted, as the platform's
    // clipboard may hand the text back with either.
    EXPECT_TRUE(text.endsWith("\n\n") || text.endsWith("\r\n\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Kitchen"));
}

TEST_F(RoomMngDlg, SelectingAWallInThePlanAppendsItsBlockAndAnotherRegionRemovesIt)
{
    CHmRoomMngDlg dialog(nullptr);
    dialog.resize(900, 700);
    dialog.show();
    QApplication::processEvents();
    QWidget* preview = dialog.Form()->ImgPreview;
    // Works out the zoom and offsets for the preview's real size; the click position below is
    // computed from them.
    ASSERT_TRUE(dialog.LayoutPreview(preview->width(), preview->height()));
    const QString before = dialog.Form()->LbStatistics->text();
    EXPECT_TRUE(before.contains("Total useful area:")) << before.toStdString();
    EXPECT_FALSE(before.contains("Selected Wall:"));
    // Just inside the inner face of the left wall, halfway down.
    const double zoom = dialog.PreviewZoom();
    const int x = dialog.PreviewOffsetX() + 1;
    // A plan coordinate becomes a pixel by multiplying by the zoom and adding the offset. 200 is
    // half the room's depth of 400: at a zoom of 0.5 and an offset of 20 the click lands at y =
    // 120.
    const int y = static_cast<int>(200 * zoom + dialog.PreviewOffsetY());
    dialog.ImgPreviewMouseDown(x, y);
    EXPECT_EQ(dialog.SelectedRegion(), 0);
    // Any wall index will do, since the test does not depend on the order in which the walls were
    // created; -1 means no wall is selected.
    EXPECT_GE(dialog.SelectedWall(), 0);
    EXPECT_TRUE(dialog.Form()->ImgSelWallColor->isEnabled());
    EXPECT_TRUE(dialog.Form()->LbStatistics->text().contains("Selected Wall:\n  "))
        << dialog.Form()->LbStatistics->text().toStdString();
    dialog.SwitchToRoom(1);
    EXPECT_EQ(dialog.SelectedWall(), -1);
    EXPECT_FALSE(dialog.Form()->LbStatistics->text().contains("Selected Wall:"));
}

TEST_F(RoomMngDlg, InsertAreasIsOnlyRequestedWhenThePrecisionQuestionIsConfirmed)
{
    bool answer = false;
    SHmRoomMngServices services;
    // The answer is captured by reference, so each trigger gets the value that the variable has at
    // that moment.
    services.askForAreaPrecision = [&answer]() { return answer; };
    CHmRoomMngDlg dialog(nullptr, services);
    dialog.StatisticsMenu()->actions()[1]->trigger();
    EXPECT_FALSE(dialog.m_bInsertAreasRequest);
    answer = true;
    dialog.StatisticsMenu()->actions()[1]->trigger();
    EXPECT_TRUE(dialog.m_bInsertAreasRequest);
    // Declining after an earlier yes does not withdraw the request: the flag stays set.
    answer = false;
    dialog.StatisticsMenu()->actions()[1]->trigger();
    EXPECT_TRUE(dialog.m_bInsertAreasRequest);
}

TEST_F(RoomMngDlg, ClickingAWallInTheSideViewSelectsItAndClickingBesideEveryWallClearsIt)
{
    CHmRoomMngDlg dialog(nullptr);
    dialog.resize(900, 700);
    dialog.show();
    dialog.grab(); // paints the side view, which lays out its wall outlines
    ASSERT_FALSE(dialog.SideOutlines().empty());
    // Turns the first wall outline into a polygon to get its bounding rectangle, whose centre is
    // then used as the click point.
    const QRectF first = QPolygonF([&] {
                             QPolygonF polygon;
                             for (const CHmDPoint& p : dialog.SideOutlines()[0].m_Points)
                                 polygon << QPointF(p.x, p.y);
                             return polygon;
                         }())
                             .boundingRect();
    dialog.ImgPreviewSideMouseDown(static_cast<int>(first.center().x()), static_cast<int>(first.center().y()));
    EXPECT_EQ(dialog.SelectedWall(), 0);
    EXPECT_TRUE(dialog.Form()->LbStatistics->text().contains("Selected Wall:"));
    dialog.ImgPreviewSideMouseDown(1, 1);
    EXPECT_EQ(dialog.SelectedWall(), -1);
}

TEST_F(RoomMngDlg, ColouringOneWallKeepsTheRoomColourWhileOtherSidesStillShowIt)
{
    // As the opener does: every wall side facing a room has its appearance.
    CHmWallEditor::UpdateWallAppearances(Floor(), m_pCore->m_pFloorPlan);
    CHmRoomMngDlg dialog(nullptr);
    dialog.resize(900, 700);
    dialog.show();
    dialog.grab();
    ASSERT_FALSE(dialog.SideOutlines().empty());
    // Points 0 and 2 are opposite corners of the outline, so their midpoint lies in the middle of
    // the wall.
    const CHmDPoint corner = dialog.SideOutlines()[0].m_Points[0];
    const CHmDPoint opposite = dialog.SideOutlines()[0].m_Points[2];
    dialog.ImgPreviewSideMouseDown(static_cast<int>((corner.x + opposite.x) / 2),
                                   static_cast<int>((corner.y + opposite.y) / 2));
    ASSERT_EQ(dialog.SelectedWall(), 0);
    // A reference into the dialog's own plan, so the later comparison sees the state after the
    // change, while roomColour is a copy taken before it.
    CHmFloorRegion& room = dialog.Plan().m_Rooms[0];
    const CHmAppearance roomColour = room.m_WallAppearance;
    CHmColorDialogParams params;
    // Calls the finishing step directly, as if a colour had been chosen; the sender says that it
    // is meant for the selected wall and not for another colour field.
    params.m_pSender = dialog.Form()->ImgSelWallColor;
    params.m_Appearance.m_Material1.m_nColor = 0x3366CC;
    params.m_nColor = 0x3366CC;
    dialog.ColorDialogFinalize(&params);
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_TRUE(room.m_WallAppearance == roomColour);
    // The colour is looked up in the dialog's working project, for wall 0 on the side that faces
    // this room, which is the wall clicked above.
    const CHmAppearance* side =
        CHmWallEditor::GetRegionWallAppearancePtr(&dialog.WorkingProject().GetFloor()->m_Walls, &room, 0);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->m_Material1.m_nColor, 0x3366CCu);
}

namespace
{
// Stops at the first pixel that is not fully transparent. A null image has no rows, so it gives
// false.
bool AnyPixelDrawn(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}
} // namespace

TEST_F(RoomMngDlg, BothPreviewsAreSavedAsPngFilesOfTheirOwnSizeUnderTheNamesTheDialogOffers)
{
    HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
    QTemporaryDir folder;
    CHmRoomMngDlg dialog(nullptr);
    dialog.resize(900, 700);
    dialog.show();
    QApplication::processEvents();
    dialog.SwitchToRoom(0);
    CHmModalAnswers answers;
    // The answers are used up in this order: a name without an extension, a name with one, and an
    // empty string that stands for a cancelled dialog.
    answers.File(folder.filePath("plan"));
    answers.File(folder.filePath("side.png"));
    answers.File(QString());
    answers.Arm();

    dialog.on_BtnPreviewSave_clicked();
    ASSERT_EQ(answers.Seen().size(), 1u);
    // Copied rather than referenced, because later dialogs add entries to the list.
    const CHmModalAnswers::SSeen plan = answers.Seen()[0];
    EXPECT_EQ(plan.title, "Save as image");
    EXPECT_TRUE(plan.filters.join(";").contains("*.png")) << plan.filters.join(";").toStdString();
    EXPECT_EQ(plan.offered.left(5), "Rooms") << "the list's caption without its colon";
    const QImage planImage(folder.filePath("plan.png"));
    ASSERT_FALSE(planImage.isNull()) << "the PNG extension is added to a name without one";
    EXPECT_EQ(planImage.size(), dialog.Form()->ImgPreview->size());
    EXPECT_EQ(qAlpha(planImage.pixel(0, 0)), 0) << "transparent background";
    EXPECT_TRUE(AnyPixelDrawn(planImage));

    dialog.BtnSideViewSaveClick();
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1].title, "Save as image");
    EXPECT_EQ(answers.Seen()[1].offered.left(6), "Room 1") << "the selected room's name in the list";
    const QImage sideImage(folder.filePath("side.png"));
    ASSERT_FALSE(sideImage.isNull());
    EXPECT_EQ(sideImage.size(), dialog.Form()->ImgPreviewSide->size());
    EXPECT_TRUE(AnyPixelDrawn(sideImage));

    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    dialog.on_BtnPreviewSave_clicked();
    // Shows that the dialog did open and took the empty answer, so the unchanged folder is due to
    // the cancel and not to a question that was never asked.
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before) << "a cancelled choice writes nothing";

    // Without a selected room the side view asks for no file at all.
    dialog.SwitchToRoom(-1);
    // This answer is queued only to prove that it stays unused: one still pending afterwards means
    // no dialog took it.
    answers.File(folder.filePath("never.png"));
    dialog.BtnSideViewSaveClick();
    QApplication::processEvents();
    EXPECT_EQ(answers.Pending(), 1u);
    EXPECT_FALSE(QFile::exists(folder.filePath("never.png")));
}

TEST_F(RoomMngDlg, TheDialogReopensWithItsSizeItsSplitterAndMaximisedWhenItWas)
{
    QList<int> sizes;
    QSize size;
    {
        CHmRoomMngDlg dialog(nullptr);
        dialog.show();
        dialog.resize(840, 660);
        QApplication::processEvents();
        const QList<int> before = dialog.Form()->splitter->sizes();
        ASSERT_EQ(before.size(), 2);
        const int total = before[0] + before[1];
        // The second part is the remainder, so both add up to the total even when it does not
        // divide by three: 601 gives 200 and 401.
        dialog.Form()->splitter->setSizes({total / 3, total - total / 3});
        QApplication::processEvents();
        // Read back instead of assuming the requested values, since the splitter may adjust them
        // to its widgets' minimum sizes.
        sizes = dialog.Form()->splitter->sizes();
        size = dialog.size();
        dialog.hide();
    }
    EXPECT_FALSE(HM_GetOptions()->sRoomMngFormOptions.IsEmpty());
    EXPECT_FALSE(HM_GetOptions()->sRoomMngSplitterState.IsEmpty());
    {
        CHmRoomMngDlg dialog(nullptr);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.size(), size);
        EXPECT_EQ(dialog.Form()->splitter->sizes(), sizes);
        dialog.showMaximized();
        QApplication::processEvents();
        dialog.hide();
    }
    CHmRoomMngDlg dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
}

TEST_F(RoomMngDlg, AnInchProjectShowsLengthsInFeetAndInchesWhenTheSettingSaysSoAndAreasInSquareFeet)
{
    // The area units as the program names them once its language is read.
    CHmString areaTexts[CHmUnits::kUnitCount];
    // LocalizeUnits changes this shared table, so its content is kept here and put back at the end
    // for the tests that follow.
    std::copy(std::begin(CHmUnits::wsAreaUnitText), std::end(CHmUnits::wsAreaUnitText), std::begin(areaTexts));
    CHmUnits::LocalizeUnits();
    const bool feetAndInchesBefore = HM_GetOptions()->bConvertFeetInEdit;
    m_pProject->m_nUnit = CHmUnits::eInch;
    Floor()->m_Walls.SetAsBasicRect(200, 150, 4, 100);  // 16' 8" by 12' 6" inside
    m_pCore->UpdateFloorPlan();
    // The inner perimeter is 2 * (200 + 150) = 700 inches, which is 58 feet 4 inches, or 58.33
    // feet as a decimal.
    const struct
    {
        bool feetAndInches;
        const char* dimensions;
        const char* perimeter;
    } cases[] = {
        {true, "Dimensions: 16' 8 x 12' 6 \"", "Perimeter: 58' 4 \""},
        {false, "Dimensions: 16.67 x 12.5 ft", "Perimeter: 58.33 ft"},
    };
    for (const auto& c : cases)
    {
        // Set before the dialog is built, so that its statistics are formatted with this setting
        // from the start.
        HM_GetOptions()->bConvertFeetInEdit = c.feetAndInches;
        CHmRoomMngDlg dialog(nullptr);
        dialog.SwitchToRoom(0);
        const QString text = dialog.Form()->LbStatistics->text();
        EXPECT_TRUE(text.contains(c.dimensions)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.perimeter)) << text.toStdString();
        // 200 * 150 = 30000 square inches, divided by 144 gives 208.33. With a single room the
        // total below is the same number.
        EXPECT_TRUE(text.contains(QString::fromUtf8("Area: 208.33 ft\u00B2"))) << "areas stay in square feet";
        EXPECT_TRUE(text.contains(QString::fromUtf8("Total useful area: 208.33 ft\u00B2"))) << text.toStdString();
    }
    // The loop uses EXPECT and no ASSERT, so a failed check still reaches these lines and the
    // shared settings are restored.
    HM_GetOptions()->bConvertFeetInEdit = feetAndInchesBefore;
    std::copy(std::begin(areaTexts), std::end(areaTexts), std::begin(CHmUnits::wsAreaUnitText));
}

TEST_F(RoomMngDlg, TheRoomListTakesTheColumnsHeightRightUnderItsLabelAndShowsEveryRowWhole)
{
    CHmRoomMngDlg dialog(nullptr);
    dialog.show();
    QApplication::processEvents();
    QListWidget* list = dialog.Form()->LsRooms;
    QLabel* label = dialog.Form()->LbRoomsList;
    // QRect::bottom() is the last row inside the rectangle, so two widgets that touch give a gap
    // of 1, not 0.
    const int gap = list->geometry().top() - label->geometry().bottom();
    EXPECT_LE(gap, 12) << "no empty band between the label and its list";
    const int row = list->sizeHintForRow(0);
    // sizeHintForRow gives -1 for a row that does not exist, which would make the height check
    // below pass for nothing.
    ASSERT_GT(row, 0);
    EXPECT_GE(list->viewport()->height(), 6 * row) << "the list shows more than its two rooms' rows";
    // Both rectangles are in viewport coordinates, so a row cut off at any edge, sideways too,
    // fails the check.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) << i;
    Keep(dialog, "room_mng_dlg_list.png");
}
