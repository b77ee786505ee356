#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class TDatabase;

// The tables and the number prefix of one kind of master/lines document.
struct TBillTables
{
    QString Master;
    QString Lines;
    QString Prefix;
};

// The statements the three kinds of inventory document share. Every write names the state it
// expects, so that a screen loaded before another workstation audited, changed or deleted the
// document cannot overwrite it: the write reports no row and the caller refuses with a message.
//
// The writes run inside the caller's transaction (the save's, the audit's or the delete's).
class TBillWorkflow
{
public:
    TBillWorkflow(TDatabase &database, TBillTables tables);

    const TBillTables &Tables() const { return m_tables; }

    // Navigation: the highest Id, the nearest below or above `id`; 0 when there is none.
    int LastBillId();
    int PriorBillId(int id);
    int NextBillId(int id);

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
    int ReadId(const QString &sql, int id);

    TDatabase &m_database;
    TBillTables m_tables;
};
