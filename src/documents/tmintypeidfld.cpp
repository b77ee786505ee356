/*
 * Binds TypeId to a type set that OpenedTypes creates and fills before TLookupIdFld receives it.
 * Types hands back that same set, cast from LookupSet.
 */
#include "documents/tmintypeidfld.h"

#include "documents/tmintypeset.h"

namespace {

TMintypeSet *OpenedTypes()
{
    auto *types = new TMintypeSet;
    types->OpenTypes();
    return types;
}

} // namespace

TMintypeIdFld::TMintypeIdFld(TDataSet *dataSet)
    : TLookupIdFld(dataSet, QStringLiteral("TypeId"), QStringLiteral("MinTypeName"), QStringLiteral("类别"),
                   OpenedTypes())
{
}

TMintypeSet *TMintypeIdFld::Types() const
{
    return static_cast<TMintypeSet *>(LookupSet());
}
