// The core's side of the colour dialog decides what a confirmed choice does
// to the project: which colours the dialog offers as used, that a texture
// from outside is copied into the project's storage, that a delegate's
// dialog is not applied twice, what the home-screen picker shows for an
// object or room, that a room's colour changes only that room (and the
// floor's own look only on a floor of one room), and how a new picture
// resizes picture and billboard objects. A scripted host plays the dialog.

#include "AppTestSupport.h"

#include "document/Floor.h"
#include "foundation/Utils.h"
#include "graphics/GroupColors.h"
#include "graphics/UtilsColors.h"
#include "platform/DrawingQt.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

#include <QDir>
#include <QImage>

#include <functional>

namespace
{

// Plays the user at the colour dialog. A test sets m_Choose to edit the parameters as the user
// would and m_nAnswer to say how the dialog closed, then reads back what the core offered and how
// often it asked.
class CHmColorDialogHost : public CHmTestHost
{
public:
    int ColorSelectDlg(CHmColorDialogParams* params) override
    {
        ++m_nDialogs;
        // The copy is taken before the choice is made, so m_Shown holds what the core offered and
        // not what the test picked.
        m_Shown = *params;
        if (m_Choose)
            m_Choose(*params);
        return m_nAnswer;
    }
    void UpdateHomeEditPicker(const CHmString& caption, const CHmString& buttonCaption) override
    {
        m_Captions.emplace_back(caption, buttonCaption);
    }

    // Zero is the answer the core treats as confirmed, so a test that sets nothing confirms the
    // dialog. The other answers tried here, 1, 4 and HM_DLG_NOT_SHOWN, leave the caller's values
    // alone.
    int m_nAnswer = 0;
    int m_nDialogs = 0;
    CHmColorDialogParams m_Shown;
    std::function<void(CHmColorDialogParams&)> m_Choose;
    // Captions pile up over a test, so the checks read the last entry.
    std::vector<std::pair<CHmString, CHmString>> m_Captions;
};

class CoreColorChoice : public testing::Test
{
protected:
    // The list of used colours is global and outlives the core, so it is cleared at both ends.
    // Otherwise counts from one test would add to those of the next.
    CoreColorChoice() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject) { g_listColors.clear(); }
    ~CoreColorChoice() override { g_listColors.clear(); }

    CHmFloor* Floor() { return m_pProject->GetFloor(); }
    // The new part is marked as used and given its type by hand. In a test that adds one or two
    // parts, the slots follow the order of the calls, and the picker tests rely on that when they
    // pass 0 or 1.
    CHmPart* AddPart(int type, int libId = 0)
    {
        CHmPart* part = Floor()->GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_nType = static_cast<int16_t>(type);
        part->m_nLibObjID = libId;
        return part;
    }
    // Looks a colour up by the first material and gives null if it is not listed. The pointer goes
    // into the global list itself, so ask again after another dialog instead of keeping it.
    const CHmColorFreqItem* Used(unsigned colour) const
    {
        for (const CHmColorFreqItem& item : g_listColors)
            if (item.m_Item.m_Appearance.m_Material1.m_nColor == colour)
                return &item;
        return nullptr;
    }
    // The basic room cut by inner walls at x = 150 and 300: three rooms.
    void MakeRooms(bool split)
    {
        // This also undoes an earlier split: the colour test calls it with false after three rooms
        // and gets a floor of one room again.
        Floor()->m_Walls.SetAsBasicRect(500, 300, 10, 250);
        if (split)
        {
            Floor()->m_Walls.GetNewWall(nullptr)->Set(150, 0, 150, 300, 1, 10, 250, 250, true, false);
            Floor()->m_Walls.GetNewWall(nullptr)->Set(300, 0, 300, 300, 1, 10, 250, 250, true, false);
            // With inner walls added, the floor is no longer the plain rectangle, so the flag is
            // cleared before the plan is worked out.
            Floor()->m_Walls.m_bBasicRect = false;
        }
        // The rooms belong to the floor plan and not to the walls, so the plan has to be rebuilt
        // before a test can look at m_Rooms.
        m_pCore->UpdateFloorPlan();
    }
    // Writes a real image file, because the picture tests depend on its pixel size.
    CHmString WritePicture(const char* name, int w, int h)
    {
        const CHmString path = m_Host.DataPath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // EXPECT is used because the fatal ASSERT form cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(image.save(static_cast<QString>(path), "PNG"));
        return path;
    }

    // The order of these members matters. They are built from top to bottom, so the host and the
    // fresh singletons exist before HM_GetCore is called, and they are destroyed in reverse, so
    // the singletons go while the host is still there.
    CHmColorDialogHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
};

