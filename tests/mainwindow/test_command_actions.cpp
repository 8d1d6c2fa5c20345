// Every menu item and button takes its text, key and icon from the core's
// command table. A wrong key mapping gives a command a key the user never
// pressed, two commands on one key make the toolkit fire neither, and a
// wrong interface mask puts touch buttons on the desktop toolbar. These
// cases check the mapping, the registry and the desktop toolbar.

#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <map>
#include <set>

#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"

TEST(CommandActions, CoreShortcutsMapToTheToolkitsKeys)
{
    struct Case
    {
        unsigned modifiers;
        int key;
        QKeySequence expected;
    };
    // The row with HmKey_F1 + 3 expects F4, so the core's function keys have to be numbered
    // without gaps. Letters and digits are passed as plain characters, and the named keys have
    // codes of their own.
    const Case cases[] = {
        {HM_KEY_CTRL, 'S', QKeySequence(Qt::CTRL | Qt::Key_S)},
        {HM_KEY_CTRL, 'Z', QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {HM_KEY_CTRL | HM_KEY_SHIFT, 'S', QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {0, HmKey_Delete, QKeySequence(Qt::Key_Delete)},
        {HM_KEY_ALT, HmKey_F1 + 3, QKeySequence(Qt::ALT | Qt::Key_F4)},
        {0, '+', QKeySequence(Qt::Key_Plus)},
        {HM_KEY_CTRL, '5', QKeySequence(Qt::CTRL | Qt::Key_5)},
        {HM_KEY_SHIFT, HmKey_PageDown, QKeySequence(Qt::SHIFT | Qt::Key_PageDown)},
        {HM_KEY_CTRL, ',', QKeySequence(Qt::CTRL)}, // no key of its own: the modifiers alone
    };
    for (const Case& c : cases)
    {
        const QList<QKeySequence> keys = CHmAction::ShortcutFromCore(c.modifiers, c.key);
        ASSERT_FALSE(keys.isEmpty()) << c.key;
        // The first entry is the one a menu displays, so the core's own key has to stand there
        // even when platform keys follow it.
        EXPECT_EQ(keys.first(), c.expected) << c.key;
        // Only the usual Control letters bring the platform's keys along.
        if (c.key != 'S' && c.key != 'Z')
            EXPECT_EQ(keys.size(), 1) << c.key;
    }
}

// The usual Control letters keep the core's key, first, so that the menu
// shows it, and every key the platform binds to the same command; the
// platform's Redo and Deselect are other keys than the core's.
TEST(CommandActions, StandardControlLettersKeepTheCoresKeyAndEveryPlatformBinding)
{
    const std::pair<char, QKeySequence::StandardKey> letters[] = {
        {'A', QKeySequence::SelectAll}, {'C', QKeySequence::Copy}, {'D', QKeySequence::Deselect},
        {'N', QKeySequence::New},       {'O', QKeySequence::Open}, {'P', QKeySequence::Print},
        {'S', QKeySequence::Save},      {'V', QKeySequence::Paste}, {'X', QKeySequence::Cut},
        {'Y', QKeySequence::Redo},      {'Z', QKeySequence::Undo},
    };
    for (const auto& [letter, standard] : letters)
    {
        const QList<QKeySequence> keys = CHmAction::ShortcutFromCore(HM_KEY_CTRL, letter);
        ASSERT_FALSE(keys.isEmpty()) << letter;
        // Letter keys have consecutive codes in the toolkit: 'S' - 'A' is 18, and Key_A + 18 is
        // Key_S.
        EXPECT_EQ(keys.first(), QKeySequence(Qt::CTRL | (Qt::Key_A + (letter - 'A')))) << letter;
        // A platform may bind several keys to a command or none at all. With none, this loop has
        // nothing to demand and the core's key stands alone.
        for (const QKeySequence& binding : QKeySequence::keyBindings(standard))
            EXPECT_TRUE(keys.contains(binding)) << letter << " lacks " << binding.toString().toStdString();
        // The core's key is often one of the platform's bindings too, as with Ctrl+S for Save. It
        // has to be merged into the list, because a second copy would be a duplicate.
        EXPECT_EQ(keys.count(keys.first()), 1) << letter;
    }
}

TEST(CommandActions, NoTwoCommandsOfTheMenusAndToolbarShareAKey)
{
    CHmWindowUnderTest window;
    const QList<QAction*> onToolbar = window->GetMainToolbar()->actions();
    std::vector<QAction*> reachable(onToolbar.begin(), onToolbar.end());
    // The search goes through all levels below the window, so submenus are covered along with the
    // main menus.
    for (QMenu* menu : window->findChildren<QMenu*>())
        for (QAction* item : menu->actions())
            reachable.push_back(item);
    std::map<QString, int> owners;
    std::set<QAction*> seen;
    for (QAction* item : reachable)
    {
        auto* action = dynamic_cast<CHmAction*>(item);
        // The same action can sit both in a menu and on the toolbar and must not clash with
        // itself, hence the set of those already seen. The null test has to come first because the
        // later conditions use the pointer.
        if (!action || action->shortcut().isEmpty() || !seen.insert(action).second)
            continue;
        // All keys of an action are compared, not just the one shown, since an added platform key
        // can collide as well.
        for (const QKeySequence& sequence : action->shortcuts())
        {
            const QString key = sequence.toString();
            // When the key is already taken, emplace keeps the old entry, so the message can name
            // the first owner next to the newcomer.
            const auto [it, added] = owners.emplace(key, action->GetCode());
            EXPECT_TRUE(added) << key.toStdString() << ": codes " << it->second << " and " << action->GetCode();
        }
    }
    // The common keys are there.
    EXPECT_EQ(window->GetMainToolbar()->FindAction(18)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(window->GetMainToolbar()->FindAction(5)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST(CommandActions, TheRegistryKeepsOneActionPerCodeAndListIndex)
{
    CHmWindowUnderTest window;
    CHmMainToolbar* bar = window->GetMainToolbar();
    // The key is (code + 1) * 100000 + index, so index -1 of code 2 becomes 299999 and index 7 of
    // code 25 becomes 2600007. An index of 99999 would equal the key of the next code's index -1,
    // so list indexes have to stay below that.
    EXPECT_EQ(CHmMainToolbar::RegistryKey(2, -1), 3 * 100000 - 1);
    EXPECT_EQ(CHmMainToolbar::RegistryKey(25, 7), 26 * 100000 + 7);
    CHmAction* open = bar->FindAction(2);
    ASSERT_NE(open, nullptr);
    // Asking to add an action that exists returns the existing one, so everything connected to it
    // stays valid.
    EXPECT_EQ(bar->FindAddAction(2), open);
    // Plain finding creates nothing, and the entry of index -1 does not stand in for another
    // index.
    EXPECT_EQ(bar->FindAction(2, 3), nullptr);
    CHmAction* entry = bar->FindAddAction(2, 3);
    EXPECT_NE(entry, open);
    bar->RemoveAction(entry);
    EXPECT_EQ(bar->FindAction(2, 3), nullptr);
    // Removing the list entry must leave the command's own action intact, although both share the
    // code.
    EXPECT_FALSE(open->text().isEmpty());
}

TEST(CommandActions, TheKeylessVariantTriggersTheCommandOnce)
{
    CHmWindowUnderTest window;
    CHmAction* paste = window->GetMainToolbar()->FindAction(95);
    ASSERT_NE(paste, nullptr);
    ASSERT_FALSE(paste->shortcut().isEmpty());
    CHmAction* variant = paste->GetNoShortcutVariant();
    EXPECT_NE(variant, paste);
    // The variant is made once and then reused, so asking again does not pile up actions.
    EXPECT_EQ(paste->GetNoShortcutVariant(), variant);
    EXPECT_TRUE(variant->shortcut().isEmpty());
    // The spy watches the original action, which shows that the variant passes its trigger on
    // instead of running the command by itself.
    QSignalSpy spy(paste, &QAction::triggered);
    variant->trigger();
    EXPECT_EQ(spy.count(), 1);
}

TEST(CommandActions, TheDesktopToolbarLeavesOutTheTouchCommandsAndLoneSeparators)
{
    CHmWindowUnderTest window;
    CHmMainToolbar* bar = window->GetMainToolbar();
    // Collects the codes in toolbar order. The cast drops items that are not command actions.
    std::vector<int> codes;
    for (QAction* item : bar->actions())
        if (auto* action = dynamic_cast<CHmAction*>(item))
            codes.push_back(action->GetCode());
    for (int touchOnly : {3, 23, 25, 29, 35, 36, 37, 70, 38})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), touchOnly), 0) << touchOnly;
    // Exactly one is demanded, so a command placed on the bar twice fails just like a missing one.
    for (int desktop : {1, 2, 5, 7, 18, 19, 30, 32, 33, 68, 71})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), desktop), 1) << desktop;
    // No separator shows first, twice in a row or last.
    bool previousWasSeparator = true;
    for (QAction* item : bar->actions())
    {
        // Hidden items are passed over because only the visible row counts: two separators with
        // nothing but hidden buttons between them would look like a double one.
        if (!item->isVisible())
            continue;
        if (item->isSeparator())
        {
            // The flag starts as true, which makes a separator at the very beginning fail here as
            // well.
            EXPECT_FALSE(previousWasSeparator);
            previousWasSeparator = true;
        }
        else
            previousWasSeparator = false;
    }
    // Catches a separator at the end. A bar with no visible item fails too, since the flag would
    // still have its starting value.
    EXPECT_FALSE(previousWasSeparator);
}

