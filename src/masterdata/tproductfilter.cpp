/*
 * A goods filter labelled with the global product captions.
 */
#include "masterdata/tproductfilter.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

TProductFilter::TProductFilter(QObject *parent) : TGoodsFilter(TLabels::Of(Captions->Product), parent)
{
}
