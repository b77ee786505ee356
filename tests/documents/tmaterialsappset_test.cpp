/*
 * Tests TMaterialsAppSet, the store of material requisitions. It covers monthly numbering and
 * refused input, and audit and cancel toggling with who may undo them. It follows the in-transit
 * quantity kept in Materials.Apps as audits, arrivals, cancels and resumes change it. It also
 * covers stale records, raising drafts all or nothing, and the list view. Two Postgres-only tests
 * run workstations concurrently. The fixture logs in "writer"; helpers switch LoginId to act as
 * someone else and switch back.
 */
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "documents/tmaterialsappset.h"
#include "support/tschemadbtest.h"
#include "support/tworkstations.h"
#include "users/toperator.h"

#include <QSqlQuery>
#include <barrier>
#include <memory>

namespace {

// Requisitions written, audited and cancelled by the operator `Operator` names.
class TMaterialsAppSetTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        Operator.LoginId = QStringLiteral("writer");
        CurrentOperator = &Operator;
        // Created after CurrentOperator is set. TearDown resets it before clearing the operator
        // and closing the database.
        m_set = std::make_unique<TMaterialsAppSet>();
        for (int id : {1, 2})
            Db().ExecSQL("insert into Materials (Id, Code, Name, S1) values (:Id, :Code, :Name, :S1)",
                         {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("料%1").arg(id)},
                          {"S1", QStringLiteral("规格%1").arg(id)}});
    }
    void TearDown() override
    {
        m_set.reset();
        CurrentOperator = nullptr;
        TSchemaDbTest::TearDown();
    }

    // An unsaved requisition; its Id stays 0 until a save succeeds.
    static RMaterialApp Requisition(int materialId, double qty)
    {
        RMaterialApp bill;
        bill.MaterialId = materialId;
        bill.Qty = qty;
        bill.AppDate = QDateTime(QDate(2009, 12, 1), QTime(0, 0));
        return bill;
    }
    RMaterialApp Saved(int materialId, double qty)
    {
        RMaterialApp bill = Requisition(materialId, qty);
        QString reason;
        // EXPECT rather than ASSERT so the helper can return the bill, unsaved if the save failed.
        EXPECT_TRUE(Apps().SaveBill(bill, reason)) << reason.toStdString();
        return bill;
    }
    // Audit or un-audit, cancel or resume as `login`, expecting success.
    void Audit(RMaterialApp &bill, const QString &login = QStringLiteral("auditor"))
    {
        // Back to "writer" afterwards, so later saves are written by the writer.
        Operator.LoginId = login;
        EXPECT_TRUE(Apps().ToggleAudit(bill));
        Operator.LoginId = QStringLiteral("writer");
    }
    void Cancel(RMaterialApp &bill, const QString &login = QStringLiteral("auditor"))
    {
        Operator.LoginId = login;
        EXPECT_TRUE(Apps().ToggleCancel(bill));
        Operator.LoginId = QStringLiteral("writer");
    }
    // An audited receipt of `qty` against the requisition.
    void Arrive(int requisition, int materialId, double qty)
    {
        // Next Id as max+1, or 1 on an empty table; sound only while a single connection writes
        // receipts.
        const int id = Value("select coalesce(max(Id),0)+1 from materialsin").toInt();
        // The receipt is inserted already audited. Its line's AppId ties it to the requisition, so
        // a later audit counts it as arrived.
        Db().ExecSQL("insert into materialsin (Id, Code, BizDate, SignId, TypeId, Checkman, CheckTime) "
                     "values (:Id, :Code, :BizDate, 1, 1, 'auditor', :Now)",
                     {{"Id", id}, {"Code", QStringLiteral("MI%1").arg(id)},
                      {"BizDate", QDateTime(QDate(2009, 12, 5), QTime(0, 0))}, {"Now", Db().ServerNow()}});
        Db().ExecSQL("insert into materialsindl (dlId, MastId, MaterialId, Qty, AppId) values (:Id, :Id, :MaterialId, :Qty, :AppId)",
                     {{"Id", id}, {"MaterialId", materialId}, {"Qty", qty}, {"AppId", requisition}});
    }

    QVariant Value(const QString &sql, const TDBParameters &params = {})
    {
        QSqlQuery query = Db().Select(sql, params);
        return query.next() ? query.value(0) : QVariant();
    }
    // Null when nothing is in transit.
    QVariant InTransit(int material)
    {
        // Converting to double lets expectations compare with values like 100.0 whatever type the
        // column returns.
        const QVariant apps = Value("select Apps from Materials where Id=:Id", {{"Id", material}});
        return apps.isNull() ? QVariant() : QVariant(apps.toDouble());
    }
    QString MonthCode(int sequence)
    {
        // "MA", the server's yyMM, then the sequence padded to four digits: sequence 7 ends in
        // 0007.
        return QStringLiteral("MA%1%2").arg(Db().ServerNow().toString("yyMM")).arg(sequence, 4, 10, QLatin1Char('0'));
    }

    TMaterialsAppSet &Apps() { return *m_set; }

    TOperator Operator;

