#pragma once

#include "core/ui/twinfrm.h"

class QAction;
class QToolBar;
class TMRLGrid;

// "物料需求": what the running production orders need of every material, against stock and
// transit, computed when the window opens and at every "查询". Opened from the main menu as
// often as wanted.
class TMRLreportFrm : public TWinFrm
{
    Q_OBJECT

public:
    explicit TMRLreportFrm(QWidget *owner = nullptr);

    // A new window, shown.
    static TMRLreportFrm *Open(QWidget *owner = nullptr);

    TMRLGrid *Grid() const { return m_grid; }
    // "查询", separator, "操作", "生成申购", "打印", separator, "  退出  ".
    QToolBar *ToolBar() const { return m_toolBar; }
    QAction *QueryAction() const { return m_query; }
    QAction *OperateAction() const { return m_operate; }
    QAction *RaiseAction() const { return m_raise; }
    QAction *PrintAction() const { return m_print; }
    QAction *ExitAction() const { return m_exit; }

    // Computes the list again.
    void QueryClick();
    // Drops the grid's menu down under "操作".
    void OperateClick();
    // Offers requisitions for the selected rows that are short, each for the quantity missing,
    // and computes the list again once they are raised, so that they show in transit.
    void RaiseClick();
    // The requirement list through the templates of its report group.
    void PrintClick();

private:
    QToolBar *m_toolBar;
    TMRLGrid *m_grid;
    QAction *m_query;
    QAction *m_operate;
    QAction *m_raise;
    QAction *m_print;
    QAction *m_exit;
};
