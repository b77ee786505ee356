#include "schema/tschemacreator.h"

#include "core/eerror.h"
#include "core/tconnectionstring.h"
#include "core/tdatabase.h"
#include "core/tprompter.h"
#include "core/tsqlitedialect.h"
#include "core/ttransaction.h"
#include "schema/tdbcatalog.h"
#include "schema/tschema.h"
#include "schema/tschemaddl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const bool existed = QFileInfo::exists(path);
    if (!existed) {
        QFile file(path);
        if (!file.open(QIODevice::NewOnly))
            throw EError(QStringLiteral("不能建立数据库文件 %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    try {
        // A file of another kind (an old Access database) is refused with its own message.
        TSqliteDialect::CheckFile(path);
        TDatabase database(QStringLiteral("lanhe-create"));
        if (!database.Open(FileConnectionString(path)))
            throw EError(QStringLiteral("不能打开数据库文件 %1.").arg(QDir::toNativeSeparators(path)));
        TSchemaCreator(database).Create(schema);
    } catch (...) {
        if (!existed) {
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(path + suffix);
        }
        throw;
    }
}

bool TSchemaCreator::CreateDefaultIfMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return false;
    try {
        CreateFile(path, TSchema::Current());
    } catch (const EError &error) {
        ShowInfo(QStringLiteral("新建数据库失败,提示如下:\r\n%1").arg(error.Message()));
        return false;
    }
    ShowInfo(QStringLiteral("没有找到数据库文件,已新建一个空的数据库:\r\n%1").arg(QDir::toNativeSeparators(path)));
    return true;
}

QString TSchemaCreator::FileConnectionString(const QString &path, bool readOnly)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True%2")
        .arg(TConnectionString::Quote(path), readOnly ? QStringLiteral(";Mode=Read") : QString());
}
