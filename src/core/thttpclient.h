#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Plain HTTP requests made synchronously: the caller waits in a local event loop, so a dead
// address costs at most the timeout instead of hanging the program.
class THttpClient
{
public:
    explicit THttpClient(int timeoutMs = 15000) : m_timeoutMs(timeoutMs) {}

    // True with the reply's text when the server answered with success; otherwise false and
    // ErrorText says why. The text is decoded by the charset the server names, else as GBK.
    bool Get(const QUrl &url, QString &reply);
    // Posts `fields` as an HTML form (UTF-8, URL-encoded), with the same timeout and answers.
    using TFormFields = QList<QPair<QString, QString>>;
    bool Post(const QUrl &url, const TFormFields &fields, QString &reply);
    const QString &ErrorText() const { return m_errorText; }

private:
    using TSend = std::function<QNetworkReply *(QNetworkAccessManager &manager)>;
    bool Request(const QUrl &url, const TSend &send, QString &reply);

    int m_timeoutMs;
    QString m_errorText;
};
