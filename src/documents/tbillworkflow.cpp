/*
 * Carries out saving, deleting, auditing, copying and navigating master/lines documents, against
 * the tables in TBillTables and the statements in TBillStatements. A save goes from the Save
 * template to WriteBill, which inserts or updates the master, and then to WriteLines. WriteLines
 * deletes the stored lines the record dropped, shares the referenced materials and orders, updates
 * the kept lines and inserts new lines with consecutive keys. Each write is conditioned on the
 * state it expects. A write that reaches no row becomes a refusal with a reason from ChangeRefusal
 * or LineChangedElsewhere, while a statement that fails throws EError. Records learn keys and
 * audit columns only in AfterCommit callbacks.
 */
#include "documents/tbillworkflow.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "documents/tauditnotifier.h"
#include "documents/tnewbillcode.h"
#include "documents/tstockrecompute.h"
#include "users/toperator.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// The reason given when any delete or update of a line reaches no row.
const QString LineChangedElsewhere =
    QStringLiteral("单据的明细已经被其他用户修改或删除,保存没有完成.\r\n请重新打开该单据再修改.");

QVariant Number(const QVariant &value)
{
    return value.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(value.toDouble());
}

// Keeps a null as a null typed QDateTime, so BizDate and BillTime bind as date-times either way.
QVariant DateTime(const QVariant &value)
{
    return value.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toDateTime());
}

