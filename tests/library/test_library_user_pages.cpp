// The library panel on the user's own pages: moving an object to another page
// takes it off the page shown and saves the user library, sorting orders only
// the page shown, renaming shows the new caption, a page's objects without
// size stay off the page but are found by search, and the panel stays on its
// page (found again by name) after the library changed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "app/AppCore.h"
#include "library/LibraryForm.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PanelTestSupport.h"
#include "widgets/CustomWidgets.h"

namespace
{

// Builds a page that counts as the user's own. The unique name is the name plus "-id", so "Living"
// gets "Living-id", the key by which a sub-page names its parent.
CHmLibraryPage UserPage(const char* name)
{
    CHmLibraryPage page(CHmLibraryPage::kUserPageId);
    page.m_sName = name;
    page.m_sUniqueName = CHmString(name) + "-id";
    return page;
}

// Each test gets a new window and a library reset to two pages, Living at 0 and Study at 1. Page
// numbers in the tests are positions in m_Pages, so extra pages have to go at the end.
class LibraryUserPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWindow = std::make_unique<CHmWindowUnderTest>();
        m_pPanel = (*m_pWindow)->m_pLibraryForm;
        ASSERT_NE(m_pPanel, nullptr);
        CHmUserLibrary& library = Library();
        ASSERT_TRUE(library.HasUserPart());
        library.m_Pages = {UserPage("Living"), UserPage("Study")};
        m_Chair = Add("Wing chair", "C-2", 0, 80);
        m_Bench = Add("Bench", "B-9", 0, 120);
        m_Desk = Add("Desk", "A-1", 1, 140);
        // A width of 0 makes this the object without size: it belongs to page 0 but is missing
        // from that page's list.
        m_Flat = Add("Flat chair", "F-1", 0, 0);
        // Selecting the page comes last because Add only changes the library; the list is filled
        // from it here.
        m_pPanel->LibSelectPage(0);
    }
    void TearDown() override { m_pWindow.reset(); }

    static CHmUserLibrary& Library() { return HM_GetCore()->m_UserLibrary; }
    // Makes a used object on the given page and returns its library index, which MakeCurrent and
    // SafeGetPart take. The panel isn't told, so a test that adds objects later has to select a
    // page before it reads the list.
    int Add(const char* caption, const char* customId, int page, double width)
    {
        int index = -1;
        CHmPart* part = Library().GetNewObject(&index, true);
        part->m_bUsed = true;
        part->m_sCaption = caption;
        part->m_sCustomID = customId;
        part->m_nLibraryMask = 1;  // the user page bit
        part->m_nUserLibID = page;
        part->m_dWidth = width;
        part->m_dHeight = 60;
        return index;
    }
    // Returns the captions from the top row down, so comparing the whole vector checks the order
    // as well as the content.
    std::vector<QString> Shown() const
    {
        std::vector<QString> texts;
        auto* list = m_pPanel->findChild<QListWidget*>("LibView");
        for (int row = 0; row < list->count(); ++row)
            texts.push_back(list->item(row)->text());
        return texts;
    }
    // Rows carry the library index in Qt::UserRole, so the row is found even after a sort or
    // rename. If the object isn't listed, the current row stays as it was.
    void MakeCurrent(int index)
    {
        auto* list = m_pPanel->findChild<QListWidget*>("LibView");
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == index)
                list->setCurrentRow(row);
    }

    std::unique_ptr<CHmWindowUnderTest> m_pWindow;
    CHmLibraryForm* m_pPanel = nullptr;
    int m_Chair = -1, m_Bench = -1, m_Desk = -1, m_Flat = -1;
};

TEST_F(LibraryUserPages, APageListsItsOwnSizedObjectsOnlyAndSearchFindsTheFlatOneToo)
{
    EXPECT_EQ(Shown(), (std::vector<QString>{"Wing chair", "Bench"}));
    m_pPanel->findChild<QLineEdit*>("EdLibSearch")->setText("chair");
    const std::vector<QString> found = Shown();
    // Only membership is checked here, since "chair" also fits "Wing chair".
    EXPECT_NE(std::find(found.begin(), found.end(), "Flat chair"), found.end());
    // The id is stored as "F-1", so the lower-case text also shows that case doesn't matter.
    m_pPanel->findChild<QLineEdit*>("EdLibSearch")->setText("f-1");  // the custom id
    EXPECT_EQ(Shown(), (std::vector<QString>{"Flat chair"}));
}

