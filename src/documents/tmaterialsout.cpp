/*
 * Loads, creates, copies, saves, deletes and audits material issues held as RMaterialOut records.
 * Reading runs two joined selects, master first and then lines. Every write goes to the
 * TBillWorkflow built in the constructor from the table names, the prefix and the four statements
 * below. SaveBill checks the order and the direction before the workflow runs. ToggleAudit hands
 * the workflow a stock recompute and a reload of the record.
 */
#include "documents/tmaterialsout.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trightscheck.h"
#include "documents/tstockrecompute.h"

#include <QSqlQuery>

namespace {

// Right to write a new material issue.
constexpr int IssueRight = 10;

// The order and its product are joined, not looked up: an issue names the order it supplies.
const QString SelectMaster = QStringLiteral(
    "select o.*, p.Id as ProductId, p.Code as ProductCode, p.Name as ProductName, p.S1 as ProductS1, "
    "p.S2 as ProductS2, p.S3 as ProductS3, p.S4 as ProductS4, p.S5 as ProductS5 "
    "from materialsout o, touchans t, products p where o.TouchanId=t.Id and t.ProductId=p.Id and o.Id=:Id");
// Lines come in dlId order and join materials with an inner join, so a line whose material row is
// gone is not loaded.
const QString SelectLines = QStringLiteral(
    "select d.*, m.Code as MaterialCode, m.Name as MaterialName, m.S1 as MaterialS1, m.S2 as MaterialS2, "
    "m.S3 as MaterialS3, m.S4 as MaterialS4, m.S5 as MaterialS5 "
    "from materialsoutdl d inner join materials m on d.MaterialId=m.Id where d.MastId=:MastId order by d.dlId");

// Master insert and update, then line insert and update; the line update matches both dlId and
// MastId, so it changes only this issue's lines.
const TBillStatements Statements{
    QStringLiteral("insert into materialsout(Id, Code, BizDate, TouchanId, SignId, Billman, BillTime, Notes)"
                   "values(:Id,:Code,:BizDate,:TouchanId,:SignId,:Billman,:BillTime,:Notes)"),
    // An audited issue is never changed by a save.
    QStringLiteral("update materialsout set BizDate=:BizDate, TouchanId=:TouchanId, SignId=:SignId, Notes=:Notes "
                   "where Id=:Id and Checkman is null"),
    QStringLiteral("insert into materialsoutdl(dlId, MastId, MaterialId, Qty, Price, Fund, dlNote)"
                   "values(:dlId,:MastId,:MaterialId,:Qty,:Price,:Fund,:dlNote)"),
    QStringLiteral("update materialsoutdl set MaterialId=:MaterialId, Qty=:Qty, Price=:Price, Fund=:Fund, "
                   "dlNote=:dlNote where dlId=:dlId and MastId=:MastId")};

} // namespace

TMaterialsOut::TMaterialsOut(QObject *parent) : TMaterialsOut(*Database, parent)
{
}

// The tables given to the workflow must be the ones the statements name; the workflow gets the
// connection parameter itself.
TMaterialsOut::TMaterialsOut(TDatabase &database, QObject *parent)
    : TQuerySet(parent),
      m_database(database),
      m_workflow(database, {QStringLiteral("materialsout"), QStringLiteral("materialsoutdl"), QStringLiteral("MT")},
                 Statements)
{
}

bool TMaterialsOut::LoadBill(int id, RMaterialOut &bill)
{
    // The comma joins are inner joins, so a missing order or product also yields no row and a
    // false result.
    QSqlQuery master = m_database.Select(SelectMaster, {{QStringLiteral("Id"), id}});
    if (!master.next())
        return false;
    // Filled apart and assigned last, so bill is changed only after both queries have been read.
    RMaterialOut loaded;
    TBillWorkflow::ReadMaster(master, loaded);
    TBillWorkflow::ReadOrderProduct(master, loaded);

    QSqlQuery lines = m_database.Select(SelectLines, {{QStringLiteral("MastId"), id}});
    while (lines.next()) {
        RMaterialOutdl line;
        TBillWorkflow::ReadLine(lines, line);
        TBillWorkflow::ReadMaterial(lines, line);
        loaded.Lines << line;
    }
    bill = loaded;
    return true;
}

RMaterialOut TMaterialsOut::NewBill()
{
    TRightsCheck::Require(IssueRight);
    RMaterialOut bill;
    m_workflow.StartNew(bill);
    return bill;
}

RMaterialOut TMaterialsOut::CopyBill(const RMaterialOut &bill)
{
    TRightsCheck::Require(IssueRight);
    return m_workflow.Copy(bill);
}

bool TMaterialsOut::SaveBill(RMaterialOut &bill, QString &reason)
{
    // Stored without its order, an issue could never be loaded again, yet it would count.
    if (bill.TouchanId < 1) {
        reason = QStringLiteral("请先选择投产单.");
        return false;
    }
    // Only 1 and -1 pass; any other value, such as 0, is refused.
    if (bill.SignId != 1 && bill.SignId != -1) {
        reason = QStringLiteral("请选择方向.");
        return false;
    }
    // TouchanId fills the master statements' :TouchanId, and each line's MaterialId fills
    // :MaterialId in the line statements.
    return m_workflow.Save(this, bill, {{QStringLiteral("TouchanId"), bill.TouchanId}},
                           [](const RMaterialOutdl &line) {
                               return TDBParameters{{QStringLiteral("MaterialId"), line.MaterialId}};
                           },
                           reason);
}

bool TMaterialsOut::DeleteBill(const RMaterialOut &bill, QString &reason)
{
    return m_workflow.DeleteWritten(bill, reason);
}

bool TMaterialsOut::ToggleAudit(RMaterialOut &bill)
{
    // The first callback recomputes stock for the issue's id; the second reloads bill in place and
    // ignores LoadBill's result.
    return m_workflow.ToggleAnyoneAudit(
        this, bill, [this](int id) { TStockRecompute(m_database).RecomputeMaterialIssue(id); },
        [this, &bill] { LoadBill(bill.Id, bill); });
}

// Navigation over issues is left wholly to the workflow.
int TMaterialsOut::LastBillId()
{
    return m_workflow.LastBillId();
}

int TMaterialsOut::PriorBillId(int id)
{
    return m_workflow.PriorBillId(id);
}

int TMaterialsOut::NextBillId(int id)
{
    return m_workflow.NextBillId(id);
}
