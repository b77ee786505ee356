/*
 * Stores rows as lists of QVariant, one entry per field name, for the engine to read through
 * TReportData.
 */
#include "reports/treporttable.h"

TReportTable::TReportTable(QStringList fieldNames) : m_fieldNames(std::move(fieldNames)) {}

void TReportTable::AppendRow(QVariantList values)
{
    Q_ASSERT(values.size() <= m_fieldNames.size());
    // resize fills the missing trailing fields with invalid QVariants, which the engine reads as
    // NULL.
    values.resize(m_fieldNames.size());
    m_rows.append(std::move(values));
}

QVariant TReportTable::Value(int row, int field) const
{
    // Out-of-range cells read as NULL.
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fieldNames.size())
        return {};
    return m_rows.at(row).at(field);
}
