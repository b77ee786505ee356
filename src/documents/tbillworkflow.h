#pragma once

#include "core/tdbparameter.h"
#include "core/ttransaction.h"
#include "documents/rbill.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QObject;
class QSqlQuery;
class TDatabase;

// The tables and the number prefix of one kind of master/lines document.
struct TBillTables
{
    QString Master;
    QString Lines;
    QString Prefix;
};

// The statements one kind saves with. The master insert binds :Id, :Code, :Billman, :BillTime,
// :BizDate, :SignId, :Notes and the kind's own header columns; the update binds the same less
// the four written once, and names the unaudited state it expects. Both line statements bind
// :dlId, :MastId, :Qty, :Price, :Fund, :dlNote and the kind's own line columns; the update
// names the document as well as the line.
struct TBillStatements
{
    QString InsertMaster;
    QString UpdateMaster;
    QString InsertLine;
    QString UpdateLine;
};

// What the three kinds of inventory document share: their save, delete, audit, copy and
// navigation. Every write names the state it expects, so that a screen loaded before another
// workstation audited, changed or deleted the document cannot overwrite it: the write reports no
// row and the caller refuses with a message. Every save, delete and audit is one transaction
// (joining the caller's), and the record learns new keys, numbers and audit columns only once
// that transaction has committed.
class TBillWorkflow
{
public:
    TBillWorkflow(TDatabase &database, TBillTables tables, TBillStatements statements = {});

    const TBillTables &Tables() const { return m_tables; }

    // Stands in for the database clock (the month of a new number, the writing, copying and
    // audit times); an empty function reads the server again.
    void SetServerClock(std::function<QDateTime()> clock) { m_serverClock = std::move(clock); }
    QDateTime ServerNow();
    // The current operator's login name; empty when nobody is logged in.
    static QString LoginId();
    static bool SameLogin(const QString &a, const QString &b);

    // Navigation: the highest Id, the nearest below or above `id`; 0 when there is none.
    int LastBillId();
    int PriorBillId(int id);
    int NextBillId(int id);

    // A document not saved yet: dated today without a time, written by the current operator
    // now, in the normal direction.
    void StartNew(RBillMaster &bill);
    // A new, unaudited document with the header and every line of `bill`, written by the current
    // operator now; it takes its number at its first save.
    template <class TBill>
    TBill Copy(const TBill &bill);

    // The shared columns of a loaded row: the master's, or the line's.
    static void ReadMaster(const QSqlQuery &row, RBillMaster &bill);
    static void ReadLine(const QSqlQuery &row, RBillLine &line);
    // The material of a line (columns MaterialCode... MaterialS5) and the order's product of a
    // master or line (TouchanId, ProductId, ProductCode... ProductS5).
    static void ReadMaterial(const QSqlQuery &row, RMaterialLine &line);
    static void ReadOrderProduct(const QSqlQuery &row, ROrderProduct &order);

    // Inserts (first save: Id, number, writer) or updates the master with the shared header and
    // `header`, the kind's own columns, then deletes the stored lines no longer in the record,
    // updates the others and inserts the new ones, each line with the values `lineValues` gives
    // for it beside the shared ones. A refusal (a document audited or deleted elsewhere, a line
    // changed elsewhere) answers false with the reason and writes nothing; a failing statement
    // rolls back and propagates. `context` is the object whose records take the new keys.
    template <class TBill, class TLineValues>
    bool Save(QObject *context, TBill &bill, const TDBParameters &header, TLineValues lineValues, QString &reason);

    // Deletes the lines and the master of a document still unaudited and written by `billman`;
    // false, with nothing deleted, when the stored master is not in that state.
    bool Delete(int id, const QString &billman);
    // The delete of the kinds whose refusals the editor shows as they are: only the writer
    // ("您不是单据的制定人,不能删除操作."), only while unaudited; false with the reason.
    bool DeleteWritten(const RBillMaster &bill, QString &reason);

