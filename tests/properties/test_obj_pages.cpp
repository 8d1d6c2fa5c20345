// The object dialog's further pages and the advanced 3D properties: prices on
// the description page, the banister heights, the tilt, what an untouched
// advanced dialog leaves, the model size taken over as the object's size and
// the terrain level.

#include "properties/PropertiesTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>

#include "objects/PartPayloadStairs.h"
#include "objects/PartPayloadWardrobe.h"
#include "properties/MrvWardrobePropForm.h"
#include "properties/ObjAdvPropDlg.h"
#include "properties/ObjBanStairsPropForm.h"
#include "properties/ObjDescForm.h"
#include "properties/ObjPropDialog.h"
#include "widgets/CustomWidgets.h"

namespace
{
using ObjPages = PropertiesTest;

// Looks the page up by its type, so the tests do not depend on its tab position. Returns the first
// match, or null when the dialog has no such page.
CHmObjDescForm* DescPage(CHmObjPropDialog& dialog)
{
    for (int i = 0; i < dialog.Tabs()->count(); ++i)
        if (auto* page = qobject_cast<CHmObjDescForm*>(dialog.Tabs()->widget(i)))
            return page;
    return nullptr;
}

// Compares the bytes and not the values: 0.0f and -0.0f count as different, and a NaN equals
// itself if its bits are the same.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST_F(ObjPages, PricesShowTwoDecimalsAndTypedOnesRoundToHundredthsWithinRange)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    // Prices are stored as whole hundredths, so 1250 is shown as 12.50.
    part->m_nPrice = 1250;
    CHmObjPropDialog dialog(part, false, nullptr);
    CHmObjDescForm* page = DescPage(dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->edPrice->text(), "12.50");
    struct SCase
    {
        const char* typed;
        // The cases build on each other. 19.999 is 1999.9 hundredths and becomes 2000; -3.456
        // becomes -346. The out-of-range 1e12 and the empty text are not stored, so -346 from the
        // case before stays. A typed 0 is a real price and replaces it.
        int stored;
    } cases[] = {{"19.999", 2000}, {"-3.456", -346}, {"1e12", -346}, {"", -346}, {"0", 0}};
    for (const SCase& c : cases)
    {
        page->edPrice->setText(c.typed);
        page->WriteToPart(part, false);
        EXPECT_EQ(part->m_nPrice, c.stored) << c.typed;
    }
}

TEST_F(ObjPages, SeveralObjectsWithDifferentPricesKeepTheirOwn)
{
    // Slots are kept instead of the returned pointers, because the second AddPart may invalidate
    // the first one's pointer.
    int slots[2];
    AddPart(HM_PT_RECTANGLE, 100.0, &slots[0]);
    AddPart(HM_PT_RECTANGLE, 100.0, &slots[1]);
    // Adding objects may move the floor's vector: pointers are taken after.
    CHmPart* first = Floor()->SafeGetPart(slots[0]);
    CHmPart* second = Floor()->SafeGetPart(slots[1]);
    first->m_nPrice = 100;
    second->m_nPrice = 250;
    // Both objects are selected because the dialog is opened for the whole selection, not just for
    // the object passed in.
    first->m_bSelected = second->m_bSelected = true;
    CHmObjPropDialog dialog(first, true, nullptr);
    // Differing values are shown as an empty field, and an empty field is not written back on OK.
    // That is how 100 and 250 both survive.
    EXPECT_TRUE(DescPage(dialog)->edPrice->text().isEmpty());
    dialog.BtnOKClick();
    EXPECT_EQ(first->m_nPrice, 100);
    EXPECT_EQ(second->m_nPrice, 250);
}

