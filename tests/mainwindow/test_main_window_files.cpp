// The main window's file commands decide before the core reads: which files
// are opened at all, when the save question comes, and what a failed open
// leaves behind. These cases guard the user's unsaved work: a revert or
// reload that fails must still say the project is modified, a drop must not
// close an editor before the question is answered, and closing must respect
// the answer. A project saved through a link stays a link.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>

#include <cstring>
#include <unistd.h>

#include "document/VEProject.h"
#include "foundation/CommandCodes.h"
#include "foundation/Utils.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"
#include "project/MissingFilesDlg.h"
#include "project/ProjectBrowserDlg.h"
#include "support/PipeTrap.h"
#include "support/ReaderlessPipe.h"
#include "support/WaitFor.h"

namespace
{
CHmString CopyOfTwoRooms(CHmTestHost& host, const char* name)
{
    return HmCopyOfTwoRooms(host.DocsFolder(), name);
}

// The watcher would report the change by itself while a question is open;
// these tests hand the change over themselves.
void MakeUnreadableAsProject(const CHmString& path)
{
    HM_GetCore()->m_FileMonitor.StopMonitoring();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is no project\n");
}
} // namespace

TEST(MainWindowFiles, OpenFileTakesProjectsAndModelsByExtensionAndRefusesOthersSilently)
{
    CHmWindowUnderTest window;
    struct Case
    {
        const char* name;
        bool startUp;
        bool expected;
    };
    const Case cases[] = {
        {"notes.txt", false, false},  // no kind: refused, no question
        {"shape.3d", false, false},   // too short to be a 3D model extension
        {"model.OBJ", false, true},   // a model in any case: import scheduled
        {"model.glb", true, false},   // no model import during start-up
    };
    CHmModalAnswers answers;
    answers.Arm();
    for (const Case& c : cases)
    {
        const CHmString path = window.Host().DocsFolder() + c.name;
        EXPECT_EQ(window->OpenFile(path, c.startUp), c.expected) << c.name;
    }
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_EQ(window->m_s3DModelImportFile, window.Host().DocsFolder() + "model.OBJ");
}

TEST(MainWindowFiles, RevertThatCannotReadTheFileKeepsTheProjectModified)
{
    CHmWindowUnderTest window;
    const CHmString path = CopyOfTwoRooms(window.Host(), "revert.vep");
    ASSERT_TRUE(window->OpenFile(path, false));
    ASSERT_TRUE(window.Core()->m_MissingFiles.empty());
    window.Project()->m_bModified = true;
    MakeUnreadableAsProject(path);

    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES); // lose the changes
    answers.Button(HM_MSG_OK);  // the reader's report, the one message
    answers.Arm();
    EXPECT_FALSE(window->RevertProjectToSaved());
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(window.Project()->IsModified());
    EXPECT_EQ(window.Core()->m_sProjectPath, path);
}

TEST(MainWindowFiles, ReloadAfterADiskChangeThatFailsKeepsTheProjectModified)
{
    CHmWindowUnderTest window;
    const CHmString path = CopyOfTwoRooms(window.Host(), "reload.vep");
    ASSERT_TRUE(window->OpenFile(path, false));
    ASSERT_TRUE(window.Core()->m_MissingFiles.empty());
    window.Project()->m_bModified = true;
    MakeUnreadableAsProject(path);

    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES); // reload
    answers.Button(HM_MSG_OK);  // the reader's report, the one message
    answers.Arm();
    window->OnOpenedFileChangedOnDisk(QString(path));
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(window.Project()->IsModified());
}

TEST(MainWindowFiles, ReloadIsNotOfferedWhenTheFileWasOnlyTouched)
{
    CHmWindowUnderTest window;
    const CHmString path = CopyOfTwoRooms(window.Host(), "touched.vep");
    ASSERT_TRUE(window->OpenFile(path, false));
    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES);
    answers.Arm();
    window->OnOpenedFileChangedOnDisk(QString(path));
    QApplication::processEvents();
    EXPECT_TRUE(answers.Seen().empty());
}

