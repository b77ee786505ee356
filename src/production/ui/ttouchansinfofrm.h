#pragma once

#include "core/ui/twinfrm.h"
#include "masterdata/ui/tproductspickfrm.h"

#include <QPointer>

class QAction;
class QToolBar;
class TTouchanSet;
class TzrDBGrid;

// "投产": the production orders not yet completed, a new window at every use. Orders are placed
// from the products picker, which stays open for the next order and closes with this window;
// the state commands work on the current order. Completed orders stay in view, marked "完工",
// until the window is opened again; the history window sends them back.
class TTouchansInfoFrm : public TWinFrm
{
    Q_OBJECT

public:
    // Layout key of the order grid.
    static constexpr int LayoutKey = 5;
    // Report group of the order list.
    static constexpr int ReportGroup = 7;

    explicit TTouchansInfoFrm(QWidget *owner = nullptr);

    // A new window, shown.
    static TTouchansInfoFrm *Open(QWidget *owner = nullptr);

    TTouchanSet *TouchanSet() const { return m_set; }
    TzrDBGrid *Grid() const { return m_grid; }
    QToolBar *ToolBar() const { return m_toolBar; }
    // The picker "添加" opened, while it is open.
    TProductsPickFrm *Picker() const { return m_picker; }

    QAction *AddAction() const { return m_add; }
    QAction *ImportAction() const { return m_import; }
    QAction *EditAction() const { return m_edit; }
    QAction *DeleteAction() const { return m_delete; }
    QAction *RunAction() const { return m_run; }
    QAction *PauseAction() const { return m_pause; }
    QAction *CompleteAction() const { return m_complete; }
    QAction *OperateAction() const { return m_operate; }
    QAction *PrintAction() const { return m_print; }
    QAction *HistoryAction() const { return m_history; }
    QAction *ExitAction() const { return m_exit; }

    // "添加": the products picker, its "选择" placing an order here.
    void AddClick();
    // "选择" in the picker: right 7, the editor, then the order stored and listed.
    void PlaceOrder(int productId);
    // "导入": right 7, the order import; after it the list is read again, the current order kept.
    void ImportClick();
    // "修改": the editor on the current order; only quantity, date and notes are written.
    void EditClick();
    void DeleteClick();
    void CompleteClick();

private:
    TTouchanSet *m_set;
    QToolBar *m_toolBar;
    TzrDBGrid *m_grid;
    QPointer<TProductsPickFrm> m_picker;
    QAction *m_add;
    QAction *m_import;
    QAction *m_edit;
    QAction *m_delete;
    QAction *m_run;
    QAction *m_pause;
    QAction *m_complete;
    QAction *m_operate;
    QAction *m_print;
    QAction *m_history;
    QAction *m_exit;
};
