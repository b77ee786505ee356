/*
 * Recomputes stored totals with TStockTotals and writes them back. The Recompute routines find the
 * keys a document's lines name, lock the rows that still exist in the order requisitions,
 * materials, orders, then write totals for those keys, all inside one TTransaction that commits at
 * the end. Lock and Distinct both sort and deduplicate Ids, so locks come in ascending order and
 * each row is locked once.
 */
#include "documents/tstockrecompute.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "documents/tkeylist.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

QList<int> Sorted(QList<int> ids)
{
    // Sorting and then dropping adjacent repeats turns {3,1,3} into {1,3}.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

QVariant OptionalQuantity(const std::optional<double> &quantity)
{
    // A missing quantity binds as a NULL of type double, so Apps is cleared rather than set to 0.
    return quantity ? QVariant(*quantity) : QVariant(QMetaType::fromType<double>());
}

} // namespace

TStockRecompute::TStockRecompute(TDatabase &database) : m_database(database), m_totals(database)
{
}

QList<int> TStockRecompute::Lock(const QString &table, const QList<int> &ids, const QString &lock)
{
    const QList<int> wanted = Sorted(ids);
    // No keys means no statement and an empty answer.
    if (wanted.isEmpty())
        return {};
    const TKeyList list(QStringLiteral("Id"), wanted);
    // Rows are locked as the sorted result is read, so always in ascending Id.
    const QString clause = m_database.Engine() == TEngine::PostgreSql ? QStringLiteral(" for ") + lock : QString();
    QSqlQuery query = m_database.Select(
        QStringLiteral("select Id from %1 where 1=1%2 order by Id%3").arg(table, list.Condition(), clause), list.Parameters());
    // Only rows still present come back. For keys {2,5} with row 5 deleted the answer is {2}, and
    // later steps skip 5.
    QList<int> found;
    while (query.next())
        found << query.value(0).toInt();
    return found;
}

void TStockRecompute::ShareReferences(const QList<int> &materialIds, const QList<int> &orderIds)
{
    Lock(QStringLiteral("Materials"), materialIds, QStringLiteral("key share"));
    Lock(QStringLiteral("touchans"), orderIds, QStringLiteral("key share"));
}

QList<int> TStockRecompute::LockRequisitions(const QList<int> &ids)
{
    return Lock(QStringLiteral("materialsapp"), ids);
}

QList<int> TStockRecompute::LockMaterials(const QList<int> &ids)
{
    return Lock(QStringLiteral("Materials"), ids);
}

QList<int> TStockRecompute::LockOrders(const QList<int> &ids)
{
    return Lock(QStringLiteral("touchans"), ids);
}

QList<int> TStockRecompute::Distinct(const QString &column, const QString &table, const QString &keyColumn,
                                     const QList<int> &keys)
{
    if (keys.isEmpty())
        return {};
    const TKeyList list(keyColumn, keys);
    QSqlQuery query = m_database.Select(
        QStringLiteral("select distinct %1 from %2 where %1 is not null%3").arg(column, table, list.Condition()),
        list.Parameters());
    QList<int> values;
    while (query.next())
        values << query.value(0).toInt();
    // The result is sorted so it can go straight to a Lock call or a write in ascending order;
    // nulls are already excluded by the query.
    return Sorted(values);
}

void TStockRecompute::WriteStock(const QList<int> &materialIds)
{
    // Stock answers an entry for every given Id, missing rows included, so a deleted material
    // updates no row and raises the error.
    const QMap<int, double> stock = m_totals.Stock(Sorted(materialIds));
    for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
        if (m_database.ExecSQL(QStringLiteral("update materials set Stock=:Stock where Id=:Id"),
                               {{QStringLiteral("Stock"), it.value()}, {QStringLiteral("Id"), it.key()}})
            != 1)
            throw EError(QStringLiteral("材料库存总量更新失败, 没有返回成功标志, Id是%1").arg(it.key()));
    }
}

void TStockRecompute::WriteArrivals(const QList<int> &requisitionIds)
{
    const QMap<int, TStockTotals::TArrival> arrivals = m_totals.Arrivals(Sorted(requisitionIds));
    for (auto it = arrivals.cbegin(); it != arrivals.cend(); ++it) {
        // An arrival without audited receipts has an invalid date, written as a typed NULL, and
        // its Qty 0 is written as 0.
        const QVariant lastDate = it->LastDate.isValid() ? QVariant(it->LastDate) : QVariant(QMetaType::fromType<QDateTime>());
        if (m_database.ExecSQL(QStringLiteral("update materialsapp set ArrTotalQty=:TotalQty, ArrLastDate=:LastDate where Id=:AppId"),
                               {{QStringLiteral("TotalQty"), it->Qty},
                                {QStringLiteral("LastDate"), lastDate},
                                {QStringLiteral("AppId"), it.key()}})
            != 1)
            throw EError(QStringLiteral("申购到货总量及日期更新失败, 没有返回成功标志"));
    }
}

