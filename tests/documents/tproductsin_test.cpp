/*
 * Tests the product-receipt document against a real schema. Each test saves receipts through
 * TProductsIn, audits them by toggling under a chosen login, and then reads touchans.ComQty back
 * with plain SQL. SetUp installs the fixture's operator as both CurrentOperator and the current
 * rights check, and TearDown restores the previous rights check. So every helper runs as login
 * "writer" with rights ",11,". Other tests cover code numbering from a fixed server clock, refusal
 * without right 11, and two simultaneous audits that run only on PostgreSQL.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trightscheck.h"
#include "documents/tproductsin.h"
#include "support/tschemadbtest.h"
#include "support/tworkstations.h"
#include "users/toperator.h"

#include <QSqlQuery>
#include <barrier>
#include <memory>

namespace {

// Receipts against orders 1 and 2 (products P1 and P2), written by "writer", who holds right 11.
class TProductsInTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        Operator.LoginId = QStringLiteral("writer");
        Operator.Rights = QStringLiteral(",11,");
        CurrentOperator = &Operator;
        // SetCurrent hands back the previous rights check, which TearDown restores; without that,
        // later tests would check rights against this fixture's Operator after it is gone.
        m_previousRights = TRightsCheck::SetCurrent(&Operator);
        // A fresh document object per test, so no state carries from one test to the next.
        m_receipts = std::make_unique<TProductsIn>();
        // Each order has the same Id as its product, quantity 100 and status '执行'. So order 1
        // makes P1 and order 2 makes P2, which is what LinesLoadWithTheirOrdersProducts expects.
        for (int id : {1, 2}) {
            Db().ExecSQL("insert into Products (Id, Code, Name) values (:Id, :Code, :Name)",
                         {{"Id", id}, {"Code", QStringLiteral("P%1").arg(id)}, {"Name", QStringLiteral("成品%1").arg(id)}});
            Db().ExecSQL("insert into touchans (Id, ProductId, Qty, Status) values (:Id, :Id, 100, '执行')", {{"Id", id}});
        }
    }
    void TearDown() override
    {
        // The document object is released first, while the operator it was created under is still
        // installed.
        m_receipts.reset();
        TRightsCheck::SetCurrent(m_previousRights);
        CurrentOperator = nullptr;
        TSchemaDbTest::TearDown();
    }

    struct TLine
    {
        int order;
        double qty;
    };
    // Builds an unsaved bill dated 2009-12-01 with one line per (order, quantity) pair. signId 1
    // is a receipt and -1 a return, which subtracts from the order's completed quantity.
    static RProductIn Receipt(const QList<TLine> &lines, int signId = 1)
    {
        RProductIn bill;
        bill.BizDate = QDateTime(QDate(2009, 12, 1), QTime(0, 0));
        bill.SignId = signId;
        for (const TLine &line : lines) {
            RProductIndl stored;
            stored.TouchanId = line.order;
            stored.Qty = line.qty;
            bill.Lines << stored;
        }
        return bill;
    }
    // If SaveBill refuses, the test fails with its reason, but the bill is still returned.
    // SaveBill takes the bill by reference, so the Id, Code and line dlIds it assigns come back to
    // the caller.
    RProductIn Saved(const QList<TLine> &lines, int signId = 1)
    {
        RProductIn bill = Receipt(lines, signId);
        QString reason;
        EXPECT_TRUE(Receipts().SaveBill(bill, reason)) << reason.toStdString();
        return bill;
    }
    // ToggleAudit audits an unaudited bill or unaudits an audited one as the given login; the
    // login goes back to "writer" afterwards. On failure, the prompter's last message is printed.
    void Toggle(RProductIn &bill, const QString &login)
    {
        Operator.LoginId = login;
        EXPECT_TRUE(Receipts().ToggleAudit(bill)) << Prompter.LastInfo().toStdString();
        Operator.LoginId = QStringLiteral("writer");
    }

    // First column of the first row, or a null QVariant when the query yields no rows.
    QVariant Value(const QString &sql, const TDBParameters &params = {})
    {
        QSqlQuery query = Db().Select(sql, params);
        return query.next() ? query.value(0) : QVariant();
    }
    // A null ComQty converts to 0, so an order no audited line touches reads as 0, as the order2
    // expectations of 0 rely on.
    double ComQty(int order) { return Value("select ComQty from touchans where Id=:Id", {{"Id", order}}).toDouble(); }

    TProductsIn &Receipts() { return *m_receipts; }

    TOperator Operator;

private:
    std::unique_ptr<TProductsIn> m_receipts;
    const TRightsCheck *m_previousRights = nullptr;
};

TEST_P(TProductsInTest, CompletedQuantityIsTheSignedSumOfAuditedLinesPerOrder)
{
    struct TReceipt
    {
        int signId;
        QList<TLine> lines;
        bool audited;
    };
    struct TCase
    {
        const char *name;
        QList<TReceipt> receipts;
        double order1;
        double order2;
    };
    // The last two numbers are the expected ComQty of orders 1 and 2. For example, 40 + 25 - 5 =
    // 60 in the first case, and 40 in the second because the 25 is never audited. In the last case
    // one receipt gives order 1 10 + 3 = 13 and order 2 7.
    const QList<TCase> cases = {
        {"receipts and a return", {{1, {{1, 40}}, true}, {1, {{1, 25}}, true}, {-1, {{1, 5}}, true}}, 60, 0},
        {"an unaudited receipt", {{1, {{1, 40}}, true}, {1, {{1, 25}}, false}}, 40, 0},
        {"two lines of one order", {{1, {{1, 10}, {1, 15}}, true}}, 25, 0},
        {"two orders on one receipt", {{1, {{1, 10}, {2, 7}, {1, 3}}, true}}, 13, 7},
    };
    for (const TCase &sums : cases) {
        SCOPED_TRACE(sums.name);
        // All cases share one database, so each case starts from empty receipt tables and null
        // ComQty; lines are deleted before their masters.
        Db().ExecSQL("delete from productsindl");
        Db().ExecSQL("delete from productsin");
        Db().ExecSQL("update touchans set ComQty=null");
        for (const TReceipt &receipt : sums.receipts) {
            RProductIn bill = Saved(receipt.lines, receipt.signId);
            if (receipt.audited)
                Toggle(bill, "auditor");
        }
        EXPECT_EQ(ComQty(1), sums.order1);
        EXPECT_EQ(ComQty(2), sums.order2);
    }
}

TEST_P(TProductsInTest, UnauditingAReturnByAnotherOperatorGivesItBack)
{
    // After all three audits, ComQty is 40 + 25 - 5 = 60.
    RProductIn first = Saved({{1, 40}});
    RProductIn second = Saved({{1, 25}});
    RProductIn back = Saved({{1, 5}}, -1);
    for (RProductIn *bill : {&first, &second, &back})
        Toggle(*bill, "auditor");
    EXPECT_EQ(ComQty(1), 60);

    // A second toggle by a login other than the auditor unaudits the return, which clears Checkman
    // and adds the 5 back: 40 + 25 = 65.
    Toggle(back, "other");
    EXPECT_TRUE(back.Checkman.isEmpty());
    EXPECT_EQ(ComQty(1), 65);
}

TEST_P(TProductsInTest, LinesLoadWithTheirOrdersProducts)
{
    // Saved with order 2 first. Loading must keep that line order and fill each line's product Id,
    // code and name from its order's product.
    RProductIn bill = Saved({{2, 3}, {1, 4}});
    RProductIn loaded;
    ASSERT_TRUE(Receipts().LoadBill(bill.Id, loaded));
    ASSERT_EQ(loaded.Lines.size(), 2);
    EXPECT_EQ(loaded.Lines[0].TouchanId, 2);
    EXPECT_EQ(loaded.Lines[0].ProductId, 2);
    EXPECT_EQ(loaded.Lines[0].ProductCode, "P2");
    EXPECT_EQ(loaded.Lines[1].ProductName, QStringLiteral("成品1"));
    EXPECT_EQ(loaded.Lines[1].Qty.toDouble(), 4);
    // The loaded dlId matches the one SaveBill wrote back into the saved bill.
    EXPECT_EQ(loaded.Lines[1].dlId, bill.Lines[1].dlId);
}

TEST_P(TProductsInTest, ALineWithoutAnOrderIsRefused)
{
    // The second line names order 0, which counts as no order. The whole bill is refused with the
    // exact message checked below, and the count afterwards shows that no master row was written.
    RProductIn bill = Receipt({{1, 40}, {0, 5}});
    QString reason;
    EXPECT_FALSE(Receipts().SaveBill(bill, reason));
    EXPECT_EQ(reason, QStringLiteral("第2行明细没有选择投产单."));
    EXPECT_EQ(Value("select count(*) from productsin").toInt(), 0);
}

// Product receipts borrow the material receipts' prefix but not their sequence.
TEST_P(TProductsInTest, TheFirstReceiptOfAMonthStartsItsOwnSequence)
{
    // These material receipts already use the codes the product receipts are given next. Product
    // numbering still starts at the first of them, so it does not continue the materialsin
    // sequence.
    Db().ExecSQL("insert into materialsin (Id, Code) values (1, 'MI09120001')");
    Db().ExecSQL("insert into materialsin (Id, Code) values (2, 'MI09120002')");
    // The server clock is fixed, so the code does not depend on the day the test runs.
    Receipts().SetServerClock([] { return QDateTime(QDate(2009, 12, 20), QTime(10, 0)); });
    EXPECT_EQ(Saved({{1, 1}}).Code, "MI09120001");
    EXPECT_EQ(Saved({{1, 1}}).Code, "MI09120002");
}

TEST_P(TProductsInTest, NewAndCopyNeedRightEleven)
{
    // NewBill takes Billman from the current operator's login and starts as a receipt (SignId 1).
    const RProductIn fresh = Receipts().NewBill();
    EXPECT_EQ(fresh.Billman, "writer");
    EXPECT_EQ(fresh.SignId, 1);
    // Without right 11, both NewBill and CopyBill post the rights message and throw EAbort. Infos
    // is cleared before each command, so LastInfo belongs to that command.
    Operator.Rights = QStringLiteral(",10,");
    for (const auto &command : {std::function<void()>([&] { Receipts().NewBill(); }),
                                std::function<void()>([&] { Receipts().CopyBill(fresh); })}) {
        Prompter.Infos.clear();
        EXPECT_THROW(command(), EAbort);
        EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(11)."));
    }
}

TEST_P(TProductsInTest, AuditsAtTheSameMomentLoseNothing)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one SQLite writer at a time";
    // Both receipts are saved unaudited for order 1, and only their Ids cross into the workstation
    // threads.
    const QList<int> ids = {Saved({{1, 40}}).Id, Saved({{1, 25}}).Id};
    // The barrier holds each workstation, on its own TDatabase connection, until both have a
    // document object, so both loads and audits start together.
    std::barrier ready(2);
    const QStringList failures = TWorkstations::Run(TestDatabase(), 2, [&](TDatabase &database, int station) {
        TProductsIn receipts(database);
        RProductIn bill;
        ready.arrive_and_wait();
        // Throwing marks the workstation as failed; Run collects those messages into failures.
        if (!receipts.LoadBill(ids[station], bill) || !receipts.ToggleAudit(bill))
            throw EError("audit failed");
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // 40 + 25 = 65 is reached only if neither audit's contribution overwrote the other's.
    EXPECT_EQ(ComQty(1), 65);
}

LANHE_DB_TEST_SUITE(TProductsInTest);

} // namespace