TEST_F(LibraryUserPages, MovingAnObjectToAnotherPageTakesItOffThePageAndSavesTheLibrary)
{
    const QString file = QString(Library().GetUserLibraryFile());
    // With the old file gone, a file found at the end must have been written by the move.
    QFile::remove(file);
    MakeCurrent(m_Chair);
    // Has to be set up before the menu opens, because it acts on the next popup.
    HmCloseNextPopup();
    m_pPanel->ShowLibPopupMenu(QPoint());
    QList<QAction*> pages = m_pPanel->GetTransferMenu()->actions();
    // One action for each page, in page order; the assertion also keeps pages[1] in range. That
    // action is Study, so triggering it writes 1 into the object's m_nUserLibID.
    ASSERT_EQ(pages.size(), 2);
    pages[1]->trigger();
    EXPECT_EQ(Library().SafeGetPart(m_Chair)->m_nUserLibID, 1);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(m_pPanel->GetCurPage(), 0) << "the panel stays on the page it found again by name";
    EXPECT_EQ(Shown(), (std::vector<QString>{"Bench"}));
}

TEST_F(LibraryUserPages, SortingOrdersThePageShownByTheKey)
{
    // The objects were added as Wing chair, then Bench, so sorting by caption has to swap them.
    m_pPanel->LibSortbyName1Click();
    EXPECT_EQ(Shown(), (std::vector<QString>{"Bench", "Wing chair"}));
    m_pPanel->LibSelectPage(1);
    EXPECT_EQ(Shown(), (std::vector<QString>{"Desk"}));
    m_pPanel->LibSelectPage(0);
    m_pPanel->LibSortbyID1Click();
    EXPECT_EQ(Shown(), (std::vector<QString>{"Bench", "Wing chair"}));  // B-9 before C-2
}

TEST_F(LibraryUserPages, RenamingShowsTheNewCaptionAndTheSameNameChangesNothing)
{
    MakeCurrent(m_Bench);
    // The answer is prepared before the rename call, which opens the dialog and goes on only once
    // it is closed.
    HmAnswerNextDialog([](QInputDialog* dialog) {
        dialog->setTextValue("Garden bench");
        dialog->accept();
    });
    m_pPanel->LibRenameObject1Click();
    EXPECT_EQ(Library().SafeGetPart(m_Bench)->m_sCaption, CHmString("Garden bench"));
    // The renamed object keeps its second row; renaming doesn't sort the page.
    EXPECT_EQ(Shown(), (std::vector<QString>{"Wing chair", "Garden bench"}));

    const QString file = QString(Library().GetUserLibraryFile());
    // Removes what earlier saves left, so that a file found below could only come from the second
    // rename.
    QFile::remove(file);
    MakeCurrent(m_Bench);
    // Accepting without touching the text hands back the name the dialog opened with.
    HmAnswerNextDialog([](QInputDialog* dialog) { dialog->accept(); });
    m_pPanel->LibRenameObject1Click();
    EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is saved for the same name";
}

