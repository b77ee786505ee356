/*
 * Passes the product receipt direction names, 入库 then 退库, to TDirectionSet.
 */
#include "documents/tpinsignset.h"

TPinsignSet::TPinsignSet(QObject *parent)
    : TDirectionSet(QStringLiteral("入库"), QStringLiteral("退库"), parent)
{
}