void TStockRecompute::WriteApps(const QList<int> &materialIds)
{
    const QMap<int, std::optional<double>> apps = m_totals.Apps(Sorted(materialIds));
    for (auto it = apps.cbegin(); it != apps.cend(); ++it) {
        if (m_database.ExecSQL(QStringLiteral("update materials set Apps=:Apps where Id=:MaterialId"),
                               {{QStringLiteral("Apps"), OptionalQuantity(it.value())}, {QStringLiteral("MaterialId"), it.key()}})
            != 1)
            throw EError(QStringLiteral("材料申购在途总量更新失败, 没有返回成功标志"));
    }
}

void TStockRecompute::WriteComQty(const QList<int> &orderIds)
{
    const QMap<int, double> completed = m_totals.ComQty(Sorted(orderIds));
    // The affected-row count is not checked, which is how a missing order is passed over.
    for (auto it = completed.cbegin(); it != completed.cend(); ++it)
        m_database.ExecSQL(QStringLiteral("update touchans set ComQty=:ComQty where Id=:Id"),
                           {{QStringLiteral("ComQty"), it.value()}, {QStringLiteral("Id"), it.key()}});
}

void TStockRecompute::RecomputeMaterialReceipt(int receiptId)
{
    TTransaction transaction(m_database);
    const QList<int> receipt{receiptId};
    // Line materials are read before any lock. The requisition Ids are then narrowed by
    // LockRequisitions to those still present, and only their materials are looked up.
    const QList<int> lineMaterials = Distinct(QStringLiteral("MaterialId"), QStringLiteral("materialsindl"), QStringLiteral("MastId"), receipt);
    const QList<int> requisitions = LockRequisitions(
        Distinct(QStringLiteral("AppId"), QStringLiteral("materialsindl"), QStringLiteral("MastId"), receipt));
    const QList<int> requestedMaterials = Distinct(QStringLiteral("MaterialId"), QStringLiteral("materialsapp"), QStringLiteral("Id"), requisitions);
    // Lock merges and sorts both lists, so {4,2} and {2,7} lock 2, 4 and 7 once each, in one
    // ascending pass.
    LockMaterials(lineMaterials + requestedMaterials);
    // The writes follow all locks: stock first, then arrivals, then Apps, which recomputes
    // arrivals itself rather than reading the ones just stored.
    WriteStock(lineMaterials);
    WriteArrivals(requisitions);
    WriteApps(requestedMaterials);
    transaction.Commit();
}

void TStockRecompute::RecomputeMaterialIssue(int issueId)
{
    TTransaction transaction(m_database);
    const QList<int> materials = Distinct(QStringLiteral("MaterialId"), QStringLiteral("materialsoutdl"), QStringLiteral("MastId"), {issueId});
    LockMaterials(materials);
    WriteStock(materials);
    transaction.Commit();
}

void TStockRecompute::RecomputeProductReceipt(int receiptId)
{
    TTransaction transaction(m_database);
    // The orders named by the lines are locked, and deleted ones dropped, before ComQty is summed.
    const QList<int> orders = LockOrders(
        Distinct(QStringLiteral("TouchanId"), QStringLiteral("productsindl"), QStringLiteral("MastId"), {receiptId}));
    WriteComQty(orders);
    transaction.Commit();
}

void TStockRecompute::RecomputeRequisition(int requisitionId)
{
    TTransaction transaction(m_database);
    const QList<int> requisitions = LockRequisitions({requisitionId});
    // An empty lock answer means the requisition row is gone, so the routine raises the arrivals
    // failure text instead of writing nothing.
    if (requisitions.isEmpty())
        throw EError(QStringLiteral("申购到货总量及日期更新失败, 没有返回成功标志"));
    const QList<int> materials = Distinct(QStringLiteral("MaterialId"), QStringLiteral("materialsapp"), QStringLiteral("Id"), requisitions);
    LockMaterials(materials);
    WriteArrivals(requisitions);
    WriteApps(materials);
    transaction.Commit();
}
