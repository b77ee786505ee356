/*
 * Check walks the schema's tables and views against the TDbCatalog and collects one message per
 * missing item instead of throwing. StoredVersion reads the recorded version, RefuseNewer turns a
 * newer one into EError, and Damage runs SQLite's integrity check.
 */
#include "schema/tschemachecker.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "schema/tdbcatalog.h"
#include "schema/tschema.h"

#include <QSqlQuery>

namespace {

void CheckColumns(const TDbCatalog &catalog, const QString &kind, const QString &name, const QStringList &expected,
                  QStringList &problems)
{
    const QStringList present = catalog.Columns(name);
    for (const QString &column : expected) {
        // Matched without regard to case, so a column stored as "loginid" satisfies LoginId.
        if (!present.contains(column, Qt::CaseInsensitive))
            problems << QStringLiteral("%1 %2 缺少列 %3").arg(kind, name, column);
    }
}

} // namespace

QStringList TSchemaChecker::Check(TDatabase &database, const TSchema &schema)
{
    const TDbCatalog catalog(database);
    QStringList problems;
    for (const TSchema::TTable &table : schema.Tables) {
        if (!catalog.HasTable(table.Name)) {
            problems << QStringLiteral("缺少表 %1").arg(table.Name);
            // A missing table is reported once; its columns and indexes are not listed on top.
            continue;
        }
        QStringList columns;
        for (const TSchema::TColumn &column : table.Columns)
            columns << column.Name;
        CheckColumns(catalog, QStringLiteral("表"), table.Name, columns, problems);
        // A missing index loses nothing but makes audits and searches slow on a large database.
        const QStringList indexes = catalog.Indexes(table.Name);
        for (const TSchema::TIndex &index : table.Indexes) {
            // This contains uses the default case-sensitive match, so the catalog must report the
            // lower-case name that TIndex::Name builds.
            if (!indexes.contains(index.Name(table.Name)))
                problems << QStringLiteral("表 %1 缺少索引 %2 (%3)").arg(table.Name, index.Name(table.Name), index.Columns.join(QStringLiteral(", ")));
        }
    }
    for (const TSchema::TView &view : schema.Views) {
        if (!catalog.HasView(view.Name)) {
            problems << QStringLiteral("缺少视图 %1").arg(view.Name);
        } else if (!catalog.Error(view.Name).isEmpty()) {
            problems << QStringLiteral("视图 %1 无法使用: %2").arg(view.Name, catalog.Error(view.Name));
        } else {
            CheckColumns(catalog, QStringLiteral("视图"), view.Name, view.ColumnNames(), problems);
        }
    }
    return problems;
}

int TSchemaChecker::StoredVersion(TDatabase &database, const TSchema &schema)
{
    // Without the version table the database reads as version 0, which RefuseNewer never refuses.
    if (!TDbCatalog(database).HasTable(schema.VersionTable))
        return 0;
    QSqlQuery query = database.Select(QStringLiteral("select max(%1) from %2").arg(schema.VersionColumn, schema.VersionTable));
    // max takes the highest of several rows. An empty table gives a null max, which toInt turns
    // into 0.
    return query.next() ? query.value(0).toInt() : 0;
}

void TSchemaChecker::RefuseNewer(TDatabase &database, const TSchema &schema)
{
    const int stored = StoredVersion(database, schema);
    // Equal or older passes: stored 2 against Version 1 throws, stored 1 does not.
    if (stored > schema.Version)
        throw EError(QStringLiteral("数据库版本(%1)比本程序(%2)新, 请使用新版本的程序.").arg(stored).arg(schema.Version));
}

QStringList TSchemaChecker::Damage(TDatabase &database)
{
    // Engines other than SQLite return empty without running a query.
    if (database.Engine() != TEngine::Sqlite)
        return {};
    // Reads every page, row and index entry; a sound file answers the one row "ok".
    QSqlQuery query = database.Select(QStringLiteral("pragma integrity_check"));
    QStringList faults;
    while (query.next())
        faults << query.value(0).toString();
    // Only the exact single row "ok" is cleared; any other answer is returned row by row as
    // faults.
    if (faults == QStringList{QStringLiteral("ok")})
        faults.clear();
    return faults;
}
