/*
 * Exposes a TSheetTable as a flat, read-only table model. SetSheet swaps the whole sheet inside a
 * model reset, so attached views reload it.
 */
#include "grids/ui/tsheetmodel.h"

#include "core/tsheetcell.h"

TSheetModel::TSheetModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TSheetModel::SetSheet(TSheetTable sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
}

int TSheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sheet.Rows.size());
}

int TSheetModel::columnCount(const QModelIndex &parent) const
{
    // The titles set the column count, whatever the length of each row.
    return parent.isValid() ? 0 : int(m_sheet.Titles.size());
}

QVariant TSheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // A row shorter than the titles shows a default cell for its missing columns.
    return TSheetCell::Text(m_sheet.Rows[index.row()].value(index.column()));
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // A section past the titles gets an empty header.
    if (orientation == Qt::Horizontal)
        return m_sheet.Titles.value(section);
    // Rows are numbered as the spreadsheet numbers them, as the import's messages do.
    return TSheetCell::SheetRow(section);
}
