// The user library editor: it works on a private copy, so the core and the
// disk change only at OK; removing the only page leaves a default page;
// pages move with their sub-pages and objects follow; a drag orders a page's
// objects in their own slots; a library file gets a new version at OK; the
// import and export of objects, the copy of the library file and the page
// export, whose archive loads with only the chosen pages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "libraries/LibraryPages.h"
#include "library/UserLibEditDlg.h"
#include "library/UserLibExportDlg.h"
#include "foundation/Utils.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PanelTestSupport.h"
#include "library/UserPageTestSupport.h"

namespace
{

// Makes a test page whose unique name is its name with "-id" added, so "Mine" becomes "Mine-id".
// Tests compare with that to see whether a page is still the same one. An empty parent makes it a
// top-level page.
CHmLibraryPage Page(const char* name, const char* parent = "")
{
    return HmTestUserPage(name, parent);
}

// Keeps a picture of the widget for people to look at. The result of save() is ignored, so a
// failure here does not fail a test.
void SaveGrab(QWidget* widget, const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    widget->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name);
}

// Gives each test an empty user library in the core. Tests fill the core's Library() first and
// then open the dialog, which takes its own copy; dialog.GetLibrary() is that copy, and comparing
// the two shows what has reached the core.
class UserLibEdit : public AppCoreTest
{
protected:
    void SetUp() override
    {
        // Objects are stored in centimetres, so with this unit the sizes in the rows read the same
        // as the numbers given to Add().
        m_pProject->m_nUnit = CHmUnits::eCentimeter;
        HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
        HM_GetOptions()->sLastOpenFolder = m_Host.DocsFolder();
        // The folder has to be set before the reload, which reads the user's file from there. The
        // pages are cleared afterwards, so that a test starts with exactly the pages it assigns.
        Library().m_sUserFolder = m_Host.DocsFolder();
        Library().ReloadUserLibrary();
        Library().m_Pages.clear();
    }
    static CHmUserLibrary& Library() { return HM_GetCore()->m_UserLibrary; }
    // Adds an object to the page with the given index in m_Pages and returns the object's index in
    // m_Parts. The index is not checked against the pages, which one test uses to place an object
    // on a page that is not there. The height is fixed at 40.
    static int Add(CHmUserLibrary& library, const char* caption, int page, double width = 60)
    {
        int index = -1;
        CHmPart* part = library.GetNewObject(&index, true);
        part->m_bUsed = true;
        part->m_sCaption = caption;
        part->m_nUserLibID = page;
        part->m_dWidth = width;
        part->m_dHeight = 40;
        return index;
    }
    static QListWidget* Pages(CHmUserLibEditDlg& dialog) { return dialog.findChild<QListWidget*>("CbUserLibPage"); }
    static QListWidget* Objects(CHmUserLibEditDlg& dialog) { return dialog.findChild<QListWidget*>("CatList"); }
    static std::vector<QString> Texts(QListWidget* list)
    {
        std::vector<QString> texts;
        for (int row = 0; row < list->count(); ++row)
            texts.push_back(list->item(row)->text());
        return texts;
    }
    // Finds an action of the page toolbar by its exact text and returns null when there is none.
    // Callers use the result without a check, so the texts here must follow those of the dialog.
    static QAction* Action(CHmUserLibEditDlg& dialog, const char* text)
    {
        for (QAction* action : dialog.GetPageToolbar()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Lists the captions in slot order, whatever page the objects are on. A removed object may
    // leave its slot in m_Parts with m_bUsed off, so such slots are skipped.
    std::vector<CHmString> Captions(const CHmUserLibrary& library) const
    {
        std::vector<CHmString> captions;
        for (int i = library.m_nFirstUserIndex; i < library.m_nUsedCount; ++i)
            if (library.m_Parts[static_cast<size_t>(i)].m_bUsed)
                captions.push_back(library.m_Parts[static_cast<size_t>(i)].m_sCaption);
        return captions;
    }
};

// The answer given to the remove question and the number of the page's two objects that must
// survive it.
struct SRemoveCase
{
    int answer;
    size_t objectsLeft;
};

class RemoveOnlyPage : public UserLibEdit, public testing::WithParamInterface<SRemoveCase>
{
};

TEST_P(RemoveOnlyPage, LeavesOneDefaultUserPageAndTheAnswerDecidesTheObjects)
{
    // The library has to be filled before the dialog is made, because the dialog copies it in its
    // constructor and does not see later changes.
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    Add(Library(), "Table", 0);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    // Triggering the action asks the question at once, so the answer must already be queued.
    m_Host.QueueMsgBoxAnswer(GetParam().answer);
    Action(dialog, "Remove")->trigger();

    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, CHmString("Remove Page"));
    const CHmUserLibrary& own = dialog.GetLibrary();
    ASSERT_EQ(own.m_Pages.size(), 1u);
    EXPECT_EQ(own.m_Pages[0].GetID(), CHmLibraryPage::kUserPageId);
    // The page left over is a new one with the id of the default user page, not the old page
    // renamed. Its unique name is therefore filled in but is no longer "Mine-id".
    EXPECT_FALSE(own.m_Pages[0].m_sUniqueName.IsEmpty());
    EXPECT_NE(own.m_Pages[0].m_sUniqueName, CHmString("Mine-id"));
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"User Library"}));
    // With No, both objects move to the new default page, so the list still shows them; with Yes
    // they go with their page.
    EXPECT_EQ(static_cast<size_t>(Objects(dialog)->count()), GetParam().objectsLeft);
    EXPECT_EQ(Captions(own).size(), GetParam().objectsLeft);
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(Library().m_Pages.size(), 1u) << "the core keeps its page until OK";
    EXPECT_EQ(Library().m_Pages[0].m_sName, CHmString("Mine"));
}