TEST(MainWindowFiles, ADroppedLibraryOrTextureLibraryLeavesTheOpenProjectAlone)
{
    CHmWindowUnderTest window;
    const CHmString opened = CopyOfTwoRooms(window.Host(), "opened.vep");
    ASSERT_TRUE(window->OpenFile(opened, false));
    for (const char* name : {"Library.vel", "Textures.vetl"})
    {
        CHmModalAnswers answers;
        answers.Arm();
        EXPECT_FALSE(window->OpenDroppedFiles({QUrl::fromLocalFile(QString(VELLOMAR_RESOURCES) + "/" + name)}))
            << name;
        EXPECT_TRUE(answers.Seen().empty()) << name;
        EXPECT_EQ(window.Core()->m_sProjectPath, opened) << name;
    }
}

TEST(MainWindowFiles, ADroppedProjectAsksBeforeTheEditorLosesItsWork)
{
    CHmWindowUnderTest window;
    const CHmString dropped = CopyOfTwoRooms(window.Host(), "dropped.vep");
    CHmAppCore* core = window.Core();
    ASSERT_TRUE(core->ActivateWallEditor(true, false, false));
    ASSERT_NE(core->GetActiveEditor(), nullptr);
    window.Project()->m_bModified = true;

    auto drop = [&]() { window->OpenDroppedFiles({QUrl::fromLocalFile(QString(dropped))}); };
    {
        CHmModalAnswers answers;
        answers.Button(HM_MSG_CANCEL);
        answers.Arm();
        drop();
        EXPECT_EQ(answers.Seen().size(), 1u);
    }
    EXPECT_NE(core->GetActiveEditor(), nullptr);
    EXPECT_TRUE(core->m_sProjectPath.IsEmpty());
    {
        CHmModalAnswers answers;
        answers.Button(HM_MSG_NO);
        answers.Button(HM_MSG_YES); // an editor that asks before it discards
        answers.Arm();
        drop();
    }
    EXPECT_EQ(core->GetActiveEditor(), nullptr);
    EXPECT_EQ(core->m_sProjectPath, dropped);
}

TEST(MainWindowFiles, ClosingAModifiedProjectAsksAndRespectsTheAnswer)
{
    CHmWindowUnderTest window;
    window->show();
    window.Project()->m_bModified = true;
    {
        CHmModalAnswers answers;
        answers.Button(HM_MSG_CANCEL);
        answers.Arm();
        EXPECT_FALSE(window->close());
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_TRUE(answers.Seen()[0].text.startsWith("The project was changed but it is not saved"));
    }
    EXPECT_TRUE(window->isVisible());
    {
        // Save on an untitled project asks for a name; cancelling it keeps
        // the window open.
        CHmModalAnswers answers;
        answers.Button(HM_MSG_YES);
        answers.File(QString());
        answers.Arm();
        EXPECT_FALSE(window->close());
        EXPECT_EQ(answers.Pending(), 0u);
    }
    EXPECT_TRUE(window->isVisible());
    {
        CHmModalAnswers answers;
        answers.Button(HM_MSG_NO);
        answers.Arm();
        EXPECT_TRUE(window->close());
    }
    EXPECT_FALSE(window->isVisible());
}

TEST(MainWindowFiles, ClosingAnUnchangedProjectAsksNothing)
{
    CHmWindowUnderTest window;
    window->show();
    CHmModalAnswers answers;
    answers.Button(HM_MSG_CANCEL);
    answers.Arm();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(answers.Seen().empty());
}

TEST(MainWindowFiles, ClosingWhileAnEditorRunsClosesTheEditorAndKeepsTheWindow)
{
    CHmWindowUnderTest window;
    window->show();
    ASSERT_TRUE(window.Core()->ActivateWallEditor(true, false, false));
    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES); // an editor that asks before it discards
    answers.Arm();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window.Core()->GetActiveEditor(), nullptr);
}

