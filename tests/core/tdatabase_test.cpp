/*
 * Tests TDatabase against a live test database, SQLite or PostgreSQL as IsPostgres tells, using a
 * goods table the fixture fills with three rows. Statements are written in one dialect, with
 * bracketed names, top, len and left, and must run on both engines. The tests cover rows-affected
 * counts, error texts, binary and date parameters, transactions, lost connections, lock conflicts
 * between workstations and statements kept prepared on the connection. The TDatabaseConnection
 * tests need no server: they check connection-string parsing, the provider kind, date literals,
 * the messages of failed opens and the integrity-error text.
 */
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/tdialect.h"
#include "core/ttransaction.h"
#include "support/tdbtest.h"
#include "support/tworkstations.h"

#include <QDateTime>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <barrier>
#include <functional>
#include <memory>

namespace {

class TDatabaseTest : public TDbTest
{
protected:
    void SetUp() override
    {
        TDbTest::SetUp();
        // The picture column is bytea on PostgreSQL and blob elsewhere; Note is bracketed so the
        // same statement text serves both engines.
        Db().Execute(QStringLiteral("create table goods (Id integer primary key, Name varchar(50), Qty float, "
                                    "BizDate timestamp, Pic %1, [Note] varchar(50))")
                         .arg(IsPostgres() ? "bytea" : "blob"));
        // The rows are Id 1 to 3, named 螺丝1 to 螺丝3, with Qty 1.5, 3 and 4.5; later tests rely on
        // these values.
        for (int id = 1; id <= 3; ++id)
            Db().ExecSQL("insert into goods (Id, Name, Qty) values (:Id, :Name, :Qty)",
                         {{"Id", id}, {"Name", QStringLiteral("螺丝%1").arg(id)}, {"Qty", id * 1.5}});
    }

    int Count(const QString &where = QString())
    {
        // The where text is appended after "from goods ", so an empty string counts every row.
        QSqlQuery query = Db().Select("select count(*) from goods " + where);
        query.next();
        return query.value(0).toInt();
    }

    // The server ends this session as its restart or crash would; a file's connection can only
    // be closed under the program's feet.
    void LoseConnection()
    {
        // A file database has no server session to end, so the Qt connection is closed directly.
        if (!IsPostgres()) {
            Db().Connection().close();
            return;
        }
        // The session's own backend pid is read so that a second connection can end exactly this
        // session.
        QSqlQuery own = Db().Select("select pg_backend_pid()");
        ASSERT_TRUE(own.next());
        const int pid = own.value(0).toInt();
        // The result is released before the session dies, so no open query refers to the ended
        // backend.
        own.finish();
        // Answers once the session is gone.
        const std::unique_ptr<TDatabase> server = TestDatabase().Connect("server");
        // The second argument makes the server wait up to 10000 ms for the session to end, and the
        // call returns true once it has.
        QSqlQuery ended = server->Select("select pg_terminate_backend(:Pid, 10000)", {{"Pid", pid}});
        ASSERT_TRUE(ended.next() && ended.value(0).toBool());
    }

