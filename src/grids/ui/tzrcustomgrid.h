#pragma once

#include "core/trightscheck.h"
#include "grids/tbatchupdate.h"
#include "grids/texporttable.h"
#include "grids/tgridcolumn.h"

#include <QPointer>
#include <QTableView>
#include <vector>

class QAction;
class TDataSet;
class TDataSetModel;
class TGridHeader;
class TzrPopupMenu;

// What the three grids share: a view over one TDataSet through a TDataSetModel, columns built
// from the data set's visible fields and a layout text, two-level titles, the context menu of
// the standard commands with their rights, the exports and the layouts kept in the database.
//
// The grid's current cell follows the data set's current row and the other way round. Columns
// are kept in the grid's order: moving a title moves the column.
class TzrCustomGrid : public QTableView
{
    Q_OBJECT

public:
    ~TzrCustomGrid() override;

    TDataSet *DataSet() const;
    // The data set shown; not owned. Its columns are built at once with the current layout.
    void SetDataSet(TDataSet *dataSet);
    // The layout key screens give the grid.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // The context menu, owned; screens add their own entries above the grid's.
    TzrPopupMenu *PopupMenuZr() const { return m_popupMenu; }
    QAction *ActionExport() const { return m_actionExport; }
    QAction *ActionExport2Excel() const { return m_actionExport2Excel; }
    QAction *ActionExport2Html() const { return m_actionExport2Html; }
    QAction *ActionColVisible() const { return m_actionColVisible; }
    QAction *ActionTableStyleSave() const { return m_actionTableStyleSave; }
    QAction *ActionSort() const { return m_actionSort; }
    // "过滤", the filter dialog on the data set.
    QAction *ActionFilter() const { return m_actionFilter; }

    // Columns in the grid's order, shown or not.
    int ColumnCount() const;
    const TGridColumn &Column(int column) const;
    void SetColumnVisible(int column, bool visible);
    void SetColumnWidth(int column, int width);
    // The column of the field (the last when several are), or -1.
    int FindColumn(const QString &fieldName) const;
    int CurrentColumn() const { return m_currentColumn; }
    // Makes the column current in the current row.
    void SetCurrentColumn(int column);

    // Builds the columns anew and applies the layout text; it is kept for later rebuilds.
    void ApplyLayout(const QString &text);
    // The layout of the columns as they are now.
    QString LayoutText() const;
    // Applies the layout stored under the key (none: every column as built).
    void LoadLayout(int key);
    // Stores the current layout under the key; true when one row was written. A database
    // error propagates.
    virtual bool SaveLayout(int key);

    // The menu commands; a subclass may replace one (another right, another action).
    virtual void SortClick();
    virtual void PickColumnsClick();
    // The title of the column dialog.
    virtual QString PickColumnsTitle() const = 0;
    virtual void SaveLayoutClick() = 0;
    virtual void SaveToExcelClick();
    virtual void SaveToHtmlClick();
    // The right every way of exporting the rows checks first.
    virtual int ExportRight() const { return TRightsCheck::DataExport; }
    virtual void ExportToExcel();
    virtual void ExportToHtml();
    void FilterClick();
    void ExportClick();
    // Pops the context menu up at the bottom-left corner of the control (a "菜单▼" button).
    void PopupButtonClick(QWidget *control);

    // The batch update stores its rows through the owner's BatchProc; a grid without one offers
    // no batch update, and the card grid then keeps to one selected row.
    const TBatchProc &BatchProc() const { return m_batchProc; }
    void SetBatchProc(TBatchProc proc);
    // Fields the screen keeps out of the batch update, besides those never offered.
    void SetBatchExcludedFields(const QStringList &fieldNames) { m_batchExcludedFields = fieldNames; }
    // The fields the batch update offers, in column order: shown columns that are not read-only,
    // over fields TBatchUpdate offers.
    std::vector<TField *> BatchFields() const;
    // The selected rows, in the grid's order.
    std::vector<TBookmark> SelectedBookmarks() const;
    // "批量修改", in the menu while a BatchProc is set.
    QAction *ActionBatchUpdate() const { return m_actionBatchUpdate; }
    // Asks for a field and a value, converts the value once and hands the selected rows to the
    // BatchProc. A value the field cannot take stops before any row is touched.
    virtual void BatchUpdateClick();

    // The shown columns with their captions and fields, as the exports write them.
    TExportTable ExportTable() const;

protected:
    explicit TzrCustomGrid(QWidget *parent = nullptr);

    TDataSetModel *Model() const { return m_model; }
    TGridHeader *Header() const { return m_header; }
    // Whether the columns of fields a non-empty layout does not name are shown.
    virtual bool ShowsColumnsMissingFromLayout() const = 0;
    // The message for a command that needs a data set when the grid has none.
    virtual QString NoDataSetMessage() const = 0;
    // The question after an export, before the file is opened.
    virtual QString ExportDoneQuestion() const = 0;
    // Shows the message and answers false when the batch update has no open data set to work on.
    virtual bool CheckBatchDataSet() const { return CheckDataSet(); }
    // The message for a batch update without a BatchProc.
    virtual QString NoBatchProcMessage() const = 0;
    // A BatchProc was set or taken away.
    virtual void BatchProcChanged() {}
    // The BatchProc stored the rows with their new value of the field.
    virtual void BatchUpdated(TField &) {}
    // Called on the columns of every rebuild before the grid shows them.
    virtual void PrepareColumns(std::vector<TGridColumn> &columns);
    // Changes one column, the view kept as it is.
    void UpdateColumn(int column, const TGridColumn &value);

    // Shows the message and answers false when the grid has no open data set.
    bool CheckDataSet() const;
    // Height of the data rows in pixels.
    void SetRowHeight(int height);
    // Moves the current cell to another row and column through the data set.
    void GoToRow(int row);

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void RebuildColumns();
    void ApplyHeaderState();
    void FollowDataSet();
    void OnSectionResized(int section, int oldSize, int newSize);
    void TakeOverMovedSections();
    void Export(const QString &filter, const QString &suffix, void (*write)(const QString &, const TExportTable &));

    TDataSetModel *m_model;
    TGridHeader *m_header;
    QPointer<TDataSet> m_dataSet;
    QString m_layoutText;
    int m_tag = 0;
    int m_currentColumn = 0;
    bool m_followingDataSet = false;
    bool m_applyingHeader = false;

    TzrPopupMenu *m_popupMenu;
    QAction *m_actionExport;
    QAction *m_actionExport2Excel;
    QAction *m_actionExport2Html;
    QAction *m_actionColVisible;
    QAction *m_actionTableStyleSave;
    QAction *m_actionSort;
    QAction *m_actionFilter;

    TBatchProc m_batchProc;
    QStringList m_batchExcludedFields;
    QAction *m_actionBatchUpdate = nullptr;
};
