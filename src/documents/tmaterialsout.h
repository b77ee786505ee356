#pragma once

#include "core/tqueryset.h"
#include "documents/rmaterialout.h"
#include "documents/tbillworkflow.h"

#include <functional>

// The material issues (领料出库) to production orders, handled as records like the material
// receipts: the editor holds one RMaterialOut and hands it to these operations. Audited issues
// lower the stock of their materials; returns ("退料", SignId -1) raise it.
//
// Every write is one transaction and expects the state the record was loaded in: an issue
// audited or deleted by another workstation meanwhile is neither saved nor deleted, and the
// record learns new keys and numbers only once the transaction has committed.
class TMaterialsOut : public TQuerySet
{
    Q_OBJECT

public:
    // On the process-wide connection, or on another one.
    explicit TMaterialsOut(QObject *parent = nullptr);
    explicit TMaterialsOut(TDatabase &database, QObject *parent = nullptr);

    // The issue with its order's product and its lines in line order; false when no issue has
    // that Id or its production order is gone.
    bool LoadBill(int id, RMaterialOut &bill);
    // A new issue (right 10): dated today, written by the current operator now, "领料". A refused
    // right is shown and abandons the command (EAbort).
    RMaterialOut NewBill();
    // A new, unaudited issue with the header, the order and every line of `bill` (right 10); it
    // takes its number at its first save and leaves `bill` as it is.
    RMaterialOut CopyBill(const RMaterialOut &bill);
    // Inserts (first save: Id, number "MT", writer) or updates the master, then deletes the
    // stored lines no longer in the record, updates the others and inserts the new ones. A
    // refusal (no production order or direction, an issue audited or deleted elsewhere, a line
    // changed elsewhere) answers false with the reason and writes nothing; a failing statement
    // rolls back and propagates.
    bool SaveBill(RMaterialOut &bill, QString &reason);
    // Only the writer deletes, and only while the issue is unaudited; false with the reason
    // otherwise, also for a failing statement.
    bool DeleteBill(const RMaterialOut &bill, QString &reason);
    // Audits an unaudited issue or un-audits an audited one, whoever the operator, and
    // recomputes the stock of its materials in the same transaction. A failure is shown and
    // answers false; an issue whose stored audit state no longer matches is reloaded.
    bool ToggleAudit(RMaterialOut &bill);

    // Stands in for the database clock these operations read; an empty function reads the
    // server again.
    void SetServerClock(std::function<QDateTime()> clock) { m_workflow.SetServerClock(std::move(clock)); }

    int LastBillId();
    // The neighbouring issue, or 0 when there is none.
    int PriorBillId(int id);
    int NextBillId(int id);

private:
    TDatabase &m_database;
    TBillWorkflow m_workflow;
};
