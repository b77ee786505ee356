#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "support/tdbtest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

struct TRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

TRun RunAdmin(const QStringList &args, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LANHE_ADMIN), args);
    TRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A PostgreSQL server that asks for the password in clear text, notes what the client sends and
// refuses the login: enough to see the password a client logs in with.
class TPasswordCatcher
{
public:
    TPasswordCatcher()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) == 0 && listen(m_listener, 4) == 0
            && getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TPasswordCatcher()
    {
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }

    int Port() const { return m_port; }
    // The passwords clients sent; a client that sent none added nothing.
    QStringList Passwords() const
    {
        QMutexLocker lock(&m_mutex);
        return m_passwords;
    }

private:
    static bool Receive(int socket, char *buffer, qsizetype size)
    {
        while (size > 0) {
            const ssize_t got = recv(socket, buffer, size_t(size), 0);
            if (got <= 0)
                return false;
            buffer += got;
            size -= got;
        }
        return true;
    }

    static void Send(int socket, const QByteArray &bytes) { send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }

    static QByteArray Message(char type, const QByteArray &body)
    {
        char length[4];
        qToBigEndian<quint32>(quint32(body.size() + 4), length);
        return type + QByteArray(length, 4) + body;
    }

    void Serve()
    {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (poll(&waiting, 1, 100) <= 0)
                continue;
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            Talk(client);
            close(client);
        }
    }

    void Talk(int client)
    {
        // Requests for encryption come first and are declined; then the start-up message.
        for (;;) {
            char length[4];
            if (!Receive(client, length, 4))
                return;
            const quint32 size = qFromBigEndian<quint32>(length);
            if (size < 8 || size > 10000)
                return;
            QByteArray body(size - 4, '\0');
            if (!Receive(client, body.data(), body.size()))
                return;
            const quint32 code = qFromBigEndian<quint32>(body.constData());
            if (code != 80877103 && code != 80877104)
                break;
            Send(client, "N");
        }
        char cleartext[4];
        qToBigEndian<quint32>(3, cleartext);
        Send(client, Message('R', QByteArray(cleartext, 4)));
        char type = 0;
        char length[4];
        if (!Receive(client, &type, 1) || type != 'p' || !Receive(client, length, 4))
            return;
        QByteArray password(qFromBigEndian<quint32>(length) - 4, '\0');
        if (!Receive(client, password.data(), password.size()))
            return;
        password.chop(1);
        {
            QMutexLocker lock(&m_mutex);
            m_passwords << QString::fromUtf8(password);
        }
        static const char refusal[] = "SFATAL\0C28P01\0Mpassword noted\0";
        Send(client, Message('E', QByteArray(refusal, sizeof refusal)));
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
    mutable QMutex m_mutex;
    QStringList m_passwords;
};

QByteArray Sha256(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The tool on the test database of each engine: the SQLite test database is a new, empty file.
class TLanheAdminTest : public TDbTest
{
protected:
    QStringList Target(bool withProvider = true) const
    {
        const QString connection = TestDatabase().ConnectionString();
        if (!IsPostgres())
            return {TConnectionString(connection).Value("Data Source")};
        return {"--postgres", withProvider ? connection : QString(connection).remove("Provider=PostgreSQL;")};
    }
};

TEST_P(TLanheAdminTest, CreateAndCheckRoundTrip)
{
    TRun run = RunAdmin(QStringList{"create"} + Target(false));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已新建数据库"))) << run.out.toStdString();

    run = RunAdmin(QStringList{"check"} + Target());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("完整"))) << run.out.toStdString();

    QSqlQuery query = Db().Select("select LoginId from operator");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "sa");
    query.finish();

    run = RunAdmin(QStringList{"create"} + Target());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("已经有"))) << run.err.toStdString();

    Db().Execute("drop view ProductBomView");
    Db().Execute("alter table materialsapp drop column Cancelman");
    Db().Execute("drop index ix_materialsoutdl_materialid_mastid_qty");
    run = RunAdmin(QStringList{"check"} + Target());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("ProductBomView")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Cancelman")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("表 materialsoutdl 缺少索引 ix_materialsoutdl_materialid_mastid_qty (MaterialId, MastId, Qty)")))
        << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("ix_materialsindl_materialid_mastid_qty")) << run.out.toStdString();
}

