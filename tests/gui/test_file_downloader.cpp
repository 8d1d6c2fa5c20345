// The downloader against a small HTTP server on the loopback address that the
// test itself runs (no other traffic). A download must end in exactly one
// completion, and success must mean a complete file: failed, cut-short and
// refused transfers leave the target as it was.

#include <gtest/gtest.h>

#include "platform/FileDownloaderQt.h"
#include "support/TestHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

// Gives the same 300000 bytes on each call, so the server and the checks can build them
// separately. As 7 and 251 share no factor, the values pass through 0 to 250 before repeating: i =
// 35 gives 245, i = 36 gives 252 % 251 = 1. A period of 251 fits no power-of-two buffer, so a
// block lost or written twice shifts what follows and fails the comparison.
QByteArray Body()
{
    QByteArray body;
    for (int i = 0; i < 300000; ++i)
        body.append(char(i * 7 % 251)); // NULs and high bytes included
    return body;
}

// Answers by path (/stall never): /ok the body, /missing 404, /short announces more than it
// sends, /hop redirects to /ok, /away redirects to an outside host.
class CTestServer : public QObject
{
public:
    CTestServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
            {
                // A request may arrive in several pieces. The handler shares ownership of the
                // buffer, so the pieces gather there for as long as the connection lives.
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    // The blank line ends the request's head; answering earlier could act on half
                    // a path.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    // "GET /ok HTTP/1.1" splits into "GET", "/ok" and the rest. With fewer parts
                    // value(1) is empty, which ends in the 404 answer.
                    const QByteArray path = buffer->split(' ').value(1);
                    ++m_nRequests;
                    if (path != "/stall") // accepted, read, never answered
                        Answer(socket, path);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Without a port argument the system picks a free one, so Url() is only meaningful once
        // this call has succeeded.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString Url(const char* path) const
    {
        return QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    int Requests() const { return m_nRequests; }

private:
    void Answer(QTcpSocket* socket, const QByteArray& path)
    {
        // The announced length is separate from the body so that the two can disagree: /short
        // sends 1000 bytes but announces 300000.
        auto send = [socket](const QByteArray& status, const QByteArray& headers, const QByteArray& body,
                             qint64 announced) {
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(announced) +
                          "\r\nConnection: close\r\n" + headers + "\r\n" + body);
            // Closes only after the pending bytes are written. For /short this close is what shows
            // the client that no more will come.
            socket->disconnectFromHost();
        };
        const QByteArray body = Body();
        if (path == "/ok")
            send("200 OK", "Content-Type: application/octet-stream\r\n", body, body.size());
        else if (path == "/short")
            send("200 OK", "", body.left(1000), body.size());
        else if (path == "/hop")
            send("302 Found", "Location: " + Url("/ok").toUtf8() + "\r\n", "", 0);
        else if (path == "/away")
            send("302 Found", "Location: http://example.com/file.vel\r\n", "", 0);
        else
            send("404 Not Found", "", "not here", 8);
    }

    QTcpServer m_server;
    int m_nRequests = 0;
};

struct Recorder : IHmFileDownloaderDelegate
{
    std::vector<std::pair<CHmFileDownloader*, bool>> calls;
    void OnDownloadFinished(CHmFileDownloader* downloader, bool success) override
    {
        calls.emplace_back(downloader, success);
    }
};

// The test server lives in this thread and answers only while events are processed, so a blocking
// wait would starve it. The condition is asked once more at the end, so one met during the last
// pass still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Lets late, unwanted second completions arrive before counting.
void Settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Members are destroyed in reverse order: the downloader goes before the recorder it reports to,
// and both go before the server and the host.
struct DownloaderTest : ::testing::Test
{
    CHmTestHost host;
    CTestServer server;
    Recorder recorder;
    std::unique_ptr<CHmQtFileDownloader> downloader{new CHmQtFileDownloader()};

    void SetUp() override { downloader->SetDelegate(&recorder); }

    CHmString Target(const char* name) const { return host.RootPath() + name; }
    void Download(const char* path, const CHmString& target)
    {
        downloader->DownloadUrl(CHmString(server.Url(path)), target);
    }
    // Accepts more than n completions, so a surplus one does not turn into a timeout; tests that
    // need the exact number check it after Settle().
    bool Finished(size_t n) { return WaitFor([&] { return recorder.calls.size() >= n; }); }
};

} // namespace

TEST_F(DownloaderTest, NotFoundGivesOneFailureAndNoFile)
{
    int signals = 0;
    QObject::connect(downloader.get(), &CHmQtFileDownloader::fileDownloaded, [&] { ++signals; });
    Download("/missing", Target("lib.vel"));
    ASSERT_TRUE(Finished(1));
    Settle();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_FALSE(recorder.calls[0].second);
    EXPECT_EQ(recorder.calls[0].first, downloader.get());
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(QFile::exists(QString(Target("lib.vel"))));
    // The listing also catches a leftover under another name, which the check for lib.vel alone
    // would miss.
    EXPECT_EQ(QDir(QString(host.RootPath())).entryList(QDir::Files), QStringList{}) << "no partial file left";
}

