// The downloads of libraries against a small HTTP server on the loopback
// address that the test runs itself (no other traffic): the list of offered
// libraries, the weekly check, library and texture downloads with the
// statistics request after them, and what a hostile server must not reach:
// files outside the download folder, the settings, a download that never
// ends or one larger than allowed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <memory>
#include <vector>

#include "app/AppCore.h"
#include "foundation/ExternalLibraries.h"
#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "libraries/LibraryDownloadList.h"
#include "libraries/TextureLibrary.h"
#include "library/LibraryDownloads.h"
#include "library/LibraryFilesDlg.h"
#include "library/LibraryForm.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "platform/FileDownloaderQt.h"
#include "support/LocalHttpServer.h"
#include "support/ShippedLanguage.h"
#include "support/TestHost.h"
#include "support/WaitFor.h"

namespace
{
// Answers by path; "/files/Stall.vel" is read and never answered,
// "/files/Drip.vel" sends a byte every 20 ms without end, and
// "/files/Big.vel" streams without a declared length until the client goes
// (bounded: 16 MiB). Every request is recorded with its query.
class CLibraryServer
{
public:
    CLibraryServer() : m_Http([this](const CHmLocalHttpServer::SRequest& request) { return Answer(request); })
    {
        // The address is a static setting of the download class, shared by every instance, so the
        // destructor resets it for the tests that follow.
        CHmLibraryDownloads::SetServer(CHmString(Base().constData()));
    }
    ~CLibraryServer() { CHmLibraryDownloads::SetServer(CHmString()); }

    QByteArray Base() const { return m_Http.Root().toUtf8(); }
    QByteArray File(const char* name) const { return Base() + "/files/" + name; }
    // The paths come in the order of arrival with their queries, so tests may look at the last one
    // to see what was sent at the end.
    std::vector<QByteArray> Requests() const
    {
        std::vector<QByteArray> paths;
        for (const CHmLocalHttpServer::SRequest& request : m_Http.Requests())
            paths.push_back(request.path);
        return paths;
    }
    // Compares only the part before the question mark:
    // "/vadaroz-libstat.php?country=SK&lib=Chairs.vel" counts for "/vadaroz-libstat.php".
    int CountOf(const char* path) const
    {
        int n = 0;
        for (const QByteArray& r : Requests())
            n += r.split('?').value(0) == path;
        return n;
    }

    // Filled by the fixture once the server runs, because the entries contain the server's own
    // address.
    QByteArray m_List;
    QByteArray m_Chairs = "[LibSetup]\nLibName=Chairs\nLibVersion=120\n";
    // The first item is an ordinary relative path, the second steps out of the folder with "..".
    QByteArray m_Tiles = "[TextureLib]\n\n[Page1]\nName=Maker\nItem1=Oak|pics/oak.png\nItem2=Evil|../evil.png\n";

private:
    CHmLocalHttpServer::SResponse Answer(const CHmLocalHttpServer::SRequest& request) const
    {
        CHmLocalHttpServer::SResponse response;
        // The query is cut off before the comparison, so the country or library name in a request
        // doesn't affect the answer. A path without a branch gets 404.
        const QByteArray path = request.path.split('?').value(0);
        if (path == "/files/Stall.vel")
            response.noAnswer = true;
        else if (path == "/files/Drip.vel")
            response.dripMs = 20;
        else if (path == "/files/Big.vel")
            response.endlessBytes = qint64(16) << 20;
        else if (path == "/libraries.php")
            response.body = m_List;
        else if (path == "/files/Chairs.vel")
            response.body = m_Chairs;
        else if (path == "/files/Tiles.vetl")
            response.body = m_Tiles;
        else if (path == "/files/pics/oak.png")
            response.body = "oak picture";
        else if (path == "/vadaroz-libstat.php")
            response.body = "ok";
        else
            response.status = 404;
        return response;
    }

