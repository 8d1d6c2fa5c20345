// The window's small questions write settings and the project directly, so a
// wrong index or a lost edit goes unnoticed until later: the decimal places
// of inserted room areas and the project comment.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mainwindow/MainWindowTestSupport.h"
#include "support/DesktopOpens.h"

#include <QDir>
#include <functional>
#include <sys/stat.h>

namespace
{
// Answers the precision question: notes what it offered, picks a choice.
std::function<bool(QWidget*)> PickPrecision(QString* offered, const QString& choice)
{
    // The answer runs later, while the question is open: the choice is captured by value because
    // the parameter is gone by then, and the string behind the pointer must outlive the answer.
    return [offered, choice](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return false;
        *offered = dialog->textValue();
        // The offered text has to be read before this line, which overwrites it with the choice.
        dialog->setTextValue(choice);
        // Queued, so the dialog closes from the event loop after this function has returned, not
        // while it is still being worked on here.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
}
} // namespace

TEST(WindowHandlers, TheAreaPrecisionQuestionOffersTheStoredChoiceWithinRange)
{
    CHmWindowUnderTest window;
    struct Case
    {
        int stored;
        const char* offered;
        const char* chosen;
        int result;
    };
    // Stored values outside the range are offered as its nearest end: 5 appears as "3" and -7 as
    // "Automatic", while 2 is offered as it stands. The way back differs for the two lowest
    // choices: "0" stores 0, but "Automatic" stores -1, so a choice's position in the list cannot
    // be stored as it is.
    const Case cases[] = {{5, "3", "1", 1}, {-7, "Automatic", "0", 0}, {2, "2", "Automatic", -1}};
    for (const Case& c : cases)
    {
        // Set anew in each pass, because the question before has just written its own result here.
        HM_GetOptions()->nAreaLabelsDecimalPrec = c.stored;
        QString offered;
        CHmModalAnswers answers;
        answers.Custom(PickPrecision(&offered, c.chosen));
        answers.Arm();
        EXPECT_TRUE(window->AskForAreaPrecision());
        EXPECT_EQ(offered, c.offered) << c.stored;
        EXPECT_EQ(HM_GetOptions()->nAreaLabelsDecimalPrec, c.result) << c.stored;
    }
}

TEST(WindowHandlers, AnAcceptedCommentIsKeptAndMarksTheProjectModified)
{
    CHmWindowUnderTest window;
    window.Project()->m_sComments = "first line\r\nsecond line";
    // Cleared so that the check at the end speaks for the accepted edit and not for an earlier
    // change.
    window.Project()->m_bModified = false;
    QString shown;
    CHmModalAnswers answers;
    answers.Custom([&shown](QWidget* modal) {
        auto* edit = modal->findChild<QPlainTextEdit*>();
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        if (!edit || !buttons)
            return false;
        shown = edit->toPlainText();
        edit->setPlainText("edited");
        // The new text must be in place before the click, which accepts the dialog at once,
        // without waiting for the event loop.
        buttons->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    answers.Arm();
    // The dialog is the form without the comments panel (a desktop shows
    // the panel; the window's tests of the panels check that).
    CHmCommentsForm* panel = window->m_pCommentsForm;
    window->m_pCommentsForm = nullptr;
    window->ShowComments();
    // Put back as soon as the dialog is done, so the window has its panel again when it is
    // destroyed at the end of the test.
    window->m_pCommentsForm = panel;
    // The stored CR LF pair reaches the edit field as a single line break, not as two.
    EXPECT_EQ(shown, "first line\nsecond line");
    EXPECT_EQ(window.Project()->m_sComments, CHmString("edited"));
    EXPECT_TRUE(window.Project()->IsModified());
}

namespace
{
// Closes a message box, whatever its buttons; the answers note its text.
bool CloseMessageBox(QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return false;
    // Rejecting the dialog itself needs no particular button to be present.
    QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
    return true;
}
} // namespace

TEST(WindowHandlers, WhatsNewShowsTheShippedPageAndViewHelpFileSaysWhenTheHelpFileIsMissing)
{
    CHmWindowUnderTest window;
    // Checked first, so that a page that was not shipped is told apart from a command that fails
    // to show it.
    ASSERT_TRUE(QFile::exists(QString(window->GetProgramDataFolder() + "whatsnew.md")));
    QString page;
    {
        // Limited to this block, so these answers are gone before the second set below is armed.
        CHmModalAnswers answers;
        answers.Custom([&page](QWidget* modal) {
            auto* view = modal->findChild<QTextEdit*>();
            if (!view)
                return false;
            page = view->toPlainText();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return true;
        });
        answers.Arm();
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(117), -1);
        // Fatal, because the next line reads the first entry, which is there only if a dialog was
        // answered.
        ASSERT_EQ(answers.Pending(), 0u);
        EXPECT_EQ(answers.Seen()[0].title, "What's New");
    }
    EXPECT_TRUE(page.startsWith("What's New in Vellomar")) << page.toStdString();

    // A data folder without the help file (an installation that lost it):
    // the command names the file it looked for.
    QTemporaryDir bare;
    ASSERT_TRUE(bare.isValid());
    const CHmString shipped = window.Core()->m_sDataFolder;
    // The closing slash is needed: file names are appended to the data folder directly.
    window.Core()->m_sDataFolder = CHmString(bare.path() + "/");
    const QString named = QString(HM_GetLoc()->GetHelpfile());
    // The expected path needs the same fallback name as the command uses when the language names
    // no help file, or the last check would look for the wrong path.
    const QString help = bare.path() + "/" + (named.isEmpty() ? QStringLiteral("VelLom.html") : named);
    ASSERT_FALSE(QFile::exists(help));
    CHmModalAnswers answers;
    answers.Custom(&CloseMessageBox);
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(116), -1);
    // Restored before the checks, since a failed ASSERT leaves the test at once.
    window.Core()->m_sDataFolder = shipped;
    ASSERT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(answers.Seen()[0].text.contains("The help file is missing")) << answers.Seen()[0].text.toStdString();
    EXPECT_TRUE(answers.Seen()[0].text.contains(help)) << answers.Seen()[0].text.toStdString();
}

// A help file that is there but is no page the desktop may show is named
// with the reason it stays closed, in the user's language, not called
// missing, and nothing opens.
TEST(WindowHandlers, ViewHelpFileSaysWhyAHelpFileThatIsThereIsNotOpened)
{
    CHmWindowUnderTest window;
    CHmDesktopOpens opened;
    const CHmString shipped = window.Core()->m_sDataFolder;
    const auto folder = [](const QString& path) { return QDir().mkpath(path); };
    struct Case
    {
        const char* kind;
        int language;
        // Creates the case's object at the help file's path; false means it could not be made,
        // which ends the test.
        std::function<bool(const QString& path)> make;
        const char* says;
    };
    // Reading the link to /dev/zero would never end, and an ordinary open of the pipe for reading
    // would wait for a writer, so the command has to judge the kind of file before it reads
    // anything. The last case repeats the folder to check the translated reason.
    const Case cases[] = {
        {"folder", 1033, folder, "it is a folder"},
        {"program", 1033,
         [](const QString& path)
         {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\necho ran\n") > 0 &&
                    file.setPermissions(file.permissions() | QFile::ExeOwner);
         },
         "it is a program"},
        {"link to a device", 1033, [](const QString& path) { return QFile::link("/dev/zero", path); },
         "it is no regular file"},
        {"pipe", 1033, [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "it is no regular file"},
        {"folder, in German", 1031, folder, "sie ist ein Ordner"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // The language comes first, because the help file's name is asked of it and the message is
        // expected in it.
        ASSERT_TRUE(HM_GetLoc()->SelectLanguageID(c.language));
        const QString named = QString(HM_GetLoc()->GetHelpfile());
        // A new folder for each case, so the path is free for the next kind of object.
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        const QString help = data.path() + "/" + (named.isEmpty() ? QStringLiteral("VelLom.html") : named);
        ASSERT_TRUE(c.make(help));
        window.Core()->m_sDataFolder = CHmString(data.path() + "/");
        CHmModalAnswers answers;
        answers.Custom(&CloseMessageBox);
        answers.Arm();
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(116), -1);
        // Folder and language both go back before the answer is checked, so a failed ASSERT below
        // leaves neither changed.
        window.Core()->m_sDataFolder = shipped;
        ASSERT_TRUE(HM_GetLoc()->SelectLanguageID(1033));
        ASSERT_EQ(answers.Pending(), 0u);
        ASSERT_EQ(answers.Seen().size(), 1u);
        const QString text = answers.Seen()[0].text;
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        // Both languages' words are looked for in every case, so a message in the wrong language
        // cannot hide the wrong reason.
        EXPECT_FALSE(text.contains("missing") || text.contains("fehlt")) << text.toStdString();
        EXPECT_TRUE(text.contains(help)) << text.toStdString();
        EXPECT_TRUE(opened.Opened().empty());
    }
}
