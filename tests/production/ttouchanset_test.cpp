/*
 * Tests the production order sets. TTouchanSet lists orders by state and places, edits, changes
 * state of and deletes them. TTouchanHistorySet lists completed orders and can reset them. Both
 * share TTouchanBaseSet: a state change made on a shown state that another connection has since
 * changed, or a save of an order deleted meanwhile, is refused with StaleMessage, and the list is
 * read again. A plain edit of a changed order keeps the state stored meanwhile. The tests also
 * cover input checks, right 7, the product filter on loaded rows, and distinct Ids when two
 * connections insert at the same time.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "masterdata/tproductfilter.h"
#include "production/ttouchanhistoryset.h"
#include "production/ttouchanset.h"
#include "support/tworkstations.h"
#include "ttouchandbtest.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

using TTouchanSetTest = TTouchanDbTest;

// Walks the rows by moving the current row, so afterwards the set sits on its last row; only rows
// the filter lets through are counted.
QList<int> LoadedIds(TTouchanBaseSet &set)
{
    QList<int> ids;
    for (int row = 0; row < set.RecordCount(); ++row) {
        set.SetCurrentRow(row);
        ids << set.IdFld()->AsInteger();
    }
    return ids;
}

TEST_P(TTouchanSetTest, ANewOrderIsStoredInTheEmptyStateWithItsProduct)
{
    TTouchanSet set;
    // An empty state opens the list of every order that is not completed.
    set.OpenByStatus(QString());
    // Product 2, quantity 0, a date as text, and notes.
    ASSERT_TRUE(set.AddOrder(2, 0, "2026-12-01", QStringLiteral("加急")));
    // The first order in an empty table gets Id 1.
    EXPECT_EQ(set.IdFld()->AsInteger(), 1);
    EXPECT_EQ(set.ProductCodeFld()->AsString(), "P002");
    EXPECT_EQ(set.ProductClassIdFld()->AsString(), "0101");
    EXPECT_EQ(set.ProductS1Fld()->AsString(), QStringLiteral("600×600"));
    EXPECT_EQ(set.ProductF1Fld()->AsFloat(), 1.5);
    const QVariant status = Stored(1, "Status");
    EXPECT_FALSE(status.isNull()) << "the empty state is an empty text, never NULL";
    EXPECT_EQ(status.toString(), "");
    EXPECT_EQ(Stored(1, "Qty").toDouble(), 0);
    EXPECT_EQ(Stored(1, "Notes").toString(), QStringLiteral("加急"));
    // Placing an order sets no completion date.
    EXPECT_TRUE(Stored(1, "ComDate").isNull());

    ASSERT_TRUE(set.AddOrder(3, 12.5, "2026-12-02", QString()));
    EXPECT_EQ(set.IdFld()->AsInteger(), 2);
    set.OpenByStatus(QString());
    EXPECT_EQ(LoadedIds(set), QList<int>({1, 2})) << "a new order is listed with the not yet completed ones";
}

TEST_P(TTouchanSetTest, BadInputPlacesNothing)
{
    TTouchanSet set;
    set.OpenByStatus(QString());
    // A text that is no date is refused, and so is a NaN quantity on the next line.
    EXPECT_ANY_THROW(set.AddOrder(1, 5, QStringLiteral("下周一"), QString()));
    EXPECT_ANY_THROW(set.AddOrder(1, std::nan(""), "2026-12-01", QString()));
    // Neither failed call leaves a row, either in the list or in the table.
    EXPECT_EQ(set.RecordCount(), 0);
    EXPECT_FALSE(Stored(1, "Id").isValid());
    EXPECT_TRUE(set.AddOrder(1, 5, "2026-12-01", QString())) << "the list takes the next order";
    // Id 1 is still free, so the failed attempts used up no Id.
    EXPECT_EQ(set.IdFld()->AsInteger(), 1);
}

TEST_P(TTouchanSetTest, PlacingAnOrderNeedsRightSeven)
{
    Operator.Rights = QStringLiteral(",8,");
    TTouchanSet set;
    set.OpenByStatus(QString());
    // Without right 7, AddOrder throws EAbort and the prompter shows the rights message.
    EXPECT_THROW(set.AddOrder(1, 5, "2026-12-01", QString()), EAbort);
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(7)."));
    EXPECT_EQ(set.RecordCount(), 0);
    EXPECT_FALSE(Stored(1, "Id").isValid());
}

TEST_P(TTouchanSetTest, TheOpenListHoldsEveryStateButCompleted)
{
    // Order 1 has an empty text as state and order 2 has NULL; the open list must show both.
    InsertOrder(1, 1, 10, QStringLiteral(""));
    InsertOrder(2, 1, 10, QVariant());
    InsertOrder(3, 2, 10, QStringLiteral("执行"));
    InsertOrder(4, 2, 10, QStringLiteral("暂停"));
    InsertOrder(5, 3, 10, QStringLiteral("完工"));
    const struct
    {
        QString status;
        QList<int> ids;
    } cases[] = {{QString(), {1, 2, 3, 4}},
                 {QStringLiteral("执行"), {3}},
                 {QStringLiteral("暂停"), {4}},
                 {QStringLiteral("完工"), {5}}};
    // Each case opens a fresh set, so no current row or earlier state carries over.
    for (const auto &c : cases) {
        TTouchanSet set;
        set.OpenByStatus(c.status);
        EXPECT_EQ(LoadedIds(set), c.ids) << c.status.toStdString();
    }
    TTouchanHistorySet history;
    history.OpenCompleted();
    EXPECT_EQ(LoadedIds(history), QList<int>({5}));
}

// Another workstation completes the order while this list still shows it running.
TEST_P(TTouchanSetTest, EditingAStaleOrderKeepsTheStateStoredMeanwhile)
{
    InsertOrder(1, 1, 10, QStringLiteral("执行"));
    TTouchanSet set;
    set.OpenByStatus(QString());
    // Another connection completes the order and records a completed quantity after the list was
    // loaded.
    Db().Execute("update touchans set Status='完工', ComQty=8 where Id=1");
    set.Edit();
    set.QtyFld()->SetAsFloat(12);
    set.NotesFld()->SetAsString(QStringLiteral("改为12台"));
    // The save writes the edited quantity and notes only; the state and completed quantity stored
    // meanwhile survive.
    ASSERT_TRUE(set.SaveCurrent());
    EXPECT_EQ(Stored(1, "Status").toString(), QStringLiteral("完工"));
    EXPECT_EQ(Stored(1, "Qty").toDouble(), 12);
    EXPECT_EQ(Stored(1, "ComQty").toDouble(), 8);
    EXPECT_EQ(Stored(1, "ProductId").toInt(), 1);
    EXPECT_FALSE(Stored(1, "ComDate").isNull()) << "the completion date is not the editor's";
    EXPECT_EQ(Stored(1, "Notes").toString(), QStringLiteral("改为12台"));
    // No stale message: a changed state does not block a plain edit.
    EXPECT_TRUE(Prompter.Infos.isEmpty());
}

TEST_P(TTouchanSetTest, EditingAnOrderDeletedMeanwhileSaysSoAndReloads)
{
    InsertOrder(1, 1, 10, QStringLiteral("执行"));
    InsertOrder(2, 1, 10, QStringLiteral("执行"));
    TTouchanSet set;
    set.OpenByStatus(QString());
    // Saving now finds no row to update, so it fails, shows the message and reads the list again,
    // which then holds only order 2.
    Db().Execute("delete from touchans where Id=1");
    set.Edit();
    set.QtyFld()->SetAsFloat(12);
    EXPECT_FALSE(set.SaveCurrent());
    EXPECT_EQ(Prompter.LastInfo(), TTouchanBaseSet::StaleMessage);
    EXPECT_EQ(LoadedIds(set), QList<int>({2}));
    EXPECT_FALSE(Stored(1, "Id").isValid()) << "an update never brings a deleted order back";
}

TEST_P(TTouchanSetTest, StateChangesFollowTheStateTheListShows)
{
    InsertOrder(1, 1, 10, QVariant());
    InsertOrder(2, 1, 10, QStringLiteral("执行"));
    TTouchanSet set;
    set.OpenByStatus(QString());

    ASSERT_TRUE(set.Locate("Id", 1));
    EXPECT_TRUE(set.SetStatus(QStringLiteral("执行"))) << "an order of old data without a state runs";
    EXPECT_EQ(Stored(1, "Status").toString(), QStringLiteral("执行"));
    EXPECT_TRUE(set.SetStatus(QStringLiteral("执行"))) << "setting the state it has is allowed";

    ASSERT_TRUE(set.Locate("Id", 2));
    // The list still shows order 2 as running while the table already holds it as paused.
    Db().Execute("update touchans set Status='暂停' where Id=2");
    // Completing is refused because the stored state differs from the state the list shows.
    EXPECT_FALSE(set.SetStatus(QStringLiteral("完工")));
    EXPECT_EQ(Stored(2, "Status").toString(), QStringLiteral("暂停"));
    EXPECT_EQ(Prompter.LastInfo(), TTouchanBaseSet::StaleMessage);
    EXPECT_EQ(set.IdFld()->AsInteger(), 2) << "the list is read again and stays on the order";
    EXPECT_EQ(set.StatusFld()->AsString(), QStringLiteral("暂停"));

    // Once the reload shows paused, the same change succeeds.
    ASSERT_TRUE(set.SetStatus(QStringLiteral("完工")));
    EXPECT_EQ(set.StatusFld()->AsString(), QStringLiteral("完工")) << "it stays listed until opened again";
    EXPECT_EQ(Stored(2, "Status").toString(), QStringLiteral("完工"));

    // The messages so far are counted, to show that the empty list adds none.
    const int infos = int(Prompter.Infos.size());
    TTouchanSet empty;
    empty.OpenByStatus(QStringLiteral("暂停"));
    // With no current order, SetStatus returns false and shows no message.
    EXPECT_FALSE(empty.SetStatus(QStringLiteral("执行")));
    EXPECT_EQ(Prompter.Infos.size(), infos) << "an empty list shows nothing";
}

TEST_P(TTouchanSetTest, ResetSendsACompletedOrderBackOnlyWhileItIsCompleted)
{
    InsertOrder(1, 1, 10, QStringLiteral("完工"));
    InsertOrder(2, 1, 10, QStringLiteral("完工"));
    TTouchanHistorySet history;
    history.OpenCompleted();
    ASSERT_TRUE(history.Locate("Id", 1));
    // Reset stores an empty text, not NULL.
    ASSERT_TRUE(history.ResetStatus());
    EXPECT_EQ(Stored(1, "Status").toString(), "");
    EXPECT_FALSE(Stored(1, "Status").isNull());

    ASSERT_TRUE(history.Locate("Id", 2));
    // Another workstation resets order 2 and then starts it, so it is no longer completed when
    // this list acts on it.
    Db().Execute("update touchans set Status='' where Id=2");
    Db().Execute("update touchans set Status='执行' where Id=2");
    EXPECT_FALSE(history.ResetStatus()) << "another workstation reset it and started it again";
    EXPECT_EQ(Stored(2, "Status").toString(), QStringLiteral("执行"));
    EXPECT_EQ(Prompter.LastInfo(), TTouchanBaseSet::StaleMessage);
    // After the reload no completed order is left: order 1 was reset here, and order 2 is running.
    EXPECT_EQ(LoadedIds(history), QList<int>());

    TTouchanSet set;
    set.OpenByStatus(QString());
    EXPECT_EQ(LoadedIds(set), QList<int>({1, 2}));
}

TEST_P(TTouchanSetTest, AnOrderAnIssueNamesIsNotDeleted)
{
    InsertOrder(1, 1, 10, QStringLiteral("执行"));
    InsertOrder(2, 1, 10, QStringLiteral("执行"));
    // An issue that refers to order 1 blocks that order's deletion.
    Db().Execute("insert into materialsout (Id, Code, TouchanId, SignId) values (1, 'MT26120001', 1, 1)");
    TTouchanSet set;
    set.OpenByStatus(QString());
    ASSERT_TRUE(set.Locate("Id", 1));
    // The refusal is reported through the prompter; DeleteCurrent does not throw.
    set.DeleteCurrent();
    EXPECT_TRUE(Stored(1, "Id").isValid());
    EXPECT_TRUE(Prompter.LastInfo().startsWith(QStringLiteral("为了数据的完整性,现在不能删除该记录.")))
        << Prompter.LastInfo().toStdString();
    // Both orders stay listed after the refusal.
    EXPECT_EQ(LoadedIds(set), QList<int>({1, 2}));

    ASSERT_TRUE(set.Locate("Id", 2));
    set.DeleteCurrent();
    EXPECT_FALSE(Stored(2, "Id").isValid());
    EXPECT_EQ(LoadedIds(set), QList<int>({1}));
}

TEST_P(TTouchanSetTest, TheProductFilterWorksOnTheLoadedRowsOfBothLists)
{
    InsertOrder(1, 1, 10, QStringLiteral("执行"));
    InsertOrder(2, 2, 10, QStringLiteral("执行"));
    InsertOrder(3, 3, 10, QStringLiteral("执行"));
    InsertOrder(11, 1, 10, QStringLiteral("完工"));
    InsertOrder(12, 2, 10, QStringLiteral("完工"));
    InsertOrder(13, 3, 10, QStringLiteral("完工"));
    // Class 01 also matches its sub-class 0101; a name with a quote mark must still work in the
    // filter; the look-up code jg3 finds JG3 whatever the case; an empty code filters nothing out.
    const struct
    {
        const char *what;
        // Member pointer to the filter accessor that returns the field the case sets.
        TField *(TGoodsFilter::*field)() const;
        QString value;
        QList<int> offsets;
    } cases[] = {
        {"class and its sub-classes", &TGoodsFilter::ClassIdFld, "01", {1, 2}},
        {"sub-class", &TGoodsFilter::ClassIdFld, "0101", {2}},
        {"a quote mark", &TGoodsFilter::NameFld, "O'Neil", {2}},
        {"look-up code", &TGoodsFilter::LookIdFld, "jg3", {3}},
        {"nothing", &TGoodsFilter::CodeFld, "", {1, 2, 3}},
    };
    for (const auto &c : cases) {
        TTouchanSet set;
        set.OpenByStatus(QString());
        TTouchanHistorySet history;
        history.OpenCompleted();
        // The same filter is put on both lists; the open list holds orders 1 to 3 and the
        // completed list holds 11 to 13.
        for (TTouchanBaseSet *list : {static_cast<TTouchanBaseSet *>(&set), static_cast<TTouchanBaseSet *>(&history)}) {
            list->Filter().Edit();
            (list->Filter().*c.field)()->SetAsString(c.value);
            list->SetFiltered(true);
        }
        QList<int> completed;
        // Completed orders 11 to 13 have the same products as orders 1 to 3, so their expected Ids
        // are the offsets plus 10.
        for (int offset : c.offsets)
            completed << offset + 10;
        EXPECT_EQ(LoadedIds(set), c.offsets) << c.what;
        EXPECT_EQ(LoadedIds(history), completed) << c.what;
        set.SetFiltered(false);
        // Turning the filter off shows all three loaded orders again without reading the table.
        EXPECT_EQ(set.RecordCount(), 3) << c.what;
    }
}

// Two workstations placing orders at the same moment, each on its own connection.
TEST_P(TTouchanSetTest, OrdersPlacedAtOnceGetDistinctIds)
{
    // 2 writers × 10 orders each = 20 orders, expected to get Ids 1 to 20.
    constexpr int Writers = 2;
    constexpr int OrdersEach = 10;
    std::mutex mutex;
    QList<int> ids;
    // Each writer runs on its own connection; failures collects whatever went wrong in any writer.
    const QStringList failures = TWorkstations::Run(TestDatabase(), Writers, [&](TDatabase &database, int) {
        for (int placed = 0; placed < OrdersEach; ++placed) {
            // Each insert is committed on its own, so the two writers interleave between
            // transactions.
            TTransaction transaction(database);
            const int id = TTouchanSet::Insert(database, {1, 5, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QString()});
            transaction.Commit();
            // The shared Id list is guarded because the writers run at the same time.
            std::lock_guard lock(mutex);
            ids << id;
        }
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    std::sort(ids.begin(), ids.end());
    QList<int> expected;
    for (int id = 1; id <= Writers * OrdersEach; ++id)
        expected << id;
    // The sorted Ids must be exactly 1 to 20: no duplicate and no gap.
    EXPECT_EQ(ids, expected);
    // All 20 orders are stored with the empty-text state.
    QSqlQuery count = Db().Select("select count(*) from touchans where Status=''");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), Writers * OrdersEach);
}

LANHE_DB_TEST_SUITE(TTouchanSetTest);

} // namespace