INSTANTIATE_TEST_SUITE_P(YesDeletesNoKeeps, RemoveOnlyPage,
                         testing::Values(SRemoveCase{HM_MSG_YES, 0}, SRemoveCase{HM_MSG_NO, 2}));

TEST_F(UserLibEdit, CancellingTheRemoveQuestionChangesNothing)
{
    // There is a second page, so a removal carried out in spite of Cancel would show as a count of
    // one, with no default page filling the gap.
    Library().m_Pages = {Page("Mine"), Page("Other")};
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    m_Host.QueueMsgBoxAnswer(HM_MSG_CANCEL);
    Action(dialog, "Remove")->trigger();
    EXPECT_EQ(dialog.GetLibrary().m_Pages.size(), 2u);
    EXPECT_FALSE(dialog.IsModified());
}

TEST_F(UserLibEdit, OkWithoutChangesAsksNothingAndWritesNothing)
{
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    const QString file = QString(Library().GetUserLibraryFile());
    // A file left from before would hide the result, so it is removed; if it is still missing
    // after OK, nothing was written.
    QFile::remove(file);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    // Stays at -1 until the dialog emits finished(), which tells a window that closed from one
    // that accept() or reject() left open.
    int finished = -1;
    QObject::connect(&dialog, &QDialog::finished, [&finished](int result) { finished = result; });
    dialog.accept();
    EXPECT_EQ(finished, QDialog::Accepted);
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    EXPECT_FALSE(QFileInfo::exists(file));
    // The core is not told to rebuild its library view either, since nothing in it has changed.
    EXPECT_EQ(m_Host.CallCount("LibRebuildOnUserLibChange"), 0);
}

TEST_F(UserLibEdit, OkAfterAChangeWritesTheUserLibraryAndTheCoreReloadsIt)
{
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    Add(Library(), "Table", 0);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    // Removing works on the selected rows, so the row has to be selected first.
    Objects(dialog)->item(0)->setSelected(true);
    dialog.LibRemoveObject1Click();
    EXPECT_EQ(Captions(Library()).size(), 2u) << "nothing reaches the core before OK";
    SaveGrab(&dialog, "user-library-editor.png");
    dialog.accept();
    EXPECT_TRUE(QFileInfo::exists(QString(Library().GetUserLibraryFile())));
    // The core's library is read again from the file just written, so this checks the way through
    // the disk and not only the dialog's copy.
    EXPECT_EQ(Captions(Library()), (std::vector<CHmString>{"Table"}));
    EXPECT_EQ(Library().m_Pages.size(), 1u);
    EXPECT_EQ(m_Host.CallCount("LibRebuildOnUserLibChange"), 1);
}

TEST_F(UserLibEdit, AFailedSaveAtOkSaysSoAndKeepsTheWindowAndItsChanges)
{
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    // Only the dialog's copy is pointed to a folder that does not exist. Its save fails, while the
    // core's library keeps its own folder.
    dialog.GetLibrary().m_sUserFolder = m_Host.RootPath() + "no/such/folder/";
    Objects(dialog)->item(0)->setSelected(true);
    dialog.LibRemoveObject1Click();
    int finished = -1;
    QObject::connect(&dialog, &QDialog::finished, [&finished](int result) { finished = result; });
    dialog.accept();
    EXPECT_EQ(finished, -1);
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_TRUE(m_Host.MsgBoxes()[0].message.StartsWith("Cannot open file."));
    // The object removed in the dialog is still in the core, because the core takes over the
    // changes only after a successful save.
    EXPECT_EQ(Captions(Library()).size(), 1u);
}

TEST_F(UserLibEdit, CancelAfterChangesAsksAndNoKeepsTheWindowOpen)
{
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    int finished = -1;
    QObject::connect(&dialog, &QDialog::finished, [&finished](int result) { finished = result; });
    dialog.reject();
    EXPECT_EQ(finished, QDialog::Rejected) << "unchanged: no question";
    EXPECT_TRUE(m_Host.MsgBoxes().empty());

    // The dialog object lives on after it has finished, so the same one is used again for the case
    // with changes.
    finished = -1;
    Objects(dialog)->item(0)->setSelected(true);
    dialog.LibRemoveObject1Click();
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    dialog.reject();
    EXPECT_EQ(finished, -1);
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, CHmString("Warning"));
    // No is the default button, so pressing Enter without reading does not throw the changes away.
    EXPECT_EQ(m_Host.MsgBoxes()[0].defaultButton, HmMsgButton_No);
    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    dialog.reject();
    EXPECT_EQ(finished, QDialog::Rejected);
    EXPECT_EQ(Captions(Library()).size(), 1u);
}

