// The touch menus and the mover pad: what each menu lists, which floor
// items are enabled, the layer menu's marked layer, where a menu is placed
// next to its button, adding a layer from the menu, the commands reaching
// the window, and the pad's nudges while an arrow is held.

#include <gtest/gtest.h>

#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "editors/SpecialEditorInterface.h"
#include "support/WaitFor.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/TouchMenuOtherDlg.h"
#include "mainwindow/TouchMoverDlg.h"
#include "widgets/CustomWidgets.h"

namespace
{
// Builds the touch menus and the mover pad over a real window and works them as a finger or mouse
// would, reading the results from the project. The helpers find a menu's entries by walking its
// page's layout, so their order is the order on screen, and recognise a command by the value its
// label carries. A command that opens a modal dialog blocks until the dialog closes, so whatever
// answers it has to be set up before the click. The pad cases stop the repeat timer and call its
// handler themselves, which makes the number of nudges independent of the machine's speed.
std::vector<CHmHomeFormClickableLabel*> Items(QWidget* page)
{
    std::vector<CHmHomeFormClickableLabel*> items;
    for (int i = 0; i < page->layout()->count(); ++i)
        if (auto* item = qobject_cast<CHmHomeFormClickableLabel*>(page->layout()->itemAt(i)->widget()))
            items.push_back(item);
    return items;
}

// The command codes, or layer indexes in the layer menu, in layout order. Widgets of another type,
// such as separators, are left out by Items.
std::vector<int> Values(QWidget* page)
{
    std::vector<int> values;
    for (CHmHomeFormClickableLabel* item : Items(page))
        values.push_back(static_cast<int>(item->m_nUserValue));
    return values;
}

// Returns null when the page has no such item; the callers use the result unchecked, so they ask
// for values the menu is known to list.
CHmHomeFormClickableLabel* ItemWithValue(QWidget* page, int value)
{
    for (CHmHomeFormClickableLabel* item : Items(page))
        if (item->m_nUserValue == value)
            return item;
    return nullptr;
}

void Click(QWidget* item)
{
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(5, 5));
}

// Closes the first modal window that comes up, recording its kind.
void RejectNextModal(QString* seen)
{
    // Tries again every 20 ms until a modal is up, because the window may need a while to open it.
    // Call this before the command that blocks, and keep the string behind seen alive until the
    // modal has come.
    QTimer::singleShot(20,
                       [seen]()
                       {
                           if (QWidget* modal = QApplication::activeModalWidget())
                           {
                               *seen = modal->metaObject()->className();
                               if (auto* dialog = qobject_cast<QDialog*>(modal))
                                   dialog->reject();
                           }
                           else
                               RejectNextModal(seen);
                       });
}
} // namespace

TEST(TouchMenus, EachMenuListsItsCommandsInOrder)
{
    CHmWindowUnderTest window;
    struct SCase
    {
        int code;
        std::vector<int> page;
    } cases[] = {
        {72, {73, 74, 75, 76}},
        {36, {6, 7, 83, 84, 85, 86}},
    };
    for (const SCase& c : cases)
    {
        CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(c.code), nullptr, window.Window());
        EXPECT_EQ(Values(menu.GetForm()->page), c.page) << c.code;
        // The title is the toolbar hint of the button that opens the menu, so the two cannot drift
        // apart unnoticed.
        EXPECT_EQ(menu.GetForm()->lbTitle->text(), QString(HM_GetCore()->GetMainToolbarButtonHint(
                                                       static_cast<EHmMainToolbarButtonCode>(c.code), false)));
        // The menu is never shown in this case, so isVisible would be false for every child;
        // isHidden tells whether the button itself was hidden.
        EXPECT_TRUE(menu.GetForm()->btnBack->isHidden());
    }
    CHmTouchMenuOtherDlg more(static_cast<EHmMainToolbarButtonCode>(37), nullptr, window.Window());
    const std::vector<CHmHomeFormClickableLabel*> items = Items(more.GetForm()->page);
    // Two entries checked by their text, then the eleven codes compared below.
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items[0]->text(), "Floor");
    EXPECT_TRUE(items[0]->m_bArrow);
    EXPECT_EQ(items[1]->text(), "Add Layer");
    const std::vector<int> codes = Values(more.GetForm()->page);
    // The first two values are skipped, as those entries are checked by text above.
    EXPECT_EQ(std::vector<int>(codes.begin() + 2, codes.end()),
              (std::vector<int>{79, 101, 102, 96, 104, 105, 106, 107, 12, 24, 69}));
    // The floor page repeats the four commands of the menu with code 72.
    EXPECT_EQ(Values(more.GetForm()->pageFloor), (std::vector<int>{73, 74, 75, 76}));
    // The arrow item enters the floor page; the back button returns.
    Click(items[0]);
    // Page 0 is the list the menu opens with, page 1 the floor page.
    EXPECT_EQ(more.GetForm()->stackedWidget->currentIndex(), 1);
    EXPECT_EQ(more.GetForm()->lbTitle->text(), "Floor");
    EXPECT_FALSE(more.GetForm()->btnBack->isHidden());
    more.GetForm()->btnBack->click();
    EXPECT_EQ(more.GetForm()->stackedWidget->currentIndex(), 0);
    EXPECT_TRUE(more.GetForm()->btnBack->isHidden());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(more.grab().save(QString(VELLOMAR_ARTEFACTS) + "/touch_menu_more_functions.png"));
}

