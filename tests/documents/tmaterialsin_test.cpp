/*
 * Exercises the receipt workflow object TMaterialsIn against a schema database: saving numbers a
 * receipt and its lines, loading, refusing bad input, deleting, copying, navigating by id, and
 * toggling audit, which moves material stock and requisition arrival. SetUp installs `Operator` as
 * CurrentOperator before creating the workflow object and seeds materials 1 and 2. Helpers read
 * single values back with SQL so each expectation checks stored rows, not only the in-memory bill.
 * Tests switch `Operator.LoginId` to act as writer, auditor or another user. The last two tests
 * run two workstations on separate connections and skip unless the database is Postgres.
 */
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tmaterialsin.h"
#include "documents/tstockrecompute.h"
#include "support/tschemadbtest.h"
#include "support/tworkstations.h"
#include "users/toperator.h"

#include <QSqlQuery>
#include <barrier>
#include <memory>

namespace {

// Receipts written and audited through the workflow by the operator `Operator` names.
class TMaterialsInTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first because everything after it goes through Db().
        TSchemaDbTest::SetUp();
        Operator.LoginId = QStringLiteral("writer");
        CurrentOperator = &Operator;
        // Created only after CurrentOperator is set and the test database is in place, so saves
        // record "writer" as Billman.
        m_receipts = std::make_unique<TMaterialsIn>();
        for (int id : {1, 2})
            Db().ExecSQL("insert into Materials (Id, Code, Name) values (:Id, :Code, :Name)",
                         {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("料%1").arg(id)}});
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the workflow object goes first, then the
        // operator pointer, then the database.
        m_receipts.reset();
        CurrentOperator = nullptr;
        TSchemaDbTest::TearDown();
    }

    // A null `appId` means the line belongs to no requisition. Fund is kept consistent with the
    // fixed price of 2.0, so Line(1, 10) carries Qty 10 and Fund 20.
    static RMaterialIndl Line(int materialId, double qty, const QVariant &appId = QVariant())
    {
        RMaterialIndl line;
        line.MaterialId = materialId;
        line.Qty = qty;
        line.Price = 2.0;
        line.Fund = qty * 2;
        line.AppId = appId;
        return line;
    }
    static RMaterialIn Receipt(const RMaterialIndls &lines, int signId = 1)
    {
        RMaterialIn bill;
        // The business date is fixed; the receipt number does not follow it, since numbering uses
        // the server clock, and ArrivedOn expects exactly this date after an audit.
        bill.BizDate = QDateTime(QDate(2009, 12, 1), QTime(0, 0));
        bill.TypeId = 1;
        bill.SignId = signId;
        bill.Lines = lines;
        return bill;
    }
    RMaterialIn Saved(const RMaterialIndls &lines, int signId = 1)
    {
        RMaterialIn bill = Receipt(lines, signId);
        QString reason;
        // EXPECT rather than ASSERT so the bill is still returned when the save fails; the refusal
        // reason is printed with the failure.
        EXPECT_TRUE(Receipts().SaveBill(bill, reason)) << reason.toStdString();
        return bill;
    }
    // Audit or un-audit as `login`.
    void Toggle(RMaterialIn &bill, const QString &login)
    {
        Operator.LoginId = login;
        EXPECT_TRUE(Receipts().ToggleAudit(bill));
        // Restores the default writer so later saves and deletes in the same test act as the
        // receipt's author again.
        Operator.LoginId = QStringLiteral("writer");
    }

    QVariant Value(const QString &sql, const TDBParameters &params = {})
    {
        QSqlQuery query = Db().Select(sql, params);
        // Yields a null QVariant when the query returns no row, which callers test with isNull().
        return query.next() ? query.value(0) : QVariant();
    }
    double Stock(int material) { return Value("select Stock from Materials where Id=:Id", {{"Id", material}}).toDouble(); }
    // dlId:MaterialId:Qty of every stored line of the receipt.
    QStringList StoredLines(int mastId)
    {
        QSqlQuery query = Db().Select("select dlId, MaterialId, Qty from materialsindl where MastId=:Id order by dlId",
                                      {{"Id", mastId}});
        QStringList lines;
        while (query.next())
            lines << QStringLiteral("%1:%2:%3").arg(query.value(0).toInt()).arg(query.value(1).toInt()).arg(query.value(2).toDouble());
        return lines;
    }
    // An audited, open requisition.
    void AddRequisition(int id, int materialId, double qty)
    {
        Db().ExecSQL("insert into materialsapp (Id, Code, MaterialId, Qty, Billman, Checkman, CheckTime) "
                     "values (:Id, :Code, :MaterialId, :Qty, 'writer', 'auditor', :Now)",
                     {{"Id", id}, {"Code", QStringLiteral("MA%1").arg(id)}, {"MaterialId", materialId}, {"Qty", qty},
                      {"Now", Db().ServerNow()}});
    }
    double Arrived(int requisition)
    {
        return Value("select ArrTotalQty from materialsapp where Id=:Id", {{"Id", requisition}}).toDouble();
    }
    QDate ArrivedOn(int requisition)
    {
        return Value("select ArrLastDate from materialsapp where Id=:Id", {{"Id", requisition}}).toDateTime().date();
    }
    // Null when nothing is in transit.
    QVariant Apps(int material)
    {
        const QVariant apps = Value("select Apps from Materials where Id=:Id", {{"Id", material}});
        // Converts non-null values to double so that comparisons with QVariant(70.0) match on type
        // as well as value.
        return apps.isNull() ? QVariant() : QVariant(apps.toDouble());
    }
    QString MonthCode(int sequence)
    {
        // "MI" plus the server's yyMM plus a four-digit sequence; sequence 42 in November 2009
        // gives "MI09110042".
        return QStringLiteral("MI%1%2").arg(Db().ServerNow().toString("yyMM")).arg(sequence, 4, 10, QLatin1Char('0'));
    }

    TMaterialsIn &Receipts() { return *m_receipts; }

    TOperator Operator;

