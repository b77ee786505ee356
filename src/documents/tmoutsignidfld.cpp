/*
 * Binds SignId, shown as MoutSignName, to a new TMoutsignSet made for each field.
 */
#include "documents/tmoutsignidfld.h"

#include "documents/tmoutsignset.h"

TMoutsignIdFld::TMoutsignIdFld(TDataSet *dataSet)
    : TLookupIdFld(dataSet, QStringLiteral("SignId"), QStringLiteral("MoutSignName"), QStringLiteral("方向"), new TMoutsignSet)
{
}
