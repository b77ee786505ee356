#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <optional>

class TDatabase;

// What the audited documents say the stored totals are: the stock and the quantity in transit of
// materials, the arrival of requisitions and the completed quantity of production orders. Each
// total is one grouped statement per lines table over the given keys, or over every row when no
// keys are given, so an audit and the drift check sum alike. Quantities come rounded to six
// decimals, which makes 0.1 + 0.2 - 0.3 exactly 0 and both engines answer the same figure.
class TStockTotals
{
public:
    // The rows to sum for; no value means every row of the table.
    using TKeys = std::optional<QList<int>>;

    struct TArrival
    {
        double Qty = 0;
        // The latest business date among the audited receipts; null when there is none.
        QDateTime LastDate;
    };

    explicit TStockTotals(TDatabase &database);

    // Received minus issued over audited documents, per material; every key answers (0 without
    // documents).
    QMap<int, double> Stock(const TKeys &materialIds) const;
    // Per requisition, over the receipt lines naming it whose receipt is audited.
    QMap<int, TArrival> Arrivals(const TKeys &requisitionIds) const;
    // The outstanding quantity of the open requisitions of each material (audited, not cancelled,
    // less arrived than requested), from the arrivals as recomputed; none when no requisition of
    // the material is open.
    QMap<int, std::optional<double>> Apps(const TKeys &materialIds) const;
    // Products received minus returned over audited product receipts, per production order.
    QMap<int, double> ComQty(const TKeys &orderIds) const;

    static double Rounded(double quantity);

private:
    // The keys themselves, or every Id of the table.
    QList<int> AllOr(const TKeys &keys, const QString &table) const;
    // Σ SignId*Qty of audited documents per key of the lines table.
    QMap<int, double> Sums(const QString &master, const QString &lines, const QString &keyColumn, const TKeys &keys) const;

    TDatabase &m_database;
};