TEST(MainWindowFiles, AFileOnTheCommandLineThatIsNotOpenedGetsAMessage)
{
    struct Case
    {
        const char* name;
        bool exists;
        const char* says;
    };
    const Case cases[] = {
        {"gone.vep", false, "It does not exist"},
        {"notes.txt", true, "It is no project or object file"},
        // A library or texture library handed over by the desktop (its file
        // kinds name the program) is no project either.
        {"shop.vel", true, "It is no project or object file"},
        {"woods.vetl", true, "It is no project or object file"},
    };
    // A folder of this run's own: other runs of the test on the machine use
    // the same names at the same time.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases)
    {
        const QString path = folder.filePath(QString("vellomar-command-line-") + c.name);
        QFile::remove(path);
        if (c.exists)
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("no project\n");
        }
        CHmModalAnswers answers;
        answers.Custom([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
            return true;
        });
        answers.Arm();
        {
            // Told at the late start, over the shown window.
            CHmWindowUnderTest window(QStringList{"vellomar", path});
            EXPECT_TRUE(answers.Seen().empty()) << "told before the window is up";
            window->show();
            EXPECT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 10000)) << c.name;
        }
        QFile::remove(path);
        ASSERT_EQ(answers.Seen().size(), 1u) << c.name;
        EXPECT_TRUE(answers.Seen()[0].text.contains("The file given on the command line was not opened")) << c.name;
        EXPECT_TRUE(answers.Seen()[0].text.contains(path)) << c.name;
        EXPECT_TRUE(answers.Seen()[0].text.contains(c.says)) << answers.Seen()[0].text.toStdString();
    }
}

TEST(MainWindowFiles, TheBrowseCommandOpensTheDoubleClickedProjectAndTheBrowserCloses)
{
    CHmWindowUnderTest window;
    EXPECT_FALSE(HM_IsPendingCommand(80));
    const CHmString path = CopyOfTwoRooms(window.Host(), "browsed.vep");
    HM_GetOptions()->sLastOpenFolder = window.Host().DocsFolder();
    window.Core()->m_pProject->m_bModified = false;
    CHmModalAnswers answers;
    bool accepted = false;
    answers.Custom([&](QWidget* modal) {
        auto* dialog = qobject_cast<CHmProjectBrowserDlg*>(modal);
        if (!dialog)
            return false;
        auto* list = dialog->findChild<QListView*>("lstFiles");
        // The list fills from a thread of its own: the file is there to
        // double-click once the list shows it and knows it for a file (an
        // index asked for before is a node the model has not read yet).
        const auto shown = [&] {
            const QModelIndex item = dialog->FileModel()->index(QString(path));
            return item.isValid() && item.parent() == list->rootIndex() && dialog->FileModel()->fileInfo(item).isFile();
        };
        QElapsedTimer guard;
        guard.start();
        while (!shown() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Q_EMIT list->doubleClicked(dialog->FileModel()->index(QString(path)));
        accepted = dialog->result() == QDialog::Accepted;
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(80), -1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, QString("Browse"));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(window.Core()->m_sProjectPath, path);
}

// A project someone sent whose floor picture names a pipe, a terminal and a
// device beside or far above its folder: the window opens it without
// waiting on any of them, and none becomes the floor's picture.
TEST(MainWindowFiles, AProjectWhosePicturesNameAPipeOrADeviceOpensWithoutWaitingOnThem)
{
    CHmWindowUnderTest window;
    const CHmString folder = window.Host().DocsFolder();
    QDir().mkpath(QString(folder + "sent/project"));
    QDir().mkpath(QString(folder + "sent/pipes"));
    CHmPipeTrap pipe(std::string(folder.c_str()) + "sent/pipes/floor.png");
    ASSERT_TRUE(pipe.Made());
    const std::string twoRooms = CHmTestHost::ReadFile(HmTestDataPath("project-two-rooms.vep"));
    const std::string up = "../../../../../../../../../../../../";
    for (const std::string& picture : {std::string("../pipes/floor.png"), up + "dev/ptmx", up + "dev/zero"})
    {
        SCOPED_TRACE(picture);
        std::string text = twoRooms;
        const size_t at = text.find("two-rooms-floor.png");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen("two-rooms-floor.png"), picture);
        const CHmString path = folder + "sent/project/hostile.vep";
        {
            QFile file{QString(path)};
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.data(), static_cast<qint64>(text.size()));
        }
        // What is not used stands for a missing file, which the window
        // offers to replace a moment later.
        CHmModalAnswers answers;
        HmAnswerModal<CHmMissingFilesDlg>(answers, [](CHmMissingFilesDlg* dialog) { dialog->reject(); });
        answers.Arm();
        ASSERT_TRUE(window->OpenFile(path, false));
        const CHmString used = window.Project()->GetFloor()->m_FloorAppear.m_Material1.m_sTexture;
        EXPECT_FALSE(used.EndsWith("pipes/floor.png")) << used.c_str();
        EXPECT_FALSE(used.StartsWith("/dev/")) << used.c_str();
        EXPECT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 20000));
    }
    EXPECT_FALSE(pipe.ReaderWaited()) << "a reader waited in the pipe";
}

