#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDataSet;
class TField;

// What an export writes: a header of captions, then for every row of the data set the text of
// each column's field, in column order.
class TExportTable
{
public:
    struct TColumn
    {
        QString Caption;
        const TField *Field = nullptr;
    };

    TExportTable(const TDataSet *dataSet, std::vector<TColumn> columns);

    QStringList Captions() const;
    // The rows of an open data set, 0 for a closed one.
    int RowCount() const;
    // Calls `write` with the values of each row from the first, as text. Rows are read in
    // place: the data set's current row and its controls are left alone.
    void ForEachRow(const std::function<void(const QStringList &values)> &write) const;

private:
    const TDataSet *m_dataSet;
    std::vector<TColumn> m_columns;
};
