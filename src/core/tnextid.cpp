/*
 * Hands out the next key of a table: it locks that table's writers for the transaction, reads the
 * largest key and adds one. The lock taken depends on the connection's engine.
 */
#include "core/tnextid.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"

#include <QSqlQuery>
#include <limits>

int NextId(const QString &table, const QString &keyField)
{
    return NextId(*Database, table, keyField);
}

void LockTableWriters(TDatabase &database, const QString &table)
{
    if (!database.InTransaction())
        throw EError(QStringLiteral("写入表 %1 必须在事务中进行").arg(table));
    // The lock name is lower-cased, so "Orders" and "orders" take the same lock.
    const TDBParameters lockName = {{QStringLiteral("Name"), table.toLower()}};
    switch (database.Engine()) {
    case TEngine::Sqlite:
        // The transaction began immediately: it already holds the file's write lock.
        break;
    case TEngine::PostgreSql:
        // PostgreSQL's transaction-level advisory lock and SQL Server's application lock owned by
        // the transaction both end with the transaction.
        database.Select(QStringLiteral("select pg_advisory_xact_lock(hashtext(:Name))"), lockName).finish();
        break;
    case TEngine::SqlServer:
        database.Execute(QStringLiteral("exec sp_getapplock @Resource=:Name, @LockMode='Exclusive', @LockOwner='Transaction'"),
                         lockName);
        break;
    }
}

int NextId(TDatabase &database, const QString &table, const QString &keyField)
{
    if (!database.InTransaction())
        throw EError(QStringLiteral("NextId(%1) 必须在写入事务中调用").arg(table));
    LockTableWriters(database, table);
    QSqlQuery query = database.Select(QStringLiteral("select max(%1) from %2").arg(keyField, table));
    // An empty table yields NULL, which reads as 0, so its first key is 1.
    const qint64 largest = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    // The maximum is read as 64 bits, so a key already at the int maximum is caught before the +1
    // overflows.
    if (largest >= std::numeric_limits<int>::max())
        throw EError(QStringLiteral("表 %1 的编号已用到最大值 %2,不能再增加新记录.").arg(table).arg(std::numeric_limits<int>::max()));
    return int(largest) + 1;
}
