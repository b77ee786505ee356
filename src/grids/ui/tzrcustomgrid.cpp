/*
 * Implements the shared grid as a QTableView over a TDataSetModel. Its columns are rebuilt from
 * the data set's fields and the layout text, and the header is kept in step with the model's
 * widths, visibility and order. The current cell and the data set's current row follow each other
 * through FollowDataSet and currentChanged, with m_followingDataSet stopping the echo.
 * m_applyingHeader keeps header changes the grid makes itself from being written back to the
 * model. Menu actions run through TCommandRunner and open the dialogs of TGridDialogs; the exports
 * write a TExportTable of the shown columns.
 */
#include "grids/ui/tzrcustomgrid.h"

#include "core/tdataset.h"
#include "core/tprompter.h"
#include "core/trightscheck.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/twaitcursor.h"
#include "grids/tgridlayout.h"
#include "grids/tgridlayoutstore.h"
#include "grids/thtmltablewriter.h"
#include "grids/txlsxwriter.h"
#include "grids/ui/tdatasetmodel.h"
#include "grids/ui/tgriddialogs.h"
#include "grids/ui/tgridheader.h"
#include "grids/ui/tzrpopupmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

TzrCustomGrid::TzrCustomGrid(QWidget *parent)
    : QTableView(parent), m_model(new TDataSetModel(this)), m_header(new TGridHeader(this)),
      m_popupMenu(new TzrPopupMenu(this)), m_actionExport(new QAction(QStringLiteral("导出"), this)),
      m_actionExport2Excel(new QAction(QStringLiteral("导出到Excel文档"), this)),
      m_actionExport2Html(new QAction(QStringLiteral("导出到Html网页文件"), this)),
      m_actionColVisible(new QAction(QStringLiteral("列选择"), this)),
      m_actionTableStyleSave(new QAction(QStringLiteral("保存表格样式"), this)),
      m_actionSort(new QAction(QStringLiteral("排序"), this)),
      m_actionFilter(new QAction(QStringLiteral("过滤"), this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    // Cells are read-only by default; a subclass sets its own edit triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows all have one height, so a million of them cost no measuring.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets SetRowHeight shrink rows as low as one pixel.
    verticalHeader()->setMinimumSectionSize(1);

    // After a reset, the header takes the new columns' widths and visibility, then the current
    // cell goes back to the data set's row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplyHeaderState();
        FollowDataSet();
    });
    // A width the user drags is stored in the model's column.
    connect(m_header, &QHeaderView::sectionResized, this, &TzrCustomGrid::OnSectionResized);
    // Taken over once the header has finished the drag.
    connect(m_header, &QHeaderView::sectionMoved, this, &TzrCustomGrid::TakeOverMovedSections, Qt::QueuedConnection);

    TCommandRunner::Connect(m_actionSort, &QAction::triggered, this, [this] { SortClick(); });
    TCommandRunner::Connect(m_actionColVisible, &QAction::triggered, this, [this] { PickColumnsClick(); });
    TCommandRunner::Connect(m_actionTableStyleSave, &QAction::triggered, this, [this] { SaveLayoutClick(); });
    TCommandRunner::Connect(m_actionExport2Excel, &QAction::triggered, this, [this] { SaveToExcelClick(); });
    TCommandRunner::Connect(m_actionExport2Html, &QAction::triggered, this, [this] { SaveToHtmlClick(); });
    TCommandRunner::Connect(m_actionExport, &QAction::triggered, this, [this] { ExportClick(); });
    TCommandRunner::Connect(m_actionFilter, &QAction::triggered, this, [this] { FilterClick(); });

    // Filtering and the export dialog sit beside their kin, so every list offers them from its
    // menu and its "操作" button.
    TzrPopupMenu::AddActionItem(m_popupMenu, m_actionSort, -1);
    TzrPopupMenu::AddActionItem(m_popupMenu, m_actionFilter, -1);
    TzrPopupMenu::AddSeparator(m_popupMenu, -1);
    TzrPopupMenu::AddActionItem(m_popupMenu, m_actionColVisible, -1);
    TzrPopupMenu::AddActionItem(m_popupMenu, m_actionTableStyleSave, -1);
    TzrPopupMenu::AddSeparator(m_popupMenu, -1);
    TzrPopupMenu::AddActionItem(m_popupMenu, m_actionExport, -1);
    TzrPopupMenu::AddActionItem(m_popupMenu, m_actionExport2Excel, -1);
    TzrPopupMenu::AddActionItem(m_popupMenu, m_actionExport2Html, -1);

    // Created here but put into the menu only by SetBatchProc.
    m_actionBatchUpdate = new QAction(QStringLiteral("批量修改"), this);
    TCommandRunner::Connect(m_actionBatchUpdate, &QAction::triggered, this, [this] { BatchUpdateClick(); });
}

