#pragma once

#include "reports/treportdata.h"

#include <QList>

// Rows held in memory: what a caller builds when its rows are not in a query object, such as
// sample rows for a template or a list computed on the fly.
class TReportTable : public TReportData
{
public:
    explicit TReportTable(QStringList fieldNames);

    // A short row is padded with NULLs.
    void AppendRow(QVariantList values);

    QStringList FieldNames() const override { return m_fieldNames; }
    int RowCount() const override { return int(m_rows.size()); }
    QVariant Value(int row, int field) const override;

private:
    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
};