    // Declared last so that the bodies above exist before the first request can be answered, and
    // so that the server is gone before they are destroyed.
    CHmLocalHttpServer m_Http;
};

// Each test gets its own server, library list and downloader. m_Downloads keeps a pointer to
// m_Libraries and is therefore declared after it.
class LibraryDownloadsTest : public testing::Test
{
protected:
    LibraryDownloadsTest()
    {
        HM_GetCore();
        // The country is part of the requests, so the expected queries contain "country=SK".
        HM_GetOptions()->sCountry = "SK";
        // An entry reads address=name;version;required build. Five cases are covered: a usable
        // library, a version that is not a number with no build given, a build too new (1121), a
        // file name that is no library, and an empty key. Only the first two may be offered, and
        // the section before [result] is ignored.
        m_Server.m_List = "[intro]\nnote=skipped\n[result]\n" + m_Server.File("Chairs.vel") + "=Chairs;120;1000\n" +
                          m_Server.File("Tiles.vetl") + "=Tiles;abc\n" + m_Server.File("Future.vel") +
                          "=Future;100;1121\n" + m_Server.File("config.ini") + "=Settings;100;0\n=empty key\n";
    }
    // The timeout is static, so a test that shortens it must not pass it on to the next.
    ~LibraryDownloadsTest() override { CHmQtFileDownloader::SetStallTimeout(0); }

    bool Idle() const { return m_Downloads.GetState() == CHmLibraryDownloads::eDlNone; }
    // The assertion leaves only this helper: after a timeout the test is marked as failed, but the
    // caller carries on with its next line.
    void WaitIdle(int ms = 20000) { ASSERT_TRUE(HmWaitFor([this] { return Idle(); }, ms)); }
    // Compares the last part of the address, since the server's root differs from run to run.
    // Returns -1 if no entry matches.
    int IndexOf(const char* fileName)
    {
        for (size_t i = 0; i < m_Libraries.m_Items.size(); ++i)
            if (HM_UrlFileName(m_Libraries.m_Items[i].sRemoteFileName) == fileName)
                return static_cast<int>(i);
        return -1;
    }
    void FetchList()
    {
        // False marks a check asked for by the user, as opposed to the automatic weekly one.
        m_Downloads.DownloadAvailableLibs(false);
        WaitIdle();
    }
    // The library of that name on the server, offered and downloaded; its
    // messages go to the parent.
    void DownloadOffered(const char* fileName, QWidget* messageParent)
    {
        CHmExtLibraryOption offered;
        offered.sRemoteFileName = CHmString(m_Server.File(fileName).constData());
        // State 1 means offered but not installed, 2 an update for an installed library, and 0
        // nothing to fetch.
        offered.nDownloadState = 1;
        m_Libraries.m_Items.push_back(offered);
        // With a parent, a failure is shown as a message box; the tests without one receive the
        // text through downloadFailed instead.
        m_Downloads.SetMessageParent(messageParent);
        m_Downloads.DownloadEntry(static_cast<int>(m_Libraries.m_Items.size()) - 1);
        // The idle state is reached after success and failure alike, so the caller has to check
        // which of them happened.
        WaitIdle();
    }
    CHmString Shared() const { return CHmTextureLibrary::GetDownloadTextureFolder(); }

    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CLibraryServer m_Server;
    CHmExternalLibraries m_Libraries;
    CHmLibraryDownloads m_Downloads{&m_Libraries};
};
} // namespace

