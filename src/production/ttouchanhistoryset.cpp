/*
 * Opens the completed orders and sends the current one back to the empty state through
 * ChangeStatus, guarded on TTouchanSet::Completed.
 */
#include "production/ttouchanhistoryset.h"

#include "production/ttouchanset.h"

TTouchanHistorySet::TTouchanHistorySet(QObject *parent) : TTouchanBaseSet(TKind::Completed, parent)
{
}

void TTouchanHistorySet::OpenCompleted()
{
    OpenWhere(QStringLiteral("Status=:Status"), {{QStringLiteral("Status"), TTouchanSet::Completed}});
}

bool TTouchanHistorySet::ResetStatus()
{
    return ChangeStatus(TTouchanSet::Completed, QString());
}
