/*
 * Backs up and restores the whole database according to the engine behind the connection, raising
 * EError with the operator's text on failure. BackupTo and RestoreFrom refuse while a transaction
 * is open and then dispatch by engine: PostgreSQL goes to TPostgresBackup, and SQL Server runs
 * BACKUP or RESTORE statements with the quoted path. For the embedded file, BackupSqlite copies
 * the live connection's pages into a ".partial" file beside the target, switches that file to a
 * rollback journal, checks it over a separate connection and renames it into place. RestoreSqlite
 * first vets the source with CheckSqliteSource, then reconnects, copies the source's pages into
 * the live connection and checks the result.
 */
#include "schema/tbackup.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tprompter.h"
#include "core/tsqlitedialect.h"
#include "schema/tbackupplan.h"
#include "schema/tdbcatalog.h"
#include "schema/tpostgresbackup.h"
#include "schema/tschema.h"
#include "schema/tschemachecker.h"
#include "schema/tschemacreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

// These texts are shown first, with the engine's own message after a \r\n.
const QString BackupCopyFailed =
    QStringLiteral("备份时,复制文件失败,请检查备份路径是否正确,或者目标文件已存在.");
const QString RestoreCopyFailed = QStringLiteral("恢复时,复制文件失败,请检查数据文件是否正在使用.");

// How long a copy waits for other connections to finish the transaction they are in.
constexpr int LockWaitMilliseconds = 10000;
// The first step and the retries up to 10000 ms give at most 201 attempts, 50 ms apart.
constexpr int LockRetryMilliseconds = 50;

sqlite3 *Handle(QSqlDatabase &db)
{
    // The Qt SQLite driver's handle is a QVariant holding a sqlite3 pointer; data() points at that
    // pointer.
    return *static_cast<sqlite3 **>(db.driver()->handle().data());
}

// An sqlite3 connection of its own, closed with the scope.
class TSqliteFile
{
public:
    TSqliteFile(const QString &path, int flags)
    {
        // sqlite3_open_v2 usually sets a handle even on failure, so OpenError can read its message
        // and the destructor still closes it.
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, flags, nullptr);
    }
    ~TSqliteFile() { sqlite3_close_v2(m_handle); }
    TSqliteFile(const TSqliteFile &) = delete;
    TSqliteFile &operator=(const TSqliteFile &) = delete;

    sqlite3 *Handle() const { return m_handle; }
    // The engine's text of the last failure, empty when the file opened.
    QString OpenError() const { return m_rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(m_handle)); }

private:
    sqlite3 *m_handle = nullptr;
    int m_rc = SQLITE_OK;
};

// Copies every page of `source` into `target` in one step, under the engine's locks: readers of
// the target see it whole before or whole after. Waits while another connection holds the lock.
// Answers the engine's text of a failure, empty on success.
QString CopyPages(sqlite3 *target, sqlite3 *source)
{
    // Both sides use their "main" database; a null result carries its reason on the target
    // connection.
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        return QString::fromUtf8(sqlite3_errmsg(target));
    int rc = SQLITE_OK;
    for (int waited = 0;; waited += LockRetryMilliseconds) {
        // -1 copies every remaining page in a single step.
        rc = sqlite3_backup_step(backup, -1);
        // Only busy or locked results are retried; success and any other error end the loop at
        // once.
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= LockWaitMilliseconds)
            break;
        QThread::msleep(LockRetryMilliseconds);
    }
    // Finish always runs, releasing the backup object and its locks, while rc keeps the step's
    // result.
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return QString();
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return QStringLiteral("数据库正被其他连接使用.");
    return QString::fromUtf8(sqlite3_errstr(rc));
}

