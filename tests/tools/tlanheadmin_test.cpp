/*
 * Tests the lanhe-admin tool by running it as a separate process and checking its exit code, its
 * output and the database it worked on. The parameterized cases use Target to point the tool at
 * each engine's test database, then inspect the result over the test's own connection. The plain
 * cases cover wrong usage, files the tool cannot use, a check on read-only files, and the password
 * the tool sends to a fake PostgreSQL server. The exit codes expected are 0 for success, 1 for
 * differences found, 2 for wrong usage, and 3 for a refused or unreachable database or file.
 */
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "core/tworkbook.h"
#include "schema/tschema.h"
#include "schema/tschemacreator.h"
#include "support/tdbtest.h"
#include "support/tsheetfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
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
    // Stays -1 when the tool does not finish in time or does not exit normally.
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
    // A tool still running after two minutes yields code -1 and no output.
    if (!process.waitForFinished(120000))
        return run;
    // A crash also reads as -1, so it can never match an exit code a test expects.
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
        // Binds to port 0 on loopback, so the system picks a free port, and getsockname reads it
        // back. If any step fails, Port stays 0.
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) == 0 && listen(m_listener, 4) == 0
            && getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
        // The thread starts only after m_port and the listener are set up.
        m_thread = std::thread([this] { Serve(); });
    }
    ~TPasswordCatcher()
    {
        // Serve checks m_stop after each poll, whose timeout is 100 ms. The listener is closed
        // only once the thread has ended.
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
    // recv may return fewer bytes than asked for, so this loops until size bytes have arrived. It
    // returns false when the peer closes or an error occurs.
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

    // MSG_NOSIGNAL stops a client that has already hung up from raising SIGPIPE in the test
    // process.
    static void Send(int socket, const QByteArray &bytes) { send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }

    // Builds a server message: one type byte, then a big-endian length that counts itself but not
    // the type, then the body. A 4-byte body gives a length of 8.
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
            // A length outside 8 to 10000 ends the conversation; 8 is the smallest that can hold
            // the length and a 4-byte code.
            if (size < 8 || size > 10000)
                return;
            QByteArray body(size - 4, '\0');
            if (!Receive(client, body.data(), body.size()))
                return;
            // The first four body bytes are either the code of an encryption request or, in the
            // start-up message, the protocol version, which ends the loop.
            const quint32 code = qFromBigEndian<quint32>(body.constData());
            if (code != 80877103 && code != 80877104)
                break;
            // A single "N" turns down the encryption request, and the client then sends its next
            // message unencrypted.
            Send(client, "N");
        }
        char cleartext[4];
        // Authentication request 3 asks the client for its password in clear text.
        qToBigEndian<quint32>(3, cleartext);
        Send(client, Message('R', QByteArray(cleartext, 4)));
        char type = 0;
        char length[4];
        if (!Receive(client, &type, 1) || type != 'p' || !Receive(client, length, 4))
            return;
        // The length counts its own four bytes. The body is the password followed by a zero byte,
        // which chop then removes.
        QByteArray password(qFromBigEndian<quint32>(length) - 4, '\0');
        if (!Receive(client, password.data(), password.size()))
            return;
        password.chop(1);
        {
            QMutexLocker lock(&m_mutex);
            m_passwords << QString::fromUtf8(password);
        }
        // Each field is a type letter followed by zero-terminated text. sizeof also counts the
        // literal's final zero, which closes the list of fields.
        static const char refusal[] = "SFATAL\0C28P01\0Mpassword noted\0";
        Send(client, Message('E', QByteArray(refusal, sizeof refusal)));
    }

    int m_listener = -1;
    int m_port = 0;
    // Atomic because the destructor writes it while the serving thread reads it.
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
    // mutable so that the const Passwords() can lock it.
    mutable QMutex m_mutex;
    QStringList m_passwords;
};

