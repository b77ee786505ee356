#pragma once

#include "core/ui/tbasedlgfrm.h"

#include <memory>

class QProgressBar;
class QPushButton;
class QStackedWidget;
class TImportPages;
class TTouchanImport;
class TTouchanSet;
class TzrBillGrid;

// The order import "导入": the file, the sheet, the columns holding the product code and the
// quantity, and the prepared orders to check and correct. "确定" places them all, or none, and
// ends the dialog with Accepted; an error keeps it on its page.
class TTouchanImportFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    enum TPage { FilePage, SheetPage, ColumnPage, ConfirmPage };
    // The layout key of the confirmation grid.
    static constexpr int LayoutKey = 5;

    explicit TTouchanImportFrm(QWidget *owner = nullptr);
    ~TTouchanImportFrm() override;

    TTouchanSet *Orders() const { return m_orders; }
    TImportPages *Pages() const { return m_pages; }
    TzrBillGrid *ConfirmGrid() const { return m_grid; }
    QProgressBar *ProgressBar() const { return m_progress; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *PriorButton() const { return m_prior; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    int Page() const;

    void NextClick();
    void PriorClick();
    // "确定": places the prepared orders.
    void OkClick();
    // "删除" of the confirmation grid: the selected orders leave the import.
    void DeleteRowsClick();

private:
    QWidget *MakeColumnPage();
    QWidget *MakeConfirmPage();
    void ShowPage(int page);
    bool BuildOrders();

    TTouchanSet *m_orders;
    std::unique_ptr<TTouchanImport> m_import;
    QStackedWidget *m_stack;
    TImportPages *m_pages;
    TzrBillGrid *m_grid;
    QProgressBar *m_progress;
    QPushButton *m_ok;
    QPushButton *m_next;
    QPushButton *m_prior;
    QPushButton *m_cancel;
};