TEST_F(UserLibEdit, AnObjectRowShowsItsCaptionOrNumberAndItsSizeRoundedUpInTheProjectUnit)
{
    m_pProject->m_nUnit = CHmUnits::eMeter;
    Library().m_Pages = {Page("Mine")};
    // This object is on page 1 while the only page is 0, so it has no row. It still takes index 0,
    // which makes row numbers and object indices differ.
    Add(Library(), "", 1);
    Add(Library(), "Sofa", 0, 123.4);
    Add(Library(), "", 0, 50);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    // 123.4 cm is 1.234 m, rounded up to 1.24. The object without a caption is named by its index
    // plus one: index 2 gives "Object 3", although it is in the second row.
    EXPECT_EQ(Texts(Objects(dialog)), (std::vector<QString>{"Sofa (1.24 x 0.4)", "Object 3 (0.5 x 0.4)"}));
    // The map leads from a row to the index in m_Parts, so rows 0 and 1 stand for objects 1 and 2.
    EXPECT_EQ(dialog.GetRowMap(), (std::vector<int>{1, 2}));
}

TEST_F(UserLibEdit, PagesMoveWithTheirSubPagesAndObjectsFollowTheirPages)
{
    // The pages form the chain A, B, C with D beside it at the top level. The list is flat and in
    // display order, so a page is followed by its sub-pages.
    Library().m_Pages = {Page("A"), Page("B", "A"), Page("C", "B"), Page("D")};
    Add(Library(), "on A", 0);
    Add(Library(), "on C", 2);
    Add(Library(), "on D", 3);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    const CHmUserLibrary& own = dialog.GetLibrary();
    // Returns the name of the page that an object points to by index. When pages move, the indices
    // have to be rewritten: C goes from 2 to 3 in the first move, and an index left at 2 would put
    // its object on B.
    auto pageOf = [&own](const char* caption) {
        for (const CHmPart& part : own.m_Parts)
            if (part.m_sCaption == caption)
                return CHmString(own.m_Pages[static_cast<size_t>(part.m_nUserLibID)].m_sName);
        return CHmString();
    };

    // A top-level page skips the whole block of the next one.
    Pages(dialog)->setCurrentRow(0);
    Action(dialog, "Move Down")->trigger();
    // Each level is indented by three spaces. A, B and C move as one block behind D, and the
    // current row follows A from 0 to 1.
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"D", "A", "   B", "      C"}));
    EXPECT_EQ(Pages(dialog)->currentRow(), 1);
    EXPECT_EQ(pageOf("on C"), CHmString("C"));
    EXPECT_EQ(pageOf("on D"), CHmString("D"));
    // The last block moves no further down.
    Action(dialog, "Move Down")->trigger();
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"D", "A", "   B", "      C"}));

    // A first sub-page goes above its old parent, under the nearest page
    // above that of a smaller level.
    Pages(dialog)->setCurrentRow(2);
    Action(dialog, "Move Up")->trigger();
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"D", "   B", "      C", "A"}));
    // A parent is stored as the unique name of its page, not as an index, so only the moved page
    // gets a new parent. C still names B and follows along.
    EXPECT_EQ(own.m_Pages[1].m_sParentPage, CHmString("D-id"));
    // A has gone from index 0 to 1 and now to 3, and its object's page index had to change both
    // times.
    EXPECT_EQ(pageOf("on A"), CHmString("A"));
    EXPECT_EQ(pageOf("on C"), CHmString("C"));

    // Move Left promotes it; Subpage puts it back under the sibling above.
    EXPECT_FALSE(Action(dialog, "Subpage of the page above")->isEnabled());
    Action(dialog, "Move Left")->trigger();
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"D", "B", "   C", "A"}));
    EXPECT_FALSE(Action(dialog, "Remove")->isEnabled()) << "a page with sub-pages cannot be removed";
    // A top-level page has no level left to give up.
    EXPECT_FALSE(Action(dialog, "Move Left")->isEnabled());
    Action(dialog, "Subpage of the page above")->trigger();
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"D", "   B", "      C", "A"}));

    // Under the first row, Move Up makes it a top-level page at the top.
    Action(dialog, "Move Up")->trigger();
    // Row 0 has no page above it that could be a parent, so B loses its parent and takes C along.
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"B", "   C", "D", "A"}));
    EXPECT_TRUE(own.m_Pages[0].m_sParentPage.IsEmpty());
    EXPECT_EQ(Pages(dialog)->currentRow(), 0);
    EXPECT_EQ(pageOf("on D"), CHmString("D"));
    EXPECT_TRUE(dialog.IsModified());
}

TEST_F(UserLibEdit, AddAndRenameTakeANameAndIgnoreAnEmptyOne)
{
    Library().m_Pages = {Page("Mine")};
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    // The input dialog is modal, so what is to be typed into it must be set up before the action
    // is triggered.
    HmAnswerNextDialog([](QInputDialog* input) {
        input->setTextValue("");
        input->accept();
    });
    Action(dialog, "Add Page")->trigger();
    EXPECT_EQ(Pages(dialog)->count(), 1);
    EXPECT_FALSE(dialog.IsModified());
    HmAnswerNextDialog([](QInputDialog* input) {
        input->setTextValue("Garden chairs");
        input->accept();
    });
    Action(dialog, "Add Page")->trigger();
    ASSERT_EQ(dialog.GetLibrary().m_Pages.size(), 2u);
    // An added page gets the id for named pages; the id of the default user page is kept for the
    // page that stands in when the last one is removed.
    EXPECT_EQ(dialog.GetLibrary().m_Pages[1].GetID(), CHmLibraryPage::kNamedPageId);
    EXPECT_FALSE(dialog.GetLibrary().m_Pages[1].m_sUniqueName.IsEmpty());
    // The new page becomes current, and that is why the Rename below changes it and not "Mine".
    EXPECT_EQ(Pages(dialog)->currentRow(), 1);
    HmAnswerNextDialog([](QInputDialog* input) {
        input->setTextValue("Benches");
        input->accept();
    });
    Action(dialog, "Rename")->trigger();
    EXPECT_EQ(Texts(Pages(dialog)), (std::vector<QString>{"Mine", "Benches"}));
    EXPECT_EQ(dialog.GetLibrary().m_Pages[1].m_sName, CHmString("Benches"));
}

