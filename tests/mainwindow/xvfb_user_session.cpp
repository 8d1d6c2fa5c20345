// A user's whole job on a real X display, nothing stubbed: from an empty
// project through the new project wizard, walls, doors and windows drawn
// with the mouse, furniture dragged from the library, its properties, a floor
// texture, a label and a dimension line, the 3D view on the engine, a PDF at
// 1:50, the web page, the object listing, save and reopen, and at the end
// the program itself killed before saving and started again, offering the
// lost edit back. Each step leaves a picture in the artefacts folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <csignal>
#include <map>
#include <set>

#include "colour/ColorPickerDlg.h"
#include "colour/ColorPickerDlgUi.h"
#include "document/PrintSupport.h"
#include "document/Viewpoints.h"
#include "editors/WallEditor.h"
#include "foundation/Utils.h"
#include "library/TextureLibraryDlg.h"
#include "mainwindow/UserSessionSupport.h"
#include "print/PartListExportDlg.h"
#include "print/PartListForm.h"
#include "print/PrintDlg.h"
#include "print/PrintDlgForm.h"
#include "project/RoomMngDlg.h"
#include "properties/ObjPropDialog.h"
#include "properties/TextPropDlg.h"
#include "support/WaitFor.h"
#include "support/WebPageShot.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/EngineLoader.h"
#include "viewer3d/Navigation.h"
#include "viewer3d/Viewer3d.h"
#include "viewer3d/ExportHtml3DDlg.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{
// The flat: 600 x 400 cm, an inner wall at 350 cm from the left.
constexpr double kWidth = 600.0;
// Step 1 types 600 and 400 into the wizard as literals and compares the project with these
// constants, so both places change together.
constexpr double kDepth = 400.0;
// The living room lies between x 0 and 350. Its middle, 175, returns as a literal for the first
// window, the sofa, the round table and the label.
constexpr double kInnerX = 350.0;

// Asks for the core on every call instead of keeping a pointer, so the helpers below need no
// refresh after the restart in step 10.
CHmAppCore* Core()
{
    return HM_GetCore();
}
// Goes through the project that is open at the moment of the call. Steps 10 and 11 open other
// files, and counts taken through this helper then describe the file just loaded.
CHmFloor* Floor()
{
    return HM_GetCore()->m_pProject->GetFloor();
}
// The test keeps part indices and looks the part up again for every reading, so a value read after
// undo or redo comes from the floor as it then stands.
CHmPart* Part(int index)
{
    return Floor()->SafeGetPart(index);
}

// What the program hands to the desktop (the PDF, the web page): kept, not
// opened.
class CHmDesktopOpens
{
public:
    // Qt calls setSource on the text browser when something is opened through QDesktopServices
    // with a file URL. The browser then reports the new source, and the lambda records it as a
    // local path.
    CHmDesktopOpens()
    {
        QObject::connect(&m_Catcher, &QTextBrowser::sourceChanged, [this](const QUrl& url) {
            // An empty URL names no file and would leave an empty path in the list.
            if (!url.isEmpty())
                m_Opened << url.toLocalFile();
        });
        // The handler covers the "file" scheme alone; URLs of other schemes still take their usual
        // way to the desktop.
        QDesktopServices::setUrlHandler("file", &m_Catcher, "setSource");
    }
    // URL handlers are registered for the whole process, not per window, so the entry is taken
    // back when this object goes.
    ~CHmDesktopOpens() { QDesktopServices::unsetUrlHandler("file"); }
    // Local paths in the order they were opened, without the "file:" scheme, so they compare
    // directly with the paths the test builds.
    const QStringList& Opened() const { return m_Opened; }

private:
    QTextBrowser m_Catcher;
    QStringList m_Opened;
};

// Waits up to five seconds for the window to become active. A timeout is recorded with EXPECT, so
// the calling step carries on. The steps begin with it because dialogs and the 3D view take the
// activation away.
void Activate(CHmMainWindow* window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 5000));
}

// An unreadable file and an empty one both give an empty array, which is why step 10 asserts that
// the first save is not empty before it compares two saves.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The walls' axis extent and their thickness.
struct SWallExtent
{
    // The limits start reversed, so the first wall end replaces all four. With no walls they stay
    // at 1e9 and -1e9.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, thickness = 0;
};
// Measures the axes, not the faces, by looking at both ends of every wall. Callers correct by the
// thickness: axes from 0 to 600 with walls 10 thick give 610 between the outer faces and 590
// between the inner ones.
SWallExtent WallExtent()
{
    SWallExtent e;
    const CHmRoomWalls& walls = Floor()->m_Walls;
    for (int i = 0; i < walls.GetWallCount(); ++i)
    {
        const CHmWall* wall = walls.SafeGetWall(i);
        for (const CHmDPoint& end : {wall->m_Start, wall->m_End})
        {
            e.minX = std::min(e.minX, end.x);
            e.maxX = std::max(e.maxX, end.x);
            e.minY = std::min(e.minY, end.y);
            e.maxY = std::max(e.maxY, end.y);
        }
        // The largest thickness found. The area and paper sums treat it as the thickness of all
        // the walls, which holds while the walls are drawn alike.
        e.thickness = std::max(e.thickness, wall->m_dThickness);
    }
    return e;
}

// The part list also holds slots that are not in use, so its size is not the number of objects;
// the m_bUsed flag decides.
int UsedParts()
{
    int n = 0;
    for (const CHmPart& part : Floor()->m_Parts)
        n += part.m_bUsed ? 1 : 0;
    return n;
}

// The program loads the engine from its own folder, which this test program
// is not in; every window starts loading it once, and a failed load is
// final, so the built library is named before the first test runs.
class CHmEngineFromTheBuild : public testing::Environment
{
public:
    // googletest runs this after main has started and before the first test. Without the
    // VELLOMAR_ENGINE_LIBRARY macro it does nothing.
    void SetUp() override
    {
#ifdef VELLOMAR_ENGINE_LIBRARY
        // The file is named only while no load has begun.
        if (!HM_GetCGELoadGuard().IsStarted())
            HM_SetCGELibraryFile(QStringLiteral(VELLOMAR_ENGINE_LIBRARY));
#endif
    }
};
// The initialiser registers the environment before main runs. googletest takes ownership of it, so
// nothing here deletes it; the variable exists only to make the call happen.
[[maybe_unused]] testing::Environment* const g_pEngineFromTheBuild =
    testing::AddGlobalTestEnvironment(new CHmEngineFromTheBuild);
} // namespace