// A file that cannot be read gives an empty hash.
QByteArray Sha256(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The tool on the test database of each engine: the SQLite test database is a new, empty file.
class TLanheAdminTest : public TDbTest
{
protected:
    // For SQLite the target is just the file path taken from Data Source. For PostgreSQL it is
    // --postgres plus the connection string, with "Provider=PostgreSQL;" removed when withProvider
    // is false, so the tool is tried with both forms.
    QStringList Target(bool withProvider = true) const
    {
        const QString connection = TestDatabase().ConnectionString();
        if (!IsPostgres())
            return {TConnectionString(connection).Value("Data Source")};
        // remove changes its string in place, so it works on a copy of the const string.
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

    // A newly created database holds the starting operator, sa.
    QSqlQuery query = Db().Select("select LoginId from operator");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "sa");
    // The read is ended before the tool runs again on the same database.
    query.finish();

    run = RunAdmin(QStringList{"create"} + Target());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("已经有"))) << run.err.toStdString();

    // A view, a column and an index are removed, so check has three gaps to report.
    Db().Execute("drop view ProductBomView");
    Db().Execute("alter table materialsapp drop column Cancelman");
    Db().Execute("drop index ix_materialsoutdl_materialid_mastid_qty");
    run = RunAdmin(QStringList{"check"} + Target());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("ProductBomView")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Cancelman")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("表 materialsoutdl 缺少索引 ix_materialsoutdl_materialid_mastid_qty (MaterialId, MastId, Qty)")))
        << run.out.toStdString();
    // The index of the same name on materialsindl is still there and must not be reported.
    EXPECT_FALSE(run.out.contains("ix_materialsindl_materialid_mastid_qty")) << run.out.toStdString();
}

TEST_P(TLanheAdminTest, RefusesADatabaseOfANewerRelease)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    const int current = TSchema::Current().Version;
    // A stored version one above the program's own must make check refuse with code 3 and name
    // both numbers.
    Db().ExecSQL("update schemaversion set Version=:Version", {{"Version", current + 1}});
    const TRun run = RunAdmin(QStringList{"check"} + Target());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("数据库版本(%1)比本程序(%2)新").arg(current + 1).arg(current))) << run.err.toStdString();
}

TEST_P(TLanheAdminTest, StockCheckListsDriftAndStockFixMendsIt)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    // One checked receipt of 100 into material 1, matching its stored Stock of 100.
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
    // The report names the row, the stored 80 and the 100 that the documents give.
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

    // mend is not a stock subcommand, so this is a usage error with code 2.
    EXPECT_EQ(RunAdmin({"stock", "mend"}).exitCode, 2);
}

TEST_P(TLanheAdminTest, ADemoDatabaseIsCreatedWholeWithItsFiguresTrue)
{
    TRun run = RunAdmin(QStringList{"create", "--demo"} + Target());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已放入演示数据"))) << run.out.toStdString();
    // The stock figures of the demo data must agree with its documents.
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
    // A file with other contents must make restore refuse with code 3.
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

    // backup with no target file is a usage error.
    EXPECT_EQ(RunAdmin(QStringList{"backup"} + Target()).exitCode, 2);
}

// Every row of a statement, each as its values in text ("NULL" for none), for comparing with
// what was imported.
QList<QStringList> Rows(TDatabase &db, const QString &sql)
{
    QList<QStringList> rows;
    QSqlQuery query = db.Select(sql);
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < query.record().count(); ++column)
            row << (query.isNull(column) ? QStringLiteral("NULL") : query.value(column).toString());
        rows << row;
    }
    return rows;
}

