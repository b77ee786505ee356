/*
 * Shapes the goods set for the Products table with five visible numeric columns, F1 and F2 decimal
 * and F3 to F5 whole numbers, and removes a product's BOM lines before the product row itself.
 */
#include "masterdata/tproductset.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "users/trights.h"

namespace {

TGoodsSet::TShape ProductShape()
{
    const TProductCaptions &captions = Captions->Product;
    return {QStringLiteral("Products"),
            TGoodsFilter::TLabels::Of(captions),
            {{QStringLiteral("F1"), captions.F1, false, true},
             {QStringLiteral("F2"), captions.F2, false, true},
             {QStringLiteral("F3"), captions.F3, true, true},
             {QStringLiteral("F4"), captions.F4, true, true},
             {QStringLiteral("F5"), captions.F5, true, true}},
            captions.Notes};
}

} // namespace

TProductSet::TProductSet(QObject *parent) : TGoodsSet(ProductShape(), parent)
{
    // These pick the fields the shape created: m_f[0] is F1 and m_f[4] is F5.
    for (int i = 0; i < 5; ++i)
        m_f[i] = FieldByName(QStringLiteral("F%1").arg(i + 1));
}

int TProductSet::DeleteStored(int id)
{
    // The number of BOM lines deleted is not checked; only the count of product rows removed goes
    // back to DeleteCurrent.
    Database->ExecSQL(QStringLiteral("delete from productbom where ProductId=:ProductId"),
                      {{QStringLiteral("ProductId"), id}});
    return TGoodsSet::DeleteStored(id);
}

int TProductSet::EditRight() const
{
    return TRights::EditProduct;
}
