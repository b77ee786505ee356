/*
 * Lists materialsout with a direction lookup and, passing nullptr, no type lookup.
 */
#include "documents/tmaterialsoutlist.h"

#include "documents/tmoutsignidfld.h"

TMaterialsOutList::TMaterialsOutList(QObject *parent)
    : TBillList(QStringLiteral("materialsout"), new TMaterialsOutWhere, &TBillWhere::MakeLookup<TMoutsignIdFld>, nullptr, parent)
{
}