TEST(TouchMenus, TheFloorSwapItemsNeedAFloorAboveOrBelow)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = window.Core();
    // Builds a new menu for every reading, so that the items' state follows the floor that is
    // current at that moment. The pair holds item 75, which needs a floor above, and item 76,
    // which needs one below.
    auto swaps = [&window]()
    {
        CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(72), nullptr, window.Window());
        QWidget* page = menu.GetForm()->page;
        return std::make_pair(ItemWithValue(page, 75)->isEnabled(), ItemWithValue(page, 76)->isEnabled());
    };
    ASSERT_EQ(window.Project()->GetFloorCount(), 1);
    EXPECT_EQ(swaps(), std::make_pair(false, false));
    // Keep the inner walls of the new floors.
    CHmModalAnswers answers;
    answers.Button(3);
    answers.Button(3);
    // Armed before the floors are added, with one answer for each of the two questions, since
    // AddNewFloor does not return until its question is answered.
    answers.Arm();
    core->AddNewFloor();
    core->AddNewFloor();
    ASSERT_EQ(window.Project()->GetFloorCount(), 3);
    core->GoToFloor(2);
    // Floors count from 0, so floor 2 of three is the top one: nothing above it, one below.
    EXPECT_EQ(swaps(), std::make_pair(false, true));
    core->GoToFloor(1);
    EXPECT_EQ(swaps(), std::make_pair(true, true));
    core->GoToFloor(0);
    EXPECT_EQ(swaps(), std::make_pair(true, false));
}

TEST(TouchMenus, TheLayerMenuListsTheLayersFromTheTopAndMarksTheSelectionsLayer)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = window.Core();
    CHmFloor* floor = window.Project()->GetFloor();
    // With nothing selected there is no object to take the layer from; the only layer is still
    // marked.
    core->ClearSelection(false);
    {
        CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(144), nullptr, window.Window());
        const auto items = Items(menu.GetForm()->page);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_TRUE(items[0]->isHighlighted());
    }
    floor->m_Layers.AddLayer("Second");
    floor->m_Layers.AddLayer("Third");
    ASSERT_GE(floor->m_nPartCount, 1);
    // Set before the object is selected and the menu is built, so that the menu finds layer 1 and
    // not the bottom one.
    floor->m_Parts[0].m_nLayer = 1;
    core->AddToSelection(0, false);
    CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(144), nullptr, window.Window());
    // The highest index comes first, so position 0 on the page is layer 2, "Third"; the value, not
    // the position, names the layer.
    EXPECT_EQ(Values(menu.GetForm()->page), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Items(menu.GetForm()->page)[0]->text(), "Third");
    for (CHmHomeFormClickableLabel* item : Items(menu.GetForm()->page))
        EXPECT_EQ(item->isHighlighted(), item->m_nUserValue == 1) << item->m_nUserValue;
    // Choosing a layer moves the selection there and closes the menu.
    menu.show();
    Click(ItemWithValue(menu.GetForm()->page, 2));
    EXPECT_EQ(floor->m_Parts[0].m_nLayer, 2);
    EXPECT_FALSE(menu.isVisible());
}

