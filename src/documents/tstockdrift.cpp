/*
 * Compares each stored total in Materials, materialsapp and touchans with what TStockTotals
 * recomputes over all rows, and collects one TDifference per column that differs. Check asks
 * TStockTotals for every key at once, then scans each table in Id order. Fix reruns Check inside a
 * transaction, sorts the differences into the Ids to rewrite, and hands them to TStockRecompute,
 * which locks those rows and writes them before the commit.
 */
#include "documents/tstockdrift.h"

#include "core/tdatabase.h"
#include "core/tdisplayformat.h"
#include "core/ttransaction.h"
#include "documents/tstockrecompute.h"
#include "documents/tstocktotals.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>

namespace {

QVariant Quantity(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant Date(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

QString Shown(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QDateTime)
        return TDisplayFormat::DateTimeText(value.toDateTime());
    return QString::number(value.toDouble(), 'g', 15);
}

QDateTime StoredDate(const QVariant &value)
{
    // Text values are parsed with the canonical date-time format; any other value converts
    // directly.
    if (value.isNull())
        return QDateTime();
    if (value.typeId() == QMetaType::QString)
        return QDateTime::fromString(value.toString(), TDisplayFormat::DateTimeFormat());
    return value.toDateTime();
}

} // namespace

QString TStockDrift::TDifference::Text() const
{
    return QStringLiteral("%1 Id=%2 %3: 存储 %4, 应为 %5").arg(Table).arg(Id).arg(Column, Shown(Stored), Shown(Recomputed));
}

TStockDrift::TStockDrift(TDatabase &database) : m_database(database)
{
}

QList<TStockDrift::TDifference> TStockDrift::Check()
{
    // Every totals call below passes nullopt, so each one sums over every row of its table rather
    // than over chosen keys.
    const TStockTotals totals(m_database);
    QList<TDifference> differences;
    auto compare = [&differences](const QString &table, int id, const QString &column, const QVariant &stored,
                                  const QVariant &recomputed) {
        // Null matches only null. Otherwise a recomputed date-time is compared with the stored
        // value parsed as one, and numbers are compared exactly, so a stored 70.0000001 against a
        // recomputed 70 is reported.
        const bool same = stored.isNull() || recomputed.isNull()
                              ? stored.isNull() == recomputed.isNull()
                              : (recomputed.typeId() == QMetaType::QDateTime ? StoredDate(stored) == recomputed.toDateTime()
                                                                              : stored.toDouble() == recomputed.toDouble());
        if (!same)
            differences << TDifference{table, id, column, stored, recomputed};
    };
    // orZero turns a stored NULL into 0.0 before compare; the recomputed Stock, ArrTotalQty and
    // ComQty are plain doubles and never null.
    auto orZero = [](const QVariant &value) { return value.isNull() ? QVariant(0.0) : value; };

    const QMap<int, double> stock = totals.Stock(std::nullopt);
    const QMap<int, std::optional<double>> apps = totals.Apps(std::nullopt);
    QSqlQuery materials = m_database.Select(QStringLiteral("select Id, Stock, Apps from Materials order by Id"));
    while (materials.next()) {
        const int id = materials.value(0).toInt();
        compare(QStringLiteral("Materials"), id, QStringLiteral("Stock"), orZero(materials.value(1)), stock.value(id));
        // Apps keeps NULL as null. A stored NULL with no open requisition matches, but a stored 0
        // with none is reported.
        const QVariant storedApps = materials.value(2).isNull() ? QVariant() : materials.value(2);
        compare(QStringLiteral("Materials"), id, QStringLiteral("Apps"), storedApps, Quantity(apps.value(id)));
    }
    materials.finish();

    const QMap<int, TStockTotals::TArrival> arrivals = totals.Arrivals(std::nullopt);
    QSqlQuery requisitions = m_database.Select(QStringLiteral("select Id, ArrTotalQty, ArrLastDate from materialsapp order by Id"));
    while (requisitions.next()) {
        const int id = requisitions.value(0).toInt();
        // A requisition without audited receipts gets the default arrival: Qty 0 and an invalid
        // date, which Date turns into null.
        const TStockTotals::TArrival arrival = arrivals.value(id);
        compare(QStringLiteral("materialsapp"), id, QStringLiteral("ArrTotalQty"), orZero(requisitions.value(1)), arrival.Qty);
        const QVariant storedDate = requisitions.value(2).isNull() ? QVariant() : QVariant(StoredDate(requisitions.value(2)));
        compare(QStringLiteral("materialsapp"), id, QStringLiteral("ArrLastDate"), storedDate, Date(arrival.LastDate));
    }
    requisitions.finish();

    const QMap<int, double> completed = totals.ComQty(std::nullopt);
    QSqlQuery orders = m_database.Select(QStringLiteral("select Id, ComQty from touchans order by Id"));
    while (orders.next()) {
        const int id = orders.value(0).toInt();
        compare(QStringLiteral("touchans"), id, QStringLiteral("ComQty"), orZero(orders.value(1)), completed.value(id));
    }
    return differences;
}

QList<TStockDrift::TDifference> TStockDrift::Fix()
{
    TTransaction transaction(m_database);
    const QList<TDifference> differences = Check();
    QSet<int> stock, apps, requisitions, orders;
    for (const TDifference &difference : differences) {
        // Stock and Apps differences name materials. Any other difference is ArrTotalQty or
        // ArrLastDate of a requisition, or ComQty of an order, and a requisition that differs in
        // both columns enters its set once.
        if (difference.Column == QLatin1String("Stock"))
            stock << difference.Id;
        else if (difference.Column == QLatin1String("Apps"))
            apps << difference.Id;
        else if (difference.Table == QLatin1String("materialsapp"))
            requisitions << difference.Id;
        else
            orders << difference.Id;
    }
    TStockRecompute recompute(m_database);
    // Locks follow the order requisitions, materials, orders, each sorted by Lock. A material in
    // both stock and apps is locked once through the union.
    recompute.LockRequisitions(requisitions.values());
    recompute.LockMaterials((stock + apps).values());
    recompute.LockOrders(orders.values());
    // Each write recomputes after the locks, so it stores the current sum even if that changed
    // since Check; the answer is still what Check found.
    recompute.WriteArrivals(requisitions.values());
    recompute.WriteStock(stock.values());
    recompute.WriteApps(apps.values());
    recompute.WriteComQty(orders.values());
    transaction.Commit();
    return differences;
}