TEST(CommandActions, MenusHoldTheirCommandsInOrder)
{
    CHmWindowUnderTest window;
    auto codesOf = [](QMenu* menu) {
        std::vector<int> codes;
        for (QAction* item : menu->actions())
            if (auto* action = dynamic_cast<CHmAction*>(item))
                codes.push_back(action->GetCode());
        return codes;
    };
    // Whole lists are compared, so a missing, extra or misplaced command fails each of these
    // checks.
    EXPECT_EQ(codesOf(window->m_pMenuEdit), (std::vector<int>{18, 19, 93, 94, 95, 96, 97}));
    EXPECT_EQ(codesOf(window->m_pMenuFloor), (std::vector<int>{73, 74, 75, 76, 77, 78}));
    EXPECT_EQ(codesOf(window->m_pMenuView),
              (std::vector<int>{31, 32, 33, 30, 34, 68, 69, 62, 63, 65, 66, 109, 108, 110, 111, 112, 113}));
    ASSERT_NE(window->m_pSamplesMenu, nullptr);
    // The lambda reads the menu through its pointer, so a null has to stop the case before the
    // next line.
    ASSERT_NE(window->m_pExportMenu, nullptr);
    EXPECT_EQ(codesOf(window->m_pExportMenu), (std::vector<int>{83, 84, 85, 86, 87}));
}

