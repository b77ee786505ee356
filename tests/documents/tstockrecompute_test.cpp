/*
 * Tests TStockRecompute and TStockDrift. Helpers insert materials, document masters and lines
 * straight into the tables, and a master counts as audited once Checkman and CheckTime are filled.
 * Each test calls a recompute for one document and reads the stored figures back. The expectations
 * define the figures: Materials.Stock is audited receipts minus audited issues with SignId
 * applied. Materials.Apps is what open requisitions still await, materialsapp.ArrTotalQty and
 * ArrLastDate are what arrived and when, and touchans.ComQty is the signed completed quantity.
 * TStockDrift.Check lists stored figures that differ from recomputed ones, and Fix writes them
 * back. TConcurrentAudits audits from two connections inside open transactions to show that
 * recomputes neither lose sums nor deadlock.
 */
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "documents/tstockdrift.h"
#include "documents/tstockrecompute.h"
#include "support/tschemadbtest.h"
#include "support/tworkstations.h"

#include <QSqlQuery>
#include <barrier>
#include <chrono>
#include <thread>

namespace {

// Documents written as the screens store them, audited when an auditor is named.
class TStockRecomputeTest : public TSchemaDbTest
{
protected:
    // Only Id, code and name are written; Stock and Apps are left for the recomputation to set.
    void AddMaterial(int id)
    {
        Db().ExecSQL("insert into Materials (Id, Code, Name) values (:Id, :Code, :Name)",
                     {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("料%1").arg(id)}});
    }

    // A master of `table` (materialsin, materialsout, productsin).
    void AddMaster(const QString &table, int id, int signId, const QString &checkman = "auditor",
                   const QString &bizDate = "2009-12-01 00:00:00")
    {
        // An empty checkman binds typed nulls to Checkman and CheckTime, which is how an unaudited
        // master is stored. Any other name records an audit at 2009-12-02 08:00.
        Db().ExecSQL(QStringLiteral("insert into %1 (Id, Code, BizDate, SignId, Billman, Checkman, CheckTime) "
                                    "values (:Id, :Code, :BizDate, :SignId, :Billman, :Checkman, :CheckTime)")
                         .arg(table),
                     {{"Id", id},
                      {"Code", QStringLiteral("X%1").arg(id)},
                      {"BizDate", QDateTime::fromString(bizDate, "yyyy-MM-dd hh:mm:ss")},
                      {"SignId", signId},
                      {"Billman", "writer"},
                      {"Checkman", checkman.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(checkman)},
                      {"CheckTime", checkman.isEmpty() ? QVariant(QMetaType::fromType<QDateTime>())
                                                       : QVariant(QDateTime(QDate(2009, 12, 2), QTime(8, 0)))}});
    }

    // A line of `table` (materialsindl, materialsoutdl) for a material, or of productsindl for an
    // order; receipt lines may name a requisition.
    void AddLine(const QString &table, int mastId, int keyId, double qty, const QVariant &appId = QVariant())
    {
        // productsindl lines key on the production order, the material tables on MaterialId. Only
        // materialsindl has an AppId column, so that column and its parameter, null when no
        // requisition is given, are added just for it.
        const QString key = table == "productsindl" ? "TouchanId" : "MaterialId";
        const bool requisition = table == "materialsindl";
        TDBParameters params{{"MastId", mastId}, {"Key", keyId}, {"Qty", qty}};
        if (requisition)
            params << TDBParameter{"AppId", appId.isValid() ? appId : QVariant(QMetaType::fromType<int>())};
        // dlId is the table's current maximum plus one (1 on an empty table), taken inside the
        // insert, so lines of all masters in a table get distinct ids. %3 and %4 expand to nothing
        // for tables without AppId.
        Db().ExecSQL(QStringLiteral("insert into %1 (dlId, MastId, %2, Qty%3) values ((select coalesce(max(dlId), 0)+1 from %1), "
                                    ":MastId, :Key, :Qty%4)")
                         .arg(table, key, requisition ? ", AppId" : "", requisition ? ", :AppId" : ""),
                     params);
    }

