#pragma once

#include "grids/ui/tzrcustomgrid.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

class QKeyEvent;
class TGridFooter;

// The read-only list grid. Clicking a column title cycles its sort mark (none, ascending,
// descending) and sorts the data set by every marked column in the order they were marked.
// Left and Right move to the nearest shown column, Up and Down to the previous and next row;
// no other key does anything in the grid itself, and every key then goes to KeyDown.
class TzrDBGrid : public TzrCustomGrid
{
    Q_OBJECT

public:
    explicit TzrDBGrid(QWidget *parent = nullptr);

    // The layout key; setting it loads that layout at once.
    int LayoutId() const { return m_layoutId; }
    void SetLayoutId(int key);

    // Sets the read-only flag of the field's column; false when the grid has no such column.
    // The flag stays with the field when the columns are built again.
    bool SetColumnReadOnly(const QString &fieldName, bool readOnly);
    // The footer cell under the field's column shows the column's sum.
    void SetFooterSum(const QString &fieldName);
    // The footer text under a column: its sum, or nothing.
    QString FooterText(int column) const;
    bool FooterVisible() const { return m_footer != nullptr; }

    // Clicking the column's title.
    void TitleClick(int column);

    // Saves under LayoutId, or the tag without one, and says so whatever the result.
    void SaveLayoutClick() override;

signals:
    // Every key pressed in the grid, after the grid's own handling.
    void KeyDown(QKeyEvent *event);

protected:
    bool ShowsColumnsMissingFromLayout() const override { return true; }
    QString NoDataSetMessage() const override;
    QString PickColumnsTitle() const override;
    QString ExportDoneQuestion() const override;
    bool CheckBatchDataSet() const override;
    QString NoBatchProcMessage() const override;
    void PrepareColumns(std::vector<TGridColumn> &columns) override;

    void keyPressEvent(QKeyEvent *event) override;
    // The grid's own handling of a key; true when the key did something.
    virtual bool HandleKey(QKeyEvent *event);
    // Shows the footer row.
    void ShowFooter();
    // The nearest shown column left (step -1) or right (step 1) of `column`, or -1.
    int NeighbourColumn(int column, int step) const;

    void updateGeometries() override;

private:
    void UpdateFooter();

    int m_layoutId = 0;
    // Column settings screens made, kept by field name (lower case) across rebuilds.
    QHash<QString, bool> m_readOnlyFields;
    QSet<QString> m_footerSumFields;
    // Marked columns' fields in the order they were marked.
    QStringList m_sortMarked;

    TGridFooter *m_footer = nullptr;
    mutable std::vector<std::optional<double>> m_footerSums;
    mutable bool m_footerStale = true;
};