TEST(TouchMenus, TheSamplesPageOpensTheFileEachItemShows)
{
    CHmWindowUnderTest window;
    CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(3), nullptr, window.Window());
    const std::vector<int> codes = Values(menu.GetForm()->page);
    // Compares just the three fixed commands. The entry after them, at index 3, leads to the
    // samples page and is clicked below.
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 3), (std::vector<int>{1, 2, 80}));
    // QDir sorts by name unless told otherwise, and the page has to list the files in that same
    // order for the comparison by index.
    const QFileInfoList files =
        QDir(QString(window.Core()->GetSamplesFolder())).entryInfoList(QStringList() << "*.vep");
    // The case later takes the last file and the last item, which must exist.
    ASSERT_FALSE(files.isEmpty());
    const auto samples = Items(menu.GetForm()->pageFloor);
    ASSERT_EQ(samples.size(), static_cast<size_t>(files.size()));
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(samples[i]->text(), files[i].completeBaseName());
    menu.show();
    Click(Items(menu.GetForm()->page)[3]);
    ASSERT_EQ(menu.GetForm()->stackedWidget->currentIndex(), 1);
    EXPECT_EQ(menu.GetForm()->lbTitle->text(), "Samples");
    // A sample opens untitled and goes first into the recent files.
    HM_GetOptions()->sRecent[0].Clear();
    Click(samples.back());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(QString(HM_GetOptions()->sRecent[0]).endsWith(files.back().fileName()))
        << HM_GetOptions()->sRecent[0].c_str();
}

TEST(TouchMenus, AMenuStaysInsideTheWindowBesideItsButton)
{
    CHmWindowUnderTest window;
    window->resize(900, 600);
    window->show();
    // Declared after the window, its parent, so it is destroyed first; otherwise the window would
    // delete an object on the stack.
    QWidget anchor(window.Window());
    anchor.resize(30, 30);
    struct SCase
    {
        int code;
        QPoint at;
    } cases[] = {{37, {865, 40}}, {37, {0, 0}}, {72, {0, 0}}, {144, {0, 300}}, {144, {865, 0}}};
    for (const SCase& c : cases)
    {
        anchor.move(c.at);
        // The menu takes its place while it is constructed, so its position can be read without
        // showing it.
        CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(c.code), &anchor, window.Window());
        const QPoint topLeft = window->mapFromGlobal(menu.pos());
        EXPECT_GE(topLeft.x(), 0) << c.code;
        EXPECT_GE(topLeft.y(), 0) << c.code;
        EXPECT_LE(topLeft.x() + menu.frameSize().width(), window->width() - 1) << c.code;
        EXPECT_LE(topLeft.y() + menu.frameSize().height(), window->height()) << c.code;
    }
    // Below the button for the main toolbar's menus, above it for the floor
    // menu, left of it for the layer menu.
    anchor.move(400, 250);
    CHmTouchMenuOtherDlg below(static_cast<EHmMainToolbarButtonCode>(36), &anchor, window.Window());
    // The menu starts on the button's last pixel row: 30 pixels high from y = 250, that is row
    // 279, or 250 + 29.
    EXPECT_EQ(window->mapFromGlobal(below.pos()).y(), 250 + 29);
    CHmTouchMenuOtherDlg above(static_cast<EHmMainToolbarButtonCode>(72), &anchor, window.Window());
    // The menu's lower edge meets the button's top at y = 250, whatever height the menu has.
    EXPECT_EQ(window->mapFromGlobal(above.pos()).y(), 250 - above.frameSize().height());
    CHmTouchMenuOtherDlg left(static_cast<EHmMainToolbarButtonCode>(144), &anchor, window.Window());
    // Its right edge meets the button's left side at x = 400 in the same way.
    EXPECT_EQ(window->mapFromGlobal(left.pos()).x(), 400 - left.frameSize().width());
}

