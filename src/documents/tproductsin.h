#pragma once

#include "core/tqueryset.h"
#include "documents/rproductin.h"
#include "documents/tbillworkflow.h"

#include <functional>

// The product receipts (成品入库) against production orders, handled as records like the
// material receipts: the editor holds one RProductIn and hands it to these operations. Audited
// receipts make up the completed quantity (ComQty) of the orders their lines name; returns
// ("退库", SignId -1) take from it.
//
// Every write is one transaction and expects the state the record was loaded in: a receipt
// audited or deleted by another workstation meanwhile is neither saved nor deleted, and the
// record learns new keys and numbers only once the transaction has committed.
class TProductsIn : public TQuerySet
{
    Q_OBJECT

public:
    // On the process-wide connection, or on another one.
    explicit TProductsIn(QObject *parent = nullptr);
    explicit TProductsIn(TDatabase &database, QObject *parent = nullptr);

    // The receipt with its lines in line order, each with its order's product; false when no
    // receipt has that Id.
    bool LoadBill(int id, RProductIn &bill);
    // A new receipt (right 11): dated today, written by the current operator now, "入库". A
    // refused right is shown and abandons the command (EAbort).
    RProductIn NewBill();
    // A new, unaudited receipt with the header and every line of `bill` (right 11); it takes its
    // number at its first save and leaves `bill` as it is.
    RProductIn CopyBill(const RProductIn &bill);
    // Inserts (first save: Id, number "MI" counted over product receipts alone, writer) or
    // updates the master, then deletes the stored lines no longer in the record, updates the
    // others and inserts the new ones. A refusal (no direction, a line without a production
    // order, a receipt audited or deleted elsewhere, a line changed elsewhere) answers false with
    // the reason and writes nothing; a failing statement rolls back and propagates.
    bool SaveBill(RProductIn &bill, QString &reason);
    // Only the writer deletes, and only while the receipt is unaudited; false with the reason
    // otherwise, also for a failing statement.
    bool DeleteBill(const RProductIn &bill, QString &reason);
    // Audits an unaudited receipt or un-audits an audited one, whoever the operator, and
    // recomputes the completed quantity of its orders in the same transaction. A failure is
    // shown and answers false; a receipt whose stored audit state no longer matches is reloaded.
    bool ToggleAudit(RProductIn &bill);

    // Stands in for the database clock these operations read; an empty function reads the
    // server again.
    void SetServerClock(std::function<QDateTime()> clock) { m_workflow.SetServerClock(std::move(clock)); }

    int LastBillId();
    // The neighbouring receipt, or 0 when there is none.
    int PriorBillId(int id);
    int NextBillId(int id);

private:
    TDatabase &m_database;
    TBillWorkflow m_workflow;
};
