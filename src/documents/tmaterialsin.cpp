/*
 * Loads, saves, deletes and audits material receipts, a materialsin master with materialsindl
 * lines, leaving the shared bill steps to a TBillWorkflow built with the two table names, the "MI"
 * number prefix and four statements. This class adds what is particular to receipts: the receipt
 * type and its name, the direction and type checks, and each line's link to a requisition with
 * that requisition's number. LoadBill reads the common columns through TBillWorkflow's readers and
 * the extra ones itself. An audit or un-audit recomputes the receipt's stock through
 * TStockRecompute inside the workflow's audit call.
 */
#include "documents/tmaterialsin.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/trightscheck.h"
#include "documents/tstockrecompute.h"

#include <QSqlQuery>

namespace {

// Left join, so a receipt whose type row is gone still loads, with a null TypeName.
const QString SelectMaster = QStringLiteral(
    "select m.Id, m.Code, m.BizDate, m.TypeId, t.Name as TypeName, m.SignId, m.Billman, m.BillTime, m.Checkman, "
    "m.CheckTime, m.Notes from (materialsin m left join materialsintype t on m.TypeId=t.Id) where m.Id=:Id");
// Lines in dlId order; AppCode is null for a line linked to no requisition.
const QString SelectLines = QStringLiteral(
    "select d.*, w.Code as MaterialCode, w.Name as MaterialName, w.S1 as MaterialS1, w.S2 as MaterialS2, "
    "w.S3 as MaterialS3, w.S4 as MaterialS4, w.S5 as MaterialS5, a.Code as AppCode from ((materialsindl d left join "
    "materials w on d.MaterialId=w.Id) left join materialsapp a on d.AppId=a.Id) where d.MastId=:MastId order by d.dlId");

// Master insert, master update, line insert and line update, in the order TBillWorkflow takes
// them.
const TBillStatements Statements{
    QStringLiteral("insert into materialsin(Id, Code, BizDate, SignId, TypeId, Billman, BillTime, Notes)"
                   "values(:Id,:Code,:BizDate,:SignId,:TypeId,:Billman,:BillTime,:Notes)"),
    // An audited receipt is never changed by a save.
    QStringLiteral("update materialsin set BizDate=:BizDate, SignId=:SignId, TypeId=:TypeId, Notes=:Notes "
                   "where Id=:Id and Checkman is null"),
    QStringLiteral("insert into materialsindl(dlId, MastId, MaterialId, Qty, Price, Fund, dlNote, AppId)"
                   "values(:dlId,:MastId,:MaterialId,:Qty,:Price,:Fund,:dlNote,:AppId)"),
    QStringLiteral("update materialsindl set MaterialId=:MaterialId, Qty=:Qty, Price=:Price, Fund=:Fund, dlNote=:dlNote, "
                   "AppId=:AppId where dlId=:dlId and MastId=:MastId")};

QVariant Nullable(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

} // namespace

TMaterialsIn::TMaterialsIn(QObject *parent) : TMaterialsIn(*Database, parent)
{
}

TMaterialsIn::TMaterialsIn(TDatabase &database, QObject *parent)
    : TQuerySet(parent),
      m_database(database),
      m_workflow(database, {QStringLiteral("materialsin"), QStringLiteral("materialsindl"), QStringLiteral("MI")}, Statements)
{
}

// When no master row is found, `bill` is left unchanged; the lines are collected into `loaded` and
// assigned only at the end.
bool TMaterialsIn::LoadBill(int id, RMaterialIn &bill)
{
    QSqlQuery master = m_database.Select(SelectMaster, {{QStringLiteral("Id"), id}});
    if (!master.next())
        return false;
    RMaterialIn loaded;
    TBillWorkflow::ReadMaster(master, loaded);
    loaded.TypeId = master.value(QStringLiteral("TypeId")).toInt();
    loaded.TypeName = master.value(QStringLiteral("TypeName")).toString();

    QSqlQuery lines = m_database.Select(SelectLines, {{QStringLiteral("MastId"), id}});
    while (lines.next()) {
        RMaterialIndl line;
        TBillWorkflow::ReadLine(lines, line);
        TBillWorkflow::ReadMaterial(lines, line);
        // A line without a requisition keeps AppId as a plain invalid QVariant.
        line.AppId = Nullable(lines.value(QStringLiteral("AppId")));
        line.AppCode = lines.value(QStringLiteral("AppCode")).toString();
        loaded.Lines << line;
    }
    bill = loaded;
    return true;
}

bool TMaterialsIn::SaveBill(RMaterialIn &bill, QString &reason)
{
    // The editor's boxes are empty (-1) after Delete; such a receipt would count nowhere.
    if (bill.SignId != 1 && bill.SignId != -1) {
        reason = QStringLiteral("请选择方向.");
        return false;
    }
    if (bill.TypeId < 1) {
        reason = QStringLiteral("请选择类别.");
        return false;
    }
    // The type is the extra master parameter; each line adds its material and its AppId, a missing
    // AppId bound as a null of int type.
    return m_workflow.Save(this, bill, {{QStringLiteral("TypeId"), bill.TypeId}},
                           [](const RMaterialIndl &line) {
                               return TDBParameters{{QStringLiteral("MaterialId"), line.MaterialId},
                                                    {QStringLiteral("AppId"), line.AppId.isNull()
                                                                                  ? QVariant(QMetaType::fromType<int>())
                                                                                  : QVariant(line.AppId.toInt())}};
                           },
                           reason);
}

// The record's writer is checked first; when the workflow's delete removes nothing, DeleteRefusal
// reads the stored row to explain why. An EError from either step becomes the reason.
bool TMaterialsIn::DeleteBill(const RMaterialIn &bill, QString &reason)
{
    const QString login = TBillWorkflow::LoginId();
    if (!TBillWorkflow::SameLogin(login, bill.Billman)) {
        reason = QStringLiteral("操作员%1不是单据的编制人%2,不允许删除.").arg(login, bill.Billman);
        return false;
    }
    try {
        if (m_workflow.Delete(bill.Id, bill.Billman))
            return true;
    } catch (const EError &error) {
        reason = error.Message();
        return false;
    }
    try {
        reason = DeleteRefusal(bill, login);
    } catch (const EError &error) {
        reason = error.Message();
    }
    return false;
}

// Checks in order: row missing, another writer, then audited (a CheckTime or a Checkman set); a
// row passing all three gives "未知原因".
QString TMaterialsIn::DeleteRefusal(const RMaterialIn &bill, const QString &loginId)
{
    QSqlQuery query = m_database.Select(QStringLiteral("select CheckTime, Billman, Checkman from materialsin where Id=:Id"),
                                       {{QStringLiteral("Id"), bill.Id}});
    if (!query.next())
        return QStringLiteral("记录已经被其他用户删除.");
    const QString storedBillman = query.value(1).toString();
    if (!TBillWorkflow::SameLogin(storedBillman, loginId))
        return QStringLiteral("操作员%1不是单据的编制人%2,不允许删除.").arg(loginId, storedBillman);
    if (!query.value(0).isNull() || !query.value(2).isNull())
        return QStringLiteral("单据已经被其他用户%1审核,不允许删除.").arg(query.value(2).toString());
    return QStringLiteral("未知原因.");
}

bool TMaterialsIn::ToggleAudit(RMaterialIn &bill)
{
    const QString login = TBillWorkflow::LoginId();
    QString checkman;
    QDateTime checkTime;
    // For an un-audit checkman and checkTime stay empty, and they are passed to Audit that way.
    if (bill.Checkman.isEmpty()) {
        checkman = login;
        checkTime = m_workflow.ServerNow();
    } else if (!TBillWorkflow::SameLogin(bill.Checkman, login)) {
        ShowInfo(QStringLiteral("你不是审核人不能取消审核"));
        return false;
    }
    if (m_workflow.Audit(this, bill, checkman, checkTime,
                         [this](int id) { TStockRecompute(m_database).RecomputeMaterialReceipt(id); }))
        return true;
    // Audited, un-audited or deleted elsewhere: the record shows what is stored now.
    LoadBill(bill.Id, bill);
    throw EError(QStringLiteral("主表更新失败, 没有返回成功标志"));
}

RMaterialIn TMaterialsIn::NewBill()
{
    // Right to write a new material receipt.
    TRightsCheck::Require(9);
    RMaterialIn bill;
    m_workflow.StartNew(bill);
    // Every new database holds receipt type 1.
    bill.TypeId = 1;
    return bill;
}

RMaterialIn TMaterialsIn::CopyBill(const RMaterialIn &bill)
{
    RMaterialIn copy = m_workflow.Copy(bill);
    // The business date is midnight of the copy's writing day, not the source receipt's date.
    copy.BizDate = QDateTime(copy.BillTime.toDateTime().date(), QTime(0, 0));
    return copy;
}

int TMaterialsIn::LastBillId()
{
    return m_workflow.LastBillId();
}

int TMaterialsIn::PriorBillId(int id)
{
    return m_workflow.PriorBillId(id);
}

int TMaterialsIn::NextBillId(int id)
{
    return m_workflow.NextBillId(id);
}