    void AddRequisition(int id, int materialId, double qty)
    {
        // Requisitions are created already audited, dated before any receipt.
        Db().ExecSQL("insert into materialsapp (Id, Code, MaterialId, Qty, Checkman, CheckTime) "
                     "values (:Id, :Code, :MaterialId, :Qty, 'auditor', :CheckTime)",
                     {{"Id", id}, {"Code", QStringLiteral("MA%1").arg(id)}, {"MaterialId", materialId}, {"Qty", qty},
                      {"CheckTime", QDateTime(QDate(2009, 11, 1), QTime(8, 0))}});
    }

    void SetAudit(const QString &table, int id, bool audited)
    {
        // Changes only the master's audit columns; the caller must run the recompute for the
        // change to reach any stored figure.
        Db().ExecSQL(QStringLiteral("update %1 set Checkman=:Checkman, CheckTime=:CheckTime where Id=:Id").arg(table),
                     {{"Checkman", audited ? QVariant("auditor") : QVariant(QMetaType::fromType<QString>())},
                      {"CheckTime", audited ? QVariant(QDateTime(QDate(2009, 12, 2), QTime(8, 0))) : QVariant(QMetaType::fromType<QDateTime>())},
                      {"Id", id}});
    }

    QVariant Value(const QString &sql, int id)
    {
        QSqlQuery query = Db().Select(sql, {{"Id", id}});
        return query.next() ? query.value(0) : QVariant();
    }
    QVariant Stock(int material) { return Value("select Stock from Materials where Id=:Id", material); }
    QVariant Apps(int material) { return Value("select Apps from Materials where Id=:Id", material); }
};

TEST_P(TStockRecomputeTest, StockIsReceivedMinusIssuedOverAuditedDocumentsAndMayGoNegative)
{
    AddMaterial(1);
    TStockRecompute recompute(Db());
    AddMaster("materialsin", 1, 1);
    AddLine("materialsindl", 1, 1, 60);
    AddLine("materialsindl", 1, 1, 40);
    // Unaudited documents count nowhere.
    AddMaster("materialsin", 2, 1, "");
    // Master 2 stays unaudited, so its 1000 is ignored: 60 + 40 = 100.
    AddLine("materialsindl", 2, 1, 1000);
    recompute.RecomputeMaterialReceipt(1);
    EXPECT_EQ(Stock(1).toDouble(), 100);

    // Recomputing issue 1 gives 100 - 30 = 70, which shows each material on the document is
    // recomputed from every audited document, not only this one.
    AddMaster("materialsout", 1, 1);
    AddLine("materialsoutdl", 1, 1, 30);
    recompute.RecomputeMaterialIssue(1);
    EXPECT_EQ(Stock(1).toDouble(), 70);

    // Material coming back from production raises the stock.
    AddMaster("materialsout", 2, -1);
    // SignId -1 on an issue returns material to stock: 70 + 5 = 75.
    AddLine("materialsoutdl", 2, 1, 5);
    recompute.RecomputeMaterialIssue(2);
    EXPECT_EQ(Stock(1).toDouble(), 75);

    // Unauditing receipt 1 and recomputing it removes its 100: 0 - 30 + 5 = -25. The stock is not
    // clamped at zero.
    SetAudit("materialsin", 1, false);
    recompute.RecomputeMaterialReceipt(1);
    EXPECT_EQ(Stock(1).toDouble(), -25);
}

