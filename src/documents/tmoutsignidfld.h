#pragma once

#include "documents/tlookupidfld.h"

// The direction of a document as the field pair SignId (hidden) and MoutSignName ("方向") over a
// private TMoutsignSet.
class TMoutsignIdFld : public TLookupIdFld
{
public:
    explicit TMoutsignIdFld(TDataSet *dataSet);
};
