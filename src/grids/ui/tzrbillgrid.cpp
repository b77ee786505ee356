/*
 * Turns the data grid into an in-place editor by putting the model into editing mode with its own
 * delegate and a footer. HandleKey sends Enter to EnterPressed, which walks to the next shown,
 * editable cell, and lets F2 or a typed character open the editor. currentChanged posts the data
 * set's pending edit when the current cell leaves an editable column. mousePressEvent makes
 * shift-click extend the row selection.
 */
#include "grids/ui/tzrbillgrid.h"

#include "core/tdataset.h"
#include "core/ui/tcommandrunner.h"
#include "grids/ui/tbillgriddelegate.h"
#include "grids/ui/tdatasetmodel.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

TzrBillGrid::TzrBillGrid(QWidget *parent) : TzrDBGrid(parent)
{
    Model()->SetEditing(true);
    setItemDelegate(new TBillGridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ShowFooter();
}

bool TzrBillGrid::ColumnEditable(int column) const
{
    // Any out-of-range column, -1 included, answers false, so callers need not check bounds.
    return column >= 0 && column < ColumnCount() && Column(column).Editable();
}

int TzrBillGrid::NextEditableColumn(int from) const
{
    // Scans rightwards from the given column; a start past the last column gives -1 at once.
    for (int column = from; column < ColumnCount(); ++column) {
        if (Column(column).Visible && ColumnEditable(column))
            return column;
    }
    return -1;
}

void TzrBillGrid::EnterPressed()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return;
    // With shown, editable columns 1 and 4 and the current column 2, the search starts at 3 and
    // lands on 4; from 4 it finds nothing and falls through to the next row.
    const int column = NextEditableColumn(CurrentColumn() + 1);
    if (column >= 0) {
        SetCurrentColumn(column);
        return;
    }
    // On the last record Enter stays put.
    if (dataSet->CurrentRow() >= dataSet->RecordCount() - 1)
        return;
    // The first column is skipped on the next row.
    const int first = NextEditableColumn(1);
    // If the move to the next record fails, the current column is left unchanged.
    if (!TCommandRunner::Run([&] { dataSet->Next(); }, this))
        return;
    if (first >= 0)
        SetCurrentColumn(first);
}

bool TzrBillGrid::HandleKey(QKeyEvent *event)
{
    // Only keys the base grid leaves unhandled reach the editing rules below.
    if (TzrDBGrid::HandleKey(event))
        return true;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterPressed();
        return true;
    }
    const QModelIndex index = currentIndex();
    // On a cell the model does not flag as editable, F2 and typing are passed back as unhandled.
    if (!index.isValid() || !(Model()->flags(index) & Qt::ItemIsEditable))
        return false;
    if (event->key() == Qt::Key_F2)
        return edit(index, QAbstractItemView::EditKeyPressed, event);
    // A typed character starts editing the cell and goes into the editor.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return edit(index, QAbstractItemView::AnyKeyPressed, event);
    return false;
}

void TzrBillGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TDataSet *dataSet = DataSet();
    // The post runs before the base call, which may move the data set to another row; moving
    // within one column posts nothing.
    if (previous.isValid() && current.column() != previous.column() && ColumnEditable(previous.column()) && dataSet
        && (dataSet->State() == TDataSetState::Edit || dataSet->State() == TDataSetState::Insert)) {
        // The result of the post is not checked, so the cell still moves when it fails.
        TCommandRunner::Run([&] { dataSet->Post(); }, this);
    }
    TzrDBGrid::currentChanged(current, previous);
}

void TzrBillGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex clicked = indexAt(event->position().toPoint());
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (!(event->modifiers() & Qt::ShiftModifier) || !clicked.isValid() || selected.isEmpty()) {
        TzrDBGrid::mousePressEvent(event);
        return;
    }
    // Shift-click adds every row from the first selected one to the clicked one.
    int first = selected.constFirst().row();
    for (const QModelIndex &row : selected)
        first = qMin(first, row.row());
    const QItemSelection range(Model()->index(qMin(first, clicked.row()), 0),
                               Model()->index(qMax(first, clicked.row()), Model()->columnCount() - 1));
    selectionModel()->select(range, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without replacing the range just selected.
    selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::NoUpdate);
    // The base handler is skipped, so it cannot replace the selection with its own shift handling.
    event->accept();
}
