/*
 * Searches "productsin" bills through a new TProductsinWhere record, with TPinsignIdFld as its
 * lookup and no second lookup.
 */
#include "documents/tproductsinlist.h"

#include "documents/tpinsignidfld.h"

TProductsinList::TProductsinList(QObject *parent)
    : TBillList(QStringLiteral("productsin"), new TProductsinWhere, &TBillWhere::MakeLookup<TPinsignIdFld>, nullptr, parent)
{
}
