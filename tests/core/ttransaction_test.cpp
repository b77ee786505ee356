/*
 * Checks that TTransaction scopes nest on one database connection. Inner scopes join the outermost
 * transaction, and only the outermost scope commits or rolls back. An inner scope that ends
 * uncommitted dooms the whole transaction, so any later begin or commit throws EDatabaseError, and
 * the final outcome rolls everything back. Callbacks registered with AfterCommit and AfterRollback
 * wait for that outcome. Every test runs against the goods table that SetUp creates, and reads it
 * back through Stored.
 */
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "support/tdbtest.h"

#include <QSqlQuery>
#include <memory>
#include <stdexcept>

namespace {

class TTransactionTest : public TDbTest
{
protected:
    void SetUp() override
    {
        TDbTest::SetUp();
        // The base fixture may fail or skip the test; returning here keeps the table from being
        // created when there is no usable database.
        if (HasFatalFailure() || IsSkipped())
            return;
        Db().Execute("create table goods (Id integer primary key, Name varchar(20))");
    }

    // Only Id is bound, through a named parameter; Name is left unset.
    void Insert(int id) { Db().ExecSQL("insert into goods (Id) values (:Id)", {{"Id", id}}); }

    // Ordering by Id lets the tests compare against literal vectors whatever order the database
    // returns rows in.
    std::vector<int> Stored()
    {
        std::vector<int> ids;
        QSqlQuery query = Db().Select("select Id from goods order by Id");
        while (query.next())
            ids.push_back(query.value(0).toInt());
        return ids;
    }

    // A routine that writes in its own scope, as saving a document writes its numbering.
    void WriteInOwnScope(int id, bool fail = false)
    {
        // If the routine throws before Commit, this scope ends uncommitted; the tests below show
        // that this dooms the enclosing transaction.
        TTransaction transaction(Db());
        Insert(id);
        if (fail)
            throw std::runtime_error("the routine failed");
        transaction.Commit();
    }
};

TEST_P(TTransactionTest, AnInnerScopeJoinsAndOnlyTheOutermostCommits)
{
    {
        TTransaction outer(Db());
        Insert(1);
        WriteInOwnScope(2);
        EXPECT_EQ(Db().TransactionLevel(), 1) << "the inner commit only left its scope";
        Insert(3);
        // The outer scope ends without committing: what the inner scope "committed" goes too.
    }
    EXPECT_FALSE(Db().InTransaction());
    // Row 2 is gone too, although its own scope called Commit.
    EXPECT_EQ(Stored(), std::vector<int>{});

    {
        TTransaction outer(Db());
        Insert(1);
        WriteInOwnScope(2);
        Insert(3);
        outer.Commit();
    }
    EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3}));
}

TEST_P(TTransactionTest, AFailedInnerScopeRollsBackTheWholeAndEveryScopeSaysSo)
{
    TTransaction outer(Db());
    Insert(1);
    WriteInOwnScope(2);
    // The caller swallows the failure and carries on as if the part had only been skipped.
    EXPECT_THROW(WriteInOwnScope(3, true), std::runtime_error);
    // The failed inner scope has closed, but level 1 stays open until the outer scope decides.
    EXPECT_TRUE(Db().InTransaction()) << "the statements that follow stay inside the transaction";
    Insert(4);
    // Another routine cannot begin inside the doomed transaction.
    EXPECT_THROW(WriteInOwnScope(5), EDatabaseError);
    try {
        // Rows 1, 2 and 4 were all written, but the doomed transaction must refuse the commit and
        // roll back instead.
        outer.Commit();
        FAIL() << "a transaction with a failed part was committed";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("同一事务中已有一步操作失败,全部修改都没有保存."));
    }
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Stored(), std::vector<int>{});
    // The connection goes on working.
    WriteInOwnScope(6);
    EXPECT_EQ(Stored(), std::vector<int>{6});
}

TEST_P(TTransactionTest, AnInnerCommitAfterASiblingFailedThrowsToo)
{
    TTransaction outer(Db());
    // Both scopes nest inside outer, so the level is 3 here. Resetting second ends it uncommitted
    // and dooms the transaction. first's Commit then throws but still closes first's scope (level
    // 3 to 2 to 1), and outer's refused commit closes the last level.
    auto first = std::make_unique<TTransaction>(Db());
    auto second = std::make_unique<TTransaction>(Db());
    second.reset();
    EXPECT_THROW(first->Commit(), EDatabaseError);
    EXPECT_EQ(Db().TransactionLevel(), 1);
    EXPECT_THROW(outer.Commit(), EDatabaseError);
    EXPECT_EQ(Db().TransactionLevel(), 0);
}

TEST_P(TTransactionTest, MirrorsHearTheOutcomeOfTheWholeTransaction)
{
    QStringList heard;
    QObject mirror;
    auto gone = std::make_unique<QObject>();
    {
        TTransaction outer(Db());
        {
            TTransaction inner(Db());
            // Callbacks registered on an inner scope belong to the whole transaction. The first
            // argument is a context object: gone is destroyed before the outcome, so its callback
            // is skipped, while nullptr means no context. The commit callback never runs because
            // outer ends uncommitted.
            inner.AfterCommit(&mirror, [&] { heard << "committed"; });
            inner.AfterRollback(&mirror, [&] { heard << "first undone"; });
            inner.AfterRollback(gone.get(), [&] { heard << "gone"; });
            inner.AfterRollback(nullptr, [&] { heard << "second undone"; });
            inner.Commit();
        }
        EXPECT_TRUE(heard.isEmpty()) << "nothing is decided before the outermost scope ends";
        gone.reset();
    }
    EXPECT_EQ(heard, (QStringList{"second undone", "first undone"})) << "undone in reverse order, the gone one skipped";

    heard.clear();
    {
        TTransaction outer(Db());
        outer.AfterRollback(&mirror, [&] { heard << "undone"; });
        WriteInOwnScope(1);
        // Registered on the database while a transaction is open, so it waits for the commit. It
        // then counts the one row that WriteInOwnScope stored.
        Db().AfterCommit(&mirror, [&] { heard << QString::number(Stored().size()); });
        outer.Commit();
    }
    EXPECT_EQ(heard, QStringList{"1"}) << "after the commit, the committed rows are there";

    heard.clear();
    // With no transaction open, a commit callback runs at once and a rollback callback is dropped.
    Db().AfterCommit(&mirror, [&] { heard << "no transaction: at once"; });
    Db().AfterRollback(&mirror, [&] { heard << "never"; });
    EXPECT_EQ(heard, QStringList{"no transaction: at once"});
}

TEST_P(TTransactionTest, ARefusedCommitRollsBackAndTellsTheMirrors)
{
    // The reference check is deferred to commit time, so inserting GoodsId 99, which names no
    // goods row, succeeds at first.
    Db().Execute("create table parts (Id integer primary key, GoodsId integer references goods(Id) "
                 "deferrable initially deferred)");
    QStringList heard;
    TTransaction transaction(Db());
    transaction.AfterRollback(nullptr, [&] { heard << "undone"; });
    Insert(1);
    // Checked only at the commit.
    Db().ExecSQL("insert into parts (Id, GoodsId) values (1, 99)");
    // The database refuses the commit. That must roll back row 1 and run the rollback callbacks,
    // as if the scope had failed.
    EXPECT_THROW(transaction.Commit(), EDatabaseError);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(heard, QStringList{"undone"});
    EXPECT_EQ(Stored(), std::vector<int>{});
}

LANHE_DB_TEST_SUITE(TTransactionTest);

} // namespace
