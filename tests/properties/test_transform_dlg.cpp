// The whole-project transformations dialog: each button is one change of the
// whole project and one undo step, and closes the dialog; a factor too small
// to scale by keeps it open. Mirroring and flipping are checked on the
// objects' places. A picture of the dialog goes to the artefacts.

#include "app/AppTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/UndoManager.h"
#include "foundation/Units.h"
#include "properties/TransformDlg.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

// Sets up a 500 x 400 cm project with one 40 x 20 rectangle at (100, 50), whose middle is
// therefore (120, 60). The numbers in the tests follow from these.
class TransformDlg : public AppCoreTest
{
protected:
    TransformDlg()
    {
        // Qt needs this explicit call for a resource that is linked from a static library, and it
        // has to run before a dialog asks for its pictures.
        Q_INIT_RESOURCE(vellomar);
        m_pCore->StartNewProject(500, 400, CHmUnits::eCentimeter, false);
        m_pCore->m_bMainWndReady = true;
        // The history starts anew from this project, so a test that changes nothing finds nothing
        // to undo.
        m_pCore->m_pUndoManager->Reinitialize(m_pProject);
        m_pPart = AddPart(100, 50, HM_PT_RECTANGLE);
        m_pPart->m_dWidth = 40;
        m_pPart->m_dHeight = 20;
    }
    // Finds a widget by its object name. A wrong name is reported here by that name, not only by
    // what fails afterwards.
    template <class T>
    static T* Child(QWidget& dialog, const char* name)
    {
        T* child = dialog.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // click() emits the button's signals directly, so it works on a dialog that was never shown.
    static void Click(QWidget& dialog, const char* name) { Child<QPushButton>(dialog, name)->click(); }
    // Looks the object up anew on each call, so that a check after a transformation or an undo
    // reads what the floor holds then.
    const CHmPart* Part() { return Floor()->SafeGetPart(0); }
    int UndoIndex() const { return m_pCore->m_pUndoManager->GetCurrentIndex(); }

    // Used while setting up; the tests read the object through Part().
    CHmPart* m_pPart = nullptr;
};

TEST_F(TransformDlg, ItOffersEveryUnitWithTheProjectsOwnFirstAndCannotBeResized)
{
    CHmTransformDlg dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("Transformations"));
    auto* from = Child<QComboBox>(dialog, "CbUnitFrom");
    EXPECT_EQ(from->count(), CHmUnits::kUnitCount);
    EXPECT_EQ(from->currentIndex(), CHmUnits::eCentimeter);
    // Both units start as the project's own, which is why a bare click on BtnConvert further down
    // converts cm to cm.
    EXPECT_EQ(Child<QComboBox>(dialog, "CbUnitTo")->currentIndex(), CHmUnits::eCentimeter);
    auto* rotation = Child<QComboBox>(dialog, "CbRotation");
    EXPECT_EQ(rotation->count(), 4);
    EXPECT_EQ(rotation->itemText(3), QString::fromUtf8("270\u00B0"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "EdScale")->text(), "1");
    // Equal limits are what keeps a Qt window at one size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(Child<QLabel>(dialog, "ImgFlipH")->pixmap().isNull());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/transform-dialog.png"));
}

TEST_F(TransformDlg, AScaleFactorTooSmallKeepsTheDialogOpenAndChangesNothing)
{
    // Zero, a negative factor and a tiny positive one: the last shows that the limit lies above
    // zero.
    for (const char* factor : {"0", "-2", "0.00000001"})
    {
        CHmTransformDlg dialog(nullptr);
        dialog.show();
        Child<QLineEdit>(dialog, "EdScale")->setText(factor);
        Click(dialog, "BtnScale");
        // Checking the open dialog and the untouched width together tells a refusal from a scaling
        // that merely failed to close.
        EXPECT_TRUE(dialog.isVisible()) << factor;
        EXPECT_DOUBLE_EQ(Part()->m_dWidth, 40) << factor;
    }
    // Checked after the loop, so it covers the three attempts together.
    EXPECT_FALSE(m_pCore->CanUndo());
}

