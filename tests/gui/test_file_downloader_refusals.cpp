// What the downloader refuses to store, against a server on the loopback
// address that the test runs itself (no other traffic): an answer that is no
// file (204, a redirect that never ends, an empty body), a body past the
// size limit or one that never ends. Each ends in one failure and leaves the
// old file as it was.

#include <gtest/gtest.h>

#include "platform/FileDownloaderQt.h"
#include "support/LocalHttpServer.h"
#include "support/TestHost.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

namespace {

// Each path gets its answer's head; "/endless" then streams a body in
// pieces until the client goes away (bounded: at most 64 MiB).
class CScriptedServer : public QObject
{
public:
    CScriptedServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
            {
                auto request = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    request->append(socket->readAll());
                    if (request->contains("\r\n\r\n"))
                        Answer(socket, request->split(' ').value(1));
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QByteArray Url(const char* path) const
    {
        return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + path;
    }

private:
    void Answer(QTcpSocket* socket, const QByteArray& path)
    {
        if (path == "/endless")
        {
            HmStreamEndlessBody(socket, qint64(64) << 20, 1 << 16, 'z');
            return;
        }
        const std::map<QByteArray, QByteArray> heads = {
            {"/nothing", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"},
            {"/loop", "HTTP/1.1 302 Found\r\nLocation: " + Url("/loop") + "\r\nContent-Length: 0\r\n\r\n"},
            {"/empty", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
            {"/big", "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\nConnection: close\r\n\r\n" +
                         QByteArray(300000, 'b')},
            {"/fine", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" +
                          QByteArray(5000, 'f')},
        };
        const auto found = heads.find(path);
        socket->write(found != heads.end() ? found->second
                                           : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
        if (path != "/loop")
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

struct SResults : IHmFileDownloaderDelegate
{
    std::vector<bool> results;
    void OnDownloadFinished(CHmFileDownloader*, bool success) override { results.push_back(success); }
};

} // namespace

TEST(DownloaderRefusals, AnswersThatAreNoFileOrTooLargeFailOnceAndKeepTheOldFile)
{
    CHmTestHost host;
    CScriptedServer server;
    CHmQtFileDownloader::SetMaxDownloadBytes(100000);
    const CHmString target = host.WriteFile("lib.vel", "old library");
    for (const char* path : {"/nothing", "/loop", "/empty", "/big", "/endless"})
    {
        SResults results;
        CHmQtFileDownloader downloader;
        downloader.SetDelegate(&results);
        downloader.DownloadUrl(CHmString(server.Url(path).constData()), target);
        ASSERT_TRUE(HmWaitFor([&] { return !results.results.empty(); }, 30000)) << path;
        HmWait(100);
        ASSERT_EQ(results.results.size(), 1u) << path;
        EXPECT_FALSE(results.results[0]) << path;
        EXPECT_EQ(CHmTestHost::ReadFile(target), "old library") << path;
    }
    // Below the limit a file is stored as before.
    SResults results;
    CHmQtFileDownloader downloader;
    downloader.SetDelegate(&results);
    downloader.DownloadUrl(CHmString(server.Url("/fine").constData()), target);
    ASSERT_TRUE(HmWaitFor([&] { return !results.results.empty(); }, 30000));
    EXPECT_TRUE(results.results[0]);
    EXPECT_EQ(CHmTestHost::ReadFile(target), std::string(5000, 'f'));
    CHmQtFileDownloader::SetMaxDownloadBytes(0);
    EXPECT_EQ(QDir(QString(host.RootPath())).entryList(QDir::Files), QStringList{"lib.vel"});
    // The download threads let go of their connections after reporting.
    EXPECT_TRUE(HmWaitFor([] { return CHmQtFileDownloader::LiveThreads() == 0; }, 30000));
}