TzrCustomGrid::~TzrCustomGrid() = default;

TDataSet *TzrCustomGrid::DataSet() const
{
    return m_dataSet;
}

void TzrCustomGrid::SetDataSet(TDataSet *dataSet)
{
    // Drops every connection from the old data set to this grid, so its signals no longer rebuild
    // columns or move the current cell.
    if (m_dataSet)
        m_dataSet->disconnect(this);
    m_dataSet = dataSet;
    m_model->SetDataSet(dataSet);
    if (dataSet) {
        connect(dataSet, &TDataSet::FieldsChanged, this, &TzrCustomGrid::RebuildColumns);
        connect(dataSet, &TDataSet::CurrentMoved, this, &TzrCustomGrid::FollowDataSet);
    }
    // Runs even for a null data set, which leaves an empty column list.
    RebuildColumns();
}

void TzrCustomGrid::SetRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

// ---------------------------------------------------------------------------------------------
// Columns

int TzrCustomGrid::ColumnCount() const
{
    return m_model->columnCount();
}

const TGridColumn &TzrCustomGrid::Column(int column) const
{
    return m_model->Column(column);
}

void TzrCustomGrid::UpdateColumn(int column, const TGridColumn &value)
{
    m_model->UpdateColumn(column, value);
    // Guarded so the resize and the hiding below are not written back by OnSectionResized.
    m_applyingHeader = true;
    // The section is shown while its width is set, then hidden again when the column is not
    // visible.
    setColumnHidden(column, false);
    m_header->resizeSection(column, value.Width);
    setColumnHidden(column, !value.Visible);
    m_applyingHeader = false;
}

void TzrCustomGrid::SetColumnVisible(int column, bool visible)
{
    // Copies the column, changes one member and goes through UpdateColumn, so the header follows
    // the model.
    TGridColumn value = Column(column);
    value.Visible = visible;
    UpdateColumn(column, value);
}

void TzrCustomGrid::SetColumnWidth(int column, int width)
{
    TGridColumn value = Column(column);
    value.Width = width;
    UpdateColumn(column, value);
}

