#pragma once

#include <QDate>
#include <QString>

class TDatabase;

// Backup and restore of the whole database, by the engine behind the connection:
// - the embedded file: the engine's online backup into a temporary file beside the target,
//   checked and then renamed into place; a restore checks the chosen file and copies it into
//   the live database through the same backup interface, under the engine's locks, so a
//   connection still open elsewhere neither sees half a database nor writes the old one back;
// - PostgreSQL: pg_dump and pg_restore on this machine (TPostgresBackup);
// - SQL Server: the server's own BACKUP and RESTORE, with a path on the server's machine.
// Every failure raises EError with the text the operator sees; the database is then unchanged.
class TBackup
{
public:
    explicit TBackup(TDatabase &database);

    void BackupTo(const QString &file);
    // Refuses anything but a sound backup of this system's database no newer than the program
    // (a text file, an old Access file, a newer schema) before a byte of the database changes.
    void RestoreFrom(const QString &file);
    // The shutdown check: writes the day's backup when the plan asks for it on `today`. A failure
    // is shown and answers false; the shutdown goes on.
    bool AutoBackup(const QDate &today);

private:
    void BackupSqlite(const QString &file);
    void RestoreSqlite(const QString &file);
    // The embedded file as a restore source: raises EError naming what is wrong with it.
    void CheckSqliteSource(const QString &file);
    QString LiveFile() const;

    TDatabase &m_database;
};
