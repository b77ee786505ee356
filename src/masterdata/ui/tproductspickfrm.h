#pragma once

#include "masterdata/ui/tgoodspickfrm.h"

#include <functional>

class TProductGrid;

// "产品搜索": a new picker for each use, shown without blocking and open after a choice, so that
// several products can be chosen one after the other. "选择" places a production order for the
// current product through the order placer the production orders register; until one is
// registered "选择" is disabled.
class TProductsPickFrm : public TGoodsPickFrm
{
    Q_OBJECT

public:
    using TPlaceOrder = std::function<void(int productId)>;

    // Registers the order placer of the pickers made from now on and answers the previous one;
    // an empty one takes it away.
    static TPlaceOrder SetPlaceOrder(TPlaceOrder placeOrder);

    // A new picker, shown; it frees itself when closed.
    static TProductsPickFrm *Open(QWidget *owner = nullptr);

    explicit TProductsPickFrm(QWidget *owner = nullptr);

    TProductGrid *Grid() const;

protected:
    void Choose() override;

private:
    TPlaceOrder m_placeOrder;
};