TEST_P(TLanheAdminTest, RefusesADatabaseOfANewerRelease)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    const int current = TSchema::Current().Version;
    Db().ExecSQL("update schemaversion set Version=:Version", {{"Version", current + 1}});
    const TRun run = RunAdmin(QStringList{"check"} + Target());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("数据库版本(%1)比本程序(%2)新").arg(current + 1).arg(current))) << run.err.toStdString();
}

TEST_P(TLanheAdminTest, StockCheckListsDriftAndStockFixMendsIt)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    Db().Execute("insert into Materials (Id, Code, Name, Stock) values (1, 'M1', 'M1', 100)");
    Db().Execute("insert into materialsin (Id, Code, SignId, Checkman, CheckTime) values (1, 'MI09120001', 1, 'sa', '2009-12-01 00:00:00')");
    Db().Execute("insert into materialsindl (dlId, MastId, MaterialId, Qty) values (1, 1, 1, 100)");
    TRun run = RunAdmin(QStringList{"stock", "check"} + Target());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("与单据一致"))) << run.out.toStdString();

    // Stock edited by hand.
    Db().Execute("update Materials set Stock=80 where Id=1");
    run = RunAdmin(QStringList{"stock", "check"} + Target());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("Materials Id=1 Stock: 存储 80, 应为 100"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 处与单据不符"))) << run.err.toStdString();

    run = RunAdmin(QStringList{"stock", "fix"} + Target());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已修正 1 处"))) << run.out.toStdString();
    QSqlQuery query = Db().Select("select Stock from Materials where Id=1");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toDouble(), 100);
    query.finish();
    EXPECT_EQ(RunAdmin(QStringList{"stock", "check"} + Target()).exitCode, 0);

    EXPECT_EQ(RunAdmin({"stock", "mend"}).exitCode, 2);
}

TEST_P(TLanheAdminTest, ADemoDatabaseIsCreatedWholeWithItsFiguresTrue)
{
    TRun run = RunAdmin(QStringList{"create", "--demo"} + Target());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已放入演示数据"))) << run.out.toStdString();
    run = RunAdmin(QStringList{"stock", "check"} + Target());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    QSqlQuery query = Db().Select("select CompanyName from Company");
    ASSERT_TRUE(query.next());
    EXPECT_FALSE(query.value(0).toString().isEmpty());
}

TEST_P(TLanheAdminTest, BackupAndRestoreRoundTripWithTheirChecks)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    QTemporaryDir folder;
    const QString backup = folder.filePath("bak20120104.bak");
    Db().Execute("insert into operator (LoginId, Name) values ('wang', '王建国')");
    TRun run = RunAdmin(QStringList{"backup"} + Target() + QStringList{backup});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已把数据库"))) << run.out.toStdString();

    Db().Execute("delete from operator where LoginId='wang'");
    const QString text = folder.filePath("notes.bak");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a backup");
    file.close();
    // The test's own connection is another session to a PostgreSQL restore.
    Db().SetConnected(false);
    run = RunAdmin(QStringList{"restore"} + Target() + QStringList{text});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("不是本系统"))) << run.err.toStdString();

    run = RunAdmin(QStringList{"restore"} + Target() + QStringList{backup});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QSqlQuery query = Db().Select("select Name from operator where LoginId='wang'");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("王建国"));
    query.finish();

    EXPECT_EQ(RunAdmin(QStringList{"backup"} + Target()).exitCode, 2);
}

LANHE_DB_TEST_SUITE(TLanheAdminTest);

