/*
 * Loads, creates, copies, saves, deletes and audits product receipts held as RProductIn records,
 * with the production order on each line rather than on the master. LoadBill reads the master
 * plainly, then joins each line through its order to the product. SaveBill checks the direction
 * and every line's order before handing the record to the TBillWorkflow, which runs the four
 * statements below. ToggleAudit gives the workflow a recompute of the receipt's orders and a
 * reload of the record.
 */
#include "documents/tproductsin.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trightscheck.h"
#include "documents/tstockrecompute.h"

#include <QSqlQuery>

namespace {

// Right to write a new product receipt.
constexpr int ReceiptRight = 11;

// The master joins nothing, so a receipt loads whenever its row exists; the line query is an inner
// join, so a line whose order or product row is gone is left out.
const QString SelectMaster = QStringLiteral("select * from productsin where Id=:Id");
// A line names an order; its product comes through it.
const QString SelectLines = QStringLiteral(
    "select d.*, p.Id as ProductId, p.Code as ProductCode, p.Name as ProductName, p.S1 as ProductS1, "
    "p.S2 as ProductS2, p.S3 as ProductS3, p.S4 as ProductS4, p.S5 as ProductS5 "
    "from productsindl d, touchans t, products p where d.TouchanId=t.Id and t.ProductId=p.Id and d.MastId=:MastId "
    "order by d.dlId");

// Master insert and update, then line insert and update; no master statement names an order, and
// the line update matches dlId and MastId, so only this receipt's lines change.
const TBillStatements Statements{
    QStringLiteral("insert into productsin(Id, Code, BizDate, SignId, Billman, BillTime, Notes)"
                   "values(:Id,:Code,:BizDate,:SignId,:Billman,:BillTime,:Notes)"),
    // An audited receipt is never changed by a save.
    QStringLiteral("update productsin set BizDate=:BizDate, SignId=:SignId, Notes=:Notes where Id=:Id and Checkman is null"),
    QStringLiteral("insert into productsindl(dlId, MastId, TouchanId, Qty, Price, Fund, dlNote)"
                   "values(:dlId,:MastId,:TouchanId,:Qty,:Price,:Fund,:dlNote)"),
    QStringLiteral("update productsindl set TouchanId=:TouchanId, Qty=:Qty, Price=:Price, Fund=:Fund, dlNote=:dlNote "
                   "where dlId=:dlId and MastId=:MastId")};

} // namespace

TProductsIn::TProductsIn(QObject *parent) : TProductsIn(*Database, parent)
{
}

// Product receipts share the material receipts' prefix but count their own sequence.
TProductsIn::TProductsIn(TDatabase &database, QObject *parent)
    : TQuerySet(parent),
      m_database(database),
      m_workflow(database, {QStringLiteral("productsin"), QStringLiteral("productsindl"), QStringLiteral("MI")}, Statements)
{
}

bool TProductsIn::LoadBill(int id, RProductIn &bill)
{
    // False only when the master row is missing, and bill is untouched then.
    QSqlQuery master = m_database.Select(SelectMaster, {{QStringLiteral("Id"), id}});
    if (!master.next())
        return false;
    // Filled apart and assigned last, so bill changes only after both queries have been read.
    RProductIn loaded;
    TBillWorkflow::ReadMaster(master, loaded);

    QSqlQuery lines = m_database.Select(SelectLines, {{QStringLiteral("MastId"), id}});
    while (lines.next()) {
        RProductIndl line;
        TBillWorkflow::ReadLine(lines, line);
        // Order and product are read for each line from the joined columns, not from the master.
        TBillWorkflow::ReadOrderProduct(lines, line);
        loaded.Lines << line;
    }
    bill = loaded;
    return true;
}

RProductIn TProductsIn::NewBill()
{
    TRightsCheck::Require(ReceiptRight);
    RProductIn bill;
    m_workflow.StartNew(bill);
    return bill;
}

RProductIn TProductsIn::CopyBill(const RProductIn &bill)
{
    TRightsCheck::Require(ReceiptRight);
    return m_workflow.Copy(bill);
}

bool TProductsIn::SaveBill(RProductIn &bill, QString &reason)
{
    // Checked before the lines, so a bad direction is reported first; any value but 1 or -1, such
    // as 0, is refused.
    if (bill.SignId != 1 && bill.SignId != -1) {
        reason = QStringLiteral("请选择方向.");
        return false;
    }
    // A line without an order would count for no order and could not be loaded again.
    for (int i = 0; i < bill.Lines.size(); ++i)
        if (bill.Lines[i].TouchanId < 1) {
            // Lines count from 1 in the reason, so a first line without an order gives 第1行; only
            // the first such line is named.
            reason = QStringLiteral("第%1行明细没有选择投产单.").arg(i + 1);
            return false;
        }
    // No extra master parameters; each line supplies its TouchanId for :TouchanId in the line
    // statements.
    return m_workflow.Save(this, bill, {},
                           [](const RProductIndl &line) {
                               return TDBParameters{{QStringLiteral("TouchanId"), line.TouchanId}};
                           },
                           reason);
}

bool TProductsIn::DeleteBill(const RProductIn &bill, QString &reason)
{
    return m_workflow.DeleteWritten(bill, reason);
}

bool TProductsIn::ToggleAudit(RProductIn &bill)
{
    // The first callback recomputes the orders for the receipt's id; the second reloads bill in
    // place and ignores LoadBill's result.
    return m_workflow.ToggleAnyoneAudit(
        this, bill, [this](int id) { TStockRecompute(m_database).RecomputeProductReceipt(id); },
        [this, &bill] { LoadBill(bill.Id, bill); });
}

// Navigation over receipts is left wholly to the workflow.
int TProductsIn::LastBillId()
{
    return m_workflow.LastBillId();
}

int TProductsIn::PriorBillId(int id)
{
    return m_workflow.PriorBillId(id);
}

int TProductsIn::NextBillId(int id)
{
    return m_workflow.NextBillId(id);
}