// A project opened through a link (a shared folder, a file kept elsewhere):
// Save writes the file the link points to and the link stays a link.
TEST(MainWindowFiles, SavingAProjectOpenedThroughALinkWritesTheFileItPointsToAndKeepsTheLink)
{
    CHmWindowUnderTest window;
    const CHmString real = CopyOfTwoRooms(window.Host(), "real.vep");
    const CHmString link = window.Host().DocsFolder() + "plan.vep";
    ASSERT_EQ(symlink("real.vep", link.c_str()), 0);
    ASSERT_TRUE(window->OpenFile(link, false));
    window.Project()->m_sComments = "saved through the link";
    window.Core()->CatchUndoRoom(true); // one change, as an edit makes it
    CHmAction* save = window->GetMainToolbar()->FindAction(HmCmd_Save);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    CHmModalAnswers answers; // none expected
    answers.Arm();
    save->trigger();
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_FALSE(window.Project()->IsModified());
    EXPECT_TRUE(QFileInfo(QString(link)).isSymLink());
    CHmProject read;
    read.m_bReportErrors = false;
    ASSERT_TRUE(read.LoadFromFile(real, nullptr, nullptr, false, 0)) << read.GetLastError().str();
    EXPECT_EQ(read.m_sComments, CHmString("saved through the link"));
    EXPECT_EQ(QDir(QString(window.Host().DocsFolder())).entryList({"*.vep*"}, QDir::Files | QDir::System),
              QStringList({"plan.vep", "real.vep"}))
        << "a temporary file was left";
}