TEST_F(LibraryDownloadsTest, TheListShowsOnlyLibrariesThisBuildCanUseAndStoresTheDayOfTheCheck)
{
    int listChanges = 0;
    QObject::connect(&m_Downloads, &CHmLibraryDownloads::libraryListChanged, [&] { ++listChanges; });
    FetchList();
    ASSERT_EQ(m_Server.Requests().size(), 1u);
    // One request fetches the whole list; no library file is touched before the user asks for it.
    EXPECT_EQ(m_Server.Requests()[0], QByteArray("/libraries.php?country=SK"));
    ASSERT_EQ(m_Libraries.m_Items.size(), 2u) << "the newer build's library and config.ini are not offered";
    const CHmExtLibraryOption& chairs = m_Libraries.m_Items[0];
    EXPECT_EQ(chairs.sLibName, CHmString("Chairs"));
    EXPECT_EQ(chairs.nLibVersion, 120);
    EXPECT_EQ(chairs.nDownloadState, 1);
    // The path stays empty until the library is installed.
    EXPECT_TRUE(chairs.sPath.IsEmpty());
    EXPECT_EQ(m_Libraries.m_Items[1].nLibVersion, 100) << "a version that is no number";
    EXPECT_EQ(HM_GetOptions()->nDownLibCheckedDate, CHmLibraryDownloads::CurrentDay());
    // The count is stored with the day so that an automatic check within the week can answer
    // without the server.
    EXPECT_EQ(HM_GetOptions()->nDownLibCheckedCount, 2);
    EXPECT_EQ(listChanges, 1);
    EXPECT_FALSE(g_pAppHelper->FileExists(CHmUtils::GetUserAppDataPath() + "texlist.tmp"));
}

TEST_F(LibraryDownloadsTest, AnAutomaticCheckWithinSevenDaysSendsNothingAndAnswersTheStoredCount)
{
    std::vector<int> answers;
    QObject::connect(&m_Downloads, &CHmLibraryDownloads::updateCheckFinished, [&](int n) { answers.push_back(n); });
    CHmOptions* options = HM_GetOptions();
    const int today = CHmLibraryDownloads::CurrentDay();
    options->nDownLibCheckedCount = 5;
    // Six days ago and today lie within the week. A day in the future, as after the clock was set
    // back, also counts as recent.
    for (int day : {today - 6, today, today + 30})
    {
        options->nDownLibCheckedDate = day;
        m_Downloads.DownloadAvailableLibs(true);
    }
    // The answers are complete without any waiting: within the week the signal is sent during the
    // call itself.
    EXPECT_EQ(answers, (std::vector<int>{5, 5, 5}));
    EXPECT_TRUE(m_Server.Requests().empty());

    // Seven days is the first age that is due again, so this call goes to the server and its
    // answer has to be waited for.
    options->nDownLibCheckedDate = today - 7;
    m_Downloads.DownloadAvailableLibs(true);
    ASSERT_TRUE(HmWaitFor([&] { return answers.size() == 4; }, 20000));
    // The two usable libraries on the list replace the stored count of 5.
    EXPECT_EQ(answers.back(), 2);
    EXPECT_EQ(options->nDownLibCheckedDate, today);
    m_Downloads.DownloadAvailableLibs(true);
    EXPECT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers.back(), 2) << "the count of the check just made";
    EXPECT_EQ(m_Server.Requests().size(), 1u) << "the second check within the week asks nothing";
}

