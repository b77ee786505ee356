#pragma once

#include "grids/ui/tzrcustomgrid.h"

class TField;

// The card and master-data grid: read-only, one row selected at a time (several, with Ctrl and
// Shift, while it offers a batch update), a row header "NO" numbering the rows (the current
// row's number in bold). A non-empty layout shows only the
// columns it names as shown; the columns of newer fields stay hidden until chosen.
class TzrGridcx : public TzrCustomGrid
{
    Q_OBJECT

public:
    explicit TzrGridcx(QWidget *parent = nullptr);

    // The layout text of the columns as they are; writing it applies a layout.
    QString Layout() const { return LayoutText(); }
    void SetLayout(const QString &text) { ApplyLayout(text); }
    int RowCount() const;
    int SelectedCount() const;

    // Saves under the tag and says so only when a row was written.
    void SaveLayoutClick() override;

signals:
    void DblClick();
    // The current row changed: true when it is a row holding data.
    void SelectChanged(bool hasRow);
    void CellClick(TField *field);
    void CellDblClick(TField *field);
    // The batch update changed the field's value in the selected rows.
    void EditChanged(TField *field);
    // Ctrl+Enter on a cell, the key of a cell's edit button.
    void EditButtonClick(TField *field);

protected:
    bool ShowsColumnsMissingFromLayout() const override { return false; }
    QString NoDataSetMessage() const override;
    QString PickColumnsTitle() const override;
    QString ExportDoneQuestion() const override;
    QString NoBatchProcMessage() const override;
    void BatchProcChanged() override;
    void BatchUpdated(TField &field) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
