#pragma once

#include "grids/tgridcolumn.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>
#include <vector>

class TDataSet;

// The table model of every grid: one row per visible row of a TDataSet, one column per grid
// column. Cells are read straight from the data set's fields when a view asks, so a model over
// a million rows costs no more than the rows the view shows. The model follows the data set's
// notifications; a reset of its rows resets the model.
class TDataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // headerData: the TSortMark of a column title.
    static constexpr int SortMarkRole = Qt::UserRole + 1;

    explicit TDataSetModel(QObject *parent = nullptr);

    TDataSet *DataSet() const;
    // The columns stay; the grid rebuilds them for the new data set.
    void SetDataSet(TDataSet *dataSet);

    const std::vector<TGridColumn> &Columns() const { return m_columns; }
    const TGridColumn &Column(int column) const { return m_columns[size_t(column)]; }
    void SetColumns(std::vector<TGridColumn> columns);
    // Changes a column's flags or title; the view keeps its rows.
    void UpdateColumn(int column, const TGridColumn &value);
    // Keeps a width the operator dragged; the view has it already.
    void SetColumnWidth(int column, int width) { m_columns[size_t(column)].Width = width; }
    // Puts the columns in the given order of their present positions.
    void ReorderColumns(const std::vector<int> &order);

    // Cells of editable columns take edits (the bill grid).
    void SetEditing(bool editing) { m_editing = editing; }
    // The font of the current row's number in the row header; none leaves the header's font.
    void SetCurrentRowFont(const QFont &font);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes the value to the column's field in the row, putting the row in edit state; a
    // value the field refuses shows its error and answers false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void ResetRows();
    void ForgetDataSet();
    void OnRowInserted(int row);
    void OnRowRemoved(int row);
    void OnRowChanged(int row);
    void OnCurrentMoved(int row);
    int DataSetRows() const;

    QPointer<TDataSet> m_dataSet;
    std::vector<TGridColumn> m_columns;
    // Rows as the view knows them: the data set has already changed when it notifies.
    int m_rows = 0;
    int m_currentRow = -1;
    bool m_editing = false;
    QFont m_currentRowFont;
    bool m_hasCurrentRowFont = false;
};
