/*
 * Points LANHE_HOME at a temporary folder for as long as the object lives, and the destructor puts
 * back the earlier value, or unsets the variable if it had none. The helpers read and write files
 * by name inside that folder.
 */
#include "support/ttesthome.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

// Both are read before qputenv, so an empty value can be told apart from an unset variable.
TTestHome::TTestHome() : m_previous(qgetenv("LANHE_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("LANHE_HOME"))
{
    qputenv("LANHE_HOME", m_folder.path().toLocal8Bit());
}

TTestHome::~TTestHome()
{
    if (m_hadPrevious)
        qputenv("LANHE_HOME", m_previous);
    else
        qunsetenv("LANHE_HOME");
}

void TTestHome::Write(const QString &name, const QByteArray &content) const
{
    QFile file(FilePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write a test file");
}

void TTestHome::WriteEmptySqliteFile(const QString &name) const
{
    // A named connection can be removed. The QSqlDatabase handle has to leave scope before
    // removeDatabase, which is why the inner block is there.
    const QString connection = QStringLiteral("lanhe-empty-file");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(FilePath(name));
        // Setting user_version makes SQLite write the file's first page.
        if (!database.open() || !QSqlQuery(QStringLiteral("PRAGMA user_version=1"), database).isActive())
            throw std::runtime_error("cannot write an empty SQLite file");
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QByteArray TTestHome::Read(const QString &name) const
{
    QFile file(FilePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