TEST_F(CoreColorChoice, EachOpeningCountsTheFloorsColoursAndAConfirmedColourIsStamped)
{
    CHmPart* box = AddPart(HM_PT_RECTANGLE);
    box->m_clLineColor = 0x112233;
    unsigned colour = 0x00AA00;
    // The list is not reset between openings, so the box's line colour, found once per opening,
    // reaches a count of 2. It was never chosen, so its last use stays 0, while the confirmed fill
    // colour gets a stamp.
    for (int i = 0; i < 2; ++i)
        m_pCore->ExecuteCommonColorDialog("Fill", &colour, nullptr, true, nullptr, nullptr, 0xEEFFFFFE, nullptr, 0);
    ASSERT_NE(Used(0x112233), nullptr);
    EXPECT_EQ(Used(0x112233)->m_nUseCount, 2u);
    EXPECT_EQ(Used(0x112233)->m_nLastUse, 0u);
    ASSERT_NE(Used(0x00AA00), nullptr);
    EXPECT_GT(Used(0x00AA00)->m_nLastUse, 0u);
    EXPECT_EQ(m_Host.m_Shown.m_sTitle, "Fill");
}

TEST_F(CoreColorChoice, ACancelledOrDelegatedDialogIsNotAppliedByTheCaller)
{
    unsigned colour = 0x123456;
    // The script changes the colour whatever the answer, so an unchanged variable shows that the
    // core ignored the edited parameters.
    m_Host.m_Choose = [](CHmColorDialogParams& p) { p.m_nColor = 0xABCDEF; };
    for (int answer : {1, 4, static_cast<int>(HM_DLG_NOT_SHOWN)})
    {
        m_Host.m_nAnswer = answer;
        EXPECT_FALSE(m_pCore->ExecuteCommonColorDialog("", &colour, nullptr, true, nullptr, nullptr, 0, nullptr, 0));
        EXPECT_EQ(colour, 0x123456u);
    }
    m_Host.m_nAnswer = 0;
    EXPECT_TRUE(m_pCore->ExecuteCommonColorDialog("", &colour, nullptr, true, nullptr, nullptr, 0, nullptr, 0));
    EXPECT_EQ(colour, 0xABCDEFu);
    // With no colour, appearance or texture to write to, there is nothing to choose and no dialog
    // opens. The total of 4 is therefore the three refused answers and the one confirmed.
    EXPECT_FALSE(m_pCore->ExecuteCommonColorDialog("", nullptr, nullptr, true, nullptr, nullptr, 0, nullptr, 0));
    EXPECT_EQ(m_Host.m_nDialogs, 4);
}

TEST_F(CoreColorChoice, ATextureFromOutsideIsStoredWithTheProject)
{
    // A picture by its first bytes: a document takes no other file from outside.
    const CHmString outside = m_Host.WriteFile("textures/oak.jpg", "\xff\xd8\xff not really a picture");
    // The texture starts empty, so the path set by the script counts as a new pick. That is what
    // makes the core copy the file.
    CHmString texture;
    unsigned colour = 0;
    m_Host.m_Choose = [&](CHmColorDialogParams& p) { p.m_sTexture = outside; };
    ASSERT_TRUE(m_pCore->ExecuteCommonColorDialog("", &colour, nullptr, true, nullptr, &texture, 0, nullptr, 0));
    EXPECT_NE(texture, outside);
    EXPECT_TRUE(texture.StartsWith(m_pProject->m_sStoragePath)) << texture.c_str();
    // The stored file must match byte for byte: it is copied as it is, not decoded and written
    // again.
    EXPECT_EQ(CHmTestHost::ReadFile(texture), "\xff\xd8\xff not really a picture");
    // Passing a texture variable is what makes the dialog offer textures.
    EXPECT_TRUE(m_Host.m_Shown.m_bShowTexture);
}

// A photo of the user's that an object from a sent library names comes into
// the dialog as the object's texture: confirmed unchanged, it is not the
// user's pick and stays outside the project.
TEST_F(CoreColorChoice, ATextureTheDialogWasGivenAndLeftAsItWasIsNotTakenIntoTheProject)
{
    const CHmString outside = m_Host.WriteFile("Pictures/holiday.jpg", "\xff\xd8\xff a holiday photo");
    CHmString texture = outside;
    unsigned colour = 0x3366AA;
    // The script changes nothing, so the path that comes back equals the one passed in. Confirming
    // alone must not trigger the copy; the path has to differ from the one the dialog was given.
    m_Host.m_Choose = [](CHmColorDialogParams&) {};
    ASSERT_TRUE(m_pCore->ExecuteCommonColorDialog("", &colour, nullptr, true, nullptr, &texture, 0, nullptr, 0));
    EXPECT_EQ(texture, outside);
    EXPECT_FALSE(QDir(QString(m_pProject->m_sStoragePath)).exists("holiday.jpg"));
}

