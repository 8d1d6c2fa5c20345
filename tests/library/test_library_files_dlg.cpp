// The additional libraries window: an added file is stored with the settings
// when the window closes, files of the data folder and files listed already
// are refused, only files added by hand can be removed, a missing file shows
// red and unticked, and Edit opens only writable object libraries.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>

#include "app/AppCore.h"
#include "foundation/CoreState.h"
#include "foundation/Options.h"
#include "library/LibraryFilesDlg.h"
#include "library/UserLibEditDlg.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PanelTestSupport.h"

namespace
{

// These tests run CHmLibraryFilesDlg against the option lists that HM_GetOptions() holds, working
// it through its toolbar actions and its table. Entries have to be put into extLibraries before
// the dialog is constructed, because the dialog then works on its own list. A change shows in the
// table and in IsModified() at once, but reaches the options only when reject() closes the window.
// RefusedFile reuses the same fixture for the two reasons an Add can be turned down.
class LibraryFiles : public AppCoreTest
{
protected:
    void SetUp() override
    {
        HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
        HM_GetOptions()->sLastOpenFolder = m_Host.DocsFolder();
        // Both lists are emptied because closing the window writes to both. After one Add the
        // settings hold ExtLibOptCount=1 and LibAddCount=1, and a leftover entry would shift those
        // counts.
        HM_GetOptions()->extLibraries.m_Items.clear();
        HM_GetOptions()->listLibAdd.clear();
        // Files written below "program/" lie in the data folder and files below "shared/" lie
        // outside it. The DataFolder refusal depends on this.
        m_pCore->m_sDataFolder = m_Host.RootPath() + "program/";
    }
    // Writes a library with a header and one page but no parts, and returns its path.
    // LibVersion=205 is what the table later shows as 2.05, and Page0 is the single page the
    // editor test counts.
    CHmString Library(const char* relativePath, const char* name)
    {
        return m_Host.WriteFile(relativePath, std::string("[LibSetup]\nFileVersion=1110\nLibName=") + name +
                                                  "\nLibVersion=205\nPage0=Mine\n");
    }
    // sPath has to be set before ReadLibraryHeader(), which takes no argument and so can find the
    // file only through the entry.
    static CHmExtLibraryOption Entry(const CHmString& path, bool userAdded)
    {
        CHmExtLibraryOption entry;
        entry.sPath = path;
        entry.bUserAdded = userAdded;
        entry.ReadLibraryHeader();
        return entry;
    }
    // Looks an action up by its visible text. Callers use the result at once, so the text passed
    // in must match the button exactly.
    static QAction* Tool(CHmLibraryFilesDlg& dialog, const char* text)
    {
        for (QAction* action : dialog.GetToolbar()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    static QTableWidget* Table(CHmLibraryFilesDlg& dialog) { return dialog.findChild<QTableWidget*>("LsFiles"); }
    // The answer is armed before trigger(), because the file chooser is modal and trigger() comes
    // back only after it has closed.
    static void Add(CHmLibraryFilesDlg& dialog, const CHmString& file)
    {
        CHmModalAnswers answers;
        answers.File(QString(file));
        answers.Arm();
        Tool(dialog, "Add Object Library File")->trigger();
    }
};

TEST_F(LibraryFiles, AnAddedFileIsStoredWhenTheWindowClosesAndWrittenToTheSettings)
{
    const CHmString file = Library("shared/Shared.vel", "Shared things");
    CHmLibraryFilesDlg dialog(nullptr);
    Add(dialog, file);
    ASSERT_EQ(Table(dialog)->rowCount(), 1);
    EXPECT_EQ(Table(dialog)->item(0, 0)->text(), "Shared things");
    EXPECT_EQ(Table(dialog)->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(Table(dialog)->item(0, 1)->text(), "Objects");
    EXPECT_EQ(Table(dialog)->item(0, 2)->text(), "  v. 2.05");
    EXPECT_EQ(Table(dialog)->currentRow(), 0);
    EXPECT_TRUE(Tool(dialog, "Remove")->isEnabled());
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_TRUE(HM_GetOptions()->extLibraries.m_Items.empty()) << "the settings wait for the window to close";
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/additional-libraries.png");

    // reject() is the normal way to close this window and keeps the changes, so the options may be
    // saved only after it.
    dialog.reject();
    ASSERT_TRUE(HM_GetOptions()->SaveToRegistry());
    const std::string settings = CHmTestHost::ReadFile(HM_GetOptions()->GetSettingsFilePath());
    // The newline in the pattern pins the end of the entry, so another flag value or a further
    // field would fail the test.
    EXPECT_NE(settings.find("ExtLibOpt0=" + std::string(file.c_str()) + "|1|1\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("ExtLibOptCount=1"), std::string::npos);
    EXPECT_NE(settings.find("LibAddCount=1"), std::string::npos);
}

TEST_F(LibraryFiles, ClosingWithoutAChangeStoresNothing)
{
    HM_GetOptions()->extLibraries.m_Items = {Entry(Library("a.vel", "A"), true)};
    // The stored name now differs from the "A" in the file's header. If closing stored a list read
    // anew from the files, the name would turn back into "A".
    HM_GetOptions()->extLibraries.m_Items[0].sLibName = "kept as it was";
    CHmLibraryFilesDlg dialog(nullptr);
    dialog.reject();
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(HM_GetOptions()->extLibraries.m_Items[0].sLibName, CHmString("kept as it was"));
}

struct SRefusedCase
{
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // True puts the file into the data folder and leaves it unlisted. False puts it elsewhere and
    // lists it beforehand, so each case has just one reason to be refused.
    bool inDataFolder;
    const char* message;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one LibraryFiles already has.
class RefusedFile : public LibraryFiles, public testing::WithParamInterface<SRefusedCase>
{
};

TEST_P(RefusedFile, ShowsWhyAndChangesNothing)
{
    const CHmString file = GetParam().inDataFolder ? Library("program/Extra.vel", "Extra")
                                                   : Library("shared/Listed.vel", "Listed");
    if (!GetParam().inDataFolder)
        HM_GetOptions()->extLibraries.m_Items = {Entry(file, true)};
    CHmLibraryFilesDlg dialog(nullptr);
    // Taken from the open dialog instead of being written as a number, since the two cases start
    // from different lists.
    const int rows = Table(dialog)->rowCount();
    Add(dialog, file);
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, CHmString(GetParam().message));
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, CHmString("Error"));
    EXPECT_EQ(Table(dialog)->rowCount(), rows);
    EXPECT_FALSE(dialog.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFile,
    testing::Values(SRefusedCase{"DataFolder", true, "This library is loaded automatically."},
                    SRefusedCase{"Listed", false, "The file is already in the list."}),
    [](const testing::TestParamInfo<SRefusedCase>& info) { return std::string(info.param.name); });

TEST_F(LibraryFiles, OnlyFilesAddedByTheUserCanBeRemovedAndTheEndsCannotMoveFurther)
{
    HM_GetOptions()->extLibraries.m_Items = {Entry(Library("dl/Found.vel", "Found"), false),
                                             Entry(Library("shared/Mine.vel", "Mine"), true)};
    CHmLibraryFilesDlg dialog(nullptr);
    Table(dialog)->setCurrentCell(0, 0);
    EXPECT_FALSE(Tool(dialog, "Remove")->isEnabled());
    EXPECT_FALSE(Tool(dialog, "Move Up")->isEnabled());
    EXPECT_TRUE(Tool(dialog, "Move Down")->isEnabled());
    Table(dialog)->setCurrentCell(1, 0);
    EXPECT_TRUE(Tool(dialog, "Remove")->isEnabled());
    EXPECT_FALSE(Tool(dialog, "Move Down")->isEnabled());
    // The current row travels with the entry: "Mine" goes from row 1 to row 0 and stays current,
    // so the Remove below hits it and not "Found".
    Tool(dialog, "Move Up")->trigger();
    EXPECT_EQ(Table(dialog)->item(0, 0)->text(), "Mine");
    EXPECT_EQ(Table(dialog)->currentRow(), 0);
    Tool(dialog, "Remove")->trigger();
    ASSERT_EQ(Table(dialog)->rowCount(), 1);
    EXPECT_EQ(Table(dialog)->item(0, 0)->text(), "Found");
    dialog.reject();
    ASSERT_EQ(HM_GetOptions()->extLibraries.m_Items.size(), 1u);
    // "Found" stays in extLibraries but was not added by hand, so with "Mine" gone the list of
    // added files has to be empty.
    EXPECT_TRUE(HM_GetOptions()->listLibAdd.empty());
}

TEST_F(LibraryFiles, AMissingFileShowsRedAndUntickedAndTickingItStillCounts)
{
    CHmExtLibraryOption missing;
    // No such file is written and no header is read, so the name "Gone" can come only from the
    // path, and 1.00 is the version of an entry without a header.
    missing.sPath = m_Host.RootPath() + "gone/Gone.vel";
    missing.bUserAdded = true;
    HM_GetOptions()->extLibraries.m_Items = {missing};
    CHmLibraryFilesDlg dialog(nullptr);
    QTableWidgetItem* name = Table(dialog)->item(0, 0);
    EXPECT_EQ(name->text(), "Gone");
    EXPECT_EQ(name->checkState(), Qt::Unchecked);
    EXPECT_EQ(name->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(Table(dialog)->item(0, 2)->text(), "  v. 1.00");
    // Changing the item makes the table report the change just as a click on the box would, which
    // is how the dialog learns of it.
    name->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_TRUE(dialog.GetLibraries().m_Items[0].bEnabled);
    dialog.reject();
    ASSERT_EQ(HM_GetOptions()->extLibraries.m_Items.size(), 1u) << "a missing file stays listed";
}

TEST_F(LibraryFiles, EditIsOfferedOnlyForObjectLibrariesThatCanBeWritten)
{
    // This file can be written too, so Edit being off for row 1 is due to the kind of library and
    // not to access rights.
    const CHmString textures = m_Host.WriteFile("shared/Tex.vetl", "[TextureLib]\n");
    HM_GetOptions()->extLibraries.m_Items = {Entry(Library("shared/Mine.vel", "Mine"), true), Entry(textures, true)};
    CHmLibraryFilesDlg dialog(nullptr);
    dialog.resize(700, 400);
    dialog.show();
    QTableWidget* table = Table(dialog);
    // The Edit action is brought up to date when the menu is requested for a row, so its state
    // means something only after the request. The popup closer is set first, as the request is
    // what opens the menu.
    auto editEnabledAt = [&](int row) {
        HmCloseNextPopup();
        QMetaObject::invokeMethod(table, "customContextMenuRequested", Q_ARG(QPoint, table->visualItemRect(
                                                                                      table->item(row, 0)).center()));
        return dialog.GetEditAction()->isEnabled();
    };
    EXPECT_TRUE(editEnabledAt(0));
    EXPECT_FALSE(editEnabledAt(1));
    dialog.hide();
}

TEST_F(LibraryFiles, EditOpensTheLibraryFileInTheEditorAndRereadsItsHeaderAfterOk)
{
    const CHmString file = Library("shared/Mine.vel", "Mine");
    HM_GetOptions()->extLibraries.m_Items = {Entry(file, true)};
    CHmLibraryFilesDlg dialog(nullptr);
    // The editor is answered with OK after its library was given a new name
    // as another program might have done meanwhile.
    CHmModalAnswers answers;
    answers.Custom([file](QWidget* modal) {
        auto* editor = qobject_cast<CHmUserLibEditDlg*>(modal);
        if (!editor)
            return false;
        EXPECT_EQ(editor->GetLibrary().m_Pages.size(), 1u);
        // The name is changed on a copy and written straight to the file, while the editor's own
        // library still says "Mine". "Renamed" in the table can therefore come only from reading
        // the header again.
        CHmUserLibrary renamed = editor->GetLibrary();
        renamed.m_sName = "Renamed";
        renamed.SaveToFile(file, 0, false);
        editor->accept();
        return true;
    });
    answers.Arm();
    // The action takes the row to edit from its data. No context menu was opened here, so the test
    // sets row 0 itself.
    dialog.GetEditAction()->setData(0);
    dialog.GetEditAction()->trigger();
    ASSERT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(Table(dialog)->item(0, 0)->text(), "Renamed");
    // Editing changes the library file, not the list of files, so there is nothing for the window
    // to store.
    EXPECT_FALSE(dialog.IsModified());
}

} // namespace