int TzrCustomGrid::FindColumn(const QString &fieldName) const
{
    // Searching from the end makes the last of several matching columns win; names match without
    // regard to case.
    for (int column = ColumnCount() - 1; column >= 0; --column) {
        if (Column(column).FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

void TzrCustomGrid::SetCurrentColumn(int column)
{
    // An out-of-range column is ignored and m_currentColumn keeps its value.
    if (column < 0 || column >= ColumnCount())
        return;
    m_currentColumn = column;
    // The row comes from the current cell, or else the data set's current row, or is -1 when
    // neither exists.
    const int row = currentIndex().isValid() ? currentIndex().row() : (m_dataSet ? m_dataSet->CurrentRow() : -1);
    if (row >= 0 && row < m_model->rowCount())
        selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

// The default leaves the columns as built.
void TzrCustomGrid::PrepareColumns(std::vector<TGridColumn> &) {}

void TzrCustomGrid::RebuildColumns()
{
    std::vector<TGridColumn> columns;
    if (m_dataSet) {
        // The flag is true when there is no layout text or when the subclass shows fields a layout
        // does not name.
        columns = TGridLayout::Columns(*m_dataSet, m_layoutText.isEmpty() || ShowsColumnsMissingFromLayout());
        TGridLayout::Apply(m_layoutText, columns);
    }
    PrepareColumns(columns);
    m_model->SetColumns(std::move(columns));
}

void TzrCustomGrid::ApplyHeaderState()
{
    m_applyingHeader = true;
    for (int column = 0; column < ColumnCount(); ++column) {
        setColumnHidden(column, false);
        m_header->resizeSection(column, Column(column).Width);
        setColumnHidden(column, !Column(column).Visible);
    }
    m_applyingHeader = false;
}

void TzrCustomGrid::OnSectionResized(int section, int, int newSize)
{
    // Skips resizes the grid makes itself, sizes of zero or less such as a hidden section's, and
    // sections beyond the model's columns.
    if (m_applyingHeader || newSize <= 0 || section >= ColumnCount())
        return;
    m_model->SetColumnWidth(section, newSize);
}

void TzrCustomGrid::TakeOverMovedSections()
{
    // order lists, for each shown position, the column drawn there: dragging column 0 of three to
    // the end gives {1, 2, 0}.
    std::vector<int> order;
    bool moved = false;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        order.push_back(m_header->logicalIndex(visual));
        moved = moved || order.back() != visual;
    }
    // Nothing was displaced, so there is nothing to take over.
    if (!moved)
        return;
    // The current column becomes its new position: in the example above, column 0 becomes 2.
    m_currentColumn = m_header->visualIndex(m_currentColumn);
    // The header goes back to showing the model's order, which becomes the moved one.
    m_applyingHeader = true;
    // Each section is moved back to its logical place, guarded so the moves are not stored.
    for (int visual = 0; visual < m_header->count(); ++visual)
        m_header->moveSection(m_header->visualIndex(visual), visual);
    m_applyingHeader = false;
    // The model is reordered to the order the user saw, so the header and the model agree again.
    m_model->ReorderColumns(order);
}

// ---------------------------------------------------------------------------------------------
// Current row

void TzrCustomGrid::FollowDataSet()
{
    // There is nothing to follow without an open data set or without columns.
    if (!m_dataSet || !m_dataSet->Active() || ColumnCount() == 0)
        return;
    const int row = m_dataSet->CurrentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Already on that row, so the current column and the selection are kept.
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    // The remembered column is clamped to the columns there are: 7 with five columns gives 4.
    const QModelIndex index = m_model->index(row, qBound(0, m_currentColumn, ColumnCount() - 1));
    // Flagged so currentChanged does not send the row straight back to the data set.
    m_followingDataSet = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_followingDataSet = false;
    scrollTo(index);
}

void TzrCustomGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The column is remembered even while following the data set.
    if (current.isValid())
        m_currentColumn = current.column();
    // Only a change made by the user, on an open data set and to a different row, moves the data
    // set.
    if (m_followingDataSet || !current.isValid() || !m_dataSet || !m_dataSet->Active()
        || current.row() == m_dataSet->CurrentRow())
        return;
    GoToRow(current.row());
}

void TzrCustomGrid::GoToRow(int row)
{
    TDataSet *dataSet = m_dataSet;
    if (!dataSet || !dataSet->Active())
        return;
    // A row that cannot be left (a required field still empty) keeps the grid on it.
    if (!TCommandRunner::Run([&] { dataSet->SetCurrentRow(row); }, this)) {
        // The zero-delay timer runs after the current change has finished; it puts the current
        // cell and the selection back on the data set's row, flagged so no new move starts.
        QTimer::singleShot(0, this, [this] {
            const int current = m_dataSet ? m_dataSet->CurrentRow() : -1;
            if (current >= 0 && current < m_model->rowCount()) {
                m_followingDataSet = true;
                selectionModel()->setCurrentIndex(m_model->index(current, m_currentColumn),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                m_followingDataSet = false;
            }
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Layouts

void TzrCustomGrid::ApplyLayout(const QString &text)
{
    // Kept so the rebuilds after FieldsChanged or SetDataSet use it again.
    m_layoutText = text;
    RebuildColumns();
}

QString TzrCustomGrid::LayoutText() const
{
    // Taken from the model's columns, so it holds their present order, widths and visibility.
    return TGridLayout::Text(m_model->Columns());
}

void TzrCustomGrid::LoadLayout(int key)
{
    ApplyLayout(TGridLayoutStore::Load(key));
}

bool TzrCustomGrid::SaveLayout(int key)
{
    return TGridLayoutStore::Save(key, LayoutText());
}

// ---------------------------------------------------------------------------------------------
// Commands

bool TzrCustomGrid::CheckDataSet() const
{
    if (!m_dataSet) {
        ShowInfo(NoDataSetMessage());
        return false;
    }
    if (!m_dataSet->Active()) {
        ShowInfo(QStringLiteral("系统提示: 请先打开数据再操作!"));
        return false;
    }
    return true;
}

void TzrCustomGrid::SortClick()
{
    if (!CheckDataSet())
        return;
    // The dialog starts from the present sort, and the data set is sorted only when the dialog is
    // confirmed.
    QString sort = m_dataSet->Sort();
    if (TGridDialogs::Current()->ChooseSort(this, m_dataSet, sort)) {
        TWaitCursor wait;
        m_dataSet->SetSort(sort);
    }
}

void TzrCustomGrid::PickColumnsClick()
{
    TRightsCheck::Require(TRightsCheck::ColumnChoice);
    TGridDialogs::Current()->ChooseColumns(this);
}

void TzrCustomGrid::SaveToExcelClick()
{
    TRightsCheck::Require(ExportRight());
    ExportToExcel();
}

void TzrCustomGrid::SaveToHtmlClick()
{
    TRightsCheck::Require(ExportRight());
    ExportToHtml();
}

void TzrCustomGrid::FilterClick()
{
    if (CheckDataSet())
        TGridDialogs::Current()->ChooseFilter(this, m_dataSet);
}

void TzrCustomGrid::ExportClick()
{
    TRightsCheck::Require(ExportRight());
    // Without an open data set this does nothing and shows no message, unlike FilterClick.
    if (m_dataSet && m_dataSet->Active())
        TGridDialogs::Current()->Export(this, m_dataSet);
}

void TzrCustomGrid::PopupButtonClick(QWidget *control)
{
    // A null control shows no menu.
    if (control)
        m_popupMenu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

// ---------------------------------------------------------------------------------------------
// Batch update

void TzrCustomGrid::SetBatchProc(TBatchProc proc)
{
    m_batchProc = std::move(proc);
    // Removing first keeps repeated calls from adding the action twice.
    m_popupMenu->removeAction(m_actionBatchUpdate);
    if (m_batchProc) {
        const int filter = int(m_popupMenu->actions().indexOf(m_actionFilter));
        // Inserted just after the filter item: with the filter at index 1 it lands at 2; without
        // one it goes to the end with -1, as in the constructor.
        TzrPopupMenu::AddActionItem(m_popupMenu, m_actionBatchUpdate, filter < 0 ? -1 : filter + 1);
    }
    BatchProcChanged();
}

std::vector<TField *> TzrCustomGrid::BatchFields() const
{
    std::vector<TField *> fields;
    for (const TGridColumn &column : m_model->Columns()) {
        // A column qualifies when it is shown, editable, its field is visible, and TBatchUpdate
        // offers the field with the screen's exclusions.
        if (column.Visible && column.Editable() && column.Field->Visible()
            && TBatchUpdate::Offers(*column.Field, m_batchExcludedFields))
            fields.push_back(column.Field);
    }
    return fields;
}

std::vector<TBookmark> TzrCustomGrid::SelectedBookmarks() const
{
    std::vector<TBookmark> bookmarks;
    // Without an open data set the list is empty.
    if (!m_dataSet || !m_dataSet->Active())
        return bookmarks;
    std::vector<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorting gives the grid's order whatever order the rows were clicked in.
    std::sort(rows.begin(), rows.end());
    // Pending edits are posted before the data set is moved from row to row.
    m_dataSet->PostEdits();
    // Visiting the rows and coming back changes nothing anyone needs to hear of.
    const QSignalBlocker quiet(m_dataSet);
    const int current = m_dataSet->CurrentRow();
    for (const int row : rows) {
        m_dataSet->SetCurrentRow(row);
        // A row the data set did not reach is left out.
        if (m_dataSet->CurrentRow() == row)
            bookmarks.push_back(m_dataSet->Bookmark());
    }
    // Returns to the row that was current before.
    m_dataSet->SetCurrentRow(current);
    return bookmarks;
}

void TzrCustomGrid::BatchUpdateClick()
{
    if (!CheckBatchDataSet())
        return;
    if (!m_batchProc) {
        ShowInfo(NoBatchProcMessage());
        return;
    }
    const std::vector<TBookmark> rows = SelectedBookmarks();
    // With no selected rows nothing is asked.
    if (rows.empty())
        return;
    TField *field = nullptr;
    QString text;
    // Stops when the dialog is cancelled, no field was chosen, or the data set is gone.
    if (!TGridDialogs::Current()->ChooseBatchUpdate(this, BatchFields(), field, text) || !field || !m_dataSet)
        return;
    // The text is converted once and the same value goes to every row.
    const QVariant value = TBatchUpdate::Convert(*field, text);
    {
        TWaitCursor wait;
        // The wait cursor lasts only while the BatchProc runs, so BatchUpdated runs with the
        // normal cursor.
        m_batchProc(*m_dataSet, rows, *field, value);
    }
    BatchUpdated(*field);
}

TExportTable TzrCustomGrid::ExportTable() const
{
    std::vector<TExportTable::TColumn> columns;
    for (const TGridColumn &column : m_model->Columns()) {
        // Hidden columns are left out, and the rest keep the grid's order.
        if (column.Visible)
            columns.push_back({column.Caption, column.Field});
    }
    return TExportTable(m_dataSet, std::move(columns));
}

void TzrCustomGrid::Export(const QString &filter, const QString &suffix,
                           void (*write)(const QString &, const TExportTable &))
{
    const QString path = TGridDialogs::Current()->SaveFileName(this, filter, suffix);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    {
        // The wait cursor ends with the write, before the question is asked.
        TWaitCursor wait;
        write(path, ExportTable());
    }
    // The file is opened only when the question is answered with true.
    if (TPrompter::Current()->Warning(ExportDoneQuestion()))
        TGridDialogs::Current()->OpenFile(path);
}

void TzrCustomGrid::ExportToExcel()
{
    // The dialog filter and the default suffix of the file.
    Export(QStringLiteral("Excel 工作簿(*.xlsx)"), QStringLiteral("xlsx"), &TXlsxWriter::Write);
}

void TzrCustomGrid::ExportToHtml()
{
    Export(QStringLiteral("网页文件(*.htm *.html)"), QStringLiteral("html"), &THtmlTableWriter::Write);
}

void TzrCustomGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu opens at the pointer's position on the screen.
    m_popupMenu->popup(event->globalPos());
    event->accept();
}
