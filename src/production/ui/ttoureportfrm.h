#pragma once

#include "core/ui/twinfrm.h"

class QAction;
class QToolBar;
class TTouprogressGrid;

// "生产进度": every production order with its received and returned quantities, read when the
// window opens and again on "查询". From the current order the grid's menu (also under "操作")
// opens its receipt lines ("查看入库明细") or its material issues ("查看领料进度", also a
// double click), each in a new window of the list's owner, so it outlives the list.
class TToureportFrm : public TWinFrm
{
    Q_OBJECT

public:
    explicit TToureportFrm(QWidget *owner = nullptr);

    // A new window, shown.
    static TToureportFrm *Open(QWidget *owner);

    TTouprogressGrid *Grid() const { return m_grid; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QAction *QueryAction() const { return m_query; }
    QAction *OperateAction() const { return m_operate; }
    QAction *PrintAction() const { return m_print; }
    QAction *ExitAction() const { return m_exit; }
    QAction *InsAction() const { return m_ins; }
    QAction *MrlAction() const { return m_mrl; }

    void QueryClick();
    void OperateClick();
    void PrintClick();
    // Nothing while the list is empty.
    void InsClick();
    void MrlClick();

private:
    TTouprogressGrid *m_grid;
    QToolBar *m_toolBar;
    QAction *m_query;
    QAction *m_operate;
    QAction *m_print;
    QAction *m_exit;
    // The grid's menu entries.
    QAction *m_ins = nullptr;
    QAction *m_mrl = nullptr;
};