TEST_F(UserLibEdit, ADragOrdersThePageObjectsInTheirOwnSlots)
{
    Library().m_Pages = {Page("Mine"), Page("Other")};
    // The objects take slots 0 to 3, and the page shown owns 0, 2 and 3.
    Add(Library(), "first", 0);
    Add(Library(), "elsewhere", 1);
    Add(Library(), "second", 0);
    Add(Library(), "third", 0);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    QListWidget* objects = Objects(dialog);
    ASSERT_EQ(objects->count(), 3);
    // The last row dropped on top, as an internal move does it.
    ASSERT_TRUE(objects->model()->moveRows(QModelIndex(), 2, 1, QModelIndex(), 0));
    // The page's slots are filled again in the new row order: "third" goes to 0, "first" to 2 and
    // "second" to 3. Slot 1 belongs to the other page and keeps its object.
    EXPECT_EQ(Captions(dialog.GetLibrary()), (std::vector<CHmString>{"third", "elsewhere", "first", "second"}));
    // Each row carries the index of its object. After a reorder these must match the new slots, or
    // the next command on a row would act on a different object.
    for (int row = 0; row < objects->count(); ++row)
        EXPECT_EQ(objects->item(row)->data(Qt::UserRole).toInt(), dialog.GetRowMap()[static_cast<size_t>(row)]);
    EXPECT_TRUE(dialog.IsModified());
}

TEST_F(UserLibEdit, ADropCarriedOutAsRemovalAndInsertionOrdersTheObjectsToo)
{
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "first", 0);
    Add(Library(), "second", 0);
    Add(Library(), "third", 0);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    QListWidget* objects = Objects(dialog);
    // Changes of the rows are taken up through the event loop, so events are run here and after
    // each half of the drop below.
    QApplication::processEvents();
    EXPECT_FALSE(dialog.IsModified()) << "filling the list is no drag";
    // The copy goes in first; the original row is taken out after.
    objects->insertItem(0, objects->item(2)->clone());
    QApplication::processEvents();
    EXPECT_EQ(Captions(dialog.GetLibrary()), (std::vector<CHmString>{"first", "second", "third"}));
    // The original "third" was row 2 and was pushed to 3 by the copy. takeItem() hands the item
    // over to the caller, so it has to be deleted here.
    delete objects->takeItem(3);
    QApplication::processEvents();
    EXPECT_EQ(Captions(dialog.GetLibrary()), (std::vector<CHmString>{"third", "first", "second"}));
    // The copied row still carried index 2 from the original; after the reorder it has to name
    // slot 0, where its object now lies.
    EXPECT_EQ(objects->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_TRUE(dialog.IsModified());
}

TEST_F(UserLibEdit, ThePopupEnablesByTheSelectionAndTransferMovesTheObjects)
{
    Library().m_Pages = {Page("Mine"), Page("Other")};
    Add(Library(), "Stool", 0);
    Add(Library(), "Bench", 0);
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    QMenu* popup = dialog.GetObjectPopupMenu();
    // Tells whether the entry with this text is enabled; a text that is not in the menu counts as
    // disabled.
    auto enabled = [popup](const char* text) {
        for (QAction* action : popup->actions())
            if (action->text() == text)
                return action->isEnabled();
        return false;
    };
    // Showing the menu holds the test until the menu closes, so the closing has to be arranged
    // before.
    HmCloseNextPopup();
    dialog.ShowLibPopupMenu(QPoint());
    EXPECT_FALSE(enabled("Object Properties..."));
    EXPECT_FALSE(enabled("Remove Object"));
    // Sorting works on the whole page and needs no selection, unlike the entries for objects.
    EXPECT_TRUE(enabled("Sort by Name"));
    Objects(dialog)->item(0)->setSelected(true);
    Objects(dialog)->item(1)->setSelected(true);
    HmCloseNextPopup();
    dialog.ShowLibPopupMenu(QPoint());
    // A new name can go to one object only, so two selected rows disable this entry, while
    // removing and exporting take them all.
    EXPECT_FALSE(enabled("Rename Object..."));
    EXPECT_TRUE(enabled("Remove Object"));
    EXPECT_TRUE(enabled("Export Object..."));
    // The transfer menu has one entry for each page, in page order, with the current page checked.
    QList<QAction*> pages = dialog.GetTransferMenu()->actions();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0]->isChecked());
    pages[1]->trigger();
    // Both selected objects have left the page shown, and the list is filled again without them.
    EXPECT_EQ(Objects(dialog)->count(), 0);
    Pages(dialog)->setCurrentRow(1);
    EXPECT_EQ(Texts(Objects(dialog)), (std::vector<QString>{"Stool (60 x 40)", "Bench (60 x 40)"}));
    dialog.LibSortbyName1Click();
    EXPECT_EQ(Texts(Objects(dialog)), (std::vector<QString>{"Bench (60 x 40)", "Stool (60 x 40)"}));
}

