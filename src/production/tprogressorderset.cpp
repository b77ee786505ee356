/*
 * Declares the header fields of the per-order progress view and opens them on the single
 * TouchanView row with a given Id. An Id without an order leaves the set empty.
 */
#include "production/tprogressorderset.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

TProgressOrderSet::TProgressOrderSet(QObject *parent) : TQuerySet(parent)
{
    const TProductCaptions &product = Captions->Product;
    const QString texts[] = {product.S1, product.S2, product.S3, product.S4, product.S5};
    // Id and ProductId are loaded but not shown. The other fields carry captions from the product
    // and order captions, so the header uses the same words as the order lists.
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, false, QStringLiteral("Id"));
    m_productId = AddField(TFieldKind::Integer, QStringLiteral("ProductId"), 0, false, QStringLiteral("ProductId"));
    m_productCode = AddField(TFieldKind::String, QStringLiteral("ProductCode"), 50, true, product.Code);
    m_productName = AddField(TFieldKind::String, QStringLiteral("ProductName"), 50, true, product.Name);
    for (int i = 0; i < 5; ++i)
        m_productS[i] = AddField(TFieldKind::String, QStringLiteral("ProductS%1").arg(i + 1), 50, true, texts[i]);
    m_touDate = AddField(TFieldKind::DateTime, QStringLiteral("TouDate"), 0, true, Captions->Order.StartDate);
    m_touDate->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    m_qty = AddField(TFieldKind::Float, QStringLiteral("Qty"), 0, true, Captions->Order.Qty);
}

void TProgressOrderSet::OpenById(int id)
{
    // Binds the Id as a parameter, so the statement text stays the same for every order.
    Open(QStringLiteral("select * from TouchanView where Id=:Id"), {{QStringLiteral("Id"), id}});
}