TEST_F(ObjPages, BanisterHeightsFollowTheStepCountAndReachTheMainPage)
{
    CHmPart* stairs = AddPart(HM_PT_LIBRARYOBJECT, 100.0, nullptr, 162);
    stairs->m_pPayload = new CHmBanisterStairsPayload; // owned by the object
    stairs->m_dZHeight = 140.0;
    CHmObjPropDialog dialog(stairs, false, nullptr);
    auto* page = qobject_cast<CHmObjBanStairsPropForm*>(dialog.Tabs()->widget(0));
    ASSERT_NE(page, nullptr);
    // The three values fit together as height = step height * (steps - 1) + rail height: 12.5 * 4
    // + 90 = 140.
    EXPECT_EQ(page->spinSteps->value(), 5);
    EXPECT_EQ(page->edB->text(), "90");
    EXPECT_EQ(page->edA->text(), "12.5");
    Grab(&dialog, "object-properties-banister-stairs");

    page->edA->setText("10");
    // setText does not emit textEdited, so the slot is called by hand to act as if the user had
    // typed. With a step of 10 the height becomes 10 * 4 + 90 = 130.
    page->on_edA_textEdited("10");
    EXPECT_EQ(dialog.Ui()->EdZHeight->text(), "130") << "the height is the main page's";
    dialog.BtnOKClick();
    EXPECT_DOUBLE_EQ(stairs->m_dZHeight, 130.0);
    // The payload stores the rail height as a share of the total height, so it must be worked out
    // again with the new 130, not the old 140.
    EXPECT_DOUBLE_EQ(static_cast<CHmBanisterStairsPayload*>(stairs->m_pPayload)->m_dRailRatio, 90.0 / 130.0);
}

TEST_F(ObjPages, BanisterStepHeightFollowsTheMainPagesHeightAndNoCountBelowTwoIsStored)
{
    CHmPart* stairs = AddPart(HM_PT_LIBRARYOBJECT, 100.0, nullptr, 162);
    stairs->m_pPayload = new CHmBanisterStairsPayload;
    stairs->m_dZHeight = 140.0;
    CHmObjPropDialog dialog(stairs, false, nullptr);
    auto* page = qobject_cast<CHmObjBanStairsPropForm*>(dialog.Tabs()->widget(0));
    ASSERT_NE(page, nullptr);
    // Here setText alone is enough, as the page follows the main page's field. The rail height
    // stays fixed and the steps take up the change: (150 - 90) / 4 = 15.
    dialog.Ui()->EdZHeight->setText("150");
    EXPECT_EQ(page->edA->text(), "15");
    EXPECT_EQ(page->edB->text(), "90");
    // A count of 1 would leave no step intervals to divide the height by. WriteToPart leaves the
    // stored 5 in place.
    page->spinSteps->setValue(1);
    page->WriteToPart(stairs, false);
    EXPECT_EQ(static_cast<CHmBanisterStairsPayload*>(stairs->m_pPayload)->m_nSteps, 5);
}

TEST_F(ObjPages, TiltLegsGiveAngleAndLengthAndOkStoresThemNormalised)
{
    CHmPart* panel = AddPart(HM_PT_TRIANGLE);
    panel->m_dHeight = 80.0;
    // Guards the rest of the test: without this capability the tilt section would be disabled and
    // the fields below would prove nothing.
    ASSERT_TRUE(panel->HasCap(HM_CAP_TILT_3D));
    CHmObjAdvPropDlg dialog(false, panel, false, false, false, false, nullptr);
    Ui_CHmObjAdvPropDlg* ui = dialog.Ui();
    EXPECT_TRUE(ui->BoxRot3D->isEnabled());
    ui->EdRot3DdXY->setText("3");
    ui->EdRot3DdZ->setText("4");
    // The slot works from both leg fields. Legs 3 and 4 give a length of 5 and an angle of atan(4
    // / 3), about 53.13 degrees.
    dialog.on_EdRot3DdXY_textEdited("4");
    EXPECT_EQ(ui->EdRotation3D->text(), "53.13");
    EXPECT_EQ(ui->LbLengthVal->text(), "5");
    Grab(&dialog, "object-advanced-3d-properties");
    dialog.BtnOKClick();
    // What gets stored is the angle as shown, with two decimals, and the computed length replaces
    // the object's former height of 80.
    EXPECT_DOUBLE_EQ(panel->m_dRotation3D, 53.13);
    EXPECT_DOUBLE_EQ(panel->m_dHeight, 5.0);

    struct SCase
    {
        const char* typed;
        // Angles are brought into the range from 0 up to but not including 360: -90 + 360 = 270,
        // 725 - 720 = 5, and 360 itself becomes 0.
        double stored;
    } cases[] = {{"-90", 270.0}, {"725", 5.0}, {"360", 0.0}};
    for (const SCase& c : cases)
    {
        // Each case gets a new dialog, which starts from the angle the previous case stored.
        CHmObjAdvPropDlg again(false, panel, false, false, false, false, nullptr);
        again.Ui()->EdRotation3D->setText(c.typed);
        again.on_EdRotation3D_textEdited(c.typed);
        again.BtnOKClick();
        EXPECT_DOUBLE_EQ(panel->m_dRotation3D, c.stored) << c.typed;
    }
}