TEST_F(UserLibEdit, ALibraryFileGetsItsNewVersionAtOkAndStaysAnArchive)
{
    // Builds a library file of its own, apart from the user's library. With its path as second
    // argument the dialog edits that file in place of the core's library.
    CHmUserLibrary file;
    file.m_Pages = {Page("Shared")};
    Add(file, "Lamp", 0);
    Add(file, "Rug", 0);
    file.m_sName = "Shared things";
    const CHmString path = m_Host.DocsFolder() + "Shared.vel";
    ASSERT_TRUE(file.SaveToFile(path, 0, true));

    CHmString argument = path;
    CHmUserLibEditDlg dialog(nullptr, &argument);
    EXPECT_EQ(Texts(Objects(dialog)), (std::vector<QString>{"Lamp (60 x 40)", "Rug (60 x 40)"}));
    int finished = -1;
    QObject::connect(&dialog, &QDialog::finished, [&finished](int result) { finished = result; });
    Objects(dialog)->item(0)->setSelected(true);
    dialog.LibRemoveObject1Click();

    // Saving a library file asks for a version first. When that question is cancelled, accept()
    // has to return without saving or closing, so the same dialog can be accepted again below.
    HmAnswerNextDialog([](QInputDialog* input) { input->reject(); });
    dialog.accept();
    EXPECT_EQ(finished, -1) << "a cancelled version question keeps the window";

    HmAnswerNextDialog([](QInputDialog* input) {
        // The number offered is the version the file has now, and the user may type another.
        EXPECT_EQ(input->textValue(), "100");
        input->setTextValue("120");
        input->accept();
    });
    dialog.accept();
    EXPECT_EQ(finished, QDialog::Accepted);
    CHmUserLibrary reread;
    ASSERT_TRUE(reread.LoadFromFile(path, CHmUserLibrary::kLoadNoEmptyPageGuarantee, -1));
    // The file was an archive before the edit and must be written as one again, not as plain text.
    EXPECT_TRUE(reread.WasCompressed());
    EXPECT_EQ(reread.m_nVersion, 120);
    EXPECT_EQ(reread.m_sName, CHmString("Shared things"));
    EXPECT_EQ(Captions(reread), (std::vector<CHmString>{"Rug"}));
    // Loading an archive unpacks it into a temporary folder that the library object has to be told
    // to remove.
    reread.RemoveTempFiles();
}

TEST_F(UserLibEdit, AFileThatCannotBeReadOpensAsAnEmptyLibrary)
{
    // The length is passed because the third byte is zero, and a string built from a plain C
    // string would end there.
    const CHmString path = m_Host.WriteFile("broken.vel", std::string("\x78\x9c\x00\x01garbage", 12));
    CHmString argument = path;
    CHmUserLibEditDlg dialog(nullptr, &argument);
    EXPECT_EQ(Pages(dialog)->count(), 0);
    EXPECT_EQ(Objects(dialog)->count(), 0);
    // The bad file leads to an empty editor without a message, so the dialog has no pages and no
    // objects to work on here.
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
}

TEST_F(UserLibEdit, AnArchiveFromOthersStaysInsideItsExtractionFolderWhichGoesWithTheWindow)
{
    // The name of the packed file climbs two folders, so joined to the extraction folder as it
    // stands it would end up outside of it.
    const CHmString path = m_Host.WriteFile(
        "shared/deep/evil.vel", "[LibSetup]\nCompression=zlib\n\n[File]\nName=../../escape.vel\nDataSize=4\n[x]\n");
    CHmString folder;
    {
        // The dialog gets a scope of its own, because its end is what must remove the extraction
        // folder. The path is copied out first, as the dialog's library is gone by then.
        CHmString argument = path;
        CHmUserLibEditDlg dialog(nullptr, &argument);
        ASSERT_EQ(dialog.GetLibrary().m_TempFolders.size(), 1u);
        folder = dialog.GetLibrary().m_TempFolders[0];
        EXPECT_TRUE(QFileInfo::exists(QString(folder)));
        EXPECT_FALSE(QFileInfo::exists(QString(m_Host.RootPath()) + "shared/escape.vel"));
        EXPECT_FALSE(QFileInfo::exists(QString(folder) + "/../../escape.vel"));
    }
    EXPECT_FALSE(QFileInfo::exists(QString(folder)));
}

TEST_F(UserLibEdit, ImportedObjectsTakeTheFileTitleAndCentimetresOnTheCurrentPage)
{
    Library().m_Pages = {Page("Mine"), Page("Other")};
    CHmProject project;
    // The project is in metres, so the import has to multiply by 100: 1.5 x 0.5 becomes 150 x 50
    // in the library.
    project.m_nUnit = CHmUnits::eMeter;
    CHmPart* part = project.GetFloor()->GetNewObject(nullptr, true);
    part->m_bUsed = true;
    part->m_dWidth = 1.5;
    part->m_dHeight = 0.5;
    // A position only has a meaning in the plan it comes from. It is set to 3 here so that the
    // check for 0 below shows it was reset.
    part->m_dPosX = 3;
    const CHmString path = m_Host.DocsFolder() + "Sofa.veo";
    ASSERT_TRUE(project.SaveToFile(path, false, nullptr));

    CHmUserLibEditDlg dialog(nullptr, nullptr);
    // Imported objects go to the current page, so row 1 is chosen before the import and the object
    // must get page index 1.
    Pages(dialog)->setCurrentRow(1);
    CHmModalAnswers answers;
    answers.File(QString(path));
    answers.Arm();
    dialog.BtnLibImportClick();
    // The object has no caption in its project, so the title of the file, "Sofa", becomes its
    // name.
    EXPECT_EQ(Texts(Objects(dialog)), (std::vector<QString>{"Sofa (150 x 50)"}));
    const CHmPart& imported = dialog.GetLibrary().m_Parts.back();
    EXPECT_EQ(imported.m_nUserLibID, 1);
    EXPECT_EQ(imported.m_dPosX, 0.0);
    EXPECT_TRUE(dialog.IsModified());
}

