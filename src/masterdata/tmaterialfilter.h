#pragma once

#include "masterdata/tgoodsfilter.h"

// The search record of the materials grid, captioned with the current material captions.
class TMaterialFilter : public TGoodsFilter
{
    Q_OBJECT

public:
    explicit TMaterialFilter(QObject *parent = nullptr);
};
