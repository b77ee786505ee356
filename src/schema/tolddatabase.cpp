/*
 * Copies tables read from an Access file into the working database so that statements can name
 * them as old.<table>. Open creates and fills them, and the destructor detaches or drops them
 * again. On SQLite the tables go into a separate file in a temporary folder, which is then
 * attached under the name old; on PostgreSQL they go into a schema of that name on the same
 * connection. m_open records whether there is anything for the destructor to remove.
 */
#include "schema/tolddatabase.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"

#include <QFile>

namespace {

QString Quoted(const QString &name, TEngine engine)
{
    // PostgreSQL folds unquoted names to lower case, so old.Materials finds "materials".
    const QString spelled = engine == TEngine::PostgreSql ? name.toLower() : name;
    // Example: on PostgreSQL Materials becomes "materials"; a quote inside the name is doubled, so
    // a"b becomes "a""b".
    return QLatin1Char('"') + QString(spelled).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Boolean is spelt the same on both engines; every kind not listed, such as Text and LongText,
// becomes text.
QString TypeName(TSchema::TKind kind, TEngine engine)
{
    const bool sqlite = engine == TEngine::Sqlite;
    switch (kind) {
    case TSchema::TKind::Integer:
        return sqlite ? QStringLiteral("integer") : QStringLiteral("bigint");
    case TSchema::TKind::Float:
        return sqlite ? QStringLiteral("double") : QStringLiteral("double precision");
    case TSchema::TKind::DateTime:
        return sqlite ? QStringLiteral("datetime") : QStringLiteral("timestamp(0)");
    case TSchema::TKind::Boolean:
        return QStringLiteral("boolean");
    case TSchema::TKind::Binary:
        return sqlite ? QStringLiteral("blob") : QStringLiteral("bytea");
    default:
        return QStringLiteral("text");
    }
}

// Creates the tables and fills them, in one transaction of `database`; `prefix` names the schema.
void Fill(TDatabase &database, const QList<TMdbReader::TTable> &tables, const QString &prefix)
{
    const TEngine engine = database.Engine();
    TTransaction transaction(database);
    for (const TMdbReader::TTable &table : tables) {
        QStringList columns;
        QStringList names;
        QStringList placeholders;
        for (int i = 0; i < table.Columns.size(); ++i) {
            columns << Quoted(table.Columns[i].first, engine) + QLatin1Char(' ') + TypeName(table.Columns[i].second, engine);
            names << Quoted(table.Columns[i].first, engine);
            // Placeholders are numbered by column position (p0, p1, ...), and each row is bound
            // below in that same order.
            placeholders << QStringLiteral(":p%1").arg(i);
        }
        const QString name = prefix + Quoted(table.Name, engine);
        database.Execute(QStringLiteral("create table %1 (%2)").arg(name, columns.join(QStringLiteral(", "))));
        const QString insert =
            QStringLiteral("insert into %1 (%2) values (%3)").arg(name, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
        for (const QVariantList &row : table.Rows) {
            TDBParameters values;
            for (int i = 0; i < row.size(); ++i)
                values << TDBParameter{QStringLiteral("p%1").arg(i), row[i]};
            // All rows of all tables commit together at the end, or none do if any statement
            // throws first.
            database.ExecSQL(insert, values);
        }
    }
    transaction.Commit();
}

} // namespace

TOldDatabase::TOldDatabase(TDatabase &database) : m_database(database) {}

TOldDatabase::~TOldDatabase()
{
    // Nothing was attached or created unless Open got far enough to set m_open.
    if (!m_open)
        return;
    try {
        if (m_database.Engine() == TEngine::Sqlite)
            m_database.Execute(QStringLiteral("detach database %1").arg(SchemaName()));
        else
            m_database.Execute(QStringLiteral("drop schema if exists %1 cascade").arg(SchemaName()));
    } catch (...) {
        // Closing the connection drops it too; the run's outcome is what counts.
    }
}

void TOldDatabase::Open(const QList<TMdbReader::TTable> &tables)
{
    if (m_database.Engine() == TEngine::Sqlite) {
        // The temporary folder and the file in it live as long as this object, so the attached
        // file outlives Open.
        m_folder = std::make_unique<QTemporaryDir>();
        const QString file = m_folder->filePath(QStringLiteral("old.db"));
        QFile(file).open(QIODevice::WriteOnly);
        {
            // This inner connection closes at the end of the block, before the file is attached to
            // the main connection.
            TDatabase old(QStringLiteral("lanhe-old-database"));
            if (!old.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file))
                throw EError(QStringLiteral("不能建立临时数据库."));
            Fill(old, tables, QString());
        }
        m_database.Execute(QStringLiteral("attach database :File as %1").arg(SchemaName()), {{QStringLiteral("File"), file}});
        m_open = true;
        return;
    }
    // A schema left over from an earlier run is dropped first, so that create schema does not fail
    // on it.
    m_database.Execute(QStringLiteral("drop schema if exists %1 cascade").arg(SchemaName()));
    m_database.Execute(QStringLiteral("create schema %1").arg(SchemaName()));
    // m_open is set before filling, so if Fill fails the destructor still drops the schema.
    m_open = true;
    Fill(m_database, tables, SchemaName() + QLatin1Char('.'));
}
