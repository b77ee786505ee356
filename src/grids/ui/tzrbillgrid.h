#pragma once

#include "grids/ui/tzrdbgrid.h"

// The document lines grid: cells of modifiable columns are edited in place with the number
// rules of the input controls, the row is posted when the current cell leaves an editable
// column, Enter moves on to the next editable cell, a footer row shows the column sums, and
// read-only cells are tinted by row.
class TzrBillGrid : public TzrDBGrid
{
    Q_OBJECT

public:
    explicit TzrBillGrid(QWidget *parent = nullptr);

    // Enter: the next shown, editable column to the right; past the last one, the first such
    // column of the next row, searched from the second column; nothing on the last row.
    void EnterPressed();
    // Whether the column's cells are drawn white (editable) or tinted (read-only).
    bool ColumnEditable(int column) const;

protected:
    bool HandleKey(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int NextEditableColumn(int from) const;
};
