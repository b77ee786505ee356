#include "documents/tmaterialsin.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"
#include "documents/tstockrecompute.h"
#include "users/toperator.h"

#include <QSet>
#include <QSqlQuery>

namespace {

const QString SelectMaster = QStringLiteral(
    "select m.Id, m.Code, m.BizDate, m.TypeId, t.Name as TypeName, m.SignId, m.Billman, m.BillTime, m.Checkman, "
    "m.CheckTime, m.Notes from (materialsin m left join materialsintype t on m.TypeId=t.Id) where m.Id=:Id");
const QString SelectLines = QStringLiteral(
    "select d.*, w.Code, w.Name, w.S1, w.S2, w.S3, w.S4, w.S5, a.Code as AppCode from ((materialsindl d left join "
    "materials w on d.MaterialId=w.Id) left join materialsapp a on d.AppId=a.Id) where d.MastId=:MastId order by d.dlId");
const QString InsertMaster = QStringLiteral(
    "insert into materialsin(Id, Code, BizDate, SignId, TypeId, Billman, BillTime, Notes)"
    "values(:Id,:Code,:BizDate,:SignId,:TypeId,:Billman,:BillTime,:Notes)");
// An audited receipt is never changed by a save.
const QString UpdateMaster = QStringLiteral(
    "update materialsin set BizDate=:BizDate, SignId=:SignId, TypeId=:TypeId, Notes=:Notes where Id=:Id and Checkman is null");
const QString InsertLine = QStringLiteral(
    "insert into materialsindl(dlId, MastId, MaterialId, Qty, Price, Fund, dlNote, AppId)"
    "values(:dlId,:MastId,:MaterialId,:Qty,:Price,:Fund,:dlNote,:AppId)");
const QString UpdateLine = QStringLiteral(
    "update materialsindl set MaterialId=:MaterialId, Qty=:Qty, Price=:Price, Fund=:Fund, dlNote=:dlNote, AppId=:AppId "
    "where dlId=:dlId and MastId=:MastId");

const QString LineChangedElsewhere =
    QStringLiteral("单据的明细已经被其他用户修改或删除,保存没有完成.\r\n请重新打开该单据再修改.");

QVariant Number(const QVariant &value)
{
    return value.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(value.toDouble());
}

QVariant DateTime(const QVariant &value)
{
    return value.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toDateTime());
}

