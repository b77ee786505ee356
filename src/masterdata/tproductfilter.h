#pragma once

#include "masterdata/tgoodsfilter.h"

// The search record of the products grid, captioned with the current product captions.
class TProductFilter : public TGoodsFilter
{
    Q_OBJECT

public:
    explicit TProductFilter(QObject *parent = nullptr);
};
