#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

class TDatabase;

// The engines database tests run on: SQLite always, PostgreSQL when the test command started a
// server and named it in LANHE_TEST_PG ("host:port", user postgres). With LANHE_TEST_REQUIRE_PG
// set the PostgreSQL cases exist even without a server, and fail.
std::vector<std::string> TestEngines();
bool PostgresAvailable();

// A new, empty database of one engine for one test, removed afterwards.
class TTestDatabase
{
public:
    explicit TTestDatabase(const std::string &engine);
    ~TTestDatabase();

    bool IsPostgres() const { return m_postgres; }
    // The connection string the program would use for this database.
    const QString &ConnectionString() const { return m_connectionString; }
    // A connection of its own to the same database (a second workstation).
    std::unique_ptr<TDatabase> Connect(const QString &connectionName) const;

private:
    bool m_postgres = false;
    QTemporaryDir m_folder;
    QString m_name;
    QString m_connectionString;
};