private:
    std::unique_ptr<TMaterialsAppSet> m_set;
};

TEST_P(TMaterialsAppSetTest, AFirstSaveNumbersTheRequisitionAndAnUpdateKeepsTheNumber)
{
    RMaterialApp bill = Saved(1, 100);
    EXPECT_EQ(bill.Id, 1);
    EXPECT_EQ(bill.Code, MonthCode(1));
    EXPECT_EQ(bill.Billman, "writer");
    // ArrTotalQty stays null until the requisition is audited.
    EXPECT_TRUE(Value("select ArrTotalQty from materialsapp where Id=1").isNull());

    bill.Qty = 80.0;
    bill.Notes = QStringLiteral("加急");
    QString reason;
    // Updating keeps the code. LoadBill also brings back the material's S1 text.
    ASSERT_TRUE(Apps().SaveBill(bill, reason)) << reason.toStdString();
    RMaterialApp stored;
    ASSERT_TRUE(Apps().LoadBill(1, stored));
    EXPECT_EQ(stored.Code, MonthCode(1));
    EXPECT_EQ(stored.Qty.toDouble(), 80);
    EXPECT_EQ(stored.Notes, QStringLiteral("加急"));
    EXPECT_EQ(stored.MaterialS1, QStringLiteral("规格1"));
    // The next new requisition takes sequence 2.
    EXPECT_EQ(Saved(2, 5).Code, MonthCode(2));
}

TEST_P(TMaterialsAppSetTest, BadInputIsRefusedAndWritesNothing)
{
    struct TCase
    {
        int material;
        QVariant qty;
        QString reason;
    };
    // Zero, negative and null quantities share one reason; material 9 does not exist.
    const TCase cases[] = {
        {1, 0.0, QStringLiteral("数量必须大于0.")},
        {1, -5.0, QStringLiteral("数量必须大于0.")},
        {1, QVariant(), QStringLiteral("数量必须大于0.")},
        {9, 10.0, QStringLiteral("原料不存在,可能已经被其他用户删除.")},
    };
    for (const TCase &input : cases) {
        RMaterialApp bill = Requisition(input.material, 0);
        bill.Qty = input.qty;
        QString reason;
        EXPECT_FALSE(Apps().SaveBill(bill, reason));
        EXPECT_EQ(reason, input.reason);
        // A refused bill keeps Id 0, and the table stays empty.
        EXPECT_EQ(bill.Id, 0);
    }
    EXPECT_EQ(Value("select count(*) from materialsapp").toInt(), 0);
}

TEST_P(TMaterialsAppSetTest, AuditingCountsTheOutstandingQuantityInTransit)
{
    RMaterialApp bill = Saved(1, 100);
    EXPECT_TRUE(InTransit(1).isNull());
    Audit(bill);
    EXPECT_EQ(bill.Checkman, "auditor");
    EXPECT_FALSE(bill.CheckTime.isNull());
    // Audit sets the arrived quantity to 0, so 100-0 = 100 is in transit; un-auditing sets Apps
    // back to null, not 0.
    EXPECT_EQ(bill.ArrTotalQty.toDouble(), 0);
    EXPECT_EQ(InTransit(1), 100.0);
    Audit(bill);
    EXPECT_TRUE(bill.Checkman.isEmpty());
    EXPECT_TRUE(bill.CheckTime.isNull());
    EXPECT_TRUE(InTransit(1).isNull());
}

