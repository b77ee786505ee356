#pragma once

#include "masterdata/ui/tgoodsinfofrm.h"

class QTimer;
class TProdetailsFra;
class TProductGrid;

// "产品资料": the products browsing window, maximised, with the bill of materials of the current
// product under the grid. Moving through the grid shows the BOM of the product the selection
// settles on: a burst of moves reads one BOM, not one per row passed.
class TProductsInfoFrm : public TGoodsInfoFrm
{
    Q_OBJECT

public:
    explicit TProductsInfoFrm(QWidget *owner = nullptr);

    // A new window, shown maximised.
    static TProductsInfoFrm *Open(QWidget *owner = nullptr);

    TProductGrid *Grid() const;
    TProdetailsFra *Detail() const { return m_detail; }

protected:
    // The products and the BOM shown, through the templates of group 6.
    void PrintClick() override;
    std::unique_ptr<TDataImporterFrm> MakeImporter() override;

private:
    // Shows the BOM of the current product; with no products the frame keeps what it shows.
    void ShowCurrentBom();

    TProdetailsFra *m_detail;
    QTimer *m_settle;
};
