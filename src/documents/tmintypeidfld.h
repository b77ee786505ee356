#pragma once

#include "documents/tlookupidfld.h"

class TMintypeSet;

// The receipt type as the field pair TypeId (hidden) and MinTypeName ("类别") over a private
// TMintypeSet, read when the field is created.
class TMintypeIdFld : public TLookupIdFld
{
public:
    explicit TMintypeIdFld(TDataSet *dataSet);

    TMintypeSet *Types() const;
};
