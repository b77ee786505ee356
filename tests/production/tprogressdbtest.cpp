/*
 * Implements the TProgressDbTest helpers, which write products, materials, bill-of-materials
 * lines, orders, material issues and product receipts straight into their tables through
 * Db().Execute with named parameters. SetUp points the global Captions at the fixture's own member
 * after the base setup, and TearDown clears it before the base teardown. Issues and receipts write
 * one header row, then one detail row per TLine with MastId set to the document Id. Checkman and
 * CheckTime are filled only for audited documents, and the bill and audit times are fixed.
 */
#include "tprogressdbtest.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

#include <QDateTime>

namespace {

// Documents are written at this fixed time and, if audited, audited an hour later.
const QDateTime Written(QDate(2012, 3, 1), QTime(8, 0));
const QDateTime Audited(QDate(2012, 3, 1), QTime(9, 0));

// An empty variant for an unaudited document, so its auditor and audit time are stored as null.
QVariant AuditValue(bool audited, const QVariant &value)
{
    return audited ? value : QVariant();
}

} // namespace

void TProgressDbTest::SetUp()
{
    TSettingsDbTest::SetUp();
    // Tests read and change captions through this global, which points at the fixture's member for
    // the whole test.
    Captions = &m_captions;
}

void TProgressDbTest::TearDown()
{
    // Cleared before the base teardown so the global never points at a destroyed member.
    Captions = nullptr;
    TSettingsDbTest::TearDown();
}

void TProgressDbTest::InsertProduct(int id, const QString &code, const QString &name)
{
    // Every product gets class '01', unit '台', S1 = name + "规格" and F1 = id × 100; product 2, for
    // example, gets F1 200, as the progress rows expect.
    Db().Execute(QStringLiteral("insert into Products (Id, ClassId, Code, Name, S1, S5, F1) "
                                "values (:Id, '01', :Code, :Name, :S1, '台', :F1)"),
                 {{"Id", id}, {"Code", code}, {"Name", name}, {"S1", name + QStringLiteral("规格")}, {"F1", id * 100}});
}

void TProgressDbTest::InsertMaterial(int id, const QString &code, const QString &name)
{
    // Materials get class '01', unit '只' and the same derived S1 as products.
    Db().Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S5) "
                                "values (:Id, '01', :Code, :Name, :S1, '只')"),
                 {{"Id", id}, {"Code", code}, {"Name", name}, {"S1", name + QStringLiteral("规格")}});
}

void TProgressDbTest::InsertBomLine(int id, int productId, int materialId, double qty)
{
    Db().Execute(QStringLiteral("insert into productbom (Id, ProductId, MaterialId, Qty) "
                                "values (:Id, :ProductId, :MaterialId, :Qty)"),
                 {{"Id", id}, {"ProductId", productId}, {"MaterialId", materialId}, {"Qty", qty}});
}

void TProgressDbTest::InsertOrder(int id, int productId, double qty, const QString &status)
{
    // A negative qty is stored as null, giving an order with no quantity; all orders share one
    // TouDate.
    Db().Execute(QStringLiteral("insert into touchans (Id, ProductId, Qty, TouDate, Status) "
                                "values (:Id, :ProductId, :Qty, :TouDate, :Status)"),
                 {{"Id", id},
                  {"ProductId", productId},
                  {"Qty", qty < 0 ? QVariant() : QVariant(qty)},
                  {"TouDate", QDateTime(QDate(2012, 2, 20), QTime())},
                  {"Status", status}});
}

void TProgressDbTest::InsertIssue(int id, int touchanId, int signId, bool audited, const QList<TLine> &lines)
{
    // The code is "MT1203" followed by the Id padded to four digits, so Id 5 gives MT12030005.
    Db().Execute(QStringLiteral("insert into materialsout (Id, Code, BizDate, TouchanId, SignId, Billman, BillTime, "
                                "Checkman, CheckTime) values (:Id, :Code, :BizDate, :TouchanId, :SignId, '张三', "
                                ":BillTime, :Checkman, :CheckTime)"),
                 {{"Id", id},
                  {"Code", QStringLiteral("MT1203%1").arg(id, 4, 10, QLatin1Char('0'))},
                  {"BizDate", Written},
                  {"TouchanId", touchanId},
                  {"SignId", signId},
                  {"BillTime", Written},
                  {"Checkman", AuditValue(audited, QStringLiteral("李四"))},
                  {"CheckTime", AuditValue(audited, Audited)}});
    // Here each line's target is a material; dlId is the row key, so callers must keep it unique
    // across documents.
    for (const TLine &line : lines)
        Db().Execute(QStringLiteral("insert into materialsoutdl (dlId, MastId, MaterialId, Qty) "
                                    "values (:dlId, :MastId, :MaterialId, :Qty)"),
                     {{"dlId", line.dlId}, {"MastId", id}, {"MaterialId", line.target}, {"Qty", line.qty}});
}

void TProgressDbTest::InsertReceipt(int id, const QString &bizDate, int signId, bool audited, const QList<TLine> &lines)
{
    // BizDate is the ISO day at midnight; Notes "单据<id>" and each line's dlNote "行<dlId>" let
    // tests tell documents and lines apart.
    Db().Execute(QStringLiteral("insert into productsin (Id, Code, BizDate, SignId, Billman, BillTime, Checkman, "
                                "CheckTime, Notes) values (:Id, :Code, :BizDate, :SignId, '张三', :BillTime, "
                                ":Checkman, :CheckTime, :Notes)"),
                 {{"Id", id},
                  {"Code", QStringLiteral("PI1203%1").arg(id, 4, 10, QLatin1Char('0'))},
                  {"BizDate", QDateTime(QDate::fromString(bizDate, Qt::ISODate), QTime())},
                  {"SignId", signId},
                  {"BillTime", Written},
                  {"Checkman", AuditValue(audited, QStringLiteral("李四"))},
                  {"CheckTime", AuditValue(audited, Audited)},
                  {"Notes", QStringLiteral("单据%1").arg(id)}});
    // On receipts a line's target is the order it completes, stored as TouchanId.
    for (const TLine &line : lines)
        Db().Execute(QStringLiteral("insert into productsindl (dlId, MastId, TouchanId, Qty, dlNote) "
                                    "values (:dlId, :MastId, :TouchanId, :Qty, :dlNote)"),
                     {{"dlId", line.dlId},
                      {"MastId", id},
                      {"TouchanId", line.target},
                      {"Qty", line.qty},
                      {"dlNote", QStringLiteral("行%1").arg(line.dlId)}});
}
