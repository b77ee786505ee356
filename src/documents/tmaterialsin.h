#pragma once

#include "core/tqueryset.h"
#include "documents/rmaterialin.h"
#include "documents/tbillworkflow.h"

#include <functional>

// The material receipts (原料入库), handled as records: the editor holds one RMaterialIn and
// hands it to these operations. Audited receipts count in the stock of their materials and in
// the arrival of the requisitions their lines fulfil.
//
// Every write is one transaction and expects the state the record was loaded in: a receipt
// audited or deleted by another workstation meanwhile is neither saved nor deleted, and the
// record learns new keys and numbers only once the transaction has committed.
class TMaterialsIn : public TQuerySet
{
    Q_OBJECT

public:
    // On the process-wide connection, or on another one.
    explicit TMaterialsIn(QObject *parent = nullptr);
    explicit TMaterialsIn(TDatabase &database, QObject *parent = nullptr);

    // The receipt with its lines in line order; false when no receipt has that Id.
    bool LoadBill(int id, RMaterialIn &bill);
    // Inserts (first save: Id, number, writer) or updates the master, then deletes the stored
    // lines no longer in the record, updates the others and inserts the new ones. A refusal
    // (no direction or type, a receipt audited or deleted elsewhere, a line changed elsewhere)
    // answers false with the reason and writes nothing; a failing statement rolls back and
    // propagates. Called inside a larger transaction, the record takes its new keys when that
    // one commits.
    bool SaveBill(RMaterialIn &bill, QString &reason);
    // Only the writer deletes, and only while the receipt is unaudited; false with the reason
    // otherwise, also for a failing statement.
    bool DeleteBill(const RMaterialIn &bill, QString &reason);
    // Audits an unaudited receipt or un-audits an audited one, and recomputes in the same
    // transaction the stock of its materials and the arrival of its requisitions. Only the
    // auditor un-audits: anyone else is told so and false is answered. A receipt whose stored
    // audit state no longer matches the record is reloaded into it and EError is raised.
    bool ToggleAudit(RMaterialIn &bill);
    // A new receipt (right 9): dated today, written by the current operator now, "增加", of
    // receipt type 1, without lines. A refused right is shown and abandons the command (EAbort).
    RMaterialIn NewBill();
    // A new receipt with the header and every line of `bill`, written by the current operator
    // now. Copying needs no right: whoever may see a receipt may start a new one from it.
    RMaterialIn CopyBill(const RMaterialIn &bill);

    // Stands in for the database clock these operations read (the month of a new number, the
    // writing, copying and audit times), so that a test can put the server in a month of its
    // choosing; an empty function reads the server again.
    void SetServerClock(std::function<QDateTime()> clock) { m_workflow.SetServerClock(std::move(clock)); }

    int LastBillId();
    // The neighbouring receipt, or 0 when there is none.
    int PriorBillId(int id);
    int NextBillId(int id);

private:
    QString DeleteRefusal(const RMaterialIn &bill, const QString &loginId);

    TDatabase &m_database;
    TBillWorkflow m_workflow;
};