TEST_F(LibraryDownloadsTest, AnObjectLibraryIsInstalledInTheDownloadFolderAndTheStatisticsAreSent)
{
    FetchList();
    int installed = 0, refills = 0;
    std::vector<bool> buttons;
    QWidget window;
    QProgressBar bar(&window);
    bar.hide();
    // The callbacks switch the row buttons, refill the list and report an installation; each is
    // recorded to check how often and when it is called.
    m_Downloads.Attach(
        &window, &bar, [&](bool on) { buttons.push_back(on); }, [&] { ++refills; }, [&] { ++installed; });
    m_Downloads.DownloadEntry(IndexOf("Chairs.vel"));
    // Checked before any event is processed, so the buttons must be switched off within
    // DownloadEntry itself and not when the first data arrives.
    EXPECT_EQ(buttons, std::vector<bool>{false}) << "the row buttons are off while it runs";
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.maximum(), 0) << "a busy bar";
    // Both conditions are needed: the count shows that the server received the statistics, the
    // idle state that the downloader has finished its work.
    ASSERT_TRUE(HmWaitFor([&] { return m_Server.CountOf("/vadaroz-libstat.php") == 1 && Idle(); }, 20000));
    const CHmExtLibraryOption& chairs = m_Libraries.m_Items[static_cast<size_t>(IndexOf("Chairs.vel"))];
    EXPECT_EQ(chairs.sPath, Shared() + "Chairs.vel");
    EXPECT_EQ(CHmTestHost::ReadFile(chairs.sPath), m_Server.m_Chairs.toStdString());
    EXPECT_EQ(chairs.nDownloadState, 0);
    EXPECT_TRUE(chairs.bPresent);
    EXPECT_EQ(installed, 1);
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    // The last request is the statistics one, so it follows the download. A first installation is
    // reported with is_update=0.
    EXPECT_EQ(m_Server.Requests().back(), QByteArray("/vadaroz-libstat.php?country=SK&lib=Chairs.vel&is_update=0"));
    // The file is first loaded into the application data folder; after the installation only the
    // copy in the shared folder may remain.
    EXPECT_FALSE(g_pAppHelper->FileExists(CHmUtils::GetUserAppDataPath() + "Chairs.vel"));
    EXPECT_TRUE(buttons.back());
}

TEST_F(LibraryDownloadsTest, ATextureListingNamingDotDotWritesNothingOutsideTheSharedFolder)
{
    FetchList();
    m_Downloads.DownloadEntry(IndexOf("Tiles.vetl"));
    ASSERT_TRUE(HmWaitFor([&] { return m_Server.CountOf("/vadaroz-libstat.php") == 1 && Idle(); }, 20000));
    // One bad entry doesn't spoil the listing: the ordinary picture is still fetched and keeps its
    // subfolder.
    EXPECT_EQ(CHmTestHost::ReadFile(Shared() + "pics/oak.png"), "oak picture");
    EXPECT_EQ(CHmTestHost::ReadFile(Shared() + "Tiles.vetl"), m_Server.m_Tiles.toStdString());
    // The item with ".." must be dropped before any request is made, not merely when it is written
    // to disk.
    for (const QByteArray& request : m_Server.Requests())
        EXPECT_FALSE(request.contains("evil")) << request.constData();
    const QString appData = QString(CHmUtils::GetUserAppDataPath());
    EXPECT_FALSE(QFile::exists(appData + "evil.png"));
    EXPECT_FALSE(QFile::exists(QString(m_Host.RootPath()) + "evil.png"));
    EXPECT_FALSE(QFile::exists(appData + "tex.png")) << "the download's own file is gone";
}

TEST_F(LibraryDownloadsTest, AnAddressEndingInConfigIniNeverTouchesTheSettings)
{
    const CHmString settings = CHmOptions::GetSettingsFilePath();
    const std::string before = "[Options]\nCountry=SK\n";
    {
        // The inner block closes the file, so its contents are on disk before the download starts.
        QFile file{QString(settings)};
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before.c_str());
    }
    CHmExtLibraryOption hostile;
    hostile.sRemoteFileName = CHmString(m_Server.File("config.ini").constData());
    hostile.nDownloadState = 1;
    // The entry is put into the list directly, because reading the server's list would already
    // have dropped config.ini. This tests the check in DownloadEntry by itself.
    m_Libraries.m_Items.push_back(hostile);
    m_Downloads.SetMessageParent(nullptr);
    QString failure;
    QObject::connect(&m_Downloads, &CHmLibraryDownloads::downloadFailed, [&](const QString& m) { failure = m; });
    m_Downloads.DownloadEntry(0);
    // Nothing signals that no request was sent, so a wrong one gets 200 ms to arrive before the
    // server's record is examined.
    HmWait(200);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(m_Server.Requests().empty());
    EXPECT_EQ(CHmTestHost::ReadFile(settings), before);
    EXPECT_TRUE(failure.contains("config.ini")) << failure.toStdString();
}

