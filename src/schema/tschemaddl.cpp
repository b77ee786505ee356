#include "schema/tschemaddl.h"

#include "core/eerror.h"

#include <iterator>

namespace {

using TKind = TSchema::TKind;

QString Name(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString Literal(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The engine's type of each kind of column, in the order of TSchema::TKind.
struct TTypeNames
{
    const char *sqlite;
    const char *postgres;
};
constexpr TTypeNames TypeNames[] = {
    {"integer", "integer"}, {"double", "double precision"}, {"varchar(%1)", "varchar(%1)"}, {"text", "text"},
    {"datetime", "timestamp(0)"}, {"boolean", "boolean"}, {"blob", "bytea"},
};
static_assert(std::size(TypeNames) == int(TKind::Binary) + 1);

// SQLite keeps whatever it is given, so the promises the PostgreSQL types make are written out
// as checks there: texts no longer than their size, and date-times only in the canonical text
// form, which range conditions compare correctly. On PostgreSQL texts compare byte-wise ("C"),
// as SQLite compares them, so ordering and case folding agree whatever locale the server has;
// login names are citext there and NOCASE on SQLite.
QString ColumnDefinition(const TSchema::TColumn &column, TEngine engine)
{
    const bool sqlite = engine == TEngine::Sqlite;
    const QString name = Name(column.Name);
    const bool text = column.Kind == TKind::Text || column.Kind == TKind::LongText;
    const TTypeNames &names = TypeNames[int(column.Kind)];
    QString type = QString::fromLatin1(sqlite ? names.sqlite : names.postgres);
    if (column.Kind == TKind::Text)
        type = type.arg(column.Size);
    if (column.IgnoreCase && !sqlite)
        type = QStringLiteral("citext");

    QString sql = name + QLatin1Char(' ') + type;
    if (text && !sqlite)
        sql += QStringLiteral(" collate \"C\"");
    if (column.IgnoreCase && sqlite)
        sql += QStringLiteral(" collate nocase");
    if (column.Key)
        sql += QStringLiteral(" primary key");
    if (column.NotNull || column.Key)
        sql += QStringLiteral(" not null");
    if (column.Kind == TKind::Text && (sqlite || column.IgnoreCase))
        sql += QStringLiteral(" check (length(%1)<=%2)").arg(name).arg(column.Size);
    if (column.Kind == TKind::DateTime && sqlite)
        sql += QStringLiteral(" check (%1 glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]')")
                   .arg(name);
    return sql;
}

QString CreateTable(const TSchema::TTable &table, TEngine engine)
{
    QStringList parts;
    for (const TSchema::TColumn &column : table.Columns)
        parts << ColumnDefinition(column, engine);
    // No cascade: a referenced row is refused, never deleted along with its users.
    for (const TSchema::TReference &reference : table.References)
        parts << QStringLiteral("foreign key (%1) references %2(%3)")
                     .arg(Name(reference.Column), Name(reference.Table), Name(reference.TargetColumn));
    return QStringLiteral("create table %1 (%2)").arg(Name(table.Name), parts.join(QStringLiteral(", ")));
}

// SQLite serves `like 'abc%'` from an index only when the index ignores letter case, as its
// `like` does. PostgreSQL's `ilike` (what `like` becomes there) uses a byte-wise b-tree for a
// prefix of digits, and needs trigrams for a prefix of letters or for contained text.
//
// A numbering index orders by length, then by the letters folded the way the numbering statement
// folds them (NewBillCode), so a month's longest numbers and the greatest of them are one seek.
QString CreateIndex(const TSchema::TTable &table, const TSchema::TIndex &index, TEngine engine)
{
    if (index.Kind == TSchema::TIndexKind::Numbering) {
        const QString column = Name(index.Columns.constFirst());
        const QString folded = engine == TEngine::Sqlite ? QStringLiteral("%1 collate nocase").arg(column)
                                                         : QStringLiteral("upper(%1) collate \"C\"").arg(column);
        return QStringLiteral("create index %1 on %2 (length(%3), %4)")
            .arg(Name(index.Name(table.Name)), Name(table.Name), column, folded);
    }
    QStringList targets;
    for (const QString &column : index.Columns) {
        QString target = Name(column);
        if (engine == TEngine::Sqlite && index.Kind != TSchema::TIndexKind::Lookup)
            target += QStringLiteral(" collate nocase");
        targets << target;
    }
    const QString name = Name(index.Name(table.Name));
    const QString target = targets.join(QStringLiteral(", "));
    if (engine == TEngine::PostgreSql && index.Kind == TSchema::TIndexKind::Pattern)
        return QStringLiteral("create index %1 on %2 using gin (%3 gin_trgm_ops)").arg(name, Name(table.Name), target);
    return QStringLiteral("create index %1 on %2 (%3)").arg(name, Name(table.Name), target);
}

QStringList CreateGuard(const TSchema::TCodeGuard &guard, TEngine engine)
{
    const QString base = QStringLiteral("guard_%1").arg(guard.Table).toLower();
    const QString table = Name(guard.Table);
    const QString column = Name(guard.Column);
    if (engine == TEngine::Sqlite) {
        // The comparison ignores letter case like the user column's index, so the index serves it.
        const QString used = QStringLiteral("exists (select 1 from %1 where %2=old.%3 collate nocase)")
                                 .arg(Name(guard.UserTable), Name(guard.UserColumn), column);
        const QString refuse = QStringLiteral("begin select raise(abort, %1); end").arg(Literal(guard.Message));
        return {QStringLiteral("create trigger %1 before delete on %2 when %3 %4").arg(Name(base + "_delete"), table, used, refuse),
                QStringLiteral("create trigger %1 before update of %2 on %3 when new.%2<>old.%2 and %4 %5")
                    .arg(Name(base + "_update"), column, table, used, refuse)};
    }
    const QString function = Name(base);
    return {QStringLiteral("create function %1() returns trigger language plpgsql as $$ begin "
                           "if (tg_op='DELETE' or new.%2<>old.%2) and exists (select 1 from %3 where %4=old.%2) then "
                           "raise exception using errcode='foreign_key_violation', message=%5; end if; "
                           "if tg_op='DELETE' then return old; end if; return new; end $$")
                .arg(function, column, Name(guard.UserTable), Name(guard.UserColumn), Literal(guard.Message)),
            QStringLiteral("create trigger %1 before delete or update of %2 on %3 for each row execute function %1()")
                .arg(function, column, table)};
}

QString CreateView(const TSchema::TView &view)
{
    QStringList columns;
    for (const auto &column : view.Columns)
        columns << QStringLiteral("%1 as %2").arg(column.second, Name(column.first));
    return QStringLiteral("create view %1 as select %2 from %3").arg(Name(view.Name), columns.join(QStringLiteral(", ")), view.From);
}

} // namespace

QStringList TSchemaDdl::Statements(const TSchema &schema, TEngine engine)
{
    if (engine == TEngine::SqlServer)
        throw EError(QStringLiteral("SQL Server 数据库不能由本程序创建,请用 SQL Server 的工具建立."));
    QStringList statements;
    if (engine == TEngine::PostgreSql) {
        // Both come with the server (contrib) and may be installed by the database's owner.
        statements << QStringLiteral("create extension if not exists citext")
                   << QStringLiteral("create extension if not exists pg_trgm");
    }
    for (const TSchema::TTable &table : schema.Tables)
        statements << CreateTable(table, engine);
    for (const TSchema::TTable &table : schema.Tables) {
        for (const TSchema::TIndex &index : table.Indexes)
            statements << CreateIndex(table, index, engine);
    }
    for (const TSchema::TCodeGuard &guard : schema.Guards)
        statements << CreateGuard(guard, engine);
    for (const TSchema::TView &view : schema.Views)
        statements << CreateView(view);
    return statements;
}

QString TSchemaDdl::InsertStatement(const TSchema::TRow &row)
{
    QStringList columns;
    QStringList values;
    for (const auto &value : row.Values) {
        columns << Name(value.first);
        values << QLatin1Char(':') + value.first;
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(Name(row.Table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}
