#pragma once

#include "core/tdialect.h"

// The embedded database file that stands in for the "Access file" provider. "Mode=Read" in the
// connection string opens it read-only.
class TSqliteDialect : public TDialect
{
public:
    TEngine Engine() const override { return TEngine::Sqlite; }
    QString DriverName() const override { return QStringLiteral("QSQLITE"); }
    void Configure(QSqlDatabase &db, const TConnectionString &parts) const override;
    void Prepare(QSqlDatabase &db) const override;
    QString ServerNowStatement() const override { return QStringLiteral("select GetDate()"); }

    // Writers of the same file are serialised from the start of their transaction, so that
    // reading a maximum and inserting above it cannot interleave with another writer.
    void BeginTrans(QSqlDatabase &db) const override;
    void CommitTrans(QSqlDatabase &db) const override;
    void RollbackTrans(QSqlDatabase &db) const override;
    // "database is locked", reported when the wait for another writer ran out, says nothing to
    // an operator.
    QString ErrorText(const QSqlError &error) const override;

    // Refuses anything but an SQLite file (or an empty one), with a message that names a
    // genuine Access file for what it is.
    static void CheckFile(const QString &path);
    // The table whose presence marks a file as the system's own database (the schema records
    // its version there). Only the own database has its journal switched to WAL.
    static QString OwnDatabaseTable();

protected:
    void Rewrite(QList<TSqlToken> &tokens) const override;
};
