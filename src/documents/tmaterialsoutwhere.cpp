/*
 * Gives the issue search record a direction lookup and no type lookup.
 */
#include "documents/tmaterialsoutwhere.h"

#include "documents/tmoutsignidfld.h"

TMaterialsOutWhere::TMaterialsOutWhere(QObject *parent)
    : TBillWhere(&MakeLookup<TMoutsignIdFld>, nullptr, parent)
{
}