TEST_F(ObjPages, AnObjectWithoutTiltShowsTheSectionDisabledAndKeepsItsLength)
{
    CHmPart* door = AddPart(HM_PT_LIBRARYOBJECT, 90.0, nullptr, 195);
    // Has more digits than a two-decimal field would keep, so writing the shown text back would
    // change it. The check below is therefore exact, without a tolerance.
    door->m_dHeight = 12.345678;
    CHmObjAdvPropDlg dialog(false, door, false, false, false, false, nullptr);
    EXPECT_FALSE(dialog.Ui()->BoxRot3D->isEnabled());
    dialog.BtnOKClick();
    EXPECT_EQ(door->m_dHeight, 12.345678);
}

TEST_F(ObjPages, OkOnAnUntouchedAdvancedDialogKeepsModelSizesOffsetsAndTiltToTheLastDigit)
{
    CHmPart* panel = AddPart(HM_PT_TRIANGLE);
    panel->m_sWrlProto = "/nonexistent/models/chair.glb";
    // These numbers are picked to lose digits when shown and parsed again. They survive only if OK
    // leaves out fields that were not edited.
    panel->m_fWrlProtoWidth = 0.123456f;
    panel->m_fWrlProtoHeight = 1.0f / 3.0f;
    panel->m_fWrlProtoZHeight = 2.718281f;
    panel->m_fWrlProtoOffX = -0.0049f;
    panel->m_fWrlProtoOffY = 0.3333333f;
    panel->m_fWrlProtoOffZ = 1e-5f;
    panel->m_fWrlProtoRotation = 270.0f;
    panel->m_dRotation3D = 12.3456789;
    panel->m_dHeight = 77.777777;
    // The copy is taken before the dialog exists, so it also catches a change made while the
    // dialog is being opened.
    const CHmPart before(*panel);
    CHmObjAdvPropDlg dialog(false, panel, false, false, false, false, nullptr);
    // The list holds quarter turns, so 270 / 90 selects entry 3.
    EXPECT_EQ(dialog.Ui()->CbWrlRotation->currentIndex(), 3);
    dialog.BtnOKClick();
    EXPECT_TRUE(SameBits(panel->m_fWrlProtoWidth, before.m_fWrlProtoWidth));
    EXPECT_TRUE(SameBits(panel->m_fWrlProtoHeight, before.m_fWrlProtoHeight));
    EXPECT_TRUE(SameBits(panel->m_fWrlProtoZHeight, before.m_fWrlProtoZHeight));
    EXPECT_TRUE(SameBits(panel->m_fWrlProtoOffX, before.m_fWrlProtoOffX));
    EXPECT_TRUE(SameBits(panel->m_fWrlProtoOffY, before.m_fWrlProtoOffY));
    EXPECT_TRUE(SameBits(panel->m_fWrlProtoOffZ, before.m_fWrlProtoOffZ));
    EXPECT_EQ(panel->m_fWrlProtoRotation, 270.0f);
    EXPECT_EQ(panel->m_dRotation3D, before.m_dRotation3D);
    EXPECT_EQ(panel->m_dHeight, before.m_dHeight);
    EXPECT_EQ(panel->m_sWrlProto, before.m_sWrlProto) << "a missing file keeps its name";
}

