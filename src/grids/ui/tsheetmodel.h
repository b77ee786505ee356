#pragma once

#include "core/tworkbook.h"

#include <QAbstractTableModel>

// One spreadsheet sheet shown read-only in a grid: its titles as the column headers, every
// cell as the text the import would take from it.
class TSheetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TSheetModel(QObject *parent = nullptr);

    const TSheetTable &Sheet() const { return m_sheet; }
    void SetSheet(TSheetTable sheet);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TSheetTable m_sheet;
};