TEST_F(UserLibEdit, ExportingSeveralObjectsWritesEachInsideTheChosenFolderWhateverItsCaption)
{
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    // This caption is no proper file name; put behind the folder as it is, it would lead two
    // folders up.
    Add(Library(), "../../escaped", 0);
    const CHmString folder = m_Host.DocsFolder() + "out";
    ASSERT_TRUE(QDir().mkpath(QString(folder)));
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    Objects(dialog)->selectAll();
    CHmModalAnswers answers;
    // With several objects selected the dialog asks for a folder and not for a file, and the names
    // are made from the captions.
    answers.File(QString(folder));
    answers.Arm();
    dialog.LibExportObject1Click();
    ASSERT_EQ(answers.Pending(), 0u);
    // The chosen folder is remembered for the next file dialog, with a slash at its end.
    EXPECT_EQ(HM_GetOptions()->sLastOpenFolder, folder + "/");
    EXPECT_TRUE(QFileInfo::exists(QString(folder) + "/Stool.veo"));
    // Hidden files are counted too, because a name that begins with dots would be left out of the
    // list on Unix. The name given to the second file is left open; it only has to be in this
    // folder.
    const QStringList written = QDir(QString(folder)).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(written.size(), 2) << written.join(", ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString(m_Host.RootPath()) + "escaped.veo"));
    EXPECT_FALSE(QFileInfo::exists(QString(m_Host.DocsFolder()) + "escaped.veo"));

    // A single-object file opens as one 500 x 500 room with the object in its middle.
    CHmProject opened;
    opened.m_bReportErrors = false;
    ASSERT_TRUE(opened.LoadFromFile(folder + "/Stool.veo", nullptr, nullptr, false, 0));
    EXPECT_EQ(opened.m_nUnit, CHmUnits::eCentimeter);
    ASSERT_EQ(opened.GetFloor()->m_Parts.size(), 1u);
    // The object is 60 wide in a room of 500, so its left edge is at (500 - 60) / 2 = 220.
    EXPECT_DOUBLE_EQ(opened.GetFloor()->m_Parts[0].m_dPosX, 220.0);
    opened.RemoveTempFiles();
}

TEST_F(UserLibEdit, SavingTheLibraryAsCopiesTheFileOnDiskOrSaysItCannot)
{
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    // The button copies the file on disk and not the state of the dialog, so there has to be a
    // saved file first.
    Library().SaveUserLibrary();
    CHmUserLibEditDlg dialog(nullptr, nullptr);
    const CHmString target = m_Host.DocsFolder() + "Copy.vel";
    {
        // The answers live in a scope of their own, so the first set is gone before the second one
        // is armed.
        CHmModalAnswers answers;
        answers.File(QString(target));
        answers.Arm();
        dialog.BtnSaveUserLibClick();
    }
    EXPECT_EQ(CHmTestHost::ReadFile(target), CHmTestHost::ReadFile(Library().GetUserLibraryFile()));
    // From here on the host lets file copies fail, and the second try must end in a message.
    m_Host.SetFileCopyFails(true);
    {
        CHmModalAnswers answers;
        answers.File(QString(m_Host.DocsFolder() + "Other.vel"));
        answers.Arm();
        dialog.BtnSaveUserLibClick();
    }
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, CHmString("Cannot open file."));
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, CHmString("Error"));
}

// ---- The page export ------------------------------------------------------------