TEST_F(ObjPages, ClearingTheModelDisablesItsControlsAndAnObjFileHasNoPrototype)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    CHmObjAdvPropDlg dialog(false, part, false, false, false, false, nullptr);
    Ui_CHmObjAdvPropDlg* ui = dialog.Ui();
    EXPECT_FALSE(ui->BtnWrlProtoSizeDetect->isEnabled()) << "no model yet";
    // The path does not need to exist: taking a model file enables the measuring button from the
    // name alone, while an .obj leaves the prototype name empty and disabled.
    dialog.TakeModelFile("/nonexistent/chair.obj");
    EXPECT_TRUE(ui->BtnWrlProtoSizeDetect->isEnabled());
    EXPECT_FALSE(ui->EdWrlProtoName->isEnabled());
    EXPECT_TRUE(ui->EdWrlProtoName->text().isEmpty());
    // The order matters: the copy is asked for before the model is cleared, so the last check can
    // show that clearing does not withdraw the request.
    dialog.on_BtnWrlSizeCopyToObject_clicked();
    dialog.on_BtnWrlFileClear_clicked();
    EXPECT_FALSE(ui->CbWrlRotation->isEnabled());
    EXPECT_EQ(ui->EdWrlWidth->text(), "1");
    EXPECT_TRUE(ui->BtnWrlProtoOpen->isEnabled());
    dialog.TakeModelFile("/nonexistent/chair.obj");
    EXPECT_FALSE(ui->BtnWrlSizeCopyToObject->isEnabled()) << "a size copy once asked for stays asked for";
}

TEST_F(ObjPages, TheMeasuredModelSizeBecomesTheObjectSizeTurnedWithTheModel)
{
    // The value is an index in the rotation list, so 1 stands for a turn by 90 degrees.
    for (int rotation : {0, 1})
    {
        CHmPart* part = AddPart(HM_PT_RECTANGLE);
        part->m_sWrlProto = "/nonexistent/chair.glb";
        CHmObjPropDialog dialog(part, false, nullptr);
        // Must be set up before BtnAdvancedClick, which does not return until the advanced dialog
        // closes. The object dialog is passed as the exception so that it is not mistaken for the
        // one to answer.
        AnswerNextModal([rotation](QWidget* modal) {
            auto* advanced = qobject_cast<CHmObjAdvPropDlg*>(modal);
            ASSERT_NE(advanced, nullptr);
            EXPECT_FALSE(advanced->ShowMeasuredBox(0, 2, 0, 0, 0, 1)) << "a flat box is not measured";
            // The arguments are lower and upper bounds for each axis, giving 2 by 0.8 by 1 with
            // the second axis pointing up. Multiplied by 100, that makes an object 200 wide, 100
            // deep and 80 high.
            ASSERT_TRUE(advanced->ShowMeasuredBox(0, 2, 0, 0.8f, 0, 1));
            advanced->Ui()->CbWrlRotation->setCurrentIndex(rotation);
            advanced->on_BtnWrlSizeCopyToObject_clicked();
            advanced->BtnOKClick();
        }, &dialog);
        dialog.BtnAdvancedClick();
        Ui_CHmObjPropDialog* ui = dialog.Ui();
        // A quarter turn swaps width and depth, while the height above the floor stays 80.
        EXPECT_EQ(ui->EdWidth->text(), rotation ? "100" : "200");
        EXPECT_EQ(ui->EdHeight->text(), rotation ? "200" : "100");
        EXPECT_EQ(ui->EdZHeight->text(), "80");
        dialog.BtnOKClick();
        EXPECT_DOUBLE_EQ(part->m_dWidth, rotation ? 100.0 : 200.0);
        // The model keeps its own unit, so 0.8 is stored here while the object gets 80.
        EXPECT_FLOAT_EQ(part->m_fWrlProtoZHeight, 0.8f);
    }
}