    // The message of the database error `step` raised, empty when it raised none.
    static QString Said(const std::function<void()> &step)
    {
        // Only EDatabaseError is caught; any other exception escapes and fails the test.
        try {
            step();
        } catch (const EDatabaseError &error) {
            return error.Message();
        }
        return QString();
    }
};

TEST_P(TDatabaseTest, ExecSqlAnswersTheRowsAffected)
{
    // Id 2 matches one row, Id 99 none, and the unfiltered update all three.
    EXPECT_EQ(Db().ExecSQL("update goods set Qty=0 where Id=:Id", {{"Id", 2}}), 1);
    EXPECT_EQ(Db().ExecSQL("update goods set Qty=0 where Id=:Id", {{"Id", 99}}), 0);
    EXPECT_EQ(Db().ExecSQL("update goods set Qty=1"), 3);
    // The pattern "%2" matches only 螺丝2.
    EXPECT_EQ(Db().ExecSQL("delete from goods where Name like :Name", {{"Name", "%2"}}), 1);
}

TEST_P(TDatabaseTest, StatementErrorEndsWithTheStatement)
{
    const QString sql = "insert into goods (Id, Name) values (:Id, :Name)";
    try {
        // Id 1 already exists, so the primary key refuses this insert.
        Db().ExecSQL(sql, {{"Id", 1}, {"Name", "dup"}});
        FAIL() << "a duplicate key was accepted";
    } catch (const EDatabaseError &error) {
        // The message ends with CRLF and the statement as written, with :Id and :Name rather than
        // the bound values.
        EXPECT_TRUE(error.Message().endsWith("\r\n" + sql)) << error.Message().toStdString();
        EXPECT_FALSE(error.ProviderMessage().isEmpty());
    }
    EXPECT_THROW(Db().Execute("update nosuchtable set x=1"), EDatabaseError);
}

TEST_P(TDatabaseTest, ParameterMissingFromTheStatementFailsWithoutTheStatement)
{
    try {
        // The name "Other" does not occur in the statement. That is refused before anything runs,
        // so no statement is attached, and the message names the stray parameter.
        Db().ExecSQL("update goods set Qty=1 where Id=:Id", {{"Id", 1}, {"Other", 2}});
        FAIL();
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Statement().isEmpty());
        EXPECT_TRUE(error.Message().contains("Other"));
    }
}

TEST_P(TDatabaseTest, BinaryParametersRoundTrip)
{
    QByteArray bytes;
    // The data holds all 256 byte values followed by 100000 zero bytes, which would expose
    // truncation at a NUL or a size limit.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    bytes.append(QByteArray(100000, '\0'));
    // Binary values go in the third argument, apart from the plain parameters.
    EXPECT_EQ(Db().ExecSQL("update goods set Pic=:Pic where Id=:Id", {{"Id", 1}}, {{"Pic", bytes}}), 1);
    // An empty byte array must read back as empty.
    Db().Execute("update goods set Pic=:Pic where Id=:Id", {{"Id", 2}}, {{"Pic", QByteArray()}});
    QSqlQuery query = Db().Select("select Pic from goods where Id=:Id", {{"Id", 1}});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toByteArray(), bytes);
    query = Db().Select("select Pic from goods where Id=2");
    ASSERT_TRUE(query.next());
    EXPECT_TRUE(query.value(0).toByteArray().isEmpty());
}

TEST_P(TDatabaseTest, SystemStatementFormsRunOnEveryEngine)
{
    Db().ExecSQL("update goods set [Note]=:Note where Id=1", {{"Note", "x'y"}});
    // With "top 1" and a descending order, only Id 3 comes back.
    QSqlQuery query = Db().Select("select top 1 Id, [Note] from goods order by Id desc");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 3);
    EXPECT_FALSE(query.next());

    // len(Name) is 3 for 螺丝1, so left keeps two characters, 螺丝.
    query = Db().Select("select left(Name, len(Name) - 1), len('ab  ') from goods where Id=1");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("螺丝"));
    // A character outside the basic plane is one character to every engine.
    query = Db().Select("select len(:Text)", {{"Text", QStringLiteral("𠀀螺a")}});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 3);

    // Names in other letter case, bracketed names and a doubled quote in a literal must all still
    // match the row written above.
    query = Db().Select("select [NOTE] from GOODS where name LIKE :n and [Note] = 'x''y'", {{"n", "%螺%"}});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "x'y");
    // Letter case does not matter to like on either engine.
    Db().ExecSQL("update goods set Name='Bolt' where Id=2");
    // 'bOLT' finds 'Bolt'.
    EXPECT_EQ(Count("where Name like 'bOLT'"), 1);
}