TEST_P(TLanheAdminTest, ImportsGoodsFromAWorkbookByTheirCaptions)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("原料.xlsx"));
    // A title no caption names is left out; the class column carries its "(Id号)".
    TSheetFile::WriteXlsx(file, {{QStringLiteral("货号"), QStringLiteral("品名"), QStringLiteral("价格"),
                                  QStringLiteral("分类编码(Id号)"), QStringLiteral("仓位")},
                                 {{"M-01", QStringLiteral("钢板, 冷轧"), 12.5, "0101", "A1"},
                                  {1001.0, QStringLiteral("螺栓"), QVariant(), QVariant(), "B2"}}});
    struct Case
    {
        const char *kind;
        const char *table;
        const char *says;
    };
    // The same sheet is imported first as materials and then as products, and both tables must end
    // up with the same two rows.
    for (const Case &c : {Case{"materials", "Materials", "导入 2 条原料"}, Case{"products", "Products", "导入 2 条产品"}}) {
        const TRun run = RunAdmin(QStringList{"import", c.kind} + Target() + QStringList{file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        // The number cell 1001 comes in as the code "1001", ids are given from 1, "0101" keeps its
        // leading zero, and the null class cell stays NULL.
        const QList<QStringList> expected{{"1", "M-01", QStringLiteral("钢板, 冷轧"), "0101"}, {"2", "1001", QStringLiteral("螺栓"), "NULL"}};
        EXPECT_EQ(Rows(Db(), QStringLiteral("select Id, Code, Name, ClassId from %1 order by Id").arg(c.table)), expected) << c.kind;
    }
    // The price cell 12.5 is stored as is, and the empty one stays NULL.
    EXPECT_EQ(Rows(Db(), "select Price from Materials order by Id"), (QList<QStringList>{{"12.5"}, {"NULL"}}));

    // A sheet the workbook lacks stores nothing.
    const TRun run = RunAdmin(QStringList{"import", "materials"} + Target() + QStringList{file, "--sheet", QStringLiteral("二月")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("二月"))) << run.err.toStdString();
    // Still only the two rows from the first import.
    EXPECT_EQ(Rows(Db(), "select count(*) from Materials"), QList<QStringList>{{"2"}});
}

TEST_P(TLanheAdminTest, ABadCellNamesItsRowAndColumnAndNothingIsStored)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    // Product P1 exists, so the order rows get as far as their bad quantity.
    Db().Execute("insert into Products (Id, Code, Name) values (1, 'P1', 'P1')");
    QTemporaryDir folder;
    struct Case
    {
        const char *kind;
        TSheetTable sheet;
        const char *says;
        const char *table;
    };
    // Each case fails on its last row. The titles are row 1, so the second data row is row 3 and
    // the third is row 4. A count of 0 afterwards shows that no earlier row was kept.
    const Case cases[] = {
        {"materials", {{QStringLiteral("货号"), QStringLiteral("价格")}, {{"M1", 1.0}, {"M2", "abc"}}}, "第 3 行, 价格", "Materials"},
        {"materials", {{QStringLiteral("货号"), QStringLiteral("品名")}, {{"M1", "a"}, {"M2", "a"}, {QString(51, 'x'), "b"}}},
         "第 4 行, 货号: 不能超过50个字符", "Materials"},
        {"orders", {{QStringLiteral("货号"), QStringLiteral("投产数量")}, {{"P1", 2.0}, {"P1", QStringLiteral("两个")}}},
         "第 3 行, 投产数量", "touchans"},
    };
    for (const Case &c : cases) {
        const QString file = folder.filePath("bad.xlsx");
        TSheetFile::WriteXlsx(file, c.sheet);
        const TRun run = RunAdmin(QStringList{"import", c.kind} + Target() + QStringList{file});
        EXPECT_EQ(run.exitCode, 3) << c.says;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_EQ(Rows(Db(), QStringLiteral("select count(*) from %1").arg(c.table)), QList<QStringList>{{"0"}}) << c.says;
    }
}

TEST_P(TLanheAdminTest, ImportsOrdersForTheProductsTheSheetNames)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    Db().Execute(QStringLiteral("insert into Products (Id, Code, Name) values (1, 'P1', '电机'), (2, '1001', '水泵')"));
    QTemporaryDir folder;
    const QString file = folder.filePath("orders.xlsx");
    // The second row names no product and is skipped with a note. The number cell 1001.0 matches
    // product code 1001.
    TSheetFile::WriteXlsx(file, {{QStringLiteral("投产数量"), QStringLiteral("货号")},
                                 {{5.0, "P1"}, {3.0, QStringLiteral("无此产品")}, {7.0, 1001.0}}});
    const TRun run = RunAdmin(QStringList{"import", "orders"} + Target() + QStringList{file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("导入 2 张生产单"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("1 行没有产品编号或编号不对应任何产品"))) << run.out.toStdString();
    // coalesce makes a NULL status and an empty one compare alike.
    EXPECT_EQ(Rows(Db(), "select ProductId, Qty, coalesce(Status, '') from touchans order by Id"),
              (QList<QStringList>{{"1", "5", ""}, {"2", "7", ""}}));
}

