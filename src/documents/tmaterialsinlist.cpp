/*
 * Lists materialsin with its own search record and lookups for receipt direction and type.
 */
#include "documents/tmaterialsinlist.h"

#include "documents/tminsignidfld.h"
#include "documents/tmintypeidfld.h"

TMaterialsInList::TMaterialsInList(QObject *parent)
    : TBillList(QStringLiteral("materialsin"), new TMaterialsInWhere, &TBillWhere::MakeLookup<TMinsignIdFld>,
                &TBillWhere::MakeLookup<TMintypeIdFld>, parent)
{
}