TEST(TLanheAdmin, ExplainsItselfAndRefusesWrongUse)
{
    TRun run = RunAdmin({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *text : {"lanhe-admin create <", "create --postgres", "check <", "check --postgres", "PGPASSWORD", "退出码"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;

    struct Case
    {
        QStringList args;
        const char *message;
    };
    const Case cases[] = {
        {{}, "缺少命令"},
        {{"drop", "x.mdb"}, "未知的命令"},
        {{"create"}, "需要一个数据库文件"},
        {{"check", "a.mdb", "b.mdb"}, "需要一个数据库文件"},
        {{"check", "--postgres", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb"}, "只能用于 PostgreSQL"},
        {{"check", "--postgres", "Data Source=h;User ID=u;Password=secret;"}, "PGPASSWORD"},
        {{"create", "--postgres", "Data Source=h;Password=\"a;b\";User ID=u"}, "PGPASSWORD"},
    };
    for (const Case &c : cases) {
        run = RunAdmin(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

TEST(TLanheAdmin, LeavesFilesItCannotUseAsTheyAre)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("missing.mdb");
    TRun run = RunAdmin({"check", missing});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("不存在"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    run = RunAdmin({"create", folder.filePath("no/such/folder/new.mdb")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_FALSE(run.err.isEmpty());

    const QString jet = folder.filePath("old.mdb");
    const QByteArray jetBytes = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\1');
    QFile file(jet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jetBytes);
    file.close();
    run = RunAdmin({"create", jet});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("升级命令"))) << run.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jetBytes);
}

TEST(TLanheAdmin, CheckChangesNoByteOfAnyFile)
{
    QTemporaryDir folder;
    const QString own = folder.filePath("own.mdb");
    TSchemaCreator::CreateFile(own, TSchema::Current());
    const QString empty = folder.filePath("empty.mdb");
    QFile(empty).open(QIODevice::WriteOnly);

    // Another program's database, and a copy of ours with one table's page overwritten.
    const QString other = folder.filePath("other.db");
    const QString damaged = folder.filePath("damaged.mdb");
    ASSERT_TRUE(QFile::copy(own, damaged));
    qint64 damagedAt = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "direct");
        db.setDatabaseName(other);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("create table notes (id integer primary key, text varchar(20))"));
        ASSERT_TRUE(query.exec("insert into notes (text) values ('x')"));
        db.close();
        db.setDatabaseName(damaged);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(query.exec("select (select rootpage from sqlite_master where name='keyvalue'), page_size from pragma_page_size"));
        ASSERT_TRUE(query.next());
        damagedAt = (query.value(0).toLongLong() - 1) * query.value(1).toLongLong();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("direct");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(damagedAt));
    file.write(QByteArray(8, '\xff'));
    file.close();

    // Every file in a folder nobody may write to.
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    for (const QString &name : files)
        QFile::setPermissions(folder.filePath(name), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);

    struct Case
    {
        QString path;
        int exitCode;
        const char *says;
    };
    const Case cases[] = {
        {empty, 1, "不完整"},
        {other, 1, "不完整"},
        {own, 0, "完整 (结构版本"},
        {damaged, 3, "已损坏"},
    };
    for (const Case &c : cases) {
        const QByteArray before = Sha256(c.path);
        const TRun run = RunAdmin({"check", c.path});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.path.toStdString() << run.err.toStdString();
        EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf8(c.says))) << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(Sha256(c.path), before) << c.path.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), files) << c.path.toStdString();
    }
    // The engine's own words name the damaged page.
    EXPECT_TRUE(RunAdmin({"check", damaged}).out.contains("btreeInitPage"));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(TLanheAdmin, ThePostgreSqlPasswordComesFromPgPassword)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSFILE", "/nonexistent/pgpass");
    const QString passwords[] = {"a;b", " lead", "trail ", R"(it's "q")", "x=y", "口令;密码"};
    for (const QString &password : passwords) {
        TPasswordCatcher server;
        environment.insert("PGPASSWORD", password);
        const TRun run = RunAdmin(
            {"check", "--postgres", QStringLiteral("Data Source=127.0.0.1;Port=%1;Initial Catalog=lanhe;User ID=admin;").arg(server.Port())},
            environment);
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        EXPECT_EQ(server.Passwords(), QStringList{password}) << run.err.toStdString();
    }

    // Without PGPASSWORD and without a terminal to ask at, no password is sent.
    environment.remove("PGPASSWORD");
    TPasswordCatcher server;
    const TRun run = RunAdmin(
        {"check", "--postgres", QStringLiteral("Data Source=127.0.0.1;Port=%1;Initial Catalog=lanhe;User ID=admin;").arg(server.Port())},
        environment);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(server.Passwords(), QStringList());
    EXPECT_FALSE(run.err.contains(QStringLiteral("密码:"))) << run.err.toStdString();
}

} // namespace
