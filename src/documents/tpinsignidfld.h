#pragma once

#include "documents/tlookupidfld.h"

// The direction of a document as the field pair SignId (hidden) and PinSignName ("方向") over a
// private TPinsignSet.
class TPinsignIdFld : public TLookupIdFld
{
public:
    explicit TPinsignIdFld(TDataSet *dataSet);
};