TEST_F(CoreColorChoice, ThePickerShowsTheFrontOfAnOpeningAndNothingForAnObjectWithoutFill)
{
    CHmPart* window = AddPart(HM_PT_WINDOW);
    window->m_bFrontColorEnable = true;
    window->m_AppearFront.m_Material1.m_nColor = 0x0000AA;
    AddPart(HM_PT_LINE);
    // The first argument says what is picked, 1 for an object and 3 for a room, and the second is
    // its index. The window is in slot 0 and the line in slot 1.
    m_pCore->SetHomeScreenEditPicker(1, 0);
    // The widget number tells what the picker shows: 2 for the front of this opening, 0 for
    // nothing.
    EXPECT_EQ(m_pCore->m_nHomePickerWidget, 2);
    EXPECT_EQ(m_pCore->m_HomePickerAppear.m_Material1.m_nColor, 0x0000AAu);
    ASSERT_FALSE(m_Host.m_Captions.empty());
    EXPECT_EQ(m_Host.m_Captions.back().first, "Front:");
    EXPECT_EQ(m_Host.m_Captions.back().second, "Object Properties");

    m_pCore->SetHomeScreenEditPicker(1, 1);
    EXPECT_EQ(m_pCore->m_nHomePickerWidget, 0);

    // The room pick below needs a floor plan with at least one room, so the walls are made first.
    MakeRooms(false);
    m_pCore->SetHomeScreenEditPicker(3, 0);
    EXPECT_EQ(m_Host.m_Captions.back().first, "Floor color:");
    EXPECT_EQ(m_Host.m_Captions.back().second, "Wall color");
}

TEST_F(CoreColorChoice, AChosenFillGoesToThePickedObjectAsOneUndoStep)
{
    CHmPart* box = AddPart(HM_PT_RECTANGLE);
    m_pCore->SetHomeScreenEditPicker(1, 0);
    m_Host.m_Choose = [](CHmColorDialogParams& p) { p.m_Appearance.m_Material1.m_nColor = 0x00FF00; };
    // The refused round comes first, while there is no undo step yet. Had the core taken its step
    // before looking at the answer, CanUndo would already be true here.
    m_Host.m_nAnswer = 1;
    m_pCore->SelectColorForHomeScreenEditPicker("Fill");
    EXPECT_FALSE(m_pCore->CanUndo());
    m_Host.m_nAnswer = 0;
    m_pCore->SelectColorForHomeScreenEditPicker("Fill");
    EXPECT_EQ(box->m_AppearFill.m_Material1.m_nColor, 0x00FF00u);
    EXPECT_TRUE(m_pCore->CanUndo());

    // An item that is gone resets the picker and opens nothing.
    m_pCore->SetHomeScreenEditPicker(1, 5);
    const int dialogs = m_Host.m_nDialogs;
    m_pCore->SelectColorForHomeScreenEditPicker("Fill");
    EXPECT_EQ(m_Host.m_nDialogs, dialogs);
    EXPECT_EQ(m_pCore->m_nHomePickerWidget, 0);
    EXPECT_EQ(m_pCore->m_nHomePickerItem, -1);
}

TEST_F(CoreColorChoice, ARoomsColourChangesThatRoomAndTheFloorsLookOnlyOnAFloorOfOneRoom)
{
    MakeRooms(true);
    ASSERT_EQ(m_pCore->m_pFloorPlan->m_Rooms.size(), 3u);
    // The floor's own look is noted before the choice, so the check does not depend on what the
    // default colour is.
    const unsigned floorLook = Floor()->m_FloorAppear.m_Material1.m_nColor;
    m_Host.m_Choose = [](CHmColorDialogParams& p) { p.m_Appearance.m_Material1.m_nColor = 0x0080FF; };
    m_pCore->SelectColorForRegion(2);
    // This reference is not used after the rebuild below. The room is fetched through the core
    // again there, because updating the plan may replace the list.
    const std::vector<CHmFloorRegion>& rooms = m_pCore->m_pFloorPlan->m_Rooms;
    EXPECT_EQ(rooms[2].m_FloorAppearance.m_Material1.m_nColor, 0x0080FFu);
    EXPECT_NE(rooms[1].m_FloorAppearance.m_Material1.m_nColor, 0x0080FFu);
    EXPECT_EQ(Floor()->m_FloorAppear.m_Material1.m_nColor, floorLook);
    EXPECT_EQ(m_pCore->m_nHomePickerWidget, 3);
    EXPECT_EQ(m_pCore->m_nHomePickerItem, 2);
    // Stored with the floor: a rebuild keeps it.
    m_pCore->UpdateFloorPlan();
    EXPECT_EQ(m_pCore->m_pFloorPlan->m_Rooms[2].m_FloorAppearance.m_Material1.m_nColor, 0x0080FFu);

    // Three rooms have the indexes 0 to 2, so 3 is just past the end. The dialog count stays at 1,
    // from the choice for room 2.
    m_pCore->SelectColorForRegion(3);  // no such room
    EXPECT_EQ(m_Host.m_nDialogs, 1);

    MakeRooms(false);
    // The script from above is still in place, so the same colour is chosen again. With a single
    // room it must reach the floor's own look as well.
    m_pCore->SelectColorForRegion(0);
    EXPECT_EQ(Floor()->m_FloorAppear.m_Material1.m_nColor, 0x0080FFu);
}