TEST(CommandActions, AWindowNotYetBuiltSaysSoPlainly)
{
    int pending = -1;
    // Looks for the first pending code from 1 to 399 and stops there. The case thus needs no
    // change when a particular command gets its window.
    for (int code = 1; code < 400 && pending < 0; ++code)
        if (HM_IsPendingCommand(code))
            pending = code;
    if (pending < 0)
        GTEST_SKIP() << "every window is built";
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    answers.Button(HM_MSG_OK);
    // The answer has to be armed before the command runs, because a modal message holds up the
    // call until someone closes it.
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(pending), -1);
    // Exactly one message is expected, and the size has to be confirmed before the first element
    // is read.
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].text.endsWith("not available yet."));
}

TEST(CommandActions, DarkIconsTurnTheirGreyLightOnlyWhenAskedTo)
{
    CHmWindowUnderTest window;
    const CHmString svg = window.Host().WriteFile(
        "icon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                    "<rect width=\"10\" height=\"10\" fill=\"#464646\"/></svg>");
    // The pixmap function is static and is not handed the mode, so the flag is raised before the
    // first two pictures and lowered before the third.
    window->m_bGuiDarkMode = true;
    const QImage adapted = CHmMainToolbar::DpiScaledPixmap(svg, 32, true, false).toImage();
    const QImage kept = CHmMainToolbar::DpiScaledPixmap(svg, 32, false, false).toImage();
    window->m_bGuiDarkMode = false;
    // A size of 0 asks for the default size, which the check below expects to be 25 by 25.
    const QImage light = CHmMainToolbar::DpiScaledPixmap(svg, 0, true, false).toImage();
    EXPECT_EQ(adapted.size(), QSize(32, 32));
    EXPECT_EQ(light.size(), QSize(25, 25));
    // Samples are taken near the centre, at 16 of 32 and 12 of 25, where smoothing along the edges
    // cannot change the colour.
    EXPECT_EQ(adapted.pixelColor(16, 16), QColor("#E0E0E0"));
    EXPECT_EQ(kept.pixelColor(16, 16), QColor("#464646"));
    EXPECT_EQ(light.pixelColor(12, 12), QColor("#464646"));
}

TEST(CommandActions, AnAmpersandInACommandsTextIsShownAsItselfNotTakenAsAMnemonic)
{
    CHmWindowUnderTest window;
    QAction* blackAndWhite = nullptr;
    for (QMenu* menu : window->findChildren<QMenu*>())
        for (QAction* item : menu->actions())
        {
            // What a menu shows: "&&" is an ampersand, a lone "&" marks the
            // next letter. Only the recent files number themselves so.
            auto* action = dynamic_cast<CHmAction*>(item);
            // Code 8 is left out because its text starts with a real mnemonic, such as "&1" before
            // the file name.
            if (!action || action->GetCode() == 8)
                continue;
            const QString text = item->text();
            // Pairs are removed first, so any ampersand left over is a lone one: "Black && White"
            // leaves none, while "&Open" would leave one. The copy is needed because remove
            // changes the string it is called on.
            EXPECT_FALSE(QString(text).remove("&&").contains('&')) << text.toStdString();
            if (action->GetCode() == 108)
                blackAndWhite = action;
        }
    // Shows that the loop really met command 108, and protects the two checks that follow from a
    // null pointer.
    ASSERT_NE(blackAndWhite, nullptr);
    EXPECT_EQ(blackAndWhite->iconText(), "Draw in Black & White");
    // A tooltip does not treat the ampersand as a mnemonic mark, so a doubled one would be shown
    // to the user as two.
    EXPECT_FALSE(blackAndWhite->toolTip().contains("&&")) << blackAndWhite->toolTip().toStdString();
}
