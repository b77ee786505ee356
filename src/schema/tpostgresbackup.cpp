/*
 * Backs up and restores the connected PostgreSQL database by running the pg_dump and pg_restore
 * client programs, which get their connection settings from PG environment variables built from
 * the connection string. Backup dumps into a .partial file, checks it with pg_restore --list and
 * only then renames it onto the target. Restore first checks that the file is a custom-format dump
 * that holds the version table with a version no newer than the program's. It also refuses while
 * other client sessions use the database, and both paths refuse a client tool older than the
 * server.
 */
#include "schema/tpostgresbackup.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tsqlitedialect.h"
#include "schema/tschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

const QString BackupFailed = QStringLiteral("备份失败");
const QString RestoreFailed = QStringLiteral("恢复失败");

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

TPostgresBackup::TPostgresBackup(TDatabase &database) : m_database(database) {}

int TPostgresBackup::ToolMajorVersion(const QString &versionLine)
{
    // Takes the first number after a closing parenthesis, so "pg_dump (PostgreSQL) 16.2" gives 16;
    // with no match the result is 0.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\)\\s*(\\d+)")).match(versionLine);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QProcessEnvironment TPostgresBackup::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"), m_database.DataSource());
    // A missing Port falls back to 5432, PostgreSQL's default.
    environment.insert(QStringLiteral("PGPORT"), m_database.ConnectionPart(QStringLiteral("Port")).isEmpty()
                                                     ? QStringLiteral("5432")
                                                     : m_database.ConnectionPart(QStringLiteral("Port")));
    environment.insert(QStringLiteral("PGUSER"), m_database.ConnectionPart(QStringLiteral("User ID")));
    environment.insert(QStringLiteral("PGDATABASE"), m_database.ConnectionPart(QStringLiteral("Initial Catalog")));
    environment.insert(QStringLiteral("PGPASSWORD"), m_database.ConnectionPart(QStringLiteral("Password")));
    environment.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    // A lock held by a session that connected after the check fails the restore instead of
    // hanging it.
    environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c lock_timeout=10000"));
    return environment;
}

TPostgresBackup::TRun TPostgresBackup::Run(const QString &tool, const QStringList &arguments) const
{
    QProcess process;
    process.setProcessEnvironment(Environment());
#ifdef Q_OS_LINUX
    // The tool dies with the program: a pg_dump left running by a killed program would hold its
    // locks on every table and write on into a file that no one renames into place, and a
    // pg_restore would go on replacing a database whose restore no one awaits.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program died before the signal was asked for.
        if (getppid() != parent)
            _exit(1);
    });
#endif
    process.start(tool, arguments);
    TRun run;
    // A tool that does not start is reported through Errors instead of being thrown, and callers
    // deal with it like any other failed run.
    if (!process.waitForStarted()) {
        run.Errors = QStringLiteral("找不到 PostgreSQL 的 %1 程序, 请安装 PostgreSQL 客户端.").arg(tool);
        return run;
    }
    // Standard input is closed, so a tool that reads it sees end of file instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    run.Output = process.readAllStandardOutput();
    run.Errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    // A crash is recorded as -1 so that it is never taken for success.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

void TPostgresBackup::RefuseOlderTool(const QString &tool) const
{
    const TRun version = Run(tool, {QStringLiteral("--version")});
    if (version.ExitCode != 0)
        throw EError(version.Errors.isEmpty() ? QStringLiteral("%1 不能运行.").arg(tool) : version.Errors);
    const int toolMajor = ToolMajorVersion(QString::fromUtf8(version.Output));
    QSqlQuery query = m_database.Select(QStringLiteral("show server_version_num"));
    // server_version_num looks like 160002, and dividing by 10000 gives major version 16; with no
    // row the server counts as 0 and the check passes.
    const int serverMajor = query.next() ? query.value(0).toInt() / 10000 : 0;
    if (toolMajor < serverMajor)
        throw EError(QStringLiteral("本机的 %1 是 PostgreSQL %2 的, 比数据库服务器(PostgreSQL %3)旧, 不能使用.\r\n"
                                    "请在本机安装 PostgreSQL %3 或更新版本的客户端程序.")
                         .arg(tool)
                         .arg(toolMajor)
                         .arg(serverMajor));
}