private:
    // Made once the test's database is the process-wide one.
    std::unique_ptr<TMaterialsIn> m_receipts;
};

TEST_P(TMaterialsInTest, FirstSaveNumbersTheReceiptAndLaterSavesFollowTheScreen)
{
    RMaterialIn bill = Saved({Line(1, 10), Line(2, 20), Line(1, 30)});
    EXPECT_EQ(bill.Id, 1);
    EXPECT_EQ(bill.Code, MonthCode(1));
    EXPECT_EQ(bill.Billman, "writer");
    EXPECT_EQ(StoredLines(1), QStringList({"1:1:10", "2:2:20", "3:1:30"}));
    EXPECT_EQ(bill.Lines[2].dlId, 3);

    // The middle line removed, the first changed, one added.
    bill.Lines.removeAt(1);
    bill.Lines[0].Qty = 11.0;
    bill.Lines << Line(2, 40);
    bill.Notes = QStringLiteral("改");
    QString reason;
    ASSERT_TRUE(Receipts().SaveBill(bill, reason)) << reason.toStdString();
    // Kept lines keep their dlId, the removed dlId 2 is deleted, and the new line gets 4 rather
    // than reusing 2.
    EXPECT_EQ(StoredLines(1), QStringList({"1:1:11", "3:1:30", "4:2:40"}));
    EXPECT_EQ(bill.Code, MonthCode(1)) << "an update keeps its number";
    EXPECT_EQ(Value("select count(*) from materialsin").toInt(), 1);

    RMaterialIn loaded;
    ASSERT_TRUE(Receipts().LoadBill(1, loaded));
    EXPECT_EQ(loaded.Notes, QStringLiteral("改"));
    // Only the type id was saved; the type name comes from the database when the bill is loaded.
    EXPECT_EQ(loaded.TypeName, QStringLiteral("采购入库"));
    ASSERT_EQ(loaded.Lines.size(), 3);
    EXPECT_EQ(loaded.Lines[2].MaterialCode, "M2");
    EXPECT_TRUE(loaded.Lines[0].AppId.isNull());
    EXPECT_TRUE(loaded.Checkman.isEmpty());
    EXPECT_TRUE(loaded.CheckTime.isNull());

    // Every line removed on screen: the master stays, its lines go.
    loaded.Lines.clear();
    // Saving an empty line list is accepted and clears the stored lines while the master row
    // stays.
    ASSERT_TRUE(Receipts().SaveBill(loaded, reason));
    EXPECT_TRUE(StoredLines(1).isEmpty());
    // Id 2 was never created, so the load fails.
    EXPECT_FALSE(Receipts().LoadBill(2, loaded));
    EXPECT_EQ(loaded.Id, 1) << "a failed load leaves the record alone";
}

