/*
 * A goods filter labelled with the global material captions.
 */
#include "masterdata/tmaterialfilter.h"

#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

TMaterialFilter::TMaterialFilter(QObject *parent) : TGoodsFilter(TLabels::Of(Captions->Material), parent)
{
}