void TPostgresBackup::Backup(const QString &file)
{
    // The target is made absolute and cleaned so that the folder check, the partial name and the
    // rename all use the same path.
    const QString target = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        throw EError(QStringLiteral("%1: 目录不存在: %2").arg(BackupFailed, Native(QFileInfo(target).absolutePath())));
    RefuseOlderTool(QStringLiteral("pg_dump"));
    const QString partial = target + QStringLiteral(".partial");
    // A .partial file left by an earlier failed run is removed first.
    QFile::remove(partial);
    const TRun dump = Run(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                                      QStringLiteral("--file=") + partial});
    // Read back whole: a dump the tools cannot list cannot be restored either.
    const TRun list = dump.ExitCode == 0 ? Run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), partial}) : TRun{};
    // On any failure only the partial file is removed; the target keeps its old content because
    // only the rename touches it.
    if (dump.ExitCode != 0 || list.ExitCode != 0) {
        QFile::remove(partial);
        throw EError(QStringLiteral("%1:\r\n%2").arg(BackupFailed, dump.ExitCode != 0 ? dump.Errors : list.Errors));
    }
    // errno is read into reason before QFile::remove can change it.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        throw EError(QStringLiteral("%1: %2\r\n%3").arg(BackupFailed, Native(target), reason));
    }
}

void TPostgresBackup::CheckSource(const QString &file) const
{
    const QString notDump = QStringLiteral("文件 %1 不是本系统 PostgreSQL 数据库的备份文件.").arg(Native(file));
    QFile source(file);
    if (!QFileInfo(file).isFile() || !source.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("无法读取文件: %1").arg(Native(file)));
    // Custom-format dumps begin with the bytes PGDMP; any other start means the file is not one.
    if (!source.read(5).startsWith("PGDMP")) {
        // An old Access file is named for what it is.
        TSqliteDialect::CheckFile(file);
        throw EError(notDump);
    }
    const TRun list = Run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
    const TSchema &schema = TSchema::Current();
    // Matches a TABLE entry of the listing whose name, quoted or not, is the version table, in any
    // letter case.
    const QRegularExpression versionTable(QStringLiteral("\\bTABLE\\s+\\S+\\s+\"?%1\"?\\s").arg(schema.VersionTable),
                                          QRegularExpression::CaseInsensitiveOption);
    if (list.ExitCode != 0 || !versionTable.match(QString::fromUtf8(list.Output)).hasMatch())
        throw EError(list.ExitCode != 0 && !list.Errors.isEmpty() ? notDump + QStringLiteral("\r\n") + list.Errors : notDump);
    // The recorded version: the rows of the version table as the dump would load them.
    const TRun rows = Run(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("--table=") + schema.VersionTable,
                                                        QStringLiteral("--file=-"), file});
    int stored = 0;
    bool inRows = false;
    // The plain SQL output holds the table's rows between a COPY line and a line of \. alone; each
    // row line is read whole as a number, giving 0 if it is not one, and the largest is kept.
    for (const QByteArray &line : rows.Output.split('\n')) {
        if (line.startsWith("COPY ")) {
            inRows = true;
        } else if (line == "\\.") {
            inRows = false;
        } else if (inRows) {
            stored = qMax(stored, line.trimmed().toInt());
        }
    }
    // A dump with no readable version gives 0 here and passes this check.
    if (stored > schema.Version)
        throw EError(QStringLiteral("数据库版本(%1)比本程序(%2)新, 请使用新版本的程序.").arg(stored).arg(schema.Version));
}

void TPostgresBackup::Restore(const QString &file)
{
    CheckSource(file);
    RefuseOlderTool(QStringLiteral("pg_restore"));
    QSqlQuery others = m_database.Select(
        QStringLiteral("select count(*) from pg_stat_activity where datname=current_database() and pid<>pg_backend_pid() "
                       "and backend_type='client backend'"));
    // Only client backends on this database other than this connection are counted; background
    // processes are not.
    const int sessions = others.next() ? others.value(0).toInt() : 0;
    others.finish();
    if (sessions > 0)
        throw EError(QStringLiteral("还有 %1 个其他连接正在使用数据库 %2, 现在不能恢复.\r\n请先关闭其他工作站上的本程序, 再进行恢复.")
                         .arg(sessions)
                         .arg(m_database.ConnectionPart(QStringLiteral("Initial Catalog"))));
    // The statements this connection prepared name the tables the restore replaces.
    m_database.SetConnected(false);
    // --single-transaction makes a failed restore roll back, which is why the error below says the
    // database is unchanged; --clean --if-exists drops the existing objects before recreating
    // them.
    const TRun restore = Run(QStringLiteral("pg_restore"),
                             {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                              QStringLiteral("--no-owner"), QStringLiteral("--no-password"),
                              QStringLiteral("--dbname=") + m_database.ConnectionPart(QStringLiteral("Initial Catalog")), file});
    // The connection is reopened whether the restore succeeded or not, before the result is
    // checked.
    m_database.SetConnected(true);
    if (restore.ExitCode != 0)
        throw EError(QStringLiteral("%1, 数据库没有改变:\r\n%2").arg(RestoreFailed, restore.Errors));
}