TEST_P(TMaterialsAppSetTest, OnlyTheAuditorUnauditsAndOnlyTheCancellerResumes)
{
    RMaterialApp bill = Saved(1, 100);
    // Audited by "a": "b" can neither un-audit nor resume, and the stored state is unchanged.
    Audit(bill, "a");
    Operator.LoginId = QStringLiteral("b");
    EXPECT_FALSE(Apps().ToggleAudit(bill));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("你不是审核人不能取消审核"));
    EXPECT_EQ(Value("select Checkman from materialsapp where Id=1").toString(), "a");

    Cancel(bill, "a");
    EXPECT_EQ(bill.Cancelman, "a");
    Operator.LoginId = QStringLiteral("b");
    EXPECT_FALSE(Apps().ToggleCancel(bill));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("你不是中止人不能取消中止"));
    EXPECT_FALSE(Value("select CancelTime from materialsapp where Id=1").isNull());
    // A cancelled requisition puts nothing in transit.
    EXPECT_TRUE(InTransit(1).isNull());

    Cancel(bill, "a");
    EXPECT_TRUE(bill.Cancelman.isEmpty());
    // Resuming counts the outstanding 100 again.
    EXPECT_EQ(InTransit(1), 100.0);
}

TEST_P(TMaterialsAppSetTest, InTransitFollowsArrivalsCancelsAndResumes)
{
    RMaterialApp first = Saved(1, 100);
    RMaterialApp second = Saved(1, 20);
    // The arrival of 30 exists before the audit and is counted by it. Outstanding is 70 from the
    // first plus 20 from the second, which makes 90. Cancelling the first leaves 20; resuming it
    // gives 90 again.
    Arrive(first.Id, 1, 30);
    Audit(first);
    Audit(second);
    EXPECT_EQ(first.ArrTotalQty.toDouble(), 30);
    EXPECT_EQ(InTransit(1), 90.0);
    Cancel(first);
    EXPECT_EQ(InTransit(1), 20.0);
    Cancel(first);
    EXPECT_EQ(InTransit(1), 90.0);

    // Over-delivered: complete, and nothing negative in transit.
    RMaterialApp over = Saved(2, 100);
    // 120 arrived against 100: the outstanding quantity stops at zero, so Apps stays null rather
    // than -20.
    Arrive(over.Id, 2, 120);
    Audit(over);
    EXPECT_EQ(over.ArrTotalQty.toDouble(), 120);
    EXPECT_TRUE(InTransit(2).isNull());
}

TEST_P(TMaterialsAppSetTest, AnUnauditedRequisitionIsNeitherCancelledNorKeptFromDeletion)
{
    RMaterialApp bill = Saved(1, 100);
    // Cancelling an unaudited requisition fails without any message.
    EXPECT_FALSE(Apps().ToggleCancel(bill));
    EXPECT_TRUE(Prompter.Infos.isEmpty());
    EXPECT_TRUE(Value("select CancelTime from materialsapp where Id=1").isNull());

    RMaterialApp audited = Saved(2, 10);
    Audit(audited);
    // Deleting an audited requisition fails, also without a message; the unaudited one deletes.
    EXPECT_FALSE(Apps().DeleteBill(audited.Id)) << "an audited requisition stays";
    EXPECT_TRUE(Prompter.Infos.isEmpty());
    EXPECT_TRUE(Apps().DeleteBill(bill.Id));
    EXPECT_EQ(Value("select count(*) from materialsapp").toInt(), 1);
}

