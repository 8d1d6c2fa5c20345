// "Floor color…" on the sample flat, as a person does it on a real X display:
// point at a room, choose the command, pick a colour in the colour dialog,
// OK; the floor is drawn in it, and undo brings the old floor back.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include "colour/ColorPickerDlg.h"
#include "colour/ColorPickerDlgUi.h"
#include "colour/ColourTestSupport.h"
#include "document/Floor.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "objects/Parts.h"
#include "support/WaitFor.h"
#include "walls/FloorPlan.h"

namespace
{
CHmString SamplePath()
{
    return CHmString(VELLOMAR_TEST_DATA) + "/../../resources/samples/Sample.vep";
}

// The largest room of the current floor.
int LargestRoom()
{
    // Returns -1 when there is no plan or no room with an area above zero, so callers must check
    // before indexing. fabs makes the result independent of the sign of GetArea, and on a tie the
    // earlier room wins.
    CHmFloorPlan* plan = HM_GetCore()->m_pFloorPlan;
    int best = -1;
    double bestArea = 0.0;
    for (size_t i = 0; plan && i < plan->m_Rooms.size(); ++i)
    {
        const double area = std::fabs(plan->m_Rooms[i].m_InnerPolygon.GetArea());
        if (area > bestArea)
        {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}

// A plan point of the room that no object covers, for a right click on
// its floor.
bool FreeFloorPoint(int room, CHmDPoint& point)
{
    // Tries points on a grid of 10 plan units, starting 20 inside the room's bounding box, and
    // takes the first that fits. The room index must be valid. If nothing fits, it returns false
    // and leaves the point untouched.
    CHmAppCore* core = HM_GetCore();
    const CHmDPolygon& outline = core->m_pFloorPlan->m_Rooms[static_cast<size_t>(room)].m_InnerPolygon;
    const CHmDRect box = outline.GetBoundingRect();
    CHmFloor* floor = core->m_pProject->GetFloor();
    for (double y = box.top + 20; y < box.bottom - 20; y += 10)
        for (double x = box.left + 20; x < box.right - 20; x += 10)
        {
            // The box of an L-shaped room also takes in points outside the room, so each one is
            // tested against the outline itself.
            if (!outline.PtInPolygon(CHmDPoint(x, y)))
                continue;
            bool covered = false;
            for (const CHmPart& part : floor->m_Parts)
            {
                if (!part.m_bUsed)
                    continue;
                CHmDRect r;
                part.GetBoundingRect(r, 1.0);
                // A margin of 15 around each object keeps the click off its edge: an object from
                // 100 to 200 rules out x between 85 and 215 along its height.
                covered |= x > r.left - 15 && x < r.right + 15 && y > r.top - 15 && y < r.bottom + 15;
            }
            if (!covered)
            {
                point = CHmDPoint(x, y);
                return true;
            }
        }
    return false;
}

// Pixels of the plan view close to the colour (0x00BBGGRR).
int PixelsOf(CHmMainWindow* window, unsigned colour)
{
    // Looks at every second pixel in both directions, so the result is about a quarter of the real
    // area. A channel may be off by up to 23, which for magenta means red and blue of at least 232
    // and green of at most 23.
    QWidget* plan = window->GetPlanWidget();
    const QImage shot = plan->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor want(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
        {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) < 24 && std::abs(c.green() - want.green()) < 24 &&
                std::abs(c.blue() - want.blue()) < 24)
                ++n;
        }
    return n;
}
} // namespace

TEST(FloorColourOnScreen, FloorColourOnTheSampleDrawsTheRoomInTheChosenColourAndUndoRestoresIt)
{
    ASSERT_TRUE(QFile::exists(QString(SamplePath())));
    CHmWindowUnderTest window({"vellomar", QString(SamplePath())});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.Window()));
    QTest::qWait(500);
    // Size and zoom are settled before any position is worked out, because the conversion to
    // pixels below uses the zoom, the margins and the view origin.
    window->resize(1200, 800);
    window->ZoomToBestFit();
    QTest::qWait(200);

    CHmAppCore* core = window.Core();
    const int room = LargestRoom();
    ASSERT_GE(room, 0);
    // A copy and not a reference, because the room's own appearance is about to change and this
    // one is compared after the undo.
    const CHmAppearance before = core->m_pFloorPlan->m_Rooms[static_cast<size_t>(room)].m_FloorAppearance;
    CHmDPoint floorPoint;
    ASSERT_TRUE(FreeFloorPoint(room, floorPoint));
    QWidget* plan = window->GetPlanWidget();
    // From plan units to widget pixels: scale, add the margin, then the view origin. With x = 200,
    // a zoom of 0.5, a margin of 10 and an origin of 0 this gives 110.
    const QPoint at = QPoint(int(floorPoint.x * core->m_dZoom) + core->m_nLeftMarginPix,
                             int(floorPoint.y * core->m_dZoom) + core->m_nTopMarginPix) +
                      window->GetViewOrigin();
    QCursor::setPos(plan->mapToGlobal(at));
    QTest::mouseMove(plan, at);

    constexpr unsigned kMagenta = 0xFF00FFu;
    // The sample may already show some magenta, so later counts are compared with this one and not
    // with zero.
    const int magentaBefore = PixelsOf(window.Window(), kMagenta);
    {
        CHmModalAnswers answers;
        HmAnswerModal<CHmColorPickerDlg>(answers, [](CHmColorPickerDlg* dialog) {
            // The texture button opens the texture library window; cancelled,
            // it leaves the colour dialog as it was.
            {
                CHmModalAnswers library;
                // This runs while the colour dialog is itself still open, so that dialog has to be
                // passed over: false means the window isn't the one awaited. The reject is queued
                // so that it runs after this callback has returned.
                library.Custom([dialog](QWidget* modal) {
                    auto* window = qobject_cast<QDialog*>(modal);
                    if (!window || window == dialog)
                        return false;
                    QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
                    return true;
                });
                library.Arm();
                QTest::mouseClick(dialog->Form()->ImgTexture, Qt::LeftButton);
                EXPECT_EQ(library.Pending(), 0u);
            }
            // A texture would cover the colour: take it off first.
            if (!dialog->TextureFile().IsEmpty())
                dialog->BtnTextureRemoveClick();
            QLineEdit* hex = dialog->Form()->EdHTML;
            // Without the selection the typed digits would be added to the old value instead of
            // replacing it.
            hex->selectAll();
            QTest::keyClicks(hex, "ff00ff");
            HmKeepGrab(dialog, "floor-colour-dialog");
            QTest::mouseClick(dialog->Form()->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        answers.Arm();
        // The right click opens the plan's menu; "Floor color..." is clicked in it.
        CHmMenuClicker floorColour([](QAction* action) {
            auto* command = dynamic_cast<CHmAction*>(action);
            return command && command->GetCode() == 162;
        });
        QTest::mouseClick(plan, Qt::RightButton, Qt::NoModifier, at);
        // Waits up to five seconds; running out of time shows up in the check on Pending() below.
        HmWaitFor([&] { return answers.Pending() == 0u; }, 5000);
        EXPECT_TRUE(floorColour.ClickedEnabled());
        ASSERT_EQ(answers.Pending(), 0u);
    }
    QTest::qWait(200);
    // The room is looked up again, as a reference taken before the command would dangle if the
    // list of rooms had been rebuilt.
    const CHmFloorRegion& changed = core->m_pFloorPlan->m_Rooms[static_cast<size_t>(LargestRoom())];
    EXPECT_EQ(changed.m_FloorAppearance.m_Material1.m_nColor, kMagenta);
    EXPECT_TRUE(core->m_pProject->IsModified());
    const int magentaAfter = PixelsOf(window.Window(), kMagenta);
    // 500 more samples stand for roughly 2000 pixels, which stray edge pixels wouldn't reach.
    EXPECT_GT(magentaAfter, magentaBefore + 500) << "the floor is drawn in the chosen colour";
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    window->grab().save(QString(VELLOMAR_ARTEFACTS) + "/floor-colour-chosen.png");

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.Window()));
    // The key goes to the window handle and not to a widget, so that it passes through Qt's
    // shortcut handling. The window has to be active first for its shortcut to fire.
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(200);
    const CHmFloorRegion& undone = core->m_pFloorPlan->m_Rooms[static_cast<size_t>(LargestRoom())];
    EXPECT_EQ(undone.m_FloorAppearance, before);
    // The picture is checked as well as the data: a floor restored in the plan but not redrawn
    // would still show the magenta.
    EXPECT_LT(PixelsOf(window.Window(), kMagenta), magentaBefore + 100);
    window->grab().save(QString(VELLOMAR_ARTEFACTS) + "/floor-colour-undone.png");
}