TEST_P(TLanheAdminTest, ExportsATableThatReadsBack)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    // The rows are inserted out of key order, with one name holding a comma and quotes and one S1
    // left NULL. The CSV and the xlsx must both read back the same way through TWorkbook.
    Db().Execute(QStringLiteral("insert into Materials (Id, Code, Name, S1, Stock) values "
                                "(2, 'M2', '螺栓', 'M8×30', 100), (1, 'M1', '钢板, \"冷轧\"', NULL, 2.5)"));
    QTemporaryDir folder;
    for (const char *name : {"materials.csv", "materials.xlsx"}) {
        const QString file = folder.filePath(name);
        const TRun run = RunAdmin(QStringList{"export"} + Target() + QStringList{"materials", file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("已把 Materials 的 2 行导出"))) << run.out.toStdString();
        const std::unique_ptr<TWorkbook> book = TWorkbook::Open(file);
        const TSheetTable sheet = book->ReadSheet(book->SheetNames().value(0));
        EXPECT_EQ(sheet.Titles.mid(0, 6), (QStringList{"Id", "ClassId", "LookId", "Code", "Name", "S1"})) << name;
        // The first six titles are checked in place, and Stock's column is found by its title.
        const int stock = int(sheet.Titles.indexOf("Stock"));
        ASSERT_EQ(sheet.Rows.size(), 2) << name;
        // In key order, the quoted name whole, the empty cell empty.
        const QList<QStringList> expected{{"1", "M1", QStringLiteral("钢板, \"冷轧\""), "", "2.5"},
                                          {"2", "M2", QStringLiteral("螺栓"), QStringLiteral("M8×30"), "100"}};
        for (int row = 0; row < 2; ++row) {
            const QVariantList &cells = sheet.Rows[row];
            QStringList values;
            // By the title check above, columns 0, 3, 4 and 5 are Id, Code, Name and S1.
            for (const int column : {0, 3, 4, 5, stock})
                values << cells[column].toString();
            EXPECT_EQ(values, expected[row]) << name;
        }
    }
}