TEST_P(TMaterialsAppSetTest, AStaleRecordCannotChangeARequisitionAuditedElsewhere)
{
    RMaterialApp screen = Saved(1, 100);
    RMaterialApp elsewhere;
    // A second copy is loaded and audited, so `screen` still holds the unaudited state.
    ASSERT_TRUE(Apps().LoadBill(screen.Id, elsewhere));
    Audit(elsewhere);

    screen.Qty = 500.0;
    QString reason;
    // The save is refused with the auditor named, and the stored quantity is untouched.
    EXPECT_FALSE(Apps().SaveBill(screen, reason));
    EXPECT_EQ(reason, QStringLiteral("单据已经被其他用户auditor审核,不允许修改."));
    EXPECT_EQ(Value("select Qty from materialsapp where Id=1").toDouble(), 100);

    // Auditing again from the stale record changes nothing and the record learns the audit.
    Operator.LoginId = QStringLiteral("other");
    // From the stale record the toggle would audit. Since the stored state differs, it refuses and
    // refreshes `screen` with the audit, and in transit stays 100.
    EXPECT_FALSE(Apps().ToggleAudit(screen));
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("申购单已经被其他用户修改,操作没有完成.\r\n请查看它现在的状态后再操作."));
    EXPECT_EQ(screen.Checkman, "auditor");
    EXPECT_EQ(Value("select Checkman from materialsapp where Id=1").toString(), "auditor");
    EXPECT_EQ(InTransit(1), 100.0);

    Db().ExecSQL("delete from materialsapp");
    // A row deleted under the record is reported as deleted.
    EXPECT_FALSE(Apps().SaveBill(screen, reason));
    EXPECT_EQ(reason, QStringLiteral("记录已经被其他用户删除."));
}

TEST_P(TMaterialsAppSetTest, RaisingDraftsNumbersThemInOneTransaction)
{
    // Drafts are numbered in list order: material 2 comes first and gets sequence 1. With auditing
    // on, the writer is also the auditor and both quantities go in transit.
    const QList<RRequisitionDraft> drafts = {{2, "M2", "料2", "规格2", "只", 40}, {1, "M1", "料1", "规格1", "张", 7.5}};
    QList<RMaterialApp> raised;
    QString reason;
    ASSERT_TRUE(Apps().RaiseBills(drafts, true, raised, reason)) << reason.toStdString();
    ASSERT_EQ(raised.size(), 2);
    EXPECT_EQ(raised[0].Code, MonthCode(1));
    EXPECT_EQ(raised[1].Code, MonthCode(2));
    EXPECT_EQ(raised[0].MaterialId, 2);
    EXPECT_EQ(raised[0].Billman, "writer");
    EXPECT_EQ(raised[0].Checkman, "writer");
    EXPECT_EQ(InTransit(2), 40.0);
    EXPECT_EQ(InTransit(1), 7.5);

    // Raised without audit: the new bill is unaudited, and in transit for material 2 is unchanged.
    ASSERT_TRUE(Apps().RaiseBills({drafts[0]}, false, raised, reason)) << reason.toStdString();
    EXPECT_TRUE(raised[0].Checkman.isEmpty());
    EXPECT_EQ(InTransit(2), 40.0) << "unaudited counts nowhere";
}

TEST_P(TMaterialsAppSetTest, OneBadDraftRaisesNothing)
{
    struct TCase
    {
        RRequisitionDraft bad;
        QString reason;
    };
    const TCase cases[] = {
        {{1, "M1", "料1", "", "", 0}, QStringLiteral("原料M1的数量必须大于0.")},
        {{9, "M9", "料9", "", "", 5}, QStringLiteral("原料M9不存在,可能已经被其他用户删除.")},
    };
    for (const TCase &input : cases) {
        QList<RMaterialApp> raised;
        QString reason;
        // A good draft precedes the bad one, yet nothing is written: no rows, no raised bills and
        // no quantity in transit.
        EXPECT_FALSE(Apps().RaiseBills({{2, "M2", "料2", "", "", 40}, input.bad}, true, raised, reason));
        EXPECT_EQ(reason, input.reason);
        EXPECT_TRUE(raised.isEmpty());
    }
    EXPECT_EQ(Value("select count(*) from materialsapp").toInt(), 0);
    EXPECT_TRUE(InTransit(2).isNull());
}