TEST_P(TStockRecomputeTest, TotalsAreRoundedToSixDecimals)
{
    AddMaterial(1);
    AddMaterial(2);
    Db().ExecSQL("insert into Products (Id, Code, Name) values (1, 'P1', 'P1')");
    Db().ExecSQL("insert into touchans (Id, ProductId, Qty, Status) values (1, 1, 1, '执行')");
    AddMaster("materialsin", 1, 1);
    // 0.1 + 0.2 in binary doubles exceeds 0.3 by about 5.55e-17. Only rounding to six decimals
    // makes the material's stock exactly 0 after the 0.3 issue.
    AddLine("materialsindl", 1, 1, 0.1);
    AddLine("materialsindl", 1, 1, 0.2);
    AddMaster("materialsout", 1, 1);
    AddLine("materialsoutdl", 1, 1, 0.3);
    // A requisition of 0.3 fully delivered by 0.1 + 0.2 is complete, not 5.55e-17 short.
    AddRequisition(1, 2, 0.3);
    AddMaster("materialsin", 2, 1);
    AddLine("materialsindl", 2, 2, 0.1, 1);
    AddLine("materialsindl", 2, 2, 0.2, 1);
    AddMaster("productsin", 1, 1);
    AddLine("productsindl", 1, 1, 0.1);
    AddLine("productsindl", 1, 1, 0.2);
    AddMaster("productsin", 2, -1);
    AddLine("productsindl", 2, 1, 0.3);
    // Order 1 receives 0.1 + 0.2 and has 0.3 + 1.0000004 returned, which gives -1.0000004 and is
    // stored rounded as -1.0.
    AddLine("productsindl", 2, 1, 1.0000004);

    // The recomputes run only after every document exists, and each derives its figures from all
    // audited documents, not from the one it is given.
    TStockRecompute recompute(Db());
    recompute.RecomputeMaterialReceipt(1);
    recompute.RecomputeMaterialIssue(1);
    recompute.RecomputeMaterialReceipt(2);
    recompute.RecomputeProductReceipt(2);

    EXPECT_EQ(Stock(1).toDouble(), 0.0);
    EXPECT_EQ(Value("select ArrTotalQty from materialsapp where Id=:Id", 1).toDouble(), 0.3);
    // Material 2's only requisition is fully delivered, so Apps is stored null rather than a tiny
    // remainder.
    EXPECT_TRUE(Apps(2).isNull()) << Apps(2).toDouble();
    EXPECT_EQ(Value("select ComQty from touchans where Id=:Id", 1).toDouble(), -1.0);
}

TEST_P(TStockRecomputeTest, RequisitionArrivalAndInTransit)
{
    AddMaterial(1);
    AddRequisition(1, 1, 100);
    AddRequisition(2, 1, 20);
    TStockRecompute recompute(Db());
    // Before any delivery, ArrTotalQty is 0, ArrLastDate is null and Apps sums both requisitions:
    // 100 + 20 = 120.
    recompute.RecomputeRequisition(1);
    recompute.RecomputeRequisition(2);
    EXPECT_EQ(Value("select ArrTotalQty from materialsapp where Id=:Id", 1).toDouble(), 0);
    EXPECT_TRUE(Value("select ArrLastDate from materialsapp where Id=:Id", 1).isNull());
    EXPECT_EQ(Apps(1).toDouble(), 120);

    AddMaster("materialsin", 1, 1, "auditor", "2009-12-05 00:00:00");
    // A receipt line naming requisition 1 raises the stock and also counts as a delivery: 60
    // arrived with the receipt's BizDate, and Apps is (100 - 60) + 20 = 60.
    AddLine("materialsindl", 1, 1, 60, 1);
    recompute.RecomputeMaterialReceipt(1);
    EXPECT_EQ(Value("select ArrTotalQty from materialsapp where Id=:Id", 1).toDouble(), 60);
    EXPECT_EQ(Value("select ArrLastDate from materialsapp where Id=:Id", 1).toDateTime().date(), QDate(2009, 12, 5));
    EXPECT_EQ(Apps(1).toDouble(), 60);
    EXPECT_EQ(Stock(1).toDouble(), 60);

    // Over-delivered: complete, nothing negative in transit.
    AddMaster("materialsin", 2, 1);
    AddLine("materialsindl", 2, 1, 50, 1);
    // Requisition 2 is cancelled, and receipt 2 brings requisition 1 to 110 of 100. The cancelled
    // one drops out and the over-delivered one adds nothing rather than -10, so Apps becomes null.
    Db().ExecSQL("update materialsapp set CancelTime=:Now where Id=2", {{"Now", QDateTime(QDate(2009, 12, 3), QTime(9, 0))}});
    recompute.RecomputeMaterialReceipt(2);
    recompute.RecomputeRequisition(2);
    EXPECT_EQ(Value("select ArrTotalQty from materialsapp where Id=:Id", 1).toDouble(), 110);
    EXPECT_TRUE(Apps(1).isNull());

    // Recomputing a requisition row that no longer exists throws EError with this exact message
    // instead of passing silently.
    Db().ExecSQL("delete from materialsapp where Id=1");
    try {
        recompute.RecomputeRequisition(1);
        ADD_FAILURE() << "a deleted requisition was recomputed";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("申购到货总量及日期更新失败, 没有返回成功标志"));
    }
}