TEST_F(DownloaderTest, SuccessReplacesTheTargetWithExactlyTheBody)
{
    // Writing the 300000 new bytes over the 500000 old ones without truncating would leave 200000
    // 'o' at the end, and the comparison of the whole file would fail.
    const CHmString target = host.WriteFile("lib.vel", std::string(500000, 'o')); // longer than the body
    Download("/ok", target);
    ASSERT_TRUE(Finished(1));
    EXPECT_TRUE(recorder.calls[0].second);
    QFile file{QString(target)};
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == Body());
}

TEST_F(DownloaderTest, FailuresLeaveAnExistingTargetAsItWas)
{
    const CHmString target = host.WriteFile("lib.vel", "old library");
    for (const char* path : {"/missing", "/short", "/away"})
    {
        // The recorder is shared by the rounds; without clearing it, Finished(1) would return at
        // once on the previous round's completion.
        recorder.calls.clear();
        Download(path, target);
        ASSERT_TRUE(Finished(1)) << path;
        Settle();
        ASSERT_EQ(recorder.calls.size(), 1u) << path;
        EXPECT_FALSE(recorder.calls[0].second) << path;
        EXPECT_EQ(CHmTestHost::ReadFile(target), "old library") << path;
    }
    EXPECT_EQ(QDir(QString(host.RootPath())).entryList(QDir::Files), QStringList{"lib.vel"});
}

TEST_F(DownloaderTest, ThreeDownloadsGiveThreeCompletions)
{
    // All three start before any events are processed, so they overlap on one downloader. Their
    // completions may come in any order, hence the count of successes (1 + 0 + 1 = 2) and the look
    // at each target.
    Download("/ok", Target("a.vel"));
    Download("/missing", Target("b.vel"));
    Download("/hop", Target("c.vel"));
    ASSERT_TRUE(Finished(3));
    Settle();
    ASSERT_EQ(recorder.calls.size(), 3u);
    int successes = 0;
    for (const auto& call : recorder.calls)
        successes += call.second;
    EXPECT_EQ(successes, 2);
    EXPECT_TRUE(QFile::exists(QString(Target("a.vel"))));
    EXPECT_FALSE(QFile::exists(QString(Target("b.vel"))));
    EXPECT_EQ(QFile(QString(Target("c.vel"))).size(), Body().size()) << "a redirect on the same host is followed";
}

TEST_F(DownloaderTest, ATargetThatCannotBeWrittenGivesFalse)
{
    // Mode 0500 lets the folder be read and entered but no file be created in it; it gets 0700
    // back at the end.
    const CHmString locked = host.RootPath() + "locked/";
    ::mkdir(locked.c_str(), 0500);
    const bool root = ::geteuid() == 0; // root writes anywhere; the missing folder still fails
    const CHmString targets[] = {host.RootPath() + "no/such/folder/lib.vel", locked + "lib.vel"};
    for (const CHmString& target : targets)
    {
        if (root && target.StartsWith(locked))
            continue;
        recorder.calls.clear();
        Download("/ok", target);
        ASSERT_TRUE(Finished(1)) << target.c_str();
        EXPECT_FALSE(recorder.calls[0].second) << target.c_str();
        EXPECT_FALSE(QFile::exists(QString(target)));
    }
    ::chmod(locked.c_str(), 0700);
}

TEST_F(DownloaderTest, OnlyHttpsAndLoopbackHttpAreFetched)
{
    // The scheme is matched in any case and the port does not matter. Loopback must be the numeric
    // address: the name localhost is refused, and so is a host that merely begins with 127.0.0.1.
    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        {"https://example.com/lib.vel", true},
        {"HTTPS://example.com/lib.vel", true},
        {"http://127.0.0.1:8080/lib.vel", true},
        {"http://[::1]/lib.vel", true},
        {"http://example.com/lib.vel", false},
        {"http://localhost/lib.vel", false},
        {"http://127.0.0.1.example.com/lib.vel", false},
        {"ftp://example.com/lib.vel", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHmQtFileDownloader::IsAllowedUrl(QUrl(c.url, QUrl::TolerantMode)), c.allowed) << c.url;

    const int before = server.Requests();
    downloader->DownloadUrl(CHmString("http://example.com/lib.vel"), Target("lib.vel"));
    // No events have been processed since the call, so an entry here would mean the delegate was
    // called from inside DownloadUrl.
    EXPECT_TRUE(recorder.calls.empty()) << "the answer comes after the call returns";
    ASSERT_TRUE(Finished(1));
    Settle();
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_FALSE(recorder.calls[0].second);
    EXPECT_EQ(server.Requests(), before);
}

TEST_F(DownloaderTest, AServerThatNeverAnswersFailsTheDownloadAfterTheStallTimeout)
{
    const CHmString target = host.WriteFile("lib.vel", "old library");
    // The timeout is static, shared by all downloaders, and must be set before the download
    // starts; 300 ms is far below the 15000 ms that Finished() waits.
    CHmQtFileDownloader::SetStallTimeout(300);
    Download("/stall", target);
    // Kept in a variable because a failing ASSERT_TRUE leaves the test at once, which would skip
    // the reset below and pass the short timeout on to later tests.
    const bool finished = Finished(1);
    CHmQtFileDownloader::SetStallTimeout(0);
    ASSERT_TRUE(finished);
    Settle();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_FALSE(recorder.calls[0].second);
    EXPECT_EQ(CHmTestHost::ReadFile(target), "old library");
}
