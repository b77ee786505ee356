/*
 * Keeps the purchase requisitions of the materialsapp table, each shown with its material's code,
 * name and texts. The query-set rows and the RMaterialApp record convert into each other, while
 * loading, saving, deleting, audits, cancels and batch raising read and write the database
 * directly through m_database. Each write statement repeats the stored state it expects in its
 * where clause, so a count other than 1 means another workstation changed or deleted the row; the
 * audit and cancel toggles then reload the record. The record takes new values only in AfterCommit
 * callbacks, and audit or cancel changes recompute stock in the same transaction.
 */
#include "documents/tmaterialsappset.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"
#include "documents/tnewbillcode.h"
#include "documents/tstockrecompute.h"
#include "masterdata/tcaptions.h"
#include "users/toperator.h"

#include <QSqlQuery>

namespace {

// Table name handed to NextId and NewBillCode, which number new requisitions.
const QString Table = QStringLiteral("materialsapp");

// Left join, so a requisition whose material row is gone still lists, with null material columns;
// callers append their own where clause (OpenAll " where 1=1 order by d.Id", LoadBill " where
// d.Id=:Id").
const QString SelectList = QStringLiteral(
    "select d.*, w.LookId as MaterialLookId, w.ClassId as MaterialCataCode, w.Code as MaterialCode, w.Name as "
    "MaterialName, w.S1 as MaterialS1, w.S2 as MaterialS2, w.S3 as MaterialS3, w.S4 as MaterialS4, w.S5 as MaterialS5 "
    "from materialsapp d left join materials w on d.MaterialId=w.Id");
// Only the columns a writer supplies; the audit, cancel and arrival columns are not written here.
const QString InsertRow = QStringLiteral(
    "insert into materialsapp(Code, AppDate, MaterialId, Qty, Notes, AppmanId, Billman, BillTime, Id)"
    "values(:Code, :AppDate, :MaterialId, :Qty, :Notes, :AppmanId, :Billman, :BillTime, :Id)");
// The number, the writer and the audit, cancel and arrival columns are never changed by a save;
// an audited requisition is not changed at all.
const QString UpdateRow = QStringLiteral(
    "update materialsapp set AppDate=:AppDate, MaterialId=:MaterialId, Qty=:Qty, Notes=:Notes, AppmanId=:AppmanId "
    "where Id=:Id and CheckTime is null");
// The "CheckTime is null" guard makes a second audit of the same row write 0 rows, which the
// callers treat as a stale record.
const QString AuditRow = QStringLiteral(
    "update materialsapp set Checkman=:Checkman, CheckTime=:CheckTime where Id=:Id and CheckTime is null");
// Undoes only the audit the record saw: if the stored Checkman differs from the one bound, 0 rows
// are written.
const QString UnauditRow = QStringLiteral(
    "update materialsapp set Checkman=null, CheckTime=null where Id=:Id and Checkman=:Checkman and "
    "(not CheckTime is null)");
// Only an audited requisition is cancelled or resumed.
const QString CancelRow = QStringLiteral(
    "update materialsapp set Cancelman=:Cancelman, CancelTime=:CancelTime where Id=:Id and CancelTime is null and "
    "(not CheckTime is null)");
// Resumes only the cancel the record saw, by the stored Cancelman, and only while the requisition
// is still audited.
const QString ResumeRow = QStringLiteral(
    "update materialsapp set Cancelman=null, CancelTime=null where Id=:Id and Cancelman=:Cancelman and "
    "(not CancelTime is null) and (not CheckTime is null)");

// A null of any type (a null double, a null date) becomes one plain invalid QVariant, so records
// hold a single form of null.
QVariant Nullable(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

// Date columns as date-times whatever the engine hands back (SQLite gives text).
QVariant StoredTime(const QVariant &value)
{
    // A null stays an invalid QVariant rather than an invalid QDateTime.
    return value.isNull() ? QVariant() : QVariant(value.toDateTime());
}

// Binds a missing date as a null of QDateTime type instead of an untyped null; a present value is
// converted to QDateTime.
QVariant DateTime(const QVariant &value)
{
    return value.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toDateTime());
}

// Logins compare without case: "Admin" and "admin" are the same operator.
bool SameLogin(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Delegates with the process-wide Database, which must already be set when this runs.
TMaterialsAppSet::TMaterialsAppSet(QObject *parent) : TMaterialsAppSet(*Database, parent)
{
}

TMaterialsAppSet::TMaterialsAppSet(TDatabase &database, QObject *parent) : TQuerySet(parent), m_database(database)
{
    // Without loaded Captions the material column captions come from a default-constructed
    // TCaptions; `material` is a local copy.
    const TMaterialCaptions material = Captions ? Captions->Material : TCaptions().Material;
    // Pointers into the local copy `material`; they are used only while the constructor runs, to
    // hand the captions to AddField.
    const QString *texts[5] = {&material.S1, &material.S2, &material.S3, &material.S4, &material.S5};
    // The fourth AddField argument is false only for the key columns (Id, MaterialId, AppmanId)
    // and the material's class and look columns.
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, false, QStringLiteral("Id"));
    m_code = AddField(TFieldKind::String, QStringLiteral("Code"), 20, true, QStringLiteral("申购编号"));
    m_appDate = AddField(TFieldKind::DateTime, QStringLiteral("AppDate"), 0, true, QStringLiteral("申购日期"));
    m_materialId = AddField(TFieldKind::Integer, QStringLiteral("MaterialId"), 0, false, QStringLiteral("MaterialId"));
    m_materialCataCode = AddField(TFieldKind::String, QStringLiteral("MaterialCataCode"), 50, false, material.ClassId);
    m_materialLookId = AddField(TFieldKind::String, QStringLiteral("MaterialLookId"), 50, false, material.LookId);
    m_materialCode = AddField(TFieldKind::String, QStringLiteral("MaterialCode"), 50, true, material.Code);
    m_materialName = AddField(TFieldKind::String, QStringLiteral("MaterialName"), 50, true, material.Name);
    // Names MaterialS1 to MaterialS5, matching the aliases SelectList gives the material texts.
    for (int i = 0; i < 5; ++i)
        m_materialS[i] = AddField(TFieldKind::String, QStringLiteral("MaterialS%1").arg(i + 1), 50, true, *texts[i]);
    m_qty = AddField(TFieldKind::Float, QStringLiteral("Qty"), 0, true, QStringLiteral("数量"));
    m_notes = AddField(TFieldKind::String, QStringLiteral("Notes"), 50, true, QStringLiteral("备注"));
    m_appmanId = AddField(TFieldKind::Integer, QStringLiteral("AppmanId"), 0, false, QStringLiteral("AppmanId"));
    m_billman = AddField(TFieldKind::String, QStringLiteral("Billman"), 30, true, QStringLiteral("制单人"));
    m_billTime = AddField(TFieldKind::DateTime, QStringLiteral("BillTime"), 0, true, QStringLiteral("制单时间"));
    m_checkman = AddField(TFieldKind::String, QStringLiteral("Checkman"), 30, true, QStringLiteral("审核人"));
    m_checkTime = AddField(TFieldKind::DateTime, QStringLiteral("CheckTime"), 0, true, QStringLiteral("审核时间"));
    m_arrTotalQty = AddField(TFieldKind::Float, QStringLiteral("ArrTotalQty"), 0, true, QStringLiteral("到货数量"));
    m_arrLastDate = AddField(TFieldKind::DateTime, QStringLiteral("ArrLastDate"), 0, true, QStringLiteral("到货日期"));
    m_cancelman = AddField(TFieldKind::String, QStringLiteral("Cancelman"), 30, true, QStringLiteral("中止人"));
    m_cancelTime = AddField(TFieldKind::DateTime, QStringLiteral("CancelTime"), 0, true, QStringLiteral("中止时间"));
    // Numbers and times shown whole; the material's texts as wide as its 规格 text needs.
    m_code->SetDisplayWidth(96);
    m_materialName->SetDisplayWidth(110);
    // m_materialS[0] is the MaterialS1 column.
    m_materialS[0]->SetDisplayWidth(130);
    for (TField *time : {m_billTime, m_checkTime, m_cancelTime})
        time->SetDisplayWidth(130);
}

void TMaterialsAppSet::OpenAll()
{
    // Id order rather than the engine's: PostgreSQL moves a row whenever it is updated.
    Open(SelectList + QStringLiteral(" where 1=1 order by d.Id"));
}

// Reads the current row: texts through AsString, so a null text becomes an empty string; numbers
// and times through Nullable, so a null column stays null in the record.
RMaterialApp TMaterialsAppSet::Record() const
{
    RMaterialApp bill;
    bill.Id = m_id->AsInteger();
    bill.MaterialId = m_materialId->AsInteger();
    bill.MaterialCode = m_materialCode->AsString();
    bill.MaterialName = m_materialName->AsString();
    QString *texts[5] = {&bill.MaterialS1, &bill.MaterialS2, &bill.MaterialS3, &bill.MaterialS4, &bill.MaterialS5};
    for (int i = 0; i < 5; ++i)
        *texts[i] = m_materialS[i]->AsString();
    bill.Qty = Nullable(m_qty->AsVariant());
    bill.Notes = m_notes->AsString();
    bill.Code = m_code->AsString();
    bill.AppDate = Nullable(m_appDate->AsVariant());
    bill.AppmanId = Nullable(m_appmanId->AsVariant());
    bill.Billman = m_billman->AsString();
    bill.Checkman = m_checkman->AsString();
    bill.BillTime = Nullable(m_billTime->AsVariant());
    bill.CheckTime = Nullable(m_checkTime->AsVariant());
    bill.Cancelman = m_cancelman->AsString();
    bill.CancelTime = Nullable(m_cancelTime->AsVariant());
    bill.ArrTotalQty = Nullable(m_arrTotalQty->AsVariant());
    bill.ArrLastDate = Nullable(m_arrLastDate->AsVariant());
    return bill;
}

// Puts the current row into edit, writes every field of the record, then posts; AppendRecord calls
// it after Append so the same code fills a new row.
void TMaterialsAppSet::SetRecord(const RMaterialApp &bill)
{
    Edit();
    m_id->SetAsInteger(bill.Id);
    m_materialId->SetAsInteger(bill.MaterialId);
    m_materialCode->SetAsString(bill.MaterialCode);
    m_materialName->SetAsString(bill.MaterialName);
    const QString *texts[5] = {&bill.MaterialS1, &bill.MaterialS2, &bill.MaterialS3, &bill.MaterialS4, &bill.MaterialS5};
    for (int i = 0; i < 5; ++i)
        m_materialS[i]->SetAsString(*texts[i]);
    m_qty->SetAsVariant(bill.Qty);
    m_notes->SetAsString(bill.Notes);
    m_code->SetAsString(bill.Code);
    m_appDate->SetAsVariant(bill.AppDate);
    m_appmanId->SetAsVariant(bill.AppmanId);
    m_billman->SetAsString(bill.Billman);
    m_checkman->SetAsString(bill.Checkman);
    m_billTime->SetAsVariant(bill.BillTime);
    m_checkTime->SetAsVariant(bill.CheckTime);
    m_cancelman->SetAsString(bill.Cancelman);
    m_cancelTime->SetAsVariant(bill.CancelTime);
    m_arrTotalQty->SetAsVariant(bill.ArrTotalQty);
    m_arrLastDate->SetAsVariant(bill.ArrLastDate);
    Post();
}

// Opens an empty set first, so a record can be appended before OpenAll has run.
void TMaterialsAppSet::AppendRecord(const RMaterialApp &bill)
{
    if (!Active())
        OpenEmpty();
    Append();
    SetRecord(bill);
}

// Reads the database, not the query-set rows; the result is built in `loaded` and assigned only at
// the end, so on false `bill` is left unchanged.
bool TMaterialsAppSet::LoadBill(int id, RMaterialApp &bill)
{
    QSqlQuery query = m_database.Select(SelectList + QStringLiteral(" where d.Id=:Id"), {{QStringLiteral("Id"), id}});
    if (!query.next())
        return false;
    RMaterialApp loaded;
    loaded.Id = query.value(QStringLiteral("Id")).toInt();
    loaded.MaterialId = query.value(QStringLiteral("MaterialId")).toInt();
    loaded.MaterialCode = query.value(QStringLiteral("MaterialCode")).toString();
    loaded.MaterialName = query.value(QStringLiteral("MaterialName")).toString();
    loaded.MaterialS1 = query.value(QStringLiteral("MaterialS1")).toString();
    loaded.MaterialS2 = query.value(QStringLiteral("MaterialS2")).toString();
    loaded.MaterialS3 = query.value(QStringLiteral("MaterialS3")).toString();
    loaded.MaterialS4 = query.value(QStringLiteral("MaterialS4")).toString();
    loaded.MaterialS5 = query.value(QStringLiteral("MaterialS5")).toString();
    loaded.Qty = Nullable(query.value(QStringLiteral("Qty")));
    loaded.Notes = query.value(QStringLiteral("Notes")).toString();
    loaded.Code = query.value(QStringLiteral("Code")).toString();
    // Dates pass through StoredTime, so a text date from SQLite arrives as a QDateTime like the
    // others.
    loaded.AppDate = StoredTime(query.value(QStringLiteral("AppDate")));
    loaded.AppmanId = Nullable(query.value(QStringLiteral("AppmanId")));
    loaded.Billman = query.value(QStringLiteral("Billman")).toString();
    loaded.Checkman = query.value(QStringLiteral("Checkman")).toString();
    loaded.BillTime = StoredTime(query.value(QStringLiteral("BillTime")));
    loaded.CheckTime = StoredTime(query.value(QStringLiteral("CheckTime")));
    loaded.Cancelman = query.value(QStringLiteral("Cancelman")).toString();
    loaded.CancelTime = StoredTime(query.value(QStringLiteral("CancelTime")));
    loaded.ArrTotalQty = Nullable(query.value(QStringLiteral("ArrTotalQty")));
    loaded.ArrLastDate = StoredTime(query.value(QStringLiteral("ArrLastDate")));
    bill = loaded;
    return true;
}

QString TMaterialsAppSet::InputRefusal(int materialId, const QVariant &qty, const QString &materialCode)
{
    bool number = false;
    const double value = qty.toDouble(&number);
    if (qty.isNull() || !number || !(value > 0))
        return materialCode.isEmpty() ? QStringLiteral("数量必须大于0.")
                                      : QStringLiteral("原料%1的数量必须大于0.").arg(materialCode);
    QSqlQuery query =
        m_database.Select(QStringLiteral("select count(*) from Materials where Id=:Id"), {{QStringLiteral("Id"), materialId}});
    // The count must be exactly 1; a failed read and a missing material give the same refusal.
    if (!query.next() || query.value(0).toInt() != 1)
        return materialCode.isEmpty() ? QStringLiteral("原料不存在,可能已经被其他用户删除.")
                                      : QStringLiteral("原料%1不存在,可能已经被其他用户删除.").arg(materialCode);
    return QString();
}

// Must run inside an open transaction: the Id comes from NextId, the number from NewBillCode with
// prefix "MA" for the month of `now`, and anything but one inserted row throws EError.
void TMaterialsAppSet::Insert(const RMaterialApp &bill, const QString &billman, const QDateTime &billTime,
                              const QDateTime &now, int &id, QString &code)
{
    id = NextId(m_database, Table);
    code = NewBillCode(m_database, QStringLiteral("MA"), Table, now);
    // No screen names a requester: every save writes NULL.
    if (m_database.ExecSQL(InsertRow, {{QStringLiteral("Code"), code},
                                    {QStringLiteral("AppDate"), DateTime(bill.AppDate)},
                                    {QStringLiteral("MaterialId"), bill.MaterialId},
                                    {QStringLiteral("Qty"), bill.Qty.toDouble()},
                                    {QStringLiteral("Notes"), bill.Notes},
                                    {QStringLiteral("AppmanId"), QVariant(QMetaType::fromType<int>())},
                                    {QStringLiteral("Billman"), billman},
                                    {QStringLiteral("BillTime"), billTime},
                                    {QStringLiteral("Id"), id}})
        != 1)
        throw EError(QStringLiteral("申购单保存失败, 没有返回成功标志"));
}

// An Id above 0 updates the stored requisition; 0 or less inserts a new one.
bool TMaterialsAppSet::SaveBill(RMaterialApp &bill, QString &reason)
{
    // Checked before the transaction: a refusal inside a caller's transaction would doom it.
    reason = InputRefusal(bill.MaterialId, bill.Qty, QString());
    if (!reason.isEmpty())
        return false;
    TTransaction transaction(m_database);
    if (bill.Id > 0) {
        if (m_database.ExecSQL(UpdateRow, {{QStringLiteral("AppDate"), DateTime(bill.AppDate)},
                                        {QStringLiteral("MaterialId"), bill.MaterialId},
                                        {QStringLiteral("Qty"), bill.Qty.toDouble()},
                                        {QStringLiteral("Notes"), bill.Notes},
                                        {QStringLiteral("AppmanId"), QVariant(QMetaType::fromType<int>())},
                                        {QStringLiteral("Id"), bill.Id}})
            != 1) {
            // The update's only guard beyond the Id is "CheckTime is null", so a row still present
            // was audited, and an absent one was deleted; the message names the stored Checkman.
            QSqlQuery query = m_database.Select(QStringLiteral("select Checkman from materialsapp where Id=:Id"),
                                                {{QStringLiteral("Id"), bill.Id}});
            reason = query.next() ? QStringLiteral("单据已经被其他用户%1审核,不允许修改.").arg(query.value(0).toString())
                                  : QStringLiteral("记录已经被其他用户删除.");
            return false;
        }
        transaction.Commit();
        return true;
    }
    // Server time, not the workstation clock, for the writing time and the month of the number.
    const QDateTime now = m_database.ServerNow();
    // A writer and time the record already holds are kept; otherwise the current login and now.
    const QString billman = bill.Billman.isEmpty() ? LoginId() : bill.Billman;
    const QDateTime billTime = bill.BillTime.isNull() ? now : bill.BillTime.toDateTime();
    int id = 0;
    QString code;
    Insert(bill, billman, billTime, now, id, code);
    // `bill` is captured by reference and changed only if the commit happens, so it must still
    // exist when the callback runs.
    transaction.AfterCommit(this, [&bill, id, code, billman, billTime] {
        bill.Id = id;
        bill.Code = code;
        bill.Billman = billman;
        bill.BillTime = billTime;
    });
    transaction.Commit();
    return true;
}

// The "CheckTime is null" guard means an audited requisition deletes nothing and false is
// answered, like a missing one.
bool TMaterialsAppSet::DeleteBill(int id)
{
    return m_database.ExecSQL(QStringLiteral("delete from materialsapp where Id=:Id and CheckTime is null"),
                              {{QStringLiteral("Id"), id}})
           == 1;
}

// An empty Checkman means audit; otherwise un-audit, allowed only to the stored auditor, compared
// without case.
bool TMaterialsAppSet::ToggleAudit(RMaterialApp &bill)
{
    const QString login = LoginId();
    const bool audit = bill.Checkman.isEmpty();
    if (!audit && !SameLogin(bill.Checkman, login)) {
        ShowInfo(QStringLiteral("你不是审核人不能取消审核"));
        return false;
    }
    {
        TTransaction transaction(m_database);
        // An un-audit writes no time, so `now` stays an invalid QDateTime and is not bound.
        const QDateTime now = audit ? m_database.ServerNow() : QDateTime();
        const int written =
            audit ? m_database.ExecSQL(AuditRow, {{QStringLiteral("Checkman"), login},
                                               {QStringLiteral("CheckTime"), now},
                                               {QStringLiteral("Id"), bill.Id}})
                  : m_database.ExecSQL(UnauditRow, {{QStringLiteral("Id"), bill.Id}, {QStringLiteral("Checkman"), bill.Checkman}});
        if (written == 1) {
            // Runs before the commit, so the audit change and the recomputed arrival and Apps are
            // stored together or not at all.
            TStockRecompute(m_database).RecomputeRequisition(bill.Id);
            const int id = bill.Id;
            // The arrival the recomputation wrote comes with the new audit values.
            transaction.AfterCommit(this, [this, &bill, id] { LoadBill(id, bill); });
            transaction.Commit();
            return true;
        }
    }
    // Reached when the guarded statement wrote no row; the braces close the transaction first, so
    // the reload reads outside it.
    return StaleRecord(bill);
}

// Same steps as ToggleAudit with the cancel columns, after the audited-only check.
bool TMaterialsAppSet::ToggleCancel(RMaterialApp &bill)
{
    // Only an audited requisition is cancelled or resumed.
    if (bill.CheckTime.isNull())
        return false;
    const QString login = LoginId();
    const bool cancel = bill.CancelTime.isNull();
    if (!cancel && !SameLogin(bill.Cancelman, login)) {
        ShowInfo(QStringLiteral("你不是中止人不能取消中止"));
        return false;
    }
    {
        TTransaction transaction(m_database);
        const QDateTime now = cancel ? m_database.ServerNow() : QDateTime();
        const int written =
            cancel ? m_database.ExecSQL(CancelRow, {{QStringLiteral("Cancelman"), login},
                                                 {QStringLiteral("CancelTime"), now},
                                                 {QStringLiteral("Id"), bill.Id}})
                   : m_database.ExecSQL(ResumeRow, {{QStringLiteral("Id"), bill.Id}, {QStringLiteral("Cancelman"), bill.Cancelman}});
        if (written == 1) {
            TStockRecompute(m_database).RecomputeRequisition(bill.Id);
            const int id = bill.Id;
            // As in ToggleAudit, the record is reloaded only once the commit has happened.
            transaction.AfterCommit(this, [this, &bill, id] { LoadBill(id, bill); });
            transaction.Commit();
            return true;
        }
    }
    return StaleRecord(bill);
}

// Always answers false; a missing row and a changed one get different messages, and a changed one
// is reloaded into the record.
bool TMaterialsAppSet::StaleRecord(RMaterialApp &bill)
{
    if (!LoadBill(bill.Id, bill)) {
        ShowInfo(QStringLiteral("记录已经被其他用户删除."));
        return false;
    }
    ShowInfo(QStringLiteral("申购单已经被其他用户修改,操作没有完成.\r\n请查看它现在的状态后再操作."));
    return false;
}

// All drafts are checked before the transaction opens, so one refused draft leaves nothing written
// and the reason names that draft's material code.
bool TMaterialsAppSet::RaiseBills(const QList<RRequisitionDraft> &drafts, bool audit, QList<RMaterialApp> &raised,
                                  QString &reason)
{
    if (drafts.isEmpty()) {
        reason = QStringLiteral("没有要生成的申购单.");
        return false;
    }
    for (const RRequisitionDraft &draft : drafts) {
        reason = InputRefusal(draft.MaterialId, draft.Qty, draft.MaterialCode);
        if (!reason.isEmpty())
            return false;
    }
    TTransaction transaction(m_database);
    const QDateTime now = m_database.ServerNow();
    const QString login = LoginId();
    QList<int> ids;
    QList<int> materialIds;
    for (const RRequisitionDraft &draft : drafts) {
        RMaterialApp bill;
        bill.MaterialId = draft.MaterialId;
        bill.Qty = draft.Qty;
        // The request date is midnight of the server day: with now at 14:35, AppDate is the same
        // day at 00:00.
        bill.AppDate = QDateTime(now.date(), QTime(0, 0));
        int id = 0;
        QString code;
        Insert(bill, login, now, now, id, code);
        ids << id;
        materialIds << draft.MaterialId;
    }
    // Any audit that writes other than one row throws EError, abandoning the whole batch.
    if (audit) {
        for (int id : ids)
            if (m_database.ExecSQL(AuditRow, {{QStringLiteral("Checkman"), login},
                                           {QStringLiteral("CheckTime"), now},
                                           {QStringLiteral("Id"), id}})
                != 1)
                throw EError(QStringLiteral("申购单审核失败, 没有返回成功标志"));
        // The recomputation's locking order, materials ascending, over the whole batch: raising
        // them one by one would lock the materials in draft order.
        TStockRecompute recompute(m_database);
        recompute.LockRequisitions(ids);
        // WriteApps gets the list LockMaterials answers, not materialIds as given.
        const QList<int> materials = recompute.LockMaterials(materialIds);
        recompute.WriteArrivals(ids);
        recompute.WriteApps(materials);
    }
    // `raised` is filled only after the commit, in the order of `ids`, which is draft order.
    transaction.AfterCommit(this, [this, &raised, ids] {
        raised.clear();
        for (int id : ids) {
            RMaterialApp bill;
            LoadBill(id, bill);
            raised << bill;
        }
    });
    transaction.Commit();
    reason.clear();
    return true;
}

// Empty when no operator is logged in; that empty string is then written as writer or auditor.
QString TMaterialsAppSet::LoginId() const
{
    return CurrentOperator ? CurrentOperator->LoginId : QString();
}
