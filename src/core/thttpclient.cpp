/*
 * Sends GET or form POST requests and blocks the caller until an answer, an error or the timeout
 * arrives. Get and Post differ only in the callback that starts the request. Request owns the
 * network manager and the reply for that one call and waits in a local event loop. It then turns
 * the body into text using the charset named in the Content-Type header, falling back to GBK.
 */
#include "core/thttpclient.h"

#include "core/tinifile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

namespace {

QString DecodeReply(QNetworkReply &reply, const QByteArray &body)
{
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    // E.g. 'text/html; charset="utf-8"' yields utf-8; 8 is the length of "charset=". A charset the
    // decoder does not know also falls back to GBK.
    const qsizetype at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        const QString charset = type.mid(at + 8).section(u';', 0, 0).trimmed().remove(u'"');
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return TIniFile::FromGbk(body);
}

} // namespace

bool THttpClient::Get(const QUrl &url, QString &reply)
{
    return Request(url, [&url](QNetworkAccessManager &manager) { return manager.get(QNetworkRequest(url)); }, reply);
}

bool THttpClient::Post(const QUrl &url, const TFormFields &fields, QString &reply)
{
    QByteArray body;
    // Names and values are percent-encoded and joined as name=value pairs separated by &.
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    // The lambda holds references to url and body, which stay alive because Request runs to its
    // end before Post returns.
    return Request(url, [&url, &body](QNetworkAccessManager &manager) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
        return manager.post(request, body);
    }, reply);
}

bool THttpClient::Request(const QUrl &url, const TSend &send, QString &reply)
{
    m_errorText.clear();
    // An invalid URL, or one with no scheme, fails before any network use.
    if (!url.isValid() || url.scheme().isEmpty()) {
        m_errorText = QStringLiteral("地址无效: %1").arg(url.toString());
        return false;
    }
    QNetworkAccessManager manager;
    // The reply is deleted when Request returns; the manager, declared first, is destroyed after
    // it.
    std::unique_ptr<QNetworkReply> answer(send(manager));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    // On timeout the reply is aborted, which ends the loop through finished; timedOut tells this
    // case apart from an ordinary network error.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        answer->abort();
    });
    QObject::connect(answer.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_timeoutMs);
    // The loop is entered only while the reply is still running, so a reply that finished at once
    // does not leave the caller waiting for the deadline.
    if (!answer->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (timedOut) {
        // The timeout is shown in seconds, e.g. 15000 ms gives 15.
        m_errorText = QStringLiteral("等待 %1 秒后仍无应答.").arg(m_timeoutMs / 1000.0);
        return false;
    }
    if (answer->error() != QNetworkReply::NoError) {
        m_errorText = answer->errorString();
        return false;
    }
    reply = DecodeReply(*answer, answer->readAll());
    return true;
}
