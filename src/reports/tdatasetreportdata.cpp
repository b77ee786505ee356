#include "reports/tdatasetreportdata.h"

#include "core/tdataset.h"

QStringList TDataSetReportData::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_dataSet->FieldCount(); ++i)
        names.append(m_dataSet->Field(i)->FieldName());
    return names;
}

QString TDataSetReportData::FieldCaption(int field) const
{
    if (field < 0 || field >= m_dataSet->FieldCount())
        return {};
    return m_dataSet->Field(field)->DisplayLabel();
}

int TDataSetReportData::RowCount() const
{
    // A closed data set prints as one without rows.
    return m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
}

QVariant TDataSetReportData::Value(int row, int field) const
{
    if (row < 0 || row >= RowCount() || field < 0 || field >= m_dataSet->FieldCount())
        return {};
    const TField *column = m_dataSet->Field(field);
    // A field the screen keeps from this operator (prices without the right to see them) prints
    // empty, whatever template asks for it.
    if (!column->Visible())
        return {};
    return column->ValueAt(row);
}
