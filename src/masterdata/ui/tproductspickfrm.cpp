/*
 * Each product picker takes a copy of the order placer that is current when it is made.
 * SetPlaceOrder swaps the process-wide placer, so a picker already open keeps the one it started
 * with.
 */
#include "masterdata/ui/tproductspickfrm.h"

#include "core/ui/tapplication.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tproductclasstree.h"
#include "masterdata/ui/tproductgrid.h"

#include <QPushButton>
#include <utility>

namespace {

TProductsPickFrm::TPlaceOrder &PlaceOrder()
{
    // A function-local static, built on first use.
    static TProductsPickFrm::TPlaceOrder placeOrder;
    return placeOrder;
}

} // namespace

TProductsPickFrm::TPlaceOrder TProductsPickFrm::SetPlaceOrder(TPlaceOrder placeOrder)
{
    return std::exchange(PlaceOrder(), std::move(placeOrder));
}

TProductsPickFrm *TProductsPickFrm::Open(QWidget *owner)
{
    // Without an owner, the picker is parented to the main form.
    auto *picker = new TProductsPickFrm(owner ? owner : TApplication::MainForm());
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->show();
    return picker;
}

TProductsPickFrm::TProductsPickFrm(QWidget *owner)
    : TGoodsPickFrm(new TProductclassTree, new TProductGrid, owner), m_placeOrder(PlaceOrder())
{
    setObjectName(QStringLiteral("ProductsPickFrm"));
    setWindowTitle(QStringLiteral("产品搜索"));
    ChooseButton()->setEnabled(bool(m_placeOrder));
}

TProductGrid *TProductsPickFrm::Grid() const
{
    return static_cast<TProductGrid *>(Pane()->Grid());
}

void TProductsPickFrm::Choose()
{
    // Passes the current product's id to the copy of the placer taken at construction.
    if (m_placeOrder)
        m_placeOrder(Grid()->ProductSet()->IdFld()->AsInteger());
}
