// The page tree of a library as the library windows list it (a page is
// indented only under a parent on the current chain, and the list keeps one
// row per page in page order), and the "Save to Library" dialog built on it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "app/AppCore.h"
#include "library/NewLibItemDlg.h"
#include "library/UserLibEditDlg.h"
#include "libraries/LibraryPages.h"
#include "mainwindow/PanelTestSupport.h"
#include "library/UserPageTestSupport.h"

namespace
{

// These tests look at the page list first as plain data and then inside the dialog that uses it.
// Rows() lets CHmUserLibEditDlg::FillLibPagesView fill a throwaway list and reads back level and
// text, and Levels() keeps the levels alone. One rule links the parts: a row number is the page's
// index, which GetParams() returns and which a saved part carries as m_nUserLibID. The dialog
// tests set the pages of the core's user library before they build the dialog.
CHmLibraryPage Page(const char* name, const char* parent = "")
{
    return HmTestUserPage(name, parent);
}

struct SRow
{
    int level;
    QString text;
    // Lets EXPECT_EQ compare whole vectors of rows. Level and text are compared apart, so a right
    // level with wrong blanks still fails.
    bool operator==(const SRow& other) const { return level == other.level && text == other.text; }
};

std::vector<SRow> Rows(const std::vector<CHmLibraryPage>& pages)
{
    QListWidget list;
    // The menu is optional; with null only the list is filled.
    CHmUserLibEditDlg::FillLibPagesView(&list, nullptr, pages);
    std::vector<SRow> rows;
    for (int i = 0; i < list.count(); ++i)
        rows.push_back({list.item(i)->data(Qt::UserRole).toInt(), list.item(i)->text()});
    return rows;
}

std::vector<int> Levels(const std::vector<CHmLibraryPage>& pages)
{
    std::vector<int> levels;
    for (const SRow& row : Rows(pages))
        levels.push_back(row.level);
    return levels;
}

TEST(LibraryPageTree, SubPagesAreIndentedThreeBlanksPerLevelUnderTheirParents)
{
    const std::vector<SRow> rows = Rows({Page("A", ""), Page("B", "A"), Page("C", "B"), Page("D", "A")});
    // C names B at level 1 and so gets level 2 and six blanks. D names A, which is still on the
    // chain, and falls back to level 1.
    const std::vector<SRow> expected = {{0, "A"}, {1, "   B"}, {2, "      C"}, {1, "   D"}};
    EXPECT_EQ(rows, expected);
}

TEST(LibraryPageTree, APageWhoseParentIsNotOnTheCurrentChainStaysFlushLeft)
{
    // In the first case C stays at 0 although B stands right before it, because B itself did not
    // join the chain. In the second, A is the first page and starts a chain whatever parent it
    // names, so B gets 1. In the last, E at level 0 ends the chain A, B, and C no longer finds its
    // parent.
    const struct
    {
        const char* what;
        std::vector<CHmLibraryPage> pages;
        std::vector<int> levels;
    } cases[] = {
        {"unknown parent", {Page("A", ""), Page("B", "X"), Page("C", "B")}, {0, 0, 0}},
        {"first page names a parent", {Page("A", "X"), Page("B", "A")}, {0, 1}},
        {"parent comes later", {Page("A", ""), Page("B", "C"), Page("C", "")}, {0, 0, 0}},
        {"parent differs in case", {Page("A", ""), Page("B", "a")}, {0, 0}},
        {"parent left behind", {Page("A", ""), Page("B", "A"), Page("E", ""), Page("C", "B")}, {0, 1, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Levels(c.pages), c.levels) << c.what;
}

TEST(LibraryPageTree, AMenuGetsTheSameTextsWithThePageIndexesInOrder)
{
    const std::vector<CHmLibraryPage> pages = {Page("A", ""), Page("B", "A"), Page("C", "")};
    QListWidget list;
    QMenu menu;
    // Filling has to clear the menu first: with this entry kept there would be four actions
    // instead of three.
    menu.addAction("left over");
    CHmUserLibEditDlg::FillLibPagesView(&list, &menu, pages);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(actions[i]->text(), list.item(i)->text());
        EXPECT_EQ(actions[i]->data().toInt(), i);
        // The code is the same for each page, so only the data tells which page an action stands
        // for.
        EXPECT_EQ(actions[i]->property("hmCode").toInt(), 107);
    }
    CHmUserLibEditDlg::FillLibPagesView(&list, &menu, {});
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(menu.actions().isEmpty());
}

class SaveToLibrary : public AppCoreTest
{
};

TEST_F(SaveToLibrary, WithASinglePageOnlyTheNameShowsAndThePageIsTheFirst)
{
    HM_GetCore()->m_UserLibrary.m_Pages = {Page("Mine", "")};
    CHmNewLibItemDlg dialog("Armchair", nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Save to Library");
    // The dialog is not shown here, so isVisible() would be false for each child. isHidden() tells
    // whether this one was hidden on purpose.
    EXPECT_TRUE(dialog.findChild<QListWidget*>("LvUserLibs")->isHidden());
    EXPECT_TRUE(dialog.findChild<QLabel*>("LbUserLibs")->isHidden());
    CHmString name;
    // Starts at -1, which is no page, so the 0 below must have been written by GetParams().
    int page = -1;
    dialog.GetParams(name, page);
    EXPECT_EQ(name, CHmString("Armchair"));
    EXPECT_EQ(page, 0);
    // An empty name comes back empty; the caller refuses it.
    dialog.findChild<QLineEdit*>("EdName")->clear();
    dialog.GetParams(name, page);
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(SaveToLibrary, WithSeveralPagesTheFirstIsChosenAndARowIsItsPageIndex)
{
    HM_GetCore()->m_UserLibrary.m_Pages = {Page("Living", ""), Page("Sofas", "Living"), Page("Kitchen", "")};
    CHmNewLibItemDlg dialog("Armchair", nullptr);
    auto* list = dialog.findChild<QListWidget*>("LvUserLibs");
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "   Sofas");
    CHmString name;
    int page = -1;
    dialog.GetParams(name, page);
    EXPECT_EQ(page, 0);
    list->setCurrentRow(1);
    dialog.GetParams(name, page);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(dialog.size(), dialog.minimumSize());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/save-to-library.png");
}

TEST_F(SaveToLibrary, TheObjectIsKeptUnderTheNameOnThePageChosenAndABlankNameIsRefused)
{
    HM_GetCore()->m_UserLibrary.m_Pages = {Page("Living", ""), Page("Study", "")};
    CHmPart* placed = AddPart(120, 80, HM_PT_LIBRARYOBJECT);
    placed->m_sCaption = "Armchair";
    placed->m_dWidth = 70;
    const size_t before = HM_GetCore()->m_UserLibrary.m_Parts.size();
    // HM_SaveObjectToUserLibrary() runs the dialog modally, so the answer is queued beforehand and
    // fires inside the dialog's event loop. Name and row are captured by value because answer()
    // has returned by then.
    auto answer = [](const QString& name, int row) {
        QTimer::singleShot(0, [name, row]() {
            auto* dialog = qobject_cast<CHmNewLibItemDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Holds in both rounds: the blank name refused in the first does not touch the caption
            // offered in the second.
            EXPECT_EQ(dialog->findChild<QLineEdit*>("EdName")->text(), "Armchair");
            dialog->findChild<QLineEdit*>("EdName")->setText(name);
            dialog->findChild<QListWidget*>("LvUserLibs")->setCurrentRow(row);
            dialog->accept();
        });
    };

    answer("", 0);
    EXPECT_FALSE(HM_SaveObjectToUserLibrary(*placed, nullptr));
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, CHmString("Caption (name) of the object cannot be blank!"));
    EXPECT_EQ(HM_GetCore()->m_UserLibrary.m_Parts.size(), before);

    // Row 1 is "Study", so the kept part must carry page index 1.
    answer("Reading chair", 1);
    EXPECT_TRUE(HM_SaveObjectToUserLibrary(*placed, nullptr));
    const CHmPart& kept = HM_GetCore()->m_UserLibrary.m_Parts.back();
    EXPECT_EQ(kept.m_sCaption, CHmString("Reading chair"));
    EXPECT_EQ(kept.m_nUserLibID, 1);
    // The library holds a copy under the new name, and the object on the plan keeps its own
    // caption.
    EXPECT_EQ(placed->m_sCaption, CHmString("Armchair"));
}

} // namespace