// The workstation's clock is years past both months: the number follows the server alone.
TEST_P(TMaterialsInTest, AFirstSaveTakesTheMonthOfTheServerClock)
{
    // Existing codes in each month make the next sequences 42 and 2, which proves the count is
    // kept per server month.
    Db().ExecSQL("insert into materialsin (Id, Code) values (1, 'MI09110041')");
    Db().ExecSQL("insert into materialsin (Id, Code) values (2, 'MI09120001')");
    struct TCase
    {
        QDateTime serverNow;
        QString code;
    };
    const TCase cases[] = {{QDateTime(QDate(2009, 11, 30), QTime(23, 59, 59)), "MI09110042"},
                           {QDateTime(QDate(2009, 12, 1), QTime(0, 0)), "MI09120002"}};
    for (const TCase &save : cases) {
        SCOPED_TRACE(save.code.toStdString());
        // Guards the premise: if the real clock were in the same month, a pass would not show that
        // the server clock was used.
        ASSERT_NE(QDateTime::currentDateTime().toString("yyMM"), save.serverNow.toString("yyMM"));
        // Every later save reads this clock. The lambda captures `save` by reference, which stays
        // valid for the iteration.
        Receipts().SetServerClock([&save] { return save.serverNow; });
        RMaterialIn bill = Saved({Line(1, 10)});
        EXPECT_EQ(bill.Code, save.code);
        EXPECT_EQ(Value("select Code from materialsin where Id=:Id", {{"Id", bill.Id}}).toString(), save.code);
    }
}

TEST_P(TMaterialsInTest, AReceiptWithoutDirectionOrTypeIsRefused)
{
    struct TCase
    {
        int signId;
        int typeId;
        QString reason;
    };
    // Direction values -2 and 0 are refused while -1 passes, because the {-1, 0} case fails only
    // on its type.
    for (const TCase &refused : {TCase{-2, 1, QStringLiteral("请选择方向.")}, TCase{0, 1, QStringLiteral("请选择方向.")},
                                 TCase{1, -1, QStringLiteral("请选择类别.")}, TCase{-1, 0, QStringLiteral("请选择类别.")}}) {
        RMaterialIn bill = Receipt({Line(1, 1)}, refused.signId);
        bill.TypeId = refused.typeId;
        QString reason;
        EXPECT_FALSE(Receipts().SaveBill(bill, reason));
        EXPECT_EQ(reason, refused.reason);
    }
    EXPECT_EQ(Value("select count(*) from materialsin").toInt(), 0);
}

TEST_P(TMaterialsInTest, AFailedSecondLineLeavesNoNumberAndTheRetryInsertsOnce)
{
    // Material 99 is not seeded, so inserting the second line fails inside the save.
    RMaterialIn bill = Receipt({Line(1, 10), Line(99, 20)});
    QString reason;
    EXPECT_THROW(Receipts().SaveBill(bill, reason), EDatabaseError) << "material 99 does not exist";
    // The failed save also restores the in-memory bill: no Id, no code, and no dlId on the first
    // line that was already written.
    EXPECT_EQ(bill.Id, 0);
    EXPECT_TRUE(bill.Code.isEmpty());
    EXPECT_EQ(bill.Lines[0].dlId, 0);
    EXPECT_EQ(Value("select count(*) from materialsin").toInt(), 0);

    bill.Lines[1].MaterialId = 2;
    ASSERT_TRUE(Receipts().SaveBill(bill, reason)) << reason.toStdString();
    // The retry still gets sequence 1, so the failed attempt consumed no number.
    EXPECT_EQ(bill.Code, MonthCode(1));
    EXPECT_EQ(Value("select count(*) from materialsin").toInt(), 1);
    EXPECT_EQ(StoredLines(bill.Id), QStringList({"1:1:10", "2:2:20"}));
}