TEST_P(TStockRecomputeTest, AReceiptLineWhoseRequisitionWasDeletedIsSkipped)
{
    AddMaterial(1);
    AddRequisition(1, 1, 100);
    AddRequisition(2, 1, 100);
    AddMaster("materialsin", 1, 1);
    AddLine("materialsindl", 1, 1, 30, 1);
    AddLine("materialsindl", 1, 1, 10, 2);
    Db().ExecSQL("delete from materialsapp where Id=1");
    TStockRecompute(Db()).RecomputeMaterialReceipt(1);
    EXPECT_EQ(Stock(1).toDouble(), 40);
    EXPECT_EQ(Value("select ArrTotalQty from materialsapp where Id=:Id", 2).toDouble(), 10);
    EXPECT_EQ(Apps(1).toDouble(), 90);
}

TEST_P(TStockRecomputeTest, TheDriftCheckFindsAHandEditedStockAndFixMendsIt)
{
    AddMaterial(1);
    AddMaterial(2);
    AddRequisition(1, 2, 100);
    AddMaster("materialsin", 1, 1);
    AddLine("materialsindl", 1, 1, 100);
    AddLine("materialsindl", 1, 2, 40, 1);
    // Material 1 gets stock 100, material 2 gets 40, and requisition 1 has 40 arrived, so the
    // stored figures already agree and Check finds nothing.
    TStockRecompute(Db()).RecomputeMaterialReceipt(1);
    TStockDrift drift(Db());
    EXPECT_TRUE(drift.Check().isEmpty());

    // Two hand edits give two differences, listed material first, then requisition, each as stored
    // against recomputed value.
    Db().ExecSQL("update Materials set Stock=80 where Id=1");
    Db().ExecSQL("update materialsapp set ArrTotalQty=0 where Id=1");
    const QList<TStockDrift::TDifference> found = drift.Check();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].Text(), QStringLiteral("Materials Id=1 Stock: 存储 80, 应为 100"));
    EXPECT_EQ(found[1].Text(), QStringLiteral("materialsapp Id=1 ArrTotalQty: 存储 0, 应为 40"));

    // Fix returns the differences it mended; the stock is back at 100 and a fresh Check is empty.
    EXPECT_EQ(drift.Fix().size(), 2);
    EXPECT_EQ(Stock(1).toDouble(), 100);
    EXPECT_TRUE(drift.Check().isEmpty());
}

TEST_P(TStockRecomputeTest, TheDriftCheckCountsIssuesAndCompletedQuantities)
{
    AddMaterial(1);
    Db().ExecSQL("insert into Products (Id, Code, Name) values (1, 'P1', '成品1')");
    Db().ExecSQL("insert into touchans (Id, ProductId, Qty, Status) values (1, 1, 100, '执行')");
    AddMaster("materialsin", 1, 1);
    AddLine("materialsindl", 1, 1, 100);
    AddMaster("materialsout", 1, 1);
    AddLine("materialsoutdl", 1, 1, 30);
    AddMaster("productsin", 1, 1);
    AddLine("productsindl", 1, 1, 25);
    TStockRecompute recompute(Db());
    // No receipt recompute is needed: the issue's recompute counts the audited receipt too, 100 -
    // 30 = 70, and the product receipt sets ComQty 25.
    recompute.RecomputeMaterialIssue(1);
    recompute.RecomputeProductReceipt(1);
    TStockDrift drift(Db());
    EXPECT_TRUE(drift.Check().isEmpty());

    // As if the issue and the receipt had never been recomputed.
    Db().ExecSQL("update Materials set Stock=100 where Id=1");
    // A null ComQty is reported as stored 0 against the expected 25.
    Db().ExecSQL("update touchans set ComQty=null where Id=1");
    const QList<TStockDrift::TDifference> found = drift.Check();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].Text(), QStringLiteral("Materials Id=1 Stock: 存储 100, 应为 70"));
    EXPECT_EQ(found[1].Text(), QStringLiteral("touchans Id=1 ComQty: 存储 0, 应为 25"));
    EXPECT_EQ(drift.Fix().size(), 2);
    EXPECT_TRUE(drift.Check().isEmpty());
}