TEST_F(ObjPages, TheTerrainButtonShowsOnlyWithAGroundLevelAndSetsTheHeightAboveTheFloor)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    {
        CHmObjPropDialog dialog(part, false, nullptr);
        // isVisibleTo asks whether the button would show if the dialog did. isVisible would be
        // false in both cases, because the dialog is never shown.
        EXPECT_FALSE(dialog.Ui()->BtnZTerrain->isVisibleTo(&dialog));
    }
    m_pCore->m_pProject->m_dGroundPosZ = -12.345;
    CHmObjPropDialog dialog(part, false, nullptr);
    EXPECT_TRUE(dialog.Ui()->BtnZTerrain->isVisibleTo(&dialog));
    // The click only fills the field, with the level rounded to two decimals: -12.345 becomes
    // -12.35.
    dialog.on_BtnZTerrain_clicked();
    EXPECT_EQ(dialog.Ui()->EdPosZ->text(), "-12.35");
    EXPECT_EQ(part->m_dPosZ, 0.0) << "nothing changes before OK";
}

namespace
{
// The wardrobe page is expected as the first tab. For an object with another first page the cast
// gives null, which the callers assert against.
CHmMrvWardrobePropForm* WardrobePage(CHmObjPropDialog& dialog)
{
    return qobject_cast<CHmMrvWardrobePropForm*>(dialog.Tabs()->widget(0));
}

// The cast is unchecked, so this may only be called for a part whose payload is known to be a
// wardrobe's.
CHmMorvekWardrobePayload* WardrobeOf(CHmPart* part)
{
    return static_cast<CHmMorvekWardrobePayload*>(part->m_pPayload);
}
} // namespace

TEST_F(ObjPages, ANewWardrobeOffersEachDoorTheInteriorsItAllowsWithItsOwnSelected)
{
    CHmPart* wardrobe = AddPart(HM_PT_LIBRARYOBJECT, 100.0, nullptr, 1101);
    wardrobe->m_pPayload = new CHmMorvekWardrobePayload; // owned by the object
    CHmObjPropDialog dialog(wardrobe, false, nullptr);
    CHmMrvWardrobePropForm* page = WardrobePage(dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->segmDoors->selectedIndex(), 0) << "2 doors";
    EXPECT_EQ(page->segmSegments->selectedIndex(), 0) << "1 segment a door";
    EXPECT_FALSE(page->segmInteriorType->isVisibleTo(page)) << "no door selected yet";
    page->SelectDoor(0);
    EXPECT_EQ(page->InteriorChoices(), std::vector<int>({1, 2, 3, 4, 5, 6, 8, 10, 12, 14}));
    // selectedIndex is a position in the offered list, not an interior number, so it has to be
    // looked up in InteriorChoices. For door 1 below, interior 9 sits at position 6.
    EXPECT_EQ(page->InteriorChoices()[page->segmInteriorType->selectedIndex()], 2);
    page->SelectDoor(1);
    // Both outer doors share 1 to 5. Beyond these, the first door has the even numbers from 6 to
    // 14 and the last one the odd numbers from 7 to 15.
    EXPECT_EQ(page->InteriorChoices(), std::vector<int>({1, 2, 3, 4, 5, 7, 9, 11, 13, 15}));
    EXPECT_EQ(page->InteriorChoices()[page->segmInteriorType->selectedIndex()], 9);
    Grab(&dialog, "object-properties-wardrobe");

    // Entry 1 means three doors. Selecting it in code is followed by a direct call of the slot,
    // which makes the page take over the new count.
    page->segmDoors->setSelecedSegment(1);
    page->on_segmentChanged();
    page->SelectDoor(0);
    page->SelectDoor(1);
    EXPECT_EQ(page->InteriorChoices(), std::vector<int>({1, 2, 3, 4, 5})) << "a middle door";
    // Selects the last of three doors, so that going back to two leaves the selection pointing at
    // a door that no longer exists. The page must then drop it to -1.
    page->SelectDoor(2);
    page->segmDoors->setSelecedSegment(0);
    page->on_segmentChanged();
    EXPECT_EQ(page->SelectedDoor(), -1) << "the third door is gone";
    EXPECT_FALSE(page->segmInteriorType->isVisibleTo(page));
}