TEST(TouchMenus, AddingALayerAsksForItsNameAndKeepsTheMenuOpenWhenCancelled)
{
    CHmWindowUnderTest window;
    CHmFloor* floor = window.Project()->GetFloor();
    const int before = floor->m_Layers.GetLayerCount();
    CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(37), nullptr, window.Window());
    menu.show();
    QWidget* add = Items(menu.GetForm()->page)[1];
    QString proposed;
    // The click below does not return while the name dialog is open, so the timer is started first
    // and fires inside the dialog's own event loop.
    QTimer::singleShot(20,
                       [&proposed]()
                       {
                           auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(ask, nullptr);
                           proposed = ask->textValue();
                           ask->reject();
                       });
    Click(add);
    // The number offered is the present layer count, which is also the index the new layer will
    // get.
    EXPECT_EQ(proposed, QString("Layer %1").arg(before));
    EXPECT_EQ(floor->m_Layers.GetLayerCount(), before);
    EXPECT_TRUE(menu.isVisible());
    QTimer::singleShot(20,
                       []()
                       {
                           auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(ask, nullptr);
                           // An empty name is accepted and replaced by the proposed one, so the
                           // layer is never left nameless here.
                           ask->setTextValue(QString());
                           ask->accept();
                       });
    Click(add);
    ASSERT_EQ(floor->m_Layers.GetLayerCount(), before + 1);
    EXPECT_EQ(QString(floor->m_Layers.GetLayerName(before)), proposed);
    EXPECT_FALSE(menu.isVisible());
}

TEST(TouchMenus, AnItemRunsItsCommandAfterTheMenuIsGone)
{
    CHmWindowUnderTest window;
    CHmTouchMenuOtherDlg menu(static_cast<EHmMainToolbarButtonCode>(72), nullptr, window.Window());
    menu.show();
    CHmModalAnswers answers;
    // Adding a floor asks a question of its own, which has to be answered while the click is still
    // running.
    answers.Button(3);
    answers.Arm();
    Click(ItemWithValue(menu.GetForm()->page, 73));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(window.Project()->GetFloorCount(), 2);
}

TEST(TouchMenus, TheWindowOpensTheMenusAndThePadForTheirCommands)
{
    CHmWindowUnderTest window;
    window->show();
    // The first start's language question comes once the window is up; on a
    // busy machine it would come while the first menu is awaited.
    ASSERT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 30000));
    // Index -1 goes with the plain button code and no entry chosen, which makes the window open
    // the menu.
    const std::pair<int, int> commands[] = {{3, -1}, {36, -1}, {37, -1}, {72, -1}, {144, -1}};
    for (const auto& [code, index] : commands)
    {
        QString seen;
        RejectNextModal(&seen);
        // Returns once the modal has been rejected by the timer, so seen is filled in when it is
        // compared.
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(code), index);
        EXPECT_EQ(seen, "CHmTouchMenuOtherDlg") << code;
    }
    QString seen;
    RejectNextModal(&seen);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(135), -1);
    EXPECT_EQ(seen, "CHmTouchMoverDlg");
}

// ---- The mover pad ---------------------------------------------------------------

namespace
{
// The pad over the window with one object selected; its timer is stopped so
// the case ticks it.
struct SHmPadFixture
{
    // Declared before the pad, which has the window as its parent, so that the pad is destroyed
    // first.
    CHmWindowUnderTest window;
    std::unique_ptr<CHmTouchMoverDlg> pad;
    int index = 0;
    SHmPadFixture()
    {
        // A free-standing object: one set into a wall keeps to its wall.
        const CHmFloor* floor = window.Project()->GetFloor();
        // Passes over objects tied to a wall and slots not in use. The plan the window starts with
        // has to hold a free object, since index is used without a further check.
        while (index < floor->m_nPartCount && (floor->m_Parts[index].m_bSnapToWall || !floor->m_Parts[index].m_bUsed))
            ++index;
        window.Core()->ClearSelection(false);
        window.Core()->AddToSelection(index, false);
        pad = std::make_unique<CHmTouchMoverDlg>(window.Window());
        // From here on time does not move the object; a case calls on_MoveTimerFire once for each
        // tick it wants.
        pad->GetRepeatTimer()->stop();
    }
    CHmDPoint Position() const
    {
        const CHmPart& part = window.Project()->GetFloor()->m_Parts[index];
        return CHmDPoint(part.m_dPosX, part.m_dPosY);
    }
    // The plan distance of one nudge, measured with one more nudge.
    double OneNudgeUp()
    {
        // This really moves the object, so a case must read the position it wants to measure
        // before calling it. Upwards y falls, hence before minus after.
        const CHmDPoint before = Position();
        window.Core()->MainViewKeyArrowsPressed(HmKey_Up, HM_KEY_CTRL);
        return before.y - Position().y;
    }
};
} // namespace