TEST_P(TMaterialsInTest, StockFollowsAuditsAndMayGoNegative)
{
    // Starting stock is 0. The audit adds 100, issue 1 takes 30 and issue 2 returns 5: 100 - 30 +
    // 5 = 75. Un-auditing then removes the 100: 75 - 100 = -25.
    RMaterialIn receipt = Saved({Line(1, 100)});
    EXPECT_EQ(Stock(1), 0) << "an unaudited receipt counts nowhere";
    Toggle(receipt, "auditor");
    EXPECT_EQ(receipt.Checkman, "auditor");
    EXPECT_FALSE(receipt.CheckTime.isNull());
    EXPECT_EQ(Stock(1), 100);

    // Issues written as their workflow will store them: 30 out, 5 back.
    for (const auto &[id, signId, qty] : {std::tuple{1, 1, 30.0}, std::tuple{2, -1, 5.0}}) {
        Db().ExecSQL("insert into materialsout (Id, Code, SignId, Billman, Checkman, CheckTime) "
                     "values (:Id, :Code, :SignId, 'writer', 'auditor', :Now)",
                     {{"Id", id}, {"Code", QStringLiteral("MT%1").arg(id)}, {"SignId", signId}, {"Now", Db().ServerNow()}});
        Db().ExecSQL("insert into materialsoutdl (dlId, MastId, MaterialId, Qty) values (:Id, :Id, 1, :Qty)",
                     {{"Id", id}, {"Qty", qty}});
        // The issue rows were inserted by hand, so this recompute is what applies them to stock.
        TStockRecompute(Db()).RecomputeMaterialIssue(id);
    }
    EXPECT_EQ(Stock(1), 75);

    Toggle(receipt, "auditor");
    EXPECT_TRUE(receipt.Checkman.isEmpty());
    EXPECT_TRUE(receipt.CheckTime.isNull());
    EXPECT_TRUE(Value("select CheckTime from materialsin where Id=1").isNull());
    EXPECT_EQ(Stock(1), -25);
}

// Requisition 1 asks 100 of material 1, requisition 2 asks 10 of material 2; both audited.
TEST_P(TMaterialsInTest, AuditingReceiptLinesMovesTheArrivalOfTheirRequisitions)
{
    AddRequisition(1, 1, 100);
    AddRequisition(2, 2, 10);
    // Receipt lines: 30 of material 1 against requisition 1, 5 of material 1 against no
    // requisition, and 15 of material 2 against requisition 2.
    RMaterialIn receipt = Saved({Line(1, 30, 1), Line(1, 5), Line(2, 15, 2)});
    EXPECT_EQ(Arrived(1), 0) << "an unaudited receipt counts nowhere";

    Toggle(receipt, "auditor");
    EXPECT_EQ(Arrived(1), 30);
    EXPECT_EQ(ArrivedOn(1), QDate(2009, 12, 1));
    EXPECT_EQ(Arrived(2), 15);
    // Apps is 100 - 30 = 70; the free line of 5 adds to stock (30 + 5 = 35) but not to arrival.
    EXPECT_EQ(Apps(1), QVariant(70.0)) << "only the line naming the requisition counts against it";
    // Requisition 2 received 15 of the 10 it asked for, so nothing of it remains in transit.
    EXPECT_TRUE(Apps(2).isNull()) << "an over-arrived requisition is no longer in transit";
    EXPECT_EQ(Stock(1), 35);

    Toggle(receipt, "auditor");
    // Un-auditing reverses every effect, and the arrival date goes back to null.
    EXPECT_EQ(Arrived(1), 0);
    EXPECT_TRUE(Value("select ArrLastDate from materialsapp where Id=1").isNull());
    EXPECT_EQ(Arrived(2), 0);
    EXPECT_EQ(Apps(1), QVariant(100.0));
    EXPECT_EQ(Apps(2), QVariant(10.0));
    EXPECT_EQ(Stock(1), 0);
}

TEST_P(TMaterialsInTest, ARequisitionDeletedMeanwhileDoesNotStopTheAudit)
{
    AddRequisition(1, 1, 100);
    RMaterialIn receipt = Saved({Line(1, 30, 1), Line(2, 4)});
    // Requisition 1 is removed after the receipt line was saved referring to it.
    Db().ExecSQL("delete from materialsapp where Id=1");

    Toggle(receipt, "auditor");
    EXPECT_EQ(receipt.Checkman, "auditor");
    // Both lines still reach stock, including the one whose requisition is gone.
    EXPECT_EQ(Stock(1), 30);
    EXPECT_EQ(Stock(2), 4);
    Toggle(receipt, "auditor");
    EXPECT_TRUE(receipt.Checkman.isEmpty());
    EXPECT_EQ(Stock(1), 0);
    EXPECT_EQ(Stock(2), 0);
}

TEST_P(TMaterialsInTest, OnlyTheAuditorUnaudits)
{
    RMaterialIn receipt = Saved({Line(1, 100)});
    Toggle(receipt, "auditor");
    Operator.LoginId = QStringLiteral("other");
    // The refusal is a false return plus an info prompt, with no exception.
    EXPECT_FALSE(Receipts().ToggleAudit(receipt));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("你不是审核人不能取消审核"));
    EXPECT_EQ(receipt.Checkman, "auditor");
    // Neither the in-memory bill nor the stored row loses its auditor.
    EXPECT_EQ(Value("select Checkman from materialsin where Id=1").toString(), "auditor");
    EXPECT_EQ(Stock(1), 100);
}