TEST_F(UserLibEdit, ExportingTwoOfThreePagesGivesAnArchiveWithTwoPagesAndRenumberedObjects)
{
    CHmUserLibrary source;
    source.m_Pages = {Page("Chairs"), Page("Tables"), Page("Lamps")};
    Add(source, "Stool", 0);
    Add(source, "Desk", 1);
    Add(source, "Floor lamp", 2);
    // This slot is freed but stays between the two lamps. The export has to leave it out without
    // shifting the objects after it to a wrong page.
    const int freed = Add(source, "Gone", 2);
    source.m_Parts[static_cast<size_t>(freed)].m_bUsed = false;
    Add(source, "Desk lamp", 2);

    CHmUserLibExportDlg dialog(&source, nullptr);
    auto* pages = dialog.findChild<QListWidget*>("LsPages");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EdLibVersion")->text(), "100");
    // Without a checked page and a target file there is nothing to export, so the button starts
    // disabled.
    EXPECT_FALSE(dialog.findChild<QPushButton*>("BtnExport")->isEnabled());
    pages->item(0)->setCheckState(Qt::Checked);
    pages->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(pages->currentRow(), 2) << "a row just checked becomes current";
    auto* unique = dialog.findChild<QLineEdit*>("EdUniquePageName");
    // setText() does not emit textEdited() in Qt, so the signal is sent by hand to act like
    // typing. The name goes to the current row, which is "Lamps" after the last check.
    unique->setText("com.example.lib.lamps");
    Q_EMIT unique->textEdited(unique->text());
    QList<QAction*> builtIn = dialog.GetSystemPageMenu()->actions();
    ASSERT_EQ(builtIn.size(), 14);
    builtIn[8]->trigger(); // "Accessories", id 9
    // The entry chosen from the menu is written as the parent of the same page, "Lamps"; "Chairs"
    // keeps what it had.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EdParentName")->text(), "Accessories");
    dialog.findChild<QLineEdit*>("EdLibName")->setText("Lamps and chairs");
    // The text is accepted as typed, but the reader expects a whole number and ends up with
    // version 0.
    dialog.findChild<QLineEdit*>("EdLibVersion")->setText("1.5");

    const CHmString path = m_Host.DocsFolder() + "Exported.vel";
    {
        CHmModalAnswers answers;
        answers.File(QString(path));
        answers.Arm();
        dialog.findChild<QPushButton*>("BtnBrowse")->click();
    }
    ASSERT_TRUE(dialog.findChild<QPushButton*>("BtnExport")->isEnabled());
    SaveGrab(&dialog, "user-library-page-export.png");
    dialog.findChild<QPushButton*>("BtnExport")->click();
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, CHmString("Saved successfully."));
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, CHmString("Done"));
    EXPECT_FALSE(dialog.WasMerged());
    EXPECT_EQ(source.m_Pages.size(), 3u) << "an export never changes the library";

    CHmUserLibrary loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, CHmUserLibrary::kLoadNoEmptyPageGuarantee, -1));
    EXPECT_TRUE(loaded.WasCompressed());
    EXPECT_EQ(loaded.m_sName, CHmString("Lamps and chairs"));
    EXPECT_EQ(loaded.m_nVersion, 0) << "a version that is no whole number";
    ASSERT_EQ(loaded.m_Pages.size(), 2u);
    EXPECT_EQ(loaded.m_Pages[0].m_sName, CHmString("Chairs"));
    EXPECT_FALSE(loaded.m_Pages[0].m_sUniqueName.IsEmpty()) << "the reader names a page written without one";
    // No unique name was typed for "Chairs", and the one from the source library is not passed on,
    // so the name found here is new.
    EXPECT_NE(loaded.m_Pages[0].m_sUniqueName, CHmString("Chairs-id"));
    EXPECT_EQ(loaded.m_Pages[1].m_sUniqueName, CHmString("com.example.lib.lamps"));
    EXPECT_EQ(loaded.m_Pages[1].m_sParentPage, CHmString("Accessories"));
    // Each object is paired with its page index, so a wrong page shows as well as a missing
    // object.
    std::vector<std::pair<CHmString, int>> objects;
    for (int i = 0; i < loaded.m_nUsedCount; ++i)
        if (loaded.m_Parts[static_cast<size_t>(i)].m_bUsed)
            objects.emplace_back(loaded.m_Parts[static_cast<size_t>(i)].m_sCaption,
                                 loaded.m_Parts[static_cast<size_t>(i)].m_nUserLibID);
    // "Lamps" was page 2 and is page 1 in the archive, since "Tables" between them was left out.
    // Its objects must follow from 2 to 1, and "Desk" and the freed slot must be missing.
    EXPECT_EQ(objects, (std::vector<std::pair<CHmString, int>>{{"Stool", 0}, {"Floor lamp", 1}, {"Desk lamp", 1}}));
    loaded.RemoveTempFiles();
}

TEST_F(UserLibEdit, AMergeAddsTheFilePagesUncheckedAndTheEditorTakesItAsAChange)
{
    CHmUserLibrary other;
    CHmLibraryPage merged = Page("Merged", "Kitchen");
    other.m_Pages = {merged};
    Add(other, "Kettle", 0);
    const CHmString path = m_Host.DocsFolder() + "Other.vel";
    ASSERT_TRUE(other.SaveToFile(path, 0, false));

    CHmUserLibrary source;
    source.m_Pages = {Page("Mine")};
    CHmUserLibExportDlg dialog(&source, nullptr);
    auto* pages = dialog.findChild<QListWidget*>("LsPages");
    // The row is checked before the merge, so that finding it unchecked later shows that the merge
    // resets the choice.
    pages->item(0)->setCheckState(Qt::Checked);
    auto* unique = dialog.findChild<QLineEdit*>("EdUniquePageName");
    unique->setText("typed");
    Q_EMIT unique->textEdited(unique->text());
    {
        CHmModalAnswers answers;
        answers.File(QString(path));
        answers.Arm();
        dialog.findChild<QPushButton*>("BtnMergeBrowse")->click();
    }
    EXPECT_TRUE(dialog.WasMerged());
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->item(0)->checkState(), Qt::Unchecked);
    ASSERT_EQ(dialog.GetPageInfos().size(), 2);
    // The name typed before the merge must survive the new filling of the list; the page info
    // keeps it, not the edit field.
    EXPECT_EQ(dialog.GetPageInfos()[0].m_sUniquePageName, CHmString("typed"));
    EXPECT_EQ(dialog.GetPageInfos()[1].m_sUniquePageName, CHmString("Merged-id"));
    EXPECT_EQ(dialog.GetPageInfos()[1].m_sParentUniqueName, CHmString("Kitchen-id"));
    ASSERT_EQ(source.m_Pages.size(), 2u);
    // "Kettle" was on page 0 of its own file. The merged page comes after the one page already
    // there, so the index becomes 0 + 1 = 1.
    EXPECT_EQ(source.m_Parts.back().m_nUserLibID, 1);
}