void RemoveFile(const QString &path)
{
    // The journal, WAL and shared-memory files go with the main file, so no stale log is left
    // beside a fresh file.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

QString SamePath(const QString &path)
{
    const QFileInfo info(path);
    // An existing path is resolved through links and "..", while a missing one is only made
    // absolute and cleaned, so two spellings of one file compare equal.
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

TBackup::TBackup(TDatabase &database) : m_database(database) {}

QString TBackup::LiveFile() const
{
    return SamePath(m_database.DataSource());
}

void TBackup::BackupTo(const QString &file)
{
    if (m_database.InTransaction())
        throw EError(QStringLiteral("有未完成的事务,现在不能备份."));
    switch (m_database.Engine()) {
    case TEngine::Sqlite:
        BackupSqlite(file);
        return;
    case TEngine::PostgreSql:
        TPostgresBackup(m_database).Backup(file);
        return;
    case TEngine::SqlServer: {
        QString path = file;
        // Single quotes are doubled inside the T-SQL literal; for example, D:\a'b.bak becomes
        // D:\a''b.bak.
        path.replace(u'\'', QStringLiteral("''"));
        m_database.Execute(QStringLiteral("backup database [%1] to disk='%2' WITH FORMAT")
                               .arg(m_database.ConnectionPart(QStringLiteral("Initial Catalog")), path));
        return;
    }
    }
}

void TBackup::RestoreFrom(const QString &file)
{
    if (m_database.InTransaction())
        throw EError(QStringLiteral("有未完成的事务,现在不能恢复."));
    switch (m_database.Engine()) {
    case TEngine::Sqlite:
        RestoreSqlite(file);
        return;
    case TEngine::PostgreSql:
        TPostgresBackup(m_database).Restore(file);
        return;
    case TEngine::SqlServer: {
        const QString name = m_database.ConnectionPart(QStringLiteral("Initial Catalog"));
        QString path = file;
        path.replace(u'\'', QStringLiteral("''"));
        // A database cannot be restored while the connection uses it.
        m_database.Execute(QStringLiteral("use master"));
        try {
            m_database.Execute(QStringLiteral("restore database [%1] from disk='%2'").arg(name, path));
        } catch (...) {
            m_database.Execute(QStringLiteral("use [%1]").arg(name));
            throw;
        }
        m_database.Execute(QStringLiteral("use [%1]").arg(name));
        return;
    }
    }
}

bool TBackup::AutoBackup(const QDate &today)
{
    try {
        const TBackupPlan plan = TBackupPlan::Load(m_database);
        // A day the plan does not cover still answers true, without writing anything.
        if (!plan.DueOn(today))
            return true;
        BackupTo(plan.FileFor(today));
        return true;
    } catch (const EError &error) {
        ShowInfo(error.Message());
        return false;
    }
}

void TBackup::BackupSqlite(const QString &file)
{
    // Resolved paths are compared, so the live file reached by another spelling is still refused.
    const QString target = SamePath(file);
    if (target == LiveFile())
        throw EError(QStringLiteral("%1\r\n不能备份到正在使用的数据库文件 %2.").arg(BackupCopyFailed, QDir::toNativeSeparators(target)));
    // The directory must already exist; it is not created.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        throw EError(QStringLiteral("%1\r\n目录不存在: %2").arg(BackupCopyFailed, QDir::toNativeSeparators(QFileInfo(target).absolutePath())));

    // Written beside the target and renamed over it only once complete and sound, so a failed
    // backup keeps the earlier file of the day.
    const QString partial = target + QStringLiteral(".partial");
    // A partial file left by an earlier failed run is cleared first.
    RemoveFile(partial);
    try {
        {
            TSqliteFile copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            if (!copy.OpenError().isEmpty())
                throw EError(QStringLiteral("%1\r\n%2").arg(BackupCopyFailed, copy.OpenError()));
            // The live connection must be open before its handle is taken.
            m_database.SetConnected(true);
            // Through the live connection: what it reads, committed rows still in the write-ahead
            // log included, is what the copy holds.
            const QString failure = CopyPages(copy.Handle(), Handle(m_database.Connection()));
            if (!failure.isEmpty())
                throw EError(QStringLiteral("%1\r\n%2").arg(BackupCopyFailed, failure));
            // One self-contained file, without a log beside it.
            if (sqlite3_exec(copy.Handle(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
                throw EError(QStringLiteral("%1\r\n%2").arg(BackupCopyFailed, QString::fromUtf8(sqlite3_errmsg(copy.Handle()))));
        }
        {
            // The copy's connection is closed by this point, and the file is checked over a
            // connection of its own.
            TDatabase check(QStringLiteral("lanhe-backup-check"));
            if (!check.Open(TSchemaCreator::FileConnectionString(partial, true)))
                throw EError(BackupCopyFailed);
            const QStringList damage = TSchemaChecker::Damage(check);
            if (!damage.isEmpty())
                throw EError(QStringLiteral("备份文件没有通过完整性检查:\r\n%1").arg(damage.join(QStringLiteral("\r\n"))));
        }
        // Reached only when the copy opened, copied, switched journal mode and passed the check.
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0)
            throw EError(QStringLiteral("%1\r\n%2").arg(BackupCopyFailed, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        RemoveFile(partial);
        throw;
    }
}

void TBackup::CheckSqliteSource(const QString &file)
{
    const QString source = SamePath(file);
    if (source == LiveFile())
        throw EError(QStringLiteral("文件 %1 就是正在使用的数据库文件.").arg(QDir::toNativeSeparators(source)));
    // An old Access file, a text file: named for what they are.
    TSqliteDialect::CheckFile(source);
    const QString notOurs = QStringLiteral("文件 %1 不是本系统的数据库文件,或者已被破坏.").arg(QDir::toNativeSeparators(source));
    // A zero-length file would open as an empty database, so it is refused here.
    if (QFileInfo(source).size() == 0)
        throw EError(notOurs);
    TDatabase check(QStringLiteral("lanhe-restore-check"));
    if (!check.Open(TSchemaCreator::FileConnectionString(source, true)))
        throw EError(notOurs);
    const QStringList damage = TSchemaChecker::Damage(check);
    if (!damage.isEmpty())
        throw EError(QStringLiteral("文件 %1 已损坏,不能用来恢复:\r\n%2")
                         .arg(QDir::toNativeSeparators(source), damage.join(QStringLiteral("\r\n"))));
    const TSchema &schema = TSchema::Current();
    // The file must contain the schema's version table to count as this system's database.
    if (!TDbCatalog(check).HasTable(schema.VersionTable))
        throw EError(notOurs);
    // Runs only after the file has proved sound and recognisable.
    TSchemaChecker::RefuseNewer(check, schema);
}

void TBackup::RestoreSqlite(const QString &file)
{
    // Every check runs before the live database is touched.
    CheckSqliteSource(file);
    const QString source = SamePath(file);
    // A fresh connection: no statement of the old one still reads the pages being replaced.
    m_database.SetConnected(false);
    m_database.SetConnected(true);
    // The source is opened read-only.
    TSqliteFile backup(source, SQLITE_OPEN_READONLY);
    if (!backup.OpenError().isEmpty())
        throw EError(QStringLiteral("%1\r\n%2").arg(RestoreCopyFailed, backup.OpenError()));
    // The live connection is the target here, the reverse of BackupSqlite.
    const QString failure = CopyPages(Handle(m_database.Connection()), backup.Handle());
    if (!failure.isEmpty())
        throw EError(QStringLiteral("%1\r\n%2").arg(RestoreCopyFailed, failure));
    // The live database is checked again after the copy.
    const QStringList damage = TSchemaChecker::Damage(m_database);
    if (!damage.isEmpty())
        throw EError(QStringLiteral("恢复后的数据库没有通过完整性检查:\r\n%1").arg(damage.join(QStringLiteral("\r\n"))));
}
