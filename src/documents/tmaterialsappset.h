#pragma once

#include "core/tqueryset.h"
#include "documents/rmaterialapp.h"
#include "documents/rrequisitiondraft.h"

#include <QList>

class TDatabase;

// The purchase requisitions (原料采购申请): the list of every requisition with its material's
// texts, and the operations on one requisition handled as a record.
//
// Every write expects the state the record was loaded in (unaudited before a save or an audit,
// audited by this operator before an un-audit, and so on), so a screen loaded before another
// workstation audited, cancelled or deleted the requisition changes nothing. The record learns
// new keys, numbers and audit values only once the transaction has committed. Audits, cancels
// and their reversals recompute the requisition's arrival and its material's in-transit
// quantity (Apps) in the same transaction.
class TMaterialsAppSet : public TQuerySet
{
    Q_OBJECT

public:
    // On the process-wide connection, or on another one (the list always reads the
    // process-wide one).
    explicit TMaterialsAppSet(QObject *parent = nullptr);
    explicit TMaterialsAppSet(TDatabase &database, QObject *parent = nullptr);

    // Every requisition, in Id order.
    void OpenAll();

    // The current row as a record, and back.
    RMaterialApp Record() const;
    void SetRecord(const RMaterialApp &bill);
    // A new row after the last one holding the record.
    void AppendRecord(const RMaterialApp &bill);

    // The stored requisition with its material's texts; false when no requisition has that Id.
    bool LoadBill(int id, RMaterialApp &bill);
    // Inserts (first save: Id and number under the table's writer lock, writer and time) or
    // updates an unaudited requisition. A quantity not above 0, a missing material, or a
    // requisition audited or deleted elsewhere is refused: false with the reason, nothing
    // written. A failing statement rolls back and propagates.
    bool SaveBill(RMaterialApp &bill, QString &reason);
    // Deletes an unaudited requisition; false (and nothing deleted) for an audited or missing one.
    bool DeleteBill(int id);
    // Audits an unaudited requisition or un-audits an audited one. Only the auditor un-audits:
    // anyone else is told "你不是审核人不能取消审核" and false is answered. A requisition whose
    // stored state no longer matches the record is reloaded into it, the operator is told, and
    // false is answered.
    bool ToggleAudit(RMaterialApp &bill);
    // Cancels ("中止") an audited requisition or resumes ("执行") a cancelled one; only the one
    // who cancelled resumes ("你不是中止人不能取消中止"). An unaudited requisition is neither
    // cancelled nor resumed: false, nothing said. A stale record is handled as by ToggleAudit.
    bool ToggleCancel(RMaterialApp &bill);

    // Raises one requisition per draft in one transaction, numbered in draft order, written by
    // the current operator now; with `audit` they are audited by the same operator in that
    // transaction and count in Apps at once. Every draft is checked first as a save checks a
    // requisition: one refused draft raises nothing and answers false with the reason. On
    // success `raised` holds the stored requisitions, in draft order, after the commit.
    bool RaiseBills(const QList<RRequisitionDraft> &drafts, bool audit, QList<RMaterialApp> &raised, QString &reason);

    TField *IdFld() const { return m_id; }
    TField *CodeFld() const { return m_code; }
    TField *QtyFld() const { return m_qty; }
    TField *CheckTimeFld() const { return m_checkTime; }
    TField *CancelTimeFld() const { return m_cancelTime; }

private:
    // The reason a requisition of that material and quantity cannot be stored, or empty.
    QString InputRefusal(int materialId, const QVariant &qty, const QString &materialCode);
    // Inserts a new requisition inside the open transaction and answers its Id and Code.
    void Insert(const RMaterialApp &bill, const QString &billman, const QDateTime &billTime, const QDateTime &now,
                int &id, QString &code);
    // A write that found the requisition in another state than the record: reload and say so.
    bool StaleRecord(RMaterialApp &bill);
    QString LoginId() const;

    TDatabase &m_database;
    TField *m_id;
    TField *m_code;
    TField *m_appDate;
    TField *m_materialId;
    TField *m_materialCataCode;
    TField *m_materialLookId;
    TField *m_materialCode;
    TField *m_materialName;
    TField *m_materialS[5];
    TField *m_qty;
    TField *m_notes;
    TField *m_appmanId;
    TField *m_billman;
    TField *m_billTime;
    TField *m_checkman;
    TField *m_checkTime;
    TField *m_arrTotalQty;
    TField *m_arrLastDate;
    TField *m_cancelman;
    TField *m_cancelTime;
};
