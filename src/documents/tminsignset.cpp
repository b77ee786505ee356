/*
 * Passes the receipt direction names, 入库 then 退库, to TDirectionSet.
 */
#include "documents/tminsignset.h"

TMinsignSet::TMinsignSet(QObject *parent)
    : TDirectionSet(QStringLiteral("入库"), QStringLiteral("退库"), parent)
{
}
