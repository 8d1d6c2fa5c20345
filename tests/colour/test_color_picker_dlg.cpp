// The colour and material dialog: what a request shows and what OK hands
// back, the delegate cycle through the core, the colour models and the hue
// ring, the tiling controls, and favourites that persist only on OK.

#include "colour/ColourTestSupport.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>

#include "colour/ColorPickerDlgUi.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"

namespace
{
// Opens the real dialog on a request, works its widgets directly and checks either what they show
// or the parameters handed back. Most cases run no modal loop for the dialog and take the result
// through Confirm; those that go through the core queue their answers first, because that call
// returns only when the dialog has closed. Clicks and drags on the painted labels mostly go
// through Press. Colours are held as 0xBBGGRR while the hex edit reads RRGGBB, so a typed ff0000
// is expected as 0x0000FF. The favourites file and the slider model in the options outlive a
// single dialog.
class ColorPickerTest : public ColourDialogTest
{
protected:
    // The result of OK, without running a modal loop.
    static CHmColorDialogParams Confirm(CHmColorPickerDlg& dialog)
    {
        // The OK handler runs before the result is read, so its side effects, such as writing the
        // favourites file, happen in these cases too.
        dialog.BtnOKClick();
        CHmColorDialogParams result;
        dialog.GetResultParams(&result);
        return result;
    }
};

// Copies the colour instead of keeping the pointer, so a check after the dialog has closed does
// not depend on how long the parameters live. The count is never reset, which lets one delegate
// show that a later round did not call it.
class CHmRecordingDelegate : public CHmColorDialogDelegate
{
public:
    void ColorDialogFinalize(CHmColorDialogParams* params) override
    {
        ++m_nCalls;
        m_nColor = params->m_nColor;
    }
    int m_nCalls = 0;
    unsigned m_nColor = 0;
};

// Qt separates the button that caused an event from the buttons held after it. A move therefore
// has no cause but the left button held, which makes it a drag; a release has the left button as
// its cause and none held. sendEvent delivers at once, so the dialog has reacted when this
// returns.
void Press(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

TEST_F(ColorPickerTest, AColourOnlyRequestHidesEveryOptionalRowAndReturnsTheColourWithAllShowFlagsOff)
{
    CHmColorDialogParams request;
    request.m_nColor = 0x3366CC;
    CHmColorPickerDlg dialog(&request, nullptr);
    // A child of a window that is not shown reports isVisible as false, so the two positive checks
    // below need this call. Cases that never show the dialog ask isHidden instead.
    dialog.show();
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    EXPECT_FALSE(ui->SegmStyle->isVisible());
    EXPECT_FALSE(ui->SegmLineThick->isVisible());
    EXPECT_FALSE(ui->EdTransp->isVisible());
    EXPECT_FALSE(ui->ImgTexture->isVisible());
    EXPECT_FALSE(ui->ChkTiling->isVisible());
    EXPECT_FALSE(ui->GroupTiling->isVisible());
    EXPECT_TRUE(ui->ImgPicker->isVisible());
    EXPECT_TRUE(ui->ImgStd->isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Color Picker");
    // Blue 0x33, green 0x66 and red 0xCC are written red first in the edit, hence cc6633.
    EXPECT_EQ(ui->EdHTML->text(), "cc6633");
    HmKeepGrab(&dialog, "colour-dialog-colour-only");

    const CHmColorDialogParams result = Confirm(dialog);
    EXPECT_EQ(result.m_nColor, 0x3366CCu);
    EXPECT_FALSE(result.m_bShowStyle);
    EXPECT_FALSE(result.m_bShowThickness);
    EXPECT_FALSE(result.m_bShowTransparency);
    EXPECT_FALSE(result.m_bShowTexture);
    EXPECT_FALSE(result.m_bShowAppearance);
    EXPECT_EQ(result.m_nSecondColor, HM_COLOR_DIFFERS);
}

TEST_F(ColorPickerTest, TheDiffersColourShowsQuestionMarksAndComesBackUnchanged)
{
    CHmColorDialogParams request;
    request.m_nColor = HM_COLOR_DIFFERS;
    request.m_sTitle = "Fill: colour:";
    CHmColorPickerDlg dialog(&request, nullptr);
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    for (QLineEdit* edit : {ui->EdH, ui->EdS, ui->EdB, ui->EdHTML, ui->EdNCS})
        EXPECT_EQ(edit->text(), "?") << edit->objectName().toStdString();
    // Both colons of the request's title are dropped before the dialog's own name is added: "Fill:
    // colour:" turns into "Fill colour".
    EXPECT_EQ(dialog.windowTitle(), "Fill colour - Color Picker");
    EXPECT_EQ(Confirm(dialog).m_nColor, HM_COLOR_DIFFERS);
}

TEST_F(ColorPickerTest, TransparencyShowsQuestionMarkForDifferingValuesAndIsClampedOnOK)
{
    // The limits apply to the result and not to the edit: 150 stays readable as typed but comes
    // back as 100, and -5 as 0. An untouched -1 means differing values and must pass through
    // unclamped, or OK would set one transparency on all of them.
    const struct
    {
        int start;
        const char* typed; // null: left alone
        const char* shown;
        int result;
    } cases[] = {{-1, nullptr, "?", -1}, {-1, "150", "150", 100}, {40, "-5", "-5", 0}, {40, nullptr, "40", 40}};
    for (const auto& c : cases)
    {
        CHmColorDialogParams request;
        request.m_bShowTransparency = true;
        request.m_nTransparency = c.start;
        CHmColorPickerDlg dialog(&request, nullptr);
        if (c.typed)
            dialog.Form()->EdTransp->setText(c.typed);
        EXPECT_EQ(dialog.Form()->EdTransp->text(), c.shown);
        EXPECT_EQ(Confirm(dialog).m_nTransparency, c.result) << c.start;
    }
}

TEST_F(ColorPickerTest, ThicknessSelectsItsSegmentAndReturnsTheSegmentsThickness)
{
    // The result is the thickness of the chosen segment, not the one requested: 2.9 selects
    // segment 1 and returns 2.0, 5.5 selects segment 3 and returns 7.0. Differing thicknesses
    // select no segment (-1), and the marker comes back as it was.
    const struct
    {
        double thickness;
        int segment;
        double result;
    } cases[] = {{2.9, 1, 2.0}, {5.5, 3, 7.0}, {1.0, 0, 1.0}, {CHmColorDialogParams::kThicknessDiffers, -1,
                                                                CHmColorDialogParams::kThicknessDiffers}};
    for (const auto& c : cases)
    {
        CHmColorDialogParams request;
        request.m_bShowThickness = true;
        request.m_dThickness = c.thickness;
        CHmColorPickerDlg dialog(&request, nullptr);
        EXPECT_EQ(dialog.Form()->SegmLineThick->selectedIndex(), c.segment) << c.thickness;
        const CHmColorDialogParams result = Confirm(dialog);
        EXPECT_DOUBLE_EQ(result.m_dThickness, c.result);
        EXPECT_TRUE(result.m_bShowThickness);
    }
}

TEST_F(ColorPickerTest, ARequestWithADelegateReturnsFourAndCallsTheDelegateOnceOnlyAfterOK)
{
    CHmRecordingDelegate delegate;
    for (const bool ok : {true, false})
    {
        CHmColorDialogParams request;
        request.m_nColor = 0x102030;
        request.m_pDelegate = &delegate;
        CHmModalAnswers answers;
        HmAnswerModal<CHmColorPickerDlg>(answers, [ok](CHmColorPickerDlg* dialog) {
            dialog->Form()->EdHTML->setText("ff0000");
            if (ok)
                dialog->Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            else
                dialog->Form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
        });
        // The answer has to be armed before the core is called, since the call below blocks in the
        // modal loop until something closes the dialog.
        answers.Arm();
        EXPECT_FALSE(m_pCore->ExecuteCommonColorDialog(&request));
        EXPECT_EQ(answers.Pending(), 0u);
        EXPECT_EQ(m_Host.m_nAnswer, 4);
        // Both rounds share the delegate. OK runs first and brings the count to 1; after Cancel it
        // must still be 1, and the colour is still the one from the first round.
        EXPECT_EQ(delegate.m_nCalls, 1) << (ok ? "OK" : "Cancel");
        EXPECT_EQ(delegate.m_nColor, 0x0000FFu);
        // Untouched without a delegate's answer: the request is the caller's.
        EXPECT_EQ(request.m_nColor, 0x102030u);
    }
}

TEST_F(ColorPickerTest, WithoutADelegateOKCopiesTheResultBackAndTheCoreRecordsItAsUsed)
{
    unsigned colour = 0x102030;
    CHmModalAnswers answers;
    HmAnswerModal<CHmColorPickerDlg>(answers, [](CHmColorPickerDlg* dialog) {
        dialog->Form()->EdHTML->setText("00ff80");
        dialog->Form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    answers.Arm();
    EXPECT_TRUE(m_pCore->ExecuteCommonColorDialog("Line:", &colour, nullptr, true, nullptr, nullptr,
                                                  HM_COLOR_DIFFERS, nullptr, 0));
    EXPECT_EQ(m_Host.m_nAnswer, 0);
    // The typed 00ff80 has red 00, green FF and blue 80, which is 0x80FF00 in the stored order.
    EXPECT_EQ(colour, 0x80FF00u);
    CHmMaterialList used;
    CHmUtils::GetMRUColors(&used, 20);
    bool recorded = false;
    // The fixture emptied the used colours, so a match stems from this call. The whole list is
    // searched, which leaves the position of the entry open.
    for (int i = 0; i < used.size(); ++i)
        recorded |= used[i].m_Appearance.m_Material1.m_nColor == 0x80FF00u;
    EXPECT_TRUE(recorded);
}

TEST_F(ColorPickerTest, TypedColoursFollowTheModelsAndBadTextChangesNothing)
{
    CHmColorDialogParams request;
    request.m_nColor = 0x000000;
    CHmColorPickerDlg dialog(&request, nullptr);
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    ui->EdHTML->setText("ff0000");
    EXPECT_EQ(dialog.CurrentColor(), 0x0000FFu);
    EXPECT_EQ(dialog.Hue(), 0u);
    // Four digits are no complete colour, so the hex edit leaves the former red in place.
    ui->EdHTML->setText("ff00");
    EXPECT_EQ(dialog.CurrentColor(), 0x0000FFu);

    ui->RbRGB->click();
    EXPECT_EQ(ui->LbH->text(), "R:");
    EXPECT_EQ(ui->EdH->text(), "255");
    // 300 is limited to 255, and red 255 with green 255 gives 0x00FFFF. Letters in the same edit
    // count differently from a bad hex text: green drops from 255 to 0, which leaves plain red.
    ui->EdS->setText("300");
    EXPECT_EQ(dialog.CurrentColor(), 0x00FFFFu);
    ui->EdS->setText("abc");
    EXPECT_EQ(dialog.CurrentColor(), 0x0000FFu);
    EXPECT_EQ(ui->EdHTML->text(), "ff0000");
    // The click on the RGB button has already changed the program's options, without waiting for
    // OK.
    EXPECT_FALSE(HM_GetOptions()->bColorPickerSlidersInHSB);

    ui->RbHSB->click();
    EXPECT_EQ(ui->LbH->text(), "H:");
    // Saturation and brightness are carried over from pure red, so only the hue turns, and 120
    // degrees gives pure green.
    ui->EdH->setText("120");
    EXPECT_EQ(dialog.CurrentColor(), 0x00FF00u);
    // A bad NCS text leaves the colour and the hex edit as they were.
    QTest::keyClicks(ui->EdNCS, "x");
    EXPECT_EQ(dialog.CurrentColor(), 0x00FF00u);
    EXPECT_EQ(ui->EdHTML->text(), "00ff00");
}

TEST_F(ColorPickerTest, DraggingTheHueRingAboveBelowAndLeftOfTheCentreGivesHueZeroHundredEightyAndTwoSeventy)
{
    CHmColorDialogParams request;
    request.m_nColor = 0x4080C0;
    CHmColorPickerDlg dialog(&request, nullptr);
    dialog.show();
    QLabel* picker = dialog.Form()->ImgPicker;
    ASSERT_GT(dialog.RingOuterRadius(), dialog.RingInnerRadius());
    const QPoint centre(picker->width() / 2, picker->height() / 2);
    // Aims at the middle of the ring's band, so rounding to whole pixels does not push the point
    // off the ring.
    const int r = static_cast<int>((dialog.RingInnerRadius() + dialog.RingOuterRadius()) / 2);
    // Remembered because a drag on the ring may change the hue only; the check after the loop
    // compares against it.
    const unsigned saturation = dialog.Saturation();
    // Widget coordinates grow downwards, so -r is above the centre. The hue starts there at 0 and
    // runs clockwise: 180 below, 270 on the left.
    const struct
    {
        QPoint at;
        unsigned hue;
    } cases[] = {{centre + QPoint(0, -r), 0}, {centre + QPoint(0, r), 180}, {centre + QPoint(-r, 0), 270}};
    for (const auto& c : cases)
    {
        Press(picker, QEvent::MouseMove, c.at);
        Press(picker, QEvent::MouseButtonPress, c.at);
        Press(picker, QEvent::MouseButtonRelease, c.at);
        EXPECT_EQ(dialog.Hue(), c.hue);
    }
    EXPECT_EQ(dialog.Saturation(), saturation);

    // Above the diamond's top vertex lies white, below its bottom black.
    const int g = static_cast<int>(std::floor(dialog.RingInnerRadius())) - 10;
    // The press at the centre starts a drag in the diamond, and the release comes only after both
    // moves. The moves end at g + 5, still short of the ring, which begins at least 10 pixels
    // beyond g. The point outside must be drawn to the nearest end, white or black, and not be
    // taken as a hue.
    Press(picker, QEvent::MouseMove, centre);
    Press(picker, QEvent::MouseButtonPress, centre);
    Press(picker, QEvent::MouseMove, centre + QPoint(0, -g - 5));
    EXPECT_EQ(dialog.CurrentColor(), 0xFFFFFFu);
    Press(picker, QEvent::MouseMove, centre + QPoint(0, g + 5));
    EXPECT_EQ(dialog.Lightness(), 0u);
    Press(picker, QEvent::MouseButtonRelease, centre);
    HmKeepGrab(&dialog, "colour-dialog-hue-ring");
}

TEST_F(ColorPickerTest, ClickingAStandardColourTakesItAndTheTenthColumnSelectsNothing)
{
    CHmColorDialogParams request;
    CHmColorPickerDlg dialog(&request, nullptr);
    dialog.show();
    QLabel* palette = dialog.Form()->ImgStd;
    // The click positions below depend on this width: x = 25 falls in column 1, and x = 200 is the
    // label's last pixel.
    ASSERT_EQ(palette->width(), 201);
    Press(palette, QEvent::MouseButtonPress, QPoint(25, 5)); // column 1, row 0
    EXPECT_EQ(dialog.StandardSelection(), 1);
    EXPECT_EQ(dialog.CurrentColor(), CHmMaterialList::StandardColors()[1].m_Appearance.m_Material1.m_nColor);
    // The last pixel belongs to no cell, so the selection must stay at 1 and not run over into
    // another cell.
    Press(palette, QEvent::MouseButtonPress, QPoint(200, 5));
    EXPECT_EQ(dialog.StandardSelection(), 1);
}

TEST_F(ColorPickerTest, TileWidthZeroShowsThirtyThreeCentimetresInTheProjectsUnit)
{
    // The inch text is a round value of its own and no conversion: 33.3 cm would be 13.1 inches,
    // yet 12 is expected.
    const struct
    {
        int unit;
        const char* shown;
    } cases[] = {{CHmUnits::eCentimeter, "33.3"}, {CHmUnits::eMeter, "0.33"}, {CHmUnits::eInch, "12"}};
    for (const auto& c : cases)
    {
        // The unit is set before the dialog is built, because the texts are checked straight after
        // construction.
        m_pProject->m_nUnit = c.unit;
        CHmColorDialogParams request;
        request.m_bShowAppearance = true;
        request.m_Appearance.m_nTiling = 1;
        CHmColorPickerDlg dialog(&request, nullptr);
        EXPECT_EQ(dialog.Form()->EdTileWidth->text(), c.shown) << c.unit;
        EXPECT_EQ(dialog.Form()->EdTileHeight->text(), c.shown) << c.unit;
        EXPECT_EQ(dialog.Form()->LbTileWidthUnit->text(), QString(CHmUnits::GetUnitText(c.unit)));
        if (c.unit == CHmUnits::eCentimeter)
        {
            dialog.show();
            EXPECT_TRUE(dialog.Form()->GroupTiling->isVisible());
            HmKeepGrab(&dialog, "colour-dialog-tiling");
        }
    }
}

TEST_F(ColorPickerTest, JointBrightnessFiftyGivesGreyEightyAndUncheckedJointsKeepTheGreyAsNoColour)
{
    CHmColorDialogParams request;
    request.m_bShowAppearance = true;
    request.m_Appearance.m_nTiling = 1;
    // The top byte 0xEF marks the joints as switched off while the grey below it is kept. 0x40 is
    // 64 of 255, shown as 25 percent.
    request.m_Appearance.m_nJointColor = 0xEF404040u;
    CHmColorPickerDlg dialog(&request, nullptr);
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    EXPECT_FALSE(ui->ChkJoints->isChecked());
    EXPECT_EQ(ui->EdJoint->text(), "25");

    ui->ChkJoints->click();
    ui->EdJoint->setText("50");
    CHmAppearance appearance;
    dialog.SaveToAppearance(&appearance);
    EXPECT_EQ(appearance.m_nJointColor, 0x808080u);
    ui->ChkJoints->click();
    dialog.SaveToAppearance(&appearance);
    // 50 percent of 255 is 127.5 and becomes 0x80. Unchecking the box brings the 0xEF mark back
    // over that new grey, so checking it again can restore the brightness.
    EXPECT_EQ(appearance.m_nJointColor, 0xEF808080u);
    EXPECT_EQ(appearance.m_nTiling, 1);
}

TEST_F(ColorPickerTest, RightAnglesOnlyHideFortyFiveAndAFlaggedAppearanceHidesTheTiling)
{
    CHmColorDialogParams request;
    request.m_bShowAppearance = true;
    request.m_Appearance.m_nTiling = 1;
    request.m_Appearance.m_nLayoutAngle = 45;
    request.m_nFlags = CHmColorDialogParams::FlagRightAnglesOnly;
    {
        CHmColorPickerDlg dialog(&request, nullptr);
        // The requested 45 degrees is not allowed under this flag, so the choice falls back to 0
        // instead of resting on the hidden button.
        EXPECT_TRUE(dialog.Form()->RbTile0->isChecked());
        EXPECT_TRUE(dialog.Form()->RbTile45->isHidden());
    }
    request.m_nFlags = CHmColorDialogParams::FlagHideTilingPage;
    CHmColorPickerDlg dialog(&request, nullptr);
    EXPECT_TRUE(dialog.Form()->ChkTiling->isHidden());
    // The request asked for an appearance, but with the tiling page hidden the result comes back
    // without one.
    EXPECT_FALSE(Confirm(dialog).m_bShowAppearance);
}

TEST_F(ColorPickerTest, TheTextureButtonSaysTheLibraryIsNotAvailableWithoutAWindowForIt)
{
    CHmColorDialogParams request;
    request.m_bShowTexture = true;
    CHmColorPickerDlg dialog(&request, nullptr);
    // The runner is static and so shared by all dialogs; clearing it here makes the case
    // independent of what was set before.
    CHmColorPickerDlg::SetTextureLibraryRunner(nullptr);
    dialog.ImgTextureClick();
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.MsgBoxes()[0].message.Contains("not available yet"));

    // A texture the library window hands back with a real width turns
    // tiling on in appearance mode.
    CHmColorDialogParams tiled;
    tiled.m_bShowAppearance = true;
    tiled.m_bShowTexture = true;
    CHmColorPickerDlg withTiles(&tiled, nullptr);
    // No such picture exists, yet file name and width are kept. The width above zero is what
    // switches tiling on.
    withTiles.TextureDialogFinalize("missing.png", 60.0, 0, CHmString());
    EXPECT_TRUE(withTiles.Form()->ChkTiling->isChecked());
    EXPECT_DOUBLE_EQ(withTiles.TileWidth(), 60.0);
    EXPECT_EQ(withTiles.TextureFile(), CHmString("missing.png"));
    withTiles.BtnTextureRemoveClick();
    EXPECT_TRUE(withTiles.TextureFile().IsEmpty());
    EXPECT_TRUE(withTiles.Form()->ChkTileAspectLock->isEnabled());
}

TEST_F(ColorPickerTest, AThirtyFirstFavouriteReplacesTheThirtiethAndCancelLeavesTheFileByteIdentical)
{
    const CHmString file = CHmUtils::GetUserTextureLibFolder() + "Favorites/conf.ini";
    {
        CHmColorDialogParams request;
        request.m_nColor = 0x010203;
        CHmColorPickerDlg dialog(&request, nullptr);
        CHmModalAnswers answers;
        // Each added favourite asks for its name in a modal dialog of its own, so 31 answers are
        // queued for the 31 clicks below.
        for (int i = 0; i < 31; ++i)
            HmAnswerModal<QInputDialog>(answers, [i](QInputDialog* input) {
                input->setTextValue(QString("fav %1").arg(i));
                input->accept();
            });
        answers.Arm();
        for (int i = 0; i < 31; ++i)
        {
            // Builds a different grey per round from i + 16 in two hex digits: round 0 gives
            // 101010 and round 30 gives 2e2e2e. With equal channels the byte order does not
            // matter.
            dialog.Form()->EdHTML->setText(QString("%1%1%1").arg(i + 16, 2, 16, QChar('0')));
            dialog.BtnFavColorAddClick();
        }
        ASSERT_EQ(answers.Pending(), 0u);
        ASSERT_EQ(dialog.Favorites().size(), 30);
        // The list is full at 30, so "fav 30" takes index 29 and "fav 29" is lost, while "fav 28"
        // before it is untouched.
        EXPECT_EQ(CHmString(dialog.Favorites()[29].m_sName), CHmString("fav 30"));
        EXPECT_EQ(dialog.Favorites()[29].m_Appearance.m_Material1.m_nColor, 0x2E2E2Eu);
        EXPECT_EQ(CHmString(dialog.Favorites()[28].m_sName), CHmString("fav 28"));
        dialog.BtnOKClick();
    }
    const std::string saved = CHmTestHost::ReadFile(file);
    ASSERT_FALSE(saved.empty());

    CHmColorDialogParams again;
    again.m_nColor = 0x2E2E2E; // equals the last favourite: it shows circled
    CHmColorPickerDlg dialog(&again, nullptr);
    EXPECT_EQ(dialog.FavoriteSelection(), 29);
    EXPECT_TRUE(dialog.FavRemoveAction()->isEnabled());
    // Removal changes only this dialog's list. With the circled entry gone the selection is -1 and
    // renaming is disabled; the file keeps all 30 because the dialog is rejected.
    dialog.BtnFavColorRemoveClick();
    EXPECT_EQ(dialog.Favorites().size(), 29);
    EXPECT_EQ(dialog.FavoriteSelection(), -1);
    EXPECT_FALSE(dialog.FavRenameAction()->isEnabled());
    dialog.reject();
    EXPECT_EQ(CHmTestHost::ReadFile(file), saved);
}

TEST_F(ColorPickerTest, ADialogBeyondTheScreensEdgeIsMovedBackInsideWhenShown)
{
    CHmColorDialogParams request;
    CHmColorPickerDlg dialog(&request, nullptr);
    QScreen* screen = dialog.screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    // Leaves only about 50 pixels of the dialog on the screen in each direction. The position is
    // corrected on show, and the frame counts as part of the dialog.
    dialog.move(area.right() - 50, area.bottom() - 50);
    dialog.show();
    EXPECT_LE(dialog.frameGeometry().right(), area.right());
    EXPECT_LE(dialog.frameGeometry().bottom(), area.bottom());
}

TEST_F(ColorPickerTest, ASliderMapsItsFivePixelEndsToTheEndsOfItsRange)
{
    CHmColorDialogParams request;
    request.m_bShowTransparency = true;
    CHmColorPickerDlg dialog(&request, nullptr);
    dialog.show();
    QLabel* slider = dialog.Form()->ImgTransp;
    // With 201 pixels and 5 left free at each end, 191 carry the range from x = 5 to x = 196. At x
    // = 100 that is 95 / 191, or 49.7 percent, cut to 49. Positions beyond the ends, 2 and 230,
    // give the end values.
    slider->setFixedWidth(201);
    const struct
    {
        int x;
        const char* value;
    } cases[] = {{5, "0"}, {196, "100"}, {2, "0"}, {100, "49"}, {230, "100"}};
    for (const auto& c : cases)
    {
        Press(slider, QEvent::MouseButtonPress, QPoint(c.x, 5));
        Press(slider, QEvent::MouseButtonRelease, QPoint(c.x, 5));
        EXPECT_EQ(dialog.Form()->EdTransp->text(), c.value) << c.x;
    }
    EXPECT_EQ(Confirm(dialog).m_nTransparency, 100);
}

TEST_F(ColorPickerTest, ATextureLocksTheTileAspectToItsPictureAndRemovingItUnlocksTheHeight)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    const CHmString file = m_Host.DataPath("wide.png");
    ASSERT_TRUE(picture.save(QString(file)));

    CHmColorDialogParams request;
    request.m_bShowAppearance = true;
    request.m_bShowTexture = true;
    request.m_Appearance.m_nTiling = 1;
    CHmColorPickerDlg dialog(&request, nullptr);
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    // The library names no width here, so the default 33.3 stays, and the 2:1 picture makes the
    // height 16.65. The lock is checked but disabled: as long as the texture is there, its height
    // follows the width.
    dialog.TextureDialogFinalize(file, 0.0, 0, CHmString());
    EXPECT_TRUE(ui->ChkTileAspectLock->isChecked());
    EXPECT_FALSE(ui->ChkTileAspectLock->isEnabled());
    EXPECT_FALSE(ui->EdTileHeight->isEnabled());
    EXPECT_EQ(ui->EdTileHeight->text(), "16.65");

    ui->EdTileWidth->setText("40");
    EXPECT_EQ(ui->EdTileHeight->text(), "20");
    EXPECT_DOUBLE_EQ(dialog.TileHeight(), 20.0);
    // The mean colour of the picture becomes the colour.
    dialog.BtnTextureColorPickClick();
    // The picture has one colour, so its mean is exact: red 10, green 200 and blue 30 are
    // 0x1EC80A. Red and blue differ, so swapping them would show.
    EXPECT_EQ(dialog.CurrentColor(), 0x1EC80Au);

    dialog.BtnTextureRemoveClick();
    // Without the picture's proportions the height takes the width's 40 and does not stay at the
    // 20 derived before.
    EXPECT_EQ(ui->EdTileHeight->text(), "40");
    EXPECT_TRUE(ui->ChkTileAspectLock->isEnabled());
    const CHmColorDialogParams result = Confirm(dialog);
    EXPECT_TRUE(result.m_sTexture.IsEmpty());
    EXPECT_DOUBLE_EQ(result.m_Appearance.m_dTileWidth, 40.0);
    EXPECT_DOUBLE_EQ(result.m_Appearance.m_dTileHeight, 40.0);
}

TEST_F(ColorPickerTest, AFavouriteAddedWhileTiledKeepsTheTilingAndOneAddedPlainKeepsOnlyItsColour)
{
    CHmColorDialogParams request;
    request.m_bShowAppearance = true;
    request.m_Appearance.m_nTiling = 1;
    request.m_Appearance.m_nPattern = CHmAppearance::PATTERN_CHECKERED;
    request.m_Appearance.m_dTileWidth = 20.0;
    request.m_Appearance.m_Material2.m_nColor = 0x00FF00;
    CHmColorPickerDlg dialog(&request, nullptr);
    CHmModalAnswers answers;
    for (const char* name : {"tiles", ""})
        HmAnswerModal<QInputDialog>(answers, [name](QInputDialog* input) {
            input->setTextValue(name);
            input->accept();
        });
    answers.Arm();
    dialog.BtnFavColorAddClick();
    // Tiling is switched off between the two additions, so the same dialog yields one tiled and
    // one plain favourite.
    dialog.Form()->ChkTiling->click();
    dialog.BtnFavColorAddClick();
    ASSERT_EQ(dialog.Favorites().size(), 2);
    const CHmAppearance& tiled = dialog.Favorites()[0].m_Appearance;
    EXPECT_EQ(tiled.m_nTiling, 1);
    EXPECT_EQ(tiled.m_nPattern, CHmAppearance::PATTERN_CHECKERED);
    EXPECT_DOUBLE_EQ(tiled.m_dTileWidth, 20.0);
    EXPECT_EQ(tiled.m_Material2.m_nColor, 0x00FF00u);
    const CHmAppearance& plain = dialog.Favorites()[1].m_Appearance;
    EXPECT_EQ(plain.m_nTiling, 0);
    // The dialog was opened with a green second material, but a plain favourite must store the
    // default one, or the unused colour would travel with it.
    EXPECT_EQ(plain.m_Material2, CHmMaterial());
    EXPECT_TRUE(dialog.Favorites()[1].m_sName.IsEmpty());
    // Adding keeps the selection where it was.
    EXPECT_EQ(dialog.FavoriteSelection(), -1);
}

TEST_F(ColorPickerTest, TheSecondTileColourLoadsOnlyInCheckeredTiling)
{
    CHmColorDialogParams request;
    request.m_bShowAppearance = true;
    request.m_Appearance.m_nTiling = 1;
    request.m_Appearance.m_Material1.m_nColor = 0x0000FF;
    request.m_Appearance.m_Material2.m_nColor = 0x00FF00;
    request.m_nColor = 0x0000FF; // as the core passes it: the first material's
    CHmColorPickerDlg dialog(&request, nullptr);
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    EXPECT_TRUE(ui->RbTileCheck2->isHidden()) << "a grid shows no two-colour switch";

    ui->RbTileCheckered->click();
    ASSERT_FALSE(ui->RbTileCheck2->isHidden());
    ui->RbTileCheck2->click();
    EXPECT_EQ(dialog.CurrentColor(), 0x00FF00u);
    // The hex edit works on whichever tile colour is selected, here the second. Going back to the
    // first must show its red again, and the result must hold both colours apart.
    ui->EdHTML->setText("ff00ff");
    ui->RbTileCheck1->click();
    EXPECT_EQ(dialog.CurrentColor(), 0x0000FFu);
    const CHmColorDialogParams result = Confirm(dialog);
    EXPECT_EQ(result.m_Appearance.m_Material2.m_nColor, 0xFF00FFu);
    EXPECT_EQ(result.m_Appearance.m_Material1.m_nColor, 0x0000FFu);
    EXPECT_EQ(result.m_Appearance.m_nPattern, CHmAppearance::PATTERN_CHECKERED);
}

namespace
{
// Types red, green and blue into the three slider edits as a person does.
unsigned TypeRgb(CHmColorPickerDlg& dialog, int red, int green, int blue)
{
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    // In RGB mode the edits for H, S and B hold red, green and blue, so the caller must have
    // chosen RGB first.
    const int values[] = {red, green, blue};
    QLineEdit* edits[] = {ui->EdH, ui->EdS, ui->EdB};
    for (int i = 0; i < 3; ++i)
    {
        edits[i]->setFocus();
        // The old text is selected so that the first digit replaces it. Keys arrive one by one, so
        // the dialog also sees the values in between, such as 2 on the way to 20.
        edits[i]->selectAll();
        QTest::keyClicks(edits[i], QString::number(values[i]));
    }
    return dialog.CurrentColor();
}
} // namespace

TEST_F(ColorPickerTest, TheSliderModelAndTheEditedTileColourAreTwoChoicesThatNeverClearEachOther)
{
    CHmColorDialogParams request;
    request.m_bShowAppearance = true;
    request.m_Appearance.m_nTiling = 1;
    request.m_Appearance.m_nPattern = CHmAppearance::PATTERN_CHECKERED;
    request.m_Appearance.m_Material1.m_nColor = 0x0000FF;
    request.m_Appearance.m_Material2.m_nColor = 0x00FF00;
    request.m_nColor = 0x0000FF;
    CHmColorPickerDlg dialog(&request, nullptr);
    dialog.show();
    Ui_CHmColorPickerDlg* ui = dialog.Form();
    // Qt makes radio buttons under one parent exclude each other unless they are grouped apart, so
    // a click on a tile colour could clear the slider model. Demanding that the two buttons of a
    // pair differ catches both none checked and both checked.
    auto oneModeAndOneTile = [&](const char* step)
    {
        EXPECT_NE(ui->RbRGB->isChecked(), ui->RbHSB->isChecked()) << step;
        EXPECT_NE(ui->RbTileCheck1->isChecked(), ui->RbTileCheck2->isChecked()) << step;
    };
    oneModeAndOneTile("opened with an appearance");
    ASSERT_FALSE(ui->RbTileCheck2->isHidden());

    // Red 10, green 20 and blue 30 in the stored order, blue highest: 0x1E140A.
    const unsigned typed = 30u << 16 | 20u << 8 | 10u;
    QTest::mouseClick(ui->RbRGB, Qt::LeftButton);
    oneModeAndOneTile("after RGB");
    EXPECT_EQ(TypeRgb(dialog, 10, 20, 30), typed);

    QTest::mouseClick(ui->RbTileCheck2, Qt::LeftButton);
    oneModeAndOneTile("after tile colour 2");
    // Changing the tile colour reloads the edits but must leave them in RGB; otherwise the next
    // typed numbers would be read as hue, saturation and brightness.
    EXPECT_TRUE(ui->RbRGB->isChecked());
    EXPECT_EQ(ui->LbH->text(), "R:");
    EXPECT_EQ(TypeRgb(dialog, 10, 20, 30), typed);

    QTest::mouseClick(ui->RbTileCheck1, Qt::LeftButton);
    oneModeAndOneTile("after tile colour 1");
    EXPECT_EQ(TypeRgb(dialog, 10, 20, 30), typed);

    // Goes through both slider models and back to show that the tile colour choice survives two
    // clicks in the other pair.
    QTest::mouseClick(ui->RbHSB, Qt::LeftButton);
    QTest::mouseClick(ui->RbRGB, Qt::LeftButton);
    oneModeAndOneTile("after HSB and back to RGB");
    EXPECT_TRUE(ui->RbTileCheck1->isChecked());
    EXPECT_EQ(TypeRgb(dialog, 10, 20, 30), typed);
    HmKeepGrab(&dialog, "colour-dialog-modes-and-tile-colours");
}

TEST_F(ColorPickerTest, WithoutATextureTheTextureAreaIsAFramedWellThatSaysAClickChoosesOne)
{
    CHmColorDialogParams request;
    request.m_bShowTexture = true;
    request.m_bShowAppearance = true;
    CHmColorPickerDlg dialog(&request, nullptr);
    dialog.show();
    QLabel* well = dialog.Form()->ImgTexture;
    ASSERT_TRUE(well->isVisible());
    EXPECT_EQ(well->toolTip(), "Click to select texture");
    const QImage shown = well->grab().toImage();
    // Counts pixels in row 1 that differ from the background, leaving out 10 columns at each side
    // so that the vertical edges do not count.
    int framed = 0;
    for (int x = 10; x < shown.width() - 10; ++x)
        framed += shown.pixelColor(x, 1) != well->palette().color(QPalette::Base);
    EXPECT_GT(framed, 20) << "the well has a frame";
    // Looks at the middle third, where the hint stands. The low limit of 50 pixels asks for some
    // writing without depending on the font.
    int inked = 0;
    for (int y = shown.height() / 3; y < shown.height() * 2 / 3; ++y)
        for (int x = 10; x < shown.width() - 10; ++x)
            inked += shown.pixelColor(x, y) != well->palette().color(QPalette::Base);
    EXPECT_GT(inked, 50) << "the hint is written in the well";
    HmKeepGrab(&dialog, "colour-dialog-empty-texture-well");

    CHmColorPickerDlg::SetTextureLibraryRunner(nullptr);
    QTest::mouseClick(well, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // With no runner set, the message box is the sign that the click reached the texture library.
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u) << "a click on the well opens the texture library";
}
