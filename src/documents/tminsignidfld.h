#pragma once

#include "documents/tlookupidfld.h"

// The direction of a document as the field pair SignId (hidden) and MinSignName ("方向") over a
// private TMinsignSet.
class TMinsignIdFld : public TLookupIdFld
{
public:
    explicit TMinsignIdFld(TDataSet *dataSet);
};