TEST_P(TMaterialsInTest, AStaleScreenCannotChangeAReceiptAuditedElsewhere)
{
    RMaterialIn screen = Saved({Line(1, 100)});
    // Two in-memory copies of the same receipt; only `elsewhere` is audited, so `screen` still
    // looks unaudited.
    RMaterialIn elsewhere;
    ASSERT_TRUE(Receipts().LoadBill(screen.Id, elsewhere));
    Toggle(elsewhere, "auditor");

    screen.Lines[0].Qty = 500.0;
    screen.Lines << Line(2, 7);
    QString reason;
    EXPECT_FALSE(Receipts().SaveBill(screen, reason));
    // Both refusal reasons name the user who audited, read from the database rather than from the
    // stale screen.
    EXPECT_EQ(reason, QStringLiteral("单据已经被其他用户auditor审核,不允许修改."));
    EXPECT_FALSE(Receipts().DeleteBill(screen, reason));
    EXPECT_EQ(reason, QStringLiteral("单据已经被其他用户auditor审核,不允许删除."));
    EXPECT_EQ(StoredLines(screen.Id), QStringList({"1:1:100"}));
    EXPECT_EQ(Stock(1), 100);
    EXPECT_EQ(Stock(2), 0);

    // Auditing again from the stale screen is refused too, and the screen learns the audit.
    EXPECT_THROW(Receipts().ToggleAudit(screen), EError);
    EXPECT_EQ(screen.Checkman, "auditor");
    // The unsaved edit to 500 is overwritten by the stored quantity when the screen reloads.
    EXPECT_EQ(screen.Lines[0].Qty.toDouble(), 100);
    EXPECT_EQ(Stock(1), 100);
}

TEST_P(TMaterialsInTest, DeleteIsTheWritersWhileUnaudited)
{
    RMaterialIn receipt = Saved({Line(1, 100)});
    QString reason;
    Operator.LoginId = QStringLiteral("other");
    // A user other than the Billman is refused with a reason naming both users, and the lines stay
    // in place.
    EXPECT_FALSE(Receipts().DeleteBill(receipt, reason));
    EXPECT_EQ(reason, QStringLiteral("操作员other不是单据的编制人writer,不允许删除."));
    EXPECT_EQ(StoredLines(receipt.Id).size(), 1);

    Operator.LoginId = QStringLiteral("writer");
    ASSERT_TRUE(Receipts().DeleteBill(receipt, reason)) << reason.toStdString();
    EXPECT_EQ(Value("select count(*) from materialsin").toInt(), 0);
    EXPECT_EQ(Value("select count(*) from materialsindl").toInt(), 0);
    // Deleting or saving again after a delete both report that the record is gone.
    EXPECT_FALSE(Receipts().DeleteBill(receipt, reason));
    EXPECT_EQ(reason, QStringLiteral("记录已经被其他用户删除."));
    EXPECT_FALSE(Receipts().SaveBill(receipt, reason));
    EXPECT_EQ(reason, QStringLiteral("记录已经被其他用户删除."));
}

TEST_P(TMaterialsInTest, ACopyIsANewReceiptWithEveryLine)
{
    RMaterialIn source = Saved({Line(1, 10, 5), Line(2, 20)});
    Toggle(source, "auditor");
    Operator.LoginId = QStringLiteral("copier");
    // The copy is made after the source was audited and while "copier" is logged in.
    RMaterialIn copy = Receipts().CopyBill(source);
    EXPECT_EQ(copy.Id, 0);
    EXPECT_TRUE(copy.Code.isEmpty());
    EXPECT_TRUE(copy.Checkman.isEmpty());
    EXPECT_TRUE(copy.CheckTime.isNull());
    EXPECT_EQ(copy.Billman, "copier");
    // The copy's business date has a midnight time of day.
    EXPECT_EQ(copy.BizDate.toDateTime().time(), QTime(0, 0));
    ASSERT_EQ(copy.Lines.size(), 2);
    EXPECT_EQ(copy.Lines[0].dlId, 0);
    // Lines lose their dlId but keep their requisition id.
    EXPECT_EQ(copy.Lines[0].AppId.toInt(), 5);
    QString reason;
    ASSERT_TRUE(Receipts().SaveBill(copy, reason)) << reason.toStdString();
    // The source took sequence 1, so the copy takes 2.
    EXPECT_EQ(copy.Code, MonthCode(2));
    EXPECT_EQ(StoredLines(source.Id), QStringList({"1:1:10", "2:2:20"})) << "the source is untouched";
}

