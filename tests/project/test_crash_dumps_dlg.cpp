// The crash report dialog: which dump it would send, what a report holds
// (nothing leaves without the user's Send), how the site's answer ends it,
// and the developers' analysis panel with its symbol store.

#include "app/AppTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

#include "foundation/Utils.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "project/CrashDumpsDlg.h"
#include "platform/FileDownloaderQt.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace {
// Answers the next message box with its default button, keeping its text.
void HmAnswerMessageBox(CHmModalAnswers& answers, QString& text)
{
    // The text is kept by reference, so the caller's string must live until the box has been
    // answered. A modal window of another kind is left alone and reported as not handled.
    answers.Custom([&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        text = box->text();
        box->accept();
        return true;
    });
}

// Writes a dump and sets its modification time back by the given number of seconds, so that tests
// can order dumps by age without waiting.
void WriteDump(const QString& path, const QByteArray& bytes, int ageSeconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before the time is set, since buffered bytes written later would bring the
    // modification time back to now.
    file.close();
    const time_t when = time(nullptr) - ageSeconds;
    struct utimbuf times{when, when};
    utime(path.toUtf8().constData(), &times);
}

// Makes the dump folder before each test, and afterwards puts back the site root, which is shared
// by the whole process and would otherwise still point to a local server that is gone.
class CrashDumpsDlg : public AppCoreTest
{
protected:
    CrashDumpsDlg() { QDir().mkpath(CHmCrashDumpsDlg::crashDumpFolder()); }
    ~CrashDumpsDlg() override { CHmUtils::SetWebSiteRoot("https://www.vellomar.app"); }
};
} // namespace

TEST_F(CrashDumpsDlg, OpenedFromTheMenuItShowsNoSendButtonAndWithoutDumpsSendIsOff)
{
    // False opens the dialog as the menu does; the tests about sending pass true.
    CHmCrashDumpsDlg dialog(false, nullptr);
    dialog.show();
    EXPECT_FALSE(dialog.boxLatestFile->isVisible());
    EXPECT_FALSE(dialog.boxAnalyze->isVisible());
    EXPECT_FALSE(dialog.btnSend->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QString("Report App Crash"));
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.edCrashFolder->text()), CHmCrashDumpsDlg::crashDumpFolder());
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/crash_dumps_dlg.png");
}

// The dumps are 300, 10 and 100 seconds old, and the newest is neither first nor last by name or
// by order of writing, so only its age can pick it. The text file is newer still, at 0 seconds,
// but must not count as a dump.
TEST_F(CrashDumpsDlg, TheNewestPlainDumpIsTheOneToSend)
{
    const QString folder = CHmCrashDumpsDlg::crashDumpFolder();
    WriteDump(folder + "/old.dmp", "old", 300);
    WriteDump(folder + "/newest.dmp", "new", 10);
    WriteDump(folder + "/middle.dmp", "mid", 100);
    WriteDump(folder + "/later.txt", "not a dump", 0);
    QFile::link(folder + "/old.dmp", folder + "/link.dmp"); // a link is never sent
    CHmCrashDumpsDlg dialog(true, nullptr);
    EXPECT_EQ(QFileInfo(dialog.newestDump()).fileName(), QString("newest.dmp"));
    EXPECT_TRUE(dialog.btnSend->isEnabled());
}

TEST_F(CrashDumpsDlg, TheReportIsJsonWithTheCommentEscapedAndTheDumpInBase64)
{
    // The length is given because the first byte is zero: without it the array would end there and
    // be empty. The bytes are three binary ones and the four letters, 7 in all.
    const QByteArray dump("\x00\x01\xffMDMP", 7);
    const QString comment = "It said \"no\"\nthen {crashed}\\";
    const QByteArray body = CHmCrashDumpsDlg::reportBody("info", comment, dump);
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    // QJsonObject returns its keys sorted, so this compares the whole set and fails on an extra
    // field as well as on a missing one.
    EXPECT_EQ(object.keys(), (QStringList{"comment", "dump", "info"}));
    EXPECT_EQ(object["comment"].toString(), comment);
    EXPECT_EQ(QByteArray::fromBase64(object["dump"].toString().toLatin1()), dump);
    // Looks at the raw bytes: the quotes must carry backslashes, and the line break must be a
    // backslash and an n, not a real line break.
    EXPECT_TRUE(body.contains("\\\"no\\\"\\n")) << body.constData();
    EXPECT_TRUE(CHmCrashDumpsDlg::reportInfo().startsWith("Vellomar 11.2.0.800 | built for: "));
}