TEST_P(TMaterialsAppSetTest, TheListShowsEveryRequisitionWithItsMaterial)
{
    RMaterialApp bill = Saved(2, 12);
    Audit(bill);
    TMaterialsAppSet list;
    // Loads every requisition together with its material's code and S1.
    list.OpenAll();
    ASSERT_EQ(list.RecordCount(), 1);
    const RMaterialApp row = list.Record();
    EXPECT_EQ(row.Code, MonthCode(1));
    EXPECT_EQ(row.MaterialCode, "M2");
    EXPECT_EQ(row.MaterialS1, QStringLiteral("规格2"));
    EXPECT_EQ(row.Checkman, "auditor");
    EXPECT_EQ(row.ArrTotalQty.toDouble(), 0);

    RMaterialApp added = Saved(1, 3);
    // Adds a bill saved elsewhere to the loaded list, which then stands on the new row.
    list.AppendRecord(added);
    EXPECT_EQ(list.RecordCount(), 2);
    EXPECT_EQ(list.Record().Code, MonthCode(2));
}

TEST_P(TMaterialsAppSetTest, WorkstationsAddingTogetherGetDistinctNumbers)
{
    // Concurrency needs several writers at once.
    if (!IsPostgres())
        GTEST_SKIP() << "one SQLite writer at a time";
    // Both stations wait here, so their saves overlap and compete for numbers.
    std::barrier ready(2);
    // Each station gets its own database connection. An EError thrown by the lambda comes back as
    // a failure text.
    const QStringList failures = TWorkstations::Run(TestDatabase(), 2, [&](TDatabase &database, int) {
        TMaterialsAppSet apps(database);
        ready.arrive_and_wait();
        for (int i = 0; i < 50; ++i) {
            RMaterialApp bill = Requisition(1, 1);
            QString reason;
            if (!apps.SaveBill(bill, reason))
                throw EError(reason);
        }
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // 100 saves give 100 distinct Ids and codes. With the highest code at sequence 100, no
    // sequence beyond the count was used.
    EXPECT_EQ(Value("select count(distinct Id) from materialsapp").toInt(), 100);
    EXPECT_EQ(Value("select count(distinct Code) from materialsapp").toInt(), 100);
    EXPECT_EQ(Value("select max(Code) from materialsapp").toString(), MonthCode(100));
}

TEST_P(TMaterialsAppSetTest, AWorkstationLoadedBeforeAnotherAuditedChangesNothing)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one SQLite writer at a time";
    const int id = Saved(1, 100).Id;
    // Station 0 audits as "a"; both stations read the same operator object.
    Operator.LoginId = QStringLiteral("a");
    // `loaded` makes both stations load before either acts; `audited` makes station 1 act only
    // after station 0's audit.
    std::barrier loaded(2);
    std::barrier audited(2);
    QString reason;
    bool saved = true;
    bool toggled = true;
    const QStringList failures = TWorkstations::Run(TestDatabase(), 2, [&](TDatabase &database, int station) {
        TMaterialsAppSet apps(database);
        RMaterialApp bill;
        apps.LoadBill(id, bill);
        loaded.arrive_and_wait();
        if (station == 0) {
            apps.ToggleAudit(bill);
            audited.arrive_and_wait();
            return;
        }
        audited.arrive_and_wait();
        bill.Qty = 500.0;
        saved = apps.SaveBill(bill, reason);
        // Station 1 still holds the unaudited record, so both its save and its audit are refused.
        toggled = apps.ToggleAudit(bill);
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_FALSE(saved);
    EXPECT_EQ(reason, QStringLiteral("单据已经被其他用户a审核,不允许修改."));
    EXPECT_FALSE(toggled) << "the audit it would repeat is already stored";
    EXPECT_EQ(Value("select Qty from materialsapp where Id=:Id", {{"Id", id}}).toDouble(), 100);
    EXPECT_EQ(Value("select Checkman from materialsapp where Id=:Id", {{"Id", id}}).toString(), "a");
    // Only the one audit counts: 100 in transit.
    EXPECT_EQ(InTransit(1), 100.0);
}

LANHE_DB_TEST_SUITE(TMaterialsAppSetTest);

} // namespace