    // Audits (`newCheckman` given) a document still unaudited, or un-audits one still audited by
    // the record's Checkman, and runs `recompute` on its Id in the same transaction. False when
    // the stored document is not in the expected state; the record keeps its audit columns then.
    bool Audit(QObject *context, RBillMaster &bill, const QString &newCheckman, const QDateTime &checkTime,
               const std::function<void(int id)> &recompute);
    // The audit toggle of the kinds any operator may audit and un-audit. A failure rolls back,
    // is shown ("审核时发生错误, 操作已取消." when the stored audit state was not the one
    // expected, the record then reloaded by `reload`) and answers false.
    bool ToggleAnyoneAudit(QObject *context, RBillMaster &bill, const std::function<void(int id)> &recompute,
                           const std::function<void()> &reload);

    // The key and number of a document saved for the first time. Both come from the document's
    // own table under its writer lock, and the number's month from `serverNow`, the save's one
    // reading of the server clock.
    struct TNewMaster
    {
        int Id;
        QString Code;
    };
    TNewMaster AllocateMaster(const QDateTime &serverNow);
    // The key of the next new line of this save: the first from the lines table (which it locks
    // until the save ends), each later one the previous plus one.
    int NextLineId(int previousLineId);

    // Why a write to the stored master found no unaudited row: the document is gone or someone
    // audited it. `action` names what was refused ("修改", "删除").
    QString ChangeRefusal(int id, const QString &action);

    // The line keys stored for a document, ascending.
    QList<int> StoredLineIds(int mastId);
    // Deletes one line of the document; false when no such line was stored any more.
    bool DeleteLine(int mastId, int dlId);

    // Audits (`newCheckman` given) a document still unaudited, or un-audits one still audited by
    // `oldCheckman`. The master row is the first row an audit locks. False when the stored
    // document is not in the expected state.
    bool WriteAudit(int id, const QString &oldCheckman, const QString &newCheckman, const QDateTime &checkTime);

private:
    struct TLineWrite
    {
        int dlId;
        TDBParameters Values;
    };
    // What a save learns: the master's key, number and writer, and per line its new key (0 for a
    // line stored before).
    struct TSavedKeys
    {
        int Id = 0;
        QString Code;
        QString Billman;
        QList<int> LineKeys;
    };

    bool WriteBill(const RBillMaster &bill, const TDBParameters &header, const QList<TLineWrite> &lines, TSavedKeys &keys,
                   QString &reason);
    bool WriteLines(int mastId, const QList<TLineWrite> &lines, QList<int> &newKeys, QString &reason);
    // The materials and orders the lines name, shared in the audits' locking order before any
    // line is written.
    void ShareReferences(const QList<TLineWrite> &lines);
    static TDBParameters LineValues(const RBillLine &line);
    static void ClearForCopy(RBillMaster &copy, const QString &loginId, const QDateTime &now);
    static void TakeKeys(RBillMaster &bill, const TSavedKeys &keys);
    int ReadId(const QString &sql, int id);

    TDatabase &m_database;
    TBillTables m_tables;
    TBillStatements m_statements;
    std::function<QDateTime()> m_serverClock;
};

template <class TBill>
TBill TBillWorkflow::Copy(const TBill &bill)
{
    TBill copy = bill;
    ClearForCopy(copy, LoginId(), ServerNow());
    for (auto &line : copy.Lines) {
        line.dlId = 0;
        line.MastId = 0;
    }
    return copy;
}

template <class TBill, class TLineValues>
bool TBillWorkflow::Save(QObject *context, TBill &bill, const TDBParameters &header, TLineValues lineValues, QString &reason)
{
    QList<TLineWrite> lines;
    for (const auto &line : bill.Lines)
        lines << TLineWrite{line.dlId, LineValues(line) + lineValues(line)};
    TTransaction transaction(m_database);
    TSavedKeys keys;
    if (!WriteBill(bill, header, lines, keys, reason))
        return false;
    transaction.AfterCommit(context, [&bill, keys] {
        TakeKeys(bill, keys);
        for (int i = 0; i < bill.Lines.size() && i < keys.LineKeys.size(); ++i) {
            bill.Lines[i].MastId = keys.Id;
            if (keys.LineKeys[i] != 0)
                bill.Lines[i].dlId = keys.LineKeys[i];
        }
    });
    transaction.Commit();
    return true;
}
