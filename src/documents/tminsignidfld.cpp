/*
 * Binds SignId, shown as MinSignName, to a new TMinsignSet for each field.
 */
#include "documents/tminsignidfld.h"

#include "documents/tminsignset.h"

TMinsignIdFld::TMinsignIdFld(TDataSet *dataSet)
    : TLookupIdFld(dataSet, QStringLiteral("SignId"), QStringLiteral("MinSignName"), QStringLiteral("方向"), new TMinsignSet)
{
}
