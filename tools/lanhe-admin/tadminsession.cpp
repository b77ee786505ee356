/*
 * Opens the process-wide objects as the "sa" operator, and after connecting refuses a database
 * from a newer release.
 */
#include "tadminsession.h"

#include "schema/tschemachecker.h"

TAdminSession::TAdminSession() : m_objects(QStringLiteral("lanhe-admin"))
{
    m_objects.Operator().LoginId = QStringLiteral("sa");
}

bool TAdminSession::Open(const QString &connectionString)
{
    if (!Db().Open(connectionString))
        return false;
    TSchemaChecker::RefuseNewer(Db());
    return true;
}
