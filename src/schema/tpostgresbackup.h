#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class TDatabase;

// Backup and restore of a PostgreSQL database with the server's own tools run on this
// workstation: pg_dump in its custom format, pg_restore replacing every object in one
// transaction. The password travels in the child's environment, never on its command line,
// which other users of the machine can read. Failures raise EError; the database is then
// unchanged. The tools never outlive the program that ran them: killed with it, a dump leaves
// no file under the target's name and a restore is rolled back.
class TPostgresBackup
{
public:
    explicit TPostgresBackup(TDatabase &database);

    // Written beside the target, read back by pg_restore and renamed into place, so a failed
    // backup keeps the earlier file.
    void Backup(const QString &file);
    // Refuses a file that is no dump of this system's database, one from a newer program, and
    // a database other sessions are connected to (the restore would wait behind them).
    void Restore(const QString &file);

    // The major version a tool's "--version" line names ("pg_dump (PostgreSQL) 15.6" gives 15),
    // 0 when it names none.
    static int ToolMajorVersion(const QString &versionLine);

private:
    struct TRun
    {
        int ExitCode = -1;
        QByteArray Output;
        QString Errors;
    };

    TRun Run(const QString &tool, const QStringList &arguments) const;
    // Refuses a tool older than the server: it cannot read or write the server's format.
    void RefuseOlderTool(const QString &tool) const;
    void CheckSource(const QString &file) const;
    QProcessEnvironment Environment() const;

    TDatabase &m_database;
};
