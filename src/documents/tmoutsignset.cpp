/*
 * Passes the issue direction names, 领料 then 退料, to TDirectionSet.
 */
#include "documents/tmoutsignset.h"

TMoutsignSet::TMoutsignSet(QObject *parent)
    : TDirectionSet(QStringLiteral("领料"), QStringLiteral("退料"), parent)
{
}
