#pragma once

#include "documents/tproductsin.h"
#include "documents/tproductsindl.h"
#include "documents/ui/trecordbillfrm.h"

// "成品入库": the product receipt editor. Its own: lines picked among the running production
// orders (each line an order and its product), the receipt slip (report group 4), and the one
// product receipt finder of the program.
class TProductsinBillFrm : public TRecordBillFrm<RProductIn, TProductsIn, TProductsIndl>
{
    Q_OBJECT

public:
    static constexpr int LayoutKey = 12;
    static constexpr int ReportGroup = 4;

    explicit TProductsinBillFrm(QWidget *owner = nullptr);
    // A new editor on the newest product receipt, shown.
    static TProductsinBillFrm *Open(QWidget *owner = nullptr);

protected:
    void AddLine() override;
    void Print() override;
    void Find() override;
};