// Save As and the plan picture's export, with the name of a pipe that no
// program reads typed into the file dialog (a name in a shared folder): the
// window says at once why nothing was written instead of freezing for good,
// the project keeps its unsaved change, and the file it came from stays as
// it was.
TEST(MainWindowFiles, SavingIntoAPipeWithoutAReaderSaysWhyAtOnceAndKeepsTheProjectAndItsFile)
{
    CHmWindowUnderTest window;
    const CHmString real = CopyOfTwoRooms(window.Host(), "real.vep");
    ASSERT_TRUE(window->OpenFile(real, false));
    const std::string before = CHmTestHost::ReadFile(real);
    window.Project()->m_sComments = "not saved anywhere yet";
    window.Core()->CatchUndoRoom(true);
    const QString reason = "It is a pipe or a socket that no program reads from; nothing was written into it.";
    struct SCase
    {
        int command;
        const char* name;
        QString said; // before the pipe's name and the reason
        const char* between;
    } const cases[] = {
        {HmCmd_SaveAs, "shared.vep", "Saving of project failed. Try selecting another file or folder.\n\n", "\n"},
        {83, "plan.png", "The file could not be written; a file of that name is kept as it was:\n", "\n\n"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        QStringList kept = QDir(QString(window.Host().DocsFolder())).entryList(QDir::Files | QDir::System);
        kept << c.name;
        kept.sort();
        CHmReaderlessPipe pipe(std::string(window.Host().DocsFolder().c_str()) + c.name);
        ASSERT_TRUE(pipe.Made());
        CHmAction* command = window->GetMainToolbar()->FindAction(c.command);
        ASSERT_NE(command, nullptr);
        CHmModalAnswers answers;
        answers.File(QString::fromStdString(pipe.Path()));
        answers.ReplaceYes();
        answers.Accept();
        answers.Arm();
        QElapsedTimer clock;
        clock.start();
        command->trigger();
        ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 20000));
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(pipe.WriterWaited());
        ASSERT_EQ(answers.Seen().size(), 3u);
        EXPECT_EQ(answers.Seen()[2].text, c.said + QString::fromStdString(pipe.Path()) + c.between + reason);
        EXPECT_TRUE(window.Project()->IsModified());
        EXPECT_EQ(CHmTestHost::ReadFile(real), before);
        EXPECT_EQ(QDir(QString(window.Host().DocsFolder())).entryList(QDir::Files | QDir::System | QDir::Hidden),
                  kept)
            << "a temporary file was left";
        EXPECT_TRUE(QDir(QString(window.Host().DataFolder())).entryList({"saving*"}, QDir::Files).isEmpty());
    }
}

// A project whose name is no valid UTF-8 (made on a system of another
// encoding) is listed in the project browser, by the bytes that name it,
// and a double click on it opens it.
TEST(MainWindowFiles, TheProjectBrowserListsAndOpensAProjectWhoseNameIsNoValidUtf8)
{
    CHmWindowUnderTest window;
    window->show();
    const CHmString folder = CHmUtils::GetUserDocsPath() + "browsed/";
    QDir().mkpath(QString(folder));
    window.Project()->m_sComments = "the ground floor plan";
    ASSERT_TRUE(window.Project()->SaveToFile(folder + "made-here.vep", true, nullptr));
    // "Grundriß" with its "ß" in Latin-1: one byte that starts no UTF-8 character.
    const std::string latin1 = folder.str() + "Grundri\xDF.vep";
    ASSERT_EQ(::link((folder + "made-here.vep").c_str(), latin1.c_str()), 0);
    HM_GetOptions()->sLastOpenFolder = folder;
    window.Project()->m_sComments.Clear();
    window.Project()->m_bModified = false;

    QStringList listed;
    CHmModalAnswers answers;
    answers.Custom(
        [&](QWidget* modal)
        {
            auto* browser = qobject_cast<CHmProjectBrowserDlg*>(modal);
            if (!browser)
                return false;
            CHmThumbFileSystemModel* model = browser->FileModel();
            HmWaitFor([&] { return model->rowCount() == 2; }, 20000);
            QModelIndex foreign;
            for (int row = 0; row < model->rowCount(); ++row)
            {
                const QModelIndex index = model->index(row, 0);
                listed << model->data(index, Qt::DisplayRole).toString().section('\n', 0, 0);
                if (model->FileSystemPath(index).str() == latin1)
                    foreign = index;
            }
            if (foreign.isValid())
                Q_EMIT browser->findChild<QListView*>("lstFiles")->doubleClicked(foreign);
            else
                browser->reject();
            return true;
        });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(80), -1);
    ASSERT_EQ(answers.Pending(), 0u);
    ASSERT_EQ(listed.size(), 2) << listed.join(" | ").toStdString();
    EXPECT_TRUE(listed.contains(QString("Grundri") + QChar(0xFFFD) + ".vep")) << listed.join(" | ").toStdString();
    EXPECT_EQ(window.Core()->m_sProjectPath.str(), latin1);
    EXPECT_EQ(window.Project()->m_sComments, CHmString("the ground floor plan"));
}
