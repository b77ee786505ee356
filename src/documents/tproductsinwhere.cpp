/*
 * Builds the bill search record with TPinsignIdFld as its lookup and no second one.
 */
#include "documents/tproductsinwhere.h"

#include "documents/tpinsignidfld.h"

TProductsinWhere::TProductsinWhere(QObject *parent)
    : TBillWhere(&MakeLookup<TPinsignIdFld>, nullptr, parent)
{
}
