#pragma once

#include "documents/tstocktotals.h"

#include <QList>
#include <QString>

class TDatabase;

// Rewrites the totals an audit changes, from what is stored: a material's Stock and Apps, a
// requisition's ArrTotalQty and ArrLastDate, a production order's ComQty.
//
// Before it reads a sum it locks the rows it will rewrite, in one order everywhere: (the
// document's own master row, which its workflow locks by writing its audit columns first, then)
// requisitions, materials, production orders, each in ascending Id. Two workstations auditing
// documents of the same material then wait for each other instead of each writing a sum that
// misses the other's document, and two documents naming materials (1,2) and (2,1) cannot
// deadlock. On SQLite the write transaction already serialises every writer.
//
// Every routine runs inside the caller's transaction (the audit's), joining it, or in one of its
// own when called alone; any failure rolls the whole audit back.
class TStockRecompute
{
public:
    explicit TStockRecompute(TDatabase &database);

    // After a material receipt's audit or un-audit: the stock of each distinct material of its
    // stored lines, the arrival of each distinct requisition they name and the in-transit
    // quantity of those requisitions' materials. A requisition deleted meanwhile is skipped.
    void RecomputeMaterialReceipt(int receiptId);
    // After a material issue's audit or un-audit: the stock of each distinct material of its lines.
    void RecomputeMaterialIssue(int issueId);
    // After a product receipt's audit or un-audit: the completed quantity of each distinct
    // production order of its lines; an order deleted meanwhile is skipped.
    void RecomputeProductReceipt(int receiptId);
    // After a requisition's audit, un-audit, cancel or resume: its arrival and the in-transit
    // quantity of its material. Raises "申购到货总量及日期更新失败, 没有返回成功标志" when the
    // requisition no longer exists.
    void RecomputeRequisition(int requisitionId);

    // The locking steps, in the order above: each locks the rows of the keys that exist, in
    // ascending Id, and answers those keys in that order.
    QList<int> LockRequisitions(const QList<int> &ids);
    QList<int> LockMaterials(const QList<int> &ids);
    QList<int> LockOrders(const QList<int> &ids);

    // For a save: shares the materials and orders its lines name, in the order above, so that
    // audits cannot change them until the save ends while other saves still can. The lines'
    // own references would take the same locks one line at a time, in the lines' order, and a
    // save holding a later material while waiting for an earlier one an audit holds, with the
    // audit waiting for that later one, is a deadlock (PostgreSQL breaks it by failing one).
    void ShareReferences(const QList<int> &materialIds, const QList<int> &orderIds);

    // The writes, for rows already locked. Each raises the failure text of its column when a row
    // is missing, apart from ComQty: an order deleted meanwhile is skipped.
    void WriteStock(const QList<int> &materialIds);
    void WriteArrivals(const QList<int> &requisitionIds);
    void WriteApps(const QList<int> &materialIds);
    void WriteComQty(const QList<int> &orderIds);

private:
    // `lock` is what PostgreSQL takes on each row read; SQLite's write transaction already
    // excludes every other writer.
    QList<int> Lock(const QString &table, const QList<int> &ids, const QString &lock = QStringLiteral("update"));
    // The distinct values of a column, over the lines of one document or the given rows.
    QList<int> Distinct(const QString &column, const QString &table, const QString &keyColumn, const QList<int> &keys);

    TDatabase &m_database;
    TStockTotals m_totals;
};