TEST_F(ObjPages, WalnutOnASegmentAndMagnoliaForTheCorpusReachTheObjectOnOk)
{
    CHmPart* wardrobe = AddPart(HM_PT_LIBRARYOBJECT, 100.0, nullptr, 1101);
    wardrobe->m_pPayload = new CHmMorvekWardrobePayload;
    CHmObjPropDialog dialog(wardrobe, false, nullptr);
    CHmMrvWardrobePropForm* page = WardrobePage(dialog);
    ASSERT_NE(page, nullptr);
    page->SelectSegment(1);
    ASSERT_TRUE(page->widgetMatParent->isVisibleTo(page));
    // Fixes the meaning of index 4 before it is used below, so a reordered material list fails
    // here and not with a confusing texture name.
    ASSERT_EQ(page->Materials(0)[4].name, "Walnut");
    page->segmMaterial->setSelecedSegment(4);
    page->on_segmMaterialChanged();
    page->segmMatCorpus->setSelecedSegment(3);
    page->on_segmMatCorpusChanged();
    dialog.BtnOKClick();
    const CHmAppearance& segment = WardrobeOf(wardrobe)->m_SegmentAppearances.at(1);
    // Only the end of the path is compared, because the folder in front depends on where the
    // program's data lies.
    EXPECT_TRUE(segment.m_Material1.m_sTexture.EndsWith("/wood/lamino-Walnut.jpg"));
    EXPECT_EQ(segment.m_nTiling, 1);
    EXPECT_DOUBLE_EQ(segment.m_dTileWidth, 100.0);
    // The neighbouring segment must still equal the default, which shows that the material went to
    // the selected segment alone.
    EXPECT_EQ(WardrobeOf(wardrobe)->m_SegmentAppearances.at(0), CHmMorvekWardrobePayload::DefaultSegmentAppearance());
    EXPECT_EQ(wardrobe->m_AppearFill.m_Material1.m_nColor, 0xDAF5FFu) << "Magnolia";
}

TEST_F(ObjPages, SaveToLibraryHandsTheEditedObjectOnOrSaysItIsNotAvailableYet)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    CHmObjPropDialog dialog(part, false, nullptr);
    dialog.Ui()->EdCaption->setText("Bench");
    // No handler is set at this point, so the click ends in a message box instead of a save.
    dialog.BtnSaveToLibraryClick();
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes().back().message, "Save to Library: not available yet.");

    CHmString saved;
    // The handler receives a part that carries the dialog's current fields, so the new caption
    // arrives here although OK was not pressed.
    CHmObjPropDialog::SetSaveToLibraryHandler([&](const CHmPart& edited, QWidget*) {
        saved = edited.m_sCaption;
        return true;
    });
    dialog.BtnSaveToLibraryClick();
    // The handler is static and holds a reference to a local of this test. Left in place, it would
    // dangle and be called by later dialogs.
    CHmObjPropDialog::SetSaveToLibraryHandler(nullptr);
    EXPECT_EQ(saved, "Bench") << "what the dialog shows, before OK";
    // Still the one box from the first click: a handler that returns true leads to no further
    // message.
    EXPECT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(part->m_sCaption.IsEmpty()) << "the object on the plan is not changed";
}