// Turns a null column, whatever its type, into an invalid QVariant, so the record's date and
// number fields hold one form of "no value".
QVariant Nullable(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

// A null column reads as an empty string.
QString Text(const QSqlQuery &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

} // namespace

TBillWorkflow::TBillWorkflow(TDatabase &database, TBillTables tables, TBillStatements statements)
    : m_database(database), m_tables(std::move(tables)), m_statements(std::move(statements))
{
}

// A clock set with SetServerClock takes precedence over the database clock. An empty function
// falls back to asking the server.
QDateTime TBillWorkflow::ServerNow()
{
    return m_serverClock ? m_serverClock() : m_database.ServerNow();
}

QString TBillWorkflow::LoginId()
{
    // CurrentOperator is a global. While it is null there is no login, and the result is empty.
    return CurrentOperator ? CurrentOperator->LoginId : QString();
}

bool TBillWorkflow::SameLogin(const QString &a, const QString &b)
{
    // "SA" and "sa" count as the same login.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The record is reset first, so no key, number, audit column or line carries over. BizDate uses
// the workstation's date at midnight, while BillTime uses the server clock.
void TBillWorkflow::StartNew(RBillMaster &bill)
{
    bill = RBillMaster();
    bill.BizDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    bill.Billman = LoginId();
    bill.BillTime = ServerNow();
    bill.SignId = 1;
}

// Id 0 sends the copy's first save down WriteBill's insert path, which gives it a new key and
// number. Clearing the auditor and audit time makes the copy unaudited. BizDate, SignId, Notes and
// the kind's own columns are kept.
void TBillWorkflow::ClearForCopy(RBillMaster &copy, const QString &loginId, const QDateTime &now)
{
    copy.Id = 0;
    copy.Code.clear();
    copy.Billman = loginId;
    copy.BillTime = now;
    copy.Checkman.clear();
    copy.CheckTime = QVariant();
}

void TBillWorkflow::ReadMaster(const QSqlQuery &row, RBillMaster &bill)
{
    // toInt reads a null Id as 0, which WriteBill treats as not stored yet.
    bill.Id = row.value(QStringLiteral("Id")).toInt();
    bill.Code = Text(row, "Code");
    bill.BizDate = Nullable(row.value(QStringLiteral("BizDate")));
    bill.SignId = row.value(QStringLiteral("SignId")).toInt();
    bill.Billman = Text(row, "Billman");
    bill.BillTime = Nullable(row.value(QStringLiteral("BillTime")));
    bill.Checkman = Text(row, "Checkman");
    bill.CheckTime = Nullable(row.value(QStringLiteral("CheckTime")));
    bill.Notes = Text(row, "Notes");
}

void TBillWorkflow::ReadLine(const QSqlQuery &row, RBillLine &line)
{
    // dlId and MastId read as 0 when null, so such a line is inserted as new at the next save.
    line.dlId = row.value(QStringLiteral("dlId")).toInt();
    line.MastId = row.value(QStringLiteral("MastId")).toInt();
    line.Qty = Nullable(row.value(QStringLiteral("Qty")));
    line.Price = Nullable(row.value(QStringLiteral("Price")));
    line.Fund = Nullable(row.value(QStringLiteral("Fund")));
    line.dlNote = Text(row, "dlNote");
}

void TBillWorkflow::ReadMaterial(const QSqlQuery &row, RMaterialLine &line)
{
    line.MaterialId = row.value(QStringLiteral("MaterialId")).toInt();
    line.MaterialCode = Text(row, "MaterialCode");
    line.MaterialName = Text(row, "MaterialName");
    line.MaterialS1 = Text(row, "MaterialS1");
    line.MaterialS2 = Text(row, "MaterialS2");
    line.MaterialS3 = Text(row, "MaterialS3");
    line.MaterialS4 = Text(row, "MaterialS4");
    line.MaterialS5 = Text(row, "MaterialS5");
}

void TBillWorkflow::ReadOrderProduct(const QSqlQuery &row, ROrderProduct &order)
{
    order.TouchanId = row.value(QStringLiteral("TouchanId")).toInt();
    order.ProductId = row.value(QStringLiteral("ProductId")).toInt();
    order.ProductCode = Text(row, "ProductCode");
    order.ProductName = Text(row, "ProductName");
    order.ProductS1 = Text(row, "ProductS1");
    order.ProductS2 = Text(row, "ProductS2");
    order.ProductS3 = Text(row, "ProductS3");
    order.ProductS4 = Text(row, "ProductS4");
    order.ProductS5 = Text(row, "ProductS5");
}

// These are the shared line values only. Save appends the kind's own values after them.
TDBParameters TBillWorkflow::LineValues(const RBillLine &line)
{
    return {{QStringLiteral("Qty"), Number(line.Qty)},
            {QStringLiteral("Price"), Number(line.Price)},
            {QStringLiteral("Fund"), Number(line.Fund)},
            {QStringLiteral("dlNote"), line.dlNote}};
}

void TBillWorkflow::TakeKeys(RBillMaster &bill, const TSavedKeys &keys)
{
    bill.Id = keys.Id;
    bill.Code = keys.Code;
    bill.Billman = keys.Billman;
}

bool TBillWorkflow::WriteBill(const RBillMaster &bill, const TDBParameters &header, const QList<TLineWrite> &lines,
                              TSavedKeys &keys, QString &reason)
{
    // Shared header values come first and the kind's own `header` values follow. The key, number
    // and writer are appended below, depending on the path.
    TDBParameters values = TDBParameters{{QStringLiteral("BizDate"), DateTime(bill.BizDate)},
                                         {QStringLiteral("SignId"), bill.SignId},
                                         {QStringLiteral("Notes"), bill.Notes}}
                           + header;
    // keys starts from the record, so an update reports back the same Id, Code and Billman it was
    // given.
    keys.Id = bill.Id;
    keys.Code = bill.Code;
    keys.Billman = bill.Billman;
    // Any Id below 1 means the master is not stored yet.
    if (keys.Id < 1) {
        // The server is read once. The same `now` dates the new number's month and fills BillTime
        // when the record has none.
        const QDateTime now = ServerNow();
        const TNewMaster master = AllocateMaster(now);
        keys.Id = master.Id;
        keys.Code = master.Code;
        // A writer already on the record is kept, as set by StartNew or ClearForCopy. Otherwise
        // the current login is used.
        if (keys.Billman.isEmpty())
            keys.Billman = LoginId();
        values << TDBParameter{QStringLiteral("Id"), keys.Id} << TDBParameter{QStringLiteral("Code"), keys.Code}
               << TDBParameter{QStringLiteral("Billman"), keys.Billman}
               << TDBParameter{QStringLiteral("BillTime"), bill.BillTime.isNull() ? QVariant(now) : DateTime(bill.BillTime)};
        // A new row cannot have been changed elsewhere, so anything but one inserted row is an
        // error rather than a refusal.
        if (m_database.ExecSQL(m_statements.InsertMaster, values) != 1)
            throw EError(QStringLiteral("主表更新失败, 没有返回成功标志"));
    } else {
        values << TDBParameter{QStringLiteral("Id"), keys.Id};
        // UpdateMaster names the state it expects. When no row matches, ChangeRefusal looks up
        // whether the document is gone or now audited.
        if (m_database.ExecSQL(m_statements.UpdateMaster, values) != 1) {
            reason = ChangeRefusal(keys.Id, QStringLiteral("修改"));
            return false;
        }
    }
    // Lines are written only after their master exists or has been accepted.
    return WriteLines(keys.Id, lines, keys.LineKeys, reason);
}

bool TBillWorkflow::WriteLines(int mastId, const QList<TLineWrite> &lines, QList<int> &newKeys, QString &reason)
{
    // kept holds the record's lines that were already stored, which are those with a positive
    // dlId.
    QSet<int> kept;
    for (const TLineWrite &line : lines)
        if (line.dlId > 0)
            kept.insert(line.dlId);
    // Stored lines missing from the record are deleted before anything is inserted. A delete that
    // reaches no row means another workstation removed that line in the meantime.
    for (int stored : StoredLineIds(mastId))
        if (!kept.contains(stored) && !DeleteLine(mastId, stored)) {
            // This returns before the caller commits, so the deletes already run are not committed
            // by this save.
            reason = LineChangedElsewhere;
            return false;
        }
    // The materials and orders are shared before the first line write, as ShareReferences
    // requires.
    ShareReferences(lines);
    // lineId starts at 0, so the first new line asks the lines table for its key and later ones
    // count up from it. If the table gives 57, three new lines take 57, 58 and 59.
    int lineId = 0;
    for (const TLineWrite &line : lines) {
        TDBParameters values = line.Values;
        values << TDBParameter{QStringLiteral("MastId"), mastId};
        if (line.dlId > 0) {
            values << TDBParameter{QStringLiteral("dlId"), line.dlId};
            // A line the record still holds but another workstation changed or removed reaches no
            // row here.
            if (m_database.ExecSQL(m_statements.UpdateLine, values) != 1) {
                reason = LineChangedElsewhere;
                return false;
            }
            // A 0 tells the AfterCommit step in Save to leave that line's dlId as it is.
            newKeys << 0;
            continue;
        }
        lineId = NextLineId(lineId);
        values << TDBParameter{QStringLiteral("dlId"), lineId};
        if (m_database.ExecSQL(m_statements.InsertLine, values) != 1)
            throw EError(QStringLiteral("明细表更新失败, 没有返回成功标志"));
        newKeys << lineId;
    }
    return true;
}

// Looks for values named MaterialId and TouchanId in every line and ignores all others. A null
// value becomes 0 through toInt, and duplicates are passed on as found.
void TBillWorkflow::ShareReferences(const QList<TLineWrite> &lines)
{
    QList<int> materials;
    QList<int> orders;
    for (const TLineWrite &line : lines)
        for (const TDBParameter &value : line.Values) {
            if (value.Name == QLatin1String("MaterialId"))
                materials << value.Value.toInt();
            else if (value.Name == QLatin1String("TouchanId"))
                orders << value.Value.toInt();
        }
    TStockRecompute(m_database).ShareReferences(materials, orders);
}

// The lines go first. The master delete repeats the writer and unaudited conditions, so a document
// that was audited or rewritten elsewhere reaches no row.
bool TBillWorkflow::Delete(int id, const QString &billman)
{
    TTransaction transaction(m_database);
    m_database.ExecSQL(QStringLiteral("delete from %1 where MastId=:Id").arg(m_tables.Lines), {{QStringLiteral("Id"), id}});
    if (m_database.ExecSQL(QStringLiteral("delete from %1 where Id=:Id and Billman=:Billman and "
                                          "Checkman is null and CheckTime is null")
                               .arg(m_tables.Master),
                           {{QStringLiteral("Id"), id}, {QStringLiteral("Billman"), billman}})
        != 1)
        return false;
    transaction.Commit();
    return true;
}

bool TBillWorkflow::DeleteWritten(const RBillMaster &bill, QString &reason)
{
    // The writer check happens before any statement runs and ignores letter case.
    if (!SameLogin(LoginId(), bill.Billman)) {
        reason = QStringLiteral("您不是单据的制定人,不能删除操作.");
        return false;
    }
    try {
        if (Delete(bill.Id, bill.Billman))
            return true;
        // Delete found no matching master. ChangeRefusal tells apart a document that was deleted
        // from one that was audited.
        reason = ChangeRefusal(bill.Id, QStringLiteral("删除"));
    } catch (const EError &error) {
        // A statement error, for example a row elsewhere that still refers to the document, is
        // shown with the database's own message.
        reason = QStringLiteral("不能删除该单据,可能的原因是其他业务已经引用过该单据.\r\n"
                                "如果您有疑问,请将以下原文转达给我们的技术支持:\r\n\r\n%1\r\n\r\n谢谢支持!")
                     .arg(error.Message());
    }
    return false;
}

bool TBillWorkflow::Audit(QObject *context, RBillMaster &bill, const QString &newCheckman, const QDateTime &checkTime,
                          const std::function<void(int)> &recompute)
{
    TTransaction transaction(m_database);
    // WriteAudit chooses between audit and un-audit by whether newCheckman is empty. A false
    // result means the stored state was not the expected one, and nothing else runs.
    if (!WriteAudit(bill.Id, bill.Checkman, newCheckman, checkTime))
        return false;
    // The recompute runs inside the same transaction, after the audit columns have changed.
    recompute(bill.Id);
    // The record is captured by reference, so it must still exist when the transaction commits. An
    // un-audit leaves CheckTime invalid instead of holding the empty checkTime.
    transaction.AfterCommit(context, [&bill, newCheckman, checkTime] {
        bill.Checkman = newCheckman;
        bill.CheckTime = newCheckman.isEmpty() ? QVariant() : QVariant(checkTime);
    });
    TAuditNotifier &notifier = TAuditNotifier::Instance();
    // The table name and Id are captured by value, so the signal does not depend on the record
    // after the commit.
    transaction.AfterCommit(&notifier, [&notifier, table = m_tables.Master, id = bill.Id] {
        emit notifier.Audited(table, id);
    });
    transaction.Commit();
    return true;
}

bool TBillWorkflow::ToggleAnyoneAudit(QObject *context, RBillMaster &bill, const std::function<void(int)> &recompute,
                                      const std::function<void()> &reload)
{
    try {
        // An unaudited record gets audited as the current login at server time. An audited one
        // gets un-audited, with an empty auditor and a null time.
        const QString checkman = bill.Checkman.isEmpty() ? LoginId() : QString();
        const QDateTime checkTime = checkman.isEmpty() ? QDateTime() : ServerNow();
        if (Audit(context, bill, checkman, checkTime, recompute))
            return true;
        // Audited, un-audited or deleted elsewhere: the record shows what is stored now.
        reload();
        ShowInfo(QStringLiteral("审核时发生错误, 操作已取消."));
    } catch (const EError &error) {
        ShowInfo(error.Message());
    }
    return false;
}

// "max" over an empty table gives NULL, which ReadId returns as 0.
int TBillWorkflow::LastBillId()
{
    return ReadId(QStringLiteral("select max(Id) from %1").arg(m_tables.Master), 0);
}

int TBillWorkflow::PriorBillId(int id)
{
    // With stored Ids 3, 7 and 12, PriorBillId(10) gives 7 and NextBillId(12) gives 0.
    return ReadId(QStringLiteral("select max(Id) from %1 where Id<:Id").arg(m_tables.Master), id);
}

int TBillWorkflow::NextBillId(int id)
{
    return ReadId(QStringLiteral("select min(Id) from %1 where Id>:Id").arg(m_tables.Master), id);
}

int TBillWorkflow::ReadId(const QString &sql, int id)
{
    // :Id is bound only when the statement names it, so LastBillId runs without parameters.
    QSqlQuery query = sql.contains(QLatin1String(":Id")) ? m_database.Select(sql, {{QStringLiteral("Id"), id}})
                                                         : m_database.Select(sql);
    return query.next() ? query.value(0).toInt() : 0;
}

TBillWorkflow::TNewMaster TBillWorkflow::AllocateMaster(const QDateTime &serverNow)
{
    // The key is taken first, then the number for the kind's prefix and the month of serverNow.
    const int id = NextId(m_database, m_tables.Master);
    return {id, NewBillCode(m_database, m_tables.Prefix, m_tables.Master, serverNow)};
}

int TBillWorkflow::NextLineId(int previousLineId)
{
    // Only the first new line of a save reads the table. Each later one adds 1 to the previous
    // key.
    return previousLineId == 0 ? NextId(m_database, m_tables.Lines, QStringLiteral("dlId")) : previousLineId + 1;
}

QString TBillWorkflow::ChangeRefusal(int id, const QString &action)
{
    // The current Checkman is read again, so the message names whoever audited the document
    // elsewhere.
    QSqlQuery query = m_database.Select(QStringLiteral("select Checkman from %1 where Id=:Id").arg(m_tables.Master),
                                        {{QStringLiteral("Id"), id}});
    if (!query.next())
        return QStringLiteral("记录已经被其他用户删除.");
    return QStringLiteral("单据已经被其他用户%1审核,不允许%2.").arg(query.value(0).toString(), action);
}

QList<int> TBillWorkflow::StoredLineIds(int mastId)
{
    QSqlQuery query = m_database.Select(
        QStringLiteral("select dlId from %1 where MastId=:MastId order by dlId").arg(m_tables.Lines),
        {{QStringLiteral("MastId"), mastId}});
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

bool TBillWorkflow::DeleteLine(int mastId, int dlId)
{
    // The document in the condition: line keys are reused after a delete, so a stale key may
    // name another document's line by now.
    return m_database.ExecSQL(QStringLiteral("delete from %1 where dlId=:dlId and MastId=:MastId").arg(m_tables.Lines),
                              {{QStringLiteral("dlId"), dlId}, {QStringLiteral("MastId"), mastId}})
           == 1;
}

bool TBillWorkflow::WriteAudit(int id, const QString &oldCheckman, const QString &newCheckman,
                               const QDateTime &checkTime)
{
    // An audit matches only a row whose Checkman is still null, so a second workstation auditing
    // the same document reaches no row.
    if (!newCheckman.isEmpty())
        return m_database.ExecSQL(
                   QStringLiteral("update %1 set Checkman=:Checkman, CheckTime=:CheckTime where Id=:Id and Checkman is null")
                       .arg(m_tables.Master),
                   {{QStringLiteral("Checkman"), newCheckman},
                    {QStringLiteral("CheckTime"), checkTime},
                    {QStringLiteral("Id"), id}})
               == 1;
    // An un-audit matches only while the stored Checkman is still the one the record shows. If
    // someone else re-audited the document, no row matches.
    return m_database.ExecSQL(
               QStringLiteral("update %1 set Checkman=null, CheckTime=null where Id=:Id and Checkman=:Checkman")
                   .arg(m_tables.Master),
               {{QStringLiteral("Id"), id}, {QStringLiteral("Checkman"), oldCheckman}})
           == 1;
}
