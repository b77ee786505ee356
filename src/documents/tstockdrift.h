#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

// Proves the stored totals against the documents: every material's Stock and Apps, every
// requisition's arrival and every production order's ComQty, recomputed by the same sums an
// audit uses. A site that imported or repaired data sees each figure that is off and can mend
// them all at once.
class TStockDrift
{
public:
    struct TDifference
    {
        QString Table;
        int Id = 0;
        QString Column;
        QVariant Stored;
        QVariant Recomputed;

        // "Materials Id=7 Stock: 存储 80, 应为 70".
        QString Text() const;
    };

    explicit TStockDrift(TDatabase &database);

    // Every stored total that differs from its recomputed value, by table and Id. A NULL Stock,
    // ComQty or ArrTotalQty counts as 0, as it reads everywhere; Apps and ArrLastDate are NULL
    // when nothing is in transit or has arrived, so there NULL is a value of its own.
    QList<TDifference> Check();
    // Writes the recomputed value of every difference in one transaction, locking the rows as an
    // audit does; answers the differences it mended.
    QList<TDifference> Fix();

private:
    TDatabase &m_database;
};
