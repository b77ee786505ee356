/*
 * Serves a data set's rows to the export writers as text, one value per column, with the column
 * captions as the header.
 */
#include "grids/texporttable.h"

#include "core/tdataset.h"

TExportTable::TExportTable(const TDataSet *dataSet, std::vector<TColumn> columns)
    : m_dataSet(dataSet), m_columns(std::move(columns))
{
}

QStringList TExportTable::Captions() const
{
    QStringList captions;
    captions.reserve(qsizetype(m_columns.size()));
    for (const TColumn &column : m_columns)
        captions << column.Caption;
    return captions;
}

int TExportTable::RowCount() const
{
    return m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
}

void TExportTable::ForEachRow(const std::function<void(const QStringList &values)> &write) const
{
    const int rows = RowCount();
    QStringList values;
    for (int row = 0; row < rows; ++row) {
        values.clear();
        for (const TColumn &column : m_columns)
            values << (column.Field ? column.Field->AsStringAt(row) : QString());
        write(values);
    }
}
