#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A web server on 127.0.0.1 for one test: answers every request with `Reply` (status 200) and
// keeps the last request's body. It serves from the event loop, so the client under test must
// wait in one (as THttpClient does).
class TLocalHttpServer : public QObject
{
public:
    TLocalHttpServer();

    // The address of `path` on this server.
    QUrl Url(const QString &path = QStringLiteral("/")) const;

    QByteArray Reply = "ok";
    QByteArray LastBody;
    int Requests = 0;

private:
    void Serve();

    QTcpServer m_server;
};
