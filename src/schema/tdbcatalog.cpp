/*
 * Reads the names of the database's tables and views from the engine's catalogue, then the columns
 * of each one and the index names of each table, into a map keyed by lower-cased name. All reading
 * happens in the constructor; after that the catalogue is a snapshot and every query only searches
 * the map through Find. An entry whose columns or indexes cannot be read keeps what was read so
 * far plus the error message, and the rest of the catalogue is still built.
 */
#include "schema/tdbcatalog.h"

#include "core/eerror.h"
#include "core/tdatabase.h"

#include <QSqlQuery>

TDbCatalog::TDbCatalog(TDatabase &database)
{
    QString namesSql;
    QString columnsSql;
    QString indexesSql;
    // Each engine supplies three statements: names with their kind, columns in stored order, and
    // index names; the last two are bound to :Name.
    switch (database.Engine()) {
    case TEngine::Sqlite:
        namesSql = QStringLiteral("select name, type from sqlite_master where type in ('table', 'view') "
                                  "and substr(name, 1, 7)<>'sqlite_'");
        columnsSql = QStringLiteral("select name from pragma_table_info(:Name) order by cid");
        indexesSql = QStringLiteral("select name from pragma_index_list(:Name)");
        break;
    case TEngine::PostgreSql:
        namesSql = QStringLiteral("select table_name, table_type from information_schema.tables "
                                  "where table_schema=current_schema()");
        columnsSql = QStringLiteral("select column_name from information_schema.columns "
                                    "where table_schema=current_schema() and table_name=:Name order by ordinal_position");
        indexesSql = QStringLiteral("select indexname from pg_indexes where schemaname=current_schema() and tablename=:Name");
        break;
    case TEngine::SqlServer:
        // There are no catalogue statements for SQL Server, so building a catalogue on it fails at
        // once.
        throw EError(QStringLiteral("不能检查 SQL Server 数据库的结构."));
    }

    QSqlQuery names = database.Select(namesSql);
    while (names.next()) {
        TEntry entry;
        entry.Name = names.value(0).toString();
        // The kind column reads "view" on SQLite and "VIEW" from information_schema, so it is
        // matched without regard to case.
        entry.View = names.value(1).toString().contains(QLatin1String("view"), Qt::CaseInsensitive);
        // Two names that differ only in case share one key, and the later one read replaces the
        // earlier.
        m_entries.insert(entry.Name.toLower(), entry);
    }
    names.finish();
    for (TEntry &entry : m_entries) {
        try {
            QSqlQuery columns = database.Select(columnsSql, {{QStringLiteral("Name"), entry.Name}});
            while (columns.next())
                entry.Columns << columns.value(0).toString();
            columns.finish();
            // Views are given no index list, so that lookup is skipped for them.
            if (entry.View)
                continue;
            QSqlQuery indexes = database.Select(indexesSql, {{QStringLiteral("Name"), entry.Name}});
            while (indexes.next())
                entry.Indexes << indexes.value(0).toString().toLower();
        } catch (const EError &error) {
            // The failure stays on this entry, any columns read before it are kept, and the loop
            // goes on to the next entry.
            entry.Error = error.Message();
        }
    }
}

const TDbCatalog::TEntry *TDbCatalog::Find(const QString &name) const
{
    const auto found = m_entries.constFind(name.toLower());
    return found == m_entries.constEnd() ? nullptr : &*found;
}

bool TDbCatalog::HasTable(const QString &name) const
{
    const TEntry *entry = Find(name);
    return entry && !entry->View;
}

bool TDbCatalog::HasView(const QString &name) const
{
    const TEntry *entry = Find(name);
    return entry && entry->View;
}

QStringList TDbCatalog::Columns(const QString &name) const
{
    const TEntry *entry = Find(name);
    return entry ? entry->Columns : QStringList();
}

QStringList TDbCatalog::Indexes(const QString &table) const
{
    const TEntry *entry = Find(table);
    return entry ? entry->Indexes : QStringList();
}

QString TDbCatalog::Error(const QString &name) const
{
    const TEntry *entry = Find(name);
    return entry ? entry->Error : QString();
}

// Names come out in the map's key order, sorted by lower-cased name.
QStringList TDbCatalog::Names() const
{
    QStringList names;
    for (const TEntry &entry : m_entries)
        names << entry.Name;
    return names;
}