QVariant Nullable(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

QString LoginId()
{
    return CurrentOperator ? CurrentOperator->LoginId : QString();
}

bool SameLogin(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TDBParameters LineValues(int mastId, const RMaterialIndl &line)
{
    return {{QStringLiteral("MastId"), mastId},
            {QStringLiteral("MaterialId"), line.MaterialId},
            {QStringLiteral("Qty"), Number(line.Qty)},
            {QStringLiteral("Price"), Number(line.Price)},
            {QStringLiteral("Fund"), Number(line.Fund)},
            {QStringLiteral("dlNote"), line.dlNote},
            {QStringLiteral("AppId"),
             line.AppId.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(line.AppId.toInt())}};
}

} // namespace

TMaterialsIn::TMaterialsIn(QObject *parent) : TMaterialsIn(*Database, parent)
{
}

TMaterialsIn::TMaterialsIn(TDatabase &database, QObject *parent)
    : TQuerySet(parent),
      m_database(database),
      m_workflow(database, {QStringLiteral("materialsin"), QStringLiteral("materialsindl"), QStringLiteral("MI")})
{
}

bool TMaterialsIn::LoadBill(int id, RMaterialIn &bill)
{
    QSqlQuery master = m_database.Select(SelectMaster, {{QStringLiteral("Id"), id}});
    if (!master.next())
        return false;
    RMaterialIn loaded;
    loaded.Id = master.value(QStringLiteral("Id")).toInt();
    loaded.Code = master.value(QStringLiteral("Code")).toString();
    loaded.BizDate = Nullable(master.value(QStringLiteral("BizDate")));
    loaded.TypeId = master.value(QStringLiteral("TypeId")).toInt();
    loaded.TypeName = master.value(QStringLiteral("TypeName")).toString();
    loaded.SignId = master.value(QStringLiteral("SignId")).toInt();
    loaded.Billman = master.value(QStringLiteral("Billman")).toString();
    loaded.BillTime = Nullable(master.value(QStringLiteral("BillTime")));
    loaded.Checkman = master.value(QStringLiteral("Checkman")).toString();
    loaded.CheckTime = Nullable(master.value(QStringLiteral("CheckTime")));
    loaded.Notes = master.value(QStringLiteral("Notes")).toString();

    QSqlQuery lines = m_database.Select(SelectLines, {{QStringLiteral("MastId"), id}});
    while (lines.next()) {
        RMaterialIndl line;
        line.dlId = lines.value(QStringLiteral("dlId")).toInt();
        line.MastId = lines.value(QStringLiteral("MastId")).toInt();
        line.MaterialId = lines.value(QStringLiteral("MaterialId")).toInt();
        line.MaterialCode = lines.value(QStringLiteral("Code")).toString();
        line.MaterialName = lines.value(QStringLiteral("Name")).toString();
        line.MaterialS1 = lines.value(QStringLiteral("S1")).toString();
        line.MaterialS2 = lines.value(QStringLiteral("S2")).toString();
        line.MaterialS3 = lines.value(QStringLiteral("S3")).toString();
        line.MaterialS4 = lines.value(QStringLiteral("S4")).toString();
        line.MaterialS5 = lines.value(QStringLiteral("S5")).toString();
        line.Qty = Nullable(lines.value(QStringLiteral("Qty")));
        line.Price = Nullable(lines.value(QStringLiteral("Price")));
        line.Fund = Nullable(lines.value(QStringLiteral("Fund")));
        line.dlNote = lines.value(QStringLiteral("dlNote")).toString();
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
    TTransaction transaction(m_database);
    const TDBParameters header = {{QStringLiteral("BizDate"), DateTime(bill.BizDate)},
                                  {QStringLiteral("SignId"), bill.SignId},
                                  {QStringLiteral("TypeId"), bill.TypeId},
                                  {QStringLiteral("Notes"), bill.Notes}};
    int id = bill.Id;
    QString code = bill.Code;
    QString billman = bill.Billman;
    if (id < 1) {
        const QDateTime now = ServerNow();
        const TBillWorkflow::TNewMaster master = m_workflow.AllocateMaster(now);
        id = master.Id;
        code = master.Code;
        if (billman.isEmpty())
            billman = LoginId();
        TDBParameters values = header;
        values << TDBParameter{QStringLiteral("Id"), id} << TDBParameter{QStringLiteral("Code"), code}
               << TDBParameter{QStringLiteral("Billman"), billman}
               << TDBParameter{QStringLiteral("BillTime"), bill.BillTime.isNull() ? QVariant(now) : DateTime(bill.BillTime)};
        if (m_database.ExecSQL(InsertMaster, values) != 1)
            throw EError(QStringLiteral("主表更新失败, 没有返回成功标志"));
    } else {
        TDBParameters values = header;
        values << TDBParameter{QStringLiteral("Id"), id};
        if (m_database.ExecSQL(UpdateMaster, values) != 1) {
            reason = m_workflow.ChangeRefusal(id, QStringLiteral("修改"));
            return false;
        }
    }
    QList<int> newKeys;
    if (!WriteLines(id, bill.Lines, newKeys, reason))
        return false;
    transaction.AfterCommit(this, [&bill, id, code, billman, newKeys] {
        bill.Id = id;
        bill.Code = code;
        bill.Billman = billman;
        for (int i = 0; i < bill.Lines.size() && i < newKeys.size(); ++i) {
            bill.Lines[i].MastId = id;
            if (newKeys[i] != 0)
                bill.Lines[i].dlId = newKeys[i];
        }
    });
    transaction.Commit();
    return true;
}

bool TMaterialsIn::WriteLines(int mastId, const RMaterialIndls &lines, QList<int> &newKeys, QString &reason)
{
    QSet<int> kept;
    for (const RMaterialIndl &line : lines)
        if (line.dlId > 0)
            kept.insert(line.dlId);
    for (int stored : m_workflow.StoredLineIds(mastId))
        if (!kept.contains(stored) && !m_workflow.DeleteLine(mastId, stored)) {
            reason = LineChangedElsewhere;
            return false;
        }
    int lineId = 0;
    for (const RMaterialIndl &line : lines) {
        TDBParameters values = LineValues(mastId, line);
        if (line.dlId > 0) {
            values << TDBParameter{QStringLiteral("dlId"), line.dlId};
            if (m_database.ExecSQL(UpdateLine, values) != 1) {
                reason = LineChangedElsewhere;
                return false;
            }
            newKeys << 0;
            continue;
        }
        lineId = m_workflow.NextLineId(lineId);
        values << TDBParameter{QStringLiteral("dlId"), lineId};
        if (m_database.ExecSQL(InsertLine, values) != 1)
            throw EError(QStringLiteral("明细表更新失败, 没有返回成功标志"));
        newKeys << lineId;
    }
    return true;
}

bool TMaterialsIn::DeleteBill(const RMaterialIn &bill, QString &reason)
{
    const QString login = LoginId();
    if (!SameLogin(login, bill.Billman)) {
        reason = QStringLiteral("操作员%1不是单据的编制人%2,不允许删除.").arg(login, bill.Billman);
        return false;
    }
    try {
        TTransaction transaction(m_database);
        m_database.ExecSQL(QStringLiteral("delete from materialsindl where MastId=:Id"), {{QStringLiteral("Id"), bill.Id}});
        if (m_database.ExecSQL(QStringLiteral("delete from materialsin where Id=:Id and Billman=:Billman and "
                                             "Checkman is null and CheckTime is null"),
                              {{QStringLiteral("Id"), bill.Id}, {QStringLiteral("Billman"), bill.Billman}})
            == 1) {
            transaction.Commit();
            return true;
        }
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

QString TMaterialsIn::DeleteRefusal(const RMaterialIn &bill, const QString &loginId)
{
    QSqlQuery query = m_database.Select(QStringLiteral("select CheckTime, Billman, Checkman from materialsin where Id=:Id"),
                                       {{QStringLiteral("Id"), bill.Id}});
    if (!query.next())
        return QStringLiteral("记录已经被其他用户删除.");
    const QString storedBillman = query.value(1).toString();
    if (!SameLogin(storedBillman, loginId))
        return QStringLiteral("操作员%1不是单据的编制人%2,不允许删除.").arg(loginId, storedBillman);
    if (!query.value(0).isNull() || !query.value(2).isNull())
        return QStringLiteral("单据已经被其他用户%1审核,不允许删除.").arg(query.value(2).toString());
    return QStringLiteral("未知原因.");
}

bool TMaterialsIn::ToggleAudit(RMaterialIn &bill)
{
    const QString login = LoginId();
    QString checkman;
    QDateTime checkTime;
    if (bill.Checkman.isEmpty()) {
        checkman = login;
        checkTime = ServerNow();
    } else if (!SameLogin(bill.Checkman, login)) {
        ShowInfo(QStringLiteral("你不是审核人不能取消审核"));
        return false;
    }
    {
        TTransaction transaction(m_database);
        if (m_workflow.WriteAudit(bill.Id, bill.Checkman, checkman, checkTime)) {
            TStockRecompute(m_database).RecomputeMaterialReceipt(bill.Id);
            transaction.AfterCommit(this, [&bill, checkman, checkTime] {
                bill.Checkman = checkman;
                bill.CheckTime = checkman.isEmpty() ? QVariant() : QVariant(checkTime);
            });
            transaction.Commit();
            return true;
        }
    }
    // Audited, un-audited or deleted elsewhere: the record shows what is stored now.
    LoadBill(bill.Id, bill);
    throw EError(QStringLiteral("主表更新失败, 没有返回成功标志"));
}

QDateTime TMaterialsIn::ServerNow()
{
    return m_serverClock ? m_serverClock() : m_database.ServerNow();
}

RMaterialIn TMaterialsIn::CopyBill(const RMaterialIn &bill)
{
    const QDateTime now = ServerNow();
    RMaterialIn copy = bill;
    copy.Id = 0;
    copy.Code.clear();
    copy.BizDate = QDateTime(now.date(), QTime(0, 0));
    copy.Billman = LoginId();
    copy.BillTime = now;
    copy.Checkman.clear();
    copy.CheckTime = QVariant();
    for (RMaterialIndl &line : copy.Lines) {
        line.dlId = 0;
        line.MastId = 0;
    }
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
