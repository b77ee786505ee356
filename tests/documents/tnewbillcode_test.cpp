/*
 * Pins down NewBillCode, which hands out the next document number of a table as the prefix, the
 * server's yyMM and a sequence. It must run inside the transaction that saves the document. The
 * helpers wrap each Store insert and each Number request in their own committed transaction. The
 * last two tests instead keep transactions open across threads or workstations, to show that a
 * number stays reserved until its transaction ends. Asking writes nothing, so a number is kept
 * only by the inserted document.
 */
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tnextid.h"
#include "core/ttransaction.h"
#include "documents/tnewbillcode.h"
#include "support/tschemadbtest.h"
#include "support/tworkstations.h"

#include <QSqlQuery>
#include <chrono>
#include <gmock/gmock.h>
#include <thread>

namespace {

// Server time used by every request that does not pass its own.
const QDateTime December2009(QDate(2009, 12, 1), QTime(0, 0, 5));

class TNewBillCodeTest : public TSchemaDbTest
{
protected:
    void Store(const QString &table, const QStringList &codes)
    {
        for (const QString &code : codes) {
            TTransaction transaction(Db());
            const int id = NextId(Db(), table);
            Db().ExecSQL(QStringLiteral("insert into %1 (Id, Code) values (:Id, :Code)").arg(table), {{"Id", id}, {"Code", code}});
            transaction.Commit();
        }
    }

    QString Number(const QString &prefix, const QString &table, const QDateTime &serverNow = December2009)
    {
        TTransaction transaction(Db());
        const QString code = NewBillCode(Db(), prefix, table, serverNow);
        transaction.Commit();
        return code;
    }

