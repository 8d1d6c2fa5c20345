// The version check against a site on this machine: what the user is told
// for each answer, that the downloaded file does not stay behind, and that
// an automatic check never speaks of a failure.

#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "platform/FileDownloaderQt.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace {
struct SiteScope
{
    explicit SiteScope(const QString& root) { CHmUtils::SetWebSiteRoot(CHmString(root)); }
    ~SiteScope() { CHmUtils::SetWebSiteRoot("https://www.vellomar.app"); }
};

// The site answers every request with the body and status of the moment.
class VersionCheckOnSite : public testing::Test
{
protected:
    QByteArray m_Body = "[Version]\nVersionNum=1120\n";
    int m_nStatus = 200;
    qint64 m_nEndless = 0;
    int m_nDripMs = 0;
    CHmLocalHttpServer m_Server{[this](const CHmLocalHttpServer::SRequest&) {
        CHmLocalHttpServer::SResponse response{m_nStatus, m_Body};
        response.endlessBytes = m_nEndless;
        response.dripMs = m_nDripMs;
        return response;
    }};
    SiteScope m_Site{m_Server.Root()};
    CHmWindowUnderTest m_Window;
};
} // namespace

TEST(VersionCheck, TheDayStoredCountsFromTheEndOf1899AndThePackageKindNamesTheFile)
{
    EXPECT_EQ(CHmMainWindow::VersionCheckDayNumber(QDate(2025, 1, 1)), 45658);
    EXPECT_EQ(CHmMainWindow::VersionFileName("/tmp/.mount_VellomXyz/usr/bin"), QString("version_appimage.txt"));
    EXPECT_EQ(CHmMainWindow::VersionFileName("/usr/bin"), QString("version_linux.txt"));
}

TEST_F(VersionCheckOnSite, ANewerBuildIsAnnouncedWithTheMajorNoteBetweenTheVersionLineAndTheDescription)
{
    m_Body = "[Version]\nVersionNum=1200\nVersionTxt=12.0\nMajorVersionNum=1150\n"
             "MajorVersionDesc=<b>Upgrade</b> note\nDescription=Line one\\nLine two\n"
             "Download=file:///usr/bin/xterm\n";
    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES); // yes, but the address is not ours: nothing opens
    answers.Arm();
    m_Window->CheckForNewVersion(true);
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, QString("Check for New Version"));
    EXPECT_EQ(answers.Seen()[0].text,
              QString("New version of Vellomar available: 12.0  \n\n<b>Upgrade</b> note\nLine one\nLine two\n\n"
                      "Do you want to download it now?\n\nYou have to start the installation manually after "
                      "download."));
    ASSERT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_EQ(m_Server.Requests()[0].path, QByteArray("/version_linux.txt"));
    EXPECT_FALSE(QFile::exists(QString(CHmUtils::GetUserAppDataPath()) + "texlist.tmp"));
    EXPECT_EQ(HM_GetOptions()->nAutoCheckNewVersionLast, CHmMainWindow::VersionCheckDayNumber(QDate::currentDate()));
}

TEST_F(VersionCheckOnSite, AManualCheckSaysWhenThereIsNothingNewerOrNoAnswerAndTwoChecksAnswerOnceEach)
{
    CHmModalAnswers answers;
    answers.Button(HM_MSG_OK);
    answers.Button(HM_MSG_OK);
    answers.Arm();
    m_Window->CheckForNewVersion(true);
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 1; }, 10000));
    m_nStatus = 500;
    m_Window->CheckForNewVersion(true);
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 10000));
    QTest::qWait(300);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[0].text, QString("No newer Vellomar version available."));
    EXPECT_EQ(answers.Seen()[1].text, QString("Error while connecting to Internet."));
    EXPECT_EQ(m_Server.Requests().size(), 2u);
}

TEST_F(VersionCheckOnSite, AnAutomaticCheckStaysSilentUnlessThereIsANewerBuild)
{
    CHmModalAnswers answers;
    answers.Arm();
    m_Window->CheckForNewVersion(false);
    ASSERT_TRUE(HmWaitFor([&] { return m_Server.Requests().size() == 1; }, 10000));
    QTest::qWait(300);
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_FALSE(QFile::exists(QString(CHmUtils::GetUserAppDataPath()) + "texlist.tmp"));
}

// A site that sends without end, fast or a byte a second: the manual check
// ends with its message all the same, the first at the size an answer may
// have, the second at the deadline that no byte restarts, which the check's
// small answer keeps to seconds (the program's own, not one set here).
TEST_F(VersionCheckOnSite, AnEndlessOrDrippingAnswerEndsTheManualCheckWithTheErrorMessage)
{
    for (const bool drip : {false, true})
    {
        SCOPED_TRACE(drip ? "dripping" : "endless");
        m_nEndless = drip ? 0 : qint64(1) << 32;
        m_nDripMs = drip ? 1000 : 0;
        CHmModalAnswers answers;
        answers.Button(HM_MSG_OK);
        answers.Arm();
        QElapsedTimer clock;
        clock.start();
        m_Window->CheckForNewVersion(true);
        EXPECT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 60000));
        EXPECT_LT(clock.elapsed(), 30000);
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].text, QString("Error while connecting to Internet."));
        EXPECT_FALSE(QFile::exists(QString(CHmUtils::GetUserAppDataPath()) + "texlist.tmp"));
    }
}
