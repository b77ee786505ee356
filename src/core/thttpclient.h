#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Plain HTTP requests made synchronously: the caller waits in a local event loop, so a dead
// address costs at most the timeout instead of hanging the program.
class THttpClient
{
public:
    explicit THttpClient(int timeoutMs = 15000) : m_timeoutMs(timeoutMs) {}

    // True with the reply's text when the server answered with success; otherwise false and
    // ErrorText says why. The text is decoded by the charset the server names, else as GBK.
    bool Get(const QUrl &url, QString &reply);
    const QString &ErrorText() const { return m_errorText; }

private:
    int m_timeoutMs;
    QString m_errorText;
};