TEST_P(TDatabaseTest, DateRangeIncludesTheWholeLastDay)
{
    // Id 1 gets the first moment of January, Id 2 its last second, and Id 3 the first moment of
    // February.
    const QList<QDateTime> dates = {QDateTime(QDate(2012, 1, 1), QTime(0, 0)), QDateTime(QDate(2012, 1, 31), QTime(23, 59, 59)),
                                    QDateTime(QDate(2012, 2, 1), QTime(0, 0))};
    for (int i = 0; i < dates.size(); ++i)
        Db().ExecSQL("update goods set BizDate=:BizDate where Id=:Id", {{"BizDate", dates[i]}, {"Id", i + 1}});
    const QString where = "where BizDate>=" + Db().DateLiteral(QDate(2012, 1, 1)) + " and BizDate<"
                          + Db().DateLiteral(QDate(2012, 2, 1));
    // ">= Jan 1 and < Feb 1" keeps Id 1 and 2: the last second of January is in, midnight of
    // February 1 is out.
    EXPECT_EQ(Count(where), 2);
    // A bound date compares the same way as a literal.
    QSqlQuery query = Db().Select("select count(*) from goods where BizDate>=:From", {{"From", QDate(2012, 1, 31)}});
    query.next();
    EXPECT_EQ(query.value(0).toInt(), 2);
}

TEST_P(TDatabaseTest, TransactionsCommitAndRollBack)
{
    {
        // Without Commit, the transaction is rolled back when it goes out of scope, so the delete
        // is undone and three rows remain.
        TTransaction transaction(Db());
        Db().ExecSQL("delete from goods where Id=1");
    }
    EXPECT_EQ(Count(), 3);
    try {
        TTransaction transaction(Db());
        Db().ExecSQL("delete from goods where Id=1");
        // Id 2 exists, so this insert throws before Commit, and the earlier delete is rolled back
        // with it.
        Db().ExecSQL("insert into goods (Id) values (2)");
        transaction.Commit();
    } catch (const EDatabaseError &) {
    }
    EXPECT_EQ(Count(), 3);
    {
        TTransaction transaction(Db());
        Db().ExecSQL("delete from goods where Id=1");
        transaction.Commit();
    }
    EXPECT_EQ(Count(), 2);
    // The connection is usable after a failed transaction.
    EXPECT_EQ(Db().ExecSQL("update goods set Qty=5 where Id=2"), 1);
}

// The server went away under an open transaction (restarted, crashed, the network cut): nothing
// of it is kept, also when a routine caught the failure and went on writing, and the operator is
// told so; only a commit that got no answer is honestly unknown. The next action connects again.
TEST_P(TDatabaseTest, ALostConnectionKeepsNothingOfTheTransactionAndSaysSo)
{
    const QString insert = "insert into goods (Id) values (:Id)";
    // The loss is found either by a statement inside the transaction or only by the commit.
    for (const bool noticedAtCommit : {false, true}) {
        SCOPED_TRACE(noticedAtCommit ? "noticed at the commit" : "noticed by a statement");
        {
            TTransaction transaction(Db());
            // Id 4 is written before the loss and must not survive it.
            Db().ExecSQL(insert, {{"Id", 4}});
            LoseConnection();
            if (!noticedAtCommit) {
                for (int id : {5, 6, 7}) {
                    // Each further write inside the broken transaction fails with the
                    // lost-connection text. None reconnects and carries on, so no write lands
                    // outside the transaction.
                    const QString said = Said([&] { Db().ExecSQL(insert, {{"Id", id}}); });
                    EXPECT_TRUE(said.startsWith(TDatabase::LostConnectionText)) << id << ": " << said.toStdString();
                }
            }
            // A PostgreSQL commit sent into a dead session gets no answer, so its outcome is
            // unknown. When a statement already saw the loss, or the connection was closed
            // locally, the commit reports the lost connection.
            const bool answerLost = noticedAtCommit && IsPostgres();
            EXPECT_EQ(Said([&] { transaction.Commit(); }),
                      answerLost ? TDatabase::UnknownOutcomeText : TDatabase::LostConnectionText);
        }
        // The transaction is over either way, and Count works again because the next action
        // connects anew.
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Count("where Id>3"), 0);
    }

    // Outside a transaction a lone write that got no answer may have been kept.
    LoseConnection();
    const QString update = "update goods set Qty=7 where Id=1";
    // On PostgreSQL the update is sent but unanswered, so it fails with the unknown-outcome text,
    // CRLF and the statement. On the file engine the closed connection is reopened and the update
    // runs without error.
    EXPECT_EQ(Said([&] { Db().ExecSQL(update); }), IsPostgres() ? TDatabase::UnknownOutcomeText + "\r\n" + update : QString());
    EXPECT_EQ(Db().ExecSQL(update), 1);
}