TEST(TouchMoverPad, AnArrowHeldForTenTicksNudgesSixTimes)
{
    SHmPadFixture f;
    const CHmDPoint start = f.Position();
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(f.pad->grab().save(QString(VELLOMAR_ARTEFACTS) + "/touch_mover_pad.png"));
    QPushButton* up = f.pad->GetForm()->BtnUp;
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(f.pad->GetHeldArrow(), HmKey_Up);
    for (int tick = 0; tick < 10; ++tick)
        f.pad->on_MoveTimerFire();
    QTest::mouseRelease(up, Qt::LeftButton);
    // Covers the press, all ten ticks and the release. It is taken before OneNudgeUp, which shifts
    // the object once more.
    const double moved = start.y - f.Position().y;
    const double step = f.OneNudgeUp();
    // A step of zero would make the comparison below pass with an object that never moved.
    ASSERT_GT(step, 0.0);
    // Six steps for ten ticks: holding the arrow does not nudge on every tick.
    EXPECT_NEAR(moved, 6 * step, 1e-9);
    EXPECT_EQ(f.pad->GetHeldArrow(), 0);
    EXPECT_DOUBLE_EQ(f.Position().x, start.x);
}

TEST(TouchMoverPad, AClickQuickerThanATickNudgesOnceAndATouchTapNotAtAll)
{
    SHmPadFixture f;
    const CHmDPoint start = f.Position();
    // Press and release both come before a tick, so the nudge cannot have come from the timer
    // handler.
    QTest::mouseClick(f.pad->GetForm()->BtnDown, Qt::LeftButton);
    const CHmDPoint afterClick = f.Position();
    EXPECT_GT(afterClick.y, start.y);
    f.pad->on_MoveTimerFire();
    // The click has let go of the arrow, so a late tick adds nothing.
    EXPECT_DOUBLE_EQ(f.Position().y, afterClick.y);

    f.pad->show();
    QPushButton* up = f.pad->GetForm()->BtnUp;
    static QPointingDevice* screen = QTest::createTouchDevice();
    // The touch is sent to the pad with positions relative to the pad, so the point inside the
    // button has to be mapped to it.
    const QPoint onUp = up->mapTo(f.pad.get(), QPoint(10, 10));
    QTest::touchEvent(f.pad.get(), screen).press(0, onUp);
    EXPECT_EQ(f.pad->GetHeldArrow(), HmKey_Up);
    QTest::touchEvent(f.pad.get(), screen).release(0, onUp);
    EXPECT_EQ(f.pad->GetHeldArrow(), 0);
    f.pad->on_MoveTimerFire();
    // The arrow was held from press to release but no tick fell in between, so the object stays
    // where the click had put it.
    EXPECT_DOUBLE_EQ(f.Position().y, afterClick.y);
}

TEST(TouchMoverPad, TheRotationButtonsTurnTheSelectionAndHideWhileAnEditorRuns)
{
    SHmPadFixture f;
    // A reference into the floor's array, so the angles read below are the current ones.
    CHmPart& part = f.window.Project()->GetFloor()->m_Parts[f.index];
    const double angle = part.m_dRotation;
    f.pad->GetForm()->BtnRotR->click();
    // Adding 360 before the remainder brings the difference into one turn: from 270 to 0 gives 0 -
    // 270 + 360 = 90, and from 0 to 90 gives 450, again 90.
    EXPECT_NEAR(std::fmod(part.m_dRotation - angle + 360.0, 360.0), 90.0, 1e-9);
    f.pad->GetForm()->BtnRotL->click();
    EXPECT_NEAR(std::fmod(part.m_dRotation - angle + 360.0, 360.0), 0.0, 1e-9);
    EXPECT_FALSE(f.pad->GetForm()->BtnRotL->isHidden());

    // Starts an editor, which the assertion confirms before the second pad is built.
    f.window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(22), -1);
    ASSERT_NE(f.window.Core()->GetActiveEditor(), nullptr);
    // A new pad, because the check is on how the buttons are set up when a pad opens during
    // editing. The arrows stay available.
    CHmTouchMoverDlg editing(f.window.Window());
    EXPECT_TRUE(editing.GetForm()->BtnRotL->isHidden());
    EXPECT_TRUE(editing.GetForm()->BtnRotR->isHidden());
    EXPECT_FALSE(editing.GetForm()->BtnUp->isHidden());
    // Ends the editor again, so that the window does not close with one still running.
    f.window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(16), -1);
    EXPECT_EQ(f.window.Core()->GetActiveEditor(), nullptr);
}
