/*
 * Sums audited document lines into totals per key for materials, requisitions and production
 * orders. Sums serves Stock and ComQty with one grouped statement per lines table. Arrivals has
 * its own statement keyed on CheckTime, and Apps reads the open requisitions, calls Arrivals for
 * them and adds up what is still outstanding. AllOr decides which keys answer, so a key with no
 * documents still gets 0 or null.
 */
#include "documents/tstocktotals.h"

#include "core/tdatabase.h"
#include "core/tdecimal.h"
#include "core/tdisplayformat.h"
#include "documents/tkeylist.h"

#include <QSqlQuery>

namespace {

QDateTime DateTimeValue(const QVariant &value)
{
    if (value.isNull())
        return QDateTime();
    // SQLite keeps date-times as text in the canonical form.
    if (value.typeId() == QMetaType::QString)
        return QDateTime::fromString(value.toString(), TDisplayFormat::DateTimeFormat());
    return value.toDateTime();
}

} // namespace

TStockTotals::TStockTotals(TDatabase &database) : m_database(database)
{
}

double TStockTotals::Rounded(double quantity)
{
    // Rounds to six decimals through RoundHalfAway, so 1.0000004 gives 1 and 2.0000016 gives
    // 2.000002.
    return RoundHalfAway(quantity, 6);
}

QList<int> TStockTotals::AllOr(const TKeys &keys, const QString &table) const
{
    // Given keys come back unchanged, neither sorted nor checked against the table; the table is
    // read only when no keys are given.
    if (keys)
        return *keys;
    QList<int> ids;
    QSqlQuery query = m_database.Select(QStringLiteral("select Id from %1 order by Id").arg(table));
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

QMap<int, double> TStockTotals::Sums(const QString &master, const QString &lines, const QString &keyColumn,
                                     const TKeys &keys) const
{
    QMap<int, double> sums;
    // An empty key list answers an empty map, while no keys at all sums every line.
    if (keys && keys->isEmpty())
        return sums;
    const TKeyList list(QStringLiteral("d.") + keyColumn, keys.value_or(QList<int>()));
    // Each line counts SignId times Qty of its audited master. A Qty of 5 under SignId 1 and a Qty
    // of 2 under SignId -1 give 3.
    QSqlQuery query = m_database.Select(
        QStringLiteral("select d.%1, sum(m.SignId*d.Qty) from %2 d join %3 m on m.Id=d.MastId "
                       "where m.Checkman is not null%4 group by d.%1")
            .arg(keyColumn, lines, master, keys ? list.Condition() : QString()),
        keys ? list.Parameters() : TDBParameters());
    while (query.next())
        sums.insert(query.value(0).toInt(), query.value(1).toDouble());
    return sums;
}

QMap<int, double> TStockTotals::Stock(const TKeys &materialIds) const
{
    const QMap<int, double> received = Sums(QStringLiteral("materialsin"), QStringLiteral("materialsindl"),
                                            QStringLiteral("MaterialId"), materialIds);
    const QMap<int, double> issued = Sums(QStringLiteral("materialsout"), QStringLiteral("materialsoutdl"),
                                          QStringLiteral("MaterialId"), materialIds);
    QMap<int, double> stock;
    for (int id : AllOr(materialIds, QStringLiteral("Materials")))
        stock.insert(id, Rounded(received.value(id) - issued.value(id)));
    return stock;
}

QMap<int, TStockTotals::TArrival> TStockTotals::Arrivals(const TKeys &requisitionIds) const
{
    QMap<int, TArrival> arrivals;
    // Every requisition starts with Qty 0 and an invalid date, so keys without audited receipts
    // still answer.
    for (int id : AllOr(requisitionIds, QStringLiteral("materialsapp")))
        arrivals.insert(id, TArrival());
    if (arrivals.isEmpty())
        return arrivals;
    // Arrivals follow CheckTime, stock follows Checkman; the two are always written together.
    const TKeyList list(QStringLiteral("d.AppId"), requisitionIds.value_or(QList<int>()));
    QSqlQuery query = m_database.Select(
        QStringLiteral("select d.AppId, sum(m.SignId*d.Qty), max(m.BizDate) from materialsindl d "
                       "join materialsin m on m.Id=d.MastId where m.CheckTime is not null%1 group by d.AppId")
            .arg(requisitionIds ? list.Condition() : QString()),
        requisitionIds ? list.Parameters() : TDBParameters());
    while (query.next()) {
        const auto found = arrivals.find(query.value(0).toInt());
        // Lines may name a requisition deleted meanwhile; nothing stores its arrival.
        if (found != arrivals.end())
            *found = {Rounded(query.value(1).toDouble()), DateTimeValue(query.value(2))};
    }
    return arrivals;
}

QMap<int, std::optional<double>> TStockTotals::Apps(const TKeys &materialIds) const
{
    QMap<int, std::optional<double>> apps;
    // Every material starts as nullopt, which stays only when none of its requisitions is open.
    for (int id : AllOr(materialIds, QStringLiteral("Materials")))
        apps.insert(id, std::nullopt);
    if (apps.isEmpty())
        return apps;

    struct TRequest
    {
        int MaterialId;
        double Qty;
    };
    QMap<int, TRequest> requests;
    const TKeyList list(QStringLiteral("MaterialId"), materialIds.value_or(QList<int>()));
    QSqlQuery query = m_database.Select(
        QStringLiteral("select Id, MaterialId, Qty from materialsapp where CheckTime is not null and CancelTime is null%1")
            .arg(materialIds ? list.Condition() : QString()),
        materialIds ? list.Parameters() : TDBParameters());
    while (query.next())
        requests.insert(query.value(0).toInt(), {query.value(1).toInt(), query.value(2).toDouble()});
    query.finish();

    // In-transit follows the arrivals as they are now, not as a stale stored figure says.
    const QMap<int, TArrival> arrivals = Arrivals(materialIds ? TKeys(requests.keys()) : TKeys());
    for (auto request = requests.cbegin(); request != requests.cend(); ++request) {
        const double arrived = arrivals.value(request.key()).Qty;
        auto total = apps.find(request->MaterialId);
        // A request above its arrivals adds the remainder: 10 requested and 4 arrived add 6, while
        // 12 arrived adds nothing rather than -2. Requests naming a material outside the map are
        // skipped.
        if (total == apps.end() || !(request->Qty > arrived))
            continue;
        *total = total->value_or(0) + (request->Qty - arrived);
    }
    // Totals are rounded once, after all requests are added, not per request.
    for (std::optional<double> &total : apps) {
        if (total)
            *total = Rounded(*total);
    }
    return apps;
}

QMap<int, double> TStockTotals::ComQty(const TKeys &orderIds) const
{
    const QMap<int, double> received = Sums(QStringLiteral("productsin"), QStringLiteral("productsindl"),
                                            QStringLiteral("TouchanId"), orderIds);
    QMap<int, double> completed;
    // Every order key answers, with 0 when it has no audited product receipts.
    for (int id : AllOr(orderIds, QStringLiteral("touchans")))
        completed.insert(id, Rounded(received.value(id)));
    return completed;
}