// A writer another workstation kept waiting too long (SQLite) or whose transaction the server
// undid to end a deadlock (PostgreSQL) is told what happened, not the engine's own words.
TEST_P(TDatabaseTest, AWriterHeldUpByAnotherIsToldSoInPlainWords)
{
    if (!IsPostgres()) {
        // A second connection to the same file with a 100 ms busy timeout, so the refused wait is
        // short.
        TDatabase other(QStringLiteral("other"));
        ASSERT_TRUE(other.Open(TestDatabase().ConnectionString()));
        other.Execute("PRAGMA busy_timeout=100");
        // The holding transaction writes a row and so holds the write lock.
        TTransaction holding(Db());
        Db().ExecSQL("update goods set Qty=1 where Id=1");
        try {
            // The second writer is refused when its transaction begins, and the message is exactly
            // BusyText.
            TTransaction waiting(other);
            FAIL() << "a second writer got in";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.Message(), TDialect::BusyText);
        }
        return;
    }
    // The barrier makes each workstation lock its first row before either asks for the other's.
    // Workstation 0 takes Id 1 then Id 2, workstation 1 takes Id 2 then Id 1, which is a deadlock.
    std::barrier met(2);
    const QStringList raised = TWorkstations::Run(TestDatabase(), 2, [&](TDatabase &database, int workstation) {
        TTransaction transaction(database);
        database.ExecSQL("update goods set Qty=1 where Id=:Id", {{"Id", workstation + 1}});
        met.arrive_and_wait();
        database.ExecSQL("update goods set Qty=1 where Id=:Id", {{"Id", 2 - workstation}});
        transaction.Commit();
    });
    // The server undoes one side, so exactly one workstation raises and the other commits.
    ASSERT_EQ(raised.size(), 1) << raised.join(" | ").toStdString();
    EXPECT_TRUE(raised.first().startsWith(TDialect::ConflictText)) << raised.first().toStdString();
}