TEST_F(ObjPages, TheLinkOpensOnlyASafeTargetAndOnlyAfterTheUserSawIt)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    CHmObjPropDialog dialog(part, false, nullptr);
    CHmObjDescForm* page = DescPage(dialog);
    page->edFileLink->setText("https://example.org/chair");
    // The answer is queued before the click, because the question is asked and answered inside the
    // slot.
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    page->on_btnLinkRun_clicked();
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes().back().message, "https://example.org/chair") << "the target is shown first";
    EXPECT_TRUE(m_Host.ExecutedTargets().empty());
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    page->on_btnLinkRun_clicked();
    EXPECT_EQ(m_Host.ExecutedTargets(), std::vector<CHmString>({"https://example.org/chair"}));

    page->edFileLink->setText("/bin/sh");
    page->on_btnLinkRun_clicked();
    // The count stays at the one target opened above, so the refused path was not handed to the
    // host.
    EXPECT_EQ(m_Host.ExecutedTargets().size(), 1u) << "a program is never started";
    EXPECT_TRUE(m_Host.MsgBoxes().back().message.StartsWith("Cannot open file"));
    page->edFileLink->setText("?");
    page->on_btnLinkRun_clicked();
    // Two questions and one refusal make three boxes; the lone question mark adds none.
    EXPECT_EQ(m_Host.MsgBoxes().size(), 3u);
}

TEST_F(ObjPages, AModelFileWithTwoPrototypesAsksWhichAndTakesThatOnesAppearanceFlag)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("lamp.wrl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first prototype declares an appearance field. Choosing the second one must
    // therefore clear the flag that is set below.
    file.write("#VRML V2.0 utf8\nPROTO Shade [ field SFNode appearance NULL ] { }\nPROTO Stand [ ] { }\n");
    // Closing writes out the buffered text, so the dialog reads the complete file.
    file.close();
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    CHmObjAdvPropDlg dialog(false, part, false, false, false, false, nullptr);
    Ui_CHmObjAdvPropDlg* ui = dialog.Ui();
    // Checked beforehand, so that finding it unchecked later proves that the choice changed it.
    ui->ChkWrlProtoStd->setChecked(true);
    // Has to be waiting before TakeModelFile, which opens the question and returns only once it
    // has been answered.
    AnswerNextModal([](QWidget* modal) {
        auto* choice = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->comboBoxItems(), QStringList({"Shade", "Stand"}));
        EXPECT_EQ(choice->windowTitle(), "lamp.wrl");
        choice->setTextValue("Stand");
        choice->accept();
    });
    dialog.TakeModelFile(CHmString(file.fileName()));
    EXPECT_EQ(ui->EdWrlProtoName->text(), "Stand");
    EXPECT_FALSE(ui->ChkWrlProtoStd->isChecked());
    EXPECT_TRUE(ui->EdWrlProtoName->isEnabled());
}

TEST_F(ObjPages, UndefinedChecksStayUntouchedAndIndexesAreReadAsWholeNumbers)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    part->m_bWrl3dAsBillboard = true;
    part->m_fWrlProtoRotation = 45.0f;
    part->m_nLib3DImgIdx = 3;
    part->m_sLib3DImgPng = "/nonexistent/thumbs.png";
    {
        CHmObjAdvPropDlg dialog(false, part, true, true, false, false, nullptr);
        Ui_CHmObjAdvPropDlg* ui = dialog.Ui();
        EXPECT_EQ(ui->ChkBillboard->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(ui->CbWrlRotation->currentIndex(), 0) << "45 is no quarter turn";
        // The fraction is cut off, not rounded: 2.7 is stored as 2.
        ui->EdLib3DImgIdx->setText("2.7");
        dialog.BtnOKClick();
        EXPECT_TRUE(dialog.BillboardUndefined());
        // A check left in its third state is not written, so the object keeps its true.
        EXPECT_TRUE(part->m_bWrl3dAsBillboard);
        EXPECT_EQ(part->m_nLib3DImgIdx, 2);
        // The rotation is treated differently from the check: 45 has no entry in the list, so OK
        // stores the 0 that the list shows.
        EXPECT_EQ(part->m_fWrlProtoRotation, 0.0f);
    }
    // A second dialog with the same flags starts again from the third state, this time to be
    // clicked.
    CHmObjAdvPropDlg dialog(false, part, true, true, false, false, nullptr);
    dialog.Ui()->ChkBillboard->click();
    dialog.BtnLib3DImgResetClick();
    dialog.Ui()->EdShininess->setText("letters");
    dialog.BtnOKClick();
    EXPECT_FALSE(dialog.BillboardUndefined()) << "one click leaves the third state";
    EXPECT_TRUE(part->m_sLib3DImgPng.IsEmpty());
    // Resetting the picture also sets its index to -1, the value for no tile.
    EXPECT_EQ(part->m_nLib3DImgIdx, -1);
    EXPECT_EQ(part->m_nMatShininess, 20) << "letters keep the value";
}

