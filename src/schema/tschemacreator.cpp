#include "schema/tschemacreator.h"

#include "core/eerror.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "core/tsqlitedialect.h"
#include "core/ttransaction.h"
#include "schema/tdbcatalog.h"
#include "schema/tschema.h"
#include "schema/tschemaddl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The files SQLite keeps beside a database while it writes.
QStringList JournalSuffixes()
{
    return {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
}

void RemoveWithJournals(const QString &path)
{
    QFile::remove(path);
    for (const QString &suffix : JournalSuffixes())
        QFile::remove(path + suffix);
}

} // namespace

TSchemaCreator::TSchemaCreator(TDatabase &database) : m_database(database) {}

void TSchemaCreator::Create(const TSchema &schema)
{
    const QStringList statements = TSchemaDdl::Statements(schema, m_database.Engine());
    TTransaction transaction(m_database);
    const TDbCatalog catalog(m_database);
    if (!catalog.IsEmpty()) {
        const QStringList names = catalog.Names();
        throw EError(QStringLiteral("数据库中已经有 %1 个表或视图 (%2%3),不能在其中新建数据库.")
                         .arg(names.size())
                         .arg(names.mid(0, 5).join(QStringLiteral(", ")), names.size() > 5 ? QStringLiteral(" 等") : QString()));
    }
    for (const QString &statement : statements)
        m_database.Execute(statement);
    for (const TSchema::TRow &row : schema.StartingRows) {
        TDBParameters values;
        for (const auto &value : row.Values)
            values << TDBParameter{value.first, value.second};
        m_database.Execute(TSchemaDdl::InsertStatement(row), values);
    }
    transaction.Commit();
    // From here on it is the system's own database, and the connection gets the settings
    // reserved for one (the SQLite file its write-ahead log).
    if (!m_database.InTransaction())
        m_database.Dialect().Prepare(m_database.Connection());
}

void TSchemaCreator::CreateFile(const QString &path, const TSchema &schema)
{
    if (QFileInfo::exists(path)) {
        // Filled in place, so connections already open on it see the tables; the one
        // transaction leaves it empty if cut short. A file of another kind (an old Access
        // database) is refused with its own message.
        TSqliteDialect::CheckFile(path);
        TDatabase existing(QStringLiteral("lanhe-create"));
        if (!existing.Open(FileConnectionString(path)))
            throw EError(QStringLiteral("不能打开数据库文件 %1.").arg(QDir::toNativeSeparators(path)));
        // The write-ahead log before the fill: a fill cut short then leaves frames no reader
        // takes. Filled under a rollback journal, the file would stay unreadable to a read-only
        // check until a writer played the journal back, and switching to the log after the
        // commit would open such a moment over the finished database.
        if (IsEmptyFile(path))
            existing.Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        TSchemaCreator(existing).Create(schema);
        return;
    }
    const QString temporary = path + QStringLiteral(".creating");
    // What an earlier creation cut short left behind.
    RemoveWithJournals(temporary);
    try {
        QFile file(temporary);
        if (!file.open(QIODevice::NewOnly))
            throw EError(QStringLiteral("不能建立数据库文件 %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        file.close();
        {
            TDatabase database(QStringLiteral("lanhe-create"));
            if (!database.Open(FileConnectionString(temporary)))
                throw EError(QStringLiteral("不能打开数据库文件 %1.").arg(QDir::toNativeSeparators(temporary)));
            TSchemaCreator(database).Create(schema);
        }
        // The connection is closed, so the write-ahead log is folded into the file and gone. A
        // journal left behind by a file of the same name would be played into the new one.
        for (const QString &suffix : JournalSuffixes())
            QFile::remove(path + suffix);
        // Never over a file that appeared in the meantime.
        QFile created(temporary);
        if (!created.rename(path))
            throw EError(QStringLiteral("不能建立数据库文件 %1: %2").arg(QDir::toNativeSeparators(path), created.errorString()));
    } catch (...) {
        RemoveWithJournals(temporary);
        throw;
    }
}

bool TSchemaCreator::IsEmptyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(16);
    file.close();
    if (header.isEmpty())
        return true;
    if (header != QByteArrayLiteral("SQLite format 3\0"))
        return false;
    const QString connection = QStringLiteral("lanhe-probe");
    bool empty = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(QStringLiteral("select count(*) from sqlite_master"), database);
            empty = query.next() && query.value(0).toInt() == 0;
            query.finish();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return empty;
}

QString TSchemaCreator::FileConnectionString(const QString &path, bool readOnly)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True%2")
        .arg(TConnectionString::Quote(path), readOnly ? QStringLiteral(";Mode=Read") : QString());
}
