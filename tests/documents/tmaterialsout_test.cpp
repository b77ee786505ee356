/*
 * Exercises TMaterialsOut, the issue of materials to a production order: saving, loading,
 * auditing, deleting, copying and navigating issues in a schema database, with stock read from the
 * Materials table. SetUp also installs the operator as the rights checker and remembers the
 * previous checker, which TearDown restores before clearing the global operator. Saved, Toggle and
 * Receive100 are the steps the tests chain. Value and StoredLines read the tables directly, so
 * results are checked in storage and not only on the returned record.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trightscheck.h"
#include "documents/tmaterialsin.h"
#include "documents/tmaterialsout.h"
#include "support/tschemadbtest.h"
#include "users/toperator.h"

#include <QSqlQuery>
#include <memory>

namespace {

// Issues to order 1 (product P1) of materials 1 and 2, written by "writer", who holds right 10.
class TMaterialsOutTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        Operator.LoginId = QStringLiteral("writer");
        Operator.Rights = QStringLiteral(",10,");
        CurrentOperator = &Operator;
        m_previousRights = TRightsCheck::SetCurrent(&Operator);
        m_issues = std::make_unique<TMaterialsOut>();
        for (int id : {1, 2})
            Db().ExecSQL("insert into Materials (Id, Code, Name) values (:Id, :Code, :Name)",
                         {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("料%1").arg(id)}});
        Db().ExecSQL("insert into Products (Id, Code, Name, S1) values (1, 'P1', '成品1', '红')");
        Db().ExecSQL("insert into touchans (Id, ProductId, Qty, Status) values (1, 1, 100, '执行')");
    }
    void TearDown() override
    {
        m_issues.reset();
        TRightsCheck::SetCurrent(m_previousRights);
        CurrentOperator = nullptr;
        TSchemaDbTest::TearDown();
    }

    static RMaterialOutdl Line(int materialId, double qty)
    {
        RMaterialOutdl line;
        line.MaterialId = materialId;
        line.Qty = qty;
        return line;
    }
    static RMaterialOut Issue(const RMaterialOutdls &lines, int signId = 1)
    {
        RMaterialOut bill;
        bill.BizDate = QDateTime(QDate(2009, 12, 1), QTime(0, 0));
        bill.TouchanId = 1;
        bill.SignId = signId;
        bill.Lines = lines;
        return bill;
    }
    // Returns the record after SaveBill has written back its Id, Code, Billman and line keys. The
    // tests read these from the returned copy.
    RMaterialOut Saved(const RMaterialOutdls &lines, int signId = 1)
    {
        RMaterialOut bill = Issue(lines, signId);
        QString reason;
        EXPECT_TRUE(Issues().SaveBill(bill, reason)) << reason.toStdString();
        return bill;
    }
    // Audit or un-audit as `login`.
    void Toggle(RMaterialOut &bill, const QString &login)
    {
        Operator.LoginId = login;
        // The login is switched only for this call. The audit is recorded under `login`, and later
        // steps run as the writer again.
        EXPECT_TRUE(Issues().ToggleAudit(bill)) << Prompter.LastInfo().toStdString();
        Operator.LoginId = QStringLiteral("writer");
    }
    // Stock 100 of material 1, received and audited as a receipt is.
    void Receive100()
    {
        TMaterialsIn receipts;
        RMaterialIn receipt;
        receipt.TypeId = 1;
        RMaterialIndl line;
        line.MaterialId = 1;
        line.Qty = 100.0;
        receipt.Lines << line;
        QString reason;
        ASSERT_TRUE(receipts.SaveBill(receipt, reason)) << reason.toStdString();
        ASSERT_TRUE(receipts.ToggleAudit(receipt));
    }

    QVariant Value(const QString &sql, const TDBParameters &params = {})
    {
        QSqlQuery query = Db().Select(sql, params);
        // Yields a null QVariant when the query returns no row, so a missing record reads as 0 or
        // empty through toInt or toString.
        return query.next() ? query.value(0) : QVariant();
    }
    double Stock(int material) { return Value("select Stock from Materials where Id=:Id", {{"Id", material}}).toDouble(); }
    // dlId:MastId:MaterialId:Qty of every stored issue line.
    QStringList StoredLines()
    {
        QSqlQuery query = Db().Select("select dlId, MastId, MaterialId, Qty from materialsoutdl order by dlId");
        QStringList lines;
        while (query.next())
            lines << QStringLiteral("%1:%2:%3:%4")
                         .arg(query.value(0).toInt())
                         .arg(query.value(1).toInt())
                         .arg(query.value(2).toInt())
                         .arg(query.value(3).toDouble());
        return lines;
    }
    QString MonthCode(int sequence)
    {
        // Takes the month from the database server's clock: sequence 1 gives MT, the server's
        // yyMM, then 0001.
        return QStringLiteral("MT%1%2").arg(Db().ServerNow().toString("yyMM")).arg(sequence, 4, 10, QLatin1Char('0'));
    }

    TMaterialsOut &Issues() { return *m_issues; }

    TOperator Operator;

private:
    std::unique_ptr<TMaterialsOut> m_issues;
    const TRightsCheck *m_previousRights = nullptr;
};

TEST_P(TMaterialsOutTest, AnIssueLoadsWithItsOrdersProductAndFollowsTheScreenAtEverySave)
{
    RMaterialOut bill = Saved({Line(1, 10), Line(2, 20)});
    EXPECT_EQ(bill.Code, MonthCode(1));
    EXPECT_EQ(bill.Billman, "writer");
    // Line keys start at 1, and each line's MastId is the new issue's Id 1.
    EXPECT_EQ(StoredLines(), QStringList({"1:1:1:10", "2:1:2:20"}));

    RMaterialOut loaded;
    ASSERT_TRUE(Issues().LoadBill(bill.Id, loaded));
    EXPECT_EQ(loaded.TouchanId, 1);
    EXPECT_EQ(loaded.ProductId, 1);
    EXPECT_EQ(loaded.ProductCode, "P1");
    EXPECT_EQ(loaded.ProductName, QStringLiteral("成品1"));
    EXPECT_EQ(loaded.ProductS1, QStringLiteral("红"));
    ASSERT_EQ(loaded.Lines.size(), 2);
    EXPECT_EQ(loaded.Lines[1].MaterialCode, "M2");
    EXPECT_EQ(loaded.Lines[1].MaterialName, QStringLiteral("料2"));

    loaded.Lines.removeFirst();
    loaded.Lines[0].Qty = 21.0;
    loaded.Lines << Line(1, 5);
    loaded.SignId = -1;
    QString reason;
    ASSERT_TRUE(Issues().SaveBill(loaded, reason)) << reason.toStdString();
    EXPECT_EQ(StoredLines(), QStringList({"2:1:2:21", "3:1:1:5"}));
    EXPECT_EQ(loaded.Lines[1].dlId, 3);
    EXPECT_EQ(Value("select SignId from materialsout").toInt(), -1);
    EXPECT_EQ(loaded.Code, MonthCode(1)) << "an update keeps its number";
}

TEST_P(TMaterialsOutTest, AnIssueWithoutOrderOrDirectionIsRefused)
{
    struct TCase
    {
        int touchanId;
        int signId;
        QString reason;
    };
    // A missing order, 0 or -1, is reported before the direction, as the -1/-1 case shows. A
    // refused save leaves Id at 0 and inserts nothing.
    const TCase cases[] = {{0, 1, QStringLiteral("请先选择投产单.")},
                           {-1, -1, QStringLiteral("请先选择投产单.")},
                           {1, 0, QStringLiteral("请选择方向.")}};
    for (const TCase &refused : cases) {
        RMaterialOut bill = Issue({Line(1, 1)}, refused.signId);
        bill.TouchanId = refused.touchanId;
        QString reason;
        EXPECT_FALSE(Issues().SaveBill(bill, reason));
        EXPECT_EQ(reason, refused.reason);
        EXPECT_EQ(bill.Id, 0);
    }
    // A stored issue losing its order on screen is refused too, and keeps the order it had.
    RMaterialOut stored = Saved({Line(1, 1)});
    stored.TouchanId = 0;
    QString reason;
    EXPECT_FALSE(Issues().SaveBill(stored, reason));
    EXPECT_EQ(Value("select TouchanId from materialsout").toInt(), 1);
    EXPECT_EQ(Value("select count(*) from materialsout").toInt(), 1);
}

TEST_P(TMaterialsOutTest, StockFollowsIssueAuditsByAnyOperator)
{
    // Stock of material 1 across the test: 100 received, then 70 after auditing the issue of 30.
    // It rises to 75 after the return of 5 (SignId -1), and to 105 once the issue is un-audited
    // and its 30 come back. Audits by the auditor, by the writer and by a third login all take
    // effect.
    Receive100();
    ASSERT_EQ(Stock(1), 100);
    RMaterialOut issue = Saved({Line(1, 30)});
    EXPECT_EQ(Stock(1), 100) << "an unaudited issue counts nowhere";
    Toggle(issue, "auditor");
    EXPECT_EQ(issue.Checkman, "auditor");
    EXPECT_FALSE(issue.CheckTime.isNull());
    EXPECT_EQ(Stock(1), 70);

    RMaterialOut back = Saved({Line(1, 5)}, -1);
    Toggle(back, "writer");
    EXPECT_EQ(Stock(1), 75) << "a return raises the stock";

    Toggle(issue, "other");
    EXPECT_TRUE(issue.Checkman.isEmpty());
    EXPECT_TRUE(issue.CheckTime.isNull());
    // Un-auditing clears the stored CheckTime to null, not only the record's copy.
    EXPECT_TRUE(Value("select CheckTime from materialsout where Id=:Id", {{"Id", issue.Id}}).isNull());
    EXPECT_EQ(Stock(1), 105);
}

TEST_P(TMaterialsOutTest, AStaleScreenNeitherAuditsNorDeletesAndShowsWhatIsStored)
{
    Receive100();
    RMaterialOut screen = Saved({Line(1, 30)});
    RMaterialOut elsewhere;
    ASSERT_TRUE(Issues().LoadBill(screen.Id, elsewhere));
    // Both records hold the same issue. Only the one loaded as `elsewhere` is audited, so `screen`
    // still shows it unaudited.
    Toggle(elsewhere, "auditor");

    // The toggle from the outdated record is refused, so stock stays at 70, and `screen` is
    // refreshed from what is stored.
    EXPECT_FALSE(Issues().ToggleAudit(screen));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("审核时发生错误, 操作已取消."));
    EXPECT_EQ(screen.Checkman, "auditor") << "the record shows the stored audit";
    EXPECT_EQ(Stock(1), 70);

    QString reason;
    // An audited issue cannot be deleted, and the reason names the login that audited it.
    EXPECT_FALSE(Issues().DeleteBill(elsewhere, reason));
    EXPECT_EQ(reason, QStringLiteral("单据已经被其他用户auditor审核,不允许删除."));
    EXPECT_EQ(StoredLines().size(), 1);
}

TEST_P(TMaterialsOutTest, OnlyTheWriterDeletes)
{
    RMaterialOut issue = Saved({Line(1, 30), Line(2, 1)});
    QString reason;
    Operator.LoginId = QStringLiteral("other");
    EXPECT_FALSE(Issues().DeleteBill(issue, reason));
    EXPECT_EQ(reason, QStringLiteral("您不是单据的制定人,不能删除操作."));
    EXPECT_EQ(StoredLines().size(), 2);

    // The writer check ignores letter case, so "WRITER" may delete what "writer" wrote. Deleting
    // removes the header and all its lines. A second delete finds no record.
    Operator.LoginId = QStringLiteral("WRITER");
    ASSERT_TRUE(Issues().DeleteBill(issue, reason)) << reason.toStdString();
    EXPECT_EQ(Value("select count(*) from materialsout").toInt(), 0);
    EXPECT_TRUE(StoredLines().isEmpty());
    EXPECT_FALSE(Issues().DeleteBill(issue, reason));
    EXPECT_EQ(reason, QStringLiteral("记录已经被其他用户删除."));
}

TEST_P(TMaterialsOutTest, ACopyOfAnAuditedIssueIsANewUnauditedIssue)
{
    // A constant server clock makes BillTime and the month of the next code predictable.
    Issues().SetServerClock([] { return QDateTime(QDate(2009, 12, 5), QTime(9, 30)); });
    RMaterialOut source = Saved({Line(1, 10), Line(2, 20)});
    Toggle(source, "auditor");
    ASSERT_TRUE(Issues().LoadBill(source.Id, source));
    Operator.LoginId = QStringLiteral("copier");
    // CopyBill keeps the business date, order and product. It clears Id, Code, audit fields and
    // line keys, and stamps writer and bill time from the current operator and clock, so saving
    // inserts a second issue.
    RMaterialOut copy = Issues().CopyBill(source);
    EXPECT_EQ(copy.Id, 0);
    EXPECT_TRUE(copy.Code.isEmpty());
    EXPECT_TRUE(copy.Checkman.isEmpty());
    EXPECT_TRUE(copy.CheckTime.isNull());
    EXPECT_EQ(copy.Billman, "copier");
    EXPECT_EQ(copy.BillTime.toDateTime(), QDateTime(QDate(2009, 12, 5), QTime(9, 30)));
    EXPECT_EQ(copy.BizDate, source.BizDate);
    EXPECT_EQ(copy.TouchanId, 1);
    EXPECT_EQ(copy.ProductCode, "P1");
    ASSERT_EQ(copy.Lines.size(), 2);
    EXPECT_EQ(copy.Lines[0].dlId, 0);
    EXPECT_EQ(copy.Lines[1].MastId, 0);

    QString reason;
    ASSERT_TRUE(Issues().SaveBill(copy, reason)) << reason.toStdString();
    // The copy is numbered after the source's sequence 1 in the clock's month, and its lines are
    // inserted as 3 and 4 under MastId 2.
    EXPECT_EQ(copy.Code, "MT09120002");
    EXPECT_NE(copy.Id, source.Id);
    EXPECT_EQ(StoredLines(), QStringList({"1:1:1:10", "2:1:2:20", "3:2:1:10", "4:2:2:20"}));
    RMaterialOut reloaded;
    ASSERT_TRUE(Issues().LoadBill(source.Id, reloaded));
    EXPECT_EQ(reloaded.Code, source.Code) << "the source is untouched";
    EXPECT_EQ(reloaded.Checkman, "auditor");
    EXPECT_EQ(Value("select Checkman from materialsout where Id=:Id", {{"Id", copy.Id}}).toString(), "");
}

TEST_P(TMaterialsOutTest, NewAndCopyNeedRightTen)
{
    Issues().SetServerClock([] { return QDateTime(QDate(2009, 12, 5), QTime(9, 30)); });
    const RMaterialOut fresh = Issues().NewBill();
    EXPECT_EQ(fresh.Id, 0);
    // BizDate is the local date at midnight, while BillTime follows the server clock.
    EXPECT_EQ(fresh.BizDate.toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(fresh.Billman, "writer");
    EXPECT_EQ(fresh.BillTime.toDateTime(), QDateTime(QDate(2009, 12, 5), QTime(9, 30)));
    EXPECT_EQ(fresh.SignId, 1);

    // These rights hold 9 and 11 but not 10. Both commands therefore throw EAbort after prompting
    // a message that ends in the missing right's number.
    Operator.Rights = QStringLiteral(",9,,11,");
    for (const auto &command : {std::function<void()>([&] { Issues().NewBill(); }),
                                std::function<void()>([&] { Issues().CopyBill(fresh); })}) {
        // Clearing the prompts makes LastInfo report this command's message, not one left over
        // from before.
        Prompter.Infos.clear();
        EXPECT_THROW(command(), EAbort);
        EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(10)."));
    }
}

// Issue A drops its last line and is saved; issue B's new line takes the freed key. A later
// save of A, or of a stale window still showing the dropped line, must not touch B's line.
TEST_P(TMaterialsOutTest, ALineKeyFreedByOneIssueAndReusedByAnotherStaysWithIt)
{
    RMaterialOut a = Saved({Line(1, 10), Line(1, 11)});
    const RMaterialOut staleA = a;
    a.Lines.removeLast();
    QString reason;
    ASSERT_TRUE(Issues().SaveBill(a, reason)) << reason.toStdString();
    RMaterialOut b = Saved({Line(2, 99)});
    ASSERT_EQ(b.Lines[0].dlId, 2) << "the freed key is the next one";

    ASSERT_TRUE(Issues().SaveBill(a, reason)) << reason.toStdString();
    EXPECT_EQ(StoredLines(), QStringList({"1:1:1:10", "2:2:2:99"}));

    RMaterialOut stale = staleA;
    // `stale` still lists dlId 2 under issue `a`. The whole save is refused, and both issues'
    // lines stay as they were.
    EXPECT_FALSE(Issues().SaveBill(stale, reason));
    EXPECT_EQ(reason, QStringLiteral("单据的明细已经被其他用户修改或删除,保存没有完成.\r\n请重新打开该单据再修改."));
    EXPECT_EQ(StoredLines(), QStringList({"1:1:1:10", "2:2:2:99"}));
}

TEST_P(TMaterialsOutTest, NavigationStepsThroughTheStoredIds)
{
    // With no issues stored, LastBillId is 0. NextBillId past the last Id is 0 as well, so 0 means
    // there is no such bill.
    EXPECT_EQ(Issues().LastBillId(), 0);
    for (int i = 0; i < 3; ++i)
        Saved({Line(1, 1)});
    EXPECT_EQ(Issues().LastBillId(), 3);
    EXPECT_EQ(Issues().PriorBillId(3), 2);
    EXPECT_EQ(Issues().NextBillId(1), 2);
    EXPECT_EQ(Issues().NextBillId(3), 0);
}

LANHE_DB_TEST_SUITE(TMaterialsOutTest);

} // namespace