// Statements run again and again are kept prepared on the connection; every run still sees its
// own values, its own rows and the tables as they are now.
TEST_P(TDatabaseTest, KeptStatementsBehaveAsFreshOnes)
{
    const QString byId = "select Name from goods where Id=:Id";
    // Id 2 repeats so that a second run reuses the kept statement.
    for (int id : {1, 2, 3, 2}) {
        QSqlQuery query = Db().Select(byId, {{"Id", id}});
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("螺丝%1").arg(id));
        // Finishing releases the kept statement for its next run.
        query.finish();
    }
    if (IsPostgres()) {
        // pg_prepared_statements lists this session's prepared statements; the repeated select
        // must appear there once.
        QSqlQuery prepared = Db().Select("select count(*) from pg_prepared_statements where statement like '%from goods where Id%'");
        ASSERT_TRUE(prepared.next());
        EXPECT_EQ(prepared.value(0).toInt(), 1) << "the repeated statement was prepared once";
    }

    // The same statement run again while a caller still holds the rows of its first run.
    const QString above = "select Id from goods where Qty>:Qty order by Id";
    // Qty > 1 keeps Ids 1, 2 and 3, and the outer query stands on Id 1.
    QSqlQuery outer = Db().Select(above, {{"Qty", 1.0}});
    ASSERT_TRUE(outer.next());
    // Qty > 4 keeps only Id 3; this run must not reuse the statement whose rows the outer query is
    // still reading.
    QSqlQuery inner = Db().Select(above, {{"Qty", 4.0}});
    ASSERT_TRUE(inner.next());
    EXPECT_EQ(inner.value(0).toInt(), 3);
    EXPECT_FALSE(inner.next());
    EXPECT_EQ(outer.value(0).toInt(), 1) << "the second run took over the rows of the first";
    outer.finish();
    inner.finish();

    // A value not given in this run is NULL, not the one of the run before.
    const QString update = "update goods set Name=:Name, [Note]=:Note where Id=:Id";
    Db().ExecSQL(update, {{"Name", "a"}, {"Note", "n"}, {"Id", 1}});
    // Note is left out of this run, so it must bind NULL.
    Db().ExecSQL(update, {{"Name", "b"}, {"Id", 1}});
    EXPECT_EQ(Count("where Id=1 and Name='b' and [Note] is null"), 1);

    // A changed table and a new connection need no other care.
    QSqlQuery row = Db().Select("select * from goods where Id=:Id", {{"Id", 1}});
    const int columns = row.record().count();
    row.finish();
    // After the column is added, "select *" must report one more column rather than the shape
    // cached before.
    Db().Execute("alter table goods add Extra integer");
    row = Db().Select("select * from goods where Id=:Id", {{"Id", 1}});
    EXPECT_EQ(row.record().count(), columns + 1);
    row.finish();
    // Closing forces the next Select to connect again and prepare afresh.
    Db().SetConnected(false);
    row = Db().Select("select Extra from goods where Id=:Id", {{"Id", 1}});
    ASSERT_TRUE(row.next());
    EXPECT_TRUE(row.value(0).isNull());
}

TEST_P(TDatabaseTest, ServerNowReadsTheDatabaseClock)
{
    // The five-second margins on both sides allow for clock difference and delay between the
    // machines.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    const QDateTime now = Db().ServerNow();
    ASSERT_TRUE(now.isValid());
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime().addSecs(5));
    // Milliseconds are dropped, so the server time is whole seconds.
    EXPECT_EQ(now.time().msec(), 0);
}

TEST_P(TDatabaseTest, ReopeningAfterCloseKeepsWorking)
{
    // After closing, the next statement reopens the connection by itself.
    Db().SetConnected(false);
    EXPECT_FALSE(Db().IsConnected());
    EXPECT_EQ(Db().ExecSQL("update goods set Qty=2 where Id=3"), 1);
    EXPECT_TRUE(Db().IsConnected());
}

LANHE_DB_TEST_SUITE(TDatabaseTest);

TEST(TDatabaseConnection, ConnectionPartFollowsTheProviderString)
{
    TDatabase db("parts");
    TTestPrompter prompter;
    // Open fails, with the failure going to the prompter, but the connection string is still kept
    // and parsed.
    db.Open("Provider=SQLOLEDB.1;Data Source=srv01;User ID=sa;Password=x;Initial Catalog=zr;Persist Security Info=True");
    EXPECT_FALSE(db.IsConnected());
    EXPECT_EQ(db.DataSource(), "srv01");
    EXPECT_EQ(db.Provider(), "SQLOLEDB.1");
    EXPECT_EQ(db.ConnectionPart("Initial Catalog"), "zr");
    EXPECT_EQ(db.ConnectionPart("Nothing"), "");
    // A value without a following ";" is empty.
    db.Open("Provider=PostgreSQL;Data Source=h");
    EXPECT_EQ(db.DataSource(), "");
}

