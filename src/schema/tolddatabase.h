#pragma once

#include "schema/tmdbreader.h"

#include <QTemporaryDir>
#include <memory>

class TDatabase;

// The tables of an old database where an upgrade script's statements reach them as schema
// `old` (old.Materials): on SQLite a temporary file attached to the connection, on PostgreSQL a
// schema of that name. Opened before the run's transaction and removed when the object goes,
// after the commit or rollback.
class TOldDatabase
{
public:
    explicit TOldDatabase(TDatabase &database);
    ~TOldDatabase();
    TOldDatabase(const TOldDatabase &) = delete;
    TOldDatabase &operator=(const TOldDatabase &) = delete;

    static QString SchemaName() { return QStringLiteral("old"); }

    void Open(const QList<TMdbReader::TTable> &tables);

private:
    TDatabase &m_database;
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_open = false;
};
