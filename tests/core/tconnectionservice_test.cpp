/*
 * Tests fetching a database connection from an HTTP service. Each test starts a loopback
 * TTinyHttpServer with a canned reply and points a TDBConfiger at it through Fetch. It then checks
 * the returned connection string, the request line the server saw, the server alias that was
 * stored, and the messages TTestPrompter collected. A five-line reply is the only accepted form.
 * Any other line count, a failed status, a silence or a closed port yields an empty string.
 */
#include "core/tdbconfiger.h"
#include "core/tserveraliases.h"
#include "support/ttesthome.h"
#include "support/ttestprompter.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// An HTTP server on the loopback address answering every request with one fixed response;
// with an empty response it accepts the connection and never answers.
class TTinyHttpServer
{
public:
    explicit TTinyHttpServer(QByteArray response) : m_response(std::move(response))
    {
        // Listening without a port lets the system pick a free one; Url reads it back through
        // serverPort, so tests never collide on a fixed port.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting sockets, so all of them are
            // drained here.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        });
    }

    static QByteArray Reply(const QByteArray &status, const QByteArray &body, const QByteArray &contentType = "text/plain")
    {
        // Content-Length is the body's byte count, so "a\nb" is announced as 3. Together with
        // Connection: close, this lets the client end its read exactly at the body's end.
        return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\nContent-Length: "
               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // The configer adds the user as a query to this URL, as the first test's request line shows.
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/dip/conn").arg(m_server.serverPort()); }
    // Holds the first line of the last request answered; it stays empty while no complete request
    // has arrived.
    QByteArray RequestLine;

private:
    void Answer(QTcpSocket *socket)
    {
        // Data can come in several readyRead pieces, so it is collected until the blank line that
        // ends the headers.
        m_request += socket->readAll();
        // With an empty response the request is read but never answered, which makes the client
        // wait out its timeout.
        if (!m_request.contains("\r\n\r\n") || m_response.isEmpty())
            return;
        RequestLine = m_request.left(m_request.indexOf("\r\n"));
        socket->write(m_response);
        // Closing after the write matches the Connection: close header the reply announces.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_request;
};

class TConnectionService : public ::testing::Test
{
protected:
    // The default user "zr" is used wherever a test does not care about the query.
    QString Fetch(const QString &url, const QString &user = QStringLiteral("zr"))
    {
        TDBConfiger configer;
        configer.ProviderIdx = TDBConfiger::DipService;
        configer.DipUrl = url;
        configer.DipUser = user;
        // The short timeout keeps the silent-server case quick.
        configer.ServiceTimeoutMs = 500;
        return configer.GetConnectionString();
    }

    TTestHome Home;
    TTestPrompter Prompter;
};

TEST_F(TConnectionService, FiveLinesGiveASqlServerConnectionAndItsAlias)
{
    // The reply's lines are host, port, user, password and catalog. Both CRLF and LF endings are
    // accepted, with or without one final line break.
    for (const QByteArray &body : {QByteArray("db.example\r\n1500\r\nsa\r\np@ss\r\nzrpm\r\n"),
                                   QByteArray("db.example\n1500\nsa\np@ss\nzrpm")}) {
        TTinyHttpServer server(TTinyHttpServer::Reply("200 OK", body));
        // The user name mixes Chinese, a blank and "&". It must reach the server percent-encoded
        // as UTF-8, so the blank becomes %20 and the ampersand %26.
        EXPECT_EQ(Fetch(server.Url(), "张 三&x"),
                  "Provider=SQLOLEDB.1;Data Source=db.example;User ID=sa;Password=p@ss;Initial Catalog=zrpm;"
                  "Persist Security Info=True");
        // The user name arrives whole, whatever characters it holds.
        EXPECT_EQ(server.RequestLine, "GET /dip/conn?user=%E5%BC%A0%20%E4%B8%89%26x HTTP/1.1");
        QString address, port;
        // A fetched host is also recorded as a server alias under its own name, with the port from
        // the second line.
        ASSERT_TRUE(TServerAliases::Find("db.example", address, port));
        EXPECT_EQ(address, "db.example");
        EXPECT_EQ(port, "1500");
    }
    // A successful fetch shows nothing to the operator.
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_F(TConnectionService, OtherLineCountsGiveNoConnectionAndNoMessage)
{
    // Four lines, six lines, five lines followed by an empty sixth, and no body at all are each
    // refused. So only one trailing line break is tolerated.
    for (const QByteArray &body : {QByteArray("a\r\nb\r\nc\r\nd\r\n"), QByteArray("a\nb\nc\nd\ne\nf\n"),
                                   QByteArray("a\nb\nc\nd\ne\n\n"), QByteArray()}) {
        TTinyHttpServer server(TTinyHttpServer::Reply("200 OK", body));
        EXPECT_EQ(Fetch(server.Url()), "") << body.toStdString();
    }
    EXPECT_TRUE(Prompter.Texts.isEmpty());
    // The rejected replies leave no DBMSSOCN entry in the alias file.
    EXPECT_FALSE(Home.Read("sqlalias.ini").contains("DBMSSOCN"));
}

TEST_F(TConnectionService, FailedRequestSaysSoAndGivesNoConnection)
{
    // The body would pass on its own, so the 404 status alone must cause the refusal.
    TTinyHttpServer notFound(TTinyHttpServer::Reply("404 Not Found", "a\nb\nc\nd\ne\n"));
    TTinyHttpServer silent{QByteArray()};
    QString closedUrl;
    {
        // The server is destroyed at the end of this block, so its port no longer listens and the
        // request is refused.
        TTinyHttpServer closed(QByteArray("x"));
        closedUrl = closed.Url();
    }
    // An empty URL fails the same way, with the same message.
    for (const QString &url : {notFound.Url(), silent.Url(), closedUrl, QString()}) {
        Prompter.Infos.clear();
        EXPECT_EQ(Fetch(url), "") << url.toStdString();
        // Each failure yields exactly one info message; Infos is cleared before each URL so the
        // check sees only that URL's messages.
        EXPECT_EQ(Prompter.Infos, QStringList{"无法获得DIP连接信息,请检查网络是否畅通."}) << url.toStdString();
    }
}

TEST_F(TConnectionService, ReplyInTheCharsetTheServerNames)
{
    const QByteArray lines = "srv\n1433\n用户\n密码\n生产\n";
    // The same lines arrive once as UTF-8 with a declared charset and once as GBK bytes with no
    // charset. Both must decode to the same non-ASCII user, password and catalog.
    for (const auto &[body, type] : {std::pair{lines, QByteArray("text/plain; charset=utf-8")},
                                     std::pair{TIniFile::ToGbk(QString::fromUtf8(lines)), QByteArray("text/plain")}}) {
        TTinyHttpServer server(TTinyHttpServer::Reply("200 OK", body, type));
        EXPECT_EQ(Fetch(server.Url()),
                  "Provider=SQLOLEDB.1;Data Source=srv;User ID=用户;Password=密码;Initial Catalog=生产;Persist Security Info=True");
    }
}

} // namespace
