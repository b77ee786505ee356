/*
 * Makes one throwaway database per test. For PostgreSQL it sends create and drop statements over a
 * separate connection to the server's postgres database, and it names each database after the
 * process id and a running count. For SQLite it creates an empty file inside a QTemporaryDir,
 * which is removed along with the object. Connect opens further connections with the stored
 * connection string.
 */
#include "support/ttestdatabase.h"

#include "core/tdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <stdexcept>

namespace {

QString PostgresServer()
{
    return qEnvironmentVariable("LANHE_TEST_PG");
}

QString PostgresConnectionString(const QString &database)
{
    const QString server = PostgresServer();
    // "db:5433" gives host db and port 5433. "db" alone leaves the port empty, and 5432 is used.
    const QString host = server.section(u':', 0, 0);
    const QString port = server.section(u':', 1, 1);
    return QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=postgres;Password=;")
        .arg(host, port.isEmpty() ? QStringLiteral("5432") : port, database);
}

// Runs one statement on the server's maintenance database.
void Administer(const QString &sql)
{
    TDatabase admin(QStringLiteral("lanhe-test-admin"));
    admin.SetConnected(false);
    if (!admin.Open(PostgresConnectionString(QStringLiteral("postgres"))))
        throw std::runtime_error("the test PostgreSQL server cannot be reached");
    admin.Execute(sql);
}

} // namespace

std::vector<std::string> TestEngines()
{
    // When LANHE_TEST_REQUIRE_PG is set but there is no server, the postgres cases are still
    // listed, and the TTestDatabase constructor makes them fail.
    if (PostgresAvailable() || !qEnvironmentVariableIsEmpty("LANHE_TEST_REQUIRE_PG"))
        return {"sqlite", "postgres"};
    return {"sqlite"};
}

bool PostgresAvailable()
{
    return !PostgresServer().isEmpty();
}

TTestDatabase::TTestDatabase(const std::string &engine) : m_postgres(engine == "postgres")
{
    // One count for the whole process, so the second PostgreSQL database made by process 4711 is
    // lanhe_t_4711_2.
    static int counter = 0;
    if (m_postgres) {
        if (!PostgresAvailable())
            throw std::runtime_error("LANHE_TEST_REQUIRE_PG is set but LANHE_TEST_PG names no PostgreSQL server");
        m_name = QStringLiteral("lanhe_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        // A database of the same name left behind by an earlier process that had the same id is
        // removed, so the create below does not fail.
        Administer(QStringLiteral("drop database if exists %1").arg(m_name));
        // Copying template0 with an explicit encoding gives a UTF8 database whatever the server's
        // default template holds.
        Administer(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(m_name));
        m_connectionString = PostgresConnectionString(m_name);
    } else {
        m_name = m_folder.filePath(QStringLiteral("test.mdb"));
        QFile file(m_name);
        file.open(QIODevice::WriteOnly);
        m_connectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True").arg(m_name);
    }
}

TTestDatabase::~TTestDatabase()
{
    if (!m_postgres)
        return;
    try {
        // "with (force)" drops the database even while sessions on it are still open.
        Administer(QStringLiteral("drop database if exists %1 with (force)").arg(m_name));
    } catch (...) {
        // A database left behind disappears with the throwaway server.
    }
}

std::unique_ptr<TDatabase> TTestDatabase::Connect(const QString &connectionName) const
{
    auto database = std::make_unique<TDatabase>(connectionName);
    if (!database->Open(m_connectionString))
        throw std::runtime_error("cannot open the test database");
    return database;
}