    QStringList StoredCodes(const QString &table)
    {
        QStringList codes;
        QSqlQuery query = Db().Select(QStringLiteral("select Code from %1 order by Code").arg(table));
        while (query.next())
            codes << query.value(0).toString();
        return codes;
    }
};

struct TNumberCase
{
    const char *name;
    QStringList stored;
    QString expected;
};

TEST_P(TNewBillCodeTest, FollowsTheHighestNumberOfTheMonthInTheTable)
{
    // The cases set the rule. Only codes with the prefix, in any letter case, and this month's
    // yyMM count. Tails that are empty or not all digits are skipped. The longest tails win over
    // shorter ones, and the highest of them plus one is padded to their width. So MI09129999 and
    // MI091210000 lead to MI091210001, and MI09120099 with MI091200042 leads to MI091200043.
    const TNumberCase cases[] = {
        {"empty table", {}, "MI09120001"},
        {"earlier months do not count", {"MI09119999", "MI09110041"}, "MI09120001"},
        {"highest plus one", {"MI09120007", "MI09120041", "MI09120001"}, "MI09120042"},
        {"another prefix in the table does not count", {"MA09120300", "MI09120002"}, "MI09120003"},
        {"past 9999", {"MI09129998", "MI09129999"}, "MI091210000"},
        {"after the first five-digit number", {"MI09129999", "MI091210000", "MI09120500"}, "MI091210001"},
        {"a number stored in small letters counts", {"MI09120041", "mi09120050"}, "MI09120051"},
        {"small letters among the longest numbers", {"MI09129999", "MI091210002", "mi091210003"}, "MI091210004"},
        {"a longer number of an earlier month does not count", {"MI091110000", "MA0912000001", "MI09120007"},
         "MI09120008"},
        {"tails that are not digits are passed over", {"MI09120041", "MI0912004X", "MI0912zzzz", "MI0912ABCDEF", "MI0912"},
         "MI09120042"},
        {"only tails that are not digits", {"MI0912ABCD"}, "MI09120001"},
        // "%.4d" of 43 would give MI09120043 again and again, below the longest stored number.
        {"extra leading zeros keep their width", {"MI09120099", "MI091200042"}, "MI091200043"},
    };
    for (const TNumberCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, so codes stored by earlier cases do not count.
        Db().Execute("delete from materialsin");
        Store("materialsin", c.stored);
        EXPECT_EQ(Number("MI", "materialsin"), c.expected);
    }
}

TEST_P(TNewBillCodeTest, EachTableCountsApartUnderTheSamePrefix)
{
    Store("materialsin", {"MI09120041"});
    EXPECT_EQ(Number("MI", "materialsin"), "MI09120042");
    // Numbers are counted per table: productsin starts at 0001 although materialsin already holds
    // an MI code of the month.
    EXPECT_EQ(Number("MI", "productsin"), "MI09120001");
    Store("productsin", {"MI09120001", "MI09120002"});
    EXPECT_EQ(Number("MI", "productsin"), "MI09120003");
    EXPECT_EQ(Number("MI", "materialsin"), "MI09120042");
    EXPECT_EQ(Number("MT", "materialsout"), "MT09120001");
    EXPECT_EQ(Number("MA", "materialsapp"), "MA09120001");
}

// The month searched is the month written: a workstation whose clock still says 30 November
// would otherwise search November's numbers and write December's, repeating MI09120042.
TEST_P(TNewBillCodeTest, TheServerClockAloneGivesTheMonth)
{
    Store("materialsin", {"MI09110041", "MI09120001"});
    EXPECT_EQ(Number("MI", "materialsin", QDateTime(QDate(2009, 12, 1), QTime(0, 0))), "MI09120002");
    // With a time in the previous month, only that month's codes are searched and continued, so
    // MI09110041 leads to MI09110042.
    EXPECT_EQ(Number("MI", "materialsin", QDateTime(QDate(2009, 11, 30), QTime(23, 59, 59))), "MI09110042");
}

TEST_P(TNewBillCodeTest, OnTheProcessWideConnectionTheMonthIsTheServers)
{
    // The server month is read before and after the call, so the expected code holds even if the
    // month turns in between. With no number of that month stored, the sequence is 0001.
    const QString before = QStringLiteral("MA") + Db().ServerNow().toString("yyMM") + "0001";
    TTransaction transaction(Db());
    const QString code = NewBillCode("MA", "materialsapp");
    transaction.Commit();
    const QString after = QStringLiteral("MA") + Db().ServerNow().toString("yyMM") + "0001";
    EXPECT_THAT(code, testing::AnyOf(testing::Eq(before), testing::Eq(after)));
}

// A save that fails after asking keeps nothing: the number is only stored by the insert, an
// update of a saved document never asks, and a deleted highest number is handed out again.
TEST_P(TNewBillCodeTest, WritesNothingSoAFreedHighestNumberComesBack)
{
    Store("materialsin", {"MI09120041"});
    // Asking twice without inserting returns the same number and stores nothing. Inserting
    // MI09120042 moves the next number to 0043, and deleting it brings 0042 back.
    EXPECT_EQ(Number("MI", "materialsin"), "MI09120042");
    EXPECT_EQ(Number("MI", "materialsin"), "MI09120042");
    EXPECT_EQ(StoredCodes("materialsin"), QStringList({"MI09120041"}));
    Store("materialsin", {"MI09120042"});
    EXPECT_EQ(Number("MI", "materialsin"), "MI09120043");
    Db().Execute("delete from materialsin where Code='MI09120042'");
    EXPECT_EQ(Number("MI", "materialsin"), "MI09120042");
}

TEST_P(TNewBillCodeTest, RefusesToRunOutsideTheWritingTransaction)
{
    // Both overloads throw EError when no transaction is open.
    EXPECT_THROW(NewBillCode(Db(), "MI", "materialsin", December2009), EError);
    EXPECT_THROW(NewBillCode("MI", "materialsin"), EError);
}

// The number is held by the lock alone, even before the save has taken an identifier: the other
// workstation waits until the save that took MI09120001 has stored it.
TEST_P(TNewBillCodeTest, ANumberIsHeldUntilTheSaveThatTookItEnds)
{
    TTransaction save(Db());
    const QString code = NewBillCode(Db(), "MI", "materialsin", December2009);
    QString otherCode;
    std::string failure;
    // The other thread uses its own connection and transaction. Exceptions are caught into
    // `failure` because they cannot leave the thread, and they are checked after join.
    std::thread other([&] {
        try {
            auto database = TestDatabase().Connect("other");
            TTransaction transaction(*database);
            otherCode = NewBillCode(*database, "MI", "materialsin", December2009);
            transaction.Commit();
        } catch (const std::exception &error) {
            failure = error.what();
        }
    });
    // The pause lets the other workstation reach NewBillCode while this transaction holds the
    // number but has not yet inserted. It finishes only after the commit, then sees MI09120001
    // stored and takes 0002.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Db().ExecSQL("insert into materialsin (Id, Code) values (1, :Code)", {{"Code", code}});
    save.Commit();
    other.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(code, "MI09120001");
    EXPECT_EQ(otherCode, "MI09120002");
}

// Two workstations saving receipts at the same moment, each save one transaction that takes the
// identifier and the number of the document before inserting it.
TEST_P(TNewBillCodeTest, WorkstationsSavingAtOnceGetDistinctNumbers)
{
    constexpr int Workstations = 2;
    constexpr int SavesEach = 50;
    // Each workstation runs 50 saves, each taking the Id and the number in one transaction. The
    // result must be 0001 to 0100 with no gap or repeat, Ids 1 to 100, and rows from both
    // workstations.
    const QStringList failures = TWorkstations::Run(TestDatabase(), Workstations, [](TDatabase &database, int workstation) {
        for (int save = 0; save < SavesEach; ++save) {
            TTransaction transaction(database);
            const int id = NextId(database, "materialsin");
            const QString code = NewBillCode(database, "MI", "materialsin", December2009);
            database.ExecSQL("insert into materialsin (Id, Code, Billman) values (:Id, :Code, :Billman)",
                             {{"Id", id}, {"Code", code}, {"Billman", QStringLiteral("w%1").arg(workstation)}});
            transaction.Commit();
        }
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    QStringList expected;
    for (int sequence = 1; sequence <= Workstations * SavesEach; ++sequence)
        expected << QStringLiteral("MI0912%1").arg(sequence, 4, 10, QChar('0'));
    EXPECT_EQ(StoredCodes("materialsin"), expected);
    QSqlQuery ids = Db().Select("select count(distinct Id), min(Id), max(Id), count(distinct Billman) from materialsin");
    ASSERT_TRUE(ids.next());
    EXPECT_EQ(ids.value(0).toInt(), Workstations * SavesEach);
    EXPECT_EQ(ids.value(1).toInt(), 1);
    EXPECT_EQ(ids.value(2).toInt(), Workstations * SavesEach);
    EXPECT_EQ(ids.value(3).toInt(), Workstations);
}

LANHE_DB_TEST_SUITE(TNewBillCodeTest);

} // namespace
