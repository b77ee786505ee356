/*
 * Binds SignId, shown as PinSignName, to a new TPinsignSet for each field.
 */
#include "documents/tpinsignidfld.h"

#include "documents/tpinsignset.h"

TPinsignIdFld::TPinsignIdFld(TDataSet *dataSet)
    : TLookupIdFld(dataSet, QStringLiteral("SignId"), QStringLiteral("PinSignName"), QStringLiteral("方向"), new TPinsignSet)
{
}