TEST_P(TLanheAdminTest, RequirementsListTheShortageAsTheWindowComputesIt)
{
    ASSERT_EQ(RunAdmin(QStringList{"create"} + Target()).exitCode, 0);
    Db().Execute(QStringLiteral("insert into Materials (Id, Code, Name, S1, Stock, Apps) values "
                                "(1, 'M1', '钢板', '2mm', 20, 5), (2, 'M2', '螺栓, 六角', NULL, 100, NULL)"));
    Db().Execute(QStringLiteral("insert into Products (Id, Code, Name) values (1, 'P1', '电机')"));
    Db().Execute("insert into productbom (Id, ProductId, MaterialId, Qty) values (1, 1, 1, 2), (2, 1, 2, 1)");
    Db().Execute(QStringLiteral("insert into touchans (Id, ProductId, Qty, Status) values (1, 1, 15, '执行'), (2, 1, 100, '暂停')"));

    const QString header = QStringLiteral("货号,品名,规格,型号,品牌,包装,单位,物料|需求,物料|库存,物料|在途申购,物料|短缺,");
    TRun run = RunAdmin(QStringList{"requirements"} + Target());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only the order of 15 counts; the paused one is left out. M1 needs 2 × 15 = 30, and its
    // shortage is stock plus in-transit minus need: 20 + 5 − 30 = −5. M2 needs 15 against a stock
    // of 100, so its in-transit and shortage columns stay empty.
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{header, QStringLiteral("M1,钢板,2mm,,,,,30,20,5,-5,"),
                           QStringLiteral("M2,\"螺栓, 六角\",,,,,,15,100,,,")}));

    QTemporaryDir folder;
    const QString file = folder.filePath("paused.csv");
    // With --out, the table goes to the file and nothing to standard output.
    run = RunAdmin(QStringList{"requirements"} + Target() + QStringList{"--status", QStringLiteral("暂停"), "--out", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const std::unique_ptr<TWorkbook> book = TWorkbook::Open(file);
    const TSheetTable sheet = book->ReadSheet(book->SheetNames().value(0));
    ASSERT_EQ(sheet.Rows.size(), 2);
    QStringList paused;
    // Columns 7 to 10 are need, stock, in-transit and shortage. For the paused order of 100: 2 ×
    // 100 = 200, and 20 + 5 − 200 = −175.
    for (const QVariant &cell : sheet.Rows[0].mid(7, 4))
        paused << cell.toString();
    EXPECT_EQ(paused, (QStringList{"200", "20", "5", "-175"}));
}

// Runs every case above once per engine that TestEngines lists.
LANHE_DB_TEST_SUITE(TLanheAdminTest);

TEST(TLanheAdmin, ExplainsItselfAndRefusesWrongUse)
{
    TRun run = RunAdmin({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *text : {"lanhe-admin create <", "create --postgres", "check <", "check --postgres", "PGPASSWORD", "退出码",
                             "import materials|products <", "import orders --postgres", "export <", "requirements <", "--status"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;

    struct Case
    {
        QStringList args;
        const char *message;
    };
    // Every wrong use must exit with 2 and name the problem on standard error. The two connection
    // strings that carry a password must be refused with a pointer to PGPASSWORD.
    const Case cases[] = {
        {{}, "缺少命令"},
        {{"drop", "x.mdb"}, "未知的命令"},
        {{"create"}, "需要一个数据库文件"},
        {{"check", "a.mdb", "b.mdb"}, "需要一个数据库文件"},
        {{"check", "--postgres", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb"}, "只能用于 PostgreSQL"},
        {{"check", "--postgres", "Data Source=h;User ID=u;Password=secret;"}, "PGPASSWORD"},
        {{"create", "--postgres", "Data Source=h;Password=\"a;b\";User ID=u"}, "PGPASSWORD"},
        {{"import", "stock", "a.mdb", "a.xlsx"}, "materials、products 或 orders"},
        {{"import", "materials", "a.xlsx"}, "需要数据库和表格文件"},
        {{"import", "orders", "a.mdb", "a.xlsx", "--sheet"}, "--sheet 后面要写一个值"},
        {{"export", "a.mdb", "Materials"}, "需要数据库、表或视图的名称和导出文件"},
        {{"export", "a.mdb", "sqlite_master", "a.csv"}, "没有名为 sqlite_master 的表或视图"},
        {{"export", "a.mdb", "Materials", "a.txt"}, ".xlsx 或 .csv"},
        {{"requirements"}, "需要一个数据库文件"},
        {{"requirements", "a.mdb", "--status", "new"}, "--status 只能是"},
        {{"requirements", "a.mdb", "--out"}, "--out 后面要写一个值"},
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
    // check on a file that does not exist must not create it.
    TRun run = RunAdmin({"check", missing});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("不存在"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    // create in a folder that does not exist.
    run = RunAdmin({"create", folder.filePath("no/such/folder/new.mdb")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_FALSE(run.err.isEmpty());

    const QString jet = folder.filePath("old.mdb");
    // The header bytes of another format followed by filler. create must refuse the file and leave
    // every byte as it was.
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
    // own is a full database of the current schema.
    TSchemaCreator::CreateFile(own, TSchema::Current());
    const QString empty = folder.filePath("empty.mdb");
    // Opening for writing creates empty as a zero-byte file.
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
        // Pages are numbered from 1, so page N starts at (N − 1) × page size. For example, root
        // page 3 with 4096-byte pages starts at byte 8192.
        damagedAt = (query.value(0).toLongLong() - 1) * query.value(1).toLongLong();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("direct");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(damagedAt));
    // Eight 0xff bytes written over the start of that page, where its page header sits.
    file.write(QByteArray(8, '\xff'));
    file.close();

    // Every file in a folder nobody may write to.
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    for (const QString &name : files)
        QFile::setPermissions(folder.filePath(name), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The folder loses its write permission too, so the tool cannot create a journal or any other
    // file beside the databases.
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
    // Each check must leave the file's hash and the folder's list of files exactly as they were.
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
    // The empty file is still zero bytes, so check did not turn it into a database.
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    // Write permission goes back to the owner, so the temporary folder can be removed.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(TLanheAdmin, ThePostgreSqlPasswordComesFromPgPassword)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PGPASSFILE points at a path that does not exist, so no password file on the machine can
    // supply a password.
    environment.insert("PGPASSFILE", "/nonexistent/pgpass");
    // Passwords with a semicolon, a leading or trailing space, quotes, an equals sign and
    // non-ASCII text must all reach the server byte for byte.
    const QString passwords[] = {"a;b", " lead", "trail ", R"(it's "q")", "x=y", "口令;密码"};
    for (const QString &password : passwords) {
        // A new catcher for each password, so each one sees exactly one login.
        TPasswordCatcher server;
        environment.insert("PGPASSWORD", password);
        const TRun run = RunAdmin(
            {"check", "--postgres", QStringLiteral("Data Source=127.0.0.1;Port=%1;Initial Catalog=lanhe;User ID=admin;").arg(server.Port())},
            environment);
        // The catcher refuses every login, so code 3 is the expected result.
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
    // No password prompt was printed either.
    EXPECT_FALSE(run.err.contains(QStringLiteral("密码:"))) << run.err.toStdString();
}

} // namespace