TEST_F(LibraryUserPages, TheMenuIsNotShownWhileASearchRuns)
{
    m_pPanel->findChild<QLineEdit*>("EdLibSearch")->setText("ch");
    bool shown = false;
    HmCloseNextPopup([&shown](QMenu*) { shown = true; });
    m_pPanel->ShowLibPopupMenu(QPoint());
    // Lets queued events run first, so that a menu opened late would still set the flag.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(LibraryUserPages, TwinObjectsOnAPageShowTheirSizesInTheirCaptions)
{
    const int twin = Add("Bench", "B-8", 0, 160);
    // Sharing m_nLibObjID as well as the caption makes the two benches twins. They differ in
    // width, 120 against 160, and that is what tells their captions apart.
    Library().SafeGetPart(twin)->m_nLibObjID = Library().SafeGetPart(m_Bench)->m_nLibObjID;
    m_pPanel->LibSelectPage(0);
    const std::vector<QString> shown = Shown();
    // Wing chair and the two benches; the flat chair still has no row. The assertion guards the
    // indexing below.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Wing chair");
    EXPECT_TRUE(shown[1].startsWith("Bench; ")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].startsWith("Bench; ")) << shown[2].toStdString();
    EXPECT_NE(shown[1], shown[2]);
}

TEST_F(LibraryUserPages, SubPagesAreCategoriesOfTheirParentAndTheBackButtonClimbsToIt)
{
    CHmLibraryPage sofas = UserPage("Sofas");
    // The parent is named by its unique name, not its position or caption. Sofas itself lands at
    // position 2, the page number used for Sleeper and in LibSelectPage(2).
    sofas.m_sParentPage = "Living-id";
    Library().m_Pages.push_back(sofas);
    Add("Sleeper", "S-1", 2, 200);
    auto categoryTexts = [this]() {
        std::vector<QString> texts;
        QWidget* contents = m_pPanel->findChild<QWidget*>("ScrollLibCatContents");
        for (CHmHomeFormClickableLabel* label : contents->findChildren<CHmHomeFormClickableLabel*>())
            texts.push_back(label->text());
        return texts;
    };
    m_pPanel->LibGoToHomeCategory();
    std::vector<QString> top = categoryTexts();
    EXPECT_NE(std::find(top.begin(), top.end(), "Living"), top.end());
    EXPECT_EQ(std::find(top.begin(), top.end(), "Sofas"), top.end()) << "a sub-page is listed under its parent only";

    m_pPanel->LibSelectPage(0);
    EXPECT_EQ(categoryTexts(), (std::vector<QString>{"Sofas"}));
    EXPECT_FALSE(m_pPanel->findChild<QWidget*>("ScrollLibCat")->isHidden());
    m_pPanel->LibSelectPage(2);
    EXPECT_EQ(Shown(), (std::vector<QString>{"Sleeper"}));
    EXPECT_TRUE(m_pPanel->findChild<QWidget*>("ScrollLibCat")->isHidden()) << "no sub-pages, no categories";
    // Emitting the signal directly stands for a click, so no mouse position is needed. The page
    // shown is Sofas, whose parent Living is page 0.
    Q_EMIT m_pPanel->findChild<CHmClickableLabel*>("ImgLibObjBackBtn")->clicked();
    EXPECT_EQ(m_pPanel->GetCurPage(), 0);
}

TEST_F(LibraryUserPages, AfterALibraryChangeDuringASearchThePanelFallsBackToTheFirstPage)
{
    m_pPanel->findChild<QLineEdit*>("EdLibSearch")->setText("chair");
    // During a search there is no page shown whose name could be looked up again, so the rebuild
    // ends on page 0.
    m_pPanel->LibRebuildOnUserLibChange();
    EXPECT_EQ(m_pPanel->GetCurPage(), 0);
}

// Needs no window, as ExportFileName is called on the class. Both kinds of slash become
// underscores, so "../../.bashrc" turns into ".._.._.bashrc.veo" and can't lead to another folder.
// An empty caption or ".." leaves no usable name and gives "Object.veo".
TEST(LibraryObjectExport, TheProposedFileNameStaysInTheFolderShown)
{
    const struct
    {
        const char* caption;
        const char* name;
    } cases[] = {{"Wing chair", "Wing chair.veo"},
                 {"../../.bashrc", ".._.._.bashrc.veo"},
                 {"a\\b/c", "a_b_c.veo"},
                 {"", "Object.veo"},
                 {"..", "Object.veo"}};
    for (const auto& c : cases)
        EXPECT_EQ(CHmLibraryForm::ExportFileName(c.caption), CHmString(c.name)) << c.caption;
}

} // namespace
