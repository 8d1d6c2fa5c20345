// The version check against a site on this machine: what the user is told
// for each answer, that the downloaded file does not stay behind, and that
// an automatic check never speaks of a failure.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTest>

#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace {
struct SiteScope
{
    explicit SiteScope(const QString& root) { CHmUtils::SetWebSiteRoot(CHmString(root)); }
    ~SiteScope() { CHmUtils::SetWebSiteRoot("https://www.vellomar.app"); }
};

CHmLocalHttpServer::Handler Answer(const QByteArray* body, int* status)
{
    return [body, status](const CHmLocalHttpServer::SRequest&) {
        return CHmLocalHttpServer::SResponse{*status, *body};
    };
}
} // namespace

TEST(VersionCheck, TheDayStoredCountsFromTheEndOf1899AndThePackageKindNamesTheFile)
{
    EXPECT_EQ(CHmMainWindow::VersionCheckDayNumber(QDate(2025, 1, 1)), 45658);
    EXPECT_EQ(CHmMainWindow::VersionFileName("/tmp/.mount_VellomXyz/usr/bin"), QString("version_appimage.txt"));
    EXPECT_EQ(CHmMainWindow::VersionFileName("/usr/bin"), QString("version_linux.txt"));
}

TEST(VersionCheck, ANewerBuildIsAnnouncedWithTheMajorNoteBetweenTheVersionLineAndTheDescription)
{
    QByteArray body = "[Version]\nVersionNum=1200\nVersionTxt=12.0\nMajorVersionNum=1150\n"
                      "MajorVersionDesc=<b>Upgrade</b> note\nDescription=Line one\\nLine two\n"
                      "Download=file:///usr/bin/xterm\n";
    int status = 200;
    CHmLocalHttpServer server(Answer(&body, &status));
    SiteScope site(server.Root());
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES); // yes, but the address is not ours: nothing opens
    answers.Arm();
    window->CheckForNewVersion(true);
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, QString("Check for New Version"));
    EXPECT_EQ(answers.Seen()[0].text,
              QString("New version of Vellomar available: 12.0  \n\n<b>Upgrade</b> note\nLine one\nLine two\n\n"
                      "Do you want to download it now?\n\nYou have to start the installation manually after "
                      "download."));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, QByteArray("/version_linux.txt"));
    EXPECT_FALSE(QFile::exists(QString(CHmUtils::GetUserAppDataPath()) + "texlist.tmp"));
    EXPECT_EQ(HM_GetOptions()->nAutoCheckNewVersionLast, CHmMainWindow::VersionCheckDayNumber(QDate::currentDate()));
}

TEST(VersionCheck, AManualCheckSaysWhenThereIsNothingNewerOrNoAnswerAndTwoChecksAnswerOnceEach)
{
    QByteArray body = "[Version]\nVersionNum=1120\n";
    int status = 200;
    CHmLocalHttpServer server(Answer(&body, &status));
    SiteScope site(server.Root());
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    answers.Button(HM_MSG_OK);
    answers.Button(HM_MSG_OK);
    answers.Arm();
    window->CheckForNewVersion(true);
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 1; }, 10000));
    status = 500;
    window->CheckForNewVersion(true);
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
    QTest::qWait(300);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[0].text, QString("No newer Vellomar version available."));
    EXPECT_EQ(answers.Seen()[1].text, QString("Error while connecting to Internet."));
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(VersionCheck, AnAutomaticCheckStaysSilentUnlessThereIsANewerBuild)
{
    QByteArray body = "[Version]\nVersionNum=1120\n";
    int status = 200;
    CHmLocalHttpServer server(Answer(&body, &status));
    SiteScope site(server.Root());
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    answers.Arm();
    window->CheckForNewVersion(false);
    ASSERT_TRUE(HmWaitFor([&] { return server.Requests().size() == 1; }, 10000));
    QTest::qWait(300);
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_FALSE(QFile::exists(QString(CHmUtils::GetUserAppDataPath()) + "texlist.tmp"));
}
