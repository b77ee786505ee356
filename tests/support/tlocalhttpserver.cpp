/*
 * Serves HTTP on a loopback port the system picks, from the event loop. Each accepted socket keeps
 * what it has received so far in a dynamic property. Once the headers and Content-Length bytes of
 * body are in, the server stores the body, counts the request, writes Reply and closes the
 * connection. Sockets delete themselves when they disconnect.
 */
#include "support/tlocalhttpserver.h"

#include <QTcpSocket>

TLocalHttpServer::TLocalHttpServer()
{
    // No port is given, so the system chooses one, and Url reads it back through serverPort().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // The request is answered once its headers and its whole body have arrived.
                const QByteArray data = socket->property("data").toByteArray() + socket->readAll();
                socket->setProperty("data", data);
                const qsizetype headerEnd = data.indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                qsizetype length = 0;
                // A request without a Content-Length header keeps length 0 and is answered as soon
                // as its headers end.
                for (const QByteArray &line : data.left(headerEnd).split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                // Example: the headers end at offset 100 and Content-Length is 5, so the request
                // is whole at 109 bytes (100, plus 4 for the blank line, plus 5).
                if (data.size() < headerEnd + 4 + length)
                    return;
                LastBody = data.mid(headerEnd + 4, length);
                ++Requests;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
                              + QByteArray::number(Reply.size()) + "\r\nConnection: close\r\n\r\n" + Reply);
                socket->disconnectFromHost();
            });
        }
    });
}

QUrl TLocalHttpServer::Url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}
