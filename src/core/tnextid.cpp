#include "core/tnextid.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"

#include <QSqlQuery>

int NextId(const QString &table, const QString &keyField)
{
    return NextId(*Database, table, keyField);
}

int NextId(TDatabase &database, const QString &table, const QString &keyField)
{
    if (!database.InTransaction())
        throw EError(QStringLiteral("NextId(%1) 必须在写入事务中调用").arg(table));
    const TDBParameters lockName = {{QStringLiteral("Name"), table.toLower()}};
    switch (database.Engine()) {
    case TEngine::Sqlite:
        // The transaction began immediately: it already holds the file's write lock.
        break;
    case TEngine::PostgreSql:
        database.Select(QStringLiteral("select pg_advisory_xact_lock(hashtext(:Name))"), lockName);
        break;
    case TEngine::SqlServer:
        database.Execute(QStringLiteral("exec sp_getapplock @Resource=:Name, @LockMode='Exclusive', @LockOwner='Transaction'"),
                         lockName);
        break;
    }
    QSqlQuery query = database.Select(QStringLiteral("select max(%1) from %2").arg(keyField, table));
    return query.next() ? int(query.value(0).toLongLong()) + 1 : 1;
}