TEST_F(LibraryDownloadsTest, AStalledDownloadEndsWithAClearErrorAfterTheTimeOut)
{
    // 300 ms keeps the test short; the message gives the same value as 0.3 seconds.
    CHmQtFileDownloader::SetStallTimeout(300);
    QWidget parent;
    DownloadOffered("Stall.vel", &parent);
    EXPECT_EQ(m_Server.CountOf("/files/Stall.vel"), 2) << "tried twice";
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].message, CHmString("The download of \"Stall.vel\" failed: no data arrived for "
                                                      "0.3 seconds."));
    EXPECT_EQ(m_Host.MsgBoxes()[0].flags & HM_MB_ICONERROR, unsigned(HM_MB_ICONERROR));
    EXPECT_EQ(m_Libraries.m_Items[0].nDownloadState, 1) << "still offered";
    EXPECT_FALSE(g_pAppHelper->FileExists(CHmUtils::GetUserAppDataPath() + "Stall.vel"));
    // Statistics are sent for installed libraries only, so a failed download sends none.
    EXPECT_EQ(m_Server.CountOf("/vadaroz-libstat.php"), 0);
}

// A server that keeps every byte coming ends at the deadline all the same,
// and the user reads why in the language chosen.
TEST_F(LibraryDownloadsTest, ADownloadPastItsDeadlineSaysSoInTheUsersLanguage)
{
    CHmShippedLanguage german(1031);
    ASSERT_TRUE(german.Selected());
    // One byte arrives every 20 ms, so the transfer never counts as stalled; only the limit on its
    // total time, 2 seconds, can end it.
    CHmQtFileDownloader::SetDeadline(2000);
    QWidget parent;
    DownloadOffered("Drip.vel", &parent);
    // Reset here, ahead of the assertions: a failing ASSERT leaves the test at once, and the
    // fixture's destructor resets only the stall timeout.
    CHmQtFileDownloader::SetDeadline(0);
    ASSERT_EQ(m_Host.MsgBoxes().size(), 1u);
    EXPECT_EQ(QString(m_Host.MsgBoxes()[0].message),
              QString("Das Herunterladen von „Drip.vel“ ist fehlgeschlagen: die Übertragung dauerte länger als 2 "
                      "Sekunden."));
    EXPECT_FALSE(g_pAppHelper->FileExists(CHmUtils::GetUserAppDataPath() + "Drip.vel"));
}

TEST_F(LibraryDownloadsTest, ADownloadLargerThanItsLimitIsCutOffAndRemoved)
{
    // The server declares no length and would send up to 16 MiB, so the limit has to be noticed
    // from the bytes received.
    m_Downloads.SetSizeLimit(CHmLibraryDownloads::eDlLibrary, 100000);
    CHmExtLibraryOption big;
    big.sRemoteFileName = CHmString(m_Server.File("Big.vel").constData());
    big.nDownloadState = 1;
    m_Libraries.m_Items.push_back(big);
    QString failure;
    QObject::connect(&m_Downloads, &CHmLibraryDownloads::downloadFailed, [&](const QString& m) { failure = m; });
    m_Downloads.DownloadEntry(0);
    WaitIdle();
    EXPECT_EQ(failure, QString("The download of \"Big.vel\" failed: the file is larger than 100000 bytes."));
    EXPECT_FALSE(g_pAppHelper->FileExists(CHmUtils::GetUserAppDataPath() + "Big.vel"));
    EXPECT_FALSE(g_pAppHelper->FileExists(Shared() + "Big.vel"));
    // The whole folder is searched by prefix, because a partial file may carry an addition after
    // "Big.vel".
    const QStringList left = QDir(QString(CHmUtils::GetUserAppDataPath())).entryList(QDir::Files);
    for (const QString& name : left)
        EXPECT_FALSE(name.startsWith("Big.vel")) << name.toStdString() << ": no partial file stays";
}

