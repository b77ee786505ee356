#include "core/tsqlitedialect.h"

#include "core/edatabaseerror.h"
#include "core/tconnectionstring.h"
#include "core/tlikepattern.h"

#include <QCollator>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

namespace {

QString ArgText(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char16_t *>(sqlite3_value_text16(value));
    const int bytes = sqlite3_value_bytes16(value);
    return QString::fromUtf16(text, bytes / 2);
}

void ResultText(sqlite3_context *context, const QString &text)
{
    sqlite3_result_text16(context, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

void LenFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Characters as the server engines count them (a character outside the basic plane is
    // one), without trailing blanks. Counted on the stored UTF-8 bytes: document numbering
    // sorts a month's codes by it, and a conversion per row would dominate that statement.
    const auto *text = sqlite3_value_text(argv[0]);
    int bytes = sqlite3_value_bytes(argv[0]);
    while (bytes > 0 && text[bytes - 1] == ' ')
        --bytes;
    int chars = 0;
    for (int i = 0; i < bytes; ++i)
        chars += (text[i] & 0xC0) != 0x80 ? 1 : 0;
    sqlite3_result_int(context, chars);
}

void LeftFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const int count = sqlite3_value_int(argv[1]);
    ResultText(context, ArgText(argv[0]).left(qMax(0, count)));
}

// like(pattern, text, escape): what `a like b escape ''` calls. The two-argument built-in stays
// for plain `like`, whose prefix searches indexes serve; this one folds every alphabet.
void LikeFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (sqlite3_value_bytes(argv[2]) != 0) {
        sqlite3_result_error(context, "like: only escape '' is supported", -1);
        return;
    }
    sqlite3_result_int(context, TLikePattern::Matches(ArgText(argv[1]), ArgText(argv[0])) ? 1 : 0);
}

void GetDateFunction(sqlite3_context *context, int, sqlite3_value **)
{
    ResultText(context, TDialect::CanonicalDateTime(QDateTime::currentDateTime()));
}

// Chinese text in pinyin order; equal collation keys fall back to the exact text so that
// distinct values never compare equal.
int PinyinCompare(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    const QString left = QString::fromUtf16(static_cast<const char16_t *>(a), lengthA / 2);
    const QString right = QString::fromUtf16(static_cast<const char16_t *>(b), lengthB / 2);
    const int order = collator.compare(left, right);
    return order != 0 ? order : left.compare(right);
}

void Check(int rc, sqlite3 *handle)
{
    if (rc != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

// Bytes 18 and 19 of the header are 2 in a file in WAL mode.
bool IsWalFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header[18] == 2 && header[19] == 2;
}

bool IsOwnDatabase(QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select 1 from sqlite_master where type='table' and name=:name collate nocase"));
    query.bindValue(QStringLiteral(":name"), TSqliteDialect::OwnDatabaseTable());
    if (!query.exec())
        throw EDatabaseError(query.lastError().databaseText());
    return query.next();
}

} // namespace

void TSqliteDialect::CheckFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw EDatabaseError(QStringLiteral("数据库文件不存在: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("无法读取数据库文件: %1").arg(file.fileName()));
    const QByteArray header = file.read(32);
    if (header.isEmpty() || header.startsWith(QByteArrayLiteral("SQLite format 3")))
        return;
    if (header.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") || header.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"))
        throw EDatabaseError(QStringLiteral("文件 %1 是旧版 Access 数据库,本程序不能直接打开.\r\n"
                                            "旧版 Access 数据库请用升级命令导入新的数据库.")
                                 .arg(path));
    throw EDatabaseError(QStringLiteral("文件 %1 不是本系统的数据库文件,或者已被破坏.").arg(path));
}

QString TSqliteDialect::OwnDatabaseTable()
{
    return QStringLiteral("schemaversion");
}

void TSqliteDialect::Configure(QSqlDatabase &db, const TConnectionString &parts) const
{
    const QString path = parts.Value(QStringLiteral("Data Source"));
    CheckFile(path);
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
    if (parts.Value(QStringLiteral("Mode")).compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        // Even a read-only connection creates the -wal and -shm files of a file in WAL mode and
        // leaves them behind, and fails where it may not create them. With no -wal file nothing
        // is pending and no connection is writing, so the file alone is the whole database and
        // is read as it stands.
        if (IsWalFile(path) && !QFileInfo::exists(path + QStringLiteral("-wal"))) {
            options += QStringLiteral(";QSQLITE_OPEN_URI");
            db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro&immutable=1"));
        }
    }
    db.setConnectOptions(options);
}

void TSqliteDialect::Prepare(QSqlDatabase &db) const
{
    auto *handle = *static_cast<sqlite3 **>(db.driver()->handle().data());
    // References are only enforced when asked for on each connection; WAL with full syncs
    // keeps every committed transaction when the process or the machine dies. Switching to
    // WAL rewrites the file's header, so it is done only to the system's own database: an empty
    // file or another program's database is opened without a byte changed.
    ExecOrThrow(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    if (sqlite3_db_readonly(handle, "main") == 0 && IsOwnDatabase(db))
        ExecOrThrow(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    ExecOrThrow(db, QStringLiteral("PRAGMA synchronous=FULL"));

    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    Check(sqlite3_create_function_v2(handle, "len", 1, flags, nullptr, LenFunction, nullptr, nullptr, nullptr), handle);
    Check(sqlite3_create_function_v2(handle, "left", 2, flags, nullptr, LeftFunction, nullptr, nullptr, nullptr), handle);
    Check(sqlite3_create_function_v2(handle, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr), handle);
    Check(sqlite3_create_function_v2(handle, "GetDate", 0, SQLITE_UTF8, nullptr, GetDateFunction, nullptr, nullptr, nullptr),
          handle);
    Check(sqlite3_create_collation_v2(handle, "PINYIN", SQLITE_UTF16_ALIGNED, nullptr, PinyinCompare, nullptr), handle);
}

void TSqliteDialect::BeginTrans(QSqlDatabase &db) const
{
    ExecOrThrow(db, QStringLiteral("BEGIN IMMEDIATE"));
}

void TSqliteDialect::CommitTrans(QSqlDatabase &db) const
{
    ExecOrThrow(db, QStringLiteral("COMMIT"));
}

void TSqliteDialect::RollbackTrans(QSqlDatabase &db) const
{
    ExecOrThrow(db, QStringLiteral("ROLLBACK"));
}

QString TSqliteDialect::ErrorText(const QSqlError &error) const
{
    // SQLITE_BUSY and SQLITE_LOCKED, the codes the driver reports.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("5") || code == QLatin1String("6"))
        return BusyText;
    return TDialect::ErrorText(error);
}

void TSqliteDialect::Rewrite(QList<TSqlToken> &tokens) const
{
    RewriteTopAsLimit(tokens);
    // LEFT is a keyword to SQLite: only the quoted name reaches the registered function.
    RenameFunction(tokens, u"left", QStringLiteral("\"left\""));
    RewriteLike(tokens, u"ilike", QStringLiteral("like"), QStringLiteral(" escape ''"));
}
