/*
 * Presents a TDataSet to views as a flat table. m_rows is the row count as the view last learned
 * it, m_columns holds the grid columns, and each cell is read from its column's field at that row.
 * SetDataSet connects the data set's notifications, and each slot wraps its change in the matching
 * begin/end notification; destroying the data set clears every column's field. Editing needs
 * m_editing and an editable column in flags. setData then moves the data set to the row, puts it
 * in edit state and sets the field.
 */
#include "grids/ui/tdatasetmodel.h"

#include "core/tdataset.h"
#include "core/ui/tcommandrunner.h"

TDataSetModel::TDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

TDataSet *TDataSetModel::DataSet() const
{
    return m_dataSet;
}

int TDataSetModel::DataSetRows() const
{
    // No data set, or an inactive one, gives no rows.
    return m_dataSet && m_dataSet->Active() ? m_dataSet->RecordCount() : 0;
}

void TDataSetModel::SetDataSet(TDataSet *dataSet)
{
    // The old data set's signals are cut first, so none reaches the model once it has moved on.
    if (m_dataSet)
        m_dataSet->disconnect(this);
    beginResetModel();
    m_dataSet = dataSet;
    m_rows = DataSetRows();
    m_currentRow = m_dataSet ? m_dataSet->CurrentRow() : -1;
    if (m_dataSet) {
        connect(m_dataSet, &TDataSet::RowsReset, this, &TDataSetModel::ResetRows);
        connect(m_dataSet, &TDataSet::RowInserted, this, &TDataSetModel::OnRowInserted);
        connect(m_dataSet, &TDataSet::RowRemoved, this, &TDataSetModel::OnRowRemoved);
        connect(m_dataSet, &TDataSet::RowChanged, this, &TDataSetModel::OnRowChanged);
        connect(m_dataSet, &TDataSet::CurrentMoved, this, &TDataSetModel::OnCurrentMoved);
        connect(m_dataSet, &QObject::destroyed, this, &TDataSetModel::ForgetDataSet);
    }
    endResetModel();
}

void TDataSetModel::SetColumns(std::vector<TGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = DataSetRows();
    endResetModel();
}

void TDataSetModel::UpdateColumn(int column, const TGridColumn &value)
{
    // The column must be an existing position; it is not checked.
    m_columns[size_t(column)] = value;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // Only existing rows are reported; with no rows index(-1, column) would be invalid.
    if (m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column));
}

void TDataSetModel::ReorderColumns(const std::vector<int> &order)
{
    std::vector<TGridColumn> columns;
    columns.reserve(order.size());
    // With three columns, order {2, 0, 1} puts the third column first; the model is then reset
    // through SetColumns.
    for (const int from : order)
        columns.push_back(m_columns[size_t(from)]);
    SetColumns(std::move(columns));
}

void TDataSetModel::SetCurrentRowFont(const QFont &font)
{
    m_currentRowFont = font;
    // The flag lets headerData and OnCurrentMoved mark the current row.
    m_hasCurrentRowFont = true;
}

// The fields went with the data set: no cell may reach them any more.
void TDataSetModel::ForgetDataSet()
{
    beginResetModel();
    m_rows = 0;
    m_currentRow = -1;
    for (TGridColumn &column : m_columns)
        column.Field = nullptr;
    endResetModel();
}

void TDataSetModel::ResetRows()
{
    beginResetModel();
    m_rows = DataSetRows();
    m_currentRow = m_dataSet ? m_dataSet->CurrentRow() : -1;
    endResetModel();
}

void TDataSetModel::OnRowInserted(int row)
{
    // The count grows between begin and end, so the view sees the new row only through this
    // insert.
    beginInsertRows(QModelIndex(), row, row);
    ++m_rows;
    endInsertRows();
}

void TDataSetModel::OnRowRemoved(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    --m_rows;
    endRemoveRows();
}

void TDataSetModel::OnRowChanged(int row)
{
    // Rows the view does not know are dropped, as is any row when there are no columns, since
    // index(row, -1) would be invalid.
    if (row >= 0 && row < m_rows && !m_columns.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TDataSetModel::OnCurrentMoved(int row)
{
    const int previous = m_currentRow;
    m_currentRow = row;
    // The current row is always recorded, but without a current-row font no header looks
    // different, so nothing is refreshed.
    if (!m_hasCurrentRowFont)
        return;
    // The old and the new row headers are both refreshed, so the font leaves one and reaches the
    // other.
    if (previous >= 0 && previous < m_rows)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (row >= 0 && row < m_rows)
        emit headerDataChanged(Qt::Vertical, row, row);
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    // Rows past m_rows are not read.
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    const TField *field = m_columns[size_t(index.column())].Field;
    // After ForgetDataSet every field is null, so every cell is empty.
    if (!field)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return field->DisplayTextAt(index.row());
    case Qt::EditRole:
        return field->AsStringAt(index.row());
    case Qt::TextAlignmentRole: {
        // A lookup column aligns by its result field, so a lookup whose result field is numeric is
        // right-aligned.
        const TField *source = field->IsLookup() ? field->LookupResultField() : field;
        return int(Qt::AlignVCenter | (source->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        if (role == Qt::FontRole && m_hasCurrentRowFont && section == m_currentRow)
            return m_currentRowFont;
        return QVariant();
    }
    if (section < 0 || section >= columnCount())
        return QVariant();
    const TGridColumn &column = m_columns[size_t(section)];
    if (role == Qt::DisplayRole)
        return column.Caption;
    if (role == SortMarkRole)
        return QVariant::fromValue(int(column.SortMark));
    return QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // flags is also the gate that setData checks, so the model refuses every edit while editing is
    // off.
    if (m_editing && index.isValid() && m_columns[size_t(index.column())].Editable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_dataSet || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TField *field = m_columns[size_t(index.column())].Field;
    return TCommandRunner::Run([&] {
        // The row is made current before Edit, so the row put in edit state is the one written; an
        // already current row is not moved again.
        if (m_dataSet->CurrentRow() != index.row())
            m_dataSet->SetCurrentRow(index.row());
        m_dataSet->Edit();
        field->SetAsVariant(value);
    });
}
