/*
 * Tests NextId, which hands out the next integer key of a table inside a writing transaction, on
 * each database the suite macro sets up for TDbTest. The fixture creates two tables, one whose key
 * column needs bracket quoting. Next wraps one call in its own committed transaction. The
 * concurrency tests run several workstations on separate connections and check that the committed
 * ids are distinct and contiguous.
 */
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tnextid.h"
#include "core/ttransaction.h"
#include "support/tdbtest.h"
#include "support/tworkstations.h"

#include <QSqlQuery>
#include <algorithm>
#include <mutex>

namespace {

class TNextIdTest : public TDbTest
{
protected:
    void SetUp() override
    {
        TDbTest::SetUp();
        // If the base fixture failed or skipped, there is no database to create tables in.
        if (HasFatalFailure() || IsSkipped())
            return;
        Db().Execute("create table Goods (Id integer primary key, Name varchar(20))");
        // The column names are bracketed, so NextId is passed the key as "[Key]".
        Db().Execute("create table options ([Key] integer primary key, [Value] varchar(20))");
    }

    int Next(const QString &table, const QString &key = "Id")
    {
        TTransaction transaction(Db());
        const int id = NextId(table, key);
        transaction.Commit();
        return id;
    }

    // Workstations inserting into one table at the same moment, each on its own connection.
    void ExpectConcurrentWritersGetDistinctIdentifiers();
};

TEST_P(TNextIdTest, IsTheLargestKeyPlusOneEvenWithGaps)
{
    // An empty table gives 1. With keys 1, 2 and 41 the result is 41 + 1 = 42; gaps are not
    // reused.
    EXPECT_EQ(Next("Goods"), 1);
    for (const int id : {1, 2, 41})
        Db().ExecSQL("insert into Goods (Id) values (:Id)", {{"Id", id}});
    EXPECT_EQ(Next("Goods"), 42);
    EXPECT_EQ(Next("options", "[Key]"), 1);
    Db().Execute("insert into options ([Key]) values (7)");
    EXPECT_EQ(Next("options", "[Key]"), 8);
}

TEST_P(TNextIdTest, RefusesToRunOutsideTheWritingTransaction)
{
    // No transaction is open here, so NextId must throw.
    EXPECT_THROW(NextId("Goods"), EError);
}

TEST_P(TNextIdTest, RefusesToGoPastTheLargestInteger)
{
    // 2147483646 + 1 is still allowed. Once 2147483647 exists, another id would overflow int, so
    // NextId must throw and name the table.
    Db().Execute("insert into Goods (Id) values (2147483646)");
    EXPECT_EQ(Next("Goods"), 2147483647);
    Db().Execute("insert into Goods (Id) values (2147483647)");
    try {
        Next("Goods");
        FAIL() << "an identifier past the largest integer was handed out";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("表 Goods 的编号已用到最大值 2147483647,不能再增加新记录."));
    }
}

TEST_P(TNextIdTest, ConcurrentWritersAllSucceedWithDistinctIdentifiers)
{
    ExpectConcurrentWritersGetDistinctIdentifiers();
}

// A server whose default isolation is REPEATABLE READ would let every writer read the largest
// key of its own snapshot, taken before the lock; each connection pins READ COMMITTED.
TEST_P(TNextIdTest, ConcurrentWritersGetDistinctIdentifiersWhenTheServerDefaultsToRepeatableRead)
{
    if (!IsPostgres())
        GTEST_SKIP() << "an SQLite writer holds the whole file from the start of its transaction";
    // The database's own name is needed to change its default isolation.
    QSqlQuery name = Db().Select("select current_database()");
    ASSERT_TRUE(name.next());
    Db().Execute(QStringLiteral("alter database %1 set default_transaction_isolation = 'repeatable read'")
                     .arg(name.value(0).toString()));
    // The changed default applies to new sessions, so a fresh connection shows whether the code
    // pins read committed anyway.
    auto fresh = TestDatabase().Connect("fresh");
    QSqlQuery level = fresh->Select("show transaction_isolation");
    ASSERT_TRUE(level.next());
    EXPECT_EQ(level.value(0).toString(), "read committed");
    ExpectConcurrentWritersGetDistinctIdentifiers();
}

void TNextIdTest::ExpectConcurrentWritersGetDistinctIdentifiers()
{
    constexpr int Writers = 4;
    constexpr int RowsEach = 25;
    std::mutex mutex;
    std::vector<int> ids;
    // Writers run at the same time, so ids are appended under the mutex. Each row is its own
    // transaction, and its id is recorded only after the commit.
    const QStringList failures = TWorkstations::Run(TestDatabase(), Writers, [&](TDatabase &database, int writer) {
        for (int row = 0; row < RowsEach; ++row) {
            TTransaction transaction(database);
            const int id = NextId(database, "Goods");
            database.ExecSQL("insert into Goods (Id, Name) values (:Id, :Name)",
                             {{"Id", id}, {"Name", QStringLiteral("w%1").arg(writer)}});
            transaction.Commit();
            std::lock_guard lock(mutex);
            ids.push_back(id);
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    std::sort(ids.begin(), ids.end());
    // After sorting, any id handed out twice shows up as equal neighbours.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an identifier was handed out twice";
    EXPECT_EQ(ids.size(), size_t(Writers * RowsEach));
    QSqlQuery query = Db().Select("select count(*), max(Id) from Goods");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), Writers * RowsEach);
    // The table starts empty, so a count and a maximum both of 100 mean every id from 1 to 100 was
    // used exactly once.
    EXPECT_EQ(query.value(1).toInt(), Writers * RowsEach);
}

LANHE_DB_TEST_SUITE(TNextIdTest);

} // namespace