TEST_P(TMaterialsInTest, NavigationStepsThroughTheStoredIds)
{
    // An empty table has no last id, and 0 stands for none.
    EXPECT_EQ(Receipts().LastBillId(), 0);
    for (int i = 0; i < 3; ++i)
        Saved({Line(1, 1)});
    // Lines are deleted before their master.
    Db().ExecSQL("delete from materialsindl where MastId=2");
    Db().ExecSQL("delete from materialsin where Id=2");
    EXPECT_EQ(Receipts().LastBillId(), 3);
    // Stepping skips the gap left by Id 2, and each end returns 0.
    EXPECT_EQ(Receipts().PriorBillId(3), 1);
    EXPECT_EQ(Receipts().NextBillId(1), 3);
    EXPECT_EQ(Receipts().NextBillId(3), 0);
    EXPECT_EQ(Receipts().PriorBillId(1), 0);
}

TEST_P(TMaterialsInTest, WorkstationsSavingTogetherGetDistinctIdsAndNumbers)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one SQLite writer at a time";
    // The barrier makes both stations start saving at the same moment.
    std::barrier ready(2);
    const QStringList failures = TWorkstations::Run(TestDatabase(), 2, [&](TDatabase &database, int) {
        TMaterialsIn receipts(database);
        ready.arrive_and_wait();
        for (int i = 0; i < 50; ++i) {
            RMaterialIn bill = Receipt({Line(1, 1), Line(2, 2)});
            QString reason;
            // A refused save is turned into an exception so that the station fails.
            if (!receipts.SaveBill(bill, reason))
                throw EError(reason);
        }
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // Two stations times 50 saves gives 100 receipts. With 100 distinct codes spanning
    // MonthCode(1) to MonthCode(100), no number is skipped or shared, and the 200 lines all get
    // distinct ids.
    EXPECT_EQ(Value("select count(distinct Id) from materialsin").toInt(), 100);
    EXPECT_EQ(Value("select count(distinct Code) from materialsin").toInt(), 100);
    EXPECT_EQ(Value("select min(Code) from materialsin").toString(), MonthCode(1));
    EXPECT_EQ(Value("select max(Code) from materialsin").toString(), MonthCode(100));
    EXPECT_EQ(Value("select count(distinct dlId) from materialsindl").toInt(), 200);
}

TEST_P(TMaterialsInTest, AuditsAtTheSameMomentLoseNothing)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one SQLite writer at a time";
    struct TCase
    {
        RMaterialIndls first;
        RMaterialIndls second;
        double stock1;
        double stock2;
    };
    // In the second case the two receipts name the materials in opposite orders, giving 10 + 100 =
    // 110 and 20 + 200 = 220.
    const TCase cases[] = {
        {{Line(1, 100)}, {Line(1, 50)}, 150, 0},
        {{Line(1, 10), Line(2, 20)}, {Line(2, 200), Line(1, 100)}, 110, 220},
    };
    for (const TCase &audits : cases) {
        // The audit marks are cleared before the rows are deleted, and the second case's expected
        // 110 excludes the 150 left by the first case.
        Db().ExecSQL("update materialsin set Checkman=null, CheckTime=null");
        Db().ExecSQL("delete from materialsindl");
        Db().ExecSQL("delete from materialsin");
        const QList<int> ids = {Saved(audits.first).Id, Saved(audits.second).Id};
        std::barrier ready(2);
        const QStringList failures = TWorkstations::Run(TestDatabase(), 2, [&](TDatabase &database, int station) {
            TMaterialsIn receipts(database);
            RMaterialIn bill;
            ready.arrive_and_wait();
            // The station index picks the receipt, so each station loads and audits a different
            // receipt on its own connection.
            if (!receipts.LoadBill(ids[station], bill) || !receipts.ToggleAudit(bill))
                throw EError("audit failed");
        });
        ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
        EXPECT_EQ(Stock(1), audits.stock1);
        EXPECT_EQ(Stock(2), audits.stock2);
    }
}

// The TEST_P cases run for each database parameter this macro instantiates; IsPostgres
// distinguishes the backends.
LANHE_DB_TEST_SUITE(TMaterialsInTest);

} // namespace