// One long test whose steps build on each other: the same window and flat go through all of them,
// and openings, furniture, the sofa's index, the output folder and the saved file are handed on. A
// failed EXPECT lets the session continue, while a failed ASSERT in the test body ends it, because
// later steps would have nothing to work on. The step in progress is named in failures by its
// SCOPED_TRACE.
TEST(UserSessionOnScreen, AFlatIsDrawnFurnishedPrintedExportedSavedAndItsUnsavedEditSurvivesAKill)
{
    // Declared before the window and therefore destroyed after it, so files opened at any time in
    // the window's life are caught.
    CHmDesktopOpens desktop;
    CHmWindowUnderTest window;
    // Good until step 10 restarts the program's window; main and plan are both fetched again
    // there.
    CHmMainWindow* main = window.Window();
    ASSERT_TRUE(HmShowPastLateStart(window, 1200, 860));
    Activate(main);
    QWidget* plan = main->GetPlanWidget();
    ASSERT_NE(plan, nullptr);

    {
        SCOPED_TRACE("step 1: the new project wizard makes a 600 x 400 cm flat and opens the wall drawing");
        // The answer is queued and armed before the command that opens the dialog. A modal dialog
        // runs its own event loop, so the lines after the command may not be reached until the
        // dialog has been closed.
        CHmModalAnswers answers;
        // Looks the radio button up by its object name and returns false, touching nothing, when
        // the modal dialog is not the wizard or has no such button.
        answers.Custom([](QWidget* modal) {
            auto* flat = modal->findChild<QRadioButton*>("Rd1Apartment");
            if (modal->objectName() != "CHmNewProjectDlg" || !flat)
                return false;
            flat->click();
            modal->findChild<QLineEdit*>("Ed2Width")->setText("600");
            modal->findChild<QLineEdit*>("Ed2Height")->setText("400");
            // This tick makes the wizard open the wall editor, which is asserted after the dialog
            // has closed.
            modal->findChild<QCheckBox*>("Chk2OpenWallEdit")->setChecked(true);
            HmKeepStep(modal, "session-01-new-project-wizard");
            return HmPressDialogOk(modal);
        });
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_NewProject));
        // Pending falls to zero once the prepared answer has been used; a dialog that never came
        // shows up here as a timeout.
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u; }, 10000));
        EXPECT_DOUBLE_EQ(window.Project()->m_dWidth, kWidth);
        EXPECT_DOUBLE_EQ(window.Project()->m_dHeight, kDepth);
        ASSERT_TRUE(Core()->IsEditorActive(HmEditor_Wall));
        main->ZoomToBestFit();
        HmKeepStep(main, "session-01-wall-editor-open");
    }

    // Part indices of the door and the two windows, kept outside the step because step 6 looks for
    // them in the 3D picture.
    std::vector<int> openings;
    {
        SCOPED_TRACE("step 2: outer walls, an inner wall, a door and two windows; two rooms");
        // The wizard's dialog had the focus; without a window manager nobody
        // gives it back.
        Activate(main);
        plan->setFocus();
        // The wizard's outline goes; the user draws the flat's own walls.
        ASSERT_TRUE(HmPressCommand(main, HmCmd_SelectionTool));
        // Ctrl+A goes to the native window and so takes the route of a key from the window system;
        // Delete goes straight to the plan widget.
        QTest::keyClick(main->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(plan, Qt::Key_Delete);
        // The counts below, four walls and then two rooms, hold only when drawing starts from an
        // empty floor.
        ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 0);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_NewWallPolygon));
        // Five clicks for four walls: the first corner is repeated at the end to close the chain.
        const double corners[][2] = {{0, 0}, {kWidth, 0}, {kWidth, kDepth}, {0, kDepth}, {0, 0}};
        for (const auto& c : corners)
            HmClickAt(plan, HmPlanPoint(main, c[0], c[1]));
        // Back on the first corner the chain closes; a pause longer than a
        // double click keeps the next click from being taken for one.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_EQ(Floor()->m_Walls.GetWallCount(), 4);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_NewWall));
        // Both ends lie on the axes of outer walls, at y 0 and y 400, so the wall runs right
        // across and parts the flat into two rooms.
        HmClickAt(plan, HmPlanPoint(main, kInnerX, 0));
        HmClickAt(plan, HmPlanPoint(main, kInnerX, kDepth));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        HmKeepStep(main, "session-02-walls-drawn");
        ASSERT_TRUE(HmPressCommand(main, HmCmd_AcceptAndClose));
        ASSERT_FALSE(Core()->GetActiveEditor());
        // An ASSERT, because the area below reads rooms 0 and 1 by index.
        ASSERT_EQ(Core()->m_pFloorPlan->m_Rooms.size(), 2u);

        // The rooms are the inside of the outer walls less the inner wall.
        const SWallExtent e = WallExtent();
        const double t = e.thickness;
        // The clear inside of the outer walls less the strip under the inner wall. With axes 600
        // by 400 and walls 10 thick: 590 * 390 - 10 * 390 = 226200 square centimetres. The check
        // allows half a percent, here 1131.
        const double inside = (e.maxX - e.minX - t) * (e.maxY - e.minY - t) - t * (e.maxY - e.minY - t);
        // The two areas are added, so it does not matter which room comes first in the list.
        const double rooms = Core()->m_pFloorPlan->m_Rooms[0].GetAreaWithoutHoles() +
                             Core()->m_pFloorPlan->m_Rooms[1].GetAreaWithoutHoles();
        EXPECT_NEAR(rooms, inside, inside * 0.005) << "walls " << e.minX << ".." << e.maxX << " x " << e.minY
                                                   << ".." << e.maxY << " thick " << t;

        // The door goes to the middle of the inner wall. The windows go to the middle of each
        // room's stretch of outer wall: 175 between 0 and 350 on the north side, 475 between 350
        // and 600 on the south side.
        const int door = HmDragFromLibrary(main, "door", "Swing door", kInnerX, 200);
        const int window1 = HmDragFromLibrary(main, "window", "Window", 175, 0);
        const int window2 = HmDragFromLibrary(main, "window", "Window", 475, kDepth);
        openings = {door, window1, window2};
        for (int index : openings)
        {
            // A negative index means that the drag placed nothing, so it is checked before the
            // part is looked up.
            ASSERT_GE(index, 0);
            const CHmPart* opening = Part(index);
            // The wall's index is in the low 16 bits and the mask drops what stands above them:
            // 0x10002 would give wall 2.
            const int wall = opening->m_nAttachedWall & 0xFFFF;
            ASSERT_NE(Floor()->m_Walls.SafeGetWall(wall), nullptr) << opening->m_sCaption.c_str();
            // Being attached to a wall is not enough: the opening must also cut a hole of some
            // width into it.
            const CHmDRect cut = opening->GetWallOpeningRect(&Floor()->m_Walls, wall, false);
            EXPECT_GT(cut.right - cut.left, 0.0) << opening->m_sCaption.c_str();
        }
        HmKeepStep(main, "session-02-rooms-door-windows");
    }

    // Part indices by caption and running number. Steps 4, 6 and 9 find the furniture again
    // through this map.
    std::map<std::string, int> furniture;
    {
        SCOPED_TRACE("step 3: furniture from the library, one moved and turned, undo and redo");
        // The table stands at (175, 140) with a chair 70 cm away on each of its four sides. The
        // bed and the wardrobe, at x 480, are in the other room.
        const struct
        {
            const char* words;
            const char* caption;
            double x, y;
        } items[] = {
            {"sofa", "Three-seat sofa", 175, 320},      {"dining table", "Round dining table", 175, 140},
            {"chair", "Spindle-back chair", 105, 140},  {"chair", "Spindle-back chair", 245, 140},
            {"chair", "Spindle-back chair", 175, 70},   {"chair", "Spindle-back chair", 175, 210},
            {"bed", "Single bed", 480, 130},            {"wardrobe", "Double wardrobe", 480, 330},
        };
        int n = 0;
        for (const auto& item : items)
        {
            const int index = HmDragFromLibrary(main, item.words, item.caption, item.x, item.y);
            ASSERT_GE(index, 0) << item.caption;
            // The number counts all items, not those of one caption, so the four chairs get the
            // distinct keys #2 to #5, the bed is #6 and the wardrobe #7.
            furniture[std::string(item.caption) + "#" + std::to_string(n++)] = index;
        }
        HmKeepStep(main, "session-03-furnished");

        // The key holds the bed's position in the table above. After a change of order it must
        // change too: operator[] does not fail on an unknown key but adds an entry with index 0.
        const int bed = furniture["Single bed#6"];
        const double y0 = Part(bed)->m_dPosY, turn0 = Part(bed)->m_dRotation;
        // The drag is 20 screen pixels down. How many centimetres that makes depends on the zoom,
        // so the check asks only that the bed has moved.
        const QPoint from = HmObjectCentre(main, bed);
        HmDragOnPlan(plan, from, from + QPoint(0, 20));
        EXPECT_NE(Part(bed)->m_dPosY, y0) << "the bed follows the mouse";
        // The position after the drag, kept apart from y0 to show below that undoing the turn
        // leaves the move alone.
        const double y1 = Part(bed)->m_dPosY;
        // The rotate command names no part and works on the selection, so the drag must have left
        // the bed selected.
        ASSERT_EQ(Core()->m_nFirstSelected, bed);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_CtxRotateRight));
        const double turned = Part(bed)->m_dRotation;
        EXPECT_NE(turned, turn0);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_Undo));
        EXPECT_EQ(Part(bed)->m_dRotation, turn0);
        // One undo takes back one step: the turn is gone while the earlier drag still stands.
        EXPECT_EQ(Part(bed)->m_dPosY, y1);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_Redo));
        // Compared exactly, as redo has to bring back the very angle the command produced.
        EXPECT_EQ(Part(bed)->m_dRotation, turned);
        HmKeepStep(main, "session-03-bed-turned");
    }

    // Taken out of the map once, under its key #0, because both the properties in step 4 and the
    // colour check in step 6 need it.
    const int sofa = furniture["Three-seat sofa#0"];
    {
        SCOPED_TRACE("step 4: the sofa's width and colour in its properties, a floor texture for a room");
        Activate(main);
        const double width0 = Part(sofa)->m_dWidth;
        CHmModalAnswers answers;
        // Runs while the properties dialog is open. The dialog's fill swatch opens a second modal
        // dialog on top, so this handler prepares answers of its own for that one before clicking.
        HmAnswerModal<CHmObjPropDialog>(answers, [](CHmObjPropDialog* dialog) {
            dialog->Ui()->EdWidth->setText("190");
            {
                // The inner answers live in a block of their own and are gone before the
                // properties dialog is accepted.
                CHmModalAnswers colour;
                HmAnswerModal<CHmColorPickerDlg>(colour, [](CHmColorPickerDlg* picker) {
                    // A texture on the fill is removed first, so that the typed colour is the
                    // whole fill.
                    if (!picker->TextureFile().IsEmpty())
                        picker->BtnTextureRemoveClick();
                    // With the old code selected, the typed digits replace it instead of being
                    // added to it.
                    picker->Form()->EdHTML->selectAll();
                    QTest::keyClicks(picker->Form()->EdHTML, "3366cc");
                    HmKeepStep(picker, "session-04-sofa-colour");
                    QTest::mouseClick(picker->Form()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
                });
                colour.Arm();
                QTest::mouseClick(dialog->Ui()->ImgFill, Qt::LeftButton);
                // The OK of the properties dialog must wait until the colour dialog has been
                // answered.
                EXPECT_TRUE(HmWaitFor([&] { return colour.Pending() == 0u; }, 10000)) << "the colour dialog";
            }
            HmKeepStep(dialog, "session-04-sofa-properties");
            QTest::mouseClick(dialog->Ui()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        answers.Arm();
        const QPoint at = HmObjectCentre(main, sofa);
        HmMoveTo(plan, at);
        QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(plan, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u; }, 10000)) << "the properties dialog";
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        // Proves that 190 is a change. Had the library's sofa been 190 wide already, the next
        // check would pass without the dialog having done anything.
        EXPECT_NE(width0, 190.0);
        EXPECT_DOUBLE_EQ(Part(sofa)->m_dWidth, 190.0);
        // The picker takes red, green, blue, while the part stores blue in the highest of the
        // three bytes: 3366cc comes back as 0xCC6633. The mask leaves out the top byte.
        EXPECT_EQ(Part(sofa)->GetFillColor() & 0xFFFFFFu, 0xCC6633u);

        CHmModalAnswers rooms;
        // Three dialogs deep: the room list opens the colour picker, and that opens the texture
        // library. At each level the handler arms the answer for the next dialog, clicks what
        // opens it, waits for it and then presses its own OK.
        HmAnswerModal<CHmRoomMngDlg>(rooms, [](CHmRoomMngDlg* dialog) {
            QListWidget* list = dialog->Form()->LsRooms;
            // ASSERT inside a handler returns from the handler alone, not from the test.
            ASSERT_GE(list->count(), 2);
            // An exact match, so that a name such as "Room 10" does not count as "Room 1".
            const QList<QListWidgetItem*> first = list->findItems("Room 1", Qt::MatchExactly);
            ASSERT_EQ(first.size(), 1);
            // visualItemRect is given in the viewport's coordinates, so the click goes to the
            // viewport and not to the list itself. The row clicked is the room that gets the
            // texture.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(first[0]).center());
            {
                CHmModalAnswers colour;
                HmAnswerModal<CHmColorPickerDlg>(colour, [](CHmColorPickerDlg* picker) {
                    CHmModalAnswers library;
                    HmAnswerModal<CHmTextureLibraryDlg>(library, [](CHmTextureLibraryDlg* textures) {
                        // Events already queued are handled first, so the item's rectangle is read
                        // after them.
                        QCoreApplication::processEvents();
                        auto* grid = textures->findChild<QLabel*>("ImgThumbs");
                        // The first texture in the library is taken by its place. Step 6 expects a
                        // brown floor from it, with more red than green and more green than blue.
                        const HmRECT cell = textures->GetLibItemRect(0);
                        const QPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
                        if (grid)
                            QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, centre);
                        HmKeepStep(textures, "session-04-floor-texture-library");
                        textures->BtnOKClick();
                    });
                    library.Arm();
                    QTest::mouseClick(picker->Form()->ImgTexture, Qt::LeftButton);
                    EXPECT_TRUE(HmWaitFor([&] { return library.Pending() == 0u; }, 10000)) << "the textures";
                    HmKeepStep(picker, "session-04-floor-texture-chosen");
                    QTest::mouseClick(picker->Form()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
                });
                colour.Arm();
                QTest::mouseClick(dialog->Form()->ImgFloorColor, Qt::LeftButton);
                EXPECT_TRUE(HmWaitFor([&] { return colour.Pending() == 0u; }, 10000)) << "the floor colour";
            }
            HmKeepStep(dialog, "session-04-rooms-dialog");
            QTest::mouseClick(dialog->Form()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        rooms.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_RoomsInProject));
        ASSERT_TRUE(HmWaitFor([&] { return rooms.Pending() == 0u; }, 20000)) << "the rooms dialog";
        int textured = 0;
        for (const CHmFloorRegion& room : Core()->m_pFloorPlan->m_Rooms)
            textured += room.m_FloorAppearance.m_Material1.m_sTexture.IsEmpty() ? 0 : 1;
        // Exactly one: the chosen room got the texture and the other room was left without.
        EXPECT_EQ(textured, 1);
        HmKeepStep(main, "session-04-sofa-and-floor");
    }

    {
        SCOPED_TRACE("step 5: a label and a dimension line");
        Activate(main);
        // Counted before the two additions, so the check below does not depend on how much
        // furniture was placed.
        const int before = UsedParts();
        const QPoint labelAt = HmPlanPoint(main, 175, 250);
        // Moves the real X pointer as well as sending the plan a move event, so both agree on
        // where the label is to go.
        QCursor::setPos(plan->mapToGlobal(labelAt));
        HmMoveTo(plan, labelAt);
        CHmModalAnswers answers;
        HmAnswerModal<CHmTextPropDlg>(answers, [](CHmTextPropDlg* dialog) {
            auto* text = dialog->findChild<QPlainTextEdit*>("MmText");
            ASSERT_NE(text, nullptr);
            text->setPlainText("Living room");
            HmKeepStep(dialog, "session-05-label-text");
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_AddLabel));
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u; }, 10000)) << "the label's text";
        QTest::qWait(100);
        // With the text entered, this click sets the label down on the plan.
        HmClickAt(plan, labelAt);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        ASSERT_TRUE(HmPressCommand(main, HmCmd_AddDimensionLine));
        // The line runs inside the second room from x 360 to x 590. The pauses keep its two clicks
        // from being read as a double click.
        HmClickAt(plan, HmPlanPoint(main, kInnerX + 10, 230));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        HmClickAt(plan, HmPlanPoint(main, kWidth - 10, 230));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_EQ(UsedParts(), before + 2);
        int labels = 0, lines = 0;
        for (const CHmPart& part : Floor()->m_Parts)
        {
            // The label is recognised by its type and by the typed text, which it carries as its
            // caption. Each comparison adds 0 or 1.
            labels += part.m_bUsed && part.m_nType == HM_PT_LABEL && part.m_sCaption == "Living room";
            lines += part.m_bUsed && part.m_nType == HM_PT_MEASLINE;
        }
        EXPECT_EQ(labels, 1);
        EXPECT_EQ(lines, 1);
        // Clears the selection for the sake of the picture that follows; the result is not
        // checked.
        HmPressCommand(main, HmCmd_Deselect);
        main->ZoomToBestFit();
        HmKeepStep(main, "session-05-plan");
    }

    {
        SCOPED_TRACE("step 6: the 3D view on the engine shows the flat; the keys walk forward");
        Activate(main);
        // Loading the engine explicitly first makes a library that cannot be loaded fail with the
        // loader's own message instead of as a timeout of the wait below.
        EnsureCGELibraryLoaded(false);
        ASSERT_TRUE(HM_IsCGELibraryLoaded()) << HM_GetCGELibraryError().toStdString();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_Explore3D));
        CHm3dViewer* viewer = main->m_p3dViewer;
        ASSERT_NE(viewer, nullptr);
        // The conditions are tested in this order because the widget has to exist before it can be
        // asked whether it is initialised. At least one viewpoint is needed later, when the camera
        // is sent to viewpoint 0.
        ASSERT_TRUE(HmWaitFor(
            [&] { return viewer->GetGLWidget() && viewer->GetGLWidget()->IsAfterInit() && viewer->GetViewpointCount() > 0; },
            60000))
            << "the engine did not load the flat";
        HmWait(300);
        // QFile::copy does not overwrite, so a scene left by an earlier run is removed first.
        QFile::remove(QString(VELLOMAR_ARTEFACTS) + "/session-06-scene.x3d");
        QFile::copy(QString(viewer->GetScenePath()), QString(VELLOMAR_ARTEFACTS) + "/session-06-scene.x3d");
        // Lets the engine update, repaints, saves the view to a file and reads it back. The old
        // file is removed beforehand, so a failed save yields a null image and not the previous
        // picture. RGB32 leaves transparency out of the comparisons.
        const auto snapshot = [&](const char* name) {
            const QString file = QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png";
            QFile::remove(file);
            CGE_Update();
            viewer->GetGLWidget()->updateGL();
            HmWait(200);
            viewer->SaveScreenshotToFile(CHmString(file));
            return QImage(file).convertToFormat(QImage::Format_RGB32);
        };
        // Camera moves may be animated: the picture settles.
        const auto settled = [&](const char* name) {
            QImage shot = snapshot(name);
            EXPECT_TRUE(HmWaitFor(
                [&] {
                    HmWait(250);
                    const QImage next = snapshot(name);
                    // Two pictures in a row, at least 250 ms apart, must be identical. Two null
                    // images also count as equal, so the caller checks the result for null.
                    const bool same = next == shot;
                    shot = next;
                    return same;
                },
                20000))
                << name << ": the view kept moving";
            return shot;
        };
        // Switching the navigation moves the camera (into examine: to the
        // front view; back to walking: to where examining began); a camera
        // is placed once that move has ended.
        const auto switchNavigation = [&](int type) {
            viewer->SwitchNavigation(type);
            EXPECT_TRUE(HmWaitFor(
                [] {
                    // Each poll lets the engine update before asking whether the camera still
                    // moves.
                    CGE_Update();
                    HmWait(20);
                    return CGE_GetVariableInt(CGE_VAR_CAMERA_MOVING) == 0;
                },
                20000))
                << "the camera's move after the switch of navigation did not end";
        };
        // The camera straight above the flat's middle, looking down with the
        // north wall at the top of the picture. Examine navigation keeps it
        // there: walking would let it fall to the floor.
        switchNavigation(HM_NAV_EXAMINE);
        const SWallExtent e = WallExtent();
        constexpr double kScale = 0.01; // the scene is in metres
        SHmTopCamera camera;
        // The plan's x stays x and its y becomes the scene's z. With walls from 0 to 600 and 0 to
        // 400 cm the camera stands at x 3.0 and z 2.0 metres.
        camera.x = (e.minX + e.maxX) / 2 * kScale;
        camera.z = (e.minY + e.maxY) / 2 * kScale;
        camera.height = 9.0;
        // Read from the scene file itself, so that Project places points as the engine's picture
        // does.
        camera.fieldOfView = HmSceneFieldOfView(QString(viewer->GetScenePath()));
        ASSERT_GT(camera.fieldOfView, 0.1) << "no field of view in the scene";
        // Position, then direction, up and gravity. As the direction is straight down, up cannot
        // be vertical too; up along -z puts small plan y, the north side, at the top of the
        // picture.
        CGE_MoveViewToCoords(float(camera.x), float(camera.height), float(camera.z), 0, -1, 0, 0, 0, -1, 0, 1, 0, false);
        const QImage above = settled("session-06-3d-view");
        ASSERT_FALSE(above.isNull());
        float pos[3], dir[3], up[3], grav[3];
        // Read back from the engine after the picture has settled, to show that the camera has
        // neither fallen nor tilted. The four arrays are used again for the walk.
        CGE_GetViewCoords(&pos[0], &pos[1], &pos[2], &dir[0], &dir[1], &dir[2], &up[0], &up[1], &up[2], &grav[0],
                          &grav[1], &grav[2]);
        EXPECT_NEAR(pos[1], camera.height, 0.01) << "the camera stays where it was put";
        EXPECT_NEAR(dir[1], -1.0, 0.01);

        // The same view with the objects' layer switched off: what the
        // objects cover changes, the flat and the ground stay.
        viewer->OnFloorLayerVisibilityChanged(0, 0, false);
        // A plain snapshot is enough, since the camera has not moved since the settled picture.
        const QImage bare = snapshot("session-06-3d-view-without-objects");
        // Switched on again at once, so that the later pictures show the furniture.
        viewer->OnFloorLayerVisibilityChanged(0, 0, true);
        // Points projected for one picture are read from the other too, which needs equal sizes.
        ASSERT_EQ(bare.size(), above.size());

        // The ground far outside the flat, in the picture's corner.
        const QColor ground = above.pixelColor(3, 3);
        // All three channels must lie within the limit, the limit included: with 12, a red of 100
        // matches 112 but not 113.
        const auto near = [](const QColor& a, const QColor& b, int within) {
            return std::abs(a.red() - b.red()) <= within && std::abs(a.green() - b.green()) <= within &&
                   std::abs(a.blue() - b.blue()) <= within;
        };
        // West of the flat, far enough out that the wall does not hide it
        // from the camera: the ground, with or without objects.
        const QPointF outside =
            camera.Project(QSizeF(above.size()), (e.minX - 250) * kScale, 0, (e.minY + e.maxY) / 2 * kScale);
        // A point outside the picture has no colour to read, so the projection is checked before
        // the spot is sampled.
        ASSERT_TRUE(QRectF(above.rect()).contains(outside)) << outside.x() << "," << outside.y();
        EXPECT_TRUE(near(HmPictureSpot(above, outside), ground, 12)) << "outside the flat is the ground";
        EXPECT_TRUE(near(HmPictureSpot(bare, outside), ground, 12));
        // The walls' tops where the plan has their axes.
        const CHmRoomWalls& walls = Floor()->m_Walls;
        for (int i = 0; i < walls.GetWallCount(); ++i)
        {
            const CHmWall* wall = walls.SafeGetWall(i);
            const CHmDPoint mid = (wall->m_Start + wall->m_End) * 0.5;
            // The height halfway along the wall, also for a sloping top: 200 at one end and 300 at
            // the other give 250.
            const double top = (wall->m_dStartZHeight + wall->m_dEndZHeight) / 2;
            // The height belongs in the projection: seen from above in perspective, a high point
            // appears farther from the centre of the picture than the floor beneath it.
            const QPointF at = camera.Project(QSizeF(above.size()), mid.x * kScale, top * kScale, mid.y * kScale);
            EXPECT_FALSE(near(HmPictureSpot(above, at), ground, 12)) << "wall " << i << " at " << at.x() << "," << at.y();
        }
        // Seen from above, the door and the windows lie under the wall's top.
        for (int index : openings)
        {
            const CHmPart* opening = Part(index);
            const CHmWall* wall = walls.SafeGetWall(opening->m_nAttachedWall & 0xFFFF);
            ASSERT_NE(wall, nullptr);
            CHmDPoint c[4];
            opening->GetRect(c, 1.0);
            // Corners 0 and 2 are opposite, so their mean is the centre, however the part is
            // turned.
            const CHmDPoint mid = (c[0] + c[2]) * 0.5;
            // The distance of the opening's centre from the wall's axis, measured square to the
            // wall. For a wall along x the sine is 0 and the difference in y remains; for one
            // along y the difference in x remains. Half the thickness plus 0.5 cm is allowed.
            EXPECT_LE(std::fabs((mid.x - wall->m_Start.x) * wall->m_dSin - (mid.y - wall->m_Start.y) * wall->m_dCos),
                      wall->m_dThickness / 2 + 0.5)
                << opening->m_sCaption.c_str() << " lies in its wall";
            const QPointF at = camera.Project(QSizeF(above.size()), mid.x * kScale,
                                              (wall->m_dStartZHeight + wall->m_dEndZHeight) / 2 * kScale, mid.y * kScale);
            EXPECT_FALSE(near(HmPictureSpot(above, at), ground, 12)) << opening->m_sCaption.c_str();
        }
        // Each piece of furniture where the plan has it: its top, seen from
        // above, is what changes when the objects are hidden; the sofa is blue.
        for (const auto& [key, index] : furniture)
        {
            const CHmPart* part = Part(index);
            CHmDPoint c[4];
            part->GetRect(c, 1.0);
            const CHmDPoint mid = (c[0] + c[2]) * 0.5;
            // The top is the part's height above the floor plus its own height, in centimetres,
            // scaled to metres.
            const QPointF at = camera.Project(QSizeF(above.size()), mid.x * kScale,
                                              (part->m_dPosZ + part->m_dZHeight) * kScale, mid.y * kScale);
            ASSERT_TRUE(QRectF(above.rect()).contains(at)) << key;
            // The same spot with and without the objects' layer. A difference shows that the piece
            // itself is seen there and not the floor beneath.
            const QColor seen = HmPictureSpot(above, at), floor = HmPictureSpot(bare, at);
            EXPECT_FALSE(near(seen, ground, 12)) << key << " at " << at.x() << "," << at.y();
            EXPECT_FALSE(near(seen, floor, 6)) << key << " at " << at.x() << "," << at.y() << " looks like the floor";
            // The colour set in step 4 has red 51, green 102 and blue 204, so blue leads by 153
            // and 102. The limits of 80 and 40 leave room for the scene's lighting.
            if (index == sofa)
                EXPECT_TRUE(seen.blue() > seen.red() + 80 && seen.blue() > seen.green() + 40)
                    << "the sofa is blue, not " << seen.name().toStdString();
        }
        // The living room's oak floor, bare of its furniture.
        {
            // The middle of the room at floor height, read from the picture without objects so
            // that no furniture can cover it.
            const QPointF at = camera.Project(QSizeF(above.size()), kInnerX / 2 * kScale, 0, kDepth / 2 * kScale);
            const QColor c = HmPictureSpot(bare, at);
            EXPECT_TRUE(c.red() > c.blue() + 50 && c.green() > c.blue() + 20 && c.red() > c.green() + 15)
                << "the textured floor, not " << c.name().toStdString();
        }

        // Walking: from the start, inside the flat, forward on the arrow key.
        switchNavigation(HM_NAV_WALK);
        viewer->MoveToViewpoint(0, false);
        const QImage standing = settled("session-06-3d-view-standing");
        // Position and direction at the start of the walk; both are copied below before the arrays
        // are filled again.
        CGE_GetViewCoords(&pos[0], &pos[1], &pos[2], &dir[0], &dir[1], &dir[2], &up[0], &up[1], &up[2], &grav[0],
                          &grav[1], &grav[2]);
        // The project has no viewpoint of its own: the scene's first is the
        // start made for it, which the project does not keep.
        EXPECT_EQ(viewer->GetViewpoint(0), nullptr);
        // The start is computed into a set of its own, so it can be compared with the camera
        // without adding a viewpoint to the project.
        CHmViewpointSet made;
        HM_GetCore()->Init3DViewpoints(&made);
        ASSERT_EQ(made.m_Viewpoints.size(), 1u);
        const CHmViewpoint* start = &made.m_Viewpoints[0];
        // Plan centimetres against scene metres, with the plan's y as z. The tolerance is 5 cm.
        EXPECT_NEAR(pos[0], start->m_Position.x * kScale, 0.05) << "standing at the start";
        EXPECT_NEAR(pos[2], start->m_Position.y * kScale, 0.05);
        // The number of points the loops below visit at every fourth pixel, rounded up: a width of
        // 10 gives x 0, 4 and 8, and (10 + 3) / 4 is 3.
        const int samples = ((standing.width() + 3) / 4) * ((standing.height() + 3) / 4);

        GLWidget* gl = viewer->GetGLWidget();
        // The 3D view is a window of its own and has to be active to receive the key.
        gl->requestActivate();
        HmWait(100);
        // Pressed and held for 600 ms rather than clicked, so that the walk has time to cover a
        // distance.
        QTest::keyPress(gl, Qt::Key_Up);
        HmWait(600);
        QTest::keyRelease(gl, Qt::Key_Up);
        const QImage walked = snapshot("session-06-3d-view-walked");
        ASSERT_EQ(walked.size(), standing.size());
        // Counts sampled points whose colour differs in the upper four bits of a channel. The mask
        // drops the low bits, and with them slight differences in shade, as well as the alpha
        // byte. More than a twentieth of the points must differ.
        int changed = 0;
        for (int y = 0; y < walked.height(); y += 4)
            for (int x = 0; x < walked.width(); x += 4)
                changed += (walked.pixel(x, y) & 0xF0F0F0u) != (standing.pixel(x, y) & 0xF0F0F0u);
        EXPECT_GT(changed, samples / 20) << "the view moved";
        // Forward is where the camera looked, along the floor.
        const float from[3] = {pos[0], pos[1], pos[2]}, ahead[3] = {dir[0], dir[1], dir[2]};
        CGE_GetViewCoords(&pos[0], &pos[1], &pos[2], &dir[0], &dir[1], &dir[2], &up[0], &up[1], &up[2], &grav[0],
                          &grav[1], &grav[2]);
        // The length of the viewing direction's horizontal part, 1 for a level view. It is the
        // divisor below, hence the ASSERT.
        const double flat = std::hypot(ahead[0], ahead[2]);
        ASSERT_GT(flat, 0.5) << "the camera looks along the floor";
        // The part of the movement that lies along the view. Looking along -z and going from z 2.0
        // to 1.4 gives (-0.6 * -1) / 1 = 0.6 metres.
        const double step = ((pos[0] - from[0]) * ahead[0] + (pos[2] - from[2]) * ahead[2]) / flat;
        EXPECT_GT(step, 0.1) << "walked forward";
        // The whole distance is never shorter than its forward part, and the two are equal when
        // the way is straight, so the difference measures the drift sideways.
        EXPECT_LT(std::hypot(pos[0] - from[0], pos[2] - from[2]) - step, 0.05) << "straight ahead";
        viewer->close();
        HmWait(100);
    }

    // Holds the PDF, the rendered page and the web site of steps 7 and 8, and is removed with its
    // contents when the test ends.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    {
        SCOPED_TRACE("step 7: printed to PDF at 1:50 on A4, the walls stand at the scale's positions");
        Activate(main);
        CHmOptions* options = HM_GetOptions();
        // Set before the print dialog is opened. The page measured below must come out as upright
        // A4, 210 by 297 mm.
        options->nPrintPaperSize = QPageSize::A4;
        options->nPaperOrientation = 0;
        const QString pdf = out.filePath("flat.pdf");
        CHmModalAnswers answers;
        // Check boxes are clicked only when they are not ticked, as a click on a ticked one would
        // clear it.
        HmAnswerModal<CHmPrintDlg>(answers, [](CHmPrintDlg* dialog) {
            Ui_CHmPrintDlg& ui = *dialog->Form();
            if (!ui.ChkPdf->isChecked())
                ui.ChkPdf->click();
            if (!ui.ChkMultiPage->isChecked())
                ui.ChkMultiPage->click();
            ui.RbScale->click();
            ui.EdPrintInScale->setText("50");
            // At 1:50 the flat's 600 by 400 cm become 120 by 80 mm on paper, which fits on one A4
            // sheet.
            EXPECT_EQ(dialog->Calculator().m_nPagesX * dialog->Calculator().m_nPagesY, 1);
            HmKeepStep(dialog, "session-07-print-dialog");
            // The click is queued, so this handler returns before the dialog acts on it. The file
            // dialog that follows then meets the second answer.
            QMetaObject::invokeMethod(ui.buttonBox->button(QDialogButtonBox::Ok), "click", Qt::QueuedConnection);
        });
        // Answers are given in the order they were added: first the print dialog, then the file
        // name.
        answers.File(pdf);
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_Print));
        // The last answer may be used up while its dialog is still open, so the wait also asks
        // that no modal dialog remains.
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u && !QApplication::activeModalWidget(); }, 30000));
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(HmWaitFor([&] { return desktop.Opened().contains(pdf); }, 5000)) << "the PDF is shown";

        // A missing pdftoppm counts as a failure and not as a skip, but the session goes on with
        // the next step.
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        if (pdftoppm.isEmpty())
            ADD_FAILURE() << "pdftoppm (poppler-utils) is not installed";
        else
        {
            constexpr int kDpi = 150;
            QProcess tool;
            // Renders the first page alone; the tool adds the page number to the given prefix,
            // which makes page-1.png.
            tool.start(pdftoppm, {"-r", QString::number(kDpi), "-png", "-f", "1", "-l", "1", pdf, out.filePath("page")});
            ASSERT_TRUE(tool.waitForFinished(60000));
            const QImage page(out.filePath("page-1.png"));
            ASSERT_FALSE(page.isNull()) << tool.readAllStandardError().toStdString();
            QDir().mkpath(VELLOMAR_ARTEFACTS);
            page.save(QString(VELLOMAR_ARTEFACTS) + "/session-07-printed-page.png");
            // Pixels to millimetres: pixels * 25.4 / 150. An A4 width of 210 mm is about 1240
            // pixels.
            EXPECT_NEAR(page.width() * 25.4 / kDpi, 210.0, 0.5);
            EXPECT_NEAR(page.height() * 25.4 / kDpi, 297.0, 0.5);
            // Only the flat's long walls make runs of wall grey longer than
            // 60 mm; their outer edges lie the walls' length at 1:50 apart.
            const SWallExtent e = WallExtent();
            // In whole numbers 150 * 60 / 25 = 360 pixels, about 61 mm on paper.
            const int run = kDpi * 60 / 25;
            // The last argument chooses the direction: true looks for runs along rows and gives
            // the top and bottom one, false does the same for columns.
            const auto [top, bottom] = HmLongRunExtent(page, run, true);
            const auto [left, right] = HmLongRunExtent(page, run, false);
            ASSERT_GE(top, 0);
            ASSERT_GE(left, 0);
            // Both edge rows belong to the wall, hence the + 1. Centimetres times 10 over 50 give
            // millimetres on paper: with walls 10 thick, 410 cm become 82 mm in height and 610 cm
            // become 122 mm in width.
            EXPECT_NEAR((bottom - top + 1) * 25.4 / kDpi, (e.maxY - e.minY + e.thickness) * 10.0 / 50.0, 1.0);
            EXPECT_NEAR((right - left + 1) * 25.4 / kDpi, (e.maxX - e.minX + e.thickness) * 10.0 / 50.0, 1.0);
        }
    }

    {
        SCOPED_TRACE("step 8: the web page, shown offline in headless Chromium");
        Activate(main);
        const QString site = out.filePath("site");
        CHmModalAnswers answers;
        HmAnswerModal<CHmExportHtml3DDlg>(answers, [&site](CHmExportHtml3DDlg* dialog) {
            dialog->EdOutputFolder->setText(site);
            dialog->Ed3DWidth->setText("560");
            dialog->Ed3DHeight->setText("400");
            // The scene alone, so that the shot shows the 3D view.
            if (dialog->ChkInclude2D->isChecked())
                dialog->ChkInclude2D->click();
            HmKeepStep(dialog, "session-08-web-page-dialog");
            // Queued for the same reason as the print dialog's OK. The slot is found by its name
            // at run time, so renaming it would not be noticed by the compiler.
            QMetaObject::invokeMethod(dialog, "BtnOKClick", Qt::QueuedConnection);
        });
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_WebPage3D));
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u && !QApplication::activeModalWidget(); }, 30000));
        const QString page = site + "/index.html";
        ASSERT_TRUE(QFile::exists(page));
        EXPECT_TRUE(HmWaitFor([&] { return desktop.Opened().contains(page); }, 5000)) << "the page is shown";
        // An empty text means that a picture can be taken; otherwise it gives the reason, which
        // becomes the failure's message.
        const std::string why = vellomar_web_shot::WhyNoShot(VELLOMAR_RESOURCES);
        if (!why.empty())
            ADD_FAILURE() << why;
        else
        {
            const QString shot = out.filePath("web.png");
            // What the browser run had to say. It is shown if there is no picture, and even with a
            // picture it is expected to be empty.
            const std::string said = vellomar_web_shot::ShootPage(page.toStdString(), shot.toStdString());
            const QImage picture(shot);
            ASSERT_FALSE(picture.isNull()) << said;
            QDir().mkpath(VELLOMAR_ARTEFACTS);
            picture.save(QString(VELLOMAR_ARTEFACTS) + "/session-08-web-page-chromium.png");
            EXPECT_EQ(said, "");
            // Samples every third pixel and drops the low three bits of each channel, so nearly
            // equal shades count as one colour. A blank page would yield only a few.
            std::set<QRgb> colours;
            for (int y = 0; y < picture.height(); y += 3)
                for (int x = 0; x < picture.width(); x += 3)
                    colours.insert(picture.pixel(x, y) & 0xF8F8F8u);
            EXPECT_GT(colours.size(), 40u) << "a scene, not an empty page";
        }
    }

    {
        SCOPED_TRACE("step 9: the object listing on the clipboard names every placed object with its price");
        Activate(main);
        // The listing panel shows prices once its column menu says so.
        if (!main->m_pPartListForm || !main->m_pPartListForm->IsVisible())
            ASSERT_TRUE(HmPressCommand(main, HmCmd_ShowObjectListing));
        // Read after the command above, which may be what brings the form into being.
        CHmPartListForm* listing = main->m_pPartListForm;
        ASSERT_NE(listing, nullptr);
        // Each column has one bit in the mask. The menu entry is used only when the price bit is
        // off, since choosing it again could hide the column.
        if (!(listing->ColumnMask() & (1 << CHmPartListForm::eColPrice)))
        {
            // Set up before the button is pressed, because an open popup menu may hold up the line
            // that opened it.
            CHmMenuClicker price([](QAction* action) { return action->text() == "Price"; });
            QTest::mouseClick(listing->Form()->BtnColDef, Qt::LeftButton);
            EXPECT_TRUE(HmWaitFor([&] { return price.Clicked() && !QApplication::activePopupWidget(); }, 5000));
        }
        EXPECT_TRUE(listing->ColumnMask() & (1 << CHmPartListForm::eColPrice));
        HmKeepStep(main, "session-09-listing-panel");

        // Emptied first, so that the text read below can only come from this copy.
        QApplication::clipboard()->clear();
        CHmModalAnswers answers;
        HmAnswerModal<CHmPartListExportDlg>(answers, [](CHmPartListExportDlg* dialog) {
            // The heading row is needed below to find the price column by its name.
            if (!dialog->Form()->ChkColHeadings->isChecked())
                dialog->Form()->ChkColHeadings->click();
            HmKeepStep(dialog, "session-09-listing-export");
            QMetaObject::invokeMethod(dialog->Form()->buttonBox->button(QDialogButtonBox::Ok), "click",
                                      Qt::QueuedConnection);
        });
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_CopyObjectListing));
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u && !QApplication::activeModalWidget(); }, 10000));
        const QString text = QApplication::clipboard()->text();
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2);
        const QStringList heading = lines[0].split(';');
        // -1 when there is no such heading. That is recorded as a failure, and the loop then
        // leaves the prices out but still collects the captions.
        const qsizetype price = heading.indexOf("Price");
        EXPECT_GE(price, 0) << lines[0].toStdString();
        // A multiset, because several rows may carry the same caption and their number matters for
        // the chairs.
        std::multiset<std::string> rows;
        for (qsizetype i = 1; i < lines.size(); ++i)
        {
            const QStringList fields = lines[i].split(';');
            rows.insert(fields[0].toStdString());
            if (price >= 0)
            {
                bool number = false;
                // value gives an empty string when a row has too few fields. That does not
                // convert, so a short row fails like a price that is not a number.
                fields.value(price).toDouble(&number);
                EXPECT_TRUE(number) << lines[i].toStdString();
            }
        }
        for (const auto& [key, index] : furniture)
        {
            // Cuts the running number off the key: "Single bed#6" becomes "Single bed".
            const std::string caption = key.substr(0, key.find('#'));
            EXPECT_GE(rows.count(caption), 1u) << caption;
        }
        // Four rows for four chairs: equal objects are listed one by one and not merged.
        EXPECT_EQ(rows.count("Spindle-back chair"), 4u);
    }

    // Kept for the rest of the test: step 10 reopens this file and saves over it, and step 11
    // copies it for the separate program.
    const QString saved = QString(window.Host().DocsFolder()) + "flat.vep";
    QByteArray firstSave;
    {
        SCOPED_TRACE("step 10: saved, closed, started again and reopened from the recent files: the same project");
        Activate(main);
        // Taken before the restart as the measure for the reopened project.
        const int parts = UsedParts();
        const int walls = Floor()->m_Walls.GetWallCount();
        CHmModalAnswers answers;
        answers.File(saved);
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_SaveAs));
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0u && !QApplication::activeModalWidget(); }, 20000));
        ASSERT_TRUE(QFile::exists(saved));
        EXPECT_FALSE(window.Project()->IsModified());
        firstSave = ReadAll(saved);
        ASSERT_FALSE(firstSave.isEmpty());

        window.Restart();
        // The restart replaces the window, so the old main and plan pointers must not be used from
        // here on.
        main = window.Window();
        ASSERT_TRUE(HmShowPastLateStart(window, 1200, 860));
        Activate(main);
        plan = main->GetPlanWidget();
        CHmAction* recent = main->GetMainToolbar()->FindAction(HmCmd_RecentFile0);
        ASSERT_NE(recent, nullptr);
        EXPECT_TRUE(recent->isEnabled());
        EXPECT_TRUE(recent->text().contains("flat")) << recent->text().toStdString();
        EXPECT_EQ(Core()->GetRecentFile(0), CHmString(saved));
        recent->trigger();
        // The project path changes to the saved file when the recent entry has been opened; the
        // counts are compared only after that.
        ASSERT_TRUE(HmWaitFor([&] { return Core()->m_sProjectPath == CHmString(saved); }, 10000));
        EXPECT_EQ(UsedParts(), parts);
        EXPECT_EQ(Floor()->m_Walls.GetWallCount(), walls);
        EXPECT_EQ(Core()->m_pFloorPlan->m_Rooms.size(), 2u);
        main->ZoomToBestFit();
        HmKeepStep(main, "session-10-reopened");

        // Unchanged, the project is saved again under its own name.
        CHmModalAnswers again;
        // Two answers for two dialogs: the file name, then yes to the question about replacing the
        // existing file.
        again.File(saved);
        again.ReplaceYes();
        again.Arm();
        const QDateTime before = QFileInfo(saved).lastModified();
        ASSERT_TRUE(HmPressCommand(main, HmCmd_SaveAs));
        // Accepts one answer left over, so that a replace question that never appears does not end
        // the test here. The next check, which expects two dialogs seen, reports that case.
        ASSERT_TRUE(HmWaitFor([&] { return again.Pending() <= 1u && !QApplication::activeModalWidget(); }, 20000));
        EXPECT_EQ(again.Seen().size(), 2u) << "the file dialog and its question whether to replace the file";
        // Not strictly later, since both saves may fall within one tick of the file system's
        // clock.
        EXPECT_GE(QFileInfo(saved).lastModified(), before);
        const QByteArray secondSave = ReadAll(saved);
        // The sizes are compared on their own because they print well; the contents are compared
        // through EXPECT_TRUE so that a failure does not print both files.
        EXPECT_EQ(secondSave.size(), firstSave.size());
        EXPECT_TRUE(secondSave == firstSave) << "the second save differs from the first";
    }

    {
        SCOPED_TRACE("step 11: the program killed after an edit before saving offers the edit back at its next start");
        // Found relative to the test program's own folder, so the two must keep their places in
        // the build tree.
        const QString program = QCoreApplication::applicationDirPath() + "/../gui/vellomar";
        ASSERT_TRUE(QFile::exists(program)) << "the program is not built";
        // From here on input is sent through the X server and not through Qt's test functions,
        // because the program under test is another process.
        CHmXInput x;
        ASSERT_TRUE(x.IsReady()) << "no X test extension";
        // This window steps aside for the program's own.
        main->hide();
        HmWait(100);

        // A home folder of its own keeps the program's settings, log and autosaves apart from
        // those of whoever runs the test.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString data = home.path() + "/.local/share/vellomar";
        QDir().mkpath(data);
        {
            // A user who has chosen a language and a country, whose window
            // stands in the top left corner and who wants every change kept.
            QFile config(data + "/config.ini");
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            config.write("[Options]\nLanguage=1033\nCountry=US\nAutoSaveInterval=0\nMainWndMax=0\n"
                         "MainWndLeft=0\nMainWndTop=0\nMainWndWidth=1200\nMainWndHeight=860\n");
        }
        const QString flat = home.path() + "/flat.vep";
        // The program edits a copy, so the file from step 10 stays as it was saved.
        ASSERT_TRUE(QFile::copy(saved, flat));
        const QProcessEnvironment env = HmProgramEnvironment(home.path());
        const QString log = data + "/veerrlog.txt";
        // Reads the whole log anew on every call and says false while the file does not exist yet,
        // so it can be polled from the moment the program starts.
        const auto logHas = [&log](const char* text) {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
        };
        // File names without their folder; the folder is put in front again when the copy is
        // opened.
        const auto autosaves = [&data] {
            return QDir(data).entryList({"ZIDuvo*.vep"}, QDir::Files);
        };

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program, {flat});
        ASSERT_TRUE(first.waitForStarted(10000));
        // The log line marks the end of the start-up. Input sent earlier could reach a window that
        // is not ready for it.
        ASSERT_TRUE(HmWaitFor([&] { return logHas("StartTimer - after checking for crashes"); }, 30000))
            << "the program did not start";
        HmWait(300);
        // The edit: a click on the empty sheet, everything selected and removed.
        x.Click(1100, 720);
        HmWait(300);
        x.Key(0x61, true); // Ctrl+A
        HmWait(200);
        x.Key(0xffff); // Delete
        // The autosave timer copies the changed project within its period.
        const bool copied = HmWaitFor([&] { return !autosaves().isEmpty(); }, 40000);
        // On Unix this is SIGKILL, which the program cannot handle, so it gets no chance to save
        // or to tidy up its autosave.
        first.kill();
        first.waitForFinished(10000);
        // Checked only after the program has been ended, so a missing copy does not leave it
        // running on the display.
        ASSERT_TRUE(copied) << "no autosave copy of the edit";
        // The copy holds the edit: the flat without its furniture.
        const int walls = Floor()->m_Walls.GetWallCount();
        // Counted before the next line, which loads the autosave into this test's own window in
        // place of the reopened flat.
        const int parts = UsedParts();
        ASSERT_TRUE(main->OpenFile(CHmString(data + "/" + autosaves().value(0)), false));
        EXPECT_LT(UsedParts(), parts);
        // The walls are as many as before: outside the wall editor, select all and Delete took
        // objects but no walls.
        EXPECT_EQ(Floor()->m_Walls.GetWallCount(), walls);

        QProcess second;
        second.setProcessEnvironment(env);
        // Same home folder, but no file on the command line, so the flat can come back only by way
        // of the autosave.
        second.start(program, {});
        ASSERT_TRUE(second.waitForStarted(10000));
        const bool offered =
            HmWaitFor([&] { return logHas("MsgBox - An automatically saved project was found"); }, 30000);
        EXPECT_TRUE(offered) << "the autosave was not offered";
        // Return is pressed only after the question has been logged; without it the key would go
        // to some other window.
        bool restored = false;
        if (offered)
        {
            HmWait(500);
            x.Key(0xff0d); // Return: the default answer, Yes
            restored = HmWaitFor([&] { return logHas("Opening project file done loading"); }, 20000);
        }
        EXPECT_TRUE(restored) << "the autosave was not loaded";
        // Ended the same way, and waited for, before its log is copied to the artefacts.
        second.kill();
        second.waitForFinished(10000);
        QFile::copy(log, QString(VELLOMAR_ARTEFACTS) + "/session-11-program-log.txt");
        main->show();
    }
}
