#pragma once

// For the test servers on the loopback address: an answer whose body never
// ends, with no length announced, streamed in pieces while the client reads
// (bounded: the connection is closed after the cap).

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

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
