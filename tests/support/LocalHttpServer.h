#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests of the program's network
// requests: each request is recorded and answered by the test's function.
// It runs on the test's own event loop, so a test waits with HmWaitFor.
// An answer may also never come (a server that stalls) or never end (a body
// without a declared length streamed until its cap).

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// An answer whose body never ends, with no length announced, streamed in
// pieces while the client reads; the connection is closed after the cap.
inline void HmStreamEndlessBody(QTcpSocket* socket, qint64 cap, int piece, char fill)
{
    socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qint64>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, sent, cap, piece, fill] {
        if (*sent > cap || socket->state() != QAbstractSocket::ConnectedState)
        {
            socket->disconnectFromHost();
            return;
        }
        if (socket->bytesToWrite() < 16 * qint64(piece))
        {
            socket->write(QByteArray(piece, fill));
            *sent += piece;
        }
    });
    timer->start(1);
}

class CHmLocalHttpServer : public QObject
{
public:
    struct SRequest
    {
        QByteArray method;
        QByteArray path;
        std::map<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct SResponse
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        bool noAnswer = false;   // the request is read and never answered
        qint64 endlessBytes = 0; // above 0: a body of 'v's streamed up to this many bytes
        int dripMs = 0;          // above 0: a body without end, one byte each so many milliseconds
    };
    using Handler = std::function<SResponse(const SRequest&)>;

    explicit CHmLocalHttpServer(Handler handler) : m_Handler(std::move(handler))
    {
        connect(&m_Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_Server.nextPendingConnection())
                Serve(socket);
        });
        m_Server.listen(QHostAddress::LocalHost);
    }

    QString Root() const { return QString("http://127.0.0.1:%1").arg(m_Server.serverPort()); }
    const std::vector<SRequest>& Requests() const { return m_Requests; }

private:
    void Serve(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            SRequest request;
            const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i)
            {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
            }
            const qsizetype length = request.headers["content-length"].toLongLong();
            if (buffer->size() < headEnd + 4 + length)
                return;
            request.body = buffer->mid(headEnd + 4, length);
            buffer->clear();
            m_Requests.push_back(request);
            const SResponse response = m_Handler(request);
            if (response.noAnswer)
                return;
            if (response.dripMs > 0)
            {
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                auto* timer = new QTimer(socket);
                QObject::connect(timer, &QTimer::timeout, socket, [socket] {
                    if (socket->state() == QAbstractSocket::ConnectedState)
                        socket->write("v");
                });
                timer->start(response.dripMs);
                return;
            }
            if (response.endlessBytes > 0)
            {
                HmStreamEndlessBody(socket, response.endlessBytes, 1 << 14, 'v');
                return;
            }
            socket->write("HTTP/1.1 " + QByteArray::number(response.status) + " X\r\nContent-Type: " +
                          response.contentType + "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + response.body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_Server;
    Handler m_Handler;
    std::vector<SRequest> m_Requests;
};