TEST_F(TransformDlg, EachActionIsOneUndoStepAndClosesTheDialog)
{
    // A button and what has to be typed before it; an empty setUp leaves the dialog's own
    // defaults.
    const struct
    {
        const char* button;
        std::function<void(CHmTransformDlg&)> setUp;
    } cases[] = {
        {"BtnRotate", [](CHmTransformDlg&) {}}, // 0 degrees still counts
        {"BtnScale", [](CHmTransformDlg& d) { Child<QLineEdit>(d, "EdScale")->setText("2"); }},
        {"BtnShift", [](CHmTransformDlg& d) { Child<QLineEdit>(d, "EdSx")->setText("30"); }},
        {"BtnConvert", [](CHmTransformDlg&) {}}, // cm to cm still counts
        {"BtnMirror", [](CHmTransformDlg&) {}},
        {"BtnFlip", [](CHmTransformDlg&) {}},
    };
    for (const auto& c : cases)
    {
        // The cases run one after another on the same project and their changes add up, so each
        // compares the undo position with its own starting point.
        const int before = UndoIndex();
        CHmTransformDlg dialog(nullptr);
        dialog.show();
        c.setUp(dialog);
        Click(dialog, c.button);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.button;
        EXPECT_FALSE(dialog.isVisible()) << c.button;
        // Exactly one step: none would make the action impossible to undo, two would need a second
        // undo to take it back.
        EXPECT_EQ(UndoIndex(), before + 1) << c.button;
    }
}

TEST_F(TransformDlg, ScaleAndShiftReadTheirFieldsAndUndoBringsThePlaceBack)
{
    {
        // Each dialog lives in its own block and is gone before the next one is built from the
        // changed project.
        CHmTransformDlg dialog(nullptr);
        Child<QLineEdit>(dialog, "EdScale")->setText("2");
        Click(dialog, "BtnScale");
    }
    // Scaling by 2 moves the place as well as the size: 100 becomes 200, and the width 40 becomes
    // 80.
    EXPECT_DOUBLE_EQ(Part()->m_dPosX, 200);
    EXPECT_DOUBLE_EQ(Part()->m_dWidth, 80);
    {
        CHmTransformDlg dialog(nullptr);
        Child<QLineEdit>(dialog, "EdSx")->setText("15");
        Child<QLineEdit>(dialog, "EdSy")->setText("abc"); // no number: no shift
        Click(dialog, "BtnShift");
    }
    // 200 + 15 = 215, while y stays at the 100 that scaling made of 50.
    EXPECT_DOUBLE_EQ(Part()->m_dPosX, 215);
    EXPECT_DOUBLE_EQ(Part()->m_dPosY, 100);
    // One undo takes back the shift alone, so x returns to 200 and not to 100.
    m_pCore->MakeUndo();
    EXPECT_DOUBLE_EQ(Part()->m_dPosX, 200);
}

TEST_F(TransformDlg, MirrorTurnsLeftToRightAndFlipTurnsTopToBottomWithinTheWalls)
{
    // The object's middle: its stored place is a corner that moves with its turn.
    auto middle = [this]()
    {
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle however the
        // object is turned.
        CHmDPoint corners[4];
        Part()->GetRect(corners, 1.0);
        return CHmDPoint((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    };
    const CHmDPoint start = middle(); // 120, 60 in a 500 x 400 room
    {
        CHmTransformDlg dialog(nullptr);
        Click(dialog, "BtnMirror");
    }
    // 500 - 120 = 380 across, with the height of the place unchanged.
    EXPECT_NEAR(middle().x, 500 - start.x, 0.5);
    EXPECT_NEAR(middle().y, start.y, 0.5);
    {
        CHmTransformDlg dialog(nullptr);
        Click(dialog, "BtnFlip");
    }
    // The mirrored x must outlast the flip, and y becomes 400 - 60 = 340.
    EXPECT_NEAR(middle().x, 500 - start.x, 0.5);
    EXPECT_NEAR(middle().y, 400 - start.y, 0.5);
    // The room keeps its width, so the middle has moved within the same walls and not along with a
    // shifted or resized plan.
    EXPECT_NEAR(m_pProject->m_dWidth, 500, 0.5);
    // Mirroring and flipping again gives the first plan back.
    for (const char* button : {"BtnMirror", "BtnFlip"})
    {
        CHmTransformDlg dialog(nullptr);
        Click(dialog, button);
    }
    EXPECT_NEAR(middle().x, start.x, 0.5);
    EXPECT_NEAR(middle().y, start.y, 0.5);
}
