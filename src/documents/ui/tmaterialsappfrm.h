#pragma once

#include "core/ui/twinfrm.h"

class QAction;
class QToolBar;
class TMaterialsAppSet;
class TzrDBGrid;

// "原料采购申请": every purchase requisition in a grid under the commands "添加", "修改",
// "删除", "审核", "中止", "刷新", "退出"; a double-click edits the current row. Rows follow the
// commands in memory; "刷新" reads the list again.
class TMaterialsAppFrm : public TWinFrm
{
    Q_OBJECT

public:
    explicit TMaterialsAppFrm(QWidget *owner = nullptr);

    // A new window, shown.
    static TMaterialsAppFrm *Open(QWidget *owner = nullptr);

    TMaterialsAppSet *Set() const { return m_set; }
    TzrDBGrid *Grid() const { return m_grid; }
    QToolBar *ToolBar() const { return m_toolBar; }

    void AddClick();
    void EditClick();
    void DeleteClick();
    void AuditClick();
    void CancelClick();
    void RefreshClick();

private:
    TMaterialsAppSet *m_set;
    QToolBar *m_toolBar;
    TzrDBGrid *m_grid;
};