TEST_F(CrashDumpsDlg, SendPostsTheReportAndAnOkAnswerClosesTheDialogWhileAnErrorKeepsItOpen)
{
    WriteDump(CHmCrashDumpsDlg::crashDumpFolder() + "/crash.dmp", "MDMP-bytes", 5);
    // The server's handler holds this by reference, so changing it later changes the answer of the
    // same running server.
    int status = 500;
    CHmLocalHttpServer server([&status](const CHmLocalHttpServer::SRequest&) {
        return CHmLocalHttpServer::SResponse{status, "done"};
    });
    CHmUtils::SetWebSiteRoot(CHmString(server.Root()));
    CHmCrashDumpsDlg dialog(true, nullptr);
    dialog.show();
    EXPECT_TRUE(server.Requests().empty()); // nothing goes out before Send
    dialog.txtCrashComments->setPlainText("line one\n\"two\"");

    CHmModalAnswers answers;
    QString error;
    HmAnswerMessageBox(answers, error);
    // Armed before the click, so that the error box finds its answer waiting and cannot block the
    // test.
    answers.Arm();
    dialog.btnSend->click();
    // The post runs in the background after the click returns, so the test waits until the error
    // box has used up the one prepared answer.
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
    EXPECT_EQ(error, QString("Error while connecting to Internet."));
    EXPECT_TRUE(dialog.isVisible());
    // Exactly one request means that the failed post was not repeated. The test stops otherwise,
    // as the next line needs a first element.
    ASSERT_EQ(server.Requests().size(), 1u);
    const CHmLocalHttpServer::SRequest& request = server.Requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/upload-crash.php"));
    EXPECT_EQ(request.headers.at("content-type"), QByteArray("application/json"));
    const QJsonObject object = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(object["comment"].toString(), QString("line one\n\"two\""));
    EXPECT_EQ(QByteArray::fromBase64(object["dump"].toString().toLatin1()), QByteArray("MDMP-bytes"));

    // The same dialog sends again, which shows that a failed post leaves the Send button usable.
    status = 200;
    dialog.btnSend->click();
    EXPECT_TRUE(HmWaitFor([&] { return !dialog.isVisible(); }, 10000));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// A server that stalls, drips a byte a second or answers without end: the
// post ends with the error message within seconds (the deadline the post's
// small answer gives it, not one set here), and the dialog stays open.
TEST_F(CrashDumpsDlg, APostToAServerThatStallsDripsOrNeverEndsEndsWithTheErrorMessage)
{
    WriteDump(CHmCrashDumpsDlg::crashDumpFolder() + "/crash.dmp", "MDMP-bytes", 5);
    // Kind 0 never answers, kind 1 waits 1000 ms between bytes, and kind 2 announces or sends an
    // answer of 4 GiB.
    for (int kind = 0; kind < 3; ++kind)
    {
        SCOPED_TRACE(kind);
        CHmLocalHttpServer server([kind](const CHmLocalHttpServer::SRequest&) {
            CHmLocalHttpServer::SResponse response{200, "done"};
            response.noAnswer = kind == 0;
            response.dripMs = kind == 1 ? 1000 : 0;
            // Widened before the shift, because shifting a 32-bit int by 32 is undefined. The
            // result is 4294967296 bytes.
            response.endlessBytes = kind == 2 ? qint64(1) << 32 : 0;
            return response;
        });
        CHmUtils::SetWebSiteRoot(CHmString(server.Root()));
        CHmCrashDumpsDlg dialog(true, nullptr);
        dialog.show();
        CHmModalAnswers answers;
        QString error;
        HmAnswerMessageBox(answers, error);
        answers.Arm();
        QElapsedTimer clock;
        clock.start();
        dialog.btnSend->click();
        EXPECT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 60000));
        // The wait above allows 60 seconds, twice this limit, so a post that ends late is reported
        // with its real time and not just as a wait that failed.
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(error, QString("Error while connecting to Internet."));
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(CrashDumpsDlg, CtrlShiftOnSendShowsTheAnalysisPanelAndSendsNothing)
{
    WriteDump(CHmCrashDumpsDlg::crashDumpFolder() + "/crash.dmp", "x", 5);
    CHmLocalHttpServer server([](const CHmLocalHttpServer::SRequest&) { return CHmLocalHttpServer::SResponse{}; });
    CHmUtils::SetWebSiteRoot(CHmString(server.Root()));
    CHmCrashDumpsDlg dialog(true, nullptr);
    dialog.show();
    // click() carries no modifier keys, so the press is simulated with Ctrl and Shift held.
    QTest::mouseClick(dialog.btnSend, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(dialog.boxAnalyze->isVisible());
    // Runs the event loop for a moment, so that a post started by mistake would have time to reach
    // the server before its requests are counted.
    QTest::qWait(200);
    EXPECT_TRUE(server.Requests().empty());
    dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/crash_dumps_dlg_analysis.png");
}

TEST_F(CrashDumpsDlg, SymbolFilesGoIntoTheStoreByModuleAndIdAndLinesThatWouldLeaveItAreSkipped)
{
    QTemporaryDir symbols;
    QTemporaryDir store;
    const auto write = [&](const char* name, const QByteArray& first) {
        QFile file(symbols.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(first + "\nFILE 0 a.cpp\n");
    };
    // The fourth word of the first line is the id and the fifth the module, so this file belongs
    // at prog/0123ABCD/prog.sym in the store.
    write("prog.sym", "MODULE Linux x86_64 0123ABCD prog");
    // Has no module name, so no place in the store can be formed for it.
    write("short.sym", "MODULE Linux x86_64 0123ABCD");
    // Both the id and the module are "..", which as folder names would lead up and out of the
    // store.
    write("escape.sym", "MODULE Linux x86_64 .. ..");
    CHmCrashDumpsDlg::prepareSymbolsDB(symbols.path(), store.path());
    EXPECT_TRUE(QFile::exists(store.path() + "/prog/0123ABCD/prog.sym"));
    const QStringList top = QDir(store.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // With prog as the single entry, the two bad files have left nothing behind in the store, not
    // even an empty folder.
    EXPECT_EQ(top, QStringList{"prog"});
    EXPECT_FALSE(QFile::exists(QFileInfo(store.path()).absolutePath() + "/escape.sym"));
}

TEST_F(CrashDumpsDlg, TheAnalysisRunsTheChosenToolAndRemovesItsSymbolStoreAfterwards)
{
    QTemporaryDir work;
    const QString tool = work.path() + "/stackwalk.sh";
    {
        QFile file(tool);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Shows its arguments and what is in the store while it runs.
        file.write("#!/bin/sh\necho \"dump=$1\"\nls -R \"$2\"\necho 'no Breakpad info' >&2\n");
        // Linux refuses to run a file that is still open for writing, and closing also flushes the
        // script to disk.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QDir().mkpath(work.path() + "/symbols");
    {
        QFile sym(work.path() + "/symbols/prog.sym");
        ASSERT_TRUE(sym.open(QIODevice::WriteOnly));
        sym.write("MODULE Linux x86_64 0123ABCD prog\n");
    }
    // The space in the name shows that the path reaches the tool as one argument; if it were
    // split, the output would hold only the part up to the space.
    const QString dump = work.path() + "/a crash.dmp";
    WriteDump(dump, "MDMP", 0);

    CHmCrashDumpsDlg dialog(false, nullptr);
    dialog.show();
    CHmModalAnswers answers;
    QString warning;
    answers.Custom([&warning](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        warning = box->text();
        box->accept();
        return true;
    });
    answers.Arm();
    dialog.edDmpFile->setText(dump);
    dialog.edStackwalkerFile->setText(tool);
    dialog.edSymbolsFolder->setText(work.path() + "/symbols");
    dialog.btnAnalyze->click();
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
    EXPECT_TRUE(warning.startsWith("The crashdump does not ariginate from Breakpad")) << warning.toStdString();
    const QString output = dialog.edOutput->toPlainText();
    EXPECT_TRUE(output.contains("dump=" + dump)) << output.toStdString();
    EXPECT_TRUE(output.contains("prog.sym")) << output.toStdString();
    // The store the tool listed is gone.
    const QString storeLine = output.section('\n', 1, 1).chopped(1);
    // An empty path would make the next check pass without proving anything, so it is ruled out
    // first.
    EXPECT_FALSE(storeLine.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(storeLine)) << storeLine.toStdString();
}

// Each click puts right what the one before was refused for, so the checks are met in order: dump,
// tool, symbols folder. The messages are gathered in that order and compared at the end.
TEST_F(CrashDumpsDlg, AnalysisInputsThatAreMissingAreRefusedWithTheirMessage)
{
    CHmCrashDumpsDlg dialog(false, nullptr);
    dialog.show();
    QStringList seen;
    CHmModalAnswers answers;
    // One answer for each of the three clicks, all queued before the first box can appear.
    for (int i = 0; i < 3; ++i)
        answers.Custom([&seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            seen << box->text();
            box->accept();
            return true;
        });
    answers.Arm();
    QTemporaryDir work;
    const QString dump = work.path() + "/x.dmp";
    dialog.edDmpFile->setText(work.path() + "/none.dmp");
    dialog.btnAnalyze->click();
    WriteDump(dump, "MDMP", 0);
    dialog.edDmpFile->setText(dump);
    dialog.edStackwalkerFile->setText(work.path() + "/no-tool");
    dialog.btnAnalyze->click();
    // The dump serves as the tool here: the file exists, which is enough to get past the tool's
    // check. Nothing is run, because the symbols folder is refused next.
    dialog.edStackwalkerFile->setText(dump);
    dialog.edSymbolsFolder->setText(dump); // a file, not a folder
    dialog.btnAnalyze->click();
    EXPECT_EQ(seen, (QStringList{"The DMP file does not exist.", "Cannot locate minidump_stackwalk.exe.",
                                 "Symbols folder is not set or is invalid."}));
}