TEST_F(LibraryDownloadsTest, ADownloadLargerThanItsLimitSaysSoInTheUsersLanguage)
{
    // The language is selected before the download starts, so the text of the failure is built
    // with it.
    CHmShippedLanguage german(1031);
    ASSERT_TRUE(german.Selected());
    m_Downloads.SetSizeLimit(CHmLibraryDownloads::eDlLibrary, 100000);
    CHmExtLibraryOption big;
    big.sRemoteFileName = CHmString(m_Server.File("Big.vel").constData());
    big.nDownloadState = 1;
    m_Libraries.m_Items.push_back(big);
    QString failure;
    QObject::connect(&m_Downloads, &CHmLibraryDownloads::downloadFailed, [&](const QString& m) { failure = m; });
    m_Downloads.DownloadEntry(0);
    WaitIdle();
    EXPECT_EQ(failure,
              QString("Das Herunterladen von „Big.vel“ ist fehlgeschlagen: die Datei ist größer als 100000 Byte."));
}

TEST(LibraryDownloadList, OnlyLibraryFileNamesCanBecomeDownloads)
{
    struct Case
    {
        const char* name;
        bool library;
    };
    // The extension is matched in any case of letters and may come at the end of a query. A
    // leading dot, a backslash, a colon, another extension and an empty name are each refused.
    for (const Case& c : {Case{"Chairs.vel", true}, Case{"Tiles.VETL", true}, Case{"get.php?f=a.vel", true},
                          Case{"config.ini", false}, Case{".vel", false}, Case{".hidden.vel", false},
                          Case{"a\\..\\b.vel", false}, Case{"x:y.vel", false}, Case{"veerrlog.txt", false},
                          Case{"", false}})
        EXPECT_EQ(HM_IsLibraryFileName(c.name), c.library) << c.name;
}

TEST(LibraryPanelCheck, ThePanelsWeeklyCheckShowsTheStoredCountWithinTheWeekAndAsksNoServer)
{
    CHmWindowUnderTest window;
    CHmLibraryForm* panel = window->m_pLibraryForm;
    ASSERT_NE(panel, nullptr);
    // Two days ago is within the week, so the panel must show the stored 4 without waiting for an
    // answer.
    HM_GetOptions()->nDownLibCheckedDate = CHmLibraryDownloads::CurrentDay() - 2;
    HM_GetOptions()->nDownLibCheckedCount = 4;
    panel->StartCheckingLibDownload();
    EXPECT_EQ(panel->findChild<QLabel*>("LbAdditionalLibs")->text(), QString("Additional Libraries... (4)"));
    // Objects released with deleteLater() go only when their deferred delete event is handled. No
    // event loop runs here, so these events are delivered by hand before the children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel->findChildren<CHmLibraryDownloads*>().size(), 0) << "the check goes once it has answered";
}

TEST_F(LibraryDownloadsTest, ANewerVersionOnOfferReplacesTheInstalledFileInItsPlaceAndCountsAsAnUpdate)
{
    // The same file name as on the server but version 110 and in a folder of the user's own, so
    // the offer of version 120 must be recognised as an update.
    const CHmString installed = m_Host.WriteFile("mine/Chairs.vel", "[LibSetup]\nLibName=Chairs\nLibVersion=110\n");
    CHmExtLibraryOption mine;
    mine.sPath = installed;
    mine.bUserAdded = true;
    mine.bPresent = true;
    m_Libraries.AddItem(mine);
    FetchList();
    // The reference is taken after the list has been read, when no more entries are added; the
    // download then changes this same entry.
    const CHmExtLibraryOption& entry = m_Libraries.m_Items[0];
    ASSERT_EQ(entry.nDownloadState, 2) << "version 110 installed, 120 offered";
    EXPECT_EQ(m_Libraries.m_Items.size(), 2u) << "matched by file name, not appended";
    m_Downloads.DownloadEntry(0);
    ASSERT_TRUE(HmWaitFor([&] { return m_Server.CountOf("/vadaroz-libstat.php") == 1 && Idle(); }, 20000));
    // An update is written over the file where it already lies; the shared folder gets no second
    // copy.
    EXPECT_EQ(entry.sPath, installed);
    EXPECT_EQ(entry.nLibVersion, 120);
    EXPECT_EQ(entry.nDownloadState, 0);
    EXPECT_EQ(CHmTestHost::ReadFile(installed), m_Server.m_Chairs.toStdString());
    EXPECT_TRUE(m_Server.Requests().back().endsWith("&is_update=1"));
    EXPECT_FALSE(g_pAppHelper->FileExists(Shared() + "Chairs.vel"));
}

