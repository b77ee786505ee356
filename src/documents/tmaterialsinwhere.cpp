/*
 * Gives the receipt search record direction and type lookups, both made by MakeLookup.
 */
#include "documents/tmaterialsinwhere.h"

#include "documents/tminsignidfld.h"
#include "documents/tmintypeidfld.h"

TMaterialsInWhere::TMaterialsInWhere(QObject *parent)
    : TBillWhere(&MakeLookup<TMinsignIdFld>, &MakeLookup<TMintypeIdFld>, parent)
{
}
