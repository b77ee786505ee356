/*
 * Tests TMdbReader, which reads tables, column kinds and rows out of Access files, and
 * TUpgradeRunner, which runs an upgrade script against the database of TSchemaDbTest. The first
 * line of a script names either "lanhe" or an Access file, whose tables are then queried under the
 * name "old". The remaining lines are SQL statements or "msg:" and "cnf:" lines shown through the
 * test prompter, with "%MDB" and "%Dir" replaced by paths. The fixture can replace the reader with
 * a fixed list of tables, so the ready script runs without an Access file. A failure, a cancelled
 * question or Test mode leaves the data as it was.
 */
#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "schema/tmdbreader.h"
#include "schema/treadyupgradescript.h"
#include "schema/tschema.h"
#include "schema/tupgraderunner.h"
#include "support/tschemadbtest.h"
#include "support/ttesthome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

#ifdef LANHE_ACCESS_SAMPLES
// Set from a build definition and joined directly with file names, so it is expected to end in a
// separator; when it is not defined it stays empty and the tests that need the samples skip.
const QString SampleFolder = QStringLiteral(LANHE_ACCESS_SAMPLES);
#else
const QString SampleFolder;
#endif

QByteArray Hash(const QString &path)
{
    QFile file(path);
    // SHA-256 of the whole file, or an empty array when it cannot be opened; compared before and
    // after a read to show that the reader leaves the file byte for byte unchanged.
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

const TMdbReader::TTable *Find(const QList<TMdbReader::TTable> &tables, const QString &name)
{
    // The first table with the name wins; the pointer refers into the caller's list and lives only
    // as long as that list is left unmodified.
    for (const TMdbReader::TTable &table : tables)
        if (table.Name == name)
            return &table;
    return nullptr;
}

TEST(TMdbReader, ReadsTablesTypesDatesAndTextOfBothJetVersions)
{
    if (SampleFolder.isEmpty())
        GTEST_SKIP() << "the sample Access files are not here";
    const QString jet4 = SampleFolder + "DateTestDatabase.mdb";
    const QByteArray before = Hash(jet4);
    const QList<TMdbReader::TTable> dates = TMdbReader::Read(jet4);
    EXPECT_EQ(Hash(jet4), before);
    const TMdbReader::TTable *dateTest = Find(dates, "DateTest");
    ASSERT_NE(dateTest, nullptr);
    ASSERT_EQ(dateTest->Columns.size(), 6);
    // Columns are name and kind pairs in table order.
    EXPECT_EQ(dateTest->Columns[0], qMakePair(QString("IDCol"), TSchema::TKind::Integer));
    EXPECT_EQ(dateTest->Columns[1].second, TSchema::TKind::DateTime);
    EXPECT_EQ(dateTest->Columns[4].second, TSchema::TKind::LongText);
    EXPECT_EQ(dateTest->Columns[5].second, TSchema::TKind::Text);
    ASSERT_GE(dateTest->Rows.size(), 6);
    EXPECT_EQ(dateTest->Rows[0][1].toDateTime(), QDateTime(QDate(2021, 12, 2), QTime(0, 0)));
    EXPECT_EQ(dateTest->Rows[0][4].toString(), "Hello");
    // A date Access keeps before 1900 has no counterpart here.
    EXPECT_TRUE(dateTest->Rows[1][1].isNull());
    // This long text holds a line break, which must come back as "\n".
    EXPECT_TRUE(dateTest->Rows[5][4].toString().contains("\nin field"));

    // Jet 3 keeps texts in the code page of the machine that wrote them; this sample is Western.
    const QList<TMdbReader::TTable> northwind = TMdbReader::Read(SampleFolder + "nwind.mdb", "CP1252");
    // This table name only matches if CP1252 was applied to its non-ASCII letter.
    EXPECT_NE(Find(northwind, QStringLiteral("Umsätze")), nullptr);
    const TMdbReader::TTable *orders = Find(northwind, "Orders");
    ASSERT_NE(orders, nullptr);
    ASSERT_FALSE(orders->Rows.isEmpty());
    EXPECT_EQ(orders->Rows[0][0].toInt(), 10330);
    EXPECT_EQ(orders->Rows[0][1].toString(), "LILAS");
    EXPECT_EQ(orders->Rows[0][3].toDateTime(), QDateTime(QDate(1994, 11, 16), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(orders->Rows[0][7].toDouble(), 12.75);
    // An empty cell reads as a null QVariant.
    EXPECT_TRUE(orders->Rows[1][11].isNull());
    const TMdbReader::TTable *products = Find(northwind, "Products");
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(products->Columns.last().second, TSchema::TKind::Boolean);
}

class TUpgradeRunnerTest : public TSchemaDbTest
{
protected:
    // Each call builds a fresh runner on the fixture's database. When m_tables is set, the reader
    // becomes a lambda that ignores the path and returns a copy of those tables.
    bool Run(const QString &script, TUpgradeRunner::TMode mode = TUpgradeRunner::Upgrade)
    {
        TUpgradeRunner runner(Db());
        if (m_tables)
            runner.SetReader([this](const QString &) { return *m_tables; });
        return runner.RunScript(script, mode);
    }
    QVariant Value(const QString &sql)
    {
        QSqlQuery query = Db().Select(sql);
        // First column of the first row, or an invalid QVariant when no row comes back, which
        // toInt turns into 0 in Count.
        return query.next() ? query.value(0) : QVariant();
    }
    int Count(const QString &table) { return Value("select count(*) from " + table).toInt(); }

    // Unset by default, so Run keeps the runner's own reader.
    std::optional<QList<TMdbReader::TTable>> m_tables;
};

TEST_P(TUpgradeRunnerTest, ScriptLinesRunAsTheFormatSays)
{
    TTestHome home;
    // Row count before the runs; each failed run must leave it here.
    const int scripts = Count("upgrade");
    // Only the first line: nothing runs, the run succeeds.
    EXPECT_TRUE(Run("lanhe"));
    // A comment with blanks before it is a statement, fails and takes the run back.
    Prompter.Answers = {};
    // The insert runs before the failing line, so a count still at scripts proves the whole run
    // was taken back.
    EXPECT_FALSE(Run("lanhe\r\ninsert into upgrade (Id, Version) values (90, 'a')\r\n  // note"));
    EXPECT_TRUE(Prompter.Texts.last().startsWith(QStringLiteral("\r\n对不起! 数据库升级失败.详细如下:\r\n")));
    EXPECT_TRUE(Prompter.Texts.last().contains(QStringLiteral("附当时语句是:  // note")));
    EXPECT_EQ(Count("upgrade"), scripts);
    // ".MDB" is no Access file: no existence check, and "%MDB" is the path of line 1.
    EXPECT_TRUE(Run("old.MDB\ninsert into upgrade (Id, Version, SqlText) values (91, 'b', '%MDB')\r//x\nmsg:完成"));
    // "%MDB" became the native-separator path of old.MDB in the test home. A lone "\r" also ends a
    // line, so "//x" starts its line, is read as a comment and is skipped, unlike the indented one
    // above.
    EXPECT_EQ(Value("select SqlText from upgrade where Id=91").toString(), QDir::toNativeSeparators(home.FilePath("old.MDB")));
    // A "msg:" line shows its text after a CRLF, and the run still succeeds.
    EXPECT_EQ(Prompter.Texts.last(), QStringLiteral("\r\n完成"));
    // Cancelling at a question leaves the database as it was.
    Prompter.Answers = {false};
    // Answering false at "cnf:" stops before the insert and undoes the delete; the count is
    // scripts + 1 because row 91 from the earlier run stayed.
    EXPECT_FALSE(Run("lanhe\ndelete from upgrade\ncnf:继续吗?\ninsert into upgrade (Id) values (92)"));
    EXPECT_EQ(Prompter.Texts.last(), QStringLiteral("\r\n继续吗?"));
    EXPECT_EQ(Count("upgrade"), scripts + 1);
    // "测试" runs everything and keeps nothing.
    EXPECT_TRUE(Run("lanhe\ndelete from upgrade", TUpgradeRunner::Test));
    // Test mode deletes every row and then discards the change.
    EXPECT_EQ(Count("upgrade"), scripts + 1);
    // An Access file that is not there.
    EXPECT_FALSE(Run("missing.mdb\ndelete from upgrade"));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("旧版数据库文件不存在:") + QDir::toNativeSeparators(home.FilePath("missing.mdb")));
    // An empty script fails with its own message.
    EXPECT_FALSE(Run(""));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("升级文件为空白"));
}

TEST_P(TUpgradeRunnerTest, LinesThatWouldLeaveTheTransactionAreRefusedBeforeAnythingRuns)
{
    TTestHome home;
    const int scripts = Count("upgrade");
    for (const QString &line : {QStringLiteral("delete from upgrade; delete from backup"), QStringLiteral("commit"),
                                QStringLiteral("delete from upgrade;commit"), QStringLiteral("  Begin transaction"),
                                QStringLiteral("savepoint a"), QStringLiteral("vacuum"), QStringLiteral("detach database old")}) {
        EXPECT_FALSE(Run("lanhe\ndelete from upgrade\n" + line)) << line.toStdString();
        EXPECT_TRUE(Prompter.LastInfo().startsWith(QStringLiteral("脚本第 3 行不能运行"))) << Prompter.LastInfo().toStdString();
        EXPECT_EQ(Count("upgrade"), scripts) << line.toStdString();
    }
    // A semicolon inside quotes and a single trailing semicolon are allowed, and the "end" of a
    // case expression is not taken for a transaction end.
    EXPECT_TRUE(TUpgradeRunner::StatementRefusal("update upgrade set Version='a;b' where Id=1;").isEmpty());
    EXPECT_TRUE(TUpgradeRunner::StatementRefusal("select case when 1=1 then 2 end").isEmpty());
}

TEST_P(TUpgradeRunnerTest, AQuoteInTheProgramFolderStaysInsideTheLiteral)
{
    TTestHome home;
    const QString folder = home.FilePath("it's");
    ASSERT_TRUE(QDir().mkpath(folder));
    // LANHE_HOME points at a folder whose name holds an apostrophe, and the value is restored
    // right after the run, before any check; "%Dir" must land inside the SQL literal without
    // breaking it.
    const QByteArray previous = qgetenv("LANHE_HOME");
    qputenv("LANHE_HOME", QFile::encodeName(folder));
    const bool ran = Run("lanhe\ninsert into upgrade (Id, Version, SqlText) values (93, 'c', '%Dir')");
    qputenv("LANHE_HOME", previous);
    EXPECT_TRUE(ran) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(Value("select SqlText from upgrade where Id=93").toString(), QDir::toNativeSeparators(folder));
}

TEST_P(TUpgradeRunnerTest, AnOldAccessFileIsReadAsSchemaOldAndLeftUntouched)
{
    if (SampleFolder.isEmpty())
        GTEST_SKIP() << "the sample Access files are not here";
    TTestHome home;
    // Works on a copy; the hash of the copy shows the run never writes to the Access file.
    QFile::copy(SampleFolder + "DateTestDatabase.mdb", home.FilePath("old.mdb"));
    const QByteArray before = Hash(home.FilePath("old.mdb"));
    // Rows with a null date are left out; IDCol 1 becomes Id 101.
    EXPECT_TRUE(Run("old.mdb\ninsert into upgrade (Id, Version, SqlText) select IDCol+100, ShortTextCol, LongTextCol from old.DateTest "
                    "where DateTimeCol is not null"))
        << Prompter.LastInfo().toStdString();
    EXPECT_EQ(Value("select Version from upgrade where Id=101").toString(), "Hello");
    EXPECT_EQ(Hash(home.FilePath("old.mdb")), before);
    // The old tables are gone with the run.
    EXPECT_FALSE(Run("lanhe\nselect count(*) from old.DateTest", TUpgradeRunner::Test));
}

TEST_P(TUpgradeRunnerTest, TheReadyScriptCarriesEveryTableOfTheOldDatabase)
{
    TTestHome home;
    // A file under the old name lets the existence check pass; its bytes are never read, because
    // the reader is replaced below.
    home.Write(TReadyUpgradeScript::OldFileName(), "old");
    // The old database of this system: the same tables and columns, filled as the reader would.
    QList<TMdbReader::TTable> tables;
    for (const TSchema::TTable &table : TSchema::Current().Tables) {
        if (!TReadyUpgradeScript::Carries(table.Name))
            continue;
        TMdbReader::TTable old{table.Name, {}, {}};
        for (const TSchema::TColumn &column : table.Columns)
            old.Columns << qMakePair(column.Name, column.Kind == TSchema::TKind::Text ? TSchema::TKind::Text : column.Kind);
        tables << old;
    }
    // Appends a row to each table with that name, with cells in column order; columns missing from
    // the map become null QVariants.
    auto row = [&](const QString &name, const QVariantMap &values) {
        for (TMdbReader::TTable &table : tables) {
            if (table.Name != name)
                continue;
            QVariantList cells;
            for (const auto &column : table.Columns)
                cells << values.value(column.first);
            table.Rows << cells;
        }
    };
    // The rows cover Chinese text, an empty password, a path with backslashes, decimals and dates,
    // to be carried across.
    row("Company", {{"Id", 1}, {"CompanyName", QStringLiteral("岚禾机械制造有限公司")}, {"Updated", true}});
    row("operator", {{"LoginId", "sa"}, {"Password", ""}});
    row("operator", {{"LoginId", "wang"}, {"Password", "1234"}, {"Name", QStringLiteral("王建国")}});
    row("backup", {{"TypeId", 1}, {"BackDir", "D:\\lanhe\\"}});
    row("materialclass", {{"Code", "01"}, {"Name", QStringLiteral("钢材")}});
    row("Materials", {{"Id", 7}, {"ClassId", "01"}, {"Code", "GB-001"}, {"Name", QStringLiteral("冷轧钢板")}, {"Stock", 35.5}});
    row("materialsintype", {{"Id", 1}, {"Name", QStringLiteral("采购入库")}});
    row("materialsin", {{"Id", 3}, {"Code", "MI11120001"}, {"BizDate", QDateTime(QDate(2011, 12, 5), QTime(0, 0))}, {"SignId", 1},
                        {"TypeId", 1}, {"Billman", "wang"}, {"Checkman", "sa"}, {"CheckTime", QDateTime(QDate(2011, 12, 6), QTime(9, 30))}});
    row("materialsindl", {{"dlId", 1}, {"MastId", 3}, {"MaterialId", 7}, {"Qty", 35.5}, {"Price", 4.2}});
    // From here on, Run hands these tables to the runner instead of reading a file.
    m_tables = tables;

    // One yes answer, for a question the script may ask.
    Prompter.Answers = {true};
    // The ready script is the SqlText stored in upgrade row 1.
    EXPECT_TRUE(Run(Value("select SqlText from upgrade where Id=1").toString())) << Prompter.LastInfo().toStdString();
    EXPECT_EQ(Value("select CompanyName from Company").toString(), QStringLiteral("岚禾机械制造有限公司"));
    EXPECT_EQ(Value("select Name from operator where LoginId='wang'").toString(), QStringLiteral("王建国"));
    EXPECT_EQ(Value("select BackDir from [backup]").toString(), "D:\\lanhe\\");
    EXPECT_DOUBLE_EQ(Value("select Stock from Materials where Id=7").toDouble(), 35.5);
    EXPECT_EQ(Value("select BizDate from materialsin where Id=3").toDateTime().date(), QDate(2011, 12, 5));
    EXPECT_EQ(Count("materialsindl"), 1);
    // Stays empty because no keyvalue rows were given.
    EXPECT_EQ(Count("keyvalue"), 0);
    // The script and the version stay.
    EXPECT_EQ(Count("upgrade"), 1);
    EXPECT_EQ(Value("select Version from schemaversion").toInt(), TSchema::Current().Version);
}

// Registers the parameterized tests through the suite macro provided with TSchemaDbTest.
LANHE_DB_TEST_SUITE(TUpgradeRunnerTest);

} // namespace