TEST_F(LibraryDownloadsTest, ALibraryThatCannotBeWrittenStaysOnOfferAndSaysWhy)
{
    FetchList();
    // Set only after the list has been fetched, so the failure strikes the step that puts the
    // finished download in its place.
    m_Host.SetFileCopyFails(true);
    QString failure;
    QObject::connect(&m_Downloads, &CHmLibraryDownloads::downloadFailed, [&](const QString& m) { failure = m; });
    const int chairs = IndexOf("Chairs.vel");
    m_Downloads.DownloadEntry(chairs);
    WaitIdle();
    // Leaves time for a statistics request sent by mistake to reach the server before its absence
    // is checked.
    HmWait(100);
    EXPECT_TRUE(failure.startsWith("The library \"Chairs.vel\" cannot be written")) << failure.toStdString();
    const CHmExtLibraryOption& entry = m_Libraries.m_Items[static_cast<size_t>(chairs)];
    // The entry keeps its offered state and its empty path, so the user can try the download
    // again.
    EXPECT_EQ(entry.nDownloadState, 1);
    EXPECT_TRUE(entry.sPath.IsEmpty());
    EXPECT_EQ(m_Server.CountOf("/vadaroz-libstat.php"), 0) << "nothing was installed";
    EXPECT_FALSE(g_pAppHelper->FileExists(CHmUtils::GetUserAppDataPath() + "Chairs.vel"));
}

TEST_F(LibraryDownloadsTest, TheAdditionalLibrariesWindowListsTheOfferOnItsFirstShowAndItsButtonInstalls)
{
    CHmLibraryFilesDlg dialog(nullptr);
    dialog.show();
    // The state is also eDlNone before the first request begins, so the wait asks for the request
    // on the server as well.
    ASSERT_TRUE(HmWaitFor(
        [&] {
            return dialog.GetDownloads()->GetState() == CHmLibraryDownloads::eDlNone &&
                   m_Server.CountOf("/libraries.php") == 1;
        },
        20000));
    auto* table = dialog.findChild<QTableWidget*>("LsFiles");
    ASSERT_NE(table, nullptr);
    QPushButton* download = nullptr;
    // The row is found by its text in column 0 and the button taken from column 3, so the test
    // doesn't depend on the order of the rows.
    for (int row = 0; row < table->rowCount() && !download; ++row)
        if (table->item(row, 0) && table->item(row, 0)->text().contains("Chairs"))
            download = qobject_cast<QPushButton*>(table->cellWidget(row, 3));
    ASSERT_NE(download, nullptr) << "the offered library has its Download button";
    // The click only starts the download; the wait for the statistics request shows that the
    // installation has gone through.
    download->click();
    ASSERT_TRUE(HmWaitFor(
        [&] {
            return m_Server.CountOf("/vadaroz-libstat.php") == 1 &&
                   dialog.GetDownloads()->GetState() == CHmLibraryDownloads::eDlNone;
        },
        20000));
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(CHmTestHost::ReadFile(Shared() + "Chairs.vel"), m_Server.m_Chairs.toStdString());
    dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/additional-libraries-offer.png");
}