TEST_F(ObjPages, TheTileButtonBesideAnEmptyThumbnailAsksForThePictureFirst)
{
    CHmPart* part = AddPart(HM_PT_RECTANGLE);
    CHmObjAdvPropDlg dialog(false, part, false, false, false, false, nullptr);
    // The dialog is shown because a simulated mouse click needs a visible button.
    dialog.show();
    Ui_CHmObjAdvPropDlg* ui = dialog.Ui();
    ASSERT_TRUE(ui->EdLib3DImg->text().isEmpty());
    const QString index = ui->EdLib3DImgIdx->text();
    QStringList asked;
    // Notes the class of each modal window in the order of opening, so that both a missing and an
    // extra prompt show up in the comparison.
    const auto record = [&asked](QWidget* modal) { asked << modal->metaObject()->className(); };

    // Cancelled: nothing more is asked, nothing is said, nothing changes.
    AnswerNextModal(
        [&](QWidget* modal) {
            record(modal);
            static_cast<QDialog*>(modal)->reject();
        },
        &dialog);
    // The click returns only after the modal windows it opened have closed, so the list is
    // complete on the next line.
    QTest::mouseClick(ui->BtnLib3DImgIdx, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{"QFileDialog"});
    EXPECT_TRUE(m_Host.MsgBoxes().empty()) << m_Host.MsgBoxes().front().message.c_str();
    EXPECT_TRUE(ui->EdLib3DImg->text().isEmpty());
    EXPECT_EQ(ui->EdLib3DImgIdx->text(), index);

    // A picture chosen: its tiles are offered at once.
    QTemporaryDir folder;
    const QString picture = folder.filePath("thumbs.png");
    QImage sheet(128, 64, QImage::Format_RGB32);
    sheet.fill(Qt::darkCyan);
    ASSERT_TRUE(sheet.save(picture));
    asked.clear();
    AnswerNextModal(
        [&](QWidget* modal) {
            record(modal);
            auto* files = qobject_cast<QFileDialog*>(modal);
            // Anything but a file dialog is dismissed at once, since a modal window left open
            // would block the test. The recorded name then makes the comparison fail.
            if (!files)
                return static_cast<QDialog*>(modal)->reject();
            // The answer to the tile picker is set up while the file dialog is still open. That
            // dialog is passed as the exception; otherwise the timer could find it still active
            // and reject it.
            AnswerNextModal(
                [&](QWidget* picker) {
                    record(picker);
                    static_cast<QDialog*>(picker)->reject();
                },
                modal);
            files->selectFile(picture);
            // Writes the full path into the name field of Qt's own file dialog, so the choice does
            // not depend on the folder listing being loaded. A dialog without that field is left
            // as it is.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(picture);
            // accept is a protected slot of QFileDialog, so it is invoked by name. Queueing it
            // lets this handler return before the dialog closes.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        },
        &dialog);
    QTest::mouseClick(ui->BtnLib3DImgIdx, Qt::LeftButton);
    // The order proves that the tiles were offered in the same click, right after the picture was
    // chosen.
    EXPECT_EQ(asked, (QStringList{"QFileDialog", "CHmThumbSelectDlg"}));
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_TRUE(ui->EdLib3DImg->text().endsWith("thumbs.png")) << ui->EdLib3DImg->text().toStdString();
}