TEST_F(CoreColorChoice, ANewPictureSetsTheHeightOfAPictureObjectByItsAspect)
{
    CHmQtDC::InstallPlatformServices();
    CHmPart* picture = AddPart(HM_PT_LOGO);
    picture->m_dWidth = 200;
    picture->m_AppearFill.m_Material1.m_sTexture = WritePicture("wide.png", 400, 300);
    // A width of 0 keeps the object's own 200. The picture is 400 by 300, so the height becomes
    // 200 * 300 / 400 = 150.
    EXPECT_TRUE(m_pCore->AfterNewPictureSelectedForObject(picture, 0, false));
    EXPECT_DOUBLE_EQ(picture->m_dHeight, 150.0);
    EXPECT_NE(picture->m_pPicture, nullptr);

    picture->m_AppearFill.m_Material1.m_sTexture = m_Host.DataPath("missing.png");
    // A file that cannot be loaded gives false and leaves the size from the last good picture.
    EXPECT_FALSE(m_pCore->AfterNewPictureSelectedForObject(picture, 0, false));
    EXPECT_DOUBLE_EQ(picture->m_dHeight, 150.0);

    // A rectangle is neither a picture nor a billboard, so it is turned down whatever its texture.
    CHmPart* box = AddPart(HM_PT_RECTANGLE);
    EXPECT_FALSE(m_pCore->AfterNewPictureSelectedForObject(box, 0, false));
}

TEST_F(CoreColorChoice, ABillboardTakesTheNewWidthAndThePicturesHeightAndKeepsItsDepthRatio)
{
    CHmQtDC::InstallPlatformServices();
    CHmPart* board = AddPart(HM_PT_LIBRARYOBJECT, 171);
    board->m_bWrl3dAsBillboard = true;
    board->m_dWidth = 100;
    board->m_dHeight = 50;
    board->m_AppearFill.m_Material1.m_sTexture = WritePicture("tall.png", 200, 400);
    // The depth follows the width just for an object that keeps its aspect, so this is checked
    // before the sizes are.
    ASSERT_TRUE(board->KeepAspect());
    EXPECT_TRUE(m_pCore->AfterNewPictureSelectedForObject(board, 120, false));
    // The new width is 120. The picture is twice as tall as wide, so the upright height is 120 *
    // 400 / 200 = 240. The depth was half the width, 50 to 100, and stays so: 60.
    EXPECT_DOUBLE_EQ(board->m_dWidth, 120.0);
    EXPECT_DOUBLE_EQ(board->m_dZHeight, 240.0);
    EXPECT_DOUBLE_EQ(board->m_dHeight, 60.0);
}

TEST_F(CoreColorChoice, ReloadingTexturesTakesTheFilesAgainAndKeepsAPictureThatCannotBeRead)
{
    CHmQtDC::InstallPlatformServices();
    CHmPart* picture = AddPart(HM_PT_LOGO);
    picture->m_AppearFill.m_Material1.m_sTexture = WritePicture("first.png", 40, 30);
    ASSERT_TRUE(m_pCore->AfterNewPictureSelectedForObject(picture, 0, false));
    ASSERT_NE(picture->m_pPicture, nullptr);

    // Changing the path does not load anything by itself; the object holds the 40 by 30 picture
    // until the reload.
    picture->m_AppearFill.m_Material1.m_sTexture = WritePicture("second.png", 20, 50);
    m_pCore->ReloadAllPartTextures();
    ASSERT_NE(picture->m_pPicture, nullptr);
    EXPECT_EQ(picture->m_pPicture->m_nWidth, 20);
    EXPECT_EQ(picture->m_pPicture->m_nHeight, 50);

    // The path now names a file that does not exist. The reload has to keep the loaded picture,
    // still 20 wide, instead of dropping it and leaving the object empty.
    picture->m_AppearFill.m_Material1.m_sTexture = m_Host.DataPath("gone.png");
    m_pCore->ReloadAllPartTextures();
    ASSERT_NE(picture->m_pPicture, nullptr);
    EXPECT_EQ(picture->m_pPicture->m_nWidth, 20);
}

} // namespace
