#pragma once

#include "core/ui/tbasedlgfrm.h"

class QPushButton;
class QTreeWidget;
class TzrCustomGrid;

// The column dialog of a grid: one row per column in the grid's order, shown or not, its
// caption and the mark "√" while it is shown. Clicking a row toggles its mark; "确定(&Y)"
// shows exactly the marked columns. The dialog never reorders columns.
class TxVisibleFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    // The grid must outlive the dialog; its title is the grid's PickColumnsTitle.
    explicit TxVisibleFrm(TzrCustomGrid *grid);

    QTreeWidget *List() const { return m_list; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    void ToggleMark(int row);

    void accept() override;

private:
    TzrCustomGrid *m_grid;
    QTreeWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