TEST(TDatabaseConnection, IsSqlServerUnlessExactlyTheJetProvider)
{
    struct Case
    {
        const char *provider;
        bool sqlServer;
    };
    // Only the exact-case Jet provider is not SQL Server; the lowercase spelling counts as SQL
    // Server.
    const Case cases[] = {{"Microsoft.Jet.OLEDB.4.0", false},
                          {"microsoft.jet.oledb.4.0", true},
                          {"SQLOLEDB.1", true},
                          {"PostgreSQL", true}};
    TTestPrompter prompter;
    for (const Case &c : cases) {
        TDatabase db("kind");
        // The kind follows the provider text even though the file does not exist and the open
        // fails.
        db.Open(QStringLiteral("Provider=%1;Data Source=/nonexistent/x.mdb;").arg(c.provider));
        EXPECT_EQ(db.IsSqlServer(), c.sqlServer) << c.provider;
    }
}

TEST(TDatabaseConnection, DateLiteralDropsTheTime)
{
    TDatabase db("literal");
    TTestPrompter prompter;
    db.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/x.mdb;");
    // The time is dropped, and the date is quoted in year-month-day form.
    EXPECT_EQ(db.DateLiteral(QDateTime(QDate(2011, 12, 31), QTime(12, 0))), "'2011-12-31'");
    EXPECT_EQ(db.DateLiteral(QDate(2012, 1, 4)), "'2012-01-04'");
}

TEST(TDatabaseConnection, FailedOpenShowsTheConnectionMessage)
{
    QTemporaryDir folder;
    const QString jet = folder.filePath("old.mdb");
    QFile file(jet);
    file.open(QIODevice::WriteOnly);
    // This file starts with the 20 header bytes written here, followed by 200 zero bytes.
    file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(200, '\0'));
    file.close();
    const QString garbage = folder.filePath("garbage.mdb");
    QFile other(garbage);
    other.open(QIODevice::WriteOnly);
    other.write("this is not a database at all");
    other.close();

    struct Case
    {
        QString path;
        QString says;
    };
    // A missing file, the header-only file and plain text must each give their own message
    // fragment.
    const Case cases[] = {{folder.filePath("missing.mdb"), "不存在"}, {jet, "旧版 Access"}, {garbage, "不是本系统的数据库"}};
    for (const Case &c : cases) {
        TTestPrompter prompter;
        TDatabase db("broken");
        EXPECT_FALSE(db.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + c.path + ";"));
        // Each failed open shows exactly one message, after the fixed connection-failure opening.
        ASSERT_EQ(prompter.Infos.size(), 1);
        EXPECT_TRUE(prompter.LastInfo().startsWith("连接时失败,提示如下:\r\n")) << prompter.LastInfo().toStdString();
        EXPECT_TRUE(prompter.LastInfo().contains(c.says)) << prompter.LastInfo().toStdString();
    }
    // Opening never creates a missing file.
    EXPECT_FALSE(QFile::exists(folder.filePath("missing.mdb")));
}

TEST(TDatabaseConnection, IntegrityErrorTextIsFollowedByTheError)
{
    TTestPrompter prompter;
    TDatabase db("integrity");
    // The argument holds the engine's error and the statement. It is shown unchanged after the
    // fixed explanation and a blank line.
    db.ShowIntegrityError("FOREIGN KEY constraint failed\r\ndelete from Materials where Id=:Id");
    EXPECT_EQ(prompter.LastInfo(), QStringLiteral("为了数据的完整性,现在不能删除该记录.\r\n因为至少有一个表已经关联到该记录,除非先删除关联表中的记录.\r\n"
                                                  "如果是清除演示数据,请选择菜单里相应的功能来操作. 以下是原文描述:\r\n\r\n"
                                                  "FOREIGN KEY constraint failed\r\ndelete from Materials where Id=:Id"));
}

} // namespace
