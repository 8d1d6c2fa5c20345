// The window's library commands: "Browse User Library..." opens the user
// library editor on the user's own library, and "Additional Libraries..."
// opens the library files window, after which a changed list loads the object
// library again with the added file's objects.

#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "app/AppCore.h"
#include "foundation/Options.h"
#include "library/LibraryFilesDlg.h"
#include "library/UserLibEditDlg.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"

TEST(LibraryWindowsCommands, BrowseUserLibraryOpensTheEditorOnTheUserLibrary)
{
    CHmWindowUnderTest window;
    EXPECT_FALSE(HM_IsPendingCommand(107));
    // The count is taken before the command runs and captured by value, so the handler can compare
    // the editor's library with the window's own: equal page counts show that the editor was
    // opened on that library.
    const size_t pages = window.Core()->m_UserLibrary.m_Pages.size();
    CHmModalAnswers answers;
    answers.Custom([pages](QWidget* modal) {
        auto* editor = qobject_cast<CHmUserLibEditDlg*>(modal);
        if (!editor)
            return false;
        EXPECT_EQ(editor->GetLibrary().m_Pages.size(), pages);
        editor->reject();
        return true;
    });
    // Arming has to come before the command, because the modal editor is answered while the
    // command is still running.
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(107), -1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, QString("Browse and Edit User Library"));
}

TEST(LibraryWindowsCommands, AdditionalLibrariesLoadsTheLibraryAgainWithAnAddedFile)
{
    CHmWindowUnderTest window;
    EXPECT_FALSE(HM_IsPendingCommand(115));
    const CHmString file = window.Host().WriteFile(
        "shared/Shared.vel", "[LibSetup]\nFileVersion=1110\nLibName=Shared\nPage0=Shared page\n"
                             "UniquePageName0=shared.page\n\n[Part1]\nType=Rectangle\nCaption=Shared stool\n"
                             "Width=40\nHeight=40\nZHeight=45\nUserLibID=0\n");
    // Only the first m_nUsedCount entries are searched, and those not marked used are passed over.
    // The library is fetched from the core on each call, so the same lambda serves before and
    // after the reload.
    auto hasStool = [] {
        const CHmUserLibrary& library = HM_GetCore()->m_UserLibrary;
        for (int i = 0; i < library.m_nUsedCount; ++i)
            if (library.m_Parts[static_cast<size_t>(i)].m_bUsed &&
                library.m_Parts[static_cast<size_t>(i)].m_sCaption == "Shared stool")
                return true;
        return false;
    };
    // Without this check the last expectation could pass on a stool that was there from the start.
    ASSERT_FALSE(hasStool());
    CHmModalAnswers answers;
    answers.Custom([file](QWidget* modal) {
        auto* dialog = qobject_cast<CHmLibraryFilesDlg*>(modal);
        if (!dialog)
            return false;
        // The window's own file dialog is answered from inside its loop.
        CHmModalAnswers inner;
        inner.File(QString(file));
        inner.Arm();
        // Triggering the action opens the file dialog inside this handler, so the inner answers
        // are armed first. Zero pending afterwards shows that the dialog really came and took the
        // path.
        dialog->GetToolbar()->actions().first()->trigger();
        EXPECT_EQ(inner.Pending(), 0u);
        // The window is closed with reject, yet the added file is expected to stay in the options
        // and its objects in the library.
        dialog->reject();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(115), -1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, QString("Additional Libraries"));
    ASSERT_EQ(HM_GetOptions()->extLibraries.m_Items.size(), 1u);
    // The entry's text is the path followed by two fields, here both 1, so the file's path is
    // expected with "|1|1" behind it.
    EXPECT_EQ(HM_GetOptions()->extLibraries.m_Items[0].ToString(), file + "|1|1");
    EXPECT_TRUE(hasStool());
}