// Two workstations audit at the same moment: each has written its own audit columns, not yet
// committed, before either recomputes.
class TConcurrentAudits
{
public:
    // Holds a reference to the test database, so it must not outlive it.
    explicit TConcurrentAudits(const TTestDatabase &database) : m_database(database) {}

    void Run(const QList<int> &receipts)
    {
        // The barrier is sized to the number of receipts, so every workstation has written its
        // audit columns before any of them recomputes.
        std::barrier ready(receipts.size());
        Failures = TWorkstations::Run(m_database, int(receipts.size()), [&](TDatabase &database, int workstation) {
            const int receipt = receipts[workstation];
            TTransaction transaction(database);
            // The "Checkman is null" condition audits a master only while it is still unaudited.
            database.ExecSQL("update materialsin set Checkman='auditor', CheckTime=:Now where Id=:Id and Checkman is null",
                             {{"Now", QDateTime(QDate(2009, 12, 2), QTime(8, 0))}, {"Id", receipt}});
            ready.arrive_and_wait();
            // The recompute runs inside this workstation's open transaction, so it sees its own
            // uncommitted audit but not the other workstation's.
            TStockRecompute(database).RecomputeMaterialReceipt(receipt);
            // Holds the transaction open so that the other audit reads its sums meanwhile
            // unless the recomputation makes it wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            transaction.Commit();
        });
    }

    // Messages of the workstations that failed, as returned by TWorkstations::Run; empty when all
    // of them finished.
    QStringList Failures;

private:
    const TTestDatabase &m_database;
};

TEST_P(TStockRecomputeTest, ConcurrentAuditsOfOneMaterialLoseNothing)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one SQLite writer at a time";
    AddMaterial(1);
    AddMaster("materialsin", 1, 1, "");
    AddLine("materialsindl", 1, 1, 100);
    AddMaster("materialsin", 2, 1, "");
    AddLine("materialsindl", 2, 1, 50);
    TConcurrentAudits audits(TestDatabase());
    audits.Run({1, 2});
    EXPECT_TRUE(audits.Failures.isEmpty()) << audits.Failures.join('\n').toStdString();
    // 150 = 100 + 50 only if the later recompute counted the other audit; a lost update would
    // leave 100 or 50.
    EXPECT_EQ(Stock(1).toDouble(), 150);
}

TEST_P(TStockRecomputeTest, MaterialsInOppositeLineOrderDoNotDeadlock)
{
    if (!IsPostgres())
        GTEST_SKIP() << "one SQLite writer at a time";
    AddMaterial(1);
    AddMaterial(2);
    // Receipt 1 lists material 1 then 2, and receipt 2 lists 2 then 1. Recomputes that locked
    // materials in line order could wait on each other here; both must finish, giving 10 + 100 =
    // 110 and 20 + 200 = 220.
    AddMaster("materialsin", 1, 1, "");
    AddLine("materialsindl", 1, 1, 10);
    AddLine("materialsindl", 1, 2, 20);
    AddMaster("materialsin", 2, 1, "");
    AddLine("materialsindl", 2, 2, 200);
    AddLine("materialsindl", 2, 1, 100);
    TConcurrentAudits audits(TestDatabase());
    audits.Run({1, 2});
    EXPECT_TRUE(audits.Failures.isEmpty()) << audits.Failures.join('\n').toStdString();
    EXPECT_EQ(Stock(1).toDouble(), 110);
    EXPECT_EQ(Stock(2).toDouble(), 220);
}

LANHE_DB_TEST_SUITE(TStockRecomputeTest);

} // namespace