// A library someone sends names a photo and a text file of the user's from
// an unrelated folder. Merged in the library editor, exported and saved,
// neither is copied or embedded, the object keeps its other looks, and one
// message names both files.
TEST_F(UserLibEdit, AMergedLibraryNamingAPhotoAndATextFileOfTheUsersCarriesNeitherAndSaysSoOnce)
{
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF a holiday photo";
    // The notes begin with "solid", as a text STL model does, and the file has that extension.
    // Neither the name nor the first word may be enough to take it for a model.
    const std::string notes = "solid notes: call the joiner on monday\n";
    const CHmString photo = m_Host.RootPath() + "home/Pictures/holiday.jpg";
    const CHmString text = m_Host.RootPath() + "home/notes/plan.stl";
    {
        // Written before the files are there: nothing of them is looked at.
        CHmUserLibrary sent;
        sent.m_Pages = {Page("Sent")};
        // This refers into m_Parts, so no further object may be added while it is in use.
        CHmPart& part = sent.m_Parts[static_cast<size_t>(Add(sent, "Cupboard", 0))];
        part.m_AppearFill.m_Material1.m_sTexture = photo;
        // The colour stands for the other looks of the object and must still be there at the end,
        // when the texture has been dropped.
        part.m_AppearFill.m_Material1.m_nColor = 0x3366AA;
        part.m_sWrlProto = text;
        ASSERT_TRUE(sent.SaveToFile(m_Host.DocsFolder() + "Sent.vel", 0, false));
    }
    // Now the files exist, so merging, exporting and saving all find something real at the paths
    // the library names.
    m_Host.WriteFile("home/Pictures/holiday.jpg", jpeg);
    m_Host.WriteFile("home/notes/plan.stl", notes);
    Library().m_Pages = {Page("Mine")};
    Add(Library(), "Stool", 0);
    CHmUserLibEditDlg editor(nullptr, nullptr);
    const CHmString exported = m_Host.DocsFolder() + "Exported.vel";
    {
        // The export dialog works on the editor's own library and not on a copy, so the merged
        // page and its object are in the editor afterwards.
        CHmUserLibExportDlg dialog(&editor.GetLibrary(), nullptr);
        {
            CHmModalAnswers answers;
            answers.File(QString(m_Host.DocsFolder() + "Sent.vel"));
            answers.Arm();
            dialog.findChild<QPushButton*>("BtnMergeBrowse")->click();
        }
        ASSERT_TRUE(dialog.WasMerged());
        auto* pages = dialog.findChild<QListWidget*>("LsPages");
        // A merge leaves the pages unchecked, so they are checked here to have the merged object
        // in the export.
        for (int row = 0; row < pages->count(); ++row)
            pages->item(row)->setCheckState(Qt::Checked);
        {
            CHmModalAnswers answers;
            answers.File(QString(exported));
            answers.Arm();
            dialog.findChild<QPushButton*>("BtnBrowse")->click();
        }
        dialog.findChild<QPushButton*>("BtnExport")->click();
    }
    const std::string packed = CHmTestHost::ReadFile(exported);
    // Shows that an archive was written at all; with an empty file the searches below would find
    // nothing and pass.
    ASSERT_NE(packed.find("[LibSetup]"), std::string::npos);
    EXPECT_EQ(packed.find("holiday photo"), std::string::npos) << "the photo went into the exported library";
    EXPECT_EQ(packed.find("joiner"), std::string::npos) << "the notes went into the exported library";
    // Packed files are listed in the archive by such Name= lines, so a missing line means that the
    // file was not taken in under its own name.
    EXPECT_EQ(packed.find("Name=holiday.jpg"), std::string::npos);
    EXPECT_EQ(packed.find("Name=plan.stl"), std::string::npos);

    // The editor saves the user's library with the merged object.
    Objects(editor)->item(0)->setSelected(true);
    editor.LibRemoveObject1Click();
    editor.accept();
    // Files that belong to objects of the user's library would be copied to this folder on saving.
    const CHmString copies = CHmUtils::GetUserDocsPath() + "ObjectLibTextures/";
    EXPECT_FALSE(QFileInfo::exists(QString(copies + "holiday.jpg")));
    EXPECT_FALSE(QFileInfo::exists(QString(copies + "plan.stl")));
    // The object is looked up in the core's library, which was reloaded after the save, so the
    // colour below has been through the file.
    const CHmPart* cupboard = nullptr;
    for (const CHmPart& part : Library().m_Parts)
        if (part.m_bUsed && part.m_sCaption == CHmString("Cupboard"))
            cupboard = &part;
    ASSERT_NE(cupboard, nullptr);
    EXPECT_EQ(cupboard->m_AppearFill.m_Material1.m_nColor, 0x3366AAu);

    // Told once, of both, whatever saved them.
    int told = 0;
    for (const auto& box : m_Host.MsgBoxes())
        if (box.message.Find(photo.c_str()) >= 0)
        {
            ++told;
            EXPECT_GE(box.message.Find(text.c_str()), 0) << box.message.c_str();
            EXPECT_TRUE(box.message.StartsWith("These files were not saved with it")) << box.message.c_str();
        }
    EXPECT_EQ(told, 1);
    // The user's own file is left as it was, byte for byte.
    EXPECT_EQ(CHmTestHost::ReadFile(photo), jpeg);
}

} // namespace
